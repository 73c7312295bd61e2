#pragma once

#include "arayuz/motor/ekran_base.h"
#include "morvena/view/sms_api/saglaycilar/sms_api_edit_controller.h"

#include <array>

class QLabel;
class QLineEdit;
class QPushButton;
class QToolButton;

// The screen of a provider's account editor: the close button, the title and the save button in
// the bar; the description, the provider's web page button and the four account fields.
class SmsApiEditEkran : public EkranBase {
    Q_OBJECT
public:
    SmsApiEditController* c() const { return _c; }
    QLineEdit* alan(SmsApiEditController::Alan a) const { return _alanlar[a]; }
    QLabel* alanMesaji(SmsApiEditController::Alan a) const { return _mesajlar[a]; }
    QToolButton* kapatDugmesi() const { return _kapat; }
    QPushButton* kaydetDugmesi() const { return _kaydet; }
    QPushButton* webDugmesi() const { return _web; }

protected:
    SmsApiEditEkran(std::unique_ptr<SmsApiEditController> controller, QWidget* ebeveyn);

private:
    void mesajlariYaz();

    SmsApiEditController* _c;
    std::array<QLineEdit*, SmsApiEditController::alanSayisi> _alanlar{};
    std::array<QLabel*, SmsApiEditController::alanSayisi> _mesajlar{};
    std::array<bool, SmsApiEditController::alanSayisi> _dokunuldu{};
    QToolButton* _kapat = nullptr;
    QPushButton* _kaydet = nullptr;
    QPushButton* _web = nullptr;
};

class GuvenSmsEditEkran : public SmsApiEditEkran {
    Q_OBJECT
public:
    explicit GuvenSmsEditEkran(QWidget* ebeveyn = nullptr);
};

class VatanSmsEditEkran : public SmsApiEditEkran {
    Q_OBJECT
public:
    explicit VatanSmsEditEkran(QWidget* ebeveyn = nullptr);
};
