#pragma once

#include "eokul/sonuc/ders_data.h"
#include "eokul/sonuc/ogrenci_data.h"

#include <QString>

#include <memory>
#include <vector>

namespace eokul {

// One school received: its students and the courses read.
class OkulData {
public:
    OkulData() = default;
    explicit OkulData(QString ad) : ad(std::move(ad)) {}

    QString ad;   // the key by which saving finds the school
    std::vector<OgrenciPtr> ogrenciler;
    std::vector<DersPtr> dersler;

    void ekleOgrenci(OgrenciPtr ogrenci);
    OgrenciPtr getOgrenciDataFromNumara(int numara) const;
    // Replaces the course of the same name, level and branch; the new one goes last.
    void ekleDers(DersPtr ders);
    DersPtr getDersData(const QString& ad, int sinif, const QString& sube) const;
    DersPtr getDersDataYoksaEkle(const QString& ad, int sinif, const QString& sube);
};

using OkulPtr = std::shared_ptr<OkulData>;

} // namespace eokul
