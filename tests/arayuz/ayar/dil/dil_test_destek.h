#pragma once

#include "arayuz/motor/varlik_paketi.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <QTemporaryDir>

#include <QtTest/QTest>

#include <QStringList>

#include <ostream>

// Readable QString values in test failures.
inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

// An asset folder of its own for one test; the real one comes back when it goes.
class GeciciVarliklar {
public:
    GeciciVarliklar() : _eski(VarlikPaketi::kok()) { VarlikPaketi::setKok(_dizin.path()); }
    ~GeciciVarliklar() { VarlikPaketi::setKok(_eski); }

    void yaz(const QString& ad, const QByteArray& icerik)
    {
        const QString yol = _dizin.filePath(ad);
        QDir().mkpath(QFileInfo(yol).path());
        QFile f(yol);
        f.open(QIODevice::WriteOnly);
        f.write(icerik);
    }
    QString yol() const { return _dizin.path(); }

private:
    QTemporaryDir _dizin;
    QString _eski;
};

// Reads a key list data file: one key a line, "#" comments, an optional "sablon" marker.
inline QStringList anahtarListesiOku(const QString& yol, QStringList* sablonlar = nullptr)
{
    QFile f(yol);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    QStringList anahtarlar;
    for (const QString& satir : QString::fromUtf8(f.readAll()).split('\n')) {
        const QString s = satir.trimmed();
        if (s.isEmpty() || s.startsWith('#'))
            continue;
        const QStringList p = s.split(' ', Qt::SkipEmptyParts);
        anahtarlar << p[0];
        if (sablonlar && p.size() > 1 && p[1] == "sablon")
            *sablonlar << p[0];
    }
    return anahtarlar;
}
