/*
 * Checks how the batch-reading controller sorts results into five groups, warns when nothing was
 * read, steps through unreadable sheets, and edits or deletes a group. The fixture replaces the
 * controller's shared hooks with recorders, so no editor or delete dialog is needed. ac() builds a
 * controller the way a screen would: baslat() with the argument, then hazirla(), after which the
 * groups can be read.
 */
#include "morvena/view/kamera/toplu_okuma_controller.h"

#include "destek/ekran_test_ortami.h"
#include "destek/test_ayar_ortami.h"

#include <gtest/gtest.h>

namespace {

using kamera::TopluOkumaController;
using kamera::TopluOkumaControllerArgument;

OptikOkumaSonuc topluOkumaSonuc(OkunmaDurumType d, bool kagitli = true)
{
    OptikOkumaSonuc s = OptikOkumaSonuc::bos();
    s.durum = d;
    // Without a paper the result carries only its state, which lets the tests check which groups
    // drop such results.
    if (kagitli)
        s.kagit = std::make_shared<KagitEntity>();
    return s;
}

class TopluOkumaTest : public ::testing::Test {
public:
    void SetUp() override
    {
        ekran.bosEkranAc();
        auto& b = TopluOkumaController::baglantilar();
        // The hooks belong to the class, not to one controller, and the lambdas below hold this
        // fixture's pointer. TearDown must therefore clear them before the fixture is gone.
        b = {};
        b.ekraniKapat = [this](std::any) { ++kapatilan; };
        b.duzenle = [this](std::vector<KagitPtr> k, std::shared_ptr<KagitServis>) -> QCoro::Task<void> {
            duzenlenen.push_back(k.size());
            co_return;
        };
        // silCevap is read at the time of the call, so a test can change the answer between two
        // deletes.
        b.silToplu = [this](std::vector<KagitPtr>) -> QCoro::Task<bool> { co_return silCevap; };
        b.uyariGoster = [this](QString m) { uyarilar.push_back(m); };
    }
    void TearDown() override { TopluOkumaController::baglantilar() = {}; }

    std::unique_ptr<TopluOkumaController> ac(std::vector<OptikOkumaSonuc> sonuclar)
    {
        auto c = std::make_unique<TopluOkumaController>();
        c->baslat(TopluOkumaControllerArgument{std::make_shared<KagitServis>(), std::move(sonuclar)});
        c->hazirla();
        return c;
    }

