#include "arayuz/motor/navigasyon.h"

#include "arayuz/motor/navigasyon_geri.h"

#include <QApplication>
#include <QEvent>
#include <QKeySequence>
#include <QLoggingCategory>
#include <QShortcut>
#include <QStackedWidget>
#include <QTimer>

#include <qcoro/qcorosignal.h>

#include <algorithm>
#include <stdexcept>
#include <unordered_map>

namespace {
// Runs the controller's ready step after the screen's first frame, then puts the keys on the
// screen's first control unless the screen has chosen a control of its own by then.
class IlkKareBekcisi : public QObject {
public:
    explicit IlkKareBekcisi(EkranBase* ekran) : QObject(ekran), _ekran(ekran), _kendi(ekran->focusWidget()) {}

    // After the screen has become the shown one: the control Qt moved the keys to from the screen
    // below is no choice of the screen's. Any focus given inside the screen from now on is.
    void gosterildi()
    {
        QWidget* f = _ekran->window()->focusWidget();
        if (f && f != _kendi && _ekran->isAncestorOf(f))
            _qtSecimi = f;
        // The window handed back by the window manager (a sheet closed as the screen came) gives the
        // keys back to Qt's pick: no choice of the screen's either.
        connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* yeni) {
            if (yeni && _ekran->isAncestorOf(yeni) && yeni != _qtSecimi)
                _secildi = true;
        });
        if (_ekran->isVisible()) {
            _ekran->installEventFilter(this);
            return;
        }
        // Nothing is painted without a visible host: ready on the next turn of the loop.
        QTimer::singleShot(0, this, [this] { hazir(false); });
    }

    bool eventFilter(QObject* nesne, QEvent* olay) override
    {
        if (nesne == _ekran && olay->type() == QEvent::Paint) {
            _ekran->removeEventFilter(this);
            QTimer::singleShot(0, this, [this] { hazir(true); });
        }
        return false;
    }

private:
    void hazir(bool odakla)
    {
        disconnect(qApp, &QApplication::focusChanged, this, nullptr);
        // The ready step may take the screen, and this watcher with it.
        QPointer<IlkKareBekcisi> ben = this;
        if (_ekran->controller())
            _ekran->controller()->hazirla();
        if (!ben)
            return;
        if (odakla && Navigasyon::instance().overlaySayisi() > 0) {
            // A question the screen opens with comes first: the first focus once it has gone
            // (and any that follows it).
            connect(&Navigasyon::instance(), &Navigasyon::overlaylarKapandi, this, [this] {
                QTimer::singleShot(0, this, [this] {
                    Navigasyon& nav = Navigasyon::instance();
                    if (nav.overlaySayisi() > 0 || !disconnect(&nav, &Navigasyon::overlaylarKapandi, this, nullptr))
                        return;
                    if (_ekran->isVisible() && nav.mevcut() == _ekran)
                        ilkOdak();
                    deleteLater();
                });
            });
            return;
        }
        if (odakla && _ekran->isVisible())
            ilkOdak();
        deleteLater();
    }

    void ilkOdak()
    {
        // A window of its own over the screen (a dialog) keeps the keys.
        if (QWidget* etkin = QApplication::activeWindow(); etkin && etkin != _ekran->window() && etkin->isVisible())
            return;
        QWidget* f = _ekran->window()->focusWidget();
        const bool icinde = f && _ekran->isAncestorOf(f) && f->isVisible();
        if (icinde && (_secildi || f != _qtSecimi))
            return;
        // Chosen while hidden (a field focused as it was built).
        if (_kendi && _kendi != _qtSecimi && _ekran->isAncestorOf(_kendi) && _kendi->isVisible() &&
            _kendi->isEnabled()) {
            _kendi->setFocus(Qt::OtherFocusReason);
            return;
        }
        if (QWidget* w = _ekran->ilkKontrol())
            w->setFocus(Qt::OtherFocusReason);
    }

    EkranBase* _ekran;
    QPointer<QWidget> _kendi;
    QPointer<QWidget> _qtSecimi;
    bool _secildi = false;
};
}

namespace {
// How each living screen was opened, so that it can be built again.
struct Acilis {
    QString rota;
    std::any argument;
};
std::unordered_map<const QObject*, Acilis>& acilislar()
{
    static std::unordered_map<const QObject*, Acilis> m;
    return m;
}

const EkranBase* ekranBul(const QWidget* w)
{
    for (const QObject* o = w; o; o = o->parent())
        if (auto* e = qobject_cast<const EkranBase*>(o))
            return e;
    return nullptr;
}
}

void NavigasyonGeri::kisayollariKur(QWidget* ekran, std::function<void()> geri)
{
    // Window-wide like the navigator's own: a hidden screen lower in the stack never fires, and the
    // top one goes back whatever has the keyboard focus.
    for (const QKeySequence& k : geriTuslari()) {
        auto* kisayol = new QShortcut(k, ekran);
        QObject::connect(kisayol, &QShortcut::activated, ekran, geri);
    }
}

