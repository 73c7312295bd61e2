// The papers and the reports by keys: the papers tile and its exam chooser, a paper's sheet and
// editor, the list's menus, the reports tile's three menus with their choosers, a report with its
// table, settings and files.
#include "klavye_rotalari.h"

#include <QTableView>

using namespace klavye_rotalari;

namespace {

const QString ornekDeneme = QStringLiteral("Örnek Deneme");

QWidget* anaEkran()
{
    return ekran(QStringLiteral("AnaEkran"));
}

// The list of the screen that a screen reader names `ad`.
QListView* listesi(QWidget* kok, const QString& ad)
{
    return bul<QListView>(kok, [&](QListView* v) { return v->accessibleName() == ad; });
}

// The first row of the list whose name, as a screen reader reads it, holds `metin`; -1 if none.
int satiri(QListView* liste, const QString& metin)
{
    QAccessibleInterface* a = QAccessible::queryAccessibleInterface(liste);
    if (!a || !a->tableInterface())
        return -1;
    for (int r = 0; r < liste->model()->rowCount(); ++r)
        if (QAccessibleInterface* h = a->tableInterface()->cellAt(r, 0); h && h->text(QAccessible::Name).contains(metin))
            return r;
    return -1;
}

// Return on the row that holds `metin`, once the list shows it.
void satiraBas(Surucu& s, QListView* liste, const QString& metin)
{
    ASSERT_TRUE(liste);
    int r = -1;
    ASSERT_TRUE(bekle([&] { return (r = satiri(liste, metin)) >= 0; }, 30000))
        << qPrintable(metin) << " not in " << qPrintable(liste->accessibleName());
    s.satiraBas(liste, r);
}

// The exam chooser on show: checked when `sina` names it, then the rows holding `sinavlar` taken
// (one by Return; several ticked by Return and taken by the chooser's OK).
QWidget* sinavSecicisi(Surucu& s, const QString& sina, const QStringList& sinavlar, bool coklu)
{
    QWidget* secici = s.bekleEkran(QStringLiteral("SinavSecimEkran"), 30000);
    EXPECT_TRUE(secici) << qPrintable(s.ekranlar());
    if (!secici)
        return nullptr;
    s.turuAtla();
    QListView* liste = listesi(secici, metin("sinavlar", "/dil/en.json"));
    EXPECT_TRUE(liste) << qPrintable(dokum(secici));
    if (!liste)
        return nullptr;
    bekle([&] { return satiri(liste, sinavlar.front()) >= 0; }, 30000);
    if (!sina.isEmpty()) {
        sekmeleriSina(s, secici, sina, false);
        if (::testing::Test::HasFatalFailure())
            return nullptr;
    }
    for (const QString& sinav : sinavlar) {
        satiraBas(s, liste, sinav);
        if (::testing::Test::HasFatalFailure())
            return nullptr;
    }
    if (coklu)
        s.bas(adli(secici, QStringLiteral("tamam")));
    return secici;
}

// From the main screen: the reports tile, then its entry `no`.
void raporMenusu(Surucu& s, int no)
{
    s.bas(adli(anaEkran(), QStringLiteral("RaporListeEkran")));
    QWidget* liste = s.bekleEkran(QStringLiteral("RaporListeEkran"));
    ASSERT_TRUE(liste) << qPrintable(s.ekranlar());
    s.turuAtla();
    s.bas(adli(liste, QStringLiteral("giris_%1").arg(no)));
}

// A report menu on show once its entries can be pressed.
QWidget* menuHazir(Surucu& s, const QString& rota)
{
    QWidget* menu = nullptr;
    EXPECT_TRUE(bekle([&] {
        menu = ekran(rota);
        QWidget* ilk = menu ? adli(menu, QStringLiteral("giris_1")) : nullptr;
        return ilk && ilk->isEnabled() && !ekran(QStringLiteral("SinavSecimEkran")) && !ekran(QStringLiteral("OgrenciListeEkran"));
    }, 30000)) << qPrintable(s.ekranlar());
    return menu;
}

// The exam's report menu, from the reports tile and its chooser.
QWidget* sinavRaporlari(Surucu& s, const QString& sina = {})
{
    raporMenusu(s, 1);
    if (::testing::Test::HasFatalFailure())
        return nullptr;
    sinavSecicisi(s, sina, {ornekDeneme}, false);
    if (::testing::Test::HasFatalFailure())
        return nullptr;
    return menuHazir(s, QStringLiteral("SinavRaporEkran"));
}

// The exam's report `no`, opened from its menu, with its table's rows in.
QWidget* raporAc(Surucu& s, int no)
{
    QWidget* menu = sinavRaporlari(s);
    if (!menu || ::testing::Test::HasFatalFailure())
        return nullptr;
    s.turuAtla();
    s.bas(adli(menu, QStringLiteral("giris_%1").arg(no)));
    QWidget* rapor = s.bekleEkran(QStringLiteral("RaporEkran"), 30000);
    EXPECT_TRUE(rapor) << qPrintable(s.ekranlar());
    return rapor;
}

// The report's table, once it is shown.
QTableView* tablosu(QWidget* rapor)
{
    QTableView* tablo = nullptr;
    bekle([&] {
        return (tablo = bul<QTableView>(rapor, [](QTableView* v) {
                    return v->objectName() == QLatin1String("govde") && v->model() && v->model()->rowCount() > 0;
                })) != nullptr;
    }, 30000);
    return tablo;
}

// The table entered by Tab, named as a table, with a current cell.
QTableView* tabloyaGir(Surucu& s, QWidget* rapor)
{
    QTableView* tablo = tablosu(rapor);
    EXPECT_TRUE(tablo) << qPrintable(dokum(rapor));
    if (!tablo)
        return nullptr;
    EXPECT_TRUE(s.odakla(tablo)) << "the table is not in the Tab chain: " << qPrintable(s.sonSekmeler.join(QStringLiteral(" > ")));
    EXPECT_TRUE(tablo->accessibleName().startsWith(metin("tablo"))) << qPrintable(tablo->accessibleName());
    EXPECT_TRUE(bekle([&] { return tablo->currentIndex().isValid(); }, 5000)) << "no current cell on entering the table";
    return tablo;
}

// Every report of a report menu, one after the other: it opens on a named control, and the
// table it shows is a Tab stop named as a table.
void raporlariGez(Surucu& s, QWidget* menu)
{
    QStringList tablosuz;
    int gezilen = 0;
    for (int no = 1; no <= 30; ++no) {
        QWidget* giris = adli(menu, QStringLiteral("giris_%1").arg(no));
        if (!giris || !giris->isEnabled())
            continue;
        const QString ad = adi(giris);
        SCOPED_TRACE(qPrintable(ad));
        s.bas(giris);
        ASSERT_FALSE(::testing::Test::HasFatalFailure());
        QWidget* rapor = s.bekleEkran(QStringLiteral("RaporEkran"), 30000);
        ASSERT_TRUE(rapor) << qPrintable(ad) << " opened no report: " << qPrintable(s.ekranlar());
        ++gezilen;
        QWidget* f = nullptr;
        EXPECT_TRUE(bekle([&] {
            f = QApplication::focusWidget();
            return f && f != rapor && rapor->isAncestorOf(f) && !adi(f).trimmed().isEmpty();
        }, 10000)) << qPrintable(ad) << " opens on " << qPrintable(tanim(f));
        QTableView* tablo = nullptr;
        bekle([&] {
            return (tablo = bul<QTableView>(rapor, [](QTableView* v) {
                        return v->model() && v->model()->rowCount() > 0 && (v->focusPolicy() & Qt::TabFocus);
                    })) != nullptr ||
                   bul<QTableView>(rapor, [](QTableView* v) { return v->model() && v->model()->rowCount() > 0; }) != nullptr;
        }, 8000);
        QTableView* gorunen = bul<QTableView>(rapor, [](QTableView* v) { return v->model() && v->model()->rowCount() > 0; });
        if (!gorunen) {
            tablosuz << ad;
        } else {
            EXPECT_TRUE(tablo) << qPrintable(ad) << ": its table takes no focus from Tab: " << qPrintable(tanim(gorunen));
            if (tablo) {
                EXPECT_TRUE(s.odakla(tablo)) << qPrintable(ad) << ": Tab never reached its table";
                EXPECT_TRUE(tablo->accessibleName().startsWith(metin("tablo")))
                    << qPrintable(ad) << ": its table is named " << qPrintable(tanim(tablo));
            }
        }
        s.geri(QStringLiteral("RaporEkran"));
        ASSERT_FALSE(::testing::Test::HasFatalFailure());
        ASSERT_TRUE(bekle([&] { return menu->isVisible(); }, 15000)) << qPrintable(s.ekranlar());
    }
    std::printf("screen: %s, %d reports walked; without a table: %s\n", qPrintable(menu->objectName()), gezilen,
                qPrintable(tablosuz.join(QStringLiteral(" | "))));
    std::fflush(stdout);
}

// The comparison's menu: the reports tile, both exams ticked in its chooser (checked when `sina`
// names it).
QWidget* karsilastirma(Surucu& s, const QString& sina = {})
{
    raporMenusu(s, 2);
    if (::testing::Test::HasFatalFailure())
        return nullptr;
    sinavSecicisi(s, sina, {ornekDeneme, QStringLiteral("Uzun Deneme")}, true);
    if (::testing::Test::HasFatalFailure())
        return nullptr;
    return menuHazir(s, QStringLiteral("SinavlarRaporEkran"));
}

// The student's menu: the reports tile, the student's chooser, then the exams of that student
// (both checked when `sina`).
QWidget* ogrenciRaporlari(Surucu& s, bool sina)
{
    raporMenusu(s, 3);
    if (::testing::Test::HasFatalFailure())
        return nullptr;
    QWidget* ogrenciler = s.bekleEkran(QStringLiteral("OgrenciListeEkran"), 30000);
    EXPECT_TRUE(ogrenciler) << qPrintable(s.ekranlar());
    if (!ogrenciler)
        return nullptr;
    s.turuAtla();
    QListView* liste = bul<QListView>(ogrenciler, [](QListView*) { return true; });
    EXPECT_TRUE(liste && bekle([&] { return satiri(liste, QStringLiteral("Ada Yılmaz")) >= 0; }, 30000)) << qPrintable(dokum(ogrenciler));
    if (!liste)
        return nullptr;
    if (sina)
        sekmeleriSina(s, ogrenciler, QStringLiteral("the student report's student chooser"), false);
    if (::testing::Test::HasFatalFailure())
        return nullptr;
    satiraBas(s, liste, QStringLiteral("Ada Yılmaz"));
    if (::testing::Test::HasFatalFailure())
        return nullptr;
    sinavSecicisi(s, sina ? QStringLiteral("the student report's exams chooser") : QString(), {ornekDeneme}, true);
    if (::testing::Test::HasFatalFailure())
        return nullptr;
    return menuHazir(s, QStringLiteral("OgrenciRaporEkran"));
}

// The paper list of the sample exam: the papers tile, its exam chooser (checked when `sina`
// names it), the exam taken by Return.
QWidget* kagitListesi(Surucu& s, const QString& sina = {})
{
    s.bas(adli(anaEkran(), QStringLiteral("KagitListeEkran")));
    if (::testing::Test::HasFatalFailure())
        return nullptr;
    sinavSecicisi(s, sina, {ornekDeneme}, false);
    if (::testing::Test::HasFatalFailure())
        return nullptr;
    QWidget* liste = nullptr;
    EXPECT_TRUE(bekle([&] { return (liste = ekran(QStringLiteral("KagitListeEkran"))) && !ekran(QStringLiteral("SinavSecimEkran")); },
                      30000))
        << qPrintable(s.ekranlar());
    QListView* satirlar = liste ? listesi(liste, metin("kagitlar", "/dil/en.json")) : nullptr;
    EXPECT_TRUE(satirlar && bekle([&] { return satirlar->model()->rowCount() == 6; }, 30000))
        << (satirlar ? satirlar->model()->rowCount() : -1);
    return liste;
}

// A paper's sheet: Return on the first paper's row.
void kagitSayfasi(Surucu& s, QWidget* liste)
{
    ASSERT_TRUE(liste);
    s.turuAtla();
    s.satiraBas(listesi(liste, metin("kagitlar", "/dil/en.json")), 0);
    ASSERT_TRUE(bekle([] { return acikDialog() != nullptr; }, 15000)) << "Return on a paper opened no sheet";
}

// The list's ⋮ menu, its "Other" entry, then `giris`.
void digerMenusunden(Surucu& s, QWidget* liste, const QString& giris)
{
    ASSERT_TRUE(liste);
    s.turuAtla();
    s.menuIle(adli(liste, QStringLiteral("menu")), {metin("diger"), giris});
}

// A dialog on show checked, then closed by Escape.
void dialoguSina(Surucu& s, const QString& ad)
{
    QDialog* d = nullptr;
    ASSERT_TRUE(bekle([&] { return (d = acikDialog()) != nullptr; }, 15000)) << qPrintable(ad) << " did not open";
    kuyrukBosalana();
    sekmeleriSina(s, d, ad, true);
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    const QPointer<QDialog> acik(d);
    s.tus(nullptr, Qt::Key_Escape);
    ASSERT_TRUE(bekle([] { return acikDialog() == nullptr; }, 10000)) << "Escape did not close " << qPrintable(ad);
    // The keys go on once its window is gone and the program's has them again.
    EXPECT_TRUE(bekle([&] {
        return (!acik || !acik->windowHandle() || !acik->windowHandle()->isVisible()) &&
               QApplication::activeWindow() == s.p.w()->window();
    }, 10000)) << "after " << qPrintable(ad) << " the program's window did not take the keys back";
}

// The first chooser row of the screen: its chooser checked and left by Escape, the keys back
// on the row.
void secicisiniSina(Surucu& s, QWidget* kok, const QString& ekranAdi)
{
    QWidget* satir = nullptr;
    ASSERT_TRUE(bekle([&] { return (satir = bul<QWidget>(kok, [](QWidget* w) { return w->inherits("RadioListAyarWidget"); })); },
                      15000))
        << "no chooser row on " << qPrintable(ekranAdi);
    const QString ad = adi(satir) + QStringLiteral("'s chooser on ") + ekranAdi;
    s.bas(satir);
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    dialoguSina(s, ad);
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    EXPECT_TRUE(bekle([&] { return QApplication::focusWidget() == satir; }, 2000) || bilinen(ad, "back on its row"))
        << "after " << qPrintable(ad) << " the keys are on " << qPrintable(tanim(QApplication::focusWidget()));
}

const GrupKaydi kayit{{
    "kagit",
    {
        {"RaporListeEkran", [](Surucu& s, Veri&) { s.bas(adli(anaEkran(), QStringLiteral("RaporListeEkran"))); }},
        {"SinavRaporEkran", [](Surucu& s, Veri&) { sinavRaporlari(s, QStringLiteral("the exam reports' exam chooser")); }},
        // Each report of the menu first, then the first again for the screen's own checks.
        {"RaporEkran",
         [](Surucu& s, Veri&) {
             QWidget* menu = sinavRaporlari(s);
             ASSERT_TRUE(menu);
             s.turuAtla();
             raporlariGez(s, menu);
             ASSERT_FALSE(::testing::Test::HasFatalFailure());
             s.bas(adli(menu, QStringLiteral("giris_1")));
         }},
        // The report's table by Tab and its settings sheet, then its save: the files' settings.
        {"RaporAyarEkran",
         [](Surucu& s, Veri&) {
             QWidget* rapor = raporAc(s, 1);
             ASSERT_TRUE(rapor);
             s.turuAtla();
             QTableView* tablo = tabloyaGir(s, rapor);
             ASSERT_TRUE(tablo);
             s.bas(adli(rapor, QStringLiteral("ayarlar")));
             dialoguSina(s, QStringLiteral("the report's settings sheet"));
             ASSERT_FALSE(::testing::Test::HasFatalFailure());
             s.bas(adli(rapor, QStringLiteral("kaydet")));
         }},
        {"DosyaEkran",
         [](Surucu& s, Veri&) {
             QWidget* rapor = raporAc(s, 1);
             ASSERT_TRUE(rapor);
             s.turuAtla();
             ASSERT_TRUE(tablosu(rapor));
             s.bas(adli(rapor, QStringLiteral("kaydet")));
             QWidget* ayar = s.bekleEkran(QStringLiteral("RaporAyarEkran"), 30000);
             ASSERT_TRUE(ayar) << qPrintable(s.ekranlar());
             s.turuAtla();
             secicisiniSina(s, ayar, QStringLiteral("RaporAyarEkran"));
             ASSERT_FALSE(::testing::Test::HasFatalFailure());
             s.bas(adli(ayar, QStringLiteral("tamam")));
             // The question whether to choose a report font first: the built-in one will do.
             ASSERT_TRUE(bekle([] { return ekran(QStringLiteral("DosyaEkran")) || acikDialog(); }, 60000)) << qPrintable(s.ekranlar());
             if (acikDialog() && gorunuyor(metin("raporFontSecUyari").left(20)))
                 s.dialogda(metin("iptal"));
         }},
        // A cell of the answer analysis: the papers that marked that option, read-only.
        {"KagitListeOzelEkran",
         [](Surucu& s, Veri&) {
             QWidget* menu = sinavRaporlari(s);
             ASSERT_TRUE(menu);
             s.turuAtla();
             s.bas(adli(menu, QStringLiteral("giris_9")));
             QWidget* rapor = s.bekleEkran(QStringLiteral("RaporEkran"), 30000);
             ASSERT_TRUE(rapor) << qPrintable(s.ekranlar());
             s.turuAtla();
             QTableView* tablo = tabloyaGir(s, rapor);
             ASSERT_TRUE(tablo);
             // Option A of the first question, else the next options, until a cell has papers.
             for (int i = 0; i < 6 && !ekran(QStringLiteral("KagitListeOzelEkran")); ++i) {
                 s.tus(nullptr, Qt::Key_Right);
                 s.tus(nullptr, Qt::Key_Return);
                 bekle([] { return ekran(QStringLiteral("KagitListeOzelEkran")) != nullptr; }, 3000);
             }
         }},
        // Each of its reports first, then the menu opened afresh for its own checks.
        {"SinavlarRaporEkran",
         [](Surucu& s, Veri&) {
             QWidget* menu = karsilastirma(s, QStringLiteral("the comparison's exams chooser"));
             ASSERT_TRUE(menu);
             raporlariGez(s, menu);
             ASSERT_FALSE(::testing::Test::HasFatalFailure());
             anaEkranaKadar(s);
             ASSERT_FALSE(::testing::Test::HasFatalFailure());
             karsilastirma(s);
         }},
        {"OgrenciRaporEkran",
         [](Surucu& s, Veri&) {
             QWidget* menu = ogrenciRaporlari(s, true);
             ASSERT_TRUE(menu);
             raporlariGez(s, menu);
             ASSERT_FALSE(::testing::Test::HasFatalFailure());
             anaEkranaKadar(s);
             ASSERT_FALSE(::testing::Test::HasFatalFailure());
             ogrenciRaporlari(s, false);
         }},
        {"KagitListeEkran", [](Surucu& s, Veri&) { kagitListesi(s, QStringLiteral("the papers' exam chooser")); }},
        // A paper by Return: its sheet, then its update; the list's add sheet first.
        {"KagitEditEkran",
         [](Surucu& s, Veri&) {
             QWidget* liste = kagitListesi(s);
             ASSERT_TRUE(liste);
             s.turuAtla();
             s.bas(adli(liste, QStringLiteral("ekle")));
             dialoguSina(s, QStringLiteral("the papers' add sheet"));
             ASSERT_FALSE(::testing::Test::HasFatalFailure());
             kagitSayfasi(s, liste);
             ASSERT_FALSE(::testing::Test::HasFatalFailure());
             dialoguSina(s, QStringLiteral("a paper's sheet"));
             ASSERT_FALSE(::testing::Test::HasFatalFailure());
             kagitSayfasi(s, liste);
             ASSERT_FALSE(::testing::Test::HasFatalFailure());
             s.sayfadaSec(metin("guncelle"));
         }},
        {"OgrenciSonuclariniPaylasEkran",
         [](Surucu& s, Veri&) {
             QWidget* liste = kagitListesi(s);
             ASSERT_TRUE(liste);
             s.turuAtla();
             // A paper's delete question, by Delete on its row: it opens on its safe answer, and
             // Escape keeps the paper.
             QListView* satirlar = listesi(liste, metin("kagitlar", "/dil/en.json"));
             ASSERT_TRUE(satirlar && s.odakla(satirlar));
             s.tus(nullptr, Qt::Key_Home);
             s.tus(nullptr, Qt::Key_Delete);
             QDialog* soru = nullptr;
             ASSERT_TRUE(bekle([&] { return (soru = acikDialog()) != nullptr; }, 15000)) << "Delete on a paper asked nothing";
             EXPECT_TRUE(bekle([&] { return QApplication::focusWidget() == dugme(soru, metin("iptal")); }, 5000))
                 << "the delete question opens on " << qPrintable(tanim(QApplication::focusWidget()));
             dialoguSina(s, QStringLiteral("a paper's delete question"));
             ASSERT_FALSE(::testing::Test::HasFatalFailure());
             EXPECT_EQ(satirlar->model()->rowCount(), 6) << "Escape on the delete question did not keep the paper";
             // The list's settings sheet, from its menu.
             s.menuIle(adli(liste, QStringLiteral("menu")), {metin("ayarlar")});
             dialoguSina(s, QStringLiteral("the papers' list settings"));
             ASSERT_FALSE(::testing::Test::HasFatalFailure());
             kagitSayfasi(s, liste);
             ASSERT_FALSE(::testing::Test::HasFatalFailure());
             s.sayfadaSec(metin("sonucRaporunuPaylas", "/dil/en.json"));
         }},
        {"TaramaAyarlariEkran",
         [](Surucu& s, Veri&) {
             digerMenusunden(s, kagitListesi(s), metin("itemAyarlari").replace(QLatin1String("_item"), metin("tarama", "/dil/en.json")));
         }},
        // A chooser of the scan settings first, then the bulk blank papers' student chooser.
        {"OgrenciSecimEkran",
         [](Surucu& s, Veri&) {
             QWidget* liste = kagitListesi(s);
             digerMenusunden(s, liste, metin("itemAyarlari").replace(QLatin1String("_item"), metin("tarama", "/dil/en.json")));
             ASSERT_FALSE(::testing::Test::HasFatalFailure());
             QWidget* tarama = s.bekleEkran(QStringLiteral("TaramaAyarlariEkran"), 30000);
             ASSERT_TRUE(tarama) << qPrintable(s.ekranlar());
             s.turuAtla();
             secicisiniSina(s, tarama, QStringLiteral("TaramaAyarlariEkran"));
             ASSERT_FALSE(::testing::Test::HasFatalFailure());
             s.geri(QStringLiteral("TaramaAyarlariEkran"));
             ASSERT_FALSE(::testing::Test::HasFatalFailure());
             digerMenusunden(s, liste, metin("topluBosKagitEkle", "/dil/en.json"));
         }},
        {"KameraEkran", nullptr,
         "nothing on the desktop opens it: the papers' camera and the add sheet's camera say it is done on the mobile "
         "app, and the test machine has no camera"},
        {"TopluOkumaEkran", nullptr,
         "nothing on the desktop opens it: reading papers from images or a scanner says it is done on the mobile app"},
    },
    // A second exam, for the comparison's chooser (it takes two).
    [](Veri&) { OrnekSinav::olusturUzunTestli(); },
}};

} // namespace

TEST(KlavyeRotaAdim, DISABLED_kagit) { grubuGez(QStringLiteral("kagit")); }
