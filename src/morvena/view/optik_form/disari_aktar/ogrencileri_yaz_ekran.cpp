/*
 * Builds the screen on which students are ticked by school and class, and keeps its check boxes in
 * step with the controller's records. A click goes from a box to sinifSec or ogrenciSec by
 * position; the controller raises agac, and isaretleriYaz writes the records back into the boxes.
 * The records are thus the one source of the ticks, and the boxes only mirror them. The tree is
 * built once, at the first raise that finds schools, so the positions its boxes captured hold only
 * while okullar keeps its order.
 */
#include "morvena/view/optik_form/disari_aktar/ogrencileri_yaz_ekran.h"

#include "arayuz/ayar/dil/dil_genel.h"
#include "arayuz/ayar/dil/dil_ingilizce.h"
#include "arayuz/ayar/genel_ayar.h"
#include "arayuz/io/helper/extension.h"
#include "arayuz/motor/navigasyon.h"
#include "arayuz/motor/navigasyon_geri.h"
#include "arayuz/widget/kucuk_kontroller.h"
#include "arayuz/widget/liste_parcalari.h"
#include "arayuz/widget/erisim.h"
#include "morvena/view/okul/ekran_parcalari.h"

#include <QCheckBox>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QSignalBlocker>
#include <QToolButton>
#include <QVBoxLayout>

