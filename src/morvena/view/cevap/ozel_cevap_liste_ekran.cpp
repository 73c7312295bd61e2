/*
 * Builds the list screen for one question's additional entries: a title bar, the rows with their
 * own buttons, and an add button. Taps, long presses, the context menu, the Delete key and the row
 * buttons all end in two shared callbacks, which forward to the controller. The controller changes
 * the list state, and its model signals make this screen rebuild missing row buttons and the Tab
 * order. Items travel as untyped shared pointers and are cast back without a check, so only
 * answer-key entries may be put into this list.
 */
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

#include <algorithm>

void OzelCevapListeEkran::kaydet()
{
    // The factory makes a new screen on each call. The route has to be registered before something
    // pushes it.
    Navigasyon::instance().kaydet(rota, [] { return new OzelCevapListeEkran; });
}

SatirGorunum OzelCevapListeEkran::satir(const OzelCevapListeController& c, const CevapAnahtariEntity& x)
{
    SatirGorunum g;
    g.baslik = c.cevapServis->getCevapAd(x, true, c.isSayisal(), true);
    // x.h & (x.h - 1) drops the lowest set bit, so a remainder means at least two ticked options.
    // For 10 it is 10 & 9 = 8 and the word is added; for 8 it is 8 & 7 = 0 and it is not. The test
    // for more than 1 keeps out the negative marks such as -2, which would otherwise pass.
    if (x.h > 1 && (x.h & (x.h - 1)) != 0)
        g.baslik += QStringLiteral("    ") + (x.isCokluCevapVeya() ? DilGenel::inst().veya() : DilGenel::inst().ve());
    // Rounds for display only; the entry keeps its full value.
    g.altBaslik = SayiExtension::toStringDil(MatematikHelper::yuvarla(x.k, 1));
    return g;
}

OzelCevapListeEkran::OzelCevapListeEkran(QWidget* ebeveyn) : EkranBase(ebeveyn)
{
    // Ownership moves to the base class, and the returned plain pointer is what the lambdas below
    // capture.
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
    // Deletions are stored as they happen and nothing else is edited here, so going back asks no
    // question, unlike the editor's onKapat.
    connect(geri, &QToolButton::clicked, this, [] { Navigasyon::instance().pop(); });
    Erisim::dugme(geri, [geri] { geri->click(); }, genel.geri());
    auto* baslik = new QLabel(this);
    baslik->setStyleSheet(QStringLiteral("color: white; font-size: 18px;"));
    // Bound to the group because the argument comes after construction; the title is written again
    // when yuklendi sets the real group.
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
    _liste->gorunum()->setAccessibleName(item);
    sutun->addWidget(_liste, 1);
    // The task is dropped, so the handler returns at once while the controller's coroutine runs
    // on. Its by-value parameter keeps the entry alive until it ends.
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
        // The menu actions hold the item itself, not its row number, because rows can shift while
        // the menu is open.
        const ListeOgesi o = _liste->state()->ogeAt(i.row());
        auto* m = new QMenu(this);
        // popup returns immediately, so the menu has to delete itself once it closes.
        m->setAttribute(Qt::WA_DeleteOnClose);
        m->addAction(DilGenel::inst().guncelle(), this, [guncelle, o] { guncelle(o); });
        m->addAction(DilGenel::inst().sil(), this, [sil, o] { sil(o); });
        m->popup(gorunum->viewport()->mapToGlobal(p));
    });
    // WidgetShortcut limits the Delete key to the time the list view itself has the focus, so it
    // does not fire from a row's buttons.
    auto* silKisayol = new QShortcut(QKeySequence::Delete, gorunum, nullptr, nullptr, Qt::WidgetShortcut);
    connect(silKisayol, &QShortcut::activated, this, [this, gorunum, sil] {
        const QModelIndex i = gorunum->currentIndex();
        if (i.isValid())
            sil(_liste->state()->ogeAt(i.row()));
    });
    // Each row also shows both actions as buttons of its own.
    _guncelle = guncelle;
    // Both callbacks are kept as members because row buttons are created long after this
    // constructor's locals are gone.
    _sil = sil;
    AnimasyonluListeState* model = _liste->state();
    // These two signals have the same signature and can share a loop; modelReset takes no row
    // range and is connected separately.
    for (auto sinyal : {&QAbstractItemModel::rowsInserted, &QAbstractItemModel::rowsRemoved})
        connect(model, sinyal, this, [this] { satirDugmeleriniKur(); });
    connect(model, &QAbstractItemModel::modelReset, this, [this] { satirDugmeleriniKur(); });

    auto* ekle = new QToolButton(this);
    ekle->setObjectName(QStringLiteral("ekle"));
    ekle->setText(QStringLiteral("+"));
    ekle->setFixedSize(56, 56);
    ekle->setFocusPolicy(Qt::StrongFocus);
    ekle->setToolTip(genel.itemEkle(item));
    ekle->setAccessibleName(genel.itemEkle(item));
    ekle->setStyleSheet(QStringLiteral("QToolButton { border-radius: 28px; background: %1; color: white; font-size: 26px; }")
                            .arg(WidgetTema::baslikZemini().name()));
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

