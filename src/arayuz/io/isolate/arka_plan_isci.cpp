/*
 * Runs jobs on one QThread by posting them as queued calls to a receiver object that lives there.
 * gonder starts the thread if needed, posts the job and awaits a future, while the job leaves its
 * answer in a slot shared by both sides. kill raises a shared stop flag, waits for the thread and
 * then drops what is still queued.
 */
#include "arayuz/io/isolate/arka_plan_isci.h"

#include <QDebug>
#include <QFuture>
#include <QObject>
#include <QPromise>
#include <QThread>

#include <qcoro/qcorofuture.h>

#include <atomic>
#include <exception>

ArkaPlanIsci::ArkaPlanIsci(QString ad)
    : _ad(std::move(ad))
    , _durduruldu(std::make_shared<std::atomic_bool>(false))
{
}

ArkaPlanIsci::~ArkaPlanIsci()
{
    kill();
}

void ArkaPlanIsci::start()
{
    if (_baslatildi)
        return;
    // Set before the attempt and not cleared by a failure or by kill, so there is only one attempt
    // per object.
    _baslatildi = true;
    auto thread = std::make_unique<QThread>();
    thread->setObjectName(_ad);
    auto* alici = new QObject;
    alici->moveToThread(thread.get());
    thread->start();
    if (!thread->isRunning()) {
        delete alici;
        return;
    }
    _thread = std::move(thread);
    _alici = alici;
}

void ArkaPlanIsci::kill()
{
    if (!_thread)
        return;
    // Raised before quit, so a job whose turn comes after this point finishes with an empty slot
    // instead of running.
    _durduruldu->store(true);
    _thread->quit();
    // Blocks the caller until the running job is done; only then can the receiver be deleted from
    // this thread.
    _thread->wait();
    // Jobs still queued go with the receiver; their promises end unfinished, which answers nothing.
    delete _alici;
    _alici = nullptr;
    _thread.reset();
}

bool ArkaPlanIsci::isCalisiyor() const
{
    return _thread && _thread->isRunning();
}

QCoro::Task<std::optional<QByteArray>> ArkaPlanIsci::gonder(Is is)
{
    if (!_baslatildi)
        start();
    if (!isCalisiyor())
        co_return std::nullopt;

    // The job writes its answer here before it finishes the promise; the finish orders the two.
    auto yuva = std::make_shared<std::optional<QByteArray>>();
    auto soz = std::make_shared<QPromise<void>>();
    QFuture<void> bitti = soz->future();
    soz->start();
    // Copied, like the stop flag, so that the job does not refer to the worker object.
    const QString ad = _ad;
    QMetaObject::invokeMethod(
        _alici,
        [soz, yuva, is = std::move(is), ad, durduruldu = _durduruldu]() {
            if (durduruldu->load()) {
                soz->finish();
                return;
            }
            // Whatever the job throws is logged here and leaves the slot empty, so the sender gets
            // nothing instead of an exception.
            try {
                *yuva = is();
            } catch (const std::exception& e) {
                qWarning().noquote() << ad << "->gonder:" << e.what();
            } catch (...) {
                qWarning().noquote() << ad << "->gonder: bilinmeyen hata";
            }
            soz->finish();
        },
        Qt::QueuedConnection);
    co_await bitti;
    co_return std::move(*yuva);
}
