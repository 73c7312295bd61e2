/*
 * Tests the animated list together with the controller that feeds it. The controller holds the
 * records and passes each change through its list key to the list's state, which is the row model
 * and signals insertions and removals with a position and a duration. Bulk insertions put in the
 * first row at once and the others on later turns of the event loop, so tests let them finish
 * before comparing. Removed records leave the controller immediately, while their rows may stay in
 * the view until the animation ends.
 */
#include "arayuz/widget/animasyonlu_liste.h"
#include "arayuz/widget/liste_controller_base.h"
#include "destek/gercek_pencere.h"
#include "destek/kosul_bekle.h"
#include "destek/test_ayar_ortami.h"

#include "widget_test_destek.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QPainter>
#include <QLabel>
#include <QListView>
#include <QTest>

namespace {

// Two records are equal when their names are, so tests can make equal but distinct objects and see
// which of the two relations the list goes by.
struct Kayit : Esitlenebilir<Kayit> {
    explicit Kayit(QString a) : ad(std::move(a)) {}
    QString ad;
    bool isEsit(const Kayit& o) const override { return ad == o.ad; }
};
using KayitP = std::shared_ptr<Kayit>;

// Counts the loads and makes the selection toggle callable from the tests.
class KayitController : public ListeControllerBase<Kayit> {
public:
    int yuklemeSayisi = 0;
    QCoro::Task<void> yuklendi() override
    {
        ++yuklemeSayisi;
        co_return;
    }
    using ListeControllerBase::secimiCevir;
};

KayitP k(const char* ad)
{
    return std::make_shared<Kayit>(QString::fromUtf8(ad));
}

QStringList adlar(const std::vector<KayitP>& l)
{
    QStringList s;
    for (const auto& o : l)
        s << o->ad;
    return s;
}

// The controller is declared before the list, so the list is destroyed first, while the
// controller's key it is attached to still exists.
class ListeTest : public EkranliTest {
protected:
    void SetUp() override
    {
        EkranliTest::SetUp();
        // The row builder casts without a check, which holds because this controller only ever
        // carries Kayit records.
        liste = std::make_unique<AnimasyonluListe>(
            [](const ListeOgesi& o) { return SatirGorunum{std::static_pointer_cast<Kayit>(o)->ad, {}, {}, false}; },
            c.listeAnahtari, AnimasyonluListe::Secenek{}, nullptr);
        s = liste->state();
        QObject::connect(s, &AnimasyonluListeState::satirEklendi, [this](int konum, int sure) {
            olaylar.push_back({'+', konum, sure});
        });
        QObject::connect(s, &AnimasyonluListeState::satirKaldirildi, [this](int konum, int sure) {
            olaylar.push_back({'-', konum, sure});
        });
    }
    // Lets a bulk insertion that was started and not awaited run to its end.
    void eklemeBitsin()
    {
        QElapsedTimer t;
        t.start();
        // Later rows come in only while events are processed, so the loop has to turn them itself.
        // The limit of ten seconds turns a stuck insertion into a failure instead of a hang.
        while (s->isEkliyor() && t.elapsed() < 10000)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        ASSERT_FALSE(s->isEkliyor());
    }
    // Fills the list and then forgets the recorded events, so that a test sees only those it
    // causes itself.
    void goster(std::vector<KayitP> l)
    {
        QCoro::waitFor(c.ekleToplu(std::move(l)));
        eklemeBitsin();
        olaylar.clear();
    }

    struct Olay {
        char tur;
        int konum;
        int sure;
        bool operator==(const Olay&) const = default;
    };
    KayitController c;
    std::unique_ptr<AnimasyonluListe> liste;
    AnimasyonluListeState* s = nullptr;
    std::vector<Olay> olaylar;
};

}

TEST(AnimasyonSuresi, TopluIslemdeSatirBasinaSure)
{
    // The more rows a batch has, the less time each gets: the steps lie at 40, 80, 200, 500 and
    // 800 rows. Both sides of each step are listed, so 39 still gives 250 and 40 gives 100. Beyond
    // 800 it stays at 1 and does not fall to 0.
    const std::pair<int, int> tablo[] = {{0, 250},   {1, 250},  {39, 250}, {40, 100}, {79, 100}, {80, 40},
                                         {199, 40},  {200, 5},  {499, 5},  {500, 2},  {799, 2},  {800, 1},
                                         {20000, 1}};
    for (auto [adet, sure] : tablo)
        EXPECT_EQ(AnimasyonluListeState::getBeklemeSuresi(adet), sure) << adet;
}

TEST_F(ListeTest, TekEklemeBasaKoyar)
{
    goster({k("x"), k("y")});
    auto a = k("a");
    QCoro::waitFor(c.ekle(a));
    // A single record goes to the top, so the newest comes first and the older ones move down.
    EXPECT_EQ(adlar(c.liste()), (QStringList{"a", "x", "y"}));
    EXPECT_EQ(olaylar, (std::vector<Olay>{{'+', 0, 250}}));
    EXPECT_EQ(s->rowCount(), 3);
}

