/*
 * Drives the e-Okul import controller and its progress screen against scripted local servers, then
 * checks the stored schools, the requests sent and the messages shown. The fixture owns the fake
 * site, the test dialog and navigation, and one result object that the controllers fill. A test
 * scripts the pages, opens a controller with ac(), which waits for the sign-in check, queues the
 * answer to the extras dialog and runs the import with calistir(). Dialog answers have to be
 * queued before the call that asks for them. The scripted replies read fixture members when a
 * request comes, so a test can change them between two runs.
 */
#include "eokul/eokul_ayar.h"
#include "eokul/eokul_oturum.h"
#include "eokul/view/otomatik/bilgi_alici_controller.h"
#include "eokul/view/otomatik/bilgi_alici_ekran.h"

#include "arayuz/io/helper/bildirim.h"
#include "arayuz/io/kutu/genel_hive_servis.h"

#include "arayuz/io/servis/http_istemci.h"
#include "arayuz/io/servis/servis_ayar.h"

#include "destek/ayirt_edici_dil.h"
#include "destek/dusman_sunucu.h"
#include "destek/ekran_test_ortami.h"
#include "destek/kosul_bekle.h"
#include "destek/sahte_eokul.h"
#include "eokul_test_ortami.h"

#include <QApplication>
#include <QBuffer>
#include <QImage>
#include <QLabel>
#include <QListView>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace eokul {

namespace {

// Counts the calls instead of holding a real screen awake. SetUp installs a fresh one for each
// test, so a test compares with numbers that start at zero.
class SayanUyanikTutucu : public EkranUyanikTutucu {
public:
    void uyanikTut() override { ++tut; }
    void birak() override { ++birakildi; }
    int tut = 0;
    int birakildi = 0;
};

QByteArray biPng(int genislik) { return SahteEokul::png(genislik); }
SenaryoYanit aliciHtml(QByteArray govde, int durum = 200) { return SahteEokul::html(std::move(govde), durum); }
SenaryoYanit aliciJson(QByteArray govde) { return SahteEokul::json(std::move(govde)); }

// The year 2025 is the selected option, and the form checks expect it twice: in the hdnDonem field
// and in the year field of the menu. The id has an underscore, OKLMenu1_ddlHizliOgretimYili, while
// the posted name has a dollar sign in its place.
const QByteArray aliciYilSecimi = R"(<select id="OKLMenu1_ddlHizliOgretimYili"><option value="2024">2024</option><option selected value="2025">2025</option></select>)";

// A grade list: the title row, then number, name, one grade and the photo link.
QByteArray notListesi(const QList<std::tuple<QByteArray, QByteArray, QByteArray>>& satirlar)
{
    // The title row matters as much as the data: a grade is stored under the title of its column,
    // so the third cell comes out as dersNotlari["1. Sınav"] = "85".
    QByteArray t = R"(<input type="hidden" name="__VIEWSTATE" value="liste"/><table id="dgListem"><tr><td>Okul No</td><td>Adı Soyadı</td><td>1. Sınav</td><td>Resim</td></tr>)";
    // The number is written with a space on both sides, and " 12 " still has to be read as 12. An
    // empty link leaves the photo cell without an anchor, which stands for a student without a
    // photo.
    for (const auto& [no, ad, link] : satirlar)
        t += "<tr><td> " + no + " </td><td>" + ad + "</td><td>85</td><td>" +
             (link.isEmpty() ? QByteArray() : "<a href=\"" + link + "\">F</a>") + "</td></tr>";
    return t + "</table>";
}

QByteArray xmlListe(const QList<QList<std::pair<const char*, QByteArray>>>& kayitlar)
{
    return SahteEokul::xmlListe(kayitlar);
}

class BilgiAliciTest : public EokulTestOrtami {
public:
    void SetUp() override
    {
        EokulTestOrtami::SetUp();
        // Sixty seconds is far above what the local servers need, so a request does not time out
        // unless a test lowers the limit itself, as the stall case does with 400 ms.
        EokulAyar::setZamanAsimiMs(60000);
        // The queue is shared by the whole process; a message left from an earlier test would be
        // taken for one of this test.
        BildirimKuyrugu::inst().temizle();
        uyanik = std::make_shared<SayanUyanikTutucu>();
        EkranUyanikTutucu::setAktif(uyanik);
        ekran.bosEkranAc();
        // The stored session that a run starts with. The log test searches for the same cookie
        // value, so the two have to be changed together.
        depo[EokulOturum::anahtar] = "ASP.NET_SessionId=gizliCerez42";
    }
    // The holder and the queue outlive the fixture, so the counting holder and the shown messages
    // are taken out here before the next test begins.
    void TearDown() override
    {
        EkranUyanikTutucu::setAktif({});
        BildirimKuyrugu::inst().temizle();
    }

    // A primary school with two classes; each class post answers two courses, each list post
    // the grade list of its class.
    void ilkokulKur()
    {
        // The module id on the main page does two things: it shows that somebody is signed in, and
        // mdlIOO marks a primary school, where the high-school tests have mdlOOK.
        sahte.sayfa("/Main.aspx", "<div id=\"mdlIOO\"></div>");
        // The constant is copied first because replace() changes the array in place. The copy
        // carries the id OGRMenu1_ddlHizliOgretimYili, since the student pages have a menu prefix
        // of their own.
        sahte.sayfa("/ilkOgretim/OGR/IOG00001.aspx", "<p>giris</p>" + QByteArray(aliciYilSecimi).replace("OKLMenu1", "OGRMenu1"));
        // The school's name is the part after the last slash without the bracketed number:
        // "ANKARA/ÇANKAYA/ATATÜRK ORTAOKULU(733)" has to be stored as "ATATÜRK ORTAOKULU".
        sahte.sayfa("/ilkOgretim/OGR/IOG01001.aspx",
                    R"(<span id="IOMPageHeader1_lblKurumIlIlce">ANKARA/ÇANKAYA/ATATÜRK ORTAOKULU(733)</span><input type="hidden" name="__ARA" value="ara"/>)");
        sahte.sayfa("/ilkOgretim/OKL/IOK00001.aspx", "<p>okul</p>");
        // The values are picked for the form checks. "a+b/c=" comes back intact only if it is
        // percent-encoded in the post, "eski" has to give way to the selected year, RaporEkranKodu
        // must not be sent, and the option -1 is a prompt, not a class.
        sahte.sayfa("/ilkOgretim/OKL/IOK10007.aspx",
                    R"(<input type="hidden" name="__VIEWSTATE" value="a+b/c="/><input type="hidden" name="hdnDonem" value="eski"/><input type="hidden" name="RaporEkranKodu" value="9"/>)" +
                        aliciYilSecimi +
                        R"(<select id="ddlSinifiSubesi"><option value="-1">Seçiniz</option><option value="101">5. Sınıf / A Şubesi</option><option value="102">12. Sınıf / B Şubesi</option></select>)");
        // One address serves two steps, told apart by btnListele. A post without it chooses the
        // class and gets the course list; a post with it asks for the grade list of the class in
        // ddlSinifiSubesi.
        sahte.eokul().ayarla("POST", "/ilkOgretim/OKL/IOK10007.aspx", [this](const SunucuIstek& i) {
            const auto alanlar = SahteEokul::formAlanlari(i.govde);
            QString sinif;
            bool liste = false;
            for (const auto& [ad, deger] : alanlar) {
                if (ad == QLatin1String("ddlSinifiSubesi"))
                    sinif = deger;
                if (ad == QLatin1String("btnListele"))
                    liste = true;
            }
            // The new __VIEWSTATE "ders" differs from the one on the page, so a test can see that
            // the next post carries the state of this reply and not the older one.
            if (!liste)
                return aliciHtml(R"(<input type="hidden" name="__VIEWSTATE" value="ders"/><select id="ddlDersler"><option value="-1">Seçiniz</option><option value="11">Türkçe</option><option value="12">Matematik</option></select>)");
            // The two links of this class test the photo rule: the first is a relative path on the
            // site itself and is followed, the second names another host and is not.
            if (sinif == QLatin1String("101"))
                return aliciHtml(notListesi({{"12", "Ali Veli Yılmaz", "../../ilkOgretim/OKL/OKLFoto.aspx?no=12"},
                                        {"7", "Cem", yabanciLink}}));
            return aliciHtml(notListesi({{"3", "Deniz Kaya", ""}}));
        });
        sahte.sayfa("/ilkOgretim/OKL/OKLFoto.aspx", "<p>foto</p>");
        // The picture is 300 pixels wide, while the stored JPEG is expected at 120, so an image
        // passed on without being scaled would fail the test.
        SenaryoYanit foto;
        foto.govde = biPng(300);
        foto.icerikTipi = "image/png";
        sahte.eokul().ayarla("GET", "/ilkOgretim/OKL/OKLResimGoster.aspx", foto);
        sahte.eokul().ayarla("POST", "/ilkOgretim/OGR/IOG01001.aspx", aliciHtml("<p>secildi</p>"));
        sahte.sayfa("/ilkOgretim/OGR/IOG02005.aspx", "<p>baba</p>");
        sahte.sayfa("/ilkOgretim/OGR/IOG02006.aspx", "<p>anne</p>");
        // The father's number is complete and the mother's is masked with asterisks. The first is
        // stored as it is; the second ends as an empty text, which still differs from a phone that
        // was not asked for.
        sahte.eokul().ayarla("POST", "/ilkOgretim/OGR/IOG02005.aspx/getVeri", aliciJson(R"({"d":[{"cepTel":"05321234567"}]})"));
        sahte.eokul().ayarla("POST", "/ilkOgretim/OGR/IOG02006.aspx/getVeri", aliciJson(R"({"d":[{"cepTel":"0532***4567"}]})"));
    }

