/*
 * Drives the choice of a report font from the settings row to the finished PDF. The fixture shows
 * real screens in a window, and a local HTTPS server hands out font files under the catalogue's
 * own paths. Most tests click or type their way from the group screen to a family card, wait for
 * the download, then look at the stored record, the notice, the server's request list or the fonts
 * in the PDF. Server host, certificate and routes have to be set before a screen is pushed, which
 * the fixture does. The FontDosyasiTest cases at the end call the file checks directly, without a
 * window.
 */
#include "arayuz/ayar/dil/dil_genel.h"
#include "arayuz/ayar/font/fontlar.h"
#include "arayuz/io/dokuman/pdf/pdf_font.h"
#include "arayuz/io/helper/bildirim.h"
#include "arayuz/io/kutu/genel_hive_servis.h"
#include "arayuz/io/kutu/kutu_deposu.h"
#include "arayuz/io/servis/http_istemci.h"
#include "arayuz/io/servis/servis_ayar.h"
#include "arayuz/io/servis/uzak_host_ayar.h"
#include "arayuz/motor/kanal_adlari.h"
#include "arayuz/widget/liste_parcalari.h"
#include "arayuz/widget/rapor/ayar/rapor_ayar_ekran.h"
#include "arayuz/widget/rapor/ayar/rapor_ayar_controller.h"
#include "arayuz/widget/rapor/base/rapor_ayar_controller_argument.h"
#include "arayuz/widget/rapor/base/rapor_servis.h"
#include "arayuz/widget/rapor/font/detay_controller.h"
#include "arayuz/widget/rapor/font/detay_ekran.h"
#include "arayuz/widget/rapor/font/font_ayar_widget.h"
#include "arayuz/widget/rapor/font/font_kart.h"
#include "arayuz/widget/rapor/font/font_servis.h"
#include "arayuz/widget/rapor/font/grup_controller.h"
#include "arayuz/widget/rapor/font/grup_ekran.h"
#include "http_sunucu.h"

#include "demo_rapor.h"
#include "destek/dusman_sunucu.h"
#include "destek/ekran_test_ortami.h"
#include "destek/kosul_bekle.h"
#include "destek/test_ayar_ortami.h"
#include "destek/test_kanal_tasiyici.h"
#include "destek/uretilen_font.h"
#include "dokuman_test_arac.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QSslCertificate>
#include <QSslKey>
#include <QTest>
#include <QToolButton>

#include <sqlite3.h>

#include <gtest/gtest.h>

#include <functional>
#include <vector>

using namespace rapor_font;
using nlohmann::ordered_json;

namespace {

// A TrueType file with glyf outlines and an OpenType file with CFF outlines. Their own names
// differ from the catalogue rows they are served under, so a PDF that lists DejaVuSans after
// "Roboto" was chosen proves that the downloaded bytes were used.
const char* const dejavuYolu = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
const char* const cffYolu = "/usr/share/fonts/opentype/urw-base35/NimbusSans-Regular.otf";
// Rows of the catalogue whose file it knows: a ttf row and an otf row.
const char* const robotoYolu = "/s/roboto/v27/KFOmCnqEu92Fr1Me5WZLCzYlKw.ttf";
const char* const hkYolu = "/s/notosanshk/v6/nKKQ-GM_FYFRJvXzVXaAPe9hMnB3Eu7mOQ.otf";

// An unreadable file gives an empty array, the same as an empty file; the fixture asserts on that
// before a test runs.
QByteArray dosyaOku(const char* yol)
{
    QFile f(QString::fromLatin1(yol));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Sfnt files are big-endian. The uchar casts keep bytes from 0x80 up from being sign-extended into
// the higher bits. The caller must make sure that four bytes exist from i on.
quint32 oku32(const QByteArray& b, qsizetype i)
{
    return quint32(uchar(b[i])) << 24 | quint32(uchar(b[i + 1])) << 16 | quint32(uchar(b[i + 2])) << 8 | uchar(b[i + 3]);
}

// The inverse of oku32(): the highest byte goes first, so 4096 is written as 00 00 10 00. It
// overwrites in place and never changes the size.
void yaz32(QByteArray& b, qsizetype i, quint32 x)
{
    for (int k = 0; k < 4; ++k)
        b[i + k] = char(x >> (24 - 8 * k));
}

// The table record (tag, checksum, offset, length) of one table of an sfnt file; -1 when missing.
qsizetype tabloKaydi(const QByteArray& b, const char* etiket)
{
    // The table count is the 16-bit number at byte 4, and the 16-byte records start at byte 12, so
    // the third record (i = 2) is at 44. The result is the position of the record, not of the
    // table: callers add 8 for the offset field and 12 for the length field.
    const int adet = uchar(b[4]) << 8 | uchar(b[5]);
    for (int i = 0; i < adet; ++i)
        if (b.mid(12 + 16 * i, 4) == etiket)
            return 12 + 16 * i;
    return -1;
}

// Damaged copies of a TrueType file that still loads and names its family.
enum class Hasar { glifTablosuSonrasinda, glifTablosuBos, vahsiKonumlar };
// Works on its own copy, so the caller's font stays whole. The size never changes and the table
// checksums are left as they were. A file without glyf, loca or head, such as one with CFF
// outlines, gives an empty array, which callers must tell apart from a damaged font.
QByteArray hasarli(QByteArray b, Hasar hasar)
{
    const qsizetype glyf = tabloKaydi(b, "glyf");
    const qsizetype loca = tabloKaydi(b, "loca");
    const qsizetype head = tabloKaydi(b, "head");
    if (glyf < 0 || loca < 0 || head < 0)
        return {};
    switch (hasar) {
    case Hasar::glifTablosuSonrasinda:
        // The record now points 4096 bytes beyond the end of the file, while its length stays
        // believable.
        yaz32(b, glyf + 8, quint32(b.size()) + 4096);
        break;
    case Hasar::glifTablosuBos:
        // Only the length goes to 0; the offset still points at the old glyph data.
        yaz32(b, glyf + 12, 0);
        break;
    case Hasar::vahsiKonumlar: {
        // Offsets that fall and jump far past the table, in the table's own format.
        const bool uzun = uchar(b[qsizetype(oku32(b, head + 8)) + 51]) == 1;
        const qsizetype bas = oku32(b, loca + 8);
        const qsizetype boy = oku32(b, loca + 12);
        // The bound checks that a whole entry still fits, so nothing after loca is overwritten.
        for (qsizetype i = 0, n = 0; i + (uzun ? 4 : 2) <= boy; i += uzun ? 4 : 2, ++n) {
            // Each entry is 977 lower than the one before: 0xFFFFFF00, then 0xFFFFFB2F. The short
            // format keeps the low 16 bits, so the same two become 0xFF00 and 0xFB2F.
            const quint32 x = 0xFFFFFF00u - quint32(n * 977);
            if (uzun) {
                yaz32(b, bas + i, x);
            } else {
                b[bas + i] = char(x >> 8);
                b[bas + i + 1] = char(x);
            }
        }
        break;
    }
    }
    return b;
}

// Generous: a loaded machine can take many seconds for a window or a local download.
bool bekle(const std::function<bool()>& kosul, int ms = 30000)
{
    return kosulGerceklesene(kosul, ms);
}

// The web-font server on 127.0.0.1 over HTTPS: serves the files it holds by path; a path it
// does not hold gets 404. A held-back path is never answered.
class SahteFontSunucu {
public:
    // Looked up anew for each request, so a test may swap a file between two clicks without
    // restarting the server.
    std::map<QByteArray, std::pair<QByteArray, QByteArray>> dosyalar;  // path -> (body, content type)
    QSet<QByteArray> bekletilen;
    // Paths in order of arrival, including those that got a 404 or no answer at all.
    std::vector<QByteArray> istenenler;

    // The order matters: the port is picked by the system (0) and is known only once dinle() has
    // succeeded, so the host can be set only after it. The client is reset last, when both the
    // host and the extra certificate are in place. A missing certificate or a failed listen
    // throws, as no test could go on without the server.
    SahteFontSunucu()
        : _sunucu([this](const SunucuIstek& i, std::shared_ptr<SunucuCevaplayici> c) { cevapla(i, std::move(c)); })
    {
        QFile s(QStringLiteral(MORVENA_SERVIS_SERTIFIKA)), a(QStringLiteral(MORVENA_SERVIS_ANAHTAR));
        if (!s.open(QIODevice::ReadOnly) || !a.open(QIODevice::ReadOnly))
            throw std::runtime_error("no certificate");
        if (!_sunucu.dinle(QHostAddress::LocalHost, 0, QSslCertificate(s.readAll()), QSslKey(a.readAll(), QSsl::Rsa)))
            throw std::runtime_error(_sunucu.hata().toStdString());
        UzakHostAyar::setFontSunucu(QStringLiteral("127.0.0.1:%1").arg(_sunucu.port()));
        ServisAyar::setEkSertifikaYolu(QStringLiteral(MORVENA_SERVIS_SERTIFIKA));
        HttpIstemci::inst().sifirla();
    }
    // The body runs before the members are destroyed, so the client is reset while the server
    // still exists.
    ~SahteFontSunucu() { HttpIstemci::inst().sifirla(); }

private:
    void cevapla(const SunucuIstek& i, std::shared_ptr<SunucuCevaplayici> c)
    {
        istenenler.push_back(i.yol);
        if (bekletilen.contains(i.yol)) {
            // Holding the answering object leaves the request open. Taking the path out of
            // bekletilen later affects new requests only; those already held stay unanswered.
            _bekleyenler.push_back(std::move(c));
            return;
        }
        auto it = dosyalar.find(i.yol);
        if (it == dosyalar.end())
            c->cevapla(404, "<html>Not Found</html>", "text/html");
        else
            c->cevapla(200, it->second.first, it->second.second);
    }

    HttpSunucu _sunucu;
    // Declared after _sunucu and therefore destroyed before it, so the held answers go first.
    std::vector<std::shared_ptr<SunucuCevaplayici>> _bekleyenler;
};

}

// Members are built in the order they are declared: the test settings come first, because the
// server's constructor already writes host and certificate settings, and they are also the last to
// go. GoogleTest builds a new fixture for each test, so every test starts with fresh members and a
// fresh server.
class FontEkranTest : public ::testing::Test {
protected:
    TestAyarOrtami ortam;
    EkranTestOrtami ekran;
    std::shared_ptr<TestKanalTasiyici> kanal = TestKanalTasiyici::kur();
    SahteFontSunucu sunucu;
    std::shared_ptr<DemoRapor> rapor = std::make_shared<DemoRapor>();
    Gozlenebilir<bool> yukleniyor{false};
    const QByteArray dejavu = dosyaOku(dejavuYolu);
    const QByteArray cff = dosyaOku(cffYolu);

