/*
 * Shows the edited translations and the shipped languages as two cards, and the settings row that
 * leads to them. The constructor builds the widgets first and then binds them to the controller's
 * observables, whose changes redraw the cards through duzenlenenleriCiz and standartlariCiz.
 * Clicks go the other way: they call the controller, and the marks move when its state changes.
 * Routes for the three language screens are registered at the end.
 */
#include "arayuz/ayar/dil/dil_ayar_ekrani.h"

#include "arayuz/ayar/dil/dil_arama_basligi.h"
#include "arayuz/ayar/dil/dil_duzenle_ekran.h"
#include "arayuz/ayar/dil/dil_genel.h"
#include "arayuz/ayar/dil/duzenlenen/dil_secim_ekran.h"
#include "arayuz/ayar/genel_ayar.h"
#include "arayuz/motor/navigasyon.h"
#include "arayuz/widget/erisim.h"
#include "arayuz/widget/ikonlar.h"
#include "arayuz/widget/kucuk_kontroller.h"

#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
const QColor isaretRengi(0x2e, 0x7d, 0x32);

// The item is created without a list; the caller hands it to one with addItem, which takes
// ownership.
QListWidgetItem* satirYap(const DilData& dil, bool isaretli)
{
    auto* satir = new QListWidgetItem(dil.ingilizceAd.isEmpty() ? dil.gosterimAd() : dil.gosterimAd() + QLatin1Char('\n') + dil.ingilizceAd);
    if (isaretli) {
        satir->setIcon(Ikonlar::onayDairesi());
        satir->setForeground(isaretRengi);
        satir->setBackground(QColor(0xe8, 0xf5, 0xe9));
    }
    return satir;
}
}

DilAyarEkrani::DilAyarEkrani(QWidget* ebeveyn) : EkranBase(ebeveyn)
{
    _c = controllerAta(std::make_unique<DilAyarController>());
    const DilGenel& g = DilGenel::inst();

    auto* kok = new QVBoxLayout(this);
    _arama = dilAramaBasligiKur(this, kok, g.dilAyarlari(), _c->aramaModu, [this](const QString& t) { _c->onAra(t); },
                                false)
                 .arama;

    auto* duzenlenenKart = new QGroupBox;
    auto* dk = new QVBoxLayout(duzenlenenKart);
    auto* dkUst = new QHBoxLayout;
    dkUst->addWidget(new QLabel(g.duzenledigimDiller()), 1);
    auto* ekle = new QPushButton(g.ekle());
    ekle->setFlat(true);
    dkUst->addWidget(ekle);
    dk->addLayout(dkUst);
    _bos = new QLabel;
    dk->addWidget(_bos);
    // Rows of their own, not widgets inside list items: a redraw lets the old rows go later in
    // the loop instead of destroying them under the accessibility layer.
    _duzenlenen = new QWidget;
    auto* satirlar = new QVBoxLayout(_duzenlenen);
    satirlar->setContentsMargins(0, 0, 0, 0);
    auto* duzenlenenKaydirma = new QScrollArea;
    // Its rows are the Tab stops; the area itself is none.
    duzenlenenKaydirma->setFocusPolicy(Qt::NoFocus);
    duzenlenenKaydirma->setWidgetResizable(true);
    duzenlenenKaydirma->setFrameShape(QFrame::NoFrame);
    // Caps the upper card: beyond 220 pixels its rows scroll, and the shipped languages, added
    // with stretch 1, get the remaining height.
    duzenlenenKaydirma->setMaximumHeight(220);
    duzenlenenKaydirma->setWidget(_duzenlenen);
    dk->addWidget(duzenlenenKaydirma);
    kok->addWidget(duzenlenenKart);

    auto* standartKart = new QGroupBox(g.standartDiller());
    auto* sk = new QVBoxLayout(standartKart);
    _standart = new QListWidget;
    sk->addWidget(_standart);
    kok->addWidget(standartKart, 1);

    connect(ekle, &QPushButton::clicked, this, [this] { _c->onDuzenlenecekDilEkle(); });

    _c->duzenlenenler.bagla(this, [this](const auto&) { duzenlenenleriCiz(); });
    _c->gosterilenler.bagla(this, [this](const auto&) { standartlariCiz(); });
    // A new choice can move the mark from one card to the other, so both are redrawn.
    _c->mevcut.bagla(this, [this](const auto&) {
        duzenlenenleriCiz();
        standartlariCiz();
    });

    // A row number is also an index into gosterilenler, since standartlariCiz adds the rows in
    // that order. The bounds check covers -1, which QListWidget::row gives for an item it does not
    // hold.
    const auto standartSec = [this](int i) {
        if (i >= 0 && size_t(i) < _c->gosterilenler.size())
            _c->setDil(_c->gosterilenler[size_t(i)], false);
    };
    // The item is turned into its number before setDil runs: the choice can lead to a redraw, and
    // clear() deletes the item.
    connect(_standart, &QListWidget::itemClicked, this,
            [this, standartSec](QListWidgetItem* satir) { standartSec(_standart->row(satir)); });
    Erisim::satirlariEtkinlestir(_standart, standartSec);
    _standart->setAccessibleName(g.standartDiller());
}

