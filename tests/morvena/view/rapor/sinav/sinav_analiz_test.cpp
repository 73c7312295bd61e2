/*
 * Checks the success ranges, the exam analysis engine and the two reports that use it, from single
 * lookups in memory up to files saved through the settings screens. The engine tests fill a
 * KagitServis by hand, run hesapla and compare its figures; the later fixtures store a sample exam
 * in a temporary database. A report's setIcerik turns the working set into tables, so it has to
 * run before the tables are read and again after a setting that shapes them changes. The range
 * service, language, text direction and database are shared by the whole process, which is why the
 * fixtures reset them around each test.
 */
#include "morvena/view/cevap/cevap_servis.h"
#include "arayuz/ayar/dil/yazilan_ad.h"
#include "morvena/view/kagit/kagit_liste_controller.h"
#include "morvena/view/kagit/kagit_servis.h"
#include "morvena/view/rapor/sinav/acik_uclu_sinav/acik_uclu_sinav_rapor.h"
#include "morvena/view/rapor/sinav/acik_uclu_sinav/basari_Araligi/basari_araligi_servis.h"
#include "morvena/view/rapor/sinav/acik_uclu_sinav/basari_Araligi/basari_araligi_widget.h"
#include "morvena/view/rapor/sinav/sinav_analiz/sinav_analiz_rapor.h"
#include "morvena/view/rapor/sinav/sinav_rapor_controller.h"
#include "morvena/view/sinav/sinav_liste_controller.h"

#include "arayuz/ayar/ayar_servis.h"
#include "arayuz/ayar/dil/dil_genel.h"
#include "arayuz/ayar/genel_ayar.h"
#include "arayuz/io/helper/extension.h"
#include "arayuz/io/kutu/tercih_deposu.h"
#include "arayuz/widget/rapor/base/rapor_servis.h"
#include "morvena/core/dil.h"
#include "morvenamodel/veritabani/veritabani.h"

#include "arayuz/io/dokuman/dokuman_test_arac.h"
#include "destek/acik_uclu_sinav.h"
#include "destek/ornek_sinav.h"
#include "destek/sinav_fixture.h"
#include "destek/test_ayar_ortami.h"
#include "destek/test_veritabani.h"
#include "sinav_rapor_test_arac.h"

#include <QLineEdit>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

namespace sa = sinav::sinav_analiz;
namespace au = sinav::acik_uclu_sinav;
using au::BasariAraligiData;
using au::BasariAraligiServis;

// ---------------------------------------------------------------- success ranges

class BasariAraligiTest : public ::testing::Test {
protected:
    // The range service is one shared object, so it is reset on both sides of a test: ranges left
    // behind would change the lookups and label lists of the next one.
    void SetUp() override
    {
        servis()._sifirla();
        sinav_rapor_test::turkceYukle();
    }
    void TearDown() override { servis()._sifirla(); }
    static BasariAraligiServis& servis() { return BasariAraligiServis::inst(); }
    static bool ekle(int64_t a, int64_t b, const QString& c) { return QCoro::waitFor(servis().ekle({a, b, c})); }
    // Labels come in the list's current order, so comparing them checks the order of the ranges as
    // well as their presence.
    static QStringList etiketler()
    {
        QStringList l;
        for (const BasariAraligiData& d : servis().basariAraliklari)
            l << d.c;
        return l;
    }
    // An edit-dialog answer that types the given fields (none: keeps them) and saves, or closes.
    static SenaryoDialogSunucu::Uretici yaz(std::optional<QStringList> alanlar, bool kaydet = true,
                                            QStringList* okunan = nullptr)
    {
        // The answer builds the dialog's editor under a local parent, which destroys it on return.
        // What the next answer reads therefore comes from the state the service kept, not from
        // leftover widgets. The pointer okunan is captured as it is, so its list must outlive the
        // dialog.
        return [alanlar, kaydet, okunan](const DialogIstek& i) {
            QWidget ebeveyn;
            QWidget* w = i.detay ? i.detay(&ebeveyn) : nullptr;
            // The same order applies to the typed values and to the values read back: low bound,
            // high bound, label.
            const QStringList adlar{"alt", "ust", "ad"};
            for (int k = 0; k < 3 && w; ++k) {
                auto* e = w->findChild<QLineEdit*>(adlar[k]);
                if (!e)
                    continue;
                // The old text is recorded before the new text is typed, so okunan shows what the
                // dialog offered when it opened.
                if (okunan)
                    *okunan << e->text();
                if (alanlar)
                    e->setText((*alanlar)[k]);
            }
            DialogCevap c;
            c.kabul = kaydet;
            return c;
        };
    }

    // As a member it is built before SetUp and destroyed after TearDown, so both resets of the
    // service run inside the test's own settings.
    TestAyarOrtami ayarlar;
};

TEST_F(BasariAraligiTest, LookupsAndOverlaps)
{
    // With no ranges at all, a lookup gives the "undefined" text rather than an empty string.
    EXPECT_EQ(servis().getBasariDurumu(50), DilGenel::inst().tanimsiz());
    ASSERT_TRUE(ekle(50, 100, "A"));
    ASSERT_TRUE(ekle(0, 49, "B"));
    // The points are rounded to the nearest whole number before the bounds are compared, so no gap
    // opens between 49 and 50: 49.4 becomes 49 and falls in B, 49.5 becomes 50 and falls in A,
    // 100.5 becomes 101 and lies outside, and -0.4 becomes 0.
    const std::vector<std::pair<double, QString>> vakalar = {
        {49.4, "B"}, {49.5, "A"}, {100.4, "A"}, {100.5, DilGenel::inst().tanimsiz()}, {-1, DilGenel::inst().tanimsiz()},
        {0, "B"}, {-0.4, "B"}};
    for (const auto& [puan, beklenen] : vakalar)
        EXPECT_EQ(servis().getBasariDurumu(puan), beklenen) << puan;

    // Overlapping ranges: after a load the lower low bound comes first.
    servis().basariAraliklari.clear();
    // Adding appends, so Y stands first and wins for 55, which lies in both ranges: the first
    // match in the list decides. The reload sorts X with its bound 40 to the front, and the same
    // lookup then gives X.
    ASSERT_TRUE(ekle(50, 70, "Y"));
    ASSERT_TRUE(ekle(40, 60, "X"));
    EXPECT_EQ(servis().getBasariDurumu(55), "Y");
    ASSERT_TRUE(QCoro::waitFor(servis().listele()));
    EXPECT_EQ(etiketler(), (QStringList{"X", "Y"}));
    EXPECT_EQ(servis().getBasariDurumu(55), "X");
}