// Builds the buttons for one item rather than for a row number, so they still act on the right
// entry after rows above have been removed.
QWidget* OzelCevapListeEkran::satirDugmeleri(const ListeOgesi& oge)
{
    // Has no parent here; setIndexWidget passes the ownership to the view.
    auto* kutu = new QWidget;
    kutu->setObjectName(QStringLiteral("satirDugmeleri"));
    kutu->setAttribute(Qt::WA_TranslucentBackground);
    auto* yatay = new QHBoxLayout(kutu);
    yatay->setContentsMargins(0, 0, 12, 0);
    yatay->setSpacing(4);
    yatay->addStretch(1);
    // A weak pointer, so that the buttons do not keep a deleted entry alive.
    const std::weak_ptr<void> zayif = oge;
    // A row still shrinking away has no action left.
    auto eylem = [this, zayif](const std::function<void(ListeOgesi)>& f) {
        const ListeOgesi o = zayif.lock();
        const auto& l = _liste->state()->gosterilenler();
        if (o && f && std::find(l.begin(), l.end(), o) != l.end())
            f(o);
    };
    // Works out the accessible name each time it is asked for, since an edit can change the row's
    // title while its buttons stay. If the entry is gone, the action's name stands alone.
    auto ad = [this, zayif](const QString& eylemAdi) {
        const ListeOgesi o = zayif.lock();
        const QString baslik = o ? satir(*_c, *std::static_pointer_cast<CevapAnahtariEntity>(o)).baslik : QString();
        return baslik.isEmpty() ? eylemAdi : eylemAdi + QStringLiteral(": ") + baslik;
    };
    auto dugme = [kutu, yatay](const QString& nesneAdi, const QString& isaret, const QColor& renk,
                               const QString& ipucu) {
        auto* d = new QToolButton(kutu);
        d->setObjectName(nesneAdi);
        d->setAutoRaise(true);
        d->setFixedSize(32, 32);
        d->setIcon(QIcon(WidgetTema::boyaliIkon(Ikonlar::sembol(isaret), renk)));
        d->setFocusPolicy(Qt::StrongFocus);
        d->setToolTip(ipucu);
        yatay->addWidget(d);
        return d;
    };
    const DilGenel& genel = DilGenel::inst();
    QToolButton* duzenle = dugme(QStringLiteral("guncelle"), QStringLiteral("✎"), WidgetTema::birincil(), genel.guncelle());
    QToolButton* silDugme = dugme(QStringLiteral("sil"), QStringLiteral("✕"), QColor(Qt::red), genel.sil());
    connect(duzenle, &QToolButton::clicked, this, [this, eylem] { eylem(_guncelle); });
    connect(silDugme, &QToolButton::clicked, this, [this, eylem] { eylem(_sil); });
    Erisim::dugme(duzenle, [duzenle] { duzenle->click(); }, std::function<QString()>([ad] { return ad(DilGenel::inst().guncelle()); }));
    Erisim::dugme(silDugme, [silDugme] { silDugme->click(); }, std::function<QString()>([ad] { return ad(DilGenel::inst().sil()); }));
    return kutu;
}

void OzelCevapListeEkran::satirDugmeleriniKur()
{
    QListView* gorunum = _liste->gorunum();
    AnimasyonluListeState* model = _liste->state();
    QWidget* onceki = gorunum;
    for (int r = 0; r < model->rowCount(); ++r) {
        const QModelIndex i = model->index(r);
        // Rows that already have buttons keep them, so repeated calls build only what is missing,
        // while the Tab chain is always set anew for the whole list.
        QWidget* kutu = gorunum->indexWidget(i);
        if (!kutu) {
            kutu = satirDugmeleri(model->ogeAt(r));
            gorunum->setIndexWidget(i, kutu);
        }
        // Tab goes from the list through the rows' buttons in row order.
        for (QToolButton* d : kutu->findChildren<QToolButton*>(Qt::FindDirectChildrenOnly)) {
            // setTabOrder places the second widget right after the first, so the chain must be
            // built from front to back. With two rows it runs: list, edit 0, delete 0, edit 1,
            // delete 1, add button.
            QWidget::setTabOrder(onceki, d);
            onceki = d;
        }
    }
    // The model signals are connected before the add button is created, so an early call may not
    // find it.
    if (QWidget* ekle = findChild<QToolButton*>(QStringLiteral("ekle")))
        QWidget::setTabOrder(onceki, ekle);
}
