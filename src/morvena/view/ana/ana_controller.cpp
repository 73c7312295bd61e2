/*
 * Takes the main screen through its first-run experiences once it is ready: the role choice, the
 * usage guide, the tours, the help-video offer, and then two background jobs. Control runs from
 * onReady into yuklendi, which works through two tables of member functions, awaiting the first
 * and only starting the second. Marks kept in the settings decide which experiences still have to
 * run, and a step that leaves early without its mark is tried again on a later run. Builders owned
 * by other subsystems come in through the shared adimlar() object. Since the screen can close
 * during an await, coroutines check a QPointer before touching members again.
 */
#include "morvena/view/ana/ana_controller.h"

#include "arayuz/ayar/ayar_servis.h"
#include "arayuz/ayar/dil/dil_genel.h"
#include "arayuz/ayar/genel_ayar.h"
#include "arayuz/core/zaman_helper.h"
#include "arayuz/io/helper/internet_helper.h"
#include "arayuz/io/helper/log_helper.h"
#include "arayuz/motor/navigasyon.h"
#include "arayuz/motor/varlik_paketi.h"
#include "arayuz/view/yuzenDugme/yuzen_dugme_servis.h"
#include "arayuz/widget/dialog/dialoglar.h"
#include "morvena/servis/standart_data_servis.h"
#include "morvena/view/ana/ana_rotalari.h"
#include "morvena/view/ana/ekran_cercevesi.h"
#include "morvena/view/ana/kullanim/kullanim_helper.h"
#include "morvenamodel/model/optik_form/optik_form_entity.h"

#include <QDebug>
#include <QLabel>
#include <QPointer>
#include <QSvgRenderer>
#include <QPainter>
#include <QVBoxLayout>

#include <qcoro/qcorotimer.h>

#include <chrono>
#include <cmath>

namespace {
const DilGenel& dil() { return DilGenel::inst(); }

// A step that opens a screen leaves it out, with a note, while no screen has the name.
bool ekranKayitli(const QString& rota)
{
    if (Navigasyon::instance().kayitli(rota))
        return true;
    qDebug() << "AnaController: no screen registered for" << rota;
    // Callers return on false before setting their mark, so the step comes up again on a later
    // run.
    return false;
}

// The offer's content: the video site's logo, 64 wide, above the invitation.
QWidget* yardimIcerik(QWidget* ebeveyn)
{
    auto* kutu = new QWidget(ebeveyn);
    auto* sutun = new QVBoxLayout(kutu);
    sutun->setContentsMargins(0, 0, 0, 0);
    auto* resim = new QLabel(kutu);
    resim->setObjectName(QStringLiteral("youtube"));
    // Without the asset the label stays empty and the invitation below it still shows.
    if (auto bayt = VarlikPaketi::bayt(QStringLiteral("_standart/svg/youtube.svg"))) {
        QSvgRenderer r(*bayt);
        // Height follows the drawing's own proportions: a 200 by 140 drawing gives 64 * 140 / 200
        // = 44.8, rounded to 45. The max keeps an unreadable drawing of width 0 or less from
        // causing a division by zero.
        const QSize boy(64, int(std::lround(64.0 * r.defaultSize().height() / std::max(1, r.defaultSize().width()))));
        // Twice the pixels with a device ratio of 2 keeps the logo sharp on dense displays, while
        // painting still uses the logical 64-wide coordinates.
        QPixmap p(boy * 2);
        p.setDevicePixelRatio(2);
        p.fill(Qt::transparent);
        QPainter ciz(&p);
        r.render(&ciz, QRectF(QPointF(0, 0), QSizeF(boy)));
        ciz.end();
        resim->setPixmap(p);
    }
    resim->setAlignment(Qt::AlignHCenter);
    sutun->addWidget(resim);
    auto* yazi = new QLabel(dil().yardimVideolariniIzleyin(), kutu);
    yazi->setWordWrap(true);
    sutun->addWidget(yazi);
    return kutu;
}
}

