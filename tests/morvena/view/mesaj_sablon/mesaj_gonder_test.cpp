// The result messages of an exam over the scored exam fixture: the builder's order, ranks and
// recipients, and the screen's rows, sends and send log with the URL channel's test carrier.

#include "arayuz/ayar/ayar_servis.h"
#include "arayuz/ayar/dil/dil_genel.h"
#include "arayuz/ayar/genel_ayar.h"
#include "arayuz/core/zaman_helper.h"
#include "arayuz/io/helper/file_helper.h"
#include "arayuz/io/kutu/genel_hive_servis.h"
#include "arayuz/motor/kanal_adlari.h"
#include "arayuz/widget/animasyonlu_liste.h"
#include "arayuz/widget/kok/uygulama_koku.h"
#include "morvena/core/dil.h"
#include "morvena/servis/standart_data_servis.h"
#include "morvena/view/kagit/kagit_servis.h"
#include "morvena/view/mesaj_sablon/gonderim/mesaj_gonder_ekran.h"
#include "morvena/view/mesaj_sablon/gonderim/mesaj_gonderim_servis.h"
#include "morvena/view/mesaj_sablon/mesaj_sablon_liste_ekran.h"
#include "morvena/view/mesaj_sablon/mesaj_sablon_rotalari.h"
#include "morvena/view/mesaj_sablon/mesaj_sablon_standart.h"
#include "morvena/view/mesaj_sablon/ozel_alan.h"
#include "morvena/view/sinav/sinav_liste_ekran.h"
#include "morvenamodel/model/kagit/kagit_db_tablo.h"
#include "morvenamodel/model/ogrenci/ogrenci_db_tablo.h"
#include "morvenamodel/model/sinav/sinav_db_tablo.h"
#include "morvenamodel/model/sinav_grup/sinav_grup_db_tablo.h"
#include "morvenamodel/model/sms_gonderim/sms_gonderim_db_tablo.h"
#include "morvenamodel/veritabani/veritabani.h"

#include "destek/ekran_test_ortami.h"
#include "destek/kosul_bekle.h"
#include "destek/secici_adlari.h"
#include "destek/ornek_sinav.h"
#include "destek/qt_yazdir.h"
#include "destek/sinav_fixture.h"
#include "destek/test_ayar_ortami.h"
#include "destek/test_kanal_tasiyici.h"
#include "destek/test_veritabani.h"

#include <QClipboard>
#include <QComboBox>
#include <QGuiApplication>
#include <QLabel>
#include <QListView>
#include <QTemporaryDir>
#include <QTimeZone>
#include <QTest>
#include <QToolButton>
#include <QUrl>
#include <QUrlQuery>

#include <gtest/gtest.h>
#include <qcoro/qcorotask.h>

#include <memory>
#include <string>

