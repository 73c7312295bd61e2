// The answer-key files: the key file layer by layer, its hostile variants, picked files, SBSD,
// the QR code and workbooks, each import compared with the database before it.
#include "cevap_test_ortami.h"
#include "arayuz/ayar/dil/yazilan_ad.h"

#include "arayuz/io/helper/cumle_extension.h"
#include "arayuz/widget/dialog/dialoglar.h"
#include "arayuz/io/helper/bildirim.h"
#include "arayuz/io/helper/file_helper.h"
#include "arayuz/ayar/dil/dil_genel.h"
#include "arayuz/ayar/genel_ayar.h"
#include "arayuz/io/kutu/genel_hive_servis.h"
#include "arayuz/io/dokuman/excel/excel_okuyucu.h"
#include "dokuman_test_arac.h"
#include "arayuz/io/sifreleme/sifreleme.h"
#include "arayuz/motor/kanal_adlari.h"
#include "arayuz/widget/dosya/dosya_controller.h"
#include "morvena/core/dil.h"
#include "morvena/view/ana/ozel_dosya/acilan_dosya_isleyici.h"
#include "morvena/view/cevap/cevap_anahtari_islemleri.h"
#include "morvena/view/cevap/cevap_anahtari_paylasim.h"
#include "morvena/view/cevap/sbsd_donusturucu.h"
#include "morvena/view/optik_form/tasarim/optik_form_tasarim.h"
#include "morvenamodel/model/kagit/kagit_db_tablo.h"
#include "morvenamodel/tablo/sqlite_baglanti.h"

#include "destek/kosul_bekle.h"
#include "destek/sinav_fixture.h"
#include "destek/qt_yazdir.h"
#include "destek/test_kanal_tasiyici.h"

#include "arayuz/widget/kok/uygulama_koku.h"

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QTest>
#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QTemporaryDir>
#include <QTimer>
#include <QElapsedTimer>
#include <QToolButton>

#include <ZXing/ReadBarcode.h>

#include <nlohmann/json.hpp>

#include <cstdio>
#include <functional>

#include <unistd.h>

namespace {

using Json = nlohmann::ordered_json;

// Every row of every table, so an import that must change nothing can be compared.
QStringList cevapDosyaVeritabani()
{
    // Tables are read whole, not just the answer-key table, so a refused import that still touched
    // a course, a form or an exam shows up when two snapshots are compared. Take the first
    // snapshot after the screen is open, or rows written while it opens would count as changes.
    SqliteBaglanti& b = Veritabani::inst().baglanti();
    QStringList s;
    for (const std::string& t : b.tablolar())
        for (const SqlMap& satir : b.sorgula("SELECT * FROM " + t + " ORDER BY rowid")) {
            // Each row carries its table's name and its column names, so a failed comparison
            // prints which row of which table differs. ORDER BY rowid above gives two snapshots of
            // an unchanged database the same order.
            QString r = QString::fromStdString(t) + QLatin1Char(':');
            for (const auto& [k, v] : satir)
                r += QString::fromStdString(k) + QLatin1Char('=') + sqlDegerMetni(v) + QLatin1Char(';');
            s << r;
        }
    return s;
}

// Encrypts a document under the default key, which is what the reader expects of a key file.
// Handing it text that is not a proper document gives a file that decrypts well and fails only in
// the layers below.
QString cevapDosyaSifrele(const std::string& belge)
{
    return Sifreleme::sifreleAES(QString::fromStdString(belge), Sifreleme::varsayilanAnahtar());
}

// A key file's text of the given record texts.
QString cevapDosyaBelge(const std::vector<std::string>& kayitlar)
{
    // Pushing a std::string makes a JSON string, so a record becomes text inside the array instead
    // of an object. The array is then dumped and stored as text once more.
    Json dizi = Json::array();
    for (const auto& k : kayitlar)
        dizi.push_back(k);
    // No records give an empty text for "cevaplar", not "[]"; the EmptyEntries case relies on that
    // difference. One record {"puan":1.0} gives the array text ["{\"puan\":1.0}"], which is
    // escaped again when the outer object is dumped.
    return cevapDosyaSifrele(Json{{"cevaplar", kayitlar.empty() ? std::string() : dizi.dump()}}.dump());
}

// The shipped English texts while one lives, for tests that read the names in the shown text.
struct CevapDosyaIngilizce {
    // Both catalogues are waited for here, so the texts are in place as soon as the object exists.
    // Keep it as a named local: a temporary would drop the texts again at the end of its
    // statement.
    CevapDosyaIngilizce()
    {
        QCoro::waitFor(DilGenel::inst().diliYukleEtiket(QStringLiteral("en"), false));
        QCoro::waitFor(Dil::inst().diliYukleEtiket(QStringLiteral("en"), false));
    }
    ~CevapDosyaIngilizce()
    {
        // An empty object replaces the English texts in both singletons, so the tests that run
        // later in the process do not inherit them.
        DilGenel::inst().setDilFromJson(DilHaritasi::object());
        Dil::inst().setDilFromJson(DilHaritasi::object());
    }
};

// A file opened with the program, on the program's road: told apart, then opened.
void cevapDosyaAcilistaAc(const QString& yol)
{
    // The connections are cleared first and set for the key import alone, so nothing left by an
    // earlier test can take the file. The wait lasts until the handler is done; a file that is
    // accepted keeps its task open while the answer-key screen is up, so this helper suits files
    // that are refused.
    AcilanDosyaIsleyici::baglantilar() = {};
    AcilanDosyaIsleyici::baglantilar().cevapAnahtari = &CevapAnahtariPaylasim::ekleAcilistaGelenDosyadan;
    QCoro::waitFor(AcilanDosyaIsleyici::isle({yol}));
    AcilanDosyaIsleyici::baglantilar() = {};
}

// The entry fields that travel, for comparing keys.
QStringList cevapDosyaOzet(std::vector<CevapAnahtariEntity> l)
{
    // Sorting makes the comparison independent of the order of the rows, while equal entries
    // remain as separate strings, so a doubled entry is still noticed. Seventeen significant
    // digits tell any two different doubles apart, which matters for points such as 100/3.
    QStringList s;
    for (const auto& x : l)
        s << QStringLiteral("%1/%2/%3/%4/%5/%6").arg(x.d).arg(x.e).arg(x.f).arg(x.g).arg(x.h).arg(x.k, 0, 'g', 17);
    s.sort();
    return s;
}

// Reads the database and not the screen's service, so it shows what was really stored for the
// exam.
QStringList cevapDosyaSinavOzet(int64_t sinav)
{
    return cevapDosyaOzet(Veritabani::inst().cevapAnahtari().listeleFromSinav(sinav));
}

// A new CevapAnahtariPaylasim is used for each text, so nothing is carried from one read to the
// next. An empty optional means the text was refused as a whole; course names are turned into ids
// of the database that is open at this moment.
std::optional<std::vector<CevapAnahtariEntity>> cevapDosyaOku(const QString& metin)
{
    CevapAnahtariPaylasim p;
    return QCoro::waitFor(p.cevapAnahtariFromSifreliIcerik(metin));
}

// Decodes a picture back to text with an independent reader, so the QR tests compare contents and
// not pixels. A picture that cannot be read gives nullopt, which never equals an expected text.
std::optional<QString> cevapDosyaQrCoz(const QImage& resim)
{
    // One grey byte a pixel is the layout ImageFormat::Lum describes. The view below only points
    // into this image, so the image has to live until ReadBarcode returns.
    const QImage gri = resim.convertToFormat(QImage::Format_Grayscale8);
    ZXing::DecodeHints ipucu;
    ipucu.setFormats(ZXing::BarcodeFormat::QRCode);
    // The line length is passed on its own because QImage pads its lines to four bytes; a width
    // that is no multiple of four would otherwise be read askew.
    const ZXing::ImageView v(gri.constBits(), gri.width(), gri.height(), ZXing::ImageFormat::Lum, int(gri.bytesPerLine()));
    const ZXing::Result r = ZXing::ReadBarcode(v, ipucu);
    if (!r.isValid())
        return std::nullopt;
    return QString::fromStdWString(r.text());
}

// The answer-key screen's environment with the platform's dialogs answered: permissions given,
// the open dialog answering with the files set, the folder dialog with a folder of the test.
class CevapDosyaTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        o.reset();
        o = std::make_unique<CevapEkranOrtami>();
        kanal = TestKanalTasiyici::kur();
        // Checking a permission and asking for it both answer "verildi", so a file command gets
        // past either step without a dialog of the system.
        for (const char* m : {"kontrol", "iste"})
            kanal->cevapla(KanalAdlari::izinler, m, [](const Json&) { return Json{{"durum", "verildi"}}; });
        // The output folder lies in the folder of this first environment. Tests that build o anew
        // leave the path as it is, so one that needs exported files after that has to set the
        // folder again.
        cikti = o->klasor.filePath(QStringLiteral("cikti"));
        QDir().mkpath(cikti);
        // The lambda reads cikti when the folder dialog is asked, not now; it holds the fixture
        // through this, which outlives the carrier's use in the test.
        kanal->cevapla(KanalAdlari::dosyaSecici, "klasorSec", [this](const Json&) { return Json::array({cikti.toStdString()}); });
        kanal->cevapla(KanalAdlari::url, "klasorAc", [](const Json&) { return Json(true); });
        CevapAnahtariIslemleri::kaydet();
    }
    // The environment goes first, while the test's channel carrier is still set, so whatever its
    // destruction asks of the platform finds an answer. Only then is the carrier taken away.
    void TearDown() override
    {
        o.reset();
        PlatformKanal::setTasiyici({});
    }

    // The open dialog answers with these files, written with the given bytes first.
    void secilir(const std::vector<std::pair<QString, QByteArray>>& dosyalar)
    {
        // The paths are kept in the given order, which is the order the import sees. The answer
        // stays until the next call, so a second import without a new secilir() gets the same
        // files again.
        Json yollar = Json::array();
        for (const auto& [ad, bayt] : dosyalar) {
            const QString yol = o->klasor.filePath(ad);
            // The file object ends with each turn of the loop, which closes it and puts the bytes
            // on disk before any command reads them. A file of the same name from an earlier case
            // is cut to the new contents.
            QFile f(yol);
            EXPECT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(bayt);
            yollar.push_back(yol.toStdString());
        }
        kanal->cevapla(KanalAdlari::dosyaSecici, "dosyaAc", [yollar](const Json&) { return yollar; });
    }
    // Builds the workbook in memory and offers it as kitap.xlsx. ASSERT_TRUE leaves only this
    // helper when it fails; the test itself goes on with the previously chosen files.
    void secilirKitap(const ExcelSayfalar& sayfalar)
    {
        const auto b = ExcelOkuyucu::kaydetCokluSayfali(sayfalar);
        ASSERT_TRUE(b);
        secilir({{QStringLiteral("kitap.xlsx"), *b}});
    }
    // A missing file and an empty one both come back as no bytes. The tests use that to poll until
    // an export has written something.
    QByteArray ciktiDosya(const QString& ad)
    {
        QFile f(cikti + QLatin1Char('/') + ad);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
    // Runs the command; the file list it opens (at once or later) is closed and its files handed back.
    QList<DosyaData> dosyaListesiyle(QCoro::Task<void>&& t, CevapController* c)
    {
        // The result stays empty when no file list appears within the three seconds; callers
        // therefore check the number of files before they touch the first one.
        QList<DosyaData> dosyalar;
        // Recognises the list screen by the type of its controller's arguments. It gives null
        // while there is no screen, while the screen has no controller, or while another kind of
        // screen is on top, so it can be polled from the start.
        auto liste = [this]() -> const DosyaControllerArguments* {
            EkranBase* e = o->ekranlar.nav.mevcut();
            return e && e->controller() ? e->controller()->argumentAs<DosyaControllerArguments>() : nullptr;
        };
        if (kosulGerceklesene([&] { return liste() != nullptr; }, 3000)) {
            // Copied before the pop, because the pointer comes from the controller of the screen
            // that is about to close.
            dosyalar = liste()->dosyalar;
            o->ekranlar.nav.pop();
        }
        // Run after the list is closed: a command that waits for the list would not end while it
        // is open.
        CevapEkranOrtami::calistir(std::move(t), c);
        return dosyalar;
    }
    // The warnings so far, oldest first. They pile up over a test, so the cases clear bildirimler
    // before the step whose warnings they compare.
    QStringList uyarilar() const
    {
        QStringList s;
        for (const auto& [t, m] : o->ekranlar.bildirimler)
            if (t == ServisBildirim::Tur::uyari)
                s << m;
        return s;
    }
    // The errors, kept apart from the warnings: a refused file is told as a warning, while a
    // failed insert or a damaged SBSD group is told as an error, and the tests tell the two roads
    // apart by this.
    QStringList hatalar() const
    {
        QStringList s;
        for (const auto& [t, m] : o->ekranlar.bildirimler)
            if (t == ServisBildirim::Tur::hata)
                s << m;
        return s;
    }

    // A test that needs another form resets this and builds a new environment. Screens,
    // controllers and the exam taken from the old one must not be used after that.
    std::unique_ptr<CevapEkranOrtami> o;
    std::shared_ptr<TestKanalTasiyici> kanal;
    QString cikti;
};

// --- the key file ---

TEST_F(CevapDosyaTest, KeyFileIsWrittenLayerByLayer)
{
    // This course name has a letter outside ASCII, a tab, quotes and a backslash, so each layer of
    // escaping below has something to get wrong.
    DersEntity garip;
    garip.c = QStringLiteral("Ağ\t\"x\" \\ y");
    Veritabani::inst().ders().ekle(garip);
    o->onceKaydet(o->fizikId, 0, 1, 2, 0, 100.0);
    o->onceKaydet(o->kimyaId, 1, 2, -1, 3, 2.5);
    // 100/3 has no short decimal form; the file must write 33.333333333333336 so that the same
    // double is read back. The answer 20 in the next record is B and D together, 4 + 16.
    o->onceKaydet(0, 0, 3, 1, 0, 100.0 / 3.0);
    o->onceKaydet(garip.a, 2, 4, 20, 0, -0.5);
    CevapAnahtariPaylasim p;
    const std::optional<DosyaData> d = QCoro::waitFor(p.kaydet(o->sinav));
    ASSERT_TRUE(d);
    EXPECT_EQ(d->ad, QStringLiteral("Deneme ") + Dil::inst().cevaplar());
    EXPECT_EQ(d->uzanti, QStringLiteral("mvca"));
    const QByteArray bayt = *d->bytes;
    // The file is one unbroken line of base64. The strict decoding on the next line gives nothing
    // at all on a foreign character, so a non-empty result proves that the whole content is
    // base64.
    EXPECT_FALSE(bayt.contains('\n'));
    EXPECT_FALSE(QByteArray::fromBase64(bayt, QByteArray::AbortOnBase64DecodingErrors).isEmpty());

    // Layer 1, by hand.
    const QStringList kayitlar = {
        QStringLiteral(R"({"dersAd":"Fizik","kitapcikType":0,"soruNo":1,"referansSoruNo":0,"yanitType":2,"puan":100.0})"),
        QStringLiteral(R"({"dersAd":"Kimya","kitapcikType":1,"soruNo":2,"referansSoruNo":3,"yanitType":-1,"puan":2.5})"),
        QStringLiteral(R"({"dersAd":null,"kitapcikType":0,"soruNo":3,"referansSoruNo":0,"yanitType":1,"puan":33.333333333333336})"),
        QStringLiteral(R"({"dersAd":"Ağ\t\"x\" \\ y","kitapcikType":2,"soruNo":4,"referansSoruNo":0,"yanitType":20,"puan":-0.5})"),
    };
    // Layers 2 and 3: each text becomes a JSON string, escaping only '"' and '\'.
    auto dize = [](QString s) {
        return QLatin1Char('"') + s.replace(QLatin1Char('\\'), QStringLiteral("\\\\")).replace(QLatin1Char('"'), QStringLiteral("\\\"")) +
               QLatin1Char('"');
    };
    // Two rounds of escaping follow: a quote around a record's key becomes \" inside the array and
    // \\\" in the document. The quotes inside the odd course name start with one backslash already
    // and end with seven.
    QStringList dizeler;
    for (const QString& k : kayitlar)
        dizeler << dize(k);
    const QString girdiler = QLatin1Char('[') + dizeler.join(QLatin1Char(',')) + QLatin1Char(']');
    const QString belge = QStringLiteral("{\"cevaplar\":") + dize(girdiler) + QLatin1Char('}');
    // Layer 4: the default key.
    EXPECT_EQ(Sifreleme::sifreCozAES(QString::fromLatin1(bayt), Sifreleme::varsayilanAnahtar()), belge);
    // The comparison runs in both directions: decrypting gives the expected document, and
    // encrypting that document gives the very bytes of the file. The second holds only while equal
    // text under an equal key gives equal output.
    EXPECT_EQ(QString::fromLatin1(bayt), Sifreleme::sifreleAES(belge, Sifreleme::varsayilanAnahtar()));

    // And it reads back: course names to ids, the unknown name and null to course 0.
    const auto geri = cevapDosyaOku(QString::fromLatin1(bayt));
    ASSERT_TRUE(geri);
    // Points are compared with 17 digits, so the third of a hundred must survive the text exactly,
    // and the null course must come back as course 0.
    EXPECT_EQ(cevapDosyaOzet(*geri), cevapDosyaSinavOzet(o->sinav->a));
}

