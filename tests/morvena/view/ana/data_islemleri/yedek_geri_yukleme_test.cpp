/*
 * Drives making a backup, restoring one, and tidying up after either was cut short, from raw
 * archive bytes up to the dialogs on the screens. The free helpers build outsized or malformed
 * archives and edited databases; the fixtures open the screens and start operations. The tests
 * that expect a refusal dump rows, images and folders first and compare them afterwards, so a
 * right error code is not enough if something moved. The step hook, the size ceiling and the clock
 * are set through static calls, which is why the fixture's teardown clears them before the next
 * test.
 */
#include "yedek_ortami.h"

#include "destek/dialog_tuslari.h"

#include "morvena/core/dil.h"
#include "morvena/view/ana/data_islemleri/data_islemleri_controller.h"
#include "morvena/view/ana/data_islemleri/data_islemleri_ekran.h"
#include "morvena/view/ana/data_islemleri/manuel_yedekleme_controller.h"
#include "morvena/view/ana/data_islemleri/manuel_yedekleme_ekran.h"
#include "morvena/view/ana/data_islemleri/yedek_geri_yukleme_servis.h"
#include "morvena/view/ana/data_islemleri/yedekleme_helper.h"

#include "morvenamodel/model/cevap_anahtari/cevap_anahtari_db_tablo.h"
#include "morvenamodel/model/ogrenci/ogrenci_db_tablo.h"
#include "morvenamodel/model/optik_form/optik_form_db_tablo.h"
#include "morvenamodel/model/sonuc/sonuc_db_tablo.h"

#include "arayuz/ayar/dil/dil_genel.h"
#include "arayuz/ayar/ayar_servis.h"
#include "arayuz/ayar/genel_ayar.h"
#include "arayuz/core/zaman_helper.h"
#include "arayuz/io/helper/cumle_extension.h"
#include "arayuz/io/zip/zip_arsiv.h"
#include "destek/deger_sinir_durumlari.h"
#include "destek/kucuk_disk.h"

#include <QProcess>
#include <QTest>
#include <QTimeZone>
#include <QRandomGenerator>

#include <zip.h>

#include <algorithm>
#include <cstring>
#include <ctime>
#include <set>

namespace {

// Lists entry names through libzip itself, so the check does not lean on the program's own reader.
// The result is a set: order and repeated names do not show in it.
std::set<QString> girdiAdlari(const QString& arsiv)
{
    std::set<QString> adlar;
    zip_t* za = zip_open(QFile::encodeName(arsiv).constData(), ZIP_RDONLY, nullptr);
    // EXPECT and not ASSERT, since a fatal assertion can only stand in a function returning void;
    // the early return below takes its place.
    EXPECT_NE(za, nullptr);
    if (!za)
        return adlar;
    for (zip_int64_t i = 0; i < zip_get_num_entries(za, 0); ++i)
        adlar.insert(QString::fromUtf8(zip_get_name(za, zip_uint64_t(i), 0)));
    // Closes the archive without writing anything back.
    zip_discard(za);
    return adlar;
}

struct HamGirdi {
    QByteArray ad;
    QByteArray bayt;
    // Marks the entry as a symbolic link, with `bayt` as the path it points to.
    bool baglanti = false;
    bool depola = false;   // stored as it is, as our writer stores images
};

// An archive written entry by entry, for names and attributes our writer never produces.
void hamArsiv(const QString& yol, const std::vector<HamGirdi>& girdiler)
{
    QFile::remove(yol);
    int kod = 0;
    zip_t* za = zip_open(QFile::encodeName(yol).constData(), ZIP_CREATE | ZIP_TRUNCATE, &kod);
    // A failing ASSERT leaves only this helper. The calling test runs on with whatever lies at
    // `yol`, and is marked as failed.
    ASSERT_NE(za, nullptr);
    for (const HamGirdi& g : girdiler) {
        // The last argument 0 leaves the buffer with the caller, and libzip reads it only in
        // zip_close. The entries must therefore outlive this loop, which the caller's vector does.
        zip_source_t* s = zip_source_buffer(za, g.bayt.constData(), zip_uint64_t(g.bayt.size()), 0);
        const zip_int64_t i = zip_file_add(za, g.ad.constData(), s, ZIP_FL_ENC_RAW);
        ASSERT_GE(i, 0);
        if (g.depola)
            zip_set_file_compression(za, zip_uint64_t(i), ZIP_CM_STORE, 0);
        // 0120777 is the Unix mode of a symbolic link, type 0120000 with permissions 0777. Zip
        // keeps that mode in the upper 16 bits of the external attributes, hence the shift.
        if (g.baglanti)
            zip_file_set_external_attributes(za, zip_uint64_t(i), 0, ZIP_OPSYS_UNIX, (0120777u) << 16);
    }
    ASSERT_EQ(zip_close(za), 0);
}

// The entry of a bomb: its first bytes, then zeros handed to the zip writer a piece at a time,
// never held whole.
struct SifirGirdisi {
    // Length of the whole entry before packing, with `bas` counted in.
    zip_uint64_t toplam = 0;
    QByteArray bas{};
    // Read position, put back to 0 by each open.
    zip_uint64_t konum = 0;
    // Needs zip_error_init before the source is used and zip_error_fini after the archive is
    // closed.
    zip_error_t hata{};
};

// The callback libzip asks for an entry's bytes. It computes them from the position alone, so an
// entry of a gigabyte costs no more memory than one of a few bytes.
zip_int64_t sifirOku(void* durum, void* veri, zip_uint64_t uzunluk, zip_source_cmd_t komut)
{
    auto* g = static_cast<SifirGirdisi*>(durum);
    switch (komut) {
    case ZIP_SOURCE_OPEN: g->konum = 0; return 0;
    case ZIP_SOURCE_READ: {
        // Near the end only the rest is given: with 10 bytes in all, 8 of them read and 4096 asked
        // for, n is 2. The next call returns 0, which libzip takes as the end of the data.
        const zip_uint64_t n = std::min(uzunluk, g->toplam - g->konum);
        auto* hedef = static_cast<char*>(veri);
        for (zip_uint64_t i = 0; i < n; ++i) {
            const zip_uint64_t k = g->konum + i;
            // Positions inside `bas` give its bytes, all later ones a zero. With four bytes in
            // `bas`, position 3 is its last byte and position 4 the first zero.
            hedef[i] = k < zip_uint64_t(g->bas.size()) ? g->bas[qsizetype(k)] : '\0';
        }
        g->konum += n;
        return zip_int64_t(n);
    }
    case ZIP_SOURCE_CLOSE: return 0;
    case ZIP_SOURCE_STAT: {
        auto* st = static_cast<zip_stat_t*>(veri);
        zip_stat_init(st);
        st->size = g->toplam;
        st->mtime = time(nullptr);
        // Tells libzip which fields of the answer count; the size is known before a byte is read.
        st->valid |= ZIP_STAT_SIZE | ZIP_STAT_MTIME;
        return sizeof(zip_stat_t);
    }
    case ZIP_SOURCE_ERROR: return zip_error_to_data(&g->hata, veri, uzunluk);
    // Nothing to free: the state belongs to the function that built the archive, not to the
    // source.
    case ZIP_SOURCE_FREE: return 0;
    case ZIP_SOURCE_SUPPORTS:
        // The list ends at -1. Seeking is not offered, so the entry can only be read from front to
        // back.
        return zip_source_make_command_bitmap(ZIP_SOURCE_OPEN, ZIP_SOURCE_READ, ZIP_SOURCE_CLOSE, ZIP_SOURCE_STAT,
                                              ZIP_SOURCE_ERROR, ZIP_SOURCE_FREE, -1);
    default: zip_error_set(&g->hata, ZIP_ER_OPNOTSUPP, 0); return -1;
    }
}

// A valid database and one image of `sifir` zeros: a backup in every way but its size.
void sifirArsivi(const QString& yol, const QByteArray& db, zip_uint64_t sifir)
{
    QFile::remove(yol);
    int kod = 0;
    zip_t* za = zip_open(QFile::encodeName(yol).constData(), ZIP_CREATE | ZIP_TRUNCATE, &kod);
    ASSERT_NE(za, nullptr);
    ASSERT_GE(zip_file_add(za, "morvena2.db", zip_source_buffer(za, db.constData(), zip_uint64_t(db.size()), 0), 0), 0);
    // A local is enough here, because zip_close, which runs the callback, comes before the
    // function returns.
    SifirGirdisi g{sifir, {}, 0, {}};
    zip_error_init(&g.hata);
    zip_source_t* s = zip_source_function(za, &sifirOku, &g);
    const zip_int64_t i = zip_file_add(za, "12/5.jpeg", s, 0);
    ASSERT_GE(i, 0);
    // Level 9 packs the zeros as tightly as deflate can, which makes the gap between the file and
    // what it unpacks to as wide as possible.
    zip_set_file_compression(za, zip_uint64_t(i), ZIP_CM_DEFLATE, 9);
    ASSERT_EQ(zip_close(za), 0);
    zip_error_fini(&g.hata);
}

// A valid database and `adet` image entries of `boyut` bytes: a JPEG's start, `rastgele` bytes that
// no zip shrinks, then zeros. How far it packs is set by `rastgele`.
void oranliArsiv(const QString& yol, const QByteArray& db, int adet, zip_uint64_t boyut, qsizetype rastgele)
{
    QFile::remove(yol);
    int kod = 0;
    zip_t* za = zip_open(QFile::encodeName(yol).constData(), ZIP_CREATE | ZIP_TRUNCATE, &kod);
    ASSERT_NE(za, nullptr);
    ASSERT_GE(zip_file_add(za, "morvena2.db", zip_source_buffer(za, db.constData(), zip_uint64_t(db.size()), 0), 0), 0);
    // The writer reads the entries when it closes the archive.
    std::vector<std::unique_ptr<SifirGirdisi>> girdiler;
    for (int n = 0; n < adet; ++n) {
        // Each state sits in a heap block of its own. libzip keeps the raw pointer, and states
        // held by value would move whenever the vector grows.
        auto g = std::make_unique<SifirGirdisi>(SifirGirdisi{boyut, QByteArray("\xFF\xD8\xFF\xE0", 4), 0, {}});
        // Rounded down to a multiple of 4, since the generator fills whole 32-bit numbers: 44,273
        // asked for gives 44,272.
        QByteArray dolgu(rastgele / 4 * 4, Qt::Uninitialized);
        // The entry's number is the seed, so the images differ from each other and come out the
        // same in every run.
        QRandomGenerator(uint(n)).fillRange(reinterpret_cast<quint32*>(dolgu.data()), dolgu.size() / 4);
        g->bas += dolgu;
        zip_error_init(&g->hata);
        zip_source_t* s = zip_source_function(za, &sifirOku, g.get());
        const zip_int64_t i = zip_file_add(za, QStringLiteral("12/%1.jpeg").arg(n).toUtf8().constData(), s, 0);
        ASSERT_GE(i, 0);
        // Level 1 is deflate's quickest, which counts when hundreds of megabytes go through it.
        // The packing ratio the caller checks depends on this level too.
        zip_set_file_compression(za, zip_uint64_t(i), ZIP_CM_DEFLATE, 1);
        girdiler.push_back(std::move(g));
    }
    ASSERT_EQ(zip_close(za), 0);
    for (auto& g : girdiler)
        zip_error_fini(&g->hata);
}

// The small JPEG with the sides its frame header claims set to these.
QByteArray kenarliJpeg(int genislik, int yukseklik)
{
    QByteArray b = kucukJpeg();
    // FF C0 opens a JPEG's frame header. Two bytes of length and one of precision follow the
    // marker, so the height starts at offset 5 and the width at offset 7.
    const qsizetype sof = b.indexOf(QByteArray("\xFF\xC0", 2));
    EXPECT_GT(sof, 0);
    // Both sides are stored with the high byte first: 300 is 0x012C and becomes 01 2C. Only the
    // claim changes; the picture data stays as it was.
    b[sof + 5] = char(yukseklik >> 8);
    b[sof + 6] = char(yukseklik & 0xff);
    b[sof + 7] = char(genislik >> 8);
    b[sof + 8] = char(genislik & 0xff);
    return b;
}

// `boyut` bytes of noise after a JPEG's start of image and first marker.
QByteArray jpegBasliGurultu(qsizetype boyut)
{
    QByteArray b(boyut / 4 * 4, Qt::Uninitialized);
    // A fixed seed gives the same noise in every run, so a failure can be repeated.
    QRandomGenerator(99).fillRange(reinterpret_cast<quint32*>(b.data()), b.size() / 4);
    // The four bytes of the JPEG start replace the first four of the noise, so the length stays as
    // asked for, rounded down to a multiple of 4.
    return QByteArray("\xFF\xD8\xFF\xE0", 4) + b.mid(4);
}

// The archive with its database changed by the statements (and stamped `surum` when given), every
// other entry as it was.
QByteArray veritabaniDegisti(const QByteArray& arsiv, const QString& calisma, const std::string& sql, int surum = -1)
{
    std::vector<ZipArsiv::Girdi> girdiler = ZipArsiv::oku(arsiv);
    // This file stays behind after the call, and some tests read it as the expected database. It
    // always belongs to the latest call, so it must be read or copied before the next one.
    const QString yol = calisma + QStringLiteral("/degisen.db");
    for (ZipArsiv::Girdi& g : girdiler) {
        if (g.ad != QLatin1String("morvena2.db"))
            continue;
        QFile::remove(yol);
        yaz(yol, g.bayt);
        {
            // The inner block closes the connection before the file is read back, so that the
            // bytes taken are those of a finished database.
            SqliteBaglanti db;
            db.acHam(yol);
            if (!sql.empty())
                db.calistirBetik(sql);
            // Zero is a stamp a test may want, so only a negative number means "leave it alone".
            if (surum >= 0)
                db.setKullaniciSurumu(surum);
        }
        g.bayt = oku(yol);
    }
    // If the archive cannot be built the result is empty, and the table-driven tests check for
    // that before they use it.
    return ZipArsiv::bellekteOlustur(girdiler).value_or(QByteArray());
}

using Dokum = std::map<std::string, std::vector<SqlMap>>;

// Every row of every table of a database file, in id order.
Dokum dosyaDokumu(const QString& yol)
{
    SqliteBaglanti db;
    db.acHam(yol, true);
    Dokum d;
    // One table, named by GonderilmemisKayit, is left out, so that the result can be compared with
    // the tables of dokum(). Sorting by `a` makes two dumps equal whatever order the rows were
    // written in.
    for (const auto& tablo : db.tablolar())
        if (tablo != GonderilmemisKayit::tablo)
            d[tablo] = db.sorgula("SELECT * FROM " + tablo + " ORDER BY a");
    return d;
}

// What a refused restore must leave byte for byte: every file of the databases folder. A restore
// undone after the swap puts the same rows back in a new file: without the database, then.
std::map<QString, QByteArray> klasorBaytlari(const QString& klasor, bool veritabaniDahil = true)
{
    std::map<QString, QByteArray> m;
    // Hidden and system entries are listed too, so a leftover with a dot in front of its name
    // shows up as a difference. Subfolders are not entered.
    for (const QFileInfo& g : QDir(klasor).entryInfoList(QDir::Files | QDir::Hidden | QDir::System))
        if (veritabaniDahil || g.fileName() != QLatin1String("morvena2.db"))
            m[g.fileName()] = oku(g.filePath());
    return m;
}

}  // namespace

