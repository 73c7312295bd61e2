/*
 * Obtains a device number and keeps it current. init fills CihazData and starts kontrolVeYinele,
 * which awaits a check and, after a failure, sets a timer for the next. A check passes through
 * kontrolEt, which admits one at a time, to _kontrolEt, which confirms a known device or hands
 * over to _cihaziEkle to register it. A new number goes to CihazData, the local record and
 * _numara. The counter _nesil tells the current retry chain from ended ones, so the chain compares
 * it after each wait.
 */
#include "arayuz/io/servis/cihaz/cihaz_servis.h"

#include "arayuz/ayar/dil/dil_genel.h"
#include "arayuz/core/applikasyon.h"
#include "arayuz/io/servis/cihaz/cihaz_data.h"
#include "arayuz/io/servis/cihaz/dto/cihaz_dto.h"
#include "arayuz/io/servis/kullanici/kullanici_servis.h"
#include "arayuz/io/servis/rest_api_base.h"
#include "arayuz/io/servis/sayfa_type.h"
#include "arayuz/io/servis/servis_bildirim.h"
#include "arayuz/io/servis/servis_yerel.h"

#include <QCoreApplication>
#include <QLocale>
#include <QSysInfo>
#include <QTimer>

#include <qcoro/qcorosignal.h>

#include <algorithm>

#include <exception>

#include <unistd.h>

namespace {

// Announces the end of the check in flight to the callers that joined it.
class KontrolSinyali : public QObject {
    Q_OBJECT
signals:
    void bitti(bool sonuc);
};

// Drops build metadata from the version: "6.1.0+45" becomes "6.1.0". The compiled-in version
// stands in when the application has set none.
QString surumMetni()
{
    QString s = QCoreApplication::applicationVersion();
    if (s.isEmpty())
        s = QStringLiteral(MORVENA_SURUM);
    return s.section(u'+', 0, 0);
}

// Read at two points: init takes it as the first pause, and kontrolVeYinele takes 16 times it as
// the ceiling.
std::chrono::milliseconds yenidenDenemeAraligi{30000};

} // namespace

// State of the running check, held by shared pointer. kontrolEt and _cihaziEkle copy the pointer
// before they suspend, so the state outlives the wait whatever happens to the service object.
struct CihazServis::Durum {
    bool calisiyor = false;
    KontrolSinyali sinyal;
    // Why the last call of a check gave no answer.
    ServisHatasi sonHata;
};

CihazServis::CihazServis() : _durum(std::make_shared<Durum>()) {}

CihazServis& CihazServis::inst()
{
    static CihazServis tek;
    return tek;
}

int64_t CihazServis::bellekMb()
{
    const long sayfa = sysconf(_SC_PHYS_PAGES);
    const long boyut = sysconf(_SC_PAGE_SIZE);
    if (sayfa <= 0 || boyut <= 0)
        return 0;
    // The cast comes before the multiplication so that the product is computed in 64 bits. For
    // example, 4194304 pages of 4096 bytes give 16384 MB.
    return int64_t(sayfa) * boyut / (1024 * 1024);
}

QCoro::Task<void> CihazServis::init(int uygulamaId)
{
    CihazData& c = CihazData::inst();
    c.surum = surumMetni();
    c.uygulamaId = uygulamaId;
    // Needs uygulamaId from the line above, since getCihazId puts it at the front of the id.
    c.cihazUid = c.getCihazId();
    const QString locale = ServisYerel::aktif().arayuzLocale();
    c.sistemDil = CihazData::getCihazDil();
    c.dil = locale.isEmpty() ? c.sistemDil : locale;
    // No push service on the desktop.
    c.bildirimToken.clear();
    ServisBildirim::log(QStringLiteral("push notifications are not available on the desktop"),
                        QStringLiteral("CihazServis->init"));
    if (Applikasyon::isWindows()) {
        c.cihazType = CihazType::windows;
        c.cihazDetay = CihazData::cihazDetayYaz(QSysInfo::prettyProductName(), 0, 0, bellekMb());
    }
    c.id = _getLocaldeKayitliCihazId();
    // Shows the stored number at once, before the service has answered; 0 means there is none yet.
    _numara.set(c.id);
    // Not awaited: the welcome screen goes on. A new start replaces a retry still waiting.
    _bekleme = yenidenDenemeAraligi;
    // Raising _nesil first makes a timer left from an earlier start do nothing when it fires. The
    // task begins running at the call and goes on by itself after the returned handle is dropped.
    kontrolVeYinele(++_nesil);
    co_return;
}

