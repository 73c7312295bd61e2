/*
 * Checks the counts of correct, wrong and blank answers per course, group and outcome, and the
 * report made from them. On the sample exam the expected counts are worked out by hand. For random
 * data they come from a plain walk over the same lists, whose tree must equal the service's. The
 * database fixture reads results as copies, because the service refills one list. The report tests
 * build on that fixture and await setIcerik after changing settings, before they read tables and
 * charts.
 */
#include "morvena/view/cevap/cevap_servis.h"
#include "morvena/view/kagit/kagit_servis.h"
#include "morvena/view/kazanim/sinav/kazanim_servis.h"
#include "morvena/view/rapor/sinav/kazanim_analiz/hesap/kazanim_analiz_servis.h"
#include "morvena/view/rapor/sinav/kazanim_analiz/kazanim_analiz_rapor.h"

#include "arayuz/ayar/dil/dil_genel.h"
#include "morvena/core/dil.h"
#include "morvenamodel/model/cevap_anahtari/cevap_anahtari_db_tablo.h"
#include "morvenamodel/veritabani/veritabani.h"

#include "destek/ornek_sinav.h"
#include "destek/test_ayar_ortami.h"
#include "destek/test_veritabani.h"
#include "sinav_rapor_test_arac.h"

#include <QRandomGenerator>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

namespace kaz = sinav::kazanim_analiz;

// The correct, wrong and blank counts of an outcome or of a whole group.
struct KazanimAnalizSayim {
    int64_t d, y, b;
    // Lets a single EXPECT_EQ compare all three counts.
    bool operator==(const KazanimAnalizSayim&) const = default;
};
// gtest finds this operator through the namespace of the type, so the two have to stay together. A
// failure then prints 2/0/0 instead of raw bytes.
std::ostream& operator<<(std::ostream& o, const KazanimAnalizSayim& s)
{
    return o << s.d << "/" << s.y << "/" << s.b;
}

// The pointer leads into l, so l must outlive it and must not grow meanwhile. A missing course
// gives nullptr.
const kaz::DersData* kazanimAnalizDers(const std::vector<kaz::DersData>& l, const QString& ad)
{
    for (const kaz::DersData& d : l)
        if (d.ad == ad)
            return &d;
    return nullptr;
}

// The result points into l as well. The group is compared as an optional: nullopt finds only a
// group without a name, never the one with the empty text.
const kaz::SinifData* kazanimAnalizGrup(const std::vector<kaz::DersData>& l, const QString& ders,
                                       const std::optional<QString>& grup)
{
    if (const kaz::DersData* d = kazanimAnalizDers(l, ders))
        for (const kaz::SinifData& s : d->siniflar)
            if (s.ad == grup)
                return &s;
    return nullptr;
}

QStringList kazanimAnalizAdlar(const kaz::SinifData& s)
{
    QStringList l;
    for (const kaz::KazanimData& k : s.kazanimlar)
        l << k.ad;
    return l;
}

class KazanimAnalizTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Each step needs the one before: the exam is created in the open database, and the papers
        // are loaded for that exam.
        testVeritabaniniAc(klasor.path());
        ornek = OrnekSinav::olustur();
        ASSERT_TRUE(QCoro::waitFor(kagitServis->setSinav(ornek.sinav)));
    }
    void TearDown() override { Veritabani::inst().kapat(); }

    // Copies the tree out of the service, as its single list is refilled by the next call and
    // would change under an earlier result. The default key 2 leaves the order of first appearance
    // in place.
    std::vector<kaz::DersData> veri(int gruplandirma, bool artan = true, const QString& anahtar = "2")
    {
        return *QCoro::waitFor(servis.getData(gruplandirma, artan, anahtar));
    }

    TestAyarOrtami ayarlar;
    QTemporaryDir klasor;
    OrnekSinav ornek;
    std::shared_ptr<KagitServis> kagitServis = std::make_shared<KagitServis>();
    // Declared after kagitServis, which must be built first. The service is made before SetUp has
    // loaded the papers and sees them later through the shared pointer.
    kaz::KazanimAnalizServis servis{kagitServis};
};

