/*
 * Prepares the state the layout screen tests start from and gives them helpers to open screens and
 * read results. SetUp fixes the language, builds the screen harness, registers the routes and
 * binds a paper service to the fixture exam, in that order. A test then opens the editor or the
 * list through the navigator, waits for it to settle, and reads back notices, stored strings or
 * sound messages. The layout service, the notice queue and the preferences box are shared beyond
 * one test, so the first two are emptied at both ends. Write failures are made inside SQLite
 * itself, so the code under test meets a real database error.
 */
#pragma once

#include "kagit_test_ortami.h"

#include "arayuz/ayar/ayar_servis.h"
#include "arayuz/ayar/dil/dil_genel.h"
#include "arayuz/ayar/genel_ayar.h"
#include "arayuz/io/helper/bildirim.h"
#include "arayuz/io/helper/extension.h"
#include "arayuz/io/helper/uniq_id_helper.h"
#include "arayuz/io/kutu/genel_hive_servis.h"
#include "arayuz/io/kutu/kutu_deposu.h"
#include "arayuz/io/kutu/tercih_deposu.h"
#include "arayuz/motor/kanal_adlari.h"
#include "arayuz/widget/animasyonlu_liste.h"
#include "arayuz/widget/kok/uygulama_koku.h"
#include "morvena/core/dil.h"
#include "morvena/view/cevap/cevap_servis.h"
#include "morvena/view/kagit/disari_aktar/yerlesim/yerlesim_edit_ekran.h"
#include "morvena/view/kagit/disari_aktar/yerlesim/yerlesim_liste_ekran.h"
#include "morvena/view/kagit/disari_aktar/yerlesim/yerlesim_rotalari.h"
#include "morvena/view/kagit/disari_aktar/yerlesim/yerlesim_servis.h"

#include "destek/ekran_test_ortami.h"
#include "destek/kosul_bekle.h"
#include "destek/liste_bekle.h"
#include "destek/sinav_fixture.h"
#include "destek/test_kanal_tasiyici.h"

#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QTest>
#include <QToolButton>

#include <nlohmann/json.hpp>
#include <sqlite3.h>


inline YerlesimPtr yerlesimYap(int64_t id, const QString& ad, std::vector<YerlesimAlanData> alanlar = {})
{
    auto y = std::make_shared<YerlesimData>();
    y->a = id;
    y->b = ad;
    y->c = std::move(alanlar);
    return y;
}

inline QStringList yerlesimAdlari(const std::vector<YerlesimPtr>& l)
{
    QStringList s;
    for (const auto& y : l)
        s << y->b;
    return s;
}

// The layout tests: a Turkish installation, a real database, the exam of the nets fixture in a
// paper working set, scripted dialogs, recorded notices and sound channel, an empty layout store.
class YerlesimTestOrtami : public KagitTestOrtami {
protected:
    void SetUp() override
    {
        KagitTestOrtami::SetUp();
        kanal = TestKanalTasiyici::kur();
        // Clearing first leaves "tr" as the single entry, whatever the language setting held
        // before.
        GenelHiveServis::_dilAyar().clear();
        GenelHiveServis::_dilAyar().add(DilAyar(QStringLiteral("tr")));
        GenelAyar::inst().dil = &Dil::inst();
        auto d = GenelAyar::inst().dilCevirileriniYukle(DilAyar(QStringLiteral("tr")), false);
        // Loading the translations is a coroutine; waiting here means no screen is built while the
        // texts are still coming in.
        QCoro::waitFor(d);
        ekran = std::make_unique<EkranTestOrtami>();
        ekran->bosEkranAc();
        YerlesimRotalari::kaydet();
        YerlesimServis::inst().bellegiBosalt();
        BildirimKuyrugu::inst().temizle();
        // baglam is the context object, so the connection ends with the fixture and the shared
        // queue does not keep a lambda that holds a dead this.
        QObject::connect(&BildirimKuyrugu::inst(), &BildirimKuyrugu::gosterildi, &baglam,
                         [this](const BildirimIstek& b) { kuyruk << b.mesaj; });
        fixture = SinavFixture::deneme1();
        kagitServis = std::make_shared<KagitServis>();
        // A fatal failure in SetUp makes GoogleTest skip the test body, but TearDown still runs.
        ASSERT_TRUE(QCoro::waitFor(kagitServis->setSinav(fixture.sinav)));
    }
    void TearDown() override
    {
        // The screens go first, while the service, the queue and the base fixture they were opened
        // on still stand.
        ekran.reset();
        YerlesimServis::inst().bellegiBosalt();
        BildirimKuyrugu::inst().temizle();
        KagitTestOrtami::TearDown();
    }

