/*
 * Drives the student list's controller, its TYT net calculation and its screen against a test
 * database, and compares the names shown, the stored rows, the warnings and the dialogs with
 * expected values. Controller tests run its coroutines to their end and then wait for the list
 * state; screen tests push the route on the navigator; window tests first move the navigator into
 * a real top-level window. The tests share recorders from the base fixture: dialog() for questions
 * and answers, uyarilar() for warnings, kuyruk for messages and esitleme as a counter. Answers are
 * queued before the call that asks, and a test that needs a clean record calls yeniDialog() first.
 */
#include "arayuz/core/yon_helper.h"
#include "arayuz/io/kutu/genel_hive_servis.h"
#include "arayuz/view/kullanici/ogretici_sol.h"
#include "arayuz/widget/kok/uygulama_koku.h"
#include "arayuz/widget/liste_ekran_parcalari.h"
#include "morvena/view/ana/ana_ekran.h"
#include "morvena/view/ana/ana_rotalari.h"
#include "morvena/view/ana/sol_menu.h"
#include "morvena/view/ogrenci/ogrenci_edit_ekran.h"
#include "morvena/view/ogrenci/ogrenci_liste_controller.h"
#include "morvena/view/ogrenci/ogrenci_liste_ekran.h"
#include "morvena/view/ogrenci/ogrenci_rotalari.h"
#include "morvena/view/ogrenci/ogrenci_widget.h"
#include "morvena/view/rapor/ogrenci/ogrenci_rapor_controller_argument.h"
#include "morvena/view/ogrenci/tyt_net_hesaplayici.h"
#include "morvenamodel/model/ders/ders_db_tablo.h"
#include "morvenamodel/model/kagit/kagit_db_tablo.h"
#include "morvenamodel/model/optik_form/optik_form_db_tablo.h"
#include "arayuz/io/helper/siralama_helper.h"
#include "arayuz/io/servis/servis_yerel.h"
#include "arayuz/widget/dosya/dosya_controller.h"
#include "arayuz/widget/resim_gosterici.h"

#include "okul_test_ortami.h"

#include "destek/kosul_bekle.h"
#include "destek/liste_bekle.h"
#include "destek/secici_adlari.h"

#include <QBuffer>
#include <QComboBox>
#include <QImage>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QMenu>
#include <QPushButton>
#include <QRandomGenerator>

