/*
 * Builds the drive backup screen and wires it in both directions. Buttons and rows start
 * controller coroutines, while the drive object's observable account and backup information update
 * the labels and decide which rows are visible. The settings controls write back through
 * `ayarDegistir`, one field each. All rows are created once and only shown or hidden afterwards.
 */
#include "morvena/view/ana/data_islemleri/google_drive_yedekleme_ekran.h"

#include "arayuz/io/helper/cumle_extension.h"

#include "morvena/core/dil.h"
#include "morvena/view/ana/data_islemleri/ekran_iskeleti.h"
#include "morvena/view/ana/data_islemleri/google_drive_morvena.h"
#include "morvena/view/ana/data_islemleri/google_drive_yedekleme_controller.h"
#include "morvena/view/ana/data_islemleri/islem_satiri.h"

#include "arayuz/ayar/dil/dil_genel.h"
#include "arayuz/view/yardim/yedekleme/yedekleme_peryot_widget.h"
#include "arayuz/widget/ayar/ayar_widgetlari.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include <qcoro/qcorotask.h>

GoogleDriveYedeklemeEkran::GoogleDriveYedeklemeEkran(QWidget* ebeveyn) : EkranBase(ebeveyn)
{
    _c = controllerAta(std::make_unique<GoogleDriveYedeklemeController>());
    auto* c = _c;
    GoogleDriveMorvena& drive = c->drive();
    const DilGenel& dil = DilGenel::inst();

    // The empty action makes this row purely informative: `IslemSatiri` ignores taps when it has
    // none.
    auto* baslik = new IslemSatiri(dil.googleDriveYedekleme(),
                                   StringExtension::cumleEkle(dil.googleDriveYedeklemeAciklama(), dil.yedeklemeAciklama()), {}, this);
    auto* bilgi = new QWidget(this);
    auto* bilgiSutun = new QVBoxLayout(bilgi);
    auto* sonYedek = new QLabel(bilgi);
    sonYedek->setObjectName(QStringLiteral("sonYedekleme"));
    auto* boyut = new QLabel(bilgi);
    boyut->setObjectName(QStringLiteral("dosyaBoyutu"));
    auto* dugmeler = new QWidget(bilgi);
    auto* dugmeSatiri = new QHBoxLayout(dugmeler);
    auto* yedekle = new QPushButton(dil.yedekle(), dugmeler);
    yedekle->setObjectName(QStringLiteral("yedekle"));
    auto* geriYukle = new QPushButton(dil.yedegiGeriYukle(), dugmeler);
    geriYukle->setObjectName(QStringLiteral("yedegiGeriYukle"));
    dugmeSatiri->addWidget(yedekle);
    dugmeSatiri->addWidget(geriYukle);
    bilgiSutun->addWidget(sonYedek);
    bilgiSutun->addWidget(boyut);
    bilgiSutun->addWidget(dugmeler);
    connect(yedekle, &QPushButton::clicked, this, [this, c] { QCoro::connect(c->yedekle(), this, [] {}); });
    connect(geriYukle, &QPushButton::clicked, this, [this, c] { QCoro::connect(c->yedegiGeriYukle(), this, [] {}); });
    // The labels are captured as pointers and belong to this screen, which is also passed as the
    // binding's context. `dil` refers to the shared instance, so capturing it by reference
    // outlasts the constructor. A missing date or size shows as "-".
    drive.yedekBilgi.bagla(this, [sonYedek, boyut, &dil](const GoogleDriveYedekBilgi& b) {
        sonYedek->setText(dil.sonYedekleme() + QStringLiteral(": ") + b.tarih.value_or(QStringLiteral("-")));
        boyut->setText(dil.dosyaBoyutu() + QStringLiteral(": ") + b.boyut.value_or(QStringLiteral("-")));
    });

    // Where no sign-in can start the row says why, and a tap says it again.
    auto* giris = new IslemSatiri(dil.googleHesabi(),
                                  GoogleDriveYedeklemeController::isGirisHazir() ? dil.girisYap() : Dil::inst().googleGirisiAyarlanmamis(),
                                  [this, c] { QCoro::connect(c->girisYap(), this, [] {}); }, this);
    giris->setObjectName(QStringLiteral("girisYap"));
    // Has no action of its own; signing out is left to the button at its end, so a tap on the row
    // does nothing.
    auto* hesap = new IslemSatiri(dil.googleHesabi(), QString(), {}, this);
    hesap->setObjectName(QStringLiteral("googleHesabi"));
    auto* kapat = new QToolButton(hesap);
    kapat->setObjectName(QStringLiteral("cikisYap"));
    kapat->setText(QStringLiteral("✕"));
    hesap->sonKontrol(kapat);
    connect(kapat, &QToolButton::clicked, this, [this, c] { QCoro::connect(c->cikisYap(), this, [] {}); });
    // The account address is the only sign of being signed in. Empty shows the sign-in row alone;
    // otherwise the backup information with its buttons and the account row appear, and the
    // sign-in row goes. Keep the three calls together, or both states could show at once.
    drive.email.bagla(this, [bilgi, giris, hesap](const QString& e) {
        const bool girisVar = !e.isEmpty();
        bilgi->setVisible(girisVar);
        giris->setVisible(!girisVar);
        hesap->setVisible(girisVar);
        hesap->setAciklama(e);
    });

    // A copy that supplies the starting values of the three controls below.
    const GoogleDriveYedeklemeAyar ilk = c->ayar();
    // The inner lambda changes `a` alone, so the time of the last backup in `d` and the
    // notification flag in `e` pass through untouched. The value is captured by copy, as are those
    // of the two switches.
    auto* peryot = new YedeklemePeryotWidget(int(ilk.a), [c](int v) { c->ayarDegistir([v](auto& a) { a.a = v; }); }, this);
    SwitchAyarWidget::Secenek rs;
    rs.altBaslik = dil.dosyasininBoyutunuArtirir();
    auto* resimler = new SwitchAyarWidget(ilk.b, Dil::inst().kagitResimleriniDahilEt(),
                                          [c](bool v) { c->ayarDegistir([v](auto& a) { a.b = v; }); }, rs, this);
    // Off means Wi-Fi only: `isYedeklemeYapilmali` then refuses any other connection.
    auto* hucresel = new SwitchAyarWidget(ilk.c, dil.hucreselVerilerKullanilabilir(),
                                          [c](bool v) { c->ayarDegistir([v](auto& a) { a.c = v; }); }, {}, this);

    // Both the sign-in row and the account row are in the list, because the e-mail binding above
    // chooses between them by visibility and not by changing the layout.
    ekranIskeletiKur(this, dil.googleDriveYedekleme(),
                     QList<QWidget*>{baslik, bilgi, ayiriciCizgi(this), giris, hesap, ayiriciCizgi(this), peryot, ayiriciCizgi(this),
                      resimler, ayiriciCizgi(this), hucresel},
                     c->isBusy);
}
