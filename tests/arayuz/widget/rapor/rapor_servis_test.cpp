/*
 * Runs the report file service on a small in-memory report and checks which files come back, under
 * what names, in what order and with what content. A run builds a new service on the fixture's
 * report and busy flag, waits for its coroutine to end and returns the file list. Tests steer a
 * run by changing the report's class list, its settings or its own-file hook beforehand. The
 * report and the flag outlive the run, so what one run leaves behind is still there for the next
 * run of the same test.
 */
#include "arayuz/widget/rapor/base/rapor_servis.h"
#include "morvena/view/rapor/_helper/morvena_rapor_base.h"

#include "destek/bildirim_kaydi.h"
#include "destek/test_ayar_ortami.h"
#include "dokuman_test_arac.h"

#include <gtest/gtest.h>

#include <functional>

namespace {
// A report with one table per listed class title; titles may repeat.
class SinifRapor : public MorvenaRaporBase {
public:
    QStringList siniflar{"9-A", "9-B"};
    // A report may make its own files for a type. When this is unset, getStandartDosya answers
    // with an empty list and the service writes its usual file.
    std::function<QList<DosyaData>(RaporDosyaType)> kendiDosyasi;

    int64_t ayarGrupId() const override { return 24; }
    QString raporAd() const override { return QStringLiteral("Sınav Sonuçları"); }
    GorunumType gorunumType() const override { return GorunumType::tablo; }
    QString getRaporlananAd() const override { return QStringLiteral("Deneme/1"); }
    AyarWidgetListe getDataAyarlari(bool) override { return {}; }
    QCoro::Task<void> setIcerik() override
    {
        // siniflar is read here, when the content is asked for, so a test can change it up to the
        // run. The new list replaces the old tables and does not add to them.
        std::vector<TabloData> yeni;
        for (const QString& s : siniflar) {
            TabloData t;
            t.basliklar = {{QStringLiteral("Sınıf"), s}};
            // The first row holds the column headings; the body cell, such as "Ali 9-B", is the
            // text the tests look for in the written files.
            t.satirlar = {{"Ad", "Puan"}, {"Ali " + s, "80"}};
            yeni.push_back(t);
        }
        tablolar.ata(std::move(yeni));
        co_return;
    }
    QCoro::Task<QList<DosyaData>> getStandartDosya(RaporDosyaType t) override
    {
        QList<DosyaData> l = kendiDosyasi ? kendiDosyasi(t) : QList<DosyaData>{};
        co_return l;
    }
};

// Keeps the list's order, so comparing the result checks the order of the files along with their
// names and extensions.
QStringList adlar(const QList<DosyaData>& l)
{
    QStringList s;
    for (const DosyaData& d : l)
        s << d.tamAd();
    return s;
}
}

class RaporServisTest : public ::testing::Test {
protected:
    // Declared first, so it is built before the report and torn down after it.
    TestAyarOrtami ortam;
    SinifRapor rapor;
    Gozlenebilir<bool> yukleniyor{false};

    QList<DosyaData> calistir()
    {
        RaporServis servis(yukleniyor, rapor);
        // The task stays in a variable while waitFor blocks until the coroutine has finished.
        auto g = servis._dosyalariOlustur();
        return QCoro::waitFor(g);
    }
};

TEST_F(RaporServisTest, VarsayilanlarlaPdfVeExcelTekDosya)
{
    // No setting is touched, so PDF and Excel are the types that are on by default, and both
    // classes share one file per type.
    const QList<DosyaData> d = calistir();
    EXPECT_EQ(adlar(d), (QStringList{"Sınav Sonuçları.pdf", "Sınav Sonuçları.xlsx"}));
    EXPECT_GE(pdfSayfaAdet(*d[0].bytes), 1);
    EXPECT_TRUE(pdfMetin(*d[0].bytes).contains("Ali 9-B"));
    EXPECT_FALSE(zipGirdi(*d[1].bytes, "xl/workbook.xml").isEmpty());
    EXPECT_FALSE(yukleniyor());
}

TEST_F(RaporServisTest, GrupBasinaDosyaAdlariGuvenliVeAyri)
{
    rapor.siniflar = {"9-A", "9-B", "9-A"};
    rapor.setIsGruplarIcinFarkliDosya(true);
    rapor.setIsDosyaAdiniDetaylandir(true);
    rapor.setIsExcel(false);
    rapor.setIsText(true);
    rapor.setIsCsv(true);
    // Three tables times three types (PDF, text, CSV) make nine files.
    const QList<DosyaData> d = calistir();
    // The subject's "/" cannot stay in a file name; the repeated title keeps its own file.
    ASSERT_EQ(d.size(), 9);
    QStringList pdfler;
    for (const DosyaData& f : d)
        if (f.uzanti == "pdf")
            pdfler << *f.ad;
    // A detailed name is the subject, the class title and the report name, in that order.
    EXPECT_EQ(pdfler, (QStringList{"Deneme1 9-A Sınav Sonuçları", "Deneme1 9-B Sınav Sonuçları",
                                   "Deneme1 9-A Sınav Sonuçları (2)"}));
    for (const QString& ad : pdfler)
        EXPECT_FALSE(ad.contains('/'));
    // The last file belongs to the third table, which is 9-A again.
    const QByteArray csv = *d.last().bytes;
    EXPECT_EQ(d.last().uzanti, "csv");
    EXPECT_TRUE(QString::fromUtf8(csv).contains("Ali 9-A")) << csv.toStdString();
}

