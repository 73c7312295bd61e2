/*
 * Gives the form list tests a common fixture: helpers that store forms, folders and memberships, a
 * controller bound to a list state without a window, and readers for the tree, the table and the
 * message bars. A test stores its data, calls kur() to build the controller c, then acts on it and
 * reads the result; the readers that go through c need kur() first. Bars are collected by a signal
 * into cubukKaydi, and the folder picker is swapped for one that answers secilecekKlasor. The
 * message queue, the picker and the documents folder are shared by the whole program, so
 * TearDown() puts them back.
 */
#pragma once

#include "arayuz/ayar/dil/dil_genel.h"
#include "arayuz/io/helper/bildirim.h"
#include "arayuz/io/helper/extension.h"
#include "arayuz/io/helper/file_helper.h"
#include "arayuz/widget/animasyonlu_liste.h"
#include "morvena/view/form_klasor/form_klasor_liste_controller.h"
#include "morvena/view/optik_form/ayar/optik_form_ayar.h"
#include "morvena/view/optik_form/liste/optik_form_liste_controller.h"
#include "morvenamodel/model/optik_form/optik_form_db_tablo.h"

#include "destek/kosul_bekle.h"
#include "morvena/view/optik_form/optik_standart/form_kurulum_ortami.h"

#include <QStringList>

#include <memory>
#include <string>

// A screen that only records the argument it was opened with and waits to be popped.
class SahteEkran : public EkranBase {
public:
    SahteEkran() { controllerAta(std::make_unique<ControllerBase>()); }
};

// The form list over a fresh Turkish database: stored forms, folders and memberships made by
// hand, and a list controller whose shown list exists without a window.
class FormListeTest : public FormKurulumTest {
protected:
    void SetUp() override
    {
        // The base comes first, as the klasor used in the next line belongs to it.
        FormKurulumTest::SetUp();
        FileHelper::setBelgelerKlasoru(klasor->path());
        BildirimKuyrugu::inst().temizle();
        // Bars last 1 ms instead of the 3000 restored in TearDown(), so cubuklar() can wait for
        // the queue to run dry.
        BildirimKuyrugu::inst().setSureMs(1);
        // The queue outlives the fixture. With baglam as the context object, the connection ends
        // when the fixture is destroyed and the lambda is not called on a dead object.
        QObject::connect(&BildirimKuyrugu::inst(), &BildirimKuyrugu::gosterildi, &baglam,
                         [this](const BildirimIstek& b) { cubukKaydi.push_back(b); });
        // secilecekKlasor is read when the picker is called, so a test can change it between
        // moves. The lambda holds this, which is why TearDown() must replace it.
        FormKlasorController::klasorSecici() = [this]() -> QCoro::Task<std::shared_ptr<FormKlasorEntity>> {
            co_return secilecekKlasor;
        };
    }
    void TearDown() override
    {
        // The controller goes while the database and the list state it was bound to still exist.
        c.reset();
        FormKlasorController::klasorSecici() = &FormKlasorListeController::tekilSec;
        FileHelper::setBelgelerKlasoru(QString());
        BildirimKuyrugu::inst().temizle();
        BildirimKuyrugu::inst().setSureMs(3000);
        FormKurulumTest::TearDown();
    }

    static Veritabani& vt() { return Veritabani::inst(); }
    static void sql(const std::string& s) { Veritabani::inst().baglanti().calistir(s); }

    // A stored single-course form with one answers field of that many questions.
    static std::shared_ptr<OptikFormEntity> formEkle(const QString& ad, int soru = 10, int kagit = 4)
    {
        auto f = std::make_shared<OptikFormEntity>();
        f->c = ad;
        f->d = kagit;
        f->e = 1;
        f->f = 1;
        OptikFormAlanEntity a;
        a.m = 5;
        a.e = 1;
        a.f = soru;
        a.h = QStringLiteral("ABCDE");
        f->alanlar.push_back(a);
        // ekle() fills in f->a, the uid that memberships and the tests' SQL refer to. EXPECT is
        // used because gtest's ASSERT macros need a function returning void.
        EXPECT_TRUE(vt().optikForm().ekle(*f));
        return f;
    }
    static FormKlasorEntity klasorEkle(const QString& ad, int64_t zaman = 0)
    {
        FormKlasorEntity k;
        k.c = ad;
        EXPECT_TRUE(vt().formKlasor().ekle(k));
        // Zero keeps the time that ekle() stored. Another value is written past the model straight
        // into the table and copied to k.b, so that the returned folder agrees with its row.
        if (zaman) {
            sql("UPDATE x SET b=" + std::to_string(zaman) + " WHERE a=" + std::to_string(k.a));
            k.b = zaman;
        }
        return k;
    }
    static FormKlasorItemEntity uyelikEkle(const FormKlasorEntity& k, const OptikFormEntity& f, int64_t zaman = 0)
    {
        FormKlasorItemEntity i;
        i.c = k.a;
        i.d = f.a;
        EXPECT_TRUE(vt().formKlasorItem().ekle(i));
        // Here the time goes to the table row alone; tests recognise the returned record by its a.
        if (zaman)
            sql("UPDATE w SET b=" + std::to_string(zaman) + " WHERE a=" + std::to_string(i.a));
        return i;
    }

