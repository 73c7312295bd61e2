/*
 * Checks that records and the rows depending on them are written, changed and deleted together,
 * against a database set up by the ModelTest fixture. Tests write through the table objects of vt
 * and then look at the raw tables: say counts rows that meet a condition, isaretler gives the ids
 * that have a deletion marker. So both the stored data and what synchronisation will report are
 * checked. Several tests make a step fail on purpose, by a taken id or a renamed table, to show
 * that a half-done change leaves nothing behind.
 */
#include "model_ortami.h"

#include "morvenamodel/model/cevap_anahtari/cevap_anahtari_db_tablo.h"
#include "morvenamodel/model/ders/ders_db_tablo.h"
#include "morvenamodel/model/form_klasor/form_klasor_db_tablo.h"
#include "morvenamodel/model/kagit/kagit_db_tablo.h"
#include "morvenamodel/model/ogrenci/ogrenci_db_tablo.h"
#include "morvenamodel/model/okul/okul_db_tablo.h"
#include "morvenamodel/model/optik_form/optik_form_db_tablo.h"
#include "morvenamodel/model/sinav/sinav_db_tablo.h"
#include "morvenamodel/model/sinav_kazanim/sinav_kazanim_db_tablo.h"
#include "morvenamodel/model/sinav_ogrenci/sinav_ogrenci_db_tablo.h"
#include "morvenamodel/model/sms_gonderim/sms_gonderim_db_tablo.h"
#include "morvenamodel/model/sonuc/sonuc_db_tablo.h"
#include "morvenamodel/model/tyt_net/tyt_net_db_tablo.h"

#include <algorithm>

namespace {

// Builds the object only; nothing is stored. There is one result for each course given, so an
// empty list makes a paper without results. The results carry no exam or paper id, which are
// filled in on writing.
KagitEntity kagit(int64_t sinav, const QString& numara, std::vector<int64_t> dersler)
{
    KagitEntity p;
    p.c = sinav;
    p.d = "Öğrenci " + numara;
    p.f = numara;
    for (int64_t ders : dersler) {
        SonucEntity s;
        s.e = ders;
        s.f = "1,2,-1";
        p.sonuclar.push_back(s);
    }
    return p;
}

}  // namespace

TEST_F(ModelTest, PaperIsWrittenUpdatedAndDeletedWithItsResults)
{
    KagitEntity p = kagit(5, "12", {1, 2});
    ASSERT_TRUE(vt.kagit().ekle(p));
    // The helper set neither value in the results, so finding both rows shows that writing the
    // paper passed on its new id and its exam.
    EXPECT_EQ(say("s", "d=? AND c=5", {SqlDeger(p.a)}), 2);

    // One result removed, one changed, one added.
    const int64_t kaldirilan = p.sonuclar[0].a;
    // The id was saved first because the object is gone after this. The former second result now
    // stands at index 0.
    p.sonuclar.erase(p.sonuclar.begin());
    p.sonuclar[0].g = 9;
    SonucEntity yeni;
    yeni.e = 3;
    p.sonuclar.push_back(yeni);
    // Moving the paper to another exam must carry over to its results, the unchanged ones too.
    p.c = 6;
    // Compares the stored results with the list: a row missing from the list is deleted, one with
    // a known id is updated, one without an id is inserted.
    ASSERT_TRUE(vt.kagit().guncelle(p));
    auto okunan = vt.kagit().getirFromPrimaryKey(p.a).value();
    ASSERT_EQ(okunan.sonuclar.size(), 2u);
    EXPECT_EQ(say("s", "a=?", {SqlDeger(kaldirilan)}), 0);
    EXPECT_EQ(say("s", "c=6"), 2);
    EXPECT_EQ(say("s", "g=9"), 1);
    // The id given to the inserted result is written back into the caller's object.
    EXPECT_GT(p.sonuclar[1].a, 0);
    // Only the removed result leaves a marker; changed and added ones do not.
    EXPECT_EQ(isaretler("s"), std::vector<int64_t>{kaldirilan});

    // A paper object whose results were never loaded still takes them along.
    KagitEntity bos;
    // Just the id is set, so the delete has to find the results in the database.
    bos.a = p.a;
    ASSERT_TRUE(vt.kagit().sil(bos));
    EXPECT_EQ(say("d"), 0);
    EXPECT_EQ(say("s"), 0);
    // One marker from the update and two from this delete.
    EXPECT_EQ(isaretler("s").size(), 3u);
    EXPECT_EQ(isaretler("d"), std::vector<int64_t>{p.a});
}

