/*
 * Joins the shared SQLite table code to the exam and account link interface. Conditions handed to
 * listeleBase name columns, so they use the table's letters and not the entity's.
 */
#pragma once

#include "morvenamodel/model/sinav_ogrenci/sinav_ogrenci_tablo.h"
#include "morvenamodel/tablo/sqlite_tablo_base.h"

// Table `v`: column c the exam, column d the account.
class SinavOgrenciDbTablo : public SqliteTabloBase<SinavOgrenciEntity>, public virtual SinavOgrenciTablo {
public:
    explicit SinavOgrenciDbTablo(SqliteBaglanti& baglanti) : SqliteTabloBase(baglanti, "v") {}
    static void onCreate(SqliteBaglanti& baglanti);
    SqlMap toMap(const SinavOgrenciEntity& kayit) const override;
    SinavOgrenciEntity getFromSqlMap(const SqlMap& satir) const override;
    std::vector<SinavOgrenciEntity> listeleFromSinav(int64_t sinavUid) override;
};
