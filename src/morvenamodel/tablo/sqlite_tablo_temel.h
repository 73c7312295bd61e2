#pragma once

#include "morvenamodel/tablo/ana_tablo_temel.h"
#include "morvenamodel/tablo/sqlite_tablo_cekirdek.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// SQLite table of records X (an EntityBase: id `a`, modification time `b`). A table class supplies
// the row conversions and, when its records own rows of other tables, the linked-row hooks.
//
// Writes given a batch only add their statements (and their linked rows') to it; the batch's maker
// commits it. Writes without a batch run at once, the row and its linked rows in one transaction.
// Either way the synchronisation bookkeeping (local-change time, deletion markers) is recorded only
// after the write has committed, so a failed write leaves neither rows nor markers; the mark of a
// written row as not yet sent goes in the write's own transaction.
//
// SQLite errors are not caught here: the operation throws VeritabaniHatasi and the caller decides.
template <class X>
class SqliteTabloTemel : public virtual AnaTabloTemel<X> {
public:
    SqliteTabloTemel(SqliteBaglanti& baglanti, std::string tablo, std::string anahtar = "a", bool isEsitlenir = true)
        : _cekirdek(baglanti, std::move(tablo), std::move(anahtar), isEsitlenir)
    {
    }

    const std::string& tabloAdi() const { return _cekirdek.tablo(); }
    const std::string& anahtarSutun() const { return _cekirdek.anahtar(); }
    SqliteBaglanti& baglanti() const { return _cekirdek.baglanti(); }

    // Row conversions of the table class.
    virtual SqlMap toMap(const X& kayit) const = 0;
    virtual X getFromSqlMap(const SqlMap& satir) const = 0;

    // Hooks. onEklemeOncesi runs before every insert and update, onSilindi after a committed delete.
    virtual void onEklemeOncesi(X& kayit) {}
    virtual void onSilindi(const X& kayit) {}
    // After a committed delete of several records: onSilindi for each unless the table does better.
    virtual void onSilindiToplu(const std::vector<X>& kayitlar)
    {
        for (const X& kayit : kayitlar)
            onSilindi(kayit);
    }
    virtual bool ekleBaglantiliKayitlar(X& kayit, SqliteBatch& batch) { return true; }
    virtual bool guncelleBaglantiliKayitlar(X& kayit, SqliteBatch& batch) { return true; }
    virtual void listeleBaglantiliKayitlar(X& kayit) {}
    virtual bool silBaglantiliKayitlar(const X& kayit, SqliteBatch& batch) { return true; }
    // The linked rows of several deleted records: per record unless the table does better.
    virtual bool silBaglantiliKayitlarToplu(const std::vector<X>& kayitlar, SqliteBatch& batch)
    {
        for (const X& kayit : kayitlar)
            silBaglantiliKayitlar(kayit, batch);
        return true;
    }

    // Inserts the record (and its linked rows). True when the row was stored; with a batch always true,
    // a failing statement surfacing at the batch's commit.
    bool ekleBase(X& kayit, SqliteBatch* batch = nullptr, bool isBaglantili = true)
    {
        onEklemeOncesi(kayit);
        const SqlMap map = toMap(kayit);
        if (batch) {
            _cekirdek.ekleBatch(*batch, map);
            _cekirdek.gonderilmemis(batch, kayit.a);
            if (isBaglantili)
                ekleBaglantiliKayitlar(kayit, *batch);
            _cekirdek.degistiSonrasinda(batch);
            return true;
        }
        SqliteIslem islem(baglanti());
        const bool sonuc = _cekirdek.ekleSimdi(map) >= 1;
        if (sonuc) {
            _cekirdek.gonderilmemis(nullptr, kayit.a);
            if (isBaglantili) {
                SqliteBatch bagliBatch(baglanti());
                ekleBaglantiliKayitlar(kayit, bagliBatch);
                bagliBatch.commit();
            }
            _cekirdek.degistiSonrasinda(nullptr);
        }
        islem.commit();
        return sonuc;
    }
    bool ekle(X& kayit, bool isBaglantili = true) override { return ekleBase(kayit, nullptr, isBaglantili); }

