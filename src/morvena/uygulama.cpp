#include "morvena/uygulama.h"

#include "arayuz/ayar/dil/dil_kurulum.h"
#include "arayuz/core/applikasyon.h"
#include "arayuz/motor/dialog_sunucu.h"
#include "arayuz/motor/navigasyon.h"
#include "arayuz/widget/kok/uygulama_koku.h"
#include "morvena/view/ana/karsilama_ekrani.h"
#include "morvena/yardimci_baglantilari.h"

#include <QVBoxLayout>
#include <QWidget>

int morvenaMain(QWidget* gorunum)
{
    Applikasyon::isWindows();
    DialogSunucu::setAktif(std::make_shared<QtDialogSunucu>());
    dilServisleriniKur();
    yardimcilariBagla();

    // The root every screen lives in, filling the engine view; it goes with the view and is the
    // navigator's host.
    auto* kok = new UygulamaKoku(gorunum);
    auto* duzen = new QVBoxLayout(gorunum);
    duzen->setContentsMargins(0, 0, 0, 0);
    duzen->addWidget(kok);

    Navigasyon& nav = Navigasyon::instance();
    nav.kaydet(KarsilamaEkrani::rota, [] { return new KarsilamaEkrani; });
    kok->show();
    nav.hepsiniDegistir(KarsilamaEkrani::rota);
    return 0;
}
