#include "morvena/view/cevap/ozel_cevap_liste_ekran.h"

#include "arayuz/ayar/dil/dil_genel.h"
#include "arayuz/io/helper/extension.h"
#include "arayuz/io/helper/matematik_helper.h"
#include "arayuz/motor/navigasyon.h"
#include "arayuz/widget/erisim.h"
#include "arayuz/widget/ikonlar.h"
#include "arayuz/widget/liste_parcalari.h"
#include "arayuz/widget/tema.h"
#include "morvena/core/dil.h"

#include <QLabel>
#include <QListView>
#include <QMenu>
#include <QShortcut>
#include <QToolButton>
#include <QVBoxLayout>

void OzelCevapListeEkran::kaydet()
{
    Navigasyon::instance().kaydet(rota, [] { return new OzelCevapListeEkran; });
}

SatirGorunum OzelCevapListeEkran::satir(const OzelCevapListeController& c, const CevapAnahtariEntity& x)
{
    SatirGorunum g;
    g.baslik = c.cevapServis->getCevapAd(x, true, c.isSayisal(), true);
    if (x.h > 1 && (x.h & (x.h - 1)) != 0)
        g.baslik += QStringLiteral("    ") + (x.isCokluCevapVeya() ? DilGenel::inst().veya() : DilGenel::inst().ve());
    g.altBaslik = SayiExtension::toStringDil(MatematikHelper::yuvarla(x.k, 1));
    return g;
}

OzelCevapListeEkran::OzelCevapListeEkran(QWidget* ebeveyn) : EkranBase(ebeveyn)
{
    _c = controllerAta(std::make_unique<OzelCevapListeController>());
    OzelCevapListeController* c = _c;
    const DilGenel& genel = DilGenel::inst();
    const QString item = Dil::inst().ozelCevap();

    auto* geri = new QToolButton(this);
    geri->setObjectName(QStringLiteral("geri"));
    geri->setAutoRaise(true);
    geri->setIcon(QIcon(WidgetTema::boyaliIkon(Ikonlar::geri(), Qt::white)));
    geri->setFocusPolicy(Qt::StrongFocus);
    geri->setToolTip(genel.geri());
    geri->setAccessibleName(genel.geri());
    connect(geri, &QToolButton::clicked, this, [] { Navigasyon::instance().pop(); });
    Erisim::dugme(geri, [geri] { geri->click(); }, genel.geri());
    auto* baslik = new QLabel(this);
    baslik->setStyleSheet(QStringLiteral("color: white; font-size: 18px;"));
    c->kume.bagla(baslik, [baslik, c](const auto&) { baslik->setText(c->baslik()); });
    AppBarOzel::Secenek secenek;
    secenek.leading = geri;
    auto* sutun = new QVBoxLayout(this);
    sutun->setContentsMargins(0, 0, 0, 0);
    sutun->addWidget(new AppBarOzel(baslik, secenek, this));

    AnimasyonluListe::Secenek ls;
    ls.itemAd = item;
    _liste = new AnimasyonluListe(
        [c](const ListeOgesi& o) { return satir(*c, *std::static_pointer_cast<CevapAnahtariEntity>(o)); },
        c->listeAnahtari, ls, this);
    sutun->addWidget(_liste, 1);
    auto guncelle = [c](ListeOgesi o) {
        auto t = c->onGuncelleEkrani(std::static_pointer_cast<CevapAnahtariEntity>(o));
        Q_UNUSED(t);
    };
    auto sil = [c](ListeOgesi o) {
        auto t = c->onSil(std::static_pointer_cast<CevapAnahtariEntity>(o));
        Q_UNUSED(t);
    };
    connect(_liste, &AnimasyonluListe::tiklandi, this, guncelle);
    connect(_liste, &AnimasyonluListe::uzunTiklandi, this, guncelle);
    Erisim::satirlariEtkinlestir(_liste->gorunum(), [this, guncelle](int satir) { guncelle(_liste->state()->ogeAt(satir)); });
    // The row's two actions: update and delete, from the context menu or the Delete key.
    QListView* gorunum = _liste->gorunum();
    gorunum->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(gorunum, &QListView::customContextMenuRequested, this, [this, gorunum, guncelle, sil](const QPoint& p) {
        const QModelIndex i = gorunum->indexAt(p);
        if (!i.isValid())
            return;
        const ListeOgesi o = _liste->state()->ogeAt(i.row());
        auto* m = new QMenu(this);
        m->setAttribute(Qt::WA_DeleteOnClose);
        m->addAction(DilGenel::inst().guncelle(), this, [guncelle, o] { guncelle(o); });
        m->addAction(DilGenel::inst().sil(), this, [sil, o] { sil(o); });
        m->popup(gorunum->viewport()->mapToGlobal(p));
    });
    auto* silKisayol = new QShortcut(QKeySequence::Delete, gorunum, nullptr, nullptr, Qt::WidgetShortcut);
    connect(silKisayol, &QShortcut::activated, this, [this, gorunum, sil] {
        const QModelIndex i = gorunum->currentIndex();
        if (i.isValid())
            sil(_liste->state()->ogeAt(i.row()));
    });

    auto* ekle = new QToolButton(this);
    ekle->setObjectName(QStringLiteral("ekle"));
    ekle->setText(QStringLiteral("+"));
    ekle->setFixedSize(56, 56);
    ekle->setFocusPolicy(Qt::StrongFocus);
    ekle->setToolTip(genel.itemEkle(item));
    ekle->setAccessibleName(genel.itemEkle(item));
    ekle->setStyleSheet(QStringLiteral("QToolButton { border-radius: 28px; background: %1; color: white; font-size: 26px; }")
                            .arg(WidgetTema::birincil().name()));
    connect(ekle, &QToolButton::clicked, this, [c] {
        auto t = c->onEkleEkrani();
        Q_UNUSED(t);
    });
    Erisim::dugme(ekle, [ekle] { ekle->click(); }, genel.itemEkle(item));
    auto* alt = new QHBoxLayout;
    alt->addStretch(1);
    alt->addWidget(ekle);
    alt->setContentsMargins(12, 6, 12, 12);
    sutun->addLayout(alt);
    // The argument arrives after construction: the rows are filled once the list exists.
    QMetaObject::invokeMethod(this, [c] { c->setListe(); }, Qt::QueuedConnection);
}
