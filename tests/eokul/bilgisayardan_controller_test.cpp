/*
 * Runs the controller's two ways of getting a session id, typed into a dialog or handed back by a
 * scanner route, against a fake server page. Both roads end in the same places: the cookie text in
 * the store, the close callback and, on a failure, the notification queue. The answer must be
 * queued or timed before the task is waited on, because the task itself opens the dialog or route
 * and stays suspended until it gets one.
 */
#include "eokul/eokul_ayar.h"
#include "eokul/eokul_oturum.h"
#include "eokul/view/bilgisayardan/bilgisayardan_controller.h"

#include "arayuz/io/helper/bildirim.h"
#include "arayuz/motor/ekran_base.h"

#include "destek/ekran_test_ortami.h"
#include "destek/sahte_eokul.h"
#include "eokul_test_ortami.h"

#include <QTimer>

#include <gtest/gtest.h>

using namespace eokul;

namespace {

class BilgisayardanTest : public EokulTestOrtami {
protected:
    void SetUp() override
    {
        EokulTestOrtami::SetUp();
        EokulAyar::setZamanAsimiMs(60000);
        // The queue is a singleton shared by the whole process, so a message left by another test
        // would turn up in uyari().
        BildirimKuyrugu::inst().temizle();
        ekran.bosEkranAc();
        c.kapatici = [this] { kapandi = true; };
    }
    void TearDown() override { BildirimKuyrugu::inst().temizle(); }

    void elden()
    {
        auto t = c.oturumuManuelKaydet();
        bekle(t);
    }
    QString uyari() const
    {
        const auto& g = BildirimKuyrugu::inst().gosterilen();
        return g ? g->mesaj : QString();
    }

    EkranTestOrtami ekran;
    SahteEokul sahte;
    BilgisayardanController c;
    bool kapandi = false;
};

} // namespace

TEST_F(BilgisayardanTest, ATypedIdIsStoredAndTested)
{
    struct Durum {
        const char* ad;
        std::optional<QString> yazilan;   // none: the dialog is skipped
        QByteArray sayfa;
        bool kapanir;
        std::string saklanan;
        QString uyari;
    };
    // Put into a cookie unchanged, the semicolon would add an attribute and the line break a
    // header. The page of that row would be accepted, so only a check of the id itself keeps
    // "onceki" stored.
    const QString reddedilen = QStringLiteral("abc; HttpOnly=1\r\nX-Enjekte: 1");
    // The second row shows that storing comes before the verdict: the page lacks the expected
    // element, the window stays open and a warning appears, yet the new id is kept.
    const Durum durumlar[] = {
        {"accepted", QStringLiteral("yeniOturum1"), "<div id=\"mdlOOK\"></div>", true, "ASP.NET_SessionId=yeniOturum1", {}},
        {"not accepted", QStringLiteral("eskiOturum2"), "<p>giriş</p>", false, "ASP.NET_SessionId=eskiOturum2",
         QStringLiteral("E-okula oturumu açılamadı")},
        {"hostile", reddedilen, "<div id=\"mdlOOK\"></div>", false, "ASP.NET_SessionId=onceki",
         QStringLiteral("E-okula oturumu açılamadı")},
        {"skipped", std::nullopt, "<div id=\"mdlOOK\"></div>", false, "ASP.NET_SessionId=onceki", {}},
    };
    for (const auto& d : durumlar) {
        // The dialog offers the bare id, so this stored text must come back as "onceki" without
        // its cookie name.
        depo[EokulOturum::anahtar] = "ASP.NET_SessionId=onceki";
        kapandi = false;
        BildirimKuyrugu::inst().temizle();
        sahte.sayfa("/Main.aspx", d.sayfa);
        if (d.yazilan)
            ekran.dialog->kabulEt(*d.yazilan);
        else
            ekran.dialog->reddet();
        // Requests pile up over the rows, so the count taken here proves that each row asks
        // exactly once.
        const size_t once = ekran.dialog->istekler().size();
        elden();
        ASSERT_EQ(ekran.dialog->istekler().size(), once + 1) << d.ad;
        const DialogIstek& soru = ekran.dialog->istekler().back();
        EXPECT_EQ(soru.baslik, QStringLiteral("SessionId Değerini Giriniz")) << d.ad;
        EXPECT_EQ(soru.metin, QStringLiteral("onceki")) << d.ad;
        EXPECT_EQ(kapandi, d.kapanir) << d.ad;
        EXPECT_EQ(depoda(EokulOturum::anahtar), d.saklanan) << d.ad;
        EXPECT_EQ(uyari(), d.uyari) << d.ad;
        EXPECT_FALSE(c.isYukleniyor());
    }
    // After sign-out the dialog opens empty.
    auto kapat = c.eokul.oturumuKapat();
    bekle(kapat);
    ekran.dialog->reddet();
    elden();
    EXPECT_EQ(ekran.dialog->istekler().back().metin, QString());
}

TEST_F(BilgisayardanTest, AScannedIdTakesTheSameRoad)
{
    ekran.nav.kaydet(QLatin1String(BilgisayardanController::qrRotasi), [] { return new EkranBase; });
    sahte.sayfa("/Main.aspx", "<div id=\"mdlIOO\"></div>");
    // The timer fires inside the wait below, once the task has opened the route. Popping earlier
    // would close the wrong screen.
    QTimer::singleShot(50, [this] { ekran.nav.pop(std::any(QStringLiteral("taranan42"))); });
    auto t = c.oturumuQrDanKaydet();
    bekle(t);
    EXPECT_TRUE(kapandi);
    EXPECT_EQ(depoda(EokulOturum::anahtar), "ASP.NET_SessionId=taranan42");

    // Closing the scanner with nothing changes nothing.
    kapandi = false;
    QTimer::singleShot(50, [this] { ekran.nav.pop(); });
    auto bos = c.oturumuQrDanKaydet();
    bekle(bos);
    EXPECT_FALSE(kapandi);
    EXPECT_EQ(depoda(EokulOturum::anahtar), "ASP.NET_SessionId=taranan42");
}
