/*
 * Keeps the CREATE TABLE and CREATE INDEX statements of the main database as constant text, keyed
 * by table letter, and runs them on a connection it is given. A letter goes through ifadeler,
 * which searches the one constant list, and olustur then issues what it finds in stored order. The
 * order in which whole tables are made is therefore the caller's choice, not that of the list. The
 * statements of ekIndeksler stay outside this path: olustur does not run them, so whoever opens
 * the file has to. The lists are built on first use and not changed afterwards, which is why
 * references to them can be handed out.
 */
#include "morvenamodel/tablo/veritabani_sema.h"

#include "morvenamodel/tablo/sqlite_baglanti.h"

#include <array>

namespace {

// One entry of the list. The pointers refer to string literals, so nothing here owns or frees
// memory.
struct TabloSema {
    char harf;
    // The CREATE TABLE statement has to come first, because the statements run front to back and
    // an index cannot be made on a table that is not there yet.
    std::vector<const char*> ifadeler;
};

const std::array<TabloSema, 23>& semalar()
{
    // The statements all say IF NOT EXISTS, so running one again changes nothing, but it does not
    // bring an existing table to a new shape either: a changed definition also needs an upgrade
    // step. The array size must follow the number of tables. Too many entries do not compile,
    // while too few do and leave blank entries with a zero letter at the end.
    static const std::array<TabloSema, 23> liste{{
        {'a',
         {"CREATE TABLE IF NOT EXISTS `a` (`a` INTEGER PRIMARY KEY, `b` INTEGER, `c` INTEGER NOT NULL,`d` INTEGER "
          "NOT NULL,`e` INTEGER NOT NULL,`f` INTEGER NOT NULL,`g` INTEGER NOT NULL,`h` INTEGER NOT NULL,`k` REAL NOT "
          "NULL,`l` INTEGER NOT NULL,`m` INTEGER NOT NULL,`n` TEXT )",
          "CREATE INDEX IF NOT EXISTS a_index ON a (c);"}},
        {'b', {"CREATE TABLE IF NOT EXISTS `b` (`a` INTEGER PRIMARY KEY, `b` INTEGER , `c` TEXT NOT NULL , `d` INTEGER)"}},
        {'c', {"CREATE TABLE IF NOT EXISTS `c` (`a` INTEGER PRIMARY KEY, `b` INTEGER , `c` TEXT NOT NULL, `d` INTEGER)"}},
        {'x',
         {"CREATE TABLE IF NOT EXISTS `x` (`a` INTEGER PRIMARY KEY, `b` INTEGER , `c` TEXT NOT NULL , `d` INTEGER NOT "
          "NULL, `e` INTEGER NOT NULL, `f` INTEGER NOT NULL, `g` INTEGER NOT NULL)"}},
        {'w',
         {"CREATE TABLE IF NOT EXISTS `w` (`a` INTEGER PRIMARY KEY, `b` INTEGER , `c` INTEGER NOT NULL, `d` INTEGER NOT "
          "NULL)"}},
        {'d',
         {"CREATE TABLE IF NOT EXISTS `d` (`a` INTEGER PRIMARY KEY, `b` INTEGER , `c` INTEGER NOT NULL, `d` TEXT NOT "
          "NULL, `e` TEXT , `f` TEXT NOT NULL, `g` INTEGER NOT NULL, `h` INTEGER DEFAULT 0, `k` INTEGER DEFAULT 0, `l` "
          "INTEGER DEFAULT 0)",
          "CREATE INDEX IF NOT EXISTS d_index ON d (c);"}},
        {'e',
         {"CREATE TABLE IF NOT EXISTS `e` (`a` INTEGER PRIMARY KEY, `b` INTEGER , `d` INTEGER DEFAULT 0, `c` TEXT NOT "
          "NULL)",
          "CREATE INDEX IF NOT EXISTS e_index ON e (d);"}},
        {'y', {"CREATE TABLE IF NOT EXISTS `y` (`a` INTEGER PRIMARY KEY, `b` INTEGER , `c` TEXT NOT NULL)"}},
        {'f',
         {"CREATE TABLE IF NOT EXISTS `f` (`a` INTEGER PRIMARY KEY, `b` INTEGER, `c` INTEGER NOT NULL,`d` TEXT NOT "
          "NULL,`e` INTEGER NOT NULL,`f` TEXT ,`g` TEXT ,`h` TEXT ,`k` TEXT ,`l` BLOB ,`m` TEXT,`o` INTEGER DEFAULT "
          "0,`n` INTEGER DEFAULT 0 )",
          "CREATE INDEX IF NOT EXISTS f_index ON f (c);"}},
        {'g', {"CREATE TABLE IF NOT EXISTS `g` (`a` INTEGER PRIMARY KEY, `b` INTEGER, `c` TEXT NOT NULL)"}},
        {'h',
         {"CREATE TABLE IF NOT EXISTS `h` (`a` INTEGER PRIMARY KEY, `b` INTEGER , `c` TEXT NOT NULL, `d` INTEGER NOT "
          "NULL, `e` INTEGER NOT NULL, `f` INTEGER NOT NULL, `g` INTEGER NOT NULL, `h` INTEGER NOT NULL)"}},
        {'k',
         {"CREATE TABLE IF NOT EXISTS `k` (`a` INTEGER PRIMARY KEY, `b` INTEGER , `c` INTEGER NOT NULL, `d` INTEGER "
          "NOT NULL, `e` INTEGER NOT NULL, `f` INTEGER NOT NULL, `g` INTEGER NOT NULL, `h` TEXT NOT NULL, `k` TEXT NOT "
          "NULL, `l` INTEGER NOT NULL, `m` INTEGER NOT NULL, `n` INTEGER NOT NULL, `o` INTEGER NOT NULL, `p` INTEGER "
          "NOT NULL, `r` INTEGER NOT NULL, `s` INTEGER, `t` INTEGER)",
          "CREATE INDEX IF NOT EXISTS k_index ON k (c);"}},
        {'l',
         {"CREATE TABLE IF NOT EXISTS `l` (`a` INTEGER PRIMARY KEY, `b` INTEGER , `c` INTEGER NOT NULL, `d` TEXT NOT "
          "NULL, `e` INTEGER NOT NULL, `f` INTEGER NOT NULL, `g` INTEGER NOT NULL, `h` INTEGER NOT NULL, `k` INTEGER "
          "NOT NULL DEFAULT 0 );",
          "CREATE INDEX IF NOT EXISTS l_index ON l (c);"}},
        {'m',
         {"CREATE TABLE IF NOT EXISTS `m` (`a` INTEGER PRIMARY KEY, `b` INTEGER , `c` TEXT NOT NULL, `d` INTEGER NOT "
          "NULL, `e` INTEGER NOT NULL, `f` INTEGER NOT NULL, `g` INTEGER NOT NULL, `h` INTEGER NOT NULL, `k` INTEGER "
          "NOT NULL, `l` INTEGER NOT NULL, `m` INTEGER DEFAULT 0, `n` INTEGER DEFAULT 0, `o` INTEGER DEFAULT 0, `p` "
          "TEXT, `r` INTEGER DEFAULT 0, `s` INTEGER DEFAULT 0, `t` TEXT)"}},
        {'n',
         {"CREATE TABLE IF NOT EXISTS `n` (`a` INTEGER PRIMARY KEY, `b` INTEGER , `c` TEXT NOT NULL , `d` INTEGER NOT "
          "NULL, `e` INTEGER NOT NULL, `f` INTEGER NOT NULL, `g` INTEGER NOT NULL, `h` INTEGER NOT NULL)"}},
        {'o',
         {"CREATE TABLE IF NOT EXISTS `o` (`a` INTEGER PRIMARY KEY, `b` INTEGER , `c` INTEGER NOT NULL, `d` INTEGER "
          "NOT NULL, `e` INTEGER NOT NULL, `f` INTEGER NOT NULL)",
          "CREATE INDEX IF NOT EXISTS o_index ON o (c);"}},
        {'p',
         {"CREATE TABLE IF NOT EXISTS `p` (`a` INTEGER PRIMARY KEY, `b` INTEGER , `c` INTEGER NOT NULL , `d` TEXT NOT "
          "NULL, `e` INTEGER , `f` INTEGER)",
          "CREATE INDEX IF NOT EXISTS p_index ON p (c);"}},
        {'r',
         {"CREATE TABLE IF NOT EXISTS `r` (`a` INTEGER PRIMARY KEY, `b` INTEGER , `c` TEXT NOT NULL , `d` TEXT NOT "
          "NULL , `e` INTEGER)"}},
        {'s',
         {"CREATE TABLE IF NOT EXISTS `s` (`a` INTEGER PRIMARY KEY, `b` INTEGER , `c` INTEGER NOT NULL, `d` INTEGER "
          "NOT NULL, `e` INTEGER NOT NULL, `f` INTEGER NOT NULL, `g` INTEGER NOT NULL, `h` INTEGER NOT NULL, `k` "
          "INTEGER NOT NULL, `l` REAL NOT NULL, `m` REAL NOT NULL)",
          "CREATE INDEX IF NOT EXISTS s_index ON s (c,d);"}},
        {'z', {"CREATE TABLE IF NOT EXISTS `z` (`a` INTEGER PRIMARY KEY, `b` INTEGER , `c` INTEGER , `d` INTEGER)"}},
        {'u',
         {"CREATE TABLE IF NOT EXISTS `u` (`a` INTEGER PRIMARY KEY, `b` INTEGER , `c` TEXT NOT NULL , `d` INTEGER , "
          "`e` TEXT NOT NULL)"}},
        {'t',
         {"CREATE TABLE IF NOT EXISTS `t` (`a` INTEGER PRIMARY KEY, `b` INTEGER , `c` INTEGER NOT NULL, `d` REAL NOT "
          "NULL, `e` REAL NOT NULL, `f` REAL NOT NULL, `g` REAL NOT NULL, `h` REAL NOT NULL)"}},
        {'v',
         {"CREATE TABLE IF NOT EXISTS `v` (`a` INTEGER PRIMARY KEY, `b` INTEGER , `c` INTEGER  DEFAULT 0, `d` INTEGER  "
          "DEFAULT 0)"}},
    }};
    return liste;
}

}  // namespace

