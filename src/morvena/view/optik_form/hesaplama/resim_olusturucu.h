#pragma once

#include "morvena/view/optik_form/hesaplama/dortgen.h"
#include "morvena/view/optik_form/hesaplama/form_sabitleri.h"
#include "morvena/view/optik_form/hesaplama/koordinat_form.h"

#include <QByteArray>
#include <QColor>
#include <QFont>
#include <QImage>
#include <QPen>
#include <QPointF>
#include <QSize>
#include <QTransform>

#include <qcoro/qcorotask.h>

#include <optional>
#include <vector>

class OgrenciEntity;
class QPainter;

// Where the forms of one page stand: the page's size in pixels and, for each place in the order
// the page fills, the transform from a form's pixels to the page's.
struct FormSayfaYerlesimi {
    QSize sayfa;
    std::vector<QTransform> yerler;
};

// How drawString places a text in its rectangle.
enum class ResimYaziHiza { sol, sag, orta };
struct ResimYaziSecenek {
    double fontKucultmeKatsayisi = 1.0;
    bool sagAtlaYaz = false;  // right edge on the rectangle's right, bottom on its bottom
    bool solAtlaYaz = false;  // left edge on the rectangle's left, bottom on its bottom; wins
    ResimYaziHiza textAlign = ResimYaziHiza::orta;
    // A text wider than its rectangle is drawn smaller, or on two lines where that leaves it
    // larger, so that it stands whole inside it.
    bool sigdir = false;
};

// Draws the coordinate layout of a form into images: the blank form, one field, one notice, the
// info header, a student's details on a blank form, pages of several forms and the grid of a
// marking area. The layout's cells become pixels through its `katsayi`. The drawing functions are
// synchronous and touch neither widgets nor settings, so they may run in a worker; the
// asynchronous ones read the reading-performance setting where they need it and must be called
// on the user-interface thread. An image that cannot be allocated, or would take more than
// 256 MB, gives nothing.
class ResimOlusturucu {
public:
    static constexpr QRgb siyah = 0xFF000000;
    static constexpr QRgb beyaz = 0xFFFFFFFF;
    static constexpr QRgb varsayilanRenk = 0xFFF44336;  // ink of a single field or notice
    static constexpr QRgb halkaRenk = 0xFF0000FF;       // rings around marked bubbles
    static constexpr QRgb izgaraRenk = 0xFF3F51B5;      // grid of the marking area
    static constexpr const char* uyariResimKlasoru = "form_uyari_resim";

    // The standard (small) constant set: the frame stroke and the form-name strip of every page.
    static const FormSabitleri& sabitler();
    // The typeface of every text, at a pixel size and weight.
    static QFont yaziTipi(double pikselBoyut, int agirlik = QFont::Normal);

    using Hiza = ResimYaziHiza;
    using YaziSecenek = ResimYaziSecenek;

    // --- Synchronous drawing ---

    // The PNG of the blank form; darkness is the stroke width at 50 pixels per cell.
    static std::optional<QByteArray> formImageTekil(KoordinatForm& form, double koyuluk, bool isZebra, QColor renk,
                                                    bool isKenarYazilari, bool isYuksekPerformans);
    // The blank form drawn on a painter whose pixels are the form image's. On an image each field,
    // notice and the header are drawn into an image of their own and placed; for a vector device
    // (`isVektor`) they are drawn in place, clipped to and covering the same rectangles.
    static void formCiz(QPainter& painter, KoordinatForm& form, double koyuluk, bool isZebra, QColor renk,
                        bool isKenarYazilari, bool isYuksekPerformans, bool isVektor);
    // The size of the blank form image: the sheet's cells times the scale, truncated.
    static QSize formBoyutu(const KoordinatForm& form);
    // One field at its own origin; marks the bubbles it draws (isDaire).
    static QImage alanImage(KoordinatAlan& alan, double kalinlik, bool isYuksekPerformans, bool isZebra,
                            QColor renk = QColor::fromRgba(varsayilanRenk));
    static QImage uyariImage(const KoordinatUyari& uyari, double kalinlik, QColor renk = QColor::fromRgba(varsayilanRenk));
    static QImage bilgiImage(const KoordinatForm& form, bool isYuksekPerformans);
    static void drawString(QPainter& painter, const Dortgen& dortgen, QColor renk, bool isYuksekPerformans, int katsayi,
                           const YaziSecenek& secenek = {});
    // Dashes of 4 pixels with gaps of 5, from the start point; a dash that would reach the end
    // point is left out.
    static void setLineDash(QPainter& painter, QPointF bas, QPointF son, const QPen& kalem);

