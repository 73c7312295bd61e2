#include "google_drive_ortami.h"

#include "morvena/view/ana/data_islemleri/data_islemleri_controller.h"
#include "morvena/view/ana/data_islemleri/data_islemleri_ekran.h"
#include "morvena/view/ana/data_islemleri/google_drive_morvena.h"
#include "morvena/view/ana/data_islemleri/google_drive_yedekleme_controller.h"
#include "morvena/view/ana/data_islemleri/google_drive_yedekleme_ekran.h"
#include "morvena/view/ana/data_islemleri/google_drive_yedekleme_servis.h"
#include "morvena/view/ana/data_islemleri/islem_satiri.h"
#include "morvena/view/ana/data_islemleri/manuel_yedekleme_controller.h"
#include "morvena/view/ana/data_islemleri/manuel_yedekleme_ekran.h"

#include "arayuz/widget/ayar/ayar_satiri.h"
#include "arayuz/widget/ayar/ayar_widgetlari.h"
#include "arayuz/widget/liste_parcalari.h"
#include "morvena/core/dil.h"

#include <QAction>
#include <QLabel>
#include <QPushButton>
#include <QTest>

#include "arayuz/core/zaman_helper.h"
#include "arayuz/io/helper/dosya_data.h"
#include "arayuz/io/helper/log_helper.h"
#include "arayuz/io/kutu/tercih_deposu.h"
#include "arayuz/io/servis/kullanici/oturum_deposu.h"
#include "arayuz/io/zip/zip_arsiv.h"
#include "arayuz/view/yardim/yedekleme/google_drive_api.h"
#include "arayuz/view/yardim/yedekleme/google_oturum.h"
#include "arayuz/view/yardim/yedekleme/google_oturum_masaustu.h"

#include <QCryptographicHash>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include "arayuz/view/yardim/yedekleme/yedekleme_peryot_widget.h"

#include <set>

using nlohmann::ordered_json;

// A missing key takes its default, but a key of the wrong type throws instead of falling back. So
// {"a":3} reads as {3, true, false, 0, true}, while {"a":"3"} is refused as a whole, as are an
// array and text that is not JSON.
TEST(GoogleDriveYedeklemeAyarTest, OkumaVarsayilanlarVeTurler)
{
    struct Durum {
        const char* metin;
        bool okunur;
        // Not looked at for rows with okunur false, which is why those leave it as {}.
        GoogleDriveYedeklemeAyar beklenen;
    };
    const std::vector<Durum> durumlar = {
        {R"({"a":3})", true, {3, true, false, 0, true}},
        {R"({})", true, {1, true, false, 0, true}},
        {R"({"a":0,"b":false,"c":true,"d":1700000000,"e":false})", true, {0, false, true, 1700000000, false}},
        {R"({"a":"3"})", false, {}},
        {R"({"b":1})", false, {}},
        {R"([1,2])", false, {}},
        {R"(bozuk)", false, {}},
    };
    for (const Durum& d : durumlar) {
        SCOPED_TRACE(d.metin);
        if (d.okunur) {
            const auto a = GoogleDriveYedeklemeAyar::getFromJson(QString::fromUtf8(d.metin));
            ASSERT_TRUE(a.has_value());
            EXPECT_EQ(*a, d.beklenen);
            // Writing the settings and reading them again must give the same value, so a field
            // added to getJson but not to getFromJson, or the other way round, shows up here.
            EXPECT_EQ(GoogleDriveYedeklemeAyar::getFromJson(a->getJson()), a);
        } else {
            EXPECT_ANY_THROW(GoogleDriveYedeklemeAyar::getFromJson(QString::fromUtf8(d.metin)));
        }
    }
    // No text is not an error: it gives an empty optional, where malformed text throws. Callers
    // can therefore tell "never saved" from "damaged".
    EXPECT_FALSE(GoogleDriveYedeklemeAyar::getFromJson(QString()).has_value());
    // The default of e depends on the way in. A default-constructed object writes e as false,
    // while JSON that lacks e reads it as true, as the {} row of the table shows. Changing one of
    // the two defaults to match the other breaks one of these checks.
    EXPECT_EQ(GoogleDriveYedeklemeAyar{}.getJson(), R"({"a":1,"b":true,"c":false,"d":0,"e":false})");
    EXPECT_EQ(GoogleDriveYedeklemeAyar{}.getMap().value("a").toLongLong(), 1);
}

// A backup is due once strictly more than the period has passed: for a = 1, 86400 seconds is still
// too early and 86401 is due. Weekly and monthly follow the same rule with 604800 and 2592000
// seconds. The connection is a second condition, which must hold as well.
TEST(GoogleDriveYedeklemeAyarTest, ZamaniGelmeKurali)
{
    const int64_t simdi = 1'800'000'000;
    struct Durum {
        const char* ad;
        int64_t a;
        bool c;
        // Seconds since the last backup, turned into the field d below. A value equal to simdi
        // gives d = 0, the state before any backup.
        int64_t gecen;
        bool internet;
        bool wifi;
        bool beklenen;
    };
    // The rows with a = 0 and a = 7 pin the ends of the period rule. Zero is manual and never
    // comes due, however long ago the last run was. An unknown period acts as one of zero length:
    // one second later it is due, at the same second it is not. The last three rows show that c
    // allows a run without wifi but does not replace a missing internet connection.
    const std::vector<Durum> durumlar = {
        {"gunluk tam bir gun", 1, false, 86400, true, true, false},
        {"gunluk bir gun bir saniye", 1, false, 86401, true, true, true},
        {"haftalik", 2, false, 604801, true, true, true},
        {"haftalik erken", 2, false, 604800, true, true, false},
        {"aylik", 3, false, 2592001, true, true, true},
        {"manuel hic", 0, false, simdi, true, true, false},
        {"bilinmeyen peryot", 7, false, 1, true, true, true},
        {"bilinmeyen peryot ayni an", 7, false, 0, true, true, false},
        {"internet yok", 1, true, simdi, false, false, false},
        {"hucresel izin yok", 1, false, simdi, true, false, false},
        {"hucresel izinli", 1, true, 86401, true, false, true},
    };
    for (const Durum& d : durumlar) {
        SCOPED_TRACE(d.ad);
        GoogleDriveYedeklemeAyar a;
        a.a = d.a;
        a.c = d.c;
        // For the row with 86401 this gives 1'799'913'599. The current time is passed in as an
        // argument, so the result does not depend on the clock.
        a.d = simdi - d.gecen;
        EXPECT_EQ(a.isYedeklemeYapilmali(d.internet, d.wifi, simdi), d.beklenen);
    }
}


