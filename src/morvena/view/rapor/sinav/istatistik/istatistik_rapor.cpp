/*
 * Shows the statistics of an exam on screen and exports them as PDF. _icerik asks the data service
 * for the courses, flattens their classes into one sorted list, stores it in `istatistikler` and
 * replaces the widgets with one IstatistikWidget per record. getStandartDosya exports that stored
 * list, so it has nothing to write until a build has filled it, and the PDF follows the order on
 * screen. The widgets take their texts and colours from the report while they are constructed and
 * do not update themselves later.
 */
#include "morvena/view/rapor/sinav/istatistik/istatistik_rapor.h"

#include "arayuz/ayar/dil/dil_genel.h"
#include "arayuz/io/helper/extension.h"
#include "arayuz/widget/ayar/ozel/ozel_ayar_widgetlari.h"
#include "arayuz/widget/ayar/rapor/rapor_ayar_widgetlari.h"
#include "morvena/core/dil.h"
#include "morvena/view/kagit/kagit_servis.h"
#include "morvena/view/rapor/_helper/morvena_rapor_ayar_widgetlari.h"
#include "morvena/view/rapor/sinav/istatistik/istatistik_pdf_olusturucu.h"
#include "morvena/view/rapor/_helper/rapor_ayar_satirlari.h"
#include "morvena/view/rapor/sinav/_ortak/sinav_rapor_pdf_dosyalari.h"
#include "morvena/view/rapor/sinav/_ortak/sinav_rapor_rozet.h"

#include <QGridLayout>
#include <QLabel>
#include <QVBoxLayout>

#include <algorithm>