namespace {

// Gives a test a loaded controller with a list state of its own. A test adds its rows before it
// calls liste(), as the controller reads the tables while it loads; rows added later show up only
// through the editor's result or another load.
class OgrenciListeTest : public OkulTestOrtami {
protected:
    // Builds the controller in the order it needs: the list state is bound before baslat and
    // hazirla, so that the rows of the first load have a list to go into. The wait at the end lets
    // those rows arrive before the test looks at them.
    std::unique_ptr<OgrenciListeController> liste(std::any argument = {})
    {
        auto c = std::make_unique<OgrenciListeController>();
        durum = std::make_unique<AnimasyonluListeState>();
        c->listeAnahtari.bagla(durum.get());
        c->baslat(std::move(argument));
        c->hazirla();
        bekle(durum.get(), 40);
        return c;
    }
    static QStringList adlar(const std::vector<OgrenciListeController::Oge>& l)
    {
        QStringList s;
        for (const auto& o : l)
            s << o->d;
        return s;
    }
    // Returns the names in the order of the controller's own list, so a comparison with it checks
    // the sort as well as the filter.
    QStringList gosterilen(const OgrenciListeController& c) const { return adlar(c.liste()); }
    // Runs one controller action to its end. The second wait is needed because rows can still be
    // coming in through the animated list after the coroutine has returned.
    void calistir(QCoro::Task<void>&& t)
    {
        QCoro::waitFor(t);
        bekle(durum.get(), 30);
    }
    // Stores a student and returns the copy after the insert, so that callers can use the key the
    // insert gave it. An empty class name and std::nullopt are stored as two different things, and
    // the filter tests depend on that.
    OgrenciEntity ogrenci(int64_t okul, int64_t numara, const QString& ad, std::optional<QString> sinif)
    {
        OgrenciEntity o;
        o.c = okul;
        o.e = numara;
        o.d = ad;
        o.f = std::move(sinif);
        EXPECT_TRUE(vt().ogrenci().ekle(o));
        return o;
    }
    // Owned by the fixture, so it outlives a controller held in a test's local variable. A second
    // liste() call replaces it, which leaves an earlier controller bound to a destroyed state: use
    // one controller at a time.
    std::unique_ptr<AnimasyonluListeState> durum;
};

// --- load, choices, filters, search, sort ---

TEST_F(OgrenciListeTest, EmptyDatabaseShowsNothingAndSelectAllWarns)
{
    auto c = liste();
    EXPECT_EQ(c->kayitSayisi(), 0);
    EXPECT_FALSE(c->mesgul());
    // Even without schools there is one choice, the placeholder with the id 0. The same 0 given to
    // onOkulDegisti stands for all schools.
    ASSERT_EQ(c->okulSecenekleri().size(), 1u);
    EXPECT_EQ(c->okulSecenekleri().front()->a, 0);
    // Select-all on an empty list answers with a warning and must not enter selection mode, which
    // would otherwise be on with nothing to select.
    calistir(c->hepsiniSec());
    EXPECT_EQ(uyarilar(), QStringList{dil().itemBulunmuyor(dil().ogrenci())});
    EXPECT_FALSE(c->secimModu());
}

TEST_F(OgrenciListeTest, SchoolAndClassFiltersReadTheTable)
{
    // Bor is added before Ada, so the table's order and the order by name differ and the test can
    // tell which one a list follows.
    const OkulEntity bor = okulEkle(QStringLiteral("Bor"));
    const OkulEntity ada = okulEkle(QStringLiteral("Ada"));
    // The numbers are added out of order: sorted they run 5, 10, 20, 30, 40, 50, which gives Efe,
    // Ece, Ali, Cem, Nur, Can after the load.
    ogrenci(bor.a, 30, QStringLiteral("Cem"), QStringLiteral("10-A"));
    ogrenci(bor.a, 10, QStringLiteral("Ece"), QStringLiteral("9-B"));
    ogrenci(bor.a, 20, QStringLiteral("Ali"), QStringLiteral("10-A"));
    // Nur has an empty class name and Can has no class at all. Only the empty name becomes a
    // choice in the class filter, so choosing it must show Nur without Can.
    ogrenci(bor.a, 40, QStringLiteral("Nur"), QString());
    ogrenci(bor.a, 50, QStringLiteral("Can"), std::nullopt);
    ogrenci(ada.a, 5, QStringLiteral("Efe"), QStringLiteral("9-B"));
    auto c = liste();
    // Sorted by number (the default) on load; schools by name after the placeholder.
    EXPECT_EQ(gosterilen(*c), (QStringList{"Efe", "Ece", "Ali", "Cem", "Nur", "Can"}));
    ASSERT_EQ(c->okulSecenekleri().size(), 3u);
    EXPECT_EQ(c->okulSecenekleri()[1]->c, QStringLiteral("Ada"));

    // All schools: table order, unsorted, only the all-classes choice.
    calistir(c->onOkulDegisti(0));
    EXPECT_EQ(gosterilen(*c), (QStringList{"Cem", "Ece", "Ali", "Nur", "Can", "Efe"}));
    EXPECT_EQ(c->sinifSecenekleri().size(), 1u);

    // One school: its students in table order; its classes sorted naturally, the empty one too.
    c->seciliOkul.set(c->okulSecenekleri()[2]);
    // Choosing a school takes two steps here, the selected value and then its change handler.
    // Choice 2 is Bor, as the placeholder and Ada come before it.
    calistir(c->onOkulDegisti(bor.a));
    EXPECT_EQ(gosterilen(*c), (QStringList{"Cem", "Ece", "Ali", "Nur", "Can"}));
    QStringList siniflar;
    for (const auto& s : c->sinifSecenekleri())
        siniflar << s->ad;
    // The empty name compares equal to every name, so it keeps its place after the others.
    EXPECT_EQ(siniflar, (QStringList{dil().itemSec(Dil::inst().sinif()), "9-B", "10-A", ""}));

    // Here secenek is an index into sinifSecenekleri: 0 is all classes, 1 is 9-B, 2 is 10-A and 3
    // is the empty name. Choice 2 shows Ali (20) before Cem (30) although Cem was stored first, so
    // the class filter sorts what the school filter had left in table order.
    struct Durum {
        int secenek;
        QStringList beklenen;
    } const durumlar[] = {
        {2, {"Ali", "Cem"}},  // a class, then sorted
        {3, {"Nur"}},         // the empty class: not the students without any class
        {0, {"Ece", "Ali", "Cem", "Nur", "Can"}},
    };
    for (const Durum& d : durumlar) {
        SCOPED_TRACE(d.secenek);
        // Going back to choice 0 at the end brings back the whole school, now sorted by number
        // from 10 to 50 and no longer in table order.
        calistir(c->onSinifDegisti(c->sinifSecenekleri()[size_t(d.secenek)]));
        EXPECT_EQ(gosterilen(*c), d.beklenen);
    }
}

TEST_F(OgrenciListeTest, SearchIgnoresTheClassFilterAndSortChangesShowEveryone)
{
    const OkulEntity a = okulEkle(QStringLiteral("Ada"));
    const OkulEntity b = okulEkle(QStringLiteral("Bor"));
    ogrenci(a.a, 17, QStringLiteral("ALİ KAYA"), QStringLiteral("9-B"));
    ogrenci(a.a, 22, QStringLiteral("ece tan"), QStringLiteral("10-A"));
    ogrenci(a.a, 35, QStringLiteral("Deniz"), QStringLiteral("7-C"));
    // The number 71 would match the search for "7", so Sena would appear if the search went beyond
    // the selected school.
    ogrenci(b.a, 71, QStringLiteral("Sena"), QStringLiteral("9-B"));
    auto c = liste();
    c->seciliOkul.set(c->okulSecenekleri()[1]);
    calistir(c->onOkulDegisti(a.a));
    // The natural order puts 7-C before 9-B and 10-A, so choice 1 leaves only Deniz. This filter
    // stays set during the searches below, which must find the other classes all the same.
    calistir(c->onSinifDegisti(c->sinifSecenekleri()[1]));
    EXPECT_EQ(gosterilen(*c), QStringList{"Deniz"});
    struct Durum {
        QString metin;
        QStringList beklenen;
    } const durumlar[] = {
        {"7", {"ALİ KAYA", "Deniz"}},  // number 17 and class 7-C, in the school only
        {"ECE", {"ece tan"}},
        {"kaya", {"ALİ KAYA"}},
        {"ali", {}},  // plain upper-casing: "i" is not "İ"
        {"", {"ALİ KAYA", "ece tan", "Deniz"}},
    };
    for (const Durum& d : durumlar) {
        SCOPED_TRACE(d.metin.toStdString());
        calistir(c->onTextDegisti(d.metin));
        EXPECT_EQ(gosterilen(*c), d.beklenen);
    }
    // A sort change shows all students of all schools; key 3 descending puts the newest first.
    ogrenci::Ayar().setSiralamaType(3);
    ogrenci::Ayar().setSiralamaYonType(1);
    // The setters run on temporary Ayar objects, so their effect lives in the stored settings. The
    // controller keeps a value of its own and has to be given a freshly read one before sirala()
    // can follow the change.
    c->ayar.set(ogrenci::Ayar());
    calistir(c->sirala());
    // Ada is still the selected school, yet Sena of Bor is listed first: sorting starts again from
    // every student and drops the filters.
    EXPECT_EQ(gosterilen(*c), (QStringList{"Sena", "Deniz", "ece tan", "ALİ KAYA"}));
    ogrenci::Ayar().setSiralamaType(0);
    ogrenci::Ayar().setSiralamaYonType(0);
    c->ayar.set(ogrenci::Ayar());
    calistir(c->sirala());
    // Code-unit order: capitals before small letters.
    EXPECT_EQ(gosterilen(*c), (QStringList{"ALİ KAYA", "Deniz", "Sena", "ece tan"}));
}

// Schools and students added in mixed order, a student of no stored school, names that differ
// only by case, digits and the separator the search texts use inside: the roster is the school
// table's list with students, search keeps what isEslesiyor keeps, also after a student is
// changed in place, and the sort gives the order of sorting the students themselves, ties included.
TEST_F(OgrenciListeTest, RosterSearchAndSortMatchThePlainOperations)
{
    // A fixed seed repeats the same draws on each run. The expected lists are computed from the
    // stored data and not written out, so nothing below depends on which values are drawn.
    QRandomGenerator r(7);
    std::vector<OkulEntity> okullar;
    for (const char* ad : {"Bor", "Ada", "Cide"})
        okullar.push_back(okulEkle(QString::fromUtf8(ad)));
    const char* isimler[] = {"Ali", "ali", "ALİ 12", "Ece", "Can 7", "Nur", "Efe", "Işık"};
    const char* siniflar[] = {"9-A", "10-B", "", nullptr, "7-C"};
    for (int i = 0; i < 60; ++i) {
        // The last student points to a school id that is not stored. It belongs to no school's
        // list, so the roster must come out the same as the school table's own lists without it.
        const int64_t okul = i == 59 ? 9999 : okullar[r.bounded(3)].a;
        const char* sinif = siniflar[r.bounded(5)];
        // With 60 students and only 12 possible numbers, equal numbers are certain, so the order
        // of ties is really put to the test. Each name ends in a blank except the eighth, which
        // ends in a NUL character.
        ogrenci(okul, r.bounded(12), QString::fromUtf8(isimler[r.bounded(8)]) + (i == 7 ? QChar(u'\0') : QChar(u' ')),
                sinif ? std::optional(QString::fromUtf8(sinif)) : std::nullopt);
    }
    auto c = liste();
    // listele(true) brings the schools with their students. The stable sort keeps table order
    // between names that compare equal, and the roster is checked against exactly that order.
    std::vector<OkulEntity> tablo = vt().okul().listele(true);
    std::stable_sort(tablo.begin(), tablo.end(),
                     [](const OkulEntity& x, const OkulEntity& y) { return SiralamaHelper::compareTo(x.c, y.c) < 0; });
    ASSERT_EQ(c->okullar.size(), tablo.size());
    for (size_t i = 0; i < tablo.size(); ++i) {
        EXPECT_EQ(c->okullar[i].okul->a, tablo[i].a);
        ASSERT_EQ(c->okullar[i].ogrenciler.size(), tablo[i].ogrenciler.size());
        for (size_t j = 0; j < tablo[i].ogrenciler.size(); ++j)
            EXPECT_EQ(c->okullar[i].ogrenciler[j]->a, tablo[i].ogrenciler[j].a);
    }

    // Every student, sorted by number as the load leaves it, then filtered plainly and sorted.
    auto beklenen = [&](const QString& metin) {
        std::vector<OgrenciListeController::Oge> l;
        // The expectation asks isEslesiyor about the students as they are now, so in the second
        // round it already takes the edited student into account.
        for (const auto& o : c->_getTumOgrenciler())
            if (metin.isEmpty() || o->isEslesiyor(metin))
                l.push_back(o);
        // std::sort does not keep the order of equal numbers. The names can match the controller's
        // only if the same input order goes through the same sort, so a change of either in the
        // controller shows up here as swapped ties.
        std::sort(l.begin(), l.end(), [](const auto& x, const auto& y) { return x->e < y->e; });
        return adlar(l);
    };
    // The NUL text asks whether the separator inside the search texts leaks into the results, "I "
    // reaches the blank at the end of a name, and "9-a" needs a class matched without regard to
    // case. The empty text must show everyone.
    const QString metinler[] = {"a", "ALI", "1", "12", "-", QString(QChar(u'\0')), "I ", "ı", "9-a", ""};
    // The first round searches the students as loaded, the second after one of them has been
    // edited in place.
    for (int tur = 0; tur < 2; ++tur) {
        for (const QString& m : metinler) {
            SCOPED_TRACE(m.toStdString());
            calistir(c->onTextDegisti(m));
            EXPECT_EQ(gosterilen(*c), beklenen(m));
        }
        // Changed in place, as the editor saves into the shown student.
        const auto& o = c->okullar[0].ogrenciler[0];
        // The roster holds pointers, so these writes reach the very student that the search reads.
        // A search text prepared before the edit would now be stale: the second round and the
        // search for "zey" fail if it is still used.
        o->d = QStringLiteral("Zeynep");
        o->f = QStringLiteral("12-Z");
        o->e = 400;
    }
    calistir(c->onTextDegisti(QStringLiteral("zey")));
    EXPECT_EQ(gosterilen(*c), QStringList{"Zeynep"});

    // Each key in both directions against std::sort over the students themselves.
    const auto tum = c->_getTumOgrenciler();
    // The position in this array is the sort key given to sirala: 0 name, 1 number, 2 class, 3
    // order of adding. A student without a class compares like one with an empty class name.
    std::function<bool(const OgrenciEntity&, const OgrenciEntity&)> kucukler[] = {
        [](const OgrenciEntity& x, const OgrenciEntity& y) { return x.d < y.d; },
        [](const OgrenciEntity& x, const OgrenciEntity& y) { return x.e < y.e; },
        [](const OgrenciEntity& x, const OgrenciEntity& y) { return x.f.value_or(QString()) < y.f.value_or(QString()); },
        [](const OgrenciEntity& x, const OgrenciEntity& y) { return x.a < y.a; },
    };
    for (int tur = 0; tur < 4; ++tur)
        for (bool artan : {true, false}) {
            SCOPED_TRACE(testing::Message() << tur << " " << artan);
            auto duz = tum;
            std::sort(duz.begin(), duz.end(), [&](const auto& x, const auto& y) {
                // Descending order swaps the two arguments and does not negate the result. A
                // negated "less" would be true for two equal students, which std::sort does not
                // allow in a comparison.
                return artan ? kucukler[tur](*x, *y) : kucukler[tur](*y, *x);
            });
            // Both sorts start from the same copy, because the order in which ties come out
            // depends on the order they went in.
            auto l = tum;
            OgrenciListeController::sirala(l, tur, artan);
            // The elements are pointers, so equality here means the same student in each place.
            // Two students with equal names or numbers cannot stand in for one another.
            EXPECT_EQ(l, duz);
        }
}

// Rows of a millisecond each are not animated: 900 students are shown whole as soon as the load
// or the search returns, in the sorted order; fewer come in through the animated list.
TEST_F(OgrenciListeTest, ManyRowsAreShownAtOnce)
{
    const OkulEntity a = okulEkle(QStringLiteral("Ada"));
    std::vector<OgrenciEntity> l;
    // Number and name run in opposite directions: student i has the number 900 - i. Sorted by
    // number, the list therefore starts with "Öğrenci 899" (number 1) and ends with "Öğrenci 0"
    // (number 900).
    for (int i = 0; i < 900; ++i) {
        OgrenciEntity o;
        o.c = a.a;
        o.e = 900 - i;
        o.d = QStringLiteral("Öğrenci %1").arg(i);
        l.push_back(std::move(o));
    }
    vt().ogrenci().ekleToplu(l);
    QStringList hepsi;
    for (int e = 1; e <= 900; ++e)
        hepsi << QStringLiteral("Öğrenci %1").arg(900 - e);
    auto c = liste();
    EXPECT_EQ(gosterilen(*c), hepsi);
    // These two searches are only run to their end, without calistir, whose extra wait for the
    // list would hide rows that arrive late. The first narrows the list; the second matches every
    // name, so all 900 rows have to be back the moment it returns.
    QCoro::waitFor(c->onTextDegisti(QStringLiteral("1")));
    QCoro::waitFor(c->onTextDegisti(QStringLiteral("ğ")));
    EXPECT_EQ(gosterilen(*c), hepsi);
    calistir(c->onTextDegisti(QStringLiteral("1")));
    QStringList bir;
    // The name's prefix is 8 characters long, so mid(8) is i and 900 - i is the student's number.
    // "Öğrenci 889" has no 1 in its name but has the number 11, so it belongs in the result too.
    for (const QString& ad : hepsi)
        if (ad.contains(QLatin1Char('1')) || QString::number(900 - ad.mid(8).toInt()).contains(QLatin1Char('1')))
            bir << ad;
    EXPECT_EQ(gosterilen(*c), bir);
}

TEST_F(OgrenciListeTest, DeleteUnderAFilterLeavesTheRosterSchoolToo)
{
    const OkulEntity a = okulEkle(QStringLiteral("Ada"));
    const OgrenciEntity ali = ogrenci(a.a, 1, QStringLiteral("Ali"), QStringLiteral("9-B"));
    ogrenci(a.a, 2, QStringLiteral("Ece"), QStringLiteral("9-B"));
    // A net record that belongs to Ali; deleting him must remove it as well, which the record
    // count of 0 below confirms.
    TytNetEntity net;
    net.c = ali.a;
    ASSERT_TRUE(vt().tytNet().ekle(net));
    auto c = liste();
    c->seciliOkul.set(c->okulSecenekleri()[1]);
    calistir(c->onOkulDegisti(a.a));
    // The consent is queued before the delete is started, because the question comes up while
    // onSil is running.
    dialog().kabulEt();
    calistir(c->onSil(c->liste().front()));
    EXPECT_EQ(gosterilen(*c), QStringList{"Ece"});
    EXPECT_EQ(vt().tytNet().kayitSayisi(), 0);
    EXPECT_EQ(kuyruk, QStringList{dil().silindi()});
    EXPECT_EQ(esitleme, 1);
    EXPECT_TRUE(c->veriDegisti);
    // The search reads the roster and not the visible rows, so this shows that the deleted student
    // has left the roster too and cannot come back through a search.
    calistir(c->onTextDegisti(QStringLiteral("Al")));
    EXPECT_TRUE(gosterilen(*c).isEmpty());

    // A failing delete: silinemedi, no silindi, the row stays; nothing selected asks nothing.
    yazmaHatasi("f", "DELETE");
    // The empty search brings the remaining student back into the list, so that the failing delete
    // has a row to work on.
    calistir(c->onTextDegisti(QString()));
    kuyruk.clear();
    // A new dialog starts with an empty record, so the warnings checked below come from this
    // delete alone.
    ekran->yeniDialog();
    dialog().kabulEt();
    calistir(c->onSilToplu(c->liste()));
    EXPECT_EQ(gosterilen(*c), QStringList{"Ece"});
    EXPECT_EQ(uyarilar(), QStringList{dil().silinemedi()});
    EXPECT_TRUE(kuyruk.isEmpty());
    // The counter still stands at 1 from the first delete: a delete that failed must not raise it.
    EXPECT_EQ(esitleme, 1);
    ekran->yeniDialog();
    calistir(c->onSilToplu({}));
    EXPECT_TRUE(dialog().istekler().empty());
}

TEST_F(OgrenciListeTest, AddedStudentsGoOnTopAndAreNotSearchedBeforeALoad)
{
    const OkulEntity a = okulEkle(QStringLiteral("Ada"));
    ogrenci(a.a, 1, QStringLiteral("Ali"), QStringLiteral("9-B"));
    auto c = liste();
    // The coroutine runs until it waits for the editor's result, so it cannot be awaited here. It
    // is finished further down, once the editor has been popped.
    auto t = c->onEkleEkrani();
    kosulGerceklesene([&] { return qobject_cast<OgrenciEditEkran*>(ekran->nav.mevcut()) != nullptr; }, 5000);
    ASSERT_TRUE(qobject_cast<OgrenciEditEkran*>(ekran->nav.mevcut()));
    // The student is stored by the test itself, in place of the editor. The controller learns of
    // it only through the result given to pop().
    const OgrenciEntity yeni = ogrenci(a.a, 2, QStringLiteral("Ece"), QStringLiteral("9-B"));
    // The result travels as a std::any, and reading it back needs exactly the type that was put
    // in, here a vector of OgrenciEntity.
    ekran->nav.pop(std::any(std::vector<OgrenciEntity>{yeni}));
    calistir(std::move(t));
    EXPECT_EQ(gosterilen(*c), (QStringList{"Ece", "Ali"}));
    // Ece is visible on top of the list but not yet in the roster that the search reads, so the
    // search for "E" finds no one. After yuklendi() has loaded the tables again, the same search
    // finds her.
    calistir(c->onTextDegisti(QStringLiteral("E")));
    EXPECT_TRUE(gosterilen(*c).isEmpty());
    calistir(c->yuklendi());
    calistir(c->onTextDegisti(QStringLiteral("E")));
    EXPECT_EQ(gosterilen(*c), QStringList{"Ece"});
}

TEST_F(OgrenciListeTest, ASchoolAddedInTheEditorIsKnownAtOnceToTheListAndItsImport)
{
    auto c = liste();
    // The editor adds a school (through its own school editor) and a student in it.
    auto t = c->onEkleEkrani();
    kosulGerceklesene([&] { return qobject_cast<OgrenciEditEkran*>(ekran->nav.mevcut()) != nullptr; }, 5000);
    ASSERT_TRUE(qobject_cast<OgrenciEditEkran*>(ekran->nav.mevcut()));
    // The school is stored while the editor is open, after the list has loaded without any school.
    // The list has to pick it up when the editor returns.
    const OkulEntity bor = okulEkle(QStringLiteral("Bor"));
    const OgrenciEntity yeni = ogrenci(bor.a, 2, QStringLiteral("Ece"), QStringLiteral("9-B"));
    ekran->nav.pop(std::any(std::vector<OgrenciEntity>{yeni}));
    calistir(std::move(t));
    EXPECT_EQ(gosterilen(*c), QStringList{"Ece"});
    ASSERT_EQ(c->okulSecenekleri().size(), 2u);
    EXPECT_EQ(c->okulSecenekleri()[1]->c, QStringLiteral("Bor"));

    // The import takes that one school straight away: its first question is the template's.
    const size_t once = dialog().istekler().size();
    // One refusal is enough: with a single school known, the import skips the question about the
    // school, and refusing the template question ends it. The count taken before leaves out
    // whatever the dialog had recorded earlier.
    dialog().reddet();
    calistir(c->exceldenAl());
    ASSERT_EQ(dialog().istekler().size(), once + 1);
    EXPECT_EQ(dialog().istekler().back().mesaj, dil().uygulamaExcelSablonunuSecin());
}

TEST_F(OgrenciListeTest, PickModeLongPressPicksTheStudent)
{
    const OkulEntity a = okulEkle(QStringLiteral("Ada"));
    ogrenci(a.a, 1, QStringLiteral("Ali"), QStringLiteral("9-B"));
    // ogrenciSec opens the list screen by itself and returns a task that completes only when a
    // student is picked, so the test first has to act on the screen.
    auto t = OgrenciListeController::ogrenciSec();
    auto* ekranListe = qobject_cast<OgrenciListeEkran*>(ekran->nav.mevcut());
    ASSERT_TRUE(ekranListe);
    hazirBekle(ekranListe);
    bekle(ekranListe->liste()->state(), 50);
    EXPECT_EQ(ekranListe->baslik()->text(), dil().itemSec(dil().ogrenci()));
    ASSERT_EQ(ekranListe->c()->kayitSayisi(), 1);
    // In this mode a long press completes the pick. In the ordinary list the same call starts a
    // selection, as the title test further down shows.
    auto u = ekranListe->c()->onItemUzunTiklandi(ekranListe->c()->liste().front());
    QCoro::waitFor(u);
    const auto secilen = QCoro::waitFor(t);
    ASSERT_TRUE(secilen);
    EXPECT_EQ(secilen->d, QStringLiteral("Ali"));
}

TEST_F(OgrenciListeTest, RecipientsCountOnlyWholeDigitNumbersOfThePhoneLength)
{
    OgrenciEntity o;
    o.g = QStringLiteral("532123456");    // 9 digits
    o.h = QStringLiteral("5321234567");   // 10 digits
    o.k = QStringLiteral("12345;6789");  // 10 characters, not a number
    const QString baba = *o.h;
    // The table holds the recipient types 1 to 7 for a student with a single usable number, baba.
    // Types 1 and 3 find no one, and the others all come down to that number.
    struct Durum {
        int tur;
        QStringList beklenen;
    } const durumlar[] = {
        {1, {}}, {2, {baba}}, {3, {}}, {4, {baba}}, {5, {baba}}, {6, {baba}}, {7, {baba}},
    };
    for (const Durum& d : durumlar) {
        SCOPED_TRACE(d.tur);
        EXPECT_EQ(OgrenciListeController::alicilar(o, d.tur), d.beklenen);
    }
    // Once the first number has ten digits too, type 4 gives it alone and no longer falls back to
    // baba, while type 7 lists both with this one first.
    o.g = QStringLiteral("5329876543");
    EXPECT_EQ(OgrenciListeController::alicilar(o, 4), QStringList{*o.g});
    EXPECT_EQ(OgrenciListeController::alicilar(o, 7), (QStringList{*o.g, baba}));
}

TEST_F(OgrenciListeTest, AnEmptyImportHookIsReportedAndLogged)
{
    auto c = liste();
    // The hooks belong to the class and not to one controller, so a value set here is seen by
    // every later test. An empty hook must end in a warning and not in a call.
    OgrenciListeController::baglantilar().eokuldanAl = {};
    calistir(c->eokuldanAl());
    EXPECT_EQ(uyarilar(), QStringList{dil().islemGerceklestirilemedi()});
    int cagri = 0;
    // The lambda is a coroutine that reaches its captures through the stored closure, so the hook
    // has to stay in place until the import has finished. calistir waits for that.
    OgrenciListeController::baglantilar().eokuldanAl = [&]() -> QCoro::Task<bool> {
        ++cagri;
        co_return true;
    };
    calistir(c->eokuldanAl());
    EXPECT_EQ(cagri, 1);
    EXPECT_TRUE(c->veriDegisti);
    EXPECT_EQ(esitleme, 1);
    // The hook refers to the local variable cagri, so it must be emptied before the test returns;
    // a later call would write to a variable that no longer exists.
    OgrenciListeController::baglantilar().eokuldanAl = {};
}

// --- class names ---

TEST_F(OgrenciListeTest, TheClassNameCheckAsksOnlyForMoreThanFiveCharacters)
{
    // The limit lies between five and six characters: "12345" passes without a question, "123456"
    // is asked about, and a student without a class is left alone.
    struct Durum {
        std::optional<QString> sinif;
        bool sorar;
    } const durumlar[] = {{QStringLiteral("12345"), false}, {QStringLiteral("123456"), true}, {std::nullopt, false}};
    for (const Durum& d : durumlar) {
        SCOPED_TRACE(d.sinif.value_or("none").toStdString());
        ekran->yeniDialog();
        auto o = std::make_shared<OgrenciEntity>();
        o->f = d.sinif;
        auto t = OgrenciListeController::ogrenciSinifAdlariniKontrolEt({o});
        QCoro::waitFor(t);
        EXPECT_EQ(dialog().istekler().size(), d.sorar ? 2u : 0u);  // dismissed: the second question follows
    }
    // Declining both asks again next time; devreDisiBirak stops it.
    auto o = std::make_shared<OgrenciEntity>();
    // Eight characters, so the check has something to ask about. The same student is used again at
    // the end, so the silence there can only come from the setting.
    o->f = QStringLiteral("Hazırlık");
    ekran->yeniDialog();
    // The queued answers are used in order: the refusal goes to the offer to rename, the consent
    // to the second question, whose button turns the check off for good.
    dialog().reddet();
    dialog().kabulEt();
    auto t = OgrenciListeController::ogrenciSinifAdlariniKontrolEt({o});
    QCoro::waitFor(t);
    ASSERT_EQ(dialog().istekler().size(), 2u);
    EXPECT_EQ(dialog().istekler()[0].mesaj, Dil::inst().sinifUzunAdGuncellemekIstermisiniz());
    EXPECT_EQ(dialog().istekler()[1].onayMetni, dil().devreDisiBirak());
    EXPECT_FALSE(ogrenci::Ayar().isSinifUzunluklariniKontrolEt());
    ekran->yeniDialog();
    auto t2 = OgrenciListeController::ogrenciSinifAdlariniKontrolEt({o});
    QCoro::waitFor(t2);
    EXPECT_TRUE(dialog().istekler().empty());
}

TEST_F(OgrenciListeTest, BulkRenameListsNaturallyMergesAndStoresAll)
{
    const OkulEntity a = okulEkle(QStringLiteral("Ada"));
    ogrenci(a.a, 1, QStringLiteral("Ali"), QStringLiteral("10-A"));
    ogrenci(a.a, 2, QStringLiteral("Ece"), QStringLiteral("9-B"));
    ogrenci(a.a, 3, QStringLiteral("Can"), std::nullopt);
    ogrenci::Ayar().setSinifAdiUzunlukKontrolEt(1);
    auto c = liste();
    QTemporaryDir kap;
    QStringList etiketler;
    // The user renames 10-A to 9-B: the two classes merge.
    dialog().cevapUret([&](const DialogIstek& istek) {
        // The parent lives only as long as this answer. The new names therefore have to reach the
        // controller as the fields are edited; there is nothing left to read once the dialog has
        // returned.
        QWidget ebeveyn;
        QWidget* detay = istek.detay(&ebeveyn);
        for (auto* alan : detay->findChildren<QLineEdit*>(QStringLiteral("sinif"))) {
            // The text is noted before it is changed, so etiketler keeps the original class names
            // in the order in which the dialog shows them.
            etiketler << alan->text();
            if (alan->text() == QStringLiteral("10-A"))
                alan->setText(QStringLiteral("9-B"));
        }
        return DialogCevap{true, {}, {}, false, {}, {}};
    });
    calistir(c->siniflariGuncelle());
    // The classes come in natural order, 9-B before 10-A, and Can, who has no class, is offered as
    // an empty name after them.
    EXPECT_EQ(etiketler, (QStringList{"9-B", "10-A", ""}));
    QStringList kayitli;
    for (const OgrenciEntity& o : vt().ogrenci().listele(false))
        kayitli << o.d + QLatin1Char(':') + o.f.value_or(QStringLiteral("-"));
    // Can ends up with an empty class name and no longer without one: had the class stayed unset,
    // the text would read "Can:-".
    EXPECT_EQ(kayitli, (QStringList{"Ali:9-B", "Ece:9-B", "Can:"}));
    EXPECT_EQ(kuyruk, QStringList{dil().itemGuncellendi(Dil::inst().siniflar())});
    EXPECT_TRUE(c->veriDegisti);
    EXPECT_EQ(esitleme, 1);

    // A failing store warns and keeps the classes in memory.
    yazmaHatasi("f", "UPDATE");
    ekran->yeniDialog();
    dialog().kabulEt();
    std::vector<OgrenciListeController::Oge> hepsi = c->_getTumOgrenciler();
    auto t = OgrenciListeController::ogrenciSiniflariGuncelle(hepsi);
    EXPECT_FALSE(QCoro::waitFor(t));
    EXPECT_EQ(uyarilar(), QStringList{dil().itemGuncellenemedi(Dil::inst().siniflar())});
    EXPECT_EQ(hepsi.front()->f, QStringLiteral("9-B"));

    // No students: itemBulunmuyor with the school word.
    auto bos = OgrenciListeController::ogrenciSiniflariGuncelle({});
    EXPECT_FALSE(QCoro::waitFor(bos));
    // The dialog still holds the warning of the failed update, so this looks for the new one among
    // them and does not compare the whole list.
    EXPECT_TRUE(uyarilar().contains(dil().itemBulunmuyor(dil().okul())));
}

// --- TYT nets ---

class TytNetTest : public OkulTestOrtami {
protected:
    // The base set-up comes first, as it provides the database used here. A failed ASSERT in this
    // method keeps the test body from running on half-filled tables.
    void SetUp() override
    {
        OkulTestOrtami::SetUp();
        okul = okulEkle(QStringLiteral("Ada")).a;
        digerOkul = okulEkle(QStringLiteral("Bor")).a;
        const char* adlar[] = {"Türkçe", "Tarih", "Coğrafya", "Felsefe", "Din Kültürü", "Matematik", "Fizik", "Kimya", "Biyoloji", "Ek Sosyal"};
        for (const char* ad : adlar) {
            DersEntity d;
            d.c = QString::fromUtf8(ad);
            ASSERT_TRUE(vt().ders().ekle(d));
            // Maps each subject's name to its key, so that the papers below can be written with
            // names. The names have to match exactly.
            ders[d.c] = d.a;
        }
        OptikFormEntity f;
        f.c = QStringLiteral("TYT");
        f.g = 2;
        ASSERT_TRUE(vt().optikForm().ekle(f, false));
        tytForm = f.a;
        OptikFormEntity l;
        l.c = QStringLiteral("LGS");
        l.g = 1;
        ASSERT_TRUE(vt().optikForm().ekle(l, false));
        lgsForm = l.a;
    }
    int64_t sinav(int64_t form, int64_t okulId)
    {
        SinavEntity s;
        s.c = QStringLiteral("Deneme");
        s.d = okulId;
        s.e = form;
        EXPECT_TRUE(vt().sinav().ekle(s));
        return s.a;
    }
    // Stores one paper with a result row for each entry in the map. A subject left out of the map
    // has no row at all, which is not the same as a row with 0. The student number is text, so
    // "07" and "7" are different papers.
    void kagit(int64_t sinavId, const QString& numara, std::map<QString, double> netler)
    {
        KagitEntity k;
        k.c = sinavId;
        k.f = numara;
        for (const auto& [ad, net] : netler) {
            SonucEntity s;
            s.c = sinavId;
            // at() throws for a name that SetUp did not store, so a mistyped subject stops the
            // test and does not create a new entry.
            s.e = ders.at(ad);
            s.l = net;
            k.sonuclar.push_back(s);
        }
        EXPECT_TRUE(vt().kagit().ekle(k));
    }
    // Adds a student and, unless netKaydi is false, a net record for the calculation to fill in.
    int64_t ogrenciNetli(int64_t numara, int64_t okulId, bool netKaydi = true)
    {
        OgrenciEntity o;
        o.c = okulId;
        o.e = numara;
        o.d = QStringLiteral("Ö") + QString::number(numara);
        EXPECT_TRUE(vt().ogrenci().ekle(o));
        if (netKaydi) {
            TytNetEntity n;
            n.c = o.a;
            // A value the calculation has no business with. The tests read it back as 80 to see
            // that updating the nets leaves the rest of the record alone.
            n.d = 80;
            EXPECT_TRUE(vt().tytNet().ekle(n));
        }
        return o.a;
    }
    // Reads the record from the table again on each call, so a test sees what was stored and not
    // an object in memory. Without a record it fails the test and returns an empty one, so the
    // caller can go on.
    TytNetEntity netler(int64_t ogrenciId)
    {
        for (const TytNetEntity& n : vt().tytNet().listele(false))
            if (n.c == ogrenciId)
                return n;
        ADD_FAILURE() << "no nets";
        return {};
    }
    bool hesapla(TytNetHesaplamaType tur)
    {
        TytNetHesaplayici h;
        auto t = h.hesapla(tur);
        return QCoro::waitFor(t);
    }
    int64_t okul = 0, digerOkul = 0, tytForm = 0, lgsForm = 0;
    std::map<QString, int64_t> ders;
};

TEST_F(TytNetTest, AverageBestAndWorstByTotalNet)
{
    const int64_t ali = ogrenciNetli(7, okul);
    // The exams are created in the order s1, s2, s3, and that order decides between equal totals.
    const int64_t s1 = sinav(tytForm, okul), s2 = sinav(tytForm, okul), s3 = sinav(tytForm, okul);
    // This paper totals 30 + 1 + 3 + 3 + 2 = 39, and the third one 20 + 16 + 3 = 39 as well. The
    // lowest is therefore a tie, which goes to this earlier paper.
    kagit(s1, "7", {{"Türkçe", 30}, {"Matematik", 1}, {"Tarih", 3}, {"Felsefe", 3}, {"Fizik", 2}});
    kagit(s2, "7", {{"Türkçe", 25}, {"Matematik", 20}, {"Tarih", 3}, {"Ek Sosyal", 40}});
    kagit(s3, "7", {{"Türkçe", 20}, {"Matematik", 16}, {"Tarih", 3}});
    // For the average, Türkçe is (30 + 25 + 20) / 3 = 25 and the social nets are (6 + 3 + 3) / 3 =
    // 4. The 40 of "Ek Sosyal" counts in the second paper's total of 88 but not in its social net,
    // which stays 3.
    struct Durum {
        TytNetHesaplamaType tur;
        double turkce, matematik, sosyal, fen;
    } const durumlar[] = {
        {TytNetHesaplamaType::ortalama, 25, 37.0 / 3, 4, 2.0 / 3},  // Felsefe missing twice still divides by 3
        {TytNetHesaplamaType::enYuksek, 25, 20, 3, 0},               // total 88 with "Ek Sosyal"
        {TytNetHesaplamaType::enDusuk, 30, 1, 6, 2},                 // totals 39 and 39: the earliest
    };
    for (const Durum& d : durumlar) {
        SCOPED_TRACE(int(d.tur));
        kuyruk.clear();
        ASSERT_TRUE(hesapla(d.tur));
        const TytNetEntity n = netler(ali);
        EXPECT_DOUBLE_EQ(n.e, d.turkce);
        EXPECT_DOUBLE_EQ(n.f, d.matematik);
        EXPECT_DOUBLE_EQ(n.g, d.sosyal);
        EXPECT_DOUBLE_EQ(n.h, d.fen);
        EXPECT_DOUBLE_EQ(n.d, 80);
        if (d.tur == TytNetHesaplamaType::ortalama) {
            // The completion message may arrive only after the calculation has returned, so it is
            // waited for before it is compared.
            kosulGerceklesene([&] { return !kuyruk.isEmpty(); }, 5000);
            EXPECT_EQ(kuyruk, QStringList{QStringLiteral("İşlem tamamlandı")});
        }
    }
}

TEST_F(TytNetTest, TiesTakeTheEarliestLowestAndTheLatestHighest)
{
    const int64_t ali = ogrenciNetli(7, okul);
    const int64_t s1 = sinav(tytForm, okul), s2 = sinav(tytForm, okul);
    // Both papers total 30, so only the order of the exams can decide. The lowest takes the first
    // one with Türkçe 10, the highest takes the second with Türkçe 20.
    kagit(s1, "7", {{"Türkçe", 10}, {"Matematik", 20}});
    kagit(s2, "7", {{"Türkçe", 20}, {"Matematik", 10}});
    ASSERT_TRUE(hesapla(TytNetHesaplamaType::enDusuk));
    EXPECT_DOUBLE_EQ(netler(ali).e, 10);
    ASSERT_TRUE(hesapla(TytNetHesaplamaType::enYuksek));
    EXPECT_DOUBLE_EQ(netler(ali).e, 20);
}

TEST_F(TytNetTest, PapersThatMatchNoOneChangeNothing)
{
    const int64_t ali = ogrenciNetli(7, okul);
    const int64_t bos = ogrenciNetli(8, okul, false);
    // The number 9 exists only in the other school, while the exam belongs to the first, so a
    // match by number alone would wrongly give this student the paper's nets.
    ogrenciNetli(9, digerOkul);
    const int64_t s = sinav(tytForm, okul);
    kagit(s, "07", {{"Türkçe", 30}});          // leading zero: another text
    kagit(s, "9", {{"Türkçe", 30}});           // number of the other school
    kagit(s, "8", {{"Türkçe", 30}});           // no nets record
    kagit(sinav(lgsForm, okul), "7", {{"Türkçe", 30}});  // not a TYT form
    kagit(sinav(999999, okul), "7", {{"Türkçe", 30}});   // no form at all
    ASSERT_TRUE(hesapla(TytNetHesaplamaType::ortalama));
    EXPECT_DOUBLE_EQ(netler(ali).e, 0);
    // Two records, those of the students 7 and 9: the paper of student 8, who has none, must not
    // create one.
    EXPECT_EQ(vt().tytNet().kayitSayisi(), 2);
    Q_UNUSED(bos);
}

TEST_F(TytNetTest, NoStudentWarnsAndTheListIsNotMarked)
{
    // The controller is used without being started, with only a list state bound. The calculation
    // reads the database itself and does not need a loaded list.
    auto c = std::make_unique<OgrenciListeController>();
    AnimasyonluListeState durum;
    c->listeAnahtari.bagla(&durum);
    auto t = c->tytNetHesapla(TytNetHesaplamaType::ortalama);
    QCoro::waitFor(t);
    EXPECT_EQ(uyarilar(), QStringList{QStringLiteral("Öğrenci bulunmuyor")});
    EXPECT_FALSE(c->veriDegisti);
    EXPECT_EQ(esitleme, 0);
    EXPECT_FALSE(c->mesgul());

    // With a student and no TYT exam: rewritten unchanged, marked changed.
    ogrenciNetli(7, okul);
    auto t2 = c->tytNetHesapla(TytNetHesaplamaType::ortalama);
    QCoro::waitFor(t2);
    EXPECT_TRUE(c->veriDegisti);
    EXPECT_EQ(esitleme, 1);
    EXPECT_TRUE(kuyruk.contains(QStringLiteral("İşlem tamamlandı")));
}

// --- the screen ---

class OgrenciEkranTest : public OkulTestOrtami {
protected:
    // Opens the list through its route and waits first for the screen and then for its rows. The
    // screen belongs to the navigator: a test closes it with pop() and must not use the pointer
    // afterwards.
    OgrenciListeEkran* ac(std::any argument = {})
    {
        auto* e = qobject_cast<OgrenciListeEkran*>(ekran->nav.push(OgrenciListeController::rota, std::move(argument)));
        EXPECT_TRUE(e);
        hazirBekle(e);
        bekle(e->liste()->state(), 50);
        return e;
    }
    // The entries' texts; an entry that opens a sub-menu ends in its arrow.
    static QStringList girisler(QMenu* m)
    {
        QStringList s;
        for (QAction* a : m->actions())
            s << ok(a->text(), a->property(YonHelper::altMenuOzelligi).toBool());
        return s;
    }
    // An entry that opens a sub-menu of its own, as the listing above writes it.
    static QString ok(const QString& metin, bool alt = true) { return alt ? metin + QStringLiteral(" ▸") : metin; }
    void dilSec(const QString& kod)
    {
        // The stored language is replaced and not added to, so that one entry is left to read. The
        // translations are loaded afterwards, and screens opened from then on use them.
        GenelHiveServis::_dilAyar().clear();
        GenelHiveServis::_dilAyar().add(DilAyar(kod));
        auto t = GenelAyar::inst().dilCevirileriniYukle(DilAyar(kod), false);
        QCoro::waitFor(t);
    }
};

TEST_F(OgrenciEkranTest, MainMenuByLanguageAndMode)
{
    const QStringList ortak{dil().ayarlar(), dil().okullar(), dil().hepsiniSec()};
    // The second value of the argument opens the list in the mode for the trial defaults, which
    // adds the TYT entry to the menu.
    auto* deneme = ac(OgrenciListeControllerArgument{std::nullopt, true});
    QStringList beklenen = ortak;
    beklenen << ok(QStringLiteral("E-Okul")) << ok(dil().itemIslemleri(QStringLiteral("Excel"))) << ok(dil().diger())
             << ok(QStringLiteral("Quilora")) << ok(QStringLiteral("TYT Netleri"));
    EXPECT_EQ(girisler(deneme->menu()), beklenen);
    EXPECT_EQ(girisler(deneme->altMenu(OgrenciListeEkran::AltMenu::diger)).size(), 3);
    EXPECT_EQ(girisler(deneme->altMenu(OgrenciListeEkran::AltMenu::tyt)).size(), 3);
    EXPECT_EQ(girisler(deneme->altMenu(OgrenciListeEkran::AltMenu::quilora)).size(), 6);
    ekran->nav.pop();
    auto* normal = ac();
    EXPECT_FALSE(girisler(normal->menu()).contains(ok(QStringLiteral("TYT Netleri"))));
    ASSERT_TRUE(normal->liste()->bosGorunum());
    EXPECT_EQ(normal->liste()->bosGorunum()->findChildren<QPushButton*>().size(), 3);
    ekran->nav.pop();

    dilSec(QStringLiteral("en"));
    auto* en = ac(OgrenciListeControllerArgument{std::nullopt, true});
    const QStringList g = girisler(en->menu());
    // The three common entries plus Excel, other and Quilora make 6. E-Okul and the TYT nets are
    // left out in English even though this screen is opened in the mode that shows the TYT entry
    // in Turkish.
    EXPECT_EQ(g.size(), 6);
    EXPECT_FALSE(g.contains(ok(QStringLiteral("E-Okul"))));
    EXPECT_FALSE(g.contains(ok(QStringLiteral("TYT Netleri"))));
    EXPECT_EQ(girisler(en->altMenu(OgrenciListeEkran::AltMenu::diger)).size(), 2);
    EXPECT_TRUE(en->liste()->bosGorunum()->findChildren<QPushButton*>().isEmpty());
}

TEST_F(OgrenciEkranTest, TitleByModeAndSettingsAndTheFilterBar)
{
    const OkulEntity a = okulEkle(QStringLiteral("Ada"));
    ogrenci::Ayar().setSinifAdiUzunlukKontrolEt(1);
    ogrenciEkle(a.a, 1, QStringLiteral("Ali"));
    ogrenciEkle(a.a, 2, QStringLiteral("Ece"));
    auto* e = ac();
    EXPECT_EQ(e->baslik()->text(), dil().ogrenciler() + QStringLiteral(" (2)"));
    EXPECT_FALSE(e->filtre()->isHidden());
    // The placeholder and Ada.
    EXPECT_EQ(e->filtre()->okulAlani()->count(), 2);
    auto u = e->c()->onItemUzunTiklandi(e->c()->liste().front());
    QCoro::waitFor(u);
    // While a selection is on, the title is the number of selected students in place of the list's
    // name and count.
    EXPECT_EQ(e->baslik()->text(), QStringLiteral("1"));
    e->c()->secimModunuDegistir();
    ogrenci::Ayar().setKayitSayisi(1);
    ogrenci::Ayar().setOkulVeSinifFiltresi(1);
    // In both settings 1 means hidden. Giving the controller the new settings is enough for the
    // open screen to drop the count from its title and hide the filter bar.
    e->c()->ayar.set(ogrenci::Ayar());
    EXPECT_EQ(e->baslik()->text(), dil().ogrenciler());
    EXPECT_TRUE(e->filtre()->isHidden());
    // The row: number and class, the globe only with column o.
    OgrenciEntity o;
    o.d = QStringLiteral("Ali");
    o.e = 12;
    EXPECT_EQ(OgrenciWidget::satirGorunum(o).baslik, QStringLiteral("Ali"));
    EXPECT_TRUE(OgrenciWidget::satirGorunum(o).baslikIkonu.isNull());
    // The globe is a drawn icon after the name, not a character of the name.
    o.n = 5;
    EXPECT_EQ(OgrenciWidget::satirGorunum(o).baslik, QStringLiteral("Ali"));
    EXPECT_FALSE(OgrenciWidget::satirGorunum(o).baslikIkonu.isNull());
    OgrenciWidget w(std::make_shared<OgrenciEntity>(o));
    EXPECT_TRUE(w.findChild<QLabel*>(QStringLiteral("kure")));
    EXPECT_EQ(w.numara()->text(), QStringLiteral("12"));
    EXPECT_TRUE(w.sinif()->text().isEmpty());
    // Without a photo there is nothing to open, and the row says so by returning false.
    EXPECT_FALSE(w.resmiAc());
}

// The list's school and class choosers and the editor's school chooser are heard by their
// labels, not by the school they show, in Turkish and in English.
TEST_F(OgrenciEkranTest, ChoosersAreNamedByTheirLabelsInBothLanguages)
{
    Erisim::secicilerEtiketiyleAdlanir();
    const OkulEntity a = okulEkle(QStringLiteral("Örnek Ortaokulu"));
    ogrenciEkle(a.a, 1, QStringLiteral("Ali"));
    // Turkish comes last, so it is the language in force when the test ends.
    for (const char* kod : {"en", "tr"}) {
        SCOPED_TRACE(kod);
        dilSec(QString::fromLatin1(kod));
        auto* e = ac();
        ASSERT_FALSE(e->filtre()->isHidden());
        QAccessibleInterface* okul = QAccessible::queryAccessibleInterface(e->filtre()->okulAlani());
        // A screen reader hears the name and the value separately: the label has to be the name
        // and the chosen school the value. If the school took the name's place, the user would not
        // hear what the field is for.
        EXPECT_EQ(okul->text(QAccessible::Name), dil().okul());
        EXPECT_EQ(okul->text(QAccessible::Value), e->filtre()->okulAlani()->currentText());
        // The helper's count must be at least one, so that a screen in which it finds no chooser
        // cannot pass.
        EXPECT_GE(seciciAdlariniSina(e), 1);
        auto* d = ekran->nav.push(OgrenciEditController::rota, OgrenciEditControllerArgument{});
        ASSERT_TRUE(d);
        hazirBekle(d);
        EXPECT_GE(seciciAdlariniSina(d), 1);
        // Two screens are open, the editor on top of the list, and both have to go before the next
        // language opens its own.
        ekran->nav.pop();
        ekran->nav.pop();
    }
}

// --- in a real window ---

class OgrenciPencereTest : public OkulTestOrtami {
protected:
    // The navigator gets the window's container before the first screen is opened. The test waits
    // for the window to become active because key events and focus depend on it, and an empty
    // screen is put underneath so that the list has something to go back to.
    void SetUp() override
    {
        OkulTestOrtami::SetUp();
        ServisYerel::setAktif(std::make_shared<BellekServisYerel>());
        ekran->nav.setKap(kok.kap());
        kok.resize(1000, 700);
        kok.show();
        kok.activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(&kok));
        ekran->bosEkranAc();
        SolMenu::denemeVarsayilanlari = &OgrenciListeController::denemeVarsayilanlari;
    }
    // Undoes the set-up while the window still exists: the screens are closed first, then the
    // navigator returns to the fixture's container. The window is destroyed only after this
    // method, so the navigator must not keep hold of it. The menu hook and the local service are
    // shared by the process and are cleared for later tests.
    void TearDown() override
    {
        SolMenu::denemeVarsayilanlari = {};
        ekran->nav.temizle();
        ekran->nav.setKap(&ekran->kap);
        ServisYerel::setAktif({});
        OkulTestOrtami::TearDown();
    }
    // A picture of the window (and of a menu over it) for a person to look at, when asked for.
    void resim(const QString& ad, QWidget* w = nullptr)
    {
        // The picture is for the eye only and nothing checks it: a moment for the drawing.
        QTest::qWait(60);
        // Without this variable no picture is written and the call only waits.
        const QString klasor = qEnvironmentVariable("MORVENA_EKRAN_KLASORU");
        if (!klasor.isEmpty()) {
            EXPECT_TRUE((w ? w : static_cast<QWidget*>(&kok))->grab().save(klasor + QLatin1Char('/') + ad + QStringLiteral(".png")));
        }
    }
    UygulamaKoku kok;
};

