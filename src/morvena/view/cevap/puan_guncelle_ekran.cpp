/*
 * Builds the form for giving a range of questions one points value and wires it to a
 * PuanGuncelleController that holds the data. The inputs are bound directly to the controller's
 * fields and option lists, so the save action passes no values of its own. The option boxes cannot
 * be built with the rest, because their lists are filled later; they join the layout when the
 * controller signals that the options are ready. Buttons, shortcuts and calculation callbacks
 * reach the controller through a raw pointer, so it has to live as long as they can fire.
 */
#include "morvena/view/cevap/puan_guncelle_ekran.h"

#include "arayuz/ayar/dil/dil_genel.h"
#include "arayuz/io/helper/extension.h"
#include "arayuz/motor/navigasyon.h"
#include "arayuz/view/kullanici/kullanici_form_widget.h"
#include "arayuz/widget/ayar/ayar_widgetlari.h"
#include "arayuz/widget/erisim.h"
#include "arayuz/widget/ikonlar.h"
#include "arayuz/widget/kucuk_kontroller.h"
#include "arayuz/widget/liste_parcalari.h"
#include "arayuz/widget/rapor/font/font_kart.h"
#include "arayuz/widget/tema.h"
#include "morvena/core/dil.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Builds a framed column of checkboxes that write straight into the given vector. The vector must
// outlive the box and must not shrink while the box is in use, because a callback indexes it again
// at the moment of the click.
QWidget* puanGuncelleSecenekKutusu(const QString& baslik, std::vector<AdDeger>& secenekler, QWidget* ebeveyn)
{
    auto* icerik = new QWidget;
    auto* sutun = new QVBoxLayout(icerik);
    sutun->setContentsMargins(0, 0, 0, 0);
    for (size_t i = 0; i < secenekler.size(); ++i) {
        // The index is captured by value and the vector by reference, so the third checkbox writes
        // to secenekler[2] even if the vector's storage has moved since.
        auto* satir = new CheckboxAyarWidget(secenekler[i].isSecildi, secenekler[i].ad,
                                             [&secenekler, i](bool deger) { secenekler[i].isSecildi = deger; });
        satir->setObjectName(QStringLiteral("secenek_%1").arg(secenekler[i].ad));
        sutun->addWidget(satir);
    }
    return new Cerceve(baslik, icerik, nullptr, false, ebeveyn);
}

// A field with a check-mark button at its end that runs `hesapla`.
QWidget* puanGuncelleHesapliAlan(FormAlani& alan, const QString& etiket, const QString& ad, QWidget* ebeveyn,
                                 std::function<void()> hesapla)
{
    auto* kutu = new QWidget(ebeveyn);
    auto* satir = new QHBoxLayout(kutu);
    satir->setContentsMargins(0, 0, 0, 0);
    QWidget* a = KullaniciFormWidget::alan(alan, etiket, kutu);
    a->setObjectName(ad);
    satir->addWidget(a, 1);
    auto* buton = new QToolButton(kutu);
    buton->setObjectName(ad + QStringLiteral("_hesapla"));
    buton->setText(QStringLiteral("✓"));
    buton->setFocusPolicy(Qt::StrongFocus);
    // The button shows only a mark, so it borrows the field's label as its tooltip and accessible
    // name.
    buton->setToolTip(etiket);
    buton->setAccessibleName(etiket);
    // The callback is moved into the connection, and kutu as the context ends the connection when
    // the row is destroyed.
    QObject::connect(buton, &QToolButton::clicked, kutu, [h = std::move(hesapla)] { h(); });
    satir->addWidget(buton);
    return kutu;
}

}  // namespace

void PuanGuncelleEkran::kaydet()
{
    // Registers the route and saves no data. The factory makes a new screen, and with it a new
    // controller, on each call.
    Navigasyon::instance().kaydet(rota, [] { return new PuanGuncelleEkran; });
}

