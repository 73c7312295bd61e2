#include "arayuz/io/dokuman/pdf/pdf_font.h"

#include "arayuz/ayar/font/program_fontlari.h"

#include <QCryptographicHash>
#include <QFileInfo>
#include <QFontDatabase>
#include <QHash>
#include <QMutex>
#include <QRawFont>

namespace {
QMutex& kilit()
{
    static QMutex m;
    return m;
}

// The document family of a shipped file with exactly these bytes (the built-in font handed over as
// report font bytes); empty for any other bytes.
QString yerlesikAilesi(const QByteArray& bayt)
{
    for (const QString& yol : ProgramFontlari::dosyalar()) {
        const QFileInfo bilgi(yol);
        if (bilgi.size() != bayt.size())
            continue;
        if (const auto b = ProgramFontlari::bayt(bilgi.fileName()); b && *b == bayt)
            return ProgramFontlari::belgeAilesi(bilgi.fileName());
    }
    return {};
}

// Under families of their own, apart from the shipped faces' (ProgramFontlari::indirilenAdiyla), so
// that a report font called "Roboto" never joins the built-in font's family, nor a second file of a
// family the first one's. Bytes whose names cannot be rewritten are registered as they are, unless
// they claim a family of the program's own.
QString kaydet(const QByteArray& bayt)
{
    if (const QString a = yerlesikAilesi(bayt); !a.isEmpty())
        return a;
    const QString ad = QRawFont(bayt, 12).familyName();
    int sira = 1;
    while (sira < 1000 && QFontDatabase::hasFamily(QString::fromLatin1(ProgramFontlari::indirilenOneki) +
                                                   (sira > 1 ? QString::number(sira) + QLatin1Char(' ') : QString()) + ad))
        ++sira;
    const auto adli = ProgramFontlari::indirilenAdiyla(bayt, sira);
    int id = adli ? QFontDatabase::addApplicationFontFromData(*adli) : -1;
    if (id < 0 && !QRawFont(bayt, 12).familyName().startsWith(QString::fromLatin1(ProgramFontlari::belgeOneki).trimmed(),
                                                               Qt::CaseInsensitive))
        id = QFontDatabase::addApplicationFontFromData(bayt);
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
    // The shipped Roboto, regular and bold, as documents register it.
    static const QString yerlesik = [] {
        const QString a = ProgramFontlari::belgeAilesi(QStringLiteral("Roboto-Regular.ttf"));
        return a.isEmpty() ? QFontDatabase::systemFont(QFontDatabase::GeneralFont).family() : a;
    }();
    return yerlesik;
}
