#pragma once

#include "arayuz/io/helper/sayi_metin.h"

#include <QColor>
#include <QString>

#include <algorithm>
#include <concepts>
#include <cstdint>
#include <functional>
#include <optional>
#include <type_traits>
#include <vector>

// Small operations on texts, numbers, lists and colours that honour the user's digit style and
// text direction (GenelAyar). Upper and lower case follow the language-neutral Unicode mapping:
// "i" upper-cases to "I", not "İ".

namespace StringExtension {
// "" for ""; else the first character upper case, the rest lower case: ANKARA -> Ankara.
QString cumleninIlkHarfiniBuyut(const QString& metin);
// Runs of blanks shortened to one, then every word in sentence case.
QString kelimelerinIlkHarfiniBuyut(const QString& metin);
QString ilkHarf(const QString& metin);
// The text with the user's digits; "" for none.
QString toStringDil(const std::optional<QString>& metin);
// With the flag: "%" before the text left to right, after it right to left.
QString toYuzdeDil(const QString& metin, std::optional<bool> isYuzde);
// The first n characters, keeping the piece after the first "-": Matematik-A, 3 -> Mat-A.
QString kisalt(const QString& metin, int n);
// The piece after the first "-" up to the next one; nothing without "-".
std::optional<QString> getTireSonrasi(const QString& metin);
bool isListedeVar(const QString& liste, const QString& item);
// Each word masked: n < 1 "***", else its first n characters and "***". n = -1 or not
// isGizlenecek: unchanged.
QString toGizle(const QString& metin, int n, bool isGizlenecek = true);
// Equal once lower-cased with ı ü ö ç ş ğ folded to i u o c s g (and the dot of İ dropped).
bool isTurkceIngilizceAyni(const QString& metin, const std::optional<QString>& diger);
// Cut or padded with blanks to exactly n UTF-16 code units; "" for n below 1.
QString harfSayisinaEsitle(const QString& metin, int n);
}

namespace SayiExtension {
// Integers without a fraction, reals in their shortest form keeping ".0" (2.0), in the user's digits.
QString toStringDil(int sayi);
QString toStringDil(int64_t sayi);
QString toStringDil(double sayi);
QString toStringDil(std::optional<double> sayi);   // "" for none
QString toStringDil(std::optional<int64_t> sayi);  // "" for none
// Exactly `basamak` decimals, halves away from zero, in the user's digits.
QString toStringDilFix(double sayi, int basamak);
QString toStringYuzdeDil(int64_t sayi, std::optional<bool> isYuzde);
QString toStringYuzdeDil(double sayi, std::optional<bool> isYuzde);
QString toStringYuzdeDilFix(double sayi, int basamak, std::optional<bool> isYuzdeGoster = std::nullopt);
// "3. Sınıf" left to right, "Sınıf .3" right to left.
QString toInciDil(int64_t sayi, const QString& metin);
double toYuvarla(double sayi, int basamakAded = 2);
}

namespace DoubleExtension {
// 0 for a negative number when the flag is set.
inline double toNegatifSifirla(double sayi, bool isSifirla)
{
    return isSifirla && sayi < 0 ? 0 : sayi;
}
}

namespace ListeExtension {
bool isSagdanSola();

inline QString metni(const QString& s) { return s; }
inline QString metni(const char* s) { return QString::fromUtf8(s); }
template <class T>
    requires std::is_arithmetic_v<T>
QString metni(T x)
{
    if constexpr (std::is_floating_point_v<T>)
        return SayiMetin::kisa(double(x));
    else
        return QString::number(x);
}

// The items' texts joined, a blank before each but the first when isBoslukBirak; in reverse order
// right to left.
template <class T>
QString toDizDil(const std::vector<T>& liste, bool isBoslukBirak = true)
{
    QString s;
    auto ekle = [&](const T& x) {
        if (isBoslukBirak && !s.isEmpty())
            s += ' ';
        s += metni(x);
    };
    if (isSagdanSola())
        std::for_each(liste.rbegin(), liste.rend(), ekle);
    else
        std::for_each(liste.begin(), liste.end(), ekle);
    return s;
}

// Sorts in place by a three-way comparison, ascending or (arguments swapped) descending. A merge
// sort: safe even with a comparison that is not a strict weak order.
template <class T, class Kiyas>
void sirala(std::vector<T>& liste, Kiyas kiyas, bool isArtan)
{
    if (isArtan)
        std::stable_sort(liste.begin(), liste.end(), [&](const T& a, const T& b) { return kiyas(a, b) < 0; });
    else
        std::stable_sort(liste.begin(), liste.end(), [&](const T& a, const T& b) { return kiyas(b, a) < 0; });
}
}

namespace HexColor {
// "#" and alpha, red, green, blue as two lower-case hex digits each: #ff295acd.
QString toHex(const QColor& renk);
}
