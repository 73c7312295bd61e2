/*
 * Loads the application library and joins it to the plugins. Plugins put handlers into one channel
 * map through their registrars; calistir then hands the entry point a C interface whose
 * kanalGonder leads back to mesajIsle, which finds the handler and returns its reply as text.
 * Registration has to come before the messages, since a channel without a handler is answered with
 * an error at once.
 */
#include "runner/lumeno/lumeno_motor.h"

#include "arayuz/motor/platform_kanal.h"

#include <QDebug>
#include <QPointer>

#include <nlohmann/json.hpp>

#include <memory>

using nlohmann::ordered_json;

class LumenoMotor::Kaydedici : public KanalKaydedici {
public:
    explicit Kaydedici(LumenoMotor& motor) : _motor(motor) {}
    // Channels are not kept apart by plugin: adding a name again replaces its earlier handler.
    void kanalEkle(const std::string& kanal, KanalIsleyici isleyici) override { _motor._kanallar[kanal] = std::move(isleyici); }

private:
    LumenoMotor& _motor;
};

LumenoMotor::LumenoMotor(LumenoProje proje) : _proje(std::move(proje))
{
    _kutuphane.setFileName(_proje.uygulamaKutuphanesi());
    // A failed load throws nothing; it leaves _giris null, which yuklendi and calistir test, and
    // the reason in _hata.
    if (!_kutuphane.load()) {
        _hata = _kutuphane.errorString();
        return;
    }
    _giris = reinterpret_cast<LumenoGirisFn>(_kutuphane.resolve(LUMENO_GIRIS_SEMBOLU));
    if (!_giris)
        _hata = _kutuphane.errorString();
}

// The library stays loaded: objects it made may outlive the engine until the process ends.
LumenoMotor::~LumenoMotor() = default;

KanalKaydedici& LumenoMotor::registrar(const std::string& eklentiAdi)
{
    // A new name yields a null pointer here, so each plugin enters the order list once and later
    // calls get the same registrar.
    auto& k = _kaydediciler[eklentiAdi];
    if (!k) {
        k = std::make_unique<Kaydedici>(*this);
        _eklentiSirasi.push_back(eklentiAdi);
    }
    return *k;
}

int LumenoMotor::calistir(QWidget* gorunum)
{
    if (!_giris)
        return 1;
    // The interface carries bare pointers, so the converted texts need members to live in;
    // temporaries would be gone before the entry point read them.
    _varlik = _proje.varlikKlasoru().toStdString();
    _icu = _proje.icuVeri().toStdString();
    _argIsaretleri.clear();
    // These pointers lead into _proje.argumanlar, which must stay unchanged while the application
    // may read them. The array has no closing null; argSayisi gives its length.
    for (const auto& a : _proje.argumanlar)
        _argIsaretleri.push_back(a.c_str());
    _arayuz.surum = LUMENO_ABI_SURUM;
    _arayuz.motor = this;
    _arayuz.gorunum = gorunum;
    _arayuz.varlikKlasoru = _varlik.c_str();
    _arayuz.icuVeri = _icu.c_str();
    _arayuz.argSayisi = static_cast<int>(_argIsaretleri.size());
    _arayuz.argumanlar = _argIsaretleri.data();
    _arayuz.kanalGonder = &LumenoMotor::kanalGonder;
    return _giris(&_arayuz);
}

bool LumenoMotor::pencereMesaji(QEvent*)
{
    return false;
}

void LumenoMotor::sistemFontlariniYenidenYukle()
{
    // Counted before the signal, so a directly connected slot already sees the new number.
    ++_fontYukleme;
    emit fontlarYenidenYuklendi();
}

void LumenoMotor::mesajIsle(const std::string& kanal, const std::string& mesaj, std::function<void(std::string)> cevap)
{
    auto it = _kanallar.find(kanal);
    if (it == _kanallar.end()) {
        cevap(PlatformKanal::cevapYaz(false, nullptr, "Bu kanalın cevap veren eklentisi yok: " + kanal));
        return;
    }
    // With exceptions off, broken text parses to a discarded value, which fails the is_object test
    // below.
    const ordered_json m = ordered_json::parse(mesaj, nullptr, false);
    if (!m.is_object() || !m.contains("m") || !m["m"].is_string()) {
        cevap(PlatformKanal::cevapYaz(false, nullptr, "Kanal mesajı okunamadı"));
        return;
    }
    // Indexing a const object by a missing key is undefined, hence the test. arg ends with this
    // call, so a handler answering later needs its own copy.
    const ordered_json arg = m.contains("a") ? m["a"] : ordered_json::object();
    // A handler that answers twice is a plugin fault; only the first answer goes back.
    auto cevaplandi = std::make_shared<bool>(false);
    it->second(m["m"].get<std::string>(), arg,
               [cevap, cevaplandi](bool basarili, const ordered_json& veri, const std::string& hata) {
                   if (*cevaplandi)
                       return;
                   *cevaplandi = true;
                   cevap(PlatformKanal::cevapYaz(basarili, veri, hata));
               });
}

void LumenoMotor::kanalGonder(void* motor, const char* kanal, const char* veri, size_t uzunluk,
                              LumenoCevapFn cevap, void* cevapBaglam)
{
    auto* m = static_cast<LumenoMotor*>(motor);
    // A null channel name is looked up as an empty one. The reply text is gone once the callback
    // returns, so the receiver must copy what it keeps.
    m->mesajIsle(kanal ? kanal : "", std::string(veri, uzunluk), [cevap, cevapBaglam](std::string c) {
        cevap(cevapBaglam, c.data(), c.size());
    });
}
