/*
 * Tests how student accounts are checked, created, reset and shared through a service that runs
 * inside the test process. The fixture signs in a teacher on request, runs one operation at a time
 * to its end and captures what leaves the program: requests, dialogs, notices, files and shared
 * text. Tests then compare three places that may differ: the request received by the service, the
 * student object in memory and the row in the database. Many services used here are global
 * objects, so the fixture resets them before each test and puts hooks and timeouts back
 * afterwards. Generated passwords get special care, as they may exist only in memory and in what
 * is handed to the teacher.
 */
#include "morvena/view/ogrenci/quilora_hesap.h"

#include "arayuz/io/helper/log_helper.h"
#include "arayuz/io/servis/cihaz/cihaz_data.h"
#include "arayuz/io/servis/dagitim_ayar.h"
#include "arayuz/io/servis/kullanici/kullanici_servis.h"
#include "arayuz/io/servis/kullanici/oturum_deposu.h"
#include "arayuz/io/servis/rest_api_base.h"
#include "arayuz/io/servis/servis_ayar.h"
#include "arayuz/io/servis/servis_yerel.h"
#include "arayuz/motor/kanal_adlari.h"
#include "morvenamodel/servis/api_servis.h"
#include "morvenamodel/servis/quilora/quilora_servis.h"

#include "dokuman_test_arac.h"
#include "okul_test_ortami.h"
#include "yerel_servis.h"

#include <nlohmann/json.hpp>

