/*
 * Names the events that may start a synchronisation and turns each into a text such as
 * "EsitlemeOlayType.veriDegisti".
 */
#pragma once

#include <QString>

// Events that may start a synchronisation, by the timing setting.
enum class EsitlemeOlayType { uygulamaBasladi, veriDegisti, ekranKapatildi };

inline QString esitlemeOlayTypeMetni(EsitlemeOlayType olay)
{
    switch (olay) {
    case EsitlemeOlayType::uygulamaBasladi:
        return QStringLiteral("EsitlemeOlayType.uygulamaBasladi");
    case EsitlemeOlayType::veriDegisti:
        return QStringLiteral("EsitlemeOlayType.veriDegisti");
    // Breaks to the return after the switch, so a value outside the enumerators still yields a
    // text.
    case EsitlemeOlayType::ekranKapatildi:
        break;
    }
    return QStringLiteral("EsitlemeOlayType.ekranKapatildi");
}
