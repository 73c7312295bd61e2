/*
 * Tests how an exam's answer key is loaded, stored and used to score papers. Small tests judge
 * single entries in memory; the database tests save a form, load an exam into a service, store key
 * words and score papers, often loading again to see what was really stored. A key word has one
 * bit per option, from 2 for A to 32 for E, beside special words such as 1 for everyone correct
 * and -1 for cancelled. Hooks and catalogues are static, so the fixture resets them. A further
 * group compares the scoring with a plainly written second rule on random input.
 */
#include "morvena/view/cevap/cevap_servis.h"

#include "morvena/servis/standart_data_servis.h"
#include "morvenamodel/model/cevap_anahtari/cevap_anahtari_db_tablo.h"
#include "morvenamodel/model/kagit/kagit_db_tablo.h"
#include "morvenamodel/model/okul/okul_db_tablo.h"
#include "morvenamodel/model/optik_form/optik_form_db_tablo.h"
#include "morvenamodel/model/sinav/sinav_db_tablo.h"
#include "morvenamodel/tablo/sqlite_baglanti.h"
#include "morvenamodel/veritabani/veritabani.h"

#include "arayuz/io/kutu/genel_hive_servis.h"

#include "destek/bildirim_kaydi.h"
#include "destek/gorev_bekle.h"
#include "destek/test_ayar_ortami.h"
#include "destek/test_veritabani.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <iostream>
#include <random>

