#pragma once

#include "arayuz/widget/liste_controller_base.h"
#include "morvena/view/form_klasor/form_klasor_ayar.h"
#include "morvenamodel/model/form_klasor/form_klasor_entity.h"

#include <QString>

#include <memory>
#include <optional>
#include <vector>

// Its presence opens the list to pick one folder.
struct FormKlasorListeControllerArgument {
    bool isTekilSec = true;
};

// The form folder list: search, sorting by the list's settings, selection, delete, add and edit,
// and the pick mode through which the form list moves a form into a folder.
class FormKlasorListeController : public ListeControllerBase<FormKlasorEntity> {
    Q_OBJECT
public:
    static inline const QString rota = QStringLiteral("FormKlasorListeEkran");

    FormKlasorListeController();

    const QString itemAd;
    const QString itemlerAd;
    Gozlenebilir<bool> isSecim{false};
    // Renewed after each change of a setting, so the title follows.
    Gozlenebilir<form_klasor::Ayar> ayar;
    bool veriDegisti = false;

    QCoro::Task<void> yuklendi() override;
    QCoro::Task<void> sirala(std::optional<std::vector<Oge>> liste = std::nullopt);
    QCoro::Task<void> onTextDegisti(QString metin);
    QCoro::Task<void> onItemTiklandi(Oge klasor);
    QCoro::Task<void> onItemUzunTiklandi(Oge klasor);
    QCoro::Task<void> itemDialog(Oge klasor);
    QCoro::Task<void> onSil(Oge klasor);
    QCoro::Task<void> onSilToplu(std::vector<Oge> klasorler);
    QCoro::Task<void> onGuncelleEkrani(Oge klasor);
    QCoro::Task<void> onEkleEkrani();
    QCoro::Task<void> ayarDialog();
    void secimModunuDegistir() override;
    // The leading button: leaves pick mode without a folder, selection mode, or the screen.
    void geri();

    // Opens the list to pick a folder; nothing when it is closed without one.
    static QCoro::Task<std::shared_ptr<FormKlasorEntity>> tekilSec();

    QString ekranBasligi() const;
    // Kind 0 name (code units), 1 creation (id); other kinds keep the order.
    static void sirala(std::vector<Oge>& liste, int tur, bool isArtan);
    // Every stored folder; empty after logging a database error.
    static std::vector<Oge> tumKlasorler();

protected:
    void onClose() override;

private:
    void secVeKapat(const Oge& klasor);
};
