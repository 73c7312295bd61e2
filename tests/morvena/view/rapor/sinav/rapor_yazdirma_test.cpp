/*
 * Drives the exam's report menu in two languages, saves each report that has tables as a workbook,
 * has LibreOffice print all of them to PDF, and reads the pages back. The work runs in stages: the
 * screens yield workbook bytes in a map keyed by language and entry, one LibreOffice process
 * converts the whole set, and the last loop compares each PDF with the header row read from its
 * own workbook. The fixture replaces the shared exam selector and changes the loaded language, so
 * TearDown has to restore both.
 */
#include "arayuz/io/dokuman/excel/excel_okuyucu.h"
#include "arayuz/io/dokuman/excel/excel_olusturucu.h"
#include "arayuz/widget/rapor/base/rapor_base.h"
#include "arayuz/widget/rapor/base/rapor_controller.h"
#include "arayuz/widget/rapor/view/rapor_ekran.h"
#include "morvena/view/cevap/cevap_servis.h"
#include "morvena/view/rapor/sinav/sinav_rapor_controller.h"
#include "morvena/view/rapor/sinav/sinav_rapor_ekran.h"
#include "morvenamodel/veritabani/veritabani.h"

#include "destek/ekran_test_ortami.h"
#include "destek/liste_sinav_secici.h"
#include "destek/ornek_sinav.h"
#include "destek/test_ayar_ortami.h"
#include "destek/test_veritabani.h"
#include "dokuman_test_arac.h"
#include "sinav_rapor_test_arac.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>
#include <QUrl>

#include <qcoro/qcorotask.h>

#include <map>

namespace {

// The document record a report writes from; waitFor needs a default-constructible result.
QCoro::Task<std::optional<DokumanData>> dokumanKaydi(RaporBase& r)
{
    std::optional<DokumanData> d = co_await r.getDokumanData();
    co_return d;
}

// A text as the printed page's text layer holds it, blanks and line breaks left out.
QString yalin(QString s)
{
    // NFKC folds compatibility characters such as Latin ligatures and Arabic presentation forms
    // into their plain letters, so text taken from glyphs can equal text taken from a cell. Both
    // sides of a comparison must pass through here.
    s.remove(QRegularExpression(QStringLiteral("\\s+")));
    return s.normalized(QString::NormalizationForm_KC);
}

class RaporYazdirmaTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        testVeritabaniniAc(klasor.path());
        ornek = OrnekSinav::olustur();
        // The connections are shared beyond this fixture, so the previous selector is kept before
        // the next line overwrites it.
        eskiSec = SinavRaporController::baglantilar().sinavSec;
        SinavRaporController::baglantilar().sinavSec = &listedenSinavSec;
        ortam.kap.resize(900, 700);
        ortam.kap.show();
        SinavRaporEkran::kaydet();
        ortam.bosEkranAc();
    }
    void TearDown() override
    {
        // Teardown runs against the order of SetUp: screens go first, while the database they were
        // opened on is still there.
        ortam.nav.temizle();
        SinavRaporController::baglantilar().sinavSec = eskiSec;
        Veritabani::inst().kapat();
        // The test ends with Arabic loaded, the second of its two languages; Turkish is put back
        // for whatever test runs next.
        sinav_rapor_test::turkceYukle();
    }

    TestAyarOrtami ayarlar;
    QTemporaryDir klasor;
    OrnekSinav ornek;
    EkranTestOrtami ortam;
    std::function<QCoro::Task<SinavPtr>()> eskiSec;
};

}

