// The online exams against the stand-in of the maker's service: assigning, publishing, notices,
// re-scoring, the settings screen's controller, the notice picker and the join link.

#include "arayuz/io/helper/extension.h"
#include "arayuz/io/helper/file_helper.h"
#include "arayuz/io/servis/cihaz/cihaz_data.h"
#include "arayuz/io/servis/kullanici/kullanici_servis.h"
#include "arayuz/io/servis/kullanici/oturum_deposu.h"
#include "arayuz/io/servis/rest_api_base.h"
#include "arayuz/io/servis/servis_ayar.h"
#include "arayuz/io/servis/servis_yerel.h"
#include "arayuz/io/servis/uzak_host_ayar.h"
#include "arayuz/io/sifreleme/sifreleme.h"
#include "morvena/view/sinav/online_sinav/online_ogrenci_secim_ekran.h"
#include "morvena/view/sinav/online_sinav/online_sinav_controller.h"
#include "morvena/view/sinav/online_sinav/online_sinav_ekran.h"
#include "morvena/view/sinav/online_sinav/online_sinav_helper.h"
#include "morvena/view/sinav/online_sinav/quilora_sinav_data.h"
#include "morvena/view/sinav/online_sinav/sosyal_medya_paylasim.h"
#include "morvenamodel/esitleme/hesap_kapisi.h"
#include "morvenamodel/model/kagit/kagit_db_tablo.h"
#include "morvenamodel/model/sinav_ogrenci/sinav_ogrenci_db_tablo.h"
#include "morvenamodel/servis/api_servis.h"
#include "morvenamodel/servis/esitleme/app_esitleme_servis.h"
#include "morvenamodel/servis/quilora/quilora_servis.h"

#include "arayuz/widget/kok/uygulama_koku.h"
#include "morvena/view/sinav/sinav_liste_controller.h"

#include "../okul/okul_test_ortami.h"
#include "destek/kosul_bekle.h"
#include "destek/sinav_fixture.h"
#include "yerel_servis.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolButton>
#include <QFile>
#include <QImage>
#include <QTimer>
#include <QUrlQuery>

#include <ZXing/ReadBarcode.h>
#include <sqlite3.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <set>

namespace {

using Json = nlohmann::ordered_json;

// Signed in with the given token, with a connection.
class OnlineSinavHesapKapisi : public HesapKapisi {
public:
    explicit OnlineSinavHesapKapisi(QString anahtar) : _anahtar(std::move(anahtar)) {}
    // Answers true whatever the argument, so code that asks this gate never goes down its
    // no-connection path.
    QCoro::Task<bool> internetVar(bool) override { co_return true; }
    QCoro::Task<QString> oturumAnahtari() override
    {
        QString kopya = _anahtar;
        co_return kopya;
    }
    // Gives an empty optional without touching the service, so a deletion request made through
    // this gate yields no number.
    QCoro::Task<std::optional<int>> verileriSilTalebi(const QString&) override { co_return std::nullopt; }
    void webUzaktanCikis() override {}
    QCoro::Task<> cikisYap() override { co_return; }

private:
    QString _anahtar;
};

// The scored exam "Deneme 1" (six students, one paper each) over a real database, the stand-in of
// the maker's service, the real notice picker and scripted dialogs.
class OnlineSinavTest : public OkulTestOrtami {
protected:
    // The base runs first because vt() and the screens come from it. The resets that follow act on
    // process-wide objects, whose endpoints, dialog state, session folder and cached user would
    // otherwise carry over from the test before. The fixture exam is written last, into the
    // database that is by then open.
    void SetUp() override
    {
        OkulTestOrtami::SetUp();
        LumarkaServis::inst()._baglantiNoktasiniSifirla();
        ApiServis::inst()._baglantiNoktasiniSifirla();
        RestApiBase::_dialogDurumunuSifirla();
        ServisYerel::setAktif(std::make_shared<BellekServisYerel>());
        OturumDeposu::inst().setKlasor(oturum.path());
        OturumDeposu::inst().sifirla();
        CihazData::inst().sifirla();
        CihazData::inst().id = 7;
        KullaniciServis::inst()._bellegiSifirla();
        // These are shorter than the values TearDown puts back, so a call that gets no answer ends
        // within seconds and not after half a minute or more.
        ServisAyar::setZamanAsimlari(3000, 5000, 3000);
        // Stands in for the real sign-in offer and only counts. The lambda holds `this`, so it
        // must not outlive the fixture; TearDown replaces it for that reason.
        QuiloraServis::setOturumAcmaTeklifi([this]() -> QCoro::Task<void> {
            ++girisTeklifi;
            co_return;
        });
        AppEsitlemeServis::kur();
        OnlineSinavEkran::kaydet();
        f = SinavFixture::deneme1();
        // This date fills missing start and end times on publishing; the publishing test expects
        // exactly 1700000000 for them.
        f.sinav->l = 1700000000;
        ASSERT_TRUE(vt().sinav().guncelle(*f.sinav));
    }
    void TearDown() override
    {
        // The global hooks are put back before the base closes down, because the offer still
        // points at this fixture and the gate still carries this test's token.
        QuiloraServis::setOturumAcmaTeklifi({});
        HesapKapisi::setAktif(std::make_unique<OnlineSinavHesapKapisi>(QString()));
        ServisYerel::setAktif({});
        ServisAyar::setZamanAsimlari(30000, 600000, 120000);
        OkulTestOrtami::TearDown();
    }
    void girisYap()
    {
        auto e = KullaniciServis::inst().ekle(QStringLiteral("Ayşe Öğretmen"), QStringLiteral("ogretmen@okul.com"),
                                              QStringLiteral("gizli123"), QStringLiteral("5551112233"));
        ASSERT_TRUE(QCoro::waitFor(e));
        auto k = KullaniciServis::inst().getKullaniciData();
        kullanici = QCoro::waitFor(k);
        HesapKapisi::setAktif(std::make_unique<OnlineSinavHesapKapisi>(kullanici.b));
    }
    // Gives the student of the number an account id.
    void hesapVer(int64_t numara, int64_t hesap)
    {
        // The school is part of the condition because a student number is matched together with
        // it. An UPDATE that matches no row is no error in SQL, so a mistyped number shows up only
        // later, as a missing link.
        vt().baglanti().sorgula("UPDATE f SET n=? WHERE e=? AND c=?", {SqlDeger(hesap), SqlDeger(numara), SqlDeger(f.okulId)});
    }
    // Stores a paper with only the exam and the student number filled in; that is enough for the
    // student to count as a paper holder when the exam is assigned.
    void kagitEkle(const QString& numara)
    {
        KagitEntity k;
        k.c = f.sinav->a;
        k.f = numara;
        ASSERT_TRUE(vt().kagit().ekle(k));
    }
    // Reads the accounts from the table and not from the helper's memory. The set folds
    // duplicates, so a test that cares about double links must also check the size of the stored
    // list.
    std::set<int64_t> linkler() const
    {
        std::set<int64_t> s;
        for (const SinavOgrenciEntity& l : vt().sinavOgrenci().listeleFromSinav(f.sinav->a))
            s.insert(l.c);
        return s;
    }
    // Builds a link without storing it, the shape in which the settings screen hands over a ticked
    // student. Account 0 stands for a student who has no account.
    static SinavOgrenciEntity secim(int64_t hesap, int64_t sinav)
    {
        SinavOgrenciEntity s;
        s.c = hesap;
        s.d = sinav;
        return s;
    }
    // Answers the notice picker once it shows: `tamam` with its ticks as they are (after `duzenle`),
    // or closing it without a result.
    void secicidenCevapla(bool tamam = true, std::function<void(OnlineOgrenciSecimController&)> duzenle = {})
    {
        // Must be called before a flow that waits for the picker: that flow blocks in waitFor, and
        // only a timer on the running event loop can answer from inside it. The parent owns the
        // timer, so one that never finds a picker is still released.
        auto* zaman = new QTimer(&baglam);
        zaman->setInterval(10);
        QObject::connect(zaman, &QTimer::timeout, zaman, [this, zaman, tamam, duzenle] {
            // Polls until the picker is the current screen and has finished loading; answering
            // earlier would act on groups that are not filled yet.
            auto* e = qobject_cast<OnlineOgrenciSecimEkran*>(ekran->nav.mevcut());
            if (!e || e->c()->asama() != ControllerBase::Asama::hazir)
                return;
            // Stopped before answering, since the answer may run the event loop and a second tick
            // would answer twice. deleteLater is needed because a direct delete would destroy this
            // lambda while it is still running.
            zaman->stop();
            zaman->deleteLater();
            // Recorded before the edit and before the choice between accepting and closing, so it
            // shows what the picker offered as ticked, even when it is then closed without a
            // result.
            secicideGorulen = e->c()->seciliHesaplar();
            if (duzenle)
                duzenle(*e->c());
            if (tamam)
                e->c()->onTamam();
            else
                ekran->nav.pop();
        });
        zaman->start();
    }
    std::vector<AlinanTalep> bildirimler() { return servis->talepler(50, 6); }
    // Takes the account ids from key "c" of the i-th notice's payload. `at` throws when there is
    // no such notice, so a missing one fails the test instead of reading past the end.
    std::vector<int64_t> bildirimHesaplari(size_t i = 0)
    {
        std::vector<int64_t> l;
        const Json d = Json::parse(*bildirimler().at(i).d);
        for (const auto& x : d["c"])
            l.push_back(x.get<int64_t>());
        return l;
    }
    // Reads the row anew, so a change made only to f.sinav does not show here. The result is
    // dereferenced unchecked: the exam must exist.
    SinavEntity kayitli() const { return *vt().sinav().getirFromUid(f.sinav->a, false); }
    // Owning the task by value keeps the coroutine alive until waitFor returns, and events,
    // including the picker timer, are processed meanwhile.
    static void calistir(QCoro::Task<void> t) { QCoro::waitFor(t); }

