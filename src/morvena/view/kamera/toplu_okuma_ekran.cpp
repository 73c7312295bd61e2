/*
 * Shows the groups of the controller as a scrolling column of frames and passes button clicks back
 * to it. The screen keeps no group data: a change of the version counter rebuilds the frames from
 * the controller's vectors, and a change of the page index swaps just the position text and the
 * photo. Both paths end in the same paging method, which does nothing while there is no unreadable
 * group. The label, photo and photo layout pointers are therefore valid only for the current set
 * of frames and are reset at each rebuild.
 */
#include "morvena/view/kamera/toplu_okuma_ekran.h"
#include "morvena/view/kamera/kamera_dugmesi.h"

#include "arayuz/ayar/dil/dil_base.h"
#include "arayuz/ayar/dil/dil_ingilizce.h"
#include "arayuz/ayar/dil/dil_genel.h"
#include "arayuz/io/helper/extension.h"
#include "arayuz/motor/navigasyon.h"
#include "arayuz/widget/erisim.h"
#include "arayuz/widget/ikonlar.h"
#include "arayuz/widget/kucuk_kontroller.h"
#include "arayuz/widget/liste_parcalari.h"
#include "arayuz/widget/tema.h"
#include "morvena/core/dil.h"
#include "morvena/view/kamera/kagit_mini_resim_widget.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

