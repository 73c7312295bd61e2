#pragma once

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEvent>
#include <QEventLoop>
#include <QMetaObject>

#include <functional>

// Runs the event loop until the condition holds or `ms` milliseconds pass; the condition's last
// value. Objects given to deleteLater stay (QTest::qWaitFor lets them go).
inline bool kosulGerceklesene(const std::function<bool()>& kosul, int ms)
{
    QElapsedTimer t;
    t.start();
    while (!kosul() && t.elapsed() < ms)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
    return kosul();
}

// Delivers every event already queued, then those these post in turn, `tur` rounds deep: each
// round queues a marker behind what is there and runs the loop until the marker arrives, then lets
// objects given to deleteLater go. Timers not yet due are not waited for. For a check that nothing
// follows an action that only posts.
inline void kuyrukBosalana(int tur = 10)
{
    for (int i = 0; i < tur; ++i) {
        bool geldi = false;
        QMetaObject::invokeMethod(QCoreApplication::instance(), [&geldi] { geldi = true; }, Qt::QueuedConnection);
        while (!geldi)
            QCoreApplication::processEvents(QEventLoop::AllEvents | QEventLoop::WaitForMoreEvents);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
}
