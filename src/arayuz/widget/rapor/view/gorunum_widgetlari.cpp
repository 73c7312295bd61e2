/*
 * Builds the three report screens: tables alone, tables with charts on two tabs, and custom
 * widgets. Each has the report's title and action buttons on top and a body that follows one of
 * the report's lists. For tables and charts govdeYenile swaps the body only when its list turns
 * empty or stops being empty; other changes are left to the body widget, which is given the list
 * itself. The custom screen rebuilds its body on each change. Chart type and theme choices go to
 * the report first and then have its content produced again by icerikYenile.
 */
#include "arayuz/widget/rapor/view/gorunum_widgetlari.h"

#include "arayuz/ayar/dil/dil_genel.h"
#include "arayuz/widget/animasyonlu_liste.h"
#include "arayuz/widget/ikonlar.h"
#include "arayuz/widget/kucuk_kontroller.h"
#include "arayuz/widget/liste_parcalari.h"
#include "arayuz/widget/rapor/base/rapor_controller.h"
#include "arayuz/widget/rapor/grafik/grafik_view_widget.h"
#include "arayuz/widget/rapor/tablo/kaydirma_kontrol.h"
#include "arayuz/widget/rapor/tablo/tablo_widget.h"
#include "arayuz/widget/tema.h"

#include <QApplication>
#include <QEvent>
#include <QTimer>
#include <QFontMetrics>
#include <QPainter>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
QString kayitYok() { return DilGenel::inst().itemBulunmuyor(DilGenel::inst().kayit()); }

// The content step holds the report for as long as it runs. It starts on the next turn of the
// loop: the control that asked may go with the rebuild that follows.
void icerikYenile(const std::shared_ptr<RaporBase>& rapor)
{
    if (!rapor)
        return;
    QTimer::singleShot(0, qApp, [rapor] {
        // The report is passed as a parameter because a coroutine keeps its parameters in its own
        // frame across co_await. A capture would live in the lambda object, which is gone once
        // this statement ends.
        auto gorev = [](std::shared_ptr<RaporBase> r) -> QCoro::Task<void> {
            auto g = r->setIcerik();
            co_await g;
        }(rapor);
        // A QCoro task starts when it is called and runs on after its Task object is dropped, so
        // nothing needs to wait for it here.
        Q_UNUSED(gorev);
    });
}

// The buttons are made without a parent and handed to the bar; eylemler gives the caller the same
// pointers, in the order of raporEylemleri.
QWidget* appBar(RaporController& c, QWidget* ebeveyn, QList<QToolButton*>& eylemler)
{
    eylemler = raporEylemleri(c, nullptr);
    AppBarOzel::Secenek s;
    s.actions = QList<QWidget*>(eylemler.begin(), eylemler.end());
    return new AppBarOzel(new RaporBaslikYazisi(c), s, ebeveyn);
}

// A printer: paper in, body, paper out. No symbol of the bundled font draws one. White, like the
// bar's other icons; the paper out is an outline over a gap in the body.
QIcon yaziciIkonu()
{
    QPixmap p(48, 48);
    p.fill(Qt::transparent);
    QPainter r(&p);
    r.setRenderHint(QPainter::Antialiasing);
    r.setPen(QPen(Qt::white, 3));
    r.setBrush(Qt::NoBrush);
    r.drawRect(QRectF(15, 7, 18, 9));
    r.setPen(Qt::NoPen);
    r.setBrush(Qt::white);
    r.drawRoundedRect(QRectF(6, 16, 36, 18), 3, 3);
    // Clear mode erases to transparent instead of painting. The hole spans x 12 to 36 and y 25 to
    // 44; the outline drawn next, with its 3-pixel pen, reaches from 13.5 to 34.5 and from 26.5 to
    // 42.5, which leaves a gap of 1.5 pixels around it.
    r.setCompositionMode(QPainter::CompositionMode_Clear);
    r.drawRect(QRectF(12, 25, 24, 19));
    // Without the return to normal mode the outline would erase as well.
    r.setCompositionMode(QPainter::CompositionMode_SourceOver);
    r.setPen(QPen(Qt::white, 3));
    r.setBrush(Qt::NoBrush);
    r.drawRect(QRectF(15, 28, 18, 13));
    return QIcon(p);
}

