// The SMS preview with 3,000 messages, from the push to its first painted list, against a plain
// QListView showing the same 3,000 texts in the same run; "oran" is the ratio (aim: at most 3).
#include "arayuz/motor/ekran_base.h"
#include "arayuz/motor/navigasyon.h"
#include "arayuz/widget/animasyonlu_liste.h"
#include "smsgonderici/view/onizleme_ekran.h"

#include "bench_destek.h"
#include "destek/test_ayar_ortami.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QListView>
#include <QStackedWidget>
#include <QStringListModel>

#include <benchmark/benchmark.h>

namespace {

constexpr int smsOnizlemeAdet = 3000;

// The time of the first paint of a viewport, from the start of the clock.
class SmsOnizlemeBoyama : public QObject {
public:
    // The clock is held by reference, so it must outlive this object and be started before the
    // first paint.
    explicit SmsOnizlemeBoyama(QElapsedTimer& saat) : _saat(saat) {}
    qint64 ilk = -1;
    bool eventFilter(QObject*, QEvent* e) override
    {
        // Only the first paint is noted, as -1 means none yet; setting ilk back to -1 arms the
        // filter again. The time is that of the paint's arrival, before the viewport handles it.
        if (e->type() == QEvent::Paint && ilk < 0)
            ilk = _saat.nsecsElapsed();
        return false;
    }

private:
    QElapsedTimer& _saat;
};

std::vector<smsgonderici::OnizlemeData> smsOnizlemeListe()
{
    std::vector<smsgonderici::OnizlemeData> l;
    l.reserve(smsOnizlemeAdet);
    // One arg call replaces every %1 in the text, so the number appears in both places. The phone
    // number is padded with zeros to seven digits: 42 gives 5550000042.
    for (int i = 0; i < smsOnizlemeAdet; ++i)
        l.emplace_back(QStringLiteral("%1 Öğrenci %1 Annesi").arg(i), QStringLiteral("555%1").arg(i, 7, 10, QLatin1Char('0')),
                       QStringLiteral("Sayın veli, öğrencimiz %1 sınavda 85,5 puan aldı. Sıralama %1/3000").arg(i));
    return l;
}

// Runs the event loop in slices of at most 5 ms until the condition holds. The number of rounds is
// capped, so it also returns when the condition never comes true.
void smsOnizlemeDongu(const std::function<bool()>& kosul)
{
    for (int i = 0; i < 100000 && !kosul(); ++i)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
}

}  // namespace

static void BM_SmsOnizlemeIlkBoyama(benchmark::State& state)
{
    TestAyarOrtami ortam;
    QStackedWidget kap;
    kap.resize(480, 800);
    kap.show();
    Navigasyon& nav = Navigasyon::instance();
    nav.setKap(&kap);
    // An empty screen lies at the bottom of the stack, so each pop has something to go back to.
    nav.kaydet(QStringLiteral("bos"), [] { return new EkranBase; });
    nav.hepsiniDegistir(QStringLiteral("bos"));
    smsgonderici::OnizlemeEkran::kaydet();
    const auto liste = smsOnizlemeListe();
    // Joined once outside the loop, so the plain list is not charged for putting its texts
    // together.
    QStringList metinler;
    for (const auto& d : liste)
        metinler << d.telefon + QStringLiteral(" (") + d.etiket + QStringLiteral(")\n") + d.mesaj;
    double onizleme = 0.0;
    double duz = 0.0;
    for (auto _ : state) {
        {
            // The inner block destroys the plain view and its model before the preview's clock
            // starts.
            QElapsedTimer saat;
            saat.start();
            QListView gorunum(&kap);
            QStringListModel model(metinler);
            SmsOnizlemeBoyama b(saat);
            // In place before show, so the very first paint is caught.
            gorunum.viewport()->installEventFilter(&b);
            gorunum.setModel(&model);
            gorunum.resize(480, 800);
            gorunum.show();
            smsOnizlemeDongu([&] { return b.ilk >= 0; });
            duz += double(b.ilk) / 1e6;
        }
        QElapsedTimer saat;
        saat.start();
        auto* e = qobject_cast<smsgonderici::OnizlemeEkran*>(
            nav.push(smsgonderici::OnizlemeController::rota, smsgonderici::OnizlemeControllerArgument{nullptr, liste}));
        // The viewport exists only after the push, so the filter comes later than the clock. The
        // time of the push is still counted, because the clock was started before it.
        SmsOnizlemeBoyama b(saat);
        e->liste()->gorunum()->viewport()->installEventFilter(&b);
        smsOnizlemeDongu([&] { return e->c()->kayitSayisi() == smsOnizlemeAdet && b.ilk >= 0; });
        // The first paint after every item is in.
        b.ilk = -1;
        // Once the list is complete no further paint may be due, so one is requested; without it
        // the wait could run to its cap.
        e->liste()->gorunum()->viewport()->update();
        smsOnizlemeDongu([&] { return b.ilk >= 0; });
        // The clock was never restarted, so this covers the push, the arrival of all the items and
        // the paint after them.
        onizleme += double(b.ilk) / 1e6;
        nav.pop();
        QCoreApplication::processEvents();
    }
    // The navigator outlives this function, so its screens are cleared while the container still
    // exists.
    nav.temizle();
    state.counters["duz_ms"] = duz / double(state.iterations());
    state.counters["onizleme_ms"] = onizleme / double(state.iterations());
    oranYaz(state, "oran", onizleme, duz, 3.0);
}
BENCHMARK(BM_SmsOnizlemeIlkBoyama)->Unit(benchmark::kMillisecond)->Iterations(3);
