/*
 * The root widget: it holds the stack of screens, applies language, palette, direction and font to
 * the application, and lays the floating buttons and the assistant over the stack. yenidenCiz
 * applies the settings and ends in katmanlariCiz, which also runs alone on a resize or a change in
 * the floating button service. An event filter on the application feeds touches and mouse moves to
 * the gesture listeners, which lead to a screen capture or to the assistant, and holds back a
 * close while a screen has unsaved changes. Much of it works without a settings service, using
 * defaults.
 */
#include "arayuz/widget/kok/uygulama_koku.h"

#include "arayuz/ayar/ayar_servis.h"
#include "arayuz/ayar/dil/dil_genel.h"
#include "arayuz/ayar/genel_ayar.h"
#include "arayuz/core/zaman_helper.h"
#include "arayuz/widget/liste_ekran_parcalari.h"
#include "arayuz/io/helper/ses_helper.h"
#include "arayuz/io/helper/bildirim.h"
#include "arayuz/motor/degisiklik_tutan.h"
#include "arayuz/motor/ekran_base.h"
#include "arayuz/motor/navigasyon.h"
#include "arayuz/motor/navigasyon_geri.h"
#include "arayuz/view/yardim/yardim.h"
#include "arayuz/view/yuzenDugme/yuzen_dugme.h"
#include "arayuz/view/yuzenDugme/yuzen_dugme_servis.h"
#include "arayuz/widget/ayar/genel/genel_ayar_widgetlari.h"
#include "arayuz/widget/dialog/dialoglar.h"
#include "arayuz/widget/erisim.h"
#include "arayuz/widget/kok/odak_halkasi.h"
#include "arayuz/widget/kok/yon_stili.h"

#include <QApplication>
#include <QBuffer>
#include <QDateTime>
#include <QLibraryInfo>
#include <QLocale>
#include <QTimer>
#include <QTouchEvent>
#include <QWindow>
#include <QTranslator>
#include <QMouseEvent>
#include <QShortcut>
#include <QStackedWidget>
#include <QStyleHints>
#include <QVBoxLayout>

#include <qcoro/qcorotimer.h>

#include <algorithm>
#include <chrono>

namespace {
// Turns null by itself when the root is destroyed, so aktif() then gives null.
QPointer<UygulamaKoku> aktifKok;

QString uygulamaKokuSistemLocaleAdi()
{
    const QLocale l = QLocale::system();
    // The C locale names no real language; the empty name makes yenidenCiz record nothing.
    return l.language() == QLocale::C ? QString() : l.name();
}
}

// --- edge swipe ---

bool DistanKaydirmaListener::kontrol(double genislik, const Olay& olay, bool rtl)
{
    // The first six events only fill the list. Later ones are not added: each is a moment in time
    // against which the stored ones are judged.
    if (_liste.size() < 6) {
        _liste.push_back(olay);
        return false;
    }
    std::vector<Olay> yakin;
    // Only stored events within 500 ms of this one count. When none is left the list is emptied
    // and gathering starts again.
    for (const Olay& o : _liste)
        if (std::abs(olay.zamanMs - o.zamanMs) <= 500)
            yakin.push_back(o);
    if (yakin.empty()) {
        _liste.clear();
        return false;
    }
    const double ilkX = yakin.front().x;
    double minX = ilkX, maxX = ilkX, minY = yakin.front().y, maxY = minY;
    for (const Olay& o : yakin) {
        minX = std::min(minX, o.x);
        maxX = std::max(maxX, o.x);
        minY = std::min(minY, o.y);
        maxY = std::max(maxY, o.y);
    }
    // The swipe starts within 8 px of the right edge (the left one in a right-to-left interface).
    // With a width of 400, points from x 396 to 340 and y 200 to 210 pass: 4 < 8, the 56 across
    // lies between 12 and 100, and the 10 down is under 24.
    const bool baslangic = rtl ? ilkX < 8 : genislik - ilkX < 8;
    const double yatay = maxX - minX;
    const bool yol = yatay > 12 && yatay < genislik / 4;
    return baslangic && yol && (maxY - minY) < 24;
}

QCoro::Task<bool> DistanKaydirmaListener::isIkiParmakKaydirildi(double genislik, Olay olay)
{
    const GenelAyar& g = GenelAyar::inst();
    // The service is checked before isRtl is asked; without it the interface counts as
    // left-to-right.
    const bool sonuc = kontrol(genislik, olay, g.hasAyarServis() && g.isRtl());
    co_return sonuc;
}

