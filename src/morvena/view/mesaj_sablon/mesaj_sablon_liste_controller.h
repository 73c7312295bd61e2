#pragma once

#include "arayuz/motor/gozlenebilir.h"
#include "arayuz/widget/liste_controller_base.h"
#include "morvena/view/mesaj_sablon/mesaj_sablon_ayar.h"
#include "morvenamodel/model/mesaj_sablon/mesaj_sablon_entity.h"

#include <QString>

#include <qcoro/qcorotask.h>

#include <memory>
#include <optional>
#include <vector>

// Opens the list in pick mode.
struct MesajSablonListeControllerArgument {
    bool isTekilSec = true;
};

// The stored and the installed built-in message templates: search, sort, add, clone, edit,
// delete, and pick one for a caller.
class MesajSablonListeController : public ListeControllerBase<MesajSablonEntity> {
    Q_OBJECT
public:
    static inline const QString rota = QStringLiteral("MesajSablonListeEkran");

    MesajSablonListeController();

    const QString item;
    const QString baslik;
    mesaj_sablon::Ayar ayar;
    Gozlenebilir<int> ayarNesli{0};
    Gozlenebilir<bool> secimIcin{false};
    bool degisti = false;

    // Opens the list to pick one template; nothing when closed without a pick.
    static QCoro::Task<std::shared_ptr<MesajSablonEntity>> tekilSec();

    QCoro::Task<void> yuklendi() override;
    QCoro::Task<void> sirala(std::optional<std::vector<Oge>> liste = std::nullopt);
    QCoro::Task<void> onTextDegisti(QString metin);
    QCoro::Task<void> onItemTiklandi(Oge sablon);
    QCoro::Task<void> onItemUzunTiklandi(Oge sablon);
    QCoro::Task<void> itemDialog(Oge sablon);
    // Edit: a system template is offered as a clone.
    QCoro::Task<void> onDuzenle(Oge sablon);
    QCoro::Task<void> onEkleEkrani(std::optional<QString> klonMesaj = std::nullopt);
    QCoro::Task<void> onGuncelleEkrani(Oge sablon);
    QCoro::Task<void> onSil(Oge sablon);
    QCoro::Task<void> onSilToplu(std::vector<Oge> sablonlar);
    QCoro::Task<void> varsayilanSablonlariOlustur();
    QCoro::Task<void> ayarDialog();
    void onKayitSayisiDegisti(int deger);
    QCoro::Task<void> onSiralamaDegisti(int deger);
    QCoro::Task<void> onSiralamaYonDegisti(int deger);
    // Closes without a pick in pick mode, else leaves selection mode.
    void onKapatIkonu();

    QString ekranBasligi() const;

protected:
    void onClose() override;
};