TEST_F(OgrenciPencereTest, TheTileAndTheDefaultsEntryOpenTheList)
{
    const OkulEntity a = okulEkle(QStringLiteral("Ada"));
    ogrenciEkle(a.a, 12, QStringLiteral("Ali Yılmaz"));
    ASSERT_EQ(AnaRotalari::ogrenciListe, OgrenciListeController::rota);
    ASSERT_TRUE(AnaRotalari::ekranAc(AnaRotalari::ogrenciListe));
    auto* liste = qobject_cast<OgrenciListeEkran*>(ekran->nav.mevcut());
    ASSERT_TRUE(liste);
    hazirBekle(liste);
    bekle(liste->liste()->state(), 100);
    EXPECT_TRUE(liste->isVisible());
    EXPECT_EQ(liste->window(), kok.window());
    EXPECT_EQ(liste->c()->kayitSayisi(), 1);
    EXPECT_FALSE(liste->c()->isDenemeVarsayilanlari());
    // The key has to reach the rows, so they get the focus first. Escape there goes back to the
    // screen below the list.
    liste->liste()->gorunum()->setFocus();
    kuyrukBosalana();
    QTest::keyClick(static_cast<QWidget*>(liste->liste()->gorunum()), Qt::Key_Escape);
    kosulGerceklesene([&] { return ekran->nav.mevcut() != liste; }, 5000);
    EXPECT_NE(ekran->nav.mevcut(), liste);

    const auto sayfalar = SolMenu::sayfalar(true);
    // The side menu's entry is looked up by its text, so its position in the menu does not matter.
    // Its action works through the hook that SetUp installs.
    const auto giris = std::find_if(sayfalar.begin(), sayfalar.end(),
                                    [](const SolMenu::Sayfa& s) { return s.metin == QStringLiteral("Deneme Varsayılanları"); });
    ASSERT_NE(giris, sayfalar.end());
    giris->eylem();
    auto* deneme = qobject_cast<OgrenciListeEkran*>(ekran->nav.mevcut());
    ASSERT_TRUE(deneme);
    hazirBekle(deneme);
    EXPECT_TRUE(deneme->isVisible());
    EXPECT_TRUE(deneme->c()->isDenemeVarsayilanlari());
}