TEST_F(BasariAraligiTest, LabelsAreTheIdentity)
{
    EkranTestOrtami ortam;
    ortam.bosEkranAc();
    ASSERT_TRUE(ekle(0, 49, "AB"));
    // Letter case and a trailing blank do not make a new label, so both spellings collide with
    // "AB". The notice quotes the label as it was typed, not the one already stored.
    for (const QString& ad : {QStringLiteral("ab"), QStringLiteral("ab ")}) {
        ortam.bildirimler.clear();
        EXPECT_FALSE(ekle(1, 2, ad));
        ASSERT_EQ(ortam.bildirimler.size(), 1u);
        EXPECT_EQ(ortam.bildirimler[0].second, DilGenel::inst().itemZatenMevcut("\"" + yazilanAd(ad) + "\""));
    }
    EXPECT_EQ(etiketler(), (QStringList{"AB"}));

    // The add dialog keeps the refused values, empties the fields after a save and stays open.
    QStringList ikinci, ucuncu;
    // Four answers are queued for one editDialog call. The first is refused as a duplicate, the
    // second reads the kept values and is refused again, the third saves C with empty bounds, and
    // the fourth reads the emptied fields and closes. They must be queued before the call, which
    // runs until the dialog is closed.
    ortam.dialog->cevapUret(yaz(QStringList{"1", "2", "ab "}));
    ortam.dialog->cevapUret(yaz(std::nullopt, true, &ikinci));
    ortam.dialog->cevapUret(yaz(QStringList{"", "", "C"}));
    ortam.dialog->cevapUret(yaz(std::nullopt, false, &ucuncu));
    // The call reports true although its last answer closes the dialog without saving.
    EXPECT_TRUE(QCoro::waitFor(servis().editDialog(true)));
    EXPECT_EQ(ikinci, (QStringList{"1", "2", "ab "}));
    EXPECT_EQ(ucuncu, (QStringList{"", "", ""}));
    EXPECT_EQ(ortam.dialog->istekler().front().baslik, Dil::inst().basariAraligi());
    EXPECT_EQ(etiketler(), (QStringList{"AB", "C"}));
    // Empty bounds give 0-0.
    EXPECT_EQ(servis().basariAraliklari.back(), (BasariAraligiData{0, 0, "C"}));

    // Relabelling keeps A and adds B; an edited A moves to the end until the next load.
    servis().basariAraliklari.clear();
    ASSERT_TRUE(ekle(0, 49, "A"));
    ASSERT_TRUE(ekle(50, 100, "Z"));
    // A fresh dialog record is needed because the checks below read the first request, which would
    // otherwise still be the add dialog's.
    ortam.yeniDialog();
    QStringList acilan;
    ortam.dialog->cevapUret(yaz(QStringList{"0", "49", "B"}, true, &acilan));
    // The label is the identity, so saving A's values under the label B adds a range and leaves A
    // in place.
    EXPECT_TRUE(QCoro::waitFor(servis().editDialog(false, BasariAraligiData{0, 49, "A"})));
    EXPECT_EQ(acilan, (QStringList{"0", "49", "A"}));
    EXPECT_EQ(ortam.dialog->istekler().front().baslik, "A");
    EXPECT_EQ(etiketler(), (QStringList{"A", "Z", "B"}));
    ortam.dialog->cevapUret(yaz(QStringList{"0", "59", "A"}));
    // With the label unchanged, the old entry is replaced: 0-49 goes and 0-59 is put at the end,
    // behind Z and B.
    EXPECT_TRUE(QCoro::waitFor(servis().editDialog(false, BasariAraligiData{0, 49, "A"})));
    EXPECT_EQ(etiketler(), (QStringList{"Z", "B", "A"}));
    EXPECT_EQ(servis().basariAraliklari.back(), (BasariAraligiData{0, 59, "A"}));
    // The load orders by low bound: B and A both begin at 0 and come before Z at 50, with B ahead
    // of A.
    QCoro::waitFor(servis().listele());
    EXPECT_EQ(etiketler(), (QStringList{"B", "A", "Z"}));

    // Deleting asks first.
    ortam.dialog->reddet();
    // A refused confirmation returns false and leaves all three ranges; the accepted one below
    // removes A and nothing else.
    EXPECT_FALSE(QCoro::waitFor(servis().sil(BasariAraligiData{0, 59, "A"})));
    EXPECT_EQ(etiketler().size(), 3);
    ortam.dialog->kabulEt();
    EXPECT_TRUE(QCoro::waitFor(servis().sil(BasariAraligiData{0, 59, "A"})));
    EXPECT_EQ(etiketler(), (QStringList{"B", "Z"}));
    // The question names the label in quotes and is followed by a blank line and more text, so the
    // start of the message is all that is compared.
    EXPECT_TRUE(ortam.dialog->istekler().back().mesaj.startsWith(DilGenel::inst().itemSilinecek("\"" + yazilanAd("A") + "\"") + "\n\n"));
}

TEST_F(BasariAraligiTest, RangeTableCountsAndShares)
{
    ASSERT_TRUE(ekle(85, 100, "A"));
    ASSERT_TRUE(ekle(0, 10, "F"));
    // Shares are taken of all given scores, also those in no range: 50 and 60 match nothing, yet A
    // has 1 of 3 and shows 33. Rows follow the list's order, here the order of adding, and not the
    // low bounds.
    const auto uc = servis().getBasariAraligiTablo({90, 50, 60}, false);
    ASSERT_EQ(uc.size(), 2u);
    EXPECT_EQ(uc[0], (QStringList{"A", "1", "33"}));
    EXPECT_EQ(uc[1], (QStringList{"F", "0", "0"}));
    // One of eight is 12.5 %, and the half rounds up to 13. The second argument adds the percent
    // sign, placed before the digits in Turkish.
    EXPECT_EQ(servis().getBasariAraligiTablo({90, 50, 50, 50, 50, 50, 50, 50}, true)[0], (QStringList{"A", "1", "%13"}));
    // An empty score list must give zero shares instead of a division by zero.
    EXPECT_EQ(servis().getBasariAraligiTablo({}, true)[0], (QStringList{"A", "0", "%0"}));
    servis().basariAraliklari.clear();
    EXPECT_TRUE(servis().getBasariAraligiTablo({90}, false).empty());
}

TEST_F(BasariAraligiTest, StoreRoundTripUnreadableValueAndFreshProcess)
{
    ASSERT_TRUE(ekle(50, 100, "İyi"));
    ASSERT_TRUE(ekle(0, 49, "Zayıf"));
    // The store is read directly to pin its format: one JSON object per range, in the order of
    // adding. Sorting happens on loading and leaves this order alone.
    const std::optional<QStringList> yazilan = TercihDeposu::getStringList(BasariAraligiServis::anahtar);
    ASSERT_TRUE(yazilan);
    EXPECT_EQ(*yazilan, (QStringList{R"({"a":50,"b":100,"c":"İyi"})", R"({"a":0,"b":49,"c":"Zayıf"})"}));

    // A fresh process labels students without any control having loaded the list.
    ayarlar.yenidenBaslat();
    servis()._sifirla();
    // No listele call comes before this lookup, so the lookup itself has to load the stored
    // ranges; the next line shows they arrive sorted.
    EXPECT_EQ(servis().getBasariDurumu(40), "Zayıf");
    EXPECT_EQ(etiketler(), (QStringList{"Zayıf", "İyi"}));

    // A stored entry lacking a key loads with 0 or "" for it; a non-object entry is skipped.
    ASSERT_TRUE(TercihDeposu::setStringList(BasariAraligiServis::anahtar, {R"({"c":"K"})", "[1]", R"({"a":3,"b":"x"})"}));
    QCoro::waitFor(servis().listele());
    ASSERT_EQ(servis().basariAraliklari.size(), 2u);
    EXPECT_EQ(servis().basariAraliklari[0], (BasariAraligiData{0, 0, "K"}));
    EXPECT_EQ(servis().basariAraliklari[1], (BasariAraligiData{3, 0, ""}));

    // An unreadable value loads empty and stays stored until a range changes.
    ASSERT_TRUE(TercihDeposu::setString(BasariAraligiServis::anahtar, "{bozuk"));
    QCoro::waitFor(servis().listele());
    EXPECT_TRUE(servis().basariAraliklari.empty());
    EXPECT_EQ(TercihDeposu::getString(BasariAraligiServis::anahtar), std::optional<QString>("{bozuk"));
    ASSERT_TRUE(ekle(1, 2, "Yeni"));
    EXPECT_EQ(TercihDeposu::getStringList(BasariAraligiServis::anahtar), std::optional<QStringList>(QStringList{R"({"a":1,"b":2,"c":"Yeni"})"}));
}

TEST_F(BasariAraligiTest, ChipEditorWithScriptedDialogs)
{
    EkranTestOrtami ortam;
    ortam.bosEkranAc();
    // The range is put straight into the store, so the widget has to load it by itself.
    ASSERT_TRUE(TercihDeposu::setStringList(BasariAraligiServis::anahtar, {R"({"a":85,"b":100,"c":"A"})"}));
    sa::SinavAnalizRapor rapor(std::make_shared<KagitServis>());
    au::BasariAraligiWidget w(rapor);
    // Hidden by default: no editor, but the ranges are loaded.
    EXPECT_EQ(rapor.getAyarInt(4, 1), 1);
    EXPECT_TRUE(w.cipMetinleri().isEmpty());
    EXPECT_EQ(etiketler(), (QStringList{"A"}));
    EXPECT_FALSE(w.findChild<QPushButton*>("ekle"));

    QCoro::waitFor(w.setGorunurluk(0));
    EXPECT_EQ(rapor.getAyarInt(4, 1), 0);
    EXPECT_EQ(w.cipMetinleri(), (QStringList{"85-100 A"}));
    ASSERT_TRUE(QTest::qWaitFor([&] { return w.findChildren<QPushButton*>("cip").size() == 1; }));
    // Taking value(0) of an empty list gives a null pointer, which the next line reports as a
    // failure instead of reading beyond the list.
    auto* sil = w.findChildren<QToolButton*>("cipSil").value(0);
    ASSERT_TRUE(sil);
    EXPECT_FALSE(sil->accessibleName().isEmpty());

    // The answer is queued before the click handler runs, since the handler waits for its dialog
    // to be answered.
    ortam.dialog->cevapUret(yaz(QStringList{"0", "49", "B"}));
    QCoro::waitFor(w.ekleTiklandi());
    EXPECT_EQ(w.cipMetinleri(), (QStringList{"0-49 B", "85-100 A"}));
    ortam.dialog->cevapUret(yaz(QStringList{"80", "100", "A"}));
    QCoro::waitFor(w.duzenleTiklandi({85, 100, "A"}));
    // Each build reloads: the edited range is sorted into place.
    EXPECT_EQ(w.cipMetinleri(), (QStringList{"0-49 B", "80-100 A"}));
    ortam.dialog->reddet();
    // A refused confirmation leaves both chips; the same call succeeds once the dialog accepts.
    QCoro::waitFor(w.silTiklandi({0, 49, "B"}));
    EXPECT_EQ(w.cipMetinleri().size(), 2);
    ortam.dialog->kabulEt();
    QCoro::waitFor(w.silTiklandi({0, 49, "B"}));
    EXPECT_EQ(w.cipMetinleri(), (QStringList{"80-100 A"}));
    QCoro::waitFor(w.setGorunurluk(1));
    EXPECT_TRUE(w.cipMetinleri().isEmpty());
}

