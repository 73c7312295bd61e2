#pragma once

#include <QByteArray>
#include <QString>

#include <qcoro/qcorotask.h>

#include <atomic>
#include <functional>
#include <memory>
#include <optional>

class QObject;
class QThread;

// A background thread of its own that takes one job at a time, in the order the jobs were sent,
// and answers each on its own reply. A job carries copies of what it needs and touches nothing
// of the sender's. Belongs to the object that made it; stopped at the latest when destroyed.
class ArkaPlanIsci {
public:
    // The work of one request: bytes, or nothing.
    using Is = std::function<std::optional<QByteArray>()>;

    explicit ArkaPlanIsci(QString ad);
    ~ArkaPlanIsci();
    ArkaPlanIsci(const ArkaPlanIsci&) = delete;
    ArkaPlanIsci& operator=(const ArkaPlanIsci&) = delete;

    // Starts the thread when no start was attempted yet.
    void start();
    // Stops the thread after the job it is doing; jobs still waiting answer nothing.
    // A stopped worker never starts again.
    void kill();
    bool isBaslatildi() const { return _baslatildi; }
    bool isCalisiyor() const;

    // Runs the job in the thread, starting it on first use. Nothing when no thread runs, when the
    // worker is stopped before the job's turn, or when the job throws.
    QCoro::Task<std::optional<QByteArray>> gonder(Is is);

    const QString& ad() const { return _ad; }

private:
    QString _ad;
    std::unique_ptr<QThread> _thread;
    QObject* _alici = nullptr;   // lives in _thread; receives the jobs as queued calls
    bool _baslatildi = false;
    std::shared_ptr<std::atomic_bool> _durduruldu;   // read by queued jobs before they run
};
