/*
 * Exercises a worker that runs submitted jobs one at a time away from the main thread and answers
 * each through a task. The tests block on those tasks with QCoro::waitFor. What the jobs leave in
 * a shared log or flag shows their order, their thread and whether they ran at all.
 */
#include "arayuz/io/isolate/arka_plan_isci.h"

#include <QCoreApplication>
#include <QMutex>
#include <QThread>

#include <qcoro/qcorotask.h>

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

namespace {
// Jobs write here from the worker's thread under the lock. The test reads the fields without it,
// but only after waiting for both jobs.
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

TEST(ArkaPlanIsci, IsleriSirayla_KendiCevaplariylaYanitlar)
{
    ArkaPlanIsci isci("Test Isci");
    Gunluk g;
    auto yavas = isci.gonder([&g]() -> std::optional<QByteArray> {
        g.ekle("yavas basladi");
        QThread::msleep(80);
        g.ekle("yavas bitti");
        return QByteArray("birinci");
    });
    auto hizli = isci.gonder([&g]() -> std::optional<QByteArray> {
        g.ekle("hizli");
        return QByteArray("ikinci");
    });
    EXPECT_TRUE(isci.isBaslatildi());
    // The later job is awaited first to show that each answer belongs to its own job, whatever the
    // order of waiting.
    const auto ikinci = QCoro::waitFor(hizli);
    const auto birinci = QCoro::waitFor(yavas);
    EXPECT_EQ(birinci, QByteArray("birinci"));
    EXPECT_EQ(ikinci, QByteArray("ikinci"));
    const std::vector<QString> sira = {"yavas basladi", "yavas bitti", "hizli"};
    EXPECT_EQ(g.olaylar, sira);
    EXPECT_NE(g.thread, QCoreApplication::instance()->thread());
}

TEST(ArkaPlanIsci, HataVerenIsHicbirSeyDondururVeIsciDevamEder)
{
    ArkaPlanIsci isci("Test Isci");
    // The exception must end as an empty answer and not stop the worker; the third job proves that
    // by still returning its value.
    auto kotu = isci.gonder([]() -> std::optional<QByteArray> { throw std::runtime_error("bozuk"); });
    auto bos = isci.gonder([]() -> std::optional<QByteArray> { return std::nullopt; });
    auto iyi = isci.gonder([]() -> std::optional<QByteArray> { return QByteArray("iyi"); });
    EXPECT_EQ(QCoro::waitFor(kotu), std::nullopt);
    EXPECT_EQ(QCoro::waitFor(bos), std::nullopt);
    EXPECT_EQ(QCoro::waitFor(iyi), QByteArray("iyi"));
}

TEST(ArkaPlanIsci, DurdurulancaBekleyenIslerHicbirSeyAlirVeYenidenBaslamaz)
{
    ArkaPlanIsci isci("Test Isci");
    auto suren = isci.gonder([]() -> std::optional<QByteArray> {
        QThread::msleep(60);
        return QByteArray("bitti");
    });
    bool calisti = false;
    // Queued behind a job that sleeps 60 ms, this one has not started when kill() comes about 20
    // ms in.
    auto bekleyen = isci.gonder([&calisti]() -> std::optional<QByteArray> {
        calisti = true;
        return QByteArray("x");
    });
    QThread::msleep(20);   // the first job is under way
    isci.kill();
    EXPECT_FALSE(isci.isCalisiyor());
    // The job already running is allowed to finish, and its answer still arrives.
    EXPECT_EQ(QCoro::waitFor(suren), QByteArray("bitti"));
    EXPECT_EQ(QCoro::waitFor(bekleyen), std::nullopt);
    EXPECT_FALSE(calisti);

    // A job sent after kill() is answered with nothing, so the task completes instead of waiting
    // forever.
    auto sonra = isci.gonder([]() -> std::optional<QByteArray> { return QByteArray("y"); });
    EXPECT_EQ(QCoro::waitFor(sonra), std::nullopt);
}