// ---------------------------------------------------------------- the engine, in memory

std::shared_ptr<CevapAnahtariEntity> analizAnahtar(int64_t id, int64_t soru, int64_t h, double k, int64_t l)
{
    auto x = std::make_shared<CevapAnahtariEntity>();
    x->a = id;
    x->f = soru;
    x->h = h;
    x->k = k;
    x->l = l;
    return x;
}

// Builds a paper with one result. Each mark becomes an answer with its zero-based position and its
// one-based question number. A mark of nullopt still adds an answer, just with no option in it,
// which differs from a question missing at the end of the list.
KagitPtr analizKagit(std::optional<QString> sinif, const QString& numara, const QString& ad,
                     std::vector<std::optional<int64_t>> isaretler, std::optional<double> puan = std::nullopt)
{
    auto k = std::make_shared<KagitEntity>();
    k->e = std::move(sinif);
    k->f = numara;
    k->d = ad;
    SonucEntity s;
    int sira = 0;
    for (const auto& i : isaretler) {
        ++sira;
        std::vector<int64_t> v;
        if (i)
            v.push_back(*i);
        s.yanitlar.emplace_back(sira - 1, sira, v);
    }
    s.m = puan.value_or(0);
    k->sonuclar.push_back(s);
    return k;
}

// A general form's working set in memory: key entries as given.
std::shared_ptr<KagitServis> analizCalismaKumesi(std::vector<std::shared_ptr<CevapAnahtariEntity>> anahtarlar,
                                                 std::vector<KagitPtr> kagitlar)
{
    // Fills the working set directly, so the engine can be run without a database or a stored
    // exam.
    auto k = std::make_shared<KagitServis>();
    k->cevapServis = std::make_shared<CevapServis>();
    k->cevapServis->optikForm.f = 1;
    OptikFormAlanEntity alan;
    alan.m = 5;
    alan.d = 0;
    k->cevapServis->optikForm.alanlar = {alan};
    k->cevapServis->cevapAnahtarlari = std::move(anahtarlar);
    k->kagitlar = std::move(kagitlar);
    return k;
}

// Open-ended entries: one additional entry per point up to the maximum.
void analizAcikUclu(std::vector<std::shared_ptr<CevapAnahtariEntity>>& l, int64_t soru, int64_t maks, int64_t& id)
{
    // Bit i carries i points, and a mark of index n selects bit n + 1, so index 0 earns 1 and
    // index 6 earns 7. The id is passed by reference and raised before use: the entries get
    // running ids from 1 up, never the 0 that marks an unstored entry.
    for (int64_t i = 1; i <= maks; ++i)
        l.push_back(analizAnahtar(++id, soru, int64_t(1) << i, double(i), 1));
}

TEST(SinavAnalizServisTest, MaximaLeaveOutTheCachesDefaultEntries)
{
    std::vector<std::shared_ptr<CevapAnahtariEntity>> l;
    int64_t id = 0;
    // The default entry is worth more than the open-ended ones, 20 against 10, so counting it by
    // mistake would show up in each maximum.
    for (int64_t soru = 1; soru <= 5; ++soru) {
        // The cache's unstored primary entry, worth 100 / 5.
        l.push_back(analizAnahtar(0, soru, 0, 20, 0));
        analizAcikUclu(l, soru, 10, id);
    }
    // The list is passed by value, so adding question 6 below does not reach this service; the
    // second service is built for that.
    sa::SinavAnalizServis s(analizCalismaKumesi(l, {}));
    const sa::SinavAnalizMaksimumlar m = s.getMaksimumlar();
    EXPECT_EQ(m, (sa::SinavAnalizMaksimumlar{{1, 10}, {2, 10}, {3, 10}, {4, 10}, {5, 10}}));
    // Five questions of 10 points give the exam total of 50.
    EXPECT_DOUBLE_EQ(s.getSinavToplam(m), 50);
    // A stored primary entry counts.
    l.push_back(analizAnahtar(99, 6, 1 << 2, 20, 0));
    sa::SinavAnalizServis s2(analizCalismaKumesi(l, {}));
    EXPECT_EQ(s2.getMaksimumlar().at(6), 20);
    // A working set without papers gives no classes, not one empty class.
    EXPECT_TRUE(s.hesapla(true, true, "2").empty());
}

TEST(SinavAnalizServisTest, EarnedPointsAndCells)
{
    TestAyarOrtami ayarlar;
    std::vector<std::shared_ptr<CevapAnahtariEntity>> l;
    int64_t id = 0;
    // Question 1: multiple choice, C correct for 5 points; 2: open-ended up to 10; 3: no key set.
    l.push_back(analizAnahtar(++id, 1, int64_t(1) << 3, 5, 0));
    analizAcikUclu(l, 2, 10, id);
    l.push_back(analizAnahtar(0, 3, 0, 1, 0));
    // Ali marks C, index 6 and B. Can marks B and index 11, which lies beyond the ten entries of
    // question 2, and has no third answer. Eda has a single answer with no option chosen.
    auto k = analizCalismaKumesi(l, {analizKagit("8-A", "7", "Ali Er", {2, 6, 1}, 12),
                                     analizKagit("8-A", "8", "Can Ay", {1, 11}, 0),
                                     analizKagit("8-A", "9", "Eda Su", {std::nullopt}, 0)});
    sa::SinavAnalizRapor rapor(k);
    sa::SinavAnalizServis& s = rapor.dataServis;
    const auto& siniflar = s.hesapla(true, true, "5");
    ASSERT_EQ(siniflar.size(), 1u);
    const auto& o = siniflar[0].ogrenciler;
    ASSERT_EQ(o.size(), 3u);
    // A correct C earns the entry's points, not its index; index 6 of an open-ended key earns 7.
    EXPECT_EQ(o[0].getSoruPuan(1), 5);
    EXPECT_EQ(o[0].getSoruPuan(2), 7);
    EXPECT_EQ(o[0].getSoruPuan(3), 0);
    EXPECT_DOUBLE_EQ(o[0].puan, 12);
    // Wrong choice and an index beyond the key earn 0.
    EXPECT_EQ(o[1].getSoruPuan(1), 0);
    EXPECT_EQ(o[1].getSoruPuan(2), 0);
    EXPECT_FALSE(o[1].getSoruPuan(3));
    // Question 1 averages 5 / 3 = 1.67 and shows 2; question 2 averages 7 / 3 = 2.33 and shows 2
    // as well.
    EXPECT_EQ(siniflar[0].soruOrtalamalari, (std::map<int64_t, int64_t>{{1, 2}, {2, 2}, {3, 0}}));
    // Maxima 5, 10 and 0, from the unrounded averages: 5 / 3 of 5 is 33 %, 7 / 3 of 10 is 23 %,
    // a maximum of 0 gives 0.
    EXPECT_EQ(siniflar[0].soruYuzdeleri, (std::map<int64_t, int64_t>{{1, 33}, {2, 23}, {3, 0}}));

    // One cell per header question; a question the paper did not answer stays empty.
    rapor.siniflar = siniflar;
    const TabloData t = rapor.getTablo(siniflar[0]);
    ASSERT_EQ(t.satirlar.size(), 4);
    // The first three columns hold the row number, the student number and the name, so the
    // question columns begin at index 3.
    EXPECT_EQ(t.satirlar[0].mid(3), (QStringList{"1", "2", "3", DilGenel::inst().puan()}));
    EXPECT_EQ(t.satirlar[2].mid(3), (QStringList{"0", "0", "", "0"}));
    // Eda's unmarked first question counts as answered with nothing and shows 0, while questions 2
    // and 3 have no answer record and stay empty.
    EXPECT_EQ(t.satirlar[3].mid(3), (QStringList{"0", "", "", "0"}));
}

