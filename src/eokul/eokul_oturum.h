#pragma once

#include <QStringList>
#include <QList>
#include <QPair>
#include <QString>

#include <qcoro/qcorotask.h>

namespace eokul {

// The stored e-Okul session text: the Cookie header of every e-Okul request, kept in the
// encrypted key-value storage under "eokul_cookie" across restarts. It is a secret: nothing here
// logs or shows it.
class EokulOturum {
public:
    static constexpr const char* anahtar = "eokul_cookie";

    // The stored text; empty when there is none.
    static QCoro::Task<QString> oku();
    // Stores the text; a text that could not stand in a header (control or non-ASCII characters)
    // is stored as the empty text. False when storing failed.
    static QCoro::Task<bool> yaz(QString metin);

    // Printable ASCII only, so the text can go into a header as it is.
    static bool isBaslikGuvenli(const QString& metin);
    // A session id as e-Okul gives it: 1 to 128 letters and digits of ASCII.
    static bool isSessionIdGecerli(const QString& id);
    // Pairs as "ad=deger" joined by "," (no blank); empty when a name or value could break the
    // header or the pairs (control characters, ";", "," or a "=" in a name).
    static QString ciftlerdenMetin(const QList<QPair<QString, QString>>& ciftler);
};

} // namespace eokul
