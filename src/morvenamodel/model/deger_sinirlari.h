#pragma once

#include "arayuz/io/dokuman/excel/excel_okuyucu.h"

#include <cstdint>

// The bounds of the values the program writes. The editors, the form layouts and scoring take theirs
// from here, and a database file taken from outside is held to the same (Veritabani::degerleriDenetle),
// so a value it takes is one the screens and reports were made for.
struct DegerSinirlari {
    // The largest paper (A3) in form cells, long side and short side.
    static constexpr int64_t formUzunKenar = 78;
    static constexpr int64_t formKisaKenar = 55;
    // A question takes at least one cell of a form, and a field's options one cell each along one side.
    static constexpr int64_t enFazlaSoru = formUzunKenar * formKisaKenar;
    static constexpr int64_t enFazlaKitapcik = formUzunKenar;

    // One question's points in an answer key, correct or wrong; a result's points are at most one
    // question's a question, its net one a question.
    static constexpr double enFazlaSoruPuani = 1'000'000.0;
    static constexpr double enFazlaPuan = double(enFazlaSoru) * enFazlaSoruPuani;
    static constexpr double enFazlaNet = double(enFazlaSoru);

    // Dates are UTC seconds: 0 is "not set"; the picker writes 2021 to 2030 and a new record the
    // present moment, so nothing the program writes lies past 2100-01-01.
    static constexpr int64_t enGecTarih = 4'102'444'800;

    // Typed texts, in UTF-16 code units, as the editors count them.
    static constexpr int sinavAd = 100;
    static constexpr int ogrenciAd = 100;
    static constexpr int ogrenciSinif = 50;
    static constexpr int ogrenciEmail = 100;
    // A student's texts also come from workbooks, whose cells the reader takes up to this size.
    static constexpr int hucreMetni = int(ExcelOkuyucu::kEnFazlaHucreMetni);
};
