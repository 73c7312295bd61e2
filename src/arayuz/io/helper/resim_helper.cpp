/*
 * Decodes, scales, turns, crops and re-encodes pictures held as bytes, draws wrapped text and
 * captures widgets as PNG. The byte operations meet in coz, which gives a null image for
 * unreadable bytes, and resimKodla, which throws when writing fails. Both crops send a file path
 * over the platform channel and wait for the path of the result; an empty path means no crop. The
 * widget capture runs as a coroutine, so the event loop can lay out and show the widgets between
 * attempts.
 */
#include "arayuz/io/helper/resim_helper.h"

#include "arayuz/ayar/dil/dil_genel.h"
#include "arayuz/io/helper/bildirim.h"
#include "arayuz/io/helper/log_helper.h"
#include "arayuz/motor/platform_kanal.h"

#include <QBuffer>
#include <QDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImageReader>
#include <QImageWriter>
#include <QPainter>
#include <QPixmap>
#include <QTextLayout>
#include <QTransform>
#include <QVBoxLayout>

#include <qcoro/qcorotimer.h>
#include <nlohmann/json.hpp>

#include <chrono>
#include <cmath>
#include <stdexcept>

namespace {
QImage coz(const QByteArray& bytes)
{
    QBuffer b;
    b.setData(bytes);
    b.open(QIODevice::ReadOnly);
    QImageReader r(&b);
    // Has to be set before read, so that the width and height callers measure are those of the
    // upright picture.
    r.setAutoTransform(true);
    return r.read();
}

std::optional<QByteArray> resimKodla(const QImage& resim, const char* bicim, int kalite)
{
    QByteArray cikti;
    QBuffer b(&cikti);
    b.open(QIODevice::WriteOnly);
    QImageWriter w(&b, bicim);
    // A negative quality leaves the writer's default; the PNG callers pass -1.
    if (kalite >= 0)
        w.setQuality(kalite);
    // boyutlandir catches this and returns nothing, while dondur lets it reach its caller.
    if (!w.write(resim))
        throw std::runtime_error(w.errorString().toStdString());
    return cikti;
}

// Crop requests go to the platform's cropper; the desktop registers none.
QCoro::Task<QString> kirpiciyaSor(const QString& yol, bool yalnizKare)
{
    auto gorev = PlatformKanal::cagir(ResimHelper::kirpiciKanal, "kirp",
                                      {{"yol", yol.toStdString()},
                                       {"baslik", DilGenel::inst().kirp().toStdString()},
                                       {"kareOnAyar", true},
                                       {"oranKilitli", yalnizKare},
                                       {"altKontroller", !yalnizKare},
                                       {"bicim", yalnizKare ? "png" : "jpeg"},
                                       {"kalite", yalnizKare ? 100 : 90}});
    const KanalCevap c = co_await gorev;
    if (!c.basarili)
        throw std::runtime_error(c.hata.isEmpty() ? "image cropper unavailable" : c.hata.toStdString());
    const auto d = c.json();
    // An answer that is not a string, such as null, becomes an empty path, which both crop methods
    // take as no result.
    co_return d.is_string() ? QString::fromStdString(d.get<std::string>()) : QString();
}

void kirpmaHatasi(const std::exception& e)
{
    Bildirim::hata(QString::fromStdString(e.what()));
    LogHelper::inst().ekle(QString::fromStdString(e.what()), QStringLiteral("ResimHelper"));
}
}

