/*
 * Builds the answer-key screen in Qt widgets: an app bar, three choosers, a panel for the Excel
 * import and the list of question rows. User actions become calls on CevapController, whose tasks
 * are started and not waited for. Data comes back by two paths: seceneklerDegisti makes the screen
 * refill the choosers from the controller's CevapServis, and the model signals of the list state
 * make CevapListeWidget match its rows to the entries shown. The screen creates its controller
 * before any other part, because the widgets and callbacks are wired to it. The route has to be
 * registered through kaydet before navigation can open the screen.
 */
#include "morvena/view/cevap/cevap_ekran.h"

#include "arayuz/ayar/dil/dil_genel.h"
#include "arayuz/io/helper/extension.h"
#include "arayuz/motor/navigasyon.h"
#include "arayuz/motor/varlik_paketi.h"
#include "arayuz/widget/erisim.h"
#include "arayuz/widget/ikonlar.h"
#include "arayuz/widget/kucuk_kontroller.h"
#include "arayuz/widget/liste_parcalari.h"
#include "arayuz/widget/tema.h"
#include "morvena/core/dil.h"
#include "morvena/view/cevap/ozel_cevap_edit_ekran.h"
#include "morvena/view/cevap/ozel_cevap_liste_ekran.h"
#include "morvena/view/kazanim/sinav/sinav_kazanim_controller.h"

#include <QComboBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QScrollArea>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Makes an icon-only button, so the text goes into the tooltip and the accessible name instead of
// onto the face. The icon is painted white for the app bar; a caller that places the button
// elsewhere sets its own icon afterwards.
QToolButton* cevapEkranDugme(const QString& ad, const QString& metin, const QString& isaret, QWidget* ebeveyn)
{
    auto* d = new QToolButton(ebeveyn);
    d->setObjectName(ad);
    d->setAutoRaise(true);
    d->setIcon(QIcon(WidgetTema::boyaliIkon(Ikonlar::sembol(isaret), Qt::white)));
    d->setIconSize({24, 24});
    d->setFocusPolicy(Qt::StrongFocus);
    d->setToolTip(metin);
    d->setAccessibleName(metin);
    // The handler goes through click(), so an activation arriving this way runs the same clicked
    // connections as the mouse.
    Erisim::dugme(d, [d] { d->click(); }, metin);
    return d;
}

// A chooser with its label; shows the selection only while it is one of the items.
QWidget* cevapEkranSecici(const QString& ad, const QString& etiket, QComboBox*& kutu, QWidget* ebeveyn)
{
    // The wrapper is what the caller gets back, so label and box can be hidden together; the box
    // itself is handed out through kutu.
    auto* w = new QWidget(ebeveyn);
    auto* sutun = new QVBoxLayout(w);
    sutun->setContentsMargins(4, 0, 4, 0);
    sutun->setSpacing(2);
    auto* l = new QLabel(etiket, w);
    sutun->addWidget(l);
    kutu = new QComboBox(w);
    kutu->setObjectName(ad);
    kutu->setFocusPolicy(Qt::StrongFocus);
    kutu->setAccessibleName(etiket);
    kutu->setToolTip(etiket);
    // The width hint comes from four characters, not from the longest item, so a long course name
    // cannot push the other choosers aside. The tooltips still give the full names.
    kutu->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    kutu->setMinimumContentsLength(4);
    l->setBuddy(kutu);
    sutun->addWidget(kutu);
    return w;
}

// Rebuilds a chooser from the service's list. An entry is selected only when both name and value
// match, and the first match wins: with A/1 and B/2 in the list, B/2 selects index 1 while B/3
// selects nothing.
void cevapEkranSeciciDoldur(QComboBox* kutu, QWidget* cerceve, const std::vector<AdDeger>& liste,
                            const AdDeger& secilen)
{
    // Clearing, adding and selecting would each report an index change; the blocker keeps the
    // refill silent until the function returns.
    const QSignalBlocker b(kutu);
    kutu->clear();
    int secili = -1;
    for (size_t i = 0; i < liste.size(); ++i) {
        kutu->addItem(liste[i].ad);
        kutu->setItemData(int(i), liste[i].ad, Qt::ToolTipRole);
        if (secili < 0 && liste[i].ad == secilen.ad && liste[i].deger == secilen.deger)
            secili = int(i);
    }
    // Needed for -1 too: a combo box selects its first item by itself when it is filled from
    // empty, which would show a choice the service does not hold.
    kutu->setCurrentIndex(secili);
    // A chooser without items disappears together with its label.
    cerceve->setVisible(!liste.empty());
}

}  // namespace

