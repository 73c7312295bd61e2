/*
 * Covers the help chat from its stored messages to the screens around it: the list, sending,
 * files, picture annotation, the two-finger gesture and the floating button. The fixture fixes the
 * clock and time zone, mounts the shared navigator in a test window and collects notices. Messages
 * come in through ekle() or a controller's send, and are read back from the shown list and from
 * the store, while uploads are read from the recording service. Much of the state is process-wide,
 * so SetUp sets it afresh, TearDown clears what points back into the fixture, and tests with their
 * own root window clear the navigator before that window goes.
 */
#include "arayuz/ayar/dil/dil_genel.h"
#include "arayuz/ayar/genel_ayar.h"
#include "arayuz/core/zaman_helper.h"
#include "arayuz/io/helper/log_helper.h"
#include "arayuz/io/helper/uniq_id_helper.h"
#include "arayuz/io/kutu/genel_hive_servis.h"
#include "arayuz/io/servis/mesaj/mesaj_servis.h"
#include "arayuz/motor/navigasyon.h"
#include "arayuz/view/yardim/mesaj/mesaj_controller.h"
#include "arayuz/view/yardim/mesaj/mesaj_ekran.h"
#include "arayuz/view/yardim/mesaj/resim_cizim.h"
#include "arayuz/view/yardim/yardim.h"
#include "arayuz/view/yardim/yardim_sol_menu.h"
#include "arayuz/view/yuzenDugme/yuzen_dugme.h"
#include "arayuz/view/yuzenDugme/yuzen_dugme_servis.h"
#include "arayuz/widget/dialog/renk_dialog.h"
#include "arayuz/motor/dialog_sunucu.h"
#include "arayuz/widget/kok/uygulama_koku.h"

#include "arayuz/io/servis/servis_test_ortami.h"
#include "destek/kosul_bekle.h"
#include "destek/test_ayar_ortami.h"

#include <QApplication>
#include <QBuffer>
#include <QClipboard>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTimeZone>
#include <QToolButton>

#include <nlohmann/json.hpp>

#include <ctime>

namespace {

constexpr int64_t mesajCihazNo = 4321;
// The fixed present: 15 January 2027, 08:00 UTC, which is 11:00 in Istanbul. Message ages are
// subtracted from it.
constexpr int64_t simdiT = 1'800'000'000;

// Encodes a picture of one colour. White is the default because the drawing tests look for strokes
// against it and expect white where none was made.
QByteArray pngOf(int w, int h, QColor renk = Qt::white)
{
    QImage r(w, h, QImage::Format_ARGB32);
    r.fill(renk);
    QByteArray b;
    QBuffer buf(&b);
    buf.open(QIODevice::WriteOnly);
    r.save(&buf, "PNG");
    return b;
}

class MesajTest : public ServisTestOrtami {
protected:
    void SetUp() override
    {
        // Date separators depend on local days, so the zone is fixed. tzset() makes the C library
        // take over the new TZ value.
        qputenv("TZ", "Europe/Istanbul");
        tzset();
        ServisTestOrtami::SetUp();
        ZamanHelper::setSaat([] { return QDateTime::fromSecsSinceEpoch(simdiT, Qt::UTC); });
        CihazData::inst().id = mesajCihazNo;
        UniqIdHelper::sifirla();
        UniqIdHelper::setCihazNoKaynagi([] { return int64_t(42); });
        MesajServis::inst().okunmamisMesajSayisi.set(0);
        YuzenDugmeServis::inst().sifirla();
        YuzenDugmeServis::inst().sesCal = [](const QString&) {};
        GenelAyar::mesajOzelDosyaIsleyici.reset();
        GenelAyar::inst().uygulamaId = 1;
        pencere.resize(700, 900);
        // Both widgets are members, yet kap is not deleted twice: it is declared after pencere, so
        // it is destroyed first and leaves its parent before that parent deletes its children.
        // Keep this order.
        kap.setParent(&pencere);
        kap.resize(700, 900);
        // Clears what an earlier test may have left, then puts an empty root screen in place, so
        // that popping the chat still leaves a current screen.
        nav.temizle();
        nav.setKap(&kap);
        nav.kaydet("bos", [] { return new EkranBase; });
        nav.hepsiniDegistir("bos");
        MesajEkran::kaydet();
        // Log notices are left out, which lets the tests compare bildirimler with an exact list.
        ServisBildirim::setHedef([this](ServisBildirim::Tur t, const QString& m, const QString&) {
            if (t != ServisBildirim::Tur::log)
                bildirimler << m;
        });
    }
    void TearDown() override
    {
        // The notice target captures this fixture, so it is removed before the fixture is
        // destroyed.
        ServisBildirim::setHedef({});
        nav.temizle();
        // Runs the deletions still waiting in the event queue now, while the container and the
        // services that the screens may use still exist.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ZamanHelper::setSaat({});
        GenelAyar::mesajOzelDosyaIsleyici.reset();
        GenelAyar::inst().uygulamaId = 0;
        ServisTestOrtami::TearDown();
    }

    // okunma is the read time in seconds, with 0 for unread; yon is 1 for incoming and 0 for
    // outgoing. The default id 0 is that of a text the service has not numbered.
    static std::shared_ptr<Mesaj> ekle(int64_t zaman, int64_t okunma, int yon, const QString& metin,
                                       int64_t id = 0, std::optional<QString> dosya = std::nullopt)
    {
        return GenelHiveServis::_mesaj().add(Mesaj(id, metin, std::nullopt, dosya, zaman, okunma, yon));
    }
    // The texts the list shows, date separators as "|".
    static QStringList gosterilen(const MesajController& c)
    {
        QStringList s;
        // A separator is recognised first, then an acknowledgement; other entries give their own
        // text. One day with two messages reads as "|", "a", "b".
        for (const auto& m : c.mesajlar.liste())
            s << (m->isTarih ? QStringLiteral("|") : m->isBilgi ? QStringLiteral("ack") : m->mesaj);
        return s;
    }
    // Takes the first scroll request as the sign that the controller is ready: istenenSureMs is
    // below 0 until then. The result of the wait is dropped, so running out of the 3000 ms shows
    // up only in the caller's own checks.
    std::unique_ptr<MesajController> hazirController(std::any arg = {})
    {
        auto c = std::make_unique<MesajController>();
        c->baslat(std::move(arg));
        c->hazirla();
        kosulGerceklesene([&] { return c->kaydirmaController.istenenSureMs >= 0; }, 3000);
        return c;
    }
    // Runs an event loop until the task ends, so replies and timers that the task depends on are
    // served meanwhile.
    template <class T>
    static void bekleGorev(QCoro::Task<T>& t) { QCoro::waitFor(t); }
    std::vector<std::shared_ptr<Mesaj>> kutu() { return GenelHiveServis::_mesaj().values(); }
    // Scripts the service's answer for one operation of the message page. In these tests operation
    // 1 carries texts and operation 2 carries files.
    void kural(int islem, int64_t m, std::optional<std::string> d)
    {
        SahteKural k;
        k.sayfa = MesajServis::sayfa;
        k.islem = islem;
        k.m = m;
        k.d = std::move(d);
        servis->kuralEkle(k);
    }

