/*
 * Exercises KarsilastirmaServis, which turns a list of exams into one entry per exam with its
 * papers and its points per course, without touching a database. Two fakes feed it: one serves
 * answer keys from a store keyed by form id and logs every load, the other filters a flat list of
 * papers. The fixture owns the store, the papers and a load counter, and passes them to the
 * service through Kaynaklar. A test fills the fixture, builds a service with yeni(), runs the init
 * coroutine to its end and compares the service's public fields and the fakes' logs.
 */
#include "destek/gorev_bekle.h"
#include "morvena/view/rapor/_helper/karsilastirma_servis.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {
// The default form 1 is the one SetUp gives two courses, so an exam built without a form is worth
// 100 points in course 3 and 120 in course 7.
SinavPtr sinav(int64_t id, int64_t tarih, int64_t form = 1)
{
    auto s = std::make_shared<SinavEntity>();
    s->a = id;
    s->l = tarih;
    s->e = form;
    s->c = QStringLiteral("Sınav %1").arg(id);
    return s;
}

// A paper is tied to its exam by sinavId alone, and that exam need not be among those given to
// init. The number is text here, while the tests give a student's number as an integer.
KagitPtr kagit(int64_t id, int64_t sinavId, QString numara)
{
    auto k = std::make_shared<KagitEntity>();
    k->a = id;
    k->c = sinavId;
    k->f = std::move(numara);
    return k;
}

std::shared_ptr<CevapAnahtariEntity> giris(int64_t ders, int64_t kitapcik, double puan)
{
    auto c = std::make_shared<CevapAnahtariEntity>();
    c->d = ders;
    c->e = kitapcik;
    c->k = puan;
    return c;
}

// One exam's answer key per form id: its courses and entries; a form missing from the map
// behaves as a deleted form (load fails, nothing held).
struct AnahtarDeposu {
    struct Anahtar {
        std::vector<AdDeger> dersler;
        std::vector<std::shared_ptr<CevapAnahtariEntity>> girisler;
    };
    std::map<int64_t, Anahtar> formlar;
    // Exam ids in the order setSinav was called. The id is logged before the failure checks, so a
    // load that throws or finds no form is listed too.
    std::vector<int64_t> yuklenenler;
    // The tests use no exam with id -1, so no load throws until a test sets this.
    int64_t hataVerenSinav = -1;
};

// Each instance holds its own copy of one key but refers to the fixture's store, which therefore
// has to outlive it.
class CevapIkizi : public KarsilastirmaCevapKaynagi {
public:
    explicit CevapIkizi(AnahtarDeposu& d) : _d(d) {}
    // The exam is taken by value so that the coroutine frame keeps it alive. The exception thrown
    // inside is stored in the task and reaches whoever awaits it.
    QCoro::Task<bool> setSinav(SinavPtr s) override
    {
        _d.yuklenenler.push_back(s->a);
        if (s->a == _d.hataVerenSinav)
            throw std::runtime_error("veritabanı kapalı");
        const auto it = _d.formlar.find(s->e);
        // On an unknown form _anahtar stays as it was; on a new instance that means no courses and
        // a total of 0.
        if (it == _d.formlar.end())
            co_return false;
        _anahtar = it->second;
        co_return true;
    }
    std::vector<AdDeger> dersListe() const override { return _anahtar.dersler; }
    std::vector<std::shared_ptr<CevapAnahtariEntity>> getCevapAnahtari(int64_t ders, int64_t kitapcik) const override
    {
        std::vector<std::shared_ptr<CevapAnahtariEntity>> l;
        for (const auto& g : _anahtar.girisler)
            if (g->d == ders && g->e == kitapcik)
                l.push_back(g);
        return l;
    }
    // Only booklet 0 counts. For course 3 of form 1 that is 5 x 20 = 100, and the 50-point entry
    // of booklet 1 is left out. A course without entries gives 0.
    double getToplamPuan(int64_t ders) const override
    {
        double t = 0;
        for (const auto& g : getCevapAnahtari(ders, 0))
            t += g->k;
        return t;
    }

private:
    AnahtarDeposu& _d;
    AnahtarDeposu::Anahtar _anahtar;
};

class KagitIkizi : public KarsilastirmaKagitKaynagi {
public:
    std::vector<KagitPtr> kagitlar;
    QStringList sorulanNumaralar;

