/*
 * Converts an answer sheet to and from its synchronisation JSON, copies it, matches it against a
 * search text, computes the paper list's sort keys and adds up its course results. The JSON holds
 * the stored fields alone: results, point figures and the image path are left out, so a paper from
 * fromJson has an empty result list. Totals are computed from `sonuclar` at every call and not
 * cached, so they follow any change to a result.
 */
#include "morvenamodel/model/kagit/kagit_entity.h"

#include "morvenamodel/model/kayit_json.h"
#include "morvenamodel/model/satir_oku.h"

// Null does not survive a round trip: toJson writes a null class or account as null, and here they
// come back as the empty text and 0. For the class this matters to isKullaniciBilgileriTamam,
// which tells the two apart.
KagitEntity KagitEntity::fromJson(const nlohmann::ordered_json& j)
{
    using namespace kayit_json;
    KagitEntity p;
    p.a = tam(j, "a");
    p.b = tam(j, "b");
    p.c = tam(j, "c");
    p.d = metin(j, "d");
    p.e = metin(j, "e");
    p.f = metin(j, "f");
    p.g = tam(j, "g");
    p.h = tam(j, "h");
    p.k = tam(j, "k");
    p.l = tam(j, "l");
    return p;
}

nlohmann::ordered_json KagitEntity::toJson() const
{
    using namespace kayit_json;
    Json j;
    j["a"] = a;
    j["b"] = b;
    j["c"] = c;
    j["d"] = yaz(d);
    j["e"] = yaz(e);
    j["f"] = yaz(f);
    j["g"] = g;
    j["h"] = h;
    j["k"] = k;
    j["l"] = yaz(l);
    return j;
}

// A stored field added to the class has to be added here as well as to both JSON methods, or
// getKopya and setKopya drop it.
void KagitEntity::alanlariKopyala(const KagitEntity& o)
{
    a = o.a;
    b = o.b;
    c = o.c;
    d = o.d;
    e = o.e;
    f = o.f;
    g = o.g;
    h = o.h;
    k = o.k;
    l = o.l;
}

KagitEntity KagitEntity::getKopya() const
{
    KagitEntity p;
    p.alanlariKopyala(*this);
    p.sonuclar.reserve(sonuclar.size());
    for (const SonucEntity& s : sonuclar)
        p.sonuclar.push_back(s.getKopya());
    return p;
}

void KagitEntity::setKopya(const KagitEntity& diger)
{
    alanlariKopyala(diger);
    sonuclar = diger.sonuclar;
    geciciResimYol.reset();
}

QString KagitEntity::toString() const
{
    return d + QLatin1Char(',') + e.value_or(QStringLiteral("null")) + QLatin1Char(',') + f;
}

// An empty search text matches every paper, since any text contains the empty one.
bool KagitEntity::isEslesiyor(const QString& arama) const
{
    const QString aranan = arama.toLower();
    if (d.toLower().contains(aranan))
        return true;
    if (f.toLower().contains(aranan))
        return true;
    return e && e->toLower().contains(aranan);
}

// The number only has to be non-empty; whether it parses as a number is not checked here.
bool KagitEntity::isKullaniciBilgileriTamam(bool isSinifGerekli) const
{
    if (d.isEmpty())
        return false;
    // A null class does not count as missing; only the empty text does.
    if (isSinifGerekli && e && e->isEmpty())
        return false;
    return !f.isEmpty();
}

// A null class leaves its separator in place, so the text then starts with a space: " 12 Ada".
QString KagitEntity::getSinifNumaraAdSoyad() const
{
    return e.value_or(QString()) + QLatin1Char(' ') + f + QLatin1Char(' ') + d;
}

std::optional<int64_t> KagitEntity::getNumara() const { return satirOku::tamsayiAyristir(f); }

// Code unit order puts "Z" (U+005A) before "a" (U+0061), and "Ç" (U+00C7) after both.
int KagitEntity::adKarsilastir(QStringView x, QStringView y) { return x.compare(y, Qt::CaseSensitive); }

int64_t KagitEntity::numaraAnahtari(const QString& numara)
{
    // Plain digits (the usual number) are read here without the general reader's copies; at most
    // 18 of them always fit.
    if (!numara.isEmpty() && numara.size() <= 18) {
        int64_t deger = 0;
        bool rakam = true;
        for (QChar c : numara) {
            if (c < QLatin1Char('0') || c > QLatin1Char('9')) {
                rakam = false;
                break;
            }
            // Leading zeros vanish: "042" runs through 0, 4 and 42, so it sorts equal to "42".
            deger = deger * 10 + (c.unicode() - u'0');
        }
        if (rakam)
            return deger;
    }
    return satirOku::tamsayiAyristir(numara).value_or(0);
}

int64_t KagitEntity::numaraAnahtariUtf8(std::string_view numara)
{
    // Plain digits give what numaraAnahtari gives them; anything else goes through it.
    if (!numara.empty() && numara.size() <= 18) {
        int64_t deger = 0;
        bool rakam = true;
        for (char c : numara) {
            if (c < '0' || c > '9') {
                rakam = false;
                break;
            }
            deger = deger * 10 + (c - '0');
        }
        if (rakam)
            return deger;
    }
    // The explicit length is needed because a string_view need not end in a null. After trimming,
    // " 42" takes the digit path of numaraAnahtari and gives 42.
    return numaraAnahtari(QString::fromUtf8(numara.data(), qsizetype(numara.size())).trimmed());
}

int64_t KagitEntity::getToplamDogru() const
{
    int64_t t = 0;
    for (const auto& s : sonuclar)
        t += s.g;
    return t;
}

int64_t KagitEntity::getToplamYanlis() const
{
    int64_t t = 0;
    for (const auto& s : sonuclar)
        t += s.h;
    return t;
}

int64_t KagitEntity::getToplamBos() const
{
    int64_t t = 0;
    for (const auto& s : sonuclar)
        t += s.k;
    return t;
}

int64_t KagitEntity::getToplamSoru() const { return getToplamDogru() + getToplamYanlis() + getToplamBos(); }

double KagitEntity::getToplamNet() const
{
    double t = 0;
    for (const auto& s : sonuclar)
        t += s.l;
    return t;
}

double KagitEntity::getToplamPuan() const
{
    double t = 0;
    // Added through puanEkle in result order, because floating-point sums depend on order and this
    // total has to equal the list's sort key exactly.
    for (const auto& s : sonuclar)
        t = puanEkle(t, s.m);
    return t;
}

// The pointer goes into `sonuclar` and dangles once that vector reallocates. Course 0 on a paper
// without results falls through to null.
SonucEntity* KagitEntity::getSonucFromDersId(int64_t dersUid)
{
    if (dersUid == 0 && !sonuclar.empty())
        return &sonuclar.front();
    for (auto& s : sonuclar)
        if (s.e == dersUid)
            return &s;
    return nullptr;
}

// Names must match exactly, case included; a name present in both lists gives the `denemePuanlari`
// record.
const DenemePuanData* KagitEntity::getDenemePuanData(const QString& ad) const
{
    for (const auto& p : denemePuanlari)
        if (p.ad == ad)
            return &p;
    for (const auto& p : yerlestirmePuanlari)
        if (p.ad == ad)
            return &p;
    return nullptr;
}