    YerelServis servis;
    QTemporaryDir oturum;
    SinavFixture f;
    KullaniciData kullanici;
    int girisTeklifi = 0;
    std::vector<int64_t> secicideGorulen;
};

}  // namespace

// --- assigning ---

TEST_F(OnlineSinavTest, AssigningWithoutASignInOffersItAndStoresNothing)
{
    // The student does have an account, so it is the missing sign-in that stops the flow and not a
    // lack of anyone to link.
    hesapVer(1204, 501);
    OnlineSinavHelper h(f.sinav);
    calistir(h.online({secim(501, f.sinav->a)}));
    EXPECT_EQ(girisTeklifi, 1);
    EXPECT_TRUE(linkler().empty());
    EXPECT_EQ(kayitli().m, 0);
    EXPECT_TRUE(bildirimler().empty());
}

// Follows one assignment from end to end: links are gathered from ticks and papers, the exam is
// stored in state 1, the data is synchronised, and the notice goes out after the picker and the
// message dialog.
TEST_F(OnlineSinavTest, AssigningLinksTickedAccountsAndPaperHoldersOnceSynchronisesAndNotifies)
{
    girisYap();
    hesapVer(1204, 501);
    hesapVer(912, 502);
    // A second paper of the same student: still one link.
    kagitEkle(QStringLiteral("912"));
    // Both answers are queued before the flow starts, because the flow does not return until it
    // has used them.
    dialog().kabulEt(QStringLiteral("Kolay gelsin"));
    secicidenCevapla();
    OnlineSinavHelper h(f.sinav);
    // 305 is ticked but has no account; 912 is not ticked but has papers and an account.
    calistir(h.online({secim(501, f.sinav->a), secim(0, f.sinav->a), secim(501, f.sinav->a)}));
    // The ticks give 501 twice and an account of 0, which is dropped; the two papers of 912 add
    // 502. The other paper holders have no account, so {501, 502} is left.
    EXPECT_EQ(linkler(), (std::set<int64_t>{501, 502}));
    // The set above would hide a doubled link, so the number of stored rows is checked as well.
    EXPECT_EQ(vt().sinavOgrenci().listeleFromSinav(f.sinav->a).size(), 2u);
    EXPECT_EQ(kayitli().m, 1);
    // The caller's own object has to follow the row, as screens holding the same pointer go on
    // using it.
    EXPECT_EQ(f.sinav->m, 1);

    // The service's copy holds the exam (key "o") in state 1 and its two links (key "s").
    const QString dokum = QString::fromStdString(servis->esitlemeDokumu(kullanici.b));
    const QStringList satirlar = dokum.split(QLatin1Char('\n'));
    const QString sinavId = QString::number(f.sinav->a);
    // The prefix ends in a space after the id, so exam 1 cannot be mistaken for exam 12.
    EXPECT_TRUE(std::any_of(satirlar.begin(), satirlar.end(), [&](const QString& s) {
        return s.startsWith(QStringLiteral("o ") + sinavId + QLatin1Char(' ')) && s.contains(QStringLiteral("\"m\":1"));
    })) << dokum.toStdString();
    EXPECT_EQ(std::count_if(satirlar.begin(), satirlar.end(), [](const QString& s) { return s.startsWith(QStringLiteral("s ")); }), 2)
        << dokum.toStdString();

    ASSERT_EQ(bildirimler().size(), 1u);
    const AlinanTalep t = bildirimler()[0];
    EXPECT_EQ(QString::fromStdString(*t.o), kullanici.b);
    const Json d = Json::parse(*t.d);
    EXPECT_EQ(d["a"], "Ayşe Öğretmen");
    const QString metin = QString::fromStdString(d["b"].get<std::string>());
    // The typed message follows the task text after one blank line.
    EXPECT_EQ(metin, OnlineSinavHelper::gorevMetni(*f.sinav) + QStringLiteral("\n\nKolay gelsin"));
    // No time limits: neither a start nor an end.
    EXPECT_FALSE(metin.contains(dil().baslangic()));
    EXPECT_FALSE(metin.contains(dil().bitis()));
    // Compared as a set because the order of the accounts in the notice is not part of what is
    // checked.
    const std::vector<int64_t> hesaplar = bildirimHesaplari();
    EXPECT_EQ(std::set<int64_t>(hesaplar.begin(), hesaplar.end()), (std::set<int64_t>{501, 502}));
}

TEST_F(OnlineSinavTest, ReassigningReplacesTheTickedLinks)
{
    girisYap();
    hesapVer(1204, 501);
    hesapVer(1010, 503);
    // 503 is linked beforehand and left out of the new ticks, so it disappears only if assigning
    // replaces the links and does not merely add to them.
    SinavOgrenciEntity eski = secim(503, f.sinav->a);
    ASSERT_TRUE(vt().sinavOgrenci().ekle(eski));
    // 1010 has a paper: its link comes back through the paper, so take the paper away.
    for (KagitEntity& k : vt().kagit().listeleFromSinav(f.sinav->a))
        if (k.f == QStringLiteral("1010")) {
            ASSERT_TRUE(vt().kagit().sil(k));
        }
    // The picker is closed, so no message dialog has to be scripted; what it offered is recorded
    // all the same.
    secicidenCevapla(false);
    OnlineSinavHelper h(f.sinav);
    calistir(h.online({secim(501, f.sinav->a)}));
    EXPECT_EQ(linkler(), (std::set<int64_t>{501}));
    // The removed link is not offered either.
    EXPECT_EQ(secicideGorulen, (std::vector<int64_t>{501}));
}

TEST_F(OnlineSinavTest, WithoutLinksOnlyAnExamOpenToAllPasses)
{
    // Nobody gets an account in this test, so neither ticks nor papers can produce a link, and the
    // two parts differ only in whether the exam is open to all.
    girisYap();
    {
        SCOPED_TRACE("not open to all");
        OnlineSinavHelper h(f.sinav);
        calistir(h.online({}));
        ASSERT_EQ(dialog().istekler().size(), 1u);
        EXPECT_EQ(dialog().istekler()[0].mesaj, Dil::inst().onlineSinavTanimlaQuiloraHesapYokUyari());
        EXPECT_EQ(kayitli().m, 0);
        EXPECT_TRUE(bildirimler().empty());
    }
    {
        SCOPED_TRACE("open to all: stored; the empty picker's choice warns");
        f.sinav->s = 1;
        secicidenCevapla();
        OnlineSinavHelper h(f.sinav);
        calistir(h.online({}));
        // Storing comes before the notice: the exam stays assigned although the picker with nobody
        // in it then ends in a warning.
        EXPECT_EQ(kayitli().m, 1);
        EXPECT_TRUE(secicideGorulen.empty());
        EXPECT_TRUE(uyarilar().contains(dil().itemSecmediniz(dil().ogrenci())));
        EXPECT_TRUE(bildirimler().empty());
    }
}

