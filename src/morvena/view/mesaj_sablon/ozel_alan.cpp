#include "morvena/view/mesaj_sablon/ozel_alan.h"

#include "arayuz/ayar/dil/dil_genel.h"
#include "arayuz/ayar/genel_ayar.h"
#include "arayuz/core/zaman_helper.h"
#include "arayuz/widget/dialog/liste_dialog.h"
#include "morvena/core/dil.h"
#include "morvena/view/cevap/cevap_servis.h"

#include <array>
#include <cmath>
#include <utility>

namespace {

// Recognition order; the earlier of two equal labels wins.
constexpr std::array<OzelAlanType, 17> ozelAlanTanimaSirasi{
    OzelAlanType::adSoyad,        OzelAlanType::sinif,
    OzelAlanType::numara,         OzelAlanType::sinavTarihi,
    OzelAlanType::guncellemeTarihi, OzelAlanType::sinavAdi,
    OzelAlanType::dogru,          OzelAlanType::yanlis,
    OzelAlanType::bos,            OzelAlanType::net,
    OzelAlanType::puan,           OzelAlanType::siralama,
    OzelAlanType::sinavaKatilanOgrenciSayisi, OzelAlanType::dersNetleriOzet,
    OzelAlanType::dersNetleriDetayli, OzelAlanType::kazanimAnaliz,
    OzelAlanType::soruSayisi,
};

// Order of the insertion dialog.
constexpr std::array<OzelAlanType, 17> ozelAlanDialogSirasi{
    OzelAlanType::adSoyad,        OzelAlanType::sinif,
    OzelAlanType::numara,         OzelAlanType::sinavTarihi,
    OzelAlanType::guncellemeTarihi, OzelAlanType::sinavAdi,
    OzelAlanType::dogru,          OzelAlanType::yanlis,
    OzelAlanType::bos,            OzelAlanType::net,
    OzelAlanType::puan,           OzelAlanType::siralama,
    OzelAlanType::sinavaKatilanOgrenciSayisi, OzelAlanType::soruSayisi,
    OzelAlanType::dersNetleriOzet, OzelAlanType::dersNetleriDetayli,
    OzelAlanType::kazanimAnaliz,
};

QString ozelAlanNormal(QString kelime)
{
    kelime.replace(QLatin1Char('_'), QLatin1Char(' '));
    return kelime.toLower();
}

QString ozelAlanDilRakam(const QString& metin) { return GenelAyar::inst().toStringDil(metin); }

QString ozelAlanSabit(double deger, int ondalik)
{
    if (std::isnan(deger))
        deger = 0.0;
    return ozelAlanDilRakam(QString::number(deger, 'f', ondalik));
}

using OzelAlanEtiketleri = std::vector<std::pair<QString, OzelAlanType>>;

// The normalised written form of every placeholder and then of the older tags.
OzelAlanEtiketleri ozelAlanEtiketleri()
{
    OzelAlanEtiketleri etiketler;
    for (OzelAlanType t : ozelAlanTanimaSirasi)
        etiketler.emplace_back(ozelAlanNormal(QStringLiteral("#") + OzelAlan::etiket(t)), t);
    etiketler.emplace_back(ozelAlanNormal(QStringLiteral("#Sınav_Adı")), OzelAlanType::sinavAdi);
    etiketler.emplace_back(ozelAlanNormal(QStringLiteral("#Sınava_Katılan_Öğrenci_Sayısı")),
                           OzelAlanType::sinavaKatilanOgrenciSayisi);
    etiketler.emplace_back(ozelAlanNormal(QStringLiteral("#Numara")), OzelAlanType::numara);
    return etiketler;
}

std::optional<OzelAlanType> ozelAlanBul(const OzelAlanEtiketleri& etiketler, const QString& kelime)
{
    const QString n = ozelAlanNormal(kelime);
    for (const auto& [e, t] : etiketler)
        if (e == n)
            return t;
    return std::nullopt;
}

// Splits at U+0020, fills each placeholder with `deger` and trims the joined text.
template <class F>
QString ozelAlanDoldur(const QString& sablon, F&& deger)
{
    // Labels read once per fill.
    const OzelAlanEtiketleri etiketler = ozelAlanEtiketleri();
    QString sonuc;
    for (const QString& kelime : sablon.split(QLatin1Char(' '))) {
        sonuc += QLatin1Char(' ');
        const std::optional<OzelAlanType> tur =
            kelime.startsWith(QLatin1Char('#')) ? ozelAlanBul(etiketler, kelime) : std::nullopt;
        sonuc += tur ? deger(*tur) : kelime;
    }
    return sonuc.trimmed();
}

}