namespace {

using AnahtarPtr = std::shared_ptr<CevapAnahtariEntity>;

// Runs a coroutine to its end, so that a test can use the result as from a plain call. Tests that
// expect an error keep the task in a variable and hand it to hataBekle instead.
template <class T>
T bekle(QCoro::Task<T> t)
{
    return QCoro::waitFor(t);
}

// The default id of 1 makes the entry pass for a stored one; with id 0 it is an in-memory entry,
// which does not count as entered. Exam, course and booklet are left unset, so a caller that
// stores the entry fills in the exam and course first.
AnahtarPtr anahtar(int64_t soru, int64_t h, double k = 1.0, int64_t l = 0, int64_t m = 0, int64_t id = 1)
{
    auto x = std::make_shared<CevapAnahtariEntity>();
    x->a = id;
    x->f = soru;
    x->h = h;
    x->k = k;
    x->l = l;
    x->m = m;
    return x;
}

YanitData isaret(std::vector<int64_t> i) { return YanitData(0, 1, std::move(i)); }

TEST(CevapYargiTest, ChoiceAndTypedKeys)
{
    struct Durum {
        const char* ad;
        int64_t h;
        int64_t m;
        std::vector<int64_t> isaretler;
        bool dogru;
    };
    // Word 6 is A (2) plus B (4). With m 0 such a key takes A, B or both, even A twice, but fails
    // on a mark outside the set, -1 included. With m 1 the marks must be exactly A and B, once
    // each. A key with one option is exact too, which is why AA on A is wrong.
    const Durum durumlar[] = {
        {"word 1 blank", 1, 0, {}, true},
        {"A on A", 2, 0, {0}, true},
        {"AB on A", 2, 0, {0, 1}, false},
        {"AA on A", 2, 0, {0, 0}, false},
        {"A on OR AB", 6, 0, {0}, true},
        {"B on OR AB", 6, 0, {1}, true},
        {"AB on OR AB", 6, 0, {0, 1}, true},
        {"AA on OR AB", 6, 0, {0, 0}, true},
        {"AC on OR AB", 6, 0, {0, 2}, false},
        {"A on AND AB", 6, 1, {0}, false},
        {"AB on AND AB", 6, 1, {0, 1}, true},
        {"ABB on AND AB", 6, 1, {0, 1, 1}, false},
        {"-1 mark on OR AB", 6, 0, {0, -1}, false},
        {"cancelled", -1, 0, {0}, false},
        {"no key", 0, 0, {0}, false},
    };
    for (const Durum& d : durumlar) {
        CevapAnahtariEntity x;
        x.h = d.h;
        x.m = d.m;
        EXPECT_EQ(x.isDogruCoktanSecmeli(d.isaretler), d.dogru) << d.ad;
    }
    // A typed key is text, here an interval. With m 1 the value 3 lies inside and is right; with m
    // 0 the interval is no longer opened up, so 3 is wrong and the text "[1,5]" itself is right. A
    // null answer is wrong.
    CevapAnahtariEntity aralik;
    aralik.h = 0;
    aralik.n = QStringLiteral("[1,5]");
    aralik.m = 1;
    EXPECT_TRUE(aralik.isDogruSayisal(QStringLiteral("3"))) << "m 1 accepts a value inside the interval";
    aralik.m = 0;
    EXPECT_FALSE(aralik.isDogruSayisal(QStringLiteral("3")));
    EXPECT_TRUE(aralik.isDogruSayisal(QStringLiteral("[1,5]")));
    EXPECT_FALSE(aralik.isDogruSayisal(QString()));
}

TEST(CevapYargiTest, GroupsPointsAndEntries)
{
    CevapAnahtariKume tek;
    tek.anahtarlar = {anahtar(1, 2, 2.25)};
    // Points are shown with one decimal, and 2.25 is rounded up to 2.3.
    EXPECT_EQ(tek.getPuan(false), QStringLiteral("2.3"));
    CevapAnahtariKume iki;
    // The entry with word -2 holds the points for a wrong answer, so its 9.0 appears neither in
    // the text nor in the maximum, which stays at 5. Passing true turns the order round and parts
    // the numbers with a backslash.
    iki.anahtarlar = {anahtar(1, 2, 2.0), anahtar(1, 4, 5.0, 1), anahtar(1, -2, 9.0, 1)};
    EXPECT_EQ(iki.getPuan(false), QStringLiteral("2/5"));
    EXPECT_EQ(iki.getPuan(true), QStringLiteral("5\\2"));
    EXPECT_DOUBLE_EQ(iki.getMaksimumPuan(), 5.0);

    CevapAnahtariKume bellekte;
    bellekte.anahtarlar = {anahtar(1, 2, 1.0, 0, 0, 0)};
    EXPECT_FALSE(bellekte.isAnahtarGirilmis());
    EXPECT_TRUE(tek.isAnahtarGirilmis());

    // The first matching additional entry decides; wrong answers carry the wrong-answer points.
    const auto ana = anahtar(1, 2, 1.0);
    const auto ek1 = anahtar(1, 4, 3.0, 1);
    const auto ek2 = anahtar(1, 4, 7.0, 1);
    const auto ceza = anahtar(1, -2, -1.0, 1);
    const YanitData b = isaret({1});
    // The mark is B. The primary entry wants A, both additional ones want B, and the first of them
    // gives its 3.0 points; the 7.0 of the second is not reached, so the order of the list
    // matters.
    auto s = CevapAnahtariEntity::degerlendir(&b, {ana.get(), ek1.get(), ek2.get()}, false);
    EXPECT_TRUE(s.isDogru);
    EXPECT_DOUBLE_EQ(s.puan, 3.0);
    const YanitData c = isaret({2});
    // C matches nothing. The result still carries the primary entry's 1.0, and the -1.0 is
    // reported apart from it, so a caller has to look at isDogru before using the points.
    s = CevapAnahtariEntity::degerlendir(&c, {ana.get(), ceza.get()}, false);
    EXPECT_FALSE(s.isDogru);
    EXPECT_DOUBLE_EQ(s.puan, 1.0);
    EXPECT_EQ(s.yanlisPuan, -1.0);
    // A blank answer gets no wrong-answer points, even with such an entry in the list.
    const YanitData bos(0, 1);
    EXPECT_FALSE(CevapAnahtariEntity::degerlendir(&bos, {ana.get(), ceza.get()}, false).yanlisPuan);
}

TEST(CevapYargiTest, TextToAnswerWord)
{
    const QStringList harfler = {"A", "B", "C", "D", "E"};
    struct Durum {
        QString metin;
        int64_t kelime;
    };
    // Lower case letters are not read, so "bd" gives 0 while "BD" gives 4 + 16 = 20. The third
    // text is written in Cyrillic letters that look like A and C and still gives 2 + 8 = 10. An
    // unknown sign is passed over (A?E is 2 + 32 = 34), and a repeated letter sets its bit once.
    const Durum durumlar[] = {
        {"bd", 0}, {"BD", 20}, {QString::fromUtf8("АС"), 10}, {"A?E", 34}, {"AA", 2},
    };
    for (const Durum& d : durumlar)
        EXPECT_EQ(CevapServis::getCevapFromText(harfler, d.metin), d.kelime) << d.metin.toStdString();
}

// A real database with one school; forms are stored in it.
class CevapServisTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        testVeritabaniniAc(klasor.path());
        // The catalogues are static and would carry forms from one test into the next.
        StandartDataServis::kataloglar() = {};
        OkulEntity okul;
        okul.c = QStringLiteral("Okul");
        Veritabani::inst().okul().ekle(okul);
        // The id is read after ekle, which fills it in on the entity; formKaydet relies on the
        // same.
        okulId = okul.a;
        CevapServis::baglantilar() = {};
    }
    void TearDown() override
    {
        // Hooks set by a test hold references to its local variables, so they must be gone before
        // another test can call them. The database is closed here as well, before the temporary
        // folder is destroyed with the fixture.
        CevapServis::baglantilar() = {};
        Veritabani::inst().kapat();
    }

    // A course form makes e times f questions from such an area, numbered from ilk on: (8, 3, 5,
    // 11) gives 15 questions, the first of them number 11.
    static OptikFormAlanEntity cevapAlani(int64_t ders, int64_t e, int64_t f, int64_t ilk, const QString& harfler = "ABCDE")
    {
        OptikFormAlanEntity a;
        a.m = 5;
        a.d = ders;
        a.e = e;
        a.f = f;
        a.n = ilk;
        a.h = harfler;
        return a;
    }
    // The tests pass tur 1 for a general form, whose question count comes from the exam, and 2 for
    // a course form, whose areas set the count. The booklet area is added only when letters are
    // given. The id returned is the one the database gave.
    int64_t formKaydet(int64_t tur, std::vector<OptikFormAlanEntity> alanlar, const QString& kitapciklar = {})
    {
        OptikFormEntity form;
        form.c = QStringLiteral("Form");
        form.f = tur;
        form.alanlar = std::move(alanlar);
        if (!kitapciklar.isEmpty()) {
            OptikFormAlanEntity k;
            k.m = 4;
            k.h = kitapciklar;
            k.e = 1;
            k.f = 1;
            form.alanlar.push_back(k);
        }
        EXPECT_TRUE(Veritabani::inst().optikForm().ekle(form));
        return form.a;
    }
    // The exam exists in memory only, always under the id 900. Loading the same object again
    // therefore finds the keys stored before, and a test with a second exam must give that one
    // another id. A bolen of 0 means that wrong answers cost nothing.
    SinavPtr sinavYap(int64_t formId, int64_t soru = 0, int64_t bolen = 0)
    {
        auto s = std::make_shared<SinavEntity>();
        s->a = 900;
        s->c = QStringLiteral("Deneme");
        s->d = okulId;
        s->e = formId;
        s->h = soru;
        s->g = bolen;
        return s;
    }
    // Makes a new service each time, so what it holds comes from the database and the form, not
    // from an earlier service. Unless isSessiz is set, the load also deletes stored keys beyond
    // the form's questions.
    std::shared_ptr<CevapServis> yukle(SinavPtr s, bool isSessiz = false)
    {
        auto c = std::make_shared<CevapServis>();
        EXPECT_TRUE(bekle(c->setSinav(std::move(s), isSessiz)));
        return c;
    }
    // Stores a key for every question of the course and booklet from the words given.
    void anahtarGir(CevapServis& c, int64_t ders, int64_t kitapcik, const std::vector<int64_t>& kelimeler)
    {
        // Words are paired with entries by position, and the shorter list ends the loop. Three
        // words for four questions leave the fourth as an unsaved default, which scoring counts as
        // blank. An additional entry in the list would take up a place of its own.
        const auto l = c.getCevapAnahtari(ders, kitapcik);
        for (size_t i = 0; i < kelimeler.size() && i < l.size(); ++i) {
            l[i]->h = kelimeler[i];
            EXPECT_TRUE(bekle(c.cevapKaydet(l[i])));
        }
    }
    static KagitEntity kagit(int64_t sinav, int64_t ders, const QString& cevaplar, int64_t kitapcik = 0)
    {
        KagitEntity k;
        k.c = sinav;
        k.d = QStringLiteral("Ali");
        k.f = QStringLiteral("1");
        k.g = kitapcik;
        SonucEntity s;
        s.c = sinav;
        s.e = ders;
        s.f = cevaplar;
        k.sonuclar.push_back(s);
        return k;
    }

    TestAyarOrtami ayarlar;
    QTemporaryDir klasor;
    int64_t okulId = 0;
};

TEST_F(CevapServisTest, GeneralFormDefaultsPerBooklet)
{
    const int64_t formId = formKaydet(1, {cevapAlani(0, 4, 10, 1)}, QStringLiteral("AB"));
    auto c = yukle(sinavYap(formId, 40));
    // 40 questions in each of two booklets make 80 entries. The default of 2.5 points equals 100 /
    // 40, whereas a course form starts at one point a question.
    ASSERT_EQ(c->cevapAnahtarlari.size(), 80u);
    EXPECT_DOUBLE_EQ(c->cevapAnahtarlari.front()->k, 2.5);
    EXPECT_EQ(c->getCevapAnahtari(0, 1).back()->f, 40);
    EXPECT_EQ(c->getKitapcikHarf(1), QStringLiteral("B"));
    // Booklet 4 is beyond "AB" and falls back to the first letter. The course 77 is unknown too,
    // but on a general form the exam's own count is the answer.
    EXPECT_EQ(c->getKitapcikHarf(4), QStringLiteral("A"));
    EXPECT_EQ(c->getAlanSoruSayisi(77), 40);

    const int64_t formsuz = formKaydet(1, {cevapAlani(0, 4, 10, 1)});
    EXPECT_EQ(yukle(sinavYap(formsuz, 40))->cevapAnahtarlari.size(), 40u);

    auto bos = std::make_shared<CevapServis>();
    auto t = bos->setSinav(sinavYap(formsuz, 0), false);
    EXPECT_TRUE(hataBekle(t).has_value()) << "a general form's exam needs a question count";
}