namespace {

using Json = nlohmann::ordered_json;
using Ogrenci = QuiloraHesap::Ogrenci;

// Against the stand-in of the maker's service in this process, signed in as a teacher.
class QuiloraHesapTest : public OkulTestOrtami {
protected:
    void SetUp() override
    {
        // Must come first: adding the school below needs the open database, and the notice target
        // writes into the screen environment that this creates.
        OkulTestOrtami::SetUp();
        LumarkaServis::inst()._baglantiNoktasiniSifirla();
        ApiServis::inst()._baglantiNoktasiniSifirla();
        RestApiBase::_dialogDurumunuSifirla();
        ServisYerel::setAktif(std::make_shared<BellekServisYerel>());
        // Sessions go to a temporary folder, so the tests neither read nor overwrite a session
        // kept elsewhere. The folder is set before the reset so that the reset works on the new
        // place.
        OturumDeposu::inst().setKlasor(oturum.path());
        OturumDeposu::inst().sifirla();
        CihazData::inst().sifirla();
        KullaniciServis::inst()._bellegiSifirla();
        // Shorter than the values restored in TearDown, so a reply that never comes fails a test
        // quickly.
        ServisAyar::setZamanAsimlari(3000, 5000, 3000);
        // Stands in for the sign-in offer: it counts the call and returns without signing in, so
        // the operation goes on as if the user had declined.
        QuiloraServis::setOturumAcmaTeklifi([this]() -> QCoro::Task<void> {
            ++girisTeklifi;
            co_return;
        });
        // tumKayitlar takes everything, log entries and their details included, so it can be
        // searched for leaked passwords. The screen's list gets only what is not a log entry,
        // which keeps uyarilar() and back() about visible notices.
        ServisBildirim::setHedef([this](ServisBildirim::Tur t, const QString& m, const QString& k) {
            tumKayitlar << m + QStringLiteral(" ") + k;
            if (t != ServisBildirim::Tur::log)
                ekran->bildirimler.push_back({t, m});
        });
        // Catches the sheets in place of showing them. Each delivery replaces the previous one, so
        // dosyalar holds the latest batch only.
        QuiloraHesap::dosyaGosterici = [this](QList<DosyaData> d) { dosyalar = std::move(d); };
        okul = okulEkle(QStringLiteral("Okul A"));
    }
    void TearDown() override
    {
        // This hook and the sign-in offer capture the fixture by pointer, so they are emptied
        // before it is destroyed. The base part goes last because it closes the database and drops
        // the screen environment.
        QuiloraHesap::dosyaGosterici = {};
        QuiloraServis::setOturumAcmaTeklifi({});
        ServisYerel::setAktif({});
        ServisAyar::setZamanAsimlari(30000, 600000, 120000);
        OkulTestOrtami::TearDown();
    }
    // Registers a new teacher, which also leaves that teacher signed in. Tests call it themselves,
    // so that one of them can run without a session.
    void girisYap()
    {
        auto e = KullaniciServis::inst().ekle(QStringLiteral("Ayşe Öğretmen"), QStringLiteral("ogretmen@okul.com"),
                                              QStringLiteral("gizli123"), QStringLiteral("5551112233"));
        ASSERT_TRUE(QCoro::waitFor(e));
    }
    // A stored student, or an unsaved one (id 0) when kaydet is false.
    Ogrenci ogrenci(int64_t numara, const QString& ad, const QString& email, bool kaydet = true)
    {
        // The object returned is a separate copy of the stored row. Operations change it in
        // memory, and whether they also wrote to the database must be checked with kayitliHesap().
        if (kaydet)
            return std::make_shared<OgrenciEntity>(ogrenciEkle(okul.a, numara, ad, email));
        auto o = std::make_shared<OgrenciEntity>();
        o->c = okul.a;
        o->e = numara;
        o->d = ad;
        o->l = email;
        return o;
    }
    // Requests of page 50 as the service received them. In these tests operation 3 is the check, 4
    // the creation and 9 the password reset.
    std::vector<AlinanTalep> talepler(int islem) { return servis->talepler(50, islem); }
    // Reads the row again rather than trusting the object, so a value set only in memory is not
    // taken for a stored one. The student must already be in the database.
    int64_t kayitliHesap(const Ogrenci& o) const { return vt().ogrenci().getirFromUid(o->a, false)->m; }
    QStringList dosyaAdlari() const
    {
        QStringList s;
        // A file without a name becomes an empty text, so the list still has one entry for each
        // file.
        for (const DosyaData& d : dosyalar)
            s << d.ad.value_or(QString());
        return s;
    }
    // Returns null if no file has this name. The pointer leads into dosyalar and is no longer
    // valid once another batch arrives.
    const DosyaData* dosya(const QString& ad) const
    {
        for (const DosyaData& d : dosyalar)
            if (d.ad == ad)
                return &d;
        return nullptr;
    }
    // The callable starts the operation and returns its task. Both h and the task outlive the
    // wait, since the running operation works on h.
    template <class F>
    void calistir(QuiloraHesap& h, F islem)
    {
        auto t = islem(h);
        QCoro::waitFor(t);
    }
    // Every text stored in the main database, one line per row.
    QString veritabaniDokumu() const
    {
        QString s;
        for (const std::string& tablo : vt().baglanti().tablolar())
            for (const SqlMap& satir : vt().baglanti().sorgula("SELECT * FROM " + tablo)) {
                // Goes through every table and column instead of a chosen few, so a password
                // written to an unexpected place is found as well.
                for (const auto& [sutun, deger] : satir)
                    s += QString::fromStdString(sutun) + QLatin1Char('=') + satir.metinOlarak(sutun) + QLatin1Char(' ');
                s += QLatin1Char('\n');
            }
        return s;
    }
    // Sets a prepared reply for one operation of page 50. m and d fill an ordinary reply, while
    // govde gives the raw body for replies that are not in that form. The rule stays until
    // kurallariTemizle() is called.
    void kural(int islem, std::optional<int64_t> m, std::optional<std::string> d, std::optional<QByteArray> govde = {})
    {
        SahteKural k;
        k.sayfa = 50;
        k.islem = islem;
        k.m = m;
        k.d = std::move(d);
        k.govde = std::move(govde);
        servis->kuralEkle(k);
    }

