/*
 * Turns a method call on a named channel into one JSON message, passes it to the installed carrier
 * and suspends the caller until the answer text arrives. cagir takes the carrier, writes the
 * message with mesajYaz, waits on KanalBekleyici and reads the reply with cevapOku. A missing
 * carrier or an unreadable reply comes back as a KanalCevap with basarili false and a text in
 * hata. The carrier is one pointer shared by the whole program and has no lock of its own.
 */
#include "arayuz/motor/platform_kanal.h"

#include <nlohmann/json.hpp>

#include <coroutine>

using nlohmann::ordered_json;

namespace {
std::shared_ptr<KanalTasiyici>& tasiyiciRef()
{
    static std::shared_ptr<KanalTasiyici> t;
    return t;
}

// Suspends until the carrier answers. An answer given inside gonder itself does not suspend;
// a later one resumes the coroutine. The callback shares only `Durum`, never the awaiter.
struct KanalBekleyici {
    struct Durum {
        std::string cevap;
        bool geldi = false;
        bool beklemede = false;
        std::coroutine_handle<> devam;
    };

    std::shared_ptr<KanalTasiyici> tasiyici;
    std::string kanal;
    std::string mesaj;
    std::shared_ptr<Durum> durum = std::make_shared<Durum>();

    bool await_ready() const noexcept { return false; }
    bool await_suspend(std::coroutine_handle<> devam)
    {
        durum->devam = devam;
        auto t = tasiyici;
        // The lambda owns a share of Durum, so the answer has somewhere to land however late it
        // comes. A second answer is dropped, because resuming twice would be undefined behaviour.
        t->gonder(kanal, mesaj, [d = durum](std::string c) {
            if (d->geldi)
                return;
            d->cevap = std::move(c);
            d->geldi = true;
            if (d->beklemede)
                d->devam.resume();
        });
        // During gonder beklemede is still false, so an answer given there is only stored.
        // Returning false then continues the coroutine at once, instead of resuming it from inside
        // its own suspension.
        if (durum->geldi)
            return false;
        durum->beklemede = true;
        return true;
    }
    std::string await_resume() { return std::move(durum->cevap); }
};
}

ordered_json KanalCevap::json() const
{
    if (!basarili)
        return nullptr;
    // With exceptions switched off, broken text gives a discarded value, which callers can test
    // with is_discarded().
    return ordered_json::parse(veri, nullptr, false);
}

void PlatformKanal::setTasiyici(std::shared_ptr<KanalTasiyici> tasiyici)
{
    tasiyiciRef() = std::move(tasiyici);
}

std::shared_ptr<KanalTasiyici> PlatformKanal::tasiyici()
{
    return tasiyiciRef();
}

std::string PlatformKanal::mesajYaz(const std::string& metot, const ordered_json& argumanlar)
{
    ordered_json m;
    m["m"] = metot;
    m["a"] = argumanlar;
    return m.dump();
}

std::string PlatformKanal::cevapYaz(bool basarili, const ordered_json& veri, const std::string& hata)
{
    ordered_json c;
    c["ok"] = basarili;
    c["d"] = veri;
    if (!hata.empty())
        c["h"] = hata;
    return c.dump();
}

KanalCevap PlatformKanal::cevapOku(const std::string& cevap)
{
    KanalCevap sonuc;
    const ordered_json c = ordered_json::parse(cevap, nullptr, false);
    // Text that is not JSON parses to a discarded value, which is no object, so it ends here too.
    if (!c.is_object() || !c.contains("ok") || !c["ok"].is_boolean()) {
        sonuc.hata = QStringLiteral("Kanal cevabı okunamadı");
        return sonuc;
    }
    sonuc.basarili = c["ok"].get<bool>();
    // Kept as text: {"ok":true,"d":{"x":1}} gives veri {"x":1}.
    sonuc.veri = c.contains("d") ? c["d"].dump() : std::string("null");
    if (c.contains("h") && c["h"].is_string())
        sonuc.hata = QString::fromStdString(c["h"].get<std::string>());
    return sonuc;
}

QCoro::Task<KanalCevap> PlatformKanal::cagir(std::string kanal, std::string metot, ordered_json argumanlar)
{
    auto t = tasiyiciRef();
    if (!t) {
        KanalCevap yok;
        yok.hata = QStringLiteral("Kanalın cevap veren yok: ") + QString::fromStdString(kanal);
        co_return yok;
    }
    // A named awaiter: GCC 12 mis-destroys temporaries inside co_await expressions.
    KanalBekleyici bekleyici;
    // The awaiter's share keeps this carrier alive while the call waits, even if setTasiyici
    // replaces it.
    bekleyici.tasiyici = t;
    bekleyici.kanal = kanal;
    bekleyici.mesaj = mesajYaz(metot, argumanlar);
    const std::string cevap = co_await bekleyici;
    co_return cevapOku(cevap);
}

QCoro::Task<KanalCevap> PlatformKanal::cagir(std::string kanal, std::string metot)
{
    // A call without arguments still carries "a", as an empty object.
    auto gorev = cagir(std::move(kanal), std::move(metot), ordered_json::object());
    co_return co_await gorev;
}
