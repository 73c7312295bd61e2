#pragma once

#include <array>
#include <optional>

// The 23 synchronised tables in the order a run reads, adjusts and writes them: each table's name
// in SQLite (and in deletion markers) and its key on the wire. 17 of them differ; the keys use a to z
// without "i", "j" and "u".
struct EsitlemeTabloHarfi {
    char veritabani;
    char anahtar;
};

inline constexpr std::array<EsitlemeTabloHarfi, 23> esitlemeTablolari{{
    {'a', 'a'}, {'b', 'b'}, {'c', 'c'}, {'x', 'w'}, {'w', 'q'}, {'d', 'd'}, {'e', 'e'}, {'y', 'f'},
    {'r', 'g'}, {'f', 'h'}, {'g', 'k'}, {'h', 'l'}, {'k', 'm'}, {'l', 'n'}, {'m', 'o'}, {'n', 'p'},
    {'o', 'r'}, {'v', 's'}, {'u', 't'}, {'p', 'v'}, {'s', 'y'}, {'z', 'z'}, {'t', 'x'},
}};

// The order of the keys in a request's JSON.
inline constexpr std::array<char, 23> esitlemeJsonSirasi{
    'a', 'b', 'c', 'd', 'e', 'f', 'g', 'h', 'k', 'l', 'm', 'n', 'o', 'p', 'r', 's', 't', 'v', 'y', 'z', 'x', 'w', 'q',
};

// The wire key of a table named by its database letter; none for a letter outside the 23.
constexpr std::optional<char> esitlemeAnahtari(char veritabaniHarfi)
{
    for (const auto& t : esitlemeTablolari)
        if (t.veritabani == veritabaniHarfi)
            return t.anahtar;
    return std::nullopt;
}

// Each table's part in a request or reply, as X(wire key, member), in the table order of a run.
#define MORVENA_ESITLEME_PARCALARI(X) \
    X('a', cevapAnahtari) \
    X('b', ders) \
    X('c', desen) \
    X('w', formKlasor) \
    X('q', formKlasorItem) \
    X('d', kagit) \
    X('e', kazanim) \
    X('f', kazanimGrup) \
    X('g', mesajSablon) \
    X('h', ogrenci) \
    X('k', okul) \
    X('l', optikForm) \
    X('m', optikFormAlan) \
    X('n', optikFormUyari) \
    X('o', sinav) \
    X('p', sinavGrup) \
    X('r', sinavKazanim) \
    X('s', sinavOgrenci) \
    X('t', smsApi) \
    X('v', smsGonderim) \
    X('y', sonuc) \
    X('z', standartData) \
    X('x', tytNet)

// Calls f(wire key, part) for every part of a request or reply, in the table order of a run.
template <class S, class F>
void esitlemeParcalariniGez(S& s, F& f)
{
#define MORVENA_PARCA(anahtar, alan) f(anahtar, s.alan);
    MORVENA_ESITLEME_PARCALARI(MORVENA_PARCA)
#undef MORVENA_PARCA
}
