/*
 * Measures the export of one in-memory exam, as text and CSV tables and as a PDF of sheet images,
 * each beside a plainer job on the same data. The fixture fills a KagitServis with form, courses
 * and papers and hands it to a controller, whose coroutines are run to their end with
 * QCoro::waitFor. The plainer jobs go round the controller: one reads and splits the stored answer
 * texts, the other draws the saved sheets with QPainter. Each benchmark builds its fixture before
 * its loop, so the set-up is not timed. The fixture redirects a process-wide documents folder, so
 * two must not be alive at once.
 */
#include "morvena/view/kagit/disari_aktar/disari_aktar_controller.h"

#include "arayuz/io/dokuman/text/text_olusturucu.h"
#include "arayuz/io/helper/file_helper.h"
#include "morvena/view/cevap/cevap_servis.h"
#include "morvena/view/kagit/kagit_servis.h"

#include "bench_destek.h"
#include "destek/test_ayar_ortami.h"

#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QPdfWriter>
#include <QStringList>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <qcoro/qcorotask.h>

namespace {

// One exam in memory: 10 courses of 20 questions on a course form, `adet` papers with a result per
// course, and for the images PDF a 1,240 x 1,754 JPEG sheet per paper in the paper-image folder.
struct DisaAktarKurulum {
    TestAyarOrtami ortam;
    QTemporaryDir belgeler;
    std::shared_ptr<KagitServis> kagitServis = std::make_shared<KagitServis>();
    std::unique_ptr<DisariAktarController> c = std::make_unique<DisariAktarController>();
    QStringList resimYollari;

