#pragma once

#include "morvenamodel/esitleme/esitleme_calisma.h"
#include "morvenamodel/servis/esitleme/esitleme_cevap_dto.h"
#include "morvenamodel/servis/esitleme/esitleme_talep_dto.h"
#include "morvenamodel/tablo/veritabani_type.h"

#include "arayuz/io/kutu/depolama_nedeni.h"
#include "arayuz/io/kutu/kutu_kayitlari.h"

#include <QCoro/QCoroTask>

#include <cstdint>
#include <memory>
#include <vector>

// One synchronisation run of the 23 tables with the signed-in account's copy on the maker's service:
// sends the rows changed and the deletions recorded since the last successful run (everything for
// kind 2, nothing for kind 3), receives per table what to add, update and delete, and writes it in
// one transaction that bypasses the table bases (no stamping, no markers, no linked rows). Kind 3
// empties the local tables in that same transaction, so a failed write leaves them as they were.
// Stored state moves only on success: the sent markers leave box "sl", the run's start time (by the
// service's clock, as measured from the reply's Date header) becomes the last synchronisation time,
// and the measured clock difference is kept for the stamps that follow.
class AppEsitlemeServis : public EsitlemeCalisma {
public:
    explicit AppEsitlemeServis(SqliteBaglanti& baglanti) : EsitlemeCalisma(baglanti) {}

    // Makes this run the main database's synchronisation.
    static void kur();

    // The steps, public for the tests.
    void _mevcutVerileriYukle();
    void _setSunucuyaGidecekVeriler();
    void _setSunucuyaGidecekSilinenVeriler();
    void _sunucudanDonenVerileriRevizeEt();
    // Writes the reply; with isYerelSil the local tables and markers are emptied first, in the same
    // transaction. False (logged) when a statement fails; nothing is written then.
    bool _sqlliteLocalGuncelle(bool isYerelSil);
    // What the last failed local write ran into (a full disk, the database in use), else unknown.
    const DepolamaNedeni& yerelYazmaNedeni() const { return _yerelYazmaNedeni; }

    const EsitlemeTalepDto& talep() const { return _talep; }
    EsitlemeCevapDto& cevap() { return _cevap; }
    void setSinceUtc(int64_t utc) { _sinceUtc = utc; }

protected:
    QCoro::Task<bool> calis(int esitlemeYontemType, bool isBildirimGoster) override;

private:
    VeritabaniType _veritabaniType = VeritabaniType::sqllite;
    int64_t _sinceUtc = 0;
    int64_t _baslangicUtc = 0;
    EsitlemeTalepDto _talep;
    EsitlemeCevapDto _cevap;
    std::vector<std::shared_ptr<Silinen>> _gonderilenSilinenler;
    DepolamaNedeni _yerelYazmaNedeni;
};
