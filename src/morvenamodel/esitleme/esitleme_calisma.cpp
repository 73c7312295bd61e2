/*
 * Runs one synchronisation behind two gates: the may-start test of EsitlemeServis, then a
 * process-wide flag. Only when both let the request through does calis do the work, and its result
 * becomes the result of the call.
 */
#include "morvenamodel/esitleme/esitleme_calisma.h"

#include "morvenamodel/esitleme/esitleme_servis.h"
#include "arayuz/ayar/dil/dil_genel.h"
#include "arayuz/io/helper/log_helper.h"
#include "arayuz/io/servis/servis_bildirim.h"

namespace {

// Process-wide: set while a run is in progress.
bool devamEdiyor = false;

// Clearing in a destructor covers a normal return and an exception from calis alike; the object
// lives in the coroutine frame, so the flag stays set while the run is suspended.
struct BayrakTemizleyici {
    ~BayrakTemizleyici() { devamEdiyor = false; }
};

}  // namespace

bool EsitlemeCalisma::isDevamEdiyor() { return devamEdiyor; }

QCoro::Task<bool> EsitlemeCalisma::sunucuIleEsitle(int esitlemeYontemType, bool isBildirimGoster)
{
    bool izinVar = false;
    try {
        auto izin = EsitlemeServis::inst().isEsitlemeYapilabilir(isBildirimGoster);
        izinVar = co_await izin;
    } catch (const std::exception& e) {
        // Before the flag: a failing may-start test leaves it as it was.
        LogHelper::inst().ekle(QString::fromUtf8(e.what()), QStringLiteral("EsitlemeCalisma->sunucuIleEsitle"));
        if (isBildirimGoster)
            ServisBildirim::hata(DilGenel::inst().verilerEsitlenemedi());
    }
    if (!izinVar)
        co_return false;
    // Tested after the await above because another run may have started meanwhile. Keep this test
    // and the setting of the flag free of any co_await between them, or two runs could both pass.
    if (devamEdiyor) {
        if (isBildirimGoster)
            ServisBildirim::uyari(DilGenel::inst().islemDevamEdiyor());
        co_return false;
    }
    devamEdiyor = true;
    BayrakTemizleyici temizleyici;
    auto gorev = calis(esitlemeYontemType, isBildirimGoster);
    co_return co_await gorev;
}
