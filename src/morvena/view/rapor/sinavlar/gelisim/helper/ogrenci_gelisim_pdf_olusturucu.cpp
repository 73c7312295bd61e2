/*
 * Turns the loaded classes into the ordered parts of a PDF, one run of parts per student. parcalar
 * walks classes and students, and for a student it gathers the information rows, the course table
 * and the chart data, then hands table and chart to the base class with the exams of the class.
 * Table and chart read the same student record, so columns and points follow the order of its exam
 * list.
 */
#include "morvena/view/rapor/sinavlar/gelisim/helper/ogrenci_gelisim_pdf_olusturucu.h"

#include "arayuz/ayar/dil/dil_genel.h"
#include "arayuz/io/helper/extension.h"
#include "morvena/core/dil.h"
#include "morvena/view/rapor/_helper/gizlenecek_alanlar_type.h"

namespace sinavlar::gelisim {

namespace {
// Net as a percentage of the questions, so that exams with different question counts can be
// compared: 15 of 20 gives 75. No questions gives 0 instead of a division by zero.
double ogrenciGelisimYuzde(double net, double soru) { return soru == 0 ? 0.0 : 100.0 * net / soru; }
}

OgrenciGelisimPdfOlusturucu::OgrenciGelisimPdfOlusturucu(std::vector<SinifData> siniflar, GelisimPdfAyarlari ayarlar,
                                                         int fontSizeType, int dokumanYonType,
                                                         std::optional<QByteArray> fontData, int marginType,
                                                         DokumanTema tema)
    : GelisimPdfOlusturucuBase(std::move(siniflar), std::move(ayarlar), fontSizeType, dokumanYonType,
                               std::move(fontData), marginType, tema, Dil::inst().ogrenciGelisim(),
                               DilGenel::inst().itemRaporlari(DilGenel::inst().karsilastirma()))
{
}

QString OgrenciGelisimPdfOlusturucu::gizliAd(const OgrenciData& o) const
{
    return StringExtension::toGizle(
        o.ad, ayarlar.gizlemeType,
        StringExtension::isListedeVar(ayarlar.gizlenecekListe, QString::number(GizlenecekAlanlarType::adSoyad)));
}

QList<GelisimPdfParca> OgrenciGelisimPdfOlusturucu::parcalar() const
{
    QList<GelisimPdfParca> l;
    for (size_t i = 0; i < siniflar.size(); ++i) {
        const SinifData& s = siniflar[i];
        for (size_t j = 0; j < s.ogrenciler.size(); ++j) {
            const OgrenciData& o = s.ogrenciler[j];
            GelisimPdfParca b;
            b.tur = GelisimPdfParca::Tur::bilgi;
            b.bilgi << getBilgiSatir1Baslik() << getBilgiSatir1Bilgi(o) << getBilgiSatir2Baslik() << getBilgiSatir2Bilgi(o);
            l << b;
            _bosluk(l, 40);
            _tabloVeGrafik(l, getDersTablo(o), getGrafik(o), s.sinavlar);
            // False only for the last student of the last class, so two classes of two students
            // get three page breaks, and none follows the final chart.
            if (i + 1 < siniflar.size() || j + 1 < s.ogrenciler.size())
                _sayfaSonu(l);
        }
    }
    _sondaSinavAdlari(l);
    return l;
}

QStringList OgrenciGelisimPdfOlusturucu::getBilgiSatir1Baslik() const
{
    return {DilGenel::inst().adSoyad(), Dil::inst().sinif(), DilGenel::inst().ogrenciNumara()};
}

QStringList OgrenciGelisimPdfOlusturucu::getBilgiSatir1Bilgi(const OgrenciData& o) const
{
    // The number is looked up in the list under its own entry, apart from the name's, so one can
    // be hidden while the other is shown.
    const QString numara = StringExtension::toGizle(
        QString::number(o.numara), ayarlar.gizlemeType,
        StringExtension::isListedeVar(ayarlar.gizlenecekListe, QString::number(GizlenecekAlanlarType::ogrenciNumara)));
    return {gizliAd(o), o.sinif, numara};
}

QStringList OgrenciGelisimPdfOlusturucu::getBilgiSatir2Baslik() const
{
    // The empty third cell brings this row to the three cells of the first one;
    // getBilgiSatir2Bilgi has to keep the same count.
    return {DilGenel::inst().ortalama(), DilGenel::inst().siralama(), QString()};
}

QStringList OgrenciGelisimPdfOlusturucu::getBilgiSatir2Bilgi(const OgrenciData& o) const
{
    return {SayiExtension::toStringDilFix(o.ortalamaNet, ayarlar.ondalik), o.siraYazi, QString()};
}

PdfBlok::HucreTablo OgrenciGelisimPdfOlusturucu::getDersTablo(const OgrenciData& o) const
{
    const DilGenel& g = DilGenel::inst();
    const Qt::Alignment orta = Qt::AlignCenter;
    const Qt::Alignment sol = Qt::AlignLeft | Qt::AlignVCenter;
    PdfBlok::HucreTablo t;
    PdfBlok::HucreTablo::Satir baslik;
    baslik.arkaPlan = dokumanTema.baslikSatiriArkaPlan;
    baslik.hucreler << getBaslik(Dil::inst().dersler());
    for (const SinavData& s : o.sinavlar)
        baslik.hucreler << getBaslik(QString::number(s.sinavNo), orta);
    t.satirlar << baslik;

    int govde = 0;
    for (const DersData& d : o.getDersler()) {
        PdfBlok::HucreTablo::Satir satir;
        satir.arkaPlan = satirRenk(govde++);
        const QString ad = d.dersAd.isEmpty() ? Dil::inst().ders() : StringExtension::kisalt(d.dersAd, ayarlar.harfSayisi);
        satir.hucreler << getIcerik(ad, 0, sol);
        for (size_t i = 0; i < o.sinavlar.size(); ++i) {
            const SinavData& s = o.sinavlar[i];
            // Null means the student has no result for this course in this exam; the blank cell
            // keeps the later exams under their own headings.
            const DersData* r = o.getDersFromNo(d.dersUid, s.sinavNo);
            if (!r) {
                satir.hucreler << getIcerik(QString(), 0, sol);
                continue;
            }
            int y = 0;
            // Walks back to the nearest earlier exam that has this course: for exam 4 with the
            // course missing in 3, exam 2 is used. Percentages are compared, not nets, so 10 of 20
            // followed by 12 of 30 is 50 against 40 although the net rose. The first result finds
            // none and keeps 0.
            for (int k = s.sinavNo - 1; k >= 1; --k)
                if (const DersData* once = o.getDersFromNo(d.dersUid, k)) {
                    y = yon(ogrenciGelisimYuzde(once->net, once->soruSayisi), ogrenciGelisimYuzde(r->net, r->soruSayisi));
                    break;
                }
            satir.hucreler << getIcerik(degerYazi(r->net, r->soruSayisi), y, orta);
        }
        t.satirlar << satir;
    }

    PdfBlok::HucreTablo::Satir son;
    son.arkaPlan = dokumanTema.tekSatirArkaPlan;
    son.hucreler << getIcerik(g.toplamItem(g.net()), 0, sol);
    // The totals use the same walk back, but over whole exams, so an exam counts here even when a
    // course was missing in it.
    for (const SinavData& s : o.sinavlar) {
        int y = 0;
        for (int k = s.sinavNo - 1; k >= 1; --k)
            if (const SinavData* once = o.getSinavFromNo(k)) {
                y = yon(once->yuzde(), s.yuzde());
                break;
            }
        son.hucreler << getIcerik(degerYazi(s.netToplam, s.soruToplam), y, orta);
    }
    t.satirlar << son;
    return t;
}

GelisimGrafikData OgrenciGelisimPdfOlusturucu::getGrafik(const OgrenciData& o) const
{
    GelisimGrafikData g;
    // The axis ends at 100 for percentages, otherwise at the student's average question count, as
    // a net is measured in questions.
    const double m = ayarlar.isYuzde ? 100.0 : o.ortalamaSoru;
    g.eksenDegerleri = eksen(m);
    g.maxY = m;
    for (const SinavData& s : o.sinavlar) {
        g.altEtiketler << QString::number(s.sinavNo);
        g.degerler << grafikDeger(ayarlar.isYuzde ? s.yuzde() : s.netToplam);
    }
    // The name as the settings show it, never the clear one when they hide it.
    g.seriAd = gizliAd(o) + QStringLiteral(" - ") + QLatin1Char(' ') + DilGenel::inst().net();
    return g;
}

}
