#pragma once

#include <QImage>
#include <QString>
#include <QWidget>

// A QR code of a text: black square modules on a transparent ground, version chosen by the
// encoder, error correction L.
class QrKodWidget : public QWidget {
    Q_OBJECT
public:
    explicit QrKodWidget(QWidget* ebeveyn = nullptr);
    void setMetin(const QString& metin);
    const QString& metin() const { return _metin; }
    // The modules, one pixel each, with `bosluk` blank modules round them; a null image when
    // the text cannot be encoded.
    static QImage modulResmi(const QString& metin, int bosluk = 0);
    QSize sizeHint() const override { return {300, 300}; }

protected:
    void paintEvent(QPaintEvent*) override;

private:
    QString _metin;
    QImage _resim;
};
