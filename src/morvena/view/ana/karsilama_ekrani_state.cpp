#include "morvena/view/ana/karsilama_ekrani_state.h"

#include "arayuz/ayar/genel_ayar.h"
#include "arayuz/core/applikasyon.h"
#include "arayuz/io/helper/log_helper.h"
#include "arayuz/io/helper/yerel_bildirim_helper.h"
#include "arayuz/io/servis/kullanici/kullanici_servis.h"
#include "arayuz/motor/navigasyon.h"
#include "arayuz/motor/platform_kanal.h"
#include "morvena/view/ana/baslatma_hata/baslatma_hata_controller.h"
#include "morvenamodel/esitleme/esitleme_olay_isleyici.h"
#include "morvenamodel/veritabani/veritabani.h"
#include "morvenamodel/veritabani/veritabani_sistem.h"

#include <QDebug>
#include <QPointer>

#include <nlohmann/json.hpp>

namespace {

void izle(const char* adim)
{
    if (KarsilamaEkraniState::adimlar().izle)
        KarsilamaEkraniState::adimlar().izle(QString::fromLatin1(adim));
}

// Starts a step without waiting for it; the step reports its own failures.
void gorevBaslat(const KarsilamaAdimlari::Gorev& gorev)
{
    if (!gorev)
        return;
    auto sar = [](KarsilamaAdimlari::Gorev g) -> QCoro::Task<void> {
        try {
            auto t = g();
            co_await t;
        } catch (const std::exception& e) {
            LogHelper::ekleStatik(QString::fromUtf8(e.what()), QStringLiteral("KarsilamaEkraniState->baslat"));
        }
    };
    sar(gorev);
}

bool ekranaGec(const char* rota, std::any argument = {})
{
    Navigasyon& nav = Navigasyon::instance();
    if (!nav.kayitli(QString::fromLatin1(rota))) {
        qDebug() << "KarsilamaEkraniState: no screen registered for" << rota;
        return false;
    }
    nav.hepsiniDegistir(QString::fromLatin1(rota), std::move(argument));
    return true;
}

// The data could not be opened or loaded: logged, then the error screen replaces the loading view.
void basarisiz(const std::exception& e)
{
    const QString ayrinti = QString::fromUtf8(e.what());
    LogHelper::ekleStatik(ayrinti, QStringLiteral("KarsilamaEkraniState->widgetYuklendi"));
    izle("hata");
    ekranaGec(KarsilamaEkraniState::hataRota, BaslatmaHataArgument{ayrinti, depolamaNedeniBul(e), {}});
}

}

KarsilamaAdimlari& KarsilamaEkraniState::adimlar()
{
    static KarsilamaAdimlari a;
    return a;
}

void KarsilamaEkraniState::onInit()
{
    {
        auto t = GenelAyar::inst().servisleriBaslat();
        Q_UNUSED(t);
    }
    {
        auto t = ArkaplanIslemHelper::init();
        Q_UNUSED(t);
    }
    // The overlay style and the portrait orientations are phone requests: nothing to do here.
}

void KarsilamaEkraniState::onReady()
{
    QPointer<QWidget> baglam = qobject_cast<QWidget*>(parent());
    auto t = widgetYuklendi(baglam);
    Q_UNUSED(t);
}

QCoro::Task<void> KarsilamaEkraniState::esitlemeYap()
{
    auto t = EsitlemeOlayIsleyici::olay(EsitlemeOlayType::uygulamaBasladi);
    Q_UNUSED(t);
    co_return;
}

QCoro::Task<void> KarsilamaEkraniState::widgetYuklendi(QWidget* baglam)
{
    Q_UNUSED(baglam);
    // Copied: the welcome screen may go while the steps run; nothing below touches `this`.
    const KarsilamaAdimlari a = adimlar();

    izle("dil");
    {
        auto t = GenelAyar::inst().dilCevirileriniYukle(std::nullopt, false);
        co_await t;
    }
    izle("bildirim");
    {
        auto t = YerelBildirimHelper::init();
        co_await t;
    }
    // A failure to open a database, or to load the standard data, ends the sequence on the
    // error screen.
    try {
        izle("veritabani");
        Veritabani::inst().init();
        izle("sistem");
        VeritabaniSistem::inst().init();
    } catch (const std::exception& e) {
        basarisiz(e);
        co_return;
    }
    // A sign-out whose wipe waited for the database (or failed) finishes before anything
    // synchronises or signs in; while it cannot, the sign-in stays closed.
    try {
        auto t = KullaniciServis::inst().bekleyenSilmeyiTamamla();
        co_await t;
    } catch (const std::exception& e) {
        LogHelper::ekleStatik(QString::fromUtf8(e.what()), QStringLiteral("KarsilamaEkraniState->widgetYuklendi"));
    }

    izle("esitlemeKaydi");
    if (a.esitle)
        GenelAyar::inst().esitlemeFonksiyonu = a.esitle;
    else
        GenelAyar::inst().esitlemeFonksiyonu = [](int esitlemeYontemType, bool isBildirimGoster) {
            return Veritabani::inst().sunucuIleEsitle(esitlemeYontemType, isBildirimGoster);
        };
    izle("esitleme");
    {
        auto t = esitlemeYap();
        co_await t;
    }
    izle("ogretici");
    gorevBaslat(a.ogreticiKontrolEt);

    if (Applikasyon::isWindows()) {
        izle("kapi");
        auto t = KullaniciServis::inst().getKullaniciData();
        const KullaniciData kullanici = co_await t;
        if (!kullanici.isGecerli()) {
            izle("qrGiris");
            ekranaGec(qrGirisRota);
            co_return;
        }
    }

    izle("mesaj");
    gorevBaslat(a.mesajlariEsitle);
    if (a.standartDataYukle) {
        izle("standartData");
        try {
            auto t = a.standartDataYukle();
            co_await t;
        } catch (const std::exception& e) {
            basarisiz(e);
            co_return;
        }
    }
    izle("anaEkran");
    ekranaGec(anaEkranRota);
    izle("guncelleme");
    gorevBaslat(a.guncellemeKontrolEt);
    // Files the program was opened with wait for the main screen.
    izle("acilanDosyalar");
    gorevBaslat(a.acilanDosyalar);
}

QCoro::Task<void> ArkaplanIslemHelper::init()
{
    auto t = PlatformKanal::cagir(kanal, "cancelAll");
    const KanalCevap cevap = co_await t;
    if (!cevap.basarili)
        LogHelper::ekleStatik(cevap.hata.isEmpty() ? QStringLiteral("no background-task service") : cevap.hata,
                              QStringLiteral("ArkaplanIslemleri->init"));
}
