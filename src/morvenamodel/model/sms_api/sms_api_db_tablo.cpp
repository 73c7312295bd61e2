/*
 * Stores SMS provider accounts in table u and finds one by name. Unlike the exam and group tables,
 * a NULL name is accepted and reads as empty text.
 */
#include "morvenamodel/model/sms_api/sms_api_db_tablo.h"

#include "morvenamodel/model/satir_oku.h"
#include "morvenamodel/tablo/veritabani_sema.h"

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
    // Read without trimming, as it was written, because changing a cipher text can make it
    // undecipherable.
    x.e = r.metinYaDaNull("e").value_or(QString());
    return x;
}

std::optional<SmsApiEntity> SmsApiDbTablo::getirFromAd(const QString& ad)
{
    // Compared with the stored, trimmed names, so pass the name trimmed.
    auto liste = listeleBase(false, "c=?", {SqlDeger(ad)});
    if (liste.empty())
        return std::nullopt;
    return std::move(liste.front());
}
