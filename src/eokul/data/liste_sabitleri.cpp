/*
 * Holds one fixed set of page paths per school kind, each built on first use and shared from then
 * on.
 */
#include "eokul/data/liste_sabitleri.h"

namespace eokul {

ListeSabitleriIlkOgretim::ListeSabitleriIlkOgretim()
{
    urlOturum = QStringLiteral("/ilkOgretim/OGR/IOG00001.aspx");
    urlOgrenciArama = QStringLiteral("/ilkOgretim/OGR/IOG01001.aspx");
    // This is the search page's path with the method name added, so the two change together.
    urlGetKayitlar = QStringLiteral("/ilkOgretim/OGR/IOG01001.aspx/GetKayitlar");
}

ListeSabitleriLise::ListeSabitleriLise()
{
    urlOturum = QStringLiteral("/OrtaOgretim/OGR/OOG00001.aspx");
    urlOgrenciArama = QStringLiteral("/OrtaOgretim/OGR/OOG01001.aspx");
    urlGetKayitlar = QStringLiteral("/OrtaOgretim/OGR/OOG01001.aspx/GetKayitlar");
}

const ListeSabitleri& ListeSabitleri::ilkOgretim()
{
    static const ListeSabitleriIlkOgretim tek;
    return tek;
}

const ListeSabitleri& ListeSabitleri::lise()
{
    static const ListeSabitleriLise tek;
    return tek;
}

const ListeSabitleri& ListeSabitleri::getSabit(std::optional<OkulType> tur)
{
    // An empty optional gives the lise paths, while KurumSabitleri::getSabit gives the primary ids
    // for it.
    return tur == OkulType::ilkOgretim ? ilkOgretim() : lise();
}

} // namespace eokul
