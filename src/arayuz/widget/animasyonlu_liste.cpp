/*
 * Shows a list whose rows grow in when added and shrink out when removed. `_gosterilenler` holds
 * the items that count as shown, while `_satirlar` holds the painted rows, including those still
 * shrinking away. Animated changes pass through `_ekle` and `_kaldir`, which stamp a row with a
 * start time and a duration; a frame timer repaints and drops expired rows, and the delegate asks
 * `olcek` for the scale at each paint. Long batches yield to the event loop and stop once `_nesil`
 * shows that a later operation took over. The widget turns mouse events into click and long-press
 * signals.
 */
#include "arayuz/widget/animasyonlu_liste.h"

#include "arayuz/core/yon_helper.h"

#include "arayuz/ayar/dil/dil_genel.h"
#include "arayuz/widget/ikonlar.h"
#include "arayuz/widget/tema.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <QEvent>
#include <QLabel>
#include <QListView>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QStackedLayout>
#include <QTimer>
#include <QVBoxLayout>

#include <qcoro/qcorotimer.h>

#include <algorithm>
#include <chrono>

using namespace std::chrono_literals;

namespace {
// The list with its viewport margins in reach (the room under the last row).
class ListeGorunumu : public QListView {
public:
    using QListView::QListView;
    using QAbstractScrollArea::setViewportMargins;

    // With the focus, a row is always current and so marked: the first when none is (rows that
    // came after the focus did, or a list built anew).
    // A row made current here stays the first while rows come in above it, until the keys move.
    void ilkSatiriGuncelYap()
    {
        // A current row other than `_verilen` was chosen by the user and is left alone. If A was
        // made current here and B then comes in above it, A is still both current and `_verilen`,
        // so the mark moves up to B.
        if (!hasFocus() || !model() || (currentIndex().isValid() && currentIndex() != _verilen))
            return;
        const QModelIndex ilk = model()->index(0, 0);
        if (ilk.isValid() && (ilk.flags() & Qt::ItemIsEnabled) && ilk != currentIndex()) {
            // NoUpdate moves the current row without touching the selection.
            selectionModel()->setCurrentIndex(ilk, QItemSelectionModel::NoUpdate);
            _verilen = ilk;
        }
    }

protected:
    void focusInEvent(QFocusEvent* olay) override
    {
        QListView::focusInEvent(olay);
        ilkSatiriGuncelYap();
    }

private:
    // Persistent, so it follows its row when others are inserted above and turns invalid when the
    // row goes or the model is reset; a plain index would go stale.
    QPersistentModelIndex _verilen;
};
}

namespace {
// Milliseconds; the start stamps, `_animasyonBitis` and the progress in `olcek` are compared with
// each other, so all must come from this one clock.
qint64 simdi()
{
    return QDateTime::currentMSecsSinceEpoch();
}

// One turn of the event loop.
QCoro::Task<void> birTur()
{
    // Even a zero-length sleep suspends the coroutine, so painting and input get their chance. The
    // caller's object may be destroyed meanwhile and has to be checked before its members are used
    // again.
    auto t = QCoro::sleepFor(0ms);
    co_await t;
}
}

AnimasyonluListeState::AnimasyonluListeState(QObject* ebeveyn) : QAbstractListModel(ebeveyn), _zamanlayici(new QTimer(this))
{
    // About 60 frames a second. The timer runs only while something animates: `animasyonBaslat`
    // starts it and `kare` stops it.
    _zamanlayici->setInterval(16);
    connect(_zamanlayici, &QTimer::timeout, this, &AnimasyonluListeState::kare);
}

AnimasyonluListeState::~AnimasyonluListeState() = default;

// The length of one row's animation in milliseconds, shorter as the batch grows: 39 rows get 250,
// 40 get 100, 800 or more get 1. At 1, `ekleToplu` works in time slices and `_kaldir` skips the
// shrinking.
int AnimasyonluListeState::getBeklemeSuresi(int adet)
{
    if (adet < 40)
        return 250;
    if (adet < 80)
        return 100;
    if (adet < 200)
        return 40;
    if (adet < 500)
        return 5;
    if (adet < 800)
        return 2;
    return 1;
}

void AnimasyonluListeState::setSatirUretici(std::function<SatirGorunum(const ListeOgesi&)> uretici)
{
    _uretici = std::move(uretici);
}

