/*
 * Routes preference reads and writes to the installed functions, or to an in-memory table where
 * none is set.
 */
#include "arayuz/io/helper/tercih_baglantisi.h"

#include <QHash>

namespace {
struct Durum {
    TercihBaglantisi::Okuyucu okuyucu;
    TercihBaglantisi::Yazici yazici;
    QHash<QString, QVariant> bellek;
};

Durum& durum()
{
    static Durum d;
    return d;
}
}

void TercihBaglantisi::set(Okuyucu okuyucu, Yazici yazici)
{
    durum().okuyucu = std::move(okuyucu);
    durum().yazici = std::move(yazici);
    // Values kept in memory so far are dropped, not handed to the new writer.
    durum().bellek.clear();
}

std::optional<QVariant> TercihBaglantisi::oku(const QString& anahtar)
{
    // An installed reader's empty answer is final; the table is not consulted.
    if (durum().okuyucu)
        return durum().okuyucu(anahtar);
    const auto it = durum().bellek.constFind(anahtar);
    if (it == durum().bellek.constEnd())
        return std::nullopt;
    return *it;
}

void TercihBaglantisi::yaz(const QString& anahtar, const QVariant& deger)
{
    if (durum().yazici)
        durum().yazici(anahtar, deger);
    else
        durum().bellek.insert(anahtar, deger);
}