// 40 questions of 2.5 points (100 / 40): the maxima, the points and the averages stay as they
// are and only the shown figures are rounded, so a class averaging 80 points shows 80 %.
TEST(SinavAnalizServisTest, PointsThatAreNotWholeKeepTheirShare)
{
    TestAyarOrtami ayarlar;
    std::vector<std::shared_ptr<CevapAnahtariEntity>> l;
    for (int64_t soru = 1; soru <= 40; ++soru)
        l.push_back(analizAnahtar(soru, soru, int64_t(1) << 3, 2.5, 0));
    // Marks C (index 2) where correct and A where wrong; 32 correct answers each, 80 points.
    auto isaretler = [](auto dogru) {
        std::vector<std::optional<int64_t>> v;
        for (int soru = 1; soru <= 40; ++soru)
            v.push_back(dogru(soru) ? 2 : 0);
        return v;
    };
    // Both students have 32 right answers but differ at the edges: question 32 is right for Ali
    // alone, question 40 for Can alone, and question 35 for neither. This gives one sample for
    // each average checked below.
    auto k = analizCalismaKumesi(
        l, {analizKagit("8-A", "1", "Ali", isaretler([](int s) { return s <= 32; }), 80),
            analizKagit("8-A", "2", "Can", isaretler([](int s) { return s <= 31 || s == 40; }), 80)});
    sa::SinavAnalizRapor rapor(k);
    const auto& siniflar = rapor.dataServis.hesapla(true, true, "2");
    ASSERT_EQ(siniflar.size(), 1u);
    const sa::SinavAnalizSinifData& c = siniflar[0];
    EXPECT_DOUBLE_EQ(rapor.dataServis.getMaksimumlar().at(7), 2.5);
    // The total must come from the exact maxima: 40 times 2.5 is 100. Rounding each to 3 first
    // would give 120 and turn 80 points into 67 %.
    EXPECT_DOUBLE_EQ(rapor.dataServis.getSinavToplam(rapor.dataServis.getMaksimumlar()), 100);
    EXPECT_EQ(c.ogrenciler[0].getSoruPuan(1), 2.5);
    EXPECT_EQ(c.ortalama, 80);
    EXPECT_EQ(c.basariYuzdesi, 80) << "80 of 100 points, not of 40 maxima rounded up to 3";
    struct Soru {
        int64_t no, ortalama, yuzde;
    };
    // Both right: 2.5 shows 3 and 100 %; one of two: 1.25 shows 1 and 50 %; none: 0.
    for (const Soru& q : {Soru{1, 3, 100}, Soru{32, 1, 50}, Soru{40, 1, 50}, Soru{35, 0, 0}}) {
        SCOPED_TRACE(q.no);
        EXPECT_EQ(c.soruOrtalamalari.at(q.no), q.ortalama);
        EXPECT_EQ(c.soruYuzdeleri.at(q.no), q.yuzde);
    }
    // On the table: whole points in the cells, 80 % in the summary.
    rapor.setYuzdeGorunumType(0);
    const TabloData t = rapor.getTablo(c);
    EXPECT_EQ(t.satirlar[1][3], "3") << "2.5 points shown whole, halves away from zero";
    // Offsets differ between the two tables. Student rows have three leading columns, so index 35
    // is question 33, which nobody had right; summary rows have one, so index 32 below is question
    // 32, with one of two right.
    EXPECT_EQ(t.satirlar[1][3 + 32], "0");
    EXPECT_EQ(t.ozetSatirlar[2].last(), StringExtension::toYuzdeDil("80", true));
    EXPECT_EQ(t.ozetSatirlar[2][32], StringExtension::toYuzdeDil("50", true));
    EXPECT_EQ(t.ozetSatirlar[1].last(), "80");
}

TEST(SinavAnalizServisTest, ClassFiguresRoundHalvesAwayFromZero)
{
    // Builds a class from totals alone, with an exam total of 50, so the class figures can be
    // checked without papers or keys.
    auto sinif = [](std::vector<double> puanlar) {
        sa::SinavAnalizSinifData s;
        for (double p : puanlar) {
            sa::SinavAnalizOgrenciData o;
            o.puan = p;
            s.ogrenciler.push_back(o);
        }
        s.hesapla({{1, 10}}, 50);
        return s;
    };
    // The average 12.5 goes to 13, and -12.5 to -13: halves move away from zero on both sides.
    EXPECT_EQ(sinif({12, 13}).ortalama, 13);
    EXPECT_EQ(sinif({-12, -13}).ortalama, -13);
    // The percentage uses the unrounded average: 12.5 of 50 is 25 %, while the shown 13 would give
    // 26.
    EXPECT_EQ(sinif({12, 13}).basariYuzdesi, 25);
    EXPECT_EQ(sinif({10, 15, 16}).ortalama, 14);
    // The average is 41 / 3 = 13.67; of 50 that is 27.3 %, shown as 27. Starting from the rounded
    // 14 would give 28.
    EXPECT_EQ(sinif({10, 15, 16}).basariYuzdesi, 27);
    sa::SinavAnalizSinifData bos;
    // A class without students has nothing to divide by and must average 0.
    bos.hesapla({{1, 10}}, 50);
    EXPECT_EQ(bos.ortalama, 0);
    sa::SinavAnalizSinifData sifir = sinif({5});
    // An exam total of 0 gives a success rate of 0 instead of a division by zero.
    sifir.hesapla({}, 0);
    EXPECT_EQ(sifir.basariYuzdesi, 0);
}

TEST(SinavAnalizServisTest, SortKeys)
{
    std::vector<std::shared_ptr<CevapAnahtariEntity>> l;
    int64_t id = 0;
    analizAcikUclu(l, 1, 10, id);
    // The names, numbers and points are chosen so that the keys give different orders; the marks
    // 1, 8, 4 and 0 earn the totals 2, 9, 5 and 1.
    auto k = analizCalismaKumesi(l, {analizKagit("B", "10", "Cem", {1}, 2), analizKagit("A", "9", "Ada", {8}, 9),
                                     analizKagit("B", "9", "Ali", {4}, 5), analizKagit("A", "10", "Bora", {0}, 1)});
    sa::SinavAnalizServis s(k);
    // Flattens the result to one string per class, "class:students", so that one comparison covers
    // the order of the classes and the order inside them.
    auto sira = [&](const QString& anahtar, bool artan) {
        QStringList l;
        for (const auto& c : s.hesapla(artan, true, anahtar)) {
            QStringList o;
            for (const auto& x : c.ogrenciler)
                o << x.adSoyad;
            l << c.sinifAd.value_or("-") + ":" + o.join(",");
        }
        return l;
    };
    // Class A: 9 and 1 of 10 -> 50 %; class B: 2 and 5 -> 35 %.
    EXPECT_EQ(sira("3", true), (QStringList{"A:Bora,Ada", "B:Cem,Ali"}));
    EXPECT_EQ(sira("3", false), (QStringList{"B:Ali,Cem", "A:Ada,Bora"}));
    EXPECT_EQ(sira("4", true), sira("3", true));
    // Key 5 puts the classes in order of their success rate, so B with 35 % comes before A with 50
    // %, and the students in order of points.
    EXPECT_EQ(sira("5", true), (QStringList{"B:Cem,Ali", "A:Ada,Bora"}));
    // Key 1 orders the students by name within classes ordered by name.
    EXPECT_EQ(sira("1", true), (QStringList{"A:Ada,Bora", "B:Ali,Cem"}));
    // Numbers in natural order: 9 before 10.
    EXPECT_EQ(sira("2", true), (QStringList{"A:Ada,Bora", "B:Ali,Cem"}));
    EXPECT_EQ(sira("2", false), (QStringList{"B:Cem,Ali", "A:Bora,Ada"}));
    // Not grouped: one record without a name.
    const auto& tek = s.hesapla(true, false, "5");
    ASSERT_EQ(tek.size(), 1u);
    EXPECT_EQ(tek[0].sinifAd, std::nullopt);
    EXPECT_EQ(tek[0].ogrenciler.size(), 4u);
}

// ---------------------------------------------------------------- the open-ended exam

class AcikUcluSinavTest : public ::testing::Test {
protected:
    // The order matters: the exam is stored in the opened database and then loaded from it into
    // the working set that the tests share with their reports.
    void SetUp() override
    {
        testVeritabaniniAc(klasor.path());
        fixture = AcikUcluSinav::olustur();
        ASSERT_TRUE(QCoro::waitFor(kagitServis->setSinav(fixture.sinav)));
        sinav_rapor_test::turkceYukle();
        BasariAraligiServis::inst()._sifirla();
    }
    void TearDown() override
    {
        BasariAraligiServis::inst()._sifirla();
        // One test changes the text direction, which is a general setting, so it goes back to 0
        // here for all of them.
        GenelAyar::inst().ayarServis().setMetinYonu(0);
        Veritabani::inst().kapat();
    }
    // Joins the text of the pages and collapses blanks and line breaks, so that a phrase broken
    // over two lines is still found.
    static QString tumu(const QByteArray& pdf)
    {
        QString s;
        for (int i = 0; i < pdfSayfaAdet(pdf); ++i)
            s += pdfMetin(pdf, i) + "\n";
        return s.simplified();
    }

