// The result sharing over the nets fixture with students that have phones: rows, phones and
// chat links, the send log, the report-card settings, the PDF itself and the screen.

#include "kagit_test_ortami.h"

#include "arayuz/ayar/ayar_servis.h"
#include "arayuz/ayar/dil/dil_genel.h"
#include "arayuz/ayar/genel_ayar.h"
#include "arayuz/io/kutu/genel_hive_servis.h"
#include "arayuz/motor/kanal_adlari.h"
#include "arayuz/widget/ayar/ayar_widgetlari.h"
#include "arayuz/widget/kok/uygulama_koku.h"
#include "morvena/core/dil.h"
#include "morvena/view/kagit/kagit_liste_controller.h"
#include "morvena/view/kagit/kagit_liste_ekran.h"
#include "morvena/view/kagit/paylas/ogrenci_sonuclarini_paylas_ekran.h"
#include "morvena/view/sinav/sinav_liste_controller.h"
#include "morvenamodel/model/sms_gonderim/sms_gonderim_db_tablo.h"

#include "destek/ekran_test_ortami.h"
#include "destek/kosul_bekle.h"
#include "destek/sinav_fixture.h"
#include "destek/test_kanal_tasiyici.h"
#include "dokuman_test_arac.h"

#include <QDir>
#include <QFrame>
#include <QLabel>
#include <QProcess>
#include <QTemporaryFile>
#include <QTest>
#include <QToolButton>
#include <QUrl>
#include <QUrlQuery>

#include <gtest/gtest.h>

namespace {

using SpSatir = OgrenciSonuclariniPaylasController::Oge;

// Answers the sheet picture and, unless told to render, the card in place of the worker.
class SonucPaylasTestController : public OgrenciSonuclariniPaylasController {
public:
    // One recorded request for a sheet picture, kept so that tests can check what the settings
    // made the controller ask for.
    struct ResimIstegi {
        bool isFotograf;
        bool isCevapAnahtari;
        int64_t kagit;
    };
    // sahte answers fixed bytes at once, gercek passes the document on to the base class, and bos
    // plays a worker that returns nothing.
    enum class Pdf { sahte, gercek, bos };