// --- theme ---

KokTema KokTema::hesapla()
{
    KokTema t;
    const GenelAyar& g = GenelAyar::inst();
    // Without a settings service the result is the modern theme in its light form: the mode falls
    // to system, and the brightness test below then fails.
    t.modern = !g.hasAyarServis() || g.ayarServis().isModernTema();
    ThemeMode mod = g.hasAyarServis() ? g.themeMode() : ThemeMode::system;
    if (mod == ThemeMode::system)
        t.koyu = g.hasAyarServis() && g.brightness() == Brightness::dark;
    else
        t.koyu = mod == ThemeMode::dark;
    QPalette p;
    const QColor birincil = UygulamaKoku::birincilRenk;
    if (t.koyu) {
        p.setColor(QPalette::Window, QColor(0x121212));
        p.setColor(QPalette::Base, QColor(0x1E1E1E));
        p.setColor(QPalette::AlternateBase, QColor(0x2A2A2A));
        p.setColor(QPalette::WindowText, Qt::white);
        p.setColor(QPalette::Text, Qt::white);
        p.setColor(QPalette::ButtonText, Qt::white);
        p.setColor(QPalette::Button, QColor(0x2A2A2A));
        p.setColor(QPalette::PlaceholderText, QColor(0xAAAAAA));
        p.setColor(QPalette::Highlight, t.modern ? QColor(0xB1C5FF) : birincil);
    } else {
        p.setColor(QPalette::Window, QColor(0xF5F4FB));
        p.setColor(QPalette::Base, Qt::white);
        p.setColor(QPalette::AlternateBase, QColor(0xEDEBF5));
        p.setColor(QPalette::WindowText, QColor(0x1B1B1F));
        p.setColor(QPalette::Text, QColor(0x1B1B1F));
        p.setColor(QPalette::ButtonText, QColor(0x1B1B1F));
        p.setColor(QPalette::Button, t.modern ? QColor(0xE3E1EC) : QColor(0xE0E0E0));
        p.setColor(QPalette::PlaceholderText, QColor(0x757575));
        p.setColor(QPalette::Highlight, birincil);
    }
    p.setColor(QPalette::HighlightedText, Qt::white);
    t.palet = p;
    return t;
}

// --- root ---

UygulamaKoku::UygulamaKoku(QWidget* ebeveyn) : QWidget(ebeveyn), _kap(new QStackedWidget(this))
{
    setObjectName(QStringLiteral("UygulamaKoku"));
    YonStili::kur();
    OdakHalkasi::kur();
    liste_ekrani::menuTuslariniKur();
    // Read before yenidenCiz sets a scaled application font, since each scaling starts from this
    // size.
    _temelYazi = QApplication::font().pointSizeF();
    auto* duzen = new QVBoxLayout(this);
    duzen->setContentsMargins(0, 0, 0, 0);
    duzen->addWidget(_kap);
    Navigasyon::instance().setKap(_kap);
    aktifKok = this;
    // A function set before the root is made is kept. This has to come before yenidenCiz, which
    // calls it.
    if (!sistemLocaleAdi)
        sistemLocaleAdi = &uygulamaKokuSistemLocaleAdi;
    connect(&YuzenDugmeServis::inst(), &YuzenDugmeServis::durum, this, [this] { katmanlariCiz(); });
    // On the application, the filter sees the events of all its objects, so eventFilter must check
    // which object each one is for.
    qApp->installEventFilter(this);
    Erisim::donusTusuDugmeleriBasar();
    Erisim::listelerOdaktaSatirGosterir();
    Erisim::secicilerEtiketiyleAdlanir();
    auto* alinti = new QShortcut(ekranAlintisiKisayolu(), this);
    connect(alinti, &QShortcut::activated, this, [this] { ekranAlintisiIste(); });
    // Last, because it needs the base font size, the layout and the locale function set above.
    yenidenCiz();
}

UygulamaKoku::~UygulamaKoku()
{
    qApp->removeEventFilter(this);
}

UygulamaKoku* UygulamaKoku::aktif()
{
    return aktifKok.data();
}

