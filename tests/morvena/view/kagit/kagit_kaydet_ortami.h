#pragma once

#include "kagit_dil.h"
#include "kagit_test_ortami.h"

#include "arayuz/ayar/ayar_servis.h"
#include "arayuz/ayar/genel_ayar.h"
#include "arayuz/motor/controller_base.h"
#include "arayuz/motor/ekran_base.h"
#include "morvena/eklenti/optikokuyucu/isolate_okuyucu.h"
#include "morvena/view/cevap/cevap_controller.h"
#include "morvena/view/cevap/cevap_servis.h"
#include "morvena/view/kagit/kagit_edit_controller_argument.h"

#include "destek/ekran_test_ortami.h"

#include <QCoreApplication>
#include <QFile>
#include <QTimer>

#include <deque>
#include <functional>

// A reader that hands out canned results and records the settings it is given.
class SahteOkuyucu : public IsolateOkuyucu {
public:
    // Each okuCameraImage call uses up one entry. An entry may itself be nullopt, which looks to
    // the caller just like an empty queue.
    std::deque<std::optional<OptikOkumaSonuc>> kamera;
    std::deque<std::vector<OptikOkumaSonuc>> resimler;
    std::vector<OkuyucuAyarlari> ayarlar;

    QCoro::Task<void> hazirla() override { co_return; }
    QCoro::Task<void> ayarlariGuncelle(OkuyucuAyarlari a) override
    {
        ayarlar.push_back(a);
        co_return;
    }
    QCoro::Task<std::optional<OptikOkumaSonuc>> okuCameraImage() override
    {
        if (kamera.empty())
            co_return std::nullopt;
        auto s = std::move(kamera.front());
        kamera.pop_front();
        co_return s;
    }
    // The paths are ignored: one call takes one queued batch, however many pictures it was given.
    QCoro::Task<std::vector<OptikOkumaSonuc>> okuResimlerden(QStringList) override
    {
        if (resimler.empty())
            co_return {};
        auto s = std::move(resimler.front());
        resimler.pop_front();
        co_return s;
    }
};

// A screen standing in for another subsystem's: it hands its argument to the test once ready.
class SahteEkranController : public ControllerBase {
public:
    std::function<void(SahteEkranController&)> hazir;

protected:
    void onReady() override
    {
        if (hazir)
            hazir(*this);
    }
};

class SahteEkran : public EkranBase {
public:
    explicit SahteEkran(std::function<void(SahteEkranController&)> hazir)
    {
        // The callback has to be in place before the screen becomes ready, as onReady silently
        // skips an empty one.
        controllerAta(std::make_unique<SahteEkranController>())->hazir = std::move(hazir);
    }
};

// The defaulted comparison checks all three row counts together, and the stream operator below
// lets a failed check print them.
struct SatirSayilari {
    int64_t kagit = 0, sonuc = 0, ogrenci = 0;
    bool operator==(const SatirSayilari&) const = default;
};

inline std::ostream& operator<<(std::ostream& o, const SatirSayilari& s)
{
    return o << "{kagit " << s.kagit << ", sonuc " << s.sonuc << ", ogrenci " << s.ogrenci << "}";
}

// An exam of a course form (Türkçe and Matematik, 5 questions each, every key A) in school A,
// whose students are Zeynep 15, Ali 15 and Mehmet 12 (9-A); Veli 99 is in school B. The scripted
// presenter answers the dialogs; the paper editor and the answer-key screen are stand-ins that
// record how they were opened.
class KagitKaydetOrtami : public KagitTestOrtami {
protected:
    void SetUp() override
    {
        KagitTestOrtami::SetUp();
        kagitTurkceYukle();
        ekran.bosEkranAc();
        okul = okulEkle(QStringLiteral("Okul A"));
        digerOkul = okulEkle(QStringLiteral("Okul B"));
        ogrenciEkle(okul, QStringLiteral("Zeynep"), 15);
        ogrenciEkle(okul, QStringLiteral("Ali"), 15);
        ogrenciEkle(okul, QStringLiteral("Mehmet"), 12, QStringLiteral("9-A"));
        ogrenciEkle(digerOkul, QStringLiteral("Veli"), 99);
        turkce = dersEkle(QStringLiteral("Türkçe"));
        matematik = dersEkle(QStringLiteral("Matematik"));
        form = formEkle({turkce, matematik});
        sinav = sinavEkle(okul, form);
        // Keys are stored before ks is loaded at the end of SetUp, so that its working set starts
        // with them.
        anahtarGir(sinav, {turkce, matematik}, 0);
        kagit::Ayar().isUyariSeslendir(false);
        GenelAyar::inst().ayarServis().setEsitlemeZamanlamaType(3);
        // The singleton keeps this function, which captures the fixture, so TearDown has to clear
        // it before the fixture is gone.
        GenelAyar::inst().esitlemeFonksiyonu = [this](int, bool) -> QCoro::Task<bool> {
            ++olaySayisi;
            co_return true;
        };
        ekran.nav.kaydet(QLatin1String(KagitEditControllerArgument::rota), [this] {
            return new SahteEkran([this](SahteEkranController& c) {
                const auto* a = c.argumentAs<KagitEditControllerArgument>();
                // A missing argument is recorded as a default one, so the list's size still counts
                // the openings.
                editAcilislari.push_back(a ? *a : KagitEditControllerArgument{});
                auto t = editDavranisi(editAcilislari.back());
                Q_UNUSED(t);
            });
        });
        ekran.nav.kaydet(QLatin1String(CevapController::rota), [this] {
            return new SahteEkran([this](SahteEkranController& c) {
                const auto* a = c.argumentAs<CevapControllerArgument>();
                anahtarEkraniAcilislari.push_back(a ? *a : CevapControllerArgument{});
                // The zero timer closes the screen from the event loop, after onReady has
                // returned, and not while it is still being opened.
                QTimer::singleShot(0, [] { Navigasyon::instance().pop(); });
            });
        });
        ks = yukle(sinav);
    }
    void TearDown() override
    {
        GenelAyar::inst().esitlemeFonksiyonu = {};
        CevapServis::baglantilar() = {};
        KagitTestOrtami::TearDown();
    }

