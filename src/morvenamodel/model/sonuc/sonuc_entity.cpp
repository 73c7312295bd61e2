/*
 * Holds a result's answers in two forms and converts between them: the stored text f and the list
 * yanitlar, one YanitData per question. cevaplariListeyeDonustur fills the list from f through
 * YanitData::metindenOku, and cevaplariStringeDonustur writes it back. Changing one form does not
 * update the other, so the matching conversion must be called. JSON and copies carry only f.
 */
#include "morvenamodel/model/sonuc/sonuc_entity.h"

#include "morvenamodel/model/kayit_json.h"
#include "morvenamodel/model/satir_oku.h"

#include <QStringList>

#include <algorithm>

YanitData::YanitData(int sira, int soruNo, std::optional<std::vector<int64_t>> indisler,
                     std::optional<QString> cevap)
    : soruNo(soruNo), sira(sira)
{
    if (indisler) {
        yanitIndisleri = std::move(*indisler);
        isSayisal = false;
    }
    // Tested last, so a text answer decides the kind when both are given.
    if (cevap) {
        sayisalCevap = std::move(*cevap);
        isSayisal = true;
    }
}

// A text answer counts as given. Otherwise an empty index list, or a -1 anywhere in it, means
// blank: {2, -1} is blank.
bool YanitData::isBosBirakildi() const
{
    if (!sayisalCevap.isEmpty())
        return false;
    if (yanitIndisleri.empty())
        return true;
    return std::find(yanitIndisleri.begin(), yanitIndisleri.end(), -1) != yanitIndisleri.end();
}

QString YanitData::getIsaretlenenSecenekAdlari(const QString& secenekler) const
{
    // Also keeps the remainder below from dividing by zero.
    if (yanitIndisleri.empty() || secenekler.isEmpty())
        return QStringLiteral(" ");
    QString sonuc;
    for (int64_t i : yanitIndisleri) {
        // Indexes past the last option wrap round: with "ABCDE", 7 gives 7 % 5 = 2, so "C".
        // Negative ones are skipped, so {-1} yields an empty text and not the space above.
        if (i >= 0)
            sonuc += secenekler.at(int(i % secenekler.size()));
    }
    return sonuc;
}

bool YanitData::isEsit(const YanitData& diger) const
{
    return sira == diger.sira && soruNo == diger.soruNo && yanitIndisleri == diger.yanitIndisleri &&
           sayisalCevap == diger.sayisalCevap && isSayisal == diger.isSayisal;
}

SonucEntity SonucEntity::fromJson(const nlohmann::ordered_json& j)
{
    using namespace kayit_json;
    SonucEntity s;
    s.a = tam(j, "a");
    s.b = tam(j, "b");
    s.c = tam(j, "c");
    s.d = tam(j, "d");
    s.e = tam(j, "e");
    s.f = metin(j, "f");
    s.g = tam(j, "g");
    s.h = tam(j, "h");
    s.k = tam(j, "k");
    s.l = reel(j, "l");
    s.m = reel(j, "m");
    return s;
}

nlohmann::ordered_json SonucEntity::toJson() const
{
    using namespace kayit_json;
    Json j;
    j["a"] = a;
    j["b"] = b;
    j["c"] = c;
    j["d"] = d;
    j["e"] = e;
    j["f"] = yaz(f);
    j["g"] = g;
    j["h"] = h;
    j["k"] = k;
    j["l"] = l;
    j["m"] = m;
    return j;
}

// Copies the stored fields but not yanitlar: getKopya returns a result with an empty list, and
// setKopya leaves the target's list as it was.
void SonucEntity::kopyala(const SonucEntity& o)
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
    m = o.m;
}

SonucEntity SonucEntity::getKopya() const
{
    SonucEntity s;
    s.kopyala(*this);
    return s;
}

void SonucEntity::setKopya(const SonucEntity& diger) { kopyala(diger); }

// One non-negative index is enough here, so {2, -1} counts as marked although isBosBirakildi calls
// it blank.
bool SonucEntity::isIsaretlemeVar() const
{
    for (const YanitData& y : yanitlar) {
        if (!y.sayisalCevap.isEmpty())
            return true;
        for (int64_t i : y.yanitIndisleri)
            if (i >= 0)
                return true;
    }
    return false;
}

