#pragma once

#include "arayuz/ayar/dil/dil_genel.h"
#include "arayuz/motor/ekran_base.h"
#include "arayuz/motor/navigasyon.h"
#include "arayuz/widget/animasyonlu_liste.h"
#include "arayuz/widget/liste_ekran_parcalari.h"
#include "morvena/view/ders/ad_liste_controller.h"
#include "morvena/view/okul/ekran_parcalari.h"

#include <QLabel>
#include <QMenu>
#include <QToolButton>

#include <memory>

// The list screen of a name list: the search bar with back, title, delete, search and menu; the
// rows; the add button and the busy overlay. A row's context menu (right button or the menu
// key) holds the swipe actions of a touch screen: edit, delete and more.
template <class C>
class AdListeEkran : public EkranBase {
public:
    using Entity = typename C::Entity;

    explicit AdListeEkran(QWidget* ebeveyn = nullptr) : EkranBase(ebeveyn)
    {
        _c = controllerAta(std::make_unique<C>());
        const DilGenel& dil = DilGenel::inst();
        ekran_parcalari::ListeCercevesi cer(this, _c, [this] { geri(); }, dil.menuyuAc());
        auto* menu = new QMenu(cer.menuDugme);
        for (const AdListeMenuGirdisi& g : _c->menuGirdileri()) {
            if (g.altGirdiler.empty()) {
                menu->addAction(g.metin, this, g.eylem);
                continue;
            }
            // Opens beside the menu, on the side the text direction gives.
            QMenu* alt = menu->addMenu(g.metin);
            for (const AdListeMenuGirdisi& a : g.altGirdiler)
                alt->addAction(a.metin, this, a.eylem);
        }
        cer.menuDugme->setMenu(menu);
        _baslik = cer.baslik;

        const auto ciz = [this, cer] { cer.ciz(_c->ekranBasligi(), _c->secimModu(), _c->secimModu()); };
        _c->secimModu.bagla(_baslik, [ciz](bool) { ciz(); });
        _c->secilenSayisi.bagla(_baslik, [ciz](int) { ciz(); });
        _c->ayar.bagla(_baslik, [ciz](const AdListeAyar&) { ciz(); });

        _liste = new AnimasyonluListe(
            [c = _c](const ListeOgesi& o) {
                const Entity& k = *oge(o);
                return SatirGorunum{k.c, c->altBaslik(k), {}, k.isSecildi};
            },
            _c->listeAnahtari, {.itemAd = _c->itemAd}, cer.govde);
        _liste->gorunum()->setAccessibleName(_c->itemlerAd);
        liste_ekrani::satirlarDegisince(_liste->state(), _baslik, ciz);
        ekran_parcalari::satirKlavyesi(_liste->gorunum(), liste_ekrani::satirlariBagla<Entity>(_liste, this, _c));
        _liste->gorunum()->setContextMenuPolicy(Qt::CustomContextMenu);
        QObject::connect(_liste->gorunum(), &QWidget::customContextMenuRequested, this,
                         [this](const QPoint& p) { satirMenusu(p); });
        cer.yerlestir(_liste, dil.itemEkle(_c->itemAd), [this] {
            auto t = _c->onEkleEkrani();
            Q_UNUSED(t);
        });
        cer.bitir(_c->mesgul, _liste->gorunum());
    }

    C* c() const { return _c; }
    AnimasyonluListe* liste() const { return _liste; }
    QLabel* baslik() const { return _baslik; }

    // The row's swipe actions as a menu at a point of the view (the current row without one).
    QMenu* satirMenusu(QPoint nokta) { return ekran_parcalari::satirMenusu<Entity>(this, _liste, _c, nokta); }

protected:
    static std::shared_ptr<Entity> oge(const ListeOgesi& o) { return std::static_pointer_cast<Entity>(o); }

    void geri()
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

    C* _c;
    AnimasyonluListe* _liste;
    QLabel* _baslik;
};
