/*
 * Runs the service as its own process on the loopback address until the Qt event loop ends. The
 * database is opened and, when asked, seeded before baslat opens the port, so the first client
 * already finds the sample rows. The port is announced only after listening has succeeded, which
 * is how a caller that asked for port 0 learns the real number. A failed start is reported on
 * stderr with exit code 1.
 */
#include "morvena_servis.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QFile>
#include <QTextStream>

#include <nlohmann/json.hpp>

#include <cstdio>

#ifdef Q_OS_UNIX
#include <sys/resource.h>
#endif

namespace {

// A small catalogue and guide so that a fresh `make run` has something to show.
void ornekVeri(MorvenaServis& s)
{
    using Json = nlohmann::ordered_json;
    // Each table is seeded only while it is empty, so a restart on the same database file keeps
    // its rows and their times.
    if (s.sayi("SELECT COUNT(*) FROM ogretici") == 0) {
        // The first argument picks the list the item is served in: ogreticiSayfa puts 0 to 4 under
        // "a" to "e", so this 3 lands in "d".
        s.ogreticiOgeEkle(3, 1, Json{{"a", 1}, {"b", 0}, {"f", "Başlarken"}, {"g", 1}}.dump());
        s.ogreticiOgeEkle(0, 1, Json{{"a", 1}, {"d", 0}, {"f", 1}, {"g", "İlk sınav"}, {"h", "Bir sınav oluşturun"},
                                     {"k", "6.1.8"}, {"l", ""}, {"m", 0}, {"n", 1}, {"o", ""}}.dump());
        s.ogreticiOgeEkle(1, 1, Json{{"a", 1}, {"d", 0}, {"f", "Sınavlar ekranı"}, {"k", 0}}.dump());
        s.ogreticiOgeEkle(2, 1, Json{{"a", 1}, {"f", 1}, {"g", 1}, {"h", 1}}.dump());
    }
    if (s.sayi("SELECT COUNT(*) FROM kullanim") == 0) {
        // One text is stored under four tags because kullanimSayfa compares the tag exactly and
        // does not fall back from tr_TR to tr.
        const QString rehber = QStringLiteral(R"([{"id":1,"siraAd":"1","ad":"Optik form seçin","videoUrl":"","ogreticiId":1,"altGruplar":[]}])");
        for (const char* dil : {"tr_TR", "tr", "en_US", "en"})
            s.kullanimRehberiAyarla(1, QString::fromLatin1(dil), rehber);
    }
}

// Every open connection holds a descriptor: the soft limit goes as far as the hard one lets the
// server keep its own connection cap.
void taniticiSiniriniYukselt()
{
#ifdef Q_OS_UNIX
    rlimit r{};
    // A failure here is ignored; the process then goes on with the limit it already had.
    if (getrlimit(RLIMIT_NOFILE, &r) == 0 && r.rlim_cur < r.rlim_max) {
        r.rlim_cur = r.rlim_max;
        setrlimit(RLIMIT_NOFILE, &r);
    }
#endif
}

} // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("morvena_servis"));
    QCommandLineParser p;
    p.setApplicationDescription(QStringLiteral("Local stand-in of the maker's service"));
    p.addHelpOption();
    p.addOption({QStringLiteral("port"), QStringLiteral("port on 127.0.0.1 (0: any)"), QStringLiteral("port"), QStringLiteral("0")});
    p.addOption({QStringLiteral("veritabani"), QStringLiteral("SQLite file"), QStringLiteral("yol"), QStringLiteral("morvena_servis.db")});
    p.addOption({QStringLiteral("sertifika"), QStringLiteral("PEM certificate (HTTPS)"), QStringLiteral("yol")});
    p.addOption({QStringLiteral("anahtar"), QStringLiteral("PEM RSA key (HTTPS)"), QStringLiteral("yol")});
    p.addOption({QStringLiteral("port-dosyasi"), QStringLiteral("write the port here once listening"), QStringLiteral("yol")});
    p.addOption({QStringLiteral("ornek"), QStringLiteral("seed a sample tutorial catalogue and usage guide")});
    // process() ends the program itself for --help or an unknown option, so in those cases no
    // database file is touched.
    p.process(app);
    taniticiSiniriniYukselt();

    try {
        // Declared after app, so the service and its timers are destroyed while the application
        // object still exists.
        MorvenaServis servis(p.value(QStringLiteral("veritabani")));
        if (p.isSet(QStringLiteral("ornek")))
            ornekVeri(servis);
        if (!servis.baslat(QHostAddress::LocalHost, quint16(p.value(QStringLiteral("port")).toUInt()),
                           p.value(QStringLiteral("sertifika")), p.value(QStringLiteral("anahtar")))) {
            std::fprintf(stderr, "morvena_servis: %s\n", qPrintable(servis.hata()));
            return 1;
        }
        if (p.isSet(QStringLiteral("port-dosyasi"))) {
            QFile f(p.value(QStringLiteral("port-dosyasi")));
            // The file is closed at the end of this block, so whoever waits for the line on stdout
            // finds it complete.
            if (f.open(QIODevice::WriteOnly | QIODevice::Truncate))
                f.write(QByteArray::number(servis.port()) + '\n');
        }
        std::printf("morvena_servis: listening on 127.0.0.1:%u\n", unsigned(servis.port()));
        // Stdout into a pipe is buffered; without the flush a waiting parent process would not see
        // the line while the event loop runs.
        std::fflush(stdout);
        return app.exec();
    } catch (const std::exception& e) {
        std::fprintf(stderr, "morvena_servis: %s\n", e.what());
        return 1;
    }
}
