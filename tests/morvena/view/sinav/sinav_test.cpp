/*
 * Drives the exam editor, the question points screen and the exam group screens through their
 * controllers, then reads the database back to see what was stored. A test pushes a screen on the
 * shared navigator, waits until it is ready, sets values or calls a save, and polls for work that
 * finishes later in the event loop. Routes have to be registered and the static hooks set before a
 * screen is pushed, and the hooks are reset afterwards because they outlive a test. The window
 * fixture moves the same navigator into a real top-level window, which the focus, key and click
 * tests work in.
 */
#include "arayuz/io/servis/servis_yerel.h"
#include "arayuz/ayar/dil/yazilan_ad.h"
#include "arayuz/view/kullanici/ogretici_sol.h"
#include "arayuz/view/yardim/yardim_sol_menu.h"
#include "arayuz/widget/kok/uygulama_koku.h"
#include "morvena/view/ana/sol_menu.h"
#include "morvena/view/sinav/acik_uclu_sinav/sinav_soru_puanlari_ekran.h"
#include "morvena/view/sinav/sinav_edit_ekran.h"
#include "morvena/view/sinav/sinav_rotalari.h"
#include "morvena/view/sinav_grup/sinav_grup_edit_ekran.h"
#include "morvena/view/sinav_grup/sinav_grup_liste_ekran.h"
#include "morvena/view/sinav_grup/sinav_grup_rotalari.h"
#include "morvenamodel/model/cevap_anahtari/cevap_anahtari_db_tablo.h"
#include "morvenamodel/model/kagit/kagit_db_tablo.h"
#include "morvenamodel/model/optik_form/optik_form_db_tablo.h"
#include "morvenamodel/model/sinav_grup/sinav_grup_db_tablo.h"
#include "morvenamodel/model/sinav_kazanim/sinav_kazanim_db_tablo.h"

#include "../okul/okul_test_ortami.h"
#include "destek/kosul_bekle.h"
#include "destek/secici_adlari.h"

#include "morvena/servis/standart_data_servis.h"
#include "morvena/view/optik_form/optik_standart/optik_standart.h"

#include <QApplication>
#include <QComboBox>
#include <QListView>
#include <QLineEdit>
#include <QTimer>

#include <algorithm>
#include <set>
#include <QToolButton>

namespace {

// Runs the group picker and reports through the caller's variables, which must outlive the
// coroutine. The result is written before the flag, so once *bitti is true *secilen holds the
// final answer: the picked group, or null when the list was closed.
QCoro::Task<void> grupSecBekle(std::shared_ptr<SinavGrupEntity>* secilen, bool* bitti)
{
    *secilen = co_await SinavGrupListeController::sinavSec();
    *bitti = true;
}

// The exam and exam-group screens over a real database with a school and a 20-question form.
class SinavTest : public OkulTestOrtami {
protected:
    // The base set-up comes first because the school and form below go into the database it
    // provides. Routes are registered here so that the tests can push screens by route.
    void SetUp() override
    {
        OkulTestOrtami::SetUp();
        SinavRotalari::kaydet();
        SinavGrupRotalari::kaydet();
        // These hooks are static, so each test starts from an empty set, whatever ran before it.
        SinavEditController::baglantilar() = {};
        // Open-ended forms are looked up by id through this hook and come from OptikStandart; the
        // school's own form is stored in the database instead.
        StandartDataServis::kataloglar().acikUcluSinavFormu = [](int64_t id) { return OptikStandart::acikUcluSinavFormu(id); };
        okul = okulEkle(QStringLiteral("Atatürk Lisesi"));
        OptikFormEntity f;
        f.c = QStringLiteral("Yirmi Soru");
        f.f = 1;
        OptikFormAlanEntity a;
        a.m = 5;
        a.e = 1;
        a.f = 20;
        a.h = QStringLiteral("ABCDE");
        f.alanlar.push_back(a);
        ASSERT_TRUE(vt().optikForm().ekle(f));
        // Copied after the insert, because the tests look the form up by form.a, which nothing
        // here sets before ekle.
        form = f;
    }
    // Undoes SetUp in reverse: the static hooks are emptied first, then the base environment goes
    // down.
    void TearDown() override
    {
        SinavEditController::baglantilar() = {};
        StandartDataServis::kataloglar() = {};
        OkulTestOrtami::TearDown();
    }
    // Opens the editor on top of the navigator. With no argument it starts a new exam; a
    // SinavEditControllerArgument asks for an update, a clone or open-ended mode. The queue is
    // drained after the ready wait, so that events posted during loading are handled before the
    // test touches the controller.
    SinavEditEkran* editAc(std::any arg = {})
    {
        auto* e = qobject_cast<SinavEditEkran*>(ekran->nav.push(SinavEditController::rota, std::move(arg)));
        hazirBekle(e);
        kuyrukBosalana();
        return e;
    }
    // Picks the stored form by setting the controller's fields directly, without the form screen.
    // The entity and the shown name are set together, as the editor reads both; call it only after
    // editAc has returned.
    void formSecVeHazirla(SinavEditController* c)
    {
        c->secilenForm = c->getOptikFormEntity(form.a);
        c->formAdi = form.c;
    }
    // The group is returned after the insert, so callers can use g.a as its id. EXPECT is used
    // because ASSERT can only stand in a function returning void.
    SinavGrupEntity grupEkle(const QString& ad)
    {
        SinavGrupEntity g;
        g.c = ad;
        EXPECT_TRUE(vt().sinavGrup().ekle(g));
        return g;
    }
    // Reads the exam's key entries afresh from the database and keeps those with l equal to 1;
    // entries with another value are left out of the counts.
    static std::vector<CevapAnahtariEntity> uretilmis(int64_t sinav)
    {
        std::vector<CevapAnahtariEntity> s;
        for (auto& x : vt().cevapAnahtari().listeleFromSinav(sinav))
            if (x.l == 1)
                s.push_back(x);
        return s;
    }

