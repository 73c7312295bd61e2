/*
 * Gives the outcome tests their exams, links, workbooks and file list on top of the name-list
 * fixture. sinavEkle stores a school, courses, a form and an exam that belong together, and
 * bagEkle ties questions of that exam to outcomes. secilir writes a workbook to disk and makes the
 * file picker answer with its path, so it comes before the import it is meant for. dosyaListesiyle
 * works the other way round and collects the files an export offers. SetUp and TearDown also reset
 * program-wide state, so one test does not influence the next.
 */
#pragma once

#include "../ders/ad_liste_test_ortami.h"

#include "arayuz/io/dokuman/excel/excel_okuyucu.h"
#include "arayuz/io/helper/file_helper.h"
#include "arayuz/widget/dosya/dosya_controller.h"
#include "arayuz/widget/rapor/font/font_servis.h"
#include "morvena/view/kazanim/sinav/kazanim_sec_controller.h"
#include "morvena/view/kazanim/sinav/kazanim_servis.h"
#include "morvena/view/kazanim/sinav/kazanim_sinav_rotalari.h"
#include "morvena/view/kazanim/sinav/sinav_kazanim_controller.h"
#include "morvenamodel/model/sinav_kazanim/sinav_kazanim_db_tablo.h"

#include "destek/kosul_bekle.h"

#include <QFile>

#include <nlohmann/json.hpp>

// Exams on real forms, picked workbooks and the assignment and picker routes over the name-list
// fixture.
class KazanimSinavTestOrtami : public AdListeTestOrtami {
protected:
    void SetUp() override
    {
        AdListeTestOrtami::SetUp();
        KazanimSinavRotalari::kaydet();
        // A stand-alone reader that returns a few bytes, so the tests do not depend on a real font
        // file.
        FontServis::standartFontOkuyucu = [] { return std::optional<QByteArray>(QByteArray("font")); };
        // Both the check and the request for a permission are answered as granted, so neither call
        // is left without an answer.
        for (const char* m : {"kontrol", "iste"})
            kanal->cevapla(KanalAdlari::izinler, m,
                           [](const nlohmann::ordered_json&) { return nlohmann::ordered_json{{"durum", "verildi"}}; });
        // The remembered group is static and outlives its picker; without the reset a choice made
        // in one test would filter the list in the next.
        KazanimSecController::hatirlananGrupId = 0;
    }
    void TearDown() override
    {
        // The font reader and the number writer are static too, so they are emptied here. The base
        // is torn down last, in the reverse order of SetUp.
        FontServis::standartFontOkuyucu = {};
        DilBase::setSayiYazici({});
        AdListeTestOrtami::TearDown();
    }