TEST_F(ModelTest, PaperListingsByExamByExamsAndByNumber)
{
    KagitEntity p1 = kagit(1, "0012", {1});
    KagitEntity p2 = kagit(1, "12", {1, 2});
    KagitEntity p3 = kagit(2, "7", {});
    // The vector holds copies, so the ids given on writing are found in hepsi and not in p1, p2
    // and p3.
    std::vector<KagitEntity> hepsi = {p1, p2, p3};
    ASSERT_TRUE(vt.kagit().ekleToplu(hepsi));
    // A result of a paper that is gone.
    SonucEntity yetim;
    // Belongs to exam 1 but to no existing paper, so it must not show up in the listing.
    yetim.c = 1, yetim.d = 424242;
    ASSERT_TRUE(vt.sonuc().ekle(yetim));

    auto liste = vt.kagit().listeleFromSinav(1);
    ASSERT_EQ(liste.size(), 2u);
    size_t sonuclar = 0;
    for (const auto& p : liste)
        sonuclar += p.sonuclar.size();
    // One result from the first paper and two from the second; the orphan would make it four.
    EXPECT_EQ(sonuclar, 3u);

    auto harita = vt.kagit().listeleSinavKagitlari({1, 2, 3});
    // Exam 3 has no papers and gets no entry at all, rather than an empty one.
    EXPECT_EQ(harita.size(), 2u);
    EXPECT_EQ(harita[1].size(), 2u);
    // This listing leaves the results out, although both papers have some.
    EXPECT_TRUE(harita[1].front().sonuclar.empty());
    // Asked with count, because the [] operator would itself create the entry.
    EXPECT_FALSE(harita.count(3));
    EXPECT_TRUE(vt.kagit().listeleSinavKagitlari({}).empty());

    // Count and smallest modification time per exam, from one aggregate query.
    vt.baglanti().sorgula("UPDATE d SET b=? WHERE a=?", {SqlDeger(int64_t(50)), SqlDeger(hepsi[1].a)});
    auto ozet = vt.kagit().sinavKagitOzetleri({1, 2, 3});
    ASSERT_EQ(ozet.size(), 2u);
    EXPECT_EQ(ozet[1].sayi, 2);
    // The 50 written above lies far below the other paper's time, so the minimum must come from
    // that row.
    EXPECT_EQ(ozet[1].enKucukB, 50);
    EXPECT_EQ(ozet[2].sayi, 1);
    EXPECT_FALSE(ozet.count(3));
    EXPECT_TRUE(vt.kagit().sinavKagitOzetleri({}).empty());

    auto numara = vt.kagit().listeleFromOgrenciNumara(12);
    ASSERT_EQ(numara.size(), 1u);  // "0012" is not the text 12
    EXPECT_EQ(numara[0].f, "12");
    // Unlike the listing for several exams, the search by number loads the results.
    EXPECT_EQ(numara[0].sonuclar.size(), 2u);
}