    TestAyarOrtami ayarlar;
    QTemporaryDir klasor;
    AcikUcluSinav fixture;
    // A new working set is made for each test, so a test may empty its papers without affecting
    // the next.
    std::shared_ptr<KagitServis> kagitServis = std::make_shared<KagitServis>();
};

TEST_F(AcikUcluSinavTest, EngineWorkedByHand)
{
    sa::SinavAnalizServis s(kagitServis);
    // These maxima add up to 50, the total behind the percentages 27 and 66 checked further down.
    EXPECT_EQ(s.getMaksimumlar(), (sa::SinavAnalizMaksimumlar{{1, 10}, {2, 5}, {3, 10}, {4, 10}, {5, 15}}));
    const auto& l = s.hesapla(true, true, "2");
    ASSERT_EQ(l.size(), 2u);
    const sa::SinavAnalizSinifData& a = l[0];
    EXPECT_EQ(a.sinifAd, std::optional<QString>("8-A"));
    ASSERT_EQ(a.ogrenciler.size(), 3u);
    // 101: index 6 earns 7, index 9 beyond question 2's maximum of 5 earns 0.
    EXPECT_EQ(a.ogrenciler[0].numara, "101");
    EXPECT_EQ(a.ogrenciler[0].soruPuanlari,
              (std::vector<std::pair<int64_t, double>>{{1, 7}, {2, 0}, {3, 3}, {4, 0}, {5, 0}}));
    std::vector<double> toplamlar;
    for (const auto& o : a.ogrenciler)
        toplamlar.push_back(o.puan);
    EXPECT_EQ(toplamlar, (std::vector<double>{10, 15, 16}));
    // 7, 8, 8 of 10: 8 and 77 % (23 / 3 of 10, the average unrounded); totals 10, 15, 16 of 50:
    // 14 and 27.
    EXPECT_EQ(a.soruOrtalamalari, (std::map<int64_t, int64_t>{{1, 8}, {2, 2}, {3, 4}, {4, 0}, {5, 0}}));
    EXPECT_EQ(a.soruYuzdeleri, (std::map<int64_t, int64_t>{{1, 77}, {2, 33}, {3, 43}, {4, 0}, {5, 0}}));
    EXPECT_EQ(a.ortalama, 14);
    EXPECT_EQ(a.basariYuzdesi, 27);
    const sa::SinavAnalizSinifData& b = l[1];
    EXPECT_EQ(b.soruOrtalamalari, (std::map<int64_t, int64_t>{{1, 8}, {2, 3}, {3, 6}, {4, 7}, {5, 10}}));
    // 6.5 of 10 shows 7 but is 65 %; 9.5 of 15 shows 10 but is 63 %.
    EXPECT_EQ(b.soruYuzdeleri, (std::map<int64_t, int64_t>{{1, 80}, {2, 60}, {3, 60}, {4, 65}, {5, 63}}));
    // Class 8-B averages 33 of 50 points, which is 66 %.
    EXPECT_EQ(b.ortalama, 33);
    EXPECT_EQ(b.basariYuzdesi, 66);
}

TEST_F(AcikUcluSinavTest, CourseBoundExamUsesTheExamTotal)
{
    // The fixture's database has to be closed before another one is opened, because Veritabani is
    // a single shared instance.
    Veritabani::inst().kapat();
    QTemporaryDir diger;
    testVeritabaniniAc(diger.path());
    const SinavFixture f = SinavFixture::deneme1();
    auto k = std::make_shared<KagitServis>();
    ASSERT_TRUE(QCoro::waitFor(k->setSinav(f.sinav)));
    sa::SinavAnalizServis s(k);
    // An exam bound to courses yields no maxima per question, and with that no question averages
    // and no question points for its students.
    EXPECT_TRUE(s.getMaksimumlar().empty());
    const double toplam = k->cevapServis->getSinavToplamPuan();
    ASSERT_GT(toplam, 0);
    // When no maxima are given, the total falls back to the one the answer service reports for the
    // exam.
    EXPECT_DOUBLE_EQ(s.getSinavToplam({}), toplam);
    const auto& l = s.hesapla(true, false, "2");
    ASSERT_EQ(l.size(), 1u);
    EXPECT_TRUE(l[0].soruOrtalamalari.empty());
    double t = 0;
    for (const auto& o : l[0].ogrenciler) {
        t += o.puan;
        EXPECT_TRUE(o.soruPuanlari.empty());
    }
    // The expected value follows the engine's order of work: average the raw points, take the
    // share of the total, and round once at the end.
    EXPECT_EQ(l[0].basariYuzdesi, sa::sinavAnalizYuvarla(100.0 * t / double(l[0].ogrenciler.size()) / toplam));
    EXPECT_GT(l[0].basariYuzdesi, 0);
}

TEST_F(AcikUcluSinavTest, TablesStatusColumnAndPercentSign)
{
    au::AcikUcluSinavRapor r(kagitServis);
    EXPECT_EQ(r.ayarGrupId(), 54);
    EXPECT_EQ(r.raporAd(), Dil::inst().acikUcluSinavAnaliz());
    EXPECT_EQ(r.getRaporlananAd(), "Açık Uçlu Deneme");
    EXPECT_EQ(r.yuzdeGorunumType(), 1);
    // The setting widgets come as plain pointers without a parent to free them, so the test
    // deletes each list itself.
    AyarWidgetListe d = r.getDataAyarlari(true);
    EXPECT_EQ(d.size(), 6u);
    qDeleteAll(d);
    AyarWidgetListe o = r.getOzelAyarlar();
    ASSERT_EQ(o.size(), 4u);
    EXPECT_TRUE(dynamic_cast<au::BasariAraligiWidget*>(o[3]));
    qDeleteAll(o);

    // Tables exist only after setIcerik, and a setting changed later does not reach them until it
    // runs again; the calls further down repeat it for this reason.
    QCoro::waitFor(r.setIcerik());
    ASSERT_EQ(r.tablolar.liste().size(), 2u);
    // A copy, because the next setIcerik fills the report's list anew.
    TabloData t = r.tablolar.liste()[0];
    const DilGenel& g = DilGenel::inst();
    EXPECT_EQ(t.getBaslik(), "8-A");
    // Without the status column a row has nine cells: three leading ones, five questions and the
    // total.
    EXPECT_EQ(t.satirlar[0], (QStringList{g.no(), g.ogrenciNumara(), g.adSoyad(), "1", "2", "3", "4", "5", g.puan()}));
    EXPECT_EQ(t.satirlar[1], (QStringList{"1", "101", "Ada Yıldız", "7", "0", "3", "0", "0", "10"}));
    EXPECT_EQ(t.hizalamalar.size(), 9);
    EXPECT_EQ(t.ozetSatirlar[0], (QStringList{"8-A", "1", "2", "3", "4", "5", g.puan()}));
    EXPECT_EQ(t.ozetSatirlar[1], (QStringList{g.ortalama(), "8", "2", "4", "0", "0", "14"}));
    EXPECT_EQ(t.ozetSatirlar[2], (QStringList{g.yuzde(), "77", "33", "43", "0", "0", "27"}));
    EXPECT_EQ(t.ozetHizalamalar.front(), HizalamaType::sol);
    EXPECT_EQ(t.ozetHizalamalar.back(), HizalamaType::sag);

    // The status column only at own setting 4 = 0; the percent sign by -17 and the direction.
    ASSERT_TRUE(QCoro::waitFor(BasariAraligiServis::inst().ekle({15, 50, "Geçti"})));
    r.setAyarInt(4, 0);
    r.setYuzdeGorunumType(0);
    QCoro::waitFor(r.setIcerik());
    t = r.tablolar.liste()[0];
    EXPECT_EQ(t.satirlar[0].back(), g.durum());
    EXPECT_EQ(t.satirlar[1].back(), g.tanimsiz());
    EXPECT_EQ(t.satirlar[2].back(), "Geçti");
    EXPECT_EQ(t.ozetSatirlar[2][1], "%77");
    // Direction 2 moves the percent sign behind the digits; the same figure changes from "%77" to
    // "77%".
    GenelAyar::inst().ayarServis().setMetinYonu(2);
    QCoro::waitFor(r.setIcerik());
    EXPECT_EQ(r.tablolar.liste()[0].ozetSatirlar[2][1], "77%");

    // Ungrouped: one table without a class name.
    r.setGruplandirmaType(0);
    QCoro::waitFor(r.setIcerik());
    ASSERT_EQ(r.tablolar.liste().size(), 1u);
    EXPECT_EQ(r.tablolar.liste()[0].getBaslik(), "");
    EXPECT_EQ(r.tablolar.liste()[0].ozetSatirlar[0][0], "");
}

