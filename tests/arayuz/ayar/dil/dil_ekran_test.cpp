/*
 * Drives the language screens and their controllers through the real navigation. The first half
 * covers the choice: DilAyarController marks rows, keeps the choice as a single stored record and
 * has DilGenel reload its texts. The second half covers the editor, where DilDuzenleController
 * loads the items of both files, searches them and saves them. Work started by a click or by
 * setDil is not awaited, so tests wait for yuklendi() after a load and call olaylariIsle() before
 * they look at results.
 */
#include "arayuz/ayar/ayar_servis.h"
#include "arayuz/ayar/dil/dil_ayar_ekrani.h"
#include "arayuz/ayar/dil/dil_bildirim.h"
#include "arayuz/ayar/dil/dil_duzenle_ekran.h"
#include "arayuz/ayar/dil/dil_genel.h"
#include "arayuz/ayar/dil/dil_kurulum.h"
#include "arayuz/ayar/dil/dil_sabitleri.h"
#include "arayuz/ayar/dil/duzenlenen/dil_secim_ekran.h"
#include "arayuz/ayar/genel_ayar.h"
#include "arayuz/io/helper/file_helper.h"
#include "arayuz/io/kutu/genel_hive_servis.h"
#include "arayuz/motor/dialog_sunucu.h"
#include "arayuz/motor/navigasyon.h"
#include "arayuz/widget/geri_dugmesi.h"
#include "dil_test_destek.h"
#include "destek/test_ayar_ortami.h"

#include <QAccessible>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QListWidget>
#include <QTableView>
#include <QTest>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

using Json = nlohmann::ordered_json;

namespace {
std::shared_ptr<DilData> ekranListeden(const char* dil, const char* ulke = nullptr)
{
    for (const auto& e : dilDataListe())
        if (e->languageCode == dil && (ulke ? e->countryCode == QString(ulke) : !e->countryCode))
            return e;
    return nullptr;
}

void olaylariIsle()
{
    // Handling one event can post another, for example when a coroutine resumes or an object calls
    // deleteLater, so one pass may not be enough. Deferred deletes are sent by name because
    // processEvents does not deliver them outside a running loop. Five rounds are a limit on
    // passes, not a wait for slow work.
    for (int i = 0; i < 5; ++i) {
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}

// Base for the choice tests and, through DilDuzenleTest, for the editor tests. It replaces
// process-wide parts (documents folder, uploader, dialog presenter, screens), and each test must
// leave them as TearDown expects.
class DilEkranTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        FileHelper::setBelgelerKlasoru(_belgeler.path());
        dilServisleriniKur();
        // No upload leaves the test process.
        DilDuzenlemeServis::setYukleyici([](QString, QByteArray) -> QCoro::Task<bool> { co_return true; });
        sunucu = std::make_shared<SenaryoDialogSunucu>();
        DialogSunucu::setAktif(sunucu);
        // Registers the routes of the language screens; the tests push them by name afterwards.
        dilEkranlariniKaydet();
        Navigasyon::instance().kaydet(QStringLiteral("bos"), [] { return new EkranBase; });
        Navigasyon::instance().push(QStringLiteral("bos"));
        // Each test starts with the shipped Turkish texts, so a later change to English is
        // visible. A failure here skips the test body.
        ASSERT_TRUE(QCoro::waitFor(DilGenel::inst().diliYukleEtiket("tr", false)));
    }
    void TearDown() override
    {
        // Screens are closed while the presenter and the folder are still in place; the last call
        // then frees what was left for deferred deletion.
        Navigasyon::instance().temizle();
        DialogSunucu::setAktif(nullptr);
        DilDuzenlemeServis::setYukleyici({});
        FileHelper::setBelgelerKlasoru(QString());
        olaylariIsle();
    }
    void yaz(const QString& ad, bool isGenel, const QByteArray& icerik)
    {
        const QString y = _belgeler.path() + (isGenel ? "/ozel_dil/genel/" : "/ozel_dil/") + ad;
        QDir().mkpath(QFileInfo(y).path());
        QFile f(y);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(icerik);
    }

