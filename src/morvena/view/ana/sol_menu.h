#pragma once

#include <QString>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include <functional>
#include <vector>

class OgreticiSol;
class SolMenuBolum;

// The main screen's side menu: the application name, the account block, the pages group, the
// help and about blocks, settings, follow-us, share and other apps, and a footer with the
// product's web site, the program version and the device number. It is built anew with the main
// screen, so the language-dependent entries follow the language in use.
class SolMenu : public QWidget {
    Q_OBJECT
public:
    // The product's web site of the deployment: the page the footer opens and its host, which the
    // footer shows; both empty when the deployment gives none.
    static QString urunWebAdresi();
    static QString urunWebAlani();

    // One entry of the pages group: the screen it opens, or its own action.
    struct Sayfa {
        QString metin;
        QString sembol;
        QString rota;
        std::function<void()> eylem;
    };
    // The entries in order; the two Turkish-only ones last and only under Turkish.
    static std::vector<Sayfa> sayfalar(bool turkce);
    // The student list in its national-exam defaults mode; the student subsystem sets it.
    static inline std::function<QCoro::Task<void>()> denemeVarsayilanlari;
    // The footer's end text: the program version, then the device number ("-" while none).
    static QString surumMetni();
    static QString cihazMetni();

    // `cekmeceyiKapat` closes the drawer that holds the menu.
    SolMenu(OgreticiSol& ogretici, std::function<void()> cekmeceyiKapat, QWidget* ebeveyn = nullptr);

    SolMenuBolum* sayfalarBolumu() const { return _sayfalar; }

private:
    SolMenuBolum* _sayfalar;
};