// Turns a position among the shown items into a row of `_satirlar` by skipping the disappearing
// rows. With rows A, B (disappearing) and C, position 1 is C and gives row 2. A position past the
// end gives the row count.
int AnimasyonluListeState::gorunumIndeksi(size_t konum) const
{
    if (_kaybolanSayisi == 0)
        return int(konum);
    size_t gorulen = 0;
    for (size_t i = 0; i < _satirlar.size(); ++i) {
        if (_satirlar[i].kaybolan)
            continue;
        if (gorulen == konum)
            return int(i);
        ++gorulen;
    }
    return int(_satirlar.size());
}

void AnimasyonluListeState::animasyonBaslat(int sure)
{
    if (sure <= 0)
        return;
    // The end mark only moves later, so a short animation started during a long one doesn't stop
    // the timer early.
    _animasyonBitis = std::max(_animasyonBitis, simdi() + sure);
    if (!_zamanlayici->isActive())
        _zamanlayici->start();
}

void AnimasyonluListeState::_ekle(ListeOgesi oge, int beklemeSuresi)
{
    // Copied here before the next line moves the item into its row. Both sequences take it at the
    // front, which keeps their order equal.
    _gosterilenler.push_front(oge);
    Satir s{std::move(oge), false, simdi(), beklemeSuresi};
    // Inside `topluDegisiklik` the model reset already covers the change, so row signals must not
    // be sent and no timer is needed.
    if (_toplu) {
        _satirlar.push_front(std::move(s));
    } else {
        beginInsertRows(QModelIndex(), 0, 0);
        _satirlar.push_front(std::move(s));
        endInsertRows();
        animasyonBaslat(beklemeSuresi);
    }
    emit satirEklendi(0, beklemeSuresi);
    bosKontrol();
}

// Removes the first item equal to `oge`. The reference must not point into `_gosterilenler`, since
// the erase below would destroy it; callers that walk the shown items therefore pass elements of a
// copy.
void AnimasyonluListeState::_kaldir(const ListeOgesi& oge, int beklemeSuresi)
{
    const auto bulunan = std::find(_gosterilenler.begin(), _gosterilenler.end(), oge);
    // An item that is not shown: nothing to remove.
    if (bulunan == _gosterilenler.end())
        return;
    const size_t konum = size_t(bulunan - _gosterilenler.begin());
    const int satir = gorunumIndeksi(konum);
    _gosterilenler.erase(bulunan);
    // A row of 1 ms or less is gone before the next frame, so it leaves the view at once.
    if (_toplu || beklemeSuresi <= 1) {
        if (!_toplu)
            beginRemoveRows(QModelIndex(), satir, satir);
        _satirlar.erase(_satirlar.begin() + satir);
        if (!_toplu)
            endRemoveRows();
    } else {
        // The item has already left `_gosterilenler`, but its row stays in the model, marked,
        // until `kare` erases it. From here on, view rows and shown positions differ, which is why
        // `gorunumIndeksi` exists.
        Satir& s = _satirlar[size_t(satir)];
        s.kaybolan = true;
        s.baslangic = simdi();
        s.sure = beklemeSuresi;
        ++_kaybolanSayisi;
        const QModelIndex i = index(satir);
        emit dataChanged(i, i);
        animasyonBaslat(beklemeSuresi);
    }
    // The position reported is the one among the shown items, not the view row.
    emit satirKaldirildi(int(konum), beklemeSuresi);
    bosKontrol();
}

// Runs `is` within one model reset. `_toplu` keeps `_ekle` and `_kaldir` from sending row signals
// meanwhile. Calls must not be nested: the inner one would clear `_toplu` while the outer is still
// changing rows.
void AnimasyonluListeState::topluDegisiklik(const std::function<void()>& is)
{
    beginResetModel();
    _toplu = true;
    // Rows still disappearing go with the reset.
    std::erase_if(_satirlar, [](const Satir& s) { return s.kaybolan; });
    // With the disappearing rows gone, rows and shown items match one to one before `is` runs, so
    // positions can be used directly as rows.
    _kaybolanSayisi = 0;
    is();
    _toplu = false;
    endResetModel();
}

QCoro::Task<void> AnimasyonluListeState::ekle(ListeOgesi oge)
{
    // A single item doesn't raise `_nesil`, so a batch under way carries on. No member is used
    // after the wait, so the object may be gone by then.
    _ekle(std::move(oge), 250);
    co_await birTur();
}