// --- rows ---

CevapListeWidget::CevapListeWidget(CevapController* c, QWidget* ebeveyn) : QWidget(ebeveyn), _c(c)
{
    _state = new AnimasyonluListeState(this);
    // Hands the state to the controller's list key, which is how the controller reaches the rows
    // shown here.
    c->listeAnahtari.bagla(_state);
    auto* sutun = new QVBoxLayout(this);
    sutun->setContentsMargins(0, 0, 0, 0);
    _kaydirma = new QScrollArea(this);
    _kaydirma->setObjectName(QStringLiteral("satirlar"));
    _kaydirma->setWidgetResizable(true);
    // The rows take the keys; the area follows the focused row.
    _kaydirma->setFocusPolicy(Qt::NoFocus);
    _kaydirma->setFrameShape(QFrame::NoFrame);
    // Made without a parent because setWidget below gives it to the scroll area, which then owns
    // it and the rows inside.
    _icerik = new QWidget;
    _sutun = new QVBoxLayout(_icerik);
    _sutun->setContentsMargins(0, 0, 0, 0);
    _sutun->setSpacing(0);
    // The stretch stays last and takes the spare height, so a few rows stand at the top instead of
    // spreading out.
    _sutun->addStretch(1);
    _kaydirma->setWidget(_icerik);
    sutun->addWidget(_kaydirma, 1);
    _bos = new KayitBulunmuyor(DilGenel::inst().itemBulunmuyor(Dil::inst().cevap()), this);
    sutun->addWidget(_bos, 1);
    // These two signals share one signature and fit in a list; modelReset and dataChanged have
    // others and are connected one by one. Whatever the change, the whole list is matched again.
    for (auto sinyal : {&QAbstractItemModel::rowsInserted, &QAbstractItemModel::rowsRemoved})
        connect(_state, sinyal, this, [this] { esitle(); });
    connect(_state, &QAbstractItemModel::modelReset, this, [this] { esitle(); });
    connect(_state, &QAbstractItemModel::dataChanged, this, [this] { esitle(); });
    // The state may already hold items that no signal will announce, and this call also decides
    // between the rows and the empty notice.
    esitle();
}

// Reads the rows from the layout, so they come in the order shown. The stretch has no widget, and
// the cast drops it.
std::vector<CevapWidget*> CevapListeWidget::satirlar() const
{
    std::vector<CevapWidget*> l;
    for (int i = 0; i < _sutun->count(); ++i)
        if (auto* w = qobject_cast<CevapWidget*>(_sutun->itemAt(i)->widget()))
            l.push_back(w);
    return l;
}

