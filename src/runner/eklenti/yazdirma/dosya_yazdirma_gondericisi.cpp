/*
 * Writes the document to the path in the choices, whole or cut to the chosen page ranges, and
 * returns each failure it checks for as a `hata` result with a message.
 */
#include "runner/eklenti/yazdirma/dosya_yazdirma_gondericisi.h"

#include "runner/eklenti/yazdirma/pdf_sayfa_helper.h"

#include <QSaveFile>

YazdirmaSonuc DosyaYazdirmaGondericisi::gonder(const QByteArray& pdf, const YazdirmaData& secim)
{
    using Durum = YazdirmaSonuc::Durum;
    if (secim.dosyaYolu.isEmpty())
        return {Durum::hata, QStringLiteral("Dosya adı verilmedi"), 0};
    std::optional<QByteArray> kesilen;
    if (!secim.sayfaAraliklari.isEmpty()) {
        kesilen = PdfSayfaHelper::sayfalariAl(pdf, secim.sayfaAraliklari);
        if (!kesilen)
            return {Durum::hata, QStringLiteral("Sayfa aralığı belgede yok: ") + secim.sayfaAraliklariMetni(), 0};
    }
    // Binds to one of the two without copying; ranges {2,3} give a two-page PDF here.
    const QByteArray& bayt = kesilen ? *kesilen : pdf;
    // A half-written file never replaces the one that was there.
    QSaveFile dosya(secim.dosyaYolu);
    // A short write counts as failure, and returning before commit() leaves the target untouched.
    if (!dosya.open(QIODevice::WriteOnly) || dosya.write(bayt) != bayt.size() || !dosya.commit())
        return {Durum::hata, dosya.errorString(), 0};
    return {Durum::yazdirildi, {}, 0};
}
