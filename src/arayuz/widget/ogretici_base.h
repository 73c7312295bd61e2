#pragma once

#include <QColor>
#include <QPointer>
#include <QRectF>
#include <QString>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include <functional>
#include <memory>
#include <vector>

class QPainter;

// One target of a coach-mark tour: a control of the screen or a fixed rectangle, lit up while
// the rest is darkened, with its explanation beside it.
struct OgreticiHedef {
    enum class Sekil { dikdortgen, daire };
    QString kimlik{};
    QPointer<QWidget> kontrol{};        // lit when set
    QRectF alan{};                      // else this rectangle, in logical pixels of the screen
    QString metin{};
    QString resimYolu{};
    bool altta = true;                  // content below the target, else above
    Sekil sekil = Sekil::dikdortgen;
    double koseYaricapi = 5;
    // A styled explanation, line by line, drawn instead of `metin` when given.
    struct Satir {
        QString metin;
        QColor renk = Qt::white;
        int boy = 20;
        bool kalin = false;
        bool ortali = false;
        int ustBosluk = 0;
        int solBosluk = 0;
    };
    std::vector<Satir> satirlar{};
};

// The coach-mark overlay: darkens the window except around the current target, steps on with a
// tap or an arrow key, and carries a skip button at the bottom left, which has the keyboard focus
// while the tour shows (the focus goes back where it was when the tour ends).
class KocIsaretiOverlay : public QWidget {
    Q_OBJECT
public:
    KocIsaretiOverlay(QWidget* baglam, std::vector<OgreticiHedef> hedefler, QColor golge, double opaklik,
                      QString atlaYazi, std::function<void()> bitti, std::function<bool()> atlandi);
    ~KocIsaretiOverlay() override;
    int adim() const { return _adim; }
    QWidget* baglam() const { return _baglam.data(); }
    void ileri();
    void atla();
    QRectF hedefAlani() const;

protected:
    void paintEvent(QPaintEvent*) override;
    void mouseReleaseEvent(QMouseEvent* olay) override;
    bool eventFilter(QObject* nesne, QEvent* olay) override;
    void showEvent(QShowEvent* olay) override;
    void hideEvent(QHideEvent* olay) override;

private:
    void satirlariCiz(QPainter& p, const OgreticiHedef& h, const QRectF& hedef);
    QPointer<QWidget> _baglam;
    QPointer<QWidget> _oncekiOdak;
    std::vector<OgreticiHedef> _hedefler;
    QColor _golge;
    QWidget* _atla;
    std::function<void()> _bitti;
    std::function<bool()> _atlandi;
    int _adim = 0;
    QMetaObject::Connection _odakIzleme;
};

// The base of every coach-mark tutorial, shown once per installation under its name.
class OgreticiBase {
public:
    explicit OgreticiBase(QColor golgeRengi = Qt::black) : _golgeRengi(golgeRengi) {}
    virtual ~OgreticiBase();

    std::vector<OgreticiHedef> hedefler;
    QPointer<QWidget> baglam;
    std::function<void()> onBittiFn;

    virtual QString ogreticiAd() const = 0;
    virtual QCoro::Task<void> initTargets() = 0;
    virtual double opacityShadow() const { return 0.8; }
    virtual std::function<void()> onBitti() const { return onBittiFn; }
    virtual QCoro::Task<void> setGosterildi(QString ad);
    virtual QCoro::Task<void> goster();
    QCoro::Task<void> gosterOzel(std::vector<OgreticiHedef> ozel);

    QCoro::Task<bool> isGosterildi() const;
    static QCoro::Task<bool> getGosterildi(QString ad);
    static QCoro::Task<bool> isGosterilebilir();

    KocIsaretiOverlay* calisan() const { return _calisan.data(); }

private:
    void tur(std::vector<OgreticiHedef> h, double opaklik, std::function<void()> bitti,
             std::function<void()> gosterildi = {});
    QColor _golgeRengi;
    QPointer<KocIsaretiOverlay> _calisan;
    // Holds the wait for the tour shown before this one; gone with it.
    std::unique_ptr<QObject> _bekleme;
};
