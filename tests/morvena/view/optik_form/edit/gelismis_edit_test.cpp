/*
 * Tests the advanced form editor's controller without its window: the validity check, adding,
 * updating, cloning and removing, and the field and notice editors it opens over itself. The
 * controller edits a working form, c->form, and the table changes only on a successful save, so
 * the tests compare three things: the form handed in, the working form and the rows read back
 * through formlar(). Where a dialog will ask, the answer is queued before the action starts.
 * Actions that open another editor stay pending until that editor closes.
 */
#include "arayuz/io/helper/cumle_extension.h"
#include "arayuz/ayar/dil/yazilan_ad.h"
#include "arayuz/io/helper/extension.h"
#include "arayuz/io/helper/uniq_id_helper.h"
#include "morvena/view/optik_form/alan/alan_edit_ekran.h"
#include "morvena/view/optik_form/alan/uyari_edit_ekran.h"
#include "morvena/view/optik_form/edit/gelismis_edit_controller.h"
#include "morvena/view/optik_form/edit/optik_form_edit_rotalari.h"
#include "morvena/view/optik_form/hesaplama/form_sabitleri.h"

#include "optik_form_edit_ortami.h"

#include "destek/kosul_bekle.h"

#include <set>

namespace {

// The advanced editor without a window: its checks, its saves and the editors it opens.
class GelismisEditTest : public OptikFormEditOrtami {
protected:
    void SetUp() override
    {
        OptikFormEditOrtami::SetUp();
        // Registers the editor's routes, since several tests go on to open the field and notice
        // screens and look them up in the navigator.
        OptikFormEditRotalari::kaydet();
        DersEntity d;
        d.c = QStringLiteral("Matematik");
        EXPECT_TRUE(vt().ders().ekle(d));
        matematik = d.a;
    }
    // Covers the three ways to open the editor: no form for a blank one, a form for an update, and
    // a form with kopya for a clone, which counts as an add.
    std::unique_ptr<GelismisEditController> editor(std::shared_ptr<OptikFormEntity> form = nullptr, bool kopya = false)
    {
        auto c = std::make_unique<GelismisEditController>();
        if (form)
            c->baslat(GelismisEditControllerArgument{form, kopya});
        else
            c->baslat();
        auto t = c->yuklendi();
        QCoro::waitFor(t);
        return c;
    }
    // Kind 5 gets letters and the label "Cevaplar", other kinds digits and "Numara"; the expected
    // warnings below quote these labels.
    static OptikFormAlanEntity alan(int64_t tur, int64_t o, int64_t p, int64_t veri = 10)
    {
        return OptikFormAlanEntity::olustur(1, veri, tur == 5 ? QStringLiteral("ABCDE") : QStringLiteral("0123456789"),
                                            tur == 5 ? QStringLiteral("Cevaplar") : QStringLiteral("Numara"), tur, o, p, 2);
    }
    // An A4 landscape single-course form with a number field and an answers field side by side.
    static OptikFormEntity gecerli(const QString& ad = QStringLiteral("Yazılı"))
    {
        OptikFormEntity f;
        f.c = ad;
        f.d = 4;
        f.e = 1;
        f.f = 1;
        f.alanlar.push_back(alan(2, 0, 0));
        // Starts one cell past the number field's right side. The overlap and touching cases
        // depend on this gap of one.
        f.alanlar.push_back(alan(5, FormSabitleri::getAlanGenislik(f.alanlar[0]) + 1, 0));
        return f;
    }
    static bool gecerliMi(GelismisEditController& c)
    {
        auto t = c._isGecerli();
        return QCoro::waitFor(t);
    }
    static std::vector<OptikFormEntity> formlar() { return vt().optikForm().listele(true); }
    int64_t matematik = 0;
};

// A case takes the valid form, spoils one thing and expects exactly one warning, or none where the
// check should pass. A wrong result therefore points at a single rule.
TEST_F(GelismisEditTest, TheTenStepCheck)
{
    OptikFormEntity kayitli = gecerli(QStringLiteral("Kayıtlı"));
    ASSERT_TRUE(vt().optikForm().ekle(kayitli));
    auto sistem = std::make_shared<OptikFormEntity>(gecerli(QStringLiteral("Sistem Formu")));
    sistem->a = 12;
    sistem->h = 1;
    // Built-in forms sit in a shared list and not in the table, so the name check has two places
    // to look, and the stored form count at the end is still 1.
    StandartDataServis::formlar().push_back(sistem);
    const Dil& d = Dil::inst();

    struct Durum {
        const char* ad;
        std::function<void(OptikFormEntity&)> degistir;
        // An empty text asks for one warning without fixing its wording.
        std::optional<QString> uyari;  // none: the check passes
    };
    // The two layout cases near the end mark the border of the overlap rule: moving the answers
    // field 2 cells left past a gap of 1 overlaps by one column and is refused, while starting
    // right at the number field's edge is accepted. Notices may cover fields, and a second answers
    // field is refused on exam type 1 but accepted on type 2.
    const Durum durumlar[] = {
        {"built-in", [](OptikFormEntity& f) { f.h = 1; }, d.sistemItemDegistirilemez(d.optikForm())},
        {"no name", [](OptikFormEntity& f) { f.c = QStringLiteral("  "); }, dil().gerekliAlanlariDoldurunuz()},
        {"no paper", [](OptikFormEntity& f) { f.d = 0; }, dil().gerekliAlanlariDoldurunuz()},
        {"no field", [](OptikFormEntity& f) { f.alanlar.clear(); }, dil().itemBulunmuyor(d.optikFormAlan())},
        {"no answers", [](OptikFormEntity& f) { f.alanlar.pop_back(); }, dil().itemBulunmuyor(d.itemAlani(d.cevaplar()))},
        {"two answers", [](OptikFormEntity& f) { f.alanlar.push_back(alan(5, 30, 0)); },
         dil().adetItemEklendi(2, d.itemAlani(d.cevap()))},
        {"stored name", [](OptikFormEntity& f) { f.c = QStringLiteral("Kayıtlı"); }, dil().itemZatenMevcut(yazilanAd(QStringLiteral("Kayıtlı")))},
        {"built-in name", [](OptikFormEntity& f) { f.c = QStringLiteral("Sistem Formu"); },
         dil().itemZatenMevcut(yazilanAd(QStringLiteral("Sistem Formu")))},
        {"outside", [](OptikFormEntity& f) { f.alanlar[1].o = 50; }, d.itemAlanaSigmiyor(QStringLiteral("Cevaplar"))},
        {"negative", [](OptikFormEntity& f) { f.alanlar[0].p = -1; }, d.itemAlanaSigmiyor(QStringLiteral("Numara"))},
        {"overlap", [](OptikFormEntity& f) { f.alanlar[1].o -= 2; }, QString()},
        {"touching", [](OptikFormEntity& f) { f.alanlar[1].o = FormSabitleri::getAlanGenislik(f.alanlar[0]); }, std::nullopt},
        {"notice over a field",
         [](OptikFormEntity& f) {
             OptikFormUyariEntity u;
             u.k = 1;
             u.d = QStringLiteral("Not");
             u.g = 8;
             u.h = 2;
             f.uyarilar.push_back(u);
         },
         std::nullopt},
        {"trial exam, two answers", [](OptikFormEntity& f) {
             f.f = 2;
             f.alanlar.push_back(alan(5, 30, 0));
         }, std::nullopt},
    };
    for (const Durum& durum : durumlar) {
        ekran->bildirimler.clear();
        auto c = editor();
        *c->form = gecerli();
        durum.degistir(*c->form);
        // The controller holds the typed name apart from the form, so it has to be copied over
        // after the change or the name cases would not reach the check.
        c->ad.set(c->form->c);
        const bool sonuc = gecerliMi(*c);
        EXPECT_EQ(sonuc, !durum.uyari.has_value()) << durum.ad;
        if (durum.uyari && !durum.uyari->isEmpty())
            EXPECT_EQ(uyarilar(), QStringList{*durum.uyari}) << durum.ad;
        else if (durum.uyari)
            EXPECT_EQ(uyarilar().size(), 1) << durum.ad;
        else
            EXPECT_TRUE(uyarilar().isEmpty()) << durum.ad << ": " << uyarilar().join('|').toStdString();
    }
    // Checking must not write: the form stored at the start is still the only row.
    ASSERT_EQ(formlar().size(), 1u);
}

// Turning a trial exam into a single-course one has to drop what only a trial exam uses. The trial
// kind and the field's course are set beforehand, so the zeros at the end come from the save and
// not from defaults.
TEST_F(GelismisEditTest, ASingleCourseSaveClearsCoursesAndTheTrialKind)
{
    OptikFormEntity deneme = gecerli(QStringLiteral("Deneme"));
    deneme.f = 2;
    deneme.g = 2;
    deneme.alanlar[1].d = matematik;
    ASSERT_TRUE(vt().optikForm().ekle(deneme));
    // Read back from the table, so the update works with the form as stored.
    auto gelen = std::make_shared<OptikFormEntity>(formlar().at(0));
    auto c = editor(gelen);
    EXPECT_TRUE(c->isGuncelleme());
    EXPECT_EQ(c->baslik(), QStringLiteral("Deneme"));
    EXPECT_TRUE(c->isDenemeTuruSatiri());
    c->onSinavTuruSecildi(1);
    EXPECT_FALSE(c->isDenemeTuruSatiri());
    // Queued before the update, which asks for confirmation and would otherwise have no answer
    // waiting.
    dialog().kabulEt();
    auto t = c->onGuncelle();
    QCoro::waitFor(t);
    ASSERT_TRUE(c->guncellendi) << uyarilar().join('|').toStdString();
    const OptikFormEntity f = formlar().at(0);
    EXPECT_EQ(f.f, 1);
    EXPECT_EQ(f.g, 0);
    EXPECT_EQ(f.getAlan(5)->d, 0);
    // A saved update also reaches the object the caller handed in, so a list showing it sees the
    // new values.
    EXPECT_EQ(gelen->g, 0);
    EXPECT_EQ(gelen->alanlar[1].d, 0);
    EXPECT_EQ(dialog().istekler().back().mesaj,
              StringExtension::cumleEkle(Dil::inst().optikFormuDegistiriyorsunuz(), dil().devamEtmekIstediginizdenEminMisiniz()));
    EXPECT_TRUE(std::any_cast<bool>(c->sonuc()));
}

// A clone must not share ids with its original, or saving one could touch the other's rows. The
// exception is the notice of kind 3, whose new id is given before the editor opens and must come
// through the save unchanged.
TEST_F(GelismisEditTest, ACloneSavesFreshIdsButImageNoticesKeepTheirs)
{
    OptikFormEntity asil = gecerli(QStringLiteral("Asıl"));
    for (int64_t tur : {1, 2, 3}) {
        // One notice of each kind, 2 cells high and 4 rows apart, so they do not cover one
        // another.
        OptikFormUyariEntity u;
        u.k = tur;
        u.d = tur == 1 ? QStringLiteral("Not") : QString();
        u.e = 20;
        u.f = 4 * tur;
        u.g = 8;
        u.h = 2;
        asil.uyarilar.push_back(u);
    }
    ASSERT_TRUE(vt().optikForm().ekle(asil));
    // As the form list clones: no name, no built-in flag, the picture notice under a new id.
    auto kopya = std::make_shared<OptikFormEntity>(formlar().at(0).getKopya());
    kopya->c.clear();
    kopya->uyarilar[2].a = UniqIdHelper::getUniqueInt();
    const int64_t resimId = kopya->uyarilar[2].a;
    // Gathers the ids of the original form, its fields and its notices; the saved clone is
    // searched for them.
    std::set<int64_t> eski{asil.a};
    for (const auto& a : asil.alanlar)
        eski.insert(a.a);
    for (const auto& u : asil.uyarilar)
        eski.insert(u.a);

    auto c = editor(kopya, true);
    // Although it was built from a stored form, the clone is treated as new: the title is that of
    // an add, and the name has to be typed.
    EXPECT_FALSE(c->isGuncelleme());
    EXPECT_EQ(c->baslik(), StringExtension::kelimelerinIlkHarfiniBuyut(dil().yeniItem(Dil::inst().optikForm())));
    c->ad.set(QStringLiteral("Kopya"));
    auto t = c->onEkle();
    QCoro::waitFor(t);
    ASSERT_EQ(c->eklenenler.size(), 1u) << uyarilar().join('|').toStdString();
    auto l = formlar();
    ASSERT_EQ(l.size(), 2u);
    // Picked by name, so the test does not depend on the order in which the table lists the forms.
    const OptikFormEntity& yeni = l[0].c == QStringLiteral("Kopya") ? l[0] : l[1];
    EXPECT_EQ(eski.count(yeni.a), 0u);
    for (const auto& a : yeni.alanlar) {
        EXPECT_EQ(eski.count(a.a), 0u);
        EXPECT_EQ(a.c, yeni.a);
    }
    ASSERT_EQ(yeni.uyarilar.size(), 3u);
    for (const auto& u : yeni.uyarilar) {
        if (u.k == 3)
            EXPECT_EQ(u.a, resimId);
        else
            EXPECT_EQ(eski.count(u.a), 0u);
    }
    // The original is as it was.
    const OptikFormEntity& ilk = l[0].c == QStringLiteral("Asıl") ? l[0] : l[1];
    EXPECT_EQ(ilk.a, asil.a);
    EXPECT_EQ(ilk.alanlar.size(), 2u);
    EXPECT_EQ(ilk.uyarilar.size(), 3u);
}

// Removals stay in the working form. After closing without a save, both the stored form and the
// object handed in still have two fields.
TEST_F(GelismisEditTest, RemovingAFieldAndClosingLeavesTheStoredFormAsItWas)
{
    OptikFormEntity f = gecerli();
    ASSERT_TRUE(vt().optikForm().ekle(f));
    auto gelen = std::make_shared<OptikFormEntity>(formlar().at(0));
    auto c = editor(gelen);
    dialog().kabulEt();
    // The pointer leads into the working form's own list and is no longer valid once the field is
    // removed, so only the list is looked at afterwards.
    auto t = c->onAlanSil(&c->form->alanlar[0]);
    QCoro::waitFor(t);
    ASSERT_EQ(c->form->alanlar.size(), 1u);
    EXPECT_EQ(dialog().istekler().back().mesaj, dil().itemKaldirilacak(QStringLiteral("Numara")));
    EXPECT_EQ(dialog().istekler().back().baslik, QString());
    // Declined: the notice stays.
    OptikFormUyariEntity u;
    // This notice has no text, so the question falls back to the general name; the field above was
    // asked about by its label.
    u.k = 2;
    c->form->uyarilar.push_back(u);
    dialog().reddet();
    auto r = c->onUyariSil(&c->form->uyarilar[0]);
    QCoro::waitFor(r);
    EXPECT_EQ(c->form->uyarilar.size(), 1u);
    EXPECT_EQ(dialog().istekler().back().mesaj, dil().itemKaldirilacak(Dil::inst().optikFormAlan()));
    c->onKapat();
    EXPECT_FALSE(std::any_cast<bool>(c->sonuc()));
    EXPECT_EQ(formlar().at(0).alanlar.size(), 2u);
    EXPECT_EQ(gelen->alanlar.size(), 2u);
}

// After an add the editor is ready for the next form: the working form and the typed name are
// emptied, and the added form waits in eklenenler for the result.
TEST_F(GelismisEditTest, AnAddKeepsTheScreenOpenWithAnEmptyWorkingForm)
{
    auto c = editor();
    *c->form = gecerli();
    // The spaces around the name must be gone in the stored row.
    c->ad.set(QStringLiteral("  Birinci  "));
    int gonderilen = 0;
    // Connected before the add in order to count what it sends to the drawing. Exactly one form is
    // expected, so the emptied form is drawn once and not once per cleared value.
    QObject::connect(&c->akis, &FormGorselAkis::formGeldi, [&](std::shared_ptr<OptikFormEntity>) { ++gonderilen; });
    auto t = c->onEkle();
    QCoro::waitFor(t);
    ASSERT_EQ(formlar().size(), 1u);
    EXPECT_EQ(formlar()[0].c, QStringLiteral("Birinci"));
    EXPECT_EQ(formlar()[0].alanlar.size(), 2u);
    ASSERT_EQ(c->eklenenler.size(), 1u);
    EXPECT_TRUE(c->form->alanlar.empty());
    EXPECT_EQ(std::tuple(c->form->c, c->form->d, c->form->e, c->form->f), std::tuple(QString(), 0, 0, 0));
    EXPECT_EQ(c->ad(), QString());
    EXPECT_EQ(gonderilen, 1);
    EXPECT_TRUE(c->degisti);
    EXPECT_EQ(ekran->metinler().back(), dil().itemEklendi(Dil::inst().optikForm()));
    EXPECT_EQ(std::any_cast<std::vector<OptikFormEntity>>(c->sonuc()).size(), 1u);
}

// A write the table refuses names what was refused and keeps the working form and the screen.
TEST_F(GelismisEditTest, ARefusedAddOrUpdateWarnsWithItsOwnMessage)
{
    // The refusals come from the table and not from the checks: names and layouts are valid in
    // both attempts, so the expected message is the last warning in the list.
    const QString itemAd = Dil::inst().optikForm();
    auto ilk = editor();
    *ilk->form = gecerli();
    ilk->ad.set(QStringLiteral("Birinci"));
    auto t1 = ilk->onEkle();
    QCoro::waitFor(t1);
    ASSERT_EQ(formlar().size(), 1u);

    // An add under the id of a stored form finds its row taken.
    auto c = editor();
    *c->form = gecerli();
    c->form->a = formlar()[0].a;
    c->ad.set(QStringLiteral("İkinci"));
    auto t2 = c->onEkle();
    QCoro::waitFor(t2);
    // Guards the back() below, which must not be called on an empty list.
    ASSERT_FALSE(uyarilar().isEmpty());
    EXPECT_EQ(uyarilar().back(), dil().itemEklenemedi(itemAd));
    EXPECT_TRUE(c->eklenenler.empty());
    EXPECT_FALSE(c->degisti);
    // The typed name has already been copied to the working form when the write is refused, and it
    // stays there with both fields, so the user can try again.
    EXPECT_EQ(c->form->c, QStringLiteral("İkinci"));
    EXPECT_EQ(c->form->alanlar.size(), 2u);
    EXPECT_EQ(formlar().size(), 1u);
    EXPECT_EQ(formlar()[0].c, QStringLiteral("Birinci"));

    // An update of a form no longer stored finds no row.
    auto gelen = std::make_shared<OptikFormEntity>(gecerli(QStringLiteral("Üçüncü")));
    // The only stored row has another id, so the update has nothing to match.
    gelen->a = formlar()[0].a + 1000;
    auto g = editor(gelen);
    ASSERT_TRUE(g->isGuncelleme());
    // The question is accepted, which makes sure that the update fails on the write and not
    // because the user said no.
    dialog().kabulEt();
    auto t3 = g->onGuncelle();
    QCoro::waitFor(t3);
    EXPECT_EQ(uyarilar().back(), dil().itemGuncellenemedi(itemAd));
    EXPECT_FALSE(g->guncellendi);
    EXPECT_FALSE(g->degisti);
    EXPECT_EQ(formlar().size(), 1u);
    EXPECT_FALSE(std::any_cast<bool>(g->sonuc()));
}

// Only the first missing choice is reported. Each turn of the loop makes one attempt, checks for a
// single warning with no screen opened, and then makes the choice it was missing.
TEST_F(GelismisEditTest, AddingAFieldAsksForExamTypePaperAndOrientationInThatOrder)
{
    auto c = editor();
    const Dil& d = Dil::inst();
    const QStringList beklenen = {dil().itemSecmediniz(dil().itemTuru(d.sinav())),
                                  dil().itemSecmediniz(dil().itemTuru(d.kagit())), dil().itemSecmediniz(dil().yon())};
    const std::function<void()> adimlar[] = {[&] { c->onSinavTuruSecildi(2); }, [&] { c->onKagitSecildi(4); },
                                             [&] { c->onYonSecildi(1); }};
    for (int i = 0; i < 3; ++i) {
        ekran->bildirimler.clear();
        auto t = c->onAlanEkleEkrani();
        // The task is not waited for, so the warning must be there by the time the call returns.
        EXPECT_EQ(uyarilar(), QStringList{beklenen[i]});
        EXPECT_EQ(ekran->nav.derinlik(), 1);
        adimlar[i]();
    }
    // All chosen: the field editor opens over it, for this form; its add comes back as a field.
    ekran->bildirimler.clear();
    // This time the task stays open as long as the field editor does; waiting for it here would
    // block, so it is awaited only after the add below.
    auto t = c->onAlanEkleEkrani();
    auto* e = qobject_cast<AlanEditEkran*>(ekran->nav.mevcut());
    ASSERT_TRUE(e);
    hazirBekle(e);
    AlanEditController* a = e->c();
    // Same object, not a copy, so the field editor checks against the fields the working form has
    // at that moment.
    EXPECT_EQ(a->form, c->form);
    EXPECT_EQ(a->sinavTuru(), 2);
    auto tur = a->onTurSecildi(2);
    QCoro::waitFor(tur);
    a->onYonSecildi(2);
    a->onDesenSecildi(QStringLiteral("0123456789"));
    a->onVeriDegisti(QStringLiteral("6"));
    a->onEkle();
    QCoro::waitFor(t);
    ASSERT_EQ(c->form->alanlar.size(), 1u);
    EXPECT_EQ(c->form->alanlar[0].m, 2);
    EXPECT_EQ(c->form->alanlar[0].f, 6);

    // The sheet's first row opens the field editor, the second the notice editor.
    dialog().kabulEt({}, {1});
    auto s = c->alanEkleDialog();
    auto* u = qobject_cast<UyariEditEkran*>(ekran->nav.mevcut());
    ASSERT_TRUE(u);
    EXPECT_EQ(dialog().istekler().back().secenekler,
              (QStringList{d.isaretlemeAlani(), d.bilgilendirmeAlani()}));
    hazirBekle(u);
    u->c()->onTurSecildi(1);
    u->c()->aciklamaMetni.set(QStringLiteral("Kurşun kalem"));
    u->c()->genislikMetni.set(QStringLiteral("10"));
    u->c()->yukseklikMetni.set(QStringLiteral("2"));
    u->c()->onEkle();
    // The notice's arrival in the working form is awaited here, not the dialog's own task.
    kosulGerceklesene([&] { return c->form->uyarilar.size() == 1u; }, 10000);
    ASSERT_EQ(c->form->uyarilar.size(), 1u);
    EXPECT_EQ(c->form->uyarilar[0].g, 10);
    EXPECT_EQ(ekran->nav.derinlik(), 1);

    // Updating a notice copies the editor's values into it.
    auto g = c->onUyariGuncelleEkrani(&c->form->uyarilar[0]);
    u = qobject_cast<UyariEditEkran*>(ekran->nav.mevcut());
    ASSERT_TRUE(u);
    hazirBekle(u);
    u->c()->genislikMetni.set(QStringLiteral("12"));
    u->c()->onGuncelle();
    QCoro::waitFor(g);
    EXPECT_EQ(c->form->uyarilar[0].g, 12);
}

// A value of 99 counts as not chosen and gives an error, while 0 is accepted. The row exists only
// in Turkish, and its rule has to vanish with it, or users of other languages would be stopped by
// a row they cannot see.
TEST_F(GelismisEditTest, TheTrialKindIsAskedOnlyInTurkishForATrialExam)
{
    auto c = editor();
    *c->form = gecerli();
    c->ad.set(c->form->c);
    c->onSinavTuruSecildi(2);
    c->onDenemeTuruSecildi(99);
    EXPECT_TRUE(c->isDenemeTuruSatiri());
    EXPECT_EQ(c->denemeTuruHatasi(), dil().itemSecmediniz(GelismisEditController::denemeTuruEtiketi));
    c->onDenemeTuruSecildi(0);
    EXPECT_TRUE(c->denemeTuruHatasi().isEmpty());
    // Set back to the refused value before the language changes, so that the check passes only
    // because the rule no longer applies.
    c->onDenemeTuruSecildi(99);

    GenelHiveServis::_dilAyar().clear();
    GenelHiveServis::_dilAyar().add(DilAyar(QStringLiteral("en")));
    EXPECT_FALSE(c->isDenemeTuruSatiri());
    EXPECT_TRUE(gecerliMi(*c)) << uyarilar().join('|').toStdString();
    EXPECT_EQ(c->form->g, 99);
}

// A device number of 0 means no new ids can be made. Adding a notice and cloning both need them,
// so both must end without leaving anything behind.
TEST_F(GelismisEditTest, WithoutADeviceNumberNoticesAndClonesCloseWithNothing)
{
    OptikFormEntity asil = gecerli(QStringLiteral("Asıl"));
    ASSERT_TRUE(vt().optikForm().ekle(asil));
    // Replaced only after the original is stored, so that the insert still runs with the usual
    // source.
    UniqIdHelper::setCihazNoKaynagi([] { return int64_t(0); });
    auto c = editor();
    // The notice editor closes itself once it is up; the wait runs the loop until then.
    auto t = c->onUyariEkleEkrani();
    QCoro::waitFor(t);
    EXPECT_EQ(ekran->nav.derinlik(), 1);
    EXPECT_TRUE(c->form->uyarilar.empty());

    auto kopya = std::make_shared<OptikFormEntity>(formlar().at(0).getKopya());
    kopya->c = QStringLiteral("Kopya");
    auto k = editor(kopya, true);
    // The copy was given a name, yet the editor shows none, and the form's id is still the
    // original's: loading stopped before the clone was prepared.
    EXPECT_EQ(k->ad(), QString());
    EXPECT_FALSE(k->isGuncelleme());
    EXPECT_EQ(k->form->a, asil.a);
    // The source is set through a static call and outlives this test, so a non-zero number is put
    // back for the tests that follow.
    UniqIdHelper::setCihazNoKaynagi([] { return int64_t(7); });
    EXPECT_EQ(formlar().size(), 1u);
}

}
