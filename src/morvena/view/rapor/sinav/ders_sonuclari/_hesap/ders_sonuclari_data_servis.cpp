#include "morvena/view/rapor/sinav/ders_sonuclari/_hesap/ders_sonuclari_data_servis.h"

#include "arayuz/ayar/dil/dil_genel.h"
#include "arayuz/io/helper/extension.h"
#include "arayuz/io/helper/siralama_helper.h"
#include "morvena/core/dil.h"
#include "morvena/view/cevap/cevap_servis.h"
#include "morvena/view/kagit/deneme_puan_hesap.h"
#include "morvena/view/kagit/kagit_servis.h"

#include <algorithm>

namespace sinav::ders_sonuclari {

namespace {
int dersSonuclariSayi(double a, double b) { return a < b ? -1 : (b < a ? 1 : 0); }

double dersSonuclariFigur(const std::vector<DenemePuanData>& l, const QString& ad)
{
    for (const DenemePuanData& p : l)
        if (p.ad == ad)
            return p.puan;
    return 0;
}
}

DersSonuclariDataServis::DersSonuclariDataServis(std::shared_ptr<KagitServis> servis) : kagitServis(std::move(servis))
{
}

bool DersSonuclariDataServis::_isPuanliForm() const
{
    if (!kagitServis || !kagitServis->cevapServis)
        return false;
    const OptikFormEntity& form = kagitServis->cevapServis->optikForm;
    return form.f == 2 && form.g != 0;
}

DersData DersSonuclariDataServis::_getDers(int64_t dersId)
{
    CevapServis* cevap = kagitServis ? kagitServis->cevapServis.get() : nullptr;
    if (!dersMaxPuanlari.contains(dersId))
        dersMaxPuanlari[dersId] = cevap ? cevap->getToplamPuan(dersId) : 0.0;
    if (!dersAdlari.contains(dersId)) {
        if (dersId == 0)
            dersAdlari[dersId] = Dil::inst().ders();
        else if (const DersPtr d = cevap ? cevap->getDersEntity(dersId) : nullptr)
            dersAdlari[dersId] = d->c;
        else
            dersAdlari[dersId] = DilGenel::inst().itemSilindi(Dil::inst().ders());
    }
    return DersData(dersAdlari[dersId], dersId, dersMaxPuanlari[dersId]);
}

SinifData& DersSonuclariDataServis::_getSinif(const std::optional<QString>& sinif)
{
    for (SinifData& s : siniflar)
        if (s.ad == sinif)
            return s;
    siniflar.emplace_back(sinif);
    return siniflar.back();
}

QCoro::Task<std::vector<SinifData>*> DersSonuclariDataServis::getData(bool isArtan, bool isSinifaGoreGrupla,
                                                                       QString siralamaTuru)
{
    // The working set outlives the run.
    const std::shared_ptr<KagitServis> servis = kagitServis;
    if (servis && _isPuanliForm() && puanHesaplayici) {
        auto p = puanHesaplayici(*servis);
        co_await p;
    } else if (servis && _isPuanliForm()) {
        DenemePuanHesap hesap(*servis);
        auto p = hesap.setPuanlar();
        co_await p;
    }
    siniflar.clear();
    if (!servis || servis->kagitlar.empty())
        co_return &siniflar;
    for (const KagitPtr& k : servis->kagitlar) {
        if (!k)
            continue;
        // A paper stored without a class reads back with an empty text: both mean no class.
        const std::optional<QString> kagitSinif = k->e && !k->e->isEmpty() ? k->e : std::nullopt;
        SinifData& sinif = _getSinif(isSinifaGoreGrupla ? kagitSinif : std::nullopt);
        OgrenciData o(k->d, k->f, kagitSinif);
        for (const SonucEntity& s : k->sonuclar) {
            DersData d = _getDers(s.e);
            d.dogru = double(s.g);
            d.yanlis = double(s.h);
            d.bos = double(s.k);
            d.net = s.l;
            d.puan = s.m;
            o.dersler.push_back(std::move(d));
        }
        o.denemePuanlari = k->denemePuanlari;
        o.yerlestirmePuanlari = k->yerlestirmePuanlari;
        sinif.ogrenciler.push_back(std::move(o));
    }
    for (SinifData& s : siniflar)
        s.hesapla();
    for (SinifData& s : siniflar) {
        auto t = sirala(s.ogrenciler, isArtan, siralamaTuru);
        co_await t;
    }
    co_return &siniflar;
}

QCoro::Task<void> DersSonuclariDataServis::sirala(std::vector<OgrenciData>& ogrenciler, bool isArtan,
                                                  QString siralamaTuru)
{
    siralaHemen(ogrenciler, isArtan, siralamaTuru);
    co_return;
}

void DersSonuclariDataServis::siralaHemen(std::vector<OgrenciData>& l, bool isArtan, const QString& anahtar)
{
    if (l.empty())
        return;
    const OgrenciData& ilk = l.front();
    for (const DersData& d : ilk.dersler)
        if (d.ad == anahtar) {
            const int64_t id = d.id;
            ListeExtension::sirala(
                l,
                [id](const OgrenciData& a, const OgrenciData& b) {
                    const DersData* x = a.getDersData(id);
                    const DersData* y = b.getDersData(id);
                    return dersSonuclariSayi(x ? x->net : 0.0, y ? y->net : 0.0);
                },
                isArtan);
            return;
        }
    for (const DenemePuanData& p : ilk.denemePuanlari)
        if (p.ad == anahtar) {
            const QString ad = p.ad;
            ListeExtension::sirala(
                l,
                [ad](const OgrenciData& a, const OgrenciData& b) {
                    return dersSonuclariSayi(dersSonuclariFigur(a.denemePuanlari, ad),
                                             dersSonuclariFigur(b.denemePuanlari, ad));
                },
                isArtan);
            return;
        }
    auto puanKiyas = [](const OgrenciData& a, const OgrenciData& b) { return dersSonuclariSayi(a.puan, b.puan); };
    if (anahtar == QLatin1String("3")) {
        ListeExtension::sirala(l, puanKiyas, isArtan);
        ListeExtension::sirala(
            l,
            [](const OgrenciData& a, const OgrenciData& b) {
                if (a.denemePuanlari.size() == 1 && b.denemePuanlari.size() == 1)
                    return dersSonuclariSayi(a.denemePuanlari.front().puan, b.denemePuanlari.front().puan);
                return dersSonuclariSayi(a.puan, b.puan);
            },
            isArtan);
    } else if (anahtar == QLatin1String("6")) {
        ListeExtension::sirala(
            l, [](const OgrenciData& a, const OgrenciData& b) { return dersSonuclariSayi(a.net, b.net); }, isArtan);
    } else if (anahtar == QLatin1String("1")) {
        ListeExtension::sirala(
            l, [](const OgrenciData& a, const OgrenciData& b) { return a.adSoyad.compare(b.adSoyad); }, isArtan);
    } else if (anahtar == QLatin1String("2")) {
        ListeExtension::sirala(
            l, [](const OgrenciData& a, const OgrenciData& b) { return SiralamaHelper::compareTo(a.numara, b.numara); },
            isArtan);
    } else if (anahtar == DilGenel::inst().puan()) {
        // Decided here: the one extra choice of a form without figures sorts by total points.
        ListeExtension::sirala(l, puanKiyas, isArtan);
    } else if (std::any_of(ilk.yerlestirmePuanlari.begin(), ilk.yerlestirmePuanlari.end(),
                           [&](const DenemePuanData& p) { return p.ad == anahtar; })) {
        // Decided here: a placement figure's name sorts by that figure, 0 when missing.
        ListeExtension::sirala(
            l,
            [&anahtar](const OgrenciData& a, const OgrenciData& b) {
                return dersSonuclariSayi(dersSonuclariFigur(a.yerlestirmePuanlari, anahtar),
                                         dersSonuclariFigur(b.yerlestirmePuanlari, anahtar));
            },
            isArtan);
    }
}

QStringList DersSonuclariDataServis::getPuanSiralamalari() const
{
    if (siniflar.empty() || siniflar.front().ogrenciler.empty())
        return {};
    if (!_isPuanliForm())
        return {DilGenel::inst().puan()};
    QStringList l;
    const OgrenciData& ilk = siniflar.front().ogrenciler.front();
    for (const DenemePuanData& p : ilk.denemePuanlari)
        l << p.ad;
    for (const DenemePuanData& p : ilk.yerlestirmePuanlari)
        l << p.ad;
    for (const DersData& d : ilk.dersler)
        if (!d.ad.isEmpty())
            l << d.ad;
    return l;
}

}
