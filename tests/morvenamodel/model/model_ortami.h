/*
 * Gives each model test a database of its own: SetUp points the shared Veritabani at a temporary
 * folder and fixes the device number and the clock before init() opens it, and TearDown closes it
 * again.
 */
#pragma once

#include "morvenamodel/esitleme/esitleme_servis.h"
#include "morvenamodel/veritabani/veritabani.h"

#include "arayuz/core/zaman_helper.h"
#include "arayuz/io/helper/uniq_id_helper.h"

#include "destek/test_ayar_ortami.h"

#include <QDateTime>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

// A fresh main database in a temporary folder, with a device number for new ids.
class ModelTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(klasor.isValid());
        Veritabani::setVeritabaniKlasoru(klasor.path());
        UniqIdHelper::sifirla();
        UniqIdHelper::setCihazNoKaynagi([] { return int64_t(7); });
        ZamanHelper::setSaat([] { return QDateTime::fromSecsSinceEpoch(1760000000, Qt::UTC); });
        vt.init();
    }
    void TearDown() override
    {
        // Must come before klasor is destroyed, because QTemporaryDir deletes the folder with the
        // database files in it.
        vt.kapat();
        ZamanHelper::setSaat({});
    }

    // tablo and kosul go into the SQL text unchanged; the default condition "1" holds for each row
    // and so counts the whole table.
    int64_t say(const char* tablo, const char* kosul = "1", std::vector<SqlDeger> arg = {})
    {
        return vt.baglanti()
            .sorgula(std::string("SELECT COUNT(*) AS n FROM ") + tablo + " WHERE " + kosul, arg)
            .front()
            .tamsayi("n");
    }
    // Deletion markers of one table, by row id.
    std::vector<int64_t> isaretler(const QString& tablo)
    {
        std::vector<int64_t> idler;
        for (const auto& s : EsitlemeServis::inst().tumSilinenler())
            if (s->tablo == tablo)
                idler.push_back(s->uid);
        // Sorted so that tests can compare against a fixed list.
        std::sort(idler.begin(), idler.end());
        return idler;
    }

    TestAyarOrtami ortam;
    QTemporaryDir klasor;
    Veritabani& vt = Veritabani::inst();
};
