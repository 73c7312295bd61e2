#include "arayuz/view/yardim/kullanim/kullanim_ekran.h"

#include "arayuz/ayar/dil/dil_genel.h"
#include "arayuz/motor/navigasyon.h"
#include "arayuz/view/yardim/kullanim/kullanim_controller.h"
#include "arayuz/view/yardim/kullanim/kullanim_data.h"
#include "arayuz/widget/liste_parcalari.h"

#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace {

QString durumYazisi(GerceklesmeDurumType d)
{
    switch (d) {
    case GerceklesmeDurumType::yapildi:
        return DilGenel::inst().yapildi();
    case GerceklesmeDurumType::yapilmadi:
        return DilGenel::inst().yapilmadi();
    case GerceklesmeDurumType::bilinmiyor:
        break;
    }
    return {};
}

}

void KullanimEkran::kaydet()
{
    Navigasyon::instance().kaydet(QString::fromLatin1(rota), [] { return new KullanimEkran; });
}

KullanimEkran::KullanimEkran(QWidget* ebeveyn) : EkranBase(ebeveyn)
{
    _c = controllerAta(std::make_unique<KullanimController>());
    const DilGenel& dil = DilGenel::inst();
    auto* sutun = new QVBoxLayout(this);
    sutun->setContentsMargins(0, 0, 0, 0);
    auto* baslik = new QLabel(dil.nasilKullanilir());
    baslik->setStyleSheet(QStringLiteral("color: white; font-size: 18px;"));
    sutun->addWidget(new AppBarOzel(baslik, {}, this));

    auto* kaydirma = new QScrollArea(this);
    kaydirma->setWidgetResizable(true);
    kaydirma->setFrameShape(QFrame::NoFrame);
    auto* icerik = new QWidget;
    auto* icerikSutun = new QVBoxLayout(icerik);
    if (_c->isTemelVideo()) {
        auto* video = new QPushButton(QStringLiteral("▶  ") + dil.onizlemeVideosu(), icerik);
        video->setObjectName(QStringLiteral("temelVideo"));
        video->setMinimumHeight(56);
        connect(video, &QPushButton::clicked, this, [this] {
            auto t = _c->temelVideoyuAc();
            Q_UNUSED(t);
        });
        icerikSutun->addWidget(video);
    }
    _adimlar = new QVBoxLayout;
    icerikSutun->addLayout(_adimlar);
    icerikSutun->addStretch();
    kaydirma->setWidget(icerik);
    sutun->addWidget(kaydirma, 1);

    _c->liste.bagla(this, [this](const auto&) { listeyiCiz(); });
    auto* yukleniyor = new Loader(this);
    yukleniyor->bagla(_c->isBusy);
}

void KullanimEkran::listeyiCiz()
{
    // Later in the loop: the accessibility layer may still be asking about the old rows.
    while (QLayoutItem* o = _adimlar->takeAt(0)) {
        if (QWidget* w = o->widget()) {
            w->hide();
            w->deleteLater();
        }
        delete o;
    }
    const DilGenel& dil = DilGenel::inst();
    for (const auto& adim : _c->liste.liste()) {
        auto* kart = new QPushButton;
        kart->setObjectName(QStringLiteral("adim%1").arg(adim->id));
        QString metin = adim->siraAd.isEmpty() ? adim->ad : adim->siraAd + QLatin1Char(' ') + adim->ad;
        metin += QLatin1Char('\n') + dil.ogrenmekIcinDokunun();
        const QString durum = durumYazisi(adim->durum);
        if (!durum.isEmpty())
            metin += QStringLiteral("  —  ") + durum;
        kart->setText(metin);
        kart->setStyleSheet(QStringLiteral("text-align: left; padding: 12px;"));
        connect(kart, &QPushButton::clicked, this, [this, adim] {
            auto t = _c->adimSecildi(adim);
            Q_UNUSED(t);
        });
        _adimlar->addWidget(kart);
    }
}
