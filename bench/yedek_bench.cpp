#include "morvena/view/ana/data_islemleri/yedek_geri_yukleme_servis.h"
#include "morvena/view/ana/data_islemleri/yedekleme_helper.h"
#include "morvena/view/kagit/kagit_servis.h"

#include "morvenamodel/veritabani/veritabani.h"

#include "arayuz/io/helper/file_helper.h"
#include "arayuz/io/helper/uniq_id_helper.h"
#include "destek/test_ayar_ortami.h"

#include "bench_destek.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <qcoro/qcorotask.h>

namespace {

// An installation with 50 MB of paper images (250 sheets of 200 KB in 10 exams, as incompressible
// as JPEG data is) and 5,000 paper rows.
struct Kurulum {
    TestAyarOrtami ortam;
    QTemporaryDir belgeler;
    QTemporaryDir veritabanlari;

    Kurulum()
    {
        FileHelper::setBelgelerKlasoru(belgeler.path());
        Veritabani::setVeritabaniKlasoru(veritabanlari.path());
        UniqIdHelper::sifirla();
        UniqIdHelper::setCihazNoKaynagi([] { return int64_t(42); });
        Veritabani::inst().init();
        SqliteBaglanti& db = Veritabani::inst().baglanti();
        SqliteIslem islem(db);
        for (int i = 0; i < 5000; ++i)
            db.calistir("INSERT INTO d (a, b, c, d, f, g) VALUES (?, ?, ?, ?, ?, ?)",
                        {SqlDeger(int64_t(1000000 + i)), SqlDeger(int64_t(1700000000)), SqlDeger(int64_t(240000000000LL + i % 10)),
                         SqlDeger(QStringLiteral("Öğrenci %1").arg(i)), SqlDeger(QStringLiteral("ABCDABCDABCDABCDABCD")),
                         SqlDeger(int64_t(i))});
        islem.commit();
        QRandomGenerator rastgele(42);
        const QString kok = *KagitServis::getKagitKlasorYol();
        for (int i = 0; i < 250; ++i) {
            QByteArray b(200 * 1024, Qt::Uninitialized);
            rastgele.fillRange(reinterpret_cast<quint32*>(b.data()), b.size() / 4);
            const QString yol = kok + QStringLiteral("/%1/%2.jpeg").arg(240000000000LL + i % 10).arg(i);
            QDir().mkpath(QFileInfo(yol).path());
            QFile f(yol);
            f.open(QIODevice::WriteOnly);
            f.write(b);
        }
    }
    ~Kurulum()
    {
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
    auto t = YedeklemeHelper::yedekOlustur(true);
    const auto arsiv = QCoro::waitFor(t);
    if (!arsiv) {
        state.SkipWithError("no archive");
        return;
    }
    const QString kopya = k.veritabanlari.filePath(QStringLiteral("yedek.myd"));
    QFile::copy(*arsiv, kopya);
    for (auto _ : state) {
        auto g = YedekGeriYuklemeServis::arsivdenGeriYukle(kopya);
        if (!QCoro::waitFor(g).isBasarili())
            state.SkipWithError("restore failed");
    }
    state.counters["tepe_bellek_mb"] = tepeBellekMb();
}
BENCHMARK(BM_GeriYukle50MbResim)->Unit(benchmark::kMillisecond)->Iterations(3)->UseRealTime();