QCoro::Task<void> AnimasyonluListeState::ekleToplu(std::vector<ListeOgesi> ogeler)
{
    // An empty batch returns before `_nesil` is raised and so doesn't stop a running one;
    // `filtrele` raises it itself for that reason.
    if (ogeler.empty())
        co_return;
    const uint64_t nesil = ++_nesil;
    const int d = getBeklemeSuresi(int(ogeler.size()));
    // The object can be destroyed during any wait below; the guarded pointer then turns null.
    // `ogeler` is a by-value parameter and lives in the coroutine's own frame.
    QPointer<AnimasyonluListeState> self(this);
    ++_ekleyenler;
    // Rows of 1 ms are not seen to animate: a large batch goes in by time slices of a few
    // milliseconds each instead of one row per turn, so 20,000 rows take seconds, not minutes.
    const bool dilimli = d <= 1;
    QElapsedTimer dilim;
    dilim.start();
    // Walked backwards because `_ekle` puts each row at the front: A, B, C goes in as C, B, A and
    // reads A, B, C at the end.
    for (auto it = ogeler.rbegin(); it != ogeler.rend(); ++it) {
        _ekle(*it, d);
        // In slices, rows go in without a wait until 8 ms have passed. The last row always waits,
        // so the loop ends after a turn of the event loop.
        if (dilimli && dilim.elapsed() < 8 && std::next(it) != ogeler.rend())
            continue;
        co_await birTur();
        dilim.restart();
        // Must come before `_nesil` is read, which is itself a member. Leaving here skips the
        // decrement of `_ekleyenler`, as the counter went with the object; the `break` below does
        // reach it.
        if (!self)
            co_return;
        // A newer batch, filter or clear owns the list now.
        if (_nesil != nesil)
            break;
    }
    --_ekleyenler;
}

QCoro::Task<void> AnimasyonluListeState::sil(ListeOgesi oge)
{
    _kaldir(oge, 250);
    co_return;
}

QCoro::Task<void> AnimasyonluListeState::silToplu(std::vector<ListeOgesi> ogeler)
{
    if (ogeler.empty())
        co_return;
    // The rows start shrinking together, without a wait between them; 800 or more get 1 ms and
    // leave at once.
    const int d = getBeklemeSuresi(int(ogeler.size()));
    for (const ListeOgesi& o : ogeler)
        _kaldir(o, d);
}

QCoro::Task<void> AnimasyonluListeState::filtrele(std::vector<ListeOgesi> ogeler)
{
    // Raised first, so that a batch still waiting stops at its next turn instead of mixing its
    // rows with the new ones.
    ++_nesil;
    // A copy, because `_kaldir` erases from `_gosterilenler` while the loop runs.
    const std::deque<ListeOgesi> kopya = _gosterilenler;
    topluDegisiklik([&] {
        for (const ListeOgesi& o : kopya)
            _kaldir(o, 1);
    });
    // Started, not awaited: the rows come in while the caller goes on.
    auto t = ekleToplu(std::move(ogeler));
    // The task runs at once up to its first wait, so at least the first new row is in place when
    // this method returns. An empty result leaves the list empty.
    Q_UNUSED(t);
    co_return;
}

QCoro::Task<void> AnimasyonluListeState::temizle()
{
    ++_nesil;
    const std::deque<ListeOgesi> kopya = _gosterilenler;
    topluDegisiklik([&] {
        // The 0 only reaches listeners of `satirKaldirildi`; during a reset the row is erased at
        // once whatever the duration.
        for (const ListeOgesi& o : kopya)
            _kaldir(o, 0);
    });
    co_return;
}

// Replaces the whole list without animation: a duration of 0 makes `olcek` return full size.
// `satirEklendi` and `satirKaldirildi` are not sent, and `bosKontrol` runs once at the end, so
// passing through empty is not reported.
void AnimasyonluListeState::hemenGoster(std::vector<ListeOgesi> ogeler)
{
    ++_nesil;
    topluDegisiklik([&] {
        _gosterilenler.clear();
        _satirlar.clear();
        const qint64 t = simdi();
        for (ListeOgesi& o : ogeler) {
            _gosterilenler.push_back(o);
            _satirlar.push_back(Satir{std::move(o), false, t, 0});
        }
    });
    bosKontrol();
}