// Base of the tests here: opens the data screen and offers short ways to make a backup, run a
// restore and produce an edited database. yedekAl() and geriYukle() wait for the coroutine, so the
// tests read as plain steps.
class YedekGeriYuklemeTest : public YedekOrtami {
protected:
    void SetUp() override
    {
        YedekOrtami::SetUp();
        // The screen the dialogs open over.
        ekran = qobject_cast<DataIslemleriEkran*>(Navigasyon::instance().push(DataIslemleriRotalari::dataIslemleri));
        // A fatal assertion, because the fixtures built on this one use the pointer without
        // checking it.
        ASSERT_NE(ekran, nullptr);
    }
    void TearDown() override
    {
        // These settings outlive a test object. A hook left in place would call a lambda whose
        // captured locals are gone, and a ceiling or clock left over would change the next test's
        // result.
        YedekGeriYuklemeServis::setAdimKancasi({});
        YedekGeriYuklemeServis::setEnBuyukAcilmaBoyutu(0);
        ZamanHelper::setSaat({});
        YedekOrtami::TearDown();
    }

    DataIslemleriEkran* ekran = nullptr;

    // Makes a backup and returns its path, or an empty string after marking the test as failed.
    // The archive lies in the program's temporary folder; tests that need it later copy it
    // elsewhere.
    QString yedekAl(bool resimler = true)
    {
        auto t = YedeklemeHelper::yedekOlustur(resimler);
        const std::optional<QString> arsiv = QCoro::waitFor(t);
        EXPECT_TRUE(arsiv.has_value());
        return arsiv.value_or(QString());
    }

    // Calls the service directly: no confirmation and no message, but the full result with its
    // reason and sizes. YedeklemeHelper::yedekGeriYukle gives only true or false and shows the
    // outcome to the user.
    GeriYuklemeSonuc geriYukle(const QString& arsiv)
    {
        auto t = YedekGeriYuklemeServis::arsivdenGeriYukle(arsiv);
        return QCoro::waitFor(t);
    }

    // A valid archive's database with something changed by the given statements.
    QString degistirilmisVeritabani(const std::string& sql, int surum = Veritabani::surum)
    {
        // Every call writes to this same path, so the file has to be read before the next call
        // replaces it.
        const QString yol = dosyalar.filePath(QStringLiteral("hazir/morvena2.db"));
        QDir().mkpath(QFileInfo(yol).path());
        QFile::remove(yol);
        // Copied from the live database through its own connection, so the edits below never touch
        // the live file.
        Veritabani::inst().baglanti().yedekle(yol);
        SqliteBaglanti db;
        db.acHam(yol);
        if (!sql.empty())
            db.calistirBetik(sql);
        // Set after the script and on every call, so the stamp is always the one asked for,
        // whatever the statements did.
        db.setKullaniciSurumu(surum);
        // Closed before the path is handed out, as the callers read the file's raw bytes.
        db.kapat();
        return yol;
    }
};

// Replaces the clock with two fixed moments and compares the whole name. Day, month, hour and
// minute take two digits each, so 3 March at 9:05 gives 03_03_2025_09_05.
TEST_F(YedekGeriYuklemeTest, DosyaAdiYerelZamanlaOlusur)
{
    const QDateTime an(QDate(2025, 3, 3), QTime(9, 5), QTimeZone::systemTimeZone());
    // The clock hands out UTC while the name shows local time. In any zone away from UTC, a name
    // built without converting back would differ in its hour, and at 23:59 perhaps in its day and
    // year.
    ZamanHelper::setSaat([an] { return an.toUTC(); });
    EXPECT_EQ(YedeklemeHelper::getYedekDosyaAd(), "MorvenaYedek_03_03_2025_09_05.myd");
    const QDateTime an2(QDate(2025, 12, 31), QTime(23, 59), QTimeZone::systemTimeZone());
    ZamanHelper::setSaat([an2] { return an2.toUTC(); });
    EXPECT_EQ(YedeklemeHelper::getYedekDosyaAd(), "MorvenaYedek_31_12_2025_23_59.myd");
}

TEST_F(YedekGeriYuklemeTest, ArsivGirdileriResimSecimineGore)
{
    // Without images, and with images but none stored: the database alone.
    EXPECT_EQ(girdiAdlari(yedekAl(false)), std::set<QString>{"morvena2.db"});
    // Asking for images when none are stored must not leave an empty folder entry in the archive.
    EXPECT_EQ(girdiAdlari(yedekAl(true)), std::set<QString>{"morvena2.db"});
    yaz(kagitKlasoru() + "/12345/678.jpeg", "resim");
    // Lies beside the exam folders and not inside one, so the backup passes over it.
    yaz(kagitKlasoru() + "/dosya.txt", "sinav klasoru degil");
    const QString arsiv = yedekAl(true);
    EXPECT_EQ(girdiAdlari(arsiv), (std::set<QString>{"12345/678.jpeg", "morvena2.db"}));
    EXPECT_TRUE(arsiv.startsWith(FileHelper::getGeciciKlasor()));
    EXPECT_TRUE(QFileInfo(arsiv).fileName().startsWith("MorvenaYedek_"));
    // The image is still on disk here; the choice alone keeps it out.
    EXPECT_EQ(girdiAdlari(yedekAl(false)), std::set<QString>{"morvena2.db"});
}

// Full round: back up two sets of data, empty the installation, put other traces into it, restore
// through the helper and compare. What the archive held must be there, and nothing of what the
// installation held before.
TEST_F(YedekGeriYuklemeTest, YedekBosaltilmisKurulumaAynenGeriYuklenir)
{
    veriDoldur(1000);
    veriDoldur(2000);
    EsitlemeServis::inst().setSonEsitlemeUtc(1234);
    const VeriDokumu once = dokum();
    const QString arsiv = yedekAl();
    const QString sakli = dosyalar.filePath("sakli.myd");
    // Copied out of the temporary folder, so the restore works from a file that is kept elsewhere,
    // as a user's backup would be.
    ASSERT_TRUE(QFile::copy(arsiv, sakli));

    // An emptied installation, with a marker and an image of its own that must not survive.
    Veritabani::inst().kapat();
    // The database is closed first, because its file is about to be removed under it.
    ASSERT_TRUE(QFile::remove(Veritabani::getSqlliteVeritabaniYol()));
    ASSERT_TRUE(QDir(kagitKlasoru()).removeRecursively());
    Veritabani::inst().init();
    yaz(kagitKlasoru() + "/9/9.jpeg", jpegBaytlari(1000));
    EsitlemeServis::inst().silinenEkle("a", 77);
    EsitlemeServis::inst().setSonEsitlemeUtc(999);

    auto t = YedeklemeHelper::yedekGeriYukle(sakli);
    ASSERT_TRUE(QCoro::waitFor(t));
    VeriDokumu sonra = dokum();
    EXPECT_EQ(sonra.tablolar, once.tablolar);
    EXPECT_EQ(sonra.resimler, once.resimler);
    EXPECT_EQ(sonra.silinenSayisi, 0u);
    // Neither the 1234 set before the backup nor the 999 set before the restore survives: the
    // restored data counts as never synchronised.
    EXPECT_EQ(sonra.sonEsitleme, 0);
    EXPECT_GT(GenelAyar::inst().ayarServis().esitlemeSonKayitUtc(), 0);
    // The database is open again: nothing asks for a restart, and the end stays on screen until read.
    ASSERT_EQ(sunucu->istekler().size(), 1u);
    EXPECT_EQ(sunucu->istekler()[0].baslik, DilGenel::inst().yedegiGeriYukle());
    EXPECT_EQ(sunucu->istekler()[0].mesaj, DilGenel::inst().islemTamamlandi());
    EXPECT_FALSE(sunucu->istekler()[0].iptalEdilebilir);
    // The exact list matters: a working folder left behind by the restore would appear as a third
    // name.
    EXPECT_EQ(belgelerIcerigi(), (QStringList{"gecici", "kagit_resim"}));
    EXPECT_TRUE(Veritabani::inst().isAcik());
}

// Runs a table of broken or misleading archives through the service. Each row must give its own
// reason and leave rows, images and the documents folder as they were.
TEST_F(YedekGeriYuklemeTest, BozukVeDusmancaArsivlerReddedilirVeriDegismez)
{
    veriDoldur(1000);
    EsitlemeServis::inst().silinenEkle("a", 5);
    EsitlemeServis::inst().setSonEsitlemeUtc(4321);
    const QByteArray gecerli = oku(yedekAl());
    const QByteArray db = oku(degistirilmisVeritabani(""));
    const QString yol = dosyalar.filePath("girdi.myd");
    // Where "../../kacak.jpeg" would land if it were unpacked from a folder directly inside the
    // documents folder. The loop checks that it never appears.
    const QString disari = QFileInfo(belgeler.path()).absolutePath() + "/kacak.jpeg";
    ASSERT_TRUE(dosyalar.isValid());
    // A file left by an earlier run would look like an escape in this one.
    QFile::remove(disari);

    // `hazirla` is run inside the loop and not while the table is built, because all rows write to
    // the same path.
    struct Durum {
        const char* ad;
        std::function<void()> hazirla;
        GeriYuklemeHataType beklenen;
    };
    // The reasons depend on how far an archive gets. Plain text is no archive at all; half a zip
    // still starts like one, but has lost the directory that zip keeps at its end; an empty zip is
    // readable and lacks only the database.
    const std::vector<Durum> durumlar = {
        {"zip degil", [&] { QFile::remove(yol); yaz(yol, "bu bir yedek degil"); }, GeriYuklemeHataType::arsivDegil},
        {"bos dosya", [&] { QFile::remove(yol); yaz(yol, ""); }, GeriYuklemeHataType::arsivDegil},
        {"kesik zip", [&] { QFile::remove(yol); yaz(yol, gecerli.left(gecerli.size() / 2)); }, GeriYuklemeHataType::guvensizArsiv},
        {"veritabani yok", [&] { hamArsiv(yol, {{"12/5.jpeg", "r"}}); }, GeriYuklemeHataType::veritabaniYok},
        {"bos zip", [&] { QFile::remove(yol); yaz(yol, ZipArsiv::bosArsiv()); }, GeriYuklemeHataType::veritabaniYok},
        {"yol disari cikiyor", [&] { hamArsiv(yol, {{"morvena2.db", db}, {"../../kacak.jpeg", "x"}}); },
         GeriYuklemeHataType::guvensizArsiv},
        {"mutlak yol", [&] { hamArsiv(yol, {{"morvena2.db", db}, {"/tmp/kacak.jpeg", "x"}}); }, GeriYuklemeHataType::guvensizArsiv},
        {"baglanti", [&] { hamArsiv(yol, {{"morvena2.db", db}, {"12/5.jpeg", "/etc/passwd", true}}); },
         GeriYuklemeHataType::guvensizArsiv},
        // 40 MB of zeros packed into a few kilobytes, against a ceiling of 16 MB.
        {"tavandan buyuk", [&] { hamArsiv(yol, {{"morvena2.db", db}, {"12/5.jpeg", QByteArray(40 << 20, '\0')}}); },
         GeriYuklemeHataType::cokBuyuk},
        {"beklenmeyen dosya", [&] { hamArsiv(yol, {{"morvena2.db", db}, {"notlar.txt", "x"}}); }, GeriYuklemeHataType::beklenmeyenGirdi},
        {"beklenmeyen alt klasor", [&] { hamArsiv(yol, {{"morvena2.db", db}, {"12/a/5.jpeg", "x"}}); },
         GeriYuklemeHataType::beklenmeyenGirdi},
        {"sinav adi sayi degil", [&] { hamArsiv(yol, {{"morvena2.db", db}, {"abc/5.jpeg", "x"}}); },
         GeriYuklemeHataType::beklenmeyenGirdi},
        {"bozuk veritabani", [&] { hamArsiv(yol, {{"morvena2.db", QByteArray(8192, 'q')}}); }, GeriYuklemeHataType::veritabaniBozuk},
        {"kesik veritabani", [&] { hamArsiv(yol, {{"morvena2.db", db.left(db.size() / 2)}}); }, GeriYuklemeHataType::veritabaniBozuk},
        {"yeni surum", [&] { hamArsiv(yol, {{"morvena2.db", oku(degistirilmisVeritabani("", 12))}}); }, GeriYuklemeHataType::veritabaniYeni},
        // What a newer version keeps beside its database is no reason to hide that it is newer.
        {"yeni surum fazla girdili", [&] {
             // Three entries here would each be refused as unexpected in an archive of the current
             // version. The newer stamp must win, since it is the reason the user can act on.
             hamArsiv(yol, {{"notlar/ayar.json", "{}"}, {"morvena2.db", oku(degistirilmisVeritabani("", 12))},
                            {"12/a/5.jpeg", "x"}, {"ses.ogg", "x"}});
         }, GeriYuklemeHataType::veritabaniYeni},
        {"resim degil", [&] { hamArsiv(yol, {{"morvena2.db", db}, {"12/5.jpeg", "\x89PNG\r\n\x1a\n"}}); },
         GeriYuklemeHataType::guvensizArsiv},
        {"jpeg basi yarim", [&] { hamArsiv(yol, {{"morvena2.db", db}, {"12/5.jpeg", "\xFF\xD8"}}); },
         GeriYuklemeHataType::guvensizArsiv},
        {"surum sifir", [&] { hamArsiv(yol, {{"morvena2.db", oku(degistirilmisVeritabani("", 0))}}); }, GeriYuklemeHataType::veritabaniBozuk},
        {"tetikleyici", [&] {
             // A trigger would travel in with the data and then run its statements on later
             // inserts.
             hamArsiv(yol, {{"morvena2.db", oku(degistirilmisVeritabani("CREATE TRIGGER t AFTER INSERT ON a BEGIN DELETE FROM b; END;"))}});
         }, GeriYuklemeHataType::veritabaniBozuk},
        {"eksik tablo", [&] { hamArsiv(yol, {{"morvena2.db", oku(degistirilmisVeritabani("DROP TABLE s;"))}}); },
         GeriYuklemeHataType::veritabaniBozuk},
        {"yabanci tablo", [&] { hamArsiv(yol, {{"morvena2.db", oku(degistirilmisVeritabani("CREATE TABLE gizli(x);"))}}); },
         GeriYuklemeHataType::veritabaniBozuk},
    };
    const VeriDokumu once = dokum();
    const QStringList icerik = belgelerIcerigi();
    // 16 << 20 is 16,777,216 bytes. The 40 MB row has to exceed it while the valid database stays
    // below; teardown brings the default back.
    YedekGeriYuklemeServis::setEnBuyukAcilmaBoyutu(16 << 20);
    for (const Durum& d : durumlar) {
        SCOPED_TRACE(d.ad);
        d.hazirla();
        const GeriYuklemeSonuc s = geriYukle(yol);
        EXPECT_EQ(s.hata, d.beklenen) << s.ayrinti.toStdString();
        EXPECT_TRUE(dokum() == once);
        EXPECT_EQ(belgelerIcerigi(), icerik);
        EXPECT_FALSE(QFileInfo::exists(disari));
        // Each reason needs a text of its own for the user; an empty one would leave a message
        // with nothing in it.
        EXPECT_FALSE(YedeklemeHelper::hataMetni(s).isEmpty());
    }
    // Through the helper the user is told why, and the result is false.
    QFile::remove(yol);
    yaz(yol, "bu bir yedek degil");
    auto t = YedeklemeHelper::yedekGeriYukle(yol);
    EXPECT_FALSE(QCoro::waitFor(t));
    EXPECT_TRUE(gosterilenler().contains(Dil::inst().yedekArsivDegil()));
    // A refusal is told in a notice and never opens a dialog.
    EXPECT_TRUE(sunucu->istekler().empty());
}

