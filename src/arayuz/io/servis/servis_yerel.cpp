/*
 * Holds the active local side that callers reach through aktif(), and implements the in-memory one
 * it starts with. The in-memory methods work on plain public members: flags such as cevrimici,
 * silmeHatasi and esitlemeBasarili choose the outcome, while counters record the calls made.
 */
#include "arayuz/io/servis/servis_yerel.h"

#include <stdexcept>

namespace {
std::shared_ptr<ServisYerel>& aktifRef()
{
    static std::shared_ptr<ServisYerel> y = std::make_shared<BellekServisYerel>();
    return y;
}
const QString isaret = QStringLiteral("enc:");
} // namespace

// The reference does not own the object, so it should not be kept across a setAktif, which may
// release the last owner.
ServisYerel& ServisYerel::aktif() { return *aktifRef(); }

void ServisYerel::setAktif(std::shared_ptr<ServisYerel> yerel)
{
    // A null argument installs a fresh in-memory instance, so aktif() still has an object to
    // dereference.
    aktifRef() = yerel ? std::move(yerel) : std::make_shared<BellekServisYerel>();
}

QString BellekServisYerel::sifrele(const QString& metin, const QString& anahtar)
{
    if (metin.isEmpty())
        return {};
    // Only the first four characters of the key count: "ab" under "12345678" becomes
    // "enc:1234:YWI=", and without a key "enc::YWI=".
    return isaret + anahtar.left(4) + u':' + QString::fromLatin1(metin.toUtf8().toBase64());
}

QString BellekServisYerel::sifreCoz(const QString& metin, const QString& anahtar)
{
    if (metin.isEmpty())
        return {};
    // Must be built exactly as in sifrele, since a different prefix is how a wrong key or an
    // unmarked text is recognised.
    const QString bas = isaret + anahtar.left(4) + u':';
    if (!metin.startsWith(bas))
        throw std::runtime_error("does not decipher");
    return QString::fromUtf8(QByteArray::fromBase64(metin.mid(bas.size()).toLatin1()));
}

QCoro::Task<bool> BellekServisYerel::internetVar(bool uyariGoster)
{
    if (!cevrimici && uyariGoster)
        ++internetUyarisi;
    co_return cevrimici;
}

int64_t BellekServisYerel::kullaniciEkle(const QString& sifreli)
{
    const int64_t a = sonrakiAnahtar++;
    kullanicilar.emplace_back(a, sifreli);
    return a;
}

void BellekServisYerel::kullaniciYaz(int64_t anahtar, const QString& sifreli)
{
    for (auto& [a, m] : kullanicilar)
        if (a == anahtar) {
            m = sifreli;
            return;
        }
    kullanicilar.emplace_back(anahtar, sifreli);
}

QCoro::Task<bool> BellekServisYerel::tumVerileriSil()
{
    // Counted before the outcome is chosen, so failed and postponed wipes count too; only a
    // completed wipe clears the pending changes.
    ++veriSilme;
    if (silmeHatasi)
        throw std::runtime_error("the wipe failed");
    if (veritabaniKapali)
        co_return false;
    bekleyenDegisiklik = false;
    co_return true;
}

void BellekServisYerel::hesapKutulariniTemizle()
{
    ++kutuTemizleme;
    cihaz.reset();
}

QCoro::Task<bool> BellekServisYerel::esitle()
{
    ++esitlemeSayisi;
    // A failed run leaves the flag set, so esitlenmemisDegisiklikVar goes on reporting the unsent
    // changes.
    if (esitlemeBasarili)
        bekleyenDegisiklik = false;
    co_return esitlemeBasarili;
}
