/*
 * Converts an exam to and from its JSON record and copies it for editing. The JSON keys are the
 * field letters, and the two display counters stay out of both directions.
 */
#include "morvenamodel/model/sinav/sinav_entity.h"

#include "morvenamodel/model/kayit_json.h"

SinavEntity SinavEntity::fromJson(const nlohmann::ordered_json& j)
{
    using namespace kayit_json;
    SinavEntity x;
    x.a = tam(j, "a");
    x.b = tam(j, "b");
    x.c = metin(j, "c");
    x.d = tam(j, "d");
    x.e = tam(j, "e");
    x.f = tam(j, "f");
    x.g = tam(j, "g");
    x.h = tam(j, "h");
    x.k = tam(j, "k");
    x.l = tam(j, "l");
    x.m = tam(j, "m");
    x.n = tam(j, "n");
    x.o = tam(j, "o");
    x.p = metin(j, "p");
    x.r = tam(j, "r");
    x.s = tam(j, "s");
    x.t = metin(j, "t");
    return x;
}

nlohmann::ordered_json SinavEntity::toJson() const
{
    using namespace kayit_json;
    Json j;
    j["a"] = a;
    j["b"] = b;
    j["c"] = yaz(c);
    j["d"] = d;
    j["e"] = e;
    j["f"] = f;
    j["g"] = g;
    j["h"] = h;
    j["k"] = k;
    j["l"] = l;
    j["m"] = m;
    j["n"] = n;
    j["o"] = o;
    j["p"] = yaz(p);
    j["r"] = r;
    j["s"] = yaz(s);
    j["t"] = yaz(t);
    return j;
}

// The copy starts with its display counters at 0.
SinavEntity SinavEntity::getKopya() const
{
    SinavEntity x = *this;
    x.kagitSayisi = 0;
    x.sonKagitZamani = 0;
    return x;
}

// The whole-object assignment would overwrite the counters too, so they are saved first and put
// back: an exam showing 30 papers still shows 30 after taking over a copy that holds 0.
void SinavEntity::setKopya(const SinavEntity& o)
{
    const int64_t sayi = kagitSayisi, zaman = sonKagitZamani;
    *this = o;
    kagitSayisi = sayi;
    sonKagitZamani = zaman;
}
