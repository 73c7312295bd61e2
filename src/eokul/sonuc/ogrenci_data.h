#pragma once

#include "arayuz/core/esitlenebilir.h"

#include <QByteArray>
#include <QString>

#include <nlohmann/json.hpp>

#include <map>
#include <memory>
#include <optional>

namespace eokul {

// One student of an import. Lists hold shared pointers: one object can stand in several lists,
// and its selection mark is seen through all of them.
class OgrenciData : public Esitlenebilir<OgrenciData> {
public:
    OgrenciData() = default;

    std::optional<QString> tcKimlikNo;
    std::optional<QString> ad;
    std::optional<QString> soyad;
    std::optional<int> sinif;
    std::optional<QString> sube;
    std::optional<int> numara;
    std::optional<QByteArray> resim;
    std::optional<QString> anneTelefon;
    std::optional<QString> babaTelefon;
    std::optional<int> cinsiyet;          // 1 boy, 2 girl
    std::optional<QString> resimAdres;
    std::map<QString, QString> dersNotlari;   // course-list cells by column title
    bool isSecildi = false;               // ticked in the student selection; never stored

    // Level and branch without a separator ("9A"); the branch alone when there is no level.
    QString sinifSube() const;
    // First name, then a blank and the surname when there is one.
    QString adSoyad() const;
    // Keys "a" to "h" and "k"; an absent value is null.
    nlohmann::ordered_json toJson() const;

    // The same student: the same school number.
    bool isEsit(const OgrenciData& other) const override { return numara && numara == other.numara; }
};

using OgrenciPtr = std::shared_ptr<OgrenciData>;

} // namespace eokul
