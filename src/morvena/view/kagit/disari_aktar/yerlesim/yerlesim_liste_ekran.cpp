#include "morvena/view/kagit/disari_aktar/yerlesim/yerlesim_liste_ekran.h"

#include "arayuz/ayar/dil/dil_genel.h"
#include "arayuz/io/helper/extension.h"
#include "arayuz/motor/navigasyon_geri.h"
#include "arayuz/widget/animasyonlu_liste.h"
#include "arayuz/widget/liste_parcalari.h"
#include "morvena/view/okul/ekran_parcalari.h"

#include <QFont>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
std::shared_ptr<YerlesimData> yleOge(const ListeOgesi& o) { return std::static_pointer_cast<YerlesimData>(o); }
}

YerlesimListeEkran::YerlesimListeEkran(QWidget* ebeveyn) : EkranBase(ebeveyn)
{
    _c = controllerAta(std::make_unique<YerlesimListeController>());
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

    _baslik = new QLabel(this);
    _baslik->setObjectName(QStringLiteral("baslik"));
    auto* bar = new AppBarArama([this](QString m) {
        auto t = _c->onTextDegisti(m);
        Q_UNUSED(t);
    }, _baslik, _c->aramaModu, {.hint = dil.ara(), .leading = geriDugme, .actions = {silDugme, ara}, .elevation = std::nullopt}, this);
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

    auto* govde = new QWidget(this);
    auto* izgara = new QGridLayout(govde);
    izgara->setContentsMargins(0, 0, 0, 0);
    _liste = new AnimasyonluListe(
        [](const ListeOgesi& o) {
            const YerlesimData& y = *yleOge(o);
            return SatirGorunum{y.b, {}, {}, y.isSecildi, {}};
        },
        _c->listeAnahtari, {.itemAd = _c->itemAd}, govde);
    _liste->gorunum()->setAccessibleName(_c->baslik);
    QFont yazi = _liste->gorunum()->font();
    yazi.setPointSizeF(yazi.pointSizeF() * 1.2);
    _liste->gorunum()->setFont(yazi);
    connect(_liste->state(), &QAbstractItemModel::rowsInserted, _baslik, ciz);
    connect(_liste->state(), &QAbstractItemModel::rowsRemoved, _baslik, ciz);
    connect(_liste->state(), &QAbstractItemModel::modelReset, _baslik, ciz);
    connect(_liste, &AnimasyonluListe::tiklandi, this, [this](ListeOgesi o) {
        auto t = _c->onItemTiklandi(yleOge(o));
        Q_UNUSED(t);
    });
    connect(_liste, &AnimasyonluListe::uzunTiklandi, this, [this](ListeOgesi o) {
        auto t = _c->onItemUzunTiklandi(yleOge(o));
        Q_UNUSED(t);
    });
    ekran_parcalari::satirKlavyesi(_liste->gorunum(), [this](int satir, bool uzun) {
        ListeOgesi o = _liste->state()->ogeAt(satir);
        if (!o || _liste->state()->isKaybolan(satir))
            return;
        auto t = uzun ? _c->onItemUzunTiklandi(yleOge(o)) : _c->onItemTiklandi(yleOge(o));
        Q_UNUSED(t);
    });
    _liste->gorunum()->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(_liste->gorunum(), &QWidget::customContextMenuRequested, this, [this](const QPoint& p) { satirMenusu(p); });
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

QMenu* YerlesimListeEkran::satirMenusu(QPoint nokta)
{
    QListView* v = _liste->gorunum();
    const QModelIndex i = nokta.isNull() ? v->currentIndex() : v->indexAt(nokta);
    if (!i.isValid() || _liste->state()->isKaybolan(i.row()))
        return nullptr;
    auto o = yleOge(_liste->state()->ogeAt(i.row()));
    if (!o)
        return nullptr;
    const DilGenel& dil = DilGenel::inst();
    auto* m = new QMenu(this);
    m->setAttribute(Qt::WA_DeleteOnClose);
    m->addAction(dil.guncelle(), this, [this, o] {
        auto t = _c->onGuncelleEkrani(o);
        Q_UNUSED(t);
    });
    m->addSeparator();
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
