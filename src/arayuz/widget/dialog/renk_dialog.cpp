#include "arayuz/widget/dialog/renk_dialog.h"

#include "arayuz/widget/dialog/dialoglar.h"

#include <QDialog>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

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

RenkIzgara::RenkIzgara(QColor secili, QWidget* ebeveyn) : QWidget(ebeveyn), _secili(secili)
{
    setObjectName(QStringLiteral("renkIzgara"));
    setCursor(Qt::PointingHandCursor);
}

int RenkIzgara::seciliKonum() const
{
    const QList<QColor>& liste = renkler();
    for (int i = 0; i < liste.size(); ++i)
        if (liste[i].rgb() == _secili.rgb())
            return i;
    return -1;
}

void RenkIzgara::tikla(int konum)
{
    if (konum < 0 || konum >= renkler().size())
        return;
    _secili = renkler()[konum];
    update();
    emit renkSecildi(_secili);
}

QRect RenkIzgara::hucre(int konum) const
{
    const int satir = konum / sutun;
    const int s = konum % sutun;
    return QRect(aralik + s * (hucreBoyu + aralik), aralik + satir * (hucreBoyu + aralik), hucreBoyu, hucreBoyu);
}

QSize RenkIzgara::sizeHint() const
{
    const int satirlar = (int(renkler().size()) + sutun - 1) / sutun;
    return {aralik + sutun * (hucreBoyu + aralik), aralik + satirlar * (hucreBoyu + aralik)};
}

void RenkIzgara::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QList<QColor>& liste = renkler();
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
    }
}

void RenkIzgara::mousePressEvent(QMouseEvent* olay)
{
    for (int i = 0; i < renkler().size(); ++i)
        if (hucre(i).contains(olay->position().toPoint())) {
            tikla(i);
            return;
        }
}

QCoro::Task<std::optional<QColor>> RenkDialog::getColor(std::optional<QColor> renk)
{
    auto secilen = std::make_shared<std::optional<QColor>>();
    const QColor baslangic = renk.value_or(QColor(Qt::white));
    Dialoglar::Secenek secenek;
    secenek.mesajDetay = [secilen, baslangic](QWidget* ebeveyn) -> QWidget* {
        auto* izgara = new RenkIzgara(baslangic, ebeveyn);
        QObject::connect(izgara, &RenkIzgara::renkSecildi, izgara, [secilen, izgara](QColor r) {
            *secilen = r;
            // The tap closes the dialog from inside; the dialog itself has no buttons.
            if (auto* d = qobject_cast<QDialog*>(izgara->window()))
                d->reject();
        });
        return izgara;
    };
    auto gorev = Dialoglar::goster(std::move(secenek));
    co_await gorev;
    co_return *secilen;
}
