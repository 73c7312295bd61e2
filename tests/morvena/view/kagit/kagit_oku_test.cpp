/*
 * Reads answer sheets through the working set ks with a scripted reader and scripted dialogs, and
 * checks what is returned, asked and stored. A case queues results in okuyucu and answers in
 * ekran.dialog, then calls kamera() or resim(), which block until the reading has ended, so
 * whatever it will need must be queued beforehand. Camera readings may stop to ask the user or
 * open the editor, while the image readings here finish with no dialog and report through durum.
 * The cases are static functions that one parameterized test body runs, each on a fresh fixture.
 */
#include "kagit_kaydet_ortami.h"

#include "arayuz/ayar/dil/dil_genel.h"
#include "arayuz/core/applikasyon.h"
#include "arayuz/io/servis/cihaz/cihaz_data.h"
#include "morvena/core/dil.h"
#include "morvena/view/ana/ana_ayar.h"
#include "morvena/view/kagit/tarama/tarama_ayarlari_controller.h"
#include "morvena/view/kagit/tarama/tarama_ayarlari_ekran.h"

#include "destek/kosul_bekle.h"

// Declared ahead because OkuDurum stores a function taking this fixture, while the fixture itself
// needs OkuDurum complete as its parameter type.
class KagitOkuTest;

namespace {

// Starts from bos(), so whatever a case doesn't set keeps the value of an empty result.
OptikOkumaSonuc kagitOkuSonuc(OkunmaDurumType durum, KagitPtr kagit)
{
    OptikOkumaSonuc s = OptikOkumaSonuc::bos();
    s.durum = durum;
    s.kagit = std::move(kagit);
    return s;
}

// One reading: the reader's canned results, the scripted answers and what must follow.
struct OkuDurum {
    // Doubles as the last part of the test's name, so it has to be unique and made of letters,
    // digits or underscores. The text isn't copied here; string literals live long enough.
    const char* ad;
    std::function<void(KagitOkuTest&)> calistir;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of
// OkuDurum. Without it a failing case would be printed as raw bytes.
void PrintTo(const OkuDurum& d, std::ostream* o) { *o << d.ad; }

}  // namespace

// The helpers are private and the inherited members may be protected; the friend declaration opens
// both to the case functions, which live outside the class.
class KagitOkuTest : public KagitKaydetOrtami, public ::testing::WithParamInterface<OkuDurum> {
    friend struct OkuDurumlari;

    // A read sheet as a reader leaves it: texts only, form id still unset.
    KagitPtr okunan(const QString& numara, const QString& tr = trCevap)
    {
        auto p = std::make_shared<KagitEntity>();
        p->f = numara;
        SonucEntity a;
        a.e = turkce;
        a.f = tr;
        SonucEntity b;
        b.e = matematik;
        b.f = matCevap;
        // The order matters: sonuclar[1] is the matematik result whose score kameraOkundu checks.
        p->sonuclar = {a, b};
        return p;
    }
    // An empty optional stands for more than one outcome: nothing read, a result without a paper,
    // or a sheet that a dialog sent back or on to the editor.
    std::optional<OptikOkumaSonuc> kamera(bool isCevapAnahtari = false)
    {
        return QCoro::waitFor(ks->okuKameradan([] {}, isCevapAnahtari));
    }
    std::optional<OptikOkumaSonuc> resim(bool isCevapAnahtari = false)
    {
        return QCoro::waitFor(ks->okuResim(QStringLiteral("/tmp/kagit.jpg"), isCevapAnahtari));
    }
    void kameraVer(OkunmaDurumType d, KagitPtr k) { okuyucu->kamera.push_back(kagitOkuSonuc(d, std::move(k))); }
    void resimVer(OkunmaDurumType d, KagitPtr k) { okuyucu->resimler.push_back({kagitOkuSonuc(d, std::move(k))}); }
};

// The functions return void because the ASSERT macros leave the enclosing function with a plain
// return. That ends the case but not the fixture's teardown.
struct OkuDurumlari {
    static void kameraSonucYok(KagitOkuTest& t)
    {
        // Nothing is queued yet, so this is the reader giving no result at all.
        EXPECT_FALSE(t.kamera());
        t.okuyucu->kamera.push_back(OptikOkumaSonuc::bos());
        EXPECT_FALSE(t.kamera()) << "a result without a paper";
        t.kameraVer(OkunmaDurumType::bekleniyor, t.okunan(QStringLiteral("12")));
        auto s = t.kamera();
        ASSERT_TRUE(s);
        // A waiting result does reach the caller, with the hint text in mesaj. The form id isn't
        // filled in and nothing is stored.
        EXPECT_EQ(s->durum, OkunmaDurumType::bekleniyor);
        EXPECT_EQ(s->kagit->k, 0);
        EXPECT_EQ(s->mesaj, Dil::inst().kamerayiOptikFormaTutun());
        EXPECT_EQ(t.sayilar().kagit, 0);
    }

