// The teacher's main road through the real program, once by keyboard alone and once by mouse
// alone: students, a school, a student, an imported sheet, an exam, its key, a paper, the paper
// list, the report menu and one report, then back to the main screen. Every screen on the way is
// scanned for controls without a name in words.
#include "ana_yol_surucu.h"

using namespace gercek_program;
using namespace ana_yol;

// --- the phases, each run in a process of its own by the tests below ---

TEST(AnaYolAdim, DISABLED_Hazirlik)
{
    ::testing::UnitTest::GetInstance()->listeners().Append(new AdimBitisi(QStringLiteral("AnaYolAdim")));
    Program& p = *new Program;
    ASSERT_TRUE(p.acildi);
    hesapAc(p, qEnvironmentVariable("ANA_YOL_EPOSTA"));
}

namespace {
void anaYol(Yol yol)
{
    ::testing::UnitTest::GetInstance()->listeners().Append(new AdimBitisi(QStringLiteral("AnaYolAdim")));
    Program& p = *new Program;
    ASSERT_TRUE(p.acildi);
    Surucu s(p, yol);
    QWidget* ana = s.bekleEkran(QStringLiteral("AnaEkran"), 20000);
    ASSERT_TRUE(ana);
    // The first-run tour, or a question before it, comes in.
    bekle([&] { return adli(p.w(), QStringLiteral("atla")) != nullptr || acikDialog() != nullptr; }, 20000);
    s.turuAtla();
    ASSERT_EQ(acikDialog(), nullptr);

    // Students: a school made from the student editor, and a student in it.
    s.bas(adli(ana, QStringLiteral("OgrenciListeEkran")));
    QWidget* ogrenciler = s.bekleEkran(QStringLiteral("OgrenciListeEkran"));
    ASSERT_TRUE(ogrenciler) << qPrintable(dokum(p.w()));
    s.turuAtla();
    s.bas(adli(ogrenciler, QStringLiteral("ekle")));
    QWidget* edit = s.bekleEkran(QStringLiteral("OgrenciEditEkran"));
    ASSERT_TRUE(edit) << qPrintable(dokum(p.w()));
    s.turuAtla();
    s.bas(adli(edit, QStringLiteral("okulEkle")));
    QWidget* okul = s.bekleEkran(QStringLiteral("OkulEditEkran"));
    ASSERT_TRUE(okul) << qPrintable(dokum(p.w()));
    s.yaz(satirAlani(okul, QStringLiteral("ad")), QStringLiteral("Ada Lisesi"));
    s.bas(adli(okul, QStringLiteral("kaydet")));
    // Saved, the form is empty for the next school; closing hands the new one to the editor.
    ASSERT_TRUE(bekle([&] { return bosMu(okul, QStringLiteral("ad")); }))
        << qPrintable(dokum(p.w()));
    s.geri(QStringLiteral("OkulEditEkran"));
    // The new school is offered; the picker keeps its own choice until one is made.
    auto* okulSecici = qobject_cast<QComboBox*>(adli(edit, QStringLiteral("okul")));
    ASSERT_TRUE(okulSecici);
    ASSERT_TRUE(bekle([&] { return okulSecici->findText(QStringLiteral("Ada Lisesi")) >= 0; }, 30000));
    s.sec(okulSecici, QStringLiteral("Ada Lisesi"));
    s.yaz(alan(edit, metin("ogrenciKimligi")), QStringLiteral("101"));
    s.yaz(alan(edit, metin("adSoyad")), QStringLiteral("Ali Yilmaz"));
    s.bas(adli(edit, QStringLiteral("kaydet")));
    ASSERT_TRUE(bekle([&] { return alan(edit, metin("adSoyad")) && alan(edit, metin("adSoyad"))->text().isEmpty(); }))
        << qPrintable(dokum(p.w()));
    s.geri(QStringLiteral("OgrenciEditEkran"));
    auto* satirlar = bul<QListView>(ogrenciler, [](QListView*) { return true; });
    ASSERT_TRUE(satirlar);
    EXPECT_TRUE(bekle([&] { return satirlar->model()->rowCount() == 1; }, 30000));

    // The sheet: the school just made is known to the import.
    const QString sayfa = QDir::home().filePath(QStringLiteral("Documents/ogrenciler.xlsx"));
    {
        QFile f(sayfa);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(ogrenciSayfasi({{QStringLiteral("9-A"), QStringLiteral("102"), QStringLiteral("Ece Kaya")},
                                {QStringLiteral("9-A"), QStringLiteral("103"), QStringLiteral("Can Demir")}}));
    }
    s.menuIle(adli(ogrenciler, QStringLiteral("menu")),
              {metin("itemIslemleri").replace(QLatin1String("_item"), QStringLiteral("Excel")), metin("exceldenAl")});
    s.dialogda(metin("tamam"), metin("uygulamaExcelSablonunuSecin"));
    QFileDialog* secici = nullptr;
    ASSERT_TRUE(bekle([&] { return (secici = dosyaDialogu()) != nullptr; })) << qPrintable(dokum(p.w()));
    auto* dosyaAdi = secici->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    ASSERT_TRUE(dosyaAdi);
    s.yaz(dosyaAdi, sayfa);
    if (yol == Yol::fare)
        tikla(bul<QAbstractButton>(secici, [](QAbstractButton* b) { return b->text().contains(QLatin1String("Open")); }));
    else
        QTest::keyClick(dosyaAdi, Qt::Key_Return);
    // The student typed by hand is not on the sheet: kept.
    s.dialogda(metin("hayir"));
    EXPECT_TRUE(bekle([&] { return satirlar->model()->rowCount() == 3; }, 15000)) << qPrintable(dokum(p.w()));
    // Into the school made a moment ago, the only one.
    auto* okulFiltresi = qobject_cast<QComboBox*>(adli(ogrenciler, QStringLiteral("okul")));
    ASSERT_TRUE(okulFiltresi);
    EXPECT_EQ(okulFiltresi->currentText(), QStringLiteral("Ada Lisesi"));
    s.tarama.tara(QStringLiteral("OgrenciListeEkran"));
    s.geri(QStringLiteral("OgrenciListeEkran"));
    ASSERT_TRUE(s.bekleEkran(QStringLiteral("AnaEkran")));

    // An exam on the built-in form with the fewest questions.
    // Tiles and sheet entries act on Space as on Return.
    s.bas(adli(ana, QStringLiteral("SinavListeEkran")), Qt::Key_Space);
    QWidget* sinavlar = s.bekleEkran(QStringLiteral("SinavListeEkran"));
    ASSERT_TRUE(sinavlar) << qPrintable(dokum(p.w()));
    s.turuAtla();
    s.bas(adli(sinavlar, QStringLiteral("ekle")));
    QWidget* sinavEdit = s.bekleEkran(QStringLiteral("SinavEditEkran"));
    ASSERT_TRUE(sinavEdit) << qPrintable(dokum(p.w()));
    s.turuAtla();
    s.yaz(satirAlani(sinavEdit, QStringLiteral("ad")), QStringLiteral("Deneme Bir"));
    s.bas(adli(sinavEdit, QStringLiteral("form")));
    QWidget* formlar = s.bekleEkran(QStringLiteral("OptikFormListeEkran"));
    ASSERT_TRUE(formlar) << qPrintable(dokum(p.w()));
    s.turuAtla();
    // The built-in forms are made on the first opening; the standard ones, in their folder.
    QWidget* klasor = nullptr;
    ASSERT_TRUE(bekle([&] {
        klasor = bul<QWidget>(formlar, [](QWidget* w) {
            return w->objectName() == QLatin1String("klasorSatiri") && w->accessibleName() == metin("standart");
        });
        return klasor != nullptr;
    })) << qPrintable(yazilar(formlar));
    s.bas(adli(klasor, QStringLiteral("ac")));
    bekle([&] {
        for (QWidget* w : formlar->findChildren<QWidget*>(QStringLiteral("formSatiri")))
            if (w->isVisible())
                return true;
        return false;
    });
    QWidget* form = nullptr;
    int enAz = 1 << 30;
    for (QWidget* w : formlar->findChildren<QWidget*>(QStringLiteral("formSatiri")))
        if (w->isVisible()) {
            const int soru = w->accessibleDescription().section(QLatin1Char(':'), 1).trimmed().section(QLatin1Char(' '), 0, 0).toInt();
            if (soru > 0 && soru < enAz) {
                enAz = soru;
                form = w;
            }
        }
    ASSERT_TRUE(form) << qPrintable(dokum(formlar)) << qPrintable(yazilar(formlar));
    const QString formAdi = form->accessibleName();
    s.bas(form);
    ASSERT_TRUE(bekle([] { return ekran(QStringLiteral("OptikFormListeEkran")) == nullptr; })) << qPrintable(dokum(p.w()));
    auto* formAlani = satirAlani(sinavEdit, QStringLiteral("form"));
    ASSERT_TRUE(bekle([&] { return formAlani->text() == formAdi; }, 30000)) << qPrintable(formAlani->text());
    // Five questions on the general form.
    s.yaz(satirAlani(sinavEdit, QStringLiteral("soru")), QStringLiteral("5"));
    auto* sinavOkulu = qobject_cast<QComboBox*>(adli(sinavEdit, QStringLiteral("okul")));
    if (sinavOkulu && sinavOkulu->currentText() != QLatin1String("Ada Lisesi"))
        s.sec(sinavOkulu, QStringLiteral("Ada Lisesi"));
    s.bas(adli(sinavEdit, QStringLiteral("kaydet")));
    // Saved, the form is empty for the next exam.
    ASSERT_TRUE(bekle([&] { return bosMu(sinavEdit, QStringLiteral("ad")); }))
        << qPrintable(dokum(p.w())) << qPrintable(yazilar(p.w()));
    s.geri(QStringLiteral("SinavEditEkran"));
    ASSERT_TRUE(s.bekleEkran(QStringLiteral("SinavListeEkran")));
    EXPECT_TRUE(s.tarama.hepsi().isEmpty()) << "up to the exam:\n" << qPrintable(s.tarama.hepsi().join(QLatin1Char('\n')));

    // The key, from the exam's sheet: A, B, C, D and A.
    auto* sinavSatirlari = bul<QListView>(sinavlar, [](QListView* v) { return v->accessibleName() == metin("sinavlar", "/dil/en.json"); });
    s.satiraBas(sinavSatirlari, 0);
    s.sayfadaSec(metin("cevaplar", "/dil/en.json"));
    QWidget* anahtar = s.bekleEkran(QStringLiteral("CevapEkran"));
    ASSERT_TRUE(anahtar) << qPrintable(dokum(p.w()));
    s.turuAtla();
    s.isaretle(anahtar, {0, 1, 2, 3, 0});
    s.geri(QStringLiteral("CevapEkran"));
    ASSERT_TRUE(s.bekleEkran(QStringLiteral("SinavListeEkran")));

    // A paper typed by hand for the first student: three right, one wrong, one blank.
    s.satiraBas(sinavSatirlari, 0);
    s.sayfadaSec(metin("kagitlar", "/dil/en.json"), Qt::Key_Space);
    QWidget* kagitlar = s.bekleEkran(QStringLiteral("KagitListeEkran"));
    ASSERT_TRUE(kagitlar) << qPrintable(dokum(p.w()));
    s.turuAtla();
    s.bas(adli(kagitlar, QStringLiteral("ekle")));
    s.sayfadaSec(metin("eldenOku", "/dil/en.json"));
    QWidget* kagit = s.bekleEkran(QStringLiteral("KagitEditEkran"));
    ASSERT_TRUE(kagit) << qPrintable(dokum(p.w()));
    s.turuAtla();
    s.yaz(satirAlani(kagit, QStringLiteral("numara")), QStringLiteral("101"));
    s.yaz(satirAlani(kagit, QStringLiteral("adSoyad")), QStringLiteral("Ali Yilmaz"));
    s.isaretle(kagit, {0, 1, 2, 0, -1});
    s.bas(adli(kagit, QStringLiteral("kaydet")));
    ASSERT_TRUE(bekle([&] { return ekran(QStringLiteral("KagitEditEkran")) == nullptr ||
                                   bosMu(kagit, QStringLiteral("numara")); }))
        << qPrintable(yazilar(p.w()));
    if (ekran(QStringLiteral("KagitEditEkran")))
        s.geri(QStringLiteral("KagitEditEkran"));
    ASSERT_TRUE(s.bekleEkran(QStringLiteral("KagitListeEkran")));

    // The paper list: the row opened, its counts read as a screen reader reads them.
    auto* kagitSatirlariListe = bul<QListView>(kagitlar, [](QListView* v) { return v->accessibleName() == metin("kagitlar", "/dil/en.json"); });
    ASSERT_TRUE(kagitSatirlariListe);
    ASSERT_TRUE(bekle([&] { return kagitSatirlariListe->model()->rowCount() == 1; }, 10000));
    const QModelIndex ilk = kagitSatirlariListe->model()->index(0, 0);
    if (yol == Yol::fare) {
        // The expand arrow at the row's end, which no floating button covers.
        const QRect r = kagitSatirlariListe->visualRect(ilk);
        const QPoint ok(r.right() - 20, r.top() + 20);
        QWidget* pencere = kagitSatirlariListe->window();
        QWidget* altinda = pencere->childAt(kagitSatirlariListe->viewport()->mapTo(pencere, ok));
        EXPECT_EQ(altinda, kagitSatirlariListe->viewport()) << (altinda ? qPrintable(altinda->objectName()) : "none");
        QTest::mouseClick(kagitSatirlariListe->viewport(), Qt::LeftButton, {}, ok);
    } else {
        ASSERT_TRUE(s.odakla(kagitSatirlariListe));
        QTest::keyClick(kagitSatirlariListe, Qt::Key_Home);
        QTest::keyClick(kagitSatirlariListe, Qt::Key_Right);
    }
    QAccessibleInterface* okunan = QAccessible::queryAccessibleInterface(kagitSatirlariListe);
    ASSERT_TRUE(okunan && okunan->tableInterface());
    QString satirMetni;
    EXPECT_TRUE(bekle([&] {
        QAccessibleInterface* h = okunan->tableInterface()->cellAt(0, 0);
        satirMetni = h ? h->text(QAccessible::Name) + QStringLiteral(" / ") + h->text(QAccessible::Description) : QString();
        return satirMetni.contains(metin("dogru", "/dil/en.json") + QStringLiteral(" 3"));
    }, 5000)) << qPrintable(satirMetni);
    EXPECT_TRUE(satirMetni.contains(QStringLiteral("Ali Yilmaz"))) << qPrintable(satirMetni);
    EXPECT_TRUE(satirMetni.contains(metin("yanlis", "/dil/en.json") + QStringLiteral(" 1"))) << qPrintable(satirMetni);
    EXPECT_TRUE(satirMetni.contains(metin("bos", "/dil/en.json") + QStringLiteral(" 1"))) << qPrintable(satirMetni);
    s.tarama.tara(QStringLiteral("KagitListeEkran"));

    // The report menu from the list's menu, and one report.
    s.menuIle(adli(kagitlar, QStringLiteral("menu")), {metin("raporlar")});
    QWidget* raporlar = s.bekleEkran(QStringLiteral("SinavRaporEkran"));
    ASSERT_TRUE(raporlar) << qPrintable(dokum(p.w()));
    s.turuAtla();
    QWidget* rapor = bul<QWidget>(raporlar, [](QWidget* w) { return w->objectName().startsWith(QLatin1String("giris_")) && w->isEnabled(); });
    ASSERT_TRUE(rapor) << qPrintable(dokum(raporlar));
    s.bas(rapor);
    QWidget* raporEkrani = s.bekleEkran(QStringLiteral("RaporEkran"), 30000);
    ASSERT_TRUE(raporEkrani) << qPrintable(s.ekranlar()) << "\n" << qPrintable(dokum(p.w()));
    s.turuAtla();
    // The student's row of the report, as a screen reader reads the table.
    EXPECT_TRUE(bekle([&] { return tablodaVar(raporEkrani, QStringLiteral("Ali Yilmaz")); }, 15000))
        << qPrintable(yazilar(raporEkrani));
    s.tarama.tara(QStringLiteral("RaporEkran"));

    // Back to the main screen, one screen at a time.
    for (const char* rota : {"RaporEkran", "SinavRaporEkran", "KagitListeEkran", "SinavListeEkran"}) {
        s.geri(QLatin1String(rota));
        if (::testing::Test::HasFatalFailure())
            return;
    }
    ASSERT_TRUE(s.bekleEkran(QStringLiteral("AnaEkran")));
    EXPECT_TRUE(s.tarama.hepsi().isEmpty()) << qPrintable(s.tarama.hepsi().join(QLatin1Char('\n')));
    // Read from the font files: what the shipped fonts lack shows as an empty box on any desktop.
    ASSERT_FALSE(font_kapsami::sevkEdilenler().empty());
    EXPECT_TRUE(s.tarama.eksikler().isEmpty()) << qPrintable(s.tarama.eksikler().join(QLatin1Char('\n')));
    const QStringList taranan = s.tarama.taranan();
    for (const char* rota : {"AnaEkran", "OgrenciListeEkran", "OgrenciEditEkran", "OkulEditEkran", "SinavListeEkran",
                             "SinavEditEkran", "OptikFormListeEkran", "CevapEkran", "KagitListeEkran", "KagitEditEkran",
                             "SinavRaporEkran", "RaporEkran"})
        EXPECT_TRUE(taranan.contains(QLatin1String(rota))) << rota << " not scanned: " << qPrintable(taranan.join(QStringLiteral(", ")));
}
}

TEST(AnaYolAdim, DISABLED_Klavye)
{
    anaYol(Yol::klavye);
}

TEST(AnaYolAdim, DISABLED_Fare)
{
    anaYol(Yol::fare);
}

// --- the drivers: one road each, so that each stays well inside the test's time on a loaded machine ---

namespace {
void yolaCik(const char* adim, const char* eposta)
{
    Ortam o(QStringLiteral("AnaYolAdim"));
    ASSERT_TRUE(o.baslat(false));
    QString cikti;
    qputenv("ANA_YOL_EPOSTA", eposta);
    ASSERT_EQ(o.calistir("Hazirlik", QStringLiteral("ev"), &cikti), 0) << qPrintable(cikti);
    EXPECT_EQ(o.calistir(adim, QStringLiteral("ev"), &cikti, 240000), 0) << qPrintable(cikti);
}
} // namespace

TEST(AnaYol, KlavyeIleSonunaKadar)
{
    yolaCik("Klavye", "klavye@okul.com");
}

TEST(AnaYol, FareIleSonunaKadar)
{
    yolaCik("Fare", "fare@okul.com");
}
