#pragma once

#include "morvena/view/rapor/_helper/morvena_rapor_base.h"
#include "morvenamodel/model/kagit/kagit_entity.h"
#include "morvenamodel/model/ogrenci/ogrenci_entity.h"

#include <qcoro/qcorotask.h>

#include <QString>

#include <memory>
#include <optional>
#include <vector>

class KagitServis;

namespace sinav::girmeyenler {

// One listed student and the paper carrying the student's number, if any.
struct GirmeyenData {
    std::shared_ptr<KagitEntity> kagit;
    std::shared_ptr<OgrenciEntity> ogrenci;
};

struct SinifData {
    std::optional<QString> sinifAd;
    std::vector<GirmeyenData> ogrenciler;
};

// The students of the examined classes (the classes the papers name) without a paper, or all of
// them. A paper belongs to a student when its number text is the student's number in plain digits.
class GirmeyenDataServis {
public:
    explicit GirmeyenDataServis(std::shared_ptr<KagitServis> kagitServis);

    std::shared_ptr<KagitServis> kagitServis;

    // siralamaTuru "1" name, "2" number; any other key leaves the lists unsorted.
    QCoro::Task<std::vector<SinifData>> getData(bool isArtan, bool isSinifaGore, bool isTumOgrenciler,
                                                QString siralamaTuru);
    std::vector<SinifData> hesapla(bool isArtan, bool isSinifaGore, bool isTumOgrenciler,
                                   const QString& siralamaTuru) const;
};

class GirmeyenlerRapor : public MorvenaRaporBase {
public:
    explicit GirmeyenlerRapor(std::shared_ptr<KagitServis> kagitServis);

    std::shared_ptr<KagitServis> kagitServis;
    GirmeyenDataServis dataServis;

    int64_t ayarGrupId() const override { return 36; }
    QString logDetayliAd() const override { return QStringLiteral("sinav_girmeyenler"); }
    QString raporAd() const override;
    QString getRaporlananAd() const override;
    GorunumType gorunumType() const override { return GorunumType::tablo; }
    bool isSutunlariTabloyaSigdirDestekli() const override { return true; }
    bool isSutunlariTabloyaSigdirVarsayilan() const override { return true; }
    bool isTumOgrenciler() const { return getAyarBool(1, false); }
    void setIsTumOgrenciler(bool v) { setAyarBool(1, v); }
    AyarWidgetListe getDataAyarlari(bool isDegisinceYenile = false) override;
    QCoro::Task<void> setIcerik() override;

    std::vector<TabloData> getTablolar(const std::vector<SinifData>& siniflar) const;
    TabloData getTablo(const SinifData& sinif) const;

private:
    QCoro::Task<void> _icerik();
};

}