PuanGuncelleEkran::PuanGuncelleEkran(QWidget* ebeveyn) : EkranBase(ebeveyn)
{
    _c = controllerAta(std::make_unique<PuanGuncelleController>());
    // A local copy lets the callbacks below capture the controller by value rather than the
    // screen.
    auto* c = _c;
    const DilGenel& genel = DilGenel::inst();
    const Dil& dil = Dil::inst();
    // Shared by the back button and the back shortcuts, so both leave through the controller's
    // closing step.
    auto kapat = [c] { c->onKapat(); };

    auto* geri = new QToolButton;
    geri->setObjectName(QStringLiteral("geri"));
    geri->setAutoRaise(true);
    geri->setIcon(QIcon(WidgetTema::boyaliIkon(Ikonlar::geri(), Qt::white)));
    geri->setIconSize({24, 24});
    geri->setFocusPolicy(Qt::StrongFocus);
    geri->setToolTip(genel.geri());
    geri->setAccessibleName(genel.geri());
    connect(geri, &QToolButton::clicked, this, kapat);
    geriKisayollariKur(this, kapat);

    auto* baslik = new QLabel(dil.puanlariGuncelle());
    baslik->setTextFormat(Qt::PlainText);
    baslik->setStyleSheet(QStringLiteral("color: white;"));
    baslik->setMinimumWidth(0);
    auto* kaydetButon = new QPushButton(genel.kaydet());
    kaydetButon->setObjectName(QStringLiteral("kaydet"));
    Erisim::kaydetKisayolu(this, kaydetButon);
    kaydetButon->setFlat(true);
    kaydetButon->setFocusPolicy(Qt::StrongFocus);
    kaydetButon->setAccessibleName(genel.kaydet());
    kaydetButon->setStyleSheet(QStringLiteral("color: white;"));
    connect(kaydetButon, &QPushButton::clicked, this, [c] {
        auto t = c->onGuncelle();
        // Saving is asynchronous: the click handler can return while the task is still running,
        // and the bool result is ignored here.
        QCoro::connect(std::move(t), c, [](bool) {});
    });
    AppBarOzel::Secenek secenek;
    secenek.leading = geri;
    secenek.actions = {kaydetButon};

    auto* sutun = new QVBoxLayout(this);
    sutun->setContentsMargins(0, 0, 0, 0);
    sutun->addWidget(new AppBarOzel(baslik, secenek, this));

    auto* kaydirma = new QScrollArea(this);
    kaydirma->setWidgetResizable(true);
    kaydirma->setFocusPolicy(Qt::NoFocus);
    auto* govde = new QWidget;
    auto* govdeSutun = new QVBoxLayout(govde);
    auto* kutular = new QHBoxLayout;
    // The row takes its place while still empty, so boxes added later appear above the points
    // frame.
    govdeSutun->addLayout(kutular);
    // The options arrive with the navigation argument, after construction.
    connect(c, &PuanGuncelleController::seceneklerHazir, govde, [c, kutular, govde] {
        // The lists are read when the signal comes, not at construction. An empty one gets no box,
        // so courses without booklets give a single box in the row.
        if (!c->dersler.empty())
            kutular->addWidget(puanGuncelleSecenekKutusu(Dil::inst().dersler(), c->dersler, govde));
        if (!c->kitapciklar.empty())
            kutular->addWidget(puanGuncelleSecenekKutusu(Dil::inst().kitapcikTuru(), c->kitapciklar, govde));
    });

    auto* form = new QWidget;
    auto* formSutun = new QVBoxLayout(form);
    formSutun->setContentsMargins(0, 0, 0, 0);
    QWidget* ilk = KullaniciFormWidget::alan(c->ilkSoru, dil.ilkSoru(), form);
    ilk->setObjectName(QStringLiteral("ilkSoru"));
    QWidget* son = KullaniciFormWidget::alan(c->sonSoru, dil.sonSoru(), form);
    son->setObjectName(QStringLiteral("sonSoru"));
    formSutun->addWidget(ilk);
    formSutun->addWidget(son);
    // The two calculated fields differ in the controller method their button runs; this one works
    // from the question count, the next from the total.
    formSutun->addWidget(puanGuncelleHesapliAlan(c->tekSoruPuani, dil.tekSoruPuani(), QStringLiteral("tekSoruPuani"),
                                                 form, [c] { c->soruSayisinaGoreHesapla(); }));
    formSutun->addWidget(puanGuncelleHesapliAlan(c->toplamPuan, genel.toplamPuan(), QStringLiteral("toplamPuan"), form,
                                                 [c] { c->toplamSoruyaGoreHesapla(); }));
    govdeSutun->addWidget(new Cerceve(genel.puan(), form, nullptr, false, govde));
    govdeSutun->addStretch(1);
    // Handed over only after the body has its layout, which the scroll area needs to size it; the
    // scroll area then owns the body.
    kaydirma->setWidget(govde);
    sutun->addWidget(kaydirma, 1);
}