    static const DilGenel& dil() { return DilGenel::inst(); }
    static YerlesimServis& servis() { return YerlesimServis::inst(); }
    // Dereferences ekran, so it may be used only between SetUp and TearDown.
    SenaryoDialogSunucu& dialog() { return *ekran->dialog; }
    QStringList uyarilar() const
    {
        QStringList s;
        for (const auto& [tur, metin] : ekran->bildirimler)
            if (tur == ServisBildirim::Tur::uyari)
                s << metin;
        return s;
    }
    QStringList olumlular() const
    {
        QStringList s;
        for (const auto& [tur, metin] : ekran->bildirimler)
            if (tur == ServisBildirim::Tur::olumlu)
                s << metin;
        return s;
    }
    // Looks for the name as plain text in the dumped JSON arguments. A message counts once however
    // often the name occurs in it, and a name that is part of a longer one matches as well.
    int sesSayisi(const char* ad) const
    {
        int n = 0;
        for (const auto& m : kanal->mesajlar())
            if (m.kanal == KanalAdlari::ses && m.argumanlar.dump().find(ad) != std::string::npos)
                ++n;
        return n;
    }
    // A key that was never written and a stored empty list both read as an empty list.
    static QStringList saklananlar() { return TercihDeposu::getStringList(YerlesimServis::anahtar).value_or(QStringList()); }
    // ASSERT needs a void function and leaves just this helper: the calling test runs on with the
    // failure recorded.
    static void sakla(const QStringList& metinler) { ASSERT_TRUE(TercihDeposu::setStringList(YerlesimServis::anahtar, metinler)); }
    // Every later write to the preferences box fails, as on a full disk.
    static void yazmaHatasi()
    {
        // CREATE TRIGGER fails on a table that does not exist, so one ordinary write goes through
        // before the triggers are added.
        ASSERT_TRUE(TercihDeposu::setString(QStringLiteral("hazirlik"), QStringLiteral("1")));
        sqlite3* db = nullptr;
        // A second connection to the same file is enough: triggers belong to the database schema,
        // so they also act on writes made through the store's own connection.
        ASSERT_EQ(sqlite3_open(GenelHiveServis::depo()->dosyaYolu().toUtf8().constData(), &db), SQLITE_OK);
        // RAISE(ABORT) undoes the statement and returns an error to the writer. Two triggers are
        // needed so that both changing a stored key and adding a new one are refused.
        ASSERT_EQ(sqlite3_exec(db,
                               "CREATE TRIGGER yh1 BEFORE UPDATE ON k_tercih BEGIN SELECT RAISE(ABORT, 'disk dolu'); END;"
                               "CREATE TRIGGER yh2 BEFORE INSERT ON k_tercih BEGIN SELECT RAISE(ABORT, 'disk dolu'); END;",
                               nullptr, nullptr, nullptr),
                  SQLITE_OK);
        sqlite3_close(db);
    }
    static void yazmaHatasiniKaldir()
    {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(GenelHiveServis::depo()->dosyaYolu().toUtf8().constData(), &db), SQLITE_OK);
        // Without IF EXISTS the drop fails when the triggers are not there, so this must follow a
        // call to yazmaHatasi.
        ASSERT_EQ(sqlite3_exec(db, "DROP TRIGGER yh1; DROP TRIGGER yh2;", nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(db);
    }
    static void hazirBekle(EkranBase* e)
    {
        // A null screen ends the wait at once. The outcome is not checked here, so a screen that
        // stays unready shows in the test's own expectations.
        kosulGerceklesene([&] { return !e || e->controller()->asama() == ControllerBase::Asama::hazir; }, 30000);
        kuyrukBosalana();
    }
    // Runs the loop until the shown list has settled. A load begun by the ready step shows no
    // sign until its first row comes, so the list is also given `ms` to start.
    static void bekle(AnimasyonluListeState* s = nullptr, int ms = 30)
    {
        QTest::qWait(ms);
        kosulGerceklesene([&] { return !s || listeDurgun(s); }, 10000);
        kuyrukBosalana();
    }
    YerlesimEditEkran* editorAc(YerlesimPtr y = nullptr, std::shared_ptr<KagitServis> ks = nullptr)
    {
        // The cast gives null when the opened page has another type. EXPECT is used because a
        // function that returns a value cannot use ASSERT, so callers must check the pointer.
        auto* e = qobject_cast<YerlesimEditEkran*>(
            ekran->nav.push(YerlesimEditController::rota, YerlesimEditControllerArgument{ks ? ks : kagitServis, y}));
        EXPECT_TRUE(e);
        hazirBekle(e);
        return e;
    }
    YerlesimListeEkran* listeAc()
    {
        auto* e = qobject_cast<YerlesimListeEkran*>(
            ekran->nav.push(YerlesimListeController::rota, YerlesimListeControllerArgument{kagitServis}));
        EXPECT_TRUE(e);
        hazirBekle(e);
        // A ready controller does not mean the rows are in, so the list widget is waited for
        // separately.
        bekle(e ? e->liste()->state() : nullptr);
        return e;
    }
    static QStringList satirlar(const YerlesimListeController& c) { return yerlesimAdlari(c.liste()); }

    std::shared_ptr<TestKanalTasiyici> kanal;
    // Held by pointer because it must be built after the language is set and destroyed before the
    // base TearDown.
    std::unique_ptr<EkranTestOrtami> ekran;
    QObject baglam;
    QStringList kuyruk;
    SinavFixture fixture;
    std::shared_ptr<KagitServis> kagitServis;
};

