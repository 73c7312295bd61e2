/*
 * Builds the side menu as a fixed column: header band, account block, scrolling list, divider and
 * footer. The constructor asks sayfalar for the page entries and gives each one a click action,
 * either its own or the opening of its route. Texts and the language choice are read while
 * building, so a change of language needs a new menu; the footer's version and device text is
 * instead set through a binding to the device number. The web address is read again at each click
 * on the footer.
 */
#include "morvena/view/ana/sol_menu.h"

#include "arayuz/ayar/dil/dil_genel.h"
#include "arayuz/ayar/genel_ayar.h"
#include "arayuz/io/helper/extension.h"
#include "arayuz/io/helper/internet_helper.h"
#include "arayuz/io/servis/cihaz/cihaz_data.h"
#include "arayuz/io/servis/cihaz/cihaz_servis.h"
#include "arayuz/io/servis/dagitim_ayar.h"
#include "arayuz/motor/navigasyon.h"
#include "arayuz/view/kullanici/kullanici_sol_menu_widget.h"
#include "arayuz/view/kullanici/ogretici_sol.h"
#include "arayuz/view/yardim/yardim_sol_menu.h"
#include "arayuz/widget/kucuk_kontroller.h"
#include "arayuz/widget/tema.h"
#include "morvena/core/dil.h"
#include "morvena/view/ana/ana_rotalari.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QUrl>
#include <QVBoxLayout>

namespace {
const DilGenel& genel() { return DilGenel::inst(); }
const Dil& uyg() { return Dil::inst(); }

// The footer: the web site underlined at the start, version and device number at the end.
class AltBilgi : public TiklanabilirAlan {
public:
    AltBilgi(std::function<void()> eylem, QWidget* ebeveyn) : TiklanabilirAlan(std::move(eylem), ebeveyn)
    {
        setObjectName(QStringLiteral("solMenuAltBilgi"));
        auto* satir = new QHBoxLayout(this);
        satir->setContentsMargins(16, 8, 16, 8);
        auto* alan = new QLabel(SolMenu::urunWebAlani(), this);
        alan->setObjectName(QStringLiteral("webAlani"));
        QFont f = alan->font();
        f.setUnderline(true);
        alan->setFont(f);
        satir->addWidget(alan, 1);
        auto* surum = new QLabel(this);
        surum->setObjectName(QStringLiteral("surum"));
        // The number arrives with the registration, which may finish after the menu is built.
        CihazServis::inst().numara().bagla(surum, [surum](int64_t) {
            // The delivered number is ignored: cihazMetni reads the id from CihazData, so that
            // must already hold the new value when this runs.
            surum->setText(SolMenu::surumMetni() + QStringLiteral("\n") + SolMenu::cihazMetni());
        });
        surum->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        satir->addWidget(surum);
    }
};
}

QString SolMenu::urunWebAdresi() { return DagitimAyar::deger(dagitim::urunSitesi); }

// host() drops the scheme and the path. An address written without a scheme has no host for QUrl,
// so the footer would show an empty text for it.
QString SolMenu::urunWebAlani() { return QUrl(urunWebAdresi()).host(); }

std::vector<SolMenu::Sayfa> SolMenu::sayfalar(bool turkce)
{
    namespace R = AnaRotalari;
    std::vector<Sayfa> s{{genel().okullar(), QStringLiteral("⌂"), R::okulListe, {}},
                         {uyg().dersler(), QStringLiteral("▤"), R::dersListe, {}},
                         {uyg().desenler(), QStringLiteral("¶"), R::desenListe, {}},
                         {uyg().sinavGruplari(), QStringLiteral("☰"), R::sinavGrupListe, {}},
                         {uyg().kazanimlar(), QStringLiteral("✎"), R::kazanimListe, {}},
                         {uyg().kazanimGruplar(), QStringLiteral("❏"), R::kazanimGrupListe, {}},
                         {uyg().mesajSablonlari(), QStringLiteral("✉"), R::mesajSablonListe, {}}};
    if (turkce) {
        // Has no route, so it must carry an action; the constructor looks at eylem first.
        s.push_back({QStringLiteral("Deneme Varsayılanları"), QStringLiteral("▦"), {}, [] {
                         Navigasyon::instance().overlaylariKapat();
                         // Empty until another part of the program sets it; a click then only
                         // closes the overlays.
                         if (!denemeVarsayilanlari)
                             return;
                         // Started without waiting: a QCoro coroutine runs on after its Task
                         // object is dropped.
                         auto t = denemeVarsayilanlari();
                         Q_UNUSED(t);
                     }});
        s.push_back({QStringLiteral("Toplu Sms Hesapları"), QStringLiteral("✆"), R::smsApiListe, {}});
    }
    return s;
}

QString SolMenu::surumMetni()
{
    return StringExtension::toStringDil(CihazData::inst().surum);
}

