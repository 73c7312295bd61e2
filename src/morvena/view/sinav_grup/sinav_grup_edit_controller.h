#pragma once

#include "arayuz/motor/controller_base.h"
#include "arayuz/motor/gozlenebilir.h"
#include "morvenamodel/model/sinav_grup/sinav_grup_entity.h"

#include <QColor>
#include <QString>

#include <qcoro/qcorotask.h>

#include <any>
#include <memory>
#include <optional>
#include <vector>

// The group to change; a saved change is copied back into this very object.
struct SinavGrupEditControllerArgument {
    std::shared_ptr<SinavGrupEntity> grup;
};

// The exam-group editor: adds groups one after another, or changes one. Closing hands back the
// list of the groups added (add mode) or whether the group was saved (edit mode).
class SinavGrupEditController : public ControllerBase {
    Q_OBJECT
public:
    static inline const QString rota = QStringLiteral("SinavGrupEditEkran");
    static constexpr int adEnFazla = 100;

    SinavGrupEditController();

    const QString itemAd;
    Gozlenebilir<bool> isGuncelleme{false};
    // Raised after every change of the working group (name, colour, reset).
    Gozlenebilir<int> degisim{0};
    // Raised when the form is reset for the next group: the field empties, its message goes.
    Gozlenebilir<int> formSifirlama{0};
    SinavGrupEntity grup;
    std::shared_ptr<SinavGrupEntity> gelenGrup;
    std::vector<SinavGrupEntity> eklenenler;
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