    void SetUp() override
    {
        // The language texts are loaded once per process, by the first test that gets here. The
        // result is kept, so a failed load fails each later test as well instead of leaving it
        // with missing texts.
        static const bool yuklendi = QCoro::waitFor(DilGenel::inst()._diliYukle(QStringLiteral("tr")));
        ASSERT_TRUE(yuklendi);
        ASSERT_FALSE(dejavu.isEmpty());
        ASSERT_FALSE(cff.isEmpty()) << "fonts-urw-base35 is not installed";
        // Generous, as a loaded machine needs for a local download; the time-out cases set their own.
        ServisAyar::setZamanAsimlari(60000, 60000, 60000);
        // The notice queue is a singleton, so a notice from an earlier test would otherwise be
        // read as this test's own.
        BildirimKuyrugu::inst().temizle();
        // Routes must be known before a test pushes a screen by name.
        RaporAyarEkran::rotaKaydet();
        GrupEkran::kaydet();
        // Addresses the program wants to open end up in the channel's list, where a test can read
        // them back.
        kanal->adresAcmayiKabulEt();
        // Downloading "Roboto" therefore yields the DejaVu bytes, and "Noto Sans HK" the CFF file.
        sunucu.dosyalar[robotoYolu] = {dejavu, "font/ttf"};
        sunucu.dosyalar[hkYolu] = {cff, "font/otf"};
        ekran.kap.resize(480, 800);
        ekran.kap.show();
        // The back keys are window shortcuts: they need the window active.
        ekran.kap.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&ekran.kap, 15000));
        ekran.bosEkranAc();
    }
    // Screens go first, then what they left in the event queue. A plain processEvents() call does
    // not run deferred deletions here, so they are sent explicitly. Several rounds are made
    // because a deletion can post further events or deletions.
    void TearDown() override
    {
        ekran.nav.temizle();
        BildirimKuyrugu::inst().temizle();
        for (int i = 0; i < 3; ++i) {
            QCoreApplication::processEvents();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
    }

    // Empty when no notice is showing, which is how tests tell silence from a message.
    static QString sonBildirim()
    {
        const auto& g = BildirimKuyrugu::inst().gosterilen();
        return g ? g->mesaj : QString();
    }
    static Kutu<RaporFont>& kutu() { return GenelHiveServis::_raporFont(); }

    // Waits until the top screen is of type E and its controller is ready. The pointer can be set
    // while the controller is still loading when the time runs out, so the state is checked once
    // more before it is handed back. Null covers both a wrong screen and a screen that never got
    // ready.
    template <class E>
    E* ustEkran()
    {
        E* e = nullptr;
        bekle([&] {
            e = qobject_cast<E*>(ekran.nav.mevcut());
            return e && e->controller()->asama() == ControllerBase::Asama::hazir;
        });
        return e && e->controller()->asama() == ControllerBase::Asama::hazir ? e : nullptr;
    }

    // The demonstration report's settings screen, its rows built; hands back its font row.
    FontAyarWidget* fontSatiri()
    {
        // The screen gets a bare pointer; the fixture's shared_ptr keeps the report alive for as
        // long as the screen can use it.
        ekran.nav.push(QString::fromLatin1(RaporAyarRota::ad), RaporAyarControllerArgument{false, rapor.get()});
        RaporAyarEkran* e = nullptr;
        bekle([&] {
            e = qobject_cast<RaporAyarEkran*>(ekran.nav.mevcut());
            return e && e->c()->isYuklendi();
        });
        if (!e)
            return nullptr;
        const auto satirlar = e->findChildren<FontAyarWidget*>();
        // A missing row and a doubled row both give null, so the caller's assertion catches
        // either.
        return satirlar.size() == 1 ? satirlar.front() : nullptr;
    }

    // Taps the row by keyboard and waits for the group screen.
    GrupEkran* gruplariAc(FontAyarWidget* satir)
    {
        satir->setFocus();
        QTest::keyClick(satir, Qt::Key_Return);
        return ustEkran<GrupEkran>();
    }

    // Cards are found by object name: "grup_" plus the subset, or "aile_" plus the folder form of
    // the family name, as in aile_notosanshk for the card NOTO SANS HK. A null screen gives null,
    // so lookups can be chained without a check in between.
    template <class E>
    static FontKart* kart(E* e, const QString& ad)
    {
        return e ? e->template findChild<FontKart*>(ad) : nullptr;
    }

    // Takes the result of gruplariAc() or ustEkran() as it comes: a null group screen or an
    // unknown subset ends in null, and one assertion on the returned screen covers the whole
    // chain.
    DetayEkran* grupSec(GrupEkran* g, const QString& subset)
    {
        FontKart* k = kart(g, QStringLiteral("grup_") + subset);
        if (!k)
            return nullptr;
        QTest::mouseClick(k, Qt::LeftButton);
        return ustEkran<DetayEkran>();
    }

    // Runs the report with its settings confirmed; the PDF.
    QByteArray raporPdf()
    {
        RaporServis servis(yukleniyor, *rapor);
        // Started but not awaited yet: the task opens the settings screen and ends only after that
        // screen is confirmed. Waiting here would block for good.
        auto gorev = servis._getDosyalar(false);
        RaporAyarEkran* e = nullptr;
        bekle([&] {
            e = qobject_cast<RaporAyarEkran*>(ekran.nav.mevcut());
            return e && e->c()->isYuklendi();
        });
        if (!e)
            return {};
        // The answer has to be set before onTamam(), which is where the question can come up.
        ekran.dialog->reddet();  // the reminder, when no font is chosen
        QCoro::waitFor(e->c()->onTamam());
        // Only now can the task finish. The first PDF entry that holds bytes is returned; an empty
        // array tells the caller that there was none.
        for (const DosyaData& d : QCoro::waitFor(gorev))
            if (d.uzanti.value_or(QString()) == QLatin1String("pdf") && d.bytes)
                return *d.bytes;
        return {};
    }

    // Looks for part of the line, so a subset tag in front of the name, as in ABCDEF+DejaVuSans,
    // does not get in the way. A font that is only named, without " yes " on its line, does not
    // count.
    static bool gomulu(const QByteArray& pdf, const QString& ad)
    {
        for (const QString& satir : pdfFontlar(pdf))
            if (satir.contains(ad) && satir.contains(QLatin1String(" yes ")))
                return true;
        return false;
    }
};

