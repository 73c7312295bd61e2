/*
 * Checks how an exam's answers are counted per course, class and question, and how two reports
 * show those counts as tables, charts, files and lists of papers. Papers go from the paper service
 * into the analysis service, whose course records hold class records, which in turn hold question
 * records; the reports turn these into table rows. The counting is tested against hand-worked
 * cases, against its own sums, and against a slow recount over random data. The report tests then
 * take the service's records as the measure for what a report displays. A report's content has to
 * be built again after a setting changes, before its tables are read.
 */
#include "morvena/view/cevap/cevap_servis.h"
#include "morvena/view/kagit/kagit_servis.h"
#include "morvena/view/rapor/sinav/madde_analiz/cevap_analiz_rapor.h"
#include "morvena/view/rapor/sinav/madde_analiz/hesap/analiz_servis.h"
#include "morvena/view/rapor/sinav/madde_analiz/soru_analiz_rapor.h"
#include "morvena/view/rapor/sinav/sinav_rapor_ekran.h"

#include "arayuz/ayar/dil/dil_genel.h"
#include "arayuz/io/helper/extension.h"
#include "morvena/core/dil.h"
#include "morvena/view/kagit/kagit_liste_controller_argument.h"
#include "morvenamodel/veritabani/veritabani.h"

#include "destek/ekran_test_ortami.h"
#include "destek/kosul_bekle.h"
#include "destek/ornek_sinav.h"
#include "destek/test_ayar_ortami.h"
#include "destek/test_veritabani.h"
#include "dokuman_test_arac.h"
#include "sinav_rapor_test_arac.h"

#include <QGuiApplication>
#include <QRandomGenerator>
#include <QTemporaryDir>

#include <cmath>
#include <map>
#include <numeric>

#include <gtest/gtest.h>

namespace {

namespace ma = sinav::madde_analiz;

// Correct, wrong and blank of one question, with the option counts A to E.
struct MaddeAnalizSayim {
    double d, y, b;
    std::vector<double> secenekler;
    // Compares doubles exactly, which suits counts. The option lists must also have the same
    // length, so five expected options do not match a list of six.
    bool operator==(const MaddeAnalizSayim&) const = default;
};
// GoogleTest uses this to print a failed comparison: two correct, one wrong, no blank with marks
// on A and B reads "2/1/0 [2 1 0 0 0 ]".
std::ostream& operator<<(std::ostream& o, const MaddeAnalizSayim& s)
{
    o << s.d << "/" << s.y << "/" << s.b << " [";
    for (double x : s.secenekler)
        o << x << " ";
    return o << "]";
}

// Returns a pointer into the given list, so that list has to outlive it, or null when no course of
// that name has the class. An absent class name matches only a record without one; an empty string
// is a different value.
const ma::SinifData* maddeAnalizSinif(const std::vector<ma::DersData>& l, const QString& ders,
                                      const std::optional<QString>& sinif)
{
    for (const ma::DersData& d : l)
        if (d.ad == ders)
            for (const ma::SinifData& s : d.siniflar)
                if (s.ad == sinif)
                    return &s;
    return nullptr;
}

// Gives a test the sample exam in a database of its own, with the exam's papers loaded and an
// analysis service built on them.
class MaddeAnalizTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The steps build on each other: the database is opened in the temporary folder, the
        // sample exam is created, its papers are loaded, and the analysis service comes last. A
        // failed load ends the set-up, and GoogleTest then skips the test body but still runs the
        // tear-down.
        testVeritabaniniAc(klasor.path());
        ornek = OrnekSinav::olustur();
        ASSERT_TRUE(QCoro::waitFor(kagitServis->setSinav(ornek.sinav)));
        servis = std::make_unique<ma::AnalizServis>(kagitServis);
    }
    // Runs before the members are destroyed, so the database is closed by the time the temporary
    // folder is removed.
    void TearDown() override { Veritabani::inst().kapat(); }

    // Runs the asynchronous query to its end and returns the records by value. Booklet -1 takes in
    // every booklet, 0 is booklet A and 1 is booklet B. The direction comes last here but first in
    // the service's call.
    std::vector<ma::DersData> veri(bool gruplandir, int64_t kitapcik = -1, const QString& anahtar = "2",
                                   bool artan = true)
    {
        return *QCoro::waitFor(servis->getData(artan, gruplandir, kitapcik, anahtar));
    }

    TestAyarOrtami ayarlar;
    QTemporaryDir klasor;
    OrnekSinav ornek;
    // Declared before the analysis service that is built on it; members are destroyed in reverse
    // order, so the analysis service goes first.
    std::shared_ptr<KagitServis> kagitServis = std::make_shared<KagitServis>();
    std::unique_ptr<ma::AnalizServis> servis;
};

// Each kind of answer, worked out by hand on the sample exam (booklet B under booklet A's numbers).
TEST_F(MaddeAnalizTest, AnswerCases)
{
    struct Durum {
        const char* ne;
        bool gruplandir;
        int64_t kitapcik;
        // Null stands for the record without a class, which is what a run without grouping gives.
        const char* sinif;
        const char* ders;
        int soru;
        MaddeAnalizSayim sayim;
    };
    // The rows can be checked against each other. For question 1 of 8-A, booklet A alone gives
    // 1/1/0 and booklet B alone 1/0/0, which add up to the 2/1/0 of the first row. Question 9 has
    // four responses from three papers, because marks are counted one by one: paper 101 marked
    // both C and D and gets two correct, while 102 and 103 marked one each and get a wrong.
    const Durum durumlar[] = {
        {"B's 2 counts under A's 1", true, -1, "8-A", "Türkçe", 1, {2, 1, 0, {2, 1, 0, 0, 0}}},
        {"B's 3 judged on A's 2", true, -1, "8-A", "Türkçe", 2, {1, 1, 1, {1, 1, 0, 0, 0}}},
        {"B's 1 counts under A's 3", true, -1, "8-A", "Türkçe", 3, {2, 0, 1, {0, 0, 2, 0, 0}}},
        {"a marked cancelled question is wrong", true, -1, "8-A", "Türkçe", 4, {0, 3, 0, {1, 0, 0, 2, 0}}},
        {"blank on correct for everyone stays blank", true, -1, "8-A", "Türkçe", 5, {2, 0, 1, {2, 0, 0, 0, 0}}},
        {"all-of: two marks two correct, one mark wrong", true, -1, "8-A", "Türkçe", 9, {2, 2, 0, {0, 0, 2, 2, 0}}},
        {"booklet A only", true, 0, "8-A", "Türkçe", 1, {1, 1, 0, {1, 1, 0, 0, 0}}},
        {"booklet B only", true, 1, "8-A", "Türkçe", 1, {1, 0, 0, {1, 0, 0, 0, 0}}},
        {"booklet B by its own key, a blank paper", true, -1, "8-B", "Matematik", 1, {1, 1, 1, {2, 0, 0, 0, 0}}},
        {"one group per course", false, -1, nullptr, "Türkçe", 1, {3, 2, 1, {3, 1, 1, 0, 0}}},
    };
    for (const Durum& d : durumlar) {
        SCOPED_TRACE(d.ne);
        const auto l = veri(d.gruplandir, d.kitapcik);
        // The literals are UTF-8, as in "Türkçe", so they are converted explicitly. A null name
        // becomes an absent class rather than an empty one.
        const std::optional<QString> sinif = d.sinif ? std::optional(QString::fromUtf8(d.sinif)) : std::nullopt;
        const ma::SinifData* s = maddeAnalizSinif(l, QString::fromUtf8(d.ders), sinif);
        ASSERT_TRUE(s);
        // The record is found by its question number, so the case does not depend on where the
        // question stands in the list.
        const auto c = std::find_if(s->cevaplar.begin(), s->cevaplar.end(),
                                    [&](const ma::CevapData& x) { return x.soruNo == d.soru; });
        ASSERT_NE(c, s->cevaplar.end());
        EXPECT_EQ((MaddeAnalizSayim{c->dogru, c->yanlis, c->bos, c->secenekler}), d.sayim);
    }
}

