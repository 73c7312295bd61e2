/*
 * Builds the two screens of linking a device: the instructions for finding the code, and the
 * notice that the web interface is signed in. Both stack an app bar and their content in a column
 * without margins, so the bar reaches the edges. The first screen has no input for a code; codes
 * go to its controller, whose isBusy drives the loader. The second is plain text and has no state
 * to follow.
 */
#include "arayuz/view/kullanici/kullanici_cihaz_bagla_ekran.h"
#include "arayuz/view/kullanici/kullanici_web_arayuzu_acildi_ekran.h"

#include "arayuz/ayar/dil/dil_genel.h"
#include "arayuz/ayar/genel_ayar.h"
#include "arayuz/widget/kucuk_kontroller.h"
#include "arayuz/widget/liste_parcalari.h"

#include <QLabel>
#include <QVBoxLayout>

namespace {
// The label is made without a parent and handed straight to the app bar. Its white text relies on
// a dark bar behind it.
QLabel* baslikYazisi(const QString& m)
{
    auto* l = new QLabel(m);
    l->setStyleSheet(QStringLiteral("color: white; font-size: 18px;"));
    return l;
}
} // namespace

KullaniciCihazBaglaEkran::KullaniciCihazBaglaEkran(QWidget* ebeveyn) : EkranBase(ebeveyn)
{
    _c = controllerAta(std::make_unique<KullaniciCihazBaglaController>());
    const DilGenel& dil = DilGenel::inst();
    auto* sutun = new QVBoxLayout(this);
    sutun->setContentsMargins(0, 0, 0, 0);
    sutun->addWidget(new AppBarOzel(baslikYazisi(dil.cihaziBagla()), {}, this));
    // With no address set, the sentence is still shown, with nothing between its bold tags.
    const QString adres = GenelAyar::inst().webAdresi.value_or(QString());
    // The label reads its text as HTML, so each translated piece and the address are escaped; a
    // "<" or "&" in them would otherwise be taken as markup. Only the tags written here take
    // effect.
    auto* bant = new QLabel(dil.bilgisayardaTarayiciAcin().toHtmlEscaped() + QStringLiteral(" <b style=\"color:blue\">")
                                + adres.toHtmlEscaped() + QStringLiteral("</b> ") + dil.adresineGidipKoduTaratin().toHtmlEscaped(),
                            this);
    bant->setObjectName(QStringLiteral("tarayiciAdimlari"));
    bant->setTextFormat(Qt::RichText);
    bant->setWordWrap(true);
    bant->setAlignment(Qt::AlignCenter);
    bant->setStyleSheet(QStringLiteral("background: rgba(255,255,255,200); font-size: 20px; padding: 8px;"));
    sutun->addWidget(bant);
    // The scanner's place stays empty: a computer has no camera scanner. Nor does it show a code of
    // its own, which would sign it in to whichever account scanned it, over the signed-in one's data.
    sutun->addStretch(1);
    // The loader is a child of the screen but not in the column, so it takes no room there. Being
    // created last, it stacks above the siblings made before it.
    auto* yukleniyor = new Loader(this);
    yukleniyor->bagla(_c->isBusy);
}

KullaniciWebArayuzuAcildiEkran::KullaniciWebArayuzuAcildiEkran(QWidget* ebeveyn) : EkranBase(ebeveyn)
{
    _c = controllerAta(std::make_unique<KullaniciWebArayuzuAcildiController>());
    const DilGenel& dil = DilGenel::inst();
    auto* sutun = new QVBoxLayout(this);
    sutun->setContentsMargins(0, 0, 0, 0);
    sutun->addWidget(new AppBarOzel(baslikYazisi(dil.kullaniciGiris()), {}, this));
    // The card starts without a parent and is handed to the frame below once filled; its labels
    // already belong to it.
    auto* kart = new QWidget;
    auto* k = new QVBoxLayout(kart);
    auto* ikon = new QLabel(QStringLiteral("⚠"), kart);
    ikon->setAlignment(Qt::AlignCenter);
    ikon->setStyleSheet(QStringLiteral("font-size: 64px; color: #ef9a9a;"));
    auto* uyari = new QLabel(dil.uyari(), kart);
    uyari->setStyleSheet(QStringLiteral("color: red;"));
    uyari->setAlignment(Qt::AlignCenter);
    // The full stop between the two sentences is added here, so the first translation should not
    // end with one of its own. Both are escaped, as the label shows rich text.
    auto* metin = new QLabel(dil.webArayuzundeOturumAcildiAciklama().toHtmlEscaped() + QStringLiteral(". <span style=\"color:blue\">")
                                 + dil.webDegisiklikAciklama().toHtmlEscaped() + QStringLiteral("</span>"),
                             kart);
    metin->setTextFormat(Qt::RichText);
    metin->setWordWrap(true);
    metin->setStyleSheet(QStringLiteral("font-size: 20px;"));
    k->addWidget(ikon);
    k->addWidget(uyari);
    k->addWidget(metin);
    sutun->addWidget(new Cerceve({}, kart, nullptr, false, this));
    // The stretch takes the spare height, keeping the card directly under the bar.
    sutun->addStretch();
}
