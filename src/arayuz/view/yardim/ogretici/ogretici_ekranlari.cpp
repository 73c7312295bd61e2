/*
 * Builds the tutorial widgets: the searchable list, one group's tutorials, the what's-new list,
 * the full screen step viewer and the assistant panel. Each of them gets its own controller, whose
 * lists it reads and whose signals trigger redrawing; a click goes back to the controller as a
 * coroutine that is started and not awaited. List sections are not updated in place: ciz() empties
 * the section layout and builds new chips from the current lists. In the viewer the controller's
 * step is the shared state, so arrow keys, drags and page changes meet there, and the page and the
 * dots follow it. The routes must be registered through OgreticiRota::kaydet() before navigation
 * can open these screens.
 */
#include "arayuz/view/yardim/ogretici/ogretici_ekranlari.h"

#include "arayuz/ayar/dil/dil_genel.h"
#include "arayuz/io/helper/extension.h"
#include "arayuz/motor/navigasyon.h"
#include "arayuz/motor/navigasyon_geri.h"
#include "arayuz/view/yardim/ogretici/grup_ogreticileri_controller.h"
#include "arayuz/view/yardim/ogretici/ogretici_asistan_controller.h"
#include "arayuz/view/yardim/ogretici/ogretici_detay_controller.h"
#include "arayuz/view/yardim/ogretici/ogretici_rotalari.h"
#include "arayuz/view/yardim/ogretici/ogreticiler_controller.h"
#include "arayuz/view/yardim/ogretici/yenilikler_controller.h"
#include "arayuz/view/yardim/yardim.h"
#include "arayuz/view/yardim/yardim_sol_menu.h"
#include "arayuz/view/yuzenDugme/yuzen_dugme_servis.h"
#include "arayuz/widget/ikonlar.h"
#include "arayuz/widget/kucuk_kontroller.h"
#include "arayuz/widget/liste_parcalari.h"
#include "arayuz/widget/tema.h"

#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QScrollArea>
#include <QShortcut>
#include <QStackedWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Texts are read when a widget is built and not bound, so a widget keeps the wording it was
// created with until it is built again.
const DilGenel& dil() { return DilGenel::inst(); }

// Enter and Return press the button as Space does.
class EnterIleBas : public QObject {
public:
    using QObject::QObject;
    // Returning true consumes the key press, so the button does not handle it a second time; other
    // keys, and objects that are no buttons, go on to normal handling.
    bool eventFilter(QObject* nesne, QEvent* olay) override
    {
        if (olay->type() == QEvent::KeyPress) {
            const int t = static_cast<QKeyEvent*>(olay)->key();
            if (t == Qt::Key_Return || t == Qt::Key_Enter) {
                if (auto* b = qobject_cast<QAbstractButton*>(nesne)) {
                    b->click();
                    return true;
                }
            }
        }
        return false;
    }
};

// Returns the pointer in its own type, so a button can be created and prepared in one expression.
// The same text serves as accessible name and tooltip, which matters for icon buttons that show no
// text.
template <class B>
B* erisilebilir(B* b, const QString& ad)
{
    b->setFocusPolicy(Qt::StrongFocus);
    b->setAccessibleName(ad);
    b->setToolTip(ad);
    // The filter is a child of the button it watches, so it is destroyed with it and needs no
    // other owner.
    b->installEventFilter(new EnterIleBas(b));
    return b;
}

QToolButton* ikonDugme(const QIcon& ikon, const QString& ad, QWidget* ebeveyn)
{
    auto* b = new QToolButton(ebeveyn);
    b->setIcon(ikon);
    b->setAutoRaise(true);
    return erisilebilir(b, ad);
}

// The back control of a pushed screen: the button in its bar, Escape and Alt+Left.
QToolButton* geriKontrolu(EkranBase* ekran)
{
    auto* b = ikonDugme(Ikonlar::geri(), dil().geri(), ekran);
    b->setObjectName(QStringLiteral("geri"));
    // The guarded pointer turns null when the screen is destroyed. Together with the check against
    // the current screen it keeps a late trigger from popping whatever screen has taken this one's
    // place.
    QPointer<EkranBase> e(ekran);
    auto geri = [e] {
        if (e && Navigasyon::instance().mevcut() == e)
            Navigasyon::instance().pop();
    };
    QObject::connect(b, &QToolButton::clicked, ekran, geri);
    // The shortcuts share the button's lambda, so both ways back pass the same check.
    NavigasyonGeri::kisayollariKur(ekran, geri);
    return b;
}

QLabel* baslikYazisi(const QString& metin)
{
    auto* l = new QLabel(metin);
    l->setObjectName(QStringLiteral("baslik"));
    return l;
}

// Widgets of a rebuilt section go by deleteLater.
void bosalt(QLayout* duzen)
{
    // takeAt(0) shifts the remaining items down, so the loop ends when the layout is empty. Only
    // widgets placed directly in the layout are disposed of; a nested layout would lose its item
    // here but leave its widgets behind.
    while (QLayoutItem* o = duzen->takeAt(0)) {
        if (QWidget* w = o->widget()) {
            // Out of the tree at once, so that lookups meet only the current sections.
            w->hide();
            w->setParent(nullptr);
            // Deletion waits for the event loop, because a rebuild may start while a chip of the
            // old section is still delivering its click.
            w->deleteLater();
        }
        // takeAt hands over the layout item, and deleting that item does not delete the widget it
        // held.
        delete o;
    }
}

