/*
 * Builds the text screen, the role choice and the list of other applications, and registers their
 * routes. The screens share three helpers: a coloured title bar, a card that acts as a button and
 * a scroll area around the content. Actions that wait run as coroutines whose task is dropped at
 * the click, so code that touches the screen after a wait first checks that it still exists and is
 * the current one.
 */
#include "arayuz/view/yardim/yardim_ekranlari.h"

#include "arayuz/ayar/ayar_servis.h"
#include "arayuz/ayar/dil/dil_genel.h"
#include "arayuz/ayar/genel_ayar.h"
#include "arayuz/core/applikasyon.h"
#include "arayuz/io/helper/internet_helper.h"
#include "arayuz/io/servis/dagitim_ayar.h"
#include "arayuz/motor/navigasyon.h"
#include "arayuz/view/yardim/yardim.h"
#include "arayuz/view/yardim/yardim_servis.h"
#include "arayuz/view/yardim/yardim_sol_menu.h"
#include "arayuz/widget/dialog/dialoglar.h"
#include "arayuz/widget/erisim.h"
#include "arayuz/widget/geri_dugmesi.h"
#include "arayuz/widget/ikonlar.h"
#include "arayuz/widget/kok/uygulama_koku.h"
#include "arayuz/widget/tema.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include <qcoro/qcorotimer.h>

#include <chrono>

namespace {

const DilGenel& yardimEkranDil() { return DilGenel::inst(); }

// The action widget may be created without a parent; the bar adopts it here. Without a back button
// a 12 pixel gap keeps the title off the edge.
QWidget* yardimEkranBar(QWidget* ebeveyn, const QString& baslik, bool geri, QWidget* eylem = nullptr)
{
    auto* bar = new QFrame(ebeveyn);
    bar->setObjectName(QStringLiteral("bar"));
    bar->setAutoFillBackground(true);
    // Child widgets inherit the palette, so the title turns white without a style of its own.
    QPalette p = bar->palette();
    p.setColor(QPalette::Window, UygulamaKoku::birincilRenk);
    p.setColor(QPalette::WindowText, Qt::white);
    p.setColor(QPalette::ButtonText, Qt::white);
    bar->setPalette(p);
    auto* satir = new QHBoxLayout(bar);
    satir->setContentsMargins(4, 6, 8, 6);
    if (geri)
        satir->addWidget(new GeriDugmesi(bar));
    else
        satir->addSpacing(12);
    auto* l = new QLabel(baslik, bar);
    l->setObjectName(QStringLiteral("baslik"));
    QFont f = l->font();
    f.setPixelSize(18);
    f.setWeight(QFont::Medium);
    l->setFont(f);
    // The stretch gives the title all spare width, which pushes the action to the far end.
    satir->addWidget(l, 1);
    if (eylem) {
        eylem->setParent(bar);
        satir->addWidget(eylem);
    }
    return bar;
}

// A bordered card that acts as one button: a click, Enter or Space.
class YardimKartCercevesi : public QFrame {
public:
    YardimKartCercevesi(QWidget* ebeveyn, std::function<void()> eylem) : QFrame(ebeveyn), _eylem(std::move(eylem)) {}

protected:
    void mouseReleaseEvent(QMouseEvent* e) override
    {
        // Releasing outside the card cancels the click, as with an ordinary button.
        if (e->button() == Qt::LeftButton && rect().contains(e->position().toPoint()) && _eylem)
            _eylem();
    }

private:
    std::function<void()> _eylem;
};

QFrame* yardimKart(QWidget* ebeveyn, const QString& ad, std::function<void()> eylem)
{
    // The action is copied here for the mouse and moved below into Erisim::dugme() together with
    // the spoken name, so both ways of pressing run the same code.
    auto* k = new YardimKartCercevesi(ebeveyn, eylem);
    k->setObjectName(QStringLiteral("kart"));
    // The selector goes by object name, which keeps the border off the labels inside the card. A
    // card given another name would lose this look.
    k->setStyleSheet(QStringLiteral("#kart { border: 1px solid #8E9099; border-radius: 14px; background: palette(base); }"));
    k->setCursor(Qt::PointingHandCursor);
    Erisim::dugme(k, std::move(eylem), ad);
    return k;
}

// Its controls are the Tab stops; given a name, the area is one itself (its content has none that
// the keys can reach, and the keys scroll it).
QScrollArea* yardimKaydirma(QWidget* ebeveyn, QWidget* icerik, const QString& ad = {})
{
    auto* a = new QScrollArea(ebeveyn);
    if (ad.isEmpty())
        a->setFocusPolicy(Qt::NoFocus);
    else
        a->setAccessibleName(ad);
    // Lets the content follow the width of the area, so that wrapped labels break their lines to
    // fit.
    a->setWidgetResizable(true);
    a->setFrameShape(QFrame::NoFrame);
    a->setWidget(icerik);
    return a;
}

} // namespace

