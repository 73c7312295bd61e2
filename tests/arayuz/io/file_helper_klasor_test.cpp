/*
 * Checks the file helper's rules for folders, names and plain file operations against a real
 * temporary directory. The fixture points the helper's documents folder at a directory inside that
 * root, so anything that climbs out of it lands where the test can look. Name rules need no disk
 * and are tested as tables of input and expected text. The documents folder and the free-space
 * measurer are process-wide settings, so each fixture test sets what it needs and TearDown puts
 * the defaults back.
 */
#include "arayuz/io/helper/file_helper.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace file_helper_klasor_test {

namespace {

QByteArray oku(const QString& yol)
{
    QFile f(yol);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<yok>");
}

// Creates the parent folders first, so tests can name deep paths directly. It returns void because
// ASSERT_TRUE needs that; a failed open ends only this helper, and the calling test goes on.
void yaz(const QString& yol, const QByteArray& bayt)
{
    QDir().mkpath(QFileInfo(yol).path());
    QFile f(yol);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bayt);
}

class FileHelperKlasorTest : public ::testing::Test {
protected:
    QTemporaryDir kok;
    QString belgeler;
    void SetUp() override
    {
        // The folder is only named here, not created, so the first getKlasor call has to make the
        // whole path.
        belgeler = kok.path() + "/Belgeler";
        FileHelper::setBelgelerKlasoru(belgeler);
    }
    void TearDown() override
    {
        FileHelper::setBelgelerKlasoru({});
        FileHelper::setBosAlanOlcer({});
    }
};

}

TEST_F(FileHelperKlasorTest, UygulamaKlasorleriBelgelerAltindaKurulur)
{
    // The result is the documents folder, "/", the given name and one more "/", with nothing
    // tidied. "kagit_resim/" therefore becomes "/kagit_resim//", and callers can append a file
    // name directly.
    const struct {
        QString ad;
        QString beklenen;
    } durumlar[] = {
        {"gecici", "/gecici/"},
        {"kagit_resim/", "/kagit_resim//"},
        {"kagit_resim/240000000012/", "/kagit_resim/240000000012//"},   // the doubled "/" stays in the text
        {"ozel_dil", "/ozel_dil/"},
        {"ozel_dil/genel", "/ozel_dil/genel/"},
        {"on_bellek", "/on_bellek/"},
        {"form_uyari_resim", "/form_uyari_resim/"},
        {"Kullanim", "/Kullanim/"},
    };
    for (const auto& d : durumlar) {
        const QString yol = FileHelper::getKlasor(d.ad);
        EXPECT_EQ(yol, belgeler + d.beklenen);
        EXPECT_TRUE(QFileInfo(yol).isDir()) << yol.toStdString();
        EXPECT_EQ(FileHelper::getKlasor(d.ad), yol);   // a second call finds it
    }
    // Writes through the path with the doubled slash and reads through the plain one, which shows
    // that both reach the same file.
    yaz(FileHelper::getKlasor("kagit_resim/240000000012/") + "5.jpeg", "resim");
    EXPECT_EQ(oku(belgeler + "/kagit_resim/240000000012/5.jpeg"), QByteArray("resim"));
}

TEST_F(FileHelperKlasorTest, DisariCikanKlasorAdiReddedilir)
{
    // Each name is absolute or leads outside the documents folder. "a/../../disari" goes down one
    // level and up two, so looking only at the start would miss it. Backslash forms are refused as
    // well, even where a backslash is an ordinary character in a name.
    for (const char* ad : {"../disari", "a/../../disari", "/mutlak", "..\\disari", "..", "\\\\sunucu\\pay"})
        EXPECT_THROW(FileHelper::getKlasor(ad), DosyaHatasi) << ad;
    // The refusal has to come before any folder is made; "../disari" would have ended up exactly
    // here.
    EXPECT_FALSE(QFileInfo::exists(kok.path() + "/disari"));
}

