#include "morvena/view/ana/ozel_dosya/acilan_dosya_isleyici.h"

#include "arayuz/ayar/dil/dil_genel.h"
#include "arayuz/io/helper/log_helper.h"
#include "arayuz/io/servis/servis_bildirim.h"
#include "arayuz/motor/kanal_adlari.h"
#include "arayuz/motor/platform_kanal.h"

#include <QFileInfo>

#include <nlohmann/json.hpp>

#include <exception>
#include <optional>
#include <utility>
#include <vector>

namespace {
bool dinliyor = false;

const QString konum = QStringLiteral("AcilanDosyaIsleyici->isle");

QCoro::Task<void> anahtarIcin(QString yol)
{
    const auto& b = AcilanDosyaIsleyici::baglantilar().cevapAnahtari;
    if (!b)
        co_return;
    auto t = b(std::move(yol));
    co_await t;
}

// The files the form import left for another one.
QCoro::Task<QStringList> formIcin(QString yol, bool isTasarimOlmayanBirak)
{
    const auto& b = AcilanDosyaIsleyici::baglantilar().formTasarimi;
    if (!b)
        co_return isTasarimOlmayanBirak ? QStringList{yol} : QStringList{};
    auto t = b(QStringList{std::move(yol)}, isTasarimOlmayanBirak);
    co_return co_await t;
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
    // Many at once: the answers are held, logged one by one, and said in one notice at the end.
    std::optional<ServisBildirim::Toplayici> toplayici;
    if (yollar.size() > enFazlaAyriBildirim)
        toplayici.emplace();
    std::vector<std::pair<ServisBildirim::Tur, QString>> cevaplar;
    for (const QString& yol : yollar) {
        // Extensions as written, as the imports compare them.
        const QString uzanti = QFileInfo(yol).suffix();
        try {
            if (uzanti == QLatin1String("mvca")) {
                co_await anahtarIcin(yol);
            } else if (uzanti == QLatin1String("mft") || uzanti == QLatin1String("mvft")) {
                co_await formIcin(yol, false);
            } else if (!(co_await formIcin(yol, true)).isEmpty()) {
                co_await anahtarIcin(yol);
            }
        } catch (const std::exception& e) {
            LogHelper::ekleStatik(QString::fromUtf8(e.what()), konum);
        }
        if (toplayici)
            for (auto& [tur, metin] : toplayici->al()) {
                ServisBildirim::log(metin, konum);
                cevaplar.emplace_back(tur, std::move(metin));
            }
    }
    if (!toplayici)
        co_return;
    toplayici.reset();
    if (cevaplar.empty())
        co_return;
    ServisBildirim::Tur tur = ServisBildirim::Tur::olumlu;
    const auto agirlik = [](ServisBildirim::Tur t) {
        switch (t) {
        case ServisBildirim::Tur::hata: return 3;
        case ServisBildirim::Tur::uyari: return 2;
        case ServisBildirim::Tur::bilgi: return 1;
        default: return 0;
        }
    };
    QStringList satirlar;
    for (const auto& [t, metin] : cevaplar) {
        if (agirlik(t) > agirlik(tur))
            tur = t;
        if (satirlar.size() < enFazlaAyriBildirim)
            satirlar << metin;
    }
    if (cevaplar.size() > size_t(enFazlaAyriBildirim))
        satirlar << DilGenel::inst().veAdetDosyaDaha(qint64(cevaplar.size()) - enFazlaAyriBildirim);
    const QString mesaj = satirlar.join(u'\n');
    switch (tur) {
    case ServisBildirim::Tur::hata: ServisBildirim::hata(mesaj); break;
    case ServisBildirim::Tur::uyari: ServisBildirim::uyari(mesaj); break;
    case ServisBildirim::Tur::bilgi: ServisBildirim::bilgi(mesaj); break;
    default: ServisBildirim::olumlu(mesaj); break;
    }
}

QCoro::Task<void> AcilanDosyaIsleyici::dinle()
{
    if (dinliyor)
        co_return;
    dinliyor = true;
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
        if (veri.is_object() && veri.contains("yollar") && veri["yollar"].is_array())
            for (const auto& y : veri["yollar"])
                if (y.is_string())
                    yollar << QString::fromStdString(y.get<std::string>());
        auto t = isle(std::move(yollar));
        co_await t;
    }
}
