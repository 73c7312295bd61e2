// Files written onto a disk that is full or read-only: whole or not at all, and the teacher is
// told the cause in her words.
#include "arayuz/ayar/dil/dil_genel.h"
#include "arayuz/io/dokuman/dokuman_data.h"
#include "arayuz/io/dokuman/isolate/isolate_excel.h"
#include "arayuz/io/helper/bildirim.h"
#include "arayuz/io/helper/dosya_data.h"
#include "arayuz/io/helper/file_helper.h"
#include "arayuz/motor/dialog_sunucu.h"
#include "arayuz/motor/kanal_adlari.h"
#include "arayuz/widget/animasyonlu_liste.h"
#include "arayuz/widget/dosya/dosya_controller.h"

#include "destek/kucuk_disk.h"
#include "destek/test_ayar_ortami.h"
#include "destek/test_kanal_tasiyici.h"

#include <QDir>
#include <QFile>
#include <QTest>

#include <gtest/gtest.h>

using nlohmann::ordered_json;

namespace {

constexpr qint64 birMb = 1 << 20;

// The "<yok>" marker keeps a file that can't be opened apart from an empty one, so a comparison
// with expected bytes fails in both cases but shows which one it was.
QByteArray dosyaIcerigi(const QString& yol)
{
    QFile f(yol);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<yok>");
}

// The error a task ends with, as the teacher reads it; "" when it ends without one.
template <class T>
QCoro::Task<QString> gorevHataMetni(QCoro::Task<T> gorev)
{
    // The error is caught inside the coroutine because QCoro::waitFor would not bring it out to
    // the test. The "<unknown> " prefix goes in as the second argument, so a text made from it
    // can't pass for one of the sentences the tests expect.
    try {
        co_await gorev;
    } catch (const std::exception& e) {
        co_return FileHelper::hataMetni(e, QStringLiteral("<unknown> ") + QString::fromUtf8(e.what()));
    }
    co_return QString();
}

// Joins a small real disk to a scripted channel: permissions are granted, the folder picker
// answers with the disk's path and opening a folder is only recorded. The language is loaded once
// for the suite, in English, because the tests compare literal English sentences.
class DoluDiskTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { ASSERT_TRUE(QCoro::waitFor(DilGenel::inst().diliYukleEtiket("en", false))); }

    void SetUp() override
    {
        kanal = TestKanalTasiyici::kur();
        for (const char* m : {"kontrol", "iste"})
            kanal->cevapla(KanalAdlari::izinler, m, [](const ordered_json&) { return ordered_json{{"durum", "verildi"}}; });
        // The lambda reads disk.yol() when the picker is asked, not here, so it relies on the
        // fixture still being alive at that moment.
        kanal->cevapla(KanalAdlari::dosyaSecici, "klasorSec",
                       [this](const ordered_json&) { return ordered_json::array({disk.yol().toStdString()}); });
        kanal->cevapla(KanalAdlari::url, "klasorAc", [](const ordered_json&) { return nullptr; });
        BildirimKuyrugu::inst().temizle();
    }
    void TearDown() override
    {
        // The dialog server, the free-space measurer and the notice queue are shared by the whole
        // process, so a value left here would reach the next test. The disk is made writable again
        // while the member still exists, since members are destroyed only after TearDown.
        DialogSunucu::setAktif(nullptr);
        FileHelper::setBosAlanOlcer({});
        BildirimKuyrugu::inst().temizle();
        disk.saltOkunur(false);
    }
    // The names in the disk's folder, the filler left out.
    QStringList icerik() const
    {
        // Hidden entries are listed too, so a temporary file whose name starts with a dot would
        // show up as a leftover. Sorting lets the tests compare against a fixed list.
        QStringList adlar = QDir(disk.yol()).entryList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot);
        adlar.removeAll(QStringLiteral(".dolgu"));
        adlar.sort();
        return adlar;
    }
    // Looks through every message recorded so far, so once a folder has been shown this stays true
    // for the rest of the test. Checks that expect false must come before the share that succeeds.
    bool klasorAcildi() const
    {
        for (const auto& m : kanal->mesajlar())
            if (m.metot == "klasorAc")
                return true;
        return false;
    }

    TestAyarOrtami ayar;
    KucukDisk disk{8 * birMb};
    std::shared_ptr<TestKanalTasiyici> kanal;
};

QList<DosyaData> doluDiskRaporu()
{
    return {DosyaData::fromByteArray("Simple", QByteArray(600 * 1024, 'p'), "pdf"),
            DosyaData::fromByteArray("Simple", QByteArray(300 * 1024, 'x'), "xlsx")};
}

