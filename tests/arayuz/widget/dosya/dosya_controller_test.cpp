/*
 * Tests a file list's controller and its screen: opening, searching, selecting, sharing, zipping,
 * and use by keyboard and mouse. Except for the last, the tests run the controller without its
 * screen, tied to a real animated list through the controller's list key. Static hooks on the
 * controller stand in for sharing and, in one test, for archiving. Dialogs are dismissed by a
 * refusal lined up before the call that opens them. Rows can still be coming in after an opening
 * or a search, so the event loop must run before the shown names are compared.
 */
#include "arayuz/ayar/genel_ayar.h"
#include "arayuz/io/helper/bildirim.h"
#include "arayuz/io/zip/zip_arsiv.h"
#include "arayuz/widget/dosya/dosya_controller.h"
#include "destek/test_ayar_ortami.h"

#include "../widget_test_destek.h"

#include <QElapsedTimer>
#include <QListView>
#include <QTest>
#include <QToolButton>

namespace {
class DosyaTest : public EkranliTest {
protected:
    void SetUp() override
    {
        EkranliTest::SetUp();
        // Records each shared list and answers success, so a test can check both what was shared
        // and that nothing was.
        DosyaController::paylasici = [this](QList<DosyaData> l) -> QCoro::Task<bool> {
            paylasilan.push_back(l);
            co_return true;
        };
        // With no archiver hook the controller makes the archive itself, which the zip test reads
        // back with ZipArsiv.
        DosyaController::arsivleyici = {};
        c = std::make_unique<DosyaController>();
        // Needs the controller's key, so the controller is created first. The tests compare data
        // and not drawing, so every row gets an empty view.
        liste = std::make_unique<AnimasyonluListe>([](const ListeOgesi&) { return SatirGorunum{}; }, c->listeAnahtari,
                                                   AnimasyonluListe::Secenek{}, nullptr);
    }
    void TearDown() override
    {
        // Reverse of SetUp: the list was built with the controller's key and goes before it.
        liste.reset();
        c.reset();
        // The hook is static and its lambda holds this fixture's address, so it must not outlive
        // the fixture.
        DosyaController::paylasici = {};
        DosyaController::arsivleyici = {};
        EkranliTest::TearDown();
    }
    void ac(QList<DosyaData> d, std::optional<QString> baslik = std::nullopt)
    {
        c->baslat(DosyaControllerArguments{std::move(d), baslik});
        c->hazirla();
        bekle();
    }
    // Runs the event loop until the list has no insertion under way, for at most 5 seconds.
    // Running out of time is not reported here; the comparison that follows shows it.
    void bekle()
    {
        QElapsedTimer t;
        t.start();
        while (liste->state()->isEkliyor() && t.elapsed() < 5000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    }
    QStringList gosterilen()
    {
        QStringList s;
        // A file without a name appears as "-", which keeps its place visible in the expected
        // order.
        for (const auto& d : c->liste())
            s << d->ad.value_or("-");
        return s;
    }
    // Passing nullopt makes a file that has a name but no bytes, unlike an empty byte array. The
    // extension is fixed, so "a" becomes the archive entry "a.pdf".
    static DosyaData dosya(const char* ad, std::optional<QByteArray> bayt = QByteArray("x"))
    {
        return DosyaData(QString::fromUtf8(ad), bayt, QStringLiteral("pdf"));
    }
    TestAyarOrtami ortam;
    std::vector<QList<DosyaData>> paylasilan;
    std::unique_ptr<DosyaController> c;
    std::unique_ptr<AnimasyonluListe> liste;
};
}

TEST_F(DosyaTest, AcilistaBaslikSayiVeSira)
{
    ac({dosya("b"), dosya("a"), dosya("c")}, QStringLiteral("Raporlar"));
    // Opening keeps the order received; only a search sorts.
    EXPECT_EQ(gosterilen(), (QStringList{"b", "a", "c"}));
    EXPECT_EQ(c->ekranBasligi(), "Raporlar (3)");
}

TEST_F(DosyaTest, ArgumansizBosListe)
{
    c->baslat();
    c->hazirla();
    EXPECT_EQ(c->kayitSayisi(), 0);
    EXPECT_EQ(c->baslik(), DilGenel::inst().dosyalar());
}

TEST_F(DosyaTest, AramaBuyukKucukHarfAyirmazVeAdaGoreSiralar)
{
    ac({dosya("RAPOR_B"), dosya("liste"), dosya("Rapor_A"), DosyaData(std::nullopt, QByteArray("x"), "pdf")});
    QCoro::waitFor(c->onTextDegisti("rapor"));
    bekle();
    // The nameless file matches no search text. "RAPOR_B" comes before "Rapor_A" because they
    // first differ at the second letter, where "A" (0x41) is below "a" (0x61).
    EXPECT_EQ(gosterilen(), (QStringList{"RAPOR_B", "Rapor_A"}));
    QCoro::waitFor(c->onTextDegisti(""));
    bekle();
    // All files, by code units, the nameless one first; the count stays the number received.
    EXPECT_EQ(gosterilen(), (QStringList{"-", "RAPOR_B", "Rapor_A", "liste"}));
    EXPECT_EQ(c->adetMetin(), "4");
}

TEST_F(DosyaTest, UzunBasmaSecimModunaGirerVeSayar)
{
    ac({dosya("a"), dosya("b")});
    const auto l = c->liste();
    // The long press both enters selection mode and selects its row, so the title is already "1".
    // Within the mode a plain tap adds a row.
    QCoro::waitFor(c->onItemUzunTiklandi(l[0]));
    EXPECT_TRUE(c->secimModu());
    EXPECT_EQ(c->ekranBasligi(), "1");
    QCoro::waitFor(c->onItemTiklandi(l[1]));
    EXPECT_EQ(c->ekranBasligi(), "2");
    // Leaving the mode also empties the selection, and the title returns to text and total.
    c->secimModunuDegistir();
    EXPECT_EQ(c->ekranBasligi(), DilGenel::inst().dosyalar() + " (2)");
    EXPECT_TRUE(c->secilenler().empty());
}

TEST_F(DosyaTest, SecimsizPaylasimUyarir)
{
    ac({dosya("a")});
    // The refusal has to be ready beforehand: waitFor returns only when the whole task has ended,
    // its dialog included.
    sunucu->reddet();
    QCoro::waitFor(c->paylas());
    ASSERT_EQ(sunucu->istekler().size(), 1u);
    EXPECT_EQ(istek(0).mesaj, DilGenel::inst().uzerineUzunBasarakDosyalariSecin());
    EXPECT_TRUE(paylasilan.empty());
}

TEST_F(DosyaTest, SikistirPaylasBaytsizlariAtlarAyniAdlariDegistirir)
{
    ac({dosya("a", QByteArray("1")), dosya("bos", std::nullopt), dosya("a", QByteArray("2"))});
    c->secimDegistir(true);
    // The name dialog skipped: the archive is named after the files text.
    sunucu->reddet();
    QCoro::waitFor(c->sikistirVePaylas());
    ASSERT_EQ(paylasilan.size(), 1u);
    const DosyaData& arsiv = paylasilan[0][0];
    EXPECT_EQ(arsiv.ad, DilGenel::inst().dosyalar());
    EXPECT_EQ(arsiv.uzanti, "zip");
    const auto girdiler = ZipArsiv::oku(*arsiv.bytes);
    // Three files give one entry: "bos" has no bytes and is left out, and the second "a.pdf"
    // replaces the first, so the content is "2".
    ASSERT_EQ(girdiler.size(), 1u);
    EXPECT_EQ(girdiler[0].ad, "a.pdf");
    EXPECT_EQ(girdiler[0].bayt, QByteArray("2"));
    EXPECT_FALSE(c->secimModu());
}

TEST_F(DosyaTest, ArsivYoksaSecimKalir)
{
    ac({dosya("a")});
    // An archiver that returns nullopt stands for a failed compression.
    DosyaController::arsivleyici = [](QList<DosyaData>) -> QCoro::Task<std::optional<QByteArray>> {
        co_return std::nullopt;
    };
    QString uyari;
    auto baglanti = QObject::connect(&BildirimKuyrugu::inst(), &BildirimKuyrugu::gosterildi,
                                     [&](const BildirimIstek& b) { uyari = b.mesaj; });
    c->secimDegistir(true);
    sunucu->reddet();
    QCoro::waitFor(c->sikistirVePaylas());
    // The lambda writes to a local variable, so the connection is cut before that goes out of
    // scope. The queue is shared by the process and is emptied for the tests that follow.
    QObject::disconnect(baglanti);
    BildirimKuyrugu::inst().temizle();
    EXPECT_EQ(uyari, DilGenel::inst().islemGerceklestirilemedi());
    EXPECT_TRUE(paylasilan.empty());
    // Failure keeps the mode and the selected file, whereas a successful share ends the mode.
    EXPECT_TRUE(c->secimModu());
    EXPECT_EQ(c->secilenler().size(), 1u);
}

// The screen on a desktop: its bar buttons named in words, the close button of selection mode,
// rows by keyboard and by the right button, and a tour that says what the rows do.
TEST_F(DosyaTest, TheScreenIsUsedWithoutSwipes)
{
    nav().kaydet(DosyaController::rota, [] { return new DosyaEkran; });
    auto* e = qobject_cast<DosyaEkran*>(nav().push(DosyaController::rota, DosyaControllerArguments{{dosya("a"), dosya("b")}, {}}));
    ASSERT_TRUE(e);
    e->window()->resize(500, 600);
    e->window()->show();
    e->window()->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(e->window()));
    QElapsedTimer t;
    t.start();
    // The fixture's bekle() watches its own list, not the one in this screen, so the wait is on
    // this controller's count.
    while (e->c()->kayitSayisi() < 2 && t.elapsed() < 5000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    ASSERT_EQ(e->c()->kayitSayisi(), 2);
    const DilGenel& dil = DilGenel::inst();
    const auto ad = [e](const char* n) {
        auto* d = e->findChild<QToolButton*>(QString::fromLatin1(n));
        // A missing button yields "?", so the comparison fails with a readable value instead of a
        // null access.
        return d ? d->accessibleName() : QStringLiteral("?");
    };
    EXPECT_EQ(ad("ara"), dil.ara());
    EXPECT_EQ(ad("paylas"), dil.paylas());
    EXPECT_EQ(ad("menu"), dil.menuyuAc());
    auto* geri = e->findChild<QToolButton*>(QStringLiteral("geri"));
    auto* kapat = e->findChild<QToolButton*>(QStringLiteral("secimKapat"));
    ASSERT_TRUE(geri && kapat);
    EXPECT_EQ(kapat->accessibleName(), dil.kapat());

    QListView* g = e->liste()->gorunum();
    g->setCurrentIndex(e->liste()->state()->index(0));
    // The menu key selects, as a long press does; the close button leaves selection mode.
    QTest::keyClick(g, Qt::Key_Menu);
    EXPECT_TRUE(e->c()->secimModu());
    EXPECT_EQ(e->c()->secilenSayisi(), 1);
    // isVisibleTo asks about visibility within the screen. The back and close buttons take turns:
    // one shows while the other is hidden.
    EXPECT_TRUE(kapat->isVisibleTo(e));
    EXPECT_FALSE(geri->isVisibleTo(e));
    kapat->click();
    EXPECT_FALSE(e->c()->secimModu());
    EXPECT_TRUE(geri->isVisibleTo(e));
    // The right button and Ctrl with a click select too.
    const QRect ikinci = g->visualRect(e->liste()->state()->index(1));
    QTest::mouseClick(g->viewport(), Qt::RightButton, {}, ikinci.center());
    EXPECT_TRUE(e->c()->secimModu());
    QTest::mouseClick(g->viewport(), Qt::LeftButton, Qt::ControlModifier, g->visualRect(e->liste()->state()->index(0)).center());
    EXPECT_EQ(e->c()->secilenSayisi(), 2);
    // Escape leaves selection mode before it leaves the screen.
    QTest::keyClick(g, Qt::Key_Escape);
    EXPECT_FALSE(e->c()->secimModu());
    EXPECT_EQ(nav().mevcut(), e);
    // Return opens the row's sheet.
    sunucu->reddet();
    QTest::keyClick(g, Qt::Key_Return);
    // Exactly one request also shows that none of the selecting steps above opened a dialog.
    ASSERT_EQ(sunucu->istekler().size(), 1u);
    EXPECT_EQ(istek(0).tur, DialogIstek::Tur::altSayfa);

    QCoro::waitFor(e->ogretici().initTargets());
    ASSERT_EQ(e->ogretici().hedefler.size(), 1u);
    EXPECT_EQ(e->ogretici().hedefler[0].metin, dil.dosyayaTiklayinSagTiklayarakSecin());
    EXPECT_TRUE(e->ogretici().hedefler[0].resimYolu.isEmpty());
}
