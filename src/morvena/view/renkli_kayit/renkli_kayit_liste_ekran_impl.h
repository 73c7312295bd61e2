/*
 * Assembles the list screen around the controller: a frame with title and menu, the animated rows
 * and the add button. Taps and menu entries call the controller, while its observables and the row
 * changes all lead to one lambda, `ciz`, which rebuilds the title and the frame's mode.
 */
#pragma once

#include "morvena/view/renkli_kayit/renkli_kayit_liste_ekran.h"

#include "arayuz/ayar/dil/dil_genel.h"
#include "arayuz/io/helper/extension.h"
#include "arayuz/widget/animasyonlu_liste.h"
#include "arayuz/widget/liste_ekran_parcalari.h"
#include "morvena/view/okul/ekran_parcalari.h"

#include <QLabel>
#include <QMenu>
#include <QToolButton>

template <class C>
RenkliKayitListeEkran<C>::RenkliKayitListeEkran(QWidget* ebeveyn) : EkranBase(ebeveyn)
{
    _c = controllerAta(std::make_unique<C>());
    using Entity = typename C::Entity;
    const DilGenel& dil = DilGenel::inst();
    ekran_parcalari::ListeCercevesi cer(this, _c, [this] { _c->geri(); }, dil.menuyuAc());
    auto* menu = new QMenu(cer.menuDugme);
    menu->addAction(dil.ayarlar(), this, [this] {
        /* A QCoro task starts running when called and goes on after its handle is dropped, so the
           menu handler returns without waiting for the dialog. */
        auto t = _c->ayarDialog();
        Q_UNUSED(t);
    });
    menu->addAction(dil.hepsiniSec(), this, [this] { _c->secimDegistir(true); });
    cer.menuDugme->setMenu(menu);
    _baslik = cer.baslik;

    /* `cer` is captured by value because the bindings below run long after this constructor's
       local has gone. */
    const auto ciz = [this, cer] {
        cer.ciz(_c->ekranBasligi(), _c->secimModu() || _c->isSecim(), _c->secimModu());
    };
    _c->secimModu.bagla(_baslik, [ciz](bool) { ciz(); });
    _c->isSecim.bagla(_baslik, [ciz](bool) { ciz(); });
    _c->secilenSayisi.bagla(_baslik, [ciz](int) { ciz(); });
    _c->ayar.bagla(_baslik, [ciz](const typename C::AyarTipi&) { ciz(); });

    _liste = new AnimasyonluListe(
        [](const ListeOgesi& o) {
            /* The cast is unchecked, so the list may hold nothing but `Entity` objects. */
            const Entity& g = *std::static_pointer_cast<Entity>(o);
            SatirGorunum s{g.c, {}, {}, g.isSecildi};
            if (const auto renk = g.getRenk())
                s.arkaplan = *renk;
            return s;
        },
        _c->listeAnahtari, {.itemAd = _c->itemAd}, cer.govde);
    _liste->gorunum()->setAccessibleName(_c->itemlerAd);
    /* The title can contain the row count, so it is redrawn when rows change too. */
    liste_ekrani::satirlarDegisince(_liste->state(), _baslik, ciz);
    ekran_parcalari::satirKlavyesi(_liste->gorunum(), liste_ekrani::satirlariBagla<Entity>(_liste, this, _c));
    cer.yerlestir(_liste, StringExtension::kelimelerinIlkHarfiniBuyut(dil.itemEkle(_c->itemAd)), [this] {
        auto t = _c->onEkleEkrani();
        Q_UNUSED(t);
    });
    cer.bitir(_c->mesgul, _liste->gorunum());
}
