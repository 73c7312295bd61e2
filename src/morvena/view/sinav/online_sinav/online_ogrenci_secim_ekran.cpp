/*
 * Lays out the student picker and keeps it in step with its controller. The constructor creates
 * the controller, builds the header and subscribes to the ticked count and to yenile, and kur
 * replaces the group rows each time that signal arrives. The rows are given the controller's own
 * group objects, not a separate list of ticks.
 */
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
#include "morvena/view/kagit/ogrenci_secim_ekran.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

void OnlineOgrenciSecimEkran::kaydet()
{
    // Navigation finds this page by the controller's route, so registration has to run before the
    // first visit.
    Navigasyon::instance().kaydet(OnlineOgrenciSecimController::rota, [] { return new OnlineOgrenciSecimEkran; });
}

OnlineOgrenciSecimEkran::OnlineOgrenciSecimEkran(QWidget* ebeveyn) : EkranBase(ebeveyn)
{
    // Ownership goes to the base through controllerAta, and _c is only a plain pointer for later
    // use.
    _c = controllerAta(std::make_unique<OnlineOgrenciSecimController>());
    auto* c = _c;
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
    _icerik = kagit::ogrenciSecimIskeleti(this, [c] { c->onTamam(); }, QString(), ust);

    c->secilenAdet.bagla(this, [this](int n) {
        _sayim->setText(ListeExtension::toDizDil(std::vector<QString>{QString::number(n), DilGenel::inst().secildi()}));
        _sayim->setAccessibleName(_sayim->text());
    });
    connect(c, &OnlineOgrenciSecimController::yenile, this, [this] { kur(); });
}

void OnlineOgrenciSecimEkran::kur()
{
    // The old rows go first, otherwise a second yenile would show each group twice.
    kagit::ogrenciSecimSatirlariniKaldir<SecimGrup2Widget>(_icerik);
    for (const auto& g : _c->gruplar)
        _icerik->addWidget(new SecimGrup2Widget(g, _icerik->parentWidget()));
}

std::vector<SecimGrup2Widget*> OnlineOgrenciSecimEkran::grupWidgetlari() const
{
    return kagit::ogrenciSecimSatirlari<SecimGrup2Widget>(_icerik);
}