// Brings the list to `ogeler` while keeping the rows in place if it can. Shown A, B and given A,
// B, C, D, it announces rows 0 to 1 as changed and inserts rows 2 to 3. With any other start, or a
// row still disappearing, it falls back to `hemenGoster`.
void AnimasyonluListeState::tamamla(std::vector<ListeOgesi> ogeler)
{
    const size_t n = _gosterilenler.size();
    // The size test must come first: `std::equal` reads as many items from `ogeler` as are shown
    // and would run past the end of a shorter list.
    const bool basi = n <= ogeler.size() && _kaybolanSayisi == 0 &&
                      std::equal(_gosterilenler.begin(), _gosterilenler.end(), ogeler.begin());
    if (!basi) {
        hemenGoster(std::move(ogeler));
        return;
    }
    // Stops a running batch, which would otherwise go on pushing rows in at the front.
    ++_nesil;
    if (n > 0)
        emit dataChanged(index(0), index(int(n) - 1));
    if (ogeler.size() == n)
        return;
    beginInsertRows(QModelIndex(), int(n), int(ogeler.size()) - 1);
    const qint64 t = simdi();
    for (size_t i = n; i < ogeler.size(); ++i) {
        _gosterilenler.push_back(ogeler[i]);
        _satirlar.push_back(Satir{std::move(ogeler[i]), false, t, 0});
    }
    endInsertRows();
    bosKontrol();
}

// Takes the items out and puts them back in one reset, so the view builds its rows anew. Unlike
// `temizle` it leaves `_nesil` alone, so a running batch goes on. `bosDegisti` fires twice on a
// filled list, as it is empty for a moment.
QCoro::Task<void> AnimasyonluListeState::rebuild()
{
    const std::deque<ListeOgesi> kopya = _gosterilenler;
    topluDegisiklik([&] {
        for (const ListeOgesi& o : kopya)
            _kaldir(o, 0);
        for (auto it = kopya.rbegin(); it != kopya.rend(); ++it)
            _ekle(*it, 0);
    });
    co_return;
}

QCoro::Task<void> AnimasyonluListeState::guncelle()
{
    if (!_satirlar.empty())
        emit dataChanged(index(0), index(int(_satirlar.size()) - 1));
    co_return;
}

// One frame: drops the rows whose shrinking is over, then asks for a repaint. A row stamped at
// 1000 with 250 ms goes with the first frame at 1250 or later.
void AnimasyonluListeState::kare()
{
    const qint64 t = simdi();
    if (_kaybolanSayisi > 0) {
        // From the last row to the first, so that erasing row i doesn't shift the rows still to be
        // looked at.
        for (int i = int(_satirlar.size()) - 1; i >= 0; --i) {
            const Satir& s = _satirlar[size_t(i)];
            if (s.kaybolan && t - s.baslangic >= s.sure) {
                beginRemoveRows(QModelIndex(), i, i);
                _satirlar.erase(_satirlar.begin() + i);
                --_kaybolanSayisi;
                endRemoveRows();
            }
        }
    }
    emit animasyonKaresi();
    if (t >= _animasyonBitis && _kaybolanSayisi == 0)
        _zamanlayici->stop();
}

void AnimasyonluListeState::bosKontrol()
{
    // Judged by the shown items, so the empty notice appears while the last row is still
    // shrinking. The signal is sent only when the state changes.
    const bool bos = _gosterilenler.empty();
    if (bos != _bos) {
        _bos = bos;
        emit bosDegisti(bos);
    }
}

// Calls the producer anew each time and keeps no result. Measuring, painting and `data` all come
// through here, so the producer should be quick.
SatirGorunum AnimasyonluListeState::satir(int indeks) const
{
    if (indeks < 0 || size_t(indeks) >= _satirlar.size() || !_uretici)
        return {};
    return _uretici(_satirlar[size_t(indeks)].oge);
}

ListeOgesi AnimasyonluListeState::ogeAt(int indeks) const
{
    if (indeks < 0 || size_t(indeks) >= _satirlar.size())
        return {};
    return _satirlar[size_t(indeks)].oge;
}

double AnimasyonluListeState::olcek(int indeks) const
{
    if (indeks < 0 || size_t(indeks) >= _satirlar.size())
        return 1.0;
    const Satir& s = _satirlar[size_t(indeks)];
    // A row without a duration is at its final size; this also avoids dividing by zero below.
    if (s.sure <= 0)
        return s.kaybolan ? 0.0 : 1.0;
    // Linear progress: 100 ms into 250 gives 0.4, so a new row is drawn at 0.4 and a disappearing
    // one at 0.6. The clamp holds the end value when a frame comes late.
    const double ilerleme = std::clamp(double(simdi() - s.baslangic) / s.sure, 0.0, 1.0);
    return s.kaybolan ? 1.0 - ilerleme : ilerleme;
}

