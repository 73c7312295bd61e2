/*
 * Drives the controllers of the account forms directly, without their widgets, apart from the last
 * two tests, which look at the views. A form's fields are FormAlani objects: text goes in, rules
 * judge it, and a message shows once the field is touched or the form is checked. Controllers
 * check the fields first and send a request to the test service afterwards, so an empty request
 * list proves that a form stopped by itself. Warnings are read from kayit, dialog answers are
 * queued in dialoglar before the call that asks, and karsilama counts the passes through the
 * welcome step.
 */
#include "arayuz/io/helper/cumle_extension.h"
#include "arayuz/view/kullanici/kullanici_giris_controller.h"
#include "arayuz/view/kullanici/kullanici_giris_ekran.h"
#include "arayuz/view/kullanici/kullanici_guncelle_controller.h"
#include "arayuz/view/kullanici/kullanici_hesap_olustur_controller.h"
#include "arayuz/view/kullanici/kullanici_sifre_guncelle_controller.h"
#include "arayuz/view/kullanici/kullanici_sifremi_unuttum_controller.h"

#include "arayuz/ayar/ayar_servis.h"
#include "arayuz/io/helper/extension.h"

#include "kullanici_test_ortami.h"

#include <QAccessible>
#include <QLineEdit>
#include <QToolButton>
#include <QTimer>

namespace {

const QString formEposta = QStringLiteral("ogretmen@okul.com");
namespace R = KullaniciRotalari;

class KullaniciFormTest : public KullaniciTestOrtami {};

// Owns the task for the whole wait, so a controller call can be passed in as a temporary; waitFor
// runs the event loop until it ends.
template <class T>
T bekleT(QCoro::Task<T> t)
{
    return QCoro::waitFor(t);
}

} // namespace

TEST(FormKurallariTest, FieldRulesAtTheirLimits)
{
    struct Durum {
        const char* ad;
        std::vector<FormAlani::Kural> kurallar;
        QString metin;
        bool gecerli;
    };
    // Limits are inclusive: 41 letters plus the 9 of "@okul.com" give 50 and pass, 42 give 51 and
    // fail. The length rule accepts empty text, which makes the phone optional; the required rule
    // does not trim, so two blanks count as filled.
    const std::vector<Durum> durumlar{
        {"name of 40", {FormKurallari::zorunlu, FormKurallari::enFazla(40)}, QString(40, 'a'), true},
        {"name of 41", {FormKurallari::zorunlu, FormKurallari::enFazla(40)}, QString(41, 'a'), false},
        {"blanks are not empty", {FormKurallari::zorunlu}, QStringLiteral("  "), true},
        {"empty", {FormKurallari::zorunlu}, QString(), false},
        {"phone of 10", {FormKurallari::enFazla(10)}, QString(10, '5'), true},
        {"phone of 11", {FormKurallari::enFazla(10)}, QString(11, '5'), false},
        {"empty phone", {FormKurallari::enFazla(10)}, QString(), true},
        {"email of 50", {FormKurallari::enFazla(50), FormKurallari::email}, QString(41, 'a') + QStringLiteral("@okul.com"), true},
        {"email of 51", {FormKurallari::enFazla(50)}, QString(42, 'a') + QStringLiteral("@okul.com"), false},
        {"address then more text", {FormKurallari::email}, formEposta + QStringLiteral(" ve dahası"), true},
        {"not an address", {FormKurallari::email}, QStringLiteral("ogretmen"), false},
    };
    for (const auto& d : durumlar) {
        FormAlani a(d.kurallar);
        // Setting the value directly leaves the field untouched, so no message shows yet.
        // formuDogrula then checks it and brings the message out, even for a field the user never
        // visited.
        a.metin.set(d.metin);
        EXPECT_TRUE(a.gosterilenHata().isEmpty()) << d.ad << ": untouched fields show nothing";
        EXPECT_EQ(formuDogrula({&a}), d.gecerli) << d.ad;
        EXPECT_EQ(a.gosterilenHata().isEmpty(), d.gecerli) << d.ad;
    }
    FormAlani ad({FormKurallari::zorunlu, FormKurallari::enFazla(40)});
    // yaz counts as typing, so the message is there without checking the form.
    ad.yaz(QString(41, 'a'));
    EXPECT_EQ(ad.gosterilenHata(), DilGenel::inst().enFazlaAdetKarakterOlabilir(40));
}

