#pragma once

#include "eokul/eokul_base_controller.h"

#include <QByteArray>
#include <QString>

#include <functional>
#include <optional>

namespace eokul {

// The user-name sign-in form; lives in memory only. The password is never stored or logged.
struct GirisData {
    std::optional<QByteArray> guvenlikResmi;   // the captcha, PNG
    QString guvenlikKodu;
    QString kullaniciAd;
    QString sifre;

    bool operator==(const GirisData&) const = default;
};

// Signs in to e-Okul as its own sign-in page does: captcha, user name and password, then the
// ministry key when e-Okul asks for it.
class GirisController : public EokulBaseController {
    Q_OBJECT
public:
    explicit GirisController(QObject* ebeveyn = nullptr);

    Gozlenebilir<GirisData> girisData;

    void setGuvenlikKodu(const QString& kod);
    void setKullaniciAd(const QString& ad);
    void setSifre(const QString& sifre);

    QCoro::Task<void> girisGuvenlikResminiAl();
    QCoro::Task<void> girisYap();

    // Closes the screen handing girisBilgileri to the opener; tests replace it.
    std::function<void(const GirisBilgileri&)> kapatici;

    static QString mebAjandaIpucu();

protected:
    void onReady() override;

private:
    // The steps of girisYap; a failure of any of them reaches its error guard.
    QCoro::Task<void> girisAdimlari();
    // A new captcha after a refused sign-in, then bitti.
    QCoro::Task<void> yenidenDene();
    // A sign-in page method with a JSON body; none, with error "3" recorded, for a status other
    // than 200.
    QCoro::Task<std::optional<EokulYanit>> girisPostu(const char* yontem, QByteArray json);
};

} // namespace eokul
