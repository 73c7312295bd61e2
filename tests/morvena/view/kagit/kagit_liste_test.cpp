// The paper list's controller over the nets fixture, hosted by a bare screen on the navigator,
// with the scripted dialog presenter and recorded screens in place of the ones of later features.

#include "kagit_test_ortami.h"

#include "arayuz/ayar/ayar_servis.h"
#include "arayuz/ayar/dil/dil_genel.h"
#include "arayuz/ayar/genel_ayar.h"
#include "arayuz/io/kutu/genel_hive_servis.h"
#include "arayuz/widget/ayar/ayar_widgetlari.h"
#include "morvena/core/dil.h"
#include "morvena/view/cevap/cevap_servis.h"
#include "morvena/view/kagit/disari_aktar/disa_aktar_ekran.h"
#include "morvena/view/kagit/disari_aktar/disari_aktar_controller.h"
#include "morvena/view/kagit/kagit_edit_controller_argument.h"
#include "morvena/view/kagit/kagit_liste_controller.h"
#include "morvena/view/kagit/ogrenci_secim_ekran.h"
#include "morvena/view/kagit/paylas/ogrenci_sonuclarini_paylas_controller_argument.h"
#include "morvena/view/sms_api/sms_api_editor_controller_argument.h"
#include "morvenamodel/model/cevap_anahtari/cevap_anahtari_db_tablo.h"
#include "morvenamodel/model/satir_oku.h"

#include "destek/ekran_test_ortami.h"
#include "destek/kosul_bekle.h"
#include "destek/liste_sinav_secici.h"
#include "destek/sinav_fixture.h"
#include "destek/tutulan_okuyucu.h"

#include <QDir>
#include <QFile>
#include <QTimer>

#include <algorithm>
#include <functional>
#include <memory>
#include <set>

namespace {

// The list's host until the real screen exists: the controller and its list state.
class KagitListeTestEkrani : public EkranBase {
public:
    // The key is bound inside the constructor, so it already has its list state when the
    // navigator's push() hands the screen back to the test.
    KagitListeTestEkrani()
    {
        c = controllerAta(std::make_unique<KagitListeController>());
        durum = new AnimasyonluListeState(this);
        c->listeAnahtari.bagla(durum);
    }
    KagitListeController* c;
    AnimasyonluListeState* durum;
};

// A screen of another feature: records how it was opened and, when told, closes with a result.
struct KayitliAcilis {
    // The argument stays a std::any so that one vector can record routes with different argument
    // types. Tests read it with the pointer form of any_cast, which yields null when the type is
    // not the expected one.
    QString rota;
    std::any argument;
};
// Writes its route and argument to the fixture's vector in onInit() and, if it was given a result,
// closes itself with it after onReady(). The vector is borrowed: the fixture destroys the screens
// in TearDown while the vector is still alive.
class KaydedenController : public ControllerBase {
public:
    KaydedenController(QString rota, std::vector<KayitliAcilis>* kayit, std::optional<std::any> sonuc)
        : _rota(std::move(rota)), _kayit(kayit), _sonuc(std::move(sonuc))
    {
    }

protected:
    void onInit() override { _kayit->push_back({_rota, argument()}); }
    void onReady() override
    {
        // Without a result the screen stays open on top of the list, and a test that goes on with
        // the list has to pop it itself.
        if (!_sonuc)
            return;
        // The pop waits for the next turn of the event loop, so the push that is still opening
        // this screen can finish first. With this as the timer's context, the callback is dropped
        // if the controller is gone by then.
        QTimer::singleShot(0, this, [this] {
            Navigasyon& nav = Navigasyon::instance();
            // Another screen may have come on top, or this one may have been closed already;
            // popping without the check would then close the wrong screen with this result.
            if (nav.mevcut() && nav.mevcut()->controller() == this)
                nav.pop(*_sonuc);
        });
    }

private:
    QString _rota;
    std::vector<KayitliAcilis>* _kayit;
    std::optional<std::any> _sonuc;
};
class KaydedenEkran : public EkranBase {
public:
    KaydedenEkran(QString rota, std::vector<KayitliAcilis>* kayit, std::optional<std::any> sonuc)
    {
        controllerAta(std::make_unique<KaydedenController>(std::move(rota), kayit, std::move(sonuc)));
    }
};

// Ties the parts of a list test together: the exam fixture, a navigator with the list's route,
// recording screens for the neighbouring routes, a counter for synchronisation runs, and helpers
// that open the list, wait for it to settle and read it back. Hooks and settings changed here are
// shared by the process, so SetUp and TearDown belong together.
class KagitListeTest : public KagitTestOrtami {
protected:
    void SetUp() override
    {
        // The base set-up comes first and its tear-down last, so the database and settings used in
        // between exist for the whole life of the screens.
        KagitTestOrtami::SetUp();
        GenelHiveServis::_dilAyar().clear();
        // The language has to be stored and its translations loaded before a screen opens. The
        // tests take their expected texts from Dil and DilGenel at run time, so both sides of a
        // comparison read the same source.
        GenelHiveServis::_dilAyar().add(DilAyar(QStringLiteral("tr")));
        GenelAyar::inst().dil = &Dil::inst();
        auto t = GenelAyar::inst().dilCevirileriniYukle(DilAyar(QStringLiteral("tr")), false);
        QCoro::waitFor(t);
        f = SinavFixture::deneme1();
        // Instant synchronisation: each data-change event counts one run.
        GenelAyar::inst().ayarServis().setEsitlemeZamanlamaType(3);
        // Replaces the real synchronisation with a counter that reports success. Tests use it to
        // tell one event from several: deleting two papers must leave 1 here, not 2. The lambda
        // captures the fixture, which is why TearDown empties the hook.
        GenelAyar::inst().esitlemeFonksiyonu = [this](int, bool) -> QCoro::Task<bool> {
            ++esitleme;
            co_return true;
        };
        // baglantilar() gives access to hooks that outlive a test, and several tests overwrite
        // them, so a copy is kept and put back in TearDown.
        eskiBaglantilar = KagitListeController::baglantilar();
        KagitListeController::baglantilar().sinavSec = &listedenSinavSec;
        ekran = std::make_unique<EkranTestOrtami>();
        ekran->bosEkranAc();
        ekran->nav.kaydet(KagitListeController::rota, [] { return new KagitListeTestEkrani; });
        kaydedenEkle(KagitListeController::kagitEditRota, std::any(true));
        kaydedenEkle(KagitListeController::sonucPaylasRota, std::nullopt);
        kaydedenEkle(KagitListeController::smsApiEditorRota, std::nullopt);
        kagit::OgrenciSecimEkran::kaydet();
    }
    void TearDown() override
    {
        // The screens go first, while the vector their controllers write to and the hooks they may
        // call are still in place.
        ekran.reset();
        KagitListeController::baglantilar() = eskiBaglantilar;
        GenelAyar::inst().esitlemeFonksiyonu = {};
        KagitTestOrtami::TearDown();
    }

    // Registers a recording screen for a route. The factory runs at a later push, so it copies the
    // route and the result; the vector of openings is passed by address and collects all recorded
    // routes in the order they opened.
    void kaydedenEkle(const QString& rota, std::optional<std::any> sonuc)
    {
        ekran->nav.kaydet(rota, [this, rota, sonuc] { return new KaydedenEkran(rota, &acilislar, sonuc); });
    }

    // Tests call this again after yeniDialog() instead of holding on to a reference to the earlier
    // presenter.
    SenaryoDialogSunucu& dialog() { return *ekran->dialog; }
    // Filters the recorded notices by kind and keeps their order. Notices pile up over a test, so
    // a loop of cases clears bildirimler itself before it compares whole lists.
    QStringList metinler(ServisBildirim::Tur tur) const
    {
        QStringList s;
        for (const auto& b : ekran->bildirimler)
            if (b.first == tur)
                s << b.second;
        return s;
    }
    QStringList uyarilar() const { return metinler(ServisBildirim::Tur::uyari); }
    QStringList olumlular() const { return metinler(ServisBildirim::Tur::olumlu); }

