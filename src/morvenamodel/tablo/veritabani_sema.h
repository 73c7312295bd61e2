#pragma once

#include <string_view>
#include <vector>

class SqliteBaglanti;

// The schema of the main database at version 11: per table letter its CREATE TABLE statement and its
// index statements, exactly as issued. The table classes' onCreate and the upgrade steps both run these.
namespace VeritabaniSema {

inline constexpr int surum = 11;

// Creation order of the 23 tables.
inline constexpr std::string_view olusturmaSirasi = "abcxwdeyfghklmnoprszutv";
// Order of the id scan and of the wipe.
inline constexpr std::string_view tabloSirasi = "abcxwdeyfghklmnovprszut";

// The statements of one table (CREATE TABLE first, then its indexes); empty for an unknown letter.
const std::vector<const char*>& ifadeler(char tablo);
// Runs them on the connection.
void olustur(SqliteBaglanti& baglanti, char tablo);

// Indexes of our own queries beyond the version's schema: readers of the file need none of them,
// and every opening adds the missing ones.
struct EkIndeks {
    char tablo;
    const char* ifade;
};
const std::vector<EkIndeks>& ekIndeksler();

}  // namespace VeritabaniSema
