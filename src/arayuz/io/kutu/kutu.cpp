/*
 * Implements named record boxes on top of KutuDeposu, with the adapter turning records into bytes
 * and back. A full box loads its rows into _kayitlar on opening and answers from there, while a
 * lazy box asks the store each time. Changes encode first, write to the store next and touch
 * memory last, so an exception from the store leaves the box as it was. A record in a box knows
 * its box and key, which is how its own save and sil find the way back.
 */
#include "arayuz/io/kutu/kutu.h"

#include "arayuz/io/kutu/kutu_deposu.h"

#include <QDebug>

#include <atomic>

// Atomic, so boxes changed on different threads still draw different numbers.
uint64_t KutuBase::yeniSurum()
{
    static std::atomic<uint64_t> sayac{0};
    return ++sayac;
}

KutuBase::KutuBase(KutuDeposu& depo, QString ad, std::shared_ptr<const KutuAdapter> adapter, bool tembel)
    : _depo(depo), _ad(std::move(ad)), _adapter(std::move(adapter)), _tembel(tembel)
{
    _depo.kutuAc(_ad);
    // Only integer keys count here: with 7 as the largest, the next automatic key is 8.
    _sonrakiAnahtar = _depo.enBuyukTamsayiAnahtar(_ad) + 1;
    if (_tembel)
        return;
    for (auto& [anahtar, veri] : _depo.satirlar(_ad)) {
        try {
            auto kayit = _adapter->coz(veri);
            bagla(*kayit, anahtar);
            _kayitlar.emplace(anahtar, std::move(kayit));
        } catch (const KutuHatasi& e) {
            // Kept in the file for a later version or a repair; the box opens without it.
            ++_okunamayan;
            qWarning().noquote() << "KutuBase->ac:" << _ad << kutuAnahtarMetni(anahtar) << e.what();
        }
    }
}

KutuBase::~KutuBase()
{
    // Callers may still hold these records; without detaching, their box pointer would dangle.
    for (auto& [anahtar, kayit] : _kayitlar)
        ayir(*kayit);
}

void KutuBase::bagla(KutuKaydi& kayit, const KutuAnahtar& anahtar)
{
    kayit._box = this;
    kayit._key = anahtar;
}

void KutuBase::ayir(KutuKaydi& kayit)
{
    kayit._box = nullptr;
    kayit._key.reset();
}

int64_t KutuBase::length() const { return _tembel ? _depo.sayi(_ad) : int64_t(_kayitlar.size()); }

std::vector<KutuAnahtar> KutuBase::keys() const
{
    if (_tembel)
        return _depo.anahtarlar(_ad);
    std::vector<KutuAnahtar> v;
    v.reserve(_kayitlar.size());
    for (const auto& [anahtar, kayit] : _kayitlar)
        v.push_back(anahtar);
    return v;
}

bool KutuBase::containsKey(const KutuAnahtar& anahtar) const
{
    return _tembel ? _depo.oku(_ad, anahtar).has_value() : _kayitlar.count(anahtar) != 0;
}

std::shared_ptr<KutuKaydi> KutuBase::getirKayit(const KutuAnahtar& anahtar) const
{
    if (!_tembel) {
        auto it = _kayitlar.find(anahtar);
        return it == _kayitlar.end() ? nullptr : it->second;
    }
    const auto veri = _depo.oku(_ad, anahtar);
    if (!veri)
        return nullptr;
    auto kayit = _adapter->coz(*veri);
    // Lets save and sil work on this copy, although the box does not hold it; the next get makes
    // another one.
    const_cast<KutuBase*>(this)->bagla(*kayit, anahtar);
    return kayit;
}

KutuAnahtar KutuBase::ekleKayit(std::shared_ptr<KutuKaydi> kayit)
{
    return ekleHepsi({std::move(kayit)}).front();
}

