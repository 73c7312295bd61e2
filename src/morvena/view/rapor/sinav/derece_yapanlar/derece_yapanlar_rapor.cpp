#include "morvena/view/rapor/sinav/derece_yapanlar/derece_yapanlar_rapor.h"

#include "arayuz/ayar/dil/dil_genel.h"
#include "arayuz/io/helper/extension.h"
#include "arayuz/io/dokuman/pdf/pdf_yerlesim.h"
#include "arayuz/widget/ayar/ozel/ozel_ayar_widgetlari.h"
#include "arayuz/widget/cip_akisi.h"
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

#include <algorithm>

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
    duzen->setSpacing(0);
    // The title lines and the entries flow side by side and wrap, 8 apart both ways.
    auto* kutu = new QWidget(this);
    kutu->setObjectName(QStringLiteral("dereceYapanlarAkis"));
    auto* akis = new CipAkisi(kutu, 8);
    duzen->addWidget(kutu);
    auto yazi = [&](const QString& metin, std::optional<uint32_t> renk) {
        auto* l = new QLabel(metin, kutu);
        l->setAlignment(Qt::AlignCenter);
        QFont f = l->font();
        f.setPixelSize(int(s));
        l->setFont(f);
        if (renk)
            l->setStyleSheet(QStringLiteral("color: %1;").arg(SinavRaporRozet::renk(*renk)));
        akis->addWidget(l);
        satirlar << metin;
    };
    yazi(rapor.getRaporlananAd(), DereceYapanlarPdfOlusturucu::kirmizi);
    if (sinif.sinif)
        yazi(*sinif.sinif, std::nullopt);
    const int n = std::min<int>(rapor.ogrenciSayisi(), int(sinif.ogrenciler.size()));
    const int cap = int(s + 20);
    for (int i = 0; i < n; ++i) {
        auto* giris = new QWidget(kutu);
        giris->setObjectName(QStringLiteral("derece"));
        auto* satir = new QHBoxLayout(giris);
        satir->setContentsMargins(0, 0, 0, 0);
        satir->setSpacing(int(s / 2));
        auto* rozet = new QLabel(SayiExtension::toStringDil(i + 1), giris);
        rozet->setObjectName(QStringLiteral("rozet"));
        rozet->setFixedSize(cap, cap);
        rozet->setAlignment(Qt::AlignCenter);
        rozet->setStyleSheet(SinavRaporRozet::ekranStili(tema, cap, int(s + 8)));
        auto* ad = new QLabel(sinif.ogrenciler[size_t(i)].adSoyad, giris);
        QFont f = ad->font();
        f.setPixelSize(int(s));
        ad->setFont(f);
        satir->addWidget(rozet);
        satir->addWidget(ad);
        akis->addWidget(giris);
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
    PdfYerlesim olcu(aile, isRtl);
    // The name stands level with the middle of its badge.
    const double adUst = std::max(0.0, (cap - olcu.satirYukseklik(normal)) / 2);
    auto metin = [&](const QString& yazi, const PdfYaziStili& stil) {
        return std::pair{PdfBlok::metin(yazi, stil, Qt::AlignHCenter), olcu.dogalGenislik(yazi, stil)};
    };
    for (const SinifData& sinif : siniflar) {
        // The title lines and the entries flow side by side and wrap, 8 apart both ways.
        QList<std::pair<PdfBlok, double>> ogeler{metin(sinavAd, baslik)};
        if (sinif.sinif)
            ogeler << metin(*sinif.sinif, normal);
        const int n = std::min<int>(ogrenciSayisi, int(sinif.ogrenciler.size()));
        for (int i = 0; i < n; ++i) {
            const QPicture resim =
                SinavRaporRozet::resim(dokumanTema, cap, aile, int(s + 8), SayiExtension::toStringDil(i + 1));
            const QString& ad = sinif.ogrenciler[size_t(i)].adSoyad;
            const double adW = olcu.dogalGenislik(ad, normal);
            ogeler << std::pair{PdfBlok::satir({{PdfBlok::cizim(resim, QSizeF(cap, cap), basHiza())},
                                                {PdfBlok::bosluk(adUst), PdfBlok::metin(ad, normal, basHiza())}},
                                               {cap, adW}, s / 2),
                                cap + s / 2 + adW};
        }
        bloklar << PdfBlok::kutu({PdfBlok::akis(ogeler, 8, 8), PdfBlok::bosluk(30)}, PdfBosluk{8, 8, 8, 8});
    }
    return bloklar;
}

}
