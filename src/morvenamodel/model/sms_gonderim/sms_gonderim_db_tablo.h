/*
 * Declares the interface of the sending record table next to its SQLite implementation. The
 * interface adds a listing by exam, and the implementation supplies it with the row conversions.
 */
#pragma once

#include "morvenamodel/model/sms_gonderim/sms_gonderim_entity.h"
#include "morvenamodel/tablo/ana_tablo_base.h"
#include "morvenamodel/tablo/sqlite_tablo_base.h"

#include <vector>

class SmsGonderimTablo : public virtual AnaTabloBase<SmsGonderimEntity> {
public:
    virtual std::vector<SmsGonderimEntity> listeleFromSinav(int64_t sinavUid) = 0;
};

// Table `p`.
class SmsGonderimDbTablo : public SqliteTabloBase<SmsGonderimEntity>, public virtual SmsGonderimTablo {
public:
    explicit SmsGonderimDbTablo(SqliteBaglanti& baglanti) : SqliteTabloBase(baglanti, "p") {}
    static void onCreate(SqliteBaglanti& baglanti);
    SqlMap toMap(const SmsGonderimEntity& kayit) const override;
    SmsGonderimEntity getFromSqlMap(const SqlMap& satir) const override;
    std::vector<SmsGonderimEntity> listeleFromSinav(int64_t sinavUid) override;
};
