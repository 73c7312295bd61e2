/*
 * Checks the archive code both ways: building archives in memory and on disk, and reading or
 * extracting them. Well-formed cases go through a round trip and compare names and bytes; hostile
 * or damaged ones are assembled directly with libzip and must throw. For extraction the tests
 * compare a listing of the whole folder tree before and after, because a refused archive may not
 * leave even its harmless entries behind.
 */
#include "arayuz/io/zip/zip_arsiv.h"

#include <QDateTime>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <zip.h>

#include <gtest/gtest.h>

#include <map>

namespace {

// A file that cannot be opened and an empty one both give empty bytes.
QByteArray oku(const QString& yol)
{
    QFile f(yol);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void yaz(const QString& yol, const QByteArray& bayt)
{
    QDir().mkpath(QFileInfo(yol).path());
    QFile f(yol);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bayt);
}

// Every file and folder below a folder, relative path → bytes ("/" for folders).
std::map<QString, QByteArray> agac(const QString& kok)
{
    std::map<QString, QByteArray> sonuc;
    QDirIterator it(kok, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString y = it.next();
        const QFileInfo b(y);
        // Folders get "/" as their content, so an empty folder still shows up in a comparison.
        sonuc[QDir(kok).relativeFilePath(y)] = b.isDir() ? QByteArray("/") : oku(y);
    }
    return sonuc;
}

// A hand-made archive, for names and attributes no well-behaved writer produces.
struct HamGirdi {
    QByteArray ad;
    QByteArray bayt;
    // Marks the entry as a symbolic link, with bayt as its target.
    bool baglanti = false;
};

// Writes an archive into a memory source and returns its bytes. Names are handed to libzip as
// given, so entries such as "../kacak.txt" get through.
QByteArray hamArsiv(const std::vector<HamGirdi>& girdiler)
{
    zip_error_t hata;
    zip_error_init(&hata);
    zip_source_t* kaynak = zip_source_buffer_create(nullptr, 0, 0, &hata);
    zip_t* za = zip_open_from_source(kaynak, ZIP_TRUNCATE, &hata);
    // zip_close gives up the archive's reference to the source; this extra one keeps the buffer
    // readable afterwards and is released by zip_source_free below.
    zip_source_keep(kaynak);
    for (const HamGirdi& g : girdiler) {
        // The last argument 0 means libzip neither copies nor frees the bytes, so the entries must
        // live until zip_close has written them.
        zip_source_t* s = zip_source_buffer(za, g.bayt.constData(), zip_uint64_t(g.bayt.size()), 0);
        const zip_int64_t i = zip_file_add(za, g.ad.constData(), s, ZIP_FL_ENC_RAW);
        EXPECT_GE(i, 0) << g.ad.constData();
        // On Unix the file mode sits in the upper 16 bits of the attributes; 0120777 is the link
        // type 0120000 with permissions 0777.
        if (g.baglanti)
            zip_file_set_external_attributes(za, zip_uint64_t(i), 0, ZIP_OPSYS_UNIX, (0120777u) << 16);
    }
    EXPECT_EQ(zip_close(za), 0);
    zip_source_open(kaynak);
    // The position at the end is the size of the archive; the source is then rewound and read in
    // one go.
    zip_source_seek(kaynak, 0, SEEK_END);
    const zip_int64_t n = zip_source_tell(kaynak);
    zip_source_seek(kaynak, 0, SEEK_SET);
    QByteArray b(qsizetype(n), Qt::Uninitialized);
    zip_source_read(kaynak, b.data(), zip_uint64_t(n));
    zip_source_close(kaynak);
    zip_source_free(kaynak);
    zip_error_fini(&hata);
    return b;
}

class ZipArsivTest : public ::testing::Test {
protected:
    QTemporaryDir kok;
    QString yol(const QString& ad) const { return kok.path() + '/' + ad; }
};

}

