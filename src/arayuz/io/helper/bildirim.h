#pragma once

#include <QColor>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>

#include <deque>
#include <optional>

class QWidget;

// Transient notifications: a bar at the bottom of the window for 3 seconds with an icon, a title
// from the general catalogue and the message, and a sound when sounds are on. Bars requested while
// one is shown wait and appear in the order of their requests, each with its sound; those of work
// the user did not start (arkaPlan...) come after the others and make way at once for one of
// them. The calls return at once and never fail.
class Bildirim {
public:
    enum class Ikon { uyari, hata, olumlu, bilgi };

    static constexpr QRgb uyariRengi = 0x9CF09919;
    static constexpr QRgb hataRengi = 0x9CE53535;
    static constexpr QRgb olumluRengi = 0x9C4CAF50;
    static constexpr QRgb bilgiRengi = 0x9CB4DCEC;

    static void uyari(const QString& mesaj);
    static void hata(const QString& mesaj);
    static void olumlu(const QString& mesaj, bool isSesCal = true);
    static void bilgi(const QString& mesaj);
    static void arkaPlanUyari(const QString& mesaj);
    static void arkaPlanHata(const QString& mesaj);
    static void goster(QColor renk, const QString& baslik, Ikon ikon, bool isSesCal, const QString& mesaj,
                       const QString& sesYolu, bool isArkaPlan = false);
};

// One requested bar.
struct BildirimIstek {
    QColor renk;
    QString baslik;
    Bildirim::Ikon ikon = Bildirim::Ikon::bilgi;
    bool isSesCal = false;
    QString mesaj;
    QString sesYolu;
    // Of work the user did not start: behind the others, and replaced by one of them at once.
    bool arkaPlan = false;
};

// The queue behind Bildirim: one bar at a time, in request order, the user's own before the
// background ones.
class BildirimKuyrugu : public QObject {
    Q_OBJECT
public:
    static BildirimKuyrugu& inst();

    void ekle(BildirimIstek istek);
    const std::optional<BildirimIstek>& gosterilen() const { return _gosterilen; }
    size_t bekleyenSayisi() const { return _bekleyenler.size(); }
    // How long a bar stays (3 s); tests shorten it.
    void setSureMs(int ms) { _sureMs = ms; }
    int sureMs() const { return _sureMs; }
    // Drops the waiting and the shown bar (tests).
    void temizle();

signals:
    void gosterildi(const BildirimIstek& istek);
    void kapandi();

private:
    BildirimKuyrugu();
    void siradaki();
    void kapat();

    std::deque<BildirimIstek> _bekleyenler;
    std::optional<BildirimIstek> _gosterilen;
    QPointer<QWidget> _cubuk;
    QTimer _zamanlayici;
    int _sureMs = 3000;
};
