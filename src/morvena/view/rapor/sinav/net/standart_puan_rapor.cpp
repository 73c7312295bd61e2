/*
 * Builds the tables and charts of the reports on standard scores. The base class does the layout:
 * _icerik fetches the courses, then getTablolar and getGrafikler walk them in the same course and
 * class order, so table i and chart i belong together. What differs between the T and the Z report
 * comes in through virtual methods: which score to take from a student, its heading, its mean, its
 * axis range, and how it is rounded and masked.
 */
#include "morvena/view/rapor/sinav/net/standart_puan_rapor.h"

#include "arayuz/ayar/dil/dil_genel.h"
#include "arayuz/io/helper/extension.h"
#include "morvena/core/dil.h"
#include "morvena/view/kagit/kagit_servis.h"
#include "morvena/view/rapor/_helper/gizlenecek_alanlar_type.h"
#include "morvena/view/rapor/_helper/rapor_hucre_helper.h"
#include "morvena/view/rapor/sinav/net/net_rapor_ortak.h"

namespace sinav::net {

StandartPuanRapor::StandartPuanRapor(std::shared_ptr<KagitServis> servis)
    : kagitServis(servis), netServis(std::move(servis))
{
}

QString StandartPuanRapor::getRaporlananAd() const
{
    return kagitServis && kagitServis->sinav ? kagitServis->sinav->c : QString();
}

QCoro::Task<void> StandartPuanRapor::setIcerik()
{
    return _siraylaOlustur([this] { return _icerik(); });
}

QCoro::Task<void> StandartPuanRapor::_icerik()
{
    auto g = netServis.getData(isArtan(), isGruplandir(), siralamaTuru(), true);
    const std::vector<DersData>* dersler = co_await g;
    tablolar.ata(getTablolar(*dersler));
    grafikler.ata(getGrafikler(*dersler));
}

// The T report uses this version. Its negative rule matters there only for a z below -5, since 50
// + 10 * -5 = 0.
double StandartPuanRapor::skorDegeri(double sayi) const { return RaporHucreHelper::deger(*this, sayi); }

QString StandartPuanRapor::gizle(const QString& metin, int alan) const
{
    return RaporHucreHelper::gizle(*this, metin, alan);
}

std::vector<TabloData> StandartPuanRapor::getTablolar(const std::vector<DersData>& dersler) const
{
    std::vector<TabloData> t;
    for (const DersData& d : dersler)
        for (const SinifData& s : d.siniflar)
            t.push_back(getTablo(d, s));
    return t;
}

TabloData StandartPuanRapor::getTablo(const DersData& ders, const SinifData& sinif) const
{
    const DilGenel& g = DilGenel::inst();
    TabloData t;
    t.baslikEkle(Dil::inst().ders(), ders.ad);
    t.baslikEkle(Dil::inst().sinif(), sinif.ad);
    t.hizalamalar = {HizalamaType::orta, HizalamaType::orta, HizalamaType::orta,
                     HizalamaType::sol,  HizalamaType::orta, HizalamaType::orta};
    t.satirlar.append({g.no(), g.ogrenciNumara(), Dil::inst().sinif(), g.adSoyad(), g.puan(), skorBaslik()});
    const int basamak = ondalikliSayiBasamakAded();
    // Counts within this table, so the numbering starts at 1 again for the next class.
    int sira = 0;
    for (const OgrenciData& o : sinif.ogrenciler) {
        // The points go through the common summary format, the score through skorDegeri, which the
        // Z report overrides. The six cells must stay in the order of the header row above.
        t.satirlar.append({
            SayiExtension::toStringDil(++sira),
            gizle(StringExtension::toStringDil(o.numara), GizlenecekAlanlarType::ogrenciNumara),
            o.sinif.value_or(QString()),
            gizle(o.adSoyad, GizlenecekAlanlarType::adSoyad),
            RaporHucreHelper::ozet(*this, o.puan),
            SayiExtension::toStringDilFix(skorDegeri(skor(o)), basamak),
        });
    }
    setTabloOrtalamalar(t, sinif);
    return t;
}

void StandartPuanRapor::setTabloOrtalamalar(TabloData& t, const SinifData& s) const
{
    t.ozetHizalamalar = {HizalamaType::sol, HizalamaType::sag, HizalamaType::sag};
    t.ozetSatirlar.append({s.ad.value_or(QString()), DilGenel::inst().puan(), skorBaslik()});
    // The mean score is the subclass's constant, 50 or 0, not an average of the rows above; the
    // points average comes from the class data.
    t.ozetSatirlar.append({DilGenel::inst().ortalama(), RaporHucreHelper::ozet(*this, s.puanOrtalama),
                           RaporHucreHelper::ozet(*this, ortalamaSkor())});
}

std::vector<GrupData> StandartPuanRapor::getGrafikler(const std::vector<DersData>& dersler) const
{
    std::vector<GrupData> l;
    const int tur = grafikType();
    for (const DersData& d : dersler)
        for (const SinifData& s : d.siniflar) {
            const QString baslik = d.ad.value_or(QString()) + QLatin1Char(' ') + s.ad.value_or(QString());
            GrupData grup(baslik, tur, dokumanTemaType() == 0, grafikMinY(), {std::nullopt, grafikMaxY(), 100.0});
            SeriData seri{DilGenel::inst().puan(), true, {}, RenkGrup::yesil()};
            // A pie gets a single value for the class, the constant mean score. The other chart
            // types get one value per student in the order of the table rows, so the third value
            // belongs to row 3.
            if (tur == 4) {
                seri.degerler.append(ortalamaSkor());
            } else {
                for (const OgrenciData& o : s.ogrenciler)
                    seri.degerler.append(skorDegeri(skor(o)));
            }
            grup.seriler.append(seri);
            l.push_back(std::move(grup));
        }
    return l;
}

QString TPuanRapor::raporAd() const { return Dil::inst().tPuani(); }
QString TPuanRapor::skorBaslik() const { return Dil::inst().tPuani(); }

AyarWidgetListe TPuanRapor::getDataAyarlari(bool isDegisinceYenile)
{
    return netDataAyarlari(*this, isDegisinceYenile);
}

QString ZPuanRapor::raporAd() const { return Dil::inst().zPuani(); }
QString ZPuanRapor::skorBaslik() const { return Dil::inst().zPuani(); }

AyarWidgetListe ZPuanRapor::getDataAyarlari(bool isDegisinceYenile)
{
    // The masked-fields row is left out because this report's gizle ignores the field: a choice
    // made there would have no effect.
    return netDataAyarlari(*this, isDegisinceYenile, {true, true, false});
}

// getTablo and getGrafikler both go through this override, so the cell and the chart agree on a
// negative score.
double ZPuanRapor::skorDegeri(double sayi) const { return RaporHucreHelper::yuvarlak(*this, sayi); }

QString ZPuanRapor::gizle(const QString& metin, int) const
{
    return StringExtension::toGizle(metin, gizlemeType(), true);
}

}