TEST_F(ModelTest, FormIsWrittenUpdatedAndDeletedWithFieldsNoticesAndFolderItems)
{
    OptikFormEntity form;
    form.c = "Form";
    form.alanlar = {OptikFormAlanEntity::olustur(1, 10, "ABCDE", "A", 5, 0, 0, 1),
                    OptikFormAlanEntity::olustur(1, 20, "ABCDE", "B", 5, 5, 0, 1)};
    OptikFormUyariEntity uyari;
    uyari.d = "Not";
    form.uyarilar = {uyari};
    ASSERT_TRUE(vt.optikForm().ekle(form));
    // The fields and the notice were built without the form's id; writing the form fills it in.
    EXPECT_EQ(say("k", "c=?", {SqlDeger(form.a)}), 2);
    EXPECT_EQ(say("l", "c=?", {SqlDeger(form.a)}), 1);

    const int64_t silinen = form.alanlar[0].a;
    form.alanlar.erase(form.alanlar.begin());
    form.alanlar[0].k = "Değişti";
    // Added last but with 5 where the remaining field has 20, so a listing sorted by that value
    // would put it first.
    form.alanlar.push_back(OptikFormAlanEntity::olustur(1, 5, "AB", "C", 5, 9, 0, 1));
    ASSERT_TRUE(vt.optikForm().guncelle(form));
    const auto okunan = vt.optikForm().getirFromPrimaryKey(form.a).value();
    ASSERT_EQ(okunan.alanlar.size(), 2u);
    EXPECT_EQ(okunan.alanlar[0].k, "Değişti");  // listed in id order
    EXPECT_EQ(okunan.alanlar[1].k, "C");
    // Just the field taken out of the list is marked as deleted.
    EXPECT_EQ(isaretler("k"), std::vector<int64_t>{silinen});

    FormKlasorEntity klasor;
    klasor.c = "Klasör";
    ASSERT_TRUE(vt.formKlasor().ekle(klasor));
    FormKlasorItemEntity item;
    item.c = klasor.a, item.d = form.a;
    ASSERT_TRUE(vt.formKlasorItem().ekle(item));

    OptikFormEntity yuklenmemis;
    // Only the id is known, so the fields, the notice and the folder item must be found through
    // the database.
    yuklenmemis.a = form.a;
    ASSERT_TRUE(vt.optikForm().sil(yuklenmemis));
    // Counts cannot be negative, so a sum of 0 means that each table is empty.
    EXPECT_EQ(say("k") + say("l") + say("w"), 0);
    // The folder itself stays; only its link to the form goes.
    EXPECT_EQ(say("x"), 1);
    EXPECT_EQ(isaretler("w"), std::vector<int64_t>{item.a});
}

TEST_F(ModelTest, FolderDeleteTakesItsItemsNotTheForms)
{
    OptikFormEntity form;
    form.c = "F";
    ASSERT_TRUE(vt.optikForm().ekle(form));
    FormKlasorEntity k1, k2;
    k1.c = "Bir", k2.c = "İki";
    ASSERT_TRUE(vt.formKlasor().ekle(k1));
    ASSERT_TRUE(vt.formKlasor().ekle(k2));
    // The same form is put into both folders, so deleting one folder could wrongly take the
    // other's link or the form.
    for (int64_t k : {k1.a, k2.a}) {
        FormKlasorItemEntity i;
        i.c = k, i.d = form.a;
        ASSERT_TRUE(vt.formKlasorItem().ekle(i));
    }
    ASSERT_TRUE(vt.formKlasor().sil(k1));
    EXPECT_EQ(say("w", "c=?", {SqlDeger(k1.a)}), 0);
    EXPECT_EQ(say("w", "c=?", {SqlDeger(k2.a)}), 1);
    EXPECT_EQ(say("h"), 1);
    // The lookup tells "iki" from "İki"; only the name as stored is found.
    EXPECT_FALSE(vt.formKlasor().getirFromAd("iki").has_value());
    EXPECT_TRUE(vt.formKlasor().getirFromAd("İki").has_value());
}

