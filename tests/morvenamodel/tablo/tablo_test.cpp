/*
 * Exercises a table base class against a real SQLite file, and beneath it the statement builder
 * and the connection itself. A small record with child rows is mapped onto tables q and r, and the
 * fixture gives each test a fresh file, a recording ledger, a fixed device number and a fixed
 * clock, so ids and stamps can be foretold. Writes go out at once or wait in a batch, and the
 * tests check that rows, child rows and ledger reports take effect together at the outermost
 * commit or not at all. Ledger, clock and device number are set through static calls, so they must
 * be in place before the first write.
 */
#include "morvenamodel/tablo/gonderilmemis_kayit.h"
#include "morvenamodel/tablo/sqlite_tablo_base.h"
#include "morvenamodel/tablo/tablo_defteri.h"

#include "arayuz/core/entity_base.h"
#include "arayuz/core/zaman_helper.h"
#include "arayuz/io/helper/uniq_id_helper.h"

#include <QStringList>
#include <QTimeZone>

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <stdexcept>
#include <tuple>

namespace {

// A small record with linked rows, enough to show what the table base does.
struct Cocuk {
    QString ad;
};

class Kayit : public EntityBase<Kayit> {
public:
    QString c;
    std::optional<int64_t> d;
    // Not a column of q: toMap leaves it out. It is stored as rows of r whose c holds the key of
    // the record.
    std::vector<Cocuk> cocuklar;
};

// Ledger that records what the table bases report.
class KayitDefteri : public TabloDefteri {
public:
    void kayitDegisti() override { ++degisiklik; }
    void satirSilindi(const QString& tablo, int64_t uid) override { silinenler.emplace_back(tablo, uid); }
    // Counts reports, not rows: six updates inside one transaction raise it by one.
    int degisiklik = 0;
    std::vector<std::pair<QString, int64_t>> silinenler;
};

class KayitTablo : public SqliteTabloBase<Kayit> {
public:
    // The name must match the table made by olustur, and it is also the name that comes back in
    // satirSilindi.
    explicit KayitTablo(SqliteBaglanti& db) : SqliteTabloBase(db, "q") {}

    static void olustur(SqliteBaglanti& db)
    {
        db.calistir("CREATE TABLE q (a INTEGER PRIMARY KEY, b INTEGER, c TEXT NOT NULL, d INTEGER)");
        db.calistir("CREATE TABLE r (a INTEGER PRIMARY KEY, c INTEGER NOT NULL, d TEXT NOT NULL)");
        GonderilmemisKayit::olustur(db);
    }

    // The order of these calls is the column order of the generated SQL. An empty optional in d
    // goes in as NULL, which is how an update can clear a stored number.
    SqlMap toMap(const Kayit& k) const override
    {
        SqlMap m;
        m.ekle("a", k.a);
        m.ekle("b", k.b);
        m.ekle("c", k.c);
        m.ekle("d", k.d);
        return m;
    }
    // Reads back what toMap wrote. Child rows are not touched here; a caller that wants them needs
    // listeleBaglantiliKayitlar as well. A NULL in c becomes an empty text, while a NULL in d
    // stays an empty optional.
    Kayit getFromSqlMap(const SqlMap& s) const override
    {
        Kayit k;
        k.a = s.tamsayi("a");
        k.b = s.tamsayi("b");
        k.c = s.metinYaDaNull("c").value_or(QString());
        k.d = s.tamsayiYaDaNull("d");
        return k;
    }