QList<QKeySequence> NavigasyonGeri::geriTuslari()
{
    // Named keys, not QKeySequence::Back: some schemes bind Backspace to it, which text fields need.
    return {QKeySequence(Qt::Key_Escape), QKeySequence(Qt::ALT | Qt::Key_Left), QKeySequence(Qt::Key_Back)};
}

bool NavigasyonGeri::isGeriVar(const QWidget* icindeki)
{
    const Navigasyon& nav = Navigasyon::instance();
    const EkranBase* e = ekranBul(icindeki);
    return e && e == nav.mevcut() && nav.derinlik() > 1;
}

bool NavigasyonGeri::geriGit(const QWidget* icindeki)
{
    return isGeriVar(icindeki) && Navigasyon::instance().pop();
}

void NavigasyonGeri::yenidenKur()
{
    Navigasyon& nav = Navigasyon::instance();
    nav.overlaylariKapat();
    std::vector<Acilis> kurulacak;
    while (EkranBase* ust = nav.mevcut()) {
        if (ust->property("dilDegisinceKendiniKurar").toBool())
            break;
        auto it = acilislar().find(ust);
        if (it == acilislar().end())
            break;
        kurulacak.push_back(it->second);
        if (nav.derinlik() <= 1) {
            // The bottom screen is replaced with its new build, then the rest go on top.
            const Acilis alt = kurulacak.back();
            kurulacak.pop_back();
            nav.hepsiniDegistir(alt.rota, alt.argument);
            break;
        }
        nav.pop();
    }
    for (auto it = kurulacak.rbegin(); it != kurulacak.rend(); ++it)
        nav.push(it->rota, it->argument);
}

Navigasyon& Navigasyon::instance()
{
    static Navigasyon nav;
    return nav;
}

void Navigasyon::setKap(QStackedWidget* kap)
{
    if (_kap)
        disconnect(_kap, &QObject::destroyed, this, nullptr);
    _kap = kap;
    if (kap) {
        // The host going takes its screens with it; each leaves the stack as it is deleted.
        connect(kap, &QObject::destroyed, this, [this] {
            _kap = nullptr;
            overlaylariKapat();
        });
    }
}

namespace {
// Off unless asked for (QT_LOGGING_RULES="morvena.navigasyon.debug=true"): every route as it is
// registered.
Q_LOGGING_CATEGORY(rotaKaydi, "morvena.navigasyon", QtInfoMsg)
}

void Navigasyon::kaydet(const QString& ad, EkranUretici uretici)
{
    qCDebug(rotaKaydi, "route registered: %s", qPrintable(ad));
    _rotalar[ad] = std::move(uretici);
}

bool Navigasyon::kayitli(const QString& ad) const
{
    return _rotalar.count(ad) > 0;
}

QStringList Navigasyon::rotalar() const
{
    QStringList l;
    for (const auto& [ad, uretici] : _rotalar)
        l << ad;
    return l;
}

EkranBase* Navigasyon::olustur(const QString& ad, std::any argument)
{
    auto it = _rotalar.find(ad);
    if (it == _rotalar.end())
        return nullptr;
    EkranBase* ekran = it->second();
    if (!ekran)
        return nullptr;
    ekran->setObjectName(ad);
    acilislar()[ekran] = {ad, argument};
    QObject::connect(ekran, &QObject::destroyed, [ekran] { acilislar().erase(ekran); });
    if (ekran->controller())
        ekran->controller()->baslat(std::move(argument));
    return ekran;
}

void Navigasyon::goster(EkranBase* ekran)
{
    // Escape, Alt+Left and the back key go back from any screen above the first; an
    // open overlay closes first. Active only while the screen is the one shown.
    const auto geri = [this, e = QPointer<EkranBase>(ekran)] {
        if (!e)
            return;
        if (overlaySayisi() > 0) {
            overlaylariKapat();
            return;
        }
        NavigasyonGeri::geriGit(e);
    };
    // A screen that binds a key to a back action of its own keeps it: two shortcuts on one key
    // would both be ambiguous and neither would fire.
    const QList<QShortcut*> ozeller = ekran->findChildren<QShortcut*>();
    const auto ozelVar = [&ozeller](const QKeySequence& tus) {
        return std::any_of(ozeller.begin(), ozeller.end(), [&tus](QShortcut* k) { return k->keys().contains(tus); });
    };
    for (const QKeySequence& tus : NavigasyonGeri::geriTuslari()) {
        if (ozelVar(tus))
            continue;
        auto* kisayol = new QShortcut(tus, ekran);
        connect(kisayol, &QShortcut::activated, this, geri);
    }

    // A screen deleted with its host (the root closing) leaves the stack by itself.
    connect(ekran, &QObject::destroyed, this, [this, ekran] { std::erase(_yigin, ekran); });
    auto* bekci = new IlkKareBekcisi(ekran);
    if (_kap) {
        _kap->addWidget(ekran);
        _kap->setCurrentWidget(ekran);
    }
    bekci->gosterildi();
    emit yiginDegisti();
}

