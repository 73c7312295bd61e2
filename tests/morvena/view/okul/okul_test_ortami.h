#pragma once

#include "arayuz/ayar/ayar_servis.h"
#include "arayuz/ayar/dil/dil_genel.h"
#include "arayuz/ayar/genel_ayar.h"
#include "arayuz/io/helper/bildirim.h"
#include "arayuz/io/kutu/genel_hive_servis.h"
#include "arayuz/widget/animasyonlu_liste.h"
#include "morvena/core/dil.h"
#include "morvena/view/ogrenci/ogrenci_rotalari.h"
#include "morvena/view/okul/okul_rotalari.h"
#include "morvenamodel/model/ogrenci/ogrenci_db_tablo.h"
#include "morvenamodel/model/okul/okul_db_tablo.h"
#include "morvenamodel/model/sinav/sinav_db_tablo.h"
#include "morvenamodel/model/tyt_net/tyt_net_db_tablo.h"
#include "morvenamodel/veritabani/veritabani.h"

#include "destek/ekran_test_ortami.h"
#include "destek/kosul_bekle.h"
#include "destek/liste_bekle.h"

#include <QBuffer>
#include <QImage>
#include "destek/test_ayar_ortami.h"
#include "destek/test_kanal_tasiyici.h"
#include "destek/test_veritabani.h"

#include <QPointer>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>
#include <qcoro/qcorotask.h>

#include <memory>
#include <string>

// A fresh installation in Turkish with a real main database, scripted dialogs, recorded notices and
// platform channels, the school and student routes, and a count of the synchronisation runs that
// data changes start.
class OkulTestOrtami : public ::testing::Test {
protected:
    void SetUp() override
    {
        kanal = TestKanalTasiyici::kur();
        testVeritabaniniAc(klasor.path());
        GenelHiveServis::_dilAyar().clear();
        GenelHiveServis::_dilAyar().add(DilAyar(QStringLiteral("tr")));
        GenelAyar::inst().dil = &Dil::inst();
        auto t = GenelAyar::inst().dilCevirileriniYukle(DilAyar(QStringLiteral("tr")), false);
        QCoro::waitFor(t);
        GenelAyar::inst().ayarServis().setEsitlemeZamanlamaType(3);
        GenelAyar::inst().esitlemeFonksiyonu = [this](int, bool) -> QCoro::Task<bool> {
            ++esitleme;
            co_return true;
        };
        ekran = std::make_unique<EkranTestOrtami>();
        ekran->bosEkranAc();
        ekran->kap.show();
        OkulRotalari::kaydet();
        OgrenciRotalari::kaydet();
        BildirimKuyrugu::inst().temizle();
        QObject::connect(&BildirimKuyrugu::inst(), &BildirimKuyrugu::gosterildi, &baglam,
                         [this](const BildirimIstek& b) { kuyruk << b.mesaj; });
    }
    void TearDown() override
    {
        ekran.reset();
        BildirimKuyrugu::inst().temizle();
        GenelAyar::inst().esitlemeFonksiyonu = {};
        Veritabani::inst().kapat();
    }

    static Veritabani& vt() { return Veritabani::inst(); }
    static const DilGenel& dil() { return DilGenel::inst(); }
    SenaryoDialogSunucu& dialog() { return *ekran->dialog; }
    QStringList uyarilar() const
    {
        QStringList s;
        for (const auto& [tur, metin] : ekran->bildirimler)
            if (tur == ServisBildirim::Tur::uyari)
                s << metin;
        return s;
    }

    OkulEntity okulEkle(const QString& ad)
    {
        OkulEntity o;
        o.c = ad;
        EXPECT_TRUE(vt().okul().ekle(o, false));
        return o;
    }
    OgrenciEntity ogrenciEkle(int64_t okul, int64_t numara, const QString& ad, const QString& email = {})
    {
        OgrenciEntity o;
        o.c = okul;
        o.e = numara;
        o.d = ad;
        if (!email.isEmpty())
            o.l = email;
        EXPECT_TRUE(vt().ogrenci().ekle(o));
        return o;
    }
    // A stored student with a small red PNG as the photo.
    OgrenciEntity fotografliOgrenciEkle(int64_t okul, int64_t numara, const QString& ad)
    {
        QImage foto(8, 8, QImage::Format_RGB32);
        foto.fill(Qt::red);
        QByteArray png;
        QBuffer b(&png);
        b.open(QIODevice::WriteOnly);
        foto.save(&b, "PNG");
        OgrenciEntity o;
        o.c = okul;
        o.e = numara;
        o.d = ad;
        o.resim = png;
        EXPECT_TRUE(vt().ogrenci().ekle(o));
        return o;
    }
    // Makes every write to a table fail (a trigger aborting it), the way a full disk or a locked file would.
    void yazmaHatasi(const char* tablo, const char* islem)
    {
        vt().baglanti().calistirBetik(std::string("CREATE TRIGGER hata_") + tablo + "_" + islem + " BEFORE " + islem +
                                      " ON " + tablo + " BEGIN SELECT RAISE(ABORT, 'injected'); END;");
    }
    // Runs the loop until the navigator has run the screen's ready step (after its first frame).
    // A screen that closes itself at once is deleted while this waits, so it is watched through a guard.
    static void hazirBekle(EkranBase* ekran)
    {
        const QPointer<EkranBase> e(ekran);
        kosulGerceklesene([&] { return !e || e->controller()->asama() == ControllerBase::Asama::hazir; }, 30000);
        kuyrukBosalana();
    }
    // Runs the loop until the shown list has settled. A load begun by the ready step shows no
    // sign until its first row comes, so the list is also given `ms` to start.
    static void bekle(AnimasyonluListeState* s = nullptr, int ms = 20)
    {
        QTest::qWait(ms);
        kosulGerceklesene([&] { return !s || listeDurgun(s); }, 10000);
        kuyrukBosalana();
    }

    TestAyarOrtami ayar;
    QTemporaryDir klasor;
    std::shared_ptr<TestKanalTasiyici> kanal;
    std::unique_ptr<EkranTestOrtami> ekran;
    QObject baglam;
    QStringList kuyruk;
    int esitleme = 0;
};
