/*
 * Shows a table whose header row and first column stay in place while the body scrolls. Two views
 * share one model: the left one shows model column 0, the row titles, and the right one the
 * remaining columns, with their vertical scroll bars tied together. Painting of cells and headers
 * alike ends in TableCell::ciz. Widths come from boyutlar and are applied by boyutla. Clicks, long
 * presses and keys meet in hucreTiklandi, and a settled vertical scroll may move an outer page
 * through KaydirmaKontrol.
 */
#include "arayuz/widget/rapor/tablo/sabit_baslikli_tablo.h"

#include "arayuz/core/applikasyon.h"
#include "arayuz/core/yon_helper.h"
#include "arayuz/ayar/dil/dil_genel.h"
#include "arayuz/widget/rapor/tablo/kaydirma_kontrol.h"
#include "arayuz/widget/tema.h"

#include <QEvent>
#include <QFontMetricsF>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QVBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QTableView>
#include <QTimer>

#include <algorithm>
#include <cmath>

namespace {
// Starting widths of a column when the table isn't squeezed into the given width; boyutlar widens
// the body columns if there is room left.
constexpr double masaustuSutun = 120;
constexpr double mobilSutun = 90;
// How far the body must travel between two resting positions before the outer page follows.
constexpr double disSayfaEsigi = 80;
const QColor cizgiRengi(0, 0, 0, int(std::lround(0.38 * 255)));

// Used for painting and for measuring in ilkSutunIcerik; both must take the same font or the first
// column's width won't match its text.
QFont hucreYazisi(TableCell::Tur tur)
{
    QFont f;
    const bool baslik = tur == TableCell::Tur::legend || tur == TableCell::Tur::stickyRow;
    f.setPixelSize(baslik ? 15 : 14);
    f.setWeight(tur == TableCell::Tur::content ? QFont::Normal : QFont::Medium);
    return f;
}

class HucreCizici : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    void paint(QPainter* p, const QStyleOptionViewItem& s, const QModelIndex& i) const override
    {
        // The cast holds only while the views show this model directly; with a proxy model in
        // between, i.model() would be another type.
        const auto* model = static_cast<const SabitBaslikliTabloModel*>(i.model());
        const bool ilk = i.column() == 0;
        // Model column 0 holds the row titles, so the data's own column numbers are one lower:
        // model column 3 is data column 2.
        const bool vurgulu = !ilk && model->data().isVurgulu(i.row(), i.column() - 1);
        TableCell::ciz(*p, s.rect, ilk ? TableCell::Tur::stickyColumn : TableCell::Tur::content,
                       i.data(Qt::DisplayRole).toString(), i.row(), vurgulu);
        // The cell the keys are on, while the table has them.
        if (s.state & QStyle::State_HasFocus) {
            p->save();
            p->setRenderHint(QPainter::Antialiasing);
            p->setPen(QPen(WidgetTema::isKoyu() ? QColor(Qt::white) : WidgetTema::birincil(), 3));
            p->setBrush(Qt::NoBrush);
            // Inset by half the pen's width of 3, so the whole frame lies inside the cell and
            // neighbouring cells don't paint over it.
            p->drawRect(QRectF(s.rect).adjusted(1.5, 1.5, -1.5, -1.5));
            p->restore();
        }
    }
    QSize sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const override
    {
        return {int(masaustuSutun), int(TableCell::yukseklik)};
    }
};

// The header row: the corner over the first column, the column titles over the body.
class BaslikSatiri : public QHeaderView {
public:
    explicit BaslikSatiri(QWidget* ebeveyn) : QHeaderView(Qt::Horizontal, ebeveyn)
    {
        setSectionResizeMode(QHeaderView::Fixed);
        setFixedHeight(int(TableCell::yukseklik));
        setHighlightSections(false);
        setSectionsClickable(false);
    }

protected:
    void paintSection(QPainter* p, const QRect& alan, int bolum) const override
    {
        if (!alan.isValid())
            return;
        // ciz leaves its font and pen set on the painter, so the header's state is put back
        // afterwards. The row 0 and false passed to it have no effect on header kinds.
        p->save();
        TableCell::ciz(*p, alan, bolum == 0 ? TableCell::Tur::legend : TableCell::Tur::stickyRow,
                       model()->headerData(bolum, Qt::Horizontal, Qt::DisplayRole).toString(), 0, false);
        p->restore();
    }
};