// A click on a row's photo opens the image viewer with the student's name; the placeholder of a
// student without a photo takes the click and does nothing. The filter fields carry their labels.
TEST_F(OgrenciPencereTest, ARowsPhotoOpensTheImageViewer)
{
    // The viewer's route has to be registered before a click can open it; the line below makes
    // sure that it is.
    OgrenciRotalari::kaydet();
    ASSERT_TRUE(ekran->nav.kayitli(ResimGostericiController::rota));
    const OkulEntity a = okulEkle(QStringLiteral("Ada"));
    const QByteArray png = *fotografliOgrenciEkle(a.a, 1, QStringLiteral("Ali")).resim;
    ogrenciEkle(a.a, 2, QStringLiteral("Ece"));
    ASSERT_TRUE(AnaRotalari::ekranAc(AnaRotalari::ogrenciListe));
    auto* liste = qobject_cast<OgrenciListeEkran*>(ekran->nav.mevcut());
    ASSERT_TRUE(liste);
    hazirBekle(liste);
    bekle(liste->liste()->state(), 100);
    ASSERT_EQ(liste->c()->kayitSayisi(), 2);

    for (const char* ad : {"okulEtiketi", "sinifEtiketi"}) {
        auto* l = liste->filtre()->findChild<QLabel*>(QString::fromLatin1(ad));
        ASSERT_TRUE(l) << ad;
        EXPECT_TRUE(l->isVisible());
        EXPECT_FALSE(l->text().isEmpty());
    }
    EXPECT_EQ(liste->filtre()->findChild<QLabel*>(QStringLiteral("okulEtiketi"))->buddy(), liste->filtre()->okulAlani());

    QListView* g = liste->liste()->gorunum();
    // Finds the row by its title and returns its rectangle in the viewport, where the clicks are
    // sent. An unknown name gives an empty rectangle, and the click then hits no row.
    const auto satirAt = [&](const QString& ad) {
        for (int i = 0; i < liste->liste()->state()->rowCount(); ++i)
            if (liste->liste()->state()->satir(i).baslik == ad)
                return g->visualRect(liste->liste()->state()->index(i));
        return QRect();
    };
    const size_t once = dialog().istekler().size();
    // The click on Ece's placeholder must open neither a screen nor the row's sheet. The events
    // are processed before the check, so that something opened a little later would be noticed
    // too.
    QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, AnimasyonluListeDelegate::ikonAlani(satirAt("Ece")).center());
    kuyrukBosalana();
    EXPECT_EQ(ekran->nav.mevcut(), liste);
    EXPECT_EQ(dialog().istekler().size(), once);
    QTest::mouseClick(g->viewport(), Qt::LeftButton, {}, AnimasyonluListeDelegate::ikonAlani(satirAt("Ali")).center());
    auto* gosterici = qobject_cast<ResimGostericiEkran*>(ekran->nav.mevcut());
    ASSERT_TRUE(gosterici);
    hazirBekle(gosterici);
    EXPECT_EQ(gosterici->c()->baslik(), QStringLiteral("Ali"));
    EXPECT_EQ(gosterici->c()->resim, png);
}

