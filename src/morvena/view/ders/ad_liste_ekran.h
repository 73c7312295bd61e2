#pragma once

#include "arayuz/ayar/dil/dil_genel.h"
#include "arayuz/motor/ekran_base.h"
#include "arayuz/motor/navigasyon.h"
#include "arayuz/motor/navigasyon_geri.h"
#include "arayuz/widget/animasyonlu_liste.h"
#include "arayuz/widget/liste_parcalari.h"
#include "morvena/view/ders/ad_liste_controller.h"
#include "morvena/view/okul/ekran_parcalari.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QToolButton>
#include <QVBoxLayout>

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
        auto* sutun = new QVBoxLayout(this);
        sutun->setContentsMargins(0, 0, 0, 0);
        sutun->setSpacing(0);

        auto* geriDugme = ekran_parcalari::ikonDugme(QStringLiteral("←"), dil.geri(), [this] { geri(); }, this);
        geriDugme->setObjectName(QStringLiteral("geri"));
        auto* silDugme = ekran_parcalari::ikonDugme(QStringLiteral("⌫"), dil.sil(), [this] {
            auto t = _c->onSilToplu(_c->secilenler());
            Q_UNUSED(t);
        }, this);
        silDugme->setObjectName(QStringLiteral("sil"));
        auto* ara = ekran_parcalari::ikonDugme(QStringLiteral("⌕"), dil.ara(), [this] { _c->aramaModu.set(true); }, this);
        ara->setObjectName(QStringLiteral("ara"));
        auto* menuDugme = ekran_parcalari::ikonDugme(QStringLiteral("⋮"), dil.menuyuAc(), [] {}, this);
        menuDugme->setObjectName(QStringLiteral("menu"));
        menuDugme->setPopupMode(QToolButton::InstantPopup);
        auto* menu = new QMenu(menuDugme);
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
        menuDugme->setMenu(menu);

        _baslik = new QLabel(this);
        _baslik->setObjectName(QStringLiteral("baslik"));
        auto* bar = new AppBarArama([this](QString m) {
            auto t = _c->onTextDegisti(m);
            Q_UNUSED(t);
        }, _baslik, _c->aramaModu, {.hint = dil.ara(), .leading = geriDugme, .actions = {silDugme, ara, menuDugme}, .elevation = std::nullopt}, this);
        sutun->addWidget(bar);
        const std::pair<QToolButton*, QString> aramaDugmeleri[] = {{bar->geriDugmesi(), dil.geri()},
                                                                   {bar->temizleDugmesi(), dil.temizle()}};
        for (const auto& [d, ad] : aramaDugmeleri) {
            if (!d)
                continue;
            d->setFocusPolicy(Qt::StrongFocus);
            if (d->toolTip().isEmpty())
                d->setToolTip(ad);
            d->setAccessibleName(d->toolTip());
        }
        if (bar->aramaAlani())
            bar->aramaAlani()->setAccessibleName(dil.ara());

        const auto ciz = [this, geriDugme, silDugme] {
            _baslik->setText(_c->ekranBasligi());
            const bool secim = _c->secimModu();
            geriDugme->setText(secim ? QStringLiteral("✕") : QStringLiteral("←"));
            const QString ipucu = secim ? DilGenel::inst().kapat() : DilGenel::inst().geri();
            geriDugme->setToolTip(ipucu);
            geriDugme->setAccessibleName(ipucu);
            silDugme->setVisible(secim);
        };
        _c->secimModu.bagla(_baslik, [ciz](bool) { ciz(); });
        _c->secilenSayisi.bagla(_baslik, [ciz](int) { ciz(); });
        _c->ayar.bagla(_baslik, [ciz](const AdListeAyar&) { ciz(); });

        auto* govde = new QWidget(this);
        auto* izgara = new QGridLayout(govde);
        izgara->setContentsMargins(0, 0, 0, 0);
        _liste = new AnimasyonluListe(
            [c = _c](const ListeOgesi& o) {
                const Entity& k = *oge(o);
                return SatirGorunum{k.c, c->altBaslik(k), {}, k.isSecildi};
            },
            _c->listeAnahtari, {.itemAd = _c->itemAd}, govde);
        _liste->gorunum()->setAccessibleName(_c->itemlerAd);
        QObject::connect(_liste->state(), &QAbstractItemModel::rowsInserted, _baslik, ciz);
        QObject::connect(_liste->state(), &QAbstractItemModel::rowsRemoved, _baslik, ciz);
        QObject::connect(_liste->state(), &QAbstractItemModel::modelReset, _baslik, ciz);
        QObject::connect(_liste, &AnimasyonluListe::tiklandi, this, [this](ListeOgesi o) {
            auto t = _c->onItemTiklandi(oge(o));
            Q_UNUSED(t);
        });
        QObject::connect(_liste, &AnimasyonluListe::uzunTiklandi, this, [this](ListeOgesi o) {
            auto t = _c->onItemUzunTiklandi(oge(o));
            Q_UNUSED(t);
        });
        ekran_parcalari::satirKlavyesi(_liste->gorunum(), [this](int satir, bool uzun) {
            ListeOgesi o = _liste->state()->ogeAt(satir);
            if (!o || _liste->state()->isKaybolan(satir))
                return;
            auto t = uzun ? _c->onItemUzunTiklandi(oge(o)) : _c->onItemTiklandi(oge(o));
            Q_UNUSED(t);
        });
        _liste->gorunum()->setContextMenuPolicy(Qt::CustomContextMenu);
        QObject::connect(_liste->gorunum(), &QWidget::customContextMenuRequested, this,
                         [this](const QPoint& p) { satirMenusu(p); });
        izgara->addWidget(_liste, 0, 0);
        auto* ekle = ekran_parcalari::ikonDugme(QStringLiteral("+"), dil.itemEkle(_c->itemAd), [this] {
            auto t = _c->onEkleEkrani();
            Q_UNUSED(t);
        }, govde);
        ekle->setObjectName(QStringLiteral("ekle"));
        ekle->setAutoRaise(false);
        ekle->setMinimumSize(56, 56);
        izgara->addWidget(ekle, 0, 0, Qt::AlignRight | Qt::AlignBottom);
        sutun->addWidget(govde, 1);

        auto* yukleniyor = new Loader(this);
        yukleniyor->bagla(_c->mesgul);
        NavigasyonGeri::kisayollariKur(this, [this] { geri(); });
        setFocusProxy(_liste->gorunum());
    }

    C* c() const { return _c; }
    AnimasyonluListe* liste() const { return _liste; }
    QLabel* baslik() const { return _baslik; }

    // The row's swipe actions as a menu at a point of the view (the current row without one).
    QMenu* satirMenusu(QPoint nokta)
    {
        QListView* v = _liste->gorunum();
        const QModelIndex i = nokta.isNull() ? v->currentIndex() : v->indexAt(nokta);
        if (!i.isValid() || _liste->state()->isKaybolan(i.row()))
            return nullptr;
        auto o = oge(_liste->state()->ogeAt(i.row()));
        if (!o)
            return nullptr;
        const DilGenel& dil = DilGenel::inst();
        auto* m = new QMenu(this);
        m->setAttribute(Qt::WA_DeleteOnClose);
        m->addAction(dil.guncelle(), this, [this, o] {
            auto t = _c->onGuncelleEkrani(o);
            Q_UNUSED(t);
        });
        m->addAction(dil.sil(), this, [this, o] {
            auto t = _c->onSil(o);
            Q_UNUSED(t);
        });
        m->addAction(QStringLiteral("⋯"), this, [this, o] {
            auto t = _c->itemDialog(o);
            Q_UNUSED(t);
        })->setToolTip(dil.menuyuAc());
        m->popup(v->viewport()->mapToGlobal(nokta.isNull() ? v->visualRect(i).center() : nokta));
        return m;
    }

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