    // A high school with two kinds; the list query answers by kind.
    void liseKur()
    {
        // The lambda reads anadolu and fen at the time of the request. Assigning a new list to one
        // of them after this call is therefore enough to change the next reply, and the fault
        // tests and the second-run test depend on that.
        sahte.liseKur([this](int tur) { return tur == 3 ? anadolu : fen; });
    }

    // Returns a controller whose sign-in check has ended, whatever its outcome. It gets the result
    // object that sonuc holds at this moment, so a test that wants a fresh one must replace sonuc
    // first. If the main page shows nobody signed in, the method dialog opens during this call and
    // its answer must already be queued. The students in yerel are the ones that the filter can
    // choose from.
    std::unique_ptr<BilgiAliciController> ac(std::vector<OgrenciPtr> yerel = {})
    {
        auto c = std::make_unique<BilgiAliciController>();
        c->kapatici = [this] { ++kapanis; };
        c->baslat(BilgiAliciControllerArgument{sonuc, EokulTalepData::getEokulTalepData(yerel)});
        c->hazirla();
        // The check runs on the event loop, so the helper waits for the loading flag to fall, for
        // at most ten seconds; the tests then assert the state themselves.
        kosulGerceklesene([&] { return !c->isYukleniyor(); }, 10000);
        return c;
    }
    // The overload of baslat without an argument is the import itself. waitFor keeps the event
    // loop turning until the coroutine ends, so the local servers answer and timers started
    // beforehand still fire during this blocking call.
    void calistir(BilgiAliciController& c)
    {
        auto t = c.baslat();
        QCoro::waitFor(t);
    }
    // A run taking the one extra given (none for nullptr), the extras dialog passed by.
    std::unique_ptr<BilgiAliciController> ekiyleCalistir(bool EokulAlinacakData::*ek)
    {
        auto c = ac();
        // The parameter is a pointer to a member, so one helper can switch on whichever flag of
        // EokulAlinacakData the test names.
        if (ek)
            c->alinacakData.*ek = true;
        // Declining the extras dialog does not stop the run and leaves the flag set above as it
        // is; accepting it would make the choice through the dialog's indexes instead.
        ekran.dialog->reddet();
        calistir(*c);
        return c;
    }
    // Keeps the stored order, so a comparison checks the order of reading too. A student without a
    // number shows as -1 and cannot pass unseen.
    std::vector<int> numaralar(const OkulPtr& okul) const
    {
        std::vector<int> l;
        for (const auto& o : okul->ogrenciler)
            l.push_back(o->numara.value_or(-1));
        return l;
    }

    EkranTestOrtami ekran;
    SahteEokul sahte;
    std::shared_ptr<SayanUyanikTutucu> uyanik;
    std::shared_ptr<EokulSonucData> sonuc = std::make_shared<EokulSonucData>();
    int kapanis = 0;
    QByteArray yabanciLink = "https://baska.example/foto.png";
    // The three records differ in what they lack. Ayşe is complete. Bora has no number, so he is
    // counted but not stored in the school. Canan has no identity number, so no photo, phone or
    // gender is asked for her, and her class text has no slash.
    QByteArray anadolu = xmlListe({{{"TCKIMLIKNO", "11111111110"}, {"OGR_ADI", "Ayşe"}, {"OGR_SOYADI", "Demir"}, {"OGR_NO", "21"},
                                    {"SINIFI", "9. Sınıf / A Şubesi (Sayısal)"}},
                                   {{"TCKIMLIKNO", "22222222220"}, {"OGR_ADI", "Bora"}, {"OGR_SOYADI", "Ak"},
                                    {"SINIFI", "10. Sınıf / B Şubesi (Alan Yok)"}},
                                   {{"OGR_ADI", "Canan"}, {"OGR_SOYADI", "Er"}, {"OGR_NO", "23"}, {"SINIFI", "Hazırlık (Dil)"}}});
    // The bracket after the branch is left open, so the field name in it is not taken over and the
    // branch stays "C".
    QByteArray fen = xmlListe({{{"TCKIMLIKNO", "33333333330"}, {"OGR_ADI", "Doğa"}, {"OGR_SOYADI", "Su"}, {"OGR_NO", "31"},
                                {"SINIFI", "11. Sınıf / C Şubesi (Sayısal"}}});
};

} // namespace

// An argument of another type is met while the screen is being prepared: the controller shows the
// message and closes itself once. No event loop runs between hazirla() and the checks, so this has
// to happen inside the call, and the screen has already been asked to stay awake by then.
TEST_F(BilgiAliciTest, AWrongArgumentClosesAtOnce)
{
    BilgiAliciController c;
    c.kapatici = [this] { ++kapanis; };
    c.baslat(std::any(42));
    c.hazirla();
    EXPECT_EQ(kapanis, 1);
    EXPECT_EQ(BildirimKuyrugu::inst().gosterilen()->mesaj, QStringLiteral("Parametre eksik"));
    EXPECT_EQ(uyanik->tut, 1);
}

TEST_F(BilgiAliciTest, TheSignInCheckDecidesTheButtons)
{
    // With a module on the main page the check passes without a question, so the dialog must not
    // have been asked at all.
    sahte.sayfa("/Main.aspx", "<div id=\"mdlOOK\"></div>");
    auto c = ac();
    EXPECT_EQ(c->durum(), DurumType::baslamadi);
    EXPECT_TRUE(ekran.dialog->istekler().empty());

    // Not signed in, and the method dialog closed: no screen, no button state.
    sahte.sayfa("/Main.aspx", "<p>giris</p>");
    ekran.dialog->reddet();
    auto d = ac();
    EXPECT_EQ(d->durum(), DurumType::iptalEdildi);
    ASSERT_EQ(ekran.dialog->istekler().size(), 1u);
    EXPECT_EQ(ekran.dialog->istekler()[0].baslik, QStringLiteral("E-Okula Nasıl Giriş Yapacaksınız"));
    // Closing the session moves the state from cancelled to not signed in; after a cancelled
    // choice the two are different states.
    auto kapat = d->oturumuKapat();
    QCoro::waitFor(kapat);
    EXPECT_EQ(d->durum(), DurumType::girisYapilmadi);

    // The method chosen opens its screen, and the session is tested again after it.
    std::vector<QString> acilan;
    sahte.sayfa("/Main.aspx", "<p>giris</p>");
    // Index 0 picks the first sign-in method, which has to lead to the route BilgisayardanEkran.
    ekran.dialog->kabulEt({}, {0});
    auto e = std::make_unique<BilgiAliciController>();
    // Plays the sign-in screen: it notes the route and, before it returns, changes the main page
    // to one with a module. The check that follows the screen then finds a session, which is how
    // the state can reach baslamadi.
    e->ekranAc = [&](QString rota, std::any) -> QCoro::Task<std::any> {
        acilan.push_back(rota);
        sahte.sayfa("/Main.aspx", "<div id=\"mdlIOO\"></div>");
        co_return std::any();
    };
    e->baslat(BilgiAliciControllerArgument{sonuc, {}});
    e->hazirla();
    kosulGerceklesene([&] { return e->durum() == DurumType::baslamadi; }, 10000);
    EXPECT_EQ(acilan, std::vector<QString>{QStringLiteral("BilgisayardanEkran")});
    EXPECT_EQ(e->durum(), DurumType::baslamadi);
    EXPECT_TRUE(ekran.metinler().contains(QStringLiteral("E-okula giriş yapıldı")) ||
                BildirimKuyrugu::inst().gosterilen().has_value());
}