    // Opens the list and waits until it shows `adet` rows.
    KagitListeTestEkrani* ac(std::any arg, int adet)
    {
        auto* e = static_cast<KagitListeTestEkrani*>(ekran->nav.push(KagitListeController::rota, std::move(arg)));
        EXPECT_TRUE(e);
        // A failed push is reported by the EXPECT above but does not stop the test, so the null
        // pointer must not be dereferenced here.
        if (e)
            bekle(*e->c, adet);
        return e;
    }
    KagitListeTestEkrani* ac(int adet = 6) { return ac(KagitListeControllerArgument{f.sinav, std::nullopt}, adet); }
    // Opens the list of an exam whose load is held after its first `ilkSayfaAdet` rows are shown.
    KagitListeTestEkrani* tutarakAc(SinavPtr s, std::shared_ptr<TutulanOkuyucu> okuyucu, int ilkSayfaAdet)
    {
        // The reader and the page size are set inside the factory, because the navigator starts
        // the controller during push(); setting them afterwards could come after the load has
        // begun.
        ekran->nav.kaydet(KagitListeController::rota, [okuyucu, ilkSayfaAdet] {
            auto* e = new KagitListeTestEkrani;
            e->c->kagitServis->okuyucu = okuyucu;
            e->c->ilkSayfaAdet = ilkSayfaAdet;
            return e;
        });
        auto* e = static_cast<KagitListeTestEkrani*>(
            ekran->nav.push(KagitListeController::rota, KagitListeControllerArgument{std::move(s), std::nullopt}));
        EXPECT_TRUE(e);
        if (e) {
            // Both conditions are needed: a positive preview count says that the whole set is
            // still outstanding, and the row count says that the first page is already shown.
            EXPECT_TRUE(kosulGerceklesene([&] { return e->c->onizlemeSayisi() > 0 && e->c->kayitSayisi() == ilkSayfaAdet; },
                                          5000));
        }
        return e;
    }
    // Waits until the controller is idle and shows the expected number of rows. The count alone
    // could be right before loading has ended, and idleness alone could be seen before the rows
    // arrive. Events still queued are then run, so that the test starts from a settled list.
    static void bekle(KagitListeController& c, int adet)
    {
        EXPECT_TRUE(kosulGerceklesene([&] { return !c.mesgul() && c.kayitSayisi() == adet; }, 10000)) << c.kayitSayisi();
        kuyrukBosalana();
    }
    // Drives a controller task to its end on the event loop, then runs what it left in the queue.
    // Dialog answers have to be scripted before the call, because nothing else of the test runs
    // until the task is over.
    static void calistir(QCoro::Task<void>&& t)
    {
        QCoro::waitFor(t);
        kuyrukBosalana();
    }
    static QStringList numaralar(const std::vector<KagitListeController::Oge>& l)
    {
        QStringList s;
        for (const auto& k : l)
            s << k->f;
        return s;
    }
    static QStringList adlar(const std::vector<KagitListeController::Oge>& l)
    {
        QStringList s;
        for (const auto& k : l)
            s << k->d;
        return s;
    }
    // Looks among the rows shown now, so a paper hidden by a search is not found. Null is a normal
    // answer, used to check that a deleted paper has gone; the other callers ask for numbers they
    // know are listed.
    KagitListeController::Oge satir(const KagitListeController& c, const QString& numara) const
    {
        for (const auto& k : c.liste())
            if (k->f == numara)
                return k;
        return nullptr;
    }
    // Reads the papers afresh from the database, so a check on them tells what was stored and not
    // what the list holds in memory.
    std::vector<KagitEntity> kayitliKagitlar(int64_t sinav) const { return Veritabani::inst().kagit().listeleFromSinav(sinav); }
    // A paper's stored sheet image, with the given bytes.
    QString resimYaz(const KagitEntity& k, const QByteArray& bayt = "jpeg")
    {
        const QString yol = *KagitServis::getKagitKaliciOrijinalResimYol(k);
        QFile d(yol);
        EXPECT_TRUE(d.open(QIODevice::WriteOnly));
        d.write(bayt);
        return yol;
    }
    // Builds the path of a sheet image from the ids alone, for papers that are known by id after a
    // move or copy: paper 42 gives the exam's folder followed by /42.jpeg.
    static QString resimYolu(int64_t sinav, int64_t kagit)
    {
        return *KagitServis::getSinavKagitKlasorYol(sinav) + QStringLiteral("/%1.jpeg").arg(kagit);
    }
    // Makes writes of one kind to table d fail inside SQLite, so the error path of the real
    // statements runs. The trigger has a fixed name: it must be dropped before it can be created
    // again, and before a later step of the same test needs such a write to succeed.
    static void tetikleyici(const char* ne)
    {
        Veritabani::inst().baglanti().calistir(std::string("CREATE TRIGGER bozuk BEFORE ") + ne +
                                               " ON d BEGIN SELECT RAISE(ABORT, 'dolu'); END");
    }

    SinavFixture f;
    int esitleme = 0;
    std::vector<KayitliAcilis> acilislar;
    KagitListeController::Baglantilar eskiBaglantilar;
    std::unique_ptr<EkranTestOrtami> ekran;
};

}  // namespace

// --- loading ---

TEST_F(KagitListeTest, LoadsTheArgumentsExamOrAPickedOneAndClosesWithoutOne)
{
    // The exam list knows a second exam, newer than the fixture's.
    SinavPtr diger = sinavEkle(f.okulId, f.formId, QStringLiteral("Deneme 2"));
    // With this value stored, the picker offers Deneme 2 at index 0 and Deneme 1 at index 1, which
    // is what the two picked cases rely on.
    diger->l = 100;
    ASSERT_TRUE(Veritabani::inst().sinav().guncelle(*diger));
    struct Durum {
        const char* ad;
        bool argumanli;
        // A value of 0 or more is the index the picker answers with. The first case uses -2, which
        // scripts no answer at all, since an exam passed as argument must not lead to a question.
        int secim;  // picker answer: -1 cancelled
        QString baslik;
        int adet;
    } const durumlar[] = {
        {"argument", true, -2, QStringLiteral("Deneme 1"), 6},
        {"picked first", false, 0, QStringLiteral("Deneme 2"), 0},
        {"picked second", false, 1, QStringLiteral("Deneme 1"), 6},
        {"picker cancelled", false, -1, QString(), 0},
    };
    for (const Durum& d : durumlar) {
        SCOPED_TRACE(d.ad);
        // Fresh dialog and notice records let each case count its own questions from zero.
        ekran->yeniDialog();
        ekran->bildirimler.clear();
        if (d.secim >= 0)
            dialog().kabulEt({}, {d.secim});
        else if (d.secim == -1)
            dialog().reddet();
        // An empty std::any stands for a list opened without an argument; the controller then asks
        // for the exam itself.
        std::any arg;
        if (d.argumanli)
            arg = KagitListeControllerArgument{f.sinav, std::nullopt};
        auto* e = static_cast<KagitListeTestEkrani*>(ekran->nav.push(KagitListeController::rota, arg));
        ASSERT_TRUE(e);
        // After a cancelled picker the list closes by itself and depth 1 is the bare screen below
        // it. The controller is not touched any more, and the continue skips the pop at the end of
        // the loop, which would otherwise remove that bare screen.
        if (d.secim == -1) {
            EXPECT_TRUE(kosulGerceklesene([&] { return ekran->nav.derinlik() == 1; }, 30000));
            EXPECT_EQ(uyarilar(), QStringList{DilGenel::inst().itemSecmediniz(Dil::inst().sinav())});
            continue;
        }
        KagitListeController& c = *e->c;
        // The title is awaited first because Deneme 2 has no papers: a count of 0 would also hold
        // before the exam was chosen, so it could not show that loading is over.
        EXPECT_TRUE(kosulGerceklesene([&] { return c.baslik() == d.baslik && !c.mesgul(); }, 30000));
        bekle(c, d.adet);
        EXPECT_FALSE(c.isOzel());
        EXPECT_EQ(dialog().istekler().size(), d.argumanli ? 0u : 1u);
        // The course names of every course, for the rows.
        EXPECT_EQ(c.dersAdlari[f.matematikId], QStringLiteral("Matematik"));
        ekran->nav.pop();
    }
}

TEST_F(KagitListeTest, CancellingTheExamChangeClosesTheList)
{
    // The list already shows an exam when the picker is cancelled. It does not fall back to that
    // exam but closes, so e must not be used after the task.
    auto* e = ac();
    dialog().reddet();
    calistir(e->c->sinavSec());
    EXPECT_TRUE(kosulGerceklesene([&] { return ekran->nav.derinlik() == 1; }, 30000));
    EXPECT_EQ(uyarilar(), QStringList{DilGenel::inst().itemSecmediniz(Dil::inst().sinav())});
}

TEST_F(KagitListeTest, RowsAreTheWorkingSetsPapersAlsoAfterAReRead)
{
    auto* e = ac();
    KagitListeController& c = *e->c;
    // Student number order by default.
    EXPECT_EQ(numaralar(c.liste()), (QStringList{"202", "305", "707", "912", "1010", "1204"}));
    // Compares by pointer: every row must be an object of the working set, and the sizes must
    // match so that no paper is left out. Rows that were equal copies would fail, since an edit to
    // them would not reach the working set.
    const auto ayni = [&] {
        for (const auto& k : c.liste())
            if (std::find(c.kagitServis->kagitlar.begin(), c.kagitServis->kagitlar.end(), k) == c.kagitServis->kagitlar.end())
                return false;
        return c.liste().size() == c.kagitServis->kagitlar.size();
    };
    EXPECT_TRUE(ayni());
    // The setting is written through a temporary object, so it lands in the shared store and not
    // in the controller. The list takes notice only when sirala() runs and reads the setting
    // again.
    kagit::Ayar().siralamaYonType(1);
    calistir(c.sirala());
    EXPECT_EQ(numaralar(c.liste()), (QStringList{"1204", "1010", "912", "707", "305", "202"}));
    EXPECT_TRUE(ayni());
}

// --- sorting and searching ---

