#include "morvena/view/ogrenci/eokul_islemleri.h"

#include "arayuz/ayar/dil/dil_genel.h"
#include "arayuz/io/helper/log_helper.h"
#include "arayuz/io/servis/servis_bildirim.h"
#include "arayuz/motor/gozlenebilir.h"
#include "arayuz/widget/dialog/dialoglar.h"
#include "eokul/view/eokul_helper.h"
#include "morvenamodel/esitleme/esitleme_olay_isleyici.h"
#include "morvenamodel/model/ogrenci/ogrenci_db_tablo.h"
#include "morvenamodel/model/okul/okul_db_tablo.h"
#include "morvenamodel/tablo/sqlite_baglanti.h"
#include "morvenamodel/veritabani/veritabani.h"

#include <algorithm>
#include <exception>
#include <memory>
#include <unordered_map>
#include <unordered_set>

namespace {

QString eokulIslemleriAnahtar(const QString& ad)
{
    return ad.trimmed().toLower();
}

OgrenciEntity eokulIslemleriEntity(const eokul::OgrenciData& o)
{
    OgrenciEntity e;
    e.d = o.adSoyad();
    e.e = o.numara.value_or(0);
    e.f = o.sinifSube();
    e.g = o.anneTelefon;
    e.h = o.babaTelefon;
    e.resim = o.resim;
    return e;
}

void eokulIslemleriGuncelle(OgrenciEntity& kayitli, const OgrenciEntity& gelen)
{
    kayitli.d = gelen.d;
    kayitli.e = gelen.e;
    kayitli.f = gelen.f;
    if (gelen.g && !gelen.g->isEmpty())
        kayitli.g = gelen.g;
    if (gelen.h && !gelen.h->isEmpty())
        kayitli.h = gelen.h;
    if (gelen.resim)
        kayitli.resim = gelen.resim;
}

// Moves the updates whose received student brought a photo to `fotolular`.
void eokulIslemleriFotolulariAyir(std::vector<OgrenciEntity>& guncellenecekler, std::vector<OgrenciEntity>& fotolular,
                                  const std::vector<OgrenciEntity>& yeniler,
                                  const std::unordered_map<int64_t, size_t>& yeniIlk)
{
    const auto fotolu = [&](const OgrenciEntity& k) {
        const auto bulunan = yeniIlk.find(k.e);
        return bulunan != yeniIlk.end() && yeniler[bulunan->second].resim.has_value();
    };
    if (std::none_of(guncellenecekler.begin(), guncellenecekler.end(), fotolu))
        return;
    std::vector<OgrenciEntity> kalanlar;
    for (OgrenciEntity& k : guncellenecekler)
        (fotolu(k) ? fotolular : kalanlar).push_back(std::move(k));
    guncellenecekler = std::move(kalanlar);
}

void eokulIslemleriLog(const std::exception& e, const char* konum)
{
    LogHelper::inst().ekle(QString::fromUtf8(e.what()), QString::fromLatin1(konum));
}

} // namespace

QString EokulIslemleri::eksikAlimMesaji()
{
    return QStringLiteral("E-okuldan bilgilerin bir kısmı alınabildi. Alım eksik kaldığı için hiçbir öğrenci silinmedi.");
}

QString EokulIslemleri::kaydedilemediMesaji(const QString& okulAdi)
{
    return QStringLiteral("%1 okulunun e-okul bilgileri kaydedilemedi.").arg(okulAdi.trimmed());
}

std::vector<eokul::OgrenciPtr> EokulIslemleri::ogrencileriHazirla()
{
    okullar = Veritabani::inst().okul().listele(true);
    std::vector<eokul::OgrenciPtr> liste;
    for (const OkulEntity& okul : okullar)
        for (const OgrenciEntity& s : okul.ogrenciler) {
            auto o = std::make_shared<eokul::OgrenciData>();
            o->ad = s.d;
            o->numara = static_cast<int>(s.e);
            o->sube = s.f;
            liste.push_back(std::move(o));
        }
    return liste;
}

OkulEntity* EokulIslemleri::_getOkulFromAd(const QString& ad)
{
    const QString aranan = eokulIslemleriAnahtar(ad);
    for (OkulEntity& okul : okullar)
        if (eokulIslemleriAnahtar(okul.c) == aranan)
            return &okul;
    return nullptr;
}

