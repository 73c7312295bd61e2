/*
 * Makes in-memory files from given bytes or from disk and picks the icon that goes with their
 * extension. Both factories end in the three-argument constructor, which works out the size text
 * once; the fields are public, so changing the bytes later leaves that text as it was.
 */
#include "arayuz/io/helper/dosya_data.h"

#include "arayuz/io/helper/file_helper.h"
#include "arayuz/motor/varlik_paketi.h"

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QPixmap>
#include <QStyle>

#include <stdexcept>

DosyaData::DosyaData(std::optional<QString> ad, std::optional<QByteArray> bytes, std::optional<QString> uzanti)
    : ad(std::move(ad)), uzanti(std::move(uzanti)), bytes(std::move(bytes))
{
    // The parameter of the same name has been moved from by now, so the size must come from the
    // member. Absent bytes count as 0.
    boyut = FileHelper::getFileSize(this->bytes ? this->bytes->size() : 0);
}

DosyaData DosyaData::fromByteArray(const QString& ad, const QByteArray& bytes, const QString& uzanti)
{
    return DosyaData(ad, bytes, uzanti);
}

// The path is taken by value so that the coroutine owns its copy. There is no co_await inside: the
// whole read happens in one go.
QCoro::Task<DosyaData> DosyaData::getDosyaDataFromFile(QString yol)
{
    QFile f(yol);
    if (!f.open(QIODevice::ReadOnly))
        throw std::runtime_error(("DosyaData->getDosyaDataFromFile: " + f.errorString()).toStdString());
    QByteArray icerik = f.readAll();
    // readAll returns whatever it got and reports no failure itself, so without this check a
    // half-read file would pass as complete.
    if (f.error() != QFileDevice::NoError)
        throw std::runtime_error(("DosyaData->getDosyaDataFromFile: " + f.errorString()).toStdString());
    const QFileInfo bilgi(yol);
    const QString dosyaAdi = bilgi.fileName();
    const int nokta = dosyaAdi.lastIndexOf('.');
    // The name is everything before the last dot, so "yedek.tar.gz" is "yedek.tar" + "gz".
    const QString ad = nokta < 0 ? dosyaAdi : dosyaAdi.left(nokta);
    // A name without a dot gets an empty extension, not an absent one, which matters to isEsit.
    const QString uzanti = nokta < 0 ? QString() : dosyaAdi.mid(nokta + 1);
    co_return DosyaData(ad, std::move(icerik), uzanti);
}

QString DosyaData::tamAd() const
{
    return ad.value_or(QString()) + '.' + uzanti.value_or(QString());
}

QString DosyaData::getIconYolu() const
{
    const QString u = uzanti.value_or(QString()).toLower();
    if (u == "txt")
        return QStringLiteral("_standart/images/txt.png");
    if (u == "csv")
        return QStringLiteral("_standart/images/csv.png");
    if (u == "png")
        return QStringLiteral("_standart/svg/resim.svg");
    if (u == "pdf")
        return QStringLiteral("_standart/svg/pdf.svg");
    if (u == "zip")
        return QStringLiteral("_standart/svg/zip.svg");
    if (u == "xlsx")
        return QStringLiteral("_standart/svg/excel.svg");
    if (u == "mvca")
        return QStringLiteral("_standart/images/morvena.png");
    return {};
}

QIcon DosyaData::getIcon() const
{
    const QString yol = getIconYolu();
    // A known extension whose asset is not in the package falls through to the style's generic
    // file icon.
    if (!yol.isEmpty() && VarlikPaketi::var(yol))
        return QIcon(VarlikPaketi::kok() + '/' + yol);
    if (auto* stil = QApplication::style())
        return stil->standardIcon(QStyle::SP_FileIcon);
    return {};
}

bool DosyaData::isEsit(const DosyaData& other) const
{
    if (!ad || !uzanti)
        return true;
    return other.ad == ad && other.uzanti == uzanti;
}