TEST_F(KagitListeTest, SortKeys)
{
    SinavPtr s = sinavEkle(f.okulId, f.formId, QStringLiteral("Sıra"));
    struct Girdi {
        const char* ad;
        const char* numara;
        double puan;
    } const girdiler[] = {{"ayşe", "12", 20}, {"Çağla", "abc", 30}, {"Zafer", "3", 10}};
    for (const Girdi& g : girdiler) {
        KagitPtr k = kagitEkle(s, QString::fromUtf8(g.numara), f.matematikId);
        k->d = QString::fromUtf8(g.ad);
        // The points come from the results, so they are put into the single result of the paper
        // and then stored; the list opened below reads the papers from the database and would not
        // see a change in memory.
        k->sonuclar.front().m = g.puan;
        ASSERT_TRUE(Veritabani::inst().kagit().guncelle(*k));
    }
    // Direction 0 is ascending and 1 descending. For type 2 the keys are 12, 0 and 3, which gives
    // 0, 3, 12 one way and 12, 3, 0 the other. Type 3 with direction 1 orders the points as 30,
    // 20, 10.
    struct Durum {
        int tur;
        int yon;
        QStringList adlar;
    } const durumlar[] = {
        {2, 0, {"Çağla", "Zafer", "ayşe"}},  // abc (0), 3, 12
        {2, 1, {"ayşe", "Zafer", "Çağla"}},
        {0, 0, {"Zafer", "ayşe", "Çağla"}},  // code units: Z, a, Ç
        {1, 0, {"ayşe", "Çağla", "Zafer"}},  // the order of adding
        {3, 1, {"Çağla", "ayşe", "Zafer"}},  // points, largest first
        {7, 0, {"ayşe", "Çağla", "Zafer"}},  // unknown: the table's order
    };
    // One list serves all cases, so a sort must not depend on the order left by the one before it.
    // The last case shows this: the points order had put Çağla first, and the unknown type still
    // brings back the order of adding.
    auto* e = ac(KagitListeControllerArgument{s, std::nullopt}, 3);
    for (const Durum& d : durumlar) {
        SCOPED_TRACE(d.tur * 10 + d.yon);
        kagit::Ayar().siralamaType(d.tur);
        kagit::Ayar().siralamaYonType(d.yon);
        calistir(e->c->sirala());
        EXPECT_EQ(adlar(e->c->liste()), d.adlar);
    }
    // Equal keys keep their order, in both directions.
    std::vector<KagitListeController::Oge> esit;
    // Four distinct papers share the key 5. A descending order made by reversing an ascending one
    // would turn them round to 3, 2, 1, 0, so both directions need a stable sort of their own.
    for (int i = 0; i < 4; ++i) {
        auto k = std::make_shared<KagitEntity>();
        k->a = i;
        k->f = QStringLiteral("5");
        esit.push_back(k);
    }
    for (bool artan : {true, false}) {
        std::vector<KagitListeController::Oge> l = esit;
        KagitListeController::sirala(l, 2, artan);
        // The vectors hold shared pointers, so equality here means the same objects in the same
        // places, which is how ties become visible.
        EXPECT_EQ(l, esit);
    }
}

// The first rows an opening exam shows come from one pass over the exam's papers; they are exactly
// the first rows of the whole set sorted in memory, for every sort and direction, with equal keys
// and Turkish names, and another exam's papers never among them nor in the count.
TEST_F(KagitListeTest, FirstPageIsTheStartOfTheWholeSortedSet)
{
    SinavPtr s = sinavEkle(f.okulId, f.formId, QStringLiteral("Sayfa"));
    // The rows are chosen for their ties and odd keys. Number 12 occurs four times, and 0.6 points
    // three times as a single value, next to sums that come out at 0.6 or just above it. Empty,
    // negative, padded, hexadecimal and non-numeric numbers check how the key is read.
    struct Girdi {
        const char* ad;
        const char* numara;
        std::vector<double> puanlar;
    } const girdiler[] = {
        {"Şule", "12", {0.1, 0.2, 0.3}},  // 0.6000000000000001
        {"Öykü", "abc", {0.3, 0.2, 0.1}},  // 0.6
        {"Ülkü", "7", {0.6}},
        {"İnci", "12", {}},
        {"Işık", "0", {0.0}},
        {"Çağla", "-3", {0.6}},
        {"Şule", "007", {5}},
        {"ali", "", {0.6}},
        {"Ali", "0x1F", {-1}},
        {"Zeynep", "12", {5}},
        {"Çağla", "12", {0.3, 0.2, 0.1}},
        {"ılgın", " 9 ", {2.5, 2.5}},
    };
    for (const Girdi& g : girdiler) {
        KagitEntity k;
        k.c = s->a;
        k.d = QString::fromUtf8(g.ad);
        k.f = QString::fromUtf8(g.numara);
        // Each result gets the next course id, so a paper can hold several results, and they go in
        // with their points in the order written in the table. That order matters for the rounding
        // of the sum.
        int64_t ders = 1;
        for (double p : g.puanlar) {
            SonucEntity r;
            r.c = s->a;
            r.e = ders++;
            r.m = p;
            k.sonuclar.push_back(r);
        }
        ASSERT_TRUE(Veritabani::inst().kagit().ekle(k));
    }
    // A paper of another exam that every order would put first or last.
    SinavPtr diger = sinavEkle(f.okulId, f.formId, QStringLiteral("Diğer"));
    for (const char* ad : {"AAA", "zzz"}) {
        KagitEntity k;
        k.c = diger->a;
        k.d = QString::fromUtf8(ad);
        k.f = QStringLiteral("-99");
        ASSERT_TRUE(Veritabani::inst().kagit().ekle(k));
    }
    const int n = int(std::size(girdiler));
    KagitDbTablo& tablo = Veritabani::inst().kagit();
    EXPECT_EQ(tablo.sayiFromSinav(s->a), n);
    // The page and the reference list are read separately and hold different objects, so they can
    // be compared by id but not by pointer.
    const auto idler = [](const auto& l) {
        std::vector<int64_t> v;
        for (const auto& k : l)
            v.push_back(k->a);
        return v;
    };
    // Five sort types in two directions with page sizes 0 to 13 give 140 comparisons for the
    // twelve papers. Type 7 is unknown and checks that both ways fall back to the same order.
    for (int64_t tur : {0, 1, 2, 3, 7}) {
        for (bool artan : {true, false}) {
            SCOPED_TRACE(tur * 10 + (artan ? 0 : 1));
            std::vector<KagitListeController::Oge> tum;
            for (KagitEntity& k : tablo.listeleFromSinav(s->a))
                tum.push_back(std::make_shared<KagitEntity>(std::move(k)));
            // The in-memory sort over all papers is the reference. The page is picked by separate
            // code in the table class, so a change to a sort key has to be made in both or this
            // comparison breaks.
            KagitListeController::sirala(tum, tur, artan);
            const std::vector<int64_t> beklenen = idler(tum);
            // Size 0 must give no rows but still the full count of 12, and size 13 must give the
            // twelve there are; std::min cuts the expected range for that last case.
            for (int adet = 0; adet <= n + 1; ++adet) {
                KagitIlkSayfa okunan = tablo.ilkSayfaFromSinav(s->a, tur, artan, adet);
                EXPECT_EQ(okunan.sayi, n) << adet;
                std::vector<KagitPtr> sayfa;
                for (KagitEntity& k : okunan.kagitlar)
                    sayfa.push_back(std::make_shared<KagitEntity>(std::move(k)));
                const auto ilk = std::vector<int64_t>(beklenen.begin(), beklenen.begin() + std::min(adet, n));
                EXPECT_EQ(idler(sayfa), ilk) << adet;
            }
        }
    }
    // The number key reads plain digits itself: the same as the general reader, a non-number 0.
    for (const char* m : {"0", "007", "12", "999999999999999999", "9999999999999999999", "0000000000000000001", "",
                          "abc", "-3", "+4", "0x1F", "١٢", "12a", " 12 "}) {
        // The long digit texts test the border of a 64-bit number. 999999999999999999 fits, and
        // 9999999999999999999 is beyond the maximum of 9223372036854775807. 0000000000000000001
        // has just as many digits but is 1, so the length of the text alone cannot decide.
        const QString t = QString::fromUtf8(m);
        EXPECT_EQ(KagitEntity::numaraAnahtari(t), satirOku::tamsayiAyristir(t).value_or(0)) << m;
        EXPECT_EQ(KagitEntity::numaraAnahtariUtf8(m), satirOku::tamsayiAyristir(t).value_or(0)) << m;
    }
    // The points of the two orders of 0.1, 0.2 and 0.3 differ in the last bit, and each paper's
    // points add up in the order its results are read.
    std::vector<KagitListeController::Oge> tum;
    for (KagitEntity& k : tablo.listeleFromSinav(s->a))
        tum.push_back(std::make_shared<KagitEntity>(std::move(k)));
    // Şule and Öykü are the first two papers added. If their sums were equal, the order by points
    // above would no longer test whether both ways add in the same sequence.
    EXPECT_NE(tum[0]->getToplamPuan(), tum[1]->getToplamPuan());
}

