/*
 * Supplies the shared coloured-record list with what is particular to exam groups: the table, the
 * names, the routes and the editor's argument.
 */
#include "morvena/view/sinav_grup/sinav_grup_liste_controller.h"

#include "morvena/core/dil.h"
#include "morvena/view/renkli_kayit/renkli_kayit_liste_controller_impl.h"
#include "morvena/view/sinav_grup/sinav_grup_edit_controller.h"
#include "morvenamodel/model/sinav_grup/sinav_grup_db_tablo.h"
#include "morvenamodel/veritabani/veritabani.h"

SinavGrupDbTablo& SinavGrupListeTurleri::tablo() { return Veritabani::inst().sinavGrup(); }

QString SinavGrupListeTurleri::itemAd() { return Dil::inst().sinavGrup(); }

QString SinavGrupListeTurleri::itemlerAd() { return Dil::inst().sinavGruplari(); }

const QString& SinavGrupListeTurleri::rota() { return SinavGrupListeController::rota; }

const QString& SinavGrupListeTurleri::editRota() { return SinavGrupEditController::rota; }

// The shared pointer is passed on, not a copy of the group, so the values the editor saves back
// reach the caller's own object.
std::any SinavGrupListeTurleri::editArgumenti(std::shared_ptr<Entity> kayit)
{
    return SinavGrupEditControllerArgument{std::move(kayit)};
}

template class RenkliKayitListeController<SinavGrupListeTurleri>;
