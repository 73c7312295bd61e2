/*
 * Turns the numbered fields of a record into a compact byte string and back. KutuYazici gathers
 * values in a map ordered by index, and bayt() emits them through degerYaz; KutuAlanlari::coz
 * walks the same layout with an Okuyucu cursor and degerOku, and the typed getters then pick
 * values out of the resulting map. The two directions must change together, because a tag or width
 * altered on one side only makes stored records unreadable. Multi-byte numbers are little-endian
 * on every machine.
 */
#include "arayuz/io/kutu/kutu_deger.h"

#include <QtEndian>

#include <cstring>
#include <string>

namespace {

// Value tags of the encoding; the numbers are part of the stored format.
enum Etiket : uint8_t { tYok = 0, tTamsayi = 1, tReel = 2, tMantiksal = 3, tMetin = 4, tTarih = 5, tBayt = 6 };

// The byte order is fixed, so 258 is stored as 2, 1, 0, 0.
void u32Yaz(QByteArray& b, uint32_t v)
{
    char t[4];
    qToLittleEndian(v, t);
    b.append(t, 4);
}

void i64Yaz(QByteArray& b, int64_t v)
{
    char t[8];
    qToLittleEndian(v, t);
    b.append(t, 8);
}

// Appends the tag byte, then a payload whose size follows from the tag or from a four-byte length.
// The text "ab" takes seven bytes: 4, then 2, 0, 0, 0, then the two letters.
void degerYaz(QByteArray& b, const KutuDeger& d)
{
    if (std::holds_alternative<std::monostate>(d)) {
        b.append(char(tYok));
    } else if (auto* i = std::get_if<int64_t>(&d)) {
        b.append(char(tTamsayi));
        i64Yaz(b, *i);
    } else if (auto* r = std::get_if<double>(&d)) {
        b.append(char(tReel));
        // The double travels as its raw 64-bit pattern, so the value comes back bit for bit;
        // memcpy does this without breaking the aliasing rules.
        int64_t bit;
        static_assert(sizeof(bit) == sizeof(*r));
        std::memcpy(&bit, r, sizeof bit);
        i64Yaz(b, bit);
    } else if (auto* m = std::get_if<bool>(&d)) {
        b.append(char(tMantiksal));
        b.append(char(*m ? 1 : 0));
    } else if (auto* s = std::get_if<QString>(&d)) {
        b.append(char(tMetin));
        // The length counts UTF-8 bytes, not characters, so the text is converted first: "ş" is
        // one character but two bytes.
        const QByteArray u = s->toUtf8();
        u32Yaz(b, uint32_t(u.size()));
        b.append(u);
    } else if (auto* t = std::get_if<QDateTime>(&d)) {
        // Milliseconds since the epoch and whether the value was in UTC; local values come back local.
        b.append(char(tTarih));
        i64Yaz(b, t->toMSecsSinceEpoch());
        // A value with a fixed offset or a named zone also gets 0: it keeps its instant but reads
        // back as local time.
        b.append(char(t->timeSpec() == Qt::UTC ? 1 : 0));
    } else if (auto* y = std::get_if<QByteArray>(&d)) {
        b.append(char(tBayt));
        u32Yaz(b, uint32_t(y->size()));
        b.append(*y);
    }
}

// Forward-only cursor over a byte array. It keeps a reference, so the array must outlive it, and
// each read checks the remaining length before moving, which keeps _k within 0 and the size.
class Okuyucu {
public:
    explicit Okuyucu(const QByteArray& b) : _b(b) {}

    uint8_t u8()
    {
        gerek(1);
        return uint8_t(_b[_k++]);
    }
    uint32_t u32()
    {
        gerek(4);
        const uint32_t v = qFromLittleEndian<uint32_t>(_b.constData() + _k);
        _k += 4;
        return v;
    }
    int64_t i64()
    {
        gerek(8);
        const int64_t v = qFromLittleEndian<int64_t>(_b.constData() + _k);
        _k += 8;
        return v;
    }
    QByteArray parca(uint32_t n)
    {
        // The length comes from the record itself and must be checked here, because mid() would
        // quietly return a shorter piece.
        gerek(n);
        QByteArray p = _b.mid(_k, qsizetype(n));
        _k += qsizetype(n);
        return p;
    }
    bool bitti() const { return _k == _b.size(); }

private:
    void gerek(uint64_t n) const
    {
        // Compares with what is left instead of adding n to _k, so a huge n cannot overflow the
        // sum. With 10 bytes, _k at 7 and n of 4, 3 < 4 throws.
        if (uint64_t(_b.size() - _k) < n)
            throw KutuHatasi("kutu kaydı erken bitiyor");
    }

    const QByteArray& _b;
    qsizetype _k = 0;
};

// Mirror of degerYaz: the tag decides how many bytes are taken next, so the cursor ends exactly at
// the start of the following field.
KutuDeger degerOku(Okuyucu& o)
{
    switch (o.u8()) {
    case tYok: return std::monostate{};
    case tTamsayi: return o.i64();
    case tReel: {
        const int64_t bit = o.i64();
        double r;
        std::memcpy(&r, &bit, sizeof r);
        return r;
    }
    case tMantiksal: {
        const uint8_t m = o.u8();
        // Just 0 and 1 are ever written, so another byte means the record is damaged.
        if (m > 1)
            throw KutuHatasi("kutu kaydında geçersiz mantıksal değer");
        return m == 1;
    }
    // The inner u32() runs first and leaves the cursor on the first text byte, where parca()
    // starts.
    case tMetin: return QString::fromUtf8(o.parca(o.u32()));
    case tTarih: {
        const int64_t ms = o.i64();
        const bool utc = o.u8() == 1;
        QDateTime t = QDateTime::fromMSecsSinceEpoch(ms, utc ? Qt::UTC : Qt::LocalTime);
        return t;
    }
    case tBayt: return o.parca(o.u32());
    default: throw KutuHatasi("kutu kaydında bilinmeyen değer türü");
    }
}

// Being noreturn, it lets the getters go on to std::get with the kind already established.
[[noreturn]] void turHatasi(int index, const char* beklenen)
{
    throw KutuHatasi("kutu kaydının " + std::to_string(index) + ". alanı " + beklenen + " değil");
}

}

