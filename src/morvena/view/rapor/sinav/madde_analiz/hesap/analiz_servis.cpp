#include "morvena/view/rapor/sinav/madde_analiz/hesap/analiz_servis.h"

#include "arayuz/io/helper/extension.h"
#include "arayuz/io/helper/matematik_helper.h"
#include "morvena/view/cevap/cevap_servis.h"
#include "morvena/view/kagit/kagit_servis.h"
#include "morvena/view/rapor/sinav/_ortak/sinav_rapor_soru.h"

#include <algorithm>
#include <limits>
#include <map>
#include <numeric>
#include <unordered_map>

namespace sinav::madde_analiz {

// Named, not anonymous: the service keeps the per-course state between calls.
namespace analiz_detay {

double analizOran(double deger, double butun) { return butun == 0 ? 0.0 : deger / butun; }

// One question of one course and booklet, after the booklet mapping: the key set it is counted
// under (none: not counted), that set's primary entry and entries, and the verdicts and the
// highlighted options worked out once per call.
struct AnalizSoru {
    // What every answer reads first, together: the set's question number and the booklet of its
    // primary entry, and the verdicts of a single mark 0..63 (bit i) and of no mark, once judged.
    bool cozuldu = false;
    const CevapAnahtariKume* kume = nullptr;
    int64_t soruNo = 0;
    int64_t kitapcik = 0;
    uint64_t tekBilinen = 0, tekDogru = 0;
    int8_t isaretsiz = -1;
    const CevapAnahtariEntity* birincil = nullptr;
    std::vector<const CevapAnahtariEntity*> girdiler;
    std::optional<std::vector<int64_t>> dogrular;

    // The verdict depends on the marks alone unless the answer is numeric.
    bool dogruMu(const YanitData& yanit, bool sayisal)
    {
        if (!sayisal) {
            if (yanit.yanitIndisleri.empty()) {
                if (isaretsiz < 0)
                    isaretsiz = CevapAnahtariEntity::degerlendir(&yanit, girdiler, false).isDogru ? 1 : 0;
                return isaretsiz == 1;
            }
            const int64_t i = yanit.yanitIndisleri.front();
            if (yanit.yanitIndisleri.size() == 1 && i >= 0 && i < 64)
                return tekDogruMu(yanit, i);
        }
        return CevapAnahtariEntity::degerlendir(&yanit, girdiler, sayisal).isDogru;
    }
    // The answer marks option i (0..63) alone and is not numeric.
    bool tekDogruMu(const YanitData& yanit, int64_t i)
    {
        const uint64_t bit = uint64_t(1) << i;
        if (!(tekBilinen & bit)) {
            tekBilinen |= bit;
            if (CevapAnahtariEntity::degerlendir(&yanit, girdiler, false).isDogru)
                tekDogru |= bit;
        }
        return tekDogru & bit;
    }

    // The options the primary entry counts as correct alone; the option count when it accepts all.
    const std::vector<int64_t>& dogruSecenekler(int64_t secenekSayisi)
    {
        if (!dogrular) {
            std::vector<int64_t> l;
            for (int64_t i = 0; i < secenekSayisi; ++i)
                if (birincil->isDogruCoktanSecmeli({i}))
                    l.push_back(i);
            if (birincil->h == 1)
                l.push_back(secenekSayisi);
            dogrular = std::move(l);
        }
        return *dogrular;
    }
};

// The key sets of one course and booklet: the first set of each question number, and the
// resolved questions by number (a dense table for the usual numbers, a map for any other).
struct AnalizAnahtarTablo {
    static constexpr int64_t siraliSinir = 10000;
    CevapAnahtariKumeListe liste;
    std::unordered_map<int64_t, const CevapAnahtariKume*> kumeler;
    // Sized once for the sets' numbers, so a question stays where it is.
    std::vector<AnalizSoru> sirali;
    std::unordered_map<int64_t, AnalizSoru> diger;
    // Per number of sirali: -1 not yet known, 1 when its blanks and single plain marks may be
    // counted by mark and their verdicts given once at the end (the question is in its course's
    // place, and a highlight its key gives, from the first booklet, stays once given), 0 otherwise.
    std::vector<int8_t> sonraya;