namespace kamera {

namespace {

QPushButton* topluOkumaDugme(const QString& ad, const QString& metin, std::function<void()> eylem, QWidget* ebeveyn)
{
    auto* b = new QPushButton(metin, ebeveyn);
    b->setObjectName(ad);
    b->setAccessibleName(metin);
    b->setFocusPolicy(Qt::StrongFocus);
    // Return presses a focused button only with auto-default on, and Qt turns that on by itself
    // just for buttons inside a dialog.
    b->setAutoDefault(true);
    // The button is also the context object, so the connection and the action it holds go away
    // with the button.
    QObject::connect(b, &QPushButton::clicked, b, std::move(eylem));
    return b;
}

}

TopluOkumaEkran::TopluOkumaEkran(QWidget* ebeveyn) : EkranBase(ebeveyn)
{
    _c = controllerAta(std::make_unique<TopluOkumaController>());
    auto* sutun = new QVBoxLayout(this);
    sutun->setContentsMargins(0, 0, 0, 0);
    sutun->setSpacing(0);

    auto kapat = [] {
        Navigasyon::instance().overlaylariKapat();
        Navigasyon::instance().pop();
    };
    auto* baslik = new QLabel(Dil::inst().resimlerdenOku());
    baslik->setObjectName(QStringLiteral("baslik"));
    baslik->setTextFormat(Qt::PlainText);
    baslik->setStyleSheet(QStringLiteral("color: white; font-size: 18px;"));
    AppBarOzel::Secenek secenek;
    secenek.leading = kapatDugmesiOlustur(this, kapat);
    sutun->addWidget(new AppBarOzel(baslik, secenek, this));

    auto* kaydirma = new QScrollArea(this);
    kaydirma->setObjectName(QStringLiteral("gruplar"));
    kaydirma->setWidgetResizable(true);
    kaydirma->setFrameShape(QFrame::NoFrame);
    auto* icerik = new QWidget(kaydirma);
    _gruplar = new QVBoxLayout(icerik);
    _gruplar->setContentsMargins(12, 12, 12, 12);
    _gruplar->setSpacing(12);
    // This stretch is a permanent last item. It pushes the frames to the top, and the rebuild
    // counts on it being there.
    _gruplar->addStretch(1);
    kaydirma->setWidget(icerik);
    sutun->addWidget(kaydirma, 1);

    // Two separate bindings, so that paging does not rebuild the frames, which would destroy the
    // pager button being clicked.
    _c->gruplarSurum.bagla(this, [this](int) { gruplariKur(); });
    _c->okunamayanIndex.bagla(this, [this](int) { okunamayaniGoster(); });
}

void TopluOkumaEkran::kaydet()
{
    // Registers a factory, not a screen: each call of it makes a new screen with a controller of
    // its own.
    Navigasyon::instance().kaydet(QLatin1String(topluOkumaEkranRota), [] { return new TopluOkumaEkran; });
}

QString TopluOkumaEkran::grupBasligi(const QString& grup, size_t adet)
{
    // The count and the noun are joined as a list rather than by plain concatenation, so that
    // their order can follow the direction of the language.
    const std::vector<QString> cift{DilBase::sayiYaz(qint64(adet)), DilIngilizce::adetliItem(qint64(adet), Dil::inst().kagit())};
    return grup + QStringLiteral("  ( ") + ListeExtension::toDizDil(cift) + QStringLiteral(" )");
}

void TopluOkumaEkran::gruplariKur()
{
    // The frames are built anew; the old ones go once the event that changed them is over.
    while (_gruplar->count() > 1) {
        QLayoutItem* oge = _gruplar->takeAt(0);
        if (QWidget* w = oge->widget()) {
            w->hide();
            w->deleteLater();
        }
        delete oge;
    }
    // These point into the frames just dismissed. Without the reset, the paging method would write
    // to the old label and schedule the old photo for deletion again, or use them after they are
    // gone.
    _konum = nullptr;
    _resimYeri = nullptr;
    _resim = nullptr;

    const DilGenel& g = DilGenel::inst();
    const Dil& d = Dil::inst();
    TopluOkumaController* c = _c;
    int sira = 0;
    // Inserting at a running position keeps the frames in the order of the calls below and ahead
    // of the stretch. An empty group makes no call and so leaves no gap.
    auto cerceve = [&](const QString& ad, const QString& grup, size_t adet, QWidget* govde) {
        auto* f = new Cerceve(grupBasligi(grup, adet), govde);
        f->setObjectName(ad);
        _gruplar->insertWidget(sira++, f);
    };
    // The buttons arrive without a parent and the row takes them over, so they are destroyed
    // together with it. The stretch keeps them at the leading edge at their natural width.
    auto dugmeSatiri = [](QList<QPushButton*> dugmeler) {
        auto* w = new QWidget;
        auto* satir = new QHBoxLayout(w);
        satir->setContentsMargins(0, 0, 0, 0);
        for (QPushButton* b : dugmeler) {
            b->setParent(w);
            satir->addWidget(b);
        }
        satir->addStretch(1);
        return w;
    };
    // The inner lambda refers to the controller's own vector, because the getters return
    // references, and so reads the group as it is at the time of the click. Passing a temporary
    // here would leave the reference dangling.
    auto grubuIncele = [c](const std::vector<OptikOkumaSonuc>& grup) {
        return [c, &grup] { c->grubuIncele(grup); };
    };

    if (!c->eklenenler().empty()) {
        auto* sil = topluOkumaDugme(QStringLiteral("sil"), g.sil(), [c] { c->hepsiniSil(); }, nullptr);
        sil->setStyleSheet(QStringLiteral("color: red;"));
        cerceve(QStringLiteral("eklenen"), g.eklenen(), c->eklenenler().size(),
                dugmeSatiri({topluOkumaDugme(QStringLiteral("duzenle"), g.duzenle(),
                                             [c] { c->kagitlariIncele(c->eklenenler()); }, nullptr),
                             sil}));
    }
    if (!c->eklenemeyenler().empty())
        cerceve(QStringLiteral("eklenemeyen"), g.eklenemeyen(), c->eklenemeyenler().size(),
                dugmeSatiri({topluOkumaDugme(QStringLiteral("duzenle"), g.duzenle(), grubuIncele(c->eklenemeyenler()), nullptr)}));
    if (!c->cokluIsaretliler().empty())
        cerceve(QStringLiteral("cokluSecenekIsaretlenen"), d.cokluSecenekIsaretlenen(), c->cokluIsaretliler().size(),
                dugmeSatiri({topluOkumaDugme(QStringLiteral("duzenle"), d.cokluSecenekIsaretlenen(),
                                             grubuIncele(c->cokluIsaretliler()), nullptr)}));
    if (!c->kirisikler().empty())
        cerceve(QStringLiteral("optikFormKirisik"), d.optikFormKirisik(), c->kirisikler().size(),
                dugmeSatiri({topluOkumaDugme(QStringLiteral("duzenle"), g.duzenle(), grubuIncele(c->kirisikler()), nullptr)}));
    if (!c->okunamayanlar().empty()) {
        auto* govde = new QWidget;
        auto* gs = new QVBoxLayout(govde);
        gs->setContentsMargins(0, 0, 0, 0);
        auto* gezinti = new QHBoxLayout;
        auto* geri = kameraDugmesi(govde, QStringLiteral("okunamayanGeri"), Ikonlar::sembol(QStringLiteral("‹")), g.geri());
        connect(geri, &QToolButton::clicked, this, [c] { c->okunamayanGeri(); });
        auto* ileri = kameraDugmesi(govde, QStringLiteral("okunamayanIleri"), Ikonlar::sembol(QStringLiteral("›")), g.devamEt());
        connect(ileri, &QToolButton::clicked, this, [c] { c->okunamayanIleri(); });
        _konum = new QLabel(govde);
        _konum->setObjectName(QStringLiteral("okunamayanKonum"));
        _konum->setAlignment(Qt::AlignCenter);
        gezinti->addStretch(1);
        gezinti->addWidget(geri);
        gezinti->addWidget(_konum);
        gezinti->addWidget(ileri);
        gezinti->addStretch(1);
        gs->addLayout(gezinti);
        // Left empty here; the call at the end of the rebuild puts the first photo in. The layout
        // is kept as a member so that paging can replace the photo in the same place.
        _resimYeri = new QVBoxLayout;
        gs->addLayout(_resimYeri, 1);
        cerceve(QStringLiteral("okunamayan"), d.okunamayan(), c->okunamayanlar().size(), govde);
    }
    // Needed although the index has its own binding: a rebuild does not change the index, so the
    // new label and photo place would otherwise stay empty.
    okunamayaniGoster();
}

// Replaces the photo instead of updating it, as the widget takes its sheet when it is constructed.
// The early return covers an index change while no unreadable frame exists.
void TopluOkumaEkran::okunamayaniGoster()
{
    const auto& liste = _c->okunamayanlar();
    if (!_konum || liste.empty())
        return;
    const int n = int(liste.size());
    // The index is not reset when the groups change, so it may lie past the end: 4 in a list of
    // three becomes 2 and shows as 3 / 3. The empty check above matters here too, since a clamp
    // with an upper bound of -1 is undefined.
    const int i = std::clamp(_c->okunamayanIndex(), 0, n - 1);
    _konum->setText(DilBase::sayiYaz(i + 1) + QStringLiteral(" / ") + DilBase::sayiYaz(n));
    _konum->setAccessibleName(Dil::inst().okunamayan() + QLatin1Char(' ') + _konum->text());
    // There is no earlier photo on the first call after a rebuild. Hiding the old one at once
    // keeps both from showing until the deferred deletion runs.
    if (_resim) {
        _resim->hide();
        _resim->deleteLater();
    }
    _resim = new KagitMiniResimWidget(liste[size_t(i)]);
    _resimYeri->addWidget(_resim);
}

}
