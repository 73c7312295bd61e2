#include "runner/eklenti/yazdirma/pdf_yazdirma_servis.h"

#include "runner/eklenti/yazdirma/dosya_yazdirma_gondericisi.h"
#include "runner/eklenti/yazdirma/linux/cups_yazdirma_gondericisi.h"

#include <QThread>

#include <memory>

PdfYazdirmaServis::Ortam& PdfYazdirmaServis::ortam()
{
    static Ortam o;
    return o;
}

void PdfYazdirmaServis::yazdir(QByteArray pdf, YazdirmaIstegi istek, std::function<void(YazdirmaSonuc)> bitti)
{
    static SistemYazdirmaDialogu sistemDialogu;
    YazdirmaDialogu& dialog = ortam().dialog ? *ortam().dialog : sistemDialogu;
    dialog.ac(istek, [pdf = std::move(pdf), bitti = std::move(bitti)](std::optional<YazdirmaData> secim) {
        if (!secim)
            return bitti({YazdirmaSonuc::Durum::iptal, {}, 0});
        static CupsYazdirmaGondericisi cups;
        static DosyaYazdirmaGondericisi dosya;
        const bool dosyaya = secim->yazici.isEmpty() && !secim->dosyaYolu.isEmpty();
        YazdirmaGondericisi* gonderici = dosyaya ? (ortam().dosya ? ortam().dosya : &dosya)
                                                 : (ortam().yazici ? ortam().yazici : &cups);
        auto sonuc = std::make_shared<YazdirmaSonuc>();
        // A slow printer or server must not hold the window still.
        QThread* is = QThread::create([gonderici, pdf, secim = *secim, sonuc] { *sonuc = gonderici->gonder(pdf, secim); });
        QObject::connect(is, &QThread::finished, is, [is, sonuc, bitti] {
            is->deleteLater();
            bitti(*sonuc);
        });
        is->start();
    });
}
