/*
 * Draws a symbol tile and turns a left click or a key press into a change of state. Both input
 * handlers go through degistir, which flips the flag, asks for a repaint and reports the new
 * value; paintEvent picks fill and border from that flag.
 */
#include "morvena/view/optik_form/alan/math_widget.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

MathWidget::MathWidget(QString sembol, bool secili, std::function<void(bool)> degisti, QWidget* ebeveyn)
    : QWidget(ebeveyn), _sembol(std::move(sembol)), _secili(secili), _degisti(std::move(degisti))
{
    setFixedSize(boyut, boyut);
    setFocusPolicy(Qt::StrongFocus);
    setAccessibleName(_sembol);
    setToolTip(_sembol);
    setCursor(Qt::PointingHandCursor);
}

void MathWidget::degistir()
{
    // The flag changes before the callback runs, so a callback that asks isSecili gets the same
    // value it was passed.
    _secili = !_secili;
    update();
    if (_degisti)
        _degisti(_secili);
}

void MathWidget::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    // One pixel in from each side turns the 33-pixel tile into a 31-pixel box, so the 2-pixel pen
    // centred on its outline is not clipped.
    const QRectF kutu = QRectF(rect()).adjusted(1, 1, -1, -1);
    const QColor vurgu = palette().color(QPalette::Highlight);
    if (_secili) {
        QColor dolgu = vurgu;
        dolgu.setAlpha(70);
        p.setBrush(dolgu);
        p.setPen(QPen(vurgu, 2));
    } else {
        p.setBrush(Qt::NoBrush);
        p.setPen(QPen(palette().color(QPalette::Mid), 1));
    }
    p.drawRoundedRect(kutu, 4, 4);
    if (hasFocus()) {
        p.setPen(QPen(vurgu, 1, Qt::DotLine));
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(kutu.adjusted(2, 2, -2, -2), 3, 3);
    }
    p.setPen(palette().color(QPalette::WindowText));
    p.drawText(rect(), Qt::AlignCenter, _sembol);
}

void MathWidget::mouseReleaseEvent(QMouseEvent* olay)
{
    // Letting go outside the tile leaves the state as it was.
    if (olay->button() == Qt::LeftButton && rect().contains(olay->position().toPoint()))
        degistir();
}

void MathWidget::keyPressEvent(QKeyEvent* olay)
{
    const int k = olay->key();
    if (k == Qt::Key_Space || k == Qt::Key_Return || k == Qt::Key_Enter) {
        degistir();
        return;
    }
    QWidget::keyPressEvent(olay);
}
