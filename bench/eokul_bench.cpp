// The e-Okul collection run: 1,500 high-school students with photos and parents' phones from the
// loopback stand-in, against the same requests sent bare through QNetworkAccessManager to it.
// Counter "oran": the run's time divided by the bare requests' time (aim: 1.5 at most).
// Second: storing 2,000 received students against 2,000 stored (1,500 updated, 500 added, 500 deleted
// after Sil) against bare prepared inserts, updates and deletes of the same rows in one transaction.
// Counter "oran": storing time divided by the bare statements' time over all iterations (aim: 2 at most).
#include "arayuz/io/servis/servis_ayar.h"
#include "arayuz/motor/kanal_adlari.h"
#include "eokul/eokul_ayar.h"
#include "eokul/eokul_oturum.h"
#include "eokul/view/otomatik/bilgi_alici_controller.h"

#include "arayuz/io/helper/uniq_id_helper.h"
#include "arayuz/motor/dialog_sunucu.h"
#include "morvena/view/ogrenci/eokul_islemleri.h"
#include "morvenamodel/model/ogrenci/ogrenci_db_tablo.h"
#include "morvenamodel/model/okul/okul_db_tablo.h"
#include "morvenamodel/veritabani/veritabani.h"

#include "bench_destek.h"
#include "destek/ekran_test_ortami.h"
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
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <qcoro/qcorotask.h>

#include <map>

namespace {

// Number of records in the list reply. The "ogrenci" counter of the collection run can be held
// against it: a lower count means that some records did not reach the result.
constexpr int eokulBenchOgrenci = 1500;

// Both calls do nothing, so a run neither touches the real screen lock nor pays for it in the
// measured time.
class EokulBenchUyanik : public eokul::EkranUyanikTutucu {
public:
    void uyanikTut() override {}
    void birak() override {}
};

// Everything the collection run talks to, set up before a controller exists. The channel handlers
// capture this, so the object must stay where it was built: don't copy or move it.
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
        // Put straight into the map rather than through "yaz", so a session is already there at
        // the first "oku" of this key.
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
        // The same path as the page above, but for POST: choosing the school gets its own short
        // reply instead of the form again.
        sahte.eokul().ayarla("POST", "/OrtaOgretim/OGR/OOG01001.aspx", html("<p>secildi</p>"));
        QByteArray xml = "<NewDataSet>";
        // Each record differs in identity number, name and school number, while the grade cycles
        // through 9 to 12. For i = 5 the record holds 10000000005, Ad5, number 6 and grade 9 + 5 %
        // 4 = 10. The identity numbers don't fit in 32 bits, so the sum is made in 64.
        for (int i = 0; i < eokulBenchOgrenci; ++i)
            xml += "<Table><TCKIMLIKNO>" + QByteArray::number(10000000000LL + i) + "</TCKIMLIKNO><OGR_ADI>Ad" +
                   QByteArray::number(i) + "</OGR_ADI><OGR_SOYADI>Soyad</OGR_SOYADI><OGR_NO>" + QByteArray::number(i + 1) +
                   "</OGR_NO><SINIFI>" + QByteArray::number(9 + i % 4) + ". Sınıf / A Şubesi</SINIFI></Table>";
        xml += "</NewDataSet>";
        SenaryoYanit liste;
        liste.govde = xml;
        liste.icerikTipi = "text/xml; charset=utf-8";
        // The list is served by the second site, not by the one holding the pages. That is why the
        // benchmark later has to read two request logs.
        sahte.site(SahteEokul::Site::eokulIkinci).ayarla("POST", "/OrtaOgretim/OGR/OOG01001.aspx/GetKayitlar", liste);
        // One picture is encoded once and served for every photo request, so no encoding falls
        // into the measured time.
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
    // The keeper is set globally and would otherwise outlive this object and serve whatever runs
    // next.
    ~EokulBenchOrtam() { eokul::EkranUyanikTutucu::setAktif({}); }

    TestAyarOrtami ayar;
    std::shared_ptr<TestKanalTasiyici> kanal;
    std::map<std::string, std::string> depo;
    SahteEokul sahte;
};

