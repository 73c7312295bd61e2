/*
 * Drives the answer key screen from end to end: sheets or key texts go in through the controller,
 * and the tests then look at the stored entries, the dialogs asked, the notifications shown and
 * the rows on the screen. The environment object holds the exam and the recorded dialogs, and the
 * screen it opens supplies the controller that runs the operations. Entries written straight to
 * the database are followed by init, so that the screen loads them. A second service that loads
 * the exam afresh checks that screen and storage agree.
 */
#include "cevap_test_ortami.h"

#include "arayuz/ayar/dil/dil_genel.h"
#include "morvena/core/dil.h"
#include "morvena/view/cevap/cevap_okuma_islemleri.h"

#include <map>

// Read sheets become the key: the screen's exam (Fizik 20 questions, Kimya 2, booklets ABCD).
class CevapOkumaTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        o = std::make_unique<CevapEkranOrtami>(20, QStringLiteral("ABCD"), QStringLiteral("ABCDE"), 0, 2);
        e = o->ac();
        // A fatal failure in SetUp makes GoogleTest skip the test body, so the tests may use e
        // without checking it again.
        ASSERT_TRUE(e);
    }
    void TearDown() override
    {
        // e is a bare pointer to the screen opened through o, so it is cleared before o goes.
        e = nullptr;
        o.reset();
    }
    // A sheet of the booklet with each course's stored answers text.
    static KagitEntity sayfa(int64_t kitapcik, std::vector<std::pair<int64_t, QString>> sonuclar)
    {
        KagitEntity k;
        k.g = kitapcik;
        for (auto& [ders, metin] : sonuclar) {
            SonucEntity s;
            s.e = ders;
            s.f = metin;
            k.sonuclar.push_back(s);
        }
        return k;
    }
    void oku(std::vector<KagitEntity> l) { CevapEkranOrtami::calistir(e->c()->_kagitUzerindenAnahtarAl(std::move(l)), e->c()); }
    // The words of the rows shown against those of the exam loaded afresh.
    void satirlarTazeYuklemeyeEsit()
    {
        CevapController* c = e->c();
        CevapServis taze;
        // The quiet load (true) is used because a normal load may delete stored keys that the form
        // no longer covers, and a check must not change what it compares.
        ASSERT_TRUE(QCoro::waitFor(taze.setSinav(o->sinav, true)));
        const auto kumeler =
            CevapServis::getAnahtarKumeListe(taze.getCevapAnahtari(c->cevapServis->secilenDersUid(),
                                                                   c->cevapServis->secilenKitapcikType()));
        // Maps a question number to the primary entry's word and the number of entries, so an
        // additional entry left behind on one side fails too. Row order is not compared, since
        // both maps sort by question.
        std::map<int64_t, std::pair<int64_t, size_t>> beklenen;
        for (const auto& k : kumeler.liste)
            beklenen[k.soruNo] = {k.birincilAnahtar->h, k.anahtarlar.size()};
        std::map<int64_t, std::pair<int64_t, size_t>> gorulen;
        for (const auto& k : c->_getListe())
            gorulen[k->soruNo] = {k->birincilAnahtar->h, k->anahtarlar.size()};
        EXPECT_EQ(gorulen, beklenen);
    }
    std::unique_ptr<CevapEkranOrtami> o;
    CevapEkran* e = nullptr;
};