// Each kind of answer, worked out by hand on the sample exam; no outcome name means the
// group's totals.
TEST_F(KazanimAnalizTest, AnswerCases)
{
    // A null grup asks for the group without a name. An empty kazanim is an outcome record like
    // the others and must not be mixed up with a null one.
    struct Durum {
        const char* ne;
        int gruplandirma;
        const char* grup;
        const char* ders;
        const char* kazanim;
        KazanimAnalizSayim sayim;
    };
    // The sums can be checked: a Türkçe paper counts nine answers, so 8-A has 13 + 5 + 9 = 27 for
    // three papers; Matematik counts ten, so 8-B has 18 + 1 + 11 = 30. In booklet B a key entry
    // can refer to a question of A: question 1 refers to 3, so its answer is judged on A's
    // question 3 and counted under the outcome of that question.
    const Durum durumlar[] = {
        {"booklet B: question 1 is A's 3, question 5 its own", 2, "8-A 103 Cem Demir", "Türkçe", "Cümlede anlam", {2, 0, 0}},
        {"booklet B: 2 and 3 judged on A's 1 and 2", 2, "8-B 202 Ece Tan", "Türkçe", "Sözcükte anlam", {1, 1, 0}},
        {"booklet B without references: own numbers, own key", 2, "8-A 103 Cem Demir", "Matematik", "Geometri", {2, 2, 1}},
        {"outcome 0 drops question 7: nine answers", 2, "8-A 101 Ada Yılmaz", "Türkçe", nullptr, {7, 0, 2}},
        {"deleted outcome and unlinked question under the empty name", 2, "8-A 101 Ada Yılmaz", "Türkçe", "", {2, 0, 0}},
        {"additional entry refuses C", 2, "8-A 102 Bora Kaya", "Türkçe", "", {1, 1, 0}},
        {"any-of: two marks of the key's options", 2, "8-B 201 Deniz Ak", "Türkçe", "", {2, 0, 0}},
        {"unstored key: an answer to question 10 is blank", 2, "8-B 202 Ece Tan", "Türkçe", "Paragraf", {1, 0, 2}},
        {"cancelled question answered: blank", 2, "8-A 101 Ada Yılmaz", "Türkçe", "Paragraf", {1, 0, 2}},
        {"all-of with one mark: wrong", 2, "8-A 103 Cem Demir", "Türkçe", "Paragraf", {0, 1, 2}},
        {"cancelled, the additional D accepts", 2, "8-A 101 Ada Yılmaz", "Matematik", "Sayılar", {5, 0, 0}},
        {"cancelled, the additional D refuses C", 2, "8-A 102 Bora Kaya", "Matematik", "Sayılar", {2, 1, 2}},
        {"correct for everyone but left blank", 2, "8-A 102 Bora Kaya", "Türkçe", "Cümlede anlam", {0, 0, 2}},
        {"a blank paper", 2, "8-B 203 Filiz Er", "Matematik", nullptr, {0, 0, 10}},
        {"shared texts: questions 4, 9 and 10 in one record", 1, "8-B", "Türkçe", "Paragraf", {1, 1, 7}},
        {"class totals", 1, "8-A", "Türkçe", nullptr, {13, 5, 9}},
        {"class totals", 1, "8-B", "Matematik", nullptr, {18, 1, 11}},
        {"one group", 0, nullptr, "Türkçe", "", {9, 1, 2}},
        {"one group", 0, nullptr, "Matematik", "Sayılar", {20, 2, 8}},
    };
    for (const Durum& d : durumlar) {
        SCOPED_TRACE(d.ne);
        const auto l = veri(d.gruplandirma);
        const std::optional<QString> grup = d.grup ? std::optional(QString::fromUtf8(d.grup)) : std::nullopt;
        const kaz::SinifData* s = kazanimAnalizGrup(l, QString::fromUtf8(d.ders), grup);
        ASSERT_TRUE(s);
        KazanimAnalizSayim bulunan{s->dogru, s->yanlis, s->bos};
        if (d.kazanim) {
            const auto k = std::find_if(s->kazanimlar.begin(), s->kazanimlar.end(),
                                        [&](const kaz::KazanimData& x) { return x.ad == QString::fromUtf8(d.kazanim); });
            ASSERT_NE(k, s->kazanimlar.end());
            bulunan = {k->dogru, k->yanlis, k->bos};
        }
        EXPECT_EQ(bulunan, d.sayim);
    }
}

TEST_F(KazanimAnalizTest, TotalsGroupingAndOrder)
{
    // By class, in order of first appearance.
    auto l = veri(1);
    ASSERT_EQ(l.size(), 2u);
    EXPECT_EQ(l[0].ad, QStringLiteral("Türkçe"));
    EXPECT_EQ(l[0].id, ornek.turkceId);
    // The 54 answers are six papers with nine each. Class 8-A holds 13, 5 and 9 of them, which
    // leaves 10, 4 and 13 for 8-B.
    EXPECT_EQ((KazanimAnalizSayim{l[0].dogru, l[0].yanlis, l[0].bos}), (KazanimAnalizSayim{23, 9, 22}));
    EXPECT_EQ((KazanimAnalizSayim{l[1].dogru, l[1].yanlis, l[1].bos}), (KazanimAnalizSayim{40, 5, 15}));
    EXPECT_DOUBLE_EQ(l[0].dogruYuzde(), 100.0 * 23 / 54);
    ASSERT_EQ(l[0].siniflar.size(), 2u);
    EXPECT_EQ(l[0].siniflar[0].ad, QStringLiteral("8-A"));
    const kaz::SinifData& a = l[0].siniflar[0];
    // The empty name stands where it first appeared, after the three named outcomes, and gets no
    // special place.
    EXPECT_EQ(kazanimAnalizAdlar(a), (QStringList{"Sözcükte anlam", "Cümlede anlam", "Paragraf", ""}));
    EXPECT_DOUBLE_EQ(a.dogruYuzde(), 100.0 * 13 / 27);
    EXPECT_DOUBLE_EQ(a.yanlisYuzde(), 100.0 * 5 / 27);
    EXPECT_DOUBLE_EQ(a.bosYuzde(), 100.0 * 9 / 27);
    EXPECT_EQ(kazanimAnalizAdlar(l[1].siniflar[1]), (QStringList{"Sayılar", "Geometri"}));

    // One group without a name; by student, one group per paper in paper order.
    l = veri(0);
    for (const kaz::DersData& d : l) {
        ASSERT_EQ(d.siniflar.size(), 1u);
        EXPECT_FALSE(d.siniflar[0].ad.has_value());
    }
    l = veri(2);
    QStringList gruplar;
    for (const kaz::SinifData& s : l[1].siniflar)
        gruplar << *s.ad;
    EXPECT_EQ(gruplar, (QStringList{"8-A 101 Ada Yılmaz", "8-A 102 Bora Kaya", "8-A 103 Cem Demir", "8-B 201 Deniz Ak",
                                    "8-B 202 Ece Tan", "8-B 203 Filiz Er"}));

    // Two papers of the same class, number and name share a group; a paper without a class
    // groups apart from the empty class text.
    auto ikiz = std::make_shared<KagitEntity>(*kagitServis->kagitlar[0]);
    // Like ikiz, these two are copies of Ada's paper with the same number, name and answers, so
    // the class alone tells them apart. Changing a copy leaves the loaded paper as it is.
    auto sinifsiz = std::make_shared<KagitEntity>(*kagitServis->kagitlar[0]);
    sinifsiz->e.reset();
    auto bosSinif = std::make_shared<KagitEntity>(*kagitServis->kagitlar[0]);
    bosSinif->e = QString();
    kagitServis->kagitlar.insert(kagitServis->kagitlar.end(), {ikiz, sinifsiz, bosSinif});
    l = veri(2);
    // Ada has 7 correct answers, so the twin makes 14. The six students give six groups and the
    // two papers without class text add a single one, since their joined text is the same.
    EXPECT_EQ(l[0].siniflar[0].dogru, 14) << "Ada twice";
    EXPECT_EQ(l[0].siniflar.size(), 7u) << "the classless paper and the empty class give one key";
    l = veri(1);
    // Here the optional class itself is the key, so nullopt and the empty text stay two groups
    // next to 8-A and 8-B.
    ASSERT_EQ(l[0].siniflar.size(), 4u);
    EXPECT_FALSE(l[0].siniflar[2].ad.has_value());
    EXPECT_EQ(l[0].siniflar[3].ad, QString());
}