// Correct + wrong + blank equals the responses of every question and class, in every pass.
TEST_F(MaddeAnalizTest, CountsAddUpToResponses)
{
    // Two groupings times three booklet choices make six passes over the same papers.
    for (bool gruplandir : {true, false})
        for (int64_t kitapcik : {-1, 0, 1})
            for (const ma::DersData& d : veri(gruplandir, kitapcik)) {
                double dersToplam = 0;
                for (const ma::SinifData& s : d.siniflar) {
                    double yanit = 0;
                    for (const ma::CevapData& c : s.cevaplar) {
                        // The responses are not the number of papers: question 9 of 8-A has 2 + 2
                        // + 0 = 4 of them from three papers.
                        EXPECT_EQ(c.dogru + c.yanlis + c.bos, c.yanitSayisi()) << c.soruNo;
                        // The sum alone would not notice a negative count: 3 correct, -1 wrong and
                        // 1 blank still add up to 3.
                        EXPECT_GE(c.yanlis, 0);
                        yanit += c.yanitSayisi();
                    }
                    EXPECT_EQ(s.dogru + s.yanlis + s.bos, yanit);
                    // The option totals hold marks only, so the blanks are added to reach the
                    // responses. Question 1 of Türkçe without grouping shows it: 3 + 1 + 1 marks
                    // and 1 blank make 6, the same as 3 + 2 + 1.
                    EXPECT_EQ(std::accumulate(s.secenekToplamlari.begin(), s.secenekToplamlari.end(), 0.0) + s.bos,
                              yanit);
                    dersToplam += yanit;
                }
                // The course totals have to equal the responses gathered from its classes, so a
                // class left out of the course sum shows up here.
                EXPECT_EQ(d.dogru + d.yanlis + d.bos, dersToplam);
            }
}


// A class's highlights by question: the booklet of the key and its options.
using MaddeAnalizVurgular = std::map<int64_t, std::pair<int64_t, std::vector<int64_t>>>;

// Brings a class's highlights into a form that compares directly with the recount. The map orders
// them by question, so their order in the record does not matter, and a repeated question number
// would keep its last entry.
MaddeAnalizVurgular maddeAnalizVurgular(const ma::SinifData& s)
{
    MaddeAnalizVurgular h;
    for (const ma::SinifData::Vurgu& v : s.vurgular) {
        const auto d = s.dogruCevaplar(v);
        h[v.soruNo] = {v.kitapcik, std::vector<int64_t>(d.begin(), d.end())};
    }
    return h;
}

// Highlights are kept beside the course records, since the recount works them out itself and does
// not fill those of the class records.
struct MaddeAnalizDuzSonuc {
    std::vector<ma::DersData> dersler;
    // By course and class.
    std::map<std::pair<int64_t, std::optional<QString>>, MaddeAnalizVurgular> vurgular;
};

// The counting as plain walks over the lists, the way the rules read; the service's lookups and
// remembered verdicts must give the same records.
MaddeAnalizDuzSonuc maddeAnalizDuzSayim(const KagitServis& k, const ma::AnalizServis& s, bool gruplandir,
                                        int64_t kitapcik)
{
    // Courses and classes are appended in the order in which the papers first bring them. The
    // caller compares by index, so it has to ask the service for a run that keeps this order.
    MaddeAnalizDuzSonuc sonuc;
    std::vector<ma::DersData>& l = sonuc.dersler;
    const CevapServis& c = *k.cevapServis;
    // Finds the first key group of a question in one course and booklet by walking the whole list,
    // and gives nothing when there is no key. The group is returned as a copy, so it can be
    // replaced later when a reference is followed.
    auto ilkKume = [&](int64_t soru, int64_t ders, int64_t kitapcikNo) -> std::optional<CevapAnahtariKume> {
        for (const CevapAnahtariKume& x : CevapServis::getAnahtarKumeListe(c.getCevapAnahtariEntity(soru, ders, kitapcikNo)).liste)
            if (x.soruNo == soru)
                return x;
        return std::nullopt;
    };
    for (const KagitPtr& p : k.kagitlar) {
        // A paper of another booklet is skipped before any record is made, so it cannot leave an
        // empty course or class behind.
        if (kitapcik != -1 && p->g != kitapcik)
            continue;
        for (const SonucEntity& r : p->sonuclar) {
            // A course the service has no information on gets no record at all, not one with
            // zeros.
            const ma::DersData* bilgi = s._getDersBilgisi(r.e);
            if (!bilgi)
                continue;
            auto d = std::find_if(l.begin(), l.end(), [&](const ma::DersData& x) { return x.id == r.e; });
            if (d == l.end()) {
                // Only the descriptive fields are copied, so the recount starts from zero and none
                // of the service's own figures can slip in.
                ma::DersData yeni;
                yeni.id = bilgi->id;
                yeni.ad = bilgi->ad;
                yeni.soruSayisi = bilgi->soruSayisi;
                yeni.ilkSoruNo = bilgi->ilkSoruNo;
                yeni.secenekler = bilgi->secenekler;
                l.push_back(std::move(yeni));
                // Appending may move the list's storage and leave the old iterator invalid, so it
                // is taken again.
                d = l.end() - 1;
            }
            const OptikFormAlanEntity* alan = c.optikForm.getAlanFromDersUid(r.e);
            // A course without an area in the form is judged as a non-numeric one.
            const bool sayisal = alan && alan->s == 1;
            // Without grouping, the papers of a course share one class record with no name. The
            // record exists from here on, even if none of the answers below has a key. The
            // reference is not kept beyond this result, because a later one may make the course
            // list grow.
            ma::SinifData& g = d->getSinif(gruplandir ? p->e : std::nullopt);
            MaddeAnalizVurgular& vurgu = sonuc.vurgular[{r.e, g.ad}];
            for (const YanitData& y : r.yanitlar) {
                std::optional<CevapAnahtariKume> kume = ilkKume(y.soruNo, r.e, p->g);
                // An answer whose question has no key is left out completely; it does not count as
                // blank.
                if (!kume)
                    continue;
                // A key of another booklet can point to a question of booklet A. The answer is
                // then judged by that question's key and counted under its number: in the sample
                // exam, the answer to B's question 2 adds to question 1. One step is followed, and
                // the answer drops out if the question pointed to has no key.
                if (kume->birincilAnahtar->g > 0 && kume->birincilAnahtar->e > 0) {
                    kume = ilkKume(kume->birincilAnahtar->g, r.e, 0);
                    if (!kume)
                        continue;
                }
                // Taken after the reference has been followed, so the verdict, the question number
                // and the highlight below rest on the same key.
                const CevapAnahtariEntity& a = *kume->birincilAnahtar;
                // The verdict uses the whole key group, while the highlight below is read from its
                // primary key alone.
                const bool dogru = CevapAnahtariEntity::degerlendir(&y, kume->girdiler(), sayisal).isDogru;
                // Picks the booklet whose key is highlighted. The first key seen is stored, a key
                // of a different booklet replaces it, and booklet 0 stays once it is there. With
                // keys of booklets 1, 2, 0 and 1 in turn, 2 replaces 1, 0 replaces 2, and the last
                // one changes nothing.
                const auto onceki = vurgu.find(kume->soruNo);
                if (onceki == vurgu.end() || (onceki->second.first != 0 && onceki->second.first != a.e)) {
                    std::vector<int64_t> dogrular;
                    // Options are tried one at a time, so what gets highlighted is an option that
                    // is right when marked alone.
                    for (int64_t i = 0; i < d->secenekler.size(); ++i)
                        if (a.isDogruCoktanSecmeli({i}))
                            dogrular.push_back(i);
                    // The index just past the last option stands for the blank column: with
                    // options A to E it is 5.
                    if (a.h == 1)
                        dogrular.push_back(d->secenekler.size());
                    vurgu[kume->soruNo] = {a.e, dogrular};
                }
                g.artir(kume->soruNo, y, sayisal, dogru);
            }
        }
    }
    // Totals are worked out once, after the last paper, since they depend on the finished question
    // counts.
    for (ma::DersData& d : l)
        d.hesapla();
    return sonuc;
}