    TestAyarOrtami ortam;
    QTemporaryDir _belgeler;
    std::shared_ptr<SenaryoDialogSunucu> sunucu;
};
}

// --- language choice -----------------------------------------------------------------------------

TEST_F(DilEkranTest, KayitYokkenSistemDiliIsaretliDuzenlenenlerdeIsaretYok)
{
    // With no stored record the system locale decides the current language, and the subtitle shows
    // the system form of the name.
    GenelAyar::inst().sistemLocale = Locale("tr", "", "TR");
    EXPECT_TRUE(DilAyarWidget::altBaslik().endsWith(QString::fromUtf8("-Türkçe")));
    DilAyarController c;
    QCoro::waitFor(c.yuklendi());
    EXPECT_EQ(c.gosterilenler.size(), 73u);
    EXPECT_TRUE(c.isStandartIsaretli(*ekranListeden("tr")));
    EXPECT_FALSE(c.isStandartIsaretli(*ekranListeden("en")));
    // Same language but flagged as edited. The current choice is not an edited one, so this row
    // stays unmarked.
    auto trDuzenlenen = ekranListeden("tr")->getKopya();
    trDuzenlenen->isDuzenlenmis = true;
    EXPECT_FALSE(c.isDuzenlenenIsaretli(*trDuzenlenen));
}

TEST_F(DilEkranTest, IlkSecimKayitOlustururSonrakilerGunceller)
{
    auto& ayar = GenelAyar::inst().ayarServis();
    // 77 is just a value other than zero: the first choice has to leave it alone, and the second
    // has to set it to 0.
    ayar.setOgreticiSonKontrolUtc(77);
    DilAyarController c;
    c.setDil(ekranListeden("en"));
    // setDil returns before the record is written and the texts are loaded, so events are run
    // first.
    olaylariIsle();
    ASSERT_EQ(GenelHiveServis::_dilAyar().length(), 1u);
    EXPECT_EQ(GenelHiveServis::_dilAyar().getAt(0)->languageCode, "en");
    EXPECT_EQ(ayar.ogreticiSonKontrolUtc(), 77);   // a first choice leaves it
    // Switching reloads every text at once.
    EXPECT_EQ(DilGenel::inst().iptal(), "Cancel");

    c.setDil(ekranListeden("tr"));
    olaylariIsle();
    // Still one record: a second choice updates the first instead of adding another.
    ASSERT_EQ(GenelHiveServis::_dilAyar().length(), 1u);
    EXPECT_EQ(GenelHiveServis::_dilAyar().getAt(0)->languageCode, "tr");
    EXPECT_EQ(ayar.ogreticiSonKontrolUtc(), 0);
    EXPECT_EQ(DilGenel::inst().iptal(), QString::fromUtf8("İptal"));

    // The record survives a restart.
    ortam.yenidenBaslat();
    ASSERT_TRUE(GenelAyar::inst().getKayitliDilAyar());
    EXPECT_EQ(GenelAyar::inst().getKayitliDilAyar()->languageCode, "tr");
}

TEST_F(DilEkranTest, FransizcaIkiSatiriKanadaTekSatiriIsaretler)
{
    DilAyarController c;
    QCoro::waitFor(c.yuklendi());
    // Sets the current language directly, without setDil, so only the marking rule is tested. As
    // with isEsit, a choice without a country matches any country: fr marks both rows, while fr
    // with CA marks only its own.
    c.mevcut.set(ekranListeden("fr"));
    EXPECT_TRUE(c.isStandartIsaretli(*ekranListeden("fr")));
    EXPECT_TRUE(c.isStandartIsaretli(*ekranListeden("fr", "CA")));
    c.mevcut.set(ekranListeden("fr", "CA"));
    EXPECT_FALSE(c.isStandartIsaretli(*ekranListeden("fr")));
    EXPECT_TRUE(c.isStandartIsaretli(*ekranListeden("fr", "CA")));
    c.onAra("pt");
    EXPECT_EQ(c.gosterilenler.size(), 2u);
    // An empty search brings back the whole list after the two Portuguese rows.
    c.onAra("");
    EXPECT_EQ(c.gosterilenler.size(), 73u);
}