// The word `sag` standing right of the word `sol` on one line of the page, with `sol`'s box first.
std::optional<std::pair<QRectF, QRectF>> sinavAnalizYanYana(const QList<PdfKelime>& k, const QString& sol,
                                                            const QString& sag)
{
    // Two words count as one line when their centres differ by less than 2 points in height, and
    // the second must start right of where the first ends. This keeps a match away from the same
    // words used elsewhere on the page. The first pair found is returned, or nothing.
    for (const PdfKelime& a : k)
        for (const PdfKelime& b : k)
            if (a.yazi == sol && b.yazi == sag && std::abs(a.kutu.center().y() - b.kutu.center().y()) < 2 &&
                b.kutu.left() > a.kutu.right())
                return std::pair{a.kutu, b.kutu};
    return std::nullopt;
}

// The left edges of the outcome and success-range tables' columns, read back: 1 : 8 and 2 : 1 : 1
// of the printable width (56.69 points of margin each side).
void acikUcluSutunOranlari(const QByteArray& pdf)
{
    const Dil& dil = Dil::inst();
    const DilGenel& g = DilGenel::inst();
    // 595.28 points is the width of an A4 page; less the two margins, 481.9 remain for the tables.
    const double sol = 56.69, genislik = 595.28 - 2 * sol;
    bool kazanim = false, aralik = false;
    for (int p = 1; p <= pdfSayfaAdet(pdf); ++p) {
        const QList<PdfKelime> k = pdfKelimeler(pdf, p);
        // Header "Soru | Kazanım": the question centred in its ninth, the outcome 5 points in.
        if (const auto h = sinavAnalizYanYana(k, dil.soru(), dil.kazanim())) {
            kazanim = true;
            // The question column is one ninth of the width, so its centre lies at one eighteenth:
            // 56.69 + 26.77 = 83.46. The outcome starts after the full ninth plus 5 points, at
            // about 115.2.
            EXPECT_NEAR(h->first.center().x(), sol + genislik / 18, 1);
            EXPECT_NEAR(h->second.left(), sol + genislik / 9 + 5, 1);
        }
        // Header "Başarı Aralığı | Adet | Yüzde": the counts centred in the third quarter, the
        // shares in the fourth.
        if (const auto h = sinavAnalizYanYana(k, g.adet(), g.yuzde())) {
            aralik = true;
            // With shares of 2 : 1 : 1, the counts span from one half to three quarters of the
            // width and centre at 5/8, about 357.9; the percentages centre at 7/8, about 478.3.
            EXPECT_NEAR(h->first.center().x(), sol + genislik * 5 / 8, 1);
            EXPECT_NEAR(h->second.center().x(), sol + genislik * 7 / 8, 1);
        }
    }
    // The positions are checked just where a header is found, so these flags are needed to fail a
    // PDF that lacks either table.
    EXPECT_TRUE(kazanim) << "no outcome table";
    EXPECT_TRUE(aralik) << "no success-range table";
}

// The open-ended analysis writes its own PDF on every output, whatever the PDF setting says and
// also without classes; its outcome and range tables share the width 1 : 8 and 2 : 1 : 1.
TEST_F(AcikUcluSinavTest, OwnPdfOnEveryOutputWithItsColumnShares)
{
    au::AcikUcluSinavRapor r(kagitServis);
    r.setIsPdf(false);
    // The success-range table is hidden by default; without this setting the column check would
    // find no such header.
    r.setAyarInt(4, 0);
    QCoro::waitFor(r.setIcerik());
    const QList<DosyaData> l = QCoro::waitFor(r.getStandartDosya(RaporDosyaType::pdf));
    ASSERT_EQ(l.size(), 1);
    ASSERT_TRUE(l[0].bytes);
    acikUcluSutunOranlari(*l[0].bytes);

    // The report shares this working set, so emptying it here is enough for a new report to have
    // no classes.
    kagitServis->kagitlar.clear();
    au::AcikUcluSinavRapor bos(kagitServis);
    QCoro::waitFor(bos.setIcerik());
    EXPECT_TRUE(bos.siniflar.empty());
    const QList<DosyaData> b = QCoro::waitFor(bos.getStandartDosya(RaporDosyaType::pdf));
    ASSERT_EQ(b.size(), 1) << "a PDF without class content";
    EXPECT_FALSE(pdfMetin(*b[0].bytes).contains(DilGenel::inst().ortalama()));
}

TEST_F(AcikUcluSinavTest, TotalShowsTheCeilingAndIsBandedByTheNearest)
{
    // Neighbouring ranges, split between 41 and 42, show which rounding was used: 41.2 is
    // displayed as 42 but is banded as 41 and so gets K, not L.
    ASSERT_TRUE(QCoro::waitFor(BasariAraligiServis::inst().ekle({41, 41, "K"})));
    ASSERT_TRUE(QCoro::waitFor(BasariAraligiServis::inst().ekle({42, 100, "L"})));
    au::AcikUcluSinavRapor r(kagitServis);
    r.setAyarInt(4, 0);
    // A class filled by hand, without question points, gives a row with no question columns:
    // number in the list, student number, name, total and status.
    sa::SinavAnalizSinifData s;
    sa::SinavAnalizOgrenciData o;
    o.numara = "5";
    o.adSoyad = "Deneme Kişi";
    o.puan = 41.2;
    s.ogrenciler = {o};
    const TabloData t = r.getTablo(s);
    EXPECT_EQ(t.satirlar[1], (QStringList{"1", "5", "Deneme Kişi", "42", "K"}));
}

