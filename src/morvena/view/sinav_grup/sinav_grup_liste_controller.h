#pragma once

#include "arayuz/widget/liste_controller_base.h"
#include "morvena/view/sinav_grup/sinav_grup_ayar.h"
#include "morvenamodel/model/sinav_grup/sinav_grup_entity.h"

#include <QString>

#include <memory>
#include <optional>
#include <vector>

// Its presence opens the list to pick one group.
struct SinavGrupListeControllerArgument {
    bool isSinavSec = true;
};

// The exam-group list: search, sorting by the list's settings, selection, delete, add and edit,
// and the pick mode through which the exam list moves exams into a group.
class SinavGrupListeController : public ListeControllerBase<SinavGrupEntity> {
    Q_OBJECT
public:
    static inline const QString rota = QStringLiteral("SinavGrupListeEkran");

    SinavGrupListeController();

    const QString itemAd;
    const QString itemlerAd;
    Gozlenebilir<bool> isSecim{false};
    // Renewed after each change of a setting, so the title follows.
    Gozlenebilir<sinav_grup::Ayar> ayar;
    bool veriDegisti = false;

    QCoro::Task<void> yuklendi() override;
    QCoro::Task<void> sirala(std::optional<std::vector<Oge>> liste = std::nullopt);
    QCoro::Task<void> onTextDegisti(QString metin);
    QCoro::Task<void> onItemTiklandi(Oge grup);
    QCoro::Task<void> onItemUzunTiklandi(Oge grup);
    QCoro::Task<void> itemDialog(Oge grup);
    QCoro::Task<void> onSil(Oge grup);
    QCoro::Task<void> onSilToplu(std::vector<Oge> gruplar);
    QCoro::Task<void> onGuncelleEkrani(Oge grup);
    QCoro::Task<void> onEkleEkrani();
    QCoro::Task<void> ayarDialog();
    void secimModunuDegistir() override;
    // The leading button: leaves pick mode without a group, selection mode, or the screen.
    void geri();

    // Opens the list to pick a group; nothing when it is closed without one.
    static QCoro::Task<std::shared_ptr<SinavGrupEntity>> sinavSec();

    QString ekranBasligi() const;
    // Kind 0 name (code units), 1 creation (id); other kinds keep the order.
    static void sirala(std::vector<Oge>& liste, int tur, bool isArtan);
    // Every stored group; empty after logging a database error.
    static std::vector<Oge> tumGruplar();

protected:
    void onClose() override;

private:
    void secVeKapat(const Oge& grup);
};
