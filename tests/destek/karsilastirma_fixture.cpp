/*
 * Stores three exams of one school in the open test database and scores them with the program's
 * own answer service. Two small tables of students and scores feed one function, which inserts the
 * school, courses, forms and students first because later rows use their ids. Each exam then gets
 * its answer key, its papers and its scoring, in that order. A step that reports failure throws,
 * so a half-built set is never handed to a test.
 */
#include "destek/karsilastirma_fixture.h"

#include "morvena/view/cevap/cevap_servis.h"
#include "morvenamodel/model/ders/ders_db_tablo.h"
#include "morvenamodel/model/kagit/kagit_db_tablo.h"
#include "morvenamodel/model/ogrenci/ogrenci_db_tablo.h"
#include "morvenamodel/model/okul/okul_db_tablo.h"
#include "morvenamodel/model/optik_form/optik_form_db_tablo.h"
#include "morvenamodel/model/sinav/sinav_db_tablo.h"
#include "morvenamodel/tablo/sqlite_baglanti.h"
#include "morvenamodel/veritabani/veritabani.h"

#include <qcoro/qcorotask.h>

#include <QDateTime>
#include <QStringList>

#include <optional>
#include <stdexcept>

namespace {

struct KarsilastirmaFixtureOgrenci {
    int64_t numara;
    const char* ad;
    const char* sinif;
};

// Position matters: entry i is column i of karsilastirmaFixtureSonuclar, so adding or moving a
// student needs the same change there, including its bound of 5.
const KarsilastirmaFixtureOgrenci karsilastirmaFixtureOgrenciler[] = {
    {101, "Arvenk Tolusu", "9A"}, {102, "Belsura Kanvip", "9A"}, {103, "Cemrok Dalvizi", "9A"},
    {201, "Dorvane Enkiş", "9B"}, {202, "Elfirun Saremo", "9B"},
};

// Per exam, per student in the order above: Matematik then Türkçe correct/wrong/blank; a row
// of -1 is an absent student.
struct KarsilastirmaFixtureSonuc {
    int mat[3];
    int tr[3];
};
// Indexed by exam, then by student. The three counts of a present student add up to 10 in each
// course, the number of questions it has.
const KarsilastirmaFixtureSonuc karsilastirmaFixtureSonuclar[3][5] = {
    {{{8, 0, 2}, {6, 2, 2}}, {{6, 4, 0}, {5, 0, 5}}, {{4, 4, 2}, {7, 1, 2}}, {{8, 2, 0}, {4, 4, 2}}, {{0, 5, 5}, {2, 0, 8}}},
    {{{9, 1, 0}, {7, 0, 3}}, {{-1, -1, -1}, {-1, -1, -1}}, {{5, 2, 3}, {6, 4, 0}}, {{7, 2, 1}, {5, 2, 3}}, {{2, 2, 6}, {3, 3, 4}}},
    {{{10, 0, 0}, {8, 2, 0}}, {{7, 3, 0}, {6, 0, 4}}, {{6, 0, 4}, {5, 5, 0}}, {{8, 1, 1}, {7, 1, 2}}, {{0, 10, 0}, {4, 0, 6}}},
};

void karsilastirmaFixtureGerekli(bool kosul, const char* ne)
{
    if (!kosul)
        throw std::runtime_error(ne);
}

// Correct answers are A ("0"), wrong ones B ("1"), blanks "-1".
QString karsilastirmaFixtureCevaplar(const int (&s)[3])
{
    // The order correct, wrong, blank fixes which question gets which result: {6, 2, 2} becomes
    // 0,0,0,0,0,0,1,1,-1,-1, so questions 1 to 6 are right, 7 and 8 wrong, 9 and 10 blank.
    QStringList l;
    for (int i = 0; i < s[0]; ++i)
        l << QStringLiteral("0");
    for (int i = 0; i < s[1]; ++i)
        l << QStringLiteral("1");
    for (int i = 0; i < s[2]; ++i)
        l << QStringLiteral("-1");
    return l.join(',');
}

OptikFormAlanEntity karsilastirmaFixtureAlan(int64_t ders)
{
    OptikFormAlanEntity a;
    a.m = 5;
    a.d = ders;
    a.e = 1;
    a.f = 10;
    a.n = 1;
    a.h = QStringLiteral("ABCDE");
    return a;
}

}