    std::shared_ptr<KagitServis> yukle(const SinavPtr& s)
    {
        auto k = std::make_shared<KagitServis>();
        // Services loaded through here share one reader, which is set before setSinav runs.
        k->okuyucu = okuyucu;
        EXPECT_TRUE(QCoro::waitFor(k->setSinav(s, nullptr, true)));
        return k;
    }
    // Every question of the courses keyed A in the booklet.
    void anahtarGir(const SinavPtr& s, const std::vector<int64_t>& dersler, int64_t kitapcik,
                    std::vector<int64_t> atla = {})
    {
        // Saves through a CevapServis of its own and not through the one inside ks. A failed
        // ASSERT leaves only this helper, and SetUp carries on.
        auto cevap = std::make_shared<CevapServis>();
        ASSERT_TRUE(QCoro::waitFor(cevap->setSinav(s, true)));
        for (int64_t d : dersler)
            for (const auto& a : cevap->getCevapAnahtari(d, kitapcik)) {
                // Questions listed in atla keep whatever key they had.
                if (std::find(atla.begin(), atla.end(), a->f) != atla.end())
                    continue;
                a->h = 2;
                a->k = 5;
                ASSERT_TRUE(QCoro::waitFor(cevap->cevapKaydet(a)));
            }
    }
    // A sheet as a reader leaves it: the texts of Türkçe and Matematik, answer lists filled.
    inline static const QString trCevap = QStringLiteral("0,0,0,0,0");
    // Entries are zero-based option indexes, so this marks B in questions 2 and 4: against keys of
    // A, three right and two wrong. Both texts are static because default arguments cannot use
    // non-static members.
    inline static const QString matCevap = QStringLiteral("0,1,0,1,0");
    KagitPtr sayfa(const QString& numara, const QString& ad = {}, const QString& tr = trCevap,
                   const QString& mat = matCevap, const std::shared_ptr<KagitServis>& k = {})
    {
        const auto& servis = k ? k : ks;
        auto p = std::make_shared<KagitEntity>();
        p->d = ad;
        p->f = numara;
        SonucEntity a;
        a.e = turkce;
        a.f = tr;
        SonucEntity b;
        b.e = matematik;
        b.f = mat;
        p->sonuclar = {a, b};
        // Runs last, since it works in place on the results already copied into p.
        servis->sonucCevaplariListeyeDonustur(*p);
        return p;
    }
    KagitPtr kaydet(const KagitPtr& p, KagitIslemType tur, const std::shared_ptr<KagitServis>& k = {})
    {
        return QCoro::waitFor((k ? k : ks)->kaydet(p, tur));
    }
    SatirSayilari sayilar() const
    {
        Veritabani& vt = Veritabani::inst();
        // The order must follow the fields of SatirSayilari; a swap would still compile.
        return {vt.kagit().kayitSayisi(), vt.sonuc().kayitSayisi(), vt.ogrenci().kayitSayisi()};
    }
    QString geciciResim(const QString& ad)
    {
        const QString yol = belgeler.path() + QStringLiteral("/") + ad + QStringLiteral(".jpg");
        QFile f(yol);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        // The content carries the name, so the picture made for "a" holds "jpeg a" and a test can
        // tell which one ended up where.
        f.write("jpeg " + ad.toUtf8());
        return yol;
    }
    const DialogIstek& istek(size_t i) const { return ekran.dialog->istekler().at(i); }
    size_t istekSayisi() const { return ekran.dialog->istekler().size(); }

    TestAyarOrtami& ayarOrtami() { return ayarlar; }

    EkranTestOrtami ekran;
    int64_t okul = 0, digerOkul = 0, turkce = 0, matematik = 0, form = 0;
    SinavPtr sinav;
    std::shared_ptr<SahteOkuyucu> okuyucu = std::make_shared<SahteOkuyucu>();
    std::shared_ptr<KagitServis> ks;
    int olaySayisi = 0;
    std::vector<KagitEditControllerArgument> editAcilislari;
    std::vector<CevapControllerArgument> anahtarEkraniAcilislari;
    // What the stand-in editor does; by default it closes without saving.
    std::function<QCoro::Task<void>(KagitEditControllerArgument)> editDavranisi =
        [](KagitEditControllerArgument) -> QCoro::Task<void> {
        QTimer::singleShot(0, [] { Navigasyon::instance().pop(false); });
        co_return;
    };
};
