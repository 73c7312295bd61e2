// The people-facing texts and dialogs of ZamanHelper.

#include "arayuz/core/zaman_helper.h"

#include "arayuz/ayar/dil/dil_genel.h"
#include "arayuz/ayar/genel_ayar.h"
#include "arayuz/motor/dialog_sunucu.h"

#include <QApplication>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QStyle>
#include <QTimeZone>
#include <QVBoxLayout>

#include <unicode/datefmt.h>
#include <unicode/dtptngen.h>
#include <unicode/locid.h>
#include <unicode/smpdtfmt.h>

#include <algorithm>
#include <map>
#include <memory>
#include <set>
#include <string>

namespace {

// Whether ICU holds date data for the tag's language; without it the root data would answer.
bool tarihVerisiVar(const icu::Locale& l)
{
    // Built once, on first use. Only language codes are kept, so en_US and en_GB both add en, and
    // a tag passes whatever its region as long as its language is known.
    static const std::set<std::string> diller = [] {
        std::set<std::string> s;
        int32_t n = 0;
        const icu::Locale* liste = icu::DateFormat::getAvailableLocales(n);
        for (int32_t i = 0; i < n; ++i)
            s.insert(liste[i].getLanguage());
        return s;
    }();
    return l.getLanguage()[0] != '\0' && diller.count(l.getLanguage()) != 0;
}

// The pattern generator of a date locale, or nullptr when the locale has no date data.
icu::DateTimePatternGenerator* uretici(const QString& etiket)
{
    // Tags that fail are stored too, as nullptr, so they are not tried again. Entries are never
    // removed, so the returned pointer stays valid; the map keeps ownership.
    static std::map<QString, std::unique_ptr<icu::DateTimePatternGenerator>> onbellek;
    auto it = onbellek.find(etiket);
    if (it != onbellek.end())
        return it->second.get();
    UErrorCode e = U_ZERO_ERROR;
    const icu::Locale l = icu::Locale::forLanguageTag(etiket.toStdString(), e);
    std::unique_ptr<icu::DateTimePatternGenerator> g;
    if (U_SUCCESS(e) && tarihVerisiVar(l)) {
        g.reset(icu::DateTimePatternGenerator::createInstance(l, e));
        if (U_FAILURE(e))
            g.reset();
    }
    return onbellek.emplace(etiket, std::move(g)).first->second.get();
}

// Formats a date-time for the date locale, or gives nothing so that the caller can use its own
// numeric fallback. The skeleton names the wanted fields and not their order: yMd puts the month
// first for en-US and the day first for en-GB, and j takes the locale's 12- or 24-hour clock.
std::optional<QString> bicimle(const QDateTime& yerel, const char* iskelet)
{
    const QString etiket = GenelAyar::inst().tarihLocale();
    icu::DateTimePatternGenerator* g = uretici(etiket);
    if (!g)
        return std::nullopt;
    // One status serves all three ICU calls: each gives up at once when it already holds a
    // failure, so a single check afterwards covers them.
    UErrorCode e = U_ZERO_ERROR;
    const icu::UnicodeString kalip = g->getBestPattern(icu::UnicodeString(iskelet), e);
    const icu::Locale l = icu::Locale::forLanguageTag(etiket.toStdString(), e);
    icu::SimpleDateFormat f(kalip, l, e);
    if (U_FAILURE(e))
        return std::nullopt;
    // The zone of the date-time itself, so the text shows the local time it holds.
    const QByteArray bolge = yerel.timeZone().id();
    // The formatter takes ownership of the zone. Without this call it would use ICU's default
    // zone.
    if (!bolge.isEmpty())
        f.adoptTimeZone(icu::TimeZone::createTimeZone(icu::UnicodeString::fromUTF8(bolge.toStdString())));
    icu::UnicodeString cikti;
    f.format(double(yerel.toMSecsSinceEpoch()), cikti);
    // The length is passed because ICU's buffer need not end in a zero.
    return QString::fromUtf16(reinterpret_cast<const char16_t*>(cikti.getBuffer()), cikti.length());
}

QString ikiHane(int n) { return n < 10 ? QStringLiteral("0") + QString::number(n) : QString::number(n); }

QString kisaYedek(const QDateTime& t)
{
    const QDate d = t.date();
    return QStringLiteral("%1.%2.%3").arg(d.day()).arg(d.month()).arg(d.year());
}

// Keeps the instant and changes only the zone: 23:30 UTC on 4 March is 02:30 on 5 March at UTC+3.
// The fallbacks read day and hour straight from the result, so they need this step as much as
// bicimle does.
QDateTime yerelZaman(const QDateTime& t) { return t.toLocalTime(); }

void uyari(const QString& mesaj)
{
    if (GenelAyar::servisler().uyariBildir)
        GenelAyar::servisler().uyariBildir(mesaj);
}

}

