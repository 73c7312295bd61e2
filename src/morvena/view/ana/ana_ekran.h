#pragma once

#include "arayuz/motor/ekran_base.h"
#include "arayuz/widget/kucuk_kontroller.h"

#include <QPainterPath>
#include <QPointer>
#include <QSizeF>

class AnaController;
class EkranCercevesi;
class Loader;

// The clip of the header band: the lower edge curves down between the two sides, which end 10
// above the band's bottom. Computed once; a new clipper object never reclips.
class ClipperHeader {
public:
    static QPainterPath getClip(QSizeF boy);
    static bool shouldReclip(const ClipperHeader&) { return false; }
};

// The home of the application: the header band with the menu button, the six tiles, the
// usage-guide panel while it is due, the side menu and the busy overlay. Reached only through
// the start-up sequence, which replaces the stack with it.
class AnaEkran : public EkranBase {
    Q_OBJECT
public:
    static constexpr const char* rota = "AnaEkran";

    explicit AnaEkran(QWidget* ebeveyn = nullptr);
    AnaController* kontrol() const { return _c; }
    EkranCercevesi* cerceve() const { return _cerceve; }
    Loader* yukleniyor() const { return _yukleniyor; }
    // Whether the tall layout is shown now.
    bool isDikeyGorunum() const { return _dikey; }

protected:
    void resizeEvent(QResizeEvent*) override;

private:
    void build();
    void menuKur();
    QWidget* genisEkran();
    QWidget* dikeyEkran();
    QWidget* header(int yukseklik);
    QWidget* kullanimPaneli(QWidget* ebeveyn);

    DekoratifDugme* tile(const QString& metin, const QString& ikon, QList<KoseBorder> koseler, const QString& rota,
                         double yaricap, QMargins disBosluk, QMargins icBosluk);
    DekoratifDugme* optikFormlar(double yaricap, QMargins dis, QMargins ic);
    DekoratifDugme* ogrenciler(double yaricap, QMargins dis, QMargins ic);
    DekoratifDugme* sinavlar(double yaricap, QMargins dis, QMargins ic);
    DekoratifDugme* cevaplar(double yaricap, QMargins dis, QMargins ic);
    DekoratifDugme* kagitlar(double yaricap, QMargins dis, QMargins ic);
    DekoratifDugme* raporlar(double yaricap, QMargins dis, QMargins ic);

    AnaController* _c;
    EkranCercevesi* _cerceve;
    Loader* _yukleniyor;
    QSize _sonBoy;
    bool _dikey = false;
    bool _kuruldu = false;
};
