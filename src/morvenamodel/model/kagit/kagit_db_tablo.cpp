/*
 * Stores papers in table d and keeps their results in step with them: the add, update and delete
 * hooks write the result changes into the batch they are given. Listing an exam attaches the
 * results to its papers, while the first page and the listing for several exams return papers
 * without them. The first page sorts light keys and then reads only the chosen papers whole,
 * except for the order by points, which SQL works out with an aggregate registered by the
 * constructor.
 */
#include "morvenamodel/model/kagit/kagit_db_tablo.h"

#include "morvenamodel/model/kanca.h"
#include "morvenamodel/model/satir_oku.h"
#include "morvenamodel/model/sonuc/sonuc_db_tablo.h"
#include "morvenamodel/tablo/veritabani_sema.h"
#include "morvenamodel/veritabani/veritabani.h"

#include "arayuz/core/liste_kiyaslama.h"

#include <algorithm>
#include <optional>
#include <unordered_map>

KagitDbTablo::KagitDbTablo(SqliteBaglanti& baglanti, Veritabani& veritabani)
    : SqliteTabloBase(baglanti, "d"), _veritabani(veritabani)
{
    // Functions belong to one SQLite connection, so kagit_puan has to be registered on each
    // connection that runs the points query of ilkSayfaFromSinav. The total starts at 0.0 and
    // grows through puanEkle.
    baglanti.reelToplayiciTanimla("kagit_puan", 0.0, &KagitEntity::puanEkle);
}

void KagitDbTablo::onCreate(SqliteBaglanti& baglanti) { VeritabaniSema::olustur(baglanti, 'd'); }

SqlMap KagitDbTablo::toMap(const KagitEntity& p) const
{
    SqlMap m;
    m.reserve(10);
    m.ekle("a", p.a);
    m.ekle("b", p.b);
    m.ekle("c", p.c);
    m.ekle("d", p.d.trimmed());
    m.ekle("e", satirOku::kirp(p.e));
    m.ekle("f", p.f.trimmed());
    m.ekle("g", p.g);
    m.ekle("h", p.h);
    m.ekle("k", p.k);
    m.ekle("l", p.l);
    return m;
}

KagitEntity KagitDbTablo::getFromSqlMap(const SqlMap& r) const
{
    KagitEntity p;
    p.a = r.tamsayi("a");
    p.b = r.tamsayi("b");
    p.c = r.tamsayi("c");
    p.d = satirOku::metin(r, "d");
    p.e = satirOku::metin(r, "e");
    p.f = satirOku::metin(r, "f");
    p.g = satirOku::tamVeyaSifir(r, "g");
    p.h = satirOku::tamVeyaSifir(r, "h");
    p.k = satirOku::tamVeyaSifir(r, "k");
    p.l = satirOku::tamVeyaSifir(r, "l");
    return p;
}

bool KagitDbTablo::ekleBaglantiliKayitlar(KagitEntity& p, SqliteBatch& batch)
{
    return kancaCalistir("KagitDbTablo->ekleBaglantiliKayitlar", [&] {
        SonucDbTablo& sonuclar = _veritabani.sonuc();
        for (SonucEntity& s : p.sonuclar) {
            // The result takes its paper and exam from p, whatever it held before, so p.a must
            // already be the paper's final id here.
            s.d = p.a;
            s.c = p.c;
            sonuclar.ekleBase(s, &batch);
        }
    });
}

bool KagitDbTablo::guncelleBaglantiliKayitlar(KagitEntity& p, SqliteBatch& batch)
{
    return kancaCalistir("KagitDbTablo->guncelleBaglantiliKayitlar", [&] {
        SonucDbTablo& sonuclar = _veritabani.sonuc();
        // p.sonuclar has to be the complete list, since stored results it lacks are deleted below.
        // The comparison hands out pointers, so neither list may be resized while the loops run.
        std::vector<SonucEntity> kayitli = sonuclar.listeleFromKagit(p.a);
        ListeKiyaslama<SonucEntity> kiyas(kayitli, p.sonuclar);
        for (SonucEntity* s : kiyas.guncellenecekler) {
            s->d = p.a;
            s->c = p.c;
            sonuclar.guncelleBase(*s, &batch);
        }
        for (SonucEntity* s : kiyas.eklenecekler) {
            s->d = p.a;
            s->c = p.c;
            sonuclar.ekleBase(*s, &batch);
        }
        for (SonucEntity* s : kiyas.silinecekler)
            sonuclar.silBase(*s, &batch);
    });
}