bool UygulamaKoku::qtCevirileriniYukle(const QString& dilEtiketi)
{
    static QPointer<QTranslator> yuklu;
    // One translator is kept per process. The old one goes first, so a switch to English, or a
    // failed load, leaves no texts of the previous language.
    if (yuklu) {
        QCoreApplication::removeTranslator(yuklu);
        delete yuklu.data();
    }
    // Qt's own texts are written in English, so there is nothing to load and this counts as
    // success.
    if (dilEtiketi.isEmpty() || dilEtiketi.startsWith(QLatin1String("en")))
        return true;
    auto* ceviri = new QTranslator(QCoreApplication::instance());
    const QString klasor = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    if (!ceviri->load(QLocale(dilEtiketi), QStringLiteral("qtbase"), QStringLiteral("_"), klasor)) {
        qWarning("UygulamaKoku: no toolkit translation for %s in %s", qPrintable(dilEtiketi), qPrintable(klasor));
        delete ceviri;
        return false;
    }
    QCoreApplication::installTranslator(ceviri);
    yuklu = ceviri;
    return true;
}

void UygulamaKoku::yenidenCiz()
{
    const GenelAyar& g = GenelAyar::inst();
    // Locale resolution: the system's locale is recorded once, before the texts are loaded, so
    // that the language checks (Turkish-only entries, digits, direction) see it.
    if (g.hasAyarServis() && !g.sistemLocale) {
        const QString ad = sistemLocaleAdi ? sistemLocaleAdi() : QString();
        if (!ad.isEmpty()) {
            // A QCoro task starts at once and runs on when its handle is dropped; nothing here
            // waits for it to end.
            auto t = GenelAyar::inst().setSistemLocale(Locale::parse(ad));
            Q_UNUSED(t);
        }
    }
    if (g.hasAyarServis()) {
        const auto l = g.locale();
        const auto kayit = g.getKayitliDilAyar();
        const QString etiket = l ? l->toLanguageTag() : QString();
        // The key joins the language tag and the isDuzenlenmis flag, as in "tr|0" and "tr|1", so a
        // change of the flag within one language also rebuilds the screens. Without a locale it is
        // "|0", still not empty, so only the first pass counts as the first.
        const QString anahtar = etiket + QLatin1Char('|') + QString::number(kayit && kayit->isDuzenlenmis.value_or(false));
        if (anahtar != _dilAnahtari) {
            const bool ilk = _dilAnahtari.isEmpty();
            _dilAnahtari = anahtar;
            qtCevirileriniYukle(etiket);
            // Every visible text at once: the screens are built again in the new language, later
            // in the loop so that no control goes while its own handler runs.
            if (!ilk)
                QTimer::singleShot(0, this, [] { NavigasyonGeri::yenidenKur(); });
        }
    }
    const KokTema t = KokTema::hesapla();
    QApplication::setPalette(t.palet);
    setPalette(t.palet);
    if (g.hasAyarServis()) {
        if (auto l = g.locale())
            QLocale::setDefault(QLocale(l->toLanguageTag()));
        setLayoutDirection(g.textDirection());
        QApplication::setLayoutDirection(g.textDirection());
    }
    QFont f = QApplication::font();
    const bool olcekli = g.hasAyarServis() && MetinOlcekType::isOlcekSecildi();
    // Scaled from the base size, not from the current font, so repeated calls do not add up: 10 pt
    // at 1.5 gives 15 pt each time, not 22.5 on the second.
    f.setPointSizeF(_temelYazi * (olcekli ? MetinOlcekType::getMetinOlcek() : 1.0));
    QApplication::setFont(f);
    setFont(f);
    katmanlariCiz();
    update();
    // Sent last, when palette, direction, font and layers are all in place.
    emit yenidenCizildi();
}

