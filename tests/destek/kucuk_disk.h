#pragma once

// A small file system of a test's own: a tmpfs of the given size mounted on a new temporary
// folder, to be filled to the brim or made read-only, and unmounted when the test ends. Mounting
// needs root (CI runs the tests as root); elsewhere isHazir() is false and neden() says why, for
// GTEST_SKIP (KUCUK_DISK_YOKSA_ATLA).

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

#include <cerrno>
#include <cstring>

#ifdef Q_OS_LINUX
#include <fcntl.h>
#include <sys/mount.h>
#include <unistd.h>
#endif

class KucukDisk {
public:
    explicit KucukDisk(qint64 bayt) : _secenek(QByteArray("size=") + QByteArray::number(bayt) + "," + "mode=0755")
    {
#ifdef Q_OS_LINUX
        if (!_kok.isValid()) {
            _neden = QStringLiteral("no temporary folder");
            return;
        }
        _yol = _kok.path() + QStringLiteral("/disk");
        QDir().mkpath(_yol);
        if (::mount("tmpfs", QFile::encodeName(_yol).constData(), "tmpfs", 0, _secenek.constData()) != 0) {
            _neden = QStringLiteral("a small disk cannot be mounted here (%1; the test needs root)")
                         .arg(QString::fromLocal8Bit(std::strerror(errno)));
            return;
        }
        _bagli = true;
#else
        Q_UNUSED(bayt);
        _neden = QStringLiteral("small disks are mounted on Linux only");
#endif
    }
    ~KucukDisk()
    {
#ifdef Q_OS_LINUX
        if (_bagli)
            ::umount2(QFile::encodeName(_yol).constData(), MNT_DETACH);
#endif
    }
    KucukDisk(const KucukDisk&) = delete;
    KucukDisk& operator=(const KucukDisk&) = delete;

    bool isHazir() const { return _bagli; }
    QString neden() const { return _neden; }
    QString yol() const { return _yol; }

    // Fills the disk with one file until no more than `kalan` bytes stay free.
    void doldur(qint64 kalan = 0)
    {
#ifdef Q_OS_LINUX
        const QByteArray ad = QFile::encodeName(_yol + QStringLiteral("/.dolgu"));
        const int fd = ::open(ad.constData(), O_WRONLY | O_CREAT | O_APPEND, 0600);
        if (fd < 0)
            return;
        const QByteArray blok(64 * 1024, '\0');
        qint64 yazilan = 0;
        for (;;) {
            const ssize_t n = ::write(fd, blok.constData(), size_t(blok.size()));
            if (n <= 0)
                break;
            yazilan += n;
        }
        // Single bytes into the last partial block.
        while (::write(fd, blok.constData(), 1) == 1)
            ++yazilan;
        if (kalan > 0 && ::ftruncate(fd, yazilan > kalan ? yazilan - kalan : 0) != 0)
            _neden = QStringLiteral("the filler cannot be shortened");
        ::close(fd);
#else
        Q_UNUSED(kalan);
#endif
    }
    // Gives the room back.
    void bosalt() { QFile::remove(_yol + QStringLiteral("/.dolgu")); }

    // Mounts the disk read-only (or writable again); false when the system refuses.
    bool saltOkunur(bool evet)
    {
#ifdef Q_OS_LINUX
        if (!_bagli)
            return false;
        const unsigned long bayrak = MS_REMOUNT | (evet ? MS_RDONLY : 0);
        return ::mount("tmpfs", QFile::encodeName(_yol).constData(), "tmpfs", bayrak, _secenek.constData()) == 0;
#else
        Q_UNUSED(evet);
        return false;
#endif
    }

private:
    QTemporaryDir _kok;
    QByteArray _secenek;
    QString _yol;
    QString _neden;
    bool _bagli = false;
};

#define KUCUK_DISK_YOKSA_ATLA(disk)                                                                                    \
    if (!(disk).isHazir())                                                                                             \
    GTEST_SKIP() << (disk).neden().toStdString()
