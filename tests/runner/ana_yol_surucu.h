#pragma once

// The driver of the road tests through the real program: a person's way through the screens by
// keyboard alone or by mouse alone, and the scan of every screen on the way for controls without
// a name in words.
#include "gercek_program.h"
#include "x_klavye.h"

#include "arayuz/io/dokuman/excel/excel_okuyucu.h"

#include "destek/font_kapsami.h"
#include "destek/gercek_pencere.h"
#include "destek/kosul_bekle.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QKeyEvent>
#include <QListView>
#include <QMenu>
#include <QRadioButton>
#include <QTimer>
#include <QToolButton>

#include <algorithm>
#include <map>

namespace ana_yol {

using namespace gercek_program;

const QString sifre = QStringLiteral("gizli123");

// How the road is driven: keys sent to the focused control, the mouse, or keys pressed on a real
// X server's keyboard (they go where the window manager and the program send them).
enum class Yol { klavye, fare, xKlavye };

// The control that has keyboard focus in the window on top (a dialog or sheet over the program's
// window): it is made the active window, as a desktop's window manager does for a window that
// opens (offscreen has none). A window that never becomes active fails the road: a person's keys
// reach only the active window.
inline QWidget* odak(Program& p)
{
    QWidget* ust = acikDialog();
    if (!ust)
        ust = p.w()->window();
    if (QApplication::activeWindow() != ust) {
        ust->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(ust, 200))
            << ust->metaObject()->className() << " never became the active window";
    }
    QWidget* f = ust->focusWidget();
    return f ? f : ust;
}

// The file dialog on show (Qt's own).
inline QFileDialog* dosyaDialogu()
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* d = qobject_cast<QFileDialog*>(w); d && d->isVisible())
            return d;
    return nullptr;
}

// The controls of the screens on show, for a failure's message.
inline QString dokum(QWidget* kok)
{
    QStringList l;
    if (!kok)
        return QStringLiteral("(no screen)");
    for (QWidget* w : kok->findChildren<QWidget*>())
        if (w->isVisible() && w->focusPolicy() != Qt::NoFocus)
            l << QStringLiteral("%1 '%2' [%3]%4")
                     .arg(QString::fromLatin1(w->metaObject()->className()), w->objectName(),
                          QAccessible::queryAccessibleInterface(w) ? QAccessible::queryAccessibleInterface(w)->text(QAccessible::Name)
                                                                    : QString(),
                          w->hasFocus() ? QStringLiteral(" *") : QString());
    return l.join(QLatin1Char('\n'));
}

// The texts a screen shows.
inline QString yazilar(QWidget* kok)
{
    QStringList l;
    for (QLabel* w : kok->findChildren<QLabel*>())
        if (w->isVisible())
            l << w->text();
    for (QWidget* w : kok->findChildren<QWidget*>())
        if (w->isVisible() && !w->objectName().isEmpty())
            l << QStringLiteral("<%1>").arg(w->objectName());
    return l.join(QStringLiteral(" | "));
}

// The one-line field of the screen with the object name.
inline QLineEdit* satirAlani(QWidget* kok, const QString& ad)
{
    return qobject_cast<QLineEdit*>(adli(kok, ad));
}

// The field is there and empty (a form saved and cleared for the next entry).
inline bool bosMu(QWidget* kok, const QString& ad)
{
    QLineEdit* e = satirAlani(kok, ad);
    return e && e->text().isEmpty();
}

// A cell of a table on the screen whose accessible text holds `metin`.
inline bool tablodaVar(QWidget* kok, const QString& metin)
{
    for (QAbstractItemView* v : kok->findChildren<QAbstractItemView*>()) {
        if (!v->isVisible())
            continue;
        QAccessibleInterface* i = QAccessible::queryAccessibleInterface(v);
        QAccessibleTableInterface* t = i ? i->tableInterface() : nullptr;
        if (!t)
            continue;
        for (int r = 0; r < t->rowCount(); ++r)
            for (int c = 0; c < t->columnCount(); ++c)
                if (QAccessibleInterface* h = t->cellAt(r, c); h && h->text(QAccessible::Name).contains(metin))
                    return true;
    }
    return false;
}

