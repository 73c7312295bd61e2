/*
 * Declares the interface of the SMS account table next to its SQLite implementation, so callers
 * can depend on SmsApiTablo alone.
 */
#pragma once

#include "morvenamodel/model/sms_api/sms_api_entity.h"
#include "morvenamodel/tablo/ana_tablo_base.h"
#include "morvenamodel/tablo/sqlite_tablo_base.h"

#include <optional>

class SmsApiTablo : public virtual AnaTabloBase<SmsApiEntity> {
public:
    // Gives nullopt when no account has the name, and the first one listed when several do.
    virtual std::optional<SmsApiEntity> getirFromAd(const QString& ad) = 0;
};

// Table `u`.
class SmsApiDbTablo : public SqliteTabloBase<SmsApiEntity>, public virtual SmsApiTablo {
public:
    explicit SmsApiDbTablo(SqliteBaglanti& baglanti) : SqliteTabloBase(baglanti, "u") {}
    static void onCreate(SqliteBaglanti& baglanti);
    SqlMap toMap(const SmsApiEntity& kayit) const override;
    SmsApiEntity getFromSqlMap(const SqlMap& satir) const override;
    std::optional<SmsApiEntity> getirFromAd(const QString& ad) override;
};
