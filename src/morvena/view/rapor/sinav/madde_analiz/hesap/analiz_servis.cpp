#include "morvena/view/rapor/sinav/madde_analiz/hesap/analiz_servis.h"

#include "arayuz/io/helper/extension.h"
#include "arayuz/io/helper/matematik_helper.h"
#include "morvena/view/cevap/cevap_servis.h"
#include "morvena/view/kagit/kagit_servis.h"
#include "morvena/view/rapor/sinav/_ortak/sinav_rapor_soru.h"

#include <algorithm>
#include <limits>
#include <numeric>
#include <unordered_map>

namespace sinav::madde_analiz {

namespace {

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

// Makes the map hold exactly these keys (ascending) with their values, keeping the nodes of the
// keys it already holds.
template <class Harita, class Deger>
void analizYaz(Harita& h, const std::vector<std::pair<int64_t, const AnalizDersVurgu*>>& l, Deger deger)
{
    auto it = h.begin();
    for (const auto& [anahtar, v] : l) {
        while (it != h.end() && it->first < anahtar)
            it = h.erase(it);
        if (it != h.end() && it->first == anahtar) {
            it->second = deger(*v);
            ++it;
        } else {
            h.emplace_hint(it, anahtar, deger(*v));
        }
    }
    h.erase(it, h.end());
}

// Per course of one call: where its record is, whether its answers are numeric, its classes by
// the call's class number and, per class and question, the highlight this call gave (the
// booklet of the key and the question that gave it). The class records of the course's previous
// result lend their storage to the new ones: a record is made again as new from the layout, only
// without allocating, and its highlight maps are written over at the end.
struct AnalizDersDurum {
    using Vurgu = AnalizDersVurgu;
    size_t indis = 0;
    bool sayisal = false;
    std::vector<int> siniflar;
    // Per class: the questions in their place, and the numbers outside it.
    std::vector<std::vector<Vurgu>> yerinde;
    std::vector<std::map<int64_t, Vurgu>> disarida;
    // Per class: the correct, blank and option counts of each question in its place, in one flat
    // array while the answers are read.
    std::vector<std::vector<double>> sayaclar;
    std::vector<SinifData> eskiler;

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
        std::vector<Vurgu>& y = yerinde[sinifIndis];
        Vurgu& v = yer >= 0 && yer < int64_t(y.size()) ? y[size_t(yer)] : disarida[sinifIndis][soruNo];
        const int64_t kitapcik = soru.kitapcik;
        if (v.soru && (v.kitapcik == 0 || v.kitapcik == kitapcik))
            return;
        v.kitapcik = kitapcik;
        v.soru = &soru;
    }