TEST_F(CevapServisTest, CourseFormDefaultsAndShrink)
{
    // The third area has course 0, and a course form makes no keys for it.
    const int64_t formId = formKaydet(2, {cevapAlani(7, 1, 10, 1), cevapAlani(8, 3, 5, 11), cevapAlani(0, 1, 5, 30)});
    auto c = yukle(sinavYap(formId));
    EXPECT_EQ(c->getCevapAnahtari(7, 0).size(), 10u);
    ASSERT_EQ(c->getCevapAnahtari(8, 0).size(), 15u);
    EXPECT_EQ(c->getCevapAnahtari(8, 0).front()->f, 11);
    EXPECT_EQ(c->getCevapAnahtari(0, 0).size(), 0u);
    // Unlike on a general form, an unknown course has no questions here.
    EXPECT_EQ(c->getAlanSoruSayisi(99), 0);

    // Course 7 holds 20 stored questions plus one additional entry; the form then shrinks to 18.
    OptikFormEntity buyukForm;
    buyukForm.f = 2;
    // 2 times 10 questions for course 7; changing the 10 to 9 below leaves 18.
    buyukForm.alanlar = {cevapAlani(7, 2, 10, 1)};
    ASSERT_TRUE(Veritabani::inst().optikForm().ekle(buyukForm));
    auto s = sinavYap(buyukForm.a);
    {
        // The service lives in this block only, so the later loads start from the 21 stored rows.
        auto y = yukle(s);
        anahtarGir(*y, 7, 0, std::vector<int64_t>(20, 2));
        auto ek = anahtar(3, 4, 2.0, 1, 0, 0);
        ek->c = s->a;
        ek->d = 7;
        ASSERT_TRUE(bekle(y->cevapKaydet(ek)));
    }
    auto kayitli = Veritabani::inst().cevapAnahtari().listeleFromSinav(s->a);
    ASSERT_EQ(kayitli.size(), 21u);
    auto kucukForm = Veritabani::inst().optikForm().getirFromUid(buyukForm.a, true);
    ASSERT_TRUE(kucukForm);
    for (auto& a : kucukForm->alanlar)
        if (a.m == 5)
            a.f = 9;
    ASSERT_TRUE(Veritabani::inst().optikForm().guncelle(*kucukForm));
    // The quiet load comes first because the normal one deletes. That one removes questions 19 and
    // 20 and leaves 18 primary entries plus the additional entry of question 3, which is 19 rows.
    yukle(s, true);
    EXPECT_EQ(Veritabani::inst().cevapAnahtari().listeleFromSinav(s->a).size(), 21u) << "quiet load deletes nothing";
    auto y = yukle(s);
    EXPECT_EQ(Veritabani::inst().cevapAnahtari().listeleFromSinav(s->a).size(), 19u);
    EXPECT_EQ(y->getCevapAnahtari(7, 0).size(), 19u);
    EXPECT_EQ(y->getCevapAnahtari(7, 0).back()->f, 18);
}

TEST_F(CevapServisTest, MissingSchoolOrForm)
{
    const int64_t formId = formKaydet(2, {cevapAlani(7, 1, 5, 1)});
    auto okulsuz = sinavYap(formId);
    okulsuz->d = 12345;
    auto formsuz = sinavYap(4242);

    {
        // Limited to this block, so that the warning expected here is not counted by the second
        // recorder below.
        BildirimKaydi kayit;
        int geri = 0;
        CevapServis::baglantilar().geriDon = [&] { ++geri; };
        auto c = std::make_shared<CevapServis>();
        // A quiet load reports a missing school or form by its return value alone: no warning and
        // no step back. The normal load with no prompt installed does both, once each.
        EXPECT_FALSE(bekle(c->setSinav(okulsuz, true)));
        EXPECT_FALSE(bekle(c->setSinav(formsuz, true)));
        EXPECT_EQ(geri, 0);
        EXPECT_TRUE(kayit.uyarilar().isEmpty());
        EXPECT_FALSE(bekle(c->setSinav(formsuz, false)));
        EXPECT_EQ(geri, 1);
        ASSERT_EQ(kayit.uyarilar().size(), 1) << "without a prompt the reason is shown";
    }
    QString neden;
    SinavPtr verilen;
    // The parameters are taken by value, so the coroutine has its own copies. The captures live in
    // the lambda, which the static hook keeps until TearDown. The load still returns false
    // although the prompt answers true.
    CevapServis::baglantilar().sinaviGuncelleyin = [&](QString n, SinavPtr s) -> QCoro::Task<bool> {
        neden = n;
        verilen = s;
        co_return true;
    };
    BildirimKaydi kayit;
    auto c = std::make_shared<CevapServis>();
    EXPECT_FALSE(bekle(c->setSinav(okulsuz, false)));
    EXPECT_EQ(verilen, okulsuz);
    EXPECT_FALSE(neden.isEmpty());
    EXPECT_TRUE(kayit.uyarilar().isEmpty());
}

TEST_F(CevapServisTest, ReferenceCopyAndStoreFlag)
{
    const int64_t formId = formKaydet(2, {cevapAlani(7, 1, 10, 1)}, QStringLiteral("AB"));
    auto s = sinavYap(formId);
    {
        auto c = yukle(s);
        // Question 7 of booklet A gets the word 8 (C) and 4 points; question 2 of booklet B is
        // then pointed at it. After a new load the second entry shows the same word, points and
        // letter.
        auto a7 = c->getCevapAnahtariEntity(7, 7, 0, true).front();
        a7->h = 8;
        a7->k = 4.0;
        ASSERT_TRUE(bekle(c->cevapKaydet(a7)));
        auto b2 = c->getCevapAnahtariEntity(2, 7, 1, true).front();
        b2->g = 7;
        ASSERT_TRUE(bekle(c->cevapKaydet(b2)));
    }
    auto c = yukle(s);
    auto b2 = c->getCevapAnahtariEntity(2, 7, 1, true).front();
    EXPECT_EQ(b2->h, 8);
    EXPECT_DOUBLE_EQ(b2->k, 4.0);
    EXPECT_EQ(c->getCevapAd(*b2), QStringLiteral("C"));

    struct Durum {
        int64_t h;
        const char* n;
        int64_t beklenen;
    };
    // The entry starts with m 1. Storing clears it for word 2, which has a single option, and
    // keeps it for word 6 with two options and for a text key. The callback comes once per save.
    for (const Durum d : {Durum{2, "", 0}, Durum{6, "", 1}, Durum{0, "12345", 1}}) {
        auto x = anahtar(1, d.h, 1.0, 0, 1, 0);
        x->c = s->a;
        x->n = QString::fromLatin1(d.n);
        int bildirilen = 0;
        c->anahtarKaydedildi = [&](const CevapAnahtariEntity&) { ++bildirilen; };
        ASSERT_TRUE(bekle(c->cevapKaydet(x)));
        EXPECT_EQ(x->m, d.beklenen);
        EXPECT_EQ(bildirilen, 1);
    }
}