TEST_F(CevapOkumaTest, SheetsBecomeTheKey)
{
    const int64_t fizik = o->fizikId;
    const int64_t kimya = o->kimyaId;
    // Booklet B: question 1 blank, 2 B, 3 A and C; Kimya 1 E.
    oku({sayfa(1, {{fizik, QStringLiteral("-1,1,0:2")}, {kimya, QStringLiteral("4,-1")}})});
    struct Beklenen {
        int64_t ders, kitapcik, soru, h;
    };
    // Option i adds 2 to the power i + 1 to the word: "1" is B, 4; "0:2" is A and C, 2 + 8 = 10;
    // "4" is E, 32. An item of -1 leaves the word at 0.
    for (const Beklenen& b : {Beklenen{fizik, 1, 1, 0}, Beklenen{fizik, 1, 2, 4}, Beklenen{fizik, 1, 3, 10},
                              Beklenen{kimya, 1, 1, 32}, Beklenen{kimya, 1, 2, 0}}) {
        SCOPED_TRACE(testing::Message() << b.ders << "/" << b.soru);
        const auto k = o->kayit(b.ders, b.kitapcik, b.soru);
        ASSERT_TRUE(k);
        EXPECT_EQ(k->h, b.h);
        EXPECT_DOUBLE_EQ(k->k, 1.0) << "one point each on a course form";
    }
    EXPECT_FALSE(o->kayit(fizik, 0, 3)) << "booklet A untouched";
    EXPECT_EQ(e->c()->cevapServis->secilenKitapcikType(), 1) << "the screen shows booklet B";
    EXPECT_TRUE(e->c()->isCevapDegisti);
    EXPECT_TRUE(o->ekranlar.metinler().contains(DilGenel::inst().itemGuncellendi(Dil::inst().cevaplar())));
    EXPECT_TRUE(o->ekranlar.dialog->istekler().empty()) << "an empty booklet is filled without asking";
    satirlarTazeYuklemeyeEsit();

    // Booklet B has answers now: asked once per sheet; no ends the operation.
    for (bool evet : {false, true}) {
        SCOPED_TRACE(evet);
        // The refusing round has to come first: it expects the old 0 in both courses, which the
        // accepting round then turns into 16 (D). The reply is set on a new dialog before the
        // sheet is read, so the count of one belongs to this round.
        o->ekranlar.yeniDialog();
        if (evet)
            o->ekranlar.dialog->kabulEt();
        else
            o->ekranlar.dialog->reddet();
        o->ekranlar.bildirimler.clear();
        oku({sayfa(1, {{fizik, QStringLiteral("3")}, {kimya, QStringLiteral("3,3")}})});
        EXPECT_EQ(o->ekranlar.dialog->istekler().size(), 1u);
        EXPECT_EQ(o->kayit(fizik, 1, 1)->h, evet ? 16 : 0);
        EXPECT_EQ(o->kayit(kimya, 1, 2)->h, evet ? 16 : 0);
        EXPECT_EQ(o->ekranlar.metinler().contains(DilGenel::inst().iptalEdildi()), !evet);
    }
    satirlarTazeYuklemeyeEsit();
}

TEST_F(CevapOkumaTest, TwoSheetsAndAnAdditionalEntry)
{
    const int64_t fizik = o->fizikId;
    // Question 2 of booklet A holds a primary and an additional entry.
    o->onceKaydet(fizik, 0, 2, 0);
    CevapAnahtariEntity ek;
    ek.c = o->sinav->a;
    ek.d = fizik;
    ek.f = 2;
    ek.h = 8;
    ek.l = 1;
    ASSERT_TRUE(Veritabani::inst().cevapAnahtari().ekle(ek));
    // The additional entry went straight into the database, so the exam is loaded again before the
    // sheets are read.
    CevapEkranOrtami::calistir(e->c()->init(o->sinav), e->c());
    // Booklet A holds an answer (the additional entry): asked once; booklet C is filled silently.
    o->ekranlar.dialog->kabulEt();
    oku({sayfa(0, {{fizik, QStringLiteral("0,1")}}), sayfa(2, {{fizik, QStringLiteral("2,2")}})});
    EXPECT_EQ(o->ekranlar.dialog->istekler().size(), 1u);
    EXPECT_EQ(o->kayit(fizik, 0, 1)->h, 2);
    EXPECT_EQ(o->kayit(fizik, 2, 2)->h, 8);
    size_t soru2 = 0;
    // Goes through the exam's rows rather than asking for one record, so a leftover beside the new
    // primary entry would show. The word must be 4, the B of the second item in "0,1".
    for (const auto& x : Veritabani::inst().cevapAnahtari().listeleFromSinav(o->sinav->a))
        if (x.d == fizik && x.e == 0 && x.f == 2) {
            ++soru2;
            EXPECT_EQ(x.l, 0);
            EXPECT_EQ(x.h, 4);
        }
    EXPECT_EQ(soru2, 1u) << "the additional entry is gone, one new primary entry";
    EXPECT_EQ(e->c()->cevapServis->secilenKitapcikType(), 2) << "ends on the last sheet's booklet";
    satirlarTazeYuklemeyeEsit();
    // An empty list does nothing.
    o->ekranlar.bildirimler.clear();
    oku({});
    EXPECT_TRUE(o->ekranlar.bildirimler.empty());
}

