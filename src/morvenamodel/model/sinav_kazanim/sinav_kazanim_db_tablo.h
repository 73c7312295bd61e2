/*
 * Joins the shared SQLite table code to the outcome link interface. Besides the row conversions it
 * offers the links of one exam and the replacement of one course id by another.
 */
#pragma once

#include "morvenamodel/model/sinav_kazanim/sinav_kazanim_tablo.h"
#include "morvenamodel/tablo/sqlite_tablo_base.h"

// Table `o`.
class SinavKazanimDbTablo : public SqliteTabloBase<SinavKazanimEntity>, public virtual SinavKazanimTablo {
public:
    explicit SinavKazanimDbTablo(SqliteBaglanti& baglanti) : SqliteTabloBase(baglanti, "o") {}
    static void onCreate(SqliteBaglanti& baglanti);
    SqlMap toMap(const SinavKazanimEntity& kayit) const override;
    SinavKazanimEntity getFromSqlMap(const SqlMap& satir) const override;
    std::vector<SinavKazanimEntity> listeleFromSinav(int64_t sinavUid) override;
    bool dersleIlgiliKayitlariGuncelle(int64_t eskiDersUid, int64_t yeniDersUid) override;
};
