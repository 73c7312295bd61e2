#pragma once

#include <QByteArray>
#include <QList>
#include <QProcess>
#include <QString>
#include <QTemporaryDir>

#include <map>
#include <string>

// A CUPS scheduler of the test's own: its own configuration folder, spool and socket, queues that
// print to /dev/null or to a file of their own, and every job's document kept (PreserveJobFiles).
// It stops with this object, and with the test process should that die first. While it runs,
// CUPS_SERVER names its socket.
class YerelCups {
public:
    struct Kuyruk {
        QString ad;
        bool isKabulEder = true;   // false: the queue refuses new jobs
        bool isCiftYuzRenkli = false;   // a driver that offers two sides and colour, taking PDF as it is
        // A driver whose filter (cups-filters' pdftopdf) makes the copies and picks the pages, as a
        // printer without copies of its own needs; what it hands the printer lands in `cikti`.
        // Its default paper is Letter.
        bool isDosyaya = false;
    };

    explicit YerelCups(QList<Kuyruk> kuyruklar);
    ~YerelCups();

    // Starts the scheduler and waits until it answers; false (and `neden()`) when it cannot run here.
    bool baslat();
    QString neden() const { return _neden; }
    QString soket() const;

    // Stops the scheduler, as a machine whose printing system is not running; CUPS_SERVER still
    // names the socket.
    void durdur();

    // The document of a job as the scheduler spooled it.
    QByteArray belge(int isNo) const;
    // The newest job of the scheduler; 0 before the first.
    int sonIs() const;
    // Waits until the job is done with (at most `ms`); its last state as IPP text ("completed").
    std::string bitir(int isNo, int ms = 30000) const;
    // What the queue's filter handed the printer for its last job (a queue made with isDosyaya).
    QByteArray cikti(const QString& kuyruk) const;
    // A job's attributes as the scheduler holds them, each value as IPP text ("2", "1-3", "one-sided").
    std::map<std::string, std::string> nitelikler(int isNo) const;

private:
    QTemporaryDir _klasor;
    QList<Kuyruk> _kuyruklar;
    QProcess _cupsd;
    QByteArray _eskiSunucu;
    bool _eskiSunucuVardi = false;
    bool _sunucuKondu = false;
    QString _neden;
};
