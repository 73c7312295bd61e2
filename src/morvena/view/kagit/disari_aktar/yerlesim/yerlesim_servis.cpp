/*
 * Keeps the export layouts in one process-wide list that is filled from the preference store on
 * first use and written back whole after an add, a replacement or a deletion. Lookups and changes
 * pass through a lazy read first, so a change can't store a list that lacks the saved entries.
 * Adding and replacing append at the end, and name order returns with the next full read.
 */
#include "morvena/view/kagit/disari_aktar/yerlesim/yerlesim_servis.h"

#include "arayuz/ayar/dil/dil_genel.h"
#include "arayuz/ayar/dil/yazilan_ad.h"
#include "arayuz/io/helper/log_helper.h"
#include "arayuz/io/helper/ses_helper.h"
#include "arayuz/io/kutu/tercih_deposu.h"
#include "arayuz/io/servis/servis_bildirim.h"
#include "arayuz/widget/dialog/dialoglar.h"

#include <nlohmann/json.hpp>

#include <algorithm>

namespace {
QString yerlesimTirnakli(const QString& ad) { return QLatin1Char('"') + yazilanAd(ad) + QLatin1Char('"'); }
}

YerlesimServis& YerlesimServis::inst()
{
    static YerlesimServis s;
    return s;
}

// Stable, so layouts with equal names keep their stored order. By code unit "Zeta" comes before
// "alfa", as Z is 90 and a is 97. The entries are dereferenced, so none may be null.
void YerlesimServis::adaGoreSirala(std::vector<YerlesimPtr>& liste)
{
    // QString's operator< compares UTF-16 code units, without regard to language.
    std::stable_sort(liste.begin(), liste.end(), [](const YerlesimPtr& x, const YerlesimPtr& y) { return x->b < y->b; });
}

std::optional<QStringList> YerlesimServis::_getJsons() const { return TercihDeposu::getStringList(anahtar); }

bool YerlesimServis::_setJsons() const
{
    QStringList metinler;
    for (const YerlesimPtr& y : _liste)
        metinler << y->toJsonText();
    const bool tamam = TercihDeposu::setStringList(anahtar, metinler);
    if (!tamam)
        LogHelper::inst().ekle(QStringLiteral("the layouts could not be written"), QStringLiteral("YerlesimServis->_setJsons"));
    return tamam;
}

void YerlesimServis::oku()
{
    _liste.clear();
    // Set even when the key is absent or holds nothing usable, so an empty store is not read again
    // at each lookup.
    _okundu = true;
    for (const QString& metin : _getJsons().value_or(QStringList())) {
        nlohmann::ordered_json j;
        try {
            j = nlohmann::ordered_json::parse(metin.toStdString());
        } catch (const std::exception&) {
            // Broken text becomes JSON null and takes the same log-and-skip branch as valid JSON
            // of another kind.
            j = nullptr;
        }
        if (!j.is_object()) {
            LogHelper::inst().ekle(QStringLiteral("a stored layout is not a JSON object"), QStringLiteral("YerlesimServis->listele"));
            continue;
        }
        _liste.push_back(std::make_shared<YerlesimData>(YerlesimData::fromJson(j)));
    }
    adaGoreSirala(_liste);
}

void YerlesimServis::okunmadiysaOku()
{
    if (!_okundu)
        oku();
}

QCoro::Task<bool> YerlesimServis::listele()
{
    oku();
    co_return true;
}

YerlesimPtr YerlesimServis::getirFromId(int64_t id)
{
    okunmadiysaOku();
    for (const YerlesimPtr& y : _liste)
        if (y->a == id)
            return y;
    return nullptr;
}

YerlesimPtr YerlesimServis::getirFromAd(const QString& ad)
{
    okunmadiysaOku();
    const QString aranan = ad.trimmed().toLower();
    for (const YerlesimPtr& y : _liste)
        if (y->b.trimmed().toLower() == aranan)
            return y;
    return nullptr;
}

QCoro::Task<bool> YerlesimServis::ekle(YerlesimPtr yerlesim)
{
    if (!yerlesim)
        co_return false;
    // The lookup also triggers the first read, so the push below extends the stored list.
    if (getirFromId(yerlesim->a)) {
        ServisBildirim::uyari(DilGenel::inst().itemZatenMevcut(yerlesimTirnakli(yerlesim->b)));
        co_return false;
    }
    _liste.push_back(std::move(yerlesim));
    SesHelper::olumlu();
    co_return _setJsons();
}

QCoro::Task<bool> YerlesimServis::guncelle(YerlesimPtr yerlesim)
{
    if (!yerlesim)
        co_return false;
    // The old entry is erased by pointer. If the caller passes the very object that is in the
    // list, it is taken out and appended again, not doubled.
    const YerlesimPtr eski = getirFromId(yerlesim->a);
    if (!eski) {
        auto t = ekle(std::move(yerlesim));
        co_return co_await t;
    }
    std::erase(_liste, eski);
    _liste.push_back(std::move(yerlesim));
    SesHelper::olumlu();
    co_return _setJsons();
}

QCoro::Task<YerlesimSilSonuc> YerlesimServis::silSonucu(YerlesimPtr yerlesim)
{
    if (!yerlesim)
        co_return YerlesimSilSonuc::reddedildi;
    const DilGenel& dil = DilGenel::inst();
    DialogSecenek s;
    s.baslik = dil.uyari();
    s.mesaj = dil.itemSilinecek(yerlesimTirnakli(yerlesim->b)) + QStringLiteral("\n\n") +
              dil.devamEtmekIstediginizdenEminMisiniz();
    s.olumsuzYazi = dil.iptal();
    s.olumluYazi = dil.sil();
    s.yikici = true;
    auto onay = Dialoglar::goster(s);
    if (!co_await onay)
        co_return YerlesimSilSonuc::reddedildi;
    // The list may have been emptied while the dialog was open. The first erase takes out the
    // caller's object, the second a separate instance with the same id.
    okunmadiysaOku();
    std::erase(_liste, yerlesim);
    if (const YerlesimPtr ayni = getirFromId(yerlesim->a))
        std::erase(_liste, ayni);
    SesHelper::silindi();
    co_return _setJsons() ? YerlesimSilSonuc::silindi : YerlesimSilSonuc::yazilamadi;
}

QCoro::Task<bool> YerlesimServis::sil(YerlesimPtr yerlesim)
{
    auto t = silSonucu(std::move(yerlesim));
    co_return co_await t == YerlesimSilSonuc::silindi;
}

void YerlesimServis::bellegiBosalt()
{
    _liste.clear();
    _okundu = false;
}