namespace optik_form {

namespace {
QFrame* ogrencileriYazAyrac(QWidget* ebeveyn)
{
    auto* f = new QFrame(ebeveyn);
    f->setFrameShape(QFrame::HLine);
    f->setFrameShadow(QFrame::Sunken);
    return f;
}
}

OgrencileriYazEkran::OgrencileriYazEkran(QWidget* ebeveyn) : EkranBase(ebeveyn)
{
    // The unique_ptr is given away to the base class; _c is a plain pointer for use by the screen.
    _c = controllerAta(std::make_unique<OgrencileriYazController>());
    const DilGenel& g = DilGenel::inst();
    auto* sutun = new QVBoxLayout(this);
    sutun->setContentsMargins(0, 0, 0, 0);
    sutun->setSpacing(0);
    auto* kapat = ekran_parcalari::ikonDugme(QStringLiteral("✕"), g.kapat(), [] { Navigasyon::instance().pop(); }, this);
    kapat->setObjectName(QStringLiteral("kapat"));
    // The click only starts the controller's task. It runs on after the handler returns, so a
    // button does not block while dialogs and pages are open.
    auto* yazdir = ekran_parcalari::ikonDugme(QStringLiteral("▤"), g.yazdir(), [this] {
        auto t = _c->yazdir();
        Q_UNUSED(t);
    }, this);
    yazdir->setObjectName(QStringLiteral("yazdir"));
    auto* kaydet = ekran_parcalari::ikonDugme(QStringLiteral("⬇"), g.kaydet(), [this] {
        auto t = _c->kaydet();
        Q_UNUSED(t);
    }, this);
    kaydet->setObjectName(QStringLiteral("kaydet"));
    Erisim::kaydetKisayolu(this, kaydet);
    auto* paylas = ekran_parcalari::ikonDugme(QStringLiteral("⇪"), g.paylas(), [this] {
        auto t = _c->paylas();
        Q_UNUSED(t);
    }, this);
    paylas->setObjectName(QStringLiteral("paylas"));
    _baslik = new QLabel(this);
    _baslik->setObjectName(QStringLiteral("baslik"));
    AppBarOzel::Secenek s;
    s.leading = kapat;
    s.actions = {yazdir, kaydet, paylas};
    sutun->addWidget(new AppBarOzel(_baslik, s, this));
    _c->baslik.bagla(_baslik, [this](const QString& b) { _baslik->setText(b); });

    auto* govde = new QWidget;
    _agac = new QVBoxLayout(govde);
    auto* kaydirma = new QScrollArea(this);
    kaydirma->setWidgetResizable(true);
    kaydirma->setFrameShape(QFrame::NoFrame);
    // No stop of its own for Tab: it scrolls to the control that has the focus.
    kaydirma->setFocusPolicy(Qt::NoFocus);
    // The scroll area takes ownership of govde, which was made without a parent. Its layout is
    // already in place, as setWidget needs, and the rows added later fit because the area resizes
    // its widget.
    kaydirma->setWidget(govde);
    sutun->addWidget(kaydirma, 1);

    auto* yukleyici = new Loader(this);
    // The callback only clears the flag; a task already running is not stopped by it.
    yukleyici->bagla(_c->yukleniyor, &_c->ilerleme, true, [this] { _c->yukleniyor.set(false); });
    // Each tick raises agac too, so _kuruldu keeps a second tree from being added. An empty load
    // leaves it false, and a later load can still build the tree.
    _c->agac.bagla(this, [this](int) {
        if (!_kuruldu && !_c->okullar.empty())
            agaciKur();
        isaretleriYaz();
    });
    NavigasyonGeri::kisayollariKur(this, [] { Navigasyon::instance().pop(); });
}

void OgrencileriYazEkran::agaciKur()
{
    _kuruldu = true;
    const DilGenel& g = DilGenel::inst();
    auto* kart = new QWidget;
    auto* ks = new QVBoxLayout(kart);
    // The lambdas below capture the positions oi, si and i by value. The references okul and sinif
    // serve only during the build.
    for (size_t oi = 0; oi < _c->okullar.size(); ++oi) {
        const OkulData& okul = _c->okullar[oi];
        auto* ad = new QLabel(okul.ad, kart);
        ad->setAlignment(Qt::AlignLeading | Qt::AlignVCenter);
        ad->setStyleSheet(QStringLiteral("font-weight: 600;"));
        ks->addWidget(ad);
        ks->addWidget(ogrencileriYazAyrac(kart));
        for (size_t si = 0; si < okul.siniflar.size(); ++si) {
            const SinifData& sinif = okul.siniflar[si];
            auto* satir = new QWidget(kart);
            auto* ss = new QVBoxLayout(satir);
            ss->setContentsMargins(0, 0, 0, 0);
            auto* ust = new QHBoxLayout;
            auto* kutu = new QCheckBox(sinif.sinifAd, satir);
            kutu->setAccessibleName(sinif.sinifAd);
            auto* sayi = new QLabel(GenelAyar::inst().toStringDil(QString::number(sinif.ogrenciler.size())) +
                                        QLatin1Char(' ') + DilIngilizce::adetliItem(qint64(sinif.ogrenciler.size()), g.ogrenci()),
                                    satir);
            // Closed, the arrow points along the reading direction; open, down.
            const QString kapali = GenelAyar::inst().isRtl() ? QStringLiteral("◂") : QStringLiteral("▸");
            auto* ac = new QToolButton(satir);
            ac->setText(kapali);
            ac->setCheckable(true);
            ac->setAccessibleName(sinif.sinifAd);
            ac->setToolTip(sinif.sinifAd);
            // By default a tool button takes the focus by Tab only; this adds the click.
            ac->setFocusPolicy(Qt::StrongFocus);
            ust->addWidget(kutu, 1);
            ust->addWidget(sayi);
            ust->addWidget(ac);
            ss->addLayout(ust);
            auto* liste = new QWidget(satir);
            auto* ls = new QVBoxLayout(liste);
            ls->setContentsMargins(24, 0, 0, 0);
            QList<QCheckBox*> kutular;
            for (size_t i = 0; i < sinif.ogrenciler.size(); ++i) {
                const OgrenciEntity& o = sinif.ogrenciler[i];
                const QString metin = GenelAyar::inst().toStringDil(QString::number(o.e)) + QLatin1Char(' ') + o.d;
                auto* ok = new QCheckBox(metin, liste);
                ok->setAccessibleName(metin);
                ls->addWidget(ok);
                // toggled also fires when code changes the box, which is why isaretleriYaz blocks
                // signals while it writes.
                connect(ok, &QCheckBox::toggled, this, [this, oi, si, i](bool b) { _c->ogrenciSec(oi, si, i, b); });
                kutular << ok;
            }
            // toggled does not fire for the starting state, so the list is hidden by hand to match
            // the unchecked arrow button.
            liste->setVisible(false);
            ss->addWidget(liste);
            // liste is the context object, so the connection ends with the list it shows and
            // hides.
            connect(ac, &QToolButton::toggled, liste, [ac, liste, kapali](bool b) {
                liste->setVisible(b);
                ac->setText(b ? QStringLiteral("▾") : kapali);
            });
            connect(kutu, &QCheckBox::toggled, this, [this, oi, si](bool b) { _c->sinifSec(oi, si, b); });
            // Both lists get one entry per class, in school and then class order. With schools of
            // two and three classes, the second school's first class is entry 2; isaretleriYaz
            // counts the same way.
            _sinifKutulari << kutu;
            _ogrenciKutulari << kutular;
            ks->addWidget(satir);
            ks->addWidget(ogrencileriYazAyrac(kart));
        }
    }
    // The card becomes a child of the scrolled widget, and the stretch after it keeps it at the
    // top when the screen is taller.
    _agac->addWidget(new Cerceve(QString(), kart, nullptr, false, _agac->parentWidget()));
    _agac->addStretch(1);
}

// Writes every tick again after any change, since one class tick may have changed all of its
// students. The counter k runs over the classes of all schools and matches the order in which
// agaciKur appended the boxes.
void OgrencileriYazEkran::isaretleriYaz()
{
    int k = 0;
    for (const OkulData& okul : _c->okullar)
        for (const SinifData& sinif : okul.siniflar) {
            // With fewer boxes than classes the walk ends here instead of reading past the list.
            if (k >= _sinifKutulari.size())
                return;
            {
                // Without the blocker setChecked would emit toggled, and sinifSec would overwrite
                // the student ticks and raise agac again from within this update.
                const QSignalBlocker b(_sinifKutulari[k]);
                _sinifKutulari[k]->setChecked(sinif.isSecildi);
            }
            // Bounded by the boxes and by the ticks, so neither list is read past its end.
            for (int i = 0; i < _ogrenciKutulari[k].size() && i < static_cast<int>(sinif.secililer.size()); ++i) {
                const QSignalBlocker b(_ogrenciKutulari[k][i]);
                _ogrenciKutulari[k][i]->setChecked(sinif.secililer[i]);
            }
            ++k;
        }
}

}