void KagitDbTablo::listeleBaglantiliKayitlar(KagitEntity& p)
{
    // The results are appended, so a paper that already holds them would end up with duplicates.
    auto liste = _veritabani.sonuc().listeleFromKagit(p.a);
    for (SonucEntity& s : liste)
        p.sonuclar.push_back(std::move(s));
}

bool KagitDbTablo::silBaglantiliKayitlar(const KagitEntity& p, SqliteBatch& batch)
{
    // Goes by the paper's id alone, so p.sonuclar need not be loaded.
    return kancaCalistir("KagitDbTablo->silBaglantiliKayitlar",
                         [&] { _veritabani.sonuc().silKosulBase("d=?", {SqlDeger(p.a)}, &batch); });
}

std::vector<KagitEntity> KagitDbTablo::listeleFromSinav(int64_t sinavUid)
{
    std::vector<KagitEntity> kagitlar = listeleBase(false, "c=? ORDER BY a", {SqlDeger(sinavUid)});
    // The exam's results are fetched in one call and dealt out by paper id instead of being asked
    // for paper by paper. With papers 4 and 9, sira holds 4 at 0 and 9 at 1, so a result whose d
    // is 9 goes to kagitlar[1].
    std::unordered_map<int64_t, size_t> sira;
    sira.reserve(kagitlar.size());
    for (size_t i = 0; i < kagitlar.size(); ++i)
        sira.emplace(kagitlar[i].a, i);
    // Results of papers that are not in the list (a deleted paper) are dropped.
    for (SonucEntity& s : _veritabani.sonuc().listeleFromSinav(sinavUid)) {
        auto it = sira.find(s.d);
        if (it != sira.end())
            kagitlar[it->second].sonuclar.push_back(std::move(s));
    }
    return kagitlar;
}

int64_t KagitDbTablo::sayiFromSinav(int64_t sinavUid)
{
    const auto satirlar = baglanti().sorgula("SELECT COUNT(*) AS sayi FROM d WHERE c=?", {SqlDeger(sinavUid)});
    return satirlar.empty() ? 0 : satirlar.front().tamsayi("sayi");
}

namespace {

// "(?,…,?)" for `idler`, which travel as arguments: only placeholders are joined into a statement.
std::string kagitDbYerTutucular(const std::vector<int64_t>& idler, std::vector<SqlDeger>& argumanlar)
{
    // Three ids give "(?,?,?)". No ids give "()", which SQLite accepts and which matches nothing.
    // Arguments are appended, so the text must stand after any placeholders already bound.
    std::string sql = "(";
    argumanlar.reserve(argumanlar.size() + idler.size());
    for (size_t i = 0; i < idler.size(); ++i) {
        sql += i ? ",?" : "?";
        argumanlar.emplace_back(idler[i]);
    }
    return sql + ")";
}

// The `adet` smallest keys by `once`, then by id, in order; the ids of those papers.
template <typename Anahtar, typename Once>
std::vector<int64_t> kagitDbSayfaIdleri(std::vector<std::pair<Anahtar, int64_t>>& anahtarlar, int adet, Once once)
{
    // With 3 keys, an adet of 10 gives 3 and an adet of -1 gives 0, which keeps the iterators
    // below within range.
    const auto n = std::clamp<ptrdiff_t>(adet, 0, ptrdiff_t(anahtarlar.size()));
    // Only the first n places are put in order; the rest of anahtarlar is left in no particular
    // order. Asking once in both directions reveals a tie, which the smaller id wins even in a
    // descending list, just as d.a does in the points query.
    std::partial_sort(anahtarlar.begin(), anahtarlar.begin() + n, anahtarlar.end(), [&](const auto& x, const auto& y) {
        if (once(x.first, y.first))
            return true;
        if (once(y.first, x.first))
            return false;
        return x.second < y.second;
    });
    std::vector<int64_t> idler;
    idler.reserve(size_t(n));
    for (ptrdiff_t i = 0; i < n; ++i)
        idler.push_back(anahtarlar[size_t(i)].second);
    return idler;
}

}  // namespace