// Builds a framed row of chips and reports a click by position: with the labels A, B and C, a
// click on B calls tiklandi(1). The object name goes on the frame, so a section can be found by
// it.
QWidget* cipBolumu(const QString& baslik, const QString& ad, const QStringList& etiketler,
                   const std::function<void(int)>& tiklandi)
{
    auto* icerik = new QWidget;
    auto* akis = new CipAkisi(icerik);
    for (int i = 0; i < etiketler.size(); ++i) {
        auto* cip = new OgreticiCip(etiketler[i], icerik);
        // Each connection keeps its own copy of the callback, since the parameter is only a
        // reference and is gone by the time a chip is clicked.
        QObject::connect(cip, &QPushButton::clicked, icerik, [tiklandi, i] { tiklandi(i); });
        akis->addWidget(cip);
    }
    auto* c = new Cerceve(baslik, icerik);
    c->setObjectName(ad);
    return c;
}

// The lambda holds a copy of the list, so the chip's index still points at the tutorial it was
// labelled from even after the controller has replaced its own list. Entries must not be null,
// because the label is read straight from each one. An empty list still gives a frame with its
// heading.
QWidget* ogreticiBolumu(const QString& baslik, const QString& ad, const std::vector<OgreticiPtr>& liste,
                        std::function<void(OgreticiPtr)> ac)
{
    QStringList etiketler;
    for (const auto& o : liste)
        etiketler << o->d;
    return cipBolumu(baslik, ad, etiketler, [liste, ac](int i) { ac(liste[size_t(i)]); });
}

// Works like ogreticiBolumu but copies the group records themselves. Whether an empty list is
// shown is left to the caller: the list screen adds the section regardless, the assistant panel
// skips it.
QWidget* grupBolumu(const std::vector<OgreticiGrupEntity>& liste, std::function<void(OgreticiGrupEntity)> ac)
{
    QStringList etiketler;
    for (const auto& g : liste)
        etiketler << g.c;
    return cipBolumu(dil().konular(), QStringLiteral("konular"), etiketler, [liste, ac](int i) { ac(liste[size_t(i)]); });
}

// The search field bound both ways to the text, with its clear button.
QWidget* aramaSatiri(Gozlenebilir<QString>& arama, QLineEdit*& alan, QWidget* ebeveyn)
{
    // The row keeps a reference to arama, so the controller owning that value has to outlive the
    // row. The created field is handed back through alan for the caller's focus handling.
    auto* satir = new QWidget(ebeveyn);
    auto* d = new QHBoxLayout(satir);
    d->setContentsMargins(0, 0, 0, 0);
    alan = new QLineEdit(satir);
    alan->setObjectName(QStringLiteral("arama"));
    alan->setPlaceholderText(dil().ara());
    alan->setAccessibleName(dil().ara());
    auto* temizle = ikonDugme(Ikonlar::kapat(), dil().temizle(), satir);
    temizle->setObjectName(QStringLiteral("aramaTemizle"));
    d->addWidget(alan, 1);
    d->addWidget(temizle);
    QLineEdit* a = alan;
    QObject::connect(a, &QLineEdit::textChanged, satir, [&arama](const QString& m) { arama.set(m); });
    // Typing sets arama, which comes back here with the text the field already has. Without the
    // comparison setText would run on every keystroke, throwing the cursor to the end and clearing
    // the undo history.
    arama.bagla(satir, [a](const QString& m) {
        if (a->text() != m)
            a->setText(m);
    });
    // Clearing goes through the bound value and not the field, so the controller sees it the same
    // way as typed text and the field empties through the binding.
    QObject::connect(temizle, &QToolButton::clicked, satir, [&arama] { arama.set(QString()); });
    return satir;
}

// The content must already have its layout when it is passed in, or QScrollArea will not show it.
// The area takes ownership of the content.
QScrollArea* kaydirma(QWidget* icerik, QWidget* ebeveyn)
{
    auto* k = new QScrollArea(ebeveyn);
    // Its controls are the Tab stops; the area itself is none.
    k->setFocusPolicy(Qt::NoFocus);
    // Lets the content grow with the viewport, so the stretch at its end has room to push the
    // sections to the top.
    k->setWidgetResizable(true);
    k->setFrameShape(QFrame::NoFrame);
    k->setWidget(icerik);
    return k;
}

// Starts work from a click handler without waiting for it. A QCoro task runs at once up to its
// first suspension and carries on after the Task object is gone, so dropping it here does not
// cancel the work; its result is lost.
template <class C>
void gorevBaslat(QCoro::Task<C>&& t)
{
    Q_UNUSED(t);
}

