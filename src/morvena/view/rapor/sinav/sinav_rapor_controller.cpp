/*
 * Runs the menu of one exam's reports: it gets an exam, loads its papers into a shared working set
 * and opens the chosen report on that set. Loading starts in onReady and goes through yuklendi to
 * _yukle; sinaviDegistir takes the same last step for another exam. ac looks the report up in a
 * fixed list and, while a load is running, waits for yuklemeBitti. The waits can outlast the
 * screen, so a QPointer to the controller is tested after them before members are touched.
 */
#include "morvena/view/rapor/sinav/sinav_rapor_controller.h"

#include "morvena/view/sinav/online_sinav/online_sinav_helper.h"
#include "morvena/view/cevap/cevap_servis.h"

#include "arayuz/ayar/dil/dil_genel.h"
#include "arayuz/io/servis/servis_bildirim.h"
#include "arayuz/io/helper/log_helper.h"
#include "arayuz/motor/ekran_base.h"
#include "arayuz/motor/navigasyon.h"
#include "arayuz/widget/rapor/base/rapor_controller.h"
#include "arayuz/widget/rapor/view/rapor_ekran.h"
#include "morvena/core/dil.h"
#include "morvena/view/rapor/sinav/ders_sonuclari/ders_sonuclari_ozet_rapor.h"
#include "morvena/view/rapor/sinav/ders_sonuclari/ders_sonuclari_rapor.h"
#include "morvena/view/rapor/sinav/basarili_ogrenciler/basarili_ogrenciler_rapor.h"
#include "morvena/view/rapor/sinav/derece_yapanlar/derece_yapanlar_rapor.h"
#include "morvena/view/rapor/sinav/istatistik/istatistik_rapor.h"
#include "morvena/view/rapor/sinav/kazanim_analiz/kazanim_analiz_rapor.h"
#include "morvena/view/rapor/sinav/kopya/kopya_analiz_rapor.h"
#include "morvena/view/rapor/sinav/madde_analiz/cevap_analiz_rapor.h"
#include "morvena/view/rapor/sinav/madde_analiz/soru_analiz_rapor.h"
#include "morvena/view/rapor/sinav/net/basit_rapor.h"
#include "morvena/view/rapor/sinav/ogrenci_sonuclari/ogrenci_sonuclari_rapor.h"
#include "morvena/view/rapor/sinav/net/detayli_rapor.h"
#include "morvena/view/rapor/sinav/net/siniflari_karsilastir_rapor.h"
#include "morvena/view/rapor/sinav/net/standart_puan_rapor.h"
#include "morvena/view/rapor/sinav/sinav_analiz/sinav_analiz_rapor.h"
#include "morvena/view/rapor/sinav/ogrenci_soru_analiz/ogrenci_soru_analiz_rapor.h"
#include "morvena/view/rapor/sinav/girmeyenler/girmeyenler_rapor.h"
#include "morvena/view/rapor/sinav/cevap_anahtari/cevap_anahtari_rapor.h"
#include "morvena/view/rapor/sinav/mini_cevap_anahtari/mini_cevap_anahtari_rapor.h"
#include "morvena/view/rapor/sinav/kazanim/kazanim_rapor.h"
#include "morvenamodel/model/kagit/kagit_db_tablo.h"
#include "morvenamodel/veritabani/veritabani.h"

#include <QPointer>

#include <qcoro/qcorosignal.h>

#include <algorithm>

// One shared set of hooks, returned by reference so that they can be replaced. sinavSec is not set
// here; until it is, _sinavSec yields no exam.
SinavRaporController::Baglantilar& SinavRaporController::baglantilar()
{
    static Baglantilar b{.sinavPuanlariniHesapla = &OnlineSinavHelper::sinavPuanlariniHesapla};
    return b;
}