// A screen reader's name of a control.
inline QString adi(QWidget* w)
{
    QAccessibleInterface* i = w ? QAccessible::queryAccessibleInterface(w) : nullptr;
    return i ? i->text(QAccessible::Name) : QString();
}

// Names of the screens shown on the road, with the controls found without a name.
struct Tarama {
    std::map<QString, QStringList> isimsiz;
    // Buttons whose text or icon does not stand out from their background in some state.
    bool renkler = false;
    std::map<QString, QStringList> okunmaz;
    // Controls that show a character none of the program's fonts holds.
    std::map<QString, QStringList> eksikYazi;
    void tara(const QString& rota) { tara(rota, ekran(rota)); }
    // A dialog or a sheet over the screen, under a name of its own.
    void tara(const QString& ad, QWidget* kok)
    {
        if (!kok)
            return;
        // Each time it is reached: a screen shows more controls once it holds rows.
        QStringList& l = isimsiz[ad];
        for (const QString& s : isimsizler(kok))
            if (!l.contains(s))
                l << s;
        QStringList& e = eksikYazi[ad];
        for (const QString& s : font_kapsami::eksikGosterenler(kok))
            if (!e.contains(s))
                e << s;
        if (renkler) {
            QStringList& o = okunmaz[ad];
            for (const QString& s : okunmazlar(kok))
                if (!o.contains(s))
                    o << s;
        }
    }
    QStringList eksikler() const
    {
        QStringList l;
        for (const auto& [rota, liste] : eksikYazi)
            for (const QString& s : liste)
                l << rota + QStringLiteral(": ") + s;
        return l;
    }
    QStringList okunmayanlar() const
    {
        QStringList l;
        for (const auto& [rota, liste] : okunmaz)
            for (const QString& s : liste)
                l << rota + QStringLiteral(": ") + s;
        return l;
    }
    QStringList taranan() const
    {
        QStringList l;
        for (const auto& [ad, liste] : isimsiz)
            l << ad;
        return l;
    }
    QStringList hepsi() const
    {
        QStringList l;
        for (const auto& [rota, liste] : isimsiz)
            for (const QString& s : liste)
                l << rota + QStringLiteral(": ") + s;
        return l;
    }
};

class Surucu {
public:
    Surucu(Program& p, Yol yol) : p(p), yol(yol)
    {
        if (yol == Yol::xKlavye)
            x = std::make_unique<x_klavye::Klavye>();
    }

    // The control that has the keys. On the X server's keyboard the window with the keys is the
    // one the window manager and the program chose; none is made active here.
    QWidget* odakta()
    {
        if (yol != Yol::xKlavye)
            return odak(p);
        bekle([] { return QApplication::activeWindow() != nullptr; }, 5000);
        QWidget* ust = QApplication::activeWindow();
        if (!ust)
            return nullptr;
        QWidget* f = ust->focusWidget();
        return f ? f : ust;
    }

    // One key: on the X server's keyboard, or to `hedef`.
    void tus(QWidget* hedef, int tusKodu, Qt::KeyboardModifiers m = Qt::NoModifier)
    {
        if (yol == Yol::xKlavye) {
            ASSERT_TRUE(x->bas(tusKodu, m)) << qPrintable(x->hata);
            return;
        }
        ASSERT_TRUE(hedef);
        QTest::keyClick(hedef, Qt::Key(tusKodu), m);
    }

