/*
 * Builds the display texts of a student and its JSON form, in which absent values stay visible as
 * null.
 */
#include "eokul/sonuc/ogrenci_data.h"

namespace eokul {

QString OgrenciData::sinifSube() const
{
    QString s;
    if (sinif)
        s += QString::number(*sinif);
    if (sube)
        s += *sube;
    return s;
}

QString OgrenciData::adSoyad() const
{
    QString s = ad.value_or(QString());
    if (soyad)
        s += u' ' + *soyad;
    return s;
}

namespace {
// An empty text stays an empty string, so a reader can tell it from an absent one.
nlohmann::ordered_json metinJson(const std::optional<QString>& m)
{
    return m ? nlohmann::ordered_json(m->toStdString()) : nlohmann::ordered_json(nullptr);
}
nlohmann::ordered_json sayiJson(const std::optional<int>& s)
{
    return s ? nlohmann::ordered_json(*s) : nlohmann::ordered_json(nullptr);
}
} // namespace

// The photo, its address, the course cells and the selection mark are left out, so this JSON does
// not carry the whole student.
nlohmann::ordered_json OgrenciData::toJson() const
{
    nlohmann::ordered_json j = nlohmann::ordered_json::object();
    j["a"] = metinJson(tcKimlikNo);
    j["b"] = metinJson(ad);
    j["c"] = metinJson(soyad);
    j["d"] = sayiJson(sinif);
    j["e"] = metinJson(sube);
    j["f"] = sayiJson(numara);
    j["g"] = metinJson(anneTelefon);
    j["h"] = metinJson(babaTelefon);
    j["k"] = sayiJson(cinsiyet);
    return j;
}

} // namespace eokul