namespace sinav::istatistik {

IstatistikRapor::IstatistikRapor(std::shared_ptr<KagitServis> servis)
    : kagitServis(servis), dataServis(std::move(servis))
{
}

QString IstatistikRapor::raporAd() const { return DilGenel::inst().istatistik(); }

QString IstatistikRapor::getRaporlananAd() const
{
    return kagitServis && kagitServis->sinav ? kagitServis->sinav->c : QString();
}

// Offers name and mean as sort keys, the two that sirala has a rule for; a new key here needs a
// branch there.
AyarWidgetListe IstatistikRapor::getDataAyarlari(bool isDegisinceYenile)
{
    const RaporAyarSatirlari a(*this, isDegisinceYenile);
    return {
        a.negatifPuan(),
        a.siralama({{SiralamaTuru::ad, true}, {SiralamaTuru::ortalama, true}}),
        a.siralamaYon(),
        a.gruplandirma(),
        a.dokumanTema(),
        a.ondalikBasamak(),
    };
}

// Passes the build as a callable, leaving it to _siraylaOlustur when _icerik starts.
QCoro::Task<void> IstatistikRapor::setIcerik()
{
    return _siraylaOlustur([this] { return _icerik(); });
}

// Course "Fizik" with class "9A" gives "Fizik (9A)"; without a class it gives "Fizik".
QString IstatistikRapor::ekranBaslik(const IstatistikData& i)
{
    const QString ders = i.dersAd.value_or(QString());
    if (!i.sinifAd)
        return ders;
    // An unnamed course leaves the class alone, not a blank and brackets around it.
    return ders.isEmpty() ? *i.sinifAd : ders + QStringLiteral(" (") + *i.sinifAd + QLatin1Char(')');
}

QString IstatistikRapor::ekranDeger(double v) const
{
    // Changes only the local copy. The record keeps its value, and the PDF writes that one.
    if (isNegatifPuanSifirla() && v < 0)
        v = 0;
    return SayiExtension::toStringDilFix(v, ondalikliSayiBasamakAded());
}

// The stable sort keeps records with equal keys in their earlier order, which is that of first
// appearance in the papers.
void IstatistikRapor::sirala(std::vector<IstatistikData>& l) const
{
    const QString anahtar = siralamaTuru();
    const bool artan = isArtan();
    if (anahtar == SiralamaTuru::ad) {
        std::stable_sort(l.begin(), l.end(), [artan](const IstatistikData& a, const IstatistikData& b) {
            int k = QString::localeAwareCompare(a.dersAd.value_or(QString()), b.dersAd.value_or(QString()));
            // Class names decide only between equal course names; a missing one counts as empty
            // text.
            if (k == 0)
                k = QString::localeAwareCompare(a.sinifAd.value_or(QString()), b.sinifAd.value_or(QString()));
            // Descending order tests k > 0 rather than negating the ascending test, because a
            // comparator must return false for equal elements.
            return artan ? k < 0 : k > 0;
        });
    } else if (anahtar == SiralamaTuru::ortalama) {
        std::stable_sort(l.begin(), l.end(), [artan](const IstatistikData& a, const IstatistikData& b) {
            return artan ? a.ortalama < b.ortalama : a.ortalama > b.ortalama;
        });
    }
}

QCoro::Task<void> IstatistikRapor::_icerik()
{
    const int basamak = ondalikliSayiBasamakAded();
    const bool negatif = negatifPuanType() == 1;
    const bool grup = gruplandirmaType() == 1;
    auto g = dataServis.getData(grup, basamak, negatif);
    const std::vector<DersData>* dersler = co_await g;
    // The records are copied out, since the service's list is rebuilt by its next getData call.
    std::vector<IstatistikData> yeni;
    for (const DersData& d : *dersler)
        for (const SinifData& s : d.siniflar)
            yeni.push_back(s.istatistik);
    sirala(yeni);
    istatistikler = std::move(yeni);
    std::vector<QPointer<QWidget>> parcalar;
    // The widgets are created without a parent, and QPointer only watches them without owning
    // them. Each one keeps its own copy of the record.
    for (const IstatistikData& i : istatistikler)
        parcalar.emplace_back(new IstatistikWidget(ekranBaslik(i), i, *this));
    // Must come before ata replaces the list, or the old widgets could no longer be reached from
    // here. A QPointer turns null once its widget is destroyed, hence the check, and deleteLater
    // waits for the event loop so that pending events can finish.
    for (const QPointer<QWidget>& eski : ozelWidgetlar.liste())
        if (eski)
            eski->deleteLater();
    ozelWidgetlar.ata(std::move(parcalar));
}

QCoro::Task<QList<DosyaData>> IstatistikRapor::getStandartDosya(RaporDosyaType tur)
{
    // Any other file type, disabled PDF or an empty list gives no files.
    if (tur != RaporDosyaType::pdf || !isPdf() || istatistikler.empty())
        co_return QList<DosyaData>();
    const QString ad = DilGenel::inst().istatistik();
    // The first callable names a file after a single record, such as the base name followed by
    // "Fizik 9A". The second builds one document from the list it is handed, with the report name
    // as right header and the exam name as left header.
    auto t = sinavRaporPdfDosyalari<IstatistikData>(
        *this, istatistikler, ad,
        [](const QString& taban, const IstatistikData& i) { return taban + QLatin1Char(' ') + i.getDosyaAd(); },
        [this, ad](std::vector<IstatistikData> liste, const std::optional<QByteArray>& font) {
            IstatistikPdfOlusturucu o(dokumanTema(), dokumanYonType(), font, fontSizeType(), ad, getRaporlananAd(),
                                      std::move(liste), marginType());
            return o.getDokuman();
        });
    co_return co_await t;
}

PuanKutuWidget::PuanKutuWidget(const IstatistikRapor& rapor, const QString& e, const QString& d, QWidget* ebeveyn)
    : QFrame(ebeveyn), etiket(e), deger(d)
{
    // The style sheet selects by this object name, so the two must change together. Scoping it
    // this way keeps the border and background off the labels inside the box.
    setObjectName(QStringLiteral("puanKutu"));
    const DokumanTema tema = rapor.dokumanTema();
    setStyleSheet(QStringLiteral("#puanKutu { background: %1; border: 1px solid #9e9e9e; border-radius: 15px; }"
                                 " #puanKutu QLabel { color: %2; background: transparent; }")
                      .arg(SinavRaporRozet::renk(tema.kutuArkaPlan), SinavRaporRozet::renk(tema.baslikSatiriYazi)));
    auto* duzen = new QVBoxLayout(this);
    duzen->setContentsMargins(12, 8, 12, 8);
    auto* l1 = new QLabel(e, this);
    l1->setObjectName(QStringLiteral("etiket"));
    l1->setAlignment(Qt::AlignCenter);
    auto* l2 = new QLabel(d, this);
    l2->setObjectName(QStringLiteral("deger"));
    l2->setAlignment(Qt::AlignCenter);
    QFont f = l2->font();
    f.setPointSizeF(f.pointSizeF() * 1.5);
    f.setBold(true);
    l2->setFont(f);
    duzen->addWidget(l1);
    duzen->addWidget(l2);
    // Gives assistive tools the label and value as one phrase, since they are separate labels on
    // screen.
    setAccessibleName(e + QLatin1Char(' ') + d);
}

// Builds the view from top to bottom: title, count box across the full width, then a grid with two
// equally wide columns. Value texts are fixed at construction, so a changed setting shows only
// after _icerik creates new widgets.
IstatistikWidget::IstatistikWidget(const QString& b, const IstatistikData& i, const IstatistikRapor& rapor,
                                   QWidget* ebeveyn)
    : QWidget(ebeveyn), baslik(b), istatistik(i)
{
    setObjectName(QStringLiteral("istatistik"));
    const DilGenel& g = DilGenel::inst();
    auto* duzen = new QVBoxLayout(this);
    auto* t = new QLabel(b, this);
    t->setObjectName(QStringLiteral("baslik"));
    t->setAlignment(Qt::AlignCenter);
    QFont f = t->font();
    f.setPointSizeF(f.pointSizeF() * 1.8);
    f.setWeight(QFont::Medium);
    t->setFont(f);
    duzen->addWidget(t);
    duzen->addWidget(new PuanKutuWidget(rapor, IstatistikPdfOlusturucu::adetEtiketi(), SayiExtension::toStringDil(i.adet), this));
    auto* izgara = new QGridLayout;
    izgara->setColumnStretch(0, 1);
    izgara->setColumnStretch(1, 1);
    // Each entry is one grid row of two label and value pairs, in the same order as the PDF rows.
    // The modes come from mod() as finished text because there may be several; ekranDeger formats
    // the other values.
    const std::vector<std::pair<std::pair<QString, QString>, std::pair<QString, QString>>> satirlar = {
        {{g.enDusukPuan(), rapor.ekranDeger(i.min)}, {g.enYuksekPuan(), rapor.ekranDeger(i.max)}},
        {{g.altCeyrek(), rapor.ekranDeger(i.altCeyrek)}, {g.ustCeyrek(), rapor.ekranDeger(i.ustCeyrek)}},
        {{g.mod(), i.mod()}, {g.ranj(), rapor.ekranDeger(i.max - i.min)}},
        {{g.medyan(), rapor.ekranDeger(i.medyan)}, {g.ceyreklerAcikligi(), rapor.ekranDeger(i.ustCeyrek - i.altCeyrek)}},
        {{g.aritmetikOrtalama(), rapor.ekranDeger(i.ortalama)}, {g.standartSapma(), rapor.ekranDeger(i.sapma)}},
    };
    int r = 0;
    // Qt mirrors grid columns itself in a right-to-left layout, so no swap is needed here as in
    // the PDF.
    for (const auto& [sol, sag] : satirlar) {
        izgara->addWidget(new PuanKutuWidget(rapor, sol.first, sol.second, this), r, 0);
        izgara->addWidget(new PuanKutuWidget(rapor, sag.first, sag.second, this), r, 1);
        ++r;
    }
    duzen->addLayout(izgara);
}

}
