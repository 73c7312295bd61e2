#pragma once

#include "arayuz/motor/controller_base.h"
#include "arayuz/motor/degisiklik_tutan.h"
#include "arayuz/motor/gozlenebilir.h"

#include <QColor>
#include <QString>

#include <qcoro/qcorotask.h>

#include <any>
#include <memory>
#include <optional>
#include <vector>

// The editor of a name-and-colour record: adds records one after another, or changes one. Closing
// hands back the list of the records added (add mode) or whether the record was saved (edit mode).
// `Tr` names the entity, the editor's argument, its table, its item text and its log name; the
// definitions are in renkli_kayit_edit_controller_impl.h, included by the one source using them.
template <class Tr>
class RenkliKayitEditController : public ControllerBase, public DegisiklikTutan {
public:
    using Entity = typename Tr::Entity;
    static constexpr int adEnFazla = 100;

    RenkliKayitEditController();

    const QString itemAd;
    Gozlenebilir<bool> isGuncelleme{false};
    // Raised after every change of the working record (name, colour, reset).
    Gozlenebilir<int> degisim{0};
    // Raised when the form is reset for the next record: the field empties, its message goes.
    Gozlenebilir<int> formSifirlama{0};
    Entity kayit;
    std::shared_ptr<Entity> gelenKayit;
    std::vector<Entity> eklenenler;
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
    // The close button and the back keys: asks first when the typed name or the colour is not saved.
    void onKapat();
    bool degisiklikVar() const override { return kayit.c != _saklananAd || kayit.getRenk() != _saklananRenk; }
    std::any sonuc() const;

    static QString adHatasi(const QString& metin);
    QString baslik() const;

protected:
    void onReady() override;
    void onClose() override;

private:
    void ekrandanCik();
    void girdileriSakla()
    {
        _saklananAd = kayit.c;
        _saklananRenk = kayit.getRenk();
    }

    QString _saklananAd;
    std::optional<QColor> _saklananRenk;
};
