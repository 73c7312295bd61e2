#pragma once

#include "arayuz/core/esitlenebilir.h"

#include <cstdint>
#include <optional>

// Root of every stored record.
class EntityTemel {
public:
    virtual ~EntityTemel() = default;

    // Key of the record-box record that holds this entity; only the signed-in user record sets it.
    // Table entities copy it along with their stored fields.
    std::optional<int64_t> kutuAnahtari;

protected:
    EntityTemel() = default;
    EntityTemel(const EntityTemel&) = default;
    EntityTemel& operator=(const EntityTemel&) = default;
};

// A stored record of class T: id `a` (0 until stored) and modification time `b` (UTC seconds),
// both set by the table base. Entities compare by id unless their own isEsit says otherwise.
template <class T>
class EntityBase : public EntityTemel, public Esitlenebilir<T> {
public:
    int64_t a = 0;
    int64_t b = 0;

    bool isEsit(const T& other) const override { return a == other.a; }

protected:
    EntityBase() = default;
    EntityBase(const EntityBase&) = default;
    EntityBase& operator=(const EntityBase&) = default;
};
