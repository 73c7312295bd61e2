#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

#include <memory>
#include <string>
#include <vector>

class QLocalServer;

// Files the program is asked to open: those named on its command line, and those a later start
// hands over before it exits. The application takes them through the channel of the opened-files
// plugin, in the order they came.
class AcilanDosyalar : public QObject {
    Q_OBJECT
public:
    static AcilanDosyalar& inst();

    // The entry-point arguments as absolute paths: a file, or a folder, the like or nothing, which
    // the application then says it cannot open or find. Options (a leading "-") are left out.
    static QStringList dosyaArgumanlari(const std::vector<std::string>& argumanlar, const QString& calismaKlasoru);

    void ekle(const QStringList& yollar);
    // Everything waiting, in order; the queue is empty afterwards.
    QStringList al();
    bool bekleyenVar() const { return !_yollar.isEmpty(); }

signals:
    void geldi();

private:
    QStringList _yollar;
};

// One program per user and data folder: a second start hands its files to the running one over a
// local socket only the user can reach, and exits.
class TekOrnek : public QObject {
    Q_OBJECT
public:
    // The socket of this user's program: in the user's runtime folder, named after the data folder.
    static QString sunucuAdi();
    // Hands the paths (possibly none) to a running program; true when one took them.
    static bool ilet(const QStringList& yollar, const QString& ad = sunucuAdi(), int zamanAsimiMs = 3000);

    explicit TekOrnek(QObject* ebeveyn = nullptr);
    ~TekOrnek() override;
    // Listens for later starts; false when the name cannot be taken (the program still runs).
    bool dinle(const QString& ad = sunucuAdi());

    // A request is one line of JSON {"yollar": [absolute paths]}, at most this long.
    static constexpr qint64 enFazlaIstek = 64 * 1024;

signals:
    // A later start asked for the program: its window should come to the front.
    void istendi();

private:
    void baglantiGeldi();
    std::unique_ptr<QLocalServer> _sunucu;
};