TEST_F(KullaniciFormTest, PasswordSignIn)
{
    hesapAc(formEposta);
    OturumDeposu::inst().sifirla();
    KullaniciServis::inst()._bellegiSifirla();
    yerel->kullanicilar.clear();
    // A marker in setting 8, read back below as esitlemeSonKontrolUtc: a failed sign-in must leave
    // 12345 alone, a successful one sets it to 0.
    GenelAyar::inst().ayarServis().setDeger(8, int64_t(12345), AyarServis::genelGrup);

    auto* c = ac<KullaniciGirisController>(R::giris);
    ASSERT_TRUE(c);
    // Drops what was recorded before this point, so the empty list below speaks for this form
    // alone.
    servis->talepleriTemizle();
    QCoro::waitFor(c->girisYap());
    EXPECT_EQ(kayit.uyarilar().last(), dil().gerekliAlanlariDoldurunuz());
    EXPECT_EQ(c->email.gosterilenHata(), dil().bosBirakmayiniz());
    EXPECT_TRUE(servis->talepler(4, 2).empty());

    // The leading blank stays in the field for the later attempt as well, so the sign-in that
    // succeeds does so with blanks around both e-mail and password.
    c->email.yaz(QStringLiteral(" ") + formEposta);
    c->sifre.yaz(QStringLiteral("yanlis"));
    QCoro::waitFor(c->girisYap());
    // A refused password must release the form, or the next attempt below could not start.
    EXPECT_FALSE(c->isBusy());
    EXPECT_EQ(karsilama, 0);
    EXPECT_EQ(GenelAyar::inst().ayarServis().esitlemeSonKontrolUtc(), 12345);

    c->sifre.yaz(QStringLiteral("gizli123 "));
    kayit.temizle();
    QCoro::waitFor(c->girisYap());
    EXPECT_EQ(karsilama, 1);
    EXPECT_EQ(GenelAyar::inst().ayarServis().esitlemeSonKontrolUtc(), 0);
    EXPECT_EQ(kayit.metinler(ServisBildirim::Tur::olumlu), QStringList{dil().girisYapildi()});
    EXPECT_TRUE(kullanici().isGecerli());
    EXPECT_EQ(Navigasyon::instance().derinlik(), 1);   // the welcome screen replaced the stack
}

TEST_F(KullaniciFormTest, AskingToSignInOpensTheScreenOnlyOnYes)
{
    // Answers are queued ahead: the next question gets a no.
    dialoglar->reddet();
    QCoro::waitFor(KullaniciGirisController::oturumAcmakIstermisiniz());
    EXPECT_EQ(Navigasyon::instance().derinlik(), 1);
    EXPECT_EQ(dialoglar->istekler().back().mesaj,
              StringExtension::cumleEkle(dil().oturumAcmanizGerekiyor(), dil().simdiOturumAcmakIstermisiniz()));

    onayla();
    QString acilan;
    // Has to be set before waitFor, which blocks this function while it runs the event loop. The
    // shot fires inside that loop, notes the screen on top and closes it again.
    QTimer::singleShot(0, [&] {
        acilan = ustRota();
        Navigasyon::instance().pop();
    });
    QCoro::waitFor(KullaniciGirisController::oturumAcmakIstermisiniz());
    EXPECT_EQ(acilan, QStringLiteral("KullaniciGirisEkran"));
    EXPECT_EQ(Navigasyon::instance().derinlik(), 1);
}