// Sets up what both views have in common. Row heights have to be equal and fixed, since the views
// are kept side by side by nothing but their scroll value.
QTableView* gorunum(QWidget* ebeveyn, SabitBaslikliTabloModel* model)
{
    auto* v = new QTableView(ebeveyn);
    v->setModel(model);
    v->setHorizontalHeader(new BaslikSatiri(v));
    v->verticalHeader()->hide();
    v->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    v->verticalHeader()->setDefaultSectionSize(int(TableCell::yukseklik));
    // A view doesn't take ownership of its delegate; having the view as parent is what deletes it.
    v->setItemDelegate(new HucreCizici(v));
    v->setShowGrid(false);
    v->setSelectionMode(QAbstractItemView::NoSelection);
    v->setEditTriggers(QAbstractItemView::NoEditTriggers);
    v->setFocusPolicy(Qt::NoFocus);
    v->setHorizontalScrollMode(QAbstractItemView::ScrollPerPixel);
    // The scroll value counts pixels and not rows, which the linked bars and the distance checked
    // in kaydirmaBitti both rely on.
    v->setVerticalScrollMode(QAbstractItemView::ScrollPerPixel);
    v->setFrameShape(QFrame::NoFrame);
    v->setWordWrap(true);
    return v;
}
}

// ---------------------------------------------------------------- data

bool SabitBaslikliTabloData::isVurgulu(int satir, int sutun) const
{
    const auto it = vurguIndisleri.constFind(satir);
    return it != vurguIndisleri.constEnd() && it->contains(sutun);
}

QString SabitBaslikliTabloData::hucre(int satir, int sutun) const
{
    // Rows may differ in length, so the column is checked against its own row; a place outside the
    // data reads as an empty text.
    if (satir < 0 || satir >= hucreler.size() || sutun < 0 || sutun >= hucreler[satir].size())
        return {};
    return hucreler[satir][sutun];
}

SabitBaslikliTabloData SabitBaslikliTabloData::fromTabloData(const TabloData& tablo)
{
    // The first row becomes the header and the first entry of each later row its title. {"A", "B",
    // "C"} and {"x", "1", "2"} give the corner A, column titles B and C, row title x and cells 1
    // and 2. An empty row yields an empty title and no cells. The highlight indices are copied
    // unshifted and are read as body positions, so row 0 there means satirlar[1].
    SabitBaslikliTabloData d;
    d.onHucreTiklandi = tablo.onHucreTiklandi;
    d.vurguIndisleri = tablo.vurguIndisleri;
    for (qsizetype i = 0; i < tablo.satirlar.size(); ++i) {
        const QStringList& satir = tablo.satirlar[i];
        if (i == 0) {
            d.kose = satir.value(0);
            d.sutunBasliklari = satir.mid(1);
            continue;
        }
        d.satirBasliklari << satir.value(0);
        d.hucreler << satir.mid(1);
    }
    return d;
}

// ---------------------------------------------------------------- cells

QColor TableCell::arkaplan(Tur tur, int satir, bool vurgulu)
{
    // Headers get the full primary colour. Body cells and row titles share a striped tint of it, 5
    // % on even rows and 20 % on odd ones, so a stripe runs through both views. A highlight
    // replaces the stripe in body cells alone.
    QColor birincil = WidgetTema::birincil();
    switch (tur) {
    case Tur::legend:
    case Tur::stickyRow: return birincil;
    case Tur::content:
        if (vurgulu)
            return QColor::fromRgba(vurguRengi);
        [[fallthrough]];
    case Tur::stickyColumn: birincil.setAlphaF(satir % 2 == 0 ? 0.05 : 0.20); return birincil;
    }
    return birincil;
}

void TableCell::ciz(QPainter& p, const QRectF& alan, Tur tur, const QString& metin, int satir, bool vurgulu)
{
    const QColor zemin = arkaplan(tur, satir, vurgulu);
    p.fillRect(alan, zemin);
    const bool baslik = tur == Tur::legend || tur == Tur::stickyRow;
    p.setFont(hucreYazisi(tur));
    p.setPen(baslik ? QColor(Qt::white) : QColor(WidgetTema::isKoyu() ? Qt::white : Qt::black));
    const QRectF yaziAlani = alan.adjusted(8, 2, -8, -3);
    // At most two lines: the text is cut to the box of two lines.
    const double ikiSatir = std::min(yaziAlani.height(), 2 * QFontMetricsF(p.font()).height());
    // The box is centred in the text area: with a font height of 17 it is 34 high, and lower if
    // the cell itself has less room.
    const QRectF kutu(yaziAlani.left(), yaziAlani.center().y() - ikiSatir / 2, yaziAlani.width(), ikiSatir);
    const Qt::Alignment hiza = (tur == Tur::stickyColumn ? Qt::AlignLeft : Qt::AlignHCenter) | Qt::AlignVCenter;
    p.save();
    // The clip has to be gone before the borders are drawn, as they lie outside the text box;
    // hence the save and restore around the text.
    p.setClipRect(kutu);
    p.drawText(kutu, int(hiza) | Qt::TextWordWrap, YonHelper::ressamaGore(p, metin));
    p.restore();
    // The rule under the text, then the side borders.
    p.fillRect(QRectF(alan.left(), alan.bottom() - 1.1, alan.width(), 1.1), cizgiRengi);
    if (tur == Tur::legend) {
        p.fillRect(QRectF(alan.right() - 1, alan.top(), 1, alan.height()), cizgiRengi);
    } else {
        // Neighbouring cells each draw their own edge, so the line between two of them is 2 wide.
        p.fillRect(QRectF(alan.left(), alan.top(), 1, alan.height()), cizgiRengi);
        p.fillRect(QRectF(alan.right() - 1, alan.top(), 1, alan.height()), cizgiRengi);
    }
}

