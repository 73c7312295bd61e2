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
// same sets the per-answer lookup through the cache finds. The key's text and the entries the
// judging takes are made once per set.
struct OgrenciSoruAnahtar {
    const CevapAnahtariKume* kume = nullptr;
    std::vector<const CevapAnahtariEntity*> girdiler;
    QString metin;
};

struct OgrenciSoruAnahtarTablo {
    CevapAnahtariKumeListe liste;
    std::unordered_map<int64_t, OgrenciSoruAnahtar> anahtarlar;
    // The key texts of a whole answer list, the same for every paper of this course and booklet
    // with that many answers from that number: shared by their records.
    std::map<std::pair<int64_t, size_t>, QStringList> cevapSatirlari;
};

class OgrenciSoruAnahtarlar {
public:
    explicit OgrenciSoruAnahtarlar(const CevapServis& cevap) : _cevap(cevap) {}

    // The course and booklet's table; the returned one stays valid for the whole run.
    OgrenciSoruAnahtarTablo& tablo(int64_t dersId, int64_t kitapcik, bool isSayisal)
    {
        auto it = _tablolar.find({dersId, kitapcik});
        if (it == _tablolar.end()) {
            it = _tablolar.emplace(std::pair{dersId, kitapcik}, OgrenciSoruAnahtarTablo{}).first;
            OgrenciSoruAnahtarTablo& t = it->second;
            t.liste = CevapServis::getAnahtarKumeListe(_cevap.getCevapAnahtari(dersId, kitapcik));
            for (const CevapAnahtariKume& k : t.liste.liste)
                t.anahtarlar.emplace(k.soruNo,
                                     OgrenciSoruAnahtar{&k, k.girdiler(), _cevap.getCevapAd(*k.birincilAnahtar, true, isSayisal)});
        }
        return it->second;
    }

private:
    const CevapServis& _cevap;
    std::map<std::pair<int64_t, int64_t>, OgrenciSoruAnahtarTablo> _tablolar;
};

// Each option letter of an area once, upper and lower case, shared by every cell.
struct OgrenciSoruHarfler {
    QStringList buyuk;
    QStringList kucuk;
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
    std::map<QString, OgrenciSoruHarfler> harfTablolari;
    auto harfTablosu = [&harfTablolari](const QString& secenekler) -> const OgrenciSoruHarfler& {
        auto it = harfTablolari.find(secenekler);
        if (it == harfTablolari.end()) {
            OgrenciSoruHarfler h;
            for (const QChar c : secenekler) {
                h.buyuk << QString(c);
                h.kucuk << QString(c).toLower();
            }
            it = harfTablolari.emplace(secenekler, std::move(h)).first;
        }
        return it->second;
    };
    std::unordered_map<int64_t, size_t> dersIndis;
    for (const KagitPtr& kagit : kagitServis->kagitlar) {
        if (!kagit)
            continue;
        for (const SonucEntity& kayitli : kagit->sonuclar) {
            const OptikFormAlanEntity* alan = form.getCevapAlani(kayitli.e);
            const bool sayisal = alan && alan->s == 1;
            const int64_t soruSayisi = alan ? (alan->m == 5 ? alan->e * alan->f : alan->f) : 0;
            const int64_t ilkSoruNo = alan ? alan->n : 1;
            // The answer list as the stored text gives it for this area. The working set's own
            // list, built from the same text, serves when it has that shape.
            SonucEntity sonuc = kayitli.getKopya();
            const bool ayniSekil = kayitli.yanitlar.size() == size_t(std::max<int64_t>(soruSayisi, 0)) &&
                                   (kayitli.yanitlar.empty() || (kayitli.yanitlar.front().soruNo == ilkSoruNo &&
                                                                 kayitli.yanitlar.front().isSayisal == sayisal));
            SonucEntity okunan;
            if (!ayniSekil) {
                okunan = kayitli.getKopya();
                okunan.cevaplariListeyeDonustur(int(soruSayisi), sayisal, int(ilkSoruNo));
            }
            const std::vector<YanitData>& yanitlar = ayniSekil ? kayitli.yanitlar : okunan.yanitlar;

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
            OgrenciSoruAnahtarTablo& tablo = anahtarlar.tablo(sonuc.e, kagit->g, sayisal);
            const OgrenciSoruHarfler& harfler = harfTablosu(secenekler);
            const size_t n = yanitlar.size();
            o.soruNolar.reserve(n);
            const auto satir = tablo.cevapSatirlari.find({anahtarIlk, n});
            const bool cevaplarHazir = satir != tablo.cevapSatirlari.end();
            if (cevaplarHazir)
                o.cevaplar = satir->second;
            else
                o.cevaplar.reserve(qsizetype(n));
            o.isaretlenenler.reserve(qsizetype(n));
            o.durumlar.reserve(qsizetype(n));
            for (size_t i = 0; i < n; ++i) {
                const YanitData& yanit = yanitlar[i];
                const auto bulunan = tablo.anahtarlar.find(int64_t(i) + anahtarIlk);
                const OgrenciSoruAnahtar* kume = bulunan == tablo.anahtarlar.end() ? nullptr : &bulunan->second;
                const QString anahtar = kume ? kume->metin : QString();
                // A typed numeric answer stands for its marks; a numeric area without text is blank.
                const bool isaretli = sayisal ? !yanit.sayisalCevap.isEmpty() : !yanit.yanitIndisleri.empty();
                QString isaretlenen;
                if (!isaretli)
                    isaretlenen = QStringLiteral(" ");
                else if (sayisal)
                    isaretlenen = yanit.sayisalCevap;
                else if (!alan)
                    isaretlenen = QString();
                else if (yanit.yanitIndisleri.size() == 1 && yanit.yanitIndisleri[0] >= 0 && !harfler.buyuk.isEmpty())
                    isaretlenen = harfler.buyuk[qsizetype(yanit.yanitIndisleri[0] % harfler.buyuk.size())];
                else
                    isaretlenen = yanit.getIsaretlenenSecenekAdlari(secenekler);
                QString durum = bosHarf;
                if (isaretli && kume) {
                    if (CevapAnahtariEntity::degerlendir(&yanit, kume->girdiler, sayisal).isDogru) {
                        durum = dogruHarf;
                    } else {
                        durum = yanlisHarf;
                        const qsizetype h = harfler.buyuk.indexOf(isaretlenen);
                        isaretlenen = h >= 0 ? harfler.kucuk[h] : isaretlenen.toLower();
                    }
                }
                o.soruNolar.push_back(yanit.soruNo);
                if (!cevaplarHazir)
                    o.cevaplar << anahtar;
                o.isaretlenenler << isaretlenen;
                o.durumlar << durum;
            }
            if (!cevaplarHazir)
                tablo.cevapSatirlari.emplace(std::pair{anahtarIlk, n}, o.cevaplar);
            o.sonuc = std::move(sonuc);
            sinif.ogrenciler.push_back(std::move(o));
        }
    }
    for (OgrenciDersData& d : dersler)
        d.sirala(isArtan, siralamaTuru);
    return dersler;
}

}