TEST_F(GoogleDriveTest, SunucuAyariYalnizcaHttpsYaDaYerelKabulEder)
{
    EXPECT_EQ(GoogleDriveApi::sunucu(), QUrl(drive.adres()));
    GoogleDriveApi::setSunucu(QStringLiteral("http://drive.example.com"));
    EXPECT_EQ(GoogleDriveApi::sunucu(), QUrl("https://www.googleapis.com"));
    GoogleDriveApi::setSunucu(QStringLiteral("https://drive.example.com"));
    EXPECT_EQ(GoogleDriveApi::sunucu(), QUrl("https://drive.example.com"));
    // An empty setting selects the default again, so clearing the preference is the way back from
    // a custom host.
    GoogleDriveApi::setSunucu(QString());
    EXPECT_EQ(GoogleDriveApi::sunucu(), QUrl("https://www.googleapis.com"));
}

// Takes one store through its whole life: empty, holding a refused header, holding an accepted
// one, read by a second instance, and emptied by signing out. The counters in oturum keep running
// through the test, so the expected numbers are totals and not per step.
TEST_F(GoogleDriveTest, OturumKontroluVeGiris)
{
    GoogleDriveMorvena d;
    EXPECT_EQ(d.dosyaAdi(), "MorvenaYedek.myd");
    // Nothing stored, no interaction: no sign-in starts.
    EXPECT_FALSE(QCoro::waitFor(d.init(false)));
    EXPECT_EQ(oturum->acma, 0);
    EXPECT_TRUE(drive.istekler.empty());

    // A stored authorisation the drive refuses, then a cancelled sign-in: nothing stored.
    girisKaydet(QStringLiteral("Bearer gizli-eski-anahtar"));
    EXPECT_FALSE(QCoro::waitFor(d.init(true)));
    // The count moves from 0 to 1 because init(true) falls through to the interactive sign-in once
    // the stored header has been refused. No answer has been set in oturum yet, which stands for
    // the user cancelling.
    EXPECT_EQ(oturum->acma, 1);
    EXPECT_FALSE(d.isBagli());
    // The refused header stays in the store. A cancelled sign-in neither adds to nor removes what
    // was there.
    EXPECT_EQ(depo.value("Morvena_Authorization"), "Bearer gizli-eski-anahtar");

    // The sign-in succeeds: both keys stored, the client tested and set.
    oturum->cevap = GoogleHesap{QStringLiteral("yeni@example.com"), {{QStringLiteral("Authorization"), QStringLiteral("Bearer iyi")}}};
    EXPECT_TRUE(QCoro::waitFor(d.init(true)));
    EXPECT_EQ(oturum->acma, 2);
    EXPECT_EQ(depo.value("Morvena_Authorization"), "Bearer iyi");
    EXPECT_EQ(depo.value("Morvena_Email"), "yeni@example.com");
    EXPECT_EQ(d.email(), "yeni@example.com");
    ASSERT_FALSE(drive.istekler.empty());
    EXPECT_EQ(drive.istekler.back().authUser, "0");
    // The connection is tested by asking for the backup file by name, so init already sends a
    // request to the drive. Tests that count requests have to allow for it.
    EXPECT_EQ(drive.istekler.back().sorgu.queryItemValue("q", QUrl::FullyDecoded), "name = 'MorvenaYedek.myd'");
    // Checked after both a refused and an accepted attempt, so the error path and the success path
    // are covered for leaking the header into the log.
    EXPECT_FALSE(loglar().contains("gizli-eski-anahtar"));
    EXPECT_FALSE(loglar().contains("Bearer iyi"));

    // A new instance finds the stored sign-in without interaction.
    GoogleDriveMorvena ikinci;
    // ikinci shares no memory with d, so its e-mail can come only from the store.
    EXPECT_TRUE(QCoro::waitFor(ikinci.init(false)));
    EXPECT_EQ(ikinci.email(), "yeni@example.com");

    // Signing out forgets it.
    QCoro::waitFor(ikinci.cikisYap());
    EXPECT_TRUE(depo.isEmpty());
    EXPECT_EQ(ikinci.email(), "");
    // Signing out also closes the session of the sign-in service; emptying the store alone would
    // not move this counter.
    EXPECT_EQ(oturum->kapatma, 1);
    GoogleDriveMorvena ucuncu;
    // A third instance is needed here: ikinci could have forgotten the sign-in in its own memory
    // while the store still held it.
    EXPECT_FALSE(QCoro::waitFor(ucuncu.init(false)));
}