// The round dots under the pages; the current one in the secondary colour.
class NoktaSerisi : public QWidget {
public:
    // The height of 16 holds a dot of 10 pixels with 3 above and 3 below.
    explicit NoktaSerisi(QWidget* ebeveyn) : QWidget(ebeveyn) { setMinimumHeight(16); }
    // mevcut counts from 0 while the accessible name counts from 1: ayarla(5, 2) reads as "3 / 5".
    // With no pages the name is empty.
    void ayarla(int adet, int mevcut)
    {
        _adet = adet;
        _mevcut = mevcut;
        setAccessibleName(adet > 0 ? QStringLiteral("%1 / %2").arg(mevcut + 1).arg(adet) : QString());
        update();
    }
    int adet() const { return _adet; }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        const int adim = 16;
        // Centres the row by giving each dot a slot of 16 pixels. At width 200 with 5 dots, sol is
        // (200 - 80) / 2 = 60 and the circles start at 63, 79, 95 and so on. If the dots need more
        // than the width, sol turns negative and both ends are cut off.
        const int sol = (width() - _adet * adim) / 2;
        for (int i = 0; i < _adet; ++i) {
            QColor r = WidgetTema::ikincil();
            if (i != _mevcut)
                r.setAlpha(111);
            p.setBrush(r);
            p.setPen(Qt::NoPen);
            p.drawEllipse(QRect(sol + i * adim + 3, 3, 10, 10));
        }
    }

private:
    int _adet = 0;
    int _mevcut = 0;
};

} // namespace

// ---- chips and their flow

OgreticiCip::OgreticiCip(const QString& metin, QWidget* ebeveyn) : QPushButton(metin, ebeveyn)
{
    setObjectName(QStringLiteral("cip"));
    setFocusPolicy(Qt::StrongFocus);
    setAccessibleName(metin);
    setCursor(Qt::PointingHandCursor);
    // name() gives the #rrggbb form that a style sheet accepts, and the one value fills both the
    // border and the text colour. The thicker border on focus is what shows keyboard users where
    // they are.
    const QString renk = WidgetTema::ikincil().name();
    setStyleSheet(QStringLiteral("QPushButton { border: 1px solid %1; color: %1; border-radius: 14px; padding: 4px 12px;"
                                 " background: transparent; } QPushButton:focus { border-width: 2px; }")
                      .arg(renk));
}

// Chips handle Enter themselves, so they do not need the EnterIleBas filter; Space and the other
// keys stay with QPushButton.
void OgreticiCip::keyPressEvent(QKeyEvent* olay)
{
    if (olay->key() == Qt::Key_Return || olay->key() == Qt::Key_Enter) {
        click();
        return;
    }
    QPushButton::keyPressEvent(olay);
}

// ---- the tutorial list

OgreticilerEkran::OgreticilerEkran(QWidget* ebeveyn) : EkranBase(ebeveyn)
{
    // The controller comes first because the widgets below bind to its values and connect to its
    // signal. controllerAta receives ownership, and _c is only a pointer for use.
    _c = controllerAta(std::make_unique<OgreticilerController>());
    auto* sutun = new QVBoxLayout(this);
    sutun->setContentsMargins(0, 0, 0, 0);
    auto* mesaj = erisilebilir(new QPushButton(dil().mesajYazin()), dil().mesajYazin());
    mesaj->setObjectName(QStringLiteral("mesajYazin"));
    mesaj->setFlat(true);
    mesaj->setStyleSheet(QStringLiteral("color: white; font-weight: bold;"));
    connect(mesaj, &QPushButton::clicked, this, [] { gorevBaslat(OgreticilerController::mesajEkrani()); });
    auto* menuDugme = ikonDugme(Ikonlar::sembol(QStringLiteral("⋮")), dil().menuyuAc(), nullptr);
    menuDugme->setObjectName(QStringLiteral("menu"));
    menuDugme->setPopupMode(QToolButton::InstantPopup);
    auto* menu = new QMenu(menuDugme);
    QAction* tum = menu->addAction(Ikonlar::esitleme(), dil().tumOgreticiler());
    tum->setObjectName(QStringLiteral("tumOgreticiler"));
    tum->setData(1);
    connect(tum, &QAction::triggered, this, [this] { gorevBaslat(_c->tumOgreticileriGetir()); });
    menuDugme->setMenu(menu);
    sutun->addWidget(new AppBarOzel(baslikYazisi(dil().ogreticiler()),
                                    AppBarOzelSecenek{geriKontrolu(this), {mesaj, menuDugme}, nullptr, {}, {}}, this));

    auto* icerik = new QWidget;
    auto* icerikSutun = new QVBoxLayout(icerik);
    icerikSutun->addWidget(new Cerceve(dil().ogreticilerdeAra(), aramaSatiri(_c->arama, _arama, nullptr)));
    // The sections have a layout of their own, so ciz() can empty it without touching the search
    // frame above or the stretch below.
    _bolumler = new QVBoxLayout;
    icerikSutun->addLayout(_bolumler);
    icerikSutun->addStretch();
    sutun->addWidget(kaydirma(icerik, this), 1);
    // Connected before the first drawing. The direct call shows whatever the lists hold now, and
    // later results arrive through the signal.
    connect(_c, &OgreticiListeControllerBase::listelendi, this, [this] { ciz(); });
    ciz();
    // The first control, not a focus proxy: Tab into a screen with a proxy inside it jumps to the
    // proxy and never reaches the controls between.
    ilkKontrolAta(this, _arama);
    _arama->setFocus();
}

