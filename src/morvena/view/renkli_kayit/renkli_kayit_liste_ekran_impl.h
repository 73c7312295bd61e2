#pragma once

#include "morvena/view/renkli_kayit/renkli_kayit_liste_ekran.h"

#include "arayuz/ayar/dil/dil_genel.h"
#include "arayuz/io/helper/extension.h"
#include "arayuz/motor/navigasyon_geri.h"
#include "arayuz/widget/animasyonlu_liste.h"
#include "arayuz/widget/liste_parcalari.h"
#include "morvena/view/okul/ekran_parcalari.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QToolButton>
#include <QVBoxLayout>

template <class C>
RenkliKayitListeEkran<C>::RenkliKayitListeEkran(QWidget* ebeveyn) : EkranBase(ebeveyn)
{
    _c = controllerAta(std::make_unique<C>());
    using Entity = typename C::Entity;
    const auto ogesi = [](const ListeOgesi& o) { return std::static_pointer_cast<Entity>(o); };
    const DilGenel& dil = DilGenel::inst();
    auto* sutun = new QVBoxLayout(this);
    sutun->setContentsMargins(0, 0, 0, 0);
    sutun->setSpacing(0);

    auto* geriDugme = ekran_parcalari::ikonDugme(QStringLiteral("←"), dil.geri(), [this] { _c->geri(); }, this);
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
    menu->addAction(dil.ayarlar(), this, [this] {
        auto t = _c->ayarDialog();
        Q_UNUSED(t);
    });
    menu->addAction(dil.hepsiniSec(), this, [this] { _c->secimDegistir(true); });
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
        const bool kapat = _c->secimModu() || _c->isSecim();
        geriDugme->setText(kapat ? QStringLiteral("✕") : QStringLiteral("←"));
        const QString ipucu = kapat ? DilGenel::inst().kapat() : DilGenel::inst().geri();
        geriDugme->setToolTip(ipucu);
        geriDugme->setAccessibleName(ipucu);
        silDugme->setVisible(_c->secimModu());
    };
    _c->secimModu.bagla(_baslik, [ciz](bool) { ciz(); });
    _c->isSecim.bagla(_baslik, [ciz](bool) { ciz(); });
    _c->secilenSayisi.bagla(_baslik, [ciz](int) { ciz(); });
    _c->ayar.bagla(_baslik, [ciz](const typename C::AyarTipi&) { ciz(); });

    auto* govde = new QWidget(this);
    auto* izgara = new QGridLayout(govde);
    izgara->setContentsMargins(0, 0, 0, 0);
    _liste = new AnimasyonluListe(
        [](const ListeOgesi& o) {
            const Entity& g = *std::static_pointer_cast<Entity>(o);
            SatirGorunum s{g.c, {}, {}, g.isSecildi};
            if (const auto renk = g.getRenk())
                s.arkaplan = *renk;
            return s;
        },
        _c->listeAnahtari, {.itemAd = _c->itemAd}, govde);
    _liste->gorunum()->setAccessibleName(_c->itemlerAd);
    connect(_liste->state(), &QAbstractItemModel::rowsInserted, _baslik, ciz);
    connect(_liste->state(), &QAbstractItemModel::rowsRemoved, _baslik, ciz);
    connect(_liste->state(), &QAbstractItemModel::modelReset, _baslik, ciz);
    connect(_liste, &AnimasyonluListe::tiklandi, this, [this, ogesi](ListeOgesi o) {
        auto t = _c->onItemTiklandi(ogesi(o));
        Q_UNUSED(t);
    });
    connect(_liste, &AnimasyonluListe::uzunTiklandi, this, [this, ogesi](ListeOgesi o) {
        auto t = _c->onItemUzunTiklandi(ogesi(o));
        Q_UNUSED(t);
    });
    ekran_parcalari::satirKlavyesi(_liste->gorunum(), [this, ogesi](int satir, bool uzun) {
        ListeOgesi o = _liste->state()->ogeAt(satir);
        if (!o || _liste->state()->isKaybolan(satir))
            return;
        auto t = uzun ? _c->onItemUzunTiklandi(ogesi(o)) : _c->onItemTiklandi(ogesi(o));
        Q_UNUSED(t);
    });
    izgara->addWidget(_liste, 0, 0);
    auto* ekle = ekran_parcalari::ikonDugme(
        QStringLiteral("+"), StringExtension::kelimelerinIlkHarfiniBuyut(dil.itemEkle(_c->itemAd)), [this] {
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
    NavigasyonGeri::kisayollariKur(this, [this] { _c->geri(); });
    setFocusProxy(_liste->gorunum());
}