// Opening an exam with more papers than the first page: the first rows, then the whole set below
// them; whatever is asked meanwhile waits for the whole set.
TEST_F(KagitListeTest, WhileTheExamLoadsOperationsWaitForTheWholeSet)
{
    SinavPtr s = sinavEkle(f.okulId, f.formId, QStringLiteral("Büyük"));
    // Eight papers numbered 11 to 88 against a first page of three: 88 lies outside that page, so
    // the search for 8 can find it only in the whole set.
    for (int i = 1; i <= 8; ++i)
        kagitEkle(s, QString::number(i * 11), f.matematikId);
    struct Durum {
        const char* ad;
        // The rows shown once the operation is done.
        size_t satir;
        std::function<QCoro::Task<void>(KagitListeController&)> islem;
        // Runs once the whole set is shown. A case that changes a stored setting must also undo it
        // here, because the cases share the settings.
        std::function<void(KagitListeController&)> kontrol;
    } const durumlar[] = {
        {"search", 1, [](KagitListeController& c) { return c.onTextDegisti(QStringLiteral("8")); },
         [](KagitListeController& c) { EXPECT_EQ(numaralar(c.liste()), (QStringList{"88"})); }},
        {"select all", 8,
         [](KagitListeController& c) -> QCoro::Task<void> {
             // The task ends at once, as tamYuklenince() merely leaves a callback for the moment
             // the whole set is there. The end of this task therefore says nothing about the
             // selection, and the loop below also waits for the list itself.
             c.tamYuklenince([&c] { c.secimDegistir(true); });
             co_return;
         },
         [](KagitListeController& c) {
             EXPECT_EQ(c.secilenSayisi(), 8);
             EXPECT_EQ(c.secilenler().size(), 8u);
         }},
        {"sort change", 8,
         [](KagitListeController& c) {
             // The new direction is stored while the ascending first page is still shown, so the
             // sort that follows has to apply to all eight papers and not just to the three
             // visible ones.
             kagit::Ayar().siralamaYonType(1);
             return c.sirala();
         },
         [](KagitListeController& c) {
             EXPECT_EQ(numaralar(c.liste()), (QStringList{"88", "77", "66", "55", "44", "33", "22", "11"}));
             // Back to ascending, since the next case expects its first page to be 11, 22, 33.
             kagit::Ayar().siralamaYonType(0);
         }},
        {"long press", 8,
         [](KagitListeController& c) { return c.onItemUzunTiklandi(c.liste().front()); },
         [](KagitListeController& c) {
             EXPECT_EQ(numaralar(c.secilenler()), QStringList{"11"});
             // The row pressed is the working set's paper.
             EXPECT_EQ(c.secilenler().front(), c.kagitServis->kagitlar.front());
         }},
    };
    for (const Durum& d : durumlar) {
        SCOPED_TRACE(d.ad);
        // Each case needs a reader of its own, because one that has been released no longer holds
        // the load back.
        auto okuyucu = std::make_shared<TutulanOkuyucu>();
        auto* e = tutarakAc(s, okuyucu, 3);
        ASSERT_TRUE(e);
        KagitListeController& c = *e->c;
        // The first page and the exam's count; the whole set is not there yet.
        EXPECT_FALSE(c.isTamYuklendi());
        // The counts already give the eight papers of the exam while three rows are shown; the
        // title can thus show the final number from the start.
        EXPECT_EQ(c.onizlemeSayisi(), 8);
        EXPECT_EQ(c.baslikSayisi(), 8);
        EXPECT_EQ(numaralar(c.liste()), (QStringList{"11", "22", "33"}));
        // The operation starts while the reader still holds the load, and the release comes before
        // the wait. The other way round, waitFor() would block on an operation that itself waits
        // for the load, and the test would hang.
        auto islem = d.islem(c);
        okuyucu->birak();
        QCoro::waitFor(islem);
        // The row count belongs to the case: 1 after the search, 8 after the others. Waiting for
        // it as well as for the load covers work that begins only when the whole set has come in.
        EXPECT_TRUE(kosulGerceklesene([&] { return c.isTamYuklendi() && !c.mesgul() && c.liste().size() == d.satir; }, 30000));
        EXPECT_EQ(c.onizlemeSayisi(), 0);
        d.kontrol(c);
        ekran->nav.pop();
    }
}

// A paper opened for editing right after the list opened goes to the editor with its answers.
TEST_F(KagitListeTest, EditingRightAfterOpeningKeepsTheAnswers)
{
    SinavPtr s = sinavEkle(f.okulId, f.formId, QStringLiteral("Büyük"));
    // The answers are stored with each paper so that the test can tell a paper with its results
    // from a first-page row, which comes without them.
    for (int i = 1; i <= 8; ++i)
        kagitEkle(s, QString::number(i * 11), f.matematikId, QStringLiteral("1,2,3,4,0"));
    auto okuyucu = std::make_shared<TutulanOkuyucu>();
    auto* e = tutarakAc(s, okuyucu, 3);
    ASSERT_TRUE(e);
    KagitListeController& c = *e->c;
    // A copy of the row vector keeps the first-page objects alive after the whole set has taken
    // their place, and the edit below is asked for with one of them.
    const auto ilk = c.liste();
    ASSERT_EQ(ilk.size(), 3u);
    // The first rows are read without their results.
    EXPECT_TRUE(ilk.front()->sonuclar.empty());
    // The edit is asked for with a row that has no results. The task has to wait for the whole set
    // and find the paper there; opening the editor straight away would hand over a paper with no
    // answers.
    auto t = c.onGuncelleEkrani(ilk.front());
    okuyucu->birak();
    QCoro::waitFor(t);
    ASSERT_TRUE(kosulGerceklesene([&] { return !acilislar.empty(); }, 30000));
    const auto* a = std::any_cast<KagitEditControllerArgument>(&acilislar[0].argument);
    ASSERT_TRUE(a && a->kagitlar && a->kagitlar->size() == 1);
    const KagitPtr k = a->kagitlar->front();
    EXPECT_EQ(k->f, QStringLiteral("11"));
    ASSERT_EQ(k->sonuclar.size(), 1u);
    EXPECT_EQ(k->sonuclar.front().f, QStringLiteral("1,2,3,4,0"));
    // The stored answer text must also have been taken apart into yanitlar, and the pointer check
    // below shows that the paper came from the working set and is not a completed copy of the row.
    EXPECT_FALSE(k->sonuclar.front().yanitlar.empty());
    EXPECT_EQ(k, c.kagitServis->kagitlar.front());
}

TEST_F(KagitListeTest, SearchAndASortChangeThatDropsIt)
{
    auto* e = ac();
    KagitListeController& c = *e->c;
    // Each text is searched among all papers and not among the rows left by the one before: yok
    // leaves no rows, and the empty text after it brings back all six. The text 9-a also matches
    // 9-A, so case does not matter.
    struct Durum {
        const char* metin;
        QStringList numaralar;
    } const durumlar[] = {
        {"9-a", {"305", "912", "1204"}},
        {"-A", {"202", "305", "912", "1010", "1204"}},  // a class text: never the paper without a class
        {"zuvrep", {"202"}},
        {"12", {"912", "1204"}},  // in the number text, not only at its start
        {"yok", {}},
        {"", {"202", "305", "707", "912", "1010", "1204"}},
    };
    for (const Durum& d : durumlar) {
        SCOPED_TRACE(d.metin);
        calistir(c.onTextDegisti(QString::fromUtf8(d.metin)));
        EXPECT_EQ(numaralar(c.liste()), d.numaralar);
    }

    // The settings sheet: five rows; a sort change re-reads every paper and drops the search.
    calistir(c.onTextDegisti(QStringLiteral("9-A")));
    ASSERT_EQ(c.kayitSayisi(), 3);
    // The settings sheet is built on this widget, which lives to the end of the test so that the
    // rows found in it can still be used after the dialog has been answered.
    auto kap = std::make_unique<QWidget>();
    QList<RadioListAyarWidget*> satirlar;
    dialog().cevapUret([&](const DialogIstek& istek) {
        QWidget* detay = istek.detay(kap.get());
        satirlar = detay->findChildren<RadioListAyarWidget*>();
        return DialogCevap{};
    });
    c.ayarDialog();
    // ayarDialog() returns no task to wait for, so the moment the scripted answer has built the
    // sheet and found its rows serves as the signal.
    kosulGerceklesene([&] { return !satirlar.isEmpty(); }, 2000);
    ASSERT_EQ(satirlar.size(), 5);
    EXPECT_EQ(dialog().istekler().front().baslik, DilGenel::inst().ayarlar());
    dialog().kabulEt({}, {0});  // sort type: name
    // The row asks its question through the same presenter, so the choice was scripted just
    // before. The wait for six rows below shows that the search, which had left three, is gone.
    calistir(satirlar[1]->degistir());
    EXPECT_EQ(kagit::Ayar().siralamaType(), 0);
    bekle(c, 6);
    EXPECT_EQ(adlar(c.liste()).first(), QStringLiteral("Avşerül Rovaka"));
    // Large text: stored, the observable settings tell the screen, the rows stay.
    int bildirim = 0;
    // Connected after the sort change, so the counter sees the notification of the large-text
    // setting alone; more than one would make the screen rebuild more than once.
    QObject::connect(&c.ayar, &GozlenebilirTemel::degisti, &c, [&] { ++bildirim; });
    dialog().kabulEt({}, {1});
    calistir(satirlar[3]->degistir());
    EXPECT_EQ(kagit::Ayar().buyukYaziAktif(), 1);
    EXPECT_EQ(bildirim, 1);
}

// --- taps and selection ---

