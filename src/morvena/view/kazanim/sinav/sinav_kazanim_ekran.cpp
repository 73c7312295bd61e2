/*
 * Builds the assignment screen in its constructor and ties it to a SinavKazanimController, which
 * holds the data. Values come down through bindings on the controller's title, course version and
 * shown course, while clicks, keys and menu entries call its coroutines and let the returned tasks
 * run on. The list draws each row from its KazanimData and the text field the controller keeps for
 * it. Handlers that know only a row number go through satir, which gives the row or null.
 */
#include "morvena/view/kazanim/sinav/sinav_kazanim_ekran.h"

#include "arayuz/ayar/dil/dil_genel.h"
#include "arayuz/motor/navigasyon.h"
#include "arayuz/motor/navigasyon_geri.h"
#include "arayuz/widget/animasyonlu_liste.h"
#include "arayuz/widget/ikonlar.h"
#include "arayuz/widget/kucuk_kontroller.h"
#include "arayuz/widget/liste_parcalari.h"
#include "morvena/core/dil.h"
#include "morvena/view/kazanim/kazanim_liste_controller.h"
#include "morvena/view/okul/ekran_parcalari.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListView>
#include <QMenu>
#include <QShortcut>
#include <QToolButton>
#include <QVBoxLayout>

SinavKazanimEkran::SinavKazanimEkran(QWidget* ebeveyn) : EkranBase(ebeveyn)
{
    setObjectName(QStringLiteral("sinavKazanimEkran"));
    _c = controllerAta(std::make_unique<SinavKazanimController>());
    SinavKazanimController* c = _c;
    const DilGenel& genel = DilGenel::inst();
    const Dil& dil = Dil::inst();
    // Shared by the back button and the back shortcuts. Overlays are closed before the pop, so
    // none is left above the screen that returns.
    auto geri = [] {
        Navigasyon::instance().overlaylariKapat();
        Navigasyon::instance().pop();
    };

    auto* geriDugme = ekran_parcalari::ikonDugme(Ikonlar::geriIsareti(), genel.geri(), geri, this);
    geriDugme->setObjectName(QStringLiteral("geri"));
    auto* baslik = new QLabel;
    baslik->setObjectName(QStringLiteral("baslik"));
    // The title is the exam's name, which a QLabel would otherwise render as rich text if it
    // looked like markup.
    baslik->setTextFormat(Qt::PlainText);
    baslik->setStyleSheet(QStringLiteral("color: white;"));
    c->baslik.bagla(baslik, [baslik](const QString& m) { baslik->setText(m); });

    auto* menuDugme = ekran_parcalari::ikonDugme(QStringLiteral("⋮"), genel.menuyuAc(), [] {}, this);
    menuDugme->setObjectName(QStringLiteral("menu"));
    menuDugme->setPopupMode(QToolButton::InstantPopup);
    _menu = new QMenu(menuDugme);
    struct Girdi {
        int no;
        QString sembol;
        QString metin;
        std::function<void()> eylem;
    };
    const Girdi girdiler[] = {
        {1, QStringLiteral("⇪"), genel.exceleAktar(), [c] { auto t = c->exceleAktar(); Q_UNUSED(t); }},
        {2, QStringLiteral("⇩"), genel.exceldenAl(), [c] { auto t = c->exceldenAl(); Q_UNUSED(t); }},
        {3, QStringLiteral("⌫"), genel.hepsiniSil(), [c] { auto t = c->hepsiniKaldir(); Q_UNUSED(t); }},
        {4, QStringLiteral("▤"), dil.kazanimlar(), [] { Navigasyon::instance().push(KazanimListeController::rota); }},
    };
    // The number is stored as the action's data, so an entry can be identified without its
    // translated text.
    for (const Girdi& g : girdiler)
        _menu->addAction(Ikonlar::sembol(g.sembol), g.metin, this, g.eylem)->setData(g.no);
    menuDugme->setMenu(_menu);

    AppBarOzel::Secenek secenek;
    secenek.leading = geriDugme;
    secenek.actions = {menuDugme};
    auto* sutun = new QVBoxLayout(this);
    sutun->setContentsMargins(0, 0, 0, 0);
    sutun->addWidget(new AppBarOzel(baslik, secenek, this));
    NavigasyonGeri::kisayollariKur(this, geri);

    auto* dersIcerik = new QWidget;
    auto* dersSatir = new QHBoxLayout(dersIcerik);
    auto* dersEtiket = new QLabel(dil.ders(), dersIcerik);
    _ders = new QComboBox(dersIcerik);
    _ders->setObjectName(QStringLiteral("ders"));
    _ders->setAccessibleName(dil.ders());
    _ders->setToolTip(dil.ders());
    _ders->setFocusPolicy(Qt::StrongFocus);
    // The width follows the minimum of 20 characters instead of the longest course name, so a long
    // name cannot stretch the screen.
    _ders->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    _ders->setMinimumContentsLength(20);
    dersEtiket->setBuddy(_ders);
    dersSatir->addWidget(dersEtiket);
    dersSatir->addWidget(_ders, 1);
    _dersKarti = new Cerceve(QString(), dersIcerik, nullptr, false, this);
    _dersKarti->setObjectName(QStringLiteral("dersKarti"));
    // The card stays hidden until the version binding below finds courses, so an exam without a
    // course choice does not show it.
    _dersKarti->hide();
    sutun->addWidget(_dersKarti);
    c->dersSurumu.bagla(_ders, [this, c](int) {
        // Clearing and refilling move the current index, and adding to an empty box selects entry
        // 0. The signals stay blocked until the index is set to the real selection, where -1 shows
        // none.
        const QSignalBlocker b(_ders);
        _ders->clear();
        for (const AdDeger& d : c->dersListe())
            _ders->addItem(d.ad);
        _ders->setCurrentIndex(c->seciliDersIndeks());
        _dersKarti->setVisible(!c->dersListe().empty());
    });
    c->gosterilenDersId.bagla(_ders, [this, c](int64_t) {
        const QSignalBlocker b(_ders);
        _ders->setCurrentIndex(c->seciliDersIndeks());
    });
    // The activated signal comes only from the user's choice, not from setCurrentIndex, so the
    // bindings above cannot call back into the controller.
    connect(_ders, &QComboBox::activated, this, [c](int i) {
        auto t = c->onDersSecildi(i);
        Q_UNUSED(t);
    });

    _liste = new AnimasyonluListe(
        [c](const ListeOgesi& o) {
            // The cast is unchecked and relies on the list being fed with the controller's
            // KazanimData rows.
            const KazanimData& k = *std::static_pointer_cast<KazanimData>(o);
            SatirGorunum g;
            g.baslik = SinavKazanimController::soruEtiketi(k.sinavKazanim->f);
            g.altBaslik = c->getTextEditingController(*k.sinavKazanim)->metin;
            // Read as the question with the outcome tied to it.
            if (!g.altBaslik.isEmpty())
                g.erisimAdi = g.baslik + QStringLiteral(": ") + g.altBaslik;
            return g;
        },
        c->listeAnahtari, {.itemAd = dil.soru()}, this);
    _liste->gorunum()->setAccessibleName(dil.kazanimlar());
    sutun->addWidget(_liste, 1);
    connect(_liste, &AnimasyonluListe::tiklandi, this, [c](ListeOgesi o) {
        auto t = c->onSec(std::static_pointer_cast<KazanimData>(o));
        Q_UNUSED(t);
    });
    ekran_parcalari::satirKlavyesi(_liste->gorunum(), [this, c](int i, bool uzun) {
        if (uzun)
            return;
        if (KazanimDataPtr s = satir(i)) {
            auto t = c->onSec(s);
            Q_UNUSED(t);
        }
    });
    const auto kaldir = [this, c](int i) {
        if (KazanimDataPtr s = satir(i)) {
            auto t = c->onKaldir(s);
            Q_UNUSED(t);
        }
    };
    // With WidgetShortcut, Delete works only while the list view itself has the focus, so it does
    // not remove an outcome while the course box is in use.
    auto* sil = new QShortcut(QKeySequence::Delete, _liste->gorunum(), nullptr, nullptr, Qt::WidgetShortcut);
    // Without a current row the index is -1, which satir answers with null, so the key does
    // nothing.
    connect(sil, &QShortcut::activated, this, [this, kaldir] { kaldir(_liste->gorunum()->currentIndex().row()); });
    _liste->gorunum()->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(_liste->gorunum(), &QWidget::customContextMenuRequested, this, [this, kaldir](const QPoint& p) {
        QListView* v = _liste->gorunum();
        const QModelIndex i = v->indexAt(p);
        KazanimDataPtr s = i.isValid() ? satir(i.row()) : nullptr;
        // Clearing is the menu's only entry, so a row without an outcome opens no menu.
        if (!s || !s->kazanim)
            return;
        auto* m = new QMenu(this);
        // A new menu is made for each request, so it deletes itself on closing instead of piling
        // up under the screen.
        m->setAttribute(Qt::WA_DeleteOnClose);
        const int row = i.row();
        m->addAction(DilGenel::inst().temizle(), this, [kaldir, row] { kaldir(row); });
        // Both indexAt and the requested position use the viewport's coordinates, so the mapping
        // goes through the viewport and not the view.
        m->popup(v->viewport()->mapToGlobal(p));
    });

    auto* yukleniyor = new Loader(this);
    yukleniyor->bagla(c->mesgul, &c->mesgulMesaji, true, [c] { c->mesgul.set(false); });
    // The screen opens on the questions; no focus proxy, which would put the screen itself in the
    // Tab chain ahead of the course and send Tab past it to the list.
    ilkKontrolAta(this, _liste->gorunum());
}

// A negative index is refused before the list state is asked, and a row reported by isKaybolan
// gives null, so keys and menus have no effect on it.
KazanimDataPtr SinavKazanimEkran::satir(int indeks) const
{
    if (indeks < 0 || _liste->state()->isKaybolan(indeks))
        return nullptr;
    return std::static_pointer_cast<KazanimData>(_liste->state()->ogeAt(indeks));
}
