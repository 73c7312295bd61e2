#pragma once

// A system database filled from a small catalogue through the stand-in of the maker's service,
// with the tutorial screens registered on a navigation stack of the test's own.

#include "arayuz/io/helper/tercih_baglantisi.h"
#include "destek/kosul_bekle.h"
#include "arayuz/io/helper/uniq_id_helper.h"
#include "arayuz/io/servis/ogretici/ogretici_kontrol_servis.h"
#include "arayuz/io/servis/servis_test_ortami.h"
#include "arayuz/motor/ekran_base.h"
#include "arayuz/motor/navigasyon.h"
#include "arayuz/view/yardim/ogretici/ogretici_listeleme.h"
#include "arayuz/view/yardim/ogretici/ogretici_rotalari.h"
#include "arayuz/view/yuzenDugme/yuzen_dugme_servis.h"
#include "morvenamodel/veritabani/veritabani.h"
#include "morvenamodel/veritabani/veritabani_sistem.h"

#include "destek/test_ayar_ortami.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QStackedWidget>
#include <QStringList>

#include <functional>
#include <string>

class OgreticiTestOrtami : public ServisTestOrtami {
protected:
    void SetUp() override
    {
        ServisTestOrtami::SetUp();
        // The folder must be set before VeritabaniSistem is initialised below, so that the
        // database opens inside this test's temporary folder.
        Veritabani::setVeritabaniKlasoru(vtKlasor.path());
        UniqIdHelper::sifirla();
        // A fixed device number keeps the generated ids independent of the machine that runs the
        // tests.
        UniqIdHelper::setCihazNoKaynagi([] { return int64_t(42); });
        TercihBaglantisi::set({}, {});
        CihazData::inst().id = 77;
        CihazData::inst().cihazType = 5;
        CihazData::inst().dil = QStringLiteral("tr");
        // The catalogue's versions are chosen around this value: 6.1.0 and 5.9 are older, 6.2 and
        // 6.10.0 newer.
        CihazData::inst().surum = QStringLiteral("6.1.8");
        OgreticiKontrolServis::inst().yeniOgeSayisi.set(0);
        YuzenDugmeServis::inst().sifirla();
        YuzenDugmeServis::inst().sesCal = [](const QString&) {};
        VeritabaniSistem::inst().init();
        pencere.resize(900, 700);
        kap.setParent(&pencere);
        kap.resize(900, 700);
        nav.temizle();
        nav.setKap(&kap);
        // An empty base screen makes the resting depth 1, so a test that opens one screen sees 2
        // and a closed one brings it back to 1.
        nav.kaydet("bos", [] { return new EkranBase; });
        nav.hepsiniDegistir("bos");
        OgreticiRota::kaydet();
    }
    void TearDown() override
    {
        // Screens go first and their deferred deletions are delivered next, while the services and
        // the database they may use are still there. The database is closed before the temporary
        // folder is removed with the fixture.
        nav.temizle();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        YuzenDugmeServis::inst().sifirla();
        YuzenDugmeServis::inst().asistanPaneliUretici = {};
        VeritabaniSistem::inst().kapat();
        ServisTestOrtami::TearDown();
    }

