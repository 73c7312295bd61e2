#pragma once

#include "arayuz/io/kutu/kutu_kayitlari.h"
#include "morvenamodel/tablo/tablo_defteri.h"

#include <QCoro/QCoroTask>
#include <QString>

#include <cstdint>
#include <memory>
#include <vector>

// Synchronisation bookkeeping: the last synchronisation time (global setting 8), the last local
// change (setting 9), the deletion markers of box "sl", the may-start test and the wipe on the service.
class EsitlemeServis : public TabloDefteri {
public:
    static EsitlemeServis& inst();

    void setSonKayitUtc();
    int64_t getSonEsitlemeUtc();
    void setSonEsitlemeUtc(int64_t utc);

    void silinenEkle(const QString& tablo, int64_t uid);
    // The markers of one table's rows in one write of the box.
    void silinenleriEkle(const QString& tablo, const std::vector<int64_t>& uidler);
    // Every marker, in the box's key order.
    std::vector<std::shared_ptr<Silinen>> tumSilinenler();
    void silinenleriKaldir(const std::vector<std::shared_ptr<Silinen>>& silinenler);

    // Forgets what was synchronised, so the next run of kind 1 sends every row as a full upload does:
    // the last synchronisation time becomes 0 and every deletion marker is removed (after a restore,
    // whose rows replace the ones the markers speak of).
    void esitlemeDurumunuSifirla();

    QCoro::Task<bool> isEsitlemeYapilabilir(bool isBildirimGoster);
    QCoro::Task<bool> tumVerileriSil();

    // The table bases' reports.
    void kayitDegisti() override { setSonKayitUtc(); }
    void satirSilindi(const QString& tablo, int64_t uid) override { silinenEkle(tablo, uid); }
    void satirlarSilindi(const QString& tablo, const std::vector<int64_t>& uidler) override
    {
        silinenleriEkle(tablo, uidler);
    }

private:
    EsitlemeServis() = default;
};