TEST_F(ModelTest, SchoolIsWrittenAndDeletedWithItsStudentsAndTheirNets)
{
    OkulEntity okul;
    okul.c = "Okul";
    for (int i = 1; i <= 3; ++i) {
        OgrenciEntity o;
        o.d = QString("Ö%1").arg(i), o.e = i;
        okul.ogrenciler.push_back(o);
    }
    ASSERT_TRUE(vt.okul().ekle(okul));
    // One school and three students, written by the single call.
    EXPECT_EQ(say("g") + say("f"), 4);
    EXPECT_EQ(say("f", "c=?", {SqlDeger(okul.a)}), 3);
    TytNetEntity net;
    net.c = okul.ogrenciler[0].a, net.e = 12.75;
    ASSERT_TRUE(vt.tytNet().ekle(net));
    EXPECT_DOUBLE_EQ(vt.tytNet().getirFromOgrenciUid(net.c)->e, 12.75);

    // Updating never touches the students.
    okul.c = "Yeni ad";
    // An empty list here does not mean that the students were removed, unlike the results of a
    // paper or the fields of a form, where a missing child is deleted on update.
    okul.ogrenciler.clear();
    ASSERT_TRUE(vt.okul().guncelle(okul));
    EXPECT_EQ(say("f"), 3);
    EXPECT_EQ(vt.okul().getirFromPrimaryKey(okul.a)->ogrenciler.size(), 3u);

    // The object's student list is empty at this point, so the delete takes the students from the
    // database and goes one level further, to their nets.
    ASSERT_TRUE(vt.okul().sil(okul));
    EXPECT_EQ(say("g") + say("f") + say("t"), 0);
    EXPECT_EQ(isaretler("f").size(), 3u);
    EXPECT_EQ(isaretler("t"), std::vector<int64_t>{net.a});
    EXPECT_FALSE(vt.tytNet().getirFromOgrenciUid(net.c).has_value());
    // Gives false when there was no row to delete.
    EXPECT_FALSE(vt.tytNet().silFromOgrenciUid(net.c));
}

TEST_F(ModelTest, StudentsDeletedTogetherTakeOnlyTheirOwnNets)
{
    OkulEntity okul;
    okul.c = "Okul";
    for (int i = 1; i <= 3; ++i) {
        OgrenciEntity o;
        o.d = QString("Ö%1").arg(i), o.e = i;
        okul.ogrenciler.push_back(o);
    }
    ASSERT_TRUE(vt.okul().ekle(okul));
    std::vector<int64_t> netler;
    for (const OgrenciEntity& o : okul.ogrenciler) {
        TytNetEntity net;
        net.c = o.a, net.e = 1.5;
        ASSERT_TRUE(vt.tytNet().ekle(net));
        netler.push_back(net.a);
    }
    // The first and the third, so that the one left lies between them and a delete by range would
    // be noticed.
    std::vector<OgrenciEntity> silinecek{okul.ogrenciler[0], okul.ogrenciler[2]};
    ASSERT_TRUE(vt.ogrenci().silToplu(silinecek));
    EXPECT_EQ(say("f"), 1);
    EXPECT_EQ(say("t"), 1);
    EXPECT_TRUE(vt.tytNet().getirFromOgrenciUid(okul.ogrenciler[1].a).has_value());
    auto f = isaretler("f");
    // The order of the markers is not part of what is promised, so both sides are sorted before
    // comparing.
    std::sort(f.begin(), f.end());
    std::vector<int64_t> beklenenF{okul.ogrenciler[0].a, okul.ogrenciler[2].a};
    std::sort(beklenenF.begin(), beklenenF.end());
    EXPECT_EQ(f, beklenenF);
    auto t = isaretler("t");
    std::sort(t.begin(), t.end());
    std::vector<int64_t> beklenenT{netler[0], netler[2]};
    std::sort(beklenenT.begin(), beklenenT.end());
    EXPECT_EQ(t, beklenenT);
    // An empty list deletes nothing and is answered with false.
    EXPECT_FALSE(vt.tytNet().silFromOgrenciUidler({}));
}

