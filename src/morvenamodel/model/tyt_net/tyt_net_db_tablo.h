#pragma once

#include "morvenamodel/model/tyt_net/tyt_net_tablo.h"
#include "morvenamodel/tablo/sqlite_tablo_base.h"

// Table `t`.
class TytNetDbTablo : public SqliteTabloBase<TytNetEntity>, public virtual TytNetTablo {
public:
    explicit TytNetDbTablo(SqliteBaglanti& baglanti) : SqliteTabloBase(baglanti, "t") {}
    static void onCreate(SqliteBaglanti& baglanti);
    SqlMap toMap(const TytNetEntity& kayit) const override;
    TytNetEntity getFromSqlMap(const SqlMap& satir) const override;
    std::optional<TytNetEntity> getirFromOgrenciUid(int64_t ogrenciUid) override;
    bool silFromOgrenciUid(int64_t ogrenciUid, SqliteBatch* batch = nullptr) override;
    // The rows of all the given students by one query and one delete.
    bool silFromOgrenciUidler(const std::vector<int64_t>& ogrenciUidler, SqliteBatch* batch = nullptr);
};