TEST_F(KazanimAnalizTest, SortKeysInBothDirections)
{
    struct Siralama {
        const char* anahtar;
        bool artan;
        QStringList dersler;
        QStringList turkceSiniflar;
        QStringList turkce8A;
        QStringList matematik8B;
    };
    // A key sorts courses, classes and outcomes alike. Key 1 goes by name and key 3 by the share
    // of correct answers; 2 and 5 keep the order of first appearance, 2 in both directions. Under
    // key 3, 8-A stands at 13 of 27 and 8-B at 10 of 27, so 8-B comes first when ascending.
    const Siralama durumlar[] = {
        {"2", true, {"Türkçe", "Matematik"}, {"8-A", "8-B"}, {"Sözcükte anlam", "Cümlede anlam", "Paragraf", ""},
         {"Sayılar", "Geometri"}},
        {"2", false, {"Türkçe", "Matematik"}, {"8-A", "8-B"}, {"Sözcükte anlam", "Cümlede anlam", "Paragraf", ""},
         {"Sayılar", "Geometri"}},
        {"5", false, {"Türkçe", "Matematik"}, {"8-A", "8-B"}, {"Sözcükte anlam", "Cümlede anlam", "Paragraf", ""},
         {"Sayılar", "Geometri"}},
        {"1", true, {"Matematik", "Türkçe"}, {"8-A", "8-B"}, {"", "Cümlede anlam", "Paragraf", "Sözcükte anlam"},
         {"Geometri", "Sayılar"}},
        {"1", false, {"Türkçe", "Matematik"}, {"8-B", "8-A"}, {"Sözcükte anlam", "Paragraf", "Cümlede anlam", ""},
         {"Sayılar", "Geometri"}},
        // Türkçe 42.6 %, Matematik 66.7 %; 8-B 37.0, 8-A 48.1; Paragraf 11.1, Sözcükte 50,
        // Cümlede 66.7, the empty name 83.3; Sayılar 53.3, Geometri 66.7.
        {"3", true, {"Türkçe", "Matematik"}, {"8-B", "8-A"}, {"Paragraf", "Sözcükte anlam", "Cümlede anlam", ""},
         {"Sayılar", "Geometri"}},
        {"3", false, {"Matematik", "Türkçe"}, {"8-A", "8-B"}, {"", "Cümlede anlam", "Sözcükte anlam", "Paragraf"},
         {"Geometri", "Sayılar"}},
    };
    for (const Siralama& s : durumlar) {
        SCOPED_TRACE(std::string(s.anahtar) + (s.artan ? " ascending" : " descending"));
        const auto l = veri(1, s.artan, s.anahtar);
        QStringList dersler;
        for (const kaz::DersData& d : l)
            dersler << d.ad.value_or(QString());
        EXPECT_EQ(dersler, s.dersler);
        const kaz::DersData* tr = kazanimAnalizDers(l, "Türkçe");
        ASSERT_TRUE(tr);
        QStringList siniflar;
        for (const kaz::SinifData& g : tr->siniflar)
            siniflar << g.ad.value_or(QString());
        EXPECT_EQ(siniflar, s.turkceSiniflar);
        EXPECT_EQ(kazanimAnalizAdlar(*kazanimAnalizGrup(l, "Türkçe", QStringLiteral("8-A"))), s.turkce8A);
        EXPECT_EQ(kazanimAnalizAdlar(*kazanimAnalizGrup(l, "Matematik", QStringLiteral("8-B"))), s.matematik8B);
        // Totals are filled whatever the key.
        EXPECT_EQ(tr->dogru, 23);
    }
}

