#pragma once

#include <QString>

// The storage back-end behind the table contracts.
enum class VeritabaniType { sqllite };

inline QString veritabaniTypeMetni(VeritabaniType tur)
{
    switch (tur) {
    case VeritabaniType::sqllite:
        break;
    }
    return QStringLiteral("VeritabaniType.sqllite");
}