const std::vector<AnaController::SayisalForm>& AnaController::sayisalFormlar()
{
    // Fields are digits, gaps, A5, id: {3, true, false, 64} is a three-digit form with gaps, not
    // on A5, under id 64.
    static const std::vector<SayisalForm> liste{
        {3, false, true, 60}, {3, true, false, 64}, {3, false, false, 68}, {2, false, true, 59}, {2, false, false, 67}};
    return liste;
}

AnaAdimlari& AnaController::adimlar()
{
    static AnaAdimlari a;
    return a;
}

QString AnaController::yardimVideoAdresi()
{
    return GenelAyar::inst().videoListesiAdresi.value_or(QString());
}

bool AnaController::isDikey(double genislik, double yukseklik)
{
    // 400 by 700 gives 1.75, so tall; 1280 by 720 gives 0.5625, so wide. Floating-point division
    // needs no zero check: 0 / 0 is NaN, which fails the comparison, and a height over zero width
    // is infinite, which passes.
    const double oran = yukseklik / genislik;
    return oran > dikeyOran;
}

AnaController::AnaController(QObject* ebeveyn) : ControllerBase(ebeveyn) {}

void AnaController::izle(const char* adim) const
{
    if (adimlar().izle)
        adimlar().izle(QString::fromLatin1(adim));
}

void AnaController::onReady()
{
    // The pointer is a parameter, not a capture: parameters are copied into the coroutine frame,
    // whereas captures would die with this local lambda at the first suspension.
    auto calis = [](QPointer<AnaController> c) -> QCoro::Task<void> {
        try {
            auto t = c->yuklendi();
            co_await t;
        } catch (const std::exception& e) {
            // A failing step ends the ready step; the screen stays usable.
            LogHelper::ekleStatik(QString::fromUtf8(e.what()), QStringLiteral("AnaController->yuklendi"));
        }
    };
    calis(this);
}

QCoro::Task<void> AnaController::yuklendi()
{
    QPointer<AnaController> ben(this);
    izle("kullanim");
    {
        auto t = KullanimHelper::isGoster();
        const bool goster = co_await t;
        if (!ben)
            co_return;
        // Set before the steps below, which may wait on the user for long; the screen is bound to
        // this flag and rebuilds its layout when it changes.
        isKullanimGoster.set(goster);
    }
    struct Adim {
        const char* ad;
        QCoro::Task<void> (AnaController::*calis)();
    };
    // Awaited one after another, in this order; a step that throws ends the ready step.
    static constexpr Adim beklenenler[] = {{"ogretmenlerIcin", &AnaController::ogretmenlerIcinUyarisiniGoster},
                                           {"kurulumTarihi", &AnaController::ilkkezKurulumKontrolu},
                                           {"nasilKullanilir", &AnaController::nasilKullanilirGoster},
                                           {"ogreticiler", &AnaController::ogreticileriGoster},
                                           {"yardimUyari", &AnaController::yardimUyariGoster}};
    // Started, not awaited, in this order.
    static constexpr Adim baslatilanlar[] = {{"sayisalFormlar", &AnaController::sayisalFormlariOlutur},
                                             {"eokul", &AnaController::eokulDogrulamaKontrol}};
    for (const Adim& a : beklenenler) {
        izle(a.ad);
        auto t = (this->*a.calis)();
        co_await t;
        if (!ben)
            co_return;
    }
    for (const Adim& a : baslatilanlar) {
        izle(a.ad);
        // A QCoro task starts at once and runs to its first suspension, then carries on although
        // its handle is dropped. An exception in it therefore does not reach the handler in
        // onReady.
        auto t = (this->*a.calis)();
        Q_UNUSED(t);
    }
}