// The archives here are well formed and their databases open, yet the program could not work with
// them afterwards. Each is tried through the helper and through the service; both must refuse it
// with the same reason and leave the databases folder byte for byte.
TEST_F(YedekGeriYuklemeTest, KullanilamayacakVeritabaniAlinmazVeriDegismez)
{
    veriDoldur(1000);
    veriDoldur(3000);
    EsitlemeServis::inst().silinenEkle("a", 5);
    EsitlemeServis::inst().setSonEsitlemeUtc(4321);
    // Stands for an upgrade copy the user already has. It is part of the folder snapshot, so a
    // refused restore may not replace it.
    yaz(veritabanlari.filePath("morvena_yedek_7.db"), oku(QStringLiteral(ESKI_DIR "/morvena_v7.db")));
    const QByteArray gecerli = oku(yedekAl());
    const QString calisma = dosyalar.path();
    const QByteArray v8 = oku(QStringLiteral(ESKI_DIR "/morvena_v8.db"));
    // Holds a database of version 8, so the checks have to look at it after its upgrade and not as
    // it lies in the file.
    const QByteArray eskiArsiv = ZipArsiv::bellekteOlustur({{"12/5.jpeg", jpegBaytlari(1000)}, {"morvena2.db", v8}}).value();

    struct Durum {
        const char* ad;
        QByteArray arsiv;
    };
    // SQLite cannot change a key or a NOT NULL in place, so those rows copy the table into a
    // second one, drop the first and rename the copy. The rows with ids at the top of the range
    // matter because new ids have to come after them: one in the last time part leaves no room for
    // another.
    const std::vector<Durum> durumlar = {
        // Every later save of a paper would fail: "table d has no column named f".
        {"kagit tablosunda sutun eksik", veritabaniDegisti(gecerli, calisma, "DROP INDEX d_sira_index; ALTER TABLE d DROP COLUMN f;")},
        {"sonuc tablosunun anahtari yok",
         veritabaniDegisti(gecerli, calisma,
                           "CREATE TABLE s2 (a INTEGER, b INTEGER, c INTEGER NOT NULL, d INTEGER NOT NULL, e INTEGER NOT NULL,"
                           " f INTEGER NOT NULL, g INTEGER NOT NULL, h INTEGER NOT NULL, k INTEGER NOT NULL, l REAL NOT NULL,"
                           " m REAL NOT NULL); INSERT INTO s2 SELECT * FROM s; DROP TABLE s; ALTER TABLE s2 RENAME TO s;"
                           " CREATE INDEX s_index ON s (c,d);")},
        {"anahtar baska sutunda",
         veritabaniDegisti(gecerli, calisma,
                           "CREATE TABLE y2 (a INTEGER, b INTEGER PRIMARY KEY, c TEXT NOT NULL); INSERT INTO y2 SELECT * FROM y;"
                           " DROP TABLE y; ALTER TABLE y2 RENAME TO y;")},
        {"anahtar metin",
         veritabaniDegisti(gecerli, calisma,
                           "CREATE TABLE g2 (a TEXT PRIMARY KEY, b INTEGER, c TEXT NOT NULL); INSERT INTO g2 SELECT * FROM g;"
                           " DROP TABLE g; ALTER TABLE g2 RENAME TO g;")},
        {"satir kimliksiz tablo",
         veritabaniDegisti(gecerli, calisma,
                           "CREATE TABLE g2 (a INTEGER PRIMARY KEY, b INTEGER, c TEXT NOT NULL) WITHOUT ROWID;"
                           " INSERT INTO g2 SELECT * FROM g; DROP TABLE g; ALTER TABLE g2 RENAME TO g;")},
        {"sutun turu degismis", veritabaniDegisti(gecerli, calisma, "ALTER TABLE e DROP COLUMN c; ALTER TABLE e ADD COLUMN c BLOB;")},
        {"fazla sutun", veritabaniDegisti(gecerli, calisma, "ALTER TABLE m ADD COLUMN z TEXT;")},
        // Afterwards no record could be made: "time part out of range".
        {"en buyuk id", veritabaniDegisti(gecerli, calisma, "UPDATE d SET a = 9223372036854775807 WHERE a = (SELECT max(a) FROM d);")},
        {"son zaman parcasinda id",
         veritabaniDegisti(gecerli, calisma,
                           "UPDATE f SET a = " + std::to_string(UniqIdHelper::enBuyukZaman * UniqIdHelper::cihazCarpani + 42) +
                               " WHERE a = (SELECT max(a) FROM f);")},
        // An older file is judged as its upgrade leaves it.
        {"eski surumde sutun eksik", veritabaniDegisti(eskiArsiv, calisma, "ALTER TABLE d DROP COLUMN f;")},
        {"eski surumun yukseltmesi basarisiz", veritabaniDegisti(eskiArsiv, calisma, "ALTER TABLE m ADD COLUMN t TEXT;")},
        {"eski surumde en buyuk id", veritabaniDegisti(eskiArsiv, calisma, "UPDATE k SET a = 9223372036854775807 WHERE a = (SELECT max(a) FROM k);")},
        // Values no reader takes. Afterwards every read of the results threw "column l is not a real".
        {"sonuc tablosu NOT NULL'suz, puanlar NULL",
         veritabaniDegisti(gecerli, calisma,
                           "CREATE TABLE s2 (a INTEGER PRIMARY KEY, b INTEGER, c INTEGER, d INTEGER, e INTEGER, f INTEGER,"
                           " g INTEGER, h INTEGER, k INTEGER, l REAL, m REAL); INSERT INTO s2 SELECT * FROM s; DROP TABLE s;"
                           " ALTER TABLE s2 RENAME TO s; CREATE INDEX s_index ON s (c,d); UPDATE s SET l = NULL, m = NULL;")},
        // The exam listed none of its papers, and reading them threw "column c is not an integer".
        {"kagit ve sonuc tamsayi sutunlarinda metin",
         veritabaniDegisti(gecerli, calisma, "UPDATE d SET c = 'sinav', g = 'A'; UPDATE s SET c = 'sinav', d = 'kagit';")},
        {"reel sutunda metin, tek satirda", veritabaniDegisti(gecerli, calisma, "UPDATE s SET l = 'x' WHERE a = (SELECT max(a) FROM s);")},
        {"tamsayi okunan yerde reel", veritabaniDegisti(gecerli, calisma, "UPDATE d SET g = 1.5 WHERE a = (SELECT min(a) FROM d);")},
        {"metin olarak yazilmis id",
         veritabaniDegisti(gecerli, calisma, "UPDATE s SET d = printf('0x%x', d) WHERE a = (SELECT min(a) FROM s);")},
        {"metin okunan yerde bayt", veritabaniDegisti(gecerli, calisma, "UPDATE g SET c = x'4f6b756c' WHERE a = (SELECT max(a) FROM g);")},
        // The reader would take NULL here as an empty name; the creation step does not.
        {"bos olamaz sutunda NULL",
         veritabaniDegisti(gecerli, calisma,
                           "CREATE TABLE y2 (a INTEGER PRIMARY KEY, b INTEGER, c TEXT); INSERT INTO y2 SELECT * FROM y;"
                           " DROP TABLE y; ALTER TABLE y2 RENAME TO y; UPDATE y SET c = NULL WHERE a = (SELECT min(a) FROM y);")},
        {"eski surumde okunamayan deger", veritabaniDegisti(eskiArsiv, calisma, "UPDATE d SET g = 'x';")},
    };
    const VeriDokumu once = dokum();
    const QStringList icerik = belgelerIcerigi();
    // Taken with the database file included: a refusal comes before anything is swapped, so even
    // that file must keep its bytes.
    const auto klasor = klasorBaytlari(veritabanlari.path());
    const QString yol = dosyalar.filePath("girdi.myd");
    for (const Durum& d : durumlar) {
        SCOPED_TRACE(d.ad);
        // An empty archive would mean the edit itself failed, and the refusal below would then
        // prove nothing.
        ASSERT_FALSE(d.arsiv.isEmpty());
        QFile::remove(yol);
        yaz(yol, d.arsiv);
        // The messages shown are compared as a whole list, so those of the row before have to go.
        bildirimler.clear();
        auto t = YedeklemeHelper::yedekGeriYukle(yol);
        EXPECT_FALSE(QCoro::waitFor(t));
        EXPECT_EQ(gosterilenler(), QStringList{Dil::inst().yedekVeritabaniBozuk()});
        EXPECT_EQ(geriYukle(yol).hata, GeriYuklemeHataType::veritabaniBozuk);
        EXPECT_TRUE(dokum() == once);
        EXPECT_EQ(belgelerIcerigi(), icerik);
        EXPECT_EQ(klasorBaytlari(veritabanlari.path()), klasor);
        EXPECT_TRUE(Veritabani::inst().isAcik());
    }

    // Values of other kinds than the declared ones where the readers take them are restored as they are.
    const QByteArray okunur = veritabaniDegisti(
        gecerli, calisma,
        "UPDATE s SET f = '0:1,2:-1', l = 3; UPDATE k SET s = NULL, t = NULL; UPDATE f SET f = NULL, l = NULL;"
        " UPDATE a SET n = NULL, k = 2; UPDATE z SET b = 5;");
    // The file the edit above left behind is the expected state, so the rows are compared as they
    // are stored and not as the statements describe them.
    const Dokum okunurSatirlar = dosyaDokumu(calisma + QStringLiteral("/degisen.db"));
    QFile::remove(yol);
    yaz(yol, okunur);
    ASSERT_TRUE(geriYukle(yol).isBasarili());
    EXPECT_EQ(dokum().tablolar, okunurSatirlar);
    Veritabani& vt = Veritabani::inst();
    // Listing goes through the program's own readers, which would throw on a value they cannot
    // take. Two records each, one from either veriDoldur call.
    EXPECT_EQ(vt.sonuc().listele(false).size(), 2u);
    EXPECT_EQ(vt.sonuc().listele(false).front().f, "0:1,2:-1");
    EXPECT_EQ(vt.optikFormAlan().listele(false).size(), 2u);
    EXPECT_EQ(vt.ogrenci().listele(false).size(), 2u);
    EXPECT_EQ(vt.cevapAnahtari().listele(false).size(), 2u);

    // Untouched, the same archives restore; the old one brings its own upgrade copies with it.
    QFile::remove(yol);
    yaz(yol, eskiArsiv);
    ASSERT_TRUE(geriYukle(yol).isBasarili());
    EXPECT_EQ(Veritabani::inst().baglanti().kullaniciSurumu(), Veritabani::surum);
    // The restored file is of version 8, so its upgrade has no reason to write a copy numbered 7,
    // and the user's own stays as it was.
    EXPECT_EQ(oku(veritabanlari.filePath("morvena_yedek_7.db")), klasor.at("morvena_yedek_7.db"));
    // A file of version 8 passes 8, 9 and 10 on its way up and leaves one copy for each.
    for (const char* kopya : {"morvena_yedek_8.db", "morvena_yedek_9.db", "morvena_yedek_10.db"})
        EXPECT_TRUE(QFileInfo::exists(veritabanlari.filePath(kopya))) << kopya;
    // Shows that the ids now in the database still leave room for new ones, which the refused rows
    // with the largest ids did not.
    const int64_t yeniId = UniqIdHelper::getUniqueInt();
    EXPECT_GT(yeniId, 0);
    QFile::remove(yol);
    yaz(yol, gecerli);
    ASSERT_TRUE(geriYukle(yol).isBasarili());
    EXPECT_EQ(dokum().tablolar, once.tablolar);
    EXPECT_EQ(dokum().resimler, once.resimler);
}

