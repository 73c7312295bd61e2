#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <vector>

// Bounds of one extraction; an archive beyond them extracts nothing.
struct ZipAcmaSiniri {
    int64_t girdiSayisi = 100000;
    int64_t toplamBayt = int64_t(8) << 30;
};

// Zip archives: built in memory or on disk, read back, and extracted under a folder.
// The one place the zip library is used; FileHelper and the zip worker go through it.
class ZipArsiv {
public:
    struct Girdi {
        QString ad;       // entry name, "/" separators
        QByteArray bayt;
    };

    using AcmaSiniri = ZipAcmaSiniri;

    // A damaged, hostile or oversized archive, or a file that could not be written.
    class Hata : public std::runtime_error {
    public:
        using std::runtime_error::runtime_error;
    };
    // A write the disk had no room for.
    class DiskDolu : public Hata {
    public:
        using Hata::Hata;
    };

    // What an archive file declares: its file entries and the bytes they unpack to.
    struct OzetGirdi {
        QString ad;   // as stored, "/" separators
        int64_t acikBayt = 0;
        int64_t paketliBayt = 0;   // as the directory declares it
    };
    struct Ozet {
        int64_t girdiSayisi = 0;
        int64_t acikBayt = 0;
        std::vector<OzetGirdi> dosyalar;   // in archive order
    };
    // Reads the archive's directory only. Throws Hata on a file that is no readable archive.
    static Ozet ozet(const QString& arsivYolu);

    // The archive of the entries, in order; a later entry of an equal name replaces the earlier.
    // Names are stored as UTF-8. Nothing when the encoder fails.
    static std::optional<QByteArray> bellekteOlustur(const std::vector<Girdi>& girdiler);

    // Writes an archive at the path: each folder's whole tree under the folder's own name, then
    // each file under its file name, with modification times and modes. Throws Hata (DiskDolu
    // for a full disk); a file already at the path is only replaced when the archive is complete.
    static void diskteOlustur(const QString& arsivYolu, const QStringList& dosyalar, const QStringList& klasorler);

    // Every file entry of an archive in memory, in archive order (folder entries left out).
    // Throws Hata on bytes that are no readable archive.
    static std::vector<Girdi> oku(const QByteArray& arsiv);

    // Extracts every entry of the archive file below the target folder, all or nothing: absolute
    // paths, "..", drive letters, links and anything that would land outside the folder are
    // refused, as are archives beyond the bounds. Throws Hata (DiskDolu for a full disk); the
    // folder is then as it was.
    static void ac(const QString& hedefKlasor, const QString& arsivYolu, const AcmaSiniri& sinir = ZipAcmaSiniri());

    // The 22 bytes of an archive without entries.
    static QByteArray bosArsiv();
};
