/*
 * Builds the course -> class -> exam tree from the comparison's exams, papers and results, lets
 * each course compute its figures, then sorts by the requested key. While the tree grows, nodes
 * are found through positions kept in side indexes, since a growing vector may move its elements.
 * The tree is assembled in a local list and moved into `dersler` at the end. getData wraps the
 * same synchronous build in a coroutine and hands out a pointer to that member.
 */
#include "morvena/view/rapor/sinavlar/net/_hesap/net_data_servis.h"

#include "arayuz/io/helper/extension.h"
#include "morvena/view/rapor/_helper/karsilastirma_servis.h"
#include "morvena/view/rapor/sinavlar/_helper/sinav_sonuc_hesap.h"

#include <QHash>

#include <optional>
#include <unordered_map>

namespace sinavlar::net {

namespace {

// Where each node of the tree under construction sits, so that a result finds its course,
// class and exam at constant cost while the nodes keep the order they were first met in.
struct NetDataSinifIndis {
    // Exam uid to the exam's position in the class's own `sinavlar`.
    std::unordered_map<int64_t, size_t> sinavlar;
};
// Mirrors one DersData: `siniflar` here must keep the length and order of the course's `siniflar`,
// so both are appended in the same step.
struct NetDataDersIndis {
    QHash<QString, size_t> adli;
    // None needs its own slot: as a hash key, a null QString equals an empty one, and the class
    // with empty text must stay a separate node.
    std::optional<size_t> adsiz;
    std::vector<NetDataSinifIndis> siniflar;
};

int netDataDersAdKiyas(const DersData& a, const DersData& b) { return SinavSonucHesap::metinKiyas(a.dersAd, b.dersAd); }

}

NetDataServis::NetDataServis(std::shared_ptr<const KarsilastirmaServis> servis) : karsilastirmaServis(std::move(servis))
{
}

std::vector<DersData>& NetDataServis::olustur(bool isArtan, bool isGruplandir, bool isNegatifPuanSifirla,
                                              const QString& siralamaTuru)
{
    std::vector<DersData> yeni;
    if (!karsilastirmaServis) {
        dersler = std::move(yeni);
        return dersler;
    }
    const KarsilastirmaServis& ks = *karsilastirmaServis;
    std::unordered_map<int64_t, size_t> dersIndis;
    std::vector<NetDataDersIndis> indisler;

    for (const SinavBilgi& bilgi : ks.sinavBilgileri) {
        if (!bilgi.sinav)
            continue;
        const SinavEntity& sinav = *bilgi.sinav;
        for (const KagitPtr& kagit : bilgi.kagitlar) {
            if (!kagit)
                continue;
            // With grouping off, all papers go to the none class, so a course gets a single class
            // node.
            const std::optional<QString> sinif = isGruplandir ? kagit->e : std::nullopt;
            for (const SonucEntity& sonuc : kagit->sonuclar) {
                // The current size is the position a new course will take: with two courses
                // stored, a third uid gets 2 and push_back places it there. For a known uid the
                // stored position stays unchanged.
                auto [dIt, dYeni] = dersIndis.try_emplace(sonuc.e, yeni.size());
                if (dYeni) {
                    DersData d;
                    d.dersUid = sonuc.e;
                    if (const DersPtr ders = ks.getDersEntity(sonuc.e))
                        d.dersAd = ders->c;
                    yeni.push_back(std::move(d));
                    indisler.emplace_back();
                }
                // These references are taken after the push_back above, which may move the
                // elements; they hold for this result only.
                DersData& ders = yeni[dIt->second];
                NetDataDersIndis& di = indisler[dIt->second];

                std::optional<size_t> sIndis;
                if (sinif) {
                    if (const auto it = di.adli.constFind(*sinif); it != di.adli.cend())
                        sIndis = *it;
                } else {
                    sIndis = di.adsiz;
                }
                if (!sIndis) {
                    sIndis = ders.siniflar.size();
                    SinifData s;
                    s.sinifAd = sinif;
                    ders.siniflar.push_back(std::move(s));
                    di.siniflar.emplace_back();
                    if (sinif)
                        di.adli.insert(*sinif, *sIndis);
                    else
                        di.adsiz = sIndis;
                }
                SinifData& sinifData = ders.siniflar[*sIndis];

                // Keyed by exam uid, so the papers of one class in one exam add up in a single
                // SinavData.
                auto [eIt, eYeni] = di.siniflar[*sIndis].sinavlar.try_emplace(sinav.a, sinifData.sinavlar.size());
                if (eYeni) {
                    SinavData e;
                    e.sinavUid = sinav.a;
                    e.sinavAd = sinav.c;
                    e.sinavTarih = QDateTime::fromSecsSinceEpoch(sinav.l, Qt::UTC);
                    const auto p = bilgi.dersPuanlari.find(sonuc.e);
                    e.toplamPuan = p == bilgi.dersPuanlari.end() ? 0.0 : p->second;
                    sinifData.sinavlar.push_back(std::move(e));
                }
                SinavData& sinavData = sinifData.sinavlar[eIt->second];
                // Net and points pass the negative handling one result at a time, before summing:
                // if -2 becomes 0, the nets -2 and 5 add 5 to the total, not 3.
                sinavData.ekle(double(sonuc.g), double(sonuc.h), double(sonuc.k),
                               DoubleExtension::toNegatifSifirla(sonuc.l, isNegatifPuanSifirla),
                               DoubleExtension::toNegatifSifirla(sonuc.m, isNegatifPuanSifirla));
            }
        }
    }

    // Must run before the sorting below, because key "3" compares the `puanYuzde` computed here.
    // The exam numbers set on the way travel with their exams when these are reordered.
    for (DersData& d : yeni)
        d.hesapla();

    // Both keys order the courses by name; they differ in what the classes and exams below are
    // sorted by.
    if (siralamaTuru == QLatin1String("1") || siralamaTuru == QLatin1String("5")) {
        ListeExtension::sirala(yeni, netDataDersAdKiyas, isArtan);
        for (DersData& d : yeni) {
            if (siralamaTuru == QLatin1String("1"))
                d.siralaAd(isArtan);
            else
                d.siralaTarih(isArtan);
        }
    } else if (siralamaTuru == QLatin1String("3")) {
        ListeExtension::sirala(
            yeni, [](const DersData& a, const DersData& b) { return SinavSonucHesap::kiyas(a.puanYuzde, b.puanYuzde); },
            isArtan);
        for (DersData& d : yeni)
            d.siralaPuan(isArtan);
    }
    dersler = std::move(yeni);
    return dersler;
}

QCoro::Task<std::vector<DersData>*> NetDataServis::getData(bool isArtan, bool isGruplandir, bool isNegatifPuanSifirla,
                                                           QString siralamaTuru)
{
    // The build is complete before the co_return. The pointer refers to the `dersler` member, so
    // it lasts as long as this service, and the next build changes what it shows. The sort key is
    // taken by value so that the coroutine frame owns it.
    std::vector<DersData>* sonuc = &olustur(isArtan, isGruplandir, isNegatifPuanSifirla, siralamaTuru);
    co_return sonuc;
}

}
