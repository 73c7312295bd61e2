#pragma once

#include "arayuz/io/dokuman/excel/excel_okuyucu.h"
#include "arayuz/io/helper/dosya_data.h"
#include "arayuz/widget/rapor/tablo/tablo_data.h"
#include "morvenamodel/model/ders/ders_entity.h"

#include <qcoro/qcorotask.h>

#include <QString>

#include <optional>
#include <vector>

// The outcome spreadsheets: writing one table as a workbook, and reading the outcome list back.
namespace KazanimExcel {

// The empty template's rows.
constexpr int kSablonSatir = 1000;

// A question or row number of a cell: a whole number of at least 1 in any digit style the import
// reads; none otherwise.
std::optional<int64_t> soruNo(const QString& hucre);

// One table as an "xlsx" file named `ad` (made safe), written by a worker of its own with the
// report font and the dark theme; none after the worker's own message. Columns stay in their
// order under right-to-left languages, so the import finds them where it wrote them.
QCoro::Task<std::optional<DosyaData>> dosyaYaz(TabloData tablo, QString ad);

// The outcome list as a table: every outcome numbered, its group's name (empty without group);
// with `bosSablon` the numbered empty rows to fill in.
TabloData kazanimTablosu(const std::vector<KazanimEntity>& kazanimlar, const std::vector<KazanimGrupEntity>& gruplar,
                         bool bosSablon);

// Reads the sheets into the outcome and group tables in one transaction: a group named in a row
// is found by name or made; an outcome found by its text moves to the row's group, else it is
// added. Texts are stored whole: the editors' length limits are for typing. A row whose write
// fails is skipped. `gruplar` is the caller's group list and takes the new groups. True when
// anything was stored.
bool iceAktar(const ExcelSayfalar& sayfalar, std::vector<KazanimGrupEntity>& gruplar);

}