// --- about ---

void HakkindaController::yuklendi()
{
    // The text comes only from the argument. Opened without one, the screen has nothing to show
    // and takes itself off.
    if (const auto* a = argumentAs<HakkindaControllerArgument>()) {
        metin.set(a->metin);
        return;
    }
    Navigasyon& nav = Navigasyon::instance();
    // pop() works on the current screen, so it is called only while that screen belongs to this
    // controller.
    if (nav.mevcut() && nav.mevcut()->controller() == this)
        nav.pop();
}

HakkindaEkran::HakkindaEkran(QWidget* ebeveyn) : EkranBase(ebeveyn)
{
    setObjectName(QStringLiteral("HakkindaEkran"));
    // Needed before the label is bound below, as the binding goes through _c.
    _c = controllerAta(std::make_unique<HakkindaController>());
    const DilGenel& dil = yardimEkranDil();
    auto* yaz = new QPushButton(dil.mesajYazin());
    yaz->setObjectName(QStringLiteral("mesajYazin"));
    yaz->setFlat(true);
    yaz->setFocusPolicy(Qt::StrongFocus);
    yaz->setStyleSheet(QStringLiteral("QPushButton { color: white; }"));
    auto* sutun = new QVBoxLayout(this);
    sutun->setContentsMargins(0, 0, 0, 0);
    sutun->addWidget(yardimEkranBar(this, dil.kullanimKosullari(), true, yaz));
    auto* kart = new QFrame;
    kart->setObjectName(QStringLiteral("metinKarti"));
    auto* kd = new QVBoxLayout(kart);
    kd->setContentsMargins(8, 8, 8, 8);
    auto* metin = new QLabel(kart);
    metin->setObjectName(QStringLiteral("metin"));
    metin->setWordWrap(true);
    metin->setTextFormat(Qt::PlainText);
    metin->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    // Set after the interaction flags, because setTextInteractionFlags() changes the focus policy
    // itself.
    metin->setFocusPolicy(Qt::StrongFocus);
    // A wrapped text takes its own direction for its alignment: Latin terms would stand at the
    // left of a right-to-left screen.
    metin->setAlignment(Qt::AlignAbsolute | Qt::AlignTop | (GenelAyar::inst().isRtl() ? Qt::AlignRight : Qt::AlignLeft));
    QFont f = metin->font();
    f.setPixelSize(16);
    metin->setFont(f);
    kd->addWidget(metin);
    kd->addStretch(1);
    sutun->addWidget(yardimKaydirma(this, kart), 1);
    // The label follows the controller's text. The accessible name is cut to 200 characters, so a
    // screen reader is not given the whole document as a name.
    _c->metin.bagla(metin, [metin](const QString& m) {
        metin->setText(m);
        metin->setAccessibleName(m.left(200));
    });
    QPointer<HakkindaEkran> self(this);
    connect(yaz, &QPushButton::clicked, this, [self] {
        // A further click that arrives once another screen is on top does nothing.
        Navigasyon& nav = Navigasyon::instance();
        if (!self || nav.mevcut() != self)
            return;
        // Popping before pushing replaces this screen, so going back from the message screen does
        // not return here.
        nav.pop();
        nav.push(YardimRota::mesaj);
    });
}

