#pragma once

#include "eokul/data/okul_type.h"

#include <QString>

#include <optional>

namespace eokul {

// Path of the student photo page; the identity number is appended unchanged.
class ResimSabitleri {
public:
    virtual ~ResimSabitleri() = default;

    QString urlResim;

    static const ResimSabitleri& ilkOgretim();
    static const ResimSabitleri& lise();
    // ilkOgretim gives the primary path; lise, and no kind, the high-school one.
    static const ResimSabitleri& getSabit(std::optional<OkulType> tur);

protected:
    ResimSabitleri() = default;
};

class ResimSabitleriIlkOgretim : public ResimSabitleri {
public:
    ResimSabitleriIlkOgretim();
};

class ResimSabitleriLise : public ResimSabitleri {
public:
    ResimSabitleriLise();
};

} // namespace eokul
