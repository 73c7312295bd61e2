// A failed sign-in in the real program is answered at once, with its cause, and nothing comes in
// front of that answer: a fresh start against a peer that fails in one way, the sign-in screen
// filled in as a person does, and every notice and dialog recorded as it comes on screen, from
// the start until 15 s after the press.
#include "gercek_program.h"

#include "destek/dusman_sunucu.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QPointer>
#include <QSslConfiguration>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <optional>
#include <vector>

using namespace gercek_program;

namespace {

// Every notification bar and dialog at the moment it is shown, with all its texts.
class Gosterilenler : public QObject {
public:
    struct Kayit {
        qint64 ms;
        QString metin;
        QPointer<QWidget> w;
    };

    Gosterilenler()
    {
        saat.start();
        qApp->installEventFilter(this);
    }
    ~Gosterilenler() override { qApp->removeEventFilter(this); }

    bool eventFilter(QObject* o, QEvent* e) override
    {
        if (e->type() != QEvent::Show)
            return false;
        auto* w = qobject_cast<QWidget*>(o);
        if (!w || (w->objectName() != QLatin1String("bildirimCubugu") && !qobject_cast<QDialog*>(w)))
            return false;
        QStringList parcalar;
        for (QLabel* l : w->findChildren<QLabel*>())
            if (!l->text().isEmpty())
                parcalar << l->text();
        kayitlar.push_back({saat.elapsed(), parcalar.join(QStringLiteral(" / ")), w});
        return false;
    }

    QElapsedTimer saat;
    std::vector<Kayit> kayitlar;
};

} // namespace