    // Queues one INSERT per child and needs the final key in the record, so a new id has to be
    // given before this runs. Column a of r is left out, so SQLite numbers the rows itself, and
    // the reader sorts by that number to get the children back in order.
    bool ekleBaglantiliKayitlar(Kayit& k, SqliteBatch& batch) override
    {
        // Thrown before anything is queued, to play a linked table that fails after the main row
        // has been handled.
        if (cocukHatasi)
            throw std::runtime_error("linked rows failed");
        for (const Cocuk& cocuk : k.cocuklar)
            batch.ekle("INSERT INTO r (c, d) VALUES (?, ?)", {SqlDeger(k.a), SqlDeger(cocuk.ad)});
        return true;
    }
    // Replaces the children as a whole. The DELETE must be queued before the INSERTs: both use the
    // same c, so the other way round the new rows would be deleted too.
    bool guncelleBaglantiliKayitlar(Kayit& k, SqliteBatch& batch) override
    {
        batch.ekle("DELETE FROM r WHERE c=?", {SqlDeger(k.a)});
        return ekleBaglantiliKayitlar(k, batch);
    }
    // Appends to the list without clearing it, so it expects a record freshly read by
    // getFromSqlMap, whose list is still empty.
    void listeleBaglantiliKayitlar(Kayit& k) override
    {
        for (const auto& satir : baglanti().sorgula("SELECT d FROM r WHERE c=? ORDER BY a", {SqlDeger(k.a)}))
            k.cocuklar.push_back({satir.metinOlarak("d")});
    }
    bool silBaglantiliKayitlar(const Kayit& k, SqliteBatch& batch) override
    {
        batch.ekle("DELETE FROM r WHERE c=?", {SqlDeger(k.a)});
        return true;
    }

    bool cocukHatasi = false;
};

// An id of 0 asks the table to give a new one when the record is written; any other id, such as 7,
// is kept.
Kayit kayit(int64_t a, const QString& c, std::vector<QString> cocuklar = {})
{
    Kayit k;
    k.a = a;
    k.c = c;
    for (auto& ad : cocuklar)
        k.cocuklar.push_back({ad});
    return k;
}

class TabloTest : public ::testing::Test {
protected:
    // The file is opened and its tables created first, then the static helpers are set. The id
    // state is reset because it would otherwise carry over from an earlier test.
    void SetUp() override
    {
        ASSERT_TRUE(klasor.isValid());
        db.acHam(klasor.filePath("t.db"));
        KayitTablo::olustur(db);
        TabloDefteri::setAktif(&defter);
        UniqIdHelper::sifirla();
        UniqIdHelper::setCihazNoKaynagi([] { return int64_t(42); });
        // The expected write stamp in the tests below is this same 1700000000.
        ZamanHelper::setSaat([] { return QDateTime::fromSecsSinceEpoch(1700000000, Qt::UTC); });
    }
    // The ledger is a member of the fixture, so the static pointer to it has to be cleared before
    // the fixture is destroyed. The empty function takes the fixed clock away again.
    void TearDown() override
    {
        TabloDefteri::setAktif(nullptr);
        ZamanHelper::setSaat({});
    }

    // A table name cannot be bound as an argument, so it is joined into the text; pass only
    // literals. COUNT(*) gives one row even for an empty table, so front() has something to
    // return.
    int64_t satirSayisi(const char* tablo) { return db.sorgula(std::string("SELECT COUNT(*) AS n FROM ") + tablo).front().tamsayi("n"); }

    QTemporaryDir klasor;
    // Must stay above tablo, which is built with a reference to it. The connection is still closed
    // at that moment; SetUp opens it later.
    SqliteBaglanti db;
    KayitDefteri defter;
    KayitTablo tablo{db};
};

}  // namespace

