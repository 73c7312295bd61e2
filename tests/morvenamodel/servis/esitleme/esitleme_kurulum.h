#pragma once

// Installations of the program side by side in one process, each with its own data folder (record
// boxes, settings, main database) and device number, signed into one account; one of them is the
// running program at a time. Shared by the synchronisation tests and benchmark.

#include "morvenamodel/esitleme/hesap_kapisi.h"
#include "morvenamodel/servis/api_servis.h"
#include "morvenamodel/servis/esitleme/app_esitleme_servis.h"
#include "morvenamodel/veritabani/veritabani.h"

#include "arayuz/ayar/genel_ayar.h"
#include "arayuz/io/helper/uniq_id_helper.h"
#include "arayuz/io/kutu/genel_hive_servis.h"
#include "arayuz/io/servis/cihaz/cihaz_data.h"

#include <QTemporaryDir>

#include <qcoro/qcorotask.h>

#include <memory>

// Signed in with the given token, with a connection.
class AcikHesapKapisi : public HesapKapisi {
public:
    explicit AcikHesapKapisi(QString anahtar) : _anahtar(std::move(anahtar)) {}
    QCoro::Task<bool> internetVar(bool) override { co_return true; }
    QCoro::Task<QString> oturumAnahtari() override
    {
        QString kopya = _anahtar;
        co_return kopya;
    }
    QCoro::Task<std::optional<int>> verileriSilTalebi(const QString&) override { co_return std::nullopt; }
    void webUzaktanCikis() override {}
    QCoro::Task<> cikisYap() override { co_return; }
    // Signs out ("") or into another account.
    void setAnahtar(QString anahtar) { _anahtar = std::move(anahtar); }

private:
    QString _anahtar;
};

struct Kurulum {
    explicit Kurulum(int64_t cihazNo) : cihazNo(cihazNo) {}
    QTemporaryDir klasor;
    int64_t cihazNo;

    // Closes whichever installation runs.
    static void kapat()
    {
        Veritabani::inst().kapat();
        GenelHiveServis::kapat();
        GenelHiveServis::setKlasor(QString());
        GenelAyar::inst().sifirla();
    }

    // Makes this installation the running program, as if started on its own machine.
    void etkin()
    {
        kapat();
        GenelHiveServis::setKlasor(klasor.path());
        auto t = GenelAyar::inst().init(TemaData::acik(), {}, {}, TemaData::koyu(), nullptr, nullptr);
        QCoro::waitFor(t);
        Veritabani::setVeritabaniKlasoru(klasor.path());
        UniqIdHelper::sifirla();
        const int64_t no = cihazNo;
        UniqIdHelper::setCihazNoKaynagi([no] { return no; });
        CihazData::inst().id = no;
        Veritabani::inst().init();
    }
};
