/*
 * Declares the student table, which joins the generic SQLite base to the student interface and
 * reaches other tables through the database object.
 */
#pragma once

#include "morvenamodel/model/ogrenci/ogrenci_tablo.h"
#include "morvenamodel/tablo/sqlite_tablo_base.h"

class Veritabani;

// Table `f`. Deleting a student deletes the student's net rows in the same batch.
class OgrenciDbTablo : public SqliteTabloBase<OgrenciEntity>, public virtual OgrenciTablo {
public:
    // The constructor only binds the reference, which is first used by the delete hooks; the
    // database object must outlive this table.
    OgrenciDbTablo(SqliteBaglanti& baglanti, Veritabani& veritabani)
        : SqliteTabloBase(baglanti, "f"), _veritabani(veritabani)
    {
    }
    // Static, so the table can be created before an object of this class exists.
    static void onCreate(SqliteBaglanti& baglanti);
    SqlMap toMap(const OgrenciEntity& kayit) const override;
    OgrenciEntity getFromSqlMap(const SqlMap& satir) const override;
    std::vector<OgrenciEntity> listeleFromOkul(int64_t okulUid) override;
    bool silBaglantiliKayitlar(const OgrenciEntity& kayit, SqliteBatch& batch) override;
    bool silBaglantiliKayitlarToplu(const std::vector<OgrenciEntity>& kayitlar, SqliteBatch& batch) override;

private:
    Veritabani& _veritabani;
};
