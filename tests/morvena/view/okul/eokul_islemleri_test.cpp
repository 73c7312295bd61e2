#include "arayuz/core/yon_helper.h"
#include "morvena/view/ogrenci/eokul_islemleri.h"

#include "arayuz/core/zaman_helper.h"
#include "arayuz/io/servis/kullanici/oturum_deposu.h"
#include "arayuz/motor/gozlenebilir.h"
#include "arayuz/motor/kanal_adlari.h"
#include "eokul/onbellek/onbellek_helper.h"
#include "eokul/sonuc/eokul_sonuc_data.h"
#include "eokul/view/eokul_helper.h"
#include "morvena/view/ogrenci/ogrenci_liste_controller.h"
#include "morvena/view/ogrenci/puanlari_eokula_aktar_ekran.h"

#include "arayuz/io/servis/servis_yerel.h"
#include "arayuz/widget/kok/uygulama_koku.h"
#include "eokul/eokul_ayar.h"
#include "eokul/eokul_oturum.h"
#include "eokul/view/bilgisayardan/bilgisayardan_ekran.h"
#include "eokul/view/eokul_rotalari.h"
#include "eokul/view/otomatik/bilgi_alici_ekran.h"
#include "morvena/view/ana/ana_rotalari.h"
#include "morvena/view/ogrenci/ogrenci_liste_ekran.h"
#include "morvenamodel/model/okul/okul_db_tablo.h"

#include "destek/kosul_bekle.h"
#include "destek/sahte_eokul.h"
#include "arayuz/widget/liste_ekran_parcalari.h"

#include "okul_test_ortami.h"

#include <QEventLoop>
#include <QMenu>
#include <QPushButton>

#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <map>
#include <optional>

