#pragma once

#include "morvena/view/renkli_kayit/renkli_kayit_liste_controller.h"
#include "morvena/view/form_klasor/form_klasor_ayar.h"
#include "morvenamodel/model/form_klasor/form_klasor_entity.h"

#include <QString>

#include <any>
#include <memory>
#include <vector>

class FormKlasorDbTablo;

// Its presence opens the list to pick one folder.
struct FormKlasorListeControllerArgument {
    bool isTekilSec = true;
};

struct FormKlasorListeTurleri {
    using Entity = FormKlasorEntity;
    using Ayar = form_klasor::Ayar;
    using Argument = FormKlasorListeControllerArgument;
    static constexpr const char* ad = "FormKlasorListeController";
    static constexpr const char* tumAd = "tumKlasorler";
    // The table deletes a folder's memberships with it; its forms stay. A failed row stays,
    // selected, and spoils the whole run's notice.
    static constexpr bool hataliSatirlarSeciliKalir = true;
    static FormKlasorDbTablo& tablo();
    static QString itemAd();
    static QString itemlerAd();
    static const QString& rota();
    static const QString& editRota();
    static std::any editArgumenti(std::shared_ptr<Entity> kayit);
};

extern template class RenkliKayitListeController<FormKlasorListeTurleri>;

// The form folder list: search, sorting by the list's settings, selection, delete, add and edit,
// and the pick mode through which the form list moves a form into a folder.
class FormKlasorListeController : public RenkliKayitListeController<FormKlasorListeTurleri> {
    Q_OBJECT
public:
    static inline const QString rota = QStringLiteral("FormKlasorListeEkran");

    // Opens the list to pick a folder; nothing when it is closed without one.
    static QCoro::Task<std::shared_ptr<FormKlasorEntity>> tekilSec() { return kayitSec(); }
    // Every stored folder; empty after logging a database error.
    static std::vector<Oge> tumKlasorler() { return tumKayitlar(); }
};
