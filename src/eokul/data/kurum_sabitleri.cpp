/*
 * Fills one fixed set of element ids per school kind and hands them out as shared constants. Each
 * set is built on first use and lives until the program ends, so callers may keep the reference.
 */
#include "eokul/data/kurum_sabitleri.h"

namespace eokul {

KurumSabitleriIlkOgretim::KurumSabitleriIlkOgretim()
{
    kurumIlIlceOkul = QStringLiteral("IOMPageHeader1_lblKurumIlIlce");
    kurumOkulKod = QStringLiteral("IOMPageHeader1_lblKullaniciAdi");
    kurumOkulTur = QString();   // primary schools have no kind select
    kurumOgretimYili = QStringLiteral("OGRMenu1_ddlHizliOgretimYili");
    // The other two second ids, ogrenciOkulTur and ogrenciOgretimYili, are left without a value.
    ogrenciIlIlceOkul = QStringLiteral("IOMPageHeader1_lblKurumIlIlce");
    ogrenciOkulKod = QStringLiteral("IOMPageHeader1_lblKullaniciAdi");
}

KurumSabitleriLise::KurumSabitleriLise()
{
    kurumIlIlceOkul = QStringLiteral("OOMPageHeader1_lblKurumIlIlceYeni");
    // The id holds the letter ı, so this source must be read as UTF-8 for it to match.
    kurumOkulKod = QStringLiteral("kullanıcıbilgileri_lblKullaniciAdi");
    kurumOkulTur = QStringLiteral("OGRMenu1_ddlOkulAltTurYeni");
    kurumOgretimYili = QStringLiteral("OGRMenu1_ddlHizliOgretimYiliYeni");
    ogrenciIlIlceOkul = QStringLiteral("OOMPageHeader1_lblKurumIlIlceYeni");
    ogrenciOkulKod = QStringLiteral("kullanıcıbilgileri_lblKullaniciAdi");
}

const KurumSabitleri& KurumSabitleri::ilkOgretim()
{
    static const KurumSabitleriIlkOgretim tek;
    return tek;
}

const KurumSabitleri& KurumSabitleri::lise()
{
    static const KurumSabitleriLise tek;
    return tek;
}

const KurumSabitleri& KurumSabitleri::getSabit(std::optional<OkulType> tur)
{
    // An empty optional equals no kind, so it falls to the primary set without a check of its own.
    return tur == OkulType::lise ? lise() : ilkOgretim();
}

} // namespace eokul