// Sets b to 1 in the three tables, assigns the exam, and expects no row to keep that old value, so
// every key, paper and result is written again even though its content did not change.
TEST_F(OnlineSinavTest, TheStoreStepStampsEveryKeyPaperAndResultAgain)
{
    girisYap();
    hesapVer(1204, 501);
    for (const char* t : {"a", "d", "s"})
        vt().baglanti().sorgula(std::string("UPDATE ") + t + " SET b=1");
    // Counts the rows that still carry the old stamp: all of them before the assignment, none
    // after it.
    const auto eskiler = [&] {
        int64_t n = 0;
        for (const char* t : {"a", "d", "s"})
            n += vt().baglanti().sorgula(std::string("SELECT a FROM ") + t + " WHERE b=1").size();
        return n;
    };
    // In the order of the loop: 15 answer-key rows, 6 papers and 12 results, two to a paper. This
    // guards the final zero, which would also come out if the tables were empty.
    ASSERT_EQ(eskiler(), 15 + 6 + 12);
    const QString onceki = vt().kagit().listeleFromSinav(f.sinav->a).front().sonuclar.front().f;
    secicidenCevapla(false);
    OnlineSinavHelper h(f.sinav);
    calistir(h.online({secim(501, f.sinav->a)}));
    EXPECT_EQ(eskiler(), 0);
    // Stamping again must not alter the result itself, so its f is compared with the value read
    // before.
    EXPECT_EQ(vt().kagit().listeleFromSinav(f.sinav->a).front().sonuclar.front().f, onceki);
}

// Makes the write to one table fail at a time. Wherever the failure falls, the stored exam must
// still read state 0, and neither synchronisation nor a notice may follow.
TEST_F(OnlineSinavTest, AFailedStoreWarnsLeavesTheExamAndSendsNothing)
{
    girisYap();
    hesapVer(1204, 501);
    for (const char* tablo : {"m", "d", "s"}) {
        SCOPED_TRACE(tablo);
        // The object is shared by the three rounds, so its state is put back to make each start as
        // an unassigned exam.
        f.sinav->m = 0;
        ekran->bildirimler.clear();
        yazmaHatasi(tablo, "UPDATE");
        OnlineSinavHelper h(f.sinav);
        // No picker answer is prepared here, since the flow has to end before a picker opens.
        calistir(h.online({secim(501, f.sinav->a)}));
        EXPECT_TRUE(uyarilar().contains(dil().islemGerceklestirilemedi()));
        EXPECT_EQ(kayitli().m, 0);
        EXPECT_TRUE(bildirimler().empty());
        EXPECT_TRUE(servis->esitlemeDokumu(kullanici.b).empty());
        // Without dropping the trigger, the next round would still fail at this table and say
        // nothing about its own.
        vt().baglanti().calistirBetik(std::string("DROP TRIGGER hata_") + tablo + "_UPDATE;");
    }
}

// --- publishing ---

TEST_F(OnlineSinavTest, PublishingTakesTheDateForMissingTimesAndKeepsSetOnes)
{
    girisYap();
    hesapVer(1204, 501);
    struct Durum {
        const char* ad;
        int64_t n, o, beklenenN, beklenenO;
    };
    // The last two columns are the expected times. With a start of 1690000000 and no end, the
    // start is kept and the end becomes the exam's date, 1700000000; when both are set, neither
    // moves.
    const Durum durumlar[] = {
        {"no times", 0, 0, 1700000000, 1700000000},
        {"start set", 1690000000, 0, 1690000000, 1700000000},
        {"both set", 1690000000, 1695000000, 1690000000, 1695000000},
    };
    for (const Durum& d : durumlar) {
        SCOPED_TRACE(d.ad);
        f.sinav->n = d.n;
        f.sinav->o = d.o;
        // Cleared in each round, so that the count of one notice below refers to this round alone.
        servis->talepleriTemizle();
        secicidenCevapla();
        ekran->dialog->olumsuzBas();  // atla: the notice without a message
        OnlineSinavHelper h(f.sinav);
        calistir(h.paylas());
        const SinavEntity s = kayitli();
        EXPECT_EQ(s.m, 2);
        EXPECT_EQ(s.n, d.beklenenN);
        EXPECT_EQ(s.o, d.beklenenO);
        ASSERT_EQ(bildirimler().size(), 1u);
        // With the message skipped, the notice is the bare result text, without a trailing
        // separator.
        EXPECT_EQ(QString::fromStdString(Json::parse(*bildirimler()[0].d)["b"].get<std::string>()),
                  OnlineSinavHelper::sonucMetni(*f.sinav));
    }
}

// Builds the texts from a bare record, without a database or service. A time of 0 counts as not
// set, and its line is then left out altogether.
TEST_F(OnlineSinavTest, NoticeTextsNameOnlyTheTimesThatAreSet)
{
    SinavEntity s;
    s.c = QStringLiteral("Deneme 1");
    const QString sinavSatiri = Dil::inst().sinav() + QStringLiteral(" : \"Deneme 1\"");
    EXPECT_EQ(OnlineSinavHelper::gorevMetni(s), Dil::inst().sinavGoreviVerildi() + QStringLiteral("\n\n") + sinavSatiri);
    s.n = 1700000000;
    EXPECT_EQ(OnlineSinavHelper::gorevMetni(s), Dil::inst().sinavGoreviVerildi() + QStringLiteral("\n\n") + sinavSatiri +
                                                     QStringLiteral("\n") + dil().baslangic() + QStringLiteral(" : \"") +
                                                     ZamanHelper::getTarihUzunFromTimeSpan(1700000000) + QStringLiteral("\""));
    // The start is cleared again so that the end stands alone and must close the text.
    s.n = 0;
    s.o = 1700000000;
    EXPECT_TRUE(OnlineSinavHelper::gorevMetni(s).endsWith(dil().bitis() + QStringLiteral(" : \"") +
                                                        ZamanHelper::getTarihUzunFromTimeSpan(1700000000) + QStringLiteral("\"")));
    EXPECT_FALSE(OnlineSinavHelper::gorevMetni(s).contains(dil().baslangic()));
    // The end time is still set at this point: the result text ignores times and names only the
    // exam.
    EXPECT_EQ(OnlineSinavHelper::sonucMetni(s), Dil::inst().sinavSonuclariAciklandi() + QStringLiteral("\n\n") + sinavSatiri);
}

// --- notices ---

TEST_F(OnlineSinavTest, NoticeOnDemandReturnsBeforeThePickerAndShowsTheFourCounts)
{
    girisYap();
    // Four real accounts: one received, one without a device, one not receiving; and one unknown id.
    EklenecekDto e1, e2, e3;
    e1.a = QStringLiteral("A");
    e1.b = QStringLiteral("a@okul.com");
    e2.a = QStringLiteral("B");
    e2.b = QStringLiteral("b@okul.com");
    e3.a = QStringLiteral("C");
    e3.b = QStringLiteral("c@okul.com");
    // All three are created in one call, and the ids below are taken by position, in the order of
    // the request.
    auto o = QuiloraServis::inst().ogrenciHesapOlustur({e1, e2, e3});
    const auto olusan = QCoro::waitFor(o);
    ASSERT_TRUE(olusan);
    ASSERT_EQ(olusan->a.size(), 3u);
    const int64_t alan = olusan->a[0].a, cihazsiz = olusan->a[1].a, alamayan = olusan->a[2].a;
    // Only the first and third account get a device; the third is then marked as unable to
    // receive. The second is left as created, which makes it the one without a device.
    servis->quiloraCihazAyarla(alan, true);
    servis->quiloraCihazAyarla(alamayan, true);
    servis->quiloraAlamayanAyarla(alamayan, true);
    hesapVer(1204, alan);
    hesapVer(912, cihazsiz);
    hesapVer(305, alamayan);
    hesapVer(1010, 999999);
    f.sinav->m = 1;

    OnlineSinavHelper h(f.sinav);
    calistir(h.mesajGonder());
    // The picker is still open.
    auto* e = qobject_cast<OnlineOgrenciSecimEkran*>(ekran->nav.mevcut());
    // Checked straight after the call returned: here the flow goes on by itself, unlike assigning,
    // which comes back only when the picker is done.
    ASSERT_TRUE(e);
    dialog().kabulEt(QStringLiteral("Yarın 10:00"));
    secicidenCevapla();
    // The rest of the flow runs while this waits. Two dialogs are expected, first the message and
    // then the summary, which is why they are read as 0 and 1 below.
    ASSERT_TRUE(kosulGerceklesene([&] { return dialog().istekler().size() >= 2; }, 30000));
    ASSERT_EQ(bildirimler().size(), 1u);
    EXPECT_EQ(QString::fromStdString(Json::parse(*bildirimler()[0].d)["b"].get<std::string>()),
              OnlineSinavHelper::sinavSatiri(*f.sinav) + QStringLiteral("\n\nYarın 10:00"));
    const DialogIstek& ozet = dialog().istekler()[1];
    EXPECT_EQ(ozet.baslik, dil().uyari());
    // Each count is 1 and has its own student: 1204 received the notice, 1010 carries the unknown
    // id, 912 has no device and 305 cannot receive.
    EXPECT_EQ(ozet.mesaj, dil().bildirimGonderildi() + QStringLiteral(" : 1\n\n") + dil().hesabiOlmayan() +
                              QStringLiteral(" : 1\n\n") + dil().cihaziOlmayan() + QStringLiteral(" : 1\n\n") +
                              dil().bildirimAlamayan() + QStringLiteral(" : 1"));
    // The message dialog: required, so its negative button reads iptal.
    const DialogIstek& mesaj = dialog().istekler()[0];
    EXPECT_EQ(mesaj.baslik, dil().mesajYazin());
    EXPECT_EQ(mesaj.iptalMetni, dil().iptal());
    EXPECT_EQ(mesaj.onayMetni, dil().tamam());
}

