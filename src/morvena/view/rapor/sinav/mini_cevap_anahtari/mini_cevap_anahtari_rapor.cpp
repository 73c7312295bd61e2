/*
 * Prints a compact answer key for handing out: for each booklet, the exam name and its courses
 * with items such as number-answer, repeated for the chosen number of copies. The data service
 * first lists the booklets and then fills in their courses. _icerik stores that result in
 * kitapciklar, from which both the screen widgets and the PDF are made, so the content has to be
 * built before a file is requested. Booklets without a printable course are kept in the data but
 * skipped by both outputs.
 */
#include "morvena/view/rapor/sinav/mini_cevap_anahtari/mini_cevap_anahtari_rapor.h"

#include "arayuz/ayar/dil/dil_genel.h"
#include "arayuz/ayar/genel_ayar.h"
#include "arayuz/io/dokuman/isolate/isolate_pdf.h"
#include "arayuz/io/helper/extension.h"
#include "arayuz/io/helper/file_helper.h"
#include "arayuz/widget/ayar/ozel/ozel_ayar_widgetlari.h"
#include "arayuz/widget/ayar/rapor/rapor_ayar_widgetlari.h"
#include "arayuz/widget/cip_akisi.h"
#include "arayuz/widget/rapor/font/font_servis.h"
#include "morvena/core/dil.h"
#include "morvena/view/cevap/cevap_servis.h"
#include "morvena/view/kagit/kagit_servis.h"
#include "morvena/view/rapor/sinav/_ortak/sinav_rapor_isci_durdur.h"
#include "morvena/view/rapor/sinav/_ortak/sinav_rapor_rozet.h"
#include "morvena/view/rapor/_helper/rapor_ayar_satirlari.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPicture>
#include <QVBoxLayout>