// Random keys (stored and not, additional, cancelled, accepting all, references to missing
// questions), one, several, repeated and out-of-range marks, answers outside the course's
// questions, a numeric course, a course without a name and one gained after the layouts; each
// run after another, sorted one over other papers.
TEST(MaddeAnalizAramaTest, CountsMatchPlainWalks)
{
    TestAyarOrtami ayarlar;
    // Fixed seeds make a failure repeatable, and the trace names the seed that failed. Data comes
    // from one sequence of draws, so a draw added or removed in the middle changes what follows
    // it.
    for (unsigned tohum = 1; tohum <= 15; ++tohum) {
        SCOPED_TRACE(tohum);
        QRandomGenerator r(tohum);
        // The services are filled in memory here, with no exam loaded as the fixture does.
        auto k = std::make_shared<KagitServis>();
        CevapServis& c = *k->cevapServis;
        c.optikForm.f = 2;
        for (int64_t d = 1; d <= 4; ++d) {
            OptikFormAlanEntity a;
            a.m = 5;
            a.d = d;
            a.e = 1;
            a.f = 8;
            a.n = d == 2 ? 3 : 1;
            a.s = d == 3 ? 1 : 0;
            a.h = QStringLiteral("ABCDE");
            c.optikForm.alanlar.push_back(a);
            // Course 4 has an area in the form but no course entry, so it is the one without a
            // name.
            if (d == 4)
                continue;
            auto ders = std::make_shared<DersEntity>();
            ders->a = d;
            ders->c = QStringLiteral("Ders %1").arg(d);
            c.dersler.push_back(ders);
        }
        // The draw below takes an index under 10, the length of this list, so the two have to
        // change together. The value 2 stands here twice and comes up twice as often.
        const int64_t kelimeler[] = {-1, 0, 1, 2, 4, 6, 24, 2, 8, 40};
        // The three draws for course, booklet and question allow 4 × 3 × 11 = 132 combinations for
        // 120 keys. At least 12 are therefore left without a key, and others may hold several.
        for (int i = 0; i < 120; ++i) {
            auto x = std::make_shared<CevapAnahtariEntity>();
            x->a = r.bounded(5) == 0 ? 0 : i + 1;
            x->d = 1 + r.bounded(4);
            x->e = r.bounded(3);
            x->f = 1 + r.bounded(11);
            x->g = r.bounded(2) ? 1 + r.bounded(11) : 0;
            x->l = r.bounded(4) == 0 ? 1 : 0;
            // The special value -2 needs both draws to succeed, 1 in 4 and then 1 in 3, so about
            // one key in twelve gets it.
            x->h = x->l == 1 && r.bounded(3) == 0 ? -2 : kelimeler[r.bounded(10)];
            x->m = r.bounded(2);
            // Both texts are also among the answers written for the numeric course below, so right
            // answers do occur there.
            x->n = r.bounded(2) ? QStringLiteral("2.5") : QStringLiteral("3");
            c.cevapAnahtarlari.push_back(x);
        }
        // The null entry leaves a paper without a class and the last one gives it an empty name;
        // the two must end up in separate records.
        const char* siniflar[] = {"8-A", "8-B", nullptr, ""};
        auto sonuclar = [&](int64_t d) {
            SonucEntity sonuc;
            sonuc.e = d;
            for (int q = 1; q <= 11; ++q) {
                // Course 3 is the numeric one, so its answers are texts, with the empty one for a
                // question left open. The other courses get marked options.
                if (d == 3) {
                    const char* yazilan[] = {"", "2.5", "3", "1"};
                    sonuc.yanitlar.emplace_back(q - 1, q, std::nullopt, QString::fromUtf8(yazilan[r.bounded(4)]));
                } else {
                    std::vector<int64_t> isaret;
                    // Zero to three marks, where zero is a blank answer. The marks run from -1 to
                    // 6 while the options are 0 to 4, so -1, 5 and 6 fall outside, and the same
                    // option can be drawn twice.
                    const int n = int(r.bounded(4));
                    for (int j = 0; j < n; ++j)
                        isaret.push_back(int64_t(r.bounded(7)) - (r.bounded(6) == 0 ? 1 : 0));
                    sonuc.yanitlar.emplace_back(q - 1, q, isaret);
                }
            }
            return sonuc;
        };
        for (int i = 0; i < 40; ++i) {
            auto p = std::make_shared<KagitEntity>();
            if (const char* sinif = siniflar[r.bounded(4)])
                p->e = QString::fromUtf8(sinif);
            p->g = r.bounded(3);
            // A course is left out of a paper one time in five, so papers differ in which course
            // they bring first.
            for (int64_t d : {int64_t(1), int64_t(2), int64_t(3), int64_t(4)})
                if (r.bounded(5) != 0)
                    p->sonuclar.push_back(sonuclar(d));
            k->kagitlar.push_back(p);
        }
        // Built before the next step adds course 7, so the service meets a course that was not
        // there when it was created.
        ma::AnalizServis s(k);
        // A course the layouts do not know.
        k->kagitlar.front()->sonuclar.push_back(sonuclar(7));
        for (bool gruplandir : {true, false})
            for (int64_t kitapcik : {int64_t(-1), int64_t(0), int64_t(2)}) {
                SCOPED_TRACE(testing::Message() << gruplandir << " " << kitapcik);
                // The recount takes nothing from the service but the course information, so the
                // counts and highlights on the two sides come about separately.
                const MaddeAnalizDuzSonuc duz = maddeAnalizDuzSayim(*k, s, gruplandir, kitapcik);
                const auto& beklenen = duz.dersler;
                // A sorted run of other papers before: its records are used again.
                s.hesapla(false, !gruplandir, kitapcik == -1 ? 1 : -1, "3");
                // Key "0" is used because the lists are compared by index and the recount keeps
                // the order of first appearance. The run before it used key "3", the other
                // grouping and other booklets, so leftovers of that run would show as differences.
                const auto& bulunan = s.hesapla(true, gruplandir, kitapcik, "0");
                // The sizes are asserted before indexing; a shorter list would otherwise be read
                // past its end.
                ASSERT_EQ(bulunan.size(), beklenen.size());
                for (size_t i = 0; i < beklenen.size(); ++i) {
                    const ma::DersData& b = beklenen[i];
                    const ma::DersData& f = bulunan[i];
                    EXPECT_EQ(f.id, b.id);
                    EXPECT_EQ(f.ad, b.ad);
                    EXPECT_EQ(f.secenekler, b.secenekler);
                    EXPECT_EQ((MaddeAnalizSayim{f.dogru, f.yanlis, f.bos, {}}), (MaddeAnalizSayim{b.dogru, b.yanlis, b.bos, {}}));
                    ASSERT_EQ(f.siniflar.size(), b.siniflar.size());
                    for (size_t j = 0; j < b.siniflar.size(); ++j) {
                        const ma::SinifData& x = b.siniflar[j];
                        const ma::SinifData& y = f.siniflar[j];
                        EXPECT_EQ(y.ad, x.ad);
                        EXPECT_EQ(y.secenekToplamlari, x.secenekToplamlari);
                        // A class the recount has no highlights for is expected to have an empty
                        // set, not to be passed over.
                        const auto vurgu = duz.vurgular.find({b.id, x.ad});
                        EXPECT_EQ(maddeAnalizVurgular(y),
                                  vurgu == duz.vurgular.end() ? MaddeAnalizVurgular() : vurgu->second);
                        EXPECT_EQ(y.soruBasinaYanit, x.soruBasinaYanit);
                        ASSERT_EQ(y.cevaplar.size(), x.cevaplar.size());
                        for (size_t m = 0; m < x.cevaplar.size(); ++m) {
                            const ma::CevapData& u = x.cevaplar[m];
                            const ma::CevapData& v = y.cevaplar[m];
                            EXPECT_EQ(v.soruNo, u.soruNo);
                            // Comparing through the small struct makes a failure print both sets
                            // of counts, followed by the positions of the course, class and
                            // question.
                            EXPECT_EQ((MaddeAnalizSayim{v.dogru, v.yanlis, v.bos, v.secenekler}),
                                      (MaddeAnalizSayim{u.dogru, u.yanlis, u.bos, u.secenekler}))
                                << i << " " << j << " " << m;
                        }
                    }
                }
            }
    }
}