TEST_F(KagitListeTest, LongPressSelectsAndTapsToggleButNotInSubsetMode)
{
    auto* e = ac();
    KagitListeController& c = *e->c;
    // A long press outside selection mode turns it on with that paper selected. From then on a tap
    // adds or removes a paper: 305 and 912 are selected, then a second tap on 305 leaves one.
    calistir(c.onItemUzunTiklandi(satir(c, "305")));
    EXPECT_TRUE(c.secimModu());
    EXPECT_EQ(c.secilenSayisi(), 1);
    calistir(c.onItemTiklandi(satir(c, "912")));
    EXPECT_EQ(numaralar(c.secilenler()), (QStringList{"305", "912"}));
    calistir(c.onItemTiklandi(satir(c, "305")));
    EXPECT_EQ(c.secilenSayisi(), 1);
    // Leaving the mode must also clear the selection, or a later action on the selected papers
    // would still hit ones the user no longer sees marked.
    c.secimModunuDegistir();
    EXPECT_EQ(c.secilenSayisi(), 0);
    EXPECT_TRUE(c.secilenler().empty());
    // A tap outside selection mode opens the paper's menu.
    dialog().reddet();
    calistir(c.onItemTiklandi(satir(c, "707")));
    ASSERT_EQ(dialog().istekler().size(), 1u);
    // 707 is the paper without a class, and its title begins with a blank.
    EXPECT_EQ(dialog().istekler()[0].baslik, QStringLiteral(" 707 Övarbun Yıvdıztop"));
    EXPECT_EQ(dialog().istekler()[0].secenekler,
              (QStringList{DilGenel::inst().guncelle(), DilGenel::inst().sil(), QString(), Dil::inst().sonucRaporunuPaylas(),
                           Dil::inst().kagitResminiPaylas()}));

    // Subset mode: the given papers only; taps and long presses do nothing.
    std::vector<KagitEntity> alt;
    for (const auto& k : c.kagitServis->kagitlar)
        if (k->f == QStringLiteral("202") || k->f == QStringLiteral("1204"))
            alt.push_back(*k);
    auto* o = ac(KagitListeControllerArgument{f.sinav, alt}, 2);
    KagitListeController& oc = *o->c;
    EXPECT_TRUE(oc.isOzel());
    // The presenter starts with no questions recorded, so the check for an empty list below
    // catches any menu opened by these taps.
    ekran->yeniDialog();
    for (const auto& k : oc.liste()) {
        calistir(oc.onItemUzunTiklandi(k));
        calistir(oc.onItemTiklandi(k));
    }
    EXPECT_FALSE(oc.secimModu());
    EXPECT_TRUE(oc.secilenler().empty());
    EXPECT_TRUE(dialog().istekler().empty());
    // Search and sort within the given papers only.
    calistir(oc.onTextDegisti(QStringLiteral("9-A")));
    EXPECT_EQ(numaralar(oc.liste()), QStringList{"1204"});
    // Sorting drops the search here too: one row grows back to two. It must not grow to six, which
    // would mean that the sort had read the whole exam again and left the given subset.
    calistir(oc.sirala());
    EXPECT_EQ(numaralar(oc.liste()), (QStringList{"202", "1204"}));
}

// --- adding ---

TEST_F(KagitListeTest, ReadingEntriesOnlyWarn)
{
    auto* e = ac();
    // Options 0 and 1 of the add dialog end in the same warning. The notices are not cleared
    // between the two runs, so the list checked below holds that warning twice.
    dialog().kabulEt({}, {0});
    calistir(e->c->ekleDialog());
    ekran->yeniDialog();
    dialog().kabulEt({}, {1});
    calistir(e->c->ekleDialog());
    EXPECT_EQ(uyarilar(), QStringList(2, DilGenel::inst().buIslemiMobildeYapabilirsiniz()));
    EXPECT_EQ(dialog().istekler()[0].secenekler,
              (QStringList{Dil::inst().kameradanOku(), Dil::inst().resimlerdenOku(), Dil::inst().eldenOku()}));
    EXPECT_EQ(kayitliKagitlar(f.sinav->a).size(), 6u);
    // By hand: the editor with a new paper, then the rows sorted.
    ekran->yeniDialog();
    dialog().kabulEt({}, {2});
    calistir(e->c->ekleDialog());
    kosulGerceklesene([&] { return !acilislar.empty(); }, 2000);
    ASSERT_EQ(acilislar.size(), 1u);
    const auto* a = std::any_cast<KagitEditControllerArgument>(&acilislar[0].argument);
    ASSERT_TRUE(a);
    // No papers in the argument means that the editor starts with a new one. It gets the list's
    // own service, so what it adds arrives in the working set behind the rows.
    EXPECT_FALSE(a->kagitlar);
    EXPECT_EQ(a->kagitServis, e->c->kagitServis);
    EXPECT_TRUE(a->isYeniIleDevamEt);
    EXPECT_TRUE(a->isIcerikEkrani);
    EXPECT_FALSE(a->isUyariDialogGoster);
}

TEST_F(KagitListeTest, BlankPapersForTickedStudents)
{
    // One student more than will be ticked: if the operation added papers for all new students,
    // four would appear instead of three.
    for (int i = 0; i < 4; ++i)
        ogrenciEkle(f.okulId, QStringLiteral("Yeni %1").arg(i), 2000 + i, QStringLiteral("11-A"));
    // The failing case runs first. It must leave the six papers as they are, because the second
    // case counts on reaching nine.
    struct Durum {
        const char* ad;
        bool hata;
    } const durumlar[] = {{"none inserted", true}, {"three inserted", false}};
    for (const Durum& d : durumlar) {
        SCOPED_TRACE(d.ad);
        ekran->bildirimler.clear();
        const size_t onceki = kayitliKagitlar(f.sinav->a).size();
        auto* e = ac(int(onceki));
        if (d.hata)
            tetikleyici("INSERT");
        // The task stays suspended while the selection screen is open, so it is held in a variable
        // and awaited only after onTamam(). Awaiting it here would never return.
        auto t = e->c->topluBosKagitEkle();
        kagit::OgrenciSecimEkran* secim = nullptr;
        ASSERT_TRUE(kosulGerceklesene([&] {
            secim = qobject_cast<kagit::OgrenciSecimEkran*>(ekran->nav.mevcut());
            // The screen may be on top before its classes have been loaded, and ticking at that
            // moment would find no student.
            return secim && !secim->c()->siniflar.isEmpty();
        }, 3000));
        int tik = 0;
        for (const auto& s : secim->c()->siniflar.liste())
            for (const auto& o : s->ogrenciler)
                if (tik < 3 && o->d.startsWith(QStringLiteral("Yeni"))) {
                    secim->c()->ogrenciSec(o, true);
                    ++tik;
                }
        ASSERT_EQ(tik, 3);
        secim->c()->onTamam();
        calistir(std::move(t));
        if (d.hata) {
            // Dropped here because the next case needs its inserts to work.
            Veritabani::inst().baglanti().calistir("DROP TRIGGER bozuk");
            EXPECT_EQ(uyarilar(), QStringList{DilGenel::inst().islemGerceklestirilemedi()});
            EXPECT_EQ(e->c->kayitSayisi(), int(onceki));
            EXPECT_EQ(kayitliKagitlar(f.sinav->a).size(), onceki);
        } else {
            EXPECT_EQ(olumlular(), QStringList{DilGenel::inst().adetItemEklendi(3, Dil::inst().kagit())});
            ASSERT_EQ(e->c->kayitSayisi(), 9);
            // On top, unsorted; scored as all blank; stored; in the working set.
            const auto l = e->c->liste();
            std::set<QString> ust;
            for (int i = 0; i < 3; ++i) {
                ust.insert(l[size_t(i)]->f);
                EXPECT_EQ(l[size_t(i)]->e, QStringLiteral("11-A"));
                // The ten blanks of the first result and five from the rest make 15; blank papers
                // get full results and not an empty list.
                EXPECT_EQ(l[size_t(i)]->getToplamBos(), 15);
                EXPECT_EQ(l[size_t(i)]->getToplamPuan(), 0.0);
                // The id given by the database must be written back to the row shown, since later
                // edits and deletions find the paper by it.
                EXPECT_GT(l[size_t(i)]->a, 0);
                EXPECT_EQ(l[size_t(i)]->sonuclar.front().f, QStringLiteral("-1,-1,-1,-1,-1,-1,-1,-1,-1,-1"));
            }
            EXPECT_EQ(ust, (std::set<QString>{"2000", "2001", "2002"}));
            EXPECT_EQ(kayitliKagitlar(f.sinav->a).size(), 9u);
            EXPECT_EQ(e->c->kagitServis->kagitlar.size(), 9u);
            // Adding blank papers raises no data-change event, in contrast to deleting, rescoring
            // and moving, which raise one.
            EXPECT_EQ(esitleme, 0);
        }
        ekran->nav.pop();
    }
}

// --- editing, reviewing, deleting ---

TEST_F(KagitListeTest, ReviewingAllIgnoresTheSearchAndSelectedNeedsASelection)
{
    auto* e = ac();
    KagitListeController& c = *e->c;
    calistir(c.onTextDegisti(QStringLiteral("9-A")));
    // The argument true asks for the selected papers. With none selected it ends in a warning, and
    // no editor opens.
    calistir(c.kagitlariIncele(true));
    EXPECT_EQ(uyarilar(), QStringList{DilGenel::inst().itemSecmediniz(Dil::inst().kagit())});
    EXPECT_TRUE(acilislar.empty());
    calistir(c.kagitlariIncele(false));
    ASSERT_EQ(acilislar.size(), 1u);
    // The pointer leads into the vector of openings. The next recorded opening may move that
    // vector's contents, so these checks have to be done before it.
    const auto* a = std::any_cast<KagitEditControllerArgument>(&acilislar[0].argument);
    ASSERT_TRUE(a && a->kagitlar);
    EXPECT_EQ(a->kagitlar->size(), 6u);
    // The vectors hold shared pointers, so the editor works on the list's own papers, all six of
    // them, although the search had narrowed the rows.
    EXPECT_EQ(*a->kagitlar, c.kagitServis->kagitlar);
    // The editor saved something: the working set is sorted and shown again, the search gone.
    bekle(c, 6);

    // Selected only; selection mode is left afterwards.
    calistir(c.onItemUzunTiklandi(satir(c, "912")));
    calistir(c.kagitlariIncele(true));
    ASSERT_EQ(acilislar.size(), 2u);
    const auto* s = std::any_cast<KagitEditControllerArgument>(&acilislar[1].argument);
    ASSERT_TRUE(s && s->kagitlar);
    EXPECT_EQ(numaralar(*s->kagitlar), QStringList{"912"});
    // The editor has returned by now. A selection left active would turn the next tap on a paper
    // into a toggle.
    EXPECT_FALSE(c.secimModu());

    // Editing one paper hands over the working set's object.
    calistir(c.onGuncelleEkrani(satir(c, "707")));
    ASSERT_EQ(acilislar.size(), 3u);
    const auto* g = std::any_cast<KagitEditControllerArgument>(&acilislar[2].argument);
    ASSERT_TRUE(g && g->kagitlar && g->kagitlar->size() == 1);
    EXPECT_EQ(g->kagitlar->front(), satir(c, "707"));
}

