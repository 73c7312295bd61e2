#pragma once

// What the application root and the floating buttons need of the help module: the names its
// screens are opened by, their argument records, the assistant panel and the two-finger
// detector. The screens themselves register their routes when the help module is built.

#include <QPointF>
#include <QString>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include <cstdint>
#include <deque>
#include <memory>

class OgreticiEntity;

namespace YardimRota {
inline const QString mesaj = QStringLiteral("MesajEkran");
inline const QString ogreticiler = QStringLiteral("OgreticilerEkran");
inline const QString ogreticiDetay = QStringLiteral("OgreticiDetayEkran");
inline const QString grupOgreticileri = QStringLiteral("GrupOgreticileriEkran");
}

struct MesajControllerArgument {
    double kaydirma = 0.0;   // scroll offset the message list is brought to
};

struct OgreticiDetayControllerArgument {
    std::shared_ptr<OgreticiEntity> ogretici;
    int adim = 0;
};

// One pointer-move event of the window, in logical pixels of the window content.
struct IsaretciOlayi {
    int isaretci = 0;        // pointer id
    int64_t zamanMs = 0;     // time stamp, whole milliseconds
    QPointF konum;
    QPointF delta;           // movement in this event
};

// The two-finger downward swipe.
class IkiParmakListener {
public:
    // On at start; the screenshot flow turns it off while it runs.
    static inline bool aktif = true;

    static QCoro::Task<bool> isIkiParmakKaydirildi(IsaretciOlayi olay);
    static bool kontrol(const IsaretciOlayi& olay);
    static void sifirla();
};
