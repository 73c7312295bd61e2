/*
 * Builds the student tree for the compared exams directly in `dersler`: each result finds or
 * creates its course, class and student and appends one exam entry. Once filled, the tree is
 * computed and then sorted by the requested key. `_dersIndis` maps course uids to positions and is
 * used only during filling. getData runs the same build as a coroutine and returns a pointer to
 * the member list.
 */
#include "morvena/view/rapor/sinavlar/ogrenci/_hesap/ogrenci_ortalama_data_servis.h"

#include "arayuz/io/helper/extension.h"
#include "morvena/view/rapor/_helper/karsilastirma_servis.h"
#include "morvena/view/rapor/sinavlar/_helper/sinav_sonuc_hesap.h"

namespace sinavlar::ogrenci {

OgrenciOrtalamaDataServis::OgrenciOrtalamaDataServis(std::shared_ptr<const KarsilastirmaServis> servis)
    : karsilastirmaServis(std::move(servis))
{
}

// The course name is looked up once, when its uid is first met. The returned reference holds until
// another new course is added, since `dersler` may then move its elements.
DersData& OgrenciOrtalamaDataServis::_getDers(int64_t dersUid)
{
    auto [it, yeni] = _dersIndis.try_emplace(dersUid, dersler.size());
    if (yeni) {
        DersData d;
        d.dersUid = dersUid;
        if (karsilastirmaServis)
            if (const DersPtr ders = karsilastirmaServis->getDersEntity(dersUid))
                d.dersAd = ders->c;
        dersler.push_back(std::move(d));
    }
    return dersler[it->second];
}

std::vector<DersData>& OgrenciOrtalamaDataServis::olustur(bool isArtan, bool isGruplandir, bool isNegatifPuanSifirla,
                                                          const QString& siralamaTuru)
{
    // List and index are cleared together, because old positions would point into an empty list.
    // Without a comparison service the caller therefore gets an empty list, not the previous tree.
    dersler.clear();
    _dersIndis.clear();
    if (!karsilastirmaServis)
        return dersler;
    for (const SinavBilgi& bilgi : karsilastirmaServis->sinavBilgileri) {
        if (!bilgi.sinav)
            continue;
        const SinavEntity& sinav = *bilgi.sinav;
        const QDateTime tarih = QDateTime::fromSecsSinceEpoch(sinav.l, Qt::UTC);
        for (const KagitPtr& kagit : bilgi.kagitlar) {
            if (!kagit)
                continue;
            for (const SonucEntity& sonuc : kagit->sonuclar) {
                // Each of these calls can grow only the list of its own level, so adding a class
                // leaves `ders` valid and adding a student leaves `sinif` valid.
                DersData& ders = _getDers(sonuc.e);
                SinifData& sinif = ders.getSinifData(isGruplandir ? kagit->e : std::nullopt);
                // An empty number becomes none, so such papers meet in the class's one unnumbered
                // student. The paper's class is stored with the student even when grouping is off,
                // which keeps it available to getAd.
                OgrenciData& ogrenci = sinif.getOgrenciData(
                    kagit->d, kagit->f.isEmpty() ? std::nullopt : std::optional<QString>(kagit->f), kagit->e);
                // Zero capacity marks a student just created. One slot per compared exam avoids
                // repeated growth; it is not a limit.
                if (ogrenci.sinavlar.capacity() == 0)
                    ogrenci.sinavlar.reserve(karsilastirmaServis->sinavBilgileri.size());
                // Entries are not matched by exam: two papers with the same number in one exam
                // give two entries, and both count in the averages.
                SinavData e;
                e.sinavAd = sinav.c;
                e.sinavTarih = tarih;
                const auto p = bilgi.dersPuanlari.find(sonuc.e);
                e.toplamPuan = p == bilgi.dersPuanlari.end() ? 0.0 : p->second;
                e.dogru = double(sonuc.g);
                e.yanlis = double(sonuc.h);
                e.bos = double(sonuc.k);
                e.net = DoubleExtension::toNegatifSifirla(sonuc.l, isNegatifPuanSifirla);
                e.puan = DoubleExtension::toNegatifSifirla(sonuc.m, isNegatifPuanSifirla);
                ogrenci.sinavlar.push_back(std::move(e));
            }
        }
    }
    _dersIndis.clear();

    // Has to precede the sorting: key "3" needs the percentages, and the date order set here is
    // what an unlisted key leaves in place.
    for (DersData& d : dersler)
        d.hesapla();

    const auto adKiyas = [](const DersData& a, const DersData& b) { return SinavSonucHesap::metinKiyas(a.dersAd, b.dersAd); };
    if (siralamaTuru == QLatin1String("1")) {
        ListeExtension::sirala(dersler, adKiyas, isArtan);
        for (DersData& d : dersler)
            d.siralaAd(isArtan);
    } else if (siralamaTuru == QLatin1String("2")) {
        // Gives the same order as key "5", because siralaNumara calls siralaTarih.
        ListeExtension::sirala(dersler, adKiyas, isArtan);
        for (DersData& d : dersler)
            d.siralaNumara(isArtan);
    } else if (siralamaTuru == QLatin1String("5")) {
        ListeExtension::sirala(dersler, adKiyas, isArtan);
        for (DersData& d : dersler)
            d.siralaTarih(isArtan);
    } else if (siralamaTuru == QLatin1String("3")) {
        ListeExtension::sirala(
            dersler, [](const DersData& a, const DersData& b) { return SinavSonucHesap::kiyas(a.puanYuzde, b.puanYuzde); },
            isArtan);
        for (DersData& d : dersler)
            d.siralaPuan(isArtan);
    }
    return dersler;
}

QCoro::Task<std::vector<DersData>*> OgrenciOrtalamaDataServis::getData(bool isArtan, bool isGruplandir,
                                                                       bool isNegatifPuanSifirla, QString siralamaTuru)
{
    // The pointer leads to the member list, which the next build clears, so a caller should finish
    // reading before asking again.
    std::vector<DersData>* sonuc = &olustur(isArtan, isGruplandir, isNegatifPuanSifirla, siralamaTuru);
    co_return sonuc;
}

}
