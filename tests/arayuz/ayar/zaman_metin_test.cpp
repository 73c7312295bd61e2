/*
 * Checks how ZamanHelper turns moments and durations into text and how its date dialogs turn
 * answers back into seconds. Texts depend on the loaded language, the date locale and, for
 * durations, text direction and digit style. The dialog tests replace the screen with a scripted
 * server: answers are queued first, the call under test uses them up in order, and the recorded
 * requests are then inspected. A fixed clock, given in UTC, makes "today" and "now" predictable,
 * while the expected values are in local time.
 */
#include "arayuz/ayar/ayar_servis.h"
#include "arayuz/ayar/dil/dil_genel.h"
#include "arayuz/ayar/genel_ayar.h"
#include "arayuz/core/zaman_helper.h"
#include "arayuz/io/kutu/genel_hive_servis.h"
#include "arayuz/motor/dialog_sunucu.h"
#include "destek/test_ayar_ortami.h"

#include <QLabel>
#include <QTimeZone>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>

namespace {

inline void PrintTo(const QString& s, std::ostream* os) { *os << '"' << s.toStdString() << '"'; }

class ZamanMetinTest : public ::testing::Test {
protected:
    TestAyarOrtami ortam;
    GenelAyar& g = GenelAyar::inst();

    // Texts and date locale are two separate states. Setting only one would leave, say, Turkish
    // unit names beside English dates.
    void dil(const char* etiket)
    {
        QCoro::waitFor(DilGenel::inst().diliYukleEtiket(QString::fromLatin1(etiket), false));
        g.setTarihLocale(QString::fromLatin1(etiket));
    }
};

// Day, month, hour, minute and second are all single digits, so each format shows whether it pads
// with zeros.
const QDateTime ornek(QDate(2025, 3, 5), QTime(9, 7, 2));  // local time

}

struct TarihDurumu {
    const char* dil;
    QString kisa;
    QString uzun;
    QString uzunSaniyeli;
    QString gunAdli;
};

class TarihMetinleri : public ZamanMetinTest, public ::testing::WithParamInterface<TarihDurumu> {};

TEST_P(TarihMetinleri, YerelBicimVeYedek)
{
    const auto& d = GetParam();
    dil(d.dil);
    EXPECT_EQ(ZamanHelper::getTarihKisa(ornek), d.kisa);
    EXPECT_EQ(ZamanHelper::getTarihUzun(ornek), d.uzun);
    EXPECT_EQ(ZamanHelper::getTarihUzun(ornek, true), d.uzunSaniyeli);
    EXPECT_EQ(ZamanHelper::getTarihGunAdli(ornek), d.gunAdli);
    // The variants that take seconds must give the same texts. The round trip through the epoch
    // returns to local time, so the result does not depend on the machine's zone.
    const int64_t ts = ornek.toSecsSinceEpoch();
    EXPECT_EQ(ZamanHelper::getTarihKisaFromTimeSpan(ts), d.kisa);
    EXPECT_EQ(ZamanHelper::getTarihUzunFromTimeSpan(ts, true), d.uzunSaniyeli);
    EXPECT_EQ(ZamanHelper::getTarihGunAdliFromTimeSpan(ts), d.gunAdli);
}

// English puts U+202F, a narrow no-break space, before AM, so a plain space would not match.
// Without date data the short text is unpadded, the long one is padded with a dot between hour and
// minute, and the text with the day name falls back to the short form.
INSTANTIATE_TEST_SUITE_P(
    Tablo, TarihMetinleri,
    ::testing::Values(
        TarihDurumu{"tr", "05.03.2025", "05.03.2025 09:07", "05.03.2025 09:07:02",
                    QString::fromUtf8("5 Mart 2025 Çarşamba 09:07")},
        TarihDurumu{"en", "3/5/2025", QString::fromUtf16(u"3/5/2025 9:07\u202FAM"),
                    QString::fromUtf16(u"3/5/2025 9:07:02\u202FAM"),
                    QString::fromUtf16(u"Wednesday, March 5, 2025 9:07\u202FAM")},
        // A language without date data: the fixed texts.
        TarihDurumu{"zz", "5.3.2025", "05.03.2025 09.07", "05.03.2025 09.07.02", "5.3.2025"}),
    [](const auto& info) { return std::string(info.param.dil); });

