/*
 * Holds the photo page path of each school kind as two constant objects, each built at its first
 * use and then shared by reference.
 */
#include "eokul/data/resim_sabitleri.h"

namespace eokul {

ResimSabitleriIlkOgretim::ResimSabitleriIlkOgretim()
{
    urlResim = QStringLiteral("/ilkOgretim/OKL/OKLResimGosterListe.aspx?dataTC=");
}

ResimSabitleriLise::ResimSabitleriLise()
{
    urlResim = QStringLiteral("/OrtaOgretim/OKL/OKLResimGosterListe.aspx?dataTC=");
}

const ResimSabitleri& ResimSabitleri::ilkOgretim()
{
    static const ResimSabitleriIlkOgretim tek;
    return tek;
}

const ResimSabitleri& ResimSabitleri::lise()
{
    static const ResimSabitleriLise tek;
    return tek;
}

const ResimSabitleri& ResimSabitleri::getSabit(std::optional<OkulType> tur)
{
    // An empty optional compares unequal to every value, so it needs no test of its own.
    return tur == OkulType::ilkOgretim ? ilkOgretim() : lise();
}

} // namespace eokul
