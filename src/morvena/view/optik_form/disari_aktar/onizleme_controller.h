#pragma once

#include "morvena/view/optik_form/disari_aktar/base_controller.h"

#include <QByteArray>
#include <QString>

#include <qcoro/qcorotask.h>

#include <optional>

namespace optik_form {

struct OnizlemeControllerArgument {
    OptikFormEntity optikForm;
};

// One form as it will print, blank, at 40 pixels per cell; the drawing settings that matter for
// reading change it at once. Saves, shares and prints the blank form through the export.
class OnizlemeController : public BaseController {
    Q_OBJECT
public:
    static inline const QString rota = QStringLiteral("OnizlemeEkran");
    static constexpr int katsayi = 40;

    OnizlemeController();

    Gozlenebilir<QString> baslik;
    // The latest drawing; the view shows it. Each drawing is raised, even of the same bytes.
    Gozlenebilir<int> resimSurum{0};
    std::optional<QByteArray> resim;

    QCoro::Task<void> yuklendi();
    QCoro::Task<void> resmiOlustur();
    QCoro::Task<void> ayarDialog();
    // The rows of the settings sheet: colour, zebra, darkness, reading performance, warnings.
    QList<QWidget*> ayarSatirlari();
    // The first colour change of a run shows the notice, then stores and redraws.
    QCoro::Task<void> renkDegisti(QColor renk);
    QCoro::Task<bool> _setAyar(bool isDosyaTurleriniGoster = true);
    QCoro::Task<void> kaydet();
    QCoro::Task<void> paylas();
    QCoro::Task<void> yazdir();

    // Whether the colour notice was shown in this run of the program.
    static inline bool renkUyarisiGosterildi = false;

signals:
    void resimGeldi(QByteArray resim);

protected:
    void onReady() override;
    void onClose() override;

private:
    void ayarDegisti();
    // The steps before an output: the notes, the settings, the files. None when a step stopped.
    QCoro::Task<std::optional<QList<DosyaData>>> _dosyalariHazirla(bool isYazdir);
    bool _kapandi = false;
};

}