TEST_F(ZamanMetinTest, UtcZamanYerelGunuGosterir)
{
    dil("zz");
    // The same moment in another zone: on a machine at UTC+3 this holds 06:07, and the text must
    // still read 09.07.
    const QDateTime utc = ornek.toUTC();
    EXPECT_EQ(ZamanHelper::getTarihUzun(utc), "05.03.2025 09.07");
}

TEST_F(ZamanMetinTest, SureKelimelerle)
{
    // A month counts as 30 days (2592000 s) and a year as twelve of them (31104000 s). 90061 is
    // 86400 + 3600 + 60 + 1, one of each unit from day to second. Units that come to zero are left
    // out, zero as a whole reads "now", and unit names take no plural.
    struct {
        const char* dil;
        int64_t saniye;
        QString beklenen;
    } const durumlar[] = {
        {"tr", 0, QString::fromUtf8("Şimdi")},
        {"tr", 90061, QString::fromUtf8("1 Gün 1 Saat 1 Dakika 1 Saniye")},
        {"tr", 2592000, "1 Ay"},
        {"tr", 31104059, QString::fromUtf8("1 Yıl 59 Saniye")},
        {"en", 0, "Now"},
        {"en", 2 * 31104000 + 3 * 2592000 + 7200 + 5, "2 Year 3 Month 2 Hour 5 Second"},
        {"en", 59, "59 Second"},
    };
    for (const auto& d : durumlar) {
        dil(d.dil);
        EXPECT_EQ(ZamanHelper::getSureFull(d.saniye), d.beklenen) << d.dil << " " << d.saniye;
    }
}

TEST_F(ZamanMetinTest, SureSagdanSolaVeKullaniciRakamlariyla)
{
    dil("en");
    g.ayarServis().setMetinYonu(2);
    g.ayarServis().setSayiSistemi(3);
    g.isLatinRakamGuncelle();
    // 3661 s is one hour, one minute and one second. Right to left, the whole word order is
    // reversed, so each number follows its unit and the seconds come first.
    EXPECT_EQ(ZamanHelper::getSureFull(3661), QString::fromUtf16(u"Second \u06F1 Minute \u06F1 Hour \u06F1"));
}

// --- dialogs ---

class ZamanDialogTest : public ZamanMetinTest {
protected:
    std::shared_ptr<SenaryoDialogSunucu> sunucu = std::make_shared<SenaryoDialogSunucu>();
    QString uyari;
    void SetUp() override
    {
        DialogSunucu::setAktif(sunucu);
        GenelAyar::servisler().uyariBildir = [this](const QString& m) { uyari = m; };
        dil("tr");
    }
    void TearDown() override
    {
        // Server, hook and clock are process-wide. The hook captures this fixture, so it has to go
        // before the fixture is destroyed.
        DialogSunucu::setAktif(nullptr);
        GenelAyar::servisler().uyariBildir = {};
        ZamanHelper::setSaat({});
    }
    static DialogCevap tarih(QDate d)
    {
        DialogCevap c;
        c.kabul = true;
        c.tarih = d;
        return c;
    }
};

TEST_F(ZamanDialogTest, TarihSeciciAcilisGunu)
{
    // Late in the evening on purpose: at UTC-5 the clock's UTC value is already 16 June, so the
    // opening day must be taken from local time.
    const QDateTime simdi(QDate(2026, 6, 15), QTime(23, 30), QTimeZone::systemTimeZone());
    ZamanHelper::setSaat([simdi] { return simdi.toUTC(); });
    struct {
        int64_t ts;
        QDate beklenen;
    } const durumlar[] = {
        {0, QDate(2026, 6, 15)},
        {1600000000, QDate(2026, 6, 15)},  // before 2021: today
        {QDateTime(QDate(2024, 2, 29), QTime(0, 10), QTimeZone::systemTimeZone()).toSecsSinceEpoch(),
         QDate(2024, 2, 29)},  // the local day, also just after midnight
        {QDateTime(QDate(2035, 1, 1), QTime(12, 0), QTimeZone::systemTimeZone()).toSecsSinceEpoch(),
         QDate(2030, 1, 1)},  // beyond the last selectable day
    };
    for (const auto& d : durumlar) {
        // The refusal is queued before the call, which would otherwise find no answer waiting. A
        // cancelled picker gives no value, but the request is still recorded with its opening day
        // and limits.
        sunucu->reddet();
        EXPECT_FALSE(QCoro::waitFor(ZamanHelper::tarihSecDialog(d.ts)).has_value());
        const DialogIstek& istek = sunucu->istekler().back();
        EXPECT_EQ(istek.tur, DialogIstek::Tur::tarihSec);
        EXPECT_EQ(istek.tarih, d.beklenen) << d.ts;
        EXPECT_EQ(istek.ilkTarih, QDate(2021, 1, 1));
        EXPECT_EQ(istek.sonTarih, QDate(2030, 1, 1));
    }
}

