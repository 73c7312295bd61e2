/*
 * Shared base for tests of standard records: each test gets its own database in a temporary
 * folder, while catalogues, language and synchronisation settings live in process-wide objects.
 * Those objects outlive the test, so SetUp sets them before the load, and TearDown clears the
 * callback and catalogues and closes the database. Tests then run coroutines through bekle and
 * read the marker table back through isaretler.
 */
#pragma once

#include "arayuz/ayar/ayar_servis.h"
#include "arayuz/ayar/genel_ayar.h"
#include "arayuz/core/locale.h"
#include "morvena/servis/standart_data_servis.h"
#include "morvenamodel/model/standart_data/standart_data_db_tablo.h"
#include "morvenamodel/veritabani/veritabani.h"

#include "destek/gorev_bekle.h"
#include "destek/test_ayar_ortami.h"
#include "destek/test_veritabani.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <vector>

// A fresh database with the standard data loaded, the interface language chosen by the test and
// the data-change events counted (instant synchronisation timing, a counting callback).
class StandartKayitTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        testVeritabaniniAc(klasor.path());
        StandartDataServis::kataloglar() = {};
        dilSec(QStringLiteral("tr"));
        GenelAyar::inst().ayarServis().setEsitlemeZamanlamaType(3);
        // The lambda holds this, so TearDown has to empty the callback before the fixture is
        // destroyed.
        GenelAyar::inst().esitlemeFonksiyonu = [this](int, bool) -> QCoro::Task<bool> {
            ++olaySayisi;
            co_return true;
        };
        yukle();
    }
    void TearDown() override
    {
        GenelAyar::inst().esitlemeFonksiyonu = {};
        StandartDataServis::kataloglar() = {};
        // Closed here because klasor removes its folder, database included, when the fixture is
        // destroyed.
        Veritabani::inst().kapat();
    }
    static void dilSec(const QString& kod) { GenelAyar::inst().sistemLocale = Locale(kod); }
    static void yukle()
    {
        auto t = StandartDataServis::init();
        ASSERT_FALSE(hataBekle(t));
    }
    // A failed ASSERT leaves this helper only; the test body goes on after it.
    template <class T>
    static void bekle(QCoro::Task<T> t)
    {
        ASSERT_FALSE(hataBekle(t));
    }
    // The ids of the markers of one kind, in table order.
    static std::vector<int64_t> isaretler(int64_t tur)
    {
        std::vector<int64_t> l;
        for (const auto& s : Veritabani::inst().standartData().listele())
            if (s.c == tur)
                l.push_back(s.d);
        return l;
    }
    static std::vector<int64_t> birdenN(int64_t n)
    {
        std::vector<int64_t> l;
        for (int64_t i = 1; i <= n; ++i)
            l.push_back(i);
        return l;
    }

    TestAyarOrtami ayar;
    QTemporaryDir klasor;
    int olaySayisi = 0;
};
