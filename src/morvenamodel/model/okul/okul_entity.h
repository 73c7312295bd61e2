#pragma once

#include "morvenamodel/model/ogrenci/ogrenci_entity.h"

#include <vector>

// A school (table `g`) with its students.
class OkulEntity : public EntityBase<OkulEntity> {
public:
    QString c;  // name
    std::vector<OgrenciEntity> ogrenciler;

    static OkulEntity fromJson(const nlohmann::ordered_json& j);
    nlohmann::ordered_json toJson() const;
    OkulEntity getKopya() const;
    // The stored fields of the other school; the students stay.
    void setKopya(const OkulEntity& diger);
};