// Where a painted row's class begins, from the row's own pixels: the title is the first band of
// ink in the text area, the subtitle the second; in the subtitle the class is the run of ink after
// the first gap wider than a blank. -1 when the row shows no such thing.
namespace {
struct AltBaslikOlcumu {
    int baslikSol = -1;
    int sinifSol = -1;
};

// Works on the picture of a single row, between the columns sol and sag, which the caller chooses
// so that the icon and the row's right end stay outside. Fewer than two bands of text leave both
// results at -1.
AltBaslikOlcumu altBaslikOlc(const QImage& satir, int sol, int sag)
{
    // The background colour is taken near the right limit at half height, so no text may reach
    // that point.
    const QColor zemin = satir.pixelColor(sag - 2, satir.height() / 2);
    const auto murekkep = [&](int x, int y) {
        const QColor c = satir.pixelColor(x, y);
        // Ink is whatever differs clearly from the background, lighter or darker, so it works for
        // dark text on light and the other way round. The threshold keeps faint edges of letters
        // and soft shades out.
        return std::abs(c.lightness() - zemin.lightness()) > 60;
    };
    std::vector<std::pair<int, int>> bantlar;   // [top, bottom] of each band of inked rows
    for (int y = 6; y < satir.height() - 6; ++y) {
        bool var = false;
        for (int x = sol; x < sag && !var; ++x)
            var = murekkep(x, y);
        // A band grows as long as the inked pixel rows follow one another; after a gap a new one
        // starts. Ink in the rows 10 to 12 and 20 to 21 gives the bands [10, 12] and [20, 21].
        if (var && (bantlar.empty() || bantlar.back().second != y - 1))
            bantlar.push_back({y, y});
        else if (var)
            bantlar.back().second = y;
    }
    AltBaslikOlcumu o;
    if (bantlar.size() < 2)
        return o;
    // Goes through the columns from left to right and returns the first one with ink inside the
    // band, or -1.
    const auto ilkSutun = [&](std::pair<int, int> bant, int bas) {
        for (int x = bas; x < sag; ++x)
            for (int y = bant.first; y <= bant.second; ++y)
                if (murekkep(x, y))
                    return x;
        return -1;
    };
    o.baslikSol = ilkSutun(bantlar[0], sol);
    int x = ilkSutun(bantlar[1], sol);
    int bosluk = 0;
    for (; x >= 0 && x < sag; ++x) {
        bool var = false;
        for (int y = bantlar[1].first; y <= bantlar[1].second && !var; ++y)
            var = murekkep(x, y);
        if (!var) {
            ++bosluk;
        } else {
            // Gaps of up to 12 columns count as space between letters or words and are forgotten
            // at the next ink. If the number ends at column 50 and ink starts again at 71, the gap
            // is 20 columns and the class begins at 71.
            if (bosluk > 12) {
                o.sinifSol = x;
                break;
            }
            bosluk = 0;
        }
    }
    return o;
}
}

