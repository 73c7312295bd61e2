#pragma once

#include <QByteArray>
#include <QString>

#include <algorithm>
#include <map>
#include <vector>

// A small TrueType file made in memory, for fonts a test needs and no machine ships: each character
// it maps is drawn as a filled box, or mapped to a glyph with no outline; a character not given is
// not mapped at all.
namespace uretilen_font {

enum class Glif { kutu, bos };

namespace detay {
inline void u16(QByteArray& b, int v)
{
    b.append(char((v >> 8) & 0xFF));
    b.append(char(v & 0xFF));
}
inline void u32(QByteArray& b, quint32 v)
{
    u16(b, int(v >> 16));
    u16(b, int(v & 0xFFFF));
}
inline quint32 saglama(QByteArray t)
{
    while (t.size() % 4)
        t.append('\0');
    quint32 toplam = 0;
    for (qsizetype i = 0; i < t.size(); i += 4)
        toplam += quint32(uchar(t[i])) << 24 | quint32(uchar(t[i + 1])) << 16 | quint32(uchar(t[i + 2])) << 8 | uchar(t[i + 3]);
    return toplam;
}
}

// The family's file: glyph 0 is the empty .notdef, glyph 1 the empty glyph, then one box for each
// character drawn as a box. Characters of the Basic Multilingual Plane only. `satici`: the four
// letters of the vendor, which the text engine takes as the face's foundry.
inline QByteArray uret(const QString& aile, const std::map<char16_t, Glif>& harfler, const char* satici = "MRVN")
{
    using namespace detay;
    std::map<char16_t, int> glifNo;
    int adet = 2;
    for (const auto& [harf, glif] : harfler)
        glifNo[harf] = glif == Glif::bos ? 1 : adet++;

    QByteArray glyf, loca;
    u32(loca, 0);
    u32(loca, 0);
    u32(loca, 0);  // glyphs 0 and 1 have no data
    QByteArray kutu;
    u16(kutu, 1);  // one contour
    for (int v : {100, 0, 500, 700})
        u16(kutu, v);
    u16(kutu, 3);  // its last point
    u16(kutu, 0);  // no instructions
    for (int i = 0; i < 4; ++i)
        kutu.append(char(0x01));  // on the curve, 16-bit deltas
    for (int v : {100, 0, 400, 0})
        u16(kutu, v);
    for (int v : {0, 700, 0, -700})
        u16(kutu, v);
    for (int g = 2; g < adet; ++g) {
        glyf.append(kutu);
        u32(loca, quint32(glyf.size()));
    }

    QByteArray head;
    u32(head, 0x00010000);
    u32(head, 0x00010000);
    u32(head, 0);
    u32(head, 0x5F0F3CF5);
    u16(head, 0x000B);
    u16(head, 1000);
    for (int i = 0; i < 4; ++i)
        u32(head, 0);  // created, modified
    for (int v : {0, 0, 500, 700})
        u16(head, v);
    u16(head, 0);  // style
    u16(head, 8);
    u16(head, 2);
    u16(head, 1);  // long offsets
    u16(head, 0);

    QByteArray hhea;
    u32(hhea, 0x00010000);
    for (int v : {800, -200 & 0xFFFF, 0, 600, 0, 0, 500, 1, 0, 0, 0, 0, 0, 0, 0})
        u16(hhea, v);
    u16(hhea, adet);

    QByteArray maxp;
    u32(maxp, 0x00010000);
    u16(maxp, adet);
    for (int v : {4, 1, 0, 0, 2, 0, 0, 0, 0, 0, 0, 0, 0})
        u16(maxp, v);

    QByteArray hmtx;
    for (int g = 0; g < adet; ++g) {
        u16(hmtx, 600);
        u16(hmtx, g < 2 ? 0 : 100);
    }

    QByteArray os2;
    u16(os2, 4);
    for (int v : {500, 400, 5, 0, 650, 600, 0, 75, 650, 600, 0, 350, 50, 250, 0})
        u16(os2, v);
    os2.append(QByteArray(10, '\0'));  // panose
    for (quint32 v : {1u, 0u, 0u, 0u})
        u32(os2, v);
    os2.append(QByteArray(satici, 4));
    u16(os2, 0x40);
    u16(os2, harfler.empty() ? 0x20 : harfler.begin()->first);
    u16(os2, harfler.empty() ? 0x20 : harfler.rbegin()->first);
    for (int v : {800, -200 & 0xFFFF, 0, 800, 200})
        u16(os2, v);
    u32(os2, 1);
    u32(os2, 0);
    for (int v : {500, 700, 0, 32, 1})
        u16(os2, v);

    QByteArray name;
    const QString ps = QString(aile).remove(QLatin1Char(' ')) + QStringLiteral("-Regular");
    const std::vector<std::pair<int, QString>> adlar{
        {1, aile}, {2, QStringLiteral("Regular")}, {3, ps}, {4, aile + QStringLiteral(" Regular")}, {6, ps}};
    QByteArray metinler;
    u16(name, 0);
    u16(name, int(adlar.size()));
    u16(name, 6 + 12 * int(adlar.size()));
    for (const auto& [no, metin] : adlar) {
        QByteArray m;
        for (const QChar c : metin)
            u16(m, c.unicode());
        for (int v : {3, 1, 0x409, no, int(m.size()), int(metinler.size())})
            u16(name, v);
        metinler.append(m);
    }
    name.append(metinler);

    // Format 4: one segment a character, then the closing one.
    QByteArray alt;
    const int segment = int(glifNo.size()) + 1;
    int arama = 1, us = 0;
    while (arama * 2 <= segment) {
        arama *= 2;
        ++us;
    }
    std::vector<int> sonlar, baslar, farklar;
    for (const auto& [harf, g] : glifNo) {
        sonlar.push_back(harf);
        baslar.push_back(harf);
        farklar.push_back((g - harf) & 0xFFFF);
    }
    sonlar.push_back(0xFFFF);
    baslar.push_back(0xFFFF);
    farklar.push_back(1);
    u16(alt, 4);
    u16(alt, 16 + 8 * segment);
    u16(alt, 0);
    u16(alt, segment * 2);
    u16(alt, arama * 2);
    u16(alt, us);
    u16(alt, segment * 2 - arama * 2);
    for (int v : sonlar)
        u16(alt, v);
    u16(alt, 0);
    for (int v : baslar)
        u16(alt, v);
    for (int v : farklar)
        u16(alt, v);
    for (int i = 0; i < segment; ++i)
        u16(alt, 0);
    QByteArray cmap;
    u16(cmap, 0);
    u16(cmap, 1);
    u16(cmap, 3);
    u16(cmap, 1);
    u32(cmap, 12);
    cmap.append(alt);

    QByteArray post;
    for (quint32 v : {0x00030000u, 0u})
        u32(post, v);
    u16(post, -100 & 0xFFFF);
    u16(post, 50);
    for (int i = 0; i < 5; ++i)
        u32(post, 0);

    // Tables in the order of their tags.
    const std::vector<std::pair<const char*, QByteArray>> tablolar{
        {"OS/2", os2}, {"cmap", cmap}, {"glyf", glyf}, {"head", head}, {"hhea", hhea},
        {"hmtx", hmtx}, {"loca", loca}, {"maxp", maxp}, {"name", name}, {"post", post}};
    QByteArray dosya;
    const int n = int(tablolar.size());
    u32(dosya, 0x00010000);
    u16(dosya, n);
    u16(dosya, 128);
    u16(dosya, 3);
    u16(dosya, n * 16 - 128);
    quint32 yer = quint32(12 + 16 * n);
    QByteArray govde;
    for (const auto& [etiket, t] : tablolar) {
        dosya.append(etiket, 4);
        u32(dosya, saglama(t));
        u32(dosya, yer + quint32(govde.size()));
        u32(dosya, quint32(t.size()));
        govde.append(t);
        while (govde.size() % 4)
            govde.append('\0');
    }
    return dosya + govde;
}

// The letters and digits of ASCII drawn as boxes, with the given characters in the given way.
inline QByteArray latin(const QString& aile, const QString& harfler = {}, Glif glif = Glif::kutu, const char* satici = "MRVN")
{
    std::map<char16_t, Glif> l;
    for (char16_t c = u'0'; c <= u'9'; ++c)
        l[c] = Glif::kutu;
    for (char16_t c = u'A'; c <= u'Z'; ++c) {
        l[c] = Glif::kutu;
        l[char16_t(c + 32)] = Glif::kutu;
    }
    l[u' '] = Glif::bos;
    for (const QChar c : harfler)
        l[c.unicode()] = glif;
    return uret(aile, l, satici);
}

}