QCoro::Task<void> AnaController::ogretmenlerIcinUyarisiniGoster()
{
    if (ayar.isOgretmenlerIcinUyariGosterildi())
        co_return;
    Navigasyon& nav = Navigasyon::instance();
    if (!ekranKayitli(AnaRotalari::kurulum))
        co_return;
    QPointer<AnaController> ben(this);
    auto t = nav.pushBekle(AnaRotalari::kurulum);
    // The pointer form of any_cast below gives null for an empty result or another type. Only the
    // presence of a bool counts, not its value.
    const std::any sonuc = co_await t;
    // Only a role that may use the application closes the screen with a result; back leaves it
    // unmarked, and the choice comes again on the next start.
    if (ben && std::any_cast<bool>(&sonuc))
        ayar.setOgretmenlerIcinUyariGosterildi();
}

QCoro::Task<void> AnaController::ilkkezKurulumKontrolu()
{
    AyarServis& servis = GenelAyar::inst().ayarServis();
    const int64_t kurulum = ayar.kurulumTarihi();
    // A stored 0 means no date is known, and the settings service then gets the current time.
    servis.setKurulumTarihi(kurulum != 0 ? kurulum : ZamanHelper::getTimeStamp());
    // Nothing is awaited here; this statement is what makes the function a coroutine that can
    // return a Task.
    co_return;
}

QCoro::Task<void> AnaController::nasilKullanilirGoster()
{
    if (ayar.isKullanimOgreticisiGosterildi())
        co_return;
    Navigasyon& nav = Navigasyon::instance();
    if (!ekranKayitli(AnaRotalari::kullanim))
        co_return;
    QPointer<AnaController> ben(this);
    Dialoglar::Secenek s;
    s.baslik = dil().nasilKullanilir();
    s.mesaj = dil().nasilKullanilirAciklama();
    s.olumluYazi = dil().evet();
    s.barrierDismissible = false;
    {
        auto d = Dialoglar::goster(s);
        co_await d;
    }
    // Whatever the answer, the guide opens.
    auto t = nav.pushBekle(AnaRotalari::kullanim);
    co_await t;
    // Marked only after the guide has closed, so a run cut short while it is open shows it again.
    // No member is used between the two awaits, so one check is enough.
    if (ben)
        ayar.setKullanimOgreticisiGosterildi();
}

QCoro::Task<void> AnaController::asistanGoster()
{
    {
        auto t = YuzenDugmeServis::inst().ogreticiAsistanGoster();
        co_await t;
    }
    Dialoglar::Secenek s;
    s.baslik = dil().asistan();
    s.mesaj = dil().asistanAramaVeMesajAciklama();
    s.olumluYazi = dil().tamam();
    s.barrierDismissible = false;
    auto d = Dialoglar::goster(s);
    co_await d;
}

void AnaController::solMenuyuAc()
{
    if (auto* cerceve = qobject_cast<EkranCercevesi*>(ogreticiSol.cerceveAnahtari.data()))
        cerceve->cekmeceyiAc();
}

QCoro::Task<void> AnaController::ogreticileriGoster()
{
    QPointer<AnaController> ben(this);
    auto a = ogreticiAna.isGosterildi();
    const bool anaGosterildi = co_await a;
    if (!ben)
        co_return;
    if (!anaGosterildi) {
        // Set before the tour starts, so its end finds the action in place. It captures nothing
        // and asistanGoster is static, so it does not depend on this controller still existing.
        ogreticiAna.onBittiFn = [] {
            auto calis = []() -> QCoro::Task<void> {
                try {
                    auto t = asistanGoster();
                    co_await t;
                } catch (const std::exception& e) {
                    LogHelper::ekleStatik(QString::fromUtf8(e.what()), QStringLiteral("OgreticiAna->onBitti"));
                }
            };
            calis();
        };
        auto t = ogreticiAna.goster();
        Q_UNUSED(t);
        // One run starts at most one of these two tours; the side-menu tour waits for a run that
        // finds the main one already shown.
        co_return;
    }
    auto s = ogreticiSol.isGosterildi();
    const bool solGosterildi = co_await s;
    if (!ben || solGosterildi)
        co_return;
    solMenuyuAc();
    // Returns to the event loop briefly so the opened menu can be processed before the tour points
    // into it.
    auto bekle = QCoro::sleepFor(std::chrono::milliseconds(25));
    co_await bekle;
    if (!ben)
        co_return;
    auto t = ogreticiSol.goster();
    Q_UNUSED(t);
}

