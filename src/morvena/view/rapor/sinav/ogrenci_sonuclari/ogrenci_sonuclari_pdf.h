#pragma once

#include "arayuz/io/dokuman/pdf/pdf_olusturucu_base.h"
#include "morvena/view/rapor/sinav/ogrenci_sonuclari/_hesap/ogrenci_sonuclari_data.h"
#include "morvenamodel/model/optik_form/optik_form_entity.h"

#include <optional>
#include <vector>

namespace sinav::ogrenci_sonuclari {

// The printed report card: one card per student, each from a new page.
class OgrenciSonuclariPdf : public PdfOlusturucuBase {
public:
    OgrenciSonuclariPdf(int harfSayisi, DokumanTema tema, int dokumanYonType, std::optional<QByteArray> fontData,
                        int fontSizeType, QString headerSag, QString headerSol, bool isCevaplarGoster,
                        bool isGrafikGoster, bool isKazanimAnalizGoster, bool isKazanimGoster, int marginType,
                        int ondalik, const OptikFormEntity& optikForm, const std::vector<SinifData>& siniflar,
                        std::optional<QByteArray> optikFormResmi = std::nullopt);

    QList<PdfBlok> icerik() override;
    // One part per card.
    void icerikParcalari(const std::function<void(const QList<PdfBlok>&)>& ver) override;

    // Block gap and chart height: 20 and 120 for six tests or more or AYT, else 40 and 160.
    static std::pair<double, double> aralikVeGrafik(const std::vector<SinifData>& siniflar, int64_t sinavTuru);

    // Row layouts of the answer section: LGS trial forms (label and two columns of ten), TYT trial
    // forms (label and four), every other case (label, two, an empty column, two; two tests share it).
    enum class CevapDuzen { yirmi, kirkDort, kirkAlti };
    static CevapDuzen cevapDuzen(int64_t sinavTuru, int64_t formTuru);

    // One printed key/answer row pair: a test alone, or two short tests side by side.
    struct TestSatiri {
        size_t sol = 0;
        std::optional<size_t> sag;
        bool operator==(const TestSatiri&) const = default;
    };
    // Without an exam type a test of at most 15 key items that is not the last one waits for the
    // next such test and shares its row; with an exam type every test prints alone, in order.
    static std::vector<TestSatiri> testSatirlari(const std::vector<size_t>& anahtarSayilari, int64_t sinavTuru);

    // The course table: a label column, then one column per course, in the order of the courses
    // (before any turning for right-to-left text).
    QList<QStringList> dersTablosu(const OgrenciData& o) const;

    // Chart categories with the correct and the wrong percentage of each: one per course, or for a
    // single course its correct and its wrong share as two categories.
    struct GrafikVeri {
        QStringList kategoriler;
        QList<double> dogru, yanlis;
        bool operator==(const GrafikVeri&) const = default;
    };
    GrafikVeri grafikVeri(const OgrenciData& o) const;

    static constexpr double kHucreGenislik = 8;
    static constexpr uint32_t kBaslikRenk = 0xFF607D8B;
    static constexpr uint32_t kYanlisRenk = 0xFFF44336;
    static constexpr uint32_t kDogruRenk = 0xFF4CAF50;
    // Chart bars: light fills edged in the correct and wrong colours.
    static constexpr uint32_t kDogruDolgu = 0xFFC8E6C9;
    static constexpr uint32_t kYanlisDolgu = 0xFFFFCDD2;
    static constexpr uint32_t kKazanimBaslikRenk = 0xFF1976D2;
    static constexpr uint32_t kKazanimDersRenk = 0xFF795548;

private:
    QList<PdfBlok> _kart(const OgrenciData& o, double aralik, double grafik) const;
    QList<PdfBlok> _kazanimBlogu(const std::vector<std::pair<QString, QStringList>>& m, const QString& baslik,
                                 double aralik) const;
    // Captions over values in columns of equal width, or of the widths' shares in `oranlar`.
    PdfBlok _bilgiSatiri(const QStringList& basliklar, const QStringList& degerler, QList<double> oranlar = {}) const;
    QList<PdfBlok> _cevaplarBolumu(const OgrenciData& o) const;
    QList<PdfBlok> _onlukSutun(const QList<std::pair<QString, PdfYaziStili>>& hucreler, qsizetype bas,
                               double genislik) const;
    PdfBlok _grafik(const OgrenciData& o, double yukseklik) const;
    QString _sayi(double v) const;
    // A rank "k/n" in the language's digits.
    static QString _sira(const QString& sira);
    QString _kisalt(const QString& s) const;

    int _harf;
    bool _cevaplar, _grafikVar, _kazanimAnaliz, _kazanim;
    int _ondalik;
    const OptikFormEntity& _form;
    const std::vector<SinifData>& _siniflar;
    std::optional<QByteArray> _resim;
    // The report font's family, taken when the content is built.
    QString _aile;
};

}
