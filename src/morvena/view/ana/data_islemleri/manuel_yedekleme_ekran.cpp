/*
 * Builds the manual backup screen: a create row, the images switch and its button, a divider, then
 * the restore row and button. The controller is made first because the switch takes its starting
 * value from it and the handlers call it. Clicks start the controller's coroutines, and isBusy
 * goes to the shared skeleton.
 */
#include "morvena/view/ana/data_islemleri/manuel_yedekleme_ekran.h"

#include "arayuz/io/helper/cumle_extension.h"

#include "morvena/core/dil.h"
#include "morvena/view/ana/data_islemleri/ekran_iskeleti.h"
#include "morvena/view/ana/data_islemleri/islem_satiri.h"
#include "morvena/view/ana/data_islemleri/manuel_yedekleme_controller.h"

#include "arayuz/ayar/dil/dil_genel.h"
#include "arayuz/widget/ayar/ayar_widgetlari.h"

#include <QPushButton>

#include <qcoro/qcorotask.h>

ManuelYedeklemeEkran::ManuelYedeklemeEkran(QWidget* ebeveyn) : EkranBase(ebeveyn)
{
    _c = controllerAta(std::make_unique<ManuelYedeklemeController>());
    auto* c = _c;
    const DilGenel& dil = DilGenel::inst();

    auto* olustur = new IslemSatiri(dil.yedekOlustur(), StringExtension::cumleEkle(dil.yedekOlustur(), dil.yedeklemeAciklama()), {}, this);
    SwitchAyarWidget::Secenek ss;
    ss.altBaslik = dil.dosyasininBoyutunuArtirir();
    // The switch shows the controller's value once and writes each change back, so yedekle() reads
    // the user's latest choice.
    auto* resimler = new SwitchAyarWidget(c->isResimlerDahil(), Dil::inst().kagitResimleriniDahilEt(),
                                          [c](bool v) { c->isResimlerDahil.set(v); }, ss, this);
    resimler->setObjectName(QStringLiteral("kagitResimleriniDahilEt"));
    auto* yedekle = new QPushButton(dil.yedekle(), this);
    yedekle->setObjectName(QStringLiteral("yedekle"));
    yedekle->setFlat(true);
    // Nothing here waits for the task; the empty callback is enough because the controller reports
    // the outcome itself.
    connect(yedekle, &QPushButton::clicked, this, [this, c] { QCoro::connect(c->yedekle(), this, [] {}); });

    auto* geriYukleSatiri = new IslemSatiri(dil.yedegiGeriYukle(), dil.yedekGeriYukleAciklama(), {}, this);
    auto* geriYukle = new QPushButton(dil.yedegiGeriYukle(), this);
    geriYukle->setObjectName(QStringLiteral("yedegiGeriYukle"));
    geriYukle->setFlat(true);
    connect(geriYukle, &QPushButton::clicked, this, [this, c] { QCoro::connect(c->yedegiGeriYukle(), this, [] {}); });

    ekranIskeletiKur(this, dil.manuelYedekleme(),
                     QList<QWidget*>{olustur, resimler, yedekle, ayiriciCizgi(this), geriYukleSatiri, geriYukle}, c->isBusy);
}
