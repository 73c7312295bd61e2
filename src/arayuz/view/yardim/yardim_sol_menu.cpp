/*
 * Builds the help entries of the side menu: a clickable row, a folding section that holds rows,
 * and the ready-made blocks made from both. A mouse click and the accessible button both end in
 * tikla(), which runs the action given to the row. Those actions close the open overlays and then
 * push a route, open an address, share, or show the sheet of contact addresses. Settings are read
 * while a block is built, so a missing address leaves a row out or gives it a second line saying
 * it isn't available. The number badges watch counters owned by the message and tutorial services.
 */
#include "arayuz/view/yardim/yardim_sol_menu.h"

#include "arayuz/ayar/dil/dil_genel.h"
#include "arayuz/ayar/genel_ayar.h"
#include "arayuz/io/helper/internet_helper.h"
#include "arayuz/io/servis/dagitim_ayar.h"
#include "arayuz/io/servis/mesaj/mesaj_servis.h"
#include "arayuz/io/servis/servis_bildirim.h"
#include "arayuz/io/servis/ogretici/ogretici_kontrol_servis.h"
#include "arayuz/motor/navigasyon.h"
#include "arayuz/view/yardim/yardim.h"
#include "arayuz/widget/dialog/bottom_dialog.h"
#include "arayuz/widget/ikonlar.h"
#include "arayuz/widget/tema.h"
#include "arayuz/widget/erisim.h"
#include "arayuz/widget/kok/uygulama_koku.h"

#include <QCoreApplication>
#include <QTimer>
#include <QDebug>
#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPropertyAnimation>
#include <QVBoxLayout>

#include <algorithm>

namespace {
const DilGenel& yardimMenuDil() { return DilGenel::inst(); }

// QCoro starts a task when the function is called, not when it is awaited, so dropping the handle
// at the end doesn't stop the work. The bool result is ignored.
void sonraCalistir(QCoro::Task<bool> (*f)(QString), QString a)
{
    auto t = f(std::move(a));
    Q_UNUSED(t);
}

QLabel* ikonEtiketi(const QString& sembol, QWidget* ebeveyn)
{
    auto* l = new QLabel(ebeveyn);
    l->setFixedSize(28, 28);
    QPixmap resim = WidgetTema::boyaliIkon(Ikonlar::sembol(sembol), WidgetTema::ikon(), 24);
    // The send arrow points along the reading direction.
    if (sembol == QStringLiteral("➤") && GenelAyar::inst().isRtl())
        resim = QPixmap::fromImage(resim.toImage().mirrored(true, false));
    l->setPixmap(resim);
    l->setAlignment(Qt::AlignCenter);
    return l;
}
}

// --- SolMenuSatiri ---

SolMenuSatiri::SolMenuSatiri(const QString& sembol, const QString& metin, std::function<void()> eylem,
                             Gozlenebilir<int>* adet, QWidget* ebeveyn, const QString& altMetin)
    : QWidget(ebeveyn), _eylem(std::move(eylem))
{
    setCursor(Qt::PointingHandCursor);
    setMinimumHeight(44);
    // The accessible action calls the same tikla() as the mouse, so both ways of using the row
    // stay alike.
    Erisim::dugme(this, [this] { tikla(); }, metin);
    if (!altMetin.isEmpty())
        setAccessibleDescription(altMetin);
    auto* satir = new QHBoxLayout(this);
    satir->setContentsMargins(16, 4, 16, 4);
    satir->setSpacing(24);
    QWidget* ikon = ikonEtiketi(sembol, this);
    // With a counter, the badge widget wraps the icon and takes its place in the row; a null
    // counter leaves the bare icon.
    if (adet)
        ikon = new YeniBildirimAdedWidget(ikon, *adet, this);
    satir->addWidget(ikon);
    // The texts wrap and never widen the drawer: a long entry takes another line, not the room
    // of the others.
    const auto yazi = [this](const QString& m, int boy, QFont::Weight kalinlik) {
        auto* l = new QLabel(m, this);
        l->setWordWrap(true);
        l->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
        // The labels let the mouse through, so a click on the text reaches the row, which handles
        // the release for its whole area.
        l->setAttribute(Qt::WA_TransparentForMouseEvents);
        QFont f = l->font();
        f.setPixelSize(boy);
        f.setWeight(kalinlik);
        l->setFont(f);
        return l;
    };
    auto* metinler = new QVBoxLayout;
    metinler->setContentsMargins(0, 0, 0, 0);
    metinler->setSpacing(0);
    _metin = yazi(metin, 16, QFont::Medium);
    metinler->addWidget(_metin);
    if (!altMetin.isEmpty()) {
        _alt = yazi(altMetin, 13, QFont::Normal);
        _alt->setObjectName(QStringLiteral("altMetin"));
        _alt->setForegroundRole(QPalette::PlaceholderText);
        metinler->addWidget(_alt);
    }
    satir->addLayout(metinler, 1);
}

