/*
 * Measures making a backup archive and restoring from one, for an installation heavy in images and
 * for one heavy in result rows. A fixture points the process-wide document and database folders at
 * temporary directories, opens the database there and fills it; its destructor closes the database
 * again. The benchmarks wait for each backup or restore task to finish inside the timed loop.
 * Wall-clock time is reported, because CPU time of the calling thread would leave out work done on
 * other threads. Iterations are fixed at three, as one pass is long.
 */
#include "morvena/view/ana/data_islemleri/yedek_geri_yukleme_servis.h"
#include "morvena/view/ana/data_islemleri/yedekleme_helper.h"
#include "morvena/view/kagit/kagit_servis.h"

#include "morvenamodel/veritabani/veritabani.h"

#include "arayuz/io/helper/file_helper.h"
#include "arayuz/io/helper/uniq_id_helper.h"
#include "arayuz/io/zip/zip_arsiv.h"
#include "destek/test_ayar_ortami.h"

#include "bench_destek.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <qcoro/qcorotask.h>

#include <algorithm>

namespace {

// A photo-sized JPEG: a small image its reader takes, with `boyut` bytes of noise in application
// segments after its start of image, as incompressible as JPEG data is.
QByteArray jpegResim(QRandomGenerator& rastgele, qsizetype boyut)
{
    QImage kucuk(8, 8, QImage::Format_RGB32);
    kucuk.fill(Qt::gray);
    QByteArray jpeg;
    QBuffer tampon(&jpeg);
    tampon.open(QIODevice::WriteOnly);
    kucuk.save(&tampon, "jpeg");
    // The first two bytes are the start-of-image marker; the noise goes between them and the rest
    // of the real file.
    QByteArray b = jpeg.left(2);
    // A segment's length field has 16 bits, so the noise is split into pieces of at most 65,000
    // bytes. For 204,800 bytes that makes three full pieces and one of 9,800.
    for (qsizetype kalan = boyut; kalan > 0; kalan -= 65000) {
        // Rounded down to a multiple of 4, because fillRange writes whole 32-bit words.
        QByteArray parca(std::min<qsizetype>(kalan, 65000) / 4 * 4, Qt::Uninitialized);
        rastgele.fillRange(reinterpret_cast<quint32*>(parca.data()), parca.size() / 4);
        // The length counts its own two bytes but not the marker. A full piece gives 65,002,
        // written high byte first as FD EA.
        const int uzunluk = int(parca.size()) + 2;
        b += QByteArray("\xFF\xEF", 2) + char(uzunluk >> 8) + char(uzunluk & 0xff) + parca;
    }
    return b + jpeg.mid(2);
}

// An installation with 50 MB of paper images (250 sheets of 200 KB in 10 exams, as incompressible
// as JPEG data is) and 5,000 paper rows.
struct Kurulum {
    TestAyarOrtami ortam;
    QTemporaryDir belgeler;
    QTemporaryDir veritabanlari;

    Kurulum()
    {
        // Both folders must be set before init opens the database, or it would not open in the
        // temporary directory.
        FileHelper::setBelgelerKlasoru(belgeler.path());
        Veritabani::setVeritabaniKlasoru(veritabanlari.path());
        UniqIdHelper::sifirla();
        UniqIdHelper::setCihazNoKaynagi([] { return int64_t(42); });
        Veritabani::inst().init();
        SqliteBaglanti& db = Veritabani::inst().baglanti();
        // One transaction around all rows spares a commit per row.
        SqliteIslem islem(db);
        for (int i = 0; i < 5000; ++i)
            db.calistir("INSERT INTO d (a, b, c, d, f, g) VALUES (?, ?, ?, ?, ?, ?)",
                        {SqlDeger(int64_t(1000000 + i)), SqlDeger(int64_t(1700000000)), SqlDeger(int64_t(240000000000LL + i % 10)),
                         SqlDeger(QStringLiteral("Öğrenci %1").arg(i)), SqlDeger(QStringLiteral("ABCDABCDABCDABCDABCD")),
                         SqlDeger(int64_t(i % 4))});
        islem.commit();
        // A fixed seed gives the same image bytes in every run, so archive sizes can be compared
        // between runs.
        QRandomGenerator rastgele(42);
        const QString kok = *KagitServis::getKagitKlasorYol();
        for (int i = 0; i < 250; ++i) {
            const QByteArray b = jpegResim(rastgele, 200 * 1024);
            // The folder name repeats the exam number of the rows above: image 37 goes to folder
            // 240000000007. Each of the ten exams gets 25 images.
            const QString yol = kok + QStringLiteral("/%1/%2.jpeg").arg(240000000000LL + i % 10).arg(i);
            // QFile creates the file but not its folder, so the folder has to exist first.
            QDir().mkpath(QFileInfo(yol).path());
            QFile f(yol);
            f.open(QIODevice::WriteOnly);
            f.write(b);
        }
    }
    ~Kurulum()
    {
        // The members are destroyed after this body, so the database is closed while its temporary
        // folder still exists.
        Veritabani::inst().kapat();
        FileHelper::setBelgelerKlasoru(QString());
    }
};

}  // namespace

