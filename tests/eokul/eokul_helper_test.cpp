#include "eokul/view/eokul_helper.h"
#include "eokul/view/otomatik/ogrenci_secim_controller.h"
#include "eokul/view/otomatik/ogrenci_secim_ekran.h"

#include "arayuz/ayar/dil/dil_genel.h"
#include "arayuz/io/helper/bildirim.h"
#include "arayuz/motor/kanal_adlari.h"

#include "destek/ekran_test_ortami.h"
#include "eokul_test_ortami.h"

#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

namespace eokul {

namespace {

// Stands in for the page reader: fills the result it is handed, then closes.
class SahteAliciController : public ControllerBase {
public:
    // Set per screen by the route's factory, while the two fields below are static because the
    // test never holds the controller. They outlive each screen and need a reset by hand.
    std::function<void(EokulSonucData&, const EokulTalepData&)> doldur;
    static inline int acilis = 0;
    static inline std::optional<BilgiAliciControllerArgument> sonArguman;

protected:
    void onReady() override
    {
        ++acilis;
        if (const auto* a = argumentAs<BilgiAliciControllerArgument>()) {
            // Copying the argument keeps the shared result alive and comparable after the screen
            // is gone.
            sonArguman = *a;
            if (doldur)
                doldur(*a->eokulSonucData, a->eokulTalepData);
        }
        // Queued rather than called here, so that onReady returns before its own screen is closed.
        QTimer::singleShot(0, [] { Navigasyon::instance().pop(); });
    }
};

// Ownership of the controller passes to the screen first; the filler is then set through what
// controllerAta returns, ahead of onReady.
class SahteAliciEkran : public EkranBase {
public:
    explicit SahteAliciEkran(std::function<void(EokulSonucData&, const EokulTalepData&)> f)
    {
        controllerAta(std::make_unique<SahteAliciController>())->doldur = std::move(f);
    }
};

OgrenciPtr helperOgrenci(std::optional<int> sinif, std::optional<QString> sube, std::optional<int> numara, const char* ad = "Ali")
{
    auto o = std::make_shared<OgrenciData>();
    o->sinif = sinif;
    o->sube = std::move(sube);
    o->numara = numara;
    o->ad = QString::fromUtf8(ad);
    return o;
}

class EokulHelperTest : public EokulTestOrtami {
protected:
    void SetUp() override
    {
        EokulTestOrtami::SetUp();
        BildirimKuyrugu::inst().temizle();
        ekran.bosEkranAc();
        SahteAliciController::acilis = 0;
        SahteAliciController::sonArguman.reset();
        // An empty function makes a reader that opens, counts itself and closes with nothing
        // filled in.
        aliciKaydet({});
    }
    void TearDown() override { BildirimKuyrugu::inst().temizle(); }

    // Tests call this again to swap the reader, relying on the later registration for a route to
    // win. The factory holds its own copy of the function, since it may run after the caller's has
    // gone.
    void aliciKaydet(std::function<void(EokulSonucData&, const EokulTalepData&)> f)
    {
        ekran.nav.kaydet(QLatin1String(EokulHelper::bilgiAliciRota), [f] { return new SahteAliciEkran(f); });
    }
    // Blocks until the whole import is over, reader and closing dialog included. An empty tur
    // makes the helper ask for the kind.
    bool al(std::shared_ptr<EokulSonucData> sonuc, std::optional<int> tur, std::vector<OgrenciPtr> ogrenciler = {})
    {
        auto t = EokulHelper::bilgileriAl(std::move(sonuc), std::move(ogrenciler), tur);
        return QCoro::waitFor(t);
    }
    static void birOgrenciyle(EokulSonucData& s, const EokulTalepData&)
    {
        s.getOkulYoksaEkle(QStringLiteral("Atatürk Lisesi"))->ekleOgrenci(helperOgrenci(9, QStringLiteral("A"), 12));
    }