TEST_F(AcikUcluSinavTest, PdfBlocksPerClassInOrder)
{
    ASSERT_TRUE(QCoro::waitFor(BasariAraligiServis::inst().ekle({15, 50, "Geçti"})));
    au::AcikUcluSinavRapor r(kagitServis);
    r.setIsPdf(true);
    r.setAyarInt(4, 0);
    QCoro::waitFor(r.setIcerik());
    // This report produces no Excel file of its own through this call; the pdf type is the one
    // that returns a file.
    EXPECT_TRUE(QCoro::waitFor(r.getStandartDosya(RaporDosyaType::excel)).isEmpty());
    const QList<DosyaData> l = QCoro::waitFor(r.getStandartDosya(RaporDosyaType::pdf));
    ASSERT_EQ(l.size(), 1);
    EXPECT_EQ(l[0].ad, Dil::inst().acikUcluSinavAnaliz());
    ASSERT_TRUE(l[0].bytes);
    const QByteArray& pdf = *l[0].bytes;
    // The classes in order: the second begins on a new page, and no page follows the last class.
    const int sayfa = pdfSayfaAdet(pdf);
    ASSERT_GE(sayfa, 2);
    int ikinciBas = 0;
    // Looks for the page with a student of 8-B and stops at the first hit, since the condition
    // ends the loop once a page is set.
    for (int i = 1; i <= sayfa && !ikinciBas; ++i)
        if (pdfMetin(pdf, i).contains("Deniz Aksoy"))
            ikinciBas = i;
    ASSERT_GT(ikinciBas, 1);
    // The heading "8-B" must not stand at the foot of the page before; it has to move to the new
    // page with its students.
    EXPECT_FALSE(pdfMetin(pdf, ikinciBas - 1).contains("8-B"));
    const DilGenel& g = DilGenel::inst();
    const Dil& dil = Dil::inst();
    // The standard deviation belongs to the last block of a class, so finding it on the last page
    // shows that no empty page follows.
    EXPECT_TRUE(pdfMetin(pdf, sayfa).contains(g.standartSapma()));
    QString bir;
    for (int i = 1; i < ikinciBas; ++i)
        bir += pdfMetin(pdf, i) + "\n";
    bir = bir.simplified();
    // Totals 10, 15 and 16 are the source of these figures: two of three reach 15, hence 2 and 67;
    // the mean is 41 / 3 = 13.67, the median 15 and the range 6. Each total occurs once, so all
    // three are listed as the mode. The deviation divides by n - 1: the square root of 20.67 / 2
    // is 3.21.
    sinav_rapor_test::sirayla(bir, {"Açık Uçlu Deneme", dil.acikUcluSinavAnaliz(), "8-A", "Ada Yıldız", g.ortalama(),
                                    g.yuzde(), "% 100", dil.soru(), dil.kazanim(), "Olasılık", dil.basariAraligi(),
                                    "Geçti", "2", "67", g.itemSayisi(g.ogrenci()), g.enDusukPuan(), g.enYuksekPuan(),
                                    "3", "10.0", "16.0", g.aritmetikOrtalama(), "13.67", "15.0", "10 , 15 , 16",
                                    g.standartSapma(), g.ranj(), "3.21", "6.0", "6.0"});
    QString iki;
    for (int i = ikinciBas; i <= sayfa; ++i)
        iki += pdfMetin(pdf, i) + "\n";
    iki = iki.simplified();
    EXPECT_FALSE(iki.contains("Ada Yıldız"));
    // Both students of 8-B reach the range, hence 2 and 100.
    sinav_rapor_test::sirayla(iki, {"8-B", "Deniz Aksoy", "Olasılık", "Geçti", "2", "100", g.aritmetikOrtalama(), "33.0"});

    // Own settings at their defaults but 4: no success-range table; all hidden: the tables alone.
    r.setAyarInt(4, 1);
    // No setIcerik comes between the changed setting and this output: the PDF reads the settings
    // that choose its blocks while it is being written, unlike the tables.
    const QString varsayilan = tumu(*QCoro::waitFor(r.getStandartDosya(RaporDosyaType::pdf))[0].bytes);
    EXPECT_FALSE(varsayilan.contains(dil.basariAraligi()));
    EXPECT_TRUE(varsayilan.contains("Olasılık"));
    for (int id : {1, 2, 3})
        r.setAyarInt(id, 1);
    // Own settings 1 to 3 each hide a block when set to 1: the outcomes, the chart and the
    // statistics are gone, and the student tables remain.
    const QString yalin = tumu(*QCoro::waitFor(r.getStandartDosya(RaporDosyaType::pdf))[0].bytes);
    EXPECT_FALSE(yalin.contains("Olasılık"));
    EXPECT_FALSE(yalin.contains("% 100"));
    EXPECT_FALSE(yalin.contains(g.enDusukPuan()));
    EXPECT_TRUE(yalin.contains("Deniz Aksoy"));

    // One file per class, named by the class; the exam's name first when detailed.
    r.setIsGruplarIcinFarkliDosya(true);
    r.setIsDosyaAdiniDetaylandir(true);
    const QList<DosyaData> ayri = QCoro::waitFor(r.getStandartDosya(RaporDosyaType::pdf));
    ASSERT_EQ(ayri.size(), 2);
    EXPECT_EQ(ayri[0].ad, "8-A Açık Uçlu Deneme " + dil.acikUcluSinavAnaliz());
    EXPECT_EQ(ayri[1].ad, "8-B Açık Uçlu Deneme " + dil.acikUcluSinavAnaliz());
    // Each class file must be shorter than the joint file, which shows that the pages were split
    // and not repeated.
    for (const DosyaData& d : ayri)
        EXPECT_LT(pdfSayfaAdet(*d.bytes), sayfa);
    // Ungrouped: the one file's name drops the leading blank.
    r.setGruplandirmaType(0);
    r.setIsDosyaAdiniDetaylandir(false);
    // Grouping shapes the tables and classes, so this change needs a new setIcerik before the file
    // is requested.
    QCoro::waitFor(r.setIcerik());
    const QList<DosyaData> duz = QCoro::waitFor(r.getStandartDosya(RaporDosyaType::pdf));
    ASSERT_EQ(duz.size(), 1);
    EXPECT_EQ(duz[0].ad, dil.acikUcluSinavAnaliz());
}

// Every output of a run at each masking level and field list.
TEST_F(AcikUcluSinavTest, MaskingReachesEveryOutput)
{
    // Surnames are searched, not first names; the masked form checked at the end still keeps the
    // first two letters of one.
    const QStringList adlar{"Yıldız", "Kılıç", "Doğan", "Aksoy", "Tuna"};
    const QStringList numaralar{"101", "102", "103", "201", "202"};
    struct Vaka {
        int seviye;
        const char* alanlar;
        bool adGorunur, numaraGorunur;
    };
    // Field 1 is the name and field 2 the number. The first case lists both fields at level -1 and
    // expects them visible, so the level alone can switch masking off.
    for (const Vaka& v : {Vaka{-1, "1,2", true, true}, Vaka{2, "1", false, true}, Vaka{2, "2", true, false},
                          Vaka{2, "1,2", false, false}}) {
        SCOPED_TRACE(std::to_string(v.seviye) + " " + v.alanlar);
        au::AcikUcluSinavRapor r(kagitServis);
        r.setGizlemeType(v.seviye);
        r.setGizlenecekListe(v.alanlar);
        r.setIsPdf(true);
        r.setIsText(true);
        r.setIsCsv(true);
        r.setIsExcel(true);
        // Zipping is off so that each format arrives as a file of its own whose text can be read.
        r.setIsZip(false);
        r.setIsGruplarIcinFarkliDosya(true);
        Gozlenebilir<bool> mesgul(true);
        RaporServis servis(mesgul, r);
        const QList<DosyaData> dosyalar = QCoro::waitFor(servis._dosyalariOlustur());
        QString hepsi;
        QSet<QString> uzantilar;
        for (const DosyaData& d : dosyalar) {
            ASSERT_TRUE(d.bytes);
            const QString uzanti = d.uzanti.value_or(QString());
            uzantilar.insert(uzanti);
            // File names are collected too, since a name or number could also appear there.
            hepsi += d.ad.value_or(QString()) + "\n";
            if (uzanti == "pdf") {
                hepsi += tumu(*d.bytes);
            } else if (uzanti == "xlsx") {
                const auto okunan = ExcelOkuyucu::oku(*d.bytes, 0);
                ASSERT_TRUE(okunan.sayfalar);
                for (const auto& s : *okunan.sayfalar)
                    for (const QStringList& satir : s.satirlar)
                        hepsi += satir.join(" ") + "\n";
            } else {
                hepsi += QString::fromUtf8(*d.bytes);
            }
        }
        // The absence of a name proves something only if each format was really written, so the
        // four extensions are checked first.
        EXPECT_EQ(uzantilar, (QSet<QString>{"pdf", "txt", "csv", "xlsx"}));
        // The comparison works both ways: a visible field must be found, and a hidden one must be
        // found nowhere.
        for (const QString& a : adlar)
            EXPECT_EQ(hepsi.contains(a), v.adGorunur) << a.toStdString();
        for (const QString& n : numaralar)
            EXPECT_EQ(hepsi.contains(n), v.numaraGorunur) << n.toStdString();
        if (!v.adGorunur) {
            // The name is masked and not dropped: "Yıldız" leaves "Yı***" behind.
            EXPECT_TRUE(hepsi.contains("Yı***")) << hepsi.toStdString();
        }
    }
}

TEST_F(AcikUcluSinavTest, ClassUnknownToTheStatisticsShowsZeros)
{
    sa::SinavAnalizRapor r(kagitServis);
    QCoro::waitFor(r.setIcerik());
    ASSERT_FALSE(r.siniflar.empty());
    std::vector<sa::SinavAnalizSinifData> l{r.siniflar[0]};
    // The class keeps its students but gets a name that the statistics have no entry for. Its
    // figures must then fall back to 0, and the mode to "-", without failing.
    l[0].sinifAd = "Yok";
    const PdfDokuman d = r.dokuman(l, std::nullopt, {{1, "Olasılık"}, {2, ""}}, {});
    const std::optional<QByteArray> bayt = d.kaydet();
    ASSERT_TRUE(bayt);
    const QString m = pdfMetin(*bayt, 0).simplified();
    const DilGenel& g = DilGenel::inst();
    sinav_rapor_test::sirayla(m, {Dil::inst().soru(), "1", "Olasılık", "2", g.itemSayisi(g.ogrenci()), g.enDusukPuan(),
                                  g.enYuksekPuan(), "0", "0.0", "0.0", g.aritmetikOrtalama(), g.medyan(), g.mod(), "0.0",
                                  "0.0", "-", g.standartSapma(), g.ranj(), "0.0", "0.0", "0.0"});
}

// The exam list's entry runs the real settings screen in a window; the files follow.
class AcikUcluSinavDosyaTest : public AcikUcluSinavTest {};