    QCoro::Task<std::map<int64_t, std::vector<KagitPtr>>> getSinavKagitlari(std::vector<SinavPtr> sinavlar) override
    {
        std::map<int64_t, std::vector<KagitPtr>> m;
        for (const SinavPtr& s : sinavlar) {
            // operator[] creates the entry before any paper is looked at, so an exam without
            // papers maps to an empty list instead of being absent. The exam pointers are read
            // unchecked, so null exams must be dropped before this call.
            auto& l = m[s->a];
            for (const KagitPtr& k : kagitlar)
                if (k->c == s->a)
                    l.push_back(k);
        }
        co_return m;
    }
    // Unlike getSinavKagitlari, an exam without a paper of this number gets no key in the map.
    // That absence is how the service can tell which exams to leave out.
    QCoro::Task<std::map<int64_t, KagitPtr>> getOgrenciKagitlari(QString numara, std::vector<SinavPtr> sinavlar) override
    {
        sorulanNumaralar << numara;
        std::map<int64_t, KagitPtr> m;
        // Papers form the outer loop, so their order in kagitlar decides which of two papers for
        // the same exam remains.
        for (const KagitPtr& k : kagitlar)
            if (k->f == numara)
                for (const SinavPtr& s : sinavlar)
                    if (s->a == k->c)
                        m[s->a] = k;  // the last one listed wins
        co_return m;
    }
};

DersPtr ders(int64_t id, QString ad)
{
    auto d = std::make_shared<DersEntity>();
    d->a = id;
    d->c = std::move(ad);
    return d;
}
}

class KarsilastirmaServisTest : public ::testing::Test {
protected:
    AnahtarDeposu anahtarlar;
    std::shared_ptr<KagitIkizi> kagitlar = std::make_shared<KagitIkizi>();
    int dersYukleme = 0;

    // The lambdas capture the fixture, so the service must not outlive it. They read the fixture
    // when called, which lets a test add papers or set a failing exam after yeni().
    KarsilastirmaServis yeni()
    {
        KarsilastirmaServis::Kaynaklar k;
        k.kagit = kagitlar;
        k.cevapServis = [this] { return std::make_unique<CevapIkizi>(anahtarlar); };
        k.tumDersler = [this]() -> QCoro::Task<std::vector<DersPtr>> {
            ++dersYukleme;
            // Id 3 appears twice on purpose: DersBulma needs a duplicate to show which one is
            // found.
            co_return std::vector<DersPtr>{ders(3, "Türkçe"), ders(7, "Matematik"), ders(3, "Kopya")};
        };
        return KarsilastirmaServis(std::move(k));
    }
    void SetUp() override
    {
        // Form 1 has two courses (five and six entries of 20 points in booklet 0), form 2 none.
        AnahtarDeposu::Anahtar iki;
        iki.dersler = {AdDeger("Türkçe", 3), AdDeger("Matematik", 7)};
        for (int i = 0; i < 5; ++i)
            iki.girisler.push_back(giris(3, 0, 20));
        for (int i = 0; i < 6; ++i)
            iki.girisler.push_back(giris(7, 0, 20));
        // Later booklets are not counted.
        iki.girisler.push_back(giris(3, 1, 50));
        anahtarlar.formlar[1] = iki;
        AnahtarDeposu::Anahtar tek;
        // Without a course list the entries sit under course 0: 40 + 35 + 25 = 100, while the 99
        // points of booklet 2 below stay out.
        for (double p : {40.0, 35.0, 25.0})
            tek.girisler.push_back(giris(0, 0, p));
        tek.girisler.push_back(giris(0, 2, 99));
        anahtarlar.formlar[2] = tek;
    }
    // Both overloads reduce a list to its exam ids in the list's own order, so one comparison
    // covers membership, order and count.
    static std::vector<int64_t> idler(const std::vector<SinavPtr>& l)
    {
        std::vector<int64_t> v;
        for (const auto& s : l)
            v.push_back(s->a);
        return v;
    }
    static std::vector<int64_t> idler(const std::vector<SinavBilgi>& l)
    {
        std::vector<int64_t> v;
        for (const auto& b : l)
            v.push_back(b.sinav->a);
        return v;
    }
};

