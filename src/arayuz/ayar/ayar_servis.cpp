/*
 * Keeps settings and last-shown marks as records in two boxes. Setting reads look up a (group, id)
 * index that is rebuilt when the box or its revision differs from the one it was built from.
 * Writes put a changed copy or add a new record, then patch the index in place. Box errors during
 * a write are logged and become false, while a read lets them through.
 */
#include "arayuz/ayar/ayar_servis.h"

#include "arayuz/core/applikasyon.h"
#include "arayuz/core/zaman_helper.h"
#include "arayuz/io/kutu/genel_hive_servis.h"

#include <QDebug>

#include <cstdint>

AyarServis::AyarServis() = default;
AyarServis::~AyarServis() = default;

// Fills mutable members from a const method, so even plain reads change state and must not run at
// the same time on several threads.
const std::unordered_map<AyarServis::Cift, std::shared_ptr<Ayar>, AyarServis::CiftHash>& AyarServis::dizin() const
{
    Kutu<Ayar>& kutu = GenelHiveServis::_ayar();
    // The revision alone is not enough: a different box object could carry the same number.
    if (_dizinKutusu != &kutu || _dizinSurumu != kutu.surum()) {
        _dizin.clear();
        for (const auto& a : kutu.values())
            _dizin.try_emplace(Cift{a->grupId, a->id}, a);
        _dizinKutusu = &kutu;
        _dizinSurumu = kutu.surum();
    }
    return _dizin;
}

std::shared_ptr<Ayar> AyarServis::getAyar(int64_t id, int64_t grupId) const
{
    const auto& d = dizin();
    auto it = d.find(Cift{grupId, id});
    return it == d.end() ? nullptr : it->second;
}

int64_t AyarServis::getAyarInt(int64_t id, int64_t grupId, int64_t varsayilan) const
{
    const auto a = getAyar(id, grupId);
    if (!a)
        return varsayilan;
    if (auto* i = std::get_if<int64_t>(&a->deger))
        return *i;
    // Returning the default would hide that the caller asked for the wrong kind. The message names
    // group and id, such as "ayar -1/7".
    throw AyarTurHatasi("ayar " + std::to_string(grupId) + "/" + std::to_string(id) + " bir metin");
}

bool AyarServis::getAyarBool(int64_t id, int64_t grupId, bool varsayilan) const
{
    const auto a = getAyar(id, grupId);
    if (!a)
        return varsayilan;
    // Unlike the integer read, a text does not throw but reads as false. The default counts only
    // for a missing record: a stored 2 is false even when the default is true.
    auto* i = std::get_if<int64_t>(&a->deger);
    return i && *i == 1;
}

QString AyarServis::getAyarString(int64_t id, int64_t grupId, const QString& varsayilan) const
{
    const auto a = getAyar(id, grupId);
    if (!a)
        return varsayilan;
    if (auto* s = std::get_if<QString>(&a->deger))
        return *s;
    throw AyarTurHatasi("ayar " + std::to_string(grupId) + "/" + std::to_string(id) + " bir tamsayı");
}

bool AyarServis::setDeger(int64_t id, int64_t deger, int64_t grupId) { return yaz(id, deger, grupId); }

bool AyarServis::setDeger(int64_t id, const QString& deger, int64_t grupId) { return yaz(id, deger, grupId); }

bool AyarServis::setAyarBool(int64_t id, bool deger, int64_t grupId)
{
    // Booleans are stored as integers, so an integer read of the same setting gives 1 or 0.
    return yaz(id, int64_t(deger ? 1 : 0), grupId);
}

bool AyarServis::yaz(int64_t id, Ayar::Deger deger, int64_t grupId)
{
    try {
        Kutu<Ayar>& kutu = GenelHiveServis::_ayar();
        const int64_t simdi = ZamanHelper::getTimeStamp();
        const auto mevcut = getAyar(id, grupId);
        // getAyar brought the index up to date; it stays current if this write is its only change.
        const bool guncel = _dizinKutusu == &kutu && _dizinSurumu == kutu.surum();
        std::shared_ptr<Ayar> yeni;
        if (mevcut) {
            // The changed copy replaces the held record only once the store has taken it.
            Ayar kopya(*mevcut);
            kopya.degisimUtc = simdi;
            kopya.deger = std::move(deger);
            yeni = kutu.put(*mevcut->key(), std::move(kopya));
        } else {
            yeni = kutu.add(Ayar(grupId, id, simdi, std::move(deger)));
        }
        // Patching the one entry and taking over the new revision saves a full rebuild after every
        // write. If the index was not current, the old revision stays and the next read rebuilds
        // it.
        if (guncel) {
            _dizin[Cift{grupId, id}] = yeni;
            _dizinSurumu = kutu.surum();
        }
        return true;
    } catch (const KutuHatasi& e) {
        qWarning().noquote() << "AyarServis->setDeger:" << e.what();
        return false;
    }
}

int AyarServis::esitlemeZamanlamaType() const
{
    return int(genelInt(7, Applikasyon::isWindows() ? 3 : 1));
}

namespace {
// Setting 32 holds this in place of a difference once a run could not measure one.
constexpr int64_t saatFarkiYok = INT64_MIN;
}

std::optional<int64_t> AyarServis::esitlemeSaatFarkiMs() const
{
    // A setting never written and one marked as unmeasured both read as nothing. Zero could not
    // play this part, since it is a valid difference.
    const int64_t v = genelInt(32, saatFarkiYok);
    return v == saatFarkiYok ? std::nullopt : std::optional<int64_t>(v);
}

bool AyarServis::setEsitlemeSaatFarkiMs(std::optional<int64_t> v)
{
    // An empty value overwrites the stored difference, so an outdated one is not read later.
    return setDeger(32, v.value_or(saatFarkiYok), genelGrup);
}

// Walks the box on each call, without an index; the first record with the key wins.
std::shared_ptr<Gosterim> AyarServis::getGosterim(const QString& anahtar) const
{
    for (const auto& g : GenelHiveServis::_gosterim().values())
        if (g->anahtar == anahtar)
            return g;
    return nullptr;
}

bool AyarServis::gosterimKaydet(const QString& anahtar)
{
    try {
        Kutu<Gosterim>& kutu = GenelHiveServis::_gosterim();
        const int64_t simdi = ZamanHelper::getTimeStamp();
        // An existing mark gets a new time under its old key, so repeated calls do not pile up
        // records.
        if (const auto g = getGosterim(anahtar)) {
            Gosterim kopya(*g);
            kopya.zamanUtc = simdi;
            kutu.put(*g->key(), std::move(kopya));
        } else {
            kutu.add(Gosterim(anahtar, simdi));
        }
        return true;
    } catch (const KutuHatasi& e) {
        qWarning().noquote() << "AyarServis->gosterimKaydet:" << e.what();
        return false;
    }
}
