/*
 * Assembles the form list screen and connects it to its controller, which it creates and hands to
 * the base class. The constructor builds the bar, main menu, tree and add button, then binds the
 * controller's observables to one redraw function. User actions flow from widgets into controller
 * coroutines, and their effects return through those observables. The sub-menus are built anew for
 * each opening. Their entries act one event-loop turn later, so the menu can finish closing first.
 */
#include "morvena/view/optik_form/liste/optik_form_liste_ekran.h"

#include "arayuz/ayar/dil/dil_genel.h"
#include "arayuz/ayar/genel_ayar.h"
#include "arayuz/io/helper/extension.h"
#include "arayuz/motor/navigasyon.h"
#include "morvena/core/dil.h"
#include "arayuz/widget/liste_ekran_parcalari.h"
#include "morvena/view/okul/ekran_parcalari.h"
#include "morvena/view/optik_form/liste/form_widget.h"

#include <QGridLayout>
#include <QLabel>
#include <QMenu>
#include <QPointer>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include <qcoro/qcorotimer.h>

namespace {

// A menu entry that yields once to the event loop before it acts.
template <class F>
void ofleGiris(QMenu* menu, const QString& metin, QPointer<OptikFormListeController> c, F is)
{
    // The menu is the connection's context, but the timer has none, so the action still runs if
    // the menu is deleted in between. The controller may vanish in that same turn, hence the
    // QPointer test. Dropping the task handle does not cancel the coroutine, which has already
    // started.
    menu->addAction(metin, menu, [c, is] {
        QTimer::singleShot(0, [c, is] {
            if (c) {
                auto t = is(c.data());
                Q_UNUSED(t);
            }
        });
    });
}

}

// Registers a factory rather than an instance, so each call of the factory makes a new screen with
// its own controller.
void OptikFormListeEkran::kaydet()
{
    Navigasyon::instance().kaydet(OptikFormListeController::rota, [] { return new OptikFormListeEkran; });
}

OptikFormListeEkran::OptikFormListeEkran(QWidget* ebeveyn) : EkranBase(ebeveyn)
{
    // Ownership moves into the base class here; _c is a plain pointer for use by the lambdas and
    // accessors.
    _c = controllerAta(std::make_unique<OptikFormListeController>());
    const DilGenel& dil = DilGenel::inst();
    const Dil& adil = Dil::inst();
    ekran_parcalari::ListeCercevesi cer(this, _c, [this] { _c->geri(); }, dil.menuyuAc());
    _geri = cer.geri;
    _sil = cer.sil;
    _menuDugme = cer.menuDugme;
    _menu = new QMenu(_menuDugme);
    _menu->addAction(dil.ayarlar(), this, [this] {
        auto t = _c->ayarDialog();
        Q_UNUSED(t);
    });
    // Selects all rows through the controller; the bar follows through the secilenSayisi binding
    // below.
    _menu->addAction(dil.hepsiniSec(), this, [this] { _c->secimDegistir(true); });
    _menu->addAction(adil.formKlasorler(), this, [this] {
        auto t = _c->klasorListesiAc();
        Q_UNUSED(t);
    });
    _menu->addAction(StringExtension::kelimelerinIlkHarfiniBuyut(dil.itemIceAktar(dil.tasarim())), this, [this] {
        auto t = _c->tasarimiIceAktar();
        Q_UNUSED(t);
    });
    // The lambda builds the sub-menu at the click, not here, so its texts and its Turkish-only
    // entry follow the language of that moment.
    liste_ekrani::altMenuGirisiYap(_menu->addAction(StringExtension::kelimelerinIlkHarfiniBuyut(dil.itemOlustur(adil.optikForm())),
                                                    this, [this] { altMenuAc(formlariOlusturAltMenu()); }));
    liste_ekrani::altMenuGirisiYap(_menu->addAction(dil.diger(), this, [this] { altMenuAc(digerAltMenu()); }));
    _menuDugme->setMenu(_menu);
    _baslik = cer.baslik;

    // The frame is captured by value because this function outlives the constructor's local
    // variable. The second argument is true in selection or pick mode, the third in selection mode
    // only.
    const auto ciz = [this, cer] {
        cer.ciz(_c->ekranBasligi(), _c->secimModu() || _c->isTekilSec(), _c->secimModu());
    };
    // The bound functions ignore the value they receive, since the redraw reads the controller's
    // state afresh.
    _c->secimModu.bagla(_baslik, [ciz](bool) { ciz(); });
    _c->isTekilSec.bagla(_baslik, [ciz](bool) { ciz(); });
    _c->secilenSayisi.bagla(_baslik, [ciz](int) { ciz(); });
    _c->ayar.bagla(_baslik, [ciz](const optik_form::Ayar&) { ciz(); });

    QWidget* govde = cer.govde;
    _agac = new FormAgacGorunum(_c, govde);
    _agac->setAccessibleName(_c->itemlerAd);
    // A change of rows can alter what the bar shows without touching any of the observables above.
    liste_ekrani::satirlarDegisince(_agac->state(), _baslik, ciz);
    cer.izgara->addWidget(_agac, 0, 0);
    _ekle = ekran_parcalari::ikonDugme(
        QStringLiteral("+"), StringExtension::kelimelerinIlkHarfiniBuyut(dil.itemEkle(_c->itemAd)), [this] {
            auto t = _c->ekleDialog();
            Q_UNUSED(t);
        }, govde);
    _ekle->setObjectName(QStringLiteral("ekle"));
    _ekle->setAutoRaise(false);
    _ekle->setMinimumSize(56, 56);
    // The floating add button keeps clear of the window's edges.
    auto* ekleYeri = new QWidget(govde);
    auto* ekleDuzen = new QVBoxLayout(ekleYeri);
    ekleDuzen->setContentsMargins(0, 0, 16, 16);
    ekleDuzen->addWidget(_ekle);
    _ekle->setParent(ekleYeri);
    // The button's holder shares grid cell 0,0 with the tree, so it lies over the rows. It is
    // created after the tree, which puts it higher in the stacking order.
    cer.izgara->addWidget(ekleYeri, 0, 0, Qt::AlignRight | Qt::AlignBottom);
    cer.sutun->addWidget(govde, 1);

    // The coach marks read these widgets when their targets are built, so they must be set before
    // initTargets runs.
    _c->ogretici.baglam = this;
    _c->ogretici.ekleme = _ekle;
    _c->ogretici.menu = _menuDugme;
    cer.bitir(_c->mesgul, _ekle);
}

