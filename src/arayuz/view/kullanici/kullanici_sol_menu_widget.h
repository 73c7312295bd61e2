#pragma once

#include "arayuz/io/servis/kullanici/kullanici_data.h"

#include <QIcon>
#include <QString>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include <functional>
#include <vector>

// The account block of the side menu: sign in and create an account while no valid user is
// stored; profile, password, settings, device link and sign out while one is.
class KullaniciSolMenuWidget : public QWidget {
    Q_OBJECT
public:
    struct Girdi {
        QString metin;
        QString ikon;   // the symbol drawn by Ikonlar::sembol
        QString rota;   // the screen it opens; empty for sign-out
    };

    // `cekmeceyiKapat` closes the drawer that holds the block.
    explicit KullaniciSolMenuWidget(std::function<void()> cekmeceyiKapat, QWidget* ebeveyn = nullptr);

    // Header text and entries for the stored user (an invalid one counts as signed out).
    static QString baslik(const KullaniciData& k);
    static std::vector<Girdi> girdiler(const KullaniciData& k, bool esitlemeVar);

    // Confirms, closes the drawer, signs out and on success returns to the welcome screen.
    static QCoro::Task<bool> cikisYap(std::function<void()> cekmeceyiKapat);

    // Draws the block for the user; called when the stored user has been read.
    void ciz(const KullaniciData& k);
    QString gosterilenBaslik() const;
    bool acik() const;
    void setAcik(bool acik);

private:
    std::function<void()> _cekmeceyiKapat;
    class QToolButton* _baslik;
    QWidget* _govde;
};
