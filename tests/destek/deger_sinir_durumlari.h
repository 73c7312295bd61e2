#pragma once

#include "morvenamodel/model/deger_sinirlari.h"

#include <string>
#include <vector>

// Statements that change every row of a database of this version: each bound the program keeps on
// its values broken once, and met at its edge once. `kabul`: a file so changed is still taken.
struct DegerSinirDurumu {
    std::string ad;
    std::string sql;
    bool kabul;
};

inline std::vector<DegerSinirDurumu> degerSinirDurumlari()
{
    using S = DegerSinirlari;
    const std::string soru = std::to_string(S::enFazlaSoru);
    const std::string soruFazla = std::to_string(S::enFazlaSoru + 1);
    const std::string sonKitapcik = std::to_string(S::enFazlaKitapcik - 1);
    const std::string kitapcikFazla = std::to_string(S::enFazlaKitapcik);
    const std::string tarih = std::to_string(S::enGecTarih);
    const std::string tarihFazla = std::to_string(S::enGecTarih + 1);
    auto metin = [](const std::string& sutun, int uzunluk) {
        return sutun + " = substr(replace(hex(zeroblob(" + std::to_string(uzunluk) + ")), '0', 'ş'), 1, " +
               std::to_string(uzunluk) + ")";
    };
    // A stored answers text of n items.
    auto yanitlar = [](int64_t n) {
        return "UPDATE s SET f = (WITH RECURSIVE r(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM r WHERE i < " +
               std::to_string(n) + ") SELECT group_concat('0:1', ',') FROM r);";
    };
    const std::string ucte = std::to_string(S::enFazlaSoru / 3);
    return {
        {"dogru sayisi eksi", "UPDATE s SET g = -5;", false},
        {"dogru sayisi 2^62", "UPDATE s SET g = 4611686018427387904;", false},
        {"dogru sayisi sifir", "UPDATE s SET g = 0;", true},
        {"yanlis sayisi sinirda", "UPDATE s SET g = 0, h = " + soru + ", k = 0;", true},
        {"yanlis sayisi fazla", "UPDATE s SET g = 0, h = " + soruFazla + ", k = 0;", false},
        {"bos sayisi fazla", "UPDATE s SET g = 0, h = 0, k = " + soruFazla + ";", false},
        {"sayilarin toplami sinirda", "UPDATE s SET g = " + ucte + ", h = " + ucte + ", k = " + ucte + ";", true},
        {"sayilarin toplami fazla", "UPDATE s SET g = " + ucte + ", h = " + ucte + ", k = " + ucte + " + 1;", false},
        {"net sinirda", "UPDATE s SET l = -" + soru + ";", true},
        {"net fazla", "UPDATE s SET l = " + soru + ".5;", false},
        {"net sonsuz", "UPDATE s SET l = 9e999;", false},
        {"puan eksi 1e300", "UPDATE s SET m = -1e300;", false},
        {"puan sinirda", "UPDATE s SET m = " + soru + "000000.0;", true},
        {"cevaplar soru basina bir", yanitlar(S::enFazlaSoru), true},
        {"cevaplar soru sayisindan fazla", yanitlar(S::enFazlaSoru + 1), false},
        {"anahtar kitapcigi son", "UPDATE a SET e = " + sonKitapcik + ";", true},
        {"anahtar kitapcigi fazla", "UPDATE a SET e = " + kitapcikFazla + ";", false},
        {"anahtar puani sinirda", "UPDATE a SET k = -1000000;", true},
        {"anahtar puani fazla", "UPDATE a SET k = 1000000.5;", false},
        {"kagit kitapcigi eksi", "UPDATE d SET g = -1;", false},
        {"kagit kitapcigi 2^62", "UPDATE d SET g = 4611686018427387904;", false},
        {"kagit kitapcigi son", "UPDATE d SET g = " + sonKitapcik + ";", true},
        {"sinav soru sayisi sinirda", "UPDATE m SET h = " + soru + ";", true},
        {"sinav soru sayisi 2^62", "UPDATE m SET h = 4611686018427387904;", false},
        {"sinav tarihi sinirda", "UPDATE m SET l = " + tarih + ", n = 0, o = " + tarih + ";", true},
        {"sinav tarihi 2^62", "UPDATE m SET l = 4611686018427387904;", false},
        {"online baslangic fazla", "UPDATE m SET n = " + tarihFazla + ";", false},
        {"online bitis eksi", "UPDATE m SET o = -1;", false},
        {"sinav adi sinirda", "UPDATE m SET " + metin("c", S::sinavAd) + ";", true},
        {"sinav adi fazla", "UPDATE m SET " + metin("c", S::sinavAd + 1) + ";", false},
        {"ogrenci adi sinirda", "UPDATE f SET " + metin("d", S::hucreMetni) + ";", true},
        {"ogrenci adi 1 MB", "UPDATE f SET " + metin("d", 1024 * 1024) + ";", false},
        {"ogrenci sinifi fazla", "UPDATE f SET " + metin("f", S::hucreMetni + 1) + ";", false},
        {"ogrenci e-postasi fazla", "UPDATE f SET " + metin("m", S::hucreMetni + 1) + ";", false},
    };
}