TEST_F(KullaniciFormTest, CreatingAnAccount)
{
    auto* c = ac<KullaniciHesapOlusturController>(R::hesapOlustur);
    ASSERT_TRUE(c);
    // Untouched: every failing field is marked.
    EXPECT_FALSE(bekleT(c->olustur()));
    EXPECT_EQ(kayit.uyarilar().last(), dil().gerekliAlanlariDoldurunuz());
    // The phone is left out because it may be empty; it is checked separately below.
    for (FormAlani* a : {&c->adSoyad, &c->email, &c->sifre, &c->sifreTekrar})
        EXPECT_EQ(a->gosterilenHata(), dil().bosBirakmayiniz());
    EXPECT_TRUE(c->telefon.gosterilenHata().isEmpty());

    c->adSoyad.yaz(QStringLiteral("Ayşe Öğretmen"));
    c->email.yaz(formEposta);
    c->sifre.yaz(QStringLiteral("gizli123"));
    // The two passwords are compared as typed: one trailing blank is a mismatch, and no creation
    // request leaves the form.
    c->sifreTekrar.yaz(QStringLiteral("gizli123 "));
    EXPECT_FALSE(bekleT(c->olustur()));
    EXPECT_EQ(kayit.uyarilar().last(), dil().sifrelerAyniDegil());
    EXPECT_TRUE(servis->talepler(4, 1).empty());

    c->sifreTekrar.yaz(QStringLiteral("gizli123"));
    EXPECT_EQ(karsilama, 0);
    EXPECT_TRUE(bekleT(c->olustur()));
    EXPECT_EQ(Navigasyon::instance().derinlik(), 1);   // closed
    // Signed in from then on: the start-up steps run again, so the gate under it goes too.
    EXPECT_EQ(karsilama, 1);
    EXPECT_TRUE(kullanici().isGecerli());
    EXPECT_EQ(kullanici().c, QString());               // an empty phone is sent empty
}

TEST_F(KullaniciFormTest, LinksBetweenAccountFormsReplaceTheScreen)
{
    ac<KullaniciHesapOlusturController>(R::hesapOlustur);
    R::yerineAc(R::sifremiUnuttum);
    // The depth stays at 2, the first screen and one form, however often the user hops between
    // forms; plain pushes would have made it 3 and then 4.
    EXPECT_EQ(Navigasyon::instance().derinlik(), 2);
    EXPECT_EQ(ustRota(), QStringLiteral("KullaniciSifremiUnuttumEkran"));
    R::yerineAc(R::giris);
    EXPECT_EQ(Navigasyon::instance().derinlik(), 2);
    EXPECT_EQ(ustRota(), QStringLiteral("KullaniciGirisEkran"));
}

TEST_F(KullaniciFormTest, ForgottenPasswordChecksEachStepInOrder)
{
    auto* c = ac<KullaniciSifremiUnuttumController>(R::sifremiUnuttum);
    ASSERT_TRUE(c);
    EXPECT_FALSE(bekleT(c->sifirlamaKoduGonder()));
    EXPECT_EQ(kayit.uyarilar().last(), dil().itemGecersiz(dil().email()));

    struct Durum {
        QString email, kod, sifre, tekrar, uyari;
    };
    // Each row satisfies the checks before the one it fails, which fixes their order: e-mail,
    // code, password, equality. In the third row both passwords are empty and therefore equal, so
    // the warning has to come from the password check. The last differs by one blank.
    const std::vector<Durum> durumlar{
        {QStringLiteral("yok"), QStringLiteral("1"), QStringLiteral("a"), QStringLiteral("a"), dil().itemGecersiz(dil().email())},
        {formEposta, QString(), QStringLiteral("a"), QStringLiteral("a"), dil().itemGecersiz(dil().sifirlamaKodu())},
        {formEposta, QStringLiteral("1"), QString(), QString(), dil().itemGecersiz(dil().sifre())},
        {formEposta, QStringLiteral("1"), QStringLiteral("a"), QStringLiteral("a "), dil().sifrelerAyniDegil()},
    };
    for (const auto& d : durumlar) {
        c->email.yaz(d.email);
        c->kod.yaz(d.kod);
        c->sifre.yaz(d.sifre);
        c->sifreTekrar.yaz(d.tekrar);
        EXPECT_FALSE(bekleT(c->sifreSifirla()));
        EXPECT_EQ(kayit.uyarilar().last(), d.uyari) << d.email.toStdString() << "/" << d.kod.toStdString();
    }
    EXPECT_TRUE(servis->talepler(4, 6).empty());

    // A code of blanks passes the screen and reaches the service trimmed.
    c->kod.yaz(QStringLiteral("   "));
    // The last row left "a " here. Making it "a" removes the mismatch, while e-mail and password
    // keep that row's values, so the blank code is the one thing still wrong.
    c->sifreTekrar.yaz(QStringLiteral("a"));
    EXPECT_FALSE(bekleT(c->sifreSifirla()));
    // The failure comes from the service this time: the request was sent.
    ASSERT_EQ(servis->talepler(4, 6).size(), 1u);
}