TEST_F(FileHelperKlasorTest, GeciciKlasorIstenirseBosalir)
{
    // A plain call keeps what is in the folder; only passing true empties it, subfolders included.
    // The folder itself stays and its path doesn't change, so a path obtained earlier remains
    // usable.
    const QString gecici = FileHelper::getGeciciKlasor();
    yaz(gecici + "yedek.myd", "eski");
    yaz(gecici + "alt/a.txt", "a");
    EXPECT_EQ(FileHelper::getGeciciKlasor(), gecici);
    EXPECT_TRUE(QFileInfo::exists(gecici + "yedek.myd"));
    EXPECT_EQ(FileHelper::getGeciciKlasor(true), gecici);
    EXPECT_TRUE(QFileInfo(gecici).isDir());
    EXPECT_TRUE(QDir(gecici).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden));
}

TEST_F(FileHelperKlasorTest, BosaltmaYalnizcaUygulamaKlasorlerinde)
{
    // Emptying is destructive, so it is refused outside the application's folders, for the
    // documents root itself, for an empty path and for a folder that doesn't exist.
    // "gecici/../../baska" begins like an allowed path but resolves to the outside folder, whose
    // file must survive.
    yaz(kok.path() + "/baska/degerli.txt", "dokunma");
    EXPECT_THROW(FileHelper::klasoruBosalt(kok.path() + "/baska"), DosyaHatasi);
    EXPECT_THROW(FileHelper::klasoruBosalt(belgeler), DosyaHatasi);
    EXPECT_THROW(FileHelper::klasoruBosalt(belgeler + "/gecici/../../baska"), DosyaHatasi);
    EXPECT_THROW(FileHelper::klasoruBosalt(""), DosyaHatasi);
    EXPECT_THROW(FileHelper::klasoruBosalt(belgeler + "/olmayan"), DosyaHatasi);
    EXPECT_EQ(oku(kok.path() + "/baska/degerli.txt"), QByteArray("dokunma"));
}

TEST(FileHelperAd, UzantiVeResimDenetimi)
{
    // The extension is what follows the last dot in the last path segment, so the dot in
    // "/ev/a.b/" doesn't count. A dot at the very start or end gives none. The extension keeps its
    // case, while the image test ignores it: "JPG" is returned as written and still counts as an
    // image.
    const struct {
        const char* yol;
        const char* uzanti;
        bool resim;
    } durumlar[] = {
        {"rapor.pdf", "pdf", false},
        {"arsiv.tar.gz", "gz", false},
        {"C:\\Users\\a\\Resim.JPG", "JPG", true},
        {"/ev/a.b/foto.jpeg", "jpeg", true},
        {"/ev/a.b/uzantisiz", "", false},
        {"tarama.Bmp", "Bmp", true},
        {"kare.png", "png", true},
        {"hareketli.gif", "gif", false},
        {".profile", "", false},
        {"nokta.", "", false},
        {"", "", false},
    };
    for (const auto& d : durumlar) {
        EXPECT_EQ(FileHelper::getDosyaUzantiNoktasiz(QString::fromUtf8(d.yol)), QString::fromUtf8(d.uzanti)) << d.yol;
        EXPECT_EQ(FileHelper::isResimDosyasi(QString::fromUtf8(d.yol)), d.resim) << d.yol;
    }
    EXPECT_FALSE(FileHelper::isResimDosyasi(std::nullopt));
}

