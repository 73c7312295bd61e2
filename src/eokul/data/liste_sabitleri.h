#pragma once

#include "eokul/data/okul_type.h"

#include <QString>

#include <optional>

namespace eokul {

// Paths of the student-list pages, per school kind. urlGetKayitlar is called on the site's
// second address; the others on its first.
class ListeSabitleri {
public:
    virtual ~ListeSabitleri() = default;

    QString urlOturum;
    QString urlOgrenciArama;
    QString urlGetKayitlar;

    static const ListeSabitleri& ilkOgretim();
    static const ListeSabitleri& lise();
    // ilkOgretim gives the primary paths; lise, and no kind, the high-school ones.
    static const ListeSabitleri& getSabit(std::optional<OkulType> tur);

protected:
    ListeSabitleri() = default;
};

class ListeSabitleriIlkOgretim : public ListeSabitleri {
public:
    ListeSabitleriIlkOgretim();
};

class ListeSabitleriLise : public ListeSabitleri {
public:
    ListeSabitleriLise();
};

} // namespace eokul
