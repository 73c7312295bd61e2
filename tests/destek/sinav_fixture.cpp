/*
 * Makes exams whose results follow from plain counts: every key answer is A, and each paper is
 * written from the numbers of right, wrong and blank answers per course. sinavFixtureKur() stores
 * the school, courses, form, exam and key and returns the key cache; sinavFixtureKagit() then adds
 * a student and a paper at a time. The public functions score through that same cache once the
 * last paper is in. The course ids travel in one vector whose order ties together form areas, key
 * entries and counts.
 */
#include "destek/sinav_fixture.h"

#include "morvena/view/cevap/cevap_servis.h"
#include "morvenamodel/model/ders/ders_db_tablo.h"
#include "morvenamodel/model/kagit/kagit_db_tablo.h"
#include "morvenamodel/model/ogrenci/ogrenci_db_tablo.h"
#include "morvenamodel/model/okul/okul_db_tablo.h"
#include "morvenamodel/model/optik_form/optik_form_db_tablo.h"
#include "morvenamodel/model/sinav/sinav_db_tablo.h"
#include "morvenamodel/veritabani/veritabani.h"

#include <qcoro/qcorotask.h>

#include <QStringList>

#include <array>
#include <stdexcept>
#include <vector>

namespace {

// `mat` and `tr` hold right, wrong and blank counts, in that order. They must add up to the
// questions of deneme1(): 10 for Matematik and 5 for Türkçe.
struct SinavFixtureKagit {
    const char* sinif;
    int64_t numara;
    const char* ad;
    std::array<int, 3> mat;
    std::array<int, 3> tr;
};

// The last student has no class and left the whole Türkçe test blank.
const SinavFixtureKagit sinavFixtureKagitlar[] = {
    {"9-A", 1204, "Avşerül Rovaka", {5, 4, 1}, {5, 0, 0}},
    {"9-A", 912, "Cavrelk Dimorvu", {6, 0, 4}, {4, 1, 0}},
    {"9-A", 305, "Dovizrav Ekvürop", {8, 0, 2}, {3, 2, 0}},
    {"10-A", 1010, "Elovrut Şuvirağpu", {3, 6, 1}, {2, 2, 1}},
    {"10-A", 202, "Zuvrep Çorivvot", {1, 8, 1}, {0, 5, 0}},
    {nullptr, 707, "Övarbun Yıvdıztop", {10, 0, 0}, {0, 0, 5}},
};

// Correct answers are A ("0"), wrong ones B ("1"), blanks "-1".
QString sinavFixtureCevaplar(const std::array<int, 3>& s)
{
    // Right answers come first, then wrong, then blank: {3, 2, 0} gives "0,0,0,1,1". Which
    // questions are wrong therefore depends only on the counts.
    QStringList l;
    for (int i = 0; i < s[0]; ++i)
        l << QStringLiteral("0");
    for (int i = 0; i < s[1]; ++i)
        l << QStringLiteral("1");
    for (int i = 0; i < s[2]; ++i)
        l << QStringLiteral("-1");
    return l.join(',');
}

OptikFormAlanEntity sinavFixtureAlan(int64_t ders, int64_t soru, int64_t ilk)
{
    OptikFormAlanEntity a;
    a.m = 5;
    a.d = ders;
    a.e = 1;
    a.f = soru;
    a.n = ilk;
    a.h = QStringLiteral("ABCDE");
    return a;
}

void sinavFixtureGerekli(bool kosul, const char* ne)
{
    if (!kosul)
        throw std::runtime_error(ne);
}


// One course of a fixture: its name, questions and points a question (every key A).
struct SinavFixtureDers {
    const char* ad;
    int64_t soru;
    double puan;
};

// The school, the courses, a form of one answer area per course, the exam (divisor 4) and its
// key, in that order; the exam's key cache, with the courses' ids in `dersler`.
std::shared_ptr<CevapServis> sinavFixtureKur(SinavFixture& f, const char* okulAd, const char* formAd,
                                             const char* sinavAd, const std::vector<SinavFixtureDers>& tanim,
                                             std::vector<int64_t>& dersler)
{
    Veritabani& db = Veritabani::inst();
    OkulEntity okul;
    okul.c = QString::fromUtf8(okulAd);
    sinavFixtureGerekli(db.okul().ekle(okul), "school");
    f.okulId = okul.a;
    // The ids are appended in the order of `tanim` and looked up below by the same index, so
    // `dersler` has to be empty on entry.
    for (const SinavFixtureDers& d : tanim) {
        DersEntity ders;
        ders.c = QString::fromUtf8(d.ad);
        sinavFixtureGerekli(db.ders().ekle(ders), "course");
        dersler.push_back(ders.a);
    }

    OptikFormEntity form;
    form.c = QString::fromUtf8(formAd);
    form.f = 2;
    for (size_t i = 0; i < tanim.size(); ++i)
        form.alanlar.push_back(sinavFixtureAlan(dersler[i], tanim[i].soru, 1));
    sinavFixtureGerekli(db.optikForm().ekle(form), "form");
    f.formId = form.a;

    f.sinav = std::make_shared<SinavEntity>();
    f.sinav->c = QString::fromUtf8(sinavAd);
    f.sinav->d = okul.a;
    f.sinav->e = form.a;
    f.sinav->g = 4;
    sinavFixtureGerekli(db.sinav().ekle(*f.sinav), "exam");

    auto cevap = std::make_shared<CevapServis>();
    sinavFixtureGerekli(QCoro::waitFor(cevap->setSinav(f.sinav, true)), "answer key");
    for (size_t i = 0; i < tanim.size(); ++i)
        for (const auto& a : cevap->getCevapAnahtari(dersler[i], 0)) {
            // 2 has only bit 1 set, the word for A, which the papers write as index 0.
            a->h = 2;
            a->k = tanim[i].puan;
            sinavFixtureGerekli(QCoro::waitFor(cevap->cevapKaydet(a)), "key entry");
        }
    return cevap;
}

// A student of the fixture's school and the paper, with the correct, wrong and blank counts of
// each course.
void sinavFixtureKagit(const SinavFixture& f, const char* sinif, int64_t numara, const QString& ad,
                       const std::vector<int64_t>& dersler, const std::vector<std::array<int, 3>>& sayilar)
{
    Veritabani& db = Veritabani::inst();
    OgrenciEntity o;
    o.c = f.okulId;
    o.d = ad;
    o.e = numara;
    // Without a class the field keeps its default value, and the paper copies it from the student.
    if (sinif)
        o.f = QString::fromUtf8(sinif);
    sinavFixtureGerekli(db.ogrenci().ekle(o), "student");

    KagitEntity p;
    p.c = f.sinav->a;
    p.d = o.d;
    p.e = o.f;
    p.f = QString::number(numara);
    p.k = f.formId;
    // `sayilar` needs an entry for each course, in the order of `dersler`.
    for (size_t i = 0; i < dersler.size(); ++i) {
        SonucEntity s;
        s.c = f.sinav->a;
        s.e = dersler[i];
        s.f = sinavFixtureCevaplar(sayilar[i]);
        p.sonuclar.push_back(s);
    }
    sinavFixtureGerekli(db.kagit().ekle(p), "paper");
}

}