void UygulamaKoku::katmanlariCiz()
{
    auto& s = YuzenDugmeServis::inst();
    {
        // Re-reads the saved places, not awaited.
        auto t = s.init();
        Q_UNUSED(t);
    }
    // Brings one floating button in line with `goster`: made when first wanted, dropped when not,
    // else just placed and raised again. `d` is a reference, so the member itself is changed.
    const auto katman = [this](QPointer<YuzenDugme>& d, int tur, bool goster) {
        if (goster && !d) {
            d = new YuzenDugme(tur, this, tur == 1 ? mesajAdedi : nullptr);
            connect(d, &YuzenDugme::birakildi, this, [this] { katmanlariCiz(); });
        }
        // Later in the loop: the accessibility layer may still be asking about it.
        if (!goster && d) {
            d->hide();
            d->deleteLater();
            // Cleared now though the deletion comes later: the strip count below must skip this
            // button, and a later pass must be able to make a new one.
            d = nullptr;
        }
        if (d) {
            d->yerlestir();
            d->show();
            d->raise();
        }
    };
    katman(_mesaj, 1, s.mesajDugme);
    katman(_ogretici, 2, s.ogreticiDugme);
    const GenelAyar& g = GenelAyar::inst();
    const int asistanAyar = g.hasAyarServis() ? g.ayarServis().asistan() : 0;
    // The bubble needs the assistant setting at 0; at 1, hareket listens for the edge swipe
    // instead.
    const bool balon = s.isOgreticiEkranlariKapali() && s.balon && asistanAyar == 0;
    if (balon && !_asistan)
        _asistan = new Asistan(this);
    if (!balon && _asistan) {
        _asistan->hide();
        _asistan->deleteLater();
        _asistan = nullptr;
    }
    if (_asistan) {
        _asistan->yerlestir();
        _asistan->show();
        _asistan->raise();
    }
    // The screens leave the floating layers their strips, so nothing they show lies under one.
    int sol = 0;
    int sag = 0;
    // Two buttons on the same side share one strip; the widths are not added.
    for (YuzenDugme* d : {_mesaj.data(), _ogretici.data()})
        if (d)
            (d->isSolda() ? sol : sag) = YuzenDugme::serit;
    if (_asistan) {
        int& kenar = _asistan->x() < width() / 2 ? sol : sag;
        // The assistant belongs to the half its left edge is in, and widens that strip only when
        // it needs more. At x 900 of 1000 it counts for the right; 90 wide beside a strip of 60,
        // it makes it 90.
        kenar = std::max(kenar, _asistan->width());
    }
    layout()->setContentsMargins(sol, 0, sag, 0);
    // Applies the new margins at once instead of at the next layout request.
    layout()->activate();
}

void UygulamaKoku::resizeEvent(QResizeEvent* olay)
{
    QWidget::resizeEvent(olay);
    // The floating layers are in no layout, so a new size has to place them again.
    katmanlariCiz();
}

QByteArray UygulamaKoku::ekranGoruntusu() const
{
    // Only the stack of screens is grabbed: the floating layers are siblings above it.
    QPixmap resim(_kap->size() * devicePixelRatioF());
    // The pixmap is sized in device pixels and painted in logical ones: a 400 x 300 stack at ratio
    // 2 gives an 800 x 600 image.
    resim.setDevicePixelRatio(devicePixelRatioF());
    resim.fill(Qt::transparent);
    _kap->render(&resim);
    QByteArray bayt;
    QBuffer b(&bayt);
    b.open(QIODevice::WriteOnly);
    resim.save(&b, "PNG");
    return bayt;
}

QCoro::Task<void> UygulamaKoku::ekranAlintisiAkisi()
{
    // While this is false ekranAlintisiIste starts no second capture. The returns below set it
    // back, and a new one must do so too.
    IkiParmakListener::aktif = false;
    QPointer<UygulamaKoku> self(this);
    auto bekle = QCoro::sleepFor(std::chrono::milliseconds(20));
    co_await bekle;
    // The root may have been destroyed during the wait, so no member is touched before this check.
    if (!self) {
        IkiParmakListener::aktif = true;
        co_return;
    }
    QByteArray bayt;
    try {
        // A hidden stack gives no bytes: the sound still plays, but nothing is sent and no screen
        // opens.
        bayt = _kap->isVisible() ? ekranGoruntusu() : QByteArray();
    } catch (const std::exception& e) {
        Bildirim::hata(QString::fromUtf8(e.what()));
        IkiParmakListener::aktif = true;
        co_return;
    }
    SesHelper::ekranAlintisi();
    if (!bayt.isEmpty()) {
        const QString ad = DilGenel::inst().ekranAlintisi() + QString::number(ZamanHelper::getTimeStamp()) +
                           QStringLiteral(".png");
        if (dosyaGonder) {
            auto t = dosyaGonder(ad, bayt);
            co_await t;
        }
        // Pushed after the file has been handed over, and also when no dosyaGonder is set.
        Navigasyon::instance().push(YardimRota::mesaj);
    }
    IkiParmakListener::aktif = true;
}

QKeySequence UygulamaKoku::ekranAlintisiKisayolu()
{
    return QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_S);
}

void UygulamaKoku::ekranAlintisiIste()
{
    const GenelAyar& g = GenelAyar::inst();
    // Ignored while a capture is running, before the settings exist, or when the setting is off.
    if (!IkiParmakListener::aktif || !g.hasAyarServis() || !g.isEkranAlintisi())
        return;
    auto t = ekranAlintisiAkisi();
    Q_UNUSED(t);
}

