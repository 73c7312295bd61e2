#pragma once

// The engine's side of the runner's plugins in a test: records the plugin names in the order
// registrars are asked for, and the handlers they add, and calls a handler as the engine would.

#include "runner/eklenti/eklentiler.h"

#include <QCoreApplication>
#include <QElapsedTimer>

#include <nlohmann/json.hpp>

#include <map>
#include <memory>
#include <string>
#include <vector>

class KayitciCift : public EklentiKayitci {
public:
    using Json = nlohmann::ordered_json;

    struct Kaydedici : KanalKaydedici {
        KayitciCift* sahip;
        std::string eklenti;
        void kanalEkle(const std::string& kanal, KanalIsleyici isleyici) override
        {
            sahip->kanallar.push_back(kanal);
            sahip->isleyiciler[kanal] = std::move(isleyici);
        }
    };
    KanalKaydedici& registrar(const std::string& ad) override
    {
        eklentiler.push_back(ad);
        auto& k = _kaydediciler[ad];
        k.sahip = this;
        k.eklenti = ad;
        return k;
    }

    std::vector<std::string> eklentiler;
    std::vector<std::string> kanallar;
    std::map<std::string, KanalIsleyici> isleyiciler;

    struct Cevap {
        int sayi = 0;
        bool basarili = false;
        Json veri;
        std::string hata;
    };
    // The answers given so far; a handler that answers later fills it then.
    std::shared_ptr<Cevap> baslat(const std::string& kanal, const std::string& metot, const Json& arg = Json::object())
    {
        auto c = std::make_shared<Cevap>();
        isleyiciler.at(kanal)(metot, arg, [c](bool b, const Json& v, const std::string& h) {
            ++c->sayi;
            c->basarili = b;
            c->veri = v;
            c->hata = h;
        });
        return c;
    }
    // A handler that answers at once.
    Cevap cagir(const std::string& kanal, const std::string& metot, const Json& arg = Json::object())
    {
        return *baslat(kanal, metot, arg);
    }
    // A handler that answers later: the event loop runs until it has, for at most `ms`.
    Cevap bekle(const std::string& kanal, const std::string& metot, const Json& arg, int ms = 60000)
    {
        auto c = baslat(kanal, metot, arg);
        QElapsedTimer t;
        t.start();
        while (c->sayi == 0 && t.elapsed() < ms)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        return *c;
    }

private:
    std::map<std::string, Kaydedici> _kaydediciler;
};
