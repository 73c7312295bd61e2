#include "morvena/view/rapor/sinav/girmeyenler/girmeyenler_rapor.h"

#include "arayuz/ayar/dil/dil_genel.h"
#include "arayuz/ayar/genel_ayar.h"
#include "arayuz/io/helper/extension.h"
#include "arayuz/io/helper/matematik_helper.h"
#include "arayuz/widget/ayar/ayar_widgetlari.h"
#include "arayuz/widget/ayar/ozel/ozel_ayar_widgetlari.h"
#include "arayuz/widget/ayar/rapor/rapor_ayar_widgetlari.h"
#include "morvena/core/dil.h"
#include "morvena/view/kagit/kagit_servis.h"
#include "morvena/view/rapor/_helper/morvena_rapor_ayar_widgetlari.h"
#include "morvena/view/rapor/_helper/rapor_ayar_satirlari.h"

#include <QHash>
#include <QSet>

#include <cmath>

namespace sinav::girmeyenler {

GirmeyenDataServis::GirmeyenDataServis(std::shared_ptr<KagitServis> servis) : kagitServis(std::move(servis)) {}

QCoro::Task<std::vector<SinifData>> GirmeyenDataServis::getData(bool isArtan, bool isSinifaGore, bool isTumOgrenciler,
                                                                QString siralamaTuru)
{
    co_return hesapla(isArtan, isSinifaGore, isTumOgrenciler, siralamaTuru);
}

std::vector<SinifData> GirmeyenDataServis::hesapla(bool isArtan, bool isSinifaGore, bool isTumOgrenciler,
                                                   const QString& siralamaTuru) const
{
    std::vector<SinifData> siniflar;
    if (!kagitServis || kagitServis->kagitlar.empty())
        return siniflar;
    // The first paper of each number text and the class texts the papers name; the same answers
    // as walking the papers for every student.
    QHash<QString, std::shared_ptr<KagitEntity>> numaralar;
    QSet<QString> sinifAdlari;
    for (const KagitPtr& k : kagitServis->kagitlar) {
        if (!k)
            continue;
        sinifAdlari.insert(k->e.value_or(QString()));
        if (!k->f.isEmpty() && !numaralar.contains(k->f))
            numaralar.insert(k->f, k);
    }
    auto getSinif = [&siniflar](const std::optional<QString>& ad) -> SinifData& {
        for (SinifData& s : siniflar)
            if (s.sinifAd == ad)
                return s;
        return siniflar.emplace_back(SinifData{ad, {}});
    };
    for (const OgrenciPtr& o : kagitServis->ogrenciler) {
        if (!o || !sinifAdlari.contains(o->f.value_or(QString())))
            continue;
        const auto bulunan = numaralar.constFind(QString::number(o->e));
        std::shared_ptr<KagitEntity> kagit = bulunan == numaralar.constEnd() ? nullptr : bulunan.value();
        if (kagit && !isTumOgrenciler)
            continue;
        getSinif(isSinifaGore ? std::optional<QString>(o->f.value_or(QString())) : std::nullopt)
            .ogrenciler.push_back(GirmeyenData{std::move(kagit), o});
    }
    const bool ad = siralamaTuru == QLatin1String("1");
    if (ad || siralamaTuru == QLatin1String("2")) {
        ListeExtension::sirala(
            siniflar,
            [](const SinifData& a, const SinifData& b) {
                return a.sinifAd.value_or(QString()).compare(b.sinifAd.value_or(QString()));
            },
            isArtan);
        for (SinifData& s : siniflar)
            ListeExtension::sirala(
                s.ogrenciler,
                [ad](const GirmeyenData& a, const GirmeyenData& b) {
                    if (ad)
                        return a.ogrenci->d.compare(b.ogrenci->d);
                    return a.ogrenci->e < b.ogrenci->e ? -1 : (b.ogrenci->e < a.ogrenci->e ? 1 : 0);
                },
                isArtan);
    }
    return siniflar;
}

GirmeyenlerRapor::GirmeyenlerRapor(std::shared_ptr<KagitServis> servis) : kagitServis(servis), dataServis(std::move(servis))
{
}

QString GirmeyenlerRapor::raporAd() const { return Dil::inst().sinavaGirmeyenler(); }

QString GirmeyenlerRapor::getRaporlananAd() const
{
    return kagitServis && kagitServis->sinav ? kagitServis->sinav->c : QString();
}

AyarWidgetListe GirmeyenlerRapor::getDataAyarlari(bool isDegisinceYenile)
{
    const RaporAyarSatirlari a(*this, isDegisinceYenile);
    return {
        a.siralama({{SiralamaTuru::ad, true}, {SiralamaTuru::numara, true}}),
        a.siralamaYon(),
        a.gruplandirma(),
        new SwitchAyarWidget(isTumOgrenciler(), Dil::inst().tumOgrenciler(),
                             a.sonra<bool>([this](bool v) { setIsTumOgrenciler(v); })),
        a.ondalikBasamak(),
    };
}

QCoro::Task<void> GirmeyenlerRapor::setIcerik()
{
    return _siraylaOlustur([this] { return _icerik(); });
}

QCoro::Task<void> GirmeyenlerRapor::_icerik()
{
    auto g = dataServis.getData(isArtan(), gruplandirmaType() == 1, isTumOgrenciler(), siralamaTuru());
    const std::vector<SinifData> siniflar = co_await g;
    tablolar.ata(getTablolar(siniflar));
}

std::vector<TabloData> GirmeyenlerRapor::getTablolar(const std::vector<SinifData>& siniflar) const
{
    std::vector<TabloData> l;
    for (const SinifData& s : siniflar)
        l.push_back(getTablo(s));
    return l;
}

TabloData GirmeyenlerRapor::getTablo(const SinifData& sinif) const
{
    const DilGenel& g = DilGenel::inst();
    const Dil& dil = Dil::inst();
    const bool tum = isTumOgrenciler();
    const int d = ondalikliSayiBasamakAded();
    TabloData t;
    t.baslikEkle(dil.sinif(), sinif.sinifAd);
    QStringList baslik{g.no(), dil.sinif(), g.ogrenciNumara(), g.adSoyad()};
    t.hizalamalar = {HizalamaType::orta, HizalamaType::orta, HizalamaType::orta, HizalamaType::sol};
    if (tum) {
        baslik << g.puan();
        t.hizalamalar << HizalamaType::orta;
    }
    t.satirlar.append(baslik);
    int sira = 0;
    for (const GirmeyenData& o : sinif.ogrenciler) {
        QStringList satir{SayiExtension::toStringDil(++sira), o.ogrenci->f.value_or(QString()),
                          SayiExtension::toStringDil(o.ogrenci->e), o.ogrenci->d};
        if (tum) {
            if (!o.kagit) {
                satir << QStringLiteral("-");
            } else {
                double toplam = 0;
                for (const SonucEntity& s : o.kagit->sonuclar)
                    toplam += s.m;
                // Shortest form, a whole value keeping ".0" also at 0 decimals.
                satir << SayiExtension::toStringDil(std::isfinite(toplam) ? MatematikHelper::yuvarla(toplam, d) : 0.0);
            }
        }
        t.satirlar.append(satir);
    }
    return t;
}

}