// The list is built once and kept for the whole run. Group and label are functions, so the text is
// fetched from the language object each time it is needed instead of being frozen at first use.
// giris takes the first entry with a matching number, so the numbers must stay unique.
const std::vector<SinavRaporGiris>& SinavRaporController::girisler()
{
    using Olustur = std::function<std::shared_ptr<RaporBase>(std::shared_ptr<KagitServis>)>;
    auto genel = [] { return DilGenel::inst().genelRaporlar(); };
    auto ayrintili = [] { return DilGenel::inst().ayrintiliRaporlar(); };
    auto analiz = [] { return DilGenel::inst().analizRaporlari(); };
    auto diger = [] { return DilGenel::inst().digerRaporlar(); };
    // The reports whose modules are not built yet stand in the menu and open nothing.
    const Olustur yok;
    // Each factory makes a new report on the working set it is given. The entry cevapAnalizNo uses
    // the constant that ac tests before opening.
    static const std::vector<SinavRaporGiris> liste = {
        {1, genel, [] { return DilGenel::inst().basit(); },
         [](std::shared_ptr<KagitServis> k) { return std::make_shared<sinav::net::BasitRapor>(std::move(k)); }},
        {2, genel, [] { return DilGenel::inst().detayli(); },
         [](std::shared_ptr<KagitServis> k) { return std::make_shared<sinav::net::DetayliRapor>(std::move(k)); }},
        {3, genel, [] { return Dil::inst().siniflariKarsilastir(); },
         [](std::shared_ptr<KagitServis> k) {
             return std::make_shared<sinav::net::SiniflariKarsilastirRapor>(std::move(k));
         }},
        {4, ayrintili, [] { return DilGenel::inst().basit(); },
         [](std::shared_ptr<KagitServis> k) {
             return std::make_shared<sinav::ders_sonuclari::DersSonuclariBasitRapor>(std::move(k));
         }},
        {5, ayrintili, [] { return DilGenel::inst().detayli(); },
         [](std::shared_ptr<KagitServis> k) {
             return std::make_shared<sinav::ders_sonuclari::DersSonuclariDetayliRapor>(std::move(k));
         }},
        {6, ayrintili, [] { return Dil::inst().dersSonuclari(); },
         [](std::shared_ptr<KagitServis> k) {
             return std::make_shared<sinav::ders_sonuclari::DersSonuclariRapor>(std::move(k));
         }},
        {7, ayrintili, [] { return Dil::inst().ogrenciSonuclari(); },
         [](std::shared_ptr<KagitServis> k) {
             return std::make_shared<sinav::ogrenci_sonuclari::OgrenciSonuclariRapor>(std::move(k));
         }},
        {8, analiz, [] { return Dil::inst().sinavAnaliz(); }, [](std::shared_ptr<KagitServis> k) { return std::make_shared<sinav::sinav_analiz::SinavAnalizRapor>(std::move(k)); }},
        {cevapAnalizNo, analiz, [] { return Dil::inst().cevapAnaliz(); },
         [](std::shared_ptr<KagitServis> k) { return std::make_shared<sinav::madde_analiz::CevapAnalizRapor>(std::move(k)); }},
        {10, analiz, [] { return Dil::inst().soruAnaliz(); },
         [](std::shared_ptr<KagitServis> k) { return std::make_shared<sinav::madde_analiz::SoruAnalizRapor>(std::move(k)); }},
        {11, analiz, [] { return Dil::inst().kazanimAnaliz(); },
         [](std::shared_ptr<KagitServis> k) {
             return std::make_shared<sinav::kazanim_analiz::KazanimAnalizRapor>(std::move(k));
         }},
        {12, analiz, [] { return Dil::inst().ogrenciSoruAnaliz(); }, [](std::shared_ptr<KagitServis> k) { return std::make_shared<sinav::ogrenci_soru_analiz::OgrenciSoruAnalizRapor>(std::move(k)); }},
        {13, analiz, [] { return Dil::inst().tPuani(); },
         [](std::shared_ptr<KagitServis> k) { return std::make_shared<sinav::net::TPuanRapor>(std::move(k)); }},
        {14, analiz, [] { return Dil::inst().zPuani(); },
         [](std::shared_ptr<KagitServis> k) { return std::make_shared<sinav::net::ZPuanRapor>(std::move(k)); }},
        {15, analiz, [] { return DilGenel::inst().istatistik(); }, [](std::shared_ptr<KagitServis> k) { return std::make_shared<sinav::istatistik::IstatistikRapor>(std::move(k)); }},
        {16, analiz, [] { return Dil::inst().kopyaAnaliz(); }, [](std::shared_ptr<KagitServis> k) { return std::make_shared<sinav::kopya::KopyaAnalizRapor>(std::move(k)); }},
        {17, diger, [] { return Dil::inst().sinavaGirmeyenler(); }, [](std::shared_ptr<KagitServis> k) { return std::make_shared<sinav::girmeyenler::GirmeyenlerRapor>(std::move(k)); }},
        {18, diger, [] { return Dil::inst().basariliOgrenciler(); }, [](std::shared_ptr<KagitServis> k) { return std::make_shared<sinav::basarili_ogrenciler::BasariliOgrencilerRapor>(std::move(k)); }},
        {19, diger, [] { return Dil::inst().dereceYapanOgrenciler(); }, [](std::shared_ptr<KagitServis> k) { return std::make_shared<sinav::derece_yapanlar::DereceYapanlarRapor>(std::move(k)); }},
        {20, diger, [] { return Dil::inst().cevapAnahtari(); }, [](std::shared_ptr<KagitServis> k) { return std::make_shared<sinav::cevap_anahtari::CevapAnahtariRapor>(std::move(k)); }},
        {21, diger, [] { return Dil::inst().miniCevapAnahtari(); }, [](std::shared_ptr<KagitServis> k) { return std::make_shared<sinav::mini_cevap_anahtari::MiniCevapAnahtariRapor>(std::move(k)); }},
        {22, diger, [] { return Dil::inst().kazanimlar(); }, [](std::shared_ptr<KagitServis> k) { return std::make_shared<sinav::kazanim::KazanimRapor>(std::move(k)); }},
    };
    return liste;
}

