#pragma once

#include "arayuz/motor/controller_base.h"
#include "arayuz/motor/degisiklik_tutan.h"
#include "arayuz/motor/gozlenebilir.h"
#include "morvenamodel/model/mesaj_sablon/mesaj_sablon_entity.h"

#include <QString>

#include <qcoro/qcorotask.h>

#include <any>
#include <memory>
#include <optional>
#include <vector>

// A clone text to start with, or the stored template to update.
struct MesajSablonEditControllerArgument {
    std::optional<QString> klonMesaj;
    std::shared_ptr<MesajSablonEntity> sablon;
};

// Adds message templates, several before it closes (answering the added copies), or updates one
// (answering whether it was updated).
class MesajSablonEditController : public ControllerBase, public DegisiklikTutan {
    Q_OBJECT
public:
    static inline const QString rota = QStringLiteral("MesajSablonEditEkran");
    static constexpr int adEnFazla = 50;
    static constexpr int mesajEnFazla = 64000;

    MesajSablonEditController();

    const QString item;
    bool degisti = false;
    Gozlenebilir<bool> guncellemeModu{false};
    MesajSablonEntity kayit;
    Gozlenebilir<QString> baslik;
    Gozlenebilir<QString> adText;
    Gozlenebilir<QString> mesajText;
    // The message field's cursor; none until the field has had the focus since its text was set.
    std::optional<int> imlec;
    // Every field shows its message (after a refused save); reset when the form is emptied.
    Gozlenebilir<bool> hatalariGoster{false};
    std::shared_ptr<MesajSablonEntity> gecilen;
    std::vector<MesajSablonEntity> eklenenler;
    bool guncellendi = false;

    void setAd(const QString& ad);
    void setMesaj(const QString& mesaj);
    // The message under the name field; empty when it is fine.
    QString adHatasi() const;

    QCoro::Task<void> yuklendi();
    QCoro::Task<void> ozelAlanEkle();
    // Puts " p " at the cursor, or appends it without one.
    void ozelAlanYerlestir(const QString& ozelAlan);
    QCoro::Task<bool> _isGecerli();
    QCoro::Task<void> onEkle();
    QCoro::Task<void> onGuncelle();
    QCoro::Task<void> onKaydet();
    // The close button and the back keys: asks first when the typed name or message is not saved.
    void onKapat();
    bool degisiklikVar() const override { return adText() != _saklananAd || mesajText() != _saklananMesaj; }
    std::any sonuc() const;

protected:
    void onReady() override;
    void onClose() override;

private:
    void ekrandanCik();
    void metinleriSakla()
    {
        _saklananAd = adText();
        _saklananMesaj = mesajText();
    }

    QString _saklananAd;
    QString _saklananMesaj;
};
