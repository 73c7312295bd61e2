/*
 * Adds learning outcomes to the three scored exams and ties them to single questions. The base set
 * is built first because its course and exam ids go into the links. The two removals come last,
 * once the link to the outcome being removed has been stored.
 */
#include "destek/karsilastirma_kazanim_fixture.h"

#include "morvenamodel/model/ders/ders_db_tablo.h"
#include "morvenamodel/model/optik_form/optik_form_db_tablo.h"
#include "morvenamodel/model/sinav_kazanim/sinav_kazanim_db_tablo.h"
#include "morvenamodel/veritabani/veritabani.h"

#include <stdexcept>
#include <string>

namespace {

void karsilastirmaKazanimGerekli(bool tamam, const char* ne)
{
    if (!tamam)
        throw std::runtime_error(std::string("outcome fixture: cannot store ") + ne);
}

}

KarsilastirmaKazanimFixture KarsilastirmaKazanimFixture::kazanimli()
{
    KarsilastirmaKazanimFixture f;
    f.temel = KarsilastirmaFixture::ucSinav();
    Veritabani& db = Veritabani::inst();
    const auto kazanim = [&](const char* metin) {
        KazanimEntity k;
        k.c = QString::fromUtf8(metin);
        karsilastirmaKazanimGerekli(db.kazanim().ekle(k), "outcome");
        // Returned after ekle, so the copy carries the id that the links and f use.
        return k;
    };
    const KazanimEntity sayilar = kazanim("Sayılar");
    const KazanimEntity denklemler = kazanim("Denklemler");
    const KazanimEntity okuma = kazanim("Okuma");
    const KazanimEntity silinen = kazanim("Silinen");
    DersEntity fen;
    fen.c = QStringLiteral("Fen");
    karsilastirmaKazanimGerekli(db.ders().ekle(fen), "course");
    f.sayilarId = sayilar.a;
    f.denklemlerId = denklemler.a;
    f.okumaId = okuma.a;
    f.fenId = fen.a;

    const auto bag = [&](const SinavEntity& sinav, int64_t ders, int64_t kazanimId, int64_t soru) {
        SinavKazanimEntity s;
        s.c = sinav.a;
        s.d = ders;
        s.e = kazanimId;
        s.f = soru;
        karsilastirmaKazanimGerekli(db.sinavKazanim().ekle(s), "link");
    };
    const int64_t mat = f.temel.matematikId;
    const int64_t tr = f.temel.turkceId;
    const SinavEntity& d1 = *f.temel.deneme1;
    const SinavEntity& d2 = *f.temel.deneme2;
    const SinavEntity& d3 = *f.temel.deneme3;
    bag(d1, mat, sayilar.a, 1);
    bag(d1, mat, sayilar.a, 2);
    // Question 6 separates the students: with 6/4/0 student 102 has it right, with 4/4/2 student
    // 103 has it wrong, and with 0/5/5 student 202 left it blank.
    bag(d1, mat, denklemler.a, 6);
    bag(d1, tr, okuma.a, 1);
    bag(d1, mat, silinen.a, 5);
    bag(d1, fen.a, sayilar.a, 1);
    bag(d2, mat, sayilar.a, 1);
    bag(d2, mat, sayilar.a, 2);
    bag(d2, mat, denklemler.a, 3);
    bag(d2, mat, denklemler.a, 7);
    // Student 202 has 3/3/4 here, so questions 1 and 2 are right and 4 is wrong: two of three for
    // this outcome.
    bag(d2, tr, okuma.a, 1);
    bag(d2, tr, okuma.a, 2);
    bag(d2, tr, okuma.a, 4);
    bag(d3, mat, sayilar.a, 1);
    karsilastirmaKazanimGerekli(db.kazanim().sil(silinen), "outcome removal");
    OptikFormEntity form;
    // ucSinav moved Deneme 3 to the Matematik form, so this id leaves the two-course form of
    // Deneme 1 and Deneme 2 in place.
    form.a = d3.e;
    karsilastirmaKazanimGerekli(db.optikForm().sil(form), "form removal");
    return f;
}
