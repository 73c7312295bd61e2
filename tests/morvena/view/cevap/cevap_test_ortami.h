/*
 * Builds a small exam database in a temporary folder and drives real answer-key screens over it.
 * Construction inserts the school, courses, form and exam before a screen can open; ac then pushes
 * one and waits for its controller, and calistir runs a controller task to its end. Tests can
 * compare the rows the controller holds (satir) with what reached the database (kayit,
 * kayitSayisi). Entries that must exist at load time go in through onceKaydet before ac.
 */
#pragma once

#include "morvena/view/cevap/cevap_ekran.h"
#include "morvena/view/cevap/puan_guncelle_ekran.h"

#include "arayuz/ayar/genel_ayar.h"
#include "arayuz/ayar/ayar_servis.h"
#include "morvenamodel/model/cevap_anahtari/cevap_anahtari_db_tablo.h"
#include "morvenamodel/model/ders/ders_db_tablo.h"
#include "morvenamodel/model/okul/okul_db_tablo.h"
#include "morvenamodel/model/optik_form/optik_form_db_tablo.h"
#include "morvenamodel/model/sinav/sinav_db_tablo.h"
#include "morvenamodel/veritabani/veritabani.h"

#include "destek/ekran_test_ortami.h"
#include "destek/kosul_bekle.h"
#include "destek/test_ayar_ortami.h"
#include "destek/test_veritabani.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <optional>

// An answer-key screen over a course form with booklets A to D: Fizik and Kimya (20 and 2
// questions unless told, 1 point each). The screens open on a stack of their own
// and dialogs are answered from a script; synchronisation runs are counted per timing.
class CevapEkranOrtami {
public:
    explicit CevapEkranOrtami(int fizikSoru = 20, QString kitapciklar = QStringLiteral("ABCD"),
                              QString secenekler = QStringLiteral("ABCDE"), int64_t sayisal = 0, int kimyaSoru = 2)
    {
        // The database is opened first because every ekle below writes to it. Ids are read from
        // the entities only after their ekle, and the exam goes in last because it refers to the
        // school and the form.
        testVeritabaniniAc(klasor.path());
        OkulEntity okul;
        okul.c = QStringLiteral("Okul");
        Veritabani::inst().okul().ekle(okul);
        DersEntity fizik;
        fizik.c = QStringLiteral("Fizik");
        Veritabani::inst().ders().ekle(fizik);
        DersEntity kimya;
        kimya.c = QStringLiteral("Kimya");
        Veritabani::inst().ders().ekle(kimya);
        fizikId = fizik.a;
        kimyaId = kimya.a;
        OptikFormEntity form;
        form.c = QStringLiteral("Form");
        form.f = 2;
        // Only the first element spells out its pair type; the range takes its type from there, so
        // the second can be a bare brace list.
        for (const auto& [id, soru] : {std::pair<int64_t, int>{fizik.a, fizikSoru}, {kimya.a, kimyaSoru}}) {
            OptikFormAlanEntity a;
            a.m = 5;
            a.d = id;
            a.e = 1;
            a.f = soru;
            a.n = 1;
            a.h = secenekler;
            a.s = sayisal;
            form.alanlar.push_back(a);
        }
        // An empty string gives a form with no booklet area at all.
        if (!kitapciklar.isEmpty()) {
            OptikFormAlanEntity k;
            k.m = 4;
            k.e = 1;
            k.f = 1;
            k.h = kitapciklar;
            form.alanlar.push_back(k);
        }
        Veritabani::inst().optikForm().ekle(form);
        formId = form.a;
        sinav = std::make_shared<SinavEntity>();
        sinav->c = QStringLiteral("Deneme");
        sinav->d = okul.a;
        sinav->e = form.a;
        Veritabani::inst().sinav().ekle(*sinav);
        CevapEkran::kaydet();
        PuanGuncelleEkran::kaydet();
        ekranlar.bosEkranAc();
        // The function captures this, so the object must stay where it was built until the
        // destructor clears it.
        GenelAyar::inst().esitlemeFonksiyonu = [this](int, bool) -> QCoro::Task<bool> {
            ++esitlemeSayisi;
            co_return true;
        };
        // Screen closes only: a run counts one ekranKapatildi.
        GenelAyar::inst().ayarServis().setEsitlemeZamanlamaType(2);
    }
    ~CevapEkranOrtami()
    {
        // Screens go first, while the database and settings are still up. The static baglantilar
        // would otherwise carry over into the next test, and the database is closed before klasor
        // removes its directory, which happens after this body.
        ekranlar.nav.temizle();
        GenelAyar::inst().esitlemeFonksiyonu = {};
        CevapController::baglantilar() = {};
        Veritabani::inst().kapat();
    }