// Matches the row widgets to the list state while reusing as many as possible. Reused rows are
// taken out of _satirlar, so what is left there afterwards is no longer shown. Going from A, B, C
// to A, C, D refreshes A and C, builds D and removes B.
void CevapListeWidget::esitle()
{
    CevapController* c = _c;
    const CevapWidgetBayraklar b = c->satirBayraklari();
    const QStringList secenekler = c->cevapServis->cevapDesenListe;
    std::map<const CevapAnahtariEntity*, QPointer<CevapWidget>> yeni;
    std::vector<CevapWidget*> sira;
    for (const ListeOgesi& o : _state->gosterilenler()) {
        const auto kume = std::static_pointer_cast<CevapAnahtariKume>(o);
        const CevapAnahtariEntity* anahtar = kume->birincilAnahtar.get();
        CevapWidget* w = nullptr;
        // The QPointer test treats a row that was destroyed elsewhere as missing, so it is built
        // again.
        if (auto it = _satirlar.find(anahtar); it != _satirlar.end() && it->second) {
            w = it->second;
            _satirlar.erase(it);
            w->yenile(*kume, secenekler, b);
        } else {
            // The callbacks capture only the controller and get the row's current group as an
            // argument, so they stay valid when yenile gives the row new data.
            w = new CevapWidget(
                *kume, secenekler, b,
                [c](const CevapAnahtariKume& k, int i) {
                    // The task starts running when it is called and continues after the local
                    // handle is gone; nothing here waits for the result.
                    auto t = c->onCevapTiklandi(k, i);
                    Q_UNUSED(t);
                },
                [c](const CevapAnahtariKume& k, CevapTiklamaType tur) {
                    auto t = c->onOzelTiklandi(k, tur);
                    Q_UNUSED(t);
                },
                [c](const CevapAnahtariKume& k, const QString& m) {
                    auto t = c->onSayisalCevapDegisti(k, m);
                    Q_UNUSED(t);
                },
                std::nullopt, _icerik);
            // Set once, when the row is built; a reused row keeps this handler.
            w->setKlavye([c](const CevapAnahtariKume& k, CevapKlavyeIslem islem, int i) {
                auto t = c->onCevapKlavye(k, islem, i);
                Q_UNUSED(t);
            });
        }
        yeni[anahtar] = w;
        sira.push_back(w);
    }
    // Old rows leave the layout before the ordering step, which compares layout positions with
    // list indexes. They are hidden at once, while deletion waits for the event loop, since this
    // method may have been reached from a row's own callback.
    for (auto& [anahtar, w] : _satirlar)
        if (w) {
            _sutun->removeWidget(w);
            w->hide();
            w->deleteLater();
        }
    _satirlar = std::move(yeni);
    // Rows in list order, above the closing stretch.
    for (size_t i = 0; i < sira.size(); ++i) {
        // Only rows out of place are moved. With A, C in the layout and A, D, C wanted, D is
        // inserted at 1, which puts C at 2, so C is not touched.
        if (_sutun->indexOf(sira[i]) != int(i)) {
            _sutun->removeWidget(sira[i]);
            _sutun->insertWidget(int(i), sira[i]);
        }
        sira[i]->show();
    }
    // Tab goes through the rows in the order they are shown; in Qt's chain they stand in the order
    // their controls were made, and a row is only built again when it changes.
    QWidget* onceki = nullptr;
    for (CevapWidget* w : sira)
        for (QWidget* p : w->odakParcalari()) {
            // Each focusable part is linked to the one before it, across row borders too: parts a,
            // b of one row and c of the next give a to b, then b to c. The very first part has no
            // predecessor.
            if (onceki)
                QWidget::setTabOrder(onceki, p);
            onceki = p;
        }
    const bool bos = sira.empty();
    _bos->setVisible(bos);
    _kaydirma->setVisible(!bos);
}

// --- screen ---

void CevapEkran::kaydet()
{
    Navigasyon& nav = Navigasyon::instance();
    // Stores a factory, not a screen: each call of it makes a new CevapEkran with a controller of
    // its own.
    nav.kaydet(rota, [] { return new CevapEkran; });
    OzelCevapListeEkran::kaydet();
    OzelCevapEditEkran::kaydet();
}

