/*
 * Connects the shared coloured-record list to the folder table, its texts and its routes, and
 * instantiates it for folders.
 */
#include "morvena/view/form_klasor/form_klasor_liste_controller.h"

#include "morvena/core/dil.h"
#include "morvena/view/renkli_kayit/renkli_kayit_liste_controller_impl.h"
#include "morvena/view/form_klasor/form_klasor_edit_controller.h"
#include "morvenamodel/model/form_klasor/form_klasor_db_tablo.h"
#include "morvenamodel/veritabani/veritabani.h"

FormKlasorDbTablo& FormKlasorListeTurleri::tablo() { return Veritabani::inst().formKlasor(); }

QString FormKlasorListeTurleri::itemAd() { return Dil::inst().formKlasor(); }

QString FormKlasorListeTurleri::itemlerAd() { return Dil::inst().formKlasorler(); }

// Defined here because the controller class is still incomplete where the header declares these
// traits.
const QString& FormKlasorListeTurleri::rota() { return FormKlasorListeController::rota; }

const QString& FormKlasorListeTurleri::editRota() { return FormKlasorEditController::rota; }

std::any FormKlasorListeTurleri::editArgumenti(std::shared_ptr<Entity> kayit)
{
    // The pointer itself is passed on, so a saved edit reaches the caller's own object.
    return FormKlasorEditControllerArgument{std::move(kayit)};
}

template class RenkliKayitListeController<FormKlasorListeTurleri>;