    // Updates the row with the record's id (every column but those of `sabitler`, which the caller
    // knows to hold their stored values) and its linked rows. Stamps like an insert, so a record
    // without an id gets one, finds no row and reports false.
    bool guncelleBase(X& kayit, SqliteBatch* batch = nullptr, bool isBaglantili = true,
                      const std::vector<std::string_view>& sabitler = {})
    {
        onEklemeOncesi(kayit);
        const SqlMap map = toMap(kayit);
        const bool damgali = _cekirdek.isEsitlenir();
        if (batch) {
            _cekirdek.guncelleBatch(*batch, map, kayit.a, sabitler, damgali);
            _cekirdek.gonderilmemis(batch, kayit.a);
            if (isBaglantili)
                guncelleBaglantiliKayitlar(kayit, *batch);
            _cekirdek.degistiSonrasinda(batch);
            return true;
        }
        SqliteIslem islem(baglanti());
        const bool sonuc = _cekirdek.guncelleSimdi(map, kayit.a, sabitler, damgali) > 0;
        if (sonuc) {
            _cekirdek.gonderilmemis(nullptr, kayit.a);
            if (isBaglantili) {
                SqliteBatch bagliBatch(baglanti());
                guncelleBaglantiliKayitlar(kayit, bagliBatch);
                bagliBatch.commit();
            }
            _cekirdek.degistiSonrasinda(nullptr);
        }
        islem.commit();
        return sonuc;
    }
    bool guncelle(X& kayit, bool isBaglantili = true) override { return guncelleBase(kayit, nullptr, isBaglantili); }

    // Deletes the row with the record's id and its linked rows; the deletion marker follows the commit.
    bool silBase(const X& kayit, SqliteBatch* batch = nullptr)
    {
        if (batch) {
            _cekirdek.silBatch(*batch, kayit.a);
            silBaglantiliKayitlar(kayit, *batch);
            batch->sonrasinda([this, kopya = kayit] { onSilindi(kopya); });
            return true;
        }
        SqliteIslem islem(baglanti());
        const bool sonuc = _cekirdek.silSimdi(kayit.a) > 0;
        if (sonuc) {
            SqliteBatch bagliBatch(baglanti());
            silBaglantiliKayitlar(kayit, bagliBatch);
            bagliBatch.commit();
            baglanti().islemSonrasi([this, kopya = kayit] { onSilindi(kopya); });
        }
        islem.commit();
        return sonuc;
    }
    bool sil(const X& kayit) override { return silBase(kayit); }

    bool ekleTopluBase(std::vector<X>& kayitlar)
    {
        SqliteBatch batch(baglanti());
        for (X& kayit : kayitlar)
            ekleBase(kayit, &batch, true);
        batch.commit();
        return true;
    }
    bool ekleToplu(std::vector<X>& kayitlar) override { return ekleTopluBase(kayitlar); }

    bool guncelleTopluBase(std::vector<X>& kayitlar, SqliteBatch* batch = nullptr,
                           const std::vector<std::string_view>& sabitler = {})
    {
        std::optional<SqliteBatch> kendi;
        SqliteBatch* kullanilan = batch ? batch : &kendi.emplace(baglanti());
        for (X& kayit : kayitlar)
            guncelleBase(kayit, kullanilan, true, sabitler);
        if (kendi)
            kendi->commit();
        return true;
    }
    bool guncelleToplu(std::vector<X>& kayitlar) override { return guncelleTopluBase(kayitlar); }