    EkranTestOrtami ekran;
};

} // namespace

TEST_F(EokulHelperTest, TheDesktopOffersItsTwoMethodsAndTheAutomaticKindAlone)
{
    // The second argument holds the chosen row indexes. Row 1 is "E-okul" and must give
    // eokulGiris, row 0 gives bilgisayardan, and a rejected dialog gives 0, which therefore has to
    // differ from both method values.
    ekran.dialog->kabulEt({}, {1});
    auto yontem = EokulHelper::getGirisYontemi();
    EXPECT_EQ(QCoro::waitFor(yontem), int(EokulHelper::eokulGiris));
    ekran.dialog->reddet();
    auto iptal = EokulHelper::getGirisYontemi();
    EXPECT_EQ(QCoro::waitFor(iptal), 0);
    ekran.dialog->kabulEt({}, {0});
    auto bilgisayar = EokulHelper::getGirisYontemi();
    EXPECT_EQ(QCoro::waitFor(bilgisayar), int(EokulHelper::bilgisayardan));

    const DialogIstek& d = ekran.dialog->istekler()[0];
    EXPECT_EQ(d.tur, DialogIstek::Tur::tekSecim);
    EXPECT_EQ(d.baslik, QStringLiteral("E-Okula Nasıl Giriş Yapacaksınız"));
    EXPECT_EQ(d.secenekler, QStringList({QStringLiteral("Bilgisayardan"), QStringLiteral("E-okul")}));
    EXPECT_EQ(d.secenekAltMetinleri, QStringList({QStringLiteral("Tavsiye Edilen"), QStringLiteral("MEB Dışı Personel")}));

    ekran.dialog->reddet();
    auto tur = EokulHelper::getIslemType();
    EXPECT_EQ(QCoro::waitFor(tur), 0);   // a cancelled choice reads as automatic
    EXPECT_EQ(ekran.dialog->istekler().back().baslik, QStringLiteral("İşlem Türü"));
    EXPECT_EQ(ekran.dialog->istekler().back().secenekler, QStringList({QStringLiteral("Otomatik")}));
}

TEST_F(EokulHelperTest, TheDriverOpensTheReaderAndTellsWhatCameBack)
{
    struct Durum {
        const char* ad;
        std::optional<int> tur;
        std::function<void(EokulSonucData&, const EokulTalepData&)> doldur;
        bool sonuc;
        int turDialogu;           // kind dialogs shown
        int okuyucu;              // reader screens opened
        QString mesaj;            // the closing dialog's message; empty: none
    };
    // Adds a school but no student, so having a school is not enough for success.
    const auto okulsuz = [](EokulSonucData& s, const EokulTalepData&) { s.getOkulYoksaEkle(QStringLiteral("Boş Okul")); };
    // Students do arrive here, yet the completion state alone turns the result to false and
    // selects the other message.
    const auto beklenmedik = [](EokulSonucData& s, const EokulTalepData& t) {
        birOgrenciyle(s, t);
        s.tamamlanma = EokulSonucData::Tamamlanma::beklenmedik;
    };
    const auto iptal = [](EokulSonucData& s, const EokulTalepData&) { s.isIptal = true; };
    // In the second row no answer is queued for the kind dialog, which counts as a cancel and goes
    // on as kind 0. In the last row kind 1 stops before the reader opens: its filler would deliver
    // a student, but the reader count stays 0 and the nothing-received message is shown.
    const Durum durumlar[] = {
        {"kind given, students", 0, birOgrenciyle, true, 0, 1, {}},
        {"kind asked and cancelled: automatic", std::nullopt, birOgrenciyle, true, 1, 1, {}},
        {"schools without any student", 0, okulsuz, false, 0, 1, EokulHelper::alinamadiMesaji()},
        {"ended early without students", 0, iptal, false, 0, 1, EokulHelper::alinamadiMesaji()},
        {"unexpected reply", 0, beklenmedik, false, 0, 1, EokulHelper::beklenmedikMesaji()},
        {"manual kind, not offered here", 1, birOgrenciyle, false, 0, 0, EokulHelper::alinamadiMesaji()},
    };
    for (const auto& d : durumlar) {
        // Starts the row with an empty request list, so the dialogs counted below belong to this
        // row alone.
        ekran.yeniDialog();
        SahteAliciController::acilis = 0;
        aliciKaydet(d.doldur);
        auto sonuc = std::make_shared<EokulSonucData>();
        const std::vector<OgrenciPtr> yerel = {helperOgrenci(9, QStringLiteral("A"), 1)};
        EXPECT_EQ(al(sonuc, d.tur, yerel), d.sonuc) << d.ad;
        EXPECT_EQ(SahteAliciController::acilis, d.okuyucu) << d.ad;
        int turDialogu = 0;
        QStringList mesajlar;
        // Whatever is not the kind question is taken for a closing message, so a stray dialog
        // would also break the comparison below.
        for (const DialogIstek& i : ekran.dialog->istekler()) {
            if (i.baslik == QStringLiteral("İşlem Türü"))
                ++turDialogu;
            else
                mesajlar << i.mesaj;
        }
        EXPECT_EQ(turDialogu, d.turDialogu) << d.ad;
        EXPECT_EQ(mesajlar, d.mesaj.isEmpty() ? QStringList() : QStringList{d.mesaj}) << d.ad;
        // sonArguman is not cleared between rows. After a row that opens no reader it still holds
        // the argument of the row before, so it is read only where one opened.
        if (d.okuyucu) {
            ASSERT_TRUE(SahteAliciController::sonArguman) << d.ad;
            // Compares pointers: the reader has to write into the caller's own result object, or
            // the students it fills in would never reach the caller. The next check does the same
            // for each local student.
            EXPECT_EQ(SahteAliciController::sonArguman->eokulSonucData, sonuc) << d.ad;
            EXPECT_EQ(SahteAliciController::sonArguman->eokulTalepData.ogrenciler, yerel) << d.ad;
            EXPECT_TRUE(SahteAliciController::sonArguman->eokulTalepData.isResimler) << d.ad;
        }
        // Only the blank screen from SetUp may be left; a depth of 2 would mean that the reader
        // stayed open.
        EXPECT_EQ(ekran.nav.derinlik(), 1) << d.ad;
    }
}

TEST_F(EokulHelperTest, TheNothingReceivedMessageStandsAsWritten)
{
    // Spelled out in full because the table above compares against alinamadiMesaji() itself and
    // would not notice a changed text.
    EXPECT_EQ(EokulHelper::alinamadiMesaji(),
              QString::fromUtf8("Öğrenciler alınamadı. E-okul üzerinden öğrencilerinizi kontrol edebilirsiniz\n\nLiseler "
                                "için \"Ortaöğretim Öğrenci İşlemleri\" ekranında öğrenciler listelenebiliyor "
                                "olmalıdır\n\nİlkokul ve Ortaokul için \"Hızlı Not Giriş\" ekranında öğrenciler "
                                "listelenebiliyor olmalıdır"));
    aliciKaydet({});
    // With the kind given, the closing message is the only dialog, so index 0 is certain to be it.
    al(std::make_shared<EokulSonucData>(), 0);
    ASSERT_EQ(ekran.dialog->istekler().size(), 1u);
    EXPECT_EQ(ekran.dialog->istekler()[0].onayMetni, DilGenel::inst().tamam());
    EXPECT_EQ(ekran.dialog->istekler()[0].baslik, DilGenel::inst().uyari());
}

TEST_F(EokulHelperTest, WithoutAConnectionNothingOpens)
{
    // Replaces the channel's answer to the connection query. The call below leaves the kind open,
    // so an empty request list also proves that the connection is checked before the kind is
    // asked. The notice appears as text on the screen, not as a dialog.
    kanal->cevapla(KanalAdlari::baglanti, "durum", [](const Json&) { return Json{{"tur", "yok"}, {"cevrimici", false}}; });
    EXPECT_FALSE(al(std::make_shared<EokulSonucData>(), std::nullopt));
    EXPECT_EQ(SahteAliciController::acilis, 0);
    EXPECT_TRUE(ekran.dialog->istekler().empty());
    EXPECT_TRUE(ekran.metinler().contains(DilGenel::inst().internetBaglantisiYok()));
}

TEST_F(EokulHelperTest, ExtrasAndWhenTheStudentQuestionComes)
{
    // Registers the real selection screen, so the last two rows go through its own controller.
    OgrenciSecimEkran::kaydet();
    // Number 2 stands before number 1 on purpose: a choice that merely kept the caller's order
    // would fail the order check at the end of the loop.
    const std::vector<OgrenciPtr> yerel = {helperOgrenci(9, QStringLiteral("A"), 2, "Ayşe"), helperOgrenci(9, QStringLiteral("A"), 1, "Can")};
    enum class Secim { kapat, onayla };
    struct Durum {
        const char* ad;
        bool dersler;                   // the request offers the courses too
        bool sadeceDersler;
        bool ogrencilerVar;
        std::optional<QList<int>> satirlar;   // none: "Atla"
        std::optional<bool> evet;             // the student question's answer; none: not asked
        std::optional<Secim> secim;
        QStringList beklenenSatirlar;
        std::array<bool, 4> bayraklar;        // phones, photos, gender, courses
        size_t secilen;                       // students in the choice afterwards
    };
    const QString tel = QStringLiteral("Anne Baba Telefonları");
    const QString foto = QStringLiteral("Öğrenci Fotoğrafları");
    const QString ders = QStringLiteral("Dersler");
    // Chosen rows are positions in the list on offer, not fixed codes: courses are row 2 behind
    // phones and photos, but row 0 when offered alone. The student question comes only if phones
    // or photos were chosen and there are local students. Answering no, or closing the selection,
    // leaves the choice empty but keeps the flags already set.
    const Durum durumlar[] = {
        {"skipped", false, false, true, std::nullopt, std::nullopt, std::nullopt, {tel, foto}, {false, false, false, false}, 0},
        {"none chosen", false, false, true, QList<int>{}, std::nullopt, std::nullopt, {tel, foto}, {false, false, false, false}, 0},
        {"photos, no local students", false, false, false, QList<int>{1}, std::nullopt, std::nullopt, {tel, foto},
         {false, true, false, false}, 0},
        {"courses alone", true, false, true, QList<int>{2}, std::nullopt, std::nullopt, {tel, foto, ders},
         {false, false, false, true}, 0},
        {"only courses offered", true, true, true, QList<int>{0}, std::nullopt, std::nullopt, {ders}, {false, false, false, true}, 0},
        {"no to the question", false, false, true, QList<int>{0}, false, std::nullopt, {tel, foto}, {true, false, false, false}, 0},
        {"yes, selection closed", false, false, true, QList<int>{0, 1}, true, Secim::kapat, {tel, foto},
         {true, true, false, false}, 0},
        {"yes, two ticked", false, false, true, QList<int>{0}, true, Secim::onayla, {tel, foto}, {true, false, false, false}, 2},
    };
    for (const auto& d : durumlar) {
        ekran.yeniDialog();
        EokulTalepData talep = EokulTalepData::getEokulTalepData(d.ogrencilerVar ? yerel : std::vector<OgrenciPtr>{});
        talep.isDersler = d.dersler;
        if (d.satirlar)
            ekran.dialog->kabulEt({}, *d.satirlar);
        else
            ekran.dialog->reddet();
        // Queued second, so it answers the student question. Rows that expect no question queue
        // nothing here, and the request count further down would reveal one.
        if (d.evet)
            *d.evet ? ekran.dialog->kabulEt() : ekran.dialog->reddet();
        if (d.secim) {
            const Secim secim = *d.secim;
            // The selection screen opens while the wait below blocks this function, so a timer has
            // to operate it. It polls every 10 ms, since the moment of opening is not known.
            QTimer* bekci = new QTimer;
            QObject::connect(bekci, &QTimer::timeout, [this, bekci, secim] {
                auto* e = qobject_cast<OgrenciSecimEkran*>(ekran.nav.mevcut());
                // Being on top is not enough: the classes are walked below, so the controller must
                // have reached hazir first.
                if (!e || e->c()->asama() != ControllerBase::Asama::hazir)
                    return;
                // Deletion is put off because this lambda is running from the timer's own signal.
                bekci->deleteLater();
                if (secim == Secim::kapat) {
                    ekran.nav.pop();
                    return;
                }
                // Ticking every class takes in both students, as they share class 9A; hence the 2
                // in the table.
                for (const auto& s : e->c()->siniflar)
                    e->c()->sinifSec(*s, true);
                e->c()->onTamam();
            });
            bekci->start(10);
        }
        EokulAlinacakData alinacak;
        auto t = EokulHelper::setEokulTalepData(alinacak, talep, d.sadeceDersler);
        QCoro::waitFor(t);
        const auto& istekler = ekran.dialog->istekler();
        ASSERT_FALSE(istekler.empty()) << d.ad;
        EXPECT_EQ(istekler[0].tur, DialogIstek::Tur::cokluSecim) << d.ad;
        EXPECT_EQ(istekler[0].baslik, QStringLiteral("Ek Olarak Alınacak Bilgiler")) << d.ad;
        EXPECT_EQ(istekler[0].iptalMetni, QStringLiteral("Atla")) << d.ad;
        EXPECT_EQ(istekler[0].secenekler, d.beklenenSatirlar) << d.ad;
        // The list of extras is always the first request, so a second one can only be the student
        // question.
        const bool soruldu = istekler.size() > 1;
        EXPECT_EQ(soruldu, d.evet.has_value()) << d.ad;
        if (soruldu) {
            EXPECT_EQ(istekler[1].baslik, QStringLiteral("Öğrencileri Seçebilirsiniz")) << d.ad;
        }
        // Same order as the bayraklar column. The third place, gender, is false in every row
        // because no offered line stands for it.
        const std::array<bool, 4> bayraklar = {alinacak.isViruTelefonlari, alinacak.isResimler, alinacak.isCinsiyet,
                                               alinacak.isDersler};
        EXPECT_EQ(bayraklar, d.bayraklar) << d.ad;
        EXPECT_EQ(alinacak.ogrenciler.size(), d.secilen) << d.ad;
        if (d.secilen == 2) {
            // In the class's number order, the caller's own objects.
            EXPECT_EQ(alinacak.ogrenciler[0], yerel[1]) << d.ad;
            EXPECT_EQ(alinacak.ogrenciler[1], yerel[0]) << d.ad;
        }
        EXPECT_EQ(ekran.nav.derinlik(), 1) << d.ad;
        // The students are shared by all rows and the tick lives on the student itself, so one
        // left over would enter the next row's selection.
        for (const auto& o : yerel)
            o->isSecildi = false;
    }
}

TEST_F(EokulHelperTest, FlagsAreOnlyEverSet)
{
    EokulAlinacakData alinacak;
    // Set beforehand and then not chosen: only row 0, phones, is accepted below. The flag has to
    // survive, so the helper may add to the caller's flags but not clear them.
    alinacak.isResimler = true;
    ekran.dialog->kabulEt({}, {0});
    // Answers the student question, which comes up because phones were chosen and the request
    // holds a student.
    ekran.dialog->reddet();
    auto t = EokulHelper::setEokulTalepData(alinacak, EokulTalepData::getEokulTalepData({helperOgrenci(9, {}, 1)}));
    QCoro::waitFor(t);
    EXPECT_TRUE(alinacak.isViruTelefonlari);
    EXPECT_TRUE(alinacak.isResimler);
}

} // namespace eokul