QString ZamanHelper::getTarihKisa(const QDateTime& tarih)
{
    const QDateTime t = yerelZaman(tarih);
    return bicimle(t, "yMd").value_or(kisaYedek(t));
}

QString ZamanHelper::getTarihKisaFromTimeSpan(int64_t timestamp) { return getTarihKisa(getDateTime(timestamp)); }

QString ZamanHelper::getTarihUzun(const QDateTime& tarih, bool isSaniyeGoster)
{
    const QDateTime t = yerelZaman(tarih);
    const auto gun = bicimle(t, "yMd");
    const auto saat = bicimle(t, isSaniyeGoster ? "jms" : "jm");
    // Both halves must come from the locale; if either fails, the whole text falls back, so the
    // two styles are never mixed.
    if (gun && saat)
        return *gun + QLatin1Char(' ') + *saat;
    const QDate d = t.date();
    const QTime s = t.time();
    // 5 March 2024, 9:07:04 gives 05.03.2024 09.07, or 05.03.2024 09.07.04 with seconds.
    QString metin = ikiHane(d.day()) + QLatin1Char('.') + ikiHane(d.month()) + QLatin1Char('.') +
                    QString::number(d.year()) + QLatin1Char(' ') + ikiHane(s.hour()) + QLatin1Char('.') +
                    ikiHane(s.minute());
    if (isSaniyeGoster)
        metin += QLatin1Char('.') + ikiHane(s.second());
    return metin;
}

QString ZamanHelper::getTarihUzunFromTimeSpan(int64_t timestamp, bool isSaniyeGoster)
{
    return getTarihUzun(getDateTime(timestamp), isSaniyeGoster);
}

QString ZamanHelper::getTarihGunAdli(const QDateTime& tarih)
{
    const QDateTime t = yerelZaman(tarih);
    const auto gun = bicimle(t, "yMMMMEEEEd");
    const auto saat = bicimle(t, "jm");
    if (gun && saat)
        return *gun + QLatin1Char(' ') + *saat;
    // The fallback drops the weekday and the time: 5.3.2024.
    return kisaYedek(t);
}

QString ZamanHelper::getTarihGunAdliFromTimeSpan(int64_t timestamp) { return getTarihGunAdli(getDateTime(timestamp)); }

QString ZamanHelper::getSureFull(int64_t saniye)
{
    const DilGenel& d = DilGenel::inst();
    if (saniye == 0)
        return d.simdi();
    int64_t kalan = saniye;
    // Largest unit first, in step with the names below. 3725 seconds gives 1 hour, leaving 125,
    // then 2 minutes, leaving 5, then 5 seconds; units with a count of zero are left out. A
    // negative duration has no positive count, so it ends as an empty text.
    const int64_t birimler[] = {getBirYil(), getBirAy(), 86400, 3600, 60, 1};
    const QString adlar[] = {d.yil(), d.ay(), d.gun(), d.saat(), d.dakika(), d.saniye()};
    QStringList kelimeler;
    for (int i = 0; i < 6; ++i) {
        const int64_t adet = kalan / birimler[i];
        kalan -= adet * birimler[i];
        if (adet > 0)
            kelimeler << GenelAyar::inst().toStringDil(QString::number(adet)) << adlar[i];
    }
    // The single words are reversed, not the pairs: 1 hour 2 minute becomes minute 2 hour 1.
    if (GenelAyar::inst().isRtl())
        std::reverse(kelimeler.begin(), kelimeler.end());
    return kelimeler.join(QLatin1Char(' '));
}

