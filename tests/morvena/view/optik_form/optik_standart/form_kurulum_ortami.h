/*
 * Gives each test an empty database with the built-in catalogues plugged into StandartDataServis,
 * and helpers that run coroutines to their end and read the stored result as sets of ids. The
 * catalogues must be in place before dilSec(), which ends by initialising that service. Much of
 * the state lives in singletons, so TearDown() takes back what SetUp() put there. Tests with
 * several rounds call the two by hand, in that order, to start again from nothing.
 */
#pragma once

#include "arayuz/ayar/ayar_servis.h"
#include "arayuz/ayar/genel_ayar.h"
#include "arayuz/core/locale.h"
#include "arayuz/io/kutu/genel_hive_servis.h"
#include "morvena/core/dil.h"
#include "morvena/servis/standart_data_servis.h"
#include "morvena/view/desen/desen_standart.h"
#include "morvena/view/ders/ders_standart.h"
#include "morvena/view/optik_form/optik_standart/optik_standart.h"
#include "morvenamodel/model/form_klasor/form_klasor_db_tablo.h"
#include "morvenamodel/model/standart_data/standart_data_db_tablo.h"
#include "morvenamodel/veritabani/veritabani.h"

#include "destek/ekran_test_ortami.h"
#include "destek/gorev_bekle.h"
#include "destek/test_ayar_ortami.h"
#include "destek/test_veritabani.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>
#include <set>

// A fresh database with the built-in catalogues, the real language files of the language chosen,
// a screen for dialogs to open over, scripted answers and the data-change events counted.
class FormKurulumTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // On a repeated SetUp() this drops the previous folder with its files, which is why
        // TearDown() closes the database first.
        klasor = std::make_unique<QTemporaryDir>();
        testVeritabaniniAc(klasor->path());
        auto& k = StandartDataServis::kataloglar();
        k.formlar = &OptikStandart::liste;
        k.dersler = &DersStandart::liste;
        k.desenler = &DesenStandart::liste;
        dilSec("tr");
        GenelAyar::inst().ayarServis().setEsitlemeZamanlamaType(3);
        // The lambda captures the fixture while the singleton outlives it, so TearDown() has to
        // clear it.
        GenelAyar::inst().esitlemeFonksiyonu = [this](int, bool) -> QCoro::Task<bool> {
            ++olaySayisi;
            co_return true;
        };
        ortam.yeniDialog();
        ortam.bildirimler.clear();
        // Zeroed after the language step, so events raised during set-up do not count.
        olaySayisi = 0;
        ortam.bosEkranAc();
    }
    void TearDown() override
    {
        GenelAyar::inst().esitlemeFonksiyonu = {};
        StandartDataServis::kataloglar() = {};
        Veritabani::inst().kapat();
    }
    // Replaces the stored language, loads its texts and then initialises the standard data again.
    // It can be called once more inside a test. The ASSERT leaves just this function, not the
    // calling test.
    void dilSec(const char* kod)
    {
        GenelHiveServis::_dilAyar().clear();
        GenelHiveServis::_dilAyar().add(DilAyar(QString::fromLatin1(kod)));
        GenelAyar::inst().dil = &Dil::inst();
        GenelAyar::inst().sistemLocale = Locale(QString::fromLatin1(kod));
        auto t = GenelAyar::inst().dilCevirileriniYukle(DilAyar(QString::fromLatin1(kod)), false);
        QCoro::waitFor(t);
        auto i = StandartDataServis::init();
        ASSERT_FALSE(hataBekle(i));
    }
    // Runs the event loop until the coroutine ends, so answers must be scripted before the call.
    template <class T>
    static T bekle(QCoro::Task<T> t)
    {
        return QCoro::waitFor(std::move(t));
    }
    static void bekle(QCoro::Task<void> t) { QCoro::waitFor(std::move(t)); }

    // Collects the ids marked as installed for one kind of standard data. A set makes the order of
    // the rows irrelevant.
    static std::set<int64_t> isaretler(int64_t tur)
    {
        std::set<int64_t> l;
        for (const auto& s : Veritabani::inst().standartData().listele())
            if (s.c == tur)
                l.insert(s.d);
        return l;
    }
    // The forms filed in the folder of that exact name.
    static std::set<int64_t> klasordekiler(const QString& ad)
    {
        std::set<int64_t> l;
        for (const auto& k : Veritabani::inst().formKlasor().listele(false))
            if (k.c == ad)
                for (const auto& i : Veritabani::inst().formKlasorItem().listele(false))
                    if (i.c == k.a)
                        l.insert(i.d);
        return l;
    }
    // The caller passes the name already in lower case; just the stored side is lowered here.
    static int klasorSayisi(const QString& adKucuk)
    {
        int n = 0;
        for (const auto& k : Veritabani::inst().formKlasor().listele(false))
            if (k.c.toLower() == adKucuk)
                ++n;
        return n;
    }
    // Both ends belong to the range: aralik(13, 18) holds six ids.
    static std::set<int64_t> aralik(int64_t ilk, int64_t son)
    {
        std::set<int64_t> l;
        for (int64_t i = ilk; i <= son; ++i)
            l.insert(i);
        return l;
    }
    QStringList metinler(EkranTestOrtami::Tur tur) const
    {
        QStringList s;
        for (const auto& [t, m] : ortam.bildirimler)
            if (t == tur)
                s << m;
        return s;
    }

    TestAyarOrtami ayar;
    std::unique_ptr<QTemporaryDir> klasor;
    EkranTestOrtami ortam;
    int olaySayisi = 0;
};