    static void kameraCevapAnahtari(KagitOkuTest& t)
    {
        t.kameraVer(OkunmaDurumType::okundu, t.okunan(QStringLiteral("12")));
        // Answer-key mode stops after setting the form id: no student is matched, no paper is
        // stored and no dialog is shown.
        auto s = t.kamera(true);
        ASSERT_TRUE(s);
        EXPECT_EQ(s->durum, OkunmaDurumType::okundu);
        EXPECT_EQ(s->kagit->k, t.form) << "the exam's form id";
        EXPECT_TRUE(s->kagit->d.isEmpty()) << "not matched";
        EXPECT_EQ(t.sayilar().kagit, 0);
        EXPECT_EQ(t.istekSayisi(), 0u);
    }

    static void kameraOkundu(KagitOkuTest& t)
    {
        t.kameraVer(OkunmaDurumType::okundu, t.okunan(QStringLiteral("12")));
        auto s = t.kamera();
        ASSERT_TRUE(s && s->kagit);
        // Matching, scoring and storing all happen within the one call, and the returned paper
        // already carries their results.
        EXPECT_EQ(s->kagit->d, QStringLiteral("Mehmet"));
        EXPECT_GT(s->kagit->a, 0);
        EXPECT_EQ(s->kagit->sonuclar[1].g, 3) << "answer lists filled and scored";
        EXPECT_EQ(t.sayilar().kagit, 1);
        // The same number again, declined: the result stays without a paper.
        t.kameraVer(OkunmaDurumType::okundu, t.okunan(QStringLiteral("12")));
        s = t.kamera();
        // Unlike the empty optional of other cases, a result exists here and its kagit is null, so
        // a caller has to test both before using the paper.
        ASSERT_TRUE(s);
        EXPECT_FALSE(s->kagit);
        EXPECT_EQ(t.sayilar().kagit, 1);
    }

    static void kameraKirisikTekrarDene(KagitOkuTest& t)
    {
        t.kameraVer(OkunmaDurumType::kirisik, t.okunan(QStringLiteral("12")));
        // Queued before the reading starts, since kamera() doesn't return until the dialog has
        // been answered. The negative button is the one labelled tekrarDene: the sheet is dropped
        // without opening the editor.
        t.ekran.dialog->olumsuzBas();
        EXPECT_FALSE(t.kamera());
        ASSERT_EQ(t.istekSayisi(), 1u);
        EXPECT_EQ(t.istek(0).mesaj, Dil::inst().optikFormKirisikAciklama());
        EXPECT_EQ(t.istek(0).iptalMetni, DilGenel::inst().tekrarDene());
        EXPECT_EQ(t.istek(0).onayMetni, DilGenel::inst().duzenle());
        EXPECT_TRUE(t.editAcilislari.empty());
        EXPECT_EQ(t.sayilar().kagit, 0);
    }

