#pragma once

#include "arayuz/motor/controller_base.h"
#include "arayuz/motor/gozlenebilir.h"
#include "morvenamodel/model/form_klasor/form_klasor_entity.h"

#include <QColor>
#include <QString>

#include <qcoro/qcorotask.h>

#include <any>
#include <memory>
#include <optional>
#include <vector>

// The folder to change; a saved change is copied back into this very object.
struct FormKlasorEditControllerArgument {
    std::shared_ptr<FormKlasorEntity> klasor;
};

// The folder editor: adds folders one after another, or changes one. Closing hands back the
// list of the folders added (add mode) or whether the folder was saved (edit mode).
class FormKlasorEditController : public ControllerBase {
    Q_OBJECT
public:
    static inline const QString rota = QStringLiteral("FormKlasorEditEkran");
    static constexpr int adEnFazla = 100;

    FormKlasorEditController();

    const QString itemAd;
    Gozlenebilir<bool> isGuncelleme{false};
    // Raised after every change of the working folder (name, colour, reset).
    Gozlenebilir<int> degisim{0};
    // Raised when the form is reset for the next folder: the field empties, its message goes.
    Gozlenebilir<int> formSifirlama{0};
    FormKlasorEntity klasor;
    std::shared_ptr<FormKlasorEntity> gelenKlasor;
    std::vector<FormKlasorEntity> eklenenler;
    bool guncellendi = false;
    bool kaydedildi = false;

    QCoro::Task<void> yuklendi();
    void onAdDegisti(const QString& metin);
    // Opens the colour picker on the current colour; a colour picked is stored in the record.
    QCoro::Task<void> renkSec();
    void setRenk(const std::optional<QColor>& renk);
    bool _isGecerli();
    QCoro::Task<void> onEkle();
    QCoro::Task<void> onGuncelle();
    QCoro::Task<void> kaydet();
    void onKapat();
    std::any sonuc() const;

    static QString adHatasi(const QString& metin);
    QString baslik() const;

protected:
    void onReady() override;
    void onClose() override;
};
