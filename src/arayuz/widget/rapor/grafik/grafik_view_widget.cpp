/*
 * Builds a card with a row of kind and look buttons above a scrolling column of charts. A click
 * goes to turSec or temaSec, which stores the choice, marks the buttons again and calls the
 * callback; neither touches the charts. Charts change through the bound list: doldur replaces them
 * all, then boyutla gives them heights that fit the viewport's width. A resize of the viewport,
 * caught by the event filter, runs boyutla again.
 */
#include "arayuz/widget/rapor/grafik/grafik_view_widget.h"

#include "arayuz/ayar/dil/dil_genel.h"
#include "arayuz/motor/varlik_paketi.h"
#include "arayuz/widget/rapor/grafik/grafik.h"
#include "arayuz/widget/tema.h"

#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <iterator>

namespace {
// A switch named by what it chooses; whether it is the chosen one is its checked state.
QToolButton* dugme(QWidget* ebeveyn, const QString& ad)
{
    auto* d = new QToolButton(ebeveyn);
    d->setAccessibleName(ad);
    d->setToolTip(ad);
    d->setFocusPolicy(Qt::StrongFocus);
    // A click flips the checked state by itself, even on the button already chosen; the click
    // handlers run isaretle, which puts the marks back in line with the stored choice.
    d->setCheckable(true);
    d->setAutoRaise(true);
    d->setIconSize({24, 24});
    d->setFixedSize(40, 40);
    return d;
}

// A picture in grey of the same lightness: a disabled button's picture still stands out from the
// bar (the style's own fading would leave the lighter pictures hardly visible).
QPixmap gri(const QPixmap& resim)
{
    // ARGB32 holds colours not multiplied by alpha, so qGray sees the true colour of
    // half-transparent edge pixels and alpha is carried over as it was. The sun's amber (255, 193,
    // 7) becomes grey 185.
    QImage r = resim.toImage().convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < r.height(); ++y)
        for (int x = 0; x < r.width(); ++x) {
            const QRgb c = r.pixel(x, y);
            const int g = qGray(c);
            r.setPixel(x, y, qRgba(g, g, g, qAlpha(c)));
        }
    return QPixmap::fromImage(r);
}