// Adds the Turkish texts to the sample exam, since the report tests compare headings and titles.
class SoruAnalizRaporTest : public MaddeAnalizTest {
protected:
    void SetUp() override
    {
        MaddeAnalizTest::SetUp();
        sinav_rapor_test::turkceYukle();
    }

    // Keeps the order of the papers, so a comparison with a list of numbers checks that order too.
    QStringList kagitNumaralari(const std::vector<KagitPtr>& l)
    {
        QStringList s;
        for (const KagitPtr& k : l)
            s << k->f;
        return s;
    }
};

// Pins the identity and the default settings of the question report. They are read before any
// setter runs, because the tests further down build on them, such as sort key "2" and grouping by
// class.
TEST_F(SoruAnalizRaporTest, MembersAndSettings)
{
    ma::SoruAnalizRapor r(kagitServis);
    EXPECT_EQ(r.ayarGrupId(), 29);
    EXPECT_EQ(r.logDetayliAd(), "sinav_analiz_soru");
    EXPECT_EQ(r.raporAd(), Dil::inst().soruAnaliz());
    EXPECT_EQ(r.getRaporlananAd(), QStringLiteral("Örnek Deneme"));
    EXPECT_EQ(r.gorunumType(), GorunumType::tabloVeGrafik);
    EXPECT_TRUE(r.isSutunlariTabloyaSigdir());
    EXPECT_EQ(r.siralamaTuru(), "2");
    EXPECT_EQ(r.gruplandirmaType(), 1);
    EXPECT_EQ(r.negatifPuanType(), 1);
    EXPECT_EQ(r.ondalikliSayiBasamakAded(), 1);
    // Negatives, sort key, direction, grouping, booklet, data type, percent sign, decimals.
    AyarWidgetListe w = r.getDataAyarlari(true);
    EXPECT_EQ(w.size(), 8u);
    // The list holds plain pointers that belong to the caller, so they are deleted here.
    qDeleteAll(w);
    r.setKitapcikTuru(1);
    ma::SoruAnalizRapor yeni(kagitServis);
    EXPECT_EQ(yeni.kitapcikTuru(), -1) << "a new report starts with every booklet";
}

