/*
 * Holds the one active account gateway of the process and supplies the default, which forwards to
 * the connection, user and general services. Callers reach it through aktif(), and setAktif can
 * put another in its place.
 */
#include "morvenamodel/esitleme/hesap_kapisi.h"

#include "arayuz/io/helper/internet_helper.h"
#include "arayuz/io/servis/kullanici/kullanici_servis.h"
#include "arayuz/io/servis/rest_api_base.h"
#include "arayuz/io/servis/sayfa_type.h"

namespace {

// The account services of the maker's general service.
class ServisHesapKapisi : public HesapKapisi {
public:
    QCoro::Task<bool> internetVar(bool isUyariGoster) override
    {
        auto gorev = InternetHelper::internetVar(isUyariGoster);
        const bool var = co_await gorev;
        co_return var;
    }

    // Field b of the user data is passed on unchanged as the token; callers take an empty one to
    // mean that nobody is signed in.
    QCoro::Task<QString> oturumAnahtari() override
    {
        auto okuma = KullaniciServis::inst().getKullaniciData();
        const KullaniciData kullanici = co_await okuma;
        QString anahtar = kullanici.b;
        co_return anahtar;
    }

    // No reply stays an empty optional, so callers can tell it from every code the service sends,
    // 0 included.
    QCoro::Task<std::optional<int>> verileriSilTalebi(const QString& oturumAnahtari) override
    {
        PostSecenek secenek;
        secenek.oturum = oturumAnahtari.toStdString();
        auto talep = LumarkaServis::inst().postJson(2, SayfaType::uygulama(), secenek);
        const std::optional<Cevap> cevap = co_await talep;
        std::optional<int> kod;
        if (cevap)
            kod = int(cevap->m);
        co_return kod;
    }

    void webUzaktanCikis() override
    {
        // Started, not waited for.
        KullaniciServis::inst().webUzaktanCikis();
    }

    QCoro::Task<> cikisYap() override
    {
        auto cikis = KullaniciServis::inst().cikisYap();
        co_await cikis;
    }
};

// The static inside the function is built on first use, so the gateway exists even if another file
// asks for it during static initialisation.
std::unique_ptr<HesapKapisi>& kapiRef()
{
    static std::unique_ptr<HesapKapisi> kapi = std::make_unique<ServisHesapKapisi>();
    return kapi;
}

}  // namespace

// The reference holds only until setAktif installs another gateway, which destroys this one; do
// not swap while a coroutine is still using it.
HesapKapisi& HesapKapisi::aktif() { return *kapiRef(); }

// A null pointer is ignored, so aktif() has an object to dereference at all times.
void HesapKapisi::setAktif(std::unique_ptr<HesapKapisi> kapi)
{
    if (kapi)
        kapiRef() = std::move(kapi);
}
