/*
 * Fills an already open database with a small open-ended exam and scores it. The school and the
 * exam are stored first because later rows take values from them; the key, the outcome link, the
 * students and their papers follow, and scoring comes last. A step that reports failure throws, so
 * a caller never receives a half-built exam.
 */
#include "destek/acik_uclu_sinav.h"

#include "morvena/servis/standart_data_servis.h"
#include "morvena/view/cevap/cevap_servis.h"
#include "morvena/view/optik_form/optik_standart/optik_standart.h"
#include "morvenamodel/model/cevap_anahtari/cevap_anahtari_db_tablo.h"
#include "morvenamodel/model/ders/ders_db_tablo.h"
#include "morvenamodel/model/kagit/kagit_db_tablo.h"
#include "morvenamodel/model/ogrenci/ogrenci_db_tablo.h"
#include "morvenamodel/model/okul/okul_db_tablo.h"
#include "morvenamodel/model/sinav/sinav_db_tablo.h"
#include "morvenamodel/model/sinav_kazanim/sinav_kazanim_db_tablo.h"
#include "morvenamodel/veritabani/veritabani.h"

#include <qcoro/qcorotask.h>

#include <QStringList>

#include <stdexcept>

namespace {

// Turns a false result into an exception whose text names the step that failed, such as "paper".
void acikUcluGerekli(bool kosul, const char* ne)
{
    if (!kosul)
        throw std::runtime_error(ne);
}

struct AcikUcluKagit {
    const char* sinif;
    int64_t numara;
    const char* ad;
    const char* cevaplar;  // marked indexes, "-1" blank
};

const AcikUcluKagit acikUcluKagitlar[] = {
    {"8-A", 101, "Ada Yıldız", "6,9,2,-1,-1"},
    {"8-A", 102, "Bora Kılıç", "7,1,4,-1,-1"},
    {"8-A", 103, "Cem Doğan", "7,2,4,-1,-1"},
    {"8-B", 201, "Deniz Aksoy", "9,4,9,9,14"},
    {"8-B", 202, "Ece Tuna", "5,0,1,2,3"},
};

}

AcikUcluSinav AcikUcluSinav::olustur()
{
    // The hook sits in a shared catalogue object and stays set after this function returns.
    StandartDataServis::kataloglar().acikUcluSinavFormu = [](int64_t id) { return OptikStandart::acikUcluSinavFormu(id); };
    Veritabani& db = Veritabani::inst();
    AcikUcluSinav f;
    OkulEntity okul;
    okul.c = QStringLiteral("Açık Uçlu Okulu");
    acikUcluGerekli(db.okul().ekle(okul), "school");
    f.okulId = okul.a;

    f.sinav = std::make_shared<SinavEntity>();
    f.sinav->c = QStringLiteral("Açık Uçlu Deneme");
    f.sinav->d = okul.a;
    f.sinav->e = 101;
    f.sinav->h = 5;
    acikUcluGerekli(db.sinav().ekle(*f.sinav), "exam");

    const int64_t maksimumlar[] = {10, 5, 10, 10, 15};
    for (int64_t soru = 1; soru <= 5; ++soru)
        for (int64_t i = 1; i <= maksimumlar[soru - 1]; ++i) {
            CevapAnahtariEntity x;
            x.c = f.sinav->a;
            x.f = soru;
            // One row per point, each with its own bit. Question 2 has a maximum of 5, so it gets
            // masks 2, 4, 8, 16 and 32 worth 1 to 5; bit 0 is not used. The five questions give 50
            // rows in all.
            x.h = int64_t(1) << i;
            x.k = double(i);
            x.l = 1;
            acikUcluGerekli(db.cevapAnahtari().ekle(x), "key entry");
        }

    KazanimEntity k;
    k.c = QStringLiteral("Olasılık");
    acikUcluGerekli(db.kazanim().ekle(k), "outcome");
    f.kazanimId = k.a;
    SinavKazanimEntity bag;
    bag.c = f.sinav->a;
    bag.d = 0;
    bag.e = k.a;
    bag.f = 1;
    acikUcluGerekli(db.sinavKazanim().ekle(bag), "outcome link");

    for (const AcikUcluKagit& a : acikUcluKagitlar) {
        OgrenciEntity o;
        o.c = okul.a;
        o.d = QString::fromUtf8(a.ad);
        o.e = a.numara;
        o.f = QString::fromUtf8(a.sinif);
        acikUcluGerekli(db.ogrenci().ekle(o), "student");
        KagitEntity p;
        p.c = f.sinav->a;
        p.d = o.d;
        p.e = o.f;
        // The paper repeats the student's name and class as stored, but takes the number as text.
        p.f = QString::number(a.numara);
        p.g = 0;
        p.k = 101;
        SonucEntity s;
        s.c = f.sinav->a;
        s.e = 0;
        // Latin-1 is enough for digits, commas and minus signs; the names and classes above go
        // through UTF-8.
        s.f = QString::fromLatin1(a.cevaplar);
        p.sonuclar = {s};
        acikUcluGerekli(db.kagit().ekle(p), "paper");
    }
    auto puanlayan = std::make_shared<CevapServis>();
    // The exam is set before scoring, which takes no argument of its own. Both calls are waited
    // for, so the exam returned is already scored.
    acikUcluGerekli(QCoro::waitFor(puanlayan->setSinav(f.sinav, true)), "answer key");
    acikUcluGerekli(QCoro::waitFor(puanlayan->kagitlariDegerlendir()), "scoring");
    return f;
}