TEST_F(ZipArsivTest, OzetDosyaGirdileriniVeAcilmisBoyutuVerir)
{
    yaz(yol("a.zip"), hamArsiv({{"k/", ""}, {"k/1.jpeg", QByteArray(300, 'x')}, {"db", QByteArray(7000, '\0')}}));
    const ZipArsiv::Ozet o = ZipArsiv::ozet(yol("a.zip"));
    // The folder entry "k/" is not counted. The size is the unpacked one, 300 + 7000 = 7300,
    // however small the zeros compress.
    EXPECT_EQ(o.girdiSayisi, 2);
    EXPECT_EQ(o.acikBayt, 7300);
    yaz(yol("b.zip"), "zip degil");
    EXPECT_THROW(ZipArsiv::ozet(yol("b.zip")), ZipArsiv::Hata);
    EXPECT_THROW(ZipArsiv::ozet(yol("yok.zip")), ZipArsiv::Hata);
}

TEST_F(ZipArsivTest, BellekteOlusturulanGeriOkununcaAyni)
{
    const std::vector<ZipArsiv::Girdi> girdiler = {
        {"rapor.pdf", QByteArray("%PDF-1.4 deneme")},
        {"öğrenci_şube.txt", QByteArray("Çağrı\nIşık\n")},
        {"resim.jpeg", QByteArray(5000, '\x7f')},
        {"bos.csv", QByteArray()},
    };
    const auto arsiv = ZipArsiv::bellekteOlustur(girdiler);
    ASSERT_TRUE(arsiv);
    const auto geri = ZipArsiv::oku(*arsiv);
    ASSERT_EQ(geri.size(), girdiler.size());
    // Also pins the order of the entries, the non-ASCII name and the empty file.
    for (size_t i = 0; i < girdiler.size(); ++i) {
        EXPECT_EQ(geri[i].ad, girdiler[i].ad);
        EXPECT_EQ(geri[i].bayt, girdiler[i].bayt);
    }
}

TEST_F(ZipArsivTest, AyniAdliGirdiOncekininYerineGecer)
{
    const auto arsiv = ZipArsiv::bellekteOlustur({{"a.txt", "bir"}, {"b.txt", "iki"}, {"a.txt", "üç"}});
    ASSERT_TRUE(arsiv);
    const auto geri = ZipArsiv::oku(*arsiv);
    // Three entries go in, two come out: the second "a.txt" replaces the first instead of standing
    // beside it.
    ASSERT_EQ(geri.size(), 2u);
    std::map<QString, QByteArray> m;
    for (const auto& g : geri)
        m[g.ad] = g.bayt;
    EXPECT_EQ(m["a.txt"], QByteArray("üç"));
    EXPECT_EQ(m["b.txt"], QByteArray("iki"));
}

TEST_F(ZipArsivTest, GirdisizArsivGecerliVeBos)
{
    const auto arsiv = ZipArsiv::bellekteOlustur({});
    ASSERT_TRUE(arsiv);
    // 22 bytes is the end-of-archive record alone, the smallest valid ZIP file.
    EXPECT_EQ(arsiv->size(), 22);
    EXPECT_TRUE(ZipArsiv::oku(*arsiv).empty());
}