QCoro::Task<void> AnaController::yardimUyariGoster()
{
    // Nothing to offer without the deployment's video list.
    if (ayar.isYardimUyari() || yardimVideoAdresi().isEmpty())
        co_return;
    const int64_t kurulum = ayar.kurulumTarihi();
    // An unknown date must stop here: subtracting 0 would leave the whole timestamp, which passes
    // any wait.
    if (kurulum == 0)
        co_return;
    // The wait is two days in seconds: a difference of 172799 still returns, 172800 goes on.
    if (ZamanHelper::getTimeStamp() - kurulum < yardimUyariBekleme)
        co_return;
    QPointer<AnaController> ben(this);
    auto s = ogreticiSol.isGosterildi();
    if (!co_await s || !ben)
        co_return;
    auto a = ogreticiAna.isGosterildi();
    if (!co_await a || !ben)
        co_return;
    // Marked before the dialog opens, so skipping or dismissing it also uses up the offer. Nothing
    // after the await touches a member.
    ayar.setYardimUyari();
    Dialoglar::Secenek d;
    d.baslik = dil().yardim();
    d.mesajDetay = yardimIcerik;
    d.olumsuzYazi = dil().atla();
    d.olumluYazi = dil().izle();
    d.barrierDismissible = true;
    auto g = Dialoglar::goster(d);
    if (co_await g) {
        auto w = InternetHelper::webSayfasiniAc(yardimVideoAdresi());
        co_await w;
    }
}

QCoro::Task<void> AnaController::sayisalFormlariOlutur()
{
    QPointer<AnaController> ben(this);
    auto s = ogreticiSol.isGosterildi();
    if (!co_await s || !ben)
        co_return;
    if (ayar.isSayisalFormlarOlusturuldu())
        co_return;
    auto v = VarsayilanVeriler::isVerilerOlusturuldu();
    if (!co_await v || !ben)
        co_return;
    // A copy, so replacing the shared entry during an await in the loop does not affect this run.
    const auto uret = adimlar().sayisalForm;
    if (!uret) {
        qDebug() << "AnaController: no numeric form builder; the numeric forms wait";
        co_return;
    }
    for (const SayisalForm& f : sayisalFormlar()) {
        // A form that cannot be added leaves no trace; the mark is set all the same.
        try {
            auto form = uret(f.basamak, f.bosluklu, f.a5, f.id);
            if (!form)
                continue;
            auto t = StandartDataServis::formYoksaEkle(form);
            co_await t;
        } catch (const std::exception& e) {
            LogHelper::ekleStatik(QString::fromUtf8(e.what()), QStringLiteral("AnaController->sayisalFormlariOlutur"));
        }
    }
    // The loop uses no members and goes on if the screen closes; the mark is then left unset, and
    // a later run goes through the list again.
    if (!ben)
        co_return;
    ayar.setSayisalFormlarOlusturuldu();
    auto t = ogreticiYenilikler.goster();
    Q_UNUSED(t);
}

QCoro::Task<void> AnaController::eokulDogrulamaKontrol()
{
    const auto kontrol = adimlar().eokulDogrulamaKontrol;
    if (!kontrol)
        co_return;
    // The check may outlive the screen: it holds a flag of its own, mirrored while the screen lives.
    auto bayrak = std::make_shared<Gozlenebilir<bool>>(false);
    QPointer<AnaController> ben(this);
    // The raw pointer is deliberate: a shared one held by the flag's own connection would keep the
    // flag alive forever. With this as context, the connection ends with the controller.
    QObject::connect(bayrak.get(), &GozlenebilirTemel::degisti, this, [ben, b = bayrak.get()] {
        if (ben)
            ben->isYukleniyor.set(b->deger());
    });
    // This coroutine's frame owns the flag, so the reference stays valid until the check finishes.
    auto t = kontrol(*bayrak);
    co_await t;
    // Clears the busy state even if the check returned with its flag still set.
    if (ben)
        isYukleniyor.set(false);
}