    CevapEkran* ac(std::any arg)
    {
        // Null when push yields something other than a CevapEkran; there is then no controller to
        // wait for.
        auto* e = qobject_cast<CevapEkran*>(ekranlar.nav.push(CevapEkran::rota, std::move(arg)));
        if (e)
            bekle(e->c());
        return e;
    }
    CevapEkran* ac() { return ac(CevapControllerArgument{sinav, true}); }

    // Until the ready step ran and the rows are all in.
    static void bekle(CevapController* c, int ms = 3000)
    {
        // Handling events can destroy the controller, and the QPointer then turns null. The
        // default gives 3000 / 5 = 600 rounds of about 5 ms; running out of them reports no
        // failure here, so the caller's checks decide.
        QPointer<CevapController> p(c);
        for (int i = 0; i < ms / 5; ++i) {
            QCoreApplication::processEvents();
            if (!p)
                return;
            AnimasyonluListeState* s = p->listeAnahtari.state();
            if (p->asama() == ControllerBase::Asama::hazir && !p->sinavBaslik().isEmpty() && s && !s->isEkliyor())
                break;
            QTest::qWait(5);
        }
        QCoreApplication::processEvents();
    }
    static void calistir(QCoro::Task<void> t, CevapController* c)
    {
        QCoro::waitFor(t);
        // Work the call started without waiting (sheets, stores) settles.
        kuyrukBosalana();
        bekle(c);
    }

    std::optional<CevapAnahtariEntity> kayit(int64_t ders, int64_t kitapcik, int64_t soru) const
    {
        // Reads the database afresh, so only saved changes show. Entries whose l is not 0 are
        // passed over here, while kayitSayisi counts them too.
        for (auto& x : Veritabani::inst().cevapAnahtari().listeleFromSinav(sinav->a))
            if (x.d == ders && x.e == kitapcik && x.f == soru && x.l == 0)
                return x;
        return std::nullopt;
    }
    size_t kayitSayisi() const { return Veritabani::inst().cevapAnahtari().listeleFromSinav(sinav->a).size(); }
    // A primary entry stored before the screen opens.
    void onceKaydet(int64_t ders, int64_t kitapcik, int64_t soru, int64_t h, int64_t g = 0, double k = 1.0)
    {
        CevapAnahtariEntity x;
        x.c = sinav->a;
        x.d = ders;
        x.e = kitapcik;
        x.f = soru;
        x.h = h;
        x.g = g;
        x.k = k;
        Veritabani::inst().cevapAnahtari().ekle(x);
    }
    static CevapAnahtariKume satir(CevapController* c, int64_t soru)
    {
        for (const auto& k : c->_getListe())
            if (k->soruNo == soru)
                return *k;
        // Not fatal: the test goes on with an empty row.
        ADD_FAILURE() << "no row " << soru;
        return {};
    }
    static void kitapcikSec(CevapController* c, int i)
    {
        calistir(c->onKitapcikDegisti(c->cevapServis->kitapcikListe.at(size_t(i))), c);
    }
    static void dersSec(CevapController* c, int64_t ders)
    {
        for (const AdDeger& a : c->cevapServis->dersSecenekleri)
            if (a.deger.toLongLong() == ders)
                calistir(c->onDersDegisti(a), c);
    }
    bool ekranAcik(CevapEkran* e) const { return ekranlar.nav.mevcut() == e; }

    // Members are destroyed in reverse order, so ayarlar outlives the screens and the folder.
    TestAyarOrtami ayarlar;
    EkranTestOrtami ekranlar;
    QTemporaryDir klasor;
    SinavPtr sinav;
    int64_t formId = 0;
    int64_t fizikId = 0;
    int64_t kimyaId = 0;
    int esitlemeSayisi = 0;
};
