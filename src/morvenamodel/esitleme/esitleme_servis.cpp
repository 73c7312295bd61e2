/*
 * Keeps the records around a synchronisation: times in the application settings, deletion markers
 * in a box, and the questions put to the account gateway. This computer's time plus the stored
 * difference gives the service's time, which stamps markers and changes; SaatOlcumu judges new
 * readings of that difference before accepting one. Deletions reported by the tables become
 * markers, which stay until silinenleriKaldir takes them out of their box.
 */
#include "morvenamodel/esitleme/esitleme_servis.h"

#include "morvenamodel/esitleme/hesap_kapisi.h"

#include "arayuz/ayar/ayar_servis.h"
#include "arayuz/ayar/genel_ayar.h"
#include "arayuz/core/zaman_helper.h"
#include "arayuz/io/kutu/genel_hive_servis.h"

#include "arayuz/ayar/dil/dil_genel.h"
#include "arayuz/io/servis/servis_bildirim.h"

#include <QDateTime>
#include <QLocale>

#include <algorithm>
#include <cstdlib>
#include <map>

EsitlemeServis& EsitlemeServis::inst()
{
    static EsitlemeServis tek;
    return tek;
}

void EsitlemeServis::setSonKayitUtc()
{
    GenelAyar::inst().ayarServis().setEsitlemeSonKayitUtc(simdiUtc());
}

int64_t EsitlemeServis::getSonEsitlemeUtc() { return GenelAyar::inst().ayarServis().esitlemeSonKontrolUtc(); }

void EsitlemeServis::setSonEsitlemeUtc(int64_t utc) { GenelAyar::inst().ayarServis().setEsitlemeSonKontrolUtc(utc); }

// An unknown difference counts as 0. Integer division cuts toward zero, so negative times take
// their own branch: 1999 ms gives 1, while -1 ms gives -((1 + 999) / 1000) = -1 instead of 0.
int64_t EsitlemeServis::servisUtc(int64_t yerelMs, std::optional<int64_t> saatFarkiMs)
{
    const int64_t ms = yerelMs + saatFarkiMs.value_or(0);
    // Whole seconds, rounded down before 1970 too.
    return ms >= 0 ? ms / 1000 : -((-ms + 999) / 1000);
}

int64_t EsitlemeServis::simdiUtc()
{
    return servisUtc(ZamanHelper::simdi().toMSecsSinceEpoch(), getSaatFarkiMs());
}

std::optional<int64_t> EsitlemeServis::getSaatFarkiMs() { return GenelAyar::inst().ayarServis().esitlemeSaatFarkiMs(); }

void EsitlemeServis::setSaatFarkiMs(std::optional<int64_t> farkMs)
{
    GenelAyar::inst().ayarServis().setEsitlemeSaatFarkiMs(farkMs);
}

// Returns 0 when there was no earlier run, and never less than 0. A last run at 100000 gives 99995
// with a measured difference and 100000 - 86400 = 13600 without one.
int64_t EsitlemeServis::gonderilecekSinceUtc()
{
    const int64_t son = getSonEsitlemeUtc();
    if (son <= 0)
        return 0;
    // Tests whether a difference is stored, not its value: a measured difference of 0 still gets
    // the short margin.
    const int64_t pay = getSaatFarkiMs() ? olculenPayi : olculmeyenPayi;
    return son > pay ? son - pay : 0;
}

int64_t EsitlemeServis::derlemeUtc()
{
    // __DATE__ is the build machine's local date ("Dec  8 2026"): a day earlier covers every zone.
    static const int64_t utc = [] {
        // A one-digit day is padded with a second space in __DATE__; simplified() reduces it to
        // one so that the format matches. The C locale reads the English month names whatever the
        // user's language.
        const QDate gun = QLocale::c().toDate(QString::fromLatin1(__DATE__).simplified(), QStringLiteral("MMM d yyyy"));
        // A date that cannot be read gives 0 rather than an invalid time.
        return gun.isValid() ? QDateTime(gun.addDays(-1), QTime(0, 0), Qt::UTC).toSecsSinceEpoch() : int64_t(0);
    }();
    return utc;
}