    // The course ids stand in the order the test named the courses, not in the sorted order the
    // screens show. The list stays empty for a single-course exam.
    struct Sinav {
        SinavPtr sinav;
        std::vector<int64_t> dersler;
    };
    // An exam of the school on a trial-exam form with one answer field per (course name, question
    // count), in that order; or, with `tekDers`, on a single-course exam form of that many questions.
    Sinav sinavEkle(const std::vector<std::pair<QString, int>>& dersler, int tekDers = 0, bool okulVar = true)
    {
        Sinav s;
        const OkulEntity okul = okulEkle(QStringLiteral("Rovak Lisesi"));
        OptikFormEntity f;
        // The counter gives the forms and exams of one test different names: Form 1 with Deneme 1,
        // then Form 2 with Deneme 2.
        f.c = QStringLiteral("Form %1").arg(++_formSayac);
        f.d = 4;
        f.e = 2;
        f.f = tekDers > 0 ? 1 : 2;
        for (const auto& [ad, soru] : dersler) {
            const DersEntity d = dersEkle(ad);
            s.dersler.push_back(d.a);
            OptikFormAlanEntity a;
            a.m = 5;
            a.d = d.a;
            a.e = 1;
            a.f = soru;
            a.n = 1;
            a.h = QStringLiteral("ABCDE");
            a.k = ad;
            f.alanlar.push_back(a);
        }
        // The form is stored before the exam is filled in, because the exam refers to the id the
        // form receives here.
        EXPECT_TRUE(vt().optikForm().ekle(f));
        s.sinav = std::make_shared<SinavEntity>();
        s.sinav->c = QStringLiteral("Deneme %1").arg(_formSayac);
        // Adding 99 gives an id that no school has, which is how an exam without its school is
        // made.
        s.sinav->d = okulVar ? okul.a : okul.a + 99;
        s.sinav->e = f.a;
        s.sinav->h = tekDers;
        EXPECT_TRUE(vt().sinav().ekle(*s.sinav));
        return s;
    }
    SinavKazanimEntity bagEkle(const Sinav& s, int64_t ders, int64_t soru, int64_t kazanim)
    {
        // Nothing checks that the question, course or outcome exists. Tests use this to store
        // links to deleted outcomes, and 0 for no outcome.
        SinavKazanimEntity b;
        b.c = s.sinav->a;
        b.d = ders;
        b.e = kazanim;
        b.f = soru;
        EXPECT_TRUE(vt().sinavKazanim().ekle(b));
        return b;
    }
    std::vector<SinavKazanimEntity> baglar(const Sinav& s) { return vt().sinavKazanim().listeleFromSinav(s.sinav->a); }

    // The picker answers with this workbook.
    void secilir(const ExcelSayfalar& sayfalar, const QString& ad = QStringLiteral("kitap.xlsx"))
    {
        const auto b = ExcelOkuyucu::kaydetCokluSayfali(sayfalar);
        // An ASSERT in a helper leaves only the helper. The test goes on, and the picker then
        // keeps its earlier answer, if any.
        ASSERT_TRUE(b.has_value());
        secilirBayt(*b, ad);
    }
    void secilirBayt(const QByteArray& bayt, const QString& ad = QStringLiteral("kitap.xlsx"))
    {
        const QString yol = klasor.filePath(ad);
        QFile f(yol);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bayt);
        // Closed before the picker can answer, so the reader finds the bytes written. The path is
        // captured by value because the answer is used after this function has returned.
        f.close();
        kanal->cevapla(KanalAdlari::dosyaSecici, "dosyaAc",
                       [yol](const nlohmann::ordered_json&) { return nlohmann::ordered_json::array({yol.toStdString()}); });
    }
    // Runs the task while the file list it opens is answered: its files are handed back and the
    // list is closed.
    QList<DosyaData> dosyaListesiyle(QCoro::Task<void>&& t)
    {
        QList<DosyaData> dosyalar;
        EkranBase* once = ekran->nav.mevcut();
        // The result is not checked here: if no list opens, the condition below fails, the task is
        // still awaited and the caller receives no files.
        kosulGerceklesene([&] { return ekran->nav.mevcut() != once; }, 10000);
        if (EkranBase* e = ekran->nav.mevcut(); e && e != once) {
            if (const auto* a = e->controller()->argumentAs<DosyaControllerArguments>()) {
                // Copied before the pop, since the arguments belong to the controller of the
                // screen being closed.
                dosyalar = a->dosyalar;
                EXPECT_EQ(a->baslik.value_or(QString()), Dil::inst().kazanimlar());
            }
            // Closed before the task is awaited, so that a task waiting for the end of the list
            // can finish.
            ekran->nav.pop();
        }
        QCoro::waitFor(std::move(t));
        return dosyalar;
    }
    static ExcelSayfalar oku(const DosyaData& d)
    {
        const auto s = ExcelOkuyucu::oku(d.bytes.value_or(QByteArray()), 1).sayfalar;
        EXPECT_TRUE(s.has_value());
        return s.value_or(ExcelSayfalar{});
    }

    int _formSayac = 0;
};
