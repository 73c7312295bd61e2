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