namespace {

using Kagitlar = std::vector<std::shared_ptr<KagitEntity>>;

// Gives the placeholder as a teacher types it in a template. For kazanimAnaliz this is
// "#Kazanım_Analizi", the text the outcome test checks before it uses it.
QString mgEtiket(OzelAlanType t) { return OzelAlan::getEtiket(OzelAlan::etiket(t)); }

// "number : rank / participants" for every message.
QString mgSiraSablonu()
{
    // Three placeholders joined by plain text, so one string shows the number, the rank and the
    // participant count. Paper 305 ranked first among four papers reads "305 : 1 / 4".
    return mgEtiket(OzelAlanType::numara) + QStringLiteral(" : ") + mgEtiket(OzelAlanType::siralama) +
           QStringLiteral(" / ") + mgEtiket(OzelAlanType::sinavaKatilanOgrenciSayisi);
}

// Each test gets its own temporary database with the scored exam, a quiet test navigator, and
// pickers that answer from the members below. Most of what SetUp changes is shared by the whole
// process, so a hook added there also needs its counterpart in TearDown.
class MesajGonderTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        kanal = TestKanalTasiyici::kur();
        testVeritabaniniAc(veritabani.path());
        FileHelper::setBelgelerKlasoru(belgeler.path());
        // The catalogues are shared by the process and TearDown leaves them alone. Emptying them
        // here keeps the template catalogue set by the exam list test out of the tests that run
        // after it.
        StandartDataServis::kataloglar() = {};
        GenelHiveServis::_dilAyar().clear();
        GenelHiveServis::_dilAyar().add(DilAyar(QStringLiteral("tr")));
        GenelAyar::inst().dil = &Dil::inst();
        QCoro::waitFor(GenelAyar::inst().dilCevirileriniYukle(DilAyar(QStringLiteral("tr")), false));
        // With timing 3 a logged send raises the sync counter at once. The send log test switches
        // to timing 2 at its end to see the event of the closing screen instead.
        GenelAyar::inst().ayarServis().setEsitlemeZamanlamaType(3);
        // The dial code ends up in front of the phone in the WhatsApp link, where 5552000912
        // becomes 905552000912.
        GenelAyar::inst().ayarServis().setTelefonUlkeKodu(QStringLiteral("90"));
        // Stands in for the real sync and only counts its calls. It holds a pointer to the test
        // object, which is why TearDown has to clear it before that object goes.
        GenelAyar::inst().esitlemeFonksiyonu = [this](int, bool) -> QCoro::Task<bool> {
            ++esitleme;
            co_return true;
        };
        // The fixture needs the open database, and the loop below needs the fixture, because it
        // reads the students back from the store to give them phones.
        f = SinavFixture::deneme1();
        // Phones: mother 5550000<n>, father 5551000<n>... by the fixture's numbers.
        for (OgrenciEntity o : Veritabani::inst().ogrenci().listele(false)) {
            // Padding to four digits makes every phone ten characters long, the length the send
            // check asks for. Student 305 gives "0305", so the mother has 5551000305, the father
            // 5552000305 and the student 5553000305.
            const QString n = QString::number(o.e).rightJustified(4, QLatin1Char('0'));
            o.g = QStringLiteral("555100") + n;
            o.h = QStringLiteral("555200") + n;
            o.k = QStringLiteral("555300") + n;
            ASSERT_TRUE(Veritabani::inst().ogrenci().guncelle(o, false));
        }
        // Taken before the pickers are replaced. TearDown puts this copy back, and the exam list
        // test restores it early because it needs the program's own template picker.
        eskiBaglantilar = MesajGonderController::baglantilar();
        ekran = std::make_unique<EkranTestOrtami>();
        ekran->bosEkranAc();
        ekran->kap.show();
        MesajGonderEkran::kaydet();
        sablon = std::make_shared<MesajSablonEntity>();
        sablon->c = QStringLiteral("Sıra");
        sablon->d = mgSiraSablonu();
        // The member is read when the picker is asked, not now. A test can therefore change or
        // reset sablon after SetUp, as long as it does so before it opens the screen.
        MesajGonderController::baglantilar().sablonSec = [this]() -> QCoro::Task<std::shared_ptr<MesajSablonEntity>> {
            ++sablonSorusu;
            co_return sablon;
        };
        // secilecekSinav is null unless a test fills it, and a null answer means that the teacher
        // picked no exam.
        MesajGonderController::baglantilar().sinavSec = [this]() -> QCoro::Task<std::shared_ptr<SinavEntity>> {
            ++sinavSorusu;
            co_return secilecekSinav;
        };
    }
    void TearDown() override
    {
        // The screens go first, while the database, the hooks and the clock they may still use are
        // in place. Closing the database comes last for the same reason.
        ekran.reset();
        // Returns to the normal clock after a test that froze it. A frozen time would otherwise
        // stay in force for the tests that follow.
        ZamanHelper::setSaat({});
        MesajGonderController::baglantilar() = eskiBaglantilar;
        GenelAyar::inst().esitlemeFonksiyonu = {};
        FileHelper::setBelgelerKlasoru(QString());
        Veritabani::inst().kapat();
    }

    static const DilGenel& dil() { return DilGenel::inst(); }
    QStringList uyarilar() const
    {
        // Notices pile up for the whole life of the screen environment. A test that checks one
        // step clears bildirimler before it, or it will also see the warnings of earlier steps.
        QStringList s;
        for (const auto& [tur, metin] : ekran->bildirimler)
            if (tur == ServisBildirim::Tur::uyari)
                s << metin;
        return s;
    }
    QStringList hatalar() const
    {
        QStringList s;
        for (const auto& [tur, metin] : ekran->bildirimler)
            if (tur == ServisBildirim::Tur::hata)
                s << metin;
        return s;
    }
    void yazmaHatasi(const char* tablo, const char* islem)
    {
        // Makes SQLite itself refuse the write, so the code under test meets a real database
        // error. The arguments "p" and "INSERT" create the trigger hata_p_INSERT. Nothing drops
        // it, so later writes of that kind fail until the test ends. The names go into the SQL as
        // they are and must be plain identifiers.
        Veritabani::inst().baglanti().calistirBetik(std::string("CREATE TRIGGER hata_") + tablo + "_" + islem +
                                                    " BEFORE " + islem + " ON " + tablo +
                                                    " BEGIN SELECT RAISE(ABORT, 'injected'); END;");
    }
    // The link opener answers `cevap` and records the address.
    void acici(bool cevap)
    {
        // The answer is captured by value because the channel calls this function later, after
        // acici has returned. Calling acici again sets the answer for the sends that follow.
        kanal->cevapla(KanalAdlari::url, "ac", [cevap](const nlohmann::ordered_json&) { return nlohmann::ordered_json(cevap); });
    }
    QString sonAdres() const
    {
        const auto a = kanal->acilanAdresler();
        // An empty text means that no address has been opened yet.
        return a.empty() ? QString() : QString::fromStdString(a.back());
    }

    // The builder loaded with the fixture's exam.
    std::unique_ptr<MesajGonderimServis> servis()
    {
        // init loads the exam's working set, which both getMesajKagitlar and the kagitlar helper
        // rely on. Anything a test changes on the exam has to be stored before this call.
        auto s = std::make_unique<MesajGonderimServis>();
        QCoro::waitFor(s->init(f.sinav));
        return s;
    }
    // Copies of the working set's papers with these numbers, totals and nets (one course each).
    static Kagitlar kagitlar(const MesajGonderimServis& s, const std::vector<std::tuple<QString, double, double>>& v)
    {
        Kagitlar l;
        for (const auto& [numara, puan, net] : v) {
            // Every paper starts as a copy of the first loaded one, so the working set must not be
            // empty. Apart from number and scores the copies are alike, and changing them leaves
            // the loaded paper as it was.
            auto k = std::make_shared<KagitEntity>(*s.kagitServis->kagitlar.front());
            k->f = numara;
            // All courses are set to zero before the first one gets its values. The sums over the
            // courses are then exactly the given points and net, whatever the copied paper had
            // scored.
            for (SonucEntity& r : k->sonuclar)
                r.m = r.l = 0;
            k->sonuclar.front().m = puan;
            k->sonuclar.front().l = net;
            l.push_back(k);
        }
        return l;
    }
    static QStringList metinler(const std::vector<std::shared_ptr<MesajData>>& m)
    {
        QStringList s;
        for (const auto& x : m)
            s << x->mesaj;
        return s;
    }

    // The screen with the fixture's exam, settled.
    MesajGonderEkran* ekranAc(std::any argument = std::any())
    {
        // An empty argument means the fixture's exam. To open the screen with no usable exam, a
        // test has to push the route itself with some other value, as the test of missing data
        // does.
        if (!argument.has_value())
            argument = MesajGonderControllerArgument{f.sinav};
        auto* e = qobject_cast<MesajGonderEkran*>(ekran->nav.push(MesajGonderController::rota, std::move(argument)));
        if (!e)
            return nullptr;
        // A screen is ready only once its controller has finished and the title is known. A
        // timeout is not reported here; the caller's own checks then fail on the missing rows.
        kosulGerceklesene([e] { return e->c()->asama() == ControllerBase::Asama::hazir && !e->c()->baslik().isEmpty(); }, 5000);
        dinlen(e);
        return e;
    }
    static void dinlen(MesajGonderEkran* e)
    {
        // The animated list adds its rows over time, so the controller's list can be complete
        // before the view is. The queue is drained afterwards so that pending updates have run
        // before a test reads widgets.
        kosulGerceklesene([e] { return !e->liste()->state()->isEkliyor(); }, 10000);
        kuyrukBosalana();
    }
    static QStringList satirlar(MesajGonderEkran* e)
    {
        QStringList s;
        // Reads the controller's messages rather than the drawn rows, so the result does not
        // depend on whether the view shows messages or names.
        for (const auto& m : e->c()->liste())
            s << m->mesaj;
        return s;
    }
    static std::shared_ptr<MesajData> satir(MesajGonderEkran* e, const QString& numara)
    {
        // Looks the row up by the paper's number as text. The result belongs to the current set of
        // rows: a change of the sort kind builds new messages, and the row has to be looked up
        // again.
        for (const auto& m : e->c()->liste())
            if (m->kagit->f == numara)
                return m;
        return nullptr;
    }
    static void sec(MesajGonderEkran* e, const std::shared_ptr<MesajData>& m)
    {
        const auto l = e->c()->liste();
        // Compares the objects, not their texts, and uses the position in the controller's list as
        // the row of the view. A message from before a rebuild matches nothing and leaves the
        // selection unchanged.
        for (size_t i = 0; i < l.size(); ++i)
            if (l[i] == m)
                e->liste()->gorunum()->setCurrentIndex(e->liste()->state()->index(int(i)));
    }

    QTemporaryDir veritabani;
    QTemporaryDir belgeler;
    // Constructed together with the test object, so it is in place before SetUp writes the first
    // setting.
    TestAyarOrtami ayar;
    std::shared_ptr<TestKanalTasiyici> kanal;
    std::unique_ptr<EkranTestOrtami> ekran;
    SinavFixture f;
    MesajGonderController::Baglantilar eskiBaglantilar;
    std::shared_ptr<MesajSablonEntity> sablon;
    std::shared_ptr<SinavEntity> secilecekSinav;
    // The counters show which pickers the screen asked and how often, which the tests use to check
    // the order of the questions.
    int sablonSorusu = 0;
    int sinavSorusu = 0;
    int esitleme = 0;
};