TEST_F(KagitListeTest, DeleteAsksOnceReportsOnceAndRaisesTheEventOnce)
{
    struct Durum {
        const char* ad;
        QStringList numaralar;
        bool onay;
    } const durumlar[] = {
        {"one, cancelled", {"305"}, false},
        {"one", {"305"}, true},
        {"two", {"912", "1204"}, true},
    };
    // Carries the number of papers from case to case: 6 after the cancelled one, 5 after the
    // single deletion and 3 after the pair.
    int kalan = 6;
    for (const Durum& d : durumlar) {
        SCOPED_TRACE(d.ad);
        ekran->yeniDialog();
        ekran->bildirimler.clear();
        esitleme = 0;
        auto* e = ac(kalan);
        KagitListeController& c = *e->c;
        std::vector<KagitListeController::Oge> l;
        // The rows are looked up before the deletion, because afterwards satir() would return null
        // for them.
        for (const QString& n : d.numaralar)
            l.push_back(satir(c, n));
        if (d.onay)
            dialog().kabulEt();
        else
            dialog().reddet();
        // One paper goes through onSil() and two through onSilToplu(), so the same expectations
        // cover both ways of deleting.
        calistir(l.size() == 1 ? c.onSil(l.front()) : c.onSilToplu(l));
        ASSERT_EQ(dialog().istekler().size(), 1u);
        const QString kagit = Dil::inst().kagit();
        // Only the start of the message is fixed, as further text may follow it. The wording for
        // several papers must carry the right number, 2 in the last case.
        EXPECT_TRUE(dialog().istekler()[0].mesaj.startsWith(
            l.size() == 1 ? DilGenel::inst().itemSilinecek(kagit) : DilGenel::inst().adetItemSilinecek(2, kagit)));
        if (d.onay)
            kalan -= int(l.size());
        EXPECT_EQ(olumlular(), d.onay ? QStringList{DilGenel::inst().silindi()} : QStringList());
        EXPECT_TRUE(uyarilar().isEmpty());
        // One event for the whole batch: a run for each paper would start the synchronisation
        // twice when two papers are deleted together.
        EXPECT_EQ(esitleme, d.onay ? 1 : 0);
        EXPECT_EQ(c.kayitSayisi(), kalan);
        EXPECT_EQ(int(kayitliKagitlar(f.sinav->a).size()), kalan);
        for (const QString& n : d.numaralar)
            EXPECT_EQ(satir(c, n) != nullptr, !d.onay);
        ekran->nav.pop();
    }
}

// --- scoring again and refreshing from the students ---

TEST_F(KagitListeTest, RescoreShowsOnlyTheAnswerKeyServicesNotice)
{
    auto* e = ac();
    KagitListeController& c = *e->c;
    // A stale score in memory is put right and stored.
    const auto k = satir(c, "912");
    // The right score is noted before it is spoilt in memory, as it is what the stored paper must
    // show again at the end.
    const double puan = k->getToplamPuan();
    k->sonuclar.front().g = 0;
    k->sonuclar.front().m = 0;
    calistir(c.kagitlariTekrarDegerlendir());
    // Taken over all kinds of notice, so a second message from the list beside that of the
    // answer-key service would make the test fail.
    EXPECT_EQ(ekran->metinler(), QStringList{DilGenel::inst().itemGuncellendi(Dil::inst().kagitlar())});
    EXPECT_EQ(esitleme, 1);
    EXPECT_FALSE(c.mesgul());
    // The same object is read again, which shows that rescoring corrects the papers of the working
    // set in place.
    EXPECT_EQ(k->sonuclar.front().g, 6);
    for (const KagitEntity& s : kayitliKagitlar(f.sinav->a))
        if (s.f == QStringLiteral("912")) {
            EXPECT_EQ(s.getToplamPuan(), puan);
        }

    // A failing write stores nothing and says so; the rows go back to the stored scores.
    ekran->bildirimler.clear();
    tetikleyici("UPDATE");
    satir(c, "912")->sonuclar.front().g = 0;
    calistir(c.kagitlariTekrarDegerlendir());
    // The failed rescore is followed by a fresh read of the papers, so the row has to be looked up
    // again below; k may still be the object from before that read.
    bekle(c, 6);
    EXPECT_EQ(ekran->metinler(), QStringList{DilGenel::inst().itemGuncellenemedi(Dil::inst().kagitlar())});
    // Still 1 from the first run: a failed write raises no event, or a synchronisation would start
    // with nothing new to send.
    EXPECT_EQ(esitleme, 1);
    EXPECT_EQ(satir(c, "912")->sonuclar.front().g, 6);
}

// The key changed after the list was loaded (here: deleted on another screen): the list's
// re-score reads it again, so no paper keeps a score of the old key.
TEST_F(KagitListeTest, RescoreFollowsTheStoredKey)
{
    auto* e = ac();
    KagitListeController& c = *e->c;
    // Makes sure there is a score to lose; with zero correct answers from the start the zeros
    // below would prove nothing.
    ASSERT_GT(satir(c, "912")->getToplamDogru(), 0);
    // The key is deleted straight in the database and the controller is not told, so a key kept
    // from loading would still give the old scores.
    ASSERT_TRUE(Veritabani::inst().cevapAnahtari().silFromSinav(f.sinav->a));
    calistir(c.kagitlariTekrarDegerlendir());
    EXPECT_EQ(ekran->metinler(), QStringList{DilGenel::inst().itemGuncellendi(Dil::inst().kagitlar())});
    for (const KagitEntity& k : kayitliKagitlar(f.sinav->a)) {
        // Without a key no answer counts as correct or wrong, so both the sum of the two and the
        // points must be zero for each stored paper.
        EXPECT_EQ(k.getToplamDogru() + k.getToplamYanlis(), 0) << k.f.toStdString();
        EXPECT_DOUBLE_EQ(k.getToplamPuan(), 0.0) << k.f.toStdString();
    }
}

TEST_F(KagitListeTest, RefreshFromStudentsCountsEveryMatchingPaper)
{
    for (OgrenciEntity& o : Veritabani::inst().ogrenci().listele(false))
        if (o.e == 912) {
            o.d = QStringLiteral("Yeni Ad");
            o.f = QStringLiteral("11-B");
            ASSERT_TRUE(Veritabani::inst().ogrenci().guncelle(o));
        }
    // The padded number must still find student 912, which takes trimming before the comparison.
    // 5555 has no student. With the six of the exam fixture that makes eight papers, seven of
    // which can be matched.
    kagitEkle(f.sinav, QStringLiteral(" 912 "), f.matematikId);
    kagitEkle(f.sinav, QStringLiteral("5555"), f.matematikId);
    auto* e = ac(8);
    KagitListeController& c = *e->c;
    // A declined question must leave everything as it was, with neither a notice nor an event,
    // before the same call is accepted below.
    dialog().reddet();
    calistir(c.kagitlariOgrencilerdenGuncelle());
    ASSERT_EQ(dialog().istekler().size(), 1u);
    EXPECT_EQ(dialog().istekler()[0].onayMetni, DilGenel::inst().devamEt());
    EXPECT_EQ(esitleme, 0);
    EXPECT_TRUE(ekran->metinler().isEmpty());

    dialog().kabulEt();
    calistir(c.kagitlariOgrencilerdenGuncelle());
    // Seven papers have a student (two of them number 912); the eighth stays as it is.
    EXPECT_EQ(olumlular(), QStringList{DilGenel::inst().adetItemGuncellendi(7, Dil::inst().kagit())});
    EXPECT_EQ(esitleme, 1);
    int yeni = 0;
    for (const KagitEntity& k : kayitliKagitlar(f.sinav->a)) {
        if (k.f.trimmed() == QStringLiteral("912")) {
            EXPECT_EQ(k.d, QStringLiteral("Yeni Ad"));
            EXPECT_EQ(k.e, QStringLiteral("11-B"));
            ++yeni;
        }
        if (k.f == QStringLiteral("5555")) {
            EXPECT_EQ(k.d, QStringLiteral("Kağıt 5555"));
        }
    }
    EXPECT_EQ(yeni, 2);

    // A failing write stores nothing and the papers in memory stay as stored.
    ekran->yeniDialog();
    ekran->bildirimler.clear();
    // The student is changed in the service's memory alone, which gives the next refresh a
    // difference to write. If that difference reached the paper before the write had failed, the
    // row would show the new name.
    for (const auto& o : c.kagitServis->ogrenciler)
        if (o->e == 305)
            o->d = QStringLiteral("Başka");
    tetikleyici("UPDATE");
    dialog().kabulEt();
    calistir(c.kagitlariOgrencilerdenGuncelle());
    EXPECT_EQ(uyarilar(), QStringList{DilGenel::inst().itemGuncellenemedi(Dil::inst().kagitlar())});
    EXPECT_EQ(satir(c, "305")->d, QStringLiteral("Dovizrav Ekvürop"));
    EXPECT_EQ(esitleme, 1);

    // No shown rows: a warning before any question.
    Veritabani::inst().baglanti().calistir("DROP TRIGGER bozuk");
    ekran->yeniDialog();
    // The refresh works on the rows shown, so a search without a hit leaves it nothing to do,
    // although the exam still has its eight papers.
    calistir(c.onTextDegisti(QStringLiteral("yok")));
    calistir(c.kagitlariOgrencilerdenGuncelle());
    EXPECT_TRUE(dialog().istekler().empty());
    EXPECT_EQ(uyarilar().last(), DilGenel::inst().itemBulunmuyor(Dil::inst().kagit()));
}

