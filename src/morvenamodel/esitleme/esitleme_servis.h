#pragma once

#include "arayuz/io/kutu/kutu_kayitlari.h"
#include "morvenamodel/tablo/tablo_defteri.h"

#include <QCoro/QCoroTask>
#include <QString>

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

// Synchronisation bookkeeping: the last synchronisation time (global setting 8), the last local
// change (setting 9), the deletion markers of box "sl", the may-start test and the wipe on the service.
class EsitlemeServis : public TabloDefteri {
public:
    static EsitlemeServis& inst();

    void setSonKayitUtc();
    // The start of the last successful run by the service's clock (as far as this computer knows it),
    // 0 when there was none: rows and markers stamped from then on go with the next run of kind 1.
    int64_t getSonEsitlemeUtc();
    void setSonEsitlemeUtc(int64_t utc);

    // Now by the service's clock as the last successful run measured it: what modification times,
    // deletion markers and run starts are stamped with, so that the service, which orders every
    // device's changes by them, is not misled by a clock that runs ahead or behind. This computer's
    // own clock when no difference is known.
    int64_t simdiUtc();
    // A moment of this computer's clock (milliseconds) by the service's, in whole UTC seconds.
    static int64_t servisUtc(int64_t yerelMs, std::optional<int64_t> saatFarkiMs);
    std::optional<int64_t> getSaatFarkiMs();
    void setSaatFarkiMs(std::optional<int64_t> farkMs);
    // The since-time a run of kind 1 sends: the last successful run's start less a margin for what
    // the clock difference cannot tell, seconds when it was measured, a day when the service's time
    // was not learned (a clock off by less than that misses nothing). Rows of the margin come again
    // as updates.
    int64_t gonderilecekSinceUtc();
    static constexpr int64_t olculenPayi = 5;
    static constexpr int64_t olculmeyenPayi = 24 * 60 * 60;

    // The day before this program was built, in UTC seconds: no true Date of the service is earlier.
    static int64_t derlemeUtc();

    void silinenEkle(const QString& tablo, int64_t uid);
    // The markers of one table's rows in one write of the box.
    void silinenleriEkle(const QString& tablo, const std::vector<int64_t>& uidler);
    // Every marker, in the box's key order.
    std::vector<std::shared_ptr<Silinen>> tumSilinenler();
    void silinenleriKaldir(const std::vector<std::shared_ptr<Silinen>>& silinenler);

    // Forgets what was synchronised: the last synchronisation time becomes 0, so the next run asks
    // for everything, and every deletion marker is removed (after a restore, whose rows replace the
    // ones the markers speak of; the restore marks its rows as unsent).
    void esitlemeDurumunuSifirla();

    QCoro::Task<bool> isEsitlemeYapilabilir(bool isBildirimGoster);
    QCoro::Task<bool> tumVerileriSil();

    // The table bases' reports.
    int64_t degisimZamani() override { return simdiUtc(); }
    void kayitDegisti() override { setSonKayitUtc(); }
    void satirSilindi(const QString& tablo, int64_t uid) override { silinenEkle(tablo, uid); }
    void satirlarSilindi(const QString& tablo, const std::vector<int64_t>& uidler) override
    {
        silinenleriEkle(tablo, uidler);
    }

private:
    EsitlemeServis() = default;
};

// The readings of the service's clock that one run takes (a reply's Date less this computer's time
// at its arrival), judged before any is believed. A reading counts when its Date was well formed
// (exactly one Date header, in the HTTP form), puts the service no earlier than the program's build,
// and agrees within `uyumMs` with the difference kept from the last run or with an earlier reading of
// this run; the first that counts is the run's difference. Anything else is dropped, and a run with
// none goes on as without a Date.
class SaatOlcumu {
public:
    static constexpr int64_t uyumMs = 3000;

    SaatOlcumu(std::optional<int64_t> kayitliFarkMs, int64_t enErkenUtc)
        : _kayitli(kayitliFarkMs), _enErken(enErkenUtc)
    {
    }

    // One reading: the reply's difference (none without a usable Date) and this computer's time at
    // its arrival. True when another reading may still settle the run's difference.
    bool oku(std::optional<int64_t> farkMs, int64_t yerelMs);
    std::optional<int64_t> kabul() const { return _kabul; }
    std::optional<int64_t> kayitli() const { return _kayitli; }

private:
    std::optional<int64_t> _kayitli;
    int64_t _enErken;
    std::vector<int64_t> _okunanlar;
    std::optional<int64_t> _kabul;
};