// Takes one report through counts, percentages, shares and no grouping, and builds its content
// again after each change. Index 2 is Türkçe 8-A, the class worked out by hand above.
TEST_F(SoruAnalizRaporTest, CellsSummariesAndCharts)
{
    const DilGenel& g = DilGenel::inst();
    const Dil& dil = Dil::inst();
    ma::SoruAnalizRapor r(kagitServis);
    r.setOndalikliSayiBasamakAded(2);
    QCoro::waitFor(r.setIcerik());
    // Two courses with two classes each give four tables and as many charts.
    ASSERT_EQ(r.tablolar.size(), 4u);
    ASSERT_EQ(r.grafikler.size(), 4u);
    // Sort key "2" orders courses and classes by name.
    const char* basliklar[] = {"Matematik 8-A", "Matematik 8-B", "Türkçe 8-A", "Türkçe 8-B"};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(r.tablolar[i].getBaslik().toStdString(), basliklar[i]) << i;
        EXPECT_EQ(r.grafikler[i].baslik, basliklar[i]) << i;
    }
    // A copy, so these checks keep the count tables although the report is rebuilt further down.
    // Row 0 is the heading, which makes row n question n.
    const TabloData a = r.tablolar[2];
    // The exam links its questions to outcomes: five columns, the summary four.
    EXPECT_EQ(a.satirlar[0], (QStringList{dil.soru(), dil.kazanim(), dil.dogru(), dil.yanlis(), dil.bos()}));
    EXPECT_EQ(a.satirlar[1], (QStringList{"1", "Sözcükte anlam", "2", "1", "0"})) << "counts whole at 2 decimals";
    EXPECT_EQ(a.satirlar[4], (QStringList{"4", "Paragraf", "0", "3", "0"}));
    // Only the question number and the outcome are pinned; the other cells are taken from the
    // actual row and so match themselves.
    EXPECT_EQ(a.satirlar[6], (QStringList{"6", "", "", "", ""}).mid(0, 2) + a.satirlar[6].mid(2))
        << "a deleted outcome shows an empty cell";
    EXPECT_EQ(a.satirlar[7][1], "") << "outcome 0";
    EXPECT_EQ(a.ozetSatirlar.size(), 4);
    for (const QStringList& z : a.ozetSatirlar)
        EXPECT_EQ(z.size(), 4);
    EXPECT_EQ(a.ozetSatirlar[0], (QStringList{"8-A", dil.dogru(), dil.yanlis(), dil.bos()}));
    EXPECT_EQ(a.ozetSatirlar[1][0], g.adet());
    EXPECT_EQ(a.ozetSatirlar[2][0], g.ortalama());
    EXPECT_EQ(a.ozetSatirlar[3][0], g.yuzde());
    EXPECT_TRUE(a.ozetSatirlar[3][1].contains('%')) << "the percentage row keeps its sign under counts";
    EXPECT_EQ(r.ondalikliSayiBasamakAded(), 2) << "data type 0 leaves the decimals setting";
    // Summary figures from the class record.
    const ma::SinifData* s = maddeAnalizSinif(servis->hesapla(true, true, -1, "2"), "Türkçe", "8-A");
    // The record comes from a service of the fixture's own, run with the same choices as the
    // report's defaults, so the summary is not compared with itself.
    ASSERT_TRUE(s);
    EXPECT_EQ(a.ozetSatirlar[1], (QStringList{g.adet(), QString::number(s->dogru), QString::number(s->yanlis),
                                               QString::number(s->bos)}));
    EXPECT_DOUBLE_EQ(s->soruBasinaYanit, (s->dogru + s->yanlis + s->bos) / 10.0);
    // Chart: three series over ten questions, labels at 1, 4, 8 and 10.
    const GrupData& c = r.grafikler[2];
    ASSERT_EQ(c.seriler.size(), 3);
    EXPECT_EQ(c.seriler[0].ad, dil.dogru());
    EXPECT_EQ(c.seriler[0].degerler[0], 2);
    EXPECT_EQ(c.altEtiketler, (QStringList{"1", "", "", "4", "", "", "", "8", "", "10"}));
    EXPECT_EQ(c.maxY, s->soruBasinaYanit);

    // Percentages: the sign in body rows.
    r.setDataType(1);
    QCoro::waitFor(r.setIcerik());
    // Two of the three responses are correct and one is wrong: 66.67 and 33.33 per cent.
    EXPECT_EQ(r.tablolar[2].satirlar[1], (QStringList{"1", "Sözcükte anlam", "%66.67", "%33.33", "%0.00"}));
    EXPECT_EQ(r.grafikler[2].maxY, 100.0);
    r.setYuzdeGorunumType(1);
    QCoro::waitFor(r.setIcerik());
    EXPECT_EQ(r.tablolar[2].satirlar[1][2], "66.67");

    // Shares: a question everyone in the class answered correctly shows 1 at d decimals.
    r.setDataType(2);
    QCoro::waitFor(r.setIcerik());
    // Question 3 has 2 correct, 0 wrong and 1 blank, so its shares are 2/3, 0 and 1/3.
    EXPECT_EQ(r.tablolar[2].satirlar[3], (QStringList{"3", "Cümlede anlam", "0.67", "0.00", "0.33"}));
    bool bir = false;
    for (const TabloData& t : r.tablolar.liste())
        for (const QStringList& satir : t.satirlar)
            bir = bir || satir.mid(2, 1) == QStringList{"1.00"};
    EXPECT_TRUE(bir) << "some question of the fixture was answered correctly by the whole class";
    EXPECT_EQ(r.grafikler[2].maxY, 1.0);

    // Grouping off: one table per course, no class name.
    r.setGruplandirmaType(0);
    QCoro::waitFor(r.setIcerik());
    ASSERT_EQ(r.tablolar.size(), 2u);
    EXPECT_EQ(r.tablolar[0].ozetSatirlar[0][0], "");
    // The title is the course, a space and the class, so the space stays when there is no class
    // name.
    EXPECT_EQ(r.grafikler[1].baslik, "Türkçe ");
}

// The summary's averages and percentages have the body's decimals: none at the defaults (counts),
// the decimals setting once the body shows percentages or shares.
TEST_F(SoruAnalizRaporTest, SummaryDecimalsFollowTheBody)
{
    const ma::SinifData* s = maddeAnalizSinif(servis->hesapla(true, true, -1, "2"), "Türkçe", "8-A");
    ASSERT_TRUE(s);
    // Guards the sample data: the cases below need an average that really looks different with and
    // without decimals.
    ASSERT_NE(s->dogruOrtalama, std::round(s->dogruOrtalama)) << "the fixture's average has decimals";
    struct Durum {
        std::optional<int> dataType, ondalik;
        int beklenen;
    };
    // An absent value leaves the report's default alone. Counts with 2 decimals set still give 0,
    // while shares with 3 give 3.
    const Durum durumlar[] = {{std::nullopt, std::nullopt, 0}, {0, 2, 0}, {1, 2, 2}, {2, 3, 3}, {1, 0, 0}};
    for (const Durum& d : durumlar) {
        ma::SoruAnalizRapor r(kagitServis);
        if (d.dataType)
            r.setDataType(*d.dataType);
        if (d.ondalik)
            r.setOndalikliSayiBasamakAded(*d.ondalik);
        // This setting drops the percent sign, so the percentage cell can be compared with the
        // bare number.
        r.setYuzdeGorunumType(1);
        QCoro::waitFor(r.setIcerik());
        ASSERT_EQ(r.tablolar.size(), 4u);
        const TabloData& t = r.tablolar[2];
        SCOPED_TRACE(t.ozetSatirlar[2].join(' ').toStdString());
        EXPECT_EQ(t.ozetSatirlar[2][1], SayiExtension::toStringDilFix(s->dogruOrtalama, d.beklenen));
        EXPECT_EQ(t.ozetSatirlar[3][1], SayiExtension::toStringDilFix(s->dogruYuzde, d.beklenen));
        EXPECT_EQ(t.ozetSatirlar[1][1], QString::number(s->dogru)) << "totals stay whole";
    }
}