// A sign-in check that cannot reach e-Okul keeps the fixed text with its code 2 and adds why;
// the sign-in button tries again and says why each time, and once the site answers it leads on
// to the sign-in.
TEST_F(BilgiAliciTest, ASignInCheckThatCannotGetThroughSaysWhy)
{
    // The listed texts are expected as their own key names, so each cause can be told from the
    // others without relying on the wording of a language.
    const AyirtEdiciDil dil{"sunucuyaUlasilamiyor", "sunucuSertifikasiGuvenilmiyor", "sunucuDuzHttpKonusuyor",
                            "sunucuIstegiReddetti", "sunucuBaglantiyiKapatti"};
    DusmanSunucu duz(DusmanSunucu::Kanal::duzHttp);
    duz.setTur(DusmanSunucu::Tur::bozuk);
    // The first two cases overwrite the host of the site, so the address of the fake server is
    // kept here for the third case to restore.
    const QString eokulHost = EokulAyar::host(EokulAyar::Site::eokul);
    // The client is reset together with the setting; without that a connection opened under the
    // former trust could serve the next request and hide the change.
    const auto sertifika = [](bool guven) {
        ServisAyar::setEkSertifikaYolu(guven ? QStringLiteral(MORVENA_SERVIS_SERTIFIKA) : QString());
        HttpIstemci::inst().sifirla();
    };
    struct Durum {
        const char* ad;
        std::function<void()> hazirla;
        QString neden;
    };
    // The order of the rows matters, since each one starts from what the row before it left. The
    // third restores the host and takes the trust away; the fourth restores the trust but relies
    // on the host that the third has set.
    const std::vector<Durum> durumlar = {
        {"no connection", [&] { EokulAyar::setHost(EokulAyar::Site::eokul, DusmanSunucu::kapaliHost()); },
         QStringLiteral("sunucuyaUlasilamiyor")},
        {"plain HTTP", [&] { EokulAyar::setHost(EokulAyar::Site::eokul, duz.host()); }, QStringLiteral("sunucuDuzHttpKonusuyor")},
        {"untrusted certificate",
         [&] {
             EokulAyar::setHost(EokulAyar::Site::eokul, eokulHost);
             sertifika(false);
         },
         QStringLiteral("sunucuSertifikasiGuvenilmiyor")},
        {"refused",
         [&] {
             sertifika(true);
             sahte.sayfa("/Main.aspx", "<p>bakim</p>", 503);
         },
         QStringLiteral("sunucuIstegiReddetti (HTTP 503)")},
    };
    std::unique_ptr<BilgiAliciController> c;
    for (const Durum& d : durumlar) {
        SCOPED_TRACE(d.ad);
        d.hazirla();
        // The fixed text for code 2 comes first and the cause on a line of its own. For the last
        // row that second line is "sunucuIstegiReddetti (HTTP 503)", so the status is part of it.
        const QString beklenen = EokulBaseController::hataMetni(QStringLiteral("2")) + u'\n' + d.neden;
        // Emptied in each round, so the message checked below is one that this round has shown.
        BildirimKuyrugu::inst().temizle();
        // The first round goes through the opening of the screen. The later rounds reuse the same
        // controller, which also shows that an earlier failure does not block a new attempt.
        if (!c) {
            c = ac();
        } else {
            // The sign-in button of the screen.
            auto kontrol = c->girisKontrol();
            EXPECT_FALSE(QCoro::waitFor(kontrol));
        }
        EXPECT_EQ(c->durum(), DurumType::girisYapilmadi);
        EXPECT_FALSE(c->isYukleniyor());
        EXPECT_EQ(c->hataMesaji(), beklenen);
        ASSERT_TRUE(BildirimKuyrugu::inst().gosterilen().has_value());
        EXPECT_EQ(BildirimKuyrugu::inst().gosterilen()->mesaj, beklenen);
        EXPECT_TRUE(ekran.dialog->istekler().empty());
    }
    // The site answers, nobody is signed in: the button asks how to sign in.
    sahte.sayfa("/Main.aspx", "<p>giris</p>");
    ekran.dialog->reddet();
    auto kontrol = c->girisKontrol();
    EXPECT_FALSE(QCoro::waitFor(kontrol));
    ASSERT_EQ(ekran.dialog->istekler().size(), 1u);
    EXPECT_EQ(ekran.dialog->istekler()[0].baslik, QStringLiteral("E-Okula Nasıl Giriş Yapacaksınız"));
    // Nobody is signed in yet, but the site did answer, so the text of the last failure has to be
    // gone.
    EXPECT_TRUE(c->hataMesaji().isEmpty());
}

TEST_F(BilgiAliciTest, APrimarySchoolIsReadClassByClass)
{
    ilkokulKur();
    auto c = ac();
    ASSERT_EQ(c->durum(), DurumType::baslamadi);
    // Photos and phones.
    ekran.dialog->kabulEt({}, {0, 1});
    calistir(*c);
    EXPECT_EQ(kapanis, 1);
    EXPECT_EQ(sonuc->tamamlanma, EokulSonucData::Tamamlanma::tamamlandi);
    ASSERT_EQ(sonuc->okullar.size(), 1u);
    const OkulPtr okul = sonuc->okullar[0];
    EXPECT_EQ(okul->ad, QStringLiteral("ATATÜRK ORTAOKULU"));
    // Class 101 gives 12 and 7 and class 102 gives 3, so the order is that of the class options
    // and, within a class, that of the rows.
    EXPECT_EQ(numaralar(okul), (std::vector<int>{12, 7, 3}));

    const OgrenciData& ali = *okul->ogrenciler[0];
    // The last word of the full name becomes the surname and the rest the first name: "Ali Veli
    // Yılmaz" splits into "Ali Veli" and "Yılmaz". A single word such as "Cem" is the surname, and
    // the first name then has no value.
    EXPECT_EQ(ali.ad, QStringLiteral("Ali Veli"));
    EXPECT_EQ(ali.soyad, QStringLiteral("Yılmaz"));
    EXPECT_EQ(ali.sinif, 5);
    EXPECT_EQ(ali.sube, QStringLiteral("A"));
    EXPECT_EQ(ali.dersNotlari.at(QStringLiteral("1. Sınav")), QStringLiteral("85"));
    ASSERT_TRUE(ali.resim);
    const QImage kucuk = QImage::fromData(*ali.resim, "JPEG");
    EXPECT_EQ(kucuk.width(), 120);
    EXPECT_EQ(ali.babaTelefon, QStringLiteral("05321234567"));
    EXPECT_EQ(ali.anneTelefon, QString());   // masked
    const OgrenciData& cem = *okul->ogrenciler[1];
    EXPECT_EQ(cem.soyad, QStringLiteral("Cem"));
    EXPECT_FALSE(cem.ad);
    EXPECT_FALSE(cem.resim);   // a link to another host is not requested
    EXPECT_EQ(okul->ogrenciler[2]->sinif, 12);
    EXPECT_EQ(okul->ogrenciler[2]->sube, QStringLiteral("B"));

    // The class post: hidden fields in order, the listed ones in place or appended, no report code.
    const auto postlar = sahte.eokul().istekler("/ilkOgretim/OKL/IOK10007.aspx");
    QList<SunucuIstek> formlar;
    for (const auto& p : postlar)
        if (p.yontem == "POST")
            formlar << p;
    ASSERT_EQ(formlar.size(), 4);   // per class: the class, its first course
    using Alanlar = QList<QPair<QString, QString>>;
    // The report code is gone, and hdnDonem keeps its second place while its value changes from
    // "eski" to "2025". The class, the year and the course are not hidden inputs of the page, so
    // they follow at the end.
    EXPECT_EQ(SahteEokul::formAlanlari(formlar[0].govde),
              (Alanlar{{"__VIEWSTATE", "a+b/c="}, {"hdnDonem", "2025"}, {"ddlSinifiSubesi", "101"},
                       {"OKLMenu1$ddlHizliOgretimYili", "2025"}, {"ddlDersler", "-1"}}));
    EXPECT_EQ(SahteEokul::formAlanlari(formlar[1].govde).first(), (QPair<QString, QString>{"__VIEWSTATE", "ders"}));
    // The origin header names the root of the second site, although the post itself arrives at the
    // first one.
    EXPECT_EQ(formlar[0].basliklar.value("origin").toStdString(),
              EokulAyar::kok(EokulAyar::Site::eokulIkinci).toStdString());
    // The primary phone methods are called with an empty body, unlike the high-school ones and the
    // gender methods, which send the Keys and Degerler object.
    EXPECT_TRUE(sahte.eokul().istekler("/ilkOgretim/OGR/IOG02005.aspx/getVeri")[0].govde.isEmpty());
    // The second pass: each student's phones once.
    EXPECT_EQ(sahte.eokul().istekler("/ilkOgretim/OGR/IOG02005.aspx/getVeri").size(), 3);
    EXPECT_EQ(c->eklenenSayisi, 3);
    for (const auto& istek : sahte.eokul().istekler())
        EXPECT_NE(istek.yol, QByteArray("/foto.png"));
}

