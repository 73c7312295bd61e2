/*
 * Builds report menu pages from a flat list of rows. _menuKur lays out the bar, the titled
 * sections and the busy overlay, and returns the row buttons in input order. _karsilastirmaMenuKur
 * converts comparison entries into such rows, starts them disabled and uses the returned buttons
 * to enable them when the controller reports the load. The observables, the controller and the
 * entry list are held by reference or pointer in the callbacks, so they have to outlive the
 * screen's use of them.
 */
#include "morvena/view/rapor/sinavlar/menu/rapor_menu_ekran_base.h"

#include "arayuz/ayar/dil/dil_genel.h"
#include "arayuz/motor/navigasyon.h"
#include "arayuz/widget/ikonlar.h"
#include "arayuz/widget/kucuk_kontroller.h"
#include "arayuz/widget/menu_satir_dugmesi.h"
#include "arayuz/widget/liste_parcalari.h"
#include "arayuz/widget/tema.h"
#include "morvena/view/rapor/sinavlar/menu/karsilastirma_rapor_controller.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>

std::vector<QPushButton*> RaporMenuEkranBase::_menuKur(Gozlenebilir<QString>& baslikDegeri, Gozlenebilir<bool>& yukleniyor,
                                                       QList<QWidget*> eylemler,
                                                       const std::vector<RaporMenuSatir>& satirlar,
                                                       const RaporMenuStil& stil, std::function<void(int)> ac)
{
    const DilGenel& genel = DilGenel::inst();

    auto* geri = new QToolButton;
    geri->setObjectName(QStringLiteral("geri"));
    geri->setAutoRaise(true);
    geri->setIcon(QIcon(WidgetTema::boyaliIkon(Ikonlar::geri(), Qt::white)));
    geri->setIconSize({24, 24});
    geri->setFocusPolicy(Qt::StrongFocus);
    geri->setToolTip(genel.geri());
    geri->setAccessibleName(genel.geri());
    connect(geri, &QToolButton::clicked, this, [] {
        Navigasyon::instance().overlaylariKapat();
        Navigasyon::instance().pop();
    });

    auto* baslik = new QLabel;
    baslik->setObjectName(QStringLiteral("baslik"));
    // Plain text keeps Qt from reading a title that looks like markup as rich text.
    baslik->setTextFormat(Qt::PlainText);
    baslik->setStyleSheet(QStringLiteral("color: white;"));
    baslikDegeri.bagla(baslik, [baslik](const QString& m) { baslik->setText(m); });

    AppBarOzel::Secenek secenek;
    secenek.leading = geri;
    secenek.actions = std::move(eylemler);
    auto* sutun = new QVBoxLayout(this);
    sutun->setContentsMargins(0, 0, 0, 0);
    sutun->addWidget(new AppBarOzel(baslik, secenek, this));

    auto* kaydirma = new QScrollArea(this);
    kaydirma->setWidgetResizable(true);
    // No stop of its own for Tab: it scrolls to the control that has the focus.
    kaydirma->setFocusPolicy(Qt::NoFocus);
    auto* govde = new QWidget;
    auto* govdeSutun = new QVBoxLayout(govde);
    // A list of pairs rather than a map, so sections keep the order in which the rows first name
    // them. Rows titled A, B, A give two sections, with the third row placed in A under the first.
    std::vector<std::pair<QString, QVBoxLayout*>> cerceveler;
    std::vector<QPushButton*> dugmeler;
    for (const RaporMenuSatir& giris : satirlar) {
        auto bulunan = std::find_if(cerceveler.begin(), cerceveler.end(),
                                    [&](const auto& p) { return p.first == giris.cerceve; });
        QVBoxLayout* liste = nullptr;
        if (bulunan == cerceveler.end()) {
            auto* icerik = new QWidget;
            liste = new QVBoxLayout(icerik);
            liste->setContentsMargins(0, 0, 0, stil.bolumAltBosluk);
            liste->setSpacing(0);
            govdeSutun->addWidget(new Cerceve(giris.cerceve, icerik, nullptr, false, govde));
            cerceveler.emplace_back(giris.cerceve, liste);
        } else {
            liste = bulunan->second;
            // A separator is added only when the section already has a row, so none stands above
            // the first one.
            auto* ayrac = new QFrame;
            ayrac->setFrameShape(QFrame::HLine);
            ayrac->setFrameShadow(QFrame::Plain);
            liste->addWidget(ayrac);
        }
        auto* satir = new MenuSatirDugmesi(giris.ikon, stil.ikonBoyu, giris.metin);
        satir->setObjectName(QStringLiteral("giris_%1").arg(giris.no));
        // The section title is read out before the text, which tells apart rows with the same text
        // in different sections.
        satir->setAccessibleName(giris.cerceve + QLatin1Char(' ') + giris.metin);
        satir->setStyleSheet(stil.satirStili);
        // Rows disabled here stay so until the caller enables them through the returned buttons.
        if (!stil.satirlarEtkin)
            satir->setEnabled(false);
        // The number is copied because the handler runs long after the loop, when the reference to
        // the row may no longer be valid.
        const int no = giris.no;
        connect(satir, &QPushButton::clicked, this, [ac, no] { ac(no); });
        liste->addWidget(satir);
        dugmeler.push_back(satir);
    }
    govdeSutun->addStretch(1);
    kaydirma->setWidget(govde);
    sutun->addWidget(kaydirma, 1);

    // The overlay is in no layout: resizeEvent gives it its size, and raise puts it above the bar
    // and the scroll area created earlier.
    _loader = new Loader(this);
    _loader->bagla(yukleniyor, nullptr, true, [&yukleniyor] { yukleniyor.set(false); });
    _loader->raise();
    return dugmeler;
}

