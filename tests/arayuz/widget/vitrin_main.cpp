// A window holding each shared control, for
// looking at them under a real display: `widget_vitrini` (light) or `widget_vitrini koyu` (dark).

#include "arayuz/ayar/ayar_servis.h"
#include "arayuz/ayar/dil/dil_genel.h"
#include "arayuz/ayar/genel_ayar.h"
#include "arayuz/widget/ayar/ayar_widgetlari.h"
#include "arayuz/widget/ayar/genel/genel_ayar_widgetlari.h"
#include "arayuz/widget/ayar/ozel/ozel_ayar_widgetlari.h"
#include "arayuz/widget/dialog/renk_dialog.h"
#include "arayuz/widget/ikonlar.h"
#include "arayuz/widget/kucuk_kontroller.h"
#include "arayuz/widget/liste_parcalari.h"
#include "destek/test_ayar_ortami.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QTabBar>
#include <QVBoxLayout>

namespace {
// Builds the colours for one theme. The highlight is the same in both, and the light branch leaves
// Button and ButtonText at Qt's defaults. The hex values carry no alpha; QColor ignores it for a
// plain RGB number, so they come out opaque.
QPalette palet(bool koyu)
{
    QPalette p;
    const QColor ana(0x295ACD);
    if (koyu) {
        p.setColor(QPalette::Window, QColor(0x121212));
        p.setColor(QPalette::Base, QColor(0x1E1E1E));
        p.setColor(QPalette::WindowText, Qt::white);
        p.setColor(QPalette::Text, Qt::white);
        p.setColor(QPalette::Button, QColor(0x2A2A2A));
        p.setColor(QPalette::ButtonText, Qt::white);
        p.setColor(QPalette::PlaceholderText, QColor(0xAAAAAA));
    } else {
        p.setColor(QPalette::Window, QColor(0xF5F4FB));
        p.setColor(QPalette::Base, Qt::white);
        p.setColor(QPalette::WindowText, Qt::black);
        p.setColor(QPalette::Text, Qt::black);
        p.setColor(QPalette::PlaceholderText, QColor(0x757575));
    }
    p.setColor(QPalette::Highlight, ana);
    return p;
}

// Builds the whole column of controls and returns it without a parent, so the caller must delete
// it. Widgets placed in the layout become children of `kap` and go with it. `arama` and `mesgul`
// come from the caller and are handed on to the search bar and the loader; keep them alive as long
// as the column.
QWidget* sutun(bool koyu, Gozlenebilir<bool>& arama, Gozlenebilir<bool>& mesgul)
{
    // Theme and application palette are set before the first control is created, so one that reads
    // them in its constructor already finds the chosen theme.
    GenelAyar::inst().ayarServis().setTema(koyu ? 2 : 1);
    QApplication::setPalette(palet(koyu));
    auto* kap = new QWidget;
    kap->setAutoFillBackground(true);
    kap->setPalette(palet(koyu));
    auto* d = new QVBoxLayout(kap);
    d->setSpacing(6);

    d->addWidget(new AppBarArama({}, new QLabel(koyu ? "Öğrenciler (koyu)" : "Öğrenciler (açık)"), arama,
                                 {.actions = {new QLabel("⋮")}}));
    auto* sekmeler = new QTabBar;
    sekmeler->addTab("TABLO");
    sekmeler->addTab("GRAFİK");
    d->addWidget(new AppBarOzel(new QLabel("Rapor"), {.tabBar = sekmeler}));

    // The rows differ in selection and in `gorunum`: false for those labelled modern, true for the
    // one labelled classic.
    d->addWidget(new Item(new QLabel("  Ayşe Yılmaz — 9-A, 112 (seçili, modern)"), true, {.gorunum = false}));
    d->addWidget(new Item(new QLabel("  Mehmet Kaya — 9-B, 87 (modern)"), false, {.gorunum = false, .yukseltilmis = true}));
    d->addWidget(new Item(new QLabel("  Zeynep Demir — 10-A (seçili, klasik)"), true, {.gorunum = true}));
    auto* rtl = new Item(new QLabel("  علي — ١٠ (sağdan sola)"), true, {.gorunum = false});
    // Set on this row alone; its child label inherits the direction, while the rest of the column
    // keeps its own.
    rtl->setLayoutDirection(Qt::RightToLeft);
    d->addWidget(rtl);

    auto* ayarlar = new QWidget;
    auto* a = new QVBoxLayout(ayarlar);
    a->setContentsMargins(0, 0, 0, 0);
    a->addWidget(new SwitchAyarWidget(true, "Sesli bildirim", {}, {.altBaslik = "Okutma sonrası ses", .icon = Ikonlar::muzikNotasi()}));
    a->addWidget(new CheckboxAyarWidget(false, "Boş cevapları göster", {}));
    // The initial string "2,5" matches the values given for Ad and No; 7, for Sınıf, is not in it.
    a->addWidget(new CheckboxListAyarWidget("2,5", {AdDeger("Ad", 2), AdDeger("No", 5), AdDeger("Sınıf", 7)},
                                            "Gizlenecek alanlar", {}));
    a->addWidget(new TemaGorunumAyarWidget);
    a->addWidget(new SayiSistemiAyarWidget);
    a->addWidget(new SiralamaYonTypeWidget(0, {}));
    a->addWidget(new AdetWidget(5, "Bekleme süresi", DilGenel::inst().saniye(), {}, 1, 10, 9));
    a->addWidget(new TelefonUzunlukAyarWidget);
    d->addWidget(new Cerceve("Ayarlar", ayarlar));

    // make_shared cannot forward designated initialisers, so a temporary SecimGrup is built first
    // and moved into the shared one. One of its two items starts true and the other false, which
    // shows a mixed group.
    auto g = std::make_shared<SecimGrup>(SecimGrup{.genisletildi = true, .baslik = "9-A",
                                                   .items = {{true, "Ayşe", 1}, {false, "Mehmet", 2}}});
    d->addWidget(new SecimGrupWidget(g, {}));

    auto* alt = new QWidget;
    auto* s = new QHBoxLayout(alt);
    s->addWidget(new DaireselResim({}, 55, 21));
    s->addWidget(new DekoratifDugme(new QLabel("<font color=white>Sınavlar</font>"), {}, {KoseBorder::solUst, KoseBorder::sagAlt}, 18, {12, 8, 12, 8}));
    s->addWidget(new VurguluYazi("Morvena", 25, 3, QColor(0x295ACD)));
    s->addWidget(new RenkIzgara(QColor(0x4CAF50)));
    d->addWidget(alt);
    d->addWidget(new OvalButon("Giriş Yap", {}));

    // The busy overlay over a small panel.
    auto* panel = new QLabel("Liste");
    // A label alone would be only as tall as its text, leaving the overlay little room for its
    // message and cancel control.
    panel->setMinimumHeight(120);
    panel->setAlignment(Qt::AlignCenter);
    // The loader is given the panel it covers; only the panel itself is added to the layout.
    auto* loader = new Loader(panel);
    loader->bagla(mesgul);
    loader->ayarla({.gorunur = true, .mesaj = "12/40", .iptalGoster = true});
    d->addWidget(panel);
    // Takes up the spare height, so the controls stay together at the top instead of spreading
    // out.
    d->addStretch();
    return kap;
}
}

int main(int argc, char** argv)
{
    // Qt needs the application object before any widget exists, so it is the first thing created
    // here.
    QApplication uygulama(argc, argv);
    TestAyarOrtami ortam;
    // The catalogue must be loaded before `sutun` runs, because that reads the text for seconds
    // while building.
    QCoro::waitFor(DilGenel::inst()._diliYukle(QStringLiteral("tr")));
    // The theme is application-wide: one theme per run ("koyu" for the dark one).
    const bool koyu = argc > 1 && QString::fromLocal8Bit(argv[1]) == QStringLiteral("koyu");
    // The search flag follows the theme: false in the light run, true in the dark one, so the two
    // runs show different states of the bar. The busy flag starts true in both, to have the
    // overlay on view.
    Gozlenebilir<bool> arama(koyu), mesgul(true);
    QWidget* pencere = sutun(koyu, arama, mesgul);
    pencere->setWindowTitle(QStringLiteral("Morvena — ortak kontroller"));
    pencere->resize(640, 1040);
    pencere->show();
    const int sonuc = uygulama.exec();
    // Deleted by hand so that the window goes before the observables, the settings environment and
    // the QApplication, which are destroyed when main returns.
    delete pencere;
    return sonuc;
}
