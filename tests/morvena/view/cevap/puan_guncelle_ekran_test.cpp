/*
 * Covers the screen that sets the points of a range of questions over the ticked courses and
 * booklets. Each test gets a fresh database in a temporary folder, three courses, a form and a
 * service that the screen shares. The tests fill the fields and press the buttons as a user would,
 * then compare the stored rows, the notices and the result handed over on closing. That result
 * says whether anything was saved.
 */
#include "morvena/view/cevap/puan_guncelle_ekran.h"

#include "morvena/view/cevap/cevap_servis.h"
#include "morvenamodel/model/cevap_anahtari/cevap_anahtari_db_tablo.h"
#include "morvenamodel/model/ders/ders_db_tablo.h"
#include "morvenamodel/model/okul/okul_db_tablo.h"
#include "morvenamodel/model/optik_form/optik_form_db_tablo.h"
#include "morvenamodel/veritabani/veritabani.h"

#include "arayuz/widget/ayar/ayar_widgetlari.h"

#include "destek/ekran_test_ortami.h"
#include "destek/test_ayar_ortami.h"
#include "destek/test_veritabani.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QToolButton>

#include <gtest/gtest.h>

namespace {

// Holds what the tests share, with helpers for opening the screen, typing, ticking and reading
// back points. SetUp stores the courses and the form before the service loads the exam, because
// the screen's choices are drawn from them.
class PuanGuncelleEkranTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        testVeritabaniniAc(klasor.path());
        OkulEntity okul;
        okul.c = QStringLiteral("Okul");
        Veritabani::inst().okul().ekle(okul);
        OptikFormEntity form;
        form.f = 2;
        for (const auto& [id, ad] : {std::pair<int64_t, const char*>{7, "Fizik"}, {8, "Kimya"}, {9, "Tarih"}}) {
            DersEntity d;
            d.a = id;
            d.c = QString::fromLatin1(ad);
            Veritabani::inst().ders().ekle(d);
            OptikFormAlanEntity a;
            a.m = 5;
            a.d = id;
            a.e = 1;
            a.f = 25;
            a.n = 1;
            a.h = QStringLiteral("ABCDE");
            form.alanlar.push_back(a);
        }
        // Supplies the booklet ticks A, B and C; in the checks below A is booklet 0, B is 1 and C
        // is 2.
        OptikFormAlanEntity k;
        k.m = 4;
        k.e = 1;
        k.f = 1;
        k.h = QStringLiteral("ABC");
        form.alanlar.push_back(k);
        ASSERT_TRUE(Veritabani::inst().optikForm().ekle(form));
        sinav = std::make_shared<SinavEntity>();
        sinav->a = 500;
        sinav->d = okul.a;
        sinav->e = form.a;
        servis = std::make_shared<CevapServis>();
        ASSERT_TRUE(QCoro::waitFor(servis->setSinav(sinav, false)));
        PuanGuncelleEkran::kaydet();
        ekranlar.bosEkranAc();
    }
    void TearDown() override
    {
        // The screens go first, while the database they work on is still open; the members
        // themselves are destroyed only after TearDown.
        ekranlar.nav.temizle();
        Veritabani::inst().kapat();
    }

    PuanGuncelleEkran* ac()
    {
        return qobject_cast<PuanGuncelleEkran*>(
            ekranlar.nav.push(PuanGuncelleEkran::rota, PuanGuncelleControllerArgument{servis}));
    }
    // Types into the line edit inside the named box. A failed check leaves only this helper, so
    // the calling test goes on.
    static void yaz(QWidget* ekran, const char* alan, const QString& metin)
    {
        auto* kutu = ekran->findChild<QWidget*>(QString::fromLatin1(alan));
        ASSERT_TRUE(kutu) << alan;
        auto* giris = kutu->findChild<QLineEdit*>();
        ASSERT_TRUE(giris) << alan;
        giris->setText(metin);
        // setText alone does not send textEdited, which Qt keeps for input by the user, so it is
        // sent by hand.
        emit giris->textEdited(metin);
    }
    // Ticks the choice whose object name ends with the shown name, so courses and booklets are
    // ticked the same way.
    static void isaretle(QWidget* ekran, const QString& ad)
    {
        auto* satir = ekran->findChild<CheckboxAyarWidget*>(QStringLiteral("secenek_") + ad);
        ASSERT_TRUE(satir) << ad.toStdString();
        satir->degistir(true);
    }
    double kayitliPuan(int64_t ders, int64_t kitapcik, int64_t soru) const
    {
        // Skips rows whose l is not 0, so the additional entry on question 3 is never taken for
        // the primary one.
        for (const auto& x : Veritabani::inst().cevapAnahtari().listeleFromSinav(sinav->a))
            if (x.d == ders && x.e == kitapcik && x.f == soru && x.l == 0)
                return x.k;
        // A value no test stores as points, so a missing row cannot pass for a real one.
        return -100.0;  // not stored
    }

    TestAyarOrtami ayarlar;
    EkranTestOrtami ekranlar;
    // The folder is removed when this member is destroyed, which is after TearDown has closed the
    // database inside it.
    QTemporaryDir klasor;
    SinavPtr sinav;
    std::shared_ptr<CevapServis> servis;
};

