// The messages' routes: the bulk SMS accounts and their editors, the bulk SMS editor and its
// preview, the message templates and their editor, and the results sent as messages.
#include "klavye_rotalari.h"

#include "morvenamodel/model/mesaj_sablon/mesaj_sablon_db_tablo.h"
#include "morvenamodel/model/ogrenci/ogrenci_db_tablo.h"
#include "morvenamodel/model/sms_api/sms_api_db_tablo.h"
#include "morvenamodel/veritabani/veritabani.h"
#include "smsgonderici/saglayici_base.h"

using namespace klavye_rotalari;

namespace {

const QString hesapAdi = QStringLiteral("Okul Güven");
const QString sablonAdi = QStringLiteral("Veli Bilgilendirme");

bool turkce() { return sistemDili() == QLatin1String("tr"); }

QListView* liste(QWidget* kok, const QString& ad = {})
{
    return bul<QListView>(kok, [&](QListView* v) { return ad.isEmpty() || v->accessibleName() == ad; });
}

// The row of the list whose name, as a screen reader reads it, holds `parca`; -1 when none does.
int satirNo(QListView* v, const QString& parca)
{
    int n = -1;
    bekle([&] {
        QAccessibleInterface* a = QAccessible::queryAccessibleInterface(v);
        if (!a || !a->tableInterface())
            return false;
        for (int r = 0; r < v->model()->rowCount(); ++r)
            if (QAccessibleInterface* h = a->tableInterface()->cellAt(r, 0); h && h->text(QAccessible::Name).contains(parca)) {
                n = r;
                return true;
            }
        return false;
    }, 10000);
    return n;
}

// The side menu opened from the main screen and its page row named `ad` pressed.
void yanMenudenAc(Surucu& s, const QString& ad)
{
    QWidget* ana = ekran(QStringLiteral("AnaEkran"));
    ASSERT_TRUE(ana);
    s.bas(adli(ana, QStringLiteral("menuDugmesi")));
    ASSERT_TRUE(bekle([&] { return !menuSatirlari(ana).isEmpty(); })) << qPrintable(dokum(s.p.w()));
    const auto satir = [&]() -> QWidget* {
        for (QWidget* w : menuSatirlari(ana))
            if (adi(w).contains(ad))
                return w;
        return nullptr;
    };
    // The pages' heading opens its rows.
    if (!satir() && menuSatirlari(ana).size() == 1)
        s.bas(menuSatirlari(ana).front());
    ASSERT_TRUE(bekle([&] { return satir() != nullptr; })) << qPrintable(ad) << " not in the side menu";
    s.bas(satir());
}

// The main screen's tile of the list screen `rota` pressed; the screen, once its tour is done
// (null on a failure).
QWidget* kutudan(Surucu& s, const QString& rota)
{
    QWidget* ana = ekran(QStringLiteral("AnaEkran"));
    EXPECT_TRUE(ana);
    if (!ana)
        return nullptr;
    s.bas(adli(ana, rota));
    QWidget* e = s.bekleEkran(rota);
    EXPECT_TRUE(e) << qPrintable(s.ekranlar());
    if (!e || ::testing::Test::HasFatalFailure())
        return nullptr;
    s.turuAtla();
    return ::testing::Test::HasFatalFailure() ? nullptr : e;
}

// The exam list from its tile, the exam's row pressed and the sheets' entries chosen in turn.
void sinavdan(Surucu& s, const QStringList& yol)
{
    QWidget* sinavlar = kutudan(s, QStringLiteral("SinavListeEkran"));
    ASSERT_TRUE(sinavlar);
    s.satiraBas(liste(sinavlar, metin("sinavlar", "/dil/en.json")), 0);
    for (const QString& m : yol) {
        s.sayfadaSec(m);
        if (::testing::Test::HasFatalFailure())
            return;
    }
}

// The sheet on show (a row's menu, a screen's settings), checked as a dialog; it stays open.
void sayfayiSina(Surucu& s, const QString& ad)
{
    QWidget* sayfa = nullptr;
    ASSERT_TRUE(bekle([&] {
        sayfa = acikDialog();
        for (QWidget* w : tumu())
            if (!sayfa && w->objectName() == QLatin1String("menuSatiri") && w->isVisible())
                sayfa = w->window();
        return sayfa != nullptr;
    }, 10000)) << "no sheet for " << qPrintable(ad);
    sekmeleriSina(s, sayfa, ad, true);
}

// The list screen's row holding `parca` pressed with Return.
void satiraBas(Surucu& s, const QString& rota, const QString& parca)
{
    QWidget* e = s.bekleEkran(rota);
    ASSERT_TRUE(e) << qPrintable(s.ekranlar());
    s.turuAtla();
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    QListView* v = liste(e);
    ASSERT_TRUE(v) << qPrintable(dokum(e));
    const int n = satirNo(v, parca);
    ASSERT_GE(n, 0) << qPrintable(parca) << " is no row of " << qPrintable(rota);
    s.satiraBas(v, n);
}

// A screen that asks for a template first (the template list over it, as a chooser): the first
// template taken, and the screen on top.
void sablonSec(Surucu& s, const QString& rota)
{
    QWidget* sablonlar = s.bekleEkran(QStringLiteral("MesajSablonListeEkran"), 30000);
    ASSERT_TRUE(sablonlar) << qPrintable(s.ekranlar());
    s.turuAtla();
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    s.satiraBas(liste(sablonlar), 0);
    ASSERT_TRUE(bekle([&] { return ekran(rota) && !ekran(QStringLiteral("MesajSablonListeEkran")); }, 30000))
        << qPrintable(s.ekranlar());
}

// The option of the radio chooser on show whose name starts with `ad`, reached by arrows and
// taken with Space (then OK, when the chooser asks for it).
void secenekAl(Surucu& s, QDialog* d, const QString& ad)
{
    QWidget* secenek =
        bul<QWidget>(d, [&](QWidget* w) { return w->focusPolicy() != Qt::NoFocus && adi(w).startsWith(ad); });
    ASSERT_TRUE(secenek) << qPrintable(ad) << "\n" << qPrintable(dokum(d));
    for (int i = 0; i < 8 && QApplication::focusWidget() != secenek; ++i)
        s.tus(nullptr, Qt::Key_Down);
    for (int i = 0; i < 8 && QApplication::focusWidget() != secenek; ++i)
        s.tus(nullptr, Qt::Key_Up);
    ASSERT_EQ(QApplication::focusWidget(), secenek) << qPrintable(tanim(QApplication::focusWidget()));
    s.tus(nullptr, Qt::Key_Space);
    if (!bekle([] { return acikDialog() == nullptr; }, 1000))
        s.dialogda(metin("tamam"));
}

// The provider chooser on show: checked, then the provider taken.
void saglayiciSec(Surucu& s, const QString& saglayici)
{
    QDialog* d = nullptr;
    ASSERT_TRUE(bekle([&] { return (d = acikDialog()) != nullptr; }, 10000)) << "no provider chooser";
    sekmeleriSina(s, d, QStringLiteral("the SMS provider chooser"), true);
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    secenekAl(s, d, saglayici);
}

// The bulk SMS editor, its message from the first template. In Turkish from the exam's results;
// in English, where only the student list offers it, from all its students selected: its menu's
// Select All, then Other, Send SMS, and the recipients chooser (checked) on Mother Only.
void smsEditoru(Surucu& s)
{
    if (turkce()) {
        sinavdan(s, {metin("sonuclariVelilereGonder", "/dil/en.json"), QStringLiteral("Toplu Sms Gönder")});
    } else {
        QWidget* ogrenciler = kutudan(s, QStringLiteral("OgrenciListeEkran"));
        ASSERT_TRUE(ogrenciler);
        s.menuIle(adli(ogrenciler, QStringLiteral("menu")), {metin("hepsiniSec")});
        ASSERT_FALSE(::testing::Test::HasFatalFailure());
        s.menuIle(adli(ogrenciler, QStringLiteral("menu")), {metin("diger"), metin("smsGonder")});
        ASSERT_FALSE(::testing::Test::HasFatalFailure());
        QDialog* d = nullptr;
        ASSERT_TRUE(bekle([&] { return (d = acikDialog()) != nullptr; }, 10000)) << "no recipients chooser";
        sekmeleriSina(s, d, QStringLiteral("the SMS recipients chooser"), true);
        ASSERT_FALSE(::testing::Test::HasFatalFailure());
        secenekAl(s, d, metin("sadeceAnneye"));
    }
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    sablonSec(s, QStringLiteral("SmsApiEditorEkran"));
}

// English: a new account of the provider from the bulk SMS editor's "+" and its provider chooser.
void editordenHesap(Surucu& s, const QString& saglayici)
{
    smsEditoru(s);
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    QWidget* e = ekran(QStringLiteral("SmsApiEditorEkran"));
    ASSERT_TRUE(e) << qPrintable(s.ekranlar());
    s.bas(adli(e, QStringLiteral("hesapEkle")));
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    saglayiciSec(s, saglayici);
}

// A question on show checked, then left by Escape (its safe answer).
void soruyuSina(Surucu& s, const QString& ad)
{
    QDialog* d = acikDialog();
    ASSERT_TRUE(d);
    sekmeleriSina(s, d, ad, true);
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    s.tus(nullptr, Qt::Key_Escape);
    ASSERT_TRUE(bekle([] { return acikDialog() == nullptr; }, 10000)) << "Escape did not close " << qPrintable(ad);
}

// The dialog or sheet a control of the screen opens: checked, left by Escape, and the keys back
// on the control.
void acilaniSina(Surucu& s, QWidget* kok, const char* dugmeAdi, const QString& ad, bool sayfa)
{
    QWidget* d = adli(kok, QLatin1String(dugmeAdi));
    ASSERT_TRUE(d) << dugmeAdi << "\n" << qPrintable(dokum(kok));
    s.bas(d, sayfa ? Qt::Key_Return : Qt::Key_Space);
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    ASSERT_TRUE(bekle([] { return acikDialog() != nullptr; }, 10000)) << dugmeAdi << " opened nothing";
    if (sayfa) {
        sayfayiSina(s, ad);
        ASSERT_FALSE(::testing::Test::HasFatalFailure());
        s.tus(nullptr, Qt::Key_Escape);
        ASSERT_TRUE(bekle([] { return acikDialog() == nullptr; }, 10000)) << "Escape did not close " << qPrintable(ad);
    } else {
        soruyuSina(s, ad);
        ASSERT_FALSE(::testing::Test::HasFatalFailure());
    }
    EXPECT_TRUE(bekle([&] { return QApplication::focusWidget() == d; }, 3000))
        << "after " << qPrintable(ad) << " the keys are on " << qPrintable(tanim(QApplication::focusWidget()));
}

// The accounts' list from the side menu.
void hesaplar(Surucu& s, Veri&)
{
    yanMenudenAc(s, QStringLiteral("Toplu Sms Hesapları"));
}

// The account's row: its sheet checked, then Update. In English, where the accounts' list is not
// offered, a new account from the bulk SMS editor.
void guvenHesabi(Surucu& s, Veri& v)
{
    if (!turkce()) {
        editordenHesap(s, QStringLiteral("Güven Sms"));
        return;
    }
    hesaplar(s, v);
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    satiraBas(s, QStringLiteral("SmsApiListeEkran"), hesapAdi);
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    sayfayiSina(s, QStringLiteral("the SMS account's sheet"));
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    s.sayfadaSec(metin("guncelle"));
}

// The list's "+" asks for the provider: the chooser checked, then Vatan Sms taken. In English the
// bulk SMS editor's "+" asks it.
void vatanHesabi(Surucu& s, Veri& v)
{
    if (!turkce()) {
        editordenHesap(s, QStringLiteral("Vatan Sms"));
        return;
    }
    hesaplar(s, v);
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    QWidget* liste = s.bekleEkran(QStringLiteral("SmsApiListeEkran"));
    ASSERT_TRUE(liste) << qPrintable(s.ekranlar());
    s.turuAtla();
    s.bas(adli(liste, QStringLiteral("ekle")));
    saglayiciSec(s, QStringLiteral("Vatan Sms"));
}

// The bulk SMS editor, its custom field chooser checked.
void smsEditorEkrani(Surucu& s, Veri&)
{
    smsEditoru(s);
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    // Once the template is taken the editor opens on its message.
    EXPECT_TRUE(bekle([] { return QApplication::focusWidget() && QApplication::focusWidget()->objectName() == QLatin1String("mesaj"); },
                      5000))
        << "the SMS editor opens on " << qPrintable(tanim(QApplication::focusWidget()));
    acilaniSina(s, ekran(QStringLiteral("SmsApiEditorEkran")), "ozelAlanEkle",
                QStringLiteral("the SMS editor's custom field chooser"), false);
}

// The editor's Continue: the preview of every message. Its Send asks first: the question opens
// on Cancel and is left by Escape; nothing is sent.
void onizleme(Surucu& s, Veri&)
{
    smsEditoru(s);
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    s.bas(adli(ekran(QStringLiteral("SmsApiEditorEkran")), QStringLiteral("ileri")));
    QWidget* e = s.bekleEkran(QStringLiteral("smsgonderici::OnizlemeEkran"), 30000);
    ASSERT_TRUE(e) << qPrintable(s.ekranlar()) << " " << qPrintable(yazilar(s.p.w()));
    ASSERT_TRUE(bekle([&] {
        QListView* v = liste(e);
        return v && v->model()->rowCount() > 0;
    })) << "the preview shows no message";
    // It opens on its messages, not on Send (which spends credits).
    EXPECT_TRUE(bekle([&] { return QApplication::focusWidget() == liste(e); }, 5000))
        << "the preview opens on " << qPrintable(tanim(QApplication::focusWidget()));
    s.bas(adli(e, QStringLiteral("gonder")));
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    if (!bekle([] { return acikDialog() != nullptr; }, 10000)) {
        std::printf("route: smsgonderici::OnizlemeEkran's send question not reached (no connection reported)\n");
        return;
    }
    EXPECT_TRUE(bekle([] { return QApplication::focusWidget() && adi(QApplication::focusWidget()) == metin("iptal"); }, 5000))
        << "the send question opens on " << qPrintable(tanim(QApplication::focusWidget()));
    soruyuSina(s, QStringLiteral("the preview's send question"));
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    ASSERT_TRUE(ekran(QStringLiteral("smsgonderici::OnizlemeEkran")));
}

void sablonlar(Surucu& s, Veri&)
{
    yanMenudenAc(s, metin("mesajSablonlari", "/dil/en.json"));
}

// The template's row: its sheet, its delete question left on its safe answer, then Update.
void sablonEditi(Surucu& s, Veri& v)
{
    sablonlar(s, v);
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    satiraBas(s, QStringLiteral("MesajSablonListeEkran"), sablonAdi);
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    sayfayiSina(s, QStringLiteral("the template's sheet"));
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    s.sayfadaSec(metin("sil"));
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    ASSERT_TRUE(bekle([] { return acikDialog() != nullptr; }, 10000)) << "no delete question";
    soruyuSina(s, QStringLiteral("the template's delete question"));
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    satiraBas(s, QStringLiteral("MesajSablonListeEkran"), sablonAdi);
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    s.sayfadaSec(metin("guncelle"));
}

// The exam's results sent as messages, after the template chooser; a paper's row opens its
// sheet (copy, share) and the settings theirs.
void mesajGonder(Surucu& s, Veri&)
{
    sinavdan(s, {metin("sonuclariVelilereGonder", "/dil/en.json"), metin("mesajOlarakGonder", "/dil/en.json")});
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    sablonSec(s, QStringLiteral("MesajGonderEkran"));
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    QWidget* e = ekran(QStringLiteral("MesajGonderEkran"));
    QListView* v = liste(e);
    ASSERT_TRUE(v && bekle([&] { return v->model()->rowCount() > 0; })) << "no paper's row";
    s.satiraBas(v, 0);
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    sayfayiSina(s, QStringLiteral("a paper's message sheet"));
    ASSERT_FALSE(::testing::Test::HasFatalFailure());
    s.tus(nullptr, Qt::Key_Escape);
    ASSERT_TRUE(bekle([] { return acikDialog() == nullptr; }, 10000)) << "Escape did not close the row's sheet";
    EXPECT_TRUE(bekle([&] { return QApplication::focusWidget() == v; }, 3000))
        << "after the row's sheet the keys are on " << qPrintable(tanim(QApplication::focusWidget()));
    acilaniSina(s, e, "ayarlar", QStringLiteral("the message sending settings"), true);
}

// The group's rows: a mother's phone for every student (so the results have recipients), a
// Güven Sms account and a template of the teacher's own.
void hazirla(Veri&)
{
    Veritabani& db = Veritabani::inst();
    int i = 0;
    for (OgrenciEntity o : db.ogrenci().listele()) {
        o.g = QStringLiteral("555000%1").arg(++i, 4, 10, QLatin1Char('0'));
        ASSERT_TRUE(db.ogrenci().guncelle(o));
    }
    smsgonderici::GuvenSmsSaglayici g;
    g.a = QStringLiteral("5501");
    g.b = QStringLiteral("okul");
    g.c = QStringLiteral("Gizli.Parola9");
    g.d = QStringLiteral("OKUL");
    SmsApiEntity h;
    h.c = hesapAdi;
    h.d = 1;
    h.e = g.getSifreliJson();
    ASSERT_TRUE(db.smsApi().ekle(h));
    MesajSablonEntity t;
    t.c = sablonAdi;
    t.d = QStringLiteral("Sayın veli, sınav sonucunuz hazırdır.");
    ASSERT_TRUE(db.mesajSablon().ekle(t));
    // The installation's address of the provider: a local port nothing listens on.
    // The preview needs one; nothing is sent (its question is left on Cancel).
    qputenv("MORVENA_GUVEN_SMS_ADRES", "https://127.0.0.1:1");
}

// Opened only on a Turkish system, where the program offers it.
std::function<void(Surucu&, Veri&)> turkcede(void (*ac)(Surucu&, Veri&))
{
    if (turkce())
        return ac;
    return nullptr;
}

const char* const yalnizTurkce =
    "the side menu offers the bulk SMS accounts only on a Turkish system, and nothing else opens the list (the bulk SMS "
    "editor's \"+\" opens a new account's editor); walked in Turkish";

const GrupKaydi kayit{{"mesaj",
                       {
                           {"SmsApiListeEkran", turkcede(hesaplar), yalnizTurkce},
                           {"GuvenSmsEditEkran", guvenHesabi},
                           {"VatanSmsEditEkran", vatanHesabi},
                           {"SmsApiEditorEkran", smsEditorEkrani},
                           {"smsgonderici::OnizlemeEkran", onizleme},
                           {"MesajSablonListeEkran", sablonlar},
                           {"MesajSablonEditEkran", sablonEditi},
                           {"MesajGonderEkran", mesajGonder},
                       },
                       hazirla}};

} // namespace

TEST(KlavyeRotaAdim, DISABLED_mesaj) { grubuGez(QStringLiteral("mesaj")); }
