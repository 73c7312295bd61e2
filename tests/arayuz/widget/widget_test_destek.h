#pragma once

#include "arayuz/ayar/dil/dil_genel.h"
#include "arayuz/motor/dialog_sunucu.h"
#include "arayuz/motor/ekran_base.h"
#include "arayuz/motor/navigasyon.h"

#include <QCoreApplication>

#include <gtest/gtest.h>

#include <optional>

// One empty screen on the navigator (dialogs need a current screen), the Turkish general
// catalogue, and a scripted dialog presenter.
class EkranliTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        static const bool yuklendi = QCoro::waitFor(DilGenel::inst()._diliYukle(QStringLiteral("tr")));
        ASSERT_TRUE(yuklendi);
        sunucu = std::make_shared<SenaryoDialogSunucu>();
        DialogSunucu::setAktif(sunucu);
        nav().kaydet(QStringLiteral("bos"), [] { return new EkranBase; });
        nav().push(QStringLiteral("bos"));
    }
    void TearDown() override
    {
        nav().temizle();
        DialogSunucu::setAktif(nullptr);
        for (int i = 0; i < 3; ++i) {
            QCoreApplication::processEvents();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
    }
    static Navigasyon& nav() { return Navigasyon::instance(); }
    const DialogIstek& istek(size_t i) const { return sunucu->istekler().at(i); }
    // Scripts the answer (the choice `secim`, or none: dismissed), runs the row's change and
    // hands back the dialog it showed.
    template <class Satir>
    const DialogIstek& satirDegistir(Satir& satir, std::optional<int> secim)
    {
        if (secim)
            sunucu->kabulEt({}, {*secim});
        else
            sunucu->reddet();
        const size_t once = sunucu->istekler().size();
        QCoro::waitFor(satir.degistir());
        return istek(once);
    }

    std::shared_ptr<SenaryoDialogSunucu> sunucu;
};