// Follows one key through the export command, back into its own exam and then into a second
// database, where courses have other ids. The file carries course names, so the names decide where
// the entries land.
TEST_F(CevapDosyaTest, ExportThenImportIntoTheSameExamAndAnotherInstallation)
{
    // Names no built-in course has.
    for (int64_t id : {o->fizikId, o->kimyaId}) {
        // The same suffix is given to both courses before the export, so the names in the file can
        // be matched only with what the databases hold.
        auto d = Veritabani::inst().ders().getirFromUid(id);
        d->c += QStringLiteral(" Deneme");
        Veritabani::inst().ders().guncelle(*d);
    }
    o->onceKaydet(o->fizikId, 0, 1, 2);
    o->onceKaydet(o->fizikId, 1, 2, 8, 1, 2.5);
    o->onceKaydet(o->kimyaId, 0, 1, -1);
    o->onceKaydet(0, 0, 5, 1);
    // Taken before the export, as the original key is deleted further down and can no longer be
    // read from the database.
    const QStringList once = cevapDosyaSinavOzet(o->sinav->a);
    CevapEkran* e = o->ac();
    CevapController* c = e->c();
    CevapEkranOrtami::calistir(c->anahtariDisariAktar(), c);
    const QByteArray dosya = ciktiDosya(QStringLiteral("Deneme ") + Dil::inst().cevaplar() + QStringLiteral(".mvca"));
    ASSERT_FALSE(dosya.isEmpty());

    // Into the same exam, over another key.
    Veritabani::inst().cevapAnahtari().silFromSinav(o->sinav->a);
    // Question 9 is not in the file. The comparison with the old key after the import therefore
    // also proves that the import replaces the key and does not merge into it.
    o->onceKaydet(o->fizikId, 0, 9, 4);
    secilir({{QStringLiteral("anahtar.mvca"), dosya}});
    CevapEkranOrtami::calistir(c->anahtariICeriAktar(), c);
    EXPECT_EQ(cevapDosyaSinavOzet(o->sinav->a), once);
    // The command marks the key and the data as changed only when something was imported; the
    // refused files in the tests below leave the first of these flags false.
    EXPECT_TRUE(c->isCevapDegisti && c->isDataDegisti);
    EXPECT_TRUE(o->ekranlar.metinler().contains(DilGenel::inst().itemGuncellendi(Dil::inst().cevaplar())));
    EXPECT_EQ(c->cevapServis->getCevapAnahtariEntity(1, o->fizikId, 0).front()->h, 2) << "the screen reloads";
    o->ekranlar.nav.temizle();

    // Another installation knows Kimya under another id and no Fizik.
    Veritabani::inst().kapat();
    // The folder has to outlive the second database, which is closed again at the end of the test,
    // before this object deletes the folder.
    QTemporaryDir baska;
    testVeritabaniniAc(baska.path());
    DersEntity biyoloji, kimya;
    biyoloji.c = QStringLiteral("Biyoloji");
    kimya.c = QStringLiteral("Kimya Deneme");
    // Biyoloji is added first so that Kimya Deneme gets a different id from the one it has in the
    // first database.
    Veritabani::inst().ders().ekle(biyoloji);
    Veritabani::inst().ders().ekle(kimya);
    // Its exam's form has 20 Kimya questions in booklets A and B.
    OptikFormEntity form;
    form.f = 2;
    OptikFormAlanEntity alan;
    alan.m = 5, alan.d = kimya.a, alan.e = 1, alan.f = 20, alan.n = 1, alan.h = QStringLiteral("ABCDE");
    OptikFormAlanEntity kitapcikAlani;
    kitapcikAlani.m = 4, kitapcikAlani.e = 1, kitapcikAlani.f = 1, kitapcikAlani.h = QStringLiteral("AB");
    form.alanlar = {alan, kitapcikAlani};
    Veritabani::inst().optikForm().ekle(form);
    auto hedef = std::make_shared<SinavEntity>();
    hedef->c = QStringLiteral("Hedef");
    hedef->e = form.a;
    Veritabani::inst().sinav().ekle(*hedef);
    CevapAnahtariPaylasim p;
    // The file is read after the other database is open, because names become ids while reading.
    // Entries read under the first database would carry its ids into this exam.
    auto anahtarlar = QCoro::waitFor(p.cevapAnahtariFromSifreliIcerik(QString::fromLatin1(dosya)));
    ASSERT_TRUE(anahtarlar);
    ASSERT_TRUE(QCoro::waitFor(p.ekleCevaplardan(hedef, *anahtarlar)));
    // Both Fizik records fall to course 0, since this database has no such name, and they keep
    // booklet, answer, points and the reference to question 1. The Kimya record takes the id that
    // the course has here.
    const QStringList beklenen = {
        QStringLiteral("0/0/1/0/2/1"), QStringLiteral("0/1/2/1/8/2.5"), QStringLiteral("0/0/5/0/1/1"),
        QStringLiteral("%1/0/1/0/-1/1").arg(kimya.a)};
    QStringList b = beklenen;
    b.sort();
    EXPECT_EQ(cevapDosyaSinavOzet(hedef->a), b);
    Veritabani::inst().kapat();
    // The first database is opened again, so the environment is taken down on the database it was
    // built with.
    testVeritabaniniAc(o->klasor.path());
}

// Texts that are not a readable key file: nothing comes out of them.
struct CevapDosyaBozuk {
    // The label is printed with a failed check. The text is a function, so the very large cases
    // are built when their turn comes and not all at the same time.
    const char* ad;
    std::function<QString()> metin;
};