    const CevapAnahtariKume* kume(int64_t soruNo) const
    {
        const auto k = kumeler.find(soruNo);
        return k == kumeler.end() ? nullptr : k->second;
    }
    AnalizSoru& soru(int64_t soruNo)
    {
        if (soruNo >= 0 && soruNo < int64_t(sirali.size()))
            return sirali[size_t(soruNo)];
        return diger[soruNo];
    }
};

struct AnalizAnahtarlar {
    const CevapServis& cevap;
    std::map<std::pair<int64_t, int64_t>, AnalizAnahtarTablo> tablolar;

    AnalizAnahtarTablo& tablo(int64_t dersId, int64_t kitapcik)
    {
        auto it = tablolar.find({dersId, kitapcik});
        if (it == tablolar.end()) {
            it = tablolar.emplace(std::pair{dersId, kitapcik}, AnalizAnahtarTablo{}).first;
            it->second.liste = CevapServis::getAnahtarKumeListe(cevap.getCevapAnahtari(dersId, kitapcik));
            int64_t enBuyuk = -1;
            for (const CevapAnahtariKume& k : it->second.liste.liste) {
                it->second.kumeler.emplace(k.soruNo, &k);
                if (k.soruNo < AnalizAnahtarTablo::siraliSinir)
                    enBuyuk = std::max(enBuyuk, k.soruNo);
            }
            it->second.sirali.resize(size_t(enBuyuk + 1));
            it->second.sonraya.assign(size_t(enBuyuk + 1), -1);
        }
        return it->second;
    }

    // The question an answer of this booklet counts under: a later booklet's answer under the
    // first booklet's question its key names.
    AnalizSoru& soru(AnalizAnahtarTablo& t, int64_t dersId, int64_t soruNo)
    {
        AnalizSoru& s = t.soru(soruNo);
        if (s.cozuldu)
            return s;
        s.cozuldu = true;
        const CevapAnahtariKume* kume = t.kume(soruNo);
        const CevapAnahtariEntity* p = kume ? kume->birincilAnahtar.get() : nullptr;
        if (p && p->g > 0 && p->e > 0) {
            kume = tablo(dersId, 0).kume(p->g);
            p = kume ? kume->birincilAnahtar.get() : nullptr;
        }
        s.kume = kume;
        s.birincil = p;
        if (kume) {
            s.soruNo = kume->soruNo;
            s.girdiler = kume->girdiler();
        }
        if (p)
            s.kitapcik = p->e;
        return s;
    }
};

// A class's highlight of one question: the booklet of the key and the question that gave it
// (none: not highlighted).
struct AnalizDersVurgu {
    int64_t kitapcik = 0;
    AnalizSoru* soru = nullptr;
};

// Per course of one call: where its record is, whether its answers are numeric, its classes by
// the call's class number and, per class and question, the counts and the highlight this call
// gave (the booklet of the key and the question that gave it). Every count goes to flat arrays
// while the answers are read and into the class records at the end, which write each of their
// figures over what was there: the class records of the course's previous result lend their
// storage to the new ones as they stand. The arrays stay with the service from one call to the
// next, so that a run after the first allocates nothing.
struct AnalizDersDurum {
    using Vurgu = AnalizDersVurgu;
    size_t indis = 0;
    bool sayisal = false;
    // Questions and options of the layout: a class's questions in their place, and the width of
    // a question's counters (correct, blank, then each option).
    size_t yerSayisi = 0;
    size_t adim = 0;
    // The classes of this call; hamlar and disarida may hold more entries, from earlier calls.
    size_t sinifSayisi = 0;
    std::vector<int> siniflar;
    // Per class: the questions in their place (yerSayisi each, one after the other), and the
    // numbers outside it.
    std::vector<Vurgu> yerinde;
    std::vector<std::map<int64_t, Vurgu>> disarida;
    // Per class: the correct, blank and option counts of each question in its place.
    std::vector<int32_t> sayaclar;
    // Per class and booklet: where in hamSayac the booklet's numbers count each single option
    // marked and their blanks, for the questions whose verdicts wait for the end, and whether the
    // class met the number yet (adim counters a number).
    struct Ham {
        int64_t kitapcik = 0;
        AnalizAnahtarTablo* tablo = nullptr;
        size_t bas = 0;
    };
    std::vector<std::vector<Ham>> hamlar;
    std::vector<int32_t> hamSayac;
    std::vector<SinifData> eskiler;
    // A class's highlights as its record keeps them, made before they are compared and written.
    std::vector<SinifData::Vurgu> vurgular;
    std::vector<int64_t> vurguSecenekleri;