// The filled forms of a class, a page a file.
QList<DosyaData> doluDiskFormSayfalari(int ogrenci)
{
    QList<DosyaData> sayfalar;
    // The fill letter moves on with i, so neighbouring pages differ: page 1 is all 'b', page 25
    // all 'z', page 26 all 'a'. A thousand pages come to 3,000 KiB.
    for (int i = 1; i <= ogrenci; ++i)
        sayfalar << DosyaData::fromByteArray(QStringLiteral("Form %1").arg(i), QByteArray(3 * 1024, char('a' + i % 26)), "png");
    return sayfalar;
}

}  // namespace

TEST_F(DoluDiskTest, FilesSharedIntoAFullFolderAreWholeOrNotThereAndTheDiskIsNamed)
{
    KUCUK_DISK_YOKSA_ATLA(disk);
    {
        // The block closes the file, and so flushes it, before the disk is filled. Its name is the
        // one the PDF report will want, which lets the test see whether a failed write damages an
        // existing file.
        QFile eski(disk.yol() + "/Simple.pdf");
        ASSERT_TRUE(eski.open(QIODevice::WriteOnly));
        eski.write("the earlier report");
    }
    struct Durum {
        const char* ad;
        QList<DosyaData> dosyalar;
        bool olcumVar;  // whether the free space is measured before writing, or met by the write
    };
    const std::vector<Durum> durumlar = {
        {"a report as PDF and workbook, room measured", doluDiskRaporu(), true},
        {"a report as PDF and workbook, met while writing", doluDiskRaporu(), false},
        {"the form export of 1,000 students, room measured", doluDiskFormSayfalari(1000), true},
        {"the form export of 1,000 students, met while writing", doluDiskFormSayfalari(1000), false},
    };
    // Every case below is expected to fail, so this must leave less room than the smaller set
    // needs, which is 900 KiB. It runs once, since a failed share must leave the room as it found
    // it.
    disk.doldur(200 * 1024);
    for (const Durum& d : durumlar) {
        SCOPED_TRACE(d.ad);
        // An empty function brings back the built-in measurement. A measurer that answers -1 gives
        // no usable figure, so writing starts and the error has to come from the write itself;
        // both routes must end in the same sentence.
        if (d.olcumVar)
            FileHelper::setBosAlanOlcer({});
        else
            FileHelper::setBosAlanOlcer([](const QString&) { return int64_t(-1); });
        int64_t toplam = 0;
        for (const DosyaData& f : d.dosyalar)
            toplam += f.bytes->size();
        const QString metin = QCoro::waitFor(gorevHataMetni(FileHelper::paylasVeyaIndir(d.dosyalar)));
        // The size is rounded up to whole megabytes. For the report, (921,600 + 1,048,575) /
        // 1,048,576 gives 1; for the 1,000 forms, 3,072,000 bytes give 3.
        EXPECT_EQ(metin, DilGenel::inst().diskteYerYokAdetMbGerekiyor((toplam + birMb - 1) / birMb));
        // The line above takes both sides from the program's own texts, so this literal proves
        // that the sentence is the English one and not empty.
        EXPECT_TRUE(metin.startsWith("There is not enough free space on the disk: ")) << metin.toStdString();
        // Nothing new under any name, no temporary file left, the earlier file as it was.
        EXPECT_EQ(icerik(), QStringList{"Simple.pdf"});
        EXPECT_EQ(dosyaIcerigi(disk.yol() + "/Simple.pdf"), "the earlier report");
        EXPECT_FALSE(klasorAcildi());
    }
    // With room again the same files arrive whole and the folder is shown.
    disk.bosalt();
    // The last case left the -1 measurer in place. It is removed so that the successful share also
    // goes through the real measurement.
    FileHelper::setBosAlanOlcer({});
    EXPECT_TRUE(QCoro::waitFor(FileHelper::paylasVeyaIndir(doluDiskRaporu())));
    EXPECT_EQ(icerik(), (QStringList{"Simple.pdf", "Simple.xlsx"}));
    // With room available, the earlier Simple.pdf is replaced by the new one and not kept under
    // another name.
    EXPECT_EQ(dosyaIcerigi(disk.yol() + "/Simple.pdf"), QByteArray(600 * 1024, 'p'));
    EXPECT_TRUE(klasorAcildi());
}