TEST_F(ModelTest, FailingChildRowsLeaveNothingBehind)
{
    KagitEntity p = kagit(5, "1", {1, 2});
    // An id set beforehand is kept on writing, which lets the test cause a clash at the second
    // result, after the first was accepted.
    p.sonuclar[1].a = 4242;
    SonucEntity var;
    var.a = 4242;
    ASSERT_TRUE(vt.sonuc().ekle(var));  // the second result's id is taken
    EXPECT_THROW(vt.kagit().ekle(p), VeritabaniHatasi);
    EXPECT_EQ(say("d"), 0);
    // The one row left is the blocking result; the paper and its first result were rolled back.
    EXPECT_EQ(say("s"), 1);
}

// Two exams with the same set of dependent rows: one is deleted, the other shows whether the
// delete reached too far.
class SinavSilmeTest : public ModelTest {
protected:
    void SetUp() override
    {
        // The base class has to prepare the database before anything can be written.
        ModelTest::SetUp();
        sinav.c = "Sınav";
        ASSERT_TRUE(vt.sinav().ekle(sinav));
        digerSinav.c = "Diğer";
        ASSERT_TRUE(vt.sinav().ekle(digerSinav));
        for (int64_t id : {sinav.a, digerSinav.a}) {
            CevapAnahtariEntity x;
            x.c = id, x.h = 2;
            ASSERT_TRUE(vt.cevapAnahtari().ekle(x));
            KagitEntity p = kagit(id, "3", {1, 2});
            ASSERT_TRUE(vt.kagit().ekle(p));
            SinavOgrenciEntity so;
            so.d = id, so.c = 99;
            ASSERT_TRUE(vt.sinavOgrenci().ekle(so));
            SinavKazanimEntity sk;
            sk.c = id;
            ASSERT_TRUE(vt.sinavKazanim().ekle(sk));
            SmsGonderimEntity g;
            g.c = id, g.d = "555";
            ASSERT_TRUE(vt.smsGonderim().ekle(g));
        }
        // A result whose paper row is already gone.
        SonucEntity yetim;
        // No paper leads to this row, so the cascade finds it only if it deletes results by exam
        // and not paper by paper.
        yetim.c = sinav.a, yetim.d = 31337;
        ASSERT_TRUE(vt.sonuc().ekle(yetim));
    }
    // Adds up the rows of six dependent tables for one exam. The exam's own row is not included
    // and is checked separately.
    int64_t sinavSatirlari(int64_t id)
    {
        const SqlDeger s(id);
        return say("a", "c=?", {s}) + say("d", "c=?", {s}) + say("s", "c=?", {s}) + say("v", "c=?", {s}) +
               say("o", "c=?", {s}) + say("p", "c=?", {s});
    }

    SinavEntity sinav;
    SinavEntity digerSinav;
};

TEST_F(SinavSilmeTest, CascadeRemovesEveryDependantOnceAndLeavesOtherExams)
{
    ASSERT_TRUE(vt.sinav().sil(sinav));
    EXPECT_EQ(sinavSatirlari(sinav.a), 0);
    // The other exam keeps its key, its paper, two results and one row in each of the three
    // remaining tables: 1 + 1 + 2 + 3 = 7.
    EXPECT_EQ(sinavSatirlari(digerSinav.a), 7);
    EXPECT_EQ(say("m"), 1);
    // One marker per deleted row: the exam, a key, a paper, three results, and one of each link.
    for (const char* tablo : {"m", "a", "d", "v", "o", "p"})
        EXPECT_EQ(isaretler(tablo).size(), 1u) << tablo;
    // Two results of the paper and the orphan.
    EXPECT_EQ(isaretler("s").size(), 3u);
}