bool AnimasyonluListeState::isKaybolan(int indeks) const
{
    return indeks >= 0 && size_t(indeks) < _satirlar.size() && _satirlar[size_t(indeks)].kaybolan;
}

int AnimasyonluListeState::rowCount(const QModelIndex& ebeveyn) const
{
    return ebeveyn.isValid() ? 0 : int(_satirlar.size());
}

QVariant AnimasyonluListeState::data(const QModelIndex& indeks, int rol) const
{
    if (!indeks.isValid())
        return {};
    switch (rol) {
    case Qt::DisplayRole: return satir(indeks.row()).baslik;
    case Qt::AccessibleTextRole: {
        const SatirGorunum s = satir(indeks.row());
        return s.erisimAdi.isEmpty() ? s.baslik : s.erisimAdi;
    }
    case Qt::AccessibleDescriptionRole: {
        // What the row shows under its title is read too, unless the row names itself in full.
        const SatirGorunum s = satir(indeks.row());
        if (!s.erisimAciklama.isEmpty() || !s.erisimAdi.isEmpty())
            return s.erisimAciklama;
        return s.altBaslik;
    }
    default: return {};
    }
}

// `indeks` is a view row, so disappearing rows count too; one out of range is ignored.
void AnimasyonluListeState::satirDegisti(int indeks)
{
    if (indeks >= 0 && size_t(indeks) < _satirlar.size())
        emit dataChanged(index(indeks), index(indeks));
}

// --- KayitBulunmuyor ---

KayitBulunmuyor::KayitBulunmuyor(const QString& metin, QWidget* ebeveyn) : QWidget(ebeveyn)
{
    auto* sutun = new QVBoxLayout(this);
    sutun->setAlignment(Qt::AlignCenter);
    auto* ikon = new QLabel(this);
    ikon->setPixmap(WidgetTema::boyaliIkon(Ikonlar::sembol(QStringLiteral("☐")), WidgetTema::ikincil(), 48));
    ikon->setAlignment(Qt::AlignCenter);
    ikon->setContentsMargins(8, 8, 8, 8);
    _metin = new QLabel(metin, this);
    _metin->setAlignment(Qt::AlignCenter);
    // Without wrapping, a long text would set the least width of the whole notice.
    _metin->setWordWrap(true);
    _metin->setContentsMargins(8, 8, 8, 8);
    QFont f = _metin->font();
    f.setPointSizeF(f.pointSizeF() * 1.15);
    _metin->setFont(f);
    sutun->addWidget(ikon);
    sutun->addWidget(_metin);
}

QString KayitBulunmuyor::metin() const
{
    return _metin->text();
}

// --- Delegate ---

AnimasyonluListeDelegate::AnimasyonluListeDelegate(AnimasyonluListeState* state, bool altCizgi, QObject* ebeveyn)
    : QStyledItemDelegate(ebeveyn), _state(state), _altCizgi(altCizgi)
{
}

namespace {
// Used for both measuring and painting; a different font in either would make the height wrong for
// the text.
QFont aldBaslikFontu(QFont f)
{
    f.setPointSizeF(f.pointSizeF() * 1.1);
    return f;
}

// Columns take precedence over `altBaslik` and share one line. Otherwise a text with one line
// break counts as 2 and an empty one as 0.
int aldAltSatirSayisi(const SatirGorunum& s)
{
    if (!s.altBaslikSutunlari.empty())
        return 1;
    return s.altBaslik.isEmpty() ? 0 : int(s.altBaslik.count(QLatin1Char('\n'))) + 1;
}
}

QSize AnimasyonluListeDelegate::sizeHint(const QStyleOptionViewItem& secenek, const QModelIndex& indeks) const
{
    // As tall as the title and every line of the subtitle, in the faces they are drawn in.
    const SatirGorunum s = _state->satir(indeks.row());
    // The same sum as `yukseklik` in `paint`, so change both together. A title 20 high with two
    // lines of 16 gives 20 + 2 + 32 = 54, and the row asks for 78 unless `satirYuksekligi` is
    // larger.
    const int altSatir = aldAltSatirSayisi(s);
    const int metin = QFontMetrics(aldBaslikFontu(secenek.font)).height()
                      + (altSatir > 0 ? 2 + altSatir * QFontMetrics(secenek.font).lineSpacing() : 0);
    // The view gives every row its own width: a width of the row's own would outlast the scroll
    // bar's coming and run the row under it.
    return QSize(1, std::max(satirYuksekligi, metin + 20 + 4));
}

