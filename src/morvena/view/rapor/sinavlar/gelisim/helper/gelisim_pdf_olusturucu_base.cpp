/*
 * Lays out the progress PDFs in two stages: a subclass lists the document's parts as plain data in
 * parcalar, and icerik turns them in order into PDF blocks. The shared helpers build cells, value
 * texts, the gaps between parts and the exam-name list from the groups and settings held by the
 * builder. Charts are drawn by GelisimGrafikData into a recorded picture as wide as the writable
 * page area. Table texts and chart values meet in grafikDeger, so a number is rounded the same way
 * in both.
 */
#include "morvena/view/rapor/sinavlar/gelisim/helper/gelisim_pdf_olusturucu_base.h"

#include "arayuz/core/yon_helper.h"
#include "arayuz/ayar/dil/dil_genel.h"
#include "arayuz/io/dokuman/pdf/pdf_font.h"
#include "arayuz/io/helper/extension.h"
#include "arayuz/io/helper/matematik_helper.h"
#include "morvena/core/dil.h"

#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>

#include <cmath>

namespace sinavlar::gelisim {

GelisimPdfOlusturucuBase::GelisimPdfOlusturucuBase(std::vector<SinifData> s, GelisimPdfAyarlari a, int fontSizeType,
                                                   int dokumanYonType, std::optional<QByteArray> fontData,
                                                   int marginType, DokumanTema tema, QString headerSag,
                                                   QString headerSol)
    : PdfOlusturucuBase(fontSizeType, dokumanYonType, std::move(fontData), false, marginType, tema,
                        Secenekler{std::move(headerSol), std::move(headerSag), std::nullopt, std::nullopt}),
      siniflar(std::move(s)),
      ayarlar(std::move(a))
{
}

double GelisimPdfOlusturucuBase::baslikBoyut() const
{
    switch (fontSizeType) {
    case 1: return 10;
    case 2: return 14;
    case 3: return 8;
    case 4: return 16;
    default: return 12;
    }
}

double GelisimPdfOlusturucuBase::icerikBoyut() const
{
    // Value text is 2 points smaller than the header for types 0, 1, 2 and 4, and 1 smaller for
    // type 3. Any other type gives 12 for both.
    switch (fontSizeType) {
    case 0: return 10;
    case 1: return 8;
    case 2: return 12;
    case 3: return 7;
    case 4: return 14;
    default: return 12;
    }
}

PdfBlok::HucreTablo::Hucre GelisimPdfOlusturucuBase::getBaslik(const QString& yazi, Qt::Alignment hiza) const
{
    PdfBlok::HucreTablo::Hucre h;
    h.yazi = yazi;
    h.stil = PdfYaziStili{baslikBoyut(), true, false, dokumanTema.baslikSatiriYazi};
    h.hiza = hiza;
    h.rtl = isRtl;
    return h;
}

PdfBlok::HucreTablo::Hucre GelisimPdfOlusturucuBase::getIcerik(const QString& yazi, int y, Qt::Alignment rowAlignment) const
{
    PdfBlok::HucreTablo::Hucre h;
    h.yazi = yazi;
    h.stil = PdfYaziStili{icerikBoyut(), false, false, 0xFF000000};
    h.hiza = y != 0 ? Qt::Alignment(Qt::AlignCenter) : rowAlignment;
    // The image slot is reserved even without an arrow, so cells with and without a trend leave
    // the same room for text.
    h.resimYeri = kResimYeri;
    if (y == 1)
        h.resim = ayarlar.yukariOk;
    else if (y == -1)
        h.resim = ayarlar.asagiOk;
    h.minYukseklik = kHucreYukseklik;
    h.rtl = isRtl;
    return h;
}

double GelisimPdfOlusturucuBase::yuzdeVeyaNet(double net, double soru) const
{
    if (!ayarlar.isYuzde)
        return net;
    // A net of 9 in 12 questions gives 75; zero questions give 0 instead of a division by zero.
    return soru == 0 ? 0.0 : 100.0 * net / soru;
}

QString GelisimPdfOlusturucuBase::degerYazi(double net, double soru) const { return degerYazi(yuzdeVeyaNet(net, soru)); }

QString GelisimPdfOlusturucuBase::degerYazi(double deger) const
{
    // The number is rounded and its negatives treated in grafikDeger first; this step only writes
    // it with the set decimals and, in percent mode with the sign turned on, adds the sign.
    const QString s = SayiExtension::toStringDilFix(grafikDeger(deger), ayarlar.ondalik);
    return StringExtension::toYuzdeDil(s, ayarlar.isYuzde && ayarlar.isYuzdeIsaret);
}

double GelisimPdfOlusturucuBase::grafikDeger(double deger) const
{
    // Infinity and not-a-number become 0 before rounding. The negative setting is applied last, to
    // the rounded value.
    const double v = std::isfinite(deger) ? MatematikHelper::yuvarla(deger, ayarlar.ondalik) : 0.0;
    return DoubleExtension::toNegatifSifirla(v, ayarlar.isNegatifSifirla);
}

int GelisimPdfOlusturucuBase::yon(double onceki, double simdi)
{
    // The comparison is exact, with no tolerance: 12.3 then 12.5 gives 1. If either value is not a
    // number both tests fail and the result is 0.
    if (onceki < simdi)
        return 1;
    if (onceki > simdi)
        return -1;
    return 0;
}

uint32_t GelisimPdfOlusturucuBase::satirRenk(int govdeSatir) const
{
    return govdeSatir % 2 == 0 ? dokumanTema.tekSatirArkaPlan : dokumanTema.satirArkaPlan;
}

QList<int> GelisimPdfOlusturucuBase::eksen(double m)
{
    if (!std::isfinite(m) || m < 0)
        m = 0;
    QList<int> l;
    // The list has five entries whatever m is. For 30 it is 0, 7, 15, 22, 30; a small m repeats
    // values, as 2 gives 0, 0, 1, 1, 2.
    for (int i = 0; i <= 4; ++i)
        l << int(std::trunc(m * i / 4.0));
    return l;
}

GelisimPdfParca GelisimPdfOlusturucuBase::getSinavAdlari(const std::vector<std::shared_ptr<SinavEntity>>& sinavlar) const
{
    GelisimPdfParca p;
    p.tur = GelisimPdfParca::Tur::sinavAdlari;
    p.satirlar << Dil::inst().sinavAdlari();
    int no = 0;
    for (const auto& s : sinavlar) {
        // A null exam still takes a number and shows an empty name, so the later numbers keep
        // matching the exam columns.
        ++no;
        QStringList parcalar{SayiExtension::toStringDil(no), QStringLiteral(":"), s ? s->c : QString()};
        // The parts are turned round by hand for right-to-left text: "1 : Name" is joined as "Name
        // : 1".
        if (isRtl)
            std::reverse(parcalar.begin(), parcalar.end());
        p.satirlar << parcalar.join(QLatin1Char(' '));
    }
    return p;
}

void GelisimPdfOlusturucuBase::_bosluk(QList<GelisimPdfParca>& l, double yukseklik)
{
    GelisimPdfParca p;
    p.tur = GelisimPdfParca::Tur::bosluk;
    p.yukseklik = yukseklik;
    l << p;
}

void GelisimPdfOlusturucuBase::_sayfaSonu(QList<GelisimPdfParca>& l)
{
    GelisimPdfParca p;
    p.tur = GelisimPdfParca::Tur::sayfaSonu;
    l << p;
}

void GelisimPdfOlusturucuBase::_tabloVeGrafik(QList<GelisimPdfParca>& l, PdfBlok::HucreTablo tablo,
                                              GelisimGrafikData grafik,
                                              const std::vector<std::shared_ptr<SinavEntity>>& sinavlar) const
{
    GelisimPdfParca t;
    t.tur = GelisimPdfParca::Tur::tablo;
    t.tablo = std::move(tablo);
    l << t;
    _bosluk(l, 40);
    GelisimPdfParca g;
    g.tur = GelisimPdfParca::Tur::grafik;
    g.grafik = std::move(grafik);
    l << g;
    if (ayarlar.sinavAdiGorunum == 1)
        l << getSinavAdlari(sinavlar);
}

void GelisimPdfOlusturucuBase::_sondaSinavAdlari(QList<GelisimPdfParca>& l) const
{
    // The first group's list can stand for the whole document because olustur gives each group the
    // same sorted exams. The emptiness test protects front(), and without groups no page break is
    // added either.
    if (ayarlar.sinavAdiGorunum == 2 && !siniflar.empty()) {
        _sayfaSonu(l);
        l << getSinavAdlari(siniflar.front().sinavlar);
    }
}

QList<PdfBlok> GelisimPdfOlusturucuBase::icerik()
{
    QList<PdfBlok> l;
    const QString aile = fontAilesi();
    const double genislik = yazilabilirGenislik();
    for (const GelisimPdfParca& p : parcalar()) {
        switch (p.tur) {
        case GelisimPdfParca::Tur::baslik:
            l << PdfBlok::metin(p.yazi, PdfYaziStili{baslikBoyut(), false, false, kGrupBaslikRenk}, basHiza(), isRtl);
            break;
        case GelisimPdfParca::Tur::tablo:
            l << PdfBlok::hucreTablo(p.tablo);
            break;
        case GelisimPdfParca::Tur::bosluk:
            l << PdfBlok::bosluk(p.yukseklik);
            break;
        case GelisimPdfParca::Tur::grafik:
            // The picture is recorded at the size of the block that holds it, so the two sizes
            // must be changed together or the chart would be scaled.
            l << PdfBlok::cizim(p.grafik.ciz(QSizeF(genislik, GelisimGrafikData::kYukseklik), aile, isRtl),
                                QSizeF(genislik, GelisimGrafikData::kYukseklik));
            break;
        case GelisimPdfParca::Tur::sinavAdlari:
            l << PdfBlok::bosluk(40);
            for (int i = 0; i < p.satirlar.size(); ++i)
                l << PdfBlok::metin(p.satirlar[i], PdfYaziStili{i == 0 ? baslikBoyut() : icerikBoyut(), i == 0},
                                    Qt::AlignHCenter, isRtl);
            break;
        case GelisimPdfParca::Tur::sayfaSonu:
            l << PdfBlok::sayfaSonu();
            break;
        case GelisimPdfParca::Tur::bilgi: {
            QList<PdfBlok> ic;
            for (int i = 0; i < p.bilgi.size(); ++i) {
                // Rows alternate between labels and values, so index 2 starts the second pair and
                // the gap separates it from the first.
                if (i == 2)
                    ic << PdfBlok::bosluk(6);
                const bool isEtiket = i % 2 == 0;
                const PdfYaziStili stil = isEtiket ? PdfYaziStili{11, false, false, 0xFF607D8B} : PdfYaziStili{14};
                QList<QList<PdfBlok>> sutunlar;
                for (const QString& s : p.bilgi[i])
                    sutunlar << QList<PdfBlok>{PdfBlok::metin(s, stil, basHiza(), isRtl)};
                ic << PdfBlok::satir(sutunlar, {}, 0, false);
            }
            l << PdfBlok::kutu(ic, PdfBosluk{4, 4, 4, 4});
            break;
        }
        }
    }
    return l;
}

QList<QPointF> GelisimGrafikData::egriNoktalari(const QList<QPointF>& p)
{
    QList<QPointF> l;
    const int n = int(p.size());
    if (n == 0)
        return l;
    // The tangent at a point is half the step between its neighbours. At both ends the missing
    // neighbour is replaced by the point itself.
    auto teget = [&](int i) {
        const QPointF once = p[std::max(0, i - 1)];
        const QPointF sonra = p[std::min(n - 1, i + 1)];
        return (sonra - once) / 2.0;
    };
    l << p[0];
    for (int i = 0; i + 1 < n; ++i) {
        // For (0,0), (10,10), (20,0) the first two tangents are (5,5) and (10,0), so the first
        // segment has controls (1.75,1.75) and (6.5,10). n points give 3n - 2 entries, the layout
        // that ciz steps through.
        l << p[i] + 0.35 * teget(i) << p[i + 1] - 0.35 * teget(i + 1) << p[i + 1];
    }
    return l;
}

QPicture GelisimGrafikData::ciz(QSizeF boyut, const QString& aile, bool rtl) const
{
    QPicture resim;
    QPainter p(&resim);
    p.setRenderHint(QPainter::Antialiasing);
    QFont font;
    font.setFamilies(PdfFont::aileler(aile));
    font.setPointSizeF(8);
    p.setFont(font);
    const QFontMetricsF olcu(font);
    double solBosluk = 4;
    // The left margin grows to the widest axis label plus 6, so large numbers are not cut off.
    for (int d : eksenDegerleri)
        solBosluk = std::max(solBosluk, olcu.horizontalAdvance(SayiExtension::toStringDil(d)) + 6);
    const double altBosluk = olcu.height() + 4;
    // Width and height are held to at least 1, so a very small size still gives a drawable area.
    const QRectF alan(solBosluk, 4, std::max(1.0, boyut.width() - solBosluk - 8),
                      std::max(1.0, boyut.height() - altBosluk - 8));

    // The whole area recorded, so that the picture keeps its size when replayed.
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawRect(QRectF(QPointF(0, 0), boyut));

    const double ust = eksenDegerleri.isEmpty() ? 0 : eksenDegerleri.last();
    // maxY sets the scale when positive; otherwise the top axis value does. If that is 0 too, no
    // scale exists and the line is left out.
    const double olcek = maxY > 0 ? maxY : ust;
    auto yKonum = [&](double v) {
        if (olcek <= 0)
            return alan.bottom();
        // With a scale of 40 a value of 10 sits a quarter of the way up. Clamping keeps negative
        // values on the bottom edge and larger ones on the top edge.
        return alan.bottom() - std::clamp(v / olcek, 0.0, 1.0) * alan.height();
    };
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(QColor(0xFFE0E0E0), 0.5));
    for (int d : eksenDegerleri) {
        const double y = yKonum(d);
        p.drawLine(QPointF(alan.left(), y), QPointF(alan.right(), y));
    }
    p.setPen(QPen(QColor(0xFF9E9E9E), 1));
    p.drawRect(alan);
    p.setPen(QColor(0xFF000000));
    for (int i = 0; i < eksenDegerleri.size(); ++i) {
        // With a zero top every label stands at its own height.
        const double y = olcek > 0 ? yKonum(eksenDegerleri[i]) : alan.bottom() - alan.height() * i / 4.0;
        p.drawText(QRectF(0, y - olcu.height() / 2, solBosluk - 4, olcu.height()), Qt::AlignRight | Qt::AlignVCenter,
                   YonHelper::ressamaGore(p, SayiExtension::toStringDil(eksenDegerleri[i])));
    }
    const int n = int(altEtiketler.size());
    // Each label stands in the middle of an equal share: four labels over a width of 200 fall at
    // 25, 75, 125 and 175. A single label is centred.
    auto xKonum = [&](int i) { return n <= 1 ? alan.center().x() : alan.left() + alan.width() * (i + 0.5) / n; };
    for (int i = 0; i < n; ++i)
        p.drawText(QRectF(xKonum(i) - 20, alan.bottom() + 2, 40, olcu.height()), Qt::AlignHCenter | Qt::AlignTop,
                   YonHelper::ressamaGore(p, altEtiketler[i]));