    // Groups by order number 5..1 so that the order-number and name orders differ; tutorials of
    // every kind and of versions older, equal, newer and without digits.
    void katalog()
    {
        const char* gruplar[][2] = {{"1", "Işık"}, {"2", "ilk"}, {"3", "Kısa"}, {"4", "Okul"}, {"5", "Ders notu"}};
        for (int i = 0; i < 5; ++i)
            grupEkle(std::stoll(gruplar[i][0]), gruplar[i][1], 5 - i);
        // Group 1 gets 10, 12 and 14, group 2 gets 11 and 13, group 3 gets 15 and 16, and groups 4
        // and 5 stay without tutorials. Expected lists in the tests are counted from this table.
        ogreticiEkle(10, 1, "Zebra", "Izgara", "6.1.0", 3, "https://video.example/zebra");
        ogreticiEkle(11, 2, "avcı", "kısa", "", 1);
        ogreticiEkle(12, 1, "Çizim", "ince", "sürüm yok", 4);
        ogreticiEkle(13, 2, "Boş alan", "x", "6.1.8", 2);
        ogreticiEkle(14, 1, "Yeni özellik", "y", "6.10.0", 3);
        ogreticiEkle(15, 3, "Gelecek", "z", "6.2", 1);
        ogreticiEkle(16, 3, "Eski", "w", "5.9", 1);
    }
    void grupEkle(int64_t id, const std::string& ad, int sira)
    {
        servis->ogreticiOgeEkle(3, id, R"({"a":)" + std::to_string(id) + R"(,"f":")" + ad + R"(","g":)" +
                                           std::to_string(sira) + "}");
    }
    void ogreticiEkle(int64_t id, int64_t grup, const std::string& baslik, const std::string& aciklama,
                      const std::string& surum, int tur, const std::string& video = {})
    {
        servis->ogreticiOgeEkle(0, id,
                                R"({"a":)" + std::to_string(id) + R"(,"f":)" + std::to_string(grup) + R"(,"g":")" +
                                    baslik + R"(","h":")" + aciklama + R"(","k":")" + surum + R"(","l":")" + video +
                                    R"(","n":)" + std::to_string(tur) + R"(,"o":""})");
    }
    // A step of a tutorial with its image record and, when given, the picture the stand-in serves.
    void adimEkle(int64_t id, int64_t ogretici, int64_t resim, int sira, const std::string& yazi, bool kayitVar = true)
    {
        servis->ogreticiOgeEkle(2, id, R"({"a":)" + std::to_string(id) + R"(,"f":)" + std::to_string(ogretici) +
                                           R"(,"g":)" + std::to_string(resim) + R"(,"h":)" + std::to_string(sira) + "}");
        // Stopping here leaves a step that points to an image without a record, the case the
        // viewer has to skip.
        if (!kayitVar)
            return;
        servis->ogreticiOgeEkle(1, resim, R"({"a":)" + std::to_string(resim) + R"(,"f":")" + yazi + R"("})");
        // The picture is registered for tr, the device language set in SetUp().
        servis->ogreticiResimEkle(resim, QStringLiteral("tr"), png(int(resim)));
    }
    // The red value is the id modulo 256, so 201 gives 201 and 299 would give 43. Ids less than
    // 256 apart therefore give different pictures, and a test can recompute the expected bytes.
    static QByteArray png(int renk)
    {
        QImage r(8, 8, QImage::Format_RGB32);
        r.fill(QColor::fromRgb(renk % 256, 10, 10));
        QByteArray b;
        QBuffer buf(&b);
        buf.open(QIODevice::WriteOnly);
        r.save(&buf, "PNG");
        return b;
    }
    // Blocks until the forced check is finished and tells whether it succeeded.
    bool yukle()
    {
        auto t = OgreticiKontrolServis::inst().kontrolEt(true);
        return QCoro::waitFor(t);
    }
    static bool kosulBekle(const std::function<bool()>& kosul, int ms = 5000) { return kosulGerceklesene(kosul, ms); }
    // Opens the screen and waits for its ready step.
    template <class E>
    E* ac(const QString& rota, std::any argument = {})
    {
        // The cast gives null when the screen pushed is not an E. The wait ends as soon as the
        // controller leaves its started stage, whichever stage follows, so screens that close
        // themselves over a bad argument do not hold it up.
        auto* e = qobject_cast<E*>(nav.push(rota, std::move(argument)));
        if (e)
            kosulBekle([e] { return e->controller()->asama() != ControllerBase::Asama::baslatildi; });
        return e;
    }
    static QStringList basliklar(const std::vector<OgreticiPtr>& l)
    {
        QStringList s;
        for (const auto& o : l)
            s << o->d;
        return s;
    }

    TestAyarOrtami ortam;
    QTemporaryDir vtKlasor;
    // pencere has to be declared before kap. Members are destroyed in reverse order, so kap
    // detaches itself from its parent first; the other way round, pencere would delete a child
    // that is itself a member.
    QWidget pencere;
    QStackedWidget kap;
    Navigasyon& nav = Navigasyon::instance();
};
