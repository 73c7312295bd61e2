#pragma once

#include "arayuz/io/kutu/kutu_deger.h"

#include <cstddef>
#include <memory>
#include <optional>

class KutuBase;

// Base of every record kept in a box. A record read from a box knows its key and box, so its
// owner can change its fields and save it in place. A copy is detached: it belongs to no box.
class KutuKaydi {
public:
    KutuKaydi() = default;
    KutuKaydi(const KutuKaydi&) {}
    KutuKaydi& operator=(const KutuKaydi&) { return *this; }
    virtual ~KutuKaydi() = default;

    const std::optional<KutuAnahtar>& key() const { return _key; }
    KutuBase* box() const { return _box; }
    bool isInBox() const { return _box != nullptr; }

    // Writes the record's current fields under its key. Throws KutuHatasi when the record is in
    // no box or the store refuses the write.
    void save();
    // Removes the record from its box; a record in no box is left alone.
    void sil();

private:
    friend class KutuBase;
    KutuBase* _box = nullptr;
    std::optional<KutuAnahtar> _key;
};

// Writes and reads the stored layout of one record type. Two adapters are equal when they are
// of the same class; the hash is that of the type id.
class KutuAdapter {
public:
    virtual ~KutuAdapter() = default;
    virtual int typeId() const = 0;
    virtual void yaz(const KutuKaydi& kayit, KutuYazici& yazici) const = 0;
    virtual std::shared_ptr<KutuKaydi> oku(const KutuAlanlari& alanlar) const = 0;

    QByteArray kodla(const KutuKaydi& kayit) const;
    // Throws KutuHatasi for a record that is truncated, of another type or missing a field.
    std::shared_ptr<KutuKaydi> coz(const QByteArray& veri) const;

    bool operator==(const KutuAdapter& o) const;
    std::size_t hash() const;
};

// The adapter of record type T with type id N: T provides yaz(KutuYazici&) and a static
// oku(const KutuAlanlari&) -> T.
template <class T, int N>
class KutuAdapterT : public KutuAdapter {
public:
    static constexpr int tip = N;
    int typeId() const override { return N; }
    void yaz(const KutuKaydi& kayit, KutuYazici& yazici) const override
    {
        static_cast<const T&>(kayit).yaz(yazici);
    }
    std::shared_ptr<KutuKaydi> oku(const KutuAlanlari& alanlar) const override
    {
        return std::make_shared<T>(T::oku(alanlar));
    }
};
