#pragma once

#include <QString>

#include <qcoro/qcorotask.h>

#include <functional>
#include <optional>

class QWidget;

// Builds a control shown in a dialog, parented to the given widget.
using DialogKontrol = std::function<QWidget*(QWidget* ebeveyn)>;

struct DialogSecenek {
    QString baslik;
    QString mesaj;
    DialogKontrol mesajDetay;
    QString olumluYazi;
    QString olumsuzYazi;
    // Run by the negative button instead of closing the dialog.
    std::function<void()> olumsuzEylem;
    bool barrierDismissible = true;
    // Extra confirmation steps after a yes.
    int ekOnaySayisi = 0;
    // The positive answer deletes or replaces data, or spends what cannot be had back (a bulk
    // SMS's credits): the dialog and its extra steps open on the negative answer. Implied by extra
    // steps, which only destructive questions demand.
    bool yikici = false;
};

// The application's confirmation dialog and its two input dialogs. Each opens a modal dialog
// over the top screen through the active dialog presenter and answers once it closes.
class Dialoglar {
public:
    // Named arguments; every one is optional. A button shows only when its text is given.
    using Secenek = DialogSecenek;

    // True only for the positive button followed by a yes in every extra step.
    // Throws std::runtime_error("Context not implement") before any screen exists.
    static QCoro::Task<bool> goster(Secenek secenek);

    // A whole number typed into a digits-only field, or nothing when cancelled.
    static QCoro::Task<std::optional<qint64>> adedDialog(QString etiket, QString baslik, bool barrierDismissible = true,
                                                         std::optional<qint64> seciliDeger = std::nullopt);

    // A name trimmed of surrounding blanks, or nothing when skipped.
    static QCoro::Task<std::optional<QString>> adDialog(QString etiket, QString baslik,
                                                        std::optional<QString> seciliDeger = std::nullopt);

    // The confirmation dialog with a link under the message that opens the address in the browser.
    static QCoro::Task<bool> gosterWebYonlendirme(QString baslik, QString mesaj, QString olumluYazi, QString webAdresi,
                                                  QString linkYazi, QString olumsuzYazi = {}, int ekOnaySayisi = 0);

    // An editor's close (its close button, Escape, Back): with typed changes it first asks whether to
    // throw them away, opening on "keep editing"; `kapat` runs when there are none or they are
    // discarded, and not once `sahip` is gone. Keeping on leaves every typed value as it was.
    static void degisiklikVarsaSorKapat(QObject* sahip, bool degisiklikVar, std::function<void()> kapat);
    // The question itself: true when the changes are to be discarded.
    static QCoro::Task<bool> degisikliklerAtilsinMi();

    // The rules of the two input fields: the text shown under the field (empty when fine).
    static QString adedHatasi(const QString& metin);
    static QString adHatasi(const QString& metin);
    // The whole number a number field reads as ("," counts as "."), or nothing.
    static std::optional<qint64> adedOku(const QString& metin);
};
