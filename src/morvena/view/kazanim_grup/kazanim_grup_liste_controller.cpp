/*
 * Supplies the outcome-group operations that the shared name-list and editor controllers take from
 * KazanimGrupTuru, passing them on to the kazanimGrup table. The coroutines here do not suspend on
 * other work; they call the table directly and return. Loading and deleting catch and log
 * exceptions, while the name lookup, insert and update let them reach the caller.
 */
#include "morvena/view/kazanim_grup/kazanim_grup_liste_controller.h"

#include "morvena/core/dil.h"
#include "morvenamodel/model/ders/ders_db_tablo.h"
#include "morvenamodel/veritabani/veritabani.h"

namespace {
void kazanimGrupLog(const std::exception& e, const char* yer)
{
    LogHelper::inst().ekle(QString::fromUtf8(e.what()), QString::fromUtf8(yer));
}
}

QString KazanimGrupTuru::itemAd() { return Dil::inst().kazanimGrup(); }
QString KazanimGrupTuru::itemlerAd() { return Dil::inst().kazanimGruplar(); }

// A failed read is logged and gives an empty list, which to the caller looks the same as a table
// without groups.
QCoro::Task<std::vector<std::shared_ptr<KazanimGrupEntity>>> KazanimGrupTuru::tumu()
{
    std::vector<std::shared_ptr<KazanimGrupEntity>> l;
    try {
        for (KazanimGrupEntity& g : Veritabani::inst().kazanimGrup().listele())
            l.push_back(std::make_shared<KazanimGrupEntity>(std::move(g)));
    } catch (const std::exception& e) {
        kazanimGrupLog(e, "KazanimGrupListeController->yuklendi");
    }
    co_return l;
}

QCoro::Task<std::optional<int64_t>> KazanimGrupTuru::ayniAdliId(QString ad)
{
    const auto g = Veritabani::inst().kazanimGrup().getirFromAd(ad);
    co_return g ? std::optional<int64_t>(g->a) : std::nullopt;
}

QCoro::Task<bool> KazanimGrupTuru::kaldir(std::shared_ptr<KazanimGrupEntity> grup)
{
    try {
        co_return Veritabani::inst().kazanimGrup().sil(*grup);
    } catch (const std::exception& e) {
        kazanimGrupLog(e, "KazanimGrupListeController->onSilToplu");
    }
    co_return false;
}

bool KazanimGrupTuru::ekle(KazanimGrupEntity& g) { return Veritabani::inst().kazanimGrup().ekle(g); }
bool KazanimGrupTuru::guncelle(KazanimGrupEntity& g) { return Veritabani::inst().kazanimGrup().guncelle(g); }
