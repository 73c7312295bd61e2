#pragma once

#include "morvena/view/renkli_kayit/renkli_kayit_edit_controller.h"
#include "morvenamodel/model/form_klasor/form_klasor_entity.h"

#include <QString>

#include <memory>

class FormKlasorDbTablo;

// The folder to change; a saved change is copied back into this very object.
struct FormKlasorEditControllerArgument {
    std::shared_ptr<FormKlasorEntity> klasor;
};

struct FormKlasorEditTurleri {
    using Entity = FormKlasorEntity;
    using Argument = FormKlasorEditControllerArgument;
    static constexpr const char* ad = "FormKlasorEditController";
    static FormKlasorDbTablo& tablo();
    static QString itemAd();
    static std::shared_ptr<Entity> gelen(const Argument& a) { return a.klasor; }
};

extern template class RenkliKayitEditController<FormKlasorEditTurleri>;

// The folder editor: adds folders one after another, or changes one. Closing hands back the
// list of the folders added (add mode) or whether the folder was saved (edit mode).
class FormKlasorEditController : public RenkliKayitEditController<FormKlasorEditTurleri> {
    Q_OBJECT
public:
    static inline const QString rota = QStringLiteral("FormKlasorEditEkran");

    // The working folder and the folder handed in.
    FormKlasorEntity& klasor = kayit;
    std::shared_ptr<FormKlasorEntity>& gelenKlasor = gelenKayit;
};
