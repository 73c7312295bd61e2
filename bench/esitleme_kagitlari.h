/*
 * Fills papers in memory with fixed, repeatable values, each owning its list of results, so the
 * same two counts give the same data on each run.
 */
#pragma once

#include "morvenamodel/model/kagit/kagit_db_tablo.h"
#include "morvenamodel/model/sonuc/sonuc_db_tablo.h"

#include <vector>

// Papers of one class with their results, as the synchronisation benches upload them.
inline std::vector<KagitEntity> olcumKagitlari(int kagitSayisi, int sonucPerKagit)
{
    std::vector<KagitEntity> kagitlar(static_cast<size_t>(kagitSayisi));
    for (int i = 0; i < kagitSayisi; ++i) {
        KagitEntity& k = kagitlar[size_t(i)];
        k.c = 300000000000000001;
        k.d = QStringLiteral("Öğrenci Adı Soyadı %1").arg(i);
        k.e = QStringLiteral("9-A");
        k.f = QString::number(1000 + i);
        for (int s = 0; s < sonucPerKagit; ++s) {
            SonucEntity sonuc;
            sonuc.c = k.c;
            // Counts up from 300000000000000100 within a paper and starts over on the next, so
            // papers with three results each all hold the values ending in 100, 101 and 102.
            sonuc.e = 300000000000000100 + s;
            sonuc.f = QStringLiteral("ABCDEABCDE  ABCDEABCDE");
            sonuc.g = 15;
            sonuc.h = 3;
            sonuc.k = 2;
            sonuc.l = 14.25;
            sonuc.m = 312.5;
            k.sonuclar.push_back(sonuc);
        }
    }
    return kagitlar;
}