// Runs after each listing. The search field lies outside the cleared layout, so it keeps its focus
// and cursor while the results under it are replaced.
void OgreticilerEkran::ciz()
{
    bosalt(_bolumler);
    auto grupAc = [this](OgreticiGrupEntity g) { gorevBaslat(_c->grupEkrani(std::move(g))); };
    auto ogreticiAc = [this](OgreticiPtr o) { gorevBaslat(_c->ogreticiEkrani(std::move(o))); };
    _bolumler->addWidget(grupBolumu(_c->gruplar, grupAc));
    // The popular section disappears when it has no entries, while the groups and the full list
    // keep their headings even when empty.
    if (!_c->populer.empty())
        _bolumler->addWidget(ogreticiBolumu(dil().populerOgreticiler(), QStringLiteral("populer"), _c->populer, ogreticiAc));
    _bolumler->addWidget(ogreticiBolumu(dil().tumOgreticiler(), QStringLiteral("tum"), _c->tum, ogreticiAc));
}

// ---- the group screen

GrupOgreticileriEkran::GrupOgreticileriEkran(QWidget* ebeveyn) : EkranBase(ebeveyn)
{
    _c = controllerAta(std::make_unique<GrupOgreticileriController>());
    auto* sutun = new QVBoxLayout(this);
    sutun->setContentsMargins(0, 0, 0, 0);
    _baslik = baslikYazisi(QString());
    sutun->addWidget(new AppBarOzel(_baslik, AppBarOzelSecenek{geriKontrolu(this), {}, nullptr, {}, {}}, this));
    // The bar is built with an empty title, and the label takes the group's name through this
    // binding when the controller sets it.
    _c->grupAd.bagla(_baslik, [this](const QString& ad) { _baslik->setText(ad); });

    auto* icerik = new QWidget;
    auto* icerikSutun = new QVBoxLayout(icerik);
    icerikSutun->addWidget(new Cerceve(dil().ogreticilerdeAra(), aramaSatiri(_c->arama, _arama, nullptr)));
    _bolumler = new QVBoxLayout;
    icerikSutun->addLayout(_bolumler);
    icerikSutun->addStretch();
    sutun->addWidget(kaydirma(icerik, this), 1);
    connect(_c, &OgreticiListeControllerBase::listelendi, this, [this] { ciz(); });
    ciz();
    ilkKontrolAta(this, _arama);
    _arama->setFocus();
}

// Reads the label itself, so it gives the title as displayed, which is empty as long as no group
// name has arrived.
QString GrupOgreticileriEkran::baslik() const { return _baslik->text(); }

// Same rebuild as in the tutorial list but without a groups section, as the screen already stands
// inside one group.
void GrupOgreticileriEkran::ciz()
{
    bosalt(_bolumler);
    auto ogreticiAc = [this](OgreticiPtr o) { gorevBaslat(_c->ogreticiEkrani(std::move(o))); };
    if (!_c->populer.empty())
        _bolumler->addWidget(ogreticiBolumu(dil().populerOgreticiler(), QStringLiteral("populer"), _c->populer, ogreticiAc));
    _bolumler->addWidget(ogreticiBolumu(dil().tumOgreticiler(), QStringLiteral("tum"), _c->tum, ogreticiAc));
}

// ---- what's new

YeniliklerEkran::YeniliklerEkran(QWidget* ebeveyn) : EkranBase(ebeveyn)
{
    _c = controllerAta(std::make_unique<YeniliklerController>());
    auto* sutun = new QVBoxLayout(this);
    sutun->setContentsMargins(0, 0, 0, 0);
    QToolButton* geri = geriKontrolu(this);
    sutun->addWidget(new AppBarOzel(baslikYazisi(dil().yenilikler()), AppBarOzelSecenek{geri, {}, nullptr, {}, {}}, this));
    auto* icerik = new QWidget;
    auto* icerikSutun = new QVBoxLayout(icerik);
    _bolumler = new QVBoxLayout;
    icerikSutun->addLayout(_bolumler);
    icerikSutun->addStretch();
    sutun->addWidget(kaydirma(icerik, this), 1);
    // Unlike the list screens this one makes no first drawing, so it stays blank until listelendi
    // arrives.
    connect(_c, &YeniliklerController::listelendi, this, [this] { ciz(); });
    // There is no search field here, which leaves the back button as the first control.
    ilkKontrolAta(this, geri);
    geri->setFocus();
}

// Adds one section per version, headed by the version text. The sections all carry the object name
// "surum", so that name alone does not tell them apart.
void YeniliklerEkran::ciz()
{
    bosalt(_bolumler);
    for (const auto& s : _c->surumler)
        _bolumler->addWidget(ogreticiBolumu(StringExtension::toStringDil(std::optional<QString>(s.surum)), QStringLiteral("surum"), s.ogreticiler,
                                            [this](OgreticiPtr o) { gorevBaslat(_c->ogreticiEkrani(std::move(o))); }));
}

