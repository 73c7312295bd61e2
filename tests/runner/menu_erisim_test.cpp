// What a screen reader hears of the list screens' menus, in the real program on an X server: on the
// private accessibility bus this process is the desktop's registry (it tells the program which
// events are listened to) and the reader (it records the events the program sends and asks the
// objects they name for their name and role, over the bus).
#include "ana_yol_surucu.h"

#include <QDBusArgument>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusVariant>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>

using namespace gercek_program;
using namespace ana_yol;

namespace {

// An accessible object on the bus: its owner and its path.
struct BusNesnesi {
    QString servis;
    QDBusObjectPath yol;
};

// An event a reader listens to: the reader's bus name and the event's name.
struct Dinleyici {
    QString adres;
    QString olay;
};

QDBusArgument& operator<<(QDBusArgument& a, const BusNesnesi& n)
{
    a.beginStructure();
    a << n.servis << n.yol;
    a.endStructure();
    return a;
}
const QDBusArgument& operator>>(const QDBusArgument& a, BusNesnesi& n)
{
    a.beginStructure();
    a >> n.servis >> n.yol;
    a.endStructure();
    return a;
}
QDBusArgument& operator<<(QDBusArgument& a, const Dinleyici& d)
{
    a.beginStructure();
    a << d.adres << d.olay;
    a.endStructure();
    return a;
}
const QDBusArgument& operator>>(const QDBusArgument& a, Dinleyici& d)
{
    a.beginStructure();
    a >> d.adres >> d.olay;
    a.endStructure();
    return a;
}

} // namespace

Q_DECLARE_METATYPE(BusNesnesi)
Q_DECLARE_METATYPE(Dinleyici)

// Receives the program's event signals: the bus connects them to a slot by name.
class OlayAlici : public QObject {
    Q_OBJECT
public:
    explicit OlayAlici(std::function<void(const QDBusMessage&)> f) : _f(std::move(f)) {}
public Q_SLOTS:
    void geldi(const QDBusMessage& m) { _f(m); }

private:
    std::function<void(const QDBusMessage&)> _f;
};

namespace {

const QString kayitServisi = QStringLiteral("org.a11y.atspi.Registry");
const QString kayitYolu = QStringLiteral("/org/a11y/atspi/registry");
const QString nesneArayuzu = QStringLiteral("org.a11y.atspi.Accessible");

// One event heard, with what the reader learnt of its object.
struct Duyulan {
    QString olay;  // e.g. "Focus", "StateChanged:focused=1"
    QString servis;
    QString yol;
    QString ad;
    QString rol;
    QString ustAd;
    QString ustRol;
};

// The desktop side of a screen reader's session on the private bus.
class OkuyucuOturumu : public QDBusVirtualObject {
public:
    const QString baglanti = QStringLiteral("menuErisimOkuyucu");
    // Whether the reader listens yet: the registry tells the program so when it asks.
    bool dinliyor = false;
    int olayListesiSorusu = 0;
    int bekleyenSoru = 0;
    QList<Duyulan> duyulanlar;
    QStringList cagrilar;

    bool baslat(const QString& adres)
    {
        qDBusRegisterMetaType<BusNesnesi>();
        qDBusRegisterMetaType<Dinleyici>();
        qDBusRegisterMetaType<QList<Dinleyici>>();
        QDBusConnection c = QDBusConnection::connectToBus(adres, baglanti);
        if (!c.isConnected() || !c.registerService(kayitServisi) ||
            !c.registerVirtualObject(QStringLiteral("/org/a11y/atspi"), this, QDBusConnection::SubPath))
            return false;
        bool tamam = true;
        for (const auto& [arayuz, uye] : {std::pair{"org.a11y.atspi.Event.Focus", "Focus"},
                                         std::pair{"org.a11y.atspi.Event.Object", "StateChanged"},
                                         std::pair{"org.a11y.atspi.Event.Window", "Activate"}})
            tamam = tamam && c.connect(QString(), QString(), QLatin1String(arayuz), QLatin1String(uye), &alici,
                                       SLOT(geldi(QDBusMessage)));
        return tamam;
    }
    ~OkuyucuOturumu() override { QDBusConnection::disconnectFromBus(baglanti); }

