#pragma once

// Small presentation controls shared by many screens. None of them stores anything or calls a
// service; each is drawn from its inputs.

#include "arayuz/motor/gozlenebilir.h"

#include <QByteArray>
#include <QColor>
#include <QList>
#include <QMargins>
#include <QPainterPath>
#include <QPixmap>
#include <QPushButton>
#include <QString>
#include <QStringList>
#include <QWidget>

#include <functional>

class QLabel;
class QTabBar;
class QStackedWidget;
class QScrollArea;

// A raised card (elevation 1, radius 6) with an optional header: the title in the secondary
// colour, or else the header control, followed by a thin divider. With yukseklikDoldur the card
// takes the height it is given and the child scrolls below the header.
class Cerceve : public QWidget {
    Q_OBJECT
public:
    Cerceve(QString baslik, QWidget* cocuk, QWidget* baslikKontrol = nullptr, bool yukseklikDoldur = false,
            QWidget* ebeveyn = nullptr);

    bool baslikVar() const { return _baslikVar; }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    // The room around the card its shadow is painted in.
    static constexpr int golgePayi = 3;
    bool _baslikVar = false;
};

// An area without a look of its own that runs its action when a press is released inside it.
// Whatever it holds draws; the area takes the clicks.
class TiklanabilirAlan : public QWidget {
    Q_OBJECT
public:
    explicit TiklanabilirAlan(std::function<void()> eylem, QWidget* ebeveyn = nullptr);

protected:
    void mouseReleaseEvent(QMouseEvent* olay) override;

private:
    std::function<void()> _eylem;
};

// A round photo: a circle of the radius with a blue-grey ring, holding a box of the given size
// whose photo is clipped to an oval. Without bytes the placeholder picture shows.
class DaireselResim : public QWidget {
    Q_OBJECT
public:
    DaireselResim(QByteArray resim, double boy, double yaricap, QWidget* ebeveyn = nullptr);

    static QString bosResimYolu() { return QStringLiteral("_standart/images/profil_bos.png"); }
    bool bosResimGosteriliyor() const { return _bos; }
    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QPixmap _resim;
    double _boy;
    double _yaricap;
    bool _bos = false;
};

// The four corners; "sol" and "sag" mean left and right of a left-to-right interface and swap
// under a right-to-left one.
enum class KoseBorder { solUst, sagUst, solAlt, sagAlt };
QString koseBorderMetin(KoseBorder kose);

// A button in the primary colour with a soft shadow whose listed corners are rounded.
class DekoratifDugme : public QWidget {
    Q_OBJECT
public:
    struct Koseler {
        bool solUst = false, sagUst = false, solAlt = false, sagAlt = false;
    };
    DekoratifDugme(QWidget* icerik, std::function<void()> onTap, QList<KoseBorder> koseler, double yaricap,
                   QMargins icBosluk = {}, QMargins disBosluk = {}, QWidget* ebeveyn = nullptr);

    // The corners rounded on screen (top-left, top-right, bottom-left, bottom-right), after the
    // text direction is applied.
    Koseler ekrandakiKoseler() const;
    void tikla();

protected:
    void paintEvent(QPaintEvent*) override;
    void mouseReleaseEvent(QMouseEvent* olay) override;

private:
    QPainterPath sekil() const;
    std::function<void()> _onTap;
    QList<KoseBorder> _koseler;
    double _yaricap;
    QMargins _disBosluk;
};

// A pill-shaped button as wide as the space allows, with a white label.
class OvalButon : public QPushButton {
    Q_OBJECT
public:
    OvalButon(QString metin, std::function<void()> onTap, QColor renk = {}, QWidget* ebeveyn = nullptr);
};

// A headline written twice: an outline in the stroke colour under a fill of weight 500.
class VurguluYazi : public QWidget {
    Q_OBJECT
public:
    VurguluYazi(QString metin, double yaziBoyu, double cizgiKalinligi, QColor cizgiRengi, QColor dolguRengi = Qt::white,
                QWidget* ebeveyn = nullptr);
    QSize sizeHint() const override;
    const QString& metin() const { return _metin; }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QFont yazi() const;
    QString _metin;
    double _boy;
    double _kalinlik;
    QColor _cizgi;
    QColor _dolgu;
};

// A tabbed page: a top bar (toolbar 56 high) with the title, the actions and a strip of tabs
// whose labels are upper-cased language-independently; the pages follow the selected tab.
class TabbarWidget : public QWidget {
    Q_OBJECT
public:
    TabbarWidget(QStringList sekmeler, QList<QWidget*> sayfalar, QWidget* baslik, QList<QWidget*> eylemler = {},
                 QWidget* ebeveyn = nullptr);

    QTabBar* sekmeCubugu() const { return _sekmeler; }
    int seciliSekme() const;
    // "i" becomes "I" whatever the language (never the dotted capital).
    static QString buyukHarf(const QString& metin);

private:
    QTabBar* _sekmeler;
    QStackedWidget* _sayfalar;
};

// The child with a small red circle holding the count in white at its top end while the count
// is at least 1.
class YeniBildirimAdedWidget : public QWidget {
    Q_OBJECT
public:
    YeniBildirimAdedWidget(QWidget* cocuk, Gozlenebilir<int>& adet, QWidget* ebeveyn = nullptr);
    bool rozetGorunur() const;
    QString rozetMetni() const;

protected:
    void resizeEvent(QResizeEvent*) override;

private:
    void yerlestir();
    QLabel* _rozet;
    bool _kaydi = false;
};

