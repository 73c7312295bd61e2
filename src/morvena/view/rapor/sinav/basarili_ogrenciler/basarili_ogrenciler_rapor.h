#pragma once

#include "morvena/view/rapor/_helper/morvena_rapor_base.h"

#include <qcoro/qcorotask.h>

#include <QString>

#include <memory>
#include <optional>
#include <vector>

class KagitServis;

namespace sinav::basarili_ogrenciler {

// One listed student, one per paper.
struct OgrenciData {
    QString numara;
    QString adSoyad;
    QString sinif;
    double net = 0;
    double puan = 0;
    double yuzde = 0;
    QString durum;
};

// One group of listed students: a class, or every paper when not grouped.
struct SinifData {
    std::optional<QString> sinif;
    std::vector<OgrenciData> ogrenciler;
    double puanOrt() const;
};

// Students passing or failing a percentage of the exam's total points, per class.
class BasariliOgrencilerDataServis {
public:
    explicit BasariliOgrencilerDataServis(std::shared_ptr<KagitServis> kagitServis);

    std::shared_ptr<KagitServis> kagitServis;
    std::vector<SinifData> siniflar;

    // secim: 0 passing only, 1 failing only, other all. siralama "1" name, "2" number as text,
    // "3" points; the direction applies to groups and students.
    QCoro::Task<std::vector<SinifData>*> getData(int basariSiniri, int secim, bool isArtan, bool isSinifaGore,
                                                 QString siralamaTuru);
    std::vector<SinifData>& hesapla(int basariSiniri, int secim, bool isArtan, bool isSinifaGore,
                                    const QString& siralamaTuru);
    SinifData& _getSinif(const std::optional<QString>& sinif);
};

class BasariliOgrencilerRapor : public MorvenaRaporBase {
public:
    explicit BasariliOgrencilerRapor(std::shared_ptr<KagitServis> kagitServis);

    std::shared_ptr<KagitServis> kagitServis;
    BasariliOgrencilerDataServis dataServis;

    int64_t ayarGrupId() const override { return 37; }
    QString logDetayliAd() const override { return QStringLiteral("sinav_basarili_ogrenciler"); }
    QString raporAd() const override;
    QString getRaporlananAd() const override;
    GorunumType gorunumType() const override { return GorunumType::tablo; }
    int basariSiniri() const { return int(getAyarInt(1, 50)); }
    void setBasariSiniri(int v) { setAyarInt(1, v); }
    int basariliGorunumType() const { return int(getAyarInt(2, 0)); }
    void setBasariliGorunumType(int v) { setAyarInt(2, v); }
    AyarWidgetListe getDataAyarlari(bool isDegisinceYenile = false) override;
    QCoro::Task<void> setIcerik() override;

    std::vector<TabloData> getTablolar(const std::vector<SinifData>& siniflar) const;
    TabloData getTablo(const SinifData& sinif) const;

private:
    QCoro::Task<void> _icerik();
};

}
