/*
 * Builds the filter of the list query through PostJson, where the order of the ekle calls fixes
 * the order of names and values in the body.
 */
#include "eokul/data/get_liste_json.h"

namespace eokul {

nlohmann::ordered_json GetListeJson::toJson() const
{
    PostJson p;
    p.ekle(QStringLiteral("txtTCKimlikNo"), "");
    p.ekle(QStringLiteral("txtOkulNo"), "");
    p.ekle(QStringLiteral("txtAdi"), "");
    p.ekle(QStringLiteral("txtSoyadi"), "");
    p.ekle(QStringLiteral("cmbAlani"), "-1");
    p.ekle(QStringLiteral("cmbSinifi"), "-1");
    p.ekle(QStringLiteral("cmbYabanciDil"), "-1");
    p.ekle(QStringLiteral("cmbDurumu"), "0");
    p.ekle(QStringLiteral("cmbSubeler"), "-1");
    // An unset okulAltTur goes out as an empty text, not as null.
    p.ekle(QStringLiteral("OkulAltTur"), okulAltTur.toStdString());
    p.ekle(QStringLiteral("lblMYDurum"), "0");
    return p.toJson();
}

} // namespace eokul