// Covers the fallback when the system keyring gives no answer: the sign-in must still survive from
// one instance to the next, now through files in the sirlar folder.
TEST_F(GoogleDriveTest, AnahtarlikYoksaGirisSifreliDosyadaSaklanir)
{
    kanal = TestKanalTasiyici::kur();   // no keyring answers
    // Connectivity has to be answered on the newly installed carrier, since the answers of the
    // replaced one do not apply to it.
    kanal->cevapla("morvena/baglanti", "durum", [](const ordered_json&) { return ordered_json{{"tur", "wifi"}}; });
    oturum->cevap = GoogleHesap{QStringLiteral("yeni@example.com"), {{QStringLiteral("Authorization"), QStringLiteral("Bearer iyi")}}};
    GoogleDriveMorvena d;
    ASSERT_TRUE(QCoro::waitFor(d.init(true)));
    GoogleDriveMorvena ikinci;
    EXPECT_TRUE(QCoro::waitFor(ikinci.init(false)));
    EXPECT_EQ(ikinci.email(), "yeni@example.com");
    // Neither the key names nor the values are readable on the disk.
    QByteArray hepsi;
    // File names are checked one by one, because a readable key name would already tell what a
    // file holds. The contents are joined and searched once after the loop.
    for (const QString& ad : QDir(sirlar.path()).entryList(QDir::Files)) {
        EXPECT_FALSE(ad.contains("Morvena")) << ad.toStdString();
        hepsi += oku(sirlar.filePath(ad));
    }
    EXPECT_FALSE(hepsi.contains("Bearer iyi"));
    EXPECT_FALSE(hepsi.contains("yeni@example.com"));
    QCoro::waitFor(ikinci.cikisYap());
    // Signing out has to clear the file fallback too, otherwise this fresh instance would sign in
    // again from the disk.
    GoogleDriveMorvena ucuncu;
    EXPECT_FALSE(QCoro::waitFor(ucuncu.init(false)));
}

// Follows the one backup file through create, replace and download, then cuts the connection. The
// instance remembers the file's id between the calls, and that id decides between creating and
// replacing.
TEST_F(GoogleDriveTest, YedekTekDosyayaYuklenirDegistirilirIndirilir)
{
    girisKaydet();
    GoogleDriveMorvena d;
    ASSERT_TRUE(QCoro::waitFor(d.init(false)));
    ASSERT_TRUE(QCoro::waitFor(d.yedekKontrol()));
    // yedekKontrol returned true just above although the drive is empty: its result says that the
    // lookup worked, not that a backup exists. Whether there is one is read from yedekBilgi.
    EXPECT_FALSE(d.yedekBilgi().isYedekMevcut());
    // Without a known id the download gives nothing.
    EXPECT_FALSE(QCoro::waitFor(d.yedekIndir()).has_value());

    // The first upload has no id and creates the file with POST. The second one knows the id from
    // the first and replaces the content with PATCH, so the drive ends with one file. The two
    // archives differ in length and content, which makes a skipped second upload visible.
    ASSERT_TRUE(QCoro::waitFor(d.yedekle(arsivYaz("ilk yedek"))));
    ASSERT_TRUE(QCoro::waitFor(d.yedekle(arsivYaz(QByteArray(3000, 'y')))));
    EXPECT_EQ(drive.say("POST"), 1);
    EXPECT_EQ(drive.say("PATCH"), 1);
    ASSERT_EQ(drive.dosyalar.size(), 1u);
    EXPECT_EQ(drive.dosyalar[0].ad, "MorvenaYedek.myd");
    EXPECT_EQ(drive.dosyalar[0].icerik, QByteArray(3000, 'y'));
    EXPECT_EQ(d.yedekBilgi().id, drive.dosyalar[0].id);
    EXPECT_EQ(d.yedekBilgi().boyut, FileHelper::getFileSize(3000, 0));
    EXPECT_TRUE(d.yedekBilgi().tarih.has_value());

    // Downloads into the emptied temporary folder.
    yaz(FileHelper::getGeciciKlasor() + "eski.txt", "x");
    const auto indirilen = QCoro::waitFor(d.yedekIndir());
    ASSERT_TRUE(indirilen.has_value());
    // The local name is the backup's own file name inside the temporary folder. The planted
    // eski.txt must be gone afterwards, so nothing that has to survive a download may be kept in
    // that folder.
    EXPECT_EQ(*indirilen, FileHelper::getGeciciKlasor() + "MorvenaYedek.myd");
    EXPECT_EQ(oku(*indirilen), QByteArray(3000, 'y'));
    EXPECT_FALSE(QFileInfo::exists(FileHelper::getGeciciKlasor() + "eski.txt"));

    // A drive that stops answering: false and the description kept.
    const GoogleDriveYedekBilgi once = d.yedekBilgi();
    drive.kapat();
    EXPECT_FALSE(QCoro::waitFor(d.yedekle(arsivYaz("z"))));
    EXPECT_FALSE(QCoro::waitFor(d.yedekKontrol()));
    // A lookup that fails keeps the last known description, including the id. Only a lookup that
    // succeeds and finds nothing clears it, as the next test shows.
    EXPECT_EQ(d.yedekBilgi(), once);
}