    static void kameraCiftIsaretliDuzenle(KagitOkuTest& t)
    {
        // Kept in a variable because the checks look at the same object after the call.
        KagitPtr p = t.okunan(QStringLiteral("12"));
        t.kameraVer(OkunmaDurumType::ciftISaretli, p);
        // The accepting button is duzenle here. It opens the editor, yet the reading itself
        // returns nothing, so the sheet travels on through the editor's argument alone.
        t.ekran.dialog->kabulEt();
        EXPECT_FALSE(t.kamera()) << "the camera reads on";
        ASSERT_EQ(t.istekSayisi(), 1u);
        EXPECT_EQ(t.istek(0).mesaj, Dil::inst().cokluIsaretlemeAciklama());
        ASSERT_EQ(t.editAcilislari.size(), 1u);
        const KagitEditControllerArgument& a = t.editAcilislari[0];
        EXPECT_EQ(a.uyari, Dil::inst().ciftIsaretlilerEkleUyari());
        EXPECT_TRUE(a.isUyariDialogGoster);
        EXPECT_FALSE(a.isIcerikEkrani);
        // Compares pointers: the editor gets the very paper that was read, which is why the
        // student and form id can be checked on p.
        EXPECT_EQ(a.kagitlar->front(), p);
        EXPECT_EQ(p->d, QStringLiteral("Mehmet")) << "matched before the editor";
        EXPECT_EQ(p->k, t.form);
    }

    static void kameraDusukEsik(KagitOkuTest& t)
    {
        kagit::Ayar().doluKabulEdilmeSiniri(60);
        // Each of the first two sheets asks twice, first the threshold hint and then the
        // double-mark question; the third asks just the latter. That makes 2 + 2 + 1 = 5 requests,
        // with the hint at 0 and 2.
        for (int i = 0; i < 3; ++i) {
            t.kameraVer(OkunmaDurumType::ciftISaretli, t.okunan(QStringLiteral("12")));
            // The answers must match the dialogs that will appear, in their order, so the third
            // sheet gets no answer for a hint.
            if (i < 2)
                t.ekran.dialog->reddet();
            t.ekran.dialog->olumsuzBas();
            EXPECT_FALSE(t.kamera());
        }
        ASSERT_EQ(t.istekSayisi(), 5u) << "the threshold hint only on the first two sheets";
        EXPECT_EQ(t.istek(0).mesaj, Dil::inst().dusukDolulukOraniCiftIsaretliUyari());
        EXPECT_EQ(t.istek(1).mesaj, Dil::inst().cokluIsaretlemeAciklama());
        EXPECT_EQ(t.istek(2).mesaj, Dil::inst().dusukDolulukOraniCiftIsaretliUyari());
        EXPECT_EQ(t.istek(4).mesaj, Dil::inst().cokluIsaretlemeAciklama());
        // Declining the hint leaves the stored threshold alone.
        EXPECT_EQ(kagit::Ayar().doluKabulEdilmeSiniri(), 60);

        // Accepting in a new working set stores 70, renews the reader and drops the sheet.
        t.ks = t.yukle(t.sinav);
        // Counted after the load, so the one added entry below can come from nothing but the
        // accepted hint.
        const size_t once = t.okuyucu->ayarlar.size();
        t.kameraVer(OkunmaDurumType::ciftISaretli, t.okunan(QStringLiteral("12")));
        t.ekran.dialog->kabulEt();
        EXPECT_FALSE(t.kamera());
        EXPECT_EQ(kagit::Ayar().doluKabulEdilmeSiniri(), 70);
        ASSERT_EQ(t.okuyucu->ayarlar.size(), once + 1);
        EXPECT_EQ(t.okuyucu->ayarlar.back().doluKabulEdilmeSiniri, 70);
        // One more than the 5 above: once the hint is accepted, the double-mark question doesn't
        // follow for that sheet.
        EXPECT_EQ(t.istekSayisi(), 6u);
        EXPECT_EQ(t.sayilar().kagit, 0);
    }

    static void kameraKirisikUyarisiz(KagitOkuTest& t)
    {
        // At 0 the wrinkled sheet skips the question seen in kameraKirisikTekrarDene and takes the
        // saving path, but its durum still tells that it was wrinkled.
        kagit::Ayar().ciftIsaretliType(0);
        t.kameraVer(OkunmaDurumType::kirisik, t.okunan(QStringLiteral("12")));
        auto s = t.kamera();
        ASSERT_TRUE(s && s->kagit);
        EXPECT_EQ(s->durum, OkunmaDurumType::kirisik);
        EXPECT_EQ(t.sayilar().kagit, 1) << "saved like a read one";
        EXPECT_EQ(t.istekSayisi(), 0u);
    }