    // The reader starts listening: the registry says so on the bus, as it does when a reader
    // registers its listeners.
    void dinlemeyeBasla()
    {
        dinliyor = true;
        QDBusMessage s = QDBusMessage::createSignal(kayitYolu, kayitServisi, QStringLiteral("EventListenerRegistered"));
        s << QDBusConnection(baglanti).baseService() << QStringLiteral("Focus:");
        QDBusConnection(baglanti).send(s);
    }

    QString introspect(const QString&) const override { return {}; }

    bool handleMessage(const QDBusMessage& m, const QDBusConnection& c) override
    {
        cagrilar << m.path() + QLatin1Char(' ') + m.member();
        if (m.member() == QLatin1String("GetRegisteredEvents")) {
            QList<Dinleyici> l;
            if (dinliyor)
                for (const char* olay : {"Focus:", "Object:StateChanged:", "Window:"})
                    l << Dinleyici{c.baseService(), QLatin1String(olay)};
            ++olayListesiSorusu;
            return c.send(m.createReply(QVariant::fromValue(l)));
        }
        if (m.member() == QLatin1String("Embed")) {
            BusNesnesi kok{c.baseService(), QDBusObjectPath(QStringLiteral("/org/a11y/atspi/accessible/root"))};
            return c.send(m.createReply(QVariant::fromValue(kok)));
        }
        // The keys the program hands to the reader first: none is the reader's own.
        if (m.member() == QLatin1String("NotifyListenersSync"))
            return c.send(m.createReply(false));
        if (m.member() == QLatin1String("Unembed"))
            return c.send(m.createReply());
        return false;
    }

    // Asks the program an event's object for its name, role and parent, as a reader does.
    void sor(const QString& olay, const QString& servis, const QString& yol)
    {
        const int i = int(duyulanlar.size());
        duyulanlar << Duyulan{olay, servis, yol, {}, {}, {}, {}};
        ozellik(servis, yol, QStringLiteral("Name"), [this, i](const QVariant& v) { duyulanlar[i].ad = v.toString(); });
        rolAdi(servis, yol, [this, i](const QString& r) { duyulanlar[i].rol = r; });
        ozellik(servis, yol, QStringLiteral("Parent"), [this, i, servis](const QVariant& v) {
            BusNesnesi ust;
            if (v.canConvert<QDBusArgument>())
                v.value<QDBusArgument>() >> ust;
            if (ust.yol.path().isEmpty())
                return;
            ozellik(servis, ust.yol.path(), QStringLiteral("Name"), [this, i](const QVariant& a) { duyulanlar[i].ustAd = a.toString(); });
            rolAdi(servis, ust.yol.path(), [this, i](const QString& r) { duyulanlar[i].ustRol = r; });
        });
    }

private:
    // Sent without waiting: the program answers while it runs on.
    void soruGonder(const QDBusMessage& soru, std::function<void(const QDBusMessage&)> sonra)
    {
        ++bekleyenSoru;
        auto* w = new QDBusPendingCallWatcher(QDBusConnection(baglanti).asyncCall(soru, 5000));
        QObject::connect(w, &QDBusPendingCallWatcher::finished, w, [this, w, sonra = std::move(sonra)] {
            if (!w->isError())
                sonra(w->reply());
            --bekleyenSoru;
            w->deleteLater();
        });
    }
    void ozellik(const QString& servis, const QString& yol, const QString& ad, std::function<void(const QVariant&)> sonra)
    {
        QDBusMessage m = QDBusMessage::createMethodCall(servis, yol, QStringLiteral("org.freedesktop.DBus.Properties"),
                                                        QStringLiteral("Get"));
        m << nesneArayuzu << ad;
        soruGonder(m, [sonra = std::move(sonra)](const QDBusMessage& r) {
            if (!r.arguments().isEmpty())
                sonra(r.arguments().at(0).value<QDBusVariant>().variant());
        });
    }
    void rolAdi(const QString& servis, const QString& yol, std::function<void(const QString&)> sonra)
    {
        soruGonder(QDBusMessage::createMethodCall(servis, yol, nesneArayuzu, QStringLiteral("GetRoleName")),
              [sonra = std::move(sonra)](const QDBusMessage& r) {
                  if (!r.arguments().isEmpty())
                      sonra(r.arguments().at(0).toString());
              });
    }

