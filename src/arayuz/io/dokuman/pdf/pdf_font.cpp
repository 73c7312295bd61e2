#include "arayuz/io/dokuman/pdf/pdf_font.h"

#include "arayuz/ayar/font/program_fontlari.h"

#include <QCryptographicHash>
#include <QFontDatabase>
#include <QHash>
#include <QMutex>

namespace {
QMutex& kilit()
{
    static QMutex m;
    return m;
}

QString kaydet(const QByteArray& bayt)
{
    const int id = QFontDatabase::addApplicationFontFromData(bayt);
    if (id < 0)
        return {};
    const QStringList aileler = QFontDatabase::applicationFontFamilies(id);
    return aileler.isEmpty() ? QString() : aileler.first();
}
}

QStringList PdfFont::aileler(const QString& aile)
{
    QStringList l{aile};
    for (const QString& a : ProgramFontlari::belgeYedekAileleri())
        if (a != aile)
            l << a;
    return l;
}

std::optional<QByteArray> PdfFont::yerlesikFont(const QString& ad)
{
    return ProgramFontlari::bayt(ad);
}

QString PdfFont::aile(const std::optional<QByteArray>& fontData)
{
    QMutexLocker l(&kilit());
    static QHash<QByteArray, QString> kayitli;
    if (fontData && !fontData->isEmpty()) {
        const QByteArray ozet = QCryptographicHash::hash(*fontData, QCryptographicHash::Sha256);
        auto it = kayitli.constFind(ozet);
        if (it != kayitli.cend())
            return *it;
        const QString a = kaydet(*fontData);
        if (!a.isEmpty()) {
            kayitli.insert(ozet, a);
            return a;
        }
        // Bytes that are no font fall back to the built-in font.
    }
    static const QString yerlesik = [] {
        QString a;
        if (auto b = yerlesikFont(QStringLiteral("Roboto-Regular.ttf")))
            a = kaydet(*b);
        if (auto b = yerlesikFont(QStringLiteral("Roboto-Bold.ttf")))
            kaydet(*b);
        return a.isEmpty() ? QFontDatabase::systemFont(QFontDatabase::GeneralFont).family() : a;
    }();
    return yerlesik;
}