// Puts the "no records" card in place while bos holds and the body yap builds otherwise; a body
// already of the right kind stays. True when the body was replaced and wants placing.
template <class T, class Yap>
bool govdeYenile(QWidget*& govde, bool bos, QWidget* sayfa, Yap yap)
{
    // The body stays in two cases: bos is false and it is a T, or bos is true and it is not, which
    // means the card. If bos is true while a T stands there, both sides are true and the body is
    // replaced. A null body falls through and is built.
    if (govde && bos != (qobject_cast<T*>(govde) != nullptr))
        return false;
    // The new body is not in a layout yet, so a caller that gets true has to add it.
    delete govde;
    if (bos)
        govde = new KayitBulunmuyor(kayitYok(), sayfa);
    else
        govde = yap();
    return true;
}

// The column of a view: the bar with the report's title and actions on top.
QVBoxLayout* cubukluSutun(QWidget* gorunum, RaporController& c, QList<QToolButton*>& eylemler)
{
    auto* duzen = new QVBoxLayout(gorunum);
    duzen->setContentsMargins(0, 0, 0, 0);
    duzen->setSpacing(0);
    duzen->addWidget(appBar(c, gorunum, eylemler));
    return duzen;
}
}

RaporBaslikYazisi::RaporBaslikYazisi(RaporController& c, QWidget* ebeveyn) : QLabel(ebeveyn)
{
    setObjectName(QStringLiteral("raporBaslik"));
    setMinimumWidth(40);
    // The layout ignores the text's own width, so a long title cannot widen the bar and setting a
    // shortened text does not change the width it was shortened for.
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    QFont f = font();
    f.setPixelSize(20);
    f.setWeight(QFont::Medium);
    // The font is set before the title is bound, since goster measures the text with it.
    setFont(f);
    c.baslik.bagla(this, [this](const QString& m) {
        _metin = m;
        goster();
    });
}

void RaporBaslikYazisi::resizeEvent(QResizeEvent* olay)
{
    QLabel::resizeEvent(olay);
    goster();
}

// Works from the full title in _metin, not from the label's shortened text, so the title grows
// back when the label gets wider. The tooltip carries the full title.
void RaporBaslikYazisi::goster()
{
    setText(fontMetrics().elidedText(_metin, Qt::ElideRight, std::max(0, width())));
    setToolTip(_metin);
}

// One table row describes one button, and the returned list keeps the row order. The object name
// comes from the fixed ad, so it does not change with the language as the tooltip does.
QList<QToolButton*> raporEylemleri(RaporController& c, QWidget* ebeveyn)
{
    struct Eylem {
        const char* ad;
        QString sembol;
        QString yazi;
        QCoro::Task<void> (RaporController::*islem)();
    };
    const DilGenel& dil = DilGenel::inst();
    const Eylem eylemler[] = {{"yazdir", QString(), dil.yazdir(), &RaporController::yazdir},
                              {"kaydet", QStringLiteral("⬇"), dil.kaydet(), &RaporController::kaydet},
                              {"paylas", QStringLiteral("⇪"), dil.paylas(), &RaporController::paylas},
                              {"ayarlar", QStringLiteral("⚙"), dil.ayarlar(), &RaporController::ayarDialog}};
    QList<QToolButton*> dugmeler;
    QPointer<RaporController> cp(&c);
    for (const Eylem& e : eylemler) {
        auto* d = new QToolButton(ebeveyn);
        d->setObjectName(QString::fromLatin1(e.ad));
        d->setAutoRaise(true);
        // An empty symbol selects the drawn printer icon.
        d->setIcon(e.sembol.isEmpty() ? yaziciIkonu() : QIcon(WidgetTema::boyaliIkon(Ikonlar::sembol(e.sembol), Qt::white, 48)));
        d->setIconSize({24, 24});
        d->setToolTip(e.yazi);
        d->setAccessibleName(e.yazi);
        // The row goes away when this function returns, so the click handler takes a copy of the
        // member pointer.
        const auto islem = e.islem;
        QObject::connect(d, &QToolButton::clicked, d, [cp, islem] {
            // A button may outlive the controller; its click then does nothing.
            if (!cp)
                return;
            auto gorev = ((*cp).*islem)();
            Q_UNUSED(gorev);
        });
        dugmeler << d;
    }
    return dugmeler;
}

