#include "arayuz/ayar/font/program_fontlari.h"

#include "arayuz/ayar/font/font_adi.h"

#include "arayuz/motor/varlik_paketi.h"

#include <QApplication>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFontDatabase>
#include <QMutex>

namespace {
QMutex& kilit()
{
    static QMutex m;
    return m;
}

QString& klasorRef()
{
    static QString k;
    return k;
}

// Every font file of the folder registered once: its file name and its families, in file order.
const QList<std::pair<QString, QStringList>>& kayitlar()
{
    static const QList<std::pair<QString, QStringList>> k = [] {
        QList<std::pair<QString, QStringList>> l;
        for (const QString& yol : ProgramFontlari::dosyalar()) {
            const int id = QFontDatabase::addApplicationFont(yol);
            if (id < 0) {
                qWarning().noquote() << "ProgramFontlari->kaydet: not a usable font:" << yol;
                continue;
            }
            l.append({QFileInfo(yol).fileName(), QFontDatabase::applicationFontFamilies(id)});
        }
        return l;
    }();
    return k;
}

// Every font file of the folder registered once more for documents, under the families of their own
// (`belgeAdiyla`): its file name and those families, in file order.
const QList<std::pair<QString, QStringList>>& belgeKayitlari()
{
    static const QList<std::pair<QString, QStringList>> k = [] {
        QList<std::pair<QString, QStringList>> l;
        for (const QString& yol : ProgramFontlari::dosyalar()) {
            const QString ad = QFileInfo(yol).fileName();
            const auto bayt = ProgramFontlari::bayt(ad);
            const auto adli = bayt ? ProgramFontlari::belgeAdiyla(*bayt) : std::nullopt;
            const int id = adli ? QFontDatabase::addApplicationFontFromData(*adli) : -1;
            if (id < 0) {
                qWarning().noquote() << "ProgramFontlari->belgeKayitlari: not a usable font:" << yol;
                continue;
            }
            l.append({ad, QFontDatabase::applicationFontFamilies(id)});
        }
        return l;
    }();
    return k;
}
}

std::optional<QByteArray> ProgramFontlari::belgeAdiyla(const QByteArray& bayt)
{
    return font_adi::onekle(bayt, QString::fromLatin1(belgeOneki));
}

std::optional<QByteArray> ProgramFontlari::indirilenAdiyla(const QByteArray& bayt, int sira)
{
    QString onek = QString::fromLatin1(indirilenOneki);
    if (sira > 1)
        onek += QString::number(sira) + QLatin1Char(' ');
    return font_adi::onekle(bayt, onek);
}

QString ProgramFontlari::belgeAilesi(const QString& dosyaAdi)
{
    for (const auto& [ad, a] : belgeKayitlari())
        if (ad == dosyaAdi && !a.isEmpty())
            return a.first();
    return {};
}

QStringList ProgramFontlari::belgeYedekAileleri()
{
    static const QStringList l = [] {
        // Groups by file name, in this order; the script faces are Noto's.
        const QStringList onekler{QStringLiteral("Noto"), QStringLiteral("wqy"), QStringLiteral("Roboto"), QStringLiteral("DejaVu")};
        QStringList aileler;
        for (const QString& onek : onekler)
            for (const auto& [ad, a] : belgeKayitlari())
                if (ad.startsWith(onek, Qt::CaseInsensitive))
                    for (const QString& aile : a)
                        if (!aileler.contains(aile))
                            aileler << aile;
        return aileler;
    }();
    return l;
}

void ProgramFontlari::setKlasor(const QString& klasor)
{
    QMutexLocker l(&kilit());
    klasorRef() = klasor;
}

QString ProgramFontlari::klasor()
{
    {
        QMutexLocker l(&kilit());
        if (!klasorRef().isEmpty())
            return klasorRef();
    }
    const QString kok = VarlikPaketi::kok();
    return kok.isEmpty() ? QString() : QDir(kok).filePath(QStringLiteral("font"));
}

QStringList ProgramFontlari::dosyalar()
{
    const QString k = klasor();
    if (k.isEmpty())
        return {};
    QDir d(k);
    QStringList l;
    for (const QFileInfo& f : d.entryInfoList({QStringLiteral("*.ttf"), QStringLiteral("*.otf"), QStringLiteral("*.ttc")}, QDir::Files,
                                             QDir::Name))
        l << f.absoluteFilePath();
    return l;
}

std::optional<QByteArray> ProgramFontlari::bayt(const QString& ad)
{
    if (ad.isEmpty() || ad.contains(QLatin1Char('/')) || ad.contains(QLatin1Char('\\')) || ad.startsWith(QLatin1Char('.')))
        return std::nullopt;
    const QString k = klasor();
    if (k.isEmpty())
        return std::nullopt;
    QFile f(QDir(k).filePath(ad));
    if (!f.open(QIODevice::ReadOnly))
        return std::nullopt;
    return f.readAll();
}

std::optional<QByteArray> ProgramFontlari::tabloFontu(bool kalin)
{
    const QString k = klasor();
    if (k.isEmpty())
        return std::nullopt;
    QFile f(QDir(k).filePath(kalin ? QStringLiteral("tablo/Carlito-Bold.ttf") : QStringLiteral("tablo/Carlito-Regular.ttf")));
    if (!f.open(QIODevice::ReadOnly))
        return std::nullopt;
    return f.readAll();
}

bool ProgramFontlari::kaydet()
{
    static const bool sonuc = [] {
        QStringList aileler;
        for (const auto& [ad, a] : kayitlar())
            aileler << a;
        const QString varsayilan = QString::fromLatin1(varsayilanAile);
        if (!aileler.contains(varsayilan)) {
            qWarning().noquote() << "ProgramFontlari->kaydet: the program's fonts are missing from" << klasor()
                                 << "- texts are drawn with the machine's fonts";
            return false;
        }
        // The size stays the platform's; only the family and the hinting are the program's. Left
        // to the machine's font configuration (full hinting where there is none), the outlines
        // and advances of the glyphs would follow the machine, and a text laid out for the screen
        // would be drawn with other advances on a page.
        QFont f = QGuiApplication::font();
        f.setFamilies({varsayilan});
        f.setHintingPreference(QFont::PreferVerticalHinting);
        if (qobject_cast<QApplication*>(QCoreApplication::instance()))
            QApplication::setFont(f);
        else
            QGuiApplication::setFont(f);
        return true;
    }();
    return sonuc;
}