TEST_F(KazanimAnalizTest, EdgeCases)
{
    // One list object, refilled by every call.
    const std::vector<kaz::DersData>* ilk = QCoro::waitFor(servis.getData(1, true, "2"));
    const std::vector<kaz::DersData>* ikinci = QCoro::waitFor(servis.getData(0, true, "2"));
    EXPECT_EQ(ilk, ikinci);
    // ilk was fetched with grouping by class, yet it now shows one group, because the second call
    // refilled the list it points to.
    EXPECT_EQ(ilk->front().siniflar.size(), 1u);
    // Set once getData has loaded what it needs. The tests that work in memory set it by hand
    // instead.
    EXPECT_TRUE(servis.isYuklendi);

    // The report's service reads nothing of the key: an entry stored since stays unseen, and the
    // unstored question 10 stays unstored.
    const size_t anahtarSayisi = Veritabani::inst().cevapAnahtari().listeleFromSinav(ornek.sinav->a).size();
    // Both must hold the same cevapServis object; with two of them, a change to the key in one
    // would not show in the other.
    EXPECT_EQ(servis.kazanimServis->cevapServis, kagitServis->cevapServis);
    EXPECT_EQ(Veritabani::inst().cevapAnahtari().listeleFromSinav(ornek.sinav->a).size(), anahtarSayisi);

    // A course unknown to the key cache: a record without a name; a result without answers
    // still makes its course and group.
    KagitEntity& p = *kagitServis->kagitlar[0];
    // A copy of Ada's first result under a course id that the exam does not have. All ten answers
    // count, since no link exists that could drop question 7 as in Türkçe.
    SonucEntity yabanci = p.sonuclar[0];
    yabanci.e = 987654;
    SonucEntity bos;
    bos.e = 555;
    p.sonuclar.push_back(yabanci);
    p.sonuclar.push_back(bos);
    auto l = veri(1);
    // The two courses of the exam and the two added ones, which come last because they were
    // appended to the results of the first paper.
    ASSERT_EQ(l.size(), 4u);
    EXPECT_FALSE(l[2].ad.has_value());
    EXPECT_EQ(l[2].bos, 10) << "no key and no links for that course: every answer blank";
    EXPECT_EQ(l[3].siniflar.size(), 1u);
    EXPECT_TRUE(l[3].siniflar[0].kazanimlar.empty());
    // A total of 0 has to give 0 percent instead of a division by zero.
    EXPECT_DOUBLE_EQ(l[3].dogruYuzde(), 0);
    EXPECT_DOUBLE_EQ(l[3].siniflar[0].dogruYuzde(), 0);

    // No papers: nothing.
    kagitServis->kagitlar.clear();
    EXPECT_TRUE(veri(1).empty());
}

// A form of one numeric course, in memory: typed answers are judged as numbers, an empty one
// is blank.
TEST(KazanimAnalizSayisalTest, TypedAnswers)
{
    // Needs no database: the form, the key and the paper are put straight into the services.
    auto k = std::make_shared<KagitServis>();
    CevapServis& c = *k->cevapServis;
    c.optikForm.f = 2;
    OptikFormAlanEntity alan;
    // Makes course 1 numeric. The plain count further down applies the same test: m is 5, d
    // matches the course and s is 1.
    alan.m = 5;
    alan.d = 1;
    alan.s = 1;
    c.optikForm.alanlar.push_back(alan);
    // The ids start at 1, because an entry with id 0 counts as not stored and would leave its
    // question blank.
    for (int64_t q = 1; q <= 3; ++q) {
        auto x = std::make_shared<CevapAnahtariEntity>();
        x->a = q;
        x->d = 1;
        x->f = q;
        x->n = QStringLiteral("2.5");
        c.cevapAnahtarlari.push_back(x);
    }
    auto p = std::make_shared<KagitEntity>();
    p->e = QStringLiteral("9-A");
    SonucEntity r;
    r.e = 1;
    // Positions start at 0 and question numbers at 1. The text 2.5 matches the key, 3 does not,
    // and the null text is no answer: one correct, one wrong, one blank.
    r.yanitlar = {YanitData(0, 1, std::nullopt, QStringLiteral("2.5")), YanitData(1, 2, std::nullopt, QStringLiteral("3")),
                  YanitData(2, 3, std::nullopt, QString())};
    p->sonuclar.push_back(r);
    k->kagitlar.push_back(p);
    kaz::KazanimAnalizServis s(k);
    // Marks the service as loaded, since there is nothing to read from a database; hesapla then
    // counts straight from memory.
    s.isYuklendi = true;
    const auto& l = s.hesapla(1, true, "2");
    ASSERT_EQ(l.size(), 1u);
    EXPECT_EQ((KazanimAnalizSayim{l[0].dogru, l[0].yanlis, l[0].bos}), (KazanimAnalizSayim{1, 1, 1}));
    // The same texts on a choice area: no marks, so blank.
    k->cevapServis->optikForm.alanlar[0].s = 0;
    const auto& m = s.hesapla(1, true, "2");
    EXPECT_EQ((KazanimAnalizSayim{m[0].dogru, m[0].yanlis, m[0].bos}), (KazanimAnalizSayim{0, 0, 3}));
}

