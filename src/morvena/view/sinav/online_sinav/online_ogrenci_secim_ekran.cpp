#include "morvena/view/sinav/online_sinav/online_ogrenci_secim_ekran.h"

#include "arayuz/ayar/dil/dil_genel.h"
#include "arayuz/io/helper/extension.h"
#include "arayuz/motor/navigasyon.h"
#include "arayuz/motor/navigasyon_geri.h"
#include "arayuz/widget/ikonlar.h"
#include "arayuz/widget/kucuk_kontroller.h"
#include "arayuz/widget/liste_parcalari.h"
#include "arayuz/widget/tema.h"
#include "morvena/core/dil.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

void OnlineOgrenciSecimEkran::kaydet()
{
    Navigasyon::instance().kaydet(OnlineOgrenciSecimController::rota, [] { return new OnlineOgrenciSecimEkran; });
}

OnlineOgrenciSecimEkran::OnlineOgrenciSecimEkran(QWidget* ebeveyn) : EkranBase(ebeveyn)
{
    _c = controllerAta(std::make_unique<OnlineOgrenciSecimController>());
    auto* c = _c;
    const DilGenel& genel = DilGenel::inst();
    auto kapat = [] {
        Navigasyon::instance().overlaylariKapat();
        Navigasyon::instance().pop();
    };

    auto* kapatDugme = kapatDugmesiOlustur(this, kapat);

    auto* baslik = new QLabel(genel.itemSec(genel.ogrenci()));
    baslik->setTextFormat(Qt::PlainText);
    baslik->setStyleSheet(QStringLiteral("color: white;"));
    auto* tamam = new QPushButton(genel.tamam());
    tamam->setObjectName(QStringLiteral("tamam"));
    tamam->setFlat(true);
    tamam->setFocusPolicy(Qt::StrongFocus);
    tamam->setAccessibleName(genel.tamam());
    tamam->setStyleSheet(QStringLiteral("color: white;"));
    connect(tamam, &QPushButton::clicked, this, [c] { c->onTamam(); });
    AppBarOzel::Secenek secenek;
    secenek.leading = kapatDugme;
    secenek.actions = {tamam};

    auto* sutun = new QVBoxLayout(this);
    sutun->setContentsMargins(0, 0, 0, 0);
    sutun->addWidget(new AppBarOzel(baslik, secenek, this));

    auto* kaydirma = new QScrollArea(this);
    kaydirma->setWidgetResizable(true);
    auto* govde = new QWidget;
    auto* govdeSutun = new QVBoxLayout(govde);
    auto* kutu = new QWidget;
    _icerik = new QVBoxLayout(kutu);
    _icerik->setContentsMargins(0, 0, 0, 0);
    _icerik->setSpacing(0);
    // The header row: the title and the count of ticked students.
    auto* ust = new QWidget;
    auto* ustSatir = new QHBoxLayout(ust);
    ustSatir->setContentsMargins(0, 0, 0, 0);
    auto* ustBaslik = new QLabel(Dil::inst().bildirimAlacakOgrenciler(), ust);
    ustBaslik->setTextFormat(Qt::PlainText);
    ustSatir->addWidget(ustBaslik, 1);
    _sayim = new QLabel(ust);
    _sayim->setObjectName(QStringLiteral("sayim"));
    _sayim->setTextFormat(Qt::PlainText);
    ustSatir->addWidget(_sayim);
    govdeSutun->addWidget(new Cerceve(QString(), kutu, ust, false, govde));
    govdeSutun->addStretch(1);
    kaydirma->setWidget(govde);
    sutun->addWidget(kaydirma, 1);

    c->secilenAdet.bagla(this, [this](int n) {
        _sayim->setText(ListeExtension::toDizDil(std::vector<QString>{QString::number(n), DilGenel::inst().secildi()}));
        _sayim->setAccessibleName(_sayim->text());
    });
    connect(c, &OnlineOgrenciSecimController::yenile, this, [this] { kur(); });
}

void OnlineOgrenciSecimEkran::kur()
{
    for (SecimGrup2Widget* eski : grupWidgetlari()) {
        _icerik->removeWidget(eski);
        eski->hide();
        eski->deleteLater();
    }
    for (const auto& g : _c->gruplar)
        _icerik->addWidget(new SecimGrup2Widget(g, _icerik->parentWidget()));
}

std::vector<SecimGrup2Widget*> OnlineOgrenciSecimEkran::grupWidgetlari() const
{
    std::vector<SecimGrup2Widget*> l;
    for (int i = 0; i < _icerik->count(); ++i)
        if (auto* w = qobject_cast<SecimGrup2Widget*>(_icerik->itemAt(i)->widget()))
            l.push_back(w);
    return l;
}
