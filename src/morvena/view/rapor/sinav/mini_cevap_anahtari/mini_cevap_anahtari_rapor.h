#pragma once

#include "arayuz/io/dokuman/pdf/pdf_olusturucu_base.h"
#include "morvena/view/rapor/_helper/morvena_rapor_base.h"

#include <qcoro/qcorotask.h>

#include <QString>
#include <QStringList>
#include <QWidget>

#include <cstdint>
#include <memory>
#include <vector>

class KagitServis;

namespace sinav::mini_cevap_anahtari {

// One course of one booklet: its name (empty without a course record) and one item per key entry,
// question number, "-" and answer.
struct DersData {
    QString dersAd;
    QStringList maddeler;
};

struct KitapcikData {
    QString kitapcikAd;
    int64_t kitapcikIndis = 0;
    std::vector<DersData> dersler;
};

// Screen base size of the font-size type: 18 large, 14 normal, 10 small, 16 every other.
double miniCevapAnahtariEkranFontSize(int fontSizeType);
// PDF base size: 28 large, 24 normal, 16 every other.
double miniCevapAnahtariPdfFontSize(int fontSizeType);

class MiniCevapAnahtariDataServis {
public:
    explicit MiniCevapAnahtariDataServis(std::shared_ptr<KagitServis> kagitServis);

    std::shared_ptr<KagitServis> kagitServis;

    QCoro::Task<std::vector<KitapcikData>> getData();
    std::vector<KitapcikData> hesapla() const;
    std::vector<KitapcikData> _getKitapciklar() const;
    // Items come from the stored entries that hold an answer word or a text (not wrong-answer
    // points entries); a course without any such entry is left out of the booklet.
    void setDersler(std::vector<KitapcikData>& kitapciklar) const;
};

// The answer key as small cards, each booklet's card repeated the chosen number of times, on
// screen and as its own PDF.
class MiniCevapAnahtariRapor : public MorvenaRaporBase {
public:
    explicit MiniCevapAnahtariRapor(std::shared_ptr<KagitServis> kagitServis);

    std::shared_ptr<KagitServis> kagitServis;
    MiniCevapAnahtariDataServis dataServis;
    std::vector<KitapcikData> kitapciklar;

    int64_t ayarGrupId() const override { return 40; }
    QString logDetayliAd() const override { return QStringLiteral("sinav_mini_cevap_anahtari"); }
    QString raporAd() const override;
    QString getRaporlananAd() const override;
    GorunumType gorunumType() const override { return GorunumType::ozel; }
    bool isExcelDestekli() const override { return false; }
    bool isTextDestekli() const override { return false; }
    bool isCsvDestekli() const override { return false; }
    bool isGruplarIcinFarkliDosyaDestekli() const override { return false; }
    bool isTemaAyariDestekli() const override { return false; }
    bool isFontSizeAyariDestekli() const override { return false; }
    int kopyaSayisi() const { return int(getAyarInt(1, 5)); }
    void setKopyaSayisi(int v) { setAyarInt(1, v); }
    AyarWidgetListe getDataAyarlari(bool isDegisinceYenile = false) override;
    QCoro::Task<void> setIcerik() override;
    QCoro::Task<QList<DosyaData>> getStandartDosya(RaporDosyaType tur) override;
    QString dosyaAd() const;

private:
    QCoro::Task<void> _icerik();
};

// One card on screen: the badge and the exam's name, then the key items of each course.
class MiniCevapAnahtariWidget : public QWidget {
    Q_OBJECT
public:
    MiniCevapAnahtariWidget(const KitapcikData& kitapcik, const MiniCevapAnahtariRapor& rapor,
                            QWidget* ebeveyn = nullptr);
    // The texts in reading order, the badge letter first when there is one.
    QStringList metinler;
};

class MiniCevapAnahtariPdfOlusturucu : public PdfOlusturucuBase {
public:
    static constexpr uint32_t mavi = 0xFF2196F3;
    static constexpr uint32_t kirmizi = 0xFFF44336;

    MiniCevapAnahtariPdfOlusturucu(DokumanTema tema, int dokumanYonType, std::optional<QByteArray> fontData,
                                   int fontSizeType, std::vector<KitapcikData> kitapciklar, int kopyaSayisi,
                                   int marginType, QString sinavAd);
    QList<PdfBlok> icerik() override;
    double _getFontSize() const { return miniCevapAnahtariPdfFontSize(fontSizeType); }

    std::vector<KitapcikData> kitapciklar;
    QString sinavAd;
    int kopyaSayisi;
};

}