// Checks and encodes all records before the single write, so one bad record means none is stored.
// With 5 as the next key, three records get 5, 6 and 7, and the counter moves to 8 only after the
// write.
std::vector<KutuAnahtar> KutuBase::ekleHepsi(std::vector<std::shared_ptr<KutuKaydi>> kayitlar)
{
    std::vector<std::pair<KutuAnahtar, QByteArray>> satirlar;
    std::vector<KutuAnahtar> anahtarlar;
    int64_t sonraki = _sonrakiAnahtar;
    for (const auto& k : kayitlar) {
        if (k->isInBox())
            throw KutuHatasi("kayıt zaten bir kutuda");
        anahtarlar.emplace_back(sonraki);
        satirlar.emplace_back(int64_t(sonraki++), _adapter->kodla(*k));
    }
    _depo.yaz(_ad, satirlar);
    _sonrakiAnahtar = sonraki;
    _surum = yeniSurum();
    // A full box keeps the records attached; a lazy box leaves them detached, since it does not
    // hold them.
    for (size_t i = 0; i < kayitlar.size(); ++i) {
        bagla(*kayitlar[i], anahtarlar[i]);
        if (!_tembel)
            _kayitlar.emplace(anahtarlar[i], std::move(kayitlar[i]));
        else
            ayir(*kayitlar[i]);
    }
    return anahtarlar;
}

void KutuBase::koyKayit(KutuAnahtar anahtar, std::shared_ptr<KutuKaydi> kayit)
{
    // A record already in a box may only be put again under its own key there; otherwise two keys
    // would share one object.
    if (kayit->isInBox() && (kayit->box() != this || *kayit->key() != anahtar))
        throw KutuHatasi("kayıt başka bir anahtarda saklı");
    _depo.yaz(_ad, anahtar, _adapter->kodla(*kayit));
    _surum = yeniSurum();
    // Keeps automatic keys above explicit ones: with 5 as the next key, putting 9 moves it to 10
    // and putting 3 changes nothing. Text keys do not count.
    if (auto* i = std::get_if<int64_t>(&anahtar); i && *i >= _sonrakiAnahtar)
        _sonrakiAnahtar = *i + 1;
    if (_tembel)
        return;
    auto it = _kayitlar.find(anahtar);
    if (it != _kayitlar.end()) {
        // Putting the same object again must not detach it; a different one loses its place and is
        // detached.
        if (it->second != kayit)
            ayir(*it->second);
        it->second = kayit;
    } else {
        _kayitlar.emplace(anahtar, kayit);
    }
    bagla(*kayit, anahtar);
}

// The record must be in this box, which save checks. A full box already holds the changed object,
// so only the file and the version need updating.
void KutuBase::kaydet(KutuKaydi& kayit)
{
    const KutuAnahtar anahtar = *kayit.key();
    _depo.yaz(_ad, anahtar, _adapter->kodla(kayit));
    _surum = yeniSurum();
}

// The list holds a copy of the key, which matters when sil passes the record's own key: detaching
// the record resets that one.
void KutuBase::deleteKey(const KutuAnahtar& anahtar) { deleteAll({anahtar}); }

// Keys that are not in memory are skipped after the store call, which in a lazy box means all of
// them. The automatic counter stays, so deleted keys are not handed out again while the box is
// open.
void KutuBase::deleteAll(const std::vector<KutuAnahtar>& anahtarlar)
{
    _depo.sil(_ad, anahtarlar);
    _surum = yeniSurum();
    for (const auto& a : anahtarlar) {
        auto it = _kayitlar.find(a);
        if (it == _kayitlar.end())
            continue;
        ayir(*it->second);
        _kayitlar.erase(it);
    }
}

void KutuBase::clear()
{
    _depo.temizle(_ad);
    _surum = yeniSurum();
    for (auto& [anahtar, kayit] : _kayitlar)
        ayir(*kayit);
    _kayitlar.clear();
}

void KutuKaydi::save()
{
    if (!_box)
        throw KutuHatasi("kayıt bir kutuda değil");
    _box->kaydet(*this);
}

// Does nothing outside a box. The box may hold the last reference, so the record can be gone when
// deleteKey returns and must not be touched afterwards.
void KutuKaydi::sil()
{
    if (_box)
        _box->deleteKey(*_key);
}

QByteArray KutuAdapter::kodla(const KutuKaydi& kayit) const
{
    KutuYazici y;
    yaz(kayit, y);
    return y.bayt(typeId());
}

std::shared_ptr<KutuKaydi> KutuAdapter::coz(const QByteArray& veri) const
{
    return oku(KutuAlanlari::coz(veri, typeId()));
}

// Compares the dynamic class, not the type id.
bool KutuAdapter::operator==(const KutuAdapter& o) const { return typeid(*this) == typeid(o); }

std::size_t KutuAdapter::hash() const { return std::hash<int>{}(typeId()); }