namespace {

// Stands in for the e-Okul page reader: fills the result it is handed, then closes.
class EokulIslemleriSahteAlici : public ControllerBase {
public:
    // Static because the navigation builds the screen through a factory, so a test has no instance
    // to set it on. The lambdas put here capture test locals by reference, so each test that sets
    // it also empties it at the end.
    static inline std::function<void(eokul::EokulSonucData&)> doldur;

protected:
    void onReady() override
    {
        // The result is filled in place through the pointer in the argument; the pop below hands
        // nothing back, so this is the only way the students reach the opener.
        if (const auto* a = argumentAs<eokul::BilgiAliciControllerArgument>())
            if (doldur)
                doldur(*a->eokulSonucData);
        // Posted to the event loop so that the screen is not closed from inside its own ready
        // step.
        QTimer::singleShot(0, [] { Navigasyon::instance().pop(); });
    }
};

class EokulIslemleriSahteAliciEkran : public EkranBase {
public:
    EokulIslemleriSahteAliciEkran() { controllerAta(std::make_unique<EokulIslemleriSahteAlici>()); }
};

class EokulIslemleriTest : public OkulTestOrtami {
protected:
    // The phone and the photo are optional, so "not received" (nullopt) differs from "received but
    // empty" (QString()). Class 9 and branch A are fixed for every student, which is where the
    // expected "9A" comes from.
    static eokul::OgrenciPtr gelen(int numara, const QString& ad, std::optional<QString> anne = std::nullopt,
                                   std::optional<QByteArray> resim = std::nullopt)
    {
        auto o = std::make_shared<eokul::OgrenciData>();
        o->numara = numara;
        o->ad = ad;
        o->sinif = 9;
        o->sube = QStringLiteral("A");
        o->anneTelefon = std::move(anne);
        o->resim = std::move(resim);
        return o;
    }
    // The name is passed on as given, with its spaces and letter case, because trimming and
    // matching are what the tests check.
    static eokul::OkulPtr gelenOkul(const QString& ad, std::vector<eokul::OgrenciPtr> ogrenciler)
    {
        auto o = std::make_shared<eokul::OkulData>(ad);
        o->ogrenciler = std::move(ogrenciler);
        return o;
    }
    // ogrencileriHazirla has to come first: it loads the stored schools and students that
    // sonucuKaydet compares with. A new EokulIslemleri for each call means each call compares with
    // the database as it stands then. The wait blocks until the coroutine ends, so the answers
    // must already be queued.
    bool kaydet(const eokul::EokulSonucData& sonuc)
    {
        EokulIslemleri islemleri;
        islemleri.ogrencileriHazirla();
        auto t = islemleri.sonucuKaydet(sonuc);
        return QCoro::waitFor(t);
    }
    // Gives the first match only. Where two students of a school share a number, the test has to
    // go through the list itself.
    static std::optional<OgrenciEntity> numarali(int64_t okul, int64_t numara)
    {
        for (const OgrenciEntity& o : vt().ogrenci().listeleFromOkul(okul))
            if (o.e == numara)
                return o;
        return std::nullopt;
    }
    QStringList hatalar() const
    {
        QStringList s;
        for (const auto& [tur, metin] : ekran->bildirimler)
            if (tur == ServisBildirim::Tur::hata)
                s << metin;
        return s;
    }
};

// Stored: "Atatürk Lisesi" with 1 (all fields), 2 and 3; "Diğer" with 10. Received for " ATATÜRK lisesi ":
// 1 without mother's phone or photo, 2 with both, 10 (known only in the other school).
TEST_F(EokulIslemleriTest, AnImportMatchesSchoolsByNameAndStudentsByNumber)
{
    // Only an accepted question deletes. "No" and a dismissed dialog both keep the missing
    // student, while the adds and updates are stored in all three cases.
    struct Durum {
        const char* ad;
        int cevap;  // 0 Sil, 1 Hayır, 2 dismissed
        bool silinir;
    } const durumlar[] = {{"Sil", 0, true}, {"Hayır", 1, false}, {"dismissed", 2, false}};
    for (const Durum& d : durumlar) {
        SCOPED_TRACE(d.ad);
        // The cases share one fixture, so the tables are emptied and the dialog replaced;
        // otherwise the request count below would include the earlier cases.
        vt().okul().hepsiniSil();
        vt().ogrenci().hepsiniSil();
        ekran->yeniDialog();
        OkulEntity okul = okulEkle(QStringLiteral("Atatürk Lisesi"));
        OkulEntity diger = okulEkle(QStringLiteral("Diğer"));
        OgrenciEntity bir;
        bir.c = okul.a;
        bir.e = 1;
        bir.d = QStringLiteral("Ali");
        bir.g = QStringLiteral("5551112233");
        bir.k = QStringLiteral("5559998877");
        bir.l = QStringLiteral("ali@okul.test");
        bir.m = 5;
        bir.n = 7;
        bir.resim = QByteArray("eski");
        ASSERT_TRUE(vt().ogrenci().ekle(bir));
        ogrenciEkle(okul.a, 2, QStringLiteral("Veli"));
        ogrenciEkle(okul.a, 3, QStringLiteral("Can"));
        // The same number is received for the first school. Numbers are matched within a school,
        // so this student must stay as it is while a new 10 is added to the other school.
        ogrenciEkle(diger.a, 10, QStringLiteral("Başka"));

        eokul::EokulSonucData sonuc;
        // Spaces and letter case differ from the stored name and must still match. Student 1 comes
        // with an empty phone, not a missing one, which must not wipe the stored phone. Student 3
        // is left out, so it is the one to ask about.
        sonuc.okullar.push_back(gelenOkul(QStringLiteral("  ATATÜRK lisesi "),
                                          {gelen(1, QStringLiteral("Ali Yılmaz"), QString()),
                                           gelen(2, QStringLiteral("Veli Kaya"), QStringLiteral("5552223344"),
                                                 QByteArray("yeni")),
                                           gelen(10, QStringLiteral("Ece"))}));
        if (d.cevap == 0)
            dialog().kabulEt();
        else if (d.cevap == 1)
            dialog().olumsuzBas();
        else
            dialog().reddet();
        EXPECT_TRUE(kaydet(sonuc));

        // One question per school, not per student. Its title is the stored spelling of the name,
        // and its count is 1 because of the stored 1, 2 and 3 only 3 was not received.
        ASSERT_EQ(dialog().istekler().size(), 1u);
        EXPECT_EQ(dialog().istekler()[0].baslik, QStringLiteral("Atatürk Lisesi"));
        EXPECT_EQ(dialog().istekler()[0].mesaj, dil().adetItemYeniListedeBulunmuyorSilmekIstermisiniz(1, dil().ogrenci()));
        const auto okullar = vt().okul().listele(false);
        // Still two schools: the match wrote into the stored one instead of adding a third.
        ASSERT_EQ(okullar.size(), 2u);
        EXPECT_EQ(okullar[0].c, QStringLiteral("Atatürk Lisesi"));

        // Student 1 is updated in place. The name and class take the received values; whatever
        // came empty or not at all keeps its stored value.
        auto g1 = numarali(okul.a, 1);
        ASSERT_TRUE(g1);
        EXPECT_EQ(g1->a, bir.a);
        EXPECT_EQ(g1->d, QStringLiteral("Ali Yılmaz"));
        EXPECT_EQ(g1->f, QStringLiteral("9A"));
        EXPECT_EQ(g1->g, QStringLiteral("5551112233"));
        EXPECT_EQ(g1->k, QStringLiteral("5559998877"));
        EXPECT_EQ(g1->l, QStringLiteral("ali@okul.test"));
        EXPECT_EQ(g1->m, 5);
        EXPECT_EQ(g1->n, 7);
        EXPECT_EQ(g1->resim, QByteArray("eski"));
        // Student 2 had neither phone nor photo, so here the received values are taken over.
        auto g2 = numarali(okul.a, 2);
        ASSERT_TRUE(g2);
        EXPECT_EQ(g2->g, QStringLiteral("5552223344"));
        EXPECT_EQ(g2->resim, QByteArray("yeni"));
        auto yeni = numarali(okul.a, 10);
        ASSERT_TRUE(yeni);
        EXPECT_EQ(yeni->d, QStringLiteral("Ece"));
        EXPECT_TRUE(numarali(diger.a, 10));
        EXPECT_EQ(numarali(okul.a, 3).has_value(), !d.silinir);
    }
}

TEST_F(EokulIslemleriTest, NamesMatchTrimmedAndLowerCasedWithoutTurkishRules)
{
    okulEkle(QStringLiteral("IŞIK"));
    EokulIslemleri islemleri;
    // The lookup goes over the loaded schools, so without this call there would be nothing to
    // find.
    islemleri.ogrencileriHazirla();
    EXPECT_NE(islemleri._getOkulFromAd(QStringLiteral(" işik ")), nullptr);
    EXPECT_EQ(islemleri._getOkulFromAd(QStringLiteral("Işık")), nullptr);
}

TEST_F(EokulIslemleriTest, ANewSchoolIsStoredWithItsStudentsAndNoQuestion)
{
    OkulEntity okul = okulEkle(QStringLiteral("Eski"));
    ogrenciEkle(okul.a, 1, QStringLiteral("Ali"));
    eokul::EokulSonucData sonuc;
    // The stored school is received complete, so nobody is missing. The new school has no stored
    // students that could be missing. Neither gives a reason to ask, and no answer is queued.
    sonuc.okullar.push_back(gelenOkul(QStringLiteral("Eski"), {gelen(1, QStringLiteral("Ali"))}));
    sonuc.okullar.push_back(gelenOkul(QStringLiteral(" Yeni Okul "), {gelen(1, QStringLiteral("Ece")), gelen(2, QStringLiteral("Efe"))}));
    EXPECT_TRUE(kaydet(sonuc));
    EXPECT_TRUE(dialog().istekler().empty());
    const auto okullar = vt().okul().listele(true);
    ASSERT_EQ(okullar.size(), 2u);
    // Stored without the surrounding spaces, so the trimming applies to what is written as well as
    // to the comparison.
    EXPECT_EQ(okullar[1].c, QStringLiteral("Yeni Okul"));
    ASSERT_EQ(okullar[1].ogrenciler.size(), 2u);
    EXPECT_EQ(okullar[1].ogrenciler[0].c, okullar[1].a);
}

// What a run may store by the way it ended.
TEST_F(EokulIslemleriTest, TheRunsStateDecidesWhatIsStored)
{
    using T = eokul::EokulSonucData::Tamamlanma;
    // The last four flags are the expectations: the value kaydet returns, whether students are
    // stored, whether deletion is asked about, and whether the incomplete-import warning appears.
    // An absent student means something only when the list is whole, so just the complete,
    // unfiltered run asks. An interrupted run still stores what it got, but warns.
    struct Durum {
        const char* ad;
        bool iptal;
        T tamamlanma;
        bool filtreli;
        bool sonuc;
        bool saklar;
        bool sorar;
        bool uyarir;
    } const durumlar[] = {
        {"cancelled", true, T::tamamlandi, false, false, false, false, false},
        {"unexpected", false, T::beklenmedik, false, false, false, false, false},
        {"interrupted", false, T::yarimKaldi, false, true, true, false, true},
        {"filtered", false, T::tamamlandi, true, true, true, false, false},
        {"complete", false, T::tamamlandi, false, true, true, true, false},
    };
    for (const Durum& d : durumlar) {
        SCOPED_TRACE(d.ad);
        vt().okul().hepsiniSil();
        vt().ogrenci().hepsiniSil();
        ekran->yeniDialog();
        ekran->bildirimler.clear();
        OkulEntity okul = okulEkle(QStringLiteral("Okul"));
        ogrenciEkle(okul.a, 1, QStringLiteral("Ali"));
        ogrenciEkle(okul.a, 2, QStringLiteral("Kalan"));
        eokul::EokulSonucData sonuc;
        sonuc.isIptal = d.iptal;
        sonuc.tamamlanma = d.tamamlanma;
        sonuc.isFiltreli = d.filtreli;
        // One student of each kind: 1 is renamed, 5 is new, and the stored 2 is absent.
        sonuc.okullar.push_back(gelenOkul(QStringLiteral("Okul"), {gelen(1, QStringLiteral("Ali Veli")), gelen(5, QStringLiteral("Yeni"))}));
        // Queued in every case, also where no question is expected. If one were asked by mistake,
        // the accept would delete student 2 and the check on 2 below would fail.
        dialog().kabulEt();
        EXPECT_EQ(kaydet(sonuc), d.sonuc);
        EXPECT_EQ(numarali(okul.a, 5).has_value(), d.saklar);
        EXPECT_EQ(numarali(okul.a, 1)->d, d.saklar ? QStringLiteral("Ali Veli") : QStringLiteral("Ali"));
        EXPECT_EQ(dialog().istekler().size(), d.sorar ? 1u : 0u);
        // The answer is an accept, so being asked and losing student 2 go together.
        EXPECT_EQ(numarali(okul.a, 2).has_value(), !d.sorar);
        EXPECT_EQ(uyarilar().contains(EokulIslemleri::eksikAlimMesaji()), d.uyarir);
    }
}

TEST_F(EokulIslemleriTest, NoQuestionWhenNobodyIsMissingAndSharedNumbersStay)
{
    OkulEntity okul = okulEkle(QStringLiteral("Okul"));
    OgrenciEntity ilk = ogrenciEkle(okul.a, 1, QStringLiteral("Ali"));
    // Two stored students share number 1. Receiving one student with that number covers both, so
    // neither counts as missing, but only the first takes the new name.
    OgrenciEntity ikinci = ogrenciEkle(okul.a, 1, QStringLiteral("İkiz"));
    eokul::EokulSonucData sonuc;
    sonuc.okullar.push_back(gelenOkul(QStringLiteral("Okul"), {gelen(1, QStringLiteral("Ali Veli"))}));
    EXPECT_TRUE(kaydet(sonuc));
    EXPECT_TRUE(dialog().istekler().empty());
    auto ogrenciler = vt().ogrenci().listeleFromOkul(okul.a);
    ASSERT_EQ(ogrenciler.size(), 2u);
    for (const OgrenciEntity& o : ogrenciler)
        EXPECT_EQ(o.d, o.a == ilk.a ? QStringLiteral("Ali Veli") : QStringLiteral("İkiz"));
}

// A school received twice compares both times against its students as they were loaded: the
// first pass updates 1, adds 4 and deletes the two 2s and 3; the second updates the first 2 (no
// longer stored), adds 5 and deletes 1 and 3.
TEST_F(EokulIslemleriTest, ASchoolReceivedTwiceComparesWithTheLoadedStudentsBothTimes)
{
    OkulEntity okul = okulEkle(QStringLiteral("Ada"));
    ogrenciEkle(okul.a, 1, QStringLiteral("A"));
    ogrenciEkle(okul.a, 2, QStringLiteral("B"));
    ogrenciEkle(okul.a, 2, QStringLiteral("B2"));
    ogrenciEkle(okul.a, 3, QStringLiteral("C"));
    eokul::EokulSonucData sonuc;
    sonuc.okullar.push_back(gelenOkul(QStringLiteral("Ada"), {gelen(1, QStringLiteral("A1")), gelen(4, QStringLiteral("D"))}));
    sonuc.okullar.push_back(gelenOkul(QStringLiteral(" ada"), {gelen(2, QStringLiteral("B9")), gelen(5, QStringLiteral("E"))}));
    // One accept for each time the school is received, since each pass asks its own question.
    dialog().kabulEt();
    dialog().kabulEt();
    EXPECT_TRUE(kaydet(sonuc));
    ASSERT_EQ(dialog().istekler().size(), 2u);
    // Loaded are 1, 2, 2 and 3. The first pass receives 1 and 4, so both 2s and 3 are missing: 3.
    // The second receives 2 and 5, so 1 and 3 are missing: 2, although 3 is already gone from the
    // database.
    EXPECT_EQ(dialog().istekler()[0].mesaj, dil().adetItemYeniListedeBulunmuyorSilmekIstermisiniz(3, dil().ogrenci()));
    EXPECT_EQ(dialog().istekler()[1].mesaj, dil().adetItemYeniListedeBulunmuyorSilmekIstermisiniz(2, dil().ogrenci()));
    QStringList kalan;
    for (const OgrenciEntity& o : vt().ogrenci().listeleFromOkul(okul.a))
        kalan << QString::number(o.e) + o.d;
    kalan.sort();
    // Student 4 survives the second pass because it was not among the loaded students and so
    // cannot be missing. The update of the deleted 2 brings no row back, which leaves just the two
    // added students.
    EXPECT_EQ(kalan, (QStringList{"4D", "5E"}));
}

TEST_F(EokulIslemleriTest, AFailingSchoolIsRolledBackAndEarlierOnesStay)
{
    // Makes SQLite refuse the one student named "Bozuk". RAISE(ABORT) undoes only the failing
    // statement and leaves the transaction open, so the school and the student written before it
    // disappear only if the import itself rolls back.
    vt().baglanti().calistirBetik("CREATE TRIGGER hata_bozuk BEFORE INSERT ON f WHEN NEW.d = 'Bozuk' "
                                  "BEGIN SELECT RAISE(ABORT, 'injected'); END;");
    eokul::EokulSonucData sonuc;
    sonuc.okullar.push_back(gelenOkul(QStringLiteral("Birinci"), {gelen(1, QStringLiteral("Ali"))}));
    sonuc.okullar.push_back(gelenOkul(QStringLiteral("İkinci"), {gelen(1, QStringLiteral("Ece")), gelen(2, QStringLiteral("Bozuk"))}));
    sonuc.okullar.push_back(gelenOkul(QStringLiteral("Üçüncü"), {gelen(1, QStringLiteral("Efe"))}));
    // The failure is neither thrown nor returned: the call still gives true and the user gets a
    // notice. The import stops there, so "Üçüncü" is not stored although nothing is wrong with it.
    EXPECT_NO_THROW(EXPECT_TRUE(kaydet(sonuc)));
    const auto okullar = vt().okul().listele(true);
    ASSERT_EQ(okullar.size(), 1u);
    EXPECT_EQ(okullar[0].c, QStringLiteral("Birinci"));
    EXPECT_EQ(okullar[0].ogrenciler.size(), 1u);
    EXPECT_EQ(hatalar(), QStringList{EokulIslemleri::kaydedilemediMesaji(QStringLiteral("İkinci"))});

    // The same for a matched school: its adds and updates go back together.
    OkulEntity okul = okulEkle(QStringLiteral("Eşleşen"));
    ogrenciEkle(okul.a, 1, QStringLiteral("Ali"));
    eokul::EokulSonucData ikinci;
    // The trigger is still in place, so adding student 2 fails and the new name of student 1 must
    // not remain either.
    ikinci.okullar.push_back(gelenOkul(QStringLiteral("Eşleşen"), {gelen(1, QStringLiteral("Ali Veli")), gelen(2, QStringLiteral("Bozuk"))}));
    EXPECT_TRUE(kaydet(ikinci));
    EXPECT_EQ(numarali(okul.a, 1)->d, QStringLiteral("Ali"));
    EXPECT_FALSE(numarali(okul.a, 2));
}

// The student list's entry runs the whole import: the reader's students end in the list.
TEST_F(EokulIslemleriTest, TheStudentListsEntryStoresTheImport)
{
    OkulEntity okul = okulEkle(QStringLiteral("Okul"));
    ogrenciEkle(okul.a, 1, QStringLiteral("Ali"));
    // Registered under the reader's own route, so the import opens the fake screen without knowing
    // it.
    ekran->nav.kaydet(QLatin1String(eokul::EokulHelper::bilgiAliciRota), [] { return new EokulIslemleriSahteAliciEkran; });
    // The controller reaches the import through this static table, which outlives the test; it is
    // emptied again at the end.
    OgrenciListeController::baglantilar().eokuldanAl = &EokulIslemleri::eokuldanAl;
    struct Durum {
        const char* ad;
        bool iptal;
        bool degisir;
    } const durumlar[] = {{"cancelled", true, false}, {"received", false, true}};
    // The order of the cases matters: the database is not reset between them. The cancelled case
    // expects the one stored student, and the received one then adds the second.
    for (const Durum& d : durumlar) {
        SCOPED_TRACE(d.ad);
        EokulIslemleriSahteAlici::doldur = [&](eokul::EokulSonucData& s) {
            if (d.iptal) {
                s.isIptal = true;
                return;
            }
            s.okullar.push_back(gelenOkul(QStringLiteral("Okul"), {gelen(1, QStringLiteral("Ali Veli")), gelen(2, QStringLiteral("Ece"))}));
        };
        // The counter runs on across the cases, so only its growth is compared.
        const int once = esitleme;
        // Declared before the controller, which is given a pointer to it: locals are destroyed in
        // reverse order, so the controller goes first.
        auto durum = std::make_unique<AnimasyonluListeState>();
        auto c = std::make_unique<OgrenciListeController>();
        // No screen is built here, so the test takes the controller through its steps by hand:
        // bind the list state, start, then make ready.
        c->listeAnahtari.bagla(durum.get());
        c->baslat({});
        c->hazirla();
        bekle(durum.get(), 40);
        auto t = c->eokuldanAl();
        QCoro::waitFor(t);
        // The list may still be filling when the coroutine ends, so the count is polled, at most
        // 100 times. The cancelled case needs one student and leaves the loop as soon as it is
        // there.
        for (int i = 0; i < 100 && c->kayitSayisi() < (d.degisir ? 2 : 1); ++i)
            bekle(durum.get(), 10);
        EXPECT_EQ(c->kayitSayisi(), d.degisir ? 2 : 1);
        EXPECT_EQ(c->veriDegisti, d.degisir);
        EXPECT_EQ(esitleme - once, d.degisir ? 1 : 0);
        EXPECT_FALSE(c->mesgul());
    }
    EXPECT_EQ(numarali(okul.a, 1)->d, QStringLiteral("Ali Veli"));
    OgrenciListeController::baglantilar().eokuldanAl = {};
    EokulIslemleriSahteAlici::doldur = {};
}

// The main screen's check: a pending MEBBIS code, skipped, still runs the import and stores it.
TEST_F(EokulIslemleriTest, TheMainScreensCheckStoresThePendingImport)
{
    using Json = nlohmann::ordered_json;
    // Plays the platform's secure store. A key that was not written is answered with a null Json.
    std::map<std::string, std::string> depo;
    kanal->cevapla(KanalAdlari::guvenliDepo, "yaz", [&](const Json& a) {
        depo[a["anahtar"].get<std::string>()] = a["deger"].get<std::string>();
        return Json();
    });
    kanal->cevapla(KanalAdlari::guvenliDepo, "oku", [&](const Json& a) {
        auto it = depo.find(a["anahtar"].get<std::string>());
        return it == depo.end() ? Json() : Json(it->second);
    });
    QTemporaryDir oturumKlasoru;
    // A folder of its own and a reset keep sessions from elsewhere out of this test.
    OturumDeposu::inst().setKlasor(oturumKlasoru.path());
    OturumDeposu::inst().sifirla();

    OkulEntity okul = okulEkle(QStringLiteral("Okul"));
    ogrenciEkle(okul.a, 1, QStringLiteral("Ali"));
    ekran->nav.kaydet(QLatin1String(eokul::EokulHelper::bilgiAliciRota), [] { return new EokulIslemleriSahteAliciEkran; });
    struct Durum {
        const char* ad;
        bool bekleyen;   // a code is pending in the cache
        bool iptal;      // the reader is ended early
        bool degisir;
    } const durumlar[] = {{"nothing pending", false, false, false}, {"cancelled", true, true, false}, {"received", true, false, true}};
    // As the students are set up once, before the loop, the received case has to come last.
    for (const Durum& d : durumlar) {
        SCOPED_TRACE(d.ad);
        // Drops whatever the previous case left in the secure store, so that "pending" depends on
        // this case alone.
        depo.clear();
        ekran->yeniDialog();
        if (d.bekleyen) {
            eokul::OnBellekData k;
            k.durum = 1;
            // Stamped with the present moment, so the age of the entry plays no part in the
            // outcome.
            k.zaman = ZamanHelper::getTimeStamp(ZamanHelper::simdi());
            auto yaz = eokul::OnBellekHelper::_kaydet(k);
            ASSERT_TRUE(QCoro::waitFor(yaz));
        }
        // With nothing pending this answer stays unused, and the next case's new dialog leaves it
        // behind.
        dialog().olumsuzBas();   // the code is skipped
        EokulIslemleriSahteAlici::doldur = [&](eokul::EokulSonucData& s) {
            if (d.iptal) {
                s.isIptal = true;
                return;
            }
            s.okullar.push_back(gelenOkul(QStringLiteral("Okul"), {gelen(1, QStringLiteral("Ali Veli")), gelen(2, QStringLiteral("Ece"))}));
        };
        const int once = esitleme;
        // Passed to the check and read again after it: whichever way the run ends, it must be back
        // to false.
        Gozlenebilir<bool> mesgul(false);
        auto t = EokulIslemleri::eokulDagrulamaKontrol(mesgul);
        QCoro::waitFor(t);
        // An ASSERT, because the next check reads the first request and needs it to exist.
        ASSERT_EQ(dialog().istekler().empty(), !d.bekleyen);
        if (d.bekleyen) {
            EXPECT_EQ(dialog().istekler()[0].baslik, QStringLiteral("Meb Ajanda Kodunu Giriniz"));
        }
        EXPECT_EQ(vt().ogrenci().listeleFromOkul(okul.a).size(), d.degisir ? 2u : 1u);
        EXPECT_EQ(numarali(okul.a, 1)->d, d.degisir ? QStringLiteral("Ali Veli") : QStringLiteral("Ali"));
        EXPECT_EQ(esitleme - once, d.degisir ? 1 : 0);
        EXPECT_FALSE(mesgul());
    }
    EokulIslemleriSahteAlici::doldur = {};
    OturumDeposu::inst().sifirla();
}

// The score-upload screen is only ever built bare: registered, opened without an argument, closed.
TEST_F(EokulIslemleriTest, TheScoreUploadScreenOpensBare)
{
    ASSERT_TRUE(ekran->nav.kayitli(QLatin1String(PuanlariEokulaAktarEkran::rota)));
    // Only the change in depth is compared, so screens already open do not matter.
    const int derinlik = ekran->nav.derinlik();
    ekran->nav.push(QLatin1String(PuanlariEokulaAktarEkran::rota));
    EXPECT_EQ(ekran->nav.derinlik(), derinlik + 1);
    ekran->nav.pop();
    EXPECT_EQ(ekran->nav.derinlik(), derinlik);
}

// --- end to end, in a real window ---

// The student list over a real database and the e-Okul stand-in, in a top-level window; the
// session lives in the encrypted store of the platform channel.
class OgrenciEokulPencereTest : public OkulTestOrtami {
protected:
    using Json = nlohmann::ordered_json;