// ---- the step viewer

OgreticiDetayEkran::OgreticiDetayEkran(QWidget* ebeveyn) : EkranBase(ebeveyn)
{
    _c = controllerAta(std::make_unique<OgreticiDetayController>());
    // A plain widget paints its palette's window colour only with this switched on; without it the
    // black set below would not be drawn by the screen.
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::black);
    setPalette(pal);
    auto* sutun = new QVBoxLayout(this);
    sutun->setContentsMargins(0, 0, 0, 0);

    auto* bant = new QWidget(this);
    bant->setObjectName(QStringLiteral("ustBant"));
    bant->setAutoFillBackground(true);
    QPalette bp = bant->palette();
    // Alpha 26 of 255 is about a tenth, so the band shows as a faint grey over the black screen.
    bp.setColor(QPalette::Window, QColor(128, 128, 128, 26));
    bant->setPalette(bp);
    auto* satir = new QHBoxLayout(bant);
    auto* kucult = ikonDugme(Ikonlar::tamEkran(), dil().kucultulmus(), bant);
    kucult->setObjectName(QStringLiteral("kucult"));
    auto* kapat = ikonDugme(Ikonlar::kapat(), dil().kapat(), bant);
    kapat->setObjectName(QStringLiteral("kapat"));
    auto* altyazi = ikonDugme(Ikonlar::sembol(QStringLiteral("▤")), dil().aciklama(), bant);
    altyazi->setObjectName(QStringLiteral("altyazi"));
    altyazi->setCheckable(true);
    auto* aciklama = ikonDugme(Ikonlar::sembol(QStringLiteral("ⓘ")), dil().bilgi(), bant);
    aciklama->setObjectName(QStringLiteral("aciklama"));
    _video = erisilebilir(new QPushButton(dil().videoIzle(), bant), dil().videoIzle());
    _video->setObjectName(QStringLiteral("videoIzle"));
    // Stays hidden until sayfalariKur() knows whether the loaded tutorial has a value for it.
    _video->hide();
    satir->addWidget(kucult);
    satir->addStretch();
    satir->addWidget(kapat);
    satir->addWidget(altyazi);
    satir->addWidget(aciklama);
    satir->addStretch();
    satir->addWidget(_video);
    sutun->addWidget(bant);
    connect(kucult, &QToolButton::clicked, this, [this] { gorevBaslat(_c->kapat(true)); });
    connect(kapat, &QToolButton::clicked, this, [this] { gorevBaslat(_c->kapat(false)); });
    connect(altyazi, &QToolButton::clicked, this, [this] { _c->altyaziDegistir(); });
    connect(aciklama, &QToolButton::clicked, this, [this] { gorevBaslat(_c->aciklamaGoster()); });
    connect(_video, &QPushButton::clicked, this, [this] { gorevBaslat(_c->videoIzle()); });
    // A click makes the checkable button flip itself first and then flips altyaziAcik, so
    // setChecked finds both in agreement. A tap on the picture changes only the value, and this
    // binding is what brings the button and its icon along.
    _c->altyaziAcik.bagla(altyazi, [altyazi](bool acik) {
        altyazi->setChecked(acik);
        altyazi->setIcon(Ikonlar::sembol(acik ? QStringLiteral("▤") : QStringLiteral("⊘")));
    });

    _govde = new QWidget(this);
    auto* govdeSutun = new QVBoxLayout(_govde);
    _sayfalar = new QStackedWidget(_govde);
    _sayfalar->setObjectName(QStringLiteral("sayfalar"));
    _sayfalar->installEventFilter(this);
    // Passes a page change on as the new step. The index is -1 when the stack runs empty, and
    // during a rebuild pages come and go without the user turning them, so both cases are kept
    // away from the controller.
    connect(_sayfalar, &QStackedWidget::currentChanged, this, [this](int i) {
        if (i >= 0 && !_kuruluyor)
            _c->sayfaDegisti(i);
    });
    govdeSutun->addWidget(_sayfalar, 1);
    _noktalar = new NoktaSerisi(_govde);
    _noktalar->setObjectName(QStringLiteral("noktalar"));
    govdeSutun->addWidget(_noktalar);
    _govde->hide();
    sutun->addWidget(_govde, 1);

    auto* yukleniyor = new Loader(this);
    // The loader wants a busy flag, the opposite of yuklendiMi, so this value mirrors it inverted.
    // It starts as true and is owned by the screen.
    auto* mesgul = new Gozlenebilir<bool>(true, this);
    yukleniyor->bagla(*mesgul);
    _c->yuklendiMi.bagla(this, [mesgul](bool y) { mesgul->set(!y); });
    connect(_c, &OgreticiDetayController::yuklemeBitti, this, [this] { sayfalariKur(); });
    // Brings the page into line with the step, whatever changed it. The index comparison avoids
    // setting a page that is already current, and the count check covers steps set before any page
    // exists. The callback uses both the stack and the dots, so these are created above.
    _c->adim.bagla(this, [this](int a) {
        if (_sayfalar->count() > 0 && _sayfalar->currentIndex() != a)
            _sayfalar->setCurrentIndex(a);
        noktalariCiz();
    });

    for (auto [k, yon] : {std::pair{Qt::Key_Right, 1}, std::pair{Qt::Key_Left, -1}}) {
        auto* s = new QShortcut(QKeySequence(k), this);
        s->setContext(Qt::WidgetWithChildrenShortcut);
        connect(s, &QShortcut::activated, this, [this, yon] {
            // Steps outside the list are dropped and do not wrap: with 4 steps, Right on step 3
            // gives 4 and nothing happens. With no steps loaded neither key does anything.
            const int yeni = _c->adim() + yon;
            if (yeni >= 0 && yeni < int(_c->adimlar.size()))
                _c->sayfaDegisti(yeni);
        });
    }
    // Escape and Alt+Left close through the controller, like the close button, and do not use
    // geriKontrolu(), which would pop the screen directly. The shortcut context needs the keyboard
    // focus inside this screen.
    auto* kapatKisayol = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    kapatKisayol->setContext(Qt::WidgetWithChildrenShortcut);
    connect(kapatKisayol, &QShortcut::activated, this, [this] { gorevBaslat(_c->kapat(false)); });
    auto* geriKisayol = new QShortcut(QKeySequence(Qt::ALT | Qt::Key_Left), this);
    geriKisayol->setContext(Qt::WidgetWithChildrenShortcut);
    connect(geriKisayol, &QShortcut::activated, this, [this] { gorevBaslat(_c->kapat(false)); });
    ilkKontrolAta(this, kapat);
    kapat->setFocus();
}

