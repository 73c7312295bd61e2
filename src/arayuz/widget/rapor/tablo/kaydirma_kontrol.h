#pragma once

#include <QObject>
#include <QPointer>

#include <QScrollBar>
class QVariantAnimation;

// The scroll position of an outer page that an inner view may move: to its start (250 ms, ease-in
// cubic) or to its end (250 ms, ease-out cubic).
class KaydirmaKontrol : public QObject {
    Q_OBJECT
public:
    enum class Hedef { yok, bas, son };

    explicit KaydirmaKontrol(QObject* ebeveyn = nullptr);

    void setCubuk(QScrollBar* cubuk);
    QScrollBar* cubuk() const { return _cubuk; }
    void basaKaydir();
    void sonaKaydir();
    // The last move asked for.
    Hedef sonHedef() const { return _sonHedef; }

private:
    void kaydir(int hedef, bool basa);
    QPointer<QScrollBar> _cubuk;
    QVariantAnimation* _animasyon;
    Hedef _sonHedef = Hedef::yok;
};