TEST_F(PuanGuncelleEkranTest, RangeOverTickedCoursesAndBooklets)
{
    // A cancelled question and a wrong-answer entry inside the range keep their points.
    auto iptal = servis->getCevapAnahtariEntity(4, 7, 0, true).front();
    // Marks question 4 of Fizik, booklet A, as cancelled; it keeps 1.0 while its neighbours get
    // 2.5.
    iptal->h = -1;
    ASSERT_TRUE(QCoro::waitFor(servis->cevapKaydet(iptal)));
    auto ceza = std::make_shared<CevapAnahtariEntity>();
    ceza->c = sinav->a;
    ceza->d = 7;
    ceza->f = 3;
    ceza->h = -2;
    ceza->l = 1;
    ceza->k = -0.5;
    ASSERT_TRUE(QCoro::waitFor(servis->cevapKaydet(ceza)));
    // Added to the service's own list as well as stored, so the update meets it beside the primary
    // answers.
    servis->cevapAnahtarlari.push_back(ceza);

    PuanGuncelleEkran* e = ac();
    ASSERT_TRUE(e);
    isaretle(e, QStringLiteral("Fizik"));
    isaretle(e, QStringLiteral("Kimya"));
    isaretle(e, QStringLiteral("A"));
    isaretle(e, QStringLiteral("B"));
    yaz(e, "ilkSoru", "1");
    yaz(e, "sonSoru", "20");
    yaz(e, "tekSoruPuani", "2,5");
    // Works out the total from the points of one question: 1 to 20 counts both ends, so 20 × 2.5 =
    // 50.
    e->findChild<QToolButton*>(QStringLiteral("tekSoruPuani_hesapla"))->click();
    EXPECT_EQ(e->c()->toplamPuan.metin(), QStringLiteral("50.0"));
    // No event loop runs between this click and the checks, so they count on the store ending
    // within it.
    e->findChild<QPushButton*>(QStringLiteral("kaydet"))->click();
    ASSERT_TRUE(ekranlar.metinler().size() >= 1);
    EXPECT_EQ(ekranlar.bildirimler.back().first, ServisBildirim::Tur::olumlu);

    // All four pairs of ticked course and booklet, looked at on both ends of the range and just
    // past it.
    for (int64_t ders : {7, 8})
        for (int64_t kitapcik : {0, 1}) {
            EXPECT_DOUBLE_EQ(kayitliPuan(ders, kitapcik, 1), 2.5);
            EXPECT_DOUBLE_EQ(kayitliPuan(ders, kitapcik, 20), 2.5);
            EXPECT_DOUBLE_EQ(kayitliPuan(ders, kitapcik, 21), -100.0) << "outside the range nothing is stored";
        }
    // Tarih was not ticked, and on the next line booklet C was not, so neither has a stored row.
    EXPECT_DOUBLE_EQ(kayitliPuan(9, 0, 1), -100.0);
    EXPECT_DOUBLE_EQ(kayitliPuan(7, 2, 1), -100.0);
    EXPECT_DOUBLE_EQ(kayitliPuan(7, 0, 4), 1.0) << "cancelled";
    for (const auto& x : Veritabani::inst().cevapAnahtari().listeleFromSinav(sinav->a))
        if (x.h == -2) {
            EXPECT_DOUBLE_EQ(x.k, -0.5);
        }

    auto sonuc = std::make_shared<std::any>();
    // The result is read while the screen closes and kept in a shared value that outlives it.
    QObject::connect(e, &EkranBase::ekranKapandi, [e, sonuc] { *sonuc = e->sonuc(); });
    e->findChild<QToolButton*>(QStringLiteral("geri"))->click();
    ASSERT_TRUE(sonuc->has_value());
    // True because points were stored during the visit, which tells the caller to refresh.
    EXPECT_TRUE(std::any_cast<bool>(*sonuc));
}