// --- the builder ---

TEST_F(MesajGonderTest, RanksFollowTheRankingLogicOverTotalPoints)
{
    auto s = servis();
    struct Durum {
        int mantik;
        QStringList beklenen;
    } const durumlar[] = {
        {0, {"305 : 1 / 4", "1204 : 1 / 4", "912 : 2 / 4", "1010 : 3 / 4"}},
        {1, {"305 : 1 / 4", "1204 : 1 / 4", "912 : 3 / 4", "1010 : 4 / 4"}},
    };
    // Papers 305 and 1204 tie at 90 points and share rank 1. Logic 0 continues with the next
    // number, so 912 is 2 and 1010 is 3. Logic 1 counts the papers ahead, so they are 3 and 4. One
    // builder serves both rounds, so the setting has to be read at each call.
    for (const Durum& d : durumlar) {
        mesaj_sablon::Ayar().setSiralamaMantikType(d.mantik);
        // Given out of order: the caller's list is sorted in place.
        Kagitlar l = kagitlar(*s, {{"912", 80, 1}, {"305", 90, 2}, {"1010", 70, 3}, {"1204", 90, 4}});
        const auto m = QCoro::waitFor(s->getMesajKagitlar(mgSiraSablonu(), l));
        EXPECT_EQ(metinler(m), d.beklenen) << d.mantik;
        QStringList sira;
        for (const auto& k : l)
            sira << k->f;
        // The tied papers keep the order in which they were given, 305 before 1204. An unstable
        // sort could swap them and change the order of the rows.
        EXPECT_EQ(sira, (QStringList{"305", "1204", "912", "1010"}));
        ASSERT_EQ(m.size(), 4u);
        EXPECT_EQ(m[0]->ogrenciEntity->e, 305);
        EXPECT_EQ(m[0]->anneTelefon, QStringLiteral("5551000305"));
        EXPECT_EQ(m[0]->babaTelefon, QStringLiteral("5552000305"));
        EXPECT_EQ(m[0]->ogrenciTelefon, QStringLiteral("5553000305"));
        // The message holds the caller's own paper object and not a copy, and after sorting the
        // two lists run in step.
        EXPECT_EQ(m[0]->kagit, l[0]);
    }
}

// The outcome block is filled for the placeholder typed in any case, as for the label's own form,
// in the builder and on the screen alike (the sample exam links its questions to outcomes).
TEST_F(MesajGonderTest, TheOutcomePlaceholderIsRecognisedInAnyCase)
{
    const OrnekSinav ornek = OrnekSinav::olustur();
    MesajGonderimServis s;
    // This exam is separate from the fixture's, so the test needs its own builder; servis() would
    // load f.sinav.
    QCoro::waitFor(s.init(ornek.sinav));
    const QString etiket = mgEtiket(OzelAlanType::kazanimAnaliz);
    ASSERT_EQ(etiket, QStringLiteral("#Kazanım_Analizi"));
    auto mesaj = [&](const QString& sablon) {
        // The builder runs on student 101's paper alone, so two calls can differ only through the
        // spelling of the placeholder. If that paper is missing, the text is empty and the check
        // on kendi stops the test.
        Kagitlar l;
        for (const auto& k : s.kagitServis->kagitlar)
            if (k->f == QLatin1String("101"))
                l.push_back(k);
        const auto m = QCoro::waitFor(s.getMesajKagitlar(QStringLiteral("101: ") + sablon, l));
        return m.empty() ? QString() : m.front()->mesaj;
    };
    const QString kendi = mesaj(etiket);
    ASSERT_TRUE(kendi.contains(QStringLiteral("Sayılar (") + Dil::inst().dogru())) << kendi.toStdString();
    // Cases are mapped without Turkish rules: a dotless ı stays one, an I reads as i.
    for (const QString& yazilis :
         {etiket.toLower(), QStringLiteral("#KAZANıM_ANALIZI"), QStringLiteral("#kAZANıM_aNALIZi")}) {
        SCOPED_TRACE(yazilis.toStdString());
        EXPECT_EQ(mesaj(yazilis), kendi);
    }
    EXPECT_TRUE(MesajGonderimServis::isKazanimAnalizli(QStringLiteral("a #kazanım_analizi b")));
    // The label must end where the word ends. With "_x" attached it is a different, longer word
    // and must not count as the outcome placeholder.
    EXPECT_FALSE(MesajGonderimServis::isKazanimAnalizli(QStringLiteral("a #kazanım_analizi_x b")));

    // The screen's rows take the same path.
    sablon->d = QStringLiteral("101: ") + etiket.toLower();
    // The lower-case template was set just before this because the screen asks the template picker
    // while it opens.
    auto* e = ekranAc(MesajGonderControllerArgument{ornek.sinav});
    ASSERT_TRUE(e);
    const auto m = satir(e, QStringLiteral("101"));
    ASSERT_TRUE(m);
    EXPECT_EQ(m->mesaj, kendi);
}