QCoro::Task<bool> EokulIslemleri::sonucuKaydet(const eokul::EokulSonucData& sonuc)
{
    using Tamamlanma = eokul::EokulSonucData::Tamamlanma;
    if (sonuc.isIptal)
        co_return false;
    // The driver has shown the error: nothing of such a run is trusted.
    if (sonuc.tamamlanma == Tamamlanma::beklenmedik)
        co_return false;
    // A missing student is a sign of a removal only in a complete run over every student.
    const bool tam = sonuc.tamamlanma == Tamamlanma::tamamlandi;
    auto t = _ogrencileriKaydet(sonuc, tam && !sonuc.isFiltreli);
    const bool tamam = co_await t;
    if (!tam && sonuc.isAlindi())
        ServisBildirim::uyari(eksikAlimMesaji());
    co_return tamam;
}

QCoro::Task<bool> EokulIslemleri::_ogrencileriKaydet(const eokul::EokulSonucData& sonuc, bool isSilmeSor)
{
    Veritabani& vt = Veritabani::inst();
    // How many received schools each stored school stands for: the stored students of a school
    // that no later received school compares against again are moved into the writes, not copied.
    std::unordered_map<const OkulEntity*, int> eslesme;
    for (const eokul::OkulPtr& gelenOkul : sonuc.okullar)
        if (gelenOkul)
            if (const OkulEntity* okul = _getOkulFromAd(gelenOkul->ad))
                ++eslesme[okul];
    for (const eokul::OkulPtr& gelenOkul : sonuc.okullar) {
        if (!gelenOkul)
            continue;
        std::vector<OgrenciEntity> yeniler;
        yeniler.reserve(gelenOkul->ogrenciler.size());
        for (const eokul::OgrenciPtr& o : gelenOkul->ogrenciler)
            if (o)
                yeniler.push_back(eokulIslemleriEntity(*o));

        OkulEntity* okul = _getOkulFromAd(gelenOkul->ad);
        if (!okul) {
            OkulEntity yeni;
            yeni.c = gelenOkul->ad;
            yeni.ogrenciler = std::move(yeniler);
            try {
                SqliteIslem islem(vt.baglanti());
                if (!vt.okul().ekle(yeni))
                    throw std::runtime_error("the school row was not stored");
                islem.commit();
            } catch (const std::exception& e) {
                eokulIslemleriLog(e, "EokulIslemleri->_ogrencileriKaydet");
                ServisBildirim::hata(kaydedilemediMesaji(gelenOkul->ad));
                co_return true;
            }
            continue;
        }

        // Matching by school number: the first stored student and the first received one of a number.
        std::unordered_map<int64_t, size_t> kayitliIlk;
        for (size_t i = 0; i < okul->ogrenciler.size(); ++i)
            kayitliIlk.try_emplace(okul->ogrenciler[i].e, i);
        std::unordered_map<int64_t, size_t> yeniIlk;
        for (size_t i = 0; i < yeniler.size(); ++i)
            yeniIlk.try_emplace(yeniler[i].e, i);

        // Of two stored students sharing a number only the first is updated; the second is neither
        // updated nor deleted.
        std::vector<OgrenciEntity> guncellenecekler;
        std::vector<OgrenciEntity> silinecekler;
        std::unordered_set<int64_t> guncellenen;
        // The updates that write a received photo, apart from the rest.
        std::vector<OgrenciEntity> fotolular;
        if (--eslesme[okul] == 0) {
            // No later received school compares against this school's stored students: they are
            // updated in place, and the list keeps the updated ones in the stored order.
            std::vector<OgrenciEntity>& kayitli = okul->ogrenciler;
            size_t kalan = 0;
            for (size_t i = 0; i < kayitli.size(); ++i) {
                OgrenciEntity& k = kayitli[i];
                const auto bulunan = yeniIlk.find(k.e);
                if (bulunan == yeniIlk.end()) {
                    silinecekler.push_back(std::move(k));
                    continue;
                }
                if (!guncellenen.insert(k.e).second)
                    continue;
                eokulIslemleriGuncelle(k, yeniler[bulunan->second]);
                if (kalan != i)
                    kayitli[kalan] = std::move(k);
                ++kalan;
            }
            kayitli.erase(kayitli.begin() + std::ptrdiff_t(kalan), kayitli.end());
            guncellenecekler = std::move(kayitli);
        } else {
            guncellenecekler.reserve(okul->ogrenciler.size());
            for (const OgrenciEntity& k : okul->ogrenciler) {
                const auto bulunan = yeniIlk.find(k.e);
                if (bulunan == yeniIlk.end()) {
                    silinecekler.push_back(k);
                    continue;
                }
                if (!guncellenen.insert(k.e).second)
                    continue;
                OgrenciEntity g = okul->ogrenciler[kayitliIlk.at(k.e)];
                eokulIslemleriGuncelle(g, yeniler[bulunan->second]);
                guncellenecekler.push_back(std::move(g));
            }
        }
        eokulIslemleriFotolulariAyir(guncellenecekler, fotolular, yeniler, yeniIlk);
        // The received students of an unstored number, the adds: never an update's source, so the
        // received list keeps just them.
        size_t eklenecekSayisi = 0;
        for (size_t i = 0; i < yeniler.size(); ++i)
            if (!kayitliIlk.contains(yeniler[i].e)) {
                yeniler[i].c = okul->a;
                if (eklenecekSayisi != i)
                    yeniler[eklenecekSayisi] = std::move(yeniler[i]);
                ++eklenecekSayisi;
            }
        yeniler.erase(yeniler.begin() + std::ptrdiff_t(eklenecekSayisi), yeniler.end());
        std::vector<OgrenciEntity>& eklenecekler = yeniler;

        bool sil = false;
        if (isSilmeSor && !silinecekler.empty()) {
            Dialoglar::Secenek soru;
            soru.baslik = okul->c;
            soru.mesaj = DilGenel::inst().adetItemYeniListedeBulunmuyorSilmekIstermisiniz(
                static_cast<qint64>(silinecekler.size()), DilGenel::inst().ogrenci());
            soru.olumsuzYazi = DilGenel::inst().hayir();
            soru.olumluYazi = DilGenel::inst().sil();
            soru.yikici = true;
            try {
                auto d = Dialoglar::goster(soru);
                sil = co_await d;
            } catch (const std::exception& e) {
                eokulIslemleriLog(e, "EokulIslemleri->_ogrencileriKaydet");
                sil = false;
            }
        }

        // The school's adds, updates and deletes stand or fall together.
        try {
            SqliteIslem islem(vt.baglanti());
            if (!eklenecekler.empty())
                vt.ogrenci().ekleToplu(eklenecekler);
            // An update writes what e-Okul gives and the change time: the school (an indexed
            // column), the number the students were matched by and the columns e-Okul does not
            // give keep their stored values, and so does the photo where none came.
            if (!fotolular.empty())
                vt.ogrenci().guncelleTopluBase(fotolular, nullptr, {"c", "e", "k", "m", "n", "o"});
            if (!guncellenecekler.empty())
                vt.ogrenci().guncelleTopluBase(guncellenecekler, nullptr, {"c", "e", "k", "l", "m", "n", "o"});
            if (sil)
                vt.ogrenci().silToplu(silinecekler);
            islem.commit();
        } catch (const std::exception& e) {
            eokulIslemleriLog(e, "EokulIslemleri->_ogrencileriKaydet");
            ServisBildirim::hata(kaydedilemediMesaji(okul->c));
            co_return true;
        }
    }
    co_return true;
}

