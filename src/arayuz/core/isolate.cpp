#include "arayuz/core/isolate.h"

#include <QCoroFuture>
#include <QCoreApplication>
#include <QDebug>
#include <QMutex>
#include <QPromise>
#include <QThread>

#include <atomic>
#include <exception>
#include <list>

namespace {
// Threads still running: the application's end waits for them, so no job runs on into
// the static destructors of the process.
struct CanliIsciler {
    QMutex kilit;
    std::list<QThread*> liste;
    bool kayitli = false;
};

CanliIsciler& canliIsciler()
{
    static CanliIsciler* c = new CanliIsciler; // never destroyed: threads may report late
    return *c;
}

void hepsiniBekle()
{
    std::list<QThread*> kalan;
    {
        QMutexLocker l(&canliIsciler().kilit);
        kalan = canliIsciler().liste;
    }
    for (QThread* t : kalan) {
        t->quit();
        t->wait();
    }
}

void kaydet(QThread* t)
{
    CanliIsciler& c = canliIsciler();
    QMutexLocker l(&c.kilit);
    if (!c.kayitli && QCoreApplication::instance()) {
        qAddPostRoutine(&hepsiniBekle);
        c.kayitli = true;
    }
    c.liste.push_back(t);
}

void birak(QThread* t)
{
    CanliIsciler& c = canliIsciler();
    QMutexLocker l(&c.kilit);
    c.liste.remove(t);
}

std::atomic_bool& engel()
{
    static std::atomic_bool e{false};
    return e;
}

// One request's reply: answered once, by the job or by a stop, whichever comes first.
struct Cevap {
    QPromise<std::optional<QByteArray>> soz;
    std::atomic_bool bitti{false};

    void ver(std::optional<QByteArray> sonuc)
    {
        if (bitti.exchange(true))
            return;
        soz.addResult(std::move(sonuc));
        soz.finish();
    }
};
}

struct Isolate::Durum {
    QThread* thread = nullptr;
    QObject* baglam = nullptr;
    QMutex kilit;
    std::list<std::shared_ptr<Cevap>> bekleyen;
};

Isolate::Isolate(QString ad) : _ad(std::move(ad)) {}

Isolate::~Isolate()
{
    kill();
}

void Isolate::setBaslatmaEngeli(bool e)
{
    engel() = e;
}

bool Isolate::calisiyor() const
{
    return _durum && _durum->thread;
}

void Isolate::start()
{
    if (_baslatildi)
        return;
    _baslatildi = true;
    if (engel()) {
        qWarning() << "Isolate->start:" << _ad << "could not start";
        return;
    }
    auto d = std::make_shared<Durum>();
    d->thread = new QThread;
    d->thread->setObjectName(_ad);
    d->baglam = new QObject;
    d->baglam->moveToThread(d->thread);
    QObject::connect(d->thread, &QThread::finished, d->baglam, &QObject::deleteLater);
    QThread* t = d->thread;
    // `finished` comes before the thread's own storage (its font cache among others) is torn
    // down: the thread leaves the registry only once it has been waited for, on the UI thread.
    QObject* sahip = QCoreApplication::instance();
    QObject::connect(t, &QThread::finished, sahip ? sahip : t, [t] {
        birak(t);
        t->wait();
        t->deleteLater();
    }, Qt::QueuedConnection);
    kaydet(t);
    d->thread->start();
    if (!d->thread->isRunning() && !d->thread->isFinished()) {
        qWarning() << "Isolate->start:" << _ad << "could not start";
        birak(d->thread);
        delete d->baglam;
        delete d->thread;
        return;
    }
    _durum = std::move(d);
}

QCoro::Task<std::optional<QByteArray>> Isolate::calistir(Is is)
{
    if (!_durum)
        start();
    if (!_durum)
        co_return std::nullopt;
    auto cevap = std::make_shared<Cevap>();
    cevap->soz.start();
    QFuture<std::optional<QByteArray>> gelecek = cevap->soz.future();
    std::shared_ptr<Durum> durum = _durum;
    {
        QMutexLocker l(&durum->kilit);
        durum->bekleyen.push_back(cevap);
    }
    const QString ad = _ad;
    QMetaObject::invokeMethod(
        durum->baglam,
        [is = std::move(is), cevap, durum, ad] {
            if (!cevap->bitti) {
                std::optional<QByteArray> sonuc;
                try {
                    sonuc = is();
                } catch (const std::exception& e) {
                    qWarning() << "Isolate->calistir:" << ad << e.what();
                } catch (...) {
                    qWarning() << "Isolate->calistir:" << ad << "unknown failure";
                }
                cevap->ver(std::move(sonuc));
            }
            QMutexLocker l(&durum->kilit);
            durum->bekleyen.remove(cevap);
        },
        Qt::QueuedConnection);
    const std::optional<QByteArray> sonuc = co_await gelecek;
    co_return sonuc;
}

void Isolate::kill()
{
    if (!_durum)
        return;
    std::shared_ptr<Durum> d = std::move(_durum);
    _durum.reset();
    _baslatildi = false;
    std::list<std::shared_ptr<Cevap>> bekleyen;
    {
        QMutexLocker l(&d->kilit);
        bekleyen.swap(d->bekleyen);
    }
    for (auto& c : bekleyen)
        c->ver(std::nullopt);
    // The thread ends after its current job and removes itself; nobody waits for it here.
    d->thread->quit();
}