QString toString(OzelAlanType tur)
{
    static const std::array<const char*, 17> adlar{
        "adSoyad", "sinif", "numara", "sinavTarihi", "sinavAdi", "dogru", "yanlis", "bos", "net", "puan",
        "siralama", "sinavaKatilanOgrenciSayisi", "guncellemeTarihi", "dersNetleriOzet", "dersNetleriDetayli",
        "kazanimAnaliz", "soruSayisi"};
    return QStringLiteral("OzelAlanType.") + QString::fromLatin1(adlar[size_t(tur)]);
}

QString OzelAlan::getEtiket(const QString& etiket)
{
    QString s = etiket;
    s.replace(QLatin1Char(' '), QLatin1Char('_'));
    return QStringLiteral("#") + s;
}

QString OzelAlan::etiket(OzelAlanType tur)
{
    const Dil& d = Dil::inst();
    const DilGenel& g = DilGenel::inst();
    switch (tur) {
    case OzelAlanType::adSoyad: return g.adSoyad();
    case OzelAlanType::sinif: return d.sinif();
    case OzelAlanType::numara: return g.ogrenciNumara();
    case OzelAlanType::sinavTarihi: return g.itemTarihi(d.sinav());
    case OzelAlanType::sinavAdi: return g.itemAd(d.sinav());
    case OzelAlanType::dogru: return d.dogru();
    case OzelAlanType::yanlis: return d.yanlis();
    case OzelAlanType::bos: return d.bos();
    case OzelAlanType::net: return g.net();
    case OzelAlanType::puan: return g.puan();
    case OzelAlanType::siralama: return g.siralama();
    case OzelAlanType::sinavaKatilanOgrenciSayisi: return g.itemSayisi(g.ogrenci());
    case OzelAlanType::guncellemeTarihi: return g.itemTarihi(g.guncelleme());
    case OzelAlanType::dersNetleriOzet: return d.dersSonuclariOzet();
    case OzelAlanType::dersNetleriDetayli: return d.dersSonuclariDetayli();
    case OzelAlanType::kazanimAnaliz: return d.kazanimAnaliz();
    case OzelAlanType::soruSayisi: return g.itemSayisi(d.soru());
    }
    return {};
}

std::optional<OzelAlanType> OzelAlan::getOzelAlanType(const QString& kelime)
{
    return ozelAlanBul(ozelAlanEtiketleri(), kelime);
}

QString OzelAlan::ikiOndalik(double deger)
{
    if (!std::isfinite(deger))
        deger = 0.0;
    double r = std::round(deger * 100.0) / 100.0;
    if (r == 0.0)
        r = 0.0;
    QString s = QString::number(r, 'f', QLocale::FloatingPointShortest);
    if (!s.contains(QLatin1Char('.')))
        s += QStringLiteral(".0");
    return ozelAlanDilRakam(s);
}

