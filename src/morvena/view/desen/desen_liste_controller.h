#pragma once

#include "morvena/view/ders/ad_edit_controller.h"
#include "morvena/view/ders/ad_liste_controller.h"
#include "morvenamodel/model/ders/ders_entity.h"

// What the pattern list and editor make of the name-list shape: every pattern, stored then
// built-in, settings group 15, up to 60 characters kept exactly as typed; a pattern of id 999
// or less is built in and removed by its marker.
struct DesenTuru {
    using Entity = DesenEntity;
    static constexpr int64_t ayarGrupId = 15;
    static constexpr int enFazla = 60;
    static constexpr bool klonVar = true;
    static inline const QString listeRota = QStringLiteral("DesenListeEkran");
    static inline const QString editRota = QStringLiteral("DesenEditEkran");

    static QString itemAd();
    static QString itemlerAd();
    static QString saklananAd(const QString& ad) { return ad; }
    static QCoro::Task<std::vector<std::shared_ptr<DesenEntity>>> tumu();
    static QCoro::Task<std::optional<int64_t>> ayniAdliId(QString karakterler);
    static bool sistemKaydi(const DesenEntity& d) { return d.d == 1; }
    static QCoro::Task<bool> kaldir(std::shared_ptr<DesenEntity> desen);
    static bool ekle(DesenEntity& d);
    static bool guncelle(DesenEntity& d);
};

using DesenEditControllerArgument = AdEditControllerArgument<DesenEntity>;

// The pattern list: the shared list, each row with its length, and the built-in patterns' install.
class DesenListeController : public AdListeController<DesenTuru> {
public:
    static inline const QString rota = DesenTuru::listeRota;

    QCoro::Task<void> varsayilanDesenleriOlustur();
    std::vector<AdListeMenuGirdisi> menuGirdileri() override;
    QString altBaslik(const DesenEntity& desen) const override;
};

// The pattern editor.
class DesenEditController : public AdEditController<DesenTuru> {
public:
    static inline const QString rota = DesenTuru::editRota;
};
