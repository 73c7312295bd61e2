/*
 * Prepares the state that the course, pattern and outcome tests share, and gives them short ways
 * to drive controllers without a screen. Rows are written straight to the database by the adding
 * helpers, a controller is then created and loaded over them, and names are read back in the order
 * the controller holds them. The list state belongs to the fixture and is shared by all list
 * controllers of a test, so rows should be stored before the list is created, or the list reloaded
 * afterwards.
 */
#pragma once

#include "../okul/okul_test_ortami.h"

#include "arayuz/motor/kanal_adlari.h"
#include "morvena/servis/standart_data_servis.h"
#include "morvena/view/ders/ders_rotalari.h"
#include "morvena/view/ders/ders_standart.h"
#include "morvena/view/desen/desen_rotalari.h"
#include "morvena/view/desen/desen_standart.h"
#include "morvena/view/kazanim/kazanim_rotalari.h"
#include "morvena/view/kazanim_grup/kazanim_grup_rotalari.h"
#include "morvenamodel/model/ders/ders_db_tablo.h"
#include "morvenamodel/model/optik_form/optik_form_db_tablo.h"

#include "destek/kosul_bekle.h"

#include <QStringList>

// The school fixture with the built-in course and pattern catalogues loaded and the name-list
// routes registered.
class AdListeTestOrtami : public OkulTestOrtami {
protected:
    void SetUp() override
    {
        OkulTestOrtami::SetUp();
        // The catalogues are shared between tests, so they are emptied before being filled. They
        // must be set before init() runs, and the task is awaited so that no test starts on a
        // half-loaded service.
        StandartDataServis::kataloglar() = {};
        StandartDataServis::kataloglar().dersler = &DersStandart::liste;
        StandartDataServis::kataloglar().desenler = &DesenStandart::liste;
        auto t = StandartDataServis::init();
        QCoro::waitFor(t);
        DersRotalari::kaydet();
        DesenRotalari::kaydet();
        KazanimGrupRotalari::kaydet();
        KazanimRotalari::kaydet();
    }
    void TearDown() override
    {
        OkulTestOrtami::TearDown();
        StandartDataServis::kataloglar() = {};
        auto t = StandartDataServis::init();
        Q_UNUSED(t);
    }

    // A list controller over its own list state, loaded as the screen's ready step would.
    template <class C>
    std::unique_ptr<C> liste()
    {
        auto c = std::make_unique<C>();
        // The state outlives the returned controller because the fixture owns it. A second call
        // replaces it and destroys the one the earlier controller was bound to, so from then on
        // only the newest list may be driven.
        durum = std::make_unique<AnimasyonluListeState>();
        c->listeAnahtari.bagla(durum.get());
        c->baslat();
        c->hazirla();
        bekle(durum.get(), 40);
        return c;
    }
    // An editor controller, loaded with the argument.
    template <class C>
    std::unique_ptr<C> editor(std::any arg = {})
    {
        auto c = std::make_unique<C>();
        c->baslat(std::move(arg));
        c->hazirla();
        // Saving or reading the fields makes sense only once the editor is ready. An empty
        // argument opens it for a new record, while one carrying a record opens it for an update.
        kosulGerceklesene([&] { return c->asama() == ControllerBase::Asama::hazir; }, 30000);
        kuyrukBosalana();
        return c;
    }
    template <class C>
    static QStringList adlar(const C& c)
    {
        QStringList s;
        for (const auto& o : c.liste())
            s << o->c;
        return s;
    }
    template <class C>
    static void sec(C& c, const QStringList& secilenler)
    {
        // Every row is set, not only the named ones, so a later call replaces the earlier
        // selection. Names match by exact case: "Fizik" does not select "fizik".
        c.secimModu.set(true);
        for (const auto& o : c.liste())
            o->isSecildi = secilenler.contains(o->c);
    }
    template <class C>
    static auto bul(const C& c, const QString& ad)
    {
        for (const auto& o : c.liste())
            if (o->c == ad)
                return o;
        // No match gives an empty Oge, which tests as false. With equal names the first row wins.
        return typename C::Oge{};
    }
    bool silindiSesiCalindi() const
    {
        for (const auto& m : kanal->mesajlar())
            if (m.kanal == KanalAdlari::ses && m.argumanlar.dump().find("silindi") != std::string::npos)
                return true;
        return false;
    }
    DersEntity dersEkle(const QString& ad)
    {
        DersEntity d;
        d.c = ad;
        // Storing the row fills in its id, which is why the record is returned: callers use its a
        // to refer to the course.
        EXPECT_TRUE(vt().ders().ekle(d));
        return d;
    }
    KazanimGrupEntity grupEkle(const QString& ad)
    {
        KazanimGrupEntity g;
        g.c = ad;
        EXPECT_TRUE(vt().kazanimGrup().ekle(g));
        return g;
    }
    KazanimEntity kazanimEkle(const QString& metin, int64_t grup = 0)
    {
        KazanimEntity k;
        k.c = metin;
        k.d = grup;
        EXPECT_TRUE(vt().kazanim().ekle(k));
        return k;
    }
    // A stored form with one answer field per course id.
    void formEkle(const QString& ad, std::vector<int64_t> dersler)
    {
        OptikFormEntity f;
        f.c = ad;
        f.d = 4;
        f.e = 2;
        f.f = 2;
        for (int64_t d : dersler) {
            OptikFormAlanEntity a;
            a.m = 5;
            a.d = d;
            a.k = QStringLiteral("x");
            f.alanlar.push_back(a);
        }
        // ASSERT can be used here because the method returns void; the helpers that return a
        // record have to use EXPECT. A failure leaves only this helper, not the calling test.
        ASSERT_TRUE(vt().optikForm().ekle(f));
    }

    std::unique_ptr<AnimasyonluListeState> durum;
};