// Choosing among several files of the same name goes by modification time. Here "yeni" from March
// 2025 beats "eski" from January and the entry without a time. "baska" is newer than all of them
// but has another name, so it must not be taken.
TEST_F(GoogleDriveTest, IkiDosyadanEnSonDegisenAlinir)
{
    girisKaydet();
    drive.dosyalar = {{"eski", "MorvenaYedek.myd", QByteArray(10, 'a'), "2025-01-01T10:00:00.000Z"},
                      {"yeni", "MorvenaYedek.myd", QByteArray(2048, 'b'), "2025-03-01T10:00:00.000Z"},
                      {"zamansiz", "MorvenaYedek.myd", QByteArray(5, 'c'), ""},
                      {"baska", "Baska.myd", QByteArray(5, 'd'), "2026-01-01T10:00:00.000Z"}};
    GoogleDriveMorvena d;
    ASSERT_TRUE(QCoro::waitFor(d.init(false)));
    ASSERT_TRUE(QCoro::waitFor(d.yedekKontrol()));
    EXPECT_EQ(d.yedekBilgi().id, "yeni");
    // 2048 bytes, the content size given to "yeni"; the other files have 10 and 5 bytes, so the
    // size also proves which entry was read.
    EXPECT_EQ(d.yedekBilgi().boyut, "2 KB");
    // The drive's UTC time with milliseconds is reduced to whole seconds and then formatted by the
    // same helper the code uses, so the check does not depend on the language or time zone of the
    // machine.
    EXPECT_EQ(d.yedekBilgi().tarih, ZamanHelper::getTarihUzunFromTimeSpan(
                                        QDateTime::fromString("2025-03-01T10:00:00.000Z", Qt::ISODateWithMs).toSecsSinceEpoch(), true));
    // No file any more: the lookup runs and the description is cleared.
    drive.dosyalar.clear();
    ASSERT_TRUE(QCoro::waitFor(d.yedekKontrol()));
    // Emptying the description also drops the remembered id, so a later upload creates a file
    // instead of addressing one that no longer exists.
    EXPECT_FALSE(d.yedekBilgi().isYedekMevcut());
    EXPECT_FALSE(d.yedekBilgi().tarih.has_value());
}

// Runs upload and restore through the controller of the opened screen. With b set to false a
// scheduled run leaves the images out, but a backup started by hand takes them along anyway.
TEST_F(GoogleDriveTest, EkrandanYedekleResimleriHepDahilEderVeGeriYukler)
{
    girisKaydet();
    veriDoldur(1000);
    GoogleDriveYedeklemeAyar ayar;
    ayar.b = false;
    // An arbitrary mark that is recognised again after the upload.
    ayar.d = 77;
    GoogleDriveMorvena::setAyar(ayar);
    auto* ekran = qobject_cast<GoogleDriveYedeklemeEkran*>(Navigasyon::instance().push(DataIslemleriRotalari::googleDriveYedekleme));
    ASSERT_NE(ekran, nullptr);
    GoogleDriveYedeklemeController* c = ekran->c();
    // The controller loads its settings and sign-in asynchronously; reading c->ayar() or the
    // e-mail before this wait could see the state before loading.
    QCoro::waitFor(c->yuklendi());
    EXPECT_EQ(c->ayar(), ayar);
    EXPECT_EQ(c->drive().email(), "ogretmen@example.com");

    QCoro::waitFor(c->yedekle());
    ASSERT_EQ(drive.dosyalar.size(), 1u);
    const std::set<QString> adlar = girdiAdlari(drive.dosyalar[0].icerik);
    EXPECT_TRUE(adlar.count("morvena2.db"));
    // The image is in the archive although b is false.
    EXPECT_TRUE(adlar.count("1000/678.jpeg"));
    // A backup started from the screen does not move d, so it does not postpone the next scheduled
    // one.
    EXPECT_EQ(GoogleDriveMorvena::getAyar().d, 77);
    EXPECT_EQ(gosterilenler(), QStringList{DilGenel::inst().islemTamamlandi()});
    EXPECT_FALSE(c->isBusy());
    // The archive is built as a temporary file first and has to be gone once it is uploaded.
    EXPECT_TRUE(geciciDosyalar().isEmpty());

    // Changed data comes back from the drive.
    const VeriDokumu once = dokum();
    // Replaces the data after the dump in once was taken. Without this change the comparison below
    // would pass even if the restore did nothing.
    veriDoldur(2000);
    bildirimler.clear();
    onaylarKabul();
    QCoro::waitFor(c->yedegiGeriYukle());
    const VeriDokumu sonra = dokum();
    EXPECT_EQ(sonra.tablolar, once.tablolar);
    EXPECT_EQ(sonra.resimler, once.resimler);
    EXPECT_EQ(gosterilenler(), QStringList{DilGenel::inst().islemTamamlandi()});
    EXPECT_FALSE(c->isBusy());
    EXPECT_TRUE(geciciDosyalar().isEmpty());

    // A refused confirmation does nothing and shows nothing; a failed download warns and clears busy.
    bildirimler.clear();
    // The request count is taken before the refusal, so the equal count afterwards shows that the
    // question comes before any download.
    const size_t istek = drive.istekler.size();
    sunucu->reddet();
    QCoro::waitFor(c->yedegiGeriYukle());
    EXPECT_TRUE(gosterilenler().isEmpty());
    EXPECT_EQ(drive.istekler.size(), istek);
    drive.kapat();
    onaylarKabul();
    QCoro::waitFor(c->yedegiGeriYukle());
    EXPECT_EQ(gosterilenler(), QStringList{DilGenel::inst().islemGerceklestirilemedi()});
    EXPECT_FALSE(c->isBusy());
    // A download that fails leaves tables and images as they were, so existing data is not touched
    // before the archive has arrived.
    EXPECT_TRUE(dokum() == sonra);

    // A failed upload takes its archive away too.
    bildirimler.clear();
    // The drive is still closed from the block above, which is what makes this upload fail.
    // Cleaning up must therefore happen on the error path as well.
    QCoro::waitFor(c->yedekle());
    EXPECT_EQ(gosterilenler(), QStringList{DilGenel::inst().islemGerceklestirilemedi()});
    EXPECT_TRUE(geciciDosyalar().isEmpty());
}

