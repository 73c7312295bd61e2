/*
 * Builds two sample exams in the open database as chains of rows in which later rows carry the ids
 * of earlier ones: school, courses, form, exam, answer key, students, papers. The key is changed
 * in the entries that one CevapServis hands out and is saved entry by entry; a second CevapServis
 * then takes the same exam and scores the papers. The helpers at the top turn short letter texts
 * into the two stored forms, bit words for the key and index lists for the papers. A step that
 * fails throws, so no test goes on with a half-made exam.
 */
#include "destek/ornek_sinav.h"

#include "morvena/view/cevap/cevap_servis.h"
#include "morvenamodel/model/ders/ders_db_tablo.h"
#include "morvenamodel/model/kagit/kagit_db_tablo.h"
#include "morvenamodel/model/ogrenci/ogrenci_db_tablo.h"
#include "morvenamodel/model/okul/okul_db_tablo.h"
#include "morvenamodel/model/optik_form/optik_form_db_tablo.h"
#include "morvenamodel/model/sinav/sinav_db_tablo.h"
#include "morvenamodel/model/sinav_kazanim/sinav_kazanim_db_tablo.h"
#include "morvenamodel/veritabani/veritabani.h"

#include <qcoro/qcorotask.h>

#include <QStringList>

#include <stdexcept>

namespace {

// The condition is an ordinary argument, so the inserts passed in run in every build, which they
// would not inside assert(). `ne` becomes the exception's text and tells which step failed.
void ornekSinavGerekli(bool kosul, const char* ne)
{
    if (!kosul)
        throw std::runtime_error(ne);
}

// Option letters as the answer word's bits: A is bit 1.
int64_t ornekSinavKelime(const char* harfler)
{
    // "A" gives 2, "AB" gives 2 + 4 = 6 and "CD" gives 8 + 16 = 24. Bit 0 stays free, so the word
    // 1 that question 5 gets below cannot be mistaken for a letter. Only capital letters may come
    // in: "-" would make the shift count negative.
    int64_t h = 0;
    for (const char* c = harfler; *c; ++c)
        h |= int64_t(1) << (1 + (*c - 'A'));
    return h;
}

// "A B - CD" as the stored answers text: indexes joined by ":", "-1" for a blank.
QString ornekSinavCevaplar(const char* metin)
{
    // "A B - CD" becomes "0,1,-1,2:3". The place of a part is its question number, so a blank has
    // to be written as "-"; leaving it out would move every later answer one question forward.
    QStringList l;
    for (const QString& parca : QString::fromUtf8(metin).split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        if (parca == QLatin1String("-")) {
            l << QStringLiteral("-1");
            continue;
        }
        QStringList i;
        for (const QChar c : parca)
            i << QString::number(c.unicode() - 'A');
        l << i.join(QLatin1Char(':'));
    }
    return l.join(QLatin1Char(','));
}

OptikFormAlanEntity ornekSinavAlan(int64_t m, int64_t ders, const QString& harfler)
{
    OptikFormAlanEntity a;
    a.m = m;
    a.d = ders;
    a.e = 1;
    // A course area gets ten questions here; the long variant overwrites this with 50 and 20
    // before it stores its form.
    a.f = m == 5 ? 10 : 1;
    a.n = 1;
    a.h = harfler;
    return a;
}

// Both answer texts are null when `kitapcik` is -1; olustur() moves on to the next student before
// it would read them.
struct OrnekSinavKagit {
    const char* sinif;
    int64_t numara;
    const char* ad;
    int64_t kitapcik;  // -1: no paper
    const char* turkce;
    const char* matematik;
};

// Each answer text has ten parts, one per question. The marks are picked for the special key
// entries: on Türkçe 9, which wants C and D, 101 marks both and 102 only C; on 8, where A or B
// will do, 201 marks both. 203 has a paper full of blanks, which is not the same case as 204, who
// has none.
const OrnekSinavKagit ornekSinavKagitlar[] = {
    {"8-A", 101, "Ada Yılmaz", 0, "A B C D A E B A CD -", "A A A D A A B A - A"},
    {"8-A", 102, "Bora Kaya", 0, "B - - A - C C B C -", "B A - C A A A A A A"},
    {"8-A", 103, "Cem Demir", 1, "C A A D A A A A D E", "B B B B B A A - B B"},
    {"8-B", 201, "Deniz Ak", 0, "A A C - B A B AB C -", "A A A A A A A A A A"},
    {"8-B", 202, "Ece Tan", 1, "B C B - A A - A CD A", "A B B B B B B B B B"},
    {"8-B", 203, "Filiz Er", 0, "- - - - - - - - - -", "- - - - - - - - - -"},
    {"8-B", 204, "Gül Su", -1, nullptr, nullptr},
};

}

