/*
 * Searches tutorials by lower-casing both sides before a plain substring test.
 */
#include "morvenamodel/model/ogretici/ogretici_entity.h"

bool OgreticiEntity::isEslesiyor(const QString& arama) const
{
    const QString aranan = arama.toLower();
    return e.toLower().contains(aranan) || d.toLower().contains(aranan) || m.toLower().contains(aranan);
}
