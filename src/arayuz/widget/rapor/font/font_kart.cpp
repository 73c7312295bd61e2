/*
 * Provides the shared parts of the font screens: the card, the title bar and the back keys. The
 * card is a button that paints its own background and focus ring, while two child labels show its
 * texts. Its height follows from the width, because the sample sentence wraps. The label colours
 * are fixed in style sheets, so they are set once at construction and again when the card is
 * enabled or disabled.
 */
#include "arayuz/widget/rapor/font/font_kart.h"

#include "arayuz/ayar/dil/dil_genel.h"
#include "arayuz/io/helper/extension.h"
#include "arayuz/motor/ekran_base.h"
#include "arayuz/motor/navigasyon.h"
#include "arayuz/widget/liste_parcalari.h"
#include "arayuz/widget/rapor/font/grup_controller.h"
#include "arayuz/widget/tema.h"

#include <QEvent>
#include <QKeyEvent>
#include <QLabel>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QShortcut>
#include <QStyle>
#include <QStyleOptionFocusRect>
#include <QVBoxLayout>

FontKart::FontKart(const QString& baslik, const QString& ornek, QWidget* ebeveyn) : QAbstractButton(ebeveyn)
{
    setFocusPolicy(Qt::StrongFocus);
    setCursor(Qt::PointingHandCursor);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    setText(baslik);
    setAccessibleName(baslik);
    setAccessibleDescription(ornek);
    auto* sutun = new QVBoxLayout(this);
    sutun->setContentsMargins(16, 12, 16, 12);
    sutun->setSpacing(6);
    _baslik = new QLabel(baslik, this);
    _ornek = new QLabel(ornek, this);
    _ornek->setWordWrap(true);
    QFont f = _ornek->font();
    f.setPixelSize(30);
    _ornek->setFont(f);
    // The labels cover much of the card, so they let mouse events through to the button beneath.
    // Plain text keeps a name or sample containing markup characters from being read as rich text.
    for (QLabel* l : {_baslik, _ornek}) {
        l->setAttribute(Qt::WA_TransparentForMouseEvents);
        l->setTextFormat(Qt::PlainText);
        sutun->addWidget(l);
    }
    QFont b = _baslik->font();
    b.setWeight(QFont::DemiBold);
    _baslik->setFont(b);
    renkleriAyarla();
}

QString FontKart::baslik() const { return _baslik->text(); }
QString FontKart::ornek() const { return _ornek->text(); }

QSize FontKart::sizeHint() const
{
    const int w = 360;
    return {w, heightForWidth(w)};
}

QSize FontKart::minimumSizeHint() const { return {120, heightForWidth(120)}; }

int FontKart::heightForWidth(int genislik) const
{
    // The sample gets the width left between the side margins: a 360 wide card leaves 360 - 16 -
    // 16 = 328. The height is the wrapped sample at that width plus the heading, 12 above, 12
    // below and the gap of 6. The lower bound of 1 keeps the width positive when the card is
    // narrower than its margins.
    const QMargins m = layout()->contentsMargins();
    const int ic = std::max(1, genislik - m.left() - m.right());
    return m.top() + m.bottom() + layout()->spacing() + _baslik->sizeHint().height() + _ornek->heightForWidth(ic);
}

void FontKart::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    QPainterPath yol;
    // The focus pen is 2 wide and centred on this path, so the inset of 1 keeps its outer half
    // inside the widget.
    yol.addRoundedRect(QRectF(rect()).adjusted(1, 1, -1, -1), 6, 6);
    QColor zemin = WidgetTema::kart();
    if (isDown())
        zemin = zemin.darker(110);
    p.fillPath(yol, zemin);
    if (hasFocus()) {
        p.setPen(QPen(WidgetTema::ikincil(), 2));
        p.drawPath(yol);
    }
}

void FontKart::keyPressEvent(QKeyEvent* olay)
{
    // The click is animated, so the card shows as pressed before clicked is emitted. Other keys,
    // Space among them, are left to the base button.
    if ((olay->key() == Qt::Key_Return || olay->key() == Qt::Key_Enter) && olay->modifiers() == Qt::NoModifier) {
        animateClick();
        return;
    }
    QAbstractButton::keyPressEvent(olay);
}

void FontKart::changeEvent(QEvent* olay)
{
    QAbstractButton::changeEvent(olay);
    if (olay->type() == QEvent::EnabledChange)
        renkleriAyarla();
}

void FontKart::renkleriAyarla()
{
    QColor baslik = WidgetTema::ikincil();
    QColor ornek = palette().color(QPalette::WindowText);
    if (!isEnabled()) {
        baslik.setAlphaF(0.4);
        ornek.setAlphaF(0.4);
    }
    // The colour is written with its alpha first, so the dimming survives in the style sheet: an
    // alpha of 0.4 becomes 66 in hex, as in #66RRGGBB.
    _baslik->setStyleSheet(QStringLiteral("color: %1;").arg(baslik.name(QColor::HexArgb)));
    _ornek->setStyleSheet(QStringLiteral("color: %1;").arg(ornek.name(QColor::HexArgb)));
}

QWidget* fontEkranBasligi(QWidget* leading, QWidget* ebeveyn)
{
    const DilGenel& dil = DilGenel::inst();
    auto* baslik = new QLabel(StringExtension::kelimelerinIlkHarfiniBuyut(dil.itemSec(dil.font())));
    baslik->setObjectName(QStringLiteral("fontEkranBaslik"));
    auto* onizleme = new QPushButton(dil.onizleme());
    onizleme->setObjectName(QStringLiteral("onizleme"));
    onizleme->setFlat(true);
    onizleme->setFocusPolicy(Qt::StrongFocus);
    onizleme->setAccessibleName(dil.onizleme());
    onizleme->setStyleSheet(QStringLiteral("color: white;"));
    QObject::connect(onizleme, &QPushButton::clicked, onizleme, [] {
        auto t = rapor_font::GrupController::onizleme();
        Q_UNUSED(t);
    });
    AppBarOzel::Secenek s;
    s.leading = leading;
    s.actions = {onizleme};
    return new AppBarOzel(baslik, s, ebeveyn);
}

void geriKisayollariKur(QWidget* ekran, std::function<void()> geri)
{
    auto calistir = [ekran, geri] {
        // The shortcut listens in the whole window, so a screen that is no longer on top must
        // ignore it.
        if (Navigasyon::instance().mevcut() == ekran && geri)
            geri();
    };
    // The platform's own back keys come first and may already include Alt+Left, so the two fixed
    // keys are added only where they are absent.
    QList<QKeySequence> tuslar = QKeySequence::keyBindings(QKeySequence::Back);
    for (const QKeySequence& k : {QKeySequence(Qt::ALT | Qt::Key_Left), QKeySequence(Qt::Key_Escape)})
        if (!tuslar.contains(k))
            tuslar << k;
    auto* kisayol = new QShortcut(ekran);
    kisayol->setKeys(tuslar);
    kisayol->setContext(Qt::WindowShortcut);
    QObject::connect(kisayol, &QShortcut::activated, ekran, calistir);
}
