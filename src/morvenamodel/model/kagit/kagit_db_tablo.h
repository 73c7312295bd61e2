#pragma once

#include "morvenamodel/model/kagit/kagit_tablo.h"
#include "morvenamodel/tablo/sqlite_tablo_base.h"

class Veritabani;

// Table `d`. A paper's results are written, updated and deleted with it, in the same batch.
class KagitDbTablo : public SqliteTabloBase<KagitEntity>, public virtual KagitTablo {
public:
    KagitDbTablo(SqliteBaglanti& baglanti, Veritabani& veritabani)
        : SqliteTabloBase(baglanti, "d"), _veritabani(veritabani)
    {
    }
    static void onCreate(SqliteBaglanti& baglanti);

    SqlMap toMap(const KagitEntity& kayit) const override;
    KagitEntity getFromSqlMap(const SqlMap& satir) const override;

    bool ekleBaglantiliKayitlar(KagitEntity& kayit, SqliteBatch& batch) override;
    bool guncelleBaglantiliKayitlar(KagitEntity& kayit, SqliteBatch& batch) override;
    void listeleBaglantiliKayitlar(KagitEntity& kayit) override;
    // Every stored result of the paper, loaded or not, so none is left to synchronise back.
    bool silBaglantiliKayitlar(const KagitEntity& kayit, SqliteBatch& batch) override;

    std::vector<KagitEntity> listeleFromSinav(int64_t sinavUid) override;
    std::map<int64_t, std::vector<KagitEntity>> listeleSinavKagitlari(const std::vector<int64_t>& sinavUidler) override;
    std::map<int64_t, SinavKagitOzeti> sinavKagitOzetleri(const std::vector<int64_t>& sinavUidler) override;
    std::vector<KagitEntity> listeleFromOgrenciNumara(int64_t numara) override;

private:
    Veritabani& _veritabani;
};
