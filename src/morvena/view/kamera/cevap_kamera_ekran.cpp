/*
 * Builds the camera screen and keeps it in step with its controller. The bar, the busy area and
 * the camera area stand in one column, and icerigiGuncelle shows one of the last two according to
 * kameraHazir. The preview widget comes from the current connection, lies behind the shutter and
 * is placed again when the camera area is resized. Shutter, back, restart and changes of the
 * application state go to the controller, whose start is queued to the event loop.
 */
#include "morvena/view/kamera/cevap_kamera_ekran.h"
#include "morvena/view/kamera/kamera_dugmesi.h"

#include "arayuz/ayar/dil/dil_genel.h"
#include "arayuz/motor/navigasyon.h"
#include "arayuz/motor/navigasyon_geri.h"
#include "arayuz/widget/erisim.h"
#include "arayuz/widget/ikonlar.h"
#include "arayuz/widget/liste_parcalari.h"
#include "arayuz/widget/tema.h"
#include "morvena/core/dil.h"

#include <cmath>

#include <QEvent>
#include <QGuiApplication>
#include <QGraphicsOpacityEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace kamera {

// Multiplies the two aspect ratios, width over height, and returns the inverse. A 1600x1200
// preview in a 400x800 view gives 1.333 * 0.5 = 0.667, so the factor is 1.5. An empty size on
// either side gives 1, which also avoids a division by zero.
double MediaSizeClipper::onizlemeOlcegi(QSize onizleme, QSize ekran)
{
    if (onizleme.isEmpty() || ekran.isEmpty())
        return 1.0;
    const double oran = (double(onizleme.width()) / onizleme.height()) * (double(ekran.width()) / ekran.height());
    return oran > 0 ? 1.0 / oran : 1.0;
}

// Scales the view's own width and height, so the result keeps the proportions of the view. With
// the factor 1.5 a 400x800 view gives 600x1200 at (-100, -200): the negative offsets push the
// surplus equally past opposite edges.
QRect MediaSizeClipper::onizlemeAlani(QSize onizleme, QSize ekran)
{
    const double olcek = onizlemeOlcegi(onizleme, ekran);
    const int en = static_cast<int>(std::lround(ekran.width() * olcek));
    const int boy = static_cast<int>(std::lround(ekran.height() * olcek));
    return QRect((ekran.width() - en) / 2, (ekran.height() - boy) / 2, en, boy);
}

CevapKameraEkran::CevapKameraEkran(QWidget* ebeveyn) : EkranBase(ebeveyn)
{
    _c = controllerAta(std::make_unique<CevapKameraController>());
    auto* sutun = new QVBoxLayout(this);
    sutun->setContentsMargins(0, 0, 0, 0);
    sutun->setSpacing(0);
    auto* cubuk = new QWidget(this);
    cubuk->setObjectName(QStringLiteral("menuWidget"));
    cubuk->setFixedHeight(44);
    cubuk->setAutoFillBackground(true);
    QPalette p = cubuk->palette();
    // Alpha 51 of 255 makes the bar's background 20 percent black.
    p.setColor(QPalette::Window, QColor(0, 0, 0, 51));
    p.setColor(QPalette::WindowText, Qt::white);
    cubuk->setPalette(p);
    ustCubukKur(cubuk);
    sutun->addWidget(cubuk);

    // The busy overlay while the camera is not ready (no camera at all on this desktop).
    _yukleniyor = new QWidget(this);
    _yukleniyor->setObjectName(QStringLiteral("yukleniyor"));
    auto* loader = new Loader(_yukleniyor);
    LoaderSecenek ls;
    ls.gorunur = true;
    loader->ayarla(ls);
    sutun->addWidget(_yukleniyor, 1);

    // The preview with the shutter at its bottom centre.
    _kameraGorunum = new QWidget(this);
    _kameraGorunum->setObjectName(QStringLiteral("kameraWidget"));
    _kameraGorunum->setAutoFillBackground(true);
    QPalette kp = _kameraGorunum->palette();
    kp.setColor(QPalette::Window, Qt::black);
    _kameraGorunum->setPalette(kp);
    // Resizes of the camera area reach this screen through eventFilter, which then fits the
    // preview to the new size.
    _kameraGorunum->installEventFilter(this);
    auto* ks = new QVBoxLayout(_kameraGorunum);
    ks->addStretch(1);
    _deklansor = kameraDugmesi(_kameraGorunum, QStringLiteral("fotografCek"),
                                  QIcon(WidgetTema::boyaliIkon(Ikonlar::sembol(QStringLiteral("📷")), WidgetTema::birincil(), 48)),
                                  DilGenel::inst().fotografCek());
    _deklansor->setIconSize({48, 48});
    _deklansor->setFixedSize(72, 72);
    // The radius of 36 is half the fixed size of 72, which makes the button a circle; the two must
    // change together.
    _deklansor->setStyleSheet(QStringLiteral("QToolButton { background: white; border-radius: 36px; }"));
    auto* saydam = new QGraphicsOpacityEffect(_deklansor);
    saydam->setOpacity(0.6);
    _deklansor->setGraphicsEffect(saydam);
    connect(_deklansor, &QToolButton::clicked, this, [this] { _c->onFotografCek(); });
    ks->addWidget(_deklansor, 0, Qt::AlignHCenter);
    ks->addSpacing(16);
    sutun->addWidget(_kameraGorunum, 1);

    _c->kameraHazir.bagla(this, [this](bool) { icerigiGuncelle(); });
    NavigasyonGeri::kisayollariKur(this, [this] { _c->onKapat(); });
    connect(qGuiApp, &QGuiApplication::applicationStateChanged, this,
            [this](Qt::ApplicationState d) { uygulamaDurumuDegisti(d); });
    // After the first frame the camera starts.
    QTimer::singleShot(0, this, [this] { _c->kamerayiBaslat(); });
}

