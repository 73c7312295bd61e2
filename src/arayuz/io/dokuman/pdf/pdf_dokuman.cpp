#include "arayuz/io/dokuman/pdf/pdf_dokuman.h"

#include <QBuffer>
#include <QImage>
#include <QImageReader>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QTextOption>

namespace {
QFont fontOf(const PdfKomut& k)
{
    QFont f(k.aile);
    f.setPointSizeF(k.stil.boyut);
    f.setBold(k.stil.kalin);
    f.setItalic(k.stil.italik);
    f.setHintingPreference(QFont::PreferNoHinting);
    f.setKerning(true);
    return f;
}

// The decode buffer shared by a document's pictures: a sheet of the same size and format is
// read into the memory of the one before, not into fresh pages each time; the same bytes drawn
// again (a table's arrows) are not decoded again, so the writer embeds the image once.
struct PdfResimTampon {
    QImage resim;
    QByteArray bayt;
};

bool ciz(QPainter& p, const PdfKomut& k, PdfResimTampon& tampon)
{
    QImage& resim = tampon.resim;
    switch (k.tur) {
    case PdfKomut::Tur::yazi: {
        p.setFont(fontOf(k));
        p.setPen(QColor::fromRgba(k.stil.renk));
        QTextOption o(k.hiza | Qt::AlignAbsolute | Qt::AlignTop);
        o.setWrapMode(QTextOption::NoWrap);
        o.setTextDirection(k.rtl ? Qt::RightToLeft : Qt::LeftToRight);
        p.drawText(k.kutu, k.yazi, o);
        return true;
    }
    case PdfKomut::Tur::dolgu:
        p.fillRect(k.kutu, QColor::fromRgba(k.renk));
        return true;
    case PdfKomut::Tur::cizgi:
        p.setPen(QPen(QColor::fromRgba(k.renk), k.kalinlik, Qt::SolidLine, Qt::FlatCap));
        p.drawLine(k.p1, k.p2);
        return true;
    case PdfKomut::Tur::cerceve:
        p.setPen(QPen(QColor::fromRgba(k.renk), k.kalinlik, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
        p.setBrush(Qt::NoBrush);
        p.drawRect(k.kutu);
        return true;
    case PdfKomut::Tur::resim: {
        if (resim.isNull() || k.resim != tampon.bayt) {
            tampon.bayt.clear();
            QBuffer b;
            b.setData(k.resim);
            b.open(QIODevice::ReadOnly);
            QImageReader okuyucu(&b);
            okuyucu.setAutoTransform(true);
            if (!okuyucu.read(&resim) || resim.isNull())
                return false;
            tampon.bayt = k.resim;
        }
        if (!k.dondur) {
            p.drawImage(k.kutu, resim);
            return true;
        }
        // Turned a quarter counter-clockwise about the box centre: the image's width runs up the box.
        p.save();
        p.translate(k.kutu.center());
        p.rotate(-90);
        p.drawImage(QRectF(-k.kutu.height() / 2, -k.kutu.width() / 2, k.kutu.height(), k.kutu.width()), resim);
        p.restore();
        return true;
    }
    case PdfKomut::Tur::cizim: {
        if (!k.cizim)
            return true;
        const QRect kaynak = k.cizim->boundingRect();
        p.save();
        p.translate(k.kutu.topLeft());
        if (kaynak.width() > 0 && kaynak.height() > 0)
            p.scale(k.kutu.width() / kaynak.width(), k.kutu.height() / kaynak.height());
        p.translate(-kaynak.topLeft());
        // Replaying scales a picture by the device's resolution over the default one (a new
        // image's); undone, so that its units stay points.
        const QImage varsayilan(1, 1, QImage::Format_ARGB32);
        p.scale(double(varsayilan.logicalDpiX()) / p.device()->logicalDpiX(),
                double(varsayilan.logicalDpiY()) / p.device()->logicalDpiY());
        p.drawPicture(0, 0, *k.cizim);
        p.restore();
        return true;
    }
    }
    return false;
}
}

std::optional<QByteArray> PdfDokuman::kaydet() const
{
    if (hata || sayfalar.isEmpty())
        return std::nullopt;
    QByteArray bayt;
    {
        QBuffer tampon(&bayt);
        tampon.open(QIODevice::WriteOnly);
        QPdfWriter yazici(&tampon);
        yazici.setResolution(72);
        yazici.setCreator(QStringLiteral("Morvena"));
        yazici.setTitle(baslik);
        const QPageSize boyut(sayfaBoyut, QPageSize::Point, QString(), QPageSize::ExactMatch);
        if (!yazici.setPageLayout(QPageLayout(boyut, isYatay ? QPageLayout::Landscape : QPageLayout::Portrait, QMarginsF())))
            return std::nullopt;
        QPainter p;
        if (!p.begin(&yazici))
            return std::nullopt;
        p.setRenderHint(QPainter::Antialiasing);
        PdfResimTampon resim;
        for (int i = 0; i < sayfalar.size(); ++i) {
            if (i > 0 && !yazici.newPage()) {
                p.end();
                return std::nullopt;
            }
            for (const auto& k : sayfalar[i].komutlar) {
                if (!ciz(p, k, resim)) {
                    p.end();
                    return std::nullopt;
                }
            }
        }
        if (!p.end())
            return std::nullopt;
    }
    if (bayt.isEmpty())
        return std::nullopt;
    return bayt;
}
