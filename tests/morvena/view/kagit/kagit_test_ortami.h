/*
 * Gives the paper tests a real database and documents folder in temporary directories, with short
 * helpers that store rows through the tables. SetUp has to open the database first, since every
 * helper writes through Veritabani::inst(). The helpers build on one another: course ids go into a
 * form, a school id and a form id into an exam, and the exam into its papers. A failed insert is
 * recorded with EXPECT, so the helper still returns and the test runs on.
 */
#pragma once

#include "morvena/servis/standart_data_servis.h"
#include "morvena/view/kagit/kagit_servis.h"
#include "morvenamodel/model/ders/ders_db_tablo.h"
#include "morvenamodel/model/kagit/kagit_db_tablo.h"
#include "morvenamodel/model/ogrenci/ogrenci_db_tablo.h"
#include "morvenamodel/model/okul/okul_db_tablo.h"
#include "morvenamodel/model/optik_form/optik_form_db_tablo.h"
#include "morvenamodel/model/sinav/sinav_db_tablo.h"
#include "morvenamodel/model/sonuc/sonuc_db_tablo.h"
#include "morvenamodel/model/tyt_net/tyt_net_db_tablo.h"
#include "morvenamodel/veritabani/veritabani.h"

#include "arayuz/io/helper/file_helper.h"
#include "destek/test_ayar_ortami.h"
#include "destek/test_veritabani.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

// A real database and documents folder for the paper tests: schools, students, a course form and
// exams are stored through the tables.
class KagitTestOrtami : public ::testing::Test {
protected:
    void SetUp() override
    {
        testVeritabaniniAc(veritabanlari.path());
        FileHelper::setBelgelerKlasoru(belgeler.path());
        // The catalogues are static and outlive a single test, so they are emptied here; entries
        // filled from an earlier test's database would otherwise remain.
        StandartDataServis::kataloglar() = {};
    }
    void TearDown() override
    {
        FileHelper::setBelgelerKlasoru(QString());
        // Runs before the members are destroyed, so the database is closed while its temporary
        // folder still exists.
        Veritabani::inst().kapat();
    }

    int64_t okulEkle(const QString& ad)
    {
        OkulEntity o;
        o.c = ad;
        EXPECT_TRUE(Veritabani::inst().okul().ekle(o));
        // Read only after ekle, because callers use it as the stored school's id in exams and
        // students.
        return o.a;
    }
    OgrenciPtr ogrenciEkle(int64_t okul, const QString& ad, int64_t numara, std::optional<QString> sinif = {})
    {
        auto o = std::make_shared<OgrenciEntity>();
        o->c = okul;
        o->d = ad;
        o->e = numara;
        o->f = std::move(sinif);
        EXPECT_TRUE(Veritabani::inst().ogrenci().ekle(*o));
        return o;
    }
    int64_t dersEkle(const QString& ad)
    {
        DersEntity d;
        d.c = ad;
        EXPECT_TRUE(Veritabani::inst().ders().ekle(d));
        return d.a;
    }
    // A course form with one answer area of `soru` questions per course.
    int64_t formEkle(const std::vector<int64_t>& dersler, int64_t soru = 5, int64_t tur = 0)
    {
        OptikFormEntity f;
        f.c = QStringLiteral("Form");
        f.f = 2;
        f.g = tur;
        // Running start of the areas: with soru 5 and two courses they get 1 and 6, as each area
        // moves it on by its own question count.
        int64_t ilk = 1;
        for (int64_t d : dersler) {
            OptikFormAlanEntity a;
            a.m = 5;
            a.d = d;
            a.e = 1;
            a.f = soru;
            a.n = ilk;
            a.h = QStringLiteral("ABCDE");
            f.alanlar.push_back(a);
            ilk += soru;
        }
        EXPECT_TRUE(Veritabani::inst().optikForm().ekle(f));
        return f.a;
    }
    SinavPtr sinavEkle(int64_t okul, int64_t form, const QString& ad = QStringLiteral("Deneme"))
    {
        auto s = std::make_shared<SinavEntity>();
        s->c = ad;
        s->d = okul;
        s->e = form;
        EXPECT_TRUE(Veritabani::inst().sinav().ekle(*s));
        return s;
    }
    KagitPtr kagitEkle(const SinavPtr& s, const QString& numara, int64_t ders, const QString& cevaplar = "0,1,-1")
    {
        auto k = std::make_shared<KagitEntity>();
        k->c = s->a;
        k->d = QStringLiteral("Kağıt ") + numara;
        // The number is handed over as text, so leading zeros survive and a paper can carry "007"
        // for a student numbered 7.
        k->f = numara;
        SonucEntity r;
        r.c = s->a;
        r.e = ders;
        r.f = cevaplar;
        k->sonuclar.push_back(r);
        EXPECT_TRUE(Veritabani::inst().kagit().ekle(*k));
        return k;
    }

    TestAyarOrtami ayarlar;
    // Created before SetUp and removed with the fixture object, after TearDown has let go of both
    // folders.
    QTemporaryDir veritabanlari;
    QTemporaryDir belgeler;
};
