#include "arayuz/widget/ikonlar.h"

#include <QFont>
#include <QHash>
#include <QPainter>
#include <QPixmap>

namespace Ikonlar {

QIcon sembol(const QString& isaret)
{
    static QHash<QString, QIcon> onbellek;
    auto it = onbellek.constFind(isaret);
    if (it != onbellek.constEnd())
        return *it;
    // Drawn in black; users tint it (WidgetTema::boyaliIkon) where a colour is asked for.
    QPixmap resim(48, 48);
    resim.fill(Qt::transparent);
    {
        QPainter p(&resim);
        p.setRenderHint(QPainter::TextAntialiasing);
        QFont f(QStringLiteral("DejaVu Sans"));
        f.setPixelSize(34);
        p.setFont(f);
        p.setPen(Qt::black);
        p.drawText(resim.rect(), Qt::AlignCenter, isaret);
    }
    QIcon ikon(resim);
    onbellek.insert(isaret, ikon);
    return ikon;
}

}
