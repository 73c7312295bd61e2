#pragma once

#include "morvena/view/renkli_kayit/renkli_kayit_edit_controller.h"
#include "morvenamodel/model/sinav_grup/sinav_grup_entity.h"

#include <QString>

#include <memory>

class SinavGrupDbTablo;

// The group to change; a saved change is copied back into this very object.
struct SinavGrupEditControllerArgument {
    std::shared_ptr<SinavGrupEntity> grup;
};

struct SinavGrupEditTurleri {
    using Entity = SinavGrupEntity;
    using Argument = SinavGrupEditControllerArgument;
    static constexpr const char* ad = "SinavGrupEditController";
    static SinavGrupDbTablo& tablo();
    static QString itemAd();
    static std::shared_ptr<Entity> gelen(const Argument& a) { return a.grup; }
};

extern template class RenkliKayitEditController<SinavGrupEditTurleri>;

// The exam-group editor: adds groups one after another, or changes one. Closing hands back the
// list of the groups added (add mode) or whether the group was saved (edit mode).
class SinavGrupEditController : public RenkliKayitEditController<SinavGrupEditTurleri> {
    Q_OBJECT
public:
    static inline const QString rota = QStringLiteral("SinavGrupEditEkran");

    // The working group and the group handed in.
    SinavGrupEntity& grup = kayit;
    std::shared_ptr<SinavGrupEntity>& gelenGrup = gelenKayit;
};