    int32_t* sayac(size_t sinifIndis) { return sayaclar.data() + sinifIndis * yerSayisi * adim; }

    // Ready for a call with this course record and layout, keeping the arrays' storage.
    void baslat(size_t dersIndis, const DersData& ders, bool sayisalMi, std::vector<SinifData> oncekiler)
    {
        indis = dersIndis;
        sayisal = sayisalMi;
        yerSayisi = size_t(std::max<int64_t>(ders.soruSayisi, 0));
        adim = size_t(ders.secenekler.size() + 2);
        sinifSayisi = 0;
        siniflar.clear();
        yerinde.clear();
        sayaclar.clear();
        hamSayac.clear();
        eskiler = std::move(oncekiler);
    }

    size_t sinif(DersData& ders, int no, const std::optional<QString>& ad)
    {
        if (size_t(no) >= siniflar.size())
            siniflar.resize(size_t(no) + 1, -1);
        if (siniflar[size_t(no)] < 0)
            siniflar[size_t(no)] = int(yeni(ders, ad));
        return size_t(siniflar[size_t(no)]);
    }

    // Gives the class the highlight of this question unless it has one from the first booklet or
    // from the key's own booklet.
    void vurgula(const DersData& ders, size_t sinifIndis, int64_t soruNo, AnalizSoru& soru)
    {
        const int64_t yer = soruNo - ders.ilkSoruNo;
        Vurgu& v = yer >= 0 && yer < int64_t(yerSayisi) ? yerinde[sinifIndis * yerSayisi + size_t(yer)]
                                                        : disarida[sinifIndis][soruNo];
        const int64_t kitapcik = soru.kitapcik;
        if (v.soru && (v.kitapcik == 0 || v.kitapcik == kitapcik))
            return;
        v.kitapcik = kitapcik;
        v.soru = &soru;
    }

    // The booklet's mark counters of a class: per number, each option, blank, and met.
    int32_t* ham(size_t sinifIndis, int64_t kitapcik, AnalizAnahtarTablo& tablo)
    {
        for (const Ham& h : hamlar[sinifIndis])
            if (h.kitapcik == kitapcik)
                return hamSayac.data() + h.bas;
        Ham& h = hamlar[sinifIndis].emplace_back();
        h.kitapcik = kitapcik;
        h.tablo = &tablo;
        h.bas = hamSayac.size();
        hamSayac.resize(h.bas + tablo.sirali.size() * adim, 0);
        return hamSayac.data() + h.bas;
    }

    // Gives the marks counted by mark their verdicts, into the class's counters.
    void hamlariYaz(const DersData& ders)
    {
        const int64_t secenekSayisi = ders.secenekler.size();
        YanitData tek(0, 0, std::vector<int64_t>{0});
        for (size_t sinifIndis = 0; sinifIndis < sinifSayisi; ++sinifIndis)
            for (Ham& h : hamlar[sinifIndis]) {
                const int32_t* satir = hamSayac.data() + h.bas;
                for (size_t no = 0; no < h.tablo->sirali.size(); ++no, satir += adim) {
                    if (h.tablo->sonraya[no] != 1 || !satir[secenekSayisi + 1])
                        continue;
                    AnalizSoru& soru = h.tablo->sirali[no];
                    int32_t* q = sayac(sinifIndis) + size_t(soru.soruNo - ders.ilkSoruNo) * adim;
                    q[1] += satir[secenekSayisi];
                    for (int64_t i = 0; i < secenekSayisi; ++i) {
                        if (satir[i] == 0)
                            continue;
                        tek.yanitIndisleri.front() = i;
                        q[2 + i] += satir[i];
                        if (soru.tekDogruMu(tek, i))
                            q[0] += satir[i];
                    }
                }
            }
    }

