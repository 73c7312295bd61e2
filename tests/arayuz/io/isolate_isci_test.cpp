/*
 * Runs jobs on a worker away from the application's thread and checks what comes back through
 * their tasks. calistir queues a callable and returns a task, and QCoro::waitFor turns the event
 * loop until that task has its answer. The cases cover order of execution, jobs that throw or give
 * nothing, and a stop with one job running and one queued.
 */
#include "arayuz/core/isolate.h"

#include <QCoreApplication>
#include <QMutex>
#include <QSemaphore>
#include <QThread>

#include <qcoro/qcorotask.h>

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

namespace {
// ekle locks because it runs on the worker thread; the test reads the fields without the lock, so
// those reads must stay after both waits.
struct Gunluk {
    QMutex kilit;
    std::vector<QString> olaylar;
    QThread* thread = nullptr;
    void ekle(const QString& s)
    {
        QMutexLocker k(&kilit);
        olaylar.push_back(s);
        thread = QThread::currentThread();
    }
};
}

TEST(IsolateIsci, IsleriSirayla_KendiCevaplariylaYanitlar)
{
    Isolate isci("Test Isci");
    Gunluk g;
    auto yavas = isci.calistir([&g]() -> std::optional<QByteArray> {
        g.ekle("yavas basladi");
        // A slow job: the next waits for it however long it takes.
        QThread::msleep(80);
        g.ekle("yavas bitti");
        return QByteArray("birinci");
    });
    auto hizli = isci.calistir([&g]() -> std::optional<QByteArray> {
        g.ekle("hizli");
        return QByteArray("ikinci");
    });
    EXPECT_TRUE(isci.baslatildi());
    // Awaiting the second task first shows that an answer belongs to its own task and not to
    // whoever asks first.
    const auto ikinci = QCoro::waitFor(hizli);
    const auto birinci = QCoro::waitFor(yavas);
    EXPECT_EQ(birinci, QByteArray("birinci"));
    EXPECT_EQ(ikinci, QByteArray("ikinci"));
    const std::vector<QString> sira = {"yavas basladi", "yavas bitti", "hizli"};
    EXPECT_EQ(g.olaylar, sira);
    EXPECT_NE(g.thread, QCoreApplication::instance()->thread());
}

TEST(IsolateIsci, HataVerenIsHicbirSeyDondururVeIsciDevamEder)
{
    Isolate isci("Test Isci");
    // The exception is thrown on the worker. It must end as nullopt in this task and leave the two
    // jobs behind it able to run.
    auto kotu = isci.calistir([]() -> std::optional<QByteArray> { throw std::runtime_error("bozuk"); });
    auto bos = isci.calistir([]() -> std::optional<QByteArray> { return std::nullopt; });
    auto iyi = isci.calistir([]() -> std::optional<QByteArray> { return QByteArray("iyi"); });
    EXPECT_EQ(QCoro::waitFor(kotu), std::nullopt);
    EXPECT_EQ(QCoro::waitFor(bos), std::nullopt);
    EXPECT_EQ(QCoro::waitFor(iyi), QByteArray("iyi"));
}

// A job under way when the worker stops finishes unseen; the next request starts a new thread.
TEST(IsolateIsci, DurdurulancaBekleyenIslerHicbirSeyAlir)
{
    Isolate isci("Test Isci");
    // The first job says it has begun and is held until the worker has stopped.
    auto basladi = std::make_shared<QSemaphore>();
    auto kapi = std::make_shared<QSemaphore>();
    auto suren = isci.calistir([basladi, kapi]() -> std::optional<QByteArray> {
        basladi->release();
        kapi->acquire();
        return QByteArray("bitti");
    });
    bool calisti = false;
    auto bekleyen = isci.calistir([&calisti]() -> std::optional<QByteArray> {
        calisti = true;
        return QByteArray("x");
    });
    // Kept and asserted later: leaving the test here would skip kapi->release() and could block
    // the first job in acquire for good.
    const bool basladiMi = basladi->tryAcquire(1, 30000);
    isci.kill();
    kapi->release();
    ASSERT_TRUE(basladiMi) << "the first job is under way";
    EXPECT_FALSE(isci.calisiyor());
    EXPECT_EQ(QCoro::waitFor(suren), std::nullopt);
    EXPECT_EQ(QCoro::waitFor(bekleyen), std::nullopt);
    EXPECT_FALSE(calisti);

    auto sonra = isci.calistir([]() -> std::optional<QByteArray> { return QByteArray("y"); });
    EXPECT_EQ(QCoro::waitFor(sonra), QByteArray("y"));
}
