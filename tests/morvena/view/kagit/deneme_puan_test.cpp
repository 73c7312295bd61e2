/*
 * Checks the exam scores computed from a paper's course nets, for form kinds 1 to 11. kur builds a
 * KagitServis in memory with courses, keys, one paper and one student; only the TYT record goes to
 * the database. The calculation fills two lists on the paper, denemePuanlari and
 * yerlestirmePuanlari, which figurler reduces to name, maximum and value for comparison. The
 * second test drives DenemePuanHesap directly, to look at its counts and ratios per course and at
 * a repeated run.
 */
#include "kagit_test_ortami.h"

#include "morvena/view/cevap/cevap_servis.h"
#include "morvena/view/kagit/deneme_puan_hesap.h"

namespace {

struct DersNet {
    QString ad;
    double net;
    int64_t anahtarli = 0;  // keyed questions of the course
};

struct Figur {
    QString ad;
    double max;
    double deger;
};

// A working set in memory: the form's kind, its courses with their keys, one paper of number 5
// for the student of number 5 (with a TYT record when a diploma or nets are given).
class DenemePuanTest : public KagitTestOrtami {
protected:
    // The student's number is fixed at 5, so any other numara gives a paper without a matching
    // student. dersler may be empty: the paper then has no results and the bare base scores come
    // out.
    std::shared_ptr<KagitServis> kur(int64_t tur, const std::vector<DersNet>& dersler, const QString& numara = "5",
                                     std::optional<TytNetEntity> tyt = std::nullopt, int64_t formSoru = 0)
    {
        auto k = std::make_shared<KagitServis>();
        CevapServis& c = *k->cevapServis;
        c.optikForm.f = 2;
        c.optikForm.g = tur;
        // Zero means the form gets no area at all, not an area with zero questions.
        if (formSoru) {
            OptikFormAlanEntity a;
            a.m = 5;
            a.d = 1;
            a.e = 1;
            a.f = formSoru;
            c.optikForm.alanlar.push_back(a);
        }
        auto kagit = std::make_shared<KagitEntity>();
        kagit->f = numara;
        // Courses are numbered from 1 in list order, and the same id ties course, keys and result
        // together; the ratio tests look courses up by it.
        int64_t id = 1;
        for (const DersNet& d : dersler) {
            auto ders = std::make_shared<DersEntity>();
            ders->a = id;
            ders->c = d.ad;
            c.dersler.push_back(ders);
            for (int64_t q = 1; q <= d.anahtarli; ++q) {
                auto x = std::make_shared<CevapAnahtariEntity>();
                // Course 2, question 3 gets 2003; ids stay distinct while a course has at most
                // 1000 keyed questions.
                x->a = id * 1000 + q;
                x->d = id;
                x->f = q;
                x->h = 2;
                c.cevapAnahtarlari.push_back(x);
            }
            SonucEntity s;
            s.e = id;
            s.l = d.net;
            s.g = 1;
            kagit->sonuclar.push_back(s);
            ++id;
        }
        k->kagitlar.push_back(kagit);
        auto ogrenci = std::make_shared<OgrenciEntity>();
        ogrenci->a = 77;
        ogrenci->e = 5;
        k->ogrenciler.push_back(ogrenci);
        if (tyt) {
            // Overwrites whatever the caller set, so the record belongs to the student with id 77
            // above.
            tyt->c = 77;
            // EXPECT, since ASSERT cannot be used in a function that returns a value.
            EXPECT_TRUE(Veritabani::inst().tytNet().ekle(*tyt));
        }
        return k;
    }
    static std::vector<Figur> figurler(const std::vector<DenemePuanData>& l)
    {
        std::vector<Figur> f;
        for (const auto& d : l) {
            // There is a single paper, so each figure must count exactly one.
            EXPECT_EQ(d.adet, 1);
            f.push_back({d.ad, d.max(), d.puan});
        }
        return f;
    }
};

TEST_F(DenemePuanTest, FiguresByKind)
{
    // A diploma of 80 is worth 80 * 5 * 0.12 = 48 points in the rows below.
    TytNetEntity diploma80;
    diploma80.d = 80;
    TytNetEntity netler;
    netler.e = 10;
    netler.f = 20;
    netler.g = 5;
    netler.h = 8;
    // The TYT share carried into the AYT rows: 100 + 13.2 + 6.6 + 27.2 + 10.88 = 157.88.
    const double tytKismi = 100 + 10 * 1.32 + 5 * 1.32 + 20 * 1.36 + 8 * 1.36;
    // birinci is expected in denemePuanlari and ikinci in yerlestirmePuanlari; an empty list means
    // that the kind must produce no figures there.
    struct Durum {
        const char* ad;
        int64_t tur;
        std::vector<DersNet> dersler;
        QString numara;
        std::optional<TytNetEntity> tyt;
        int64_t formSoru;
        std::vector<Figur> birinci;
        std::vector<Figur> ikinci;
    };
    // Two rows reach 199 by different ways: 30 nets with 40 keyed give 100 + 30 * 3.3, while 15
    // nets with 20 keyed are doubled first, 100 + 15 * 3.3 * 2. In the TYT diploma row the 48
    // points enter only the second list, 133 against 181; the DGS row has them in the first.
    const Durum durumlar[] = {
        {"LGS bare", 1, {}, "5", {}, 0, {{"LGS", 500, 200.004394}}, {}},
        {"TYT bare", 2, {}, "5", {}, 0, {{"TYT", 500, 100}}, {{"Y-TYT", 560, 100}}},
        {"AYT without a TYT record", 3, {}, "5", {}, 0,
         {{"SAY", 500, 100}, {"EA", 500, 100}, {"SÖZ", 500, 100}},
         {{"Y-SAY", 560, 100}, {"Y-EA", 560, 100}, {"Y-SÖZ", 560, 100}}},
        {"YDT bare", 4, {}, "5", {}, 0, {{"DİL", 500, 100}}, {{"Y-DİL", 560, 100}}},
        {"ALES bare", 5, {}, "5", {}, 0, {{"SÖZ", 100, 33.421}, {"SAY", 100, 35.594}, {"EA", 100, 35.858}}, {}},
        {"DGS bare", 6, {}, "5", {}, 0,
         {{"SÖZ", 359.312, 127.704}, {"SAY", 369.606, 145.426}, {"EA", 364.459, 136.564}}, {}},
        {"KPSS bare", 8, {}, "5", {}, 0, {{"P3", 105, 45.178}}, {}},
        {"scholarship bare", 11, {}, "5", {}, 0, {{"Puan", 500, 500}}, {}},
        {"TYT Turkish 30 of 40 keyed", 2, {{"Türkçe", 30, 40}}, "5", {}, 0, {{"TYT", 500, 199}}, {{"Y-TYT", 560, 199}}},
        {"TYT Turkish 15 of 20 keyed", 2, {{"Türkçe", 15, 20}}, "5", {}, 0, {{"TYT", 500, 199}}, {{"Y-TYT", 560, 199}}},
        {"diploma 80", 2, {{"Matematik", 10}}, "5", diploma80, 0,
         {{"TYT", 500, 100 + 10 * 3.3}}, {{"Y-TYT", 560, 100 + 10 * 3.3 + 80 * 5 * 0.12}}},
        {"unmatched number: empty student", 2, {}, "6", diploma80, 0, {{"TYT", 500, 100}}, {{"Y-TYT", 560, 100}}},
        {"AYT with TYT nets", 3, {{"Matematik", 10}, {"Edebiyat", 4}}, "5", netler, 0,
         {{"SAY", 500, tytKismi + 10 * 3.0}, {"EA", 500, tytKismi + 10 * 3.0 + 4 * 3.0}, {"SÖZ", 500, tytKismi + 4 * 3.0}},
         {{"Y-SAY", 560, tytKismi + 10 * 3.0}, {"Y-EA", 560, tytKismi + 10 * 3.0 + 4 * 3.0}, {"Y-SÖZ", 560, tytKismi + 4 * 3.0}}},
        {"TURKCE counts as Türkçe, Türkçe 2 not", 1, {{"TURKCE", 10}, {"Türkçe 2", 10}, {"INKILAP TARIHI", 2}}, "5", {}, 0,
         {{"LGS", 500, 200.004394 + 10 * 3.44603333 + 2 * 1.47508889}}, {}},
        {"DGS with a diploma", 6, {{"Sayısal Bölüm", 10}}, "5", diploma80, 0,
         {{"SÖZ", 359.312, 127.704 + 10 * 0.581 + 48}, {"SAY", 369.606, 145.426 + 10 * 2.905 + 48},
          {"EA", 364.459, 136.564 + 10 * 1.743 + 48}}, {}},
        {"KPSS education", 7, {{"Türkçe", 10}}, "5", {}, 0, {}, {}},
        {"TUS", 9, {{"Türkçe", 10}}, "5", {}, 0, {}, {}},
        {"KPSS field", 10, {{"Türkçe", 10}}, "5", {}, 0, {}, {}},
        // 90 questions: nominal 22 each; 11 keyed gives ratio 2; the paper counts 1 question.
        {"scholarship ratio", 11, {{"Matematik", 5, 11}}, "5", {}, 90, {{"Puan", 500, 500 - 2.869 + 5 * 2.869 * 2.0}}, {}},
    };
    for (const Durum& d : durumlar) {
        // The rows share one database and the same student id, so a record left by an earlier row
        // would enter the next row's scores.
        Veritabani::inst().tytNet().hepsiniSil();
        auto k = kur(d.tur, d.dersler, d.numara, d.tyt, d.formSoru);
        QCoro::waitFor(k->denemePuanlariniHesapla());
        const auto birinci = figurler(k->kagitlar.front()->denemePuanlari);
        const auto ikinci = figurler(k->kagitlar.front()->yerlestirmePuanlari);
        // Fatal on purpose: the loops below index the expected list with the size of the computed
        // one.
        ASSERT_EQ(birinci.size(), d.birinci.size()) << d.ad;
        ASSERT_EQ(ikinci.size(), d.ikinci.size()) << d.ad;
        for (size_t i = 0; i < birinci.size(); ++i) {
            EXPECT_EQ(birinci[i].ad, d.birinci[i].ad) << d.ad;
            EXPECT_DOUBLE_EQ(birinci[i].max, d.birinci[i].max) << d.ad;
            // The tolerance allows for rounding when the same terms are added in another order.
            EXPECT_NEAR(birinci[i].deger, d.birinci[i].deger, 1e-9) << d.ad << " " << birinci[i].ad.toStdString();
        }
        for (size_t i = 0; i < ikinci.size(); ++i) {
            EXPECT_EQ(ikinci[i].ad, d.ikinci[i].ad) << d.ad;
            EXPECT_NEAR(ikinci[i].deger, d.ikinci[i].deger, 1e-9) << d.ad;
        }
    }
}

TEST_F(DenemePuanTest, CountsRatiosAndRepeatedRuns)
{
    auto k = kur(11, {{"Türkçe", 1}, {"Matematik", 1}}, "5", {}, 90);
    // Counts and ratios are ready after construction, before setPuanlar runs. The 90 questions
    // give each course 22, the nominal count the scholarship row uses too.
    DenemePuanHesap h(*k);
    EXPECT_EQ(h.dersSoruSayilari[1], 22);
    EXPECT_EQ(h.dersSoruSayilari[2], 22);
    EXPECT_DOUBLE_EQ(h.dersOranlari[1], 1.0) << "nothing keyed counts 1.0";

    auto tyt = kur(2, {{"Türkçe", 15, 20}});
    DenemePuanHesap t(*tyt);
    // Nominal 40 over 20 keyed questions; no form area is needed for this kind.
    EXPECT_DOUBLE_EQ(t.dersOranlari[1], 2.0);
    QCoro::waitFor(t.setPuanlar());
    // The net rises from 15 to 20 between the runs, so the figure must move from 199 to 100 + 20 *
    // 3.3 * 2 = 232, which shows that the second run reads the results again.
    tyt->kagitlar.front()->sonuclar.front().l = 20;
    QCoro::waitFor(t.setPuanlar());
    ASSERT_EQ(tyt->kagitlar.front()->denemePuanlari.size(), 1u) << "a second run replaces the figures";
    EXPECT_NEAR(tyt->kagitlar.front()->denemePuanlari.front().puan, 100 + 20 * 3.3 * 2.0, 1e-9);

    // A service without courses or papers must still construct, leaving both tables empty.
    auto bos = std::make_shared<KagitServis>();
    bos->cevapServis->optikForm.g = 2;
    DenemePuanHesap b(*bos);
    EXPECT_TRUE(b.dersSoruSayilari.empty());
    EXPECT_TRUE(b.dersOranlari.empty());
}

}  // namespace
