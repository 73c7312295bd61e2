// Opens a report of 2,000 students on the report screen and times the way to the first painted
// frame of its table: screen, ready step, the report's content (2,000 rows over 10 courses) and the
// sticky-header table. Once with the table page, once with the table-and-chart page.
#include "arayuz/motor/navigasyon.h"
#include "arayuz/widget/rapor/base/rapor_controller.h"
#include "arayuz/widget/rapor/view/rapor_ekran.h"
#include "morvena/view/rapor/_helper/morvena_rapor_base.h"

#include "destek/test_ayar_ortami.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QStackedWidget>

#include <benchmark/benchmark.h>

namespace {
constexpr int ogrenciSayisi = 2000;
constexpr int dersSayisi = 10;

// A report with fixed, computed content that reads no database, so the timing covers the screen
// and its table rather than a query. The page type passed in is the one thing that differs between
// the two benchmark cases.
class OgrenciRaporu : public MorvenaRaporBase {
public:
    explicit OgrenciRaporu(GorunumType t) : _tur(t) {}
    int64_t ayarGrupId() const override { return 23; }
    QString raporAd() const override { return QStringLiteral("Öğrenci Sonuçları"); }
    GorunumType gorunumType() const override { return _tur; }
    QString getRaporlananAd() const override { return QStringLiteral("Deneme"); }
    bool isGrafikDestekli() const override { return true; }
    AyarWidgetListe getDataAyarlari(bool) override { return {}; }
    // Fills one table and one chart in a single pass over the students. The body has no co_await,
    // so once started it runs to its end without suspending.
    QCoro::Task<void> setIcerik() override
    {
        TabloData t;
        t.baslikEkle(QStringLiteral("Sınav"), QStringLiteral("Deneme"));
        QStringList baslik{QStringLiteral("No"), QStringLiteral("Ad Soyad"), QStringLiteral("Sınıf")};
        for (int d = 0; d < dersSayisi; ++d)
            baslik << QStringLiteral("Ders %1").arg(d + 1);
        baslik << QStringLiteral("Net") << QStringLiteral("Puan");
        t.satirlar.append(baslik);
        GrupData grafik(QStringLiteral("Ders Ortalamaları"), grafikType(), true, 0);
        SeriData seri{QStringLiteral("Ortalama"), false, {}, RenkGrup::mavi()};
        QList<double> toplam(dersSayisi, 0);
        for (int i = 0; i < ogrenciSayisi; ++i) {
            // The class name cycles through grades 9 to 12 and letters A to F: i = 5 gives 9 + 1 =
            // 10 and the letter at offset 5, so "10-F".
            QStringList satir{QString::number(i + 1), QStringLiteral("Öğrenci %1 Soyadı").arg(i),
                              QStringLiteral("%1-%2").arg(9 + i % 4).arg(QChar(u'A' + i % 6))};
            double net = 0;
            for (int d = 0; d < dersSayisi; ++d) {
                // Yields 0 to 19.5 in steps of 0.5, the same on every run. For i = 3 and d = 2: 21
                // + 26 = 47, 47 % 40 = 7, so 3.5.
                const double n = (i * 7 + d * 13) % 40 / 2.0;
                toplam[d] += n;
                net += n;
                satir << QString::number(n, 'f', 2);
            }
            satir << QString::number(net, 'f', 2) << QString::number(100 + net * 2, 'f', 3);
            t.satirlar.append(satir);
        }
        for (double d : toplam)
            seri.degerler.append(d / ogrenciSayisi);
        grafik.seriler.append(seri);
        tablolar.ata({t});
        grafikler.ata({grafik});
        co_return;
    }

private:
    GorunumType _tur;
};

// Notes the first paint of a table body anywhere in the application.
class BoyamaBekcisi : public QObject {
public:
    bool boyandi = false;
    bool eventFilter(QObject* nesne, QEvent* olay) override
    {
        // A filter on the application sees an event before its target does, so the flag rises as
        // the paint is about to be handled. The match is on the name of the painted object's
        // parent. Returning false lets the paint go on.
        if (olay->type() == QEvent::Paint && nesne->parent() && nesne->parent()->objectName() == QLatin1String("govde"))
            boyandi = true;
        return false;
    }
};

// Each iteration pushes a new report screen over an empty base screen, runs the event loop until
// the watcher sees the table painted, and pops the screen again.
void BM_RaporEkranIlkBoyama(benchmark::State& state)
{
    TestAyarOrtami ayar;
    QStackedWidget kap;
    kap.resize(1280, 720);
    kap.show();
    Navigasyon& nav = Navigasyon::instance();
    nav.setKap(&kap);
    nav.kaydet(QStringLiteral("bos"), [] { return new EkranBase; });
    nav.push(QStringLiteral("bos"));
    RaporEkran::rotalariKaydet();
    const auto tur = state.range(0) == 0 ? GorunumType::tablo : GorunumType::tabloVeGrafik;
    for (auto _ : state) {
        BoyamaBekcisi bekci;
        // Installed before the push, so that a paint during the push itself is not missed.
        qApp->installEventFilter(&bekci);
        QElapsedTimer saat;
        saat.start();
        nav.push(RaporEkran::rota, RaporControllerArgument{std::make_shared<OgrenciRaporu>(tur)});
        // Events are handled in slices of at most 5 ms, so the flag is looked at often. After 30
        // seconds the wait is given up.
        while (!bekci.boyandi && saat.elapsed() < 30000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        // The time is taken before the pop and the clean-up, which therefore do not count.
        // Nanoseconds are turned into the seconds that manual timing expects.
        state.SetIterationTime(double(saat.nsecsElapsed()) / 1e9);
        qApp->removeEventFilter(&bekci);
        if (!bekci.boyandi)
            state.SkipWithError("the table was never painted");
        nav.pop();
        // Delivers pending deleteLater requests now, so objects released that way by the pop do
        // not weigh on the next iteration.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }
    // The navigator is a singleton and outlives the local container, so it has to drop its screens
    // and the pointer before the container is destroyed.
    nav.temizle();
    nav.setKap(nullptr);
}
BENCHMARK(BM_RaporEkranIlkBoyama)
    ->ArgName("tabloVeGrafik")
    ->Arg(0)
    ->Arg(1)
    ->Iterations(5)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);
}