TEST_F(MesajGonderTest, SortKindsOrderThePapersWhileRanksStayOnPoints)
{
    // A rank moves on whenever the points differ from those of the paper before it, in whatever
    // order the papers stand. By net, 305 with 70 points comes before 1010 with 80, since both
    // have net 20 and keep their given order, and the ranks are 2 and 3.
    auto s = servis();
    struct Durum {
        QString tur;
        QStringList beklenen;
    } const durumlar[] = {
        // By net: equal points with different nets share a rank; equal nets with different points do not.
        {dil().net(), {"1204 : 1 / 4", "912 : 1 / 4", "305 : 2 / 4", "1010 : 3 / 4"}},
        {dil().puan(), {"1204 : 1 / 4", "912 : 1 / 4", "1010 : 2 / 4", "305 : 3 / 4"}},
        // A trial score: papers without it count 0.
        {QStringLiteral("TYT"), {"305 : 1 / 4", "912 : 2 / 4", "1204 : 2 / 4", "1010 : 3 / 4"}},
        // A name the first paper lacks, and the default: total points.
        {QStringLiteral("AYT"), {"1204 : 1 / 4", "912 : 1 / 4", "1010 : 2 / 4", "305 : 3 / 4"}},
        {QString(), {"1204 : 1 / 4", "912 : 1 / 4", "1010 : 2 / 4", "305 : 3 / 4"}},
    };
    for (const Durum& d : durumlar) {
        mesaj_sablon::Ayar().setGonderimSiralamaType(d.tur);
        // The list is built anew in every round because the builder sorts it in place. Otherwise
        // ties would follow the order left by the round before.
        Kagitlar l = kagitlar(*s, {{"1204", 90, 30}, {"912", 90, 25}, {"305", 70, 20}, {"1010", 80, 20}});
        // Trial and placement scores are both searched for the name. For "TYT" the values are 40
        // for 305, 30 for 912, 10 for 1204 and 0 for 1010. "AYT" exists only on 912, the second
        // paper, so that kind falls back to total points.
        l[0]->denemePuanlari = {DenemePuanData(QStringLiteral("TYT"), 500, 10)};
        l[1]->denemePuanlari = {DenemePuanData(QStringLiteral("TYT"), 500, 30)};
        l[1]->yerlestirmePuanlari = {DenemePuanData(QStringLiteral("AYT"), 500, 99)};
        l[2]->yerlestirmePuanlari = {DenemePuanData(QStringLiteral("TYT"), 500, 40)};
        const auto m = QCoro::waitFor(s->getMesajKagitlar(mgSiraSablonu(), l));
        EXPECT_EQ(metinler(m), d.beklenen) << d.tur.toStdString();
    }
}

TEST_F(MesajGonderTest, PapersWithoutAStudentAreLeftOutButCounted)
{
    OgrenciEntity o;
    o.c = f.okulId;
    // Only the paper numbered "12" belongs to this student. "012" and " 12" would be equal as
    // numbers but differ as text, so they find nobody.
    o.e = 12;
    o.d = QStringLiteral("On İki");
    ASSERT_TRUE(Veritabani::inst().ogrenci().ekle(o));
    auto s = servis();
    for (int mantik : {0, 1}) {
        mesaj_sablon::Ayar().setSiralamaMantikType(mantik);
        // The totals fall from 90 to 70 in steps of five. The papers at 85 and 75 give no message,
        // yet 912 still has rank 2 and every message says 5 participants.
        Kagitlar l = kagitlar(*s, {{"1204", 90, 0}, {"012", 85, 0}, {"912", 80, 0}, {" 12", 75, 0}, {"12", 70, 0}});
        const auto m = QCoro::waitFor(s->getMesajKagitlar(mgSiraSablonu(), l));
        // The left-out paper takes no rank: the next one gets the rank it would have had.
        const QStringList beklenen = mantik == 0 ? QStringList{"1204 : 1 / 5", "912 : 2 / 5", "12 : 3 / 5"}
                                                 : QStringList{"1204 : 1 / 5", "912 : 2 / 5", "12 : 4 / 5"};
        EXPECT_EQ(metinler(m), beklenen) << mantik;
        // Without phones the student still gets a message.
        ASSERT_EQ(m.size(), 3u);
        EXPECT_FALSE(m[2]->anneTelefon);
    }
    Kagitlar bos;
    // With no papers there is no first paper to look at for the sort kind, so this call must
    // return before any such access.
    EXPECT_TRUE(QCoro::waitFor(s->getMesajKagitlar(mgSiraSablonu(), bos)).empty());
}

TEST_F(MesajGonderTest, TheExamGroupGoesBeforeTheExamNameWhenAsked)
{
    SinavGrupEntity g;
    g.c = QStringLiteral("Dönem");
    ASSERT_TRUE(Veritabani::inst().sinavGrup().ekle(g));
    // ekle has filled in the new group's id, and the exam refers to the group through it. Both
    // writes come before servis(), so the builder loads an exam that already has its group.
    f.sinav->f = g.a;
    ASSERT_TRUE(Veritabani::inst().sinav().guncelle(*f.sinav, false));
    auto s = servis();
    for (bool grup : {true, false}) {
        mesaj_sablon::Ayar().setSinavGrubunuGoster(grup);
        Kagitlar l = kagitlar(*s, {{"1204", 90, 0}});
        const auto m = QCoro::waitFor(s->getMesajKagitlar(mgEtiket(OzelAlanType::sinavAdi), l));
        EXPECT_EQ(metinler(m), QStringList{grup ? QStringLiteral("Dönem-Deneme 1") : QStringLiteral("Deneme 1")});
    }
}

TEST_F(MesajGonderTest, OneMessagePerGivenStudentWithAnEmptyPaper)
{
    auto s = servis();
    // These two students are never stored, which shows that this method works from the given
    // objects and does not look them up by number.
    auto a = std::make_shared<OgrenciEntity>();
    a->d = QStringLiteral("Ali");
    a->e = 5;
    a->g = QStringLiteral("5550000001");
    auto b = std::make_shared<OgrenciEntity>();
    b->d = QStringLiteral("Banu");
    b->e = 6;
    const auto m = QCoro::waitFor(s->getMesajOgrenciler(mgEtiket(OzelAlanType::adSoyad) + QStringLiteral(" ") +
                                                            mgEtiket(OzelAlanType::numara),
                                                        {a, b}));
    EXPECT_EQ(metinler(m), (QStringList{"Ali 5", "Banu 6"}));
    ASSERT_EQ(m.size(), 2u);
    EXPECT_EQ(m[0]->anneTelefon, QStringLiteral("5550000001"));
    EXPECT_FALSE(m[1]->anneTelefon || m[1]->babaTelefon || m[1]->ogrenciTelefon);
    // No exam is involved here, so the message carries a blank paper with id 0. Code that reads
    // kagit still finds an object there.
    EXPECT_EQ(m[1]->kagit->a, 0);
    EXPECT_EQ(m[1]->ogrenciEntity, b);
}