TEST_F(KullaniciFormTest, ResetWithTheMailedCodeGivesWayToSignIn)
{
    hesapAc(formEposta);
    auto* c = ac<KullaniciSifremiUnuttumController>(R::sifremiUnuttum);
    c->email.yaz(formEposta);
    EXPECT_TRUE(bekleT(c->sifirlamaKoduGonder()));
    // Read from the test service, where the request above put it, as a user would read it from the
    // mail.
    const QString kod = servis->sifirlamaKodu(formEposta);
    ASSERT_FALSE(kod.isEmpty());
    c->kod.yaz(kod);
    c->sifre.yaz(QStringLiteral("yenisifre1"));
    c->sifreTekrar.yaz(QStringLiteral("yenisifre1"));
    kayit.temizle();
    EXPECT_TRUE(bekleT(c->sifreSifirla()));
    // Still 2: the sign-in screen took the place of the reset form and was not put on top of it.
    EXPECT_EQ(Navigasyon::instance().derinlik(), 2);
    EXPECT_EQ(ustRota(), QStringLiteral("KullaniciGirisEkran"));
    EXPECT_EQ(kayit.metinler(ServisBildirim::Tur::olumlu).last(),
              StringExtension::cumleninIlkHarfiniBuyut(dil().itemGuncellendi(dil().sifre())));
}

TEST_F(KullaniciFormTest, ChangingThePassword)
{
    hesapAc(formEposta);
    auto* c = ac<KullaniciSifreGuncelleController>(R::sifreGuncelle);
    c->sifre.yaz(QStringLiteral("yenisifre1"));
    // The trailing blank makes the pair unequal, so the form warns and sends nothing.
    c->sifreTekrar.yaz(QStringLiteral("yenisifre1 "));
    EXPECT_FALSE(bekleT(c->guncelle()));
    EXPECT_EQ(kayit.uyarilar().last(), dil().sifrelerAyniDegil());
    EXPECT_TRUE(servis->talepler(4, 4).empty());

    // Blanks only: the service decides (the stand-in wants six characters).
    c->sifre.yaz(QStringLiteral("   "));
    c->sifreTekrar.yaz(QStringLiteral("   "));
    EXPECT_FALSE(bekleT(c->guncelle()));
    // After a refusal the form stays open, on top of the first screen, for another try.
    EXPECT_EQ(Navigasyon::instance().derinlik(), 2);

    c->sifre.yaz(QStringLiteral("yenisifre1"));
    c->sifreTekrar.yaz(QStringLiteral("yenisifre1"));
    EXPECT_TRUE(bekleT(c->guncelle()));
    EXPECT_EQ(Navigasyon::instance().derinlik(), 1);
    // The session has to survive the change of its own password.
    EXPECT_TRUE(kullanici().isGecerli());
}

