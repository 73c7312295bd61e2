/*
 * Binds the shared coloured-record editor to the exam-group table and display name, and
 * instantiates that template here to match the header's extern declaration.
 */
#include "morvena/view/sinav_grup/sinav_grup_edit_controller.h"

#include "morvena/core/dil.h"
#include "morvena/view/renkli_kayit/renkli_kayit_edit_controller_impl.h"
#include "morvenamodel/model/sinav_grup/sinav_grup_db_tablo.h"
#include "morvenamodel/veritabani/veritabani.h"

SinavGrupDbTablo& SinavGrupEditTurleri::tablo() { return Veritabani::inst().sinavGrup(); }

QString SinavGrupEditTurleri::itemAd() { return Dil::inst().sinavGrup(); }

template class RenkliKayitEditController<SinavGrupEditTurleri>;
