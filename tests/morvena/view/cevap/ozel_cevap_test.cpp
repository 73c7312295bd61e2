/*
 * Exercises the custom answers added beside a question's primary key, through the real list and
 * editor screens over a stored exam. The shared environment stores the primary key, loads it into
 * a service and picks out the group of question 1; both screens receive that same service and
 * group, so an entry added in one test step is seen by the next. Most cases sit in a table of
 * named lambdas run by one parameterised test. The option layout and the row buttons have tests of
 * their own, the latter in a shown window.
 */
#include "cevap_test_ortami.h"
#include "arayuz/ayar/dil/yazilan_ad.h"

#include "arayuz/ayar/dil/dil_genel.h"
#include "arayuz/widget/erisim.h"
#include "arayuz/widget/kok/uygulama_koku.h"
#include "morvena/core/dil.h"
#include "morvena/view/cevap/ozel_cevap_edit_ekran.h"
#include "morvena/view/cevap/ozel_cevap_liste_ekran.h"

#include "destek/kosul_bekle.h"
#include "destek/liste_bekle.h"

#include <QApplication>
#include <QListView>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>

#include <functional>

namespace {

// The custom answers of Fizik question 1 (key A, stored), on a choice or a numeric course.
class OzelCevapOrtami : public CevapEkranOrtami {
public:
    // The base is set up with one course type or the other, then the order matters: the key is
    // stored first, the service loads it, and only then can the group of question 1 be found.
    explicit OzelCevapOrtami(bool sayisal, QString secenekler = QStringLiteral("ABCDE"))
        : CevapEkranOrtami(20, QStringLiteral("ABCD"), secenekler, sayisal ? 1 : 0)
    {
        // On a choice course the stored value is 2, which the list shows as "A"; a numeric course
        // stores 0.
        onceKaydet(fizikId, 0, 1, sayisal ? 0 : 2);
        servis = std::make_shared<CevapServis>();
        QCoro::waitFor(servis->setSinav(sinav, true));
        for (const auto& k : CevapServis::getAnahtarKumeListe(servis->getCevapAnahtari(fizikId, 0)).liste)
            if (k.soruNo == 1)
                kume = std::make_shared<CevapAnahtariKume>(k);
    }

    OzelCevapListeEkran* listeAc()
    {
        auto* e = qobject_cast<OzelCevapListeEkran*>(
            ekranlar.nav.push(OzelCevapListeEkran::rota, OzelCevapListeControllerArgument{servis, kume}));
        // Becomes null if the screen is destroyed while events run, so the wait ends instead of
        // reading a dead controller.
        const QPointer<OzelCevapListeEkran> g(e);
        kosulGerceklesene([&] { return !g || g->controller()->asama() == ControllerBase::Asama::hazir; }, 30000);
        kuyrukBosalana();
        return e;
    }
    // Without an entry the editor starts a new one; with one it opens in edit mode on that entry.
    OzelCevapEditEkran* editAc(std::shared_ptr<CevapAnahtariEntity> anahtar = nullptr)
    {
        auto* e = qobject_cast<OzelCevapEditEkran*>(
            ekranlar.nav.push(OzelCevapEditEkran::rota, OzelCevapEditControllerArgument{anahtar, servis, kume}));
        QCoreApplication::processEvents();
        return e;
    }
    // A new entry with the word, text and points typed, added; true when stored.
    bool ekle(OzelCevapEditController* c, int64_t h, std::optional<QString> n = std::nullopt, QString puan = {})
    {
        // eklenenler grows only when an entry is stored, so comparing its size tells success from
        // refusal without looking at the notice.
        const size_t once = c->eklenenler.size();
        // Set straight on the editor's draft, past the option widgets, so a case can try any
        // value.
        c->anahtar()->h = h;
        if (n)
            c->setSayisalCevap(*n);
        // Points left out mean an empty text, which is stored as 0.
        c->setPuanMetni(puan);
        QCoro::waitFor(c->onEkle());
        return c->eklenenler.size() > once;
    }
    // Counts the rows whose l is 1, leaving out the primary key. It reads the database and not the
    // service, so it proves what was really stored.
    size_t ekSayisi() const
    {
        size_t n = 0;
        for (const auto& x : Veritabani::inst().cevapAnahtari().listeleFromSinav(sinav->a))
            n += x.l == 1 ? 1 : 0;
        return n;
    }
    // The text of the latest notice, or an empty string when none was shown.
    QString sonBildirim() const { return ekranlar.bildirimler.empty() ? QString() : ekranlar.bildirimler.back().second; }