TEST_F(MesajGonderTest, SentRecordsAreFiledUnderTheFirstMatchingRecipient)
{
    // Mother and father share 5551 and the student has 5553. The shared number makes the order of
    // the search visible: the mother is tried before the father.
    MesajData m(QStringLiteral("5551"), QStringLiteral("5551"), nullptr, QStringLiteral("x"), QStringLiteral("5553"));
    const auto kayit = [](const char* d, int64_t e) {
        SmsGonderimEntity k;
        k.d = QString::fromLatin1(d);
        k.e = e;
        return k;
    };
    struct Durum {
        SmsGonderimEntity kayit;
        bool dosyalandi;
    } const durumlar[] = {
        {kayit("5551", 1), true},   // mother's SMS; the father shares the number and gets nothing
        {kayit("5551", 2), true},   // mother's WhatsApp
        {kayit("5553", 1), true},   // student's SMS
        {kayit("5553", 2), true},   // student's WhatsApp
        {kayit("5553", 3), false},  // an unknown channel
        {kayit("9999", 1), false},  // an unknown phone
        {kayit(" 5553", 1), false}, // phones compare as exact texts
    };
    std::vector<SmsGonderimEntity> hepsi;
    for (const Durum& d : durumlar) {
        EXPECT_EQ(m.gonderimEkle(d.kayit), d.dosyalandi) << d.kayit.d.toStdString() << " " << d.kayit.e;
        hepsi.push_back(d.kayit);
    }
    const auto boylar = [&m] {
        // Sizes in the order mother, father, student, each with SMS before WhatsApp. After the
        // seven records they read 1, 1, 0, 0, 1, 1.
        return std::vector<size_t>{m.anneSms.size(),  m.anneWhatsapp.size(), m.babaSms.size(),
                                   m.babaWhatsapp.size(), m.ogrenciSms.size(), m.ogrenciWhatsapp.size()};
    };
    EXPECT_EQ(boylar(), (std::vector<size_t>{1, 1, 0, 0, 1, 1}));
    // Filling again reflects exactly the given set.
    m.doldur({hepsi[0], hepsi[0], hepsi[2]});
    // Filling clears the earlier records first but does not remove duplicates. The same mother's
    // SMS given twice counts 2, and her WhatsApp record from before is gone.
    EXPECT_EQ(boylar(), (std::vector<size_t>{2, 0, 0, 0, 1, 0}));
    // No paper was passed to the constructor, yet the message has one, so the rows can read kagit
    // without a null check.
    EXPECT_TRUE(m.kagit);
}

// --- the screen ---

TEST_F(MesajGonderTest, TheScreenListsOneRowPerPaperWithTheTitleAndCount)
{
    auto* e = ekranAc();
    ASSERT_TRUE(e);
    EXPECT_EQ(sablonSorusu, 1);
    // The exam came with the argument, so its picker must stay silent; only the template is asked
    // for.
    EXPECT_EQ(sinavSorusu, 0);
    // Papers by total points, ranks over the exam.
    EXPECT_EQ(satirlar(e).size(), 6);
    EXPECT_EQ(e->baslik()->text(), QStringLiteral("Deneme 1 (6)"));
    e->c()->ayar.setKayitSayisiniGoster(1);
    // Writing the setting alone tells nobody. Raising this generation number makes the title
    // compute itself again, and with the value 1 it drops the count.
    e->c()->ayarNesli.set(e->c()->ayarNesli() + 1);
    EXPECT_EQ(e->baslik()->text(), QStringLiteral("Deneme 1"));
    // Messages or names as titles.
    const auto ilk = e->c()->liste().front();
    EXPECT_EQ(e->liste()->state()->satir(0).baslik, ilk->mesaj);
    e->findChild<QToolButton*>(QStringLiteral("mesajlariGoster"))->click();
    EXPECT_EQ(e->liste()->state()->satir(0).baslik, ilk->kagit->d);
    // The sort kinds of a course form.
    EXPECT_EQ(e->c()->siralamaTurleri, (QStringList{dil().net(), dil().puan()}));
}

// The class chooser is heard by its label, not by the class it shows.
TEST_F(MesajGonderTest, TheClassChooserIsNamedByItsLabel)
{
    Erisim::secicilerEtiketiyleAdlanir();
    auto* e = ekranAc();
    ASSERT_TRUE(e);
    seciciAdlariniSina(e);
}

TEST_F(MesajGonderTest, SendsAreLoggedOnlyWhenTheLinkOpened)
{
    // A fixed clock lets the stored send time be compared exactly.
    ZamanHelper::setSaat([] { return QDateTime::fromSecsSinceEpoch(1700000000, Qt::UTC); });
    auto* e = ekranAc();
    ASSERT_TRUE(e);
    auto m = satir(e, QStringLiteral("305"));
    ASSERT_TRUE(m);
    // The send and history buttons belong to the selected row, so the message must be selected
    // before their state means anything.
    sec(e, m);
    kuyrukBosalana();

    // The accepted case has to stay last. The log is not emptied between rounds, so the refused
    // cases can expect 0 records only while nothing has been stored.
    struct Durum {
        const char* ad;
        std::optional<QString> telefon;
        bool acildi;
        bool satirBekleniyor;
        QStringList uyari;
    } const durumlar[] = {
        {"eleven characters", QStringLiteral("55510003050"), true, false,
         {dil().itemAdetKarakterdenOlusmalidir(dil().telefon(), 10)}},
        {"absent phone", std::nullopt, true, false, {dil().itemAdetKarakterdenOlusmalidir(dil().telefon(), 10)}},
        {"opener refuses", QStringLiteral("5551000305"), false, false, {dil().islemGerceklestirilemedi()}},
        {"valid and opened", QStringLiteral("5551000305"), true, true, {}},
    };
    for (const Durum& d : durumlar) {
        ekran->bildirimler.clear();
        acici(d.acildi);
        // The sync counter runs on through all rounds, so only its growth during this send is
        // compared.
        const int onceki = esitleme;
        const bool sonuc = QCoro::waitFor(e->c()->smsGondermeEkrani(m, d.telefon));
        kuyrukBosalana();
        EXPECT_EQ(sonuc, d.satirBekleniyor) << d.ad;
        EXPECT_EQ(uyarilar(), d.uyari) << d.ad;
        EXPECT_FALSE(e->c()->mesgul()) << d.ad;
        const auto kayitlar = Veritabani::inst().smsGonderim().listele();
        ASSERT_EQ(kayitlar.size(), d.satirBekleniyor ? 1u : 0u) << d.ad;
        EXPECT_EQ(esitleme - onceki, d.satirBekleniyor ? 1 : 0) << d.ad;
        EXPECT_EQ(e->gecmisDugmesi(0, MesajKanal::sms)->property("gecmisVar").toBool(), d.satirBekleniyor) << d.ad;
    }
    const SmsGonderimEntity k = Veritabani::inst().smsGonderim().listele().front();
    EXPECT_EQ(k.c, f.sinav->a);
    EXPECT_EQ(k.d, QStringLiteral("5551000305"));
    EXPECT_EQ(k.e, MesajKanal::sms);
    EXPECT_EQ(k.f, 1700000000);
    EXPECT_EQ(m->anneSms.size(), 1u);
    EXPECT_FALSE(e->gecmisDugmesi(0, MesajKanal::whatsapp)->property("gecmisVar").toBool());
    EXPECT_TRUE(e->c()->degisti);

    // A refused store: no icon, no event, nothing shown.
    yazmaHatasi("p", "INSERT");
    ekran->bildirimler.clear();
    acici(true);
    const int onceki = esitleme;
    // The link did open, so the send reports success even though its record could not be stored.
    EXPECT_TRUE(QCoro::waitFor(e->c()->whatsappGondermeEkrani(m, m->babaTelefon)));
    kosulGerceklesene([&] { return m->babaWhatsapp.empty(); }, 5000);
    EXPECT_TRUE(m->babaWhatsapp.empty());
    EXPECT_FALSE(e->gecmisDugmesi(1, MesajKanal::whatsapp)->property("gecmisVar").toBool());
    EXPECT_EQ(esitleme, onceki);
    EXPECT_TRUE(uyarilar().isEmpty());
    EXPECT_TRUE(hatalar().isEmpty());
    EXPECT_EQ(Veritabani::inst().smsGonderim().listele().size(), 1u);

    // Closing after a logged send raises the screen-closed event (timing 2 runs on it).
    GenelAyar::inst().ayarServis().setEsitlemeZamanlamaType(2);
    ekran->nav.pop();
    // The refused record raised no event, so onceki is still the right base. The earlier logged
    // send left the screen marked as changed, and that brings exactly one more sync on closing.
    kosulGerceklesene([&] { return esitleme == onceki + 1; }, 5000);
    EXPECT_EQ(esitleme, onceki + 1);
}