    TestAyarOrtami ayarlar;
    EkranTestOrtami ekran;
    int kapatilan = 0;
    std::vector<size_t> duzenlenen;
    bool silCevap = true;
    std::vector<QString> uyarilar;
};

TEST_F(TopluOkumaTest, GruplarVeUyari)
{
    using D = OkunmaDurumType;
    struct Durum {
        const char* ad;
        std::vector<OptikOkumaSonuc> sonuclar;
        std::array<size_t, 5> adetler;  // added, not added, multiple marks, creased, unreadable
        bool uyari;
    };
    // The warning needs at least one unreadable sheet and no added one. One creased and one
    // unreadable sheet warn, one added and one unreadable do not. In the last case the two results
    // without a paper drop out, leaving 0 added and 1 not added.
    const std::vector<Durum> durumlar = {
        {"yalniz okunamayan", {topluOkumaSonuc(D::okunamadi), topluOkumaSonuc(D::bekleniyor)}, {0, 0, 0, 0, 2}, true},
        {"kirisik ve coklu", {topluOkumaSonuc(D::kirisik), topluOkumaSonuc(D::kirisik), topluOkumaSonuc(D::ciftISaretli),
                              topluOkumaSonuc(D::ciftISaretli), topluOkumaSonuc(D::ciftISaretli)},
         {0, 0, 3, 2, 0}, false},
        {"kirisik ve okunamayan", {topluOkumaSonuc(D::kirisik), topluOkumaSonuc(D::okunamadi)}, {0, 0, 0, 1, 1}, true},
        {"eklenen varsa uyari yok", {topluOkumaSonuc(D::okundu), topluOkumaSonuc(D::okunamadi)}, {1, 0, 0, 0, 1}, false},
        {"kagitsiz eklenemeyen dusar", {topluOkumaSonuc(D::eklenemedi, false), topluOkumaSonuc(D::eklenemedi),
                                        topluOkumaSonuc(D::okundu, false)},
         {0, 1, 0, 0, 0}, false},
    };
    for (const auto& d : durumlar) {
        SCOPED_TRACE(d.ad);
        ekran.yeniDialog();
        // The answer is queued before the controller is prepared, because the warning is asked
        // during that step.
        ekran.dialog->reddet();
        auto c = ac(d.sonuclar);
        EXPECT_EQ(c->eklenenler().size(), d.adetler[0]);
        EXPECT_EQ(c->eklenemeyenler().size(), d.adetler[1]);
        EXPECT_EQ(c->cokluIsaretliler().size(), d.adetler[2]);
        EXPECT_EQ(c->kirisikler().size(), d.adetler[3]);
        EXPECT_EQ(c->okunamayanlar().size(), d.adetler[4]);
        EXPECT_EQ(ekran.dialog->istekler().size(), d.uyari ? 1u : 0u);
    }
    EXPECT_EQ(kapatilan, 0);
}

TEST_F(TopluOkumaTest, OkunamayanGezinme)
{
    using D = OkunmaDurumType;
    ekran.dialog->reddet();
    auto c = ac({topluOkumaSonuc(D::okunamadi), topluOkumaSonuc(D::okunamadi), topluOkumaSonuc(D::okunamadi)});
    // The index stays within the list: back from 0 remains 0, and three steps forward over three
    // sheets end at 2.
    c->okunamayanGeri();
    EXPECT_EQ(c->okunamayanIndex(), 0);
    c->okunamayanIleri();
    c->okunamayanIleri();
    c->okunamayanIleri();
    EXPECT_EQ(c->okunamayanIndex(), 2);
    c->okunamayanGeri();
    EXPECT_EQ(c->okunamayanIndex(), 1);
}

TEST_F(TopluOkumaTest, InceleVeSil)
{
    using D = OkunmaDurumType;
    auto c = ac({topluOkumaSonuc(D::okundu), topluOkumaSonuc(D::okundu), topluOkumaSonuc(D::kirisik)});
    QCoro::waitFor(c->grubuIncele(c->kirisikler()));
    EXPECT_EQ(duzenlenen, std::vector<size_t>{1});
    EXPECT_EQ(c->kirisikler().size(), 1u);  // groups stay as they were
    // An empty group never reaches the edit hook; it gives one warning instead.
    QCoro::waitFor(c->grubuIncele(c->eklenemeyenler()));
    EXPECT_EQ(uyarilar.size(), 1u);

    // A refused delete must leave both added papers in the group; only a confirmed one empties it.
    silCevap = false;
    QCoro::waitFor(c->hepsiniSil());
    EXPECT_EQ(c->eklenenler().size(), 2u);
    silCevap = true;
    QCoro::waitFor(c->hepsiniSil());
    EXPECT_TRUE(c->eklenenler().empty());
}

TEST_F(TopluOkumaTest, HataliArguman)
{
    TopluOkumaController c;
    // An int is not the expected argument type. Loading then fails with an error for whoever
    // awaits yuklendi(), and the close hook runs once.
    c.baslat(42);
    bool hata = false;
    // The error is caught inside a coroutine: an exception leaving waitFor would not end its loop.
    QCoro::waitFor([&]() -> QCoro::Task<void> {
        try {
            co_await c.yuklendi();
        } catch (const std::runtime_error& e) {
            hata = std::string(e.what()) == "TopluOkumaControllerArgument seçilmedi";
        }
    }());
    EXPECT_TRUE(hata);
    EXPECT_EQ(kapatilan, 1);
}

}
