/*
 * Converts a student to and from JSON, copies it and matches it against a search text. The
 * photograph and the password are in neither JSON direction, so a student from fromJson has
 * neither.
 */
#include "morvenamodel/model/ogrenci/ogrenci_entity.h"

#include "morvenamodel/model/kayit_json.h"

// Null class, phones and e-mail come back as empty texts and a null `n` as 0.
OgrenciEntity OgrenciEntity::fromJson(const nlohmann::ordered_json& j)
{
    using namespace kayit_json;
    OgrenciEntity x;
    x.a = tam(j, "a");
    x.b = tam(j, "b");
    x.c = tam(j, "c");
    x.d = metin(j, "d");
    x.e = tam(j, "e");
    x.f = metin(j, "f");
    x.g = metin(j, "g");
    x.h = metin(j, "h");
    x.k = metin(j, "k");
    x.l = metin(j, "l");
    x.m = tam(j, "m");
    x.n = tam(j, "n");
    return x;
}

nlohmann::ordered_json OgrenciEntity::toJson() const
{
    using namespace kayit_json;
    Json j;
    j["a"] = a;
    j["b"] = b;
    j["c"] = c;
    j["d"] = yaz(d);
    j["e"] = e;
    j["f"] = yaz(f);
    j["g"] = yaz(g);
    j["h"] = yaz(h);
    j["k"] = yaz(k);
    j["l"] = yaz(l);
    j["m"] = m;
    j["n"] = yaz(n);
    return j;
}

// The photograph is copied along; only the password is cleared.
OgrenciEntity OgrenciEntity::getKopya() const
{
    OgrenciEntity x = *this;
    x.sifre.clear();
    return x;
}

// The own password is set aside before the assignment overwrites it and put back after, so it also
// survives copying a record onto itself. The photograph is replaced even when the other record has
// none.
void OgrenciEntity::setKopya(const OgrenciEntity& diger)
{
    QString kendi = std::move(sifre);
    *this = diger;
    sifre = std::move(kendi);
}

QString OgrenciEntity::numaraAdSoyad() const { return QString::number(e) + QLatin1Char(' ') + d; }

// The number matches on any part of its digits: "2" finds 120. An empty search text matches every
// student.
bool OgrenciEntity::isEslesiyor(const QString& arama) const
{
    const QString aranan = arama.toUpper();
    if (d.toUpper().contains(aranan))
        return true;
    if (f && f->toUpper().contains(aranan))
        return true;
    return QString::number(e).contains(aranan);
}
