#pragma once

#include "morvena/view/renkli_kayit/renkli_kayit_liste_controller.h"
#include "morvena/view/sinav_grup/sinav_grup_ayar.h"
#include "morvenamodel/model/sinav_grup/sinav_grup_entity.h"

#include <QString>

#include <any>
#include <memory>
#include <vector>

class SinavGrupDbTablo;

// Its presence opens the list to pick one group.
struct SinavGrupListeControllerArgument {
    bool isSinavSec = true;
};

struct SinavGrupListeTurleri {
    using Entity = SinavGrupEntity;
    using Ayar = sinav_grup::Ayar;
    using Argument = SinavGrupListeControllerArgument;
    static constexpr const char* ad = "SinavGrupListeController";
    static constexpr const char* tumAd = "tumGruplar";
    // The exams of a group keep its id; the exam list shows them without a group. A failed
    // delete leaves selection mode with the rest.
    static constexpr bool hataliSatirlarSeciliKalir = false;
    static SinavGrupDbTablo& tablo();
    static QString itemAd();
    static QString itemlerAd();
    static const QString& rota();
    static const QString& editRota();
    static std::any editArgumenti(std::shared_ptr<Entity> kayit);
};

extern template class RenkliKayitListeController<SinavGrupListeTurleri>;

// The exam-group list: search, sorting by the list's settings, selection, delete, add and edit,
// and the pick mode through which the exam list moves exams into a group.
class SinavGrupListeController : public RenkliKayitListeController<SinavGrupListeTurleri> {
    Q_OBJECT
public:
    static inline const QString rota = QStringLiteral("SinavGrupListeEkran");

    // Opens the list to pick a group; nothing when it is closed without one.
    static QCoro::Task<std::shared_ptr<SinavGrupEntity>> sinavSec() { return kayitSec(); }
    // Every stored group; empty after logging a database error.
    static std::vector<Oge> tumGruplar() { return tumKayitlar(); }
};