    OkulEntity okul;
    OptikFormEntity form;
};

// Runs the static name check alone, with no screen open.
TEST_F(SinavTest, NameRules)
{
    struct Durum {
        QString ad;
        QString mesaj;
    };
    // An empty expected message means the name is accepted. The last two rows fix the length limit
    // on both sides: 100 characters pass and 101 are refused.
    const Durum durumlar[] = {
        {QString(), dil().bosBirakmayiniz()},
        {QStringLiteral("a/b"), dil().itemKullanmayin(QStringLiteral("\" / \""))},
        {QStringLiteral("a\\b"), dil().itemKullanmayin(QStringLiteral("\" \\ \""))},
        {QString(100, QLatin1Char('x')), QString()},
        {QString(101, QLatin1Char('x')), dil().enFazlaAdetKarakterOlabilir(100)},
    };
    for (const Durum& d : durumlar)
        EXPECT_EQ(SinavEditController::adHatasi(d.ad), d.mesaj) << d.ad.size();
}

// Fills the rows one after another, so each check meets the next missing one: first the school,
// then the form, then the question count. Reordering the steps would change which message is due.
TEST_F(SinavTest, ValidationOfTheRows)
{
    auto* e = editAc();
    ASSERT_TRUE(e);
    SinavEditController* c = e->c();
    c->onAdDegisti(QStringLiteral("Deneme"));
    EXPECT_FALSE(c->_isGecerli()) << "no school";
    EXPECT_EQ(c->okulHatasi(), dil().itemSecmediniz(dil().okul()));
    c->onOkulSecildi(okul.a);
    EXPECT_EQ(c->formHatasi(), dil().bosBirakmayiniz()) << "no form";
    EXPECT_FALSE(c->_isGecerli());
    formSecVeHazirla(c);
    EXPECT_TRUE(c->isSoruSatiri());
    EXPECT_EQ(c->soruHatasi(), dil().bosBirakmayiniz());
    // No exam has fewer than none, nor more than the largest form holds.
    for (const char* sayi : {"-5", "4611686018427387904"}) {
        // Both texts are well-formed numbers: the second is 2 to the power 62, which still fits a
        // signed 64-bit integer. The refusal therefore has to come from a range check and not just
        // from failed parsing.
        c->onSoruSayisiDegisti(QString::fromLatin1(sayi));
        EXPECT_EQ(c->soruHatasi(), DilGenel::inst().sayisalDegerGiriniz()) << sayi;
    }
    // Zero is a valid entry, unlike the empty text refused above, so the editor has to tell
    // "nothing typed" from "0".
    c->onSoruSayisiDegisti(QStringLiteral("0"));
    EXPECT_TRUE(c->_isGecerli()) << "a count of 0 passes";
    // The form holds 20 questions, so 21 is the first count refused and 20 the last one accepted.
    c->onSoruSayisiDegisti(QStringLiteral("21"));
    EXPECT_EQ(c->soruHatasi(), Dil::inst().formEnfazlaAdetSoruyuDestekliyor(yazilanAd(form.c), 20));
    c->onSoruSayisiDegisti(QStringLiteral("20"));
    EXPECT_TRUE(c->_isGecerli());
    EXPECT_EQ(c->sinav.f, 0) << "no group";
    // Open-ended mode swaps the limit: the chosen form's 20 no longer counts, and 157 is one above
    // the 156 allowed. The message then names the exam kind in place of the form.
    c->isAcikUclu.set(true);
    c->onSoruSayisiDegisti(QStringLiteral("157"));
    EXPECT_EQ(c->soruHatasi(), Dil::inst().formEnfazlaAdetSoruyuDestekliyor(Dil::inst().acikUcluSinav(), 156));
    // The refused _isGecerli calls above must also have raised the general warning, not just
    // returned false.
    EXPECT_TRUE(uyarilar().contains(dil().gerekliAlanlariDoldurunuz()));
}

// Adds two exams through one open editor. The school, group and form stay chosen after a save,
// while the name is emptied.
TEST_F(SinavTest, AddKeepsTheChoicesAndStartsTheNextExamFresh)
{
    const SinavGrupEntity g = grupEkle(QStringLiteral("Dönem 1"));
    auto* e = editAc();
    SinavEditController* c = e->c();
    c->onAdDegisti(QStringLiteral("Birinci"));
    c->onOkulSecildi(okul.a);
    c->onGrupSecildi(g.a);
    formSecVeHazirla(c);
    c->onSoruSayisiDegisti(QStringLiteral("10"));
    QCoro::waitFor(c->onEkle());
    ASSERT_EQ(c->sonuc.eklenenSinavlar.size(), 1u);
    const SinavEntity ilk = c->sonuc.eklenenSinavlar.front();
    EXPECT_EQ(ilk.d, okul.a);
    EXPECT_EQ(ilk.e, form.a);
    EXPECT_EQ(ilk.f, g.a);
    EXPECT_EQ(ekran->nav.mevcut(), e) << "the editor stays open";
    EXPECT_TRUE(c->adMetni.isEmpty());
    EXPECT_EQ(c->sinav.d, okul.a);
    EXPECT_EQ(c->sinav.f, g.a);
    EXPECT_EQ(c->sinav.n, 0);
    EXPECT_EQ(c->sinav.o, 0);
    EXPECT_EQ(c->formAdi, form.c);
    // Only the name and count are given this time. The second exam can get its form id only from
    // the choice kept since the first save, which is what the check on back().e relies on.
    c->onAdDegisti(QStringLiteral("İkinci"));
    c->onSoruSayisiDegisti(QStringLiteral("5"));
    QCoro::waitFor(c->onEkle());
    ASSERT_EQ(c->sonuc.eklenenSinavlar.size(), 2u);
    EXPECT_EQ(c->sonuc.eklenenSinavlar.back().e, form.a);
    EXPECT_EQ(vt().sinav().listele(false).size(), 2u);
}

// Clones a freshly stored exam once for each way of answering the dialog, and counts the rows that
// end up under the new id. Dismissing is not the same as accepting with nothing ticked: the first
// copies the two keys, the second copies none.
TEST_F(SinavTest, CloneCopiesWhatTheDialogLeavesTicked)
{
    struct Durum {
        const char* ad;
        // Prepares the dialog's answer before the save starts, since the test is blocked inside
        // waitFor by the time the dialog asks.
        std::function<void(SenaryoDialogSunucu&)> cevap;
        size_t anahtar;
        size_t kazanim;
    };
    const Durum durumlar[] = {
        {"dismissed: the keys", [](SenaryoDialogSunucu& d) { d.reddet(); }, 2, 0},
        {"nothing ticked", [](SenaryoDialogSunucu& d) { d.kabulEt({}, {}); }, 0, 0},
        {"both", [](SenaryoDialogSunucu& d) { d.kabulEt({}, {0, 1}); }, 2, 1},
    };
    for (const Durum& d : durumlar) {
        auto kaynak = std::make_shared<SinavEntity>();
        kaynak->c = QStringLiteral("Kaynak");
        kaynak->d = okul.a;
        kaynak->e = form.a;
        kaynak->g = 3;
        kaynak->h = 12;
        kaynak->l = 1700000000;
        kaynak->m = 1;
        kaynak->n = 1700000100;
        kaynak->r = 40;
        ASSERT_TRUE(vt().sinav().ekle(*kaynak, false));
        for (int i = 1; i <= 2; ++i) {
            CevapAnahtariEntity x;
            x.c = kaynak->a;
            x.f = i;
            x.h = 2;
            ASSERT_TRUE(vt().cevapAnahtari().ekle(x));
        }
        SinavKazanimEntity k;
        k.c = kaynak->a;
        k.f = 1;
        ASSERT_TRUE(vt().sinavKazanim().ekle(k));

        // The source exam goes in as the second member of the argument; the first member, used for
        // updates, stays empty.
        auto* e = editAc(SinavEditControllerArgument{{}, kaynak, false});
        SinavEditController* c = e->c();
        EXPECT_TRUE(c->adMetni.isEmpty()) << d.ad;
        EXPECT_NE(c->sinav.a, kaynak->a);
        // The clone already has an id of its own before it is saved, which lets the test look up
        // its rows later.
        EXPECT_GT(c->sinav.a, 1000);
        // The source has m at 1 and the clone must start at 0, whereas n, r, l and g are carried
        // over unchanged.
        EXPECT_EQ(c->sinav.m, 0);
        EXPECT_EQ(c->sinav.n, kaynak->n);
        EXPECT_EQ(c->sinav.r, 40);
        EXPECT_EQ(c->sinav.l, kaynak->l);
        EXPECT_EQ(c->sinav.g, 3);
        EXPECT_EQ(c->secilenOkul.a, okul.a);
        ASSERT_TRUE(c->secilenForm);
        EXPECT_FALSE(c->_isGecerli()) << "a clone needs a name";
        c->onAdDegisti(QStringLiteral("Kopya"));
        d.cevap(dialog());
        // Read now, because the editor closes after the save and its controller should not be
        // touched again.
        const int64_t yeniId = c->sinav.a;
        QCoro::waitFor(c->onEkle());
        // The screen is left some time after onEkle finishes, so the change is polled for. From
        // here on e is only compared as a pointer.
        kosulGerceklesene([&] { return ekran->nav.mevcut() != e; }, 5000);
        EXPECT_NE(ekran->nav.mevcut(), e) << "a clone closes the editor";
        EXPECT_EQ(vt().cevapAnahtari().listeleFromSinav(yeniId).size(), d.anahtar) << d.ad;
        EXPECT_EQ(vt().sinavKazanim().listeleFromSinav(yeniId).size(), d.kazanim) << d.ad;
        // The source must still have its two keys and one kazanim row: cloning copies rows and
        // does not move them.
        EXPECT_EQ(vt().cevapAnahtari().listeleFromSinav(kaynak->a).size(), 2u);
        EXPECT_EQ(vt().sinavKazanim().listeleFromSinav(kaynak->a).size(), 1u);
        // Each case gets a new dialog server, so an answer prepared for one clone can't reach the
        // next.
        ekran->yeniDialog();
    }
}

// Opens the points screen on exams that are never stored; the screen works from the entity in its
// argument.
TEST_F(SinavTest, QuestionPointsDefaultsAndLimits)
{
    // Question count and expected default points. The defaults match 100 divided by the count,
    // rounded down: 100 / 3 gives 33 and 100 / 7 gives 14. With no questions there is no default
    // to compare, and -1 skips that check.
    const std::pair<int64_t, int64_t> durumlar[] = {{4, 25}, {3, 33}, {7, 14}, {0, -1}};
    for (const auto& [soru, puan] : durumlar) {
        SinavEntity s;
        s.c = QStringLiteral("Açık");
        s.h = soru;
        auto* e = qobject_cast<SinavSoruPuanlariEkran*>(
            ekran->nav.push(SinavSoruPuanlariController::rota, SinavSoruPuanlariControllerArgument{s}));
        hazirBekle(e);
        SinavSoruPuanlariController* c = e->c();
        EXPECT_EQ(int64_t(c->puanlar.size()), soru);
        if (puan >= 0) {
            for (const auto& [q, p] : c->puanlar)
                EXPECT_EQ(p, puan) << soru;
        }
        if (soru == 4) {
            // 51 points for one question are refused and the screen stays open. With 50, and
            // question 3 emptied, the points are 25 + 50 + 0 + 25 = 100 and the screen accepts
            // them; an emptied field counts as 0.
            c->onPuanDegisti(2, QStringLiteral("51"));
            EXPECT_FALSE(c->onTamam());
            EXPECT_EQ(ekran->nav.mevcut(), e);
            c->onPuanDegisti(2, QStringLiteral("50"));
            c->onPuanDegisti(3, QString());
            EXPECT_EQ(c->puanlar.at(3), 0);
        }
        EXPECT_TRUE(c->onTamam());
        // Lets the closing finish before the next round pushes the same route again.
        kuyrukBosalana();
    }
}

// Saves the maximum points several times over for one exam and checks that the generated entries
// and the exam's form match the latest call alone.
TEST_F(SinavTest, OpenEndedEntriesFollowTheLastSave)
{
    auto* e = editAc(SinavEditControllerArgument{{}, {}, true});
    SinavEditController* c = e->c();
    EXPECT_TRUE(c->isAcikUclu());
    EXPECT_FALSE(c->isFormSatiri());
    SinavEntity s;
    s.c = QStringLiteral("Yazılı");
    s.d = okul.a;
    s.h = 5;
    ASSERT_TRUE(vt().sinav().ekle(s, false));

    // The pairs are question and maximum points. Question 1 has a maximum of 0 and gets no entry;
    // question 5 has 3 and gets one entry for each of the marks 1, 2 and 3.
    ASSERT_TRUE(c->_setAcikUcluSinavCevapAnahtari(s, {{1, 0}, {5, 3}}));
    auto girdiler = uretilmis(s.a);
    ASSERT_EQ(girdiler.size(), 3u);
    // A set makes the comparison independent of listing order; the size check above already rules
    // out duplicates. Each mark k is paired with h equal to 2 to the power k, so marks 1, 2 and 3
    // give 2, 4 and 8.
    std::set<std::pair<int64_t, double>> kelimeler;
    for (const auto& x : girdiler) {
        EXPECT_EQ(x.f, 5);
        kelimeler.insert({x.h, x.k});
    }
    EXPECT_EQ(kelimeler, (std::set<std::pair<int64_t, double>>{{2, 1.0}, {4, 2.0}, {8, 3.0}}));
    EXPECT_EQ(vt().sinav().getirFromUid(s.a)->e, 100);

    // The form id follows the maximum in steps of ten: 1 to 10 gives 100, 11 gives 101, and 41
    // gives 104. Going from 41 down to 2 last shows that both the form and the surplus entries are
    // brought back. The first round also has to drop question 5's entries, or the count would be
    // 13.
    const std::pair<int64_t, int64_t> formlar[] = {{10, 100}, {11, 101}, {41, 104}, {2, 100}};
    for (const auto& [puan, formId] : formlar) {
        ASSERT_TRUE(c->_setAcikUcluSinavCevapAnahtari(s, {{1, puan}}));
        EXPECT_EQ(vt().sinav().getirFromUid(s.a)->e, formId) << puan;
        EXPECT_EQ(int64_t(uretilmis(s.a).size()), puan) << "a lowered maximum leaves no higher entry";
    }
}

// Updates an open-ended exam that already has papers. No key entries are stored beforehand, so the
// papers can get their marks only if the update writes the entries first and scores afterwards.
TEST_F(SinavTest, UpdateRescoresAfterTheEntries)
{
    auto sinav = std::make_shared<SinavEntity>();
    sinav->c = QStringLiteral("Yazılı");
    sinav->d = okul.a;
    sinav->e = 100;
    sinav->h = 2;
    ASSERT_TRUE(vt().sinav().ekle(*sinav, false));
    // Each answer lists one zero-based position per question, and the mark is one more than the
    // position. "4,2" gives 5 + 3 = 8 and "1,0" gives 2 + 1 = 3.
    for (const QString& cevap : {QStringLiteral("4,2"), QStringLiteral("1,0")}) {
        KagitEntity k;
        k.c = sinav->a;
        k.d = QStringLiteral("Ali");
        k.f = QStringLiteral("1");
        SonucEntity r;
        r.c = sinav->a;
        r.f = cevap;
        k.sonuclar.push_back(r);
        ASSERT_TRUE(vt().kagit().ekle(k));
    }
    auto* e = editAc(SinavEditControllerArgument{sinav, {}, false});
    SinavEditController* c = e->c();
    ASSERT_TRUE(c->isAcikUclu()) << "the exam's open-ended form opens open-ended mode";
    // The points screen answers the save: question 1 up to 10, question 2 up to 5.
    QTimer::singleShot(50, [this] {
        // Runs inside the event loop that waitFor spins below. The update is waiting for the
        // points screen at that moment, so the answer has to come from a timer set beforehand.
        auto* p = qobject_cast<SinavSoruPuanlariEkran*>(ekran->nav.mevcut());
        ASSERT_TRUE(p);
        p->c()->onPuanDegisti(1, QStringLiteral("10"));
        p->c()->onPuanDegisti(2, QStringLiteral("5"));
        p->c()->onTamam();
    });
    QCoro::waitFor(c->onGuncelle());
    kosulGerceklesene([&] { return c->sonuc.guncellendi; }, 5000);
    EXPECT_TRUE(c->sonuc.guncellendi);
    std::vector<double> puanlar;
    for (const auto& k : vt().kagit().listeleFromSinav(sinav->a))
        puanlar.push_back(k.sonuclar.front().m);
    // Sorted because the order in which the papers are listed is not part of the check.
    std::sort(puanlar.begin(), puanlar.end());
    EXPECT_EQ(puanlar, (std::vector<double>{3.0, 8.0})) << "marks 5 and 3, then 2 and 1";
}

// The targets are rebuilt by each initTargets call, so deleting the school between two calls
// brings in the extra one, which comes first.
TEST_F(SinavTest, TutorialShowsOnceWithTheSchoolTargetOnlyWithoutSchools)
{
    OgreticiEdit o;
    QCoro::waitFor(o.initTargets());
    EXPECT_EQ(o.hedefler.size(), 2u) << "a school is stored";
    vt().okul().sil(okul);
    QCoro::waitFor(o.initTargets());
    ASSERT_EQ(o.hedefler.size(), 3u);
    EXPECT_EQ(o.hedefler.front().kimlik, QStringLiteral("okullar"));
    auto* e = editAc();
    // The stored flag is read by a coroutine, so the lambda waits for its result and can serve as
    // a plain condition for the polling.
    const auto gosterildi = [] { return QCoro::waitFor(OgreticiBase::getGosterildi(QStringLiteral("ogretici_sinav_edit"))); };
    kosulGerceklesene(gosterildi, 10000);
    EXPECT_TRUE(gosterildi());
    Q_UNUSED(e);
}

// Follows groups through editing, sorting, bulk deletion and picking. The parts share one
// database, so the record counts further down depend on which groups were added and deleted above.
TEST_F(SinavTest, GroupNamesColoursDeleteAndPick)
{
    const SinavGrupEntity a = grupEkle(QStringLiteral("Alfa"));
    auto* ed = qobject_cast<SinavGrupEditEkran*>(
        ekran->nav.push(SinavGrupEditController::rota, SinavGrupEditControllerArgument{std::make_shared<SinavGrupEntity>(a)}));
    hazirBekle(ed);
    // A group being edited may keep its own name; the new group further down is refused the same
    // "Alfa".
    EXPECT_TRUE(ed->c()->_isGecerli()) << "its own name";
    ed->c()->setRenk(QColor(10, 20, 30));
    EXPECT_EQ(ed->c()->grup.h, 1);
    // Clearing the colour must zero all four fields, including the h that setRenk had put at 1.
    ed->c()->setRenk(std::nullopt);
    EXPECT_EQ(ed->c()->grup.e + ed->c()->grup.f + ed->c()->grup.g + ed->c()->grup.h, 0);
    ed->c()->onKapat();
    kuyrukBosalana();
    auto* yeni = qobject_cast<SinavGrupEditEkran*>(ekran->nav.push(SinavGrupEditController::rota));
    hazirBekle(yeni);
    yeni->c()->onAdDegisti(QStringLiteral("Alfa"));
    EXPECT_FALSE(yeni->c()->_isGecerli());
    EXPECT_TRUE(uyarilar().contains(dil().itemZatenMevcut(yazilanAd(QStringLiteral("Alfa")))));
    yeni->c()->onKapat();
    kuyrukBosalana();

    const SinavGrupEntity b = grupEkle(QStringLiteral("Beta"));
    const SinavGrupEntity g = grupEkle(QStringLiteral("Gama"));
    SinavEntity s;
    s.c = QStringLiteral("S");
    s.f = b.a;
    ASSERT_TRUE(vt().sinav().ekle(s, false));
    sinav_grup::Ayar ayar;
    // The sort settings are stored before the list is opened, so its first load already uses them.
    ayar.setSiralamaType(1);
    ayar.setSiralamaYonType(1);
    auto* liste = qobject_cast<SinavGrupListeEkran*>(ekran->nav.push(SinavGrupListeController::rota));
    hazirBekle(liste);
    bekle(liste->liste()->state(), 50);
    ASSERT_EQ(liste->c()->kayitSayisi(), 3);
    EXPECT_EQ(liste->c()->liste().front()->a, g.a) << "the newest first";
    // The counter is compared before and after, as earlier steps may have raised it. Deleting
    // three groups together must raise it by 1, not by 3.
    const int onceki = esitleme;
    liste->c()->secimDegistir(true);
    // The confirmation is prepared before the deletion starts, because waitFor blocks the test
    // while the dialog is asking.
    dialog().kabulEt();
    QCoro::waitFor(liste->c()->onSilToplu(liste->c()->secilenler()));
    bekle(liste->liste()->state(), 50);
    EXPECT_EQ(esitleme - onceki, 1);
    EXPECT_EQ(liste->c()->kayitSayisi(), 0);
    EXPECT_FALSE(liste->c()->secimModu());
    EXPECT_EQ(vt().sinav().getirFromUid(s.a)->f, b.a) << "the exams keep their group id";
    ekran->nav.pop();
    kuyrukBosalana();

    // The three earlier groups are gone, so this is the one record the picker shows.
    const SinavGrupEntity d = grupEkle(QStringLiteral("Delta"));
    // In picking mode a tap and a long press must both choose the group, so the same steps run for
    // each.
    for (bool uzun : {false, true}) {
        std::shared_ptr<SinavGrupEntity> secilen;
        bool bitti = false;
        // A QCoro task starts running at the call, so the list opens without anything waiting on
        // gorev. Waiting on it here would never end, since the pick is made further down.
        auto gorev = grupSecBekle(&secilen, &bitti);
        kosulGerceklesene([&] { return qobject_cast<SinavGrupListeEkran*>(ekran->nav.mevcut()) != nullptr; }, 5000);
        auto* secim = qobject_cast<SinavGrupListeEkran*>(ekran->nav.mevcut());
        ASSERT_TRUE(secim);
        hazirBekle(secim);
        bekle(secim->liste()->state(), 50);
        ASSERT_EQ(secim->c()->kayitSayisi(), 1);
        auto oge = secim->c()->liste().front();
        QCoro::waitFor(uzun ? secim->c()->onItemUzunTiklandi(oge) : secim->c()->onItemTiklandi(oge));
        kosulGerceklesene([&] { return bitti; }, 5000);
        ASSERT_TRUE(bitti);
        ASSERT_TRUE(secilen);
        EXPECT_EQ(secilen->a, d.a);
    }
    // Starts out non-null on purpose: it can be null at the end only if closing the list really
    // delivered an empty result.
    std::shared_ptr<SinavGrupEntity> hic = std::make_shared<SinavGrupEntity>();
    bool kapandi = false;
    auto kapat = grupSecBekle(&hic, &kapandi);
    kosulGerceklesene([&] { return qobject_cast<SinavGrupListeEkran*>(ekran->nav.mevcut()) != nullptr; }, 5000);
    auto* secim = qobject_cast<SinavGrupListeEkran*>(ekran->nav.mevcut());
    ASSERT_TRUE(secim);
    secim->c()->geri();
    kosulGerceklesene([&] { return kapandi; }, 5000);
    EXPECT_TRUE(kapandi);
    EXPECT_FALSE(hic) << "closing picks nothing";
}

// In a real top-level window: the side menu's entry opens the group list, the editor its route.
class SinavPencereTest : public SinavTest {
protected:
    // The navigator's container is switched to the window before the blank screen is opened, so
    // the screens are built inside it. The window must also be active, as Qt gives keyboard focus
    // to widgets of the active window.
    void SetUp() override
    {
        SinavTest::SetUp();
        ServisYerel::setAktif(std::make_shared<BellekServisYerel>());
        ekran->nav.setKap(kok.kap());
        kok.resize(1000, 700);
        kok.show();
        kok.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&kok));
        ekran->bosEkranAc();
    }
    // The screens are cleared first and the navigator goes back to its own container, because kok
    // is destroyed after TearDown and nothing may still refer to its container then.
    void TearDown() override
    {
        ekran->nav.temizle();
        ekran->nav.setKap(&ekran->kap);
        ServisYerel::setAktif({});
        SinavTest::TearDown();
    }
    // Saves a picture only when the environment variable names a folder. The folder must already
    // exist, since QPixmap::save does not create it, and a failed save fails the test.
    void resim(const QString& ad)
    {
        // The picture is for the eye only and nothing checks it: a moment for the drawing.
        QTest::qWait(80);
        const QString klasor = qEnvironmentVariable("MORVENA_EKRAN_KLASORU");
        if (!klasor.isEmpty()) {
            EXPECT_TRUE(kok.grab().save(klasor + QLatin1Char('/') + ad + QStringLiteral(".png")));
        }
    }
    UygulamaKoku kok;
};

