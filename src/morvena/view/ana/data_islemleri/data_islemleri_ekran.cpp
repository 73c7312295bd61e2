/*
 * Builds the data operations screen as a thin layer over its controller. The constructor creates
 * the controller first, because the menu action, the rows and the frame all take something from
 * it. Taps then go straight to a controller method, while `isBusy` comes back through the overlay
 * that `ekranIskeletiKur` binds.
 */
#include "morvena/view/ana/data_islemleri/data_islemleri_ekran.h"

#include "morvena/view/ana/data_islemleri/data_islemleri_controller.h"
#include "morvena/view/ana/data_islemleri/ekran_iskeleti.h"
#include "morvena/view/ana/data_islemleri/islem_satiri.h"

#include "arayuz/ayar/dil/dil_genel.h"

#include <QMenu>
#include <QToolButton>

#include <qcoro/qcorotask.h>

DataIslemleriEkran::DataIslemleriEkran(QWidget* ebeveyn) : EkranBase(ebeveyn)
{
    // Ownership goes to `controllerAta` with the `unique_ptr`; `_c` is only a plain pointer to the
    // same object and must not be deleted here.
    _c = controllerAta(std::make_unique<DataIslemleriController>());
    auto* c = _c;
    const DilGenel& dil = DilGenel::inst();

    auto* menuDugme = new QToolButton(this);
    menuDugme->setObjectName(QStringLiteral("menu"));
    menuDugme->setText(QStringLiteral("⋮"));
    menuDugme->setToolTip(dil.menuyuAc());
    menuDugme->setAccessibleName(dil.menuyuAc());
    menuDugme->setFocusPolicy(Qt::StrongFocus);
    menuDugme->setPopupMode(QToolButton::InstantPopup);
    menuDugme->setAutoRaise(true);
    menuDugme->setStyleSheet(QStringLiteral("QToolButton { color: white; font-size: 20px; border: none; }"
                                            "QToolButton::menu-indicator { image: none; }"));
    auto* menu = new QMenu(menuDugme);
    QAction* yukseltme = menu->addAction(dil.yukseltmeYedeginiGeriYukle());
    yukseltme->setObjectName(QStringLiteral("yukseltmeYedeginiGeriYukle"));
    // The empty callback drops the result: the coroutine reports its own outcome, and `this` only
    // bounds how long the callback may be called.
    connect(yukseltme, &QAction::triggered, this, [this, c] { QCoro::connect(c->yukseltmeYedeginiGeriYukle(), this, [] {}); });
    menuDugme->setMenu(menu);

    auto* drive = new IslemSatiri(dil.googleDriveYedekleme(), dil.googleDriveYedeklemeAciklama(),
                                  [c] { c->googleDriveYedeklemeAc(); }, this);
    drive->setObjectName(QStringLiteral("googleDriveYedekleme"));
    auto* manuel = new IslemSatiri(dil.manuelYedekleme(), dil.manuelYedeklemeAciklama(), [c] { c->manuelYedeklemeAc(); }, this);
    manuel->setObjectName(QStringLiteral("manuelYedekleme"));
    auto* sil = new IslemSatiri(dil.tumVerileriSil(), dil.tumDatalariSilAciklama(),
                                [this, c] { QCoro::connect(c->tumVerileriSil(), this, [] {}); }, this);
    sil->setObjectName(QStringLiteral("tumVerileriSil"));

    // List order is the order on screen, with the dividers as ordinary entries, so a new row needs
    // its own divider beside it.
    ekranIskeletiKur(this, dil.dataIslemleri(), QList<QWidget*>{drive, ayiriciCizgi(this), manuel, ayiriciCizgi(this), sil}, c->isBusy,
                     QList<QWidget*>{menuDugme});
}