    void geldi(const QDBusMessage& m)
    {
        const QList<QVariant> a = m.arguments();
        QString olay = m.member();
        if (m.member() == QLatin1String("StateChanged") && a.size() >= 2)
            olay += QLatin1Char(':') + a.at(0).toString() + QLatin1Char('=') + QString::number(a.at(1).toInt());
        sor(olay, m.service(), m.path());
    }

    OlayAlici alici{[this](const QDBusMessage& m) { geldi(m); }};
};


const QString eposta = QStringLiteral("menu.erisim@okul.com");

// A file the other side of the session waits for, in the phase's home folder.
bool isaretVar(const QString& ad)
{
    return QFile::exists(QDir::home().filePath(ad));
}

void yazdir(const char* satir)
{
    std::printf("%s\n", satir);
    std::fflush(stdout);
}

// The last entry a menu's keys reach.
QAction* sonGiris(const QMenu* m)
{
    QAction* son = nullptr;
    for (QAction* a : m->actions())
        if (a->isVisible() && a->isEnabled() && !a->isSeparator())
            son = a;
    return son;
}

} // namespace

// --- the phases, each run in a process of its own by the test below ---

TEST(MenuErisimiAdim, DISABLED_Hazirlik)
{
    ::testing::UnitTest::GetInstance()->listeners().Append(new AdimBitisi(QStringLiteral("MenuErisimiAdim")));
    Program& p = *new Program;
    ASSERT_TRUE(p.acildi);
    hesapAc(p, eposta);
}