QString SolMenuSatiri::metin() const
{
    return _metin->text();
}

QString SolMenuSatiri::altMetin() const
{
    // The second label is created only for a non-empty text, so a row without one answers with an
    // empty string.
    return _alt ? _alt->text() : QString();
}

void SolMenuSatiri::tikla()
{
    // Calling an empty std::function would throw; a row built without an action just does nothing.
    if (_eylem)
        _eylem();
}

void SolMenuSatiri::mouseReleaseEvent(QMouseEvent* olay)
{
    // The release decides, not the press: dragging off the row before letting go cancels the
    // click.
    if (rect().contains(olay->position().toPoint()))
        tikla();
}

// --- SolMenuBolum ---

SolMenuBolum::SolMenuBolum(const QString& sembol, const QString& baslik, Gozlenebilir<int>* adet, QWidget* ebeveyn)
    : QWidget(ebeveyn)
{
    auto* sutun = new QVBoxLayout(this);
    sutun->setContentsMargins(0, 0, 0, 0);
    sutun->setSpacing(0);
    // The heading is itself a row whose action toggles the body. Its badge stays in view while the
    // section is folded and the rows with their own badges are hidden.
    _baslik = new SolMenuSatiri(sembol, baslik, [this] { setAcik(!acik()); }, adet, this);
    sutun->addWidget(_baslik);
    _govde = new QWidget(this);
    auto* g = new QVBoxLayout(_govde);
    g->setSpacing(0);
    // Needs the layout of _govde, so it comes after the layout is created.
    girintiyiKur();
    _govde->setVisible(false);
    sutun->addWidget(_govde);
}

void SolMenuBolum::girintiyiKur()
{
    // Indented from the start edge; a layout keeps its margins where they were given.
    const int girinti = 24;
    // Left to right gives the margins 24, 0, 0, 0 and right to left gives 0, 0, 24, 0.
    _govde->layout()->setContentsMargins(isRightToLeft() ? 0 : girinti, 0, isRightToLeft() ? girinti : 0, 0);
}

void SolMenuBolum::changeEvent(QEvent* olay)
{
    // When the language direction changes while the menu exists, the indent has to move to the
    // other side.
    if (olay->type() == QEvent::LayoutDirectionChange)
        girintiyiKur();
    QWidget::changeEvent(olay);
}

// The row becomes a child of the body, which deletes it together with the section, so callers can
// pass a fresh row without a parent. satirlar() finds rows through the same parentage.
void SolMenuBolum::ekle(SolMenuSatiri* satir)
{
    satir->setParent(_govde);
    _govde->layout()->addWidget(satir);
}

bool SolMenuBolum::acik() const
{
    // isHidden() reports the body's own state. isVisible() would also be false whenever the drawer
    // around it isn't on screen, and the toggle would then open a section that is already open.
    return !_govde->isHidden();
}

void SolMenuBolum::setAcik(bool acik)
{
    _govde->setVisible(acik);
}

QList<SolMenuSatiri*> SolMenuBolum::satirlar() const
{
    return _govde->findChildren<SolMenuSatiri*>(QString(), Qt::FindDirectChildrenOnly);
}

