#pragma once

#include "morvenamodel/model/ogrenci/ogrenci_entity.h"

#include <QString>

#include <vector>

namespace optik_form {

// One export group, and one class row of the print-students tree. In the tree `secililer`
// holds each student's tick (parallel to `ogrenciler`); in an export every entry is one copy.
struct SinifData {
    bool isSecildi = false;
    QString sinifAd;
    QString okulAd;
    std::vector<OgrenciEntity> ogrenciler;
    std::vector<bool> secililer;
};

// One school of the print-students tree; its classes in natural order of their names.
struct OkulData {
    QString ad;
    std::vector<SinifData> siniflar;
};

}
