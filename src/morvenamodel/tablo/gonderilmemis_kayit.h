#pragma once

#include "morvenamodel/tablo/sql_deger.h"

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

class SqliteBaglanti;
class SqliteBatch;

// Which rows of the synchronised tables were written here and not yet carried by a run the service
// acknowledged: one row per table letter and id, with a counter that every local write raises. It
// lives in the main database, so a row and its mark are written in one transaction; a run clears a
// mark only when the counter is still the one it read, so a write made while the run waited stays
// unsent. No clock decides what a run sends.
namespace GonderilmemisKayit {

// Its name; the run's query of the marked rows spells it out too.
inline constexpr const char* tablo = "esitlenmemis";

// Per id the counter as read.
using Sayaclar = std::unordered_map<int64_t, int64_t>;

// Creates the empty record (a new database).
void olustur(SqliteBaglanti& baglanti);
// Creates it in a database that has none yet, marking what the time-based choice would have sent:
// every row of the tables of `harfler` modified at or after `sonEsitlemeUtc`. False when it was there.
bool yoksaOlustur(SqliteBaglanti& baglanti, const std::string& harfler, int64_t sonEsitlemeUtc);

// The statement that marks one row of table `harf` if it exists (arguments: table letter, id).
std::string isaretleIfadesi(char harf);
void isaretle(SqliteBaglanti& baglanti, char harf, int64_t id);
void isaretle(SqliteBatch& batch, char harf, int64_t id);
// Marks the rows of table `harf` meeting the condition (a WHERE clause without the word).
void kosulaGoreIsaretle(SqliteBaglanti& baglanti, char harf, const std::string& kosul,
                        const std::vector<SqlDeger>& argumanlar);
// Marks every row of the tables of `harfler` (a restore: nothing of it is on the service as it is).
void hepsiniIsaretle(SqliteBaglanti& baglanti, const std::string& harfler);

Sayaclar oku(SqliteBaglanti& baglanti, char harf);
// Drops the marks whose counters are still those read.
void temizle(SqliteBatch& batch, char harf, const Sayaclar& okunan);
void hepsiniSil(SqliteBaglanti& baglanti);
// Takes the record out of a copy of the database (a backup's snapshot): it speaks of this computer
// only, and readers of the file know only the tables of the data.
void kaldir(SqliteBaglanti& baglanti);
bool varMi(SqliteBaglanti& baglanti);

}  // namespace GonderilmemisKayit