// Runs the notice step directly with each kind of dialog answer. A required message stops the flow
// when it is cancelled or blank; an optional one lets the notice go out with the base text alone.
TEST_F(OnlineSinavTest, NoticeMessageDialogAnswers)
{
    girisYap();
    hesapVer(1204, 501);
    const QString metin = QStringLiteral("Metin");
    std::vector<SinavOgrenciEntity> linkler{secim(501, f.sinav->a)};
    struct Durum {
        const char* ad;
        bool opsiyonel;
        std::function<void(SenaryoDialogSunucu&)> cevap;
        // An empty optional means that no notice may go out, which differs from a notice carrying
        // only the base text.
        std::optional<QString> gonderilen;
        QString uyari;
    };
    // Two rows have text typed before the negative button: iptal sends nothing, while atla drops
    // the typed text and still sends. A message of two spaces counts as nothing written.
    const Durum durumlar[] = {
        {"required, iptal after typing", false, [](SenaryoDialogSunucu& d) { d.cevapEkle({false, QStringLiteral("yazdım"), {}, true, {}, {}}); },
         std::nullopt, {}},
        {"required, tamam with nothing", false, [](SenaryoDialogSunucu& d) { d.kabulEt(QStringLiteral("  ")); }, std::nullopt,
         dil().mesajYazmadiniz()},
        {"required, tamam with text", false, [](SenaryoDialogSunucu& d) { d.kabulEt(QStringLiteral("Merhaba")); },
         QStringLiteral("Metin\n\nMerhaba"), {}},
        {"optional, atla after typing", true, [](SenaryoDialogSunucu& d) { d.cevapEkle({false, QStringLiteral("yazdım"), {}, true, {}, {}}); },
         QStringLiteral("Metin"), {}},
        {"optional, tamam with nothing", true, [](SenaryoDialogSunucu& d) { d.kabulEt(); }, QStringLiteral("Metin"), {}},
        {"optional, tamam with text", true, [](SenaryoDialogSunucu& d) { d.kabulEt(QStringLiteral("Merhaba")); },
         QStringLiteral("Metin\n\nMerhaba"), {}},
    };
    for (const Durum& d : durumlar) {
        SCOPED_TRACE(d.ad);
        servis->talepleriTemizle();
        ekran->bildirimler.clear();
        // A fresh dialog server per row keeps leftover answers out and makes index 0 this row's
        // message dialog.
        ekran->yeniDialog();
        d.cevap(*ekran->dialog);
        secicidenCevapla();
        calistir(OnlineSinavHelper::_bildirimGonder(f.sinav, linkler, d.opsiyonel, metin));
        EXPECT_EQ(ekran->dialog->istekler()[0].iptalMetni, d.opsiyonel ? dil().atla() : dil().iptal());
        if (d.gonderilen) {
            ASSERT_EQ(bildirimler().size(), 1u);
            EXPECT_EQ(QString::fromStdString(Json::parse(*bildirimler()[0].d)["b"].get<std::string>()), *d.gonderilen);
        } else {
            EXPECT_TRUE(bildirimler().empty());
        }
        if (!d.uyari.isEmpty()) {
            EXPECT_TRUE(uyarilar().contains(d.uyari));
        }
    }
    {
        SCOPED_TRACE("picker closed: nothing, no message");
        servis->talepleriTemizle();
        ekran->bildirimler.clear();
        ekran->yeniDialog();
        // The message dialog comes after the picker, so closing the picker must leave the dialog
        // server without a single request.
        secicidenCevapla(false);
        calistir(OnlineSinavHelper::_bildirimGonder(f.sinav, linkler, true, metin));
        EXPECT_TRUE(ekran->dialog->istekler().empty());
        EXPECT_TRUE(ekran->bildirimler.empty());
        EXPECT_TRUE(bildirimler().empty());
    }
    {
        SCOPED_TRACE("nobody ticked");
        ekran->yeniDialog();
        // gruplar[0] is the top group and its gruplar are the classes; every student row in them
        // is unticked before the picker is accepted.
        secicidenCevapla(true, [](OnlineOgrenciSecimController& c) {
            for (const auto& g : c.gruplar[0]->gruplar)
                for (SecimItem& i : g->items)
                    i.secili = false;
        });
        calistir(OnlineSinavHelper::_bildirimGonder(f.sinav, linkler, true, metin));
        EXPECT_TRUE(uyarilar().contains(dil().itemSecmediniz(dil().ogrenci())));
        EXPECT_TRUE(ekran->dialog->istekler().empty());
        EXPECT_TRUE(bildirimler().empty());
    }
}

TEST_F(OnlineSinavTest, NoticeServiceFailuresEndTheFlow)
{
    girisYap();
    hesapVer(1204, 501);
    // Shortened further because one row gets no answer at all and has to run into the timeout.
    ServisAyar::setZamanAsimlari(800, 800, 800);
    std::vector<SinavOgrenciEntity> linkler{secim(501, f.sinav->a)};
    struct Durum {
        const char* ad;
        SahteKural kural;
        QString hata, uyari;
    };
    // Builds a rule for the notice call alone. Whatever a row leaves out keeps a neutral default:
    // status 200, no raw body, and an answer given.
    auto kural = [](std::optional<int64_t> m, std::optional<std::string> d, int http = 200,
                    std::optional<QByteArray> govde = {}, bool cevaplama = false) {
        SahteKural k;
        k.sayfa = 50;
        k.islem = 6;
        k.m = m;
        k.d = std::move(d);
        k.httpDurum = http;
        k.govde = std::move(govde);
        k.cevaplama = cevaplama;
        return k;
    };
    // Success (m 1) without usable data ends in a warning. Any other outcome ends in an error,
    // which shows the service's own message if there is one and the general text otherwise.
    const Durum durumlar[] = {
        {"m 1 without data", kural(1, std::nullopt), {}, dil().islemGerceklestirilemedi()},
        {"m 2 with its message", kural(2, "Bakımdayız"), QStringLiteral("Bakımdayız"), {}},
        {"m 0", kural(0, std::nullopt), dil().islemGerceklestirilemedi(), {}},
        {"HTTP 500", kural(std::nullopt, std::nullopt, 500), dil().islemGerceklestirilemedi(), {}},
        {"malformed body", kural(std::nullopt, std::nullopt, 200, QByteArray("{\"m\":1,\"d\":")), dil().islemGerceklestirilemedi(), {}},
        {"data that is not JSON", kural(1, "{bozuk"), {}, dil().islemGerceklestirilemedi()},
        {"no answer", kural(std::nullopt, std::nullopt, 200, {}, true), dil().islemGerceklestirilemedi(), {}},
    };
    for (const Durum& d : durumlar) {
        SCOPED_TRACE(d.ad);
        // Rules stay in force until cleared, so the previous row's failure would otherwise still
        // apply.
        servis->kurallariTemizle();
        servis->kuralEkle(d.kural);
        ekran->bildirimler.clear();
        ekran->yeniDialog();
        ekran->dialog->kabulEt(QStringLiteral("Merhaba"));
        secicidenCevapla();
        calistir(OnlineSinavHelper::_bildirimGonder(f.sinav, linkler, false, QStringLiteral("Metin")));
        // No summary dialog, only the message dialog.
        EXPECT_EQ(ekran->dialog->istekler().size(), 1u);
        if (!d.hata.isEmpty()) {
            EXPECT_TRUE(ekran->metinler().contains(d.hata)) << ekran->metinler().join(QLatin1Char('|')).toStdString();
        }
        if (!d.uyari.isEmpty()) {
            EXPECT_TRUE(uyarilar().contains(d.uyari)) << ekran->metinler().join(QLatin1Char('|')).toStdString();
        }
    }
}

