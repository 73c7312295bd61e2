/*
 * Declares the screen that joins the account and recipient boxes with the message editor and
 * passes user actions to its controller; the accessors lend out widgets that the screen keeps.
 */
#pragma once

#include "arayuz/motor/ekran_base.h"
#include "morvena/view/sms_api/sms_api_editor_controller.h"

class QComboBox;
class QToolButton;
class QPushButton;

namespace smsgonderici {
class MesajEditorWidget;
}

// The bulk SMS editor screen.
class SmsApiEditorEkran : public EkranBase {
    Q_OBJECT
public:
    explicit SmsApiEditorEkran(QWidget* ebeveyn = nullptr);
    // Registers the editor and the preview it opens.
    static void kaydet();

    SmsApiEditorController* c() const { return _c; }
    QComboBox* hesapSecici() const { return _hesap; }
    QComboBox* aliciSecici() const { return _alici; }
    QToolButton* ileriDugmesi() const { return _ileri; }
    smsgonderici::MesajEditorWidget* editor() const { return _editor; }

protected:
    void showEvent(QShowEvent* olay) override;

private:
    void hesaplariYaz();

    // Points at the controller handed to controllerAta in the constructor; it is not deleted here.
    SmsApiEditorController* _c;
    QComboBox* _hesap = nullptr;
    QComboBox* _alici = nullptr;
    QToolButton* _ileri = nullptr;
    smsgonderici::MesajEditorWidget* _editor = nullptr;
    // True only while hesaplariYaz refills the account box.
    bool _yaziliyor = false;
};