    TestAyarOrtami ortam;
    QWidget pencere;
    QStackedWidget kap;
    // The navigator is shared by the whole process, not owned here, which is why both SetUp and
    // TearDown clear it.
    Navigasyon& nav = Navigasyon::instance();
    QStringList bildirimler;
};

// One row of the archive table. The message at position i gets the text "m" plus i, so gorunen
// names the ones left in the list by their position.
struct ArsivDurum {
    const char* ad;
    std::vector<std::tuple<int64_t, int64_t, int>> mesajlar;  // age in seconds, read (1/0), kind
    QStringList gorunen;                                       // by index text
    int arsivlenen;
};

} // namespace

// --- controller ---

TEST_F(MesajTest, OldReadMessagesAreArchivedExceptTheNewestAndTheUnread)
{
    // The limit is 7 * 86400 = 604800 seconds and belongs to the kept side: that age stays, 604801
    // goes. In the third row both messages are far older, yet the newer one is kept, so one is
    // archived.
    const ArsivDurum durumlar[] = {
        {"exactly seven days stays", {{604800, 1, 1}, {0, 1, 1}}, {"m0", "m1"}, 0},
        {"one second more is archived", {{604801, 1, 1}, {0, 1, 1}}, {"m1"}, 1},
        {"the newest always shows", {{2'000'000, 1, 1}, {1'000'000, 1, 0}}, {"m1"}, 1},
        {"unread incoming stays", {{2'000'000, 0, 1}, {0, 1, 1}}, {"m0", "m1"}, 0},
        {"outgoing without a read time stays", {{2'000'000, 0, 0}, {0, 1, 1}}, {"m0", "m1"}, 0},
        {"nothing stored", {}, {}, 0},
    };
    for (const ArsivDurum& d : durumlar) {
        SCOPED_TRACE(d.ad);
        GenelHiveServis::_mesaj().clear();
        int i = 0;
        for (const auto& [yas, okundu, yon] : d.mesajlar) {
            // A read message gets a read time five seconds after its sending, an unread one gets
            // 0.
            ekle(simdiT - yas, okundu ? simdiT - yas + 5 : 0, yon, QStringLiteral("m%1").arg(i));
            ++i;
        }
        // At ten seconds old this is the newest stored message in the third row, yet m1 is still
        // the one kept there. Blank texts must therefore be left out before the newest is picked.
        ekle(simdiT - 10, 0, 1, QStringLiteral("   "));  // blank: never shown
        MesajController c;
        c.mesajlariEkranaGetir();
        QStringList metinler = gosterilen(c);
        metinler.removeAll(QStringLiteral("|"));
        EXPECT_EQ(metinler, d.gorunen);
        EXPECT_EQ(c.arsivlenenAdet(), d.arsivlenen);

        // Archive mode shows the whole history, kept and archived messages together, and reports 0
        // archived since none is held back.
        c.isArsivModu.set(true);
        c.mesajlariEkranaGetir();
        metinler = gosterilen(c);
        metinler.removeAll(QStringLiteral("|"));
        EXPECT_EQ(metinler.size(), int(d.mesajlar.size()));
        EXPECT_EQ(c.arsivlenenAdet(), 0);
    }
}

TEST_F(MesajTest, EachLocalDayGetsOneSeparatorBeforeItsFirstMessage)
{
    // 12:00 local time of one day, in Istanbul (UTC+3).
    const int64_t gun = QDateTime(QDate(2027, 1, 14), QTime(12, 0), QTimeZone(QByteArrayLiteral("Europe/Istanbul"))).toSecsSinceEpoch();
    ekle(gun, 0, 1, "a");
    ekle(gun + 3600, 0, 1, "b");
    MesajController c;
    c.mesajlariEkranaGetir();
    EXPECT_EQ(gosterilen(c), (QStringList{"|", "a", "b"}));

    // 23:30 and 00:30 local are two days though both lie on one UTC day.
    ekle(gun + 11 * 3600 + 1800, 0, 1, "c");
    // Noon plus 12.5 hours is 00:30 of the next day. In UTC the two messages lie at 20:30 and
    // 21:30, so grouping by UTC day would give no second separator.
    ekle(gun + 12 * 3600 + 1800, 0, 1, "d");
    c.mesajlariEkranaGetir();
    EXPECT_EQ(gosterilen(c), (QStringList{"|", "a", "b", "c", "|", "d"}));
    // Days without messages get no separator: the jump to three days after the first message adds
    // one, which makes 3 in all.
    ekle(gun + 3 * 86400, 0, 1, "e");
    c.mesajlariEkranaGetir();
    EXPECT_EQ(gosterilen(c).count("|"), 3);
}

TEST_F(MesajTest, SendingKeepsOneAcknowledgementBelowTheLatestSend)
{
    auto c = hazirController();
    // With an empty input the send ends early: nothing is shown and nothing is stored.
    c->setMetin(QString());
    auto bos = c->mesajGonder();
    bekleGorev(bos);
    EXPECT_TRUE(c->mesajlar.isEmpty());
    EXPECT_TRUE(kutu().empty());

    c->setMetin(QStringLiteral("ilk"));
    auto t1 = c->mesajGonder();
    bekleGorev(t1);
    // A send appends directly to the shown list, so there is no date separator yet. Separators
    // come in when the list is rebuilt, as at the end of this test.
    EXPECT_EQ(gosterilen(*c), (QStringList{"ilk", "ack"}));
    EXPECT_TRUE(c->metinController().isEmpty());
    EXPECT_FALSE(c->isMetinVar());
    c->setMetin(QStringLiteral("ikinci"));
    auto t2 = c->mesajGonder();
    bekleGorev(t2);
    EXPECT_EQ(gosterilen(*c), (QStringList{"ilk", "ikinci", "ack"}));
    // Two sends leave two stored messages: the acknowledgement lives in the shown list and is not
    // stored.
    ASSERT_EQ(kutu().size(), 2u);
    // Each message sent must have taken over the id given by the service. The acknowledgement has
    // none and is skipped.
    for (const auto& m : c->mesajlar.liste())
        if (!m->isBilgi) {
            EXPECT_GT(m->id, 0);
        }
    // A rebuild drops the acknowledgement.
    c->mesajlariEkranaGetir();
    EXPECT_EQ(gosterilen(*c), (QStringList{"|", "ilk", "ikinci"}));
}

TEST_F(MesajTest, AFileSendAddsItsMessageAndAnAcknowledgementOnlyWithAnId)
{
    auto c = hazirController();
    auto t = c->dosyaGonder(DosyaData(QStringLiteral("rapor"), QByteArray("PDF"), QStringLiteral("pdf")));
    bekleGorev(t);
    EXPECT_EQ(gosterilen(*c), (QStringList{"rapor.pdf", "ack"}));
    EXPECT_FALSE(c->isYukleniyor());

    // The rebuild removes the acknowledgement of the first file. Without it the check below would
    // find that old entry.
    c->mesajlariEkranaGetir();
    // With this scripted answer the upload yields no id. The message is then kept under a negative
    // one, and no acknowledgement follows.
    kural(2, 1, R"({"a":0,"b":10,"c":"x.pdf"})");
    auto n = c->dosyaGonder(DosyaData(QStringLiteral("x"), QByteArray("X"), QStringLiteral("pdf")));
    bekleGorev(n);
    EXPECT_EQ(gosterilen(*c).last(), QStringLiteral("x.pdf"));
    EXPECT_FALSE(gosterilen(*c).contains("ack"));
    EXPECT_LT(c->mesajlar.liste().back()->id, 0);

    // No bytes: nothing goes.
    const auto oncesi = servis->talepler(MesajServis::sayfa, 2).size();
    auto b = c->dosyaGonder(DosyaData(QStringLiteral("bos"), QByteArray(), QStringLiteral("pdf")));
    bekleGorev(b);
    EXPECT_EQ(servis->talepler(MesajServis::sayfa, 2).size(), oncesi);
}