TEST_F(RaporServisTest, ZipHepsiniTekArsiveToplar)
{
    rapor.setIsZip(true);
    rapor.setIsText(true);
    const QList<DosyaData> d = calistir();
    ASSERT_EQ(adlar(d), (QStringList{"Sınav Sonuçları.zip"}));
    EXPECT_FALSE(zipGirdi(*d[0].bytes, "Sınav Sonuçları.pdf").isEmpty());
    EXPECT_FALSE(zipGirdi(*d[0].bytes, "Sınav Sonuçları.txt").isEmpty());
    EXPECT_FALSE(zipGirdi(*d[0].bytes, "Sınav Sonuçları.xlsx").isEmpty());
}

TEST_F(RaporServisTest, DosyaOlmayinceZipYapilmaz)
{
    struct Durum {
        const char* ad;
        QStringList siniflar;
        bool pdf;
    };
    // One case has a type but no table, the other a table but no type. Zip is on in both, so an
    // empty archive would show up as one file.
    const Durum durumlar[] = {{"tablo yok", {}, true}, {"tür seçilmedi", {"9-A"}, false}};
    for (const Durum& c : durumlar) {
        rapor.siniflar = c.siniflar;
        rapor.setIsPdf(c.pdf);
        rapor.setIsExcel(false);
        rapor.setIsZip(true);
        EXPECT_TRUE(calistir().isEmpty()) << c.ad;
        EXPECT_FALSE(yukleniyor()) << c.ad;
    }
}

TEST_F(RaporServisTest, KendiDosyasiYerineGecerVeMesgulBayragiDurdurur)
{
    rapor.setIsPdf(false);
    rapor.kendiDosyasi = [](RaporDosyaType t) {
        if (t != RaporDosyaType::pdf)
            return QList<DosyaData>{};
        return QList<DosyaData>{DosyaData::fromByteArray("Karne", "%PDF", "pdf")};
    };
    // The PDF setting is off, yet the report's own PDF is returned, so own files do not depend on
    // it. For Excel the hook gives nothing and the usual file is written.
    EXPECT_EQ(adlar(calistir()), (QStringList{"Karne.pdf", "Sınav Sonuçları.xlsx"}));

    // Cleared busy flag: the next checkpoint ends the run with nothing.
    rapor.kendiDosyasi = [this](RaporDosyaType) {
        yukleniyor.set(false);
        return QList<DosyaData>{};
    };
    // Excel is still on, so the empty result comes from the stop and not from a lack of types.
    EXPECT_TRUE(calistir().isEmpty());
    EXPECT_FALSE(yukleniyor());
}

// A writer that fails: the busy flag comes down, the failure is told with the report's name and
// logged, and the run gives no files; the next run works again.
TEST_F(RaporServisTest, HataMesgulBayraginiIndirirVeSoyler)
{
    BildirimKaydi kayit;
    // When Excel fails, the PDF that would otherwise be returned is dropped as well.
    for (RaporDosyaType hatali : {RaporDosyaType::pdf, RaporDosyaType::excel}) {
        SCOPED_TRACE(int(hatali));
        // The lists below are compared whole, so entries of the first round must not remain.
        kayit.temizle();
        rapor.kendiDosyasi = [hatali, this](RaporDosyaType t) {
            EXPECT_TRUE(yukleniyor()) << "the flag is up while the files are written";
            if (t == hatali)
                throw std::runtime_error("disk full");
            return QList<DosyaData>{};
        };
        EXPECT_TRUE(calistir().isEmpty());
        EXPECT_FALSE(yukleniyor());
        EXPECT_EQ(kayit.hatalar(), (QStringList{QStringLiteral("Sınav Sonuçları: disk full")}));
        ASSERT_EQ(kayit.loglar(), (QStringList{QStringLiteral("disk full")}));
        for (const BildirimKaydi::Kayit& k : kayit.kayitlar)
            if (k.tur == ServisBildirim::Tur::log) {
                EXPECT_EQ(k.konum, QStringLiteral("RaporServis->_dosyalariOlustur"));
            }
    }
    // An empty function means no own files again, which leaves the default PDF and Excel.
    rapor.kendiDosyasi = {};
    EXPECT_EQ(calistir().size(), 2);
    EXPECT_FALSE(yukleniyor());
}
