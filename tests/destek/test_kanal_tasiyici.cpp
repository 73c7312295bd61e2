/*
 * Splits each JSON message into its method "m" and arguments "a", records it, and looks up a
 * handler under "channel#method"; the encoded result or failure goes to the callback. Messages are
 * recorded before the lookup, so unanswered ones are listed too.
 */
#include "destek/test_kanal_tasiyici.h"

#include "arayuz/motor/kanal_adlari.h"

#include <QCoreApplication>
#include <QTimer>

using nlohmann::ordered_json;

void TestKanalTasiyici::cevapla(const std::string& kanal, const std::string& metot, Isleyici isleyici)
{
    // A second handler for the same channel and method replaces the first.
    _isleyiciler[kanal + "#" + metot] = std::move(isleyici);
}

void TestKanalTasiyici::gonder(const std::string& kanal, const std::string& mesaj, CevapFn cevap)
{
    const ordered_json m = ordered_json::parse(mesaj);
    const std::string metot = m["m"].get<std::string>();
    _mesajlar.push_back({kanal, metot, m["a"]});
    std::string yanit;
    auto it = _isleyiciler.find(kanal + "#" + metot);
    if (it == _isleyiciler.end())
        yanit = PlatformKanal::cevapYaz(false, nullptr, "test: cevap yok");
    else
        yanit = PlatformKanal::cevapYaz(true, it->second(m["a"]));
    // The handler has already run and the reply is fixed; only the callback waits for the event
    // loop, so the lambda holds copies of both.
    if (_gecikmeli)
        QTimer::singleShot(0, QCoreApplication::instance(), [cevap, yanit] { cevap(yanit); });
    else
        cevap(yanit);
}

void TestKanalTasiyici::adresAcmayiKabulEt()
{
    cevapla(KanalAdlari::url, "acilabilir", [](const ordered_json&) { return true; });
    cevapla(KanalAdlari::url, "ac", [](const ordered_json&) { return true; });
}

std::vector<std::string> TestKanalTasiyici::acilanAdresler() const
{
    std::vector<std::string> a;
    for (const auto& m : _mesajlar)
        if (m.kanal == KanalAdlari::url && m.metot == "ac")
            a.push_back(m.argumanlar.value("adres", std::string()));
    return a;
}

std::shared_ptr<TestKanalTasiyici> TestKanalTasiyici::kur()
{
    auto t = std::make_shared<TestKanalTasiyici>();
    PlatformKanal::setTasiyici(t);
    return t;
}