TEST_F(ListeTest, TopluEklemeVerilenSiradaUsteGelir)
{
    goster({k("x")});
    QCoro::waitFor(c.ekleToplu({k("a"), k("b"), k("c")}));
    eklemeBitsin();
    // Inserting c, then b, then a at position 0 above x gives a, b, c, x, so the batch keeps the
    // order in which it was given.
    EXPECT_EQ(adlar(c.liste()), (QStringList{"a", "b", "c", "x"}));
    // The batch grows upward from its last item, each row at the top.
    EXPECT_EQ(olaylar, (std::vector<Olay>{{'+', 0, 250}, {'+', 0, 250}, {'+', 0, 250}}));
}

TEST_F(ListeTest, TopluEklemeHerSatirdaOlayDongusuneDoner)
{
    // Forty is the smallest batch that gets 100 ms per row, which the last event is checked for.
    std::vector<KayitP> l;
    for (int i = 0; i < 40; ++i)
        l.push_back(k("r"));
    QCoro::waitFor(c.ekleToplu(l));
    // The call returned after the first row; the rest come in on later turns, at 100 ms each.
    EXPECT_EQ(c.kayitSayisi(), 1);
    eklemeBitsin();
    EXPECT_EQ(c.kayitSayisi(), 40);
    EXPECT_EQ(olaylar.back(), (Olay{'+', 0, 100}));
}

TEST_F(ListeTest, FiltreGosterilenleriDegistirir)
{
    auto a = k("a"), b = k("b"), cc = k("c");
    goster({a, b});
    // Record a is in both lists, yet it is removed and inserted again with the rest.
    QCoro::waitFor(c.filtrele({cc, a}));
    // The removals happen at once, each with 1 ms.
    EXPECT_EQ(olaylar[0], (Olay{'-', 0, 1}));
    // The second removal is at position 0 too, because b moved up when a left.
    EXPECT_EQ(olaylar[1], (Olay{'-', 0, 1}));
    eklemeBitsin();
    EXPECT_EQ(adlar(c.liste()), (QStringList{"c", "a"}));
    EXPECT_EQ(s->rowCount(), 2);
}

TEST_F(ListeTest, YeniFiltreEskiTopluEklemeyiDurdurur)
{
    std::vector<KayitP> eski;
    for (int i = 0; i < 100; ++i)
        eski.push_back(k("eski"));
    QCoro::waitFor(c.filtrele(eski));
    // The old batch of 100 must still be running here, or the next filter would have nothing to
    // stop and the test would prove nothing.
    ASSERT_TRUE(s->isEkliyor());
    QCoro::waitFor(c.filtrele({k("yeni1"), k("yeni2")}));
    eklemeBitsin();
    // No record of the old batch may slip in between or after the new ones, even though most of it
    // was still waiting.
    EXPECT_EQ(adlar(c.liste()), (QStringList{"yeni1", "yeni2"}));
}

TEST_F(ListeTest, TemizleVeYenidenCizAnimasyonsuz)
{
    auto a = k("a"), b = k("b"), cc = k("c");
    goster({a, b, cc});
    QCoro::waitFor(c.rebuild());
    EXPECT_EQ(adlar(c.liste()), (QStringList{"a", "b", "c"}));
    for (const Olay& o : olaylar)
        EXPECT_EQ(o.sure, 0);
    // The comparison is between pointers: redrawing takes the rows out and puts them back without
    // copying the records.
    EXPECT_EQ(c.liste()[0], a);   // the very same objects

    bool bos = false;
    QObject::connect(s, &AnimasyonluListeState::bosDegisti, [&](bool b) { bos = b; });
    QCoro::waitFor(c.temizle());
    EXPECT_TRUE(c.liste().empty());
    EXPECT_EQ(s->rowCount(), 0);
    EXPECT_TRUE(bos);
    // The list is not shown in this test, so visibility would be false either way; the hidden flag
    // tells whether the empty view itself was turned off.
    EXPECT_FALSE(liste->bosGorunum()->isHidden());
}

