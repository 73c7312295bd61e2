// Every failed sign-in in the real program says why: a fresh start against a peer that fails in
// one way, the sign-in screen filled in as a person does, and the notification read off the screen.
#include "gercek_program.h"

#include "destek/dusman_sunucu.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QSslConfiguration>

using namespace gercek_program;

namespace {

// The texts of the notifications and dialogs on show.
QStringList gosterilenler()
{
    QStringList l;
    for (QWidget* w : tumu()) {
        if (!w->isVisible())
            continue;
        const bool bildirim = w->objectName() == QLatin1String("bildirimCubugu");
        if (!bildirim && !qobject_cast<QDialog*>(w))
            continue;
        QStringList parcalar;
        for (QLabel* e : w->findChildren<QLabel*>())
            if (e->isVisible() && !e->text().isEmpty())
                parcalar << e->text();
        l << parcalar.join(QStringLiteral(" / "));
    }
    return l;
}

} // namespace

// One sign-in: GIRIS_EPOSTA and GIRIS_SIFRE typed in, GIRIS_BEKLENEN (parts joined by "|") on show.
TEST(GirisNedeniAdim, DISABLED_Giris)
{
    ::testing::UnitTest::GetInstance()->listeners().Append(new AdimBitisi(QStringLiteral("GirisNedeniAdim")));
    Program& p = *new Program;
    ASSERT_TRUE(p.acildi);
    ASSERT_TRUE(bekle([] { return ekran(QStringLiteral("KullaniciWebOturumAcmaEkran")) != nullptr; }, 30000));
    tikla(adli(ekran(QStringLiteral("KullaniciWebOturumAcmaEkran")), QStringLiteral("girisLinki")));
    ASSERT_TRUE(bekle([] { return ekran(QStringLiteral("KullaniciGirisEkran")) != nullptr; }));
    QWidget* giris = ekran(QStringLiteral("KullaniciGirisEkran"));
    yaz(giris, metin("email"), qEnvironmentVariable("GIRIS_EPOSTA"));
    yaz(giris, metin("sifre"), qEnvironmentVariable("GIRIS_SIFRE"));
    QStringList gorulen;
    const auto topla = [&] {
        for (const QString& s : gosterilenler())
            if (!gorulen.contains(s))
                gorulen << s;
    };
    topla();
    const QStringList onceki = gorulen;
    tikla(dugme(giris, metin("girisYap")));
    const QStringList beklenen = qEnvironmentVariable("GIRIS_BEKLENEN").split(u'|');
    const auto bulundu = [&] {
        topla();
        for (const QString& s : gorulen) {
            if (onceki.contains(s))
                continue;
            bool hepsi = true;
            for (const QString& b : beklenen)
                hepsi = hepsi && s.contains(b);
            if (hepsi)
                return true;
        }
        return false;
    };
    EXPECT_TRUE(bekle(bulundu, 40000)) << "expected: " << qPrintable(beklenen.join(QStringLiteral(" + ")))
                                       << "\nshown: " << qPrintable(gorulen.join(QStringLiteral("\n       ")));
    EXPECT_FALSE(ekran(QStringLiteral("AnaEkran")));
}

namespace {

// An account on the stand-in, made through its own interface.
bool hesapOlustur(const QString& port, const QString& eposta, const QString& sifre)
{
    QNetworkAccessManager ag;
    QNetworkRequest r(QUrl(QStringLiteral("https://127.0.0.1:%1/servis/islem").arg(port)));
    QSslConfiguration c = QSslConfiguration::defaultConfiguration();
    c.addCaCertificates(QStringLiteral(MORVENA_SERVIS_SERTIFIKA));
    r.setSslConfiguration(c);
    r.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/json"));
    const Json d = {{"a", ""}, {"b", eposta.toStdString()}, {"c", sifre.toStdString()}, {"d", "Ayse"}, {"e", "en"}, {"f", 0}};
    const Json talep = {{"s", 4}, {"i", 1}, {"d", d.dump()}, {"o", nullptr}};
    QNetworkReply* y = ag.post(r, QByteArray::fromStdString(talep.dump()));
    bekle([y] { return y->isFinished(); }, 10000);
    const Json cevap = Json::parse(y->readAll().toStdString(), nullptr, false);
    y->deleteLater();
    return cevap.is_object() && cevap.value("m", 0) == 1;
}

} // namespace

