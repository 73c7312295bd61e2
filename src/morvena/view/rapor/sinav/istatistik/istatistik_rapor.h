#pragma once

#include "morvena/view/rapor/_helper/morvena_rapor_base.h"
#include "morvena/view/rapor/sinav/istatistik/hesap/istatistik_data_servis.h"

#include <QFrame>
#include <QWidget>

#include <memory>
#include <vector>

class KagitServis;

namespace sinav::istatistik {

// The statistics of one exam's points: a block of labelled boxes per course and class on screen,
// and its own PDF with one block per page.
class IstatistikRapor : public MorvenaRaporBase {
public:
    explicit IstatistikRapor(std::shared_ptr<KagitServis> kagitServis);

    std::vector<IstatistikData> istatistikler;
    std::shared_ptr<KagitServis> kagitServis;
    IstatistikDataServis dataServis;

    int64_t ayarGrupId() const override { return 34; }
    QString logDetayliAd() const override { return QStringLiteral("sinav_basarili_istatistik"); }
    QString raporAd() const override;
    QString getRaporlananAd() const override;
    GorunumType gorunumType() const override { return GorunumType::ozel; }
    bool isExcelDestekli() const override { return false; }
    bool isTextDestekli() const override { return false; }
    bool isCsvDestekli() const override { return false; }
    bool isTemaAyariDestekli() const override { return false; }
    AyarWidgetListe getDataAyarlari(bool isDegisinceYenile = false) override;
    QCoro::Task<void> setIcerik() override;
    QCoro::Task<QList<DosyaData>> getStandartDosya(RaporDosyaType tur) override;

    // The on-screen title: course, then " (class)" when the class is present; the class alone for an
    // unnamed course.
    static QString ekranBaslik(const IstatistikData& i);
    // A screen value at the decimals setting; below 0 shown as 0 when negatives count as 0.
    QString ekranDeger(double v) const;
    // Key "1" by course and class name, "4" by mean, in the sort direction; others keep the order.
    void sirala(std::vector<IstatistikData>& liste) const;

private:
    QCoro::Task<void> _icerik();
};

// One labelled box of the statistics view.
class PuanKutuWidget : public QFrame {
    Q_OBJECT
public:
    PuanKutuWidget(const IstatistikRapor& rapor, const QString& etiket, const QString& deger, QWidget* ebeveyn = nullptr);
    QString etiket;
    QString deger;
};

// The view of one statistics record: title, count box and five rows of two boxes.
class IstatistikWidget : public QWidget {
    Q_OBJECT
public:
    IstatistikWidget(const QString& baslik, const IstatistikData& istatistik, const IstatistikRapor& rapor,
                     QWidget* ebeveyn = nullptr);
    QString baslik;
    IstatistikData istatistik;
};

}
