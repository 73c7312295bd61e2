/*
 * Builds the school list screen and connects it to its controller. The header is drawn by one
 * function, ciz, which is run by changes of the selection mode, the selected count, the settings
 * and the rows, because the title depends on all of them. Menu entries and the add button start
 * controller coroutines without waiting for them, and the back action goes through geri.
 */
#include "morvena/view/okul/okul_liste_ekran.h"

#include "arayuz/ayar/dil/dil_genel.h"
#include "arayuz/motor/navigasyon.h"
#include "arayuz/widget/animasyonlu_liste.h"
#include "arayuz/widget/liste_ekran_parcalari.h"
#include "morvena/core/dil.h"
#include "morvena/view/okul/ekran_parcalari.h"

#include <QLabel>
#include <QMenu>
#include <QToolButton>

namespace {
// The cast is unchecked, so the list must hold nothing but OkulEntity rows.
std::shared_ptr<OkulEntity> okulu(const ListeOgesi& o) { return std::static_pointer_cast<OkulEntity>(o); }
}

OkulListeEkran::OkulListeEkran(QWidget* ebeveyn) : EkranBase(ebeveyn)
{
    _c = controllerAta(std::make_unique<OkulListeController>());
    const DilGenel& dil = DilGenel::inst();
    ekran_parcalari::ListeCercevesi cer(this, _c, [this] { geri(); }, dil.menuyuAc());
    auto* menu = new QMenu(cer.menuDugme);
    menu->addAction(dil.ayarlar(), this, [this] {
        auto t = _c->ayarDialog();
        Q_UNUSED(t);
    });
    menu->addAction(dil.hepsiniSec(), this, [this] { _c->secimDegistir(true); });
    menu->addAction(Dil::inst().okullariBirlestir(), this, [this] {
        auto t = _c->okullariBirlestir();
        Q_UNUSED(t);
    });
    cer.menuDugme->setMenu(menu);
    _baslik = cer.baslik;

    // cer is captured by value because the bindings go on calling ciz after the constructor has
    // returned and its local is gone.
    const auto ciz = [this, cer] { cer.ciz(_c->ekranBasligi(), _c->secimModu(), _c->secimModu()); };
    _c->secimModu.bagla(_baslik, [ciz](bool) { ciz(); });
    _c->secilenSayisi.bagla(_baslik, [ciz](int) { ciz(); });
    _c->ayar.bagla(_baslik, [ciz](const okul::Ayar&) { ciz(); });

    _liste = new AnimasyonluListe(
        [](const ListeOgesi& o) {
            const OkulEntity& k = *okulu(o);
            return SatirGorunum{k.c, OkulListeController::altBaslik(k), {}, k.isSecildi};
        },
        _c->listeAnahtari, {.itemAd = dil.okul()}, cer.govde);
    _liste->gorunum()->setAccessibleName(dil.okullar());
    liste_ekrani::satirlarDegisince(_liste->state(), _baslik, ciz);
    ekran_parcalari::satirKlavyesi(_liste->gorunum(), liste_ekrani::satirlariBagla<OkulEntity>(_liste, this, _c));
    cer.yerlestir(_liste, dil.itemEkle(dil.okul()), [this] {
        auto t = _c->onEkleEkrani();
        Q_UNUSED(t);
    });
    cer.bitir(_c->mesgul, _liste->gorunum());
}

// Undoes one layer per call: search first, then selection, then the screen itself. With search
// open during a selection, leaving takes three calls.
void OkulListeEkran::geri()
{
    if (_c->aramaModu()) {
        _c->aramaModu.set(false);
        return;
    }
    if (_c->secimModu()) {
        _c->secimModunuDegistir();
        return;
    }
    Navigasyon::instance().pop();
}