// This body runs before the base class deletes the child widgets, so the connection is released
// while a preview made from it can still exist.
CevapKameraEkran::~CevapKameraEkran() { _c->kameraBaglantisiniBirak(); }

void CevapKameraEkran::kaydet()
{
    Navigasyon::instance().kaydet(QLatin1String(cevapKameraEkranRota), [] { return new CevapKameraEkran; });
}

void CevapKameraEkran::uygulamaDurumuDegisti(Qt::ApplicationState durum)
{
    // Only these two states are passed on; hidden and suspended change nothing here.
    if (durum == Qt::ApplicationActive)
        _c->uygulamaDurumuDegisti(true);
    else if (durum == Qt::ApplicationInactive)
        _c->uygulamaDurumuDegisti(false);
}

void CevapKameraEkran::ustCubukKur(QWidget* cubuk)
{
    const DilGenel& g = DilGenel::inst();
    auto* satir = new QHBoxLayout(cubuk);
    satir->setContentsMargins(4, 0, 4, 0);
    auto* geri = kameraDugmesi(cubuk, QStringLiteral("geri"), QIcon(WidgetTema::boyaliIkon(Ikonlar::geri(), Qt::white)),
                                  g.geri());
    connect(geri, &QToolButton::clicked, this, [this] { _c->onKapat(); });
    satir->addWidget(geri);

    auto* baslik = new QLabel(g.fotografCek(), cubuk);
    baslik->setObjectName(QStringLiteral("baslik"));
    baslik->setTextFormat(Qt::PlainText);
    baslik->setAlignment(Qt::AlignCenter);
    baslik->setMinimumWidth(0);
    baslik->setStyleSheet(QStringLiteral("color: white; font-size: 18px; font-weight: 600;"));
    satir->addWidget(baslik, 1);

    auto* menu = kameraDugmesi(cubuk, QStringLiteral("menu"), QIcon(WidgetTema::boyaliIkon(Ikonlar::sembol(QStringLiteral("⋮")), Qt::white)),
                                  g.menuyuAc());
    // The menu opens on the press itself, so the button needs no clicked handler.
    menu->setPopupMode(QToolButton::InstantPopup);
    auto* m = new QMenu(menu);
    QAction* yenile = m->addAction(Ikonlar::esitleme(), Dil::inst().kamerayiYenile());
    yenile->setObjectName(QStringLiteral("kamerayiYenile"));
    // The restart runs once the menu has closed.
    connect(yenile, &QAction::triggered, this, [this] { QTimer::singleShot(0, this, [this] { _c->kamerayiBaslat(); }); });
    menu->setMenu(m);
    satir->addWidget(menu);
}

void CevapKameraEkran::icerigiGuncelle()
{
    const bool hazir = _c->kameraHazir();
    _yukleniyor->setVisible(!hazir);
    _kameraGorunum->setVisible(hazir);
    // The preview belongs to the connection it came from: a new start brings a new one.
    if (!hazir || !_c->baglanti()) {
        // Deletion waits for the event loop, so a handler of the preview that is still running can
        // finish. The pointer is cleared at once, and the next ready state therefore creates a new
        // preview.
        if (_onizleme)
            _onizleme->deleteLater();
        _onizleme = nullptr;
        return;
    }
    if (!_onizleme) {
        _onizleme = _c->baglanti()->onizlemeOlustur(_kameraGorunum);
        if (_onizleme) {
            // Makes the camera area the owner whatever parent the connection chose, and puts the
            // preview in the coordinates that onizlemeYerlestir uses.
            _onizleme->setParent(_kameraGorunum);
            _onizleme->setObjectName(QStringLiteral("onizleme"));
            _onizleme->setAttribute(Qt::WA_TransparentForMouseEvents);
            // A new child lies on top of its siblings and would cover the shutter, so it is moved
            // to the bottom.
            _onizleme->lower();
            // Needed because changing the parent hides a widget, and a child added to a visible
            // parent stays hidden until shown.
            _onizleme->show();
        }
    }
    // The camera area may have got its size before the preview existed, so waiting for the next
    // resize could leave the preview unplaced.
    onizlemeYerlestir();
}

void CevapKameraEkran::onizlemeYerlestir()
{
    if (_onizleme && _c->baglanti())
        _onizleme->setGeometry(MediaSizeClipper::onizlemeAlani(_c->baglanti()->onizlemeBoyutu(), _kameraGorunum->size()));
}

bool CevapKameraEkran::eventFilter(QObject* nesne, QEvent* olay)
{
    if (nesne == _kameraGorunum && olay->type() == QEvent::Resize)
        onizlemeYerlestir();
    // The resize is only observed, not consumed, so the camera area still handles it and lays out
    // the shutter.
    return EkranBase::eventFilter(nesne, olay);
}

}
