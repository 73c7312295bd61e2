/*
 * Drives HizliEditController without any widget: inputs are set as properties, and the coroutines
 * for loading, adding and updating are run to their end with QCoro::waitFor before anything is
 * checked. Results are then read from three places: the forms stored in the database, the notices
 * and dialog requests recorded by the screen environment, and the controller's own properties. A
 * controller started without a form adds new ones, while one started with a form updates it after
 * a confirmation. That answer has to be scripted before onGuncelle() runs, because the question is
 * asked inside it.
 */
#include "morvena/view/optik_form/edit/hizli_edit_controller.h"
#include "arayuz/ayar/dil/yazilan_ad.h"
#include "arayuz/io/helper/cumle_extension.h"
#include "arayuz/io/helper/siralama_helper.h"

#include "optik_form_edit_ortami.h"

#include "destek/kosul_bekle.h"

#include <algorithm>
#include <map>

namespace {

class HizliEditTest : public OptikFormEditOrtami {
protected:
    std::unique_ptr<HizliEditController> editor(std::shared_ptr<OptikFormEntity> form = nullptr)
    {
        // Returns a controller whose loading has finished. Starting it is not enough, since the
        // patterns and the values of a given form are read by the tests straight afterwards.
        auto c = std::make_unique<HizliEditController>();
        if (form)
            c->baslat(HizliEditControllerArgument{form});
        else
            c->baslat();
        auto t = c->yuklendi();
        QCoro::waitFor(t);
        return c;
    }
    static void doldur(HizliEditController& c, const QString& ad, bool kitapcik, const QString& soru = QStringLiteral("20"))
    {
        // Fills each input that an add needs, so a test can spoil one value and know the others
        // are valid. The three patterns match ones that SetUp stores, and kitapcikDesen is emptied
        // when the booklet is off.
        c.ad.set(ad);
        c.isKitapcik.set(kitapcik);
        c.kitapcikDesen.set(kitapcik ? QStringLiteral("AB") : QString());
        c.numaraUzunluk.set(QStringLiteral("6"));
        c.numaraDesen.set(QStringLiteral("0123456789"));
        c.soruSayisi.set(soru);
        c.cevapDesen.set(QStringLiteral("ABCDE"));
    }
    static void ekle(HizliEditController& c)
    {
        auto t = c.onEkle();
        QCoro::waitFor(t);
    }
    static std::vector<OptikFormEntity> formlar() { return vt().optikForm().listele(true); }
    static std::vector<int64_t> turler(const OptikFormEntity& f)
    {
        // Keeps the order of f.alanlar, so comparing the result with a vector checks the order as
        // well as the content.
        std::vector<int64_t> s;
        for (const auto& a : f.alanlar)
            s.push_back(a.m);
        return s;
    }
};

TEST_F(HizliEditTest, PatternsAreSortedAndTheEmptyOneIsNeverOffered)
{
    auto c = editor();
    // SetUp stores an empty pattern too, so a count of zero shows that it was filtered out. The
    // search for ABCDE keeps the test from passing on an empty list, which would also count as
    // sorted.
    const auto& l = c->desenler.liste();
    EXPECT_EQ(std::count(l.begin(), l.end(), QString()), 0);
    EXPECT_NE(std::find(l.begin(), l.end(), QStringLiteral("ABCDE")), l.end());
    // The order is that of SiralamaHelper::compareTo, not of QString's operator<, so the check has
    // to use the same comparison.
    EXPECT_TRUE(std::is_sorted(l.begin(), l.end(), [](const QString& a, const QString& b) {
        return SiralamaHelper::compareTo(a, b) < 0;
    }));
    EXPECT_TRUE(c->isKitapcik());
}

TEST_F(HizliEditTest, SixDigitNumberAndTwentyQuestionsMakeAnA6Form)
{
    auto c = editor();
    doldur(*c, QStringLiteral("Yoklama"), false);
    ekle(*c);
    auto l = formlar();
    ASSERT_EQ(l.size(), 1u);
    const OptikFormEntity& f = l[0];
    EXPECT_EQ(f.c, QStringLiteral("Yoklama"));
    EXPECT_EQ(f.d, 2);
    EXPECT_EQ(f.e, 1);
    EXPECT_EQ(f.f, 1);
    ASSERT_EQ(turler(f), (std::vector<int64_t>{2, 5}));
    // The edit test below reads the question count back as e * f of this row. Here that is 3 * 14
    // = 42, so asking for 20 questions gives a form with room for more than were asked for.
    const OptikFormAlanEntity* cevap = f.getAlan(5);
    EXPECT_EQ(cevap->e, 3);
    EXPECT_EQ(cevap->f, 14);
    EXPECT_EQ(cevap->o, 8);
    EXPECT_EQ(f.getAlan(2)->f, 6);

    doldur(*c, QStringLiteral("Kitapçıklı"), true);
    ekle(*c);
    // The reference f points into the old contents of l and must not be used after this
    // assignment.
    l = formlar();
    ASSERT_EQ(l.size(), 2u);
    // Picks the form by name, so the test does not depend on the order in which listele() returns
    // the two forms.
    const auto& k = l[0].c == QStringLiteral("Kitapçıklı") ? l[0] : l[1];
    std::vector<OptikFormAlanEntity> alanlar = k.alanlar;
    // Sorting by a makes the expected sequence 4, 2, 5 independent of the order in which the rows
    // were read.
    std::sort(alanlar.begin(), alanlar.end(), [](const auto& a, const auto& b) { return a.a < b.a; });
    std::vector<int64_t> sira;
    for (const auto& a : alanlar)
        sira.push_back(a.m);
    EXPECT_EQ(sira, (std::vector<int64_t>{4, 2, 5}));
}

TEST_F(HizliEditTest, NameChecks)
{
    auto kayitli = std::make_shared<OptikFormEntity>();
    kayitli->c = QStringLiteral("Form A");
    kayitli->d = 4;
    kayitli->e = 1;
    ASSERT_TRUE(vt().optikForm().ekle(*kayitli));
    auto hazir = std::make_shared<OptikFormEntity>();
    hazir->a = 12;
    hazir->c = QStringLiteral("Standart 20");
    hazir->h = 1;
    // This list is shared by the whole process. TearDown clears it, so the entry does not reach
    // the next test.
    StandartDataServis::formlar().push_back(hazir);

    const QString zatenVar = dil().itemZatenMevcut(yazilanAd(QStringLiteral("Form A")));
    // The two texts differ because there are two stages. A malformed name already fails
    // adHatasi(), and saving then gives only the general warning. A taken name passes adHatasi()
    // with an empty message and is refused on save, by a stored form as well as by a built-in one.
    // "Form A " with a trailing space counts as taken too. The length limit is tested on both
    // sides: 100 characters are stored, 101 are refused.
    struct Durum {
        QString ad;
        QString mesaj;  // the input's message
        QString uyari;  // the warning on save
    } const durumlar[] = {
        {QString(), dil().bosBirakmayiniz(), dil().gerekliAlanlariDoldurunuz()},
        {QStringLiteral("   "), dil().bosBirakmayiniz(), dil().gerekliAlanlariDoldurunuz()},
        {QStringLiteral("A/B"), dil().itemKullanmayin(QStringLiteral("\" / \"")), dil().gerekliAlanlariDoldurunuz()},
        {QStringLiteral("A\\B"), dil().itemKullanmayin(QStringLiteral("\" \\ \"")), dil().gerekliAlanlariDoldurunuz()},
        {QString(100, QLatin1Char('x')), QString(), dil().itemEklendi(Dil::inst().optikForm())},
        {QString(101, QLatin1Char('y')), dil().enFazlaAdetKarakterOlabilir(100), dil().gerekliAlanlariDoldurunuz()},
        {QStringLiteral("Form A"), QString(), zatenVar},
        {QStringLiteral("Form A "), QString(), zatenVar},
        {QStringLiteral("Standart 20"), QString(), dil().itemZatenMevcut(yazilanAd(QStringLiteral("Standart 20")))},
    };
    auto c = editor();
    for (const Durum& d : durumlar) {
        SCOPED_TRACE(d.ad.toStdString());
        // Without this, the last notice could be left over from an earlier row of the table.
        ekran->bildirimler.clear();
        doldur(*c, d.ad, false);
        EXPECT_EQ(HizliEditController::adHatasi(d.ad), d.mesaj);
        ekle(*c);
        // Has to be an ASSERT, because back() on an empty container is undefined.
        ASSERT_FALSE(ekran->bildirimler.empty());
        EXPECT_EQ(ekran->bildirimler.back().second, d.uyari);
    }
    // Only the 100-character name was stored.
    EXPECT_EQ(formlar().size(), 2u);

    // Changing a form keeps its own name.
    auto l = formlar();
    auto kendi = std::make_shared<OptikFormEntity>(l[0].c == QStringLiteral("Form A") ? l[0] : l[1]);
    auto e = editor(kendi);
    // Form A was stored without any field rows, so these inputs have to be filled before the
    // update can pass. The name is left as it was loaded, since that is what is being tested.
    e->soruSayisi.set(QStringLiteral("10"));
    e->numaraUzunluk.set(QStringLiteral("4"));
    e->numaraDesen.set(QStringLiteral("0123456789"));
    e->cevapDesen.set(QStringLiteral("ABCDE"));
    dialog().kabulEt();
    auto t = e->onGuncelle();
    QCoro::waitFor(t);
    EXPECT_TRUE(e->guncellendi);
}

TEST_F(HizliEditTest, NumbersThatDoNotReadAsIntegersFailTheirInput)
{
    // Thirty nines are all digits but exceed the largest 64-bit integer, which has 19 digits. The
    // text therefore fails by overflow and not by a wrong character.
    const QString cokUzun(30, QLatin1Char('9'));
    EXPECT_EQ(HizliEditController::sayiHatasi(QString()), dil().bosBirakmayiniz());
    EXPECT_EQ(HizliEditController::sayiHatasi(cokUzun), dil().sayisalDegerGiriniz());
    EXPECT_EQ(HizliEditController::sayiHatasi(QStringLiteral("12")), QString());
    auto c = editor();
    doldur(*c, QStringLiteral("Uzun"), false, cokUzun);
    ekle(*c);
    EXPECT_EQ(uyarilar(), QStringList{dil().gerekliAlanlariDoldurunuz()});
    EXPECT_TRUE(formlar().empty());
}

TEST_F(HizliEditTest, ACountBeyondA4IsRefusedWithWhatA4Holds)
{
    auto c = editor();
    doldur(*c, QStringLiteral("Büyük"), false, QStringLiteral("1000"));
    // The limit in the message follows from 55 - 6 = 49 columns, 49 / 6 = 8 whole blocks with one
    // column left over, and 8 * 35 = 280 questions.
    ekle(*c);
    // A4: 55 columns less the 6-wide number column leave 8 blocks of 6; 35 questions each.
    EXPECT_EQ(uyarilar(), QStringList{dil().itemEnFazlaMiktarOlabilir(HizliEditController::soruSayisiEtiketi(),
                                                                     QStringLiteral("280"))});
    EXPECT_TRUE(formlar().empty());
    // A refused save keeps what was typed, whereas a successful add empties the inputs.
    EXPECT_EQ(c->ad(), QStringLiteral("Büyük"));
}

TEST_F(HizliEditTest, EditKeepsIdsAndNoticesAndBookletOffRemovesItsRow)
{
    auto c = editor();
    doldur(*c, QStringLiteral("Deneme"), true);
    ekle(*c);
    OptikFormEntity kayitli = formlar().at(0);
    OptikFormUyariEntity uyari;
    uyari.c = kayitli.a;
    uyari.d = QStringLiteral("Kurşun kalem kullanın");
    uyari.e = 0;
    uyari.f = 10;
    uyari.g = 5;
    uyari.h = 2;
    uyari.k = 1;
    kayitli.uyarilar.push_back(uyari);
    ASSERT_TRUE(vt().optikForm().guncelle(kayitli));
    // Read again after the update, so that the ids collected below are those in the database and
    // not those of the local copy.
    kayitli = formlar().at(0);
    std::map<int64_t, int64_t> idler;
    for (const auto& a : kayitli.alanlar)
        idler[a.m] = a.a;

    // The test keeps its own pointer to the form handed to the controller, so it can look at that
    // same object after the update.
    auto gelen = std::make_shared<OptikFormEntity>(kayitli);
    auto e = editor(gelen);
    EXPECT_TRUE(e->isGuncelleme());
    EXPECT_EQ(e->baslik(), QStringLiteral("Deneme"));
    EXPECT_TRUE(e->isKitapcik());
    EXPECT_EQ(e->kitapcikDesen(), QStringLiteral("AB"));
    EXPECT_EQ(e->soruSayisi(), QString::number(gelen->getAlan(5)->e * gelen->getAlan(5)->f));
    e->soruSayisi.set(QStringLiteral("30"));

    // Declined: nothing changes.
    dialog().reddet();
    // Runs with the refusal scripted just before. The controller stays usable afterwards, and the
    // second attempt below saves the same pending value of 30.
    auto t1 = e->onGuncelle();
    QCoro::waitFor(t1);
    EXPECT_FALSE(e->guncellendi);
    ASSERT_EQ(dialog().istekler().size(), 1u);
    EXPECT_EQ(dialog().istekler()[0].mesaj,
              StringExtension::cumleEkle(Dil::inst().optikFormuDegistiriyorsunuz(), dil().devamEtmekIstediginizdenEminMisiniz()));

    dialog().kabulEt();
    auto t2 = e->onGuncelle();
    QCoro::waitFor(t2);
    EXPECT_TRUE(e->guncellendi);
    OptikFormEntity sonra = formlar().at(0);
    EXPECT_EQ(sonra.a, kayitli.a);
    EXPECT_EQ(sonra.uyarilar.size(), 1u);
    // For a kind of row that was not there before, idler[a.m] would create a 0, so a replaced or
    // added row shows up as a mismatch.
    for (const auto& a : sonra.alanlar)
        EXPECT_EQ(a.a, idler[a.m]) << a.m;
    EXPECT_EQ(gelen->alanlar.size(), 3u);

    auto e2 = editor(std::make_shared<OptikFormEntity>(sonra));
    e2->isKitapcik.set(false);
    dialog().kabulEt();
    auto t3 = e2->onGuncelle();
    QCoro::waitFor(t3);
    sonra = formlar().at(0);
    EXPECT_EQ(turler(sonra).size(), 2u);
    EXPECT_EQ(sonra.getAlan(4), nullptr);
    // Counts the rows of the table itself, which holds only this form's rows. It shows that the
    // booklet row was deleted and not just left out of the form.
    EXPECT_EQ(vt().optikFormAlan().listele(false).size(), 2u);
}

TEST_F(HizliEditTest, BuiltInFormIsNotChanged)
{
    auto hazir = std::make_shared<OptikFormEntity>();
    hazir->a = 12;
    hazir->c = QStringLiteral("Standart");
    hazir->h = 1;
    auto e = editor(hazir);
    auto t = e->onGuncelle();
    QCoro::waitFor(t);
    EXPECT_EQ(uyarilar(), QStringList{Dil::inst().sistemItemDegistirilemez(Dil::inst().optikForm())});
    // The refusal comes before the confirmation, so no dialog may be requested. That is also why
    // no answer is scripted here.
    EXPECT_TRUE(dialog().istekler().empty());
}

TEST_F(HizliEditTest, AfterAnAddTheInputsAreEmptyAndClosingHandsBackTheForms)
{
    // Replaces the value 3 written by SetUp. The calls made under this setting are counted in
    // esitleme.
    GenelAyar::inst().ayarServis().setEsitlemeZamanlamaType(2);
    auto c = editor();
    doldur(*c, QStringLiteral("Bir"), true);
    ekle(*c);
    doldur(*c, QStringLiteral("İki"), false);
    ekle(*c);
    EXPECT_EQ(c->ad(), QString());
    EXPECT_FALSE(c->isKitapcik());
    EXPECT_EQ(c->soruSayisi(), QString());
    EXPECT_EQ(c->cevapDesen(), QString());
    // any_cast throws unless the result holds exactly this vector type, so changing the type the
    // controller returns breaks callers that cast like this.
    const auto sonuc = std::any_cast<std::vector<OptikFormEntity>>(c->sonuc());
    ASSERT_EQ(sonuc.size(), 2u);
    EXPECT_EQ(sonuc[0].c, QStringLiteral("Bir"));
    EXPECT_NE(sonuc[1].a, 0);
    // Two adds have raised nothing yet. The single call is expected on closing, however many forms
    // were stored.
    EXPECT_EQ(esitleme, 0);
    c->kapat();
    // The call may arrive after kapat() has returned, so the test waits for the counter. If the
    // wait runs out, the check below fails.
    kosulGerceklesene([&] { return esitleme == 1; }, 10000);
    EXPECT_EQ(esitleme, 1);

    // A visit that stored nothing raises nothing.
    auto bos = editor();
    bos->kapat();
    // There is no condition to wait for when nothing should happen, so the pending events are
    // processed first. The counter must then still hold the 1 from the first visit.
    kuyrukBosalana();
    EXPECT_EQ(esitleme, 1);
}

}