QCoro::Task<void> UygulamaKoku::ikiParmakOlayi(IsaretciOlayi o)
{
    QPointer<UygulamaKoku> self(this);
    auto ik = IkiParmakListener::isIkiParmakKaydirildi(o);
    const bool ikiParmak = co_await ik;
    const GenelAyar& g = GenelAyar::inst();
    // `self` is tested first because the root may have gone while the listener was awaited.
    if (self && ikiParmak && g.hasAyarServis() && g.isEkranAlintisi()) {
        auto t = ekranAlintisiAkisi();
        co_await t;
    }
}

QCoro::Task<void> UygulamaKoku::hareket(QPointF konum, int64_t zaman)
{
    // A mouse has one pointer, so it goes in as id 0 with an empty movement.
    IsaretciOlayi o{0, zaman, konum, {}};
    auto ik = IkiParmakListener::isIkiParmakKaydirildi(o);
    const bool ikiParmak = co_await ik;
    const GenelAyar& g = GenelAyar::inst();
    // A two-finger swipe ends the handling here, whether or not captures are on, so the same move
    // is not tried as an edge swipe.
    if (ikiParmak) {
        if (g.hasAyarServis() && g.isEkranAlintisi()) {
            auto t = ekranAlintisiAkisi();
            co_await t;
        }
        co_return;
    }
    if (!g.hasAyarServis() || g.ayarServis().asistan() != 1)
        co_return;
    // The position is in the root's coordinates, so the distance to the edge is measured against
    // the root's own width.
    auto kt = DistanKaydirmaListener::isIkiParmakKaydirildi(width(), {zaman, konum.x(), konum.y()});
    if (co_await kt) {
        auto& s = YuzenDugmeServis::inst();
        auto a = s.init();
        Q_UNUSED(a);
        auto b = s.ogreticiAsistanGoster();
        Q_UNUSED(b);
    }
}

bool UygulamaKoku::degisiklikVar() const
{
    // Every screen of the stack is in the host, the hidden ones under the top one too.
    for (int i = 0; i < _kap->count(); ++i) {
        auto* ekran = qobject_cast<EkranBase*>(_kap->widget(i));
        // A screen whose controller is no DegisiklikTutan counts as having no changes.
        const auto* tutan = ekran ? dynamic_cast<const DegisiklikTutan*>(ekran->controller()) : nullptr;
        if (tutan && tutan->degisiklikVar())
            return true;
    }
    return false;
}

bool UygulamaKoku::eventFilter(QObject* nesne, QEvent* olay)
{
    // Closing the window while a screen holds typed changes asks first, as an editor's own close
    // does; keeping on leaves the window and every value as they were.
    if (olay->type() == QEvent::Close && nesne == window() && !_kapanabilir && degisiklikVar()) {
        olay->ignore();
        Dialoglar::degisiklikVarsaSorKapat(this, true, [this] {
            // close() sends a new Close event through this same filter; the flag lets that one
            // pass without a second question.
            _kapanabilir = true;
            const bool kapandi = window()->close();
            if (!kapandi)
                _kapanabilir = false;
        });
        return true;
    }
    // Touches are read where they reach the window, before any control takes them, and left to go on.
    if (olay->type() == QEvent::TouchUpdate) {
        auto* pencere = qobject_cast<QWindow*>(nesne);
        // Only the window's own QWindow is matched. The touch is delivered again to widgets, and
        // reading it there as well would count it twice.
        if (pencere && window()->windowHandle() == pencere) {
            auto* t = static_cast<QTouchEvent*>(olay);
            for (const QEventPoint& p : t->points()) {
                // An event lists all fingers, the resting ones too; only those that moved are
                // passed on.
                if (p.state() != QEventPoint::Updated)
                    continue;
                IsaretciOlayi o{p.id(), int64_t(t->timestamp()), mapFromGlobal(p.globalPosition()),
                                p.globalPosition() - p.globalLastPosition()};
                auto g = ikiParmakOlayi(o);
                Q_UNUSED(g);
            }
        }
    }
    if (olay->type() == QEvent::MouseMove) {
        auto* w = qobject_cast<QWidget*>(nesne);
        // Moves in other windows, such as dialogs, are left out. A widget without mouse tracking
        // gets moves only while a button is held.
        if (w && w->window() == window()) {
            auto* m = static_cast<QMouseEvent*>(olay);
            const QPointF konum = mapFromGlobal(m->globalPosition());
            auto t = hareket(konum, QDateTime::currentMSecsSinceEpoch());
            Q_UNUSED(t);
        }
    }
    return QWidget::eventFilter(nesne, olay);
}