// A figure is rounded once, at the decimals it is written with: a share of 45.486 % under counts
// and one stored decimal is "%45", not 45.5 written without decimals ("%46").
TEST_F(SoruAnalizRaporTest, SummaryFiguresAreRoundedOnceAtTheirDecimals)
{
    ma::SinifData s(QStringLiteral("8-A"), 10, 1, {});
    // The values are chosen so that rounding twice would give another result. An average of 2.46
    // written without decimals is 2, but by way of 2.5 it would become 3; 54.46 is 54, but by way
    // of 54.5 it would become 55.
    s.dogru = 45.6, s.yanlis = 2.7, s.bos = 0.4;
    s.dogruOrtalama = 4.5486, s.yanlisOrtalama = 2.46, s.bosOrtalama = 0.04;
    s.dogruYuzde = 45.486, s.yanlisYuzde = 54.46, s.bosYuzde = 0.04;
    struct Durum {
        const char* ad;
        int dataType, ondalik;
        QStringList adet, ortalama, yuzde;
    };
    const DilGenel& g = DilGenel::inst();
    const Durum durumlar[] = {
        {"counts, stored 1", 0, 1, {"46", "3", "0"}, {"5", "2", "0"}, {"%45", "%54", "%0"}},
        {"percentages, 1", 1, 1, {"46", "3", "0"}, {"4.5", "2.5", "0.0"}, {"%45.5", "%54.5", "%0.0"}},
        {"percentages, 0", 1, 0, {"46", "3", "0"}, {"5", "2", "0"}, {"%45", "%54", "%0"}},
        {"shares, 2", 2, 2, {"46", "3", "0"}, {"4.55", "2.46", "0.04"}, {"%45.49", "%54.46", "%0.04"}},
    };
    for (const Durum& d : durumlar) {
        SCOPED_TRACE(d.ad);
        ma::SoruAnalizRapor r(kagitServis);
        r.setDataType(d.dataType);
        r.setOndalikliSayiBasamakAded(d.ondalik);
        // The summary is written straight into an empty table from the record made by hand,
        // without building the report. That leaves exactly the heading and the three rows of
        // figures.
        TabloData t;
        r.setTabloOrtalamalar(t, s);
        ASSERT_EQ(t.ozetSatirlar.size(), 4);
        EXPECT_EQ(t.ozetSatirlar[1], QStringList{g.adet()} + d.adet);
        EXPECT_EQ(t.ozetSatirlar[2], QStringList{g.ortalama()} + d.ortalama);
        EXPECT_EQ(t.ozetSatirlar[3], QStringList{g.yuzde()} + d.yuzde);
    }
}

// Entry 10 in a root window of the program writes the question analysis PDF; at the defaults its
// averages and percentages show no decimals, as its counts.
TEST_F(SoruAnalizRaporTest, MenuOpensQuestionAnalysisInARealWindowAndWritesItsPdf)
{
    const QByteArray pdf = sinav_rapor_test::menudenPdfKaydet(ornek.sinav, 10);
    const QString metin = pdfMetin(pdf, 0);
    const DilGenel& g = DilGenel::inst();
    // Counts the rows that were checked; without it, a PDF in which no such row is found would
    // pass.
    int satir = 0;
    for (const QString& s : metin.split(QLatin1Char('\n'))) {
        const QStringList parcalar = s.simplified().split(QLatin1Char(' '));
        if (parcalar.isEmpty() || (parcalar.first() != g.ortalama() && parcalar.first() != g.yuzde()))
            continue;
        ++satir;
        // A row's title and its three figures, for correct, wrong and blank, split into four
        // parts.
        ASSERT_EQ(parcalar.size(), 4) << s.toStdString();
        for (const QString& p : parcalar.mid(1))
            EXPECT_FALSE(p.contains(QLatin1Char('.'))) << s.toStdString();
    }
    // Two rows in each of four tables make 8.
    EXPECT_EQ(satir, 8) << "average and percentage rows of four tables";
}

// The papers behind a tapped cell, and the warning where none lies.
TEST_F(SoruAnalizRaporTest, CellPapers)
{
    ma::SoruAnalizRapor r(kagitServis);
    QCoro::waitFor(r.setIcerik());
    // Kept as a copy for the whole test, because the two class pointers below point into it.
    const auto l = servis->hesapla(true, true, -1, "2");
    const ma::SinifData* a = maddeAnalizSinif(l, "Türkçe", "8-A");
    const ma::SinifData* b = maddeAnalizSinif(l, "Türkçe", "8-B");
    ASSERT_TRUE(a && b);
    struct Durum {
        const ma::SinifData* sinif;
        // Columns count from the correct one: 0 correct, 1 wrong, 2 blank, with -1 for the outcome
        // before them. Rows count from 0, so row 4 is question 5.
        int sutun, satir;
        QStringList numaralar;
    };
    // The lists agree with the counts: question 1 has two correct and one wrong, hence two papers
    // and one. A row far outside the table gives an empty list instead of failing.
    const Durum durumlar[] = {
        {a, 0, 0, {"101", "103"}}, // booklet B's answer under its own number 2
        {a, 1, 0, {"102"}},
        {a, 2, 0, {}},
        {a, 2, 4, {"102"}},        // blank on correct for everyone: blank only
        {a, 0, 4, {"101", "103"}},
        {a, 1, 3, {"101", "102", "103"}},
        {b, 2, 0, {"203"}},
        {a, -1, 0, {}},            // the outcome column
        {a, 0, 99, {}},
    };
    for (const Durum& d : durumlar)
        EXPECT_EQ(kagitNumaralari(r.hucreKagitlari(ornek.turkceId, d.sutun, d.satir, *d.sinif)), d.numaralar)
            << d.sutun << "," << d.satir;

    EkranTestOrtami ortam;
    ortam.bosEkranAc();
    // An empty screen takes the place of the paper list, so the test can see that the route was
    // opened without needing the real screen.
    ortam.nav.kaydet(QStringLiteral("KagitListeOzelEkran"), [] { return new EkranBase; });
    // Through the table's own action: the outcome column warns and opens nothing.
    QCoro::waitFor(r.tablolar[2].onHucreTiklandi(0, 0));
    // The table's own action counts its columns from the outcome, one ahead of the lookup above:
    // column 0 here is -1 there, and column 1 is the correct one.
    EXPECT_EQ(ortam.nav.mevcut()->objectName(), "bos");
    ASSERT_EQ(ortam.bildirimler.size(), 1u);
    EXPECT_EQ(ortam.bildirimler[0].second, DilGenel::inst().itemBulunmuyor(Dil::inst().kagit()));
    QCoro::waitFor(r.tablolar[2].onHucreTiklandi(1, 0));
    EXPECT_EQ(ortam.nav.mevcut()->objectName(), QStringLiteral("KagitListeOzelEkran"));
}