// --- role choice ---

std::vector<KurulumEkran::Rol> KurulumEkran::roller()
{
    const DilGenel& dil = yardimEkranDil();
    // The last value tells whether the role may use the application. It is true for the teacher
    // alone and decides which of the two role coroutines a card starts.
    return {{dil.benBirOgretmenim(), QStringLiteral("✎"), true},
            {dil.benBirOgrenciyim(), QStringLiteral("☺"), false},
            {dil.diger(), QStringLiteral("?"), false}};
}

QCoro::Task<void> KurulumEkran::dialogGoster()
{
    const DilGenel& dil = yardimEkranDil();
    // Both role paths wait for this same notice, and its answer is not used.
    DialogSecenek s;
    s.baslik = dil.uygulamaIle();
    s.mesaj = dil.morvenaAciklama() + QStringLiteral("\n\n") + dil.ogretmenDegilsenizAppSilin();
    s.olumluYazi = dil.tamam();
    auto t = Dialoglar::goster(std::move(s));
    co_await t;
}

QCoro::Task<void> KurulumEkran::kullanabilir()
{
    // Guards the screen across both waits below, either of which may outlast it.
    QPointer<KurulumEkran> self(this);
    auto d = dialogGoster();
    co_await d;
    // The closed dialog goes first: whoever waits for this screen may open the next one at once.
    auto bekle = QCoro::sleepFor(std::chrono::milliseconds(0));
    // Even a timer of zero length fires from the event loop, so the code goes on in a later pass
    // and not inside the closing of the dialog.
    co_await bekle;
    // The user may have left during the waits; popping then would close some other screen.
    Navigasyon& nav = Navigasyon::instance();
    if (!self || nav.mevcut() != self)
        co_return;
    nav.overlaylariKapat();
    // Of the two role paths only this one closes the screen; after kullanamaz() it stays open and
    // another card can be pressed.
    nav.pop(true);
}

QCoro::Task<void> KurulumEkran::kullanamaz()
{
    // Stored before the notice, so the choice is recorded even if the dialog is never closed.
    GenelAyar::inst().ayarServis().setIsHedefKitleDisindanKullanici(true);
    auto d = dialogGoster();
    co_await d;
}

KurulumEkran::KurulumEkran(QWidget* ebeveyn) : EkranBase(ebeveyn)
{
    setObjectName(QStringLiteral("KurulumEkran"));
    const DilGenel& dil = yardimEkranDil();
    auto* sutun = new QVBoxLayout(this);
    sutun->setContentsMargins(0, 0, 0, 0);
    // Back leaves without a role: the main screen asks again next time.
    sutun->addWidget(yardimEkranBar(this, dil.mesleginizNedir(), true));
    auto* icerik = new QWidget;
    auto* kartlar = new QVBoxLayout(icerik);
    kartlar->setContentsMargins(16, 16, 16, 16);
    kartlar->setSpacing(12);
    // The brightness is asked for only when the settings service exists; without it the icons take
    // the light theme's colour.
    const bool koyu = GenelAyar::inst().hasAyarServis() && GenelAyar::inst().brightness() == Brightness::dark;
    for (const Rol& r : roller()) {
        QPointer<KurulumEkran> self(this);
        // Copied out because r refers to a list that lives only as long as this loop, while the
        // click comes later.
        const bool kullanir = r.kullanabilir;
        auto* k = yardimKart(icerik, r.metin, [self, kullanir] {
            if (!self)
                return;
            // Dropping the task does not stop it: a QCoro coroutine runs on without its handle.
            auto t = kullanir ? self->kullanabilir() : self->kullanamaz();
            Q_UNUSED(t);
        });
        k->setObjectName(QStringLiteral("kart"));
        auto* satir = new QHBoxLayout(k);
        satir->setContentsMargins(16, 16, 16, 16);
        satir->setSpacing(16);
        auto* ikon = new QLabel(k);
        ikon->setFixedSize(58, 58);
        // Drawn at 58 pixels to fill the fixed size of the label.
        ikon->setPixmap(WidgetTema::boyaliIkon(Ikonlar::sembol(r.ikon), koyu ? QColor(Qt::white) : UygulamaKoku::birincilRenk, 58));
        satir->addWidget(ikon);
        auto* l = new QLabel(r.metin, k);
        QFont f = l->font();
        f.setPixelSize(24);
        l->setFont(f);
        l->setWordWrap(true);
        satir->addWidget(l, 1);
        kartlar->addWidget(k);
    }
    kartlar->addStretch(1);
    sutun->addWidget(yardimKaydirma(this, icerik), 1);
}

