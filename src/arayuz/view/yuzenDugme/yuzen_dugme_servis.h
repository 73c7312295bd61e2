#pragma once

#include <QObject>
#include <QPointF>
#include <QPointer>
#include <QSizeF>
#include <QString>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include <functional>
#include <memory>
#include <optional>

class OgreticiEntity;

// The floating-button service: the flags and saved places of the floating message and tutorial
// buttons and of the assistant bubble. Every change is pushed on the state stream, on which the
// application root redraws its floating layers.
class YuzenDugmeServis : public QObject {
    Q_OBJECT
public:
    static YuzenDugmeServis& inst();

    static inline const QString anahtarMesajX = QStringLiteral("yuzen_dugme_mesaj_x");
    static inline const QString anahtarMesajY = QStringLiteral("yuzen_dugme_mesaj_y");
    static inline const QString anahtarOgreticiX = QStringLiteral("yuzen_dugme_ogretici_x");
    static inline const QString anahtarOgreticiY = QStringLiteral("yuzen_dugme_ogretici_y");
    static inline const QString sesYolu = QStringLiteral("assets/_standart/ses/yuzen_dugme.mp3");

    bool balon = true;
    bool mesajDugme = false;
    double mesajKaydirma = 0.0;
    std::optional<double> mesajX = 0.0;
    std::optional<double> mesajY = 0.0;
    bool ogreticiListe = false;
    bool ogreticiGrup = false;
    bool ogreticiEkran = false;
    bool ogreticiDugme = false;
    std::optional<double> ogreticiX = 0.0;
    std::optional<double> ogreticiY = 0.0;
    std::shared_ptr<OgreticiEntity> sonOgretici;
    int sonOgreticiAdim = 0;

    // Plays a sound asset; the sound helper (which plays only when sounds are on) unless a test
    // replaces it.
    std::function<void(const QString& yol)> sesCal;

    QCoro::Task<void> init();
    QCoro::Task<void> durumDegisti();
    QCoro::Task<void> mesajDugmeGoster(bool isSesCal = true);
    QCoro::Task<void> mesajDugmeKapat();
    QCoro::Task<void> mesajDugmeTiklandi();
    QCoro::Task<void> mesajDugmesiSuruklendi(double x, double y);
    QCoro::Task<void> mesajEkraniKaydirildi(double kaydirma);
    QCoro::Task<void> ogreticiDugmeGoster();
    QCoro::Task<void> ogreticiDugmeKapat();
    QCoro::Task<void> ogreticiDugmeTiklandi();
    QCoro::Task<void> ogreticiDugmesiSuruklendi(double x, double y);
    QCoro::Task<void> asistanGoster();
    QCoro::Task<void> asistanKapat();
    // Opens the assistant panel over the current screen; throws when no screen has been built.
    QCoro::Task<void> ogreticiAsistanGoster();
    QCoro::Task<void> ogreticiAsistanKapat();
    // The panel itself; nothing while it is open already.
    void showCustomDialog(QWidget* baglam);
    QWidget* asistanPaneli() const { return _panel.data(); }
    // Builds the panel's content; the help module sets it, else the panel stays empty.
    std::function<QWidget*(QWidget* ebeveyn)> asistanPaneliUretici;
    // While a screen opened from the panel is on top, the panel waits hidden beneath it and a back
    // step does not close it.
    void asistanPaneliniBeklet(bool beklet);

    // None of the three tutorial screens is open.
    bool isOgreticiEkranlariKapali() const { return !ogreticiListe && !ogreticiGrup && !ogreticiEkran; }

    // Where a button stands by default or at its saved place: kind 1 the message button, 2 the
    // tutorial button, in a window of the given logical size. A saved place is used unchanged.
    QPointF konum(int tur, QSizeF pencere) const;
    // The place a drop at `birakilan` settles at: kept 20 pixels inside the window on each side,
    // 80 from the right and the bottom.
    static QPointF birakmaKonumu(QPointF birakilan, QSizeF pencere);

    // Back to the values of a new process (tests).
    void sifirla();

signals:
    void durum(bool deger);

private:
    YuzenDugmeServis() = default;
    QPointer<QWidget> _panel;
    int _panelOverlay = 0;
    void panelOverlayEkle();
};