// Checks that a changed setting is saved at once, without a separate save step, and that signing
// out hangs on a single confirmation.
TEST_F(GoogleDriveTest, AyarSatirlariKaydederCikisTekOnaylaYapilir)
{
    girisKaydet();
    auto* ekran = qobject_cast<GoogleDriveYedeklemeEkran*>(Navigasyon::instance().push(DataIslemleriRotalari::googleDriveYedekleme));
    ASSERT_NE(ekran, nullptr);
    GoogleDriveYedeklemeController* c = ekran->c();
    QCoro::waitFor(c->yuklendi());
    c->ayarDegistir([](GoogleDriveYedeklemeAyar& a) { a.a = 3; a.c = true; });
    EXPECT_EQ(GoogleDriveMorvena::getAyar().a, 3);
    EXPECT_TRUE(GoogleDriveMorvena::getAyar().c);
    // Looks at the raw preference text and not through getAyar, because this is the format that
    // already saved settings are in. Keys left alone by the change keep their defaults.
    EXPECT_EQ(TercihDeposu::getString("google_drive_ayar").value_or(""), R"({"a":3,"b":true,"c":true,"d":0,"e":false})");

    QStringList secenekler;
    // Value and title are joined into one string, such as "1" followed by the daily title, so a
    // wrong order and a title on the wrong value both fail the comparison. The numbers are the
    // ones stored in a.
    for (const auto& m : YedeklemePeryotWidget::secenekler())
        secenekler << QString::number(m->deger.toInt()) + m->baslik;
    const DilGenel& dil = DilGenel::inst();
    EXPECT_EQ(secenekler, (QStringList{"0" + dil.manuel(), "1" + dil.gunluk(), "2" + dil.haftalik(), "3" + dil.aylik()}));

    sunucu->reddet();
    QCoro::waitFor(c->cikisYap());
    // Refusing the question must leave the stored sign-in in place.
    EXPECT_FALSE(depo.isEmpty());
    sunucu->kabulEt();
    QCoro::waitFor(c->cikisYap());
    EXPECT_TRUE(depo.isEmpty());
    EXPECT_EQ(c->drive().email(), "");
    // Two calls of cikisYap gave two questions in total, one for the refusal and one for the
    // acceptance. A second confirmation step would raise this number.
    EXPECT_EQ(sunucu->istekler().size(), 2u);
    EXPECT_EQ(sunucu->istekler()[1].mesaj, dil.cikisYapmakIstediginizdenEminMisiniz());
}

// Moves d, the time of the last backup, to make the scheduled run due or not, instead of waiting.
// The blocks build on each other: the second upload has to replace the file made by the first.
TEST_F(GoogleDriveTest, ZamanliYedeklemeKuralaUyar)
{
    veriDoldur(1000);
    // Nobody signed in: nothing happens.
    QCoro::waitFor(GoogleDriveYedeklemeServis::yedekle());
    EXPECT_TRUE(drive.istekler.empty());

    girisKaydet();
    GoogleDriveYedeklemeAyar ayar;
    ayar.b = false;
    ayar.e = true;
    // 100 seconds ago with the default daily period, so not due although a sign-in is stored.
    ayar.d = ZamanHelper::getTimeStamp() - 100;
    GoogleDriveMorvena::setAyar(ayar);
    QCoro::waitFor(GoogleDriveYedeklemeServis::yedekle());
    EXPECT_TRUE(drive.dosyalar.empty());

    // One second more than a day, the smallest distance in whole seconds that counts as due.
    ayar.d = ZamanHelper::getTimeStamp() - 86401;
    GoogleDriveMorvena::setAyar(ayar);
    QCoro::waitFor(GoogleDriveYedeklemeServis::yedekle());
    ASSERT_EQ(drive.dosyalar.size(), 1u);
    // With b false the archive holds the database and nothing else. The second run below sets b to
    // true and gets the image as well.
    EXPECT_EQ(girdiAdlari(drive.dosyalar[0].icerik), std::set<QString>{"morvena2.db"});
    // A scheduled upload moves d to the current time, unlike one from the screen. The five seconds
    // leave room for the run itself.
    EXPECT_GE(GoogleDriveMorvena::getAyar().d, ZamanHelper::getTimeStamp() - 5);
    EXPECT_EQ(yerelBildirimler.size(), 1);
    EXPECT_TRUE(geciciDosyalar().isEmpty());

    // Due again a day later, long after the access token expired: the refresh token renews it,
    // and the same drive file is replaced.
    jetonSunucusunuKur();
    depo[QStringLiteral("Morvena_Yenileme")] = QStringLiteral("yenile-1");
    // The drive now accepts a different header, so the stored one is refused exactly like an
    // expired token and the run has to go through the refresh token.
    drive.beklenenYetki = "Bearer ertesi-gun";
    ayar = GoogleDriveMorvena::getAyar();
    // Subtracted from the time the first run stored, which makes the backup due again.
    ayar.d -= 86401;
    ayar.b = true;
    GoogleDriveMorvena::setAyar(ayar);
    QCoro::waitFor(GoogleDriveYedeklemeServis::yedekle());
    ASSERT_EQ(drive.dosyalar.size(), 1u);
    EXPECT_TRUE(girdiAdlari(drive.dosyalar[0].icerik).count("1000/678.jpeg"));
    // A PATCH shows that the run found the earlier file and replaced it; a second POST would have
    // left two backups.
    EXPECT_EQ(drive.say("PATCH"), 1);
    // The renewed header must reach the store, or the next run would begin with the expired one
    // again.
    EXPECT_EQ(depo.value("Morvena_Authorization"), "Bearer ertesi-gun");
    EXPECT_EQ(yerelBildirimler.size(), 2);
    EXPECT_FALSE(loglar().contains("ertesi-gun"));
    EXPECT_FALSE(loglar().contains("yenile-1"));

    // Offline: not due.
    kapi->cevrimici = false;
    ayar = GoogleDriveMorvena::getAyar();
    // Zero makes the backup long overdue, so the missing connection is the one thing left that can
    // hold it back.
    ayar.d = 0;
    GoogleDriveMorvena::setAyar(ayar);
    const size_t istek = drive.say("PATCH");
    QCoro::waitFor(GoogleDriveYedeklemeServis::yedekle());
    EXPECT_EQ(size_t(drive.say("PATCH")), istek);
}

