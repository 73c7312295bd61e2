/*
 * Stores exam results in table s, lists them by paper or exam, and serves re-scoring. For that,
 * listelePuanlanacak reads the results with their papers' booklets, and puanlariGuncelle writes
 * the new figures back. The answers stay in their text form f throughout; splitting them into a
 * list is left to SonucEntity.
 */
#include "morvenamodel/model/sonuc/sonuc_db_tablo.h"

#include "morvenamodel/model/satir_oku.h"
#include "morvenamodel/tablo/sqlite_baglanti.h"
#include "morvenamodel/tablo/veritabani_sema.h"

void SonucDbTablo::onCreate(SqliteBaglanti& baglanti) { VeritabaniSema::olustur(baglanti, 's'); }

SqlMap SonucDbTablo::toMap(const SonucEntity& s) const
{
    SqlMap m;
    m.reserve(11);
    m.ekle("a", s.a);
    m.ekle("b", s.b);
    m.ekle("c", s.c);
    m.ekle("d", s.d);
    m.ekle("e", s.e);
    m.ekle("f", s.f);
    m.ekle("g", s.g);
    m.ekle("h", s.h);
    m.ekle("k", s.k);
    m.ekle("l", s.l);
    m.ekle("m", s.m);
    return m;
}

SonucEntity SonucDbTablo::getFromSqlMap(const SqlMap& r) const
{
    SonucEntity s;
    s.a = r.tamsayi("a");
    s.b = r.tamsayi("b");
    s.c = r.tamsayi("c");
    s.d = r.tamsayi("d");
    s.e = r.tamsayi("e");
    // A lone answer "3" can come back from the column as the integer 3, and this turns it into "3"
    // again; a text such as "0,1:3" stays text all along.
    s.f = r.metinOlarak("f");
    s.g = r.tamsayi("g");
    s.h = r.tamsayi("h");
    s.k = r.tamsayi("k");
    s.l = r.reel("l");
    s.m = r.reel("m");
    return s;
}

std::vector<SonucEntity> SonucDbTablo::listeleFromKagit(int64_t kagitUid)
{
    return listeleBase(false, "d=?", {SqlDeger(kagitUid)});
}

std::vector<SonucEntity> SonucDbTablo::listeleFromSinav(int64_t sinavUid)
{
    // The index's own order: by paper, then by id.
    return listeleBase(false, "c=? ORDER BY d, a", {SqlDeger(sinavUid)});
}

// Reads the results of course eski, changes the course in memory and writes them all back through
// guncelleToplu.
bool SonucDbTablo::dersleIlgiliKayitlariGuncelle(int64_t eski, int64_t yeni)
{
    auto kayitlar = listeleBase(false, "e=?", {SqlDeger(eski)});
    for (SonucEntity& s : kayitlar)
        s.e = yeni;
    return guncelleToplu(kayitlar);
}

bool SonucDbTablo::puanlariGuncelle(SonucEntity& s)
{
    onEklemeOncesi(s);
    // The update and the marking of the row as unsent share one transaction, which is committed
    // only if neither throws.
    SqliteIslem islem(baglanti());
    // MAX makes b grow on every update even if the clock lags: with 150 stored and 100 given it
    // becomes 151. IFNULL is needed because SQLite's MAX of two values is NULL when either one is.
    const bool sonuc = baglanti().calistir("UPDATE s SET b=MAX(?, IFNULL(b, 0) + 1), e=?, g=?, h=?, k=?, l=?, m=? WHERE a=?",
                                           {SqlDeger(s.b), SqlDeger(s.e), SqlDeger(s.g), SqlDeger(s.h), SqlDeger(s.k),
                                            SqlDeger(s.l), SqlDeger(s.m), SqlDeger(s.a)}) > 0;
    // Without a matching row there is nothing to send or announce.
    if (sonuc) {
        _cekirdek.gonderilmemis(nullptr, s.a);
        _cekirdek.degistiSonrasinda(nullptr);
    }
    islem.commit();
    return sonuc;
}

std::vector<PuanlanacakSonuc> SonucDbTablo::listelePuanlanacak(int64_t sinavUid)
{
    // One row map is refilled for every row, so a row costs its answers text and no more.
    static constexpr std::string_view sutunlar[] = {"a", "b", "c", "d", "e", "f", "g", "h", "k", "l", "m"};
    constexpr int sutunSayisi = int(std::size(sutunlar));
    std::vector<PuanlanacakSonuc> liste;
    SqlMap satir;
    satir.reserve(sutunSayisi + 1);
    // The join leaves out results without a paper, and the condition on p.c those whose paper
    // belongs to another exam.
    baglanti().gez("SELECT s.a, s.b, s.c, s.d, s.e, s.f, s.g, s.h, s.k, s.l, s.m, p.g FROM s JOIN d p ON p.a=s.d "
                   "WHERE s.c=?1 AND p.c=?1 ORDER BY s.d, s.a",
                   {SqlDeger(sinavUid)}, [&](const SqliteSatir& r) {
                       // Values are taken by position, so sutunlar must keep the order of the
                       // SELECT; the booklet p.g follows at index 11.
                       for (int i = 0; i < sutunSayisi; ++i)
                           satir.ekle(sutunlar[i], r.deger(i));
                       // The paper's booklet as the paper reader takes it.
                       satir.ekle("kitapcik", r.deger(sutunSayisi));
                       liste.push_back({getFromSqlMap(satir), satirOku::tamVeyaSifir(satir, "kitapcik")});
                   });
    return liste;
}
