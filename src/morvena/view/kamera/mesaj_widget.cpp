/*
 * Shows the papers link and the current result's message at the bottom of the camera view. Changes
 * to the result or the settings arrive through controller bindings and end in boyutDegisti, on
 * which the screen lays the bar out again. Without a controller no binding is made and the message
 * stays empty.
 */
#include "morvena/view/kamera/mesaj_widget.h"

#include "morvena/core/dil.h"

#include <QGraphicsOpacityEffect>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace kamera {

MesajWidget::MesajWidget(KameraController* c, QWidget* ebeveyn)
    : QWidget(ebeveyn), _c(c), _kagitlar(new QPushButton(Dil::inst().kagitlar(), this)), _kutu(new QLabel(this))
{
    setObjectName(QStringLiteral("mesajWidget"));
    auto* sutun = new QVBoxLayout(this);
    sutun->setContentsMargins(8, 4, 8, 12);
    sutun->setSpacing(6);

    _kagitlar->setObjectName(QStringLiteral("kagitlarBaglanti"));
    _kagitlar->setFlat(true);
    _kagitlar->setAccessibleName(_kagitlar->text());
    _kagitlar->setFocusPolicy(Qt::StrongFocus);
    _kagitlar->setCursor(Qt::PointingHandCursor);
    _kagitlar->setStyleSheet(QStringLiteral("QPushButton { color: white; text-decoration: underline; }"));
    connect(_kagitlar, &QPushButton::clicked, this, &MesajWidget::kagitlarIstendi);
    sutun->addWidget(_kagitlar, 0, Qt::AlignHCenter);

    _kutu->setObjectName(QStringLiteral("mesajlar"));
    // Plain text shows a message literally, even if it contains characters that look like markup.
    _kutu->setTextFormat(Qt::PlainText);
    _kutu->setWordWrap(true);
    _kutu->setAlignment(Qt::AlignCenter);
    // The effect fades the whole label, text as well as background; the label takes ownership of
    // it.
    auto* saydam = new QGraphicsOpacityEffect(_kutu);
    saydam->setOpacity(0.4);
    _kutu->setGraphicsEffect(saydam);
    sutun->addWidget(_kutu);

    if (_c) {
        // Gives the tour its message target, which therefore exists only once a message bar has
        // been built.
        _c->ogretici.mesajlar = _kutu;
        _c->gosterilenSonucSurum.bagla(this, [this](int) { guncelle(); });
        _c->ayar.bagla(this, [this](const kagit::Ayar& a) { _kagitlar->setVisible(a.isKagitlarDugmesiAktif());
            emit boyutDegisti();
        });
    }
}

QColor MesajWidget::arkaPlan(OkunmaDurumType durum)
{
    switch (durum) {
    case OkunmaDurumType::okunamadi: return QColor(0xF4, 0x43, 0x36);
    case OkunmaDurumType::okundu: return QColor(0x4C, 0xAF, 0x50);
    default: return QColor(0x21, 0x96, 0xF3);
    }
}

// Reached only through the binding made for a non-null controller, so _c is used here without a
// test.
void MesajWidget::guncelle()
{
    const OptikOkumaSonuc& s = _c->gosterilenSonuc();
    _kutu->setText(s.mesaj);
    _kutu->setAccessibleName(s.mesaj);
    _kutu->setStyleSheet(QStringLiteral("QLabel { color: white; background: %1; border-radius: 8px; padding: 8px 16px; }")
                             .arg(arkaPlan(s.durum).name()));
    emit boyutDegisti();
}

}
