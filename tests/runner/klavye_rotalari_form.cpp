// The optical forms' routes by keys: the form list with its row sheet and delete question, both
// editors and a field's and a notice's editor, the print settings, writing students onto a form,
// the preview, the folders, the patterns, and the paper export with its layouts.
#include "klavye_rotalari.h"

#include "morvenamodel/model/ders/ders_db_tablo.h"
#include "morvenamodel/model/form_klasor/form_klasor_db_tablo.h"
#include "morvenamodel/model/optik_form/optik_form_db_tablo.h"
#include "morvenamodel/veritabani/veritabani.h"

#include <QListView>

using namespace klavye_rotalari;

namespace {

// The rows the walk adds: a form laid out on a page (its fields and a notice drawn, so that its
// editor has pieces to walk), a folder holding the sample form, a pattern of the user's own.
const QString formAdi = QStringLiteral("Klavye Formu");
const QString klasorAdi = QStringLiteral("Klavye Klasörü");
const QString desenAdi = QStringLiteral("ABCDEFGH");
const QString yerlesimAdi = QStringLiteral("Klavye Yerlesimi");

void formlariHazirla(Veri& v)
{
    Veritabani& db = Veritabani::inst();
    OptikFormEntity form;
    form.c = formAdi;
    form.d = 4;
    form.e = 2;
    form.f = 1;
    form.alanlar = {
        OptikFormAlanEntity::olustur(1, 1, QStringLiteral("AB"), QStringLiteral("Kitapçık"), 4, 0, 0, 2),
        OptikFormAlanEntity::olustur(1, 4, QStringLiteral("0123456789"), QStringLiteral("Numara"), 2, 0, 3, 1),
        OptikFormAlanEntity::olustur(1, 10, QStringLiteral("ABCDE"), QStringLiteral("Cevaplar"), 5, 6, 3, 2),
    };
    OptikFormUyariEntity uyari;
    uyari.d = QStringLiteral("Kurşun kalem kullanınız.");
    uyari.e = 14;
    uyari.f = 0;
    uyari.g = 8;
    uyari.h = 2;
    uyari.k = 1;
    form.uyarilar = {uyari};
    ASSERT_TRUE(db.optikForm().ekle(form));

    FormKlasorEntity klasor;
    klasor.c = klasorAdi;
    ASSERT_TRUE(db.formKlasor().ekle(klasor));
    FormKlasorItemEntity uye;
    uye.c = klasor.a;
    uye.d = v.sinav.formId;
    ASSERT_TRUE(db.formKlasorItem().ekle(uye));

    DesenEntity desen;
    desen.c = desenAdi;
    ASSERT_TRUE(db.desen().ekle(desen));
}

QString app(const char* anahtar) { return metin(anahtar, "/dil/en.json"); }

QListView* listesi(QWidget* kok)
{
    return bul<QListView>(kok, [](QListView* v) { return v->isVisible(); });
}

// The row of the list whose title is `baslik`, or -1.
int satirNo(QListView* l, const QString& baslik)
{
    for (int r = 0; l && r < l->model()->rowCount(); ++r)
        if (l->model()->index(r, 0).data(Qt::DisplayRole).toString() == baslik)
            return r;
    return -1;
}

// The open dialog, checked as a keyboard user meets it, and left open.
void dialoguSina(Surucu& s, const QString& ad)
{
    QDialog* d = nullptr;
    ASSERT_TRUE(bekle([&] { return (d = acikDialog()) != nullptr; }, 10000)) << "no dialog for " << qPrintable(ad);
    sekmeleriSina(s, d, ad, true);
}

// The open dialog checked, then left by Escape.
void dialoguSinaKapat(Surucu& s, const QString& ad)
{
    dialoguSina(s, ad);
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    s.tus(nullptr, Qt::Key_Escape);
    ASSERT_TRUE(bekle([] { return acikDialog() == nullptr; }, 10000)) << "Escape did not close " << qPrintable(ad);
}

// The form list: from the main screen, unless it is on top already.
QWidget* formListesi(Surucu& s)
{
    if (QWidget* l = ekran(QStringLiteral("OptikFormListeEkran")); l && l->isVisible())
        return l;
    s.bas(adli(ekran(QStringLiteral("AnaEkran")), QStringLiteral("OptikFormListeEkran")));
    if (::testing::Test::HasFatalFailure())
        return nullptr;
    QWidget* l = s.bekleEkran(QStringLiteral("OptikFormListeEkran"), 30000);
    EXPECT_TRUE(l) << qPrintable(s.ekranlar());
    if (!l)
        return nullptr;
    s.turuAtla();
    return l;
}

// The form's row in the list: Return on it opens its sheet.
void formSayfasi(Surucu& s, const QString& ad)
{
    QWidget* l = formListesi(s);
    ASSERT_TRUE(l);
    QWidget* satir = nullptr;
    ASSERT_TRUE(bekle([&] {
        satir = bul<QWidget>(l, [&](QWidget* w) {
            return w->objectName() == QLatin1String("formSatiri") && w->accessibleName() == ad && w->isVisible();
        });
        return satir != nullptr;
    }, 30000)) << qPrintable(dokum(l));
    s.bas(satir);
    ASSERT_TRUE(bekle([] { return acikDialog() != nullptr; }, 10000)) << "Return on the row opened no sheet";
}

// An entry of the walk's form's sheet.
void formdan(Surucu& s, const QString& giris)
{
    formSayfasi(s, formAdi);
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    s.sayfadaSec(giris);
}

// The advanced editor of the walk's form.
void gelismisEdit(Surucu& s)
{
    formdan(s, app("gelismisGuncelle"));
    QWidget* e = s.bekleEkran(QStringLiteral("GelismisEditEkran"), 30000);
    ASSERT_TRUE(e) << qPrintable(s.ekranlar());
    s.turuAtla();
}

// One of the advanced editor's "+" sheet's entries, the sheet checked first.
void alanEkle(Surucu& s, const char* giris, bool sayfayiSina)
{
    gelismisEdit(s);
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    s.bas(adli(ekran(QStringLiteral("GelismisEditEkran")), QStringLiteral("ekle")));
    if (sayfayiSina) {
        dialoguSina(s, QStringLiteral("the advanced editor's add sheet"));
        ASSERT_FALSE(::testing::Test::HasFatalFailure());
    }
    s.sayfadaSec(app(giris));
}

// A list screen opened from the form list's menu by `yol`, its tour passed.
QWidget* menudenListe(Surucu& s, QStringList yol, const QString& rota)
{
    QWidget* l = formListesi(s);
    if (!l || ::testing::Test::HasFatalFailure())
        return nullptr;
    s.menuIle(adli(l, QStringLiteral("menu")), std::move(yol));
    QWidget* e = s.bekleEkran(rota);
    EXPECT_TRUE(e) << qPrintable(s.ekranlar());
    if (e)
        s.turuAtla();
    return e;
}

// The row `satir` of the list screen `e`: Return on it, its sheet checked, its "Update".
void satiriGuncelle(Surucu& s, QWidget* e, const QString& satir, const QString& sayfa)
{
    ASSERT_TRUE(e);
    QListView* satirlar = listesi(e);
    ASSERT_TRUE(bekle([&] { return satirNo(satirlar, satir) >= 0; })) << qPrintable(dokum(e));
    s.satiraBas(satirlar, satirNo(satirlar, satir));
    dialoguSina(s, sayfa);
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    s.sayfadaSec(metin("guncelle"));
}

// The paper list of the sample exam: the exam list's first row, its sheet's "Papers".
QWidget* kagitListesi(Surucu& s)
{
    s.bas(adli(ekran(QStringLiteral("AnaEkran")), QStringLiteral("SinavListeEkran")));
    if (::testing::Test::HasFatalFailure())
        return nullptr;
    QWidget* sinavlar = s.bekleEkran(QStringLiteral("SinavListeEkran"));
    EXPECT_TRUE(sinavlar) << qPrintable(s.ekranlar());
    if (!sinavlar)
        return nullptr;
    s.turuAtla();
    s.satiraBas(bul<QListView>(sinavlar, [](QListView* v) { return v->accessibleName() == app("sinavlar"); }), 0);
    s.sayfadaSec(app("kagitlar"));
    QWidget* k = s.bekleEkran(QStringLiteral("KagitListeEkran"), 30000);
    EXPECT_TRUE(k) << qPrintable(s.ekranlar());
    if (k)
        s.turuAtla();
    return k;
}

// The paper export's layouts, from its "add layout" button.
QWidget* yerlesimler(Surucu& s)
{
    QWidget* k = kagitListesi(s);
    if (!k || ::testing::Test::HasFatalFailure())
        return nullptr;
    s.menuIle(adli(k, QStringLiteral("menu")), {metin("diger"), metin("disariAktar")});
    QWidget* d = s.bekleEkran(QStringLiteral("DisaAktarEkran"), 30000);
    EXPECT_TRUE(d) << qPrintable(s.ekranlar());
    if (!d || ::testing::Test::HasFatalFailure())
        return nullptr;
    s.bas(adli(d, QStringLiteral("yerlesimEkle")));
    QWidget* l = s.bekleEkran(QStringLiteral("YerlesimListeEkran"), 30000);
    EXPECT_TRUE(l) << qPrintable(s.ekranlar());
    return l;
}

const GrupKaydi kayit{{"form",
    {
        {"OptikFormListeEkran", [](Surucu& s, Veri&) {
             s.bas(adli(ekran(QStringLiteral("AnaEkran")), QStringLiteral("OptikFormListeEkran")));
         }},
        {"HizliEditEkran", [](Surucu& s, Veri&) {
             formdan(s, app("hizliGuncelle"));
             // The hint before the quick editor.
             ASSERT_TRUE(bekle([] { return acikDialog() != nullptr && dugme(acikDialog(), metin("devamEt")); }, 10000));
             dialoguSina(s, QStringLiteral("the quick editor's hint"));
             ASSERT_FALSE(::testing::Test::HasFatalFailure());
             s.dialogda(metin("devamEt"));
         }},
        {"GelismisEditEkran", [](Surucu& s, Veri& v) {
             // A built-in form is not edited: its editor asks to clone it instead, a question
             // left by Escape.
             QWidget* l = formListesi(s);
             ASSERT_TRUE(l);
             QWidget* hazir = nullptr;
             ASSERT_TRUE(bekle([&] {
                 hazir = bul<QWidget>(l, [&](QWidget* w) {
                     return w->objectName() == QLatin1String("formSatiri") && w->isVisible() && w->accessibleName() != formAdi &&
                            w->accessibleName() != v.sinav.sinav->c;
                 });
                 return hazir != nullptr;
             }, 30000)) << qPrintable(dokum(l));
             const QString hazirAdi = hazir->accessibleName();
             formSayfasi(s, hazirAdi);
             ASSERT_FALSE(::testing::Test::HasFatalFailure());
             s.sayfadaSec(app("gelismisGuncelle"));
             ASSERT_TRUE(bekle([] { return ekran(QStringLiteral("GelismisEditEkran")) || dugme(acikDialog(), metin("klonla")); }, 15000))
                 << qPrintable(s.ekranlar());
             if (!ekran(QStringLiteral("GelismisEditEkran"))) {
                 dialoguSinaKapat(s, QStringLiteral("the built-in form's clone question"));
                 ASSERT_FALSE(::testing::Test::HasFatalFailure());
                 ASSERT_FALSE(ekran(QStringLiteral("GelismisEditEkran"))) << "Escape on the clone question cloned " << qPrintable(hazirAdi);
             } else {
                 ADD_FAILURE() << qPrintable(hazirAdi) << " is no built-in form";
                 s.geri(QStringLiteral("GelismisEditEkran"));
             }
             gelismisEdit(s);
         }},
        {"AlanEditEkran", [](Surucu& s, Veri&) { alanEkle(s, "isaretlemeAlani", true); }},
        {"UyariEditEkran", [](Surucu& s, Veri&) {
             // The list's add sheet on the way, left by Escape.
             QWidget* l = formListesi(s);
             ASSERT_TRUE(l);
             s.bas(adli(l, QStringLiteral("ekle")));
             dialoguSinaKapat(s, QStringLiteral("the form list's add sheet"));
             ASSERT_FALSE(::testing::Test::HasFatalFailure());
             alanEkle(s, "bilgilendirmeAlani", false);
         }},
        {"OnizlemeEkran", [](Surucu& s, Veri&) {
             // First the row's sheet and its delete question, left by Escape with the keys back
             // on the row; then the sheet's "Export".
             formSayfasi(s, formAdi);
             ASSERT_FALSE(::testing::Test::HasFatalFailure());
             dialoguSina(s, QStringLiteral("the form row's sheet"));
             ASSERT_FALSE(::testing::Test::HasFatalFailure());
             s.sayfadaSec(metin("sil"));
             ASSERT_TRUE(bekle([] { return acikDialog() != nullptr && dugme(acikDialog(), metin("iptal")); }, 10000));
             dialoguSinaKapat(s, QStringLiteral("the form's delete question"));
             ASSERT_FALSE(::testing::Test::HasFatalFailure());
             EXPECT_TRUE(bekle([] {
                 QWidget* f = QApplication::focusWidget();
                 return f && f->objectName() == QLatin1String("formSatiri") && f->accessibleName() == formAdi;
             }, 5000) || bilinen(QStringLiteral("the form's delete question"), "back on its row"))
                 << "after the delete question the keys are on " << qPrintable(tanim(QApplication::focusWidget()));
             formdan(s, metin("disariAktar"));
         }},
        {"AyarEkran", [](Surucu& s, Veri&) {
             // The preview's save: what to mind when printing, then the print settings.
             formdan(s, metin("disariAktar"));
             QWidget* o = s.bekleEkran(QStringLiteral("OnizlemeEkran"), 30000);
             ASSERT_TRUE(o) << qPrintable(s.ekranlar());
             s.turuAtla();
             // Its settings sheet on the way.
             s.bas(adli(o, QStringLiteral("ayarlar")));
             dialoguSinaKapat(s, QStringLiteral("the preview's settings"));
             ASSERT_FALSE(::testing::Test::HasFatalFailure());
             s.bas(adli(o, QStringLiteral("kaydet")));
             ASSERT_TRUE(bekle([] { return ekran(QStringLiteral("AyarEkran")) || acikDialog(); }, 30000)) << qPrintable(s.ekranlar());
             if (acikDialog()) {
                 dialoguSina(s, QStringLiteral("what to mind when printing"));
                 ASSERT_FALSE(::testing::Test::HasFatalFailure());
                 s.dialogda(metin("tamam"));
             }
         }},
        {"OgrencileriYazEkran", [](Surucu& s, Veri&) {
             formdan(s, app("ogrencileriOptikFormaYaz"));
         }},
        {"FormKlasorListeEkran", [](Surucu& s, Veri&) {
             // The form list's settings sheet on the way.
             QWidget* l = formListesi(s);
             ASSERT_TRUE(l);
             s.menuIle(adli(l, QStringLiteral("menu")), {metin("ayarlar")});
             dialoguSinaKapat(s, QStringLiteral("the form list's settings"));
             ASSERT_FALSE(::testing::Test::HasFatalFailure());
             s.menuIle(adli(l, QStringLiteral("menu")), {app("formKlasorler")});
         }},
        {"FormKlasorEditEkran", [](Surucu& s, Veri&) {
             QWidget* k = menudenListe(s, {app("formKlasorler")}, QStringLiteral("FormKlasorListeEkran"));
             satiriGuncelle(s, k, klasorAdi, QStringLiteral("the folder row's sheet"));
         }},
        {"DesenListeEkran", [](Surucu& s, Veri&) {
             QWidget* l = formListesi(s);
             ASSERT_TRUE(l);
             s.menuIle(adli(l, QStringLiteral("menu")), {metin("diger"), app("desenler")});
         }},
        {"DesenEditEkran", [](Surucu& s, Veri&) {
             QWidget* d = menudenListe(s, {metin("diger"), app("desenler")}, QStringLiteral("DesenListeEkran"));
             satiriGuncelle(s, d, desenAdi, QStringLiteral("the pattern row's sheet"));
         }},
        {"DisaAktarEkran", [](Surucu& s, Veri&) {
             QWidget* k = kagitListesi(s);
             ASSERT_TRUE(k);
             s.menuIle(adli(k, QStringLiteral("menu")), {metin("diger"), metin("disariAktar")});
         }},
        {"YerlesimListeEkran", [](Surucu& s, Veri&) {
             // Layouts live in the program's preferences, not in its tables: one is added by keys
             // the first time, so that the list has a row.
             QWidget* l = yerlesimler(s);
             ASSERT_TRUE(l);
             s.turuAtla();
             QListView* satirlar = listesi(l);
             if (satirNo(satirlar, yerlesimAdi) >= 0)
                 return;
             s.bas(adli(l, QStringLiteral("ekle")));
             QWidget* e = s.bekleEkran(QStringLiteral("YerlesimEditEkran"));
             ASSERT_TRUE(e) << qPrintable(s.ekranlar());
             s.yaz(satirAlani(e, QStringLiteral("ad")), yerlesimAdi);
             ASSERT_FALSE(::testing::Test::HasFatalFailure());
             s.tus(nullptr, Qt::Key_S, Qt::ControlModifier);
             ASSERT_TRUE(bekle([&] { return bosMu(e, QStringLiteral("ad")); })) << qPrintable(yazilar(e));
             s.geri(QStringLiteral("YerlesimEditEkran"));
             ASSERT_FALSE(::testing::Test::HasFatalFailure());
             satirlar = listesi(l);
             ASSERT_TRUE(bekle([&] { return satirNo(satirlar, yerlesimAdi) >= 0; })) << qPrintable(dokum(l));
             // Opened again, as a teacher finds it with a row.
             s.geri(QStringLiteral("YerlesimListeEkran"));
             ASSERT_FALSE(::testing::Test::HasFatalFailure());
             QWidget* d = s.bekleEkran(QStringLiteral("DisaAktarEkran"));
             ASSERT_TRUE(d) << qPrintable(s.ekranlar());
             s.bas(adli(d, QStringLiteral("yerlesimEkle")));
         }},
        {"YerlesimEditEkran", [](Surucu& s, Veri&) {
             QWidget* l = yerlesimler(s);
             ASSERT_TRUE(l);
             s.turuAtla();
             satiriGuncelle(s, l, yerlesimAdi, QStringLiteral("the layout row's sheet"));
         }},
    },
    formlariHazirla}};

} // namespace

TEST(KlavyeRotaAdim, DISABLED_form) { grubuGez(QStringLiteral("form")); }
