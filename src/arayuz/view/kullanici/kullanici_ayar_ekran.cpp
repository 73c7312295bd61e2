/*
 * Builds the account settings page around its controller: the buttons start the controller's
 * coroutines, and the labels follow its observables. The content is gathered in a list first, then
 * sayfaKur lays it out together with the busy state. The synchronisation part is present only when
 * GenelAyar holds a synchronisation function.
 */
#include "arayuz/view/kullanici/kullanici_ayar_ekran.h"

#include "arayuz/ayar/dil/dil_genel.h"
#include "arayuz/ayar/genel_ayar.h"
#include "arayuz/io/helper/extension.h"
#include "arayuz/view/kullanici/kullanici_form_widget.h"
#include "arayuz/widget/ayar/genel/genel_ayar_widgetlari.h"
#include "arayuz/widget/geri_dugmesi.h"

#include <QFrame>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

KullaniciAyarEkran::KullaniciAyarEkran(QWidget* ebeveyn) : EkranBase(ebeveyn)
{
    _c = controllerAta(std::make_unique<KullaniciAyarController>());
    auto* c = _c;
    const DilGenel& dil = DilGenel::inst();
    const QString baslik = StringExtension::kelimelerinIlkHarfiniBuyut(dil.itemAyarlari(dil.kullanici()));

    auto* hesap = new QPushButton(this);
    hesap->setFlat(true);
    hesap->setObjectName(QStringLiteral("hesabimiSil"));
    // The e-mail arrives after the page is built, so the whole two-line caption is written again
    // on each change.
    c->email.bagla(hesap, [hesap, &dil](const QString& e) { hesap->setText(dil.hesabimiSil() + QLatin1Char('\n') + e); });
    connect(hesap, &QPushButton::clicked, this, [this, c] { QCoro::connect(c->hesabimiSil(), this, [] {}); });
    QList<QWidget*> icerik{hesap};
    // The account's deletion is never where the screen opens: it opens on the synchronisation
    // timing when there is one, else on the way back.
    QWidget* ilk = nullptr;

    // Tested once, while building: a function set later does not add these controls to an open
    // screen.
    if (GenelAyar::inst().esitlemeFonksiyonu) {
        auto cizgi = [this] {
            auto* f = new QFrame(this);
            f->setFrameShape(QFrame::HLine);
            return f;
        };
        ilk = new EsitlemeZamanlamaAyarWidget(this);
        // cizgi makes a new line on each call, since one widget cannot stand in two places of the
        // layout.
        icerik << cizgi() << ilk << cizgi();
        auto* son = new QLabel(this);
        c->sonEsitleme.bagla(son, [son](const QString& m) { son->setText(m); });
        auto* esitle = new QPushButton(dil.simdiEsitle(), this);
        esitle->setFlat(true);
        connect(esitle, &QPushButton::clicked, this, [this, c] { QCoro::connect(c->esitle(), this, [] {}); });
        icerik << son << esitle;
    }
    KullaniciFormWidget::sayfaKur(this, baslik, baslik, icerik, c->isBusy);
    // The search has to follow sayfaKur, which builds the page; earlier it would miss a button
    // created there.
    if (!ilk)
        ilk = findChild<GeriDugmesi*>();
    EkranBase::ilkKontrolAta(this, ilk);
}
