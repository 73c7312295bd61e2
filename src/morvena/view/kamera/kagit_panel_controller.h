#pragma once

#include "morvena/view/kamera/kamera_controller.h"
#include "morvenamodel/model/optik_form/optik_form_entity.h"

#include <QByteArray>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>

#include <functional>
#include <optional>
#include <vector>

namespace kamera {

// The rows of the read-paper card, top to bottom.
enum class KagitKartSatir { ad, ogrenciNumara, sinif, puan, dogru, yanlis, bos, net };

struct KagitKartDeger {
    KagitKartSatir satir;
    QString deger;
};

// The read-paper panel's state: opens on a read event, counts down, and resumes reading when it
// closes, also when it goes away while open.
class KagitPanelController : public QObject {
    Q_OBJECT
public:
    static constexpr int tikMs = 10;

    // Paints a paper's photo with its marks and the key (by default the paper service's painter);
    // none leaves the panel without an image.
    using ResimIstegi = std::function<QCoro::Task<std::optional<QByteArray>>(std::shared_ptr<KagitServis>, KagitEntity)>;
    static ResimIstegi& resimIstegi();

    explicit KagitPanelController(KameraController* kamera, QObject* ebeveyn = nullptr);
    ~KagitPanelController() override;

    bool isGorunur() const { return _gorunur; }
    int sureMs() const { return _sureMs; }
    int gecenMs() const { return _gecenMs; }
    bool isSayacCalisiyor() const { return _sayac.isActive(); }

    // One timer tick (the 10 ms timer calls it; tests may call it directly).
    void tik();
    void kapat();
    void onSil();
    void onDuzenle();

    // The card's rows for a paper on a form.
    static std::vector<KagitKartDeger> kartSatirlari(const KagitEntity& kagit, const OptikFormEntity& form, bool isDetayli);

signals:
    void gorunurDegisti(bool gorunur);
    void ilerleme(double kalan);
    void resimHazir(std::optional<QByteArray> png);

private:
    void ac();
    QCoro::Task<void> kagitResminiGoster(KagitPtr kagit);

    QPointer<KameraController> _kamera;
    QTimer _sayac;
    bool _gorunur = false;
    int _sureMs = 4000;
    int _gecenMs = 0;
    std::shared_ptr<bool> _yasiyor = std::make_shared<bool>(true);
};

// The papers sheet: the working set's papers by number; a tap edits one.
class KagitlarModalController {
public:
    explicit KagitlarModalController(KameraController* kamera);

    // Sorts the working set's list in place by student number (none counts as 0).
    static void sirala(std::vector<KagitPtr>& kagitlar);
    static QString baslik(const QString& kagitlarMetni, size_t adet);
    static QString satirMetni(const KagitEntity& kagit);
    static QString puanMetni(const KagitEntity& kagit);

    const std::vector<KagitPtr>& kagitlar() const;
    // Closes the sheet (the caller) and edits the paper.
    QCoro::Task<void> sec(KagitPtr kagit);

private:
    QPointer<KameraController> _kamera;
};

}
