/*
 * Builds the screen on which the user picks a report menu: an app bar with a back button above a
 * scrolling, framed column of rows. The rows come from the controller's static entry list, and
 * everything is laid out once in the constructor. A click finds its entry again by number and
 * passes it to the controller, which replaces this screen with the menu.
 */
#include "morvena/view/rapor/rapor_liste_ekran.h"

#include "arayuz/ayar/dil/dil_genel.h"
#include "arayuz/motor/navigasyon.h"
#include "arayuz/widget/ikonlar.h"
#include "arayuz/widget/kucuk_kontroller.h"
#include "arayuz/widget/menu_satir_dugmesi.h"
#include "arayuz/widget/liste_parcalari.h"
#include "arayuz/widget/tema.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

void RaporListeEkran::kaydet()
{
    Navigasyon::instance().kaydet(rota, [] { return new RaporListeEkran; });
}

RaporListeEkran::RaporListeEkran(QWidget* ebeveyn) : EkranBase(ebeveyn)
{
    setObjectName(QStringLiteral("raporListeEkran"));
    _c = controllerAta(std::make_unique<RaporListeController>());
    // A local copy lets the click handlers capture the pointer itself; the controller stays owned
    // by the screen base.
    RaporListeController* c = _c;
    const DilGenel& genel = DilGenel::inst();

    auto* geri = new QToolButton;
    geri->setObjectName(QStringLiteral("geri"));
    geri->setAutoRaise(true);
    geri->setIcon(QIcon(WidgetTema::boyaliIkon(Ikonlar::geri(), Qt::white)));
    geri->setIconSize({24, 24});
    geri->setFocusPolicy(Qt::StrongFocus);
    geri->setToolTip(genel.geri());
    geri->setAccessibleName(genel.geri());
    // Overlays are closed first, so none is left open over the screen that the pop brings back.
    connect(geri, &QToolButton::clicked, this, [] {
        Navigasyon::instance().overlaylariKapat();
        Navigasyon::instance().pop();
    });
    auto* baslik = new QLabel(genel.itemSec(genel.rapor()));
    baslik->setObjectName(QStringLiteral("baslik"));
    baslik->setTextFormat(Qt::PlainText);
    baslik->setStyleSheet(QStringLiteral("color: white;"));
    AppBarOzel::Secenek secenek;
    secenek.leading = geri;
    auto* sutun = new QVBoxLayout(this);
    sutun->setContentsMargins(0, 0, 0, 0);
    sutun->addWidget(new AppBarOzel(baslik, secenek, this));

    auto* kaydirma = new QScrollArea(this);
    // Its controls are the Tab stops; the area itself is none.
    kaydirma->setFocusPolicy(Qt::NoFocus);
    // Lets the body follow the viewport's width; otherwise it would keep its own size and the rows
    // would not stretch.
    kaydirma->setWidgetResizable(true);
    auto* govde = new QWidget;
    auto* govdeSutun = new QVBoxLayout(govde);
    auto* icerik = new QWidget;
    auto* liste = new QVBoxLayout(icerik);
    liste->setContentsMargins(0, 0, 0, 9);
    liste->setSpacing(0);
    for (const RaporListeGiris& giris : RaporListeController::girisler()) {
        // Numbers start at 1, so the first row gets no line above it and three entries get two
        // dividers.
        if (giris.no > 1) {
            auto* ayrac = new QFrame;
            ayrac->setFrameShape(QFrame::HLine);
            ayrac->setFrameShadow(QFrame::Plain);
            liste->addWidget(ayrac);
        }
        // The text functions are called here once, so a row keeps the language that was set when
        // the screen was built.
        const QString metin = giris.baslik();
        const QString aciklama = giris.aciklama();
        // Title and its one-line description in one focusable row.
        auto* satir = new MenuSatirDugmesi(QIcon(WidgetTema::boyaliIkon(Ikonlar::sembol(giris.ikon), WidgetTema::ikincil())),
                                           QSize(24, 24), metin, aciklama);
        satir->setObjectName(QStringLiteral("giris_%1").arg(giris.no));
        satir->setAccessibleDescription(aciklama);
        satir->setToolTip(aciklama);
        satir->setStyleSheet(QStringLiteral("font-size: 18pt;"));
        // Checked only while building: a menu registered later stays disabled until the list is
        // opened again.
        satir->setEnabled(RaporListeController::isAcilir(giris));
        const int no = giris.no;
        connect(satir, &QPushButton::clicked, this, [c, no] {
            for (const RaporListeGiris& g : RaporListeController::girisler())
                if (g.no == no) {
                    // This call pops the screen and releases the controller, so the handler must
                    // return at once and touch neither afterwards.
                    c->ac(g);
                    return;
                }
        });
        liste->addWidget(satir);
    }
    govdeSutun->addWidget(new Cerceve(genel.raporlar(), icerik, nullptr, false, govde));
    // The stretch takes up spare height, which keeps the frame at the top on tall windows.
    govdeSutun->addStretch(1);
    kaydirma->setWidget(govde);
    sutun->addWidget(kaydirma, 1);
}