    // A controller over the stored data, its tree built.
    void kur()
    {
        // Rows have to be stored before this point. The list state is bound before init() and the
        // first listing, so the rows have somewhere to appear; a second call replaces the
        // controller.
        c = std::make_unique<OptikFormListeController>();
        c->listeAnahtari.bagla(&state);
        bekle(c->init());
        bekle(c->formlariListele());
        gosterildi();
    }
    // A timeout is not reported here; the expectation after the call then fails on the incomplete
    // list.
    void gosterildi() { kosulGerceklesene([this] { return !state.isEkliyor(); }, 3000); }
    QStringList ustAdlar() const
    {
        QStringList s;
        for (const auto& o : c->ustSeviye)
            s << o->ad();
        return s;
    }
    // Reads the rows handed to the shown list, while ustAdlar() reads the tree behind them.
    QStringList gosterilenAdlar() const
    {
        QStringList s;
        for (const auto& o : c->liste())
            s << o->ad();
        return s;
    }
    static QStringList adlar(const std::vector<std::shared_ptr<FormItem>>& l)
    {
        QStringList s;
        for (const auto& o : l)
            s << o->ad();
        return s;
    }
    FormKlasorController::Oge dugum(const QString& ad) const
    {
        // Searches the top level and the forms directly inside folders. The first match wins, a
        // folder before its own forms, and an unknown name gives null.
        for (const auto& o : c->ustSeviye) {
            if (o->ad() == ad)
                return o;
            for (const auto& f : o->formlar)
                if (f->ad() == ad)
                    return f;
        }
        return nullptr;
    }
    static std::vector<FormKlasorItemEntity> uyelikler() { return vt().formKlasorItem().listele(false); }

    // Waits until a screen of that kind is on top.
    template <class E>
    E* ustte(int ms = 3000)
    {
        // Gives null when no such screen came up in time, so callers assert on the result.
        kosulGerceklesene([] { return dynamic_cast<E*>(Navigasyon::instance().mevcut()) != nullptr; }, ms);
        return dynamic_cast<E*>(Navigasyon::instance().mevcut());
    }
    void sahteRota(const QString& rota) { ortam.nav.kaydet(rota, [] { return new SahteEkran; }); }

    // The bars shown at the bottom of the window, of one kind, once every waiting bar was shown.
    QStringList cubuklar(Bildirim::Ikon ikon)
    {
        auto& k = BildirimKuyrugu::inst();
        // Bars are recorded when shown, so reading before the queue is empty would miss the
        // waiting ones. The record keeps growing through a test until cubuklariTemizle().
        kosulGerceklesene([&k] { return k.bekleyenSayisi() == 0 && !k.gosterilen(); }, 2000);
        QStringList l;
        for (const auto& b : cubukKaydi)
            if (b.ikon == ikon)
                l << b.mesaj;
        return l;
    }
    void cubuklariTemizle()
    {
        // Called for its wait, whatever the kind: a bar still queued would otherwise be recorded
        // after the clearing.
        cubuklar(Bildirim::Ikon::bilgi);
        cubukKaydi.clear();
    }

    QObject baglam;
    std::vector<BildirimIstek> cubukKaydi;
    AnimasyonluListeState state;
    // Declared after state, to which it is bound, so it is also destroyed before it.
    std::unique_ptr<OptikFormListeController> c;
    // Stays null until a test sets it, and the picker then answers with no folder.
    std::shared_ptr<FormKlasorEntity> secilecekKlasor;
};
