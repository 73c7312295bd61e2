/*
 * Tests saved layouts from their stored text up to the screens that list and edit them. The
 * service tests write texts straight into the preferences or go through servis(), then compare its
 * list in memory with saklananlar(), the texts in the store. The editor works on a copy that
 * reaches the service only through kaydet(), and the list screen opens the editor and deletes
 * through the service. Dialog answers are queued before the call that asks, in the order of the
 * questions. The last fixture repeats the main path in a real window with mouse and keys.
 */
#include "yerlesim_test_ortami.h"
#include "arayuz/ayar/dil/yazilan_ad.h"

#include "destek/kosul_bekle.h"

namespace {

class YerlesimServisTest : public YerlesimTestOrtami {};

TEST_F(YerlesimServisTest, StoredFormReadsBackAndBadValuesReadNeutral)
{
    // 312345678900000007 is odd and lies above 2^53 = 9007199254740992, where doubles of this size
    // are 64 apart, so an id read through a double would come back changed.
    const YerlesimPtr ozel = yerlesimYap(312345678900000007, QStringLiteral("Özel"), {{1, 0, 2, 20}});
    EXPECT_EQ(ozel->toJsonText(), QStringLiteral(R"({"a":312345678900000007,"b":"Özel","c":[{"a":1,"b":0,"c":2,"d":20}]})"));
    const YerlesimData geri = YerlesimData::fromJson(nlohmann::ordered_json::parse(ozel->toJsonText().toStdString()));
    EXPECT_EQ(geri.a, 312345678900000007) << "an id above 2^53 stays exact";
    EXPECT_EQ(geri.b, ozel->b);
    EXPECT_EQ(geri.c, ozel->c);

    struct Durum {
        const char* metin;
        int64_t id;
        QString ad;
        std::vector<YerlesimAlanData> alanlar;
    };
    // Reading never rejects an object, it falls back field by field. A missing list, or a number
    // or object in its place, gives no fields, and an entry without its last value gets 0 there.
    // Values of the wrong type read as 0 or an empty name, and 1.5 reads as 0, not 1. The entry 4
    // is no object and is skipped, while the object before it keeps its 9. 18446744073709551615 is
    // above the signed 64-bit range, so that id becomes 0.
    const Durum durumlar[] = {
        {R"({"a":5,"b":"x"})", 5, QStringLiteral("x"), {}},
        {R"({"a":5,"b":"x","c":3})", 5, QStringLiteral("x"), {}},
        {R"({"a":5,"b":"x","c":{"a":1}})", 5, QStringLiteral("x"), {}},
        {R"({"a":6,"c":[{"a":1,"b":0,"c":2}]})", 6, QString(), {{1, 0, 2, 0}}},
        {R"({"a":"7","b":3,"c":[{"a":1.5,"b":null,"c":"2","d":9},4]})", 0, QString(), {{0, 0, 0, 9}}},
        {R"({"a":18446744073709551615,"b":"büyük"})", 0, QStringLiteral("büyük"), {}},
        {R"({})", 0, QString(), {}},
    };
    for (const Durum& d : durumlar) {
        SCOPED_TRACE(d.metin);
        const YerlesimData y = YerlesimData::fromJson(nlohmann::ordered_json::parse(d.metin));
        EXPECT_EQ(y.a, d.id);
        EXPECT_EQ(y.b, d.ad);
        EXPECT_EQ(y.c, d.alanlar);
        EXPECT_FALSE(y.isSecildi);
    }
}

TEST_F(YerlesimServisTest, CopiesShareNothing)
{
    const YerlesimPtr a = yerlesimYap(1, QStringLiteral("A"), {{1, 0, 1, 5}, {5, 9, 2, 10}});
    YerlesimData b;
    // Later changes to b must not reach a: setKopya() and getKopya() both have to copy the fields
    // in the list, not share them.
    b.setKopya(*a);
    b.c[0].d = 99;
    b.c[1].c = 7;
    EXPECT_EQ(a->c[0].d, 5);
    EXPECT_EQ(a->c[1].c, 2);
    YerlesimData k = a->getKopya();
    k.c.pop_back();
    EXPECT_EQ(a->c.size(), 2u);
    // By now b's fields differ from a's, yet the result is true because the ids are equal.
    EXPECT_TRUE(a->isEsit(b)) << "the same id is the same layout";
}

TEST_F(YerlesimServisTest, ListingSortsByCodeUnitsAndSkipsCorruptTexts)
{
    EXPECT_TRUE(QCoro::waitFor(servis().listele())) << "no value under the key";
    EXPECT_TRUE(servis().liste().empty());

    // The bad texts fail in three ways: broken JSON, valid JSON that is an array, and valid JSON
    // that is a plain string. Each is skipped on its own, so the layouts around it are still
    // listed and the read counts as successful.
    sakla({yerlesimYap(1, QStringLiteral("alfa"))->toJsonText(), QStringLiteral("{bozuk"),
           yerlesimYap(2, QStringLiteral("Ödev"))->toJsonText(), QStringLiteral("[1,2]"),
           yerlesimYap(3, QStringLiteral("Zeta"))->toJsonText(), QStringLiteral("\"metin\"")});
    EXPECT_TRUE(QCoro::waitFor(servis().listele()));
    // Z is U+005A, a is U+0061 and Ö is U+00D6, so Zeta comes first and Ödev last. An alphabetical
    // order that ignores case would start with alfa.
    EXPECT_EQ(yerlesimAdlari(servis().liste()), QStringList({"Zeta", "alfa", "Ödev"}));

    // The search drops outer spaces and case but compares whole names, so alf does not find alfa.
    const YerlesimPtr bulunan = servis().getirFromAd(QStringLiteral(" ALFA "));
    ASSERT_TRUE(bulunan);
    EXPECT_EQ(bulunan->a, 1);
    EXPECT_FALSE(servis().getirFromAd(QStringLiteral("alf")));
    EXPECT_EQ(servis().getirFromId(2)->b, QStringLiteral("Ödev"));
    EXPECT_FALSE(servis().getirFromId(4));

    // A stored value that is no list of texts reads as no layouts.
    ASSERT_TRUE(TercihDeposu::setString(YerlesimServis::anahtar, QStringLiteral("{\"a\":1}")));
    EXPECT_TRUE(QCoro::waitFor(servis().listele()));
    EXPECT_TRUE(servis().liste().empty());
}

TEST_F(YerlesimServisTest, AddChangeAndDelete)
{
    ASSERT_TRUE(QCoro::waitFor(servis().listele()));
    EXPECT_TRUE(QCoro::waitFor(servis().ekle(yerlesimYap(10, QStringLiteral("Bir")))));
    EXPECT_TRUE(QCoro::waitFor(servis().ekle(yerlesimYap(11, QStringLiteral("İki")))));
    EXPECT_EQ(saklananlar().size(), 2);

    // A known id is refused with the quoted name; nothing changes.
    EXPECT_FALSE(QCoro::waitFor(servis().ekle(yerlesimYap(10, QStringLiteral("Başka")))));
    EXPECT_EQ(uyarilar(), QStringList({dil().itemZatenMevcut("\"" + yazilanAd(QStringLiteral("Başka")) + "\"")}));
    EXPECT_EQ(yerlesimAdlari(servis().liste()), QStringList({"Bir", "İki"}));

    // A known id goes last, an unknown one is added.
    EXPECT_TRUE(QCoro::waitFor(servis().guncelle(yerlesimYap(10, QStringLiteral("Bir yeni"), {{2, 0, 1, 4}}))));
    // An update takes the old entry out and appends the new one, so id 10 moves from first to
    // last.
    EXPECT_EQ(yerlesimAdlari(servis().liste()), QStringList({"İki", "Bir yeni"}));
    EXPECT_TRUE(QCoro::waitFor(servis().guncelle(yerlesimYap(12, QStringLiteral("Üç")))));
    EXPECT_EQ(yerlesimAdlari(servis().liste()), QStringList({"İki", "Bir yeni", "Üç"}));
    // The store keeps the same order as the list in memory, so position 1 is the updated layout
    // with its new field.
    EXPECT_EQ(saklananlar().at(1), yerlesimYap(10, QStringLiteral("Bir yeni"), {{2, 0, 1, 4}})->toJsonText());

    // Refused: nothing goes.
    dialog().reddet();
    EXPECT_FALSE(QCoro::waitFor(servis().sil(servis().getirFromId(11))));
    EXPECT_EQ(servis().liste().size(), 3u);
    ASSERT_EQ(dialog().istekler().size(), 1u);
    EXPECT_EQ(dialog().istekler()[0].baslik, dil().uyari());
    EXPECT_EQ(dialog().istekler()[0].mesaj, dil().itemSilinecek("\"" + yazilanAd(QStringLiteral("İki")) + "\"") + QStringLiteral("\n\n") +
                                                dil().devamEtmekIstediginizdenEminMisiniz());
    EXPECT_EQ(dialog().istekler()[0].onayMetni, dil().sil());
    EXPECT_EQ(dialog().istekler()[0].iptalMetni, dil().iptal());

    // The given layout goes, and a stored one of the same id with it.
    sakla({yerlesimYap(20, QStringLiteral("Çift"))->toJsonText(), yerlesimYap(20, QStringLiteral("Çift 2"))->toJsonText(),
           yerlesimYap(21, QStringLiteral("Kalan"))->toJsonText()});
    ASSERT_TRUE(QCoro::waitFor(servis().listele()));
    dialog().kabulEt();
    EXPECT_TRUE(QCoro::waitFor(servis().sil(servis().getirFromAd(QStringLiteral("Çift")))));
    EXPECT_EQ(yerlesimAdlari(servis().liste()), QStringList({"Kalan"}));
    EXPECT_EQ(saklananlar(), QStringList({yerlesimYap(21, QStringLiteral("Kalan"))->toJsonText()}));
}

TEST_F(YerlesimServisTest, SoundsFollowTheGlobalSetting)
{
    ASSERT_TRUE(QCoro::waitFor(servis().listele()));
    ASSERT_TRUE(QCoro::waitFor(servis().ekle(yerlesimYap(1, QStringLiteral("A")))));
    ASSERT_TRUE(QCoro::waitFor(servis().guncelle(yerlesimYap(1, QStringLiteral("B")))));
    dialog().kabulEt();
    ASSERT_TRUE(QCoro::waitFor(servis().sil(servis().getirFromId(1))));
    kosulGerceklesene([&] { return sesSayisi("silindi") == 1; }, 5000);
    EXPECT_EQ(sesSayisi("olumlu"), 2);
    EXPECT_EQ(sesSayisi("silindi"), 1);

    GenelAyar::inst().ayarServis().setSesliBildirim(1);
    ASSERT_TRUE(QCoro::waitFor(servis().ekle(yerlesimYap(2, QStringLiteral("C")))));
    dialog().kabulEt();
    ASSERT_TRUE(QCoro::waitFor(servis().sil(servis().getirFromId(2))));
    // The setting 1 silences both sounds. Emptying the queue before counting gives a sound sent by
    // mistake time to arrive, so the unchanged counts prove something.
    kuyrukBosalana();
    EXPECT_EQ(sesSayisi("olumlu"), 2);
    EXPECT_EQ(sesSayisi("silindi"), 1);
}

TEST_F(YerlesimServisTest, FailedWriteKeepsTheChangeInMemory)
{
    sakla({yerlesimYap(1, QStringLiteral("Eski"))->toJsonText()});
    ASSERT_TRUE(QCoro::waitFor(servis().listele()));
    yazmaHatasi();
    // The failed write gives false, but the new layout stays in the service's list while the store
    // keeps its one old text.
    EXPECT_FALSE(QCoro::waitFor(servis().ekle(yerlesimYap(2, QStringLiteral("Yeni")))));
    EXPECT_EQ(yerlesimAdlari(servis().liste()), QStringList({"Eski", "Yeni"}));
    EXPECT_EQ(saklananlar().size(), 1);
    yazmaHatasiniKaldir();
    // The update leaves layout 1 as it was and serves only to trigger a write. A write stores the
    // whole list, so layout 2 is saved along with it.
    EXPECT_TRUE(QCoro::waitFor(servis().guncelle(yerlesimYap(1, QStringLiteral("Eski")))));
    EXPECT_EQ(saklananlar().size(), 2) << "the next write stores the kept change";
}

TEST_F(YerlesimServisTest, AChangeBeforeAnyReadKeepsTheStoredLayouts)
{
    sakla({yerlesimYap(1, QStringLiteral("Kayıtlı"))->toJsonText()});
    // The service now has no list in memory. ekle() has to read the store before it adds, or its
    // write would replace the stored layout with the new one alone.
    servis().bellegiBosalt();
    ASSERT_TRUE(QCoro::waitFor(servis().ekle(yerlesimYap(2, QStringLiteral("Yeni")))));
    EXPECT_EQ(saklananlar().size(), 2);
}

TEST_F(YerlesimServisTest, StringListPairOfThePreferences)
{
    ASSERT_TRUE(TercihDeposu::setStringList(QStringLiteral("liste"), {QStringLiteral("a"), QStringLiteral("\"b\"")}));
    EXPECT_EQ(TercihDeposu::getString(QStringLiteral("liste")).value_or(QString()), QStringLiteral(R"(["a","\"b\""])"));
    EXPECT_EQ(TercihDeposu::getStringList(QStringLiteral("liste")), QStringList({"a", "\"b\""}));
    // A missing key gives no value at all, and so does the broken text below, while a list with
    // foreign items keeps its texts: 1 and null are dropped.
    EXPECT_FALSE(TercihDeposu::getStringList(QStringLiteral("yok")));
    ASSERT_TRUE(TercihDeposu::setString(QStringLiteral("karisik"), QStringLiteral(R"(["a",1,null,"b"])")));
    EXPECT_EQ(TercihDeposu::getStringList(QStringLiteral("karisik")), QStringList({"a", "b"}));
    ASSERT_TRUE(TercihDeposu::setString(QStringLiteral("bozuk"), QStringLiteral("[\"a\"")));
    EXPECT_FALSE(TercihDeposu::getStringList(QStringLiteral("bozuk")));
}

class YerlesimEditTest : public YerlesimTestOrtami {
protected:
    QStringList basliklar(const YerlesimEditController& c) const
    {
        QStringList s;
        for (const YerlesimAlanData& a : c.calisan()->c)
            s << c.getAlanAdi(a);
        return s;
    }
};

TEST_F(YerlesimEditTest, NewLayoutFollowsTheForm)
{
    // The nets fixture's course form, with a third answers field of a course the exam lacks.
    OptikFormAlanEntity ucuncu = kagitServis->cevapServis->optikForm.alanlar.back();
    // No course of the exam has this number. The field is added before editorAc(), as the working
    // layout is built from the form at opening.
    ucuncu.d = 987654321;
    kagitServis->cevapServis->optikForm.alanlar.push_back(ucuncu);
    auto* e = editorAc();
    ASSERT_TRUE(e);
    YerlesimEditController* c = e->c();
    EXPECT_FALSE(c->isGuncelleme());
    EXPECT_GT(c->calisan()->a, 0);
    ASSERT_EQ(c->calisan()->c.size(), 7u);
    // Four fixed rows come first, then one row of kind 5 for each answers field with its course
    // id: 4 + 3 = 7. Order and width start at 0.
    const std::vector<YerlesimAlanData> beklenen = {{1, 0, 0, 0}, {2, 0, 0, 0}, {3, 0, 0, 0}, {4, 0, 0, 0},
                                                    {5, fixture.matematikId, 0, 0}, {5, fixture.turkceId, 0, 0},
                                                    {5, 987654321, 0, 0}};
    EXPECT_EQ(c->calisan()->c, beklenen);
    // Answers rows take the name of their course. The last one's course cannot be found, so it
    // gets the text for a deleted item.
    EXPECT_EQ(basliklar(*c), QStringList({dil().adSoyad(), dil().ogrenciNumara(), Dil::inst().sinif(),
                                          Dil::inst().kitapcikTuru(), "Matematik", "Türkçe",
                                          dil().itemSilindi(Dil::inst().ders())}));
    ASSERT_EQ(e->alanBasliklari().size(), 7u);
    EXPECT_EQ(e->alanBasliklari()[4]->text(), QStringLiteral("Matematik"));
    EXPECT_EQ(e->siralamaAlanlari()[0]->text(), QStringLiteral("0"));
    EXPECT_EQ(e->baslik()->text(), StringExtension::kelimelerinIlkHarfiniBuyut(dil().yeniItem(dil().yerlesim())));

    // A general form: one answers field for the whole form.
    const int64_t okul = okulEkle(QStringLiteral("Genel Okul"));
    OptikFormEntity f;
    f.c = QStringLiteral("Genel");
    f.f = 1;
    OptikFormAlanEntity a;
    a.m = 5;
    a.e = 1;
    a.f = 20;
    a.h = QStringLiteral("ABCDE");
    f.alanlar.push_back(a);
    ASSERT_TRUE(Veritabani::inst().optikForm().ekle(f));
    auto s = sinavEkle(okul, f.a);
    s->h = 20;
    ASSERT_TRUE(Veritabani::inst().sinav().guncelle(*s));
    auto genel = std::make_shared<KagitServis>();
    ASSERT_TRUE(QCoro::waitFor(genel->setSinav(s)));
    auto* g = editorAc(nullptr, genel);
    ASSERT_TRUE(g);
    // A form without courses gives a single answers row with course id 0, so 4 + 1 = 5 rows, and
    // getAlanAdi() then returns the general answers heading.
    const std::vector<YerlesimAlanData> bes = {{1, 0, 0, 0}, {2, 0, 0, 0}, {3, 0, 0, 0}, {4, 0, 0, 0}, {5, 0, 0, 0}};
    EXPECT_EQ(g->c()->calisan()->c, bes);
    EXPECT_EQ(basliklar(*g->c()).back(), Dil::inst().cevaplar());
    EXPECT_EQ(g->c()->getAlanAdi({9, 0, 0, 0}), dil().tanimsiz());
}

TEST_F(YerlesimEditTest, Validation)
{
    ASSERT_TRUE(QCoro::waitFor(servis().listele()));
    ASSERT_TRUE(QCoro::waitFor(servis().ekle(yerlesimYap(5, QStringLiteral("alfa")))));
    auto* e = editorAc();
    ASSERT_TRUE(e);
    YerlesimEditController* c = e->c();
    const QString doldurun = dil().gerekliAlanlariDoldurunuz();

    struct Durum {
        QString ad;
        QString uyari;  // empty: saved
    };
    // The rows build on each other, as a saved layout stays in the list for the next ones. The
    // empty name is refused, yet three spaces are saved, since the required check takes the name
    // as typed. Two spaces then clash with the three: the duplicate check drops outer spaces and
    // case, which leaves both empty. By the same rule both spellings of alfa clash with the layout
    // added above.
    const Durum durumlar[] = {
        {QString(), doldurun},
        {QStringLiteral("   "), QString()},
        {QStringLiteral("  "), dil().itemZatenMevcut(yazilanAd(QStringLiteral("  ")))},
        {QStringLiteral(" ALFA "), dil().itemZatenMevcut(yazilanAd(QStringLiteral(" ALFA ")))},
        {QStringLiteral("Alfa"), dil().itemZatenMevcut(yazilanAd(QStringLiteral("Alfa")))},
        {QStringLiteral("Beta"), QString()},
    };
    for (const Durum& d : durumlar) {
        SCOPED_TRACE(d.ad.toStdString());
        ekran->bildirimler.clear();
        c->onAdDegisti(d.ad);
        const size_t once = servis().liste().size();
        QCoro::waitFor(c->kaydet());
        if (d.uyari.isEmpty()) {
            EXPECT_TRUE(uyarilar().isEmpty()) << uyarilar().join('|').toStdString();
            EXPECT_EQ(servis().liste().size(), once + 1);
            EXPECT_EQ(servis().liste().back()->b, d.ad) << "stored as typed";
        } else {
            EXPECT_EQ(uyarilar(), QStringList({d.uyari}));
            EXPECT_EQ(servis().liste().size(), once);
        }
    }

    // Widths: above 10,000 refused; a text no 64-bit number holds stores 0.
    EXPECT_EQ(YerlesimEditController::genislikHatasi(QStringLiteral("10001")), dil().itemGecersiz(dil().genislik()));
    EXPECT_EQ(YerlesimEditController::genislikHatasi(QStringLiteral("10000")), QString());
    EXPECT_EQ(YerlesimEditController::genislikHatasi(QString()), dil().bosBirakmayiniz());
    EXPECT_EQ(YerlesimEditController::siralamaHatasi(QString()), dil().bosBirakmayiniz());
    // The name is valid and new, so the width alone stops the save. kaydet() then gives the
    // general message about required fields, not the width's own.
    c->onAdDegisti(QStringLiteral("Gamma"));
    c->onGenislikDegisti(0, QStringLiteral("10001"));
    ekran->bildirimler.clear();
    QCoro::waitFor(c->kaydet());
    EXPECT_EQ(uyarilar(), QStringList({doldurun}));
    c->onGenislikDegisti(0, QString());
    ekran->bildirimler.clear();
    QCoro::waitFor(c->kaydet());
    EXPECT_EQ(uyarilar(), QStringList({doldurun})) << "an empty width";
    // These 25 digits exceed the 64-bit limit of 9223372036854775807, so the width becomes 0. As 0
    // is within the range, the save goes through instead of being refused like 10001.
    c->onGenislikDegisti(0, QStringLiteral("1234567890123456789012345"));
    c->onSiralamaDegisti(1, QStringLiteral("3"));
    c->onGenislikDegisti(1, QStringLiteral("12"));
    EXPECT_EQ(c->calisan()->c[0].d, 0);
    QCoro::waitFor(c->kaydet());
    const YerlesimPtr gamma = servis().getirFromAd(QStringLiteral("Gamma"));
    ASSERT_TRUE(gamma);
    EXPECT_EQ(gamma->c[0].d, 0);
    EXPECT_EQ(gamma->c[1].c, 3);
    EXPECT_EQ(gamma->c[1].d, 12);
    EXPECT_EQ(c->eklenenler.size(), 3u);
    // A save in add mode leaves the editor open and starts a new working layout, so the id, the
    // name, the fields and the shown rows all have to change with it.
    EXPECT_NE(c->calisan()->a, gamma->a) << "the next layout has a new id";
    EXPECT_TRUE(c->adMetni.isEmpty());
    EXPECT_EQ(c->calisan()->c[1].d, 0);
    EXPECT_EQ(e->siralamaAlanlari()[1]->text(), QStringLiteral("0")) << "the rows show the new layout";

    // Change mode: the own name passes, in another case too.
    c->onKapat();
    auto* d = editorAc(servis().getirFromAd(QStringLiteral("alfa")));
    ASSERT_TRUE(d);
    EXPECT_TRUE(d->c()->isGuncelleme());
    EXPECT_EQ(d->adAlani()->text(), QStringLiteral("alfa"));
    // Without case and outer spaces this equals the layout's own name, so the duplicate check has
    // to leave out the layout being changed. It is stored as typed, with the leading space.
    d->c()->onAdDegisti(QStringLiteral(" Alfa"));
    ekran->bildirimler.clear();
    QCoro::waitFor(d->c()->kaydet());
    EXPECT_TRUE(uyarilar().isEmpty());
    EXPECT_EQ(olumlular(), QStringList({dil().itemGuncellendi(dil().yerlesim())}));
    EXPECT_EQ(servis().getirFromId(5)->b, QStringLiteral(" Alfa"));
}

TEST_F(YerlesimEditTest, WithoutADeviceNumberNothingIsSaved)
{
    // The source is set before editorAc() because the id is made at opening. Device number 0
    // leaves the id at 0, and kaydet() then adds nothing, neither in memory nor in the store.
    UniqIdHelper::setCihazNoKaynagi([] { return int64_t(0); });
    auto* e = editorAc();
    ASSERT_TRUE(e);
    EXPECT_EQ(e->c()->calisan()->a, 0);
    e->c()->onAdDegisti(QStringLiteral("Kimliksiz"));
    ekran->bildirimler.clear();
    QCoro::waitFor(e->c()->kaydet());
    EXPECT_TRUE(uyarilar().contains(dil().itemEklenemedi(dil().yerlesim())));
    EXPECT_TRUE(servis().liste().empty());
    EXPECT_TRUE(saklananlar().isEmpty());
    // The source is static, so it has to be put back for the tests that follow.
    UniqIdHelper::setCihazNoKaynagi([] { return int64_t(7); });
}

class YerlesimListeTest : public YerlesimTestOrtami {};

TEST_F(YerlesimListeTest, AddTwoInOneVisitSearchAndCloseWithoutSaving)
{
    sakla({yerlesimYap(1, QStringLiteral("beta"), {{1, 0, 1, 30}})->toJsonText(),
           yerlesimYap(2, QStringLiteral("Alfa"))->toJsonText()});
    auto* l = listeAc();
    ASSERT_TRUE(l);
    YerlesimListeController* c = l->c();
    EXPECT_EQ(satirlar(*c), QStringList({"Alfa", "beta"}));
    EXPECT_EQ(l->baslik()->text(), dil().yerlesim() + QStringLiteral(" (2)"));

    // The task ends only when the editor closes, so it is kept and not awaited; waiting here would
    // block the test before it could use the editor.
    auto ekle = c->onEkleEkrani();
    Q_UNUSED(ekle);
    YerlesimEditEkran* e = nullptr;
    kosulGerceklesene([&] { return (e = qobject_cast<YerlesimEditEkran*>(ekran->nav.mevcut())) != nullptr; }, 10000);
    ASSERT_TRUE(e);
    hazirBekle(e);
    for (const QString& ad : {QStringLiteral("Yeni 1"), QStringLiteral("Yeni 2")}) {
        e->c()->onAdDegisti(ad);
        QCoro::waitFor(e->c()->kaydet());
    }
    e->c()->onKapat();
    bekle(l->liste()->state(), 60);
    EXPECT_EQ(ekran->nav.mevcut(), l);
    // Layouts added in this visit stand on top in the order they were saved, outside the sorting:
    // by code units Alfa would come before Yeni 1.
    EXPECT_EQ(satirlar(*c), QStringList({"Yeni 1", "Yeni 2", "Alfa", "beta"}));
    QCoro::waitFor(c->onTextDegisti(QStringLiteral("yeni")));
    bekle(l->liste()->state(), 80);
    EXPECT_EQ(satirlar(*c), QStringList({"Yeni 1", "Yeni 2"}));
    QCoro::waitFor(c->onTextDegisti(QString()));
    bekle(l->liste()->state());

    // Widths changed and the editor closed without saving: nothing stored changes.
    const YerlesimPtr beta = c->yerlesimler.front()->b == QStringLiteral("beta") ? c->yerlesimler.front()
                                                                                    : servis().getirFromId(1);
    auto gt = c->onGuncelleEkrani(beta);
    Q_UNUSED(gt);
    YerlesimEditEkran* g = nullptr;
    kosulGerceklesene([&] { return (g = qobject_cast<YerlesimEditEkran*>(ekran->nav.mevcut())) != nullptr; }, 10000);
    ASSERT_TRUE(g);
    hazirBekle(g);
    EXPECT_EQ(g->baslik()->text(), QStringLiteral("beta"));
    // This changes the editor's working copy from 30 to 99; beta itself must not follow.
    g->c()->onGenislikDegisti(0, QStringLiteral("99"));
    // The typed width asks first; discarded, the editor goes.
    const size_t oncekiSorular = dialog().istekler().size();
    dialog().kabulEt();
    g->c()->onKapat();
    ASSERT_EQ(dialog().istekler().size(), oncekiSorular + 1);
    EXPECT_EQ(dialog().istekler().back().onayMetni, DilGenel::inst().degisiklikleriAt());
    bekle(l->liste()->state());
    EXPECT_EQ(ekran->nav.mevcut(), l);
    EXPECT_EQ(beta->c[0].d, 30);
    // Deleting asks twice, once for the whole request and once for the layout itself, so two
    // answers are needed.
    dialog().kabulEt();
    dialog().kabulEt();
    QCoro::waitFor(c->onSil(servis().getirFromAd(QStringLiteral("Alfa"))));
    bekle(l->liste()->state());
    // The deletion wrote the list again, so a 99 that had leaked into it would now be stored.
    // Reading anew checks the stored width, not the one in memory.
    QCoro::waitFor(servis().listele());
    EXPECT_EQ(servis().getirFromId(1)->c[0].d, 30);
    QCoro::waitFor(c->onTextDegisti(QStringLiteral("alfa")));
    bekle(l->liste()->state());
    EXPECT_TRUE(satirlar(*c).isEmpty()) << "a deleted layout is found by no later search";
}

TEST_F(YerlesimListeTest, DeletingSeveralReportsWhatWent)
{
    sakla({yerlesimYap(1, QStringLiteral("A"))->toJsonText(), yerlesimYap(2, QStringLiteral("B"))->toJsonText(),
           yerlesimYap(3, QStringLiteral("C"))->toJsonText()});
    auto* l = listeAc();
    ASSERT_TRUE(l);
    YerlesimListeController* c = l->c();
    // The long press starts the selection with the first row; from then on a click adds a row to
    // it.
    QCoro::waitFor(c->onItemUzunTiklandi(c->liste()[0]));
    QCoro::waitFor(c->onItemTiklandi(c->liste()[1]));
    QCoro::waitFor(c->onItemTiklandi(c->liste()[2]));
    EXPECT_EQ(c->secilenSayisi(), 3);
    EXPECT_EQ(l->baslik()->text(), QStringLiteral("3"));

    // Once for all three, then once each; B refused in its own dialog stays.
    dialog().kabulEt();
    dialog().kabulEt();
    dialog().reddet();
    dialog().kabulEt();
    QCoro::waitFor(c->onSilToplu(c->secilenler()));
    bekle(l->liste()->state());
    ASSERT_EQ(dialog().istekler().size(), 4u);
    EXPECT_EQ(dialog().istekler()[0].mesaj, dil().adetItemSilinecek(3, dil().yerlesim()) + QStringLiteral(". ") +
                                                dil().devamEtmekIstediginizdenEminMisiniz());
    EXPECT_EQ(satirlar(*c), QStringList({"B"}));
    EXPECT_EQ(kuyruk, QStringList({dil().silindi()}));
    EXPECT_FALSE(c->secimModu());
    EXPECT_EQ(saklananlar().size(), 1);

    // Every per-layout dialog refused: nothing to tell.
    kuyruk.clear();
    dialog().kabulEt();
    dialog().reddet();
    QCoro::waitFor(c->onSil(c->liste()[0]));
    EXPECT_TRUE(kuyruk.isEmpty());
    EXPECT_TRUE(uyarilar().isEmpty());

    // A failed write: the row stays and the failure is told, not a deletion.
    yazmaHatasi();
    dialog().kabulEt();
    dialog().kabulEt();
    QCoro::waitFor(c->onSil(c->liste()[0]));
    bekle(l->liste()->state());
    EXPECT_EQ(satirlar(*c), QStringList({"B"}));
    EXPECT_TRUE(kuyruk.isEmpty());
    EXPECT_EQ(uyarilar(), QStringList({dil().silinemedi()}));
    yazmaHatasiniKaldir();

    // Nothing selected: nothing asked.
    const size_t sorulan = dialog().istekler().size();
    QCoro::waitFor(c->onSilToplu({}));
    EXPECT_EQ(dialog().istekler().size(), sorulan);
}

// Both screens in a real top-level window, by their routes and with real input.
class YerlesimPencereTest : public YerlesimTestOrtami {
protected:
    // The base SetUp() comes first because it provides ekran. Then nav gets the window's container
    // in place of the test one, and the window has to be shown and active before the screens open,
    // as hasFocus() is true only in an active window.
    void SetUp() override
    {
        YerlesimTestOrtami::SetUp();
        ekran->nav.setKap(kok.kap());
        kok.resize(1000, 700);
        kok.show();
        kok.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&kok));
        ekran->bosEkranAc();
    }
    void TearDown() override
    {
        // The screens are removed while nav still has the window's container, and nav goes back to
        // ekran's own one before the base tears down. kok is destroyed with this class, so nav
        // must not be left holding its container.
        ekran->nav.temizle();
        ekran->nav.setKap(&ekran->kap);
        YerlesimTestOrtami::TearDown();
    }
    UygulamaKoku kok;
};