    void SetUp() override
    {
        // The base comes first, since the steps below use its kanal and ekran.
        OkulTestOrtami::SetUp();
        kanal->cevapla(KanalAdlari::guvenliDepo, "yaz", [this](const Json& a) {
            depo[a["anahtar"].get<std::string>()] = a["deger"].get<std::string>();
            return Json();
        });
        kanal->cevapla(KanalAdlari::guvenliDepo, "oku", [this](const Json& a) {
            auto it = depo.find(a["anahtar"].get<std::string>());
            return it == depo.end() ? Json() : Json(it->second);
        });
        kanal->cevapla(KanalAdlari::guvenliDepo, "sil", [this](const Json& a) {
            depo.erase(a["anahtar"].get<std::string>());
            return Json();
        });
        OturumDeposu::inst().setKlasor(oturumKlasoru.path());
        OturumDeposu::inst().sifirla();
        // 60 000 ms is longer than the waits in the test (500 rounds of 10 ms are 5 s, 1000 are 10
        // s), so those run out first.
        eokul::EokulAyar::setZamanAsimiMs(60000);
        eokul::EokulRotalari::kaydet();
        OgrenciListeController::baglantilar().eokuldanAl = &EokulIslemleri::eokuldanAl;
        ServisYerel::setAktif(std::make_shared<BellekServisYerel>());
        // From here on screens are placed in the real window instead of the container of the base
        // fixture; TearDown gives that one back.
        ekran->nav.setKap(kok.kap());
        kok.resize(1000, 700);
        // Qt reports a widget as visible only when its window is shown too, and the isVisible
        // checks in the test rest on that.
        kok.show();
        kok.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&kok));
        ekran->bosEkranAc();
    }
    void TearDown() override
    {
        // The screens are removed while the window's container is still the current one, and only
        // then is the old container restored. The base is torn down last because ekran is needed
        // until then.
        OgrenciListeController::baglantilar().eokuldanAl = {};
        ekran->nav.temizle();
        ekran->nav.setKap(&ekran->kap);
        ServisYerel::setAktif({});
        OturumDeposu::inst().sifirla();
        OkulTestOrtami::TearDown();
    }
    // Runs the loop until a screen of type E stands on top and has run its ready step.
    template <class E>
    E* ustteBekle(int ms = 5000)
    {
        // Rounds of 10 ms: the default 5000 makes 500 of them. When they run out the result is
        // null, so callers assert on it before use.
        for (int i = 0; i < ms / 10; ++i) {
            // The cast gives null while another type of screen is on top. Being on top is not
            // enough, since a screen gets there before its ready step has run.
            if (auto* e = qobject_cast<E*>(ekran->nav.mevcut()); e && e->controller()->asama() == ControllerBase::Asama::hazir)
                return e;
            dondur(10);
        }
        return nullptr;
    }
    // Runs the loop for a while. Unlike QTest::qWait it deletes no closed screen before the
    // queued calls posted ahead of it, so an awaited screen's result always arrives.
    static void dondur(int ms)
    {
        QEventLoop dongu;
        QTimer::singleShot(ms, &dongu, &QEventLoop::quit);
        dongu.exec();
    }
    void resim(const QString& ad)
    {
        // The wait happens even when no folder is set in the environment; only the picture is left
        // out then.
        dondur(60);
        const QString klasor = qEnvironmentVariable("MORVENA_EKRAN_KLASORU");
        if (!klasor.isEmpty()) {
            EXPECT_TRUE(kok.grab().save(klasor + QLatin1Char('/') + ad + QStringLiteral(".png")));
        }
    }

    QTemporaryDir oturumKlasoru;
    std::map<std::string, std::string> depo;
    SahteEokul sahte;
    // Declared last and so destroyed first, while the server and the stored session still exist.
    UygulamaKoku kok;
};