TEST_F(CevapServisTest, ScoringStoredAndReadBack)
{
    // 15 questions, divisor 4: 10 correct, 4 wrong, 1 blank.
    const int64_t formId = formKaydet(2, {cevapAlani(7, 1, 15, 1)});
    auto s = sinavYap(formId, 0, 4);
    auto c = yukle(s);
    anahtarGir(*c, 7, 0, std::vector<int64_t>(15, 2));
    // One point a question: 10 right less 4 / 4 gives 9, for the net and for the points alike. The
    // figures are checked on the paper read back, so the store is tested as well as the sum.
    KagitEntity k = kagit(s->a, 7, "0,0,0,0,0,0,0,0,0,0,1,1,1,1,-1");
    ASSERT_TRUE(Veritabani::inst().kagit().ekle(k));
    ASSERT_TRUE(bekle(c->kagitlariDegerlendir()));
    const auto okunan = Veritabani::inst().kagit().listeleFromSinav(s->a);
    ASSERT_EQ(okunan.size(), 1u);
    const SonucEntity& r = okunan.front().sonuclar.front();
    EXPECT_EQ(r.g, 10);
    EXPECT_EQ(r.h, 4);
    EXPECT_EQ(r.k, 1);
    EXPECT_DOUBLE_EQ(r.l, 9.0);
    EXPECT_DOUBLE_EQ(r.m, 9.0);
}

// Re-scoring the exam writes only the results whose scores changed, and stamps only their papers.
TEST_F(CevapServisTest, RescoreWritesOnlyChangedResults)
{
    const int64_t formId = formKaydet(2, {cevapAlani(7, 1, 3, 1), cevapAlani(8, 1, 3, 4)});
    auto s = sinavYap(formId);
    auto c = yukle(s);
    anahtarGir(*c, 7, 0, {2, 2, 2});
    anahtarGir(*c, 8, 0, {2, 2, 2});
    for (const auto& [numara, yedi] : {std::pair{"11", "-1,0,0"}, std::pair{"22", "1,1,1"}}) {
        KagitEntity k = kagit(s->a, 7, QString::fromLatin1(yedi));
        k.f = QString::fromLatin1(numara);
        SonucEntity sekiz = k.sonuclar.front();
        sekiz.e = 8;
        sekiz.f = QStringLiteral("0,0,0");
        k.sonuclar.push_back(sekiz);
        ASSERT_TRUE(Veritabani::inst().kagit().ekle(k));
    }
    // This first scoring gives the papers their scores before the triggers are set up, so that
    // only later writes are logged.
    ASSERT_TRUE(bekle(c->kagitlariDegerlendir()));
    SqliteBaglanti& b = Veritabani::inst().baglanti();
    // A temporary table and temporary triggers belong to this connection and never reach the
    // database file. They log each updated row of s and d, whoever writes it.
    b.calistir("CREATE TEMP TABLE yazilan (t TEXT, a INTEGER)");
    b.calistir("CREATE TEMP TRIGGER sonuc_yazildi AFTER UPDATE ON s BEGIN INSERT INTO yazilan VALUES ('s', new.e); END");
    b.calistir("CREATE TEMP TRIGGER kagit_yazildi AFTER UPDATE ON d BEGIN INSERT INTO yazilan VALUES ('d', new.f); END");
    // Reading also empties the log, so each call gives the writes since the last one, in the order
    // they were made.
    auto yazilanlar = [&b] {
        QStringList l;
        for (const SqlMap& r : b.sorgula("SELECT t, a FROM yazilan ORDER BY rowid"))
            l << r.metinOlarak("t") + QLatin1Char(':') + r.metinOlarak("a");
        b.calistir("DELETE FROM yazilan");
        return l;
    };
    // Nothing changed: nothing written.
    auto y = yukle(s, true);
    ASSERT_TRUE(bekle(y->kagitlariDegerlendir()));
    EXPECT_EQ(yazilanlar(), QStringList());
    // Course 7's first question becomes B: only the second paper's course-7 result changes (the
    // first left it blank).
    anahtarGir(*y, 7, 0, {4});
    ASSERT_TRUE(bekle(y->anahtariYenile()));
    ASSERT_TRUE(bekle(y->kagitlariDegerlendir()));
    // With B as the key, the second paper's "1,1,1" goes from three wrong to one right and two
    // wrong. Course 8 is the same as before, and the result is written before its paper is
    // stamped.
    EXPECT_EQ(yazilanlar(), (QStringList{QStringLiteral("s:7"), QStringLiteral("d:22")}));
    // Must stay last: the triggers remain and would insert into a table that is gone if s or d
    // were updated afterwards.
    b.calistir("DROP TABLE yazilan");
}