namespace VeritabaniSema {

// The search is linear and compares the letter exactly, so 'D' does not find 'd'. For example 'd'
// gives two statements (table and index), 'b' gives one and 'q' none. The reference points into a
// static list and stays valid until the program ends.
const std::vector<const char*>& ifadeler(char tablo)
{
    static const std::vector<const char*> bos;
    for (const auto& sema : semalar()) {
        if (sema.harf == tablo)
            return sema.ifadeler;
    }
    // A static empty list, since a reference to a local one would dangle once the function
    // returns.
    return bos;
}

void olustur(SqliteBaglanti& baglanti, char tablo)
{
    const auto& liste = ifadeler(tablo);
    // Without this test an unknown letter would run no statement and look like a table
    // successfully made.
    if (liste.empty())
        throw VeritabaniHatasi(std::string("no table ") + tablo);
    // No transaction is opened here. When a statement throws, the later ones are not run and
    // undoing the earlier ones is up to the caller's transaction.
    for (const char* ifade : liste)
        baglanti.calistir(ifade);
}

// Kept apart from the schema list so that neither creation nor the upgrade steps depend on them.
// Because they are issued at every opening, a statement added here must keep IF NOT EXISTS. The
// index below leads with c, so for one value of c its entries already lie in the order f, d. The
// id column need not be named in it: `a` aliases the rowid, which SQLite stores in every index
// entry.
const std::vector<EkIndeks>& ekIndeksler()
{
    // The paper list's first page: a paper's number and name beside its id, so the page is picked
    // from the index alone.
    static const std::vector<EkIndeks> liste{{'d', "CREATE INDEX IF NOT EXISTS d_sira_index ON d (c, f, d);"}};
    return liste;
}

}  // namespace VeritabaniSema