    // Adds each class's flat counters to its question records and writes its highlights into
    // its maps, over what an earlier call left there.
    void yaz(DersData& ders)
    {
        const int64_t secenekSayisi = ders.secenekler.size();
        for (size_t i = 0; i < ders.siniflar.size(); ++i) {
            const double* q = sayaclar[i].data();
            for (CevapData& c : ders.siniflar[i].cevaplar) {
                c.dogru += q[0];
                c.bos += q[1];
                for (int64_t j = 0; j < secenekSayisi; ++j)
                    c.secenekler[size_t(j)] += q[2 + j];
                q += secenekSayisi + 2;
            }
            std::vector<std::pair<int64_t, const Vurgu*>> l;
            auto disari = disarida[i].begin();
            for (; disari != disarida[i].end() && disari->first < ders.ilkSoruNo; ++disari)
                if (disari->second.soru)
                    l.emplace_back(disari->first, &disari->second);
            for (size_t yer = 0; yer < yerinde[i].size(); ++yer)
                if (yerinde[i][yer].soru)
                    l.emplace_back(ders.ilkSoruNo + int64_t(yer), &yerinde[i][yer]);
            for (; disari != disarida[i].end(); ++disari)
                if (disari->second.soru)
                    l.emplace_back(disari->first, &disari->second);
            SinifData& s = ders.siniflar[i];
            analizYaz(s.dogruCevapKitapcik, l, [](const Vurgu& v) -> const int64_t& { return v.kitapcik; });
            analizYaz(s.dogruCevaplar, l, [secenekSayisi](const Vurgu& v) -> const std::vector<int64_t>& {
                return v.soru->dogruSecenekler(secenekSayisi);
            });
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
        yerinde.emplace_back(n);
        disarida.emplace_back();
        sayaclar.emplace_back(n * size_t(ders.secenekler.size() + 2), 0.0);
        return ders.siniflar.size() - 1;
    }

    // What the constructor makes from the layout, in the storage of the last earlier record.
    SinifData yeniden(const DersData& ders, const std::optional<QString>& ad)
    {
        SinifData eski = std::move(eskiler.back());
        eskiler.pop_back();
        SinifData s(ad, 0, ders.ilkSoruNo, QStringList());
        s.soruSayisi = ders.soruSayisi;
        s.secenekler = ders.secenekler;
        s.secenekToplamlari = std::move(eski.secenekToplamlari);
        std::fill(s.secenekToplamlari.begin(), s.secenekToplamlari.end(), 0.0);
        s.secenekYuzdeleri = std::move(eski.secenekYuzdeleri);
        s.secenekYuzdeleri.assign(s.secenekToplamlari.size(), 0.0);
        s.dogruCevaplar = std::move(eski.dogruCevaplar);
        s.dogruCevapKitapcik = std::move(eski.dogruCevapKitapcik);
        s.cevaplar = std::move(eski.cevaplar);
        const size_t secenekSayisi = size_t(ders.secenekler.size());
        for (size_t i = 0; i < s.cevaplar.size(); ++i) {
            CevapData& c = s.cevaplar[i];
            CevapData yeni(ders.ilkSoruNo + int64_t(i), 0);
            yeni.secenekSayisi = int64_t(secenekSayisi);
            yeni.secenekler = std::move(c.secenekler);
            yeni.secenekler.assign(secenekSayisi, 0.0);
            yeni.secenekYuzdeleri = std::move(c.secenekYuzdeleri);
            yeni.secenekYuzdeleri.assign(secenekSayisi, 0.0);
            c = std::move(yeni);
        }
        return s;
    }
};

}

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

AnalizServis::AnalizServis(std::shared_ptr<KagitServis> servis) : kagitServis(std::move(servis))
{
    _setDersBilgileri();
}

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
    // Course id to its state; none for a course without a layout.
    std::unordered_map<int64_t, std::optional<AnalizDersDurum>> durumlar;
    // Class names by a number of this call; 0 is the class without a name.
    std::unordered_map<QString, int> sinifNolari;
    for (const KagitPtr& kagit : kagitServis->kagitlar) {
        if (!kagit || (kitapcik != -1 && kagit->g != kitapcik))
            continue;
        const std::optional<QString> sinifAd = isGruplandir ? kagit->e : std::nullopt;
        const int sinifNo = sinifAd ? sinifNolari.try_emplace(*sinifAd, int(sinifNolari.size()) + 1).first->second : 0;
        for (const SonucEntity& sonuc : kagit->sonuclar) {
            auto it = durumlar.find(sonuc.e);
            if (it == durumlar.end()) {
                std::optional<AnalizDersDurum> durum;
                // A course gained after the layouts were made has none: it is left out.
                if (const DersData* bilgi = _getDersBilgisi(sonuc.e)) {
                    DersData d;
                    d.id = bilgi->id;
                    d.ad = bilgi->ad;
                    d.soruSayisi = bilgi->soruSayisi;
                    d.ilkSoruNo = bilgi->ilkSoruNo;
                    d.secenekler = bilgi->secenekler;
                    durum.emplace();
                    durum->indis = dersler.size();
                    for (DersData& e : eskiler)
                        if (e.id == d.id) {
                            durum->eskiler = std::move(e.siniflar);
                            e.siniflar.clear();
                            break;
                        }
                    const OptikFormAlanEntity* alan = cevap.optikForm.getAlanFromDersUid(sonuc.e);
                    durum->sayisal = alan && alan->s == 1;
                    dersler.push_back(std::move(d));
                }
                it = durumlar.emplace(sonuc.e, std::move(durum)).first;
            }
            if (!it->second)
                continue;
            AnalizDersDurum& durum = *it->second;
            DersData& ders = dersler[durum.indis];
            const bool sayisal = durum.sayisal;
            const size_t sinifIndis = durum.sinif(ders, sinifNo, sinifAd);
            SinifData& sinif = ders.siniflar[sinifIndis];
            double* sayac = durum.sayaclar[sinifIndis].data();
            const int64_t secenekSayisi = ders.secenekler.size();
            AnalizAnahtarTablo& tablo = anahtarlar.tablo(sonuc.e, kagit->g);
            const int64_t yerSayisi = int64_t(sinif.cevaplar.size());
            const int64_t adim = secenekSayisi + 2;
            for (const YanitData& yanit : sonuc.yanitlar) {
                AnalizSoru& soru = anahtarlar.soru(tablo, sonuc.e, yanit.soruNo);
                if (!soru.kume)
                    continue;
                // With every booklet, the first booklet's key is the one highlighted: a later
                // booklet counted under its own numbers does not overwrite it.
                // A question already highlighted from the same booklet would get the same options.
                if (soru.birincil)
                    durum.vurgula(ders, sinifIndis, soru.soruNo, soru);
                // A blank or one plain mark of a question in its place: counted as artir would,
                // into the class's flat counters.
                const int64_t yer = soru.soruNo - ders.ilkSoruNo;
                const std::vector<int64_t>& isaretler = yanit.yanitIndisleri;
                if (!sayisal && yer >= 0 && yer < yerSayisi) {
                    double* q = sayac + yer * adim;
                    if (isaretler.empty() && yanit.sayisalCevap.isEmpty()) {
                        q[1] += 1;
                        continue;
                    }
                    if (isaretler.size() == 1) {
                        const int64_t i = isaretler.front();
                        if (i >= 0 && i < secenekSayisi && i < 64) {
                            q[0] += soru.tekDogruMu(yanit, i) ? 1 : 0;
                            q[2 + i] += 1;
                            continue;
                        }
                    }
                }
                sinif.artir(soru.soruNo, yanit, sayisal, soru.dogruMu(yanit, sayisal));
            }
        }
    }
    for (auto& [id, durum] : durumlar)
        if (durum)
            durum->yaz(dersler[durum->indis]);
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