// The level is the number at the start of the text, the branch the part between the slash and
// "Şubesi". "7-C" has a level but no slash, so no branch. A text without a leading number gives
// level 0, and so does 99999999999999, which does not fit an int. For high schools the bracketed
// field is added, "A" and "Sayısal" giving "A-Sayısal"; "Alan Yok" and an unclosed bracket add
// nothing, and without a slash the field stands alone, as in "Dil".
TEST_F(BilgiAliciTest, ClassTextsGiveLevelAndBranch)
{
    const struct {
        const char* metin;
        int sinif;
        std::optional<QString> sube;
        std::optional<QString> liseSubesi;
    } durumlar[] = {
        {"5. Sınıf / A Şubesi", 5, QStringLiteral("A"), QStringLiteral("A")},
        {"12. Sınıf / B Şubesi", 12, QStringLiteral("B"), QStringLiteral("B")},
        {"Anasınıfı", 0, std::nullopt, std::nullopt},
        {"7-C", 7, std::nullopt, std::nullopt},
        {"9. Sınıf / A Şubesi (Sayısal)", 9, QStringLiteral("A"), QStringLiteral("A-Sayısal")},
        {"10. Sınıf / B Şubesi (Alan Yok)", 10, QStringLiteral("B"), QStringLiteral("B")},
        {"11. Sınıf / C Şubesi (Sayısal", 11, QStringLiteral("C"), QStringLiteral("C")},
        {"Hazırlık (Dil)", 0, std::nullopt, QStringLiteral("Dil")},
        {"99999999999999. Sınıf / A", 0, QStringLiteral("A"), QStringLiteral("A")},
    };
    // The controller gets no argument and is not prepared, so these text functions must work
    // without any state.
    BilgiAliciController c;
    for (const auto& d : durumlar) {
        const QString metin = QString::fromUtf8(d.metin);
        EXPECT_EQ(c._getSinif(metin), d.sinif) << d.metin;
        EXPECT_EQ(c._getSube(metin), d.sube) << d.metin;
        EXPECT_EQ(c.liseSubesi(metin), d.liseSubesi) << d.metin;
    }
}

TEST_F(BilgiAliciTest, GenderReadsOnlyTheTwoWords)
{
    ilkokulKur();
    // The gender page and its method start with /IlkOgretim, with a capital I, while the other
    // primary pages use /ilkOgretim. The request check at the end of the test uses the same
    // spelling.
    sahte.sayfa("/IlkOgretim/OGR/IOG02003.aspx", "<p>cinsiyet</p>");
    int sira = 0;
    sahte.eokul().ayarla("POST", "/IlkOgretim/OGR/IOG02003.aspx/getVeri", [&sira](const SunucuIstek&) {
        static const char* const cevaplar[] = {R"({"d":[{"cinsiyet":"KIZ"}]})", R"({"d":[{"cinsiyet":"ERKEK"}]})",
                                               R"({"d":[{"cinsiyet":"kiz"}]})"};
        // Each student gets the next answer in turn: KIZ, ERKEK, then kiz. The limit of 2 keeps a
        // further request on the last entry instead of reading past the array.
        return aliciJson(cevaplar[std::min(sira++, 2)]);
    });
    auto c = ac();
    c->alinacakData.isCinsiyet = true;
    ekran.dialog->reddet();
    calistir(*c);
    ASSERT_EQ(sonuc->okullar.size(), 1u);
    const auto& l = sonuc->okullar[0]->ogrenciler;
    ASSERT_EQ(l.size(), 3u);
    // KIZ is stored as 2 and ERKEK as 1. The lower-case kiz matches neither, so the field stays
    // without a value instead of getting a guess.
    EXPECT_EQ(l[0]->cinsiyet, 2);
    EXPECT_EQ(l[1]->cinsiyet, 1);
    EXPECT_FALSE(l[2]->cinsiyet);
    EXPECT_EQ(sahte.eokul().istekler("/IlkOgretim/OGR/IOG02003.aspx/getVeri")[0].govde, R"({"Keys":["state"],"Degerler":["-1"]})");
}

TEST_F(BilgiAliciTest, TheStudentFilterSkipsRowsEntirely)
{
    ilkokulKur();
    auto secilen = std::make_shared<OgrenciData>();
    // The number is all that is filled in, so the rows are matched by it and not by name or class.
    secilen->numara = 3;
    auto c = ac({secilen});
    ekran.dialog->kabulEt({}, {0});   // phones only: no photos, so no second pass
    ekran.dialog->kabulEt();          // choose the students
    // calistir() blocks, so the choice has to come from a timer. Every 10 ms it looks whether a
    // second screen lies on the stack and, once the selection screen is there, closes it with the
    // chosen students as the result.
    QTimer bekci;
    QObject::connect(&bekci, &QTimer::timeout, [&] {
        if (ekran.nav.derinlik() > 1)
            ekran.nav.pop(std::any(std::vector<OgrenciPtr>{secilen}));
    });
    bekci.start(10);
    // An empty screen takes the place of the selection screen; the route has to be known to the
    // navigation, because the run pushes it by name.
    ekran.nav.kaydet(QLatin1String(EokulHelper::ogrenciSecimRota), [] { return new EkranBase; });
    calistir(*c);
    ASSERT_EQ(sonuc->okullar.size(), 1u);
    EXPECT_EQ(numaralar(sonuc->okullar[0]), std::vector<int>{3});
    // The skipped rows are not counted either, and the phone page is asked once, where an
    // unfiltered run asks for three students.
    EXPECT_EQ(c->eklenenSayisi, 1);
    EXPECT_TRUE(sonuc->isFiltreli);
    EXPECT_EQ(sahte.eokul().istekler("/ilkOgretim/OGR/IOG02005.aspx/getVeri").size(), 1);
}

