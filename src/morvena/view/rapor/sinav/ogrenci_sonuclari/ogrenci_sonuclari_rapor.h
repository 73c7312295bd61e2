/*
 * Declares the report card screen as a chain of three classes: the report loads and prints, the
 * controller holds the selection, and the widget shows it. The report owns the controller, the
 * controller refers back to the report, and the widget refers to the controller, so each must
 * outlive the one that uses it. Settings are read through the report at the time of use, not
 * cached in the view.
 */
#pragma once

#include "arayuz/io/dokuman/pdf/pdf_dokuman.h"
#include "arayuz/motor/gozlenebilir.h"
#include "morvena/view/rapor/_helper/morvena_rapor_base.h"
#include "morvena/view/rapor/sinav/ogrenci_sonuclari/_hesap/ogrenci_sonuclari_data_servis.h"
#include "morvena/view/rapor/sinav/ogrenci_sonuclari/ogrenci_sonuclari_pdf.h"

#include <QObject>
#include <QWidget>

#include <memory>
#include <vector>

class KagitServis;
class QComboBox;
class QTableWidget;
class QVBoxLayout;

namespace sinav::ogrenci_sonuclari {

// The report cards of one exam: on screen a class and a student picker over one student's card.
class OgrenciSonuclariRapor : public MorvenaRaporBase {
public:
    explicit OgrenciSonuclariRapor(std::shared_ptr<KagitServis> kagitServis);

    // Filled and masked by `_icerik`; the source of the exported files and of the controller's
    // copy.
    std::vector<SinifData> siniflar;
    OgrenciSonuclariDataServis dataServis;
    // May be null: the exam name then becomes empty and the printed cards use an empty form.
    std::shared_ptr<KagitServis> kagitServis;

    int64_t ayarGrupId() const override { return 27; }
    QString logDetayliAd() const override { return QStringLiteral("sinav_ogrenci_sonuclari"); }
    QString raporAd() const override;
    QString getRaporlananAd() const override;
    GorunumType gorunumType() const override { return GorunumType::ozel; }
    bool isExcelDestekli() const override { return false; }
    bool isTextDestekli() const override { return false; }
    bool isCsvDestekli() const override { return false; }
    AyarWidgetListe getDataAyarlari(bool isDegisinceYenile = false) override;
    AyarWidgetListe getOzelAyarlar() override;
    QCoro::Task<void> setIcerik() override;
    QCoro::Task<QList<DosyaData>> getStandartDosya(RaporDosyaType tur) override;
    // The printed cards of the given classes as the settings say.
    PdfDokuman dokuman(const std::vector<SinifData>& liste, std::optional<QByteArray> font = std::nullopt) const;
    // Their builder; it refers to `liste`, which must outlive it.
    OgrenciSonuclariPdf olusturucu(const std::vector<SinifData>& liste, std::optional<QByteArray> font) const;

    // Falls back to 3 while nothing is stored under id 1.
    int dersAdiGorunecekHarfSayisi() const { return int(getAyarInt(1, 3)); }
    void setDersAdiGorunecekHarfSayisi(int v) { setAyarInt(1, v); }
    // 0 means shown, which is also the fallback, so the chart prints until another value is
    // stored. The three methods below follow the same rule with their own ids.
    bool isGrafikGoster() const { return getAyarInt(2, 0) == 0; }
    bool isCevaplarGoster() const { return getAyarInt(3, 0) == 0; }
    bool isKazanimGoster() const { return getAyarInt(4, 0) == 0; }
    bool isKazanimAnalizGoster() const { return getAyarInt(5, 0) == 0; }

    // Masks names and numbers in place as settings -23 and -24 say.
    void gizle(std::vector<SinifData>& liste) const;

private:
    QCoro::Task<void> _icerik();
    // Replaced each time the content is built, so pointers to it must not be kept across a
    // rebuild.
    std::unique_ptr<class OgrenciSonuclariController> _controller;
};

// The state of the on-screen view.
class OgrenciSonuclariController : public QObject {
public:
    OgrenciSonuclariController(OgrenciSonuclariRapor& rapor, const std::vector<SinifData>& siniflar);

    // Its order is also the row order of the class picker, as that of `ogrenciListe` is for the
    // student picker.
    GozlenebilirListe<SinifData> sinifListe;
    GozlenebilirListe<OgrenciData> ogrenciListe;
    Gozlenebilir<SinifData> secilenSinif;
    Gozlenebilir<OgrenciData> secilenOgrenci;
    OgrenciSonuclariRapor& rapor;
    // A copy, so it stays complete when the report clears `siniflar` for the next load.
    std::vector<SinifData> data;

    QCoro::Task<void> onSinifDegisti(std::optional<SinifData> sinif);
    QCoro::Task<void> onOgrenciDegisti(std::optional<OgrenciData> ogrenci);
};

// Pickers over the card of the selected student.
class OgrenciSonuclariWidget : public QWidget {
public:
    explicit OgrenciSonuclariWidget(OgrenciSonuclariController& c, QWidget* ebeveyn = nullptr);

    QComboBox* sinifSecim() const { return _sinif; }
    QComboBox* ogrenciSecim() const { return _ogrenci; }
    // Null while no card is drawn. This widget and the table are deleted and created anew at each
    // redraw, so callers should fetch them again after a change of student.
    QWidget* toplamlar() const { return _toplamlar; }
    QTableWidget* notlar() const { return _notlar; }

private:
    void _karneYenile();
    OgrenciSonuclariController& _c;
    QComboBox* _sinif = nullptr;
    QComboBox* _ogrenci = nullptr;
    QWidget* _karne = nullptr;
    QVBoxLayout* _karneDuzen = nullptr;
    QWidget* _toplamlar = nullptr;
    QTableWidget* _notlar = nullptr;
};

}