// No file is opened, because building the texts needs only the map and the name of the key column.
// A NULL is written into the text and takes no argument, so four columns give three arguments.
TEST(SqlIfadeTest, InsertAndUpdateTextsFollowTheMapWithNullsInline)
{
    SqliteBaglanti db;
    SqliteTabloCekirdek cekirdek(db, "t", "a", true);
    SqlMap map;
    map.ekle("a", int64_t(5));
    map.ekle("b", int64_t(9));
    map.ekle("c", SqlDeger());
    map.ekle("d", QStringLiteral("x"));
    std::vector<SqlDeger> argumanlar;
    EXPECT_EQ(cekirdek.insertIfadesi(map, argumanlar), "INSERT INTO t (a, b, c, d) VALUES (?, ?, NULL, ?)");
    EXPECT_EQ(argumanlar.size(), 3u);
    argumanlar.clear();
    // The key keeps its value, so it is not set; another value moves the row.
    EXPECT_EQ(cekirdek.updateIfadesi(map, 5, argumanlar), "UPDATE t SET b = ?, c = NULL, d = ? WHERE a=?");
    // The arguments are b, d and the key 5. The key comes last because its question mark stands
    // last, in the WHERE.
    ASSERT_EQ(argumanlar.size(), 3u);
    EXPECT_EQ(std::get<int64_t>(argumanlar.back()), 5);
    argumanlar.clear();
    EXPECT_EQ(cekirdek.updateIfadesi(map, 7, argumanlar), "UPDATE t SET a = ?, b = ?, c = NULL, d = ? WHERE a=?");
    // The map holds key 5 but the row is looked up by 7, so a is set as well: a, b, d and the old
    // key make four.
    ASSERT_EQ(argumanlar.size(), 4u);
    argumanlar.clear();
    // With b and d left out only c remains, and its NULL stands in the text, so the single
    // argument is the key of the WHERE.
    EXPECT_EQ(cekirdek.updateIfadesi(map, 5, argumanlar, {"b", "d"}), "UPDATE t SET c = NULL WHERE a=?");
    EXPECT_EQ(argumanlar.size(), 1u);
    argumanlar.clear();
    // With every other column left out the key is set to itself, since an UPDATE needs at least
    // one assignment. The statement still matches the row if it exists.
    EXPECT_EQ(cekirdek.updateIfadesi(map, 5, argumanlar, {"b", "c", "d"}), "UPDATE t SET a = ? WHERE a=?");
    EXPECT_EQ(argumanlar.size(), 2u);
}

TEST_F(TabloTest, InsertWithoutBatchStoresRowAndLinkedRowsAndStamps)
{
    Kayit k = kayit(0, "bir", {"x", "y"});
    EXPECT_TRUE(tablo.ekle(k));
    // The new id is written back into the record and is made of a time part and a device part, the
    // latter being the 42 from SetUp.
    EXPECT_EQ(UniqIdHelper::cihazParcasi(k.a), 42);
    EXPECT_GT(UniqIdHelper::zamanParcasi(k.a), 0);
    EXPECT_EQ(k.b, 1700000000);
    EXPECT_EQ(satirSayisi("r"), 2);
    Kayit eski = kayit(7, "eski");
    tablo.ekle(eski);
    EXPECT_EQ(eski.a, 7);  // an id of its own is kept
    auto okunan = tablo.getirFromPrimaryKey(k.a);
    ASSERT_TRUE(okunan);
    EXPECT_EQ(okunan->b, 1700000000);
    EXPECT_EQ(okunan->cocuklar.size(), 2u);
    // The second argument turns the reading of linked rows off, so the list stays empty though r
    // holds two rows.
    EXPECT_TRUE(tablo.getirFromUid(k.a, false)->cocuklar.empty());
    // Two inserts outside any transaction, so each reports for itself.
    EXPECT_EQ(defter.degisiklik, 2);
}

TEST_F(TabloTest, BatchAndPlainInsertLeaveTheSameRows)
{
    Kayit tek = kayit(0, "a", {"x"});
    tablo.ekle(tek);
    std::vector<Kayit> liste{kayit(0, "a", {"x"})};
    tablo.ekleToplu(liste);
    // The key is left out of the comparison because the two rows have different ids. The stamps in
    // b can be equal only because the clock is fixed.
    auto satirlar = db.sorgula("SELECT b, c, d FROM q ORDER BY a");
    ASSERT_EQ(satirlar.size(), 2u);
    EXPECT_EQ(satirlar[0], satirlar[1]);
    EXPECT_EQ(liste[0].b, tek.b);
    // Both ids carry device part 42, so the later one can be larger only through its time part.
    EXPECT_GT(liste[0].a, tek.a);
    EXPECT_EQ(satirSayisi("r"), 2);
    EXPECT_EQ(defter.degisiklik, 2);
}