    // Points take their place from the label count, so degerler must match altEtiketler in length
    // for the line to stand over its exams.
    if (degerler.size() >= 2 && olcek > 0) {
        QList<QPointF> noktalar;
        for (int i = 0; i < degerler.size(); ++i)
            noktalar << QPointF(xKonum(i), yKonum(degerler[i]));
        const QList<QPointF> e = egriNoktalari(noktalar);
        QPainterPath yol(e[0]);
        // Each step uses two control points and an end point; e[0] is already the start of the
        // path.
        for (int i = 1; i + 2 < e.size(); i += 3)
            yol.cubicTo(e[i], e[i + 1], e[i + 2]);
        p.setPen(QPen(QColor::fromRgba(kCizgiRenk), 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawPath(yol);
    }

    // Legend at the top left: a sample of the line and the series name, 5 pt around it.
    const double lx = alan.left() + 5, ly = alan.top() + 5;
    const double yaziW = olcu.horizontalAdvance(seriAd);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, 220));
    // The box is drawn after the line and is slightly see-through, so a curve passing under it
    // still shows faintly. Its width is 18 for the sample, 4 for the gap, the text width and 5 on
    // each side.
    p.drawRect(QRectF(lx - 5, ly - 5, 18 + 4 + yaziW + 10, olcu.height() + 10));
    p.setPen(QPen(QColor::fromRgba(kCizgiRenk), 2));
    p.drawLine(QPointF(lx, ly + olcu.height() / 2), QPointF(lx + 18, ly + olcu.height() / 2));
    p.setPen(QColor(0xFF000000));
    QTextOption secenek(Qt::AlignLeft | Qt::AlignVCenter);
    secenek.setTextDirection(rtl ? Qt::RightToLeft : Qt::LeftToRight);
    // Laid out in the paragraph's direction, not the recording painter's: a class code such as
    // "9-A" keeps its order in a right-to-left legend.
    p.drawText(QRectF(lx + 22, ly, yaziW + 2, olcu.height()), YonHelper::cizim(seriAd, rtl), secenek);
    // Recording has to be closed before the picture is returned, because the painter still writes
    // to it until then.
    p.end();
    return resim;
}

}