KarsilastirmaFixture KarsilastirmaFixture::ucSinav()
{
    Veritabani& db = Veritabani::inst();
    // One transaction: the store is written once.
    SqliteIslem islem(db.baglanti());
    KarsilastirmaFixture f;
    OkulEntity okul;
    okul.c = QStringLiteral("Karşılaştırma Lisesi");
    karsilastirmaFixtureGerekli(db.okul().ekle(okul), "school");
    f.okulId = okul.a;

    DersEntity mat;
    mat.c = QStringLiteral("Matematik");
    karsilastirmaFixtureGerekli(db.ders().ekle(mat), "course");
    DersEntity tr;
    tr.c = QStringLiteral("Türkçe");
    karsilastirmaFixtureGerekli(db.ders().ekle(tr), "course");
    f.matematikId = mat.a;
    f.turkceId = tr.a;

    OptikFormEntity form;
    form.c = QStringLiteral("İki Ders Formu");
    form.f = 2;
    form.alanlar = {karsilastirmaFixtureAlan(mat.a), karsilastirmaFixtureAlan(tr.a)};
    karsilastirmaFixtureGerekli(db.optikForm().ekle(form), "form");
    OptikFormEntity matForm;
    matForm.c = QStringLiteral("Matematik Formu");
    matForm.f = 2;
    matForm.alanlar = {karsilastirmaFixtureAlan(mat.a)};
    karsilastirmaFixtureGerekli(db.optikForm().ekle(matForm), "form");

    std::vector<OgrenciEntity> ogrenciler;
    for (const KarsilastirmaFixtureOgrenci& k : karsilastirmaFixtureOgrenciler) {
        OgrenciEntity o;
        o.c = okul.a;
        o.d = QString::fromUtf8(k.ad);
        o.e = k.numara;
        o.f = QString::fromUtf8(k.sinif);
        karsilastirmaFixtureGerekli(db.ogrenci().ekle(o), "student");
        ogrenciler.push_back(o);
    }

    // Stored in the order given, so that ids and dates disagree too.
    const int sira[3] = {1, 0, 2};
    // Filled by exam number, whereas f.sinavlar grows in storing order, so Deneme 2 is index 1
    // here and the first element there.
    std::shared_ptr<SinavEntity> sinavlar[3];
    for (int s : sira) {
        auto sinav = std::make_shared<SinavEntity>();
        sinav->c = QStringLiteral("Deneme %1").arg(s + 1);
        sinav->d = okul.a;
        sinav->e = form.a;
        sinav->g = 4;
        // UTC keeps the stored second independent of the machine's time zone; s = 0 gives 10
        // February and s = 2 gives 10 April.
        sinav->l = QDateTime(QDate(2026, 2 + s, 10), QTime(9, 0), Qt::UTC).toSecsSinceEpoch();
        karsilastirmaFixtureGerekli(db.sinav().ekle(*sinav), "exam");
        sinavlar[s] = sinav;
        f.sinavlar.push_back(sinav);

        auto cevap = std::make_shared<CevapServis>();
        // The loop below reads the key entries from this service, so setSinav must have finished
        // first; waitFor blocks until it has.
        karsilastirmaFixtureGerekli(QCoro::waitFor(cevap->setSinav(sinav, true)), "answer key");
        for (int64_t ders : {mat.a, tr.a})
            for (const auto& a : cevap->getCevapAnahtari(ders, 0)) {
                // 2 is 1 << (1 + 0), the bit of option 0, which is what
                // karsilastirmaFixtureCevaplar writes for a correct answer.
                a->h = 2;
                a->k = 1;
                karsilastirmaFixtureGerekli(QCoro::waitFor(cevap->cevapKaydet(a)), "key entry");
            }

        for (size_t i = 0; i < ogrenciler.size(); ++i) {
            const KarsilastirmaFixtureSonuc& r = karsilastirmaFixtureSonuclar[s][i];
            // Only the first Matematik count is tested, so an absent student needs -1 there. No
            // paper is stored for that exam, rather than one full of blanks.
            if (r.mat[0] < 0)
                continue;
            const OgrenciEntity& o = ogrenciler[i];
            KagitEntity p;
            p.c = sinav->a;
            p.d = o.d;
            // Student 202 keeps class 9B in the student table; just the Deneme 3 paper lacks it,
            // so the two disagree.
            p.e = s == 2 && o.e == 202 ? std::nullopt : o.f;
            p.f = QString::number(o.e);
            p.k = form.a;
            SonucEntity sm;
            sm.c = sinav->a;
            sm.e = mat.a;
            sm.f = karsilastirmaFixtureCevaplar(r.mat);
            SonucEntity st;
            st.c = sinav->a;
            st.e = tr.a;
            st.f = karsilastirmaFixtureCevaplar(r.tr);
            p.sonuclar = {sm, st};
            karsilastirmaFixtureGerekli(db.kagit().ekle(p), "paper");
        }
        karsilastirmaFixtureGerekli(QCoro::waitFor(cevap->kagitlariDegerlendir()), "scoring");
    }
    // The form of the third exam changed after scoring: its Türkçe key is no longer the exam's.
    sinavlar[2]->e = matForm.a;
    // f.sinavlar shares this object, so the caller sees the new form there as well as in the
    // table.
    karsilastirmaFixtureGerekli(db.sinav().guncelle(*sinavlar[2]), "exam update");

    islem.commit();
    f.deneme1 = sinavlar[0];
    f.deneme2 = sinavlar[1];
    f.deneme3 = sinavlar[2];
    return f;
}