void RaporMenuEkranBase::_karsilastirmaMenuKur(KarsilastirmaRaporController* c,
                                               const std::vector<KarsilastirmaRaporGiris>& girisler)
{
    std::vector<RaporMenuSatir> satirlar;
    // Titles and texts are evaluated once, here, so the rows keep the wording they had when the
    // page was built.
    for (const KarsilastirmaRaporGiris& giris : girisler)
        satirlar.push_back({giris.no, giris.cerceve(), giris.metin(),
                            QIcon(WidgetTema::boyaliIkon(Ikonlar::sembol(giris.ikon), WidgetTema::ikincil()))});
    const RaporMenuStil stil{9, QSize(24, 24), QStringLiteral("font-size: 18pt;"), false};
    const std::vector<QPushButton*> dugmeler = _menuKur(c->baslik, c->yukleniyor, {}, satirlar, stil, [c, &girisler](int no) {
        // The search does not stop at the first match, so numbers have to be unique within a menu
        // for one press to open one report.
        for (const KarsilastirmaRaporGiris& g : girisler)
            if (g.no == no)
                c->ac(g);
    });
    // An entry opens its report once the comparison is loaded.
    std::vector<std::pair<QPushButton*, bool>> acanlar;
    // Pairs button and entry by index, which holds because _menuKur returns one button per row in
    // the same order. An entry without a report is stored as false and stays disabled after the
    // load.
    for (size_t i = 0; i < dugmeler.size(); ++i)
        acanlar.emplace_back(dugmeler[i], bool(girisler[i].olustur));
    c->isYuklendi.bagla(this, [acanlar](bool yuklendi) {
        for (const auto& [satir, acar] : acanlar)
            satir->setEnabled(yuklendi && acar);
    });
}

void RaporMenuEkranBase::resizeEvent(QResizeEvent* olay)
{
    EkranBase::resizeEvent(olay);
    // Needs the overlay to exist, so the menu has to be built before the screen gets its first
    // resize event, which Qt sends at the latest when it is shown.
    _loader->setGeometry(rect());
}
