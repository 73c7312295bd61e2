#include "morvena/uygulama.h"

#include "arayuz/ayar/dil/dil_kurulum.h"
#include "arayuz/core/applikasyon.h"
#include "arayuz/motor/dialog_sunucu.h"
#include "arayuz/motor/navigasyon.h"
#include "arayuz/view/kullanici/kullanici_rotalari.h"
#include "morvena/view/ana/karsilama_ekrani.h"
#include "morvena/yardimci_baglantilari.h"

#include <QStackedWidget>
#include <QVBoxLayout>
#include <QWidget>

int morvenaMain(QWidget* gorunum)
{
    Applikasyon::isWindows();
    DialogSunucu::setAktif(std::make_shared<QtDialogSunucu>());
    dilServisleriniKur();
    yardimcilariBagla();

    // The root: one stack of screens filling the engine view. It goes with the view.
    auto* kok = new QStackedWidget(gorunum);
    kok->setObjectName(QStringLiteral("UygulamaKoku"));
    auto* duzen = new QVBoxLayout(gorunum);
    duzen->setContentsMargins(0, 0, 0, 0);
    duzen->addWidget(kok);

    Navigasyon& nav = Navigasyon::instance();
    nav.setKap(kok);
    nav.kaydet(KarsilamaEkrani::rota, [] { return new KarsilamaEkrani; });
    KullaniciRotalari::kaydet();
    kok->show();
    nav.hepsiniDegistir(KarsilamaEkrani::rota);
    return 0;
}
