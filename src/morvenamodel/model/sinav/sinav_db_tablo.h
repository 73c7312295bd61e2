#pragma once

#include "morvenamodel/model/sinav/sinav_tablo.h"
#include "morvenamodel/tablo/sqlite_tablo_base.h"

class Veritabani;

// Table `m`. Deleting an exam deletes everything that carries its id, in the same batch as the exam
// row: a failing step undoes the whole delete.
class SinavDbTablo : public SqliteTabloBase<SinavEntity>, public virtual SinavTablo {
public:
    SinavDbTablo(SqliteBaglanti& baglanti, Veritabani& veritabani)
        : SqliteTabloBase(baglanti, "m"), _veritabani(veritabani)
    {
    }
    static void onCreate(SqliteBaglanti& baglanti);

    SqlMap toMap(const SinavEntity& kayit) const override;
    SinavEntity getFromSqlMap(const SqlMap& satir) const override;

    std::vector<SinavEntity> listeleFromOkul(int64_t okulUid) override;
    bool silBaglantiliKayitlar(const SinavEntity& kayit, SqliteBatch& batch) override;

private:
    Veritabani& _veritabani;
};