void CihazServis::durdur()
{
    // Timers and awaiting kontrolVeYinele calls hold the old value, so they return without
    // scheduling another try. The request itself is not cancelled.
    ++_nesil;
}

void CihazServis::setYenidenDenemeAraligi(std::chrono::milliseconds aralik)
{
    yenidenDenemeAraligi = aralik;
}

QCoro::Task<void> CihazServis::kontrolVeYinele(int nesil)
{
    auto is = kontrolEt();
    const bool tamam = co_await is;
    // Stopped (the window went) or replaced by a new start: what showed the answer may be gone.
    if (nesil != _nesil)
        co_return;
    _numara.set(CihazData::inst().id);
    if (tamam)
        co_return;
    ServisBildirim::log(QStringLiteral("the device could not be registered; tried again in %1 s")
                            .arg(_bekleme.count() / 1000.0),
                        QStringLiteral("CihazServis->kontrolEt"));
    // The user learns why nothing can be saved yet; nobody asked for this call, so a retry that
    // fails for the same cause says nothing again.
    if (CihazData::inst().id <= 0)
        ServisBildirim::arkaPlanUyari(_durum->sonHata.nedenIle(DilGenel::inst().servislerGeciciOlarakKullanilamiyor()));
    // Copies this round's pause before the next one is doubled. With the default of 30 s the
    // pauses run 30, 60, 120, 240 and 480 s, then stay at 480.
    const auto bekleme = _bekleme;
    _bekleme = std::min(_bekleme * 2, yenidenDenemeAraligi * 16);
    // The application object is the timer's context, so the callback is dropped once that object
    // is gone. The number is compared again inside because durdur or a new init may come during
    // the pause.
    QTimer::singleShot(bekleme, QCoreApplication::instance(), [this, nesil] {
        if (nesil == _nesil)
            kontrolVeYinele(nesil);
    });
}

std::optional<QString> CihazServis::getLocaldeKayitliCihazUid()
{
    const auto k = ServisYerel::aktif().cihazKaydi();
    if (!k)
        return std::nullopt;
    return k->uid;
}

int64_t CihazServis::_getLocaldeKayitliCihazId()
{
    const auto k = ServisYerel::aktif().cihazKaydi();
    if (!k)
        return 0;
    // Text that cannot be decoded or is no whole number counts as no number. The 0 then sends the
    // next check to registration.
    try {
        bool tamam = false;
        const qlonglong v = ServisYerel::aktif().sifreCoz(k->sifreliNumara).toLongLong(&tamam);
        return tamam ? v : 0;
    } catch (const std::exception&) {
        return 0;
    }
}

void CihazServis::_kaydetLocal()
{
    const CihazData& c = CihazData::inst();
    // The uid is stored beside the number so that _kontrolEt can tell whether the record belongs
    // to this installation.
    ServisYerel::aktif().setCihazKaydi({ServisYerel::aktif().sifrele(QString::number(c.id)), c.cihazUid});
}

QCoro::Task<bool> CihazServis::kontrolEt()
{
    auto durum = _durum;
    // A caller that arrives during a check awaits the signal and returns the result it carries, so
    // no second request is sent.
    if (durum->calisiyor) {
        auto bekle = qCoro(&durum->sinyal, &KontrolSinyali::bitti);
        const auto sonuc = co_await bekle;
        co_return sonuc;
    }
    durum->calisiyor = true;
    auto is = _kontrolEt();
    const bool sonuc = co_await is;
    // Cleared before the signal goes out: a joined caller resumed by it may ask for a new check,
    // and with the flag still set it would wait for a signal that has already passed.
    durum->calisiyor = false;
    emit durum->sinyal.bitti(sonuc);
    co_return sonuc;
}