// The counting as plain walks over the lists, the way the rules read; the service's lookups must
// give the same tree.
std::vector<kaz::DersData> kazanimAnalizDuzSayim(const KagitServis& k, const KazanimServis& ks, int gruplandirma)
{
    // Records are appended as they first appear and are not sorted, so the result compares with
    // the service's under key 2.
    std::vector<kaz::DersData> l;
    const CevapServis& c = *k.cevapServis;
    // Finds the key set of one question in one booklet. The first set with the number asked for
    // wins, and nullopt means that there is none.
    auto ilkKume = [&](int64_t soru, int64_t ders, int64_t kitapcik) -> std::optional<CevapAnahtariKume> {
        for (const CevapAnahtariKume& x : CevapServis::getAnahtarKumeListe(c.getCevapAnahtariEntity(soru, ders, kitapcik)).liste)
            if (x.soruNo == soru)
                return x;
        return std::nullopt;
    };
    for (const KagitPtr& p : k.kagitlar)
        for (const SonucEntity& r : p->sonuclar) {
            auto d = std::find_if(l.begin(), l.end(), [&](const kaz::DersData& x) { return x.id == r.e; });
            if (d == l.end()) {
                const DersPtr ders = c.getDersEntity(r.e);
                l.emplace_back(r.e, ders ? std::optional(ders->c) : std::nullopt);
                // emplace_back may move the records and invalidate d, so it is taken again.
                // Afterwards l does not grow until the next result, so d stays usable while the
                // answers are counted. The same goes for g below.
                d = l.end() - 1;
            }
            // Stays nullopt for grouping 0, which gathers the papers in one group. With grouping 1
            // it can be nullopt as well, for a paper without a class.
            std::optional<QString> anahtar;
            if (gruplandirma == 1)
                anahtar = p->e;
            else if (gruplandirma == 2)
                anahtar = p->getSinifNumaraAdSoyad();
            auto g = std::find_if(d->siniflar.begin(), d->siniflar.end(), [&](const kaz::SinifData& x) { return x.ad == anahtar; });
            if (g == d->siniflar.end()) {
                d->siniflar.emplace_back(anahtar);
                g = d->siniflar.end() - 1;
            }
            // The first matching area decides: the break also ends the search when that area turns
            // out not to be numeric.
            bool sayisal = false;
            for (const OptikFormAlanEntity& a : c.optikForm.alanlar)
                if (a.d == r.e && a.m == 5) {
                    sayisal = a.s == 1;
                    break;
                }
            for (const YanitData& y : r.yanitlar) {
                // Starts as the number in the paper's own booklet. If the key set refers to a
                // question of booklet 0, both the number and the set are replaced: question 1
                // referring to 3 is judged by the set of question 3 there. This happens once; a
                // reference found in booklet 0 is not followed further.
                int64_t soru = y.soruNo;
                std::optional<CevapAnahtariKume> kume = ilkKume(soru, r.e, p->g);
                if (kume && kume->birincilAnahtar->g >= 1 && kume->birincilAnahtar->e >= 1) {
                    soru = kume->birincilAnahtar->g;
                    kume = ilkKume(soru, r.e, 0);
                }
                // Searched with the replaced number, so this has to come after the step above.
                // With duplicate links the first one wins.
                const SinavKazanimEntity* bag = nullptr;
                for (const auto& b : ks.sinavKazanimListe)
                    if (b->f == soru && b->d == r.e) {
                        bag = b.get();
                        break;
                    }
                // A link to outcome 0 takes the question out. It is skipped before an outcome
                // record is made, so it is not counted as blank and does not enter the totals: of
                // ten Türkçe questions nine are left.
                if (bag && bag->e == 0)
                    continue;
                // Stays empty both without a link and when the linked outcome no longer exists, so
                // such answers share the record with the empty name.
                QString ad;
                for (const auto& o : ks.kazanimListe)
                    if (bag && o->a == bag->e) {
                        ad = o->c;
                        break;
                    }
                // Searched by text, not by id: two outcomes with the same text are counted in one
                // record.
                auto o = std::find_if(g->kazanimlar.begin(), g->kazanimlar.end(), [&](const kaz::KazanimData& x) { return x.ad == ad; });
                if (o == g->kazanimlar.end()) {
                    g->kazanimlar.emplace_back(ad);
                    o = g->kazanimlar.end() - 1;
                }
                int karar = 0;  // blank
                // Without a key set the answer stays blank, and so it does when no entry of the
                // set is stored. The loop only looks for the first entry with an id above 0; the
                // judging takes the set's girdiler(), not that single entry.
                if (kume)
                    for (const auto& x : kume->anahtarlar) {
                        if (x->a <= 0)
                            continue;
                        // A typed answer counts as given if it is more than spaces. A choice
                        // answer needs at least one mark of 0 or above, so a list that holds just
                        // -1 is blank.
                        const bool cevapli = sayisal ? !y.sayisalCevap.trimmed().isEmpty()
                                                     : std::any_of(y.yanitIndisleri.begin(), y.yanitIndisleri.end(),
                                                                   [](int64_t i) { return i >= 0; });
                        if (cevapli) {
                            // A correct verdict counts whatever h holds. After an incorrect one, h
                            // of the primary entry decides: -1 leaves the answer blank, any other
                            // value makes it wrong.
                            if (CevapAnahtariEntity::degerlendir(&y, kume->girdiler(), sayisal).isDogru)
                                karar = 1;
                            else if (kume->birincilAnahtar->h != -1)
                                karar = 2;
                        }
                        break;
                    }
                // The three branches are counters of one type, so the expression names the counter
                // itself and the increment changes the record.
                ++(karar == 1 ? o->dogru : karar == 2 ? o->yanlis : o->bos);
            }
        }
    // Runs after the last paper, when the outcome counts are complete.
    for (kaz::DersData& d : l)
        d.hesapla();
    return l;
}