TEST_F(ZipArsivTest, DiskteKlasorVeDosyalarAdlariylaGirer)
{
    yaz(yol("veri/morvena2.db"), "SQLite format 3");
    yaz(yol("veri/kagit_resim/12/5.jpeg"), QByteArray(3000, 'j'));
    yaz(yol("veri/kagit_resim/13/6.jpeg"), QByteArray(100, 'k'));
    QDir().mkpath(yol("veri/kagit_resim/bos"));
    // An even second, because the ZIP time stamp counts in steps of two; an odd one could come
    // back changed.
    const QDateTime eski = QDateTime::fromSecsSinceEpoch(1700000000);
    {
        QFile f(yol("veri/morvena2.db"));
        ASSERT_TRUE(f.open(QIODevice::ReadWrite));
        f.setFileTime(eski, QFileDevice::FileModificationTime);
    }

    ZipArsiv::diskteOlustur(yol("yedek.myd"), {yol("veri/morvena2.db")}, {yol("veri/kagit_resim")});

    int kod = 0;
    zip_t* za = zip_open(QFile::encodeName(yol("yedek.myd")).constData(), ZIP_RDONLY, &kod);
    ASSERT_TRUE(za);
    std::vector<QString> adlar;
    for (zip_int64_t i = 0; i < zip_get_num_entries(za, 0); ++i)
        adlar.push_back(QString::fromUtf8(zip_get_name(za, zip_uint64_t(i), 0)));
    zip_stat_t st;
    ASSERT_EQ(zip_stat(za, "morvena2.db", 0, &st), 0);
    EXPECT_EQ(st.mtime, eski.toSecsSinceEpoch());
    zip_close(za);
    // Files and folders are stored under their own last name, not their full path. Entries are
    // sorted, folders end in "/", and the empty folder has an entry too, without which it would be
    // lost on extraction.
    const std::vector<QString> beklenen = {
        "kagit_resim/12/", "kagit_resim/12/5.jpeg", "kagit_resim/13/", "kagit_resim/13/6.jpeg",
        "kagit_resim/bos/", "morvena2.db",
    };
    EXPECT_EQ(adlar, beklenen);

    ZipArsiv::ac(yol("geri"), yol("yedek.myd"));
    auto kaynak = agac(yol("veri"));
    EXPECT_EQ(agac(yol("geri")), kaynak);
}

TEST_F(ZipArsivTest, DiskteOlusturmaHatasiEskiArsiviBozmaz)
{
    yaz(yol("eski.zip"), "eski arşiv");
    yaz(yol("var.txt"), "var");
    // The first file exists and the second does not, so the failure comes with part of the input
    // usable; the old archive must still keep its bytes.
    EXPECT_THROW(ZipArsiv::diskteOlustur(yol("eski.zip"), {yol("var.txt"), yol("yok.txt")}, {}), ZipArsiv::Hata);
    EXPECT_THROW(ZipArsiv::diskteOlustur(yol("eski.zip"), {}, {yol("yok_klasor")}), ZipArsiv::Hata);
    EXPECT_EQ(oku(yol("eski.zip")), QByteArray("eski arşiv"));
    // A missing parent folder is an error; it is not created.
    EXPECT_THROW(ZipArsiv::diskteOlustur(yol("olmayan/klasor/a.zip"), {yol("var.txt")}, {}), ZipArsiv::Hata);
}

TEST_F(ZipArsivTest, AcmaVarOlanDosyanınYerineYazar)
{
    yaz(yol("hedef/a.txt"), "eski");
    yaz(yol("hedef/kalan.txt"), "dokunulmaz");
    const auto arsiv = ZipArsiv::bellekteOlustur({{"a.txt", "yeni"}, {"alt/b.txt", "b"}});
    yaz(yol("a.zip"), *arsiv);
    ZipArsiv::ac(yol("hedef"), yol("a.zip"));
    // Extraction overwrites files of the same name, creates the folders it needs and leaves other
    // files alone.
    const std::map<QString, QByteArray> beklenen = {
        {"a.txt", "yeni"}, {"alt", "/"}, {"alt/b.txt", "b"}, {"kalan.txt", "dokunulmaz"}};
    EXPECT_EQ(agac(yol("hedef")), beklenen);
}

