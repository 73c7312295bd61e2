#pragma once

// Rows of any of the 23 tables made the way the program makes them (through the table objects, so
// stamped and with their bookkeeping), and a dump of the running installation's tables for comparing
// databases. Shared by the synchronisation tests and the restore tests.

#include "morvenamodel/servis/esitleme/esitleme_tablo_gezgini.h"
#include "morvenamodel/tablo/veritabani_sema.h"
#include "morvenamodel/veritabani/veritabani.h"

#include <nlohmann/json.hpp>

#include <gtest/gtest.h>

#include <string>
#include <type_traits>

namespace esitleme_ornek {

using Json = nlohmann::ordered_json;

// An id above 2^53: a double on the way would change it.
constexpr int64_t buyukId = 300000000000000000;

inline std::string degerMetni(const SqlDeger& d)
{
    return std::visit(
        [](const auto& v) -> std::string {
            using T = std::decay_t<decltype(v)>;
            if constexpr (std::is_same_v<T, std::monostate>)
                return "NULL";
            else if constexpr (std::is_same_v<T, int64_t>)
                return "i" + std::to_string(v);
            else if constexpr (std::is_same_v<T, double>)
                return "r" + std::to_string(v);
            else if constexpr (std::is_same_v<T, QString>)
                return "t'" + v.toStdString() + "'";
            else
                return "x" + v.toHex().toStdString();
        },
        d);
}

// A record of any table with every field filled from the seed; `a` as given, `b` left to the table.
template <class X>
X ornek(int64_t id, int tohum)
{
    Json j = X{}.toJson();
    for (auto it = j.begin(); it != j.end(); ++it) {
        const std::string& k = it.key();
        Json& v = it.value();
        if (k == "a")
            v = id;
        else if (k == "b")
            v = 0;
        else if (v.is_number_integer())
            v = tohum * 10 + int(k[0] - 'a');
        else if (v.is_number_float())
            v = tohum + 0.25;
        else if (v.is_string())
            v = "değer " + k + std::to_string(tohum);
    }
    return X::fromJson(j);
}

// Calls f(table object, (X*)nullptr) for the table with this database letter.
template <class F>
void tabloIle(char harf, F&& f)
{
    EsitlemeTalepDto talep;
    EsitlemeCevapDto cevap;
    esitlemeTablolariniGez(Veritabani::inst(), talep, cevap, [&](char vt, char, auto& durum, auto&, auto tablo) {
        if (vt != harf)
            return;
        using X = typename std::decay_t<decltype(durum.tumLocalKayitlar)>::value_type;
        f(tablo(), static_cast<X*>(nullptr));
    });
}

// Adds a record to the table through its table object; gives its id (a new one for id 0).
inline int64_t ekle(char harf, int64_t id, int tohum)
{
    int64_t sonuc = 0;
    tabloIle(harf, [&](auto& tablo, auto* tip) {
        auto kayit = ornek<std::remove_pointer_t<decltype(tip)>>(id, tohum);
        EXPECT_TRUE(tablo.ekle(kayit, false));
        sonuc = kayit.a;
    });
    return sonuc;
}

inline void guncelle(char harf, int64_t id, int tohum)
{
    tabloIle(harf, [&](auto& tablo, auto* tip) {
        auto kayit = ornek<std::remove_pointer_t<decltype(tip)>>(id, tohum);
        EXPECT_TRUE(tablo.guncelle(kayit, false));
    });
}

inline void sil(char harf, int64_t id)
{
    tabloIle(harf, [&](auto& tablo, auto*) {
        auto kayit = tablo.getirFromPrimaryKey(id, false);
        ASSERT_TRUE(kayit);
        EXPECT_TRUE(tablo.sil(*kayit));
    });
}

// Every row of the 23 tables in id order, every column with its storage type.
inline std::string tabloDokumu()
{
    std::string s;
    SqliteBaglanti& db = Veritabani::inst().baglanti();
    for (char harf : VeritabaniSema::tabloSirasi) {
        for (const SqlMap& satir : db.sorgula(std::string("SELECT * FROM ") + harf + " ORDER BY a")) {
            s += harf;
            for (const auto& [sutun, deger] : satir)
                s += ' ' + sutun + '=' + degerMetni(deger);
            s += '\n';
        }
    }
    return s;
}

}  // namespace esitleme_ornek