namespace sinav::mini_cevap_anahtari {

namespace {
// Needs a positive a together with either an h other than 0 and -2 or a non-empty n. With a = 5
// and h = -2, an entry counts if n holds text and is dropped if n is empty.
bool miniCevapGirilmis(const CevapAnahtariEntity& x)
{
    return x.a > 0 && ((x.h != 0 && x.h != -2) || (x.n && !x.n->isEmpty()));
}
}

// The size does not rise with the setting's value: 1 is the smallest at 10, then 0 at 14, 2 at 18,
// and any other value gives 16.
double miniCevapAnahtariEkranFontSize(int t)
{
    return t == 2 ? 18 : t == 0 ? 14 : t == 1 ? 10 : 16;
}

// Unlike on screen, 1 has no case of its own here and shares 16 with the unknown values.
double miniCevapAnahtariPdfFontSize(int t)
{
    return t == 0 ? 24 : t == 2 ? 28 : 16;
}

MiniCevapAnahtariDataServis::MiniCevapAnahtariDataServis(std::shared_ptr<KagitServis> servis)
    : kagitServis(std::move(servis))
{
}

QCoro::Task<std::vector<KitapcikData>> MiniCevapAnahtariDataServis::getData()
{
    co_return hesapla();
}

// The booklets must exist first, because setDersler fills them in place and adds none.
std::vector<KitapcikData> MiniCevapAnahtariDataServis::hesapla() const
{
    std::vector<KitapcikData> l = _getKitapciklar();
    setDersler(l);
    return l;
}

// A form without the booklet area still yields one booklet, unnamed and with index 0, so its key
// can be printed without a badge. An area with no characters yields no booklets at all.
std::vector<KitapcikData> MiniCevapAnahtariDataServis::_getKitapciklar() const
{
    std::vector<KitapcikData> l;
    if (!kagitServis || !kagitServis->cevapServis)
        return l;
    const OptikFormAlanEntity* alan = kagitServis->cevapServis->optikForm.getAlan(4);
    if (!alan) {
        l.push_back(KitapcikData{QString(), 0, {}});
        return l;
    }
    int64_t i = 0;
    // Each code point becomes one booklet and its position is the index used for the key lookup:
    // "AB" gives A with 0 and B with 1. Going by code points keeps a surrogate pair together as
    // one name.
    for (const uint c : alan->h.toUcs4())
        l.push_back(KitapcikData{QString::fromUcs4(reinterpret_cast<const char32_t*>(&c), 1), i++, {}});
    return l;
}

// Courses are the outer loop, so each booklet receives them in the form's sorted order.
void MiniCevapAnahtariDataServis::setDersler(std::vector<KitapcikData>& kitapciklar) const
{
    if (!kagitServis || !kagitServis->cevapServis)
        return;
    const CevapServis& cevap = *kagitServis->cevapServis;
    for (const OptikFormAlanEntity* alan : cevap.optikForm.getDersAdlariSirali()) {
        if (!alan)
            continue;
        const bool sayisal = alan->s == 1;
        const DersPtr ders = cevap.getDersEntity(alan->d);
        for (KitapcikData& k : kitapciklar) {
            const std::vector<CevapServis::AnahtarPtr> anahtarlar = cevap.getCevapAnahtari(alan->d, k.kitapcikIndis);
            // Leaving the course out here means that a stored course has at least one item, and
            // that a booklet with nothing to print keeps an empty dersler, the sign the outputs
            // use to skip it.
            if (std::none_of(anahtarlar.begin(), anahtarlar.end(),
                             [](const CevapServis::AnahtarPtr& x) { return miniCevapGirilmis(*x); }))
                continue;
            DersData d;
            // A course that is not found still prints its items; the empty name just suppresses
            // the heading.
            d.dersAd = ders ? ders->c : QString();
            for (const CevapServis::AnahtarPtr& x : anahtarlar) {
                // Unsaved placeholders, entries without an answer and wrong-answer points entries
                // have nothing to print.
                if (!miniCevapGirilmis(*x))
                    continue;
                d.maddeler << GenelAyar::inst().toStringDil(QString::number(x->f)) + QLatin1Char('-') +
                                  cevap.getCevapAd(*x, true, sayisal);
            }
            k.dersler.push_back(std::move(d));
        }
    }
}

MiniCevapAnahtariRapor::MiniCevapAnahtariRapor(std::shared_ptr<KagitServis> servis)
    : kagitServis(servis), dataServis(std::move(servis))
{
}

QString MiniCevapAnahtariRapor::raporAd() const { return Dil::inst().miniCevapAnahtari(); }

QString MiniCevapAnahtariRapor::getRaporlananAd() const
{
    return kagitServis && kagitServis->sinav ? kagitServis->sinav->c : QString();
}

AyarWidgetListe MiniCevapAnahtariRapor::getDataAyarlari(bool isDegisinceYenile)
{
    const RaporAyarSatirlari a(*this, isDegisinceYenile);
    return {
        // 1 to 20 in whole steps.
        new AdetWidget(double(kopyaSayisi()), DilGenel::inst().itemSayisi(DilGenel::inst().ogrenci()), QString(),
                       a.sonra<double>([this](double v) { setKopyaSayisi(int(v)); }), 1, 20, 19),
        a.dokumanTema(),
        a.fontSize(),
    };
}

QCoro::Task<void> MiniCevapAnahtariRapor::setIcerik()
{
    return _siraylaOlustur([this] { return _icerik(); });
}

// The old widgets stay in place until the new data has arrived. deleteLater leaves their
// destruction to the event loop, so events already being handled can finish, and the QPointer test
// passes over widgets that were destroyed elsewhere.
QCoro::Task<void> MiniCevapAnahtariRapor::_icerik()
{
    auto g = dataServis.getData();
    kitapciklar = co_await g;
    for (const QPointer<QWidget>& eski : ozelWidgetlar.liste())
        if (eski)
            eski->deleteLater();
    ozelWidgetlar.temizle();
    for (const KitapcikData& k : kitapciklar) {
        if (k.dersler.empty())
            continue;
        // Each copy is a widget of its own, and the copies of one booklet follow each other before
        // the next booklet starts.
        for (int i = 0; i < kopyaSayisi(); ++i)
            ozelWidgetlar.ekle(QPointer<QWidget>(new MiniCevapAnahtariWidget(k, *this)));
    }
}

QString MiniCevapAnahtariRapor::dosyaAd() const
{
    const QString ad = raporAd();
    return FileHelper::guvenliAd(isDosyaAdiniDetaylandir() ? getRaporlananAd() + QLatin1Char(' ') + ad : ad);
}

// The list comes back empty for another file type, when isPdf is false, or when the worker returns
// no bytes, so callers must expect no file.
QCoro::Task<QList<DosyaData>> MiniCevapAnahtariRapor::getStandartDosya(RaporDosyaType tur)
{
    QList<DosyaData> dosyalar;
    if (tur != RaporDosyaType::pdf || !isPdf())
        co_return dosyalar;
    IsolatePdf isci;
    // Declared after isci and therefore destroyed before it, on each way out of the coroutine
    // including an exception, so the worker it refers to still exists at that point.
    SinavRaporIsciDurdur durdur(isci);
    isci.start();
    auto f = FontServis::getByteData();
    const std::optional<QByteArray> font = co_await f;
    // The font has to be awaited first because the builder takes it in its constructor. The
    // booklets are passed by value, so the builder works on its own copy.
    MiniCevapAnahtariPdfOlusturucu o(dokumanTema(), dokumanYonType(), font, fontSizeType(), kitapciklar,
                                     kopyaSayisi(), marginType(), getRaporlananAd());
    auto t = isci.getFile(o.getDokuman());
    const std::optional<QByteArray> bayt = co_await t;
    if (bayt)
        dosyalar << DosyaData::fromByteArray(dosyaAd(), *bayt, QStringLiteral("pdf"));
    co_return dosyalar;
}

MiniCevapAnahtariWidget::MiniCevapAnahtariWidget(const KitapcikData& kitapcik, const MiniCevapAnahtariRapor& rapor,
                                                 QWidget* ebeveyn)
    : QWidget(ebeveyn)
{
    setObjectName(QStringLiteral("miniCevapAnahtari"));
    // The other sizes are offsets from this one. At 14 the exam name and the badge letter are 22
    // pixels, the badge is 34 wide and high, and a course heading is 16.
    const double s = miniCevapAnahtariEkranFontSize(rapor.fontSizeType());
    const DokumanTema tema = rapor.dokumanTema();
    auto* duzen = new QVBoxLayout(this);
    duzen->setContentsMargins(8, 8, 8, 8);
    duzen->setSpacing(0);
    // Creates a label and also records its text, so metinler lists the texts in the order they are
    // built: badge, exam name, then each course with its items.
    auto yazi = [this](const QString& metin, double boyut, std::optional<uint32_t> renk) {
        auto* l = new QLabel(metin, this);
        QFont f = l->font();
        f.setPixelSize(int(boyut));
        l->setFont(f);
        if (renk)
            l->setStyleSheet(QStringLiteral("color: %1;").arg(SinavRaporRozet::renk(*renk)));
        metinler << metin;
        return l;
    };
    auto* bas = new QHBoxLayout;
    bas->setSpacing(6);
    if (!kitapcik.kitapcikAd.isEmpty()) {
        const int cap = int(s + 20);
        auto* rozet = yazi(kitapcik.kitapcikAd, s + 8, std::nullopt);
        rozet->setObjectName(QStringLiteral("rozet"));
        rozet->setFixedSize(cap, cap);
        rozet->setAlignment(Qt::AlignCenter);
        rozet->setStyleSheet(SinavRaporRozet::ekranStili(tema, cap, int(s + 8)));
        bas->addWidget(rozet, 0, Qt::AlignVCenter);
    }
    bas->addWidget(yazi(rapor.getRaporlananAd(), s + 8, MiniCevapAnahtariPdfOlusturucu::mavi), 0, Qt::AlignVCenter);
    bas->addStretch();
    duzen->addLayout(bas);
    duzen->addSpacing(5);
    auto* anahtar = new QWidget(this);
    auto* akis = new CipAkisi(anahtar, 8);
    // Headings and items go into the same flow, so a course does not start a new line by itself;
    // its larger, coloured heading is what separates it from the previous one.
    for (const DersData& d : kitapcik.dersler) {
        if (!d.dersAd.isEmpty())
            akis->addWidget(yazi(d.dersAd, s + 2, MiniCevapAnahtariPdfOlusturucu::kirmizi));
        for (const QString& m : d.maddeler)
            akis->addWidget(yazi(m, s, std::nullopt));
    }
    duzen->addWidget(anahtar);
    duzen->addSpacing(30);
}

MiniCevapAnahtariPdfOlusturucu::MiniCevapAnahtariPdfOlusturucu(DokumanTema tema, int yon, std::optional<QByteArray> font,
                                                               int fontSize, std::vector<KitapcikData> liste, int adet,
                                                               int margin, QString ad)
    : PdfOlusturucuBase(fontSize, yon, std::move(font), false, margin, tema), kitapciklar(std::move(liste)),
      sinavAd(std::move(ad)), kopyaSayisi(adet)
{
}

// Follows the widget's layout with PDF blocks and the same size offsets. With a = 24 the exam name
// is 32, a course heading 26 and the badge 44 wide and high.
QList<PdfBlok> MiniCevapAnahtariPdfOlusturucu::icerik()
{
    QList<PdfBlok> bloklar;
    const double a = _getFontSize();
    const double cap = a + 20;
    PdfYaziStili ad;
    ad.boyut = a + 8;
    ad.renk = mavi;
    PdfYaziStili ders;
    ders.boyut = a + 2;
    ders.renk = kirmizi;
    PdfYaziStili madde;
    madde.boyut = a;
    const QString aile = fontAilesi();
    // The filled booklets are collected first so that the loop knows which one is last. If the
    // third of three is empty, one page break falls between the first two and none follows the
    // second. The pointers refer to kitapciklar, which must not change meanwhile.
    std::vector<const KitapcikData*> dolu;
    for (const KitapcikData& k : kitapciklar)
        if (!k.dersler.empty())
            dolu.push_back(&k);
    for (size_t b = 0; b < dolu.size(); ++b) {
        const KitapcikData& k = *dolu[b];
        QList<std::pair<QString, PdfYaziStili>> ogeler;
        for (const DersData& d : k.dersler) {
            if (!d.dersAd.isEmpty())
                ogeler.append({d.dersAd, ders});
            for (const QString& m : d.maddeler)
                ogeler.append({m, madde});
        }
        PdfBlok bas = PdfBlok::metin(sinavAd, ad, basHiza());
        if (!k.kitapcikAd.isEmpty()) {
            const QPicture resim = SinavRaporRozet::resim(dokumanTema, cap, aile, int(a + 8), k.kitapcikAd);
            // The name gets what the badge and the gap of 6 leave: with 500 writable and a badge
            // of 44 that is 450. The lower limit of 1 keeps the column width positive on a very
            // narrow page.
            const double w = yazilabilirGenislik();
            bas = PdfBlok::satir({{PdfBlok::cizim(resim, QSizeF(cap, cap), basHiza())}, {PdfBlok::metin(sinavAd, ad, basHiza())}},
                                 {cap, std::max(1.0, w - cap - 6)}, 6);
        }
        // The copies share the same heading and items, each in its own box. No page break is added
        // between them; that comes after the last copy, when another filled booklet follows.
        for (int i = 0; i < kopyaSayisi; ++i)
            bloklar << PdfBlok::kutu({bas, PdfBlok::bosluk(5), PdfBlok::sarma(ogeler, 8, 8), PdfBlok::bosluk(30)});
        if (b + 1 < dolu.size())
            bloklar << PdfBlok::sayfaSonu();
    }
    return bloklar;
}

}