TEST_F(TabloTest, BatchWritesTakeEffectOnlyAtCommit)
{
    SqliteBatch batch(db);
    Kayit k = kayit(0, "a", {"x"});
    // True here means that the row was queued, not stored: the count stays 0 until the commit.
    EXPECT_TRUE(tablo.ekleBase(k, &batch));
    EXPECT_EQ(tablo.kayitSayisi(), 0);
    EXPECT_EQ(defter.degisiklik, 0);
    batch.commit();
    EXPECT_EQ(tablo.kayitSayisi(), 1);
    EXPECT_EQ(satirSayisi("r"), 1);
    EXPECT_EQ(defter.degisiklik, 1);
}

TEST_F(TabloTest, FailedCommitLeavesNoRowsAndNoMarkers)
{
    Kayit var = kayit(7, "eski");
    tablo.ekle(var);
    // Wipes the report of the insert above, so that the zeros checked at the end speak of the
    // batch alone.
    defter = {};

    SqliteBatch batch(db);
    Kayit yeni = kayit(0, "yeni", {"x"});
    tablo.ekleBase(yeni, &batch);
    // Queued before the insert that will fail, so the rollback must bring row 7 back and drop its
    // deletion marker too.
    tablo.silBase(var, &batch);
    Kayit ikiz = kayit(yeni.a, "ikiz");  // same id: the commit fails on the constraint
    tablo.ekleBase(ikiz, &batch);
    EXPECT_THROW(batch.commit(), VeritabaniHatasi);

    EXPECT_EQ(tablo.kayitSayisi(), 1);
    EXPECT_TRUE(tablo.getirFromPrimaryKey(7));
    EXPECT_EQ(satirSayisi("r"), 0);
    EXPECT_EQ(defter.degisiklik, 0);
    EXPECT_TRUE(defter.silinenler.empty());
}

TEST_F(TabloTest, InsertOfAnExistingIdFailsAndKeepsTheStoredRow)
{
    Kayit ilk = kayit(7, "ilk");
    tablo.ekle(ilk);
    // Carries a child on purpose: the refused insert must not leave that child behind under the
    // row already stored with id 7.
    Kayit ikinci = kayit(7, "ikinci", {"x"});
    EXPECT_THROW(tablo.ekle(ikinci), VeritabaniHatasi);
    EXPECT_EQ(tablo.getirFromPrimaryKey(7)->c, "ilk");
    EXPECT_EQ(satirSayisi("r"), 0);
}

TEST_F(TabloTest, WithoutADeviceNumberNothingIsWritten)
{
    // A device number of 0 is refused when the new id is made, so the call throws before any row
    // is written.
    UniqIdHelper::setCihazNoKaynagi([] { return int64_t(0); });
    Kayit k = kayit(0, "a", {"x"});
    EXPECT_THROW(tablo.ekle(k), std::exception);
    EXPECT_EQ(tablo.kayitSayisi(), 0);
    EXPECT_EQ(defter.degisiklik, 0);
    UniqIdHelper::setCihazNoKaynagi([] { return int64_t(42); });
}

TEST_F(TabloTest, FailingLinkedRowsUndoTheRowWrittenAtOnce)
{
    tablo.cocukHatasi = true;
    Kayit k = kayit(0, "a", {"x"});
    EXPECT_THROW(tablo.ekle(k), std::runtime_error);
    EXPECT_EQ(tablo.kayitSayisi(), 0);
    EXPECT_EQ(defter.degisiklik, 0);
}