// The run's requests again, one after another, through a bare network manager.
double eokulBenchCiplak(const QList<std::pair<QString, SunucuIstek>>& istekler)
{
    // One manager for the whole replay, so that connections can be reused between requests; a new
    // one for each request would make the bare side slower and the ratio look better than it is.
    QNetworkAccessManager nam;
    QSslConfiguration ssl = QSslConfiguration::defaultConfiguration();
    QFile pem(ServisAyar::ekSertifikaYolu());
    // Adds the extra certificates to Qt's default authorities for the https requests. The file is
    // read before the clock starts, so it isn't part of the bare time.
    if (pem.open(QIODevice::ReadOnly))
        ssl.addCaCertificates(QSslCertificate::fromData(pem.readAll()));
    QElapsedTimer sure;
    sure.start();
    for (const auto& [host, i] : istekler) {
        QUrl adres(QStringLiteral("https://") + host + QString::fromLatin1(i.yol));
        // Set only when there is one, since an empty query could still leave a bare "?" on the
        // address.
        if (!i.sorgu.isEmpty())
            adres.setQuery(QString::fromLatin1(i.sorgu));
        QNetworkRequest istek(adres);
        istek.setSslConfiguration(ssl);
        // These three belong to the connection and the body, so Qt writes its own. The rest are
        // replayed as recorded. The names are compared in lower case and rely on the log keeping
        // them so.
        for (auto it = i.basliklar.begin(); it != i.basliklar.end(); ++it)
            if (it.key() != "host" && it.key() != "content-length" && it.key() != "connection")
                istek.setRawHeader(it.key(), it.value());
        QNetworkReply* cevap = i.yontem == "POST" ? nam.post(istek, i.govde) : nam.get(istek);
        // Waits for this reply before the next request is sent. The reply signals finished from
        // the event loop, so connecting after the send does not miss it.
        QEventLoop dongu;
        QObject::connect(cevap, &QNetworkReply::finished, &dongu, &QEventLoop::quit);
        dongu.exec();
        cevap->readAll();
        cevap->deleteLater();
    }
    return double(sure.nsecsElapsed());
}

// The ratio rests on the local timer, which covers baslat alone. The library's own time for the
// iteration also includes building the controller and the login check.
void BM_EokulLiseToplama(benchmark::State& state)
{
    EokulBenchOrtam ortam;
    for (auto _ : state) {
        eokul::BilgiAliciController c;
        c.kapatici = [] {};
        // No screen can be shown here, so each request to open one ends at once with an empty
        // answer.
        c.ekranAc = [](QString, std::any) -> QCoro::Task<std::any> { co_return std::any(); };
        c.alinacakData.isResimler = true;
        c.alinacakData.isViruTelefonlari = true;
        auto kontrol = c.girisKontrol();
        QCoro::waitFor(kontrol);
        // The log lengths after the login check. Taking mid() from here leaves out the requests of
        // the check: with 3 entries already logged, the replay begins at the fourth.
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
        // Both logs are copied before the replay, which goes to the same hosts and would add its
        // own requests to them.
        const auto ikinci = ortam.sahte.site(SahteEokul::Site::eokulIkinci).istekler().mid(once2);
        for (const auto& i : ikinci)
            istekler.append({ortam.sahte.host(SahteEokul::Site::eokulIkinci), i});
        for (const auto& i : birinci)
            istekler.append({ortam.sahte.host(SahteEokul::Site::eokul), i});
        const qsizetype ogrenci = c.sonucData->okullar.empty() ? 0 : qsizetype(c.sonucData->okullar[0]->ogrenciler.size());
        const double ciplak = eokulBenchCiplak(istekler);
        // Both times are in nanoseconds, so the ratio has no unit: a run of 3 s against 2 s bare
        // gives 1.5, just at the aim.
        oranYaz(state, "oran", calisma, ciplak, 1.5);
        state.counters["istek"] = double(istekler.size());
        state.counters["ogrenci"] = double(ogrenci);
        state.ResumeTiming();
    }
}

