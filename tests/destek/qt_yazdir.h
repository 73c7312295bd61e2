/*
 * GoogleTest finds these PrintTo overloads by argument-dependent lookup, so they must stay in the
 * global namespace, where Qt's types are.
 */
#pragma once

#include <QByteArray>
#include <QString>

#include <optional>
#include <ostream>

// Readable Qt values in test failure messages.
inline void PrintTo(const QString& s, std::ostream* os)
{
    *os << '"' << s.toStdString() << '"';
}

// The size is the full one; at most 200 bytes follow.
inline void PrintTo(const QByteArray& b, std::ostream* os)
{
    *os << "QByteArray(" << b.size() << ") \"" << b.left(200).toStdString() << '"';
}

inline void PrintTo(const std::optional<QString>& s, std::ostream* os)
{
    if (s)
        PrintTo(*s, os);
    else
        *os << "(yok)";
}