TEST_F(ListeTest, SilmeKimlikleVeGorunmeyenOgeDokunulmaz)
{
    // The third record has the same name as the first but is another object, so removal has to go
    // by identity and not by equality.
    auto a = k("a"), b = k("b"), ayniAd = k("a");
    goster({a, b});
    // An equal but different object is not shown: nothing changes.
    QCoro::waitFor(c.sil(ayniAd));
    EXPECT_EQ(adlar(c.liste()), (QStringList{"a", "b"}));
    EXPECT_TRUE(olaylar.empty());

    QCoro::waitFor(c.sil(a));
    EXPECT_EQ(adlar(c.liste()), (QStringList{"b"}));
    EXPECT_EQ(olaylar, (std::vector<Olay>{{'-', 0, 250}}));
    // The row stays drawn while it shrinks out, then leaves the view.
    EXPECT_EQ(s->rowCount(), 2);
    QElapsedTimer t;
    t.start();
    while (s->rowCount() > 1 && t.elapsed() < 3000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    EXPECT_EQ(s->rowCount(), 1);
}

TEST_F(ListeTest, BosTopluIslemlerDegistirmezFiltreBosaltir)
{
    goster({k("a")});
    // An empty batch has nothing to add or remove, but an empty filter means that nothing is to be
    // shown, so it clears the list.
    QCoro::waitFor(c.ekleToplu({}));
    QCoro::waitFor(c.silToplu({}));
    EXPECT_EQ(c.kayitSayisi(), 1);
    EXPECT_TRUE(olaylar.empty());
    QCoro::waitFor(c.filtrele({}));
    EXPECT_EQ(c.kayitSayisi(), 0);
    EXPECT_FALSE(liste->bosGorunum()->isHidden());
}

TEST_F(ListeTest, TopluSilmeAyniTurdaSureyleKaldirir)
{
    auto a = k("a"), b = k("b"), cc = k("c");
    goster({a, b, cc});
    QCoro::waitFor(c.silToplu({cc, a}));
    EXPECT_EQ(adlar(c.liste()), (QStringList{"b"}));
    // The positions are those at the moment of each removal, in the order asked for: c leaves from
    // 2 first, which does not move a from 0.
    EXPECT_EQ(olaylar, (std::vector<Olay>{{'-', 2, 250}, {'-', 0, 250}}));
}

TEST_F(ListeTest, SecimHepsiVeFiltrelenenSecilmez)
{
    std::vector<KayitP> l{k("a"), k("b"), k("c"), k("d"), k("e")};
    goster(l);
    c.secimDegistir(true);
    EXPECT_TRUE(c.secimModu());
    EXPECT_EQ(c.secilenSayisi(), 5);

    // A selected item filtered out of the shown list is not selected.
    QCoro::waitFor(c.filtrele({l[0], l[1]}));
    eklemeBitsin();
    EXPECT_EQ(adlar(c.secilenler()), (QStringList{"a", "b"}));

    c.secimModunuDegistir();
    EXPECT_FALSE(c.secimModu());
    EXPECT_TRUE(c.secilenler().empty());
    // The count stays until the next selection step.
    EXPECT_EQ(c.secilenSayisi(), 5);
    // Toggling one record counts anew from the emptied selection, giving 1 and not 5 + 1 = 6.
    c.secimiCevir(l[1]);
    EXPECT_EQ(c.secilenSayisi(), 1);
}

TEST_F(ListeTest, BosNotuOgeAdiyla)
{
    auto* bos = qobject_cast<KayitBulunmuyor*>(liste->bosGorunum());
    ASSERT_NE(bos, nullptr);
    EXPECT_EQ(bos->metin(), DilGenel::inst().itemBulunmuyor(QString()));
    // The second list gets a key of its own, so that it does not attach itself to the fixture's
    // controller.
    ListeAnahtari baska;
    AnimasyonluListe adli([](const ListeOgesi&) { return SatirGorunum{}; }, baska, {.itemAd = "dosya"});
    EXPECT_EQ(qobject_cast<KayitBulunmuyor*>(adli.bosGorunum())->metin(), DilGenel::inst().itemBulunmuyor("dosya"));
}

TEST(ListeKurulmadan, IslemlerAtlanir)
{
    // No list is attached to this controller's key. Changes are then dropped and not kept for
    // later, so the records stay empty.
    KayitController c;
    QCoro::waitFor(c.ekle(k("a")));
    QCoro::waitFor(c.filtrele({k("a")}));
    QCoro::waitFor(c.ekleToplu({k("a")}));
    EXPECT_EQ(c.kayitSayisi(), 0);
    EXPECT_TRUE(c.liste().empty());
    EXPECT_TRUE(c.secilenler().empty());
    c.secimDegistir(true);
    EXPECT_EQ(c.secilenSayisi(), 0);
}

TEST(ListeKurulmadan, HazirAdimiYukler)
{
    KayitController c;
    c.baslat();
    // The two start steps together cause one load, not one each.
    c.hazirla();
    EXPECT_EQ(c.yuklemeSayisi, 1);
}

TEST_F(ListeTest, ListeGidinceTopluEklemeDurur)
{
    std::vector<KayitP> l;
    for (int i = 0; i < 50; ++i)
        l.push_back(k("r"));
    QCoro::waitFor(c.ekleToplu(l));
    // Only the first of the fifty rows is in at this point, so the list goes away in the middle of
    // its insertion. The event turns below give a leftover step the chance to run into the
    // destroyed list.
    liste.reset();
    for (int i = 0; i < 20; ++i)
        QCoreApplication::processEvents();
    EXPECT_EQ(c.kayitSayisi(), 0);
}

TEST_F(ListeTest, GenislikDegisinceSatirlarYeniGenislikte)
{
    liste->resize(300, 400);
    liste->show();
    goster({k("Ada"), k("Ece")});
    QListView* g = liste->gorunum();
    // Measured anew at each call, since the view lays its rows out again only after the resize has
    // been processed.
    const auto satirGenisligi = [&] { return g->visualRect(s->index(0)).width(); };
    EXPECT_TRUE(kosulGerceklesene([&] { return satirGenisligi() == g->viewport()->width(); }, 30000));
    // Wider and narrower again: the rows follow the view without a change of data.
    for (int genislik : {600, 200}) {
        liste->resize(genislik, 400);
        EXPECT_TRUE(kosulGerceklesene([&] { return satirGenisligi() == g->viewport()->width(); }, 30000))
            << genislik << ": " << satirGenisligi() << " vs " << g->viewport()->width();
    }
}

// The row with the keyboard focus carries a mark that reads on its card in the light and the dark
// theme; without the focus the row has none.
TEST_F(ListeTest, OdaktakiSatirIkiTemadaGorunurIsaretTasir)
{
    goster({k("Ali")});
    // Drawn without the growing animation.
    QCoro::waitFor(c.rebuild());
    // The row is painted by calling the delegate directly into an image, so the result does not
    // depend on a window or on real focus.
    QAbstractItemDelegate* delegate = liste->gorunum()->itemDelegate();
    ASSERT_TRUE(delegate);
    // The palette belongs to the whole application and is put back at the end of the test.
    const QPalette once = QApplication::palette();
    struct Tema {
        QColor birincil;
        QColor zemin;
    };
    for (const Tema t : {Tema{QColor(0x295ACD), QColor(Qt::white)}, Tema{QColor(0xB1C5FF), QColor(0x1B1B1F)}}) {
        SCOPED_TRACE(t.birincil.name().toStdString());
        QPalette p = once;
        p.setColor(QPalette::Highlight, t.birincil);
        p.setColor(QPalette::Base, t.zemin);
        QApplication::setPalette(p);
        // Draws the same row twice with the focus flag as the only difference, so a differing
        // pixel can come only from the mark.
        const auto ciz = [&](bool odak) {
            QImage resim(400, AnimasyonluListeDelegate::satirYuksekligi, QImage::Format_ARGB32);
            resim.fill(t.zemin);
            QPainter boya(&resim);
            QStyleOptionViewItem o;
            o.rect = resim.rect();
            o.palette = p;
            o.font = QApplication::font();
            o.state = QStyle::State_Enabled;
            if (odak)
                o.state |= QStyle::State_HasFocus;
            delegate->paint(&boya, o, liste->gorunum()->model()->index(0, 0));
            return resim;
        };
        const QImage odakli = ciz(true);
        const QImage duz = ciz(false);
        // The samples are taken at half height: 9 pixels from the left is inside the mark, 14 is
        // already on the card beside it.
        const int y = odakli.height() / 2;
        EXPECT_NE(odakli.pixel(9, y), duz.pixel(9, y));
        // The mark's colour is held against the card of the drawing without focus, so what is
        // measured is how the mark stands out from its own background, at a ratio of at least 3.
        EXPECT_GE(karsitlik(odakli.pixel(9, y), duz.pixel(14, y)), 3.0)
            << qPrintable(QColor(odakli.pixel(9, y)).name()) << " on " << qPrintable(QColor(duz.pixel(14, y)).name());
    }
    QApplication::setPalette(once);
}

// A list that has the focus has a current row, so the keys and the mark start from it: rows that
// come after the focus did make their first row current, and so does a list built anew.
TEST_F(ListeTest, OdaktakiListeninIlkSatiriGuncelOlur)
{
    liste->resize(400, 400);
    liste->show();
    liste->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(liste.get()));
    liste->gorunum()->setFocus(Qt::TabFocusReason);
    ASSERT_TRUE(QTest::qWaitFor([&] { return liste->gorunum()->hasFocus(); }));
    // An empty list has no row to make current even with the focus, so the choice has to be made
    // when rows arrive.
    EXPECT_FALSE(liste->gorunum()->currentIndex().isValid());
    goster({k("Ali"), k("Veli")});
    EXPECT_EQ(liste->gorunum()->currentIndex().row(), 0);
    // Rebuilding takes out all rows, and the current one with them, so the first row has to be
    // chosen again afterwards.
    QCoro::waitFor(c.rebuild());
    EXPECT_EQ(liste->gorunum()->currentIndex().row(), 0);
}
