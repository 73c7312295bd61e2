/*
 * Produces the tables and charts shared by the simple and detailed net reports. _icerik awaits the
 * sorted tree from netServis and passes it to _getTablolar and _getGrafikler, which both make one
 * entry per class of each course. _isDetayli adds the correct, wrong and blank columns and
 * switches the chart from points to answers, while dataType 1 shows percentages in place of raw
 * values.
 */
#include "morvena/view/rapor/sinav/net/net_liste_rapor_base.h"

#include "arayuz/ayar/dil/dil_genel.h"
#include "arayuz/io/helper/extension.h"
#include "morvena/core/dil.h"
#include "morvena/view/kagit/kagit_servis.h"
#include "morvena/view/rapor/_helper/rapor_hucre_helper.h"
#include "morvena/view/rapor/sinav/_ortak/sinav_rapor_grafik.h"
#include "morvena/view/rapor/sinav/_ortak/sinav_rapor_tablo.h"
#include "morvena/view/rapor/sinav/net/net_rapor_ortak.h"

namespace sinav::net {

NetListeRaporBase::NetListeRaporBase(std::shared_ptr<KagitServis> servis, bool isDetayli)
    : kagitServis(servis), netServis(std::move(servis)), _isDetayli(isDetayli)
{
}

// Empty while there is no service or no exam.
QString NetListeRaporBase::getRaporlananAd() const
{
    return kagitServis && kagitServis->sinav ? kagitServis->sinav->c : QString();
}

AyarWidgetListe NetListeRaporBase::getDataAyarlari(bool isDegisinceYenile)
{
    return netDataAyarlari(*this, isDegisinceYenile);
}

// Passes a callable rather than a task: a QCoro task starts running as soon as it is created, so
// calling _icerik here would begin the build before _siraylaOlustur has any say.
QCoro::Task<void> NetListeRaporBase::setIcerik()
{
    return _siraylaOlustur([this] { return _icerik(); });
}

QCoro::Task<void> NetListeRaporBase::_icerik()
{
    auto g = netServis.getData(isArtan(), isGruplandir(), siralamaTuru());
    // No z or T scores are requested, so those fields stay 0 in this tree. The pointer refers to
    // the service's own data; tables and charts are both made from it without another co_await, so
    // no other build can slip in between on this thread.
    const std::vector<DersData>* dersler = co_await g;
    tablolar.ata(_getTablolar(*dersler));
    grafikler.ata(_getGrafikler(*dersler));
}

// Walks courses and classes in the same order as _getGrafikler, so the table and the chart at one
// index belong to the same class.
std::vector<TabloData> NetListeRaporBase::_getTablolar(const std::vector<DersData>& dersler) const
{
    std::vector<TabloData> t;
    for (const DersData& d : dersler)
        for (const SinifData& s : d.siniflar)
            t.push_back(getTablo(d, s));
    return t;
}

// The first row of `satirlar` holds the column titles. Titles, alignments and student cells are
// built separately and must add their columns in the same order: student columns, optional answer
// counts, net, points.
TabloData NetListeRaporBase::getTablo(const DersData& ders, const SinifData& sinif) const
{
    const DilGenel& g = DilGenel::inst();
    const Dil& dil = Dil::inst();
    TabloData t;
    t.baslikEkle(dil.ders(), ders.ad);
    t.baslikEkle(dil.sinif(), sinif.ad);
    QStringList baslik = SinavRaporTablo::ogrenciBasliklari();
    t.hizalamalar = SinavRaporTablo::ogrenciHizalamalari();
    if (_isDetayli) {
        // Only the first letter of each translated word is used as the column title.
        baslik << dil.dogru().left(1) << dil.yanlis().left(1) << dil.bos().left(1);
        t.hizalamalar << HizalamaType::orta << HizalamaType::orta << HizalamaType::orta;
    }
    baslik << g.net() << g.puan();
    t.hizalamalar << HizalamaType::orta << HizalamaType::orta;
    t.satirlar.append(baslik);
    const bool yuzde = dataType() == 1;
    // Row numbers start at 1 and follow the sorted order, so they restart for each class.
    int sira = 0;
    for (const OgrenciData& o : sinif.ogrenciler) {
        QStringList satir = SinavRaporTablo::ogrenciHucreleri(*this, ++sira, StringExtension::toStringDil(o.numara),
                                                              o.sinif, o.adSoyad);
        if (_isDetayli)
            satir << SinavRaporTablo::dogruYanlisBosHucreleri(*this, o, yuzde);
        satir << RaporHucreHelper::hucre(*this, yuzde ? o.netYuzde : o.net)
              << RaporHucreHelper::hucre(*this, yuzde ? o.puanYuzde : o.puan);
        t.satirlar.append(satir);
    }
    setTabloOrtalamalar(t, sinif);
    return t;
}

// Adds three summary rows: titles led by the class name, averages and percentages. Both kinds of
// figure appear whatever dataType is, since only the student rows switch between them.
void NetListeRaporBase::setTabloOrtalamalar(TabloData& t, const SinifData& s) const
{
    const DilGenel& g = DilGenel::inst();
    auto o = [this](double v) { return RaporHucreHelper::ozet(*this, v); };
    auto y = [this](double v) { return RaporHucreHelper::ozetYuzde(*this, v); };
    QStringList baslik{s.ad.value_or(QString())};
    QStringList ortalama{g.ortalama()};
    QStringList yuzde{g.yuzde()};
    // Comes before net and points are added so that the summary keeps the column order of the
    // student rows.
    if (_isDetayli)
        SinavRaporTablo::dogruYanlisBosOzeti(*this, s, true, baslik, ortalama, yuzde);
    baslik << g.net() << g.puan();
    ortalama << o(s.netOrtalama) << o(s.puanOrtalama);
    yuzde << y(s.netYuzde) << y(s.puanYuzde);
    // Sized from the finished title row, so this has to follow the last added column. The simple
    // form has 3 columns: the label aligned left, net and points aligned right.
    t.ozetHizalamalar = QList<HizalamaType>(baslik.size(), HizalamaType::sag);
    t.ozetHizalamalar[0] = HizalamaType::sol;
    t.ozetSatirlar.append(baslik);
    t.ozetSatirlar.append(ortalama);
    t.ozetSatirlar.append(yuzde);
}

std::vector<GrupData> NetListeRaporBase::_getGrafikler(const std::vector<DersData>& dersler) const
{
    std::vector<GrupData> l;
    const bool yuzde = dataType() == 1;
    const int tur = grafikType();
    for (const DersData& d : dersler)
        for (const SinifData& s : d.siniflar) {
            // The simple chart's scale is the points'; the detailed one's the answers' (a pie's
            // whole stays the points').
            const double pastaMax = yuzde ? 100.0 : d.puanMax;
            // The three averages add up to the mean number of questions per student: 12 correct, 5
            // wrong and 3 blank give a scale of 20.
            const double maxY =
                !_isDetayli ? pastaMax : (yuzde ? 100.0 : s.dogruOrtalama + s.yanlisOrtalama + s.bosOrtalama);
            GrupData grup(netGrafikBaslik(*this, d.ad, s.ad), tur, dokumanTemaType() == 0, 0,
                          {std::nullopt, maxY, pastaMax});
            // Chart type 4 takes a single value, the class's average or percentage of points, even
            // in the detailed report; the other types get one value per student.
            if (tur == 4) {
                grup.seriler.append(
                    {DilGenel::inst().puan(), true, {yuzde ? s.puanYuzde : s.puanOrtalama}, RenkGrup::yesil()});
            } else if (_isDetayli) {
                // Each student adds one value to all three series, so the same position in each
                // belongs to the same student, in table order.
                SinavRaporGrafik::DogruYanlisBos dyb;
                for (const OgrenciData& o : s.ogrenciler)
                    dyb.ekle(RaporHucreHelper::deger(*this, yuzde ? o.dogruYuzde : double(o.dogru)),
                             RaporHucreHelper::deger(*this, yuzde ? o.yanlisYuzde : double(o.yanlis)),
                             RaporHucreHelper::deger(*this, yuzde ? o.bosYuzde : double(o.bos)));
                grup.seriler = {dyb.dogru, dyb.yanlis, dyb.bos};
            } else {
                // One series of points, with the students in the order of the table rows.
                SeriData seri{DilGenel::inst().puan(), true, {}, RenkGrup::yesil()};
                for (const OgrenciData& o : s.ogrenciler)
                    seri.degerler.append(RaporHucreHelper::deger(*this, yuzde ? o.puanYuzde : o.puan));
                grup.seriler.append(seri);
            }
            l.push_back(std::move(grup));
        }
    return l;
}

}
