/*
 * Supplies the table and the item name that the shared coloured-record editor asks its traits for,
 * and instantiates that editor for folders, matching the extern declaration in the header.
 */
#include "morvena/view/form_klasor/form_klasor_edit_controller.h"

#include "morvena/core/dil.h"
#include "morvena/view/renkli_kayit/renkli_kayit_edit_controller_impl.h"
#include "morvenamodel/model/form_klasor/form_klasor_db_tablo.h"
#include "morvenamodel/veritabani/veritabani.h"

FormKlasorDbTablo& FormKlasorEditTurleri::tablo() { return Veritabani::inst().formKlasor(); }

QString FormKlasorEditTurleri::itemAd() { return Dil::inst().formKlasor(); }

template class RenkliKayitEditController<FormKlasorEditTurleri>;
