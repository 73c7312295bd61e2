#include "arayuz/widget/kok/yon_stili.h"

#include "arayuz/core/yon_helper.h"

#include <QApplication>
#include <QPainter>
#include <QStyleOptionViewItem>

YonStili::YonStili() : QProxyStyle() {}

void YonStili::drawItemText(QPainter* painter, const QRect& rect, int flags, const QPalette& pal, bool enabled,
                            const QString& text, QPalette::ColorRole textRole) const
{
    const bool rtl = (flags & Qt::TextForceRightToLeft)
                     || (!(flags & Qt::TextForceLeftToRight) && painter->layoutDirection() == Qt::RightToLeft);
    QProxyStyle::drawItemText(painter, rect, flags, pal, enabled, YonHelper::cizim(text, rtl), textRole);
}

void YonStili::drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                           const QWidget* widget) const
{
    if (element == CE_ItemViewItem && option->direction == Qt::RightToLeft) {
        if (const auto* o = qstyleoption_cast<const QStyleOptionViewItem*>(option); o && !o->text.isEmpty()) {
            QStyleOptionViewItem kopya(*o);
            kopya.text = YonHelper::sagdanSolaCizim(o->text);
            QProxyStyle::drawControl(element, &kopya, painter, widget);
            return;
        }
    }
    QProxyStyle::drawControl(element, option, painter, widget);
}

void YonStili::kur()
{
    if (!dynamic_cast<YonStili*>(QApplication::style()))
        QApplication::setStyle(new YonStili);
}
