#include "morvena/view/rapor/sinav/madde_analiz/hesap/analiz_servis.h"

#include "arayuz/io/helper/extension.h"
#include "arayuz/io/helper/matematik_helper.h"
#include "morvena/view/cevap/cevap_servis.h"
#include "morvena/view/kagit/kagit_servis.h"
#include "morvena/view/rapor/sinav/_ortak/sinav_rapor_soru.h"

#include <algorithm>
#include <numeric>
#include <unordered_map>

namespace sinav::madde_analiz {

namespace {

double analizOran(double deger, double butun) { return butun == 0 ? 0.0 : deger / butun; }

// The first key set of each question number of one course and booklet.
struct AnalizAnahtarTablo {
    CevapAnahtariKumeListe liste;
    std::unordered_map<int64_t, const CevapAnahtariKume*> kumeler;
};

struct AnalizAnahtarlar {
    const CevapServis& cevap;
    std::map<std::pair<int64_t, int64_t>, AnalizAnahtarTablo> tablolar;

    const CevapAnahtariKume* bul(int64_t dersId, int64_t kitapcik, int64_t soruNo)
    {
        auto it = tablolar.find({dersId, kitapcik});
        if (it == tablolar.end()) {
            it = tablolar.emplace(std::pair{dersId, kitapcik}, AnalizAnahtarTablo{}).first;
            it->second.liste = CevapServis::getAnahtarKumeListe(cevap.getCevapAnahtari(dersId, kitapcik));
            for (const CevapAnahtariKume& k : it->second.liste.liste)
                it->second.kumeler.emplace(k.soruNo, &k);
        }
        const auto k = it->second.kumeler.find(soruNo);
        return k == it->second.kumeler.end() ? nullptr : k->second;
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
    dersler.clear();
    if (!kagitServis || !kagitServis->cevapServis)
        return dersler;
    const CevapServis& cevap = *kagitServis->cevapServis;
    AnalizAnahtarlar anahtarlar{cevap, {}};
    std::unordered_map<int64_t, size_t> dersIndis;
    for (const KagitPtr& kagit : kagitServis->kagitlar) {
        if (!kagit || (kitapcik != -1 && kagit->g != kitapcik))
            continue;
        for (const SonucEntity& sonuc : kagit->sonuclar) {
            auto it = dersIndis.find(sonuc.e);
            if (it == dersIndis.end()) {
                // A course gained after the layouts were made has none: it is left out.
                const DersData* bilgi = _getDersBilgisi(sonuc.e);
                if (!bilgi)
                    continue;
                DersData d;
                d.id = bilgi->id;
                d.ad = bilgi->ad;
                d.soruSayisi = bilgi->soruSayisi;
                d.ilkSoruNo = bilgi->ilkSoruNo;
                d.secenekler = bilgi->secenekler;
                it = dersIndis.emplace(sonuc.e, dersler.size()).first;
                dersler.push_back(std::move(d));
            }
            DersData& ders = dersler[it->second];
            const OptikFormAlanEntity* alan = cevap.optikForm.getAlanFromDersUid(sonuc.e);
            const bool sayisal = alan && alan->s == 1;
            SinifData& sinif = ders.getSinif(isGruplandir ? kagit->e : std::nullopt);
            for (const YanitData& yanit : sonuc.yanitlar) {
                const CevapAnahtariKume* kume = anahtarlar.bul(sonuc.e, kagit->g, yanit.soruNo);
                if (!kume)
                    continue;
                const CevapAnahtariEntity* p = kume->birincilAnahtar.get();
                if (p && p->g > 0 && p->e > 0) {
                    // A later booklet's answer counts under the first booklet's question.
                    kume = anahtarlar.bul(sonuc.e, 0, p->g);
                    if (!kume)
                        continue;
                    p = kume->birincilAnahtar.get();
                }
                const bool dogru = CevapAnahtariEntity::degerlendir(&yanit, kume->girdiler(), sayisal).isDogru;
                // With every booklet, the first booklet's key is the one highlighted: a later
                // booklet counted under its own numbers does not overwrite it.
                // A question already highlighted from the same booklet would get the same options.
                const auto onceki = sinif.dogruCevapKitapcik.find(kume->soruNo);
                if (p && (onceki == sinif.dogruCevapKitapcik.end() || (onceki->second != 0 && onceki->second != p->e))) {
                    sinif.dogruCevapKitapcik[kume->soruNo] = p->e;
                    std::vector<int64_t> dogrular;
                    const int64_t n = ders.secenekler.size();
                    for (int64_t i = 0; i < n; ++i)
                        if (p->isDogruCoktanSecmeli({i}))
                            dogrular.push_back(i);
                    if (p->h == 1)
                        dogrular.push_back(n);
                    sinif.dogruCevaplar[kume->soruNo] = std::move(dogrular);
                }
                sinif.artir(kume->soruNo, yanit, sayisal, dogru);
            }
        }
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