TEST(FileHelperAd, DisaridanGelenAdTekGuvenliParcaOlur)
{
    // Separators and forbidden characters are dropped, not replaced, and dots at the start and
    // dots or spaces at the end go too. "../../etc/passwd" loses its slashes to become
    // "....etcpasswd", then its leading dots. If nothing is left, the name is "dosya". Windows
    // device names get an underscore in front, whatever their case or extension.
    const struct {
        QString ad;
        QString beklenen;
    } durumlar[] = {
        {"9/A Sınıfı Karnesi.pdf", "9A Sınıfı Karnesi.pdf"},
        {"../../etc/passwd", "etcpasswd"},
        {"..\\..\\Windows\\win.ini", "Windowswin.ini"},
        {"..", "dosya"},
        {".", "dosya"},
        {"", "dosya"},
        {"   ", "dosya"},
        {"ad. . ", "ad"},
        {".gizli", "gizli"},
        {"CON.txt", "_CON.txt"},
        {"lpt1", "_lpt1"},
        {"rapor\u202Efdp.exe", "raporfdp.exe"},
        {QString("sat\nır\t1\x01.txt"), "satır1.txt"},
        {"a<b>c:d\"e|f?g*h.csv", "abcdefgh.csv"},
        {"Öğrenci Şükrü İğdır.xlsx", "Öğrenci Şükrü İğdır.xlsx"},
    };
    for (const auto& d : durumlar)
        EXPECT_EQ(FileHelper::guvenliAd(d.ad), d.beklenen) << d.ad.toStdString();

    // The limit counts UTF-8 bytes, not letters. This letter takes two, so the name is 604 bytes
    // long; after the cut at most 98 letters fit beside the four bytes of ".pdf", which must
    // survive.
    const QString uzun = QString(300, QChar(0x015F)) + ".pdf";
    const QString kisa = FileHelper::guvenliAd(uzun);
    EXPECT_LE(kisa.toUtf8().size(), 200);
    EXPECT_TRUE(kisa.endsWith(".pdf"));
    // Builds 120 emoji by replacing each placeholder with a full surrogate pair, 480 bytes in
    // UTF-8. Cutting between the halves of a pair would leave a high surrogate at the end, which
    // is not valid text.
    const QString emoji = QString(120, QChar(0xD83D)).replace(QChar(0xD83D), QString::fromUtf8("😀"));
    EXPECT_FALSE(FileHelper::guvenliAd(emoji).back().isHighSurrogate());

    EXPECT_EQ(FileHelper::guvenliYol("/klasor/", "../a.txt"), "/klasor/a.txt");
}

// A name in a notice reads as it is spelled, and leaves the sentence around it as written.
TEST(FileHelperAd, BildirimdekiAdYazildigiGibiOkunur)
{
    const QString fsi(QChar(0x2068)), pdi(QChar(0x2069));
    // Direction controls are dropped, while each line or paragraph break becomes one space, so
    // "\r\n" leaves two. This differs from guvenliAd, which removes breaks altogether. Only names
    // that contain right-to-left letters are wrapped in the isolate pair; the others come back
    // without extra characters.
    const struct {
        QString ad;
        QString beklenen;
    } durumlar[] = {
        {"rapor\u202Efdp.mvca", "raporfdp.mvca"},
        {"a\u202Bb\u202Ac\u2067d\u2069\u200Fe\u200E\u061C.mft", "abcde.mft"},
        {QString("iki\nsatir\r\n.mvca"), "iki satir  .mvca"},
        {"ayrac\u2028paragraf\u2029.mvca", "ayrac paragraf .mvca"},
        {"Öğrenci Şükrü.mvca", "Öğrenci Şükrü.mvca"},
        // Right-to-left letters keep their own order inside an isolate.
        {"\u0645\u0641\u062A\u0627\u062D.mvca", fsi + "\u0645\u0641\u062A\u0627\u062D.mvca" + pdi},
        {"\u202E\u05D0.mvca", fsi + "\u05D0.mvca" + pdi},
    };
    for (const auto& d : durumlar)
        EXPECT_EQ(FileHelper::gorunenAd(d.ad), d.beklenen) << d.ad.toStdString();
}

TEST_F(FileHelperKlasorTest, GeciciDosyaOzelKlasoreYazilir)
{
    const QString yol = FileHelper::dosyaYazGecici("birinci", "../9/A Raporu.pdf");
    const QFileInfo bilgi(yol);
    EXPECT_EQ(bilgi.fileName(), "9A Raporu.pdf");
    EXPECT_EQ(bilgi.path(), FileHelper::geciciDizin());
    // The file goes into a folder of its own and not straight into the system's shared temporary
    // directory. The permission check below requires that group and others have no rights on it.
    EXPECT_NE(QDir::cleanPath(bilgi.path()), QDir::cleanPath(QDir::tempPath()));
    const QFileInfo dizin(FileHelper::geciciDizin());
    EXPECT_EQ(dizin.permissions() & (QFileDevice::ReadGroup | QFileDevice::ReadOther | QFileDevice::WriteGroup |
                                     QFileDevice::WriteOther | QFileDevice::ExeGroup | QFileDevice::ExeOther),
              QFileDevice::Permissions());
    // The same name gives the same path and replaces the content, so a caller can't count on an
    // earlier temporary file once the name is used again.
    EXPECT_EQ(FileHelper::dosyaYazGecici("ikinci", "../9/A Raporu.pdf"), yol);
    EXPECT_EQ(oku(yol), QByteArray("ikinci"));
}

