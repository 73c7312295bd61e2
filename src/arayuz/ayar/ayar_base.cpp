/*
 * Forwards each typed read and write to the shared settings store, adding the group id the
 * subclass reports. Mind the store's argument order: getters take id, group, default, while
 * setters take id, value, group. With integers a swapped pair would still compile and address
 * another setting.
 */
#include "arayuz/ayar/ayar_base.h"

#include "arayuz/ayar/ayar_servis.h"
#include "arayuz/ayar/genel_ayar.h"

int64_t AyarBase::getAyarInt(int64_t id, int64_t varsayilan) const
{
    return GenelAyar::inst().ayarServis().getAyarInt(id, ayarGrupId(), varsayilan);
}

bool AyarBase::getAyarBool(int64_t id, bool varsayilan) const
{
    return GenelAyar::inst().ayarServis().getAyarBool(id, ayarGrupId(), varsayilan);
}

QString AyarBase::getAyarString(int64_t id, const QString& varsayilan) const
{
    return GenelAyar::inst().ayarServis().getAyarString(id, ayarGrupId(), varsayilan);
}

bool AyarBase::setAyarInt(int64_t id, int64_t deger)
{
    return GenelAyar::inst().ayarServis().setDeger(id, deger, ayarGrupId());
}

bool AyarBase::setAyarBool(int64_t id, bool deger)
{
    return GenelAyar::inst().ayarServis().setAyarBool(id, deger, ayarGrupId());
}

bool AyarBase::setAyarString(int64_t id, const QString& deger)
{
    return GenelAyar::inst().ayarServis().setDeger(id, deger, ayarGrupId());
}
