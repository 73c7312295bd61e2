/*
 * Looks up deployment settings by key in three layers: values set in the program, bound
 * environment variables, then the file's values. oku fills the file layer and setDeger the set
 * layer, both held in the one Degerler behind d(). The environment is asked anew at each lookup
 * that reaches it, so it is not cached. oku has to run before deger can return file values.
 */
#include "arayuz/io/servis/dagitim_ayar.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QHash>
#include <QtGlobal>

#include <nlohmann/json.hpp>

#include <utility>

namespace {

// dosya is replaced as a whole by oku, while atanan gains entries through setDeger and survives a
// new read; sifirla empties both.
struct Degerler {
    QHash<QString, QString> dosya;
    QHash<QString, QString> atanan;
};

Degerler& d()
{
    static Degerler deger;
    return deger;
}

// The keys that `make run`, the tests and earlier deployments set through the environment.
const QHash<QString, QString>& ortamBaglari()
{
    static const QHash<QString, QString> baglar = [] {
        QHash<QString, QString> b{
            {dagitim::servisHost, QStringLiteral("MORVENA_SERVIS_HOST")},
            {dagitim::webArayuzu, QStringLiteral("MORVENA_WEB_ADRES")},
            {dagitim::siteHost, QStringLiteral("MORVENA_SITE_HOST")},
            {dagitim::sertifika, QStringLiteral("MORVENA_SERVIS_SERTIFIKA")},
            {dagitim::guvenSmsAdres, QStringLiteral("MORVENA_GUVEN_SMS_ADRES")},
            {dagitim::vatanSmsAdres, QStringLiteral("MORVENA_VATAN_SMS_ADRES")},
            {dagitim::guvenSmsSite, QStringLiteral("MORVENA_GUVEN_SMS_SITE")},
            {dagitim::vatanSmsSite, QStringLiteral("MORVENA_VATAN_SMS_SITE")},
            {dagitim::quiloraHost, QStringLiteral("MORVENA_QUILORA_HOST")},
        };
        // "Youtube" binds the key "takip.youtube", lowercased by takipSayfasi, to
        // MORVENA_TAKIP_YOUTUBE.
        for (const char* ag : {"Youtube", "Instagram", "Telegram", "Facebook", "Twitter", "Tiktok"})
            b.insert(dagitim::takipSayfasi(QLatin1String(ag)),
                     QStringLiteral("MORVENA_TAKIP_") + QString::fromLatin1(ag).toUpper());
        return b;
    }();
    return baglar;
}

} // namespace

QString DagitimAyar::dosyaYolu()
{
    return QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("data/dagitim.json"));
}

bool DagitimAyar::oku(const QString& yol, QString* hata)
{
    // Cleared before anything can fail, so a missing or unreadable file never leaves the values of
    // an earlier read in force.
    d().dosya.clear();
    QFile f(yol);
    if (!f.exists())
        return true;
    // Stores the reason if the caller gave a place for it and returns false, so each failure below
    // is a single return.
    const auto hataIle = [hata](QString neden) {
        if (hata)
            *hata = std::move(neden);
        return false;
    };
    // A deployment file holds a few hundred short texts; anything far larger is not one.
    constexpr qint64 enBuyuk = 1024 * 1024;
    if (!f.open(QIODevice::ReadOnly))
        return hataIle(f.errorString());
    if (f.size() > enBuyuk)
        return hataIle(QStringLiteral("over %1 bytes").arg(enBuyuk));
    const QByteArray bayt = f.readAll();
    // The last argument turns parse exceptions off; a syntax error then yields a discarded value,
    // tested next.
    const nlohmann::json j = nlohmann::json::parse(bayt.constData(), bayt.constData() + bayt.size(), nullptr, false);
    if (j.is_discarded() || !j.is_object())
        return hataIle(QStringLiteral("not a JSON object"));
    // Values gather in a local map and move to the shared one after the last member passes. One
    // member that is not a text therefore rejects the whole file, with nothing half loaded.
    QHash<QString, QString> degerler;
    for (const auto& [anahtar, deger] : j.items()) {
        if (!deger.is_string())
            return hataIle(QStringLiteral("the value of \"%1\" is not a text").arg(QString::fromStdString(anahtar)));
        degerler.insert(QString::fromStdString(anahtar), QString::fromStdString(deger.get<std::string>()).trimmed());
    }
    d().dosya = std::move(degerler);
    return true;
}

QString DagitimAyar::ortamDegiskeni(const QString& anahtar) { return ortamBaglari().value(anahtar); }

QString DagitimAyar::deger(const QString& anahtar)
{
    // Presence decides, not content: a key set to "" still hides the environment and the file.
    if (const auto it = d().atanan.constFind(anahtar); it != d().atanan.constEnd())
        return *it;
    const QString ortam = ortamDegiskeni(anahtar);
    // A bound variable that is set but empty also wins, and so switches off a value the file
    // gives.
    if (!ortam.isEmpty() && qEnvironmentVariableIsSet(ortam.toLatin1().constData()))
        return qEnvironmentVariable(ortam.toLatin1().constData()).trimmed();
    return d().dosya.value(anahtar);
}

// Stored as given, whereas file and environment values are trimmed; isVar trims again, so a set
// value of blanks counts as absent there.
void DagitimAyar::setDeger(const QString& anahtar, const QString& deger) { d().atanan.insert(anahtar, deger); }

void DagitimAyar::sifirla()
{
    d().dosya.clear();
    d().atanan.clear();
}
