// The paper list screen of an exam with 2,000 scored papers, from the start of its load to the first
// frame that paints rows, against the list base filled with 2,000 plain text rows the same way;
// "oran" is the ratio (aim: within 2). "okuma_ms", the bare read of the same papers with their
// results, shows how much of the screen's time is the database's. "satir_ms" and "satir_oran" time
// only the list's own part, from the first row handed to the list to the first frame that paints it.
// "tam_ms" is the time to the whole list: every paper loaded and in the list, the screen no longer
// busy. The argument is the papers' `h`: 1 gives every row the globe of an online exam's paper.

#include "morvena/view/kagit/kagit_liste_ekran.h"

#include "arayuz/ayar/ayar_servis.h"
#include "arayuz/ayar/genel_ayar.h"
#include "arayuz/core/esitlenebilir.h"
#include "arayuz/io/helper/uniq_id_helper.h"
#include "arayuz/widget/animasyonlu_liste.h"
#include "arayuz/widget/liste_controller_base.h"
#include "morvena/view/kagit/kagit_liste_controller_argument.h"
#include "morvenamodel/model/kagit/kagit_db_tablo.h"
#include "morvenamodel/model/okul/okul_db_tablo.h"
#include "morvenamodel/model/optik_form/optik_form_db_tablo.h"
#include "morvenamodel/model/sinav/sinav_db_tablo.h"
#include "morvenamodel/veritabani/veritabani.h"

#include "bench_destek.h"
#include "destek/ekran_test_ortami.h"
#include "destek/test_ayar_ortami.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QIcon>
#include <QListView>
#include <QStandardPaths>
#include <QStringList>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <qcoro/qcorotask.h>

#include <algorithm>
#include <functional>

namespace {

constexpr int kleBenchKagit = 2000;

// The first paint of the viewport while the list holds rows, and when the first row came in.
class KleBenchBoyama : public QObject {
public:
    KleBenchBoyama(QAbstractItemModel* model, QElapsedTimer* saat) : _model(model), _saat(saat)
    {
        const auto geldi = [this] {
            if (gelis < 0 && _model->rowCount() > 0)
                gelis = _saat->nsecsElapsed();
        };
        connect(model, &QAbstractItemModel::rowsInserted, this, geldi);
        connect(model, &QAbstractItemModel::modelReset, this, geldi);
    }
    qint64 ilk = -1;
    qint64 gelis = -1;
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::Paint && ilk < 0 && _model->rowCount() > 0)
            ilk = _saat->nsecsElapsed();
        return false;
    }

private:
    QAbstractItemModel* _model;
    QElapsedTimer* _saat;
};

struct KleBenchSure {
    double toplamMs = -1.0;  // from the clock's start
    double satirMs = -1.0;   // from the first row in the list
};

// Starts the clock and `baslat`, then runs the loop until the first painted rows, or for at most
// 60 s (the times stay -1).
KleBenchSure kleBenchIlkBoyama(QListView* gorunum, QAbstractItemModel* model, QElapsedTimer& saat,
                               const std::function<void()>& baslat)
{
    KleBenchBoyama b(model, &saat);
    gorunum->viewport()->installEventFilter(&b);
    saat.start();
    baslat();
    while (b.ilk < 0 && saat.elapsed() < 60000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    gorunum->viewport()->removeEventFilter(&b);
    if (b.ilk < 0)
        return {};
    return {double(b.ilk) / 1e6, double(b.ilk - std::max<qint64>(b.gelis, 0)) / 1e6};
}

struct KleBenchSatir : Esitlenebilir<KleBenchSatir> {
    explicit KleBenchSatir(QString a) : ad(std::move(a)) {}
    QString ad;
    bool isEsit(const KleBenchSatir& o) const override { return ad == o.ad; }
};

class KleBenchController : public ListeControllerBase<KleBenchSatir> {
public:
    QCoro::Task<void> yuklendi() override { co_return; }
};

// An exam on a two-course form (20 and 10 questions) with 2,000 papers of both courses, each with `h`.
struct KleBenchKurulum {
    TestAyarOrtami ortam;
    QTemporaryDir veritabanlari;
    std::unique_ptr<EkranTestOrtami> ekran;
    SinavPtr sinav = std::make_shared<SinavEntity>();

    explicit KleBenchKurulum(int64_t h)
    {
        Veritabani::setVeritabaniKlasoru(veritabanlari.path());
        UniqIdHelper::sifirla();
        UniqIdHelper::setCihazNoKaynagi([] { return int64_t(42); });
        Veritabani::inst().init();
        // No coach marks over the measured frames.
        GenelAyar::inst().ayarServis().gosterimKaydet(QStringLiteral("ogretici_kagit_liste"));
        Veritabani& vt = Veritabani::inst();
        OkulEntity okul;
        okul.c = QStringLiteral("Okul");
        vt.okul().ekle(okul);
        OptikFormEntity form;
        form.c = QStringLiteral("Form");
        form.f = 2;
        int64_t ders = 1;
        for (int64_t soru : {20, 10}) {
            OptikFormAlanEntity a;
            a.m = 5;
            a.d = ders++;
            a.e = 1;
            a.f = soru;
            a.n = 1;
            a.h = QStringLiteral("ABCDE");
            form.alanlar.push_back(a);
        }
        vt.optikForm().ekle(form);
        sinav->c = QStringLiteral("Deneme");
        sinav->d = okul.a;
        sinav->e = form.a;
        sinav->g = 4;
        vt.sinav().ekle(*sinav);
        QStringList mat;
        QStringList tr;
        for (int q = 0; q < 20; ++q)
            mat << QString::number(q % 3 - 1);
        for (int q = 0; q < 10; ++q)
            tr << QString::number(q % 2);
        SqliteIslem islem(vt.baglanti());
        for (int i = 0; i < kleBenchKagit; ++i) {
            KagitEntity k;
            k.c = sinav->a;
            k.d = QStringLiteral("Öğrenci %1").arg(i);
            k.e = QStringLiteral("9-%1").arg(QChar(u'A' + i % 5));
            k.f = QString::number(i + 1);
            k.h = h;
            SonucEntity s1;
            s1.e = 1;
            s1.f = mat.join(QLatin1Char(','));
            s1.g = 7;
            s1.h = 6;
            s1.k = 7;
            s1.l = 5.5;
            SonucEntity s2;
            s2.e = 2;
            s2.f = tr.join(QLatin1Char(','));
            s2.g = 5;
            s2.h = 5;
            s2.l = 3.75;
            k.sonuclar = {s1, s2};
            vt.kagit().ekle(k);
        }
        islem.commit();
        ekran = std::make_unique<EkranTestOrtami>();
        ekran->bosEkranAc();
        // The offscreen platform names no icon theme and looks only in the resources; without
        // the desktop's usual theme the globe would draw nothing.
        QStringList yollar = QIcon::themeSearchPaths();
        for (const QString& y : QStandardPaths::locateAll(QStandardPaths::GenericDataLocation, QStringLiteral("icons"),
                                                          QStandardPaths::LocateDirectory))
            if (!yollar.contains(y))
                yollar << y;
        QIcon::setThemeSearchPaths(yollar);
        QIcon::setThemeName(QStringLiteral("Adwaita"));
    }
    ~KleBenchKurulum()
    {
        ekran.reset();
        Veritabani::inst().kapat();
    }
};

}  // namespace