// Re-scoring the stored papers reads their answers texts in place; every stored result must equal
// scoring the paper as it was read before, in memory. Texts of every shape: short, long, empty,
// typed items, junk, a text stored as a number; a course form with a typed course and a general
// form whose results still carry a course. Fixed seeds.
TEST_F(CevapServisTest, StoredRescoreEqualsScoringThePaper)
{
    OptikFormAlanEntity yazili = cevapAlani(8, 1, 5, 9);
    yazili.s = 1;
    struct Durum {
        const char* ad;
        int64_t tur;
        std::vector<OptikFormAlanEntity> alanlar;
        int64_t soru;
        std::vector<int64_t> dersler;
    };
    const std::vector<Durum> durumlar = {
        {"course form", 2, {cevapAlani(7, 1, 8, 1), yazili}, 0, {7, 8}},
        {"general form", 1, {cevapAlani(7, 1, 10, 1)}, 10, {7, 0, 7}},
    };
    const QStringList isaretler = {"", "-1", "0", "1", "2", "3", "4", "5", "1:3", "0:-1", "x", "007", "+1"};
    const QStringList yazilar = {"", "12", "3#5", "0#75", "abc", "-7", "4", " 1"};
    const QStringList anahtarYazilari = {"12", "3,5", "3/4", "[1,5]", "-7", "abc"};
    int64_t sinavNo = 900;
    int dogrular = 0, yanlislar = 0;
    for (unsigned tohum : {1u, 2u, 3u}) {
        for (const Durum& d : durumlar) {
            SCOPED_TRACE(::testing::Message() << d.ad << ", seed " << tohum);
            std::mt19937 r(tohum);
            // Both ends are included. The standard fixes the numbers of mt19937 but not those of
            // the distribution, so a seed repeats its run with the same standard library, not
            // across different ones.
            auto zar = [&](int a, int b) { return std::uniform_int_distribution<int>(a, b)(r); };
            auto s = sinavYap(formKaydet(d.tur, d.alanlar, QStringLiteral("AB")), d.soru, zar(0, 4));
            // The rounds share one database, so each needs its own exam id, or it would read the
            // keys and papers of earlier rounds.
            s->a = ++sinavNo;
            auto c = yukle(s, true);
            for (const AnahtarPtr& x : c->cevapAnahtarlari) {
                const int tur = zar(0, 9);
                // One in ten each for everyone correct, cancelled and no key. Otherwise an even
                // word from 2 to 62, which is any non-empty choice among A to E; bit 0 stays
                // clear, as 1 alone has its own meaning.
                x->h = tur == 0 ? 1 : tur == 1 ? -1 : tur == 2 ? 0 : zar(1, 31) * 2;
                if (x->d == 8 && tur > 2)
                    x->n = anahtarYazilari[zar(0, int(anahtarYazilari.size()) - 1)];
                ASSERT_TRUE(bekle(c->cevapKaydet(x)));
            }
            for (int p = 0; p < 12; ++p) {
                KagitEntity k = kagit(s->a, d.dersler.front(), {}, zar(0, 1));
                k.sonuclar.clear();
                for (int64_t ders : d.dersler) {
                    const QStringList& kaynak = ders == 8 ? yazilar : isaretler;
                    QStringList parcalar;
                    // Up to 13 items against areas of 5, 8 or 10 questions, so texts come out
                    // empty, too short and too long. The first paper gets the bare text 3 instead,
                    // which can be stored as a number.
                    const int adet = zar(0, 13);
                    for (int i = 0; i < adet; ++i)
                        parcalar << kaynak[zar(0, int(kaynak.size()) - 1)];
                    SonucEntity sonuc;
                    sonuc.c = s->a;
                    sonuc.e = ders;
                    sonuc.f = p == 0 ? QStringLiteral("3") : parcalar.join(QLatin1Char(','));
                    k.sonuclar.push_back(sonuc);
                }
                ASSERT_TRUE(Veritabani::inst().kagit().ekle(k));
            }
            // Must be read before the re-score: these unscored copies are what the second service
            // scores in memory, to be compared with the rows the first service wrote.
            const auto once = Veritabani::inst().kagit().listeleFromSinav(s->a);
            ASSERT_TRUE(bekle(yukle(s, true)->kagitlariDegerlendir()));
            const auto sonra = Veritabani::inst().kagit().listeleFromSinav(s->a);
            auto taze = yukle(s, true);
            ASSERT_EQ(once.size(), sonra.size());
            for (size_t i = 0; i < once.size(); ++i) {
                KagitEntity k = once[i];
                bekle(taze->degerlendir(k));
                ASSERT_EQ(k.sonuclar.size(), sonra[i].sonuclar.size());
                for (size_t j = 0; j < k.sonuclar.size(); ++j) {
                    const SonucEntity& a = k.sonuclar[j];
                    const SonucEntity& b = sonra[i].sonuclar[j];
                    SCOPED_TRACE(::testing::Message() << "paper " << i << ", result " << j << ": " << b.f.toStdString());
                    EXPECT_EQ(a.e, b.e);
                    EXPECT_EQ(a.g, b.g);
                    EXPECT_EQ(a.h, b.h);
                    EXPECT_EQ(a.k, b.k);
                    EXPECT_DOUBLE_EQ(a.l, b.l);
                    EXPECT_DOUBLE_EQ(a.m, b.m);
                    dogrular += b.g > 0;
                    yanlislar += b.h > 0;
                }
            }
        }
    }
    // Without some right and some wrong answers, the comparison could pass on blank results alone.
    EXPECT_GT(dogrular, 0);
    EXPECT_GT(yanlislar, 0);
}

TEST_F(CevapServisTest, ScoringRules)
{
    const int64_t formId = formKaydet(2, {cevapAlani(7, 1, 4, 1)});
    struct Durum {
        const char* ad;
        int64_t bolen;
        std::vector<int64_t> kelimeler;
        QString cevaplar;
        int64_t dogru, yanlis, bos;
        double net, puan;
    };
    // In the first row the fourth question has no stored key: two right, one wrong, one blank, net
    // 2 - 1/3. In the fourth row question 1 is cancelled and counts as blank, question 2 is right
    // for everyone though left unmarked, and the other two are blank. Items missing from a short
    // text are blank, and items past the fourth are ignored.
    const Durum durumlar[] = {
        // The form holds 4 questions; a question whose key was never stored counts as blank.
        {"divisor 3", 3, {2, 2, 2}, "0,0,1,0", 2, 1, 1, 2.0 - 1.0 / 3.0, 2.0 - 1.0 / 3.0},
        {"divisor 0", 0, {2, 2, 2}, "0,0,1", 2, 1, 1, 2.0, 2.0},
        {"divisor -2 counts as 0", -2, {2, 2, 2}, "0,1,1", 1, 2, 1, 1.0, 1.0},
        {"cancelled and everyone", 4, {-1, 1, 2}, "0,-1,-1", 1, 0, 3, 1.0, 1.0},
        {"short answers text", 0, {2, 2, 2, 2}, "0,0", 2, 0, 2, 2.0, 2.0},
        {"long answers text", 0, {2, 2, 2, 2}, "0,0,0,0,0,0,0", 4, 0, 0, 4.0, 4.0},
    };
    for (const Durum& d : durumlar) {
        auto s = sinavYap(formId, 0, d.bolen);
        // The id is put together from the divisor, the number of words and the length of the text,
        // which gives these rows six different exams. A new row that agrees with another in all
        // three would share its stored keys.
        s->a = 1000 + d.bolen + int64_t(d.kelimeler.size()) * 10 + d.cevaplar.size() * 100;
        auto c = yukle(s);
        anahtarGir(*c, 7, 0, d.kelimeler);
        KagitEntity k = kagit(s->a, 7, d.cevaplar);
        bekle(c->degerlendir(k));
        const SonucEntity& r = k.sonuclar.front();
        EXPECT_EQ(r.g, d.dogru) << d.ad;
        EXPECT_EQ(r.h, d.yanlis) << d.ad;
        EXPECT_EQ(r.k, d.bos) << d.ad;
        EXPECT_DOUBLE_EQ(r.l, d.net) << d.ad;
        EXPECT_DOUBLE_EQ(r.m, d.puan) << d.ad;
    }
}

