#pragma once

#include <cstdint>
#include <optional>
#include <vector>

// Storage-neutral contract of one table of records X. Writes stamp the records they are given
// (id and modification time), so records travel by reference.
template <class X>
class AnaTabloTemel {
public:
    virtual ~AnaTabloTemel() = default;

    virtual bool ekle(X& kayit, bool isBaglantili = true) = 0;
    virtual bool ekleToplu(std::vector<X>& kayitlar) = 0;
    virtual bool guncelle(X& kayit, bool isBaglantili = true) = 0;
    virtual bool guncelleToplu(std::vector<X>& kayitlar) = 0;
    virtual bool sil(const X& kayit) = 0;
    virtual bool silToplu(const std::vector<X>& kayitlar) = 0;
    virtual bool hepsiniSil() = 0;

    virtual std::vector<X> listele(bool isBaglantili = true) = 0;
    virtual std::optional<X> getirFromPrimaryKey(int64_t deger, bool isBaglantili = true) = 0;
    virtual std::optional<X> getSonEklenen() = 0;
    virtual int64_t kayitSayisi() = 0;
    virtual bool isVeriMevcut() = 0;
};
