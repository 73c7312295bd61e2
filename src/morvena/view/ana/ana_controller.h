#pragma once

#include "arayuz/motor/controller_base.h"
#include "arayuz/motor/gozlenebilir.h"
#include "arayuz/view/kullanici/ogretici_sol.h"
#include "morvena/view/ana/ana_ayar.h"
#include "morvena/view/ana/ogretici_ana.h"

#include <QString>

#include <qcoro/qcorotask.h>

#include <cstdint>
#include <functional>
#include <memory>

class OptikFormEntity;

// What the ready step needs of subsystems that plug in later. An empty entry skips its step
// without marking it done, so the step runs once its owner is there.
struct AnaAdimlari {
    // A new numeric built-in form (digits per answer, gaps between blocks, A5 sheet) carrying
    // its fixed id; the optical-form subsystem supplies it.
    std::function<std::shared_ptr<OptikFormEntity>(int basamak, bool bosluklu, bool a5, int64_t id)> sayisalForm;
    // The e-Okul verification check, holding the busy flag while it talks to the ministry.
    std::function<QCoro::Task<void>(Gozlenebilir<bool>& mesgul)> eokulDogrulamaKontrol;
    // Told the name of each step as it begins (tests, diagnostics).
    std::function<void(const QString& adim)> izle;
};

// The main screen's state: the first-run marks, the three tours, the usage-guide panel flag and
// the busy flag, and the ready step that runs the first-run experiences in their order.
class AnaController : public ControllerBase {
    Q_OBJECT
public:
    // A window more than this many times as tall as wide takes the tall layout.
    static constexpr double dikeyOran = 1.67;
    // The help-video offer waits this long after the installation.
    static constexpr int64_t yardimUyariBekleme = 172800;

    // One numeric built-in form of the table the ready step installs, in order.
    struct SayisalForm {
        int basamak;
        bool bosluklu;
        bool a5;
        int64_t id;
    };
    static const std::vector<SayisalForm>& sayisalFormlar();

    static AnaAdimlari& adimlar();
    // The help-video playlist the offer opens: the video-list address; empty, and no offer, without one.
    static QString yardimVideoAdresi();

    // Tall when h / w > 1.67; exactly 1.67 and 0 / 0 are wide, a zero width with a height tall.
    static bool isDikey(double genislik, double yukseklik);

    explicit AnaController(QObject* ebeveyn = nullptr);

    ana::Ayar ayar;
    OgreticiAna ogreticiAna;
    OgreticiSol ogreticiSol;
    OgreticiYenilikler ogreticiYenilikler;
    Gozlenebilir<bool> isKullanimGoster{false};
    Gozlenebilir<bool> isYukleniyor{false};

    // The ready step: steps 1 to 6 awaited one after the other, the numeric forms and the e-Okul
    // check started last. A failing step ends it; the screen stays usable.
    QCoro::Task<void> yuklendi();

    QCoro::Task<void> ogretmenlerIcinUyarisiniGoster();
    QCoro::Task<void> ilkkezKurulumKontrolu();
    QCoro::Task<void> nasilKullanilirGoster();
    QCoro::Task<void> ogreticileriGoster();
    QCoro::Task<void> yardimUyariGoster();
    QCoro::Task<void> sayisalFormlariOlutur();
    QCoro::Task<void> eokulDogrulamaKontrol();

    // The assistant's panel, then its explanation; the main tour's finish action.
    static QCoro::Task<void> asistanGoster();
    // Opens the side menu through the frame the side-menu tour keeps; nothing while none is mounted.
    void solMenuyuAc();

protected:
    void onReady() override;

private:
    void izle(const char* adim) const;
};
