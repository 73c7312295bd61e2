#include "morvena/view/rapor/sinav/derece_yapanlar/derece_yapanlar_rapor.h"

#include "arayuz/ayar/dil/dil_genel.h"
#include "arayuz/io/helper/extension.h"
#include "arayuz/widget/ayar/ozel/ozel_ayar_widgetlari.h"
#include "arayuz/widget/ayar/rapor/rapor_ayar_widgetlari.h"
#include "morvena/core/dil.h"
#include "morvena/view/kagit/kagit_servis.h"
#include "morvena/view/rapor/sinav/_ortak/sinav_rapor_pdf_dosyalari.h"
#include "morvena/view/rapor/sinav/_ortak/sinav_rapor_rozet.h"
#include "morvena/view/rapor/_helper/rapor_ayar_satirlari.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPicture>
#include <QVBoxLayout>

namespace sinav::derece_yapanlar {

double dereceYapanlarFontSize(int t)
{
    return t == 2 ? 28 : t == 0 ? 24 : 16;
}

DereceYapanlarRapor::DereceYapanlarRapor(std::shared_ptr<KagitServis> servis)
    : kagitServis(servis), dataServis(std::move(servis))
{
}

QString DereceYapanlarRapor::raporAd() const { return Dil::inst().dereceYapanOgrenciler(); }

QString DereceYapanlarRapor::getRaporlananAd() const
{
    return kagitServis && kagitServis->sinav ? kagitServis->sinav->c : QString();
}

AyarWidgetListe DereceYapanlarRapor::getDataAyarlari(bool isDegisinceYenile)
{
    const RaporAyarSatirlari a(*this, isDegisinceYenile);
    return {
        new AdetWidget(double(ogrenciSayisi()), DilGenel::inst().itemSayisi(DilGenel::inst().ogrenci()), QString(),
                       a.sonra<double>([this](double v) { setOgrenciSayisi(int(v)); }), 1, 10, 9),
        a.gruplandirma(),
        a.dokumanTema(),
        a.fontSize(),
    };
}

QCoro::Task<void> DereceYapanlarRapor::setIcerik()
{
    return _siraylaOlustur([this] { return _icerik(); });
}

QCoro::Task<void> DereceYapanlarRapor::_icerik()
{
    auto g = dataServis.getData(50, 2, false, gruplandirmaType() == 1, QStringLiteral("3"));
    const std::vector<SinifData>* l = co_await g;
    siniflar = *l;
    std::vector<QPointer<QWidget>> parcalar;
    for (const SinifData& s : siniflar)
        parcalar.emplace_back(new DereceYapanlarWidget(s, *this));
    for (const QPointer<QWidget>& eski : ozelWidgetlar.liste())
        if (eski)
            eski->deleteLater();
    ozelWidgetlar.ata(std::move(parcalar));
}

QCoro::Task<QList<DosyaData>> DereceYapanlarRapor::getStandartDosya(RaporDosyaType tur)
{
    if (tur != RaporDosyaType::pdf || !isPdf() || siniflar.empty())
        co_return QList<DosyaData>();
    auto t = sinavRaporPdfDosyalari<SinifData>(
        *this, siniflar, raporAd(),
        [](const QString& taban, const SinifData& s) { return taban + QLatin1Char(' ') + s.sinif.value_or(QString()); },
        [this](std::vector<SinifData> liste, const std::optional<QByteArray>& font) {
            DereceYapanlarPdfOlusturucu o(dokumanTema(), dokumanYonType(), font, fontSizeType(), marginType(),
                                          ogrenciSayisi(), getRaporlananAd(), std::move(liste));
            return o.getDokuman();
        });
    co_return co_await t;
}

DereceYapanlarWidget::DereceYapanlarWidget(const SinifData& sinif, const DereceYapanlarRapor& rapor, QWidget* ebeveyn)
    : QWidget(ebeveyn)
{
    setObjectName(QStringLiteral("dereceYapanlar"));
    const double s = dereceYapanlarFontSize(rapor.fontSizeType());
    const DokumanTema tema = rapor.dokumanTema();
    auto* duzen = new QVBoxLayout(this);
    duzen->setSpacing(8);
    auto yazi = [&](const QString& metin, std::optional<uint32_t> renk) {
        auto* l = new QLabel(metin, this);
        l->setAlignment(Qt::AlignCenter);
        QFont f = l->font();
        f.setPixelSize(int(s));
        l->setFont(f);
        if (renk)
            l->setStyleSheet(QStringLiteral("color: %1;").arg(SinavRaporRozet::renk(*renk)));
        duzen->addWidget(l);
        satirlar << metin;
    };
    yazi(rapor.getRaporlananAd(), DereceYapanlarPdfOlusturucu::kirmizi);
    if (sinif.sinif)
        yazi(*sinif.sinif, std::nullopt);
    const int n = std::min<int>(rapor.ogrenciSayisi(), int(sinif.ogrenciler.size()));
    const int cap = int(s + 20);
    for (int i = 0; i < n; ++i) {
        auto* satir = new QHBoxLayout;
        satir->setSpacing(int(s / 2));
        auto* rozet = new QLabel(SayiExtension::toStringDil(i + 1), this);
        rozet->setObjectName(QStringLiteral("rozet"));
        rozet->setFixedSize(cap, cap);
        rozet->setAlignment(Qt::AlignCenter);
        rozet->setStyleSheet(SinavRaporRozet::ekranStili(tema, cap, int(s + 8)));
        auto* ad = new QLabel(sinif.ogrenciler[size_t(i)].adSoyad, this);
        QFont f = ad->font();
        f.setPixelSize(int(s));
        ad->setFont(f);
        satir->addStretch();
        satir->addWidget(rozet);
        satir->addWidget(ad);
        satir->addStretch();
        duzen->addLayout(satir);
        satirlar << SayiExtension::toStringDil(i + 1) + QLatin1Char(' ') + sinif.ogrenciler[size_t(i)].adSoyad;
    }
    duzen->addSpacing(30);
}

DereceYapanlarPdfOlusturucu::DereceYapanlarPdfOlusturucu(DokumanTema tema, int yon, std::optional<QByteArray> font,
                                                         int fontSize, int margin, int adet, QString ad,
                                                         std::vector<SinifData> liste)
    : PdfOlusturucuBase(fontSize, yon, std::move(font), false, margin, tema), siniflar(std::move(liste)),
      sinavAd(std::move(ad)), ogrenciSayisi(adet)
{
}

QList<PdfBlok> DereceYapanlarPdfOlusturucu::icerik()
{
    QList<PdfBlok> bloklar;
    const double s = _getFontSize();
    const double cap = s + 20;
    PdfYaziStili baslik;
    baslik.boyut = s;
    baslik.renk = kirmizi;
    PdfYaziStili normal;
    normal.boyut = s;
    const QString aile = fontAilesi();
    for (const SinifData& sinif : siniflar) {
        QList<PdfBlok> parca{PdfBlok::metin(sinavAd, baslik, Qt::AlignHCenter)};
        if (sinif.sinif)
            parca << PdfBlok::bosluk(8) << PdfBlok::metin(*sinif.sinif, normal, Qt::AlignHCenter);
        const int n = std::min<int>(ogrenciSayisi, int(sinif.ogrenciler.size()));
        for (int i = 0; i < n; ++i) {
            const QPicture resim =
                SinavRaporRozet::resim(dokumanTema, cap, aile, int(s + 8), SayiExtension::toStringDil(i + 1));
            const double w = yazilabilirGenislik();
            parca << PdfBlok::bosluk(8)
                  << PdfBlok::satir({{PdfBlok::cizim(resim, QSizeF(cap, cap), Qt::AlignRight)},
                                     {PdfBlok::metin(sinif.ogrenciler[size_t(i)].adSoyad, normal, basHiza())}},
                                    {w / 2 - s / 4, w / 2 - s / 4}, s / 2);
        }
        parca << PdfBlok::bosluk(30);
        bloklar << PdfBlok::kutu(parca, PdfBosluk{8, 8, 8, 8});
    }
    return bloklar;
}

}
