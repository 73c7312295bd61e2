#include "morvena/view/cevap/cevap_servis.h"
#include "morvena/view/kagit/kagit_servis.h"
#include "morvena/view/rapor/sinav/madde_analiz/hesap/analiz_servis.h"
#include "morvena/view/rapor/sinav/madde_analiz/soru_analiz_rapor.h"
#include "morvena/view/rapor/sinav/sinav_rapor_ekran.h"

#include "arayuz/ayar/dil/dil_genel.h"
#include "morvena/core/dil.h"
#include "morvena/view/ana/ana_rotalari.h"
#include "morvena/view/kagit/kagit_liste_controller_argument.h"
#include "morvenamodel/veritabani/veritabani.h"

#include "destek/ekran_test_ortami.h"
#include "destek/ornek_sinav.h"
#include "destek/test_ayar_ortami.h"
#include "destek/test_veritabani.h"
#include "dokuman_test_arac.h"
#include "sinav_rapor_test_arac.h"

#include <QTemporaryDir>

#include <numeric>

#include <gtest/gtest.h>

namespace {

namespace ma = sinav::madde_analiz;

// Correct, wrong and blank of one question, with the option counts A to E.
struct MaddeAnalizSayim {
    double d, y, b;
    std::vector<double> secenekler;
    bool operator==(const MaddeAnalizSayim&) const = default;
};
std::ostream& operator<<(std::ostream& o, const MaddeAnalizSayim& s)
{
    o << s.d << "/" << s.y << "/" << s.b << " [";
    for (double x : s.secenekler)
        o << x << " ";
    return o << "]";
}

const ma::SinifData* maddeAnalizSinif(const std::vector<ma::DersData>& l, const QString& ders,
                                      const std::optional<QString>& sinif)
{
    for (const ma::DersData& d : l)
        if (d.ad == ders)
            for (const ma::SinifData& s : d.siniflar)
                if (s.ad == sinif)
                    return &s;
    return nullptr;
}

class MaddeAnalizTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        testVeritabaniniAc(klasor.path());
        ornek = OrnekSinav::olustur();
        ASSERT_TRUE(QCoro::waitFor(kagitServis->setSinav(ornek.sinav)));
        servis = std::make_unique<ma::AnalizServis>(kagitServis);
    }
    void TearDown() override { Veritabani::inst().kapat(); }

    std::vector<ma::DersData> veri(bool gruplandir, int64_t kitapcik = -1, const QString& anahtar = "2",
                                   bool artan = true)
    {
        return *QCoro::waitFor(servis->getData(artan, gruplandir, kitapcik, anahtar));
    }

    TestAyarOrtami ayarlar;
    QTemporaryDir klasor;
    OrnekSinav ornek;
    std::shared_ptr<KagitServis> kagitServis = std::make_shared<KagitServis>();
    std::unique_ptr<ma::AnalizServis> servis;
};

// Each kind of answer, worked out by hand on the sample exam (booklet B under booklet A's numbers).
TEST_F(MaddeAnalizTest, AnswerCases)
{
    struct Durum {
        const char* ne;
        bool gruplandir;
        int64_t kitapcik;
        const char* sinif;
        const char* ders;
        int soru;
        MaddeAnalizSayim sayim;
    };
    const Durum durumlar[] = {
        {"B's 2 counts under A's 1", true, -1, "8-A", "Türkçe", 1, {2, 1, 0, {2, 1, 0, 0, 0}}},
        {"B's 3 judged on A's 2", true, -1, "8-A", "Türkçe", 2, {1, 1, 1, {1, 1, 0, 0, 0}}},
        {"B's 1 counts under A's 3", true, -1, "8-A", "Türkçe", 3, {2, 0, 1, {0, 0, 2, 0, 0}}},
        {"a marked cancelled question is wrong", true, -1, "8-A", "Türkçe", 4, {0, 3, 0, {1, 0, 0, 2, 0}}},
        {"blank on correct for everyone stays blank", true, -1, "8-A", "Türkçe", 5, {2, 0, 1, {2, 0, 0, 0, 0}}},
        {"all-of: two marks two correct, one mark wrong", true, -1, "8-A", "Türkçe", 9, {2, 2, 0, {0, 0, 2, 2, 0}}},
        {"booklet A only", true, 0, "8-A", "Türkçe", 1, {1, 1, 0, {1, 1, 0, 0, 0}}},
        {"booklet B only", true, 1, "8-A", "Türkçe", 1, {1, 0, 0, {1, 0, 0, 0, 0}}},
        {"booklet B by its own key, a blank paper", true, -1, "8-B", "Matematik", 1, {1, 1, 1, {2, 0, 0, 0, 0}}},
        {"one group per course", false, -1, nullptr, "Türkçe", 1, {3, 2, 1, {3, 1, 1, 0, 0}}},
    };
    for (const Durum& d : durumlar) {
        SCOPED_TRACE(d.ne);
        const auto l = veri(d.gruplandir, d.kitapcik);
        const std::optional<QString> sinif = d.sinif ? std::optional(QString::fromUtf8(d.sinif)) : std::nullopt;
        const ma::SinifData* s = maddeAnalizSinif(l, QString::fromUtf8(d.ders), sinif);
        ASSERT_TRUE(s);
        const auto c = std::find_if(s->cevaplar.begin(), s->cevaplar.end(),
                                    [&](const ma::CevapData& x) { return x.soruNo == d.soru; });
        ASSERT_NE(c, s->cevaplar.end());
        EXPECT_EQ((MaddeAnalizSayim{c->dogru, c->yanlis, c->bos, c->secenekler}), d.sayim);
    }
}

// Correct + wrong + blank equals the responses of every question and class, in every pass.
TEST_F(MaddeAnalizTest, CountsAddUpToResponses)
{
    for (bool gruplandir : {true, false})
        for (int64_t kitapcik : {-1, 0, 1})
            for (const ma::DersData& d : veri(gruplandir, kitapcik)) {
                double dersToplam = 0;
                for (const ma::SinifData& s : d.siniflar) {
                    double yanit = 0;
                    for (const ma::CevapData& c : s.cevaplar) {
                        EXPECT_EQ(c.dogru + c.yanlis + c.bos, c.yanitSayisi()) << c.soruNo;
                        EXPECT_GE(c.yanlis, 0);
                        yanit += c.yanitSayisi();
                    }
                    EXPECT_EQ(s.dogru + s.yanlis + s.bos, yanit);
                    EXPECT_EQ(std::accumulate(s.secenekToplamlari.begin(), s.secenekToplamlari.end(), 0.0) + s.bos,
                              yanit);
                    dersToplam += yanit;
                }
                EXPECT_EQ(d.dogru + d.yanlis + d.bos, dersToplam);
            }
}

}
