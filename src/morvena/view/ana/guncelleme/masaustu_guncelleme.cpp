/*
 * Offers the user a newer desktop version by fetching a small JSON status document and, if they
 * agree, opening its download page. kontrolEt drives everything: it passes a once-a-day gate kept
 * in the settings, requests durumAdresi, reads the reply through fromJson and compares it with
 * mevcutSurum. Only after the user accepts the dialog is the page address tested by
 * isIndirmeAdresi and opened. The steps run from cheap and local to remote and visible, and each
 * one can end the check quietly.
 */
#include "morvena/view/ana/guncelleme/masaustu_guncelleme.h"

#include "arayuz/ayar/ayar_servis.h"
#include "arayuz/ayar/dil/dil_genel.h"
#include "arayuz/ayar/genel_ayar.h"
#include "arayuz/core/applikasyon.h"
#include "arayuz/core/zaman_helper.h"
#include "arayuz/io/helper/internet_helper.h"
#include "arayuz/io/helper/log_helper.h"
#include "arayuz/io/servis/cihaz/cihaz_data.h"
#include "arayuz/io/servis/cihaz/surum_data.h"
#include "arayuz/io/servis/http_istemci.h"
#include "arayuz/io/servis/servis_ayar.h"
#include "arayuz/io/servis/servis_bildirim.h"
#include "arayuz/widget/dialog/dialoglar.h"

#include <QCoreApplication>

#include <nlohmann/json.hpp>

#include <stdexcept>

namespace {

QString metinAlan(const nlohmann::ordered_json& j, const char* anahtar)
{
    const auto it = j.find(anahtar);
    if (it == j.end())
        return {};
    // A null value is present, not missing: {"b": null} throws here, while {} gives an empty text.
    if (!it->is_string())
        throw std::invalid_argument(std::string("status document: \"") + anahtar + "\" is not a text");
    return QString::fromStdString(it->get<std::string>());
}

void logYaz(const QString& mesaj) { LogHelper::ekleStatik(mesaj, QStringLiteral("MasaustuGuncelleme->kontrolEt")); }

}

MasaustuGuncellemeDurumDto MasaustuGuncellemeDurumDto::fromJson(const nlohmann::ordered_json& j)
{
    if (!j.is_object())
        throw std::invalid_argument("status document: not an object");
    MasaustuGuncellemeDurumDto d;
    d.a = metinAlan(j, "a");
    d.b = metinAlan(j, "b");
    return d;
}

QUrl MasaustuGuncelleme::durumAdresi()
{
    // The path begins with a slash, so the host must come without a trailing one. An empty host
    // would still build a URL, which is why kontrolEt tests the host first.
    return QUrl(QStringLiteral("https://") + ServisAyar::siteHost() + QLatin1String(durumYolu));
}

QString MasaustuGuncelleme::mevcutSurum()
{
    QString s = CihazData::inst().surum;
    if (s.isEmpty())
        s = QCoreApplication::applicationVersion();
    // A version with no '+' comes back whole.
    return s.section(u'+', 0, 0);
}

bool MasaustuGuncelleme::isIndirmeAdresi(const QString& adres)
{
    const QUrl url(adres, QUrl::StrictMode);
    return url.isValid() && url.scheme() == QLatin1String("https") && !url.host().isEmpty();
}

QCoro::Task<void> MasaustuGuncelleme::kontrolEt()
{
    // Leaves before the time is stamped, so other platforms store nothing.
    if (!Applikasyon::isWindows())
        co_return;
    try {
        AyarServis& ayar = GenelAyar::inst().ayarServis();
        const int64_t simdi = ZamanHelper::getTimeStamp();
        // With 1000000 stored, a call at 1086399 stops here and one at 1086400 goes on.
        if (simdi < ayar.guncellemeDialogSonUtc() + beklemeSaniye)
            co_return;
        // Stamped before any network access: a failed or declined check also waits a day.
        if (!ayar.setGuncellemeDialogSonUtc(simdi)) {
            // Without a stored time the next call would ask again at once, so a failed write ends
            // the check before any request.
            logYaz(QStringLiteral("the time of the check could not be stored"));
            co_return;
        }
    } catch (const std::exception& e) {
        logYaz(QString::fromUtf8(e.what()));
        co_return;
    }

    try {
        // Without the deployment's site there is nothing to ask.
        if (ServisAyar::siteHost().isEmpty())
            co_return;
        auto istek = HttpIstemci::inst().get(durumAdresi(), ServisAyar::zamanAsimiMs(), {}, yanit_siniri::kucuk);
        const HttpYanit yanit = co_await istek;
        // Status 0 is tested first so that the log tells a missing reply, with its transport
        // error, from a reply carrying an HTTP error.
        if (yanit.durum == 0)
            throw std::runtime_error("no reply: " + yanit.hata.toStdString());
        if (!yanit.isBasarili())
            throw std::runtime_error("HTTP status " + std::to_string(yanit.durum));
        // The final false turns parse exceptions off: malformed text yields a discarded value,
        // tested next, instead of a throw that would reach the log.
        const auto belge = nlohmann::ordered_json::parse(yanit.govde.constData(),
                                                         yanit.govde.constData() + yanit.govde.size(), nullptr, false);
        // Anything but a JSON object (plain text, an error page) is no document: silently nothing.
        if (belge.is_discarded() || !belge.is_object())
            co_return;
        const MasaustuGuncellemeDurumDto durum = MasaustuGuncellemeDurumDto::fromJson(belge);
        const QString mevcut = mevcutSurum();
        if (durum.a.isEmpty() || !SurumData::isYeniSurumVar(mevcut, durum.a))
            co_return;

        const DilGenel& dil = DilGenel::inst();
        Dialoglar::Secenek secenek;
        secenek.baslik = dil.guncellemeBulunuyor();
        secenek.mesaj = dil.uygulamayiGuncellemekIstermisiniz() + QStringLiteral("\n\n") + dil.mevcutSurum()
                        + QStringLiteral(" : ") + mevcut + QLatin1Char('\n') + dil.yeniSurum() + QStringLiteral(" : ")
                        + durum.a;
        secenek.olumsuzYazi = dil.iptal();
        secenek.olumluYazi = dil.guncelle();
        auto soru = Dialoglar::goster(secenek);
        if (!co_await soru)
            co_return;
        // Tested only after the user agreed, so a refusal needs a visible warning. An empty
        // address warns without a log entry; a non-empty one that fails the test is logged as
        // well.
        if (!isIndirmeAdresi(durum.b)) {
            ServisBildirim::uyari(dil.islemGerceklestirilemedi());
            if (!durum.b.isEmpty())
                logYaz(QStringLiteral("the download page is not an https address"));
            co_return;
        }
        // Started without waiting; the opener warns by itself when it cannot open the page.
        auto ac = InternetHelper::webSayfasiniAc(durum.b);
        // A QCoro task starts at the call and keeps running when its handle is dropped; an
        // exception inside it would not reach the catch below.
        Q_UNUSED(ac);
    } catch (const std::exception& e) {
        logYaz(QString::fromUtf8(e.what()));
    }
}