// The whole road twice: the row opens the groups, a family is downloaded, stored and shown; a
// second choice replaces the one record, and each report embeds the file that was chosen.
TEST_F(FontEkranTest, SatirdanSecimKaydederVeRaporaGomulur)
{
    // Taken before any choice, as the baseline: with no stored font the report embeds the built-in
    // Roboto.
    const QByteArray yerlesik = raporPdf();
    EXPECT_TRUE(gomulu(yerlesik, "Roboto")) << pdfFontlar(yerlesik).join('\n').toStdString();

    FontAyarWidget* satir = fontSatiri();
    ASSERT_TRUE(satir);
    EXPECT_EQ(satir->altBaslik(), "");
    // Kept to check that the choice leads back to this very screen and not to a new one of the
    // same type.
    RaporAyarEkran* ayarEkrani = qobject_cast<RaporAyarEkran*>(ekran.nav.mevcut());

    DetayEkran* d = grupSec(gruplariAc(satir), "latin");
    ASSERT_TRUE(d);
    FontKart* roboto = kart(d, "aile_roboto");
    ASSERT_TRUE(roboto);
    EXPECT_EQ(roboto->baslik(), "ROBOTO");
    QTest::mouseClick(roboto, Qt::LeftButton);
    ASSERT_TRUE(bekle([&] { return ekran.nav.mevcut() == ayarEkrani; }));
    // The record carries the catalogue's name next to the served bytes, whose own family is DejaVu
    // Sans.
    ASSERT_EQ(kutu().length(), 1);
    EXPECT_EQ(kutu().getAt(0)->ad, "Roboto");
    EXPECT_EQ(kutu().getAt(0)->dosya, dejavu);
    EXPECT_TRUE(bekle([&] { return satir->altBaslik() == "Roboto"; }));
    // Without this, raporPdf() could take the old settings screen for the one its own report task
    // opens.
    ekran.nav.pop();

    const QByteArray ilk = raporPdf();
    EXPECT_TRUE(gomulu(ilk, "DejaVuSans")) << pdfFontlar(ilk).join('\n').toStdString();
    EXPECT_TRUE(pdfMetin(ilk).contains("Elif Şahin"));

    // A newly built row has to show the stored name from the start, without a choice being made on
    // it.
    satir = fontSatiri();
    ASSERT_TRUE(satir);
    EXPECT_EQ(satir->altBaslik(), "Roboto");
    d = grupSec(gruplariAc(satir), "chinese-hongkong");
    ASSERT_TRUE(d);
    FontKart* hk = kart(d, "aile_notosanshk");
    ASSERT_TRUE(hk);
    // The second choice is made by keyboard, the first one by mouse, so both ways of using a card
    // are covered.
    hk->setFocus();
    QTest::keyClick(hk, Qt::Key_Space);
    ASSERT_TRUE(bekle([&] { return qobject_cast<RaporAyarEkran*>(ekran.nav.mevcut()) != nullptr; }));
    // Still one record after the second choice: it took the place of the first.
    ASSERT_EQ(kutu().length(), 1);
    EXPECT_EQ(kutu().getAt(0)->ad, "Noto Sans HK");
    EXPECT_EQ(kutu().getAt(0)->dosya, cff);
    EXPECT_TRUE(bekle([&] { return satir->altBaslik() == "Noto Sans HK"; }));
    ekran.nav.pop();

    const QByteArray ikinci = raporPdf();
    // The PDF follows the new bytes, so nothing of the first font may linger between two reports
    // in the same process.
    EXPECT_TRUE(gomulu(ikinci, "NimbusSans")) << pdfFontlar(ikinci).join('\n').toStdString();
    EXPECT_TRUE(pdfMetin(ikinci).contains("Elif Şahin"));
}