// --- moving and copying to another exam ---

class KagitAktarmaTest : public KagitListeTest {
protected:
    void SetUp() override
    {
        KagitListeTest::SetUp();
        // The source exam gets 15, the value that the targets on a general form are measured
        // against in the compatibility cases.
        f.sinav->h = 15;
        ASSERT_TRUE(Veritabani::inst().sinav().guncelle(*f.sinav));
        // The target is read when the hook is called, so a test sets hedef just before the
        // transfer; null stands for a cancelled picker. The hook asks no question, so the dialogs
        // counted in these tests come from the transfer itself. The base tear-down puts the old
        // hook back.
        KagitListeController::baglantilar().sinavSec = [this]() -> QCoro::Task<SinavPtr> {
            SinavPtr s = hedef;
            co_return s;
        };
    }
    // Selects 305 (with a sheet image) and 912 (typed, without one) and moves or copies them.
    void aktar(KagitListeController& c, int yontem)
    {
        // The long press opens selection mode with the first paper and the tap then adds the
        // second. The other way round, the tap would open the paper's menu instead.
        calistir(c.onItemUzunTiklandi(satir(c, "305")));
        calistir(c.onItemTiklandi(satir(c, "912")));
        // 0 moves and 1 copies. The answer has to wait in the presenter before the transfer
        // starts, as the transfer asks for the method while it runs.
        dialog().kabulEt({}, {yontem});
        calistir(c.kagitlariBaskaSinavaAktar());
        kosulGerceklesene([&] { return !c.mesgul(); }, 3000);
    }
    SinavPtr hedefSinav(int64_t formId, int64_t soru = 0)
    {
        SinavPtr s = sinavEkle(f.okulId, formId, QStringLiteral("Hedef"));
        s->h = soru;
        EXPECT_TRUE(Veritabani::inst().sinav().guncelle(*s));
        return s;
    }
    int64_t genelForm()
    {
        OptikFormEntity g;
        g.c = QStringLiteral("Genel");
        g.f = 1;
        OptikFormAlanEntity a;
        a.m = 5;
        a.e = 1;
        a.f = 15;
        a.n = 1;
        a.h = QStringLiteral("ABCDE");
        g.alanlar.push_back(a);
        EXPECT_TRUE(Veritabani::inst().optikForm().ekle(g));
        // The id is there only after ekle() has stored the form and written it back.
        return g.a;
    }
    SinavPtr hedef;
};

TEST_F(KagitAktarmaTest, TargetCompatibility)
{
    // The first form differs from the exam's in its count, the second in its kind, so each of the
    // two conditions is tested alone.
    const int64_t baskaSayili = formEkle({f.matematikId}, 20, 0);
    const int64_t lgs = formEkle({f.matematikId}, 10, 1);
    const int64_t genel = genelForm();
    // On a course-bound form the counts may differ as long as the kind is the same, but a general
    // form needs an equal count: 15 against 15 is accepted and 10 against 15 refused. The last row
    // uses a form id that is not stored.
    struct Durum {
        const char* ad;
        int64_t form;
        int64_t soru;
        QString dialogMesaji;  // empty: accepted
    } const durumlar[] = {
        {"course-bound, same kind, other counts", baskaSayili, 40, {}},
        {"course-bound, other kind", lgs, 15, Dil::inst().kagitAktarmaFarkliTurSinavUyari()},
        {"general, equal count", genel, 15, {}},
        {"general, other count", genel, 10, Dil::inst().kagitAktarmaFarkliTurSinavUyari()},
        {"form missing", 987654, 15, DilGenel::inst().itemBulunamadi(Dil::inst().optikForm())},
    };
    for (const Durum& d : durumlar) {
        SCOPED_TRACE(d.ad);
        ekran->yeniDialog();
        ekran->bildirimler.clear();
        hedef = hedefSinav(d.form, d.soru);
        // Counted again for each case instead of being taken as six. The cases copy, so the number
        // should not fall, and a refused case must leave exactly this number behind.
        const size_t kaynakta = kayitliKagitlar(f.sinav->a).size();
        auto* e = ac(int(kaynakta));
        aktar(*e->c, 1);
        if (d.dialogMesaji.isEmpty()) {
            EXPECT_EQ(dialog().istekler().size(), 1u);
            EXPECT_EQ(kayitliKagitlar(hedef->a).size(), 2u);
            EXPECT_EQ(olumlular(), QStringList{DilGenel::inst().itemGuncellendi(Dil::inst().kagitlar())});
        } else {
            // A refusal shows as a second dialog after the choice of method, while an accepted
            // transfer needs the first dialog only.
            ASSERT_EQ(dialog().istekler().size(), 2u);
            EXPECT_EQ(dialog().istekler()[1].mesaj, d.dialogMesaji);
            EXPECT_EQ(dialog().istekler()[1].onayMetni, DilGenel::inst().tamam());
            EXPECT_TRUE(kayitliKagitlar(hedef->a).empty());
            EXPECT_EQ(kayitliKagitlar(f.sinav->a).size(), kaynakta);
        }
        ekran->nav.pop();
    }
}

// One row of the transfer table. The target may be the exam itself, and the database may refuse
// the write; records and image files have to stay in step in each of these cases.
struct AktarmaDurumu {
    const char* ad;
    int yontem;  // 0 move, 1 copy
    bool ayniSinav;
    bool hata;
};

class KagitAktarmaDurumTest : public KagitAktarmaTest, public ::testing::WithParamInterface<AktarmaDurumu> {};

TEST_P(KagitAktarmaDurumTest, RecordsAndImagesFollowOrStayOnFailure)
{
    const AktarmaDurumu d = GetParam();
    hedef = d.ayniSinav ? f.sinav : hedefSinav(f.formId);
    const size_t kaynakta = kayitliKagitlar(f.sinav->a).size();
    auto* e = ac(int(kaynakta));
    KagitListeController& c = *e->c;
    const auto resimli = satir(c, "305");
    const auto resimsiz = satir(c, "912");
    // The ids are noted before the transfer, because a moved paper is no longer in the list
    // afterwards and its id is needed to find its image in the target.
    const int64_t resimliId = resimli->a;
    const int64_t resimsizId = resimsiz->a;
    const QString kaynakResim = resimYaz(*resimli, "foto 305");
    // Moving rewrites existing rows and copying adds new ones, so the trigger has to match the
    // method for the failure to happen.
    if (d.hata)
        tetikleyici(d.yontem == 0 ? "UPDATE" : "INSERT");
    aktar(c, d.yontem);
    const std::vector<KagitEntity> hedefte = kayitliKagitlar(hedef->a);
    const std::vector<KagitEntity> kaynak = kayitliKagitlar(f.sinav->a);
    if (d.hata) {
        EXPECT_EQ(uyarilar(), QStringList{d.yontem == 0 ? DilGenel::inst().itemGuncellenemedi(Dil::inst().kagitlar())
                                                        : DilGenel::inst().itemEklenemedi(Dil::inst().kagitlar())});
        EXPECT_TRUE(olumlular().isEmpty());
        EXPECT_TRUE(hedefte.empty());
        EXPECT_EQ(kaynak.size(), kaynakta);
        // The results carry the exam id as well as the paper does. Checking them shows that no
        // half of the move was left behind after the failed write.
        for (const KagitEntity& k : kaynak)
            for (const SonucEntity& r : k.sonuclar)
                EXPECT_EQ(r.c, f.sinav->a);
        // The content is compared and not just the presence of the file, since a broken transfer
        // could leave an empty or foreign image under the old name.
        QFile resim(kaynakResim);
        ASSERT_TRUE(resim.open(QIODevice::ReadOnly));
        EXPECT_EQ(resim.readAll(), QByteArray("foto 305"));
        EXPECT_TRUE(QDir(*KagitServis::getSinavKagitKlasorYol(hedef->a)).entryList(QDir::Files).isEmpty());
        // The papers in memory keep their exam.
        EXPECT_EQ(resimli->c, f.sinav->a);
        // The papers in memory must not keep the target's id from an attempt that failed; a later
        // save would otherwise carry out half of the move.
        EXPECT_EQ(resimli->sonuclar.front().c, f.sinav->a);
        EXPECT_EQ(c.kayitSayisi(), int(kaynakta));
        EXPECT_EQ(esitleme, 0);
        EXPECT_FALSE(c.mesgul());
        return;
    }
    EXPECT_EQ(olumlular(), QStringList{DilGenel::inst().itemGuncellendi(Dil::inst().kagitlar())});
    EXPECT_EQ(esitleme, 1);
    EXPECT_FALSE(c.secimModu());
    // With the same exam on both sides, source and target are one list and one image folder, so
    // the checks for two separate exams below do not apply.
    if (d.ayniSinav) {
        // Moving to its own exam changes nothing; copying doubles the papers with new ids.
        EXPECT_EQ(kaynak.size(), kaynakta + (d.yontem == 1 ? 2 : 0));
        EXPECT_TRUE(QFile::exists(kaynakResim));
        if (d.yontem == 1) {
            // Two papers now have number 305. Leaving out the old id finds the copy, and exactly
            // one copy must have an image stored under its own new id.
            int resimliKopya = 0;
            for (const KagitEntity& k : kaynak)
                if (k.f == QStringLiteral("305") && k.a != resimliId && QFile::exists(resimYolu(f.sinav->a, k.a)))
                    ++resimliKopya;
            EXPECT_EQ(resimliKopya, 1);
        }
        bekle(c, int(kaynak.size()));
        return;
    }
    if (d.yontem == 0) {
        // Moved: the records and the image went; the list lost them.
        EXPECT_EQ(kaynak.size(), kaynakta - 2);
        ASSERT_EQ(hedefte.size(), 2u);
        for (const KagitEntity& k : hedefte) {
            // A move keeps the ids of the papers, which is why the image is looked for under the
            // old id in the folder of the target exam.
            EXPECT_TRUE(k.a == resimliId || k.a == resimsizId);
            ASSERT_EQ(k.sonuclar.size(), 2u);
            for (const SonucEntity& r : k.sonuclar)
                EXPECT_EQ(r.c, hedef->a);
        }
        EXPECT_FALSE(QFile::exists(kaynakResim));
        QFile yeni(resimYolu(hedef->a, resimliId));
        ASSERT_TRUE(yeni.open(QIODevice::ReadOnly));
        EXPECT_EQ(yeni.readAll(), QByteArray("foto 305"));
        // The typed paper never had an image, and the move must get past the absent file without
        // making one.
        EXPECT_FALSE(QFile::exists(resimYolu(hedef->a, resimsizId)));
        bekle(c, int(kaynakta) - 2);
        return;
    }
    // Copied: new ids in the target, the image copied, the originals untouched.
    EXPECT_EQ(kaynak.size(), kaynakta);
    ASSERT_EQ(hedefte.size(), 2u);
    for (const KagitEntity& k : hedefte) {
        EXPECT_NE(k.a, resimliId);
        EXPECT_NE(k.a, resimsizId);
        ASSERT_EQ(k.sonuclar.size(), 2u);
        for (const SonucEntity& r : k.sonuclar) {
            EXPECT_EQ(r.c, hedef->a);
            // The results of a copy must point to the new paper. With the old id they would belong
            // to the original and add to its answers.
            EXPECT_EQ(r.d, k.a);
        }
        // Each copy has its image under its own new id; the file of the original stays where it is
        // and is checked after the loop.
        QFile kopya(resimYolu(hedef->a, k.a));
        if (k.f == QStringLiteral("305")) {
            ASSERT_TRUE(kopya.open(QIODevice::ReadOnly));
            EXPECT_EQ(kopya.readAll(), QByteArray("foto 305"));
        } else {
            EXPECT_FALSE(kopya.exists());
        }
    }
    EXPECT_TRUE(QFile::exists(kaynakResim));
    bekle(c, int(kaynakta));
}