    bool silTopluBase(const std::vector<X>& kayitlar, SqliteBatch* batch = nullptr)
    {
        std::optional<SqliteBatch> kendi;
        SqliteBatch* kullanilan = batch ? batch : &kendi.emplace(baglanti());
        // The rows' bookkeeping follows the commit once for all of them.
        for (const X& kayit : kayitlar)
            _cekirdek.silBatch(*kullanilan, kayit.a);
        if (!kayitlar.empty())
            silBaglantiliKayitlarToplu(kayitlar, *kullanilan);
        if (!kayitlar.empty())
            kullanilan->sonrasinda([this, kopyalar = kayitlar] { onSilindiToplu(kopyalar); });
        if (kendi)
            kendi->commit();
        return true;
    }
    bool silToplu(const std::vector<X>& kayitlar) override { return silTopluBase(kayitlar); }

    // Deletes the rows meeting the condition (every row without one); no linked rows. Deleted rows of a
    // synchronised table get their deletion markers, so they do not come back with the next download.
    bool silKosulBase(SqlKosul where = {}, const std::vector<SqlDeger>& whereArgs = {},
                      SqliteBatch* batch = nullptr)
    {
        return _cekirdek.silKosul(where, whereArgs, batch);
    }
    bool silFromPrimaryKey(int64_t deger) { return _cekirdek.silAnahtar(deger); }
    // Empties the table: no linked rows, no markers (used by the wipe before a full download).
    bool hepsiniSil() override { return _cekirdek.hepsiniSil(); }

    // Rows meeting the condition (all without one) in SQLite's order, with linked rows when asked.
    std::vector<X> listeleBase(bool isBaglantili, SqlKosul where = {},
                               const std::vector<SqlDeger>& whereArgs = {})
    {
        return kayitlara(_cekirdek.sec(where, whereArgs), isBaglantili);
    }
    std::vector<X> listele(bool isBaglantili = true) override { return listeleBase(isBaglantili); }

    std::optional<X> getirFromPrimaryKey(int64_t deger, bool isBaglantili = true) override
    {
        auto kayitlar = kayitlara(_cekirdek.secAnahtar(deger), isBaglantili);
        if (kayitlar.empty())
            return std::nullopt;
        return std::move(kayitlar.front());
    }

    // The row with the largest id, without linked rows.
    std::optional<X> getSonEklenen() override
    {
        auto satir = _cekirdek.sonEklenen();
        if (!satir)
            return std::nullopt;
        return getFromSqlMap(*satir);
    }
    int64_t kayitSayisi() override { return _cekirdek.kayitSayisi(); }
    bool isVeriMevcut() override { return kayitSayisi() > 0; }

    // Raw writes of the synchronisation run: records keep their own `a` and `b`; no hooks, no
    // bookkeeping. The caller commits the batch.
    void ekleEsitleme(SqliteBatch& batch, const std::vector<X>& kayitlar) const
    {
        for (const X& kayit : kayitlar)
            _cekirdek.ekleBatch(batch, toMap(kayit));
    }
    void guncelleTopluEsitleme(SqliteBatch& batch, const std::vector<X>& kayitlar) const
    {
        for (const X& kayit : kayitlar)
            _cekirdek.guncelleBatch(batch, toMap(kayit), kayit.a);
    }
    void silEsitleme(SqliteBatch& batch, const std::vector<int64_t>& idler) const
    {
        for (int64_t id : idler)
            _cekirdek.silBatch(batch, id);
    }

protected:
    std::vector<X> kayitlara(const std::vector<SqlMap>& satirlar, bool isBaglantili)
    {
        std::vector<X> kayitlar;
        kayitlar.reserve(satirlar.size());
        // Rows are read whole before the linked-row queries run.
        for (const SqlMap& satir : satirlar) {
            kayitlar.push_back(getFromSqlMap(satir));
            if (isBaglantili)
                listeleBaglantiliKayitlar(kayitlar.back());
        }
        return kayitlar;
    }

    SqliteTabloCekirdek _cekirdek;
};
