/*
 * Holds the one sign-in object of the process in a function-local static; aktif() hands out a
 * reference to it and setAktif() swaps it.
 */
#include "arayuz/view/yardim/yedekleme/google_oturum.h"

#include "arayuz/io/helper/log_helper.h"

namespace {

// Until the program installs a sign-in, every attempt ends as cancelled.
class OturumYok : public GoogleOturum {
public:
    QCoro::Task<std::optional<GoogleHesap>> oturumAc() override
    {
        LogHelper::inst().ekle(QStringLiteral("no Google sign-in is installed"), QStringLiteral("GoogleOturum->oturumAc"));
        co_return std::nullopt;
    }
    void oturumKapat() override {}
    bool isHazir() const override { return false; }
};

std::unique_ptr<GoogleOturum>& aktifRef()
{
    static std::unique_ptr<GoogleOturum> oturum = std::make_unique<OturumYok>();
    return oturum;
}

}  // namespace

GoogleOturum& GoogleOturum::aktif() { return *aktifRef(); }

void GoogleOturum::setAktif(std::unique_ptr<GoogleOturum> oturum)
{
    // Null puts an OturumYok back, so aktif() can dereference without a check; references taken
    // earlier die with the replaced object.
    aktifRef() = oturum ? std::move(oturum) : std::make_unique<OturumYok>();
}
