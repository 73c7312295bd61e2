/*
 * Builds the per-exam report menu from the controller's entry list and hands user choices back to
 * that controller. The screen holds no report logic: the title and busy state come from the
 * controller's observables, a chosen row passes its number to the controller, and the popup action
 * starts the change of exam.
 */
#include "morvena/view/rapor/sinav/sinav_rapor_ekran.h"

#include "arayuz/ayar/dil/dil_genel.h"
#include "arayuz/motor/navigasyon.h"
#include "arayuz/widget/ikonlar.h"
#include "arayuz/widget/rapor/view/rapor_ekran.h"
#include "morvena/core/dil.h"

#include <QMenu>
#include <QToolButton>

void SinavRaporEkran::kaydet()
{
    Navigasyon::instance().kaydet(rota, [] { return new SinavRaporEkran; });
    RaporEkran::rotalariKaydet();
}

SinavRaporEkran::SinavRaporEkran(QWidget* ebeveyn) : RaporMenuEkranBase(ebeveyn)
{
    setObjectName(QStringLiteral("sinavRaporEkran"));
    _c = controllerAta(std::make_unique<SinavRaporController>());
    SinavRaporController* c = _c;

    const QString degistir = DilGenel::inst().itemDegistir(Dil::inst().sinav());
    auto* menuDugme = new QToolButton;
    menuDugme->setObjectName(QStringLiteral("menu"));
    menuDugme->setText(QStringLiteral("⋮"));
    menuDugme->setAutoRaise(true);
    menuDugme->setStyleSheet(QStringLiteral("color: white;"));
    menuDugme->setFocusPolicy(Qt::StrongFocus);
    menuDugme->setToolTip(degistir);
    menuDugme->setAccessibleName(degistir);
    menuDugme->setPopupMode(QToolButton::InstantPopup);
    // The button does not take ownership in setMenu, so the menu is parented to it here and is
    // deleted with it.
    auto* menu = new QMenu(menuDugme);
    QAction* eylem = menu->addAction(degistir, this, [c] {
        auto t = c->sinaviDegistir();
        // The task is dropped unawaited; a QCoro coroutine starts at the call and runs on without
        // its task object.
        Q_UNUSED(t);
    });
    eylem->setData(1);
    menuDugme->setMenu(menu);

    std::vector<RaporMenuSatir> satirlar;
    // Frame titles and texts are evaluated once here, so the rows keep the wording of the moment
    // the screen is built.
    for (const SinavRaporGiris& giris : SinavRaporController::girisler())
        satirlar.push_back({giris.no, giris.cerceve(), giris.metin(), Ikonlar::sembol(QStringLiteral("▤"))});
    const RaporMenuStil stil{0, std::nullopt, QString()};
    _menuKur(c->baslik, c->yukleniyor, {menuDugme}, satirlar, stil, [c](int no) {
        auto t = c->ac(no);
        Q_UNUSED(t);
    });
}