TEST_F(SinavSilmeTest, FailingCascadeStepUndoesTheWholeDelete)
{
    // Taken before the attempt, since the markers of a failed delete must vanish along with it.
    const auto onceki = EsitlemeServis::inst().tumSilinenler().size();
    // With the table renamed, the step of the cascade that needs it fails.
    vt.baglanti().calistir("ALTER TABLE p RENAME TO p_yedek");
    EXPECT_THROW(vt.sinav().sil(sinav), VeritabaniHatasi);
    // The name must be back before counting, because sinavSatirlari reads this table too.
    vt.baglanti().calistir("ALTER TABLE p_yedek RENAME TO p");
    EXPECT_EQ(say("m"), 2);
    // The seven rows that the other exam also has, plus the orphan result.
    EXPECT_EQ(sinavSatirlari(sinav.a), 8);
    EXPECT_EQ(EsitlemeServis::inst().tumSilinenler().size(), onceki);

    // The same inside a caller's batch: nothing is queued when the cascade fails.
    vt.baglanti().calistir("ALTER TABLE o RENAME TO o_yedek");
    {
        // The inner block ends the batch before the table gets its name back.
        SqliteBatch batch(vt.baglanti());
        EXPECT_THROW(vt.sinav().silBase(sinav, &batch), VeritabaniHatasi);
    }
    vt.baglanti().calistir("ALTER TABLE o_yedek RENAME TO o");
    EXPECT_EQ(sinavSatirlari(sinav.a), 8);
}

TEST_F(ModelTest, MergingSchoolsMovesExamsAndStudents)
{
    OkulEntity eski, yeni;
    eski.c = "X", yeni.c = "Y";
    OgrenciEntity o;
    o.d = "Öğr";
    // The same object twice: neither copy has an id yet, so two separate students are written.
    eski.ogrenciler = {o, o};
    ASSERT_TRUE(vt.okul().ekle(eski));
    ASSERT_TRUE(vt.okul().ekle(yeni));
    SinavEntity s;
    s.c = "S", s.d = eski.a;
    ASSERT_TRUE(vt.sinav().ekle(s));
    // The whole row is kept, so that the comparison below notices a change in any column.
    const auto eskiSatir = vt.baglanti().sorgula("SELECT * FROM g WHERE a=?", {SqlDeger(eski.a)});

    ASSERT_TRUE(vt.okul().eskiKayitlariYeniUidIleGuncelle(eski.a, yeni.a));
    EXPECT_EQ(say("m", "d=?", {SqlDeger(eski.a)}), 0);
    EXPECT_EQ(say("f", "c=?", {SqlDeger(eski.a)}), 0);
    EXPECT_EQ(say("m", "d=?", {SqlDeger(yeni.a)}), 1);
    EXPECT_EQ(say("f", "c=?", {SqlDeger(yeni.a)}), 2);
    // Merging moves what refers to the old school but neither deletes nor alters the school's own
    // row.
    EXPECT_EQ(vt.baglanti().sorgula("SELECT * FROM g WHERE a=?", {SqlDeger(eski.a)}), eskiSatir);

    // A failed move changes nothing.
    vt.baglanti().calistir("ALTER TABLE f RENAME TO f_yedek");
    // The opposite direction, back to the old school. Here a failure is reported as false, where
    // the failing deletes above throw.
    EXPECT_FALSE(vt.okul().eskiKayitlariYeniUidIleGuncelle(yeni.a, eski.a));
    vt.baglanti().calistir("ALTER TABLE f_yedek RENAME TO f");
    // The exam is still with the new school, so its move did not survive the failure of the
    // students' move.
    EXPECT_EQ(say("m", "d=?", {SqlDeger(yeni.a)}), 1);
}