CevapEkran::CevapEkran(QWidget* ebeveyn) : EkranBase(ebeveyn)
{
    // The unique_ptr is given away here; _c and the captured c are plain pointers used for wiring
    // and never delete it.
    _c = controllerAta(std::make_unique<CevapController>());
    CevapController* c = _c;
    c->ogretici.baglam = this;
    const DilGenel& genel = DilGenel::inst();
    const Dil& dil = Dil::inst();
    auto geriGit = [] {
        // Overlays are closed before the pop, so none of them is left standing over the screen
        // underneath.
        Navigasyon::instance().overlaylariKapat();
        Navigasyon::instance().pop();
    };

    auto* geri = cevapEkranDugme(QStringLiteral("geri"), genel.geri(), Ikonlar::geriIsareti(), this);
    geri->setIcon(QIcon(WidgetTema::boyaliIkon(Ikonlar::geri(), Qt::white)));
    connect(geri, &QToolButton::clicked, this, geriGit);

    auto* baslik = new QLabel(this);
    baslik->setObjectName(QStringLiteral("baslik"));
    // The title comes from the controller's data; as plain text, characters such as < are shown as
    // they are and not read as markup.
    baslik->setTextFormat(Qt::PlainText);
    baslik->setStyleSheet(QStringLiteral("color: white; font-size: 18px;"));
    baslik->setMinimumWidth(0);
    c->sinavBaslik.bagla(baslik, [baslik](const QString& m) { baslik->setText(m); });

    auto* metinden = cevapEkranDugme(QStringLiteral("keyMetindenAl"), dil.metindenOku(), QStringLiteral("▤"), this);
    c->ogretici.keyMetindenAl = metinden;
    connect(metinden, &QToolButton::clicked, this, [c] {
        auto t = c->metindenOku();
        Q_UNUSED(t);
    });
    auto* kamera = cevapEkranDugme(QStringLiteral("kamera"), dil.kameradanOku(), QStringLiteral("◉"), this);
    connect(kamera, &QToolButton::clicked, this, [c] {
        auto t = c->kameradanOku();
        Q_UNUSED(t);
    });
    c->isKameraGoster.bagla(kamera, [kamera](bool g) { kamera->setVisible(g); });
    auto* menu = cevapEkranDugme(QStringLiteral("menu"), genel.menuyuAc(), QStringLiteral("⋮"), this);
    _menuDugme = menu;
    connect(menu, &QToolButton::clicked, this, [this] { menuAc(); });

    AppBarOzel::Secenek secenek;
    secenek.leading = geri;
    secenek.actions = {metinden, kamera, menu};
    auto* sutun = new QVBoxLayout(this);
    sutun->setContentsMargins(0, 0, 0, 0);
    sutun->addWidget(new AppBarOzel(baslik, secenek, this));

    auto* kart = new QWidget;
    auto* kartSutun = new QVBoxLayout(kart);
    kartSutun->setContentsMargins(6, 6, 6, 6);
    auto* seciciler = new QHBoxLayout;
    _dersKutu = cevapEkranSecici(QStringLiteral("ders"), dil.ders(), _ders, kart);
    _kitapcikKutu = cevapEkranSecici(QStringLiteral("kitapcik"), dil.kitapcikTuru(), _kitapcik, kart);
    _referansKutu = cevapEkranSecici(QStringLiteral("referans"), dil.eslesecegi(), _referans, kart);
    // Equal stretch shares the width evenly, and a chooser hidden for lack of items leaves its
    // share to the others.
    for (QWidget* w : {_dersKutu, _kitapcikKutu, _referansKutu})
        seciciler->addWidget(w, 1);
    kartSutun->addLayout(seciciler);
    // Wires a chooser to a controller method. The list is fetched when the user picks, not when
    // wired, because the service may have replaced it since; an index past its end is ignored. The
    // signal activated fires only for a user's choice, so a refill never calls the controller. The
    // item travels by value, so the coroutine keeps it even if the lists change while it runs.
    auto secimBagla = [this](QComboBox* kutu, auto liste, auto isle) {
        connect(kutu, &QComboBox::activated, this, [this, liste, isle](int i) {
            const std::vector<AdDeger> l = liste();
            if (i < 0 || size_t(i) >= l.size())
                return;
            auto t = isle(l[size_t(i)]);
            Q_UNUSED(t);
        });
    };
    secimBagla(_ders, [c] { return c->cevapServis->dersSecenekleri; }, [c](AdDeger a) { return c->onDersDegisti(a); });
    secimBagla(_kitapcik, [c] { return c->cevapServis->kitapcikListe; },
               [c](AdDeger a) { return c->onKitapcikDegisti(a); });
    secimBagla(_referans, [c] { return c->cevapServis->referansListe; },
               [c](AdDeger a) { return c->onReferansDegisti(a); });

    auto* excel = new QWidget(kart);
    excel->setObjectName(QStringLiteral("excelPanel"));
    auto* excelSatir = new QHBoxLayout(excel);
    excelSatir->setContentsMargins(0, 0, 0, 0);
    auto* excelAl = new QPushButton(genel.exceldenAl(), excel);
    excelAl->setObjectName(QStringLiteral("exceldenAl"));
    excelAl->setFlat(true);
    excelAl->setFocusPolicy(Qt::StrongFocus);
    excelAl->setAccessibleName(genel.exceldenAl());
    connect(excelAl, &QPushButton::clicked, this, [c] {
        // Passes false for isYardimGoster, whereas the submenu's Excel entry passes true.
        auto t = c->exceldenAl(false);
        Q_UNUSED(t);
    });
    Erisim::dugme(excelAl, [excelAl] { excelAl->click(); }, genel.exceldenAl());
    auto* excelKapat = cevapEkranDugme(QStringLiteral("excelKapat"), genel.kapat(), QStringLiteral("✕"), excel);
    // This button sits on the card and not on the app bar, so the helper's white icon is replaced
    // by one in the theme's icon colour.
    excelKapat->setIcon(QIcon(WidgetTema::boyaliIkon(Ikonlar::kapat(), WidgetTema::ikon())));
    // Only the observable is changed; the binding below hides the panel.
    connect(excelKapat, &QToolButton::clicked, this, [c] { c->isExcelPanelGoster.set(false); });
    excelSatir->addWidget(excelAl);
    excelSatir->addStretch(1);
    excelSatir->addWidget(excelKapat);
    c->isExcelPanelGoster.bagla(excel, [excel](bool g) { excel->setVisible(g); });
    kartSutun->addWidget(excel);
    auto* cizgi = new QFrame(kart);
    cizgi->setFrameShape(QFrame::HLine);
    kartSutun->addWidget(cizgi);
    _liste = new CevapListeWidget(c, kart);
    kartSutun->addWidget(_liste, 1);
    sutun->addWidget(new Cerceve(QString(), kart, nullptr, true, this), 1);

    connect(c, &CevapController::seceneklerDegisti, this, [this] { seceneklerDegisti(); });
    // The connection reports later changes only, so the starting lists are filled by hand.
    seceneklerDegisti();
}

