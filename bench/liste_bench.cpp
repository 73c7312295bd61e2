// Fills the list base with 20,000 rows, then filters them by a typed text; reports the time to
// the first painted frame and the longest stall of the event loop while the rows come in.
#include "arayuz/core/esitlenebilir.h"
#include "arayuz/widget/animasyonlu_liste.h"
#include "arayuz/widget/liste_controller_base.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QListView>

#include <benchmark/benchmark.h>

#include <algorithm>

namespace {
// Two rows are equal when their names are, even if they are different objects.
struct Satir : Esitlenebilir<Satir> {
    explicit Satir(QString a) : ad(std::move(a)) {}
    QString ad;
    bool isEsit(const Satir& o) const override { return ad == o.ad; }
};

class Controller : public ListeControllerBase<Satir> {
public:
    // Nothing to do after loading, so the measured time holds no work of this class.
    QCoro::Task<void> yuklendi() override { co_return; }
};

// Notes when the first paint event reaches the watched object; -1 means none has come yet. The
// timer is borrowed and must be running before events are processed.
class BoyamaSayaci : public QObject {
public:
    qint64 ilkBoyama = -1;
    QElapsedTimer* saat = nullptr;
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::Paint && ilkBoyama < 0)
            ilkBoyama = saat->nsecsElapsed();
        // Lets the event through, so the list still paints as usual.
        return false;
    }
};

struct Olcum {
    double ilkBoyamaMs = 0;
    double enUzunDurmaMs = 0;
    double toplamMs = 0;
};

// Runs the event loop until the list has stopped inserting, timing the gaps between its turns.
Olcum olc(AnimasyonluListe& liste, const std::function<void()>& baslat)
{
    QElapsedTimer saat;
    BoyamaSayaci sayac;
    sayac.saat = &saat;
    // An item view paints in its viewport, so a filter on the view itself would miss those paints.
    liste.gorunum()->viewport()->installEventFilter(&sayac);
    qint64 son = 0, enUzun = 0;
    auto* dagitici = QAbstractEventDispatcher::instance();
    // The dispatcher signals awake each time it returns from a possible wait, so the distance
    // between two signals is how long one turn kept the loop. Signals at 5, 9 and 30 ms make 21 ms
    // the longest gap.
    auto baglanti = QObject::connect(dagitici, &QAbstractEventDispatcher::awake, [&] {
        const qint64 t = saat.nsecsElapsed();
        enUzun = std::max(enUzun, t - son);
        son = t;
    });
    saat.start();
    baslat();
    // Restarts the gap count after the call. If the call takes 40 ms and no later gap exceeds 12
    // ms, the result is 40 ms.
    son = saat.nsecsElapsed();
    enUzun = son;   // the call itself blocks the loop too
    while (liste.state()->isEkliyor())
        QCoreApplication::processEvents();
    // One more turn after the last insertion handles events still queued, such as a repaint; it
    // counts towards the total.
    QCoreApplication::processEvents();
    Olcum o;
    o.toplamMs = saat.nsecsElapsed() / 1e6;
    // The lambda refers to locals of this function, so the connection must not outlive it.
    QObject::disconnect(baglanti);
    liste.gorunum()->viewport()->removeEventFilter(&sayac);
    o.ilkBoyamaMs = sayac.ilkBoyama / 1e6;
    o.enUzunDurmaMs = enUzun / 1e6;
    return o;
}

void BM_YirmiBinSatirDoldurVeFiltrele(benchmark::State& state)
{
    // Built once outside the loop, so creating the rows is not measured.
    std::vector<std::shared_ptr<Satir>> veri;
    for (int i = 0; i < 20000; ++i)
        veri.push_back(std::make_shared<Satir>(QStringLiteral("Öğrenci %1").arg(i)));
    for (auto _ : state) {
        // Controller and list are new in each iteration, so the fill starts from an empty list.
        // The controller comes first and so outlives the list that uses its key.
        Controller c;
        AnimasyonluListe liste(
            [](const ListeOgesi& o) { return SatirGorunum{std::static_pointer_cast<Satir>(o)->ad, {}, {}, false}; },
            c.listeAnahtari, {});
        liste.resize(480, 800);
        liste.show();
        // Handles the events of showing the window before the timer starts, so they do not count
        // as the first paint of the fill.
        QCoreApplication::processEvents();
        // The task starts at once and its handle is dropped when the lambda returns; olc() waits
        // for the list state instead.
        const Olcum dolum = olc(liste, [&] { auto t = c.filtrele(veri); Q_UNUSED(t); });
        // The text a user types into the search bar, one letter after another.
        Olcum filtre;
        // Each text narrows the one before, with no return to the full list in between. "1" alone
        // still matches 13,439 of the 20,000 rows.
        for (const QString& metin : {QStringLiteral("1"), QStringLiteral("12"), QStringLiteral("123")}) {
            // The matches are gathered before olc() starts its timer, so the figures cover only
            // the list's update.
            std::vector<std::shared_ptr<Satir>> uyan;
            for (const auto& s : veri)
                if (s->ad.toUpper().contains(metin.toUpper()))
                    uyan.push_back(s);
            const Olcum o = olc(liste, [&] { auto t = c.filtrele(uyan); Q_UNUSED(t); });
            // First paint and stall keep the worst of the three steps, while the total adds them
            // up.
            filtre.ilkBoyamaMs = std::max(filtre.ilkBoyamaMs, o.ilkBoyamaMs);
            filtre.enUzunDurmaMs = std::max(filtre.enUzunDurmaMs, o.enUzunDurmaMs);
            filtre.toplamMs += o.toplamMs;
        }
        state.counters["doldur_ilk_boyama_ms"] = dolum.ilkBoyamaMs;
        state.counters["doldur_en_uzun_durma_ms"] = dolum.enUzunDurmaMs;
        state.counters["doldur_toplam_ms"] = dolum.toplamMs;
        state.counters["filtre_ilk_boyama_ms"] = filtre.ilkBoyamaMs;
        state.counters["filtre_en_uzun_durma_ms"] = filtre.enUzunDurmaMs;
        state.counters["filtre_toplam_ms"] = filtre.toplamMs;
    }
}
// One iteration, as the counters are overwritten and not averaged.
BENCHMARK(BM_YirmiBinSatirDoldurVeFiltrele)->Iterations(1)->Unit(benchmark::kMillisecond);
}
