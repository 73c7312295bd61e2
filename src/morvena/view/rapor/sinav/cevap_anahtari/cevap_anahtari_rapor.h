#pragma once

#include "morvena/view/rapor/_helper/morvena_rapor_base.h"

#include <qcoro/qcorotask.h>

#include <QString>
#include <QStringList>

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

class KagitServis;

namespace sinav::cevap_anahtari {

// One question row: the answer text per booklet column.
struct CevapData {
    int64_t soruNo = 0;
    int64_t kitapcikSayisi = 0;
    QStringList yanitlar;

    CevapData(int64_t soruNo, int64_t kitapcikSayisi);
};

// One course of the key with a row per question of its answer area, empty at first.
struct DersData {
    int64_t dersId = 0;
    std::optional<QString> dersAd;
    int64_t ilkSoruNo = 1;
    int64_t soruSayisi = 1;
    QStringList kitapciklar;
    std::vector<CevapData> cevaplar;

    DersData(int64_t dersId, std::optional<QString> dersAd, int64_t ilkSoruNo, int64_t soruSayisi,
             QStringList kitapciklar);
    CevapData* getCevap(int64_t soruNo);
};

class CevapAnahtariDataServis {
public:
    explicit CevapAnahtariDataServis(std::shared_ptr<KagitServis> kagitServis);

    std::shared_ptr<KagitServis> kagitServis;
    std::vector<DersData> dersler;

    QCoro::Task<std::vector<DersData>*> getData(bool isArtan);
    std::vector<DersData>& hesapla(bool isArtan);
    void _setDersler();
    void _siralaSoruNo(bool isArtan);
};

// The exam's answer key as tables: per course a row per question and a column per booklet.
class CevapAnahtariRapor : public MorvenaRaporBase {
public:
    explicit CevapAnahtariRapor(std::shared_ptr<KagitServis> kagitServis);

    std::shared_ptr<KagitServis> kagitServis;
    CevapAnahtariDataServis dataServis;

    int64_t ayarGrupId() const override { return 39; }
    QString logDetayliAd() const override { return QStringLiteral("sinav_cevap_anahtari"); }
    QString raporAd() const override;
    QString getRaporlananAd() const override;
    GorunumType gorunumType() const override { return GorunumType::tablo; }
    bool isSutunlariTabloyaSigdirDestekli() const override { return true; }
    bool isSutunlariTabloyaSigdirVarsayilan() const override { return true; }
    AyarWidgetListe getDataAyarlari(bool isDegisinceYenile = false) override;
    QCoro::Task<void> setIcerik() override;

    std::vector<TabloData> getTablolar(const std::vector<DersData>& dersler) const;
    TabloData getTablo(const DersData& ders) const;

private:
    QCoro::Task<void> _icerik();
};

}