// The rows as the teacher sees them: whatever the number's length, the class starts a quarter of
// the text's width in, and moves by a quarter of any change of the width. On a focused row Delete,
// F2 and the menu key stand in for the slide actions, and the row's description names them.
TEST_F(OgrenciPencereTest, RowsPlaceTheClassAtAQuarterAndTheirKeysStandInForTheSlideActions)
{
    const OkulEntity a = okulEkle(QStringLiteral("Ada"));
    // The numbers have one, six and two digits. If the class simply followed the number, it would
    // start at a different place in each row.
    const std::tuple<int64_t, const char*, const char*> ogrenciler[] = {
        {7, "Ali", "5A"}, {123456, "Ece", "12-C"}, {42, "Can", "9B"}};
    for (const auto& [numara, ad, sinif] : ogrenciler) {
        OgrenciEntity o;
        o.c = a.a;
        o.e = numara;
        o.d = QString::fromLatin1(ad);
        o.f = QString::fromLatin1(sinif);
        ASSERT_TRUE(vt().ogrenci().ekle(o));
    }
    ASSERT_TRUE(AnaRotalari::ekranAc(AnaRotalari::ogrenciListe));
    auto* liste = qobject_cast<OgrenciListeEkran*>(ekran->nav.mevcut());
    ASSERT_TRUE(liste);
    hazirBekle(liste);
    bekle(liste->liste()->state(), 100);
    AnimasyonluListeState* st = liste->liste()->state();
    ASSERT_EQ(st->rowCount(), 3);
    QListView* g = liste->liste()->gorunum();

    const auto olc = [&] {
        // Every row grown in and laid out at the current width.
        kuyrukBosalana();
        // Rows that are still growing would be measured at a height or place that does not last,
        // so the list has to come to rest first.
        kosulGerceklesene([&] { return listeDurgun(st); }, 10000);
        kuyrukBosalana();
        std::vector<AltBaslikOlcumu> olcumler;
        for (int r = 0; r < st->rowCount(); ++r) {
            const QRect alan = g->visualRect(st->index(r));
            const QImage resim = g->viewport()->grab(alan).toImage();
            // The picture of the row starts at 0, 0, so the icon's area is computed for a
            // rectangle of the same size at the origin. The text is searched a few pixels to the
            // right of it.
            const int sol = AnimasyonluListeDelegate::ikonAlani(QRect(QPoint(), alan.size())).right() + 4;
            olcumler.push_back(altBaslikOlc(resim, sol, alan.width() - 24));
        }
        return olcumler;
    };
    // The texts are measured without the focus mark of the current row.
    g->clearFocus();
    const int genislik1 = g->viewport()->width();
    const auto ilk = olc();
    resim(QStringLiteral("ogrenci_satirlari_genis"));
    kok.resize(kok.width() - 400, kok.height());
    // The layout follows the resize later in the event loop, so the new width is read only after
    // the viewport has really become narrower.
    kosulGerceklesene([&] { return g->viewport()->width() < genislik1 - 200; }, 10000);
    const int genislik2 = g->viewport()->width();
    ASSERT_LT(genislik2, genislik1 - 200);
    const auto ikinci = olc();
    resim(QStringLiteral("ogrenci_satirlari_dar"));
    for (int r = 0; r < st->rowCount(); ++r) {
        SCOPED_TRACE(st->satir(r).baslik.toStdString());
        // This has to stop the test: with -1 for a class that was not found, the differences below
        // would compare meaningless numbers.
        ASSERT_GE(ilk[size_t(r)].sinifSol, 0);
        ASSERT_GE(ikinci[size_t(r)].sinifSol, 0);
        // The same start on every row, whatever the number.
        EXPECT_NEAR(ilk[size_t(r)].sinifSol, ilk[0].sinifSol, 3);
        EXPECT_NEAR(ikinci[size_t(r)].sinifSol, ikinci[0].sinifSol, 3);
        // A quarter of the change of width.
        const int kayma = (ilk[size_t(r)].sinifSol - ilk[size_t(r)].baslikSol) -
                          (ikinci[size_t(r)].sinifSol - ikinci[size_t(r)].baslikSol);
        // Measuring from the title's start cancels whatever else moves the whole row. If the
        // viewport shrinks from 900 to 500, the class must come 100 pixels closer to the title,
        // give or take 3.
        EXPECT_NEAR(kayma, (genislik1 - genislik2) / 4, 3);
    }
    // And a quarter of the text's width itself: the text runs from the title's start to 20 short
    // of the row's end, where the card's padding begins.
    const int metin = genislik2 - 20 - ikinci[0].baslikSol;
    // With a text width of 400 the class has to start 100 pixels after the title, within 4.
    EXPECT_NEAR(ikinci[0].sinifSol - ikinci[0].baslikSol, metin / 4, 4);

    // The keys on the focused row, and the row's description names them.
    int ece = -1;
    for (int r = 0; r < st->rowCount(); ++r)
        if (st->satir(r).baslik == QLatin1String("Ece"))
            ece = r;
    ASSERT_GE(ece, 0);
    // The description is read from the model by its accessibility role, which is where a screen
    // reader gets it. It has to carry the class as well as the actions and their keys.
    const QString aciklama = st->data(st->index(ece), Qt::AccessibleDescriptionRole).toString();
    EXPECT_TRUE(aciklama.contains(QStringLiteral("12-C"))) << aciklama.toStdString();
    for (const QString& parca : {dil().sil(), dil().guncelle(), dil().menuyuAc(),
                                 QKeySequence(Qt::Key_Delete).toString(QKeySequence::NativeText), QStringLiteral("F2"),
                                 QKeySequence(Qt::Key_Menu).toString(QKeySequence::NativeText)})
        EXPECT_TRUE(aciklama.contains(parca)) << parca.toStdString() << " in " << aciklama.toStdString();

    g->setFocus();
    // The keys act on the current row, so the list needs both the focus and the right current
    // index.
    g->setCurrentIndex(st->index(ece));
    size_t once = dialog().istekler().size();
    dialog().reddet();
    QTest::keyClick(g, Qt::Key_Delete);
    kosulGerceklesene([&] { return dialog().istekler().size() > once; }, 5000);
    ASSERT_EQ(dialog().istekler().size(), once + 1);
    EXPECT_EQ(dialog().istekler().back().tur, DialogIstek::Tur::onay);
    EXPECT_EQ(dialog().istekler().back().onayMetni, dil().sil());
    EXPECT_EQ(st->rowCount(), 3) << "refused, nothing is deleted";

    // No answer is queued for the sheet, so it closes without a choice and F2 below acts on the
    // same row.
    once = dialog().istekler().size();
    QTest::keyClick(g, Qt::Key_Menu);
    kosulGerceklesene([&] { return dialog().istekler().size() > once; }, 5000);
    ASSERT_EQ(dialog().istekler().size(), once + 1);
    EXPECT_EQ(dialog().istekler().back().tur, DialogIstek::Tur::altSayfa);
    EXPECT_EQ(dialog().istekler().back().baslik, QStringLiteral("Ece"));

    QTest::keyClick(g, Qt::Key_F2);
    OgrenciEditEkran* editor = nullptr;
    // The pointer is set inside the condition, so after the wait it is the editor that ended it,
    // or null if none came in time.
    kosulGerceklesene([&] { return (editor = qobject_cast<OgrenciEditEkran*>(ekran->nav.mevcut())) != nullptr; }, 10000);
    ASSERT_TRUE(editor);
    hazirBekle(editor);
    EXPECT_EQ(editor->c()->ogrenci->d, QStringLiteral("Ece"));
}