// Families whose file the filled table names, from the Turkish, Arabic and Cyrillic groups: each
// is fetched at the catalogue's path, stored, and listed on the report's font row.
TEST_F(FontEkranTest, DoldurulanAilelerIndirilipListelenir)
{
    const std::pair<const char*, const char*> durumlar[] = {
        {"latin-ext", "Lato"}, {"arabic", "Cairo"}, {"cyrillic", "Oswald"}};
    const Fontlar katalog;
    for (const auto& [subset, ad] : durumlar) {
        SCOPED_TRACE(ad);
        std::shared_ptr<const FontAileData> aile;
        // The path comes from the catalogue itself, so the server entry follows the table when a
        // path changes there. A family that is missing or has no file stops the test here, not
        // later in a wait.
        for (const auto& a : katalog.aileListe())
            if (a->ad == QLatin1String(ad))
                aile = a;
        ASSERT_TRUE(aile && aile->isIndirilebilir());
        sunucu.dosyalar[aile->yol.toLatin1()] = {dejavu, "font/ttf"};
        // Emptied in each round, so the comparison below proves exactly one request, at exactly
        // this path.
        sunucu.istenenler.clear();

        FontAyarWidget* satir = fontSatiri();
        ASSERT_TRUE(satir);
        DetayEkran* d = grupSec(gruplariAc(satir), QString::fromLatin1(subset));
        ASSERT_TRUE(d);
        FontKart* k = kart(d, QStringLiteral("aile_") + FontAileData::klasorAdi(aile->ad));
        ASSERT_TRUE(k);
        EXPECT_TRUE(k->isEnabled());
        k->setFocus();
        QTest::keyClick(k, Qt::Key_Return);
        ASSERT_TRUE(bekle([&] { return qobject_cast<RaporAyarEkran*>(ekran.nav.mevcut()) != nullptr; }));
        EXPECT_EQ(sunucu.istenenler, std::vector<QByteArray>{aile->yol.toLatin1()});
        // Holds in all three rounds, as each family replaces the one stored in the round before.
        ASSERT_EQ(kutu().length(), 1);
        EXPECT_EQ(kutu().getAt(0)->ad, aile->ad);
        EXPECT_EQ(kutu().getAt(0)->dosya, dejavu);
        EXPECT_TRUE(bekle([&] { return satir->altBaslik() == aile->ad; }));
        ekran.nav.pop();
    }
}

// A failed download of any kind: the error notice, the stored font as it was, the family
// screen still open and its overlay gone.
TEST_F(FontEkranTest, IndirmeHatalariFontuDegistirmez)
{
    // A real font padded with zeros to 41 * 1024 * 1024 = 42,991,616 bytes. It starts like a good
    // file, so its size is what sets it apart.
    QByteArray buyuk = dejavu;
    buyuk.append(QByteArray(41 * 1024 * 1024 - buyuk.size(), '\0'));
    struct Durum {
        const char* ad;
        // Run just before the click. The cases share one server and one open screen, so each sets
        // the Roboto path anew and counts on nothing from the case before.
        std::function<void()> hazirla;
    };
    const std::vector<Durum> durumlar{
        {"404", [&] { sunucu.dosyalar.erase(robotoYolu); }},
        {"html", [&] { sunucu.dosyalar[robotoYolu] = {"<!DOCTYPE html><html><body>ok</body></html>", "text/html"}; }},
        {"bos", [&] { sunucu.dosyalar[robotoYolu] = {QByteArray(), "font/ttf"}; }},
        {"imzali cop", [&] { sunucu.dosyalar[robotoYolu] = {QByteArray("\x00\x01\x00\x00", 4) + QByteArray(5000, 'x'), "font/ttf"}; }},
        {"41 MB", [&] { sunucu.dosyalar[robotoYolu] = {buyuk, "font/ttf"}; }},
        {"cevapsiz", [&] {
             // Only the third limit, the one for files, drops to 1.5 seconds. This case has to
             // stay last: the path remains held and the limits are not put back, and the check
             // after the loop reads the notice it leaves.
             ServisAyar::setZamanAsimlari(10000, 10000, 1500);
             sunucu.bekletilen.insert(robotoYolu);
         }},
    };
    // An older font is stored first, so that "unchanged" can be seen: an empty store would look
    // the same after a write that was lost.
    kutu().add(RaporFont("Eski", cff));
    ekran.nav.push(FontServis::grupEkranRota);
    DetayEkran* d = grupSec(ustEkran<GrupEkran>(), "latin");
    ASSERT_TRUE(d);
    // Hides the fixture member of the same name; here it is the screen's loading overlay.
    auto* yukleniyor = d->findChild<Loader*>("yukleniyor");
    ASSERT_TRUE(yukleniyor);
    for (const Durum& durum : durumlar) {
        SCOPED_TRACE(durum.ad);
        durum.hazirla();
        BildirimKuyrugu::inst().temizle();
        // Compared with the count after the click: one more means a single try, with no silent
        // repeat after a failure.
        const size_t once = sunucu.istenenler.size();
        QTest::mouseClick(kart(d, "aile_roboto"), Qt::LeftButton);
        // Checked straight after the click, with no event loop in between: the screen must be busy
        // before the handler returns, or a second tap could start another download.
        EXPECT_TRUE(d->c()->isBusy());
        EXPECT_TRUE(bekle([&] { return !d->c()->isBusy(); }, 60000));
        EXPECT_FALSE(yukleniyor->isVisible());
        EXPECT_EQ(sunucu.istenenler.size(), once + 1);
        EXPECT_FALSE(sonBildirim().isEmpty());
        EXPECT_EQ(ekran.nav.mevcut(), d);
        ASSERT_EQ(kutu().length(), 1);
        EXPECT_EQ(kutu().getAt(0)->ad, "Eski");
        EXPECT_EQ(kutu().getAt(0)->dosya, cff);
    }
    EXPECT_EQ(sonBildirim(), DilGenel::inst().sunucuZamanindaCevapVermedi()) << "the stall ends by the file time-out";
}