TEST_F(ModelTest, MergingCoursesMovesEveryReference)
{
    CevapAnahtariEntity x5, x8;
    // Course 5 is the one to be merged; the key of course 8 is there to show that unrelated rows
    // stay as they are.
    x5.d = 5, x8.d = 8;
    ASSERT_TRUE(vt.cevapAnahtari().ekle(x5));
    ASSERT_TRUE(vt.cevapAnahtari().ekle(x8));
    auto alan = OptikFormAlanEntity::olustur(1, 1, "A", "K", 5, 0, 0, 1, {.dersUid = 5});
    ASSERT_TRUE(vt.optikFormAlan().ekle(alan));
    SinavKazanimEntity sk;
    sk.d = 5;
    ASSERT_TRUE(vt.sinavKazanim().ekle(sk));
    SonucEntity s;
    s.e = 5;
    ASSERT_TRUE(vt.sonuc().ekle(s));
    // Moves the clock 10,000,000 s past the time the rows were stamped with, so a new stamp can be
    // told from an old one.
    ZamanHelper::setSaat([] { return QDateTime::fromSecsSinceEpoch(1770000000, Qt::UTC); });

    ASSERT_TRUE(vt.ders().dersleIlgiliKayitlariGuncelle(5, 7));
    EXPECT_EQ(say("a", "d=5") + say("k", "d=5") + say("o", "d=5") + say("s", "e=5"), 0);
    // One row in each of the four tables, now with course 7.
    EXPECT_EQ(say("a", "d=7") + say("k", "d=7") + say("o", "d=7") + say("s", "e=7"), 4);
    EXPECT_EQ(vt.cevapAnahtari().getirFromPrimaryKey(x8.a)->b, 1760000000);  // untouched, not re-stamped
    // A moved row gets the new time, which marks it as changed.
    EXPECT_EQ(vt.cevapAnahtari().getirFromPrimaryKey(x5.a)->b, 1770000000);

    // The limit lies at 1000: an id of 999 still gives true, 1000 gives false. A course without an
    // id set counts as below it.
    EXPECT_TRUE(DersEntity{}.yeniTipSistem());
    DersEntity d;
    d.a = 999;
    EXPECT_TRUE(d.yeniTipSistem());
    d.a = 1000;
    EXPECT_FALSE(d.yeniTipSistem());
}

TEST_F(ModelTest, AnswerKeyLookupsAndDeletes)
{
    CevapAnahtariEntity ana, ek, sayisal;
    ana.c = 1, ana.d = 2, ana.e = 0, ana.f = 3, ana.h = 4;
    // Differs from ana only in l, which is not among the search values, so the lookup below may
    // return either of the two.
    ek = ana, ek.l = 1;
    sayisal.c = 1, sayisal.d = 2, sayisal.f = 4, sayisal.n = QString("1,5");
    for (auto* x : {&ana, &ek, &sayisal})
        ASSERT_TRUE(vt.cevapAnahtari().ekle(*x));
    const auto bulunan = vt.cevapAnahtari().getOzelCevapAnahtariEntity(2, 0, std::nullopt, 1, 3, 4);
    ASSERT_TRUE(bulunan.has_value());
    EXPECT_TRUE(bulunan->a == ana.a || bulunan->a == ek.a);
    EXPECT_EQ(vt.cevapAnahtari().getOzelCevapAnahtariEntity(2, 0, QString("1,5"), 1, 4, std::nullopt)->a, sayisal.a);
    // The same search as the line before except for the missing text. A missing value matches only
    // rows that have none; it does not mean that any value will do.
    EXPECT_FALSE(vt.cevapAnahtari().getOzelCevapAnahtariEntity(2, 0, std::nullopt, 1, 4, std::nullopt).has_value());
    // Exam 99 has no keys, yet the answer is true, unlike the delete of a student's net, which
    // gives false when there is nothing to delete.
    EXPECT_TRUE(vt.cevapAnahtari().silFromSinav(99));
    EXPECT_TRUE(vt.cevapAnahtari().silFromSinav(1));
    EXPECT_EQ(say("a"), 0);
    EXPECT_EQ(isaretler("a").size(), 3u);
}