// Random key entries (stored and not, additional, cancelled, references), duplicate links and
// outcome ids, a numeric course and a course the cache does not know.
TEST(KazanimAnalizAramaTest, LookupsMatchPlainWalks)
{
    // The seed fixes the random data, so a failure reported with its seed can be repeated.
    for (unsigned tohum = 1; tohum <= 25; ++tohum) {
        SCOPED_TRACE(tohum);
        QRandomGenerator r(tohum);
        auto k = std::make_shared<KagitServis>();
        CevapServis& c = *k->cevapServis;
        c.optikForm.f = 2;
        // Course 3 is the numeric one. Course 9, which the papers below use too, is not put into
        // the cache, so its record has no name.
        for (int64_t d = 1; d <= 3; ++d) {
            OptikFormAlanEntity a;
            a.m = 5;
            a.d = d;
            a.s = d == 3 ? 1 : 0;
            c.optikForm.alanlar.push_back(a);
            auto ders = std::make_shared<DersEntity>();
            ders->a = d;
            ders->c = QStringLiteral("Ders %1").arg(d);
            c.dersler.push_back(ders);
        }
        const int64_t kelimeler[] = {-1, 0, 1, 2, 4, 6, 24, 2};
        // Sixty entries over 3 values of d, 2 of e and 8 of f, which make 48 combinations, so some
        // are bound to collide. Both counts then have to settle on the same entries.
        for (int i = 0; i < 60; ++i) {
            auto x = std::make_shared<CevapAnahtariEntity>();
            // About one entry in five gets id 0 and counts as not stored; the others have distinct
            // ids.
            x->a = r.bounded(5) == 0 ? 0 : i + 1;
            x->d = 1 + r.bounded(3);
            x->e = r.bounded(2);
            x->f = 1 + r.bounded(8);
            x->g = r.bounded(2) ? 1 + r.bounded(8) : 0;  // booklet 0 entries with a number too
            x->l = r.bounded(4) == 0 ? 1 : 0;
            x->h = x->l == 1 && r.bounded(3) == 0 ? -2 : kelimeler[r.bounded(8)];
            x->m = r.bounded(2);
            x->n = r.bounded(2) ? QStringLiteral("2.5") : QStringLiteral("3");
            c.cevapAnahtarlari.push_back(x);
        }
        kaz::KazanimAnalizServis s(k);
        // Nothing is loaded from a database: the outcome and link lists are filled by hand below,
        // before hesapla reads them.
        s.isYuklendi = true;
        const char* metinler[] = {"Bir", "İki", "Bir", "", "Üç", "Dört"};
        // The ids are 1 to 6 and then 2 again. İki comes first for id 2, so the later outcome with
        // that id, Bir, must not be found. Ids 1 and 3 share the text Bir and must merge into one
        // record.
        for (int64_t i = 0; i < 7; ++i) {
            auto o = std::make_shared<KazanimEntity>();
            o->a = i == 6 ? 2 : i + 1;  // a second outcome with id 2
            o->c = QString::fromUtf8(metinler[i % 6]);
            s.kazanimServis->kazanimListe.push_back(o);
        }
        // Links go to courses 1 to 4, though no paper has a result for 4. Course 9 gets none, so
        // its answers fall under the empty name.
        for (int i = 0; i < 20; ++i) {
            auto b = std::make_shared<SinavKazanimEntity>();
            b->d = 1 + r.bounded(4);
            b->e = r.bounded(9);  // 0 drops, 7 and 8 are missing
            b->f = 1 + r.bounded(8);
            s.kazanimServis->sinavKazanimListe.push_back(b);
        }
        // nullptr leaves the class absent, while the empty text sets it; under grouping 1 the two
        // have to form separate groups.
        const char* siniflar[] = {"8-A", "8-B", nullptr, ""};
        for (int i = 0; i < 30; ++i) {
            auto p = std::make_shared<KagitEntity>();
            if (const char* sinif = siniflar[r.bounded(4)])
                p->e = QString::fromUtf8(sinif);
            // Ten numbers and five names over thirty papers can repeat, so two papers may share a
            // group under grouping 2.
            p->f = QString::number(r.bounded(10));
            p->d = QStringLiteral("Ad %1").arg(r.bounded(5));
            p->g = r.bounded(3);
            for (int64_t d : {int64_t(1), int64_t(2), int64_t(3), int64_t(9)}) {
                // Leaves out about one result in five, so the order in which the courses first
                // appear can change from seed to seed.
                if (r.bounded(5) == 0)
                    continue;
                SonucEntity sonuc;
                sonuc.e = d;
                for (int q = 1; q <= 8; ++q) {
                    if (d == 3) {
                        // The single space has to count as blank, like the empty text.
                        const char* yazilan[] = {"", "2.5", "3", " "};
                        sonuc.yanitlar.emplace_back(q - 1, q, std::nullopt, QString::fromUtf8(yazilan[r.bounded(4)]));
                    } else {
                        // Zero to two marks between -1 and 4. They may repeat, and -1 alone must
                        // be read as no answer.
                        std::vector<int64_t> isaret;
                        const int n = int(r.bounded(3));
                        for (int j = 0; j < n; ++j)
                            isaret.push_back(int64_t(r.bounded(5)) - (r.bounded(6) == 0 ? 1 : 0));
                        sonuc.yanitlar.emplace_back(q - 1, q, isaret);
                    }
                }
                p->sonuclar.push_back(std::move(sonuc));
            }
            k->kagitlar.push_back(p);
        }
        // The three groupings run on one service with the same data, so leftovers of the previous
        // grouping would show up as a difference.
        for (int grup : {0, 1, 2}) {
            SCOPED_TRACE(grup);
            const auto beklenen = kazanimAnalizDuzSayim(*k, *s.kazanimServis, grup);
            // Key 2 keeps the order of first appearance, which the plain count has anyway, so
            // records can be compared by position. The sizes are asserted before the indices are
            // used.
            const auto& bulunan = s.hesapla(grup, true, "2");
            ASSERT_EQ(bulunan.size(), beklenen.size());
            for (size_t i = 0; i < beklenen.size(); ++i) {
                const kaz::DersData& b = beklenen[i];
                const kaz::DersData& f = bulunan[i];
                EXPECT_EQ(f.id, b.id);
                EXPECT_EQ(f.ad, b.ad);
                ASSERT_EQ(f.siniflar.size(), b.siniflar.size());
                for (size_t j = 0; j < b.siniflar.size(); ++j) {
                    EXPECT_EQ(f.siniflar[j].ad, b.siniflar[j].ad);
                    ASSERT_EQ(f.siniflar[j].kazanimlar.size(), b.siniflar[j].kazanimlar.size());
                    for (size_t m = 0; m < b.siniflar[j].kazanimlar.size(); ++m) {
                        const kaz::KazanimData& x = b.siniflar[j].kazanimlar[m];
                        const kaz::KazanimData& y = f.siniflar[j].kazanimlar[m];
                        EXPECT_EQ(y.ad, x.ad);
                        EXPECT_EQ((KazanimAnalizSayim{y.dogru, y.yanlis, y.bos}), (KazanimAnalizSayim{x.dogru, x.yanlis, x.bos}))
                            << i << " " << j << " " << m;
                    }
                }
            }
        }
    }
}