// ---------------------------------------------------------------- model

SabitBaslikliTabloModel::SabitBaslikliTabloModel(SabitBaslikliTabloData d, QObject* ebeveyn)
    : QAbstractTableModel(ebeveyn), _data(std::move(d))
{
}

int SabitBaslikliTabloModel::rowCount(const QModelIndex& ust) const
{
    // A table has no child rows, so a valid parent gives 0. The row titles decide the number of
    // rows.
    return ust.isValid() ? 0 : int(_data.satirBasliklari.size());
}

int SabitBaslikliTabloModel::columnCount(const QModelIndex& ust) const
{
    // One more than the column titles, for the row titles in column 0.
    return ust.isValid() ? 0 : int(_data.sutunBasliklari.size()) + 1;
}

QVariant SabitBaslikliTabloModel::data(const QModelIndex& i, int rol) const
{
    if (!i.isValid())
        return {};
    // A body cell is read with its row and its column: the row titles stand in a view of their own.
    if (rol == Qt::AccessibleTextRole && i.column() > 0) {
        QStringList yer;
        // Blank titles are left out and line breaks inside a title become spaces. Row title "x",
        // column title "B" and value "1" are read as "x, B: 1"; with both titles blank just the
        // value remains.
        for (const QString& b : {_data.satirBasliklari.value(i.row()), _data.sutunBasliklari.value(i.column() - 1)})
            if (!b.trimmed().isEmpty())
                yer << b.simplified();
        const QString deger = _data.hucre(i.row(), i.column() - 1);
        return yer.isEmpty() ? deger : yer.join(QStringLiteral(", ")) + QStringLiteral(": ") + deger;
    }
    if (rol != Qt::DisplayRole)
        return {};
    if (i.column() == 0)
        return _data.satirBasliklari.value(i.row());
    return _data.hucre(i.row(), i.column() - 1);
}

QVariant SabitBaslikliTabloModel::headerData(int bolum, Qt::Orientation yon, int rol) const
{
    if (rol != Qt::DisplayRole || yon != Qt::Horizontal)
        return {};
    return bolum == 0 ? _data.kose : _data.sutunBasliklari.value(bolum - 1);
}

// ---------------------------------------------------------------- table

SabitBaslikliTablo::Boyutlar SabitBaslikliTablo::boyutlar(int n, double W, bool isSigdir, bool isMobil,
                                                          double ilkSutunIcerik)
{
    // With n body columns and width W, fitting divides W evenly over n + 1 columns: 500 and n = 4
    // give 100 each. Otherwise the first column is set first and the body columns share the rest
    // if they would leave a gap. On the desktop with W = 900, n = 4 and content 150, the first
    // takes 150 and the others 750 / 4 = 187.5. With n = 10 they stay at 120 and the body scrolls.
    Boyutlar b;
    if (isSigdir) {
        b.ilkSutun = b.sutun = W / (n + 1);
        return b;
    }
    if (isMobil) {
        b.ilkSutun = b.sutun = mobilSutun;
    } else {
        b.sutun = masaustuSutun;
        // At most a third of the width goes to the titles. The inner max keeps the upper bound
        // from falling below the lower one, which std::clamp requires: W = 300 would otherwise
        // give 100 against 120.
        b.ilkSutun = std::clamp(ilkSutunIcerik, masaustuSutun, std::max(masaustuSutun, W / 3));
    }
    const double kalan = W - b.ilkSutun;
    // Without body columns the division is skipped.
    if (n > 0 && b.sutun * n < kalan)
        b.sutun = kalan / n;
    return b;
}

