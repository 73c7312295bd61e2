/*
 * Lays out a settings row and turns a click on it into a call of satirTiklandi(), which each
 * concrete row supplies. The constructor leaves the title empty and the subtitle hidden; derived
 * constructors then fill them through the protected setters. Whether a subtitle exists is kept
 * nowhere but in the hidden state of its label.
 */
#include "arayuz/widget/ayar/ayar_satiri.h"

#include "arayuz/widget/tema.h"
#include "arayuz/widget/erisim.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QVBoxLayout>

AyarSatiri::AyarSatiri(QWidget* ebeveyn) : QWidget(ebeveyn)
{
    setCursor(Qt::PointingHandCursor);
    // Named by its title; the value it shows is its description.
    Erisim::dugme(this, [this] { satirTiklandi(); }, [this] { return _baslik ? _baslik->text() : QString(); });
    setMinimumHeight(56);
    _duzen = new QHBoxLayout(this);
    _duzen->setContentsMargins(16, 6, 16, 6);
    _duzen->setSpacing(16);
    auto* metinler = new QVBoxLayout;
    metinler->setSpacing(2);
    _baslik = new QLabel(this);
    _baslik->setObjectName(QStringLiteral("ayarBaslik"));
    _baslik->setWordWrap(true);
    _alt = new QLabel(this);
    _alt->setObjectName(QStringLiteral("ayarAltBaslik"));
    _alt->setWordWrap(true);
    QPalette soluk = _alt->palette();
    soluk.setColor(QPalette::WindowText, soluk.color(QPalette::PlaceholderText));
    _alt->setPalette(soluk);
    _alt->hide();
    metinler->addWidget(_baslik);
    metinler->addWidget(_alt);
    _duzen->addLayout(metinler, 1);
}

void AyarSatiri::onAyarla(const QIcon& ikon, const DialogKontrol& leading)
{
    // A widget built by `leading` wins; the icon is used only when there is no builder or it
    // returns nullptr.
    QWidget* onde = leading ? leading(this) : nullptr;
    if (!onde && !ikon.isNull()) {
        auto* etiket = new QLabel(this);
        etiket->setObjectName(QStringLiteral("ayarIkon"));
        etiket->setPixmap(WidgetTema::boyaliIkon(ikon, WidgetTema::ikincil()));
        onde = etiket;
    }
    if (onde)
        _duzen->insertWidget(0, onde);
}

QString AyarSatiri::baslik() const
{
    return _baslik->text();
}

QString AyarSatiri::altBaslik() const
{
    // isHidden() reports only an explicit hide, so the subtitle is already readable before the row
    // itself is on screen; isVisible() would be false until then.
    return _alt->isHidden() ? QString() : _alt->text();
}

bool AyarSatiri::altBaslikVar() const
{
    return !_alt->isHidden();
}

void AyarSatiri::setBaslik(const QString& baslik)
{
    _baslik->setText(baslik);
}

void AyarSatiri::setAltBaslik(const std::optional<QString>& alt)
{
    _alt->setText(alt.value_or(QString()));
    _alt->setVisible(alt.has_value());
    setAccessibleDescription(alt.value_or(QString()));
}

void AyarSatiri::sonaEkle(QWidget* kontrol)
{
    _duzen->addWidget(kontrol);
}

void AyarSatiri::mouseReleaseEvent(QMouseEvent* olay)
{
    // Letting go outside the row cancels the tap.
    if (olay->button() == Qt::LeftButton && rect().contains(olay->position().toPoint()))
        satirTiklandi();
    QWidget::mouseReleaseEvent(olay);
}
