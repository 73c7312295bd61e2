#pragma once

#include "morvenamodel/esitleme/esitleme_calisma.h"
#include "morvenamodel/servis/esitleme/esitleme_cevap_dto.h"
#include "morvenamodel/servis/esitleme/esitleme_talep_dto.h"
#include "morvenamodel/tablo/gonderilmemis_kayit.h"
#include "morvenamodel/tablo/veritabani_type.h"

#include "arayuz/io/kutu/depolama_nedeni.h"
#include "arayuz/io/kutu/kutu_kayitlari.h"

#include <QCoro/QCoroTask>

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

// One synchronisation run of the 23 tables with the signed-in account's copy on the maker's service:
// sends the rows and deletions recorded here as not yet sent (every row for kind 2, nothing for kind
// 3), receives per table what to add, update and delete, and writes it in one transaction that
// bypasses the table bases (no stamping, no markers, no linked rows). Kind 3 empties the local tables
// in that same transaction, so a failed write leaves them as they were. Stored state moves only on
// success: the sent rows' marks are cleared in the write's transaction (those written again meanwhile
// stay), the sent markers leave box "sl", the run's start time (by the service's clock when it was
// measured) becomes the last synchronisation time, and the measured clock difference is kept for the
// stamps that follow. Before it sends anything, the run asks the service's time with a request that
// carries nothing, so that no row goes up stamped later than the service's now.
class AppEsitlemeServis : public EsitlemeCalisma {
public:
    explicit AppEsitlemeServis(SqliteBaglanti& baglanti) : EsitlemeCalisma(baglanti) {}

    // Makes this run the main database's synchronisation.
    static void kur();

    // How far a stamp may run ahead of the service's time as measured: the Date header's own
    // precision (it is cut to the second), which the rule that an edit is at least one second later
    // than what it replaced may use up. A stamp further ahead is brought back to that bound.
    static constexpr int64_t damgaPayi = 2;

    // The since-time of the request that only asks the time: later than anything can have changed.
    static constexpr int64_t yoklamaSinceUtc = 253402300799;   // 9999-12-31 23:59:59

    // The steps, public for the tests.
    // The rows to send (those recorded as unsent; every row for kind 2) with their marks' counters.
    void _mevcutVerileriYukle(int esitlemeYontemType);
    void _setSunucuyaGidecekSilinenVeriler();
    // Brings the stamps of the rows to send back to the service's now (within damgaPayi); the local
    // rows follow when the reply is written.
    void _damgalariSinirla(int64_t servisSimdiUtc);
    void _sunucudanDonenVerileriRevizeEt();
    // Writes the reply; with isYerelSil the local tables and markers are emptied first, in the same
    // transaction. False (logged) when a statement fails; nothing is written then.
    bool _sqlliteLocalGuncelle(bool isYerelSil);
    // What the last failed local write ran into (a full disk, the database in use), else unknown.
    const DepolamaNedeni& yerelYazmaNedeni() const { return _yerelYazmaNedeni; }

    const EsitlemeTalepDto& talep() const { return _talep; }
    EsitlemeCevapDto& cevap() { return _cevap; }

protected:
    QCoro::Task<bool> calis(int esitlemeYontemType, bool isBildirimGoster) override;

private:
    bool gonderilecekVar() const;
    // A request that carries nothing and asks for nothing: only its reply's Date counts.
    std::string _yoklamaMetni() const;

    struct Sinirlama {
        char harf;
        int64_t id;
        int64_t eski;
        int64_t yeni;
    };

    VeritabaniType _veritabaniType = VeritabaniType::sqllite;
    int64_t _baslangicUtc = 0;
    EsitlemeTalepDto _talep;
    EsitlemeCevapDto _cevap;
    std::vector<std::shared_ptr<Silinen>> _gonderilenSilinenler;
    DepolamaNedeni _yerelYazmaNedeni;
    // Per database letter the marks' counters as read for this run.
    std::map<char, GonderilmemisKayit::Sayaclar> _okunanSayaclar;
    std::vector<Sinirlama> _sinirlamalar;
};