// Needs two readings that agree, or one that agrees with the stored difference. With nothing
// stored, a reading of 5000 is kept and asks for another; 5400 then differs by 400, within 3000,
// and becomes the run's difference. A reading of 9000 instead would be kept as well and ask again.
bool SaatOlcumu::oku(std::optional<int64_t> farkMs, int64_t yerelMs)
{
    if (_kabul)
        return false;
    // Without a Date (or with one that does not read) no second request tells more.
    if (!farkMs)
        return false;
    // Asks for another reading without keeping this one, so a time before the bound cannot later
    // confirm a second wrong one.
    if (EsitlemeServis::servisUtc(yerelMs, farkMs) < _enErken)
        return true;
    const auto yakin = [&](int64_t diger) { return std::llabs(*farkMs - diger) <= uyumMs; };
    if ((_kayitli && yakin(*_kayitli)) || std::any_of(_okunanlar.begin(), _okunanlar.end(), yakin)) {
        _kabul = farkMs;
        return false;
    }
    // Kept even though unconfirmed, since a later reading may agree with it rather than with the
    // latest one.
    _okunanlar.push_back(*farkMs);
    return true;
}

void EsitlemeServis::silinenEkle(const QString& tablo, int64_t uid)
{
    Silinen kayit(uid, tablo, simdiUtc());
    setSonKayitUtc();
    GenelHiveServis::_silinen().add(std::move(kayit));
}

// The whole batch shares one time stamp. An empty list returns early, so the time of the last
// local change does not move when nothing was deleted.
void EsitlemeServis::silinenleriEkle(const QString& tablo, const std::vector<int64_t>& uidler)
{
    if (uidler.empty())
        return;
    const int64_t zaman = simdiUtc();
    std::vector<Silinen> kayitlar;
    kayitlar.reserve(uidler.size());
    for (int64_t uid : uidler)
        kayitlar.emplace_back(uid, tablo, zaman);
    setSonKayitUtc();
    GenelHiveServis::_silinen().addAll(std::move(kayitlar));
}

std::vector<std::shared_ptr<Silinen>> EsitlemeServis::tumSilinenler() { return GenelHiveServis::_silinen().values(); }

void EsitlemeServis::silinenleriKaldir(const std::vector<std::shared_ptr<Silinen>>& silinenler)
{
    // One write per box rather than one per marker.
    std::map<KutuBase*, std::vector<KutuAnahtar>> kutular;
    // Null entries and markers no longer in a box are skipped, because only a marker in a box has
    // a box and key to delete by.
    for (const auto& silinen : silinenler) {
        if (silinen && silinen->isInBox())
            kutular[silinen->box()].push_back(*silinen->key());
    }
    for (auto& [kutu, anahtarlar] : kutular)
        kutu->deleteAll(anahtarlar);
}

void EsitlemeServis::esitlemeDurumunuSifirla()
{
    silinenleriKaldir(tumSilinenler());
    setSonEsitlemeUtc(0);
}

namespace {
// The session token once the connection is up; empty without one (a missing sign-in is warned
// about when asked).
QCoro::Task<QString> baglantiVeOturum(bool isBildirimGoster)
{
    // The connection warning is requested whatever isBildirimGoster says; the flag governs only
    // the sign-in warning below.
    HesapKapisi& kapi = HesapKapisi::aktif();
    auto baglanti = kapi.internetVar(true);
    if (!co_await baglanti)
        co_return QString();
    auto anahtar = kapi.oturumAnahtari();
    const QString oturum = co_await anahtar;
    if (oturum.isEmpty() && isBildirimGoster)
        ServisBildirim::uyari(DilGenel::inst().oturumAcmanizGerekiyor());
    co_return oturum;
}
}

QCoro::Task<bool> EsitlemeServis::isEsitlemeYapilabilir(bool isBildirimGoster)
{
    auto gorev = baglantiVeOturum(isBildirimGoster);
    const QString oturum = co_await gorev;
    co_return !oturum.isEmpty();
}

QCoro::Task<bool> EsitlemeServis::tumVerileriSil()
{
    auto gorev = baglantiVeOturum(false);
    const QString oturum = co_await gorev;
    if (oturum.isEmpty())
        co_return false;
    HesapKapisi& kapi = HesapKapisi::aktif();
    auto talep = kapi.verileriSilTalebi(oturum);
    const std::optional<int> kod = co_await talep;
    // An empty kod equals neither 1 nor 10, so a request without a reply returns false and changes
    // nothing. Code 1 sets the last synchronisation time to 0, so the next run of kind 1 asks from
    // the beginning.
    if (kod == 1) {
        kapi.webUzaktanCikis();
        setSonEsitlemeUtc(0);
        co_return true;
    }
    // Code 10 signs the user out, yet the wipe still counts as not done and false is returned.
    if (kod == 10) {
        auto cikis = kapi.cikisYap();
        co_await cikis;
    }
    co_return false;
}