    // Reaches `hedef` the way the road goes: by Tab (at most 150 presses) for the keyboard.
    bool odakla(QWidget* hedef)
    {
        if (!hedef)
            return false;
        sonSekmeler.clear();
        for (int i = 0; i < 150; ++i) {
            QWidget* f = odakta();
            if (f == hedef || (f && hedef->isAncestorOf(f) && hedef->focusProxy() == f))
                return true;
            // Where Tab went, for a failure's message.
            if (i < 12)
                sonSekmeler << (f ? QString::fromLatin1(f->metaObject()->className()) + QLatin1Char(':') + f->objectName()
                                  : QStringLiteral("-"));
            if (yol == Yol::xKlavye) {
                if (!x->bas(Qt::Key_Tab)) {
                    sonSekmeler << x->hata;
                    return false;
                }
            } else {
                QTest::keyClick(odak(p), Qt::Key_Tab);
            }
        }
        return odakta() == hedef;
    }

    // Presses a control: Tab to it and Return, or a click on it.
    void bas(QWidget* hedef, int tus = Qt::Key_Return)
    {
        ASSERT_TRUE(hedef);
        gecTuru(hedef);
        if (yol == Yol::fare) {
            // A check box answers a click on its box or its text, not on the room beside them.
            if (qobject_cast<QCheckBox*>(hedef) || qobject_cast<QRadioButton*>(hedef))
                QTest::mouseClick(hedef, Qt::LeftButton, {}, QPoint(std::min(10, hedef->width() / 2), hedef->height() / 2));
            else
                tikla(hedef);
            return;
        }
        ASSERT_TRUE(odakla(hedef)) << qPrintable(adi(hedef)) << "\n" << qPrintable(dokum(hedef->window())) << "\nTab went: "
                                   << qPrintable(sonSekmeler.join(QStringLiteral(" > ")));
        this->tus(odakta(), tus);
    }

    // Types into a field: Tab to it (or click it), then the keys.
    void yaz(QLineEdit* alan, const QString& metin)
    {
        ASSERT_TRUE(alan);
        gecTuru(alan);
        if (yol == Yol::fare)
            tikla(alan);
        else
            ASSERT_TRUE(odakla(alan)) << qPrintable(adi(alan)) << "\n" << qPrintable(dokum(alan->window()));
        tus(alan, Qt::Key_A, Qt::ControlModifier);
        if (yol == Yol::xKlavye) {
            for (const QChar c : metin)
                ASSERT_TRUE(x->yaz(c)) << qPrintable(x->hata);
            return;
        }
        // Letters beyond ASCII (ç, ğ, ı, İ, ö, ş, ü) come as a keyboard layout sends them: a key
        // event carrying the letter.
        for (const QChar c : metin) {
            if (c.unicode() < 0x80) {
                QTest::keyClick(alan, c.toLatin1());
                continue;
            }
            QKeyEvent bas(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString(c));
            QKeyEvent birak(QEvent::KeyRelease, Qt::Key_unknown, Qt::NoModifier, QString(c));
            QApplication::sendEvent(alan, &bas);
            QApplication::sendEvent(alan, &birak);
        }
    }

