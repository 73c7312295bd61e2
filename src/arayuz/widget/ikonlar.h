#pragma once

#include <QIcon>
#include <QString>

// The icons of the shared controls, drawn from symbols of the bundled font.
namespace Ikonlar {
QIcon sembol(const QString& isaret);

inline QIcon renkDamlasi() { return sembol(QStringLiteral("◐")); }
inline QIcon parilti() { return sembol(QStringLiteral("✦")); }
inline QIcon yonIsareti() { return sembol(QStringLiteral("⇆")); }
inline QIcon buyukYazi() { return sembol(QStringLiteral("A")); }
inline QIcon rakamIki() { return sembol(QStringLiteral("2")); }
inline QIcon muzikNotasi() { return sembol(QStringLiteral("♪")); }
inline QIcon destekTemsilcisi() { return sembol(QStringLiteral("☺")); }
inline QIcon tamEkran() { return sembol(QStringLiteral("⤢")); }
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
inline QIcon geri() { return sembol(QStringLiteral("←")); }
inline QIcon onayDairesi() { return sembol(QStringLiteral("✔")); }
}
