/*
 * Renames the faces of a font file by giving each one a new name table. onekle finds the faces,
 * yeniAdTablosu builds the table, and the result is appended to a copy whose table directory is
 * pointed at it. Offsets are read from the untouched input and stay valid in the copy, which only
 * grows at its end. The byte readers check no bounds, so an icinde or size test has to come before
 * them; a structure that fails one gives nothing rather than a half-renamed font.
 */
#include "arayuz/ayar/font/font_adi.h"

#include <QList>

namespace font_adi {

namespace {
quint16 oku16(const QByteArray& b, qsizetype i)
{
    // The casts matter where char is signed: a byte such as 0xE9 would otherwise widen to a
    // negative number and spoil the upper bits.
    return quint16((quint8(b[i]) << 8) | quint8(b[i + 1]));
}

quint32 oku32(const QByteArray& b, qsizetype i)
{
    return (quint32(oku16(b, i)) << 16) | oku16(b, i + 2);
}

void yaz16(QByteArray& b, qsizetype i, quint16 v)
{
    b[i] = char(v >> 8);
    b[i + 1] = char(v & 0xFF);
}

void yaz32(QByteArray& b, qsizetype i, quint32 v)
{
    yaz16(b, i, quint16(v >> 16));
    yaz16(b, i + 2, quint16(v & 0xFFFF));
}

void ekle16(QByteArray& b, quint16 v)
{
    b.append(char(v >> 8));
    b.append(char(v & 0xFF));
}

bool icinde(const QByteArray& b, quint64 bas, quint64 uzunluk)
{
    // Subtracting after the first test cannot wrap, as adding the two might. With 100 bytes, a
    // start of 90 and a length of 20, it compares 20 with 10 and refuses.
    return bas <= quint64(b.size()) && uzunluk <= quint64(b.size()) - bas;
}

// The table's checksum: its big-endian 32-bit words summed, the last one padded with zeros.
quint32 saglama(const QByteArray& tablo)
{
    // The sum wraps at 32 bits. The bytes 00 01 00 00 02 are padded to eight and give 0x00010000 +
    // 0x02000000 = 0x02010000.
    quint32 toplam = 0;
    QByteArray t = tablo;
    while (t.size() % 4)
        t.append('\0');
    for (qsizetype i = 0; i < t.size(); i += 4)
        toplam += oku32(t, i);
    return toplam;
}

// Family (1, 16 typographic, 21 WWS), full (4), unique (3) and PostScript (6) names; styles stay.
bool adlandirilir(quint16 adNo)
{
    return adNo == 1 || adNo == 3 || adNo == 4 || adNo == 6 || adNo == 16 || adNo == 21;
}

// A name table with the prefix put before the names above, in the encodings it can be written in
// (UTF-16 of the Unicode and Windows platforms, the single bytes of the Macintosh one); none when
// the table cannot be read.
std::optional<QByteArray> yeniAdTablosu(const QByteArray& b, quint32 bas, quint32 uzunluk, const QString& onek)
{
    if (uzunluk < 6 || !icinde(b, bas, uzunluk))
        return std::nullopt;
    const QByteArray tablo = b.mid(bas, uzunluk);
    const quint16 bicim = oku16(tablo, 0);
    const quint16 adet = oku16(tablo, 2);
    const quint16 metinBas = oku16(tablo, 4);
    if (bicim > 1 || !icinde(tablo, 6, quint64(adet) * 12) || metinBas > tablo.size())
        return std::nullopt;
    // PostScript names may not contain spaces, so name 6 gets its own form of the prefix.
    QString psOnek = onek;
    psOnek.remove(QLatin1Char(' '));
    QByteArray kayitlar, metinler;
    for (quint16 i = 0; i < adet; ++i) {
        const qsizetype k = 6 + qsizetype(i) * 12;
        const quint16 platform = oku16(tablo, k);
        const quint16 kodlama = oku16(tablo, k + 2);
        const quint16 adNo = oku16(tablo, k + 6);
        const quint16 boy = oku16(tablo, k + 8);
        const quint16 yer = oku16(tablo, k + 10);
        if (!icinde(tablo, quint64(metinBas) + yer, boy))
            return std::nullopt;
        QByteArray metin = tablo.mid(metinBas + yer, boy);
        if (adlandirilir(adNo)) {
            const QString& o = adNo == 6 ? psOnek : onek;
            const bool utf16 = platform == 0 || (platform == 3 && (kodlama == 0 || kodlama == 1 || kodlama == 10));
            if (utf16) {
                QByteArray on;
                // Two big-endian bytes for each UTF-16 unit: "Ab" becomes 00 41 00 62.
                for (const QChar c : o)
                    ekle16(on, c.unicode());
                metin.prepend(on);
            } else if (platform == 1) {
                metin.prepend(o.toLatin1());
            }
        }
        // Lengths and offsets are 16-bit fields in the records, so the text area must not outgrow
        // them.
        if (metinler.size() + metin.size() > 0xFFFF)
            return std::nullopt;
        // The first eight bytes (platform, encoding, language, name number) are kept; length and
        // offset are new. Records that shared one string each get their own copy, since one may
        // take the prefix and another not.
        kayitlar.append(tablo.mid(k, 8));
        ekle16(kayitlar, quint16(metin.size()));
        ekle16(kayitlar, quint16(metinler.size()));
        metinler.append(metin);
    }
    // Format 1 keeps its language-tag records after the name records.
    QByteArray etiketler;
    if (bicim == 1) {
        const qsizetype e = 6 + qsizetype(adet) * 12;
        if (!icinde(tablo, e, 2))
            return std::nullopt;
        const quint16 etiketAdet = oku16(tablo, e);
        if (!icinde(tablo, e + 2, quint64(etiketAdet) * 4))
            return std::nullopt;
        ekle16(etiketler, etiketAdet);
        for (quint16 i = 0; i < etiketAdet; ++i) {
            const qsizetype k = e + 2 + qsizetype(i) * 4;
            const quint16 boy = oku16(tablo, k);
            const quint16 yer = oku16(tablo, k + 2);
            if (!icinde(tablo, quint64(metinBas) + yer, boy) || metinler.size() + boy > 0xFFFF)
                return std::nullopt;
            ekle16(etiketler, boy);
            ekle16(etiketler, quint16(metinler.size()));
            metinler.append(tablo.mid(metinBas + yer, boy));
        }
    }
    QByteArray yeni;
    ekle16(yeni, bicim);
    ekle16(yeni, adet);
    // Where the text area starts: three records in format 0 give 6 + 3 * 12 = 42.
    ekle16(yeni, quint16(6 + kayitlar.size() + etiketler.size()));
    yeni.append(kayitlar).append(etiketler).append(metinler);
    return yeni;
}

bool isYuz(quint32 surum)
{
    return surum == 0x00010000 || surum == 0x4F54544F /* OTTO */ || surum == 0x74727565 /* true */;
}
}

std::optional<QByteArray> onekle(const QByteArray& bayt, const QString& onek)
{
    if (bayt.size() < 12)
        return std::nullopt;
    // Offsets of the faces from the start of the file: a collection lists them after its 12-byte
    // header, a plain font has one at 0.
    QList<quint32> yuzler;
    const quint32 imza = oku32(bayt, 0);
    if (imza == 0x74746366 /* ttcf */) {
        const quint32 adet = oku32(bayt, 8);
        if (adet == 0 || !icinde(bayt, 12, quint64(adet) * 4))
            return std::nullopt;
        for (quint32 i = 0; i < adet; ++i)
            yuzler << oku32(bayt, 12 + qsizetype(i) * 4);
    } else if (isYuz(imza)) {
        yuzler << 0;
    } else {
        return std::nullopt;
    }
    QByteArray sonuc = bayt;
    for (const quint32 yuz : yuzler) {
        if (!icinde(bayt, yuz, 12) || !isYuz(oku32(bayt, yuz)))
            return std::nullopt;
        const quint16 tabloAdet = oku16(bayt, yuz + 4);
        if (!icinde(bayt, quint64(yuz) + 12, quint64(tabloAdet) * 16))
            return std::nullopt;
        bool bulundu = false;
        for (quint16 i = 0; i < tabloAdet && !bulundu; ++i) {
            const qsizetype k = qsizetype(yuz) + 12 + qsizetype(i) * 16;
            if (bayt.mid(k, 4) != QByteArrayLiteral("name"))
                continue;
            const auto yeni = yeniAdTablosu(bayt, oku32(bayt, k + 8), oku32(bayt, k + 12), onek);
            if (!yeni)
                return std::nullopt;
            // The new table goes at the end of the file, on a four-byte boundary; the old one
            // stays where it was, unreferenced.
            while (sonuc.size() % 4)
                sonuc.append('\0');
            if (quint64(sonuc.size()) + quint64(yeni->size()) > 0xFFFFFFFFu)
                return std::nullopt;
            // The directory record holds tag, checksum, offset and length, four bytes each. The
            // offset is the copy's size before the append: 1002 bytes are padded to 1004, and the
            // table starts there.
            yaz32(sonuc, k + 4, saglama(*yeni));
            yaz32(sonuc, k + 8, quint32(sonuc.size()));
            yaz32(sonuc, k + 12, quint32(yeni->size()));
            sonuc.append(*yeni);
            bulundu = true;
        }
        // A face without a name table would keep no prefixed name, so the whole file is refused.
        if (!bulundu)
            return std::nullopt;
    }
    while (sonuc.size() % 4)
        sonuc.append('\0');
    return sonuc;
}

}