// The cast relies on the constructor having stored a NoktaSerisi in _noktalar; nothing else may be
// assigned to that member.
int OgreticiDetayEkran::noktaSayisi() const { return static_cast<NoktaSerisi*>(_noktalar)->adet(); }

void OgreticiDetayEkran::sayfalariKur()
{
    // The first page added becomes current by itself; the step comes from the controller.
    _kuruluyor = true;
    // Index 0 is taken each time because the remaining pages move down. removeWidget only detaches
    // a page, so it has to be deleted separately.
    while (_sayfalar->count() > 0) {
        QWidget* w = _sayfalar->widget(0);
        _sayfalar->removeWidget(w);
        w->deleteLater();
    }
    for (size_t i = 0; i < _c->adimlar.size(); ++i) {
        // Steps and image records are matched by position, so resimler must have at least as many
        // entries as adimlar, in the same order.
        const OgreticiResimEntity& r = _c->resimler[i];
        auto* sayfa = new QWidget;
        sayfa->setObjectName(QStringLiteral("sayfa%1").arg(i));
        auto* d = new QVBoxLayout(sayfa);
        d->setContentsMargins(10, 10, 10, 10);
        auto* resim = new QLabel(sayfa);
        resim->setObjectName(QStringLiteral("resim"));
        resim->setAlignment(Qt::AlignCenter);
        // The small minimum and the ignored size policy keep the pixmap's own size from dictating
        // how large the page, and with it the window, has to be.
        resim->setMinimumSize(1, 1);
        resim->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Ignored);
        // No entry, an entry without bytes and bytes that do not decode all end the same way: the
        // picture area stays empty and the page still shows its caption.
        const auto it = _c->resimBaytlari.find(r.a);
        if (it != _c->resimBaytlari.end() && it->second) {
            QPixmap p;
            // Fits the picture into 800 by 600 without distorting it: 1600x900 becomes 800x450.
            // Smaller pictures are enlarged, so 400x300 becomes 800x600.
            if (p.loadFromData(*it->second))
                resim->setPixmap(p.scaled(800, 600, Qt::KeepAspectRatio, Qt::SmoothTransformation));
        }
        resim->installEventFilter(this);
        d->addWidget(resim, 1);
        auto* yazi = new QLabel(r.e, sayfa);
        yazi->setObjectName(QStringLiteral("altyaziMetni"));
        yazi->setWordWrap(true);
        yazi->setStyleSheet(QStringLiteral("background: rgba(255,255,255,240); color: black; font-size: 20px;"
                                           " font-weight: 500; padding: 16px; border-radius: 10px;"));
        yazi->installEventFilter(this);
        auto* yaziKutusu = new QHBoxLayout;
        yaziKutusu->setContentsMargins(10, 0, 10, 30);
        yaziKutusu->addWidget(yazi);
        d->addLayout(yaziKutusu);
        // The caption already has the page as its parent, so making it visible here cannot open it
        // as a window of its own.
        _c->altyaziAcik.bagla(yazi, [yazi](bool acik) { yazi->setVisible(acik); });
        _sayfalar->addWidget(sayfa);
    }
    // Page changes count again from here on. A step past the last page is not applied, which
    // leaves the first page current; with 5 pages and step 2, the third page is shown.
    _kuruluyor = false;
    if (_c->adim() < _sayfalar->count())
        _sayfalar->setCurrentIndex(_c->adim());
    // The tutorial pointer may be null, so it is tested before its field is read.
    _video->setVisible(_c->ogretici && !_c->ogretici->g.isEmpty());
    _govde->show();
    noktalariCiz();
}