// --- the picker ---

TEST_F(OnlineSinavTest, PickerListsEachLinkedAccountOnceByClass)
{
    hesapVer(1204, 501);
    hesapVer(305, 502);
    hesapVer(707, 503);
    hesapVer(1010, 504);
    const int64_t s = f.sinav->a;
    OnlineOgrenciSecimControllerArgument arg{
        f.sinav, {secim(503, s), secim(501, s), secim(502, s), secim(501, s), secim(888, s), secim(504, s)}};
    auto* e = static_cast<OnlineOgrenciSecimEkran*>(ekran->nav.push(OnlineOgrenciSecimController::rota, arg));
    // The groups are filled while the screen loads; reading them before it is ready would find
    // none.
    hazirBekle(e);
    OnlineOgrenciSecimController& c = *e->c();
    ASSERT_EQ(c.gruplar.size(), 1u);
    const auto& ust = *c.gruplar[0];
    EXPECT_EQ(ust.baslik, Dil::inst().siniflar());
    QStringList siniflar, satirlar;
    for (const auto& g : ust.gruplar) {
        siniflar << g->baslik;
        for (const SecimItem& i : g->items)
            satirlar << i.metin;
    }
    // Natural order: 9-A before 10-A; the unclassed student under the text for a class.
    EXPECT_EQ(siniflar, (QStringList{QStringLiteral("9-A"), QStringLiteral("10-A"), Dil::inst().sinif()}))
        << siniflar.join(',').toStdString();
    // Inside 9-A the rows go by number, 305 before 1204. Six links give four rows: the second 501
    // is folded, and 888 belongs to no student.
    EXPECT_EQ(satirlar, (QStringList{QStringLiteral("305 Dovizrav Ekvürop"), QStringLiteral("1204 Avşerül Rovaka"),
                                     QStringLiteral("1010 Elovrut Şuvirağpu"), QStringLiteral("707 Övarbun Yıvdıztop")}));
    EXPECT_EQ(c.secilenAdet(), 4);
    EXPECT_EQ(e->sayim()->text(), QStringLiteral("4 ") + dil().secildi());
    ASSERT_EQ(e->grupWidgetlari().size(), 1u);
    // Unticking a class through its box recounts.
    e->grupWidgetlari()[0]->grupWidgetlari()[0]->grupKutusu()->click();
    // The first class is 9-A with two ticked students, so 4 - 2 = 2 remain: 504 in 10-A and 503
    // without a class, in list order.
    EXPECT_EQ(c.secilenAdet(), 2);
    EXPECT_EQ(c.seciliHesaplar(), (std::vector<int64_t>{504, 503}));
}

TEST_F(OnlineSinavTest, PickerWithoutLinksOrArgument)
{
    auto* e = static_cast<OnlineOgrenciSecimEkran*>(
        ekran->nav.push(OnlineOgrenciSecimController::rota, OnlineOgrenciSecimControllerArgument{f.sinav, {}}));
    hazirBekle(e);
    // The top group exists even without links, so gruplar[0] may be read; only its classes are
    // missing.
    EXPECT_TRUE(e->c()->gruplar[0]->gruplar.isEmpty());
    EXPECT_EQ(e->c()->secilenAdet(), 0);
    EXPECT_TRUE(e->c()->seciliHesaplar().empty());
    ekran->nav.pop();
    // An argument of the wrong type makes the screen close itself. QPointer is used because the
    // screen may be deleted during the wait, and a raw pointer would then dangle.
    QPointer<EkranBase> yanlis = ekran->nav.push(OnlineOgrenciSecimController::rota, QStringLiteral("x"));
    ASSERT_TRUE(kosulGerceklesene([&] { return ekran->nav.mevcut() != yanlis.data(); }, 30000));
}

// --- re-scoring ---

TEST_F(OnlineSinavTest, ReScoringTouchesOnlyOnlineExamsWithUncountedPapersOncePerCall)
{
    // Two papers whose counts were lost, the way papers from the sibling app arrive.
    vt().baglanti().sorgula("UPDATE s SET g=0, h=0, k=0 WHERE d IN (SELECT a FROM d WHERE c=? AND f IN ('1204','912'))",
                            {SqlDeger(f.sinav->a)});
    // Adds up correct, wrong and blank answers over all papers. A fully counted paper gives 15, so
    // all six give 90; with two papers emptied, 60 remain.
    auto toplam = [&] {
        int64_t n = 0;
        for (const KagitEntity& k : vt().kagit().listeleFromSinav(f.sinav->a))
            n += k.getToplamDogru() + k.getToplamYanlis() + k.getToplamBos();
        return n;
    };
    const int64_t eksik = toplam();
    calistir(OnlineSinavHelper::sinavPuanlariniHesapla({f.sinav}));
    EXPECT_EQ(toplam(), eksik) << "state 0 stays as it is";

    // The state is set in the object and in the row, so the next call sees an online exam
    // whichever of the two it reads.
    f.sinav->m = 1;
    ASSERT_TRUE(vt().sinav().guncelle(*f.sinav));
    sqlite3* db = vt().baglanti().ham();
    // SQLite counts every row inserted, updated or deleted on this connection since it was opened,
    // and reads do not add to it. The difference around a call is therefore the number of rows
    // that call wrote.
    const int64_t onceki = sqlite3_total_changes64(db);
    // The null entry must be skipped without disturbing the exam beside it.
    calistir(OnlineSinavHelper::sinavPuanlariniHesapla({f.sinav, nullptr}));
    EXPECT_EQ(toplam(), 6 * 15);
    // One scoring run: the two papers whose counts were lost and their two results each written
    // once, each with its mark as not yet sent; the other papers' scores did not change.
    EXPECT_EQ(sqlite3_total_changes64(db) - onceki, 2 * 3 * 2);
    const int64_t sonra = sqlite3_total_changes64(db);
    calistir(OnlineSinavHelper::sinavPuanlariniHesapla({f.sinav}));
    EXPECT_EQ(sqlite3_total_changes64(db), sonra) << "every paper counted: nothing is stored";
}

// --- the settings screen's controller ---

class OnlineSinavEkranTest : public OnlineSinavTest {
protected:
    // Opens the settings screen by its route and returns its controller once loading is over. The
    // reference and `e` belong to the open screen and must not be used after it is popped.
    OnlineSinavController& ac(std::any arg)
    {
        e = static_cast<OnlineSinavEkran*>(ekran->nav.push(OnlineSinavController::rota, std::move(arg)));
        hazirBekle(e);
        // Being ready is not enough: work may still be running in the controller after loading, so
        // its busy flag is awaited too.
        kosulGerceklesene([&] { return !e || !e->c()->mesgul(); }, 5000);
        return *e->c();
    }
    // Hands over the shared exam itself, so tests can see whether the controller leaves it
    // untouched before saving.
    OnlineSinavController& ac() { return ac(OnlineSinavControllerArgument{f.sinav}); }
    OnlineSinavEkran* e = nullptr;
};

TEST_F(OnlineSinavEkranTest, NotSignedInOrAWrongArgumentCloses)
{
    // Pushed directly and not through ac(), which expects a screen that stays open; this one
    // closes itself while it is being watched.
    QPointer<EkranBase> s = ekran->nav.push(OnlineSinavController::rota, OnlineSinavControllerArgument{f.sinav});
    ASSERT_TRUE(kosulGerceklesene([&] { return ekran->nav.mevcut() != s.data(); }, 30000));
    EXPECT_EQ(girisTeklifi, 1);
    girisYap();
    s = ekran->nav.push(OnlineSinavController::rota, QStringLiteral("x"));
    ASSERT_TRUE(kosulGerceklesene([&] { return ekran->nav.mevcut() != s.data(); }, 30000));
    EXPECT_TRUE(ekran->metinler().contains(QString::fromUtf8(OnlineSinavController::argumanHatasi)));
}

