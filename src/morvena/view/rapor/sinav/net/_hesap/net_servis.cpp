/*
 * Builds the net tree from the exam's papers. olustur empties the tree, files each paper result
 * under its course and class through _getDers and _getSinifData, optionally adds z and T scores,
 * computes the totals and finally sorts. The sort comes last because it compares computed
 * percentages and averages. The tree lives in the service, and callers get a reference or pointer
 * to it, so the next build replaces what they hold.
 */
#include "morvena/view/rapor/sinav/net/_hesap/net_servis.h"

#include "arayuz/ayar/dil/dil_genel.h"
#include "arayuz/io/helper/extension.h"
#include "arayuz/io/helper/matematik_helper.h"
#include "morvena/core/dil.h"
#include "morvena/view/cevap/cevap_servis.h"
#include "morvena/view/kagit/kagit_servis.h"

namespace sinav::net {

NetServis::NetServis(std::shared_ptr<KagitServis> servis) : kagitServis(std::move(servis)) {}

void NetServis::_listeyiTemizle()
{
    for (DersData& d : dersler) {
        for (SinifData& s : d.siniflar)
            s.ogrenciler.clear();
        d.siniflar.clear();
    }
    dersler.clear();
}

// Finds the course or appends it, so courses keep the order of first appearance. The returned
// reference holds only until another course is appended, since the vector may then move its
// elements.
DersData& NetServis::_getDers(int64_t dersUid)
{
    for (DersData& d : dersler)
        if (d.id == dersUid)
            return d;
    DersData yeni;
    yeni.id = dersUid;
    // Without a course record, a positive id gets the itemSilindi text as its name, while id 0
    // keeps no name.
    if (const DersPtr ders = kagitServis->cevapServis ? kagitServis->cevapServis->getDersEntity(dersUid) : nullptr)
        yeni.ad = ders->c;
    else if (dersUid > 0)
        yeni.ad = DilGenel::inst().itemSilindi(Dil::inst().ders());
    dersler.push_back(std::move(yeni));
    return dersler.back();
}

// Two absent class names compare equal, so all students without a class share one group. The
// reference is valid until the next class is added to this course.
SinifData& NetServis::_getSinifData(DersData& ders, const std::optional<QString>& sinif)
{
    for (SinifData& s : ders.siniflar)
        if (s.ad == sinif)
            return s;
    SinifData yeni;
    yeni.ad = sinif;
    ders.siniflar.push_back(std::move(yeni));
    return ders.siniflar.back();
}

void NetServis::_sirala(const QString& siralamaTuru, bool isArtan)
{
    auto adKiyas = [](const DersData& a, const DersData& b) {
        return a.ad.value_or(QString()).compare(b.ad.value_or(QString()));
    };
    if (siralamaTuru == QLatin1String("1") || siralamaTuru == QLatin1String("2")) {
        ListeExtension::sirala(dersler, adKiyas, isArtan);
        for (DersData& d : dersler) {
            if (siralamaTuru == QLatin1String("1"))
                d.siralaAd(isArtan);
            else
                d.siralaNumara(isArtan);
        }
    } else if (siralamaTuru == QLatin1String("3") || siralamaTuru == QLatin1String("4")) {
        // Courses are compared by percentage because their maximum points can differ: 40 of 50
        // ranks above 60 of 100. Within a course the maximum is shared, so siralaPuan can compare
        // plain points.
        ListeExtension::sirala(
            dersler,
            [](const DersData& a, const DersData& b) {
                return a.puanYuzde < b.puanYuzde ? -1 : (b.puanYuzde < a.puanYuzde ? 1 : 0);
            },
            isArtan);
        for (DersData& d : dersler)
            d.siralaPuan(isArtan);
    }
}

std::vector<DersData>& NetServis::olustur(bool isArtan, bool isSinifaGoreGrupla, const QString& siralamaTuru,
                                          bool isZTPuanHesapla)
{
    _listeyiTemizle();
    // The tree is already empty here, so a missing service or an exam without papers returns no
    // courses rather than the previous build.
    if (!kagitServis || kagitServis->kagitlar.empty())
        return dersler;
    for (const KagitPtr& kagit : kagitServis->kagitlar) {
        if (!kagit)
            continue;
        // A paper stored without a class reads back with an empty text: both mean no class.
        const std::optional<QString> kagitSinif = kagit->e && !kagit->e->isEmpty() ? kagit->e : std::nullopt;
        for (const SonucEntity& sonuc : kagit->sonuclar) {
            // Both references are fetched anew for each result, as adding a course or class can
            // invalidate earlier ones. Adding a class leaves `ders` valid, because only the
            // course's inner vector grows.
            DersData& ders = _getDers(sonuc.e);
            SinifData& sinif = _getSinifData(ders, isSinifaGoreGrupla ? kagitSinif : std::nullopt);
            OgrenciData o;
            // The student keeps the class even when grouping is off, so an ungrouped list can
            // still show it.
            o.sinif = kagitSinif;
            o.numara = kagit->f;
            o.adSoyad = kagit->d;
            o.dogru = sonuc.g;
            o.yanlis = sonuc.h;
            o.bos = sonuc.k;
            o.net = sonuc.l;
            o.puan = sonuc.m;
            sinif.ogrenciler.push_back(std::move(o));
        }
    }
    // Scores are relative to the student's group: the class when grouping is on, otherwise
    // everyone in the course. Without this step both scores stay 0.
    if (isZTPuanHesapla) {
        for (DersData& d : dersler)
            for (SinifData& s : d.siniflar) {
                std::vector<double> puanlar;
                puanlar.reserve(s.ogrenciler.size());
                double toplam = 0;
                for (const OgrenciData& o : s.ogrenciler) {
                    puanlar.push_back(o.puan);
                    toplam += o.puan;
                }
                const double ortalama = puanlar.empty() ? 0.0 : toplam / double(puanlar.size());
                const double sapma = MatematikHelper::standartSapma(puanlar);
                for (OgrenciData& o : s.ogrenciler) {
                    // With a mean of 70 and a deviation of 10, 85 points give z = 1.5 and T = 65.
                    // When the deviation is 0, everyone gets z = 0 and T = 50.
                    o.zPuan = sapma == 0 ? 0.0 : (o.puan - ortalama) / sapma;
                    o.tPuan = 50 + 10 * o.zPuan;
                }
            }
    }
    // Without an answer service the maximum is 0, which makes every points percentage 0 but leaves
    // sums and averages intact.
    for (DersData& d : dersler)
        d.hesapla(kagitServis->cevapServis ? kagitServis->cevapServis->getToplamPuan(d.id) : 0.0);
    _sirala(siralamaTuru, isArtan);
    return dersler;
}

// The sort key is taken by value so that the coroutine owns it. The result points at the member
// `dersler`: it must not be deleted, and it is valid only as long as this service.
QCoro::Task<std::vector<DersData>*> NetServis::getData(bool isArtan, bool isSinifaGoreGrupla, QString siralamaTuru,
                                                       bool isZTPuanHesapla)
{
    std::vector<DersData>* sonuc = &olustur(isArtan, isSinifaGoreGrupla, siralamaTuru, isZTPuanHesapla);
    co_return sonuc;
}

}
