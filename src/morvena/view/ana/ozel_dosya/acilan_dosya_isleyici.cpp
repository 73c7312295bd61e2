#include "morvena/view/ana/ozel_dosya/acilan_dosya_isleyici.h"

#include "arayuz/io/helper/log_helper.h"
#include "arayuz/motor/kanal_adlari.h"
#include "arayuz/motor/platform_kanal.h"

#include <QFileInfo>

#include <nlohmann/json.hpp>

#include <exception>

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