// Judges image entries by what they contain and not by their name. Each row puts one questionable
// entry beside a good one and expects one of three ends: taken, left out and named, or the whole
// archive refused.
TEST_F(YedekGeriYuklemeTest, ResimGirdileriIcerikleriyleSinanir)
{
    veriDoldur(1000);
    const QByteArray db = oku(degistirilmisVeritabani(""));
    const QString yol = dosyalar.filePath("resimli.myd");
    const int64_t sinir = YedekGeriYuklemeServis::enBuyukResimBayt;
    const int kenar = YedekGeriYuklemeServis::enBuyukResimKenari;
    const qsizetype mib = 1 << 20;
    const auto yok = GeriYuklemeHataType::yok;
    const auto guvensiz = GeriYuklemeHataType::guvensizArsiv;
    QRandomGenerator rastgele(5);
    QByteArray jpegDegil(sinir, Qt::Uninitialized);
    rastgele.fillRange(reinterpret_cast<quint32*>(jpegDegil.data()), jpegDegil.size() / 4);
    // Noise could by chance begin like a JPEG, whose first byte is 0xFF; 'R' rules that out.
    jpegDegil[0] = 'R';

    // Encodes a small white picture in the given format in memory, so the PNG and BMP rows hold
    // real images and not just a signature.
    auto kaydedilmis = [](const char* tur) {
        QImage r(8, 8, QImage::Format_RGB32);
        r.fill(Qt::white);
        QByteArray b;
        QBuffer t(&b);
        t.open(QIODevice::WriteOnly);
        r.save(&t, tur);
        return b;
    };
    // The smallest GIF: one transparent pixel.
    const QByteArray gif = QByteArray::fromHex("47494638396101000100800000000000ffffff21f90401000000002c00000000010001000002024401003b");
    // GIF stores the low byte first, so 0x21, 0x4E reads as 0x4E21, which is 20001. Offset 6 is
    // the width of the screen and offset 32 that of the image; the heights stay 1, so a single
    // side over the limit is enough for a refusal.
    QByteArray genisGif = gif;
    genisGif[6] = char(0x21);  // the screen and the image claim 20001 pixels a side
    genisGif[7] = char(0x4E);
    genisGif[32] = char(0x21);
    genisGif[33] = char(0x4E);

    struct Durum {
        const char* ad;
        QByteArray resim;
        GeriYuklemeHataType beklenen;
        bool alinmaz = false;  // no image: only the entry is left out, and named
    };
    // Content that begins as a JPEG, PNG or GIF but does not hold up condemns the archive, as does
    // an entry over the byte limit by even one byte. Content that makes no such claim, an empty
    // entry and a BMP are only left out, and the rest is restored.
    const std::vector<Durum> durumlar = {
        {"jpeg basli gurultu", jpegBasliGurultu(mib), guvensiz},
        {"19 MiB gecerli jpeg", jpegBaytlari(19 * mib), yok},
        {"tam sinirda jpeg", jpegBaytlari(sinir), yok},
        {"siniri bir bayt asan jpeg", jpegBaytlari(sinir + 1), guvensiz},
        {"tam 20 MiB resim olmayan", jpegDegil, yok, true},
        // Far below the bomb ratio's floor, and no photograph.
        {"sifirlar", QByteArray(sinir + 4096, '\0'), guvensiz},
        {"metin", QByteArray("resim degil"), yok, true},
        {"bos", QByteArray(), yok, true},
        {"bmp", kaydedilmis("bmp"), yok, true},
        {"yalniz imzasi olan png", QByteArray("\x89PNG\r\n\x1a\n", 8), guvensiz},
        // A PNG or GIF under a paper image's name, as the paper view shows it.
        {"jpeg adli png", kaydedilmis("png"), yok},
        {"jpeg adli gif", gif, yok},
        {"bir kenari siniri asan gif", genisGif, guvensiz},
        // A frame header holds each side in 16 bits: 65,535 is the most it can claim.
        {"basligi 65535 x 65535 diyen jpeg", kenarliJpeg(65535, 65535), guvensiz},
        {"bir kenari siniri asan jpeg", kenarliJpeg(kenar + 1, 8), guvensiz},
        {"kenarlari tam sinirda jpeg", kenarliJpeg(kenar, kenar), yok},
        {"yuksekligi sifir jpeg", kenarliJpeg(8, 0), guvensiz},
    };
    for (const Durum& d : durumlar) {
        SCOPED_TRACE(d.ad);
        // Taken anew for each row, because an accepted row has replaced the data the next one
        // starts from.
        const VeriDokumu once = dokum();
        const QStringList icerik = belgelerIcerigi();
        // 12/7.jpeg is good in every row and shows that the rest still arrives. The tested entry
        // is stored unpacked, so it cannot be refused for packing too well.
        hamArsiv(yol, {{"morvena2.db", db}, {"12/7.jpeg", jpegBaytlari(1000)}, {"12/5.jpeg", d.resim, false, true}});
        const GeriYuklemeSonuc s = geriYukle(yol);
        EXPECT_EQ(s.hata, d.beklenen) << s.ayrinti.toStdString();
        if (d.beklenen == yok) {
            EXPECT_EQ(oku(kagitKlasoru() + "/12/7.jpeg"), jpegBaytlari(1000));
            EXPECT_EQ(s.reddedilenResimler, d.alinmaz ? QStringList{"12/5.jpeg"} : QStringList{});
            EXPECT_EQ(QFileInfo::exists(kagitKlasoru() + "/12/5.jpeg"), !d.alinmaz);
            if (!d.alinmaz) {
                EXPECT_EQ(oku(kagitKlasoru() + "/12/5.jpeg"), d.resim);
            }
            // One image when the tested entry was left out, two when it was taken; an image from
            // an earlier row would raise the number.
            EXPECT_EQ(dokum().resimler.size(), d.alinmaz ? 1u : 2u);
            continue;
        }
        EXPECT_EQ(YedeklemeHelper::hataMetni(s), Dil::inst().yedekArsivGuvensiz());
        EXPECT_TRUE(dokum() == once);
        EXPECT_EQ(belgelerIcerigi(), icerik);
    }

    // Through the helper, the end of the restore names the entries left out, as they are spelled.
    {
        // Two entries without an image, one of them empty and in another exam's folder, so the
        // message has to join names.
        hamArsiv(yol, {{"morvena2.db", db}, {"12/7.jpeg", jpegBaytlari(1000)}, {"12/5.jpeg", "resim degil"},
                       {"30/41.jpeg", QByteArray()}});
        auto t = YedeklemeHelper::yedekGeriYukle(yol);
        ASSERT_TRUE(QCoro::waitFor(t));
        ASSERT_FALSE(sunucu->istekler().empty());
        EXPECT_EQ(sunucu->istekler().back().mesaj,
                  StringExtension::cumleEkle(DilGenel::inst().islemTamamlandi(),
                                             Dil::inst().yedekResimDegilAlinmadi("12/5.jpeg, 30/41.jpeg")));
        EXPECT_EQ(dokum().resimler.size(), 1u);
    }

    // Thirty entries of 19 MiB that start like a JPEG, about 570 MiB from a few MB: each image
    // passes on its own and the whole is far below the bomb ratio, but no JPEG data packs so well.
    const VeriDokumu once = dokum();
    // Each entry is 19 MiB, or 19,922,944 bytes, of which 44,272 are noise and nearly all the
    // others zeros. The noise is what keeps the archive from packing like a pure run of zeros.
    oranliArsiv(yol, db, 30, 19 * mib, 19 * mib / 450);
    const ZipArsiv::Ozet ozet = ZipArsiv::ozet(yol);
    const double oran = double(ozet.acikBayt) / double(QFileInfo(yol).size());
    // These three checks hold the archive where the test needs it: packed too well for
    // photographs, yet below the general bomb ratio. Should another zip library pack differently,
    // they fail here and not in the refusal below.
    EXPECT_GT(oran, 120);
    EXPECT_LT(oran, 200);
    EXPECT_LT(ozet.acikBayt / YedekGeriYuklemeServis::bombaOrani, QFileInfo(yol).size());
    const GeriYuklemeSonuc s = geriYukle(yol);
    EXPECT_EQ(s.hata, GeriYuklemeHataType::bomba) << s.ayrinti.toStdString();
    // The refusal reports the unpacked size, which is what the message to the user is made from.
    EXPECT_EQ(s.boyut, ozet.acikBayt);
    EXPECT_TRUE(dokum() == once);
}

// Refusals that come from size alone: packing ratio, free space and ceiling. Each has its own
// reason and carries the two sizes that its message shows.
TEST_F(YedekGeriYuklemeTest, SigmayanArsivlerKendiMetniyleReddedilirVeriDegismez)
{
    veriDoldur(1000);
    EsitlemeServis::inst().silinenEkle("a", 5);
    EsitlemeServis::inst().setSonEsitlemeUtc(4321);
    const QString gecerli = dosyalar.filePath("gecerli.myd");
    ASSERT_TRUE(QFile::copy(yedekAl(), gecerli));
    const int64_t acik = ZipArsiv::ozet(gecerli).acikBayt;
    // About a megabyte that unpacks to a gigabyte of zeros.
    const QString bomba = dosyalar.filePath("bomba.myd");
    const QByteArray db = oku(degistirilmisVeritabani(""));
    // 1 << 30 is 1,073,741,824 zeros; the database comes on top, which is why the expected size in
    // the table adds it.
    sifirArsivi(bomba, db, zip_uint64_t(1) << 30);
    const int64_t bombaBoyutu = QFileInfo(bomba).size();
    // If the zeros packed badly the archive would be merely large, and the ratio would no longer
    // be what refuses it.
    ASSERT_LT(bombaBoyutu, 2 << 20);

    struct Durum {
        const char* ad;
        QString arsiv;
        int64_t tavan;   // 0: the default ceiling
        int64_t bos;     // what the disk reports free; -1 unknown
        GeriYuklemeHataType beklenen;
        int64_t boyut;   // the two sizes of the refusal, 0 where any will do
        int64_t olcu;
    };
    // The second row reports 1 << 40 bytes free, a terabyte, and is still refused: room on the
    // disk does not excuse a bomb. The last row sets the ceiling one byte below what the valid
    // archive unpacks to, so it fails by that single byte.
    const std::vector<Durum> durumlar = {
        {"bomba", bomba, 0, -1, GeriYuklemeHataType::bomba, (int64_t(1) << 30) + db.size(), bombaBoyutu},
        {"bomba bos alanda da", bomba, 0, int64_t(1) << 40, GeriYuklemeHataType::bomba, 0, 0},
        {"bos alan yetmez", gecerli, 0, 1 << 20, GeriYuklemeHataType::yerYok, 0, 1 << 20},
        {"tavandan buyuk", gecerli, acik - 1, -1, GeriYuklemeHataType::cokBuyuk, acik, acik - 1},
    };
    const VeriDokumu once = dokum();
    const QStringList icerik = belgelerIcerigi();
    QStringList metinler;
    for (const Durum& d : durumlar) {
        SCOPED_TRACE(d.ad);
        // The figure is copied into the lambda, which stays installed after the round ends.
        FileHelper::setBosAlanOlcer([bos = d.bos](const QString&) { return bos; });
        YedekGeriYuklemeServis::setEnBuyukAcilmaBoyutu(d.tavan);
        const GeriYuklemeSonuc s = geriYukle(d.arsiv);
        EXPECT_EQ(s.hata, d.beklenen) << s.ayrinti.toStdString();
        if (d.boyut) {
            EXPECT_EQ(s.boyut, d.boyut);
        }
        if (d.olcu) {
            EXPECT_EQ(s.olcu, d.olcu);
        }
        EXPECT_TRUE(dokum() == once);
        EXPECT_EQ(belgelerIcerigi(), icerik);
        // The user reads the reason with its sizes, never "damaged or unsafe".
        bildirimler.clear();
        auto t = YedeklemeHelper::yedekGeriYukle(d.arsiv);
        EXPECT_FALSE(QCoro::waitFor(t));
        const QString metin = YedeklemeHelper::hataMetni(s);
        // The helper runs the restore again by itself, so equal texts show that both roads reach
        // the same reason and the same sizes.
        EXPECT_EQ(gosterilenler(), QStringList{metin});
        EXPECT_NE(metin, Dil::inst().yedekArsivGuvensiz());
        metinler << metin;
        EXPECT_TRUE(dokum() == once);
        EXPECT_TRUE(sunucu->istekler().empty());
    }
    // The texts were gathered in table order: 0 is the bomb, 2 the lack of space, 3 the ceiling.
    EXPECT_TRUE(metinler[0].contains(FileHelper::getFileSize(bombaBoyutu))) << metinler[0].toStdString();
    EXPECT_TRUE(metinler[2].startsWith("Not enough free space (needs ")) << metinler[2].toStdString();
    // 1 << 20 bytes free reads as "1.0 MB".
    EXPECT_TRUE(metinler[2].endsWith(", has 1.0 MB).")) << metinler[2].toStdString();
    EXPECT_TRUE(metinler[3].contains(FileHelper::getFileSize(acik - 1))) << metinler[3].toStdString();

    // With room on the disk the same archive restores.
    FileHelper::setBosAlanOlcer([](const QString&) { return int64_t(1) << 40; });
    // Zero brings back the default ceiling; the one set by the last row would still refuse this
    // archive.
    YedekGeriYuklemeServis::setEnBuyukAcilmaBoyutu(0);
    EXPECT_TRUE(geriYukle(gecerli).isBasarili());
}