KagitIlkSayfa KagitDbTablo::ilkSayfaFromSinav(int64_t sinavUid, int64_t tur, bool artan, int adet)
{
    KagitIlkSayfa sayfa;
    const std::vector<SqlDeger> sinav{SqlDeger(sinavUid)};
    // The LEFT JOIN keeps papers without results, and coalesce ranks them as 0.0: in descending
    // order they come after a total of 5.0 and before one of -1.0. Adding doubles in a different
    // order can round differently, hence the sorted inner query.
    if (tur == 3) {
        // Each paper's results go into its total in id order, as they are read with the paper.
        const std::string sql = std::string("SELECT d.* FROM d LEFT JOIN (SELECT d AS kagit, kagit_puan(m) AS puan FROM "
                                            "(SELECT d, m FROM s WHERE c=?1 ORDER BY d, a) GROUP BY d) p ON p.kagit=d.a "
                                            "WHERE d.c=?1 ORDER BY coalesce(p.puan, 0.0) ") +
                                (artan ? "ASC" : "DESC") + ", d.a LIMIT ?2";
        // LIMIT cuts the rows below, so the exam's full count needs a query of its own.
        sayfa.sayi = sayiFromSinav(sinavUid);
        for (const SqlMap& satir : baglanti().sorgula(sql, {SqlDeger(sinavUid), SqlDeger(int64_t(adet))}))
            sayfa.kagitlar.push_back(getFromSqlMap(satir));
        return sayfa;
    }
    // Name, number and id: one pass over the exam's index entries (they hold number and name beside
    // the id) gives the count and every key; only the page's papers are read whole.
    std::vector<int64_t> idler;
    if (tur == 0) {
        std::vector<std::pair<QString, int64_t>> anahtarlar;
        // The text as the stored paper reads back, trimmed.
        baglanti().gez("SELECT a, d FROM d WHERE c=?1", sinav, [&](const SqliteSatir& r) {
            // toString makes a copy, needed because SQLite may reuse the row's text memory at the
            // next step.
            anahtarlar.emplace_back(r.metin(1).trimmed().toString(), r.tamsayi(0));
        });
        sayfa.sayi = int64_t(anahtarlar.size());
        idler = kagitDbSayfaIdleri(anahtarlar, adet, [artan](const QString& x, const QString& y) {
            // Descending swaps the operands instead of negating the result, so equal names still
            // count as a tie and the comparison stays a strict order.
            return (artan ? KagitEntity::adKarsilastir(x, y) : KagitEntity::adKarsilastir(y, x)) < 0;
        });
    } else if (tur == 2) {
        std::vector<std::pair<int64_t, int64_t>> anahtarlar;
        baglanti().gez("SELECT a, f FROM d WHERE c=?1", sinav, [&](const SqliteSatir& r) {
            anahtarlar.emplace_back(KagitEntity::numaraAnahtariUtf8(r.metinUtf8(1)), r.tamsayi(0));
        });
        sayfa.sayi = int64_t(anahtarlar.size());
        idler = kagitDbSayfaIdleri(anahtarlar, adet, [artan](int64_t x, int64_t y) { return artan ? x < y : y < x; });
    } else {
        // Type 1 by id; any other type keeps the order of the read, by id.
        std::vector<std::pair<int64_t, int64_t>> anahtarlar;
        baglanti().gez("SELECT a FROM d WHERE c=?1", sinav,
                       [&](const SqliteSatir& r) { anahtarlar.emplace_back(r.tamsayi(0), r.tamsayi(0)); });
        sayfa.sayi = int64_t(anahtarlar.size());
        // Only type 1 can run backwards. For ids 3, 8 and 5 with adet 2 and artan false, type 1
        // gives 8 and 5, while an unknown type gives 3 and 5.
        const bool azalan = tur == 1 && !artan;
        idler = kagitDbSayfaIdleri(anahtarlar, adet, [azalan](int64_t x, int64_t y) { return azalan ? y < x : x < y; });
    }
    // sayi is already set, so an adet of 0 still reports how many papers the exam has.
    if (idler.empty())
        return sayfa;
    std::vector<SqlDeger> argumanlar;
    const std::string sql = "SELECT * FROM d WHERE a IN " + kagitDbYerTutucular(idler, argumanlar);
    // IN does not return rows in the order of its list, so each id's place is noted: with idler 8
    // and 3, paper 8 goes to slot 0 even if its row arrives second.
    std::unordered_map<int64_t, size_t> sira;
    sira.reserve(idler.size());
    for (size_t i = 0; i < idler.size(); ++i)
        sira.emplace(idler[i], i);
    // A slot stays empty if its paper's row is not found in this second read; such slots are
    // skipped, so the page can be shorter than idler.
    std::vector<std::optional<KagitEntity>> yerinde(idler.size());
    for (const SqlMap& satir : baglanti().sorgula(sql, argumanlar)) {
        KagitEntity k = getFromSqlMap(satir);
        const auto it = sira.find(k.a);
        if (it != sira.end())
            yerinde[it->second] = std::move(k);
    }
    sayfa.kagitlar.reserve(idler.size());
    for (auto& k : yerinde)
        if (k)
            sayfa.kagitlar.push_back(std::move(*k));
    return sayfa;
}

