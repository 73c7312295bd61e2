#pragma once

#include "morvenamodel/model/sonuc/sonuc_tablo.h"
#include "morvenamodel/tablo/sqlite_tablo_base.h"

// A stored result with its paper's booklet, as re-scoring reads it.
struct PuanlanacakSonuc {
    SonucEntity sonuc;
    int64_t kitapcik = 0;
};

// Table `s`. Its answers column `f` is declared INTEGER, so an answers text that reads as a number
// comes back from SQLite as that number; the reader turns it back into text.
class SonucDbTablo : public SqliteTabloBase<SonucEntity>, public virtual SonucTablo {
public:
    explicit SonucDbTablo(SqliteBaglanti& baglanti) : SqliteTabloBase(baglanti, "s") {}
    static void onCreate(SqliteBaglanti& baglanti);

    SqlMap toMap(const SonucEntity& kayit) const override;
    SonucEntity getFromSqlMap(const SqlMap& satir) const override;

    std::vector<SonucEntity> listeleFromKagit(int64_t kagitUid) override;
    std::vector<SonucEntity> listeleFromSinav(int64_t sinavUid) override;
    bool dersleIlgiliKayitlariGuncelle(int64_t eskiDersUid, int64_t yeniDersUid) override;
    // Stores what scoring writes into a stored result (course, counts, net, points) stamped now,
    // leaving its answers text and links as they are; false when it has no row.
    bool puanlariGuncelle(SonucEntity& kayit);
    // The exam's results whose paper is the exam's, by paper and then by id, read as
    // listeleFromSinav reads them (answer lists left empty), in one query.
    std::vector<PuanlanacakSonuc> listelePuanlanacak(int64_t sinavUid);
};