// The student list's menu by keys: down to "Excel operations", Right into it, down its entries.
TEST(MenuErisimiAdim, DISABLED_Menuler)
{
    ::testing::UnitTest::GetInstance()->listeners().Append(new AdimBitisi(QStringLiteral("MenuErisimiAdim")));
    Program& p = *new Program;
    ASSERT_TRUE(p.acildi);
    ASSERT_TRUE(bekle([] { return QAccessible::isActive(); }, 30000));
    Surucu s(p, Yol::klavye);
    QWidget* ana = s.bekleEkran(QStringLiteral("AnaEkran"), 20000);
    ASSERT_TRUE(ana);
    bekle([&] { return adli(p.w(), QStringLiteral("atla")) != nullptr || acikDialog() != nullptr; }, 20000);
    s.turuAtla();
    s.bas(adli(ana, QStringLiteral("OgrenciListeEkran")));
    QWidget* ogrenciler = s.bekleEkran(QStringLiteral("OgrenciListeEkran"));
    ASSERT_TRUE(ogrenciler) << qPrintable(dokum(p.w()));
    s.turuAtla();
    QWidget* menuDugmesi = adli(ogrenciler, QStringLiteral("menu"));
    ASSERT_TRUE(s.odakla(menuDugmesi)) << qPrintable(dokum(p.w()));

    // The reader starts listening; from then on every key goes by it first, as on a desktop.
    yazdir("OKUYUCU_BEKLENIYOR");
    ASSERT_TRUE(bekle([] { return isaretVar(QStringLiteral("okuyucu")); }, 30000));

    // A pop-up menu runs its own loop inside the key, so the walk goes on from a timer; each key
    // waits until the program has taken the one before.
    const QString excel = metin("itemIslemleri").replace(QLatin1String("_item"), QStringLiteral("Excel"));
    int adim = 0;
    bool basildi = false;
    QPointer<QMenu> anaMenu, altMenu;
    QPointer<QAction> son;
    QStringList anaGirisler, altGirisler;
    const auto bas = [&](QMenu* m, int tus) {
        basildi = true;
        QTest::keyClick(m, Qt::Key(tus));
    };
    QTimer zaman;
    const QMetaObject::Connection listeYuruyusu = QObject::connect(&zaman, &QTimer::timeout, [&] {
        auto* m = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        QAction* a = m ? m->activeAction() : nullptr;
        switch (adim) {
        case 0:
            if (!a)
                return;
            anaMenu = m;
            son = a;
            anaGirisler << a->text();
            adim = 1;
            [[fallthrough]];
        case 1:
            if (m != anaMenu || !a)
                return;
            if (a != son) {
                son = a;
                anaGirisler << a->text();
                basildi = false;
            }
            if (basildi)
                return;
            if (a->text().startsWith(excel, Qt::CaseInsensitive)) {
                bas(m, Qt::Key_Right);
                adim = 2;
            } else {
                bas(m, Qt::Key_Down);
            }
            return;
        case 2:
            if (!a || m == anaMenu)
                return;
            altMenu = m;
            son = a;
            altGirisler << a->text();
            basildi = false;
            adim = 3;
            [[fallthrough]];
        case 3:
            if (m != altMenu || !a)
                return;
            if (a != son) {
                son = a;
                altGirisler << a->text();
                basildi = false;
            }
            if (basildi)
                return;
            if (a == sonGiris(m)) {
                yazdir("ALT_SON");
                adim = 4;
            } else {
                bas(m, Qt::Key_Down);
            }
            return;
        case 4:
            if (m && isaretVar(QStringLiteral("duyuldu"))) {
                bas(m, Qt::Key_Escape);
                adim = 5;
            }
            return;
        default:
            if (!altMenu || !altMenu->isVisible()) {
                adim = 6;
                zaman.stop();
            }
        }
    });
    zaman.start(50);
    QTest::keyClick(odak(p), Qt::Key_Return);
    const bool bitti = bekle([&] { return adim == 6; }, 60000);
    zaman.stop();
    ASSERT_TRUE(bitti) << "step " << adim << "; main menu: " << qPrintable(anaGirisler.join(QStringLiteral(" | ")))
                       << "; sub-menu: " << qPrintable(altGirisler.join(QStringLiteral(" | ")));

    // Data Operations' menu by keys: back to the main screen, the side menu, Settings, Data
    // Operations, its ⋮ button, and Down through its entries.
    s.geri(QStringLiteral("OgrenciListeEkran"));
    ana = s.bekleEkran(QStringLiteral("AnaEkran"));
    ASSERT_TRUE(ana);
    s.turuAtla();
    // Each key goes by the reader first and reaches the program a moment later: the next waits for it.
    const auto tusBekle = [&](int tus, const std::function<bool()>& sonra) {
        QTest::keyClick(odak(p), Qt::Key(tus));
        return bekle(sonra, 10000);
    };
    const auto sekmeyle = [&](QWidget* hedef) {
        for (int i = 0; hedef && i < 60 && odak(p) != hedef; ++i) {
            QWidget* once = odak(p);
            if (!tusBekle(Qt::Key_Tab, [&] { return odak(p) != once; }))
                return false;
        }
        return hedef && odak(p) == hedef;
    };
    ASSERT_TRUE(sekmeyle(adli(ana, QStringLiteral("menuDugmesi")))) << qPrintable(dokum(p.w()));
    ASSERT_TRUE(tusBekle(Qt::Key_Return, [&] { return adli(ana, QStringLiteral("ayarlar")) != nullptr; }))
        << qPrintable(dokum(p.w()));
    ASSERT_TRUE(sekmeyle(adli(ana, QStringLiteral("ayarlar")))) << qPrintable(dokum(p.w()));
    ASSERT_TRUE(tusBekle(Qt::Key_Return, [&] { return ekran(QStringLiteral("AyarlarEkran")) != nullptr; }));
    QWidget* ayarlar = s.bekleEkran(QStringLiteral("AyarlarEkran"));
    ASSERT_TRUE(ayarlar) << qPrintable(dokum(p.w()));
    ASSERT_TRUE(sekmeyle(adli(ayarlar, QStringLiteral("dataIslemleri")))) << qPrintable(dokum(p.w()));
    ASSERT_TRUE(tusBekle(Qt::Key_Return, [&] { return ekran(QStringLiteral("DataIslemleriEkran")) != nullptr; }));
    QWidget* veri = s.bekleEkran(QStringLiteral("DataIslemleriEkran"));
    ASSERT_TRUE(veri) << qPrintable(dokum(p.w()));
    ASSERT_TRUE(sekmeyle(adli(veri, QStringLiteral("menu")))) << qPrintable(dokum(p.w()));
    QStringList veriGirisler;
    QObject::disconnect(listeYuruyusu);
    QObject::connect(&zaman, &QTimer::timeout, [&] {
        auto* m = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        QAction* a = m ? m->activeAction() : nullptr;
        switch (adim) {
        case 10:
            if (!a)
                return;
            anaMenu = m;
            son = a;
            veriGirisler << a->text();
            basildi = false;
            adim = 11;
            [[fallthrough]];
        case 11:
            if (m != anaMenu || !a)
                return;
            if (a != son) {
                son = a;
                veriGirisler << a->text();
                basildi = false;
            }
            if (basildi)
                return;
            if (a == sonGiris(m)) {
                yazdir("VERI_SON");
                adim = 12;
            } else {
                bas(m, Qt::Key_Down);
            }
            return;
        case 12:
            if (m && isaretVar(QStringLiteral("veriDuyuldu"))) {
                bas(m, Qt::Key_Escape);
                adim = 13;
            }
            return;
        default:
            if (!anaMenu || !anaMenu->isVisible()) {
                adim = 14;
                zaman.stop();
            }
        }
    });
    adim = 10;
    zaman.start(50);
    QTest::keyClick(odak(p), Qt::Key_Return);
    const bool veriBitti = bekle([&] { return adim == 14; }, 60000);
    zaman.stop();
    ASSERT_TRUE(veriBitti) << "step " << adim << "; data operations' menu: " << qPrintable(veriGirisler.join(QStringLiteral(" | ")));
    // The focus is back on the button that opened the menu.
    EXPECT_TRUE(bekle([&] { return odak(p) == adli(veri, QStringLiteral("menu")); }, 10000));

    QFile f(QDir::home().filePath(QStringLiteral("menuler.json")));
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(QJsonDocument(QJsonObject{{QStringLiteral("ana"), QJsonArray::fromStringList(anaGirisler)},
                                      {QStringLiteral("alt"), QJsonArray::fromStringList(altGirisler)},
                                      {QStringLiteral("veri"), QJsonArray::fromStringList(veriGirisler)}})
                .toJson());
    f.close();
    // The reader's last questions are answered before the program ends.
    yazdir("BITTI");
    EXPECT_TRUE(bekle([] { return isaretVar(QStringLiteral("son")); }, 30000));
}

