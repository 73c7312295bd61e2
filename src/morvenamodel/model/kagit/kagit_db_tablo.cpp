#include "morvenamodel/model/kagit/kagit_db_tablo.h"

#include "morvenamodel/model/kanca.h"
#include "morvenamodel/model/satir_oku.h"
#include "morvenamodel/model/sonuc/sonuc_db_tablo.h"
#include "morvenamodel/tablo/veritabani_sema.h"
#include "morvenamodel/veritabani/veritabani.h"

#include "arayuz/core/liste_kiyaslama.h"

#include <unordered_map>

KagitDbTablo::KagitDbTablo(SqliteBaglanti& baglanti, Veritabani& veritabani)
    : SqliteTabloBase(baglanti, "d"), _veritabani(veritabani)
{
    // The texts as a paper read from the table holds them: trimmed.
    baglanti.harmanlamaTanimla("kagit_ad", [](QStringView x, QStringView y) {
        return KagitEntity::adKarsilastir(x.trimmed(), y.trimmed());
    });
    baglanti.fonksiyonTanimla("kagit_numara", &KagitEntity::numaraAnahtariUtf8);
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
    auto liste = _veritabani.sonuc().listeleFromKagit(p.a);
    for (SonucEntity& s : liste)
        p.sonuclar.push_back(std::move(s));
}

bool KagitDbTablo::silBaglantiliKayitlar(const KagitEntity& p, SqliteBatch& batch)
{
    return kancaCalistir("KagitDbTablo->silBaglantiliKayitlar",
                         [&] { _veritabani.sonuc().silKosulBase("d=?", {SqlDeger(p.a)}, &batch); });
}

std::vector<KagitEntity> KagitDbTablo::listeleFromSinav(int64_t sinavUid)
{
    std::vector<KagitEntity> kagitlar = listeleBase(false, "c=? ORDER BY a", {SqlDeger(sinavUid)});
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

std::vector<KagitEntity> KagitDbTablo::ilkSayfaFromSinav(int64_t sinavUid, int64_t tur, bool artan, int adet)
{
    // Only these fixed texts make the statement; the exam and the count are bound.
    const char* sql = nullptr;
    switch (tur) {
    // Name and number: the page's ids are picked from the index that holds both beside the id,
    // then only those papers are read.
    case 0:
        sql = artan ? "SELECT * FROM d WHERE a IN (SELECT a FROM d WHERE c=?1 ORDER BY d COLLATE kagit_ad ASC, a "
                      "LIMIT ?2) ORDER BY d COLLATE kagit_ad ASC, a"
                    : "SELECT * FROM d WHERE a IN (SELECT a FROM d WHERE c=?1 ORDER BY d COLLATE kagit_ad DESC, a "
                      "LIMIT ?2) ORDER BY d COLLATE kagit_ad DESC, a";
        break;
    case 1:
        sql = artan ? "SELECT * FROM d WHERE c=?1 ORDER BY a ASC LIMIT ?2" : "SELECT * FROM d WHERE c=?1 ORDER BY a DESC LIMIT ?2";
        break;
    case 2:
        sql = artan ? "SELECT * FROM d WHERE a IN (SELECT a FROM d WHERE c=?1 ORDER BY kagit_numara(f) ASC, a "
                      "LIMIT ?2) ORDER BY kagit_numara(f) ASC, a"
                    : "SELECT * FROM d WHERE a IN (SELECT a FROM d WHERE c=?1 ORDER BY kagit_numara(f) DESC, a "
                      "LIMIT ?2) ORDER BY kagit_numara(f) DESC, a";
        break;
    case 3:
        // Each paper's results go into its total in id order, as they are read with the paper.
        sql = artan ? "SELECT d.* FROM d LEFT JOIN (SELECT d AS kagit, kagit_puan(m) AS puan FROM "
                      "(SELECT d, m FROM s WHERE c=?1 ORDER BY d, a) GROUP BY d) p ON p.kagit=d.a "
                      "WHERE d.c=?1 ORDER BY coalesce(p.puan, 0.0) ASC, d.a LIMIT ?2"
                    : "SELECT d.* FROM d LEFT JOIN (SELECT d AS kagit, kagit_puan(m) AS puan FROM "
                      "(SELECT d, m FROM s WHERE c=?1 ORDER BY d, a) GROUP BY d) p ON p.kagit=d.a "
                      "WHERE d.c=?1 ORDER BY coalesce(p.puan, 0.0) DESC, d.a LIMIT ?2";
        break;
    default:
        // Any other type keeps the order of the read.
        sql = "SELECT * FROM d WHERE c=?1 ORDER BY a LIMIT ?2";
        break;
    }
    std::vector<KagitEntity> kagitlar;
    for (const SqlMap& satir : baglanti().sorgula(sql, {SqlDeger(sinavUid), SqlDeger(int64_t(adet))}))
        kagitlar.push_back(getFromSqlMap(satir));
    return kagitlar;
}

std::map<int64_t, std::vector<KagitEntity>> KagitDbTablo::listeleSinavKagitlari(const std::vector<int64_t>& uidler)
{
    // Only placeholders are joined into the statement; the ids travel as arguments.
    std::string sql = "SELECT * FROM d WHERE c IN ( ";
    std::vector<SqlDeger> argumanlar;
    argumanlar.reserve(uidler.size());
    for (size_t i = 0; i < uidler.size(); ++i) {
        sql += i ? ",?" : "?";
        argumanlar.emplace_back(uidler[i]);
    }
    sql += " )";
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
    if (uidler.empty())
        return sonuc;
    std::string sql = "SELECT c, COUNT(*) AS sayi, MIN(b) AS enKucukB FROM d WHERE c IN ( ";
    std::vector<SqlDeger> argumanlar;
    argumanlar.reserve(uidler.size());
    for (size_t i = 0; i < uidler.size(); ++i) {
        sql += i ? ",?" : "?";
        argumanlar.emplace_back(uidler[i]);
    }
    sql += " ) GROUP BY c";
    for (const SqlMap& satir : baglanti().sorgula(sql, argumanlar))
        sonuc[satir.tamsayi("c")] = {satir.tamsayi("sayi"), satir.tamsayiYaDaNull("enKucukB").value_or(0)};
    return sonuc;
}

std::vector<KagitEntity> KagitDbTablo::listeleFromOgrenciNumara(int64_t numara)
{
    return listeleBase(true, "f=?", {SqlDeger(numara)});
}