void OptikFormListeEkran::altMenuAc(QMenu* menu)
{
    // The sub-menus are children of the screen; without this attribute each opening would leave
    // another menu alive until the screen is destroyed.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    liste_ekrani::altMenuAc(this, menu);
}

QMenu* OptikFormListeEkran::formlariOlusturAltMenu()
{
    const Dil& dil = Dil::inst();
    auto* m = new QMenu(this);
    m->setObjectName(QStringLiteral("formlariOlustur"));
    QPointer<OptikFormListeController> c(_c);
    ofleGiris(m, dil.varsayilanFormlariOlustur(), c, [](OptikFormListeController* x) { return x->standartFormlariOlustur(); });
    ofleGiris(m, dil.sayisalFormlariOlustur(), c, [](OptikFormListeController* x) { return x->sayisalFormlariOlustur(); });
    if (GenelAyar::inst().isTurkce())
        ofleGiris(m, QStringLiteral("ÖSYM Formlarını Oluştur"), c,
                  [](OptikFormListeController* x) { return x->osymformlariOlustur(); });
    // The nested menu opens a turn later, after this one has closed, and by then the screen itself
    // may be gone.
    QPointer<OptikFormListeEkran> bu(this);
    liste_ekrani::altMenuGirisiYap(m->addAction(dil.ozelFormOlustur(), m, [bu] {
        QTimer::singleShot(0, [bu] {
            if (bu)
                bu->altMenuAc(bu->ozelformAltMenu());
        });
    }));
    return m;
}

QMenu* OptikFormListeEkran::ozelformAltMenu()
{
    auto* m = new QMenu(this);
    m->setObjectName(QStringLiteral("ozelForm"));
    QPointer<OptikFormListeController> c(_c);
    if (GenelAyar::inst().isTurkce())
        ofleGiris(m, QStringLiteral("Bursluluk Sınavı"), c,
                  [](OptikFormListeController* x) { return x->burslulukFormlariOlustur(); });
    // These counts are the ones the catalogue offers as s10 to s40 forms; the same number feeds
    // both the label and the action.
    for (int adet : {10, 16, 26, 30, 40})
        ofleGiris(m, Dil::inst().standartAdetSoru(adet), c,
                  [adet](OptikFormListeController* x) { return x->ozelSoruluFormlariOlustur(adet); });
    return m;
}

QMenu* OptikFormListeEkran::digerAltMenu()
{
    auto* m = new QMenu(this);
    m->setObjectName(QStringLiteral("diger"));
    // Navigation is a singleton and the route a static string, so these entries need no guard on
    // the controller or screen.
    m->addAction(Dil::inst().dersler(), m, [] {
        QTimer::singleShot(0, [] { Navigasyon::instance().push(OptikFormListeController::dersListeRota); });
    });
    m->addAction(Dil::inst().desenler(), m, [] {
        QTimer::singleShot(0, [] { Navigasyon::instance().push(OptikFormListeController::desenListeRota); });
    });
    return m;
}
