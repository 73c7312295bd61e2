#include "morvena/uygulama.h"

#include "arayuz/ayar/dil/dil_kurulum.h"
#include "arayuz/core/applikasyon.h"
#include "arayuz/io/helper/tercih_baglantisi.h"
#include "arayuz/io/kutu/tercih_deposu.h"
#include "arayuz/motor/dialog_sunucu.h"
#include "arayuz/motor/navigasyon.h"
#include "arayuz/view/kullanici/kullanici_rotalari.h"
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
    // The preferences live in their box of the record store.
    TercihBaglantisi::set(
        [](const QString& anahtar) -> std::optional<QVariant> {
            if (auto v = TercihDeposu::getString(anahtar))
                return QVariant(*v);
            return std::nullopt;
        },
        [](const QString& anahtar, const QVariant& deger) { TercihDeposu::setString(anahtar, deger.toString()); });
    yardimcilariBagla();

    // The root every screen lives in, filling the engine view; it goes with the view and is the
    // navigator's host.
    auto* kok = new UygulamaKoku(gorunum);
    auto* duzen = new QVBoxLayout(gorunum);
    duzen->setContentsMargins(0, 0, 0, 0);
    duzen->addWidget(kok);

    Navigasyon& nav = Navigasyon::instance();
    nav.kaydet(KarsilamaEkrani::rota, [] { return new KarsilamaEkrani; });
    KullaniciRotalari::kaydet();
    kok->show();
    nav.hepsiniDegistir(KarsilamaEkrani::rota);
    return 0;
}