std::map<int64_t, std::vector<KagitEntity>> KagitDbTablo::listeleSinavKagitlari(const std::vector<int64_t>& uidler)
{
    std::vector<SqlDeger> argumanlar;
    // The query sets no order, so papers within an exam come as SQLite delivers them. An exam
    // without papers gets no key in the map.
    const std::string sql = "SELECT * FROM d WHERE c IN " + kagitDbYerTutucular(uidler, argumanlar);
    std::map<int64_t, std::vector<KagitEntity>> sonuc;
    for (const SqlMap& satir : baglanti().sorgula(sql, argumanlar)) {
        KagitEntity p = getFromSqlMap(satir);
        sonuc[p.c].push_back(std::move(p));
    }
    return sonuc;
}

std::map<int64_t, SinavKagitOzeti> KagitDbTablo::sinavKagitOzetleri(const std::vector<int64_t>& uidler)
{
    std::map<int64_t, SinavKagitOzeti> sonuc;
    // Without ids there is nothing to group, so the query is spared.
    if (uidler.empty())
        return sonuc;
    std::vector<SqlDeger> argumanlar;
    // GROUP BY yields no row for an exam without papers, so callers must read a missing key as a
    // count of zero.
    const std::string sql =
        "SELECT c, COUNT(*) AS sayi, MIN(b) AS enKucukB FROM d WHERE c IN " + kagitDbYerTutucular(uidler, argumanlar) +
        " GROUP BY c";
    // MIN skips NULLs and is NULL itself only when every b of the exam is, in which case 0 is
    // stored.
    for (const SqlMap& satir : baglanti().sorgula(sql, argumanlar))
        sonuc[satir.tamsayi("c")] = {satir.tamsayi("sayi"), satir.tamsayiYaDaNull("enKucukB").value_or(0)};
    return sonuc;
}

std::vector<KagitEntity> KagitDbTablo::listeleFromOgrenciNumara(int64_t numara)
{
    return listeleBase(true, "f=?", {SqlDeger(numara)});
}

bool KagitDbTablo::zamaniGuncelle(KagitEntity& p)
{
    onEklemeOncesi(p);
    SqliteIslem islem(baglanti());
    // The stored b always moves forward, even if the clock behind p.b does not: a stored 100 with
    // a p.b of 90 becomes 101, with a p.b of 150 it becomes 150. A NULL counts as 0.
    const bool sonuc =
        baglanti().calistir("UPDATE d SET b=MAX(?, IFNULL(b, 0) + 1) WHERE a=?", {SqlDeger(p.b), SqlDeger(p.a)}) > 0;
    // If no paper has this id, nothing is announced and the caller gets false. Otherwise both
    // calls run before the commit, inside the same transaction as the update.
    if (sonuc) {
        _cekirdek.gonderilmemis(nullptr, p.a);
        _cekirdek.degistiSonrasinda(nullptr);
    }
    islem.commit();
    return sonuc;
}
