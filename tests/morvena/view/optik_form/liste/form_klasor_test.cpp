// The form folders: the editor's name rules and colour, the folder list's sorting, deleting and
// single pick.
#include "form_liste_ortami.h"
#include "arayuz/ayar/dil/yazilan_ad.h"

#include "morvena/view/form_klasor/form_klasor_ayar.h"
#include "morvena/view/form_klasor/form_klasor_edit_controller.h"
#include "morvena/view/form_klasor/form_klasor_edit_ekran.h"
#include "morvena/view/form_klasor/form_klasor_liste_ekran.h"
#include "morvena/view/form_klasor/form_klasor_rotalari.h"

#include "destek/kosul_bekle.h"

namespace {

// Checks the folder editor and the folder list, partly on bare controllers and partly through real
// screens. The editor's tests set a name or colour, run onEkle() or onGuncelle(), then look at the
// warnings and the stored row. List tests bind a controller to the fixture's state, let sirala()
// fill it and queue the dialog's consent before deleting. Tests that open a screen register the
// routes first and hold the opening task until the screen has answered.
class FormKlasorTest : public FormListeTest {
protected:
    static QStringList klasorAdlari()
    {
        // Reads the table itself and sorts the names, so expectations do not depend on the order
        // of rows.
        QStringList s;
        for (const auto& k : vt().formKlasor().listele(false))
            s << k.c;
        s.sort();
        return s;
    }
};

TEST_F(FormKlasorTest, FolderNamesAreCheckedAsTheTableStoresThem)
{
    struct Durum {
        QString ad;
        bool kabul;
    };
    klasorEkle(QStringLiteral("Deneme"));
    // The rows build on each other, as an accepted name stays stored. "deneme" passes beside
    // "Deneme" because case counts, while "Deneme " is refused because the space at its end does
    // not. The length limit lies between 100 and 101 characters.
    const Durum durumlar[] = {
        {QStringLiteral("Deneme"), false},
        {QStringLiteral("deneme"), true},
        {QStringLiteral("Deneme "), false},
        {QStringLiteral("   "), false},
        {QString(), false},
        {QString(100, QLatin1Char('a')), true},
        {QString(101, QLatin1Char('b')), false},
    };
    for (const Durum& d : durumlar) {
        FormKlasorEditController e;
        e.onAdDegisti(d.ad);
        // Old messages are cleared so that a warning found below belongs to this name.
        ortam.bildirimler.clear();
        bekle(e.onEkle());
        EXPECT_EQ(e.eklenenler.size(), d.kabul ? 1u : 0u) << d.ad.toStdString();
        if (!d.kabul) {
            EXPECT_FALSE(metinler(EkranTestOrtami::Tur::uyari).isEmpty()) << d.ad.toStdString();
        }
    }
    // "Deneme" from the start, plus "deneme" and the name of 100 letters.
    EXPECT_EQ(klasorAdlari().size(), 3);
    // The name field's own messages.
    EXPECT_EQ(FormKlasorEditController::adHatasi(QStringLiteral("  ")), DilGenel::inst().bosBirakmayiniz());
    EXPECT_EQ(FormKlasorEditController::adHatasi(QString(101, QLatin1Char('c'))),
              DilGenel::inst().enFazlaAdetKarakterOlabilir(100));
}

TEST_F(FormKlasorTest, RenamingKeepsItsOwnNameAndRefusesAnothers)
{
    auto k = std::make_shared<FormKlasorEntity>(klasorEkle(QStringLiteral("Bir")));
    klasorEkle(QStringLiteral("Iki"));
    ortam.bosEkranAc();
    FormKlasorRotalari::kaydet();
    // The task is kept and not waited for here: it ends when the editor closes, which takes the
    // steps below.
    auto t = Navigasyon::instance().pushBekle(FormKlasorEditController::rota, FormKlasorEditControllerArgument{k});
    auto* e = ustte<FormKlasorEditEkran>();
    ASSERT_TRUE(e);
    // The editor must have taken over the folder from its argument before the name is changed, or
    // the test would be typing into an editor that still adds.
    ASSERT_TRUE(kosulGerceklesene([e] { return e->c()->isGuncelleme(); }, 30000));
    e->c()->onAdDegisti(QStringLiteral("Iki"));
    bekle(e->c()->onGuncelle());
    EXPECT_TRUE(metinler(EkranTestOrtami::Tur::uyari).contains(DilGenel::inst().itemZatenMevcut(yazilanAd(QStringLiteral("Iki")))));
    // k is shared with the editor, so this shows that a refused name does not leak into the
    // caller's object.
    EXPECT_EQ(k->c, QStringLiteral("Bir"));
    // A folder's own stored name must not count as a duplicate, otherwise changing just the colour
    // would be impossible.
    e->c()->onAdDegisti(QStringLiteral("Bir"));
    e->c()->setRenk(QColor(10, 20, 30));
    bekle(e->c()->onGuncelle());
    const std::any sonuc = bekle(std::move(t));
    // The pointer form of any_cast gives null on a wrong type, where the value form in the next
    // check would throw.
    ASSERT_TRUE(std::any_cast<bool>(&sonuc));
    EXPECT_TRUE(std::any_cast<bool>(sonuc));
    EXPECT_EQ(k->g, 1);
    ASSERT_TRUE(k->getRenk());
    // The colour passed in was opaque (alpha 255); getRenk() gives it back with alpha 0x5A, which
    // is 90, and the red part unchanged.
    EXPECT_EQ(k->getRenk()->alpha(), 0x5A);
    EXPECT_EQ(k->getRenk()->red(), 10);
    EXPECT_EQ(vt().formKlasor().getirFromUid(k->a)->d, 10);
}

TEST_F(FormKlasorTest, RemovingTheColourStoresZeros)
{
    FormKlasorEntity k;
    k.c = QStringLiteral("Renkli");
    k.setRenk(QColor(200, 100, 50));
    ASSERT_TRUE(vt().formKlasor().ekle(k));
    FormKlasorEditController e;
    // Without a screen there is no route argument, so the editor is put into update mode by hand:
    // a copy of the stored folder, then the flag.
    e.klasor.setKopya(k);
    e.isGuncelleme.set(true);
    e.setRenk(std::nullopt);
    bekle(e.onGuncelle());
    const auto s = vt().formKlasor().getirFromUid(k.a);
    ASSERT_TRUE(s);
    // g was 1 with a colour and is 0 without one. The old parts 200, 100 and 50 were all non-zero,
    // so the zeros cannot be leftovers.
    EXPECT_EQ(std::vector<int64_t>({s->d, s->e, s->f, s->g}), std::vector<int64_t>({0, 0, 0, 0}));
    EXPECT_FALSE(s->getRenk());
}

TEST_F(FormKlasorTest, ADeletedFoldersFormsStay)
{
    auto f = formEkle(QStringLiteral("Form"));
    const auto k = klasorEkle(QStringLiteral("Klasor"));
    uyelikEkle(k, *f);
    FormKlasorListeController l;
    l.listeAnahtari.bagla(&state);
    bekle(l.sirala());
    // sirala() may return before the shown list has its row, and liste()[0] below needs one.
    kosulGerceklesene([this] { return state.gosterilenler().size() == 1; }, 3000);
    // The consent is queued ahead of time, since onSil() asks while it is being waited for.
    ortam.dialog->kabulEt();
    const int once = olaySayisi;
    bekle(l.onSil(l.liste()[0]));
    EXPECT_TRUE(klasorAdlari().isEmpty());
    EXPECT_TRUE(uyelikler().empty());
    EXPECT_TRUE(vt().optikForm().getirFromUid(f->a));
    EXPECT_EQ(olaySayisi - once, 1);
    EXPECT_EQ(cubuklar(Bildirim::Ikon::olumlu), QStringList{DilGenel::inst().silindi()});
    // The form list then shows the form at the top.
    kur();
    EXPECT_EQ(ustAdlar(), QStringList{"Form"});
}

TEST_F(FormKlasorTest, AFailedFolderDeleteWarnsAndKeepsTheRow)
{
    klasorEkle(QStringLiteral("Kilitli"));
    klasorEkle(QStringLiteral("Serbest"));
    // The trigger refuses one folder by name, so a single bulk delete meets both a failure and a
    // success.
    sql("CREATE TRIGGER kilit BEFORE DELETE ON x WHEN old.c = 'Kilitli' BEGIN SELECT RAISE(ABORT, 'k'); END");
    FormKlasorListeController l;
    l.listeAnahtari.bagla(&state);
    bekle(l.sirala());
    kosulGerceklesene([this] { return state.gosterilenler().size() == 2; }, 3000);
    ortam.dialog->kabulEt();
    const int once = olaySayisi;
    bekle(l.onSilToplu(l.liste()));
    EXPECT_EQ(klasorAdlari(), QStringList{"Kilitli"});
    // One failure is enough to replace the success message by a warning, though "Serbest" was
    // deleted; that deletion still sends its one event.
    EXPECT_EQ(cubuklar(Bildirim::Ikon::uyari), QStringList{DilGenel::inst().silinemedi()});
    EXPECT_TRUE(cubuklar(Bildirim::Ikon::olumlu).isEmpty());
    EXPECT_EQ(olaySayisi - once, 1);
    // Nothing selected: nothing asked.
    const size_t sorulan = ortam.dialog->istekler().size();
    bekle(l.onSilToplu({}));
    EXPECT_EQ(ortam.dialog->istekler().size(), sorulan);
}

TEST_F(FormKlasorTest, SortKinds)
{
    const auto b = klasorEkle(QStringLiteral("b"));
    const auto a = klasorEkle(QStringLiteral("B"));
    const auto c2 = klasorEkle(QStringLiteral("a"));
    std::vector<FormKlasorListeController::Oge> l;
    for (const auto& k : {b, a, c2})
        l.push_back(std::make_shared<FormKlasorEntity>(k));
    auto adlar = [&l] {
        QStringList s;
        for (const auto& k : l)
            s << k->c;
        return s;
    };
    // Kind 0 compares names by character code: "B" is 66, "a" is 97, "b" is 98.
    FormKlasorListeController::sirala(l, 0, true);
    EXPECT_EQ(adlar(), (QStringList{"B", "a", "b"}));
    // Kind 1 ascending gives the order in which the folders were stored: b, B, a.
    FormKlasorListeController::sirala(l, 1, true);
    EXPECT_EQ(adlar(), (QStringList{"b", "B", "a"}));
    FormKlasorListeController::sirala(l, 1, false);
    EXPECT_EQ(adlar(), (QStringList{"a", "B", "b"}));
    // An unknown kind leaves the list as the previous call left it; sorting by either known kind
    // in ascending order would have changed it.
    FormKlasorListeController::sirala(l, 7, true);
    EXPECT_EQ(adlar(), (QStringList{"a", "B", "b"}));
    EXPECT_EQ(form_klasor::Ayar::grupId, 57);
}

TEST_F(FormKlasorTest, SinglePickAnswersTheTappedFolder)
{
    FormKlasorRotalari::kaydet();
    klasorEkle(QStringLiteral("Secilen"));
    for (const bool uzun : {false, true}) {
        // tekilSec() is called directly, past the fixture's replaced picker, so the real list
        // screen opens. Waiting for the task here would block before the tap that answers it.
        auto t = FormKlasorListeController::tekilSec();
        auto* e = ustte<FormKlasorListeEkran>();
        ASSERT_TRUE(e);
        ASSERT_TRUE(kosulGerceklesene([e] { return e->c()->kayitSayisi() == 1; }, 30000));
        auto k = e->c()->liste()[0];
        // In pick mode a long press must answer just like a tap, instead of doing something of its
        // own.
        auto islem = uzun ? e->c()->onItemUzunTiklandi(k) : e->c()->onItemTiklandi(k);
        const auto secilen = bekle(std::move(t));
        ASSERT_TRUE(secilen);
        EXPECT_EQ(secilen->c, QStringLiteral("Secilen"));
    }
}

}
