#pragma once

#include "arayuz/io/dokuman/pdf/pdf_olusturucu_base.h"
#include "morvena/view/rapor/sinavlar/gelisim/_hesap/gelisim_data.h"

#include <QByteArray>
#include <QList>
#include <QPicture>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

namespace sinavlar::gelisim {

// The report settings a progress document is laid out with.
struct GelisimPdfAyarlari {
    QByteArray yukariOk;
    QByteArray asagiOk;
    int ondalik = 1;
    int gizlemeType = -1;
    bool isYuzde = false;
    bool isYuzdeIsaret = true;
    bool isNegatifSifirla = true;
    // 0 none, 1 after each group (student block), 2 once at the end.
    int sinavAdiGorunum = 2;
    // Student document only: letters of course names (-1 whole) and the hidden fields.
    int harfSayisi = 3;
    QString gizlenecekListe = QStringLiteral("1,2");
};

// The line chart of a class or a student: five axis values, one label per exam, one series.
struct GelisimGrafikData {
    QList<int> eksenDegerleri;
    QStringList altEtiketler;
    QList<double> degerler;
    QString seriAd;
    double maxY = 0;

    static constexpr uint32_t kCizgiRenk = 0xFF00BCD4;
    static constexpr double kYukseklik = 150;
    // The chart drawn into a recorded picture of the size; no line with fewer than two values,
    // only the frame and the labels when the axis top is 0.
    QPicture ciz(QSizeF boyut, const QString& aile, bool rtl) const;
    // Points of the smoothed line through `noktalar`: start, then per segment two control points
    // and the end, 0.35 of the tangent from each point.
    static QList<QPointF> egriNoktalari(const QList<QPointF>& noktalar);
};

// One part of a progress document, as laid out in order: the documents as data.
struct GelisimPdfParca {
    enum class Tur { baslik, tablo, bosluk, grafik, sinavAdlari, sayfaSonu, bilgi };
    Tur tur = Tur::bosluk;
    QString yazi;
    PdfBlok::HucreTablo tablo;
    double yukseklik = 0;
    GelisimGrafikData grafik;
    // Exam-name list: the heading, then one line per exam.
    QStringList satirlar;
    // Information rows: labels, values, labels, values.
    QList<QStringList> bilgi;
};

// What the class and the student progress documents share: cells, value texts, trends, the
// chart and the exam-name list. Columns are never reordered right to left; only texts turn.
class GelisimPdfOlusturucuBase : public PdfOlusturucuBase {
public:
    GelisimPdfOlusturucuBase(std::vector<SinifData> siniflar, GelisimPdfAyarlari ayarlar, int fontSizeType,
                             int dokumanYonType, std::optional<QByteArray> fontData, int marginType,
                             DokumanTema tema, QString headerSag, QString headerSol);

    std::vector<SinifData> siniflar;
    GelisimPdfAyarlari ayarlar;

    static constexpr uint32_t kGrupBaslikRenk = 0xFF0B1B40;
    static constexpr double kResimYeri = 16;
    static constexpr double kHucreYukseklik = 24;

    virtual QList<GelisimPdfParca> parcalar() const = 0;
    QList<PdfBlok> icerik() override;

    // Sizes of group titles and header cells, and of value cells, by the font size type.
    double baslikBoyut() const;
    double icerikBoyut() const;
    PdfBlok::HucreTablo::Hucre getBaslik(const QString& yazi, Qt::Alignment hiza = Qt::AlignLeft | Qt::AlignVCenter) const;
    // A value cell with its slot; a trend centres it and puts the arrow in the slot.
    PdfBlok::HucreTablo::Hucre getIcerik(const QString& yazi, int yon = 0,
                                         Qt::Alignment rowAlignment = Qt::AlignLeft | Qt::AlignVCenter) const;
    // Net or percentage rounded, negatives by the setting, exact decimals, the percent sign.
    QString degerYazi(double net, double soru) const;
    QString degerYazi(double deger) const;
    // 1 when the earlier value is lower, -1 when higher, 0 when equal.
    static int yon(double onceki, double simdi);
    // The exam-name list of the exams, in date order.
    GelisimPdfParca getSinavAdlari(const std::vector<std::shared_ptr<SinavEntity>>& sinavlar) const;
    // Axis values 0, m/4, 2m/4, 3m/4, m cut to whole numbers.
    static QList<int> eksen(double m);
    // Chart value: rounded, not-a-number as 0, negatives by the setting.
    double grafikDeger(double deger) const;

protected:
    uint32_t satirRenk(int govdeSatir) const;
    double yuzdeVeyaNet(double net, double soru) const;

    // Steps of parcalar(): a gap, a page break; a table and its chart 40 apart, followed by the
    // exam names when they are shown with each group; the first group's exam names after a page
    // break when they are shown once at the end.
    static void _bosluk(QList<GelisimPdfParca>& l, double yukseklik);
    static void _sayfaSonu(QList<GelisimPdfParca>& l);
    void _tabloVeGrafik(QList<GelisimPdfParca>& l, PdfBlok::HucreTablo tablo, GelisimGrafikData grafik,
                        const std::vector<std::shared_ptr<SinavEntity>>& sinavlar) const;
    void _sondaSinavAdlari(QList<GelisimPdfParca>& l) const;
};

}