TEST_F(DilEkranTest, DuzenlenenDilEkleninceSecilirSilinceListedenCikar)
{
    DilAyarController c;
    QCoro::waitFor(c.yuklendi());
    c.servis->dilSecici = []() -> QCoro::Task<std::shared_ptr<DilData>> { co_return ekranListeden("en"); };
    QCoro::waitFor(c.onDuzenlenecekDilEkle());
    olaylariIsle();
    ASSERT_EQ(c.duzenlenenler.size(), 1u);
    // Adding also chooses: the stored record already points to the edited version, without a
    // separate setDil.
    EXPECT_TRUE(GenelHiveServis::_dilAyar().getAt(0)->isDuzenlenmis.value_or(false));
    EXPECT_EQ(DilGenel::inst().iptal(), "Cancel");   // the edited copy, loaded
    // The marks follow the stored record once the screen loads again.
    QCoro::waitFor(c.yuklendi());
    ASSERT_EQ(c.duzenlenenler.size(), 1u);
    EXPECT_TRUE(c.isDuzenlenenIsaretli(*c.duzenlenenler[0]));
    // An edited choice takes the mark off the standard row of the same language.
    EXPECT_FALSE(c.isStandartIsaretli(*ekranListeden("en")));

    // Leaving the picker without a pick changes nothing.
    c.servis->dilSecici = []() -> QCoro::Task<std::shared_ptr<DilData>> { co_return std::shared_ptr<DilData>(); };
    QCoro::waitFor(c.onDuzenlenecekDilEkle());
    EXPECT_EQ(c.duzenlenenler.size(), 1u);

    // A refused confirmation keeps it; confirmed, it goes, and the record stays.
    sunucu->reddet();
    QCoro::waitFor(c.onSil(c.duzenlenenler[0]));
    EXPECT_EQ(c.duzenlenenler.size(), 1u);
    // One answer for each question that deleting asks; fewer would leave the series unconfirmed.
    for (int i = 0; i < 11; ++i)
        sunucu->kabulEt();
    QCoro::waitFor(c.onSil(c.duzenlenenler[0]));
    EXPECT_EQ(c.duzenlenenler.size(), 0u);
    // Deleting the edited files does not clear the stored choice.
    EXPECT_EQ(GenelHiveServis::_dilAyar().length(), 1u);
}

TEST_F(DilEkranTest, EkranYetmisUcDiliListelerSatiraDokununcaSecer)
{
    auto* ekran = static_cast<DilAyarEkrani*>(Navigasyon::instance().push(DilAyarEkrani::rota));
    ASSERT_TRUE(ekran);
    olaylariIsle();
    QCoro::waitFor(ekran->kontrol()->yuklendi());
    ASSERT_EQ(ekran->standartListe()->count(), 73);
    EXPECT_TRUE(ekran->standartListe()->item(66)->text().startsWith(QString::fromUtf8("Türkçe")));
    // The signal is emitted directly in place of a mouse click, so the screen's own handler runs.
    // Rows follow the order of dilDataListe(), so a change in the list moves 13 and 66.
    emit ekran->standartListe()->itemClicked(ekran->standartListe()->item(13));   // English
    olaylariIsle();
    EXPECT_EQ(GenelHiveServis::_dilAyar().getAt(0)->languageCode, "en");
    EXPECT_EQ(DilGenel::inst().tamam(), "OK");
}