    // Writes each class's counts into its question records in layout order and its highlights,
    // over what an earlier call left there.
    void yaz(DersData& ders)
    {
        hamlariYaz(ders);
        const int64_t secenekSayisi = ders.secenekler.size();
        std::vector<std::pair<int64_t, const Vurgu*>> l;
        for (size_t i = 0; i < ders.siniflar.size(); ++i) {
            const int32_t* q = sayac(i);
            std::vector<CevapData>& cevaplar = ders.siniflar[i].cevaplar;
            for (size_t yer = 0; yer < cevaplar.size(); ++yer, q += adim) {
                // Each record keeps its options apart: asked for ahead, their reads overlap.
                if (yer + 4 < cevaplar.size()) {
                    __builtin_prefetch(cevaplar[yer + 4].secenekler.data(), 1);
                    __builtin_prefetch(cevaplar[yer + 4].secenekYuzdeleri.data(), 1);
                }
                CevapData& c = cevaplar[yer];
                c.soruNo = ders.ilkSoruNo + int64_t(yer);
                c.secenekSayisi = secenekSayisi;
                c.dogru = q[0];
                c.bos = q[1];
                c.secenekler.resize(size_t(secenekSayisi));
                std::copy(q + 2, q + 2 + secenekSayisi, c.secenekler.begin());
                c.secenekYuzdeleri.resize(size_t(secenekSayisi));
            }
            l.clear();
            auto disari = disarida[i].begin();
            for (; disari != disarida[i].end() && disari->first < ders.ilkSoruNo; ++disari)
                if (disari->second.soru)
                    l.emplace_back(disari->first, &disari->second);
            for (size_t yer = 0; yer < yerSayisi; ++yer)
                if (const Vurgu& v = yerinde[i * yerSayisi + yer]; v.soru)
                    l.emplace_back(ders.ilkSoruNo + int64_t(yer), &v);
            for (; disari != disarida[i].end(); ++disari)
                if (disari->second.soru)
                    l.emplace_back(disari->first, &disari->second);
            vurgular.clear();
            vurguSecenekleri.clear();
            for (const auto& [no, v] : l) {
                const std::vector<int64_t>& dogrular = v->soru->dogruSecenekler(secenekSayisi);
                vurgular.push_back({no, v->kitapcik, uint32_t(vurguSecenekleri.size()), uint32_t(dogrular.size())});
                vurguSecenekleri.insert(vurguSecenekleri.end(), dogrular.begin(), dogrular.end());
            }
            // Written only when they changed: an earlier record mostly holds the same.
            SinifData& s = ders.siniflar[i];
            if (s.vurgular != vurgular)
                s.vurgular = vurgular;
            if (s.vurguSecenekleri != vurguSecenekleri)
                s.vurguSecenekleri = vurguSecenekleri;
        }
    }

private:
    size_t yeni(DersData& ders, const std::optional<QString>& ad)
    {
        const size_t n = size_t(std::max<int64_t>(ders.soruSayisi, 0));
        if (eskiler.empty() || eskiler.back().cevaplar.size() != n ||
            eskiler.back().secenekToplamlari.size() != size_t(ders.secenekler.size()))
            ders.siniflar.emplace_back(ad, ders.soruSayisi, ders.ilkSoruNo, ders.secenekler);
        else
            ders.siniflar.push_back(yeniden(ders, ad));
        yerinde.resize(yerinde.size() + yerSayisi);
        if (disarida.size() <= sinifSayisi) {
            disarida.emplace_back();
            hamlar.emplace_back();
        } else {
            disarida[sinifSayisi].clear();
            hamlar[sinifSayisi].clear();
        }
        ++sinifSayisi;
        sayaclar.resize(sayaclar.size() + yerSayisi * adim, 0);
        return ders.siniflar.size() - 1;
    }

