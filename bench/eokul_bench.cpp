// The e-Okul collection run: 1,500 high-school students with photos and parents' phones from the
// loopback stand-in, against the same requests sent bare through QNetworkAccessManager to it.
// Counter "oran": the run's time divided by the bare requests' time (aim: 1.5 at most).
#include "arayuz/io/servis/servis_ayar.h"
#include "arayuz/motor/kanal_adlari.h"
#include "eokul/eokul_ayar.h"
#include "eokul/eokul_oturum.h"
#include "eokul/view/otomatik/bilgi_alici_controller.h"

#include "destek/sahte_eokul.h"
#include "destek/test_ayar_ortami.h"
#include "destek/test_kanal_tasiyici.h"

#include <QBuffer>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QImage>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QSslConfiguration>

#include <benchmark/benchmark.h>
#include <qcoro/qcorotask.h>

#include <map>

namespace {

constexpr int eokulBenchOgrenci = 1500;

class EokulBenchUyanik : public eokul::EkranUyanikTutucu {
public:
    void uyanikTut() override {}
    void birak() override {}
};

struct EokulBenchOrtam {
    EokulBenchOrtam()
    {
        kanal = TestKanalTasiyici::kur();
        kanal->cevapla(KanalAdlari::guvenliDepo, "yaz", [this](const nlohmann::ordered_json& a) {
            depo[a["anahtar"].get<std::string>()] = a["deger"].get<std::string>();
            return nlohmann::ordered_json();
        });
        kanal->cevapla(KanalAdlari::guvenliDepo, "oku", [this](const nlohmann::ordered_json& a) {
            auto it = depo.find(a["anahtar"].get<std::string>());
            return it == depo.end() ? nlohmann::ordered_json() : nlohmann::ordered_json(it->second);
        });
        depo[eokul::EokulOturum::anahtar] = "ASP.NET_SessionId=bench";
        eokul::EkranUyanikTutucu::setAktif(std::make_shared<EokulBenchUyanik>());
        eokul::EokulAyar::setZamanAsimiMs(30000);

        auto html = [](QByteArray g) {
            SenaryoYanit y;
            y.govde = std::move(g);
            return y;
        };
        sahte.sayfa("/Main.aspx", "<div id=\"mdlOOK\"></div>");
        sahte.sayfa("/OrtaOgretim/OGR/OOG00001.aspx", "<p>giris</p>");
        sahte.sayfa("/OrtaOgretim/OGR/OOG01001.aspx",
                    R"(<span id="OOMPageHeader1_lblKurumIlIlceYeni">ANKARA/ÇANKAYA/FEN LİSESİ(99)</span><input type="hidden" name="__VS" value="x"/>)"
                    R"(<select id="OGRMenu1_ddlOkulAltTurYeni"><option value="3">Anadolu Lisesi</option></select>)"
                    R"(<select id="OGRMenu1_ddlHizliOgretimYiliYeni"><option selected value="2025">2025</option></select>)");
        sahte.eokul().ayarla("POST", "/OrtaOgretim/OGR/OOG01001.aspx", html("<p>secildi</p>"));
        QByteArray xml = "<NewDataSet>";
        for (int i = 0; i < eokulBenchOgrenci; ++i)
            xml += "<Table><TCKIMLIKNO>" + QByteArray::number(10000000000LL + i) + "</TCKIMLIKNO><OGR_ADI>Ad" +
                   QByteArray::number(i) + "</OGR_ADI><OGR_SOYADI>Soyad</OGR_SOYADI><OGR_NO>" + QByteArray::number(i + 1) +
                   "</OGR_NO><SINIFI>" + QByteArray::number(9 + i % 4) + ". Sınıf / A Şubesi</SINIFI></Table>";
        xml += "</NewDataSet>";
        SenaryoYanit liste;
        liste.govde = xml;
        liste.icerikTipi = "text/xml; charset=utf-8";
        sahte.site(SahteEokul::Site::eokulIkinci).ayarla("POST", "/OrtaOgretim/OGR/OOG01001.aspx/GetKayitlar", liste);
        QImage resim(96, 128, QImage::Format_RGB32);
        resim.fill(Qt::darkCyan);
        QBuffer tampon;
        tampon.open(QIODevice::WriteOnly);
        resim.save(&tampon, "JPEG");
        SenaryoYanit foto;
        foto.govde = tampon.data();
        foto.icerikTipi = "image/jpeg";
        sahte.eokul().ayarla("GET", "/OrtaOgretim/OKL/OKLResimGosterListe.aspx", foto);
        sahte.sayfa("/OrtaOgretim/OGR/OOG02005.aspx", "<p>baba</p>");
        sahte.sayfa("/OrtaOgretim/OGR/OOG02006.aspx", "<p>anne</p>");
        SenaryoYanit tel;
        tel.govde = R"({"d":[{"cepTel":"05001112233"}]})";
        tel.icerikTipi = "application/json";
        sahte.eokul().ayarla("POST", "/OrtaOgretim/OGR/OOG02005.aspx/getVeri", tel);
        sahte.eokul().ayarla("POST", "/OrtaOgretim/OGR/OOG02006.aspx/getVeri", tel);
    }
    ~EokulBenchOrtam() { eokul::EkranUyanikTutucu::setAktif({}); }

