#include "morvena/view/kamera/kamera_ekran.h"

#include "arayuz/ayar/dil/dil_genel.h"
#include "arayuz/io/helper/internet_helper.h"
#include "arayuz/io/servis/servis_ayar.h"
#include "arayuz/motor/navigasyon.h"
#include "arayuz/motor/navigasyon_geri.h"
#include "arayuz/widget/ikonlar.h"
#include "arayuz/widget/liste_parcalari.h"
#include "morvena/core/dil.h"
#include "morvena/view/cevap/cevap_servis.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace kamera {

namespace {

QToolButton* kameraEkranDugme(QWidget* ebeveyn, const QString& ad, const QIcon& ikon, const QString& ipucu)
{
    auto* b = new QToolButton(ebeveyn);
    b->setObjectName(ad);
    b->setIcon(ikon);
    b->setToolTip(ipucu);
    b->setAccessibleName(ipucu);
    b->setFocusPolicy(Qt::StrongFocus);
    return b;
}

}

KameraEkran::KameraEkran(QWidget* ebeveyn) : EkranBase(ebeveyn)
{
    _c = controllerAta(std::make_unique<KameraController>());
    auto* sutun = new QVBoxLayout(this);
    sutun->setContentsMargins(0, 0, 0, 0);
    sutun->setSpacing(0);
    auto* cubuk = new QWidget(this);
    cubuk->setObjectName(QStringLiteral("menuWidget"));
    cubuk->setFixedHeight(44);
    ustCubukKur(cubuk);
    sutun->addWidget(cubuk);

    // Busy overlay with its restart button while no camera streams.
    _yukleniyor = new QWidget(this);
    _yukleniyor->setObjectName(QStringLiteral("yukleniyor"));
    auto* ys = new QVBoxLayout(_yukleniyor);
    auto* yenile = new QPushButton(Dil::inst().kamerayiYenile(), _yukleniyor);
    yenile->setObjectName(QStringLiteral("kamerayiYenile"));
    yenile->setAccessibleName(yenile->text());
    yenile->setFocusPolicy(Qt::StrongFocus);
    connect(yenile, &QPushButton::clicked, this, [this] { _c->kamerayiBaslat(); });
    ys->addStretch(1);
    ys->addWidget(yenile, 0, Qt::AlignHCenter);
    ys->addStretch(1);
    auto* loader = new Loader(_yukleniyor);
    LoaderSecenek ls;
    ls.iptalGoster = true;
    ls.iptalYazi = DilGenel::inst().iptal();
    loader->ayarla(ls);
    sutun->addWidget(_yukleniyor, 1);

    _kameraGorunum = new QWidget(this);
    _kameraGorunum->setObjectName(QStringLiteral("kameraWidget"));
    sutun->addWidget(_kameraGorunum, 1);

    _c->kameraAktif.bagla(this, [this](bool) { icerigiGuncelle(); });
    NavigasyonGeri::kisayollariKur(this, [this] { onGeri(); });
    // After the first frame: the coach marks get their context and the camera starts.
    QTimer::singleShot(0, this, [this] {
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

    _formAd = new QLabel(cubuk);
    _formAd->setObjectName(QStringLiteral("optikForm"));
    _formAd->setAlignment(Qt::AlignCenter);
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

    auto* menu = kameraEkranDugme(cubuk, QStringLiteral("menu"), Ikonlar::sembol(QStringLiteral("⋮")), Dil::inst().kamerayiYenile());
    menu->setPopupMode(QToolButton::InstantPopup);
    auto* m = new QMenu(menu);
    m->addAction(Ikonlar::esitleme(), Dil::inst().kamerayiYenile(), this, [this] { _c->kamerayiBaslat(); });
    menu->setMenu(m);
    satir->addWidget(menu);
}

void KameraEkran::icerigiGuncelle()
{
    const bool aktif = _c->kameraAktif();
    _yukleniyor->setVisible(!aktif);
    _kameraGorunum->setVisible(aktif);
    auto servis = _c->kagitServis();
    const QString ad = servis && servis->cevapServis ? servis->cevapServis->optikForm.c : QString();
    _formAd->setText(ad);
    _formAd->setAccessibleName(ad);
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

QCoro::Task<void> KameraEkran::onAyarlar()
{
    QPointer<KameraEkran> ben(this);
    auto servis = _c->kagitServis();
    _c->mesgul.set(true);
    co_await servis->kagitTaramaAyarDialog([ben](kagit::TaramaAyariDegisim d) {
        if (ben && d.isKameraDegisti)
            ben->_c->kamerayiBaslat();
    });
    if (ben)
        ben->_c->onOkumayaDevamEt();
}

}