// --- other apps ---

std::vector<DigerUygulamalarEkran::Uygulama> DigerUygulamalarEkran::uygulamalar()
{
    const DilGenel& dil = yardimEkranDil();
    // The store ids are the deployment's; an application without them cannot be opened here.
    const auto uygulama = [](int kimlik, const char* ad, QString aciklama, const char* resim) {
        // The same number identifies the application in this list and in the deployment settings,
        // so changing it here alone would fetch the wrong store entries.
        return Uygulama{kimlik, QLatin1String(ad), std::move(aciklama), QLatin1String(resim),
                        DagitimAyar::deger(dagitim::digerUygulamaAndroid(kimlik)),
                        DagitimAyar::deger(dagitim::digerUygulamaIos(kimlik))};
    };
    // The first entry has to stay first: its store fields start empty and are filled by index
    // below.
    std::vector<Uygulama> hepsi = {
        {1, QStringLiteral("Morvena"), dil.morvenaAciklama(), QStringLiteral("M"), QString(), QString()},
        uygulama(2, "Ruvasto", dil.ruvastoAciklama(), "R"),
        uygulama(dagitim::quiloraUygulamasi, "Quilora", dil.quiloraAciklama(), "Q"),
        uygulama(4, "Quendal", dil.quendalAciklama(), "Q"),
        uygulama(6, "Vimoro", dil.vimoroAciklama(), "V"),
        uygulama(7, "Brevlin", dil.brevlinAciklama(), "B"),
    };
    const GenelAyar& g = GenelAyar::inst();
    // The running application's own stores are the ones it was given at start.
    if (g.androidPaketAdi)
        hepsi[0].paket = *g.androidPaketAdi;
    if (g.iosMagazaYolu)
        hepsi[0].iosYolu = *g.iosMagazaYolu;
    // An id of 0 counts as 1. So 0 removes Morvena from the list and 4 removes Quendal, and the
    // running application does not offer itself.
    const int kendi = g.uygulamaId == 0 ? 1 : g.uygulamaId;
    std::erase_if(hepsi, [kendi](const Uygulama& u) { return u.kimlik == kendi; });
    return hepsi;
}

QString DigerUygulamalarEkran::magazaAdresi(const Uygulama& u)
{
    // Platforms other than iOS, the desktop among them, get the Google Play address.
    return Applikasyon::isIos() ? GenelAyar::appStoreAdresi(u.iosYolu) : GenelAyar::googlePlayAdresi(u.paket);
}

QCoro::Task<void> DigerUygulamalarEkran::uygulamayaTiklandi(int kimlik)
{
    // The list is built again and searched by id. An id that is not in it, such as the running
    // application's own, opens nothing. The loop keeps the list alive while the page is being
    // opened, so u stays valid across the wait.
    for (const Uygulama& u : uygulamalar())
        if (u.kimlik == kimlik) {
            auto t = InternetHelper::webSayfasiniAc(magazaAdresi(u));
            co_await t;
            co_return;
        }
}

