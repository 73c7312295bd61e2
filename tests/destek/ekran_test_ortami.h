#pragma once

#include "arayuz/io/servis/servis_bildirim.h"
#include "arayuz/motor/dialog_sunucu.h"
#include "arayuz/motor/ekran_base.h"
#include "arayuz/motor/navigasyon.h"

#include <QStackedWidget>
#include <QString>
#include <QStringList>

#include <memory>
#include <utility>
#include <vector>

// What a screen test stands in: the scripted dialog presenter, the notices shown to the user (the
// log records kept apart) and the navigation on a stack of its own. Declare it after the settings
// environment: its screens close before the settings go.
class EkranTestOrtami {
public:
    using Tur = ServisBildirim::Tur;

    EkranTestOrtami()
    {
        yeniDialog();
        ServisBildirim::setHedef([this](Tur t, const QString& m, const QString& konum) {
            if (t != Tur::log)
                bildirimler.push_back({t, m});
            else
                loglar.push_back({konum, m});
        });
        nav.setKap(&kap);
    }
    ~EkranTestOrtami()
    {
        nav.temizle();
        ServisBildirim::setHedef({});
        DialogSunucu::setAktif(std::make_shared<SenaryoDialogSunucu>());
    }
    EkranTestOrtami(const EkranTestOrtami&) = delete;
    EkranTestOrtami& operator=(const EkranTestOrtami&) = delete;

    // A fresh scripted presenter, answering from now on.
    void yeniDialog()
    {
        dialog = std::make_shared<SenaryoDialogSunucu>();
        DialogSunucu::setAktif(dialog);
    }
    // An empty screen at the bottom of the stack, for flows that push over the current screen.
    void bosEkranAc()
    {
        nav.kaydet("bos", [] { return new EkranBase; });
        nav.hepsiniDegistir("bos");
    }
    // The shown texts, whatever their kind.
    QStringList metinler() const
    {
        QStringList s;
        for (const auto& b : bildirimler)
            s << b.second;
        return s;
    }

    std::shared_ptr<SenaryoDialogSunucu> dialog;
    std::vector<std::pair<Tur, QString>> bildirimler;
    // Log records as (place, message).
    std::vector<std::pair<QString, QString>> loglar;
    QStackedWidget kap;
    Navigasyon& nav = Navigasyon::instance();
};