// The list's e-Okul entry, the progress screen, a session taken over by a typed id, "ÖĞRENCİLERİ AL",
// and the received students in the list.
TEST_F(OgrenciEokulPencereTest, TheStudentListImportsFromEokulThroughATypedSession)
{
    // Canan has no identity number, so an import that insisted on one would come out a student
    // short.
    const QByteArray anadolu = SahteEokul::xmlListe(
        {{{"TCKIMLIKNO", "11111111110"}, {"OGR_ADI", "Ayşe"}, {"OGR_SOYADI", "Demir"}, {"OGR_NO", "21"}, {"SINIFI", "9. Sınıf / A Şubesi"}},
         {{"OGR_ADI", "Canan"}, {"OGR_SOYADI", "Er"}, {"OGR_NO", "23"}, {"SINIFI", "10. Sınıf / B Şubesi"}}});
    const QByteArray fen = SahteEokul::xmlListe(
        {{{"OGR_ADI", "Doğa"}, {"OGR_SOYADI", "Su"}, {"OGR_NO", "31"}, {"SINIFI", "11. Sınıf / C Şubesi"}}});
    // One kind of school gets the list of two students and every other kind the list of one: three
    // students in two schools at the end.
    sahte.liseKur([&](int tur) { return tur == 3 ? anadolu : fen; });
    // Signed in only with the session the user types.
    sahte.eokul().ayarla("GET", "/Main.aspx", [](const SunucuIstek& i) {
        return SahteEokul::html(i.basliklar.value("cookie").contains("ASP.NET_SessionId=elle42") ? "<div id=\"mdlOOK\"></div>"
                                                                                                  : "<p>giris</p>");
    });

    ASSERT_TRUE(AnaRotalari::ekranAc(AnaRotalari::ogrenciListe));
    auto* liste = ustteBekle<OgrenciListeEkran>();
    ASSERT_TRUE(liste);
    bekle(liste->liste()->state(), 50);
    EXPECT_EQ(liste->c()->kayitSayisi(), 0);
    // The main menu's e-Okul entry opens its sub-menu on its own.
    for (QAction* a : liste->menu()->actions())
        if (a->text() == QStringLiteral("E-Okul") && a->property(YonHelper::altMenuOzelligi).toBool())
            a->trigger();
    // The sub-menu does not open within the trigger call, so it is awaited until it exists and is
    // visible.
    QMenu* eokul = nullptr;
    kosulGerceklesene([&] {
        eokul = liste->findChild<QMenu*>(QStringLiteral("eokulMenu"));
        return eokul && eokul->isVisible();
    }, 10000);
    ASSERT_TRUE(eokul);
    QAction* giris = nullptr;
    for (QAction* b : eokul->actions())
        if (b->text() == QStringLiteral("Öğrenci Bilgilerini Al"))
            giris = b;
    ASSERT_TRUE(giris);

    // Answers are used in the order the questions come: first the kind of import, then the way of
    // signing in. The 0 picks the first choice.
    dialog().kabulEt({}, {0});   // "Otomatik"
    dialog().kabulEt({}, {0});   // signed in "Bilgisayardan"
    giris->trigger();
    // Triggering an action from code does not close its popup as a click would.
    eokul->close();
    auto* bilgisayardan = ustteBekle<eokul::BilgisayardanEkran>();
    ASSERT_TRUE(bilgisayardan);
    EXPECT_TRUE(bilgisayardan->isVisible());
    resim(QStringLiteral("eokul_uctan_bilgisayardan"));
    auto* elle = bilgisayardan->findChild<QPushButton*>(QStringLiteral("eldenGir"));
    ASSERT_TRUE(elle);
    // Queued before the click, which is what brings up the question for the id.
    dialog().kabulEt(QStringLiteral("elle42"));
    elle->click();

    auto* alici = ustteBekle<eokul::BilgiAliciEkran>();
    ASSERT_TRUE(alici);
    // Waits up to 5 s for the reader to reach the state in which it is signed in but has not
    // begun; the start button is checked and pressed in that state.
    for (int i = 0; i < 500 && alici->c()->durum() != eokul::DurumType::baslamadi; ++i)
        dondur(10);
    // Titles of the questions asked so far; printed when a check fails, they show how far the run
    // got.
    const auto sorulanlar = [this] {
        QStringList s;
        for (const DialogIstek& i : dialog().istekler())
            s << i.baslik;
        return s;
    };
    ASSERT_EQ(alici->c()->durum(), eokul::DurumType::baslamadi) << sorulanlar().join(QLatin1Char('|')).toStdString()
                                                                << " " << depo[eokul::EokulOturum::anahtar];
    EXPECT_EQ(depo[eokul::EokulOturum::anahtar], "ASP.NET_SessionId=elle42");
    ASSERT_TRUE(alici->alDugmesi()->isVisible());
    EXPECT_EQ(alici->alDugmesi()->text(), QStringLiteral("ÖĞRENCİLERİ AL"));
    resim(QStringLiteral("eokul_uctan_alici"));
    dialog().reddet();   // no extras
    alici->alDugmesi()->click();

    // The run closes its screen; the list reads the stored students again.
    for (int i = 0; i < 1000 && (ekran->nav.mevcut() != liste || liste->c()->mesgul() || liste->c()->kayitSayisi() < 3); ++i)
        dondur(10);
    // Checked before the list is used again: the reader's screen must be gone and the same list
    // screen back on top.
    ASSERT_EQ(ekran->nav.mevcut(), liste);
    bekle(liste->liste()->state(), 50);
    ASSERT_EQ(liste->c()->kayitSayisi(), 3) << sorulanlar().join(QLatin1Char('|')).toStdString() << " / "
                                            << ekran->metinler().join(QLatin1Char('|')).toStdString();
    QStringList adlar;
    for (const auto& o : liste->c()->liste())
        adlar << o->d;
    // Sorted because the order of the list is not under test here. Each name is the received first
    // name and surname joined by a space.
    adlar.sort();
    EXPECT_EQ(adlar, (QStringList{QStringLiteral("Ayşe Demir"), QStringLiteral("Canan Er"), QStringLiteral("Doğa Su")}));
    QStringList okullar;
    for (const OkulEntity& o : vt().okul().listele())
        okullar << o.c;
    okullar.sort();
    // Both kinds carry the same school name. The kind in brackets keeps them apart, so they are
    // stored as two schools and not merged by the name match.
    EXPECT_EQ(okullar, (QStringList{QStringLiteral("FEN LİSESİ(Anadolu Lisesi)"), QStringLiteral("FEN LİSESİ(Fen Lisesi)")}));
    EXPECT_TRUE(liste->isVisible());
    // Only the first three titles are compared, so questions asked after the sign-in do not affect
    // this check.
    EXPECT_EQ(sorulanlar().mid(0, 3), (QStringList{QStringLiteral("İşlem Türü"), QStringLiteral("E-Okula Nasıl Giriş Yapacaksınız"),
                                                QStringLiteral("SessionId Değerini Giriniz")}));
    resim(QStringLiteral("eokul_uctan_liste"));
}

} // namespace