// One sign-in: GIRIS_EPOSTA and GIRIS_SIFRE typed in, at once, GIRIS_GECIKME_MS after the screen
// came, or (GIRIS_ONCE_BILDIRIM) while a notice of the start-up is on screen. The first notice
// after the press holds every part of GIRIS_BEKLENEN ("|" between them) within GIRIS_SINIR_MS;
// every notice from the start holds GIRIS_NEDEN when it is set. With GIRIS_ILK_CEVAPTA the phase
// ends at that first notice rather than watching on.
TEST(GirisNedeniAdim, DISABLED_Giris)
{
    ::testing::UnitTest::GetInstance()->listeners().Append(new AdimBitisi(QStringLiteral("GirisNedeniAdim")));
    auto* g = new Gosterilenler;
    Program& p = *new Program;
    ASSERT_TRUE(p.acildi);
    ASSERT_TRUE(bekle([] { return ekran(QStringLiteral("KullaniciWebOturumAcmaEkran")) != nullptr; }, 30000));
    if (qEnvironmentVariableIsSet("GIRIS_ONCE_BILDIRIM")) {
        ASSERT_TRUE(bekle([g] { return !g->kayitlar.empty(); }, 20000)) << "the start-up said nothing";
    }
    tikla(adli(ekran(QStringLiteral("KullaniciWebOturumAcmaEkran")), QStringLiteral("girisLinki")));
    ASSERT_TRUE(bekle([] { return ekran(QStringLiteral("KullaniciGirisEkran")) != nullptr; }));
    QWidget* giris = ekran(QStringLiteral("KullaniciGirisEkran"));
    yaz(giris, metin("email"), qEnvironmentVariable("GIRIS_EPOSTA"));
    yaz(giris, metin("sifre"), qEnvironmentVariable("GIRIS_SIFRE"));
    // Where the press falls among the start-up's own calls; none of them is waited for.
    if (const int gecikme = qEnvironmentVariableIntValue("GIRIS_GECIKME_MS"); gecikme > 0)
        QTest::qWait(gecikme);
    const qint64 basildi = g->saat.elapsed();
    tikla(dugme(giris, metin("girisYap")));
    const QStringList beklenen = qEnvironmentVariable("GIRIS_BEKLENEN").split(u'|');
    qint64 gorulenMs = -1;
    if (qEnvironmentVariableIsSet("GIRIS_ILK_CEVAPTA")) {
        // A bar of the press, seen on screen by this loop, which runs only while the program's
        // does: one shown but never drawn (the loop held up) does not count, nor a start-up bar
        // that says the same.
        const auto ekranda = [&beklenen, g, basildi] {
            for (const auto& k : g->kayitlar) {
                if (k.ms < basildi || !k.w || !k.w->isVisible())
                    continue;
                if (std::all_of(beklenen.begin(), beklenen.end(), [&](const QString& b) { return k.metin.contains(b); }))
                    return true;
            }
            return false;
        };
        const int sinir = qEnvironmentVariableIntValue("GIRIS_SINIR_MS");
        const bool goruldu = bekle(ekranda, sinir);
        gorulenMs = g->saat.elapsed() - basildi;
        EXPECT_TRUE(goruldu) << "the cause was not on screen within " << sinir << " ms";
    } else {
        // A record, not a wait for one result: every notice of the fifteen seconds after the press.
        bekle([] { return false; }, 15000);
    }

    QStringList gunluk;
    const Gosterilenler::Kayit* ilk = nullptr;
    for (const auto& k : g->kayitlar) {
        gunluk << QStringLiteral("%1 ms: %2").arg(k.ms - basildi).arg(k.metin);
        if (!ilk && k.ms >= basildi)
            ilk = &k;
    }
    QString hepsi = QStringLiteral("\nshown (ms from the press):\n  ") + gunluk.join(QStringLiteral("\n  "));
    if (gorulenMs >= 0)
        hepsi += QStringLiteral("\n  the cause seen on screen at %1 ms").arg(gorulenMs);
    std::printf("%s\n", qPrintable(hepsi));
    ASSERT_TRUE(ilk) << "nothing came after the press" << qPrintable(hepsi);
    for (const QString& b : beklenen)
        EXPECT_TRUE(ilk->metin.contains(b)) << "the first notice after the press lacks: " << qPrintable(b) << qPrintable(hepsi);
    EXPECT_LE(ilk->ms - basildi, qEnvironmentVariableIntValue("GIRIS_SINIR_MS")) << qPrintable(hepsi);
    const QString neden = qEnvironmentVariable("GIRIS_NEDEN");
    if (!neden.isEmpty()) {
        for (const auto& k : g->kayitlar) {
            EXPECT_TRUE(k.metin.contains(neden)) << "a notice without its cause (" << qPrintable(neden)
                                                 << "): " << qPrintable(k.metin) << qPrintable(hepsi);
        }
    }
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

// One start of the program against one peer, and what its sign-in must show.
struct Durum {
    const char* ad;
    std::optional<DusmanSunucu::Tur> tur;   // none: the stand-in
    std::optional<DusmanSunucu::Kanal> kanal;
    bool guvenme;
    QString sifre;
    QStringList beklenen;
    QString neden;   // in every notice; none for a refusal of the stand-in itself
    int sinirMs;
    bool onceBildirim = false;   // pressed only once a start-up notice is on screen
    int gecikmeMs = 0;           // pressed this long after the sign-in screen was filled in
    bool ilkCevapta = false;     // the start ends at the first notice after the press
};

// Every case in a start of its own, `birlikte` at a time, each failing one against a peer of its own.
void hepsiniCalistir(Ortam& o, const std::vector<Durum>& durumlar, const QString& eposta, size_t birlikte)
{
    std::vector<std::unique_ptr<DusmanSunucu>> sunucular;
    struct Calisan {
        const Durum* durum;
        std::unique_ptr<QProcess> surec;
    };
    std::vector<Calisan> calisanlar;
    const auto bitir = [&](Calisan& c) {
        if (!bekle([&] { return c.surec->state() == QProcess::NotRunning; }, 90000)) {
            c.surec->kill();
            c.surec->waitForFinished();
        }
        QString cikti;
        const int kod = Ortam::sonuc(*c.surec, &cikti);
        const QString ad = QString::fromLatin1(c.durum->ad) +
                           (c.durum->onceBildirim ? QStringLiteral(" (pressed over a start-up notice)") : QString()) +
                           (c.durum->gecikmeMs > 0 ? QStringLiteral(" (pressed after %1 ms)").arg(c.durum->gecikmeMs)
                                                   : QString());
        EXPECT_EQ(kod, 0) << qPrintable(ad) << "\n" << qPrintable(cikti);
        if (kod == 0)
            std::printf("%s:%s\n", qPrintable(ad),
                        qPrintable(cikti.mid(cikti.indexOf(QLatin1String("\nshown"))).section(QLatin1String("\n["), 0, 0)));
    };
    int i = 0;
    for (const Durum& d : durumlar) {
        QString host = QStringLiteral("127.0.0.1:") + o.port;
        if (d.tur) {
            sunucular.push_back(std::make_unique<DusmanSunucu>(*d.kanal));
            sunucular.back()->setTur(*d.tur);
            host = sunucular.back()->host();
        }
        QStringList beklenen = d.beklenen;
        if (!d.neden.isEmpty())
            beklenen << d.neden;
        o.ekOrtam = {{QStringLiteral("MORVENA_SERVIS_HOST"), host},
                     {QStringLiteral("MORVENA_SERVIS_SERTIFIKA"),
                      d.guvenme ? QString() : QStringLiteral(MORVENA_SERVIS_SERTIFIKA)},
                     {QStringLiteral("GIRIS_EPOSTA"), eposta},
                     {QStringLiteral("GIRIS_SIFRE"), d.sifre},
                     {QStringLiteral("GIRIS_BEKLENEN"), beklenen.join(u'|')},
                     {QStringLiteral("GIRIS_NEDEN"), d.neden},
                     {QStringLiteral("GIRIS_SINIR_MS"), QString::number(d.sinirMs)},
                     {QStringLiteral("GIRIS_ONCE_BILDIRIM"), d.onceBildirim ? QStringLiteral("1") : QString()},
                     {QStringLiteral("GIRIS_GECIKME_MS"), d.gecikmeMs > 0 ? QString::number(d.gecikmeMs) : QString()},
                     {QStringLiteral("GIRIS_ILK_CEVAPTA"), d.ilkCevapta ? QStringLiteral("1") : QString()}};
        calisanlar.push_back({&d, o.baslatAdim("Giris", QStringLiteral("ev%1").arg(++i))});
        if (calisanlar.size() == birlikte) {
            for (Calisan& c : calisanlar)
                bitir(c);
            calisanlar.clear();
        }
    }
    for (Calisan& c : calisanlar)
        bitir(c);
}

const QString ornekEposta = QStringLiteral("neden@okul.com");
const QString ornekSifre = QStringLiteral("gizli123");

} // namespace

