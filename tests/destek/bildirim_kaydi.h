/*
 * Collects service messages in order of arrival, so that tests can read them back by kind. The
 * constructor installs the hook and the destructor clears it, so use one recorder at a time.
 */
#pragma once

#include "arayuz/io/servis/servis_bildirim.h"

#include <QString>
#include <QStringList>

#include <vector>

// Records what the service layer shows and logs while it lives.
class BildirimKaydi {
public:
    struct Kayit {
        ServisBildirim::Tur tur;
        QString metin;
        QString konum;
    };
    BildirimKaydi()
    {
        // The hook captures `this`, so the recorder must stay where it was built.
        ServisBildirim::setHedef([this](ServisBildirim::Tur t, const QString& m, const QString& k) {
            kayitlar.push_back({t, m, k});
        });
    }
    // Leaves an empty target; one set earlier is not restored.
    ~BildirimKaydi() { ServisBildirim::setHedef({}); }

    QStringList metinler(ServisBildirim::Tur tur) const
    {
        QStringList s;
        for (const auto& k : kayitlar)
            if (k.tur == tur)
                s << k.metin;
        return s;
    }
    QStringList hatalar() const { return metinler(ServisBildirim::Tur::hata); }
    QStringList uyarilar() const { return metinler(ServisBildirim::Tur::uyari); }
    QStringList loglar() const { return metinler(ServisBildirim::Tur::log); }
    // Errors and warnings stay in their shared order here, which joining two filtered lists would
    // lose.
    QStringList gosterilenler() const
    {
        QStringList s;
        for (const auto& k : kayitlar)
            if (k.tur != ServisBildirim::Tur::log)
                s << k.metin;
        return s;
    }
    void temizle() { kayitlar.clear(); }

    std::vector<Kayit> kayitlar;
};