TEST_F(AcikUcluSinavDosyaTest, ExamListEntryWritesTheFiles)
{
    EkranTestOrtami ortam;
    ortam.kap.resize(900, 900);
    ortam.kap.show();
    RaporEkran::rotalariKaydet();
    ortam.bosEkranAc();
    // The hook decides which report the list entry creates. It is shared state, which is why the
    // end of the test empties it.
    SinavListeController::baglantilar().acikUcluSinavAnaliz = [](std::shared_ptr<KagitServis> k) -> std::shared_ptr<RaporBase> {
        return std::make_shared<au::AcikUcluSinavRapor>(std::move(k));
    };
    SinavListeController liste;
    // The answer has to be waiting before itemDialog opens its dialog on the next line.
    ortam.dialog->kabulEt({}, {5});
    // The task is held in a variable but not waited for, because it goes on only while the test
    // operates the screens below.
    auto gorev = liste.itemDialog(fixture.sinav);
    RaporAyarEkran* a = nullptr;
    // The pointer is looked up again on each poll, since the settings screen appears and finishes
    // loading some time after the dialog is answered.
    ASSERT_TRUE(QTest::qWaitFor([&] {
        a = qobject_cast<RaporAyarEkran*>(ortam.nav.mevcut());
        return a && a->c()->isYuklendi();
    }));
    EXPECT_TRUE(a->isVisible());
    // The range editor is among the report's own settings.
    EXPECT_TRUE(a->findChild<au::BasariAraligiWidget*>());
    auto* rapor = dynamic_cast<au::AcikUcluSinavRapor*>(a->c()->rapor);
    ASSERT_TRUE(rapor);
    rapor->setIsPdf(true);
    rapor->setIsText(true);
    rapor->setIsCsv(true);
    rapor->setIsExcel(true);
    rapor->setIsZip(false);
    QTest::mouseClick(a->findChild<QPushButton*>(QStringLiteral("tamam")), Qt::LeftButton);
    DosyaEkran* d = nullptr;
    ASSERT_TRUE(QTest::qWaitFor([&] {
        d = qobject_cast<DosyaEkran*>(ortam.nav.mevcut());
        return d && !d->c()->dosyalar.empty();
    }, 30000));
    // The files are copied out of the screen's controller, so the checks below do not depend on
    // that screen.
    QList<DosyaData> dosyalar;
    for (const auto& o : d->c()->dosyalar)
        dosyalar << *o;
    const QByteArray pdf = sinav_rapor_test::dosya(dosyalar, "pdf");
    EXPECT_GE(pdfSayfaAdet(pdf), 2);
    EXPECT_TRUE(pdfMetin(pdf, 0).contains("Olasılık"));
    // The run's report is gone with its run: the same settings give the same tables.
    au::AcikUcluSinavRapor ayni(kagitServis);
    QCoro::waitFor(ayni.setIcerik());
    const std::vector<TabloData>& tablolar = ayni.tablolar.liste();
    ASSERT_EQ(tablolar.size(), 2u);
    sinav_rapor_test::kitapTablolaraEsit(sinav_rapor_test::dosya(dosyalar, "xlsx"), tablolar);
    EXPECT_TRUE(QString::fromUtf8(sinav_rapor_test::dosya(dosyalar, "csv")).contains("Deniz Aksoy"));
    // The list stays busy until its run has ended, so this wait must pass before the hook is
    // emptied.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !liste.mesgul(); }));
    EXPECT_FALSE(liste.mesgul());
    SinavListeController::baglantilar().acikUcluSinavAnaliz = {};
}

TEST_F(AcikUcluSinavDosyaTest, PaperListHookRunsOverTheListsWorkingSet)
{
    EkranTestOrtami ortam;
    RaporEkran::rotalariKaydet();
    ortam.bosEkranAc();
    auto gorev = au::AcikUcluSinavRapor::kaydet(kagitServis);
    RaporAyarEkran* a = nullptr;
    ASSERT_TRUE(QTest::qWaitFor([&] {
        a = qobject_cast<RaporAyarEkran*>(ortam.nav.mevcut());
        return a && a->c()->isYuklendi();
    }));
    auto* rapor = dynamic_cast<au::AcikUcluSinavRapor*>(a->c()->rapor);
    ASSERT_TRUE(rapor);
    // The pointers themselves are compared: the report has to work on the list's own papers, not
    // on a second load of the exam.
    EXPECT_EQ(rapor->kagitServis, kagitServis);
    // Leaving the settings screen lets the pending task end; waiting for the task before this
    // would block, as it depends on that screen.
    ortam.nav.pop();
    QCoro::waitFor(gorev);
}

// ---------------------------------------------------------------- the exam analysis

class SinavAnalizRaporTest : public ::testing::Test {
protected:
    // The sample exam can be created only once the database is open. No working set is loaded
    // here, because the report menu loads its own.
    void SetUp() override
    {
        testVeritabaniniAc(klasor.path());
        ornek = OrnekSinav::olustur();
        sinav_rapor_test::turkceYukle();
        BasariAraligiServis::inst()._sifirla();
    }
    void TearDown() override
    {
        BasariAraligiServis::inst()._sifirla();
        Veritabani::inst().kapat();
    }

    TestAyarOrtami ayarlar;
    QTemporaryDir klasor;
    OrnekSinav ornek;
};

// Entry 8 in a root window of the program writes the exam analysis PDF, its outcome table
// sharing the width 1 : 8.
TEST_F(SinavAnalizRaporTest, MenuOpensExamAnalysisInARealWindowAndWritesItsPdf)
{
    const QByteArray pdf = sinav_rapor_test::menudenPdfKaydet(ornek.sinav, 8);
    ASSERT_GE(pdfSayfaAdet(pdf), 2);
    sinav_rapor_test::sirayla(pdfMetin(pdf, 0).simplified(), {"8-A", "Ada Yılmaz", Dil::inst().soru(), Dil::inst().kazanim()});
    const double sol = 56.69, genislik = 595.28 - 2 * sol;
    bool bulundu = false;
    for (int p = 1; p <= pdfSayfaAdet(pdf); ++p) {
        // The same column position as in the open-ended report: the outcome text starts one ninth
        // of the width plus 5 points after the margin, at about 115.2.
        if (const auto h = sinavAnalizYanYana(pdfKelimeler(pdf, p), Dil::inst().soru(), Dil::inst().kazanim())) {
            bulundu = true;
            EXPECT_NEAR(h->second.left(), sol + genislik / 9 + 5, 1);
        }
    }
    // Without this flag a PDF lacking the outcome table would pass, since the loop would have
    // compared nothing.
    EXPECT_TRUE(bulundu);
}

TEST_F(SinavAnalizRaporTest, MenuOpensExamAnalysisInAWindow)
{
    EkranTestOrtami ortam;
    ortam.kap.resize(900, 900);
    ortam.kap.show();
    SinavRaporEkran::kaydet();
    ortam.bosEkranAc();
    ortam.nav.push(SinavRaporEkran::rota, SinavRaporControllerArgument{ornek.sinav});
    auto* menu = qobject_cast<SinavRaporEkran*>(ortam.nav.mevcut());
    ASSERT_TRUE(menu);
    // The menu loads its papers asynchronously; opening an entry before they are there would give
    // the report an empty working set.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !menu->c()->kagitServis->kagitlar.empty() && !menu->c()->yukleniyor(); }));
    RaporEkran* e = sinav_rapor_test::girisAc(ortam, 8);
    ASSERT_TRUE(e);
    EXPECT_TRUE(e->isVisible());
    auto* r = dynamic_cast<sa::SinavAnalizRapor*>(e->c()->rapor.get());
    ASSERT_TRUE(r);
    // The report receives the menu's working set by shared pointer, so the exam is not loaded a
    // second time.
    EXPECT_EQ(r->kagitServis, menu->c()->kagitServis);
    EXPECT_EQ(r->ayarGrupId(), 56);
    EXPECT_EQ(r->logDetayliAd(), "sinav_analiz");
    EXPECT_EQ(r->raporAd(), Dil::inst().sinavAnaliz());
    // Two classes with papers; the course-bound form has no question columns.
    ASSERT_EQ(r->tablolar.liste().size(), 2u);
    EXPECT_EQ(r->tablolar.liste()[0].getBaslik(), "8-A");
    // The four columns are the row number, the student number, the name and the total.
    EXPECT_EQ(r->tablolar.liste()[0].satirlar[0].size(), 4);

    const QList<DosyaData> dosyalar = sinav_rapor_test::ayarEkranindanKaydet(ortam, e);
    const QByteArray pdf = sinav_rapor_test::dosya(dosyalar, "pdf");
    ASSERT_GE(pdfSayfaAdet(pdf), 2);
    const DilGenel& g = DilGenel::inst();
    sinav_rapor_test::sirayla(pdfMetin(pdf, 0).simplified(),
                              {"Örnek Deneme", Dil::inst().sinavAnaliz(), "8-A", "Ada Yılmaz", g.yuzde(),
                               g.itemSayisi(g.ogrenci()), g.enDusukPuan(), "3", g.standartSapma()});
}

}