// The texts become part of the test names, which may hold letters, digits and underscores only.
// That is why they are written without the spaces used in the tables of the other tests.
INSTANTIATE_TEST_SUITE_P(Durumlar, KagitAktarmaDurumTest,
                         ::testing::Values(AktarmaDurumu{"move", 0, false, false}, AktarmaDurumu{"copy", 1, false, false},
                                           AktarmaDurumu{"moveToItself", 0, true, false},
                                           AktarmaDurumu{"copyToItself", 1, true, false},
                                           AktarmaDurumu{"moveBatchFails", 0, false, true},
                                           AktarmaDurumu{"copyBatchFails", 1, false, true}),
                         [](const ::testing::TestParamInfo<AktarmaDurumu>& i) { return std::string(i.param.ad); });

TEST_F(KagitAktarmaTest, NothingSelectedOrNoTargetOrNoMethod)
{
    auto* e = ac();
    KagitListeController& c = *e->c;
    // The three early ends are tried in the order the transfer reaches them: without a selection
    // it warns before asking anything, a declined method ends it without a new warning, and a
    // missing target warns last.
    calistir(c.kagitlariBaskaSinavaAktar());
    EXPECT_EQ(uyarilar(), QStringList{DilGenel::inst().itemSecmediniz(Dil::inst().kagit())});
    EXPECT_TRUE(dialog().istekler().empty());
    // The selection survives the declined method, so the next attempt can go on with 305 without
    // selecting it again.
    calistir(c.onItemUzunTiklandi(satir(c, "305")));
    dialog().reddet();
    calistir(c.kagitlariBaskaSinavaAktar());
    EXPECT_EQ(dialog().istekler().size(), 1u);
    EXPECT_EQ(dialog().istekler()[0].baslik, Dil::inst().aktarimYontemi());
    EXPECT_EQ(dialog().istekler()[0].secenekler, (QStringList{DilGenel::inst().tasi(), DilGenel::inst().kopyala()}));
    hedef = nullptr;
    dialog().kabulEt({}, {0});
    calistir(c.kagitlariBaskaSinavaAktar());
    // The question about the target comes after the one about the method, so this warning appears
    // although a method was chosen, and the six papers stay.
    EXPECT_EQ(uyarilar().last(), DilGenel::inst().itemSecmediniz(Dil::inst().sinav()));
    EXPECT_EQ(kayitliKagitlar(f.sinav->a).size(), 6u);
}

// --- export, sharing and the entries of later features ---

TEST_F(KagitListeTest, ExportSharingAndLaterEntries)
{
    DisaAktarEkran::kaydet();
    auto* e = ac();
    KagitListeController& c = *e->c;

    // The export screen opens on the list's working set.
    auto t = c.kagitlariDisariAktar();
    ASSERT_TRUE(kosulGerceklesene([&] { return ekran->nav.mevcut()->objectName() == DisariAktarController::rota; }, 30000));
    auto* disa = ekran->nav.mevcut();
    // The argument belongs to the export screen's controller, so it has to be read before the pop
    // below closes that screen.
    const auto* arg = disa->controller()->argumentAs<DisariAktarControllerArgument>();
    ASSERT_TRUE(arg);
    EXPECT_EQ(arg->kagitServis, c.kagitServis);
    ekran->nav.pop();
    calistir(std::move(t));

    // A paper without an image file.
    calistir(c.kagitResminiPaylas(satir(c, "707")));
    EXPECT_EQ(uyarilar(), QStringList{DilGenel::inst().itemBulunmuyor(DilGenel::inst().resim())});

    // The result sharing of one paper, and the SMS provider editor with the selection.
    c.sonucRaporunuPaylas(satir(c, "707"));
    // sonucRaporunuPaylas() returns no task, and the recording screen has already noted its
    // opening when the call comes back, so no wait is needed.
    ASSERT_EQ(acilislar.size(), 1u);
    const auto* p = std::any_cast<OgrenciSonuclariniPaylasControllerArgument>(&acilislar[0].argument);
    ASSERT_TRUE(p && p->kagitlar && p->sinav);
    EXPECT_EQ(p->sinav->a, f.sinav->a);
    ASSERT_EQ(p->kagitlar->size(), 1u);
    // The sharing screen receives copies of the papers and not the list's pointers, so the check
    // goes by content.
    EXPECT_EQ(p->kagitlar->front().f, QStringLiteral("707"));
    // This recorder was registered without a result and does not close by itself; the list has to
    // be on top again before the next step.
    ekran->nav.pop();
    ekran->bildirimler.clear();
    // With nothing selected the send ends in a warning and adds no opening, so the later
    // successful send is the second one recorded.
    c.sonuclariSmsApiIleGonder();
    EXPECT_EQ(uyarilar(), QStringList{DilGenel::inst().itemSecmediniz(Dil::inst().kagit())});
    calistir(c.onItemUzunTiklandi(satir(c, "202")));
    calistir(c.onItemTiklandi(satir(c, "1010")));
    c.sonuclariSmsApiIleGonder();
    ASSERT_EQ(acilislar.size(), 2u);
    const auto* sms = std::any_cast<SmsApiEditorControllerArgument>(&acilislar[1].argument);
    ASSERT_TRUE(sms && sms->kagitlar && sms->sinav);
    EXPECT_EQ(sms->kagitlar->size(), 2u);
    ekran->nav.pop();

    // The open-ended analysis of a later feature: warned while its hook is empty, run when set.
    ekran->bildirimler.clear();
    calistir(c.acikUcluSinavRapor());
    EXPECT_EQ(uyarilar(), QStringList{DilGenel::inst().islemGerceklestirilemedi()});
    std::shared_ptr<KagitServis> verilen;
    bool mesgulIken = false;
    // The busy state is noted inside the hook because it is over by the time the task returns. The
    // hook captures local variables of this test, so it must not outlive it; TearDown puts the
    // saved hooks back.
    KagitListeController::baglantilar().acikUcluSinavAnaliz = [&](std::shared_ptr<KagitServis> ks) -> QCoro::Task<void> {
        verilen = ks;
        mesgulIken = c.mesgul();
        co_return;
    };
    calistir(c.acikUcluSinavRapor());
    // The analysis must get the list's own service and not a new one, so that it works on the
    // papers already loaded.
    EXPECT_EQ(verilen, c.kagitServis);
    EXPECT_TRUE(mesgulIken);
    EXPECT_FALSE(c.mesgul());
}