// Integer 5 and text "5" both give "5", so the result does not tell the two kinds of key apart.
QString kutuAnahtarMetni(const KutuAnahtar& anahtar)
{
    if (auto* i = std::get_if<int64_t>(&anahtar))
        return QString::number(*i);
    return std::get<QString>(anahtar);
}

// Setting an index again replaces its earlier value.
void KutuYazici::alan(int index, KutuDeger deger) { _alanlar[index] = std::move(deger); }

void KutuYazici::alanYaDaYok(int index, const std::optional<QString>& deger)
{
    // An absent value is stored as an explicit empty field, not left out, so the index still
    // appears in the record.
    _alanlar[index] = deger ? KutuDeger(*deger) : KutuDeger(std::monostate{});
}

void KutuYazici::alanYaDaYok(int index, const std::optional<bool>& deger)
{
    _alanlar[index] = deger ? KutuDeger(*deger) : KutuDeger(std::monostate{});
}

// Type id, field count and index take one byte each and must lie in 0 to 255. Type 5 with the text
// "a" at index 0 gives 5, 1, 0, 4, 1, 0, 0, 0, 97.
QByteArray KutuYazici::bayt(int typeId) const
{
    QByteArray b;
    b.append(char(uint8_t(typeId)));
    b.append(char(uint8_t(_alanlar.size())));
    for (const auto& [index, deger] : _alanlar) {
        b.append(char(uint8_t(index)));
        degerYaz(b, deger);
    }
    return b;
}

KutuAlanlari KutuAlanlari::coz(const QByteArray& veri, int beklenenTypeId)
{
    Okuyucu o(veri);
    // The type is checked before any field is decoded, so another type's fields are never read
    // under the wrong meaning.
    const int typeId = o.u8();
    if (typeId != beklenenTypeId)
        throw KutuHatasi("kutu kaydı başka bir türden (" + std::to_string(typeId) + ")");
    KutuAlanlari a;
    const int sayi = o.u8();
    for (int i = 0; i < sayi; ++i) {
        const int index = o.u8();
        KutuDeger d = degerOku(o);
        // emplace does not overwrite, so a second field with the same index is detected here.
        if (!a._alanlar.emplace(index, std::move(d)).second)
            throw KutuHatasi("kutu kaydında tekrarlanan alan");
    }
    if (!o.bitti())
        throw KutuHatasi("kutu kaydının sonunda fazla bayt var");
    return a;
}

// Also true for a field stored as absent.
bool KutuAlanlari::var(int index) const { return _alanlar.count(index) != 0; }

// The pointer leads into this object's map and is valid only while the object lives and is not
// assigned to.
const KutuDeger* KutuAlanlari::deger(int index) const
{
    auto it = _alanlar.find(index);
    return it == _alanlar.end() ? nullptr : &it->second;
}

int64_t KutuAlanlari::tamsayi(int index) const
{
    const KutuDeger* d = deger(index);
    if (!d || !std::holds_alternative<int64_t>(*d))
        turHatasi(index, "tamsayı");
    return std::get<int64_t>(*d);
}

// The default covers a missing field and one stored as absent; a value of another kind still
// throws through the one-argument getter.
int64_t KutuAlanlari::tamsayi(int index, int64_t varsayilan) const
{
    const KutuDeger* d = deger(index);
    if (!d || std::holds_alternative<std::monostate>(*d))
        return varsayilan;
    return tamsayi(index);
}

QString KutuAlanlari::metin(int index) const
{
    const KutuDeger* d = deger(index);
    if (!d || !std::holds_alternative<QString>(*d))
        turHatasi(index, "metin");
    return std::get<QString>(*d);
}

QString KutuAlanlari::metin(int index, const QString& varsayilan) const
{
    const KutuDeger* d = deger(index);
    if (!d || std::holds_alternative<std::monostate>(*d))
        return varsayilan;
    return metin(index);
}

std::optional<QString> KutuAlanlari::metinYaDaYok(int index) const
{
    const KutuDeger* d = deger(index);
    if (!d || std::holds_alternative<std::monostate>(*d))
        return std::nullopt;
    return metin(index);
}

std::optional<bool> KutuAlanlari::mantiksalYaDaYok(int index) const
{
    const KutuDeger* d = deger(index);
    if (!d || std::holds_alternative<std::monostate>(*d))
        return std::nullopt;
    // Absence was handled above, so what fails here is a present value of another kind.
    if (!std::holds_alternative<bool>(*d))
        turHatasi(index, "mantıksal");
    return std::get<bool>(*d);
}

QDateTime KutuAlanlari::tarih(int index) const
{
    const KutuDeger* d = deger(index);
    if (!d || !std::holds_alternative<QDateTime>(*d))
        turHatasi(index, "tarih");
    return std::get<QDateTime>(*d);
}

QByteArray KutuAlanlari::baytlar(int index) const
{
    const KutuDeger* d = deger(index);
    if (!d || !std::holds_alternative<QByteArray>(*d))
        turHatasi(index, "bayt listesi");
    return std::get<QByteArray>(*d);
}