// The report tables over the Turkish catalogues, whose labels tell the title parts apart.
class KazanimAnalizRaporTest : public KazanimAnalizTest {
protected:
    // The base SetUp comes first; without it there would be no exam and no papers for the report.
    void SetUp() override
    {
        KazanimAnalizTest::SetUp();
        sinav_rapor_test::turkceYukle();
    }
};

TEST_F(KazanimAnalizRaporTest, MembersAndSettings)
{
    kaz::KazanimAnalizRapor r(kagitServis);
    EXPECT_EQ(r.ayarGrupId(), 30);
    EXPECT_EQ(r.logDetayliAd(), "sinav_kazanim_analiz");
    EXPECT_EQ(r.raporAd(), Dil::inst().kazanimAnaliz());
    EXPECT_EQ(r.getRaporlananAd(), QStringLiteral("Örnek Deneme"));
    EXPECT_EQ(r.headerSol(), QStringLiteral("Örnek Deneme"));
    EXPECT_EQ(r.headerSag(), r.raporAd());
    EXPECT_EQ(r.gorunumType(), GorunumType::tabloVeGrafik);
    EXPECT_TRUE(r.isSutunlariTabloyaSigdir());
    EXPECT_TRUE(r.isGrafikDestekli());
    EXPECT_EQ(r.yuzdeGorunumType(), 0);
    EXPECT_EQ(r.ondalikliSayiBasamakAded(), 1);
    AyarWidgetListe w = r.getDataAyarlari(true);
    EXPECT_EQ(w.size(), 6u);
    qDeleteAll(w);
    // Grouping by class and by student both count as grouped; 0 alone does not.
    for (int g : {0, 1, 2}) {
        r.setGruplandirmaType(g);
        EXPECT_EQ(r.isGruplandir(), g != 0) << g;
    }
}