TEST_F(MesajTest, LeavingTheAnnotationScreenSendsNothing)
{
    auto c = hazirController();
    const size_t oncesi = c->mesajlar.size();
    // A picture goes through the annotation screen before it is uploaded, unlike the pdf above, so
    // the task stays pending while that screen is open. Popping it gives no picture, and the send
    // is dropped.
    auto t = c->dosyaGonder(DosyaData(QStringLiteral("ekran"), pngOf(40, 30), QStringLiteral("png")));
    ASSERT_TRUE(kosulGerceklesene([&] { return nav.mevcut() && nav.mevcut()->objectName() == "ResimCizimEkran"; }, 30000));
    nav.pop();
    bekleGorev(t);
    EXPECT_EQ(c->mesajlar.size(), oncesi);
    EXPECT_TRUE(servis->talepler(MesajServis::sayfa, 2).empty());
    EXPECT_TRUE(kutu().empty());
}

TEST_F(MesajTest, ResendingAnUnsentTextKeepsOneStoredEntryWithTheServicesId)
{
    // Offline the text is still stored, with id 0, so that it can be sent again later.
    yerel->cevrimici = false;
    auto c = hazirController();
    c->setMetin(QStringLiteral("yardım"));
    auto t = c->mesajGonder();
    bekleGorev(t);
    ASSERT_EQ(kutu().size(), 1u);
    EXPECT_EQ(kutu()[0]->id, 0);
    // Sent from this screen: no unsent mark until the list is rebuilt.
    EXPECT_FALSE(MesajGonderilemediWidget::gorunur(*c->mesajlar.liste()[0]));
    c->mesajlariEkranaGetir();
    // The rebuild put a date separator at position 0, so the message is at 1.
    auto kayitli = c->mesajlar.liste()[1];
    EXPECT_TRUE(MesajGonderilemediWidget::gorunur(*kayitli));

    yerel->cevrimici = true;
    // The stored message itself is handed back to the send. It must be updated in place: one entry
    // before and one after, with a service id instead of 0.
    auto r = c->mesajGonder(kayitli);
    bekleGorev(r);
    ASSERT_EQ(kutu().size(), 1u);
    EXPECT_GT(kutu()[0]->id, 0);
}

TEST_F(MesajTest, TappingTheMarkOfAFileWithoutIdUploadsItsKeptBytesAgain)
{
    // The first upload ends without an id, so the message stays under a negative key, and its
    // bytes must be kept for the second attempt.
    kural(2, 1, R"({"a":0,"b":10,"c":"rapor.pdf"})");
    auto c = hazirController();
    auto t = c->dosyaGonder(DosyaData(QStringLiteral("rapor"), QByteArray("PDFBAYT"), QStringLiteral("pdf")));
    bekleGorev(t);
    c->mesajlariEkranaGetir();
    auto dosyaMesaji = c->mesajlar.liste().back();
    const int64_t eski = dosyaMesaji->id;
    ASSERT_LT(eski, 0);
    EXPECT_TRUE(MesajGonderilemediWidget::gorunur(*dosyaMesaji));

    // Without the scripted answer the service numbers the next upload, so the same message now
    // goes through.
    servis->kurallariTemizle();
    auto r = c->mesajGonder(dosyaMesaji);
    bekleGorev(r);
    const auto yuklemeler = servis->talepler(MesajServis::sayfa, 2);
    // Two uploads in all: the first, which got no id, and the repeat. A file message must not fall
    // back to the text operation.
    ASSERT_EQ(yuklemeler.size(), 2u);
    EXPECT_TRUE(servis->talepler(MesajServis::sayfa, 1).empty());  // not sent as a text
    bool bayt = false;
    for (const auto& p : yuklemeler.back().parcalar)
        bayt = bayt || p.veri == "PDFBAYT";
    EXPECT_TRUE(bayt);
    ASSERT_EQ(kutu().size(), 1u);
    const int64_t yeni = kutu()[0]->id;
    EXPECT_GT(yeni, 0);
    // The bytes move along with the message: they are found under the new id, and the entry under
    // the negative one is gone, so no second copy stays behind.
    EXPECT_TRUE(GenelHiveServis::_mesajDosya().containsKey(yeni));
    EXPECT_FALSE(GenelHiveServis::_mesajDosya().containsKey(eski));

    // Missing bytes: the warning, nothing uploaded.
    auto yok = std::make_shared<Mesaj>(-5, QStringLiteral("kayip.pdf"), std::nullopt, QStringLiteral("kayip.pdf"), simdiT, 0, 0);
    auto k = c->mesajGonder(yok);
    bekleGorev(k);
    EXPECT_EQ(servis->talepler(MesajServis::sayfa, 2).size(), 2u);
    EXPECT_TRUE(bildirimler.contains(DilGenel::inst().itemBulunamadi(DilGenel::inst().dosya())));
}

TEST_F(MesajTest, TheFloatingButtonRestoresItsOffsetElseTheListGoesToTheEnd)
{
    // A given offset is restored almost at once, with a duration of 1 ms, and is also noted in the
    // floating button's service.
    auto a = hazirController(MesajControllerArgument{120.0});
    EXPECT_EQ(a->kaydirmaController.istenenKonum, 120.0);
    EXPECT_EQ(a->kaydirmaController.istenenSureMs, 1);
    EXPECT_EQ(YuzenDugmeServis::inst().mesajKaydirma, 120.0);

    auto b = std::make_unique<MesajController>();
    // No list widget is attached here, so the end of the scroll range is set by hand before the
    // start. Without an offset the controller goes there, to 900, in 500 ms.
    b->kaydirmaController.enBuyuk = 900;
    b->baslat();
    b->hazirla();
    ASSERT_TRUE(kosulGerceklesene([&] { return b->kaydirmaController.istenenSureMs >= 0; }, 30000));
    EXPECT_EQ(b->kaydirmaController.istenenKonum, 900.0);
    EXPECT_EQ(b->kaydirmaController.istenenSureMs, 500);
}

