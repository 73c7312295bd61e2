#pragma once

#include "arayuz/ayar/dil/dil_genel.h"
#include "arayuz/ayar/genel_ayar.h"
#include "arayuz/motor/navigasyon.h"
#include "arayuz/view/kullanici/kullanici_rotalari.h"

#include "arayuz/io/servis/servis_test_ortami.h"
#include "destek/test_ayar_ortami.h"

#include <QCoreApplication>
#include <QFile>

#include <nlohmann/json.hpp>

// The account screens against the stand-in: settings store, navigator with a root screen under
// the account screens, and a count of returns to the welcome screen.
class KullaniciTestOrtami : public ServisTestOrtami {
protected:
    void SetUp() override
    {
        ServisTestOrtami::SetUp();
        // The English catalogue, so that messages and labels differ from each other.
        QFile f(qEnvironmentVariable("MORVENA_ASSETS") + QStringLiteral("/_standart/dil/en.json"));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        DilGenel::inst().setDilFromJson(nlohmann::ordered_json::parse(f.readAll().toStdString()));
        CihazData::inst().uygulamaId = 1;
        auto& n = Navigasyon::instance();
        n.temizle();
        n.kaydet(QStringLiteral("kok"), [] { return new EkranBase; });
        KullaniciRotalari::kaydet();
        n.hepsiniDegistir(QStringLiteral("kok"));
        GenelAyar::inst().karsilamaEkraniFonksiyonu = [this]() -> QCoro::Task<void> {
            ++karsilama;
            Navigasyon::instance().hepsiniDegistir(QStringLiteral("kok"));
            co_return;
        };
    }
    void TearDown() override
    {
        Navigasyon::instance().temizle();
        ServisTestOrtami::TearDown();
    }

    template <class C>
    C* ac(const QString& rota)
    {
        EkranBase* e = Navigasyon::instance().push(rota);
        // Let the ready step run, as it does after the first frame.
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
        return e ? qobject_cast<C*>(e->controller()) : nullptr;
    }
    QString ustRota() const
    {
        EkranBase* e = Navigasyon::instance().mevcut();
        return e ? QString::fromLatin1(e->metaObject()->className()) : QString();
    }
    void onayla(int kez = 1)
    {
        for (int i = 0; i < kez; ++i)
            dialoglar->kabulEt();
    }
    KullaniciData kullanici()
    {
        auto k = KullaniciServis::inst().getKullaniciData();
        return QCoro::waitFor(k);
    }
    static const DilGenel& dil() { return DilGenel::inst(); }

    TestAyarOrtami ayar;
    int karsilama = 0;
};