// Reaches the reports the way a user does, through the exam's report menu in a shown window, and
// not by creating them directly.
class SoruAnalizDosyaTest : public MaddeAnalizTest {
protected:
    void SetUp() override
    {
        MaddeAnalizTest::SetUp();
        sinav_rapor_test::turkceYukle();
        ortam.kap.resize(900, 700);
        ortam.kap.show();
        // The routes are registered before the menu is pushed, since the navigator opens screens
        // by route.
        SinavRaporEkran::kaydet();
        RaporAyarEkran::rotaKaydet();
        ortam.bosEkranAc();
        ortam.nav.push(SinavRaporEkran::rota, SinavRaporControllerArgument{ornek.sinav});
        auto* menu = qobject_cast<SinavRaporEkran*>(ortam.nav.mevcut());
        ASSERT_TRUE(menu);
        // The menu loads the papers into a paper service of its own and does so asynchronously, so
        // the tests wait until papers are there and loading has ended.
        ASSERT_TRUE(QTest::qWaitFor([&] { return !menu->c()->kagitServis->kagitlar.empty() && !menu->c()->yukleniyor(); }));
    }
    EkranTestOrtami ortam;
};

// Opens the question report from the menu, saves its files through the settings screen and
// compares their content with the hand-worked counts and the tables on screen.
TEST_F(SoruAnalizDosyaTest, MenuEntryAndFiles)
{
    RaporEkran* e = sinav_rapor_test::girisAc(ortam, 10);
    ASSERT_TRUE(e);
    EXPECT_TRUE(dynamic_cast<ma::SoruAnalizRapor*>(e->c()->rapor.get()));
    kuyrukBosalana();
    const QString ekranKlasoru = qEnvironmentVariable("MORVENA_EKRAN_KLASORU");
    // The picture is only required to exist; its content is not compared. It is written to disk
    // just when the environment variable names a folder.
    const QImage resim = ortam.kap.grab().toImage();
    EXPECT_FALSE(resim.isNull());
    if (!ekranKlasoru.isEmpty()) {
        EXPECT_TRUE(resim.save(ekranKlasoru + "/soru_analiz_" + QGuiApplication::platformName() + ".png"));
    }

    // Copied before the settings screen is used, so the spreadsheet is compared with the tables as
    // they stood when the report was opened.
    const std::vector<TabloData> tablolar = e->c()->rapor->tablolar.liste();
    ASSERT_EQ(tablolar.size(), 4u);
    const QList<DosyaData> dosyalar = sinav_rapor_test::ayarEkranindanKaydet(ortam, e);
    const QByteArray csv = sinav_rapor_test::dosya(dosyalar, "csv");
    const char* sutun = "Soru;Kazanım;Doğru;Yanlış;Boş\n";
    // Türkçe 8-A by hand: booklet B's answers under booklet A's numbers.
    const QByteArray turkce = QByteArray("Türkçe ;8-A \n") + sutun +
                              "1;Sözcükte anlam;2;1;0\n"
                              "2;Sözcükte anlam;1;1;1\n"
                              "3;Cümlede anlam;2;0;1\n"
                              "4;Paragraf;0;3;0\n"
                              "5;Cümlede anlam;2;0;1\n";
    // Checks the first five questions of one class as an unbroken block, which pins the title
    // line, the headings, the separators and the row order together.
    EXPECT_TRUE(csv.contains(turkce)) << csv.toStdString();
    // White space is collapsed first, so line breaks in the PDF's text do not split the titles
    // searched for.
    sinav_rapor_test::sirayla(pdfMetin(sinav_rapor_test::dosya(dosyalar, "pdf")).simplified(),
                              {"Matematik 8-A", "Sayılar", "Geometri", "Matematik 8-B", "Türkçe 8-A", "Sözcükte anlam",
                               "Cümlede anlam", "Paragraf", "Türkçe 8-B"});
    sinav_rapor_test::kitapTablolaraEsit(sinav_rapor_test::dosya(dosyalar, "xlsx"), tablolar);
    ortam.nav.pop();
    ortam.nav.pop();
}


