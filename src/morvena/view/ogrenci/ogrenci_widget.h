#pragma once

#include "arayuz/widget/animasyonlu_liste.h"
#include "morvenamodel/model/ogrenci/ogrenci_entity.h"

#include <QWidget>

#include <memory>

class QLabel;
class QToolButton;

// A student row: the round photo (a tap opens it in the image viewer), the name with a globe
// when column o is set, the number in the language's digits and the class.
class OgrenciWidget : public QWidget {
    Q_OBJECT
public:
    explicit OgrenciWidget(std::shared_ptr<OgrenciEntity> ogrenci, QWidget* ebeveyn = nullptr);

    // The subtitle's shares of the width: the number a quarter, the class three quarters.
    static constexpr int numaraPayi = 1;
    static constexpr int sinifPayi = 3;

    QToolButton* resim() const { return _resim; }
    QLabel* baslik() const { return _baslik; }
    QLabel* numara() const { return _numara; }
    QLabel* sinif() const { return _sinif; }
    // Opens the photo in the image viewer; false without a photo.
    bool resmiAc() const;
    static bool resmiAc(const OgrenciEntity& ogrenci);

    // The same texts for a row of the animated list: the subtitle in the widget's two columns,
    // read as the number and the class.
    static QString baslikMetni(const OgrenciEntity& ogrenci);
    static QString numaraMetni(const OgrenciEntity& ogrenci);
    static SatirGorunum satirGorunum(const OgrenciEntity& ogrenci);
    // The round photo, or the placeholder without one.
    static QPixmap yuvarlakResim(const OgrenciEntity& ogrenci, int cap = 55);

private:
    std::shared_ptr<OgrenciEntity> _ogrenci;
    QToolButton* _resim;
    QLabel* _baslik;
    QLabel* _numara;
    QLabel* _sinif;
};