QCoro::Task<bool> EokulIslemleri::eokuldanAl()
{
    EokulIslemleri islemleri;
    try {
        auto ogrenciler = islemleri.ogrencileriHazirla();
        auto sonuc = std::make_shared<eokul::EokulSonucData>();
        auto al = eokul::EokulHelper::bilgileriAl(sonuc, std::move(ogrenciler));
        co_await al;
        auto k = islemleri.sonucuKaydet(*sonuc);
        co_return co_await k;
    } catch (const std::exception& e) {
        eokulIslemleriLog(e, "EokulIslemleri->eokuldanAl");
        ServisBildirim::hata(DilGenel::inst().hata());
    }
    co_return false;
}

QCoro::Task<void> EokulIslemleri::eokulDagrulamaKontrol(Gozlenebilir<bool>& mesgul)
{
    EokulIslemleri islemleri;
    try {
        auto gerekli = eokul::EokulHelper::isMebbisKodDogrulamaGerekiyor();
        if (!co_await gerekli)
            co_return;
        auto ogrenciler = islemleri.ogrencileriHazirla();
        auto sonuc = std::make_shared<eokul::EokulSonucData>();
        auto dogrula = eokul::EokulHelper::mebbisKodDogrulama(sonuc, mesgul, std::move(ogrenciler));
        co_await dogrula;
        auto k = islemleri.sonucuKaydet(*sonuc);
        // Nothing else tells the synchronisation about what this path stored.
        if (co_await k && sonuc->isAlindi()) {
            auto olay = EsitlemeOlayIsleyici::olay(EsitlemeOlayType::veriDegisti);
            Q_UNUSED(olay);
        }
    } catch (const std::exception& e) {
        mesgul.set(false);
        eokulIslemleriLog(e, "EokulIslemleri->eokulDagrulamaKontrol");
    }
}
