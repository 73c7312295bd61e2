/*
 * Swaps the report page whenever the controller's view kind changes and keeps the busy overlay
 * over it. The constructor binds one callback to the view kind; it deletes the old page, builds
 * the matching one and queues a move of the focus to its first control. A resize sets only the
 * overlay's geometry by hand, since the layout sizes the page.
 */
#include "arayuz/widget/rapor/view/rapor_ekran.h"

#include "arayuz/motor/navigasyon.h"
#include "arayuz/widget/dosya/dosya_controller.h"
#include "arayuz/widget/liste_parcalari.h"
#include "arayuz/widget/rapor/ayar/rapor_ayar_ekran.h"
#include "arayuz/widget/rapor/base/rapor_controller.h"
#include "arayuz/widget/rapor/view/gorunum_widgetlari.h"

#include <QTimer>
#include <QVBoxLayout>

void RaporEkran::rotalariKaydet()
{
    Navigasyon& nav = Navigasyon::instance();
    nav.kaydet(rota, [] { return new RaporEkran; });
    RaporAyarEkran::rotaKaydet();
    if (!nav.kayitli(DosyaController::rota))
        nav.kaydet(DosyaController::rota, [] { return new DosyaEkran; });
}

RaporEkran::RaporEkran(QWidget* ebeveyn) : EkranBase(ebeveyn)
{
    setObjectName(QStringLiteral("raporEkran"));
    _c = controllerAta(std::make_unique<RaporController>());
    auto* duzen = new QVBoxLayout(this);
    duzen->setContentsMargins(0, 0, 0, 0);
    _c->gorunumType.bagla(this, [this, duzen](GorunumType tur) {
        // The old page goes before the next is built, so two pages never use the controller at
        // once; for secilmedi the pointer stays null.
        delete _sayfa;
        _sayfa = nullptr;
        switch (tur) {
        case GorunumType::secilmedi: break;
        case GorunumType::tablo: _sayfa = new GorunumTabloWidget(*_c, this); break;
        case GorunumType::tabloVeGrafik: _sayfa = new GorunumTabloVeGrafikWidget(*_c, this); break;
        case GorunumType::ozel: _sayfa = new GorunumOzelWidget(*_c, this); break;
        }
        if (_sayfa) {
            duzen->addWidget(_sayfa);
            ilkKontroleGec();
        }
        // A new child is stacked above its siblings and would cover the overlay. The pointer is
        // still null if the binding reports a kind before the overlay is made.
        if (_loader)
            _loader->raise();
    });
    _loader = new Loader(this);
    _loader->bagla(_c->yukleniyor);
    _loader->raise();
}

void RaporEkran::resizeEvent(QResizeEvent* olay)
{
    EkranBase::resizeEvent(olay);
    _loader->setGeometry(rect());
}

void RaporEkran::focusInEvent(QFocusEvent* olay)
{
    EkranBase::focusInEvent(olay);
    ilkKontroleGec();
}

void RaporEkran::ilkKontroleGec()
{
    // Qt gives the keys to the screen itself when it had no control for them yet (the page is
    // built after the screen comes): once the page is in, they go on to its first control.
    QTimer::singleShot(0, this, [this] {
        // Focus may have moved before the event loop runs this; then it is left where it is.
        if (hasFocus())
            if (QWidget* w = ilkKontrol(); w && w != this)
                w->setFocus(Qt::OtherFocusReason);
    });
}