    std::vector<ResimIstegi> resimIstekleri;
    std::optional<QByteArray> resim;
    Pdf pdf = Pdf::sahte;

protected:
    QCoro::Task<std::optional<QByteArray>> _kagitResmi(bool isFotograf, bool isCevapAnahtari, KagitEntity kagit) override
    {
        // Recorded before any answer is chosen, so the count is right even when no picture comes
        // back. The id is read here because the paper is moved away below.
        resimIstekleri.push_back({isFotograf, isCevapAnahtari, kagit.a});
        if (resim)
            co_return resim;
        // The qualified call reaches the base implementation; an unqualified one would come back
        // to this override and never end.
        auto t = OgrenciSonuclariniPaylasController::_kagitResmi(isFotograf, isCevapAnahtari, std::move(kagit));
        co_return co_await t;
    }
    QCoro::Task<std::optional<QByteArray>> _pdfOlustur(PdfDokuman dokuman) override
    {
        if (pdf == Pdf::bos)
            co_return std::nullopt;
        if (pdf == Pdf::sahte)
            co_return QByteArray("%PDF-1.4 test");
        auto t = OgrenciSonuclariniPaylasController::_pdfOlustur(std::move(dokuman));
        co_return co_await t;
    }
};

// Lists the images inside a PDF through the pdfimages tool, one entry per image, so the size of
// the list is the number of images.
QStringList sonucPaylasPdfResimleri(const QByteArray& pdf)
{
    QTemporaryFile f;
    if (!f.open())
        return {};
    f.write(pdf);
    // The tool is another process and reads the file from disk, so the buffered bytes have to be
    // written out before it starts.
    f.flush();
    QProcess p;
    p.start(QStringLiteral("pdfimages"), {QStringLiteral("-list"), f.fileName()});
    p.waitForFinished(20000);
    QStringList satirlar = QString::fromUtf8(p.readAllStandardOutput()).split('\n', Qt::SkipEmptyParts);
    // The listing opens with a title line and a dashed line; dropping two leaves an empty list for
    // a PDF without images.
    return satirlar.mid(2);
}

// Three papers written in SetUp join the six of the exam fixture, so a screen over the whole exam
// shows nine rows. Tests that count rows depend on this sum.
class SonucPaylasTest : public KagitTestOrtami {
protected:
    void SetUp() override
    {
        KagitTestOrtami::SetUp();
        dilYukle();
        // Filled after the base SetUp, which opens the database that the ids in f refer to.
        f = SinavFixture::deneme1();
        // The country code goes in front of the stored number in chat links: 90 and 5321234567
        // become 905321234567.
        GenelAyar::inst().ayarServis().setTelefonUlkeKodu(QStringLiteral("90"));
        // Student 7 with a valid mother's phone, a short father's phone and an eleven-digit own phone.
        auto yedi = ogrenciEkle(f.okulId, QStringLiteral("Yedi Yıldız"), 7, QStringLiteral("9-A"));
        yedi->g = QStringLiteral("5321234567");
        yedi->h = QStringLiteral("532123456");
        yedi->k = QStringLiteral("53212345678");
        // ogrenciEkle stores the student without phones, so they need this second write to be in
        // the table when a controller loads.
        ASSERT_TRUE(Veritabani::inst().ogrenci().guncelle(*yedi));
        // The paper's name differs from the student's on purpose of the checks: it tells the two
        // apart, and its "&", "#" and "?" have to survive in links and be handled in file names.
        yediKagit = kagitYaz(QStringLiteral("007"), QStringLiteral("Yedi & Yıldız #?"), QStringLiteral("9-A"));
        // Two papers of one number and class, no student behind them.
        kagitYaz(QStringLiteral("55"), QStringLiteral("Ela Bir"), QStringLiteral("10-A"));
        kagitYaz(QStringLiteral("55"), QStringLiteral("Ela İki"), QStringLiteral("10-A"));
        // Platform calls such as the folder picker and opening a link go to this test transport,
        // where a test can set the replies and read what was asked.
        kanal = TestKanalTasiyici::kur();
        ekran = std::make_unique<EkranTestOrtami>();
        ekran->bosEkranAc();
        OgrenciSonuclariniPaylasEkran::kaydet();
    }
    void TearDown() override
    {
        // The order matters: the screens go first, while the channel and the database they may use
        // still exist, and the base closes the database last.
        ekran.reset();
        PlatformKanal::setTasiyici({});
        KagitTestOrtami::TearDown();
    }
    static void dilYukle()
    {
        // Emptied before adding, so Turkish is the one stored language whatever an earlier test
        // left in the box.
        GenelHiveServis::_dilAyar().clear();
        GenelHiveServis::_dilAyar().add(DilAyar(QStringLiteral("tr")));
        // The application's own texts are attached before the load, and the load is awaited,
        // because tests compare notifications with these texts.
        GenelAyar::inst().dil = &Dil::inst();
        auto t = GenelAyar::inst().dilCevirileriniYukle(DilAyar(QStringLiteral("tr")), false);
        QCoro::waitFor(t);
    }
    // A scored-looking paper of both courses.
    int64_t kagitYaz(const QString& numara, const QString& ad, std::optional<QString> sinif)
    {
        KagitEntity p;
        p.c = f.sinav->a;
        p.d = ad;
        p.e = std::move(sinif);
        p.f = numara;
        p.k = f.formId;
        SonucEntity m;
        m.c = f.sinav->a;
        m.e = f.matematikId;
        // The figures below agree with this text: five 0, two 1 and three -1 give 5, 2 and 3, and
        // 5 - 2/4 gives 4.5. Change them together.
        m.f = QStringLiteral("0,0,0,0,0,1,1,-1,-1,-1");
        m.g = 5;
        m.h = 2;
        m.k = 3;
        m.l = 4.5;
        SonucEntity t;
        // The same pattern for the second course: three 0, one 1 and one -1 give 3, 1 and 1, and 3
        // - 1/4 gives 2.75.
        t.c = f.sinav->a;
        t.e = f.turkceId;
        t.f = QStringLiteral("0,0,0,1,-1");
        t.g = 3;
        t.h = 1;
        t.k = 1;
        t.l = 2.75;
        p.sonuclar = {m, t};
        EXPECT_TRUE(Veritabani::inst().kagit().ekle(p));
        return p.a;
    }
    // Starts the controller and returns once it has loaded, so satirlar can be read at once.
    // Without a list the whole exam is loaded; with one, just the papers given.
    void yukle(SonucPaylasTestController& c, std::optional<std::vector<KagitEntity>> kagitlar = std::nullopt)
    {
        c.baslat(OgrenciSonuclariniPaylasControllerArgument{f.sinav, std::move(kagitlar)});
        QCoro::waitFor(c.yuklendi());
    }
    static SpSatir bul(const SonucPaylasTestController& c, const QString& ad)
    {
        // Compares the name on the paper, not the student's, and returns the first match. A miss
        // records a failure and gives null without stopping the test.
        for (const SpSatir& s : c.satirlar)
            if (s->kagit.d == ad)
                return s;
        ADD_FAILURE() << "no row " << ad.toStdString();
        return nullptr;
    }
    void klasoruKabulEt(const QString& klasor)
    {
        // The picker replies with an array of paths; one path means a chosen folder, while an
        // empty array plays a cancelled choice.
        kanal->cevapla(KanalAdlari::dosyaSecici, "klasorSec",
                       [klasor](const nlohmann::ordered_json&) { return nlohmann::ordered_json::array({klasor.toStdString()}); });
        kanal->cevapla(KanalAdlari::url, "klasorAc", [](const nlohmann::ordered_json&) { return nullptr; });
    }
    // Reads the table itself, so a test can compare what was stored with the list the controller
    // keeps in memory.
    std::vector<SmsGonderimEntity> kayitlar() const { return Veritabani::inst().smsGonderim().listeleFromSinav(f.sinav->a); }
    // Picks out the warnings alone, so notifications of another kind do not disturb the counts.
    // Entries pile up until a test clears bildirimler.
    QStringList uyarilar() const
    {
        QStringList s;
        for (const auto& [tur, metin] : ekran->bildirimler)
            if (tur == ServisBildirim::Tur::uyari)
                s << metin;
        return s;
    }
    static const DilGenel& g() { return DilGenel::inst(); }

