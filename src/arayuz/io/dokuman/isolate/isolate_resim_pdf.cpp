/*
 * Builds a PDF from encoded images inside a worker: the first image's displayed shape fixes the
 * orientation for the whole document, then one page command is made per image and the result
 * serialised. An unreadable image ends the job without a file.
 */
#include "arayuz/io/dokuman/isolate/isolate_resim_pdf.h"

#include <QBuffer>
#include <QDebug>
#include <QImageReader>

#include <exception>
#include <stdexcept>

namespace {
constexpr double kA4Genislik = 595.275590551181;
constexpr double kA4Yukseklik = 841.8897637795275;
constexpr double kKenar = 1;

QSizeF gorunenBoyut(const QByteArray& bayt)
{
    QBuffer b;
    b.setData(bayt);
    b.open(QIODevice::ReadOnly);
    QImageReader r(&b);
    r.setAutoTransform(true);
    QSize s = r.size();
    if (!s.isValid() || s.isEmpty())
        throw std::runtime_error("Image cannot be read: " + r.errorString().toStdString());
    // The size is the stored one, before rotation. The 90-degree bit is also set in the 270-degree
    // and mirrored quarter turns, so this test covers them all.
    if (r.transformation() & QImageIOHandler::TransformationRotate90)
        s.transpose();
    return QSizeF(s);
}
}

IsolateResimPdf::IsolateResimPdf() : _isci(QStringLiteral("IsolateResimPdf Isolate")) {}

PdfDokuman IsolateResimPdf::dokuman(const QList<QByteArray>& resimler)
{
    PdfDokuman d;
    d.sayfaBoyut = QSizeF(kA4Genislik, kA4Yukseklik);
    const QSizeF ilk = gorunenBoyut(resimler.first());
    // A square first image gives landscape pages.
    d.isYatay = !(ilk.width() < ilk.height());
    const QSizeF alan = d.isYatay ? QSizeF(kA4Yukseklik - 2 * kKenar, kA4Genislik - 2 * kKenar)
                                  : QSizeF(kA4Genislik - 2 * kKenar, kA4Yukseklik - 2 * kKenar);
    for (const auto& r : resimler) {
        const QSizeF boyut = gorunenBoyut(r).scaled(alan, Qt::KeepAspectRatio);
        PdfKomut k;
        k.tur = PdfKomut::Tur::resim;
        k.resim = r;
        // A 1000 by 2000 image on a portrait page becomes about 419.9 by 839.9, so x is 1 + (593.3
        // - 419.9) / 2, about 87.7, and y is 1.
        k.kutu = QRectF(kKenar + (alan.width() - boyut.width()) / 2, kKenar + (alan.height() - boyut.height()) / 2,
                        boyut.width(), boyut.height());
        d.sayfalar.append({{k}});
    }
    return d;
}

QCoro::Task<std::optional<QByteArray>> IsolateResimPdf::getFile(QList<QByteArray> resimler)
{
    auto t = _isci.calistir([resimler = std::move(resimler)]() -> std::optional<QByteArray> {
        // The layout takes the first image unconditionally, so an empty list must stop here.
        if (resimler.isEmpty())
            return std::nullopt;
        try {
            return dokuman(resimler).kaydet();
        } catch (const std::exception& e) {
            qDebug() << "IsolateResimPdf:" << e.what();
            return std::nullopt;
        }
    });
    const auto sonuc = co_await t;
    co_return sonuc;
}