TEST_F(KarsilastirmaServisTest, YeniServisBos)
{
    KarsilastirmaServis s = yeni();
    EXPECT_FALSE(s.ogrenciEntity);
    EXPECT_TRUE(s.sinavBilgileri.empty());
    EXPECT_TRUE(s.dersler.empty());
    EXPECT_TRUE(s.getSinavlarSirali().empty());
}

TEST_F(KarsilastirmaServisTest, VerilenSiradaGirdilerTariheGoreSirali)
{
    // B, A, C given; by date A < B < C.
    const SinavPtr a = sinav(10, 100), b = sinav(20, 200), c = sinav(30, 300);
    kagitlar->kagitlar = {kagit(1, 20, "5"), kagit(2, 10, "5"), kagit(3, 20, "6")};
    KarsilastirmaServis s = yeni();
    QCoro::waitFor(s.init({b, a, c}));
    EXPECT_EQ(idler(s.sinavBilgileri), (std::vector<int64_t>{20, 10, 30}));
    EXPECT_EQ(idler(s.getSinavlarSirali()), (std::vector<int64_t>{10, 20, 30}));
    EXPECT_EQ(anahtarlar.yuklenenler, (std::vector<int64_t>{20, 10, 30}));
    EXPECT_EQ(s.sinavBilgileri[0].kagitlar.size(), 2u);
    EXPECT_EQ(s.sinavBilgileri[1].kagitlar.size(), 1u);
    // An exam without papers still has its entry and points.
    EXPECT_TRUE(s.sinavBilgileri[2].kagitlar.empty());
    EXPECT_EQ(s.sinavBilgileri[2].dersPuanlari.at(3), 100.0);
    // Shared, not copied.
    EXPECT_EQ(s.sinavBilgileri[0].sinav, b);
    EXPECT_EQ(s.sinavBilgileri[1].kagitlar[0], kagitlar->kagitlar[1]);
}

TEST_F(KarsilastirmaServisTest, DersPuanlari)
{
    struct Durum {
        const char* ad;
        int64_t form;
        std::map<int64_t, double> beklenen;
    };
    // The whole map is compared, so a surplus course fails as well. The first row comes from 5 x
    // 20 = 100 and 6 x 20 = 120; form 9 is not in the store, so setSinav returns false and course
    // 0 gets 0.
    const std::vector<Durum> durumlar{
        {"derslere bolunmus", 1, {{3, 100.0}, {7, 120.0}}},
        {"derssiz form", 2, {{0, 100.0}}},
        // The school or form is gone: the key service has told the user; the exam stays, at 0.
        {"silinmis form", 9, {{0, 0.0}}},
    };
    for (const Durum& d : durumlar) {
        KarsilastirmaServis s = yeni();
        QCoro::waitFor(s.init({sinav(1, 1, d.form)}));
        ASSERT_EQ(s.sinavBilgileri.size(), 1u) << d.ad;
        EXPECT_EQ(s.sinavBilgileri[0].dersPuanlari, d.beklenen) << d.ad;
    }
}

TEST_F(KarsilastirmaServisTest, OgrenciIleYalnizKagidiOlanSinavlar)
{
    const SinavPtr a = sinav(10, 100), b = sinav(20, 200), c = sinav(30, 300);
    // Two papers of number 5 in exam 20: one entry with exactly one paper (the last listed).
    kagitlar->kagitlar = {kagit(1, 20, "5"), kagit(2, 30, "6"), kagit(3, 20, "5"), kagit(4, 10, "5"),
                          kagit(5, 99, "5")};
    auto ogrenci = std::make_shared<OgrenciEntity>();
    // The integer 5 has to reach the paper source as the text "5", which sorulanNumaralar confirms
    // below.
    ogrenci->e = 5;
    KarsilastirmaServis s = yeni();
    QCoro::waitFor(s.init({c, b, a}, ogrenci));
    EXPECT_EQ(s.ogrenciEntity, ogrenci);
    EXPECT_EQ(kagitlar->sorulanNumaralar, (QStringList{"5"}));
    // The given order 30, 20, 10 is kept, minus exam 30, whose only paper has number 6. The paper
    // of exam 99 adds nothing because that exam was not asked for.
    EXPECT_EQ(idler(s.sinavBilgileri), (std::vector<int64_t>{20, 10}));
    ASSERT_EQ(s.sinavBilgileri[0].kagitlar.size(), 1u);
    EXPECT_EQ(s.sinavBilgileri[0].kagitlar[0]->a, 3);
    EXPECT_EQ(s.sinavBilgileri[0].dersPuanlari.at(7), 120.0);
    // The key of an exam without the student's paper is not loaded.
    EXPECT_EQ(anahtarlar.yuklenenler, (std::vector<int64_t>{20, 10}));

    auto yabanci = std::make_shared<OgrenciEntity>();
    yabanci->e = 77;
    // The same service is used again: the entries of the first student must go, and the new
    // student is kept even though no exam matches.
    QCoro::waitFor(s.init({a, b, c}, yabanci));
    EXPECT_TRUE(s.sinavBilgileri.empty());
    EXPECT_EQ(s.ogrenciEntity, yabanci);
}