TEST_F(MesajTest, TheSentLogHoldsNoSecrets)
{
    // One log line mixes plain text with three secret values. The plain text must still be found
    // in the upload, so a log that was merely emptied would not pass.
    LogHelper::ekleStatik(QStringLiteral("login failed token=abc123secret Cookie: sid=cookievalue9 password=gizliSifre"),
                          QStringLiteral("Test->log"));
    auto c = hazirController();
    auto t = c->gunlukleriPaylas();
    bekleGorev(t);
    const auto y = servis->talepler(MesajServis::sayfa, 2);
    ASSERT_EQ(y.size(), 1u);
    QByteArray dosya;
    // The request has several parts; the log is the content of the part marked as a file.
    for (const auto& p : y[0].parcalar)
        if (p.dosyaMi)
            dosya = p.veri;
    ASSERT_FALSE(dosya.isEmpty());
    EXPECT_TRUE(dosya.contains("login failed"));
    for (const char* gizli : {"abc123secret", "cookievalue9", "gizliSifre"})
        EXPECT_FALSE(dosya.contains(gizli)) << gizli;
    EXPECT_EQ(c->mesajlar.liste().front()->mesaj, LogHelper::dosyaAdi());
}

// --- screen ---

TEST_F(MesajTest, TheScreenBindsItsBarBannerInputAndMenu)
{
    // Read, and older than 604800 seconds, so this message goes to the archive and brings up the
    // banner with a count of 1. The newer one stays in the list.
    ekle(simdiT - 2'000'000, simdiT - 1'000'000, 1, "eski");
    ekle(simdiT - 60, 0, 1, "yeni");
    auto* e = qobject_cast<MesajEkran*>(nav.push(YardimRota::mesaj));
    ASSERT_TRUE(e);
    // isVisible() is true only when the parents are shown too, so the window must be up before the
    // visibility checks.
    pencere.show();
    ASSERT_TRUE(kosulGerceklesene([&] { return e->c()->arsivlenenAdet() == 1; }, 30000));
    auto* atac = e->findChild<QToolButton*>("atac");
    auto* girdi = e->findChild<QPlainTextEdit*>("mesajGirdisi");
    auto* bant = e->findChild<QPushButton*>("arsivBandi");
    auto* baslik = e->findChild<QLabel*>("baslik");
    auto* onde = e->findChild<QToolButton*>("onde");
    auto* kapat = e->findChild<QToolButton*>("kapat");
    ASSERT_TRUE(atac && girdi && bant && baslik && onde && kapat);
    EXPECT_TRUE(atac->isVisible());
    QTest::keyClicks(girdi, "x");
    EXPECT_FALSE(atac->isVisible());
    girdi->clear();
    EXPECT_TRUE(atac->isVisible());

    EXPECT_TRUE(bant->isVisible());
    EXPECT_EQ(bant->text(), DilGenel::inst().arsivlenmis() + "(1)");
    EXPECT_EQ(baslik->text(), DilGenel::inst().mesaj());
    EXPECT_EQ(onde->toolTip(), DilGenel::inst().kapat());
    bant->click();
    // Four entries: the two messages lie on different days, and each has its separator.
    ASSERT_TRUE(kosulGerceklesene([&] { return e->c()->mesajlar.size() == 4; }, 30000));
    EXPECT_EQ(baslik->text(), DilGenel::inst().arsivlenmis());
    EXPECT_FALSE(bant->isVisible());
    EXPECT_FALSE(kapat->isVisible());
    EXPECT_EQ(onde->toolTip(), DilGenel::inst().geri());
    onde->click();
    // In archive mode the leading button leaves that mode and keeps the screen open. It closes the
    // chat when pressed in the normal list.
    EXPECT_FALSE(e->c()->isArsivModu());
    EXPECT_EQ(nav.mevcut(), e);

    // Without a handler for special files the menu has two entries; the next test registers one
    // and finds a third.
    EXPECT_EQ(e->menu()->actions().size(), 2);
    // The leading button closes the chat and brings the floating button back.
    onde->click();
    EXPECT_NE(nav.mevcut(), e);
    EXPECT_TRUE(YuzenDugmeServis::inst().mesajDugme);
}

namespace {
// Claims the extension mft and notes the full name of each file it is given. Its data sharing
// gives no value, which leads the chat to its failure notice.
struct SahteIsleyici : MesajOzelDosyaIsleyici {
    QStringList islenen;
    QStringList ozelDosyaUzantilari() const override { return {QStringLiteral("mft")}; }
    QCoro::Task<void> isle(DosyaData d) override
    {
        islenen << d.tamAd();
        co_return;
    }
    QCoro::Task<std::optional<DosyaData>> verileriPaylas() override { co_return std::nullopt; }
};
}

TEST_F(MesajTest, AHandlerAddsTheDataEntryAndTakesItsFiles)
{
    auto isleyici = std::make_shared<SahteIsleyici>();
    // Registered before the screen is pushed, so that the screen already has the handler when its
    // menu is looked at.
    GenelAyar::mesajOzelDosyaIsleyici = isleyici;
    auto* e = qobject_cast<MesajEkran*>(nav.push(YardimRota::mesaj));
    ASSERT_TRUE(e);
    EXPECT_EQ(e->menu()->actions().size(), 3);
    EXPECT_EQ(e->menu()->actions()[2]->data().toInt(), 2);

    // The message and its bytes share the id 700, and the extension of the name decides that the
    // handler takes the file.
    auto form = ekle(simdiT, 0, 1, "Form.mft", 700, QStringLiteral("Form.mft"));
    GenelHiveServis::_mesajDosya().put(int64_t(700), MesajDosya("MFT"));
    auto t = MesajWidget::itemDialog(e->c(), form);
    bekleGorev(t);
    EXPECT_EQ(isleyici->islenen, QStringList{"Form.mft"});

    // An unreadable tutorial file gives the warning.
    auto ogrt = ekle(simdiT, 0, 1, "Ders.ogrt", 701, QStringLiteral("Ders.ogrt"));
    GenelHiveServis::_mesajDosya().put(int64_t(701), MesajDosya("bozuk"));
    auto o = MesajWidget::itemDialog(e->c(), ogrt);
    bekleGorev(o);
    EXPECT_TRUE(bildirimler.contains(DilGenel::inst().islemGerceklestirilemedi()));
    EXPECT_TRUE(dialoglar->istekler().empty());  // neither opened the sheet

    // No data archive: the warning.
    bildirimler.clear();
    auto v = e->c()->verileriPaylas();
    bekleGorev(v);
    EXPECT_EQ(bildirimler, QStringList{DilGenel::inst().islemGerceklestirilemedi()});
}

TEST_F(MesajTest, TheShownTextFollowsTheApplicationAndTheDirection)
{
    struct D {
        int uygulama;
        int yon;
        const char* beklenen;
    };
    // Application 255 reads the pair the other way round: it shows the second text for outgoing
    // messages, while application 1 shows it for incoming ones.
    const D durumlar[] = {{255, 0, "iki"}, {255, 1, "bir"}, {1, 0, "bir"}, {1, 1, "iki"}};
    for (const D& d : durumlar) {
        GenelAyar::inst().uygulamaId = d.uygulama;
        Mesaj m(1, "bir", QStringLiteral("iki"), std::nullopt, 0, 0, d.yon);
        EXPECT_EQ(MesajWidget::getMesajGosterilecek(m), d.beklenen) << d.uygulama << " " << d.yon;
        // The optional now holds an empty string. That must count as no second text, so all four
        // rows fall back to the first.
        m.ikinciMetin = QString();
        EXPECT_EQ(MesajWidget::getMesajGosterilecek(m), "bir");
    }
}