TEST_F(BilgiAliciTest, AHighSchoolIsReadKindByKind)
{
    liseKur();
    auto c = ac();
    ekran.dialog->kabulEt({}, {0, 1});
    calistir(*c);
    EXPECT_EQ(kapanis, 1);
    ASSERT_EQ(sonuc->okullar.size(), 2u);
    // Each high-school kind becomes a school of its own, with the kind in brackets after the name.
    EXPECT_EQ(sonuc->okullar[0]->ad, QStringLiteral("FEN LİSESİ(Anadolu Lisesi)"));
    EXPECT_EQ(sonuc->okullar[1]->ad, QStringLiteral("FEN LİSESİ(Fen Lisesi)"));
    // Bora has no number: shown and counted, not stored.
    EXPECT_EQ(numaralar(sonuc->okullar[0]), (std::vector<int>{21, 23}));
    // Three students of the first kind and one of the second make 4, although three are stored,
    // because Bora is counted as well.
    EXPECT_EQ(c->eklenenSayisi, 4);
    const OgrenciData& ayse = *sonuc->okullar[0]->ogrenciler[0];
    EXPECT_EQ(ayse.tcKimlikNo, QStringLiteral("11111111110"));
    EXPECT_EQ(ayse.sinif, 9);
    EXPECT_EQ(ayse.sube, QStringLiteral("A-Sayısal"));
    EXPECT_TRUE(ayse.resim);
    EXPECT_EQ(ayse.babaTelefon, QStringLiteral("05001112233"));
    EXPECT_EQ(ayse.anneTelefon, QString());   // five characters
    const OgrenciData& canan = *sonuc->okullar[0]->ogrenciler[1];
    EXPECT_EQ(canan.sube, QStringLiteral("Dil"));   // bracketed part without "/"
    EXPECT_FALSE(canan.resim);                      // no identity number: no extras
    EXPECT_FALSE(canan.babaTelefon);
    EXPECT_EQ(sonuc->okullar[1]->ogrenciler[0]->sube, QStringLiteral("C"));   // no ")"

    // The choose-student post names the student as "tc@no"; the phone methods carry the body.
    bool secildi = false;
    for (const auto& i : sahte.eokul().istekler("/OrtaOgretim/OGR/OOG01001.aspx"))
        if (i.yontem == "POST")
            for (const auto& [ad, deger] : SahteEokul::formAlanlari(i.govde))
                if (ad == QLatin1String("hdnSecimKnt") && deger == QLatin1String("11111111110@21"))
                    secildi = true;
    EXPECT_TRUE(secildi);
    EXPECT_EQ(sahte.eokul().istekler("/OrtaOgretim/OGR/OOG02005.aspx/getVeri")[0].govde,
              R"({"Keys":["state"],"Degerler":["-1"]})");
    // The photo is asked for by identity number in the query, which is why a student without one
    // gets no photo.
    EXPECT_EQ(sahte.eokul().istekler("/OrtaOgretim/OKL/OKLResimGosterListe.aspx")[0].sorgu, "dataTC=11111111110");
}

TEST_F(BilgiAliciTest, AKindListedTwiceIsReadOnceAndASecondRunAdds)
{
    liseKur();
    auto c = ac();
    // Replaces what the sign-in check has found with the same kind twice. The second entry has to
    // be dropped; if it were read again, the entry page would be asked for more than three times.
    c->girisBilgileri.okulTypeListe = {OkulType::lise, OkulType::lise};
    ekran.dialog->reddet();
    calistir(*c);
    // The kind's entry page once, then once per high-school kind.
    EXPECT_EQ(sahte.eokul().istekler("/OrtaOgretim/OGR/OOG00001.aspx").size(), 3);
    ASSERT_EQ(sonuc->okullar.size(), 2u);

    fen = xmlListe({{{"OGR_ADI", "Efe"}, {"OGR_SOYADI", "Işık"}, {"OGR_NO", "32"}, {"SINIFI", "12. Sınıf / D Şubesi"}}});
    // The same controller checks the session again before its second run, which writes into the
    // same result object.
    auto kontrol = c->girisKontrol();
    QCoro::waitFor(kontrol);
    ekran.dialog->reddet();
    calistir(*c);
    // The second school is found again rather than created anew: 31 is left from the first run,
    // and 32 from the changed list is added behind it.
    EXPECT_EQ(numaralar(sonuc->okullar[1]), (std::vector<int>{31, 32}));
}

TEST_F(BilgiAliciTest, FaultsLeaveTheirMarkOnTheResult)
{
    using T = EokulSonucData::Tamamlanma;
    // One row for each kind of fault. The transfers that fail or stall leave yarimKaldi, while
    // replies that arrive but cannot be accepted leave beklenmedik. The screen stays open in all
    // rows, so that the message can be read.
    struct Durum {
        const char* ad;
        std::function<void(BilgiAliciTest&)> hazirla;
        T tamamlanma;
        bool kapanir;
        QString hata;   // the red text; empty: any
        bool oturumSilinir;
    };
    const Durum durumlar[] = {
        {"error page mid-run",
         [](BilgiAliciTest& t) { t.sahte.sayfa("/OrtaOgretim/OGR/OOG01001.aspx", "<img src=\"images/hata.jpg\">", 200); }, T::yarimKaldi,
         false, QStringLiteral("Oturum sonlandı giriş yapıp tekrar deneyin"), true},
        {"500 on the search page",
         [](BilgiAliciTest& t) { t.sahte.sayfa("/OrtaOgretim/OGR/OOG01001.aspx", "<p>hata</p>", 500); }, T::yarimKaldi, false,
         EokulBaseController::hataMetni(QStringLiteral("5")), false},
        {"bad XML", [](BilgiAliciTest& t) { t.anadolu = "<NewDataSet><Table><OGR_NO>1</OGR_NO>"; }, T::beklenmedik, false, {}, false},
        {"a DOCTYPE",
         [](BilgiAliciTest& t) { t.anadolu = "<!DOCTYPE x><NewDataSet><Table><OGR_NO>1</OGR_NO></Table></NewDataSet>"; },
         T::beklenmedik, false, {}, false},
        {"an entity bomb",
         [](BilgiAliciTest& t) {
             // Expanded, the entity has just 80 characters, eight times ten, so a size limit
             // cannot be what ends this run; the document type alone is enough, as the row before
             // shows.
             t.anadolu = R"(<?xml version="1.0"?><!DOCTYPE l [<!ENTITY a "aaaaaaaaaa"><!ENTITY b "&a;&a;&a;&a;&a;&a;&a;&a;">]><NewDataSet><Table><OGR_ADI>&b;</OGR_ADI></Table></NewDataSet>)";
         },
         T::beklenmedik, false, {}, false},
        {"a number that is no integer",
         [](BilgiAliciTest& t) { t.anadolu = xmlListe({{{"OGR_NO", "Ayşe"}, {"OGR_ADI", "21"}}}); }, T::beklenmedik, false, {},
         false},
        {"a body over the cap",
         [](BilgiAliciTest& t) {
             // The name alone has 6000 bytes against a limit of 4000. The limit is lowered after
             // the sign-in check, so it is the list that meets it.
             EokulAyar::setEnBuyukGovde(4000);
             t.anadolu = xmlListe({{{"OGR_ADI", QByteArray(6000, 'x')}, {"OGR_NO", "1"}}});
         },
         T::beklenmedik, false, {}, false},
        {"a stall",
         [](BilgiAliciTest& t) {
             // The server holds this reply back, so the run can end only by the time limit; 400 ms
             // keeps the wait short.
             EokulAyar::setZamanAsimiMs(400);
             SenaryoYanit takil;
             takil.takil = true;
             t.sahte.site(SahteEokul::Site::eokulIkinci).ayarla("POST", "/OrtaOgretim/OGR/OOG01001.aspx/GetKayitlar", takil);
         },
         T::yarimKaldi, false, {}, false},
    };
    // Each round builds its state anew, because the rows before it have changed the replies, both
    // limits and possibly the stored session. The replies are cleared before liseKur() sets them
    // again. The list in anadolu is not restored, so a row that needs a good list has to set it
    // itself.
    for (const auto& d : durumlar) {
        sahte.eokul().temizle();
        sahte.site(SahteEokul::Site::eokulIkinci).temizle();
        EokulAyar::setZamanAsimiMs(60000);
        EokulAyar::setEnBuyukGovde(32 * 1024 * 1024);
        sonuc = std::make_shared<EokulSonucData>();
        kapanis = 0;
        depo[EokulOturum::anahtar] = "ASP.NET_SessionId=gizliCerez42";
        liseKur();
        auto c = ac();
        ASSERT_EQ(c->durum(), DurumType::baslamadi) << d.ad;
        // The fault is set after ac(), so the sign-in check still passes and the fault meets the
        // run itself.
        d.hazirla(*this);
        ekran.dialog->reddet();
        calistir(*c);
        EXPECT_EQ(sonuc->tamamlanma, d.tamamlanma) << d.ad;
        EXPECT_EQ(kapanis > 0, d.kapanir) << d.ad;
        EXPECT_FALSE(c->isYukleniyor()) << d.ad;
        EXPECT_FALSE(c->hataMesaji().isEmpty()) << d.ad;
        if (!d.hata.isEmpty()) {
            EXPECT_EQ(c->hataMesaji(), d.hata) << d.ad;
        }
        EXPECT_EQ(depoda(EokulOturum::anahtar) == "", d.oturumSilinir) << d.ad;
    }
}

