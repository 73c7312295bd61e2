/*
 * Maps schools to rows of table `g` and carries their students along. The add and delete hooks
 * write the students into the batch they are given, the list hook loads them, and merging two
 * schools runs in a batch of its own. Student and exam rows are reached through the tables of
 * _veritabani.
 */
#include "morvenamodel/model/okul/okul_db_tablo.h"

#include "morvenamodel/model/kanca.h"
#include "morvenamodel/model/ogrenci/ogrenci_db_tablo.h"
#include "morvenamodel/model/satir_oku.h"
#include "morvenamodel/model/sinav/sinav_db_tablo.h"
#include "morvenamodel/tablo/veritabani_sema.h"
#include "morvenamodel/veritabani/veritabani.h"

void OkulDbTablo::onCreate(SqliteBaglanti& baglanti) { VeritabaniSema::olustur(baglanti, 'g'); }

SqlMap OkulDbTablo::toMap(const OkulEntity& x) const
{
    SqlMap m;
    m.ekle("a", x.a);
    m.ekle("b", x.b);
    // The name is stored without outer blanks, so getirFromAd has to be given the trimmed text to
    // find it.
    m.ekle("c", x.c.trimmed());
    return m;
}

OkulEntity OkulDbTablo::getFromSqlMap(const SqlMap& r) const
{
    OkulEntity x;
    x.a = r.tamsayi("a");
    x.b = r.tamsayi("b");
    x.c = satirOku::metin(r, "c");
    return x;
}

bool OkulDbTablo::ekleBaglantiliKayitlar(OkulEntity& x, SqliteBatch& batch)
{
    return kancaCalistir("OkulDbTablo->ekleBaglantiliKayitlar", [&] {
        OgrenciDbTablo& ogrenciler = _veritabani.ogrenci();
        for (OgrenciEntity& o : x.ogrenciler) {
            // The school's id must already be set here, as it becomes the owner of each student.
            o.c = x.a;
            ogrenciler.ekleBase(o, &batch);
        }
    });
}

// Appends to the list, so a school that already holds its students would get them twice.
void OkulDbTablo::listeleBaglantiliKayitlar(OkulEntity& x)
{
    for (OgrenciEntity& o : _veritabani.ogrenci().listeleFromOkul(x.a))
        x.ogrenciler.push_back(std::move(o));
}

bool OkulDbTablo::silBaglantiliKayitlar(const OkulEntity& x, SqliteBatch& batch)
{
    // The stored students, loaded or not: each student's delete takes its net rows along.
    return kancaCalistir("OkulDbTablo->silBaglantiliKayitlar", [&] {
        OgrenciDbTablo& ogrenciler = _veritabani.ogrenci();
        ogrenciler.silTopluBase(ogrenciler.listeleFromOkul(x.a), &batch);
    });
}

std::optional<OkulEntity> OkulDbTablo::getirFromAd(const QString& ad)
{
    auto liste = listeleBase(false, "c=?", {SqlDeger(ad)});
    // If several schools share the name, the first one listed is returned.
    if (liste.empty())
        return std::nullopt;
    return std::move(liste.front());
}

bool OkulDbTablo::eskiKayitlariYeniUidIleGuncelle(int64_t eski, int64_t yeni)
{
    try {
        SqliteBatch batch(baglanti());
        auto sinavlar = _veritabani.sinav().listeleFromOkul(eski);
        for (auto& s : sinavlar)
            s.d = yeni;
        _veritabani.sinav().guncelleTopluBase(sinavlar, &batch);
        auto ogrenciler = _veritabani.ogrenci().listeleFromOkul(eski);
        for (auto& o : ogrenciler)
            o.c = yeni;
        _veritabani.ogrenci().guncelleTopluBase(ogrenciler, &batch);
        // Reached only when both updates ran without an exception. The old school's own row is not
        // touched.
        batch.commit();
        return true;
    } catch (const std::exception& e) {
        LogHelper::inst().ekle(QString::fromUtf8(e.what()), QStringLiteral("OkulDbTablo->eskiKayitlariYeniUidIleGuncelle"));
        return false;
    }
}