    // The blank form with the student written into the header and the name, number and class
    // fields, their bubbles marked, the booklet marked and the photo in every photo place.
    static std::optional<QByteArray> formImageOgrenci(const KoordinatForm& form, const QImage& bosForm,
                                                      const OgrenciEntity& ogrenci, bool isYuksekPerformans,
                                                      std::optional<int> kitapcikTuru = std::nullopt,
                                                      bool isKodlamaEkrafinaCemberCiz = false);
    // As formImageOgrenci, the drawing itself; a null image when it cannot be allocated.
    static QImage formResmiOgrenci(const KoordinatForm& form, const QImage& bosForm, const OgrenciEntity& ogrenci,
                                   bool isYuksekPerformans, std::optional<int> kitapcikTuru = std::nullopt,
                                   bool isKodlamaEkrafinaCemberCiz = false);
    // What a student adds to the blank form, drawn on a painter in the form's pixels.
    static void ogrenciCiz(QPainter& painter, const KoordinatForm& form, const OgrenciEntity& ogrenci,
                           bool isYuksekPerformans, std::optional<int> kitapcikTuru = std::nullopt,
                           bool isKodlamaEkrafinaCemberCiz = false);
    // The header line of a student: " NAME / NUMBER / CLASS / " (mirrored under right-to-left),
    // upper-cased without regard to language; the free slot faces the exam title.
    static QString ogrenciBilgiSatiri(const OgrenciEntity& ogrenci, bool isRtl);
    static std::optional<QByteArray> formImageCoklu(const std::vector<QImage>& resimler, int yerlesimKodu);
    // The grid of a page of several forms of one size; no places for an unknown code.
    static FormSayfaYerlesimi cokluYerlesim(QSize form, int yerlesimKodu);
    // One form of this size on a combined-size page at a corner; turned by 270 degrees first
    // unless `isNormal`, as the page image turns it.
    static FormSayfaYerlesimi tekYerlesim(QSize form, bool isNormal, int yerlesimKodu, int konum);
    static std::optional<QByteArray> formImageBirlestir(const std::optional<QByteArray>& form, int yerlesimKodu);
    static std::optional<QByteArray> formImageBirlestirilmeden(const std::optional<QByteArray>& form, bool isNormal,
                                                               int yerlesimKodu, int konum);
    static std::optional<QByteArray> formImageBirlestirilmeden(const QImage& form, bool isNormal, int yerlesimKodu,
                                                               int konum);
    static QImage isaretlemeAlaniCizgiliImage(int64_t kagitType, int64_t yon, bool isKesikli, int katsayi);
    // Copies of one form per layout code: 8, 4, 2, 1, 16, 1; one for any other code.
    static int kopyaSayisi(int yerlesimKodu);

    // --- The asynchronous entry points ---

    static QCoro::Task<std::optional<QByteArray>> getFormImageTekil(KoordinatForm& form, double koyuluk, bool isZebra,
                                                                    QColor renk, bool isKenarYazilari);
    static QCoro::Task<QImage> getAlanImage(KoordinatAlan& alan, double kalinlik, bool isYuksekPerformans, bool isZebra,
                                            QColor renk = QColor::fromRgba(varsayilanRenk));
    static QCoro::Task<QImage> getUyariImage(const KoordinatUyari& uyari, double kalinlik,
                                             QColor renk = QColor::fromRgba(varsayilanRenk));
    static QCoro::Task<QImage> _getBilgiImage(const KoordinatForm& form, bool isYuksekPerformans);
    static QCoro::Task<std::optional<QByteArray>> getFormImageOgrenci(const KoordinatForm& form, const QImage& bosForm,
                                                                      const OgrenciEntity& ogrenci,
                                                                      bool isYuksekPerformans,
                                                                      std::optional<int> kitapcikTuru = std::nullopt,
                                                                      bool isKodlamaEkrafinaCemberCiz = false);
    static QCoro::Task<std::optional<QByteArray>> getFormImageCoklu(std::vector<QImage> resimler, int yerlesimKodu);
    static QCoro::Task<std::optional<QByteArray>> getFormImageBirlestir(std::optional<QByteArray> form, int yerlesimKodu);
    static QCoro::Task<std::optional<QByteArray>> getFormImageBirlestirilmeden(std::optional<QByteArray> form,
                                                                               bool isNormal, int yerlesimKodu,
                                                                               int konum);
    static QCoro::Task<QImage> getIsaretlemeAlaniCizgiliImage(int64_t kagitType, int64_t yon, bool isKesikli,
                                                              int katsayi);
    static QCoro::Task<QImage> getUiImage(QByteArray bytes);
    static QCoro::Task<QImage> getUiImageFromUint8List(QByteArray bytes);

    // Picture notices: "form_uyari_resim/<notice id>.jpg", bytes as given.
    static std::optional<QByteArray> getOptikFormUyariEntityImage(const OptikFormUyariEntity& uyari);
    // False without bytes; a failed write throws and leaves the old picture.
    static bool setOptikFormUyariEntityImage(const OptikFormUyariEntity& uyari, const std::optional<QByteArray>& bytes);
};
