#pragma once

#include <QString>

#include <cstdint>
#include <exception>

// What a failed write to storage ran into, so that the teacher is told the cause in her words
// (FileHelper::nedenMetni) while the log keeps the technical text.
struct DepolamaNedeni {
    enum class Tur {
        bilinmiyor,
        // No room: `gereken` bytes had to be written (-1 when not known).
        diskDolu,
        // The folder `yol` cannot be written (no permission, a read-only drive).
        klasorYazilamiyor,
        // Another program holds the database (a lock).
        veritabaniKullanimda,
        // The program's own data folder `yol` is read-only.
        veriKlasoruSaltOkunur,
    };
    Tur tur = Tur::bilinmiyor;
    QString yol;
    int64_t gereken = -1;

    bool isBilinen() const { return tur != Tur::bilinmiyor; }

    // A SQLite failure (extended result code and the system error of the failing call) of the
    // database file at the path; a read-only or unwritable folder is that file's folder.
    static DepolamaNedeni sqlite(int kod, int sistemHatasi, const QString& dosyaYolu);
    // A failed file write (the system error number) into the folder.
    static DepolamaNedeni sistem(int sistemHatasi, const QString& klasor, int64_t gereken);
};

// Errors of the file and database layers that know what they ran into carry it here.
class DepolamaNedeniTasiyan {
public:
    virtual ~DepolamaNedeniTasiyan() = default;
    virtual DepolamaNedeni depolamaNedeni() const = 0;
};

// The cause an error carries, or an unknown one.
DepolamaNedeni depolamaNedeniBul(const std::exception& e);