    // Presses a menu button and follows `yol` through its pop-up menus, entry by entry (an entry
    // by the start of its text): arrows, Right into a sub-menu and Return, or clicks. A pop-up menu
    // runs its own loop inside the press, so the entries are chosen from a timer in that loop.
    void menuIle(QWidget* dugme, QStringList yol)
    {
        ASSERT_TRUE(dugme);
        QString hata;
        auto* zamanlayici = new QTimer(p.w());
        QObject::connect(zamanlayici, &QTimer::timeout, p.w(), [this, zamanlayici, &yol, &hata] {
            auto* m = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            if (!m || !m->isVisible() || yol.isEmpty())
                return;
            QAction* hedef = nullptr;
            for (QAction* a : m->actions())
                if (a->isVisible() && !a->isSeparator() && a->text().startsWith(yol.front(), Qt::CaseInsensitive))
                    hedef = a;
            if (!hedef) {
                // A sub-menu still opening, or the entry is not there.
                if (m->property("aranan").toString() == yol.front()) {
                    QStringList l;
                    for (QAction* a : m->actions())
                        l << a->text();
                    hata = yol.front() + QStringLiteral(" not in: ") + l.join(QStringLiteral(" | "));
                    zamanlayici->stop();
                    m->close();
                }
                m->setProperty("aranan", yol.front());
                return;
            }
            yol.removeFirst();
            if (this->yol == Yol::fare) {
                QTest::mouseClick(m, Qt::LeftButton, {}, m->actionGeometry(hedef).center());
            } else {
                for (int i = 0; i < 40 && m->activeAction() != hedef; ++i)
                    tus(m, Qt::Key_Down);
                tus(m, hedef->menu() ? Qt::Key_Right : Qt::Key_Return);
            }
            if (yol.isEmpty())
                zamanlayici->stop();
        });
        zamanlayici->start(100);
        bas(dugme);
        bekle([&] { return !zamanlayici->isActive(); }, 10000);
        zamanlayici->stop();
        zamanlayici->deleteLater();
        ASSERT_TRUE(hata.isEmpty()) << qPrintable(hata);
        ASSERT_TRUE(yol.isEmpty()) << qPrintable(yol.join(QStringLiteral(" > ")));
    }

    // Chooses the entry of a drop-down list: arrows on it, or a click on it and on the entry.
    void sec(QComboBox* kutu, const QString& metin)
    {
        ASSERT_TRUE(kutu);
        gecTuru(kutu);
        const int i = kutu->findText(metin);
        ASSERT_GE(i, 0) << qPrintable(metin);
        if (yol == Yol::fare) {
            tikla(kutu);
            QAbstractItemView* v = kutu->view();
            ASSERT_TRUE(bekle([&] { return v->isVisible(); }, 30000));
            // The list takes no release as a choice until it has been open a moment.
            QTest::qWait(QApplication::doubleClickInterval() + 100);
            const QRect r = v->visualRect(kutu->model()->index(i, 0));
            QTest::mouseClick(v->viewport(), Qt::LeftButton, {}, r.center());
        } else {
            ASSERT_TRUE(odakla(kutu)) << qPrintable(dokum(kutu->window()));
            for (int n = 0; n < 30 && kutu->currentIndex() != i; ++n)
                tus(kutu, kutu->currentIndex() < i ? Qt::Key_Down : Qt::Key_Up);
        }
        ASSERT_TRUE(bekle([&] { return kutu->currentIndex() == i; }, 30000));
    }

    // Presses a row of a list: Tab to the list, arrows to the row and Return, or a click on it.
    void satiraBas(QListView* liste, int satir)
    {
        ASSERT_TRUE(liste);
        gecTuru(liste);
        ASSERT_TRUE(bekle([&] { return liste->model()->rowCount() > satir; }, 10000));
        const QModelIndex i = liste->model()->index(satir, 0);
        if (yol == Yol::fare) {
            liste->scrollTo(i);
            QTest::mouseClick(liste->viewport(), Qt::LeftButton, {}, liste->visualRect(i).center());
            return;
        }
        ASSERT_TRUE(odakla(liste)) << qPrintable(dokum(liste->window()));
        tus(liste, Qt::Key_Home);
        for (int n = 0; n < satir; ++n)
            tus(liste, Qt::Key_Down);
        ASSERT_EQ(liste->currentIndex().row(), satir);
        tus(liste, Qt::Key_Return);
    }

    // The entry of the open sheet with the text, pressed with `tus` by keyboard.
    void sayfadaSec(const QString& metin, int tus = Qt::Key_Return)
    {
        QWidget* satir = nullptr;
        ASSERT_TRUE(bekle([&] {
            for (QWidget* w : tumu())
                if (w->objectName() == QLatin1String("menuSatiri") && w->isVisible() && adi(w) == metin)
                    satir = w;
            return satir != nullptr;
        }, 10000)) << qPrintable(metin) << "\n" << qPrintable(dokum(acikDialog()));
        tarama.tara(QStringLiteral("the sheet with ") + metin, satir->window());
        bas(satir, tus);
    }