    static void resimOkundu(KagitOkuTest& t)
    {
        t.resimVer(OkunmaDurumType::okundu, t.okunan(QStringLiteral("12")));
        auto s = t.resim();
        ASSERT_TRUE(s && s->kagit);
        EXPECT_EQ(s->durum, OkunmaDurumType::okundu);
        EXPECT_EQ(s->kagit->d, QStringLiteral("Mehmet"));
        EXPECT_EQ(t.sayilar().kagit, 1);
        // The same number again with setting 5 at 0: not added, and no dialog.
        t.resimVer(OkunmaDurumType::okundu, t.okunan(QStringLiteral("12")));
        s = t.resim();
        ASSERT_TRUE(s);
        // For an image the repeated number is reported through durum, where the camera gives a
        // result with a null kagit.
        EXPECT_EQ(s->durum, OkunmaDurumType::eklenemedi);
        EXPECT_EQ(t.sayilar().kagit, 1);
        EXPECT_EQ(t.istekSayisi(), 0u);
    }

    static void resimCiftIsaretli(KagitOkuTest& t)
    {
        t.resimVer(OkunmaDurumType::ciftISaretli, t.okunan(QStringLiteral("12")));
        auto s = t.resim();
        ASSERT_TRUE(s && s->kagit);
        // The form id is filled in although the sheet isn't stored.
        EXPECT_EQ(s->durum, OkunmaDurumType::ciftISaretli);
        EXPECT_EQ(s->kagit->k, t.form);
        EXPECT_EQ(s->kagit->a, 0) << "left to the bulk review";
        EXPECT_EQ(t.sayilar().kagit, 0);
        EXPECT_EQ(t.istekSayisi(), 0u);
    }

    static void resimSonucYok(KagitOkuTest& t)
    {
        EXPECT_FALSE(t.resim()) << "an empty list";
        t.okuyucu->resimler.push_back({OptikOkumaSonuc::bos()});
        EXPECT_FALSE(t.resim()) << "no paper";
        t.resimVer(OkunmaDurumType::okunamadi, t.okunan(QStringLiteral("12")));
        auto s = t.resim();
        // An unreadable sheet still comes back with its durum; the empty optional is kept for
        // readings that gave no paper.
        ASSERT_TRUE(s);
        EXPECT_EQ(s->durum, OkunmaDurumType::okunamadi);
        // Answer-key mode: an image's reading is answered unsaved.
        t.resimVer(OkunmaDurumType::okundu, t.okunan(QStringLiteral("12")));
        s = t.resim(true);
        ASSERT_TRUE(s);
        EXPECT_EQ(s->durum, OkunmaDurumType::okundu);
        EXPECT_EQ(s->kagit->k, t.form);
        EXPECT_EQ(t.sayilar().kagit, 0);
    }

    static void androidUyarisiMasaustundeYok(KagitOkuTest& t)
    {
        // The expectations hold off Android only, so the case stops at once if run there.
        ASSERT_FALSE(Applikasyon::isAndroid());
        // Forced on so that the missing dialog can't be put down to this flag being off. It
        // belongs to a shared instance, hence the reset before the checks.
        CihazData::inst().isAndroid12 = true;
        QCoro::waitFor(KagitServis::android12KameraKapanmaUyarisiniGoster());
        CihazData::inst().isAndroid12 = false;
        EXPECT_EQ(t.istekSayisi(), 0u);
        // The shown mark must stay unset too, since no warning appeared.
        EXPECT_FALSE(ana::Ayar().isKameraKapanmaUyarisiGosterildi());
    }