// The pointer goes into the static list and stays valid, even across a co_await; an unknown number
// gives null.
const SinavRaporGiris* SinavRaporController::giris(int no)
{
    for (const SinavRaporGiris& g : girisler())
        if (g.no == no)
            return &g;
    return nullptr;
}

SinavRaporController::SinavRaporController()
{
    baslik.set(DilGenel::inst().itemSec(DilGenel::inst().rapor()));
}

void SinavRaporController::onReady()
{
    // A QCoro task starts at once and runs on when its object is destroyed, so the load continues
    // after this returns. Nothing here awaits it, which is why yuklendi checks for itself that the
    // controller still exists.
    auto t = yuklendi();
    Q_UNUSED(t);
}

// Null means that no exam was chosen, and also that no selection hook is set; the callers treat
// both alike.
QCoro::Task<SinavPtr> SinavRaporController::_sinavSec()
{
    SinavPtr secilen;
    if (baglantilar().sinavSec) {
        auto t = baglantilar().sinavSec();
        secilen = co_await t;
    }
    co_return secilen;
}

// Runs the score hook, fills the working set and then sets the answers of each paper from the
// form; the first exception ends the sequence and counts as a failed load. True is returned only
// when the set was loaded and the controller still exists. konum is used only in the log entry.
QCoro::Task<bool> SinavRaporController::_yukle(SinavPtr sinav, const char* konum)
{
    QPointer<SinavRaporController> ben(this);
    // The working set outlives this screen while a step runs.
    const std::shared_ptr<KagitServis> servis = kagitServis;
    // A count, not a flag, since a change of exam can start a load while another is still running.
    // When the controller is gone the decrement is skipped, as the member is gone with it.
    ++_yukleme;
    bool tamam = false;
    try {
        if (baglantilar().sinavPuanlariniHesapla) {
            auto online = baglantilar().sinavPuanlariniHesapla({sinav});
            co_await online;
        }
        if (!ben)
            co_return false;
        baslik.set(sinav->c);
        yukleniyor.set(true);
        auto yukle = servis->setSinav(sinav);
        tamam = co_await yukle;
        // After the wait above only the local servis is used, as the controller may be gone. The
        // answers are set once the load has succeeded, because they need the form of the loaded
        // key and the loaded exam.
        if (tamam && servis->cevapServis) {
            const OptikFormEntity& form = servis->cevapServis->optikForm;
            for (const KagitPtr& k : servis->kagitlar)
                if (k)
                    form.setKagitYanitlari(*k, *servis->sinav);
        }
    } catch (const std::exception& e) {
        // The log entry is written even when the screen is gone; the message to the user is not.
        LogHelper::ekleStatik(QString::fromUtf8(e.what()), QStringLiteral("SinavRaporController->%1").arg(konum));
        if (ben)
            ServisBildirim::hata(QString::fromUtf8(e.what()));
        tamam = false;
    }
    if (!ben)
        co_return false;
    // The order matters to a waiting ac: the count is lowered and the menu of a failed load closed
    // before yuklemeBitti, so that on waking it finds this screen no longer current and opens
    // nothing.
    --_yukleme;
    yukleniyor.set(false);
    // A failed load leaves a working set that is not the exam asked for: the menu goes. When
    // the answer-key cache has already closed it and offered to update the exam, nothing is left
    // to close.
    if (!tamam)
        _kapat();
    emit yuklemeBitti();
    co_return tamam;
}

