// "Synchronise now" of the paper list against the stand-in of the maker's service: a paper of an
// online exam that another device stored without counts arrives, is scored and is listed.

#include "arayuz/io/helper/file_helper.h"
#include "arayuz/io/helper/uniq_id_helper.h"
#include "arayuz/io/servis/cihaz/cihaz_data.h"
#include "arayuz/io/servis/servis_ayar.h"
#include "morvena/servis/standart_data_servis.h"
#include "morvena/view/kagit/kagit_liste_controller.h"
#include "morvenamodel/esitleme/hesap_kapisi.h"
#include "morvenamodel/model/kagit/kagit_db_tablo.h"
#include "morvenamodel/model/sinav/sinav_db_tablo.h"
#include "morvenamodel/servis/api_servis.h"
#include "morvenamodel/servis/esitleme/app_esitleme_servis.h"
#include "morvenamodel/veritabani/veritabani.h"

#include "destek/ekran_test_ortami.h"
#include "destek/kosul_bekle.h"
#include "destek/sinav_fixture.h"

#include "esitleme_kurulum.h"
#include "yerel_servis.h"

#include <gtest/gtest.h>

namespace {

// The controller must exist before the list state, because the state is bound to the key the
// controller holds. controllerAta() takes over the unique_ptr, so c is a borrowed pointer that is
// good for as long as the screen lives.
class KagitListeEsitlemeEkrani : public EkranBase {
public:
    KagitListeEsitlemeEkrani()
    {
        c = controllerAta(std::make_unique<KagitListeController>());
        durum = new AnimasyonluListeState(this);
        c->listeAnahtari.bagla(durum);
    }
    KagitListeController* c;
    AnimasyonluListeState* durum;
};

class KagitListeEsitlemeTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ApiServis::inst()._baglantiNoktasiniSifirla();
        // Timeouts, account gate, documents folder and device data are process-wide, so TearDown
        // sets them again for the tests that follow.
        ServisAyar::setZamanAsimlari(10000, 10000, 10000);
        anahtar = servis->hesapEkle(QStringLiteral("ogretmen@ornek.com"), QStringLiteral("gizli123"));
        HesapKapisi::setAktif(std::make_unique<AcikHesapKapisi>(anahtar));
        AppEsitlemeServis::kur();
        StandartDataServis::kataloglar() = {};
    }
    void TearDown() override
    {
        Kurulum::kapat();
        FileHelper::setBelgelerKlasoru(QString());
        HesapKapisi::setAktif(std::make_unique<AcikHesapKapisi>(QString()));
        ServisAyar::setZamanAsimlari(30000, 600000, 120000);
        CihazData::inst().sifirla();
        UniqIdHelper::sifirla();
    }
    // The documents folder has to follow the switch of installation; otherwise the files of b
    // would land in the folder left from a.
    void etkin(Kurulum& k)
    {
        k.etkin();
        FileHelper::setBelgelerKlasoru(k.klasor.filePath(QStringLiteral("belgeler")));
    }
    // Runs the event loop until the synchronisation ends and hands back its result, which the
    // callers assert before they rely on the data having travelled.
    static bool esitle()
    {
        auto t = Veritabani::inst().sunucuIleEsitle(1, true);
        return QCoro::waitFor(t);
    }

    YerelServis servis;
    QString anahtar;
    Kurulum a{11}, b{22};
};

}  // namespace

TEST_F(KagitListeEsitlemeTest, SynchroniseNowScoresAnArrivedOnlinePaperAndListsIt)
{
    etkin(a);
    SinavFixture f = SinavFixture::deneme1();
    f.sinav->m = 1;
    ASSERT_TRUE(Veritabani::inst().sinav().guncelle(*f.sinav));
    ASSERT_TRUE(esitle());

    // The online-exam side: a paper with its answers and no counts yet.
    etkin(b);
    KagitEntity gelen;
    // The ids made on installation a are used unchanged on b, so the paper and its results refer
    // to the same exam and courses on both sides.
    gelen.c = f.sinav->a;
    gelen.d = QStringLiteral("Gelen Öğrenci");
    gelen.f = QStringLiteral("1500");
    SonucEntity mat;
    mat.c = f.sinav->a;
    mat.e = f.matematikId;
    mat.f = QStringLiteral("0,0,0,1,-1,-1,-1,-1,-1,-1");
    SonucEntity tr;
    tr.c = f.sinav->a;
    tr.e = f.turkceId;
    tr.f = QStringLiteral("0,0,-1,-1,-1");
    gelen.sonuclar = {mat, tr};
    ASSERT_TRUE(Veritabani::inst().kagit().ekle(gelen));
    // This run sends the paper from b. Installation a learns of it only later, through
    // simdiEsitle().
    ASSERT_TRUE(esitle());

    etkin(a);
    {
        EkranTestOrtami ekran;
        ekran.bosEkranAc();
        ekran.nav.kaydet(KagitListeController::rota, [] { return new KagitListeEsitlemeEkrani; });
        auto* e = static_cast<KagitListeEsitlemeEkrani*>(
            ekran.nav.push(KagitListeController::rota, KagitListeControllerArgument{f.sinav, std::nullopt}));
        ASSERT_TRUE(e);
        KagitListeController& c = *e->c;
        // Six rows before the synchronisation prove that the paper is not there yet, so the
        // seventh row below can only come from simdiEsitle().
        ASSERT_TRUE(kosulGerceklesene([&] { return !c.mesgul() && c.kayitSayisi() == 6; }, 30000));

        auto t = c.simdiEsitle();
        QCoro::waitFor(t);
        ASSERT_TRUE(kosulGerceklesene([&] { return !c.mesgul() && c.kayitSayisi() == 7; }, 10000)) << c.kayitSayisi();
        for (const auto& bildirim : ekran.bildirimler)
            EXPECT_NE(bildirim.first, ServisBildirim::Tur::hata) << bildirim.second.toStdString();
        KagitListeController::Oge satir;
        for (const auto& k : c.liste())
            if (k->f == QStringLiteral("1500"))
                satir = k;
        ASSERT_TRUE(satir);
        // Matematik 3 correct, 1 wrong, 6 blank; Türkçe 2 correct, 3 blank.
        EXPECT_EQ(satir->getToplamDogru(), 5);
        EXPECT_EQ(satir->getToplamYanlis(), 1);
        EXPECT_EQ(satir->getToplamBos(), 9);
        // This compares shared pointers, not contents: the new row must be the very object kept in
        // the working set.
        EXPECT_NE(std::find(c.kagitServis->kagitlar.begin(), c.kagitServis->kagitlar.end(), satir),
                  c.kagitServis->kagitlar.end());
    }
    // The scores are read back from the database, since the row checked above could have been
    // scored in memory alone. The flag keeps the loop from passing when no paper matches.
    bool bulundu = false;
    for (const KagitEntity& k : Veritabani::inst().kagit().listeleFromSinav(f.sinav->a))
        if (k.f == QStringLiteral("1500")) {
            bulundu = true;
            EXPECT_EQ(k.getToplamDogru(), 5);
            // 3 × 10 − 10 / 4 + 2 × 4
            EXPECT_DOUBLE_EQ(k.getToplamPuan(), 35.5);
        }
    EXPECT_TRUE(bulundu);
}
