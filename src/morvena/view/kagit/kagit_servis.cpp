#include "morvena/view/kagit/kagit_servis.h"

#include "morvenamodel/model/kagit/kagit_db_tablo.h"
#include "morvenamodel/veritabani/veritabani.h"

QCoro::Task<bool> KagitServis::setSinav(SinavPtr yeniSinav, std::shared_ptr<CevapServis> cevapServisGelen)
{
    sinav = yeniSinav ? std::move(yeniSinav) : std::make_shared<SinavEntity>();
    if (cevapServisGelen) {
        cevapServis = std::move(cevapServisGelen);
    } else {
        auto yeni = std::make_shared<CevapServis>();
        auto yukle = yeni->setSinav(sinav, false);
        if (!co_await yukle)
            co_return false;
        cevapServis = std::move(yeni);
    }
    std::vector<KagitEntity> okunan = Veritabani::inst().kagit().listeleFromSinav(sinav->a);
    kagitlar.clear();
    kagitlar.reserve(okunan.size());
    for (KagitEntity& k : okunan) {
        cevapServis->optikForm.setKagitYanitlari(k, *sinav);
        kagitlar.push_back(std::make_shared<KagitEntity>(std::move(k)));
    }
    co_return true;
}
