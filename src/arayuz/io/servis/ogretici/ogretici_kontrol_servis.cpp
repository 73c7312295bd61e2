/*
 * Keeps the local tutorial catalogue in step with the service and supplies the step pictures.
 * kontrolEt requests the changes since the stored time, katalogUygula maps them to database
 * entities, and after a successful takeover the count of new tutorials is looked at again.
 * Pictures take their own path: the box first, then a download that fills the box. The parts share
 * the observable count, the stored seen version and the since-time in the settings.
 */
#include "arayuz/io/servis/ogretici/ogretici_kontrol_servis.h"

#include "arayuz/ayar/ayar_servis.h"
#include "arayuz/ayar/dil/dil_genel.h"
#include "arayuz/ayar/genel_ayar.h"
#include "arayuz/core/zaman_helper.h"
#include "arayuz/io/helper/tercih_baglantisi.h"
#include "arayuz/io/kutu/genel_hive_servis.h"
#include "arayuz/io/servis/cihaz/cihaz_data.h"
#include "arayuz/io/servis/ogretici/dto/ogretici_kontrol_dto.h"
#include "arayuz/io/servis/rest_api_base.h"
#include "arayuz/io/servis/servis_ayar.h"
#include "arayuz/io/servis/servis_bildirim.h"
#include "arayuz/io/servis/servis_yerel.h"
#include "morvenamodel/model/ogretici/ogretici_db_tablo.h"
#include "morvenamodel/veritabani/veritabani_sistem.h"

#include <exception>

namespace {
// The tutorial tables live in the system database, opened on first use.
VeritabaniSistem& sistem()
{
    // init runs only while the database is closed, so callers can come through here without
    // knowing who used it first.
    auto& vs = VeritabaniSistem::inst();
    if (!vs.isAcik())
        vs.init();
    return vs;
}
}

OgreticiKontrolServis& OgreticiKontrolServis::inst()
{
    static OgreticiKontrolServis tek;
    return tek;
}

bool OgreticiKontrolServis::katalogUygula(const OgreticiKontrolCevapDto& c)
{
    OgreticiKatalog k;
    for (const auto& o : c.a) {
        OgreticiEntity e;
        e.a = o.a;
        // Reply letters and entity letters do not match: entity c takes reply f, and entity l
        // takes reply d. Follow this mapping and not the equal names when a field is added.
        e.c = o.f;
        e.d = o.g;
        e.e = o.h;
        e.f = o.k;
        e.g = o.l;
        e.h = o.m;
        e.k = o.n;
        e.l = o.d;
        e.m = o.o;
        k.ogreticiler.push_back(std::move(e));
    }
    for (const auto& o : c.b) {
        OgreticiResimEntity e;
        e.a = o.a;
        e.c = o.d;
        e.d = o.k;
        e.e = o.f;
        k.resimler.push_back(std::move(e));
    }
    for (const auto& o : c.c) {
        OgreticiAdimEntity e;
        e.a = o.a;
        e.c = o.f;
        e.d = o.g;
        e.e = o.h;
        k.adimlar.push_back(std::move(e));
    }
    for (const auto& o : c.d) {
        OgreticiGrupEntity e;
        e.a = o.a;
        e.c = o.f;
        e.d = o.g;
        k.gruplar.push_back(std::move(e));
    }
    // Deletions go into the same catalogue object as the new records, so a single
    // ogreticileriEsitle call receives the whole reply.
    for (const auto& s : c.e)
        k.silinenler.push_back({s.a, int(s.b)});
    return sistem().ogreticileriEsitle(k);
}

