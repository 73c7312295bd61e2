/*
 * Holds the sentence pieces that are joined with placeholders; the spaces at their edges must
 * stay, since a placeholder is recognised only as a whole word between spaces.
 */
#pragma once

#include <QString>

// The fixed Turkish wording of the built-in templates, spacing as written.
namespace mesaj_sablon::metin {
inline const QString sayinVelimizOgrenciniz = QStringLiteral("Sayın velimiz , öğrenciniz ");
inline const QString virgul = QStringLiteral(" , ");
inline const QString tarihindeYapilan = QStringLiteral(" tarihinde yapılan ");
inline const QString sinavindan = QStringLiteral(" sınavından ");
inline const QString puanAlmistir = QStringLiteral(" puan almıştır. Bilginize");
inline const QString sinavindaSonuclar = QStringLiteral(" sınavında aşağıdaki sonuçları elde etmiştir. Bilginize\n\n");
}