    DisaAktarKurulum(int adet, bool resimli)
    {
        // Set before any sheet path is asked for, so the files go to the temporary directory.
        FileHelper::setBelgelerKlasoru(belgeler.path());
        kagitServis->sinav->a = 555;
        kagitServis->sinav->c = QStringLiteral("Deneme");
        OptikFormEntity& form = kagitServis->cevapServis->optikForm;
        form.f = 2;
        // The number d ties three things together: the form field, the course entity and, further
        // down, the result of each paper.
        for (int64_t d = 1; d <= 10; ++d) {
            OptikFormAlanEntity a;
            a.m = 5;
            a.d = d;
            a.f = 20;
            a.h = QStringLiteral("ABCDE");
            form.alanlar.push_back(a);
            auto ders = std::make_shared<DersEntity>();
            ders->a = d;
            ders->c = QStringLiteral("Ders %1").arg(d);
            kagitServis->cevapServis->dersler.push_back(ders);
        }
        // Entries 0, 7 and 14 are -1 and the rest q % 5, so the text starts -1,1,2,3,4,0,1,-1.
        QStringList cevaplar;
        for (int q = 0; q < 20; ++q)
            cevaplar << (q % 7 == 0 ? QStringLiteral("-1") : QString::number(q % 5));
        // The sheet is encoded once and the same bytes are written for each paper. Without images
        // it stays empty and no file is made.
        QByteArray jpeg;
        if (resimli) {
            QImage r(1240, 1754, QImage::Format_RGB32);
            r.fill(Qt::white);
            QPainter p(&r);
            for (int y = 0; y < 1754; y += 40)
                p.fillRect(100, y, 1040, 12, QColor(40, 40, 40));
            // The painter has to finish with the image before the image is saved.
            p.end();
            QBuffer b(&jpeg);
            b.open(QIODevice::WriteOnly);
            r.save(&b, "JPEG", 85);
        }
        for (int i = 0; i < adet; ++i) {
            auto k = std::make_shared<KagitEntity>();
            k->a = 1000 + i;
            k->c = kagitServis->sinav->a;
            k->d = QStringLiteral("Öğrenci %1").arg(i);
            k->e = QStringLiteral("9-%1").arg(QChar(u'A' + i % 5));
            k->f = QString::number(i);
            for (int64_t d = 1; d <= 10; ++d) {
                SonucEntity s;
                s.e = d;
                s.f = cevaplar.join(QLatin1Char(','));
                s.g = 12;
                s.h = 5;
                s.k = 3;
                s.l = 10.75;
                s.m = 53.75;
                k->sonuclar.push_back(s);
            }
            kagitServis->kagitlar.push_back(k);
            if (resimli) {
                // The path comes from the service and is not put together here, so the sheet lies
                // where the service itself points for this paper.
                const QString yol = *KagitServis::getKagitKaliciOrijinalResimYol(*k);
                QFile f(yol);
                f.open(QIODevice::WriteOnly);
                f.write(jpeg);
                // Kept in paper order for the QPainter benchmark, which reads the files without
                // the controller.
                resimYollari << yol;
            }
        }
        // The controller shares this service, so it works on the same papers that the row-reading
        // benchmark walks through.
        c->kagitServis = kagitServis;
    }
    // Puts the process-wide folder back before the members, and with them the temporary directory,
    // are destroyed.
    ~DisaAktarKurulum() { FileHelper::setBelgelerKlasoru(QString()); }
};

// 2,000 papers x 10 courses x 20 questions: the text and CSV files of the standard table.
void BM_KagitDisaAktarTxtCsv(benchmark::State& state)
{
    DisaAktarKurulum k(2000, false);
    kagit::Ayar a;
    // Images are switched off because this fixture is built without sheets.
    a.isTextDisaAktar(true);
    a.isCsvDisaAktar(true);
    a.isResimDisaAktar(false);
    a.disariAktarOzelUzanti(QString());
    for (auto _ : state) {
        auto t = k.c->_dosyalariKaydet();
        const QList<DosyaData> d = QCoro::waitFor(t);
        benchmark::DoNotOptimize(d.size());
    }
    state.counters["tepe_mb"] = tepeBellekMb();
}
BENCHMARK(BM_KagitDisaAktarTxtCsv)->Unit(benchmark::kMillisecond);

// The bare read of the same rows: every field and every stored answers text, split once.
void BM_KagitDisaAktarSatirOkuma(benchmark::State& state)
{
    DisaAktarKurulum k(2000, false);
    for (auto _ : state) {
        // Adding up the sizes makes the result depend on each text that was read. The answers
        // alone add 2,000 × 10 × 20 = 400,000 entries.
        qsizetype toplam = 0;
        for (const KagitPtr& p : k.kagitServis->kagitlar) {
            toplam += p->d.size() + p->f.size() + p->e.value_or(QString()).size();
            for (const SonucEntity& s : p->sonuclar)
                toplam += s.f.split(QLatin1Char(',')).size();
        }
        benchmark::DoNotOptimize(toplam);
    }
}
BENCHMARK(BM_KagitDisaAktarSatirOkuma)->Unit(benchmark::kMillisecond);

// 300 papers with their sheets: the images PDF through the export's own worker.
void BM_KagitDisaAktarResimPdf(benchmark::State& state)
{
    DisaAktarKurulum k(300, true);
    for (auto _ : state) {
        auto t = k.c->_getResimDosya();
        const std::optional<DosyaData> d = QCoro::waitFor(t);
        // An export without a file counts as 0 bytes, so the empty optional is not dereferenced.
        benchmark::DoNotOptimize(d ? d->bytes->size() : 0);
    }
    state.counters["tepe_mb"] = tepeBellekMb();
}
BENCHMARK(BM_KagitDisaAktarResimPdf)->Unit(benchmark::kMillisecond)->Iterations(2);

// The same sheets drawn with QPainter onto QPdfWriter pages, one per page.
void BM_KagitDisaAktarQPainterPdf(benchmark::State& state)
{
    DisaAktarKurulum k(300, true);
    for (auto _ : state) {
        QByteArray bayt;
        QBuffer b(&bayt);
        b.open(QIODevice::WriteOnly);
        QPdfWriter w(&b);
        w.setPageSize(QPageSize(QPageSize::A4));
        QPainter p(&w);
        // Taken after setPageSize, since the writer's width and height follow the page size. The
        // sheet is scaled to 60% of the page in each direction, from the top left corner.
        const QRectF kutu(0, 0, w.width() * 0.6, w.height() * 0.6);
        bool ilk = true;
        for (const QString& yol : k.resimYollari) {
            // Starting the painter already opens the first page, so a newPage before the first
            // sheet would leave a blank one in front.
            if (!ilk)
                w.newPage();
            ilk = false;
            // The JPEG is read and decoded inside the loop, so that cost is part of the measured
            // time.
            QImage r(yol);
            p.drawImage(kutu, r);
        }
        // Ending the painter writes the rest of the PDF into the buffer, so the size is read after
        // it.
        p.end();
        benchmark::DoNotOptimize(bayt.size());
    }
    state.counters["tepe_mb"] = tepeBellekMb();
}
BENCHMARK(BM_KagitDisaAktarQPainterPdf)->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace
