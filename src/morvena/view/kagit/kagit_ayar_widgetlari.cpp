/*
 * Supplies the rows in which the user picks how papers are sorted, read, checked and saved, and
 * the exam name shown over the camera view. A row here is configuration only: its constructor
 * passes the base class the current value, a title, pairs of value and label, the callback and an
 * icon. The number in a pair is what gets stored, so it must keep its meaning, while the place of
 * a pair in the list is free. The camera label is the consuming side: it redraws from the settings
 * and turns one such number into a position.
 */
#include "morvena/view/kagit/kagit_ayar_widgetlari.h"

#include "arayuz/ayar/dil/dil_genel.h"
#include "arayuz/io/servis/cihaz/cihaz_data.h"
#include "arayuz/widget/ikonlar.h"
#include "morvena/core/dil.h"

#include <QGraphicsOpacityEffect>
#include <QVBoxLayout>

namespace {

// Sets nothing but the icon, so the rest of the row's options keep their defaults.
RadioListAyarSecenek kagitAyarIkonlu(QIcon ikon)
{
    RadioListAyarSecenek s;
    s.icon = std::move(ikon);
    return s;
}

// Shared by five rows so that the warning choice reads the same in each. The number behind it
// differs: 0 for double saves and missing details, 1 for double marks, unanswered questions and a
// missing answer key.
QString kagitAyarUyariGoster() { return DilGenel::inst().itemGoster(DilGenel::inst().uyari()); }

}  // namespace

// The fallback for setting 7 is an entry of the KameraCozunurlukWidget list below: 2 (720p) on
// Android 12, 1 (480p) elsewhere. Renumbering that list would change this default too.
int64_t kagit::Ayar::kameraCozunurlukType() const { return getAyarInt(7, CihazData::inst().isAndroid12 ? 2 : 1); }