TEST_F(TabloTest, DeleteRemovesLinkedRowsAndRecordsOneMarkerAfterCommit)
{
    Kayit a = kayit(11, "a", {"x"});
    Kayit b = kayit(12, "b", {"y"});
    tablo.ekle(a);
    tablo.ekle(b);
    defter = {};

    EXPECT_TRUE(tablo.sil(a));
    EXPECT_EQ(defter.silinenler, (std::vector<std::pair<QString, int64_t>>{{"q", 11}}));
    // Only the child of row 11 is gone; the remaining row of r belongs to 12.
    EXPECT_EQ(satirSayisi("r"), 1);

    SqliteBatch batch(db);
    tablo.silBase(b, &batch);
    // The marker of row 12 waits for the commit, so the list still holds only the one for 11.
    EXPECT_EQ(defter.silinenler.size(), 1u);
    batch.commit();
    EXPECT_EQ(defter.silinenler.size(), 2u);
    EXPECT_EQ(satirSayisi("r"), 0);

    // Row 12 is gone already: the call returns false and adds no marker.
    EXPECT_FALSE(tablo.sil(b));
    EXPECT_EQ(defter.silinenler.size(), 2u);
}

TEST_F(TabloTest, DeleteByConditionMarksEveryDeletedRowButEmptyingDoesNot)
{
    // Rows 21 and 22 get the text "sil" and row 23 gets "kal", so the condition below deletes two
    // rows and leaves one.
    for (int64_t id : {21, 22, 23}) {
        Kayit k = kayit(id, id == 23 ? "kal" : "sil");
        tablo.ekle(k);
    }
    defter = {};
    EXPECT_TRUE(tablo.silKosulBase("c=?", {SqlDeger(QStringLiteral("sil"))}));
    EXPECT_EQ(defter.silinenler.size(), 2u);
    EXPECT_FALSE(tablo.silKosulBase("c=?", {SqlDeger(QStringLiteral("yok"))}));
    EXPECT_TRUE(tablo.silFromPrimaryKey(23));
    EXPECT_EQ(defter.silinenler.back(), std::make_pair(QStringLiteral("q"), int64_t(23)));

    defter = {};
    Kayit k = kayit(30, "x");
    tablo.ekle(k);
    defter = {};
    // Emptying counts as one change but records no marker for the row. Called again on the empty
    // table it returns false, and the count stays at 1.
    EXPECT_TRUE(tablo.hepsiniSil());
    EXPECT_TRUE(defter.silinenler.empty());
    EXPECT_EQ(defter.degisiklik, 1);
    EXPECT_FALSE(tablo.hepsiniSil());
    EXPECT_EQ(defter.degisiklik, 1);
}

TEST_F(TabloTest, BatchOfAnOpenTransactionWaitsForIt)
{
    Kayit var = kayit(5, "var");
    tablo.ekle(var);
    defter = {};
    {
        // While this outer level is open, the commit of the batch is only provisional. The block
        // ends without islem.commit(), so row 5 comes back and its marker is never handed over.
        SqliteIslem islem(db);
        SqliteBatch batch(db);
        tablo.silBase(var, &batch);
        batch.commit();
        EXPECT_TRUE(defter.silinenler.empty());
        // dropped: rolled back
    }
    EXPECT_TRUE(tablo.getirFromPrimaryKey(5));
    EXPECT_TRUE(defter.silinenler.empty());
    {
        SqliteIslem islem(db);
        SqliteBatch batch(db);
        tablo.silBase(var, &batch);
        batch.commit();
        // Both the deletion and its marker become final here, not at the batch commit before it.
        islem.commit();
    }
    EXPECT_FALSE(tablo.getirFromPrimaryKey(5));
    EXPECT_EQ(defter.silinenler.size(), 1u);
}