// Each of these must extract nothing at all, inside or outside the target folder.
TEST_F(ZipArsivTest, ZararliArsivHicbirSeyAcmaz)
{
    struct Durum {
        const char* ad;
        std::function<QByteArray()> arsiv;
        ZipArsiv::AcmaSiniri sinir;
    };
    const QByteArray iyi = "iyi";
    // Most rows put a good entry before the bad one, so extracting while checking would leave
    // iyi.txt behind. The limits are entry count, then total unpacked size: three entries exceed
    // 2, and 600 + 600 = 1200 exceeds 1000 although each entry alone would fit.
    const std::vector<Durum> durumlar = {
        {"ust klasore cikan", [&] { return hamArsiv({{"iyi.txt", iyi}, {"../kacak.txt", "x"}}); }, {}},
        {"icerden ust klasore cikan", [&] { return hamArsiv({{"iyi.txt", iyi}, {"a/../../kacak.txt", "x"}}); }, {}},
        {"mutlak yol", [&] { return hamArsiv({{"iyi.txt", iyi}, {"/tmp/kacak.txt", "x"}}); }, {}},
        {"ters bolu", [&] { return hamArsiv({{"iyi.txt", iyi}, {"..\\kacak.txt", "x"}}); }, {}},
        {"surucu harfi", [&] { return hamArsiv({{"iyi.txt", iyi}, {"C:/kacak.txt", "x"}}); }, {}},
        {"denetim karakteri", [&] { return hamArsiv({{"iyi.txt", iyi}, {"a\nb.txt", "x"}}); }, {}},
        {"baglanti", [&] { return hamArsiv({{"iyi.txt", iyi}, {"bag", "/etc", true}}); }, {}},
        {"girdi sayisi siniri", [&] { return hamArsiv({{"a", "1"}, {"b", "2"}, {"c", "3"}}); }, {2, 1 << 20}},
        {"boyut siniri", [&] { return hamArsiv({{"a", QByteArray(600, 'a')}, {"b", QByteArray(600, 'b')}}); }, {10, 1000}},
        {"kesik", [&] { const QByteArray t = hamArsiv({{"iyi.txt", QByteArray(4000, 'i')}}); return t.left(t.size() / 2); }, {}},
        {"kesik veri", [&] { QByteArray t = hamArsiv({{"iyi.txt", QByteArray(4000, 'i')}}); t.remove(100, 50); return t; }, {}},
        {"arsiv degil", [&] { return QByteArray("bu bir zip arşivi değil"); }, {}},
        {"bos dosya", [&] { return QByteArray(); }, {}},
    };
    for (const Durum& d : durumlar) {
        SCOPED_TRACE(d.ad);
        QTemporaryDir alan;
        // The target lies two levels down, so an entry that climbs out with "../" still lands
        // inside alan, where the listing would reveal it.
        const QString hedef = alan.path() + "/ic/hedef";
        yaz(hedef + "/onceki.txt", "önceki");
        yaz(alan.path() + "/a.zip", d.arsiv());
        // Taken after the archive is written, so that a.zip itself appears in both listings.
        const auto once = agac(alan.path());
        EXPECT_THROW(ZipArsiv::ac(hedef, alan.path() + "/a.zip", d.sinir), ZipArsiv::Hata);
        EXPECT_EQ(agac(alan.path()), once);
        // The absolute path would land outside alan, where the listing cannot see it.
        EXPECT_FALSE(QFileInfo::exists("/tmp/kacak.txt"));
    }
}

TEST_F(ZipArsivTest, DosyaYerindeKlasorVarsaHicbirSeyAcmaz)
{
    // A folder stands where the archive has the file a.txt. The entry b.txt comes first and has no
    // conflict, yet it must not be extracted either.
    QDir().mkpath(yol("hedef/a.txt"));
    yaz(yol("a.zip"), *ZipArsiv::bellekteOlustur({{"b.txt", "b"}, {"a.txt", "a"}}));
    EXPECT_THROW(ZipArsiv::ac(yol("hedef"), yol("a.zip")), ZipArsiv::Hata);
    const std::map<QString, QByteArray> beklenen = {{"a.txt", "/"}};
    EXPECT_EQ(agac(yol("hedef")), beklenen);
}

TEST_F(ZipArsivTest, BozukBaytlarOkunamaz)
{
    // The bytes begin with the signature of a ZIP entry, so a check of the first bytes alone would
    // accept them.
    EXPECT_THROW(ZipArsiv::oku(QByteArray("PK\x03\x04 kesik", 11)), ZipArsiv::Hata);
    EXPECT_THROW(ZipArsiv::oku(QByteArray()), ZipArsiv::Hata);
}