QCoro::Task<std::optional<int64_t>> ZamanHelper::tarihSecDialog(int64_t timestamp, bool isSaatSec)
{
    constexpr int64_t ilk = 1609459200;  // 2021-01-01 00:00 UTC
    const QDate ilkTarih(2021, 1, 1);
    const QDate sonTarih(2030, 1, 1);
    // Zero or a moment before 2021 means now. 1609459200 itself passes, yet west of UTC it is
    // still 31 December 2020 local time, so the clamp below opens the dialog on 1 January 2021.
    const int64_t an = (timestamp == 0 || timestamp < ilk) ? getTimeStamp() : timestamp;
    // The local calendar day of the moment, kept inside the selectable range.
    const QDate acilis = std::clamp(getDateTime(an).toLocalTime().date(), ilkTarih, sonTarih);

    DialogIstek tarihIstegi;
    tarihIstegi.tur = DialogIstek::Tur::tarihSec;
    tarihIstegi.tarih = acilis;
    tarihIstegi.ilkTarih = ilkTarih;
    tarihIstegi.sonTarih = sonTarih;
    tarihIstegi.onayMetni = DilGenel::inst().tamam();
    tarihIstegi.iptalMetni = DilGenel::inst().iptal();
    auto t = DialogSunucu::aktif().goster(tarihIstegi);
    const DialogCevap tarihCevabi = co_await t;
    if (!tarihCevabi.kabul || !tarihCevabi.tarih.isValid())
        co_return std::nullopt;

    QTime saat = simdi().toLocalTime().time();
    // Drops seconds and milliseconds: 14:37:52 becomes 14:37:00.
    saat = QTime(saat.hour(), saat.minute());
    if (isSaatSec) {
        DialogIstek saatIstegi;
        saatIstegi.tur = DialogIstek::Tur::saatSec;
        saatIstegi.saat = QTime(0, 0);
        saatIstegi.ipucu = DilGenel::inst().saat();
        saatIstegi.onayMetni = DilGenel::inst().tamam();
        saatIstegi.iptalMetni = DilGenel::inst().iptal();
        auto s = DialogSunucu::aktif().goster(saatIstegi);
        const DialogCevap saatCevabi = co_await s;
        // Cancelling the time dialog keeps the picked day with the current time; only cancelling
        // the date dialog gives up the whole choice.
        if (saatCevabi.kabul && saatCevabi.saat.isValid())
            saat = QTime(saatCevabi.saat.hour(), saatCevabi.saat.minute());
    }
    // Limited again, so the result stays in range whatever day the dialog returns.
    const QDate gun = std::clamp(tarihCevabi.tarih, ilkTarih, sonTarih);
    co_return getTimeStamp(QDateTime(gun, saat, QTimeZone::systemTimeZone()));
}

// Sorts the caller's vector in place, newest first, and does not touch it again once the dialog is
// requested. An empty vector gives a warning instead of a dialog.
QCoro::Task<void> ZamanHelper::islemTarihleriBilgiDialog(std::vector<int64_t>& zamanlar)
{
    const DilGenel& d = DilGenel::inst();
    if (zamanlar.empty()) {
        uyari(d.islemGerceklestirilemedi());
        co_return;
    }
    std::sort(zamanlar.begin(), zamanlar.end(), std::greater<>());
    QStringList satirlar;
    for (int64_t z : zamanlar)
        satirlar << getTarihUzunFromTimeSpan(z);

    DialogIstek istek;
    istek.tur = DialogIstek::Tur::bilgi;
    istek.baslik = d.itemTarihi(d.islem());
    istek.onayMetni = d.tamam();
    istek.sadeceVerilenDugmeler = true;
    istek.iptalEdilebilir = true;
    istek.secenekler = satirlar;
    // The texts are captured by value, so the builder does not depend on this coroutine's locals.
    // Every widget has a parent, starting from ebeveyn, so Qt deletes the rows together with it.
    istek.detay = [satirlar](QWidget* ebeveyn) -> QWidget* {
        auto* kap = new QWidget(ebeveyn);
        auto* duzen = new QVBoxLayout(kap);
        duzen->setContentsMargins(0, 0, 0, 0);
        for (const QString& s : satirlar) {
            auto* satir = new QFrame(kap);
            satir->setObjectName(QStringLiteral("islemTarihiSatiri"));
            satir->setFrameShape(QFrame::StyledPanel);
            auto* yatay = new QHBoxLayout(satir);
            auto* ikon = new QLabel(satir);
            ikon->setPixmap(kap->style()->standardIcon(QStyle::SP_BrowserReload).pixmap(18, 18));
            auto* yazi = new QLabel(s, satir);
            yazi->setObjectName(QStringLiteral("islemTarihi"));
            yatay->addWidget(ikon);
            yatay->addWidget(yazi, 1);
            duzen->addWidget(satir);
        }
        return kap;
    };
    auto t = DialogSunucu::aktif().goster(std::move(istek));
    co_await t;
}