OrnekSinav OrnekSinav::olustur()
{
    Veritabani& db = Veritabani::inst();
    OrnekSinav f;
    OkulEntity okul;
    okul.c = QStringLiteral("Örnek Ortaokulu");
    // Ids are read only after the insert has succeeded, here and for every row below that others
    // refer to.
    ornekSinavGerekli(db.okul().ekle(okul), "school");
    f.okulId = okul.a;

    DersEntity tr;
    tr.c = QStringLiteral("Türkçe");
    ornekSinavGerekli(db.ders().ekle(tr), "course");
    DersEntity mat;
    mat.c = QStringLiteral("Matematik");
    ornekSinavGerekli(db.ders().ekle(mat), "course");
    f.turkceId = tr.a;
    f.matematikId = mat.a;

    OptikFormEntity form;
    form.c = QStringLiteral("Örnek Deneme Formu");
    form.f = 2;
    form.alanlar = {ornekSinavAlan(4, 0, QStringLiteral("AB")), ornekSinavAlan(5, tr.a, QStringLiteral("ABCDE")),
                    ornekSinavAlan(5, mat.a, QStringLiteral("ABCDE"))};
    ornekSinavGerekli(db.optikForm().ekle(form), "form");
    f.formId = form.a;

    f.sinav = std::make_shared<SinavEntity>();
    f.sinav->c = QStringLiteral("Örnek Deneme");
    f.sinav->d = okul.a;
    f.sinav->e = form.a;
    f.sinav->g = 4;
    ornekSinavGerekli(db.sinav().ekle(*f.sinav), "exam");

    // The key, entered through the cache as the key screen does.
    auto cevap = std::make_shared<CevapServis>();
    // QCoro::waitFor runs an event loop until the task ends, so each save is complete before the
    // next begins. It needs a running Qt application object.
    ornekSinavGerekli(QCoro::waitFor(cevap->setSinav(f.sinav, false)), "answer key");
    auto kaydet = [&](const std::shared_ptr<CevapAnahtariEntity>& x) {
        ornekSinavGerekli(QCoro::waitFor(cevap->cevapKaydet(x)), "key entry");
    };
    auto ek = [&](int64_t ders, int64_t soru, const char* harfler, int64_t kelime, double puan) {
        auto x = std::make_shared<CevapAnahtariEntity>();
        x->c = f.sinav->a;
        x->d = ders;
        x->f = soru;
        x->l = 1;
        // Letters win when given; `kelime` counts only when `harfler` is null, as for question 7
        // below, which passes -2 straight through.
        x->h = harfler ? ornekSinavKelime(harfler) : kelime;
        x->k = puan;
        kaydet(x);
    };
    // Indexed by question number less one. The nulls stand at questions 4 and 5, which get fixed
    // words instead of letters, and question 10 is skipped before the lookup, so nine elements are
    // enough.
    const char* turkceA[] = {"A", "B", "C", nullptr, nullptr, "A", "B", "AB", "CD"};
    for (const auto& x : cevap->getCevapAnahtari(tr.a, 0)) {
        if (x->f == 10)
            continue;
        x->k = 5;
        if (x->f == 4)
            x->h = -1;
        else if (x->f == 5)
            x->h = 1;
        else
            x->h = ornekSinavKelime(turkceA[x->f - 1]);
        // Questions 8 and 9 both have two letters in their words (6 and 24); this value, 1 for
        // question 9 alone, is what sets "C and D" apart from "A or B".
        x->m = x->f == 9 ? 1 : 0;
        kaydet(x);
    }
    ek(tr.a, 6, "E", 0, 5);
    ek(tr.a, 7, nullptr, -2, -1);
    for (const auto& x : cevap->getCevapAnahtari(mat.a, 0)) {
        x->k = 5;
        x->h = x->f == 4 ? -1 : ornekSinavKelime("A");
        kaydet(x);
    }
    ek(mat.a, 4, "D", 0, 5);
    // Element n - 1 is the booklet A question behind question n of booklet B: B's 1 takes 3, its 2
    // takes 1, its 3 takes 2. No letters are set for these entries, while Matematik below gets
    // letters and no references.
    const int64_t turkceB[] = {3, 1, 2, 4, 5, 6, 7, 8, 9, 10};
    for (const auto& x : cevap->getCevapAnahtari(tr.a, 1)) {
        x->g = turkceB[x->f - 1];
        x->k = 5;
        kaydet(x);
    }
    for (const auto& x : cevap->getCevapAnahtari(mat.a, 1)) {
        x->k = 5;
        x->h = ornekSinavKelime("B");
        kaydet(x);
    }

    // Outcomes and the exam's links.
    auto kazanim = [&](const char* metin) {
        // A new row is made even for a text used before, so the two "Paragraf" outcomes differ
        // only by id.
        KazanimEntity k;
        k.c = QString::fromUtf8(metin);
        ornekSinavGerekli(db.kazanim().ekle(k), "outcome");
        return k;
    };
    const KazanimEntity sozcuk = kazanim("Sözcükte anlam");
    const KazanimEntity cumle = kazanim("Cümlede anlam");
    const KazanimEntity paragraf = kazanim("Paragraf");
    const KazanimEntity paragraf2 = kazanim("Paragraf");
    const KazanimEntity sayilar = kazanim("Sayılar");
    const KazanimEntity geometri = kazanim("Geometri");
    // Deleted before the links are made, so question 6 is linked to an outcome that is no longer
    // stored.
    KazanimEntity silinen = kazanim("Yazım kuralları");
    ornekSinavGerekli(db.kazanim().sil(silinen), "outcome deletion");
    f.cumledeAnlamId = cumle.a;
    auto bagla = [&](int64_t ders, int64_t soru, int64_t kazanimId) {
        SinavKazanimEntity s;
        s.c = f.sinav->a;
        s.d = ders;
        s.e = kazanimId;
        s.f = soru;
        ornekSinavGerekli(db.sinavKazanim().ekle(s), "outcome link");
    };
    // One element per question. 0 is a real link, to outcome 0, and passes the `>= 0` test below;
    // -1 makes no link at all. Questions 7 and 8 cover these two cases.
    const int64_t turkceBag[] = {sozcuk.a, sozcuk.a, cumle.a, paragraf.a, cumle.a, silinen.a, 0, -1, paragraf.a,
                                 paragraf2.a};
    for (int64_t soru = 1; soru <= 10; ++soru)
        if (turkceBag[soru - 1] >= 0)
            bagla(tr.a, soru, turkceBag[soru - 1]);
    for (int64_t soru = 1; soru <= 10; ++soru)
        bagla(mat.a, soru, soru <= 5 ? sayilar.a : geometri.a);

    for (const OrnekSinavKagit& k : ornekSinavKagitlar) {
        OgrenciEntity o;
        o.c = okul.a;
        o.d = QString::fromUtf8(k.ad);
        o.e = k.numara;
        o.f = QString::fromUtf8(k.sinif);
        ornekSinavGerekli(db.ogrenci().ekle(o), "student");
        // The student is already stored at this point, so 204 is in the school's list without a
        // paper.
        if (k.kitapcik < 0)
            continue;
        KagitEntity p;
        p.c = f.sinav->a;
        p.d = o.d;
        p.e = o.f;
        p.f = QString::number(k.numara);
        p.g = k.kitapcik;
        p.k = form.a;
        SonucEntity st;
        st.c = f.sinav->a;
        st.e = tr.a;
        st.f = ornekSinavCevaplar(k.turkce);
        SonucEntity sm;
        sm.c = f.sinav->a;
        sm.e = mat.a;
        sm.f = ornekSinavCevaplar(k.matematik);
        p.sonuclar = {st, sm};
        ornekSinavGerekli(db.kagit().ekle(p), "paper");
    }
    // Scored over the key as it is stored now.
    auto puanlayan = std::make_shared<CevapServis>();
    ornekSinavGerekli(QCoro::waitFor(puanlayan->setSinav(f.sinav, true)), "answer key");
    // Has to follow the last paper insert, or the papers added later would stay without a score.
    ornekSinavGerekli(QCoro::waitFor(puanlayan->kagitlariDegerlendir()), "scoring");
    return f;
}

