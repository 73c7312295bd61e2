/*
 * Drives the field editor's controller without opening its window, then the widget that draws a
 * field's preview. A test builds a form of exam type 1 or 2, lets editor() start the controller
 * and wait for its load, then calls the handlers the rows would call. Results are read from the
 * working field alan, the row flags, the error texts, eklenenler and sonuc(). Warnings pile up in
 * the shared screen fixture, so a test that provokes several empties bildirimler between steps.
 */
#include "morvena/view/optik_form/alan/alan_edit_controller.h"
#include "arayuz/ayar/dil/yazilan_ad.h"
#include "morvena/view/optik_form/alan/form_alan_onizleme_widget.h"
#include "morvena/view/optik_form/hesaplama/form_sabitleri.h"

#include "optik_form_edit_ortami.h"

#include "destek/kosul_bekle.h"

#include <set>

namespace {

// The field editor without a window: its rows, its checks and the field it hands back.
class AlanEditTest : public OptikFormEditOrtami {
protected:
    void SetUp() override
    {
        OptikFormEditOrtami::SetUp();
        matematik = ders(QStringLiteral("Matematik"));
        fen = ders(QStringLiteral("Fen Bilimleri"));
    }
    // Reads d.a only after the insert and returns it as the course's id. A refused insert is
    // reported through EXPECT, which fails the test but lets it run on, so later course checks may
    // fail with it.
    static int64_t ders(const QString& ad)
    {
        DersEntity d;
        d.c = ad;
        EXPECT_TRUE(vt().ders().ekle(d));
        return d.a;
    }
    // The form starts without fields, so the duplicate check has nothing to find unless the test
    // pushes a field itself.
    static std::shared_ptr<OptikFormEntity> form(int64_t sinavTuru)
    {
        auto f = std::make_shared<OptikFormEntity>();
        f->c = QStringLiteral("Form");
        f->d = 4;
        f->e = 1;
        f->f = sinavTuru;
        return f;
    }
    // A null field opens the editor for adding, a pointer opens it for updating that field. The
    // pointer must lead into a list that does not grow while the editor lives, because growing may
    // move the elements. The load is waited for here, so callers can read the rows at once.
    static std::unique_ptr<AlanEditController> editor(std::shared_ptr<OptikFormEntity> f, OptikFormAlanEntity* a = nullptr)
    {
        auto c = std::make_unique<AlanEditController>();
        c->baslat(AlanEditControllerArgument{std::move(f), a});
        auto t = c->yuklendi();
        QCoro::waitFor(t);
        return c;
    }
    // Kind, direction, pattern and sizes of a field that passes every row's rule.
    static void doldur(AlanEditController& c, int64_t tur, const QString& desen = QStringLiteral("ABCDE"))
    {
        // The kind goes first and is waited for, because choosing a kind rewrites the label.
        auto t = c.onTurSecildi(tur);
        QCoro::waitFor(t);
        c.onYonSecildi(2);
        c.onDesenSecildi(desen);
        // Two blocks are entered even for kinds that have no block row; the saving test relies on
        // this to see the count forced back to 1.
        c.onBlokDegisti(QStringLiteral("2"));
        c.onVeriDegisti(QStringLiteral("10"));
    }
    static OptikFormAlanEntity alan(int64_t tur, int64_t dersId = 0)
    {
        // The arguments match what advanced forms pass: the kind is followed by the position, here
        // the corner 0, 0. A dersId of 0 leaves the field without a course.
        OptikFormAlanEntity a = OptikFormAlanEntity::olustur(1, 10, QStringLiteral("0123456789"), QStringLiteral("x"), tur, 0, 0, 2);
        a.d = dersId;
        return a;
    }
    int64_t matematik = 0;
    int64_t fen = 0;
};

// The set in a case names the rows that must show, and a row left out must be hidden. Kind 5 is
// the only one whose rows change: the numeric switch trades "desen" for "semboller", and exam type
// 2 adds "ders" and "ilkSoru".
TEST_F(AlanEditTest, RowsFollowTheKindTheNumericSwitchAndTheExamType)
{
    struct Durum {
        int64_t tur;
        bool sayisal;
        int64_t sinav;
        std::set<std::string> gorunen;
    };
    const Durum durumlar[] = {
        {1, false, 1, {"desen", "veri", "etiket"}},
        {2, false, 2, {"desen", "veri", "etiket"}},
        {3, false, 1, {"desen", "veri", "etiket"}},
        {4, false, 2, {"desen", "etiket"}},
        {5, false, 1, {"sayisal", "desen", "blok", "veri", "bosluk", "etiket"}},
        {5, true, 1, {"sayisal", "semboller", "blok", "veri", "bosluk", "etiket"}},
        {5, false, 2, {"ders", "sayisal", "desen", "blok", "veri", "ilkSoru", "bosluk", "etiket"}},
        {5, true, 2, {"ders", "sayisal", "semboller", "blok", "veri", "ilkSoru", "bosluk", "etiket"}},
    };
    for (const Durum& d : durumlar) {
        auto c = editor(form(d.sinav));
        auto t = c->onTurSecildi(d.tur);
        QCoro::waitFor(t);
        // The switch is touched only in the numeric cases, so the other kind 5 cases also prove
        // that it starts off.
        if (d.sayisal)
            c->onSayisalDegisti(true);
        const std::pair<const char*, bool> satirlar[] = {
            {"ders", c->isDersSatiri()},       {"sayisal", c->isSayisalSatiri()}, {"semboller", c->isSembolSatiri()},
            {"desen", c->isDesenSatiri()},     {"blok", c->isBlokSatiri()},       {"veri", c->isVeriSatiri()},
            {"ilkSoru", c->isIlkSoruSatiri()}, {"bosluk", c->isBoslukSatiri()},   {"etiket", c->isEtiketSatiri()},
        };
        // Comparing against membership in the set tests both directions, a row wrongly shown as
        // well as one wrongly hidden.
        for (const auto& [ad, gorunur] : satirlar)
            EXPECT_EQ(gorunur, d.gorunen.count(ad) == 1) << ad << " kind " << d.tur << " exam " << d.sinav;
    }
    // Hiding the label hides its box.
    auto c = editor(form(1));
    c->onEtiketGizleDegisti(true);
    EXPECT_FALSE(c->isEtiketSatiri());
    EXPECT_EQ(c->alan.l, 1);
}

// Every case enters 2 blocks and 10 items, so the differences come from the kind and the exam
// type. Kind 4 is saved with 1 and 1 and kinds 1 to 3 with 1 and 10; only kind 5 keeps 2 and 10.
// Empty or negative positions become 0, as "-3" and "-1" show. The first question 7 survives only
// for kind 5 on exam type 2; on type 1, which has no such row, it is saved as 1.
TEST_F(AlanEditTest, SavingForcesTheValuesTheKindAllows)
{
    struct Durum {
        int64_t tur;
        int64_t sinav;
        QString sol, ust, ilkSoru;
        int64_t e, f, n, o, p;
    };
    const Durum durumlar[] = {
        {4, 1, "3", "4", "", 1, 1, 1, 3, 4},
        {1, 1, "", "", "", 1, 10, 1, 0, 0},
        {2, 2, "1", "", "", 1, 10, 1, 1, 0},
        {3, 1, "", "2", "", 1, 10, 1, 0, 2},
        {5, 1, "-3", "-1", "7", 2, 10, 1, 0, 0},
        {5, 2, "", "", "7", 2, 10, 7, 0, 0},
    };
    for (const Durum& d : durumlar) {
        auto c = editor(form(d.sinav));
        doldur(*c, d.tur);
        // Only this combination shows the course row.
        if (d.tur == 5 && d.sinav == 2)
            c->onDersSecildi(matematik);
        c->onSolDegisti(d.sol);
        c->onUstDegisti(d.ust);
        c->onIlkSoruDegisti(d.ilkSoru);
        c->onEkle();
        // Stops the test here, since the next line indexes the first element; the printed warnings
        // tell which rule refused the field.
        ASSERT_EQ(c->eklenenler.size(), 1u) << "kind " << d.tur << ": " << uyarilar().join('|').toStdString();
        const OptikFormAlanEntity& a = c->eklenenler[0];
        EXPECT_EQ(a.e, d.e) << d.tur;
        EXPECT_EQ(a.f, d.f) << d.tur;
        EXPECT_EQ(a.n, d.n) << d.tur;
        EXPECT_EQ(a.o, d.o) << d.tur;
        EXPECT_EQ(a.p, d.p) << d.tur;
        EXPECT_EQ(a.a, 0);
        EXPECT_EQ(a.c, 0);
    }
}

// A label follows the kind at once where the kind alone is enough. For kind 5 on exam type 2 it
// waits for the course, so the label left by kind 2 must be emptied in between; on type 1 there is
// no course to wait for and the answers label comes straight away.
TEST_F(AlanEditTest, KindAndCourseNameTheLabel)
{
    auto c = editor(form(2));
    auto t = c->onTurSecildi(2);
    QCoro::waitFor(t);
    EXPECT_EQ(c->alan.k, dil().ogrenciNumara());
    EXPECT_EQ(c->etiketMetni(), dil().ogrenciNumara());
    auto t2 = c->onTurSecildi(5);
    QCoro::waitFor(t2);
    EXPECT_EQ(c->alan.k, QString());
    c->onDersSecildi(fen);
    EXPECT_EQ(c->alan.k, QStringLiteral("Fen Bilimleri"));
    EXPECT_EQ(c->alan.d, fen);

    auto g = editor(form(1));
    auto t3 = g->onTurSecildi(5);
    QCoro::waitFor(t3);
    EXPECT_EQ(g->alan.k, Dil::inst().cevaplar());
    auto t4 = g->onTurSecildi(4);
    QCoro::waitFor(t4);
    EXPECT_EQ(g->alan.k, Dil::inst().kitapcik());
    // Kind 4 has both counts at 1 in the working field already, before any save.
    EXPECT_EQ(g->alan.e, 1);
    EXPECT_EQ(g->alan.f, 1);
}

// The pattern is rebuilt from the symbol tiles, the digits last. Minus and slash are on by
// default, giving "-/0123456789"; the bracket tile adds both brackets at its own place, after the
// slash. Switching numeric off brings the letter pattern back and empties the optional value set
// by the switch.
TEST_F(AlanEditTest, NumericPatternsFollowTheSymbolTiles)
{
    auto c = editor(form(1));
    doldur(*c, 5);
    c->onSayisalDegisti(true);
    EXPECT_EQ(c->alan.s, 1);
    EXPECT_EQ(c->alan.t, 3);
    EXPECT_EQ(c->uzunlukMetni(), QStringLiteral("3"));
    EXPECT_EQ(c->alan.h, QStringLiteral("-/0123456789"));
    c->onSembolDegisti(SayisalDesenData::parantez, true);
    EXPECT_EQ(c->alan.h, QStringLiteral("-/()0123456789"));
    c->onSayisalDegisti(false);
    EXPECT_FALSE(c->alan.s.has_value());
    EXPECT_EQ(c->alan.h, QStringLiteral("ABCDE"));
    EXPECT_TRUE(c->desenHatasi().isEmpty());

    // A stored root pattern turns its own tile on and leaves the defaults on.
    auto f = form(1);
    OptikFormAlanEntity a = alan(5);
    a.s = 1;
    // With no stored length the editor shows an empty text, not the 3 that switching numeric on
    // gives.
    a.t = std::nullopt;
    a.h = QString::fromUtf16(u"√0123456789");
    f->alanlar.push_back(a);
    auto g = editor(f, &f->alanlar[0]);
    EXPECT_TRUE(g->sayisalDesen.secili[SayisalDesenData::eksi]);
    EXPECT_TRUE(g->sayisalDesen.secili[SayisalDesenData::bolu]);
    EXPECT_TRUE(g->sayisalDesen.secili[SayisalDesenData::karekok]);
    EXPECT_EQ(g->uzunlukMetni(), QString());
    g->onSembolDegisti(SayisalDesenData::sonsuz, true);
    // The order follows the tiles and not the clicks: the infinity sign lands before the root sign
    // that was on earlier. The default minus and slash, absent from the stored pattern, now appear
    // too.
    EXPECT_EQ(g->alan.h, QString::fromUtf16(u"-/∞√0123456789"));

    SayisalDesenData d;
    // A character without a tile is dropped, here the x; one bracket is enough to switch the pair
    // on.
    d.secilenleriBelirle(QStringLiteral("[x],"));
    EXPECT_EQ(d.getDesen(), QStringLiteral("-/[],0123456789"));
    EXPECT_EQ(SayisalDesenData::sembolMetni(SayisalDesenData::parantez, true), QStringLiteral(") ("));
}

// A kind may occur once in a form, except answers on exam type 2, where the course decides. An
// update must not count the field being edited as its own duplicate.
TEST_F(AlanEditTest, DuplicatesAreRefusedByKindAndCourse)
{
    // A second number field; the existing one saved unchanged.
    auto f = form(1);
    f->alanlar.push_back(alan(2));
    f->alanlar.push_back(alan(5));
    {
        auto c = editor(f);
        doldur(*c, 2, QStringLiteral("0123456789"));
        c->onEkle();
        EXPECT_TRUE(c->eklenenler.empty());
        // value(0) gives an empty string when no warning came, so a missing warning fails the
        // comparison and does not index past the end.
        EXPECT_EQ(uyarilar().value(0), dil().itemZatenMevcut(Dil::inst().itemAlani(dil().ogrenciNumara())));
    }
    // Needed because the checks read the oldest warning; one left from the step before would be
    // compared instead.
    ekran->bildirimler.clear();
    {
        auto c = editor(f, &f->alanlar[0]);
        c->onGuncelle();
        EXPECT_TRUE(c->guncellendi) << uyarilar().join('|').toStdString();
    }
    // A second answers field on a general form.
    {
        auto c = editor(f);
        doldur(*c, 5);
        c->onEkle();
        EXPECT_TRUE(c->eklenenler.empty());
        EXPECT_EQ(uyarilar().value(0), dil().itemZatenMevcut(Dil::inst().itemAlani(Dil::inst().cevap())));
    }
    ekran->bildirimler.clear();
    // On a course-bound form the same course is refused by its name, another accepted.
    auto d = form(2);
    d->alanlar.push_back(alan(5, matematik));
    {
        auto c = editor(d);
        doldur(*c, 5);
        c->onDersSecildi(matematik);
        c->onEkle();
        EXPECT_TRUE(c->eklenenler.empty());
        EXPECT_EQ(uyarilar().value(0), dil().itemZatenMevcut(Dil::inst().itemAlani(yazilanAd(yazilanAd(QStringLiteral("Matematik"))))));
    }
    {
        auto c = editor(d);
        doldur(*c, 5);
        c->onDersSecildi(fen);
        c->onEkle();
        ASSERT_EQ(c->eklenenler.size(), 1u);
        EXPECT_EQ(c->eklenenler[0].d, fen);
        EXPECT_EQ(c->eklenenler[0].k, QStringLiteral("Fen Bilimleri"));
    }
}

// The label limit is inclusive: 100 characters pass, 101 put an error on the row and stop the save
// with the general message. A count of 0 has a warning of its own.
TEST_F(AlanEditTest, LabelLengthItemsAndEmptyInputs)
{
    auto c = editor(form(1));
    doldur(*c, 1);
    c->onEtiketDegisti(QString(100, QLatin1Char('a')));
    EXPECT_TRUE(c->etiketHatasi().isEmpty());
    c->onEtiketDegisti(QString(101, QLatin1Char('a')));
    EXPECT_EQ(c->etiketHatasi(), dil().enFazlaAdetKarakterOlabilir(100));
    c->onEkle();
    EXPECT_TRUE(c->eklenenler.empty());
    EXPECT_EQ(uyarilar().value(0), dil().gerekliAlanlariDoldurunuz());
    // Back to a valid label, so that the next save can fail on the item count alone.
    c->onEtiketDegisti(QString(100, QLatin1Char('a')));

    ekran->bildirimler.clear();
    c->onVeriDegisti(QStringLiteral("0"));
    c->onEkle();
    EXPECT_TRUE(c->eklenenler.empty());
    EXPECT_EQ(uyarilar(), QStringList{dil().itemBelirlemediniz(Dil::inst().bloktakiVeriSayisi())});

    // Nothing chosen: every rule speaks, then the empty count.
    ekran->bildirimler.clear();
    auto bos = editor(form(1));
    bos->onEkle();
    EXPECT_EQ(uyarilar(), (QStringList{dil().gerekliAlanlariDoldurunuz(),
                                       dil().itemBelirlemediniz(Dil::inst().bloktakiVeriSayisi())}));
    EXPECT_EQ(bos->turHatasi(), dil().itemSecmediniz(dil().tur()));
    EXPECT_EQ(bos->yonHatasi(), dil().itemSecmediniz(dil().yon()));
    EXPECT_EQ(bos->veriHatasi(), dil().bosBirakmayiniz());
    EXPECT_GT(bos->dogrulama(), 0);
}

// The type inside sonuc() depends on how the editor was used: a list of fields when adding, even
// an empty one, the caller's own pointer after an update, and nothing when an update is closed
// without saving. Casting to the wrong type would throw.
TEST_F(AlanEditTest, ResultsOfAddUpdateAndPlainClose)
{
    auto f = form(1);
    auto ekle = editor(f);
    EXPECT_FALSE(ekle->isGuncelleme());
    EXPECT_EQ(ekle->baslik(), AlanEditController::yeniBaslik());
    EXPECT_TRUE(std::any_cast<std::vector<OptikFormAlanEntity>>(ekle->sonuc()).empty());
    doldur(*ekle, 5);
    ekle->onEkle();
    const auto liste = std::any_cast<std::vector<OptikFormAlanEntity>>(ekle->sonuc());
    ASSERT_EQ(liste.size(), 1u);
    EXPECT_EQ(liste[0].m, 5);
    // After an add the working field is reset, ready for another one, while the added field keeps
    // its values.
    EXPECT_EQ(ekle->alan.m, 0);
    EXPECT_EQ(ekle->alan.n, 1);

    f->alanlar.push_back(liste[0]);
    // Taken after push_back, which may move the elements; the copy below keeps the old values for
    // comparison.
    OptikFormAlanEntity* kaynak = &f->alanlar[0];
    const OptikFormAlanEntity once = *kaynak;
    auto kapat = editor(f, kaynak);
    EXPECT_TRUE(kapat->isGuncelleme());
    EXPECT_EQ(kapat->baslik(), Dil::inst().itemAlani(Dil::inst().cevaplar()));
    // Typing changes the editor's own copy only. The 30 is lost on closing, and the next editor on
    // the same field shows 10 again.
    kapat->onVeriDegisti(QStringLiteral("30"));
    EXPECT_FALSE(kapat->sonuc().has_value());
    EXPECT_EQ(kaynak->f, once.f);

    auto guncelle = editor(f, kaynak);
    EXPECT_EQ(guncelle->veriMetni(), QStringLiteral("10"));
    guncelle->onVeriDegisti(QStringLiteral("30"));
    guncelle->onGuncelle();
    EXPECT_EQ(std::any_cast<OptikFormAlanEntity*>(guncelle->sonuc()), kaynak);
    EXPECT_EQ(kaynak->f, 30);
}

// The picture is drawn in the background at 50 pixels a cell, so the test waits for a condition
// with a time limit before it reads the size. Sending no field at all clears the picture.
TEST_F(AlanEditTest, PreviewDrawsTheLatestCompleteField)
{
    AlanOnizlemeKanal kanal;
    FormAlanOnizlemeWidget w(&kanal);
    OptikFormAlanEntity a = alan(2);
    a.k = QStringLiteral("Numara");
    a.f = 6;
    kanal.gonder(a);
    kosulGerceklesene([&] { return w.png().has_value(); }, 10000);
    ASSERT_TRUE(w.png().has_value());
    EXPECT_EQ(w.resim().width(), FormSabitleri::getAlanGenislik(a) * 50);
    EXPECT_EQ(w.resim().height(), FormSabitleri::getAlanYukseklik(a) * 50);
    const QImage ilk = w.resim();

    // An incomplete field keeps the picture; a later complete one replaces it.
    OptikFormAlanEntity eksik = a;
    eksik.k.clear();
    kanal.gonder(eksik);
    // No change is expected, so there is no condition to wait for; pending work gets its chance to
    // run before the pictures are compared.
    kuyrukBosalana();
    EXPECT_EQ(w.resim(), ilk);
    OptikFormAlanEntity genis = a;
    genis.f = 9;
    // Both drawings are started before either is waited for, so they overlap. The size must be
    // that of the wider field, the last one asked for.
    auto t1 = w.guncelle(a);
    auto t2 = w.guncelle(genis);
    QCoro::waitFor(t1);
    QCoro::waitFor(t2);
    EXPECT_EQ(w.resim().width(), FormSabitleri::getAlanGenislik(genis) * 50);
    kanal.gonder(std::nullopt);
    kosulGerceklesene([&] { return !w.png().has_value(); }, 5000);
    EXPECT_FALSE(w.png().has_value());
}

}
