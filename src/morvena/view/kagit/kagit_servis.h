#pragma once

#include <QString>

#include <cstdint>
#include <optional>

// The paper-image folders. Layout on disk: documents/kagit_resim/<exam id>/<paper id>.jpeg; the
// backup archive, the restore and the wipe of all data work on this layout.
class KagitServis {
public:
    static constexpr const char* resimKlasorAdi = "kagit_resim";

    // The root folder of the paper images (no trailing "/"), created when missing; nothing when it
    // cannot be made.
    static std::optional<QString> getKagitKlasorYol();
    // The image folder of one exam, which exists afterwards; nothing when it cannot be made.
    static std::optional<QString> getSinavKagitKlasorYol(int64_t sinavId);
};
