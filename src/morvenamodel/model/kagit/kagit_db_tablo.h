#pragma once

#include "morvenamodel/model/kagit/kagit_tablo.h"
#include "morvenamodel/tablo/sqlite_tablo_base.h"

class Veritabani;

// The first papers of an exam's paper list and how many papers the exam has.
struct KagitIlkSayfa {
    int64_t sayi = 0;
    std::vector<KagitEntity> kagitlar;
};

// Table `d`. A paper's results are written, updated and deleted with it, in the same batch.
class KagitDbTablo : public SqliteTabloBase<KagitEntity>, public virtual KagitTablo {
public:
    KagitDbTablo(SqliteBaglanti& baglanti, Veritabani& veritabani);
    static void onCreate(SqliteBaglanti& baglanti);

    SqlMap toMap(const KagitEntity& kayit) const override;
    KagitEntity getFromSqlMap(const SqlMap& satir) const override;

    bool ekleBaglantiliKayitlar(KagitEntity& kayit, SqliteBatch& batch) override;
    bool guncelleBaglantiliKayitlar(KagitEntity& kayit, SqliteBatch& batch) override;
    void listeleBaglantiliKayitlar(KagitEntity& kayit) override;
    // Every stored result of the paper, loaded or not, so none is left to synchronise back.
    bool silBaglantiliKayitlar(const KagitEntity& kayit, SqliteBatch& batch) override;

    // In id order, each paper's results in id order.
    std::vector<KagitEntity> listeleFromSinav(int64_t sinavUid) override;
    int64_t sayiFromSinav(int64_t sinavUid);
    // Stamps a stored paper as changed now and nothing more, for a write that stored only its
    // results' scores; false when it has no row.
    bool zamaniGuncelle(KagitEntity& kayit);
    // The first `adet` papers of the exam in the paper list's order (type and direction as the
    // list sorts its papers read by listeleFromSinav), without results, and the exam's paper count.
    // The order uses the list's own key functions, with equal keys by id as that read gives them.
    KagitIlkSayfa ilkSayfaFromSinav(int64_t sinavUid, int64_t tur, bool artan, int adet);
    std::map<int64_t, std::vector<KagitEntity>> listeleSinavKagitlari(const std::vector<int64_t>& sinavUidler) override;
    std::map<int64_t, SinavKagitOzeti> sinavKagitOzetleri(const std::vector<int64_t>& sinavUidler) override;
    std::vector<KagitEntity> listeleFromOgrenciNumara(int64_t numara) override;

private:
    Veritabani& _veritabani;
};
