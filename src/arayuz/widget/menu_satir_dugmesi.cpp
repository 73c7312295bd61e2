/*
 * Builds a button whose content is drawn by child labels instead of by the button itself. The base
 * class still holds the title as its text, but painting leaves that text out, and both size hints
 * come from the layout that holds the labels. The label colours are derived from the button's
 * palette, so they are worked out once at construction and again on each palette or style change.
 */
#include "arayuz/widget/menu_satir_dugmesi.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QStyleOptionButton>
#include <QStylePainter>
#include <QVBoxLayout>

MenuSatirDugmesi::MenuSatirDugmesi(const QIcon& ikon, std::optional<QSize> ikonBoyu, const QString& baslik,
                                   const QString& aciklama, QWidget* ebeveyn)
    : QPushButton(baslik, ebeveyn), _ikon(new QLabel(this)), _baslik(new QLabel(baslik, this))
{
    setFlat(true);
    setFocusPolicy(Qt::StrongFocus);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    setAccessibleName(baslik);
    auto* duzen = new QHBoxLayout(this);
    duzen->setContentsMargins(10, 10, 10, 10);
    duzen->setSpacing(12);
    const QSize boy = ikonBoyu.value_or(iconSize());
    _ikon->setObjectName(QStringLiteral("menuIkon"));
    _ikon->setPixmap(ikon.pixmap(boy));
    _ikon->setFixedSize(boy);
    // A hidden label takes no room in the layout, so without an icon the texts start right at the
    // margin of 10.
    _ikon->setVisible(!ikon.isNull());
    duzen->addWidget(_ikon, 0, Qt::AlignVCenter);
    auto* yazilar = new QVBoxLayout;
    yazilar->setSpacing(2);
    _baslik->setObjectName(QStringLiteral("menuBaslik"));
    yazilar->addWidget(_baslik);
    if (!aciklama.isEmpty()) {
        auto* alt = new QLabel(aciklama, this);
        alt->setObjectName(QStringLiteral("menuAciklama"));
        yazilar->addWidget(alt);
    }
    // Runs after the optional description is created, so that label is covered too. Plain text
    // shows any markup literally, and mouse transparency lets a press on a label reach the button.
    for (QLabel* l : findChildren<QLabel*>()) {
        l->setTextFormat(Qt::PlainText);
        l->setAlignment(Qt::AlignLeading | Qt::AlignVCenter);
        l->setAttribute(Qt::WA_TransparentForMouseEvents);
    }
    duzen->addLayout(yazilar, 1);
    yaziRenginiKoru();
}

void MenuSatirDugmesi::yaziRenginiKoru()
{
    // A disabled entry keeps its labels readable: their text stays in the enabled colour.
    for (QLabel* l : findChildren<QLabel*>()) {
        QPalette p = palette();
        for (QPalette::ColorRole rol : {QPalette::WindowText, QPalette::Text, QPalette::ButtonText})
            p.setColor(QPalette::Disabled, rol, p.color(QPalette::Active, rol));
        // This changes the label's palette, not the button's, so it does not lead back into
        // changeEvent.
        l->setPalette(p);
    }
}

void MenuSatirDugmesi::changeEvent(QEvent* olay)
{
    QPushButton::changeEvent(olay);
    if (olay->type() == QEvent::PaletteChange || olay->type() == QEvent::StyleChange)
        yaziRenginiKoru();
}

void MenuSatirDugmesi::paintEvent(QPaintEvent*)
{
    // The button's face and focus only: its labels draw the icon and the texts.
    QStylePainter p(this);
    QStyleOptionButton o;
    initStyleOption(&o);
    // Left in, the title would be painted a second time beneath its label.
    o.text.clear();
    o.icon = QIcon();
    p.drawControl(QStyle::CE_PushButton, o);
}

QSize MenuSatirDugmesi::sizeHint() const { return layout()->sizeHint(); }

QSize MenuSatirDugmesi::minimumSizeHint() const { return layout()->minimumSize(); }