    // The open dialog's button with the text, on the dialog that says `soyledigi`.
    void dialogda(const QString& buton, const QString& soyledigi = {})
    {
        QDialog* d = nullptr;
        ASSERT_TRUE(bekle([&] { return (d = acikDialog()) != nullptr && dugme(d, buton) != nullptr; }, 10000))
            << qPrintable(buton) << "\n" << qPrintable(d ? dokum(d) : QString());
        if (!soyledigi.isEmpty()) {
            ASSERT_TRUE(gorunuyor(soyledigi)) << qPrintable(soyledigi) << "\n" << qPrintable(dokum(d));
        }
        tarama.tara(QStringLiteral("the dialog with ") + buton, d);
        bas(dugme(d, buton));
    }

    // A tour that came up late over the screen, skipped before `hedef` is used (as a person must:
    // the tour holds the keyboard and the mouse).
    void gecTuru(QWidget* hedef)
    {
        QWidget* atla = adli(p.w(), QStringLiteral("atla"));
        if (atla && atla != hedef)
            bas(atla);
    }

    // What a screen shows on its first opening: a tour, skipped with its own button, a question,
    // answered as offered, and the assistant panel; done once nothing more has come for a while.
    void turuAtla()
    {
        QElapsedTimer t;
        t.start();
        while (t.elapsed() < 2000) {
            QTest::qWait(100);
            if (QWidget* atla = adli(p.w(), QStringLiteral("atla"))) {
                bas(atla);
                t.restart();
            } else if (QDialog* d = acikDialog(); d && !qobject_cast<QFileDialog*>(d) && dugme(d, metin("tamam"))) {
                // A choice with nothing ticked (the option counts of the built-in forms): the first.
                const QList<QCheckBox*> kutular = d->findChildren<QCheckBox*>();
                if (!kutular.isEmpty() && std::none_of(kutular.begin(), kutular.end(), [](QCheckBox* k) { return k->isChecked(); }))
                    bas(kutular.front(), Qt::Key_Space);
                bas(dugme(d, metin("tamam")));
                t.restart();
            } else if (yol != Yol::fare && adli(p.w(), QStringLiteral("asistanPerdesi"))) {
                // The assistant panel of a first run, closed as a keyboard closes it.
                tus(odakta(), Qt::Key_Escape);
                t.restart();
            }
            if (::testing::Test::HasFatalFailure())
                return;
        }
    }

    // Marks the answer rows of a key or a paper, top to bottom: the option of each (-1 leaves the
    // row blank).
    void isaretle(QWidget* kok, const std::vector<int>& secenekler)
    {
        const auto satirlar = [&] {
            QList<QWidget*> l;
            for (QWidget* w : kok->findChildren<QWidget*>())
                if (w->inherits("CevapWidget") && w->isVisible())
                    l << w;
            std::sort(l.begin(), l.end(),
                      [&](QWidget* a, QWidget* b) { return a->mapTo(kok, QPoint()).y() < b->mapTo(kok, QPoint()).y(); });
            return l;
        };
        ASSERT_TRUE(bekle([&] { return satirlar().size() == qsizetype(secenekler.size()); }))
            << satirlar().size() << qPrintable(dokum(kok));
        if (yol != Yol::fare) {
            // By keys as a person types a key: Tab to the first question, then one letter a
            // question (it marks and moves on), Down over a question left blank.
            QWidget* ilk = adli(satirlar().at(0), QStringLiteral("secenek_0"));
            ASSERT_TRUE(ilk && odakla(ilk)) << qPrintable(sonSekmeler.join(QStringLiteral(" > ")));
            const int once = x ? x->basilan : 0;
            for (int s : secenekler) {
                if (yol == Yol::xKlavye) {
                    tus(nullptr, s < 0 ? Qt::Key_Down : Qt::Key_A + s);
                    if (::testing::Test::HasFatalFailure())
                        return;
                    continue;
                }
                QTest::keyClick(odak(p), s < 0 ? Qt::Key_Down : Qt::Key(Qt::Key_A + s));
                QTest::qWait(50);
            }
            isaretlemeTuslari = x ? x->basilan - once : int(secenekler.size());
            return;
        }
        for (size_t i = 0; i < secenekler.size(); ++i) {
            if (secenekler[i] < 0)
                continue;
            QWidget* secenek = adli(satirlar().at(qsizetype(i)), QStringLiteral("secenek_%1").arg(secenekler[i]));
            ASSERT_TRUE(secenek) << i << qPrintable(dokum(satirlar().at(qsizetype(i))));
            bas(secenek);
            kuyrukBosalana();
        }
    }