// A symbol of the shipped typeface filled with `renk` and outlined with `kenar`: the outline keeps
// a light colour (the sun's amber) readable on the bar's light ground and on a marked button.
QIcon semboldenIkon(const QString& sembol, const QColor& renk, const QColor& kenar)
{
    // Drawn at twice the 24 px icon size that dugme sets, so the picture is scaled down on a
    // normal screen and stays sharp on a dense one.
    QPixmap p(48, 48);
    p.fill(Qt::transparent);
    QPainter r(&p);
    r.setRenderHint(QPainter::Antialiasing);
    QFont f;
    f.setPixelSize(38);
    QPainterPath yol;
    yol.addText(0, 0, f, sembol);
    // addText places the glyph by its baseline, so the path is moved until its bounding box sits
    // in the middle of the pixmap, whatever the font's metrics.
    yol.translate(QRectF(p.rect()).center() - yol.boundingRect().center());
    r.setPen(QPen(kenar, 2.5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    r.setBrush(renk);
    r.drawPath(yol);
    r.end();
    QIcon ikon(p);
    ikon.addPixmap(gri(p), QIcon::Disabled);
    return ikon;
}
}

QStringList GrafikViewWidget::turResimleri()
{
    // The position in this list is the kind number handed to turSec, and the names in the
    // constructor are indexed the same way; a change of order has to be made in both.
    return {QStringLiteral("_standart/images/cizgi_grafik.png"), QStringLiteral("_standart/images/alan_grafik.png"),
            QStringLiteral("_standart/images/sutun_grafik.png"), QStringLiteral("_standart/images/bar_grafik.png"),
            QStringLiteral("_standart/images/pasta_grafik.png")};
}

GrafikViewWidget::GrafikViewWidget(GozlenebilirListe<GrupData>& liste, int grafikTuru, int tema,
                                   std::function<void(int)> onTur, std::function<void(int)> onTema, QWidget* ebeveyn)
    : QWidget(ebeveyn), _tur(grafikTuru), _tema(tema), _onTur(std::move(onTur)), _onTema(std::move(onTema))
{
    setObjectName(QStringLiteral("grafikViewWidget"));
    auto* duzen = new QVBoxLayout(this);
    duzen->setContentsMargins(4, 4, 4, 4);
    duzen->setSpacing(0);

    auto* ust = new QWidget(this);
    auto* ustDuzen = new QHBoxLayout(ust);
    ustDuzen->setContentsMargins(8, 4, 8, 4);
    const QStringList resimler = turResimleri();
    const DilGenel& dil = DilGenel::inst();
    const QString turAdlari[] = {dil.cizgiGrafik(), dil.alanGrafik(), dil.sutunGrafik(), dil.yigmaliSutumGrafik(),
                                 dil.pastaGrafik()};
    for (int i = 0; i < resimler.size(); ++i) {
        // The index stops at the last name: a sixth picture would get the fifth name instead of
        // reading past the array.
        QToolButton* d = dugme(ust, turAdlari[std::min<qsizetype>(i, std::size(turAdlari) - 1)]);
        d->setObjectName(QStringLiteral("grafikTuru%1").arg(i));
        // When the picture can't be loaded the button stays without an icon, but still works and
        // keeps its tooltip and accessible name.
        if (const auto bayt = VarlikPaketi::bayt(resimler[i])) {
            QPixmap p;
            p.loadFromData(*bayt);
            QIcon ikon(p);
            ikon.addPixmap(gri(p), QIcon::Disabled);
            d->setIcon(ikon);
        }
        connect(d, &QToolButton::clicked, this, [this, i] { turSec(i); });
        ustDuzen->addWidget(d);
        _turDugmeleri << d;
    }
    // The stretch pushes the two look buttons to the right end of the bar.
    ustDuzen->addStretch(1);
    auto* gunes = dugme(ust, dil.parlak());
    gunes->setObjectName(QStringLiteral("acikTema"));
    gunes->setIcon(semboldenIkon(QStringLiteral("☀"), QColor(0xFF, 0xC1, 0x07), QColor(0x8D, 0x5A, 0x00)));
    connect(gunes, &QToolButton::clicked, this, [this] { temaSec(1); });
    auto* ay = dugme(ust, dil.koyu());
    ay->setObjectName(QStringLiteral("koyuTema"));
    ay->setIcon(semboldenIkon(QStringLiteral("☾"), QColor(0x9E, 0x9E, 0x9E), QColor(0x42, 0x42, 0x42)));
    connect(ay, &QToolButton::clicked, this, [this] { temaSec(0); });
    ustDuzen->addWidget(gunes);
    ustDuzen->addWidget(ay);
    _gunes = gunes;
    _ay = ay;
    duzen->addWidget(ust);

    auto* ayrac = new QFrame(this);
    ayrac->setFrameShape(QFrame::HLine);
    ayrac->setFrameShadow(QFrame::Plain);
    duzen->addWidget(ayrac);

    _kaydirma = new QScrollArea(this);
    _kaydirma->setFrameShape(QFrame::NoFrame);
    _kaydirma->setWidgetResizable(true);
    // No stop of its own for Tab: it scrolls to the control that has the focus.
    _kaydirma->setFocusPolicy(Qt::NoFocus);
    _kaydirma->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Created without a parent; setWidget below hands it to the scroll area, which then owns it.
    _sutun = new QWidget;
    _sutunDuzen = new QVBoxLayout(_sutun);
    _sutunDuzen->setContentsMargins(8, 8, 8, 8);
    _sutunDuzen->setSpacing(12);
    _kaydirma->setWidget(_sutun);
    _kaydirma->viewport()->installEventFilter(this);
    duzen->addWidget(_kaydirma, 1);

    // Needs the buttons made above. The list is bound last, since doldur uses the scroll area and
    // the column layout.
    isaretle();
    liste.bagla(this, [this](const std::vector<GrupData>& l) { doldur(l); });
}

QList<Grafik*> GrafikViewWidget::grafikler() const
{
    return _sutun->findChildren<Grafik*>(QString(), Qt::FindDirectChildrenOnly);
}

void GrafikViewWidget::turSec(int tur)
{
    // Stored and marked before the callback runs, so code called from there already reads the new
    // kind. A number without a button is stored too and leaves no kind marked.
    _tur = tur;
    isaretle();
    if (_onTur)
        _onTur(tur);
}

void GrafikViewWidget::temaSec(int tema)
{
    _tema = tema;
    isaretle();
    if (_onTema)
        _onTema(tema);
}

void GrafikViewWidget::isaretle()
{
    // setChecked doesn't emit clicked, so marking the buttons never leads back into turSec or
    // temaSec.
    for (int i = 0; i < _turDugmeleri.size(); ++i)
        _turDugmeleri[i]->setChecked(i == _tur);
    _gunes->setChecked(_tema == 1);
    _ay->setChecked(_tema == 0);
}

void GrafikViewWidget::doldur(const std::vector<GrupData>& liste)
{
    // Every change draws every chart anew.
    for (Grafik* g : grafikler())
        delete g;
    // Takes out what the layout still holds, above all the stretch added by the last fill;
    // otherwise one more would be left behind at each change.
    while (QLayoutItem* oge = _sutunDuzen->takeAt(0))
        delete oge;
    for (const GrupData& g : liste)
        _sutunDuzen->addWidget(new Grafik(g, _sutun));
    // Takes up the spare height, so a few charts stay at the top instead of being spread out.
    _sutunDuzen->addStretch(1);
    boyutla();
}

void GrafikViewWidget::boyutla()
{
    // 16 is the left and right margin of the column, 8 each: a viewport of 416 leaves 400 for a
    // chart. Both max calls keep width and height at 1 or more while the viewport is still
    // narrower than the margins.
    const int w = _kaydirma->viewport()->width() - 16;
    for (Grafik* g : grafikler())
        g->setFixedHeight(std::max(1, g->heightForWidth(std::max(1, w))));
}

bool GrafikViewWidget::eventFilter(QObject* nesne, QEvent* olay)
{
    // The viewport also gets narrower when the vertical scroll bar appears, not just when the
    // panel is resized. The event is watched and passed on.
    if (nesne == _kaydirma->viewport() && olay->type() == QEvent::Resize)
        boyutla();
    return QWidget::eventFilter(nesne, olay);
}

void GrafikViewWidget::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(WidgetTema::kart());
    p.drawRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), 4, 4);
}