void BM_EokulKaydet(benchmark::State& state)
{
    TestAyarOrtami ayar;
    QTemporaryDir klasor;
    // The folder and the device number source must be in place before init() opens the database.
    Veritabani::setVeritabaniKlasoru(klasor.path());
    UniqIdHelper::setCihazNoKaynagi([] { return int64_t(7); });
    Veritabani::inst().init();
    EkranTestOrtami ekran;
    ekran.bosEkranAc();
    Veritabani& vt = Veritabani::inst();
    // Summed over the iterations, so the ratio is that of the totals and a long iteration weighs
    // more. Times of 10 and 30 against 5 and 20 give 40 / 25 = 1.6, not the mean 1.75.
    double kaydetmeToplam = 0, ciplakToplam = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // The previous iteration has changed, added and deleted rows, so each one starts again
        // from the same 2,000.
        vt.tumVerileriSil();
        OkulEntity okul;
        okul.c = QStringLiteral("Bench Lisesi");
        for (int i = 0; i < 2000; ++i) {
            OgrenciEntity o;
            o.e = i;
            o.d = QStringLiteral("Eski %1").arg(i);
            o.f = QStringLiteral("9A");
            okul.ogrenciler.push_back(std::move(o));
        }
        vt.okul().ekle(okul);
        eokul::EokulSonucData sonuc;
        auto gelen = std::make_shared<eokul::OkulData>(okul.c);
        // Numbers 1,000..1,499 are not received (deleted); 3,000..3,499 are new.
        for (int i = 0; i < 2000; ++i) {
            // 999 stays 999, 1000 becomes 3000, 1499 becomes 3499, and 1500 is 1500 again. So
            // 1,500 numbers match a stored student and 500 don't.
            const int numara = i < 1000 ? i : (i < 1500 ? 2000 + i : i);
            auto o = std::make_shared<eokul::OgrenciData>();
            o->numara = numara;
            o->ad = QStringLiteral("Yeni");
            o->soyad = QString::number(numara);
            // The stored students were given "9A", so every matched one really differs and none
            // can pass as unchanged.
            o->sinif = 10;
            o->sube = QStringLiteral("B");
            o->anneTelefon = QStringLiteral("5551112233");
            gelen->ogrenciler.push_back(std::move(o));
        }
        sonuc.okullar.push_back(gelen);
        // The acceptance is arranged beforehand, because waitFor below holds this function until
        // storing ends and nothing here could answer a question in between.
        ekran.dialog->kabulEt();
        EokulIslemleri islemleri;
        islemleri.ogrencileriHazirla();
        QElapsedTimer sure;
        // Resumed before the local timer starts, and paused only after it is read, so the
        // library's own bookkeeping stays out of kaydetme.
        state.ResumeTiming();
        sure.start();
        auto t = islemleri.sonucuKaydet(sonuc);
        QCoro::waitFor(t);
        const double kaydetme = double(sure.nsecsElapsed());
        state.PauseTiming();
        // Should be 2,000 - 500 + 500 = 2,000; 2,500 would show that the missing students were not
        // deleted. COUNT(*) gives one row even for an empty table, so front() is valid.
        const int64_t kalan = vt.baglanti().sorgula("SELECT COUNT(*) AS n FROM f").front().tamsayi("n");

        // The same rows by bare statements.
        vt.baglanti().calistirBetik("CREATE TABLE IF NOT EXISTS bench_f (a INTEGER PRIMARY KEY, b INTEGER, c INTEGER, d TEXT, e INTEGER, f TEXT, g TEXT)");
        {
            // The floor's starting rows in one transaction, not one each.
            SqliteIslem hazirlik(vt.baglanti());
            // Nothing here drops bench_f, so rows of the previous iteration can still be in it,
            // and the keys 1 to 2,000 inserted below would collide with them.
            vt.baglanti().calistirBetik("DELETE FROM bench_f");
            for (int i = 0; i < 2000; ++i)
                vt.baglanti().calistir("INSERT INTO bench_f (a, b, c, d, e, f) VALUES (?, 0, 1, ?, ?, '9A')",
                                       {SqlDeger(int64_t(i + 1)), SqlDeger(QStringLiteral("Eski %1").arg(i)), SqlDeger(int64_t(i))});
            hazirlik.commit();
        }
        QElapsedTimer ciplakSure;
        ciplakSure.start();
        {
            // The transaction opens and commits within the timed block, so the cost of the commit
            // counts as part of the bare time.
            SqliteIslem islem(vt.baglanti());
            // Skips the 500 rows that are deleted below, which leaves 1,500 updates. Keys are one
            // above i: i = 1500 updates a = 1501.
            for (int i = 0; i < 2000; ++i)
                if (i < 1000 || i >= 1500)
                    vt.baglanti().calistir("UPDATE bench_f SET b = 1, d = ?, f = '10B', g = ? WHERE a = ?",
                                       {SqlDeger(QStringLiteral("Yeni %1").arg(i)), SqlDeger(QStringLiteral("5551112233")), SqlDeger(int64_t(i + 1))});
            // Keys from 10,000 up stay clear of the starting rows, whose keys end at 2,000.
            for (int i = 0; i < 500; ++i)
                vt.baglanti().calistir("INSERT INTO bench_f (a, b, c, d, e, f, g) VALUES (?, 1, 1, ?, ?, '10B', ?)",
                                       {SqlDeger(int64_t(10000 + i)), SqlDeger(QStringLiteral("Yeni")), SqlDeger(int64_t(3000 + i)), SqlDeger(QStringLiteral("5551112233"))});
            for (int i = 1000; i < 1500; ++i)
                vt.baglanti().calistir("DELETE FROM bench_f WHERE a = ?", {SqlDeger(int64_t(i + 1))});
            islem.commit();
        }
        const double ciplak = double(ciplakSure.nsecsElapsed());
        kaydetmeToplam += kaydetme;
        ciplakToplam += ciplak;
        state.counters["ogrenci"] = double(kalan);
        state.ResumeTiming();
    }
    const double n = double(state.iterations());
    // Mean per iteration, from nanoseconds to milliseconds: 400,000,000 ns over 8 iterations is 50
    // ms.
    state.counters["kaydetme_ms"] = kaydetmeToplam / n / 1e6;
    state.counters["ciplak_ms"] = ciplakToplam / n / 1e6;
    oranYaz(state, "oran", kaydetmeToplam, ciplakToplam, 2.0);
    // Closed while klasor still exists, since the temporary folder is removed when the function
    // returns.
    Veritabani::inst().kapat();
}

} // namespace

BENCHMARK(BM_EokulKaydet)->Unit(benchmark::kMillisecond)->Iterations(8);
// One iteration, as "istek" and "ogrenci" are overwritten each time and would show only the last
// run.
BENCHMARK(BM_EokulLiseToplama)->Unit(benchmark::kMillisecond)->Iterations(1);
