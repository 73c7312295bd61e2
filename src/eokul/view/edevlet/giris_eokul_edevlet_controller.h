#pragma once

#include "eokul/eokul_base_controller.h"

#include <functional>

namespace eokul {

// The e-Devlet sign-in, which signs in inside an embedded web view and takes its session from
// the view's cookie store. The desktop offers no such view, so nothing here is reached there.
class GirisEokulEdevletController : public EokulBaseController {
    Q_OBJECT
public:
    explicit GirisEokulEdevletController(QObject* ebeveyn = nullptr);

    // GET "/Main.aspx": true, closing the screen with girisBilgileri, when it names a school kind.
    QCoro::Task<bool> isEokulOturumuAcik();
    // Stores the view's "ASP.NET_SessionId" cookies as the session and tests it.
    QCoro::Task<bool> otomatikGirisiDene();
    QCoro::Task<void> islemleriBaslat();
    QCoro::Task<void> islemBilgilendirmeDialog();
    QCoro::Task<void> eokulCikisDialog();

    // Closes the screen (overlays too) with girisBilgileri, or with nothing; tests replace them.
    std::function<void(const GirisBilgileri&)> kapatici;
    std::function<void()> cikici;

private:
    QCoro::Task<bool> cerezleriDene();
};

} // namespace eokul