void OgreticiDetayEkran::noktalariCiz()
{
    // The count comes from the controller's steps and not from the stack, so it is right even
    // before the pages are built.
    static_cast<NoktaSerisi*>(_noktalar)->ayarla(int(_c->adimlar.size()), _c->adim());
}

bool OgreticiDetayEkran::eventFilter(QObject* nesne, QEvent* olay)
{
    // A horizontal drag of the mouse or a finger turns the page; a tap on the picture or the
    // caption switches the captions.
    if (olay->type() == QEvent::MouseButtonPress) {
        // Global coordinates let press and release be compared even when they reach different
        // widgets. The press is not consumed and continues to the base class.
        _basilan = static_cast<QMouseEvent*>(olay)->globalPosition().toPoint();
        _suruklemede = true;
    } else if (olay->type() == QEvent::MouseButtonRelease && _suruklemede) {
        // Cleared before anything else, so one press leads to at most one page turn or caption
        // switch, and a release without a recorded press is ignored.
        _suruklemede = false;
        // Pressing at x 300 and releasing at 250 gives -50, a drag to the left, and moves one step
        // forward; +50 moves one back. A distance of exactly 40 still counts as a tap.
        const int dx = static_cast<QMouseEvent*>(olay)->globalPosition().toPoint().x() - _basilan.x();
        if (std::abs(dx) > 40) {
            const int yeni = _c->adim() + (dx < 0 ? 1 : -1);
            if (yeni >= 0 && yeni < int(_c->adimlar.size()))
                _c->sayfaDegisti(yeni);
            // A drag beyond the first or last step is consumed as well, so it does not end up
            // switching the captions.
            return true;
        }
        // The stack's own filter also gets clicks on the margins around the picture and caption;
        // those have no effect.
        if (nesne != _sayfalar)
            _c->altyaziDegistir();
        return true;
    }
    return EkranBase::eventFilter(nesne, olay);
}

// ---- the assistant panel

OgreticiAsistanWidget::OgreticiAsistanWidget(QWidget* ebeveyn)
    : QWidget(ebeveyn), _sahip(std::make_unique<OgreticiAsistanController>()), _c(_sahip.get())
{
    // The style sheet selects by this name, which keeps the background and rounding off the child
    // widgets. A QWidget subclass also needs WA_StyledBackground for such a background to be
    // painted.
    setObjectName(QStringLiteral("OgreticiAsistanWidget"));
    setAttribute(Qt::WA_StyledBackground);
    setStyleSheet(QStringLiteral("#OgreticiAsistanWidget { background: palette(base); border-radius: 16px; }"));
    setMinimumSize(360, 480);
    auto* sutun = new QVBoxLayout(this);

    auto* ust = new QHBoxLayout;
    auto* kapat = ikonDugme(Ikonlar::kapat(), dil().kapat(), this);
    kapat->setObjectName(QStringLiteral("asistanKapat"));
    connect(kapat, &QToolButton::clicked, this, [] { gorevBaslat(OgreticiAsistanController::onKapat()); });
    auto* baslik = new QLabel(dil().asistan(), this);
    baslik->setAlignment(Qt::AlignCenter);
    auto* mesaj = erisilebilir(new QPushButton(dil().mesajYazin(), this), dil().mesajYazin());
    mesaj->setObjectName(QStringLiteral("mesajYazin"));
    mesaj->setFlat(true);
    connect(mesaj, &QPushButton::clicked, this, [] { gorevBaslat(OgreticiAsistanController::mesajEkrani()); });
    auto* menuDugme = ikonDugme(Ikonlar::sembol(QStringLiteral("⋮")), dil().menuyuAc(), this);
    menuDugme->setObjectName(QStringLiteral("menu"));
    menuDugme->setPopupMode(QToolButton::InstantPopup);
    auto* menu = new QMenu(menuDugme);
    // The numbers are the keys that menuSecildi() switches on, so an entry added here needs a case
    // there.
    const std::pair<int, QString> girdiler[] = {
        {1, dil().ogreticiler()}, {2, dil().yenilikler()}, {3, dil().itemAyarlari(dil().asistan())}};
    for (const auto& [deger, metin] : girdiler) {
        QAction* a = menu->addAction(metin);
        a->setData(deger);
        connect(a, &QAction::triggered, this, [this, d = deger] { menuSecildi(d); });
    }
    menuDugme->setMenu(menu);
    ust->addWidget(kapat);
    ust->addWidget(baslik, 1);
    ust->addWidget(mesaj);
    ust->addWidget(menuDugme);
    sutun->addLayout(ust);
    auto* ayrac = new QFrame(this);
    ayrac->setFrameShape(QFrame::HLine);
    sutun->addWidget(ayrac);
    sutun->addWidget(aramaSatiri(_c->arama, _arama, this));

    _sonuc = new QWidget;
    _sonuc->setObjectName(QStringLiteral("sonucAlani"));
    // Lets eventFilter() see clicks that land on the free area around the sections.
    _sonuc->installEventFilter(this);
    auto* sonucSutun = new QVBoxLayout(_sonuc);
    _bolumler = new QVBoxLayout;
    sonucSutun->addLayout(_bolumler);
    sonucSutun->addStretch();
    sutun->addWidget(kaydirma(_sonuc, this), 1);

    auto* esc = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    esc->setContext(Qt::WidgetWithChildrenShortcut);
    connect(esc, &QShortcut::activated, this, [] { gorevBaslat(OgreticiAsistanController::onKapat()); });

    // The signal is connected before baslat() and hazirla() are called, so a listing they bring
    // about is not missed.
    connect(_c, &OgreticiListeControllerBase::listelendi, this, [this] { ciz(); });
    ciz();
    _c->baslat();
    _c->hazirla();
    // Focus given to the panel as a whole lands in the search field.
    setFocusProxy(_arama);
    _arama->setFocus();
}

