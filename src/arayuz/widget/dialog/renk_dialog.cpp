/*
 * Paints a grid of colour cells and asks for one of them in a dialog. Mouse and keyboard both end
 * in tikla, which stores the choice and emits renkSecildi; getColor listens to that signal, puts
 * the colour in a shared slot and closes the dialog. Painting and hit testing both take the cell
 * positions from hucre, and sizeHint counts with the same constants, so the three must change
 * together.
 */
#include "arayuz/widget/dialog/renk_dialog.h"

#include "arayuz/ayar/dil/dil_genel.h"
#include "arayuz/widget/dialog/dialoglar.h"

#include <QDialog>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>

namespace {
constexpr int sutun = 5;
constexpr int hucreBoyu = 48;
constexpr int aralik = 8;
}

const QList<QColor>& RenkIzgara::renkler()
{
    // red, pink, purple, deep purple, deep purple accent, indigo, blue, light blue, cyan, teal,
    // green, light green, amber, orange, lime, deep orange, brown, grey, blue grey, black
    static const QList<QColor> liste = {
        QColor(0xF44336), QColor(0xE91E63), QColor(0x9C27B0), QColor(0x673AB7), QColor(0x7C4DFF),
        QColor(0x3F51B5), QColor(0x2196F3), QColor(0x03A9F4), QColor(0x00BCD4), QColor(0x009688),
        QColor(0x4CAF50), QColor(0x8BC34A), QColor(0xFFC107), QColor(0xFF9800), QColor(0xCDDC39),
        QColor(0xFF5722), QColor(0x795548), QColor(0x9E9E9E), QColor(0x607D8B), QColor(Qt::black),
    };
    return liste;
}

RenkIzgara::RenkIzgara(QColor secili, QWidget* ebeveyn) : RenkIzgara(secili, renkler(), ebeveyn) {}

RenkIzgara::RenkIzgara(QColor secili, QList<QColor> palet, QWidget* ebeveyn)
    : QWidget(ebeveyn), _palet(palet.isEmpty() ? renkler() : std::move(palet)), _secili(secili)
{
    setObjectName(QStringLiteral("renkIzgara"));
    setCursor(Qt::PointingHandCursor);
    setFocusPolicy(Qt::StrongFocus);
    setAccessibleName(DilGenel::inst().renk());
    // A colour outside the palette gives -1, which becomes cell 0. As an empty palette was
    // replaced above, that cell exists and the keyboard has a place to start.
    _odak = std::max(0, seciliKonum());
}

int RenkIzgara::seciliKonum() const
{
    // rgb() leaves out alpha and the colour model, so a half transparent red still marks the red
    // cell. With duplicates the first one is marked.
    for (int i = 0; i < _palet.size(); ++i)
        if (_palet[i].rgb() == _secili.rgb())
            return i;
    return -1;
}

void RenkIzgara::tikla(int konum)
{
    if (konum < 0 || konum >= _palet.size())
        return;
    _secili = _palet[konum];
    _odak = konum;
    update();
    // Emitted last, when the colour and the focus cell are already stored, because a listener may
    // close the dialog around the grid, as getColor does.
    emit renkSecildi(_secili);
}

void RenkIzgara::keyPressEvent(QKeyEvent* olay)
{
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    int hedef = _odak;
    switch (olay->key()) {
    case Qt::Key_Left: hedef += rtl ? 1 : -1; break;
    case Qt::Key_Right: hedef += rtl ? -1 : 1; break;
    case Qt::Key_Up: hedef -= sutun; break;
    case Qt::Key_Down: hedef += sutun; break;
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_Space: tikla(_odak); return;
    // Keys without a meaning here go to the base class, which passes them on to the parent, so
    // Escape still reaches the dialog.
    default: QWidget::keyPressEvent(olay); return;
    }
    // A move off the palette is dropped, not wrapped: with 20 colours, Down from cell 17 would be
    // 22 and leaves the focus where it is.
    if (hedef >= 0 && hedef < _palet.size()) {
        _odak = hedef;
        update();
    }
}

