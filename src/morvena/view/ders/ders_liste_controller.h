#pragma once

#include "morvena/view/ders/ad_edit_controller.h"
#include "morvena/view/ders/ad_liste_controller.h"
#include "morvenamodel/model/ders/ders_entity.h"

#include <QString>

#include <optional>
#include <vector>

// What the course list and editor make of the shared name-list shape: every course the
// standard-data service knows, settings group 14, names up to 100 characters read back trimmed;
// a course below id 1000 is built in and removed by its marker.
struct DersTuru {
    using Entity = DersEntity;
    static constexpr int64_t ayarGrupId = 14;
    static constexpr int enFazla = 100;
    static constexpr bool klonVar = true;
    static inline const QString listeRota = QStringLiteral("DersListeEkran");
    static inline const QString editRota = QStringLiteral("DersEditEkran");

    static QString itemAd();
    static QString itemlerAd();
    static QString saklananAd(const QString& ad) { return ad.trimmed(); }
    static QCoro::Task<std::vector<std::shared_ptr<DersEntity>>> tumu();
    static QCoro::Task<std::optional<int64_t>> ayniAdliId(QString ad);
    // Built-in records are not edited but offered as a clone.
    static bool sistemKaydi(const DersEntity& d) { return d.d == 1; }
    static QCoro::Task<bool> kaldir(std::shared_ptr<DersEntity> ders);
    static bool ekle(DersEntity& d);
    static bool guncelle(DersEntity& d);
};

using DersEditControllerArgument = AdEditControllerArgument<DersEntity>;

// The course list: the shared list, plus installing the built-in courses and merging duplicates.
class DersListeController : public AdListeController<DersTuru> {
public:
    static inline const QString rota = DersTuru::listeRota;

    QCoro::Task<void> varsayilanDersleriOlustur();
    // Merges the selected courses into the first selected user course under a new name.
    QCoro::Task<void> kopyaDersIsimleriniDuzelt();
    std::vector<AdListeMenuGirdisi> menuGirdileri() override;

    // The merge's name dialog: the trimmed name, or nothing when cancelled.
    QCoro::Task<std::optional<QString>> birlesikAdDialog();

protected:
    QCoro::Task<QString> silmeMesaji(const std::vector<Oge>& liste) override;
};

// The course editor.
class DersEditController : public AdEditController<DersTuru> {
public:
    static inline const QString rota = DersTuru::editRota;
};
