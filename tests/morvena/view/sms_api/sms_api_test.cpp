// The SMS provider account list and the two account editors, driven through their controllers
// with the scripted dialog presenter, and once through the running program's side menu.
#include "arayuz/ayar/dil/dil_genel.h"
#include "arayuz/ayar/dil/yazilan_ad.h"
#include "destek/kosul_bekle.h"
#include "arayuz/ayar/genel_ayar.h"
#include "arayuz/io/helper/bildirim.h"
#include "arayuz/io/kutu/genel_hive_servis.h"
#include "arayuz/motor/navigasyon.h"
#include "arayuz/widget/animasyonlu_liste.h"
#include "morvena/core/dil.h"
#include "morvena/view/sms_api/saglaycilar/sms_api_edit_ekran.h"
#include "morvena/view/sms_api/sms_api_liste_ekran.h"
#include "morvena/view/sms_api/sms_api_rotalari.h"
#include "morvenamodel/model/sms_api/sms_api_db_tablo.h"
#include "morvenamodel/veritabani/veritabani.h"
#include "smsgonderici/sms_ayar.h"
#include "smsgonderici/sms_helper.h"
#include "smsgonderici/sms_metinleri.h"

#include "destek/ekran_test_ortami.h"
#include "destek/liste_bekle.h"
#include "destek/test_ayar_ortami.h"
#include "destek/test_kanal_tasiyici.h"
#include "destek/test_veritabani.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <qcoro/qcorotask.h>

namespace metin = smsgonderici::metin;
using Alan = SmsApiEditController::Alan;

namespace {

// Runs real list and editor screens on a test navigator against a database in a temporary folder.
// The fixture opens the database, loads Turkish, registers the routes and pushes an empty base
// screen; a test then stores accounts, opens a screen through the navigator and calls its
// controller directly. Dialog answers are scripted before the call that asks, while notification
// texts and channel messages are recorded for checking afterwards. Screens become ready and lists
// settle through the event loop, so checks come after a wait on a condition, not straight after a
// push.
bool bekle(const std::function<bool()>& kosul, int ms = 5000) { return kosulGerceklesene(kosul, ms); }

// Clears the stored language before adding the new one, so a single choice remains, then blocks
// until the translations are loaded. The tests compare with Turkish titles, so this has to run
// before a screen is built.
void dilYukle(const char* kod)
{
    GenelHiveServis::_dilAyar().clear();
    GenelHiveServis::_dilAyar().add(DilAyar(QString::fromLatin1(kod)));
    GenelAyar::inst().dil = &Dil::inst();
    auto t = GenelAyar::inst().dilCevirileriniYukle(DilAyar(QString::fromLatin1(kod)), false);
    QCoro::waitFor(t);
}

// Each test gets a new fixture and so its own folder and database, but the notification queue, the
// database object and the language settings are singletons. What SetUp changes in them would
// otherwise leak into the next test.
class SmsApiTest : public ::testing::Test {
protected:
    // The empty screen is pushed last, once database, language and routes are in place. It leaves
    // the navigator at depth 1, the value a test can expect again after closing what it opened.
    void SetUp() override
    {
        kanal = TestKanalTasiyici::kur();
        BildirimKuyrugu::inst().temizle();
        // Bars last 1 ms, so that gosterilenler() can wait for the whole queue to run out without
        // slowing the tests.
        BildirimKuyrugu::inst().setSureMs(1);
        // The lambda writes into this fixture, while the queue outlives it; the connection is kept
        // so that TearDown can cut it.
        bag = QObject::connect(&BildirimKuyrugu::inst(), &BildirimKuyrugu::gosterildi,
                               [this](const BildirimIstek& i) { bildirimler << i.mesaj; });
        testVeritabaniniAc(klasor.path());
        dilYukle("tr");
        SmsApiRotalari::kaydet();
        ekran.bosEkranAc();
    }
    void TearDown() override
    {
        // Cut before anything else, because a bar shown after the fixture is gone would append to
        // a destroyed list.
        QObject::disconnect(bag);
        BildirimKuyrugu::inst().temizle();
        // Screens are removed while the database is still open, so none is left working on a
        // closed one.
        ekran.nav.temizle();
        Veritabani::inst().kapat();
    }

