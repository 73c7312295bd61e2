/*
 * Lays out the shared frame of the backup screens: a title bar on top, a scrolling card with the
 * caller's rows below it, and a loader tied to the caller's busy flag.
 */
#include "morvena/view/ana/data_islemleri/ekran_iskeleti.h"

#include "arayuz/motor/ekran_base.h"
#include "arayuz/widget/kucuk_kontroller.h"
#include "arayuz/widget/liste_parcalari.h"

#include <QFrame>
#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

void ekranIskeletiKur(EkranBase* ekran, const QString& baslik, const QList<QWidget*>& satirlar,
                      Gozlenebilir<bool>& mesgul, const QList<QWidget*>& eylemler)
{
    auto* sutun = new QVBoxLayout(ekran);
    sutun->setContentsMargins(0, 0, 0, 0);
    auto* baslikYazi = new QLabel(baslik);
    baslikYazi->setObjectName(QStringLiteral("ekranBasligi"));
    baslikYazi->setStyleSheet(QStringLiteral("color: white; font-size: 18px;"));
    AppBarOzel::Secenek s;
    s.actions = eylemler;
    sutun->addWidget(new AppBarOzel(baslikYazi, s, ekran));

    auto* kart = new QWidget;
    auto* kartSutun = new QVBoxLayout(kart);
    // Adding a row to the layout reparents it to the card, so the card owns the rows from here on,
    // whichever parent they were made with.
    for (QWidget* w : satirlar)
        kartSutun->addWidget(w);
    auto* kaydirma = new QScrollArea(ekran);
    // Its controls are the Tab stops; the area itself is none.
    kaydirma->setFocusPolicy(Qt::NoFocus);
    // Lets the body follow the width of the viewport instead of staying at its size hint.
    kaydirma->setWidgetResizable(true);
    kaydirma->setFrameShape(QFrame::NoFrame);
    auto* govde = new QWidget;
    auto* govdeSutun = new QVBoxLayout(govde);
    govdeSutun->addWidget(new Cerceve(QString(), kart, nullptr, false, govde));
    // Takes up the spare height, so a short card stays at the top.
    govdeSutun->addStretch();
    kaydirma->setWidget(govde);
    sutun->addWidget(kaydirma, 1);

    // Kept out of the layout and created last, so it takes no space from the column and stacks
    // above the earlier children of the screen.
    auto* yukleniyor = new Loader(ekran);
    yukleniyor->bagla(mesgul);
}
