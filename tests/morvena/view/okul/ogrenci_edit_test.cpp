/*
 * Exercises the student editor at two levels: many cases drive its controller directly and read
 * the database back, while others push the real screen and send it keys and clicks. A controller
 * case goes through load, fill and save, waiting for each coroutine before it asserts. Answers to
 * a question are queued on the fixture's dialog before the save that asks it. Screen cases that
 * push with pushBekle hold a pending result, and must close the screen to complete it before they
 * end.
 */
#include "morvena/view/ogrenci/ogrenci_edit_controller.h"
#include "morvena/view/ogrenci/ogrenci_edit_ekran.h"
#include "morvena/view/okul/okul_edit_ekran.h"

#include "arayuz/io/helper/extension.h"

#include "okul_test_ortami.h"
#include "destek/kosul_bekle.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QScrollArea>
#include <QToolButton>

namespace {

using C = OgrenciEditController;

class OgrenciEditTest : public OkulTestOrtami {
protected:
    // The base must be set up first, because the schools are inserted through it. Their names also
    // fix their places in the picker, where index 1 is okulA.
    void SetUp() override
    {
        OkulTestOrtami::SetUp();
        okulA = okulEkle(QStringLiteral("Okul A"));
        okulB = okulEkle(QStringLiteral("Okul B"));
    }
    // An editor loaded as its ready step would: on a stored student or for new ones.
    std::unique_ptr<C> editor(std::shared_ptr<OgrenciEntity> ogrenci = {}, bool deneme = false)
    {
        // Loading is a coroutine; waitFor spins an event loop until it finishes, so the caller
        // gets an editor whose fields are already filled.
        auto c = std::make_unique<C>();
        c->baslat(OgrenciEditControllerArgument{std::move(ogrenci), deneme});
        auto t = c->yuklendi();
        QCoro::waitFor(t);
        return c;
    }
    // A school of 0 stands for none chosen. An empty email leaves that field as it was instead of
    // clearing it, so a test that wants it emptied has to call metinDegisti itself.
    static void doldur(C& c, int64_t okul, const QString& numara, const QString& ad, const QString& email = {})
    {
        c.okulSec(okul);
        c.metinDegisti(C::numara, numara);
        c.metinDegisti(C::ad, ad);
        if (!email.isEmpty())
            c.metinDegisti(C::email, email);
    }
    // Returns only when the save coroutine has ended, including any question it puts to the user.
    // The answer therefore has to be queued before this call.
    static void kaydet(C& c)
    {
        auto t = c.kaydet();
        QCoro::waitFor(t);
    }
    // Gives the editor an object of its own, copied from the stored row, so edits made there do
    // not touch the test's entity. The student must already be stored, as the lookup result is
    // dereferenced directly.
    std::shared_ptr<OgrenciEntity> kayitli(const OgrenciEntity& o) const
    {
        return std::make_shared<OgrenciEntity>(*vt().ogrenci().getirFromUid(o.a, false));
    }
    // The screen on top, in the active window and ready.
    OgrenciEditEkran* etkinEkran()
    {
        auto* e = qobject_cast<OgrenciEditEkran*>(ekran->nav.mevcut());
        if (!e)
            return nullptr;
        // Focus checks and Tab movement need an active window, since Qt reports no focus widget
        // otherwise. Failure to activate comes back as null, which callers assert on.
        ekran->kap.activateWindow();
        if (!QTest::qWaitForWindowActive(&ekran->kap))
            return nullptr;
        hazirBekle(e);
        return e;
    }
    OkulEntity okulA, okulB;
};

TEST_F(OgrenciEditTest, FieldChecks)
{
    // Opened in trial-defaults mode, because the net fields are only checked there.
    auto c = editor({}, true);
    const QString bos = dil().bosBirakmayiniz();
    const QString sayi = dil().sayisalDegerGiriniz();
    const QString telefon10 = dil().itemAdetKarakterdenOlusmalidir(dil().telefon(), 10);
    // An empty mesaj means the text is accepted. Limits are tried on both sides: 50 characters of
    // sinif pass and 51 fail, 11 of numara pass and 12 fail. 555111223 has nine digits and gets
    // the length message, while 55511122ab has the right length but gets the digits message. Net
    // fields take a decimal comma, and email is held to a length but not to a format.
    struct Durum {
        C::Alan alan;
        QString metin;
        QString mesaj;
    } const durumlar[] = {
        {C::sinif, QString(), {}},
        {C::sinif, QString(50, QLatin1Char('a')), {}},
        {C::sinif, QString(51, QLatin1Char('a')), dil().enFazlaAdetKarakterOlabilir(50)},
        {C::numara, QString(), bos},
        {C::numara, QStringLiteral("12345678901"), {}},
        {C::numara, QStringLiteral("123456789012"), dil().enFazlaAdetKarakterOlabilir(11)},
        {C::ad, QStringLiteral("   "), bos},
        {C::ad, QString(100, QLatin1Char('a')), {}},
        {C::ad, QString(101, QLatin1Char('a')), dil().enFazlaAdetKarakterOlabilir(100)},
        {C::email, QStringLiteral("herhangi bir metin"), {}},
        {C::email, QString(101, QLatin1Char('a')), dil().enFazlaAdetKarakterOlabilir(100)},
        {C::anneTelefon, QString(), {}},
        {C::anneTelefon, QStringLiteral("5551112233"), {}},
        {C::babaTelefon, QStringLiteral("555111223"), telefon10},
        {C::ogrenciTelefon, QStringLiteral("55511122ab"), sayi},
        {C::diploma, QString(), sayi},
        {C::turkce, QStringLiteral("12,5"), {}},
        {C::fen, QStringLiteral("x"), sayi},
    };
    for (const Durum& d : durumlar) {
        // Every row fails at the same assertion, so the trace names the field and text that broke.
        SCOPED_TRACE(QStringLiteral("%1 '%2'").arg(int(d.alan)).arg(d.metin).toStdString());
        c->metinDegisti(d.alan, d.metin);
        EXPECT_EQ(c->mesajlar[d.alan](), d.mesaj);
    }
    // The phone length follows the global setting.
    GenelAyar::inst().ayarServis().setTelefonUzunluk(9);
    // The nine digits refused in the table now pass. This comes after the loop because the rows
    // there expect ten.
    EXPECT_EQ(c->alanHatasi(C::babaTelefon, QStringLiteral("555111223")), QString());
}

TEST_F(OgrenciEditTest, ASaveWithAnyBrokenCheckStoresNothing)
{
    auto c = editor();
    doldur(*c, 0, QStringLiteral("1"), QStringLiteral("Ali"));
    kaydet(*c);
    // Comparing the whole list also proves that the refusal warned exactly once.
    EXPECT_EQ(uyarilar(), QStringList{dil().gerekliAlanlariDoldurunuz()});
    EXPECT_EQ(c->okulMesaji(), dil().itemSecmediniz(dil().okul()));
    EXPECT_EQ(vt().ogrenci().kayitSayisi(), 0);
    // Out of trial-defaults mode the empty nets are not checked.
    c->okulSec(okulA.a);
    // The refused save left the number and name in the form, so choosing a school is all this
    // second attempt needs.
    kaydet(*c);
    EXPECT_EQ(vt().ogrenci().kayitSayisi(), 1);
}

// The blocks build on each other and must keep their order. Two students exist at the start, and
// the count then goes 2, 3, 3, 4 as the blocks cancel, continue, refuse and finally store without
// a question.
TEST_F(OgrenciEditTest, SameNumberInTheSameSchoolAsks)
{
    ogrenciEkle(okulA.a, 7, QStringLiteral("Ali"));
    const OgrenciEntity ece = ogrenciEkle(okulB.a, 8, QStringLiteral("Ece"));
    {
        SCOPED_TRACE("cancel stores nothing");
        auto c = editor();
        doldur(*c, okulA.a, QStringLiteral("7"), QStringLiteral("Veli"));
        dialog().olumsuzBas();
        kaydet(*c);
        // Stops the test here if nothing was asked, since the next lines index the first request.
        ASSERT_EQ(dialog().istekler().size(), 1u);
        EXPECT_EQ(dialog().istekler()[0].baslik, dil().itemZatenMevcut(dil().ogrenciNumara()));
        EXPECT_EQ(dialog().istekler()[0].onayMetni, dil().devamEt());
        EXPECT_EQ(vt().ogrenci().kayitSayisi(), 2);
    }
    {
        SCOPED_TRACE("continue stores a second number 7");
        // A fresh dialog starts with no recorded requests, so each block counts only its own
        // questions.
        ekran->yeniDialog();
        auto c = editor();
        doldur(*c, okulA.a, QStringLiteral("7"), QStringLiteral("Veli"));
        dialog().kabulEt();
        kaydet(*c);
        EXPECT_EQ(vt().ogrenci().kayitSayisi(), 3);
    }
    {
        SCOPED_TRACE("now two stored duplicates ask twice");
        ekran->yeniDialog();
        auto c = editor();
        doldur(*c, okulA.a, QStringLiteral("7"), QStringLiteral("Can"));
        // Ali and the student stored above both hold 7 in school A, and each match raises its own
        // question. Accepting the first is not enough: refusing the second still stops the save,
        // so the count stays at 3.
        dialog().kabulEt();
        dialog().reddet();
        kaydet(*c);
        EXPECT_EQ(dialog().istekler().size(), 2u);
        EXPECT_EQ(vt().ogrenci().kayitSayisi(), 3);
    }
    {
        SCOPED_TRACE("another school, and the student itself, ask nothing");
        ekran->yeniDialog();
        auto c = editor();
        // School B holds only number 8, so 7 is free there although school A has it twice.
        doldur(*c, okulB.a, QStringLiteral("7"), QStringLiteral("Can"));
        kaydet(*c);
        // Ece is saved unchanged under her own 8. The check has to leave out the student being
        // edited, or every update would ask.
        auto e = editor(kayitli(ece));
        kaydet(*e);
        EXPECT_TRUE(dialog().istekler().empty());
        EXPECT_EQ(vt().ogrenci().kayitSayisi(), 4);
        EXPECT_TRUE(e->guncellemeSonucu);
    }
}

TEST_F(OgrenciEditTest, EmailMustDifferFromEveryOtherStudentsExactly)
{
    ogrenciEkle(okulA.a, 1, QStringLiteral("Ali"), QStringLiteral("ali@okul.com"));
    auto c = editor();
    doldur(*c, okulA.a, QStringLiteral("2"), QStringLiteral("Veli"), QStringLiteral(" ali@okul.com "));
    kaydet(*c);
    ASSERT_EQ(dialog().istekler().size(), 1u);
    EXPECT_TRUE(dialog().istekler()[0].mesaj.startsWith(dil().ogrencilerinEmailAdresleriFarkliOlmali()));
    // The message ends with the number and name of the student who already has the address.
    EXPECT_TRUE(dialog().istekler()[0].mesaj.endsWith(QStringLiteral("1 Ali")));
    EXPECT_EQ(vt().ogrenci().kayitSayisi(), 1);
    c->metinDegisti(C::email, QStringLiteral("Ali@okul.com"));
    kaydet(*c);
    EXPECT_EQ(vt().ogrenci().kayitSayisi(), 2);
}

TEST_F(OgrenciEditTest, UpdateWithAnEmptiedEmailDropsTheAccountId)
{
    OgrenciEntity ali = ogrenciEkle(okulA.a, 1, QStringLiteral("Ali"), QStringLiteral("ali@okul.com"));
    // A non-zero value is stored first, so the zero read after the save can only come from the
    // save.
    ali.m = 55;
    ASSERT_TRUE(vt().ogrenci().guncelle(ali));
    // The editor receives a copy of this shared pointer, so the test still sees the same object
    // once the save has changed it.
    auto gelen = kayitli(ali);
    auto c = editor(gelen);
    EXPECT_EQ(c->baslik(), QStringLiteral("Ali"));
    EXPECT_EQ(c->metinler[C::email](), QStringLiteral("ali@okul.com"));
    c->metinDegisti(C::email, QString());
    c->metinDegisti(C::ad, QStringLiteral("Ali Can"));
    kaydet(*c);
    const auto s = vt().ogrenci().getirFromUid(ali.a);
    EXPECT_EQ(s->m, 0);
    EXPECT_EQ(s->d, QStringLiteral("Ali Can"));
    // The caller's object shows the change.
    EXPECT_EQ(gelen->d, QStringLiteral("Ali Can"));
    EXPECT_EQ(gelen->m, 0);
    // An edit closes with a bool, whereas adding closes with a vector of the new students. This
    // cast throws if the editor returns the wrong kind.
    EXPECT_EQ(std::any_cast<bool>(c->sonuc()), true);
}

// With no students the answer is 1. With 1, 2 and 4 stored it is 3, and once 3 is saved it is 5.
// The 2 belongs to school B, so numbers are taken as used across schools; looking at school A
// alone would give 2.
TEST_F(OgrenciEditTest, NumberGenerationTakesTheSmallestFreeNumber)
{
    auto bos = editor();
    bos->onNumaraUret();
    EXPECT_EQ(bos->metinler[C::numara](), QStringLiteral("1"));
    ogrenciEkle(okulA.a, 1, QStringLiteral("A"));
    ogrenciEkle(okulB.a, 2, QStringLiteral("B"));
    ogrenciEkle(okulA.a, 4, QStringLiteral("C"));
    auto c = editor();
    c->onNumaraUret();
    EXPECT_EQ(c->metinler[C::numara](), QStringLiteral("3"));
    // The generated number must reach the entity as well as the form text.
    EXPECT_EQ(c->ogrenci->e, 3);
    doldur(*c, okulA.a, QStringLiteral("3"), QStringLiteral("D"));
    kaydet(*c);
    // Saving a new student clears the number but keeps the school, ready for the next entry.
    EXPECT_TRUE(c->metinler[C::numara]().isEmpty());
    EXPECT_EQ(c->ogrenci->c, okulA.a);
    c->onNumaraUret();
    EXPECT_EQ(c->metinler[C::numara](), QStringLiteral("5"));
}

TEST_F(OgrenciEditTest, TrialDefaultsAreStoredWithTheStudent)
{
    const OgrenciEntity ali = ogrenciEkle(okulA.a, 1, QStringLiteral("Ali"));
    {
        SCOPED_TRACE("a stored student without nets shows 0.0 and gets a record");
        auto c = editor(kayitli(ali), true);
        // The nets start as 0.0 and not empty, because an empty net is refused in this mode and
        // would block the save.
        for (C::Alan a : {C::diploma, C::turkce, C::matematik, C::sosyal, C::fen})
            EXPECT_EQ(c->metinler[a](), QStringLiteral("0.0"));
        // Typed with a comma, stored as 31.25, and shown with a point when a second editor loads
        // it from the database.
        c->metinDegisti(C::turkce, QStringLiteral("31,25"));
        kaydet(*c);
        const auto n = vt().tytNet().getirFromOgrenciUid(ali.a);
        ASSERT_TRUE(n);
        EXPECT_DOUBLE_EQ(n->e, 31.25);
        auto again = editor(kayitli(ali), true);
        EXPECT_EQ(again->metinler[C::turkce](), QStringLiteral("31.25"));
    }
    {
        SCOPED_TRACE("new students: empty nets refuse, then three adds make three records");
        auto c = editor({}, true);
        doldur(*c, okulA.a, QStringLiteral("10"), QStringLiteral("Yeni"));
        kaydet(*c);
        // The one record is Ali's; the new student was refused because the nets of a new entry
        // start empty.
        EXPECT_EQ(vt().ogrenci().kayitSayisi(), 1);
        EXPECT_EQ(c->mesajlar[C::diploma](), dil().sayisalDegerGiriniz());
        // One controller makes all three adds. The nets are 1, 2 and 3 in turn, so a record tied
        // to the wrong student would show.
        for (int i = 0; i < 3; ++i) {
            doldur(*c, okulA.a, QString::number(10 + i), QStringLiteral("Yeni %1").arg(i));
            for (C::Alan a : {C::diploma, C::turkce, C::matematik, C::sosyal, C::fen})
                c->metinDegisti(a, QString::number(i + 1));
            kaydet(*c);
        }
        // Ali's record from the first block plus the three added here.
        EXPECT_EQ(vt().tytNet().kayitSayisi(), 4);
        ASSERT_EQ(c->eklenenler.size(), 3u);
        for (int i = 0; i < 3; ++i) {
            // eklenenler keeps the order of saving and carries the stored ids, so index 1 must
            // lead to the record typed with 2.
            const auto n = vt().tytNet().getirFromOgrenciUid(c->eklenenler[size_t(i)].a);
            ASSERT_TRUE(n);
            EXPECT_DOUBLE_EQ(n->h, i + 1.0);
        }
    }
}

TEST_F(OgrenciEditTest, AFailingNetsWriteStoresNeitherRecord)
{
    // The failure has to be in place before the save. The nets below are all filled in so that the
    // checks pass and the save gets as far as writing.
    yazmaHatasi("t", "INSERT");
    auto c = editor({}, true);
    doldur(*c, okulA.a, QStringLiteral("1"), QStringLiteral("Ali"));
    for (C::Alan a : {C::diploma, C::turkce, C::matematik, C::sosyal, C::fen})
        c->metinDegisti(a, QStringLiteral("1"));
    kaydet(*c);
    EXPECT_EQ(uyarilar(), QStringList{dil().itemEklenemedi(dil().ogrenci())});
    EXPECT_EQ(vt().ogrenci().kayitSayisi(), 0);
    EXPECT_EQ(vt().tytNet().kayitSayisi(), 0);
    EXPECT_EQ(esitleme, 0);
    // The form keeps what was typed, and the student has no id yet.
    EXPECT_EQ(c->metinler[C::ad](), QStringLiteral("Ali"));
    EXPECT_EQ(c->ogrenci->a, 0);
}

TEST_F(OgrenciEditTest, ContactButtonsHandTheirLinksToTheUrlChannel)
{
    kanal->adresAcmayiKabulEt();
    auto* e = qobject_cast<OgrenciEditEkran*>(ekran->nav.push(C::rota, OgrenciEditControllerArgument{}));
    ASSERT_TRUE(e);
    // Runs the ready step by hand and drains the event queue, so that loading has had its turn
    // before any key is sent.
    e->c()->hazirla();
    kuyrukBosalana();
    // The two letters are dropped while typing, which leaves exactly ten digits.
    QTest::keyClicks(e->alan(C::anneTelefon), QStringLiteral("55ab51112233"));
    EXPECT_EQ(e->alan(C::anneTelefon)->text(), QStringLiteral("5551112233"));
    for (int tur = 0; tur < 3; ++tur)
        e->iletisimDugmesi(C::anneTelefon, tur)->click();
    // A wrong length opens nothing.
    QTest::keyClicks(e->alan(C::babaTelefon), QStringLiteral("555"));
    e->iletisimDugmesi(C::babaTelefon, 0)->click();
    // This phone is still empty. The form accepts that on a save, but a contact button does not,
    // so it adds the second of the two warnings counted below.
    e->iletisimDugmesi(C::ogrenciTelefon, 2)->click();
    // Links arrive at the channel later than the clicks, hence the wait. The exact count after it
    // shows that the two refused clicks opened nothing.
    kosulGerceklesene([&] { return kanal->acilanAdresler().size() >= 3u; }, 5000);
    const auto adresler = kanal->acilanAdresler();
    ASSERT_EQ(adresler.size(), 3u);
    EXPECT_EQ(adresler[0], "tel:5551112233");
    // Searching backwards from position 0 can only match at the start, so this is a prefix test.
    EXPECT_EQ(adresler[1].rfind("sms:", 0), 0u);
    EXPECT_NE(adresler[2].find("5551112233"), std::string::npos);
    EXPECT_EQ(uyarilar().count(dil().itemAdetKarakterdenOlusmalidir(dil().telefon(), 10)), 2);
}

TEST_F(OgrenciEditTest, ScreenAddsStudentsOneAfterAnother)
{
    ogrenciEkle(okulA.a, 1, QStringLiteral("Eski"));
    OgrenciEntity s = ogrenciEkle(okulA.a, 2, QStringLiteral("Ece"));
    // Gives the suggestion list one known class to offer.
    s.f = QStringLiteral("9-A");
    ASSERT_TRUE(vt().ogrenci().guncelle(s));
    auto bekleyen = ekran->nav.pushBekle(C::rota, OgrenciEditControllerArgument{});
    auto* e = qobject_cast<OgrenciEditEkran*>(ekran->nav.mevcut());
    ASSERT_TRUE(e);
    e->c()->hazirla();
    // Three entries are the two schools plus one at index 0 that is not a school, so okulA sits at
    // index 1.
    kosulGerceklesene([&] { return e->okulSecici()->count() == 3; }, 5000);
    EXPECT_EQ(e->baslik()->text(), StringExtension::kelimelerinIlkHarfiniBuyut(dil().yeniItem(dil().ogrenci())));
    EXPECT_TRUE(e->denemeBlogu()->isHidden());
    // The picker lists the schools; choosing one selects it.
    ASSERT_EQ(e->okulSecici()->count(), 3);
    e->okulSecici()->setCurrentIndex(1);
    // Setting the index from code does not emit activated, which Qt keeps for a user's choice, so
    // the signal is sent by hand.
    emit e->okulSecici()->activated(1);
    EXPECT_EQ(e->c()->seciliOkul(), okulA.a);
    QTest::keyClicks(e->alan(C::sinif), QStringLiteral("9"));
    ASSERT_EQ(e->sinifOnerileri()->count(), 1);
    EXPECT_EQ(e->sinifOnerileri()->item(0)->text(), QStringLiteral("9-A"));
    // The field now holds 9z, which matches no class. The list then shows a single row saying so.
    QTest::keyClicks(e->alan(C::sinif), QStringLiteral("z"));
    EXPECT_EQ(e->sinifOnerileri()->item(0)->text(), dil().itemBulunmuyor(Dil::inst().sinif()));
    QTest::keyClicks(e->alan(C::numara), QStringLiteral("3"));
    QTest::keyClicks(e->alan(C::ad), QStringLiteral("Yeni"));
    e->findChild<QToolButton*>(QStringLiteral("kaydet"))->click();
    // The row can be in the database before the form has been reset, so the wait also covers the
    // emptied name and the end of the busy state.
    kosulGerceklesene([&] { return vt().ogrenci().kayitSayisi() == 3 && e->alan(C::ad)->text().isEmpty() && !e->c()->mesgul(); }, 30000);
    kuyrukBosalana();
    EXPECT_EQ(vt().ogrenci().kayitSayisi(), 3);
    EXPECT_TRUE(e->alan(C::ad)->text().isEmpty());
    EXPECT_EQ(e->c()->seciliOkul(), okulA.a);
    EXPECT_EQ(e->baslik()->text(), StringExtension::kelimelerinIlkHarfiniBuyut(dil().yeniItem(dil().ogrenci())));
    // The class typed for the new student joins the known ones without reopening the editor.
    EXPECT_TRUE(e->c()->sinifAdlari.contains(QStringLiteral("9z")));
    // The photo only warns on the desktop.
    e->findChild<QToolButton*>(QStringLiteral("kamera"))->click();
    EXPECT_EQ(uyarilar().last(), dil().buIslemiMobildeYapabilirsiniz());
    for (QToolButton* d : e->findChildren<QToolButton*>()) {
        // QToolButton takes focus by Tab alone unless told otherwise, so each button needs the
        // stronger policy set explicitly.
        EXPECT_EQ(d->focusPolicy(), Qt::StrongFocus);
        EXPECT_FALSE(d->accessibleName().isEmpty()) << d->text().toStdString();
    }
    // Alt+Left closes with the students added.
    QTest::keyClick(e->alan(C::ad), Qt::Key_Left, Qt::AltModifier);
    // Waiting with a limit first turns a screen that stays open into a failure; waitFor alone
    // would hang.
    ASSERT_TRUE(kosulGerceklesene([&] { return bekleyen.isReady(); }, 30000)) << "Alt+Left did not close";
    const std::any sonuc = QCoro::waitFor(bekleyen);
    // The pointer form of any_cast gives null on a wrong type instead of throwing, which the next
    // assertion catches.
    const auto* eklenen = std::any_cast<std::vector<OgrenciEntity>>(&sonuc);
    ASSERT_TRUE(eklenen);
    ASSERT_EQ(eklenen->size(), 1u);
    EXPECT_EQ((*eklenen)[0].d, QStringLiteral("Yeni"));
}

TEST_F(OgrenciEditTest, ClassSuggestionsWalkedByArrowsAndCtrlSSaves)
{
    OgrenciEntity s = ogrenciEkle(okulA.a, 2, QStringLiteral("Ece"));
    s.f = QStringLiteral("9-A");
    ASSERT_TRUE(vt().ogrenci().guncelle(s));
    auto bekleyen = ekran->nav.pushBekle(C::rota, OgrenciEditControllerArgument{});
    // Uses the activated screen, because every step below depends on real keyboard focus.
    auto* e = etkinEkran();
    ASSERT_TRUE(e);
    e->okulSecici()->setCurrentIndex(1);
    emit e->okulSecici()->activated(1);
    QLineEdit* sinif = e->alan(C::sinif);
    QListWidget* l = e->sinifOnerileri();
    sinif->setFocus();
    QTest::keyClicks(sinif, QStringLiteral("9"));
    ASSERT_TRUE(l->isVisible());
    EXPECT_FALSE(l->focusPolicy() & Qt::TabFocus);
    // Escape closes the list only.
    QTest::keyClick(sinif, Qt::Key_Escape);
    EXPECT_TRUE(l->isHidden());
    EXPECT_EQ(ekran->nav.mevcut(), e);
    // Down enters it, Return takes the row and gives the field the keys back.
    QTest::keyClicks(sinif, QStringLiteral("-"));
    ASSERT_TRUE(l->isVisible());
    QTest::keyClick(sinif, Qt::Key_Down);
    EXPECT_TRUE(l->hasFocus());
    EXPECT_EQ(l->currentRow(), 0);
    // Sent to the list and not the field, since Down moved the focus there.
    QTest::keyClick(l, Qt::Key_Return);
    EXPECT_TRUE(l->isHidden());
    EXPECT_EQ(sinif->text(), QStringLiteral("9-A"));
    EXPECT_TRUE(sinif->hasFocus());
    // With the list open, Tab leaves the field and the list.
    QTest::keyClick(sinif, Qt::Key_Backspace);
    ASSERT_TRUE(l->isVisible());
    QTest::keyClick(sinif, Qt::Key_Tab);
    EXPECT_TRUE(l->isHidden());
    QWidget* f = QApplication::focusWidget();
    // Focus must land on a third widget: staying in the field or entering the list would both trap
    // a keyboard user.
    EXPECT_TRUE(f && f != sinif && f != l);
    e->alan(C::numara)->setFocus();
    QTest::keyClicks(e->alan(C::numara), QStringLiteral("3"));
    QTest::keyClicks(e->alan(C::ad), QStringLiteral("Yeni"));
    // Ctrl+S saves as Save does.
    QTest::keyClick(e->alan(C::ad), Qt::Key_S, Qt::ControlModifier);
    EXPECT_TRUE(kosulGerceklesene([this] { return vt().ogrenci().kayitSayisi() == 2; }, 3000));
    QTest::keyClick(e->alan(C::ad), Qt::Key_Left, Qt::AltModifier);
    QCoro::waitFor(bekleyen);
}

// Tab walks the form in reading order: each field, then the buttons at its end; the scrolling
// area around the form is no stop.
TEST_F(OgrenciEditTest, TabGoesFromEachFieldToItsButtons)
{
    auto bekleyen = ekran->nav.pushBekle(C::rota, OgrenciEditControllerArgument{});
    auto* e = etkinEkran();
    ASSERT_TRUE(e);
    // Sends Tab to whichever widget has focus and returns the one that gets it. Every call moves
    // the focus on, so the expectations below depend on their order.
    const auto sekme = [] {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        return QApplication::focusWidget();
    };
    e->alan(C::numara)->setFocus();
    QWidget* uret = sekme();
    ASSERT_TRUE(uret);
    EXPECT_EQ(uret->objectName(), QStringLiteral("numaraUret"));
    EXPECT_EQ(sekme(), e->alan(C::ad));
    e->alan(C::anneTelefon)->setFocus();
    for (int tur = 0; tur < 3; ++tur)
        EXPECT_EQ(sekme(), e->iletisimDugmesi(C::anneTelefon, tur)) << tur;
    EXPECT_EQ(sekme(), e->alan(C::babaTelefon));
    for (int i = 0; i < 40; ++i) {
        QWidget* f = sekme();
        EXPECT_FALSE(qobject_cast<QScrollArea*>(f)) << "Tab stopped on the scrolling area";
    }
    // The walk can end on any stop, so the closing shortcut goes to whatever has focus then.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Left, Qt::AltModifier);
    QCoro::waitFor(bekleyen);
}

TEST_F(OgrenciEditTest, ASchoolAddedFromTheEditorIsListedButNotSelected)
{
    auto c = editor();
    c->okulSec(okulB.a);
    // Not waited for yet: the coroutine ends only after the school screen it opened is closed, so
    // waiting here would block the steps that close it.
    auto t = c->onOkulEkle();
    auto* okulEkrani = qobject_cast<OkulEditEkran*>(ekran->nav.mevcut());
    ASSERT_TRUE(okulEkrani);
    okulEkrani->c()->onAdDegisti(QStringLiteral("Akasya"));
    auto k = okulEkrani->c()->kaydet();
    QCoro::waitFor(k);
    // Closing is what lets the pending onOkulEkle finish, so it has to come after the school is
    // saved and before the wait on t.
    okulEkrani->c()->onKapat();
    QCoro::waitFor(t);
    QStringList adlar;
    for (const OkulEntity& o : c->okullar.liste())
        adlar << o.c;
    // The new school is listed first although it was added last, so the list is put in name order
    // again.
    EXPECT_EQ(adlar, (QStringList{QStringLiteral("Akasya"), QStringLiteral("Okul A"), QStringLiteral("Okul B")}));
    // Okul B has moved from second to third place, yet the selection still points to it because it
    // is held by id and not by position.
    EXPECT_EQ(c->seciliOkul(), okulB.a);
}

}