    // Stores an account directly, without the editor and its checks. The provider data is built
    // with GuvenSmsSaglayici whatever tur says, so tests may pass 0 or 2 when only the name and
    // the kind matter.
    SmsApiEntity hesapEkle(const QString& ad, int tur, const QString& sifre = QStringLiteral("p"))
    {
        smsgonderici::GuvenSmsSaglayici s;
        s.a = QStringLiteral("1");
        s.b = QStringLiteral("kullanici");
        s.c = sifre;
        s.d = QStringLiteral("OKUL");
        SmsApiEntity h;
        h.c = ad;
        h.d = tur;
        h.e = s.getSifreliJson();
        EXPECT_TRUE(Veritabani::inst().smsApi().ekle(h));
        return h;
    }
    // Accepts null, so it can take the result of a qobject_cast directly: a screen of another type
    // simply counts as not ready.
    static bool hazir(EkranBase* e) { return e && e->controller() && e->controller()->asama() == ControllerBase::Asama::hazir; }
    // Returns only when the controller is ready and the rows are at rest, so the order can be read
    // at once. Tests store their accounts before calling it, so that the first load contains them.
    SmsApiListeEkran* listeAc()
    {
        auto* e = qobject_cast<SmsApiListeEkran*>(ekran.nav.push(SmsApiListeController::rota));
        EXPECT_TRUE(bekle([e] { return hazir(e); }));
        dinlen(e);
        return e;
    }
    // Lets the list finish its insertions.
    static void dinlen(SmsApiListeEkran* e)
    {
        // Pending work is run first; otherwise the list could look at rest just before its queued
        // insertions begin. The result of the wait is dropped, so after a timeout the caller's own
        // checks decide.
        kuyrukBosalana();
        bekle([e] { return listeDurgun(e->liste()->state()); });
    }
    // Reads the controller's list, not the drawn rows, so the result follows the current filter
    // and sort order.
    static QStringList adlar(SmsApiListeEkran* e)
    {
        QStringList s;
        for (const auto& h : e->c()->liste())
            s << h->c;
        return s;
    }
    template <class E>
    E* editorAc(const std::any& arguman = {})
    {
        // The route follows from the screen type: GuvenSmsEditEkran gets its own, any other E gets
        // the Vatan route. With no argument the editor opens for a new account. If the route
        // yields another screen than E, the cast gives null and the wait below fails.
        auto* e = qobject_cast<E*>(ekran.nav.push(
            std::is_same_v<E, GuvenSmsEditEkran> ? GuvenSmsEditController::rota : VatanSmsEditController::rota, arguman));
        EXPECT_TRUE(bekle([e] { return hazir(e); }));
        kuyrukBosalana();
        return e;
    }
    // Fills five fields through the controller with values that pass the field checks. A test that
    // wants a refusal changes just one of them, for example sifre "a&b".
    static void doldur(SmsApiEditController* c, const QString& ad, const QString& sifre = QStringLiteral("Sifre1"))
    {
        c->setAlan(Alan::aciklama, ad);
        c->setAlan(Alan::gondericiAd, QStringLiteral("OKULUM"));
        c->setAlan(Alan::kullaniciAd, QStringLiteral("ogretmen"));
        c->setAlan(Alan::kullaniciSifre, sifre);
        c->setAlan(Alan::kullaniciNo, QStringLiteral("5501"));
    }
    // The notification bars shown so far, once the queue has run out.
    QStringList gosterilenler() const
    {
        // Waits for the visible bar as well as the waiting ones. The texts pile up over the whole
        // test, so a contains() check also matches earlier bars unless bildirimler is cleared in
        // between.
        bekle([] { return !BildirimKuyrugu::inst().gosterilen() && BildirimKuyrugu::inst().bekleyenSayisi() == 0; }, 3000);
        return bildirimler;
    }
    // Searches the dumped arguments for the word, so the match does not depend on how they are
    // laid out. It covers all messages recorded since SetUp.
    bool silindiSesiCaldi() const
    {
        for (const auto& m : kanal->mesajlar())
            if (m.kanal == "morvena/ses" && m.argumanlar.dump().find("silindi") != std::string::npos)
                return true;
        return false;
    }

