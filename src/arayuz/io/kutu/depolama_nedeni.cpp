/*
 * Translates system error numbers and SQLite result codes into a small set of storage causes.
 * Codes that match no case leave the cause unknown.
 */
#include "arayuz/io/kutu/depolama_nedeni.h"

#include <QFileInfo>

#include <sqlite3.h>

#include <cerrno>

namespace {

bool yazmaIzniYok(int sistemHatasi)
{
    return sistemHatasi == EROFS || sistemHatasi == EACCES || sistemHatasi == EPERM;
}

}  // namespace

// Fills only the field that belongs to the cause: the byte count for a full disk, the folder for a
// refused write.
DepolamaNedeni DepolamaNedeni::sistem(int sistemHatasi, const QString& klasor, int64_t gereken)
{
    DepolamaNedeni n;
    if (sistemHatasi == ENOSPC
#ifdef EDQUOT
        || sistemHatasi == EDQUOT
#endif
    ) {
        n.tur = Tur::diskDolu;
        n.gereken = gereken;
    } else if (yazmaIzniYok(sistemHatasi)) {
        n.tur = Tur::klasorYazilamiyor;
        n.yol = klasor;
    }
    return n;
}

DepolamaNedeni DepolamaNedeni::sqlite(int kod, int sistemHatasi, const QString& dosyaYolu)
{
    DepolamaNedeni n;
    const QString klasor = dosyaYolu.isEmpty() ? QString() : QFileInfo(dosyaYolu).absolutePath();
    // The low byte of an extended code is its primary code: SQLITE_IOERR_WRITE is 778, and 778 &
    // 0xff = 10, which is SQLITE_IOERR.
    switch (kod & 0xff) {
    case SQLITE_FULL:
        n.tur = Tur::diskDolu;
        return n;
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        n.tur = Tur::veritabaniKullanimda;
        return n;
    case SQLITE_READONLY:
        n.tur = Tur::veriKlasoruSaltOkunur;
        n.yol = klasor;
        return n;
    case SQLITE_IOERR:
    case SQLITE_CANTOPEN:
        // These two codes do not tell the cause, so the system error decides, and failing that
        // whether the folder is writable.
        if (sistemHatasi == ENOSPC) {
            n.tur = Tur::diskDolu;
        } else if (yazmaIzniYok(sistemHatasi) || (!klasor.isEmpty() && !QFileInfo(klasor).isWritable())) {
            n.tur = Tur::veriKlasoruSaltOkunur;
            n.yol = klasor;
        }
        return n;
    default:
        return n;
    }
}

// A cross-cast: it finds the cause when the thrown object derives from both std::exception and
// DepolamaNedeniTasiyan.
DepolamaNedeni depolamaNedeniBul(const std::exception& e)
{
    if (const auto* t = dynamic_cast<const DepolamaNedeniTasiyan*>(&e))
        return t->depolamaNedeni();
    return {};
}