TEST_F(BilgiAliciTest, ShiftedGradeColumnsAreUnexpectedButAPagerRowIsNot)
{
    ilkokulKur();
    // Takes the place of the reply that ilkokulKur() has set for the same address, so the class
    // page is kept and just the lists differ.
    sahte.eokul().ayarla("POST", "/ilkOgretim/OKL/IOK10007.aspx", [](const SunucuIstek& i) {
        if (!i.govde.contains("btnListele"))
            return aliciHtml(R"(<select id="ddlDersler"><option value="11">Türkçe</option></select>)");
        // The number cell "1 2 3" is no integer, but no row follows it, so it is taken for the
        // page links under the table and ends the list quietly.
        if (i.govde.contains("ddlSinifiSubesi=101"))
            return aliciHtml(notListesi({{"12", "Ali Yılmaz", ""}, {"1 2 3", "Sayfa", ""}}));   // pager row last
        // Here the first data row has the name in the number cell and another row follows, so the
        // columns do not fit. Reading stops there, and student 4 of the next row is not stored
        // either.
        return aliciHtml(notListesi({{"Deniz Kaya", "3", ""}, {"4", "Ece Ay", ""}}));          // shifted
    });
    auto c = ac();
    ekran.dialog->reddet();
    calistir(*c);
    EXPECT_EQ(sonuc->tamamlanma, EokulSonucData::Tamamlanma::beklenmedik);
    // What was read before the fault is kept: student 12 of the first class stays in the result.
    EXPECT_EQ(numaralar(sonuc->okullar[0]), std::vector<int>{12});
    EXPECT_EQ(kapanis, 0);
}

TEST_F(BilgiAliciTest, BitirEndsTheRunAndLateRepliesAreHarmless)
{
    liseKur();
    SenaryoYanit yavas;
    // The list reply takes 300 ms and the cancel comes after 150 ms, so the run is ended while it
    // still waits for the list.
    yavas.gecikmeMs = 300;
    yavas.govde = anadolu;
    sahte.site(SahteEokul::Site::eokulIkinci).ayarla("POST", "/OrtaOgretim/OGR/OOG01001.aspx/GetKayitlar", yavas);
    auto c = ac();
    ekran.dialog->reddet();
    // The timer can fire because calistir() keeps the event loop turning, and the reference to c
    // stays valid for as long as that call blocks.
    QTimer::singleShot(150, [&] { c->iptalEt(); });
    calistir(*c);
    EXPECT_TRUE(sonuc->isIptal);
    EXPECT_EQ(kapanis, 1);   // by the early end, not again by the run
    EXPECT_TRUE(c->isIptalEdildi());
    EXPECT_EQ(sonuc->isAlindi(), false);
    // Past the held reply's 300 ms: the late reply comes and closes nothing.
    QTest::qWait(400);
    EXPECT_EQ(kapanis, 1);

    // A controller released mid-run is never touched again.
    sonuc = std::make_shared<EokulSonucData>();
    auto d = ac();
    ekran.dialog->reddet();
    const auto listeIstekleri = [&] {
        return sahte.site(SahteEokul::Site::eokulIkinci).istekler("/OrtaOgretim/OGR/OOG01001.aspx/GetKayitlar").size();
    };
    // The first run has asked for the same list already, so the wait below compares with this
    // count and not with zero.
    const auto once = listeIstekleri();
    // The run is started but not waited for, because the controller is to be released while its
    // coroutine hangs on the held list. The result object belongs to the fixture as well, so it
    // can still be looked at afterwards.
    auto t = d->baslat();
    // Mid-run: the held list is asked for.
    kosulGerceklesene([&] { return listeIstekleri() > once; }, 10000);
    d.reset();
    // Past the held reply's 300 ms: it comes to no one.
    QTest::qWait(400);
    EXPECT_FALSE(sonuc->isAlindi());
}

TEST_F(BilgiAliciTest, TheLogKeepsNoPersonalData)
{
    ilkokulKur();
    // The value of "d" is a text where a list is expected. The run then has a failure to log while
    // it holds a student's data, the moment at which such data could slip into a message.
    sahte.eokul().ayarla("POST", "/ilkOgretim/OGR/IOG02006.aspx/getVeri", aliciJson(R"({"d":"bozuk"})"));
    auto c = ac();
    ekran.dialog->kabulEt({}, {0, 1});
    calistir(*c);
    const QStringList gizli = {QStringLiteral("Ali Veli"), QStringLiteral("Yılmaz"), QStringLiteral("05321234567"),
                               QStringLiteral("gizliCerez42"), QStringLiteral("baska.example"), QStringLiteral("ATATÜRK"),
                               QStringLiteral("no=12")};
    // An empty log would pass the loop below without proving anything, so there has to be at least
    // one entry.
    ASSERT_FALSE(GenelHiveServis::_log().values().empty());
    for (const auto& log : GenelHiveServis::_log().values())
        for (const QString& g : gizli)
            EXPECT_FALSE(log->mesaj.contains(g) || log->konum.contains(g)) << qPrintable(log->mesaj + " @ " + log->konum);
}

TEST_F(BilgiAliciTest, AFailedFatherPageEndsPrimaryPhonesButHighSchoolOnesGoOn)
{
    // The father's request fails with 500 in both rows. In a primary school the phone step ends
    // with it, so the mother's page gets 0 posts. In a high school the two are asked separately,
    // which gives 3 posts: Ayşe, Bora and Doğa, the students with an identity number.
    const struct {
        const char* ad;
        bool lise;
        QByteArray babaVeri;
        QByteArray anneVeri;
        int anneIstekleri;   // mother page-method posts of the run
        QString yer;         // where the failure is logged
    } durumlar[] = {
        {"primary", false, "/ilkOgretim/OGR/IOG02005.aspx/getVeri", "/ilkOgretim/OGR/IOG02006.aspx/getVeri", 0,
         QStringLiteral("BilgiAliciController:_ilkOgretimTelefonAl")},
        {"high school", true, "/OrtaOgretim/OGR/OOG02005.aspx/getVeri", "/OrtaOgretim/OGR/OOG02006.aspx/getVeri", 3,
         QStringLiteral("BilgiAliciController->telefonBaba")},
    };
    for (const auto& d : durumlar) {
        sahte.eokul().temizle();
        sahte.site(SahteEokul::Site::eokulIkinci).temizle();
        sonuc = std::make_shared<EokulSonucData>();
        // Cleared in each round, so the place found below was logged by this run.
        GenelHiveServis::_log().clear();
        if (d.lise)
            liseKur();
        else
            ilkokulKur();
        // Has to follow the setup above, which scripts a good answer for this very address.
        sahte.eokul().ayarla("POST", d.babaVeri, aliciHtml("<p>hata</p>", 500));
        ekiyleCalistir(&EokulAlinacakData::isViruTelefonlari);
        EXPECT_EQ(sonuc->tamamlanma, EokulSonucData::Tamamlanma::yarimKaldi) << d.ad;
        ASSERT_FALSE(sonuc->okullar.empty()) << d.ad;
        const OgrenciData& ilk = *sonuc->okullar[0]->ogrenciler[0];
        EXPECT_FALSE(ilk.babaTelefon) << d.ad;
        // The question is whether a value is there, not what it is: the high-school mother's
        // number may be an empty text and still show that her page was asked.
        EXPECT_EQ(ilk.anneTelefon.has_value(), d.lise) << d.ad;
        EXPECT_EQ(sahte.eokul().istekler(d.anneVeri).size(), d.anneIstekleri) << d.ad;
        bool loglandi = false;
        for (const auto& log : GenelHiveServis::_log().values())
            loglandi = loglandi || log->konum == d.yer;
        EXPECT_TRUE(loglandi) << d.ad;
    }
}