// The pointer leads into yanitlar and is invalid once that list is rebuilt; null means no such
// question.
const YanitData* SonucEntity::getYanitFromSoruNo(int soruNo) const
{
    for (const YanitData& y : yanitlar)
        if (y.soruNo == soruNo)
            return &y;
    return nullptr;
}

// Questions are joined by "," and the indexes of one question by ":". The choices {0}, {1, 3} and
// {} become "0,1:3,-1"; the numeric answers "12,5", empty and "3" become "12#5,,3".
void SonucEntity::cevaplariStringeDonustur(bool isSayisal)
{
    QString metin;
    // A numeric first answer may be empty, so an empty metin cannot tell whether a comma is due.
    // Choice items are never empty, which is why that branch can test metin itself.
    bool ilk = true;
    for (const YanitData& y : yanitlar) {
        if (isSayisal) {
            if (!ilk)
                metin += QLatin1Char(',');
            QString cevap = y.sayisalCevap;
            // A decimal comma would read as a separator, so it is stored as "#"; metindenOku turns
            // it back.
            metin += cevap.replace(QLatin1Char(','), QLatin1Char('#'));
        } else {
            if (!metin.isEmpty())
                metin += QLatin1Char(',');
            if (y.yanitIndisleri.empty()) {
                metin += QLatin1String("-1");
            } else {
                QStringList parcalar;
                for (int64_t i : y.yanitIndisleri)
                    parcalar << QString::number(i);
                metin += parcalar.join(QLatin1Char(':'));
            }
        }
        ilk = false;
    }
    f = metin;
}

namespace {
// An index item of the answers text; plain digits are read here, anything else as a whole
// integer text would be (-1 when it is none).
int64_t sonucEntityIndisOku(QStringView parca)
{
    // Eighteen digits always fit in int64_t, so the loop below cannot overflow; longer items go to
    // tamsayiAyristir.
    if (!parca.isEmpty() && parca.size() <= 18) {
        int64_t deger = 0;
        bool rakam = true;
        for (QChar c : parca) {
            if (c < QLatin1Char('0') || c > QLatin1Char('9')) {
                rakam = false;
                break;
            }
            deger = deger * 10 + (c.unicode() - '0');
        }
        if (rakam)
            return deger;
        if (parca == QLatin1String("-1"))
            return -1;
    }
    return satirOku::tamsayiAyristir(parca.toString()).value_or(-1);
}
}

// Replaces the whole answer with one item of the text. Both forms are cleared first, so an empty
// item leaves a blank answer.
void YanitData::metindenOku(QStringView parca, bool sayisal)
{
    isSayisal = sayisal;
    yanitIndisleri.clear();
    sayisalCevap.truncate(0);
    if (parca.isEmpty())
        return;
    if (sayisal) {
        sayisalCevap.append(parca);
        sayisalCevap.replace(QLatin1Char('#'), QLatin1Char(','));
        return;
    }
    for (QStringView indis : parca.tokenize(QLatin1Char(':'))) {
        const int64_t deger = sonucEntityIndisOku(indis);
        // A -1 stands for no mark or an unreadable index and is dropped: "-1" gives an empty list,
        // "1:x" gives {1}.
        if (deger != -1)
            yanitIndisleri.push_back(deger);
    }
}

// Yields exactly soruSayisi answers numbered from ilkSoruNo. With "0,1:3" and three questions the
// third is blank; items beyond the count are ignored.
void SonucEntity::cevaplariListeyeDonustur(int soruSayisi, bool isSayisal, int ilkSoruNo)
{
    yanitlar.clear();
    // A negative count would turn into a huge unsigned size and make reserve throw.
    yanitlar.reserve(std::max(soruSayisi, 0));
    // Items are read in place: one per question, joined by ","; an empty text holds none.
    const QStringView metin(f);
    qsizetype bas = 0;
    bool kalan = !f.isEmpty();
    for (int i = 0; i < soruSayisi; ++i) {
        YanitData y(i, ilkSoruNo + i);
        y.isSayisal = isSayisal;
        if (kalan) {
            qsizetype son = metin.indexOf(QLatin1Char(','), bas);
            // No comma is left, so this item runs to the end and later questions stay blank. After
            // a trailing comma bas equals the text's size, and the item is empty.
            if (son < 0) {
                son = metin.size();
                kalan = false;
            }
            y.metindenOku(metin.mid(bas, son - bas), isSayisal);
            bas = son + 1;
        }
        yanitlar.push_back(std::move(y));
    }
}