// Opens the screen once per row. The timeless switch may be on only for an online exam with
// neither time set, so a normal exam without times leaves it off.
TEST_F(OnlineSinavEkranTest, LoadingSetsTheTimelessSwitchTextsAndTicks)
{
    girisYap();
    struct Durum {
        const char* ad;
        int64_t m, n, o;
        bool suresiz;
    };
    const Durum durumlar[] = {
        {"online without times", 1, 0, 0, true},
        {"online with a start", 1, 1700000000, 0, false},
        {"normal", 0, 0, 0, false},
    };
    for (const Durum& d : durumlar) {
        SCOPED_TRACE(d.ad);
        f.sinav->m = d.m;
        f.sinav->n = d.n;
        f.sinav->o = d.o;
        f.sinav->r = 90;
        OnlineSinavController& c = ac();
        EXPECT_EQ(c.suresiz(), d.suresiz);
        EXPECT_EQ(c.baslangicMetni(), d.n ? ZamanHelper::getTarihUzunFromTimeSpan(d.n) : dil().sinirlamaYok());
        EXPECT_EQ(c.bitisMetni(), dil().sinirlamaYok());
        // 90 minutes are split into 1 hour and 30 minutes.
        EXPECT_EQ(c.sureMetni(), QStringLiteral("1 ") + dil().saat() + QStringLiteral(" 30 ") + dil().dakika());
        // isVisibleTo asks whether the field would show if its screen were shown. Plain isVisible
        // would be false for every field while the screen itself is not on display.
        EXPECT_EQ(e->baslangic()->isVisibleTo(e), d.m == 1 && !d.suresiz);
        EXPECT_EQ(e->ogrenciCercevesi()->isVisibleTo(e), d.m == 1);
        ekran->nav.pop();
    }
}

TEST_F(OnlineSinavEkranTest, ClassesTickTheirStudents)
{
    girisYap();
    hesapVer(1204, 501);
    hesapVer(912, 502);
    SinavOgrenciEntity a = secim(501, f.sinav->a), b = secim(502, f.sinav->a);
    ASSERT_TRUE(vt().sinavOgrenci().ekle(a));
    ASSERT_TRUE(vt().sinavOgrenci().ekle(b));
    OnlineSinavController& c = ac();
    QStringList adlar;
    for (const auto& s : c.siniflar)
        adlar << s->sinifAd;
    EXPECT_EQ(adlar, (QStringList{QStringLiteral("9-A"), QStringLiteral("10-A"), Dil::inst().sinif()}));
    const online_sinav::SinifDataPtr a9 = c.siniflar[0];
    // The class box starts ticked only if all its students are; the link of 1204 alone does not
    // suffice.
    EXPECT_FALSE(a9->secili);  // 305 has no link
    ASSERT_EQ(a9->ogrenciler.size(), 3u);
    EXPECT_EQ(a9->ogrenciler[0]->e, 305);
    EXPECT_TRUE(a9->ogrenciler[1]->isSecildi);
    const online_sinav::SinifDataPtr a10 = c.siniflar[1];
    ASSERT_EQ(e->sinifSatirlari().size(), 3u);
    // The rows stand in the order of `siniflar`, so index 1 is 10-A. The click has to reach both
    // the data and the students' own boxes.
    e->sinifSatirlari()[1]->sinifKutusu()->click();
    EXPECT_TRUE(a10->secili);
    for (const auto& o : a10->ogrenciler)
        EXPECT_TRUE(o->isSecildi);
    for (QCheckBox* k : e->sinifSatirlari()[1]->ogrenciKutulari())
        EXPECT_TRUE(k->isChecked());
    // One student unticked leaves the class box as it is.
    e->sinifSatirlari()[1]->ogrenciKutulari()[0]->click();
    // The link between the boxes runs one way: a class sets its students, but a student does not
    // change the class.
    EXPECT_FALSE(a10->ogrenciler[0]->isSecildi);
    EXPECT_TRUE(a10->secili);
}

// Converts an amount and a unit into minutes, with units 2, 3 and 4 for minutes, hours and days.
// The limit is 30 days and is inclusive.
TEST_F(OnlineSinavEkranTest, AnsweringTimeAmounts)
{
    struct Durum {
        const char* miktar;
        int birim;
        std::optional<int64_t> dakika;
    };
    // 30 days, 720 hours and 43200 minutes are the same limit: 30 × 24 × 60 = 720 × 60 = 43200.
    // One unit more is refused in each, as are empty, non-numeric and negative amounts, while 0 is
    // accepted.
    const Durum durumlar[] = {
        {"43200", 2, 43200}, {"30", 4, 43200}, {"720", 3, 43200}, {"90", 2, 90}, {"0", 2, 0},
        {"43201", 2, std::nullopt}, {"31", 4, std::nullopt}, {"721", 3, std::nullopt},
        {"99999999999999", 4, std::nullopt}, {"", 2, std::nullopt}, {"abc", 2, std::nullopt}, {"-5", 2, std::nullopt},
    };
    const QString enFazla = dil().itemEnFazlaMiktarOlabilir(dil().sure(), QStringLiteral("30 ") + dil().gun());
    for (const Durum& d : durumlar) {
        SCOPED_TRACE(d.miktar);
        QString uyari;
        EXPECT_EQ(OnlineSinavController::sureDakika(QString::fromUtf8(d.miktar), d.birim, &uyari), d.dakika);
        if (!d.dakika) {
            EXPECT_FALSE(uyari.isEmpty());
        }
    }
    QString uyari;
    OnlineSinavController::sureDakika(QStringLiteral("31"), 4, &uyari);
    EXPECT_EQ(uyari, enFazla);
    // The limit is written as one month and 0 as no limitation, not as amounts of minutes.
    EXPECT_EQ(OnlineSinavController::sureYazisi(43200), QStringLiteral("1 ") + dil().ay());
    EXPECT_EQ(OnlineSinavController::sureYazisi(0), dil().sinirlamaYok());
    EXPECT_EQ(OnlineSinavController::sureMiktarHatasi(QStringLiteral("1,5")), dil().itemKullanmayin(QStringLiteral(",")));
    EXPECT_EQ(OnlineSinavController::sureMiktarHatasi(QStringLiteral("")), dil().sayisalDegerGiriniz());
    EXPECT_TRUE(OnlineSinavController::sureMiktarHatasi(QStringLiteral("15")).isEmpty());
}

// The controller edits its copy: the one-time warning comes first, an amount over the limit keeps
// the dialog open, cancelling changes nothing and clearing sets 0.
TEST_F(OnlineSinavEkranTest, AnsweringTimeDialogWarnsOnceKeepsOnCancelAndClears)
{
    girisYap();
    f.sinav->m = 1;
    f.sinav->r = 45;
    OnlineSinavController& c = ac();
    ekran->yeniDialog();
    SenaryoDialogSunucu& d = *ekran->dialog;
    d.kabulEt();  // the one-time warning
    // Days chosen in the dialog's unit box: 31 days is refused and the dialog stays; 30 is taken.
    auto gunSec = [](const DialogIstek& istek, const char* miktar) {
        // The unit box is built under this temporary parent and dies with it when the lambda
        // returns, so the chosen unit must have been taken over by then. Index 2 is days.
        QWidget kap;
        auto* kutu = qobject_cast<QComboBox*>(istek.detay(&kap));
        if (kutu)
            kutu->setCurrentIndex(2);
        return DialogCevap{true, QString::fromUtf8(miktar), {}, false, {}, {}};
    };
    // The producers run when the dialog asks, since the unit box does not exist before that.
    d.cevapUret([&](const DialogIstek& i) { return gunSec(i, "31"); });
    d.cevapUret([&](const DialogIstek& i) { return gunSec(i, "30"); });
    calistir(c.sinavSuresiGuncelle());
    // Three answers, but two dialogs: the warning, and one time dialog that refused 31 and then
    // took 30.
    ASSERT_EQ(d.istekler().size(), 2u);
    EXPECT_EQ(d.istekler()[0].mesaj, Dil::inst().onlineSinavCevaplamaUyari());
    EXPECT_EQ(d.istekler()[1].baslik, Dil::inst().cevaplamaSuresi());
    EXPECT_TRUE(uyarilar().contains(dil().itemEnFazlaMiktarOlabilir(dil().sure(), QStringLiteral("30 ") + dil().gun())));
    // 30 days × 1440 minutes = 43200.
    EXPECT_EQ(c.kopya->r, 43200);
    EXPECT_EQ(c.sureMetni(), QStringLiteral("1 ") + dil().ay());
    // Cancelled: the value stays, and no second warning.
    d.reddet();
    calistir(c.sinavSuresiGuncelle());
    // Only one more request than before, so the warning was not shown a second time.
    EXPECT_EQ(d.istekler().size(), 3u);
    EXPECT_EQ(c.kopya->r, 43200);
    c.sureTemizle();
    EXPECT_EQ(c.kopya->r, 0);
    EXPECT_EQ(c.sureMetni(), dil().sinirlamaYok());
    EXPECT_EQ(f.sinav->r, 45) << "nothing reaches the record before saving";
}

