#pragma once

#include "morvenamodel/model/okul/okul_tablo.h"
#include "morvenamodel/tablo/sqlite_tablo_base.h"

class Veritabani;

// Table `g`. Adding a school adds its students and deleting it deletes every stored student of it,
// in the same batch; updating a school never touches its students.
class OkulDbTablo : public SqliteTabloBase<OkulEntity>, public virtual OkulTablo {
public:
    OkulDbTablo(SqliteBaglanti& baglanti, Veritabani& veritabani)
        : SqliteTabloBase(baglanti, "g"), _veritabani(veritabani)
    {
    }
    static void onCreate(SqliteBaglanti& baglanti);
    SqlMap toMap(const OkulEntity& kayit) const override;
    OkulEntity getFromSqlMap(const SqlMap& satir) const override;

    bool ekleBaglantiliKayitlar(OkulEntity& kayit, SqliteBatch& batch) override;
    void listeleBaglantiliKayitlar(OkulEntity& kayit) override;
    bool silBaglantiliKayitlar(const OkulEntity& kayit, SqliteBatch& batch) override;

    std::optional<OkulEntity> getirFromAd(const QString& ad) override;
    bool eskiKayitlariYeniUidIleGuncelle(int64_t eskiOkulUid, int64_t yeniOkulUid) override;

private:
    Veritabani& _veritabani;
};
