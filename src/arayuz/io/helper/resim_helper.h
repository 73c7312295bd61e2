#pragma once

#include "arayuz/io/helper/file_helper.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QColor>
#include <QImage>
#include <QList>
#include <QPointer>
#include <QSize>
#include <QString>

#include <qcoro/qcorotask.h>

#include <optional>
#include <vector>

class QPainter;
class QWidget;

// Stateless operations on encoded image bytes.
class ResimHelper {
public:
    // The image scaled to `genislik` (height in proportion, rounded; stored orientation applied;
    // nearest-neighbour), as JPEG at `kalite` or PNG. With isGenisliktenKucukseBoyutlandirma an
    // image not wider than the target comes back unchanged. Nothing for absent or undecodable bytes
    // (logged with the place "ResimHelper").
    static std::optional<QByteArray> boyutlandir(const std::optional<QByteArray>& bytes, int genislik,
                                                 bool isGenisliktenKucukseBoyutlandirma = true, int kalite = 80,
                                                 ResimType resimType = ResimType::png);
    // The image turned a quarter counter-clockwise (270 degrees clockwise) as PNG; nothing when
    // the bytes cannot be decoded.
    static std::optional<QByteArray> dondur(const QByteArray& bytes);
    // The user's square crop through the platform's cropper; nothing when cancelled. The desktop
    // has no cropper: the error notification is shown, logged, and nothing comes back.
    static QCoro::Task<std::optional<QByteArray>> kirp(std::optional<QByteArray> bytes);
    static QCoro::Task<std::optional<QString>> kirpFromFile(QString yol);
    // The decoded image (orientation applied); a null image when the bytes are no image.
    static QImage getUiImageFromUint8List(const QByteArray& bytes);
    // The image as it is shown in `kutu` (device pixels): fitted with its aspect kept, never
    // enlarged, orientation applied. A JPEG is decoded at that size and never whole, so a header
    // that claims thousands of pixels a side costs what the box costs. A null image for bytes
    // that are no image and for a side over enBuyukKenar; an empty box decodes the whole image.
    // `kuculdu` tells whether the picture has more pixels than were decoded.
    static QImage getUiImageFromUint8List(const QByteArray& bytes, QSize kutu, bool* kuculdu = nullptr);
    // The most pixels a side of a paper image may have, on every road: what a restore takes, the
    // program can show. A 200-megapixel phone photo has 16,320.
    static constexpr int enBuyukKenar = 20000;
    // The bytes of a raw buffer as a byte list of their own.
    static QByteArray getUint8ListFromByteData(QByteArrayView veri) { return veri.toByteArray(); }

    static inline const char* const kirpiciKanal = "morvena/resim_kirpici";
};

// A text to draw: a paragraph broken to `w` with its top-left corner at (x, y).
struct YaziData {
    QString metin;
    double yaziBoyutu = 14;   // logical pixels
    int x = 0;
    int y = 0;
    int w = 0;
    QColor renk = Qt::black;
    Qt::Alignment hizalama = Qt::AlignLeft;
};

// Where a picture goes: top-left corner and size, in pixels of the target image.
struct DortgenData {
    int x = 0;
    int y = 0;
    int boyut = 0;
};

// A picture to draw: its encoded bytes and its placement.
struct ResimData {
    QByteArray bytes;
    DortgenData dortgen;
};

class CizimHelper {
public:
    static void paragrafYaz(const YaziData& yazi, QPainter& painter);
};

// Turns on-screen components (report charts) into PNG images: lays them out, nearly invisible,
// in a dialog and captures each one at a pixel ratio of 1.6. The dialog owns the components and
// deletes them when it closes. A component that is not ready within `beklemeSiniriMs`, or fails
// five times, yields nothing.
class ImageOlusturucuDialog {
public:
    explicit ImageOlusturucuDialog(QList<QWidget*> bilesenler);

    std::vector<QByteArray> resimler;
    QList<QWidget*> bilesenler;
    int beklemeSiniriMs = 5000;

    QCoro::Task<std::vector<QByteArray>> resimAl(QWidget* baglam);

    static constexpr double pikselOrani = 1.6;
};
