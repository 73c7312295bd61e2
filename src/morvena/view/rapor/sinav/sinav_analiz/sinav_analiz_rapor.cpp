/*
 * Builds the per-class score tables shown on screen and the PDF printed from the same class data.
 * setIcerik computes the classes through dataServis, keeps them in siniflar and turns each into a
 * table. getStandartDosya works from those stored classes, so the content has to be built before
 * there are classes to print; it adds the outcomes and the statistics and hands all to dokuman,
 * which builds the tables afresh. Both ways go through getTablo, so screen and paper have the same
 * columns.
 */
#include "morvena/view/rapor/sinav/sinav_analiz/sinav_analiz_rapor.h"

#include "arayuz/ayar/dil/dil_genel.h"
#include "arayuz/ayar/genel_ayar.h"
#include "arayuz/io/helper/extension.h"
#include "arayuz/io/servis/servis_bildirim.h"
#include "arayuz/widget/ayar/ozel/ozel_ayar_widgetlari.h"
#include "arayuz/widget/ayar/rapor/rapor_ayar_widgetlari.h"
#include "morvena/core/dil.h"
#include "morvena/view/kagit/kagit_servis.h"
#include "morvena/view/kazanim/sinav/kazanim_servis.h"
#include "morvena/view/rapor/_helper/gizlenecek_alanlar_type.h"
#include "morvena/view/rapor/_helper/morvena_rapor_ayar_widgetlari.h"
#include "morvena/view/rapor/_helper/rapor_hucre_helper.h"
#include "morvena/view/rapor/sinav/acik_uclu_sinav/basari_Araligi/basari_araligi_widget.h"
#include "morvena/view/rapor/sinav/istatistik/hesap/istatistik_data_servis.h"
#include "morvena/view/rapor/_helper/rapor_ayar_satirlari.h"
#include "morvena/view/rapor/sinav/_ortak/sinav_rapor_pdf_dosyalari.h"

#include <cmath>

