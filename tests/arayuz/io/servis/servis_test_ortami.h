#pragma once

#include "arayuz/io/servis/cihaz/cihaz_data.h"
#include "arayuz/io/servis/kullanici/kullanici_servis.h"
#include "arayuz/io/servis/kullanici/oturum_deposu.h"
#include "arayuz/io/servis/rest_api_base.h"
#include "arayuz/io/servis/servis_ayar.h"
#include "arayuz/io/servis/servis_yerel.h"
#include "arayuz/motor/dialog_sunucu.h"

#include "bildirim_kaydi.h"
#include "test_kanal_tasiyici.h"
#include "yerel_servis.h"

#include <gtest/gtest.h>
#include <qcoro/qcorotask.h>

#include <QTemporaryDir>

// A fresh installation against the stand-in: in-memory local side, scripted dialogs, no keyring.
class ServisTestOrtami : public ::testing::Test {
protected:
    void SetUp() override
    {
        LumarkaServis::inst()._baglantiNoktasiniSifirla();
        RestApiBase::_dialogDurumunuSifirla();
        ServisBildirim::_arkaPlanSifirla();
        dialoglar = std::make_shared<SenaryoDialogSunucu>();
        DialogSunucu::setAktif(dialoglar);
        yerel = std::make_shared<BellekServisYerel>();
        ServisYerel::setAktif(yerel);
        kanal = TestKanalTasiyici::kur();
        // The folder is set before the reset, so that the reset works on this test's temporary
        // folder.
        OturumDeposu::inst().setKlasor(klasor.path());
        OturumDeposu::inst().sifirla();
        CihazData::inst().sifirla();
        KullaniciServis::inst()._bellegiSifirla();
        ServisAyar::setZamanAsimlari(3000, 5000, 3000);
    }
    void TearDown() override
    {
        // Drops the registered in-memory side, which would otherwise outlive the fixture.
        ServisYerel::setAktif({});
        ServisAyar::setZamanAsimlari(30000, 600000, 120000);
    }

    template <class T>
    static T bekle(QCoro::Task<T>& t) { return QCoro::waitFor(t); }

    // An account on the stand-in, created through the client and then signed out locally.
    void hesapAc(const QString& email, const QString& sifre = QStringLiteral("gizli123"))
    {
        auto e = KullaniciServis::inst().ekle(QStringLiteral("Ayşe Öğretmen"), email, sifre, QStringLiteral("5551112233"));
        // A failed ASSERT leaves only this helper; the calling test goes on.
        ASSERT_TRUE(QCoro::waitFor(e));
    }

    YerelServis servis;
    BildirimKaydi kayit;
    QTemporaryDir klasor;
    std::shared_ptr<SenaryoDialogSunucu> dialoglar;
    std::shared_ptr<BellekServisYerel> yerel;
    std::shared_ptr<TestKanalTasiyici> kanal;
};