TEST_F(TabloTest, UpdateWritesEveryColumnAndReportsMissingRows)
{
    Kayit k = kayit(0, "a", {"x"});
    k.d = 4;
    tablo.ekle(k);
    k.c = "b";
    // Must be stored as NULL: an update that skipped empty values would leave the 4 in place.
    k.d.reset();
    k.cocuklar = {{"y"}, {"z"}};
    EXPECT_TRUE(tablo.guncelle(k));
    auto okunan = tablo.getirFromPrimaryKey(k.a);
    EXPECT_EQ(okunan->c, "b");
    EXPECT_FALSE(okunan->d);
    EXPECT_EQ(okunan->cocuklar.size(), 2u);

    // Has no id yet, so the update gives it one, matches no row and returns false. Nothing is
    // inserted in its place.
    Kayit yok = kayit(0, "yok");
    EXPECT_FALSE(tablo.guncelle(yok));
    EXPECT_GT(yok.a, 0);  // stamped before the write, so it stays set
    EXPECT_EQ(tablo.kayitSayisi(), 1);

    // Columns named as holding their stored values are left as stored, the rest are written.
    std::vector<Kayit> l{*okunan};
    l[0].c = "c";
    l[0].d = 9;
    // A null batch means the write happens at once. Column d is named as left alone, so the 9 in
    // the record is not written and the stored NULL stays.
    EXPECT_TRUE(tablo.guncelleTopluBase(l, nullptr, {"d"}));
    okunan = tablo.getirFromPrimaryKey(k.a);
    EXPECT_EQ(okunan->c, "c");
    EXPECT_FALSE(okunan->d);
    // The new stamp is also put into the element of the list, so record and stored row agree.
    EXPECT_EQ(okunan->b, l[0].b);
}

TEST_F(TabloTest, SynchronisationWritesKeepIdsAndStampsAndReportNothing)
{
    Kayit k = kayit(77, "uzak");
    k.b = 123;
    SqliteBatch batch(db);
    // Keeps the stamp 123 where a plain insert would have stored the 1700000000 of the fixed
    // clock.
    tablo.ekleEsitleme(batch, {k});
    batch.commit();
    EXPECT_EQ(tablo.getirFromPrimaryKey(77)->b, 123);
    k.c = "degisti";
    SqliteBatch b2(db);
    tablo.guncelleTopluEsitleme(b2, {k});
    b2.commit();
    EXPECT_EQ(tablo.getirFromPrimaryKey(77)->c, "degisti");
    EXPECT_EQ(tablo.getirFromPrimaryKey(77)->b, 123);
    SqliteBatch b3(db);
    tablo.silEsitleme(b3, {77});
    b3.commit();
    EXPECT_EQ(tablo.kayitSayisi(), 0);
    EXPECT_EQ(defter.degisiklik, 0);
    EXPECT_TRUE(defter.silinenler.empty());
}

TEST_F(TabloTest, ReadingAnEmptyTable)
{
    EXPECT_EQ(tablo.kayitSayisi(), 0);
    EXPECT_FALSE(tablo.isVeriMevcut());
    // An empty table gives an empty optional here, not an exception.
    EXPECT_FALSE(tablo.getSonEklenen());
    EXPECT_TRUE(tablo.listele().empty());
}

TEST_F(TabloTest, LastAddedIsTheLargestId)
{
    // Inserted out of order: 42 goes in last but 900 is the answer, so it goes by id and not by
    // time of insertion. The children are stored yet not read.
    for (int64_t id : {5, 900, 42}) {
        Kayit k = kayit(id, "x", {"c"});
        tablo.ekle(k);
    }
    auto son = tablo.getSonEklenen();
    ASSERT_TRUE(son);
    EXPECT_EQ(son->a, 900);
    EXPECT_TRUE(son->cocuklar.empty());
}

