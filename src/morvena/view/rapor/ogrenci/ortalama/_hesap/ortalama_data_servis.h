#pragma once

#include "morvena/view/rapor/sinavlar/ogrenci/_hesap/ogrenci_ortalama_data_servis.h"

#include <qcoro/qcorotask.h>

#include <QString>

#include <memory>
#include <vector>

class KarsilastirmaServis;

namespace ogrenci::ortalama {

// One student's tree has the shape of the multi-exam student tree with a single class node.
using SinavData = sinavlar::ogrenci::SinavData;
using OgrenciData = sinavlar::ogrenci::OgrenciData;
using SinifData = sinavlar::ogrenci::SinifData;
using DersData = sinavlar::ogrenci::DersData;

// One student's results over the compared exams: course -> one class node -> the student ->
// one entry per exam. It only reads the menu's comparison service.
class OrtalamaDataServis {
public:
    explicit OrtalamaDataServis(std::shared_ptr<const KarsilastirmaServis> karsilastirmaServis);

    std::shared_ptr<const KarsilastirmaServis> karsilastirmaServis;

    // Sort key "1" name, "2" and "5" date, "3" score; any other key keeps each student's
    // exams in date order. The list is rebuilt by every call; the caller receives this one.
    QCoro::Task<std::vector<DersData>*> getData(bool isArtan, QString siralamaTuru, bool isNegatifSifirla = false);
    std::vector<DersData>& olustur(bool isArtan, const QString& siralamaTuru, bool isNegatifSifirla = false);

private:
    sinavlar::ogrenci::OgrenciOrtalamaDataServis _agac;
};

}
