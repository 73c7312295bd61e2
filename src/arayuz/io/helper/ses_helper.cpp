/*
 * Plays short sounds by turning an asset name into an existing file and sending its path over the
 * audio channel. The named cues all go through cal without waiting, and failures there end in the
 * debug output.
 */
#include "arayuz/io/helper/ses_helper.h"

#include "arayuz/ayar/genel_ayar.h"
#include "arayuz/motor/kanal_adlari.h"
#include "arayuz/motor/platform_kanal.h"
#include "arayuz/motor/varlik_paketi.h"

#include <QDebug>
#include <QDir>

#include <nlohmann/json.hpp>

#include <exception>

bool SesHelper::isSesAcik()
{
    try {
        return GenelAyar::inst().isSesAcik();
    } catch (const std::exception& e) {
        // A setting that cannot be read counts as sound off.
        qDebug().noquote() << "SesHelper: sound setting unreadable:" << e.what();
        return false;
    }
}

std::optional<QString> SesHelper::varlikDosyasi(const QString& varlik)
{
    QString ad = varlik;
    if (ad.startsWith(QLatin1String("assets/")))
        ad = ad.mid(7);
    if (VarlikPaketi::var(ad))
        return QDir(VarlikPaketi::kok()).filePath(ad);
    // The .mp3 itself was looked for first; only then is uyari.mp3 tried as uyari.wav.
    if (ad.endsWith(QLatin1String(".mp3"))) {
        const QString wav = ad.left(ad.size() - 4) + QStringLiteral(".wav");
        if (VarlikPaketi::var(wav))
            return QDir(VarlikPaketi::kok()).filePath(wav);
    }
    return std::nullopt;
}

// The name is taken by value because the coroutine can outlive the caller's string.
QCoro::Task<void> SesHelper::cal(QString varlik, std::optional<bool> sesAcik)
{
    // A given value decides alone; the setting is not read then.
    if (!(sesAcik ? *sesAcik : isSesAcik()))
        co_return;
    const auto dosya = varlikDosyasi(varlik);
    if (!dosya) {
        qDebug().noquote() << "SesHelper->cal: no such sound" << varlik;
        co_return;
    }
    auto gorev = PlatformKanal::cagir(KanalAdlari::ses, "cal", {{"yol", dosya->toStdString()}});
    const KanalCevap c = co_await gorev;
    if (!c.basarili)
        qDebug().noquote() << "SesHelper->cal:" << varlik << c.hata;
}

void SesHelper::uyari()
{
    // The task is dropped on purpose; the coroutine carries on by itself after its first
    // suspension.
    cal(uyariSesi, isSesAcik());
}

void SesHelper::olumlu()
{
    cal(olumluSesi, isSesAcik());
}

void SesHelper::silindi()
{
    cal(silindiSesi, isSesAcik());
}

void SesHelper::ekranAlintisi()
{
    cal(ekranAlintiSesi, isSesAcik());
}