OrnekSinav OrnekSinav::olusturUzunTestli()
{
    Veritabani& db = Veritabani::inst();
    // The same struct serves both exams: `turkceId` holds Fen Bilimleri and `matematikId`
    // İngilizce. No outcomes are made, so `cumledeAnlamId` stays 0.
    OrnekSinav f;
    OkulEntity okul;
    okul.c = QStringLiteral("Örnek Ortaokulu");
    ornekSinavGerekli(db.okul().ekle(okul), "school");
    f.okulId = okul.a;
    DersEntity fen;
    fen.c = QStringLiteral("Fen Bilimleri");
    ornekSinavGerekli(db.ders().ekle(fen), "course");
    DersEntity ing;
    ing.c = QStringLiteral("İngilizce");
    ornekSinavGerekli(db.ders().ekle(ing), "course");
    f.turkceId = fen.a;
    f.matematikId = ing.a;

    OptikFormEntity form;
    form.c = QStringLiteral("Uzun Test Formu");
    form.f = 2;
    OptikFormAlanEntity fenAlan = ornekSinavAlan(5, fen.a, QStringLiteral("ABCDE"));
    fenAlan.f = 50;
    OptikFormAlanEntity ingAlan = ornekSinavAlan(5, ing.a, QStringLiteral("ABCDE"));
    ingAlan.f = 20;
    form.alanlar = {ornekSinavAlan(4, 0, QStringLiteral("A")), fenAlan, ingAlan};
    ornekSinavGerekli(db.optikForm().ekle(form), "form");
    f.formId = form.a;

    f.sinav = std::make_shared<SinavEntity>();
    f.sinav->c = QStringLiteral("Uzun Deneme");
    f.sinav->d = okul.a;
    f.sinav->e = form.a;
    f.sinav->g = 4;
    ornekSinavGerekli(db.sinav().ekle(*f.sinav), "exam");

    auto cevap = std::make_shared<CevapServis>();
    ornekSinavGerekli(QCoro::waitFor(cevap->setSinav(f.sinav, false)), "answer key");
    // Every Fen entry gets the word 2 (A) and every İngilizce entry 4 (B).
    for (const auto& [ders, harf] : {std::pair{fen.a, "A"}, std::pair{ing.a, "B"}})
        for (const auto& x : cevap->getCevapAnahtari(ders, 0)) {
            x->k = 1;
            x->h = ornekSinavKelime(harf);
            ornekSinavGerekli(QCoro::waitFor(cevap->cevapKaydet(x)), "key entry");
        }

    OgrenciEntity o;
    o.c = okul.a;
    o.d = QStringLiteral("Hale Tur");
    o.e = 301;
    o.f = QStringLiteral("8-C");
    ornekSinavGerekli(db.ogrenci().ekle(o), "student");
    QStringList fenCevap, ingCevap;
    // Against the key this makes 45 right and 5 wrong in Fen, and 19 right and 1 blank in
    // İngilizce.
    for (int i = 1; i <= 50; ++i)
        fenCevap << (i >= 41 && i <= 45 ? QStringLiteral("B") : QStringLiteral("A"));
    for (int i = 1; i <= 20; ++i)
        ingCevap << (i == 20 ? QStringLiteral("-") : QStringLiteral("B"));
    KagitEntity p;
    p.c = f.sinav->a;
    p.d = o.d;
    p.e = o.f;
    p.f = QStringLiteral("301");
    p.g = 0;
    p.k = form.a;
    SonucEntity sf;
    sf.c = f.sinav->a;
    sf.e = fen.a;
    // The temporary byte array lives until the end of the full statement, so the pointer stays
    // valid throughout the call.
    sf.f = ornekSinavCevaplar(fenCevap.join(QLatin1Char(' ')).toUtf8().constData());
    SonucEntity si;
    si.c = f.sinav->a;
    si.e = ing.a;
    si.f = ornekSinavCevaplar(ingCevap.join(QLatin1Char(' ')).toUtf8().constData());
    p.sonuclar = {sf, si};
    ornekSinavGerekli(db.kagit().ekle(p), "paper");
    auto puanlayan = std::make_shared<CevapServis>();
    ornekSinavGerekli(QCoro::waitFor(puanlayan->setSinav(f.sinav, true)), "answer key");
    ornekSinavGerekli(QCoro::waitFor(puanlayan->kagitlariDegerlendir()), "scoring");
    return f;
}