// Pops only when this controller's screen is the current one, so a load that fails late cannot
// close a screen opened since.
void SinavRaporController::_kapat()
{
    Navigasyon& nav = Navigasyon::instance();
    EkranBase* mevcut = nav.mevcut();
    if (!mevcut || mevcut->controller() != this)
        return;
    nav.overlaylariKapat();
    nav.pop();
}

QCoro::Task<void> SinavRaporController::yuklendi()
{
    QPointer<SinavRaporController> ben(this);
    SinavPtr sinav;
    if (const auto* a = argumentAs<SinavRaporControllerArgument>())
        sinav = a->sinav;
    if (!sinav) {
        auto t = _sinavSec();
        sinav = co_await t;
        if (!ben)
            co_return;
    }
    // With no exam there is nothing to report on, so the menu closes, while sinaviDegistir keeps
    // the exam it has.
    if (!sinav) {
        _kapat();
        ServisBildirim::uyari(DilGenel::inst().itemSecmediniz(Dil::inst().sinav()));
        co_return;
    }
    auto t = _yukle(sinav, "yuklendi");
    co_await t;
}

QCoro::Task<void> SinavRaporController::sinaviDegistir()
{
    QPointer<SinavRaporController> ben(this);
    auto t = _sinavSec();
    SinavPtr sinav = co_await t;
    if (!ben)
        co_return;
    // Set here, like the title below, because _yukle sets them only after the score hook has
    // finished.
    yukleniyor.set(true);
    if (!sinav) {
        // The current exam, title and working set stay.
        yukleniyor.set(false);
        co_return;
    }
    baslik.set(sinav->c);
    auto y = _yukle(sinav, "sinaviDegistir");
    co_await y;
}

QCoro::Task<void> SinavRaporController::ac(int no)
{
    const SinavRaporGiris* g = giris(no);
    if (!g)
        co_return;
    QPointer<SinavRaporController> ben(this);
    if (_yukleme > 0) {
        // A tap during loading opens the report on the loaded set: the overlay comes back meanwhile.
        yukleniyor.set(true);
        co_await qCoro(this, &SinavRaporController::yuklemeBitti);
        // The controller may have been destroyed, closed or covered by another screen during the
        // wait; in each case the tap is dropped.
        if (!ben || asama() == Asama::kapandi)
            co_return;
        Navigasyon& nav = Navigasyon::instance();
        if (!nav.mevcut() || nav.mevcut()->controller() != this)
            co_return;
    }
    // Tested after the wait, since the answer depends on the key of the exam that was loading.
    // Without a cevapServis the test is skipped and the report opens.
    if (no == cevapAnalizNo && kagitServis->cevapServis && kagitServis->cevapServis->optikForm.isSayisalCevap()) {
        ServisBildirim::uyari(Dil::inst().raporBuSinavTuruIcinOlusturulamaz());
        co_return;
    }
    if (!g->olustur)
        co_return;
    // Each opening makes a new report, which is handed the menu's own working set instead of
    // loading the exam again.
    Navigasyon::instance().push(RaporEkran::rota, RaporControllerArgument{g->olustur(kagitServis)});
}
