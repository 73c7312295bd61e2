#pragma once

#include <QByteArray>
#include <QFuture>
#include <QString>

#include <QCoro/QCoroTask>

#include <functional>
#include <memory>
#include <optional>

// A background worker: one thread of its own that runs the jobs it is given one at a time, in
// the order they arrived. Each job has its own reply; a job's inputs are captured by value, so
// nothing is shared with the caller but implicitly shared (thread-safe) Qt values. The worker
// starts on its owner's first request and lives until `kill` or the owner's end.
class Isolate {
public:
    using Is = std::function<std::optional<QByteArray>()>;

    explicit Isolate(QString ad);
    ~Isolate();
    Isolate(const Isolate&) = delete;
    Isolate& operator=(const Isolate&) = delete;

    // Starts the thread once; later calls do nothing. A start that fails leaves the worker
    // marked as started without a thread, and every request then answers none at once.
    void start();
    // Runs `is` in the worker and completes on the caller's thread with its result. A job that
    // throws answers none. Requests still waiting when the worker is stopped answer none.
    QCoro::Task<std::optional<QByteArray>> calistir(Is is);
    // Stops the worker: pending requests answer none; a job already running finishes unseen.
    void kill();

    const QString& ad() const { return _ad; }
    bool baslatildi() const { return _baslatildi; }
    bool calisiyor() const;

    // For tests: makes the next starts fail.
    static void setBaslatmaEngeli(bool engel);

    struct Durum;

private:
    QString _ad;
    bool _baslatildi = false;
    std::shared_ptr<Durum> _durum;
};
