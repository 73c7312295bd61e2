#include "morvena/view/rapor/sinav/ogrenci_sonuclari/ogrenci_sonuclari_pdf.h"

#include "arayuz/ayar/dil/dil_genel.h"
#include "arayuz/io/helper/extension.h"
#include "morvena/core/dil.h"

#include <QPainter>
#include <QPicture>

namespace sinav::ogrenci_sonuclari {

OgrenciSonuclariPdf::OgrenciSonuclariPdf(int harfSayisi, DokumanTema tema, int dokumanYonType,
                                         std::optional<QByteArray> fontData, int fontSizeType, QString headerSag,
                                         QString headerSol, bool isCevaplarGoster, bool isGrafikGoster,
                                         bool isKazanimAnalizGoster, bool isKazanimGoster, int marginType, int ondalik,
                                         const OptikFormEntity& optikForm, const std::vector<SinifData>& siniflar,
                                         std::optional<QByteArray> optikFormResmi)
    : PdfOlusturucuBase(fontSizeType, dokumanYonType, std::move(fontData), false, marginType, tema,
                        Secenekler{headerSol, headerSag, std::nullopt, std::nullopt}),
      _harf(harfSayisi), _cevaplar(isCevaplarGoster), _grafikVar(isGrafikGoster),
      _kazanimAnaliz(isKazanimAnalizGoster), _kazanim(isKazanimGoster), _ondalik(ondalik), _form(optikForm),
      _siniflar(siniflar), _resim(std::move(optikFormResmi))
{
}

std::pair<double, double> OgrenciSonuclariPdf::aralikVeGrafik(const std::vector<SinifData>& siniflar, int64_t tur)
{
    const bool sik = tur == 3 || (!siniflar.empty() && !siniflar.front().ogrenciler.empty() &&
                                  siniflar.front().ogrenciler.front().testler.size() > 5);
    return sik ? std::pair{20.0, 120.0} : std::pair{40.0, 160.0};
}

QString OgrenciSonuclariPdf::_sayi(double v) const { return SayiExtension::toStringDilFix(v, _ondalik); }

QString OgrenciSonuclariPdf::_kisalt(const QString& s) const
{
    return _harf == -1 ? s : StringExtension::kisalt(s, _harf);
}

QList<PdfBlok> OgrenciSonuclariPdf::icerik()
{
    QList<PdfBlok> l;
    const auto [aralik, grafik] = aralikVeGrafik(_siniflar, _form.g);
    bool ilk = true;
    for (const SinifData& s : _siniflar)
        for (const OgrenciData& o : s.ogrenciler) {
            if (!ilk)
                l << PdfBlok::sayfaSonu();
            ilk = false;
            l << PdfBlok::kutu(_kart(o, aralik, grafik), PdfBosluk{4, 4, 4, 4});
            if (_resim) {
                l << PdfBlok::sayfaSonu();
                l << getResim(*_resim);
            }
        }
    return l;
}

PdfBlok OgrenciSonuclariPdf::_bilgiSatiri(const QStringList& basliklar, const QStringList& degerler) const
{
    QList<QList<PdfBlok>> sutunlar;
    for (int i = 0; i < basliklar.size(); ++i)
        sutunlar << QList<PdfBlok>{PdfBlok::metin(basliklar[i], PdfYaziStili{11, false, false, kBaslikRenk}),
                                   PdfBlok::metin(i < degerler.size() ? degerler[i] : QString(), PdfYaziStili{14})};
    return PdfBlok::satir(sutunlar);
}

QList<PdfBlok> OgrenciSonuclariPdf::_kart(const OgrenciData& o, double aralik, double grafik) const
{
    const DilGenel& g = DilGenel::inst();
    const Dil& dil = Dil::inst();
    const int64_t tur = _form.g;
    QList<PdfBlok> l;
    const QString ad = o.adSoyad.value_or(QString());
    const QString sinif = o.sinif.value_or(QString());
    const QString numara = o.numara.value_or(QString());
    const size_t puanSayisi = o.denemePuanlari.size();
    if (puanSayisi == 0 || tur == 1) {
        l << _bilgiSatiri({g.adSoyad(), dil.sinif(), g.numara()}, {ad, sinif, numara}) << PdfBlok::bosluk(6);
        l << _bilgiSatiri({g.net(), puanSayisi == 0 ? g.puan() : o.denemePuanlari[0].ad, g.siralama()},
                          {_sayi(o.toplamNet), _sayi(puanSayisi == 0 ? o.toplamPuan : o.denemePuanlari[0].puan),
                           o.siralama});
    } else if (puanSayisi == 1) {
        l << _bilgiSatiri({g.adSoyad(), dil.sinif(), g.numara(), g.siralama()}, {ad, sinif, numara, o.siralama})
          << PdfBlok::bosluk(6);
        const bool diploma = tur == 2 || tur == 4;
        QStringList b{g.net(), o.denemePuanlari[0].ad}, d{_sayi(o.toplamNet), _sayi(o.denemePuanlari[0].puan)};
        if (!o.yerlestirmePuanlari.empty()) {
            b << o.yerlestirmePuanlari[0].ad;
            d << _sayi(o.yerlestirmePuanlari[0].puan);
        }
        b << (diploma ? QStringLiteral("Diploma Puanı") : QString());
        d << (diploma ? _sayi(o.diplomaPuani) : QString());
        l << _bilgiSatiri(b, d);
    } else {
        l << _bilgiSatiri({g.adSoyad(), QString(), dil.sinif(), g.numara(), g.net(), g.siralama()},
                          {ad, QString(), sinif, numara, _sayi(o.toplamNet), o.siralama})
          << PdfBlok::bosluk(6);
        QStringList b, d;
        for (const DenemePuanData& p : o.denemePuanlari)
            b << p.ad, d << _sayi(p.puan);
        for (const DenemePuanData& p : o.yerlestirmePuanlari)
            b << p.ad, d << _sayi(p.puan);
        l << _bilgiSatiri(b, d);
    }
    l << PdfBlok::bosluk(6);
    if (tur == 3) {
        l << PdfBlok::cizgi(1, kBaslikRenk);
        const PdfYaziStili stil{11, false, false, kBaslikRenk};
        const QStringList b{"TYT", "Türkçe", "Sosyal", "Matematik ", "Fen", "Diploma Puanı"};
        const QStringList d{QString(), _sayi(o.tytTurkceNet), _sayi(o.tytSosyalNet), _sayi(o.tytMatematikNet),
                            _sayi(o.tytFenNet), _sayi(o.diplomaPuani)};
        QList<QList<PdfBlok>> sutunlar;
        for (int i = 0; i < b.size(); ++i)
            sutunlar << QList<PdfBlok>{PdfBlok::metin(b[i], stil), PdfBlok::metin(d[i], stil)};
        l << PdfBlok::satir(sutunlar) << PdfBlok::bosluk(15);
    }
    QList<QStringList> tablo{{g.sira(), dil.ders(), dil.dogru(), dil.yanlis(), dil.bos(), g.net(), g.siralama()}};
    int sira = 0;
    for (const DersData& d : o.dersler)
        tablo << QStringList{SayiExtension::toStringDil(++sira), _kisalt(d.ad.value_or(QString())),
                             SayiExtension::toStringDil(d.dogru), SayiExtension::toStringDil(d.yanlis),
                             SayiExtension::toStringDil(d.bos), _sayi(d.net), d.siralama.value_or(QString())};
    QMap<int, Qt::Alignment> hiza;
    for (int i = 0; i < 7; ++i)
        hiza[i] = i == 1 ? basHiza() : Qt::AlignHCenter;
    l << getTablo(tablo, hiza) << PdfBlok::bosluk(aralik);
    if (_grafikVar && !o.dersler.empty())
        l << _grafik(o, grafik) << PdfBlok::bosluk(aralik);
    if (_cevaplar) {
        for (const TestData& t : o.testler) {
            l << PdfBlok::metin(_kisalt(t.ad), PdfYaziStili{11, true, false, kBaslikRenk});
            QList<std::pair<QString, PdfYaziStili>> anahtar, yanit;
            for (const YanitData& y : t.anahtarlar)
                anahtar << std::pair{y.metin, PdfYaziStili{9}};
            for (size_t i = 0; i < t.yanitlar.size(); ++i) {
                PdfYaziStili s{9};
                QString m = t.yanitlar[i].metin;
                if (i < t.anahtarlar.size() && t.anahtarlar[i].isDogru) {
                    s.renk = *t.anahtarlar[i].isDogru ? kDogruRenk : kYanlisRenk;
                    if (!*t.anahtarlar[i].isDogru)
                        m = m.toLower();
                }
                yanit << std::pair{m.trimmed().isEmpty() ? QStringLiteral("-") : m, s};
            }
            l << PdfBlok::sarma(anahtar, 4, 2) << PdfBlok::sarma(yanit, 4, 2) << PdfBlok::bosluk(6);
        }
    }
    auto satirlar = [&](const std::vector<std::pair<QString, QStringList>>& m, const QString& baslik) {
        l << PdfBlok::metin(baslik, PdfYaziStili{11, true, false, kBaslikRenk});
        for (const auto& [ders, liste] : m) {
            if (liste.isEmpty())
                continue;
            l << PdfBlok::metin(ders, PdfYaziStili{10, true});
            for (const QString& s : liste)
                l << PdfBlok::metin(s, PdfYaziStili{9});
        }
        l << PdfBlok::bosluk(6);
    };
    if (_kazanim)
        satirlar(o.kazanimlar, dil.kazanim());
    if (_kazanimAnaliz)
        satirlar(o.kazanimAnalizleri, dil.kazanimAnaliz());
    return l;
}

PdfBlok OgrenciSonuclariPdf::_grafik(const OgrenciData& o, double yukseklik) const
{
    const double genislik = yazilabilirGenislik() - 8;
    QPicture resim;
    QPainter p(&resim);
    const double alt = yukseklik - 14;
    const double grup = genislik / double(o.dersler.size());
    const double cubuk = std::min(grup / 3.0, 30.0);
    for (size_t i = 0; i < o.dersler.size(); ++i) {
        const DersData& d = o.dersler[i];
        const double x = grup * double(i) + (grup - 2 * cubuk) / 2;
        const double hd = alt * d.dogruYuzde() / 100.0;
        const double hy = alt * d.yanlisYuzde() / 100.0;
        p.fillRect(QRectF(x, alt - hd, cubuk, hd), QColor::fromRgba(kDogruRenk));
        p.fillRect(QRectF(x + cubuk, alt - hy, cubuk, hy), QColor::fromRgba(kYanlisRenk));
        p.setPen(QColor::fromRgba(kBaslikRenk));
        p.drawText(QRectF(grup * double(i), alt, grup, 14), Qt::AlignCenter, _kisalt(d.ad.value_or(QString())));
    }
    p.setPen(QColor::fromRgba(kBaslikRenk));
    p.drawLine(QPointF(0, alt), QPointF(genislik, alt));
    p.end();
    return PdfBlok::cizim(resim, QSizeF(genislik, yukseklik));
}

}