// Stops a restore at each of its four steps by throwing from the step hook. The service must undo
// what it has done, report a failed write and leave the database open with the old data.
TEST_F(YedekGeriYuklemeTest, YarimKalanGeriYuklemeEskiVeriyiBirakir)
{
    veriDoldur(1000);
    EsitlemeServis::inst().setSonEsitlemeUtc(55);
    EsitlemeServis::inst().silinenEkle("b", 3);
    VeriDokumu yeni;
    QString arsiv;
    {
        // The archive holds other data than the installation: a mix would show.
        veriDoldur(5000);
        arsiv = dosyalar.filePath("yeni.myd");
        ASSERT_TRUE(QFile::copy(yedekAl(), arsiv));
        yeni = dokum();
        // 'a' is 97, so this removes the row with id 5097. With that row and the images of 5000
        // gone, the installation differs from the archive in rows and in files, and a half
        // restored state cannot pass as either.
        Veritabani::inst().baglanti().calistir("DELETE FROM a WHERE a = ?", {SqlDeger(int64_t(5000 + 'a'))});
        QDir(kagitKlasoru() + "/5000").removeRecursively();
    }
    const VeriDokumu once = dokum();
    const QStringList icerik = belgelerIcerigi();
    for (GeriYuklemeAdim adim : {GeriYuklemeAdim::hazirlandi, GeriYuklemeAdim::eskiVeritabaniAlindi,
                                 GeriYuklemeAdim::veritabaniDegisti, GeriYuklemeAdim::resimlerDegisti}) {
        SCOPED_TRACE(int(adim));
        // The service calls the hook on reaching each step, and the exception stands for a write
        // that failed at that point.
        YedekGeriYuklemeServis::setAdimKancasi([adim](GeriYuklemeAdim a) {
            if (a == adim)
                throw std::runtime_error("stopped here");
        });
        const GeriYuklemeSonuc s = geriYukle(arsiv);
        EXPECT_EQ(s.hata, GeriYuklemeHataType::yazilamadi);
        EXPECT_TRUE(dokum() == once);
        // Whatever was prepared for the restore must be cleared away in the same run, not at the
        // next start.
        EXPECT_EQ(belgelerIcerigi(), icerik);
        EXPECT_TRUE(Veritabani::inst().isAcik());
    }
    // Not stopped, the new data is there whole.
    YedekGeriYuklemeServis::setAdimKancasi({});
    ASSERT_TRUE(geriYukle(arsiv).isBasarili());
    const VeriDokumu sonra = dokum();
    EXPECT_EQ(sonra.tablolar, yeni.tablolar);
    EXPECT_EQ(sonra.resimler, yeni.resimler);
    EXPECT_EQ(sonra.silinenSayisi, 0u);
    EXPECT_EQ(belgelerIcerigi(), icerik);
    // The start-up repair leaves a finished restore alone.
    YedekGeriYuklemeServis::yarimKalaniToparla();
    EXPECT_EQ(dokum().tablolar, yeni.tablolar);
}

namespace {

// Makes the target an exact copy of the source. It is emptied first, since QFile::copy does not
// overwrite and files only the target had would otherwise remain.
void agacKopyala(const QString& kaynak, const QString& hedef)
{
    QDir(hedef).removeRecursively();
    QDir().mkpath(hedef);
    // Hidden entries are needed: the restore's working folder has a name that starts with a dot,
    // and a picture of a dying process without it would show nothing to repair.
    QDirIterator it(kaynak, QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString y = it.next();
        const QString h = hedef + '/' + QDir(kaynak).relativeFilePath(y);
        if (QFileInfo(y).isDir())
            QDir().mkpath(h);
        else
            QFile::copy(y, h);
    }
}

}  // namespace

// Acts out a process that dies at each step without ending one. The hook copies the folders as
// they are at that moment, the restore then runs to its end, and the copies are laid over the
// result before the start-up repair is called.
TEST_F(YedekGeriYuklemeTest, OlenSureciGeriYuklemesiAcilistaGeriAlinir)
{
    veriDoldur(1000);
    EsitlemeServis::inst().setSonEsitlemeUtc(55);
    QString arsiv;
    {
        veriDoldur(5000);
        arsiv = dosyalar.filePath("yeni.myd");
        ASSERT_TRUE(QFile::copy(yedekAl(), arsiv));
        Veritabani::inst().baglanti().calistir("DELETE FROM a WHERE a = ?", {SqlDeger(int64_t(5000 + 'a'))});
        QDir(kagitKlasoru() + "/5000").removeRecursively();
    }
    const VeriDokumu once = dokum();
    const QStringList icerik = belgelerIcerigi();
    // Lies outside both folders being copied, so a copy never contains itself.
    QTemporaryDir an;
    ASSERT_TRUE(an.isValid());
    // What the disk holds when the process dies at each point: the documents and databases folders
    // copied at that moment, put back after the restore, then the start-up repair.
    for (GeriYuklemeAdim adim : {GeriYuklemeAdim::hazirlandi, GeriYuklemeAdim::eskiVeritabaniAlindi,
                                 GeriYuklemeAdim::veritabaniDegisti, GeriYuklemeAdim::resimlerDegisti}) {
        SCOPED_TRACE(int(adim));
        // The hook only copies and returns, so the restore itself succeeds. It captures locals by
        // reference and is cleared at the end for that reason.
        YedekGeriYuklemeServis::setAdimKancasi([&](GeriYuklemeAdim a) {
            if (a != adim)
                return;
            agacKopyala(belgeler.path(), an.filePath("belgeler"));
            agacKopyala(veritabanlari.path(), an.filePath("vt"));
        });
        ASSERT_TRUE(geriYukle(arsiv).isBasarili());
        // The files of the database are about to be replaced, so nothing may hold them open.
        Veritabani::inst().kapat();
        agacKopyala(an.filePath("belgeler"), belgeler.path());
        agacKopyala(an.filePath("vt"), veritabanlari.path());
        // The repair has to come before init(), as it may swap the database file that init() then
        // opens.
        YedekGeriYuklemeServis::yarimKalaniToparla();
        Veritabani::inst().init();
        const VeriDokumu sonra = dokum();
        // Rows and images are compared, and not the whole dump as in the test where a step throws.
        EXPECT_EQ(sonra.tablolar, once.tablolar);
        EXPECT_EQ(sonra.resimler, once.resimler);
        EXPECT_EQ(belgelerIcerigi(), icerik);
    }
    YedekGeriYuklemeServis::setAdimKancasi({});
}

// Builds by hand what a killed restore leaves behind and calls the start-up repair on it. An old
// copy that fails the checks is neither put back nor thrown away; once its image is replaced by a
// good one, the same folder is accepted.
TEST_F(YedekGeriYuklemeTest, AcilisOnarimiDenetimdenGecmeyeniGeriKoymaz)
{
    veriDoldur(1000);
    // Text in a column that is read as a real, which the readers cannot take.
    const QByteArray okunamayan = oku(degistirilmisVeritabani("UPDATE s SET l = 'x';"));
    // Valid, but with table `a` emptied, so it can be told from the live database once it is put
    // back.
    const QByteArray saglam = oku(degistirilmisVeritabani("DELETE FROM a;"));
    struct Durum {
        const char* ad;
        QByteArray db;
        QByteArray resim;
    };
    const std::vector<Durum> durumlar = {
        {"okunamayan deger", okunamayan, jpegResim("r")},
        {"resim olmayan", saglam, jpegBasliGurultu(4096)},
    };
    const VeriDokumu once = dokum();
    Veritabani::inst().kapat();
    const auto klasor = klasorBaytlari(veritabanlari.path());
    // The repair finds the folder by its place and its name, so both follow what the restore
    // itself uses.
    const QString hazirlik = QFileInfo(kagitKlasoru()).absolutePath() + "/.morvena_geri_yukleme-elle";
    for (const Durum& d : durumlar) {
        SCOPED_TRACE(d.ad);
        // What a restore killed after swapping the images leaves, but with an old copy tampered with.
        QDir(hazirlik).removeRecursively();
        // The repair reads from this file how far the restore had got; without it the folder would
        // not pass for a swap in progress.
        yaz(hazirlik + "/durum", "degisiyor 1 1");
        yaz(hazirlik + "/eski.db", d.db);
        yaz(hazirlik + "/eski_resim/12/5.jpeg", d.resim);
        YedekGeriYuklemeServis::yarimKalaniToparla();
        EXPECT_EQ(klasorBaytlari(veritabanlari.path()), klasor);
        // The refused copy stays where it is, because it may be all that is left of the user's old
        // data.
        EXPECT_EQ(oku(hazirlik + "/eski.db"), d.db);
        EXPECT_EQ(oku(hazirlik + "/eski_resim/12/5.jpeg"), d.resim);
        Veritabani::inst().init();
        EXPECT_TRUE(dokum() == once);
        // Closed again, as the repair of the next round has to run before the database is opened.
        Veritabani::inst().kapat();
    }
    // Passing the checks, the same old copy is put back.
    yaz(hazirlik + "/eski_resim/12/5.jpeg", jpegResim("r"));
    YedekGeriYuklemeServis::yarimKalaniToparla();
    // After a repair that worked the working folder must go, or the next start would repair once
    // more.
    EXPECT_FALSE(QFileInfo::exists(hazirlik));
    // dosyaDokumu reads from a path, so the expected database is written out for it.
    yaz(dosyalar.filePath("saglam.db"), saglam);
    Veritabani::inst().init();
    EXPECT_EQ(dokum().tablolar, dosyaDokumu(dosyalar.filePath("saglam.db")));
    EXPECT_EQ(dokum().resimler, (std::map<QString, QByteArray>{{"12/5.jpeg", jpegResim("r")}}));
}

// Values of the right class beyond what the program writes, on each road a database comes in by: an
// archive, an upgrade copy, and the start-up repair's old copy. Refused, the live folder stays byte for byte.
// A large school as the program keeps it: 2,000 students, 300 exams of 160 questions on one form of
// five options, their keys, 30,050 papers with their results. Every reference holds and every value
// lies within its bound, so the whole restores, and as it was.
TEST_F(YedekGeriYuklemeTest, BuyukOkulGeriYuklenir)
{
    // Filled in with SQL through the live connection, because tens of thousands of records made
    // one by one would take too long.
    SqliteBaglanti& db = Veritabani::inst().baglanti();
    QStringList cevap;
    // Mixes three kinds of answer: question 6 gives -1, question 10 gives "0:2", question 8 gives
    // 3. The test for -1 comes first, so question 76, which fits both rules, gives -1.
    for (int q = 0; q < 160; ++q)
        cevap << (q % 7 == 6 ? QStringLiteral("-1") : q % 11 == 10 ? QStringLiteral("0:2") : QString::number(q % 5));
    {
        // One transaction around all inserts; otherwise each statement would be committed to disk
        // by itself.
        SqliteIslem islem(db);
        // The recursive queries count upwards and derive every reference from the counter. For the
        // keys, i runs from 0 to 47,999: i / 160 picks the exam and i % 160 the question, so i =
        // 160 is question 1 of exam 1002. 2 << (i % 5) gives 2, 4, 8, 16 or 32.
        db.calistirBetik(
            "INSERT INTO g (a, b, c) VALUES (1, 1700000000, 'Okul');"
            "INSERT INTO h (a, b, c, d, e, f, g, h) VALUES (1, 1700000000, 'Form', 4, 2, 1, 0, 0);"
            "INSERT INTO k (a, b, c, d, e, f, g, h, k, l, m, n, o, p, r, s, t)"
            " VALUES (1, 1700000000, 1, 0, 4, 40, 0, 'ABCDE', 'Cevaplar', 0, 5, 1, 0, 0, 2, 0, 0);"
            "WITH RECURSIVE r(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM r WHERE i < 2000)"
            " INSERT INTO f (a, b, c, d, e, f) SELECT i, 1700000000, 1, 'Öğrenci ' || i, i, '11-A' FROM r;"
            "WITH RECURSIVE r(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM r WHERE i < 300)"
            " INSERT INTO m (a, b, c, d, e, f, g, h, k, l) SELECT 1000 + i, 1700000000, 'Sınav ' || i, 1, 1, 0, 4, 160, 0,"
            " 1700000000 FROM r;"
            "WITH RECURSIVE r(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM r WHERE i < 300 * 160 - 1)"
            " INSERT INTO a (a, b, c, d, e, f, g, h, k, l, m) SELECT 100000 + i, 1700000000, 1001 + i / 160, 0, 0,"
            " 1 + i % 160, 1 + i % 160, 2 << (i % 5), 1.0, 0, 0 FROM r;"
            "WITH RECURSIVE r(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM r WHERE i < 30049)"
            " INSERT INTO d (a, b, c, d, e, f, g, k) SELECT 1000000 + i, 1700000000, 1001 + i % 300, 'Öğrenci ' || (1 + i % 2000),"
            " '11-A', 1 + i % 2000, i % 4, 1 FROM r;");
        // Uses the same counter as the papers: result i points to paper 1000000 + i and to exam
        // 1001 + i % 300, the very exam that paper has. The answers are bound as a parameter and
        // are equal in all rows.
        db.calistir("WITH RECURSIVE r(i) AS (SELECT 0 UNION ALL SELECT i + 1 FROM r WHERE i < 30049)"
                    " INSERT INTO s (a, b, c, d, e, f, g, h, k, l, m) SELECT 2000000 + i, 1700000000, 1001 + i % 300,"
                    " 1000000 + i, 0, ?, 100, 40, 20, 90.0, 450.0 FROM r",
                    {SqlDeger(cevap.join(','))});
        islem.commit();
    }
    const VeriDokumu once = dokum();
    // Makes sure the data is there before it is compared; two empty dumps would be equal as well.
    ASSERT_EQ(once.tablolar.at("s").size(), 30050u);
    const QString arsiv = yedekAl();
    const GeriYuklemeSonuc sonuc = geriYukle(arsiv);
    ASSERT_TRUE(sonuc.isBasarili()) << sonuc.ayrinti.toStdString();
    EXPECT_EQ(dokum().tablolar, once.tablolar);
}

