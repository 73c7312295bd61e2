#include "morvena/uygulama.h"

#include "arayuz/ayar/dil/dil_kurulum.h"
#include "arayuz/ayar/genel_ayar.h"
#include "arayuz/core/applikasyon.h"
#include "arayuz/motor/dialog_sunucu.h"
#include "arayuz/motor/navigasyon.h"
#include "morvena/core/dil.h"
#include "morvena/servis/standart_data_servis.h"
#include "morvena/view/ana/karsilama_ekrani.h"
#include "morvena/view/ana/karsilama_ekrani_state.h"
#include "morvena/yardimci_baglantilari.h"
#include "morvenamodel/veritabani/veritabani.h"

#include <QDir>
#include <QStackedWidget>
#include <QStandardPaths>
#include <QVBoxLayout>
#include <QWidget>

#include <qcoro/qcorotask.h>

namespace {

QCoro::Task<void> tumVerileriSil()
{
    if (Applikasyon::isWindows())
        Veritabani::inst().tumVerileriSil();
    co_return;
}

QCoro::Task<void> karsilamayaGit()
{
    Navigasyon::instance().hepsiniDegistir(KarsilamaEkrani::rota);
    co_return;
}

QCoro::Task<void> baslat()
{
    try {
        auto t = GenelAyar::inst().init(TemaData::acik(), tumVerileriSil, karsilamayaGit, TemaData::koyu(), nullptr,
                                        &Dil::inst());
        co_await t;
    } catch (const std::exception& e) {
        qWarning("start-up: settings failed: %s", e.what());
        co_return;
    }
    qDebug("start-up: settings ready");
    Navigasyon::instance().hepsiniDegistir(KarsilamaEkrani::rota);
}

}

void uygulamaVeritabaniKlasorunuKur()
{
    if (!Applikasyon::isWindows())
        return;
    // The application-support folder: the per-user data folder of this program.
    QString klasor = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
    if (klasor.isEmpty())
        klasor = QDir::homePath() + QStringLiteral("/.morvena");
    QDir().mkpath(klasor);
    Veritabani::setVeritabaniKlasoru(klasor);
}

int morvenaMain(QWidget* gorunum)
{
    Applikasyon::isWindows();
    uygulamaVeritabaniKlasorunuKur();
    DialogSunucu::setAktif(std::make_shared<QtDialogSunucu>());
    dilServisleriniKur();
    yardimcilariBagla();
    KarsilamaEkraniState::adimlar().standartDataYukle = &StandartDataServis::init;
    KarsilamaEkraniState::adimlar().izle = [](const QString& a) { qDebug("start-up: %s", qPrintable(a)); };

    // The root: one stack of screens filling the engine view. It goes with the view.
    auto* kok = new QStackedWidget(gorunum);
    kok->setObjectName(QStringLiteral("UygulamaKoku"));
    auto* duzen = new QVBoxLayout(gorunum);
    duzen->setContentsMargins(0, 0, 0, 0);
    duzen->addWidget(kok);

    Navigasyon& nav = Navigasyon::instance();
    nav.setKap(kok);
    nav.kaydet(KarsilamaEkrani::rota, [] { return new KarsilamaEkrani; });
    kok->show();
    auto t = baslat();
    Q_UNUSED(t);
    return 0;
}
