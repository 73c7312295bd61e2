#pragma once

#include "arayuz/io/servis/mesaj/mesaj_servis.h"

#include <functional>
#include <optional>

// The application's files in the support chat: optical-form designs ("mvft", "mft") are
// imported when tapped, and the share-data command sends a backup archive.
class MesajOzelDosyaIsleyiciMorvena : public MesajOzelDosyaIsleyici {
public:
    // The services the handler works through, filled by the entry point as they are built; an
    // empty one makes its operation fail the way its service would (a warning, or no file).
    struct Baglantilar {
        // Imports a form design as a new optical form with its fields and notices (the courses
        // loaded first); true when stored. Reports its own refusals.
        std::function<QCoro::Task<bool>(DosyaData dosya)> formTasarimiEkle;
        // Makes a backup archive, with the paper images or without; its path, or nothing.
        std::function<QCoro::Task<std::optional<QString>>(bool isResimlerDahil)> yedekOlustur;
    };
    static Baglantilar& baglantilar();

    QStringList ozelDosyaUzantilari() const override;
    // Tells the user whether the form was added; never throws.
    QCoro::Task<void> isle(DosyaData dosya) override;
    // Nothing when no archive was made.
    QCoro::Task<std::optional<DosyaData>> verileriPaylas() override;
};
