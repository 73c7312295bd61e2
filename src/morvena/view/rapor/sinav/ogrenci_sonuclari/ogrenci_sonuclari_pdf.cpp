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

OgrenciSonuclariPdf::CevapDuzen OgrenciSonuclariPdf::cevapDuzen(int64_t sinavTuru, int64_t formTuru)
{
    if (formTuru == 2 && sinavTuru == 1)
        return CevapDuzen::yirmi;
    if (formTuru == 2 && sinavTuru == 2)
        return CevapDuzen::kirkDort;
    return CevapDuzen::kirkAlti;
}

std::vector<OgrenciSonuclariPdf::TestSatiri> OgrenciSonuclariPdf::testSatirlari(
    const std::vector<size_t>& anahtarSayilari, int64_t sinavTuru)
{
    std::vector<TestSatiri> l;
    std::optional<size_t> bekleyen;
    for (size_t i = 0; i < anahtarSayilari.size(); ++i) {
        const bool son = i + 1 == anahtarSayilari.size();
        if (sinavTuru == 0 && anahtarSayilari[i] <= 15 && !son) {
            if (!bekleyen) {
                bekleyen = i;
            } else {
                l.push_back({*bekleyen, i});
                bekleyen.reset();
            }
            continue;
        }
        l.push_back({i, std::nullopt});
        if (son && bekleyen)
            l.push_back({*bekleyen, std::nullopt});
    }
    return l;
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
    if (_cevaplar)
        l << _cevaplarBolumu(o);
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

QList<PdfBlok> OgrenciSonuclariPdf::_onlukSutun(const QList<std::pair<QString, PdfYaziStili>>& hucreler,
                                               qsizetype bas, double genislik) const
{
    if (bas >= hucreler.size())
        return {};
    const qsizetype adet = std::min<qsizetype>(10, hucreler.size() - bas);
    QList<QList<PdfBlok>> sutunlar;
    QList<double> oranlar;
    for (qsizetype i = bas; i < bas + adet; ++i) {
        sutunlar << QList<PdfBlok>{PdfBlok::metin(hucreler[i].first, hucreler[i].second, Qt::AlignHCenter)};
        oranlar << kHucreGenislik;
    }
    const double kalan = genislik - kHucreGenislik * double(adet);
    if (kalan > 0) {
        sutunlar << QList<PdfBlok>{};
        oranlar << kalan;
    }
    return {PdfBlok::satir(sutunlar, oranlar)};
}

QList<PdfBlok> OgrenciSonuclariPdf::_cevaplarBolumu(const OgrenciData& o) const
{
    const DilGenel& g = DilGenel::inst();
    const Dil& dil = Dil::inst();
    const CevapDuzen duzen = cevapDuzen(_form.g, _form.f);
    const int sutunSayisi = duzen == CevapDuzen::yirmi ? 3 : duzen == CevapDuzen::kirkDort ? 5 : 6;
    const double genislik = (yazilabilirGenislik() - 8) / sutunSayisi;
    const PdfYaziStili aralikStil{9, true, false, kBaslikRenk};
    const PdfYaziStili etiketStil{9, true};
    QList<PdfBlok> l;

    QList<QList<PdfBlok>> aralik{QList<PdfBlok>{}};
    if (duzen == CevapDuzen::kirkAlti) {
        QList<std::pair<QString, PdfYaziStili>> rakamlar;
        for (int i = 1; i <= 10; ++i)
            rakamlar << std::pair{QString::number(i % 10), aralikStil};
        const QList<PdfBlok> blok = _onlukSutun(rakamlar, 0, genislik);
        aralik << blok << blok << QList<PdfBlok>{} << blok << blok;
    } else {
        for (int i = 0; i < sutunSayisi - 1; ++i)
            aralik << QList<PdfBlok>{
                PdfBlok::metin(QStringLiteral("%1-%2").arg(i * 10 + 1).arg(i * 10 + 10), aralikStil)};
    }
    l << PdfBlok::satir(aralik) << PdfBlok::bosluk(5);

    struct Hucreler {
        QString anahtarEtiket, yanitEtiket;
        QList<std::pair<QString, PdfYaziStili>> anahtar, yanit;
    };
    auto hucreler = [&](const TestData& t) {
        Hucreler h;
        const QString ad = _kisalt(t.ad);
        h.anahtarEtiket = ad + " " + _kisalt(dil.cevaplar());
        h.yanitEtiket = ad + " " + _kisalt(g.ogrenci());
        for (size_t i = 0; i < t.anahtarlar.size(); ++i) {
            const YanitData& a = t.anahtarlar[i];
            h.anahtar << std::pair{a.metin, PdfYaziStili{9}};
            const QString m = i < t.yanitlar.size() ? t.yanitlar[i].metin : QString();
            if (!a.isDogru || m.trimmed().isEmpty())
                h.yanit << std::pair{QString(), PdfYaziStili{9}};
            else if (*a.isDogru)
                h.yanit << std::pair{m, PdfYaziStili{9, false, false, kDogruRenk}};
            else
                h.yanit << std::pair{m.toLower(), PdfYaziStili{9, false, false, kYanlisRenk}};
        }
        return h;
    };
    auto etiket = [&](const QString& s) { return QList<PdfBlok>{PdfBlok::metin(s, etiketStil)}; };

    std::vector<size_t> sayilar;
    for (const TestData& t : o.testler)
        sayilar.push_back(t.anahtarlar.size());
    for (const TestSatiri& ts : testSatirlari(sayilar, _form.g)) {
        const Hucreler a = hucreler(o.testler[ts.sol]);
        QList<QList<PdfBlok>> anahtar{etiket(a.anahtarEtiket)}, yanit{etiket(a.yanitEtiket)};
        if (ts.sag) {
            const Hucreler b = hucreler(o.testler[*ts.sag]);
            anahtar << _onlukSutun(a.anahtar, 0, genislik) << _onlukSutun(a.anahtar, 10, genislik)
                    << etiket(b.anahtarEtiket) << _onlukSutun(b.anahtar, 0, genislik)
                    << _onlukSutun(b.anahtar, 10, genislik);
            yanit << _onlukSutun(a.yanit, 0, genislik) << _onlukSutun(a.yanit, 10, genislik)
                  << etiket(b.yanitEtiket) << _onlukSutun(b.yanit, 0, genislik)
                  << _onlukSutun(b.yanit, 10, genislik);
        } else {
            // Starting positions of the question columns; -1 is the empty column.
            const QList<int> bolumler = duzen == CevapDuzen::yirmi      ? QList<int>{0, 10}
                                        : duzen == CevapDuzen::kirkDort ? QList<int>{0, 10, 20, 30}
                                                                        : QList<int>{0, 10, -1, 20, 30};
            for (int bas : bolumler) {
                anahtar << (bas < 0 ? QList<PdfBlok>{} : _onlukSutun(a.anahtar, bas, genislik));
                yanit << (bas < 0 ? QList<PdfBlok>{} : _onlukSutun(a.yanit, bas, genislik));
            }
        }
        l << PdfBlok::satir(anahtar) << PdfBlok::satir(yanit) << PdfBlok::bosluk(8);
    }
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