SabitBaslikliTablo* SabitBaslikliTablo::getTablo(QWidget* baglam, SabitBaslikliTabloData data, double genislik,
                                                 bool isSigdir, KaydirmaKontrol* disKaydirma)
{
    return new SabitBaslikliTablo(std::move(data), genislik, isSigdir, disKaydirma, baglam);
}

SabitBaslikliTablo::SabitBaslikliTablo(SabitBaslikliTabloData data, double genislik, bool isSigdir,
                                       KaydirmaKontrol* dis, QWidget* ebeveyn)
    : QWidget(ebeveyn), _model(new SabitBaslikliTabloModel(std::move(data), this)), _isSigdir(isSigdir), _dis(dis),
      _kaydirmaSonu(new QTimer(this)), _uzunBasma(new QTimer(this))
{
    setObjectName(QStringLiteral("sabitBaslikliTablo"));
    auto* duzen = new QHBoxLayout(this);
    duzen->setContentsMargins(0, 0, 0, 0);
    duzen->setSpacing(0);
    _ilk = gorunum(this, _model);
    _ilk->setObjectName(QStringLiteral("ilkSutun"));
    _ilk->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    _ilk->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    _govde = gorunum(this, _model);
    _govde->setObjectName(QStringLiteral("govde"));
    // Hidden and not removed: both views keep the model's column numbers, so an index from the
    // body needs no translation before hucreTiklandi.
    _govde->setColumnHidden(0, true);
    // The body is the table's stop for Tab; arrows walk its cells, Return taps the current one.
    _govde->setFocusPolicy(Qt::StrongFocus);
    _govde->setTabKeyNavigation(false);
    _govde->setAccessibleName(DilGenel::inst().tablo());
    _govde->installEventFilter(this);
    for (int c = 1; c < _model->columnCount(); ++c)
        _ilk->setColumnHidden(c, true);
    // Below the first column a gap as high as the body's horizontal scroll bar, so both views
    // have the same height to scroll and the last rows stay side by side.
    auto* ilkKutu = new QWidget(this);
    auto* ilkDuzen = new QVBoxLayout(ilkKutu);
    ilkDuzen->setContentsMargins(0, 0, 0, 0);
    ilkDuzen->setSpacing(0);
    _ilk->setParent(ilkKutu);
    ilkDuzen->addWidget(_ilk, 1);
    _bosluk = new QWidget(ilkKutu);
    _bosluk->setFixedHeight(0);
    ilkDuzen->addWidget(_bosluk);
    duzen->addWidget(ilkKutu);
    duzen->addWidget(_govde, 1);
    // The bar's show, hide and resize events set the height of the gap in eventFilter.
    _govde->horizontalScrollBar()->installEventFilter(this);

    // One vertical position for both views.
    connect(_govde->verticalScrollBar(), &QScrollBar::valueChanged, _ilk->verticalScrollBar(), &QScrollBar::setValue);
    // The two links don't run in circles: valueChanged comes only with a real change, so when the
    // second bar sets the first to the value it already has, the signal stops.
    connect(_ilk->verticalScrollBar(), &QScrollBar::valueChanged, _govde->verticalScrollBar(), &QScrollBar::setValue);

    _kaydirmaSonu->setSingleShot(true);
    _kaydirmaSonu->setInterval(150);
    // Each change starts the 150 ms anew, so kaydirmaBitti runs once the body has come to rest and
    // not at every step.
    connect(_govde->verticalScrollBar(), &QScrollBar::valueChanged, this, [this] { _kaydirmaSonu->start(); });
    connect(_kaydirmaSonu, &QTimer::timeout, this, [this] { kaydirmaBitti(_govde->verticalScrollBar()->value()); });

    _uzunBasma->setSingleShot(true);
    _uzunBasma->setInterval(500);
    connect(_uzunBasma, &QTimer::timeout, this, [this] {
        // Marks the press as used up, so the click that may follow on release isn't a second tap
        // on the same cell.
        _uzunBasildi = true;
        hucreTiklandi(_basilan);
    });
    _govde->viewport()->installEventFilter(this);
    connect(_govde, &QTableView::clicked, this, [this](const QModelIndex& i) {
        // Reads the mark and clears it in one step: the click after a long press is dropped, the
        // next one counts.
        if (!std::exchange(_uzunBasildi, false))
            hucreTiklandi(i);
    });
    // Comes last because it sets the widths of both views from the finished model.
    boyutla(genislik);
}

