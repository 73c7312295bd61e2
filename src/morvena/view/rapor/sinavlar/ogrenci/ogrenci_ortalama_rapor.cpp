/*
 * Builds one table and one chart per class of each course from the student tree that the base
 * class's run passes in. getTablolar and getGrafikler walk courses and then classes in the same
 * order, so the entries at one position in both lists describe the same class. Both read
 * dataType(), where 1 selects the percentage figures and any other value the averages. The tree is
 * only read here.
 */
#include "morvena/view/rapor/sinavlar/ogrenci/ogrenci_ortalama_rapor.h"

#include "arayuz/ayar/dil/dil_genel.h"
#include "arayuz/io/helper/extension.h"
#include "arayuz/widget/ayar/rapor/rapor_ayar_widgetlari.h"
#include "morvena/core/dil.h"
#include "morvena/view/rapor/_helper/gizlenecek_alanlar_type.h"
#include "morvena/view/rapor/_helper/rapor_hucre_helper.h"

namespace sinavlar::ogrenci {

QString OgrenciOrtalamaRapor::raporAd() const { return DilGenel::inst().ortalamalar(); }

AyarWidgetListe OgrenciOrtalamaRapor::getDataAyarlari(bool isDegisinceYenile)
{
    // True adds the masked-fields setting, because these rows show number and name in columns of
    // their own, which getTablo masks separately.
    return _dataAyarlari(isDegisinceYenile, true);
}

std::vector<TabloData> OgrenciOrtalamaRapor::getTablolar(const std::vector<DersData>& dersler) const
{
    std::vector<TabloData> l;
    for (const DersData& d : dersler)
        for (const SinifData& s : d.siniflar)
            l.push_back(getTablo(s, d));
    return l;
}

// Rows keep the order of the students in the tree. The header, the alignments and each student row
// are matched by position, so a new column has to be added to all three.
TabloData OgrenciOrtalamaRapor::getTablo(const SinifData& sinif, const DersData& ders) const
{
    const DilGenel& g = DilGenel::inst();
    const Dil& u = Dil::inst();
    TabloData t;
    t.baslikEkle(u.ders(), ders.dersAd);
    t.baslikEkle(u.sinif(), sinif.sinifAd);
    t.satirlar.append(QStringList{g.no(), u.sinif(), g.ogrenciNumara(), g.adSoyad(), g.itemSayisi(u.sinav()),
                                  g.net(), g.puan()});
    t.hizalamalar = {HizalamaType::orta, HizalamaType::orta, HizalamaType::orta, HizalamaType::sol,
                     HizalamaType::orta, HizalamaType::orta, HizalamaType::orta};
    const bool yuzde = dataType() == 1;
    // The count is local, so numbering starts at 1 again in each class's table.
    int no = 0;
    for (const OgrenciData& o : sinif.ogrenciler) {
        t.satirlar.append(QStringList{
            SayiExtension::toStringDil(++no), o.sinif.value_or(QString()),
            RaporHucreHelper::gizle(*this, StringExtension::toStringDil(o.numara), GizlenecekAlanlarType::ogrenciNumara),
            RaporHucreHelper::gizle(*this, o.ad, GizlenecekAlanlarType::adSoyad), SayiExtension::toStringDilFix(double(o.sinavlar.size()), 0),
            RaporHucreHelper::hucre(*this, yuzde ? o.netYuzde : o.netOrt),
            RaporHucreHelper::hucre(*this, yuzde ? o.puanYuzde : o.puanOrt)});
    }
    setTabloOrtalamalar(t, sinif);
    return t;
}

// Writes three summary rows under the student rows: a heading with the class name, the averages
// and the percentages. Unlike the student rows, both kinds of figure appear whatever the data type
// is.
void OgrenciOrtalamaRapor::setTabloOrtalamalar(TabloData& t, const SinifData& s) const
{
    const DilGenel& g = DilGenel::inst();
    t.ozetSatirlar.append(QStringList{s.sinifAd.value_or(QString()), g.net(), g.puan()});
    t.ozetSatirlar.append(
        QStringList{g.ortalama(), RaporHucreHelper::ozet(*this, s.netOrt), RaporHucreHelper::ozet(*this, s.puanOrt)});
    t.ozetSatirlar.append(QStringList{g.yuzde(), RaporHucreHelper::ozetYuzde(*this, s.netYuzde),
                                      RaporHucreHelper::ozetYuzde(*this, s.puanYuzde)});
    t.ozetHizalamalar = {HizalamaType::sol, HizalamaType::sag, HizalamaType::sag};
}

std::vector<GrupData> OgrenciOrtalamaRapor::getGrafikler(const std::vector<DersData>& dersler) const
{
    std::vector<GrupData> l;
    const bool yuzde = dataType() == 1;
    const int tur = grafikType();
    const std::optional<QString> etiket = DataType::getAd(dataType());
    for (const DersData& d : dersler)
        for (const SinifData& s : d.siniflar) {
            // A class without a name adds nothing to the title, and the data type follows in
            // brackets only when it has a name.
            QString baslik = d.dersAd.value_or(QString());
            if (s.sinifAd)
                baslik += QLatin1Char(' ') + *s.sinifAd;
            if (etiket)
                baslik += QStringLiteral(" (") + *etiket + QLatin1Char(')');
            // The upper limit of the chart: 100 for percentages, otherwise the class's
            // toplamPuanOrt. With a toplamPuanOrt of 80 the limit is 80 in points and 100 in
            // percentages.
            const double maks = yuzde ? 100.0 : s.toplamPuanOrt;
            GrupData grup(baslik, tur, dokumanTemaType() == 0, 0, {{}, maks, maks});
            SeriData puan{DilGenel::inst().puan(), true, {}, RenkGrup::yesil()};
            // Chart type 4 gets a single value, the class's own figure. The other types get one
            // value per student, in the order of the table rows.
            if (tur == 4) {
                puan.degerler.append(yuzde ? s.puanYuzde : s.puanOrt);
            } else {
                for (const OgrenciData& o : s.ogrenciler)
                    puan.degerler.append(RaporHucreHelper::deger(*this, yuzde ? o.puanYuzde : o.puanOrt));
            }
            grup.seriler << puan;
            l.push_back(std::move(grup));
        }
    return l;
}

}