// A link may be empty, may have up to 255 characters and must begin with http or https; an address
// without a scheme is refused like one with a foreign scheme.
TEST_F(OnlineSinavEkranTest, LinkChecks)
{
    const QString etiket = dil().dosyaUrl();
    const QString temel = QStringLiteral("https://ornek.com/");
    struct Durum {
        QString link;
        QString hata;
    };
    // The base has 18 characters, so 237 letters bring the link to 255, which passes, and 238
    // bring it to 256, which does not.
    const Durum durumlar[] = {
        {QString(), {}},
        {temel + QString(255 - temel.size(), QLatin1Char('a')), {}},
        {temel + QString(256 - temel.size(), QLatin1Char('a')), dil().enFazlaAdetKarakterOlabilir(255)},
        {QStringLiteral("http://okul.k12.tr/cozum.pdf"), {}},
        {QStringLiteral("ftp://x"), dil().itemGecersiz(etiket)},
        {QStringLiteral("javascript:alert(1)"), dil().itemGecersiz(etiket)},
        {QStringLiteral("okul.com/sorular"), dil().itemGecersiz(etiket)},
    };
    for (const Durum& d : durumlar) {
        SCOPED_TRACE(d.link.toStdString());
        EXPECT_EQ(OnlineSinavController::linkHatasi(d.link, etiket), d.hata);
    }
}

// Saving checks the fields before anything is stored. A start without an end is refused at the end
// field only, and after a refusal the controller must be free again.
TEST_F(OnlineSinavEkranTest, OnlineSaveRefusesHalfATimeWindowAndLongLinks)
{
    girisYap();
    hesapVer(1204, 501);
    f.sinav->m = 1;
    f.sinav->n = 1700000000;
    OnlineSinavController& c = ac();
    EXPECT_FALSE(c.suresiz());
    calistir(c.guncelle());
    EXPECT_TRUE(uyarilar().contains(dil().gerekliAlanlariDoldurunuz()));
    EXPECT_EQ(c.bitisHatasi(), dil().bosBirakmayiniz());
    EXPECT_TRUE(c.baslangicHatasi().isEmpty());
    EXPECT_EQ(kayitli().m, 0);
    EXPECT_FALSE(c.mesgul());

    // Completes the window with an end one hour after the start, so only the link can be the
    // reason for the next refusal.
    c.kopya->o = 1700003600;
    // 18 + 240 = 258 characters, over the limit of 255.
    c.setDosyaUrl(QStringLiteral("https://ornek.com/") + QString(240, QLatin1Char('a')));
    // Both refusals give the same warning, so the first must be removed for the second to prove
    // anything.
    ekran->bildirimler.clear();
    calistir(c.guncelle());
    EXPECT_TRUE(uyarilar().contains(dil().gerekliAlanlariDoldurunuz()));
    EXPECT_EQ(kayitli().m, 0);
}

TEST_F(OnlineSinavEkranTest, OnlineSaveWithoutTimesAssignsTheTickedStudents)
{
    girisYap();
    hesapVer(1204, 501);
    hesapVer(305, 502);
    f.sinav->m = 1;
    OnlineSinavController& c = ac();
    // Timeless switch off with both times empty: an exam without limits.
    c.suresizDegistir(false);
    // Ticks by student number through the controller. 202 has no account, so the tick must not
    // lead to a link.
    for (const auto& s : c.siniflar)
        for (const auto& o : s->ogrenciler)
            if (o->e == 1204 || o->e == 202)
                c.ogrenciSec(o, true);
    c.setCozumUrl(QStringLiteral("https://ornek.com/cozum.pdf"));
    // The online save goes through the same assignment and opens the picker; closing it ends the
    // save without a notice.
    secicidenCevapla(false);
    calistir(c.guncelle());
    const SinavEntity s = kayitli();
    EXPECT_EQ(s.m, 1);
    EXPECT_EQ(s.n, 0);
    EXPECT_EQ(s.o, 0);
    EXPECT_EQ(s.t, QStringLiteral("https://ornek.com/cozum.pdf"));
    // 202 has no account; 305 is not ticked but has a paper and an account.
    EXPECT_EQ(linkler(), (std::set<int64_t>{501, 502}));
    EXPECT_FALSE(c.mesgul());
    ekran->nav.pop();
    // Reopened from the table: the switch is on.
    EXPECT_TRUE(ac(OnlineSinavControllerArgument{std::make_shared<SinavEntity>(kayitli())}).suresiz());
}

TEST_F(OnlineSinavEkranTest, NormalSaveStoresTheCopyAndSynchronises)
{
    girisYap();
    f.sinav->m = 1;
    // The row starts as an online exam, so the state 0 found afterwards must come from the save.
    ASSERT_TRUE(vt().sinav().guncelle(*f.sinav));
    OnlineSinavController& c = ac();
    c.durumSec(0);
    c.setDosyaUrl(QStringLiteral("https://ornek.com/sorular.pdf"));
    // The setter has changed only the controller's copy; the shared exam still has no link.
    EXPECT_EQ(f.sinav->p, std::nullopt);
    // No picker answer is prepared, because saving in state 0 ends without a notice.
    calistir(c.guncelle());
    const SinavEntity s = kayitli();
    EXPECT_EQ(s.m, 0);
    EXPECT_EQ(s.p, QStringLiteral("https://ornek.com/sorular.pdf"));
    const QString dokum = QString::fromStdString(servis->esitlemeDokumu(kullanici.b));
    EXPECT_TRUE(dokum.contains(QStringLiteral("sorular.pdf"))) << dokum.toStdString();
}

// Both share buttons warn about an empty link; the argument chooses between the file link (false)
// and the solution link (true).
TEST_F(OnlineSinavEkranTest, EmptyLinkShareWarns)
{
    girisYap();
    f.sinav->m = 1;
    OnlineSinavController& c = ac();
    calistir(c.linkPaylas(false));
    calistir(c.linkPaylas(true));
    EXPECT_EQ(uyarilar(), (QStringList{dil().itemBulunmuyor(dil().dosyaUrl()), dil().itemBulunmuyor(Dil::inst().cozumUrl())}));
}

// --- sharing ---

TEST_F(OnlineSinavTest, JoinLinkCarriesTheEncipheredPayload)
{
    QuiloraSinavData data;
    data.a = 12;
    data.b = 345;
    // The exact text matters, key order included, because the deciphered link is compared with it
    // character by character.
    EXPECT_EQ(data.toJson().dump(), "{\"a\":12,\"b\":345}");
    const QString link = SosyalMedyaPaylasim::getSifreliMetin(data);
    const QString onek = QStringLiteral("https://") + UzakHostAyar::quiloraKatilim() + QStringLiteral("/quilora?s=");
    ASSERT_TRUE(link.startsWith(onek)) << link.toStdString();
    const QString deger = link.mid(onek.size());
    // These Base64 characters have meanings of their own in a query, a plus often being read as a
    // space, so they must appear percent-encoded.
    for (const QChar ham : {QLatin1Char('+'), QLatin1Char('/'), QLatin1Char('=')})
        EXPECT_FALSE(deger.contains(ham)) << deger.toStdString();
    // Undone in the reverse order of building: first the percent-encoding, then the cipher.
    const QString cozulmus = QUrl::fromPercentEncoding(deger.toUtf8());
    EXPECT_EQ(Sifreleme::sifreCozAES(cozulmus), QStringLiteral("{\"a\":12,\"b\":345}"));
}

