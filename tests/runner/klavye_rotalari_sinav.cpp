// The exams and their answer keys by keys: the exam list, its rows' sheet and editor, the points of
// an open-ended exam, the exam chooser, the key with its questions' special answers and its score
// update, the exam's outcomes, and the online exam with its student chooser.
#include "klavye_rotalari.h"

#include "morvenamodel/model/ogrenci/ogrenci_db_tablo.h"
#include "morvenamodel/model/sinav/sinav_db_tablo.h"
#include "morvenamodel/veritabani/veritabani.h"

using namespace klavye_rotalari;

namespace {

const QString acikUcluSinav = QStringLiteral("Açık Uçlu Yoklama");

QListView* liste(QWidget* kok, const QString& ad = {})
{
    return bul<QListView>(kok, [&](QListView* v) { return ad.isEmpty() || v->accessibleName() == ad; });
}

// Tab to the list, arrows to the row whose title is `ad`, and Return on it.
void satiraBas(Surucu& s, QListView* l, const QString& ad)
{
    ASSERT_TRUE(l);
    ASSERT_TRUE(bekle([&] { return l->model()->rowCount() > 0; }, 10000));
    ASSERT_TRUE(s.odakla(l)) << qPrintable(dokum(l->window()));
    s.tus(nullptr, Qt::Key_Home);
    for (int i = 0; i < l->model()->rowCount() && l->currentIndex().data().toString() != ad; ++i)
        s.tus(nullptr, Qt::Key_Down);
    ASSERT_EQ(l->currentIndex().data().toString(), ad);
    s.tus(nullptr, Qt::Key_Return);
}

// The exam list from the main screen's tile.
QWidget* sinavListesi(Surucu& s)
{
    QWidget* ana = ekran(QStringLiteral("AnaEkran"));
    s.bas(adli(ana, QStringLiteral("SinavListeEkran")));
    QWidget* l = s.bekleEkran(QStringLiteral("SinavListeEkran"));
    EXPECT_TRUE(l) << qPrintable(s.ekranlar());
    if (l)
        s.turuAtla();
    return l;
}

// The sheet of the exam's row, opened by Return on it in the exam list.
void sinavSayfasi(Surucu& s, const QString& sinav)
{
    QWidget* l = sinavListesi(s);
    ASSERT_TRUE(l);
    satiraBas(s, liste(l, metin("sinavlar", "/dil/en.json")), sinav);
    ASSERT_TRUE(bekle([] { return acikDialog() != nullptr; }, 10000)) << "Return on " << qPrintable(sinav) << " opened no sheet";
}

// A sheet entry by its text, pressed with Return.
void sayfadan(Surucu& s, const QString& sinav, const char* anahtar, const char* dosya = "/dil/en.json")
{
    sinavSayfasi(s, sinav);
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    s.sayfadaSec(metin(anahtar, dosya));
}

// A dialog the screen raised from `acan`, checked and closed by Escape, the keys back on `acan`.
void dialoguSina(Surucu& s, const QString& ad, QWidget* acan)
{
    QDialog* d = nullptr;
    ASSERT_TRUE(bekle([&] { return (d = acikDialog()) != nullptr; }, 10000)) << qPrintable(ad) << " did not open";
    sekmeleriSina(s, d, ad, true);
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    s.tus(nullptr, Qt::Key_Escape);
    ASSERT_TRUE(bekle([] { return acikDialog() == nullptr; }, 10000)) << "Escape did not close " << qPrintable(ad);
    EXPECT_TRUE(bekle([&] { return QApplication::focusWidget() == acan; }, 3000) || bilinen(ad, "back on its row"))
        << "after " << qPrintable(ad) << " the keys are on " << qPrintable(tanim(QApplication::focusWidget()));
}

// The sample exam's key, from its sheet.
QWidget* anahtar(Surucu& s)
{
    sayfadan(s, QStringLiteral("Örnek Deneme"), "cevaplar");
    if (::testing::Test::HasFatalFailure())
        return nullptr;
    QWidget* c = s.bekleEkran(QStringLiteral("CevapEkran"));
    EXPECT_TRUE(c) << qPrintable(s.ekranlar());
    if (c)
        s.turuAtla();
    return c;
}

// The key's row of the question numbered `soru` in the course shown.
QWidget* soruSatiri(QWidget* cevap, int soru)
{
    QWidget* w = nullptr;
    bekle([&] { return (w = adli(cevap, QStringLiteral("soru_%1").arg(soru))) != nullptr; }, 10000);
    return w;
}

// Reaches a part of a key's row: Tab to the row (Tab goes row by row), then the arrows inside it.
void parcayaGit(Surucu& s, QWidget* satir, QWidget* parca)
{
    ASSERT_TRUE(satir && parca);
    for (int i = 0; i < 80 && !satir->isAncestorOf(QApplication::focusWidget()); ++i)
        s.tus(nullptr, Qt::Key_Tab);
    ASSERT_TRUE(satir->isAncestorOf(QApplication::focusWidget())) << "Tab never reached " << qPrintable(satir->objectName());
    for (int i = 0; i < 12 && QApplication::focusWidget() != parca; ++i)
        s.tus(nullptr, Qt::Key_Right);
    ASSERT_EQ(QApplication::focusWidget(), parca) << qPrintable(tanim(QApplication::focusWidget()));
}

// The special answers of a key's question: Matematik 4 (cancelled, with an additional D) or
// Türkçe 6 (A, with an additional E), of the course the key shows.
void ozelCevaplar(Surucu& s)
{
    QWidget* c = anahtar(s);
    ASSERT_TRUE(c);
    auto* ders = qobject_cast<QComboBox*>(adli(c, QStringLiteral("ders")));
    ASSERT_TRUE(ders);
    QWidget* satir = soruSatiri(c, ders->currentText() == QLatin1String("Matematik") ? 4 : 6);
    ASSERT_TRUE(satir) << qPrintable(dokum(c));
    parcayaGit(s, satir, adli(satir, QStringLiteral("ozel")));
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    s.tus(nullptr, Qt::Key_Return);
    s.sayfadaSec(metin("ozelCevap", "/dil/en.json"));
}

const GrupKaydi kayit{{"sinav",
                       {
                           {"SinavListeEkran", [](Surucu& s, Veri&) { sinavListesi(s); }},
                           {"SinavEditEkran",
                            [](Surucu& s, Veri&) {
                                // On the way: the delete question of a row (on its safe answer, Escape keeps
                                // the exam) and the row's sheet.
                                QWidget* l = sinavListesi(s);
                                ASSERT_TRUE(l);
                                QListView* satirlar = liste(l, metin("sinavlar", "/dil/en.json"));
                                satiraBas(s, satirlar, QStringLiteral("Örnek Deneme"));
                                ASSERT_FALSE(::testing::Test::HasFatalFailure());
                                s.sayfadaSec(metin("sil"));
                                ASSERT_TRUE(bekle([] { return acikDialog() != nullptr; }, 10000)) << "Delete asked nothing";
                                EXPECT_TRUE(bekle([&] { return adi(QApplication::focusWidget()) == metin("iptal"); }, 5000))
                                    << "the exam's delete question opens on " << qPrintable(tanim(QApplication::focusWidget()));
                                dialoguSina(s, QStringLiteral("the exam's delete question"), satirlar);
                                ASSERT_FALSE(::testing::Test::HasFatalFailure());
                                EXPECT_TRUE(bekle([&] {
                                    for (int i = 0; i < satirlar->model()->rowCount(); ++i)
                                        if (satirlar->model()->index(i, 0).data().toString() == QStringLiteral("Örnek Deneme"))
                                            return true;
                                    return false;
                                }, 5000)) << "Escape on the delete question lost the exam";
                                s.geri(QStringLiteral("SinavListeEkran"));
                                ASSERT_FALSE(::testing::Test::HasFatalFailure());
                                sinavSayfasi(s, QStringLiteral("Örnek Deneme"));
                                ASSERT_FALSE(::testing::Test::HasFatalFailure());
                                sekmeleriSina(s, acikDialog(), QStringLiteral("the exam row's sheet"), true);
                                ASSERT_FALSE(::testing::Test::HasFatalFailure());
                                s.sayfadaSec(metin("guncelle"));
                                QWidget* e = s.bekleEkran(QStringLiteral("SinavEditEkran"));
                                ASSERT_TRUE(e) << qPrintable(s.ekranlar());
                            }},
                           {"SinavSoruPuanlariEkran",
                            [](Surucu& s, Veri&) {
                                // Saving an open-ended exam asks for its questions' points first.
                                sayfadan(s, acikUcluSinav, "guncelle", "/_standart/dil/en.json");
                                ASSERT_FALSE(::testing::Test::HasFatalFailure());
                                QWidget* e = s.bekleEkran(QStringLiteral("SinavEditEkran"));
                                ASSERT_TRUE(e) << qPrintable(s.ekranlar());
                                s.turuAtla();
                                // Opened as its sheet closed, the editor still opens on its first field.
                                EXPECT_TRUE(bekle([&] { return QApplication::focusWidget() == adli(e, QStringLiteral("ad")); }, 5000))
                                    << "the exam editor opens on " << qPrintable(tanim(QApplication::focusWidget()));
                                // The date's chooser, left by Escape.
                                QWidget* tarih = adli(e, QStringLiteral("tarih"));
                                s.bas(tarih);
                                dialoguSina(s, QStringLiteral("the exam editor's date chooser"), tarih);
                                ASSERT_FALSE(::testing::Test::HasFatalFailure());
                                s.bas(adli(e, QStringLiteral("kaydet")));
                            }},
                           {"SinavSecimEkran",
                            [](Surucu& s, Veri&) {
                                // The key's tile asks for the exam first.
                                s.bas(adli(ekran(QStringLiteral("AnaEkran")), QStringLiteral("CevapEkran")));
                            }},
                           {"CevapEkran",
                            [](Surucu& s, Veri&) {
                                s.bas(adli(ekran(QStringLiteral("AnaEkran")), QStringLiteral("CevapEkran")));
                                QWidget* secim = s.bekleEkran(QStringLiteral("SinavSecimEkran"));
                                ASSERT_TRUE(secim) << qPrintable(s.ekranlar());
                                s.turuAtla();
                                satiraBas(s, liste(secim, metin("sinavlar", "/dil/en.json")), QStringLiteral("Örnek Deneme"));
                                ASSERT_FALSE(::testing::Test::HasFatalFailure());
                                QWidget* c = s.bekleEkran(QStringLiteral("CevapEkran"));
                                ASSERT_TRUE(c) << qPrintable(s.ekranlar());
                                ASSERT_TRUE(bekle([] { return ekran(QStringLiteral("SinavSecimEkran")) == nullptr; }, 10000));
                            }},
                           {"PuanGuncelleEkran",
                            [](Surucu& s, Veri&) {
                                QWidget* c = anahtar(s);
                                ASSERT_TRUE(c);
                                // Delete All asks, on its safe answer, and Escape keeps the key.
                                QWidget* menu = adli(c, QStringLiteral("menu"));
                                s.menuIle(menu, {metin("hepsiniSil")});
                                ASSERT_FALSE(::testing::Test::HasFatalFailure());
                                QDialog* d = nullptr;
                                ASSERT_TRUE(bekle([&] { return (d = acikDialog()) != nullptr; }, 10000));
                                EXPECT_TRUE(bekle([&] { return adi(QApplication::focusWidget()) == metin("iptal"); }, 5000))
                                    << "Delete All opens on " << qPrintable(tanim(QApplication::focusWidget()));
                                dialoguSina(s, QStringLiteral("the key's Delete All question"), menu);
                                ASSERT_FALSE(::testing::Test::HasFatalFailure());
                                EXPECT_TRUE(bekle([&] { return soruSatiri(c, 1) != nullptr; }, 5000)) << "the key lost its rows";
                                s.menuIle(adli(c, QStringLiteral("menu")), {metin("puanlariGuncelle", "/dil/en.json")});
                            }},
                           {"OzelCevapListeEkran", [](Surucu& s, Veri&) { ozelCevaplar(s); }},
                           {"OzelCevapEditEkran",
                            [](Surucu& s, Veri&) {
                                ozelCevaplar(s);
                                ASSERT_FALSE(::testing::Test::HasFatalFailure());
                                QWidget* l = s.bekleEkran(QStringLiteral("OzelCevapListeEkran"));
                                ASSERT_TRUE(l) << qPrintable(s.ekranlar());
                                QListView* satirlar = liste(l);
                                ASSERT_TRUE(satirlar);
                                ASSERT_TRUE(bekle([&] { return satirlar->model()->rowCount() > 0; }, 10000));
                                s.satiraBas(satirlar, 0);
                            }},
                           {"SinavKazanimEkran", [](Surucu& s, Veri&) { sayfadan(s, QStringLiteral("Örnek Deneme"), "kazanimlar"); }},
                           {"KazanimSecEkran",
                            [](Surucu& s, Veri&) {
                                sayfadan(s, QStringLiteral("Örnek Deneme"), "kazanimlar");
                                ASSERT_FALSE(::testing::Test::HasFatalFailure());
                                QWidget* k = s.bekleEkran(QStringLiteral("SinavKazanimEkran"));
                                ASSERT_TRUE(k) << qPrintable(s.ekranlar());
                                s.turuAtla();
                                s.satiraBas(liste(k, metin("kazanimlar", "/dil/en.json")), 0);
                            }},
                           {"OnlineSinavEkran", [](Surucu& s, Veri&) { sayfadan(s, QStringLiteral("Örnek Deneme"), "onlineSinav"); }},
                           {"OnlineOgrenciSecimEkran",
                            [](Surucu& s, Veri&) {
                                // Send Notification asks for the students to tell: those with an account and a paper.
                                sayfadan(s, QStringLiteral("Örnek Deneme"), "onlineSinav");
                                ASSERT_FALSE(::testing::Test::HasFatalFailure());
                                QWidget* o = s.bekleEkran(QStringLiteral("OnlineSinavEkran"), 30000);
                                ASSERT_TRUE(o) << qPrintable(s.ekranlar());
                                s.turuAtla();
                                s.menuIle(adli(o, QStringLiteral("menu")), {metin("bildirimGonder")});
                            }},
                           {"CevapKameraEkran", nullptr,
                            "no control of the desktop program opens it: the key's camera button and the exam sheet's "
                            "Read by Camera say the camera reading is done on the phone"},
                       },
                       [](Veri& v) {
                           Veritabani& db = Veritabani::inst();
                           // An open-ended exam, on the built-in open-ended form of points up to 10.
                           SinavEntity a;
                           a.c = acikUcluSinav;
                           a.d = v.sinav.okulId;
                           a.e = 100;
                           a.h = 5;
                           ASSERT_TRUE(db.sinav().ekle(a));
                           // Two students of the sample exam with an online account.
                           int64_t hesap = 7101;
                           for (OgrenciEntity& o : db.ogrenci().listeleFromOkul(v.sinav.okulId))
                               if (o.e == 101 || o.e == 201) {
                                   o.m = hesap++;
                                   ASSERT_TRUE(db.ogrenci().guncelle(o));
                               }
                       }}};

} // namespace

TEST(KlavyeRotaAdim, DISABLED_sinav) { grubuGez(QStringLiteral("sinav")); }