TEST_F(BilgiAliciTest, HighSchoolGenderIsAskedAfterChoosingTheStudent)
{
    liseKur();
    sahte.sayfa("/OrtaOgretim/OGR/OOG02003.aspx", "<p>cinsiyet</p>");
    sahte.eokul().ayarla("POST", "/OrtaOgretim/OGR/OOG02003.aspx/getVeri", aliciJson(R"({"d":[{"cinsiyet":"KIZ"}]})"));
    ekiyleCalistir(&EokulAlinacakData::isCinsiyet);
    EXPECT_EQ(sonuc->tamamlanma, EokulSonucData::Tamamlanma::tamamlandi);
    ASSERT_EQ(sonuc->okullar.size(), 2u);
    EXPECT_EQ(sonuc->okullar[0]->ogrenciler[0]->cinsiyet, 2);
    EXPECT_FALSE(sonuc->okullar[0]->ogrenciler[1]->cinsiyet);   // no identity number: not asked
    // Ayşe, Bora (stored without a number) and Doğa.
    const auto veri = sahte.eokul().istekler("/OrtaOgretim/OGR/OOG02003.aspx/getVeri");
    ASSERT_EQ(veri.size(), 3);
    EXPECT_EQ(veri[0].govde, R"({"Keys":["state"],"Degerler":["-1"]})");
    EXPECT_EQ(veri[0].basliklar.value("content-type"), "application/json");
    // The page itself is opened before its method is called, so it is asked for three times as
    // well.
    EXPECT_EQ(sahte.eokul().istekler("/OrtaOgretim/OGR/OOG02003.aspx").size(), 3);
}

TEST_F(BilgiAliciTest, WithCoursesEveryPrimaryCourseListIsRead)
{
    ilkokulKur();
    const auto c = ekiyleCalistir(&EokulAlinacakData::isDersler);
    EXPECT_EQ(sonuc->tamamlanma, EokulSonucData::Tamamlanma::tamamlandi);
    ASSERT_EQ(sonuc->okullar.size(), 1u);
    const OkulPtr okul = sonuc->okullar[0];
    EXPECT_EQ(numaralar(okul), (std::vector<int>{12, 7, 3}));
    // Two classes with two courses each; the option -1 is a prompt and gives no course.
    ASSERT_EQ(okul->dersler.size(), 4u);
    const struct {
        const char* ad;
        int sinif;
        const char* sube;
        size_t ogrenci;
    } dersler[] = {{"Türkçe", 5, "A", 2}, {"Matematik", 5, "A", 2}, {"Türkçe", 12, "B", 1}, {"Matematik", 12, "B", 1}};
    for (size_t i = 0; i < okul->dersler.size(); ++i) {
        EXPECT_EQ(okul->dersler[i]->ad, QString::fromUtf8(dersler[i].ad)) << i;
        EXPECT_EQ(okul->dersler[i]->sinif, dersler[i].sinif) << i;
        EXPECT_EQ(okul->dersler[i]->sube, QLatin1String(dersler[i].sube)) << i;
        EXPECT_EQ(okul->dersler[i]->ogrenciler.size(), dersler[i].ogrenci) << i;
    }
    // The first course's records are the school's; a later course keeps records of its own.
    EXPECT_EQ(okul->dersler[0]->ogrenciler[0], okul->ogrenciler[0]);
    // Both lists title their column "1. Sınav", so a record shared by two courses could hold just
    // one of the two grades.
    EXPECT_NE(okul->dersler[1]->ogrenciler[0], okul->ogrenciler[0]);
    EXPECT_EQ(okul->dersler[1]->ogrenciler[0]->dersNotlari.at(QStringLiteral("1. Sınav")), QStringLiteral("85"));
    int postlar = 0;
    for (const auto& p : sahte.eokul().istekler("/ilkOgretim/OKL/IOK10007.aspx"))
        postlar += p.yontem == "POST";
    EXPECT_EQ(postlar, 6);   // per class: the class, then each course
    EXPECT_EQ(c->eklenenSayisi, 7);
}

TEST_F(BilgiAliciTest, HighSchoolCourseListsAreReadClassByClassUntilABadNumber)
{
    liseKur();
    sahte.sayfa("/OrtaOgretim/OKL/OOK00001.aspx", "<p>okul</p>");
    sahte.sayfa("/OrtaOgretim/OKL/OOK07003.aspx",
                R"(<input type="hidden" name="__VIEWSTATE" value="s"/><input type="hidden" name="RaporEkranKodu" value="9"/>)" + aliciYilSecimi +
                    R"(<select id="Us_SinifSube1_ddlSinifSube"><option value="-1">Seçiniz</option><option value="201">9. Sınıf / A Şubesi</option>)"
                    R"(<option value="202">10. Sınıf / B Şubesi</option><option value="203">11. Sınıf / C Şubesi</option></select>)");
    sahte.eokul().ayarla("POST", "/OrtaOgretim/OKL/OOK07003.aspx", [](const SunucuIstek& i) {
        QString sinif;
        bool liste = false;
        for (const auto& [ad, deger] : SahteEokul::formAlanlari(i.govde)) {
            // The class arrives under two names: the first post uses the field of the page, the
            // list post uses ddlSinifiSubesi. Reading both lets one handler answer both steps.
            if (ad == QLatin1String("Us_SinifSube1$ddlSinifSube") || ad == QLatin1String("ddlSinifiSubesi"))
                sinif = deger;
            liste = liste || ad == QLatin1String("btnListele");
        }
        // Class 202 gets a page without a course select, which is no fault: the class is passed
        // over and the run goes on to 203. The other classes get a state made from their own id,
        // such as "d201", so a mixed-up state would show in the next post.
        if (!liste)
            return sinif == QLatin1String("202")
                       ? aliciHtml("<p>ders yok</p>")
                       : aliciHtml(R"(<input type="hidden" name="__VIEWSTATE" value="d)" + sinif.toUtf8() +
                                   R"("/><select id="ddlDersler"><option value="-1">Seç</option><option value="61">Fizik</option><option value="62">Kimya</option></select>)");
        // The middle row has the name in the number cell and is followed by another row, so it
        // cannot pass for page links. Student 51 is read before it; 52 is not reached.
        if (sinif == QLatin1String("203"))
            return aliciHtml(notListesi({{"51", "Ece Ay", ""}, {"Ece", "51", ""}, {"52", "Efe Su", ""}}));
        return aliciHtml(notListesi({{"21", "Ayşe Nur Demir", ""}, {"22", "Tek", ""}}));
    });
    ekiyleCalistir(&EokulAlinacakData::isDersler);
    // The number cell of the third class is no integer: the routine ends there, for the first kind.
    EXPECT_EQ(sonuc->tamamlanma, EokulSonucData::Tamamlanma::beklenmedik);
    EXPECT_EQ(kapanis, 0);
    ASSERT_EQ(sonuc->okullar.size(), 2u);
    const OkulPtr okul = sonuc->okullar[0];
    // Class 201 gives Fizik and Kimya, 202 gives none, and 203 ends in its first course, whose one
    // good row is still kept.
    ASSERT_EQ(okul->dersler.size(), 3u);
    EXPECT_EQ(okul->dersler[0]->ad, QStringLiteral("Fizik"));
    EXPECT_EQ(okul->dersler[1]->ad, QStringLiteral("Kimya"));
    EXPECT_EQ(okul->dersler[2]->sinif, 11);
    EXPECT_EQ(okul->dersler[2]->sube, QStringLiteral("C"));
    ASSERT_EQ(okul->dersler[0]->ogrenciler.size(), 2u);
    // A course record: the name split, the class's level and branch, the grades, no identity or extras.
    const OgrenciData& ayse = *okul->dersler[0]->ogrenciler[0];
    // The grades are not part of the JSON text, so the next line checks them apart.
    EXPECT_EQ(ayse.toJson().dump(), R"({"a":null,"b":"Ayşe Nur","c":"Demir","d":9,"e":"A","f":21,"g":null,"h":null,"k":null})");
    EXPECT_EQ(ayse.dersNotlari.at(QStringLiteral("1. Sınav")), QStringLiteral("85"));
    EXPECT_FALSE(okul->dersler[0]->ogrenciler[1]->ad);
    ASSERT_EQ(okul->dersler[2]->ogrenciler.size(), 1u);   // the rows before the bad one
    EXPECT_EQ(okul->dersler[2]->ogrenciler[0]->numara, 51);

    QList<SunucuIstek> formlar;
    for (const auto& p : sahte.eokul().istekler("/OrtaOgretim/OKL/OOK07003.aspx"))
        if (p.yontem == "POST")
            formlar << p;
    ASSERT_GE(formlar.size(), 2);
    using Alanlar = QList<QPair<QString, QString>>;
    EXPECT_EQ(SahteEokul::formAlanlari(formlar[0].govde),
              (Alanlar{{"__VIEWSTATE", "s"}, {"Us_SinifSube1$ddlSinifSube", "201"}, {"OKLMenu1$ddlHizliOgretimYili", "2025"},
                       {"hdnDonem", "2025"}, {"OKLMenu1$ddlOkulAltTur", "3"}, {"hdnOkulAltTur", "3"}}));
    // The list post continues from the class reply: it carries the state "d201", the first real
    // course 61 and the class under its second name, and btnListele makes it a request for the
    // list.
    EXPECT_EQ(SahteEokul::formAlanlari(formlar[1].govde),
              (Alanlar{{"__VIEWSTATE", "d201"}, {"ddlDersler", "61"}, {"ddlSinifiSubesi", "201"}, {"hdnDonem", "2025"},
                       {"OKLMenu1$ddlHizliOgretimYili", "2025"}, {"btnListele", "Listele"}, {"hdnListe", "1"}, {"hdnGizli", "0"},
                       {"hdnCheck", "-1"}, {"hdnDersKodu", "-1"}}));
    EXPECT_EQ(formlar[1].basliklar.value("origin").toStdString(), EokulAyar::kok(EokulAyar::Site::eokulIkinci).toStdString());
}