namespace kagit {

SiralamaWidget::SiralamaWidget(int deger, std::function<void(int)> onChanged, QWidget* ebeveyn)
    : RadioListAyarWidget(deger, DilGenel::inst().siralamaTuru(),
                          menuSecenekleri({{0, DilGenel::inst().ad()},
                                           {1, DilGenel::inst().tarih()},
                                           {2, DilGenel::inst().ogrenciNumara()},
                                           {3, DilGenel::inst().puan()}}),
                          std::move(onChanged), kagitAyarIkonlu(Ikonlar::harfSiralama()), ebeveyn)
{
}

CiftIsaretliWidget::CiftIsaretliWidget(int deger, std::function<void(int)> onChanged, QWidget* ebeveyn)
    : RadioListAyarWidget(deger, Dil::inst().birdenFazlaSecenekIsaretleme(),
                          menuSecenekleri({{0, DilGenel::inst().bosBirak()}, {1, kagitAyarUyariGoster()}}),
                          std::move(onChanged), kagitAyarIkonlu(Ikonlar::onayDairesi()), ebeveyn)
{
}

// Listed as 0, 2, 1 on purpose of display only: saving separately has the value 2 although it
// stands second, and updating the previous paper has 1. The value must not be derived from the row
// position.
CiftKayitWidget::CiftKayitWidget(int deger, std::function<void(int)> onChanged, QWidget* ebeveyn)
    : RadioListAyarWidget(deger, Dil::inst().ayniNumaraliKagitlar(),
                          menuSecenekleri({{0, kagitAyarUyariGoster()},
                                           {2, DilGenel::inst().farkliKaydet()},
                                           {1, Dil::inst().oncekiniGuncelle()}}),
                          std::move(onChanged), kagitAyarIkonlu(Ikonlar::rakamIki()), ebeveyn)
{
}

EksikBilgilerWidget::EksikBilgilerWidget(int deger, std::function<void(int)> onChanged, QWidget* ebeveyn)
    : RadioListAyarWidget(deger, Dil::inst().bilgilerEksikIse(),
                          menuSecenekleri({{0, kagitAyarUyariGoster()}, {1, Dil::inst().eksikBilgilerleKaydet()}}),
                          std::move(onChanged), kagitAyarIkonlu(Ikonlar::mesaj()), ebeveyn)
{
}

// The values are list numbers, not heights: 3 means 1080p. The last one, 5, names no fixed height.
KameraCozunurlukWidget::KameraCozunurlukWidget(int deger, std::function<void(int)> onChanged, QWidget* ebeveyn)
    : RadioListAyarWidget(deger, DilGenel::inst().kameraCozunurluk(),
                          menuSecenekleri({{0, QStringLiteral("240p")},
                                           {1, QStringLiteral("480p")},
                                           {2, QStringLiteral("720p")},
                                           {3, QStringLiteral("1080p")},
                                           {4, QStringLiteral("2160p")},
                                           {5, QStringLiteral("max")}}),
                          std::move(onChanged), kagitAyarIkonlu(Ikonlar::resim()), ebeveyn)
{
}

// The numbers are the ones kamera::SinavBilgiWidget::ciz acts on: 0 hides the name, 1 puts it at
// the top, 2 at the bottom.
SinavBilgiWidget::SinavBilgiWidget(int deger, std::function<void(int)> onChanged, QWidget* ebeveyn)
    : RadioListAyarWidget(deger, DilGenel::inst().itemAd(Dil::inst().sinav()),
                          menuSecenekleri({{0, DilGenel::inst().gosterme()},
                                           {1, Dil::inst().ustteGoster()},
                                           {2, Dil::inst().alttaGoster()}}),
                          std::move(onChanged), kagitAyarIkonlu(Ikonlar::goz()), ebeveyn)
{
}

// Apart from 0, which switches the check off, a larger number stands for a stricter label.
GoruntuOdaklamaWidget::GoruntuOdaklamaWidget(int deger, std::function<void(int)> onChanged, QWidget* ebeveyn)
    : RadioListAyarWidget(deger, Dil::inst().odaklamaKontrolu(),
                          menuSecenekleri({{0, DilGenel::inst().devreDisi()},
                                           {1, DilGenel::inst().normal()},
                                           {2, DilGenel::inst().iyi()},
                                           {3, DilGenel::inst().cokIyi()},
                                           {4, DilGenel::inst().yuksek()},
                                           {5, DilGenel::inst().cokYuksek()}}),
                          std::move(onChanged), kagitAyarIkonlu(Ikonlar::parilti()), ebeveyn)
{
}

// Here 0 does nothing and 1 warns, the reverse of EksikBilgilerWidget, where 0 warns.
CevaplanmamisSoruWidget::CevaplanmamisSoruWidget(int deger, std::function<void(int)> onChanged, QWidget* ebeveyn)
    : RadioListAyarWidget(deger, Dil::inst().cevaplanmayanSorular(),
                          menuSecenekleri({{0, DilGenel::inst().hicBirSeyYapma()}, {1, kagitAyarUyariGoster()}}),
                          std::move(onChanged), kagitAyarIkonlu(Ikonlar::mesaj()), ebeveyn)
{
}

DoluKabulEdilmeSiniriWidget::DoluKabulEdilmeSiniriWidget(int deger, std::function<void(int)> onChanged,
                                                         QWidget* ebeveyn)
    : RadioListAyarWidget(deger, Dil::inst().doluKabulEdilmeSiniri(),
                          // The stored values are the percentages themselves.
                          menuSecenekleri({{80, Dil::inst().tamamenIsaretli()},
                                           {70, Dil::inst().normalIsaretli()},
                                           {60, Dil::inst().yarimIsaretli()},
                                           {50, Dil::inst().azIsaretli()},
                                           {40, Dil::inst().cokAzIsaretli()}}),
                          std::move(onChanged), kagitAyarIkonlu(Ikonlar::renkDamlasi()), ebeveyn)
{
}

CevapAnahtariYoksaWidget::CevapAnahtariYoksaWidget(int deger, std::function<void(int)> onChanged, QWidget* ebeveyn)
    : RadioListAyarWidget(deger, Dil::inst().cevapAnahtariYoksa(),
                          menuSecenekleri({{0, DilGenel::inst().hicBirSeyYapma()}, {1, kagitAyarUyariGoster()}}),
                          std::move(onChanged), kagitAyarIkonlu(Ikonlar::mesaj()), ebeveyn)
{
}

namespace kamera {

// Builds the label and its layout first and subscribes last, because ciz uses both.
SinavBilgiWidget::SinavBilgiWidget(QString sinavAd, Gozlenebilir<kagit::Ayar>& ayar, QWidget* ebeveyn)
    : QWidget(ebeveyn), _yazi(new QLabel(sinavAd, this))
{
    // The overlay lies over the camera view, so clicks and touches have to pass through to what is
    // beneath it.
    setAttribute(Qt::WA_TransparentForMouseEvents);
    _yazi->setObjectName(QStringLiteral("sinavAd"));
    // An exam name is free text; without this, QLabel could take one containing tags for rich
    // text.
    _yazi->setTextFormat(Qt::PlainText);
    _yazi->setAlignment(Qt::AlignCenter);
    _yazi->setAccessibleName(sinavAd);
    QFont yaziTipi = _yazi->font();
    yaziTipi.setPointSizeF(14);
    yaziTipi.setWeight(QFont::DemiBold);
    _yazi->setFont(yaziTipi);
    _yazi->setStyleSheet(QStringLiteral("color: white; background: transparent;"));
    // The effect fades the whole label as drawn. setGraphicsEffect gives the label ownership, so
    // nothing has to delete it.
    auto* saydam = new QGraphicsOpacityEffect(_yazi);
    saydam->setOpacity(0.7);
    _yazi->setGraphicsEffect(saydam);
    auto* sutun = new QVBoxLayout(this);
    sutun->setContentsMargins(8, 8, 8, 8);
    sutun->addWidget(_yazi);
    // Passing this ties the subscription to the widget that the callback captures.
    ayar.bagla(this, [this](const kagit::Ayar& a) { ciz(a); });
}

void SinavBilgiWidget::ciz(const kagit::Ayar& ayar)
{
    const int64_t tur = ayar.sinavBilgiType();
    // Any value other than 0 and 1 counts as bottom, so a stored 7 gives 2 and the name stays
    // visible.
    _konum = tur == 0 ? 0 : tur == 1 ? 1 : 2;
    _yazi->setVisible(_konum != 0);
    // The cast relies on the constructor having installed a QVBoxLayout; another layout type there
    // would break it. For position 0 the alignment becomes bottom as well, which has no visible
    // effect on a hidden label.
    auto* sutun = static_cast<QVBoxLayout*>(layout());
    sutun->setAlignment(_yazi, (_konum == 1 ? Qt::AlignTop : Qt::AlignBottom) | Qt::AlignHCenter);
}

}

}