// The body runs before the members are destroyed, so the controller owned by _sahip is still alive
// for this call.
OgreticiAsistanWidget::~OgreticiAsistanWidget()
{
    _c->kapat();
}

void OgreticiAsistanWidget::menuSecildi(int deger)
{
    switch (deger) {
    case 1:
        gorevBaslat(OgreticiAsistanController::ekranAc(YardimRota::ogreticiler));
        break;
    case 2:
        gorevBaslat(OgreticiAsistanController::ekranAc(YardimRota::yenilikler));
        break;
    case 3:
        gorevBaslat(OgreticiAsistanController::asistanAyar());
        break;
    default:
        break;
    }
}

// These chip callbacks capture nothing and call static controller functions, so the work they
// start does not depend on the panel staying open.
void OgreticiAsistanWidget::ciz()
{
    bosalt(_bolumler);
    if (!_c->gruplar.empty())
        _bolumler->addWidget(grupBolumu(_c->gruplar, [](OgreticiGrupEntity g) {
            gorevBaslat(OgreticiAsistanController::ogreticiGrupEkrani(std::move(g)));
        }));
    auto ac = [](OgreticiPtr o) { gorevBaslat(OgreticiAsistanController::ogreticiEkrani(std::move(o))); };
    if (!_c->populer.empty())
        _bolumler->addWidget(ogreticiBolumu(dil().populerOgreticiler(), QStringLiteral("populer"), _c->populer, ac));
    _bolumler->addWidget(ogreticiBolumu(dil().tumOgreticiler(), QStringLiteral("tum"), _c->tum, ac));
}

bool OgreticiAsistanWidget::eventFilter(QObject* nesne, QEvent* olay)
{
    // A click on the result area beside the chips closes the panel.
    if (nesne == _sonuc && olay->type() == QEvent::MouseButtonRelease) {
        gorevBaslat(OgreticiAsistanController::onKapat());
        return true;
    }
    return QWidget::eventFilter(nesne, olay);
}

// A shown screen puts the keyboard on its first control, so its keys work at once.
void OgreticilerEkran::showEvent(QShowEvent* olay)
{
    // The constructor's focus request comes before the screen is visible, so it is repeated on
    // every show, after the base class has handled the event.
    EkranBase::showEvent(olay);
    if (QWidget* w = ilkKontrol())
        w->setFocus();
}

void GrupOgreticileriEkran::showEvent(QShowEvent* olay)
{
    EkranBase::showEvent(olay);
    if (QWidget* w = ilkKontrol())
        w->setFocus();
}

void YeniliklerEkran::showEvent(QShowEvent* olay)
{
    EkranBase::showEvent(olay);
    if (QWidget* w = ilkKontrol())
        w->setFocus();
}

// Focus inside the screen is also what makes its arrow, Escape and Alt+Left shortcuts respond,
// since their context is limited to the screen and its children.
void OgreticiDetayEkran::showEvent(QShowEvent* olay)
{
    EkranBase::showEvent(olay);
    if (QWidget* w = ilkKontrol())
        w->setFocus();
}

// ---- routes

void OgreticiRota::kaydet()
{
    // Only factories are stored, so no screen or controller exists until a route is opened, and
    // each call builds a fresh one.
    Navigasyon& n = Navigasyon::instance();
    n.kaydet(YardimRota::ogreticiler, [] { return new OgreticilerEkran; });
    n.kaydet(YardimRota::grupOgreticileri, [] { return new GrupOgreticileriEkran; });
    n.kaydet(YardimRota::yenilikler, [] { return new YeniliklerEkran; });
    n.kaydet(YardimRota::ogreticiDetay, [] { return new OgreticiDetayEkran; });
    // The floating button service gets the assistant panel through a factory too, and passes the
    // parent that will own it.
    YuzenDugmeServis::inst().asistanPaneliUretici = [](QWidget* ebeveyn) -> QWidget* {
        return new OgreticiAsistanWidget(ebeveyn);
    };
}