TEST_F(PuanGuncelleEkranTest, ChecksCalculatorsAndFailedStores)
{
    PuanGuncelleEkran* e = ac();
    ASSERT_TRUE(e);
    PuanGuncelleController* c = e->c();
    yaz(e, "ilkSoru", "1");
    yaz(e, "sonSoru", "3");
    yaz(e, "toplamPuan", "100");
    e->findChild<QToolButton*>(QStringLiteral("toplamPuan_hesapla"))->click();
    // The other direction: 100 over questions 1 to 3. The quotient is shown in full and not
    // rounded, so the stored points match it exactly.
    EXPECT_EQ(c->tekSoruPuani.metin(), QStringLiteral("33.333333333333336"));

    // A reversed range fails its check; the calculators leave the fields alone.
    yaz(e, "sonSoru", "0");
    // The end of the range now lies before its start, which is 1.
    EXPECT_FALSE(c->sonSoru.kuralHatasi().isEmpty());
    yaz(e, "toplamPuan", "90");
    e->findChild<QToolButton*>(QStringLiteral("toplamPuan_hesapla"))->click();
    // Dividing 90 over this range would make no sense, so the earlier value stays.
    EXPECT_EQ(c->tekSoruPuani.metin(), QStringLiteral("33.333333333333336"));
    ekranlar.bildirimler.clear();
    // Stops before storing anything and gives one warning.
    EXPECT_FALSE(QCoro::waitFor(c->onGuncelle()));
    ASSERT_EQ(ekranlar.bildirimler.size(), 1u);
    EXPECT_EQ(ekranlar.bildirimler.front().first, ServisBildirim::Tur::uyari);

    // No course ticked.
    yaz(e, "sonSoru", "2");
    ekranlar.bildirimler.clear();
    // The range 1 to 2 is valid again, so the refusal comes from the missing ticks alone.
    EXPECT_FALSE(QCoro::waitFor(c->onGuncelle()));
    EXPECT_EQ(ekranlar.bildirimler.size(), 1u);

    // A store that fails is reported, not hidden behind a success.
    isaretle(e, QStringLiteral("Fizik"));
    isaretle(e, QStringLiteral("A"));
    // Gives question 1 an id the database does not have, so its update fails while question 2 can
    // still be stored.
    servis->getCevapAnahtariEntity(1, 7, 0, true).front()->a = 987654321;  // no such row
    ekranlar.bildirimler.clear();
    // One stored question is enough for true, as the caller then has changes to load; the failure
    // shows only in the notice.
    EXPECT_TRUE(QCoro::waitFor(c->onGuncelle())) << "question 2 was stored";
    ASSERT_EQ(ekranlar.bildirimler.size(), 1u);
    EXPECT_EQ(ekranlar.bildirimler.front().first, ServisBildirim::Tur::uyari);
    // The points come from tekSoruPuani, still 100 / 3, since the 90 typed later was never
    // divided.
    EXPECT_DOUBLE_EQ(kayitliPuan(7, 0, 2), 33.333333333333336);
}

TEST_F(PuanGuncelleEkranTest, WrongArgumentAndCloseWithoutSaving)
{
    // An int in place of the argument struct: the screen opens without courses and records the
    // error.
    auto* bos = qobject_cast<PuanGuncelleEkran*>(ekranlar.nav.push(PuanGuncelleEkran::rota, 5));
    ASSERT_TRUE(bos);
    EXPECT_EQ(bos->c()->hata, QStringLiteral("PuanGuncelleController arguments error"));
    EXPECT_TRUE(bos->c()->dersler.empty());
    ekranlar.nav.pop();

    PuanGuncelleEkran* e = ac();
    auto sonuc = std::make_shared<std::any>();
    QObject::connect(e, &EkranBase::ekranKapandi, [e, sonuc] { *sonuc = e->sonuc(); });
    e->findChild<QToolButton*>(QStringLiteral("geri"))->click();
    ASSERT_TRUE(sonuc->has_value());
    // Closing without a save still hands over a bool, false, so the caller can read it without
    // checking for an empty result.
    EXPECT_FALSE(std::any_cast<bool>(*sonuc));
}

}  // namespace
