#pragma once

#include "arayuz/core/entity_base.h"

#include <QByteArray>
#include <QString>

#include <nlohmann/json_fwd.hpp>

#include <optional>

// A student (table `f`). Fields bear their synchronisation keys; the table keeps the photograph in
// column l, so the e-mail, the account id and the last integer sit in columns m, n and o.
class OgrenciEntity : public EntityBase<OgrenciEntity> {
public:
    int64_t c = 0;                 // school
    QString d;                     // name and surname
    int64_t e = 0;                 // number
    std::optional<QString> f;      // class
    std::optional<QString> g;      // mother's phone
    std::optional<QString> h;      // father's phone
    std::optional<QString> k;      // student's phone
    std::optional<QString> l;      // online-exam e-mail (column m)
    int64_t m = 0;                 // online-exam account id (column n); 0 = none
    std::optional<int64_t> n = 0;  // only kept and synchronised (column o)
    std::optional<QByteArray> resim;  // photograph (column l), never synchronised

    QString sifre;  // a new online account's password, shown once; never copied or stored

    static OgrenciEntity fromJson(const nlohmann::ordered_json& j);
    nlohmann::ordered_json toJson() const;
    OgrenciEntity getKopya() const;
    void setKopya(const OgrenciEntity& diger);

    QString numaraAdSoyad() const;
    bool isEslesiyor(const QString& arama) const;
};