// Sends each boundary case from the shared list down three roads: archive, upgrade copy and
// start-up repair. An accepted case must arrive unchanged on all three; a refused one must leave
// the folder as it was and, on the first two, name its cause.
TEST_F(YedekGeriYuklemeTest, SinirDisiDegerlerHicbirYoldanAlinmaz)
{
    veriDoldur(1000);
    veriDoldur(3000);
    const QByteArray gecerli = oku(yedekAl());
    const QString calisma = dosyalar.path();
    const QString yol = dosyalar.filePath("girdi.myd");
    const QString gecerliYol = dosyalar.filePath("gecerli.myd");
    yaz(gecerliYol, gecerli);
    const QString degisenYol = dosyalar.filePath("degisen_kopya.db");
    const QString kopya = veritabanlari.filePath("morvena_yedek_10.db");
    const QString hazirlik = QFileInfo(kagitKlasoru()).absolutePath() + "/.morvena_geri_yukleme-elle";
    // Brings the starting data back after an accepted case, so every road of every case begins
    // from the same state.
    auto sifirla = [&] { ASSERT_TRUE(geriYukle(gecerliYol).isBasarili()); };

    for (const DegerSinirDurumu& d : degerSinirDurumlari()) {
        SCOPED_TRACE(d.ad);
        const QByteArray arsiv = veritabaniDegisti(gecerli, calisma, d.sql);
        ASSERT_FALSE(arsiv.isEmpty());
        QFile::remove(degisenYol);
        // The archive road takes the packed form, the other two take the bare database file, so
        // both come from one edit.
        ASSERT_TRUE(QFile::copy(calisma + "/degisen.db", degisenYol));
        const QByteArray degisen = oku(degisenYol);
        const Dokum degisenSatirlar = dosyaDokumu(degisenYol);

        // The archive.
        {
            const VeriDokumu once = dokum();
            const auto klasor = klasorBaytlari(veritabanlari.path());
            QFile::remove(yol);
            yaz(yol, arsiv);
            const GeriYuklemeSonuc sonuc = geriYukle(yol);
            if (d.kabul) {
                EXPECT_TRUE(sonuc.isBasarili());
                EXPECT_EQ(dokum().tablolar, degisenSatirlar);
                sifirla();
            } else {
                EXPECT_EQ(sonuc.hata, GeriYuklemeHataType::veritabaniBozuk);
                // The right error code alone could come from some other check; the detail has to
                // name what this case broke.
                EXPECT_TRUE(d.adlandirir(sonuc.ayrinti.toStdString())) << sonuc.ayrinti.toStdString();
                EXPECT_TRUE(dokum() == once);
                EXPECT_EQ(klasorBaytlari(veritabanlari.path()), klasor);
            }
        }
        // An upgrade copy in the databases folder.
        {
            // Written before the folder is recorded, so the copy counts as part of what a refusal
            // must leave alone.
            yaz(kopya, degisen);
            const VeriDokumu once = dokum();
            const auto klasor = klasorBaytlari(veritabanlari.path());
            const GeriYuklemeSonuc sonuc = YedekGeriYuklemeServis::yukseltmeYedeginiGeriYukle(kopya);
            if (d.kabul) {
                EXPECT_TRUE(sonuc.isBasarili());
                EXPECT_EQ(dokum().tablolar, degisenSatirlar);
            } else {
                EXPECT_EQ(sonuc.hata, GeriYuklemeHataType::veritabaniBozuk);
                EXPECT_TRUE(d.adlandirir(sonuc.ayrinti.toStdString())) << sonuc.ayrinti.toStdString();
                EXPECT_TRUE(dokum() == once);
                EXPECT_EQ(klasorBaytlari(veritabanlari.path()), klasor);
            }
            // Removed before the reset and the next case, or it would lie in the folder recorded
            // there.
            QFile::remove(kopya);
            if (d.kabul)
                sifirla();
        }
        // The old copy a restore killed after the swap left for the start-up repair.
        {
            const VeriDokumu once = dokum();
            // The repair works on closed files, and the folder is recorded only after closing,
            // because closing may still write to it.
            Veritabani::inst().kapat();
            const auto klasor = klasorBaytlari(veritabanlari.path());
            QDir(hazirlik).removeRecursively();
            yaz(hazirlik + "/durum", "degisiyor 1 1");
            yaz(hazirlik + "/eski.db", degisen);
            yaz(hazirlik + "/eski_resim/12/5.jpeg", jpegResim("r"));
            YedekGeriYuklemeServis::yarimKalaniToparla();
            if (d.kabul) {
                // The folder disappears only when the old copy was accepted and put back.
                EXPECT_FALSE(QFileInfo::exists(hazirlik));
                Veritabani::inst().init();
                EXPECT_EQ(dokum().tablolar, degisenSatirlar);
                sifirla();
            } else {
                EXPECT_EQ(klasorBaytlari(veritabanlari.path()), klasor);
                EXPECT_EQ(oku(hazirlik + "/eski.db"), degisen);
                // A refused copy is kept by the repair, so it is cleared by hand; the next case
                // starts with a folder of its own.
                QDir(hazirlik).removeRecursively();
                Veritabani::inst().init();
                EXPECT_TRUE(dokum() == once);
            }
        }
    }
}

// Restoring an old archive upgrades its database, and the upgrade leaves copies in the databases
// folder. If that restore is undone, by an exception or at the next start, its copies must go too,
// while the user's own copy numbered 9 stays.
TEST_F(YedekGeriYuklemeTest, EskiArsivinGeriAlinanYuklemesiKopyalariniBirakmaz)
{
    veriDoldur(1000);
    // A copy of the user's own, there before: it stays byte for byte.
    yaz(veritabanlari.filePath("morvena_yedek_9.db"), oku(QStringLiteral(ESKI_DIR "/morvena_v9.db")));
    const QString arsiv = dosyalar.filePath("eski.myd");
    yaz(arsiv, ZipArsiv::bellekteOlustur({{"12/5.jpeg", jpegResim("r")}, {"morvena2.db", oku(QStringLiteral(ESKI_DIR "/morvena_v6.db"))}}).value());
    const VeriDokumu once = dokum();
    const QStringList icerik = belgelerIcerigi();
    // Recorded without the database, which an undone restore writes anew; the other files have to
    // match byte for byte.
    const auto klasor = klasorBaytlari(veritabanlari.path(), false);
    QTemporaryDir an;
    ASSERT_TRUE(an.isValid());
    // Only the two steps after the database was swapped, as the upgrade has not run before that.
    for (GeriYuklemeAdim adim : {GeriYuklemeAdim::veritabaniDegisti, GeriYuklemeAdim::resimlerDegisti}) {
        SCOPED_TRACE(int(adim));
        // A step that fails: the restore is undone on the spot.
        YedekGeriYuklemeServis::setAdimKancasi([adim](GeriYuklemeAdim a) {
            if (a == adim)
                throw std::runtime_error("stopped here");
        });
        EXPECT_EQ(geriYukle(arsiv).hata, GeriYuklemeHataType::yazilamadi);
        EXPECT_TRUE(dokum() == once);
        EXPECT_EQ(klasorBaytlari(veritabanlari.path(), false), klasor);

        // A process that dies there: the next start undoes it.
        YedekGeriYuklemeServis::setAdimKancasi([&](GeriYuklemeAdim a) {
            if (a != adim)
                return;
            // Copying is all the hook does here, so the restore succeeds and the folders are put
            // back afterwards.
            agacKopyala(belgeler.path(), an.filePath("belgeler"));
            agacKopyala(veritabanlari.path(), an.filePath("vt"));
        });
        ASSERT_TRUE(geriYukle(arsiv).isBasarili());
        Veritabani::inst().kapat();
        agacKopyala(an.filePath("belgeler"), belgeler.path());
        agacKopyala(an.filePath("vt"), veritabanlari.path());
        // The upgrade had copied the archive's database before its steps.
        ASSERT_TRUE(klasorBaytlari(veritabanlari.path(), false).count("morvena_yedek_6.db"));
        // The line above made sure that a copy from the upgrade is in the folder; without one the
        // repair would have nothing to remove and the comparison below would prove little.
        YedekGeriYuklemeServis::yarimKalaniToparla();
        Veritabani::inst().init();
        EXPECT_EQ(dokum().tablolar, once.tablolar);
        EXPECT_EQ(belgelerIcerigi(), icerik);
        EXPECT_EQ(klasorBaytlari(veritabanlari.path(), false), klasor);
    }
    YedekGeriYuklemeServis::setAdimKancasi({});
}

// Adds the controller of the data screen and a synchronisation that can be held open. Teardown
// lets a held run finish first, since it works on the database that the base fixture is about to
// take down.
class DataIslemleriTest : public YedekGeriYuklemeTest {
protected:
    void SetUp() override
    {
        YedekGeriYuklemeTest::SetUp();
        c = ekran->c();
    }
    void TearDown() override
    {
        if (calismaTetik.isActive() || calisma) {
            // An interval of 0 fires the trigger at the next turn of the event loop, which waitFor
            // keeps running until the held run ends.
            calismaTetik.start(0);
            if (calisma)
                QCoro::waitFor(*calisma);
        }
        YedekGeriYuklemeTest::TearDown();
    }
    // Starts a synchronisation run that stays in progress.
    void esitlemeBaslat()
    {
        kapi->oturum = true;
        // The factory is replaced before the run starts, so that the run gets the waiting kind,
        // tied to this fixture's trigger.
        Veritabani::setEsitlemeFabrikasi([this](SqliteBaglanti& b) { return std::make_unique<BekleyenCalisma>(b, calismaTetik); });
        calismaTetik.setSingleShot(true);
        calisma.emplace(Veritabani::inst().sunucuIleEsitle());
        // Lets the coroutine go on to the point where it waits; the assertion below confirms that
        // it is in progress.
        QCoreApplication::processEvents();
        ASSERT_TRUE(EsitlemeCalisma::isDevamEdiyor());
    }

    DataIslemleriController* c = nullptr;
    // Ends the held run when it fires. Declared before the task, so it is destroyed after it.
    QTimer calismaTetik;
    // Empty unless a test has started a run, which is what teardown looks at.
    std::optional<QCoro::Task<bool>> calisma;
};

// Deleting everything takes one confirmation and ten more. The loop refuses at the first, second,
// sixth and last dialog; after that all are accepted and the data has to be gone, on the service
// too.
TEST_F(DataIslemleriTest, TumVerileriSilOnBirOnayIsterHerRetIptalEder)
{
    veriDoldur(1000);
    EsitlemeServis::inst().silinenEkle("a", 5);
    const VeriDokumu once = dokum();
    // Refusing the first dialog, or any of the ten extra ones.
    for (int red : {0, 1, 5, 10}) {
        SCOPED_TRACE(red);
        bildirimler.clear();
        const size_t onceki = sunucu->istekler().size();
        onaylarKabul(red);
        sunucu->reddet();
        QCoro::waitFor(c->tumVerileriSil());
        // Nothing may be asked after a refusal, so 5 acceptances and one refusal make 6 dialogs.
        EXPECT_EQ(sunucu->istekler().size() - onceki, size_t(red + 1));
        EXPECT_TRUE(dokum() == once);
        EXPECT_EQ(gosterilenler(), QStringList{DilGenel::inst().iptalEdildi()});
        EXPECT_FALSE(c->isBusy());
    }
    bildirimler.clear();
    kapi->oturum = true;
    const size_t onceki = sunucu->istekler().size();
    onaylarKabul();
    QCoro::waitFor(c->tumVerileriSil());
    // The first confirmation and the ten extra ones; the success itself is a notice and not a
    // dialog.
    EXPECT_EQ(sunucu->istekler().size() - onceki, 11u);
    EXPECT_EQ(sunucu->istekler()[onceki].baslik, DilGenel::inst().uyari());
    EXPECT_EQ(sunucu->istekler()[onceki].onayMetni, DilGenel::inst().sil());
    for (const auto& [tablo, satirlar] : dokum().tablolar)
        EXPECT_TRUE(satirlar.empty()) << tablo;
    // The markers of single deletions go as well, including the one set at the start.
    EXPECT_TRUE(EsitlemeServis::inst().tumSilinenler().empty());
    EXPECT_FALSE(QFileInfo::exists(belgeler.filePath("kagit_resim/1000")));
    EXPECT_FALSE(c->isBusy());
    EXPECT_TRUE(gosterilenler().contains(DilGenel::inst().silindi()));
    // With a session open the service is asked to delete its copy, and only once.
    EXPECT_EQ(kapi->silmeIstegi, 1);
}