// Refills all three choosers on every signal, since a choice in one can change the list or the
// selection of another. The service holds the selection, and the boxes merely show it.
void CevapEkran::seceneklerDegisti()
{
    const CevapServis& s = *_c->cevapServis;
    cevapEkranSeciciDoldur(_ders, _dersKutu, s.dersSecenekleri, s.secilenDers);
    cevapEkranSeciciDoldur(_kitapcik, _kitapcikKutu, s.kitapcikListe, s.secilenKitapcik);
    cevapEkranSeciciDoldur(_referans, _referansKutu, s.referansListe, s.secilenReferans);
}

// Returns the menu without showing it. It deletes itself on closing, so a caller must not keep the
// pointer. The numbers stored with the actions are not positions: the items appear as 5, 7, 4, 1,
// 2, 6.
QMenu* CevapEkran::menuOlustur()
{
    auto* m = new QMenu(this);
    m->setObjectName(QStringLiteral("cevapMenu"));
    m->setAttribute(Qt::WA_DeleteOnClose);
    CevapController* c = _c;
    const DilGenel& genel = DilGenel::inst();
    const Dil& dil = Dil::inst();
    // The chosen item runs once the menu has closed.
    auto ekle = [m, this](int deger, const QString& metin, std::function<void()> eylem) {
        QAction* a = m->addAction(metin);
        a->setData(deger);
        // The screen is the context of both the connection and the timer, so an action still
        // pending when the screen is destroyed is dropped. The action is copied into the timer and
        // therefore outlives the menu.
        connect(a, &QAction::triggered, this, [eylem = std::move(eylem), this] { QTimer::singleShot(0, this, eylem); });
    };
    ekle(5, genel.itemDegistir(dil.sinav()), [c] {
        auto t = c->sinavSec();
        Q_UNUSED(t);
    });
    ekle(7, dil.metindenOku(), [c] {
        auto t = c->metindenOku();
        Q_UNUSED(t);
    });
    ekle(4, genel.hepsiniSil(), [c] {
        auto t = c->tumCevaplariSil();
        Q_UNUSED(t);
    });
    ekle(1, dil.kazanimlar(), [c] {
        // The exam's outcome screen, when it is there; not waited for.
        Navigasyon& nav = Navigasyon::instance();
        if (nav.kayitli(SinavKazanimController::rota))
            nav.push(SinavKazanimController::rota, SinavKazanimControllerArgument{c->cevapServis->sinav});
    });
    ekle(2, dil.puanlariGuncelle(), [c] {
        auto t = c->onTopluPuanGuncelleEkrani();
        Q_UNUSED(t);
    });
    // The arrow points to the side that is forward in the reading direction.
    const QString ok = ListeExtension::isSagdanSola() ? QStringLiteral("  ‹") : QStringLiteral("  ›");
    ekle(6, genel.diger() + ok, [this] {
        // Opens as a separate popup, because the first menu has closed by the time this runs.
        // Right-to-left it starts at the screen's top left; otherwise its right edge is aligned
        // with the screen's: at a width of 800 and a menu hint of 200, x is 799 - 200 = 599.
        if (QMenu* alt = _altMenuAc())
            alt->popup(mapToGlobal(ListeExtension::isSagdanSola() ? rect().topLeft()
                                                                  : rect().topRight() - QPoint(alt->sizeHint().width(), 0)));
    });
    return m;
}

