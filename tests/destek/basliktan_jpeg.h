#pragma once

#include <QByteArray>

// A JPEG of one grey channel whose header claims `genislik` x `yukseklik` and whose scan holds
// only a few blocks: 176 bytes whatever it claims. Its header reads as a whole image; decoding
// it gives a grey picture of the claimed size.
inline QByteArray basliktanJpeg(int genislik, int yukseklik)
{
    QByteArray b;
    const auto bayt = [&b](std::initializer_list<int> l) {
        for (int v : l)
            b.append(char(v));
    };
    const auto kelime = [&bayt](int v) { bayt({(v >> 8) & 0xFF, v & 0xFF}); };
    bayt({0xFF, 0xD8});
    // One quantisation table of ones.
    bayt({0xFF, 0xDB, 0x00, 0x43, 0x00});
    b.append(QByteArray(64, char(1)));
    // Baseline frame, 8 bits, one component.
    bayt({0xFF, 0xC0, 0x00, 0x0B, 0x08});
    kelime(yukseklik);
    kelime(genislik);
    bayt({0x01, 0x01, 0x11, 0x00});
    // DC and AC tables of one one-bit code each: every block is "no difference, end of block".
    for (int sinif : {0x00, 0x10}) {
        bayt({0xFF, 0xC4, 0x00, 0x14, sinif, 0x01});
        b.append(QByteArray(15, '\0'));
        bayt({0x00});
    }
    bayt({0xFF, 0xDA, 0x00, 0x08, 0x01, 0x01, 0x00, 0x00, 0x3F, 0x00});
    b.append(QByteArray(36, '\0'));
    bayt({0xFF, 0xD9});
    return b;
}
