/*
 * Turns CihazData into the JSON bodies of the device requests and reads the registration reply.
 * Each request is made in two steps: a static builder copies the fields, then getJson writes them
 * under one-letter keys. Those keys are the wire format, so a member and its key have to change
 * together.
 */
#include "arayuz/io/servis/cihaz/dto/cihaz_dto.h"

#include "arayuz/io/servis/cihaz/cihaz_data.h"
#include "arayuz/io/servis/json_alan.h"

#include <QStringList>

// a, j, k and o keep their defaults, and getJson still writes them, so the record has the same
// keys each time.
CihazDto CihazDto::getLocalCihazDto(const CihazData& x)
{
    using namespace json_alan;
    CihazDto t;
    t.b = x.uygulamaId;
    t.c = x.cihazUid;
    t.d = x.cihazType;
    t.e = x.dil;
    t.f = x.cihazBilgi;
    t.g = x.surum;
    t.h = x.cihazDetay;
    t.m = x.ekSayi;
    t.n = x.bildirimToken;
    return t;
}

std::string CihazDto::getJson() const
{
    using namespace json_alan;
    Json x = Json::object();
    x["a"] = a;
    x["b"] = b;
    x["c"] = u8(c);
    x["d"] = d;
    x["e"] = u8(e);
    x["f"] = u8(f);
    x["g"] = u8(g);
    x["h"] = u8(h);
    x["j"] = j;
    x["k"] = k;
    x["m"] = m;
    x["n"] = u8(n);
    x["o"] = u8(o);
    return x.dump();
}

QString CihazKontrolTalepDto::dilEtiketi(const QString& dil, const QString& sistemDil)
{
    using namespace json_alan;
    if (dil.contains(u'_'))
        return dil;
    // "en" with the system locale "tr_TR" gives "en_TR". A system locale without "_", such as "C",
    // adds nothing and the tag stays "en".
    QString etiket = dil;
    const QStringList parcalar = sistemDil.split(u'_');
    for (qsizetype i = 1; i < parcalar.size(); ++i)
        etiket += u'_' + parcalar[i];
    return etiket;
}

CihazKontrolTalepDto CihazKontrolTalepDto::getCihazKontrolDto(const CihazData& x, int64_t kullaniciId)
{
    using namespace json_alan;
    CihazKontrolTalepDto t;
    t.a = kullaniciId;
    t.b = x.id;
    t.c = x.cihazType;
    t.d = x.uygulamaId;
    t.e = x.surum;
    t.g = x.bildirimToken;
    t.h = dilEtiketi(x.dil, x.sistemDil);
    return t;
}

// There is no "f" in this request: the keys go from "e" to "g".
std::string CihazKontrolTalepDto::getJson() const
{
    using namespace json_alan;
    Json x = Json::object();
    x["a"] = a;
    x["b"] = b;
    x["c"] = c;
    x["d"] = d;
    x["e"] = u8(e);
    x["g"] = u8(g);
    x["h"] = u8(h);
    return x.dump();
}

// _cihaziEkle takes a as the new device number and treats an exception from here as a failed
// registration.
CihazKontrolCevapDto CihazKontrolCevapDto::fromJson(const std::string& metin)
{
    using namespace json_alan;
    const Json x = nesne(metin);
    CihazKontrolCevapDto c;
    c.a = tam(x, "a");
    c.c = tam(x, "c");
    return c;
}