// The overlays close before the route is checked, so the menu goes away even when nothing opens.
// False means that the route isn't registered or that the push gave no screen.
bool solMenudenAc(const QString& rota, std::any argument)
{
    Navigasyon& nav = Navigasyon::instance();
    nav.overlaylariKapat();
    if (!nav.kayitli(rota)) {
        qDebug() << "side menu: no screen registered for" << rota;
        return false;
    }
    return nav.push(rota, std::move(argument)) != nullptr;
}

// --- Blocks ---

YardimSolMenuWidget::YardimSolMenuWidget(QWidget* ebeveyn)
    : SolMenuBolum(QStringLiteral("☺"), yardimMenuDil().yardim(), &MesajServis::inst().okunmamisMesajSayisi, ebeveyn)
{
    setObjectName(QStringLiteral("yardimSolMenu"));
    // Repeats the heading's unread count, so an opened section shows which row it belongs to.
    ekle(new SolMenuSatiri(QStringLiteral("➤"), yardimMenuDil().mesajYazin(), [] { solMenudenAc(YardimRota::mesaj); },
                           &MesajServis::inst().okunmamisMesajSayisi));
    ekle(new SolMenuSatiri(QStringLiteral("◈"), yardimMenuDil().ogreticiler(), [] { solMenudenAc(YardimRota::ogreticiler); }));
    // A mouse makes no two-finger swipe: the screenshot for the support chat is an entry here.
    if (GenelAyar::inst().hasAyarServis() && GenelAyar::inst().isEkranAlintisi())
        ekle(new SolMenuSatiri(QStringLiteral("▣"),
                               yardimMenuDil().ekranAlintisi() + QStringLiteral(" (") +
                                   UygulamaKoku::ekranAlintisiKisayolu().toString(QKeySequence::NativeText) + QStringLiteral(")"),
                               [] {
                                   Navigasyon::instance().overlaylariKapat();
                                   // The closed menu is out of the picture by then.
                                   QTimer::singleShot(300, [] {
                                       // The root is looked up when the timer fires, since it may
                                       // have gone during the 300 ms.
                                       if (UygulamaKoku* k = UygulamaKoku::aktif())
                                           k->ekranAlintisiIste();
                                   });
                               }));
    // Checked once, while the block is built: setting the function later doesn't add the row to an
    // existing menu.
    if (GenelAyar::inst().kullanimListesiFonksiyonu)
        ekle(new SolMenuSatiri(QStringLiteral("☑"), yardimMenuDil().simdiOgren(), [] { solMenudenAc(YardimRota::kullanim); }));
}

HakkindaSolMenuWidget::HakkindaSolMenuWidget(QString aciklama, QWidget* ebeveyn)
    : SolMenuBolum(QStringLiteral("ℹ"), yardimMenuDil().hakkinda(), &OgreticiKontrolServis::inst().yeniOgeSayisi, ebeveyn)
{
    setObjectName(QStringLiteral("hakkindaSolMenu"));
    const GenelAyar& g = GenelAyar::inst();
    ekle(new SolMenuSatiri(QStringLiteral("✚"), yardimMenuDil().yenilikler(), [] { solMenudenAc(YardimRota::yenilikler); },
                           &OgreticiKontrolServis::inst().yeniOgeSayisi));
    // Adds a row that opens a web page, or nothing when the address is absent or empty.
    auto webSatiri = [this](const QString& sembol, const QString& metin, const std::optional<QString>& adres) {
        if (!adres || adres->isEmpty())
            return;
        // Copied, because the click comes long after the referenced parameter has ended.
        const QString a = *adres;
        ekle(new SolMenuSatiri(sembol, metin, [a] {
            Navigasyon::instance().overlaylariKapat();
            sonraCalistir(&InternetHelper::webSayfasiniAc, a);
        }));
    };
    webSatiri(QStringLiteral("☰"), yardimMenuDil().belgeleriOkuyun(), g.yardimAdresi);
    webSatiri(QStringLiteral("▶"), yardimMenuDil().videolariIzleyin(), g.videoListesiAdresi);
    // The text travels to the screen as the route argument. It is wrapped in
    // HakkindaControllerArgument inside a std::any, so the receiver has to cast to exactly that
    // type.
    if (!aciklama.isEmpty())
        ekle(new SolMenuSatiri(QStringLiteral("❐"), yardimMenuDil().kullanimKosullari(), [aciklama] {
            solMenudenAc(YardimRota::hakkinda, HakkindaControllerArgument{aciklama});
        }));
}