// Prepares everything for sharing and reads the QR picture back with a decoder, so the image is
// proved by its content and not only by its existence.
TEST_F(OnlineSinavTest, ShareTextSubjectAndQrImage)
{
    girisYap();
    // The picture goes into the test's temporary folder; the setting is global and is put back at
    // the end.
    FileHelper::setBelgelerKlasoru(klasor.filePath(QStringLiteral("belgeler")));
    f.sinav->c = QStringLiteral("bilgi yarışması");
    SosyalMedyaPaylasim p;
    auto t = p.isInit(*f.sinav);
    ASSERT_TRUE(QCoro::waitFor(t));
    const QString ust = QStringLiteral("BILGI YARIŞMASI");
    const QString katil = Dil::inst().sinavaKatil();
    // The empty entries become blank lines when joined, separating teacher, exam and link.
    EXPECT_EQ(p.paylasimMetni, QStringList({dil().ogretmen(), QStringLiteral("AYŞE ÖĞRETMEN"), QString(),
                                            StringExtension::kelimelerinIlkHarfiniBuyut(dil().itemAd(Dil::inst().sinav())), ust,
                                            QString(), katil, p.katilimLinki})
                                   .join(QLatin1Char('\n')));
    EXPECT_EQ(p.paylasimKonusu, Dil::inst().onlineSinav() + QStringLiteral(" : ") + ust);
    ASSERT_TRUE(p.qrResimYolu);
    EXPECT_TRUE(QFileInfo(*p.qrResimYolu).fileName().contains(ust)) << p.qrResimYolu->toStdString();
    EXPECT_TRUE(p.qrResimYolu->endsWith(QStringLiteral(".png")));

    // One grey byte per pixel is the layout the decoder is told to expect below.
    const QImage resim = QImage(*p.qrResimYolu).convertToFormat(QImage::Format_Grayscale8);
    ASSERT_FALSE(resim.isNull());
    EXPECT_EQ(resim.width(), 400);
    // A white corner shows that the code has a light margin, which a scanner needs to find it.
    EXPECT_EQ(qGray(resim.pixel(0, 0)), 255);
    ZXing::DecodeHints ipucu;
    ipucu.setFormats(ZXing::BarcodeFormat::QRCode);
    // The view only refers to the pixels, so `resim` must outlive it. The row length is passed
    // because QImage may pad its rows.
    const ZXing::ImageView v(resim.constBits(), resim.width(), resim.height(), ZXing::ImageFormat::Lum, int(resim.bytesPerLine()));
    const ZXing::Result r = ZXing::ReadBarcode(v, ipucu);
    ASSERT_TRUE(r.isValid());
    EXPECT_EQ(QString::fromStdWString(r.text()), p.katilimLinki);

    // Both time blocks.
    SinavEntity s = *f.sinav;
    s.n = 1700000000;
    s.o = 1700003600;
    // Called with a plain "L" for the link, so that the order can be checked: start, end, join
    // text, link.
    const QString zamanli = SosyalMedyaPaylasim::getPaylasimMetni(kullanici, s, QStringLiteral("L"));
    EXPECT_TRUE(zamanli.contains(QStringLiteral("\n\n") + dil().baslangic() + QStringLiteral("\n") +
                                 ZamanHelper::getTarihUzunFromTimeSpan(1700000000) + QStringLiteral("\n\n") + dil().bitis() +
                                 QStringLiteral("\n") + ZamanHelper::getTarihUzunFromTimeSpan(1700003600) +
                                 QStringLiteral("\n\n") + katil + QStringLiteral("\nL")))
        << zamanli.toStdString();
    FileHelper::setBelgelerKlasoru(QString());
}

// Sharing the picture depends on a successful isInit and gives false without it, whereas copying
// the message works at once.
TEST_F(OnlineSinavTest, SharingBeforePreparingGivesFalseAndCopyingNotifies)
{
    SosyalMedyaPaylasim p;
    auto q = p.qrPaylas();
    EXPECT_FALSE(QCoro::waitFor(q));
    auto qm = p.qrVeMesajPaylas();
    EXPECT_FALSE(QCoro::waitFor(qm));
    auto k = p.mesajHafizayaKopyala();
    EXPECT_TRUE(QCoro::waitFor(k));
    EXPECT_TRUE(ekran->metinler().contains(dil().itemHafizayaKopyalandi(dil().mesaj())));
    // Not signed in: the sign-in question, nothing prepared.
    ekran->yeniDialog();
    // Without a sign-in, preparing asks one question, gives false and leaves the link empty.
    auto i = p.isInit(*f.sinav);
    EXPECT_FALSE(QCoro::waitFor(i));
    EXPECT_EQ(ekran->dialog->istekler().size(), 1u);
    EXPECT_TRUE(p.katilimLinki.isEmpty());
}

// --- in a real window ---

class OnlineSinavPencereTest : public OnlineSinavEkranTest {
protected:
    // The base is set up first, then the navigation is moved into a shown, active window, because
    // visibility, focus and key presses count here. The empty screen lies underneath, so a closing
    // screen has something to return to.
    void SetUp() override
    {
        OnlineSinavEkranTest::SetUp();
        ekran->nav.setKap(kok.kap());
        kok.resize(1000, 760);
        kok.show();
        kok.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&kok));
        ekran->bosEkranAc();
    }
    void TearDown() override
    {
        // The screens live in this window, which is a member of the derived class and so is
        // destroyed before the base. They are removed and the navigation gets its old container
        // back while both still exist.
        ekran->nav.temizle();
        ekran->nav.setKap(&ekran->kap);
        OnlineSinavEkranTest::TearDown();
    }
    UygulamaKoku kok;
};

TEST_F(OnlineSinavPencereTest, TheExamListOpensTheSettingsByTheirRoute)
{
    girisYap();
    hesapVer(1204, 501);
    SinavOgrenciEntity l = secim(501, f.sinav->a);
    ASSERT_TRUE(vt().sinavOgrenci().ekle(l));
    f.sinav->m = 1;
    f.sinav->s = 1;
    f.sinav->r = 90;
    f.sinav->p = QStringLiteral("https://ornek.com/sorular.pdf");
    // Stored as well as set, since the list and the screen may read the exam from the table.
    ASSERT_TRUE(vt().sinav().guncelle(*f.sinav));
    // The exam's item menu, its "online exam" row.
    SinavListeController liste;
    // The scripted answer picks entry 7 of the item menu.
    dialog().kabulEt(QString(), {7});
    // The task starts at once and ends only after the settings screen closes, so waiting for it
    // here would never return; it is kept and awaited at the end.
    auto t = liste.itemDialog(f.sinav);
    auto* e = qobject_cast<OnlineSinavEkran*>(ekran->nav.mevcut());
    ASSERT_TRUE(e);
    hazirBekle(e);
    ASSERT_TRUE(kosulGerceklesene([&] { return !e->c()->mesgul(); }, 30000));
    EXPECT_TRUE(e->isVisible());
    EXPECT_EQ(e->window(), kok.window());
    // The exam is online and has neither time, so the switch starts on and the time fields are
    // hidden.
    EXPECT_TRUE(e->suresizKutu()->isChecked());
    EXPECT_FALSE(e->baslangic()->isVisible());
    EXPECT_TRUE(e->paylasimPaneli()->isVisible());
    EXPECT_EQ(e->dosyaUrl()->text(), QStringLiteral("https://ornek.com/sorular.pdf"));
    ASSERT_EQ(e->sinifSatirlari().size(), 3u);
    e->sinifSatirlari()[0]->acKapat()->click();
    // The picture is for the eye only and nothing checks it: a moment for the drawing.
    QTest::qWait(80);
    // The picture is saved only when this variable names a folder; an ordinary run skips it.
    const QString klasor = qEnvironmentVariable("MORVENA_EKRAN_KLASORU");
    if (!klasor.isEmpty()) {
        EXPECT_TRUE(kok.window()->grab().save(klasor + QStringLiteral("/online_sinav.png")));
    }
    // Switching the timeless exam off shows the two time fields.
    e->suresizKutu()->click();
    EXPECT_TRUE(e->baslangic()->isVisible());
    // Escape leaves without saving; the list reloads the exam.
    QTest::keyClick(e, Qt::Key_Escape);
    ASSERT_TRUE(kosulGerceklesene([&] { return ekran->nav.mevcut() != e; }, 30000));
    // The list's flow has to finish before `liste` goes out of scope, as the task still works with
    // it.
    QCoro::waitFor(t);
    // The switch was turned off but nothing was saved, so the stored start is still 0.
    EXPECT_EQ(kayitli().n, 0);
}