TEST_F(YerlesimPencereTest, ListAndEditorByRouteWithRealInput)
{
    auto* l = listeAc();
    ASSERT_TRUE(l);
    EXPECT_TRUE(l->isVisible());
    auto* ekle = l->findChild<QToolButton*>(QStringLiteral("ekle"));
    ASSERT_TRUE(ekle);
    EXPECT_FALSE(ekle->accessibleName().isEmpty());
    QTest::mouseClick(ekle, Qt::LeftButton);
    YerlesimEditEkran* e = nullptr;
    kosulGerceklesene([&] { return (e = qobject_cast<YerlesimEditEkran*>(ekran->nav.mevcut())) != nullptr; }, 10000);
    ASSERT_TRUE(e);
    hazirBekle(e);
    EXPECT_TRUE(e->isVisible());
    ASSERT_EQ(e->genislikAlanlari().size(), 6u);
    QTest::keyClicks(e->adAlani(), QStringLiteral("Okuyucu"));
    e->genislikAlanlari()[0]->selectAll();
    QTest::keyClicks(e->genislikAlanlari()[0], QStringLiteral("10001"));
    EXPECT_EQ(e->genislikMesajlari()[0]->text(), dil().itemGecersiz(dil().genislik()));
    QTest::keyClicks(e->genislikAlanlari()[1], QStringLiteral("-x"));
    EXPECT_EQ(e->genislikAlanlari()[1]->text(), QStringLiteral("0")) << "digits only";
    e->genislikAlanlari()[0]->selectAll();
    QTest::keyClicks(e->genislikAlanlari()[0], QStringLiteral("25"));
    EXPECT_TRUE(e->genislikMesajlari()[0]->text().isEmpty());
    QTest::mouseClick(e->findChild<QToolButton*>(QStringLiteral("kaydet")), Qt::LeftButton);
    // Saving may run on after the click, so both signs of its end are waited for: the empty name
    // and the focus back on it.
    kosulGerceklesene([&] { return e->adAlani()->text().isEmpty() && e->adAlani()->hasFocus(); }, 10000);
    EXPECT_TRUE(e->adAlani()->text().isEmpty()) << "the form empties for the next layout";
    EXPECT_TRUE(e->adAlani()->hasFocus()) << "typing starts again at the name";
    // The save emptied the form, so Escape closes the editor without the question about discarding
    // changes, and no answer is queued for one.
    QTest::keyClick(e, Qt::Key_Escape);
    bekle(l->liste()->state());
    EXPECT_EQ(ekran->nav.mevcut(), l);
    EXPECT_EQ(satirlar(*l->c()), QStringList({"Okuyucu"}));
    EXPECT_EQ(servis().getirFromAd(QStringLiteral("okuyucu"))->c[0].d, 25);
    QTest::keyClick(l, Qt::Key_Escape);
    kosulGerceklesene([&] { return ekran->nav.mevcut() != l; }, 10000);
    EXPECT_NE(ekran->nav.mevcut(), l);
}

}  // namespace