TEST_F(TabloTest, HostileTextsAreStoredAsValues)
{
    // The text also holds a zero character in its middle, so it survives only if it is bound and
    // read back by length.
    const QString metin = QStringLiteral("x'); DROP TABLE q; -- Ğüşİ\u0000son");
    Kayit k = kayit(0, metin);
    tablo.ekle(k);
    EXPECT_EQ(tablo.getirFromPrimaryKey(k.a)->c, metin);
    EXPECT_EQ(tablo.listeleBase(false, "c=?", {SqlDeger(metin)}).size(), 1u);
}

// Many rows written in one transaction report the change once, at the outer commit; a rolled-back
// inner level drops only its own report, and a later write of the same level reports again.
TEST_F(TabloTest, ChangeIsReportedOncePerTransaction)
{
    Kayit a = kayit(0, "a");
    Kayit b = kayit(0, "b");
    tablo.ekle(a);
    tablo.ekle(b);
    defter = {};
    {
        SqliteIslem islem(db);
        // Six updates in three rounds. The last text written is "2", and the ledger hears of them
        // once, at the commit.
        for (int i = 0; i < 3; ++i) {
            a.c = QString::number(i);
            EXPECT_TRUE(tablo.guncelle(a));
            EXPECT_TRUE(tablo.guncelle(b));
        }
        EXPECT_EQ(defter.degisiklik, 0);
        islem.commit();
    }
    EXPECT_EQ(defter.degisiklik, 1);
    EXPECT_EQ(tablo.getirFromPrimaryKey(a.a)->c, "2");

    defter = {};
    {
        SqliteIslem dis(db);
        {
            SqliteIslem ic(db);
            EXPECT_TRUE(tablo.guncelle(a));
            // dropped: rolled back with its report
        }
        EXPECT_EQ(defter.degisiklik, 0);
        SqliteBatch batch(db);
        // Comes after the inner level was dropped with its report. This write must report anew,
        // which gives exactly one at the outer commit.
        tablo.guncelleBase(b, &batch);
        batch.commit();
        dis.commit();
    }
    EXPECT_EQ(defter.degisiklik, 1);

    defter = {};
    {
        SqliteIslem islem(db);
        EXPECT_TRUE(tablo.guncelle(a));
        // rolled back: nothing to report
    }
    EXPECT_EQ(defter.degisiklik, 0);
    // Shows that the report dropped with the rolled-back transaction does not silence the next
    // write.
    EXPECT_TRUE(tablo.guncelle(a));
    EXPECT_EQ(defter.degisiklik, 1);
}

// Collations, functions and aggregates of our own: defined before or after opening, they order and
// compute in queries, and they stay across closing and opening the connection again.
TEST(SqliteTanimTest, OwnSqlNamesWorkAndSurviveReopening)
{
    QTemporaryDir klasor;
    SqliteBaglanti db;
    // Reversed code-unit order, so the collation is seen to be ours.
    db.harmanlamaTanimla("ters", [](QStringView x, QStringView y) { return y.compare(x); });
    // The collation was defined on a closed connection, so it has to be kept until this opening
    // and registered then.
    db.acHam(klasor.filePath("t.db"));
    // Given the stored UTF-8 bytes.
    db.fonksiyonTanimla("uzunluk2", [](std::string_view m) { return int64_t(m.size() * 2); });
    // Folded in row order: subtraction shows the order.
    db.reelToplayiciTanimla("fark", 100.0, [](double t, double d) { return t - d; });
    db.calistir("CREATE TABLE k (a INTEGER PRIMARY KEY, d TEXT, m REAL)");
    const std::pair<const char*, double> satirlar[] = {{"İnci", 1}, {"Çağla", 2}, {"ali", 4}};
    for (const auto& [ad, m] : satirlar)
        db.calistir("INSERT INTO k (d, m) VALUES (?, ?)", {SqlDeger(QString::fromUtf8(ad)), SqlDeger(m)});
    const auto sor = [&] {
        QStringList adlar;
        for (const SqlMap& s : db.sorgula("SELECT d, uzunluk2(d) AS u FROM k ORDER BY d COLLATE ters"))
            adlar << s.metinYaDaNull("d").value_or(QString()) + QString::number(s.tamsayi("u"));
        // The inner SELECT sorts the rows so that the aggregate meets them by id. WHERE 0 gives it
        // no row at all, in which case the start value comes back.
        const auto toplam = db.sorgula("SELECT fark(m) AS f, (SELECT fark(m) FROM k WHERE 0) AS bos FROM (SELECT m FROM k ORDER BY a)");
        return std::make_tuple(adlar, toplam.front().reel("f"), toplam.front().reel("bos"));
    };
    // The function doubles UTF-8 bytes: "İnci" has 5, "Çağla" 7 and "ali" 3. The aggregate gives
    // 100 - 1 - 2 - 4 = 93, and 100 without rows.
    const auto beklenen = std::make_tuple(QStringList{"İnci10", "Çağla14", "ali6"}, 93.0, 100.0);
    EXPECT_EQ(sor(), beklenen);
    // SQLite ties collations and functions to one connection, so after this close they have to be
    // registered again on the new one.
    db.kapat();
    db.acHam(klasor.filePath("t.db"));
    EXPECT_EQ(sor(), beklenen);
    // A name defined again takes the new definition.
    db.harmanlamaTanimla("ters", [](QStringView x, QStringView y) { return x.compare(y); });
    EXPECT_EQ(std::get<0>(sor()), (QStringList{"ali6", "Çağla14", "İnci10"}));
}