    SinavFixture f;
    // The id of the "007" paper, used to recognise it in rows, log records and picture requests.
    int64_t yediKagit = 0;
    std::shared_ptr<TestKanalTasiyici> kanal;
    // Held by pointer so that SetUp can build it after the channel is installed and TearDown can
    // destroy it before the channel is removed.
    std::unique_ptr<EkranTestOrtami> ekran;
};

TEST_F(SonucPaylasTest, RowsOfTheExam)
{
    SonucPaylasTestController c;
    yukle(c);
    // Number texts sorted as texts.
    QStringList numaralar;
    for (const SpSatir& s : c.satirlar)
        numaralar << s->kagit.f;
    // As texts "1010" comes before "202", because "1" sorts before "2", and "007" comes first.
    // Both papers numbered 55 keep a row of their own.
    EXPECT_EQ(numaralar, QStringList({"007", "1010", "1204", "202", "305", "55", "55", "707", "912"}));

    struct Durum {
        const char* ad;
        const char* ogrenci;  // "" when no student matches
        const char* sinif;
    };
    const Durum durumlar[] = {
        {"Yedi & Yıldız #?", "Yedi Yıldız", "9-A"},
        {"Ela Bir", "", "10-A"},
        {"Ela İki", "", "10-A"},
        {"Övarbun Yıvdıztop", "Övarbun Yıvdıztop", ""},
        {"Cavrelk Dimorvu", "Cavrelk Dimorvu", "9-A"},
    };
    for (const Durum& d : durumlar) {
        SCOPED_TRACE(d.ad);
        const SpSatir s = bul(c, QString::fromUtf8(d.ad));
        ASSERT_TRUE(s);
        // The paper "007" is matched with student 7 here, although the student picker does not
        // count it as that student's paper. An unmatched row has an empty student name.
        EXPECT_EQ(s->ogrenci.d, QString::fromUtf8(d.ogrenci));
        // Each paper its own card, also where two share one number.
        EXPECT_EQ(s->rapor.adSoyad.value_or(QString()), QString::fromUtf8(d.ad));
        EXPECT_EQ(s->rapor.numara.value_or(QString()), s->kagit.f);
        EXPECT_EQ(s->rapor.sinif.value_or(QString()), QString::fromUtf8(d.sinif));
        EXPECT_FALSE(s->rapor.dersler.empty());
    }
    EXPECT_EQ(c.ulkeKodu, "90");
    // Nine cards were prepared, yet the worker was started a single time.
    EXPECT_EQ(c.isciBaslatmaSayisi, 1);
    EXPECT_TRUE(uyarilar().isEmpty());
}

TEST_F(SonucPaylasTest, TwoPapersAlikeInEverythingTakeTwoRecords)
{
    // SetUp already wrote one paper with this number, name, class and answers, so the two differ
    // in nothing but their id. Matching cards by content alone would leave one row without its
    // own.
    kagitYaz(QStringLiteral("55"), QStringLiteral("Ela Bir"), QStringLiteral("10-A"));
    SonucPaylasTestController c;
    yukle(c);
    int ayni = 0;
    for (const SpSatir& s : c.satirlar)
        if (s->kagit.d == "Ela Bir") {
            ++ayni;
            EXPECT_EQ(s->rapor.adSoyad.value_or(QString()), "Ela Bir");
        }
    EXPECT_EQ(ayni, 2);
}

TEST_F(SonucPaylasTest, OnePaperFromThePaperList)
{
    // Reads the paper back by its id; the dereference relies on SetUp having stored it.
    KagitEntity k = *Veritabani::inst().kagit().getirFromUid(yediKagit);
    SonucPaylasTestController c;
    yukle(c, std::vector<KagitEntity>{k});
    // One row out of nine papers: a given list replaces the exam's papers and is not added to
    // them.
    ASSERT_EQ(c.satirlar.size(), 1u);
    EXPECT_EQ(c.satirlar[0]->kagit.a, yediKagit);
    EXPECT_EQ(c.satirlar[0]->rapor.adSoyad.value_or(QString()), k.d);
}

TEST_F(SonucPaylasTest, WithoutTheArgumentNothingLoads)
{
    SonucPaylasTestController c;
    c.baslat();
    // The load has to finish even when it is refused, or this wait would not return; the
    // controller must also not stay busy.
    QCoro::waitFor(c.yuklendi());
    EXPECT_TRUE(c.satirlar.empty());
    EXPECT_EQ(c.isciBaslatmaSayisi, 0);
    EXPECT_FALSE(c.mesgul());
    // Stops the test here when there is no notification, since back() on an empty list is
    // undefined.
    ASSERT_FALSE(ekran->bildirimler.empty());
    EXPECT_EQ(ekran->bildirimler.back(),
              std::make_pair(ServisBildirim::Tur::hata, QStringLiteral("OgrenciSonuclariniPaylasControllerArgument null")));
}

TEST_F(SonucPaylasTest, PhonesAndChatLinks)
{
    kanal->adresAcmayiKabulEt();
    SonucPaylasTestController c;
    yukle(c);
    const SpSatir yedi = bul(c, "Yedi & Yıldız #?");
    const SpSatir yok = bul(c, "Ela Bir");
    struct Durum {
        const char* ad;
        // The number of digits a phone must have, written to the settings before each case.
        int uzunluk;  // global setting 24
        SpSatir satir;
        SonucPaylasimType tur;
        bool gecerli;
        const char* yol;  // the link's path, "" when nothing opens
    };
    // A number is valid when its length equals the setting. The eleven-digit own phone therefore
    // fails at 10 and passes at 11, where 90 and 53212345678 give 9053212345678, and the mother's
    // ten digits do the reverse.
    const Durum durumlar[] = {
        {"mother, ten digits", 10, yedi, SonucPaylasimType::whatsappAnne, true, "905321234567"},
        {"father, nine characters", 10, yedi, SonucPaylasimType::whatsappBaba, false, ""},
        {"own, eleven at length 10", 10, yedi, SonucPaylasimType::whatsappOgrenci, false, ""},
        {"own, eleven at length 11", 11, yedi, SonucPaylasimType::whatsappOgrenci, true, "9053212345678"},
        {"mother at length 11", 11, yedi, SonucPaylasimType::whatsappAnne, false, ""},
        {"no student", 10, yok, SonucPaylasimType::whatsappAnne, false, ""},
        {"no student, student", 10, yok, SonucPaylasimType::whatsappOgrenci, false, ""},
    };
    for (const Durum& d : durumlar) {
        SCOPED_TRACE(d.ad);
        // Set after the rows were loaded, so the check has to read the current setting and not a
        // value kept from loading.
        GenelAyar::inst().ayarServis().setTelefonUzunluk(d.uzunluk);
        EXPECT_EQ(d.satir->isNumaraGecerli(d.tur), d.gecerli);
        // The transport keeps all opened addresses, so each case compares with the count before
        // its own call.
        const size_t once = kanal->acilanAdresler().size();
        ekran->bildirimler.clear();
        QCoro::waitFor(c.onPaylas(d.satir, d.tur));
        const auto acilan = kanal->acilanAdresler();
        // An invalid number still goes through onPaylas, which must give exactly one warning and
        // open nothing.
        if (!d.gecerli) {
            EXPECT_EQ(acilan.size(), once);
            EXPECT_EQ(uyarilar(), QStringList({g().itemGecersiz(g().telefon())}));
            continue;
        }
        ASSERT_EQ(acilan.size(), once + 1);
        const QUrl url(QString::fromStdString(acilan.back()));
        EXPECT_EQ(url.scheme(), "https");
        EXPECT_EQ(url.path(), QStringLiteral("/") + QString::fromLatin1(d.yol));
        // The message arrives whole, "&", "#" and "?" included.
        EXPECT_EQ(QUrlQuery(url).queryItemValue(QStringLiteral("text"), QUrl::FullyDecoded),
                  QStringLiteral("Deneme 1 Yedi & Yıldız #? ") + Dil::inst().ogrenciSonuclari());
        EXPECT_TRUE(uyarilar().isEmpty());
    }
    // A plain share has no phone to check and answers false, while the general chat needs no
    // stored phone and is valid even for a row without a student.
    EXPECT_FALSE(yedi->isNumaraGecerli(SonucPaylasimType::paylasim));
    EXPECT_TRUE(yok->isNumaraGecerli(SonucPaylasimType::whatsapp));
    // The card waits in the private temporary folder under one safe name.
    EXPECT_TRUE(QDir(FileHelper::geciciDizin()).entryList(QDir::Files).contains(
        FileHelper::guvenliAd(QStringLiteral("Deneme 1 Yedi & Yıldız #? ") + Dil::inst().ogrenciSonuclari() + ".pdf")));
}

TEST_F(SonucPaylasTest, EachDeliveredShareIsLogged)
{
    kanal->adresAcmayiKabulEt();
    // With length 11 the student's own phone passes as stored; the parents' numbers are replaced
    // below to pass as well.
    GenelAyar::inst().ayarServis().setTelefonUzunluk(11);
    QTemporaryDir hedef;
    klasoruKabulEt(hedef.path());
    SonucPaylasTestController c;
    yukle(c);
    auto yedi = bul(c, "Yedi & Yıldız #?");
    // Changed in the loaded row and not in the table. The row is held by pointer, so the
    // controller sees the new numbers.
    yedi->ogrenci.g = QStringLiteral("53212345670");
    yedi->ogrenci.h = QStringLiteral("53212345671");
    // These codes are stored in the log and read back when the screen opens again, so changing one
    // would detach older records from their channel.
    const std::pair<SonucPaylasimType, int64_t> durumlar[] = {
        {SonucPaylasimType::paylasim, 3},
        {SonucPaylasimType::whatsappAnne, 5},
        {SonucPaylasimType::whatsappBaba, 6},
        {SonucPaylasimType::whatsappOgrenci, 7},
    };
    for (const auto& [tur, logTuru] : durumlar) {
        SCOPED_TRACE(logTuru);
        QCoro::waitFor(c.onPaylas(yedi, tur));
        const auto k = kayitlar();
        ASSERT_FALSE(k.empty());
        EXPECT_EQ(k.back().e, logTuru);
        // The log keeps the paper's id as text, hence the conversion before comparing.
        EXPECT_EQ(k.back().d, QString::number(yediKagit));
        EXPECT_EQ(k.back().c, f.sinav->a);
        EXPECT_GT(k.back().f, 0);
        EXPECT_EQ(c.getGonderimler(*yedi, tur).size(), 1u);
    }
    // The table and the controller's own list must grow together, by one record per delivered
    // share.
    EXPECT_EQ(kayitlar().size(), 4u);
    EXPECT_EQ(c.gonderimler.size(), 4u);
    // The share-or-save dialog wrote the card under the exam's, the paper's and the report's names.
    EXPECT_EQ(QDir(hedef.path()).entryList(QDir::Files),
              QStringList({FileHelper::guvenliAd(QStringLiteral("Deneme 1 Yedi & Yıldız #? ") +
                                                 Dil::inst().ogrenciSonuclari() + ".pdf")}));
    // The worker was started once, at load, for all shares.
    EXPECT_EQ(c.isciBaslatmaSayisi, 1);
    EXPECT_FALSE(c.mesgul());
}

TEST_F(SonucPaylasTest, UndeliveredSharesLogNothing)
{
    SonucPaylasTestController c;
    yukle(c);
    const SpSatir yedi = bul(c, "Yedi & Yıldız #?");
    struct Durum {
        const char* ad;
        std::function<void()> hazirla;
        SonucPaylasimType tur;
    };
    // The order of the cases matters. Replies and c.pdf stay set from one case to the next, so the
    // two with a working PDF come first, and once bos is set it holds for the rest.
    const Durum durumlar[] = {
        {"folder choice cancelled",
         [&] {
             kanal->cevapla(KanalAdlari::dosyaSecici, "klasorSec",
                            [](const nlohmann::ordered_json&) { return nlohmann::ordered_json::array(); });
         },
         SonucPaylasimType::paylasim},
        {"link refused",
         [&] {
             // The platform says the link can be opened and then fails to open it, so the outcome
             // of the opening itself has to decide about the log.
             kanal->cevapla(KanalAdlari::url, "acilabilir", [](const nlohmann::ordered_json&) { return true; });
             kanal->cevapla(KanalAdlari::url, "ac", [](const nlohmann::ordered_json&) { return false; });
         },
         SonucPaylasimType::whatsappAnne},
        {"worker without bytes, dialog",
         [&] {
             c.pdf = SonucPaylasTestController::Pdf::bos;
             klasoruKabulEt(QDir::tempPath());
         },
         SonucPaylasimType::paylasim},
        {"worker without bytes, chat",
         [&] {
             c.pdf = SonucPaylasTestController::Pdf::bos;
             kanal->adresAcmayiKabulEt();
         },
         SonucPaylasimType::whatsappAnne},
    };
    for (const Durum& d : durumlar) {
        SCOPED_TRACE(d.ad);
        d.hazirla();
        ekran->bildirimler.clear();
        const size_t acilan = kanal->acilanAdresler().size();
        // Messages pile up over the cases, so the folder choices so far are counted and compared
        // again after the share.
        const size_t klasorSecimi = std::count_if(kanal->mesajlar().begin(), kanal->mesajlar().end(),
                                                  [](const auto& m) { return m.metot == "klasorSec"; });
        QCoro::waitFor(c.onPaylas(yedi, d.tur));
        // Must hold after each case: a record means that the card was delivered, and none of these
        // attempts got that far.
        EXPECT_TRUE(kayitlar().empty());
        EXPECT_TRUE(c.gonderimler.empty());
        // An unopened link also names the address to open by hand.
        ASSERT_EQ(uyarilar().size(), 1);
        EXPECT_TRUE(uyarilar()[0].startsWith(g().islemGerceklestirilemedi()));
        EXPECT_FALSE(c.mesgul());
        if (c.pdf == SonucPaylasTestController::Pdf::bos) {
            // Nothing offered at all.
            EXPECT_EQ(kanal->acilanAdresler().size(), acilan);
            EXPECT_EQ(size_t(std::count_if(kanal->mesajlar().begin(), kanal->mesajlar().end(),
                                           [](const auto& m) { return m.metot == "klasorSec"; })),
                      klasorSecimi);
        }
    }
}

TEST_F(SonucPaylasTest, HistoryOfAChannel)
{
    QTemporaryDir hedef;
    klasoruKabulEt(hedef.path());
    SonucPaylasTestController c;
    yukle(c);
    const SpSatir yedi = bul(c, "Yedi & Yıldız #?");
    // None yet: the warning, no dialog.
    QCoro::waitFor(c.gonderildiBilgisi(c.getGonderimler(*yedi, SonucPaylasimType::paylasim)));
    EXPECT_EQ(uyarilar(), QStringList({g().itemBulunmuyor(g().kayit())}));
    EXPECT_TRUE(ekran->dialog->istekler().empty());

    QCoro::waitFor(c.onPaylas(yedi, SonucPaylasimType::paylasim));
    QCoro::waitFor(c.onPaylas(yedi, SonucPaylasimType::paylasim));
    const auto kayit = c.getGonderimler(*yedi, SonucPaylasimType::paylasim);
    ASSERT_EQ(kayit.size(), 2u);
    EXPECT_TRUE(c.getGonderimler(*yedi, SonucPaylasimType::whatsappAnne).empty());
    // Records belong to one paper and one channel, so two shares of one row show up neither under
    // its other channels nor on another row.
    EXPECT_TRUE(c.getGonderimler(*bul(c, "Ela Bir"), SonucPaylasimType::paylasim).empty());
    // The acceptance is prepared before the call, because waitFor does not return until the
    // coroutine with the dialog has ended.
    ekran->dialog->kabulEt();
    QCoro::waitFor(c.gonderildiBilgisi(kayit));
    ASSERT_EQ(ekran->dialog->istekler().size(), 1u);
    // The dialog lists one option per record, here two for the two shares.
    EXPECT_EQ(ekran->dialog->istekler()[0].secenekler.size(), 2);

    // Read back from the table when the screen opens again.
    SonucPaylasTestController yeni;
    yukle(yeni);
    EXPECT_EQ(yeni.getGonderimler(*bul(yeni, "Yedi & Yıldız #?"), SonucPaylasimType::paylasim).size(), 2u);
}

TEST_F(SonucPaylasTest, SheetPictureSettings)
{
    QTemporaryDir hedef;
    klasoruKabulEt(hedef.path());
    struct Durum {
        const char* ad;
        bool resimEkle;    // 22
        bool anahtar;      // 13
        bool onizleme;     // 36
        bool istendi;
        bool fotograf;
    };
    // The first switch decides whether a picture is asked for at all. The preview switch turns the
    // photograph into the rendered form, and the answer key switch is passed on unchanged in both.
    // Where nothing is asked for, the last column is not checked.
    const Durum durumlar[] = {
        {"defaults", true, true, false, true, true},
        {"22 off", false, true, false, false, false},
        {"36 on", true, true, true, true, false},
        {"13 off", true, false, false, true, true},
    };
    SonucPaylasTestController c;
    yukle(c);
    const SpSatir yedi = bul(c, "Yedi & Yıldız #?");
    for (const Durum& d : durumlar) {
        SCOPED_TRACE(d.ad);
        // All three settings are written in each case, so none carries over from the case before.
        // The controller was loaded earlier and must read them at the moment of sharing.
        kagit::Ayar a;
        a.isKarneRaporKagitResmiEkle(d.resimEkle);
        a.isCevapAnahtariniIsaretle(d.anahtar);
        a.isFormOnizlemeModu(d.onizleme);
        // Leaves just the requests of this case in the list, so index 0 below is its own.
        c.resimIstekleri.clear();
        QCoro::waitFor(c.onPaylas(yedi, SonucPaylasimType::paylasim));
        ASSERT_EQ(c.resimIstekleri.size(), d.istendi ? 1u : 0u);
        if (d.istendi) {
            EXPECT_EQ(c.resimIstekleri[0].isFotograf, d.fotograf);
            EXPECT_EQ(c.resimIstekleri[0].isCevapAnahtari, d.anahtar);
            EXPECT_EQ(c.resimIstekleri[0].kagit, yediKagit);
        }
    }
    EXPECT_EQ(c.isciBaslatmaSayisi, 1);
}

TEST_F(SonucPaylasTest, TheSharedFileIsTheReportCard)
{
    QTemporaryDir hedef;
    klasoruKabulEt(hedef.path());
    struct Durum {
        const char* ad;
        bool resimEkle;
        int resimler;
    };
    // With 36 on the picture is the rendered form, so it exists without a stored photograph.
    const Durum durumlar[] = {{"with the sheet", true, 1}, {"without", false, 0}};
    kagit::Ayar().isFormOnizlemeModu(true);
    SonucPaylasTestController c;
    c.pdf = SonucPaylasTestController::Pdf::gercek;
    yukle(c);
    const SpSatir yedi = bul(c, "Yedi & Yıldız #?");
    // Both cases write to this one name, so the second share has to replace the first file; the
    // old one would still contain a picture.
    const QString dosya = hedef.path() + QLatin1Char('/') +
                          FileHelper::guvenliAd(QStringLiteral("Deneme 1 Yedi & Yıldız #? ") +
                                                Dil::inst().ogrenciSonuclari() + ".pdf");
    for (const Durum& d : durumlar) {
        SCOPED_TRACE(d.ad);
        kagit::Ayar().isKarneRaporKagitResmiEkle(d.resimEkle);
        QCoro::waitFor(c.onPaylas(yedi, SonucPaylasimType::paylasim));
        QFile pdf(dosya);
        ASSERT_TRUE(pdf.open(QIODevice::ReadOnly));
        const QByteArray bayt = pdf.readAll();
        // Line breaks and runs of spaces in the extracted text become single spaces, so a name
        // broken over two lines is still found.
        const QString metin = pdfMetin(bayt).simplified();
        EXPECT_TRUE(metin.contains("Yedi & Yıldız #?")) << metin.toStdString();
        EXPECT_TRUE(metin.contains("Deneme 1"));
        // The exam has other papers too, and the card of one student must not carry another's
        // name.
        EXPECT_FALSE(metin.contains("Ela Bir"));
        EXPECT_EQ(sonucPaylasPdfResimleri(bayt).size(), qsizetype(d.resimler));
    }
    EXPECT_EQ(c.isciBaslatmaSayisi, 1);
}

TEST_F(SonucPaylasTest, TheSettingsSheet)
{
    SonucPaylasTestController c;
    yukle(c);
    ekran->dialog->kabulEt();
    QCoro::waitFor(c.ayarDialog());
    ASSERT_EQ(ekran->dialog->istekler().size(), 1u);
    const DialogIstek& istek = ekran->dialog->istekler()[0];
    EXPECT_EQ(istek.baslik, g().ayarlar());
    ASSERT_TRUE(istek.detay);
    QWidget kap;
    // The test dialog records the request without building its content, so the test calls the
    // factory itself. kap becomes the parent and owns what is built.
    QWidget* icerik = istek.detay(&kap);
    ASSERT_TRUE(icerik);
    std::vector<QWidget*> satirlar;
    // Children come in the order they were created, which is taken as the order of the rows; the
    // cast leaves out layouts and other objects that are not widgets.
    for (QObject* o : icerik->children())
        if (auto* w = qobject_cast<QWidget*>(o))
            satirlar.push_back(w);
    // Guards the fixed indexes 0 to 3 used below.
    ASSERT_GT(satirlar.size(), 8u);
    // The three paper settings first, then a line, then the report's groups each closed by a line.
    const QStringList basliklar{Dil::inst().kagitResminiPaylas(), Dil::inst().cevapAnahtariniIsaretle(), g().onizleme()};
    for (int i = 0; i < 3; ++i) {
        auto* satir = qobject_cast<AyarSatiri*>(satirlar[size_t(i)]);
        ASSERT_TRUE(satir) << i;
        EXPECT_EQ(satir->baslik(), basliklar[i]);
    }
    int cizgiler = 0;
    for (QWidget* w : satirlar)
        if (auto* f = qobject_cast<QFrame*>(w); f && f->frameShape() == QFrame::HLine)
            ++cizgiler;
    // One line after the paper settings and one after each of three report groups make four.
    EXPECT_EQ(cizgiler, 4);
    EXPECT_TRUE(qobject_cast<QFrame*>(satirlar[3]));
    // A change is stored at once.
    auto* gecis = qobject_cast<SwitchAyarWidget*>(satirlar[0]);
    ASSERT_TRUE(gecis);
    EXPECT_TRUE(gecis->deger());
    // The write is awaited and then read through a new kagit::Ayar, so the value comes from the
    // store and not from the switch.
    QCoro::waitFor(gecis->degistir(false));
    EXPECT_FALSE(kagit::Ayar().isKarneRaporKagitResmiEkle());
}

// ---------------------------------------------------------------- the screen

class SonucPaylasEkranTest : public SonucPaylasTest {
protected:
    // Turns a pushed screen into the expected type and waits until it has adet rows and is no
    // longer busy. The count alone is not enough, as rows can be there while work still runs.
    // Another screen type gives null.
    OgrenciSonuclariniPaylasEkran* bekle(EkranBase* e, size_t adet)
    {
        auto* p = qobject_cast<OgrenciSonuclariniPaylasEkran*>(e);
        EXPECT_TRUE(p);
        if (p) {
            EXPECT_TRUE(kosulGerceklesene([&] { return p->satirlar().size() == adet && !p->c()->mesgul(); }, 30000));
        }
        return p;
    }
};

TEST_F(SonucPaylasEkranTest, RowsWithTheirChannels)
{
    kanal->adresAcmayiKabulEt();
    auto* e = bekle(ekran->nav.push(OgrenciSonuclariniPaylasController::rota,
                                    OgrenciSonuclariniPaylasControllerArgument{f.sinav, std::nullopt}),
                    9);
    ASSERT_TRUE(e);
    // The screen is not shown in a window in this test, so isVisible would be false for any child;
    // isVisibleTo tells whether it would appear with its parent.
    EXPECT_FALSE(e->bosGorunum()->isVisibleTo(e));
    // The rows are sorted by number text, so "007" is in front.
    paylas::KagitWidget* yedi = e->satirlar().front();
    EXPECT_EQ(yedi->satir()->kagit.d, "Yedi & Yıldız #?");
    EXPECT_EQ(yedi->sinif()->text(), "9-A");
    ASSERT_EQ(yedi->kanallar().size(), 4u);
    for (paylas::SonucPaylasimWidget* k : yedi->kanallar()) {
        for (QToolButton* d : {k->paylasDugmesi(), k->gecmisDugmesi()}) {
            EXPECT_FALSE(d->accessibleName().isEmpty());
            EXPECT_EQ(d->focusPolicy(), Qt::StrongFocus);
        }
        // The dash stands for a channel with no share yet; the checks after the clicks rely on it
        // to see which channel changed.
        EXPECT_EQ(k->gecmisDugmesi()->text(), "–");
    }
    // The row of 707 has no class: empty, no placeholder.
    for (paylas::KagitWidget* w : e->satirlar())
        if (w->satir()->kagit.f == "707") {
            EXPECT_EQ(w->sinif()->text(), QString());
        }
    // The channels have a fixed order in which 1 is the mother and 2 the father. Her ten digits
    // are accepted, his nine are not.
    EXPECT_TRUE(yedi->kanallar()[1]->isGecerli());
    EXPECT_FALSE(yedi->kanallar()[2]->isGecerli());
    // The grey father's button only warns.
    yedi->kanallar()[2]->paylasDugmesi()->click();
    EXPECT_TRUE(kosulGerceklesene([&] { return !uyarilar().isEmpty(); }, 30000));
    EXPECT_EQ(uyarilar(), QStringList({g().itemGecersiz(g().telefon())}));
    // The mother's opens the chat; its history button then shows the clock.
    yedi->kanallar()[1]->paylasDugmesi()->click();
    // The click returns before the share is done, so the test waits for the history text to change
    // before it counts the opened links.
    EXPECT_TRUE(kosulGerceklesene([&] { return yedi->kanallar()[1]->gecmisDugmesi()->text() != "–"; }, 30000));
    EXPECT_EQ(kanal->acilanAdresler().size(), 1u);
    EXPECT_EQ(yedi->kanallar()[0]->gecmisDugmesi()->text(), "–");
}

TEST_F(SonucPaylasEkranTest, NoPapersShowTheNotice)
{
    auto* e = qobject_cast<OgrenciSonuclariniPaylasEkran*>(ekran->nav.push(
        OgrenciSonuclariniPaylasController::rota,
        OgrenciSonuclariniPaylasControllerArgument{f.sinav, std::vector<KagitEntity>{}}));
    ASSERT_TRUE(e);
    EXPECT_TRUE(kosulGerceklesene([&] { return e->bosGorunum()->isVisibleTo(e); }, 30000));
    EXPECT_TRUE(e->satirlar().empty());
}

// In a real window: the paper list's per-paper menu and the exam list open the screen.
class SonucPaylasPencereTest : public SonucPaylasEkranTest {
protected:
    void SetUp() override
    {
        SonucPaylasEkranTest::SetUp();
        // The base SetUp opened its empty screen in the plain container. The navigation is moved
        // into the real window and a new empty screen is opened there, below the ones under test.
        ekran->nav.setKap(kok.kap());
        ekran->bosEkranAc();
        kok.resize(1000, 700);
        kok.show();
        kok.activateWindow();
        // Visibility checks and key presses need a window that is shown and active, so no test
        // starts before that.
        EXPECT_TRUE(QTest::qWaitForWindowActive(&kok));
    }
    void TearDown() override
    {
        // kok is a member and lives longer than ekran, which the base TearDown destroys. The
        // screens are removed and the old container is put back first, so the navigation ends
        // without anything left in the window.
        ekran->nav.temizle();
        ekran->nav.setKap(&ekran->kap);
        SonucPaylasEkranTest::TearDown();
    }
    void resim(const QString& ad)
    {
        // The picture is for the eye only and nothing checks it: a moment for the drawing.
        QTest::qWait(120);
        const QString klasor = qEnvironmentVariable("MORVENA_EKRAN_KLASORU");
        // Without the environment variable no picture is written and the test needs no folder;
        // with it, a failed save counts as a failure.
        if (!klasor.isEmpty()) {
            EXPECT_TRUE(kok.grab().save(klasor + QLatin1Char('/') + ad + QStringLiteral(".png")));
        }
    }
    UygulamaKoku kok;
};

TEST_F(SonucPaylasPencereTest, FromThePaperListsMenu)
{
    KagitListeEkran::kaydet();
    auto* liste = qobject_cast<KagitListeEkran*>(
        ekran->nav.push(KagitListeController::rota, KagitListeControllerArgument{f.sinav, std::nullopt}));
    ASSERT_TRUE(liste);
    ASSERT_TRUE(kosulGerceklesene([&] { return liste->c()->liste().size() == 9; }, 30000));
    KagitListeController::Oge kagit;
    // Looked up by id, which is unique, while a number or a name can occur on several papers.
    for (const auto& k : liste->c()->liste())
        if (k->a == yediKagit)
            kagit = k;
    ASSERT_TRUE(kagit);
    liste->c()->sonucRaporunuPaylas(kagit);
    // bekle does not look for the screen again, so it must already be on top when
    // sonucRaporunuPaylas returns. One row is expected, since the menu belongs to one paper.
    auto* e = bekle(ekran->nav.mevcut(), 1);
    ASSERT_TRUE(e);
    EXPECT_TRUE(e->isVisible());
    EXPECT_EQ(e->window(), kok.window());
    EXPECT_EQ(e->satirlar().front()->satir()->kagit.a, yediKagit);
    resim(QStringLiteral("sonuc_paylas_tek"));
    // Alt and Left is the way back; the list below must be the same object as before and not a new
    // one.
    QTest::keyClick(e, Qt::Key_Left, Qt::AltModifier);
    EXPECT_TRUE(kosulGerceklesene([&] { return ekran->nav.mevcut() == liste; }, 30000));
}

TEST_F(SonucPaylasPencereTest, FromTheExamList)
{
    // The share entry of the exam's results menu: the second row.
    ekran->dialog->kabulEt({}, {1});
    SinavListeController sinavlar;
    QCoro::waitFor(sinavlar.itemDialogSonuclariPaylas(f.sinav));
    // The exam's menu names no papers, so the whole exam is shown with its nine rows.
    auto* e = bekle(ekran->nav.mevcut(), 9);
    ASSERT_TRUE(e);
    EXPECT_TRUE(e->isVisible());
    EXPECT_EQ(e->window(), kok.window());
    // Rows can be in the list before they are laid out and shown, so their visibility is waited
    // for and not checked once.
    EXPECT_TRUE(kosulGerceklesene([&] {
        for (paylas::KagitWidget* w : e->satirlar())
            if (!w->isVisible())
                return false;
        return true;
    }, 2000));
    resim(QStringLiteral("sonuc_paylas"));
    // The key is sent to a button inside a row and not to the screen, so closing has to work from
    // wherever the focus is.
    QTest::keyClick(e->satirlar().front()->kanallar().front()->paylasDugmesi(), Qt::Key_Escape);
    EXPECT_TRUE(kosulGerceklesene([&] { return qobject_cast<OgrenciSonuclariniPaylasEkran*>(ekran->nav.mevcut()) == nullptr; }, 30000));
}

}  // namespace