// Snapshot of the database and the zip written by the worker.
static void BM_Yedekle50MbResim(benchmark::State& state)
{
    Kurulum k;
    int64_t boyut = 0;
    for (auto _ : state) {
        auto t = YedeklemeHelper::yedekOlustur(true);
        // Runs an event loop until the task is done, so the iteration covers the whole backup.
        const auto arsiv = QCoro::waitFor(t);
        if (!arsiv)
            state.SkipWithError("no archive");
        boyut = arsiv ? QFileInfo(*arsiv).size() : 0;
    }
    state.counters["arsiv_mb"] = double(boyut) / (1024.0 * 1024.0);
    state.counters["tepe_bellek_mb"] = tepeBellekMb();
}
BENCHMARK(BM_Yedekle50MbResim)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

// The whole restore: checks, unpacking into staging, the integrity check, the swap.
static void BM_GeriYukle50MbResim(benchmark::State& state)
{
    Kurulum k;
    // The archive is made before the loop, so its cost stays out of the restore's time.
    auto t = YedeklemeHelper::yedekOlustur(true);
    const auto arsiv = QCoro::waitFor(t);
    if (!arsiv) {
        state.SkipWithError("no archive");
        return;
    }
    const QString kopya = k.veritabanlari.filePath(QStringLiteral("yedek.myd"));
    QFile::copy(*arsiv, kopya);
    // Each pass restores over the result of the one before; the fixture is not rebuilt in between.
    for (auto _ : state) {
        auto g = YedekGeriYuklemeServis::arsivdenGeriYukle(kopya);
        if (!QCoro::waitFor(g).isBasarili())
            state.SkipWithError("restore failed");
    }
    state.counters["tepe_bellek_mb"] = tepeBellekMb();
}
BENCHMARK(BM_GeriYukle50MbResim)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();

namespace {

// An installation of papers with ten course results each, their answers texts as varied as read
// papers are: 150,000 papers make 1.5 million results, about 330 MB of database. No paper images.
struct SonucKurulumu {
    TestAyarOrtami ortam;
    QTemporaryDir belgeler;
    QTemporaryDir veritabanlari;
    int64_t veritabaniBayt = 0;

