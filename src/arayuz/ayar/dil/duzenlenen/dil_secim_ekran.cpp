#include "arayuz/ayar/dil/duzenlenen/dil_secim_ekran.h"

#include "arayuz/ayar/dil/dil_genel.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QToolButton>
#include <QVBoxLayout>

DilSecimEkran::DilSecimEkran(QWidget* ebeveyn) : EkranBase(ebeveyn)
{
    _c = controllerAta(std::make_unique<DilSecimController>());
    const DilGenel& g = DilGenel::inst();

    auto* kok = new QVBoxLayout(this);
    auto* ust = new QHBoxLayout;
    auto* baslik = new QLabel(g.itemSec(g.dil()));
    baslik->setObjectName(QStringLiteral("baslik"));
    _arama = new QLineEdit;
    _arama->setPlaceholderText(g.ara());
    _arama->setVisible(false);
    auto* araDugme = new QToolButton;
    araDugme->setIcon(QIcon::fromTheme(QStringLiteral("edit-find")));
    araDugme->setToolTip(g.ara());
    ust->addWidget(baslik, 1);
    ust->addWidget(_arama, 1);
    ust->addWidget(araDugme);
    kok->addLayout(ust);

    auto* kart = new QGroupBox(g.standartDiller());
    auto* kartDuzen = new QVBoxLayout(kart);
    _liste = new QListWidget;
    kartDuzen->addWidget(_liste);
    kok->addWidget(kart, 1);

    connect(araDugme, &QToolButton::clicked, this, [this] { _c->aramaModu.set(!_c->aramaModu()); });
    _c->aramaModu.bagla(this, [this, baslik](bool acik) {
        baslik->setVisible(!acik);
        _arama->setVisible(acik);
        if (acik)
            _arama->setFocus();
        else if (!_arama->text().isEmpty())
            _arama->clear();   // leaving search reports the empty text
    });
    connect(_arama, &QLineEdit::textChanged, this, [this](const QString& t) { _c->onAra(t); });
    _c->gosterilenler.bagla(this, [this](const std::vector<std::shared_ptr<DilData>>& liste) {
        _liste->clear();
        for (const auto& dil : liste) {
            auto* satir = new QListWidgetItem(dil->ingilizceAd.isEmpty() ? dil->ad : dil->ad + QLatin1Char('\n') + dil->ingilizceAd);
            _liste->addItem(satir);
        }
    });
    connect(_liste, &QListWidget::itemClicked, this, [this](QListWidgetItem* satir) {
        const int i = _liste->row(satir);
        if (i >= 0 && size_t(i) < _c->gosterilenler.size())
            _c->onKapat(_c->gosterilenler[size_t(i)]);
    });
}