SinavFixture SinavFixture::deneme1()
{
    SinavFixture f;
    std::vector<int64_t> dersler;
    const auto cevap = sinavFixtureKur(f, "Rovak Lisesi", "Ders Formu", "Deneme 1",
                                       {{"Matematik", 10, 10}, {"Türkçe", 5, 4}}, dersler);
    f.matematikId = dersler[0];
    f.turkceId = dersler[1];
    for (const SinavFixtureKagit& k : sinavFixtureKagitlar)
        sinavFixtureKagit(f, k.sinif, k.numara, QString::fromUtf8(k.ad), dersler, {k.mat, k.tr});
    // Scoring waits until all papers are stored, since it works on the exam's papers as a whole.
    sinavFixtureGerekli(QCoro::waitFor(cevap->kagitlariDegerlendir()), "scoring");
    return f;
}

SinavFixture SinavFixture::ucDersliKalabalik()
{
    SinavFixture f;
    std::vector<int64_t> dersler;
    const auto cevap = sinavFixtureKur(f, "Kalabalık Lise", "Üç Ders Formu", "Deneme 3",
                                       {{"Matematik", 40, 1}, {"Türkçe", 40, 1}, {"Fen Bilimleri", 20, 1}}, dersler);
    // Only the first two ids are kept in the struct; Fen Bilimleri has no field here.
    f.matematikId = dersler[0];
    f.turkceId = dersler[1];
    for (int i = 1; i <= 30; ++i) {
        // Matematik rises with i while Türkçe falls, so their right answers always total 50 and
        // Fen Bilimleri alone changes the sum. For i = 1 the counts are 11, 14, 15 and 39, 0, 1
        // and 1, 19, 0; the blanks are computed as the remainder, so integer halving never loses a
        // question.
        const int mat = 10 + i;
        // Runs from 1 to 20, is 0 at i = 21 and ends at 9, so students 21 apart, such as 1 and 22,
        // have the same number right in Fen Bilimleri.
        const int fen = i % 21;
        sinavFixtureKagit(f, "11-A", 2000 + i, QStringLiteral("Ad%1 Soyadoğlu").arg(i), dersler,
                          {{mat, (40 - mat) / 2, 40 - mat - (40 - mat) / 2}, {40 - i, i / 2, i - i / 2}, {fen, 20 - fen, 0}});
    }
    sinavFixtureGerekli(QCoro::waitFor(cevap->kagitlariDegerlendir()), "scoring");
    return f;
}