// ---------------------------------------------------------------- tables

GorunumTabloWidget::GorunumTabloWidget(RaporController& c, QWidget* ebeveyn) : QWidget(ebeveyn), _c(c)
{
    setObjectName(QStringLiteral("gorunumTablo"));
    _duzen = cubukluSutun(this, c, _eylemler);
    // Without a report the screen keeps its bar and has no body.
    if (!c.rapor)
        return;
    c.rapor->tablolar.bagla(this, [this](const std::vector<TabloData>& l) {
        // While the list stays non-empty the existing TabloWidget is kept, and with it the user's
        // selection; it redraws through its own binding to the same list. There is no outer page
        // here, hence the null scroll control.
        if (govdeYenile<TabloWidget>(_govde, l.empty(), this,
                                     [this] { return new TabloWidget(_c.rapor->tablolar, _c, nullptr, this); }))
            _duzen->addWidget(_govde, 1);
    });
}

// Null while the "no records" card is shown or no body has been built.
TabloWidget* GorunumTabloWidget::tabloWidget() const { return qobject_cast<TabloWidget*>(_govde); }

// ---------------------------------------------------------------- tables and charts

GorunumTabloVeGrafikWidget::GorunumTabloVeGrafikWidget(RaporController& c, QWidget* ebeveyn)
    : QWidget(ebeveyn), _c(c), _kaydirma(new KaydirmaKontrol(this))
{
    setObjectName(QStringLiteral("gorunumTabloVeGrafik"));
    auto* duzen = new QVBoxLayout(this);
    duzen->setContentsMargins(0, 0, 0, 0);
    _sayfa = new QScrollArea(this);
    _sayfa->setFrameShape(QFrame::NoFrame);
    _sayfa->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    _sayfa->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The page gets its size from eventFilter, not from the scroll area.
    _sayfa->setWidgetResizable(false);
    // No stop of its own for Tab: it scrolls to the control that has the focus.
    _sayfa->setFocusPolicy(Qt::NoFocus);
    duzen->addWidget(_sayfa);

    auto sekmeSayfasi = [](const QString& ad) {
        auto* sayfa = new QWidget;
        sayfa->setObjectName(ad);
        new QVBoxLayout(sayfa);
        sayfa->layout()->setContentsMargins(0, 0, 0, 0);
        return sayfa;
    };
    _tabloSayfa = sekmeSayfasi(QStringLiteral("tabloSekmesi"));
    _grafikSayfa = sekmeSayfasi(QStringLiteral("grafikSekmesi"));
    const DilGenel& dil = DilGenel::inst();
    _eylemler = raporEylemleri(c, nullptr);
    _sekmeler = new TabbarWidget({dil.tablo(), dil.grafik()}, {_tabloSayfa, _grafikSayfa}, new RaporBaslikYazisi(c),
                                 QList<QWidget*>(_eylemler.begin(), _eylemler.end()));
    _sayfa->setWidget(_sekmeler);
    // The bar is hidden but still holds the page's range and position, and through it the table
    // can move the page.
    _kaydirma->setCubuk(_sayfa->verticalScrollBar());
    // Installed after _sekmeler is created, because the filter resizes it.
    _sayfa->viewport()->installEventFilter(this);

    if (!c.rapor)
        return;
    // Two separate bindings: a change of the tables leaves the chart body alone, and the other way
    // round.
    c.rapor->tablolar.bagla(this, [this](const std::vector<TabloData>&) { tabloCiz(); });
    c.rapor->grafikler.bagla(this, [this](const std::vector<GrupData>&) { grafikCiz(); });
}

bool GorunumTabloVeGrafikWidget::eventFilter(QObject* nesne, QEvent* olay)
{
    // The page is one bar taller than the view: scrolled to its end the bar above the tabs is
    // out of sight, at its start the whole bar shows.
    if (nesne == _sayfa->viewport() && olay->type() == QEvent::Resize)
        _sekmeler->setFixedSize(_sayfa->viewport()->width(), _sayfa->viewport()->height() + 56);
    // The resize is not consumed, so the viewport still handles it.
    return QWidget::eventFilter(nesne, olay);
}

