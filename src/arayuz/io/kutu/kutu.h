#pragma once

#include "arayuz/io/kutu/kutu_kaydi.h"

#include <QString>

#include <map>
#include <memory>
#include <vector>

class KutuDeposu;

// One named box of the record store. A full box keeps every record in memory, read once when
// it opens; a lazy box reads a record from the file on each get. Keys are kept in ascending
// order: the automatic integer keys (one above the largest integer key) first, then text keys.
// Every write reaches the file before the call returns; when the store refuses it, KutuHatasi
// is thrown and neither the file nor the box's contents change.
class KutuBase {
public:
    KutuBase(KutuDeposu& depo, QString ad, std::shared_ptr<const KutuAdapter> adapter, bool tembel);
    virtual ~KutuBase();
    KutuBase(const KutuBase&) = delete;
    KutuBase& operator=(const KutuBase&) = delete;

    const QString& name() const { return _ad; }
    bool isLazy() const { return _tembel; }
    const KutuAdapter& adapter() const { return *_adapter; }

    int64_t length() const;
    bool isEmpty() const { return length() == 0; }
    std::vector<KutuAnahtar> keys() const;
    bool containsKey(const KutuAnahtar& anahtar) const;

    void deleteKey(const KutuAnahtar& anahtar);
    void deleteAll(const std::vector<KutuAnahtar>& anahtarlar);
    void clear();

    // Changes with every change of the box; a cache over its records compares it to know it is
    // current. Drawn from one counter for all boxes, so a box opened where a closed one lived (same
    // address) never shows a version that a cache saw on the closed one.
    uint64_t surum() const { return _surum; }
    // Rows of a full box that could not be read when it opened. They stay in the file untouched.
    int okunamayanKayitSayisi() const { return _okunamayan; }

protected:
    KutuAnahtar ekleKayit(std::shared_ptr<KutuKaydi> kayit);
    // The key is taken by value: a caller may pass the key of the record this replaces, which the
    // replacement detaches.
    void koyKayit(KutuAnahtar anahtar, std::shared_ptr<KutuKaydi> kayit);
    std::vector<KutuAnahtar> ekleHepsi(std::vector<std::shared_ptr<KutuKaydi>> kayitlar);
    // Full box: the held record. Lazy box: a new record read from the file (KutuHatasi when unreadable).
    std::shared_ptr<KutuKaydi> getirKayit(const KutuAnahtar& anahtar) const;
    const std::map<KutuAnahtar, std::shared_ptr<KutuKaydi>>& bellek() const { return _kayitlar; }

private:
    friend class KutuKaydi;
    void kaydet(KutuKaydi& kayit);
    void ayir(KutuKaydi& kayit);
    void bagla(KutuKaydi& kayit, const KutuAnahtar& anahtar);

    KutuDeposu& _depo;
    QString _ad;
    std::shared_ptr<const KutuAdapter> _adapter;
    bool _tembel;
    std::map<KutuAnahtar, std::shared_ptr<KutuKaydi>> _kayitlar;
    int64_t _sonrakiAnahtar = 0;
    uint64_t _surum = yeniSurum();
    static uint64_t yeniSurum();
    int _okunamayan = 0;
};

// A full box of records of type T.
template <class T>
class Kutu : public KutuBase {
public:
    Kutu(KutuDeposu& depo, QString ad)
        : KutuBase(depo, std::move(ad), std::make_shared<typename T::Adapter>(), false)
    {
    }

    // The records in key order; the pointers stay valid after the records leave the box.
    std::vector<std::shared_ptr<T>> values() const
    {
        std::vector<std::shared_ptr<T>> v;
        v.reserve(bellek().size());
        for (const auto& [anahtar, kayit] : bellek())
            v.push_back(std::static_pointer_cast<T>(kayit));
        return v;
    }
    std::shared_ptr<T> get(const KutuAnahtar& anahtar) const { return std::static_pointer_cast<T>(getirKayit(anahtar)); }
    std::shared_ptr<T> getAt(size_t sira) const
    {
        if (sira >= bellek().size())
            return nullptr;
        return std::static_pointer_cast<T>(std::next(bellek().begin(), long(sira))->second);
    }
    // Stores a copy of the record under the next automatic key; returns the held record.
    std::shared_ptr<T> add(T kayit)
    {
        auto p = std::make_shared<T>(std::move(kayit));
        ekleKayit(p);
        return p;
    }
    std::vector<KutuAnahtar> addAll(std::vector<T> kayitlar)
    {
        std::vector<std::shared_ptr<KutuKaydi>> v;
        for (auto& k : kayitlar)
            v.push_back(std::make_shared<T>(std::move(k)));
        return ekleHepsi(std::move(v));
    }
    std::shared_ptr<T> put(const KutuAnahtar& anahtar, T kayit)
    {
        auto p = std::make_shared<T>(std::move(kayit));
        koyKayit(anahtar, p);
        return p;
    }
};

// A lazy box: only its keys live in memory; every get reads the record from the file.
template <class T>
class TembelKutu : public KutuBase {
public:
    TembelKutu(KutuDeposu& depo, QString ad)
        : KutuBase(depo, std::move(ad), std::make_shared<typename T::Adapter>(), true)
    {
    }

    // Nothing when no record has the key; KutuHatasi when the stored record cannot be read.
    std::shared_ptr<T> get(const KutuAnahtar& anahtar) const { return std::static_pointer_cast<T>(getirKayit(anahtar)); }
    KutuAnahtar add(T kayit) { return ekleKayit(std::make_shared<T>(std::move(kayit))); }
    void put(const KutuAnahtar& anahtar, T kayit) { koyKayit(anahtar, std::make_shared<T>(std::move(kayit))); }
};
