#pragma once

#include <QColor>
#include <QKeySequence>
#include <QPalette>
#include <QPointer>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include <cstdint>
#include <functional>
#include <vector>

class QStackedWidget;
#include "arayuz/view/yardim/yardim.h"
#include "arayuz/view/yuzenDugme/yuzen_dugme.h"

// The edge swipe: a short sideways drag that starts at the side edge of the window.
class DistanKaydirmaListener {
public:
    struct Olay {
        int64_t zamanMs;
        double x;
        double y;
    };
    static QCoro::Task<bool> isIkiParmakKaydirildi(double genislik, Olay olay);
    static bool kontrol(double genislik, const Olay& olay, bool rtl);
    static void sifirla() { _liste.clear(); }
    static inline std::vector<Olay> _liste;
};

// The look of the application by the settings: theme mode, modern or classic look.
struct KokTema {
    bool koyu = false;
    bool modern = true;
    QPalette palet;
    static KokTema hesapla();
};

// The root every screen lives in: the stack of screens (the capture region of screenshots),
// the floating buttons and the assistant bubble above it, the theme, locale, text direction
// and text size of the settings, and the window's two gestures.
class UygulamaKoku : public QWidget {
    Q_OBJECT
public:
    static inline const QColor birincilRenk = QColor(0x295ACD);

    explicit UygulamaKoku(QWidget* ebeveyn = nullptr);
    ~UygulamaKoku() override;

    // The navigator's host.
    QStackedWidget* kap() const { return _kap; }
    // Reads the settings again and redraws: themes, look, locale, direction, text size, layers.
    void yenidenCiz();
    // Redraws the floating layers by the floating-button service's flags.
    void katmanlariCiz();

    YuzenDugme* mesajDugmesi() const { return _mesaj; }
    YuzenDugme* ogreticiDugmesi() const { return _ogretici; }
    Asistan* asistan() const { return _asistan; }
    // The screenshot: the screens as PNG bytes at the device pixel ratio, without the floating layers.
    QByteArray ekranGoruntusu() const;
    QCoro::Task<void> ekranAlintisiAkisi();
    // The screenshot a mouse and a keyboard ask for (the help menu's entry, the shortcut): the
    // same flow as the two-finger swipe, when screenshots are allowed and none is under way.
    void ekranAlintisiIste();
    static QKeySequence ekranAlintisiKisayolu();

    // Sends the screenshot to the support chat (name, bytes); set by the help module.
    static inline std::function<QCoro::Task<void>(QString, QByteArray)> dosyaGonder;
    // The unread support messages, counted on the floating message button; set by the help module.
    static inline Gozlenebilir<int>* mesajAdedi = nullptr;
    // The font point size the text scale is applied to.
    double temelYaziBoyu() const { return _temelYazi; }

    static UygulamaKoku* aktif();
    // The operating system's locale name ("tr_TR"), empty when it names no language (the "C"
    // locale); the first redraw with settings records it as the system locale. Tests set it.
    static inline std::function<QString()> sistemLocaleAdi;
    // Loads the toolkit's own texts (file dialogs, standard buttons) for the language tag, in
    // place of those loaded before; false when the system has none for it.
    static bool qtCevirileriniYukle(const QString& dilEtiketi);
    // Whether a screen of the stack holds typed values not saved; closing the window asks first then.
    bool degisiklikVar() const;

signals:
    // After every redraw: screens that built texts or layouts from the settings build them anew.
    void yenidenCizildi();

protected:
    bool eventFilter(QObject* nesne, QEvent* olay) override;
    void resizeEvent(QResizeEvent* olay) override;

private:
    QCoro::Task<void> hareket(QPointF konum, int64_t zaman);
    QCoro::Task<void> ikiParmakOlayi(IsaretciOlayi olay);
    QStackedWidget* _kap;
    QPointer<YuzenDugme> _mesaj;
    QPointer<YuzenDugme> _ogretici;
    QPointer<Asistan> _asistan;
    double _temelYazi;
    // The language the screens were built in; another one builds them anew.
    QString _dilAnahtari;
    // The changes were discarded: the window's next close goes through.
    bool _kapanabilir = false;
};
