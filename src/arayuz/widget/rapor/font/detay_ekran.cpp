/*
 * Shows one script group's families as cards and lets the user choose one. The constructor makes
 * the controller first, since the close button, the back keys, the list binding and the busy
 * overlay all reach through it. The cards are rebuilt whenever the controller's list changes. A
 * click hands the family to the controller, which downloads it and, on success, closes the screen
 * with it.
 */
#include "arayuz/widget/rapor/font/detay_ekran.h"

#include "arayuz/ayar/dil/dil_genel.h"
#include "arayuz/widget/ikonlar.h"
#include "arayuz/widget/liste_parcalari.h"
#include "arayuz/widget/rapor/font/detay_controller.h"
#include "arayuz/widget/rapor/font/font_kart.h"
#include "arayuz/widget/tema.h"

#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

namespace rapor_font {

DetayEkran::DetayEkran(QWidget* ebeveyn) : EkranBase(ebeveyn)
{
    setObjectName(QStringLiteral("fontDetayEkran"));
    _c = controllerAta(std::make_unique<DetayController>());
    const DilGenel& dil = DilGenel::inst();

    auto* kapat = new QToolButton;
    kapat->setObjectName(QStringLiteral("kapat"));
    kapat->setAutoRaise(true);
    kapat->setIcon(QIcon(WidgetTema::boyaliIkon(Ikonlar::kapat(), Qt::white)));
    kapat->setIconSize({24, 24});
    kapat->setFocusPolicy(Qt::StrongFocus);
    kapat->setToolTip(dil.kapat());
    kapat->setAccessibleName(dil.kapat());
    connect(kapat, &QToolButton::clicked, this, [this] { _c->kapat(); });
    geriKisayollariKur(this, [this] { _c->kapat(); });

    auto* sutun = new QVBoxLayout(this);
    sutun->setContentsMargins(0, 0, 0, 0);
    sutun->addWidget(fontEkranBasligi(kapat, this));
    auto* kaydirma = new QScrollArea(this);
    // Its cards are the Tab stops; the area itself is none.
    kaydirma->setFocusPolicy(Qt::NoFocus);
    kaydirma->setWidgetResizable(true);
    kaydirma->setFrameShape(QFrame::NoFrame);
    auto* icerik = new QWidget;
    auto* icerikSutun = new QVBoxLayout(icerik);
    _kartlar = new QVBoxLayout;
    _kartlar->setSpacing(8);
    icerikSutun->addLayout(_kartlar);
    icerikSutun->addStretch();
    kaydirma->setWidget(icerik);
    sutun->addWidget(kaydirma, 1);

    _c->liste.bagla(this, [this](const auto&) { listeyiCiz(); });
    auto* yukleniyor = new Loader(this);
    yukleniyor->setObjectName(QStringLiteral("yukleniyor"));
    yukleniyor->bagla(_c->isBusy);
}

void DetayEkran::listeyiCiz()
{
    // Taking an item out of the layout does not delete its widget, so both are disposed of here.
    // The card is hidden at once because deleteLater waits for the event loop, and the old card
    // would otherwise stay visible among the new ones.
    while (QLayoutItem* o = _kartlar->takeAt(0)) {
        if (QWidget* w = o->widget()) {
            w->hide();
            w->deleteLater();
        }
        delete o;
    }
    // The controller sets its group before it fills the list, so the cards drawn on that change
    // already have their sample sentence.
    const QString ornek = _c->fontGrup ? _c->fontGrup->ornek : QString();
    for (const Fontlar::Aile& a : _c->liste.liste()) {
        auto* kart = new FontKart(a->ad.toUpper(), ornek);
        kart->setObjectName(QStringLiteral("aile_") + FontAileData::klasorAdi(a->ad));
        // Only a family whose file the catalogue knows can be downloaded.
        kart->setEnabled(a->isIndirilebilir());
        // The family is captured by value and does not depend on the loop variable. Dropping the
        // task does not cancel the download: a QCoro coroutine runs on without its task object.
        connect(kart, &FontKart::clicked, this, [this, a] {
            auto t = _c->fontSec(a);
            Q_UNUSED(t);
        });
        _kartlar->addWidget(kart);
    }
    // Keyboard users start on the first card that can be chosen.
    for (int i = 0; i < _kartlar->count(); ++i)
        if (QWidget* k = _kartlar->itemAt(i)->widget(); k && k->isEnabled()) {
            k->setFocus();
            break;
        }
}

}
