#pragma once

#include <QGuiApplication>
#include <QIcon>
#include <QString>

// The icons of the shared controls, drawn in black (tinted where a colour is asked for): from the
// program's own SVG files ("svg/ikon/<name>.svg" of the assets) or from symbols of the typeface
// the program ships; never from the desktop's icon theme or its fonts.
namespace Ikonlar {
// The drawing of that name.
QIcon cizim(const QString& ad);
// A symbol's icon: the program's drawing of it where the shipped typeface lacks the symbol, else
// its glyph in that typeface.
QIcon sembol(const QString& isaret);
// The name of the drawing that stands for a symbol; empty for a symbol drawn from the font.
QString cizimAdi(const QString& isaret);

inline QIcon renkDamlasi() { return sembol(QStringLiteral("◐")); }
inline QIcon parilti() { return sembol(QStringLiteral("✦")); }
inline QIcon yonIsareti() { return sembol(QStringLiteral("⇆")); }
inline QIcon buyukYazi() { return sembol(QStringLiteral("A")); }
inline QIcon rakamIki() { return sembol(QStringLiteral("2")); }
inline QIcon muzikNotasi() { return sembol(QStringLiteral("♪")); }
inline QIcon destekTemsilcisi() { return sembol(QStringLiteral("☺")); }
inline QIcon tamEkran() { return cizim(QStringLiteral("tam_ekran")); }
inline QIcon disli() { return sembol(QStringLiteral("⚙")); }
inline QIcon kirp() { return sembol(QStringLiteral("✂")); }
inline QIcon mesaj() { return sembol(QStringLiteral("✉")); }
inline QIcon esitleme() { return sembol(QStringLiteral("⟳")); }
inline QIcon dikeyKaydirma() { return sembol(QStringLiteral("↕")); }
inline QIcon telefon() { return sembol(QStringLiteral("☎")); }
inline QIcon harfSiralama() { return sembol(QStringLiteral("⇅")); }
inline QIcon goz() { return sembol(QStringLiteral("◉")); }
inline QIcon gozKapali() { return sembol(QStringLiteral("⊘")); }
inline QIcon resim() { return sembol(QStringLiteral("▣")); }
inline QIcon kapat() { return sembol(QStringLiteral("✕")); }
// The back arrow points the way back: to the left, to the right in a right-to-left interface.
inline QString geriIsareti(Qt::LayoutDirection yon = QGuiApplication::layoutDirection())
{
    return yon == Qt::RightToLeft ? QStringLiteral("→") : QStringLiteral("←");
}
inline QIcon geri(Qt::LayoutDirection yon = QGuiApplication::layoutDirection()) { return sembol(geriIsareti(yon)); }
inline QIcon onayDairesi() { return sembol(QStringLiteral("✔")); }
inline QIcon kure() { return cizim(QStringLiteral("kure")); }
inline QIcon ara() { return cizim(QStringLiteral("ara")); }
inline QIcon gecmis() { return cizim(QStringLiteral("gecmis")); }
inline QIcon kopyala() { return cizim(QStringLiteral("kopyala")); }
inline QIcon paylas() { return cizim(QStringLiteral("paylas")); }
inline QIcon dondur() { return sembol(QStringLiteral("⟲")); }
inline QIcon yukari() { return sembol(QStringLiteral("⇧")); }
inline QIcon liste() { return sembol(QStringLiteral("☰")); }
inline QIcon hepsiniSec() { return sembol(QStringLiteral("☑")); }
inline QIcon grafik() { return cizim(QStringLiteral("grafik")); }
}
