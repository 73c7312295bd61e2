#include "arayuz/motor/navigasyon.h"

#include <QEvent>
#include <QKeySequence>
#include <QShortcut>
#include <QStackedWidget>
#include <QTimer>

#include <qcoro/qcorosignal.h>

#include <algorithm>
#include <stdexcept>

namespace {
// Runs the controller's ready step after the screen's first frame.
class IlkKareBekcisi : public QObject {
public:
    explicit IlkKareBekcisi(EkranBase* ekran) : QObject(ekran), _ekran(ekran) { ekran->installEventFilter(this); }

    bool eventFilter(QObject* nesne, QEvent* olay) override
    {
        if (nesne == _ekran && olay->type() == QEvent::Paint) {
            _ekran->removeEventFilter(this);
            QPointer<EkranBase> e = _ekran;
            QTimer::singleShot(0, _ekran, [e] {
                if (e && e->controller())
                    e->controller()->hazirla();
            });
            deleteLater();
        }
        return false;
    }

private:
    EkranBase* _ekran;
};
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

void Navigasyon::kaydet(const QString& ad, EkranUretici uretici)
{
    _rotalar[ad] = std::move(uretici);
}

bool Navigasyon::kayitli(const QString& ad) const
{
    return _rotalar.count(ad) > 0;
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
    ekran->_rota = ad;
    ekran->_argument = argument;
    if (ekran->controller())
        ekran->controller()->baslat(std::move(argument));
    return ekran;
}

namespace {
const EkranBase* ekranBul(const QWidget* w)
{
    for (const QObject* o = w; o; o = o->parent())
        if (auto* e = qobject_cast<const EkranBase*>(o))
            return e;
    return nullptr;
}
}

bool Navigasyon::isGeriVar(const QWidget* icindeki) const
{
    const EkranBase* e = ekranBul(icindeki);
    const auto it = std::find(_yigin.begin(), _yigin.end(), e);
    return e && it != _yigin.end() && it != _yigin.begin();
}

bool Navigasyon::geriGit(const QWidget* icindeki)
{
    const EkranBase* e = ekranBul(icindeki);
    if (!e || e != mevcut() || _yigin.size() <= 1)
        return false;
    return pop();
}

void Navigasyon::yenidenKur()
{
    overlaylariKapat();
    for (size_t i = 0; i < _yigin.size(); ++i) {
        EkranBase* eski = _yigin[i];
        if (eski->isDilDegisinceKendiniKurar())
            continue;
        EkranBase* yeni = olustur(eski->_rota, eski->_argument);
        if (!yeni)
            continue;
        _yigin[i] = yeni;
        // The old build leaves without a word; it is kept, hidden, until the new one closes.
        if (eski->controller())
            eski->controller()->kapat();
        if (_kap)
            _kap->removeWidget(eski);
        eski->hide();
        connect(yeni, &EkranBase::ekranKapandi, eski, [eski, yeni] {
            eski->_sonuc = yeni->_sonuc;
            emit eski->ekranKapandi();
            eski->deleteLater();
        });
        connect(yeni, &QObject::destroyed, eski, [eski] { eski->deleteLater(); });
        const bool ust = i + 1 == _yigin.size();
        gosterIcinde(yeni, ust);
    }
    emit yiginDegisti();
}

void Navigasyon::goster(EkranBase* ekran)
{
    gosterIcinde(ekran, true);
    emit yiginDegisti();
}

void Navigasyon::gosterIcinde(EkranBase* ekran, bool ust)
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
        geriGit(e);
    };
    // Named keys, not QKeySequence::Back: some schemes bind Backspace to it, which text fields need.
    for (const QKeySequence& tus : {QKeySequence(Qt::Key_Escape), QKeySequence(Qt::ALT | Qt::Key_Left),
                                    QKeySequence(Qt::Key_Back)}) {
        auto* kisayol = new QShortcut(tus, ekran);
        connect(kisayol, &QShortcut::activated, this, geri);
    }

    // A screen deleted with its host (the root closing) leaves the stack by itself.
    connect(ekran, &QObject::destroyed, this, [this, ekran] { std::erase(_yigin, ekran); });
    if (_kap) {
        _kap->addWidget(ekran);
        if (ust)
            _kap->setCurrentWidget(ekran);
    }
    if (ekran->isVisible()) {
        new IlkKareBekcisi(ekran);
    } else {
        // Nothing is painted without a visible host: ready on the next turn of the loop.
        QPointer<EkranBase> e = ekran;
        QTimer::singleShot(0, ekran, [e] {
            if (e && e->controller())
                e->controller()->hazirla();
        });
    }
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
    QPointer<EkranBase> ekran = push(ad, std::move(argument));
    if (!ekran)
        co_return std::any{};
    co_await qCoro(ekran.data(), &EkranBase::ekranKapandi);
    co_return ekran ? ekran->sonuc() : std::any{};
}

bool Navigasyon::pop(std::any sonuc)
{
    overlaylariKapat();
    if (_yigin.size() <= 1)
        return false;
    EkranBase* ust = _yigin.back();
    _yigin.pop_back();
    birak(ust, std::move(sonuc));
    if (_kap && !_yigin.empty())
        _kap->setCurrentWidget(_yigin.back());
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
    std::erase_if(_overlaylar, [kimlik](const auto& o) { return o.first == kimlik; });
}

void Navigasyon::overlaylariKapat()
{
    // Closing one may close or open others: take them off the list first.
    while (!_overlaylar.empty()) {
        auto kapat = std::move(_overlaylar.back().second);
        _overlaylar.pop_back();
        if (kapat)
            kapat();
    }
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
