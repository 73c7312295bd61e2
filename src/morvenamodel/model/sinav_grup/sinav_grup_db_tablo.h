/*
 * Joins the shared SQLite table code to the exam group interface, adding the conversions between
 * record and row and the lookup by name that SinavGrupTablo asks for.
 */
#pragma once

#include "morvenamodel/model/sinav_grup/sinav_grup_tablo.h"
#include "morvenamodel/tablo/sqlite_tablo_base.h"

// Table `n`.
class SinavGrupDbTablo : public SqliteTabloBase<SinavGrupEntity>, public virtual SinavGrupTablo {
public:
    explicit SinavGrupDbTablo(SqliteBaglanti& baglanti) : SqliteTabloBase(baglanti, "n") {}
    static void onCreate(SqliteBaglanti& baglanti);
    SqlMap toMap(const SinavGrupEntity& kayit) const override;
    SinavGrupEntity getFromSqlMap(const SqlMap& satir) const override;
    std::optional<SinavGrupEntity> getirFromAd(const QString& ad) override;
};
