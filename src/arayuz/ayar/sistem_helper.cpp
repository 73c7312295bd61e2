/*
 * Sends overlay requests to one shared system interface, which starts as a do-nothing desktop
 * version and can be swapped at run time. The reset call reads the full-screen setting and goes
 * through the hide or the show call; each of these awaits the interface and turns a std::exception
 * into a report. Reports go to the registered error handler, or to the Qt log when there is none.
 */
#include "arayuz/ayar/sistem_helper.h"

#include "arayuz/ayar/ayar_servis.h"
#include "arayuz/ayar/genel_ayar.h"

#include <QDebug>

#include <exception>

namespace {

class MasaustuSistemArayuzu : public SistemArayuzu {
public:
    QCoro::Task<void> immersiveMod() override { co_return; }
    QCoro::Task<void> manuelMod(bool, bool) override { co_return; }
};

std::shared_ptr<SistemArayuzu>& arayuzRef()
{
    static std::shared_ptr<SistemArayuzu> a = std::make_shared<MasaustuSistemArayuzu>();
    return a;
}

void hataBildir(const std::exception& e, const char* konum)
{
    const QString mesaj = QString::fromUtf8(e.what());
    if (GenelAyar::servisler().hataBildir)
        GenelAyar::servisler().hataBildir(mesaj, QString::fromLatin1(konum));
    else
        qWarning().noquote() << konum << mesaj;
}

}

void SistemHelper::setArayuz(std::shared_ptr<SistemArayuzu> arayuz)
{
    // A null argument brings the default back, so the shared pointer is not left empty and can be
    // dereferenced without a check.
    arayuzRef() = arayuz ? std::move(arayuz) : std::make_shared<MasaustuSistemArayuzu>();
}

SistemArayuzu& SistemHelper::arayuz() { return *arayuzRef(); }

QCoro::Task<void> SistemHelper::kaplamalariGizle()
{
    // The local copy keeps the interface alive through the await, even if setArayuz replaces the
    // shared one meanwhile.
    auto a = arayuzRef();
    try {
        auto t = a->immersiveMod();
        co_await t;
    } catch (const std::exception& e) {
        hataBildir(e, "SistemHelper->kaplamalariKaldir");
    }
}

QCoro::Task<void> SistemHelper::kaplamalariGoster()
{
    auto a = arayuzRef();
    try {
        auto t = a->manuelMod(true, true);
        co_await t;
    } catch (const std::exception& e) {
        hataBildir(e, "SistemHelper->kaplamalariGoster");
    }
}

QCoro::Task<void> SistemHelper::kaplamalariSifirla()
{
    try {
        if (GenelAyar::inst().ayarServis().isTamEkranAktif()) {
            auto t = kaplamalariGizle();
            co_await t;
        } else {
            auto t = kaplamalariGoster();
            co_await t;
        }
    } catch (const std::exception& e) {
        hataBildir(e, "SistemHelper->kaplamalariSifirla");
    }
}
