#pragma once

#include "arayuz/motor/controller_base.h"
#include "arayuz/motor/degisiklik_tutan.h"
#include "arayuz/motor/gozlenebilir.h"
#include "morvenamodel/model/okul/okul_entity.h"

#include <QString>

#include <qcoro/qcorotask.h>

#include <any>
#include <memory>
#include <vector>

// The school to change; the editor copies a saved change back into this very object.
struct OkulEditControllerArgument {
    std::shared_ptr<OkulEntity> okul;
};

// The school editor: adds schools one after another, or renames one. Closing hands back the list
// of the schools added (add mode) or whether the school was saved (update mode).
class OkulEditController : public ControllerBase, public DegisiklikTutan {
    Q_OBJECT
public:
    static inline const QString rota = QStringLiteral("OkulEditEkran");
    static constexpr int adEnFazla = 150;

    OkulEditController();

    const QString itemAd;
    Gozlenebilir<bool> isGuncelleme{false};
    // The working copy; its name follows the field as typed.
    Gozlenebilir<QString> ad{QString()};
    // Raised when the form is reset for the next school: the field empties, its message goes.
    Gozlenebilir<int> formSifirlama{0};
    OkulEntity okul;
    std::shared_ptr<OkulEntity> gelenOkul;
    std::vector<OkulEntity> eklenenler;
    bool guncellendi = false;
    bool kaydedildi = false;

    QCoro::Task<void> yuklendi();
    void onAdDegisti(const QString& metin);
    QCoro::Task<void> onEkle();
    QCoro::Task<void> onGuncelle();
    // Validates and shows why a save cannot go on.
    bool _isGecerli();
    // The save button: update or add by the mode.
    QCoro::Task<void> kaydet();
    // Leaves the screen with the result of the mode; asks first when the typed name is not saved.
    void onKapat();
    bool degisiklikVar() const override { return ad() != _saklananAd; }
    std::any sonuc() const;

    // The name field's message; empty when fine. The name counts as the table stores it (trimmed).
    static QString adHatasi(const QString& metin);
    QString baslik() const;

protected:
    void onReady() override;
    void onClose() override;

private:
    void ekrandanCik();

    QString _saklananAd;
};