// A hostile font server: each bad answer says what happened in the interface language, the old
// font stays, and no more than one font file's limit is ever held.
TEST_F(FontEkranTest, KotuSunucununHerCevabiKendiHatasiyla)
{
    DusmanSunucu dusman;
    // Takes the place of the fixture's own server for this test. The next fixture sets its own
    // host again in its constructor.
    UzakHostAyar::setFontSunucu(dusman.host());
    const DilGenel& dil = DilGenel::inst();
    struct Durum {
        const char* ad;
        DusmanSunucu::Tur tur;
        // When set, the client is not given the test certificate, so the connection itself has to
        // be refused, whatever the server would have sent.
        bool guvenme;
        QString beklenen;
    };
    const Durum durumlar[] = {
        {"1.5 GB", DusmanSunucu::Tur::cokBuyuk, false, dil.sunucuCevabiCokBuyuk()},
        {"sonsuz", DusmanSunucu::Tur::sonsuz, false, dil.sunucuCevabiCokBuyuk()},
        {"yavas", DusmanSunucu::Tur::yavas, false, dil.sunucuZamanindaCevapVermedi()},
        {"guvenilmeyen sertifika", DusmanSunucu::Tur::cokBuyuk, true, dil.sunucuSertifikasiGuvenilmiyor()},
    };
    kutu().add(RaporFont("Eski", cff));
    ekran.nav.push(FontServis::grupEkranRota);
    DetayEkran* d = grupSec(ustEkran<GrupEkran>(), "latin");
    ASSERT_TRUE(d);
    for (const Durum& durum : durumlar) {
        SCOPED_TRACE(durum.ad);
        dusman.setTur(durum.tur);
        // Only the slow server meets the time-out; the others are cut off long before it.
        ServisAyar::setZamanAsimlari(10000, 10000, durum.tur == DusmanSunucu::Tur::yavas ? 1500 : 60000);
        ServisAyar::setEkSertifikaYolu(durum.guvenme ? QString() : QStringLiteral(MORVENA_SERVIS_SERTIFIKA));
        // The client is reset after the limits and the certificate have changed, so that the round
        // does not go on with a connection made under the old ones.
        HttpIstemci::inst().sifirla();
        BildirimKuyrugu::inst().temizle();
        QTest::mouseClick(kart(d, "aile_roboto"), Qt::LeftButton);
        EXPECT_TRUE(bekle([&] { return !d->c()->isBusy(); }, 60000));
        EXPECT_EQ(sonBildirim(), durum.beklenen);
        ASSERT_EQ(kutu().length(), 1);
        // The stored bytes are compared as a whole, so a partly received file written over the old
        // font would show.
        EXPECT_EQ(kutu().getAt(0)->dosya, cff);
    }
    // Ends the test with the certificate setting the fixture made, whatever the last round used.
    ServisAyar::setEkSertifikaYolu(QStringLiteral(MORVENA_SERVIS_SERTIFIKA));
    // Far below a held reply (1.5 GB): the bound leaves room for the program's own fonts.
    EXPECT_LT(tepeBellekMb(), 400.0);
}

// Leaving the family screen while its download runs ends the request and stores nothing.
TEST_F(FontEkranTest, IndirmeSurerkenKapatmakHicbirSeyKaydetmez)
{
    // A held path keeps the download running for as long as the test needs, without relying on
    // timing.
    sunucu.bekletilen.insert(robotoYolu);
    ekran.nav.push(FontServis::grupEkranRota);
    GrupEkran* g = ustEkran<GrupEkran>();
    DetayEkran* d = grupSec(g, "latin");
    ASSERT_TRUE(d);
    QTest::mouseClick(kart(d, "aile_roboto"), Qt::LeftButton);
    // The request must have reached the server before Escape is pressed; otherwise the test could
    // close the screen before there was a download to end.
    ASSERT_TRUE(bekle([&] { return sunucu.istenenler.size() == 1; }));
    QTest::keyClick(d, Qt::Key_Escape);
    EXPECT_TRUE(bekle([&] { return ekran.nav.mevcut() == g; }));
    sunucu.bekletilen.clear();
    // Up to 20 rounds of at most 10 ms each, so that a late write or a late change of screen has
    // the chance to show up before the checks.
    for (int i = 0; i < 20; ++i)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    EXPECT_EQ(kutu().length(), 0);
    EXPECT_EQ(ekran.nav.mevcut(), g);
}

// Makes the database itself refuse the write, after a download that went well. The old font must
// survive in the store and in what FontServis::getFont() returns.
TEST_F(FontEkranTest, ReddedilenYaziEskiFontuKorur)
{
    kutu().add(RaporFont("Eski", cff));
    sqlite3* db = nullptr;
    // A second connection to the store's own file. Triggers are part of the database schema, so
    // they stay in force for the program's connection after this one is closed.
    ASSERT_EQ(sqlite3_open(GenelHiveServis::depo()->dosyaYolu().toUtf8().constData(), &db), SQLITE_OK);
    // Both kinds of write are refused, so the test does not depend on whether the store updates
    // the row or inserts a new one. The old font is added before this, as it could not be written
    // afterwards.
    ASSERT_EQ(sqlite3_exec(db,
                           "CREATE TRIGGER r1 BEFORE UPDATE ON k_rf BEGIN SELECT RAISE(ABORT, 'disk dolu'); END;"
                           "CREATE TRIGGER r2 BEFORE INSERT ON k_rf BEGIN SELECT RAISE(ABORT, 'disk dolu'); END;",
                           nullptr, nullptr, nullptr),
              SQLITE_OK);
    sqlite3_close(db);

    ekran.nav.push(FontServis::grupEkranRota);
    DetayEkran* d = grupSec(ustEkran<GrupEkran>(), "latin");
    ASSERT_TRUE(d);
    // Called directly rather than through a card, to see the result itself: a refused write must
    // come back as false, not as an exception.
    EXPECT_FALSE(QCoro::waitFor(d->c()->_fontIndir(d->c()->liste[0])));
    EXPECT_FALSE(sonBildirim().isEmpty());
    ASSERT_EQ(kutu().length(), 1);
    EXPECT_EQ(kutu().getAt(0)->ad, "Eski");
    EXPECT_EQ(kutu().getAt(0)->dosya, cff);
    EXPECT_EQ(FontServis::getFont()->ad, "Eski");
}

// With no connection, a tap on the font row shows the message and stays where it is. Nothing may
// be asked of the server, even though it is running and could answer.
TEST_F(FontEkranTest, CevrimdisiSatirUyarirVeBirSeyAcmaz)
{
    // The platform channel's answer to the connection query; "yok" makes the program believe it is
    // offline.
    kanal->cevapla(KanalAdlari::baglanti, "durum", [](const ordered_json&) { return ordered_json{{"tur", "yok"}}; });
    FontAyarWidget* satir = fontSatiri();
    ASSERT_TRUE(satir);
    EkranBase* once = ekran.nav.mevcut();
    QTest::mouseClick(satir, Qt::LeftButton);
    // Opening a screen may take a few turns of the event loop, so an unwanted one gets time to
    // appear before the comparison.
    for (int i = 0; i < 20; ++i)
        QCoreApplication::processEvents();
    EXPECT_EQ(ekran.nav.mevcut(), once);
    EXPECT_TRUE(ekran.metinler().contains(DilGenel::inst().internetBaglantisiYok()));
    EXPECT_TRUE(sunucu.istenenler.empty());
}