QString SolMenu::cihazMetni()
{
    const int64_t id = CihazData::inst().id;
    // An id of 0 or below counts as no number and gives "№ -"; 57 gives the number as toStringDil
    // writes it.
    return QStringLiteral("№ ") + (id > 0 ? StringExtension::toStringDil(QString::number(id)) : QStringLiteral("-"));
}

SolMenu::SolMenu(OgreticiSol& ogretici, std::function<void()> cekmeceyiKapat, QWidget* ebeveyn) : QWidget(ebeveyn)
{
    setObjectName(QStringLiteral("solMenu"));
    // Lets a plain QWidget subclass paint the background a style sheet gives it.
    setAttribute(Qt::WA_StyledBackground);
    setBackgroundRole(QPalette::Window);
    auto* sutun = new QVBoxLayout(this);
    sutun->setContentsMargins(0, 0, 0, 0);
    sutun->setSpacing(0);

    // 1. Header band with the application name.
    auto* bant = new QWidget(this);
    bant->setObjectName(QStringLiteral("solMenuBaslik"));
    // Without this the palette colour set below would not be painted, as a child widget does not
    // fill its own background by default.
    bant->setAutoFillBackground(true);
    QPalette bp = bant->palette();
    bp.setColor(QPalette::Window, WidgetTema::baslikZemini());
    bant->setPalette(bp);
    auto* bantSatir = new QHBoxLayout(bant);
    bantSatir->setContentsMargins(16, 24, 16, 24);
    bantSatir->addWidget(new VurguluYazi(uyg().uygulamaAd(), 25, 3, WidgetTema::baslikZemini(), Qt::white, bant));
    bantSatir->addStretch(1);
    sutun->addWidget(bant);

    // 2. The account block.
    auto* hesap = new KullaniciSolMenuWidget(cekmeceyiKapat, this);
    ogretici.hesapAnahtari = hesap;
    sutun->addWidget(hesap);

    // 3. The scrolling list.
    auto* liste = new QWidget;
    auto* ls = new QVBoxLayout(liste);
    ls->setContentsMargins(0, 0, 0, 0);
    ls->setSpacing(0);
    _sayfalar = new SolMenuBolum(QStringLiteral("❖"), StringExtension::kelimelerinIlkHarfiniBuyut(genel().sayfalar()),
                                 nullptr, liste);
    _sayfalar->setObjectName(QStringLiteral("sayfalar"));
    for (const Sayfa& s : sayfalar(GenelAyar::inst().isTurkce())) {
        std::function<void()> eylem = s.eylem;
        // Entries without an action get one that opens their route. The route is copied into the
        // lambda because the Sayfa objects are gone once the loop ends.
        if (!eylem) {
            const QString rota = s.rota;
            eylem = [rota] { AnaRotalari::ekranAc(rota); };
        }
        _sayfalar->ekle(new SolMenuSatiri(s.sembol, s.metin, eylem));
    }
    ls->addWidget(_sayfalar);
    auto* yardim = new YardimSolMenuWidget(liste);
    ogretici.yardimAnahtari = yardim;
    ls->addWidget(yardim);
    ls->addWidget(new HakkindaSolMenuWidget(uyg().hakkindaAciklama(), liste));
    auto* ayarlar = new SolMenuSatiri(QStringLiteral("⚙"), genel().ayarlar(),
                                      [] { AnaRotalari::ekranAc(AnaRotalari::ayarlar); }, nullptr, liste);
    ayarlar->setObjectName(QStringLiteral("ayarlar"));
    ls->addWidget(ayarlar);
    ls->addWidget(new BiziTakipEdinWidget(liste));
    ls->addWidget(new UygulamayiPaylasWidget(liste));
    ls->addWidget(new DigerUygulamalarWidget(liste));
    // Takes up spare height so that a short list stays at the top.
    ls->addStretch(1);
    auto* kaydirma = new QScrollArea(this);
    // Its controls are the Tab stops; the area itself is none.
    kaydirma->setFocusPolicy(Qt::NoFocus);
    // Makes the list follow the width of the view, which it needs to wrap its entries since no
    // horizontal bar is offered.
    kaydirma->setWidgetResizable(true);
    kaydirma->setFrameShape(QFrame::NoFrame);
    // The entries wrap within the drawer: the list scrolls up and down, never sideways.
    kaydirma->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    kaydirma->setObjectName(QStringLiteral("solMenuListesi"));
    kaydirma->setWidget(liste);
    // Only the list has a stretch factor, so it absorbs height changes while header and footer
    // stay in view.
    sutun->addWidget(kaydirma, 1);

    // 4. Divider, 5. footer.
    auto* cizgi = new QFrame(this);
    cizgi->setFrameShape(QFrame::HLine);
    sutun->addWidget(cizgi);
    sutun->addWidget(new AltBilgi([] {
        // With no address a click does nothing at all, and the overlays stay open.
        if (urunWebAdresi().isEmpty())
            return;
        Navigasyon::instance().overlaylariKapat();
        auto t = InternetHelper::webSayfasiniAc(urunWebAdresi());
        Q_UNUSED(t);
    }, this));
}
