/*
 * Hands the service clients' local needs on to stores and settings shared by the whole program.
 * What is held here is the query for unsent work, in a function-local static; the records,
 * preferences and callbacks are reached through GenelHiveServis, TercihDeposu and GenelAyar. kur
 * makes an instance the active ServisYerel and has to run before clients can reach it that way.
 * The two questions about unsent work, esitle and esitlenmemisDegisiklikVar, share one rule: when
 * in doubt, the answer is that something is still waiting.
 */
#include "arayuz/io/servis/yerel/kutu_servis_yerel.h"

#include "arayuz/ayar/ayar_servis.h"
#include "arayuz/ayar/genel_ayar.h"
#include "arayuz/io/helper/internet_helper.h"
#include "arayuz/io/kutu/genel_hive_servis.h"
#include "arayuz/io/kutu/tercih_deposu.h"
#include "arayuz/io/servis/servis_ayar.h"
#include "arayuz/io/servis/servis_bildirim.h"
#include "arayuz/io/sifreleme/sifreleme.h"

#include <variant>

namespace {
// An empty key becomes no key, which makes Sifreleme take its default one. Passed on as an empty
// text, it would fail the key length check.
std::optional<QString> anahtarYaDa(const QString& a)
{
    return a.isEmpty() ? std::nullopt : std::optional<QString>(a);
}
} // namespace

QString KutuServisYerel::sifrele(const QString& metin, const QString& anahtar)
{
    return Sifreleme::sifreleAES(metin, anahtarYaDa(anahtar));
}

QString KutuServisYerel::sifreCoz(const QString& metin, const QString& anahtar)
{
    return Sifreleme::sifreCozAES(metin, anahtarYaDa(anahtar));
}

QCoro::Task<bool> KutuServisYerel::internetVar(bool uyariGoster)
{
    auto t = InternetHelper::internetVar(uyariGoster);
    co_return co_await t;
}

std::optional<ServisYerel::CihazKaydi> KutuServisYerel::cihazKaydi()
{
    const auto c = GenelHiveServis::_cihaz().getAt(0);
    if (!c)
        return std::nullopt;
    return CihazKaydi{c->sifreliCihazNo, c->cihazUid};
}

void KutuServisYerel::setCihazKaydi(const CihazKaydi& kayit)
{
    auto& kutu = GenelHiveServis::_cihaz();
    // The new record takes over the key of the first one, so repeated calls replace the record
    // that cihazKaydi reads instead of adding another. Without a first record, or without a key on
    // it, the box gives out a new key.
    const auto ilk = kutu.getAt(0);
    Cihaz yeni(kayit.sifreliNumara, kayit.uid);
    if (ilk && ilk->key())
        kutu.put(*ilk->key(), std::move(yeni));
    else
        kutu.add(std::move(yeni));
}

std::vector<std::pair<int64_t, QString>> KutuServisYerel::kullaniciKayitlari()
{
    std::vector<std::pair<int64_t, QString>> v;
    // Records with no key or a key that is not an integer are left out, because the pair must
    // carry a number that kullaniciYaz can take.
    for (const auto& k : GenelHiveServis::_kullanici().values())
        if (k->key() && std::holds_alternative<int64_t>(*k->key()))
            v.emplace_back(std::get<int64_t>(*k->key()), k->sifreliJson);
    return v;
}

int64_t KutuServisYerel::kullaniciEkle(const QString& sifreli)
{
    const auto k = GenelHiveServis::_kullanici().add(Kullanici(sifreli));
    return std::get<int64_t>(*k->key());
}

void KutuServisYerel::kullaniciYaz(int64_t anahtar, const QString& sifreli)
{
    GenelHiveServis::_kullanici().put(anahtar, Kullanici(sifreli));
}

void KutuServisYerel::kullanicilariTemizle() { GenelHiveServis::_kullanici().clear(); }

void KutuServisYerel::setSonEsitlemeUtc(int64_t utc)
{
    GenelAyar::inst().ayarServis().setEsitlemeSonKontrolUtc(utc);
}

