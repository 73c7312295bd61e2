/*
 * Registers the two font screens and shows one clickable card per script group. The constructor
 * attaches the controller and builds the layout before binding to the controller's list, because
 * the redraw needs both. Each list notification rebuilds the cards, and a click on one hands its
 * group to the controller, which opens the family screen.
 */
#include "arayuz/widget/rapor/font/grup_ekran.h"

#include "arayuz/ayar/dil/dil_genel.h"
#include "arayuz/motor/navigasyon.h"
#include "arayuz/widget/ikonlar.h"
#include "arayuz/widget/rapor/font/detay_ekran.h"
#include "arayuz/widget/rapor/font/font_kart.h"
#include "arayuz/widget/rapor/font/font_servis.h"
#include "arayuz/widget/rapor/font/grup_controller.h"
#include "arayuz/widget/tema.h"

#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

namespace rapor_font {

// Must run before either route is pushed; the reminder in FontServis tests for the group route and
// gives up when it is not registered.
void GrupEkran::kaydet()
{
    Navigasyon& nav = Navigasyon::instance();
    nav.kaydet(FontServis::grupEkranRota, [] { return new GrupEkran; });
    nav.kaydet(QString::fromLatin1(DetayEkran::rota), [] { return new DetayEkran; });
}

GrupEkran::GrupEkran(QWidget* ebeveyn) : EkranBase(ebeveyn)
{
    setObjectName(QStringLiteral("fontGrupEkran"));
    _c = controllerAta(std::make_unique<GrupController>());
    const DilGenel& dil = DilGenel::inst();

    auto* geri = new QToolButton;
    geri->setObjectName(QStringLiteral("geri"));
    geri->setAutoRaise(true);
    geri->setIcon(QIcon(WidgetTema::boyaliIkon(Ikonlar::geri(), Qt::white)));
    geri->setIconSize({24, 24});
    geri->setFocusPolicy(Qt::StrongFocus);
    geri->setToolTip(dil.geri());
    geri->setAccessibleName(dil.geri());
    connect(geri, &QToolButton::clicked, this, [] { Navigasyon::instance().pop(); });
    geriKisayollariKur(this, [] { Navigasyon::instance().pop(); });

    auto* sutun = new QVBoxLayout(this);
    sutun->setContentsMargins(0, 0, 0, 0);
    sutun->addWidget(fontEkranBasligi(geri, this));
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
    // The stretch takes the spare height, so a short list of cards stays at the top.
    icerikSutun->addStretch();
    kaydirma->setWidget(icerik);
    sutun->addWidget(kaydirma, 1);

    _c->liste.bagla(this, [this](const auto&) { listeyiCiz(); });
}

void GrupEkran::listeyiCiz()
{
    // takeAt gives up ownership of the layout item but not of its widget, so the two are released
    // separately.
    while (QLayoutItem* o = _kartlar->takeAt(0)) {
        if (QWidget* w = o->widget()) {
            // Deferred deletion lets a card finish an event it may still be handling; hiding it
            // first keeps it from showing until the event loop deletes it.
            w->hide();
            w->deleteLater();
        }
        delete o;
    }
    for (const Fontlar::Grup& g : _c->liste.liste()) {
        auto* kart = new FontKart(g->subset.toUpper(), g->ornek);
        kart->setObjectName(QStringLiteral("grup_") + g->subset);
        // The group is captured by value because the loop's reference must not be relied on when
        // the click comes later.
        connect(kart, &FontKart::clicked, this, [this, g] {
            // Nobody awaits the task: a QCoro coroutine starts at the call and goes on after its
            // Task object is gone.
            auto t = _c->fontSec(g);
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