    YerelServis servis;
    QTemporaryDir oturum;
    // The school that the students made by ogrenci() belong to.
    OkulEntity okul;
    QList<DosyaData> dosyalar;
    QStringList tumKayitlar;
    int girisTeklifi = 0;
};

TEST_F(QuiloraHesapTest, NoStudentShowsTheHintAndSendsNothing)
{
    // Signed in on purpose: the missing request must come from the empty selection and not from a
    // missing session.
    girisYap();
    QuiloraHesap h({});
    calistir(h, [](QuiloraHesap& x) { return x.kontrolEt(); });
    ASSERT_EQ(dialog().istekler().size(), 1u);
    EXPECT_EQ(dialog().istekler()[0].baslik, dil().itemSecmediniz(dil().ogrenci()));
    EXPECT_EQ(dialog().istekler()[0].mesaj, Dil::inst().ogrencileriUzerineUzunBasarakSecebilirsiniz() +
                                                QStringLiteral("\n\n") + dil().menuAltindanTumunuDeSecebilirsiniz());
    EXPECT_TRUE(talepler(3).empty());
}

// Two students with the same address could not be told apart in a reply, which is matched by
// email, so all three operations must stop at a dialog.
TEST_F(QuiloraHesapTest, ASharedEmailStopsEveryOperationBeforeAnyRequest)
{
    girisYap();
    const auto a = ogrenci(1, QStringLiteral("Ali"), QStringLiteral("ortak@okul.com"));
    const auto b = ogrenci(2, QStringLiteral("Ece"), QStringLiteral("ortak@okul.com"));
    for (int islem = 0; islem < 3; ++islem) {
        SCOPED_TRACE(islem);
        ekran->yeniDialog();
        QuiloraHesap h({a, b});
        // 0 runs the check, 1 the creation and 2 the password reset.
        calistir(h, [islem](QuiloraHesap& x) {
            return islem == 0 ? x.kontrolEt() : islem == 1 ? x.olustur(false) : x.sifreGuncelle();
        });
        ASSERT_EQ(dialog().istekler().size(), 1u);
        // The message must name both students with their numbers, so the teacher knows which
        // records to correct.
        const QString m = dialog().istekler()[0].mesaj;
        EXPECT_TRUE(m.contains(QStringLiteral("1 Ali")) && m.contains(QStringLiteral("2 Ece"))) << m.toStdString();
    }
    EXPECT_TRUE(servis->talepler(50, -1).empty());
    for (int i : {3, 4, 9})
        EXPECT_TRUE(talepler(i).empty());
}

TEST_F(QuiloraHesapTest, CreationSendsOnlyValidEmailsAndListsTheRestOnTheSheet)
{
    girisYap();
    // One student for each outcome: no address, an address that the test expects to be refused,
    // and one that is accepted.
    const auto bos = ogrenci(1, QStringLiteral("Bos Ogrenci"), QString());
    const auto bozuk = ogrenci(2, QStringLiteral("Bozuk Ogrenci"), QStringLiteral("ali@okul-x.com"));
    const auto iyi = ogrenci(3, QStringLiteral("Iyi Ogrenci"), QStringLiteral("iyi@okul.com"));
    QuiloraHesap h({bos, bozuk, iyi});
    dialog().kabulEt();
    calistir(h, [](QuiloraHesap& x) { return x.olustur(); });
    // One request for the whole batch, carrying only the accepted student.
    ASSERT_EQ(talepler(4).size(), 1u);
    // The data arrives as text that is itself JSON, so it is parsed a second time. In each item b
    // is the email and f the student's local row id.
    const Json gonderilen = Json::parse(*talepler(4)[0].d)["b"];
    ASSERT_EQ(gonderilen.size(), 1u);
    EXPECT_EQ(gonderilen[0]["b"], "iyi@okul.com");
    EXPECT_EQ(gonderilen[0]["f"], iyi->a);
    EXPECT_GT(kayitliHesap(iyi), 0);
    EXPECT_EQ(kayitliHesap(bos), 0);
    // The new password is set on the object that the test shares with the operation, which is how
    // the later checks know what to search for.
    EXPECT_FALSE(iyi->sifre.isEmpty());
    // The order is part of the check: created accounts first, then invalid addresses, then missing
    // ones.
    EXPECT_EQ(dosyaAdlari(), (QStringList{dil().hesapOlusturuldu(), dil().itemGecersiz(dil().email()),
                                          dil().itemBulunmuyor(dil().email())}));

    // The sheets: A4 pages, the header, the students and, on the created sheet, the password.
    const DosyaData* olusan = dosya(dil().hesapOlusturuldu());
    ASSERT_TRUE(olusan && olusan->bytes);
    EXPECT_EQ(olusan->uzanti, QStringLiteral("pdf"));
    // A4 in points, at 72 to the inch: 210 mm gives 595 and 297 mm gives 842.
    EXPECT_EQ(pdfSayfaBoyut(*olusan->bytes), QStringLiteral("595 x 842"));
    const QString metin = pdfMetin(*olusan->bytes);
    for (const QString& beklenen : {dil().hesapOlusturuldu(), QStringLiteral("Iyi Ogrenci"), QStringLiteral("iyi@okul.com"),
                                    iyi->sifre, dil().sifre()})
        EXPECT_TRUE(metin.contains(beklenen)) << beklenen.toStdString();
    const QStringList fontlar = pdfFontlar(*olusan->bytes);
    ASSERT_FALSE(fontlar.isEmpty());
    EXPECT_TRUE(fontlar[0].contains(QStringLiteral("yes"))) << fontlar[0].toStdString();
    // The sheet of refused addresses states the reason and has no password column, as no account
    // was made for its students.
    const QString gecersiz = pdfMetin(*dosya(dil().itemGecersiz(dil().email()))->bytes);
    EXPECT_TRUE(gecersiz.contains(QStringLiteral("Bozuk Ogrenci")) && gecersiz.contains(QStringLiteral("ali@okul-x.com")));
    EXPECT_TRUE(gecersiz.contains(dil().emailAdresiGecerliDegil()));
    EXPECT_FALSE(gecersiz.contains(dil().sifre()));

    // The password is nowhere but in memory and on the sheet.
    EXPECT_FALSE(veritabaniDokumu().contains(iyi->sifre));
    // The places are checked one by one: database, JSON of the reread row, JSON of the object that
    // does hold the password, notices with log entries, and the log file. The third shows that
    // toJson() leaves the field out even when it is filled.
    EXPECT_FALSE(QString::fromStdString(vt().ogrenci().getirFromUid(iyi->a)->toJson().dump()).contains(iyi->sifre));
    EXPECT_FALSE(QString::fromStdString(iyi->toJson().dump()).contains(iyi->sifre));
    EXPECT_FALSE(tumKayitlar.join(QLatin1Char('\n')).contains(iyi->sifre));
    EXPECT_FALSE(QString::fromUtf8(LogHelper::inst().getLoglar().bytes.value_or(QByteArray())).contains(iyi->sifre));
}

// Passing false to olustur() lifts the filter on addresses, so students without one are sent too
// and receive an address.
TEST_F(QuiloraHesapTest, AutomaticCreationSendsEveryoneAndStoresTheChosenEmail)
{
    girisYap();
    const auto bos = ogrenci(1, QStringLiteral("Ali"), QString());
    const auto iyi = ogrenci(2, QStringLiteral("Ece"), QStringLiteral("ece@okul.com"));
    // Not stored, to see that an account can be made for a student who has no row yet.
    const auto yeni = ogrenci(3, QStringLiteral("Can"), QString(), false);
    QuiloraHesap h({bos, iyi, yeni});
    dialog().kabulEt();
    calistir(h, [](QuiloraHesap& x) { return x.olustur(false); });
    ASSERT_EQ(dialog().istekler().size(), 1u);
    EXPECT_EQ(dialog().istekler()[0].onayMetni, dil().devamEt());
    ASSERT_EQ(talepler(4).size(), 1u);
    // All three go out, although two of them have no email.
    EXPECT_EQ(Json::parse(*talepler(4)[0].d)["b"].size(), 3u);
    const auto s = vt().ogrenci().getirFromUid(bos->a);
    ASSERT_TRUE(s->l && s->l->endsWith(QStringLiteral("@quilora.app")));
    // The row and the object must end up with the same account id; a positive value alone would
    // not show that they agree.
    EXPECT_EQ(s->m, bos->m);
    EXPECT_GT(s->m, 0);
    // The unsaved student has its account in memory only and is left off the sheet.
    EXPECT_GT(yeni->m, 0);
    // Still two rows: creating the account must not insert the unsaved student as a side effect.
    EXPECT_EQ(vt().ogrenci().kayitSayisi(), 2);
    ASSERT_EQ(h.olusturulan.size(), 2u);
    EXPECT_EQ(dosyaAdlari(), QStringList{dil().hesapOlusturuldu()});
}

// With a single student the result is shown in a dialog instead of a sheet. The test then uses the
// same student for a repeated creation and for a check.
TEST_F(QuiloraHesapTest, OneCreatedStudentSeesTheDialogAndSharesTheInvitation)
{
    girisYap();
    // Has the share channel report success, as the operation waits for a reply from the platform.
    kanal->cevapla(KanalAdlari::paylas, "paylas", [](const Json&) { return true; });
    const auto ali = ogrenci(1, QStringLiteral("Ali"), QStringLiteral("ali@okul.com"));
    QuiloraHesap h({ali});
    dialog().kabulEt();
    dialog().olumsuzBas();   // share, the dialog stays
    dialog().kabulEt();      // then close
    calistir(h, [](QuiloraHesap& x) { return x.olustur(); });
    // The result dialog can open after the operation's own task has ended, so the second request
    // is polled for.
    kosulGerceklesene([&] { return dialog().istekler().size() >= 2u; }, 5000);
    // Three answers make only two dialogs, because sharing leaves the result dialog open and the
    // last answer closes that same one.
    ASSERT_EQ(dialog().istekler().size(), 2u);
    const DialogIstek& d = dialog().istekler()[1];
    EXPECT_EQ(d.baslik, dil().hesap());
    EXPECT_TRUE(d.mesaj.endsWith(dil().sifre() + QStringLiteral(" : ") + ali->sifre));
    std::string paylasilan;
    for (const auto& m : kanal->mesajlar())
        if (m.kanal == KanalAdlari::paylas)
            paylasilan = m.argumanlar.value("metin", std::string());
    const QString metin = QString::fromStdString(paylasilan);
    EXPECT_TRUE(metin.startsWith(QStringLiteral("QUILORA")));
    EXPECT_TRUE(metin.contains(QStringLiteral("ali@okul.com")));
    EXPECT_TRUE(metin.endsWith(ali->sifre));

    // Asked again, the account already exists.
    ekran->yeniDialog();
    // Only the first question needs an answer: the service reports the account as existing, so no
    // result dialog follows.
    dialog().kabulEt();
    QuiloraHesap ikinci({ali});
    calistir(ikinci, [](QuiloraHesap& x) { return x.olustur(); });
    EXPECT_EQ(uyarilar().last(), dil().itemZatenMevcut(dil().hesap()));

    // A check finds it and stores its id.
    vt().baglanti().calistir("UPDATE f SET n = 0");
    // Clearing the object as well as the row means that a positive id at the end can only come
    // from the check.
    ali->m = 0;
    QuiloraHesap kontrol({ali});
    calistir(kontrol, [](QuiloraHesap& x) { return x.kontrolEt(); });
    EXPECT_EQ(ekran->bildirimler.back().second, dil().hesapDogrulandi());
    EXPECT_GT(kayitliHesap(ali), 0);
}

TEST_F(QuiloraHesapTest, PasswordResetWarnsWithoutAnAccountOrForAnotherTeachersOne)
{
    girisYap();
    const auto hesapsiz = ogrenci(1, QStringLiteral("Ali"), QStringLiteral("ali@okul.com"));
    QuiloraHesap h({hesapsiz});
    dialog().kabulEt();
    calistir(h, [](QuiloraHesap& x) { return x.sifreGuncelle(); });
    // The request is still sent, with an empty list, and the warning about the unverified account
    // follows from it.
    ASSERT_EQ(talepler(9).size(), 1u);
    EXPECT_TRUE(Json::parse(*talepler(9)[0].d)["a"].empty());
    EXPECT_EQ(uyarilar().last(), dil().hesabiDogrulamadiniz());

    // Another teacher's account on the service.
    const QString baskasi = servis->hesapEkle(QStringLiteral("diger@okul.com"), QStringLiteral("gizli123"));
    // Posted directly with the other teacher's session instead of through QuiloraHesap, which
    // would act as the signed-in teacher. The account for Ece therefore belongs to someone else.
    PostSecenek s;
    s.data = quilora_dto::hesapOlusturTalep(QStringLiteral("tr"), {EklenecekDto{QStringLiteral("Ece"), QStringLiteral("ece@okul.com"), {}, {}, 2, 99}});
    s.oturum = baskasi.toStdString();
    auto p = ApiServis::inst().postJson(4, 50, s);
    const auto cevap = QCoro::waitFor(p);
    ASSERT_TRUE(cevap && cevap->d);
    const int64_t id = Json::parse(*cevap->d)["a"][0]["a"].get<int64_t>();
    const auto ece = ogrenci(2, QStringLiteral("Ece"), QStringLiteral("ece@okul.com"));
    // Gives the local student the foreign account's id, so the reset has something to send and the
    // service is the one to refuse it.
    ece->m = id;
    ekran->yeniDialog();
    dialog().kabulEt();
    QuiloraHesap y({ece});
    calistir(y, [](QuiloraHesap& x) { return x.sifreGuncelle(); });
    EXPECT_EQ(uyarilar().last(), dil().sadeceKendiOlusturdugunuzHesaplaIslemYapilabilirsiniz());
    // A refused reset must not leave a password that was never set on the service.
    EXPECT_TRUE(ece->sifre.isEmpty());

    // Several: own, unknown and another's, on one sheet each.
    const auto ali = ogrenci(3, QStringLiteral("Veli"), QStringLiteral("veli@okul.com"));
    ekran->yeniDialog();
    dialog().kabulEt();
    // Veli gets an account of the signed-in teacher first, since the combined reset needs one that
    // is allowed.
    QuiloraHesap olustur({ali});
    calistir(olustur, [](QuiloraHesap& x) { return x.olustur(); });
    dialog().kabulEt();
    const auto bilinmeyen = ogrenci(4, QStringLiteral("Can"), QStringLiteral("can@okul.com"));
    // An id that belongs to no account, for the not found sheet.
    bilinmeyen->m = 987654;
    QuiloraHesap coklu({ali, ece, bilinmeyen});
    calistir(coklu, [](QuiloraHesap& x) { return x.sifreGuncelle(); });
    // Sheets come grouped by outcome, not in the order of the students: Ece is second in the
    // selection but lands on the last sheet.
    EXPECT_EQ(dosyaAdlari(), (QStringList{dil().itemGuncellendi(dil().sifre()), dil().itemBulunmuyor(dil().hesap()),
                                          dil().islemIcinYetkinizYok()}));
    // Reset passwords are not stored.
    EXPECT_FALSE(veritabaniDokumu().contains(ali->sifre));
}

TEST_F(QuiloraHesapTest, FailedRepliesStoreNothing)
{
    girisYap();
    const auto ali = ogrenci(1, QStringLiteral("Ali"), QStringLiteral("ali@okul.com"));
    const auto ece = ogrenci(2, QStringLiteral("Ece"), QStringLiteral("ece@okul.com"));
    // The cases break the reply at different depths: a code other than success, success without
    // data, data with a text where the account id should be a number, and a body that cannot be
    // parsed.
    struct Durum {
        const char* ad;
        std::optional<int64_t> m;
        std::optional<std::string> d;
        std::optional<QByteArray> govde;
    } const durumlar[] = {
        {"code 2", 2, std::string("bakım"), {}},
        {"no data", 1, std::nullopt, {}},
        {"malformed data", 1, std::string(R"({"a":[{"a":"x"}]})"), {}},
        {"not JSON at all", {}, {}, QByteArray("<html>")},
    };
    for (const Durum& d : durumlar) {
        SCOPED_TRACE(d.ad);
        ekran->bildirimler.clear();
        ekran->yeniDialog();
        dialog().kabulEt();
        // The rule is for operation 4 only, so signing in and the other operations keep their
        // normal replies.
        kural(4, d.m, d.d, d.govde);
        QuiloraHesap h({ali, ece});
        calistir(h, [](QuiloraHesap& x) { return x.olustur(); });
        // Removed before the next case, so that each one meets only its own reply.
        servis->kurallariTemizle();
        EXPECT_TRUE(ekran->metinler().contains(dil().islemGerceklestirilemedi()))
            << ekran->metinler().join(QStringLiteral("|")).toStdString();
        EXPECT_TRUE(dosyalar.isEmpty());
        // Read from the database, since an id set before the error was noticed would show up here.
        EXPECT_EQ(kayitliHesap(ali), 0);
    }
    // Reply items that name nobody here are ignored.
    kural(3, 1, std::string(R"({"a":[{"a":5,"b":"yabanci@okul.com","c":0},{"a":6,"b":"ali@okul.com","c":0}]})"));
    // The prepared reply holds one stranger and Ali. Ali is found by email and gets id 6, Ece is
    // not mentioned and stays at 0, so a single sheet for the existing account is expected.
    QuiloraHesap h({ali, ece});
    calistir(h, [](QuiloraHesap& x) { return x.kontrolEt(); });
    EXPECT_EQ(kayitliHesap(ali), 6);
    EXPECT_EQ(kayitliHesap(ece), 0);
    EXPECT_EQ(dosyaAdlari(), QStringList{dil().itemZatenMevcut(dil().hesap())});
}

// No call to girisYap(). The offer is made once, and as it ends without a session the operation
// stops with a warning before any request.
TEST_F(QuiloraHesapTest, WithoutSignInNothingIsSent)
{
    const auto ali = ogrenci(1, QStringLiteral("Ali"), QStringLiteral("ali@okul.com"));
    QuiloraHesap h({ali});
    calistir(h, [](QuiloraHesap& x) { return x.kontrolEt(); });
    EXPECT_EQ(girisTeklifi, 1);
    EXPECT_TRUE(talepler(3).empty());
    EXPECT_EQ(uyarilar().last(), dil().islemGerceklestirilemedi());
}

// The invitation carries the sibling app's own store pages, each only when the deployment gives
// its id; with neither the teacher is told that the shared text carries no link.
TEST_F(QuiloraHesapTest, TheInvitationCarriesTheSiblingAppsStorePagesWhenGiven)
{
    kanal->cevapla(KanalAdlari::paylas, "paylas", [](const Json&) { return true; });
    // The setting names under which a deployment gives the sibling app's two store ids.
    const QString android = dagitim::digerUygulamaAndroid(dagitim::quiloraUygulamasi);
    const QString ios = dagitim::digerUygulamaIos(dagitim::quiloraUygulamasi);
    // This program's own store ids are never the sibling app's.
    const auto eskiPaket = GenelAyar::inst().androidPaketAdi;
    // These settings belong to the whole process, so the old values are kept and written back at
    // the end.
    const auto eskiMagaza = GenelAyar::inst().iosMagazaYolu;
    GenelAyar::inst().androidPaketAdi = QStringLiteral("com.ornek.morvena");
    GenelAyar::inst().iosMagazaYolu = QStringLiteral("morvena/id1");
    const QString play = QStringLiteral("https://play.google.com/store/apps/details?id=com.ornek.quilora");
    const QString appStore = QStringLiteral("https://apps.apple.com/us/app/quilora/id2");
    // beklenenSon is the end of the shared text: the heading and link of each store that has an
    // id, or the sentence about needing an account when there is none.
    struct Durum {
        const char* ad;
        QString paket, magaza;
        QString beklenenSon;
    };
    const Durum durumlar[] = {
        {"both", QStringLiteral("com.ornek.quilora"), QStringLiteral("quilora/id2"),
         QStringLiteral("\n\nAndroid\n") + play + QStringLiteral("\n\nIOS\n") + appStore},
        {"android only", QStringLiteral("com.ornek.quilora"), QString(), QStringLiteral("\n\nAndroid\n") + play},
        {"ios only", QString(), QStringLiteral("quilora/id2"), QStringLiteral("\n\nIOS\n") + appStore},
        {"neither", QString(), QString(), Dil::inst().ogrencilerinQuiloraHesabiOlmali()},
    };
    for (const Durum& d : durumlar) {
        SCOPED_TRACE(d.ad);
        DagitimAyar::setDeger(android, d.paket);
        DagitimAyar::setDeger(ios, d.magaza);
        ekran->bildirimler.clear();
        // Messages pile up over the cases, so only those from this index on belong to the current
        // one.
        const size_t once = kanal->mesajlar().size();
        QuiloraHesap h({});
        calistir(h, [](QuiloraHesap& x) { return x.davetiyeGonder(); });
        QString paylasilan;
        for (size_t i = once; i < kanal->mesajlar().size(); ++i)
            if (kanal->mesajlar()[i].kanal == KanalAdlari::paylas)
                paylasilan = QString::fromStdString(kanal->mesajlar()[i].argumanlar.value("metin", std::string()));
        EXPECT_TRUE(paylasilan.startsWith(QStringLiteral("QUILORA\n\n ") + Dil::inst().quiloraAciklama()));
        EXPECT_TRUE(paylasilan.endsWith(d.beklenenSon)) << paylasilan.toStdString();
        EXPECT_FALSE(paylasilan.contains(QStringLiteral("com.ornek.morvena")));
        // These two look for a link cut off before its id, which is what a missing setting would
        // give if the link were built regardless.
        EXPECT_FALSE(paylasilan.contains(QStringLiteral("id=\n")));
        EXPECT_FALSE(paylasilan.contains(QStringLiteral("/app/\n")));
        // The warning is tied to both ids being absent; one store page is enough to keep it away.
        EXPECT_EQ(uyarilar().contains(Dil::inst().davetiyeMagazaAdresiYok()), d.paket.isEmpty() && d.magaza.isEmpty());
    }
    DagitimAyar::setDeger(android, QString());
    DagitimAyar::setDeger(ios, QString());
    GenelAyar::inst().androidPaketAdi = eskiPaket;
    GenelAyar::inst().iosMagazaYolu = eskiMagaza;
}

// Checks the text builder without sending anything, then the explanation dialog that offers
// sharing.
TEST_F(QuiloraHesapTest, InvitationAndExplanationTexts)
{
    const QString duz = QuiloraHesap::davetiyeMetni(std::nullopt, std::nullopt);
    EXPECT_TRUE(duz.startsWith(QStringLiteral("QUILORA\n\n ") + Dil::inst().quiloraAciklama()));
    // Without an email and a password their headings must be left out too, not followed by an
    // empty line.
    EXPECT_FALSE(duz.contains(dil().sifre()));
    EXPECT_TRUE(QuiloraHesap::davetiyeMetni(QStringLiteral("a@b.com"), std::nullopt)
                    .endsWith(QStringLiteral("\n\n") + dil().email() + QStringLiteral("\na@b.com")));
    QuiloraHesap h({});
    dialog().kabulEt();
    calistir(h, [](QuiloraHesap& x) { return x.aciklama(); });
    ASSERT_EQ(dialog().istekler().size(), 1u);
    EXPECT_EQ(dialog().istekler()[0].baslik, QStringLiteral("Quilora"));
    // Sharing sits on the dialog's cancel button, so the accepting answer queued above closes the
    // dialog without sharing.
    EXPECT_EQ(dialog().istekler()[0].iptalMetni, dil().paylas());
}

}