// Builds the submenu but does not open it; the caller chooses the place and calls popup. Like the
// main menu it is made anew each time and deletes itself on closing.
QMenu* CevapEkran::_altMenuAc()
{
    auto* m = new QMenu(this);
    m->setObjectName(QStringLiteral("cevapAltMenu"));
    m->setAttribute(Qt::WA_DeleteOnClose);
    CevapController* c = _c;
    const DilGenel& genel = DilGenel::inst();
    const Dil& dil = Dil::inst();
    auto ikon = [](const QString& isaret) { return QIcon(WidgetTema::boyaliIkon(Ikonlar::sembol(isaret), WidgetTema::ikon())); };
    auto resim = [](const QString& ad) {
        // Falls back to white when the theme gives no valid icon colour, so the drawing is still
        // tinted with a usable one.
        const QColor renk = WidgetTema::ikon().isValid() ? WidgetTema::ikon() : QColor(Qt::white);
        const QIcon svg(VarlikPaketi::kok() + QStringLiteral("/_standart/svg/") + ad);
        return QIcon(WidgetTema::boyaliIkon(svg, renk, 21));
    };
    auto ekle = [m, this](const QIcon& i, const QString& metin, std::function<void()> eylem) {
        QAction* a = m->addAction(i, metin);
        connect(a, &QAction::triggered, this, [eylem = std::move(eylem), this] { QTimer::singleShot(0, this, eylem); });
    };
    // Turns a controller method without parameters into a menu action that starts its task. The
    // Excel import takes a bool, does not fit this pointer type and has its own lambda below.
    auto komut = [c](QCoro::Task<void> (CevapController::*f)()) {
        return [c, f] {
            auto t = (c->*f)();
            Q_UNUSED(t);
        };
    };
    ekle(ikon(QStringLiteral("▦")), genel.qrKodOlustur(), komut(&CevapController::qrKodOlustur));
    ekle(ikon(QStringLiteral("→")), genel.disariAktar(), komut(&CevapController::anahtariDisariAktar));
    ekle(ikon(QStringLiteral("←")), genel.iceriAktar(), komut(&CevapController::anahtariICeriAktar));
    ekle(ikon(QStringLiteral("▣")), dil.resimlerdenOku(), komut(&CevapController::resimlerdenOku));
    ekle(ikon(QStringLiteral("▢")), genel.itemDosyasindanOku(), komut(&CevapController::dosyadanOku));
    ekle(resim(QStringLiteral("dosyaDisariAktar.svg")), genel.exceleAktar(), komut(&CevapController::exceleAktar));
    ekle(resim(QStringLiteral("dosyaIceriAktar.svg")), genel.exceldenAl(), [c] {
        auto t = c->exceldenAl(true);
        Q_UNUSED(t);
    });
    return m;
}

void CevapEkran::menuAc()
{
    QMenu* m = menuOlustur();
    // Aligns the right edges of menu and button: a button 40 wide and a menu hint of 200 give x =
    // -160, so the menu hangs down to the left. The size hint is used because the menu has no
    // final size before it is shown.
    m->popup(_menuDugme->mapToGlobal(QPoint(_menuDugme->width() - m->sizeHint().width(), _menuDugme->height())));
}
