/*
 * Adds a group row to the form built by the base screen and ties it to the controller in both
 * directions. Combo rows stand in the same order as the controller's choices, so a row number
 * serves directly as the chosen index.
 */
#include "morvena/view/kazanim/kazanim_edit_ekran.h"

#include "morvena/core/dil.h"

#include <QComboBox>
#include <QHBoxLayout>

KazanimEditEkran::KazanimEditEkran(QWidget* ebeveyn) : AdEditEkran(ebeveyn)
{
    const QString grupAd = Dil::inst().kazanimGrup();
    auto* satir = new QWidget;
    auto* ss = new QHBoxLayout(satir);
    ss->setContentsMargins(0, 0, 0, 0);
    _grup = new QComboBox(satir);
    _grup->setObjectName(QStringLiteral("grup"));
    _grup->setAccessibleName(grupAd);
    _grup->setToolTip(grupAd);
    _grup->setFocusPolicy(Qt::StrongFocus);
    _grup->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    _grup->setMinimumContentsLength(20);
    _grupEkle = ekran_parcalari::ikonDugme(QStringLiteral("+"), DilGenel::inst().itemEkle(grupAd), [this] {
        auto t = _c->onKazanimGrupEkle();
        Q_UNUSED(t);
    }, satir);
    _grupEkle->setObjectName(QStringLiteral("grupEkle"));
    ss->addWidget(_grup, 1);
    ss->addWidget(_grupEkle);
    auto* etiket = new QLabel(grupAd);
    etiket->setBuddy(_grup);
    _form->addWidget(etiket);
    _form->addWidget(satir);

    _c->grupSurumu.bagla(_grup, [this](int) {
        // Refilling changes the current row several times; the blocker keeps those steps from
        // being signalled. The chosen index is applied again at the end because clearing loses it.
        const QSignalBlocker b(_grup);
        _grup->clear();
        for (const KazanimGrupEntity& g : _c->gruplar)
            _grup->addItem(g.c);
        _grup->setCurrentIndex(_c->seciliGrupIndeks());
    });
    _c->seciliGrupIndeks.bagla(_grup, [this](int i) {
        const QSignalBlocker b(_grup);
        // The index may arrive before the refilled list does; one past the end shows no choice
        // until the refill applies it again.
        _grup->setCurrentIndex(i < _grup->count() ? i : -1);
    });
    // Unlike a change of the current index, activated is sent only for a choice made by the user,
    // so updates from the controller do not come back as choices.
    connect(_grup, &QComboBox::activated, this, [this](int i) { _c->onGrupSecildi(i); });
}