    // Declared first and therefore destroyed last; the folder is deleted then, after TearDown has
    // closed the database inside it.
    QTemporaryDir klasor;
    TestAyarOrtami ayar;
    EkranTestOrtami ekran;
    std::shared_ptr<TestKanalTasiyici> kanal;
    QMetaObject::Connection bag;
    QStringList bildirimler;
    const DilGenel& dil = DilGenel::inst();
};

// ---- the list ----

TEST_F(SmsApiTest, EmptyListShowsThePlaceholderAndTheCountSetting)
{
    auto* e = listeAc();
    EXPECT_EQ(e->baslik()->text(), QStringLiteral("Toplu Sms Hesaplar (0)"));
    auto* bos = qobject_cast<KayitBulunmuyor*>(e->liste()->bosGorunum());
    ASSERT_TRUE(bos);
    EXPECT_EQ(bos->metin(), dil.itemBulunmuyor(metin::hesapItem));
    // isHidden() looks at the widget's own state, so the check does not need the window to be on
    // screen, as isVisible() would.
    EXPECT_FALSE(bos->isHidden());
    // Type 1 takes the count out of the title. The SmsApiAyar built below reads the 1 back, which
    // shows that the choice went into the settings and not just into this controller.
    e->c()->onKayitSayisiDegisti(1);
    EXPECT_EQ(e->baslik()->text(), QStringLiteral("Toplu Sms Hesaplar"));
    EXPECT_EQ(SmsApiAyar().kayitSayisiType(), 1);
}

TEST_F(SmsApiTest, RowsNameTheirProviderAndSortBySettings)
{
    hesapEkle(QStringLiteral("b"), 1);
    hesapEkle(QStringLiteral("A"), 2);
    hesapEkle(QStringLiteral("c"), 0);
    auto* e = listeAc();
    EXPECT_EQ(e->baslik()->text(), QStringLiteral("Toplu Sms Hesaplar (3)"));
    EXPECT_EQ(adlar(e), (QStringList{"A", "b", "c"}));
    const auto satir = [e](int i) { return e->liste()->state()->satir(i); };
    EXPECT_EQ(satir(0).altBaslik, metin::vatanSms);
    EXPECT_EQ(satir(1).altBaslik, metin::guvenSms);
    // Kind 0 belongs to neither provider, so the row says that none is chosen.
    EXPECT_EQ(satir(2).altBaslik, dil.secilmedi());

    struct Durum {
        int tur, yon;
        QStringList beklenen;
    };
    // Type 0 sorts by name, type 1 by order of entry, and direction 1 reverses either. The
    // accounts were entered as b, A, c, so {1, 0} gives b, A, c and {1, 1} gives c, A, b. From one
    // row to the next only one of the two settings differs, so each change is seen to reorder the
    // list by itself.
    const Durum tablo[] = {
        {0, 1, {"c", "b", "A"}}, {1, 1, {"c", "A", "b"}}, {1, 0, {"b", "A", "c"}}, {0, 0, {"A", "b", "c"}},
    };
    for (const Durum& d : tablo) {
        QCoro::waitFor(e->c()->onSiralamaYonDegisti(d.yon));
        QCoro::waitFor(e->c()->onSiralamaDegisti(d.tur));
        dinlen(e);
        EXPECT_EQ(adlar(e), d.beklenen) << d.tur << d.yon;
    }
}

TEST_F(SmsApiTest, SearchIgnoresCaseAndASortChangeDropsIt)
{
    hesapEkle(QStringLiteral("OKUL HESABI"), 1);
    hesapEkle(QStringLiteral("Dershane"), 2);
    auto* e = listeAc();
    // Lower case "okul" has to find "OKUL HESABI", and the title counts the filtered rows: 1, not
    // 2.
    QCoro::waitFor(e->c()->onTextDegisti(QStringLiteral("okul")));
    dinlen(e);
    EXPECT_EQ(adlar(e), QStringList{"OKUL HESABI"});
    EXPECT_EQ(e->baslik()->text(), QStringLiteral("Toplu Sms Hesaplar (1)"));
    QCoro::waitFor(e->c()->onTextDegisti(QString()));
    dinlen(e);
    EXPECT_EQ(adlar(e).size(), 2);
    QCoro::waitFor(e->c()->onTextDegisti(QStringLiteral("ders")));
    dinlen(e);
    EXPECT_EQ(adlar(e), QStringList{"Dershane"});
    // The search for "ders" is still active here. Both accounts come back, in order of entry,
    // although no new search text was given.
    QCoro::waitFor(e->c()->onSiralamaDegisti(1));
    dinlen(e);
    EXPECT_EQ(adlar(e), (QStringList{"OKUL HESABI", "Dershane"}));
}

TEST_F(SmsApiTest, DeletingThreeAsksOnceWithTheCount)
{
    for (const char* ad : {"x", "y", "z"})
        hesapEkle(QString::fromLatin1(ad), 1);
    auto* e = listeAc();
    // Turning selection on marks all three rows, and the title becomes the bare number of selected
    // ones.
    e->c()->secimDegistir(true);
    EXPECT_EQ(e->baslik()->text(), QStringLiteral("3"));
    // The answer must be set beforehand: waitFor blocks until the deletion is finished, which
    // leaves no later moment to give it.
    ekran.dialog->kabulEt();
    QCoro::waitFor(e->c()->onSilToplu(e->c()->secilenler()));
    dinlen(e);
    ASSERT_EQ(ekran.dialog->istekler().size(), 1u);
    EXPECT_EQ(ekran.dialog->istekler()[0].mesaj,
              dil.adetItemSilinecek(3, metin::hesapItem) + QStringLiteral(". ") + dil.devamEtmekIstediginizdenEminMisiniz());
    EXPECT_TRUE(Veritabani::inst().smsApi().listele().empty());
    EXPECT_FALSE(e->c()->secimModu());
    EXPECT_EQ(e->c()->kayitSayisi(), 0);
    EXPECT_TRUE(gosterilenler().contains(dil.silindi()));
    EXPECT_TRUE(silindiSesiCaldi());
    EXPECT_TRUE(e->c()->silindi);
}

TEST_F(SmsApiTest, ARefusedDeleteKeepsItsRowAndSaysSo)
{
    hesapEkle(QStringLiteral("Kilitli"), 1);
    hesapEkle(QStringLiteral("Serbest"), 2);
    // SQLite aborts the delete of "Kilitli" alone, so one batch holds a row that fails and one
    // that succeeds. ABORT undoes only the statement that hit it, so "Serbest" stays deleted as
    // long as each row has its own statement.
    Veritabani::inst().baglanti().calistir(
        "CREATE TRIGGER kilit BEFORE DELETE ON u WHEN old.c = 'Kilitli' BEGIN SELECT RAISE(ABORT, 'kilitli'); END");
    auto* e = listeAc();
    ekran.dialog->kabulEt();
    QCoro::waitFor(e->c()->onSilToplu(e->c()->liste()));
    dinlen(e);
    EXPECT_EQ(adlar(e), QStringList{"Kilitli"});
    ASSERT_EQ(Veritabani::inst().smsApi().listele().size(), 1u);
    // One refusal decides the report for the whole batch: the failure text appears, without the
    // success text or its sound, even though the other row is gone.
    EXPECT_TRUE(gosterilenler().contains(dil.silinemedi()));
    EXPECT_FALSE(gosterilenler().contains(dil.silindi()));
    EXPECT_FALSE(silindiSesiCaldi());
    Veritabani::inst().baglanti().calistir("DROP TRIGGER kilit");
}

TEST_F(SmsApiTest, ADeclinedOrEmptyDeleteChangesNothing)
{
    hesapEkle(QStringLiteral("Kalir"), 1);
    auto* e = listeAc();
    ekran.dialog->reddet();
    QCoro::waitFor(e->c()->onSil(e->c()->liste().front()));
    QCoro::waitFor(e->c()->onSilToplu({}));
    // The single request comes from onSil; an empty batch returns without asking.
    EXPECT_EQ(ekran.dialog->istekler().size(), 1u);
    EXPECT_EQ(Veritabani::inst().smsApi().listele().size(), 1u);
    EXPECT_FALSE(e->c()->silindi);
    EXPECT_TRUE(gosterilenler().isEmpty());
}

TEST_F(SmsApiTest, ProviderChoiceOffersBothAndACancelAddsNothing)
{
    // Index 1 picks the second option, Vatan, and the call answers 2, the kind number that the
    // accounts store.
    ekran.dialog->kabulEt({}, {1});
    EXPECT_EQ(QCoro::waitFor(smsgonderici::SmsHelper::getSaglayiciType()), 2);
    const DialogIstek& soru = ekran.dialog->istekler().back();
    EXPECT_EQ(soru.baslik, metin::firmaSec);
    EXPECT_EQ(soru.secenekler, (QStringList{metin::guvenSms, metin::vatanSms}));
    EXPECT_EQ(soru.secenekAltMetinleri.size(), 2);

    auto* e = listeAc();
    ekran.dialog->reddet();
    // An unchanged depth after the call proves that the cancelled choice opened no editor.
    const int derinlik = ekran.nav.derinlik();
    QCoro::waitFor(e->c()->onEkleEkrani());
    EXPECT_EQ(ekran.nav.derinlik(), derinlik);
    EXPECT_EQ(e->c()->kayitSayisi(), 0);
}

TEST_F(SmsApiTest, TwoAddsComeBackInOrderWithTheEditorsKind)
{
    auto* e = listeAc();
    ekran.dialog->kabulEt({}, {1});
    // The task is kept and not awaited yet: it ends only when the editor closes, and the code
    // below still has to fill that editor in.
    auto ekle = e->c()->onEkleEkrani();
    ASSERT_TRUE(bekle([&] { return hazir(qobject_cast<VatanSmsEditEkran*>(ekran.nav.mevcut())); }));
    auto* editor = qobject_cast<VatanSmsEditEkran*>(ekran.nav.mevcut());
    doldur(editor->c(), QStringLiteral("Birinci"));
    editor->c()->onEkle();
    // A successful add leaves the editor open with emptied fields, which is what allows a second
    // account in the same visit.
    EXPECT_TRUE(editor->alan(Alan::aciklama)->text().isEmpty());
    EXPECT_TRUE(editor->alan(Alan::kullaniciSifre)->text().isEmpty());
    doldur(editor->c(), QStringLiteral("İkinci"));
    editor->c()->onEkle();
    editor->c()->onKapat();
    // Closing the editor lets the task finish, and only then are both new accounts expected in the
    // list.
    QCoro::waitFor(ekle);
    dinlen(e);
    EXPECT_EQ(adlar(e), (QStringList{"Birinci", "İkinci"}));
    for (const auto& h : e->c()->liste()) {
        EXPECT_EQ(h->d, 2);
        EXPECT_GT(h->a, 0);
    }
    const auto kayitlar = Veritabani::inst().smsApi().listele();
    ASSERT_EQ(kayitlar.size(), 2u);
    // The password typed by doldur must not be readable in the stored record.
    for (const auto& k : kayitlar)
        EXPECT_FALSE(k.e.contains(QStringLiteral("Sifre1")));
    EXPECT_EQ(gosterilenler().count(dil.itemEklendi(metin::vatanHesapItem)), 2);
}

// ---- the editors ----

TEST_F(SmsApiTest, FieldMessages)
{
    auto* e = editorAc<GuvenSmsEditEkran>();
    SmsApiEditController* c = e->c();
    struct Durum {
        Alan alan;
        QString deger;
        QString mesaj;
    };
    // An empty mesaj means the value is accepted. A description may have 60 characters, 61 is one
    // too many. "&" is allowed in the description but refused in the password, where a Turkish
    // letter, a dot and a hyphen pass.
    const Durum tablo[] = {
        {Alan::aciklama, QString(60, u'a'), {}},
        {Alan::aciklama, QString(61, u'a'), dil.enFazlaAdetKarakterOlabilir(60)},
        {Alan::aciklama, QString(), dil.bosBirakmayiniz()},
        {Alan::aciklama, QStringLiteral("A & B"), {}},
        {Alan::kullaniciSifre, QStringLiteral("a&b"), metin::gecersizKarakter},
        {Alan::kullaniciAd, QStringLiteral("ad+soyad"), metin::gecersizKarakter},
        {Alan::gondericiAd, QStringLiteral("<OKUL>"), metin::gecersizKarakter},
        {Alan::kullaniciNo, QStringLiteral("55%01"), metin::gecersizKarakter},
        {Alan::kullaniciSifre, QStringLiteral("Çok.Gizli-9"), {}},
        {Alan::kullaniciNo, QString(), dil.bosBirakmayiniz()},
    };
    for (const Durum& d : tablo) {
        c->setAlan(d.alan, d.deger);
        EXPECT_EQ(c->alanHatasi(d.alan), d.mesaj) << d.deger.toStdString();
    }
    // The password field hides what is typed; a refused save shows the message under it.
    EXPECT_EQ(e->alan(Alan::kullaniciSifre)->echoMode(), QLineEdit::Password);
    // The password is the only bad value, so it alone must stop the save. The user gets the
    // general notice and also the reason under the field.
    doldur(c, QStringLiteral("Hesap"), QStringLiteral("a&b"));
    c->onKaydet();
    EXPECT_TRUE(Veritabani::inst().smsApi().listele().empty());
    EXPECT_TRUE(gosterilenler().contains(dil.gerekliAlanlariDoldurunuz()));
    EXPECT_EQ(e->alanMesaji(Alan::kullaniciSifre)->text(), metin::gecersizKarakter);
}

TEST_F(SmsApiTest, NamesAreCheckedAcrossBothProviders)
{
    hesapEkle(QStringLiteral("Okul Hesabı"), 1);
    struct Durum {
        QString ad;
        bool kabul;
    };
    // The stored account is of kind 1 and the names are entered in the Vatan editor, so a refusal
    // shows that the check spans both kinds. Outer spaces are ignored, but case counts: "okul
    // hesabı" is a different name.
    const Durum tablo[] = {
        {QStringLiteral("Okul Hesabı"), false},
        {QStringLiteral("  Okul Hesabı "), false},
        {QStringLiteral("okul hesabı"), true},
    };
    for (const Durum& d : tablo) {
        auto* e = editorAc<VatanSmsEditEkran>();
        doldur(e->c(), d.ad);
        e->c()->onEkle();
        EXPECT_EQ(e->c()->eklenenler.size(), d.kabul ? 1u : 0u) << d.ad.toStdString();
        EXPECT_EQ(gosterilenler().contains(dil.itemZatenMevcut(yazilanAd(QStringLiteral("Okul Hesabı")))), !d.kabul);
        gosterilenler();
        // Cleared only after the queue has run out, so that no late bar of this row can satisfy or
        // spoil the check of the next one.
        bildirimler.clear();
        // A refused name stays typed: leaving discards it.
        if (!d.kabul)
            ekran.dialog->kabulEt();
        e->c()->onKapat();
        // Only addresses are compared here; e itself is not used again once the editor has been
        // told to close.
        EXPECT_TRUE(bekle([&] { return ekran.nav.mevcut() != e; }));
    }
    // The account stored at the start plus the one accepted row.
    EXPECT_EQ(Veritabani::inst().smsApi().listele().size(), 2u);
}

TEST_F(SmsApiTest, AnUnchangedSaveOfAStoredAccountIsAccepted)
{
    hesapEkle(QStringLiteral("Okul"), 1, QStringLiteral("eski"));
    // The test shares this object with the editor, so it can see below whether a save also updates
    // the caller's copy.
    auto hesap = std::make_shared<SmsApiEntity>(Veritabani::inst().smsApi().listele().front());
    auto* e = editorAc<GuvenSmsEditEkran>(GuvenSmsEditControllerArgument{hesap});
    SmsApiEditController* c = e->c();
    EXPECT_TRUE(c->guncellemeModu());
    EXPECT_EQ(c->baslik(), QStringLiteral("Okul"));
    EXPECT_EQ(e->alan(Alan::kullaniciSifre)->text(), QStringLiteral("eski"));
    EXPECT_EQ(e->alan(Alan::kullaniciAd)->text(), QStringLiteral("kullanici"));
    EXPECT_EQ(ekran.dialog->istekler().size(), 1u);   // the information dialog
    EXPECT_EQ(ekran.dialog->istekler()[0].baslik, metin::topluSms);

    // A changed password reaches the stored data and the list's own object.
    QTest::keyClicks(e->alan(Alan::kullaniciSifre), QStringLiteral("2"));
    // A successful update closes the editor. The QPointer turns null if the screen is deleted, so
    // the wait below can accept either a deleted screen or another current one.
    QPointer<EkranBase> ekranYasiyor(e);
    c->onGuncelle();
    EXPECT_TRUE(gosterilenler().contains(dil.itemGuncellendi(metin::guvenHesapItem)));
    EXPECT_TRUE(bekle([&] { return !ekranYasiyor || ekran.nav.mevcut() != ekranYasiyor; }));
    smsgonderici::GuvenSmsSaglayici okunan;
    okunan.setSifreliJson(hesap->e);
    EXPECT_EQ(okunan.c, QStringLiteral("eski2"));
    EXPECT_EQ(Veritabani::inst().smsApi().listele().front().e, hesap->e);

    // Editing a Vatan account and closing without saving answers no.
    hesapEkle(QStringLiteral("Vatan"), 2);
    auto v = std::make_shared<SmsApiEntity>(*Veritabani::inst().smsApi().getirFromAd(QStringLiteral("Vatan")));
    // pushBekle gives a task that completes when the screen closes and carries its result, so the
    // answer of the editor can be read here.
    QCoro::Task<std::any> t = ekran.nav.pushBekle(VatanSmsEditController::rota, VatanSmsEditControllerArgument{v});
    ASSERT_TRUE(bekle([&] { return hazir(qobject_cast<VatanSmsEditEkran*>(ekran.nav.mevcut())); }));
    // The name is already in the database, but it is this account's own and so does not count as a
    // duplicate.
    qobject_cast<VatanSmsEditEkran*>(ekran.nav.mevcut())->c()->onGuncelle();   // unchanged: accepted
    const std::any sonuc = QCoro::waitFor(t);
    // The pointer form yields null for another type, so a wrong result fails here and does not
    // throw in the next line.
    ASSERT_TRUE(std::any_cast<bool>(&sonuc));
    EXPECT_TRUE(std::any_cast<bool>(sonuc));
}

TEST_F(SmsApiTest, AnEditorOnlyTakesItsOwnArgument)
{
    hesapEkle(QStringLiteral("Okul"), 1);
    auto hesap = std::make_shared<SmsApiEntity>(Veritabani::inst().smsApi().listele().front());
    // A Guven argument on the Vatan route is not taken over: the editor opens for a new account,
    // with the title for one, and does not edit the wrong provider's data.
    auto* e = editorAc<VatanSmsEditEkran>(GuvenSmsEditControllerArgument{hesap});
    EXPECT_FALSE(e->c()->guncellemeModu());
    EXPECT_EQ(e->c()->baslik(), dil.yeniItem(metin::vatanHesapItem));
    e->c()->onKapat();
    // Nothing was typed, so closing needs no answer about discarding; depth 1 is the base screen
    // alone.
    EXPECT_TRUE(bekle([&] { return ekran.nav.derinlik() == 1; }));
}

TEST_F(SmsApiTest, UnreadableStoredDataLeavesTheFieldsEmpty)
{
    SmsApiEntity h;
    h.c = QStringLiteral("Bozuk");
    h.d = 2;
    // Text that the provider class cannot decode. Update mode and title come from the account
    // passed in, so both still work.
    h.e = QStringLiteral("okunamaz");
    ASSERT_TRUE(Veritabani::inst().smsApi().ekle(h));
    auto hesap = std::make_shared<SmsApiEntity>(h);
    auto* e = editorAc<VatanSmsEditEkran>(VatanSmsEditControllerArgument{hesap});
    EXPECT_TRUE(e->c()->guncellemeModu());
    EXPECT_EQ(e->c()->baslik(), QStringLiteral("Bozuk"));
    // Even the description stays empty, although the name itself was readable and appears in the
    // title.
    for (int i = 0; i < Alan::alanSayisi; ++i)
        EXPECT_TRUE(e->alan(Alan(i))->text().isEmpty()) << i;
    // Opening this editor brings up no dialog, unlike the Guven editor, which starts with an
    // information one.
    EXPECT_TRUE(ekran.dialog->istekler().empty());
    // Filling every field and saving writes new provider data.
    doldur(e->c(), QStringLiteral("Bozuk"));
    e->c()->onGuncelle();
    // A fresh object decodes the stored record, so the check depends on what was saved and not on
    // what the editor holds.
    smsgonderici::VatanSmsSaglayici okunan;
    okunan.setSifreliJson(Veritabani::inst().smsApi().listele().front().e);
    EXPECT_EQ(okunan.b, QStringLiteral("ogretmen"));
}

// The provider's addresses are the deployment's: what it does not give is greyed and says so,
// what it gives opens exactly that address.
TEST_F(SmsApiTest, TheEditorsOfferOnlyTheAddressesTheDeploymentGives)
{
    kanal->adresAcmayiKabulEt();
    const QString yok = QStringLiteral(" (") + dil.buKurulumdaKullanilamiyor() + u')';
    // The addresses are static settings shared by all tests, so both kinds are emptied first to
    // give a known start.
    for (int tur : {1, 2}) {
        smsgonderici::SmsAyar::setAdres(tur, QString());
        smsgonderici::SmsAyar::setWebSitesi(tur, QString());
    }
    auto* e = editorAc<GuvenSmsEditEkran>();
    ASSERT_EQ(ekran.dialog->istekler().size(), 1u);
    EXPECT_TRUE(ekran.dialog->istekler()[0].mesaj.startsWith(metin::bilgilendirme.trimmed()));
    ASSERT_TRUE(ekran.dialog->istekler()[0].detay);
    {
        // detay is a function that builds the dialog's extra widget for a given parent; kap stands
        // in for the dialog and lasts only for this block.
        QWidget kap;
        auto* link = qobject_cast<QLabel*>(ekran.dialog->istekler()[0].detay(&kap));
        ASSERT_TRUE(link);
        EXPECT_EQ(link->text(), dil.yardimVideosunuIzleyin() + yok);
        EXPECT_FALSE(link->isEnabled());
    }
    EXPECT_EQ(e->webDugmesi()->text(), metin::guvenWebSayfasi + yok);
    EXPECT_FALSE(e->webDugmesi()->isEnabled());
    ASSERT_TRUE(e->findChild<QLabel*>(QStringLiteral("kurulumdaYok")));
    EXPECT_EQ(e->findChild<QLabel*>(QStringLiteral("kurulumdaYok"))->text(), metin::kurulumdaYok);
    // The provider choice says it too.
    ekran.dialog->reddet();
    QCoro::waitFor(smsgonderici::SmsHelper::getSaglayiciType());
    EXPECT_EQ(ekran.dialog->istekler().back().secenekAltMetinleri, (QStringList{metin::kurulumdaYok, metin::kurulumdaYok}));

    // Only kind 2 gets addresses. Kind 1 stays without, so the provider choice further down must
    // show one of each.
    smsgonderici::SmsAyar::setAdres(2, QStringLiteral("https://sms.ornek.test"));
    smsgonderici::SmsAyar::setWebSitesi(2, QStringLiteral("https://www.sms.ornek.test/"));
    auto* v = editorAc<VatanSmsEditEkran>();
    EXPECT_FALSE(ekran.dialog->istekler().back().detay);
    EXPECT_EQ(v->webDugmesi()->text(), metin::vatanWebSayfasi);
    EXPECT_FALSE(v->findChild<QLabel*>(QStringLiteral("kurulumdaYok")));
    v->webDugmesi()->click();
    // The request to open the address may arrive later through the event loop, so it is awaited
    // before the exact text is compared, closing slash included.
    EXPECT_TRUE(bekle([&] { return !kanal->acilanAdresler().empty(); }));
    EXPECT_EQ(kanal->acilanAdresler(), std::vector<std::string>{"https://www.sms.ornek.test/"});
    ekran.dialog->reddet();
    QCoro::waitFor(smsgonderici::SmsHelper::getSaglayiciType());
    // The line under the provider is its web site, not the address given to setAdres.
    EXPECT_EQ(ekran.dialog->istekler().back().secenekAltMetinleri,
              (QStringList{metin::kurulumdaYok, QStringLiteral("https://www.sms.ornek.test/")}));
    // Resets the static addresses, so that later tests do not start with the ones set here.
    smsgonderici::SmsAyar::sifirla();
}

} // namespace