QCoro::Task<bool> KutuServisYerel::tumVerileriSil()
{
    // Copied: the callback may be replaced while it runs.
    const GenelAyar::SilmeFonksiyonu sil = GenelAyar::inst().tumVerileriSilFonksiyonu;
    if (!sil)
        co_return true;
    auto t = sil();
    co_return co_await t;
}

namespace {
const QString silmeTercihi = QStringLiteral("cikis_silme_bekliyor");
}

// The presence of the entry is the mark and its value is not looked at, so taking the mark back
// means removing the entry.
bool KutuServisYerel::isSilmeBekliyor() { return TercihDeposu::getString(silmeTercihi).has_value(); }

void KutuServisYerel::setSilmeBekliyor(bool bekliyor)
{
    const bool yazildi = bekliyor ? TercihDeposu::setString(silmeTercihi, QStringLiteral("1")) : TercihDeposu::sil(silmeTercihi);
    // What counts is the stored state, not the result of the call. If removing an absent mark
    // reports failure, both sides of the comparison are false and nothing is logged.
    if (!yazildi && bekliyor != isSilmeBekliyor())
        ServisBildirim::log(QStringLiteral("the pending wipe mark could not be stored"),
                            QStringLiteral("KutuServisYerel->setSilmeBekliyor"));
}

void KutuServisYerel::hesapKutulariniTemizle()
{
    for (KutuBase* k : GenelHiveServis::ozelBoxlar())
        k->clear();
    // Once the deletions in _silinen are gone, esitlenmemisDegisiklikVar depends on the installed
    // query alone.
    GenelHiveServis::_cihaz().clear();
    GenelHiveServis::_cihazWeb().clear();
    GenelHiveServis::_log().clear();
    GenelHiveServis::_mesaj().clear();
    GenelHiveServis::_silinen().clear();
    GenelHiveServis::_mesajDosya().clear();
}

namespace {
std::function<bool()>& gonderilmemisSorgusu()
{
    // Built on first use, so the query can be installed whatever the order of static
    // initialisation.
    static std::function<bool()> sorgu;
    return sorgu;
}
}  // namespace

void KutuServisYerel::setGonderilmemisSorgusu(std::function<bool()> sorgu) { gonderilmemisSorgusu() = std::move(sorgu); }

bool KutuServisYerel::esitlenmemisDegisiklikVar()
{
    // Looked at first because it needs no query: a waiting deletion counts even when none is
    // installed.
    if (!GenelHiveServis::_silinen().isEmpty())
        return true;
    const auto& sorgu = gonderilmemisSorgusu();
    if (!sorgu)
        return false;
    try {
        return sorgu();
    } catch (const std::exception& e) {
        // Asking before a sign-out costs a question; not asking may cost the teacher's work.
        ServisBildirim::log(QString::fromUtf8(e.what()), QStringLiteral("KutuServisYerel->esitlenmemisDegisiklikVar"));
        return true;
    }
}

QCoro::Task<bool> KutuServisYerel::esitle()
{
    auto& f = GenelAyar::inst().esitlemeFonksiyonu;
    // Without a callback nothing can be sent, so success is reported only if nothing is waiting.
    if (!f)
        co_return !esitlenmemisDegisiklikVar();
    auto t = f(1, true);
    co_return co_await t;
}

QString KutuServisYerel::arayuzLocale()
{
    const auto l = GenelAyar::inst().locale();
    if (!l)
        return {};
    // "tr" with "TR" gives "tr_TR"; "tr" without a country stays "tr".
    return l->countryCode().isEmpty() ? l->languageCode() : l->languageCode() + u'_' + l->countryCode();
}

void KutuServisYerel::karsilamaEkraninaGit() { GenelAyar::inst().karsilamaEkraninaGit(); }

void KutuServisYerel::arayuzuYenidenCiz() { GenelAyar::inst().arayuzuYenidenCiz(); }

void KutuServisYerel::kur()
{
    ServisYerel::setAktif(std::make_shared<KutuServisYerel>());
    // The lambdas read the settings when they are called, so a number or name set after kur is
    // seen by later calls.
    ServisAyar::setUygulamaKaynagi([] { return GenelAyar::inst().uygulamaId; },
                                   [] { return GenelAyar::inst().uygulamaAdi; });
}
