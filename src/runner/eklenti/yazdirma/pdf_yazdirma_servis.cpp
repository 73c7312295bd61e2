/*
 * Takes a print request through a printer state check on a worker thread, then the dialog, then
 * sending on a second worker thread. Whichever step ends the job reports through `bitti`. Entries
 * set in the shared `ortam()` replace the built-in check, dialog and senders.
 */
#include "runner/eklenti/yazdirma/pdf_yazdirma_servis.h"

#include "runner/eklenti/yazdirma/dosya_yazdirma_gondericisi.h"
#include "runner/eklenti/yazdirma/linux/cups_yazdirma_gondericisi.h"

#include <QThread>

#include <memory>

namespace {

// Runs `is` on a thread of its own, then `sonra` with its result on the calling thread: a slow
// printer or server must not hold the window still.
template <class T>
void arkada(std::function<T()> is, std::function<void(T)> sonra)
{
    auto sonuc = std::make_shared<T>();
    QThread* t = QThread::create([is = std::move(is), sonuc] { *sonuc = is(); });
    // The context `t` belongs to the thread that created it, so this call is queued there and
    // needs that thread's event loop running.
    QObject::connect(t, &QThread::finished, t, [t, sonuc, sonra = std::move(sonra)] {
        t->deleteLater();
        sonra(*sonuc);
    });
    t->start();
}

void gonder(QByteArray pdf, YazdirmaData secim, std::function<void(YazdirmaSonuc)> bitti)
{
    // Static because the worker uses the raw pointer after this function has returned; senders set
    // in `ortam()` must live as long.
    static CupsYazdirmaGondericisi cups;
    static DosyaYazdirmaGondericisi dosya;
    const auto& o = PdfYazdirmaServis::ortam();
    // A path counts only without a printer name: with both set, the job goes to the printer.
    const bool dosyaya = secim.yazici.isEmpty() && !secim.dosyaYolu.isEmpty();
    YazdirmaGondericisi* gonderici = dosyaya ? (o.dosya ? o.dosya : &dosya) : (o.yazici ? o.yazici : &cups);
    arkada<YazdirmaSonuc>(
        [gonderici, pdf = std::move(pdf), secim = std::move(secim)] { return gonderici->gonder(pdf, secim); },
        std::move(bitti));
}

}

PdfYazdirmaServis::Ortam& PdfYazdirmaServis::ortam()
{
    static Ortam o;
    return o;
}

void PdfYazdirmaServis::yazdir(QByteArray pdf, YazdirmaIstegi istek, std::function<void(YazdirmaSonuc)> bitti)
{
    std::function<YaziciDurumu()> durum =
        ortam().yaziciDurumu ? ortam().yaziciDurumu : &CupsYazdirmaGondericisi::yaziciDurumu;
    arkada<YaziciDurumu>(std::move(durum), [pdf = std::move(pdf), istek = std::move(istek),
                                            bitti = std::move(bitti)](YaziciDurumu d) mutable {
        if (d.neden != YazdirmaSonuc::Neden::yok)
            return bitti({YazdirmaSonuc::Durum::yaziciYok, d.mesaj, 0, d.neden});
        static SistemYazdirmaDialogu sistemDialogu;
        YazdirmaDialogu& dialog = ortam().dialog ? *ortam().dialog : sistemDialogu;
        // The callback keeps its own copy of the paper, so it does not depend on `istek` still
        // existing when the dialog answers.
        const QByteArray medya = istek.medya;
        dialog.ac(istek, [pdf = std::move(pdf), medya, bitti = std::move(bitti)](std::optional<YazdirmaData> secim) {
            if (!secim)
                return bitti({YazdirmaSonuc::Durum::iptal, {}, 0});
            // The paper is the document's, whatever the dialog's printer object defaults to.
            secim->medya = medya;
            gonder(pdf, std::move(*secim), bitti);
        });
    });
}