QCoro::Task<bool> OgreticiKontrolServis::kontrolEt(bool isTumunuGetir, bool isArkaPlan)
{
    // Without a connection the check ends before a request is built, and the since-time stays
    // where it was.
    auto baglanti = ServisYerel::aktif().internetVar(false);
    if (!co_await baglanti)
        co_return false;
    try {
        AyarServis& ayar = GenelAyar::inst().ayarServis();
        const CihazData& cihaz = CihazData::inst();
        OgreticiKontrolTalepDto talep{isTumunuGetir ? 0 : ayar.ogreticiSonKontrolUtc(), ServisAyar::uygulamaTuru(),
                                      cihaz.cihazType, cihaz.dil, cihaz.surum};
        ServisHatasi hata;
        PostSecenek secenek;
        secenek.data = talep.toJson();
        // postJson stays quiet because the failure is shown below. With this on, a refusal with m
        // 2 would be shown twice, once there and once here.
        secenek.isHataGoster = false;
        // postJson writes the reason through this pointer. The object lives in this coroutine's
        // frame, which lasts beyond the awaited call.
        secenek.hata = &hata;
        auto is = LumarkaServis::inst().postJson(1, sayfa, std::move(secenek));
        const std::optional<Cevap> cevap = co_await is;
        // Any m other than 1 ends the check, also 0, for which postJson shows no notice of its
        // own.
        if (!cevap || cevap->m != 1) {
            // The reply's text when it brought one, else the catalogue's with what kept the call
            // from its answer.
            const QString metin = cevap && cevap->d && !QString::fromStdString(*cevap->d).trimmed().isEmpty()
                                      ? QString::fromStdString(*cevap->d)
                                      : ServisHatasi::cevaptan(cevap, hata).nedenIle(DilGenel::inst().islemGerceklestirilemedi());
            if (isArkaPlan)
                ServisBildirim::arkaPlanHata(metin);
            else
                ServisBildirim::hata(metin);
            co_return false;
        }
        // An m of 1 without d is read as an empty text and so as no changes. A value of the wrong
        // type throws here, before the database has been touched.
        const OgreticiKontrolCevapDto dto = OgreticiKontrolCevapDto::fromJson(cevap->d.value_or(std::string()));
        const bool basarili = katalogUygula(dto);
        if (basarili)
            ayar.setOgreticiSonKontrolUtc(ZamanHelper::getTimeStamp());
        // This also runs when the takeover failed, since the count depends on what the tables hold
        // now and on the running version.
        auto g = gorulmeUyarilariniKontrolEt();
        co_await g;
        co_return basarili;
    } catch (const std::exception& e) {
        ServisBildirim::log(QString::fromUtf8(e.what()), QStringLiteral("OgreticiKontrolServis->dosyaIndir"));
        co_return false;
    }
}

QCoro::Task<void> OgreticiKontrolServis::gorulmeUyarilariniKontrolEt()
{
    const QString surum = CihazData::inst().surum;
    const auto gorulen = TercihBaglantisi::oku(yenilikGorulenSurumAnahtari);
    // The count is left alone once the seen version equals the running one. After an update from,
    // say, 1.2 to 1.3 the texts differ and the tutorials of 1.3 are counted.
    if (gorulen && gorulen->toString() == surum)
        co_return;
    const auto yeniler = sistem().ogretici().listeleFromSurum(surum);
    if (!yeniler.empty())
        yeniOgeSayisi.set(int(yeniler.size()));
}

QCoro::Task<void> OgreticiKontrolServis::yeniliklerGoruldu()
{
    // The stored version is what makes the next gorulmeUyarilariniKontrolEt return early; with
    // only the count set to 0, that check would raise it again.
    TercihBaglantisi::yaz(yenilikGorulenSurumAnahtari, CihazData::inst().surum);
    yeniOgeSayisi.set(0);
    co_return;
}

QCoro::Task<std::optional<QByteArray>> OgreticiKontrolServis::getOgreticiResim(int64_t resimId)
{
    const QString dil = CihazData::inst().dil;
    const QString anahtar = OgreticiResim::getHivId(dil, resimId);
    try {
        auto& kutu = GenelHiveServis::_ogreticiResim();
        if (auto kayit = kutu.get(anahtar)) {
            QByteArray bayt = kayit->resim;
            co_return bayt;
        }
        auto is = LumarkaServis::inst().dosyaIndir(OgreticiResimDosyaDto{resimId, dil}.toJson(), 2, sayfa);
        std::optional<QByteArray> bayt = co_await is;
        // A failed download stores nothing in the box, so the next request for this picture asks
        // the service again.
        if (!bayt)
            co_return std::nullopt;
        kutu.put(anahtar, OgreticiResim(*bayt));
        co_return bayt;
    } catch (const std::exception& e) {
        ServisBildirim::log(QString::fromUtf8(e.what()), QStringLiteral("OgreticiKontrolServis->getOgreticiResim"));
        co_return std::nullopt;
    }
}