TEST_F(SinavPencereTest, SideMenuOpensTheGroupsAndTheEditorOpensByRoute)
{
    SinavGrupEntity g;
    g.c = QStringLiteral("Dönem 1");
    g.setRenk(QColor(0x42, 0xA5, 0xF5));
    ASSERT_TRUE(vt().sinavGrup().ekle(g));
    OgreticiSol ogretici;
    SolMenu menu(ogretici, [] {});
    const auto sayfalar = SolMenu::sayfalar(true);
    const auto i = std::find_if(sayfalar.begin(), sayfalar.end(),
                                [](const SolMenu::Sayfa& s) { return s.rota == SinavGrupListeController::rota; });
    ASSERT_NE(i, sayfalar.end());
    // The position in sayfalar is used as the row number, so the menu must build its rows in that
    // same order.
    menu.sayfalarBolumu()->satirlar().at(int(i - sayfalar.begin()))->tikla();
    auto* liste = qobject_cast<SinavGrupListeEkran*>(ekran->nav.mevcut());
    ASSERT_TRUE(liste);
    EXPECT_TRUE(liste->isVisible());
    // Being visible is not enough: the screen must sit in this window and not open one of its own.
    EXPECT_EQ(liste->window(), kok.window());
    hazirBekle(liste);
    EXPECT_TRUE(kosulGerceklesene([liste] { return liste->c()->kayitSayisi() == 1; }, 10000));
    bekle(liste->liste()->state(), 100);
    resim(QStringLiteral("sinav_grup_liste"));
    liste->findChild<QToolButton*>(QStringLiteral("geri"))->click();
    kosulGerceklesene([&] { return ekran->nav.mevcut() != liste; }, 5000);
    EXPECT_NE(ekran->nav.mevcut(), liste);

    // Marks the editor's tutorial as already shown, so that it doesn't come up over the editor
    // during the test.
    GenelAyar::inst().ayarServis().gosterimKaydet(QStringLiteral("ogretici_sinav_edit"));
    auto* e = qobject_cast<SinavEditEkran*>(ekran->nav.push(SinavEditController::rota));
    ASSERT_TRUE(e);
    hazirBekle(e);
    // The choosers fill after the screen is ready, hence the polling. The group box holds two
    // entries for one stored group, so one of them is not a stored group.
    kosulGerceklesene([&] { return e->okulKutusu()->count() == 1 && e->grupKutusu()->count() == 2; }, 5000);
    EXPECT_TRUE(e->isVisible());
    EXPECT_EQ(e->okulKutusu()->count(), 1);
    EXPECT_EQ(e->grupKutusu()->count(), 2);
    EXPECT_NE(e->c()->getOptikFormEntity(form.a), nullptr);
    resim(QStringLiteral("sinav_edit"));
    e->findChild<QToolButton*>(QStringLiteral("kapat"))->click();
    kosulGerceklesene([&] { return ekran->nav.mevcut() != e; }, 5000);
    EXPECT_NE(ekran->nav.mevcut(), e);
}