TEST_F(BilgiAliciTest, TheErrorPageOnAClassPageEndsTheRunAndTheSession)
{
    ilkokulKur();
    const QByteArray sinifSayfasi = aliciYilSecimi + R"(<select id="ddlSinifiSubesi"><option value="101">5. Sınıf / A Şubesi</option></select>)";
    // Counts the reads of the class page. The first gives the classes and gets a good page; the
    // second comes before the class is posted and gets the error page. The run has to stop there,
    // so no post may follow.
    int okuma = 0;
    sahte.eokul().ayarla("GET", "/ilkOgretim/OKL/IOK10007.aspx", [&okuma, sinifSayfasi](const SunucuIstek&) {
        return aliciHtml(++okuma == 1 ? sinifSayfasi : QByteArray(R"(<img src="images/hata.jpg">)"));
    });
    const auto c = ekiyleCalistir(nullptr);
    EXPECT_EQ(okuma, 2);
    EXPECT_EQ(c->durum(), DurumType::hata);
    EXPECT_EQ(c->hataMesaji(), QStringLiteral("Oturum sonlandı giriş yapıp tekrar deneyin"));
    EXPECT_EQ(sonuc->tamamlanma, EokulSonucData::Tamamlanma::yarimKaldi);
    EXPECT_EQ(kapanis, 0);
    // The error page means that the session is over, so the stored cookie is cleared too and the
    // next check starts without it.
    EXPECT_EQ(depoda(EokulOturum::anahtar), "");
    for (const auto& i : sahte.eokul().istekler("/ilkOgretim/OKL/IOK10007.aspx"))
        EXPECT_NE(i.yontem, QByteArray("POST"));
}

// The progress screen in a real window: the buttons by state, then the students with their photos.
TEST_F(BilgiAliciTest, TheProgressScreenListsStudentsWithPhotosInAWindow)
{
    liseKur();
    // The route has to be registered before push() can open the screen by its name.
    BilgiAliciEkran::kaydet();
    ekran.kap.resize(900, 650);
    ekran.kap.show();
    ekran.kap.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&ekran.kap));
    // The focus check below needs an active window; in an inactive one focusWidget() would give
    // nothing to compare with.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&ekran.kap));
    auto* e = qobject_cast<BilgiAliciEkran*>(
        ekran.nav.push(QLatin1String(BilgiAliciEkran::rota), BilgiAliciControllerArgument{sonuc, EokulTalepData::getEokulTalepData({})}));
    ASSERT_TRUE(e);
    kosulGerceklesene([&] { return e->c()->durum() == DurumType::baslamadi; }, 10000);
    ASSERT_EQ(e->c()->durum(), DurumType::baslamadi);
    EXPECT_TRUE(e->alDugmesi()->isVisible());
    EXPECT_TRUE(e->cikisDugmesi()->isVisible());
    EXPECT_FALSE(e->girisDugmesi()->isVisible());
    EXPECT_EQ(e->alDugmesi()->focusPolicy(), Qt::StrongFocus);
    // It opens on the run's button, not on the list that fills only during the run, which is named.
    kosulGerceklesene([&] { return QApplication::focusWidget() == e->alDugmesi(); }, 5000);
    EXPECT_EQ(QApplication::focusWidget(), e->alDugmesi());
    EXPECT_FALSE(e->liste()->gorunum()->accessibleName().isEmpty());

    int kapandi = 0;
    // Replaces the closing action by a counter, so the screen stays open after the run and its
    // list can be looked at.
    e->c()->kapatici = [&kapandi] { ++kapandi; };
    ekran.dialog->kabulEt({}, {1});   // photos
    e->alDugmesi()->click();
    kosulGerceklesene([&] { return kapandi != 0; }, 10000);
    ASSERT_EQ(kapandi, 1);
    // The rows grow in.
    kosulGerceklesene([&] { return e->liste()->state()->gosterilenler().size() == 4u; }, 10000);
    EXPECT_EQ(e->liste()->state()->gosterilenler().size(), 4u);
    // Ayşe is the first student read and stands last, so new rows are put in front. The count of 4
    // includes Bora, who is shown although he is not stored.
    const SatirGorunum ilk = BilgiAliciEkran::satir(e->liste()->state()->gosterilenler().back());
    EXPECT_EQ(ilk.baslik, QStringLiteral("Ayşe Demir"));
    EXPECT_FALSE(ilk.ikon.isNull());
    EXPECT_TRUE(e->liste()->isVisible());
    EXPECT_FALSE(e->c()->isYukleniyor());
    // A picture of the window is written if the variable names a folder; otherwise this step is
    // skipped.
    const QString klasor = qEnvironmentVariable("MORVENA_EKRAN_KLASORU");
    if (!klasor.isEmpty()) {
        EXPECT_TRUE(ekran.kap.grab().save(klasor + QStringLiteral("/eokul_bilgi_alici.png")));
    }

    // Signing out shows the sign-in button alone.
    auto kapat = e->c()->oturumuKapat();
    QCoro::waitFor(kapat);
    EXPECT_TRUE(e->girisDugmesi()->isVisible());
    EXPECT_FALSE(e->alDugmesi()->isVisible());

    // "Bitir" closes this screen only.
    e->c()->kapatici = {};
    // Turns null if the first screen is destroyed, so the last check shows that it is still alive
    // and on top again.
    QPointer<BilgiAliciEkran> izle(e);
    auto* yeni = qobject_cast<BilgiAliciEkran*>(
        ekran.nav.push(QLatin1String(BilgiAliciEkran::rota), BilgiAliciControllerArgument{sonuc, EokulTalepData::getEokulTalepData({})}));
    ASSERT_TRUE(yeni);
    // The second screen has to finish its own preparation first, or that would change the loading
    // flag set by hand below.
    kosulGerceklesene([&] { return yeni->controller()->asama() == ControllerBase::Asama::hazir; }, 10000);
    QPointer<BilgiAliciEkran> yeniIzle(yeni);
    const int derinlik = ekran.nav.derinlik();
    // Puts the screen into its loading state without a run, which is when the cancel button can be
    // shown. If the button is not visible, iptalEt() is called directly; in both cases exactly one
    // screen has to leave the stack.
    yeni->c()->isYukleniyor.set(true);
    auto* bitir = yeni->findChild<QPushButton*>(QStringLiteral("loaderIptal"));
    if (bitir && bitir->isVisible())
        bitir->click();
    else
        yeni->c()->iptalEt();
    kosulGerceklesene([&] { return ekran.nav.derinlik() == derinlik - 1; }, 10000);
    EXPECT_EQ(ekran.nav.derinlik(), derinlik - 1);
    EXPECT_EQ(ekran.nav.mevcut(), izle.data());
}

} // namespace eokul