// The local deletion stands even when the service refuses: the user sees that the data is deleted
// and, as a second message, that the copy on the service is not.
TEST_F(DataIslemleriTest, SunucudakiSilmeBasarisizsaSoylenir)
{
    veriDoldur(1000);
    kapi->oturum = true;
    kapi->silmeKodu = 3;
    onaylarKabul();
    QCoro::waitFor(c->tumVerileriSil());
    const QStringList g = gosterilenler();
    EXPECT_TRUE(g.contains(DilGenel::inst().silindi()));
    EXPECT_TRUE(g.contains(Dil::inst().sunucudakiVerilerSilinemedi()));

    // Nobody signed in: there is no copy on the service, and nothing to report.
    bildirimler.clear();
    kapi->oturum = false;
    onaylarKabul();
    QCoro::waitFor(c->tumVerileriSil());
    EXPECT_FALSE(gosterilenler().contains(Dil::inst().sunucudakiVerilerSilinemedi()));
}

// With a synchronisation in progress, all roads that replace or delete data must turn back: both
// controller actions, the restore from an archive and the restore from an upgrade copy.
TEST_F(DataIslemleriTest, EsitlemeSurerkenSilmeVeGeriYuklemeReddedilir)
{
    veriDoldur(1000);
    const QString arsiv = dosyalar.filePath("y.myd");
    ASSERT_TRUE(QFile::copy(yedekAl(), arsiv));
    // There has to be a copy to choose, or the restore could stop for want of one and not because
    // of the run.
    yaz(veritabanlari.filePath("morvena_yedek_10.db"), oku(Veritabani::getSqlliteVeritabaniYol()));
    esitlemeBaslat();
    const VeriDokumu once = dokum();

    QCoro::waitFor(c->tumVerileriSil());
    QCoro::waitFor(c->yukseltmeYedeginiGeriYukle());
    EXPECT_EQ(geriYukle(arsiv).hata, GeriYuklemeHataType::esitlemeSuruyor);
    EXPECT_EQ(YedekGeriYuklemeServis::yukseltmeYedeginiGeriYukle(veritabanlari.filePath("morvena_yedek_10.db")).hata,
              GeriYuklemeHataType::esitlemeSuruyor);
    // The check comes before the first confirmation, so nobody goes through eleven dialogs to be
    // refused.
    EXPECT_TRUE(sunucu->istekler().empty());
    EXPECT_TRUE(dokum() == once);
    // Two messages for the two controller actions; the service calls in between return their
    // reason and show nothing.
    EXPECT_EQ(gosterilenler(), QStringList(2, Dil::inst().esitlemeSurerkenYapilamaz()));
    EXPECT_FALSE(c->isBusy());
}

// The folder gets names that only resemble an upgrade copy. The match covers the whole name and
// needs digits, so a prefix, a suffix, a letter or no number at all is passed over.
TEST_F(DataIslemleriTest, YukseltmeKopyalariTamAdlaEslesir)
{
    for (const char* ad : {"morvena_yedek_7.db", "morvena_yedek_10.db", "morvena_yedek_7.db.bak", "xmorvena_yedek_7.db",
                           "morvena_yedek_x.db", "morvena_yedek_.db", "eski_morvena_yedek_8.db"})
        yaz(veritabanlari.filePath(ad), "x");
    // A folder with a fitting name is no copy either.
    QDir().mkpath(veritabanlari.filePath("morvena_yedek_9.db"));
    // The order goes by number: 7 comes before 10, while sorting as text would put 10 first.
    EXPECT_EQ(YedekGeriYuklemeServis::yukseltmeYedekleri(),
              (QStringList{veritabanlari.filePath("morvena_yedek_7.db"), veritabanlari.filePath("morvena_yedek_10.db")}));
    // A path outside the databases folder is no upgrade copy, whatever its name.
    yaz(dosyalar.filePath("morvena_yedek_7.db"), oku(Veritabani::getSqlliteVeritabaniYol()));
    EXPECT_FALSE(YedekGeriYuklemeServis::yukseltmeYedeginiGeriYukle(dosyalar.filePath("morvena_yedek_7.db")).isBasarili());
}

// Goes through the choice of an upgrade copy four times: refused at the first confirmation,
// cancelled at the choice, with a damaged copy picked, and with a good one. Only the last may
// change the data.
TEST_F(DataIslemleriTest, YukseltmeKopyasiGeriYuklenirKopyaYerindeKalir)
{
    veriDoldur(1000);
    const QString kopya = veritabanlari.filePath("morvena_yedek_10.db");
    Veritabani::inst().baglanti().yedekle(kopya);
    // Recorded before the second set of data is added, so the restore has to take that set away
    // again.
    const auto kopyaTablolari = dokum().tablolar;
    veriDoldur(3000);
    yaz(veritabanlari.filePath("morvena_yedek_9.db"), "bozuk kopya");

    // Refused confirmation and cancelled choice change nothing.
    const VeriDokumu once = dokum();
    sunucu->reddet();
    QCoro::waitFor(c->yukseltmeYedeginiGeriYukle());
    onaylarKabul();
    // With the confirmations accepted, this refusal falls on the choice that follows them.
    sunucu->reddet();
    QCoro::waitFor(c->yukseltmeYedeginiGeriYukle());
    EXPECT_TRUE(dokum() == once);
    EXPECT_EQ(gosterilenler(), (QStringList{DilGenel::inst().iptalEdildi(), DilGenel::inst().iptalEdildi()}));
    const DialogIstek& secim = sunucu->istekler().back();
    EXPECT_EQ(secim.secenekler, (QStringList{"morvena_yedek_9", "morvena_yedek_10"}));

    // A damaged copy is refused with its reason.
    bildirimler.clear();
    onaylarKabul();
    // The second argument is the picked index: 0 is morvena_yedek_9, the damaged one, and 1 in the
    // next run is morvena_yedek_10.
    sunucu->kabulEt({}, {0});
    QCoro::waitFor(c->yukseltmeYedeginiGeriYukle());
    EXPECT_TRUE(dokum() == once);
    EXPECT_EQ(gosterilenler(), QStringList{Dil::inst().yedekVeritabaniBozuk()});

    bildirimler.clear();
    onaylarKabul();
    sunucu->kabulEt({}, {1});
    const size_t sorulan = sunucu->istekler().size();
    QCoro::waitFor(c->yukseltmeYedeginiGeriYukle());
    EXPECT_EQ(dokum().tablolar, kopyaTablolari);
    EXPECT_TRUE(QFileInfo::exists(kopya));
    EXPECT_EQ(gosterilenler(), QStringList{DilGenel::inst().islemTamamlandi()});
    // The confirmations, the choice and the end: no restart request.
    EXPECT_EQ(sunucu->istekler().size(), sorulan + 13);
    EXPECT_EQ(sunucu->istekler().back().mesaj, DilGenel::inst().islemTamamlandi());
    EXPECT_FALSE(c->isBusy());
    EXPECT_TRUE(Veritabani::inst().isAcik());
}

// Adds a scripted platform side for the manual backup screen. The pickers answer from `klasor` and
// `secilen`, so a test chooses a folder or file by setting a field before it calls the controller.
class ManuelYedeklemeTest : public YedekGeriYuklemeTest {
protected:
    void SetUp() override
    {
        YedekGeriYuklemeTest::SetUp();
        ASSERT_TRUE(hedef.isValid());
        // The lambda reads the field when the picker is called, not now. An empty field answers
        // with an empty list, which stands for a cancelled picker.
        kanal->cevapla("morvena/dosya_secici", "klasorSec", [this](const nlohmann::ordered_json&) {
            return klasor.isEmpty() ? nlohmann::ordered_json::array() : nlohmann::ordered_json::array({klasor.toStdString()});
        });
        kanal->cevapla("morvena/dosya_secici", "dosyaAc", [this](const nlohmann::ordered_json&) {
            return secilen.isEmpty() ? nlohmann::ordered_json::array() : nlohmann::ordered_json::array({secilen.toStdString()});
        });
        kanal->cevapla("morvena/url", "klasorAc", [](const nlohmann::ordered_json&) { return nlohmann::ordered_json(true); });
        kanal->cevapla("morvena/izinler", "kontrol",
                       [](const nlohmann::ordered_json&) { return nlohmann::ordered_json{{"durum", "verildi"}}; });
    }
    // Opens the manual backup screen and returns its controller, or null when another or no screen
    // came up.
    ManuelYedeklemeController* ac()
    {
        auto* e = qobject_cast<ManuelYedeklemeEkran*>(Navigasyon::instance().push(DataIslemleriRotalari::manuelYedekleme));
        return e ? e->c() : nullptr;
    }
    QTemporaryDir hedef;
    QString klasor;
    QString secilen;
};

// Saves a backup without images into the picked folder, then opens the screen again: the choice
// belongs to the screen and is not remembered.
TEST_F(ManuelYedeklemeTest, ResimsizYedekKaydedilirSecimEkranlaYasar)
{
    yaz(kagitKlasoru() + "/12/5.jpeg", "r");
    ManuelYedeklemeController* c = ac();
    ASSERT_NE(c, nullptr);
    EXPECT_TRUE(c->isResimlerDahil());
    c->isResimlerDahil.set(false);
    klasor = hedef.path();
    QCoro::waitFor(c->yedekle());
    const QStringList kayitli = QDir(hedef.path()).entryList(QDir::Files);
    ASSERT_EQ(kayitli.size(), 1);
    // An image does exist, so its absence from the archive comes from the choice.
    EXPECT_EQ(girdiAdlari(hedef.filePath(kayitli.first())), std::set<QString>{"morvena2.db"});
    EXPECT_EQ(gosterilenler(), QStringList{DilGenel::inst().islemTamamlandi()});
    EXPECT_FALSE(c->isBusy());
    // The archive is first made in the temporary folder, and that one must be gone once the saved
    // copy exists.
    EXPECT_TRUE(geciciDosyalar().isEmpty());

    // A new opening starts with images included again.
    Navigasyon::instance().pop();
    ManuelYedeklemeController* yeni = ac();
    ASSERT_NE(yeni, nullptr);
    EXPECT_TRUE(yeni->isResimlerDahil());
}

// Two ways of giving up, no folder picked and a refused confirmation, end in the same message and
// leave the data alone.
TEST_F(ManuelYedeklemeTest, KlasorSecilmezseVeOnayReddedilirseGerceklestirilemedi)
{
    veriDoldur(1000);
    const VeriDokumu once = dokum();
    ManuelYedeklemeController* c = ac();
    ASSERT_NE(c, nullptr);
    QCoro::waitFor(c->yedekle());
    EXPECT_EQ(gosterilenler(), QStringList{DilGenel::inst().islemGerceklestirilemedi()});
    EXPECT_TRUE(geciciDosyalar().isEmpty());
    bildirimler.clear();
    // Four acceptances put the refusal on the fifth dialog, among the ten extra confirmations.
    onaylarKabul(4);
    sunucu->reddet();
    QCoro::waitFor(c->yedegiGeriYukle());
    EXPECT_EQ(gosterilenler(), QStringList{DilGenel::inst().islemGerceklestirilemedi()});
    EXPECT_TRUE(dokum() == once);
    EXPECT_FALSE(c->isBusy());
    ASSERT_FALSE(sunucu->istekler().empty());
    EXPECT_EQ(sunucu->istekler()[0].baslik, DilGenel::inst().yedegiGeriYukle());
    EXPECT_EQ(sunucu->istekler()[0].onayMetni, DilGenel::inst().devamEt());
}

// On the real dialogs, by keys: the restore's first confirmation and each of its ten extra ones
// open on "cancel", so Return cancels; eleven Returns in a row go no further than the first.
TEST_F(ManuelYedeklemeTest, ReturnOnTheConfirmationsCancelsTheRestore)
{
    veriDoldur(1000);
    const VeriDokumu once = dokum();
    ManuelYedeklemeController* c = ac();
    ASSERT_NE(c, nullptr);
    // The real dialogs replace the scripted ones here, since focus and keys exist only there.
    DialogSunucu::setAktif(std::make_shared<QtDialogSunucu>());
    {
        // All eleven key presses belong to one list, meant for the first dialog. One recorded
        // title shows that no second dialog opened to take the rest.
        DialogTuslari tuslar({QList<int>(11, Qt::Key_Return)});
        QCoro::waitFor(c->yedegiGeriYukle());
        EXPECT_EQ(tuslar.acilisOdaklari, QStringList{DilGenel::inst().iptal()});
        EXPECT_EQ(tuslar.basliklar, QStringList{DilGenel::inst().yedegiGeriYukle()});
    }
    EXPECT_TRUE(dokum() == once);
    // Going on takes a deliberate Tab in each of the eleven; every one of them opened on "cancel".
    {
        // One list of keys per dialog this time: Tab leaves "cancel" and Return accepts.
        DialogTuslari tuslar(std::vector<QList<int>>(11, QList<int>{Qt::Key_Tab, Qt::Key_Return}));
        QCoro::waitFor(c->yedegiGeriYukle());
        EXPECT_EQ(tuslar.acilisOdaklari, QStringList(11, DilGenel::inst().iptal()));
    }
    // No archive picked: nothing changed.
    EXPECT_TRUE(dokum() == once);
    EXPECT_FALSE(c->isBusy());
    // Puts the scripted dialogs back, which had been in place before this test.
    DialogSunucu::setAktif(sunucu);
}

