/*
 * Shows how often each option of each question was chosen in one exam, as a table and a chart for
 * each group of each course. _icerik awaits the analysis service and builds both from the one list
 * it returns. Tables also carry a click handler that turns a cell back into the papers behind it,
 * using the group's data in that same list. Table cells, key highlights and clicks share one
 * numbering: options count from 0 and the blank column comes right after the last option.
 */
#include "morvena/view/rapor/sinav/madde_analiz/cevap_analiz_rapor.h"
#include "morvena/view/rapor/sinav/madde_analiz/madde_analiz_ayarlari.h"

#include "arayuz/ayar/dil/dil_genel.h"
#include "arayuz/io/helper/extension.h"
#include "arayuz/widget/ayar/ozel/ozel_ayar_widgetlari.h"
#include "arayuz/widget/ayar/rapor/rapor_ayar_widgetlari.h"
#include "morvena/core/dil.h"
#include "morvena/view/cevap/cevap_servis.h"
#include "morvena/view/rapor/_helper/morvena_rapor_ayar_widgetlari.h"
#include "morvena/view/rapor/_helper/rapor_hucre_helper.h"

#include <algorithm>

namespace sinav::madde_analiz {

CevapAnalizRapor::CevapAnalizRapor(std::shared_ptr<KagitServis> servis) : kagitServis(servis), analizServis(servis)
{
    // A new report always starts with every booklet.
    setKitapcikTuru(-1);
}

QString CevapAnalizRapor::raporAd() const { return Dil::inst().cevapAnaliz(); }

QString CevapAnalizRapor::getRaporlananAd() const
{
    // Without a service or a loaded exam the name is an empty string.
    return kagitServis && kagitServis->sinav ? kagitServis->sinav->c : QString();
}

AyarWidgetListe CevapAnalizRapor::getDataAyarlari(bool isDegisinceYenile)
{
    AyarWidgetListe l = ortakDataAyarlari(*this, kagitServis, isDegisinceYenile, false);
    l.push_back(new GorunurlukTypeWidget(Dil::inst().cevapAnahtari(), cevapAnahtariGoster(),
                                         RaporAyarSatirlari(*this, isDegisinceYenile).tam([this](int v) {
                                             // Value 0 is the one for which _getTablo highlights
                                             // the key's cells; other values leave the table
                                             // unmarked.
                                             setCevapAnahtariGoster(v);
                                         })));
    return l;
}

QCoro::Task<void> CevapAnalizRapor::setIcerik()
{
    return _siraylaOlustur([this] { return _icerik(); });
}

QCoro::Task<void> CevapAnalizRapor::_icerik()
{
    auto g = analizServis.getData(isArtan(), gruplandirmaType() == 1, kitapcikTuru(), siralamaTuru());
    const std::vector<DersData>* dersler = co_await g;
    // The tables keep pointers into this list for their click handlers, so it has to outlive this
    // coroutine.
    tablolar.ata(_getTablolar(*dersler));
    grafikler.ata(_getGrafikler(*dersler));
}

double CevapAnalizRapor::deger(double v, int basamak) const { return RaporHucreHelper::deger(*this, v, basamak); }

std::vector<TabloData> CevapAnalizRapor::_getTablolar(const std::vector<DersData>& dersler)
{
    std::vector<TabloData> l;
    for (const DersData& d : dersler)
        for (const SinifData& s : d.siniflar)
            l.push_back(_getTablo(s, d));
    return l;
}

TabloData CevapAnalizRapor::_getTablo(const SinifData& sinif, const DersData& ders)
{
    const Dil& dil = Dil::inst();
    TabloData t;
    t.baslikEkle(dil.ders(), ders.ad);
    t.baslikEkle(dil.sinif(), sinif.ad);
    QStringList baslik{dil.soru()};
    // The header has two cells more than there are options: the question number in front and the
    // blank column at the end. The alignments below take their length from it.
    baslik << sinif.secenekler << dil.bos();
    t.hizalamalar = QList<HizalamaType>(baslik.size(), HizalamaType::orta);
    t.satirlar.append(baslik);
    const int tur = dataType();
    const int d = ondalikliSayiBasamakAded();
    const bool isYuzde = tur == 1 && isYuzdeGoster();
    const int64_t n = sinif.secenekler.size();
    int sira = 0;
    for (const CevapData& c : sinif.cevaplar) {
        QStringList satir{SayiExtension::toStringDil(c.soruNo)};
        // For other data types a row holds the question number alone.
        if (tur == 0 || tur == 1) {
            // The loop runs one step past the options, and index n is the blank column. With four
            // options, 0 to 3 are options and 4 is blank. A question with fewer options than the
            // group's header gets 0 in the columns it lacks, which keeps the row at full width.
            // The size check looks at secenekler only, so secenekYuzdeleri must be at least as
            // long.
            for (int64_t i = 0; i <= n; ++i) {
                double v = 0;
                if (i == n)
                    v = tur == 0 ? c.bos : c.bosYuzde;
                else if (size_t(i) < c.secenekler.size())
                    v = tur == 0 ? c.secenekler[size_t(i)] : c.secenekYuzdeleri[size_t(i)];
                // Counts are printed without decimals; percentages use the configured decimals and
                // carry the sign only while that setting is on.
                satir << (tur == 0 ? SayiExtension::toStringDilFix(deger(v, 0), 0)
                                   : StringExtension::toYuzdeDil(SayiExtension::toStringDilFix(deger(v, d), d), isYuzde));
            }
        }
        t.satirlar.append(satir);
        if (cevapAnahtariGoster() == 0) {
            // A question may have no highlight entry, so the pointer is tested before its count.
            const SinifData::Vurgu* v = sinif.getVurgu(c.soruNo);
            if (v && v->adet > 0) {
                QList<int> l;
                // Keeps only indices that have a column in this table. With n = 4, the values -1
                // and 5 are dropped, while 4 would mark the blank column.
                for (int64_t k : sinif.dogruCevaplar(*v))
                    if (k >= 0 && k <= n)
                        l << int(k);
                // Highlights are keyed by the row's position, counted from 0 without the header,
                // and not by the question number. The counter therefore has to advance for rows
                // without a highlight too.
                t.vurguIndisleri.insert(sira, l);
            }
        }
        ++sira;
    }
    const int64_t dersId = ders.id;
    // The handler keeps the address of the group, not a copy, so the list behind it must stay in
    // place for as long as the table can be clicked. The course id is copied.
    const SinifData* s = &sinif;
    t.onHucreTiklandi = [this, dersId, s](int sutun, int satir) -> QCoro::Task<void> {
        return hucreninOgrencileriniGoster(dersId, sutun, satir, *s);
    };
    setTabloOrtalamalar(t, sinif);
    return t;
}

void CevapAnalizRapor::setTabloOrtalamalar(TabloData& t, const SinifData& s) const
{
    const DilGenel& g = DilGenel::inst();
    const Dil& dil = Dil::inst();
    const int d = ondalikliSayiBasamakAded();
    // Summary rows are as wide as the main table: label, options, blank. Four options make six
    // cells, all aligned right except the centred label.
    t.ozetHizalamalar = QList<HizalamaType>(s.secenekler.size() + 2, HizalamaType::sag);
    t.ozetHizalamalar[0] = HizalamaType::orta;
    QStringList baslik{s.ad.value_or(QString())};
    baslik << s.secenekler << dil.bos();
    t.ozetSatirlar.append(baslik);
    QStringList adet{g.adet()};
    QStringList yuzde{g.yuzde()};
    // One pass fills both rows, so the totals and percentages must be parallel and as many as the
    // options; otherwise the blank value added after the loop would slip out of its column.
    for (size_t i = 0; i < s.secenekToplamlari.size(); ++i) {
        adet << SayiExtension::toStringDilFix(deger(s.secenekToplamlari[i], 0), 0);
        // No percent sign is added here, whatever the setting, since the row's label already names
        // the unit.
        yuzde << SayiExtension::toStringDilFix(deger(s.secenekYuzdeleri[i], d), d);
    }
    adet << SayiExtension::toStringDilFix(deger(s.bos, 0), 0);
    yuzde << SayiExtension::toStringDilFix(deger(s.bosYuzde, d), d);
    t.ozetSatirlar.append(adet);
    t.ozetSatirlar.append(yuzde);
}

std::vector<GrupData> CevapAnalizRapor::_getGrafikler(const std::vector<DersData>& dersler) const
{
    std::vector<GrupData> l;
    const DilGenel& g = DilGenel::inst();
    const int tur = dataType();
    for (const DersData& ders : dersler) {
        for (const SinifData& s : ders.siniflar) {
            QString baslik = ders.ad.value_or(QString()) + QLatin1Char(' ') + s.ad.value_or(QString());
            if (tur == 0)
                baslik += QStringLiteral(" (") + g.adet() + QLatin1Char(')');
            else if (tur == 1)
                baslik += QStringLiteral(" (") + g.yuzde() + QLatin1Char(')');
            else if (tur == 2)
                baslik += QStringLiteral(" (") + g.ortalama() + QLatin1Char(')');
            // Counts are scaled to soruBasinaYanit and percentages to 100. For other data types
            // the maximum stays unset.
            std::optional<double> max;
            if (tur == 0)
                max = s.soruBasinaYanit;
            else if (tur == 1)
                max = 100.0;
            // Averages draw no values here.
            l.push_back(maddeAnalizGrafik(*this, baslik, s, max, false));
        }
    }
    return l;
}

std::vector<KagitPtr> CevapAnalizRapor::hucreKagitlari(int64_t dersId, int sutun, int satir,
                                                       const SinifData& sinif) const
{
    std::vector<KagitPtr> l;
    // A position outside the answer rows gives an empty list. The row indexes sinif.cevaplar
    // directly, so it counts from the first question and not from the header.
    if (sutun < 0 || satir < 0 || size_t(satir) >= sinif.cevaplar.size())
        return l;
    const int64_t soruNo = sinif.cevaplar[size_t(satir)].soruNo;
    for (const MaddeAnalizKagitYanit& y :
         maddeAnalizKagitYanitlari(*kagitServis, dersId, soruNo, sinif.ad, kitapcikTuru())) {
        // Papers without an answer record for this question are left out, even of the blank
        // column.
        if (!y.yanit)
            continue;
        const auto& isaretler = y.yanit->yanitIndisleri;
        // An answer counts as marked only if some index is 0 or more; an empty list, or one
        // holding only negative indices, is blank.
        const bool isaretli = std::any_of(isaretler.begin(), isaretler.end(), [](int64_t i) { return i >= 0; });
        // A marked answer matches every column it names: marks 0 and 2 list the paper under both.
        // A blank one matches only the column equal to its option count, such as 4 for four
        // options, and a negative count matches none.
        const bool eslesti = isaretli ? std::find(isaretler.begin(), isaretler.end(), int64_t(sutun)) != isaretler.end()
                                      : y.secenekSayisi >= 0 && sutun == y.secenekSayisi;
        if (eslesti)
            l.push_back(y.kagit);
    }
    return l;
}

QCoro::Task<void> CevapAnalizRapor::hucreninOgrencileriniGoster(int64_t dersId, int sutun, int satir,
                                                                const SinifData& sinif)
{
    maddeAnalizKagitlariGoster(*kagitServis, hucreKagitlari(dersId, sutun, satir, sinif));
    // Nothing is awaited here; this statement is what makes the function a coroutine, so it can
    // return the task type the click handler needs.
    co_return;
}

}