BiziTakipEdinWidget::BiziTakipEdinWidget(QWidget* ebeveyn)
    : SolMenuSatiri(QStringLiteral("☻"), yardimMenuDil().biziTakipEdin(), [] {
          // Closed before the sheet opens; in the other order this call would take the new sheet
          // down too.
          Navigasyon::instance().overlaylariKapat();
          auto t = dialog();
          Q_UNUSED(t);
      }, nullptr, ebeveyn, takipEdilebilir() ? QString() : DilGenel::inst().buKurulumdaKullanilamiyor())
{
}

// Looks at the same two sources from which dialog() makes its rows, the support mail and the
// address list. The row stays clickable when both are empty, and the sheet then explains it.
bool BiziTakipEdinWidget::takipEdilebilir()
{
    if (!InternetHelper::destekEpostasi().isEmpty())
        return true;
    // begin() and end() come from two calls, which works only because adresler() returns a
    // reference to one static list.
    return std::any_of(adresler().begin(), adresler().end(), [](const auto& a) { return !a.second.isEmpty(); });
}

// The deployment values are read on the first call and kept for the process. Networks without an
// address stay in the list with an empty string, so readers must skip those. The reference isn't
// const, so a caller can change what later calls see.
std::vector<std::pair<QString, QString>>& BiziTakipEdinWidget::adresler()
{
    static std::vector<std::pair<QString, QString>> a = [] {
        std::vector<std::pair<QString, QString>> l;
        for (const char* ad : {"Youtube", "Instagram", "Telegram", "Facebook", "Twitter", "Tiktok"}) {
            const QString etiket = QString::fromLatin1(ad);
            l.emplace_back(etiket, DagitimAyar::deger(dagitim::takipSayfasi(etiket)));
        }
        return l;
    }();
    return a;
}

QCoro::Task<void> BiziTakipEdinWidget::dialog()
{
    // Neutral drawings of ours, one per network.
    static const std::map<QString, QString> takipSembolleri = {
        {QStringLiteral("Youtube"), QStringLiteral("▶")},   {QStringLiteral("Instagram"), QStringLiteral("◉")},
        {QStringLiteral("Telegram"), QStringLiteral("➤")},  {QStringLiteral("Facebook"), QStringLiteral("ƒ")},
        {QStringLiteral("Twitter"), QStringLiteral("✕")},   {QStringLiteral("Tiktok"), QStringLiteral("♪")}};
    // The sheet closes first; the page or mail opens once it is gone.
    const auto kapatipAc = [](std::function<void()> eylem) {
        return [eylem = std::move(eylem)] {
            Navigasyon::instance().overlaylariKapat();
            // A zero delay runs the action on a later pass of the event loop. With qApp as its
            // context the timer doesn't depend on the row or the sheet still existing.
            QTimer::singleShot(0, qApp, eylem);
        };
    };
    BottomDialog::Secenek s;
    // Each row only once the deployment gives its address.
    if (!InternetHelper::destekEpostasi().isEmpty()) {
        BottomDialogItem eposta;
        eposta.icon = Ikonlar::mesaj();
        eposta.baslik = QStringLiteral("E-Mail");
        eposta.eylem = kapatipAc([] {
            auto t = InternetHelper::yardimEmailGonder();
            Q_UNUSED(t);
        });
        s.itemListe << eposta;
    }
    for (const auto& [etiket, adres] : adresler()) {
        if (adres.isEmpty())
            continue;
        BottomDialogItem i;
        const auto sembol = takipSembolleri.find(etiket);
        // A label without a drawing of its own gets the neutral one, which matters because the
        // address list can be changed from outside.
        i.icon = Ikonlar::sembol(sembol != takipSembolleri.end() ? sembol->second : QStringLiteral("◎"));
        i.baslik = etiket;
        // A plain copy for the lambda: it runs after the loop has ended, and before C++20 a
        // structured binding can't be captured.
        const QString a = adres;
        i.eylem = kapatipAc([a] { sonraCalistir(&InternetHelper::webSayfasiniAc, a); });
        s.itemListe << i;
    }
    // With no row to offer, the sheet carries a message instead of opening empty.
    if (s.itemListe.isEmpty()) {
        auto* yok = new QLabel(DilGenel::inst().buKurulumdaKullanilamiyor());
        yok->setObjectName(QStringLiteral("kullanilamiyor"));
        yok->setWordWrap(true);
        yok->setTextFormat(Qt::PlainText);
        // A wrapped text aligns by its own direction; it stands at the sheet's start edge.
        yok->setAlignment(Qt::AlignAbsolute | Qt::AlignVCenter | (GenelAyar::inst().isRtl() ? Qt::AlignRight : Qt::AlignLeft));
        yok->setContentsMargins(16, 12, 16, 12);
        // A label takes no focus by default; with it the keyboard can reach the message.
        yok->setFocusPolicy(Qt::StrongFocus);
        yok->setAccessibleName(yok->text());
        s.icerik << yok;
    }
    try {
        auto t = BottomDialog::goster(yardimMenuDil().biziTakipEdin(), s);
        co_await t;
    } catch (const std::exception& e) {
        // The row that opens the sheet doesn't await the task, so a failure is logged here instead
        // of being lost.
        qDebug() << "BiziTakipEdinWidget->dialog:" << e.what();
    }
}