QCoro::Task<bool> CihazServis::_kontrolEt()
{
    CihazData& c = CihazData::inst();
    // A known device is one with a number and a stored uid equal to the current one. An absent
    // record compares unequal, so it leads to registration as well.
    if (c.id > 0 && getLocaldeKayitliCihazUid() == c.cihazUid) {
        auto kullaniciIs = KullaniciServis::inst().getKullaniciData();
        const KullaniciData kullanici = co_await kullaniciIs;
        PostSecenek s;
        s.data = CihazKontrolTalepDto::getCihazKontrolDto(c, kullanici.a).getJson();
        // Its failures are said by the check, once, with their cause.
        s.isHataGoster = false;
        auto is = LumarkaServis::inst().postJson(2, SayfaType::cihaz, s);
        const std::optional<Cevap> cevap = co_await is;
        // With data in the reply, code 11 signs the user out and opens the welcome screen, code 10
        // goes on to registration, and other codes confirm the device. A missing reply, or one
        // without data, also goes on to registration.
        if (cevap && cevap->d) {
            if (cevap->m == 11) {
                auto cikis = KullaniciServis::inst().cikisYap(false);
                co_await cikis;
                ServisYerel::aktif().karsilamaEkraninaGit();
                co_return true;
            }
            if (cevap->m != 10)
                co_return true;
        }
    }
    auto ekle = _cihaziEkle();
    co_return co_await ekle;
}

QCoro::Task<bool> CihazServis::_cihaziEkle()
{
    auto durum = _durum;
    PostSecenek s;
    s.data = CihazDto::getLocalCihazDto(CihazData::inst()).getJson();
    s.isHataGoster = false;
    ServisHatasi hata;
    // postJson gets a pointer to a local; it stays valid across the await because the local lives
    // in this coroutine's frame until it returns.
    s.hata = &hata;
    auto is = LumarkaServis::inst().postJson(1, SayfaType::cihaz, s);
    const std::optional<Cevap> cevap = co_await is;
    durum->sonHata = ServisHatasi::cevaptan(cevap, hata);
    if (!cevap || !cevap->d)
        co_return false;
    try {
        const CihazKontrolCevapDto dto = CihazKontrolCevapDto::fromJson(*cevap->d);
        // Must come before _kaydetLocal, which takes the number from CihazData and not from an
        // argument. If fromJson throws, the old number and the stored record stay as they were.
        CihazData::inst().id = dto.a;
        _kaydetLocal();
        _numara.set(dto.a);
        durum->sonHata = {};
        co_return true;
    } catch (const std::exception& e) {
        ServisBildirim::log(QString::fromUtf8(e.what()), QStringLiteral("CihazServis->_cihaziEkle"));
        // A refusal keeps the server's words; any other reply is not the record asked for.
        if (!durum->sonHata)
            durum->sonHata = ServisHatasi{ServisHatasi::Tur::bicimDisi, 0, {}};
        co_return false;
    }
}

QCoro::Task<bool> CihazServis::dildosyasiGonder(QString dosyaAdi, QByteArray bayt)
{
    CihazDto dto = CihazDto::getLocalCihazDto(CihazData::inst());
    // getLocalCihazDto leaves a at 0, the form used for registration, so the number is filled in
    // here.
    dto.a = CihazData::inst().id;
    auto is = LumarkaServis::inst().postDosya(dosyaAdi, 12, SayfaType::cihaz, dto.getJson(), bayt);
    const std::optional<Cevap> cevap = co_await is;
    // Success needs a reply that has data and code 1; any other outcome gives false.
    co_return cevap && cevap->d && cevap->m == 1;
}

#include "cihaz_servis.moc"
