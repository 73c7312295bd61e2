#include "arayuz/core/ad_deger.h"

namespace {
bool esit(const QVariant& v, qint64 deger)
{
    // Integers of any width match; texts and reals that only look like the number do not.
    switch (v.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Long:
    case QMetaType::ULong:
        return v.toLongLong() == deger;
    default:
        return false;
    }
}
}

AdDeger* AdDeger::getFromDeger(std::vector<AdDeger>& liste, qint64 deger)
{
    for (AdDeger& e : liste)
        if (esit(e.deger, deger))
            return &e;
    return nullptr;
}

const AdDeger* AdDeger::getFromDeger(const std::vector<AdDeger>& liste, qint64 deger)
{
    return getFromDeger(const_cast<std::vector<AdDeger>&>(liste), deger);
}