QRect AnimasyonluListeDelegate::ikonAlani(const QRect& satir)
{
    // The card starts 8 in from the row and the icon 12 in from the card, centred on its height;
    // under right to left the box is mirrored inside the row (YonHelper::ayna).
    return QRect(satir.left() + 20, satir.top() + satir.height() / 2 - 20, 40, 40);
}

void AnimasyonluListeDelegate::odakCiz(QPainter* p, const QStyleOptionViewItem& secenek, const QRectF& kart, double yaricap)
{
    // The view sets this state on its current row while it has the focus, which is why
    // `ilkSatiriGuncelYap` sees to it that there is one.
    if (secenek.state.testFlag(QStyle::State_HasFocus))
        WidgetTema::odakHalkasiCiz(p, kart, yaricap);
}

void AnimasyonluListeDelegate::paint(QPainter* p, const QStyleOptionViewItem& secenek, const QModelIndex& indeks) const
{
    const SatirGorunum s = _state->satir(indeks.row());
    const double olcek = _state->olcek(indeks.row());
    if (olcek <= 0.0)
        return;
    p->save();
    // Rows grow in and shrink out vertically from their top edge.
    const QRect alan = secenek.rect;
    // Set before the translation and scaling, so the clip is in view coordinates. The scale
    // affects only the painting: `sizeHint` ignores it, so the rows below stay put until the row
    // is really removed.
    p->setClipRect(QRect(alan.left(), alan.top(), alan.width(), int(alan.height() * olcek)));
    p->translate(alan.left(), alan.top());
    p->scale(1.0, olcek);
    p->setRenderHint(QPainter::Antialiasing);

    // Every box below is laid as under left to right and mirrored inside the row under right to left.
    const bool rtl = secenek.direction == Qt::RightToLeft;
    const QRect satir(0, 0, alan.width(), alan.height());
    const bool modern = WidgetTema::isModern();
    const QRectF kart = QRectF(8, 4, alan.width() - 16, alan.height() - 8);
    QPainterPath yol;
    yol.addRoundedRect(kart, 10, 10);
    if (modern) {
        p->fillPath(yol, s.secili ? WidgetTema::ikincilBaslik() : WidgetTema::kart());
        // Painted over the card colour, so a translucent background tints it; a selected row shows
        // its selection colour instead.
        if (!s.secili && s.arkaplan.isValid())
            p->fillPath(yol, s.arkaplan);
        p->setPen(QPen(WidgetTema::ikincilBaslik(), 1.5));
        p->drawPath(yol);
    } else {
        QColor renk = s.secili ? WidgetTema::birincil().lighter(170) : WidgetTema::kart();
        p->fillPath(yol, renk);
        if (!s.secili && s.arkaplan.isValid())
            p->fillPath(yol, s.arkaplan);
    }
    odakCiz(p, secenek, kart, 10);
    // The text starts at 20, where the icon box would begin; with an icon it moves 52 on to 72,
    // for the 40 wide icon and a gap of 12.
    int x = int(kart.left()) + 12;
    if (!s.ikon.isNull()) {
        s.ikon.paint(p, YonHelper::ayna(ikonAlani(satir), satir, rtl));
        x += 52;
    }
    int sag = int(kart.right()) - 12;
    if (modern && s.secili) {
        p->drawPixmap(YonHelper::ayna(QRect(sag - 24, int(kart.center().y()) - 12, 24, 24), satir, rtl).topLeft(),
                      WidgetTema::boyaliIkon(Ikonlar::onayDairesi(), WidgetTema::birincil(), 24));
        // The mark's 24 pixels and a gap of 8, so that the title can't run under it.
        sag -= 32;
    }
    const QRect metinAlani(x, int(kart.top()) + 10, sag - x, int(kart.height()) - 20);
    p->setPen(secenek.palette.color(QPalette::Text));
    const QFont baslikFont = aldBaslikFontu(secenek.font);
    p->setFont(baslikFont);
    const QFontMetrics fm(baslikFont);
    const QFontMetrics altFm(secenek.font);
    const int altSatir = aldAltSatirSayisi(s);
    const int yukseklik = fm.height() + (altSatir > 0 ? 2 + altSatir * altFm.lineSpacing() : 0);
    const int ust = metinAlani.top() + std::max(0, (metinAlani.height() - yukseklik) / 2);
    // Room for the 18 wide title icon and its gap of 4, held back before the title is shortened so
    // that the icon still fits behind a long one.
    const int ikonPayi = s.baslikIkonu.isNull() ? 0 : 22;
    const QString baslik = fm.elidedText(s.baslik, Qt::ElideRight, std::max(0, metinAlani.width() - ikonPayi));
    YonHelper::yaz(*p, rtl, satir, QRect(metinAlani.left(), ust, metinAlani.width(), fm.height()), Qt::AlignLeading | Qt::AlignVCenter, baslik);
    if (ikonPayi) {
        // Measured on the shortened title, so the icon follows the text that is seen.
        const int genislik = fm.horizontalAdvance(YonHelper::cizim(baslik, rtl));
        const QRect ikon(metinAlani.left() + genislik + 4, ust + (fm.height() - 18) / 2, 18, 18);
        p->drawPixmap(YonHelper::ayna(ikon, satir, rtl).topLeft(),
                      WidgetTema::boyaliIkon(s.baslikIkonu, secenek.palette.color(QPalette::Text), 18));
    }
    if (altSatir > 0) {
        p->setFont(secenek.font);
        p->setPen(secenek.palette.color(QPalette::PlaceholderText));
        const QRect alt(metinAlani.left(), ust + fm.height() + 2, metinAlani.width(), altSatir * altFm.lineSpacing());
        if (s.altBaslikSutunlari.empty()) {
            // Each line on its own, so that no direction mark runs across a line break.
            const QStringList satirlar = s.altBaslik.split(QLatin1Char('\n'));
            for (int i = 0; i < satirlar.size(); ++i)
                YonHelper::yaz(*p, rtl, satir, QRect(alt.left(), alt.top() + i * altFm.lineSpacing(), alt.width(), altFm.height()),
                               Qt::AlignLeading | Qt::AlignTop, altFm.elidedText(satirlar[i], Qt::ElideRight, alt.width()));
        } else {
            int toplam = 0;
            for (const SatirGorunum::Sutun& sutun : s.altBaslikSutunlari)
                toplam += std::max(0, sutun.pay);
            // Each column starts where the shares before it end, from the start edge.
            int once = 0;
            for (const SatirGorunum::Sutun& sutun : s.altBaslikSutunlari) {
                // Both edges come from the running sum, so integer division leaves no gap between
                // columns: shares 2 and 1 in a width of 300 give 0 to 200 and 200 to 300. Negative
                // shares count as 0, and a total of 0 gives no width instead of a division by
                // zero.
                const int bas = toplam > 0 ? alt.width() * once / toplam : 0;
                once += std::max(0, sutun.pay);
                const int son = toplam > 0 ? alt.width() * once / toplam : 0;
                YonHelper::yaz(*p, rtl, satir, QRect(alt.left() + bas, alt.top(), son - bas, altFm.height()), Qt::AlignLeading | Qt::AlignTop,
                               altFm.elidedText(sutun.metin, Qt::ElideRight, son - bas));
            }
        }
    }
    if (_altCizgi) {
        // Drawn half a pixel above the bottom edge, so the 0.7 wide stroke stays inside the row's
        // clip.
        p->setPen(QPen(QColor(0x607D8B), 0.7));
        p->drawLine(QPointF(0, alan.height() - 0.5), QPointF(alan.width(), alan.height() - 0.5));
    }
    p->restore();
}