// The two screens as the user meets them: titles, cards, dimmed families and the ways back.
TEST_F(FontEkranTest, GrupVeAileEkranlari)
{
    FontAyarWidget* satir = fontSatiri();
    ASSERT_TRUE(satir);
    RaporAyarEkran* ayarEkrani = qobject_cast<RaporAyarEkran*>(ekran.nav.mevcut());
    GrupEkran* g = gruplariAc(satir);
    ASSERT_TRUE(g);
    EXPECT_TRUE(g->isVisible());
    EXPECT_EQ(g->findChild<QLabel*>("fontEkranBaslik")->text(), "Yazı Tipi Seç");
    const auto gruplar = g->findChildren<FontKart*>();
    // One card per group of the catalogue; a group added there changes this number.
    ASSERT_EQ(gruplar.size(), 27);
    EXPECT_EQ(kart(g, "grup_arabic")->baslik(), "ARABIC");
    EXPECT_EQ(kart(g, "grup_arabic")->ornek(), "الحب سماء لا تمطر غير الأحلام");
    for (FontKart* k : gruplar) {
        // Each card must be reachable by Tab and by click, and must have a name for screen
        // readers.
        EXPECT_EQ(k->focusPolicy(), Qt::StrongFocus);
        EXPECT_FALSE(k->accessibleName().isEmpty());
    }
    // Painting the whole screen once runs the paint code of the cards in it, which the checks on
    // text do not touch.
    EXPECT_FALSE(g->grab().toImage().isNull());

    DetayEkran* d = grupSec(g, "chinese-hongkong");
    ASSERT_TRUE(d);
    EXPECT_TRUE(d->isVisible());
    auto hk = d->findChildren<FontKart*>();
    ASSERT_EQ(hk.size(), 1);
    EXPECT_EQ(hk[0]->baslik(), "NOTO SANS HK");
    EXPECT_EQ(hk[0]->ornek(), "他們所有的設備和儀器彷彿都是有生命的");
    EXPECT_TRUE(hk[0]->isEnabled());
    // The close button returns to the groups.
    auto* kapat = d->findChild<QToolButton*>("kapat");
    ASSERT_TRUE(kapat);
    EXPECT_EQ(kapat->accessibleName(), DilGenel::inst().kapat());
    QTest::mouseClick(kapat, Qt::LeftButton);
    EXPECT_TRUE(bekle([&] { return ekran.nav.mevcut() == g; }));

    // Japanese: the two families without a known file are dimmed, the rest take a tap; a tap on a
    // dimmed card asks for nothing.
    d = grupSec(g, "japanese");
    ASSERT_TRUE(d);
    const auto japonca = d->findChildren<FontKart*>();
    // All families get a card, also those that cannot be downloaded: 31 cards, of which 29 are
    // enabled.
    ASSERT_EQ(japonca.size(), 31);
    QStringList soluk;
    for (FontKart* k : japonca)
        if (!k->isEnabled())
            soluk << k->baslik();
    // The extra parentheses keep the macro from splitting the list at its comma.
    EXPECT_EQ(soluk, (QStringList{"OTOMANOPEE ONE", "PALETTE MOSAIC"}));
    FontKart* otomanopee = kart(d, "aile_otomanopeeone");
    ASSERT_TRUE(otomanopee);
    QTest::mouseClick(otomanopee, Qt::LeftButton);
    // Gives a download that was wrongly started the time to reach the server before the request
    // list is checked.
    for (int i = 0; i < 10; ++i)
        QCoreApplication::processEvents();
    EXPECT_TRUE(sunucu.istenenler.empty());
    EXPECT_FALSE(d->c()->isBusy());

    // Escape leaves the family screen, Alt+Left the group screen; the row stays as it was.
    QTest::keyClick(d, Qt::Key_Escape);
    EXPECT_TRUE(bekle([&] { return ekran.nav.mevcut() == g; }));
    QTest::keyClick(g, Qt::Key_Left, Qt::AltModifier);
    EXPECT_TRUE(bekle([&] { return ekran.nav.mevcut() == ayarEkrani; }));
    EXPECT_EQ(satir->altBaslik(), "");
    // Looking through both screens without choosing leaves no record behind.
    EXPECT_EQ(kutu().length(), 0);
}

// The family screen normally gets its group as an argument. Opened by its bare route it must still
// become ready, with an empty list and no group, rather than fail on the missing argument.
TEST_F(FontEkranTest, AileEkraniArgumansizBos)
{
    ekran.nav.push(QString::fromLatin1(DetayEkran::rota));
    DetayEkran* d = ustEkran<DetayEkran>();
    ASSERT_TRUE(d);
    for (int i = 0; i < 5; ++i)
        QCoreApplication::processEvents();
    EXPECT_TRUE(d->c()->liste.isEmpty());
    EXPECT_FALSE(d->c()->fontGrup);
}

// The reminder's yes opens the groups even offline; a choice made there is stored.
TEST_F(FontEkranTest, HatirlaticiEvetGruplariAcar)
{
    // Only the reported state is offline; the local server still answers, so the download further
    // down can succeed.
    kanal->cevapla(KanalAdlari::baglanti, "durum", [](const ordered_json&) { return ordered_json{{"tur", "yok"}}; });
    // The answer is set before the call, because the question is asked while the call runs.
    ekran.dialog->kabulEt();
    auto uyari = FontServis::isFontSecilmediyseUyar();
    GrupEkran* g = ustEkran<GrupEkran>();
    ASSERT_TRUE(g);
    // The reminder's task stays open while the user is choosing, so whoever awaits it goes on only
    // once the choice is made.
    EXPECT_FALSE(uyari.isReady());
    DetayEkran* d = grupSec(g, "latin");
    ASSERT_TRUE(d);
    QTest::mouseClick(kart(d, "aile_roboto"), Qt::LeftButton);
    // Waits for the task and not for a screen: the task ending is what lets a report continue. On
    // failure the last notice tells why.
    ASSERT_TRUE(bekle([&] { return uyari.isReady(); })) << qPrintable(sonBildirim());
    QCoro::waitFor(uyari);
    ASSERT_EQ(kutu().length(), 1);
    EXPECT_EQ(kutu().getAt(0)->ad, "Roboto");
    EXPECT_EQ(qobject_cast<GrupEkran*>(ekran.nav.mevcut()), nullptr);
}

TEST_F(FontEkranTest, OnizlemeKatalogSitesiniAcar)
{
    // A bare host name goes in; the expected address adds the https scheme and the closing slash
    // to it.
    UzakHostAyar::setFontKatalogSitesi("katalog.ornek");
    ekran.nav.push(FontServis::grupEkranRota);
    GrupEkran* g = ustEkran<GrupEkran>();
    ASSERT_TRUE(g);
    auto* onizleme = g->findChild<QPushButton*>("onizleme");
    ASSERT_TRUE(onizleme);
    QTest::mouseClick(onizleme, Qt::LeftButton);
    EXPECT_TRUE(bekle([&] { return !kanal->acilanAdresler().empty(); }));
    EXPECT_EQ(kanal->acilanAdresler(), std::vector<std::string>{"https://katalog.ornek/"});
}

