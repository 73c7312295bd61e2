#pragma once

#include <QByteArray>
#include <QList>
#include <QProcess>
#include <QString>
#include <QTemporaryDir>

#include <map>
#include <string>

// A CUPS scheduler of the test's own: its own configuration folder, spool and socket, queues that
// print to /dev/null, and every job's document kept (PreserveJobFiles). It stops with this object,
// and with the test process should that die first. While it runs, CUPS_SERVER names its socket.
class YerelCups {
public:
    struct Kuyruk {
        QString ad;
        bool isKabulEder = true;   // false: the queue refuses new jobs
        bool isCiftYuzRenkli = false;   // a driver that offers two sides and colour, taking PDF as it is
    };

    explicit YerelCups(QList<Kuyruk> kuyruklar);
    ~YerelCups();

    // Starts the scheduler and waits until it answers; false (and `neden()`) when it cannot run here.
    bool baslat();
    QString neden() const { return _neden; }
    QString soket() const;

    // The document of a job as the scheduler spooled it.
    QByteArray belge(int isNo) const;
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