TEST_F(DilEkranTest, ArapcaSecilinceRakamlarHemenArapcaOlur)
{
    auto* ekran = static_cast<DilAyarEkrani*>(Navigasyon::instance().push(DilAyarEkrani::rota));
    ASSERT_TRUE(ekran);
    ekran->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(ekran));
    QCoro::waitFor(ekran->kontrol()->yuklendi());
    olaylariIsle();
    GenelAyar& g = GenelAyar::inst();
    g.isLatinRakamGuncelle();
    // The starting point: in Turkish the digits stay as they are, so the later change can come
    // only from the new choice.
    ASSERT_EQ(g.toStringDil("4.8"), "4.8");
    const auto& diller = dilDataListe();
    // The row is looked up instead of fixed; -1 stays if there is no Arabic entry without a
    // country, and the assertion then stops the test.
    int arapca = -1;
    for (int i = 0; i < int(diller.size()); ++i)
        if (diller[i]->languageCode == "ar" && !diller[i]->countryCode)
            arapca = i;
    ASSERT_GE(arapca, 0);
    emit ekran->standartListe()->itemClicked(ekran->standartListe()->item(arapca));
    olaylariIsle();
    ASSERT_EQ(GenelHiveServis::_dilAyar().getAt(0)->languageCode, "ar");
    // No digit-style row touched: the choice alone turns the digits.
    EXPECT_EQ(g.toStringDil("4.8"), QString::fromUtf8("٤.۸"));
}

TEST_F(DilEkranTest, SecimEkraniDokunulanGirdiyiDondurur)
{
    // The task ends only when the screen returns a result, so it is kept here and awaited after
    // the click. Waiting at once would never finish.
    auto gorev = Navigasyon::instance().pushBekle(DilSecimEkran::rota);
    auto* ekran = static_cast<DilSecimEkran*>(Navigasyon::instance().mevcut());
    olaylariIsle();
    ASSERT_EQ(ekran->liste()->count(), 73);
    ekran->kontrol()->onAra("serb");
    ASSERT_EQ(ekran->liste()->count(), 2);
    // Row 1 of the filtered list, not of the full one: the second Serbian entry, the Latin one,
    // must come back.
    emit ekran->liste()->itemClicked(ekran->liste()->item(1));
    const std::any sonuc = QCoro::waitFor(gorev);
    // The pointer form of any_cast gives null for another type instead of throwing, so a wrong
    // result fails the assertion below.
    const auto* dil = std::any_cast<std::shared_ptr<DilData>>(&sonuc);
    ASSERT_TRUE(dil && *dil);
    EXPECT_EQ((*dil)->scriptCode, QString("Latn"));
}

// --- translation editor --------------------------------------------------------------------------

namespace {
class DilDuzenleTest : public DilEkranTest {
protected:
    // Gives back a controller that has finished loading, so both files have to be on disk before
    // the call. The service is kept in the fixture and lives as long as the test.
    std::shared_ptr<DilDuzenleController> editor(std::shared_ptr<DilData> dil)
    {
        servis = std::make_shared<DilDuzenlemeServis>();
        auto c = std::make_shared<DilDuzenleController>();
        c->baslat(DilDuzenleControllerArgument{dil, servis});
        QCoro::waitFor(c->yuklendi());
        return c;
    }
    std::shared_ptr<DilDuzenlemeServis> servis;
};
}

TEST_F(DilDuzenleTest, OgelerReferansDilleBirlikteYuklenir)
{
    GenelAyar::inst().sistemLocale = Locale("tr");
    // Four general keys and one application key give only four items, because gizli__anahtar is
    // left out. The others keep their file order, general texts first.
    yaz("de.json", true, R"({"ekle":"Hinzu","gizli__anahtar":"x","bilinmeyen":"b","sil":"Weg"})");
    yaz("de.json", false, R"({"ders":"Kurs"})");
    auto de = DilDuzenlemeServis::_getFromDosyaAd("de.json");
    // Takes off the flag that _getFromDosyaAd sets, so the check below shows that opening the
    // editor puts it back.
    de->isDuzenlenmis.reset();
    auto c = editor(de);
    EXPECT_TRUE(de->duzenlenmis());   // the caller's own entry carries the flag
    EXPECT_EQ(c->baslik(), "Deutsch");
    EXPECT_FALSE(c->mesgul());
    ASSERT_EQ(c->tumItemlar.size(), 4u);
    EXPECT_EQ(c->tumItemlar[0]->anahtar, "ekle");
    EXPECT_EQ(c->tumItemlar[0]->referansMetin, "Ekle");   // Turkish interface: Turkish reference
    EXPECT_EQ(c->tumItemlar[1]->anahtar, "bilinmeyen");
    // A key unknown to the reference language is still listed, with an empty reference.
    EXPECT_EQ(c->tumItemlar[1]->referansMetin, "");
    EXPECT_TRUE(c->tumItemlar[2]->isGenel);
    EXPECT_EQ(c->tumItemlar[3]->anahtar, "ders");
    EXPECT_FALSE(c->tumItemlar[3]->isGenel);
    EXPECT_EQ(c->tumItemlar[3]->referansMetin, "Ders");
}