void Navigasyon::birak(EkranBase* ekran, std::any sonuc)
{
    ekran->_sonuc = std::move(sonuc);
    if (ekran->controller())
        ekran->controller()->kapat();
    emit ekran->ekranKapandi();
    if (_kap)
        _kap->removeWidget(ekran);
    ekran->hide();
    ekran->deleteLater();
}

EkranBase* Navigasyon::push(const QString& ad, std::any argument)
{
    EkranBase* ekran = olustur(ad, std::move(argument));
    if (!ekran)
        return nullptr;
    _yigin.push_back(ekran);
    goster(ekran);
    return ekran;
}

QCoro::Task<std::any> Navigasyon::pushBekle(const QString& ad, std::any argument)
{
    EkranBase* ekran = push(ad, std::move(argument));
    if (!ekran)
        co_return std::any{};
    // The wake-up goes to a timer of this wait, not to the screen: the screen is deleted later, and
    // a queued call addressed to it is dropped when its deletion comes first (a nested event loop,
    // a flush of deferred deletes), which would leave the caller waiting for good.
    QTimer uyandir;
    uyandir.setSingleShot(true);
    auto sonuc = std::make_shared<std::any>();
    connect(ekran, &EkranBase::ekranKapandi, &uyandir, [ekran, sonuc, &uyandir] {
        *sonuc = ekran->sonuc();
        uyandir.start(0);
    }, Qt::DirectConnection);
    // Deleted without being closed (its host going): the wait ends with no result.
    connect(ekran, &QObject::destroyed, &uyandir, [&uyandir] { uyandir.start(0); }, Qt::DirectConnection);
    co_await qCoro(&uyandir, &QTimer::timeout);
    co_return *sonuc;
}

bool Navigasyon::pop(std::any sonuc)
{
    overlaylariKapat();
    if (_yigin.size() <= 1)
        return false;
    EkranBase* ust = _yigin.back();
    _yigin.pop_back();
    birak(ust, std::move(sonuc));
    if (_kap && !_yigin.empty()) {
        EkranBase* alt = _yigin.back();
        _kap->setCurrentWidget(alt);
        // The screen under gets the keys back where they were, or on its first control.
        if (QWidget* f = alt->focusWidget(); f && f->isVisibleTo(alt) && alt->isAncestorOf(f))
            f->setFocus(Qt::OtherFocusReason);
        else
            alt->ilkKontroleOdaklan();
    }
    emit yiginDegisti();
    return true;
}

EkranBase* Navigasyon::degistir(const QString& ad, std::any argument)
{
    return yerineKoy(ad, std::move(argument), false);
}

EkranBase* Navigasyon::hepsiniDegistir(const QString& ad, std::any argument)
{
    return yerineKoy(ad, std::move(argument), true);
}

EkranBase* Navigasyon::yerineKoy(const QString& ad, std::any argument, bool hepsi)
{
    EkranBase* yeni = olustur(ad, std::move(argument));
    if (!yeni)
        return nullptr;
    overlaylariKapat();
    while (!_yigin.empty()) {
        EkranBase* ust = _yigin.back();
        _yigin.pop_back();
        birak(ust, {});
        if (!hepsi)
            break;
    }
    _yigin.push_back(yeni);
    goster(yeni);
    return yeni;
}

EkranBase* Navigasyon::mevcut() const
{
    return _yigin.empty() ? nullptr : _yigin.back();
}

QWidget* Navigasyon::baglam() const
{
    if (_yigin.empty())
        throw std::runtime_error("Context not implement");
    return _yigin.back();
}

int Navigasyon::overlayEkle(std::function<void()> kapat)
{
    const int kimlik = ++_sonOverlay;
    _overlaylar.emplace_back(kimlik, std::move(kapat));
    return kimlik;
}

void Navigasyon::overlayKaldir(int kimlik)
{
    if (std::erase_if(_overlaylar, [kimlik](const auto& o) { return o.first == kimlik; }) > 0 && _overlaylar.empty())
        emit overlaylarKapandi();
}

void Navigasyon::overlaylariKapat()
{
    // Closing one may close or open others: take them off the list first.
    if (_overlaylar.empty())
        return;
    while (!_overlaylar.empty()) {
        auto kapat = std::move(_overlaylar.back().second);
        _overlaylar.pop_back();
        if (kapat)
            kapat();
    }
    emit overlaylarKapandi();
}

void Navigasyon::temizle()
{
    overlaylariKapat();
    while (!_yigin.empty()) {
        EkranBase* ust = _yigin.back();
        _yigin.pop_back();
        birak(ust, {});
    }
    emit yiginDegisti();
}