    // Leaves the screen the way a person does: Escape, or its back button.
    void geri(const QString& rota)
    {
        QWidget* e = ekran(rota);
        ASSERT_TRUE(e) << qPrintable(rota);
        if (yol == Yol::fare) {
            QWidget* g = bul<QWidget>(e, [](QWidget* w) {
                return w->objectName() == QLatin1String("geri") || w->objectName() == QLatin1String("geriDugmesi") ||
                       w->objectName() == QLatin1String("kapat");
            });
            ASSERT_TRUE(g) << qPrintable(dokum(e));
            tikla(g);
        } else {
            tus(odakta(), Qt::Key_Escape);
        }
        ASSERT_TRUE(bekle([&] { return ekran(rota) == nullptr; }, 30000)) << qPrintable(rota) << "\n" << qPrintable(ekranlar())
                                                                          << qPrintable(dokum(p.w()));
    }

    // The screens of the window, the shown ones marked.
    QString ekranlar() const
    {
        QStringList l;
        for (QWidget* w : tumu())
            if (w->objectName().endsWith(QLatin1String("Ekran")) || w->objectName().endsWith(QLatin1String("Ekrani")))
                l << w->objectName() + (w->isVisible() ? QStringLiteral("*") : QString());
        return l.join(QLatin1Char(' '));
    }

    QWidget* bekleEkran(const QString& rota, int ms = 15000)
    {
        QWidget* e = nullptr;
        bekle([&] { return (e = ekran(rota)) != nullptr; }, ms);
        if (e) {
            // The sweep holds in any state; the screen's queued layout first, so it looks at placed controls.
            kuyrukBosalana();
            tarama.tara(rota);
        }
        return e;
    }

    Program& p;
    Yol yol;
    Tarama tarama;
    QStringList sonSekmeler;
    std::unique_ptr<x_klavye::Klavye> x;
    // The keys the last marking of answer rows took, from its first question on.
    int isaretlemeTuslari = 0;
};

// A workbook of one sheet with the import's columns: class, number, name.
inline QByteArray ogrenciSayfasi(const QList<std::tuple<QString, QString, QString>>& ogrenciler)
{
    QList<QStringList> satirlar{{QString()},
                               {metin("sira"), metin("sinif", "/dil/en.json"), metin("ogrenciKimligi"), metin("adSoyad"),
                                metin("anneTelefon", "/dil/en.json"), metin("babaTelefon", "/dil/en.json"),
                                metin("ogrenciTelefon", "/dil/en.json"), metin("email")}};
    int i = 0;
    for (const auto& [sinif, no, ad] : ogrenciler)
        satirlar << QStringList{QString::number(++i), sinif, no, ad, QString(), QString(), QString(), QString()};
    ExcelSayfalar s;
    s << ExcelSayfa{QStringLiteral("S1"), satirlar};
    return ExcelOkuyucu::kaydetCokluSayfali(s).value_or(QByteArray());
}