std::optional<QByteArray> ResimHelper::boyutlandir(const std::optional<QByteArray>& bytes, int genislik,
                                                   bool isGenisliktenKucukseBoyutlandirma, int kalite, ResimType resimType)
{
    if (!bytes)
        return std::nullopt;
    try {
        const QImage resim = coz(*bytes);
        if (resim.isNull())
            return std::nullopt;
        // The bytes go back as they came, so resimType and kalite have no effect here: a 600 pixel
        // wide JPEG asked for at 800 stays a JPEG even when PNG is requested.
        if (isGenisliktenKucukseBoyutlandirma && genislik >= resim.width())
            return bytes;
        if (genislik <= 0)
            throw std::runtime_error("ResimHelper->boyutlandir: width must be above 0");
        // Computed in double, so the product cannot overflow an int: 4000x3000 at width 800 gives
        // 600. A 3000x1 strip at width 100 would round to 0, hence the minimum of 1.
        const int yukseklik = std::max(1, int(std::lround(double(resim.height()) * genislik / resim.width())));
        const QImage yeni = resim.scaled(genislik, yukseklik, Qt::IgnoreAspectRatio, Qt::FastTransformation);
        // JPEG stores no alpha channel, so the picture is made opaque before encoding.
        if (resimType == ResimType::jpeg)
            return resimKodla(yeni.convertToFormat(QImage::Format_RGB32), "jpeg", kalite);
        return resimKodla(yeni, "png", -1);
    } catch (const std::exception& e) {
        LogHelper::inst().ekle(QString::fromStdString(e.what()), QStringLiteral("ResimHelper"));
        return std::nullopt;
    }
}

std::optional<QByteArray> ResimHelper::dondur(const QByteArray& bytes)
{
    const QImage resim = coz(bytes);
    if (resim.isNull())
        return std::nullopt;
    return resimKodla(resim.transformed(QTransform().rotate(270)), "png", -1);
}

QCoro::Task<std::optional<QByteArray>> ResimHelper::kirp(std::optional<QByteArray> bytes)
{
    if (!bytes)
        co_return std::nullopt;
    try {
        const QString yol = QDir::temp().filePath(QStringLiteral("kirpilan.jpeg"));
        QFile f(yol);
        // A short write counts as a failure too, so the cropper is not handed a partly written
        // file.
        if (!f.open(QIODevice::WriteOnly | QIODevice::Truncate) || f.write(*bytes) != bytes->size())
            throw std::runtime_error(f.errorString().toStdString());
        // Closing flushes the buffered bytes; the cropper opens the file by its path and needs
        // them on disk.
        f.close();
        auto gorev = kirpiciyaSor(yol, false);
        const QString sonuc = co_await gorev;
        if (sonuc.isEmpty())
            co_return std::nullopt;
        QFile k(sonuc);
        if (!k.open(QIODevice::ReadOnly))
            throw std::runtime_error(k.errorString().toStdString());
        co_return k.readAll();
    } catch (const std::exception& e) {
        kirpmaHatasi(e);
    }
    co_return std::nullopt;
}

// Unlike kirp, this hands the caller's own path to the cropper and returns the path of the result
// without reading it.
QCoro::Task<std::optional<QString>> ResimHelper::kirpFromFile(QString yol)
{
    try {
        auto gorev = kirpiciyaSor(yol, true);
        const QString sonuc = co_await gorev;
        if (sonuc.isEmpty())
            co_return std::nullopt;
        co_return sonuc;
    } catch (const std::exception& e) {
        kirpmaHatasi(e);
    }
    co_return std::nullopt;
}

QImage ResimHelper::getUiImageFromUint8List(const QByteArray& bytes)
{
    return coz(bytes);
}

QImage ResimHelper::getUiImageFromUint8List(const QByteArray& bytes, QSize kutu, bool* kuculdu)
{
    if (kuculdu)
        *kuculdu = false;
    QBuffer b;
    b.setData(bytes);
    b.open(QIODevice::ReadOnly);
    QImageReader r(&b);
    r.setAutoTransform(true);
    // The header only: nothing is decoded yet.
    const QSize kaynak = r.size();
    // An unknown size is -1 by -1; it passes this test, skips the scaling below and ends in a
    // plain read.
    if (kaynak.width() > enBuyukKenar || kaynak.height() > enBuyukKenar)
        return {};
    if (kaynak.isValid() && !kaynak.isEmpty() && kutu.width() > 0 && kutu.height() > 0) {
        // The scaled size is of the stored picture, before it is turned upright.
        if (r.transformation() & QImageIOHandler::TransformationRotate90)
            kutu.transpose();
        if (kaynak.width() > kutu.width() || kaynak.height() > kutu.height()) {
            // A 4000x3000 picture in an 800x800 box is decoded at 800x600. If it is stored turned
            // by 90 degrees and the box is 600x800, the box has become 800x600 and the upright
            // result is 600x800. A 10000x2 strip in 100x100 would get height 0, so each side is
            // kept at 1 or more.
            r.setScaledSize(kaynak.scaled(kutu, Qt::KeepAspectRatio).expandedTo(QSize(1, 1)));
            if (kuculdu)
                *kuculdu = true;
        }
    }
    return r.read();
}