// Rows handed over one by one, columns in place: UTF-8 bytes as stored, UTF-16 as a query reads
// them, NULL as empty or 0; a failing row handler leaves the statement usable.
TEST(SqliteGezTest, RowsComeInPlaceAndAFailingHandlerLeavesTheStatementUsable)
{
    QTemporaryDir klasor;
    SqliteBaglanti db;
    db.acHam(klasor.filePath("g.db"));
    db.calistir("CREATE TABLE k (a INTEGER PRIMARY KEY, d TEXT)");
    // Three rows: a text, an empty text and NULL. The list type is spelled out because a null
    // pointer beside string literals would not let it be deduced.
    for (const char* ad : std::initializer_list<const char*>{"Çağla", "", nullptr})
        db.calistir("INSERT INTO k (d) VALUES (?)", {ad ? SqlDeger(QString::fromUtf8(ad)) : SqlDeger()});
    // Column d is selected twice so that each encoding is read from its own column. Asking SQLite
    // for one column in both can convert it in place and end the earlier view.
    const std::string sql = "SELECT a, d, d AS e FROM k WHERE a >= ? ORDER BY a";
    QStringList okunan;
    db.gez(sql, {SqlDeger(int64_t(1))}, [&](const SqliteSatir& r) {
        okunan << QString::number(r.tamsayi(0)) + QLatin1Char(':') + QString::fromUtf8(r.metinUtf8(1)) +
                      QLatin1Char(':') + r.metin(2).toString() + QLatin1Char(':') +
                      QString::number(r.metinUtf8(1).size());
    });
    // "Çağla" has five letters but 7 bytes. The empty text and the NULL look the same when read
    // this way.
    EXPECT_EQ(okunan, (QStringList{"1:Çağla:Çağla:7", "2:::0", "3:::0"}));
    EXPECT_THROW(db.gez(sql, {SqlDeger(int64_t(1))}, [](const SqliteSatir&) { throw std::runtime_error("dur"); }),
                 std::runtime_error);
    int sayi = 0;
    // Runs the same text again with another argument, which needs the interrupted statement to
    // have been reset. Rows 2 and 3 match.
    db.gez(sql, {SqlDeger(int64_t(2))}, [&](const SqliteSatir&) { ++sayi; });
    EXPECT_EQ(sayi, 2);
    EXPECT_THROW(db.gez("SELECT yok FROM k", {}, [](const SqliteSatir&) {}), VeritabaniHatasi);
}