class CevapOkumaSayisalTest : public ::testing::Test {
protected:
    CevapEkranOrtami o{4, QStringLiteral(""), QStringLiteral("0123456789,"), 1, 2};
};

TEST_F(CevapOkumaSayisalTest, TypedAnswerBecomesTheText)
{
    CevapEkran* e = o.ac();
    ASSERT_TRUE(e);
    KagitEntity k;
    SonucEntity s;
    s.e = o.fizikId;
    // The comma parts the questions and # stands for the decimal comma: question 1 is answered
    // with 12,5 and question 2 with 7. The answer word stays 0 while the key is held as text.
    s.f = QStringLiteral("12#5,7");
    k.sonuclar.push_back(s);
    CevapEkranOrtami::calistir(e->c()->_kagitUzerindenAnahtarAl({k}), e->c());
    const auto a = o.kayit(o.fizikId, 0, 1);
    ASSERT_TRUE(a);
    EXPECT_EQ(a->h, 0);
    EXPECT_EQ(a->n, std::optional<QString>(QStringLiteral("12,5")));
    EXPECT_EQ(o.kayit(o.fizikId, 0, 2)->n, std::optional<QString>(QStringLiteral("7")));
}

// Answers read from a key text go into the selected course and booklet; a special state is
// replaced, the points stay.
TEST_F(CevapOkumaTest, KeyTextAnswersAreWritten)
{
    const int64_t fizik = o->fizikId;
    // -1 is the cancelled state, and 3.0 points differ from the default of 1, so kept points can
    // be told from reset ones.
    o->onceKaydet(fizik, 1, 2, -1, 0, 3.0);
    CevapController* c = e->c();
    CevapEkranOrtami::calistir(c->init(o->sinav), c);
    // metinCevaplariniYaz is given no course or booklet, only the controller, so both must be
    // selected before it runs.
    CevapEkranOrtami::dersSec(c, fizik);
    CevapEkranOrtami::kitapcikSec(c, 1);
    ASSERT_EQ(c->cevapServis->secilenKitapcikType(), 1);
    o->ekranlar.dialog->kabulEt();
    const auto okunan = MetinAyristirici::ayristir(QStringLiteral("1A 2C"), 20, 1).cevaplar;
    CevapEkranOrtami::calistir(cevap_okuma::metinCevaplariniYaz(*c, okunan), c);
    ASSERT_TRUE(o->kayit(fizik, 1, 1));
    // 1A gives the word 2 and 2C gives 8, the latter in place of the cancelled word.
    EXPECT_EQ(o->kayit(fizik, 1, 1)->h, 2);
    EXPECT_EQ(o->kayit(fizik, 1, 2)->h, 8);
    EXPECT_DOUBLE_EQ(o->kayit(fizik, 1, 2)->k, 3.0);
    EXPECT_FALSE(o->kayit(fizik, 0, 1)) << "only the selected booklet";
    EXPECT_TRUE(c->isDataDegisti);
    ASSERT_EQ(o->ekranlar.dialog->istekler().size(), 1u);
    EXPECT_EQ(o->ekranlar.dialog->istekler()[0].baslik, DilGenel::inst().bilgi());
    EXPECT_EQ(o->ekranlar.dialog->istekler()[0].mesaj, Dil::inst().adetCevapOkundu(2));
    satirlarTazeYuklemeyeEsit();
}