QString OzelAlan::getMesaj(const CevapServis& cevapServis, const QString& sablon, const KagitEntity& kagit,
                           const KazanimAnalizHaritasi* kazanimlar, const SinavEntity& sinav,
                           const SinavGrupEntity* sinavGrup, int64_t siralama, int64_t katilimciSayisi)
{
    const Dil& d = Dil::inst();
    const DilGenel& g = DilGenel::inst();
    const QString nl = QStringLiteral("\n");
    const bool deneme = cevapServis.optikForm.f == 2 && cevapServis.optikForm.g != 0;
    const auto dersAdi = [&](int64_t dersId) {
        if (dersId > 0)
            for (const auto& ders : cevapServis.dersler)
                if (ders && ders->a == dersId && !ders->c.isEmpty())
                    return ders->c;
        return d.ders();
    };
    int64_t dogru = 0, yanlis = 0, bos = 0;
    double net = 0.0, puan = 0.0;
    for (const SonucEntity& s : kagit.sonuclar) {
        dogru += s.g;
        yanlis += s.h;
        bos += s.k;
        net += s.l;
        puan += s.m;
    }
    return ozelAlanDoldur(sablon, [&](OzelAlanType t) -> QString {
        switch (t) {
        case OzelAlanType::adSoyad: return kagit.d;
        case OzelAlanType::sinif: return kagit.e.value_or(QString());
        case OzelAlanType::numara: return kagit.f;
        case OzelAlanType::sinavTarihi: return ZamanHelper::getTarihKisaFromTimeSpan(sinav.l);
        case OzelAlanType::guncellemeTarihi: return ZamanHelper::getTarihKisaFromTimeSpan(sinav.b);
        case OzelAlanType::sinavAdi: return sinavGrup ? sinavGrup->c + QStringLiteral("-") + sinav.c : sinav.c;
        case OzelAlanType::dogru: return QString::number(dogru);
        case OzelAlanType::yanlis: return QString::number(yanlis);
        case OzelAlanType::bos: return QString::number(bos);
        case OzelAlanType::net: return ikiOndalik(net);
        case OzelAlanType::puan: {
            if (kagit.denemePuanlari.empty())
                return ikiOndalik(puan);
            QString s = nl;
            for (const auto* liste : {&kagit.denemePuanlari, &kagit.yerlestirmePuanlari})
                for (const DenemePuanData& p : *liste)
                    s += p.ad + QStringLiteral(":") + ikiOndalik(p.puan) + nl;
            return s;
        }
        case OzelAlanType::siralama: return QString::number(siralama);
        case OzelAlanType::sinavaKatilanOgrenciSayisi: return QString::number(katilimciSayisi);
        case OzelAlanType::soruSayisi: return ozelAlanDilRakam(QString::number(cevapServis.getToplamSoruSayisi()));
        case OzelAlanType::dersNetleriOzet: {
            QString s = nl;
            for (const SonucEntity& r : kagit.sonuclar) {
                s += dersAdi(r.e) + QStringLiteral(" ") + g.net() + QStringLiteral(" : ") + ozelAlanSabit(r.l, 1) + nl;
                if (!deneme)
                    s += g.puan() + QStringLiteral(" : ") + ozelAlanSabit(r.m, 1) + nl;
            }
            return s;
        }
        case OzelAlanType::dersNetleriDetayli: {
            QString s;
            for (const SonucEntity& r : kagit.sonuclar) {
                s += nl + dersAdi(r.e) + nl;
                s += d.dogru() + QStringLiteral(" : ") + ozelAlanSabit(double(r.g), 0) + nl;
                s += d.yanlis() + QStringLiteral(" : ") + ozelAlanSabit(double(r.h), 0) + nl;
                s += d.bos() + QStringLiteral(" : ") + ozelAlanSabit(double(r.k), 0) + nl;
                s += g.net() + QStringLiteral(" : ") + ozelAlanSabit(r.l, 1) + nl;
                if (!deneme)
                    s += g.puan() + QStringLiteral(" : ") + ozelAlanSabit(r.m, 1) + nl;
            }
            return s;
        }
        case OzelAlanType::kazanimAnaliz: {
            if (!kazanimlar)
                return {};
            QString s;
            for (const auto& [ders, satirlar] : *kazanimlar) {
                if (!satirlar)
                    continue;
                s += nl + nl + ders + nl;
                for (const QString& satir : *satirlar)
                    s += satir + nl;
            }
            if (!s.isEmpty())
                s += nl;
            return s;
        }
        }
        return {};
    });
}

QString OzelAlan::getMesajOgrenci(const QString& sablon, const OgrenciEntity& ogrenci)
{
    return ozelAlanDoldur(sablon, [&](OzelAlanType t) -> QString {
        switch (t) {
        case OzelAlanType::adSoyad: return ogrenci.d;
        case OzelAlanType::sinif: return ogrenci.f.value_or(QString());
        case OzelAlanType::numara: return ozelAlanDilRakam(QString::number(ogrenci.e));
        default: return {};
        }
    });
}

QCoro::Task<std::optional<QString>> OzelAlan::ozelAlanEkleDialog()
{
    MenuElemanListe satirlar;
    for (OzelAlanType t : ozelAlanDialogSirasi)
        satirlar << MenuEleman::yeni(int(t), etiket(t));
    auto d = ListeDialog::radioDialog(DilGenel::inst().itemEkle(Dil::inst().ozelAlan()), satirlar);
    MenuElemanPtr secilen = co_await d;
    if (!secilen)
        co_return std::nullopt;
    co_return getEtiket(secilen->baslik);
}