DigerUygulamalarEkran::DigerUygulamalarEkran(QWidget* ebeveyn) : EkranBase(ebeveyn)
{
    setObjectName(QStringLiteral("DigerUygulamalarEkran"));
    auto* sutun = new QVBoxLayout(this);
    sutun->setContentsMargins(0, 0, 0, 0);
    sutun->addWidget(yardimEkranBar(this, yardimEkranDil().digerUygulamalar(), true));
    auto* icerik = new QWidget;
    auto* kartlar = new QVBoxLayout(icerik);
    kartlar->setContentsMargins(12, 12, 12, 12);
    kartlar->setSpacing(10);
    for (const Uygulama& u : uygulamalar()) {
        // The card keeps just the number, since u is gone when the click comes. It needs no
        // pointer to the screen either, as the called method does not use one.
        const int kimlik = u.kimlik;
        auto* k = yardimKart(icerik, u.ad, [kimlik] {
            auto t = uygulamayaTiklandi(kimlik);
            Q_UNUSED(t);
        });
        auto* satir = new QHBoxLayout(k);
        satir->setContentsMargins(12, 12, 12, 12);
        satir->setSpacing(12);
        // A lettered tile in place of the application's picture.
        auto* resim = new QLabel(u.resim, k);
        resim->setFixedSize(40, 40);
        resim->setAlignment(Qt::AlignCenter);
        resim->setStyleSheet(QStringLiteral("background: #295ACD; color: white; border-radius: 8px; font-weight: bold;"));
        // Keeps the tile level with the name when a long description wraps over several lines.
        satir->addWidget(resim, 0, Qt::AlignTop);
        auto* metinler = new QVBoxLayout;
        auto* ad = new QLabel(u.ad, k);
        ad->setObjectName(QStringLiteral("ad"));
        QFont f = ad->font();
        f.setPixelSize(20);
        ad->setFont(f);
        auto* aciklama = new QLabel(u.aciklama, k);
        aciklama->setWordWrap(true);
        metinler->addWidget(ad);
        metinler->addWidget(aciklama);
        // Without its store page the card stays, greyed, and says why.
        if (magazaAdresi(u).isEmpty()) {
            auto* yok = new QLabel(yardimEkranDil().buKurulumdaKullanilamiyor(), k);
            yok->setObjectName(QStringLiteral("kurulumdaYok"));
            metinler->addWidget(yok);
            // Qt gives a disabled widget no mouse or key input and disables its children with it,
            // so neither way of pressing the card works.
            k->setEnabled(false);
        }
        satir->addLayout(metinler, 1);
        kartlar->addWidget(k);
    }
    kartlar->addStretch(1);
    // The cards of the applications that cannot be opened here are greyed and take no keys.
    sutun->addWidget(yardimKaydirma(this, icerik, yardimEkranDil().digerUygulamalar()), 1);
}

void YardimEkranlari::kaydet(const QString& kurulumRota)
{
    // Routes are registered with a function that creates the screen, so each opening can get a
    // fresh one.
    Navigasyon& n = Navigasyon::instance();
    n.kaydet(YardimRota::hakkinda, [] { return new HakkindaEkran; });
    n.kaydet(YardimRota::digerUygulamalar, [] { return new DigerUygulamalarEkran; });
    // An empty route name leaves the role choice unregistered.
    if (!kurulumRota.isEmpty())
        n.kaydet(kurulumRota, [] { return new KurulumEkran; });
    // The share widget receives its action from here; YardimServis is looked up when the action
    // runs, not during registration.
    UygulamayiPaylasWidget::paylasimEylemi = [] { return YardimServis::inst().uygulamayiPaylas(); };
}