// --- the driver: the stand-in, the reader's session, and the phases in order ---

namespace {

QString dokumDuyulan(const QList<Duyulan>& l)
{
    QStringList s;
    for (const Duyulan& d : l)
        s << QStringLiteral("%1 %2 [%3 '%4'] in [%5 '%6']").arg(d.olay, d.yol, d.rol, d.ad, d.ustRol, d.ustAd);
    return s.join(QLatin1Char('\n'));
}

// A focused entry as a reader hears it: a menu item with the entry's name, in a menu.
const Duyulan* odaklanan(const QList<Duyulan>& l, const QString& giris)
{
    QString ad = giris;
    ad.remove(QLatin1Char('&'));
    for (const Duyulan& d : l)
        if ((d.olay == QLatin1String("Focus") || d.olay == QLatin1String("StateChanged:focused=1")) &&
            d.rol == QLatin1String("menu item") && d.ad == ad)
            return &d;
    return nullptr;
}

} // namespace

TEST(MenuErisimi, EkranOkuyucuMenuVeAltMenuGirisleriniAdlariylaDuyar)
{
    Ortam o(QStringLiteral("MenuErisimiAdim"));
    ASSERT_TRUE(o.baslat());
    OkuyucuOturumu okuyucu;
    ASSERT_TRUE(okuyucu.baslat(o.erisim.adres));
    QString cikti;
    ASSERT_EQ(o.calistir("Hazirlik", QStringLiteral("ev"), &cikti), 0) << qPrintable(cikti);

    const QDir ev(o.klasor.filePath(QStringLiteral("ev")));
    const auto isaretKoy = [&](const QString& ad) {
        QFile f(ev.filePath(ad));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    };
    auto surec = o.baslatAdim("Menuler", QStringLiteral("ev"));
    QString okunan;
    const auto gelince = [&](const char* satir, int ms) {
        return bekle([&] {
            okunan += QString::fromLocal8Bit(surec->readAll());
            return okunan.contains(QLatin1String(satir)) || surec->state() == QProcess::NotRunning;
        }, ms) && okunan.contains(QLatin1String(satir));
    };
    const auto sonuc = [&] {
        bekle([&] { return surec->state() == QProcess::NotRunning; }, 60000);
        if (surec->state() != QProcess::NotRunning) {
            surec->kill();
            surec->waitForFinished();
        }
        QString kalan;
        const int kod = Ortam::sonuc(*surec, &kalan);
        cikti = okunan + kalan;
        return kod;
    };
    if (!gelince("OKUYUCU_BEKLENIYOR", 150000)) {
        ADD_FAILURE() << "the list screen's menu button was not reached\n" << qPrintable((sonuc(), cikti));
        return;
    }
    // The program asks again which events are listened to once a reader has registered.
    const int once = okuyucu.olayListesiSorusu;
    okuyucu.dinlemeyeBasla();
    EXPECT_TRUE(bekle([&] { return okuyucu.olayListesiSorusu > once; }, 15000))
        << "the program did not ask the registry again: " << qPrintable(okuyucu.cagrilar.join(QStringLiteral(", ")));
    isaretKoy(QStringLiteral("okuyucu"));
    const bool altSon = gelince("ALT_SON", 60000);
    bekle([&] { return okuyucu.bekleyenSoru == 0; }, 15000);
    isaretKoy(QStringLiteral("duyuldu"));
    const bool veriSon = altSon && gelince("VERI_SON", 120000);
    bekle([&] { return okuyucu.bekleyenSoru == 0; }, 15000);
    isaretKoy(QStringLiteral("veriDuyuldu"));
    if (veriSon && gelince("BITTI", 30000))
        bekle([&] { return okuyucu.bekleyenSoru == 0; }, 15000);
    isaretKoy(QStringLiteral("son"));
    ASSERT_EQ(sonuc(), 0) << qPrintable(cikti) << "\nheard:\n" << qPrintable(dokumDuyulan(okuyucu.duyulanlar));

    QFile f(ev.filePath(QStringLiteral("menuler.json")));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QJsonObject menuler = QJsonDocument::fromJson(f.readAll()).object();
    const QStringList ana = menuler.value(QStringLiteral("ana")).toVariant().toStringList();
    const QStringList alt = menuler.value(QStringLiteral("alt")).toVariant().toStringList();
    const QStringList veri = menuler.value(QStringLiteral("veri")).toVariant().toStringList();
    ASSERT_GE(ana.size(), 2);
    ASSERT_GE(alt.size(), 2);
    ASSERT_GE(veri.size(), 1);
    const QString heard = dokumDuyulan(okuyucu.duyulanlar);
    // The sub-menu is named after the entry that opens it.
    const QString altAdi = QString(ana.last()).remove(QString::fromUtf8("▸")).trimmed();

    // Each menu is heard as it opens (Qt leaves pop-ups out of the application's children).
    const auto acilan = [&](const QString* ad) {
        return std::any_of(okuyucu.duyulanlar.begin(), okuyucu.duyulanlar.end(), [&](const Duyulan& d) {
            return d.olay == QLatin1String("StateChanged:showing=1") && d.rol == QLatin1String("popup menu") &&
                   (!ad || d.ad == *ad);
        });
    };
    EXPECT_TRUE(acilan(nullptr)) << qPrintable(heard);
    EXPECT_TRUE(acilan(&altAdi)) << "the sub-menu is not heard opening as " << qPrintable(altAdi) << "\nheard:\n"
                                 << qPrintable(heard);
    // Each entry the keys reach is heard by its name, in its menu.
    QList<std::pair<QString, const QString*>> girisler;
    for (const QString& g : ana)
        girisler << std::pair{g, nullptr};
    for (const QString& g : alt)
        girisler << std::pair{g, &altAdi};
    // Data Operations' menu too.
    for (const QString& g : veri)
        girisler << std::pair{g, nullptr};
    for (const auto& [giris, menuAdi] : girisler) {
        const Duyulan* d = odaklanan(okuyucu.duyulanlar, giris);
        EXPECT_TRUE(d) << "not heard as a focused menu item: " << qPrintable(giris) << "\nheard:\n" << qPrintable(heard);
        if (!d)
            continue;
        EXPECT_EQ(d->ustRol, QStringLiteral("popup menu")) << qPrintable(giris);
        if (menuAdi) {
            EXPECT_EQ(d->ustAd, *menuAdi) << qPrintable(giris);
        }
    }
}

#include "menu_erisim_test.moc"