    std::shared_ptr<CevapServis> servis;
    std::shared_ptr<CevapAnahtariKume> kume;
};

// One row of the table. ad becomes the end of the test's name, so it must be unique and made of
// letters, digits or underscores. sayisal picks the kind of course the environment is built with.
struct OzelCevapDurum {
    const char* ad;
    bool sayisal;
    std::function<void(OzelCevapOrtami&)> calistir;
};

// Built on first use and then kept, so the registration and the test bodies index the same table.
// The lambdas run only inside a test, when the environment exists.
const std::vector<OzelCevapDurum>& ozelCevapDurumlari()
{
    static const std::vector<OzelCevapDurum> l = {
        {"SameAsPrimaryIsRefused", false,
         [](OzelCevapOrtami& o) {
             // 2 is the value the environment stored as the primary key, so the new entry clashes
             // with it.
             auto* c = o.editAc()->c();
             EXPECT_FALSE(o.ekle(c, 2));
             EXPECT_EQ(o.sonBildirim(), DilGenel::inst().itemZatenMevcut(yazilanAd(QStringLiteral("A"))));
             EXPECT_EQ(o.ekSayisi(), 0u);
         }},
        {"SameAsAnotherAdditionalIsRefused", false,
         [](OzelCevapOrtami& o) {
             // The first 4 is stored and the second, from the same open editor, is refused: the
             // check must see entries added during this visit too.
             auto* c = o.editAc()->c();
             EXPECT_TRUE(o.ekle(c, 4, std::nullopt, QStringLiteral("3")));
             EXPECT_FALSE(o.ekle(c, 4));
             EXPECT_EQ(o.ekSayisi(), 1u);
             // The new entry reached the cache and the group once.
             EXPECT_EQ(o.kume->anahtarlar.size(), 2u);
             EXPECT_EQ(o.servis->getCevapAnahtariEntity(1, o.fizikId, 0).size(), 2u);
         }},
        {"EditingWithoutChangePasses", false,
         [](OzelCevapOrtami& o) {
             // Stores an entry and closes the editor, so that there is something to edit.
             EXPECT_TRUE(o.ekle(o.editAc()->c(), 4, std::nullopt, QStringLiteral("3")));
             o.ekranlar.nav.pop();
             // New entries go to the end of the group, behind the primary key.
             auto verilen = o.kume->anahtarlar.back();
             auto* c = o.editAc(verilen)->c();
             EXPECT_TRUE(c->isEditModu());
             // The stored 3 comes back with one decimal.
             EXPECT_EQ(c->puan.metin(), QStringLiteral("3.0"));
             // Only the points change and the answer stays 4, so the duplicate check must not
             // count the entry against itself.
             c->setPuanMetni(QStringLiteral("4"));
             EXPECT_DOUBLE_EQ(verilen->k, 3.0) << "the given entry changes only after the store";
             // Shared with the handler, and filled while the screen closes, as the screen should
             // not be touched afterwards.
             auto sonuc = std::make_shared<std::any>();
             QObject::connect(o.ekranlar.nav.mevcut(), &EkranBase::ekranKapandi,
                              [e = o.ekranlar.nav.mevcut(), sonuc] { *sonuc = e->sonuc(); });
             // A successful update also closes the editor, which fires the handler above.
             QCoro::waitFor(c->onGuncelle());
             EXPECT_DOUBLE_EQ(verilen->k, 4.0);
             // The pointer form gives null when nothing was set or the type differs, so the value
             // is read only once it is known to be a bool.
             ASSERT_TRUE(std::any_cast<bool>(sonuc.get()));
             EXPECT_TRUE(std::any_cast<bool>(*sonuc));
         }},
        {"SecondWrongAnswerEntryOnChoiceIsRefused", false,
         [](OzelCevapOrtami& o) {
             auto* c = o.editAc()->c();
             // Switches the editor to a wrong-answer entry; -2 is the value such entries carry in
             // these cases.
             c->setCevapTuru(false);
             // Points may be negative and may use a decimal comma.
             EXPECT_TRUE(o.ekle(c, -2, std::nullopt, QStringLiteral("-0,5")));
             EXPECT_FALSE(o.ekle(c, -2));
             EXPECT_EQ(o.ekSayisi(), 1u);
         }},
        {"WrongAnswerEntriesWithoutTextOnNumeric", true,
         [](OzelCevapOrtami& o) {
             auto* c = o.editAc()->c();
             c->setCevapTuru(false);
             // On a numeric course two such entries without text may stand side by side, where a
             // choice course refuses the second.
             EXPECT_TRUE(o.ekle(c, -2));
             EXPECT_TRUE(o.ekle(c, -2));
             EXPECT_EQ(o.ekSayisi(), 2u);
         }},
        {"PointsTexts", false,
         [](OzelCevapOrtami& o) {
             auto* c = o.editAc()->c();
             const std::vector<std::pair<QString, double>> durumlar = {
                 {QStringLiteral("2,5"), 2.5}, {QString(), 0.0}, {QStringLiteral("2.5"), 2.5}};
             // Doubles each round, giving 4, 8 and 16, so no row is refused as a duplicate of the
             // one before.
             int64_t h = 4;
             for (const auto& [metin, beklenen] : durumlar) {
                 EXPECT_TRUE(o.ekle(c, h, std::nullopt, metin)) << metin.toStdString();
                 EXPECT_DOUBLE_EQ(c->eklenenler.back()->k, beklenen) << metin.toStdString();
                 h *= 2;
             }
             // Any other text fails the field's check and stores nothing.
             EXPECT_FALSE(o.ekle(c, 64, std::nullopt, QStringLiteral("abc")));
             // The reason stays on the field while the notice only asks for the required fields.
             // 64 was not used before, so the refusal cannot come from a duplicate.
             EXPECT_EQ(c->puan.kuralHatasi(), DilGenel::inst().sayisalDegerGiriniz());
             EXPECT_EQ(o.sonBildirim(), DilGenel::inst().gerekliAlanlariDoldurunuz());
         }},
        {"NumericTextTakesDecimalComma", true,
         [](OzelCevapOrtami& o) {
             OzelCevapEditEkran* e = o.editAc();
             auto* alan = e->findChild<OzelSayisalCevapWidget*>();
             ASSERT_TRUE(alan);
             // Real key presses, so the text passes through the widget's own input handling, where
             // the point turns into a comma.
             QTest::keyClicks(alan, QStringLiteral("1.5"));
             EXPECT_EQ(e->c()->anahtar()->n.value_or(QString()), QStringLiteral("1,5"));
             // A single number offers no link for switching to an interval.
             EXPECT_FALSE(e->findChild<QPushButton*>(QStringLiteral("aralik")));
         }},
        {"IntervalLinkSwitchesTheMode", true,
         [](OzelCevapOrtami& o) {
             OzelCevapEditEkran* e = o.editAc();
             OzelCevapEditController* c = e->c();
             // This can be read as a plain value or as an interval, so the link appears.
             c->setSayisalCevap(QStringLiteral("[1,5)"));
             QCoreApplication::processEvents();
             // Looks the button up again on each call, as a change of the text may hide or replace
             // it. isVisibleTo asks whether it would show along with the screen, so it works
             // without a window on display.
             auto baglanti = [e] {
                 for (auto* b : e->findChildren<QPushButton*>(QStringLiteral("aralik")))
                     if (b->isVisibleTo(e))
                         return b;
                 // The cast gives both returns the same type, which the lambda needs to deduce its
                 // own.
                 return static_cast<QPushButton*>(nullptr);
             };
             ASSERT_TRUE(baglanti());
             EXPECT_EQ(baglanti()->text(), DilGenel::inst().matematikselAralik());
             baglanti()->click();
             QCoreApplication::processEvents();
             // The click stores the mode in the draft, and the link then names the mode it would
             // switch back to.
             EXPECT_EQ(c->anahtar()->m, 1);
             EXPECT_EQ(baglanti()->text(), DilGenel::inst().deger());
             // A text that is no interval takes the link away, even with the interval mode on.
             c->setSayisalCevap(QStringLiteral("7"));
             QCoreApplication::processEvents();
             EXPECT_FALSE(baglanti());
         }},
        {"AndOrWordOnTwoChoices", false,
         [](OzelCevapOrtami& o) {
             OzelCevapListeEkran* e = o.listeAc();
             // Never stored: satir builds a row's texts from the entry and the controller alone.
             CevapAnahtariEntity x;
             x.d = o.fizikId;
             // 10 is 2 + 8, two choices at once, so the title ends with a joining word: "or" while
             // m is unset, "and" when it is 1.
             x.h = 10;
             x.l = 1;
             EXPECT_TRUE(OzelCevapListeEkran::satir(*e->c(), x).baslik.endsWith(DilGenel::inst().veya()));
             x.m = 1;
             EXPECT_TRUE(OzelCevapListeEkran::satir(*e->c(), x).baslik.endsWith(DilGenel::inst().ve()));
             // With one choice there is nothing to join, so the word is left out although m is
             // still 1.
             x.h = 2;
             EXPECT_EQ(OzelCevapListeEkran::satir(*e->c(), x).baslik, QStringLiteral("A"));
             x.h = -2;
             // 2.25 is exact in binary, so it is a true tie at one decimal; the expected 2.3
             // rounds it up, where rounding to even would give 2.2.
             x.k = 2.25;
             EXPECT_EQ(OzelCevapListeEkran::satir(*e->c(), x).baslik, Dil::inst().yanlisCevaplanmis());
             EXPECT_EQ(OzelCevapListeEkran::satir(*e->c(), x).altBaslik, QStringLiteral("2.3"));
         }},
        {"TwoAddedInOneVisitReturnToTheListTop", false,
         [](OzelCevapOrtami& o) {
             OzelCevapListeEkran* liste = o.listeAc();
             OzelCevapListeController* lc = liste->c();
             // The task ends only when the editor closes. It is therefore kept and waited for
             // after onKapat; waiting here would never return.
             auto t = lc->onEkleEkrani();
             QCoreApplication::processEvents();
             auto* e = qobject_cast<OzelCevapEditEkran*>(o.ekranlar.nav.mevcut());
             ASSERT_TRUE(e);
             // Two stores in one visit; the list gets both when the editor closes.
             EXPECT_TRUE(o.ekle(e->c(), 4));
             EXPECT_TRUE(o.ekle(e->c(), 8));
             e->c()->onKapat();
             QCoro::waitFor(t);
             // Waits for the list to settle as well as for the count, since rows may still be
             // moving in.
             kosulGerceklesene([&] { return listeDurgun(lc->listeAnahtari.state()) && lc->listeAnahtari.state()->gosterilenler().size() == 2u; }, 10000);
             const auto& gosterilen = lc->listeAnahtari.state()->gosterilenler();
             ASSERT_EQ(gosterilen.size(), 2u);
             // The entry added first stands on top: 4, then 8.
             EXPECT_EQ(std::static_pointer_cast<CevapAnahtariEntity>(gosterilen[0])->h, 4);
             // Closing without adding returns an empty list and changes nothing.
             auto t2 = lc->onEkleEkrani();
             QCoreApplication::processEvents();
             auto* e2 = qobject_cast<OzelCevapEditEkran*>(o.ekranlar.nav.mevcut());
             ASSERT_TRUE(e2);
             e2->c()->onKapat();
             QCoro::waitFor(t2);
             EXPECT_EQ(lc->listeAnahtari.state()->gosterilenler().size(), 2u);
         }},
        {"DeletingRaisesTheCloseEvent", false,
         [](OzelCevapOrtami& o) {
             // Stores one entry and closes its editor before the list opens, so the list loads it
             // from the start.
             EXPECT_TRUE(o.ekle(o.editAc()->c(), 4));
             o.ekranlar.nav.pop();
             OzelCevapListeEkran* liste = o.listeAc();
             OzelCevapListeController* lc = liste->c();
             // The primary key is not listed, so the added entry is the only row although the
             // group holds two.
             ASSERT_EQ(lc->listeAnahtari.state()->gosterilenler().size(), 1u);
             auto x = o.kume->anahtarlar.back();
             QCoro::waitFor(lc->onSil(x));
             // Remembers the deletion until the screen closes, when the close event depends on it.
             EXPECT_TRUE(lc->isSilindi);
             EXPECT_EQ(o.ekSayisi(), 0u);
             EXPECT_EQ(o.kume->anahtarlar.size(), 1u);
             // Cleared here so that only the event raised by closing the list is counted.
             o.esitlemeSayisi = 0;
             o.ekranlar.nav.pop();
             EXPECT_EQ(o.esitlemeSayisi, 1);
         }},
        {"WrongArgumentFailsTheListReadyStep", false,
         [](OzelCevapOrtami& o) {
             // An int in place of the argument struct: the screen still opens, and its controller
             // records the error.
             auto* e = qobject_cast<OzelCevapListeEkran*>(o.ekranlar.nav.push(OzelCevapListeEkran::rota, 5));
             ASSERT_TRUE(e);
             EXPECT_EQ(e->c()->hata, QStringLiteral("OzelCevapListeControllerArgument arguments error"));
         }},
    };
    return l;
}

// The parameter is an index into the table, since the rows hold functions that would print poorly.
class OzelCevapTest : public ::testing::TestWithParam<size_t> {};

TEST_P(OzelCevapTest, CustomAnswer)
{
    const OzelCevapDurum& d = ozelCevapDurumlari()[GetParam()];
    // Each row gets an environment of its own, so entries stored by one case never count as
    // duplicates in another.
    OzelCevapOrtami o(d.sayisal);
    d.calistir(o);
}

// Names each test after its row, as in Tablo/OzelCevapTest.CustomAnswer/PointsTexts, so one case
// can be picked with a filter.
INSTANTIATE_TEST_SUITE_P(Tablo, OzelCevapTest, ::testing::Range<size_t>(0, ozelCevapDurumlari().size()),
                         [](const ::testing::TestParamInfo<size_t>& i) {
                             return std::string(ozelCevapDurumlari()[i.param].ad);
                         });

TEST(OzelCevapSecenekTest, EightOptionsScrollSideways)
{
    {
        // The inner block ends this environment before the five-option one is constructed, as both
        // use the one shared database instance.
        OzelCevapOrtami o(false, QStringLiteral("ABCDEFGH"));
        OzelCevapEditEkran* e = o.editAc();
        ASSERT_TRUE(e);
        EXPECT_TRUE(e->findChild<QScrollArea*>(QStringLiteral("kaydirma")));
    }
    OzelCevapOrtami k(false);
    EXPECT_FALSE(k.editAc()->findChild<QScrollArea*>(QStringLiteral("kaydirma")));
}

}  // namespace