    explicit SonucKurulumu(int64_t kagitSayisi)
    {
        FileHelper::setBelgelerKlasoru(belgeler.path());
        Veritabani::setVeritabaniKlasoru(veritabanlari.path());
        UniqIdHelper::sifirla();
        UniqIdHelper::setCihazNoKaynagi([] { return int64_t(42); });
        Veritabani::inst().init();
        SqliteBaglanti& db = Veritabani::inst().baglanti();
        QRandomGenerator rastgele(7);
        SqliteIslem islem(db);
        constexpr int dersSayisi = 10;
        for (int64_t i = 0; i < kagitSayisi; ++i) {
            const int64_t kagit = 1000000 + i;
            const int64_t sinav = 240000000000LL + i % 50;
            db.calistir("INSERT INTO d (a, b, c, d, f, g) VALUES (?, ?, ?, ?, ?, ?)",
                        {SqlDeger(kagit), SqlDeger(int64_t(1700000000)), SqlDeger(sinav),
                         SqlDeger(QStringLiteral("Öğrenci %1").arg(i)), SqlDeger(QString::number(i)), SqlDeger(i % 4)});
            for (int ders = 0; ders < dersSayisi; ++ders) {
                // Sixty-five answers: an option index each, -1 for a blank.
                QString cevaplar;
                // bounded(5) - 1 gives -1 to 3, joined by commas with none in front of the first.
                for (int s = 0; s < 65; ++s)
                    cevaplar += (s ? QStringLiteral(",") : QString()) + QString::number(int(rastgele.bounded(5)) - 1);
                const int dogru = int(rastgele.bounded(41));
                // Result ids run on without gaps or clashes: paper 2 with ders 3 gets 10000023,
                // which holds as long as ders stays below dersSayisi. With dogru at 33, the
                // remainder of 7 is halved with integer division to 3 for both h and k, l becomes
                // 33 - 7 / 8.0 = 32.125 and m becomes 82.5.
                db.calistir("INSERT INTO s (a, b, c, d, e, f, g, h, k, l, m) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                            {SqlDeger(int64_t(10000000 + i * dersSayisi + ders)), SqlDeger(int64_t(1700000000)),
                             SqlDeger(sinav), SqlDeger(kagit), SqlDeger(int64_t(ders + 1)), SqlDeger(cevaplar),
                             SqlDeger(int64_t(dogru)), SqlDeger(int64_t(40 - dogru) / 2), SqlDeger(int64_t(40 - dogru) / 2),
                             SqlDeger(dogru - (40 - dogru) / 8.0), SqlDeger(dogru * 2.5)});
            }
        }
        islem.commit();
        // Read after the commit, so that the inserted rows are no longer pending in the
        // transaction.
        veritabaniBayt = QFileInfo(Veritabani::getSqlliteVeritabaniYol()).size();
    }
    ~SonucKurulumu()
    {
        Veritabani::inst().kapat();
        FileHelper::setBelgelerKlasoru(QString());
    }
};

}  // namespace

// The whole restore of that archive, and apart from it the check that every value reads back,
// which the restore runs on the unpacked database: the restore without the check is the difference.
static void BM_GeriYukle330MbSonuc(benchmark::State& state)
{
    SonucKurulumu k(state.range(0));
    auto t = YedeklemeHelper::yedekOlustur(false);
    const auto arsiv = QCoro::waitFor(t);
    if (!arsiv) {
        state.SkipWithError("no archive");
        return;
    }
    const QString kopya = k.veritabanlari.filePath(QStringLiteral("yedek.myd"));
    QFile::copy(*arsiv, kopya);
    QTemporaryDir acik;
    // Unpacked once, apart from the restore's own staging, so the check can be timed alone on the
    // same database content.
    ZipArsiv::ac(acik.path(), kopya);
    const QString acikDb = acik.filePath(QLatin1String(Veritabani::dosyaAdi));
    double toplam = 0;
    double denetim = 0;
    for (auto _ : state) {
        // A timer of its own is needed besides the benchmark's clock, because the two durations
        // are reported as separate counters.
        QElapsedTimer sure;
        sure.start();
        auto g = YedekGeriYuklemeServis::arsivdenGeriYukle(kopya);
        if (!QCoro::waitFor(g).isBasarili())
            state.SkipWithError("restore failed");
        toplam += sure.nsecsElapsed() / 1e9;
        // The separate check runs with the benchmark's clock paused; otherwise the reported time
        // would count the check twice, once inside the restore and once here.
        state.PauseTiming();
        sure.restart();
        SqliteBaglanti db;
        db.acHam(acikDb, true);
        Veritabani::degerleriDenetle(db);
        denetim += sure.nsecsElapsed() / 1e9;
        state.ResumeTiming();
    }
    const double n = double(state.iterations());
    state.counters["veritabani_mb"] = double(k.veritabaniBayt) / (1024.0 * 1024.0);
    state.counters["arsiv_mb"] = double(QFileInfo(kopya).size()) / (1024.0 * 1024.0);
    state.counters["geri_yukleme_s"] = toplam / n;
    state.counters["deger_denetimi_s"] = denetim / n;
    // An estimate by subtraction, not a measured restore. If a restore takes 12 s and the check
    // alone 2 s, this gives 10 s.
    state.counters["denetimsiz_s"] = (toplam - denetim) / n;
    // Sets the check against the rest of the restore, not against the whole: 2 s of a 12 s restore
    // is 2 / 10 = 0.2, beside an aim of 0.25.
    oranYaz(state, "denetim_payi", denetim, toplam - denetim, 0.25);
    state.counters["tepe_bellek_mb"] = tepeBellekMb();
}
// The archive of the aim, and one a tenth of its size for a quick look.
BENCHMARK(BM_GeriYukle330MbSonuc)->Arg(150000)->Arg(15000)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