void GorunumTabloVeGrafikWidget::tabloCiz()
{
    if (govdeYenile<TabloWidget>(_tabloGovde, _c.rapor->tablolar.isEmpty(), _tabloSayfa, [this] {
            return new TabloWidget(_c.rapor->tablolar, _c, _kaydirma, _tabloSayfa);
        }))
        _tabloSayfa->layout()->addWidget(_tabloGovde);
}

void GorunumTabloVeGrafikWidget::grafikCiz()
{
    auto yap = [this] {
        // The callbacks hold the report weakly, so the chart widget does not keep it alive. lock()
        // holds it for the length of a call, and a choice made after the report is gone is
        // ignored.
        std::weak_ptr<RaporBase> zayif = _c.rapor;
        RaporBase& r = *_c.rapor;
        // Type and theme are read when the chart widget is built. The theme is reduced to two
        // states: 0 stays 0, and another value such as 3 becomes 1.
        return new GrafikViewWidget(
            r.grafikler, r.grafikType(), r.dokumanTemaType() != 0 ? 1 : 0,
            [zayif](int tur) {
                if (auto rapor = zayif.lock()) {
                    rapor->setGrafikType(tur);
                    // The setting is stored first, so the content step that starts later finds the
                    // new value.
                    icerikYenile(rapor);
                }
            },
            [zayif](int tema) {
                if (auto rapor = zayif.lock()) {
                    rapor->setDokumanTemaType(tema);
                    icerikYenile(rapor);
                }
            },
            _grafikSayfa);
    };
    // yap runs only when a chart body is needed, so an empty list builds the card without creating
    // a chart widget.
    if (govdeYenile<GrafikViewWidget>(_grafikGovde, _c.rapor->grafikler.isEmpty(), _grafikSayfa, yap))
        _grafikSayfa->layout()->addWidget(_grafikGovde);
}

TabloWidget* GorunumTabloVeGrafikWidget::tabloWidget() const { return qobject_cast<TabloWidget*>(_tabloGovde); }
GrafikViewWidget* GorunumTabloVeGrafikWidget::grafikWidget() const
{
    return qobject_cast<GrafikViewWidget*>(_grafikGovde);
}

// ---------------------------------------------------------------- custom parts

GorunumOzelWidget::GorunumOzelWidget(RaporController& c, QWidget* ebeveyn) : QWidget(ebeveyn), _c(c)
{
    setObjectName(QStringLiteral("gorunumOzel"));
    _duzen = cubukluSutun(this, c, _eylemler);
    if (!c.rapor)
        return;
    c.rapor->ozelWidgetlar.bagla(this, [this](const std::vector<QPointer<QWidget>>& parcalar) {
        // The parts belong to the report's list: they leave the old card before it goes.
        for (const QPointer<QWidget>& p : parcalar)
            if (p)
                p->setParent(nullptr);
        delete _govde;
        // Deleted parts leave null pointers in the list. An empty list or one such as [null, null]
        // counts as empty; one living part is enough to build the card.
        bool bos = true;
        for (const QPointer<QWidget>& p : parcalar)
            bos = bos && !p;
        if (bos) {
            _govde = new KayitBulunmuyor(kayitYok(), this);
        } else {
            auto* kaydirma = new QScrollArea(this);
            kaydirma->setFrameShape(QFrame::NoFrame);
            // No stop of its own for Tab: it scrolls to the control that has the focus.
            kaydirma->setFocusPolicy(Qt::NoFocus);
            // The content follows the width of the view and scrolls when it needs more height.
            kaydirma->setWidgetResizable(true);
            auto* sutun = new QWidget;
            auto* sDuzen = new QVBoxLayout(sutun);
            sDuzen->setContentsMargins(0, 0, 0, 0);
            for (const QPointer<QWidget>& p : parcalar)
                if (p)
                    sDuzen->addWidget(p);
            auto* kart = new Cerceve(QString(), sutun);
            kart->setObjectName(QStringLiteral("ozelKart"));
            auto* dis = new QWidget;
            auto* dDuzen = new QVBoxLayout(dis);
            dDuzen->setContentsMargins(8, 8, 8, 8);
            dDuzen->addWidget(kart);
            // The stretch takes the spare height, so a short card stays at the top.
            dDuzen->addStretch(1);
            kaydirma->setWidget(dis);
            _govde = kaydirma;
        }
        _duzen->addWidget(_govde, 1);
    });
}
