#pragma once

#include "arayuz/widget/liste_controller_base.h"

#include <QString>

#include <memory>
#include <optional>
#include <vector>

// The list of name-and-colour records: search, sorting by the list's settings, selection, delete,
// add and edit, and the pick mode that hands one record back. `Tr` names the entity, the settings,
// the list's argument, its table, its texts, the editor's route and argument and the log names;
// the definitions are in renkli_kayit_liste_controller_impl.h, included by the one source using them.
template <class Tr>
class RenkliKayitListeController : public ListeControllerBase<typename Tr::Entity> {
public:
    using Entity = typename Tr::Entity;
    using AyarTipi = typename Tr::Ayar;
    using Base = ListeControllerBase<Entity>;
    using typename Base::Oge;
    using Base::aramaModu;
    using Base::mesgul;
    using Base::secilenSayisi;
    using Base::secimModu;

    RenkliKayitListeController();

    const QString itemAd;
    const QString itemlerAd;
    Gozlenebilir<bool> isSecim{false};
    // Renewed after each change of a setting, so the title follows.
    Gozlenebilir<typename Tr::Ayar> ayar;
    bool veriDegisti = false;

    QCoro::Task<void> yuklendi() override;
    QCoro::Task<void> sirala(std::optional<std::vector<Oge>> liste = std::nullopt);
    QCoro::Task<void> onTextDegisti(QString metin);
    QCoro::Task<void> onItemTiklandi(Oge kayit);
    QCoro::Task<void> onItemUzunTiklandi(Oge kayit);
    QCoro::Task<void> itemDialog(Oge kayit);
    QCoro::Task<void> onSil(Oge kayit);
    QCoro::Task<void> onSilToplu(std::vector<Oge> kayitlar);
    QCoro::Task<void> onGuncelleEkrani(Oge kayit);
    QCoro::Task<void> onEkleEkrani();
    QCoro::Task<void> ayarDialog();
    void secimModunuDegistir() override;
    // The leading button: leaves pick mode without a record, selection mode, or the screen.
    void geri();

    QString ekranBasligi() const;
    // Kind 0 name (code units), 1 creation (id); other kinds keep the order.
    static void sirala(std::vector<Oge>& liste, int tur, bool isArtan);

protected:
    // Opens the list to pick a record; nothing when it is closed without one.
    static QCoro::Task<std::shared_ptr<Entity>> kayitSec();
    // Every stored record; empty after logging a database error.
    static std::vector<Oge> tumKayitlar();
    void onClose() override;

private:
    void secVeKapat(const Oge& kayit);
};