namespace {

// Finds a button by its object name in the row's widget. Gives null when the view holds no widget
// for that row or the widget has no such button, so callers check before use.
QToolButton* ozelCevapSatirDugmesi(OzelCevapListeEkran* e, int satir, const char* ad)
{
    QWidget* kutu = e->liste()->gorunum()->indexWidget(e->liste()->state()->index(satir));
    return kutu ? kutu->findChild<QToolButton*>(QString::fromLatin1(ad)) : nullptr;
}

}  // namespace

// Every row shows its edit and delete buttons: named, reached by Tab in row order, pressed by the
// keyboard or the mouse; a click elsewhere on the row still opens the editor.
TEST(OzelCevapSatirDugmeTest, EveryRowHasEditAndDeleteButtons)
{
    OzelCevapOrtami o(false);
    UygulamaKoku kok;
    // The screens must live inside the shown window: focus, Tab order and visibility mean nothing
    // without one.
    o.ekranlar.nav.setKap(kok.kap());
    kok.resize(800, 600);
    kok.show();
    kok.activateWindow();
    // Without an active window QApplication::focusWidget() is null and the Tab steps below could
    // not work.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&kok));
    // Two different answers, so neither is refused; each editor is closed before the next opens.
    for (int64_t h : {4, 8}) {
        ASSERT_TRUE(o.ekle(o.editAc()->c(), h));
        o.ekranlar.nav.pop();
    }
    OzelCevapListeEkran* e = o.listeAc();
    // Both rows must exist and be at rest before their widgets and positions are read.
    ASSERT_TRUE(kosulGerceklesene([&] { return e->liste()->state()->rowCount() == 2 && listeDurgun(e->liste()->state()); }, 10000));
    kuyrukBosalana();
    QListView* gorunum = e->liste()->gorunum();
    for (int r = 0; r < 2; ++r) {
        const QString baslik = OzelCevapListeEkran::satir(
                                   *e->c(), *std::static_pointer_cast<CevapAnahtariEntity>(e->liste()->state()->ogeAt(r)))
                                   .baslik;
        for (const auto& [ad, metin] : {std::pair{"guncelle", DilGenel::inst().guncelle()}, std::pair{"sil", DilGenel::inst().sil()}}) {
            QToolButton* d = ozelCevapSatirDugmesi(e, r, ad);
            ASSERT_TRUE(d) << r << ad;
            EXPECT_TRUE(d->isVisible()) << r << ad;
            EXPECT_EQ(d->focusPolicy(), Qt::StrongFocus);
            // The row's title is part of the accessible name, so a screen reader can tell one
            // row's delete button from another's.
            EXPECT_EQ(Erisim::ad(d), metin + QStringLiteral(": ") + baslik);
            // The button's geometry is relative to its parent, so the parent's position is added
            // before comparing it with the row's rectangle in the view.
            EXPECT_TRUE(gorunum->visualRect(e->liste()->state()->index(r)).contains(d->geometry().center() + d->parentWidget()->pos()));
        }
    }
    // Tab from the list: row 1's edit and delete, then row 2's.
    gorunum->setFocus();
    QList<QWidget*> sira;
    for (int i = 0; i < 4; ++i) {
        // Sent to whatever holds the focus now, so each press continues from where the last one
        // landed.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        sira << QApplication::focusWidget();
    }
    EXPECT_EQ(sira, (QList<QWidget*>{ozelCevapSatirDugmesi(e, 0, "guncelle"), ozelCevapSatirDugmesi(e, 0, "sil"),
                                     ozelCevapSatirDugmesi(e, 1, "guncelle"), ozelCevapSatirDugmesi(e, 1, "sil")}));
    // Space on the first row's delete button deletes that entry only.
    const auto ilk = std::static_pointer_cast<CevapAnahtariEntity>(e->liste()->state()->ogeAt(0));
    QTest::keyClick(ozelCevapSatirDugmesi(e, 0, "sil"), Qt::Key_Space);
    // The key press only starts the deletion, so the database is polled until one of the two
    // entries is left.
    ASSERT_TRUE(kosulGerceklesene([&] { return o.ekSayisi() == 1; }, 30000));
    EXPECT_FALSE(Veritabani::inst().cevapAnahtari().getirFromUid(ilk->a));
    // The list follows after the database, so it needs a wait of its own.
    ASSERT_TRUE(kosulGerceklesene([&] { return e->liste()->state()->gosterilenler().size() == 1; }, 30000));
    // The deleted row goes out of the view.
    kosulGerceklesene([&] { return listeDurgun(e->liste()->state()); }, 10000);
    kuyrukBosalana();
    // The remaining row's edit button opens its editor; so does a click on the row's text.
    QTest::mouseClick(ozelCevapSatirDugmesi(e, 0, "guncelle"), Qt::LeftButton);
    ASSERT_TRUE(kosulGerceklesene([&] { return qobject_cast<OzelCevapEditEkran*>(o.ekranlar.nav.mevcut()); }, 30000));
    auto* editor = qobject_cast<OzelCevapEditEkran*>(o.ekranlar.nav.mevcut());
    // The editor must open on the row's entry and not as a new one.
    EXPECT_TRUE(editor->c()->isEditModu());
    editor->c()->onKapat();
    ASSERT_TRUE(kosulGerceklesene([&] { return o.ekranlar.nav.mevcut() == e; }, 30000));
    QWidget* kutu = nullptr;
    // Back from the editor, the view may not have the row's widget yet, so it is looked up until
    // it exists.
    kosulGerceklesene([&] { return (kutu = gorunum->indexWidget(e->liste()->state()->index(0))) != nullptr; }, 10000);
    ASSERT_TRUE(kutu);
    // Near the left edge at mid height, on the text and away from the buttons.
    QTest::mouseClick(kutu, Qt::LeftButton, {}, QPoint(10, kutu->height() / 2));
    EXPECT_TRUE(kosulGerceklesene([&] { return qobject_cast<OzelCevapEditEkran*>(o.ekranlar.nav.mevcut()); }, 30000));
}