// Every case is tried twice, through the reader alone and through the import command, because a
// text can be refused correctly and still leave traces on the way.
TEST_F(CevapDosyaTest, BrokenKeyFilesGiveNothingAndChangeNothing)
{
    const std::string iyi = R"({"dersAd":"Fizik","kitapcikType":0,"soruNo":1,"referansSoruNo":0,"yanitType":2,"puan":5.0})";
    // Changes one field of an otherwise good record. The new value is parsed as JSON, so the
    // caller decides its type: "\"1\"" gives a text, 1.5 a real number and 5 an integer.
    auto kayit = [](const std::string& alan, const std::string& deger) {
        Json j = Json::parse(R"({"dersAd":"Fizik","kitapcikType":0,"soruNo":1,"referansSoruNo":0,"yanitType":2,"puan":5.0})");
        j[alan] = Json::parse(deger);
        return j.dump();
    };
    // Types are strict: points written as the integer 5 are refused while 5.0 is taken, and a
    // course must be a name or null. HugeWord is 2 to the 64 minus 1, which no signed 64-bit
    // number holds. TooManyRecords has 100,001 records that are good one by one.
    const std::vector<CevapDosyaBozuk> durumlar = {
        {"IntegerPoints", [] { return cevapDosyaBelge({R"({"puan":5})"}); }},
        {"TextBooklet", [&] { return cevapDosyaBelge({kayit("kitapcikType", "\"1\"")}); }},
        {"RealQuestion", [&] { return cevapDosyaBelge({kayit("soruNo", "1.5")}); }},
        {"NumberCourse", [&] { return cevapDosyaBelge({kayit("dersAd", "5")}); }},
        {"HugeWord", [&] { return cevapDosyaBelge({kayit("yanitType", "18446744073709551615")}); }},
        {"NegativeBooklet", [&] { return cevapDosyaBelge({kayit("kitapcikType", "-1")}); }},
        {"NegativeQuestion", [&] { return cevapDosyaBelge({kayit("soruNo", "-1")}); }},
        {"NegativeReference", [&] { return cevapDosyaBelge({kayit("referansSoruNo", "-1")}); }},
        {"WordBelowMinusTwo", [&] { return cevapDosyaBelge({kayit("yanitType", "-3")}); }},
        {"EntryNotText", [&] { return cevapDosyaSifrele(R"({"cevaplar":"[{\"puan\":5.0}]"})"); }},
        {"EntriesNotText", [] { return cevapDosyaSifrele(R"({"cevaplar":["x"]})"); }},
        {"DocumentNotObject", [] { return cevapDosyaSifrele(R"(["cevaplar"])"); }},
        {"EntriesNotJson", [] { return cevapDosyaSifrele(R"({"cevaplar":"[\"{\"]"})"); }},
        {"NotJson", [] { return cevapDosyaSifrele("merhaba"); }},
        {"DeeplyNested", [] { return cevapDosyaSifrele(std::string(100000, '[') + std::string(100000, ']')); }},
        {"EmptyEntries", [] { return cevapDosyaBelge({}); }},
        {"NotBase64", [] { return QStringLiteral("!!bu bir anahtar değil!!"); }},
        {"Empty", [] { return QString(); }},
        {"AnotherKey",
         [&] {
             // A sound document encrypted under a different key: the structure would be right, so
             // the refusal comes from the key alone.
             return Sifreleme::sifreleAES(QString::fromStdString(Json{{"cevaplar", Json::array({iyi}).dump()}}.dump()),
                                          QStringLiteral("0123456789abcdef0123456789abcdef"));
         }},
        {"Oversize", [] { return QString(int(CevapAnahtariPaylasim::kEnFazlaBayt) + 4, QLatin1Char('A')); }},
        {"TooManyRecords", [] { return cevapDosyaBelge(std::vector<std::string>(100'001, "{\"puan\":1.0}")); }},
    };
    o->onceKaydet(o->fizikId, 0, 1, 4);
    CevapEkran* e = o->ac();
    CevapController* c = e->c();
    // Taken once for all cases. That works because none of them may change anything; a case that
    // did would make the later ones fail too.
    const QStringList once = cevapDosyaVeritabani();
    for (const CevapDosyaBozuk& d : durumlar) {
        const QString metin = d.metin();
        EXPECT_FALSE(cevapDosyaOku(metin)) << d.ad;
        // Cleared in every turn, so the comparison below asks for exactly one warning, and for one
        // that names this file.
        o->ekranlar.bildirimler.clear();
        secilir({{QStringLiteral("bozuk.mvca"), metin.toUtf8()}});
        CevapEkranOrtami::calistir(c->anahtariICeriAktar(), c);
        EXPECT_EQ(cevapDosyaVeritabani(), once) << d.ad;
        EXPECT_EQ(uyarilar(), QStringList{DilGenel::inst().itemHatali(yazilanAd(QStringLiteral("bozuk.mvca")))}) << d.ad;
        EXPECT_FALSE(c->isCevapDegisti) << d.ad;
    }
    // The same record with a real number in its three spellings is taken.
    for (const char* puan : {"5.0", "5e0", "0.5E1"}) {
        const auto l = cevapDosyaOku(cevapDosyaBelge({kayit("puan", puan)}));
        ASSERT_TRUE(l) << puan;
        ASSERT_EQ(l->size(), 1u);
        EXPECT_EQ(l->front().k, 5.0);
        EXPECT_EQ(l->front().d, o->fizikId);
    }
    // Missing keys take their defaults; -2 is a word.
    const auto l = cevapDosyaOku(cevapDosyaBelge({"{\"yanitType\":-2}"}));
    // A record with nothing but yanitType -2 shows the defaults: course, booklet, question,
    // reference and points are all 0. The word -2 is the lowest one taken, as WordBelowMinusTwo
    // above shows with -3.
    ASSERT_TRUE(l);
    EXPECT_EQ(cevapDosyaOzet(*l), QStringList{QStringLiteral("0/0/0/0/-2/0")});
}

// Records the reader takes but the exam has no such question for: refused with the file's error
// text and nothing stored, from the picker and from a file opened with the application.
TEST_F(CevapDosyaTest, KeyFilesOutsideTheExamsQuestionsAreRefused)
{
    // A null course name is written as JSON null, which the reader takes as an entry without a
    // known course. The reference and the booklet come last because most cases leave them at 0.
    auto kayit = [](const char* ders, int64_t soru, int64_t referans = 0, int64_t kitapcik = 0) {
        Json j{{"dersAd", ders ? Json(ders) : Json()}, {"kitapcikType", kitapcik}, {"soruNo", soru},
               {"referansSoruNo", referans}, {"yanitType", 2}, {"puan", 5.0}};
        return j.dump();
    };
    struct Durum {
        const char* ad;
        std::vector<std::string> kayitlar;
        // A file is taken or refused as a whole: TwoBillion has a good record for question 1
        // beside the bad one, and not even the good one may be stored.
        bool isAlinir;
    };
    // Fizik holds questions 1 to 20 and Kimya 1 and 2; a course the exam lacks may use either.
    const std::vector<Durum> durumlar = {
        {"TwoBillion", {kayit("Fizik", 1), kayit("Fizik", 2'000'000'000)}, false},
        {"PastTheCourse", {kayit("Kimya", 3)}, false},
        {"QuestionZero", {kayit("Fizik", 0)}, false},
        {"HugeReference", {kayit("Fizik", 2, 2'000'000'000, 1)}, false},
        {"ReferencePastTheCourse", {kayit("Kimya", 1, 5, 1)}, false},
        {"UnknownCourseTwoBillion", {kayit("Biyoloji", 2'000'000'000)}, false},
        {"UnknownCourseOutsideEveryArea", {kayit(nullptr, 21)}, false},
        {"LastQuestions", {kayit("Fizik", 20), kayit("Kimya", 2, 1, 1)}, true},
        {"UnknownCourseInsideAnArea", {kayit("Biyoloji", 20)}, true},
    };
    o->onceKaydet(o->fizikId, 0, 1, 4);
    CevapEkran* e = o->ac();
    CevapController* c = e->c();
    for (const Durum& d : durumlar) {
        SCOPED_TRACE(d.ad);
        // Accepted cases leave their own entries behind, so each turn begins again with the same
        // single entry. The snapshot is taken after this reset.
        Veritabani::inst().cevapAnahtari().silFromSinav(o->sinav->a);
        o->onceKaydet(o->fizikId, 0, 1, 4);
        c->isCevapDegisti = false;
        const QStringList once = cevapDosyaVeritabani();
        const QString metin = cevapDosyaBelge(d.kayitlar);
        // Makes sure the refusal that follows comes from the comparison with the exam. Without
        // this check a slip in building the file would be refused by the reader, and the case
        // would pass for the wrong reason.
        ASSERT_TRUE(cevapDosyaOku(metin)) << "a readable key file";
        o->ekranlar.bildirimler.clear();
        secilir({{QStringLiteral("anahtar.mvca"), metin.toUtf8()}});
        CevapEkranOrtami::calistir(c->anahtariICeriAktar(), c);
        if (d.isAlinir) {
            // The number of stored entries equals the number of records in the file, so the entry
            // from before the import is gone.
            EXPECT_EQ(o->kayitSayisi(), d.kayitlar.size());
            EXPECT_TRUE(uyarilar().isEmpty());
            continue;
        }
        EXPECT_EQ(cevapDosyaVeritabani(), once);
        EXPECT_EQ(uyarilar(), QStringList{DilGenel::inst().itemHatali(yazilanAd(QStringLiteral("anahtar.mvca")))});
        EXPECT_FALSE(c->isCevapDegisti);
        CevapAnahtariPaylasim p;
        QCoro::waitFor(p._init());
        // Dereferencing is allowed because the assertion above has shown that this text can be
        // read. The list then goes straight to the store, without the command, whose own checks
        // could hide a gap there.
        std::vector<CevapAnahtariEntity> l = *cevapDosyaOku(metin);
        EXPECT_FALSE(QCoro::waitFor(p.ekleCevaplardan(o->sinav, l))) << "refused whoever calls";
        EXPECT_EQ(cevapDosyaVeritabani(), once);
    }

    // Opened with the application: the exam is chosen, then the file is refused.
    o->ekranlar.nav.pop();
    SinavPtr s = o->sinav;
    // Takes the place of the exam chooser and answers at once with this exam, so no choosing
    // screen comes into the test.
    CevapController::baglantilar().sinavSec = [s]() -> QCoro::Task<SinavPtr> { co_return s; };
    // The same question 2,000,000,000 in both formats, since a key file and an SBSD file reach the
    // exam check through different readers.
    const std::vector<std::pair<QString, QByteArray>> dosyalar = {
        {QStringLiteral("uzak.mvca"), cevapDosyaBelge({kayit("Fizik", 2'000'000'000)}).toUtf8()},
        {QStringLiteral("uzak.sbsd"), "<SBSD><Grup><Ad>1</Ad><Referans>1</Referans><Sorular><Soru><SoruNo>2000000000</SoruNo>"
                                      "<Yanit>A</Yanit><ReferansNo>0</ReferansNo></Soru></Sorular></Grup></SBSD>"}};
    for (const auto& [ad, bayt] : dosyalar) {
        const QString yol = o->klasor.filePath(ad);
        {
            // The inner block closes the file before the program opens it; otherwise the bytes
            // could still be waiting in the buffer.
            QFile f(yol);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(bayt);
        }
        const QStringList once = cevapDosyaVeritabani();
        o->ekranlar.bildirimler.clear();
        o->ekranlar.dialog->kabulEt();
        cevapDosyaAcilistaAc(yol);
        EXPECT_EQ(cevapDosyaVeritabani(), once) << ad.toStdString();
        // On this road the warning says that the file does not fit the exam, while the picker
        // calls the same kind of file faulty. The answer-key screen must not be left open after
        // the refusal.
        EXPECT_EQ(uyarilar(), QStringList{Dil::inst().itemSinavaUymuyor(yazilanAd(ad))});
        EXPECT_FALSE(qobject_cast<CevapEkran*>(o->ekranlar.nav.mevcut()));
    }
}

// Records whose booklet is not one of the form's, whose answer word is neither a special word
// nor a set of the area's options, or whose points are not a finite number within the ceiling:
// refused with the file's error text, the exam's key as it was, whoever calls.
TEST_F(CevapDosyaTest, KeyFilesBeyondTheFormsBookletsOptionsAndPointsAreRefused)
{
    // The record is put together as text and not through Json, so that spellings such as 1e309,
    // NaN and Infinity reach the file unchanged. Answer words are sums of option values: A 2, B 4,
    // C 8, D 16, E 32. All five make 62, 64 would be a sixth option, and 3 mixes A with the
    // special word 1.
    auto kayit = [](const char* kitapcik, const char* yanit, const char* puan) {
        return std::string(R"({"dersAd":"Fizik","kitapcikType":)") + kitapcik + R"(,"soruNo":3,"referansSoruNo":0,"yanitType":)" +
               yanit + R"(,"puan":)" + puan + "}";
    };
    struct Durum {
        const char* ad;
        std::string kayit;
        bool isAlinir;
    };
    // Opens the key screen of whatever environment o holds when it is called, since it captures by
    // reference; that is why it can run again after o is rebuilt for the second form.
    auto dene = [&](const std::vector<Durum>& durumlar) {
        CevapEkran* e = o->ac();
        CevapController* c = e->c();
        for (const Durum& d : durumlar) {
            SCOPED_TRACE(d.ad);
            Veritabani::inst().cevapAnahtari().silFromSinav(o->sinav->a);
            o->onceKaydet(o->fizikId, 0, 1, 4);
            c->isCevapDegisti = false;
            // The key is compared on its own as well as with the whole database, so a failure
            // shows at once whether the exam's entries or other rows were touched.
            const QStringList anahtarOnce = cevapDosyaSinavOzet(o->sinav->a);
            const QStringList once = cevapDosyaVeritabani();
            // A bad record among good ones spoils the whole file.
            const QString metin = cevapDosyaBelge({kayit("0", "2", "5.0"), d.kayit});
            o->ekranlar.bildirimler.clear();
            secilir({{QStringLiteral("anahtar.mvca"), metin.toUtf8()}});
            CevapEkranOrtami::calistir(c->anahtariICeriAktar(), c);
            if (d.isAlinir) {
                // Both records are counted even when they name the same booklet and question, as
                // in EveryOption: the import neither merges nor drops them.
                EXPECT_EQ(o->kayitSayisi(), 2u);
                EXPECT_TRUE(uyarilar().isEmpty());
                continue;
            }
            EXPECT_EQ(cevapDosyaSinavOzet(o->sinav->a), anahtarOnce);
            EXPECT_EQ(cevapDosyaVeritabani(), once);
            EXPECT_EQ(uyarilar(), QStringList{DilGenel::inst().itemHatali(yazilanAd(QStringLiteral("anahtar.mvca")))});
            EXPECT_FALSE(c->isCevapDegisti);
            // What the reader takes, the store refuses all the same.
            if (const auto l = cevapDosyaOku(metin)) {
                // Some texts end in the reader already and leave no list to store. For the others
                // the store must refuse by itself, because it can be called without the import
                // command.
                CevapAnahtariPaylasim p;
                EXPECT_FALSE(QCoro::waitFor(p.ekleCevaplardan(o->sinav, *l)));
                EXPECT_EQ(cevapDosyaVeritabani(), once);
            }
        }
        // Closes the screen, so the next call starts without one from the earlier form.
        o->ekranlar.nav.pop();
    };

    // Booklets A to D, options A to E (words up to 62).
    dene({
        {"LastBooklet", kayit("3", "2", "5.0"), true},
        {"BookletPastTheForm", kayit("4", "2", "5.0"), false},
        {"BookletNineHundredMillion", kayit("999999999", "2", "5.0"), false},
        {"EveryOption", kayit("0", "62", "5.0"), true},
        {"SpecialWords", kayit("0", "-2", "-0.5"), true},
        {"CountsForEveryone", kayit("0", "1", "5.0"), true},
        {"Cancelled", kayit("0", "-1", "0.0"), true},
        {"SixthOption", kayit("0", "64", "5.0"), false},
        {"OddWord", kayit("0", "3", "5.0"), false},
        {"WordTwoToTheThirtyOne", kayit("0", "2147483647", "5.0"), false},
        {"WordTwoToTheSixtyTwo", kayit("0", "4611686018427387904", "5.0"), false},
        {"PointsAtTheCeiling", kayit("0", "2", "1000000.0"), true},
        {"NegativePointsAtTheCeiling", kayit("0", "2", "-1000000.0"), true},
        {"PointsPastTheCeiling", kayit("0", "2", "1000000.5"), false},
        {"PointsTenToThe308", kayit("0", "2", "1e308"), false},
        {"PointsMinusTenToThe308", kayit("0", "2", "-1e308"), false},
        {"PointsOverflowToInfinity", kayit("0", "2", "1e309"), false},
        {"PointsMinusInfinity", kayit("0", "2", "-1e999"), false},
        {"PointsNaN", kayit("0", "2", "NaN"), false},
        {"PointsInfinity", kayit("0", "2", "Infinity"), false},
        {"PointsNull", kayit("0", "2", "null"), false},
    });

    // No booklet area: the first booklet only; four options (words up to 30).
    o.reset();
    // The old environment is destroyed in the line above, before this one is built; a plain
    // assignment would build the new one while the old still lives. Here the options A to D add up
    // to 2 + 4 + 8 + 16 = 30, so 32 names an option the form lacks.
    o = std::make_unique<CevapEkranOrtami>(20, QString(), QStringLiteral("ABCD"));
    dene({
        {"FirstBooklet", kayit("0", "30", "5.0"), true},
        {"SecondBooklet", kayit("1", "2", "5.0"), false},
        {"FifthOption", kayit("0", "32", "5.0"), false},
    });

    // Opened with the application: the exam is chosen, then the file is refused.
    SinavPtr s = o->sinav;
    CevapController::baglantilar().sinavSec = [s]() -> QCoro::Task<SinavPtr> { co_return s; };
    o->onceKaydet(o->fizikId, 0, 1, 4);
    // One file for each of the three limits: a booklet, an option and points beyond what this form
    // takes. Each holds a single bad record.
    for (const auto& [ad, k] : {std::pair{"kitapcik.mvca", kayit("1", "2", "5.0")}, std::pair{"yanit.mvca", kayit("0", "32", "5.0")},
                                 std::pair{"puan.mvca", kayit("0", "2", "1e308")}}) {
        SCOPED_TRACE(ad);
        const QString yol = o->klasor.filePath(QString::fromLatin1(ad));
        {
            QFile f(yol);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(cevapDosyaBelge({k}).toUtf8());
        }
        const QStringList once = cevapDosyaVeritabani();
        o->ekranlar.bildirimler.clear();
        o->ekranlar.dialog->kabulEt();
        cevapDosyaAcilistaAc(yol);
        EXPECT_EQ(cevapDosyaVeritabani(), once);
        EXPECT_EQ(uyarilar(), QStringList{Dil::inst().itemSinavaUymuyor(yazilanAd(QString::fromLatin1(ad)))});
    }
}

// Several files chosen at once are imported one by one, and the first unfit extension ends the run
// without undoing what came before.
TEST_F(CevapDosyaTest, PickedFilesInOrderAndTheExtensionExactly)
{
    // The files differ only in the answer word, so the stored value tells which of them was
    // imported last: 2 for the first, 4 for the second and 16 for the third.
    auto anahtar = [](int64_t h) {
        return cevapDosyaBelge({QStringLiteral(R"({"dersAd":"Fizik","kitapcikType":0,"soruNo":1,"referansSoruNo":0,"yanitType":%1,"puan":5.0})")
                                    .arg(h)
                                    .toStdString()})
            .toLatin1();
    };
    o->onceKaydet(o->fizikId, 0, 7, 8);
    CevapEkran* e = o->ac();
    CevapController* c = e->c();
    // The first is imported, the second's extension ends the import, the third is never read.
    secilir({{QStringLiteral("bir.mvca"), anahtar(2)}, {QStringLiteral("iki.txt"), anahtar(4)}, {QStringLiteral("uc.mvca"), anahtar(16)}});
    CevapAnahtariPaylasim p;
    // False does not mean that nothing happened: the counter next to it says how many files were
    // imported before the end. The stored key shows the first file's answer 2, and the entry for
    // question 7 from before is gone.
    EXPECT_FALSE(QCoro::waitFor(p.ekleDialog(o->sinav)));
    EXPECT_EQ(p.eklenenDosyaSayisi, 1);
    EXPECT_EQ(cevapDosyaSinavOzet(o->sinav->a), QStringList{QStringLiteral("%1/0/1/0/2/5").arg(o->fizikId)});
    EXPECT_EQ(uyarilar(), QStringList{DilGenel::inst().itemSecmediniz(QStringLiteral("mvca"))});
    // The command shows what was imported all the same.
    Veritabani::inst().cevapAnahtari().silFromSinav(o->sinav->a);
    o->ekranlar.bildirimler.clear();
    // Starts from an empty key, so the value on the screen can come only from the first file.
    // Updating the screen and telling of the success must not depend on the run having reached its
    // end.
    CevapEkranOrtami::calistir(c->anahtariICeriAktar(), c);
    EXPECT_EQ(c->cevapServis->getCevapAnahtariEntity(1, o->fizikId, 0).front()->h, 2);
    EXPECT_TRUE(o->ekranlar.metinler().contains(DilGenel::inst().itemGuncellendi(Dil::inst().cevaplar())));

    // "MVCA" is not "mvca".
    const QStringList once = cevapDosyaVeritabani();
    o->ekranlar.bildirimler.clear();
    secilir({{QStringLiteral("buyuk.MVCA"), anahtar(32)}});
    // A new object, because the counter of imported files in the first one is already at 1.
    CevapAnahtariPaylasim p2;
    EXPECT_FALSE(QCoro::waitFor(p2.ekleDialog(o->sinav)));
    EXPECT_EQ(cevapDosyaVeritabani(), once);
    EXPECT_EQ(uyarilar(), QStringList{DilGenel::inst().itemSecmediniz(QStringLiteral("mvca"))});
}

// A replacement deletes the old entries and inserts new ones. When an insert fails halfway, the
// old key must be back in full and the cause must be shown.
TEST_F(CevapDosyaTest, FailedInsertKeepsTheOldKey)
{
    o->onceKaydet(o->fizikId, 0, 1, 2);
    o->onceKaydet(o->fizikId, 0, 2, 4);
    CevapAnahtariPaylasim p;
    QCoro::waitFor(p._init());
    const QStringList once = cevapDosyaVeritabani();
    // The trigger makes each insert into the answer-key table fail. ABORT undoes just the failing
    // statement, so the old entries survive only if the deletion is rolled back with it. Being
    // temporary, the trigger belongs to this connection and is not written to the database file.
    Veritabani::inst().baglanti().calistir("CREATE TEMP TRIGGER engel BEFORE INSERT ON a BEGIN SELECT RAISE(ABORT, 'engel'); END");
    CevapAnahtariEntity yeni;
    yeni.d = o->kimyaId;
    yeni.f = 1;
    yeni.h = 8;
    // The new entry names a question the exam has, so it passes the check against the exam and the
    // failure comes from the insert.
    EXPECT_FALSE(QCoro::waitFor(p.ekleCevaplardan(o->sinav, {yeni})));
    EXPECT_EQ(cevapDosyaVeritabani(), once);
    ASSERT_EQ(hatalar().size(), 1);
    // The trigger's own text has to appear in the error, which shows that the database's message
    // reaches the user.
    EXPECT_TRUE(hatalar().front().contains(QStringLiteral("engel")));
    // Removed so that the connection can insert into the table again.
    Veritabani::inst().baglanti().calistir("DROP TRIGGER engel");
}

// Splits the road into its two halves: first the file is told apart, with no dialog and no change,
// then the returned opener asks for the exam, stores the key and shows the screen.
TEST_F(CevapDosyaTest, FileOpenedWithTheApplicationIsOfferedForAnExam)
{
    SinavPtr s = o->sinav;
    CevapController::baglantilar().sinavSec = [s]() -> QCoro::Task<SinavPtr> { co_return s; };
    o->onceKaydet(o->fizikId, 0, 1, 2);
    const QString yol = o->klasor.filePath(QStringLiteral("anahtar.sbsd"));
    {
        QFile f(yol);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("<SBSD><Grup><Ad>1</Ad><Referans>1</Referans><Sorular>"
                "<Soru><SoruNo>1</SoruNo><Yanit>C</Yanit><ReferansNo>0</ReferansNo></Soru>"
                "<Soru><SoruNo>2</SoruNo><Yanit>A</Yanit><ReferansNo>0</ReferansNo></Soru>"
                "</Sorular></Grup></SBSD>");
    }
    o->ekranlar.dialog->kabulEt();
    QFile okunan(yol);
    ASSERT_TRUE(okunan.open(QIODevice::ReadOnly));
    // The contents are passed along with the path, as the handler does it. The result holds a line
    // for the notice and an opener to be run later.
    const AcilanDosyaIsleyici::Taninan taninan =
        QCoro::waitFor(CevapAnahtariPaylasim::ekleAcilistaGelenDosyadan(yol, okunan.readAll()));
    // Told apart without a dialog; it opens when asked.
    EXPECT_EQ(taninan.satir, QStringLiteral("anahtar.sbsd: ") + Dil::inst().cevapAnahtari());
    EXPECT_TRUE(o->ekranlar.dialog->istekler().empty());
    ASSERT_TRUE(taninan.ac);
    // Starts the opener without waiting for it, since its task ends only when the answer-key
    // screen is closed. Waiting here would block the test.
    auto t = taninan.ac();
    // The answer-key screen of the exam opens and is waited for.
    ASSERT_TRUE(kosulGerceklesene([&] { return qobject_cast<CevapEkran*>(o->ekranlar.nav.mevcut()) != nullptr; }, 30000));
    ASSERT_GE(o->ekranlar.dialog->istekler().size(), 1u);
    EXPECT_EQ(o->ekranlar.dialog->istekler()[0].mesaj, Dil::inst().itemIcinSinavSecmelisiniz(yazilanAd(QStringLiteral("anahtar.sbsd"))));
    EXPECT_FALSE(t.isReady());
    // Two questions share 100 points, 50 each; C is 8 and A is 2. The SBSD text names no course,
    // so the entries go to course 0, and the Fizik entry from before is replaced.
    EXPECT_EQ(cevapDosyaSinavOzet(o->sinav->a), (QStringList{QStringLiteral("0/0/1/0/8/50"), QStringLiteral("0/0/2/0/2/50")}));
    EXPECT_TRUE(o->ekranlar.metinler().contains(DilGenel::inst().itemEklendi(Dil::inst().cevapAnahtari())));
    // The screen is closed before the wait. In the other order nobody would close it, and the task
    // would not end.
    o->ekranlar.nav.pop();
    QCoro::waitFor(t);
}

namespace {
// The runner's channel of opened files: the first wait gets the files; later ones stay open, as
// the runner's do, until the test ends them. Every other channel goes to the carrier before it.
class AcilisKanali : public KanalTasiyici {
public:
    // Keeps the earlier carrier alive and passes the other channels on to it, so the answers the
    // fixture has set for dialogs and permissions still work.
    explicit AcilisKanali(std::shared_ptr<KanalTasiyici> onceki) : _onceki(std::move(onceki)) {}
    QStringList ilk;
    // The waits that have not been answered. A single entry here means the handler has finished
    // with its files and is listening again, which the tests use as their sign to go on.
    std::vector<CevapFn> bekleyenler;
    void gonder(const std::string& kanal, const std::string& mesaj, CevapFn cevap) override
    {
        if (kanal != KanalAdlari::acilanDosyalar)
            return _onceki->gonder(kanal, mesaj, std::move(cevap));
        // A wait that finds no files is kept open, not answered with an empty list, which could
        // send the handler round in a loop.
        if (ilk.isEmpty()) {
            bekleyenler.push_back(std::move(cevap));
            return;
        }
        Json yollar = Json::array();
        for (const QString& y : ilk)
            yollar.push_back(y.toStdString());
        // Emptied before the answer is given. The answer may lead to the next wait while this call
        // is still running, and that wait would get the same files again if the list were still
        // full.
        ilk.clear();
        cevap(PlatformKanal::cevapYaz(true, Json{{"yollar", yollar}}));
    }

private:
    std::shared_ptr<KanalTasiyici> _onceki;
};
}

// Goes through the listener itself and not through isle(), so the channel's message, the order of
// waits and the end of listening are covered too.
TEST_F(CevapDosyaTest, AKeyFileTheProgramWasStartedWithIsAddedThroughTheRunnersChannel)
{
    SinavPtr s = o->sinav;
    CevapController::baglantilar().sinavSec = [s]() -> QCoro::Task<SinavPtr> { co_return s; };
    const QString yol = o->klasor.filePath(QStringLiteral("anahtar.mvca"));
    {
        QFile f(yol);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(cevapDosyaBelge({R"({"dersAd":null,"kitapcikType":0,"soruNo":1,"referansSoruNo":0,"yanitType":8,"puan":50.0})",
                                 R"({"dersAd":null,"kitapcikType":0,"soruNo":2,"referansSoruNo":0,"yanitType":2,"puan":50.0})"})
                    .toLatin1());
    }
    // Collects whatever reaches the form import. It has to stay empty, because an .mvca file goes
    // to the key import alone.
    QStringList formaGiden;
    AcilanDosyaIsleyici::baglantilar().cevapAnahtari = &CevapAnahtariPaylasim::ekleAcilistaGelenDosyadan;
    AcilanDosyaIsleyici::baglantilar().formTasarimi =
        [&](QString y, QByteArray, bool) -> QCoro::Task<std::optional<AcilanDosyaIsleyici::Taninan>> {
        formaGiden << y;
        co_return std::nullopt;
    };
    // Wraps the carrier in use now. The fixture's own carrier is put back at the end of the test.
    auto acilis = std::make_shared<AcilisKanali>(PlatformKanal::tasiyici());
    acilis->ilk = {yol};
    PlatformKanal::setTasiyici(acilis);

    o->ekranlar.dialog->kabulEt();
    auto t = AcilanDosyaIsleyici::dinle();
    ASSERT_TRUE(kosulGerceklesene([&] { return qobject_cast<CevapEkran*>(o->ekranlar.nav.mevcut()) != nullptr; }, 30000));
    EXPECT_EQ(o->ekranlar.dialog->istekler()[0].mesaj, Dil::inst().itemIcinSinavSecmelisiniz(yazilanAd(QStringLiteral("anahtar.mvca"))));
    EXPECT_EQ(cevapDosyaSinavOzet(o->sinav->a), (QStringList{QStringLiteral("0/0/1/0/8/50"), QStringLiteral("0/0/2/0/2/50")}));
    EXPECT_TRUE(formaGiden.isEmpty());
    // The next file waits for the answer-key screen to close; then the handler listens again.
    EXPECT_TRUE(acilis->bekleyenler.empty());
    // Until this pop no second wait has come in, as the check above shows: files are opened one
    // after another, and the handler does not listen while a key screen is open.
    o->ekranlar.nav.pop();
    ASSERT_TRUE(kosulGerceklesene([&] { return acilis->bekleyenler.size() == 1; }, 30000));
    EXPECT_TRUE(AcilanDosyaIsleyici::isDinliyor());
    EXPECT_TRUE(AcilanDosyaIsleyici::dinle().isReady());  // one listener per process

    // The runner going away ends the listening.
    acilis->bekleyenler.front()(PlatformKanal::cevapYaz(false, nullptr, "gone"));
    QCoro::waitFor(t);
    EXPECT_FALSE(AcilanDosyaIsleyici::isDinliyor());
    PlatformKanal::setTasiyici(kanal);
    // The form import's lambda captures local variables by reference, so the connections must be
    // cleared before the test returns.
    AcilanDosyaIsleyici::baglantilar() = {};
    CevapController::baglantilar() = {};
}

// Files the program is opened with, through the runner's channel as the program gets them: at the
// start, and again later while it runs. Each gets one answer that names it as it is spelled, told
// before any file opens; a few at once are answered by a notice each, many at once by one notice
// that names every file, every answer in the log. A file taken opens after that; one that does
// not fit the exam chosen for it is told then, and nothing is stored.
TEST_F(CevapDosyaTest, EveryFileOpenedWithTheProgramIsToldByNameBeforeAnyOpens)
{
    SinavPtr s = o->sinav;
    CevapController::baglantilar().sinavSec = [s]() -> QCoro::Task<SinavPtr> { co_return s; };
    AcilanDosyaIsleyici::baglantilar().cevapAnahtari = &CevapAnahtariPaylasim::ekleAcilistaGelenDosyadan;
    AcilanDosyaIsleyici::baglantilar().formTasarimi = &OptikFormTasarim::ekleAcilistaGelenDosyadan;
    o->onceKaydet(o->fizikId, 0, 1, 2);

    // A sound key. Written whole it would be taken; cut to half its length it becomes the damaged
    // file, and with its read permission removed the unreadable one.
    const QString tamAnahtar = cevapDosyaBelge(
        {R"({"dersAd":"Fizik","kitapcikType":0,"soruNo":1,"referansSoruNo":0,"yanitType":8,"puan":50.0})",
         R"({"dersAd":"Fizik","kitapcikType":0,"soruNo":2,"referansSoruNo":0,"yanitType":2,"puan":50.0})"});
    const auto yaz = [&](const QString& ad, const QByteArray& bayt) {
        const QString yol = o->klasor.filePath(ad);
        QFile f(yol);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(bayt);
        return yol;
    };
    const DilGenel& g = DilGenel::inst();
    const Dil& d = Dil::inst();
    const auto ad = [](const char* a) { return yazilanAd(QString::fromUtf8(a)); };
    // A path together with the sentence that must be told for it. Both lists below are built from
    // these pairs, so they stay in step.
    struct Durum {
        QString yol;
        QString beklenen;
    };
    std::vector<Durum> durumlar;
    {
        const QString klasor = o->klasor.filePath(QStringLiteral("Anahtarlar"));
        QDir().mkpath(klasor);
        durumlar.push_back({klasor, g.itemDosyaDegil(ad("Anahtarlar"))});
    }
    durumlar.push_back({yaz(QStringLiteral("bos.mvca"), {}), g.itemDosyasiBos(ad("bos.mvca"))});
    // Half of the encrypted text is still a file with contents and the right extension, so it
    // passes the checks on size and reading and is refused only as a key.
    durumlar.push_back({yaz(QStringLiteral("Kesik Anahtar.mvca"), tamAnahtar.toUtf8().left(tamAnahtar.size() / 2)),
                        d.itemCevapAnahtariDegil(ad("Kesik Anahtar.mvca"))});
    {
        // 200 MB that take no room on disk.
        const QString yol = yaz(QStringLiteral("BUYUK.mvca"), {});
        QFile f(yol);
        ASSERT_TRUE(f.open(QIODevice::ReadWrite) && f.resize(200LL * 1024 * 1024));
        durumlar.push_back({yol, g.itemDosyasiCokBuyuk(ad("BUYUK.mvca"))});
    }
    // A key, named as taken; it is found not to fit the exam only when it opens.
    durumlar.push_back({yaz(QStringLiteral("Baska Form.mvca"),
                            cevapDosyaBelge({R"({"dersAd":"Fizik","kitapcikType":0,"soruNo":300,"referansSoruNo":0,"yanitType":8,"puan":5.0})"})
                                .toUtf8()),
                        QStringLiteral("Baska Form.mvca: ") + d.cevapAnahtari()});
    {
        // Unreadable: without the right to read it, or (for a user who has every right) a file
        // whose reading fails.
        QString yol = o->klasor.filePath(QStringLiteral("okunamaz.mvca"));
        // A user with every right can read a file whatever its permissions say, so taking the
        // rights away would prove nothing there. The link leads to a file that opens but cannot be
        // read from its beginning.
        if (geteuid() == 0) {
            ASSERT_TRUE(QFile::link(QStringLiteral("/proc/self/mem"), yol));
        } else {
            yaz(QStringLiteral("okunamaz.mvca"), tamAnahtar.toUtf8());
            QFile::setPermissions(yol, QFileDevice::WriteOwner);
        }
        durumlar.push_back({yol, g.itemDosyasiOkunamadi(ad("okunamaz.mvca"))});
    }
    // Gone before the start: named as not found.
    durumlar.push_back({o->klasor.filePath(QStringLiteral("silinen.mvca")), g.itemBulunamadi(ad("silinen.mvca"))});
    // Names that would turn the sentence around or break it: shown as they are spelled.
    durumlar.push_back({yaz(QStringLiteral("rapor\u202Efdp.mvca"), "x"), d.itemCevapAnahtariDegil(ad("raporfdp.mvca"))});
    // The line break in the name is shown as a space. The joined notice puts each file on a line
    // of its own, so a break inside a name would split one answer into two.
    durumlar.push_back({yaz(QStringLiteral("iki\nsatir.mvca"), "x"), d.itemCevapAnahtariDegil(ad("iki satir.mvca"))});
    // Neither import takes them: a design that is not one, and a text file.
    durumlar.push_back({yaz(QStringLiteral("bozuk.mft"), "not a design"), d.itemFormTasarimiDegil(ad("bozuk.mft"))});
    durumlar.push_back({yaz(QStringLiteral("Not.txt"), "merhaba"), d.itemTaninmadi(ad("Not.txt"))});

    QStringList yollar, beklenen;
    for (const Durum& x : durumlar) {
        yollar << x.yol;
        beklenen << x.beklenen;
    }
    const int ilkler = AcilanDosyaIsleyici::enFazlaAyriBildirim;
    // The list must be longer than the limit for separate notices, or the joined notice would not
    // be reached at all.
    ASSERT_GT(yollar.size(), ilkler);
    // Baska Form.mvca gets a second answer: it is a readable key and is named as taken, but
    // question 300 is not in the exam, which is found out only when it opens.
    const QString uymuyor = d.itemSinavaUymuyor(ad("Baska Form.mvca"));
    // The answers the log holds, one a file.
    const auto logdakiler = [&] {
        // Filters the log by the place that wrote it, so other log entries do not disturb the
        // comparison. The filter is an exact text; a changed place name would leave this list
        // empty.
        QStringList l;
        for (const auto& [konum, m] : o->ekranlar.loglar)
            if (konum == QLatin1String("AcilanDosyaIsleyici->isle"))
                l << m;
        return l;
    };
    auto acilis = std::make_shared<AcilisKanali>(PlatformKanal::tasiyici());
    acilis->ilk = yollar;
    PlatformKanal::setTasiyici(acilis);
    const QStringList once = cevapDosyaVeritabani();
    const auto sinavSorulan = [&] { return o->ekranlar.dialog->istekler().size(); };
    // At the start. The summary is out before the taken key's dialog asks.
    o->ekranlar.bildirimler.clear();
    o->ekranlar.loglar.clear();
    // Holds the number of notices at the moment the exam question is asked. One means the joined
    // notice was already out, and that the answer about the unfit file had not come yet.
    size_t soruldugundaBildirim = 0;
    o->ekranlar.dialog->cevapUret([&](const DialogIstek&) {
        soruldugundaBildirim = o->ekranlar.bildirimler.size();
        return DialogCevap{true};
    });
    auto t = AcilanDosyaIsleyici::dinle();
    // The kept wait appears after the last file has been dealt with, so from here on the notices
    // and the log are complete.
    ASSERT_TRUE(kosulGerceklesene([&] { return acilis->bekleyenler.size() == 1; }, 10000));
    EXPECT_EQ(soruldugundaBildirim, 1u);
    // Two notices in all: the joined one with a line for each file, then the one about the key
    // that did not fit. The log holds the first kind of answers but not the second.
    EXPECT_EQ(o->ekranlar.metinler(), (QStringList{beklenen.join(u'\n'), uymuyor}));
    EXPECT_EQ(uyarilar(), (QStringList{beklenen.join(u'\n'), uymuyor}));
    EXPECT_EQ(logdakiler(), beklenen);
    EXPECT_EQ(sinavSorulan(), 1u);
    EXPECT_EQ(cevapDosyaVeritabani(), once);
    EXPECT_FALSE(qobject_cast<CevapEkran*>(o->ekranlar.nav.mevcut()));

    // Handed over by a later start while the program runs.
    const auto devret = [&](const QStringList& l) {
        // Hands files over as a later start of the program would. It needs exactly one kept wait,
        // answers it, and returns when the next one has come in, or false after 30 seconds.
        o->ekranlar.bildirimler.clear();
        o->ekranlar.loglar.clear();
        o->ekranlar.dialog->kabulEt();
        Json liste = Json::array();
        for (const QString& y : l)
            liste.push_back(y.toStdString());
        // The callback is moved out and the list emptied before the call, because the call may
        // bring in the next wait at once, and clearing afterwards would throw that one away.
        auto sonraki = std::move(acilis->bekleyenler.front());
        acilis->bekleyenler.clear();
        sonraki(PlatformKanal::cevapYaz(true, Json{{"yollar", liste}}));
        return kosulGerceklesene([&] { return acilis->bekleyenler.size() == 1; }, 30000);
    };
    ASSERT_TRUE(devret(yollar));
    EXPECT_EQ(uyarilar(), (QStringList{beklenen.join(u'\n'), uymuyor}));
    EXPECT_EQ(logdakiler(), beklenen);
    // The dialog counts over the whole test, so the second round makes it two. The same files
    // bring the same answers as at the start.
    EXPECT_EQ(sinavSorulan(), 2u);
    EXPECT_EQ(cevapDosyaVeritabani(), once);

    // As many as the separate notices go: one notice each, as they come.
    ASSERT_TRUE(devret(yollar.mid(0, ilkler)));
    // The first cases of the list are used, and none of them may be a key that opens. Baska
    // Form.mvca stands fifth, so a limit above four would bring its second answer in and break
    // this comparison.
    EXPECT_EQ(uyarilar(), beklenen.mid(0, ilkler));
    EXPECT_EQ(logdakiler(), QStringList{});

    // 200 at once, files gone and files no import takes: one notice naming each, 200 answers in the log.
    QStringList yuzler, yuzCevap;
    // Odd numbers are text files that exist, even numbers are key files that were never written,
    // 100 of each. The two kinds alternate, so the joined notice has to keep the order of the
    // files.
    for (int i = 0; i < 200; ++i) {
        if (i % 2) {
            const QString a = QStringLiteral("Not %1.txt").arg(i);
            yuzler << yaz(a, "merhaba");
            yuzCevap << d.itemTaninmadi(yazilanAd(a));
        } else {
            const QString a = QStringLiteral("gitti %1.mvca").arg(i);
            yuzler << o->klasor.filePath(a);
            yuzCevap << g.itemBulunamadi(yazilanAd(a));
        }
    }
    ASSERT_TRUE(devret(yuzler));
    // Compares all texts and not just the warnings, which rules out further notices of another
    // kind.
    EXPECT_EQ(o->ekranlar.metinler(), QStringList{yuzCevap.join(u'\n')});
    EXPECT_EQ(logdakiler(), yuzCevap);
    EXPECT_EQ(cevapDosyaVeritabani(), once);

    acilis->bekleyenler.front()(PlatformKanal::cevapYaz(false, nullptr, "gone"));
    QCoro::waitFor(t);
    QFile::setPermissions(o->klasor.filePath(QStringLiteral("okunamaz.mvca")), QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    PlatformKanal::setTasiyici(kanal);
    AcilanDosyaIsleyici::baglantilar() = {};
    CevapController::baglantilar() = {};
}

// A thousand files at once, good keys among files gone, empty, damaged and unknown: the window
// answers throughout (its event loop never stalls for 2 s), one notice names every file before
// the first key asks for its exam, and then every good key opens in its turn.
TEST_F(CevapDosyaTest, AThousandFilesAtOnceNeverStallTheWindow)
{
    const CevapDosyaIngilizce ingilizce;
    SinavPtr s = o->sinav;
    CevapController::baglantilar().sinavSec = [s]() -> QCoro::Task<SinavPtr> { co_return s; };
    AcilanDosyaIsleyici::baglantilar().cevapAnahtari = &CevapAnahtariPaylasim::ekleAcilistaGelenDosyadan;
    AcilanDosyaIsleyici::baglantilar().formTasarimi = &OptikFormTasarim::ekleAcilistaGelenDosyadan;
    o->onceKaydet(o->fizikId, 0, 1, 2);
    // The same two questions in every good file, so the key stored at the end is the same
    // whichever of them came last.
    const QByteArray iyi =
        cevapDosyaBelge({R"({"dersAd":"Fizik","kitapcikType":0,"soruNo":1,"referansSoruNo":0,"yanitType":8,"puan":50.0})",
                         R"({"dersAd":"Fizik","kitapcikType":0,"soruNo":2,"referansSoruNo":0,"yanitType":2,"puan":50.0})"})
            .toUtf8();
    QStringList yollar, adlar;
    int iyiSayisi = 0;
    for (int i = 0; i < 1000; ++i) {
        QString ad;
        QByteArray bayt;
        // Five kinds by turns: gone, unknown, cut in half, empty and a damaged design. The numbers
        // 199, 399, 599, 799 and 999 fall on the last kind and are made into good keys instead.
        switch (i % 5) {
        case 0: ad = QStringLiteral("gitti %1.mvca").arg(i); break;
        case 1: ad = QStringLiteral("not %1.txt").arg(i), bayt = "merhaba"; break;
        case 2: ad = QStringLiteral("kesik %1.mvca").arg(i), bayt = iyi.left(iyi.size() / 2); break;
        case 3: ad = QStringLiteral("bos %1.mvca").arg(i); break;
        default: ad = QStringLiteral("bozuk %1.mft").arg(i), bayt = "not a design"; break;
        }
        if (i % 200 == 199)
            ad = QStringLiteral("iyi %1.mvca").arg(i), bayt = iyi, ++iyiSayisi;
        const QString yol = o->klasor.filePath(ad);
        // The files of the first kind are named but not written, so they are missing when the
        // program looks for them.
        if (i % 5 != 0 || bayt == iyi) {
            QFile f(yol);
            ASSERT_TRUE(f.open(QIODevice::WriteOnly));
            f.write(bayt);
        }
        yollar << yol;
        adlar << ad;
    }
    ASSERT_EQ(iyiSayisi, 5);

    // Each exam question is answered; each key screen that opens is closed, as the teacher would.
    size_t soruldugundaBildirim = 0;
    // One prepared answer for each good key. The number of notices is noted at the first question
    // only, as later ones could come after further notices.
    for (int i = 0; i < iyiSayisi; ++i)
        o->ekranlar.dialog->cevapUret([&](const DialogIstek&) {
            if (soruldugundaBildirim == 0)
                soruldugundaBildirim = o->ekranlar.bildirimler.size();
            return DialogCevap{true};
        });
    int acilanEkran = 0;
    // Opening goes on only after the key screen has closed, so this timer closes whatever key
    // screen it finds. Without it the run would stop at the first good key.
    QTimer kapatici;
    QObject::connect(&kapatici, &QTimer::timeout, [&] {
        if (qobject_cast<CevapEkran*>(o->ekranlar.nav.mevcut())) {
            ++acilanEkran;
            o->ekranlar.nav.pop();
        }
    });
    kapatici.start(10);

    // The loop's pulse: the longest time between two turns of a 10 ms timer.
    QElapsedTimer saat, nabiz;
    // The value -1 stands for no notice yet, so a notice within the first millisecond can still be
    // recorded as 0.
    qint64 enUzunBosluk = 0, ozetSuresi = -1;
    QTimer olcer;
    QObject::connect(&olcer, &QTimer::timeout, [&] {
        // restart() gives the time since the last turn and begins a new one. While the loop is
        // free the gaps stay near 10 ms; work that holds the loop for 2.5 s shows up as one gap of
        // about 2500.
        enUzunBosluk = std::max(enUzunBosluk, nabiz.restart());
        if (ozetSuresi < 0 && !o->ekranlar.bildirimler.empty())
            ozetSuresi = saat.elapsed();
    });
    o->ekranlar.bildirimler.clear();
    saat.start();
    nabiz.start();
    olcer.start(10);
    auto t = AcilanDosyaIsleyici::isle(yollar);
    // Waiting runs the event loop, so both timers keep firing while the files are handled. The
    // limit of two minutes is for a run that hangs; the figure that counts is the longest gap.
    ASSERT_TRUE(kosulGerceklesene([&] { return t.isReady(); }, 120000));
    olcer.stop();
    kapatici.stop();
    std::printf("1000 files: summary after %lld ms, longest stall of the loop %lld ms\n", qint64(ozetSuresi),
                qint64(enUzunBosluk));
    // Stored with the test's result, so the timings can be read from the report as well as from
    // the printed line.
    RecordProperty("ozetMs", int(ozetSuresi));
    RecordProperty("enUzunBoslukMs", int(enUzunBosluk));
    EXPECT_LT(enUzunBosluk, 2000);

    ASSERT_FALSE(o->ekranlar.bildirimler.empty());
    // The first notice has one line for each file in the given order, so line i must contain name
    // i. That holds because no name here has a line break.
    const QStringList ozet = o->ekranlar.bildirimler.front().second.split(u'\n');
    ASSERT_EQ(ozet.size(), 1000);
    for (int i = 0; i < 1000; ++i)
        EXPECT_TRUE(ozet[i].contains(adlar[i])) << qPrintable(ozet[i]);
    EXPECT_EQ(soruldugundaBildirim, 1u);
    EXPECT_EQ(o->ekranlar.dialog->istekler().size(), size_t(iyiSayisi));
    EXPECT_EQ(acilanEkran, iyiSayisi);
    const QString fizik = QString::number(o->fizikId);
    // Five keys went in one after the other and two entries are left, so each import replaced the
    // one before it. The Fizik entry from the start of the test is gone as well.
    EXPECT_EQ(cevapDosyaSinavOzet(o->sinav->a), (QStringList{fizik + QStringLiteral("/0/1/0/8/50"), fizik + QStringLiteral("/0/2/0/2/50")}));
    AcilanDosyaIsleyici::baglantilar() = {};
    CevapController::baglantilar() = {};
}

// On a first start the usage guide's question is up, a real dialog over the window, when a file
// the program was started with turns out to be gone: its notice is on screen at once, as a bar
// that stays above the dialog, naming the file as it is spelled.
TEST_F(CevapDosyaTest, AFileGoneAtTheStartIsToldAboveTheUsageGuidesQuestion)
{
    const CevapDosyaIngilizce ingilizce;
    o->ekranlar.bosEkranAc();
    o->ekranlar.kap.resize(900, 640);
    o->ekranlar.kap.show();
    // The window must really be on screen before the dialog and the bar are placed over it;
    // positions read earlier may not be final.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&o->ekranlar.kap));
    // The other tests answer dialogs from a script. Here a real dialog is needed, since the point
    // is which window lies above which.
    DialogSunucu::setAktif(std::make_shared<QtDialogSunucu>());
    // The program's own road for notices: its bars.
    ServisBildirim::setHedef([](ServisBildirim::Tur t, const QString& m, const QString&) {
        if (t == ServisBildirim::Tur::uyari)
            Bildirim::uyari(m);
    });
    // The queue is shared by the whole process, so a notice left by an earlier test could be shown
    // in place of this one.
    BildirimKuyrugu::inst().temizle();
    Dialoglar::Secenek soru;
    soru.baslik = DilGenel::inst().nasilKullanilir();
    soru.mesaj = DilGenel::inst().nasilKullanilirAciklama();
    soru.olumluYazi = DilGenel::inst().evet();
    soru.barrierDismissible = false;
    // The task is kept and not waited for, so the question stays up while the file is handled. It
    // ends when the dialog is accepted further down.
    auto soruGorevi = Dialoglar::goster(soru);
    const auto acikDialog = []() -> QDialog* {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* d = qobject_cast<QDialog*>(w); d && d->isVisible())
                return d;
        return nullptr;
    };
    ASSERT_TRUE(kosulGerceklesene([&] { return acikDialog() != nullptr; }, 10000));

    const QString ad = QStringLiteral("anahtar_silinecek.mvca");
    auto t = AcilanDosyaIsleyici::isle({o->klasor.filePath(ad)});
    // Looks the bar up by its object name through the main window's children. A bar that exists
    // but is hidden counts as absent, so the wait below ends only when it can be seen.
    const auto cubuk = [&]() -> QWidget* {
        QWidget* c = o->ekranlar.kap.window()->findChild<QWidget*>(QStringLiteral("bildirimCubugu"));
        return c && c->isVisible() ? c : nullptr;
    };
    ASSERT_TRUE(kosulGerceklesene([&] { return cubuk() != nullptr; }, 5000));
    QStringList yazilar;
    for (QLabel* l : cubuk()->findChildren<QLabel*>())
        yazilar << l->text();
    EXPECT_TRUE(yazilar.contains(DilGenel::inst().itemBulunamadi(yazilanAd(ad)))) << qPrintable(yazilar.join(u'|'));
    // The name followed by a space proves that it stands in the sentence with its small first
    // letter and its whole extension.
    EXPECT_TRUE(yazilar.join(u'|').contains(ad + QLatin1Char(' ')));
    // A window of its own, of the kind kept above the program's dialogs, over the window's area.
    EXPECT_TRUE(cubuk()->isWindow());
    EXPECT_EQ(cubuk()->windowType(), Qt::ToolTip);
    // The bar lets clicks through to what lies below, so it cannot block the buttons of the
    // question while it is shown above it.
    EXPECT_TRUE(cubuk()->windowFlags() & Qt::WindowTransparentForInput);
    // The window's area is worked out in screen coordinates, because the bar is a window of its
    // own and its geometry is given in those.
    const QRect pencere(o->ekranlar.kap.mapToGlobal(QPoint(0, 0)), o->ekranlar.kap.size());
    EXPECT_TRUE(pencere.contains(cubuk()->geometry())) << qPrintable(QStringLiteral("%1,%2 %3x%4")
                                                                         .arg(cubuk()->x())
                                                                         .arg(cubuk()->y())
                                                                         .arg(cubuk()->width())
                                                                         .arg(cubuk()->height()));
    // The question is still up and still answers.
    ASSERT_NE(acikDialog(), nullptr);
    // The file's task ends while the question is still open, so a missing file does not wait for
    // the user's answer.
    QCoro::waitFor(t);
    acikDialog()->accept();
    ASSERT_TRUE(kosulGerceklesene([&] { return soruGorevi.isReady(); }, 10000));
    BildirimKuyrugu::inst().temizle();
}

// A file name starts the notice as it is spelled, whatever the sentence rule does to the first
// letter; a capital inside it stays too.
TEST(AcilanDosyaAdi, NoticesShowTheNameAsSpelled)
{
    const CevapDosyaIngilizce ingilizce;
    using H = FileHelper::OkumaHatasi;
    // The names begin with small letters that a sentence rule would turn into capitals, among them
    // the dotted and the dotless i, whose capitals differ in Turkish. Each is paired with a
    // reading error, so several sentences are tried.
    const struct {
        const char* ad;
        H hata;
    } durumlar[] = {
        {"anahtar_silinecek.mvca", H::bulunamadi}, {"kesik Anahtar.mvca", H::bulunamadi}, {"iNCE.mvca", H::bos},
        {"çizelge.mft", H::dosyaDegil},           {"ışık.mvca", H::okunamadi},          {"büyük.mvca", H::cokBuyuk},
    };
    for (const auto& x : durumlar) {
        const QString ad = QString::fromUtf8(x.ad);
        // The error is handed in, not found out, so the files need not exist. Only the last part
        // of the path should show in the sentence.
        const QString metin = FileHelper::okumaHatasiMetni(QStringLiteral("/yok/") + ad, x.hata);
        EXPECT_TRUE(metin.contains(ad)) << qPrintable(metin);
    }
    EXPECT_TRUE(FileHelper::okumaHatasiMetni(QStringLiteral("/yok/anahtar_silinecek.mvca"), H::bulunamadi)
                    .startsWith(QStringLiteral("anahtar_silinecek.mvca ")));
    EXPECT_TRUE(Dil::inst().itemTaninmadi(yazilanAd(QStringLiteral("not.txt"))).startsWith(QStringLiteral("not.txt ")));
}

// Writes down each call to the two imports and each opening in a single list, so one comparison
// covers who is asked, in what order, and when the files open.
TEST(AcilanDosyaIsleyiciTest, EachFileGoesToTheImportItsExtensionNames)
{
    QStringList sira;
    using Taninan = AcilanDosyaIsleyici::Taninan;
    // Makes an opener that only records its file. The name is held by value because the opener
    // runs after the import that made it has returned.
    const auto acan = [&](QString y) {
        return [&sira, y]() -> QCoro::Task<void> {
            sira << QStringLiteral("open ") + y;
            co_return;
        };
    };
    AcilanDosyaIsleyici::baglantilar().cevapAnahtari = [&](QString y, QByteArray) -> QCoro::Task<Taninan> {
        sira << QStringLiteral("anahtar ") + y;
        co_return Taninan{y, acan(y)};
    };
    AcilanDosyaIsleyici::baglantilar().formTasarimi = [&](QString y, QByteArray, bool birak) -> QCoro::Task<std::optional<Taninan>> {
        // The question mark records the third argument, under which the form import may pass a
        // file on. Files with a design's own extension come without it.
        sira << QStringLiteral("form%1 ").arg(birak ? "?" : "") + y;
        // A failure in the middle of the list: 3.mvft gets no opening line in the expected order,
        // and the files after it are handled as usual.
        if (y.endsWith(QLatin1String(".mvft")))
            throw std::runtime_error("not a design");
        // A design among the others: taken, so no key import asks for it.
        if (y.endsWith(QLatin1String("tasarim.txt")) || y.endsWith(QLatin1String(".mft")))
            co_return Taninan{y, acan(y)};
        // With permission to pass on, an empty result sends the file to the key import. Without
        // it, the file is answered here with nothing to open.
        co_return birak ? std::nullopt : std::optional<Taninan>(Taninan{y, {}});
    };
    QTemporaryDir k;
    QStringList yollar;
    for (const char* a : {"1.mvca", "2.mft", "3.mvft", "4.sbsd", "5.MVCA", "tasarim.txt"}) {
        QFile f(k.filePath(QString::fromLatin1(a)));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("x");
        yollar << f.fileName();
    }
    const auto yol = [&](int i) { return yollar[i]; };
    QCoro::waitFor(AcilanDosyaIsleyici::isle(yollar));
    // Any other extension, capitals included, goes to the form import first and, when it holds no
    // design, to the key import; a failing import does not stop the ones after it. Every file is
    // told apart before the first one opens, and the files taken open in their order.
    EXPECT_EQ(sira, (QStringList{"anahtar " + yol(0), "form " + yol(1), "form " + yol(2), "form? " + yol(3),
                                 "anahtar " + yol(3), "form? " + yol(4), "anahtar " + yol(4), "form? " + yol(5),
                                 "open " + yol(0), "open " + yol(1), "open " + yol(3), "open " + yol(4),
                                 "open " + yol(5)}));
    // The lambdas above refer to local variables, so they must not stay connected after the test.
    AcilanDosyaIsleyici::baglantilar() = {};
}

// --- SBSD ---

QString cevapDosyaSbsdGrup(const QString& ad, const QString& referans, int soruSayisi, const QString& yanit = QStringLiteral("A"),
                           int refNo = 0)
{
    QString s = QStringLiteral("<Grup><Ad>%1</Ad><Referans>%2</Referans><Sorular>").arg(ad, referans);
    // The spaces around the number check that it is trimmed. With refNo 10, question 1 refers to
    // 11 and question 2 to 12; with refNo 0 the reference is written as 0.
    for (int i = 1; i <= soruSayisi; ++i)
        s += QStringLiteral("<Soru><SoruNo> %1 </SoruNo><Yanit>%2</Yanit><ReferansNo>%3</ReferansNo></Soru>")
                 .arg(i)
                 .arg(yanit)
                 .arg(refNo ? refNo + i : 0);
    return s + QStringLiteral("</Sorular></Grup>");
}

// Puts a parsed result into one line of text. "none" is a text that was refused, while an empty
// string is a readable text that gave no group, so the two cannot be confused in the table below.
QString cevapDosyaSbsdOzet(const std::optional<DonusturucuHarita>& h)
{
    if (!h)
        return QStringLiteral("none");
    QStringList s;
    for (const auto& [b, l] : *h) {
        QStringList g;
        // The last number is printed with six digits, which is why a third of 100 stands as
        // 33.3333 in the expected texts.
        for (const auto& x : l)
            g << QStringLiteral("%1:%2:%3:%4").arg(x.f).arg(x.h).arg(x.g).arg(x.k);
        s << QString::number(b) + QLatin1Char('=') + g.join(QLatin1Char(','));
    }
    return s.join(QLatin1Char(' '));
}

TEST_F(CevapDosyaTest, SbsdCases)
{
    struct Durum {
        const char* ad;
        QString metin;
        QString beklenen;
        // The number of errors a case must report. A damaged group or question is an error and is
        // left out while the rest is kept; a text refused as a whole gives no error here.
        int hata = 0;
    };
    const QString ust = QStringLiteral("<?xml version=\"1.0\"?><SBSD>");
    const QString alt = QStringLiteral("</SBSD>");
    // 300,000 empty elements are well-formed XML without any nesting, so nothing but their number
    // can be the reason for the refusal.
    QString cok = ust;
    for (int i = 0; i < 300'000; ++i)
        cok += QStringLiteral("<x/>");
    cok += alt;
    // In TwoBooklets, Ad 1 and 2 become booklets 0 and 1, and two questions give 50 points each. A
    // small b and AB give the answer word 0, while E with spaces gives 32. In
    // QuestionWithoutReference the points are 100/3 although two of the three questions are left
    // out, so the share follows the questions written in the group.
    const std::vector<Durum> durumlar = {
        {"TwoBooklets", ust + cevapDosyaSbsdGrup("1", "1", 2) + cevapDosyaSbsdGrup("2", "1", 2, "B", 10) + alt,
         "0=1:2:0:50,2:2:0:50 1=1:4:11:50,2:4:12:50"},
        {"FortyQuestions", ust + cevapDosyaSbsdGrup("1", "1", 40) + alt, ""},
        {"LowerCaseAndTwoLetters",
         ust + "<Grup><Ad>1</Ad><Referans>1</Referans><Sorular><Soru><SoruNo>1</SoruNo><Yanit>b</Yanit><ReferansNo>0</ReferansNo></Soru>"
               "<Soru><SoruNo>2</SoruNo><Yanit>AB</Yanit><ReferansNo>0</ReferansNo></Soru>"
               "<Soru><SoruNo>3</SoruNo><Yanit> E </Yanit><ReferansNo>0</ReferansNo></Soru>"
               "<Soru><SoruNo>4</SoruNo><ReferansNo>0</ReferansNo></Soru></Sorular></Grup>" + alt,
         "0=1:0:0:25,2:0:0:25,3:32:0:25,4:0:0:25"},
        {"SecondGroupNotANumber", ust + cevapDosyaSbsdGrup("1", "1", 1) + cevapDosyaSbsdGrup("x", "1", 1) + alt, "0=1:2:0:100", 1},
        {"GroupBelowOne", ust + cevapDosyaSbsdGrup("0", "0", 1) + alt, "", 1},
        {"GroupWithoutReference", ust + "<Grup><Ad>1</Ad><Sorular/></Grup>" + alt, "", 1},
        {"SameBookletTwice", ust + cevapDosyaSbsdGrup("1", "1", 1) + cevapDosyaSbsdGrup("1", "1", 1, "C") + alt,
         "0=1:2:0:100,1:8:0:100"},
        {"QuestionWithoutReference",
         ust + "<Grup><Ad>1</Ad><Referans>1</Referans><Sorular><Soru><SoruNo>1</SoruNo><Yanit>A</Yanit></Soru>"
               "<Soru><SoruNo>x</SoruNo><Yanit>A</Yanit><ReferansNo>1</ReferansNo></Soru>"
               "<Soru><SoruNo>3</SoruNo><Yanit>D</Yanit><ReferansNo>1</ReferansNo></Soru></Sorular></Grup>" + alt,
         "0=3:16:0:33.3333", 1},
        {"GroupsAtAnyDepth", ust + "<A><B>" + cevapDosyaSbsdGrup("3", "3", 1) + "</B></A>" + alt, "2=1:2:0:100"},
        {"NoQuestions", ust + "<Grup><Ad>1</Ad><Referans>1</Referans></Grup>" + alt, "0="},
        {"NotXml", "Ad=1;Referans=1", "none"},
        {"Truncated", ust + "<Grup><Ad>1</Ad>", "none"},
        {"DtdWithEntities",
         "<?xml version=\"1.0\"?><!DOCTYPE SBSD [<!ENTITY a \"aaaaaaaaaa\"><!ENTITY b \"&a;&a;&a;&a;&a;\">]><SBSD>" +
             cevapDosyaSbsdGrup("1", "1", 1, "&b;") + alt,
         "none"},
        {"UndeclaredEntity", ust + cevapDosyaSbsdGrup("1", "1", 1, "&x;") + alt, "none"},
        {"TooManyElements", cok, "none"},
    };
    for (const Durum& d : durumlar) {
        o->ekranlar.bildirimler.clear();
        SbsdDonusturucu s;
        const auto h = s.parseIcerik(d.metin);
        // Forty questions would make a very long expected text, so the number of entries and the
        // points of the last one, 100/40 = 2.5, are checked instead.
        if (QLatin1String(d.ad) == QLatin1String("FortyQuestions")) {
            ASSERT_TRUE(h);
            ASSERT_EQ(h->front().second.size(), 40u);
            EXPECT_EQ(h->front().second[39].k, 2.5);
        } else {
            EXPECT_EQ(cevapDosyaSbsdOzet(h), d.beklenen) << d.ad;
        }
        EXPECT_EQ(hatalar().size(), qsizetype(d.hata)) << d.ad;
    }
}

// An SBSD file numbers its questions from 1 and knows no course. On the screen it goes into the
// selected course, so the numbers are moved to where that course begins on the form.
TEST_F(CevapDosyaTest, SbsdImportIntoTheSelectedCourse)
{
    // Fizik starts at question 21 on this form.
    auto form = Veritabani::inst().optikForm().getirFromUid(o->formId);
    ASSERT_TRUE(form);
    for (auto& a : form->alanlar)
        if (a.d == o->fizikId)
            a.n = 21;
    ASSERT_TRUE(Veritabani::inst().optikForm().guncelle(*form));
    // Opened after the form was changed, so the screen loads the course with its new first
    // question.
    CevapEkran* e = o->ac();
    CevapController* c = e->c();
    CevapEkranOrtami::dersSec(c, o->fizikId);
    // Four groups: two questions B for booklet A, one D for booklet B with reference 4 + 1 = 5, a
    // booklet the form lacks, and a second group for booklet A with three numbers outside the
    // course.
    const QString sbsd = QStringLiteral("<SBSD>") + cevapDosyaSbsdGrup("1", "1", 2, "B") + cevapDosyaSbsdGrup("2", "1", 1, "D", 4) +
                         cevapDosyaSbsdGrup("9", "9", 1) + QStringLiteral("<Grup><Ad>1</Ad><Referans>1</Referans><Sorular>"
                                                                          "<Soru><SoruNo>99</SoruNo><Yanit>A</Yanit><ReferansNo>0</ReferansNo></Soru>"
                                                                          "<Soru><SoruNo>9223372036854775807</SoruNo><Yanit>A</Yanit><ReferansNo>0</ReferansNo></Soru>"
                                                                          "<Soru><SoruNo>-5</SoruNo><Yanit>A</Yanit><ReferansNo>0</ReferansNo></Soru>"
                                                                          "</Sorular></Grup></SBSD>");
    // Nothing stored yet: no question; SBSD question 1 lands on question 21, booklet B's too.
    secilir({{QStringLiteral("a.sbsd"), sbsd.toLatin1()}});
    CevapEkranOrtami::calistir(c->dosyadanOku(), c);
    EXPECT_TRUE(o->ekranlar.dialog->istekler().empty());
    // Question 1 lands on 1 + 20 = 21 and B is 4. The points are 100/2 = 50: the second group for
    // booklet A does not lower them, since points are shared out within a group.
    EXPECT_EQ(o->kayit(o->fizikId, 0, 21)->h, 4);
    EXPECT_EQ(o->kayit(o->fizikId, 0, 21)->k, 50.0);
    EXPECT_EQ(o->kayit(o->fizikId, 0, 22)->h, 4);
    EXPECT_EQ(o->kayit(o->fizikId, 1, 21)->h, 16);
    // The question number is moved by the course's start, but the reference is stored as it stands
    // in the file, 5.
    EXPECT_EQ(o->kayit(o->fizikId, 1, 21)->g, 5);
    // Booklet 9 is not on the form and questions 99, the largest number and -5 not in the course:
    // passed over.
    EXPECT_EQ(o->kayitSayisi(), 3u);
    EXPECT_TRUE(c->isCevapDegisti && c->isDataDegisti);
    EXPECT_EQ(c->cevapServis->secilenKitapcikType(), 0);

    // With a stored entry it asks first; a no changes nothing.
    const QStringList once = cevapDosyaVeritabani();
    // The answer no is prepared before the command runs, and the file holds the answer E, which
    // must not be found in the database afterwards.
    o->ekranlar.dialog->reddet();
    secilir({{QStringLiteral("a.sbsd"), (QStringLiteral("<SBSD>") + cevapDosyaSbsdGrup("1", "1", 1, "E") + "</SBSD>").toLatin1()}});
    CevapEkranOrtami::calistir(c->dosyadanOku(), c);
    ASSERT_EQ(o->ekranlar.dialog->istekler().size(), 1u);
    EXPECT_EQ(o->ekranlar.dialog->istekler()[0].mesaj, StringExtension::cumleEkle(DilGenel::inst().itemDegisecek(Dil::inst().cevaplar()),
                                                                                  DilGenel::inst().devamEtmekIstediginizdenEminMisiniz()));
    EXPECT_EQ(cevapDosyaVeritabani(), once);

    // An additional entry of the question goes; one new primary entry comes.
    CevapAnahtariEntity ek = *o->kayit(o->fizikId, 0, 21);
    ek.a = 0;
    ek.l = 1;
    ek.h = 8;
    Veritabani::inst().cevapAnahtari().ekle(ek);
    // The entry was added behind the screen's back, so the controller has to load the exam again
    // to know of it.
    CevapEkranOrtami::calistir(c->init(o->sinav), c);
    o->ekranlar.dialog->kabulEt();
    CevapEkranOrtami::calistir(c->dosyadanOku(), c);
    // Counts the entries left for this question. Exactly one with E, 32, means that the old entry
    // and the additional one were both replaced; checking the new entry alone would not show a
    // leftover.
    size_t adet = 0;
    for (const auto& x : Veritabani::inst().cevapAnahtari().listeleFromSinav(o->sinav->a))
        if (x.d == o->fizikId && x.e == 0 && x.f == 21) {
            ++adet;
            EXPECT_EQ(x.l, 0);
            EXPECT_EQ(x.h, 32);
        }
    EXPECT_EQ(adet, 1u);

    // A wrong extension and a broken file: a warning each, nothing stored.
    const QStringList sonra = cevapDosyaVeritabani();
    // The first is refused by its extension before its contents matter, the second has the right
    // extension but breaks off in the middle.
    for (const auto& [ad, bayt] : std::vector<std::pair<QString, QByteArray>>{{QStringLiteral("a.xml"), "<SBSD/>"},
                                                                             {QStringLiteral("b.sbsd"), "<SBSD><Grup>"}}) {
        o->ekranlar.bildirimler.clear();
        secilir({{ad, bayt}});
        CevapEkranOrtami::calistir(c->dosyadanOku(), c);
        EXPECT_EQ(cevapDosyaVeritabani(), sonra) << ad.toStdString();
        EXPECT_EQ(uyarilar().size(), 1) << ad.toStdString();
    }
}

// --- QR code ---

// A general form of four questions, with or without booklets A and B.
SinavPtr cevapDosyaGenelSinav(bool kitapcikli)
{
    OptikFormEntity form;
    form.c = QStringLiteral("Genel");
    form.f = 1;
    OptikFormAlanEntity a;
    a.m = 5;
    a.e = 1;
    a.f = 4;
    a.n = 1;
    a.h = QStringLiteral("ABCDE");
    form.alanlar.push_back(a);
    if (kitapcikli) {
        OptikFormAlanEntity k;
        k.m = 4;
        k.e = 1;
        k.f = 1;
        k.h = QStringLiteral("AB");
        form.alanlar.push_back(k);
    }
    // The form goes into the database before the exam is filled in, because the exam takes form.a
    // from it.
    Veritabani::inst().optikForm().ekle(form);
    auto s = std::make_shared<SinavEntity>();
    s->c = QStringLiteral("Genel Deneme");
    // Takes the first okul in the database, so at least one must be there already; front() on an
    // empty list is not allowed.
    s->d = Veritabani::inst().okul().listele(false).front().a;
    s->e = form.a;
    s->h = 4;
    Veritabani::inst().sinav().ekle(*s);
    return s;
}

// Writes straight to the database without a screen or a service, so a CevapServis has to load the
// exam after the last of these calls to see the entries.
void cevapDosyaGirdi(const SinavPtr& s, int64_t ders, int64_t kitapcik, int64_t soru, int64_t h)
{
    CevapAnahtariEntity x;
    x.c = s->a;
    x.d = ders;
    x.e = kitapcik;
    x.f = soru;
    x.h = h;
    x.k = 25;
    Veritabani::inst().cevapAnahtari().ekle(x);
}

// Fixes the text that goes into the QR code for the four layouts: general forms and course forms,
// each with and without booklets. The spaces at the line ends belong to the expected text.
TEST_F(CevapDosyaTest, QrTextShapes)
{
    const QString sinav = Dil::inst().sinav();
    const QString kitapcik = Dil::inst().kitapcik();
    {
        SinavPtr s = cevapDosyaGenelSinav(true);
        cevapDosyaGirdi(s, 0, 0, 1, 2);
        cevapDosyaGirdi(s, 0, 0, 2, 20);
        cevapDosyaGirdi(s, 0, 0, 3, 1);
        cevapDosyaGirdi(s, 0, 0, 4, -1);
        cevapDosyaGirdi(s, 0, 1, 2, 8);
        auto servis = std::make_shared<CevapServis>();
        ASSERT_TRUE(QCoro::waitFor(servis->setSinav(s, true)));
        const QString m = CevapAnahtariPaylasim::qrMetni(*servis);
        // In booklet A the word 2 is written A, 20 as BD, 1 as a plus and -1 as a dot. Booklet B
        // has an answer for question 2 alone; the other questions show their bare number.
        EXPECT_EQ(m, sinav + " : Genel Deneme \n\n" + kitapcik + " : A \n1A 2BD 3+ 4. \n" + kitapcik + " : B \n1 2C 3 4 ");
        // The image decodes to the same text.
        const QImage r = CevapAnahtariPaylasim::qrResmi(m);
        ASSERT_FALSE(r.isNull());
        EXPECT_EQ(r.size(), QSize(400, 400));
        // A white corner means there is a quiet margin around the code, which readers need in
        // order to find it.
        EXPECT_EQ(r.pixel(0, 0), qRgb(255, 255, 255));
        EXPECT_EQ(cevapDosyaQrCoz(r), m);
    }
    {
        SinavPtr s = cevapDosyaGenelSinav(false);
        cevapDosyaGirdi(s, 0, 0, 1, 2);
        cevapDosyaGirdi(s, 0, 0, 2, -1);
        auto servis = std::make_shared<CevapServis>();
        ASSERT_TRUE(QCoro::waitFor(servis->setSinav(s, true)));
        EXPECT_EQ(CevapAnahtariPaylasim::qrMetni(*servis), sinav + " : Genel Deneme \n1A 2. 3 4 ");
    }
    {
        // A course form with booklets: headings continue the line of the entries before them; a
        // key of defaults (no text yet) counts as entered.
        o.reset();
        // One question for Fizik and two for Kimya, with booklets A and B. The booklets form the
        // outer round: both courses of A come first, then both of B.
        o = std::make_unique<CevapEkranOrtami>(1, QStringLiteral("AB"), QStringLiteral("ABCDE"), 0, 2);
        o->onceKaydet(o->fizikId, 0, 1, 4);
        o->onceKaydet(o->kimyaId, 0, 2, 2);
        o->onceKaydet(o->kimyaId, 1, 1, 32);
        auto servis = std::make_shared<CevapServis>();
        ASSERT_TRUE(QCoro::waitFor(servis->setSinav(o->sinav, true)));
        const QString k = QLatin1Char(' ') + kitapcik + QStringLiteral(" : ");
        EXPECT_EQ(CevapAnahtariPaylasim::qrMetni(*servis), sinav + " : Deneme \nFizik" + k + "A\n1B Kimya" + k + "A\n1 2A Fizik" + k +
                                                               "B\n1 Kimya" + k + "B\n1E 2 ");
    }
    {
        // Without booklets: the course name alone.
        o.reset();
        o = std::make_unique<CevapEkranOrtami>(2, QString(), QStringLiteral("ABCDE"), 0, 1);
        o->onceKaydet(o->fizikId, 0, 1, 4);
        auto servis = std::make_shared<CevapServis>();
        ASSERT_TRUE(QCoro::waitFor(servis->setSinav(o->sinav, true)));
        // Fizik has two questions and Kimya one here. Kimya is listed with its bare number
        // although nothing was entered for it.
        EXPECT_EQ(CevapAnahtariPaylasim::qrMetni(*servis), sinav + " : Deneme \nFizik\n1B 2 Kimya\n1 ");
    }
}

// Follows the QR code from the command to the file in the chosen folder, then does the same with a
// text that no QR code can hold.
TEST_F(CevapDosyaTest, QrCodeIsHandedOutAsPngAndATooLongTextWarns)
{
    o->onceKaydet(o->fizikId, 0, 1, 4);
    CevapEkran* e = o->ac();
    CevapController* c = e->c();
    QCoro::waitFor(c->qrKodOlustur());
    const QString ad = QStringLiteral("Deneme ") + Dil::inst().cevaplar() + QStringLiteral(".png");
    // The file is polled for, since it may be written after the command's task has ended.
    ASSERT_TRUE(kosulGerceklesene([&] { return !ciktiDosya(ad).isEmpty(); }, 30000));
    QImage r;
    ASSERT_TRUE(r.loadFromData(ciktiDosya(ad), "PNG"));
    EXPECT_EQ(cevapDosyaQrCoz(r), CevapAnahtariPaylasim::qrMetni(*c->cevapServis));

    // Beyond version 40 at level L: an error, no image.
    EXPECT_TRUE(CevapAnahtariPaylasim::qrResmi(QString(3000, QLatin1Char('x'))).isNull());
    // The folder is emptied, so the check at the end cannot be misled by the picture from the
    // first half.
    QDir(cikti).removeRecursively();
    QDir().mkpath(cikti);
    // The exam's name goes into the code's text. With 3000 small letters the text is beyond the
    // 2953 bytes that the largest QR code holds at its lowest level of correction.
    c->cevapServis->sinav->c = QString(3000, QLatin1Char('x'));
    o->ekranlar.bildirimler.clear();
    QCoro::waitFor(c->qrKodOlustur());
    ASSERT_TRUE(kosulGerceklesene([&] { return !hatalar().isEmpty(); }, 30000));
    EXPECT_TRUE(QDir(cikti).isEmpty());
}

// --- workbooks ---

TEST_F(CevapDosyaTest, WorkbookImportCases)
{
    o.reset();
    o = std::make_unique<CevapEkranOrtami>(20, QStringLiteral("AB"));
    // The fixture registered the commands before this environment was built; they are registered
    // again for the new one.
    CevapAnahtariIslemleri::kaydet();
    // Three entries with a purpose each: the first and the second meet empty cells in the sheet,
    // and the third carries a reference that the import must clear.
    o->onceKaydet(o->fizikId, 0, 3, 8);
    o->onceKaydet(o->fizikId, 1, 2, 8);
    o->onceKaydet(o->fizikId, 1, 4, 16, 7);
    CevapEkran* e = o->ac();
    CevapController* c = e->c();
    CevapEkranOrtami::dersSec(c, o->fizikId);
    // One sheet of any name: the selected course. 25 rows for 20 questions: rows 1 to 20.
    QList<QStringList> satirlar = {{"BD", "E"}, {"bd", ""}, {"", "A"}, {"A", "C"}};
    // The filling rows go past the last question on purpose, to show that rows 21 to 25 are
    // ignored.
    for (int i = 5; i <= 25; ++i)
        satirlar << QStringList{QStringLiteral("C"), QString()};
    secilirKitap({{QStringLiteral("Herhangi"), satirlar}});
    o->ekranlar.dialog->kabulEt();
    // The argument true asks for the explanation first, which is the one dialog expected here.
    // Calls with false start at the file choice.
    CevapEkranOrtami::calistir(c->exceldenAl(true), c);
    ASSERT_EQ(o->ekranlar.dialog->istekler().size(), 1u);
    EXPECT_EQ(o->ekranlar.dialog->istekler()[0].mesaj, Dil::inst().cevapAnahtariExceldenAlUyari());
    EXPECT_TRUE(c->isExcelPanelGoster());
    EXPECT_EQ(o->kayit(o->fizikId, 0, 1)->h, 20);
    // The points are 100 shared among the course's 20 questions, 5 each, not among the 25 rows.
    // The cell BD gives 4 + 16 = 20, while the small letters bd in row 2 give 0.
    EXPECT_EQ(o->kayit(o->fizikId, 0, 1)->k, 5.0);
    EXPECT_EQ(o->kayit(o->fizikId, 1, 1)->h, 32);
    EXPECT_EQ(o->kayit(o->fizikId, 0, 2)->h, 0);
    EXPECT_FALSE(o->kayit(o->fizikId, 1, 2)) << "an empty second cell deletes booklet B's entry only";
    EXPECT_FALSE(o->kayit(o->fizikId, 0, 3)) << "an empty first cell deletes the stored entry";
    EXPECT_EQ(o->kayit(o->fizikId, 1, 4)->g, 0) << "the match is gone";
    EXPECT_EQ(o->kayit(o->fizikId, 0, 20)->h, 8);
    EXPECT_FALSE(o->kayit(o->fizikId, 0, 21));
    EXPECT_FALSE(o->kayit(o->kimyaId, 0, 1));
    EXPECT_TRUE(c->isCevapDegisti && c->isDataDegisti);

    // Sheets named after two courses fill both; a third is passed over with one dialog.
    o->ekranlar.yeniDialog();
    // The courses come in another order than on the form, so the names and not the positions must
    // decide. Kimya has two questions: they get 50 points each, and its third row is dropped.
    secilirKitap({{QStringLiteral("Kimya"), {{"E"}, {"D"}, {"A"}}}, {QStringLiteral("Fizik"), {{"A"}}}, {QStringLiteral("Tarih"), {{"B"}}}});
    CevapEkranOrtami::calistir(c->exceldenAl(false), c);
    ASSERT_EQ(o->ekranlar.dialog->istekler().size(), 1u);
    EXPECT_EQ(o->ekranlar.dialog->istekler()[0].mesaj, Dil::inst().cevapExcelSayfaDersAdiIsimlendir());
    EXPECT_EQ(o->kayit(o->kimyaId, 0, 1)->h, 32);
    EXPECT_EQ(o->kayit(o->kimyaId, 0, 1)->k, 50.0);
    EXPECT_EQ(o->kayit(o->kimyaId, 0, 2)->h, 16);
    EXPECT_FALSE(o->kayit(o->kimyaId, 0, 3));
    EXPECT_EQ(o->kayit(o->fizikId, 0, 1)->h, 2);

    // No sheet matches: the dialog, nothing written, the screen reloads.
    const QStringList once = cevapDosyaVeritabani();
    o->ekranlar.yeniDialog();
    // Set back by hand, because the imports above have left it true and the check below would mean
    // nothing.
    c->isCevapDegisti = false;
    secilirKitap({{QStringLiteral("X"), {{"A"}}}, {QStringLiteral("Y"), {{"B"}}}});
    CevapEkranOrtami::calistir(c->exceldenAl(false), c);
    EXPECT_EQ(o->ekranlar.dialog->istekler().size(), 1u);
    EXPECT_EQ(cevapDosyaVeritabani(), once);
    EXPECT_FALSE(c->isCevapDegisti);

    // Not a workbook: the warning, nothing written.
    o->ekranlar.bildirimler.clear();
    // Begins like a ZIP archive, which an xlsx file is, and then breaks off. A look at the first
    // bytes would accept it, so the refusal must come from reading the contents.
    secilir({{QStringLiteral("bozuk.xlsx"), QByteArray("PK\x03\x04 kirik")}});
    CevapEkranOrtami::calistir(c->exceldenAl(false), c);
    EXPECT_EQ(cevapDosyaVeritabani(), once);
    EXPECT_EQ(uyarilar(), QStringList{DilGenel::inst().itemBulunamadi(Dil::inst().cevapAnahtari())});
}

// The number of questions comes from the form, not from the entries stored. An additional entry
// makes 41 entries possible for 40 questions and would change both the points and the last row if
// entries were counted.
TEST_F(CevapDosyaTest, WorkbookPointsFollowTheQuestionsNotTheEntries)
{
    o.reset();
    o = std::make_unique<CevapEkranOrtami>(40, QString());
    CevapAnahtariIslemleri::kaydet();
    o->onceKaydet(o->fizikId, 0, 1, 2);
    // An additional entry of question 1 neither lowers the points nor lets row 41 in.
    CevapAnahtariEntity ek = *o->kayit(o->fizikId, 0, 1);
    ek.a = 0;
    ek.l = 1;
    Veritabani::inst().cevapAnahtari().ekle(ek);
    CevapEkran* e = o->ac();
    CevapController* c = e->c();
    CevapEkranOrtami::dersSec(c, o->fizikId);
    QList<QStringList> satirlar;
    // 41 rows with two columns: the last row lies past the course, and the second column belongs
    // to a booklet that this form does not have.
    for (int i = 1; i <= 41; ++i)
        satirlar << QStringList{QStringLiteral("A"), QStringLiteral("B")};
    secilirKitap({{QStringLiteral("Fizik"), satirlar}});
    CevapEkranOrtami::calistir(c->exceldenAl(false), c);
    // 100/40 is 2.5; had the extra entry or the extra row been counted, it would be about 2.44.
    EXPECT_EQ(o->kayit(o->fizikId, 0, 40)->k, 2.5);
    EXPECT_FALSE(o->kayit(o->fizikId, 0, 41));
    for (const auto& x : Veritabani::inst().cevapAnahtari().listeleFromSinav(o->sinav->a))
        EXPECT_EQ(x.e, 0) << "no booklet column on a form without booklets";
}

// Exports a key with the awkward parts of a workbook, which are long equal sheet names, special
// states and an additional entry, and reads the same file back in.
TEST_F(CevapDosyaTest, WorkbookExportRoundTrips)
{
    o.reset();
    o = std::make_unique<CevapEkranOrtami>(3, QStringLiteral("AB"), QStringLiteral("ABCDE"), 0, 2);
    CevapAnahtariIslemleri::kaydet();
    // The special states come back by their words, which the Turkish catalogue spells apart.
    GenelHiveServis::_dilAyar().clear();
    GenelHiveServis::_dilAyar().add(DilAyar(QStringLiteral("tr")));
    GenelAyar::inst().dil = &Dil::inst();
    QCoro::waitFor(GenelAyar::inst().dilCevirileriniYukle(DilAyar(QStringLiteral("tr")), false));
    // The import tells the special states apart by a word inside the cell. The cancelled text must
    // not contain that word and the counted text must, or the check of the way back would prove
    // nothing.
    ASSERT_FALSE(DilGenel::inst().iptalEdildi().toLower().contains(Dil::inst().dogruSay().toLower()));
    ASSERT_TRUE(Dil::inst().dogruSayilacak().toLower().contains(Dil::inst().dogruSay().toLower()));
    // Two courses of one long name.
    const QString uzun = QStringLiteral("Fen Bilimleri ve Teknoloji: Uygulamalı Deneyler");
    for (int64_t id : {o->fizikId, o->kimyaId}) {
        // Both courses get the same name. It is longer than the 31 characters Excel allows for a
        // sheet and contains a colon, which Excel forbids there, so the export has to shorten it,
        // clean it and keep the two sheets apart.
        auto d = Veritabani::inst().ders().getirFromUid(id);
        d->c = uzun;
        Veritabani::inst().ders().guncelle(*d);
    }
    o->onceKaydet(o->fizikId, 0, 1, 20);
    o->onceKaydet(o->fizikId, 0, 2, 1);
    o->onceKaydet(o->fizikId, 0, 3, -1);
    o->onceKaydet(o->fizikId, 1, 1, 4);
    o->onceKaydet(o->fizikId, 1, 3, 2);
    o->onceKaydet(o->kimyaId, 0, 2, 32);
    // A later booklet with more entries than the first: an additional entry of booklet B.
    CevapAnahtariEntity ek = *o->kayit(o->fizikId, 1, 1);
    ek.a = 0;
    ek.l = 1;
    ek.h = 8;
    Veritabani::inst().cevapAnahtari().ekle(ek);
    CevapEkran* e = o->ac();
    CevapController* c = e->c();
    const QList<DosyaData> dosyalar = dosyaListesiyle(c->exceleAktar(), c);
    ASSERT_EQ(dosyalar.size(), 1);
    EXPECT_EQ(dosyalar[0].tamAd(), QStringLiteral("Deneme.xlsx"));
    const auto okunan = ExcelOkuyucu::oku(*dosyalar[0].bytes, 0);
    ASSERT_TRUE(okunan.sayfalar) << okunan.hata.toStdString();
    const ExcelSayfalar& k = *okunan.sayfalar;
    ASSERT_EQ(k.size(), 2);
    EXPECT_NE(k[0].ad, k[1].ad);
    EXPECT_LE(k[0].ad.size(), 31);
    // The columns fill independently. Booklet B has B and the additional C for question 1, an
    // empty cell for question 2 and A for question 3, four cells in all, while booklet A needs
    // three.
    EXPECT_EQ(k[0].satirlar.size(), 4) << "booklet B's extra entry has a row of its own";
    EXPECT_EQ(k[0].satirlar[0], (QStringList{"BD", "B"}));
    EXPECT_EQ(k[0].satirlar[1], (QStringList{Dil::inst().dogruSayilacak(), "C"}));
    EXPECT_EQ(k[0].satirlar[2], (QStringList{DilGenel::inst().iptalEdildi(), ""}));
    EXPECT_EQ(k[0].satirlar[3], (QStringList{"", "A"}));
    EXPECT_EQ(k[1].satirlar[1], QStringList{"E"}) << "an empty column at the end is not read back";
    for (qsizetype i = 0; i < k.size(); ++i)
        EXPECT_EQ(xlsxKesilenMetinler(*dosyalar[0].bytes, int(i) + 1).join(QLatin1Char('\n')).toStdString(), "")
            << "the key's texts show whole, sheet " << i;

    // Back in: both courses by their export names, letters and special states kept.
    Veritabani::inst().cevapAnahtari().silFromSinav(o->sinav->a);
    // The key was deleted directly in the database, so the exam is loaded again before the import.
    CevapEkranOrtami::calistir(c->init(o->sinav), c);
    secilir({{QStringLiteral("geri.xlsx"), *dosyalar[0].bytes}});
    CevapEkranOrtami::calistir(c->exceldenAl(false), c);
    // No dialog means that both sheets found their course, although their names were shortened and
    // made different by the export.
    EXPECT_TRUE(o->ekranlar.dialog->istekler().empty());
    EXPECT_EQ(o->kayit(o->fizikId, 0, 1)->h, 20);
    EXPECT_EQ(o->kayit(o->fizikId, 0, 2)->h, 1);
    EXPECT_EQ(o->kayit(o->fizikId, 0, 3)->h, -1);
    EXPECT_EQ(o->kayit(o->kimyaId, 0, 2)->h, 32);
}

// On a numeric form the answer is the text itself. It must pass through the workbook as text,
// because a spreadsheet would turn 007 into 7 and could read 3,5 as a number.
TEST_F(CevapDosyaTest, WorkbookNumericAndGeneralForms)
{
    o.reset();
    o = std::make_unique<CevapEkranOrtami>(3, QString(), QStringLiteral("0123456789"), 1);
    CevapAnahtariIslemleri::kaydet();
    CevapEkran* e = o->ac();
    CevapController* c = e->c();
    CevapEkranOrtami::dersSec(c, o->fizikId);
    secilirKitap({{QStringLiteral("Fizik"), {{"3,5"}, {"007"}, {" 12 "}}}});
    CevapEkranOrtami::calistir(c->exceldenAl(false), c);
    // The answer is kept as written, with its comma, and the option word beside it stays 0. In the
    // third row the spaces around 12 are cut off.
    EXPECT_EQ(o->kayit(o->fizikId, 0, 1)->n, QStringLiteral("3,5"));
    EXPECT_EQ(o->kayit(o->fizikId, 0, 1)->h, 0);
    EXPECT_EQ(o->kayit(o->fizikId, 0, 2)->n, QStringLiteral("007"));
    EXPECT_EQ(o->kayit(o->fizikId, 0, 3)->n, QStringLiteral("12"));
    const QList<DosyaData> dosyalar = dosyaListesiyle(c->exceleAktar(), c);
    ASSERT_EQ(dosyalar.size(), 1);
    const auto k = ExcelOkuyucu::oku(*dosyalar[0].bytes, 0).sayfalar;
    ASSERT_TRUE(k);
    EXPECT_EQ(k->front().satirlar[1], QStringList{QStringLiteral("007")}) << "text, not the number 7";
    EXPECT_EQ(k->front().satirlar[2], QStringList{QStringLiteral("12")});

    // A general form without booklets: one sheet `cevap`, one column.
    SinavPtr s = cevapDosyaGenelSinav(false);
    cevapDosyaGirdi(s, 0, 0, 2, 4);
    // The same controller moves to another exam without a new screen, so the export below has to
    // follow the new form.
    CevapEkranOrtami::calistir(c->init(s), c);
    const QList<DosyaData> genel = dosyaListesiyle(c->exceleAktar(), c);
    ASSERT_EQ(genel.size(), 1);
    const auto g = ExcelOkuyucu::oku(*genel[0].bytes, 0).sayfalar;
    ASSERT_TRUE(g);
    ASSERT_EQ(g->size(), 1);
    EXPECT_EQ(g->front().ad, Dil::inst().cevap());
    EXPECT_EQ(g->front().satirlar, (QList<QStringList>{{""}, {"B"}})) << "empty rows at the end are not read back";
    // One sheet of any name fills course 0.
    secilirKitap({{QStringLiteral("Sayfa1"), {{"C"}}}});
    CevapEkranOrtami::calistir(c->exceldenAl(false), c);
    // Without this flag the loop would pass silently if no entry for the question had been stored.
    bool var = false;
    for (const auto& x : Veritabani::inst().cevapAnahtari().listeleFromSinav(s->a))
        if (x.f == 1 && x.d == 0) {
            var = true;
            EXPECT_EQ(x.h, 8);
            EXPECT_EQ(x.k, 25.0);
        }
    EXPECT_TRUE(var);
}


// A key replaced from a file opened with the application re-scores the exam's stored papers.
TEST(CevapDosyaAcilisTest, ReplacedKeyRescoresThePapers)
{
    // No fixture here: the exam, its papers and their results come from SinavFixture. The database
    // is closed by hand on the last line, before the temporary folder goes away.
    TestAyarOrtami ayarlar;
    EkranTestOrtami ekranlar;
    QTemporaryDir klasor;
    testVeritabaniniAc(klasor.path());
    SinavFixture f = SinavFixture::deneme1();
    CevapEkran::kaydet();
    ekranlar.bosEkranAc();
    SinavPtr s = f.sinav;
    CevapController::baglantilar().sinavSec = [s]() -> QCoro::Task<SinavPtr> { co_return s; };
    // The exam's own key with question 1 of Matematik turned from A into B.
    std::vector<CevapAnahtariEntity> anahtar = Veritabani::inst().cevapAnahtari().listeleFromSinav(f.sinav->a);
    // One answer changes from A, 2, to B, 4, and the rest of the key stays, so a difference in the
    // results can come only from this question.
    for (auto& x : anahtar)
        if (x.d == f.matematikId && x.f == 1)
            x.h = 4;
    CevapAnahtariPaylasim p;
    QCoro::waitFor(p._init());
    const QString yol = klasor.filePath(QStringLiteral("yeni.mvca"));
    {
        QFile d(yol);
        ASSERT_TRUE(d.open(QIODevice::WriteOnly));
        // The file is made with the program's own text for a key and the default key, so it is the
        // same as an exported one.
        d.write(Sifreleme::sifreleAES(p._tasarimJson(anahtar), Sifreleme::varsayilanAnahtar()).toLatin1());
    }
    ekranlar.dialog->kabulEt();
    AcilanDosyaIsleyici::baglantilar().cevapAnahtari = &CevapAnahtariPaylasim::ekleAcilistaGelenDosyadan;
    auto t = AcilanDosyaIsleyici::isle({yol});
    ASSERT_TRUE(kosulGerceklesene([&] { return qobject_cast<CevapEkran*>(ekranlar.nav.mevcut()) != nullptr; }, 30000));
    ekranlar.nav.pop();
    // Waiting for the whole task makes sure that the papers have been scored again before the
    // results are read.
    QCoro::waitFor(t);
    int bulunan = 0;
    for (KagitEntity& k : Veritabani::inst().kagit().listeleFromSinav(f.sinav->a))
        for (const SonucEntity& r : k.sonuclar)
            if (k.f == QStringLiteral("1204") && r.e == f.matematikId) {
                ++bulunan;
                EXPECT_EQ(r.g, 4);  // was 5/4/1: question 1 answered A is now wrong
                EXPECT_EQ(r.h, 5);
            }
    // Exactly one result for this paper and course must have been checked; with none found, the
    // comparisons inside the loop would not have run at all.
    EXPECT_EQ(bulunan, 1);
    AcilanDosyaIsleyici::baglantilar() = {};
    CevapController::baglantilar() = {};
    Veritabani::inst().kapat();
}

// The same fixture under a suite name of its own, so the tests that need a real window can be
// chosen or left out by a filter.
class CevapDosyaPencereTest : public CevapDosyaTest {};

// Every entry of the submenu, chosen in a real window, runs its file command.
TEST_F(CevapDosyaPencereTest, SubmenuEntriesRunInAWindow)
{
    o->onceKaydet(o->fizikId, 0, 1, 4);
    UygulamaKoku kok;
    // The navigator gets the window's container before the first screen opens, so the screens are
    // built inside the visible window.
    o->ekranlar.nav.setKap(kok.kap());
    kok.resize(1000, 720);
    kok.show();
    o->ekranlar.bosEkranAc();
    CevapEkran* e = o->ac();
    ASSERT_TRUE(e);
    CevapController* c = e->c();
    // Picks an entry by its position: 0 QR code, 1 key export, 2 key import, 3 pictures, 4 SBSD, 5
    // workbook export, 6 workbook import. A change in the order of the submenu has to be followed
    // here.
    auto sec = [&](int i) {
        QMenu* alt = e->_altMenuAc();
        // popup() returns at once, unlike exec(), so the test can go on and trigger the action.
        // The command then runs in the background, which is why each step below waits for its
        // result.
        alt->popup(e->mapToGlobal(QPoint(0, 0)));
        kosulGerceklesene([&] { return alt->isVisible(); }, 5000);
        kuyrukBosalana();
        alt->actions().at(i)->trigger();
        alt->close();
    };
    const QString ad = QStringLiteral("Deneme ") + Dil::inst().cevaplar();
    // QR code and key file export: both files land in the chosen folder.
    sec(0);
    EXPECT_TRUE(kosulGerceklesene([&] { return !ciktiDosya(ad + QStringLiteral(".png")).isEmpty(); }, 30000));
    sec(1);
    // An assertion and not an expectation, because the import that follows uses this file.
    ASSERT_TRUE(kosulGerceklesene([&] { return !ciktiDosya(ad + QStringLiteral(".mvca")).isEmpty(); }, 30000));
    // Key file import of that file over a changed key.
    const QByteArray anahtar = ciktiDosya(ad + QStringLiteral(".mvca"));
    Veritabani::inst().cevapAnahtari().silFromSinav(o->sinav->a);
    secilir({{QStringLiteral("geri.mvca"), anahtar}});
    sec(2);
    // The old key was deleted, so the entry is missing until the import has finished. Its presence
    // is checked before it is read.
    EXPECT_TRUE(kosulGerceklesene([&] { return o->kayit(o->fizikId, 0, 1) && o->kayit(o->fizikId, 0, 1)->h == 4; }, 30000));
    // Reading from pictures is done on a phone.
    sec(3);
    EXPECT_TRUE(kosulGerceklesene([&] { return o->ekranlar.metinler().contains(DilGenel::inst().buIslemiMobildeYapabilirsiniz()); }, 30000));
    // SBSD into the selected course (Fizik comes first).
    o->ekranlar.dialog->kabulEt();
    secilir({{QStringLiteral("a.sbsd"), (QStringLiteral("<SBSD>") + cevapDosyaSbsdGrup("1", "1", 1, "D") + "</SBSD>").toLatin1()}});
    sec(4);
    EXPECT_TRUE(kosulGerceklesene([&] { return o->kayit(o->fizikId, 0, 1)->h == 16; }, 30000));
    // Workbook export opens the file list; the list is closed again.
    EkranBase* ekran = o->ekranlar.nav.mevcut();
    // The list is recognised by the change of the topmost screen, so that screen is noted before
    // the command starts.
    sec(5);
    ASSERT_TRUE(kosulGerceklesene([&] { return o->ekranlar.nav.mevcut() != ekran; }, 30000));
    EXPECT_EQ(o->ekranlar.nav.mevcut()->controller()->argumentAs<DosyaControllerArguments>()->dosyalar.size(), 1);
    o->ekranlar.nav.pop();
    EXPECT_TRUE(kosulGerceklesene([&] { return o->ekranlar.nav.mevcut() == e; }, 30000));
    // Workbook import with its explanation first.
    o->ekranlar.yeniDialog();
    o->ekranlar.dialog->kabulEt();
    secilirKitap({{QStringLiteral("Sayfa"), {{"E"}}}});
    sec(6);
    EXPECT_TRUE(kosulGerceklesene([&] { return o->kayit(o->fizikId, 0, 1)->h == 32; }, 30000));
    // A new dialog script was set before this step, so the one request is the explanation and no
    // question from an earlier step is counted.
    EXPECT_EQ(o->ekranlar.dialog->istekler().size(), 1u);
    EXPECT_TRUE(c->isExcelPanelGoster());
    kuyrukBosalana();
    // The window is a local object and is destroyed when the test returns, before the environment.
    // The screens inside it must be gone by then.
    o->ekranlar.nav.temizle();
}

// The screen's three reading entries, used in a real window, point to the phone and open nothing.
TEST_F(CevapDosyaPencereTest, ReadingEntriesPointToThePhone)
{
    // The Turkish catalogues, so that the menu items are told apart by their texts.
    GenelHiveServis::_dilAyar().clear();
    GenelHiveServis::_dilAyar().add(DilAyar(QStringLiteral("tr")));
    GenelAyar::inst().dil = &Dil::inst();
    QCoro::waitFor(GenelAyar::inst().dilCevirileriniYukle(DilAyar(QStringLiteral("tr")), false));
    UygulamaKoku kok;
    o->ekranlar.nav.setKap(kok.kap());
    kok.resize(1000, 720);
    kok.show();
    o->ekranlar.bosEkranAc();
    CevapEkran* e = o->ac();
    ASSERT_TRUE(e);
    CevapController* c = e->c();
    // Gives a guided tour of the screen half a second to start and ends it if it did, so that it
    // does not catch the clicks meant for the buttons.
    kosulGerceklesene([c] { return c->ogretici.calisan() != nullptr; }, 500);
    if (auto* k = c->ogretici.calisan())
        k->atla();
    kuyrukBosalana();
    // The depth of the navigator before the clicks; together with the topmost screen it shows at
    // the end that nothing was opened and closed unevenly.
    const int derinlik = o->ekranlar.nav.derinlik();
    const QString uyari = DilGenel::inst().buIslemiMobildeYapabilirsiniz();
    int beklenen = 0;
    // The notices are not cleared between the steps, so the expected number rises by one with each
    // call. It must be called once after each step, as a call without a step would wait for a
    // notice that does not come.
    auto uyarildi = [&] {
        ++beklenen;
        return kosulGerceklesene([&] { return o->ekranlar.metinler().count(uyari) == beklenen; }, 5000);
    };
    // The buttons are found by object name, which does not depend on the language. A missing one
    // stops the test before the clicks.
    auto* metinden = e->findChild<QToolButton*>(QStringLiteral("keyMetindenAl"));
    auto* kamera = e->findChild<QToolButton*>(QStringLiteral("kamera"));
    ASSERT_TRUE(metinden && kamera);
    ASSERT_TRUE(kamera->isVisible());
    QTest::mouseClick(metinden, Qt::LeftButton);
    EXPECT_TRUE(uyarildi());
    QTest::mouseClick(kamera, Qt::LeftButton);
    EXPECT_TRUE(uyarildi());
    auto menudenSec = [&](QMenu* m, const QString& metin) {
        m->popup(e->mapToGlobal(QPoint(0, 0)));
        kosulGerceklesene([&] { return m->isVisible(); }, 5000);
        kuyrukBosalana();
        // Looks the entry up by its text, so a change in the order of the menu does no harm. A
        // text that is not in the menu is reported and nothing is triggered.
        QAction* secilen = nullptr;
        for (QAction* a : m->actions())
            if (a->text() == metin)
                secilen = a;
        EXPECT_TRUE(secilen) << metin.toStdString();
        if (secilen)
            secilen->trigger();
        m->close();
    };
    menudenSec(e->menuOlustur(), Dil::inst().metindenOku());
    EXPECT_TRUE(uyarildi());
    menudenSec(e->_altMenuAc(), Dil::inst().resimlerdenOku());
    EXPECT_TRUE(uyarildi());
    // The same depth, the same screen and no dialog: the entries gave their notice and did nothing
    // else.
    EXPECT_EQ(o->ekranlar.nav.derinlik(), derinlik);
    EXPECT_EQ(o->ekranlar.nav.mevcut(), e);
    EXPECT_TRUE(o->ekranlar.dialog->istekler().empty());
    o->ekranlar.nav.temizle();
}

}  // namespace