void CizimHelper::paragrafYaz(const YaziData& yazi, QPainter& painter)
{
    // Starting from the painter's font keeps its family; only size and weight are replaced.
    QFont yazitipi = painter.font();
    // Qt needs a pixel size above 0, so 0.2, which rounds to 0, becomes 1.
    yazitipi.setPixelSize(std::max(1, int(std::lround(yazi.yaziBoyutu))));
    yazitipi.setBold(false);
    painter.save();
    painter.setFont(yazitipi);
    painter.setPen(yazi.renk);
    // The height of 1,048,576 pixels is in effect no limit: the wrapped text takes as many lines
    // as it needs.
    const QRect alan(yazi.x, yazi.y, std::max(1, yazi.w), 1 << 20);
    painter.drawText(alan, int(yazi.hizalama | Qt::AlignTop) | Qt::TextWordWrap, yazi.metin);
    painter.restore();
}

ImageOlusturucuDialog::ImageOlusturucuDialog(QList<QWidget*> bilesenler) : bilesenler(std::move(bilesenler)) {}

QCoro::Task<std::vector<QByteArray>> ImageOlusturucuDialog::resimAl(QWidget* baglam)
{
    // The dialog deletes itself on closing, which can happen during any wait below; the guarded
    // pointer then reads as null.
    QPointer<QDialog> dialog = new QDialog(baglam ? baglam->window() : nullptr);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setAttribute(Qt::WA_TranslucentBackground);
    // Nearly transparent rather than hidden, because the loop below captures only widgets that are
    // visible.
    dialog->setWindowOpacity(0.01);
    dialog->setModal(false);
    auto* yerlesim = new QVBoxLayout(dialog);
    QList<QPointer<QWidget>> izler;
    for (QWidget* b : bilesenler) {
        // The layout gives the widget to the dialog, which deletes it with itself, so the loop
        // below follows it through a guarded pointer.
        yerlesim->addWidget(b);
        izler << QPointer<QWidget>(b);
    }
    dialog->show();
    for (const QPointer<QWidget>& b : izler) {
        // The time limit starts anew for each widget, so the whole call can last about the limit
        // times their number.
        QElapsedTimer sure;
        sure.start();
        int hata = 0;
        while (true) {
            // Waiting comes before every attempt, the first included, to let the event loop
            // process layout and show events.
            auto bekle = QCoro::sleepFor(std::chrono::milliseconds(20));
            co_await bekle;
            if (!dialog || !b || sure.elapsed() > beklemeSiniriMs)
                break;
            if (!b->isVisible() || b->size().isEmpty())
                continue;
            try {
                // A 300x200 widget gets a 480x320 pixmap; with the ratio set before rendering, the
                // widget still draws in its own logical coordinates.
                QPixmap p(b->size() * pikselOrani);
                p.setDevicePixelRatio(pikselOrani);
                // A new pixmap holds undefined pixels until it is filled.
                p.fill(Qt::transparent);
                b->render(&p);
                const auto png = resimKodla(p.toImage(), "png", -1);
                // Only successes are appended, so after a skipped widget the positions no longer
                // match those in bilesenler.
                resimler.push_back(*png);
                break;
            } catch (const std::exception&) {
                if (++hata >= 5)
                    break;
            }
        }
    }
    if (dialog)
        dialog->close();
    co_return resimler;
}
