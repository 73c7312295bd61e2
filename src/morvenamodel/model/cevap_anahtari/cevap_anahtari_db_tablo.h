/*
 * Declares the SQLite form of the answer key table, joining the generic row handling of
 * SqliteTabloBase with the interface CevapAnahtariTablo. It supplies the conversion between entity
 * and row and answers the queries by exam and lesson.
 */
#pragma once

#include "morvenamodel/model/cevap_anahtari/cevap_anahtari_tablo.h"
#include "morvenamodel/tablo/sqlite_tablo_base.h"

// Table `a`.
class CevapAnahtariDbTablo : public SqliteTabloBase<CevapAnahtariEntity>, public virtual CevapAnahtariTablo {
public:
    explicit CevapAnahtariDbTablo(SqliteBaglanti& baglanti) : SqliteTabloBase(baglanti, "a") {}
    // Static, so the table can be created from a connection alone, before any table object exists.
    static void onCreate(SqliteBaglanti& baglanti);

    SqlMap toMap(const CevapAnahtariEntity& kayit) const override;
    CevapAnahtariEntity getFromSqlMap(const SqlMap& satir) const override;

    std::vector<CevapAnahtariEntity> listeleFromSinav(int64_t sinavUid) override;
    bool silFromSinav(int64_t sinavUid) override;
    bool dersleIlgiliKayitlariGuncelle(int64_t eskiDersUid, int64_t yeniDersUid) override;
    // The uid and number arguments share one type and do not follow the column order of the query,
    // so swapping neighbours such as sinavUid and soruNo still compiles.
    std::optional<CevapAnahtariEntity> getOzelCevapAnahtariEntity(int64_t dersUid, int64_t kitapcik,
                                                                  const std::optional<QString>& sayisalCevap,
                                                                  int64_t sinavUid, int64_t soruNo,
                                                                  std::optional<int64_t> cevap) override;
};
