#include "morvena/view/optik_form/disari_aktar/ayar_ekran.h"

#include "arayuz/ayar/dil/dil_genel.h"
#include "arayuz/motor/navigasyon.h"
#include "arayuz/motor/navigasyon_geri.h"
#include "arayuz/widget/kucuk_kontroller.h"
#include "arayuz/widget/liste_parcalari.h"
#include "morvena/core/dil.h"
#include "morvena/view/okul/ekran_parcalari.h"

#include <QLabel>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

namespace optik_form {

namespace {
QWidget* ayarEkranBolum(const QString& baslik, const QList<QWidget*>& satirlar, QWidget* ebeveyn)
{
    auto* govde = new QWidget;
    auto* s = new QVBoxLayout(govde);
    s->setContentsMargins(0, 0, 0, 0);
    for (QWidget* w : satirlar)
        s->addWidget(w);
    return new Cerceve(baslik, govde, nullptr, false, ebeveyn);
}
}

AyarEkran::AyarEkran(QWidget* ebeveyn) : EkranBase(ebeveyn)
{
    _c = controllerAta(std::make_unique<AyarController>());
    const DilGenel& g = DilGenel::inst();
    auto* sutun = new QVBoxLayout(this);
    sutun->setContentsMargins(0, 0, 0, 0);
    sutun->setSpacing(0);
    auto* kapat = ekran_parcalari::ikonDugme(QStringLiteral("✕"), g.kapat(), [this] { _c->kapat(); }, this);
    kapat->setObjectName(QStringLiteral("kapat"));
    auto* tamam = ekran_parcalari::metinDugme(g.tamam(), [this] {
        auto t = _c->onKapat();
        Q_UNUSED(t);
    }, this);
    tamam->setObjectName(QStringLiteral("tamam"));
    auto* baslik = new QLabel(g.ayarlar(), this);
    AppBarOzel::Secenek s;
    s.leading = kapat;
    s.actions = {tamam};
    sutun->addWidget(new AppBarOzel(baslik, s, this));

    auto* govde = new QWidget;
    _bolumler = new QVBoxLayout(govde);
    auto* kaydirma = new QScrollArea(this);
    kaydirma->setWidgetResizable(true);
    kaydirma->setFrameShape(QFrame::NoFrame);
    kaydirma->setWidget(govde);
    sutun->addWidget(kaydirma, 1);
    _c->ayarlar.bagla(this, [this](int) { bolumleriKur(); });
    _c->isDosyaTurleriniGoster.bagla(this, [this](bool) { bolumleriKur(); });
    _c->isOgrenciAyarlariniGoster.bagla(this, [this](bool) { bolumleriKur(); });
    NavigasyonGeri::kisayollariKur(this, [this] { _c->kapat(); });
}

void AyarEkran::bolumleriKur()
{
    // Rows are made afresh so that each shows the stored value; the old ones go later, never
    // while a tap on one of them may still be running.
    while (QLayoutItem* i = _bolumler->takeAt(0)) {
        if (QWidget* w = i->widget()) {
            w->hide();
            w->deleteLater();
        }
        delete i;
    }
    const DilGenel& g = DilGenel::inst();
    QWidget* p = _bolumler->parentWidget();
    const QList<QWidget*> dosya = _c->dosyaSatirlari();
    if (!dosya.isEmpty())
        _bolumler->addWidget(ayarEkranBolum(g.itemAyarlari(g.dosya()), dosya, p));
    _bolumler->addWidget(ayarEkranBolum(g.itemAyarlari(g.gorunum()), _c->gorunumSatirlari(), p));
    _bolumler->addWidget(ayarEkranBolum(Dil::inst().birlestirmeAyarlari(), _c->birlestirmeSatirlari(), p));
    _bolumler->addStretch(1);
}

void AyarEkran::kaydet()
{
    Navigasyon::instance().kaydet(AyarController::rota, [] { return new AyarEkran; });
}

}
