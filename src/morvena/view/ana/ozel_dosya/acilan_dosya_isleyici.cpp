/*
 * Turns batches of file paths into answers for the user and then into opened screens. dinle waits
 * on a platform channel and hands each batch to isle, which has a worker read each file, asks tani
 * which import recognises it, and collects one Cevap per path. Only when that pass is complete are
 * the notices shown and the collected open actions run, in the order of the paths. The imports are
 * reached through the functions in baglantilar, so these must be filled before isle runs.
 */
#include "morvena/view/ana/ozel_dosya/acilan_dosya_isleyici.h"

#include "arayuz/ayar/dil/dil_genel.h"
#include "arayuz/ayar/dil/yazilan_ad.h"
#include "arayuz/core/isolate.h"
#include "arayuz/io/helper/file_helper.h"
#include "arayuz/io/helper/log_helper.h"
#include "arayuz/io/servis/servis_bildirim.h"
#include "arayuz/motor/kanal_adlari.h"
#include "arayuz/motor/platform_kanal.h"
#include "morvena/core/dil.h"

#include <QFileInfo>

#include <nlohmann/json.hpp>

#include <exception>
#include <optional>
#include <utility>
#include <vector>

namespace {
bool dinliyor = false;

const QString konum = QStringLiteral("AcilanDosyaIsleyici->isle");

using Tur = ServisBildirim::Tur;

int agirlik(Tur t)
{
    switch (t) {
    case Tur::hata: return 3;
    case Tur::uyari: return 2;
    case Tur::bilgi: return 1;
    default: return 0;
    }
}

void bildir(Tur tur, const QString& metin)
{
    switch (tur) {
    case Tur::hata: ServisBildirim::hata(metin); break;
    case Tur::uyari: ServisBildirim::uyari(metin); break;
    case Tur::bilgi: ServisBildirim::bilgi(metin); break;
    default: ServisBildirim::olumlu(metin); break;
    }
}

// One file's answer before anything opens.
struct Cevap {
    std::vector<std::pair<Tur, QString>> satirlar;
    std::function<QCoro::Task<void>()> ac;
};

QString gorunenDosyaAdi(const QString& yol)
{
    // fileName() is empty for a path that ends in a slash, such as "a/b/", so the whole path is
    // shown then.
    const QFileInfo bilgi(yol);
    return FileHelper::gorunenAd(bilgi.fileName().isEmpty() ? yol : bilgi.fileName());
}

// Read by the worker: the first byte says how the reading went, the rest is the file.
FileHelper::DisaridanOkuma okunan(const QString& yol, const std::optional<QByteArray>& gelen)
{
    // No worker: read here.
    if (!gelen || gelen->isEmpty())
        return FileHelper::disaridanGelenDosyaOkuHam(yol, AcilanDosyaIsleyici::enFazlaBayt);
    // Undoes the packing done in isle: byte 0 is the OkumaHatasi value and the content starts at
    // byte 1, so an empty file still arrives as one byte and is not mistaken for a missing result.
    return {gelen->mid(1), FileHelper::OkumaHatasi(gelen->at(0))};
}

QCoro::Task<Cevap> tani(QString yol, FileHelper::DisaridanOkuma okuma)
{
    Cevap c;
    if (okuma.hata != FileHelper::OkumaHatasi::yok) {
        c.satirlar.emplace_back(Tur::uyari, FileHelper::okumaHatasiMetni(yol, okuma.hata));
        co_return c;
    }
    const auto& b = AcilanDosyaIsleyici::baglantilar();
    // Extensions as written, as the imports compare them.
    const QString uzanti = QFileInfo(yol).suffix();
    std::optional<AcilanDosyaIsleyici::Taninan> taninan;
    const bool anahtar = uzanti == QLatin1String("mvca");
    const bool form = uzanti == QLatin1String("mft") || uzanti == QLatin1String("mvft");
    // Suffixes are compared case-sensitively: "mvca" skips this import, "mft" and "mvft" pass
    // false as the third argument, and the rest, "MFT" included, pass true so that an empty result
    // can fall through to the key import.
    if (!anahtar && b.formTasarimi) {
        auto t = b.formTasarimi(yol, okuma.bayt, !form);
        taninan = co_await t;
    }
    if (!taninan && !form && b.cevapAnahtari) {
        auto t = b.cevapAnahtari(yol, okuma.bayt);
        taninan = co_await t;
    }
    if (!taninan) {
        c.satirlar.emplace_back(Tur::uyari, Dil::inst().itemTaninmadi(yazilanAd(gorunenDosyaAdi(yol))));
        co_return c;
    }
    c.satirlar.emplace_back(taninan->ac ? Tur::bilgi : Tur::uyari, std::move(taninan->satir));
    c.ac = std::move(taninan->ac);
    co_return c;
}
}