TEST_F(SinavPencereTest, EscapeClosesTheEditorWhereverTheFocusIs)
{
    GenelAyar::inst().ayarServis().gosterimKaydet(QStringLiteral("ogretici_sinav_edit"));
    auto* e = qobject_cast<SinavEditEkran*>(ekran->nav.push(SinavEditController::rota));
    ASSERT_TRUE(e);
    hazirBekle(e);
    kuyrukBosalana();
    // The focus left on the window itself, outside the screen.
    kok.window()->setFocus();
    // The key goes to the window and not to a field of the editor, so closing can't depend on
    // where the focus is.
    QTest::keyClick(kok.window(), Qt::Key_Escape);
    kosulGerceklesene([&] { return ekran->nav.mevcut() != e; }, 5000);
    EXPECT_NE(ekran->nav.mevcut(), e);
}

}

namespace {

TEST_F(SinavPencereTest, TheEditorOpensOnItsNameAndTabWalksEveryField)
{
    GenelAyar::inst().ayarServis().gosterimKaydet(QStringLiteral("ogretici_sinav_edit"));
    auto* e = qobject_cast<SinavEditEkran*>(ekran->nav.push(SinavEditController::rota));
    ASSERT_TRUE(e);
    hazirBekle(e);
    auto* ad = e->findChild<QLineEdit*>(QStringLiteral("ad"));
    ASSERT_TRUE(ad);
    EXPECT_TRUE(kosulGerceklesene([ad] { return ad->hasFocus(); }, 3000));
    // Round the chain by Tab: the name field comes again, after the bar's buttons.
    QStringList gorulen;
    bool adYeniden = false;
    // The bound of 40 ends the walk if the chain never comes back to the name field. Each Tab goes
    // to whichever widget has the focus at that moment, and the collected names are printed on
    // failure to show where the walk went.
    for (int i = 0; i < 40 && !adYeniden; ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QWidget* f = QApplication::focusWidget();
        ASSERT_TRUE(f);
        gorulen << f->objectName();
        adYeniden = f == ad;
    }
    EXPECT_TRUE(adYeniden) << gorulen.join(QLatin1Char(',')).toStdString();
    EXPECT_TRUE(gorulen.contains(QStringLiteral("kaydet"))) << gorulen.join(QLatin1Char(',')).toStdString();
    EXPECT_TRUE(gorulen.contains(QStringLiteral("okul"))) << gorulen.join(QLatin1Char(',')).toStdString();
    // Shift+Tab from the school goes back to the name.
    e->findChild<QComboBox*>(QStringLiteral("okul"))->setFocus();
    // Qt reports Shift+Tab as the separate key Key_Backtab with the Shift modifier, so sending
    // Key_Tab would not be the same test.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(QApplication::focusWidget(), ad);
}


// The editor's school, correction and group choosers are heard by their labels.
TEST_F(SinavPencereTest, TheEditorsChoosersAreNamedByTheirLabels)
{
    GenelAyar::inst().ayarServis().gosterimKaydet(QStringLiteral("ogretici_sinav_edit"));
    auto* e = qobject_cast<SinavEditEkran*>(ekran->nav.push(SinavEditController::rota));
    ASSERT_TRUE(e);
    hazirBekle(e);
    // The helper does the checking of the names; the lower bound keeps the test from passing if it
    // comes back with 0.
    EXPECT_GE(seciciAdlariniSina(e), 1);
}

}
