#pragma once

#include "arayuz/core/esitlenebilir.h"
#include "morvena/view/kagit/paylas/telefon_type.h"
#include "morvena/view/rapor/sinav/ogrenci_sonuclari/_hesap/ogrenci_sonuclari_data.h"
#include "morvenamodel/model/kagit/kagit_entity.h"
#include "morvenamodel/model/ogrenci/ogrenci_entity.h"

#include <QString>

#include <array>
#include <cstdint>
#include <optional>

// The channels a report card goes out on, in stored order: the log kind is the index plus 3.
// `whatsapp` (no fixed recipient) is not offered on the desktop.
enum class SonucPaylasimType { paylasim, whatsapp, whatsappAnne, whatsappBaba, whatsappOgrenci };

inline int64_t sonucPaylasimLogTuru(SonucPaylasimType tur) { return int64_t(tur) + 3; }

// The channels a row offers, in the order of its columns.
inline constexpr std::array<SonucPaylasimType, 4> sonucPaylasimKanallari{
    SonucPaylasimType::paylasim, SonucPaylasimType::whatsappAnne, SonucPaylasimType::whatsappBaba,
    SonucPaylasimType::whatsappOgrenci};

// One row of the result sharing: the paper, its student (an empty record when none matches, so
// no phones) and that student's report-card record (empty when the report has none).
class SonucPaylasimData : public Esitlenebilir<SonucPaylasimData> {
public:
    KagitEntity kagit;
    OgrenciEntity ogrenci;
    sinav::ogrenci_sonuclari::OgrenciData rapor;

    // The phone the channel uses: mother's, father's or the student's own; none for the others.
    std::optional<QString> telefon(SonucPaylasimType tur) const;
    // `whatsapp` always; the three recipients when their phone is valid; never `paylasim`.
    bool isNumaraGecerli(SonucPaylasimType tur) const;
    bool isEsit(const SonucPaylasimData& diger) const override { return kagit.a == diger.kagit.a; }
};
