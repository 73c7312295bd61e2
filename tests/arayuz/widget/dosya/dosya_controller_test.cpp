#include "arayuz/ayar/genel_ayar.h"
#include "arayuz/io/helper/bildirim.h"
#include "arayuz/io/zip/zip_arsiv.h"
#include "arayuz/widget/dosya/dosya_controller.h"
#include "destek/test_ayar_ortami.h"

#include "../widget_test_destek.h"

#include <QElapsedTimer>

namespace {
class DosyaTest : public EkranliTest {
protected:
    void SetUp() override
    {
        EkranliTest::SetUp();
        DosyaController::paylasici = [this](QList<DosyaData> l) -> QCoro::Task<bool> {
            paylasilan.push_back(l);
            co_return true;
        };
        DosyaController::arsivleyici = {};
        c = std::make_unique<DosyaController>();
        liste = std::make_unique<AnimasyonluListe>([](const ListeOgesi&) { return SatirGorunum{}; }, c->listeAnahtari,
                                                   AnimasyonluListe::Secenek{}, nullptr);
    }
    void TearDown() override
    {
        liste.reset();
        c.reset();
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
        for (const auto& d : c->liste())
            s << d->ad.value_or("-");
        return s;
    }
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
    QCoro::waitFor(c->onItemUzunTiklandi(l[0]));
    EXPECT_TRUE(c->secimModu());
    EXPECT_EQ(c->ekranBasligi(), "1");
    QCoro::waitFor(c->onItemTiklandi(l[1]));
    EXPECT_EQ(c->ekranBasligi(), "2");
    c->secimModunuDegistir();
    EXPECT_EQ(c->ekranBasligi(), DilGenel::inst().dosyalar() + " (2)");
    EXPECT_TRUE(c->secilenler().empty());
}

TEST_F(DosyaTest, SecimsizPaylasimUyarir)
{
    ac({dosya("a")});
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
    ASSERT_EQ(girdiler.size(), 1u);
    EXPECT_EQ(girdiler[0].ad, "a.pdf");
    EXPECT_EQ(girdiler[0].bayt, QByteArray("2"));
    EXPECT_FALSE(c->secimModu());
}

TEST_F(DosyaTest, ArsivYoksaSecimKalir)
{
    ac({dosya("a")});
    DosyaController::arsivleyici = [](QList<DosyaData>) -> QCoro::Task<std::optional<QByteArray>> {
        co_return std::nullopt;
    };
    QString uyari;
    auto baglanti = QObject::connect(&BildirimKuyrugu::inst(), &BildirimKuyrugu::gosterildi,
                                     [&](const BildirimIstek& b) { uyari = b.mesaj; });
    c->secimDegistir(true);
    sunucu->reddet();
    QCoro::waitFor(c->sikistirVePaylas());
    QObject::disconnect(baglanti);
    BildirimKuyrugu::inst().temizle();
    EXPECT_EQ(uyari, DilGenel::inst().islemGerceklestirilemedi());
    EXPECT_TRUE(paylasilan.empty());
    EXPECT_TRUE(c->secimModu());
    EXPECT_EQ(c->secilenler().size(), 1u);
}
