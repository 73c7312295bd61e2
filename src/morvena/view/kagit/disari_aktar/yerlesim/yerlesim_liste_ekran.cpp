/*
 * Builds the layout list screen around a shared list frame and leaves the decisions to the
 * controller. Clicks, keys and the context menu lead to controller calls, and changes in mode,
 * selection or rows lead back to a redraw of the frame's title.
 */
#include "morvena/view/kagit/disari_aktar/yerlesim/yerlesim_liste_ekran.h"

#include "arayuz/ayar/dil/dil_genel.h"
#include "arayuz/io/helper/extension.h"
#include "arayuz/widget/animasyonlu_liste.h"
#include "arayuz/widget/liste_ekran_parcalari.h"
#include "morvena/view/okul/ekran_parcalari.h"

#include <QFont>
#include <QLabel>
#include <QListView>
#include <QMenu>

namespace {
// The list passes rows by their base type. The static cast checks nothing, so this list must hold
// only YerlesimData.
std::shared_ptr<YerlesimData> yleOge(const ListeOgesi& o) { return std::static_pointer_cast<YerlesimData>(o); }
}

YerlesimListeEkran::YerlesimListeEkran(QWidget* ebeveyn) : EkranBase(ebeveyn)
{
    _c = controllerAta(std::make_unique<YerlesimListeController>());
    const DilGenel& dil = DilGenel::inst();
    ekran_parcalari::ListeCercevesi cer(this, _c, [this] { _c->geri(); }, {});
    _baslik = cer.baslik;

    // The frame is captured by value because the local cer ends with the constructor while this
    // function is still called later.
    const auto ciz = [this, cer] { cer.ciz(_c->ekranBasligi(), _c->secimModu(), _c->secimModu()); };
    _c->secimModu.bagla(_baslik, [ciz](bool) { ciz(); });
    _c->secilenSayisi.bagla(_baslik, [ciz](int) { ciz(); });

    _liste = new AnimasyonluListe(
        [](const ListeOgesi& o) {
            const YerlesimData& y = *yleOge(o);
            return SatirGorunum{y.b, {}, {}, y.isSecildi, {}};
        },
        _c->listeAnahtari, {.itemAd = _c->itemAd}, cer.govde);
    _liste->gorunum()->setAccessibleName(_c->baslik);
    QFont yazi = _liste->gorunum()->font();
    yazi.setPointSizeF(yazi.pointSizeF() * 1.2);
    _liste->gorunum()->setFont(yazi);
    // The title shows the record count, so it must be redrawn when rows come or go, not only when
    // the selection changes.
    liste_ekrani::satirlarDegisince(_liste->state(), _baslik, ciz);
    ekran_parcalari::satirKlavyesi(_liste->gorunum(), liste_ekrani::satirlariBagla<YerlesimData>(_liste, this, _c));
    _liste->gorunum()->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(_liste->gorunum(), &QWidget::customContextMenuRequested, this, [this](const QPoint& p) { satirMenusu(p); });
    cer.yerlestir(_liste, StringExtension::kelimelerinIlkHarfiniBuyut(dil.itemEkle(_c->itemAd)), [this] {
        auto t = _c->onEkleEkrani();
        Q_UNUSED(t);
    });
    cer.bitir(_c->mesgul, _liste->gorunum());
}

// Change stands on its own, apart from delete and more.
QMenu* YerlesimListeEkran::satirMenusu(QPoint nokta)
{
    return ekran_parcalari::satirMenusu<YerlesimData>(this, _liste, _c, nokta, true);
}