TEST_F(MesajTest, TicksAndUnsentMarksFollowTheMessageState)
{
    struct D {
        const char* ad;
        int64_t id;
        int yon;
        int64_t okunma;
        bool gonderiliyor;
        bool bilgi;
        bool tik;
        bool isaret;
    };
    // The double tick needs an outgoing message with a read time. The unsent mark needs an id of 0
    // or below, and is held back while this screen is still sending and for acknowledgements.
    const D durumlar[] = {
        {"outgoing read", 5, 0, 10, false, false, true, false},
        {"outgoing unread", 5, 0, 0, false, false, false, false},
        {"incoming read", 5, 1, 10, false, false, false, false},
        {"unsent", 0, 0, 0, false, false, false, true},
        {"unsent, still sending here", 0, 0, 0, true, false, false, false},
        {"file without id", -7, 0, 0, false, false, false, true},
        {"acknowledgement", 0, 0, 0, false, true, false, false},
    };
    for (const D& d : durumlar) {
        Mesaj m(d.id, "x", std::nullopt, std::nullopt, 0, d.okunma, d.yon);
        m.isGonderiliyor = d.gonderiliyor;
        m.isBilgi = d.bilgi;
        EXPECT_EQ(MesajWidget::isCiftTik(m), d.tik) << d.ad;
        EXPECT_EQ(MesajGonderilemediWidget::gorunur(m), d.isaret) << d.ad;
    }
}

