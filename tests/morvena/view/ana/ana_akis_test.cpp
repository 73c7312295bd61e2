// The program's way from the welcome screen through the sign-in gate to the main screen, with the
// real screens in the application root, against the stand-in of the maker's service.
#include "arayuz/ayar/genel_ayar.h"
#include "destek/kosul_bekle.h"
#include "arayuz/io/kutu/genel_hive_servis.h"
#include "arayuz/io/servis/servis_test_ortami.h"
#include "arayuz/motor/navigasyon.h"
#include "arayuz/view/kullanici/kullanici_rotalari.h"
#include "arayuz/view/kullanici/kullanici_web_oturum_acma_ekran.h"
#include "arayuz/widget/kok/uygulama_koku.h"
#include "morvena/core/dil.h"
#include "morvena/view/ana/ana_controller.h"
#include "morvena/view/ana/ana_ekran.h"
#include "morvena/view/ana/ana_rotalari.h"
#include "morvena/view/ana/karsilama_ekrani.h"
#include "morvena/view/ana/karsilama_ekrani_state.h"
#include "morvenamodel/veritabani/veritabani.h"
#include "morvenamodel/veritabani/veritabani_sistem.h"

#include "destek/test_ayar_ortami.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QMouseEvent>

#include <nlohmann/json.hpp>

namespace {

bool kosulBekle(const std::function<bool()>& kosul, int ms = 8000) { return kosulGerceklesene(kosul, ms); }

class AnaAkisTest : public ServisTestOrtami {
protected:
    void SetUp() override
    {
        ServisTestOrtami::SetUp();
        Veritabani::setVeritabaniKlasoru(klasor.path());
        GenelHiveServis::_dilAyar().clear();
        GenelHiveServis::_dilAyar().add(DilAyar(QStringLiteral("tr")));
        GenelAyar::inst().dil = &Dil::inst();
        GenelAyar::inst().karsilamaEkraniFonksiyonu = []() -> QCoro::Task<void> {
            Navigasyon::instance().hepsiniDegistir(KarsilamaEkrani::rota);
            co_return;
        };
        auto& a = KarsilamaEkraniState::adimlar();
        a = {};
        a.izle = [this](const QString& adim) { adimlar << adim; };
        a.esitle = [](int, bool) -> QCoro::Task<bool> { co_return true; };
        auto& n = Navigasyon::instance();
        n.temizle();
        n.kaydet(KarsilamaEkrani::rota, [] { return new KarsilamaEkrani; });
        KullaniciRotalari::kaydet();
        AnaRotalari::kaydet();
    }
    void TearDown() override
    {
        Navigasyon::instance().temizle();
        KarsilamaEkraniState::adimlar() = {};
        Veritabani::inst().kapat();
        VeritabaniSistem::inst().kapat();
        ServisTestOrtami::TearDown();
    }
    EkranBase* ust() const { return Navigasyon::instance().mevcut(); }
    void kaydet(UygulamaKoku& kok, const QString& ad)
    {
        const QString klasor = qEnvironmentVariable("MORVENA_EKRAN_KLASORU");
        if (!klasor.isEmpty())
            kok.window()->grab().save(klasor + QLatin1Char('/') + ad + QStringLiteral(".png"));
    }

    TestAyarOrtami ayar;
    QStringList adimlar;
};

}

TEST_F(AnaAkisTest, WelcomeThroughTheGateToTheMainScreen)
{
    const QString eposta = QStringLiteral("ogretmen@okul.com");
    hesapAc(eposta);
    yerel->kullanicilar.clear();
    OturumDeposu::inst().sifirla();
    KullaniciServis::inst()._bellegiSifirla();
    servis->setQrBeklemeMs(10000);

    UygulamaKoku kok;
    Navigasyon::instance().setKap(kok.kap());
    kok.resize(1280, 720);
    kok.show();
    Navigasyon::instance().hepsiniDegistir(KarsilamaEkrani::rota);

    // No valid user: the sequence stops at the QR sign-in gate.
    ASSERT_TRUE(kosulBekle([&] { return qobject_cast<KullaniciWebOturumAcmaEkran*>(ust()) != nullptr; }));
    EXPECT_FALSE(adimlar.contains(QStringLiteral("anaEkran")));
    kaydet(kok, QStringLiteral("akis_1_kapi"));

    // The phone grants the code shown: back to the welcome screen, which now goes all the way.
    auto* ortu = ust()->findChild<QWidget*>(QStringLiteral("kodOrtusu"));
    ASSERT_TRUE(ortu);
    QMouseEvent olay(QEvent::MouseButtonRelease, QPointF(10, 10), QPointF(10, 10), Qt::LeftButton, Qt::NoButton,
                     Qt::NoModifier);
    QCoreApplication::sendEvent(ortu, &olay);
    ASSERT_TRUE(kosulBekle([&] { return servis->talepler(4, 7).size() == 1; }));
    const QString kod = QString::fromStdString(
        nlohmann::ordered_json::parse(*servis->talepler(4, 7).back().d)["e"].get<std::string>());
    ASSERT_TRUE(kosulBekle([&] { return servis->qrBekliyor(kod); }));
    adimlar.clear();
    ASSERT_TRUE(servis->qrOnayla(kod, eposta));
    ASSERT_TRUE(kosulBekle([&] { return qobject_cast<AnaEkran*>(ust()) != nullptr; }));
    EXPECT_EQ(adimlar.first(), QStringLiteral("dil"));
    EXPECT_TRUE(adimlar.contains(QStringLiteral("anaEkran")));
    EXPECT_EQ(Navigasyon::instance().derinlik(), 1);

    // First start on the main screen: the ready step shows the main tour over it.
    auto* ana = qobject_cast<AnaEkran*>(ust());
    ASSERT_TRUE(kosulBekle([&] { return ana->kontrol()->ogreticiAna.calisan() != nullptr; }));
    EXPECT_TRUE(ana->kontrol()->isKullanimGoster());
    // The picture is for the eye only and nothing checks it: a moment for the drawing.
    kosulBekle([] { return false; }, 300);
    kaydet(kok, QStringLiteral("akis_2_ana_ilk_tur"));
}
