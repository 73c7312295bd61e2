/*
 * Runs the fake SMS endpoint as a standalone process until its event loop ends. The options are
 * parsed first, then the server starts, and only after a successful start is the port announced,
 * in the optional file and on stdout. A failed start prints the reason to stderr and exits with 1.
 */
#include "sms_saglayici.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFile>

#include <cstdio>

// One fake serves both providers under `make run`: both addresses point at it.
int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("sms_saglayici"));
    QCommandLineParser p;
    p.setApplicationDescription(QStringLiteral("Local fake of the SMS providers' bulk endpoint"));
    p.addHelpOption();
    p.addOption({QStringLiteral("port"), QStringLiteral("port on 127.0.0.1 (0: any)"), QStringLiteral("port"), QStringLiteral("0")});
    p.addOption({QStringLiteral("sertifika"), QStringLiteral("PEM certificate (HTTPS)"), QStringLiteral("yol")});
    p.addOption({QStringLiteral("anahtar"), QStringLiteral("PEM RSA key (HTTPS)"), QStringLiteral("yol")});
    p.addOption({QStringLiteral("port-dosyasi"), QStringLiteral("write the port here once listening"), QStringLiteral("yol")});
    p.process(app);

    SmsSaglayiciSahte sahte;
    if (!sahte.baslat(quint16(p.value(QStringLiteral("port")).toUInt()), p.value(QStringLiteral("sertifika")),
                      p.value(QStringLiteral("anahtar")))) {
        std::fprintf(stderr, "sms_saglayici: %s\n", qPrintable(sahte.hata()));
        return 1;
    }
    // Written after baslat() succeeded, so with port 0 the file holds the port really bound,
    // followed by a newline.
    if (p.isSet(QStringLiteral("port-dosyasi"))) {
        QFile f(p.value(QStringLiteral("port-dosyasi")));
        if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
            f.write(QByteArray::number(sahte.port()) + '\n');
    }
    std::printf("sms_saglayici: listening on 127.0.0.1:%u\n", unsigned(sahte.port()));
    // Piped stdout is usually block-buffered, so without the flush a waiting reader might not see
    // the line while exec() runs.
    std::fflush(stdout);
    return app.exec();
}