TEST_F(KazanimAnalizRaporTest, CellsSummariesAndCharts)
{
    const DilGenel& g = DilGenel::inst();
    const Dil& dil = Dil::inst();
    kaz::KazanimAnalizRapor r(kagitServis);
    QCoro::waitFor(r.setIcerik());
    ASSERT_EQ(r.tablolar.size(), 4u);
    ASSERT_EQ(r.grafikler.size(), 4u);
    // Table k and chart k name the same course and group.
    const char* basliklar[] = {"Türkçe 8-A", "Türkçe 8-B", "Matematik 8-A", "Matematik 8-B"};
    // Tables run course by course with the classes inside, so table 2 is the first class of
    // Matematik. Later checks rely on these positions.
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(r.tablolar[i].getBaslik(), basliklar[i]) << i;
        EXPECT_EQ(r.grafikler[i].baslik, QString(basliklar[i]) + " (" + g.adet() + ")") << i;
    }
    const TabloData a = r.tablolar[0];
    EXPECT_EQ(a.basliklar[0].first, dil.ders());
    EXPECT_EQ(a.basliklar[1].first, g.grup());
    // Row 0 is the heading, so outcome n stands in row n. Its counts are written with the decimals
    // of the report, hence 4.0, while the summary keeps whole numbers.
    EXPECT_EQ(a.satirlar[0], (QStringList{g.no(), dil.kazanim(), dil.dogru(), dil.yanlis(), dil.bos()}));
    EXPECT_EQ(a.satirlar[2], (QStringList{"2", "Cümlede anlam", "4.0", "0.0", "2.0"}));
    EXPECT_EQ(a.satirlar[4], (QStringList{"4", "", "5.0", "1.0", "0.0"})) << "the empty outcome name";
    EXPECT_EQ(a.hizalamalar, (QList<HizalamaType>{HizalamaType::orta, HizalamaType::sol, HizalamaType::orta,
                                                   HizalamaType::orta, HizalamaType::orta}));
    EXPECT_EQ(a.ozetSatirlar[0], (QStringList{"8-A", dil.dogru(), dil.yanlis(), dil.bos()}));
    EXPECT_EQ(a.ozetSatirlar[1], (QStringList{g.toplam(), "13", "5", "9"}));
    // Shares of the 27 answers in 8-A: 13 give 48.1, 5 give 18.5 and 9 give 33.3.
    EXPECT_EQ(a.ozetSatirlar[2], (QStringList{g.yuzde(), "%48.1", "%18.5", "%33.3"})) << "the sign with counts too";
    EXPECT_EQ(a.ozetHizalamalar,
              (QList<HizalamaType>{HizalamaType::sol, HizalamaType::orta, HizalamaType::orta, HizalamaType::orta}));
    EXPECT_TRUE(a.vurguIndisleri.isEmpty());
    EXPECT_FALSE(a.onHucreTiklandi);

    // Area chart: three series per outcome, one scale per course.
    const GrupData c = r.grafikler[0];
    ASSERT_EQ(c.seriler.size(), 3);
    EXPECT_EQ(c.seriler[0].ad, dil.dogru());
    EXPECT_EQ(c.seriler[0].renkGrup, RenkGrup::yesil());
    EXPECT_EQ(c.seriler[1].renkGrup, RenkGrup::kirmizi());
    EXPECT_EQ(c.seriler[2].renkGrup, RenkGrup::mavi());
    EXPECT_TRUE(c.seriler[2].isAlan);
    // One value per outcome, in the order of the table; 3 + 4 + 1 + 5 is the 13 of the summary.
    EXPECT_EQ(c.seriler[0].degerler, (QList<double>{3, 4, 1, 5}));
    EXPECT_EQ(c.seriler[2].degerler, (QList<double>{1, 2, 6, 0}));
    // The scale is the answer count of the whole course, 23 + 9 + 22 = 54, not that of the class,
    // so both Türkçe charts share it. Matematik has 40 + 5 + 15 = 60.
    EXPECT_EQ(c.maxY, 54);
    EXPECT_EQ(r.grafikler[1].maxY, 54);
    EXPECT_EQ(r.grafikler[2].maxY, 60);
    EXPECT_EQ(c.minY, 0);
    EXPECT_TRUE(c.isKoyu);
    EXPECT_FALSE(c.altEtiketler.has_value());

    // Percentages: 4 of 6 reads %66.7, 66.7 without the sign; the chart's scale is 100.
    r.setDataType(1);
    QCoro::waitFor(r.setIcerik());
    EXPECT_EQ(r.tablolar[0].satirlar[2].mid(2), (QStringList{"%66.7", "%0.0", "%33.3"}));
    // Each share is taken of the outcome's own answers: 3 of 6, 4 of 6, 1 of 9 and 5 of 6, rounded
    // to the one decimal set in the report.
    EXPECT_EQ(r.grafikler[0].seriler[0].degerler, (QList<double>{50, 66.7, 11.1, 83.3}));
    EXPECT_EQ(r.grafikler[0].maxY, 100);
    EXPECT_EQ(r.grafikler[0].baslik, "Türkçe 8-A (" + g.yuzde() + ")");
    r.setYuzdeGorunumType(1);
    QCoro::waitFor(r.setIcerik());
    EXPECT_EQ(r.tablolar[0].satirlar[2][2], "66.7");
    EXPECT_EQ(r.tablolar[0].ozetSatirlar[2], (QStringList{g.yuzde(), "48.1", "18.5", "33.3"}));

    // Counts at 0 and 2 decimals: Matematik 8-A Sayılar holds 12 correct answers.
    r.setDataType(0);
    r.setYuzdeGorunumType(0);
    struct Basamak {
        int d;
        const char* hucre;
        const char* yuzde;
    };
    // 12 of 15 answers are 80 percent. The summary holds 22 of 30, which is 73.33 and so on, so
    // its expected text is 73 followed by as many threes as there are decimals. With 0 decimals
    // the point goes too.
    for (const Basamak& b : {Basamak{0, "12", "%80"}, Basamak{2, "12.00", "%80.00"}, Basamak{4, "12.0000", "%80.0000"}}) {
        r.setOndalikliSayiBasamakAded(b.d);
        QCoro::waitFor(r.setIcerik());
        EXPECT_EQ(r.tablolar[2].satirlar[1][2], b.hucre) << b.d;
        EXPECT_EQ(r.tablolar[2].ozetSatirlar[2][1], QString("%73") + (b.d ? "." + QString(b.d, '3') : "")) << b.d;
        EXPECT_EQ(r.tablolar[2].ozetSatirlar[1][1], "22") << "totals stay whole numbers";
        // Each turn starts with counts, switches to percentages for the yuzde text and switches
        // back, as the next turn expects counts again.
        r.setDataType(1);
        QCoro::waitFor(r.setIcerik());
        EXPECT_EQ(r.tablolar[2].satirlar[1][2], b.yuzde) << b.d;
        r.setDataType(0);
    }
    r.setOndalikliSayiBasamakAded(1);

    // Pie: one value per group, against the course's total count; percentages unrounded.
    r.setGrafikType(4);
    QCoro::waitFor(r.setIcerik());
    // The pie holds the correct answers alone: the 13 of 8-A against the 54 of the course. As a
    // percentage, the base changes to the group's own 27 answers and the full pie to 100.
    ASSERT_EQ(r.grafikler[0].seriler.size(), 1);
    EXPECT_EQ(r.grafikler[0].seriler[0].ad, g.puan());
    EXPECT_EQ(r.grafikler[0].seriler[0].degerler, QList<double>{13});
    EXPECT_EQ(r.grafikler[0].pastaMax, 54);
    EXPECT_EQ(r.grafikler[0].grafikTuru, 4);
    r.setDataType(1);
    QCoro::waitFor(r.setIcerik());
    EXPECT_EQ(r.grafikler[0].seriler[0].degerler, QList<double>{100.0 * 13 / 27});
    EXPECT_EQ(r.grafikler[0].pastaMax, 100);
    r.setDataType(0);
    r.setGrafikType(1);
    // Turns the dark look of the charts off, which is checked after the next setIcerik.
    r.setDokumanTemaType(1);

    // Grouping 0: no group title part, an empty first summary cell, titles by course alone.
    r.setGruplandirmaType(0);
    QCoro::waitFor(r.setIcerik());
    ASSERT_EQ(r.tablolar.size(), 2u);
    EXPECT_EQ(r.tablolar[0].basliklar.size(), 2) << "the group label stays without a value";
    EXPECT_EQ(r.tablolar[0].getBaslik(), "Türkçe");
    EXPECT_EQ(r.tablolar[0].ozetSatirlar[0][0], "");
    EXPECT_EQ(r.grafikler[0].baslik, "Türkçe (" + g.adet() + ")");
    EXPECT_FALSE(r.grafikler[0].isKoyu);
    // Grouping 2: one table per student and course.
    r.setGruplandirmaType(2);
    QCoro::waitFor(r.setIcerik());
    // Six students times two courses.
    EXPECT_EQ(r.tablolar.size(), 12u);
    EXPECT_EQ(r.tablolar[0].getBaslik(), "Türkçe 8-A 101 Ada Yılmaz");

    // An unknown data type has no label; no papers give empty lists.
    r.setDataType(7);
    QCoro::waitFor(r.setIcerik());
    EXPECT_EQ(r.grafikler[0].baslik, "Türkçe 8-A 101 Ada Yılmaz");
    // With the papers gone, the next setIcerik must also clear the tables and charts left from the
    // previous one.
    kagitServis->kagitlar.clear();
    QCoro::waitFor(r.setIcerik());
    EXPECT_TRUE(r.tablolar.liste().empty());
    EXPECT_TRUE(r.grafikler.liste().empty());
}

}
