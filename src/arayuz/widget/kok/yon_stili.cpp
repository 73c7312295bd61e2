#include "arayuz/widget/kok/yon_stili.h"

#include "arayuz/core/yon_helper.h"

#include <QApplication>
#include <QLabel>
#include <QPainter>
#include <QStyleOptionViewItem>

namespace {
// A list row's text as drawn: each of its lines on its own, so that no direction mark runs across
// a line break.
QString satirlarCizim(const QString& metin, bool rtl)
{
    QString sonuc;
    qsizetype bas = 0;
    for (qsizetype i = 0; i <= metin.size(); ++i) {
        if (i < metin.size() && metin[i] != QChar::LineSeparator && metin[i] != QLatin1Char('\n'))
            continue;
        sonuc += YonHelper::cizim(metin.mid(bas, i - bas), rtl);
        if (i < metin.size())
            sonuc += metin[i];
        bas = i + 1;
    }
    return sonuc;
}
}

YonStili::YonStili() : QProxyStyle() {}

void YonStili::drawItemText(QPainter* painter, const QRect& rect, int flags, const QPalette& pal, bool enabled,
                            const QString& text, QPalette::ColorRole textRole) const
{
    const bool rtl = (flags & Qt::TextForceRightToLeft)
                     || (!(flags & Qt::TextForceLeftToRight) && painter->layoutDirection() == Qt::RightToLeft);
    // A label places its text by the text's own direction. In a right-to-left screen a text of
    // Latin letters keeps its left-to-right reading but stands at the start edge (or the end edge,
    // for one aligned there), as every other control of the screen does.
    if (const auto* etiket = dynamic_cast<const QLabel*>(painter->device());
        etiket && etiket->layoutDirection() == Qt::RightToLeft && (flags & Qt::TextForceLeftToRight)
        && !(etiket->alignment() & Qt::AlignAbsolute) && bool(flags & Qt::AlignLeft) != bool(flags & Qt::AlignRight))
        flags ^= Qt::AlignLeft | Qt::AlignRight;
    QProxyStyle::drawItemText(painter, rect, flags, pal, enabled, YonHelper::cizim(text, rtl), textRole);
}

void YonStili::drawControl(ControlElement element, const QStyleOption* option, QPainter* painter,
                           const QWidget* widget) const
{
    if (element == CE_ItemViewItem) {
        if (const auto* o = qstyleoption_cast<const QStyleOptionViewItem*>(option); o && !o->text.isEmpty()) {
            const QString cizim = satirlarCizim(o->text, o->direction == Qt::RightToLeft);
            if (cizim != o->text) {
                QStyleOptionViewItem kopya(*o);
                kopya.text = cizim;
                QProxyStyle::drawControl(element, &kopya, painter, widget);
                return;
            }
        }
    }
    QProxyStyle::drawControl(element, option, painter, widget);
}

QSize YonStili::sizeFromContents(ContentsType type, const QStyleOption* option, const QSize& size,
                                 const QWidget* widget) const
{
    // A row is as large as the text it draws: the direction marks may take their line height
    // from another face than the text's own.
    if (type == CT_ItemViewItem) {
        if (const auto* o = qstyleoption_cast<const QStyleOptionViewItem*>(option); o && !o->text.isEmpty()) {
            const QString cizim = satirlarCizim(o->text, o->direction == Qt::RightToLeft);
            if (cizim != o->text) {
                QStyleOptionViewItem kopya(*o);
                kopya.text = cizim;
                return QProxyStyle::sizeFromContents(type, &kopya, size, widget);
            }
        }
    }
    return QProxyStyle::sizeFromContents(type, option, size, widget);
}

void YonStili::kur()
{
    if (!dynamic_cast<YonStili*>(QApplication::style()))
        QApplication::setStyle(new YonStili);
}
