#include "arayuz/widget/kok/yon_stili.h"

#include "arayuz/core/yon_helper.h"

#include <QApplication>
#include <QEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPainter>
#include <QStyleOptionViewItem>
#include <QTextLayout>

#include <algorithm>
#include <cmath>
#include <limits>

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

namespace {
// The menu entry an option of `widget` draws, when it opens a pop-up menu of its own
// (YonHelper::altMenuOzelligi): found by its box, or by its text while the menu measures it.
bool altMenuGirisi(const QStyleOptionMenuItem* o, const QWidget* widget, bool kutuyla)
{
    const auto* menu = qobject_cast<const QMenu*>(widget);
    if (!menu || o->menuItemType != QStyleOptionMenuItem::Normal)
        return false;
    for (QAction* a : menu->actions()) {
        if (!a->property(YonHelper::altMenuOzelligi).toBool())
            continue;
        if (kutuyla ? menu->actionGeometry(a) == o->rect : o->text.section(QLatin1Char('\t'), 0, 0) == a->text())
            return true;
    }
    return false;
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
    // An entry that opens a menu of its own carries the style's sub-menu mark, which points in the
    // reading direction.
    if (element == CE_MenuItem)
        if (const auto* o = qstyleoption_cast<const QStyleOptionMenuItem*>(option); o && altMenuGirisi(o, widget, true)) {
            QStyleOptionMenuItem kopya(*o);
            kopya.menuItemType = QStyleOptionMenuItem::SubMenu;
            QProxyStyle::drawControl(element, &kopya, painter, widget);
            return;
        }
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
    if (type == CT_MenuItem)
        if (const auto* m = qstyleoption_cast<const QStyleOptionMenuItem*>(option); m && altMenuGirisi(m, widget, false)) {
            QStyleOptionMenuItem kopya(*m);
            kopya.menuItemType = QStyleOptionMenuItem::SubMenu;
            return QProxyStyle::sizeFromContents(type, &kopya, size, widget);
        }
    const auto* o = type == CT_ItemViewItem ? qstyleoption_cast<const QStyleOptionViewItem*>(option) : nullptr;
    if (!o || o->text.isEmpty())
        return QProxyStyle::sizeFromContents(type, option, size, widget);
    // A row is as large as the text it draws: the direction marks may take their line height
    // from another face than the text's own.
    QStyleOptionViewItem kopya(*o);
    kopya.text = satirlarCizim(o->text, o->direction == Qt::RightToLeft);
    QSize boyut = QProxyStyle::sizeFromContents(type, &kopya, size, widget);
    if (o->features & QStyleOptionViewItem::WrapText)
        return boyut;
    // A row of several lines is drawn whole only while there is room below each line but the last
    // for one more of its height (the list shortens the text otherwise): a first line in a taller
    // face ("አማርኛ" over "Amharic") needs more than the lines' own heights.
    QString metin = kopya.text;
    metin.replace(QLatin1Char('\n'), QChar::LineSeparator);
    QTextLayout duzen(metin, o->font);
    duzen.beginLayout();
    qreal toplam = 0;
    qreal gereken = 0;
    for (QTextLine satir = duzen.createLine(); satir.isValid();) {
        satir.setLineWidth(std::numeric_limits<int>::max() / 256.0);
        toplam += satir.height();
        const QTextLine sonraki = duzen.createLine();
        if (sonraki.isValid())
            gereken = std::max(gereken, toplam + satir.height());
        satir = sonraki;
    }
    duzen.endLayout();
    const int eksik = int(std::ceil(std::max(gereken, toplam) - toplam));
    if (eksik > 0)
        boyut.rheight() += eksik;
    return boyut;
}

namespace {
// The alignment the field was given by its code, and the one this style last set on it.
constexpr const char* verilenHiza = "yonStiliVerilenHiza";
constexpr const char* konanHiza = "yonStiliKonanHiza";
}

void YonStili::metinAlaniHizala(QLineEdit* alan)
{
    const QVariant konan = alan->property(konanHiza);
    const QVariant verilen = alan->property(verilenHiza);
    // The code set an alignment of its own since: that one is the field's now.
    const bool yeni = !konan.isValid() || int(alan->alignment()) != konan.toInt();
    const Qt::Alignment hiza = yeni || !verilen.isValid() ? alan->alignment() : Qt::Alignment(verilen.toInt());
    const Qt::Alignment yatay = hiza & Qt::AlignHorizontal_Mask;
    Qt::Alignment sonuc = hiza;
    if (alan->layoutDirection() == Qt::RightToLeft && !(yatay & (Qt::AlignAbsolute | Qt::AlignHCenter | Qt::AlignJustify))) {
        const Qt::Alignment kenar = (yatay & Qt::AlignRight) ? Qt::AlignLeft : Qt::AlignRight;
        sonuc = (hiza & ~Qt::AlignHorizontal_Mask) | kenar | Qt::AlignAbsolute;
    }
    alan->setProperty(verilenHiza, int(hiza));
    alan->setProperty(konanHiza, int(sonuc));
    if (alan->alignment() != sonuc)
        alan->setAlignment(sonuc);
}

void YonStili::polish(QWidget* widget)
{
    QProxyStyle::polish(widget);
    if (auto* alan = qobject_cast<QLineEdit*>(widget)) {
        alan->installEventFilter(this);
        metinAlaniHizala(alan);
    }
}

void YonStili::unpolish(QWidget* widget)
{
    if (auto* alan = qobject_cast<QLineEdit*>(widget))
        alan->removeEventFilter(this);
    QProxyStyle::unpolish(widget);
}

bool YonStili::eventFilter(QObject* nesne, QEvent* olay)
{
    if (olay->type() == QEvent::LayoutDirectionChange)
        if (auto* alan = qobject_cast<QLineEdit*>(nesne))
            metinAlaniHizala(alan);
    return QProxyStyle::eventFilter(nesne, olay);
}

void YonStili::kur()
{
    if (!dynamic_cast<YonStili*>(QApplication::style()))
        QApplication::setStyle(new YonStili);
}