    TestAyarOrtami ayar;
    std::shared_ptr<TestKanalTasiyici> kanal;
    std::map<std::string, std::string> depo;
    SahteEokul sahte;
};

// The run's requests again, one after another, through a bare network manager.
double eokulBenchCiplak(const QList<std::pair<QString, SunucuIstek>>& istekler)
{
    QNetworkAccessManager nam;
    QSslConfiguration ssl = QSslConfiguration::defaultConfiguration();
    QFile pem(ServisAyar::ekSertifikaYolu());
    if (pem.open(QIODevice::ReadOnly))
        ssl.addCaCertificates(QSslCertificate::fromData(pem.readAll()));
    QElapsedTimer sure;
    sure.start();
    for (const auto& [host, i] : istekler) {
        QUrl adres(QStringLiteral("https://") + host + QString::fromLatin1(i.yol));
        if (!i.sorgu.isEmpty())
            adres.setQuery(QString::fromLatin1(i.sorgu));
        QNetworkRequest istek(adres);
        istek.setSslConfiguration(ssl);
        for (auto it = i.basliklar.begin(); it != i.basliklar.end(); ++it)
            if (it.key() != "host" && it.key() != "content-length" && it.key() != "connection")
                istek.setRawHeader(it.key(), it.value());
        QNetworkReply* cevap = i.yontem == "POST" ? nam.post(istek, i.govde) : nam.get(istek);
        QEventLoop dongu;
        QObject::connect(cevap, &QNetworkReply::finished, &dongu, &QEventLoop::quit);
        dongu.exec();
        cevap->readAll();
        cevap->deleteLater();
    }
    return double(sure.nsecsElapsed());
}

void BM_EokulLiseToplama(benchmark::State& state)
{
    EokulBenchOrtam ortam;
    for (auto _ : state) {
        eokul::BilgiAliciController c;
        c.kapatici = [] {};
        c.ekranAc = [](QString, std::any) -> QCoro::Task<std::any> { co_return std::any(); };
        c.alinacakData.isResimler = true;
        c.alinacakData.isViruTelefonlari = true;
        auto kontrol = c.girisKontrol();
        QCoro::waitFor(kontrol);
        const qsizetype once1 = ortam.sahte.eokul().istekler().size();
        const qsizetype once2 = ortam.sahte.site(SahteEokul::Site::eokulIkinci).istekler().size();
        QElapsedTimer sure;
        sure.start();
        auto calis = c.baslat();
        QCoro::waitFor(calis);
        const double calisma = double(sure.nsecsElapsed());
        state.PauseTiming();
        QList<std::pair<QString, SunucuIstek>> istekler;
        // The list query first, where the run sends it; then the rest in order.
        const auto birinci = ortam.sahte.eokul().istekler().mid(once1);
        const auto ikinci = ortam.sahte.site(SahteEokul::Site::eokulIkinci).istekler().mid(once2);
        for (const auto& i : ikinci)
            istekler.append({ortam.sahte.host(SahteEokul::Site::eokulIkinci), i});
        for (const auto& i : birinci)
            istekler.append({ortam.sahte.host(SahteEokul::Site::eokul), i});
        const qsizetype ogrenci = c.sonucData->okullar.empty() ? 0 : qsizetype(c.sonucData->okullar[0]->ogrenciler.size());
        const double ciplak = eokulBenchCiplak(istekler);
        state.counters["oran"] = calisma / ciplak;
        state.counters["istek"] = double(istekler.size());
        state.counters["ogrenci"] = double(ogrenci);
        state.ResumeTiming();
    }
}

} // namespace

BENCHMARK(BM_EokulLiseToplama)->Unit(benchmark::kMillisecond)->Iterations(1);