TEST_F(KullaniciFormTest, ProfileLoadsTheStoredUserAndStaysOpen)
{
    hesapAc(formEposta);
    auto* c = ac<KullaniciGuncelleController>(R::guncelle);
    // The fields are filled by an asynchronous load; read earlier, they could still be empty.
    QCoro::waitFor(c->yuklendi());
    EXPECT_EQ(c->adSoyad.metin(), QStringLiteral("Ayşe Öğretmen"));
    EXPECT_EQ(c->email.metin(), formEposta);

    // One digit over the limit of 10; the form stops with the message at the field.
    c->telefon.yaz(QString(11, '5'));
    EXPECT_FALSE(bekleT(c->guncelle()));
    EXPECT_EQ(c->telefon.gosterilenHata(), dil().enFazlaAdetKarakterOlabilir(10));

    c->telefon.yaz(QString());
    c->adSoyad.yaz(QStringLiteral(" Ayşe Yılmaz "));
    std::vector<bool> mesguller;
    // Collects each change of the busy state. Expecting exactly true, then false, also rules out a
    // second rise or a state left on.
    QObject::connect(&c->isBusy, &GozlenebilirTemel::degisti, [&] { mesguller.push_back(c->isBusy()); });
    kayit.temizle();
    EXPECT_TRUE(bekleT(c->guncelle()));
    EXPECT_EQ(mesguller, (std::vector<bool>{true, false}));
    EXPECT_EQ(kayit.metinler(ServisBildirim::Tur::olumlu),
              QStringList{dil().itemGuncellendi(dil().itemBilgileri(dil().kullanici()))});
    EXPECT_EQ(Navigasyon::instance().derinlik(), 2);
    // The stored name is trimmed, but the text in the field is not rewritten under the user's
    // hands.
    EXPECT_EQ(c->adSoyad.metin(), QStringLiteral(" Ayşe Yılmaz "));
    EXPECT_EQ(kullanici().e, QStringLiteral("Ayşe Yılmaz"));
}

TEST_F(KullaniciFormTest, TheViewBindsFieldsBothWays)
{
    auto* e = qobject_cast<KullaniciGirisEkran*>(Navigasyon::instance().push(R::giris));
    ASSERT_TRUE(e);
    auto alanlar = e->findChildren<QLineEdit*>();
    ASSERT_GE(alanlar.size(), 2);
    QLineEdit* sifre = nullptr;
    // Picked by placeholder, so the test does not depend on the order in which the fields were
    // created.
    for (auto* a : alanlar)
        if (a->placeholderText() == dil().sifre())
            sifre = a;
    ASSERT_TRUE(sifre);
    EXPECT_EQ(sifre->echoMode(), QLineEdit::Password);
    // The view listens to this flag, so the field changes its echo mode without a click.
    e->c()->isSifreGizli.set(false);
    EXPECT_EQ(sifre->echoMode(), QLineEdit::Normal);
    // Text set from outside (assistive technology, input tools) counts as typed.
    sifre->setText(QStringLiteral("x"));
    EXPECT_EQ(e->c()->sifre.metin(), QStringLiteral("x"));
    EXPECT_TRUE(e->c()->sifre.dokunuldu());
    // Resets text and touched mark together, and the widget follows: this is the direction from
    // controller to view.
    e->c()->sifre.birak();
    EXPECT_EQ(sifre->text(), QString());
    EXPECT_FALSE(e->c()->sifre.dokunuldu());

    // The eye beside the field is a button of its own, named, reached by Tab.
    auto* goz = e->findChild<QToolButton*>(QStringLiteral("sifreGoz"));
    ASSERT_TRUE(goz);
    EXPECT_TRUE(goz->focusPolicy() & Qt::TabFocus);
    EXPECT_FALSE(goz->accessibleName().isEmpty());
    // Taken while the password is visible. After the click it is hidden, and the name has to
    // change along, since a screen reader has no icon to go by.
    const QString gosterilirken = goz->accessibleName();
    goz->click();
    EXPECT_EQ(sifre->echoMode(), QLineEdit::Password);
    EXPECT_NE(goz->accessibleName(), gosterilirken);
}