TEST_F(CevapServisTest, WrongAnswerEntryAdditionalAndDefaults)
{
    const int64_t formId = formKaydet(2, {cevapAlani(7, 1, 3, 1)});
    auto s = sinavYap(formId, 0, 4);
    auto c = yukle(s);
    // No key has been stored yet, so the entries are the defaults made on loading, and marked
    // answers cost nothing.
    KagitEntity yalnizVarsayilan = kagit(s->a, 7, "0,1,2");
    bekle(c->degerlendir(yalnizVarsayilan));
    EXPECT_EQ(yalnizVarsayilan.sonuclar.front().k, 3) << "in-memory defaults count as blank";
    EXPECT_DOUBLE_EQ(yalnizVarsayilan.sonuclar.front().m, 0.0);

    anahtarGir(*c, 7, 0, {2, 2, 2});
    auto ceza = anahtar(1, -2, -0.5, 1, 0, 0);
    ceza->c = s->a;
    ceza->d = 7;
    ASSERT_TRUE(bekle(c->cevapKaydet(ceza)));
    auto ek = anahtar(2, 4, 3.0, 1, 0, 0);
    ek->c = s->a;
    ek->d = 7;
    ASSERT_TRUE(bekle(c->cevapKaydet(ek)));
    c = yukle(s);
    // Question 1 is B on A: wrong, and the entry's -0.5 takes the place of the usual 1 / 4
    // deduction. Question 2 is B, which the additional entry accepts for 3 points. Question 3 is
    // blank. Together 2.5.
    KagitEntity k = kagit(s->a, 7, "1,1,-1");
    bekle(c->degerlendir(k));
    const SonucEntity& r = k.sonuclar.front();
    EXPECT_EQ(r.g, 1);
    EXPECT_EQ(r.h, 1);
    EXPECT_EQ(r.k, 1);
    EXPECT_DOUBLE_EQ(r.m, 3.0 - 0.5);
}

TEST_F(CevapServisTest, GeneralFormRepairAndQuestionState)
{
    // The area carries course 7 although a general form keeps its key under course 0. After
    // loading and scoring, both the stored form and the paper's result have moved to course 0.
    const int64_t formId = formKaydet(1, {cevapAlani(7, 1, 5, 1)});
    auto s = sinavYap(formId, 5);
    auto c = yukle(s);
    anahtarGir(*c, 0, 0, {2, 2, 2, 2, 2});
    KagitEntity k = kagit(s->a, 7, "0,1,-1,0,0");
    bekle(c->degerlendir(k));
    EXPECT_EQ(k.sonuclar.front().e, 0);
    EXPECT_EQ(k.sonuclar.front().g, 3);
    const auto kayitli = Veritabani::inst().optikForm().getirFromUid(formId, true);
    ASSERT_TRUE(kayitli);
    for (const auto& a : kayitli->alanlar)
        if (a.m == 5) {
            EXPECT_EQ(a.d, 0);
        }

    // Booklet 1's question 9 refers to question 5 of the first booklet.
    const int64_t kf = formKaydet(2, {cevapAlani(7, 1, 10, 1)}, QStringLiteral("AB"));
    auto ks = sinavYap(kf);
    ks->a = 901;
    auto kc = yukle(ks);
    auto b5 = kc->getCevapAnahtariEntity(5, 7, 1, true).front();
    b5->g = 9;
    ASSERT_TRUE(bekle(kc->cevapKaydet(b5)));
    auto b9 = kc->getCevapAnahtariEntity(9, 7, 1, true).front();
    b9->g = 5;
    b9->h = 4;
    ASSERT_TRUE(bekle(kc->cevapKaydet(b9)));
    // Only the ninth answer is marked, with B. Asked for question 5, the service follows the
    // reference to question 9 of this booklet, whose word is 4, and finds it right. Question 2 is
    // unmarked, and course 8 has no questions at all.
    KagitEntity kk = kagit(ks->a, 7, "-1,-1,-1,-1,-1,-1,-1,-1,1,-1", 1);
    bekle(kc->degerlendir(kk));
    EXPECT_EQ(kc->soruyuDegerlendir(7, kk, 5), SoruYanitDurumType::dogru);
    EXPECT_EQ(kc->soruyuDegerlendir(7, kk, 2), SoruYanitDurumType::bos);
    EXPECT_EQ(kc->soruyuDegerlendir(8, kk, 5), SoruYanitDurumType::bulunamadi);
}

// A built-in general form has no row: results still carrying a course re-score against the
// course-0 key, and nothing is rolled back.
TEST_F(CevapServisTest, BuiltInGeneralFormRescoresResultsThatCarryACourse)
{
    auto hazir = std::make_shared<OptikFormEntity>();
    hazir->a = 5;
    hazir->c = QStringLiteral("Hazır");
    hazir->f = 1;
    hazir->alanlar = {cevapAlani(0, 1, 40, 1)};
    StandartDataServis::formlar().push_back(hazir);
    // Empties the static form list on leaving the test, also when a failed ASSERT returns early.
    struct Birak {
        ~Birak() { StandartDataServis::formlar().clear(); }
    } birak;
    auto s = sinavYap(hazir->a, 4);
    Veritabani::inst().sinav().ekle(*s);
    auto c = yukle(s);
    anahtarGir(*c, 0, 0, {2, 4, 8, 16});
    // The keys are A, B, C, D. The first paper has four right; the second has A and D right, A on
    // B wrong and one blank, which gives the pairs (4, 0) and (2, 1).
    for (const char* cevaplar : {"0,1,2,3", "0,0,-1,3"}) {
        KagitEntity k = kagit(s->a, 7, QString::fromLatin1(cevaplar));
        ASSERT_TRUE(Veritabani::inst().kagit().ekle(k));
    }
    auto yeni = yukle(s, true);
    ASSERT_TRUE(bekle(yeni->anahtariYenile()));
    auto t = yeni->kagitlariDegerlendir();
    EXPECT_FALSE(hataBekle(t).has_value()) << "the re-score was not rolled back";
    std::vector<std::pair<int64_t, int64_t>> sonuclar;
    for (const KagitEntity& k : Veritabani::inst().kagit().listeleFromSinav(s->a))
        for (const SonucEntity& r : k.sonuclar) {
            EXPECT_EQ(r.e, 0);
            sonuclar.emplace_back(r.g, r.k);
        }
    // Sorted because the order in which papers are read back is not what is tested.
    std::sort(sonuclar.begin(), sonuclar.end());
    EXPECT_EQ(sonuclar, (std::vector<std::pair<int64_t, int64_t>>{{2, 1}, {4, 0}}));
}

// Typed answers that are no number are ordinary wrong answers: judged, counted, never logged.
TEST_F(CevapServisTest, TypedTextsThatAreNoNumberLeaveNoLogRecord)
{
    OptikFormAlanEntity alan = cevapAlani(7, 1, 6, 1);
    alan.s = 1;
    const int64_t formId = formKaydet(2, {alan});
    auto s = sinavYap(formId);
    auto c = yukle(s);
    const QStringList anahtarlar = {"12", "[1,5]", "3/4", "12", "-7", "abc"};
    const auto l = c->getCevapAnahtari(7, 0);
    ASSERT_EQ(l.size(), 6u);
    for (size_t i = 0; i < l.size(); ++i) {
        l[i]->n = anahtarlar[qsizetype(i)];
        l[i]->m = i == 1 ? 1 : 0;  // question 2 takes any value inside [1,5]
        ASSERT_TRUE(bekle(c->cevapKaydet(l[i])));
    }
    const auto once = GenelHiveServis::_log().length();
    KagitEntity k = kagit(s->a, 7, QStringLiteral("abc,4,0#75,x y,,abc"));
    // The parsed answers are cleared before each round, so that the text is read anew. The rounds
    // repeat because even one log record for a text would then show up many times.
    for (int i = 0; i < 50; ++i) {
        k.sonuclar.front().yanitlar.clear();
        bekle(c->degerlendir(k));
    }
    const SonucEntity& r = k.sonuclar.front();
    EXPECT_EQ(r.g, 3);  // 4 in [1,5], 0,75 = 3/4, abc = abc
    EXPECT_EQ(r.h, 2);
    EXPECT_EQ(r.k, 1);
    EXPECT_EQ(GenelHiveServis::_log().length(), once);
}