// Plays the browser's part of the desktop sign-in. The page address goes out through the "ac"
// channel call, and the answer comes back as an HTTP request to the address named in redirect_uri.
// The code in it is then exchanged at the token host for the tokens.
TEST_F(GoogleDriveTest, MasaustuGirisiTarayicidanDonenKoduJetonaCevirir)
{
    GoogleOturumMasaustu giris;
    // Limits the wait for the browser, so that a redirect which never comes ends the test instead
    // of blocking it.
    giris.setBeklemeMs(5000);
    // Without the program's client id nothing starts.
    EXPECT_FALSE(QCoro::waitFor(giris.oturumAc()).has_value());

    TercihDeposu::setString("google_oauth_istemci", "istemci-1");
    TercihDeposu::setString("google_oauth_giris_sunucusu", drive.adres());
    TercihDeposu::setString("google_oauth_jeton_sunucusu", drive.adres());
    // The browser: it opens the consent page and comes back to the listener with a code.
    QNetworkAccessManager tarayici;
    QUrlQuery acilan;
    QString donusDurumu;   // overrides the state the browser sends back
    // Opening an address is asked about before it is done, so both channel calls need an answer.
    kanal->cevapla("morvena/url", "acilabilir", [](const ordered_json&) { return ordered_json(true); });
    kanal->cevapla("morvena/url", "ac", [&](const ordered_json& a) {
        const QUrl u(QString::fromStdString(a.value("adres", std::string())));
        acilan = QUrlQuery(u);
        // redirect_uri is a complete address packed into a query value and has to be decoded
        // before it can be used as a URL. The state goes the other way: it is pasted into a new
        // query and so stays encoded.
        QUrl donus(acilan.queryItemValue("redirect_uri", QUrl::FullyDecoded));
        donus.setQuery(QStringLiteral("code=kod-1&state=") +
                       (donusDurumu.isEmpty() ? acilan.queryItemValue("state", QUrl::FullyEncoded) : donusDurumu));
        // The redirect is sent a little later so that the "ac" call can return first, as with a
        // real browser. donus is captured by value because it is a local of the handler and is
        // gone when the timer fires.
        QTimer::singleShot(10, &tarayici, [&tarayici, donus] { tarayici.get(QNetworkRequest(donus)); });
        return ordered_json(true);
    });

    const std::optional<GoogleHesap> hesap = QCoro::waitFor(giris.oturumAc());
    ASSERT_TRUE(hesap.has_value());
    EXPECT_EQ(hesap->email, "ogretmen@example.com");
    EXPECT_EQ(hesap->basliklar.value("Authorization"), "Bearer iyi");
    EXPECT_EQ(hesap->yenilemeJetonu, "yenile-1");
    // Google hands out a refresh token for offline access, and scheduled backups need one to
    // outlive the access token.
    EXPECT_EQ(acilan.queryItemValue("access_type"), "offline");
    EXPECT_EQ(acilan.queryItemValue("client_id"), "istemci-1");
    EXPECT_EQ(acilan.queryItemValue("code_challenge_method"), "S256");
    EXPECT_TRUE(acilan.queryItemValue("scope", QUrl::FullyDecoded).contains("https://www.googleapis.com/auth/drive"));
    // The verifier sent with the code matches the challenge of the consent page.
    const QByteArray dogrulayici = drive.jetonIstegi.queryItemValue("code_verifier", QUrl::FullyDecoded).toLatin1();
    // The challenge is the SHA-256 of the verifier in URL-safe Base64 without padding. The 32
    // bytes of the hash give 43 characters; with the "=" kept there would be 44 and the comparison
    // would fail.
    EXPECT_EQ(QCryptographicHash::hash(dogrulayici, QCryptographicHash::Sha256)
                  .toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals),
              acilan.queryItemValue("code_challenge").toLatin1());
    EXPECT_EQ(drive.jetonIstegi.queryItemValue("code"), "kod-1");
    EXPECT_FALSE(loglar().contains("Bearer iyi"));

    // Through the base: signed in and stored.
    GoogleDriveMorvena d;
    // Replaces the fixture's scripted sign-in with the real desktop one, so init(true) goes
    // through the browser handler above.
    GoogleOturum::setAktif(std::make_unique<GoogleOturumMasaustu>());
    EXPECT_TRUE(QCoro::waitFor(d.init(true)));
    EXPECT_EQ(depo.value("Morvena_Authorization"), "Bearer iyi");
    EXPECT_EQ(depo.value("Morvena_Yenileme"), "yenile-1");
    QCoro::waitFor(d.cikisYap());
    EXPECT_TRUE(depo.isEmpty());
    QElapsedTimer t;
    t.start();
    // Signing out does not wait for the revocations, so the event loop is run until both have
    // arrived, for three seconds at most.
    while (drive.iptalEdilenler.size() < 2 && t.elapsed() < 3000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    // The grant and the access token of this run are both revoked.
    EXPECT_TRUE(drive.iptalEdilenler.contains("iyi"));
    EXPECT_TRUE(drive.iptalEdilenler.contains("yenile-1"));

    // An answer that belongs to another request is refused.
    donusDurumu = QStringLiteral("baska");
    // The handler holds donusDurumu by reference, so this attempt gets a good code with the
    // foreign state "baska". The state must match the one sent out, otherwise a redirect from
    // elsewhere could hand in its own code.
    EXPECT_FALSE(QCoro::waitFor(giris.oturumAc()).has_value());
}

