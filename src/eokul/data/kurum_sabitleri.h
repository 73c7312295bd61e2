#pragma once

#include "eokul/data/okul_type.h"

#include <QString>

#include <optional>

namespace eokul {

// Element ids of the school header and the menu selects, per school kind.
class KurumSabitleri {
public:
    virtual ~KurumSabitleri() = default;

    QString kurumIlIlceOkul;
    QString kurumOkulKod;
    QString kurumOkulTur;
    QString kurumOgretimYili;
    // Second ids tried when the matching first one is not on the page.
    std::optional<QString> ogrenciIlIlceOkul;
    std::optional<QString> ogrenciOkulKod;
    std::optional<QString> ogrenciOkulTur;
    std::optional<QString> ogrenciOgretimYili;

    static const KurumSabitleri& ilkOgretim();
    static const KurumSabitleri& lise();
    // lise gives the high-school ids; anything else, and no kind, the primary ones.
    static const KurumSabitleri& getSabit(std::optional<OkulType> tur);

protected:
    KurumSabitleri() = default;
};

class KurumSabitleriIlkOgretim : public KurumSabitleri {
public:
    KurumSabitleriIlkOgretim();
};

class KurumSabitleriLise : public KurumSabitleri {
public:
    KurumSabitleriLise();
};

} // namespace eokul
