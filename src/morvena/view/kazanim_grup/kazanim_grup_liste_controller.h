#pragma once

#include "morvena/view/ders/ad_edit_controller.h"
#include "morvena/view/ders/ad_liste_controller.h"
#include "morvenamodel/model/ders/ders_entity.h"

// What the outcome-group list and editor make of the name-list shape: the rows of the group
// table, settings group 53, names up to 100 characters read back trimmed; no built-in groups.
struct KazanimGrupTuru {
    using Entity = KazanimGrupEntity;
    static constexpr int64_t ayarGrupId = 53;
    static constexpr int enFazla = 100;
    static constexpr bool klonVar = false;
    static inline const QString listeRota = QStringLiteral("KazanimGrupListeEkran");
    static inline const QString editRota = QStringLiteral("KazanimGrupEditEkran");

    static QString itemAd();
    static QString itemlerAd();
    static QString saklananAd(const QString& ad) { return ad.trimmed(); }
    static QCoro::Task<std::vector<std::shared_ptr<KazanimGrupEntity>>> tumu();
    static QCoro::Task<std::optional<int64_t>> ayniAdliId(QString ad);
    static bool sistemKaydi(const KazanimGrupEntity&) { return false; }
    static QCoro::Task<bool> kaldir(std::shared_ptr<KazanimGrupEntity> grup);
    static bool ekle(KazanimGrupEntity& g);
    static bool guncelle(KazanimGrupEntity& g);
};

using KazanimGrupEditControllerArgument = AdEditControllerArgument<KazanimGrupEntity>;

// The outcome-group list.
class KazanimGrupListeController : public AdListeController<KazanimGrupTuru> {
public:
    static inline const QString rota = KazanimGrupTuru::listeRota;
};

// The outcome-group editor.
class KazanimGrupEditController : public AdEditController<KazanimGrupTuru> {
public:
    static inline const QString rota = KazanimGrupTuru::editRota;
};
