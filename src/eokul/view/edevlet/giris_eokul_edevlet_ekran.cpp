/*
 * Builds the e-Devlet sign-in screen: a white app bar with a close button leading and a start
 * button among its actions, over an empty column. Both buttons only launch coroutines of the
 * controller, and the loading sign follows the controller's isYukleniyor, so the screen keeps no
 * sign-in state of its own.
 */
#include "eokul/view/edevlet/giris_eokul_edevlet_ekran.h"

#include "arayuz/ayar/dil/dil_genel.h"
#include "arayuz/motor/navigasyon_geri.h"
#include "arayuz/widget/ikonlar.h"
#include "arayuz/widget/liste_parcalari.h"
#include "arayuz/widget/tema.h"
#include "eokul/view/eokul_ekran_parcalari.h"

#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace eokul {

GirisEokulEdevletEkran::GirisEokulEdevletEkran(QWidget* ebeveyn) : EkranBase(ebeveyn)
{
    _c = controllerAta(std::make_unique<GirisEokulEdevletController>());
    auto* c = _c;
    // One exit path for the close button and the back shortcuts, so both go through
    // eokulCikisDialog. The task is tied to the screen, and the callback is empty because it
    // answers nothing.
    auto cikis = [this, c] { QCoro::connect(c->eokulCikisDialog(), this, [] {}); };

    auto* kapat = new QToolButton;
    kapat->setObjectName(QStringLiteral("kapat"));
    kapat->setAutoRaise(true);
    kapat->setIcon(QIcon(WidgetTema::boyaliIkon(Ikonlar::kapat(), Qt::white)));
    kapat->setFocusPolicy(Qt::StrongFocus);
    kapat->setToolTip(DilGenel::inst().kapat());
    kapat->setAccessibleName(DilGenel::inst().kapat());
    connect(kapat, &QToolButton::clicked, this, cikis);
    NavigasyonGeri::kisayollariKur(this, cikis);
    auto* baslat = new QPushButton(QStringLiteral("İşlemleri Başlat"));
    baslat->setObjectName(QStringLiteral("islemleriBaslat"));
    baslat->setFlat(true);
    baslat->setFocusPolicy(Qt::StrongFocus);
    baslat->setAccessibleName(baslat->text());
    baslat->setStyleSheet(QStringLiteral("color: white; font-weight: bold;"));
    connect(baslat, &QPushButton::clicked, this, [this, c] { QCoro::connect(c->islemleriBaslat(), this, [] {}); });
    auto* baslik = new QLabel(QStringLiteral("E-Devlet Girişi"));
    baslik->setStyleSheet(QStringLiteral("color: white;"));
    AppBarOzel::Secenek secenek;
    secenek.leading = kapat;
    secenek.actions = {baslat};

    auto* sutun = eokulBarliSutun(this, baslik, secenek);
    sutun->addStretch(1);
    auto* yukleniyor = new Loader(this);
    yukleniyor->bagla(c->isYukleniyor);
}

} // namespace eokul