TEST_F(CevapServisTest, KeyCoverageRatio)
{
    const int64_t formId = formKaydet(2, {cevapAlani(7, 1, 38, 1), cevapAlani(8, 1, 5, 39)});
    auto s = sinavYap(formId);
    auto c = yukle(s);
    EXPECT_DOUBLE_EQ(c->getDersAnahtarGirilenCevapOrani(7, 40), 1.0) << "no key entered";
    std::vector<int64_t> k(38, 2);
    k[0] = k[1] = -1;
    anahtarGir(*c, 7, 0, k);
    // Two of the 38 questions are cancelled, so 36 keys stand against the 40 questions passed in.
    EXPECT_DOUBLE_EQ(c->getDersAnahtarGirilenCevapOrani(7, 40), 40.0 / 36.0);
    anahtarGir(*c, 8, 0, {2, 2, 2, 2, 2});
    // A second, additional entry for each of the five questions, put into the service without
    // being stored. If they were counted, the ratio would no longer be 5 / 5.
    for (int64_t i = 39; i < 44; ++i) {
        auto ek = anahtar(i, 4, 1.0, 1, 0, 0);
        ek->c = s->a;
        ek->d = 8;
        c->cevapAnahtarlari.push_back(ek);
    }
    EXPECT_DOUBLE_EQ(c->getDersAnahtarGirilenCevapOrani(8), 1.0) << "custom answers do not count";
}

TEST_F(CevapServisTest, NoPapersWarns)
{
    const int64_t formId = formKaydet(2, {cevapAlani(7, 1, 5, 1)});
    auto c = yukle(sinavYap(formId));
    BildirimKaydi kayit;
    // With no papers the call returns false and shows one warning.
    EXPECT_FALSE(bekle(c->kagitlariDegerlendir(true)));
    EXPECT_EQ(kayit.uyarilar().size(), 1);
}

}  // namespace