TEST_F(MesajGonderTest, TheLinkCarriesTheDialCodePhoneAndExactMessage)
{
    // Each special character here has a meaning in an address: & separates parameters, # starts a
    // fragment and % introduces an escape. The text survives only if it is encoded completely, and
    // the typed "%20" must arrive as those three characters.
    sablon->d = QStringLiteral("A&B #x +1\nikinci satır %20 ") + mgEtiket(OzelAlanType::numara);
    auto* e = ekranAc();
    ASSERT_TRUE(e);
    auto m = satir(e, QStringLiteral("912"));
    ASSERT_TRUE(m);
    EXPECT_EQ(m->mesaj, QStringLiteral("A&B #x +1\nikinci satır %20 912"));
    sec(e, m);
    kuyrukBosalana();
    acici(true);
    // Through the father's WhatsApp button, as a person would.
    QTest::mouseClick(e->gonderDugmesi(1, MesajKanal::whatsapp), Qt::LeftButton);
    kosulGerceklesene([&] { return !m->babaWhatsapp.empty(); }, 2000);
    const QUrl wa(sonAdres());
    // Recipient 1 is the father: the dial code 90 followed by 5552000912, with no plus sign.
    EXPECT_EQ(wa.path(), QStringLiteral("/905552000912"));
    EXPECT_EQ(QUrlQuery(wa).queryItemValue(QStringLiteral("text"), QUrl::FullyDecoded), m->mesaj);
    ASSERT_EQ(m->babaWhatsapp.size(), 1u);
    EXPECT_EQ(m->babaWhatsapp.front().e, MesajKanal::whatsapp);
    EXPECT_TRUE(e->gecmisDugmesi(1, MesajKanal::whatsapp)->property("gecmisVar").toBool());

    QTest::mouseClick(e->gonderDugmesi(2, MesajKanal::sms), Qt::LeftButton);
    kosulGerceklesene([&] { return !m->ogrenciSms.empty(); }, 2000);
    const QString sms = sonAdres();
    ASSERT_TRUE(sms.startsWith(QStringLiteral("sms:/")));
    const QUrl su(sms);
    // Only the end of the path is compared, which leaves open what stands before the phone in an
    // SMS link.
    EXPECT_TRUE(su.path().endsWith(QStringLiteral("5553000912"))) << su.path().toStdString();
    EXPECT_EQ(QUrlQuery(su).queryItemValue(QStringLiteral("body"), QUrl::FullyDecoded), m->mesaj);

    // The icon is still there after a change of the sort kind rebuilt the rows.
    QCoro::waitFor(e->c()->onSiralamaTuruDegisti(dil().net()));
    // After this wait m is an old object that is no longer in the list. The new row has its
    // history from the stored records, and it must be selected again before the buttons show it.
    dinlen(e);
    auto yeni = satir(e, QStringLiteral("912"));
    ASSERT_TRUE(yeni);
    EXPECT_NE(yeni, m);
    EXPECT_EQ(yeni->babaWhatsapp.size(), 1u);
    EXPECT_EQ(yeni->ogrenciSms.size(), 1u);
    sec(e, yeni);
    kosulGerceklesene([&] { return e->gecmisDugmesi(1, MesajKanal::whatsapp)->property("gecmisVar").toBool(); }, 5000);
    EXPECT_TRUE(e->gecmisDugmesi(1, MesajKanal::whatsapp)->property("gecmisVar").toBool());

    // The history lists the send times; a dash warns.
    ekran->dialog->kabulEt();
    QCoro::waitFor(e->c()->gonderildiBilgisi(yeni->babaWhatsapp));
    ASSERT_FALSE(ekran->dialog->istekler().empty());
    EXPECT_EQ(ekran->dialog->istekler().back().baslik, dil().itemTarihi(dil().islem()));
    EXPECT_EQ(ekran->dialog->istekler().back().secenekler.size(), 1);
    ekran->bildirimler.clear();
    // Nothing was sent to the mother, so her history button has no times to list and gives a
    // warning.
    QTest::mouseClick(e->gecmisDugmesi(0, MesajKanal::sms), Qt::LeftButton);
    kosulGerceklesene([&] { return !uyarilar().isEmpty(); }, 2000);
    EXPECT_EQ(uyarilar(), QStringList{dil().islemGerceklestirilemedi()});
}