namespace sinav::sinav_analiz {

namespace {
QString sinavAnalizSayi(int64_t v) { return SayiExtension::toStringDil(v); }
}

QString SinavAnalizRapor::raporAd() const { return Dil::inst().sinavAnaliz(); }

// dataServis is declared before kagitServis and so is initialised first, from a copy; the pointer
// is moved only afterwards. With the members the other way round the service would be given a null
// pointer.
SinavAnalizRaporBase::SinavAnalizRaporBase(std::shared_ptr<KagitServis> servis)
    : dataServis(servis), kagitServis(std::move(servis))
{
}

QString SinavAnalizRaporBase::getRaporlananAd() const
{
    return kagitServis && kagitServis->sinav ? kagitServis->sinav->c : QString();
}

AyarWidgetListe SinavAnalizRaporBase::getDataAyarlari(bool isDegisinceYenile)
{
    const RaporAyarSatirlari a(*this, isDegisinceYenile && isDegisinceYenilenir());
    return {
        a.siralamaAdNumaraPuan(),
        a.siralamaYon(),
        a.gruplandirma(),
        a.yuzdeGorunum(),
        a.gizleme(),
        a.gizlenecekAlanlar(),
    };
}

AyarWidgetListe SinavAnalizRaporBase::getOzelAyarlar()
{
    // Makes a setter bound to one setting number. It keeps a bare this, so the report must outlive
    // the widgets. The defaults read below have to match those in isGrafikGoster and its siblings,
    // else a widget shows another choice than the one in force.
    auto yaz = [this](int64_t id) { return [this, id](int v) { setAyarInt(id, v); }; };
    return {
        new GorunurlukTypeWidget(DilGenel::inst().grafik(), int(getAyarInt(1, 0)), yaz(1)),
        new GorunurlukTypeWidget(Dil::inst().kazanim(), int(getAyarInt(2, 0)), yaz(2)),
        new GorunurlukTypeWidget(DilGenel::inst().istatistik(), int(getAyarInt(3, 0)), yaz(3)),
        new acik_uclu_sinav::BasariAraligiWidget(*this),
    };
}

QCoro::Task<void> SinavAnalizRaporBase::setIcerik()
{
    return _siraylaOlustur([this] { return _icerik(); });
}

QCoro::Task<void> SinavAnalizRaporBase::_icerik()
{
    siniflar.clear();
    try {
        auto g = dataServis.getData(isArtan(), gruplandirmaType() == 1, siralamaTuru());
        // Copied below, not kept as a pointer, since the service empties and refills its own list
        // on the next call. A null result leaves siniflar empty, and the tables on screen are then
        // replaced by none.
        const std::vector<SinavAnalizSinifData>* l = co_await g;
        if (l)
            siniflar = *l;
    } catch (const std::exception& e) {
        // The previous tables stay on screen.
        siniflar.clear();
        ServisBildirim::log(QString::fromUtf8(e.what()), QStringLiteral("SinavAnalizRapor->setIcerik"));
        co_return;
    }
    tablolar.ata(_getTablolar(siniflar));
}

std::vector<TabloData> SinavAnalizRaporBase::_getTablolar(const std::vector<SinavAnalizSinifData>& l) const
{
    std::vector<TabloData> t;
    for (const SinavAnalizSinifData& s : l)
        t.push_back(getTablo(s));
    return t;
}

// Each heading is added together with its alignment, so both lists stay equally long: 20 questions
// give 3 + 20 + 1 = 24 columns, 25 with the success range. The question columns come from the keys
// of soruOrtalamalari, and the rows below walk the same map to stay in line.
TabloData SinavAnalizRaporBase::getTablo(const SinavAnalizSinifData& s) const
{
    const DilGenel& g = DilGenel::inst();
    const bool durum = isBasariAraligiGoster();
    TabloData t;
    t.baslikEkle(Dil::inst().sinif(), s.sinifAd);
    QStringList baslik{g.no(), g.ogrenciNumara(), g.adSoyad()};
    t.hizalamalar = {HizalamaType::orta, HizalamaType::orta, HizalamaType::sol};
    for (const auto& [soru, ort] : s.soruOrtalamalari) {
        baslik << sinavAnalizSayi(soru);
        t.hizalamalar << HizalamaType::orta;
    }
    baslik << g.puan();
    t.hizalamalar << HizalamaType::orta;
    if (durum) {
        baslik << g.durum();
        t.hizalamalar << HizalamaType::orta;
    }
    t.satirlar << baslik;
    auto& servis = acik_uclu_sinav::BasariAraligiServis::inst();
    int64_t sira = 0;
    for (const SinavAnalizOgrenciData& o : s.ogrenciler) {
        QStringList r{sinavAnalizSayi(++sira),
                      RaporHucreHelper::gizle(*this, GenelAyar::inst().toStringDil(o.numara), GizlenecekAlanlarType::ogrenciNumara),
                      RaporHucreHelper::gizle(*this, o.adSoyad, GizlenecekAlanlarType::adSoyad)};
        // One cell per header question, in whole points; a question the paper did not answer
        // stays empty.
        for (const auto& [soru, ort] : s.soruOrtalamalari) {
            const std::optional<double> p = o.getSoruPuan(soru);
            r << (p ? sinavAnalizSayi(sinavAnalizYuvarla(*p)) : QString());
        }
        // Rounded up, so 84.2 prints 85. A total that is not finite prints 0, because converting
        // it to an integer is undefined. The range below is looked up with the unrounded total.
        r << sinavAnalizSayi(std::isfinite(o.puan) ? int64_t(std::ceil(o.puan)) : 0);
        if (durum)
            r << servis.getBasariDurumu(o.puan);
        t.satirlar << r;
    }
    setTabloOrtalamalar(t, s);
    return t;
}

// Fills three summary rows: question numbers, averages, percentages. Each starts with one label
// cell in place of the table's three leading columns and has none for the success range, so 20
// questions give 22 cells.
void SinavAnalizRaporBase::setTabloOrtalamalar(TabloData& t, const SinavAnalizSinifData& s) const
{
    const DilGenel& g = DilGenel::inst();
    const bool isaret = isYuzdeGoster();
    QStringList bas{s.sinifAd.value_or(QString())};
    QStringList ort{g.ortalama()};
    QStringList yuzde{g.yuzde()};
    t.ozetHizalamalar = {HizalamaType::sol};
    for (const auto& [soru, o] : s.soruOrtalamalari) {
        bas << sinavAnalizSayi(soru);
        ort << sinavAnalizSayi(o);
        const auto y = s.soruYuzdeleri.find(soru);
        yuzde << StringExtension::toYuzdeDil(sinavAnalizSayi(y == s.soruYuzdeleri.end() ? 0 : y->second), isaret);
        t.ozetHizalamalar << HizalamaType::orta;
    }
    bas << g.puan();
    ort << sinavAnalizSayi(s.ortalama);
    yuzde << StringExtension::toYuzdeDil(sinavAnalizSayi(s.basariYuzdesi), isaret);
    t.ozetHizalamalar << HizalamaType::sag;
    t.ozetSatirlar = {bas, ort, yuzde};
}

PdfDokuman SinavAnalizRaporBase::dokuman(const std::vector<SinavAnalizSinifData>& l, std::optional<QByteArray> font,
                                         const std::map<int64_t, QString>& kazanimlar,
                                         const std::vector<istatistik::DersData>& dersler) const
{
    std::vector<SinavAnalizData> veri;
    QMap<QString, istatistik::SinifData> ist;
    for (const SinavAnalizSinifData& s : l) {
        // The first lesson that has a class of this name supplies the figures; later lessons are
        // not looked at.
        std::optional<istatistik::SinifData> bulunan;
        for (const istatistik::DersData& d : dersler) {
            for (const istatistik::SinifData& x : d.siniflar)
                if (x.ad == s.sinifAd) {
                    bulunan = x;
                    break;
                }
            if (bulunan)
                break;
        }
        // The map holds one entry per name and the first stays. A class without statistics still
        // gets a record made from its name alone, so the PDF finds it and prints the block.
        const QString ad = s.sinifAd.value_or(QString());
        if (!ist.contains(ad))
            ist.insert(ad, bulunan ? *bulunan : istatistik::SinifData(s.sinifAd));
        veri.push_back({s, TabloData::getKopya({getTablo(s)}).front()});
    }
    SinavAnalizPdfBayraklar b;
    b.grafik = isGrafikGoster();
    b.kazanim = isKazanimGoster();
    b.basariAraligi = isBasariAraligiGoster();
    b.istatistik = isIstatistikGoster();
    b.yuzde = isYuzdeGoster();
    SinavAnalizPdf pdf(fontSizeType(), dokumanYonType(), std::move(font), marginType(), dokumanTema(),
                       getRaporlananAd(), raporAd(), std::move(veri), b, kazanimlar, std::move(ist));
    return pdf.getDokuman();
}

QCoro::Task<QList<DosyaData>> SinavAnalizRaporBase::getStandartDosya(RaporDosyaType tur)
{
    if (tur != RaporDosyaType::pdf)
        co_return QList<DosyaData>();
    if (!isKendiPdfHerZaman() && (!isPdf() || siniflar.empty()))
        co_return QList<DosyaData>();
    // Copied before the first co_await, because _icerik can clear and refill siniflar while this
    // coroutine is suspended.
    const std::vector<SinavAnalizSinifData> kayitlar = siniflar;
    std::map<int64_t, QString> kazanimlar;
    if (kagitServis && kagitServis->sinav) {
        KazanimServis ks;
        auto k = ks.setSinav(kagitServis->sinav, kagitServis->cevapServis);
        // A load that returns false leaves the map empty and the PDF is still made. Records
        // without sinavKazanim are skipped, one without an outcome gets an empty text, and a
        // repeated key keeps the last text.
        if (co_await k)
            for (const KazanimDataPtr& d : ks.getDersKazanimlari(0))
                if (d && d->sinavKazanim)
                    kazanimlar[d->sinavKazanim->f] = d->kazanim ? d->kazanim->c : QString();
    }
    istatistik::IstatistikDataServis istatistikServis(kagitServis);
    // Grouped by the same setting as the classes, since dokuman matches the two by class name.
    const std::vector<istatistik::DersData> dersler = istatistikServis.hesapla(gruplandirmaType() == 1, 0, true);

    // The document lambda refers to locals of this coroutine, so the task must be awaited here,
    // while they are alive. A class 9-A puts "9-A " before the base name.
    auto t = sinavRaporPdfDosyalari<SinavAnalizSinifData>(
        *this, kayitlar, raporAd(),
        [](const QString& taban, const SinavAnalizSinifData& s) {
            return s.sinifAd.value_or(QString()) + QLatin1Char(' ') + taban;
        },
        [&](std::vector<SinavAnalizSinifData> l, const std::optional<QByteArray>& font) {
            return dokuman(l, font, kazanimlar, dersler);
        });
    co_return co_await t;
}

}