TEST_F(FileHelperKlasorTest, SilmeKopyalamaTasima)
{
    const QString a = kok.path() + "/a.txt";
    const QString b = kok.path() + "/alt/b.txt";
    yaz(a, "a içeriği");
    yaz(b, "eski b");

    // Copying replaces an existing target and returns the target's path; the source stays.
    EXPECT_EQ(FileHelper::dosyayiKopyala(a, b), b);
    EXPECT_EQ(oku(b), QByteArray("a içeriği"));
    EXPECT_EQ(oku(a), QByteArray("a içeriği"));

    // A copy whose source doesn't exist must fail without touching the target. The next call shows
    // that the target's parent folders are not created on demand.
    EXPECT_THROW(FileHelper::dosyayiKopyala(kok.path() + "/yok.txt", b), DosyaHatasi);
    EXPECT_EQ(oku(b), QByteArray("a içeriği"));
    EXPECT_THROW(FileHelper::dosyayiKopyala(a, kok.path() + "/olmayan/klasor/c.txt"), DosyaHatasi);

    // The source gets new content first, otherwise a move that did nothing would look the same as
    // one that worked. The second move finds no source and must leave the target alone.
    yaz(a, "taşınan");
    EXPECT_EQ(FileHelper::dosyayiTasi(a, b), b);
    EXPECT_FALSE(QFileInfo::exists(a));
    EXPECT_EQ(oku(b), QByteArray("taşınan"));
    EXPECT_THROW(FileHelper::dosyayiTasi(a, b), DosyaHatasi);
    EXPECT_EQ(oku(b), QByteArray("taşınan"));

    FileHelper::silDosya(b);
    EXPECT_FALSE(QFileInfo::exists(b));
    // Deleting a file that is already gone is no error, so callers needn't check first. A folder
    // is refused even when empty, as "alt" is by now.
    EXPECT_NO_THROW(FileHelper::silDosya(b));
    EXPECT_THROW(FileHelper::silDosya(kok.path() + "/alt"), DosyaHatasi);
    EXPECT_TRUE(QFileInfo(kok.path() + "/alt").isDir());
}

TEST_F(FileHelperKlasorTest, DoluDiskeKopyaHedefiBozmaz)
{
    // A path still to be made is measured at its nearest existing folder.
    EXPECT_GT(FileHelper::bosAlan(kok.path() + "/henuz/yok/dosya.txt"), 0);
    const QString a = kok.path() + "/a.txt";
    const QString b = kok.path() + "/b.txt";
    yaz(a, QByteArray(5000, 'a'));
    yaz(b, "eski b");
    // The measurer claims 100 free bytes against a source of 5,000. The copy must stop with both
    // figures in the error and leave the old target as it was.
    FileHelper::setBosAlanOlcer([](const QString&) { return int64_t(100); });
    try {
        FileHelper::dosyayiKopyala(a, b);
        ADD_FAILURE() << "copied onto a full disk";
    } catch (const DiskDoluHatasi& e) {
        EXPECT_EQ(e.gereken, 5000);
        EXPECT_EQ(e.bos, 100);
    }
    EXPECT_EQ(oku(b), QByteArray("eski b"));
    // A measurer that answers -1 doesn't block the copy; the write goes ahead and replaces the
    // target.
    FileHelper::setBosAlanOlcer([](const QString&) { return int64_t(-1); });
    EXPECT_EQ(FileHelper::dosyayiKopyala(a, b), b);
    EXPECT_EQ(oku(b), QByteArray(5000, 'a'));
}

TEST(FileHelperAd, MetinBaytlari)
{
    EXPECT_EQ(FileHelper::getUint8ListFromString(QString(QChar(0x015F))), QByteArray("\xC5\x9F"));
    EXPECT_EQ(dosyaTypeFromIndex(0), DosyaType::any);
    EXPECT_EQ(dosyaTypeFromIndex(2), DosyaType::image);
    EXPECT_EQ(dosyaTypeFromIndex(9), DosyaType::custom);
    EXPECT_EQ(dosyaTypeMetin(DosyaType::media), "DosyaType.media");
    EXPECT_EQ(resimTypeMetin(ResimType::jpeg), "ResimType.jpeg");
}

}  // namespace file_helper_klasor_test