TEST_F(MesajGonderTest, AnUnknownStudentKeepsItsRowWithGreyRecipients)
{
    for (OgrenciEntity o : Veritabani::inst().ogrenci().listele(false))
        if (o.e == 707) {
            // The paper keeps number 707 while its student moves to 7070, so the paper no longer
            // finds anyone.
            o.e = 7070;
            ASSERT_TRUE(Veritabani::inst().ogrenci().guncelle(o, false));
        }
    auto* e = ekranAc();
    ASSERT_TRUE(e);
    // The row stays, unlike in getMesajKagitlar, which leaves out papers without a student. The
    // screen shows all six papers.
    EXPECT_EQ(satirlar(e).size(), 6);
    auto m = satir(e, QStringLiteral("707"));
    ASSERT_TRUE(m);
    EXPECT_FALSE(m->anneTelefon || m->babaTelefon || m->ogrenciTelefon);
    sec(e, m);
    kuyrukBosalana();
    for (int a = 0; a < 3; ++a) {
        EXPECT_FALSE(e->gonderDugmesi(a, MesajKanal::sms)->property("gecerli").toBool());
        // The button looks invalid but can still be pressed, so that a press explains the problem
        // with the phone warning.
        EXPECT_TRUE(e->gonderDugmesi(a, MesajKanal::sms)->isEnabled());
    }
    ekran->bildirimler.clear();
    QTest::mouseClick(e->gonderDugmesi(0, MesajKanal::whatsapp), Qt::LeftButton);
    kosulGerceklesene([&] { return !uyarilar().isEmpty(); }, 2000);
    EXPECT_EQ(uyarilar(), QStringList{dil().itemAdetKarakterdenOlusmalidir(dil().telefon(), 10)});
    auto bilinen = satir(e, QStringLiteral("305"));
    sec(e, bilinen);
    kosulGerceklesene([&] { return e->gonderDugmesi(0, MesajKanal::sms)->property("gecerli").toBool(); }, 5000);
    EXPECT_TRUE(e->gonderDugmesi(0, MesajKanal::sms)->property("gecerli").toBool());
}

TEST_F(MesajGonderTest, ClassGroupingRanksWithinTheChosenClass)
{
    // A second paper without a class: an empty class text beside the absent one.
    for (KagitEntity k : Veritabani::inst().kagit().listele(false))
        if (k.f == QStringLiteral("202")) {
            k.e = QString();
            ASSERT_TRUE(Veritabani::inst().kagit().guncelle(k, false));
        }
    // Set before the screen opens, so that the class row is there from the start.
    mesaj_sablon::Ayar().setGonderimGruplandirmaType(1);
    auto* e = ekranAc();
    ASSERT_TRUE(e);
    QStringList siniflar;
    for (const AdDeger& a : e->c()->sinifSecenekleri)
        siniflar << a.ad;
    // 9-A comes before 10-A, which a plain text comparison would reverse. The papers with an
    // absent and with an empty class share the one blank option.
    EXPECT_EQ(siniflar, (QStringList{"9-A", "10-A", ""}));
    EXPECT_FALSE(e->sinifSatiri()->isHidden());
    EXPECT_EQ(e->sinifSecici()->count(), 3);
    // Index -1 means that nothing is chosen, which differs from choosing the blank option at index
    // 2.
    EXPECT_EQ(e->sinifSecici()->currentIndex(), -1);
    // No class chosen: the whole exam, ranks and count over it.
    EXPECT_EQ(satirlar(e), (QStringList{"707 : 1 / 6", "305 : 2 / 6", "912 : 3 / 6", "1204 : 4 / 6", "1010 : 5 / 6", "202 : 6 / 6"}));

    struct Durum {
        int secenek;
        QStringList beklenen;
    } const durumlar[] = {
        {0, {"305 : 1 / 3", "912 : 2 / 3", "1204 : 3 / 3"}},
        {1, {"1010 : 1 / 1"}},
        // The empty option lists the papers whose class is absent or empty.
        {2, {"707 : 1 / 2", "202 : 2 / 2"}},
    };
    // Choosing a class narrows both the ranks and the count. Paper 305 goes from 2 of 6 in the
    // exam to 1 of 3 in 9-A, and 1010 from 5 of 6 to 1 of 1.
    for (const Durum& d : durumlar) {
        QCoro::waitFor(e->c()->onSinifDegisti(e->c()->sinifSecenekleri[size_t(d.secenek)]));
        dinlen(e);
        EXPECT_EQ(satirlar(e), d.beklenen) << d.secenek;
        EXPECT_EQ(e->sinifSecici()->currentIndex(), d.secenek);
    }
    // Grouping off again lists every paper.
    QCoro::waitFor(e->c()->onGruplandirmaDegisti(0));
    dinlen(e);
    EXPECT_EQ(satirlar(e).size(), 6);
    EXPECT_TRUE(e->sinifSatiri()->isHidden());
}

TEST_F(MesajGonderTest, MissingExamTemplateOrPapersCloseTheScreen)
{
    SinavEntity bos = *f.sinav;
    // With id 0 the copy is stored as a new exam. The fixture's papers belong to the original, so
    // the new exam has none.
    bos.a = 0;
    bos.c = QStringLiteral("Boş");
    ASSERT_TRUE(Veritabani::inst().sinav().ekle(bos, false));
    struct Durum {
        const char* ad;
        std::any argument;
        std::shared_ptr<SinavEntity> secilen;
        bool sablonVar;
        QString uyari;
        int sinavSorusu;
        int sablonSorusu;
    } const durumlar[] = {
        {"no exam picked", std::any(0), nullptr, true, dil().itemSecmediniz(Dil::inst().sinav()), 1, 0},
        {"no template", MesajGonderControllerArgument{f.sinav}, nullptr, false,
         dil().itemSecmediniz(Dil::inst().mesajSablon()), 0, 1},
        {"no papers", MesajGonderControllerArgument{std::make_shared<SinavEntity>(bos)}, nullptr, true,
         dil().itemBulunmuyor(Dil::inst().kagit()), 0, 1},
        {"picked without an argument", std::any(0), f.sinav, true, QString(), 1, 1},
    };
    // The expected counts give the order of the questions: exam, template, then the papers.
    // Without an exam the template is not asked for, while missing papers are noticed only after a
    // template was chosen. The argument std::any(0) holds no exam, so the exam picker is asked.
    for (const Durum& d : durumlar) {
        ekran->bildirimler.clear();
        sinavSorusu = sablonSorusu = 0;
        secilecekSinav = d.secilen;
        auto eski = sablon;
        if (!d.sablonVar)
            sablon.reset();
        auto* e = qobject_cast<MesajGonderEkran*>(ekran->nav.push(MesajGonderController::rota, d.argument));
        ASSERT_TRUE(e) << d.ad;
        // A screen that closes itself may be deleted while the test waits. The guarded pointer
        // turns null then, and the wait checks it before using the controller.
        const QPointer<MesajGonderEkran> izle(e);
        if (d.uyari.isEmpty()) {
            EXPECT_TRUE(kosulGerceklesene([&] { return izle && izle->c()->kayitSayisi() == 6; }, 30000)) << d.ad;
            ekran->nav.pop();
        } else {
            // Here e is only compared with the current screen and never followed, so this works
            // even after the screen has been deleted.
            EXPECT_TRUE(kosulGerceklesene([&] { return ekran->nav.mevcut() != e; }, 30000)) << d.ad;
            EXPECT_EQ(uyarilar(), QStringList{d.uyari}) << d.ad;
        }
        EXPECT_EQ(sinavSorusu, d.sinavSorusu) << d.ad;
        EXPECT_EQ(sablonSorusu, d.sablonSorusu) << d.ad;
        sablon = eski;
        kuyrukBosalana();
    }
    // Closing these screens must not start a sync, because no message was logged on any of them.
    EXPECT_EQ(esitleme, 0);
}

