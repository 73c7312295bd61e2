/*
 * Converts UTF-16 to UTF-8 and checks that bytes are well-formed UTF-8. Both text functions answer
 * malformed input with an empty string instead of a repaired one, so callers cannot tell it from
 * null or empty input.
 */
#include "runner/metin_donusum.h"

namespace {
// Expects a code point up to 0x10FFFF that is no surrogate; the caller sees to that. For example
// 0xE9 becomes C3 A9: 0xC0 | 3, then 0x80 | 0x29.
void ekle(std::string& cikti, char32_t kod)
{
    if (kod < 0x80) {
        cikti += static_cast<char>(kod);
    } else if (kod < 0x800) {
        cikti += static_cast<char>(0xC0 | (kod >> 6));
        cikti += static_cast<char>(0x80 | (kod & 0x3F));
    } else if (kod < 0x10000) {
        cikti += static_cast<char>(0xE0 | (kod >> 12));
        cikti += static_cast<char>(0x80 | ((kod >> 6) & 0x3F));
        cikti += static_cast<char>(0x80 | (kod & 0x3F));
    } else {
        cikti += static_cast<char>(0xF0 | (kod >> 18));
        cikti += static_cast<char>(0x80 | ((kod >> 12) & 0x3F));
        cikti += static_cast<char>(0x80 | ((kod >> 6) & 0x3F));
        cikti += static_cast<char>(0x80 | (kod & 0x3F));
    }
}
}

std::string utf16yiUtf8e(const char16_t* metin)
{
    if (!metin)
        return {};
    std::string cikti;
    for (const char16_t* p = metin; *p; ++p) {
        const char16_t c = *p;
        if (c >= 0xD800 && c <= 0xDBFF) {
            // Reading one ahead stays inside the text: at the end it meets the terminating zero,
            // which fails the low-surrogate test. The pair D83D DE00 gives 0x10000 + 0xF400 +
            // 0x200 = 0x1F600.
            const char16_t d = p[1];
            if (d < 0xDC00 || d > 0xDFFF)
                return {};
            ekle(cikti, 0x10000 + ((char32_t(c) - 0xD800) << 10) + (char32_t(d) - 0xDC00));
            ++p;
        } else if (c >= 0xDC00 && c <= 0xDFFF) {
            return {};
        } else {
            ekle(cikti, c);
        }
    }
    return cikti;
}

bool gecerliUtf8(const std::string& bayt)
{
    const auto* p = reinterpret_cast<const unsigned char*>(bayt.data());
    const auto* son = p + bayt.size();
    while (p < son) {
        const unsigned char c = *p;
        int ek;
        char32_t kod;
        if (c < 0x80) { ++p; continue; }
        // C0 and C1 are left out because they could only begin overlong forms, so two-byte
        // sequences need no minimum check later.
        if (c >= 0xC2 && c <= 0xDF) { ek = 1; kod = c & 0x1F; }
        else if (c >= 0xE0 && c <= 0xEF) { ek = 2; kod = c & 0x0F; }
        else if (c >= 0xF0 && c <= 0xF4) { ek = 3; kod = c & 0x07; }
        else return false;
        // The lead byte and its ek followers must all fit, before p[i] is read.
        if (son - p <= ek)
            return false;
        for (int i = 1; i <= ek; ++i) {
            if ((p[i] & 0xC0) != 0x80)
                return false;
            kod = (kod << 6) | (p[i] & 0x3F);
        }
        // Refuses values written longer than needed, surrogates and values past Unicode's end: E0
        // 80 AF decodes to 0x2F, below 0x800, and fails.
        if ((ek == 2 && kod < 0x800) || (ek == 3 && kod < 0x10000) || kod > 0x10FFFF || (kod >= 0xD800 && kod <= 0xDFFF))
            return false;
        p += ek + 1;
    }
    return true;
}

std::string yerelMetniUtf8e(const char* metin)
{
    if (!metin)
        return {};
    // No conversion takes place: bytes in another encoding are dropped whole unless they happen to
    // be valid UTF-8.
    std::string s(metin);
    return gecerliUtf8(s) ? s : std::string();
}