// Each sub-menu of the main menu opens on its own at the screen's top trailing corner, in Turkish,
// in English and under Arabic's right-to-left text.
TEST_F(OgrenciPencereTest, SubMenusOpenAtTheScreensTopTrailingCorner)
{
    // As the settings do: the language, then the window drawn again in its direction.
    const auto dilSec = [this](const QString& kod) {
        GenelHiveServis::_dilAyar().clear();
        GenelHiveServis::_dilAyar().add(DilAyar(kod));
        auto t = GenelAyar::inst().dilCevirileriniYukle(DilAyar(kod), false);
        QCoro::waitFor(t);
        kok.yenidenCiz();
        // The screens are built again in the new language later in the loop.
        kuyrukBosalana();
    };
    // The sub-menus are listed by object name in the order of their entries. E-Okul appears only
    // in Turkish, and the TYT menu in none of them, as the list is opened here in its ordinary
    // mode.
    struct Durum {
        const char* dil;
        QStringList altMenuler;
    };
    const Durum durumlar[] = {
        {"tr", {QStringLiteral("eokulMenu"), QStringLiteral("excelMenu"), QStringLiteral("digerMenu"), QStringLiteral("quiloraMenu")}},
        {"en", {QStringLiteral("excelMenu"), QStringLiteral("digerMenu"), QStringLiteral("quiloraMenu")}},
        {"ar", {QStringLiteral("excelMenu"), QStringLiteral("digerMenu"), QStringLiteral("quiloraMenu")}},
    };
    const OkulEntity a = okulEkle(QStringLiteral("Ada"));
    OgrenciEntity o;
    o.c = a.a;
    o.e = 1234;
    o.d = QStringLiteral("Zeynep Şahin");
    o.f = QStringLiteral("10-A");
    ASSERT_TRUE(vt().ogrenci().ekle(o));
    // Inside the smallest screen a test meets (the offscreen one is 800 by 600), so that no menu
    // is pushed back in from its edge.
    kok.resize(700, 540);
    kok.move(20, 20);
    kuyrukBosalana();
    for (const Durum& d : durumlar) {
        SCOPED_TRACE(d.dil);
        dilSec(QString::fromLatin1(d.dil));
        ASSERT_TRUE(AnaRotalari::ekranAc(AnaRotalari::ogrenciListe));
        auto* liste = qobject_cast<OgrenciListeEkran*>(ekran->nav.mevcut());
        ASSERT_TRUE(liste);
        hazirBekle(liste);
        const bool rtl = QByteArray(d.dil) == "ar";
        EXPECT_EQ(liste->layoutDirection() == Qt::RightToLeft, rtl);
        QMenu* ana = liste->menu();
        QStringList acilan;
        for (QAction* giris : ana->actions()) {
            // Entries that act directly are passed over; triggering them would leave the menu
            // under test.
            if (!giris->property(YonHelper::altMenuOzelligi).toBool())
                continue;
            EXPECT_EQ(giris->menu(), nullptr) << "no cascade";
            // The entry has no QMenu attached, so triggering it is what opens the sub-menu. It
            // shows up later in the event loop, which is why the code below waits for a visible
            // menu other than the main one.
            giris->trigger();
            QMenu* alt = nullptr;
            kosulGerceklesene([&] {
                for (QMenu* m : liste->findChildren<QMenu*>())
                    if (m != ana && m->isVisible())
                        alt = m;
                return alt != nullptr;
            }, 10000);
            ASSERT_TRUE(alt) << giris->text().toStdString();
            acilan << alt->objectName();
            resim(QStringLiteral("ogrenci_") + QString::fromLatin1(d.dil) + QLatin1Char('_') + alt->objectName(), alt);
            // The trailing corner is the top right one, or the top left one when the text runs
            // from right to left.
            const QPoint ust = liste->mapToGlobal(rtl ? QPoint(0, 0) : QPoint(liste->width(), 0));
            const QRect r = alt->geometry();
            EXPECT_NEAR(r.top(), ust.y(), 2);
            // QRect::right() is the last column inside the rectangle, so one is added to get the
            // edge: left 500 and width 200 give right() 699 and the edge 700.
            EXPECT_NEAR(rtl ? r.left() : r.right() + 1, ust.x(), 2);
            for (QAction* x : alt->actions())
                EXPECT_FALSE(x->text().isEmpty());
            // The menu has to be gone before the next entry is triggered, or the search for a
            // visible menu would find this one again.
            alt->close();
            kuyrukBosalana();
        }
        EXPECT_EQ(acilan, d.altMenuler);
        resim(QStringLiteral("ogrenci_listesi_") + QString::fromLatin1(d.dil));
        ekran->nav.pop();
        kuyrukBosalana();
    }
    dilSec(QStringLiteral("tr"));
}

