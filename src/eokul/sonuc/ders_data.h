#pragma once

#include "arayuz/core/esitlenebilir.h"
#include "eokul/sonuc/ogrenci_data.h"

#include <QString>

#include <memory>
#include <vector>

namespace eokul {

// One course of one class with the students' rows of its course list.
class DersData : public Esitlenebilir<DersData> {
public:
    DersData() = default;
    DersData(QString ad, int sinif, QString sube) : ad(std::move(ad)), sinif(sinif), sube(std::move(sube)) {}

    QString ad;
    int sinif = 0;
    QString sube;
    std::vector<OgrenciPtr> ogrenciler;   // at most one per school number

    // A student without a number is ignored; one with a present number replaces it and goes last.
    void ekle(OgrenciPtr ogrenci);
    OgrenciPtr getOgrenciDataFromNumara(int numara) const;
    QString sinifSube() const { return QString::number(sinif) + sube; }

    bool isEsit(const DersData& other) const override
    {
        return ad == other.ad && sinif == other.sinif && sube == other.sube;
    }
};

using DersPtr = std::shared_ptr<DersData>;

// Shared by the lists of students: drop the entry of the same number, append the new one.
void ogrenciEkleVeyaDegistir(std::vector<OgrenciPtr>& liste, OgrenciPtr ogrenci);
OgrenciPtr ogrenciBul(const std::vector<OgrenciPtr>& liste, int numara);

} // namespace eokul