// Does for the option report what the tests above do for the question report: cells, summary,
// highlights and the papers behind a cell. The steps change one report in turn, so a setting stays
// in force until it is set back.
TEST_F(SoruAnalizRaporTest, AnswerChoiceCellsHighlightsAndPapers)
{
    const DilGenel& g = DilGenel::inst();
    const Dil& dil = Dil::inst();
    ma::CevapAnalizRapor r(kagitServis);
    EXPECT_EQ(r.ayarGrupId(), 28);
    EXPECT_EQ(r.logDetayliAd(), "sinav_analiz_cevap");
    EXPECT_EQ(r.raporAd(), dil.cevapAnaliz());
    AyarWidgetListe w = r.getDataAyarlari(true);
    // One setting more than the eight of the question report.
    EXPECT_EQ(w.size(), 9u);
    qDeleteAll(w);
    r.setOndalikliSayiBasamakAded(2);
    QCoro::waitFor(r.setIcerik());
    ASSERT_EQ(r.tablolar.size(), 4u);
    EXPECT_EQ(r.grafikler[2].baslik, "Türkçe 8-A (" + g.adet() + ")");
    const TabloData a = r.tablolar[2];
    EXPECT_EQ(a.getBaslik(), "Türkçe 8-A");
    EXPECT_EQ(a.satirlar[0], (QStringList{dil.soru(), "A", "B", "C", "D", "E", dil.bos()}));
    EXPECT_EQ(a.satirlar[1], (QStringList{"1", "2", "1", "0", "0", "0", "0"})) << "counts whole at 2 decimals";
    // Question 9 shows four marks from three papers, because paper 101 marked both C and D.
    EXPECT_EQ(a.satirlar[9], (QStringList{"9", "0", "0", "2", "2", "0", "0"}));
    // Highlights: single key, cancelled, correct for everyone, any-of, all-of.
    EXPECT_EQ(a.vurguIndisleri.value(0), (QList<int>{0}));
    // Highlights are keyed by body row from 0, so key 3 is question 4. Their values are column
    // positions, 0 for A up to 4 for E and 5 for blank.
    EXPECT_FALSE(a.vurguIndisleri.contains(3)) << "cancelled";
    EXPECT_EQ(a.vurguIndisleri.value(4), (QList<int>{0, 1, 2, 3, 4, 5})) << "correct for everyone";
    EXPECT_EQ(a.vurguIndisleri.value(7), (QList<int>{0, 1})) << "any-of";
    EXPECT_FALSE(a.vurguIndisleri.contains(8)) << "all-of";
    EXPECT_EQ(a.ozetSatirlar[0], (QStringList{"8-A", "A", "B", "C", "D", "E", dil.bos()}));
    EXPECT_EQ(a.ozetSatirlar[1][0], g.adet());
    // The heading, the counts and the percentages; unlike the question report there is no row of
    // averages.
    EXPECT_EQ(a.ozetSatirlar.size(), 3);
    const ma::SinifData* s = maddeAnalizSinif(servis->hesapla(true, true, -1, "2"), "Türkçe", "8-A");
    ASSERT_TRUE(s);
    double yanit = s->dogru + s->yanlis + s->bos;
    EXPECT_EQ(a.ozetSatirlar[1][1], QString::number(s->secenekToplamlari[0]));
    // The share is taken of all responses with the blanks included, not of the marked ones alone.
    EXPECT_EQ(a.ozetSatirlar[2][1], QString::number(100.0 * s->secenekToplamlari[0] / yanit, 'f', 2))
        << "no sign in the summary";

    // Percentages: the sign only in body rows.
    r.setDataType(1);
    QCoro::waitFor(r.setIcerik());
    EXPECT_EQ(r.tablolar[2].satirlar[1], (QStringList{"1", "%66.67", "%33.33", "%0.00", "%0.00", "%0.00", "%0.00"}));
    EXPECT_FALSE(r.tablolar[2].ozetSatirlar[2][1].contains('%'));
    EXPECT_EQ(r.grafikler[2].maxY, 100.0);

    // Matematik's booklet B has its own key under the same numbers: with every booklet the first
    // booklet's key is highlighted, with booklet B alone its own.
    EXPECT_EQ(r.tablolar[0].getBaslik(), "Matematik 8-A");
    EXPECT_EQ(r.tablolar[0].vurguIndisleri.value(0), (QList<int>{0}));
    r.setKitapcikTuru(1);
    QCoro::waitFor(r.setIcerik());
    EXPECT_EQ(r.tablolar[0].vurguIndisleri.value(0), (QList<int>{1}));
    // Back to every booklet, because the table and the papers looked up below are expected to
    // cover both.
    r.setKitapcikTuru(-1);

    // Highlighting off.
    r.setCevapAnahtariGoster(1);
    QCoro::waitFor(r.setIcerik());
    // With the setting off, no table may keep highlights from the builds before.
    for (const TabloData& t : r.tablolar.liste())
        EXPECT_TRUE(t.vurguIndisleri.isEmpty());

    // Papers behind option and blank cells.
    const auto l = servis->hesapla(true, true, -1, "2");
    const ma::SinifData* b = maddeAnalizSinif(l, "Türkçe", "8-A");
    ASSERT_TRUE(b);
    struct Durum {
        // There is no outcome column here, so columns 0 to 4 are the options A to E and 5 is
        // blank. The table's action further down uses the same numbering, without a shift.
        int sutun, satir;
        QStringList numaralar;
    };
    // The last two rows show one paper behind two cells: 101 marked both C and D on question 9 and
    // is listed under each.
    const Durum durumlar[] = {
        {0, 0, {"101", "103"}}, // booklet B's answer under its own number 2
        {1, 0, {"102"}},
        {3, 0, {}},
        {5, 1, {"102"}},        // the blank column
        {2, 8, {"101", "102"}},
        {3, 8, {"101", "103"}},
    };
    for (const Durum& d : durumlar)
        EXPECT_EQ(kagitNumaralari(r.hucreKagitlari(ornek.turkceId, d.sutun, d.satir, *b)), d.numaralar)
            << d.sutun << "," << d.satir;
    EkranTestOrtami ortam;
    ortam.bosEkranAc();
    ortam.nav.kaydet(QStringLiteral("KagitListeOzelEkran"), [] { return new EkranBase; });
    // Nobody in the class marked D on question 1, so the tap has no papers to show.
    QCoro::waitFor(r.tablolar[2].onHucreTiklandi(3, 0));
    EXPECT_EQ(ortam.nav.mevcut()->objectName(), "bos") << "an empty cell opens nothing";
    ASSERT_EQ(ortam.bildirimler.size(), 1u);
    EXPECT_EQ(ortam.bildirimler[0].first, ServisBildirim::Tur::uyari);
    // The blank cell of question 2 has paper 102 behind it, so this tap opens the list.
    QCoro::waitFor(r.tablolar[2].onHucreTiklandi(5, 1));
    EXPECT_EQ(ortam.nav.mevcut()->objectName(), QStringLiteral("KagitListeOzelEkran"));
}


// The same way through menu and files for the option report, which is entry 9.
TEST_F(SoruAnalizDosyaTest, AnswerChoiceMenuEntryAndFiles)
{
    RaporEkran* e = sinav_rapor_test::girisAc(ortam, 9);
    ASSERT_TRUE(e);
    EXPECT_TRUE(dynamic_cast<ma::CevapAnalizRapor*>(e->c()->rapor.get()));
    kuyrukBosalana();
    const QString ekranKlasoru = qEnvironmentVariable("MORVENA_EKRAN_KLASORU");
    const QImage resim = ortam.kap.grab().toImage();
    EXPECT_FALSE(resim.isNull());
    if (!ekranKlasoru.isEmpty()) {
        EXPECT_TRUE(resim.save(ekranKlasoru + "/cevap_analiz_" + QGuiApplication::platformName() + ".png"));
    }
    const std::vector<TabloData> tablolar = e->c()->rapor->tablolar.liste();
    ASSERT_EQ(tablolar.size(), 4u);
    const QList<DosyaData> dosyalar = sinav_rapor_test::ayarEkranindanKaydet(ortam, e);
    const QByteArray csv = sinav_rapor_test::dosya(dosyalar, "csv");
    // The rows can be checked by their sums: the first four questions have three responses each,
    // such as 1 + 1 marks and 1 blank for question 2.
    const QByteArray turkce = QByteArray("Türkçe ;8-A \n") +
                              "Soru;A;B;C;D;E;Boş\n"
                              "1;2;1;0;0;0;0\n"
                              "2;1;1;0;0;0;1\n"
                              "3;0;0;2;0;0;1\n"
                              "4;1;0;0;2;0;0\n";
    EXPECT_TRUE(csv.contains(turkce)) << csv.toStdString();
    sinav_rapor_test::sirayla(pdfMetin(sinav_rapor_test::dosya(dosyalar, "pdf")).simplified(),
                              {"Matematik 8-A", "Matematik 8-B", "Türkçe 8-A", "Türkçe 8-B"});
    sinav_rapor_test::kitapTablolaraEsit(sinav_rapor_test::dosya(dosyalar, "xlsx"), tablolar);
    ortam.nav.pop();
    ortam.nav.pop();
}

}