// A file that loads must also draw: files that load and name their family but give no outline are
// refused on the download road with the text naming the family, and nothing is stored.
TEST_F(FontEkranTest, CizmeyenFontReddedilirHicbirSeyKaydedilmez)
{
    struct Durum {
        const char* ad;
        Hasar hasar;
    };
    const Durum durumlar[] = {
        {"glif tablosu dosyanin sonrasinda", Hasar::glifTablosuSonrasinda},
        {"glif tablosu bos", Hasar::glifTablosuBos},
        {"vahsi glif konumlari", Hasar::vahsiKonumlar},
    };
    ekran.nav.push(FontServis::grupEkranRota);
    DetayEkran* d = grupSec(ustEkran<GrupEkran>(), "latin");
    ASSERT_TRUE(d);
    for (const Durum& durum : durumlar) {
        SCOPED_TRACE(durum.ad);
        const QByteArray bayt = hasarli(dejavu, durum.hasar);
        ASSERT_FALSE(bayt.isEmpty());
        // Guards the test itself: a file already refused by the load check would never reach the
        // drawing check, and the refusal below would prove nothing about it.
        ASSERT_TRUE(DetayController::isFontDosyasi(bayt)) << "the damage passes the load check";
        sunucu.dosyalar[robotoYolu] = {bayt, "font/ttf"};
        BildirimKuyrugu::inst().temizle();
        QTest::mouseClick(kart(d, "aile_roboto"), Qt::LeftButton);
        EXPECT_TRUE(bekle([&] { return !d->c()->isBusy(); }, 60000));
        // The message names the family as the catalogue does, "Roboto", although the file calls
        // itself DejaVu Sans.
        EXPECT_EQ(sonBildirim(), DilGenel::inst().itemFontDosyasiBozuk(QStringLiteral("Roboto")));
        EXPECT_EQ(ekran.nav.mevcut(), d);
        EXPECT_EQ(kutu().length(), 0);
    }
    // The whole file is stored, and the screen closes.
    sunucu.dosyalar[robotoYolu] = {dejavu, "font/ttf"};
    // The same screen, after three refusals, must still take a good file: a refusal may not leave
    // it busy or shut.
    QTest::mouseClick(kart(d, "aile_roboto"), Qt::LeftButton);
    ASSERT_TRUE(bekle([&] { return ekran.nav.mevcut() != d; }));
    ASSERT_EQ(kutu().length(), 1);
    EXPECT_EQ(kutu().getAt(0)->dosya, dejavu);
}

// Reports hold Turkish names: a download whose Turkish letters are empty glyphs is refused naming
// the family; one without them is stored, and its reports draw them with a shipped face.
TEST_F(FontEkranTest, TurkceHarfleriBosFontReddedilirEksigiYedekleCizilir)
{
    // The six Turkish letters outside basic Latin, in both cases, twelve in all. The dotless ı and
    // the dotted İ are there because they are not a pair of each other.
    const QString turkce = QString::fromUtf8("çğıİöşüÇĞÖŞÜ");
    struct Durum {
        const char* ad;
        QByteArray bayt;
        bool kabul;
    };
    const Durum durumlar[] = {
        {"Turkce harfler bos glif", uretilen_font::latin("Turkcesiz", turkce, uretilen_font::Glif::bos), false},
        {"yalniz G-breve bos", uretilen_font::latin("Turkcesiz", QString::fromUtf8("Ğ"), uretilen_font::Glif::bos), false},
        {"Turkce harfler yok", uretilen_font::latin("Turkcesiz"), true},
    };
    ekran.nav.push(FontServis::grupEkranRota);
    DetayEkran* d = grupSec(ustEkran<GrupEkran>(), "latin-ext");
    ASSERT_TRUE(d);
    const QString lato = QStringLiteral("aile_lato");
    const Fontlar katalog;
    QByteArray latoYolu;
    for (const auto& a : katalog.aileListe())
        if (a->ad == QLatin1String("Lato"))
            latoYolu = a->yol.toLatin1();
    ASSERT_FALSE(latoYolu.isEmpty());
    for (const Durum& durum : durumlar) {
        SCOPED_TRACE(durum.ad);
        // All three files load as fonts, so what separates them is whether their letters draw.
        ASSERT_TRUE(DetayController::isFontDosyasi(durum.bayt));
        sunucu.dosyalar[latoYolu] = {durum.bayt, "font/ttf"};
        BildirimKuyrugu::inst().temizle();
        QTest::mouseClick(kart(d, lato), Qt::LeftButton);
        EXPECT_TRUE(bekle([&] { return !d->c()->isBusy(); }, 60000));
        if (!durum.kabul) {
            EXPECT_EQ(sonBildirim(), DilGenel::inst().itemFontDosyasiBozuk(QStringLiteral("Lato")));
            EXPECT_EQ(ekran.nav.mevcut(), d);
            EXPECT_EQ(kutu().length(), 0);
            continue;
        }
        ASSERT_TRUE(bekle([&] { return ekran.nav.mevcut() != d; }));
        ASSERT_EQ(kutu().length(), 1);
        EXPECT_EQ(kutu().getAt(0)->dosya, durum.bayt);
    }
    // raporPdf() waits for a settings screen on top, so it starts from an empty one and cannot
    // pick up an older screen.
    ekran.bosEkranAc();
    const QByteArray pdf = raporPdf();
    EXPECT_TRUE(pdfMetin(pdf).contains("Elif Şahin"));
    const QStringList fontlar = pdfFontlar(pdf);
    // The PDF lists the name the file gives itself, not "Lato", the card it was downloaded from.
    EXPECT_TRUE(gomulu(pdf, "Turkcesiz")) << fontlar.join('\n').toStdString();
    EXPECT_GE(fontlar.size(), 2) << "the Turkish letters come from a shipped face: " << fontlar.join('\n').toStdString();
}

// A download that calls itself "Roboto", the built-in document font's family, gets a family of its
// own: once a report has drawn with it, the built-in font still draws its own outlines.
TEST_F(FontEkranTest, RobotoAdliIndirmeYerlesikFontaDokunmaz)
{
    // Draws one fixed line of text, with Turkish letters in it, into an image of fixed size. Two
    // images are equal only when each pixel is, so a change of face for any letter shows.
    auto ciz = [](const QString& aile) {
        QImage resim(560, 80, QImage::Format_ARGB32_Premultiplied);
        resim.fill(Qt::white);
        QPainter p(&resim);
        QFont f;
        f.setFamilies(PdfFont::aileler(aile));
        f.setPixelSize(40);
        p.setFont(f);
        p.setPen(Qt::black);
        p.drawText(QPoint(10, 60), QString::fromUtf8("Öğrenci Başarı Roboto"));
        return resim;
    };
    // No bytes stand for the built-in font.
    const QString yerlesik = PdfFont::aile(std::nullopt);
    // Drawn before the download exists, as the picture to compare with later.
    const QImage once = ciz(yerlesik);
    // The vendor of the shipped Roboto too: the text engine tells the two faces by nothing but their family.
    const QByteArray kutular =
        uretilen_font::latin(QStringLiteral("Roboto"), QString::fromUtf8("çğıİöşüÇĞÖŞÜ"), uretilen_font::Glif::kutu, "GOOG");
    sunucu.dosyalar[robotoYolu] = {kutular, "font/ttf"};
    ekran.nav.push(FontServis::grupEkranRota);
    DetayEkran* d = grupSec(ustEkran<GrupEkran>(), "latin");
    ASSERT_TRUE(d);
    QTest::mouseClick(kart(d, "aile_roboto"), Qt::LeftButton);
    ASSERT_TRUE(bekle([&] { return ekran.nav.mevcut() != d; })) << qPrintable(sonBildirim());
    ASSERT_EQ(kutu().length(), 1);
    ekran.bosEkranAc();
    // The report has to be made before the comparisons: it is what loads the downloaded font into
    // the process and draws with it.
    EXPECT_TRUE(pdfMetin(raporPdf()).contains("Elif Şahin"));

    const QString indirilen = PdfFont::aile(kutular);
    EXPECT_NE(indirilen, yerlesik) << indirilen.toStdString() << " = " << yerlesik.toStdString();
    // The built-in font handed over as report font bytes is the built-in font.
    EXPECT_EQ(PdfFont::aile(PdfFont::yerlesikFont(QStringLiteral("Roboto-Regular.ttf"))), yerlesik);
    // Another file that calls itself "Roboto" gets a family of its own as well.
    const QByteArray ikinci = uretilen_font::latin(QStringLiteral("Roboto"), QStringLiteral("Q"), uretilen_font::Glif::bos);
    const QString ikinciAile = PdfFont::aile(ikinci);
    EXPECT_NE(ikinciAile, indirilen);
    EXPECT_NE(ikinciAile, yerlesik);
    // The built-in family name must not move either, after two files with the same name have been
    // loaded.
    EXPECT_EQ(PdfFont::aile(std::nullopt), yerlesik);
    EXPECT_TRUE(ciz(yerlesik) == once) << "the built-in font draws the download's outlines";
    // The download itself draws its boxes, not the built-in outlines.
    EXPECT_FALSE(ciz(indirilen) == once);
    EXPECT_FALSE(ciz(indirilen) == ciz(ikinciAile)) << "the second file drew the first one's outlines";
}