double SabitBaslikliTablo::ilkSutunIcerik() const
{
    const SabitBaslikliTabloData& d = _model->data();
    // The corner is measured in its own larger font, the row titles in theirs; the widest text
    // wins.
    double w = QFontMetricsF(hucreYazisi(TableCell::Tur::legend)).horizontalAdvance(d.kose);
    const QFontMetricsF fm(hucreYazisi(TableCell::Tur::stickyColumn));
    for (const QString& s : d.satirBasliklari)
        w = std::max(w, fm.horizontalAdvance(s));
    // Covers the inset of 8 that ciz leaves on either side of the text, with 8 to spare.
    return w + 24;
}

void SabitBaslikliTablo::boyutla(double genislik)
{
    const int n = int(_model->data().sutunBasliklari.size());
    _boyutlar = boyutlar(n, genislik, _isSigdir, Applikasyon::isMobil(), ilkSutunIcerik());
    const int ilk = int(std::lround(_boyutlar.ilkSutun));
    _ilk->setColumnWidth(0, ilk);
    _ilk->setFixedWidth(ilk);
    _govde->setColumnWidth(0, ilk);
    // Rounded down so the columns together don't outgrow the body: four of 187.5 become 187 and
    // take 748 of 750, where 188 would need 752 and bring up a horizontal scroll bar.
    for (int c = 1; c <= n; ++c)
        _govde->setColumnWidth(c, int(std::floor(_boyutlar.sutun)));
}

void SabitBaslikliTablo::kaydirmaBitti(double v)
{
    if (_dis) {
        // Positive when the body moved up. From 300 to 200 gives 100, above the threshold of 80,
        // and sends the outer page to its start; from 200 to 300 gives -100 and sends it to its
        // end.
        const double fark = _sonKonum - v;
        if (_sonKonum == 0 && v == 0)
            _dis->basaKaydir();
        else if (fark > disSayfaEsigi)
            _dis->basaKaydir();
        else if (fark < -disSayfaEsigi)
            _dis->sonaKaydir();
    }
    // Stored after small moves too, so several short scrolls don't add up to one long one.
    _sonKonum = v;
}

void SabitBaslikliTablo::hucreTiklandi(const QModelIndex& i)
{
    const auto& eylem = _model->data().onHucreTiklandi;
    // Nothing happens without a callback, for a press beside the cells or for the title column.
    if (!eylem || !i.isValid() || i.column() == 0)
        return;
    // The callback takes the column first and then the row, both counted from the first body cell.
    auto gorev = eylem(i.column() - 1, i.row());
    Q_UNUSED(gorev);
}

bool SabitBaslikliTablo::eventFilter(QObject* nesne, QEvent* olay)
{
    if (nesne == _govde->horizontalScrollBar()) {
        const auto t = olay->type();
        if (t == QEvent::Show || t == QEvent::Hide || t == QEvent::Resize) {
            QScrollBar* cubuk = _govde->horizontalScrollBar();
            // The gap under the first column copies the bar's height, or is 0 once the bar hides.
            // Without it the left view would be taller and its last rows would drift from the
            // body's.
            _bosluk->setFixedHeight(t != QEvent::Hide && cubuk->isVisibleTo(_govde) ? cubuk->height() : 0);
        }
    }
    if (nesne == _govde && olay->type() == QEvent::KeyPress) {
        const auto* tus = static_cast<QKeyEvent*>(olay);
        const int k = tus->key();
        // The keypad flag is masked out so the keypad's Enter works too; with Ctrl, Shift or Alt
        // held, or without a callback, the key goes on to the view.
        if ((k == Qt::Key_Return || k == Qt::Key_Enter || k == Qt::Key_Space) &&
            (tus->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier && _model->data().onHucreTiklandi &&
            _govde->currentIndex().isValid()) {
            // A held key taps once; its repeats are swallowed as well, so they don't reach the
            // view.
            if (!tus->isAutoRepeat())
                hucreTiklandi(_govde->currentIndex());
            return true;
        }
    }
    if (nesne == _govde->viewport()) {
        if (olay->type() == QEvent::MouseButtonPress) {
            // Remembers the cell for the long-press timer, which has no event of its own to read
            // it from. Clearing the mark here drops one left by a long press that ended without a
            // click.
            _basilan = _govde->indexAt(static_cast<QMouseEvent*>(olay)->position().toPoint());
            _uzunBasildi = false;
            _uzunBasma->start();
        } else if (olay->type() == QEvent::MouseButtonRelease || olay->type() == QEvent::MouseMove) {
            if (olay->type() == QEvent::MouseButtonRelease || !_basilan.isValid())
                _uzunBasma->stop();
        }
    }
    return QWidget::eventFilter(nesne, olay);
}