// Sign-up on a fresh home: the gate, a new account, the teacher's role, the usage guide left
// with Escape; the main screen stays with nothing over it.
// Signs a new account up and passes the main screen's first-run tour: skipped, or with `turuBitir`
// followed by keys to its last step.
inline void hesapAc(Program& p, const QString& eposta, const std::function<void(QWidget*)>& asistanPaneli = {},
                    bool turuBitir = false)
{
    ASSERT_TRUE(bekle([] { return ekran(QStringLiteral("KullaniciWebOturumAcmaEkran")) != nullptr; }));
    tikla(adli(ekran(QStringLiteral("KullaniciWebOturumAcmaEkran")), QStringLiteral("girisLinki")));
    ASSERT_TRUE(bekle([] { return ekran(QStringLiteral("KullaniciGirisEkran")) != nullptr; }));
    tikla(dugme(ekran(QStringLiteral("KullaniciGirisEkran")), metin("itemOlustur").replace(QLatin1String("_item"), metin("hesap"))));
    ASSERT_TRUE(bekle([] { return ekran(QStringLiteral("KullaniciHesapOlusturEkran")) != nullptr; }));
    QWidget* olustur = ekran(QStringLiteral("KullaniciHesapOlusturEkran"));
    yaz(olustur, metin("adSoyad"), QStringLiteral("Ayse Ogretmen"));
    yaz(olustur, metin("email"), eposta);
    yaz(olustur, metin("sifre"), sifre);
    yaz(olustur, metin("sifreTekrar"), sifre);
    tikla(dugme(olustur, metin("olustur")));
    ASSERT_TRUE(bekle([] { return ekran(QStringLiteral("KurulumEkran")) != nullptr; }, 20000));
    tikla(bul<QFrame>(ekran(QStringLiteral("KurulumEkran")), [](QFrame* f) { return f->accessibleName() == metin("benBirOgretmenim"); }));
    ASSERT_TRUE(bekle([] { return acikDialog() != nullptr; }));
    tikla(dugme(acikDialog(), metin("tamam")));
    ASSERT_TRUE(bekle([] { return acikDialog() != nullptr && gorunuyor(metin("nasilKullanilir")); }, 20000));
    tikla(dugme(acikDialog(), metin("evet")));
    ASSERT_TRUE(bekle([] { return ekran(QStringLiteral("KullanimEkran")) != nullptr; }));
    ASSERT_TRUE(p.geri(QStringLiteral("KullanimEkran")));
    ASSERT_TRUE(bekle([] { return ekran(QStringLiteral("AnaEkran")) != nullptr; }));
    // The main screen's first-run tour and the assistant's note, skipped as a person would.
    bool panelBakildi = false;
    for (int i = 0; i < 40; ++i) {
        QTest::qWait(250);
        // The assistant panel, looked at once it has come in, with its note over it.
        if (QWidget* perde = adli(p.w(), QStringLiteral("asistanPerdesi")); perde && asistanPaneli && !panelBakildi) {
            QTest::qWait(400);
            panelBakildi = true;
            asistanPaneli(perde);
            if (::testing::Test::HasFatalFailure())
                return;
        }
        if (QWidget* atla = adli(p.w(), QStringLiteral("atla")); atla && turuBitir)
            QTest::keyClick(atla, Qt::Key_Right);
        else if (atla)
            tikla(atla);
        else if (QDialog* d = acikDialog())
            tikla(dugme(d, metin("tamam")));
        else if (QWidget* perde = adli(p.w(), QStringLiteral("asistanPerdesi")))
            QTest::keyClick(perde, Qt::Key_Escape);
    }
    EXPECT_EQ(acikDialog(), nullptr);
    if (asistanPaneli) {
        EXPECT_TRUE(panelBakildi) << "the assistant panel never opened";
    }
}

} // namespace ana_yol
