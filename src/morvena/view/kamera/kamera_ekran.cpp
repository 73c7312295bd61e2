/*
 * Runs the camera reading screen by switching on the controller's kameraAktif between a busy
 * overlay with a restart button and a camera view stacked from four child widgets. The constructor
 * builds the bar, the overlay and an empty content widget, then binds to the controller and starts
 * the camera from the event loop. A change of kameraAktif builds or drops the view in
 * icerigiGuncelle, which goes on to refresh the names and the geometry. No layout manager places
 * these main parts, so a change of size or text has to end in yerlestir.
 */
#include "morvena/view/kamera/kamera_ekran.h"

#include "arayuz/ayar/dil/dil_genel.h"
#include "arayuz/io/helper/internet_helper.h"
#include "arayuz/io/servis/servis_ayar.h"
#include "arayuz/motor/navigasyon.h"
#include "arayuz/motor/navigasyon_geri.h"
#include "arayuz/motor/varlik_paketi.h"
#include "arayuz/widget/ikonlar.h"
#include "arayuz/widget/liste_parcalari.h"
#include "arayuz/widget/tema.h"
#include "morvena/core/dil.h"
#include "morvena/view/cevap/cevap_servis.h"
#include "morvena/view/kagit/kagit_ayar_widgetlari.h"
#include "morvena/view/kamera/kagit_widget.h"
#include "morvena/view/kamera/kagitlar_modal.h"
#include "morvena/view/kamera/kamera_widget.h"
#include "morvena/view/kamera/mesaj_widget.h"
#include "morvena/view/optik_form/disari_aktar/onizleme_controller.h"

#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QResizeEvent>
#include <QTimer>
#include <QToolButton>
#include <QHBoxLayout>
#include <QVBoxLayout>