TEST_F(KarsilastirmaServisTest, IkinciInitBosaltipYenidenDoldurur)
{
    KarsilastirmaServis s = yeni();
    auto ogrenci = std::make_shared<OgrenciEntity>();
    ogrenci->e = 5;
    kagitlar->kagitlar = {kagit(1, 10, "5")};
    QCoro::waitFor(s.init({sinav(10, 1)}, ogrenci));
    ASSERT_EQ(s.sinavBilgileri.size(), 1u);
    // Without a student, exams that have no papers stay in the list, and the student of the first
    // call is cleared.
    QCoro::waitFor(s.init({sinav(20, 2), sinav(30, 3)}));
    EXPECT_FALSE(s.ogrenciEntity);
    EXPECT_EQ(idler(s.sinavBilgileri), (std::vector<int64_t>{20, 30}));
    // Three courses after two loads show that the list is replaced; appending would give six.
    EXPECT_EQ(s.dersler.size(), 3u);
    EXPECT_EQ(dersYukleme, 2);
    QCoro::waitFor(s.init({}));
    EXPECT_TRUE(s.sinavBilgileri.empty());
}

TEST_F(KarsilastirmaServisTest, DersBulma)
{
    KarsilastirmaServis s = yeni();
    // An empty exam list still loads the courses, so the lookup works without any exam.
    QCoro::waitFor(s.init({}));
    ASSERT_TRUE(s.getDersEntity(3));
    EXPECT_EQ(s.getDersEntity(3)->c, "Türkçe");  // the first of that id
    EXPECT_EQ(s.getDersEntity(7)->c, "Matematik");
    // The last id has its low 32 bits all zero, so a lookup that narrowed it to 32 bits would
    // search for 0 instead.
    for (int64_t id : std::vector<int64_t>{0, -1, 8, int64_t(1) << 60})
        EXPECT_FALSE(s.getDersEntity(id));
}

TEST_F(KarsilastirmaServisTest, HataInitiBitirirEklenenlerKalir)
{
    anahtarlar.hataVerenSinav = 20;
    KarsilastirmaServis s = yeni();
    // The task is kept in a variable so that its stored exception can be read after it ends. Exam
    // 10 completes, 20 is logged and then throws, and 30 is not reached.
    auto g = s.init({sinav(10, 1), sinav(20, 2), sinav(30, 3)});
    const auto hata = hataBekle(g);
    ASSERT_TRUE(hata.has_value());
    EXPECT_EQ(*hata, "veritabanı kapalı");
    EXPECT_EQ(idler(s.sinavBilgileri), (std::vector<int64_t>{10}));
    // Strictly one exam after another: the third was never started.
    EXPECT_EQ(anahtarlar.yuklenenler, (std::vector<int64_t>{10, 20}));
}

TEST_F(KarsilastirmaServisTest, EksikGirdiler)
{
    // A null exam in the list is skipped; a source without services is a caller's mistake.
    KarsilastirmaServis s = yeni();
    QCoro::waitFor(s.init({nullptr, sinav(10, 1), nullptr}));
    EXPECT_EQ(idler(s.sinavBilgileri), (std::vector<int64_t>{10}));

    KarsilastirmaServis kaynaksiz(KarsilastirmaServis::Kaynaklar{});
    // init is called outside hataBekle, so the error has to arrive through the task, before any
    // exam entry is added.
    auto g = kaynaksiz.init({sinav(1, 1)});
    EXPECT_TRUE(hataBekle(g).has_value());
    EXPECT_TRUE(kaynaksiz.sinavBilgileri.empty());
}
