#include "arayuz/io/helper/sayi_metin.h"

#include <bit>
#include <charconv>
#include <cstdint>
#include <cmath>
#include <string>
#include <vector>

namespace {
QString sayiSonsuzMetni(double d)
{
    if (std::isnan(d))
        return QStringLiteral("NaN");
    return d < 0 ? QStringLiteral("-Infinity") : QStringLiteral("Infinity");
}

// Exact, correctly rounded digits (as printf gives) of a finite double with 0 to 100 decimals:
// its 309 integer digits at most, the sign, the point and the decimals always fit.
std::string printfSabit(double d, int basamak)
{
    char tampon[512];
    const auto son = std::to_chars(tampon, tampon + sizeof tampon, d, std::chars_format::fixed, basamak).ptr;
    return std::string(tampon, son);
}

// The exact value of a double lies exactly halfway at `basamak` decimals. A double m * 2^-k
// with m odd and k >= 1 has exactly k decimals, the last a 5; so it lies halfway exactly
// when k is basamak + 1.
bool tamOrtada(double d, int basamak)
{
    if (d == 0 || !std::isfinite(d))
        return false;
    int us = 0;
    const double kesir = std::frexp(std::fabs(d), &us);
    const auto mantis = static_cast<uint64_t>(std::ldexp(kesir, 53));
    const int k = -(us - 53 + std::countr_zero(mantis));
    return k == basamak + 1;
}
}

QString SayiMetin::sabit(double deger, int basamak)
{
    if (!std::isfinite(deger))
        return sayiSonsuzMetni(deger);
    if (basamak < 0)
        basamak = 0;
    if (basamak > 100)
        basamak = 100;
    double d = deger;
    if (tamOrtada(d, basamak))
        d = std::nextafter(d, d < 0 ? -INFINITY : INFINITY);
    std::string s = printfSabit(d, basamak);
    // "-0" and "-0.00" read as zero.
    if (s[0] == '-' && s.find_first_not_of("-0.") == std::string::npos)
        s.erase(0, 1);
    return QString::fromStdString(s);
}

QString SayiMetin::kisa(double deger)
{
    if (!std::isfinite(deger))
        return sayiSonsuzMetni(deger);
    if (deger == 0)
        return std::signbit(deger) ? QStringLiteral("-0.0") : QStringLiteral("0.0");
    // Shortest round-trip digits, laid out as decimal between 1e-6 and 1e21, exponent form outside.
    char tampon[64];
    auto [son, hata] = std::to_chars(tampon, tampon + sizeof tampon, deger, std::chars_format::scientific);
    std::string bilimsel(tampon, son);
    const auto e = bilimsel.find('e');
    std::string mantis = bilimsel.substr(0, e);
    const int us = std::stoi(bilimsel.substr(e + 1));
    const bool eksi = mantis[0] == '-';
    if (eksi)
        mantis.erase(0, 1);
    std::string rakamlar;
    for (char c : mantis)
        if (c != '.')
            rakamlar += c;
    std::string sonuc;
    const double mutlak = std::fabs(deger);
    if (mutlak >= 1e21 || mutlak < 1e-6) {
        sonuc = rakamlar.substr(0, 1);
        if (rakamlar.size() > 1)
            sonuc += '.' + rakamlar.substr(1);
        sonuc += us < 0 ? "e-" : "e+";
        sonuc += std::to_string(std::abs(us));
    } else if (us < 0) {
        sonuc = "0." + std::string(static_cast<size_t>(-us - 1), '0') + rakamlar;
    } else if (static_cast<size_t>(us) + 1 >= rakamlar.size()) {
        sonuc = rakamlar + std::string(static_cast<size_t>(us) + 1 - rakamlar.size(), '0') + ".0";
    } else {
        sonuc = rakamlar.substr(0, static_cast<size_t>(us) + 1) + '.' + rakamlar.substr(static_cast<size_t>(us) + 1);
    }
    return QString::fromStdString((eksi ? "-" : "") + sonuc);
}