TEST_F(DilDuzenleTest, AramaReferansVeKayitliMetindeArarYazilandaAramaz)
{
    yaz("de.json", true, R"({"ekle":"Hinzu","sil":"Weg"})");
    yaz("de.json", false, "{}");
    auto c = editor(DilDuzenlemeServis::_getFromDosyaAd("de.json"));
    // Changes only the text being typed. The saved text Weg still finds this item, while the new
    // word finds nothing until it is saved.
    c->tumItemlar[1]->metin = "Neuwort";
    c->onAra("WEG");
    ASSERT_EQ(c->gosterilenItemlar.size(), 1u);
    EXPECT_EQ(c->gosterilenItemlar[0]->anahtar, "sil");
    c->onAra("neuwort");
    EXPECT_TRUE(c->gosterilenItemlar.empty());
    c->onAra("add");   // the English reference of "ekle"
    ASSERT_EQ(c->gosterilenItemlar.size(), 1u);
    c->onAra("");
    EXPECT_EQ(c->gosterilenItemlar.size(), 2u);
}

TEST_F(DilDuzenleTest, KaydetBosVeYerTutucusuSilinenMetniGeriAlir)
{
    yaz("de.json", true, R"({"ekle":"Hinzu","itemEklendi":"_item dazu","itemSilindi":"_item weg","sil":"Weg"})");
    yaz("de.json", false, R"({"ders":"Kurs"})");
    auto c = editor(DilDuzenlemeServis::_getFromDosyaAd("de.json"));
    // A key that is not loaded gives a null pointer, which the lines below would dereference, so
    // each key used here must be in the files above.
    auto item = [&](const char* a) {
        for (auto& i : c->tumItemlar)
            if (i->anahtar == a)
                return i;
        return std::shared_ptr<DilEditData>();
    };
    item("ekle")->metin = "";
    item("itemEklendi")->metin = "ohne Platzhalter";
    // Only the underscore is left of the placeholder, and that is enough: the text is kept, while
    // the one above without an underscore goes back to its saved text.
    item("itemSilindi")->metin = "_ noch da";
    item("sil")->metin = "Entfernen";
    QCoro::waitFor(c->onKaydet());
    olaylariIsle();
    QFile f(_belgeler.path() + "/ozel_dil/genel/de.json");
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const Json j = Json::parse(f.readAll().toStdString());
    EXPECT_EQ(j["ekle"], "Hinzu");
    EXPECT_EQ(j["itemEklendi"], "_item dazu");
    EXPECT_EQ(j["itemSilindi"], "_ noch da");
    EXPECT_EQ(j["sil"], "Entfernen");
    // The busy state has to end after a save, or the editor would stay blocked.
    EXPECT_FALSE(c->mesgul());
}

TEST_F(DilDuzenleTest, KaydedilemezseUyarirEditorAcikKalir)
{
    yaz("de.json", true, R"({"ekle":"Hinzu"})");
    yaz("de.json", false, "{}");
    auto c = editor(DilDuzenlemeServis::_getFromDosyaAd("de.json"));
    // Done after the editor has loaded, since loading reads this file. From here on a folder has
    // its name, so saving fails.
    QFile::remove(_belgeler.path() + "/ozel_dil/de.json");
    QDir().mkpath(_belgeler.path() + "/ozel_dil/de.json");   // the application file cannot be written
    QStringList bildirimler;
    // The kind goes in front of the text as a number, so one comparison checks both.
    DilBildirim::setAlici([&](DilBildirim::Tur t, const QString& m) { bildirimler << QString::number(int(t)) + m; });
    // An empty text is put back to its saved one before writing, so this shows even though the
    // save fails.
    c->tumItemlar[0]->metin = "";
    QCoro::waitFor(c->onKaydet());
    DilBildirim::setAlici({});
    ASSERT_EQ(bildirimler.size(), 1);
    EXPECT_EQ(bildirimler[0], QString::number(int(DilBildirim::Tur::uyari)) + DilGenel::inst().islemGerceklestirilemedi());
    EXPECT_EQ(c->tumItemlar[0]->metin, "Hinzu");   // normalised, still in the editor
    EXPECT_FALSE(c->mesgul());
}

