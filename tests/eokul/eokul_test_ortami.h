/*
 * Gives a test working storage without the platform: calls on the guvenliDepo channel are answered
 * from a map in the fixture, and the session store works in a temporary folder. Code under test
 * writes through the channel, and depoda reads the same map directly. A derived SetUp has to call
 * this one before it touches storage.
 */
#pragma once

#include "arayuz/io/servis/kullanici/oturum_deposu.h"
#include "arayuz/motor/kanal_adlari.h"

#include "destek/test_ayar_ortami.h"
#include "destek/test_kanal_tasiyici.h"

#include <gtest/gtest.h>
#include <qcoro/qcorotask.h>

#include <QTemporaryDir>

#include <map>
#include <memory>
#include <string>

// A fresh installation: record boxes (with the log box), and an encrypted key-value storage in
// memory that the test can read.
class EokulTestOrtami : public ::testing::Test {
protected:
    using Json = nlohmann::ordered_json;

    void SetUp() override
    {
        kanal = TestKanalTasiyici::kur();
        kanal->cevapla(KanalAdlari::guvenliDepo, "yaz", [this](const Json& a) {
            depo[a["anahtar"].get<std::string>()] = a["deger"].get<std::string>();
            return Json();
        });
        // An absent key answers with null, which keeps it apart from a stored empty text.
        kanal->cevapla(KanalAdlari::guvenliDepo, "oku", [this](const Json& a) {
            auto it = depo.find(a["anahtar"].get<std::string>());
            return it == depo.end() ? Json() : Json(it->second);
        });
        kanal->cevapla(KanalAdlari::guvenliDepo, "sil", [this](const Json& a) {
            depo.erase(a["anahtar"].get<std::string>());
            return Json();
        });
        OturumDeposu::inst().setKlasor(klasor.path());
        OturumDeposu::inst().sifirla();
    }

    // The stored text under the key, or "<none>".
    std::string depoda(const std::string& anahtar) const
    {
        auto it = depo.find(anahtar);
        return it == depo.end() ? "<none>" : it->second;
    }

    // Takes a reference, so the task must be a named variable that outlives the wait.
    template <class T>
    static T bekle(QCoro::Task<T>& t) { return QCoro::waitFor(t); }
    static void bekle(QCoro::Task<void>& t) { QCoro::waitFor(t); }

    TestAyarOrtami ayar;
    QTemporaryDir klasor;
    std::shared_ptr<TestKanalTasiyici> kanal;
    std::map<std::string, std::string> depo;
};
