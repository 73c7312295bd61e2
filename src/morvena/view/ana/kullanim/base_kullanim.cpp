/*
 * Builds the usage guide as six numbered steps, the first of which carries the alternative ways of
 * adding students. getListe reads four tables for the done states, takes labels from the current
 * language and links from the url getters, and assembles entries through adim and alternatif. The
 * links themselves are deployment settings looked up by language and step, so changing a video
 * needs no change here.
 */
#include "morvena/view/ana/kullanim/base_kullanim.h"

#include "arayuz/ayar/genel_ayar.h"
#include "arayuz/io/servis/dagitim_ayar.h"
#include "arayuz/view/yardim/kullanim/kullanim_data.h"
#include "morvena/core/dil.h"
#include "morvenamodel/model/cevap_anahtari/cevap_anahtari_db_tablo.h"
#include "morvenamodel/model/kagit/kagit_db_tablo.h"
#include "morvenamodel/model/ogrenci/ogrenci_db_tablo.h"
#include "morvenamodel/model/sinav/sinav_db_tablo.h"
#include "morvenamodel/veritabani/veritabani.h"

namespace {

using Durum = GerceklesmeDurumType;

Durum durumu(bool isMevcut) { return isMevcut ? Durum::yapildi : Durum::yapilmadi; }

std::shared_ptr<KullanimData> adim(int64_t id, Durum durum, const QString& ad, const QString& videoUrl,
                                   int64_t ogreticiId)
{
    auto k = std::make_shared<KullanimData>();
    k->id = id;
    // The label goes through the language's digit style.
    if (id > 0)
        k->siraAd = GenelAyar::inst().toStringDil(QString::number(id) + QLatin1Char(')'));
    k->durum = durum;
    k->ad = ad;
    k->videoUrl = videoUrl;
    k->ogreticiId = ogreticiId;
    return k;
}

std::shared_ptr<KullanimData> alternatif(const QString& ad, const QString& videoUrl, int64_t ogreticiId)
{
    // Alternatives carry id 0, so they get no number, and their state is fixed as not done rather
    // than read from a table.
    return adim(0, Durum::yapilmadi, ad, videoUrl, ogreticiId);
}

}

QString BaseKullanim::video(const char* adim) const
{
    return DagitimAyar::deger(dagitim::kullanimVideosu(dilKodu(), QLatin1String(adim)));
}

QCoro::Task<std::vector<std::shared_ptr<KullanimData>>> BaseKullanim::getListe() const
{
    Veritabani& db = Veritabani::inst();
    const bool isOgrenci = db.ogrenci().isVeriMevcut();
    const bool isSinav = db.sinav().isVeriMevcut();
    const bool isCevap = db.cevapAnahtari().isVeriMevcut();
    const bool isKagit = db.kagit().isVeriMevcut();
    const Dil& dil = Dil::inst();

    // Step 1 has no video or tutorial id of its own; both sit on the alternatives added below.
    auto ogrenci = adim(1, durumu(isOgrenci), dil.okulVeOgrenciEkle(), QString(), 0);
    // The label is a Turkish literal, not a translated text, because the entry exists only under
    // Turkish.
    if (GenelAyar::inst().isTurkce())
        ogrenci->altGruplar.push_back(alternatif(QStringLiteral("E-Okuldan Ekle"), urlEokuldanOgrenciEkle(), 45));
    ogrenci->altGruplar.push_back(alternatif(dil.exceldenEkle(), urlExceldenOgrenciEkle(), 40));
    ogrenci->altGruplar.push_back(alternatif(dil.gelismisFormIleEkle(), urlGelismisFormIleOgrenciEkle(), 177));
    ogrenci->altGruplar.push_back(alternatif(dil.manuelEkle(), urlMenuelOgrenciEkle(), 42));

    // Steps 2 and 6, exporting the form and viewing reports, have an unknown state because none of
    // the four table checks above tells whether they were done.
    std::vector<std::shared_ptr<KullanimData>> liste{
        ogrenci,
        adim(2, Durum::bilinmiyor, dil.optikFormuDisariAktar(), urlFormuDisariAktar(), 8),
        adim(3, durumu(isSinav), dil.sinavOlustur(), urlSinavOlustur(), 17),
        adim(4, durumu(isCevap), dil.cevapAnahtariniGir(), urlCevapAnahtariGir(), 18),
        adim(5, durumu(isKagit), dil.kagitlariOku(), urlKagitlariOku(), 24),
        adim(6, Durum::bilinmiyor, dil.raporlariGoruntule(), urlRaporlariGoruntule(), 59),
    };
    co_return liste;
}