TEST_F(MesajTest, TextsAreShownLiterallyWithSafeLinks)
{
    // The shown text drops the scheme while the address keeps it, and a bare www name gets https.
    // The full stop after the first address stays outside the link. In the last row the quote ends
    // the link and is escaped, so it cannot close the href attribute.
    const std::pair<const char*, const char*> durumlar[] = {
        {"bak https://ornek.com/a?b=1.", R"(bak <a href="https://ornek.com/a?b=1">ornek.com/a?b=1</a>.)"},
        {"www.ornek.com", R"(<a href="https://www.ornek.com">www.ornek.com</a>)"},
        {"yaz: destek@ornek.com", R"(yaz: <a href="mailto:destek@ornek.com">destek@ornek.com</a>)"},
        {"mailto:a@b.co", R"(<a href="mailto:a@b.co">a@b.co</a>)"},
        {"javascript:alert(1)", "javascript:alert(1)"},
        {"file:///etc/passwd", "file:///etc/passwd"},
        {"<b>kalın</b> & <script>", "&lt;b&gt;kalın&lt;/b&gt; &amp; &lt;script&gt;"},
        {"http://x.com/\"onmouseover=\"a", R"(<a href="http://x.com/">x.com/</a>&quot;onmouseover=&quot;a)"},
    };
    for (const auto& [metin, html] : durumlar)
        EXPECT_EQ(MesajWidget::linkliMetin(QString::fromUtf8(metin)), QString::fromUtf8(html)) << metin;
}

TEST_F(MesajTest, OnlyWebAndMailLinksOpen)
{
    // The channel would take an address here, so an empty record after the loop shows that the
    // chat itself held the four back.
    kanal->adresAcmayiKabulEt();
    for (const char* kotu : {"javascript:alert(1)", "file:///etc/passwd", "ftp://x.com", "bozuk adres"}) {
        bildirimler.clear();
        auto t = MesajWidget::_onOpen(QString::fromLatin1(kotu));
        bekleGorev(t);
        EXPECT_EQ(bildirimler, QStringList{DilGenel::inst().cihazinizdaDosyayiAcacakUygulamaYok()}) << kotu;
    }
    EXPECT_TRUE(kanal->acilanAdresler().empty());
    bildirimler.clear();
    auto t = MesajWidget::_onOpen(QStringLiteral("https://ornek.com"));
    bekleGorev(t);
    EXPECT_TRUE(bildirimler.isEmpty());
    ASSERT_EQ(kanal->acilanAdresler().size(), 1u);
}

TEST_F(MesajTest, ReceivedFileNamesAreMadeSafe)
{
    // Parent folders, a leading dot, control characters, backslashes and an absolute path. The
    // third literal is split because a hex escape swallows the hex digits after it, and "b" is
    // one.
    for (const char* ad : {"../../x.pdf", ".gizli.pdf", "a\x01\x1f" "b.pdf", "..\\..\\win.pdf", "/etc/passwd"}) {
        Mesaj m(900, QString::fromLatin1(ad), std::nullopt, QString::fromLatin1(ad), 0, 0, 1);
        GenelHiveServis::_mesajDosya().put(int64_t(900), MesajDosya("B"));
        const auto d = MesajWidget::getDosyaData(m);
        ASSERT_TRUE(d) << ad;
        const QString tam = d->tamAd();
        EXPECT_FALSE(tam.contains('/') || tam.contains('\\') || tam.startsWith('.')) << ad << " -> " << qPrintable(tam);
        for (QChar ch : tam)
            EXPECT_FALSE(ch.category() == QChar::Other_Control) << ad;
    }
}

TEST_F(MesajTest, TheBadgeShowsTheCountFromOne)
{
    // Declared before the widget, so it outlives the widget that watches it. Setting the value
    // must be enough to update the badge.
    Gozlenebilir<int> adet(0);
    YeniBildirimAdedWidget w(new QLabel("i"), adet);
    EXPECT_FALSE(w.rozetGorunur());
    adet.set(12);
    EXPECT_TRUE(w.rozetGorunur());
    EXPECT_EQ(w.rozetMetni(), "12");
    adet.set(0);
    EXPECT_FALSE(w.rozetGorunur());
}

TEST_F(MesajTest, ATextBubbleDraggedSidewaysRevealsCopy)
{
    ekle(simdiT - 60, 0, 1, "kopyalanacak metin");
    auto* e = qobject_cast<MesajEkran*>(nav.push(YardimRota::mesaj));
    pencere.show();
    ASSERT_TRUE(kosulGerceklesene([&] { return e->c()->mesajlar.size() == 2; }, 30000));
    MesajListeWidget* l = e->liste();
    // Lets pending layout work run before the bubble's position is read.
    QCoreApplication::processEvents();
    // Row 0 is the date separator, so the message's bubble is in row 1.
    const MesajYerlesim y = l->satirYerlesimi(1);
    const QPoint bas = y.balon.center().toPoint();
    auto gonder = [&](QEvent::Type t, QPoint p, Qt::MouseButtons b) {
        QMouseEvent ev(t, p, l->viewport()->mapToGlobal(p), Qt::LeftButton, b, Qt::NoModifier);
        QApplication::sendEvent(l->viewport(), &ev);
    };
    gonder(QEvent::MouseButtonPress, bas, Qt::LeftButton);
    // The pointer moves 60 px sideways and not at all vertically, which reads as a drag of the
    // bubble and not as scrolling.
    gonder(QEvent::MouseMove, bas + QPoint(60, 0), Qt::LeftButton);
    gonder(QEvent::MouseButtonRelease, bas + QPoint(60, 0), Qt::NoButton);
    EXPECT_EQ(l->kopyaSatiri(), 1);
    QGuiApplication::clipboard()->clear();
    // The copy field may open on either side. The press lands 4 px inside the edge of the bubble
    // that kopyaSagda() names.
    const QPoint kopya = l->kopyaSagda() ? QPoint(int(y.balon.right()) - 4, bas.y()) : QPoint(int(y.balon.left()) + 4, bas.y());
    gonder(QEvent::MouseButtonPress, kopya, Qt::LeftButton);
    gonder(QEvent::MouseButtonRelease, kopya, Qt::NoButton);
    EXPECT_EQ(QGuiApplication::clipboard()->text(), "kopyalanacak metin");
    // Copying closes the field again; -1 means that no row has it open.
    EXPECT_EQ(l->kopyaSatiri(), -1);
}

// --- annotation ---

namespace {
// Runs the annotation screen without the navigator. The constructor starts the controller with the
// picture and returns once it is ready, or after 2000 ms.
struct CizimOrtami {
    ResimCizimEkran ekran;
    explicit CizimOrtami(const QByteArray& resim, QSize boyut = {600, 884})
    {
        ekran.resize(boyut);
        ekran.c()->baslat(ResimCizimControllerArgument{resim});
        ekran.c()->hazirla();
        kosulGerceklesene([&] { return ekran.c()->isHazir(); }, 2000);
        // Painting fixes the surface size the output is made for.
        QImage hedef(boyut, QImage::Format_ARGB32);
        QPainter p(&hedef);
        ekran.c()->editor->paint(p, QSizeF(boyut));
    }
    void fare(QEvent::Type t, QPointF p)
    {
        QWidget* y = ekran.yuzey();
        // On release no button is held any more, so the set of pressed buttons is empty, as Qt
        // reports it for a real mouse.
        QMouseEvent ev(t, p, y->mapToGlobal(p), Qt::LeftButton,
                       t == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(y, &ev);
    }
    // Presses at the first point, moves through the others and releases at the last one reached.
    // The path needs at least one point; with exactly one there is no move.
    void surukle(std::initializer_list<QPointF> yol)
    {
        auto it = yol.begin();
        fare(QEvent::MouseButtonPress, *it);
        QPointF son = *it;
        for (++it; it != yol.end(); ++it) {
            fare(QEvent::MouseMove, *it);
            son = *it;
        }
        fare(QEvent::MouseButtonRelease, son);
    }
};
QImage pngCoz(const QByteArray& b) { return QImage::fromData(b, "PNG"); }
}

TEST_F(MesajTest, StrokesAreRecordedAsTheSurfaceIsDragged)
{
    CizimOrtami o(pngOf(300, 200));
    auto* c = o.ekran.c();
    ASSERT_TRUE(c->isKaydirmaModu());
    c->isKaydirmaModu.set(false);

    o.surukle({{100, 300}, {140, 300}, {100, 300}});
    // One entry for the press, one for each of the two moves and one that ends the stroke: 1 + 2 +
    // 1 = 4.
    ASSERT_EQ(c->cizimler.size(), 4u);
    EXPECT_EQ(c->cizimler[2].konum, QPointF(100, 300));  // back at its start: the dot
    EXPECT_TRUE(c->cizimler[3].isSon);

    o.fare(QEvent::MouseButtonPress, {200, 400});
    o.fare(QEvent::MouseButtonRelease, {200, 400});
    ASSERT_EQ(c->cizimler.size(), 5u);
    EXPECT_FALSE(c->cizimler[4].isSon);  // a press without a drag has no end

    c->cizimler.clear();
    c->renk = Qt::blue;
    o.surukle({{100, 300}, {140, 300}});
    c->renk = Qt::green;
    o.surukle({{100, 500}, {140, 500}});
    // Each of these strokes has a press, a move and an end, so the second begins at position 3. A
    // point keeps the colour the pen had when it was drawn, whatever is chosen later.
    ASSERT_EQ(c->cizimler.size(), 6u);
    EXPECT_EQ(c->cizimler[0].renk, QColor(Qt::blue));
    EXPECT_EQ(c->cizimler[3].renk, QColor(Qt::green));
    QImage yuzey(600, 884, QImage::Format_ARGB32);
    {
        QPainter p(&yuzey);
        c->editor->paint(p, yuzey.size());
    }
    // x = 120 is halfway along both strokes, which run from 100 to 140.
    EXPECT_EQ(yuzey.pixelColor(120, 300), QColor(Qt::blue));
    EXPECT_EQ(yuzey.pixelColor(120, 500), QColor(Qt::green));
    EXPECT_NE(yuzey.pixelColor(140, 400), QColor(Qt::blue));  // the two strokes are not joined

    c->cizimleriTemizle();
    EXPECT_TRUE(c->cizimler.empty());
    {
        // Painted over the same image, which still shows the strokes, so a white pixel proves that
        // the picture itself was drawn over them.
        QPainter p(&yuzey);
        c->editor->paint(p, yuzey.size());
    }
    EXPECT_EQ(yuzey.pixelColor(120, 300), QColor(Qt::white));

    // Move mode: dragging draws nothing.
    c->isKaydirmaModu.set(true);
    o.surukle({{100, 300}, {160, 300}});
    EXPECT_TRUE(c->cizimler.empty());
}

// The pen's own twenty colours in their order; a choice sets the pen and leaves move mode.
TEST_F(MesajTest, ThePenOffersItsTwentyColoursInOrder)
{
    // QColor ignores the alpha byte of a plain number and makes the colour opaque, so these values
    // compare equal to opaque pen colours.
    const QList<QColor> beklenen = {
        QColor(0xF44336), QColor(0xE91E63), QColor(0x9C27B0), QColor(0x673AB7), QColor(0x3F51B5),
        QColor(0x2196F3), QColor(0x03A9F4), QColor(0x00BCD4), QColor(0x009688), QColor(0x4CAF50),
        QColor(0x8BC34A), QColor(0xCDDC39), QColor(0xFFEB3B), QColor(0xFFC107), QColor(0xFF9800),
        QColor(0xFF5722), QColor(0x795548), QColor(0x9E9E9E), QColor(0x607D8B), QColor(Qt::black)};
    CizimOrtami o(pngOf(300, 200));
    auto* c = o.ekran.c();
    auto sunucu = std::make_shared<SenaryoDialogSunucu>();
    DialogSunucu::setAktif(sunucu);
    QList<QColor> sunulan;
    // Not a possible position, so the comparison with 0 also proves that the dialog content was
    // built and read.
    int isaretli = -2;
    // Builds the dialog's content on the spot, under a parent that lives only for this call. The
    // tap on position 12 takes the thirteenth colour, 0xFFEB3B. The reply is left empty, so the
    // new colour has to come from the tap.
    sunucu->cevapUret([&](const DialogIstek& i) {
        QWidget kap;
        auto* izgara = qobject_cast<RenkIzgara*>(i.detay(&kap));
        if (izgara) {
            sunulan = izgara->palet();
            isaretli = izgara->seciliKonum();
            izgara->tikla(12);
        }
        return DialogCevap{};
    });
    ASSERT_TRUE(c->isKaydirmaModu());
    QCoro::waitFor(c->renkSec());
    EXPECT_EQ(sunulan, beklenen);
    EXPECT_EQ(isaretli, 0);  // red, the pen's first colour
    EXPECT_EQ(c->renk, QColor(0xFFEB3B));
    EXPECT_FALSE(c->isKaydirmaModu());
    // The active dialog server is global, so the one set here is taken out again.
    DialogSunucu::setAktif({});
}

TEST_F(MesajTest, TheOutputKeepsTheImagesRatioAtTheSurfacesHeight)
{
    {
        CizimOrtami o(pngOf(400, 200), {600, 1000});
        const QImage r = pngCoz(o.ekran.c()->getUint8List());
        // The height is the surface's, 1000, and the width follows the picture: 400 / 200 * 1000 =
        // 2000, well over the surface's own 600.
        EXPECT_EQ(r.size(), QSize(2000, 1000));
    }
    {
        CizimOrtami o(pngOf(1280, 720), {600, 884});
        const QImage r = pngCoz(o.ekran.c()->getUint8List());
        EXPECT_EQ(r.width(), 400);
    }
}

TEST_F(MesajTest, AStrokeAtTheImagesCentreLandsAtTheOutputsCentre)
{
    CizimOrtami o(pngOf(300, 100), {600, 884});
    auto* c = o.ekran.c();
    // Points are given in surface coordinates, so the area the picture takes up there is worked
    // out first. The stroke is 4 px long around its centre.
    const QRectF alan = ImageEditor::resimAlani(QSizeF(300, 100), QSizeF(600, 884));
    const QPointF m = alan.center();
    c->noktaEkle(m - QPointF(2, 0));
    c->noktaEkle(m + QPointF(2, 0));
    c->cizgiBitir();
    const QImage r = pngCoz(c->getUint8List());
    // 300 / 100 * 884 = 2652. The stroke must be scaled with the picture to land at the middle,
    // while a quarter of the way down the picture stays white.
    ASSERT_EQ(r.size(), QSize(2652, 884));
    EXPECT_EQ(r.pixelColor(r.width() / 2, r.height() / 2), c->renk);
    EXPECT_EQ(r.pixelColor(r.width() / 2, r.height() / 4), QColor(Qt::white));
}

TEST_F(MesajTest, SendingClosesTheScreenWithThePng)
{
    pencere.show();
    // The task ends when the screen closes and carries the screen's result.
    auto t = nav.pushBekle(QString::fromLatin1(MesajServis::resimCizimRota), pngOf(50, 40));
    auto* e = qobject_cast<ResimCizimEkran*>(nav.mevcut());
    ASSERT_TRUE(e);
    ASSERT_TRUE(kosulGerceklesene([&] { return e->c()->isHazir(); }, 30000));
    e->findChild<QToolButton*>("gonder")->click();
    const std::any sonuc = QCoro::waitFor(t);
    // The pointer form of any_cast gives null when the result is missing or of another type, so
    // the assertion catches both without an exception.
    const QByteArray* png = std::any_cast<QByteArray>(&sonuc);
    ASSERT_TRUE(png);
    EXPECT_FALSE(pngCoz(*png).isNull());
}

// --- gesture ---

TEST(IkiParmakTest, TwoFingersMovingDownTogetherAreDetected)
{
    struct D {
        const char* ad;
        double hareket;
        // The vertical distance between the fingers; the horizontal one is 100 in each row.
        double aralik;
        int64_t zamanFarki;
        int ikinciId;
        bool aktif;
        bool beklenen;
    };
    // Moves of 10 and 20 px pass, while 8 and 25 fail. A distance of 150 passes and 250 fails. The
    // ids 0 and 1 pair up, but 0 and 2 do not.
    const D durumlar[] = {
        {"10 px in one millisecond, 150 apart", 10, 150, 0, 1, true, true},
        {"20 px still counts", 20, 150, 0, 1, true, true},
        {"25 px is too fast", 25, 150, 0, 1, true, false},
        {"8 px is too little", 8, 150, 0, 1, true, false},
        {"250 apart", 10, 250, 0, 1, true, false},
        {"1 ms apart", 10, 150, 1, 1, true, false},
        {"two even ids", 10, 150, 0, 2, true, false},
        {"disarmed", 10, 150, 0, 1, false, false},
    };
    for (const D& d : durumlar) {
        // The listener keeps its state in static members. Without the reset a finger from the row
        // before could pair with one of this row.
        IkiParmakListener::sifirla();
        IkiParmakListener::aktif = d.aktif;
        // In milliseconds, and in the middle of a second, so the row that adds 1 stays within the
        // same second and fails for the time difference alone.
        const int64_t t = 5'000'500;
        // One finger is not enough to report the gesture; the listener remembers it and judges the
        // next one against it.
        EXPECT_FALSE(IkiParmakListener::kontrol({0, t, {100, 300}, {0, d.hareket}})) << d.ad;
        EXPECT_EQ(IkiParmakListener::kontrol({d.ikinciId, t + d.zamanFarki, {200, 300 + d.aralik}, {0, d.hareket}}),
                  d.beklenen)
            << d.ad;
    }
    // An event of another whole second is dropped, even 10 ms earlier.
    IkiParmakListener::sifirla();
    IkiParmakListener::kontrol({0, 5'999'995, {100, 300}, {0, 10}});
    // 5'999'995 falls in second 5999 and 6'000'005 in second 6000, so the earlier finger is no
    // longer there to pair with.
    EXPECT_FALSE(IkiParmakListener::kontrol({1, 6'000'005, {200, 300}, {0, 10}}));
    IkiParmakListener::sifirla();
}

// --- reachable in a window ---

TEST_F(MesajTest, TheMenuTheFloatingButtonAndASwipeOpenTheChat)
{
    // The root window has a container of its own, so the fixture's screens are cleared first and
    // an empty root screen is put up again once the window exists.
    nav.temizle();
    UygulamaKoku kok;
    kok.resize(700, 900);
    nav.kaydet("bos", [] { return new EkranBase; });
    nav.hepsiniDegistir("bos");
    kok.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&kok));

    YardimSolMenuWidget menu;
    SolMenuSatiri* yaz = nullptr;
    for (SolMenuSatiri* s : menu.satirlar())
        if (!yaz && s->metin() == DilGenel::inst().mesajYazin())
            yaz = s;
    ASSERT_TRUE(yaz);
    yaz->tikla();
    ASSERT_TRUE(qobject_cast<MesajEkran*>(nav.mevcut()));
    nav.pop();

    auto g = YuzenDugmeServis::inst().mesajDugmeGoster(false);
    bekleGorev(g);
    // The button's widget may appear after the service's task has ended, so the test waits for it.
    ASSERT_TRUE(kosulGerceklesene([&] { return kok.mesajDugmesi() != nullptr; }, 30000));
    auto tikla = YuzenDugmeServis::inst().mesajDugmeTiklandi();
    bekleGorev(tikla);
    ASSERT_TRUE(qobject_cast<MesajEkran*>(nav.mevcut()));
    nav.pop();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    // Two fingers swiping down: the screenshot goes through the annotation screen, then the chat opens.
    IkiParmakListener::sifirla();
    QPointingDevice* dokunmatik = QTest::createTouchDevice();
    QTest::touchEvent(&kok, dokunmatik).press(0, {200, 300}).press(1, {400, 400});
    // Both fingers move 10 px down, between the limits of 8 and 25 that the gesture test shows.
    QTest::touchEvent(&kok, dokunmatik).move(0, {200, 310}).move(1, {400, 410});
    QTest::touchEvent(&kok, dokunmatik).release(0, {200, 310}).release(1, {400, 410});
    ASSERT_TRUE(kosulGerceklesene([&] { return nav.mevcut() && nav.mevcut()->objectName() == "ResimCizimEkran"; }, 30000));
    auto* cizim = qobject_cast<ResimCizimEkran*>(nav.mevcut());
    ASSERT_TRUE(kosulGerceklesene([&] { return cizim->c()->isHazir(); }, 30000));
    // The picture covers the screens' container, not the whole window, and is in device pixels: at
    // a ratio of 2 it would be twice as wide and high.
    EXPECT_EQ(cizim->c()->editor->resim.size(), kok.kap()->size() * kok.devicePixelRatioF());
    // Leaving the annotation without sending still leads on to the chat, but uploads nothing.
    nav.pop();
    ASSERT_TRUE(kosulGerceklesene([&] { return qobject_cast<MesajEkran*>(nav.mevcut()) != nullptr; }, 30000));
    EXPECT_TRUE(servis->talepler(MesajServis::sayfa, 2).empty());
    // The root window is a local object. Its screens and their pending deletions are finished
    // here, before it is destroyed at the end of the scope.
    nav.temizle();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// The floating layers keep to strips at the side edges that the screens leave free, so a row's
// arrow at the right edge stays clickable; the message button counts the unread messages.
TEST_F(MesajTest, TheFloatingButtonCoversNothingAndCountsTheUnread)
{
    nav.temizle();
    UygulamaKoku kok;
    kok.resize(700, 900);
    nav.kaydet("bos", [] { return new EkranBase; });
    nav.hepsiniDegistir("bos");
    kok.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&kok));
    // A widget counts as free when its rectangle does not overlap the container of the screens at
    // all.
    const auto serbest = [&](QWidget* w) {
        const QRect kap = kok.kap()->geometry();
        return !kap.intersects(w->geometry());
    };
    auto g = YuzenDugmeServis::inst().mesajDugmeGoster(false);
    bekleGorev(g);
    ASSERT_TRUE(kosulGerceklesene([&] { return kok.mesajDugmesi() != nullptr; }, 30000));
    YuzenDugme* d = kok.mesajDugmesi();
    EXPECT_FALSE(d->isSolda());
    EXPECT_TRUE(serbest(d));
    // The window may have no assistant, so its place is checked only when it is there.
    if (kok.asistan()) {
        EXPECT_TRUE(serbest(kok.asistan()));
    }
    // The point where a row's arrow lies, at the screens' right edge by the button, is the screen's.
    const QPoint ok(kok.kap()->geometry().right() - 10, d->geometry().center().y());
    // childAt() gives the topmost widget at the point. A floating layer lying over the row would
    // be returned instead of the container or one of its children.
    EXPECT_TRUE(kok.kap()->isAncestorOf(kok.childAt(ok)) || kok.childAt(ok) == kok.kap()) << ok.x();

    // The count badge: hidden at 0, the number from 1.
    ASSERT_TRUE(d->rozet());
    EXPECT_FALSE(d->rozet()->rozetGorunur());
    // The count is changed at the service and not at the button, so the link between the two is
    // tested as well.
    MesajServis::inst().okunmamisMesajSayisi.set(12);
    EXPECT_TRUE(d->rozet()->rozetGorunur());
    EXPECT_EQ(d->rozet()->rozetMetni(), "12");
    MesajServis::inst().okunmamisMesajSayisi.set(0);
    EXPECT_FALSE(d->rozet()->rozetGorunur());

    // Dropped in the left half it keeps to the left strip, which the screens then leave free.
    d->birak({200, 500});
    EXPECT_TRUE(d->isSolda());
    // 200 lies left of the middle of the 700 px window, so the button goes to the left strip: x
    // becomes 20, while the height of 500 is kept.
    EXPECT_EQ(d->dugmeKonumu(), QPointF(20, 500));
    EXPECT_TRUE(serbest(d));
    auto k = YuzenDugmeServis::inst().mesajDugmeKapat();
    bekleGorev(k);
    ASSERT_TRUE(kosulGerceklesene([&] { return kok.mesajDugmesi() == nullptr; }, 30000));
    // With the button gone the screens take the left strip back and begin at 0 again.
    EXPECT_EQ(kok.kap()->geometry().left(), 0);
    nav.temizle();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// The screenshot without two fingers: the help menu's entry and the keyboard shortcut both take
// it through the annotation screen to the chat.
TEST_F(MesajTest, TheHelpMenuAndTheShortcutTakeAScreenshot)
{
    nav.temizle();
    UygulamaKoku kok;
    kok.resize(700, 900);
    nav.kaydet("bos", [] { return new EkranBase; });
    nav.hepsiniDegistir("bos");
    kok.show();
    kok.activateWindow();
    // Qt handles a window's shortcuts only while that window is active, so being shown is not
    // enough here.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&kok));
    IkiParmakListener::aktif = true;
    const auto cizimAcik = [&] { return nav.mevcut() && nav.mevcut()->objectName() == "ResimCizimEkran"; };

    YardimSolMenuWidget menu;
    SolMenuSatiri* alinti = nullptr;
    // The label goes on after the name with the key combination, so its beginning is compared and
    // not the whole text.
    for (SolMenuSatiri* s : menu.satirlar())
        if (s->metin().startsWith(DilGenel::inst().ekranAlintisi()))
            alinti = s;
    ASSERT_TRUE(alinti);
    EXPECT_TRUE(alinti->metin().contains(UygulamaKoku::ekranAlintisiKisayolu().toString(QKeySequence::NativeText)));
    alinti->tikla();
    ASSERT_TRUE(kosulGerceklesene(cizimAcik, 3000));
    nav.pop();
    ASSERT_TRUE(kosulGerceklesene([&] { return qobject_cast<MesajEkran*>(nav.mevcut()) != nullptr; }, 30000));
    // Back to the empty screen, so that the chat found after the shortcut cannot be the one opened
    // from the menu.
    nav.hepsiniDegistir("bos");
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    // Waits until the listener is armed again before the second screenshot is asked for.
    ASSERT_TRUE(kosulGerceklesene([] { return IkiParmakListener::aktif; }, 30000));
    nav.mevcut()->setFocus();
    // The key goes to the widget that has the focus, as a real one would, or to the window when
    // none has it.
    QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : &kok, Qt::Key_S,
                    Qt::ControlModifier | Qt::ShiftModifier);
    ASSERT_TRUE(kosulGerceklesene(cizimAcik, 3000));
    nav.pop();
    ASSERT_TRUE(kosulGerceklesene([&] { return qobject_cast<MesajEkran*>(nav.mevcut()) != nullptr; }, 30000));
    EXPECT_TRUE(servis->talepler(MesajServis::sayfa, 2).empty());
    nav.temizle();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}
