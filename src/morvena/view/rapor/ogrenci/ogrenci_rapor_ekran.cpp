#include "morvena/view/rapor/ogrenci/ogrenci_rapor_ekran.h"

#include "arayuz/ayar/dil/dil_genel.h"
#include "arayuz/motor/navigasyon.h"
#include "arayuz/widget/ikonlar.h"
#include "arayuz/widget/kucuk_kontroller.h"
#include "arayuz/widget/liste_parcalari.h"
#include "arayuz/widget/rapor/view/rapor_ekran.h"
#include "arayuz/widget/tema.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>
#include <vector>

namespace ogrenci {

void OgrenciRaporEkran::kaydet()
{
    Navigasyon::instance().kaydet(rota, [] { return new OgrenciRaporEkran; });
    RaporEkran::rotalariKaydet();
}

OgrenciRaporEkran::OgrenciRaporEkran(QWidget* ebeveyn) : EkranBase(ebeveyn)
{
    setObjectName(QStringLiteral("ogrenciRaporEkran"));
    _c = controllerAta(std::make_unique<OgrenciRaporController>());
    OgrenciRaporController* c = _c;
    const DilGenel& genel = DilGenel::inst();

    auto* geri = new QToolButton;
    geri->setObjectName(QStringLiteral("geri"));
    geri->setAutoRaise(true);
    geri->setIcon(QIcon(WidgetTema::boyaliIkon(Ikonlar::geri(), Qt::white)));
    geri->setIconSize({24, 24});
    geri->setFocusPolicy(Qt::StrongFocus);
    geri->setToolTip(genel.geri());
    geri->setAccessibleName(genel.geri());
    connect(geri, &QToolButton::clicked, this, [] {
        Navigasyon::instance().overlaylariKapat();
        Navigasyon::instance().pop();
    });

    auto* baslik = new QLabel;
    baslik->setObjectName(QStringLiteral("baslik"));
    baslik->setTextFormat(Qt::PlainText);
    baslik->setStyleSheet(QStringLiteral("color: white;"));
    c->baslik.bagla(baslik, [baslik](const QString& m) { baslik->setText(m); });

    AppBarOzel::Secenek secenek;
    secenek.leading = geri;
    auto* sutun = new QVBoxLayout(this);
    sutun->setContentsMargins(0, 0, 0, 0);
    sutun->addWidget(new AppBarOzel(baslik, secenek, this));

    auto* kaydirma = new QScrollArea(this);
    kaydirma->setWidgetResizable(true);
    auto* govde = new QWidget;
    auto* govdeSutun = new QVBoxLayout(govde);
    // One section per title, in the order the entries first name it.
    std::vector<std::pair<QString, QVBoxLayout*>> cerceveler;
    std::vector<std::pair<QPushButton*, bool>> satirlar;
    for (const OgrenciRaporGiris& giris : OgrenciRaporController::girisler()) {
        const QString cerceveAd = giris.cerceve();
        auto bulunan = std::find_if(cerceveler.begin(), cerceveler.end(),
                                    [&](const auto& p) { return p.first == cerceveAd; });
        QVBoxLayout* liste = nullptr;
        if (bulunan == cerceveler.end()) {
            auto* icerik = new QWidget;
            liste = new QVBoxLayout(icerik);
            liste->setContentsMargins(0, 0, 0, 9);
            liste->setSpacing(0);
            govdeSutun->addWidget(new Cerceve(cerceveAd, icerik, nullptr, false, govde));
            cerceveler.emplace_back(cerceveAd, liste);
        } else {
            liste = bulunan->second;
            auto* ayrac = new QFrame;
            ayrac->setFrameShape(QFrame::HLine);
            ayrac->setFrameShadow(QFrame::Plain);
            liste->addWidget(ayrac);
        }
        const QString metin = giris.metin();
        auto* satir = new QPushButton(QIcon(WidgetTema::boyaliIkon(Ikonlar::sembol(giris.ikon), WidgetTema::ikincil())), metin);
        satir->setIconSize({24, 24});
        satir->setObjectName(QStringLiteral("giris_%1").arg(giris.no));
        satir->setFlat(true);
        satir->setFocusPolicy(Qt::StrongFocus);
        satir->setAccessibleName(cerceveAd + QLatin1Char(' ') + metin);
        satir->setStyleSheet(QStringLiteral("text-align: left; padding: 10px; font-size: 18pt;"));
        satir->setEnabled(false);
        const int no = giris.no;
        connect(satir, &QPushButton::clicked, this, [c, no] {
            for (const OgrenciRaporGiris& g : OgrenciRaporController::girisler())
                if (g.no == no)
                    c->ac(g);
        });
        liste->addWidget(satir);
        satirlar.emplace_back(satir, bool(giris.olustur));
    }
    govdeSutun->addStretch(1);
    kaydirma->setWidget(govde);
    sutun->addWidget(kaydirma, 1);
    // An entry opens its report once the comparison is loaded.
    c->isYuklendi.bagla(this, [satirlar](bool yuklendi) {
        for (const auto& [satir, acar] : satirlar)
            satir->setEnabled(yuklendi && acar);
    });

    _loader = new Loader(this);
    _loader->bagla(c->yukleniyor, nullptr, true, [c] { c->yukleniyor.set(false); });
    _loader->raise();
}

void OgrenciRaporEkran::resizeEvent(QResizeEvent* olay)
{
    EkranBase::resizeEvent(olay);
    _loader->setGeometry(rect());
}

}
