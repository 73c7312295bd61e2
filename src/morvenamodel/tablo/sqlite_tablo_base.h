#pragma once

#include "morvenamodel/tablo/ana_tablo_base.h"
#include "morvenamodel/tablo/sqlite_tablo_temel.h"
#include "morvenamodel/tablo/tablo_defteri.h"

#include "arayuz/io/helper/uniq_id_helper.h"
#include "arayuz/core/zaman_helper.h"

#include <algorithm>

// The base of every table class: stamps `b` and gives new records an id before each write, and
// records the local-change time and the deletion marker after each committed delete.
template <class X>
class SqliteTabloBase : public SqliteTabloTemel<X>, public virtual AnaTabloBase<X> {
public:
    using SqliteTabloTemel<X>::SqliteTabloTemel;

    void onEklemeOncesi(X& kayit) override
    {
        // Later than the version it replaces even when the clock went back (an update also takes the
        // stored stamp into account).
        kayit.b = std::max(TabloDefteri::damga(), kayit.b + 1);
        // Throws without a device number; then nothing is written.
        if (kayit.a < 1)
            kayit.a = UniqIdHelper::getUniqueInt();
    }

    void onSilindi(const X& kayit) override
    {
        this->_cekirdek.degisti();
        if (this->_cekirdek.isEsitlenir())
            this->_cekirdek.silindi(kayit.a);
    }

    void onSilindiToplu(const std::vector<X>& kayitlar) override
    {
        this->_cekirdek.degisti();
        if (!this->_cekirdek.isEsitlenir())
            return;
        std::vector<int64_t> idler;
        idler.reserve(kayitlar.size());
        for (const X& kayit : kayitlar)
            idler.push_back(kayit.a);
        this->_cekirdek.silindi(idler);
    }

    std::optional<X> getirFromUid(int64_t id, bool isBaglantili = true) override
    {
        return this->getirFromPrimaryKey(id, isBaglantili);
    }
    bool silFromUid(int64_t id) override { return this->silFromPrimaryKey(id); }
};