// Every workbook of the exam's report menu, under Turkish and Arabic, printed by LibreOffice:
// each page carries its sheet's first and last column (the header row repeats on every page), so
// no column prints alone on pages of its own and the pages are those the rows need.
TEST_F(RaporYazdirmaTest, EverySheetPrintsWholeInLibreOffice)
{
    const QString soffice = QStandardPaths::findExecutable(QStringLiteral("soffice"));
    if (soffice.isEmpty())
        GTEST_SKIP() << "LibreOffice (soffice) is not installed";
    QTemporaryDir is;
    ASSERT_TRUE(is.isValid());
    std::map<QString, QByteArray> kitaplar;
    for (const char* dil : {"tr", "ar"}) {
        // The language is loaded before the menu is pushed, and the old screens are cleared, so
        // that each pass builds its screens under its own language.
        sinav_rapor_test::dilYukle(QString::fromLatin1(dil));
        ortam.nav.temizle();
        ortam.bosEkranAc();
        ortam.nav.push(SinavRaporEkran::rota, SinavRaporControllerArgument{ornek.sinav});
        auto* menu = qobject_cast<SinavRaporEkran*>(ortam.nav.mevcut());
        ASSERT_TRUE(menu);
        ASSERT_TRUE(QTest::qWaitFor([&] { return menu->c()->asama() == ControllerBase::Asama::hazir && !menu->c()->isYukleniyor(); }));
        for (int no = 1; no <= 22; ++no) {
            SCOPED_TRACE(std::string(dil) + " entry " + std::to_string(no));
            RaporEkran* e = sinav_rapor_test::girisAc(ortam, no);
            ASSERT_TRUE(e);
            RaporBase& r = *e->c()->rapor;
            // Entries whose report holds no tables yield no workbook and are passed over; the
            // check on the map after the loops keeps the test from succeeding on nothing.
            if (!r.tablolar.liste().empty()) {
                std::optional<DokumanData> kayit = QCoro::waitFor(dokumanKaydi(r));
                ASSERT_TRUE(kayit);
                const std::optional<QByteArray> bayt = ExcelOlusturucu(std::move(*kayit)).kaydet();
                ASSERT_TRUE(bayt);
                // Entry 1 in Turkish is stored as "tr_01"; the same key later names the xlsx file
                // and the PDF to look for.
                kitaplar[QStringLiteral("%1_%2").arg(QString::fromLatin1(dil)).arg(no, 2, 10, QLatin1Char('0'))] = *bayt;
            }
            ortam.nav.pop();
            ASSERT_EQ(ortam.nav.mevcut(), menu);
        }
    }
    ASSERT_FALSE(kitaplar.empty());

    // One LibreOffice run for all workbooks, with a profile of its own.
    QStringList argumanlar{QStringLiteral("-env:UserInstallation=") + QUrl::fromLocalFile(is.filePath("profil")).toString(),
                           QStringLiteral("--headless"), QStringLiteral("--convert-to"), QStringLiteral("pdf"),
                           QStringLiteral("--outdir"), is.filePath("pdf")};
    for (const auto& [ad, bayt] : kitaplar) {
        // The file object lives for one pass of the loop, so its data is flushed and closed before
        // LibreOffice starts.
        QFile f(is.filePath(ad + QStringLiteral(".xlsx")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bayt);
        argumanlar << f.fileName();
    }
    QProcess lo;
    QProcessEnvironment ortamDegiskenleri = QProcessEnvironment::systemEnvironment();
    ortamDegiskenleri.insert(QStringLiteral("HOME"), is.path());
    lo.setProcessEnvironment(ortamDegiskenleri);
    lo.start(soffice, argumanlar);
    ASSERT_TRUE(lo.waitForStarted(30000));
    if (!lo.waitForFinished(600000)) {
        lo.kill();
        lo.waitForFinished();
        FAIL() << "LibreOffice did not finish";
    }

    for (const auto& [ad, bayt] : kitaplar) {
        SCOPED_TRACE(ad.toStdString());
        QFile f(is.filePath(QStringLiteral("pdf/") + ad + QStringLiteral(".pdf")));
        // A workbook that was not converted shows up here as a PDF that cannot be opened, reported
        // with the process's error output.
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << lo.readAllStandardError().toStdString();
        const QByteArray pdf = f.readAll();
        // Each sheet's header row (row 2): its first and its last text.
        const auto okunan = ExcelOkuyucu::oku(bayt, 0);
        ASSERT_TRUE(okunan.sayfalar);
        QList<std::pair<QString, QString>> uclar;
        for (const ExcelSayfa& s : *okunan.sayfalar) {
            if (s.satirlar.size() < 2)
                continue;
            const QStringList& baslik = s.satirlar[1];
            qsizetype ilk = 0, son = baslik.size() - 1;
            // Blank cells at either end are skipped because they leave nothing to find on a page:
            // for "", "No", "Ad", "" the ends become index 1 and index 2.
            while (ilk < son && baslik[ilk].trimmed().isEmpty())
                ++ilk;
            while (son > ilk && baslik[son].trimmed().isEmpty())
                --son;
            uclar << std::pair{yalin(baslik[ilk]), yalin(baslik[son])};
        }
        const int adet = pdfSayfaAdet(pdf);
        ASSERT_GE(adet, int(uclar.size()));
        // The pages in sheet order: each shows the ends of its own sheet's header, or of the next's.
        qsizetype sayfa = 0;
        for (int p = 1; p <= adet; ++p) {
            const QString metin = yalin(pdfMetin(pdf, p));
            auto tasir = [&](qsizetype i) {
                return i < uclar.size() && metin.contains(uclar[i].first) && metin.contains(uclar[i].second);
            };
            // The index moves on when a page lacks the current header but has the next one. With
            // sheets of two pages and one page, pages 1 and 2 stay at 0 and page 3 moves to 1.
            // Sheets with equal header ends never force a move, and their pages still pass.
            if (!tasir(sayfa) && tasir(sayfa + 1))
                ++sayfa;
            EXPECT_TRUE(tasir(sayfa)) << "page " << p << " of " << adet << " lacks \"" << uclar.value(sayfa).first.toStdString()
                                      << "\" or \"" << uclar.value(sayfa).second.toStdString() << "\"";
        }
    }
}
