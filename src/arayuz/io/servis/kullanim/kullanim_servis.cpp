/*
 * Keeps a local copy of the usage guide current and turns it into a list of steps. kontrolEt sends
 * the cache file's modification time and hands the guide in the reply to _setLocal;
 * getKullanimListe reads only the file and makes no request of its own. Both reach the file
 * through _getDosyaYol with the device language, so after a change of language the time sent is 0
 * until that language has a file. Unreadable text is logged and not thrown on to the caller.
 */
#include "arayuz/io/servis/kullanim/kullanim_servis.h"

#include "arayuz/ayar/genel_ayar.h"
#include "arayuz/core/zaman_helper.h"
#include "arayuz/io/helper/file_helper.h"
#include "arayuz/io/servis/cihaz/cihaz_data.h"
#include "arayuz/io/servis/kullanim/dto/kullanim_dto.h"
#include "arayuz/io/servis/rest_api_base.h"
#include "arayuz/io/servis/servis_ayar.h"
#include "arayuz/io/servis/servis_bildirim.h"
#include "arayuz/io/servis/servis_yerel.h"
#include "arayuz/view/yardim/kullanim/kullanim_data.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <nlohmann/json.hpp>

#include <exception>
#include <stdexcept>

namespace {
void logla(const QString& mesaj, const char* yer)
{
    ServisBildirim::log(mesaj, QStringLiteral("KullanimServis->") + QLatin1String(yer));
}
} // namespace

KullanimServis& KullanimServis::inst()
{
    static KullanimServis tek;
    return tek;
}

// "tr" gives "tr.json" in the folder and an empty language "bilinmiyor.json". A refused name gives
// nullopt, which callers must check before they use the path.
QCoro::Task<std::optional<QString>> KullanimServis::_getDosyaYol(QString dil)
{
    try {
        const QString klasor = FileHelper::getKlasor(QStringLiteral("Kullanim"));
        // The language is a locale tag; anything that could leave the folder is not one.
        const QString ad = dil.isEmpty() ? QStringLiteral("bilinmiyor") : dil;
        // ".." is refused anywhere in the name, not just as a whole part of a path. The throw ends
        // in the catch below, as a log entry and nullopt.
        if (ad.contains(u'/') || ad.contains(u'\\') || ad.contains(QLatin1String("..")))
            throw std::invalid_argument("language is not a file name");
        QString yol = QDir(klasor).filePath(ad + QStringLiteral(".json"));
        co_return yol;
    } catch (const std::exception& e) {
        logla(QString::fromUtf8(e.what()), "_getDosyaYol");
        co_return std::nullopt;
    }
}

// Without a path or a readable file the result is 0, the value the request uses for "no cached
// guide".
QCoro::Task<int64_t> KullanimServis::_getDosyaSonGuncellenmeUtc(QString dil)
{
    auto y = _getDosyaYol(dil);
    const std::optional<QString> yol = co_await y;
    if (!yol)
        co_return 0;
    const QFileInfo bilgi(*yol);
    if (!bilgi.exists() || !bilgi.isReadable()) {
        logla(QStringLiteral("no cached guide: ") + bilgi.fileName(), "_getDosyaSonGuncellenmeUtc");
        co_return 0;
    }
    co_return ZamanHelper::getTimeStamp(bilgi.lastModified().toUTC());
}

// An empty text leaves the file and its modification time alone. A successful write renews that
// time, which the next kontrolEt then sends.
QCoro::Task<void> KullanimServis::_setLocal(QString dil, QString metin)
{
    if (metin.isEmpty())
        co_return;
    auto y = _getDosyaYol(dil);
    const std::optional<QString> yol = co_await y;
    if (!yol)
        co_return;
    // Written whole or not at all: a broken write keeps the earlier guide.
    QSaveFile dosya(*yol);
    // The chain stops at the first step that fails; without a commit(), QSaveFile drops its
    // temporary file and the target is untouched.
    if (!dosya.open(QIODevice::WriteOnly) || dosya.write(metin.toUtf8()) < 0 || !dosya.commit())
        logla(dosya.errorString(), "_setLocal");
}

QCoro::Task<bool> KullanimServis::kontrolEt()
{
    auto baglanti = ServisYerel::aktif().internetVar(false);
    if (!co_await baglanti)
        co_return false;
    // co_await stays out of braced initialisers and try blocks: GCC 12 can destroy their objects twice.
    const QString dil = CihazData::inst().dil;
    // Read before the request is built, since this time is what the service compares its guide
    // with.
    auto z = _getDosyaSonGuncellenmeUtc(dil);
    const int64_t sonGuncelleme = co_await z;
    PostSecenek secenek;
    secenek.data = NasilKullanilirKontrolTalepDto{sonGuncelleme, ServisAyar::uygulamaTuru(), dil}.toJson();
    secenek.isHataGoster = false;
    auto is = LumarkaServis::inst().postJson(1, sayfa, std::move(secenek));
    const std::optional<Cevap> cevap = co_await is;
    if (!cevap || cevap->m != 1)
        co_return false;
    QString metin;
    try {
        // A reply of code 1 without data reads as an empty record, so the cache stays and the
        // result is still true.
        metin = NasilKullanilirKontrolCevapDto::fromJson(cevap->d.value_or(std::string())).a;
    } catch (const std::exception& e) {
        logla(QString::fromUtf8(e.what()), "kontrolEt");
        co_return false;
    }
    auto s = _setLocal(dil, metin);
    co_await s;
    co_return true;
}

QCoro::Task<std::vector<std::shared_ptr<KullanimData>>> KullanimServis::getKullanimListe()
{
    std::vector<std::shared_ptr<KullanimData>> sonuc;
    auto y = _getDosyaYol(CihazData::inst().dil);
    const std::optional<QString> yol = co_await y;
    if (!yol)
        co_return sonuc;
    QFile dosya(*yol);
    if (!dosya.open(QIODevice::ReadOnly)) {
        logla(dosya.errorString(), "getKullanimListe");
        co_return sonuc;
    }
    const QByteArray metin = dosya.readAll();
    if (metin.isEmpty())
        co_return sonuc;
    try {
        const auto dizi = nlohmann::ordered_json::parse(metin.constData(), metin.constData() + metin.size());
        if (!dizi.is_array())
            throw std::invalid_argument("usage guide is not a list");
        // If an entry throws, the entries already added stay in the list and are returned; the
        // states below are then not matched.
        for (const auto& o : dizi)
            sonuc.push_back(KullanimData::fromJson(o));
        // Without this function the states stay as fromJson left them. With it each step first
        // becomes bilinmiyor, then takes the state of the first non-null application step with its
        // id: for guide steps 1, 2, 3 and an application list holding only 2, steps 1 and 3 stay
        // bilinmiyor.
        if (auto& f = GenelAyar::inst().kullanimListesiFonksiyonu) {
            auto l = f();
            const auto uygulamaListesi = co_await l;
            for (auto& k : sonuc) {
                k->durum = GerceklesmeDurumType::bilinmiyor;
                for (const auto& u : uygulamaListesi)
                    if (u && u->id == k->id) {
                        k->durum = u->durum;
                        break;
                    }
            }
        }
    } catch (const std::exception& e) {
        logla(QString::fromUtf8(e.what()), "getKullanimListe");
    }
    co_return sonuc;
}
