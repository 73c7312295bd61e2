// The walk of every route the navigation knows, by keys on a real X server under openbox: each
// route opened by keys on a small data set, the way a teacher opens it, and checked as a keyboard
// user meets it. The routes are in groups, one program run each; a route the walk does not open
// is named with its reason.
#pragma once

#include "klavye_sinama.h"
#include "destek/ornek_sinav.h"

#include <functional>
#include <vector>

namespace klavye_rotalari {

using namespace klavye_sinama;

// The rows every group's run starts from: the sample exam (its school, seven students in two
// classes, its form, two courses, the key and six papers), made after sign-up.
struct Veri {
    OrnekSinav sinav;
};

// One route: how the walk opens it, or why it does not. `ac` starts from the main screen and
// ends with the route's screen on top (any question or chooser it raises is left open: the
// checks take it). Without `ac`, `neden` says why the route is not opened here.
struct RotaGirdisi {
    const char* rota;
    std::function<void(Surucu&, Veri&)> ac;
    const char* neden = nullptr;
};

struct RotaGrubu {
    const char* ad;
    std::vector<RotaGirdisi> girdiler;
    // Rows the group adds to the set before its walk (written into the database before the
    // program starts, through its own tables: `Veritabani::inst()`).
    std::function<void(Veri&)> hazirla = {};
    // Checks known to fail on the group's screens, left out with the fault (see `bilinen`).
    std::vector<BilinenHata> bilinenler = {};
};

inline std::vector<RotaGrubu>& gruplar()
{
    static std::vector<RotaGrubu> g;
    return g;
}

// Registers a group from its file: `static GrupKaydi kayit{{"Ad", {...}}};`.
struct GrupKaydi {
    explicit GrupKaydi(RotaGrubu g) { gruplar().push_back(std::move(g)); }
};

inline const RotaGrubu* grup(const QString& ad)
{
    for (const RotaGrubu& g : gruplar())
        if (QLatin1String(g.ad) == ad)
            return &g;
    return nullptr;
}

// Escape screen by screen until the main screen is on top again. A screen may take more than one
// Escape (a list in selection mode ends the selection first).
inline void anaEkranaKadar(Surucu& s)
{
    for (int i = 0; i < 16; ++i) {
        // A note a closing screen raises comes a turn of the event loop later.
        kuyrukBosalana();
        if (acikDialog()) {
            s.tus(nullptr, Qt::Key_Escape);
            bekle([] { return acikDialog() == nullptr; }, 5000);
            continue;
        }
        const QString ust = ustteki();
        if (ust.isEmpty())
            break;
        const QPointer<QWidget> e = ekran(ust);
        s.tus(nullptr, Qt::Key_Escape);
        if (::testing::Test::HasFatalFailure())
            return;
        bekle([&] { return !e || !e->isVisible() || acikDialog() != nullptr; }, 10000);
    }
    ASSERT_TRUE(s.bekleEkran(QStringLiteral("AnaEkran"))) << qPrintable(s.ekranlar());
    ASSERT_TRUE(ustteki().isEmpty()) << "still above the main screen: " << qPrintable(s.ekranlar());
}

// The phase of one group: sign-up by keys, the data set, then every route it opens, checked.
void grubuGez(const QString& ad);

} // namespace klavye_rotalari