// --- AnimasyonluListe ---

AnimasyonluListe::AnimasyonluListe(std::function<SatirGorunum(const ListeOgesi&)> satirUretici, ListeAnahtari& anahtar,
                                   Secenek secenek, QWidget* ebeveyn)
    : QWidget(ebeveyn), _state(new AnimasyonluListeState(this)), _uzunBasma(new QTimer(this))
{
    _state->setSatirUretici(std::move(satirUretici));
    anahtar.bagla(_state);

    auto* yigin = new QStackedLayout(this);
    // Keeps both layers showing, so the empty notice can lie over the list; its visibility is
    // switched by hand below.
    yigin->setStackingMode(QStackedLayout::StackAll);
    _liste = new ListeGorunumu(this);
    _liste->setModel(_state);
    _liste->setItemDelegate(new AnimasyonluListeDelegate(_state, secenek.altCizgi, _liste));
    // Rows differ in height: a subtitle of several lines draws them all.
    _liste->setUniformItemSizes(false);
    // Rows take the view's width: a resize lays them out again.
    _liste->setResizeMode(QListView::Adjust);
    _liste->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    _liste->setSelectionMode(QAbstractItemView::NoSelection);
    _liste->setFrameShape(QFrame::NoFrame);
    // A scroll area gets its mouse events on the viewport, so a filter on the list itself would
    // miss the clicks.
    _liste->viewport()->installEventFilter(this);
    const auto guncel = [l = static_cast<ListeGorunumu*>(_liste)] { l->ilkSatiriGuncelYap(); };
    connect(_state, &QAbstractItemModel::rowsInserted, _liste, guncel);
    connect(_state, &QAbstractItemModel::modelReset, _liste, guncel);
    // A repaint alone is enough for a frame, as the scale doesn't change the layout.
    connect(_state, &AnimasyonluListeState::animasyonKaresi, _liste->viewport(), qOverload<>(&QWidget::update));

    _bos = secenek.bosGorunum ? secenek.bosGorunum
                              : new KayitBulunmuyor(DilGenel::inst().itemBulunmuyor(secenek.itemAd), this);
    // A notice handed in by the caller becomes a child of this widget and is destroyed with it.
    _bos->setParent(this);
    yigin->addWidget(_liste);
    yigin->addWidget(_bos);
    // `bosDegisti` reports only changes, so the first state has to be set here.
    _bos->setVisible(true);
    _bos->raise();
    connect(_state, &AnimasyonluListeState::bosDegisti, _bos, [this](bool bos) {
        _bos->setVisible(bos);
        if (bos)
            _bos->raise();
    });

    _uzunBasma->setSingleShot(true);
    _uzunBasma->setInterval(500);
    connect(_uzunBasma, &QTimer::timeout, this, [this] {
        // The pressed row may have been removed, or the model reset, while the button was held.
        if (!_basilan.isValid())
            return;
        // Set before the signal, so that the release that follows isn't taken for a click as well.
        _uzunBasildi = true;
        if (ListeOgesi o = _state->ogeAt(_basilan.row()); o && !_state->isKaybolan(_basilan.row()))
            emit uzunTiklandi(o);
    });
}

