#pragma once

#include "morvenamodel/model/deger_sinirlari.h"

#include "basliktan_jpeg.h"

#include <string>
#include <vector>

// Statements that change every row of a database of this version: each bound the program keeps on
// its values broken once, and met at its edge once. `kabul`: a file so changed is still taken;
// `neden`, when given, what the refusal names ("table a, row 5: column f ..." holds both parts).
struct DegerSinirDurumu {
    std::string ad;
    std::string sql;
    bool kabul;
    std::string tablo = {};
    std::string sutun = {};

    // True when the refusal's text names the table and the column, or nothing is asked of it.
    bool adlandirir(const std::string& hata) const
    {
        return tablo.empty() || (hata.find("table " + tablo + ", row ") != std::string::npos &&
                                 hata.find(": column " + sutun + " ") != std::string::npos);
    }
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
    // The first exam's form gets an answer field of the options A to E, each key and result of
    // that exam reading with it.
    const std::string besSecenek =
        "UPDATE k SET m = 5, h = 'ABCDE', s = 0, c = (SELECT e FROM m ORDER BY a LIMIT 1); UPDATE s SET f = '0';";
    const std::string sonucAlanda = "UPDATE s SET c = (SELECT a FROM m ORDER BY a LIMIT 1), e = 0;";
    std::vector<DegerSinirDurumu> l = {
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
    std::vector<DegerSinirDurumu> ek = {
        // A key's question lies within its exam: 1 to the exam's question count.
        {"anahtar soru no sinirda", "UPDATE a SET f = (SELECT m.h FROM m WHERE m.a = a.c);", true},
        {"anahtar soru no fazla", "UPDATE a SET f = (SELECT m.h FROM m WHERE m.a = a.c) + 1;", false, "a", "f"},
        {"anahtar soru no sifir", "UPDATE a SET f = 0;", false, "a", "f"},
        {"anahtar soru no eksi", "UPDATE a SET f = -1;", false, "a", "f"},
        {"anahtar soru no 2^62", "UPDATE a SET f = 4611686018427387904;", false, "a", "f"},
        {"anahtar ilk kitapcik sorusu sinirda", "UPDATE a SET g = (SELECT m.h FROM m WHERE m.a = a.c);", true},
        {"anahtar ilk kitapcik sorusu fazla", "UPDATE a SET g = (SELECT m.h FROM m WHERE m.a = a.c) + 1;", false, "a", "g"},
        {"anahtar ilk kitapcik sorusu eksi", "UPDATE a SET g = -1;", false, "a", "g"},
        // A key's answer word: -2 to 1, or options of the exam's form (five here: A to E, bits 1 to 5).
        {"anahtar cevabi yanlis puani", "UPDATE a SET h = -2;", true},
        {"anahtar cevabi eksi 3", "UPDATE a SET h = -3;", false, "a", "h"},
        {"anahtar cevabi eksi 99", "UPDATE a SET h = -99;", false, "a", "h"},
        {"anahtar cevabi bes secenek", besSecenek + "UPDATE a SET h = 62;", true},
        {"anahtar cevabi altinci secenek", besSecenek + "UPDATE a SET h = 64;", false, "a", "h"},
        {"anahtar cevabi 2^62", besSecenek + "UPDATE a SET h = 4611686018427387904;", false, "a", "h"},
        // A marking result's answers: "-1" or option indexes of its field, joined by ":".
        {"cevap indisi son secenek", besSecenek + sonucAlanda + "UPDATE s SET f = '4,-1,0:3,2';", true},
        {"cevap indisi secenek disi", besSecenek + sonucAlanda + "UPDATE s SET f = '5,-1';", false, "s", "f"},
        {"cevap indisi eksi iki", besSecenek + sonucAlanda + "UPDATE s SET f = '0,-2';", false, "s", "f"},
        {"cevap indisi 4291", besSecenek + sonucAlanda + "UPDATE s SET f = 4291;", false, "s", "f"},
        {"cevap indisi 2^62", besSecenek + sonucAlanda + "UPDATE s SET f = '1:4611686018427387904';", false, "s", "f"},
        {"cevap metni bozuk", besSecenek + sonucAlanda + "UPDATE s SET f = '1,x';", false, "s", "f"},
        {"sayisal alanin cevap metni", besSecenek + sonucAlanda + "UPDATE k SET s = 1; UPDATE s SET f = '3#5,,x';", true},
        // References: a result's paper, a key's exam.
        {"sonucun kagidi yok", "UPDATE s SET d = d + 100000000;", false, "s", "d"},
        {"anahtarin sinavi yok", "UPDATE a SET c = c + 100000000;", false, "a", "c"},
        // A paper's name, class and number, as a student's.
        {"kagit adi sinirda", "UPDATE d SET " + metin("d", S::hucreMetni) + ";", true},
        {"kagit adi 1 MB", "UPDATE d SET " + metin("d", 1024 * 1024) + ";", false, "d", "d"},
        {"kagit sinifi fazla", "UPDATE d SET " + metin("e", S::hucreMetni + 1) + ";", false, "d", "e"},
        {"kagit numarasi fazla", "UPDATE d SET " + metin("f", S::hucreMetni + 1) + ";", false, "d", "f"},
        // A student's photo whose header claims more pixels a side than the program shows.
        {"ogrenci resmi sinirda", "UPDATE f SET l = x'" + basliktanJpeg(20000, 1).toHex().toStdString() + "';", true},
        {"ogrenci resmi bomba", "UPDATE f SET l = x'" + basliktanJpeg(20001, 20001).toHex().toStdString() + "';", false, "f", "l"},
    };
    // Ids are positive, in every table.
    for (const char* tablo : {"a", "b", "f", "g", "r", "s"}) {
        const std::string t = tablo;
        const std::string ilk = " WHERE a = (SELECT min(a) FROM " + t + ");";
        ek.push_back({"kimlik 1 " + t, "UPDATE " + t + " SET a = 1" + ilk, true});
        ek.push_back({"kimlik 0 " + t, "UPDATE " + t + " SET a = 0" + ilk, false, t, "a"});
        ek.push_back({"kimlik eksi 5 " + t, "UPDATE " + t + " SET a = -5" + ilk, false, t, "a"});
    }
    l.insert(l.end(), ek.begin(), ek.end());
    return l;
}
