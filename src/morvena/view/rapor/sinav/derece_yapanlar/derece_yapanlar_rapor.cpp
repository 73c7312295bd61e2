#include "morvena/view/rapor/sinav/derece_yapanlar/derece_yapanlar_rapor.h"

#include "arayuz/ayar/dil/dil_genel.h"
#include "arayuz/io/dokuman/isolate/isolate_pdf.h"
#include "arayuz/io/helper/extension.h"
#include "arayuz/io/helper/file_helper.h"
#include "arayuz/widget/ayar/ozel/ozel_ayar_widgetlari.h"
#include "arayuz/widget/ayar/rapor/rapor_ayar_widgetlari.h"
#include "arayuz/widget/rapor/font/font_servis.h"
#include "morvena/core/dil.h"
#include "morvena/view/kagit/kagit_servis.h"
#include "morvena/view/rapor/sinav/_ortak/sinav_rapor_ayar_satirlari.h"

#include <QColor>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPicture>
#include <QSet>
#include <QVBoxLayout>

namespace sinav::derece_yapanlar {

namespace {
class DereceIsciDurdur {
public:
    explicit DereceIsciDurdur(IsolatePdf& isci) : _isci(isci) {}
    ~DereceIsciDurdur() { _isci.kill(); }
    DereceIsciDurdur(const DereceIsciDurdur&) = delete;
    DereceIsciDurdur& operator=(const DereceIsciDurdur&) = delete;

private:
    IsolatePdf& _isci;
};

QString dereceRenk(uint32_t argb) { return QColor::fromRgba(argb).name(QColor::HexRgb); }
}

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
    const SinavRaporAyarSatirlari a(*this, isDegisinceYenile);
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
    QList<DosyaData> dosyalar;
    if (tur != RaporDosyaType::pdf || !isPdf() || siniflar.empty())
        co_return dosyalar;
    IsolatePdf isci;
    DereceIsciDurdur durdur(isci);
    isci.start();
    auto f = FontServis::getByteData();
    const std::optional<QByteArray> font = co_await f;
    const QString ad = raporAd();
    const QString taban = isDosyaAdiniDetaylandir() ? getRaporlananAd() + QLatin1Char(' ') + ad : ad;
    const std::vector<SinifData> kayitlar = siniflar;
    auto yaz = [&](QString dosyaAd, std::vector<SinifData> liste) -> QCoro::Task<void> {
        DereceYapanlarPdfOlusturucu o(dokumanTema(), dokumanYonType(), font, fontSizeType(), marginType(),
                                      ogrenciSayisi(), getRaporlananAd(), std::move(liste));
        auto t = isci.getFile(o.getDokuman());
        const std::optional<QByteArray> bayt = co_await t;
        if (bayt)
            dosyalar << DosyaData::fromByteArray(dosyaAd, *bayt, QStringLiteral("pdf"));
    };
    if (isGruplarIcinFarkliDosya()) {
        QSet<QString> kullanilan;
        for (const SinifData& s : kayitlar) {
            auto t = yaz(FileHelper::ayriAd(kullanilan, taban + QLatin1Char(' ') + s.sinif.value_or(QString())), {s});
            co_await t;
        }
    } else {
        auto t = yaz(FileHelper::guvenliAd(taban), kayitlar);
        co_await t;
    }
    co_return dosyalar;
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
            l->setStyleSheet(QStringLiteral("color: %1;").arg(dereceRenk(*renk)));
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
        rozet->setStyleSheet(QStringLiteral("#rozet { background: %1; color: %2; border: 2px solid black;"
                                            " border-radius: %3px; font-size: %4px; }")
                                 .arg(dereceRenk(tema.baslikSatiriArkaPlan), dereceRenk(tema.baslikSatiriYazi))
                                 .arg(cap / 2)
                                 .arg(int(s + 8)));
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
            QPicture resim;
            {
                QPainter p(&resim);
                p.setRenderHint(QPainter::Antialiasing);
                p.setPen(QPen(Qt::black, 2));
                p.setBrush(QColor::fromRgba(dokumanTema.baslikSatiriArkaPlan));
                p.drawEllipse(QRectF(1, 1, cap - 2, cap - 2));
                QFont f(aile);
                f.setPixelSize(int(s + 8));
                p.setFont(f);
                p.setPen(QColor::fromRgba(dokumanTema.baslikSatiriYazi));
                p.drawText(QRectF(0, 0, cap, cap), Qt::AlignCenter, SayiExtension::toStringDil(i + 1));
            }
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