TEST_F(ZamanDialogTest, SecilenGunSaatleBirlesir)
{
    const QTimeZone yerel = QTimeZone::systemTimeZone();
    // The 59 seconds are there to be dropped: the result below is 14:25:00 on the picked day.
    ZamanHelper::setSaat([yerel] { return QDateTime(QDate(2026, 6, 15), QTime(14, 25, 59), yerel).toUTC(); });

    // Without a time: the present hour and minute.
    sunucu->cevapEkle(tarih(QDate(2025, 3, 5)));
    EXPECT_EQ(QCoro::waitFor(ZamanHelper::tarihSecDialog(0)),
              QDateTime(QDate(2025, 3, 5), QTime(14, 25), yerel).toSecsSinceEpoch());

    // With a picked time.
    sunucu->cevapEkle(tarih(QDate(2025, 3, 5)));
    DialogCevap saat;
    saat.kabul = true;
    saat.saat = QTime(8, 45);
    // Queued after the day because the time picker opens second. It starts at 00:00, not at the
    // present time.
    sunucu->cevapEkle(saat);
    EXPECT_EQ(QCoro::waitFor(ZamanHelper::tarihSecDialog(0, true)),
              QDateTime(QDate(2025, 3, 5), QTime(8, 45), yerel).toSecsSinceEpoch());
    EXPECT_EQ(sunucu->istekler().back().tur, DialogIstek::Tur::saatSec);
    EXPECT_EQ(sunucu->istekler().back().saat, QTime(0, 0));
    // Its field is heard by the hint, not by the time it shows.
    EXPECT_EQ(sunucu->istekler().back().ipucu, DilGenel::inst().saat());

    // The time picker cancelled: still the day, at the present hour and minute.
    sunucu->cevapEkle(tarih(QDate(2025, 3, 6)));
    // Cancelling the second dialog does not cancel the whole choice.
    sunucu->reddet();
    EXPECT_EQ(QCoro::waitFor(ZamanHelper::tarihSecDialog(0, true)),
              QDateTime(QDate(2025, 3, 6), QTime(14, 25), yerel).toSecsSinceEpoch());
}

TEST_F(ZamanDialogTest, IslemTarihleriEnYenisiUstte)
{
    std::vector<int64_t> bos;
    QCoro::waitFor(ZamanHelper::islemTarihleriBilgiDialog(bos));
    // An empty list opens no dialog, only the warning, which is why exactly one request is counted
    // further down.
    EXPECT_TRUE(sunucu->istekler().empty());
    EXPECT_EQ(uyari, QString::fromUtf8("İşlem gerçekleştirilemedi."));

    std::vector<int64_t> zamanlar = {100, 300, 200};
    sunucu->kabulEt();
    QCoro::waitFor(ZamanHelper::islemTarihleriBilgiDialog(zamanlar));
    // The caller's own vector is sorted in place, newest first.
    EXPECT_EQ(zamanlar, (std::vector<int64_t>{300, 200, 100}));
    ASSERT_EQ(sunucu->istekler().size(), 1u);
    const DialogIstek& istek = sunucu->istekler()[0];
    EXPECT_EQ(istek.baslik, QString::fromUtf8("İşlem Tarihi"));
    EXPECT_EQ(istek.onayMetni, "Tamam");
    EXPECT_TRUE(istek.sadeceVerilenDugmeler);
    ASSERT_TRUE(istek.detay);
    QWidget kap;
    // The dialog content is built on demand under the given parent, so kap owns the labels and
    // frees them. They are found by object name, in the order in which they were added.
    QWidget* icerik = istek.detay(&kap);
    QStringList satirlar;
    for (QLabel* l : icerik->findChildren<QLabel*>("islemTarihi"))
        satirlar << l->text();
    EXPECT_EQ(satirlar, QStringList({ZamanHelper::getTarihUzunFromTimeSpan(300), ZamanHelper::getTarihUzunFromTimeSpan(200),
                                     ZamanHelper::getTarihUzunFromTimeSpan(100)}));
}
