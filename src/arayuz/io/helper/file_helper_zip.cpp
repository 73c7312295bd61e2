// FileHelper: zip archives on disk and in memory.
#include "arayuz/io/helper/dosya_data.h"
#include "arayuz/io/helper/file_helper.h"
#include "arayuz/io/zip/zip_arsiv.h"

#include <QDebug>

#include <exception>
#include <vector>

// Returns the archive's path on success. A failure is only logged and comes back as an empty
// result, so the caller must check it.
std::optional<QString> FileHelper::zipOlusturIO(const QString& arsivYolu, const QStringList& dosyalar,
                                                const QStringList& klasorler)
{
    try {
        ZipArsiv::diskteOlustur(arsivYolu, dosyalar, klasorler);
        return arsivYolu;
    } catch (const std::exception& e) {
        qWarning().noquote() << "FileHelper->zipOlusturIO:" << e.what();
        return std::nullopt;
    }
}

// Failure is reported by exception, never by false. The archive's own error type is turned into
// DosyaHatasi, so callers handle one file error; other exceptions pass through unchanged.
bool FileHelper::zipAcIO(const QString& hedefKlasor, const QString& arsivYolu)
{
    try {
        ZipArsiv::ac(hedefKlasor, arsivYolu);
    } catch (const ZipArsiv::Hata& e) {
        throw DosyaHatasi(e.what());
    }
    return true;
}

// Builds the archive in memory. As in zipOlusturIO, a failure is logged and gives an empty result.
std::optional<QByteArray> FileHelper::zipOlustur(const QList<DosyaData>& dosyalar)
{
    std::vector<ZipArsiv::Girdi> girdiler;
    girdiler.reserve(size_t(dosyalar.size()));
    for (const DosyaData& d : dosyalar) {
        const auto bayt = d.getUint8List();
        // A file without bytes is left out and the rest are still packed.
        if (!bayt)
            continue;
        // Entry names from outside must not become folders or climb out when the archive is opened.
        girdiler.push_back({guvenliAd(d.tamAd()), *bayt});
    }
    try {
        return ZipArsiv::bellekteOlustur(girdiler);
    } catch (const std::exception& e) {
        qWarning().noquote() << "FileHelper->zipOlustur:" << e.what();
        return std::nullopt;
    }
}