TEST_F(DoluDiskTest, AReadOnlyFolderIsNamed)
{
    KUCUK_DISK_YOKSA_ATLA(disk);
    ASSERT_TRUE(disk.saltOkunur(true));
    const QString metin = QCoro::waitFor(gorevHataMetni(FileHelper::paylasVeyaIndir(doluDiskRaporu())));
    // The path is shown with the platform's own separators, so the expected text must convert it
    // the same way.
    EXPECT_EQ(metin, QStringLiteral("The folder %1 cannot be written to.").arg(QDir::toNativeSeparators(disk.yol())));
    EXPECT_TRUE(icerik().isEmpty());
    EXPECT_FALSE(klasorAcildi());
    // A single file and a copy say the same.
    try {
        FileHelper::dosyaYaz(disk.yol() + "/a.txt", "a");
        ADD_FAILURE() << "written onto a read-only disk";
    } catch (const DosyaHatasi& e) {
        // The fallback text is empty here, so the sentence can only come from the error. dosyaYaz
        // is a plain call, which is why an ordinary try block is enough.
        EXPECT_EQ(FileHelper::hataMetni(e, {}), metin);
    }
}

TEST_F(DoluDiskTest, TheFileListsShareSaysTheFullDiskAndShowsNoFolder)
{
    KUCUK_DISK_YOKSA_ATLA(disk);
    disk.doldur(64 * 1024);
    // A static member, so a sharer set elsewhere in the process would still be here. It is emptied
    // before the controller runs.
    DosyaController::paylasici = {};
    DialogSunucu::setAktif(std::make_shared<SenaryoDialogSunucu>());
    DosyaController c;
    // The list the rows are shown in; the controller's rows arrive through it.
    AnimasyonluListe liste([](const ListeOgesi&) { return SatirGorunum{}; }, c.listeAnahtari, AnimasyonluListe::Secenek{},
                           nullptr);
    c.baslat(DosyaControllerArguments{doluDiskRaporu(), std::nullopt});
    c.hazirla();
    // Rows arrive over time, so the test runs the event loop for up to five seconds until both are
    // in and no insertion is under way. On a timeout the macro returns from the test.
    QTRY_VERIFY_WITH_TIMEOUT(!liste.state()->isEkliyor() && c.liste().size() == 2, 5000);
    for (const auto& d : c.liste())
        QCoro::waitFor(c.onItemUzunTiklandi(d));
    // A long press on each row selects it. The count is checked before sharing because the
    // expected figure of 1 MB is worked out from both files.
    ASSERT_EQ(c.secilenSayisi(), 2);
    QCoro::waitFor(c.paylas());
    QTRY_VERIFY_WITH_TIMEOUT(BildirimKuyrugu::inst().gosterilen().has_value(), 5000);
    EXPECT_EQ(BildirimKuyrugu::inst().gosterilen()->mesaj, DilGenel::inst().diskteYerYokAdetMbGerekiyor(1));
    EXPECT_TRUE(icerik().isEmpty());
    EXPECT_FALSE(klasorAcildi());
}

TEST_F(DoluDiskTest, AWorkbookOnAFullTemporaryDiskNamesTheDisk)
{
    KUCUK_DISK_YOKSA_ATLA(disk);
    disk.doldur(4 * 1024);
    const QByteArray onceki = qgetenv("TMPDIR");
    // TMPDIR is where temporary files go on Unix, and it belongs to the whole process. It is
    // changed before the worker exists and put back after kill(), so the worker runs with the full
    // disk throughout.
    qputenv("TMPDIR", QFile::encodeName(disk.yol()));
    TabloData tablo;
    tablo.hizalamalar = {HizalamaType::sol, HizalamaType::sag};
    // Two thousand rows make the workbook far larger than the few kilobytes the test wants left on
    // the disk.
    for (int i = 0; i < 2000; ++i)
        tablo.satirlar.append(QStringList{QStringLiteral("Student %1").arg(i), QString::number(i)});
    const DokumanData data("Sheet", 0, 0, std::nullopt, false, 1, DokumanTema::koyu(),
                           {QList<TabloData>{tablo}, QString(), QString()});
    IsolateExcel isci;
    const std::optional<QByteArray> sonuc = QCoro::waitFor(isci.getFile(data));
    isci.kill();
    // qgetenv gives an empty array both for an unset and for an empty variable, so either one ends
    // up unset here.
    if (onceki.isEmpty())
        qunsetenv("TMPDIR");
    else
        qputenv("TMPDIR", onceki);
    // The worker's failure arrives as an empty result and not as an exception; the cause comes
    // separately, through the notice queue.
    EXPECT_FALSE(sonuc);
    QTRY_VERIFY_WITH_TIMEOUT(BildirimKuyrugu::inst().gosterilen().has_value(), 5000);
    const QString metin = BildirimKuyrugu::inst().gosterilen()->mesaj;
    EXPECT_TRUE(metin.startsWith("There is not enough free space on the disk: ")) << metin.toStdString();
    // "rror" matches both "Error" and "error", so raw exception text inside the notice would be
    // caught.
    EXPECT_FALSE(metin.contains("rror")) << metin.toStdString();
}
