/*
 * Connects the usage guide to the current locale and the stored papers. The language code chooses
 * both the class that builds the step list and the basic video, while the paper table alone
 * decides whether the guide is still shown. Failures in reading the locale for the video or the
 * paper table are logged and replaced by a fallback; a failure in getListe goes on to its caller.
 */
#include "morvena/view/ana/kullanim/kullanim_helper.h"

#include "arayuz/ayar/genel_ayar.h"
#include "arayuz/io/helper/log_helper.h"
#include "arayuz/io/servis/dagitim_ayar.h"
#include "arayuz/view/yardim/kullanim/kullanim_data.h"
#include "morvena/view/ana/kullanim/ar_kullanim.h"
#include "morvena/view/ana/kullanim/en_kullanim.h"
#include "morvena/view/ana/kullanim/es_kullanim.h"
#include "morvena/view/ana/kullanim/fr_kullanim.h"
#include "morvena/view/ana/kullanim/id_kullanim.h"
#include "morvena/view/ana/kullanim/pt_kullanim.h"
#include "morvena/view/ana/kullanim/tr_kullanim.h"
#include "morvenamodel/model/kagit/kagit_db_tablo.h"
#include "morvenamodel/veritabani/veritabani.h"

#include <exception>

namespace {

// languageCode() already maps deprecated codes ("iw" to "he", "in" to "id").
QString dilKodu(const std::optional<Locale>& locale) { return locale ? locale->languageCode() : QString(); }

}

std::unique_ptr<BaseKullanim> KullanimHelper::dilSinifi(const std::optional<Locale>& locale)
{
    // No locale gives an empty code, which contains none of the tags below and so ends at English.
    // The first match wins, so the order of the tests decides for a code that contains two of
    // them.
    const QString kod = dilKodu(locale);
    if (kod.contains(QLatin1String("tr")))
        return std::make_unique<TrKullanim>();
    if (kod.contains(QLatin1String("es")))
        return std::make_unique<EsKullanim>();
    if (kod.contains(QLatin1String("ar")))
        return std::make_unique<ArKullanim>();
    if (kod.contains(QLatin1String("fr")))
        return std::make_unique<FrKullanim>();
    if (kod.contains(QLatin1String("pt")))
        return std::make_unique<PtKullanim>();
    if (kod.contains(QLatin1String("id")))
        return std::make_unique<IdKullanim>();
    return std::make_unique<EnKullanim>();
}

QCoro::Task<std::vector<std::shared_ptr<KullanimData>>> KullanimHelper::getListe()
{
    // The object must outlive the await: BaseKullanim::getListe is a member coroutine that keeps
    // only a pointer to it. As a local it lives in this coroutine's frame until the list is ready.
    const auto sinif = dilSinifi(GenelAyar::inst().locale());
    auto t = sinif->getListe();
    auto liste = co_await t;
    co_return liste;
}

QString KullanimHelper::temelKullanimVideoUrl(const std::optional<Locale>& locale)
{
    if (dilKodu(locale).contains(QLatin1String("tr")))
        return DagitimAyar::deger(dagitim::temelVideoTr);
    return DagitimAyar::deger(dagitim::temelVideoDiger);
}

QString KullanimHelper::temelKullanimVideoUrl()
{
    try {
        return temelKullanimVideoUrl(GenelAyar::inst().locale());
    } catch (const std::exception& e) {
        LogHelper::ekleStatik(QString::fromUtf8(e.what()), QStringLiteral("KullanimHelper->temelKullanimVideoUrl"));
        // An absent locale selects the non-Turkish video, so a locale that cannot be read still
        // gives a link where the deployment has one.
        return temelKullanimVideoUrl(std::nullopt);
    }
}

QCoro::Task<bool> KullanimHelper::isGoster()
{
    try {
        // Nothing is awaited, so the answer is ready as soon as the call returns.
        co_return !Veritabani::inst().kagit().isVeriMevcut();
    } catch (const std::exception& e) {
        LogHelper::ekleStatik(QString::fromUtf8(e.what()), QStringLiteral("KullanimHelper->isGoster"));
        co_return false;
    }
}
