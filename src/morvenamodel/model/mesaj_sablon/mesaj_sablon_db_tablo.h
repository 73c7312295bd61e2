/*
 * Binds the message template entity to table `r` through the generic SQLite table base, adding no
 * queries of its own.
 */
#pragma once

#include "morvenamodel/model/mesaj_sablon/mesaj_sablon_entity.h"
#include "morvenamodel/tablo/ana_tablo_base.h"
#include "morvenamodel/tablo/sqlite_tablo_base.h"

// The virtual base lets a concrete table share one AnaTabloBase with its other bases that inherit
// it virtually.
class MesajSablonTablo : public virtual AnaTabloBase<MesajSablonEntity> {};

// Table `r`.
class MesajSablonDbTablo : public SqliteTabloBase<MesajSablonEntity>, public virtual MesajSablonTablo {
public:
    explicit MesajSablonDbTablo(SqliteBaglanti& baglanti) : SqliteTabloBase(baglanti, "r") {}
    static void onCreate(SqliteBaglanti& baglanti);
    SqlMap toMap(const MesajSablonEntity& kayit) const override;
    MesajSablonEntity getFromSqlMap(const SqlMap& satir) const override;
};
