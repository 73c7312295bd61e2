/*
 * Builds the picker's widgets and ties them to the controller. Search text goes to onAra, which
 * replaces gosterilenler, and the observer then rebuilds the rows in the same order. A click or
 * keyboard activation travels back as a row number.
 */
#include "arayuz/ayar/dil/duzenlenen/dil_secim_ekran.h"

#include "arayuz/ayar/dil/dil_arama_basligi.h"
#include "arayuz/ayar/dil/dil_genel.h"
#include "arayuz/widget/erisim.h"

#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QVBoxLayout>

DilSecimEkran::DilSecimEkran(QWidget* ebeveyn) : EkranBase(ebeveyn)
{
    _c = controllerAta(std::make_unique<DilSecimController>());
    const DilGenel& g = DilGenel::inst();

    auto* kok = new QVBoxLayout(this);
    const DilAramaBasligi ust =
        dilAramaBasligiKur(this, kok, g.itemSec(g.dil()), _c->aramaModu, [this](const QString& t) { _c->onAra(t); }, true);
    ust.baslik->setObjectName(QStringLiteral("baslik"));
    _arama = ust.arama;

    auto* kart = new QGroupBox(g.standartDiller());
    auto* kartDuzen = new QVBoxLayout(kart);
    _liste = new QListWidget;
    kartDuzen->addWidget(_liste);
    kok->addWidget(kart, 1);

    _c->gosterilenler.bagla(this, [this](const std::vector<std::shared_ptr<DilData>>& liste) {
        _liste->clear();
        for (const auto& dil : liste) {
            auto* satir = new QListWidgetItem(dil->ingilizceAd.isEmpty() ? dil->ad : dil->ad + QLatin1Char('\n') + dil->ingilizceAd);
            _liste->addItem(satir);
        }
    });
    // Row i stands for entry i, so sorting or adding rows in the widget alone would pick the wrong
    // language. The test refuses -1, which row() gives for an item it does not hold, and numbers
    // past the end.
    const auto sec = [this](int i) {
        if (i >= 0 && size_t(i) < _c->gosterilenler.size())
            _c->onKapat(_c->gosterilenler[size_t(i)]);
    };
    connect(_liste, &QListWidget::itemClicked, this, [this, sec](QListWidgetItem* satir) { sec(_liste->row(satir)); });
    Erisim::satirlariEtkinlestir(_liste, sec);
    _liste->setAccessibleName(g.standartDiller());
}
