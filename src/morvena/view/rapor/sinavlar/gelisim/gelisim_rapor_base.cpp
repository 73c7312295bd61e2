/*
 * Builds the class and student progress reports as on-screen tables and as PDF files. _icerik
 * awaits the data service, copies its groups into siniflar and turns them into tables through the
 * subclass's getTablolar. The export works from those stored groups, so it reflects the last
 * completed run and not a fresh reading of the exams. Both subclasses format cells through
 * degerYazi and pass a snapshot of the settings to their own PDF builder.
 */
#include "morvena/view/rapor/sinavlar/gelisim/gelisim_rapor_base.h"

#include "arayuz/ayar/dil/dil_genel.h"
#include "arayuz/io/dokuman/isolate/isolate_pdf.h"
#include "arayuz/io/helper/extension.h"
#include "arayuz/io/helper/file_helper.h"
#include "arayuz/motor/varlik_paketi.h"
#include "arayuz/widget/ayar/ozel/ozel_ayar_widgetlari.h"
#include "arayuz/widget/ayar/rapor/rapor_ayar_widgetlari.h"
#include "arayuz/widget/rapor/font/font_servis.h"
#include "morvena/core/dil.h"
#include "morvena/view/rapor/_helper/gizlenecek_alanlar_type.h"
#include "morvena/view/rapor/_helper/karsilastirma_servis.h"
#include "morvena/view/rapor/_helper/morvena_rapor_ayar_widgetlari.h"
#include "morvena/view/rapor/_helper/rapor_hucre_helper.h"
#include "morvena/view/rapor/sinavlar/gelisim/helper/ogrenci_gelisim_pdf_olusturucu.h"
#include "morvena/view/rapor/sinavlar/gelisim/helper/sinif_gelisim_pdf_olusturucu.h"
#include "morvena/view/rapor/sinavlar/_helper/rapor_ayar_listesi.h"

#include <QSet>

