/*
 * Routes notices along two paths. User notices go into the newest live collector, or without one
 * to the installed target or the debug output; log records bypass the collector. Background
 * notices pass a once-per-text filter, are held while a user's call is pending, and then go to
 * their own target or the ordinary one. Collectors form a chain through _onceki whose head is a
 * shared static pointer, which their constructors and destructors must keep linked.
 */
#include "arayuz/io/servis/servis_bildirim.h"

#include <QDebug>
#include <QSet>

#include <utility>
#include <vector>

namespace {
ServisBildirim::Hedef& hedefRef()
{
    static ServisBildirim::Hedef h;
    return h;
}

struct ArkaPlanDurum {
    ServisBildirim::Hedef hedef;
    QSet<QString> soylenenler;
    int bekleyenKullanici = 0;
    std::vector<std::pair<ServisBildirim::Tur, QString>> tutulanlar;
};

ArkaPlanDurum& arkaPlanDurum()
{
    static ArkaPlanDurum d;
    return d;
}

// The head of the collector chain: null when nothing collects or while a Duraklat has detached the
// chain.
ServisBildirim::Toplayici*& toplayiciRef()
{
    static ServisBildirim::Toplayici* t = nullptr;
    return t;
}
} // namespace

ServisBildirim::Toplayici::Toplayici() : _onceki(toplayiciRef()) { toplayiciRef() = this; }

ServisBildirim::Toplayici::~Toplayici()
{
    // Ended out of order (two coroutines): taken out of the chain where it stands.
    if (toplayiciRef() == this) {
        toplayiciRef() = _onceki;
    } else {
        // With C before B before A and B ending first, C is linked to A, so C later hands its
        // notices to A and not to the destroyed B.
        for (Toplayici* t = toplayiciRef(); t; t = t->_onceki)
            if (t->_onceki == this) {
                t->_onceki = _onceki;
                break;
            }
    }
    // An older collector gets these behind what it already holds; with none left they are finally
    // shown, in the order they came.
    if (_onceki)
        for (auto& g : _gelenler)
            _onceki->_gelenler.push_back(std::move(g));
    else
        for (const auto& [tur, metin] : _gelenler)
            gonder(tur, metin, {});
}

// Detaches the whole chain, not just the newest collector, so notices reach the target until the
// destructor puts the same head back.
ServisBildirim::Toplayici::Duraklat::Duraklat() : _tutulan(std::exchange(toplayiciRef(), nullptr)) {}

ServisBildirim::Toplayici::Duraklat::~Duraklat() { toplayiciRef() = _tutulan; }

std::vector<std::pair<ServisBildirim::Tur, QString>> ServisBildirim::Toplayici::al()
{
    // Leaves the list empty, so the destructor does not hand on again what the caller has already
    // taken.
    return std::exchange(_gelenler, {});
}

void ServisBildirim::kullaniciya(Tur tur, const QString& metin)
{
    if (Toplayici* t = toplayiciRef()) {
        t->_gelenler.emplace_back(tur, metin);
        return;
    }
    gonder(tur, metin, {});
}

void ServisBildirim::setHedef(Hedef hedef) { hedefRef() = std::move(hedef); }

void ServisBildirim::setArkaPlanHedef(Hedef hedef) { arkaPlanDurum().hedef = std::move(hedef); }

void ServisBildirim::_arkaPlanSifirla()
{
    ArkaPlanDurum& d = arkaPlanDurum();
    // The target and the waiting count are left alone, since a living KullaniciBekliyor still
    // decrements that count when it ends.
    d.soylenenler.clear();
    d.tutulanlar.clear();
}

void ServisBildirim::gonder(Tur tur, const QString& metin, const QString& konum)
{
    if (auto& h = hedefRef()) {
        h(tur, metin, konum);
        return;
    }
    if (tur == Tur::log)
        qWarning().noquote() << konum << metin;
    else
        qInfo().noquote() << metin;
}

void ServisBildirim::arkaPlanIlet(Tur tur, const QString& metin)
{
    if (const auto& h = arkaPlanDurum().hedef)
        h(tur, metin, {});
    else
        gonder(tur, metin, {});
}

void ServisBildirim::arkaPlan(Tur tur, const QString& metin)
{
    ArkaPlanDurum& d = arkaPlanDurum();
    if (d.soylenenler.contains(metin))
        return;
    // Noted before the text is shown or held, so a repeat is dropped even while the first still
    // waits. The kind is not part of the key: a warning with the text of an earlier error is
    // dropped too.
    d.soylenenler.insert(metin);
    if (d.bekleyenKullanici > 0) {
        d.tutulanlar.emplace_back(tur, metin);
        return;
    }
    arkaPlanIlet(tur, metin);
}

ServisBildirim::KullaniciBekliyor::KullaniciBekliyor() { ++arkaPlanDurum().bekleyenKullanici; }

ServisBildirim::KullaniciBekliyor::~KullaniciBekliyor()
{
    ArkaPlanDurum& d = arkaPlanDurum();
    // Waits can overlap: with two alive, the first to end takes the count from 2 to 1 and releases
    // nothing.
    if (--d.bekleyenKullanici > 0)
        return;
    // The user's answer is out: what waited goes behind it, in the order it came.
    auto tutulanlar = std::move(d.tutulanlar);
    d.tutulanlar.clear();
    for (const auto& [tur, metin] : tutulanlar)
        arkaPlanIlet(tur, metin);
}
