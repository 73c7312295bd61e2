#include "morvena/view/rapor/sinav/sinav_rapor_ekran.h"

#include "arayuz/ayar/dil/dil_genel.h"
#include "arayuz/motor/navigasyon.h"
#include "arayuz/widget/ikonlar.h"
#include "arayuz/widget/kucuk_kontroller.h"
#include "arayuz/widget/liste_parcalari.h"
#include "arayuz/widget/rapor/view/rapor_ekran.h"
#include "arayuz/widget/tema.h"
#include "morvena/core/dil.h"

#include <QFrame>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

#include <map>

void SinavRaporEkran::kaydet()
{
    Navigasyon::instance().kaydet(rota, [] { return new SinavRaporEkran; });
    RaporEkran::rotalariKaydet();
}

SinavRaporEkran::SinavRaporEkran(QWidget* ebeveyn) : EkranBase(ebeveyn)
{
    setObjectName(QStringLiteral("sinavRaporEkran"));
    _c = controllerAta(std::make_unique<SinavRaporController>());
    SinavRaporController* c = _c;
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

    const QString degistir = genel.itemDegistir(Dil::inst().sinav());
    auto* menuDugme = new QToolButton;
    menuDugme->setObjectName(QStringLiteral("menu"));
    menuDugme->setText(QStringLiteral("⋮"));
    menuDugme->setAutoRaise(true);
    menuDugme->setStyleSheet(QStringLiteral("color: white;"));
    menuDugme->setFocusPolicy(Qt::StrongFocus);
    menuDugme->setToolTip(degistir);
    menuDugme->setAccessibleName(degistir);
    menuDugme->setPopupMode(QToolButton::InstantPopup);
    auto* menu = new QMenu(menuDugme);
    QAction* eylem = menu->addAction(degistir, this, [c] {
        auto t = c->sinaviDegistir();
        Q_UNUSED(t);
    });
    eylem->setData(1);
    menuDugme->setMenu(menu);

    AppBarOzel::Secenek secenek;
    secenek.leading = geri;
    secenek.actions = {menuDugme};
    auto* sutun = new QVBoxLayout(this);
    sutun->setContentsMargins(0, 0, 0, 0);
    sutun->addWidget(new AppBarOzel(baslik, secenek, this));

    auto* kaydirma = new QScrollArea(this);
    kaydirma->setWidgetResizable(true);
    auto* govde = new QWidget;
    auto* govdeSutun = new QVBoxLayout(govde);
    // One frame per title, in the order the entries first name it.
    std::vector<std::pair<QString, QVBoxLayout*>> cerceveler;
    for (const SinavRaporGiris& giris : SinavRaporController::girisler()) {
        const QString cerceveAd = giris.cerceve();
        auto bulunan = std::find_if(cerceveler.begin(), cerceveler.end(),
                                    [&](const auto& p) { return p.first == cerceveAd; });
        QVBoxLayout* liste = nullptr;
        if (bulunan == cerceveler.end()) {
            auto* icerik = new QWidget;
            liste = new QVBoxLayout(icerik);
            liste->setContentsMargins(0, 0, 0, 0);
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
        auto* satir = new QPushButton(Ikonlar::sembol(QStringLiteral("▤")), metin);
        satir->setObjectName(QStringLiteral("giris_%1").arg(giris.no));
        satir->setFlat(true);
        satir->setFocusPolicy(Qt::StrongFocus);
        satir->setAccessibleName(cerceveAd + QLatin1Char(' ') + metin);
        satir->setStyleSheet(QStringLiteral("text-align: left; padding: 10px;"));
        const int no = giris.no;
        connect(satir, &QPushButton::clicked, this, [c, no] {
            auto t = c->ac(no);
            Q_UNUSED(t);
        });
        liste->addWidget(satir);
    }
    govdeSutun->addStretch(1);
    kaydirma->setWidget(govde);
    sutun->addWidget(kaydirma, 1);

    _loader = new Loader(this);
    _loader->bagla(c->yukleniyor, nullptr, true, [c] { c->yukleniyor.set(false); });
    _loader->raise();
}

void SinavRaporEkran::resizeEvent(QResizeEvent* olay)
{
    EkranBase::resizeEvent(olay);
    _loader->setGeometry(rect());
}