// The start-up's own calls (the device registration and its retries, the tutorial check) meet the
// same peer before the press: their notices carry the same cause, and the sign-in's answer is
// still the first thing on screen after the press.
TEST(GirisNedeni, HerBasarisizGirisHemenVeNedeniyleSoylenir)
{
    Ortam o(QStringLiteral("GirisNedeniAdim"));
    ASSERT_TRUE(o.baslat(false));
    const QString& sifre = ornekSifre;
    ASSERT_TRUE(hesapOlustur(o.port, ornekEposta, sifre));

    const QString olamadi = metin("islemGerceklestirilemedi");
    std::vector<Durum> durumlar = {
        {"self-signed certificate", {}, {}, true, sifre, {olamadi}, metin("sunucuSertifikasiGuvenilmiyor"), 5000},
        // A web server on a plain port that answers a TLS greeting with 400 at once, and one that
        // waits for a whole request head and so never answers it.
        {"plain HTTP", DusmanSunucu::Tur::bozuk, DusmanSunucu::Kanal::duzHttp, false, sifre, {olamadi},
         metin("sunucuDuzHttpKonusuyor"), 3000},
        {"plain HTTP, silent", DusmanSunucu::Tur::bozuk, DusmanSunucu::Kanal::duzHttpSessiz, false, sifre, {olamadi},
         metin("sunucuDuzHttpKonusuyor"), 3000},
        {"garbage", DusmanSunucu::Tur::bozuk, DusmanSunucu::Kanal::tls, false, sifre, {olamadi},
         metin("sunucuCevabiOkunamadi"), 5000},
        {"JSON of another shape", DusmanSunucu::Tur::yanlisSekil, DusmanSunucu::Kanal::tls, false, sifre, {olamadi},
         metin("sunucuCevabiBeklenenBicimdeDegil"), 5000},
        {"500", DusmanSunucu::Tur::sunucuHatasi, DusmanSunucu::Kanal::tls, false, sifre,
         {olamadi, metin("sunucuIstegiReddetti")}, QStringLiteral("(HTTP 500)"), 5000},
        {"oversized", DusmanSunucu::Tur::cokBuyuk, DusmanSunucu::Kanal::tls, false, sifre, {olamadi},
         metin("sunucuCevabiCokBuyuk"), 5000},
        {"closed connection", DusmanSunucu::Tur::kapatir, DusmanSunucu::Kanal::tls, false, sifre, {olamadi},
         metin("sunucuBaglantiyiKapatti"), 5000},
        {"wrong password", {}, {}, false, QStringLiteral("yanlis99"),
         {metin("itemHatali").replace(QLatin1String("_item"), metin("sifre").toLower())}, {}, 5000},
    };
    // Each failing peer twice: pressed before the start-up's own calls have said anything (their
    // notices wait behind the answer), and pressed while one of theirs is on screen (it makes way).
    const size_t tekBasina = durumlar.size() - 1;
    for (size_t k = 0; k < tekBasina; ++k) {
        Durum d = durumlar[k];
        d.onceBildirim = true;
        durumlar.push_back(d);
    }
    // A few at a time: the wait after each press is long.
    hepsiniCalistir(o, durumlar, ornekEposta, 3);
}

// A peer that answers 500, and one whose reply is over the size limit, while the start-up's own
// calls (the device registration, the usage-guide and tutorial checks) fail against it: twenty
// starts of each, the press falling at another moment of those calls each time, and every press
// answered with its cause within 5 s.
TEST(GirisNedeni, BaslangicCagrilariBasarisizkenGirisHepNedeniyleSoylenir)
{
    Ortam o(QStringLiteral("GirisNedeniAdim"));
    ASSERT_TRUE(o.baslat(false));
    const QString olamadi = metin("islemGerceklestirilemedi");
    const std::vector<Durum> taban = {
        {"500", DusmanSunucu::Tur::sunucuHatasi, DusmanSunucu::Kanal::tls, false, ornekSifre,
         {olamadi, metin("sunucuIstegiReddetti")}, QStringLiteral("(HTTP 500)"), 5000},
        {"oversized", DusmanSunucu::Tur::cokBuyuk, DusmanSunucu::Kanal::tls, false, ornekSifre, {olamadi},
         metin("sunucuCevabiCokBuyuk"), 5000},
    };
    constexpr int tekrar = 20;
    std::vector<Durum> durumlar;
    for (int k = 0; k < tekrar; ++k)
        for (Durum d : taban) {
            d.gecikmeMs = k * 75;
            d.onceBildirim = k % 4 == 3;
            d.ilkCevapta = true;
            durumlar.push_back(d);
        }
    hepsiniCalistir(o, durumlar, ornekEposta, 4);
}
