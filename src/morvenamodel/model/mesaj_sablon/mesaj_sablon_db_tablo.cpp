#include "morvenamodel/model/mesaj_sablon/mesaj_sablon_db_tablo.h"
#include "morvenamodel/model/satir_oku.h"
#include "morvenamodel/model/sms_api/sms_api_db_tablo.h"
#include "morvenamodel/model/sms_gonderim/sms_gonderim_db_tablo.h"
#include "morvenamodel/model/standart_data/standart_data_db_tablo.h"
#include "morvenamodel/tablo/veritabani_sema.h"

void MesajSablonDbTablo::onCreate(SqliteBaglanti& baglanti) { VeritabaniSema::olustur(baglanti, 'r'); }

SqlMap MesajSablonDbTablo::toMap(const MesajSablonEntity& x) const
{
    SqlMap m;
    m.ekle("a", x.a);
    m.ekle("b", x.b);
    m.ekle("c", x.c.trimmed());
    m.ekle("d", x.d.trimmed());
    m.ekle("e", x.e);
    return m;
}

MesajSablonEntity MesajSablonDbTablo::getFromSqlMap(const SqlMap& r) const
{
    MesajSablonEntity x;
    x.a = r.tamsayi("a");
    x.b = r.tamsayi("b");
    x.c = satirOku::metin(r, "c");
    x.d = satirOku::metin(r, "d");
    x.e = satirOku::tamVeyaSifir(r, "e");
    return x;
}

void SmsApiDbTablo::onCreate(SqliteBaglanti& baglanti) { VeritabaniSema::olustur(baglanti, 'u'); }

SqlMap SmsApiDbTablo::toMap(const SmsApiEntity& x) const
{
    SqlMap m;
    m.ekle("a", x.a);
    m.ekle("b", x.b);
    m.ekle("c", x.c.trimmed());
    m.ekle("d", x.d);
    m.ekle("e", x.e);  // cipher text, never trimmed
    return m;
}

SmsApiEntity SmsApiDbTablo::getFromSqlMap(const SqlMap& r) const
{
    SmsApiEntity x;
    x.a = r.tamsayi("a");
    x.b = r.tamsayi("b");
    x.c = satirOku::metin(r, "c");
    x.d = satirOku::tamVeyaSifir(r, "d");
    x.e = r.metinYaDaNull("e").value_or(QString());
    return x;
}

std::optional<SmsApiEntity> SmsApiDbTablo::getirFromAd(const QString& ad)
{
    auto liste = listeleBase(false, "c=?", {SqlDeger(ad)});
    if (liste.empty())
        return std::nullopt;
    return std::move(liste.front());
}

void SmsGonderimDbTablo::onCreate(SqliteBaglanti& baglanti) { VeritabaniSema::olustur(baglanti, 'p'); }

SqlMap SmsGonderimDbTablo::toMap(const SmsGonderimEntity& x) const
{
    SqlMap m;
    m.ekle("a", x.a);
    m.ekle("b", x.b);
    m.ekle("c", x.c);
    m.ekle("d", x.d.trimmed());
    m.ekle("e", x.e);
    m.ekle("f", x.f);
    return m;
}

SmsGonderimEntity SmsGonderimDbTablo::getFromSqlMap(const SqlMap& r) const
{
    SmsGonderimEntity x;
    x.a = r.tamsayi("a");
    x.b = r.tamsayi("b");
    x.c = r.tamsayi("c");
    const auto d = r.metinYaDaNull("d");
    if (!d)
        throw VeritabaniHatasi("column d of table p is NULL");
    x.d = d->trimmed();
    x.e = r.tamsayi("e");
    x.f = r.tamsayi("f");
    return x;
}

std::vector<SmsGonderimEntity> SmsGonderimDbTablo::listeleFromSinav(int64_t sinavUid)
{
    return listeleBase(false, "c=?", {SqlDeger(sinavUid)});
}

void StandartDataDbTablo::onCreate(SqliteBaglanti& baglanti) { VeritabaniSema::olustur(baglanti, 'z'); }

SqlMap StandartDataDbTablo::toMap(const StandartDataEntity& x) const
{
    SqlMap m;
    m.ekle("a", x.a);
    m.ekle("b", x.b);
    m.ekle("c", x.c);
    m.ekle("d", x.d);
    return m;
}

StandartDataEntity StandartDataDbTablo::getFromSqlMap(const SqlMap& r) const
{
    StandartDataEntity x;
    x.a = r.tamsayi("a");
    x.b = r.tamsayi("b");
    x.c = r.tamsayi("c");
    x.d = r.tamsayi("d");
    return x;
}
