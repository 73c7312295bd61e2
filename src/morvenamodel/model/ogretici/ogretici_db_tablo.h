/*
 * Declares the four tables of the system database, each tying an entity to its one-letter table
 * name. The letter given to the constructor has to be the one onCreate uses in its SQL, since
 * nothing else links the two.
 */
#pragma once

#include "morvenamodel/model/ogretici/ogretici_tablo.h"
#include "morvenamodel/tablo/sqlite_tablo_base.h"

// The SQLite tables of the system database. None has linked rows; deletes leave no markers.

class OgreticiGrupDbTablo : public SqliteTabloBase<OgreticiGrupEntity>, public virtual OgreticiGrupTablo {
public:
    explicit OgreticiGrupDbTablo(SqliteBaglanti& baglanti) : SqliteTabloBase(baglanti, "a", "a", false) {}
    static void onCreate(SqliteBaglanti& baglanti);
    SqlMap toMap(const OgreticiGrupEntity& kayit) const override;
    OgreticiGrupEntity getFromSqlMap(const SqlMap& satir) const override;
};

// Built differently from its neighbours: OgreticiTabloMixin is layered over the SQLite base and
// takes the same constructor arguments, which is why no separate interface is listed as a base.
class OgreticiDbTablo : public OgreticiTabloMixin<SqliteTabloBase<OgreticiEntity>> {
public:
    explicit OgreticiDbTablo(SqliteBaglanti& baglanti) : OgreticiTabloMixin(baglanti, "b", "a", false) {}
    static void onCreate(SqliteBaglanti& baglanti);
    SqlMap toMap(const OgreticiEntity& kayit) const override;
    OgreticiEntity getFromSqlMap(const SqlMap& satir) const override;
};

class OgreticiAdimDbTablo : public SqliteTabloBase<OgreticiAdimEntity>, public virtual OgreticiAdimTablo {
public:
    explicit OgreticiAdimDbTablo(SqliteBaglanti& baglanti) : SqliteTabloBase(baglanti, "c", "a", false) {}
    static void onCreate(SqliteBaglanti& baglanti);
    SqlMap toMap(const OgreticiAdimEntity& kayit) const override;
    OgreticiAdimEntity getFromSqlMap(const SqlMap& satir) const override;
    // The id is bound to the placeholder and not written into the SQL text. Column `c` must keep
    // holding that id for this filter to work.
    std::vector<OgreticiAdimEntity> listeleFromOgretici(int64_t ogreticiUid) override
    {
        return listeleBase(false, "c=?", {SqlDeger(ogreticiUid)});
    }
};

// Has no query of its own; it supplies only the creation of table `d` and the row mapping.
class OgreticiResimDbTablo : public SqliteTabloBase<OgreticiResimEntity>, public virtual OgreticiResimTablo {
public:
    explicit OgreticiResimDbTablo(SqliteBaglanti& baglanti) : SqliteTabloBase(baglanti, "d", "a", false) {}
    static void onCreate(SqliteBaglanti& baglanti);
    SqlMap toMap(const OgreticiResimEntity& kayit) const override;
    OgreticiResimEntity getFromSqlMap(const SqlMap& satir) const override;
};
