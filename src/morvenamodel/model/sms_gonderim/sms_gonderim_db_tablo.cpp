/*
 * Stores the records of sent messages in table p. The recipient is required text, trimmed both
 * ways, and a NULL there makes the read throw; the other columns are required integers.
 */
#include "morvenamodel/model/sms_gonderim/sms_gonderim_db_tablo.h"

#include "morvenamodel/model/satir_oku.h"
#include "morvenamodel/tablo/veritabani_sema.h"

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
    x.d = satirOku::gerekliMetin(r, "d", 'p');
    x.e = r.tamsayi("e");
    x.f = r.tamsayi("f");
    return x;
}

// Returns the sendings of one exam, without asking for an order.
std::vector<SmsGonderimEntity> SmsGonderimDbTablo::listeleFromSinav(int64_t sinavUid)
{
    return listeleBase(false, "c=?", {SqlDeger(sinavUid)});
}