namespace sinavlar::gelisim {

namespace {
// Stops the export's worker however the export ends.
class GelisimIsciDurdur {
public:
    explicit GelisimIsciDurdur(IsolatePdf& isci) : _isci(isci) {}
    // Runs on a normal return and also when an exception or the destruction of the suspended
    // coroutine ends the export.
    ~GelisimIsciDurdur() { _isci.kill(); }
    // Copying is barred because a second guard would stop the same worker again.
    GelisimIsciDurdur(const GelisimIsciDurdur&) = delete;
    GelisimIsciDurdur& operator=(const GelisimIsciDurdur&) = delete;

private:
    IsolatePdf& _isci;
};
}

QString SinifGelisimRapor::raporAd() const { return Dil::inst().sinifGelisim(); }
QString OgrenciGelisimRapor::raporAd() const { return Dil::inst().ogrenciGelisim(); }

// The first member copies the pointer and the second takes it over. This relies on
// karsilastirmaServis being declared before gelisimDataServis, since members are initialised in
// declaration order; swapped, the copy would read an emptied pointer.
GelisimRaporBase::GelisimRaporBase(std::shared_ptr<const KarsilastirmaServis> servis)
    : karsilastirmaServis(servis), gelisimDataServis(std::move(servis))
{
}

QString GelisimRaporBase::getRaporlananAd() const
{
    return DilGenel::inst().itemRaporlari(DilGenel::inst().karsilastirma());
}

AyarWidgetListe GelisimRaporBase::getDataAyarlari(bool isDegisinceYenile)
{
    // The setter lambdas below capture this raw pointer, so the report has to be alive whenever a
    // widget reports a change.
    GelisimRaporBase* g = this;
    RaporAyarListesi l(this, isDegisinceYenile);
    l.negatifPuan()
        .siralama({{SiralamaTuru::ad, true},
                   {SiralamaTuru::numara, true},
                   {SiralamaTuru::puan, true},
                   {SiralamaTuru::ortalama, false},
                   {SiralamaTuru::tarih, false},
                   {SiralamaTuru::net, false}})
        .siralamaYon()
        .gruplandirma()
        .ekle(new SinavAdiGorunumWidget(g->sinavAdiGorunum(), l.tam([g](int v) { g->setSinavAdiGorunum(v); })))
        .dataType({{0, true}, {1, true}, {2, false}})
        .yuzdeGorunum()
        .ondalikliSayiBasamak()
        .ekle(new HarfSayisiWidget(g->harfSayisi(), Dil::inst().ders(), l.tam([g](int v) { g->setHarfSayisi(v); })))
        .gizleme();
    if (isOgrenciRaporu())
        l.gizlenecekAlanlar();
    return l.liste();
}

QCoro::Task<void> GelisimRaporBase::setIcerik()
{
    // The lambda only forwards to the member coroutine _icerik, so the running task depends on
    // this report and not on the lambda's own captures.
    return _siraylaOlustur([this] { return _icerik(); });
}

QCoro::Task<void> GelisimRaporBase::_icerik()
{
    auto g = gelisimDataServis.getData(isArtan(), isGruplandir(), siralamaTuru());
    const std::vector<SinifData>* l = co_await g;
    // A copy is kept because the pointer leads into the service's list, which its next run clears.
    siniflar = *l;
    std::vector<TabloData> t = getTablolar(siniflar);
    tablolar.ata(std::move(t));
}

QString GelisimRaporBase::degerYazi(double net, double soru) const
{
    // Type 1 shows percentages: a net of 15 in 20 questions reads as 75. With no questions the
    // value is 0, which avoids a division by zero.
    if (dataType() == 1)
        return degerYazi(soru == 0 ? 0.0 : 100.0 * net / soru);
    return degerYazi(net);
}

QString GelisimRaporBase::degerYazi(double deger) const { return RaporHucreHelper::hucre(*this, deger); }

GelisimPdfAyarlari GelisimRaporBase::pdfAyarlari(QByteArray yukariOk, QByteArray asagiOk) const
{
    // The settings are copied into a plain struct, so the PDF builder needs no access to the
    // report. Percent values and the percent sign are separate choices: dataType 1 turns on the
    // first, yuzdeGorunumType 0 the second.
    GelisimPdfAyarlari a;
    a.yukariOk = std::move(yukariOk);
    a.asagiOk = std::move(asagiOk);
    a.ondalik = ondalikliSayiBasamakAded();
    a.gizlemeType = gizlemeType();
    a.isYuzde = dataType() == 1;
    a.isYuzdeIsaret = yuzdeGorunumType() == 0;
    a.isNegatifSifirla = isNegatifPuanSifirla();
    a.sinavAdiGorunum = sinavAdiGorunum();
    a.harfSayisi = harfSayisi();
    a.gizlenecekListe = gizlenecekListe();
    return a;
}

QStringList GelisimRaporBase::dosyaAdlari() const
{
    const QString ad = raporAd();
    const QString taban = isDosyaAdiniDetaylandir() ? headerSol() + QLatin1Char(' ') + ad : ad;
    // Carries the names already given through the calls, so that two groups whose names come out
    // the same still get different files.
    QSet<QString> kullanilan;
    QStringList l;
    // Names follow the order of siniflar, one per group; getStandartDosya pairs them with its
    // documents by index. With no groups this branch gives no name, while the other gives one.
    if (isGruplarIcinFarkliDosya()) {
        // The unnamed group's name loses its trailing blank with the other unsafe characters.
        for (const SinifData& s : siniflar)
            l << FileHelper::ayriAd(kullanilan, taban + QLatin1Char(' ') + s.sinifAd.value_or(QString()));
    } else {
        l << FileHelper::ayriAd(kullanilan, taban);
    }
    return l;
}

QCoro::Task<QList<DosyaData>> GelisimRaporBase::getStandartDosya(RaporDosyaType tur)
{
    QList<DosyaData> dosyalar;
    // Other file types return an empty list before the worker is started.
    if (tur != RaporDosyaType::pdf)
        co_return dosyalar;
    IsolatePdf isci;
    // Declared after the worker, so it is destroyed first and kill still reaches a living object.
    GelisimIsciDurdur durdur(isci);
    isci.start();
    auto f = FontServis::getByteData();
    const std::optional<QByteArray> font = co_await f;
    // An arrow image that cannot be loaded becomes empty bytes, and the export goes on.
    const QByteArray yukari = VarlikPaketi::bayt(QStringLiteral("_standart/images/yukari_ok.png")).value_or(QByteArray());
    const QByteArray asagi = VarlikPaketi::bayt(QStringLiteral("_standart/images/asagi_ok.png")).value_or(QByteArray());
    // Groups and names are taken together with no await between them, so their indexes agree. The
    // loop below suspends for each document, and a rebuild in that time may replace siniflar
    // without touching this copy.
    const std::vector<SinifData> kayitlar = siniflar;
    const QStringList adlar = dosyaAdlari();
    std::vector<std::vector<SinifData>> belgeler;
    if (isGruplarIcinFarkliDosya())
        for (const SinifData& s : kayitlar)
            belgeler.push_back({s});
    else
        belgeler.push_back(kayitlar);
    for (size_t i = 0; i < belgeler.size() && i < size_t(adlar.size()); ++i) {
        const PdfDokuman dokuman = getPdfDokuman(belgeler[i], pdfAyarlari(yukari, asagi), font);
        auto t = isci.getFile(dokuman);
        const std::optional<QByteArray> bayt = co_await t;
        // A document that yields no bytes is left out, and the remaining ones are still exported.
        if (bayt)
            dosyalar << DosyaData::fromByteArray(adlar[int(i)], *bayt, QStringLiteral("pdf"));
    }
    co_return dosyalar;
}

std::vector<TabloData> SinifGelisimRapor::getTablolar(const std::vector<SinifData>& l) const
{
    std::vector<TabloData> t;
    for (const SinifData& s : l)
        t.push_back(getTablo(s));
    return t;
}

TabloData SinifGelisimRapor::getTablo(const SinifData& sinif) const
{
    const DilGenel& g = DilGenel::inst();
    TabloData t;
    t.baslikEkle(Dil::inst().sinif(), sinif.sinifAd);
    QStringList baslik{g.adSoyad(), Dil::inst().sinif()};
    // The class column reads as the body default, left; the average column is left to the writer.
    t.hizalamalar = {HizalamaType::sol, HizalamaType::sol};
    const int n = int(sinif.sinavlar.size());
    // Columns count from 1, like the exam numbers given in olustur, so k serves as both heading
    // and lookup key. All the compared exams get a column, including those a student missed.
    for (int k = 1; k <= n; ++k) {
        baslik << SayiExtension::toStringDil(k);
        t.hizalamalar << HizalamaType::orta;
    }
    baslik << g.ortalama();
    t.satirlar.append(baslik);
    const bool yuzde = dataType() == 1;
    for (const OgrenciData& o : sinif.ogrenciler) {
        QStringList satir{StringExtension::toGizle(o.ad, gizlemeType()), o.sinif};
        for (int k = 1; k <= n; ++k) {
            const SinavData* s = o.getSinavFromNo(k);
            // A missed exam reads as 0.
            satir << (s ? degerYazi(s->netToplam, s->soruToplam) : degerYazi(0.0));
        }
        // The closing column takes the student's own yuzde or ortalamaNet and is not averaged from
        // the cells, so rounding in the cells does not reach it.
        satir << degerYazi(yuzde ? o.yuzde() : o.ortalamaNet);
        t.satirlar.append(satir);
    }
    return t;
}

PdfDokuman SinifGelisimRapor::getPdfDokuman(std::vector<SinifData> l, GelisimPdfAyarlari a,
                                            std::optional<QByteArray> font) const
{
    // The builder takes over the groups, settings and font by move and lives only for this call;
    // the document is returned by value.
    SinifGelisimPdfOlusturucu o(std::move(l), std::move(a), fontSizeType(), dokumanYonType(), std::move(font),
                                marginType(), dokumanTema());
    return o.getDokuman();
}

std::vector<TabloData> OgrenciGelisimRapor::getTablolar(const std::vector<SinifData>& l) const
{
    std::vector<TabloData> t;
    for (const SinifData& s : l)
        for (const OgrenciData& o : s.ogrenciler)
            t.push_back(getTablo(o));
    return t;
}

TabloData OgrenciGelisimRapor::getTablo(const OgrenciData& o) const
{
    TabloData t;
    t.baslikEkle(DilGenel::inst().ogrenci(), RaporHucreHelper::gizle(*this, o.ad, GizlenecekAlanlarType::adSoyad));
    const bool yuzde = dataType() == 1;
    // Row 0 holds the headings and the later rows one course each, with the course name in column
    // 0. The percent choice is made here, so the cells below must not be converted again.
    const QList<QList<QVariant>> tablo = o.getDersTablo(yuzde);
    QStringList baslik;
    // value(0) gives an empty row when the table is empty, so the heading row is simply blank.
    for (const QVariant& v : tablo.value(0))
        baslik << v.toString();
    t.satirlar.append(baslik);
    t.hizalamalar = {HizalamaType::sol};
    // One centred column for each exam in the student's own list, after the left-aligned course
    // name.
    for (size_t i = 0; i < o.sinavlar.size(); ++i)
        t.hizalamalar << HizalamaType::orta;
    for (int r = 1; r < tablo.size(); ++r) {
        const QList<QVariant>& kaynak = tablo[r];
        QStringList satir{StringExtension::kisalt(kaynak.value(0).toString(), harfSayisi())};
        // An invalid value leaves the cell blank, unlike the class table, where a missed exam is
        // written as 0.
        for (int c = 1; c < kaynak.size(); ++c)
            // The value is already a net or a percentage.
            satir << (kaynak[c].isValid() ? degerYazi(kaynak[c].toDouble()) : QString());
        t.satirlar.append(satir);
    }
    return t;
}

PdfDokuman OgrenciGelisimRapor::getPdfDokuman(std::vector<SinifData> l, GelisimPdfAyarlari a,
                                              std::optional<QByteArray> font) const
{
    OgrenciGelisimPdfOlusturucu o(std::move(l), std::move(a), fontSizeType(), dokumanYonType(), std::move(font),
                                  marginType(), dokumanTema());
    return o.getDokuman();
}

}