    // An earlier record under this class's name and layout: every figure of it is written again
    // (yaz, then hesapla), its question records in layout order.
    SinifData yeniden(const DersData& ders, const std::optional<QString>& ad)
    {
        SinifData s = std::move(eskiler.back());
        eskiler.pop_back();
        s.ad = ad;
        s.soruSayisi = ders.soruSayisi;
        s.ilkSoruNo = ders.ilkSoruNo;
        s.secenekler = ders.secenekler;
        s.secenekYuzdeleri.resize(s.secenekToplamlari.size());
        return s;
    }
};

}

using namespace analiz_detay;

CevapData::CevapData(int64_t soruNo, int64_t secenekSayisi)
    : secenekler(size_t(std::max<int64_t>(secenekSayisi, 0)), 0.0),
      secenekYuzdeleri(secenekler.size(), 0.0),
      soruNo(soruNo),
      secenekSayisi(secenekSayisi)
{
}

double CevapData::yanitSayisi() const { return bos + std::accumulate(secenekler.begin(), secenekler.end(), 0.0); }

void CevapData::artir(int64_t secenek, bool isBos, bool isDogru)
{
    if (isBos) {
        // Counted as blank even when the key accepts every answer: the three counts stay whole.
        bos += 1;
        return;
    }
    if (secenek < 0 || size_t(secenek) >= secenekler.size())
        return;
    if (isDogru)
        dogru += 1;
    secenekler[size_t(secenek)] += 1;
}

void CevapData::hesapla()
{
    const double b = yanitSayisi();
    yanlis = b - bos - dogru;
    yanlisYuzde = 100.0 * analizOran(yanlis, b);
    dogruYuzde = 100.0 * analizOran(dogru, b);
    bosYuzde = 100.0 * analizOran(bos, b);
    yanlisOran = analizOran(yanlis, b);
    dogruOran = analizOran(dogru, b);
    bosOran = analizOran(bos, b);
    for (size_t i = 0; i < secenekler.size(); ++i)
        secenekYuzdeleri[i] = 100.0 * analizOran(secenekler[i], b);
}

SinifData::SinifData(std::optional<QString> ad, int64_t soruSayisi, int64_t ilkSoruNo, QStringList secenekler)
    : secenekToplamlari(size_t(secenekler.size()), 0.0),
      secenekYuzdeleri(size_t(secenekler.size()), 0.0),
      ad(std::move(ad)),
      soruSayisi(soruSayisi),
      ilkSoruNo(ilkSoruNo),
      secenekler(std::move(secenekler))
{
    cevaplar.reserve(size_t(std::max<int64_t>(soruSayisi, 0)));
    for (int64_t i = 0; i < soruSayisi; ++i)
        cevaplar.emplace_back(ilkSoruNo + i, this->secenekler.size());
}

CevapData* SinifData::getCevap(int64_t soruNo) { return sinavRaporSoru(cevaplar, ilkSoruNo, soruNo); }

const SinifData::Vurgu* SinifData::getVurgu(int64_t soruNo) const
{
    const auto it = std::lower_bound(vurgular.begin(), vurgular.end(), soruNo,
                                     [](const Vurgu& v, int64_t no) { return v.soruNo < no; });
    return it != vurgular.end() && it->soruNo == soruNo ? &*it : nullptr;
}

std::span<const int64_t> SinifData::dogruCevaplar(const Vurgu& v) const
{
    if (size_t(v.bas) + v.adet > vurguSecenekleri.size())
        return {};
    return std::span<const int64_t>(vurguSecenekleri).subspan(v.bas, v.adet);
}

void SinifData::artir(int64_t soruNo, const YanitData& yanit, bool isSayisal, bool isDogru)
{
    CevapData* c = getCevap(soruNo);
    if (!c)
        return;
    if (yanit.isBosBirakildi()) {
        c->artir(0, true, isDogru);
        return;
    }
    if (isSayisal) {
        c->artir(0, false, isDogru);
        return;
    }
    for (int64_t i : yanit.yanitIndisleri)
        c->artir(i, false, isDogru);
}

void SinifData::hesapla()
{
    yanlis = dogru = bos = 0;
    std::fill(secenekToplamlari.begin(), secenekToplamlari.end(), 0.0);
    for (CevapData& c : cevaplar) {
        c.hesapla();
        yanlis += c.yanlis;
        dogru += c.dogru;
        bos += c.bos;
        for (size_t i = 0; i < secenekToplamlari.size() && i < c.secenekler.size(); ++i)
            secenekToplamlari[i] += c.secenekler[i];
    }
    const double yanit = yanlis + dogru + bos;
    soruBasinaYanit = cevaplar.empty() || soruSayisi == 0 ? 0.0 : yanit / double(soruSayisi);
    yanlisYuzde = MatematikHelper::yuzde(yanlis, yanit);
    dogruYuzde = MatematikHelper::yuzde(dogru, yanit);
    bosYuzde = MatematikHelper::yuzde(bos, yanit);
    yanlisOrtalama = analizOran(yanlis, soruBasinaYanit);
    dogruOrtalama = analizOran(dogru, soruBasinaYanit);
    bosOrtalama = analizOran(bos, soruBasinaYanit);
    for (size_t i = 0; i < secenekToplamlari.size(); ++i)
        secenekYuzdeleri[i] = 100.0 * analizOran(secenekToplamlari[i], yanit);
}

SinifData& DersData::getSinif(const std::optional<QString>& sinifAd)
{
    for (SinifData& s : siniflar)
        if (s.ad == sinifAd)
            return s;
    return siniflar.emplace_back(sinifAd, soruSayisi, ilkSoruNo, secenekler);
}

void DersData::hesapla()
{
    yanlis = dogru = bos = 0;
    for (SinifData& s : siniflar) {
        s.hesapla();
        yanlis += s.yanlis;
        dogru += s.dogru;
        bos += s.bos;
    }
    dogruYuzde = MatematikHelper::yuzde(dogru, yanlis + dogru + bos);
}

struct AnalizServis::Tampon {
    std::unordered_map<int64_t, AnalizDersDurum> dersler;
};

AnalizServis::AnalizServis(std::shared_ptr<KagitServis> servis)
    : kagitServis(std::move(servis)), _tampon(std::make_unique<Tampon>())
{
    _setDersBilgileri();
}

AnalizServis::~AnalizServis() = default;
AnalizServis::AnalizServis(AnalizServis&&) noexcept = default;
AnalizServis& AnalizServis::operator=(AnalizServis&&) noexcept = default;

void AnalizServis::_setDersBilgileri()
{
    if (!kagitServis || !kagitServis->cevapServis)
        return;
    const CevapServis& cevap = *kagitServis->cevapServis;
    const OptikFormEntity& form = cevap.optikForm;
    for (const KagitPtr& kagit : kagitServis->kagitlar) {
        if (!kagit)
            continue;
        for (const SonucEntity& sonuc : kagit->sonuclar) {
            if (_getDersBilgisi(sonuc.e))
                continue;
            const OptikFormAlanEntity* dersAlan = form.getAlanFromDersUid(sonuc.e);
            const OptikFormAlanEntity* alan = form.f == 2 && sonuc.e != 0 ? dersAlan : form.getAlan(5);
            DersData d;
            d.id = sonuc.e;
            if (const DersPtr ders = cevap.getDersEntity(sonuc.e))
                d.ad = ders->c;
            if (form.f == 1)
                d.soruSayisi = kagitServis->sinav ? kagitServis->sinav->h : 0;
            else
                d.soruSayisi = dersAlan ? dersAlan->f * dersAlan->e : 0;
            d.ilkSoruNo = alan ? alan->getIlkSoruNo() : 1;
            if (alan)
                for (const uint c : alan->h.toUcs4())
                    d.secenekler << QString::fromUcs4(reinterpret_cast<const char32_t*>(&c), 1);
            dersBilgileri.push_back(std::move(d));
        }
    }
}

const DersData* AnalizServis::_getDersBilgisi(int64_t dersId) const
{
    for (const DersData& d : dersBilgileri)
        if (d.id == dersId)
            return &d;
    return nullptr;
}

QCoro::Task<std::vector<DersData>*> AnalizServis::getData(bool isArtan, bool isGruplandir, int64_t kitapcik,
                                                          QString siralamaTuru)
{
    co_return &hesapla(isArtan, isGruplandir, kitapcik, siralamaTuru);
}

std::vector<DersData>& AnalizServis::hesapla(bool isArtan, bool isGruplandir, int64_t kitapcik,
                                             const QString& siralamaTuru)
{
    std::vector<DersData> eskiler;
    eskiler.swap(dersler);
    if (!kagitServis || !kagitServis->cevapServis)
        return dersler;
    const CevapServis& cevap = *kagitServis->cevapServis;
    AnalizAnahtarlar anahtarlar{cevap, {}};
    // The courses of this call in order of first appearance, each with its state; none for a
    // course without a layout. A course is looked for first where the papers mostly have it.
    std::vector<std::pair<int64_t, AnalizDersDurum*>> durumlar;
    auto durumBul = [&durumlar](int64_t id, size_t tahmin) -> std::pair<int64_t, AnalizDersDurum*>* {
        if (tahmin < durumlar.size() && durumlar[tahmin].first == id)
            return &durumlar[tahmin];
        for (auto& d : durumlar)
            if (d.first == id)
                return &d;
        return nullptr;
    };
    // Class names by a number of this call; 0 is the class without a name.
    std::unordered_map<QString, int> sinifNolari;
    const std::optional<QString> adsiz;
    for (const KagitPtr& kagit : kagitServis->kagitlar) {
        if (!kagit || (kitapcik != -1 && kagit->g != kitapcik))
            continue;
        const std::optional<QString>& sinifAd = isGruplandir ? kagit->e : adsiz;
        const int sinifNo = sinifAd ? sinifNolari.try_emplace(*sinifAd, int(sinifNolari.size()) + 1).first->second : 0;
        for (size_t sonucSira = 0; sonucSira < kagit->sonuclar.size(); ++sonucSira) {
            const SonucEntity& sonuc = kagit->sonuclar[sonucSira];
            auto* bulunan = durumBul(sonuc.e, sonucSira);
            if (!bulunan) {
                AnalizDersDurum* durum = nullptr;
                // A course gained after the layouts were made has none: it is left out.
                if (const DersData* bilgi = _getDersBilgisi(sonuc.e)) {
                    DersData d;
                    d.id = bilgi->id;
                    d.ad = bilgi->ad;
                    d.soruSayisi = bilgi->soruSayisi;
                    d.ilkSoruNo = bilgi->ilkSoruNo;
                    d.secenekler = bilgi->secenekler;
                    std::vector<SinifData> oncekiler;
                    for (DersData& e : eskiler)
                        if (e.id == d.id) {
                            oncekiler = std::move(e.siniflar);
                            e.siniflar.clear();
                            break;
                        }
                    const OptikFormAlanEntity* alan = cevap.optikForm.getAlanFromDersUid(sonuc.e);
                    durum = &_tampon->dersler[sonuc.e];
                    durum->baslat(dersler.size(), d, alan && alan->s == 1, std::move(oncekiler));
                    dersler.push_back(std::move(d));
                }
                durumlar.emplace_back(sonuc.e, durum);
                bulunan = &durumlar.back();
            }
            if (!bulunan->second)
                continue;
            AnalizDersDurum& durum = *bulunan->second;
            DersData& ders = dersler[durum.indis];
            const bool sayisal = durum.sayisal;
            const size_t sinifIndis = durum.sinif(ders, sinifNo, sinifAd);
            const int64_t secenekSayisi = ders.secenekler.size();
            AnalizAnahtarTablo& tablo = anahtarlar.tablo(sonuc.e, kagit->g);
            const int64_t yerSayisi = int64_t(durum.yerSayisi);
            const int64_t adim = int64_t(durum.adim);
            const int64_t numaraSayisi = int64_t(tablo.sonraya.size());
            int32_t* ham = sayisal || secenekSayisi > 64 ? nullptr : durum.ham(sinifIndis, kagit->g, tablo);
            int32_t* sayac = durum.sayac(sinifIndis);
            for (const YanitData& yanit : sonuc.yanitlar) {
                // A blank or one plain mark of a question whose verdict waits: counted by mark.
                if (ham && yanit.soruNo >= 0 && yanit.soruNo < numaraSayisi) {
                    int8_t& sonra = tablo.sonraya[size_t(yanit.soruNo)];
                    if (sonra < 0) {
                        const AnalizSoru& s = anahtarlar.soru(tablo, sonuc.e, yanit.soruNo);
                        const int64_t yer = s.soruNo - ders.ilkSoruNo;
                        sonra = s.kume && (!s.birincil || s.kitapcik == 0) && yer >= 0 && yer < yerSayisi ? 1 : 0;
                    }
                    if (sonra) {
                        int32_t* satir = ham + yanit.soruNo * adim;
                        // The first time in this class: a key with a highlight gives one from the
                        // first booklet, which the class keeps from then on.
                        if (!satir[secenekSayisi + 1]) {
                            satir[secenekSayisi + 1] = 1;
                            AnalizSoru& s = tablo.sirali[size_t(yanit.soruNo)];
                            if (s.birincil)
                                durum.vurgula(ders, sinifIndis, s.soruNo, s);
                        }
                        const std::vector<int64_t>& isaretler = yanit.yanitIndisleri;
                        if (isaretler.empty()) {
                            if (yanit.sayisalCevap.isEmpty()) {
                                ++satir[secenekSayisi];
                                continue;
                            }
                        } else if (isaretler.size() == 1 && uint64_t(isaretler.front()) < uint64_t(secenekSayisi)) {
                            ++satir[isaretler.front()];
                            continue;
                        }
                    }
                }
                AnalizSoru& soru = anahtarlar.soru(tablo, sonuc.e, yanit.soruNo);
                if (!soru.kume)
                    continue;
                // With every booklet, the first booklet's key is the one highlighted: a later
                // booklet counted under its own numbers does not overwrite it.
                // A question already highlighted from the same booklet would get the same options.
                if (soru.birincil)
                    durum.vurgula(ders, sinifIndis, soru.soruNo, soru);
                // Counted as SinifData::artir counts: a question outside its place is not.
                const int64_t yer = soru.soruNo - ders.ilkSoruNo;
                if (yer < 0 || yer >= yerSayisi)
                    continue;
                int32_t* q = sayac + yer * adim;
                const std::vector<int64_t>& isaretler = yanit.yanitIndisleri;
                if (!sayisal && isaretler.size() == 1) {
                    const int64_t i = isaretler.front();
                    if (i >= 0 && i < secenekSayisi && i < 64) {
                        q[0] += soru.tekDogruMu(yanit, i) ? 1 : 0;
                        q[2 + i] += 1;
                        continue;
                    }
                }
                if (yanit.isBosBirakildi()) {
                    q[1] += 1;
                    continue;
                }
                const int32_t dogru = soru.dogruMu(yanit, sayisal) ? 1 : 0;
                if (sayisal) {
                    if (secenekSayisi > 0) {
                        q[0] += dogru;
                        q[2] += 1;
                    }
                    continue;
                }
                for (int64_t i : isaretler)
                    if (i >= 0 && i < secenekSayisi) {
                        q[0] += dogru;
                        q[2 + i] += 1;
                    }
            }
        }
    }
    for (auto& [id, durum] : durumlar)
        if (durum) {
            durum->yaz(dersler[durum->indis]);
            durum->eskiler.clear();
        }
    for (DersData& d : dersler)
        d.hesapla();
    _sirala(siralamaTuru, isArtan);
    return dersler;
}

void AnalizServis::_sirala(const QString& siralamaTuru, bool isArtan)
{
    auto ad = [](const std::optional<QString>& a, const std::optional<QString>& b) {
        return a.value_or(QString()).compare(b.value_or(QString()));
    };
    auto sayi = [](double a, double b) { return a < b ? -1 : (b < a ? 1 : 0); };
    if (siralamaTuru == QLatin1String("1") || siralamaTuru == QLatin1String("2")) {
        ListeExtension::sirala(dersler, [&](const DersData& a, const DersData& b) { return ad(a.ad, b.ad); }, isArtan);
        for (DersData& d : dersler) {
            ListeExtension::sirala(
                d.siniflar, [&](const SinifData& a, const SinifData& b) { return ad(a.ad, b.ad); }, isArtan);
            for (SinifData& s : d.siniflar)
                ListeExtension::sirala(
                    s.cevaplar, [&](const CevapData& a, const CevapData& b) { return sayi(double(a.soruNo), double(b.soruNo)); },
                    isArtan);
        }
    } else if (siralamaTuru == QLatin1String("3") || siralamaTuru == QLatin1String("4")) {
        ListeExtension::sirala(
            dersler, [&](const DersData& a, const DersData& b) { return sayi(a.dogruYuzde, b.dogruYuzde); }, !isArtan);
        for (DersData& d : dersler) {
            ListeExtension::sirala(
                d.siniflar, [&](const SinifData& a, const SinifData& b) { return sayi(a.dogruYuzde, b.dogruYuzde); },
                !isArtan);
            for (SinifData& s : d.siniflar)
                ListeExtension::sirala(
                    s.cevaplar, [&](const CevapData& a, const CevapData& b) { return sayi(a.dogruYuzde, b.dogruYuzde); },
                    isArtan);
        }
    }
}

}