QRect RenkIzgara::hucre(int konum) const
{
    const int satir = konum / sutun;
    const int s = konum % sutun;
    // Cell 7 is row 1, column 2, so it starts at x = 8 + 2 * 56 = 120 and y = 8 + 56 = 64.
    return QRect(aralik + s * (hucreBoyu + aralik), aralik + satir * (hucreBoyu + aralik), hucreBoyu, hucreBoyu);
}

QSize RenkIzgara::sizeHint() const
{
    // Rounds up so that a part-filled last row counts: 20 colours need 4 rows, 21 need 5.
    const int satirlar = (int(_palet.size()) + sutun - 1) / sutun;
    return {aralik + sutun * (hucreBoyu + aralik), aralik + satirlar * (hucreBoyu + aralik)};
}

void RenkIzgara::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QList<QColor>& liste = _palet;
    const int isaretli = seciliKonum();
    for (int i = 0; i < liste.size(); ++i) {
        const QRect r = hucre(i);
        p.setPen(Qt::NoPen);
        p.setBrush(liste[i]);
        p.drawRoundedRect(r, 8, 8);
        if (i == isaretli) {
            // A check mark in the colour's readable contrast.
            QPen kalem(liste[i].lightness() > 160 ? Qt::black : Qt::white, 3);
            p.setPen(kalem);
            QPainterPath yol;
            yol.moveTo(r.left() + r.width() * 0.28, r.top() + r.height() * 0.52);
            yol.lineTo(r.left() + r.width() * 0.44, r.top() + r.height() * 0.68);
            yol.lineTo(r.left() + r.width() * 0.74, r.top() + r.height() * 0.34);
            p.setBrush(Qt::NoBrush);
            p.drawPath(yol);
        }
        if (i == _odak && hasFocus()) {
            p.setPen(QPen(palette().color(QPalette::Highlight), 2));
            p.setBrush(Qt::NoBrush);
            // The ring lies 3 pixels outside the cell and its pen reaches 4, half of the 8 pixel
            // gap, so it neither touches the next cell nor gets cut off at the edge.
            p.drawRoundedRect(QRectF(r).adjusted(-3, -3, 3, 3), 10, 10);
        }
    }
}

void RenkIzgara::mousePressEvent(QMouseEvent* olay)
{
    // A press in the gap between cells matches none and changes nothing.
    for (int i = 0; i < _palet.size(); ++i)
        if (hucre(i).contains(olay->position().toPoint())) {
            tikla(i);
            return;
        }
}

QCoro::Task<std::optional<QColor>> RenkDialog::getColor(std::optional<QColor> renk, QList<QColor> palet)
{
    // Both the signal handler and this coroutine hold the slot. It stays empty unless a cell is
    // chosen, which is how a dismissal is told apart.
    auto secilen = std::make_shared<std::optional<QColor>>();
    // White is not in the built-in palette, so without a starting colour no cell there is marked;
    // a caller's palette that contains white shows it marked.
    const QColor baslangic = renk.value_or(QColor(Qt::white));
    Dialoglar::Secenek secenek;
    secenek.mesajDetay = [secilen, baslangic, palet](QWidget* ebeveyn) -> QWidget* {
        auto* izgara = new RenkIzgara(baslangic, palet, ebeveyn);
        QObject::connect(izgara, &RenkIzgara::renkSecildi, izgara, [secilen, izgara](QColor r) {
            *secilen = r;
            // The tap closes the dialog from inside; the dialog itself has no buttons.
            if (auto* d = qobject_cast<QDialog*>(izgara->window()))
                d->reject();
        });
        return izgara;
    };
    auto gorev = Dialoglar::goster(std::move(secenek));
    // The yes or no is ignored on purpose: choosing a cell closes the dialog by reject(), so the
    // answer is false even then and the slot alone tells the result.
    co_await gorev;
    co_return *secilen;
}
