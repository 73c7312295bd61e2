/*
 * Turns the papers of the compared exams into class groups of students, with one result per course
 * under each exam. getData runs olustur inside a coroutine and hands back a pointer to the member
 * list siniflar, so the next run overwrites what an earlier caller was given. olustur fills that
 * list in exam order, lets hesapla finish on the groups, and then orders first the groups and last
 * the students inside them.
 */
#include "morvena/view/rapor/sinavlar/gelisim/_hesap/gelisim_data_servis.h"

#include "arayuz/io/helper/extension.h"
#include "morvena/view/rapor/_helper/karsilastirma_servis.h"

#include <QHash>

#include <optional>
#include <unordered_map>

namespace sinavlar::gelisim {

GelisimDataServis::GelisimDataServis(std::shared_ptr<const KarsilastirmaServis> servis)
    : karsilastirmaServis(std::move(servis))
{
}

int64_t GelisimDataServis::numaraOku(const QString& metin)
{
    // Spaces around the number are dropped, so " 45 " gives 45. Empty text, "12a" or a number too
    // large for 64 bits fails the conversion and gives 0.
    bool tamam = false;
    const qlonglong n = metin.trimmed().toLongLong(&tamam);
    return tamam ? int64_t(n) : 0;
}

QCoro::Task<std::vector<SinifData>*> GelisimDataServis::getData(bool isArtan, bool isGruplandir, QString siralamaTuru)
{
    co_return &olustur(isArtan, isGruplandir, siralamaTuru);
}

std::vector<SinifData>& GelisimDataServis::olustur(bool isArtan, bool isGruplandir, const QString& siralamaTuru)
{
    siniflar.clear();
    if (!karsilastirmaServis)
        return siniflar;
    const KarsilastirmaServis& ks = *karsilastirmaServis;
    const std::vector<SinavPtr> sirali = ks.getSinavlarSirali();

    // The first course of each uid, as getDersEntity finds it, looked up at constant cost.
    std::unordered_map<int64_t, const DersEntity*> dersIndis;
    for (const DersPtr& d : ks.dersler)
        if (d)
            dersIndis.try_emplace(d->a, d.get());
    // Class text -> group; the ungrouped group apart.
    QHash<QString, size_t> sinifIndis;
    // Kept outside the hash because a missing class differs from an empty class text: each gets
    // its own group.
    std::optional<size_t> adsizIndis;

    for (size_t i = 0; i < sirali.size(); ++i) {
        const SinavPtr& sinav = sirali[i];
        // The number follows the position in the sorted list even when an exam is skipped below.
        // If the second of three exams has no entry, the third still gets 3 and matches column 3.
        const int sinavNo = int(i) + 1;
        const SinavBilgi* bilgi = nullptr;
        for (const SinavBilgi& b : ks.sinavBilgileri)
            if (b.sinav == sinav) {
                bilgi = &b;
                break;
            }
        if (!bilgi)
            continue;
        for (const KagitPtr& kagit : bilgi->kagitlar) {
            if (!kagit)
                continue;
            // A paper without a class joins the group without a name.
            const std::optional<QString> sinifAd = isGruplandir ? kagit->e : std::nullopt;
            // An index is held, not a pointer, because push_back may move the groups in memory.
            std::optional<size_t> indis;
            if (sinifAd) {
                if (const auto it = sinifIndis.constFind(*sinifAd); it != sinifIndis.cend())
                    indis = *it;
            } else {
                indis = adsizIndis;
            }
            if (!indis) {
                indis = siniflar.size();
                SinifData s;
                s.sinifAd = sinifAd;
                s.sinavlar = sirali;
                siniflar.push_back(std::move(s));
                if (sinifAd)
                    sinifIndis.insert(*sinifAd, *indis);
                else
                    adsizIndis = indis;
            }
            // The reference is taken after the possible push_back and stays valid for this paper,
            // since the list does not grow again until the next one.
            SinifData& sinif = siniflar[*indis];
            OgrenciData& ogrenci = sinif.getOgrenci(kagit->d, numaraOku(kagit->f), kagit->e.value_or(QString()));
            SinavData& sinavData = ogrenci.getSinav(sinav->c, sinavNo);
            for (const SonucEntity& sonuc : kagit->sonuclar) {
                DersData d;
                // A result whose course is not found keeps the default uid and name, but its net
                // and questions are still added.
                if (const auto it = dersIndis.find(sonuc.e); it != dersIndis.end()) {
                    d.dersUid = it->second->a;
                    d.dersAd = it->second->c;
                }
                d.net = sonuc.l;
                // Three counts make up the question total: 12, 5 and 3 give 20.
                d.soruSayisi = double(sonuc.g + sonuc.h + sonuc.k);
                sinavData.dersler.push_back(std::move(d));
            }
        }
    }

    for (SinifData& s : siniflar)
        s.hesapla();
    // Keys "1" and "2" order the groups alike, a nameless group comparing as empty text. They part
    // only in the student order, which siralama sets below.
    if (siralamaTuru == QLatin1String("1") || siralamaTuru == QLatin1String("2"))
        ListeExtension::sirala(
            siniflar,
            [](const SinifData& a, const SinifData& b) {
                return a.sinifAd.value_or(QString()).compare(b.sinifAd.value_or(QString()));
            },
            isArtan);
    else if (siralamaTuru == QLatin1String("3"))
        ListeExtension::sirala(
            siniflar,
            [](const SinifData& a, const SinifData& b) {
                return a.ortalamaNet < b.ortalamaNet ? -1 : (a.ortalamaNet > b.ortalamaNet ? 1 : 0);
            },
            isArtan);
    for (SinifData& s : siniflar)
        s.siralama(isArtan, siralamaTuru);
    return siniflar;
}

}