void AnimasyonluListe::setAltBosluk(int piksel)
{
    // The cast relies on the constructor having made `_liste` a `ListeGorunumu`. The margin
    // narrows the viewport itself, so the strip stays at the bottom however far the list is
    // scrolled.
    static_cast<ListeGorunumu*>(_liste)->setViewportMargins(0, 0, 0, piksel);
}

// Only watches: the event goes on to the list in each case, so scrolling and focus work as usual.
// A click needs press and release on the same row, with no long press between and the row not
// disappearing.
bool AnimasyonluListe::eventFilter(QObject* nesne, QEvent* olay)
{
    if (nesne == _liste->viewport()) {
        if (olay->type() == QEvent::MouseButtonPress) {
            auto* m = static_cast<QMouseEvent*>(olay);
            // Kept as a persistent index, so rows coming in above during the press don't turn the
            // click into one on another item.
            _basilan = _liste->indexAt(m->position().toPoint());
            _uzunBasildi = false;
            _uzunBasma->start();
        } else if (olay->type() == QEvent::MouseButtonRelease) {
            _uzunBasma->stop();
            auto* m = static_cast<QMouseEvent*>(olay);
            const QModelIndex i = _liste->indexAt(m->position().toPoint());
            if (!_uzunBasildi && i.isValid() && i == _basilan && !_state->isKaybolan(i.row())) {
                if (ListeOgesi o = _state->ogeAt(i.row()))
                    emit tiklandi(o);
            }
            _basilan = QPersistentModelIndex();
        } else if (olay->type() == QEvent::MouseMove && _uzunBasma->isActive()) {
            auto* m = static_cast<QMouseEvent*>(olay);
            // Leaving the row ends only the long press. `_basilan` stays, so coming back and
            // releasing on the same row still counts as a click.
            if (_liste->indexAt(m->position().toPoint()) != _basilan)
                _uzunBasma->stop();
        }
    }
    return QWidget::eventFilter(nesne, olay);
}