// The start-up's own calls meet the same peer and queue their notices before the sign-in's (the
// tutorial check's bare "The operation could not be completed." among them), so only a notice
// that carries both the sign-in's text and its cause counts.
TEST(GirisNedeni, HerBasarisizGirisNedeniniSoyler)
{
    Ortam o(QStringLiteral("GirisNedeniAdim"));
    ASSERT_TRUE(o.baslat(false));
    const QString eposta = QStringLiteral("neden@okul.com");
    const QString sifre = QStringLiteral("gizli123");
    ASSERT_TRUE(hesapOlustur(o.port, eposta, sifre));

    DusmanSunucu duz(DusmanSunucu::Kanal::duzHttp);
    DusmanSunucu dusman;
    const QString olamadi = metin("islemGerceklestirilemedi");
    struct Durum {
        const char* ad;
        std::optional<DusmanSunucu::Tur> tur;   // none: the stand-in
        bool duzHttp;
        bool guvenme;
        QString sifre;
        QStringList beklenen;
    };
    const Durum durumlar[] = {
        {"self-signed certificate", {}, false, true, sifre, {olamadi, metin("sunucuSertifikasiGuvenilmiyor")}},
        {"plain HTTP", DusmanSunucu::Tur::bozuk, true, false, sifre, {olamadi, metin("sunucuDuzHttpKonusuyor")}},
        {"garbage", DusmanSunucu::Tur::bozuk, false, false, sifre, {olamadi, metin("sunucuCevabiOkunamadi")}},
        {"JSON of another shape", DusmanSunucu::Tur::yanlisSekil, false, false, sifre,
         {olamadi, metin("sunucuCevabiBeklenenBicimdeDegil")}},
        {"500", DusmanSunucu::Tur::sunucuHatasi, false, false, sifre,
         {olamadi, metin("sunucuIstegiReddetti"), QStringLiteral("(HTTP 500)")}},
        {"oversized", DusmanSunucu::Tur::cokBuyuk, false, false, sifre, {olamadi, metin("sunucuCevabiCokBuyuk")}},
        {"closed connection", DusmanSunucu::Tur::kapatir, false, false, sifre, {olamadi, metin("sunucuBaglantiyiKapatti")}},
        {"wrong password", {}, false, false, QStringLiteral("yanlis99"),
         {metin("itemHatali").replace(QLatin1String("_item"), metin("sifre").toLower())}},
    };
    int i = 0;
    for (const Durum& d : durumlar) {
        SCOPED_TRACE(d.ad);
        QString host = QStringLiteral("127.0.0.1:") + o.port;
        if (d.duzHttp) {
            duz.setTur(*d.tur);
            host = duz.host();
        } else if (d.tur) {
            dusman.setTur(*d.tur);
            host = dusman.host();
        }
        o.ekOrtam = {{QStringLiteral("MORVENA_SERVIS_HOST"), host},
                     {QStringLiteral("MORVENA_SERVIS_SERTIFIKA"),
                      d.guvenme ? QString() : QStringLiteral(MORVENA_SERVIS_SERTIFIKA)},
                     {QStringLiteral("GIRIS_EPOSTA"), eposta},
                     {QStringLiteral("GIRIS_SIFRE"), d.sifre},
                     {QStringLiteral("GIRIS_BEKLENEN"), d.beklenen.join(u'|')}};
        QString cikti;
        EXPECT_EQ(o.calistir("Giris", QStringLiteral("ev%1").arg(++i), &cikti, 90000), 0) << qPrintable(cikti);
    }
}