AcilanDosyaIsleyici::Baglantilar& AcilanDosyaIsleyici::baglantilar()
{
    static Baglantilar b;
    return b;
}

bool AcilanDosyaIsleyici::isDinliyor() { return dinliyor; }

QCoro::Task<void> AcilanDosyaIsleyici::isle(QStringList yollar)
{
    // Every file is told apart before any opens, so no answer waits behind another file's dialogs.
    std::vector<Cevap> cevaplar;
    cevaplar.reserve(size_t(yollar.size()));
    {
        Isolate okuyucu(QStringLiteral("AcilanDosyalar"));
        // What an import says meanwhile goes with its file's answer.
        ServisBildirim::Toplayici toplayici;
        for (const QString& yol : yollar) {
            auto is = okuyucu.calistir([yol]() -> std::optional<QByteArray> {
                FileHelper::DisaridanOkuma o = FileHelper::disaridanGelenDosyaOkuHam(yol, enFazlaBayt);
                return QByteArray(1, char(o.hata)) + o.bayt;
            });
            const FileHelper::DisaridanOkuma okuma = okunan(yol, co_await is);
            // If tani throws, this stays empty apart from the error line added in the catch, so
            // the file counts as not taken and the loop goes on with the next.
            Cevap c;
            try {
                auto t = tani(yol, okuma);
                c = co_await t;
            } catch (const std::exception& e) {
                LogHelper::ekleStatik(QString::fromUtf8(e.what()), konum);
                c.satirlar.emplace_back(Tur::hata, gorunenDosyaAdi(yol) + QStringLiteral(": ") + QString::fromUtf8(e.what()));
            }
            for (auto& g : toplayici.al())
                c.satirlar.push_back(std::move(g));
            cevaplar.push_back(std::move(c));
        }
    }

    // With 3 as the limit, a fourth file switches to the combined notice. Up to the limit, a taken
    // file's bilgi line is left out, but warnings collected for it are still shown.
    if (yollar.size() > enFazlaAyriBildirim) {
        // Many at once: one notice that names every file, each answer also in the log.
        Tur tur = Tur::olumlu;
        QStringList satirlar;
        for (const Cevap& c : cevaplar)
            for (const auto& [t, metin] : c.satirlar) {
                // Ends with the strongest kind: bilgi, uyari, bilgi gives uyari.
                if (agirlik(t) > agirlik(tur))
                    tur = t;
                ServisBildirim::log(metin, konum);
                satirlar << metin;
            }
        bildir(tur, satirlar.join(u'\n'));
    } else {
        // A few: a notice for each file not taken; a file taken names itself as it opens.
        for (const Cevap& c : cevaplar)
            for (const auto& [t, metin] : c.satirlar)
                if (!c.ac || t != Tur::bilgi)
                    bildir(t, metin);
    }

    // cevaplar holds one entry per path in the same order, so index i also finds the path for the
    // error text; an opening that throws does not stop the ones after it.
    for (size_t i = 0; i < cevaplar.size(); ++i) {
        if (!cevaplar[i].ac)
            continue;
        try {
            auto t = cevaplar[i].ac();
            co_await t;
        } catch (const std::exception& e) {
            LogHelper::ekleStatik(QString::fromUtf8(e.what()), konum);
            ServisBildirim::hata(gorunenDosyaAdi(yollar[qsizetype(i)]) + QStringLiteral(": ") + QString::fromUtf8(e.what()));
        }
    }
}

QCoro::Task<void> AcilanDosyaIsleyici::dinle()
{
    if (dinliyor)
        co_return;
    dinliyor = true;
    // Clears the flag on each way out, an exception included, so that a later dinle can listen
    // again.
    struct Bitir {
        ~Bitir() { dinliyor = false; }
    } bitir;
    for (;;) {
        auto gorev = PlatformKanal::cagir(KanalAdlari::acilanDosyalar, "bekle");
        const KanalCevap cevap = co_await gorev;
        if (!cevap.basarili) {
            LogHelper::ekleStatik(cevap.hata, QStringLiteral("AcilanDosyaIsleyici->dinle"));
            co_return;
        }
        const nlohmann::ordered_json veri = cevap.json();
        QStringList yollar;
        // A reply of another shape, or entries that are not strings, give an empty or shorter list
        // rather than an error; isle shows nothing for an empty one and the loop waits again.
        if (veri.is_object() && veri.contains("yollar") && veri["yollar"].is_array())
            for (const auto& y : veri["yollar"])
                if (y.is_string())
                    yollar << QString::fromStdString(y.get<std::string>());
        auto t = isle(std::move(yollar));
        co_await t;
    }
}