// Lets real timers run, with times short enough for a test. With the default settings and no
// earlier backup the first look finds one due.
TEST_F(GoogleDriveTest, ZamanlayiciZamaniGelinceYedekler)
{
    girisKaydet();
    veriDoldur(1000);
    QObject sahip;
    GoogleDriveYedeklemeServis::zamanla(&sahip, std::chrono::milliseconds(10), std::chrono::milliseconds(50));
    QElapsedTimer t;
    t.start();
    // Processing events is what lets the timers and the network progress here; a plain sleep would
    // stop both. The loop ends with the first file or after five seconds.
    while (drive.dosyalar.empty() && t.elapsed() < 5000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    ASSERT_EQ(drive.dosyalar.size(), 1u);
    // Done for today: the following ticks upload nothing more.
    while (GoogleDriveYedeklemeServis::isCalisiyor() && t.elapsed() < 5000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    // The counts are taken only after the run has ended. The file appears on the drive while the
    // run is still at work, so counting at that moment could take its last requests for those of a
    // later tick.
    const size_t istek = drive.istekler.size();
    // Creating and replacing are added up, because a needless second upload would come as a PATCH
    // to the existing file.
    const int yukleme = drive.say("POST") + drive.say("PATCH");
    QElapsedTimer bekle;
    bekle.start();
    while (bekle.elapsed() < 300)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    EXPECT_GT(drive.istekler.size(), istek);   // it did look
    EXPECT_EQ(drive.say("POST") + drive.say("PATCH"), yukleme);
}

// Adds nothing to the fixture; it gives the tests that go through widgets a suite name of their
// own.
class EkranBaglamaTest : public GoogleDriveTest {};

// Finds the rows by object name, so renaming one in the screen breaks this test even if the screen
// looks the same.
TEST_F(EkranBaglamaTest, VeriIslemleriSatirlariEkranlariAcar)
{
    auto* ekran = qobject_cast<DataIslemleriEkran*>(Navigasyon::instance().mevcut());
    ASSERT_NE(ekran, nullptr);
    ekran->resize(600, 800);
    for (const char* ad : {"manuelYedekleme", "googleDriveYedekleme"}) {
        SCOPED_TRACE(ad);
        auto* satir = ekran->findChild<QWidget*>(QString::fromLatin1(ad));
        ASSERT_NE(satir, nullptr);
        // The row gets a fixed size so that the click at (10, 10) is certain to fall inside it,
        // whatever the layout has done so far.
        satir->resize(300, 40);
        QTest::mouseClick(satir, Qt::LeftButton, {}, QPoint(10, 10));
        // Depth 2 is the start screen plus the one just opened. The pop that follows restores
        // depth 1 for the next row.
        ASSERT_EQ(Navigasyon::instance().derinlik(), 2);
        Navigasyon::instance().pop();
    }
    auto* sil = ekran->findChild<QWidget*>(QStringLiteral("tumVerileriSil"));
    ASSERT_NE(sil, nullptr);
    sil->resize(300, 40);
    veriDoldur(1000);
    const VeriDokumu once = dokum();
    sunucu->reddet();
    QTest::mouseClick(sil, Qt::LeftButton, {}, QPoint(10, 10));
    QCoreApplication::processEvents();
    // One question was asked and refused, so the click did reach the delete action, and the
    // unchanged dump shows that the answer was respected.
    EXPECT_EQ(sunucu->istekler().size(), 1u);
    EXPECT_TRUE(dokum() == once);
    EXPECT_NE(ekran->findChild<QAction*>(QStringLiteral("yukseltmeYedeginiGeriYukle")), nullptr);
    // The overlay follows the busy flag.
    auto* yukleniyor = ekran->findChild<Loader*>();
    ASSERT_NE(yukleniyor, nullptr);
    ekran->c()->isBusy.set(true);
    // isHidden reads the widget's own flag, whereas isVisible would also need the parent windows
    // to be on screen.
    EXPECT_FALSE(yukleniyor->isHidden());
    ekran->c()->isBusy.set(false);
    EXPECT_TRUE(yukleniyor->isHidden());
}

// The same screen is checked signed out and signed in. Calling yuklendi() again refreshes the
// widgets already found, so the pointers taken at the start stay in use.
TEST_F(EkranBaglamaTest, DriveEkraniGirisDurumunuGosterir)
{
    auto* ekran = qobject_cast<GoogleDriveYedeklemeEkran*>(Navigasyon::instance().push(DataIslemleriRotalari::googleDriveYedekleme));
    ASSERT_NE(ekran, nullptr);
    QCoro::waitFor(ekran->c()->yuklendi());
    auto* giris = ekran->findChild<QWidget*>(QStringLiteral("girisYap"));
    auto* hesap = ekran->findChild<QWidget*>(QStringLiteral("googleHesabi"));
    auto* son = ekran->findChild<QLabel*>(QStringLiteral("sonYedekleme"));
    ASSERT_TRUE(giris && hesap && son);
    EXPECT_FALSE(giris->isHidden());
    EXPECT_TRUE(hesap->isHidden());
    // A dash stands in for the date as long as no backup is known.
    EXPECT_TRUE(son->text().endsWith(": -"));

    girisKaydet();
    drive.dosyalar = {{"d1", "MorvenaYedek.myd", QByteArray(10, 'a'), "2025-01-01T10:00:00.000Z"}};
    QCoro::waitFor(ekran->c()->yuklendi());
    EXPECT_TRUE(giris->isHidden());
    EXPECT_FALSE(hesap->isHidden());
    EXPECT_TRUE(ekran->findChild<QAbstractButton*>(QStringLiteral("cikisYap")) != nullptr);
    EXPECT_FALSE(son->text().endsWith(": -"));
    EXPECT_EQ(ekran->findChild<QLabel*>(QStringLiteral("dosyaBoyutu"))->text(),
              DilGenel::inst().dosyaBoyutu() + ": " + FileHelper::getFileSize(10, 0));
}

TEST_F(EkranBaglamaTest, WithoutAClientIdTheSignInSaysWhyAndTheScheduleStaysOff)
{
    // The desktop sign-in with no client id among the preferences.
    TercihDeposu::setString("google_oauth_istemci", "");
    GoogleOturum::setAktif(std::make_unique<GoogleOturumMasaustu>());
    // Set by the channel handler below, it proves that the sign-in stops before a page is opened
    // and does not merely fail later.
    bool tarayiciAcildi = false;
    kanal->cevapla("morvena/url", "ac", [&](const ordered_json&) {
        tarayiciAcildi = true;
        return ordered_json(true);
    });
    auto* ekran = qobject_cast<GoogleDriveYedeklemeEkran*>(Navigasyon::instance().push(DataIslemleriRotalari::googleDriveYedekleme));
    ASSERT_NE(ekran, nullptr);
    QCoro::waitFor(ekran->c()->yuklendi());
    auto* giris = ekran->findChild<AyarSatiri*>(QStringLiteral("girisYap"));
    ASSERT_TRUE(giris);
    EXPECT_FALSE(giris->isHidden());
    EXPECT_EQ(giris->altBaslik(), Dil::inst().googleGirisiAyarlanmamis());
    bildirimler.clear();
    QCoro::waitFor(ekran->c()->girisYap());
    // The same sentence as in the row's subtitle, so the user gets the reason and not the general
    // failure message.
    EXPECT_EQ(gosterilenler(), QStringList{Dil::inst().googleGirisiAyarlanmamis()});
    EXPECT_FALSE(tarayiciAcildi);

    // A backup long due with a stored sign-in: the scheduled run does not even look.
    girisKaydet();
    veriDoldur(1000);
    GoogleDriveYedeklemeAyar ayar;
    // Ten days, 864000 seconds, is far beyond the daily default. Together with the stored sign-in
    // this leaves the missing client id as the reason for standing still.
    ayar.d = ZamanHelper::getTimeStamp() - 10 * 86400;
    GoogleDriveMorvena::setAyar(ayar);
    // Cleared so that the following check sees the scheduled run alone and not the requests made
    // before it.
    drive.istekler.clear();
    QCoro::waitFor(GoogleDriveYedeklemeServis::yedekle());
    EXPECT_TRUE(drive.istekler.empty());
    EXPECT_TRUE(drive.dosyalar.empty());

    // With the client id the row offers the sign-in again.
    jetonSunucusunuKur();
    EXPECT_TRUE(GoogleDriveYedeklemeController::isGirisHazir());
}

TEST_F(EkranBaglamaTest, ManuelEkranAnahtariSecimiDegistirir)
{
    auto* ekran = qobject_cast<ManuelYedeklemeEkran*>(Navigasyon::instance().push(DataIslemleriRotalari::manuelYedekleme));
    ASSERT_NE(ekran, nullptr);
    auto* anahtar = ekran->findChild<SwitchAyarWidget*>(QStringLiteral("kagitResimleriniDahilEt"));
    ASSERT_NE(anahtar, nullptr);
    EXPECT_TRUE(anahtar->deger());
    // degistir is awaited because the switch reports its change asynchronously; the controller is
    // asked only after it has finished.
    QCoro::waitFor(anahtar->degistir(false));
    EXPECT_FALSE(ekran->c()->isResimlerDahil());
    EXPECT_NE(ekran->findChild<QPushButton*>(QStringLiteral("yedekle")), nullptr);
    EXPECT_NE(ekran->findChild<QPushButton*>(QStringLiteral("yedegiGeriYukle")), nullptr);
}


// Row 1 of the data operations screen reads the drive backup's explanation whatever the drive's
// state: before any drive backup as after a scheduled one has run.
TEST_F(EkranBaglamaTest, VeriIslemleriDriveSatiriHerDurumdaDriveAciklamasi)
{
    const DilGenel& dil = DilGenel::inst();
    // If the two explanations were the same text, the comparisons below could not tell a right row
    // from a wrong one.
    ASSERT_NE(dil.yedeklemeAciklama(), dil.googleDriveYedeklemeAciklama());
    struct Durum {
        const char* ad;
        // Copied into the settings fields a and d. The rows cover daily without a backup, manual
        // with one, and daily with one.
        int64_t peryot, son;
    };
    const Durum durumlar[] = {
        {"never backed up", 1, 0},
        {"manual period, ran once", 0, 1700000000},
        {"daily and ran", 1, 1700000000},
    };
    for (const Durum& d : durumlar) {
        SCOPED_TRACE(d.ad);
        GoogleDriveYedeklemeAyar ayar = GoogleDriveMorvena::getAyar();
        ayar.a = d.peryot;
        ayar.d = d.son;
        ASSERT_TRUE(GoogleDriveMorvena::setAyar(ayar));
        // A new screen is pushed for each row so that it is built from the settings just saved;
        // the pop at the end keeps the screens from piling up.
        auto* ekran = qobject_cast<DataIslemleriEkran*>(Navigasyon::instance().push(DataIslemleriRotalari::dataIslemleri));
        ASSERT_NE(ekran, nullptr);
        auto* satir = ekran->findChild<IslemSatiri*>(QStringLiteral("googleDriveYedekleme"));
        ASSERT_NE(satir, nullptr);
        EXPECT_EQ(satir->baslik(), dil.googleDriveYedekleme());
        EXPECT_EQ(satir->altBaslik(), dil.googleDriveYedeklemeAciklama());
        Navigasyon::instance().pop();
    }
}