namespace {
// The names of a screen's Tab stops in the order of its Tab chain.
QStringList sekmeSirasi(QWidget* ekran)
{
    QStringList l;
    // Qt's focus chain is a ring through the whole window, so the walk ends on coming back to the
    // screen and skips widgets outside it. Those with a focus proxy are left out because the proxy
    // takes the focus. isVisibleTo also works while the screen itself is not shown.
    for (QWidget* w = ekran->nextInFocusChain(); w && w != ekran; w = w->nextInFocusChain())
        if (ekran->isAncestorOf(w) && (w->focusPolicy() & Qt::TabFocus) && w->isVisibleTo(ekran) && w->isEnabled() &&
            !w->focusProxy())
            if (QAccessibleInterface* a = QAccessible::queryAccessibleInterface(w))
                l << a->text(QAccessible::Name);
    return l;
}
}

// Tab takes the controls in the order they are shown, each named, and no screen opens on the
// deletion of the account.
TEST_F(KullaniciFormTest, TabFollowsTheReadingOrderAndNoScreenOpensOnADeletion)
{
    // True when a is in the list and b comes after it. A missing b gives index -1 and fails as
    // well, so absent controls are not passed over.
    const auto once = [](const QStringList& l, const QString& a, const QString& b) {
        return l.indexOf(a) >= 0 && l.indexOf(b) > l.indexOf(a);
    };
    auto* giris = Navigasyon::instance().push(R::giris);
    ASSERT_TRUE(giris);
    const QString olustur = dil().itemOlustur(dil().hesap());
    QStringList l = sekmeSirasi(giris);
    EXPECT_TRUE(once(l, dil().email(), dil().sifre())) << qPrintable(l.join(" > "));
    EXPECT_TRUE(once(l, olustur, dil().sifremiUnuttum())) << qPrintable(l.join(" > "));
    EXPECT_TRUE(once(l, dil().sifremiUnuttum(), dil().girisYap())) << qPrintable(l.join(" > "));

    auto* hesap = Navigasyon::instance().push(R::hesapOlustur);
    ASSERT_TRUE(hesap);
    l = sekmeSirasi(hesap);
    EXPECT_TRUE(once(l, dil().adSoyad(), dil().telefon())) << qPrintable(l.join(" > "));
    EXPECT_TRUE(once(l, dil().girisYap(), dil().sifremiUnuttum())) << qPrintable(l.join(" > "));

    // Every stop is named: the forms' scroll area is none of them.
    for (const QString& rota : {R::giris, R::hesapOlustur, R::sifremiUnuttum, R::sifreGuncelle, R::guncelle}) {
        auto* e = Navigasyon::instance().push(rota);
        ASSERT_TRUE(e) << qPrintable(rota);
        l = sekmeSirasi(e);
        EXPECT_FALSE(l.isEmpty()) << qPrintable(rota);
        // An empty name in the list stands for a stop that assistive technology could not
        // announce.
        EXPECT_FALSE(l.contains(QString())) << qPrintable(rota) << ": " << qPrintable(l.join(" > "));
    }

    auto* ayar = qobject_cast<EkranBase*>(Navigasyon::instance().push(R::ayar));
    ASSERT_TRUE(ayar);
    // The control that would take the focus when the settings screen opens. Were it the deletion,
    // a stray Enter or Space could start it.
    QWidget* ilk = ayar->ilkKontrol();
    ASSERT_TRUE(ilk);
    EXPECT_NE(ilk->objectName(), QStringLiteral("hesabimiSil"));
    EXPECT_FALSE(QAccessible::queryAccessibleInterface(ilk)->text(QAccessible::Name).isEmpty());
}