// The sample text decides which letters a download is tested with. It begins with the group's own
// sample and the digits, and holds the Turkish letters in every group, as reports are written in
// Turkish whatever font is chosen.
TEST(FontDosyasiTest, CizimOrnegiDillerinHarfleriniTutar)
{
    const Fontlar katalog;
    for (const auto& grup : katalog.grupListe()) {
        SCOPED_TRACE(grup->subset.toStdString());
        const QString ornek = DetayController::cizimOrnegi(*grup);
        EXPECT_TRUE(ornek.startsWith(grup->ornek + QStringLiteral("0123456789")));
        for (const QChar harf : QString::fromUtf8("çğıİöşüÇĞIÖŞÜ"))
            EXPECT_TRUE(ornek.contains(harf)) << QString(harf).toStdString();
    }
    const auto latinGrubu = std::find_if(katalog.grupListe().begin(), katalog.grupListe().end(),
                                         [](const auto& g) { return g->subset == QLatin1String("latin-ext"); });
    ASSERT_NE(latinGrubu, katalog.grupListe().end());
    // Dereferenced twice: the iterator gives a pointer to the group.
    const QString latin = DetayController::cizimOrnegi(**latinGrubu);
    // Letters of the languages' own names ("Čeština", "Română", "Azərbaycan", "Íslenska"), both cases.
    for (const QChar harf : QString::fromUtf8("čČăĂəƏíÍñÑ"))
        EXPECT_TRUE(latin.contains(harf)) << QString(harf).toStdString();
    // U+0416 is the Cyrillic letter Ж. A sample that mixed scripts would test a Latin family for
    // letters it never promised.
    EXPECT_FALSE(latin.contains(QChar(0x0416))) << "no Cyrillic letter in a Latin group's check";
    const auto kiril = std::find_if(katalog.grupListe().begin(), katalog.grupListe().end(),
                                    [](const auto& g) { return g->subset == QLatin1String("cyrillic"); });
    ASSERT_NE(kiril, katalog.grupListe().end());
    // "Українська", "Български": their letters in both cases.
    for (const QChar harf : QString::fromUtf8("їЇъЪйЙ"))
        EXPECT_TRUE(DetayController::cizimOrnegi(**kiril).contains(harf)) << QString(harf).toStdString();
}

// The drawing check on its own, without a screen. A letter the font does not map is passed over, a
// mapped letter without an outline fails the font, and at least one character must draw.
TEST(FontDosyasiTest, YalnizCizenFontCiziyorSayilir)
{
    const QByteArray dejavu = dosyaOku(dejavuYolu);
    const QByteArray cff = dosyaOku(cffYolu);
    const QString latin = QStringLiteral("Pijamalı hasta yağız şoföre çabucak güvendi");
    EXPECT_TRUE(DetayController::isCiziyor(dejavu, latin));
    EXPECT_TRUE(DetayController::isCiziyor(cff, latin));
    // A family that maps none of another script's letters is no damage: its digits draw.
    EXPECT_TRUE(DetayController::isCiziyor(cff, QStringLiteral("中文字體0123456789")));
    // Without the digits nothing in the text can be drawn by this font, so passing over unmapped
    // letters does not end in acceptance.
    EXPECT_FALSE(DetayController::isCiziyor(cff, QStringLiteral("中文字體")));
    for (Hasar h : {Hasar::glifTablosuSonrasinda, Hasar::glifTablosuBos, Hasar::vahsiKonumlar})
        EXPECT_FALSE(DetayController::isCiziyor(hasarli(dejavu, h), latin)) << int(h);
    // Generated files: a letter mapped to an empty glyph is damage, a letter not mapped is not.
    EXPECT_TRUE(DetayController::isCiziyor(uretilen_font::latin("Uretilen"), latin));
    // The sample text contains ş, in "şoföre", so a single empty glyph in it is met. The next line
    // leaves the same letter unmapped instead, and the font passes.
    EXPECT_FALSE(DetayController::isCiziyor(uretilen_font::latin("Uretilen", QString::fromUtf8("ş"), uretilen_font::Glif::bos), latin));
    EXPECT_TRUE(DetayController::isCiziyor(uretilen_font::latin("Uretilen", QString::fromUtf8("ş")), latin));
}

// The load check on its own: both outline formats pass, while empty, cut off, mislabelled and
// oversized input is refused.
TEST(FontDosyasiTest, YalnizYuklenebilenFontKabulEdilir)
{
    const QByteArray dejavu = dosyaOku(dejavuYolu);
    const QByteArray cff = dosyaOku(cffYolu);
    struct Durum {
        const char* ad;
        QByteArray bayt;
        bool kabul;
    };
    // Some rows are good files spoiled in one way. "kesik" keeps the first 2000 bytes, "imza
    // yanlis" replaces only the four signature bytes, and the last row adds as many zeros as the
    // limit allows for a whole file, so it exceeds the limit by exactly the font's own size.
    const Durum tablo[] = {
        {"ttf", dejavu, true},
        {"cff", cff, true},
        {"bos", {}, false},
        {"html", "<html><body>Not Found</body></html>", false},
        {"kesik", dejavu.left(2000), false},
        {"imza yanlis", QByteArray("wOFF") + dejavu.mid(4), false},
        {"40 MB ustu", dejavu + QByteArray(DetayController::enBuyukDosya, '\0'), false},
    };
    for (const Durum& d : tablo)
        EXPECT_EQ(DetayController::isFontDosyasi(d.bayt), d.kabul) << d.ad;
}
