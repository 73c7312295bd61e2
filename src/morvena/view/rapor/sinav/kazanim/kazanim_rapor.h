#pragma once

#include "morvena/view/kazanim/sinav/kazanim_data.h"
#include "morvena/view/rapor/_helper/morvena_rapor_base.h"

#include <qcoro/qcorotask.h>

#include <QString>

#include <memory>
#include <optional>
#include <vector>

class KagitServis;
class KazanimServis;

namespace sinav::kazanim {

// One course: a row per question keyed in the first booklet, with its outcome if linked.
struct KazanimDersData {
    std::optional<QString> dersAd;
    std::vector<KazanimDataPtr> kazanimlar;

    // "1" by outcome text (none as empty), "2" by question number; any other key keeps the order.
    void sirala(bool isArtan, const QString& siralamaTuru);
};

// The outcome of each keyed question per course. The outcome data is loaded once, over the
// working set's answer-key cache; a failed load is tried again on the next call.
class KazanimDataServis {
public:
    explicit KazanimDataServis(std::shared_ptr<KagitServis> kagitServis);

    std::vector<KazanimDersData> dersler;
    bool isYuklendi = false;
    std::shared_ptr<KazanimServis> kazanimServis;
    std::shared_ptr<KagitServis> kagitServis;

    // None when the outcome data cannot be loaded; the result list is then left as it was.
    QCoro::Task<std::vector<KazanimDersData>*> getData(bool isArtan, QString siralamaTuru);
    std::vector<KazanimDersData>& hesapla(bool isArtan, const QString& siralamaTuru);
};

class KazanimRapor : public MorvenaRaporBase {
public:
    explicit KazanimRapor(std::shared_ptr<KagitServis> kagitServis);

    std::shared_ptr<KagitServis> kagitServis;
    KazanimDataServis dataServis;

    int64_t ayarGrupId() const override { return 41; }
    QString logDetayliAd() const override { return QStringLiteral("sinav_basarili_kazanim"); }
    QString raporAd() const override;
    QString getRaporlananAd() const override;
    GorunumType gorunumType() const override { return GorunumType::tablo; }
    bool isSutunlariTabloyaSigdirDestekli() const override { return true; }
    AyarWidgetListe getDataAyarlari(bool isDegisinceYenile = false) override;
    QCoro::Task<void> setIcerik() override;

    std::vector<TabloData> getTablolar(const std::vector<KazanimDersData>& dersler) const;
    TabloData getTablo(const KazanimDersData& ders) const;

private:
    QCoro::Task<void> _icerik();
};

}