TEST_F(MesajGonderTest, CopyPutsTheMessageOnTheClipboard)
{
    auto* e = ekranAc();
    ASSERT_TRUE(e);
    auto m = e->c()->liste().front();
    // A known other text goes in first, so the last check cannot pass on something already on the
    // clipboard.
    QGuiApplication::clipboard()->setText(QStringLiteral("önce"));
    // Prepares the choice of option 0, which is copy, before the dialog opens.
    ekran->dialog->kabulEt({}, {0});
    QCoro::waitFor(e->c()->itemDialog(m));
    EXPECT_EQ(ekran->dialog->istekler().back().baslik, m->kagit->d);
    EXPECT_EQ(ekran->dialog->istekler().back().secenekler, (QStringList{dil().kopyala(), dil().paylas()}));
    EXPECT_EQ(QGuiApplication::clipboard()->text(), m->mesaj);
}

}

namespace {

// The road a teacher takes in the running program: the exam list's menu key on the exam, the
// result-sharing sheet, "send as message", the template picker and the screen with its rows.
class MesajGonderPencereTest : public MesajGonderTest {};

TEST_F(MesajGonderPencereTest, ExamListToTheScreenWithItsRows)
{
    // Undoes the replacement made in SetUp, so that the template choice runs through the real
    // picker screen.
    MesajGonderController::baglantilar() = eskiBaglantilar;
    StandartDataServis::kataloglar().mesajSablonlari = &MesajSablonStandart::liste;
    // Loads the standard templates from the catalogue set on the line before. The picker screen is
    // expected to list five of them further down.
    QCoro::waitFor(StandartDataServis::init());
    UygulamaKoku kok;
    // Moves the navigator into the real main window. The blank screen has to be opened again
    // afterwards so that the new container has a first page.
    ekran->nav.setKap(kok.kap());
    kok.resize(1000, 720);
    kok.show();
    kok.activateWindow();
    ekran->bosEkranAc();
    SinavListeEkran::kaydet();
    MesajSablonRotalari::kaydet();

    auto* liste = qobject_cast<SinavListeEkran*>(ekran->nav.push(SinavListeController::rota));
    ASSERT_TRUE(liste);
    ASSERT_TRUE(kosulGerceklesene([&] {
        return liste->c()->asama() == ControllerBase::Asama::hazir && !liste->c()->mesgul() &&
               liste->c()->mevcutSinavlar.size() == 1;
    }, 10000));
    kuyrukBosalana();
    // The exam's menu, then its result-sharing entry, then "send as message".
    const QStringList menu = liste->c()->itemDialogMetinleri(*liste->c()->mevcutSinavlar[0]);
    // The entry is found by its text, so a change in the menu's order does not break the test. If
    // it is missing, indexOf gives -1 and the next check stops here.
    const int paylas = int(menu.indexOf(Dil::inst().sonuclariVelilereGonder()));
    ASSERT_GE(paylas, 0);
    // Both answers are queued before the key press and used in order: the first picks the sharing
    // entry in the exam's menu, the second picks option 0 of the sheet that follows.
    ekran->dialog->kabulEt({}, {paylas});
    ekran->dialog->kabulEt({}, {0});
    QListView* gorunum = liste->findChild<QListView*>();
    ASSERT_TRUE(gorunum);
    gorunum->setFocus();
    // The menu key acts on the current row, so the list needs both the focus and a current index
    // before the key is sent.
    gorunum->setCurrentIndex(gorunum->model()->index(0, 0));
    QTest::keyClick(gorunum, Qt::Key_Menu);

    MesajSablonListeEkran* sablonlar = nullptr;
    // The condition also sets sablonlar at every attempt. After the wait succeeds, the pointer is
    // the template screen that has all its rows.
    ASSERT_TRUE(kosulGerceklesene([&] {
        sablonlar = qobject_cast<MesajSablonListeEkran*>(ekran->nav.mevcut());
        return sablonlar && sablonlar->c()->kayitSayisi() == 5 && !sablonlar->liste()->state()->isEkliyor();
    }, 10000));
    // Confirms that option 0, chosen blindly above, really was "send as message".
    EXPECT_EQ(ekran->dialog->istekler().back().secenekler.value(0), Dil::inst().mesajOlarakGonder());
    kuyrukBosalana();
    // The first template, "Basit", by the keyboard.
    QListView* sablonGorunum = sablonlar->liste()->gorunum();
    sablonGorunum->setFocus();
    sablonGorunum->setCurrentIndex(sablonGorunum->model()->index(0, 0));
    QTest::keyClick(sablonGorunum, Qt::Key_Return);

    MesajGonderEkran* e = nullptr;
    ASSERT_TRUE(kosulGerceklesene([&] {
        e = qobject_cast<MesajGonderEkran*>(ekran->nav.mevcut());
        return e && e->c()->kayitSayisi() == 6 && !e->liste()->state()->isEkliyor();
    }, 10000));
    EXPECT_EQ(e->baslik()->text(), QStringLiteral("Deneme 1 (6)"));
    EXPECT_TRUE(e->isVisible());
    EXPECT_FALSE(e->liste()->state()->satir(0).baslik.isEmpty());
    EXPECT_TRUE(e->c()->liste().front()->mesaj.contains(e->c()->liste().front()->kagit->d));
    // Escape goes back to the exam list.
    QTest::keyClick(e->liste()->gorunum(), Qt::Key_Escape);
    EXPECT_TRUE(kosulGerceklesene([&] { return ekran->nav.mevcut() == liste; }, 30000));
    // The screens live in the window kok, which is destroyed at the end of this test, before
    // TearDown. Emptying the navigator first leaves it no pages of a window that is gone.
    ekran->nav.temizle();
}

}