UygulamayiPaylasWidget::UygulamayiPaylasWidget(QWidget* ebeveyn)
    : SolMenuSatiri(QStringLiteral("⇪"), yardimMenuDil().uygulamayiPaylas(),
                    [] {
          // Tested again at the click, since the second line only reflects the settings at
          // construction. The warning comes before the overlays are closed, so the menu stays
          // open.
          if (!paylasilabilir()) {
              ServisBildirim::uyari(DilGenel::inst().buKurulumdaKullanilamiyor());
              return;
          }
          Navigasyon::instance().overlaylariKapat();
          // A set paylasimEylemi replaces the built-in sharing completely, including its text.
          if (paylasimEylemi) {
              auto t = paylasimEylemi();
              Q_UNUSED(t);
              return;
          }
          auto t = InternetHelper::mesajPaylas(paylasimMetni());
          Q_UNUSED(t);
      }, nullptr, ebeveyn, paylasilabilir() ? QString() : DilGenel::inst().buKurulumdaKullanilamiyor())
{
}

// One store id is enough. An optional that is set but holds an empty string counts as missing.
bool UygulamayiPaylasWidget::paylasilabilir()
{
    const GenelAyar& g = GenelAyar::inst();
    return (g.androidPaketAdi && !g.androidPaketAdi->isEmpty()) || (g.iosMagazaYolu && !g.iosMagazaYolu->isEmpty());
}

// Prefers the store address, then the help page, and falls back to the name alone. With no store
// address and a help page H, an application called A shares "A", a line break and "H".
QString UygulamayiPaylasWidget::paylasimMetni()
{
    const GenelAyar& g = GenelAyar::inst();
    QString adres = g.getMagazaUrl().value_or(QString());
    if (adres.isEmpty() && g.yardimAdresi)
        adres = *g.yardimAdresi;
    return adres.isEmpty() ? g.uygulamaAdi : g.uygulamaAdi + QLatin1Char('\n') + adres;
}

// The route has to be registered before the click; otherwise solMenudenAc() closes the menu and
// leaves only a debug line.
DigerUygulamalarWidget::DigerUygulamalarWidget(QWidget* ebeveyn)
    : SolMenuSatiri(QStringLiteral("▦"), yardimMenuDil().digerUygulamalar(),
                    [] { solMenudenAc(YardimRota::digerUygulamalar); }, nullptr, ebeveyn)
{
}
