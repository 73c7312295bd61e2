/*
 * Common base for the form editor tests. SetUp opens a database in a temporary folder, loads the
 * Turkish texts, installs a counting synchronisation function, opens an empty screen and stores
 * the patterns. Much of this lives in process-wide singletons, so TearDown has to undo it or the
 * next test would see it.
 */
#pragma once

#include "arayuz/ayar/ayar_servis.h"
#include "arayuz/ayar/dil/dil_genel.h"
#include "arayuz/ayar/genel_ayar.h"
#include "arayuz/io/kutu/genel_hive_servis.h"
#include "morvena/core/dil.h"
#include "morvena/servis/standart_data_servis.h"
#include "morvenamodel/model/ders/ders_db_tablo.h"
#include "morvenamodel/model/optik_form/optik_form_db_tablo.h"
#include "morvenamodel/veritabani/veritabani.h"

#include "destek/ekran_test_ortami.h"
#include "destek/kosul_bekle.h"
#include "destek/test_ayar_ortami.h"
#include "destek/test_veritabani.h"

#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>
#include <qcoro/qcorotask.h>

#include <memory>

// A fresh Turkish installation with a real main database, scripted dialogs, recorded notices and
// the three patterns a quick form needs stored (and one without letters).
class OptikFormEditOrtami : public ::testing::Test {
protected:
    void SetUp() override
    {
        testVeritabaniniAc(klasor.path());
        GenelHiveServis::_dilAyar().clear();
        GenelHiveServis::_dilAyar().add(DilAyar(QStringLiteral("tr")));
        GenelAyar::inst().dil = &Dil::inst();
        auto t = GenelAyar::inst().dilCevirileriniYukle(DilAyar(QStringLiteral("tr")), false);
        QCoro::waitFor(t);
        GenelAyar::inst().ayarServis().setEsitlemeZamanlamaType(3);
        // The lambda captures this and is kept in a singleton that outlives the fixture. TearDown
        // therefore replaces it with an empty function.
        GenelAyar::inst().esitlemeFonksiyonu = [this](int, bool) -> QCoro::Task<bool> {
            ++esitleme;
            co_return true;
        };
        ekran = std::make_unique<EkranTestOrtami>();
        ekran->bosEkranAc();
        for (const char* d : {"ABCDE", "0123456789", "AB", ""}) {
            DesenEntity x;
            x.c = QString::fromUtf8(d);
            EXPECT_TRUE(vt().desen().ekle(x));
        }
    }
    void TearDown() override
    {
        // The screen goes first, while the database is still open, and the database is closed
        // last.
        ekran.reset();
        StandartDataServis::formlar().clear();
        GenelAyar::inst().esitlemeFonksiyonu = {};
        Veritabani::inst().kapat();
    }

    static Veritabani& vt() { return Veritabani::inst(); }
    static const DilGenel& dil() { return DilGenel::inst(); }
    SenaryoDialogSunucu& dialog() { return *ekran->dialog; }
    // Keeps only warnings and errors, in the order they were raised. Comparing the whole list
    // therefore also proves that there was no further one, while success notices do not disturb
    // it.
    QStringList uyarilar() const
    {
        QStringList s;
        for (const auto& [tur, metin] : ekran->bildirimler)
            if (tur == ServisBildirim::Tur::uyari || tur == ServisBildirim::Tur::hata)
                s << metin;
        return s;
    }
    static void hazirBekle(EkranBase* e)
    {
        // A null pointer ends the wait at once. Otherwise it lasts until the controller is ready
        // or the limit is reached, and pending events are then processed.
        kosulGerceklesene([&] { return !e || e->controller()->asama() == ControllerBase::Asama::hazir; }, 30000);
        kuyrukBosalana();
    }

    // Declared first, so the settings environment is built before the other members and destroyed
    // after them.
    TestAyarOrtami ayar;
    QTemporaryDir klasor;
    std::unique_ptr<EkranTestOrtami> ekran;
    int esitleme = 0;
};