TEST_F(DilDuzenleTest, BirBinUzeriOgeModeldeHizlica)
{
    // This JSON type keeps the order of insertion, so row 9 is anahtar9. A sorted object would put
    // anahtar10 before anahtar2 and shift the rows.
    Json genel = Json::object();
    for (int i = 0; i < 1500; ++i)
        genel["anahtar" + std::to_string(i)] = "metin " + std::to_string(i);
    yaz("de.json", true, QByteArray::fromStdString(genel.dump()));
    yaz("de.json", false, "{}");
    auto* ekran = static_cast<DilDuzenleEkran*>(Navigasyon::instance().push(
        DilDuzenleEkran::rota, DilDuzenleControllerArgument{DilDuzenlemeServis::_getFromDosyaAd("de.json"), std::make_shared<DilDuzenlemeServis>()}));
    ASSERT_TRUE(ekran);
    QCoro::waitFor(ekran->kontrol()->yuklendi());
    ASSERT_EQ(ekran->model()->rowCount(), 1500);
    EXPECT_EQ(ekran->model()->data(ekran->model()->index(9, DilDuzenleModel::metin)).toString(), "metin 9");
    // Edits in the model go straight to the controller's item, with no copy in between. sifirla
    // then brings back the saved text, and temizle leaves it empty.
    ekran->model()->setData(ekran->model()->index(9, DilDuzenleModel::metin), "yeni");
    EXPECT_EQ(ekran->kontrol()->tumItemlar[9]->metin, "yeni");
    ekran->model()->sifirla(9);
    EXPECT_EQ(ekran->kontrol()->tumItemlar[9]->metin, "metin 9");
    ekran->model()->temizle(9);
    EXPECT_EQ(ekran->kontrol()->tumItemlar[9]->metin, "");
}

TEST_F(DilDuzenleTest, DuzenleyicininDuraklariAdliTabTablodanCikar)
{
    yaz("de.json", true, R"({"tamam": "OK"})");
    yaz("de.json", false, "{}");
    auto* ekran = static_cast<DilDuzenleEkran*>(Navigasyon::instance().push(
        DilDuzenleEkran::rota, DilDuzenleControllerArgument{DilDuzenlemeServis::_getFromDosyaAd("de.json"), std::make_shared<DilDuzenlemeServis>()}));
    ASSERT_TRUE(ekran);
    QCoro::waitFor(ekran->kontrol()->yuklendi());
    // Every stop of Tab says what it is; Tab leaves the table (its arrows move from text to text).
    for (QWidget* w : ekran->findChildren<QWidget*>()) {
        // Takes widgets that Tab can reach. isVisibleTo also works when the window itself is not
        // shown, and a widget with a focus proxy is passed over because another one receives the
        // focus in its place.
        if ((w->focusPolicy() & Qt::TabFocus) && w->isVisibleTo(ekran) && !w->focusProxy()) {
            QAccessibleInterface* a = QAccessible::queryAccessibleInterface(w);
            EXPECT_TRUE(a && !a->text(QAccessible::Name).isEmpty()) << w->metaObject()->className() << " " << qPrintable(w->toolTip());
        }
    }
    auto* tablo = ekran->findChild<QTableView*>();
    ASSERT_TRUE(tablo);
    // With this setting on, Tab would walk from cell to cell, and the keyboard could not easily
    // leave a long table.
    EXPECT_FALSE(tablo->tabKeyNavigation());
    // A pushed screen: its bar has the back control.
    EXPECT_TRUE(ekran->findChild<GeriDugmesi*>());
}