// A backup needs room twice, in the temporary folder and in the picked one. Each is reported full
// in turn; both times the user reads the sizes, and no partial file stays in either folder.
TEST_F(ManuelYedeklemeTest, DiskDoluysaYedekBunuSoylerVeriDegismez)
{
    veriDoldur(1000);
    const VeriDokumu once = dokum();
    ManuelYedeklemeController* c = ac();
    ASSERT_NE(c, nullptr);
    klasor = hedef.path();
    // The disk of the temporary folder, then the disk of the folder the user picked.
    for (const QString& dolu : {FileHelper::getGeciciKlasor(), hedef.path()}) {
        SCOPED_TRACE(dolu.toStdString());
        bildirimler.clear();
        // Only paths under the chosen folder report 4096 free bytes, shown as "4.0 KB". All others
        // report -1, unknown, so the refusal can come from that one folder alone.
        FileHelper::setBosAlanOlcer([dolu](const QString& yol) { return yol.startsWith(dolu) ? int64_t(4096) : int64_t(-1); });
        QCoro::waitFor(c->yedekle());
        const QStringList g = gosterilenler();
        // First the reason with its sizes, then the general message that the action was not
        // carried out.
        ASSERT_EQ(g.size(), 2);
        EXPECT_TRUE(g[0].startsWith("The disk is full: the backup needs ")) << g[0].toStdString();
        EXPECT_TRUE(g[0].endsWith(", and 4.0 KB is free.")) << g[0].toStdString();
        EXPECT_EQ(g[1], DilGenel::inst().islemGerceklestirilemedi());
        EXPECT_TRUE(dokum() == once);
        EXPECT_TRUE(geciciDosyalar().isEmpty());
        EXPECT_TRUE(QDir(hedef.path()).entryList(QDir::Files | QDir::Hidden).isEmpty());
        EXPECT_FALSE(c->isBusy());
    }
}

// The road of a user who picks an archive: all confirmations accepted, the file taken from the
// picker. The second set of data, added after the backup, has to disappear.
TEST_F(ManuelYedeklemeTest, SecilenArsivdenGeriYuklenir)
{
    veriDoldur(1000);
    const VeriDokumu once = dokum();
    secilen = dosyalar.filePath("secilen.myd");
    ASSERT_TRUE(QFile::copy(yedekAl(), secilen));
    veriDoldur(2000);
    ManuelYedeklemeController* c = ac();
    ASSERT_NE(c, nullptr);
    onaylarKabul();
    QCoro::waitFor(c->yedegiGeriYukle());
    const VeriDokumu sonra = dokum();
    EXPECT_EQ(sonra.tablolar, once.tablolar);
    EXPECT_EQ(sonra.resimler, once.resimler);
    EXPECT_EQ(gosterilenler(), QStringList{DilGenel::inst().islemTamamlandi()});
    EXPECT_FALSE(c->isBusy());
}

// Runs the check alone, without a restore, over a stored database of each version from 1 to 10. It
// reports a refusal by throwing, so no exception means accepted.
TEST_F(DataIslemleriTest, EskiSurumlerinVeritabanlariKabulEdilir)
{
    for (int surum = 1; surum <= 10; ++surum) {
        SCOPED_TRACE(surum);
        EXPECT_NO_THROW(YedekGeriYuklemeServis::veritabaniDogrula(QStringLiteral(ESKI_DIR "/morvena_v%1.db").arg(surum)));
    }
}

// Starts from a real database of version 7, so the copy offered is the one the upgrade itself made
// and not one placed by the test.
TEST_F(DataIslemleriTest, YediSurumundenYukseltmeninKopyasiSunulurVeGeriYuklenir)
{
    Veritabani::inst().kapat();
    QFile::remove(Veritabani::getSqlliteVeritabaniYol());
    ASSERT_TRUE(QFile::copy(QStringLiteral(ESKI_DIR "/morvena_v7.db"), Veritabani::getSqlliteVeritabaniYol()));
    // Copying a file keeps its permissions, and a read-only source would make the upgrade fail on
    // its first write.
    QFile(Veritabani::getSqlliteVeritabaniYol()).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    Veritabani::inst().init();
    const auto yukseltilmis = dokum().tablolar;
    // Makes the live data differ from the copy, so the restore has something to bring back.
    Veritabani::inst().baglanti().calistir("DELETE FROM a");
    onaylarKabul();
    sunucu->kabulEt({}, {0});
    QCoro::waitFor(c->yukseltmeYedeginiGeriYukle());
    // Dialogs 0 to 10 are the confirmations, so the choice is number 11.
    const DialogIstek& secim = sunucu->istekler()[11];
    ASSERT_FALSE(secim.secenekler.isEmpty());
    EXPECT_EQ(secim.secenekler.first(), "morvena_yedek_7");
    // The live database lies in the same folder and must not be offered as a copy of itself.
    EXPECT_FALSE(secim.secenekler.contains("morvena2"));
    // The copy holds the file as it was before the upgrade; reopening upgrades it again.
    EXPECT_EQ(dokum().tablolar, yukseltilmis);
    EXPECT_TRUE(QFileInfo::exists(veritabanlari.filePath("morvena_yedek_7.db")));
    EXPECT_EQ(YedekGeriYuklemeServis::yukseltmeYedekleri().first(), veritabanlari.filePath("morvena_yedek_7.db"));
}

namespace {

// The documents and databases folders of a parent test whose child process makes a backup there.
const char* const oldurulecekYedekOrtami = "MORVENA_OLDURULECEK_YEDEK";

// Lists what an unfinished backup can leave in the temporary folder: the archive and the database
// snapshot beside it. Sorted, so the result can be compared as a list.
QStringList yedekArtiklari(const QString& gecici)
{
    QStringList s = QDir(gecici).entryList({QStringLiteral("MorvenaYedek_*"), QStringLiteral("yedek-*")},
                                           QDir::Files | QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot);
    s.sort();
    return s;
}

}  // namespace

// Uses a real small disk to fill. The lack of space is found once by measuring beforehand and once
// by a write that fails; both must give the same message and leave nothing behind.
TEST_F(YedekGeriYuklemeTest, ABackupOntoAFullDiskSaysSoAndLeavesNothing)
{
    KucukDisk disk(8 << 20);
    // Where no such disk can be set up, the test is skipped and does not fail.
    KUCUK_DISK_YOKSA_ATLA(disk);
    veriDoldur(1000);
    const VeriDokumu once = dokum();
    // The documents folder, with the temporary folder, on the small disk; the images are big
    // enough that the archive cannot fit.
    const QString kagit = kagitKlasoru();
    FileHelper::setBelgelerKlasoru(disk.yol());
    agacKopyala(kagit, disk.yol() + QStringLiteral("/") + QFileInfo(kagit).fileName());
    // Two images of 3 MiB of noise take 6 MiB of the 8 MiB disk. The archive would need about 6
    // MiB again, as noise does not pack.
    QByteArray rastgele(3 << 20, Qt::Uninitialized);
    QRandomGenerator(7).fillRange(reinterpret_cast<quint32*>(rastgele.data()), rastgele.size() / 4);
    yaz(kagitKlasoru() + QStringLiteral("/1000/buyuk.jpeg"), rastgele);
    rastgele[0] = 'z';
    yaz(kagitKlasoru() + QStringLiteral("/1001/buyuk.jpeg"), rastgele);
    struct Durum {
        const char* ad;
        bool olcumVar;  // the room measured before writing, or met by the writing itself
    };
    for (const Durum d : {Durum{"room measured", true}, Durum{"met while writing", false}}) {
        SCOPED_TRACE(d.ad);
        bildirimler.clear();
        // An empty function brings back the real measurement. The other branch reports -1,
        // unknown, so the backup starts to write and meets the full disk on the way.
        if (d.olcumVar)
            FileHelper::setBosAlanOlcer({});
        else
            FileHelper::setBosAlanOlcer([](const QString&) { return int64_t(-1); });
        const std::optional<QString> arsiv = QCoro::waitFor(YedeklemeHelper::yedekOlustur(true));
        EXPECT_FALSE(arsiv);
        const QStringList g = gosterilenler();
        ASSERT_EQ(g.size(), 1);
        EXPECT_TRUE(g[0].startsWith("The disk is full: the backup needs ")) << g[0].toStdString();
        EXPECT_TRUE(yedekArtiklari(FileHelper::getGeciciKlasor()).isEmpty());
        EXPECT_TRUE(Veritabani::inst().isAcik());
    }
    // Returns to the normal folder before the comparison; the dump from the start was taken there.
    FileHelper::setBelgelerKlasoru(belgeler.path());
    EXPECT_TRUE(dokum() == once);
}

// Run only as the child of the test below, which kills it while the archive is being written.
TEST_F(YedekGeriYuklemeTest, TheBackupOfAChildProcessAboutToBeKilled)
{
    // Two paths joined by a line break. In a normal run the variable is unset, which splits into a
    // single empty string, and the test skips itself.
    const QStringList yollar = QString::fromLocal8Bit(qgetenv(oldurulecekYedekOrtami)).split(QLatin1Char('\n'));
    if (yollar.size() != 2)
        GTEST_SKIP() << "run by ABackupKilledMidWriteIsSweptAtTheNextStart only";
    // The fixture has opened a database of the child's own. It is closed before both folders are
    // pointed at the parent's, where the leftovers have to appear.
    Veritabani::inst().kapat();
    FileHelper::setBelgelerKlasoru(yollar[0]);
    Veritabani::setVeritabaniKlasoru(yollar[1]);
    Veritabani::inst().init();
    const std::optional<QString> arsiv = QCoro::waitFor(YedeklemeHelper::yedekOlustur(true));
    EXPECT_TRUE(arsiv);
}

// Starts this same test program as a child, waits until its archive has begun to grow, and kills
// it. The sweep at the next start must then remove both the archive and the snapshot, and a new
// backup must work.
TEST_F(YedekGeriYuklemeTest, ABackupKilledMidWriteIsSweptAtTheNextStart)
{
    veriDoldur(1000);
    // Enough incompressible images that the archive takes a while to write.
    QByteArray rastgele(4 << 20, Qt::Uninitialized);
    // 16 images of 4 MiB, 64 MiB in all, each with its own seed. Noise does not pack, so the
    // archive takes long enough to be caught half written.
    for (int i = 0; i < 16; ++i) {
        QRandomGenerator(quint32(i + 1)).fillRange(reinterpret_cast<quint32*>(rastgele.data()), rastgele.size() / 4);
        yaz(kagitKlasoru() + QStringLiteral("/1000/%1.jpeg").arg(900 + i), rastgele);
    }
    const QString gecici = FileHelper::getGeciciKlasor();
    QProcess cocuk;
    QProcessEnvironment ortam = QProcessEnvironment::systemEnvironment();
    ortam.insert(QString::fromLatin1(oldurulecekYedekOrtami), belgeler.path() + QLatin1Char('\n') + veritabanlari.path());
    cocuk.setProcessEnvironment(ortam);
    // The filter limits the child to the one test above; without it the child would run this test
    // as well and start children of its own.
    cocuk.start(QCoreApplication::applicationFilePath(),
                {QStringLiteral("--gtest_filter=YedekGeriYuklemeTest.TheBackupOfAChildProcessAboutToBeKilled")});
    ASSERT_TRUE(cocuk.waitForStarted(10000));
    // Killed once the archive is under way beside its database snapshot.
    const auto yaziliyor = [&gecici] {
        bool arsiv = false, anlik = false;
        for (const QFileInfo& f : QDir(gecici).entryInfoList(QDir::Files | QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot)) {
            // An archive counts only once it holds bytes, so the kill comes during the writing and
            // not before it.
            arsiv = arsiv || (f.fileName().startsWith(QStringLiteral("MorvenaYedek_")) && f.size() > 0);
            anlik = anlik || f.fileName().startsWith(QStringLiteral("yedek-"));
        }
        return arsiv && anlik;
    };
    // Also ends when the child has stopped by itself, so a child that failed early does not cost
    // the full 60 seconds.
    QTRY_VERIFY_WITH_TIMEOUT(yaziliyor() || cocuk.state() == QProcess::NotRunning, 60000);
    const bool yarida = cocuk.state() != QProcess::NotRunning;
    cocuk.kill();
    cocuk.waitForFinished(10000);
    if (yarida) {
        // There must be something to sweep, or the empty list after the sweep would prove nothing.
        EXPECT_FALSE(yedekArtiklari(gecici).isEmpty());
    } else {
        // A child that got to its end tested nothing, so this counts as a failure, with its output
        // to show why.
        ADD_FAILURE() << "the child ended before it could be killed: " << cocuk.readAllStandardOutput().toStdString();
    }
    // The next start.
    YedeklemeHelper::yarimKalanlariTemizle();
    EXPECT_EQ(yedekArtiklari(gecici), QStringList{});
    EXPECT_TRUE(geciciDosyalar().isEmpty());
    // And a backup now is whole.
    const std::optional<QString> arsiv = QCoro::waitFor(YedeklemeHelper::yedekOlustur(false));
    ASSERT_TRUE(arsiv);
    GeciciArsivSilici silici{*arsiv};
    // The archive is the only thing left: a finished backup has removed its own database snapshot.
    EXPECT_EQ(yedekArtiklari(gecici), QStringList{QFileInfo(*arsiv).fileName()});
}