TEST_F(OgrenciPencereTest, TheSpreadsheetSubMenuExportsToTheFileList)
{
    const OkulEntity a = okulEkle(QStringLiteral("Ada"));
    ogrenciEkle(a.a, 12, QStringLiteral("Ali Yılmaz"));
    // Bor has no students and must still get a file of its own.
    okulEkle(QStringLiteral("Bor"));
    ASSERT_TRUE(AnaRotalari::ekranAc(AnaRotalari::ogrenciListe));
    auto* liste = qobject_cast<OgrenciListeEkran*>(ekran->nav.mevcut());
    ASSERT_TRUE(liste);
    hazirBekle(liste);
    bekle(liste->liste()->state(), 100);
    // The entry is matched by its text and by the mark for sub-menus, the same two things the menu
    // tests compare.
    for (QAction* act : liste->menu()->actions())
        if (act->text() == dil().itemIslemleri(QStringLiteral("Excel")) && act->property(YonHelper::altMenuOzelligi).toBool())
            act->trigger();
    QMenu* excel = nullptr;
    kosulGerceklesene([&] {
        excel = liste->findChild<QMenu*>(QStringLiteral("excelMenu"));
        return excel && excel->isVisible();
    }, 10000);
    ASSERT_TRUE(excel);
    EXPECT_TRUE(excel->isVisible());
    QStringList girisler;
    for (QAction* act : excel->actions())
        girisler << act->text();
    EXPECT_EQ(girisler, (QStringList{dil().exceleAktar(), dil().bosSablon(), dil().exceldenAl()}));
    excel->actions().front()->trigger();
    // trigger() runs the action but does not close the popup as a click would, so it is hidden by
    // hand.
    excel->hide();
    EkranBase* dosyaEkrani = nullptr;
    // The export opens the file screen when it is done, so any screen other than the list ends the
    // wait.
    kosulGerceklesene([&] {
        if (ekran->nav.mevcut() != liste)
            dosyaEkrani = ekran->nav.mevcut();
        return dosyaEkrani != nullptr;
    }, 10000);
    ASSERT_TRUE(dosyaEkrani);
    hazirBekle(dosyaEkrani);
    EXPECT_TRUE(dosyaEkrani->isVisible());
    const auto* arg = dosyaEkrani->controller()->argumentAs<DosyaControllerArguments>();
    ASSERT_TRUE(arg);
    // The files come one for each school, named after it. Two files for two schools show that the
    // school without students was not skipped.
    ASSERT_EQ(arg->dosyalar.size(), 2);
    EXPECT_EQ(arg->dosyalar[0].tamAd(), QStringLiteral("Ada.xlsx"));
    EXPECT_EQ(arg->dosyalar[1].tamAd(), QStringLiteral("Bor.xlsx"));
    EXPECT_FALSE(liste->c()->mesgul());
}

// The sheet's reports entry opens the per-student menu on that student.
class OgrenciListeSahteMenu : public EkranBase {
public:
    // A plain controller is enough, as the test only reads back the argument that the navigator
    // hands over.
    OgrenciListeSahteMenu() { controllerAta(std::make_unique<ControllerBase>()); }
};

TEST_F(OgrenciListeTest, SheetReportsEntryOpensTheStudentMenu)
{
    const OkulEntity a = okulEkle(QStringLiteral("Ada"));
    const OgrenciEntity ali = ogrenci(a.a, 7, QStringLiteral("Ali"), QStringLiteral("9-B"));
    ekran->nav.kaydet(OgrenciListeController::ogrenciRaporRota, [] { return new OgrenciListeSahteMenu; });
    auto c = liste();
    c->seciliOkul.set(c->okulSecenekleri()[1]);
    calistir(c->onOkulDegisti(a.a));
    ASSERT_EQ(gosterilen(*c), QStringList{"Ali"});
    // Update, delete, divider, reports.
    dialog().kabulEt({}, {3});
    calistir(c->itemDialog(c->liste().front()));
    // The divider takes a place among the options too, so the reports entry has the index 3 and
    // not 2.
    EXPECT_EQ(dialog().istekler().back().secenekler.at(3), dil().itemRaporlari(dil().ogrenci()));
    auto* menu = dynamic_cast<OgrenciListeSahteMenu*>(ekran->nav.mevcut());
    ASSERT_TRUE(menu);
    // The pointer form of any_cast gives null for any other type, so a wrong argument fails the
    // check below and throws nothing.
    const auto* arg = std::any_cast<OgrenciRaporControllerArgument>(&menu->controller()->argument());
    ASSERT_TRUE(arg);
    EXPECT_EQ(arg->ogrenci.a, ali.a);
    EXPECT_EQ(arg->ogrenci.d, "Ali");
}

// The row's sheet of a student with a photo ends with the photo, which opens the image viewer
// (the keyboard's way to it); a student without one has no such row.
TEST_F(OgrenciListeTest, TheSheetOpensThePhotoOfAStudentWhoHasOne)
{
    OgrenciRotalari::kaydet();
    const OkulEntity a = okulEkle(QStringLiteral("Ada"));
    const QByteArray png = *fotografliOgrenciEkle(a.a, 1, QStringLiteral("Ali")).resim;
    ogrenci(a.a, 2, QStringLiteral("Ece"), std::nullopt);
    auto c = liste();
    c->seciliOkul.set(c->okulSecenekleri()[1]);
    calistir(c->onOkulDegisti(a.a));
    // Finds a student in the shown list by name. Without a match it returns an empty pointer,
    // which the check below catches before a sheet is opened.
    const auto adli = [&](const QString& ad) {
        for (const auto& o : c->liste())
            if (o->d == ad)
                return o;
        return OgrenciListeController::Oge{};
    };
    ASSERT_TRUE(adli(QStringLiteral("Ali")) && adli(QStringLiteral("Ece")));

    dialog().reddet();
    calistir(c->itemDialog(adli(QStringLiteral("Ece"))));
    EXPECT_FALSE(dialog().istekler().back().secenekler.contains(dil().fotograf()));

    // Update, delete, divider, reports, photo.
    dialog().kabulEt({}, {4});
    calistir(c->itemDialog(adli(QStringLiteral("Ali"))));
    // Five entries with the divider counted. The photo comes last, so the places of the other
    // entries are the same with and without one.
    ASSERT_EQ(dialog().istekler().back().secenekler.size(), 5);
    EXPECT_EQ(dialog().istekler().back().secenekler.at(4), dil().fotograf());
    auto* gosterici = qobject_cast<ResimGostericiEkran*>(ekran->nav.mevcut());
    ASSERT_TRUE(gosterici);
    hazirBekle(gosterici);
    EXPECT_EQ(gosterici->c()->baslik(), QStringLiteral("Ali"));
    EXPECT_EQ(gosterici->c()->resim, png);
}

}

// The list opens with the keys on its rows; Tab walks every control of the screen in reading
// order (the bar's buttons, the filters, the rows, the add button); the window's own panel is no stop.
TEST_F(OgrenciPencereTest, TheListOpensOnItsRowsAndTabReachesTheFiltersAndTheAddButton)
{
    const OkulEntity a = okulEkle(QStringLiteral("Ada"));
    ogrenciEkle(a.a, 12, QStringLiteral("Ali Yılmaz"));
    ogrenciEkle(a.a, 13, QStringLiteral("Ece Kaya"));
    ASSERT_TRUE(AnaRotalari::ekranAc(AnaRotalari::ogrenciListe));
    auto* liste = qobject_cast<OgrenciListeEkran*>(ekran->nav.mevcut());
    ASSERT_TRUE(liste);
    hazirBekle(liste);
    bekle(liste->liste()->state(), 100);
    QWidget* satirlar = liste->liste()->gorunum();
    // The list takes the focus some time after it opens, so it is waited for. On failure the
    // message names the widget that has it instead.
    EXPECT_TRUE(kosulGerceklesene([&] { return satirlar->hasFocus(); }, 3000))
        << (QApplication::focusWidget() ? qPrintable(QApplication::focusWidget()->objectName()) : "-");
    QStringList gorulen;
    std::vector<QWidget*> sira;
    // The walk ends when the focus is back on the rows. The limit of 30 keeps a focus chain that
    // never returns from running forever.
    for (int i = 0; i < 30; ++i) {
        // Each Tab is sent to the widget that has the focus at that moment, as a real key press
        // would be.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QWidget* f = QApplication::focusWidget();
        ASSERT_TRUE(f);
        if (f == satirlar)
            break;
        // Past the screen only the window's floating buttons, which Tab reaches but no click focuses.
        if (!liste->isAncestorOf(f)) {
            EXPECT_TRUE(f->inherits("Asistan") || f->inherits("YuzenDugme")) << f->metaObject()->className();
            // The floating buttons are not noted, so the positions compared below count only the
            // list screen's own controls.
            continue;
        }
        gorulen << f->objectName();
        sira.push_back(f);
    }
    const QString yol = gorulen.join(QStringLiteral(" > "));
    // Gives the position at which a control was reached, or -1 if Tab never came to it.
    const auto yeri = [&](const char* ad) { return gorulen.indexOf(QString::fromLatin1(ad)); };
    for (const char* ad : {"ekle", "okul", "sinif", "geri", "ara", "menu"})
        EXPECT_GE(yeri(ad), 0) << ad << ": " << qPrintable(yol);
    // Reading order: the bar, then the filters; the add button after the rows, last.
    EXPECT_LT(yeri("geri"), yeri("okul")) << qPrintable(yol);
    EXPECT_LT(yeri("okul"), yeri("sinif")) << qPrintable(yol);
    // The walk starts on the rows, so the first control noted is the one that follows them.
    // Position 0 means that the add button comes straight after the rows, and the bar and the
    // filters follow when the order starts again from the top.
    EXPECT_EQ(yeri("ekle"), 0) << qPrintable(yol);
}