    static void taramaAyarDialogu(KagitOkuTest& t)
    {
        kagit::TaramaAyarlariEkran::kaydet();
        std::optional<kagit::TaramaAyariDegisim> alinan;
        const size_t once = t.okuyucu->ayarlar.size();
        // Started but not awaited: the task ends when the screen is closed, so waiting here would
        // hang. The callback writes to alinan, which has to outlive the task.
        auto gorev = t.ks->kagitTaramaAyarDialog([&](kagit::TaramaAyariDegisim d) { alinan = d; });
        auto* e = qobject_cast<kagit::TaramaAyarlariEkran*>(t.ekran.nav.mevcut());
        ASSERT_TRUE(e);
        // The controller gets ready asynchronously, so changes are made only after it reports
        // hazir.
        ASSERT_TRUE(kosulGerceklesene([&] { return e->c()->asama() == ControllerBase::Asama::hazir; }, 30000));
        // One reader setting and one display setting are changed, so two flags are expected and
        // the camera flag stays off. The reader is still renewed just once.
        e->c()->odaklamaDegistir(3);
        e->c()->sinavBilgiDegistir(1);
        e->c()->onKapat();
        QCoro::waitFor(gorev);
        ASSERT_TRUE(alinan);
        EXPECT_TRUE(alinan->isGorunumDegisti);
        EXPECT_TRUE(alinan->isOkuyucuDegisti);
        EXPECT_FALSE(alinan->isKameraDegisti);
        ASSERT_EQ(t.okuyucu->ayarlar.size(), once + 1) << "the reader is renewed";
        EXPECT_EQ(t.okuyucu->ayarlar.back().goruntuOdaklamaType, 3);

        // Only a reader change: no callback.
        alinan.reset();
        auto ikinci = t.ks->kagitTaramaAyarDialog([&](kagit::TaramaAyariDegisim d) { alinan = d; });
        // Looked up again, because the earlier pointer belongs to the screen closed above.
        e = qobject_cast<kagit::TaramaAyarlariEkran*>(t.ekran.nav.mevcut());
        ASSERT_TRUE(e);
        ASSERT_TRUE(kosulGerceklesene([&] { return e->c()->asama() == ControllerBase::Asama::hazir; }, 30000));
        // The first round left 3, so 2 is a real change.
        e->c()->odaklamaDegistir(2);
        e->c()->onKapat();
        QCoro::waitFor(ikinci);
        EXPECT_FALSE(alinan);
    }
};

TEST_P(KagitOkuTest, Durum)
{
    GetParam().calistir(*this);
}

// A new case needs an entry here as well as its function, or it never runs. The names come out
// like Oku/KagitOkuTest.Durum/KameraOkundu.
INSTANTIATE_TEST_SUITE_P(
    Oku, KagitOkuTest,
    ::testing::Values(OkuDurum{"KameraSonucYok", &OkuDurumlari::kameraSonucYok},
                      OkuDurum{"KameraCevapAnahtari", &OkuDurumlari::kameraCevapAnahtari},
                      OkuDurum{"KameraOkundu", &OkuDurumlari::kameraOkundu},
                      OkuDurum{"KameraKirisikTekrarDene", &OkuDurumlari::kameraKirisikTekrarDene},
                      OkuDurum{"KameraCiftIsaretliDuzenle", &OkuDurumlari::kameraCiftIsaretliDuzenle},
                      OkuDurum{"KameraDusukEsik", &OkuDurumlari::kameraDusukEsik},
                      OkuDurum{"KameraKirisikUyarisiz", &OkuDurumlari::kameraKirisikUyarisiz},
                      OkuDurum{"ResimOkundu", &OkuDurumlari::resimOkundu},
                      OkuDurum{"ResimCiftIsaretli", &OkuDurumlari::resimCiftIsaretli},
                      OkuDurum{"ResimSonucYok", &OkuDurumlari::resimSonucYok},
                      OkuDurum{"AndroidUyarisiMasaustundeYok", &OkuDurumlari::androidUyarisiMasaustundeYok},
                      OkuDurum{"TaramaAyarDialogu", &OkuDurumlari::taramaAyarDialogu}),
    [](const ::testing::TestParamInfo<OkuDurum>& i) { return std::string(i.param.ad); });
