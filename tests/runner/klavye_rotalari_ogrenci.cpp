// The walk of the school, student, course, exam-group and outcome screens: the lists from the
// side menu and the main screen's tile, each editor from a list row's sheet, the photo viewer
// from a student's sheet; the sheets and the delete question on the way are checked too.
#include "klavye_rotalari.h"

#include "morvenamodel/model/ders/ders_db_tablo.h"
#include "morvenamodel/model/ogrenci/ogrenci_db_tablo.h"
#include "morvenamodel/model/sinav_grup/sinav_grup_db_tablo.h"
#include "morvenamodel/veritabani/veritabani.h"

#include <QBuffer>
#include <QImage>
#include <QPainter>

using namespace klavye_rotalari;

namespace {

// These texts are used twice: hazirla writes them into the database and the routes look them up as
// row titles. The lookup compares the whole title, so both uses must share one constant.
const QString sinavGrubu = QStringLiteral("Dönem Denemeleri");
const QString kazanimGrubu = QStringLiteral("Okuma");
const QString fotografli = QStringLiteral("Ada Yılmaz");

// The set's extra rows: an exam group, an outcome group holding "Cümlede anlam", a photo of a
// student.
void hazirla(Veri& v)
{
    Veritabani& db = Veritabani::inst();
    SinavGrupEntity sg;
    sg.c = sinavGrubu;
    sg.setRenk(QColor(0x2e, 0x7d, 0x32));
    ASSERT_TRUE(db.sinavGrup().ekle(sg));
    KazanimGrupEntity kg;
    kg.c = kazanimGrubu;
    ASSERT_TRUE(db.kazanimGrup().ekle(kg));
    // The lookup returns an optional. The check below stops the setup before an outcome that isn't
    // there is dereferenced.
    std::optional<KazanimEntity> k = db.kazanim().getirFromPrimaryKey(v.sinav.cumledeAnlamId);
    ASSERT_TRUE(k);
    // Taken from kg only after kg has been added above, so the outcome is tied to a group that is
    // already stored.
    k->d = kg.a;
    ASSERT_TRUE(db.kazanim().guncelle(*k));
    QImage foto(64, 64, QImage::Format_RGB32);
    foto.fill(QColor(0x1e, 0x88, 0xe5));
    {
        // The inner block ends the painter before the image is saved; a QPainter still active on
        // foto would be painting on it while save reads it.
        QPainter p(&foto);
        p.fillRect(16, 16, 32, 32, Qt::white);
    }
    QByteArray png;
    QBuffer b(&png);
    // The buffer writes straight into png, so the bytes are there for the student's row once save
    // has returned.
    b.open(QIODevice::WriteOnly);
    ASSERT_TRUE(foto.save(&b, "PNG"));
    bool bulundu = false;
    // There is no break, so each student with this name gets the photo. The flag turns a set
    // without that student into a failure here, not later in the photo viewer's route.
    for (OgrenciEntity& o : db.ogrenci().listele())
        if (o.d == fotografli) {
            o.resim = png;
            ASSERT_TRUE(db.ogrenci().guncelle(o));
            bulundu = true;
        }
    ASSERT_TRUE(bulundu) << qPrintable(fotografli);
}

// The side menu's page with the name, pressed: the menu button, the pages' heading when its
// rows are folded, then the row.
void menudenAc(Surucu& s, const QString& ad)
{
    // Works only from the main screen. A route that has gone deeper must come back to it before
    // calling this.
    QWidget* ana = ekran(QStringLiteral("AnaEkran"));
    ASSERT_TRUE(ana);
    s.bas(adli(ana, QStringLiteral("menuDugmesi")));
    // The rows are asked for again on each poll and after each press, because pressing the button
    // or the heading changes which rows there are.
    ASSERT_TRUE(bekle([&] { return !menuSatirlari(ana).isEmpty(); })) << qPrintable(dokum(s.p.w()));
    // A single row is taken to be the folded heading. With 1 row it is pressed and the wait runs
    // until there are at least 2; with 6 rows the search starts at once.
    if (menuSatirlari(ana).size() == 1) {
        s.bas(menuSatirlari(ana).front());
        ASSERT_TRUE(bekle([&] { return menuSatirlari(ana).size() > 1; })) << "the pages' heading opened no rows";
    }
    QWidget* satir = nullptr;
    for (QWidget* w : menuSatirlari(ana))
        if (adi(w) == ad)
            satir = w;
    // Collected before the check so that a failure can print the names the menu did show, joined
    // by " | ".
    QStringList adlar;
    for (QWidget* w : menuSatirlari(ana))
        adlar << adi(w);
    ASSERT_TRUE(satir) << qPrintable(ad) << " not in the side menu: " << qPrintable(adlar.join(QStringLiteral(" | ")));
    s.bas(satir);
}

// The student list, from its tile.
void ogrenciListesi(Surucu& s)
{
    QWidget* ana = ekran(QStringLiteral("AnaEkran"));
    ASSERT_TRUE(ana);
    // The tile and the screen it opens go by the same name: it is looked up inside the main screen
    // here, and as a screen on the next line.
    s.bas(adli(ana, QStringLiteral("OgrenciListeEkran")));
    ASSERT_TRUE(s.bekleEkran(QStringLiteral("OgrenciListeEkran"))) << qPrintable(s.ekranlar());
    s.turuAtla();
}

// The list's row with the title made current by arrows, the list reached by Tab.
void satiraGel(Surucu& s, const QString& rota, const QString& baslik)
{
    QWidget* e = s.bekleEkran(rota);
    ASSERT_TRUE(e) << qPrintable(s.ekranlar());
    s.turuAtla();
    // Takes a visible list view, so a hidden one on the same screen is not picked.
    QListView* liste = bul<QListView>(e, [](QListView* v) { return v->isVisible(); });
    ASSERT_TRUE(liste) << qPrintable(dokum(e));
    int satir = -1;
    // The rows may arrive after the screen does, so the whole model is searched again on each poll
    // for up to 15 seconds. The inner loop doesn't stop at a match: if titles at rows 2 and 5 are
    // equal, row 5 is chosen.
    ASSERT_TRUE(bekle([&] {
        for (int i = 0; i < liste->model()->rowCount(); ++i)
            if (liste->model()->index(i, 0).data(Qt::DisplayRole).toString() == baslik)
                satir = i;
        return satir >= 0;
    }, 15000)) << qPrintable(baslik) << " is no row of " << qPrintable(rota);
    // The keys below are sent to no particular widget, so the list must hold the focus first.
    ASSERT_TRUE(s.odakla(liste)) << qPrintable(dokum(e));
    // Home makes row 0 current, so the number of Downs equals the row's index: none for row 0,
    // three for row 3. Without it the count would start from whichever row was current before.
    s.tus(nullptr, Qt::Key_Home);
    for (int i = 0; i < satir; ++i)
        s.tus(nullptr, Qt::Key_Down);
    // Confirms that the arrows landed on the row. If a Down skips or sticks, the failure prints
    // the row reached.
    ASSERT_TRUE(bekle([&] { return liste->currentIndex().row() == satir; }, 5000)) << liste->currentIndex().row();
}

// The sheet of the row with the title, by Return on it; checked as a panel holding the keys.
void satirSayfasi(Surucu& s, const QString& rota, const QString& baslik)
{
    satiraGel(s, rota, baslik);
    // An ASSERT in a helper returns from that helper only. Without this check Return would be
    // pressed on whatever row is current. The same check follows the helper calls in the routes
    // below for the same reason.
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    s.tus(nullptr, Qt::Key_Return);
    QDialog* d = nullptr;
    // Both conditions must hold in one poll: a dialog is up and it has a menu row. A dialog
    // without such rows doesn't count as the sheet. The assignment inside the condition leaves d
    // on the dialog that passed.
    ASSERT_TRUE(bekle([&] { return (d = acikDialog()) != nullptr && adli(d, QStringLiteral("menuSatiri")); }, 10000))
        << "Return on " << qPrintable(baslik) << " opened no sheet";
    // The sheet has to stay open through this, since the callers go on to choose an entry from it.
    sekmeleriSina(s, d, rota + QStringLiteral("'s row sheet"), true);
}

// The editor of the row with the title: its sheet's Update.
void satiriGuncelle(Surucu& s, const QString& rota, const QString& baslik)
{
    satirSayfasi(s, rota, baslik);
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    // Returns without waiting for the editor. A route that works inside it waits with bekleEkran
    // itself; the others end here.
    s.sayfadaSec(metin("guncelle"));
}

// The dialog `ac` raises from `acan`: opened on its safe answer `guvenli` when given, checked as
// a panel holding the keys, left by Escape, the keys back on `acan`.
void dialogSina(Surucu& s, const QString& ad, QWidget* acan, const std::function<void()>& ac, const QString& guvenli = {})
{
    // Checked before ac runs, as the callers pass the result of a lookup directly and ac presses
    // that same widget.
    ASSERT_TRUE(acan) << qPrintable(ad);
    ac();
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    QDialog* d = nullptr;
    ASSERT_TRUE(bekle([&] { return (d = acikDialog()) != nullptr; }, 10000)) << qPrintable(ad) << " did not open";
    if (!guvenli.isEmpty()) {
        // Asked before this function sends a key, while the focus is still where the dialog put
        // it. The focus must also be inside the dialog, so a button with the same text on the
        // screen behind doesn't pass. Being an EXPECT, a wrong start is reported and the remaining
        // checks still run.
        EXPECT_TRUE(bekle([&] { return d->isAncestorOf(QApplication::focusWidget()) && adi(QApplication::focusWidget()) == guvenli; }, 5000))
            << qPrintable(ad) << " opens on " << qPrintable(tanim(QApplication::focusWidget()));
    }
    sekmeleriSina(s, d, ad, true);
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    s.tus(nullptr, Qt::Key_Escape);
    ASSERT_TRUE(bekle([] { return acikDialog() == nullptr; }, 10000)) << "Escape did not close " << qPrintable(ad);
    // bilinen is consulted only when the focus has not returned within 2 seconds; if it accepts
    // this dialog's name, the miss is not reported as a failure.
    EXPECT_TRUE(bekle([&] { return QApplication::focusWidget() == acan; }, 2000) || bilinen(ad, "back on its row"))
        << "after " << qPrintable(ad) << " the keys are on " << qPrintable(tanim(QApplication::focusWidget())) << ", not on "
        << qPrintable(tanim(acan));
}

// The dialog of a button, or of its menu's entry `giris`.
void dugmeDialogu(Surucu& s, const QString& ad, QWidget* dugme, const QString& giris = {})
{
    // The lambda captures by reference, which holds because dialogSina runs it before returning.
    // Whichever way the dialog opens, the focus is expected back on the button, not on the menu
    // entry.
    dialogSina(s, ad, dugme, [&] {
        if (giris.isEmpty())
            s.bas(dugme);
        else
            s.menuIle(dugme, {giris});
    });
}

// The delete question of the current row (the Delete key), left by Escape with the row kept.
void silmeSorusu(Surucu& s, const QString& rota)
{
    // The list is taken from the focus, so satiraGel must have run just before. With the focus on
    // another kind of widget the cast gives null and the check stops before Delete is pressed.
    QListView* liste = qobject_cast<QListView*>(QApplication::focusWidget());
    ASSERT_TRUE(liste) << qPrintable(tanim(QApplication::focusWidget()));
    // Read before the Delete key, to compare with the count after Escape.
    const int satirlar = liste->model()->rowCount();
    dialogSina(s, rota + QStringLiteral("'s delete question"), liste, [&] { s.tus(nullptr, Qt::Key_Delete); }, metin("iptal"));
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    kuyrukBosalana();
    EXPECT_EQ(liste->model()->rowCount(), satirlar) << "Escape on the delete question deleted";
}

// Escape leaves the editor at once: nothing was typed, so nothing is asked.
void soruSormadanCik(Surucu& s, const QString& rota)
{
    // Needed before the wait below: a screen that was never open would satisfy it at once and the
    // check would pass for nothing.
    ASSERT_TRUE(ekran(rota)) << qPrintable(s.ekranlar());
    s.tus(nullptr, Qt::Key_Escape);
    // Ends on either outcome, the editor gone or a question raised, so an unwanted question is
    // reported by the next check without waiting out the 15 seconds.
    ASSERT_TRUE(bekle([&] { return ekran(rota) == nullptr || acikDialog() != nullptr; }, 15000)) << "Escape did not leave " << qPrintable(rota);
    ASSERT_EQ(acikDialog(), nullptr) << "Escape on " << qPrintable(rota) << " asked though nothing was typed";
}

// A file-scope object, constructed before main runs. It carries the group's name, its routes as
// pairs of screen name and steps, and hazirla as the setup. The steps start from the main screen
// and end with the action that should open the named screen. They are lambdas returning void,
// which the ASSERT macros require.
const GrupKaydi kayit{{"ogrenci",
                       {
                           {"OkulListeEkran",
                            [](Surucu& s, Veri&) {
                                // First its settings, from its menu; then the list opened afresh.
                                menudenAc(s, metin("okullar"));
                                ASSERT_FALSE(::testing::Test::HasFatalFailure());
                                QWidget* e = s.bekleEkran(QStringLiteral("OkulListeEkran"));
                                ASSERT_TRUE(e) << qPrintable(s.ekranlar());
                                s.turuAtla();
                                dugmeDialogu(s, QStringLiteral("OkulListeEkran's settings"), adli(e, QStringLiteral("menu")),
                                           metin("ayarlar"));
                                ASSERT_FALSE(::testing::Test::HasFatalFailure());
                                // menudenAc looks for its button on the main screen, so the list
                                // has to be left before it can be opened again.
                                anaEkranaKadar(s);
                                ASSERT_FALSE(::testing::Test::HasFatalFailure());
                                menudenAc(s, metin("okullar"));
                            }},
                           {"OkulEditEkran",
                            [](Surucu& s, Veri&) {
                                menudenAc(s, metin("okullar"));
                                ASSERT_FALSE(::testing::Test::HasFatalFailure());
                                // hazirla doesn't add this school, so the title must match a row
                                // the set already has.
                                satiriGuncelle(s, QStringLiteral("OkulListeEkran"), QStringLiteral("Örnek Ortaokulu"));
                            }},
                           {"OgrenciListeEkran",
                            [](Surucu& s, Veri&) {
                                ogrenciListesi(s);
                                ASSERT_FALSE(::testing::Test::HasFatalFailure());
                                // Not checked for null: ogrenciListesi has just waited for this
                                // screen, and its failure would have ended the route above.
                                QWidget* e = ekran(QStringLiteral("OgrenciListeEkran"));
                                dugmeDialogu(s, QStringLiteral("OgrenciListeEkran's settings"), adli(e, QStringLiteral("menu")),
                                           metin("ayarlar"));
                                ASSERT_FALSE(::testing::Test::HasFatalFailure());
                                anaEkranaKadar(s);
                                ASSERT_FALSE(::testing::Test::HasFatalFailure());
                                ogrenciListesi(s);
                            }},
                           {"OgrenciEditEkran",
                            [](Surucu& s, Veri&) {
                                // On the way, the row's delete question, left with the row kept.
                                ogrenciListesi(s);
                                ASSERT_FALSE(::testing::Test::HasFatalFailure());
                                // Leaves the focus on the list with this row current, which is
                                // what silmeSorusu starts from.
                                satiraGel(s, QStringLiteral("OgrenciListeEkran"), QStringLiteral("Bora Kaya"));
                                ASSERT_FALSE(::testing::Test::HasFatalFailure());
                                silmeSorusu(s, QStringLiteral("OgrenciListeEkran"));
                                ASSERT_FALSE(::testing::Test::HasFatalFailure());
                                // The editor's account operations, then the editor opened afresh.
                                satiriGuncelle(s, QStringLiteral("OgrenciListeEkran"), QStringLiteral("Bora Kaya"));
                                ASSERT_FALSE(::testing::Test::HasFatalFailure());
                                QWidget* e = s.bekleEkran(QStringLiteral("OgrenciEditEkran"));
                                ASSERT_TRUE(e) << qPrintable(s.ekranlar());
                                s.turuAtla();
                                // No menu entry is given, so the button itself is pressed and
                                // should raise the dialog.
                                dugmeDialogu(s, QStringLiteral("OgrenciEditEkran's account operations"), adli(e, QStringLiteral("hesap")));
                                ASSERT_FALSE(::testing::Test::HasFatalFailure());
                                // Brings the student list back, which the next satiriGuncelle
                                // waits for. It also shows that opening and escaping the dialog
                                // did not count as an edit.
                                soruSormadanCik(s, QStringLiteral("OgrenciEditEkran"));
                                ASSERT_FALSE(::testing::Test::HasFatalFailure());
                                satiriGuncelle(s, QStringLiteral("OgrenciListeEkran"), QStringLiteral("Bora Kaya"));
                            }},
                           {"ResimGostericiEkran",
                            [](Surucu& s, Veri&) {
                                ogrenciListesi(s);
                                ASSERT_FALSE(::testing::Test::HasFatalFailure());
                                // This must be the student hazirla gave the photo to, as the next
                                // step chooses the photo entry from the sheet.
                                satirSayfasi(s, QStringLiteral("OgrenciListeEkran"), fotografli);
                                ASSERT_FALSE(::testing::Test::HasFatalFailure());
                                s.sayfadaSec(metin("fotograf"));
                            }},
                           {"DersListeEkran", [](Surucu& s, Veri&) { menudenAc(s, metin("dersler", "/dil/en.json")); }},
                           {"DersEditEkran",
                            [](Surucu& s, Veri&) {
                                menudenAc(s, metin("dersler", "/dil/en.json"));
                                ASSERT_FALSE(::testing::Test::HasFatalFailure());
                                satiriGuncelle(s, QStringLiteral("DersListeEkran"), QStringLiteral("Türkçe"));
                            }},
                           {"SinavGrupListeEkran",
                            [](Surucu& s, Veri&) { menudenAc(s, metin("sinavGruplari", "/dil/en.json")); }},
                           {"SinavGrupEditEkran",
                            [](Surucu& s, Veri&) {
                                menudenAc(s, metin("sinavGruplari", "/dil/en.json"));
                                ASSERT_FALSE(::testing::Test::HasFatalFailure());
                                satiriGuncelle(s, QStringLiteral("SinavGrupListeEkran"), sinavGrubu);
                                ASSERT_FALSE(::testing::Test::HasFatalFailure());
                                // Its colour chooser, then the editor opened afresh.
                                QWidget* e = s.bekleEkran(QStringLiteral("SinavGrupEditEkran"));
                                ASSERT_TRUE(e) << qPrintable(s.ekranlar());
                                s.turuAtla();
                                dugmeDialogu(s, QStringLiteral("SinavGrupEditEkran's colour chooser"), adli(e, QStringLiteral("renk")));
                                ASSERT_FALSE(::testing::Test::HasFatalFailure());
                                // Passes only if escaping the colour chooser left the editor
                                // unchanged; otherwise leaving would raise a question and fail
                                // here.
                                soruSormadanCik(s, QStringLiteral("SinavGrupEditEkran"));
                                ASSERT_FALSE(::testing::Test::HasFatalFailure());
                                satiriGuncelle(s, QStringLiteral("SinavGrupListeEkran"), sinavGrubu);
                            }},
                           {"KazanimGrupListeEkran",
                            [](Surucu& s, Veri&) { menudenAc(s, metin("kazanimGruplar", "/dil/en.json")); }},
                           {"KazanimGrupEditEkran",
                            [](Surucu& s, Veri&) {
                                menudenAc(s, metin("kazanimGruplar", "/dil/en.json"));
                                ASSERT_FALSE(::testing::Test::HasFatalFailure());
                                // The group added by hazirla, found by the same constant.
                                satiriGuncelle(s, QStringLiteral("KazanimGrupListeEkran"), kazanimGrubu);
                            }},
                           {"KazanimListeEkran", [](Surucu& s, Veri&) { menudenAc(s, metin("kazanimlar", "/dil/en.json")); }},
                           {"KazanimEditEkran",
                            [](Surucu& s, Veri&) {
                                menudenAc(s, metin("kazanimlar", "/dil/en.json"));
                                ASSERT_FALSE(::testing::Test::HasFatalFailure());
                                satiriGuncelle(s, QStringLiteral("KazanimListeEkran"), QStringLiteral("Cümlede anlam"));
                            }},
                       },
                       hazirla}};

} // namespace

// GoogleTest skips tests with the DISABLED_ prefix unless told to run disabled tests too, so an
// ordinary run passes over this walk. The string is the group name given to kayit above; keep the
// two the same.
TEST(KlavyeRotaAdim, DISABLED_ogrenci) { grubuGez(QStringLiteral("ogrenci")); }