static void BM_KagitListeEkranIlkSatirlar(benchmark::State& state)
{
    KleBenchKurulum k(state.range(0));
    std::vector<std::shared_ptr<KleBenchSatir>> duz;
    for (int i = 0; i < kleBenchKagit; ++i)
        duz.push_back(std::make_shared<KleBenchSatir>(QStringLiteral("Öğrenci %1").arg(i)));
    double ekranMs = 0.0;
    double tabanMs = 0.0;
    double okumaMs = 0.0;
    double ekranSatirMs = 0.0;
    double tabanSatirMs = 0.0;
    double tamMs = 0.0;
    for (auto _ : state) {
        {
            QElapsedTimer saat;
            saat.start();
            benchmark::DoNotOptimize(Veritabani::inst().kagit().listeleFromSinav(k.sinav->a));
            okumaMs += double(saat.nsecsElapsed()) / 1e6;
        }
        {
            KagitListeEkran e;
            e.resize(480, 800);
            e.show();
            QCoreApplication::processEvents();
            QElapsedTimer saat;
            const KleBenchSure sure = kleBenchIlkBoyama(e.liste()->gorunum(), e.liste()->state(), saat, [&] {
                e.c()->baslat(KagitListeControllerArgument{k.sinav, std::nullopt});
                auto y = e.c()->yuklendi();
                Q_UNUSED(y);
            });
            if (sure.toplamMs < 0)
                state.SkipWithError("the paper list painted no rows");
            ekranMs += sure.toplamMs;
            ekranSatirMs += sure.satirMs;
            AnimasyonluListeState* st = e.liste()->state();
            while ((e.c()->mesgul() || st->isEkliyor() || st->rowCount() < kleBenchKagit) && saat.elapsed() < 60000)
                QCoreApplication::processEvents();
            tamMs += double(saat.nsecsElapsed()) / 1e6;
        }
        {
            KleBenchController c;
            AnimasyonluListe liste(
                [](const ListeOgesi& o) {
                    return SatirGorunum{std::static_pointer_cast<KleBenchSatir>(o)->ad, {}, {}, false};
                },
                c.listeAnahtari, {});
            liste.resize(480, 800);
            liste.show();
            QCoreApplication::processEvents();
            QElapsedTimer saat;
            const KleBenchSure sure = kleBenchIlkBoyama(liste.gorunum(), liste.state(), saat, [&] {
                auto t = c.filtrele(duz);
                Q_UNUSED(t);
            });
            tabanMs += sure.toplamMs;
            tabanSatirMs += sure.satirMs;
            while (liste.state()->isEkliyor())
                QCoreApplication::processEvents();
        }
    }
    const double n = double(state.iterations());
    state.counters["ekran_ms"] = ekranMs / n;
    state.counters["taban_ms"] = tabanMs / n;
    state.counters["okuma_ms"] = okumaMs / n;
    oranYaz(state, "oran", ekranMs, tabanMs, 2.0);
    state.counters["satir_ms"] = ekranSatirMs / n;
    state.counters["taban_satir_ms"] = tabanSatirMs / n;
    state.counters["satir_oran"] = tabanSatirMs > 0.0 ? ekranSatirMs / tabanSatirMs : 0.0;
    state.counters["tam_ms"] = tamMs / n;
}
BENCHMARK(BM_KagitListeEkranIlkSatirlar)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond)->Iterations(5);