// Rebuilds the upper card from the controller's list. It relies on the constructor having given
// _duzenlenen a QVBoxLayout and placed it in the scroll area.
void DilAyarEkrani::duzenlenenleriCiz()
{
    const DilGenel& g = DilGenel::inst();
    auto* satirlar = static_cast<QVBoxLayout*>(_duzenlenen->layout());
    // takeAt hands over the layout item, which must be deleted here, but not its widget. The
    // widget is still a child of _duzenlenen, so it is hidden at once and deleted later; the
    // redraw may have been started by a click on that same row.
    while (QLayoutItem* oge = satirlar->takeAt(0)) {
        if (QWidget* w = oge->widget()) {
            w->hide();
            w->deleteLater();
        }
        delete oge;
    }
    const auto& liste = _c->duzenlenenler.liste();
    _bos->setVisible(liste.empty());
    _bos->setText(g.itemBulunmuyor(g.dil()));
    // The first parent is the scroll area's viewport, the second the scroll area itself, so an
    // empty list hides the whole area and leaves the _bos label in its place.
    _duzenlenen->parentWidget()->parentWidget()->setVisible(!liste.empty());
    for (const auto& dil : liste) {
        const bool isaretli = _c->isDuzenlenenIsaretli(*dil);
        // The shared pointer is captured by value, so the row's handlers keep their language alive
        // even after the list has been replaced.
        auto* satir = new TiklanabilirAlan([this, dil] { _c->setDil(dil, true); }, _duzenlenen);
        satir->setObjectName(QStringLiteral("duzenlenenDil"));
        satir->setMinimumHeight(44);
        auto* e = new QHBoxLayout(satir);
        e->setContentsMargins(8, 2, 8, 2);
        auto* ad = new QLabel(dil->ingilizceAd.isEmpty() ? dil->gosterimAd() : dil->gosterimAd() + QLatin1Char('\n') + dil->ingilizceAd,
                              satir);
        if (isaretli)
            ad->setStyleSheet(QStringLiteral("color: %1; font-weight: 500;").arg(isaretRengi.name()));
        e->addWidget(ad, 1);
        auto* duzenle = new QPushButton(g.duzenle(), satir);
        auto* sil = new QPushButton(g.sil(), satir);
        duzenle->setFlat(true);
        sil->setFlat(true);
        sil->setStyleSheet(QStringLiteral("color: #c62828"));
        e->addWidget(duzenle);
        e->addWidget(sil);
        // The visible name sits in a child label, so the row needs a name of its own for assistive
        // tools.
        satir->setAccessibleName(dil->gosterimAd());
        satirlar->addWidget(satir);
        connect(duzenle, &QPushButton::clicked, this, [this, dil] { _c->onDuzenle(dil); });
        connect(sil, &QPushButton::clicked, this, [this, dil] { _c->onSil(dil); });
    }
}

void DilAyarEkrani::standartlariCiz()
{
    // Deletes the old items, and with them the current row and the selection.
    _standart->clear();
    for (const auto& dil : _c->gosterilenler.liste())
        _standart->addItem(satirYap(*dil, _c->isStandartIsaretli(*dil)));
}

DilAyarWidget::DilAyarWidget(QWidget* ebeveyn) : AyarSatiri(ebeveyn)
{
    setObjectName(QStringLiteral("dilAyar"));
    onAyarla(Ikonlar::kure(), {});
    setBaslik(DilGenel::inst().dil());
    setAltBaslik(altBaslik());
}

void DilAyarWidget::satirTiklandi()
{
    // The lambda captures nothing, so the coroutine can go on after the temporary closure is gone.
    // The returned task is dropped: nothing here depends on when the screen closes.
    [] () -> QCoro::Task<void> {
        auto gorev = Navigasyon::instance().pushBekle(QString::fromLatin1(DilAyarEkrani::rota));
        co_await gorev;
    }();
}

QString DilAyarWidget::altBaslik()
{
    const auto dil = GenelAyar::inst().getKullanimdakiDilData();
    return dil ? dil->gosterimAd() : DilGenel::inst().dil();
}

// Each route gets a factory that creates a new screen, without a parent, every time it is called.
void dilEkranlariniKaydet()
{
    auto& n = Navigasyon::instance();
    n.kaydet(QString::fromLatin1(DilAyarEkrani::rota), [] { return new DilAyarEkrani; });
    n.kaydet(QString::fromLatin1(DilSecimEkran::rota), [] { return new DilSecimEkran; });
    n.kaydet(QString::fromLatin1(DilDuzenleEkran::rota), [] { return new DilDuzenleEkran; });
}
