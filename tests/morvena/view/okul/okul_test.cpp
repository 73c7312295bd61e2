/*
 * Tests the school list, the delete and merge operations and the school editor against a real
 * database, with scripted dialog answers and recorded notices. A list controller built over a bare
 * list state is driven through its coroutines, and each step is waited for before the next one.
 * Results are then checked in the stored rows, the shown rows, the dialogs that were asked, the
 * notices and the number of synchronisation runs. Answers must be queued before the operation that
 * asks for them starts. The editor and screen tests go through the navigator and press real keys
 * instead.
 */
#include "morvena/view/okul/okul_edit_controller.h"
#include "arayuz/ayar/dil/yazilan_ad.h"
#include "morvena/view/okul/okul_edit_ekran.h"
#include "morvena/view/okul/okul_liste_controller.h"
#include "morvena/view/okul/okul_liste_ekran.h"

#include "arayuz/motor/kanal_adlari.h"

#include "okul_test_ortami.h"

#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

namespace {

// Helpers shared by the tests below: one builds a loaded list, one marks rows as selected, and the
// others read back what is shown, stored or played.
class OkulTest : public OkulTestOrtami {
protected:
    // A list controller over its own list state, loaded as the screen's ready step would.
    std::unique_ptr<OkulListeController> liste()
    {
        auto c = std::make_unique<OkulListeController>();
        // The controller is given a raw pointer to this state, so the fixture owns it rather than
        // this function. A second call to liste() replaces the state, and a controller from an
        // earlier call must not be used after that.
        durum = std::make_unique<AnimasyonluListeState>();
        c->listeAnahtari.bagla(durum.get());
        c->baslat();
        // The start and ready steps are called by hand, because no navigator runs them for a
        // controller without a screen. The wait that follows lets the rows arrive before a test
        // reads them.
        c->hazirla();
        bekle(durum.get());
        return c;
    }
    QStringList gosterilenAdlar(const OkulListeController& c) const
    {
        // Keeps the order of the rows, so the sort tests can compare whole lists.
        QStringList s;
        for (const auto& o : c.liste())
            s << o->c;
        return s;
    }
    void sec(OkulListeController& c, const QStringList& adlar)
    {
        // Sets the flag on the row objects directly instead of tapping rows. Rows whose name is
        // not in adlar are cleared too, so a new call replaces the selection and does not add to
        // it.
        c.secimModu.set(true);
        for (const auto& o : c.liste())
            o->isSecildi = adlar.contains(o->c);
    }
    QStringList kayitliAdlar() const
    {
        QStringList s;
        for (const OkulEntity& o : vt().okul().listele(false))
            s << o.c;
        // Sorted here so that the expectations don't depend on the order in which the database
        // returns its rows.
        s.sort();
        return s;
    }
    bool silindiSesiCalindi() const
    {
        // Searches the serialised arguments of each sound message for the text, so the check does
        // not depend on which argument carries the sound's name.
        for (const auto& m : kanal->mesajlar())
            if (m.kanal == KanalAdlari::ses && m.argumanlar.dump().find("silindi") != std::string::npos)
                return true;
        return false;
    }
    // Filled by liste(), and also the handle that tests pass to bekle() after an operation that
    // reloads or changes the rows.
    std::unique_ptr<AnimasyonluListeState> durum;
};

// --- delete ---

TEST_F(OkulTest, DeleteConfirmationNamesOneTwoOrTheStudents)
{
    const OkulEntity a = okulEkle(QStringLiteral("Ada"));
    okulEkle(QStringLiteral("Bor"));
    const OkulEntity c = okulEkle(QStringLiteral("Cem"));
    // Only Cem gets a student, so a selection holding Cem must bring the warning about students in
    // place of the plain count.
    ogrenciEkle(c.a, 1, QStringLiteral("Ali"));
    const QString okul = dil().okul();
    const QString devam = QStringLiteral(". ") + dil().devamEtmekIstediginizdenEminMisiniz();
    // One selected school is asked about without a number, two with the count 2. Ada with Cem is
    // also two, yet the students' message wins over the count.
    struct Durum {
        QStringList secilen;
        QString mesaj;
    } const durumlar[] = {
        {{QStringLiteral("Ada")}, dil().itemSilinecek(okul) + devam},
        {{QStringLiteral("Ada"), QStringLiteral("Bor")}, dil().adetItemSilinecek(2, okul) + devam},
        {{QStringLiteral("Ada"), QStringLiteral("Cem")}, Dil::inst().itemAltindaOgrencilerVar(okul) + devam},
    };
    auto c1 = liste();
    for (const Durum& d : durumlar) {
        SCOPED_TRACE(d.secilen.join(QStringLiteral(",")).toStdString());
        // A new dialog server for each case empties the request list, so exactly one request can
        // be expected. The answer has to be queued on the new server, hence after this call.
        ekran->yeniDialog();
        dialog().reddet();
        sec(*c1, d.secilen);
        auto t = c1->onSilToplu(c1->secilenler());
        QCoro::waitFor(t);
        ASSERT_EQ(dialog().istekler().size(), 1u);
        EXPECT_EQ(dialog().istekler()[0].mesaj, d.mesaj);
        EXPECT_EQ(dialog().istekler()[0].baslik, dil().uyari());
        EXPECT_EQ(dialog().istekler()[0].onayMetni, dil().sil());
        EXPECT_EQ(dialog().istekler()[0].iptalMetni, dil().iptal());
    }
    // Every answer was no: nothing went.
    EXPECT_EQ(kayitliAdlar(), (QStringList{QStringLiteral("Ada"), QStringLiteral("Bor"), QStringLiteral("Cem")}));
    EXPECT_EQ(vt().ogrenci().kayitSayisi(), 1);
    // A refused delete changes no data, so it must not start a synchronisation either.
    EXPECT_EQ(esitleme, 0);
    Q_UNUSED(a);
}

// Follows a confirmed delete down the chain from schools to students to nets, then checks what the
// user sees and hears of it.
TEST_F(OkulTest, ConfirmedDeleteTakesTheStudentsAndTheirNets)
{
    const OkulEntity a = okulEkle(QStringLiteral("Ada"));
    const OkulEntity b = okulEkle(QStringLiteral("Bor"));
    okulEkle(QStringLiteral("Cem"));
    const OgrenciEntity ali = ogrenciEkle(a.a, 1, QStringLiteral("Ali"));
    ogrenciEkle(b.a, 2, QStringLiteral("Ece"));
    TytNetEntity net;
    // Ties the net to Ali, who belongs to Ada, so it can only vanish if the delete reaches two
    // levels below the school.
    net.c = ali.a;
    ASSERT_TRUE(vt().tytNet().ekle(net));
    auto c = liste();
    sec(*c, {QStringLiteral("Ada"), QStringLiteral("Bor")});
    dialog().kabulEt();
    auto t = c->onSilToplu(c->secilenler());
    QCoro::waitFor(t);
    bekle(durum.get());
    EXPECT_EQ(kayitliAdlar(), QStringList{QStringLiteral("Cem")});
    EXPECT_EQ(vt().ogrenci().kayitSayisi(), 0);
    EXPECT_EQ(vt().tytNet().kayitSayisi(), 0);
    EXPECT_EQ(gosterilenAdlar(*c), QStringList{QStringLiteral("Cem")});
    // Two schools go, but a single notice is expected for the whole batch.
    EXPECT_EQ(kuyruk, QStringList{dil().silindi()});
    ASSERT_TRUE(BildirimKuyrugu::inst().gosterilen());
    // The notice itself is silent, since the delete sends its own sound over the platform channel,
    // checked on the next line. With both on, the sound would be heard twice.
    EXPECT_FALSE(BildirimKuyrugu::inst().gosterilen()->isSesCal);
    EXPECT_TRUE(silindiSesiCalindi());
    // One run for the batch, not one for each school.
    EXPECT_EQ(esitleme, 1);
    EXPECT_FALSE(c->secimModu());
    EXPECT_FALSE(c->mesgul());
}

TEST_F(OkulTest, AFailingDeleteKeepsItsSchoolAndSaysSo)
{
    okulEkle(QStringLiteral("Ada"));
    okulEkle(QStringLiteral("Bor"));
    // The trigger aborts only the row named Bor, so the same batch holds one delete that works and
    // one that fails.
    vt().baglanti().calistirBetik("CREATE TRIGGER hata_bor BEFORE DELETE ON g WHEN old.c = 'Bor' "
                                  "BEGIN SELECT RAISE(ABORT, 'injected'); END;");
    auto c = liste();
    sec(*c, {QStringLiteral("Ada"), QStringLiteral("Bor")});
    dialog().kabulEt();
    auto t = c->onSilToplu(c->secilenler());
    QCoro::waitFor(t);
    bekle(durum.get());
    // The failure does not roll back Ada: each school stands or falls by itself, and the shown
    // list must agree with the stored one.
    EXPECT_EQ(kayitliAdlar(), QStringList{QStringLiteral("Bor")});
    EXPECT_EQ(gosterilenAdlar(*c), QStringList{QStringLiteral("Bor")});
    EXPECT_EQ(uyarilar(), QStringList{dil().silinemedi()});
    EXPECT_TRUE(kuyruk.isEmpty());
    EXPECT_FALSE(silindiSesiCalindi());
    // Ada's removal is still a change of data, so the partly failed batch starts one
    // synchronisation.
    EXPECT_EQ(esitleme, 1);

    // Nothing selected: nothing is asked or done.
    ekran->yeniDialog();
    // With no answer queued and a new dialog server, an empty request list shows that the
    // operation returned before asking.
    auto bos = c->onSilToplu({});
    QCoro::waitFor(bos);
    EXPECT_TRUE(dialog().istekler().empty());
}

// --- merge ---

TEST_F(OkulTest, MergeKeepsTheFirstShownSchoolAndMovesTheOthers)
{
    // Added as Cem, Ada, Bor, Dal but shown as Ada, Bor, Cem, Dal. The survivor is therefore Ada,
    // which is neither the first added nor the first named in the selection below.
    const OkulEntity c1 = okulEkle(QStringLiteral("Cem"));
    const OkulEntity a = okulEkle(QStringLiteral("Ada"));
    const OkulEntity b = okulEkle(QStringLiteral("Bor"));
    okulEkle(QStringLiteral("Dal"));
    ogrenciEkle(b.a, 1, QStringLiteral("Ali"));
    ogrenciEkle(c1.a, 2, QStringLiteral("Ece"));
    SinavEntity s;
    s.c = QStringLiteral("Deneme");
    // An exam tied to Cem, to show that exams move to the surviving school along with the
    // students.
    s.d = c1.a;
    ASSERT_TRUE(vt().sinav().ekle(s));
    auto c = liste();
    sec(*c, {QStringLiteral("Bor"), QStringLiteral("Cem"), QStringLiteral("Ada")});
    for (int i = 0; i < 11; ++i)
        dialog().kabulEt();
    // The twelfth answer fills the name prompt, after eleven plain confirmations at indexes 0 to
    // 10. The blanks around the name must be gone when it is stored.
    dialog().kabulEt(QStringLiteral("  Birleşik  "));
    auto t = c->okullariBirlestir();
    QCoro::waitFor(t);
    bekle(durum.get());
    ASSERT_EQ(dialog().istekler().size(), 12u);
    EXPECT_EQ(dialog().istekler()[0].baslik, Dil::inst().okullariBirlestir());
    EXPECT_EQ(dialog().istekler()[11].tur, DialogIstek::Tur::metinGiris);
    const auto kalan = vt().okul().getirFromUid(a.a);
    ASSERT_TRUE(kalan);
    EXPECT_EQ(kalan->c, QStringLiteral("Birleşik"));
    // Ali from Bor and Ece from Cem make two; Ada had no student of its own.
    EXPECT_EQ(kalan->ogrenciler.size(), 2u);
    EXPECT_EQ(vt().sinav().listeleFromOkul(a.a).size(), 1u);
    // The others stay, empty.
    EXPECT_TRUE(vt().okul().getirFromUid(b.a)->ogrenciler.empty());
    EXPECT_TRUE(vt().sinav().listeleFromOkul(c1.a).empty());
    // Merging empties the other schools without deleting them, so all four rows remain.
    EXPECT_EQ(vt().okul().kayitSayisi(), 4);
    EXPECT_EQ(esitleme, 1);
    // The mode stays on while the selection is cleared, so another merge can begin with a fresh
    // choice of rows.
    EXPECT_TRUE(c->secimModu());
    EXPECT_TRUE(c->secilenler().empty());
    EXPECT_TRUE(gosterilenAdlar(*c).contains(QStringLiteral("Birleşik")));
}

// A merge that is broken off at any question must leave students and names as they were, because
// the writes come only after the last answer.
TEST_F(OkulTest, MergeStopsAtOneSelectedAnyNoOrASkippedName)
{
    const OkulEntity a = okulEkle(QStringLiteral("Ada"));
    const OkulEntity b = okulEkle(QStringLiteral("Bor"));
    ogrenciEkle(b.a, 1, QStringLiteral("Ali"));
    auto c = liste();
    // One selected school is below the minimum of two: a warning appears and no dialog is opened.
    sec(*c, {QStringLiteral("Ada")});
    auto tek = c->okullariBirlestir();
    QCoro::waitFor(tek);
    EXPECT_EQ(uyarilar(), QStringList{dil().enAzAdetItemSecmelisiniz(2, dil().okul())});
    EXPECT_TRUE(dialog().istekler().empty());

    sec(*c, {QStringLiteral("Ada"), QStringLiteral("Bor")});
    // A no at each of the eleven confirmations, then a skipped name.
    for (int hayir = 0; hayir <= 11; ++hayir) {
        SCOPED_TRACE(hayir);
        ekran->yeniDialog();
        for (int i = 0; i < hayir; ++i)
            dialog().kabulEt();
        // The refusal comes after hayir acceptances, so hayir + 1 dialogs are seen. With 3, three
        // are accepted and the fourth is refused; with 11, all confirmations pass and the name
        // prompt is the one refused.
        dialog().reddet();
        auto t = c->okullariBirlestir();
        QCoro::waitFor(t);
        EXPECT_EQ(dialog().istekler().size(), size_t(hayir + 1));
        EXPECT_EQ(vt().okul().getirFromUid(b.a)->ogrenciler.size(), 1u);
        EXPECT_EQ(vt().okul().getirFromUid(a.a)->c, QStringLiteral("Ada"));
    }
    // Reads the dialogs of the last pass, whose twelfth request is the name prompt.
    EXPECT_EQ(dialog().istekler().back().tur, DialogIstek::Tur::metinGiris);
    EXPECT_EQ(esitleme, 0);
}

// --- editor ---

TEST_F(OkulTest, NameRules)
{
    // The cases share one database and run in order, so names stored by earlier cases stay there
    // for later ones. Okul A is the row that the renaming cases work on.
    const OkulEntity a = okulEkle(QStringLiteral("Okul A"));
    okulEkle(QStringLiteral("Okul B"));
    const QString uzun150(150, QLatin1Char('x'));
    // uyari is the warning expected from saving, alanMesaji the message under the field. A
    // duplicate has only the first: adHatasi sees nothing but the text, and whether a name is
    // taken is found out when saving.
    struct Durum {
        const char* ad;
        bool guncelle;   // renaming "Okul A" instead of adding
        QString metin;
        QString uyari;   // empty: stored
        QString alanMesaji;
    } const durumlar[] = {
        {"150 characters", false, uzun150, {}, {}},
        {"151 characters", false, uzun150 + QLatin1Char('x'), dil().gerekliAlanlariDoldurunuz(),
         dil().enFazlaAdetKarakterOlabilir(150)},
        // The name as typed, not sentence-cased.
        {"exact duplicate", false, QStringLiteral("Okul A"), QStringLiteral("Okul A zaten mevcut."), {}},
        {"other letter case", false, QStringLiteral("okul a"), {}, {}},
        {"trailing blank", false, QStringLiteral("Okul A "), dil().itemZatenMevcut(yazilanAd(QStringLiteral("Okul A"))), {}},
        {"blanks only", false, QStringLiteral("   "), dil().gerekliAlanlariDoldurunuz(), dil().bosBirakmayiniz()},
        {"own name", true, QStringLiteral("Okul A"), {}, {}},
        {"another's name", true, QStringLiteral("Okul B"), dil().itemZatenMevcut(yazilanAd(QStringLiteral("Okul B"))), {}},
    };
    for (const Durum& d : durumlar) {
        SCOPED_TRACE(d.ad);
        // Warnings gathered by an earlier case would otherwise be counted against this one.
        ekran->bildirimler.clear();
        const int64_t once = vt().okul().kayitSayisi();
        // The editor gets a freshly read copy, so a rename typed in one case cannot leak into the
        // next through a shared object.
        auto kopya = std::make_shared<OkulEntity>(*vt().okul().getirFromUid(a.a, false));
        OkulEditController c;
        // An empty argument opens the editor for adding, one holding a school opens it for
        // renaming that school.
        c.baslat(d.guncelle ? std::any(OkulEditControllerArgument{kopya}) : std::any());
        auto y = c.yuklendi();
        QCoro::waitFor(y);
        c.onAdDegisti(d.metin);
        EXPECT_EQ(OkulEditController::adHatasi(d.metin), d.alanMesaji);
        auto t = c.kaydet();
        QCoro::waitFor(t);
        // Adding must raise the row count by one. A rename leaves the count alone, so there the
        // guncellendi flag is the evidence. Saving Okul A under its own name passes, as a school
        // is no duplicate of itself.
        if (d.uyari.isEmpty()) {
            EXPECT_TRUE(uyarilar().isEmpty()) << uyarilar().join(QStringLiteral("|")).toStdString();
            if (d.guncelle)
                EXPECT_TRUE(c.guncellendi);
            else
                EXPECT_EQ(vt().okul().kayitSayisi(), once + 1);
        } else {
            EXPECT_EQ(uyarilar(), QStringList{d.uyari});
            EXPECT_EQ(vt().okul().kayitSayisi(), once);
            EXPECT_FALSE(c.guncellendi);
        }
    }
    // The stored names are trimmed.
    EXPECT_FALSE(vt().okul().getirFromAd(QStringLiteral("okul a"))->c.endsWith(QLatin1Char(' ')));
}

// Drives the editor by keyboard while the list's own task waits for it to close, then checks that
// both new rows reached the list in sorted order.
TEST_F(OkulTest, EditorAddsSeveralAndTheListShowsThemWithoutReloading)
{
    okulEkle(QStringLiteral("Zeytin"));
    auto c = liste();
    bekle(durum.get());
    // The task has already opened the editor when this returns, but it ends only when the editor
    // closes. Waiting for it here would block, so it is held and awaited after Escape.
    auto t = c->onEkleEkrani();
    auto* ekranE = qobject_cast<OkulEditEkran*>(ekran->nav.mevcut());
    ASSERT_TRUE(ekranE);
    hazirBekle(ekranE);
    for (const char* ad : {"Ada", "Bor"}) {
        ekranE->adAlani()->setFocus();
        QTest::keyClicks(ekranE->adAlani(), QString::fromUtf8(ad));
        QTest::keyClick(ekranE->adAlani(), Qt::Key_Return);
        // The editor stays open after a save and empties its field, which is the sign that the
        // name was stored and the next one may be typed.
        kosulGerceklesene([&] { return ekranE->adAlani()->text().isEmpty(); }, 5000);
        EXPECT_TRUE(ekranE->adAlani()->text().isEmpty());
    }
    EXPECT_EQ(ekran->bildirimler.back().second, dil().itemEklendi(dil().okul()));
    // Escape closes the editor with its result.
    QTest::keyClick(ekranE->adAlani(), Qt::Key_Escape);
    QCoro::waitFor(t);
    bekle(durum.get());
    EXPECT_EQ(gosterilenAdlar(*c), (QStringList{QStringLiteral("Ada"), QStringLiteral("Bor"), QStringLiteral("Zeytin")}));
    EXPECT_EQ(vt().okul().kayitSayisi(), 3);
    // Each save starts its own synchronisation, so two names make two runs.
    EXPECT_EQ(esitleme, 2);
}

TEST_F(OkulTest, RenameFromTheItemSheetUpdatesTheRow)
{
    okulEkle(QStringLiteral("Ada"));
    auto c = liste();
    // Holds the row object itself, so the checks below prove that the rename updated this very row
    // and did not swap in another one.
    const auto okul = c->liste().front();
    // The sheet's first row: update.
    dialog().kabulEt({}, {0});
    auto t = c->onItemTiklandi(okul);
    // Unlike the adding task, this one ends while the editor is still open. The row's change comes
    // later, which is why it is polled for after saving.
    QCoro::waitFor(t);
    auto* ekranE = qobject_cast<OkulEditEkran*>(ekran->nav.mevcut());
    ASSERT_TRUE(ekranE);
    hazirBekle(ekranE);
    EXPECT_EQ(ekranE->adAlani()->text(), QStringLiteral("Ada"));
    ekranE->adAlani()->selectAll();
    QTest::keyClicks(ekranE->adAlani(), QStringLiteral("Akasya"));
    auto k = ekranE->c()->kaydet();
    QCoro::waitFor(k);
    kosulGerceklesene([&] { return okul->c == QStringLiteral("Akasya"); }, 5000);
    EXPECT_EQ(okul->c, QStringLiteral("Akasya"));
    EXPECT_EQ(vt().okul().getirFromUid(okul->a)->c, QStringLiteral("Akasya"));
    // Saving a rename closes the editor, leaving only the empty screen opened by the fixture.
    EXPECT_EQ(ekran->nav.derinlik(), 1);
}

// --- sort and search ---

TEST_F(OkulTest, SortBySettingsAndSearchInAnyCase)
{
    // The lower case b and the uneven student counts (Ada 1, bor 2, Cem 0) give each kind of
    // sorting its own order.
    const OkulEntity a = okulEkle(QStringLiteral("Ada"));
    const OkulEntity b = okulEkle(QStringLiteral("bor"));
    okulEkle(QStringLiteral("Cem"));
    ogrenciEkle(b.a, 1, QStringLiteral("X"));
    ogrenciEkle(b.a, 2, QStringLiteral("Y"));
    ogrenciEkle(a.a, 3, QStringLiteral("Z"));
    // Kind 0 compares names by character code, so Cem comes before bor. Kind 1 with direction 1
    // gives the reverse of the order of adding, and kind 2 goes by the number of students, where
    // direction 1 puts the largest first.
    struct Durum {
        int tur, yon;
        QStringList sira;
    } const durumlar[] = {
        {0, 0, {QStringLiteral("Ada"), QStringLiteral("Cem"), QStringLiteral("bor")}},
        {0, 1, {QStringLiteral("bor"), QStringLiteral("Cem"), QStringLiteral("Ada")}},
        {1, 1, {QStringLiteral("Cem"), QStringLiteral("bor"), QStringLiteral("Ada")}},
        {2, 1, {QStringLiteral("bor"), QStringLiteral("Ada"), QStringLiteral("Cem")}},
        {2, 0, {QStringLiteral("Cem"), QStringLiteral("Ada"), QStringLiteral("bor")}},
    };
    auto c = liste();
    for (const Durum& d : durumlar) {
        // Both settings in one number: 21 in a failure means kind 2, direction 1.
        SCOPED_TRACE(d.tur * 10 + d.yon);
        okul::Ayar().setSiralamaTuru(d.tur);
        okul::Ayar().setSiralamaYonu(d.yon);
        auto t = c->sirala();
        QCoro::waitFor(t);
        bekle(durum.get());
        EXPECT_EQ(gosterilenAdlar(*c), d.sira);
    }
    auto ara = c->onTextDegisti(QStringLiteral("BO"));
    QCoro::waitFor(ara);
    bekle(durum.get());
    EXPECT_EQ(gosterilenAdlar(*c), QStringList{QStringLiteral("bor")});
    // The title counts the shown rows, so it says 1 while three schools are stored.
    EXPECT_EQ(c->ekranBasligi(), dil().okullar() + QStringLiteral(" (1)"));
    okul::Ayar().setKayitSayisi(1);
    // The controller holds its own copy of the settings, so the stored change must be handed to it
    // before the title can drop the count.
    c->ayar.set(okul::Ayar());
    EXPECT_EQ(c->ekranBasligi(), dil().okullar());
    EXPECT_EQ(OkulListeController::altBaslik(*c->liste().front()), QStringLiteral("2 ") + dil().ogrenci());
}

// --- the screen ---

TEST_F(OkulTest, ScreenKeyboardAndBackControl)
{
    okulEkle(QStringLiteral("Ada"));
    auto* e = qobject_cast<OkulListeEkran*>(ekran->nav.push(OkulListeController::rota));
    ASSERT_TRUE(e);
    // Called directly rather than waiting for the navigator to do it after the first frame.
    e->c()->hazirla();
    bekle(e->liste()->state());
    EXPECT_EQ(e->baslik()->text(), dil().okullar() + QStringLiteral(" (1)"));
    // Strong focus makes a button reachable by Tab as well as by click, and the accessible name is
    // what a screen reader says for a button that may show only an icon.
    for (QToolButton* d : e->findChildren<QToolButton*>()) {
        EXPECT_EQ(d->focusPolicy(), Qt::StrongFocus) << d->objectName().toStdString();
        EXPECT_FALSE(d->accessibleName().isEmpty()) << d->objectName().toStdString();
    }
    // Selection mode: Escape leaves it first, then closes the screen.
    e->c()->secimDegistir(true);
    EXPECT_EQ(e->baslik()->text(), QStringLiteral("1"));
    ekran->kap.show();
    e->activateWindow();
    e->setFocus();
    QTest::keyClick(e, Qt::Key_Escape);
    EXPECT_FALSE(e->c()->secimModu());
    // Two levels: the fixture's empty screen and the list. Escape used up its key press on the
    // selection mode, so the list must still be open.
    EXPECT_EQ(ekran->nav.derinlik(), 2);
    QTest::keyClick(e, Qt::Key_Left, Qt::AltModifier);
    EXPECT_EQ(ekran->nav.derinlik(), 1);
}

}