namespace kamera {

namespace {

constexpr int kameraEkranCubukYukseklik = 44;

QToolButton* kameraEkranDugme(QWidget* ebeveyn, const QString& ad, const QIcon& ikon, const QString& ipucu)
{
    auto* b = new QToolButton(ebeveyn);
    b->setObjectName(ad);
    // White over the camera image.
    b->setIcon(QIcon(WidgetTema::boyaliIkon(ikon, Qt::white)));
    b->setToolTip(ipucu);
    b->setAccessibleName(ipucu);
    b->setFocusPolicy(Qt::StrongFocus);
    b->setAutoRaise(true);
    return b;
}

// Returns an empty icon when the asset is missing or cannot be decoded as SVG, so the menu entry
// then shows its text alone.
QIcon kameraEkranSvg(const QString& yol)
{
    QPixmap resim;
    if (const auto bayt = VarlikPaketi::bayt(yol))
        resim.loadFromData(*bayt, "SVG");
    return resim.isNull() ? QIcon() : QIcon(resim);
}

}

KameraEkran::KameraEkran(QWidget* ebeveyn) : EkranBase(ebeveyn)
{
    _c = controllerAta(std::make_unique<KameraController>());

    // Bottom to top: the busy overlay or the camera content, then the top bar over both.
    _yukleniyor = new QWidget(this);
    _yukleniyor->setObjectName(QStringLiteral("yukleniyor"));
    auto* yenile = new QPushButton(Dil::inst().kamerayiYenile());
    yenile->setObjectName(QStringLiteral("kamerayiYenile"));
    yenile->setAccessibleName(yenile->text());
    yenile->setFocusPolicy(Qt::StrongFocus);
    connect(yenile, &QPushButton::clicked, this, [this] { _c->kamerayiBaslat(); });
    auto* loader = new Loader(_yukleniyor);
    LoaderSecenek ls;
    ls.gorunur = true;
    ls.ozelDugme = yenile;
    ls.iptalGoster = true;  // the common overlay's cancel: nothing to cancel here
    ls.iptalYazi = DilGenel::inst().iptal();
    loader->ayarla(ls);
    if (auto* iptal = loader->iptalDugmesi()) {
        iptal->setAccessibleName(DilGenel::inst().iptal());
        iptal->setFocusPolicy(Qt::StrongFocus);
    }

    _kameraIcerik = new QWidget(this);
    _kameraIcerik->setObjectName(QStringLiteral("kameraIcerik"));

    _cubuk = new QWidget(this);
    _cubuk->setObjectName(QStringLiteral("menuWidget"));
    _cubuk->setAttribute(Qt::WA_StyledBackground);
    // The id selector keeps the translucent fill on the bar itself; a bare rule would pass down to
    // the buttons in it.
    _cubuk->setStyleSheet(QStringLiteral("#menuWidget { background: rgba(0, 0, 0, 40); }"));
    ustCubukKur(_cubuk);

    // Bound after the overlay, the content widget and the bar exist, because icerigiGuncelle uses
    // them without a null check.
    _c->kameraAktif.bagla(this, [this](bool) { icerigiGuncelle(); });
    connect(_c, &KameraController::kagitServisDegisti, this, &KameraEkran::adlariGuncelle);
    // The back keys close an open panel first, then go back.
    NavigasyonGeri::kisayollariKur(this, [this] { geriTusu(); });
    // After the first frame: the coach marks get their context and the camera starts.
    QTimer::singleShot(0, this, [this] {
        // The registered factory creates the screen without a parent, so window() called in the
        // constructor would return the screen itself. With this as the timer's context, the call
        // is dropped if the screen is deleted first.
        _c->ogretici.baglam = window();
        _c->kamerayiBaslat();
    });
}

KameraEkran::~KameraEkran() { _c->kameraBaglantisiniBirak(); }

void KameraEkran::kaydet()
{
    Navigasyon::instance().kaydet(QLatin1String(kameraEkranRota), [] { return new KameraEkran; });
}

void KameraEkran::ustCubukKur(QWidget* cubuk)
{
    const DilGenel& g = DilGenel::inst();
    auto* satir = new QHBoxLayout(cubuk);
    satir->setContentsMargins(4, 0, 4, 0);
    auto* geri = kameraEkranDugme(cubuk, QStringLiteral("geri"), Ikonlar::geri(), g.geri());
    connect(geri, &QToolButton::clicked, this, [this] { onGeri(); });
    satir->addWidget(geri);

    // The form's name; a press opens its preview.
    _formAd = new QToolButton(cubuk);
    _formAd->setObjectName(QStringLiteral("optikForm"));
    _formAd->setAutoRaise(true);
    _formAd->setFocusPolicy(Qt::StrongFocus);
    _formAd->setToolButtonStyle(Qt::ToolButtonTextOnly);
    // Ignored with stretch 1 gives the name the width the buttons leave over, so a long form name
    // cannot force the bar wider; the tooltip carries it in full.
    _formAd->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    _formAd->setStyleSheet(QStringLiteral("QToolButton { color: white; }"));
    connect(_formAd, &QToolButton::clicked, this, [this] { formuOnizle(); });
    satir->addWidget(_formAd, 1);
    _c->ogretici.optikForm = _formAd;

    auto* yardim = kameraEkranDugme(cubuk, QStringLiteral("keyYardim"), Ikonlar::sembol(QStringLiteral("?")), g.yardim());
    connect(yardim, &QToolButton::clicked, this, [this] { onYardim(); });
    satir->addWidget(yardim);
    _c->ogretici.keyYardim = yardim;

    auto* ayarlar = kameraEkranDugme(cubuk, QStringLiteral("ayarlar"), Ikonlar::disli(), g.ayarlar());
    connect(ayarlar, &QToolButton::clicked, this, [this] { onAyarlar(); });
    satir->addWidget(ayarlar);
    _c->ogretici.ayarlar = ayarlar;

    auto* menu = kameraEkranDugme(cubuk, QStringLiteral("menu"), Ikonlar::sembol(QStringLiteral("⋮")), g.menuyuAc());
    menu->setPopupMode(QToolButton::InstantPopup);
    // Parented to the button because setMenu does not take ownership; the menu is deleted with the
    // button.
    auto* m = new QMenu(menu);
    m->setObjectName(QStringLiteral("kameraMenu"));
    QAction* yenile = m->addAction(Ikonlar::esitleme(), Dil::inst().kamerayiYenile(), this, [this] { _c->kamerayiBaslat(); });
    yenile->setObjectName(QStringLiteral("kamerayiYenileEylem"));
    QAction* kagitlar = m->addAction(kameraEkranSvg(QStringLiteral("svg/kagitlar.svg")), Dil::inst().kagitlar(), this,
                                     [this] { kagitlariGoster(); });
    kagitlar->setObjectName(QStringLiteral("kagitlarEylem"));
    menu->setMenu(m);
    satir->addWidget(menu);
}

// Compares the flag with whether a view exists, so a repeated value neither builds a second view
// nor drops one twice. The names come after the building because a new exam label starts empty.
void KameraEkran::icerigiGuncelle()
{
    const bool aktif = _c->kameraAktif();
    if (aktif && !_kameraWidget)
        kameraGorunumunuKur();
    else if (!aktif && _kameraWidget)
        kameraGorunumunuKaldir();
    _yukleniyor->setVisible(!aktif);
    _kameraIcerik->setVisible(aktif);
    adlariGuncelle();
}

// The paper service, its answer service and the exam may each be absent, and a gap gives an empty
// text. The form button's accessible name then falls back to the generic label, so a screen reader
// still has something to announce.
void KameraEkran::adlariGuncelle()
{
    auto servis = _c->kagitServis();
    const QString ad = servis && servis->cevapServis ? servis->cevapServis->optikForm.c : QString();
    _formAd->setText(ad);
    _formAd->setToolTip(ad);
    _formAd->setAccessibleName(ad.isEmpty() ? Dil::inst().optikForm() : ad);
    if (_sinavBilgi) {
        const QString sinavAd = servis && servis->cevapServis && servis->cevapServis->sinav ? servis->cevapServis->sinav->c : QString();
        _sinavBilgi->yazi()->setText(sinavAd);
        _sinavBilgi->yazi()->setAccessibleName(sinavAd);
    }
    yerlestir();
}

// Creation order is stacking order: preview at the bottom, then the paper panel, the exam name and
// the message bar. Qt does not show children added to an already visible parent, hence the
// explicit show().
void KameraEkran::kameraGorunumunuKur()
{
    _kameraWidget = new KameraWidget(_c, _kameraIcerik);
    _kagitWidget = new KagitWidget(_c, _kameraIcerik);
    _sinavBilgi = new kagit::kamera::SinavBilgiWidget(QString(), _c->ayar, _kameraIcerik);
    _mesajWidget = new MesajWidget(_c, _kameraIcerik);
    connect(_mesajWidget, &MesajWidget::kagitlarIstendi, this, [this] { kagitlariGoster(); });
    connect(_mesajWidget, &MesajWidget::boyutDegisti, this, [this] { yerlestir(); });
    for (QWidget* w : {static_cast<QWidget*>(_kameraWidget), static_cast<QWidget*>(_kagitWidget), static_cast<QWidget*>(_sinavBilgi),
                       static_cast<QWidget*>(_mesajWidget)})
        w->show();
}

void KameraEkran::kameraGorunumunuKaldir()
{
    // A new view comes with the next camera; the panel going now resumes reading if it was open.
    for (QWidget* w : {static_cast<QWidget*>(_kameraWidget), static_cast<QWidget*>(_kagitWidget), static_cast<QWidget*>(_sinavBilgi),
                       static_cast<QWidget*>(_mesajWidget)}) {
        if (!w)
            continue;
        w->hide();
        w->deleteLater();
    }
    // deleteLater leaves the widgets alive until the event loop runs, and a QPointer clears itself
    // only on destruction. Without these resets a camera starting before then would find the old
    // view and icerigiGuncelle would build no new one.
    _kameraWidget = nullptr;
    _kagitWidget = nullptr;
    _sinavBilgi = nullptr;
    _mesajWidget = nullptr;
}

void KameraEkran::paintEvent(QPaintEvent*)
{
    // Dark like the camera view, with or without a camera, so the white bar reads on it.
    QPainter p(this);
    p.fillRect(rect(), Qt::black);
}

void KameraEkran::resizeEvent(QResizeEvent* olay)
{
    EkranBase::resizeEvent(olay);
    yerlestir();
}

// Safe to call in either state: the camera widgets are tested one by one, since they exist only
// while a view is built. The content widget spans the whole screen, so the preview also runs
// beneath the translucent bar, which is raised last to stay on top.
void KameraEkran::yerlestir()
{
    const QRect alan = rect();
    _cubuk->setGeometry(0, 0, alan.width(), kameraEkranCubukYukseklik);
    _yukleniyor->setGeometry(0, kameraEkranCubukYukseklik, alan.width(), std::max(0, alan.height() - kameraEkranCubukYukseklik));
    _kameraIcerik->setGeometry(alan);
    const QRect ic = _kameraIcerik->rect();
    if (_kameraWidget)
        _kameraWidget->setGeometry(ic);
    if (_kagitWidget)
        _kagitWidget->setGeometry(ic);
    // Stays below the top bar and clear of the lowest 120 pixels: a view 800 high leaves 800 - 44
    // - 120 = 636.
    if (_sinavBilgi)
        _sinavBilgi->setGeometry(ic.adjusted(0, kameraEkranCubukYukseklik, 0, -120));
    if (_mesajWidget) {
        // At least four fifths of the view, more if the size hint asks for it, but no wider than
        // the view. In a view 500 wide a hint of 300 gives 400 at x = 50, and a hint of 700 gives
        // 500 at x = 0.
        const int en = std::min(ic.width(), std::max(_mesajWidget->sizeHint().width(), ic.width() * 4 / 5));
        // A wrapped message grows taller as the bar narrows, so the height is asked for at the
        // final width; without a positive answer the size hint decides.
        const int boy = _mesajWidget->heightForWidth(en) > 0 ? _mesajWidget->heightForWidth(en) : _mesajWidget->sizeHint().height();
        _mesajWidget->setGeometry((ic.width() - en) / 2, ic.height() - boy, en, boy);
        _mesajWidget->raise();
    }
    _cubuk->raise();
}

// Serves the back keys; the bar's back button calls onGeri directly and so skips the panel step.
void KameraEkran::geriTusu()
{
    if (_kagitWidget && _kagitWidget->isGorunur()) {
        _kagitWidget->panel()->kapat();
        return;
    }
    onGeri();
}

void KameraEkran::onGeri()
{
    Navigasyon::instance().overlaylariKapat();
    Navigasyon::instance().pop();
}

void KameraEkran::onYardim()
{
    InternetHelper::webSayfasiniAc(
        QStringLiteral("https://") + ServisAyar::siteHost()
        + QStringLiteral("/yardim/kamera-ile-okutma/kagit-okutma-isleminde-dogrular-ve-yanlislar/index.php"));
}

void KameraEkran::formuOnizle()
{
    auto servis = _c->kagitServis();
    if (!servis || !servis->cevapServis)
        return;
    optik_form::OnizlemeControllerArgument a;
    a.optikForm = servis->cevapServis->optikForm;
    Navigasyon::instance().push(optik_form::OnizlemeController::rota, a);
}

QCoro::Task<void> KameraEkran::kagitlariGoster()
{
    co_await KagitlarModal::goster(_c);
}

QCoro::Task<void> KameraEkran::onAyarlar()
{
    // The screen can be destroyed while the dialog is awaited, so the callback and the code after
    // co_await go through this guarded pointer instead of this.
    QPointer<KameraEkran> ben(this);
    auto servis = _c->kagitServis();
    // Set before the dialog opens; onOkumayaDevamEt follows once it has closed. The outline layer
    // draws while this flag is set.
    _c->mesgul.set(true);
    co_await servis->kagitTaramaAyarDialog([ben](kagit::TaramaAyariDegisim d) {
        // One change can carry both flags, so the two are tested independently.
        if (ben && d.isKameraDegisti)
            ben->_c->kamerayiBaslat();
        if (ben && d.isGorunumDegisti)
            ben->_c->ayar.yenile();
    });
    if (ben)
        ben->_c->onOkumayaDevamEt();
}

}