namespace {

// The scoring rule restated plainly, for the cross-check below.
bool kuralSecenekTutar(const CevapAnahtariEntity& x, std::vector<int64_t> isaretler)
{
    if (x.h == 1)
        return true;
    if (x.h <= 0 || isaretler.empty())
        return false;
    std::vector<int64_t> secenekler;
    // Bit i + 1 stands for option i, so word 10 gives {0, 2}. The list comes out in rising order,
    // which the comparison at the end needs.
    for (int64_t i = 0; i < 6; ++i)
        if (x.h & (int64_t(1) << (i + 1)))
            secenekler.push_back(i);
    // A single option is judged exactly even with m 0: A marked twice on word 2 is {0, 0} against
    // {0} and fails, while on word 6 each mark is only looked up in the set.
    const bool veya = x.m != 1 && secenekler.size() >= 2;
    if (veya) {
        for (int64_t i : isaretler)
            if (std::find(secenekler.begin(), secenekler.end(), i) == secenekler.end())
                return false;
        return true;
    }
    std::sort(isaretler.begin(), isaretler.end());
    return isaretler == secenekler;
}

struct KuralSonuc {
    int64_t dogru = 0, yanlis = 0, bos = 0;
    double net = 0.0, puan = 0.0;
};

// Expects entries of one course and one booklet; entries are matched by question number alone.
// Within a question their order counts: the first matching additional entry wins, and the last
// primary one is used.
KuralSonuc kuralaGore(const std::vector<AnahtarPtr>& anahtarlar, const std::vector<std::vector<int64_t>>& cevaplar,
                      int64_t bolen)
{
    KuralSonuc s;
    for (size_t q = 0; q < cevaplar.size(); ++q) {
        std::vector<AnahtarPtr> soru;
        for (const auto& x : anahtarlar)
            if (x->f == int64_t(q) + 1)
                soru.push_back(x);
        // A question without any entry adds to none of the three counts, unlike one whose entry is
        // empty, which is blank.
        if (soru.empty())
            continue;
        CevapAnahtariEntity bos;
        const CevapAnahtariEntity* p = &bos;
        bool girilmis = false;
        for (const auto& x : soru) {
            if (x->l != 1)
                p = x.get();
            // One stored entry with a real word is enough, primary or additional. An entry holding
            // only wrong-answer points does not make a question judged.
            if (x->a > 0 && x->h != 0 && x->h != -2)
                girilmis = true;
        }
        std::vector<int64_t> isaret;
        for (int64_t i : cevaplar[q])
            if (i != -1)
                isaret.push_back(i);
        const bool bosBirakildi = isaret.empty();
        // Comes before the blank and no-key tests, so a question that is right for everyone gives
        // its points to an unmarked paper and to an unsaved key as well.
        if (p->h == 1) {
            ++s.dogru;
            s.puan += p->k;
            continue;
        }
        if (p->h == -1 || bosBirakildi || !girilmis) {
            ++s.bos;
            continue;
        }
        std::optional<double> eslesen;
        std::optional<double> ceza;
        for (const auto& x : soru) {
            if (x->l == 1 && x->h == -2)
                ceza = x->k;
            else if (x->l == 1 && !eslesen && kuralSecenekTutar(*x, cevaplar[q]))
                eslesen = x->k;
        }
        // The primary entry is tried only when no additional one matched, so an additional entry's
        // points win when both accept the marks.
        if (!eslesen && kuralSecenekTutar(*p, cevaplar[q]))
            eslesen = p->k;
        if (eslesen) {
            ++s.dogru;
            s.puan += *eslesen;
        } else {
            ++s.yanlis;
            // An entry of its own for wrong answers replaces the divisor's share even when its
            // points are 0. The net below takes no notice of it and uses the divisor alone.
            if (ceza)
                s.puan += *ceza;
            else if (bolen > 0)
                s.puan -= p->k / double(bolen);
        }
    }
    s.net = bolen > 0 ? double(s.dogru) - double(s.yanlis) / double(bolen) : double(s.dogru);
    return s;
}

// Marks of one question are joined by colons and questions by commas, with -1 for no mark: {0, 2},
// {}, {1} becomes "0:2,-1,1".
QString cevapMetni(const std::vector<std::vector<int64_t>>& cevaplar)
{
    QStringList parcalar;
    for (const auto& c : cevaplar) {
        QStringList i;
        for (int64_t x : c)
            i << QString::number(x);
        parcalar << (i.isEmpty() ? QStringLiteral("-1") : i.join(QLatin1Char(':')));
    }
    return parcalar.join(QLatin1Char(','));
}

// Fixed seeds, so that a failure comes back on every run; 0 draws one afresh and prints it.
class CevapPuanlamaCaprazTest : public ::testing::TestWithParam<unsigned> {};

INSTANTIATE_TEST_SUITE_P(Tohum, CevapPuanlamaCaprazTest, ::testing::Values(1u, 2u, 3u, 20240917u, 0u));

TEST_P(CevapPuanlamaCaprazTest, MatchesThePlainRule)
{
    unsigned tohum = GetParam();
    if (tohum == 0) {
        tohum = std::random_device{}();
        std::cout << "[ seed     ] " << tohum << std::endl;
    }
    std::mt19937 r(tohum);
    auto zar = [&](int a, int b) { return std::uniform_int_distribution<int>(a, b)(r); };
    const int soruSayisi = 12;
    for (int tur = 0; tur < 400; ++tur) {
        SCOPED_TRACE(::testing::Message() << "seed " << tohum << ", round " << tur);
        // No database is opened: form, exam and keys are set directly on the service, so only the
        // scoring itself is under test.
        CevapServis c;
        c.optikForm.f = 2;
        OptikFormAlanEntity alan;
        alan.m = 5;
        alan.d = 7;
        alan.e = 1;
        alan.f = soruSayisi;
        alan.n = 1;
        alan.h = QStringLiteral("ABCDE");
        c.optikForm.alanlar = {alan};
        // -1 and 0 are drawn too, and neither may lead to a deduction or a division.
        c.sinav->g = zar(-1, 4);
        const int64_t kitapcik = zar(0, 3);
        std::vector<AnahtarPtr> bu;
        // All four booklets get keys, but only those of the paper's booklet go to the plain rule.
        // An entry taken from another booklet would therefore show as a difference.
        for (int64_t k = 0; k < 4; ++k) {
            for (int q = 1; q <= soruSayisi; ++q) {
                if (zar(0, 9) == 0)
                    continue;  // no entry at all
                const int sayi = zar(1, 4);
                for (int j = 0; j < sayi; ++j) {
                    const int tur2 = zar(0, 9);
                    const int64_t h = tur2 == 0 ? 1 : tur2 == 1 ? -1 : tur2 == 2 ? 0 : tur2 == 3 ? -2 : zar(1, 31) * 2;
                    // Points run from 0 to 2 in halves, and from -2 to 0 for a wrong-answer entry.
                    // Later entries of a question may be primary as well, and about one in six has
                    // id 0, as if never stored.
                    auto x = anahtar(q, h, zar(0, 4) * 0.5 - (h == -2 ? 2.0 : 0.0), j == 0 ? 0 : zar(0, 1), zar(0, 1),
                                     zar(0, 5) == 0 ? 0 : 1);
                    // This can turn the first entry into an additional one and leave the question
                    // with no primary entry, a case both sides have to settle alike.
                    if (h == -2)
                        x->l = 1;
                    x->d = 7;
                    x->e = k;
                    c.cevapAnahtarlari.push_back(x);
                    if (k == kitapcik)
                        bu.push_back(x);
                }
            }
        }
        std::vector<std::vector<int64_t>> cevaplar(soruSayisi);
        for (auto& cv : cevaplar) {
            const int n = zar(0, 3);
            for (int j = 0; j < n; ++j)
                cv.push_back(zar(-1, 4));
        }
        KagitEntity kagit;
        kagit.g = kitapcik;
        SonucEntity s;
        s.e = 7;
        s.f = cevapMetni(cevaplar);
        kagit.sonuclar.push_back(s);
        bekle(c.degerlendir(kagit));
        // The answers text keeps no -1 next to marks; the rule sees what was stored.
        for (auto& cv : cevaplar)
            std::erase(cv, -1);
        // The sort has to be stable: the plain rule depends on the order in which a question's
        // entries were added.
        std::stable_sort(bu.begin(), bu.end(), [](const AnahtarPtr& a, const AnahtarPtr& b) { return a->f < b->f; });
        const KuralSonuc beklenen = kuralaGore(bu, cevaplar, c.sinav->g);
        const SonucEntity& g = kagit.sonuclar.front();
        ASSERT_EQ(g.g, beklenen.dogru);
        ASSERT_EQ(g.h, beklenen.yanlis);
        ASSERT_EQ(g.k, beklenen.bos);
        ASSERT_DOUBLE_EQ(g.l, beklenen.net);
        ASSERT_DOUBLE_EQ(g.m, beklenen.puan);
    }
}

TEST_F(CevapServisTest, FailedStoreKeepsEveryPaper)
{
    const int64_t formId = formKaydet(2, {cevapAlani(7, 1, 3, 1)});
    auto s = sinavYap(formId);
    auto c = yukle(s);
    anahtarGir(*c, 7, 0, {2, 2, 2});
    auto kayitli = std::make_shared<KagitEntity>(kagit(s->a, 7, "0,0,0"));
    ASSERT_TRUE(Veritabani::inst().kagit().ekle(*kayitli));
    auto yok = std::make_shared<KagitEntity>(kagit(s->a, 7, "0,0,0"));
    yok->a = 987654321;  // no such row
    // The good paper stands first, so its new score is already on the way when the second one
    // fails for want of a row. A stored 3 instead of 0 would mean that half the batch was kept.
    auto t = c->kagitlariDegerlendir(false, std::vector<KagitPtr>{kayitli, yok});
    EXPECT_TRUE(hataBekle(t).has_value());
    const auto okunan = Veritabani::inst().kagit().listeleFromSinav(s->a);
    ASSERT_EQ(okunan.size(), 1u);
    EXPECT_EQ(okunan.front().sonuclar.front().g, 0) << "the first paper's new score was rolled back";
}

}  // namespace

namespace {

TEST(CevapPuanlamaKalintiTest, KeysWithoutAnswerItemsAreNotCounted)
{
    CevapServis c;
    c.optikForm.f = 2;
    OptikFormAlanEntity alan;
    alan.m = 5;
    alan.d = 7;
    alan.e = 1;
    alan.f = 3;
    alan.n = 1;
    alan.h = QStringLiteral("ABCDE");
    c.optikForm.alanlar = {alan};
    // Stale rows for questions 4 and 5 left from a larger form, and a course with no area.
    for (int64_t ders : {7, 9})
        for (int64_t q = 1; q <= 5; ++q) {
            // Word 2 matches each 0 in the text, so anything counted would be right: three for
            // course 7, whose area has 1 times 3 questions, and none for course 9.
            auto x = anahtar(q, 2);
            x->d = ders;
            c.cevapAnahtarlari.push_back(x);
        }
    KagitEntity k;
    for (int64_t ders : {7, 9}) {
        SonucEntity s;
        s.e = ders;
        s.f = QStringLiteral("0,0,0,0,0");
        k.sonuclar.push_back(s);
    }
    bekle(c.degerlendir(k));
    EXPECT_EQ(k.sonuclar[0].g, 3) << "items beyond the area's count are ignored";
    EXPECT_EQ(k.sonuclar[0].h + k.sonuclar[0].k, 0);
    EXPECT_EQ(k.sonuclar[1].g + k.sonuclar[1].h + k.sonuclar[1].k, 0);
}

}  // namespace
