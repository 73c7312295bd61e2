#include "arayuz/ayar/dil/dil_ayar_ekrani.h"

#include "arayuz/ayar/dil/dil_arama_basligi.h"
#include "arayuz/ayar/dil/dil_duzenle_ekran.h"
#include "arayuz/ayar/dil/dil_genel.h"
#include "arayuz/ayar/dil/duzenlenen/dil_secim_ekran.h"
#include "arayuz/ayar/genel_ayar.h"
#include "arayuz/motor/navigasyon.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
const QColor isaretRengi(0x2e, 0x7d, 0x32);

QListWidgetItem* satirYap(const DilData& dil, bool isaretli)
{
    auto* satir = new QListWidgetItem(dil.ingilizceAd.isEmpty() ? dil.gosterimAd() : dil.gosterimAd() + QLatin1Char('\n') + dil.ingilizceAd);
    if (isaretli) {
        satir->setIcon(QIcon::fromTheme(QStringLiteral("emblem-default")));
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
    _duzenlenen = new QListWidget;
    _duzenlenen->setMaximumHeight(220);
    dk->addWidget(_duzenlenen);
    kok->addWidget(duzenlenenKart);

    auto* standartKart = new QGroupBox(g.standartDiller());
    auto* sk = new QVBoxLayout(standartKart);
    _standart = new QListWidget;
    sk->addWidget(_standart);
    kok->addWidget(standartKart, 1);

    connect(ekle, &QPushButton::clicked, this, [this] { _c->onDuzenlenecekDilEkle(); });

    _c->duzenlenenler.bagla(this, [this](const auto&) { duzenlenenleriCiz(); });
    _c->gosterilenler.bagla(this, [this](const auto&) { standartlariCiz(); });
    _c->mevcut.bagla(this, [this](const auto&) {
        duzenlenenleriCiz();
        standartlariCiz();
    });

    connect(_standart, &QListWidget::itemClicked, this, [this](QListWidgetItem* satir) {
        const int i = _standart->row(satir);
        if (i >= 0 && size_t(i) < _c->gosterilenler.size())
            _c->setDil(_c->gosterilenler[size_t(i)], false);
    });
    connect(_duzenlenen, &QListWidget::itemClicked, this, [this](QListWidgetItem* satir) {
        const int i = _duzenlenen->row(satir);
        if (i >= 0 && size_t(i) < _c->duzenlenenler.size())
            _c->setDil(_c->duzenlenenler[size_t(i)], true);
    });
}

void DilAyarEkrani::duzenlenenleriCiz()
{
    const DilGenel& g = DilGenel::inst();
    _duzenlenen->clear();
    const auto& liste = _c->duzenlenenler.liste();
    _bos->setVisible(liste.empty());
    _bos->setText(g.itemBulunmuyor(g.dil()));
    _duzenlenen->setVisible(!liste.empty());
    for (const auto& dil : liste) {
        auto* satir = satirYap(*dil, _c->isDuzenlenenIsaretli(*dil));
        _duzenlenen->addItem(satir);
        auto* eylemler = new QWidget;
        auto* e = new QHBoxLayout(eylemler);
        e->setContentsMargins(0, 0, 0, 0);
        e->addStretch(1);
        auto* duzenle = new QPushButton(g.duzenle());
        auto* sil = new QPushButton(g.sil());
        duzenle->setFlat(true);
        sil->setFlat(true);
        sil->setStyleSheet(QStringLiteral("color: #c62828"));
        e->addWidget(duzenle);
        e->addWidget(sil);
        satir->setSizeHint(QSize(satir->sizeHint().width(), std::max(eylemler->sizeHint().height(), 44)));
        _duzenlenen->setItemWidget(satir, eylemler);
        connect(duzenle, &QPushButton::clicked, this, [this, dil] { _c->onDuzenle(dil); });
        connect(sil, &QPushButton::clicked, this, [this, dil] { _c->onSil(dil); });
    }
}

void DilAyarEkrani::standartlariCiz()
{
    _standart->clear();
    for (const auto& dil : _c->gosterilenler.liste())
        _standart->addItem(satirYap(*dil, _c->isStandartIsaretli(*dil)));
}

DilAyarWidget::DilAyarWidget(QWidget* ebeveyn) : QPushButton(ebeveyn)
{
    setIcon(QIcon::fromTheme(QStringLiteral("preferences-desktop-locale")));
    setText(DilGenel::inst().dil() + QLatin1Char('\n') + altBaslik());
    setFlat(true);
    setStyleSheet(QStringLiteral("text-align: left"));
    connect(this, &QPushButton::clicked, this, [] {
        [] () -> QCoro::Task<void> {
            auto gorev = Navigasyon::instance().pushBekle(QString::fromLatin1(DilAyarEkrani::rota));
            co_await gorev;
        }();
    });
}

QString DilAyarWidget::altBaslik()
{
    const auto dil = GenelAyar::inst().getKullanimdakiDilData();
    return dil ? dil->gosterimAd() : DilGenel::inst().dil();
}

void dilEkranlariniKaydet()
{
    auto& n = Navigasyon::instance();
    n.kaydet(QString::fromLatin1(DilAyarEkrani::rota), [] { return new DilAyarEkrani; });
    n.kaydet(QString::fromLatin1(DilSecimEkran::rota), [] { return new DilSecimEkran; });
    n.kaydet(QString::fromLatin1(DilDuzenleEkran::rota), [] { return new DilDuzenleEkran; });
}
