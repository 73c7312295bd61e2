#include "morvena/view/rapor/sinav/ogrenci_soru_analiz/_hesap/ogrenci_soru_analiz_data_servis.h"

#include "arayuz/io/helper/extension.h"
#include "arayuz/io/helper/siralama_helper.h"
#include "morvena/core/dil.h"
#include "morvena/view/cevap/cevap_servis.h"
#include "morvena/view/kagit/kagit_servis.h"

#include <map>
#include <unordered_map>

namespace sinav::ogrenci_soru_analiz {

namespace {

// The first key set of each question number of one course and booklet, made once per run; the
// same sets the per-answer lookup through the cache finds.
struct OgrenciSoruAnahtarTablo {
    CevapAnahtariKumeListe liste;
    std::unordered_map<int64_t, const CevapAnahtariKume*> kumeler;
};

class OgrenciSoruAnahtarlar {
public:
    explicit OgrenciSoruAnahtarlar(const CevapServis& cevap) : _cevap(cevap) {}

    const CevapAnahtariKume* bul(int64_t dersId, int64_t kitapcik, int64_t soruNo)
    {
        auto it = _tablolar.find({dersId, kitapcik});
        if (it == _tablolar.end()) {
            it = _tablolar.emplace(std::pair{dersId, kitapcik}, OgrenciSoruAnahtarTablo{}).first;
            it->second.liste = CevapServis::getAnahtarKumeListe(_cevap.getCevapAnahtari(dersId, kitapcik));
            for (const CevapAnahtariKume& k : it->second.liste.liste)
                it->second.kumeler.emplace(k.soruNo, &k);
        }
        const auto k = it->second.kumeler.find(soruNo);
        return k == it->second.kumeler.end() ? nullptr : k->second;
    }

private:
    const CevapServis& _cevap;
    std::map<std::pair<int64_t, int64_t>, OgrenciSoruAnahtarTablo> _tablolar;
};

QString ogrenciSoruIlkHarf(const QString& metin) { return metin.isEmpty() ? QString() : metin.left(1); }

}

void OgrenciSinifData::sirala(bool isArtan, const QString& siralamaTuru)
{
    if (siralamaTuru == QLatin1String("1"))
        ListeExtension::sirala(
            ogrenciler, [](const OgrenciData& a, const OgrenciData& b) { return a.kagit->d.compare(b.kagit->d); }, isArtan);
    else if (siralamaTuru == QLatin1String("2"))
        ListeExtension::sirala(
            ogrenciler,
            [](const OgrenciData& a, const OgrenciData& b) { return SiralamaHelper::compareTo(a.kagit->f, b.kagit->f); },
            isArtan);
    else if (siralamaTuru == QLatin1String("3"))
        ListeExtension::sirala(
            ogrenciler,
            [](const OgrenciData& a, const OgrenciData& b) {
                return a.sonuc.m < b.sonuc.m ? -1 : (b.sonuc.m < a.sonuc.m ? 1 : 0);
            },
            isArtan);
}

OgrenciSinifData& OgrenciDersData::getSinif(const std::optional<QString>& sinifAd)
{
    for (OgrenciSinifData& s : siniflar)
        if (s.sinifAd == sinifAd)
            return s;
    return siniflar.emplace_back(OgrenciSinifData{sinifAd, {}});
}

void OgrenciDersData::sirala(bool isArtan, const QString& siralamaTuru)
{
    ListeExtension::sirala(
        siniflar,
        [](const OgrenciSinifData& a, const OgrenciSinifData& b) {
            return a.sinifAd.value_or(QString()).compare(b.sinifAd.value_or(QString()));
        },
        isArtan);
    for (OgrenciSinifData& s : siniflar)
        s.sirala(isArtan, siralamaTuru);
}

OgrenciSoruAnalizDataServis::OgrenciSoruAnalizDataServis(std::shared_ptr<KagitServis> servis)
    : kagitServis(std::move(servis))
{
}

QCoro::Task<std::vector<OgrenciDersData>*> OgrenciSoruAnalizDataServis::getData(bool isArtan, bool isSinifaGore,
                                                                                QString siralamaTuru)
{
    co_return &hesapla(isArtan, isSinifaGore, siralamaTuru);
}

std::vector<OgrenciDersData>& OgrenciSoruAnalizDataServis::hesapla(bool isArtan, bool isSinifaGore,
                                                                   const QString& siralamaTuru)
{
    dersler.clear();
    if (!kagitServis || !kagitServis->cevapServis)
        return dersler;
    const CevapServis& cevap = *kagitServis->cevapServis;
    const OptikFormEntity& form = cevap.optikForm;
    const Dil& dil = Dil::inst();
    const QString dogruHarf = ogrenciSoruIlkHarf(dil.dogru());
    const QString yanlisHarf = ogrenciSoruIlkHarf(dil.yanlis());
    const QString bosHarf = ogrenciSoruIlkHarf(dil.bos());
    OgrenciSoruAnahtarlar anahtarlar(cevap);
    std::unordered_map<int64_t, size_t> dersIndis;
    for (const KagitPtr& kagit : kagitServis->kagitlar) {
        if (!kagit)
            continue;
        for (const SonucEntity& kayitli : kagit->sonuclar) {
            const OptikFormAlanEntity* alan = form.getCevapAlani(kayitli.e);
            const bool sayisal = alan && alan->s == 1;
            const int64_t soruSayisi = alan ? (alan->m == 5 ? alan->e * alan->f : alan->f) : 0;
            const int64_t ilkSoruNo = alan ? alan->n : 1;
            SonucEntity sonuc = kayitli.getKopya();
            sonuc.cevaplariListeyeDonustur(int(soruSayisi), sayisal, int(ilkSoruNo));

            auto it = dersIndis.find(sonuc.e);
            if (it == dersIndis.end()) {
                OgrenciDersData d;
                d.dersUid = sonuc.e;
                if (const DersPtr ders = cevap.getDersEntity(sonuc.e))
                    d.dersAd = ders->c;
                it = dersIndis.emplace(sonuc.e, dersler.size()).first;
                dersler.push_back(std::move(d));
            }
            OgrenciSinifData& sinif = dersler[it->second].getSinif(isSinifaGore ? kagit->e : std::nullopt);

            OgrenciData o;
            o.kagit = kagit;
            // The key lookup counts positions from the number of the course's own area.
            const OptikFormAlanEntity* anahtarAlan = form.getAlanFromDersUid(sonuc.e);
            const int64_t anahtarIlk = anahtarAlan ? anahtarAlan->n : 0;
            const QString secenekler = alan ? alan->h : QString();
            for (size_t i = 0; i < sonuc.yanitlar.size(); ++i) {
                const YanitData& yanit = sonuc.yanitlar[i];
                const CevapAnahtariKume* kume = anahtarlar.bul(sonuc.e, kagit->g, int64_t(i) + anahtarIlk);
                const QString anahtar = kume ? cevap.getCevapAd(*kume->birincilAnahtar, true, sayisal) : QString();
                // A typed numeric answer stands for its marks; a numeric area without text is blank.
                const bool isaretli = sayisal ? !yanit.sayisalCevap.isEmpty() : !yanit.yanitIndisleri.empty();
                QString isaretlenen;
                if (!isaretli)
                    isaretlenen = QStringLiteral(" ");
                else if (sayisal)
                    isaretlenen = yanit.sayisalCevap;
                else
                    isaretlenen = alan ? yanit.getIsaretlenenSecenekAdlari(secenekler) : QString();
                QString durum = bosHarf;
                if (isaretli && kume) {
                    if (CevapAnahtariEntity::degerlendir(&yanit, kume->girdiler(), sayisal).isDogru) {
                        durum = dogruHarf;
                    } else {
                        durum = yanlisHarf;
                        isaretlenen = isaretlenen.toLower();
                    }
                }
                o.soruNolar.push_back(yanit.soruNo);
                o.cevaplar << anahtar;
                o.isaretlenenler << isaretlenen;
                o.durumlar << durum;
            }
            o.sonuc = std::move(sonuc);
            sinif.ogrenciler.push_back(std::move(o));
        }
    }
    for (OgrenciDersData& d : dersler)
        d.sirala(isArtan, siralamaTuru);
    return dersler;
}

}
