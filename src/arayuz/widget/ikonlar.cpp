/*
 * Builds icons on a transparent square pixmap, from a packaged SVG or from a glyph of the
 * program's font. sembol first looks its symbol up in the table of drawings and hands it to cizim
 * when one is listed, else it paints the glyph. Each of the two keeps its own cache for the life
 * of the process, so a name or symbol is drawn once.
 */
#include "arayuz/widget/ikonlar.h"

#include "arayuz/ayar/font/program_fontlari.h"
#include "arayuz/motor/varlik_paketi.h"

#include <QFont>
#include <QHash>
#include <QPainter>
#include <QPixmap>
#include <QSvgRenderer>

namespace Ikonlar {

namespace {
// Side in pixels of the square that both drawings and glyphs are painted on.
constexpr int boy = 48;

QPixmap bos()
{
    QPixmap resim(boy, boy);
    // A new pixmap has undefined content, so it is cleared before anything is painted over it.
    resim.fill(Qt::transparent);
    return resim;
}

// The symbols that the shipped typeface lacks, and the drawings that stand for them.
const QHash<QString, QString>& cizimler()
{
    static const QHash<QString, QString> t = {
        {QStringLiteral("⌕"), QStringLiteral("ara")},       {QStringLiteral("⎋"), QStringLiteral("cikis")},
        {QStringLiteral("⎙"), QStringLiteral("yazdir")},    {QStringLiteral("⏲"), QStringLiteral("zamanlayici")},
        {QStringLiteral("ⓘ"), QStringLiteral("bilgi")},     {QStringLiteral("⚿"), QStringLiteral("anahtar")},
        {QStringLiteral("⤓"), QStringLiteral("indir")},     {QStringLiteral("⤢"), QStringLiteral("tam_ekran")},
        {QStringLiteral("⤴"), QStringLiteral("paylas")},    {QStringLiteral("⤾"), QStringLiteral("dondur")},
        {QStringLiteral("⧉"), QStringLiteral("kopyala")},   {QStringLiteral("🌐"), QStringLiteral("kure")},
        {QStringLiteral("💾"), QStringLiteral("kaydet")},    {QStringLiteral("📎"), QStringLiteral("atac")},
        {QStringLiteral("📷"), QStringLiteral("kamera")},    {QStringLiteral("🕘"), QStringLiteral("gecmis")},
        {QStringLiteral("🗑"), QStringLiteral("sil")},
    };
    return t;
}
}

QString cizimAdi(const QString& isaret)
{
    // A symbol not in the table gives an empty string, which sembol reads as "draw it from the
    // font".
    return cizimler().value(isaret);
}

QIcon cizim(const QString& ad)
{
    static QHash<QString, QIcon> onbellek;
    auto it = onbellek.constFind(ad);
    if (it != onbellek.constEnd())
        return *it;
    QPixmap resim = bos();
    // The report tiles' drawings serve as icons too.
    const QString yol = ad == QLatin1String("grafik") ? QStringLiteral("svg/raporlar.svg")
                                                       : QStringLiteral("svg/ikon/") + ad + QStringLiteral(".svg");
    if (const auto bayt = VarlikPaketi::bayt(yol)) {
        QSvgRenderer r(*bayt);
        if (r.isValid()) {
            QPainter p(&resim);
            p.setRenderHint(QPainter::Antialiasing);
            r.render(&p, QRectF(0, 0, boy, boy));
        }
    }
    QIcon ikon(resim);
    // A file that is absent or not valid SVG leaves the pixmap transparent, and that blank icon is
    // cached too: it is not tried again in this run.
    onbellek.insert(ad, ikon);
    return ikon;
}

QIcon sembol(const QString& isaret)
{
    if (const QString ad = cizimAdi(isaret); !ad.isEmpty())
        return cizim(ad);
    static QHash<QString, QIcon> onbellek;
    auto it = onbellek.constFind(isaret);
    if (it != onbellek.constEnd())
        return *it;
    // Drawn in black; users tint it (WidgetTema::boyaliIkon) where a colour is asked for.
    QPixmap resim = bos();
    {
        // The inner block ends the painter before the pixmap is copied into the icon.
        QPainter p(&resim);
        p.setRenderHint(QPainter::TextAntialiasing);
        QFont f(QString::fromLatin1(ProgramFontlari::varsayilanAile));
        // 34 px in a square of 48 leaves about 7 px on each side of the centred glyph.
        f.setPixelSize(34);
        p.setFont(f);
        p.setPen(Qt::black);
        p.drawText(resim.rect(), Qt::AlignCenter, isaret);
    }
    QIcon ikon(resim);
    onbellek.insert(isaret, ikon);
    return ikon;
}

}
