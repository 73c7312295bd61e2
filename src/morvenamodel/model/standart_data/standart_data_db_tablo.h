/*
 * Ties marker records to table `z` through an abstract table type and its SQLite implementation.
 */
#pragma once

#include "morvenamodel/model/standart_data/standart_data_entity.h"
#include "morvenamodel/tablo/ana_tablo_base.h"
#include "morvenamodel/tablo/sqlite_tablo_base.h"

// Virtual inheritance lets an implementation share a single AnaTabloBase with its other virtual
// paths to that base.
class StandartDataTablo : public virtual AnaTabloBase<StandartDataEntity> {};

// Table `z`.
class StandartDataDbTablo : public SqliteTabloBase<StandartDataEntity>, public virtual StandartDataTablo {
public:
    explicit StandartDataDbTablo(SqliteBaglanti& baglanti) : SqliteTabloBase(baglanti, "z") {}
    static void onCreate(SqliteBaglanti& baglanti);
    SqlMap toMap(const StandartDataEntity& kayit) const override;
    StandartDataEntity getFromSqlMap(const SqlMap& satir) const override;
};
