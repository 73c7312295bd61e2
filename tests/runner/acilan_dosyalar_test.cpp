// Files named on the command line, and a second start handing its files to the running program.
#include "runner/acilan_dosyalar.h"
#include "runner/surum.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QLocalSocket>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace {

// Creates the missing parent folders first and replaces any earlier content. A failed ASSERT here
// leaves only this helper, so the calling test runs on, though marked as failed.
void yaz(const QString& yol, const QByteArray& icerik = "x")
{
    QDir().mkpath(QFileInfo(yol).path());
    QFile f(yol);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(icerik);
}

// The program's folders in a temporary home, with the program's own name, so that the socket
// this test listens on is the one the program looks for.
class TekOrnekTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ASSERT_TRUE(ev.isValid());
        eskiAd = QCoreApplication::applicationName();
        QCoreApplication::setApplicationName(QString::fromLatin1(RunnerSurum::urunAdi));
        QDir().mkpath(ev.filePath("calisma"));
        QDir().mkpath(ev.filePath("runtime"));
        // The runtime directory belongs to its owner alone (mode 0700), as the XDG rules demand of
        // it.
        QFile::setPermissions(ev.filePath("runtime"), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        for (const auto& [ad, yol] : {std::pair{"XDG_RUNTIME_DIR", "runtime"}, {"XDG_DATA_HOME", "data"},
                                      {"XDG_CONFIG_HOME", "config"}, {"HOME", "."}}) {
            // The old value has to be read before the next line overwrites it; TearDown puts it
            // back from this table.
            eskiOrtam.insert(QString::fromLatin1(ad), qEnvironmentVariable(ad));
            qputenv(ad, ev.filePath(QString::fromLatin1(yol)).toUtf8());
        }
        // The list is shared by the whole process, so taking it here drops paths an earlier test
        // left behind.
        AcilanDosyalar::inst().al();
    }
    void TearDown() override
    {
        for (auto it = eskiOrtam.begin(); it != eskiOrtam.end(); ++it)
            qputenv(it.key().toUtf8().constData(), it.value().toUtf8());
        QCoreApplication::setApplicationName(eskiAd);
        AcilanDosyalar::inst().al();
    }
    // Waits by running the event loop in 20 ms steps, so a server living in this process can
    // answer meanwhile. The condition is asked once more at the end, even after success, so it
    // must bear being repeated.
    static bool bekle(const std::function<bool()>& kosul, int ms = 10000)
    {
        QElapsedTimer t;
        t.start();
        while (!kosul() && t.elapsed() < ms)
            QTest::qWait(20);
        return kosul();
    }

    QTemporaryDir ev;
    QString eskiAd;
    QHash<QString, QString> eskiOrtam;
};

}

// Every name, as absolute paths: a folder too, which the application then says it cannot open, and
// a name of nothing, which it says it cannot find.
TEST(AcilanDosyalar, WhatTheCommandLineNamesAsAbsolutePaths)
{
    QTemporaryDir d;
    yaz(d.filePath("anahtar.mvca"));
    yaz(d.filePath("alt/form.mft"));
    // Seven arguments give five paths: the option and the empty string drop out, relative names
    // are joined to the folder, and the file named twice stays twice, in the order given.
    const std::vector<std::string> arg{"--deneme", "anahtar.mvca", "yok.mvca", "alt", "alt/form.mft", "",
                                       d.filePath("alt/form.mft").toStdString()};
    EXPECT_EQ(AcilanDosyalar::dosyaArgumanlari(arg, d.path()),
              (QStringList{d.filePath("anahtar.mvca"), d.filePath("yok.mvca"), d.filePath("alt"),
                           d.filePath("alt/form.mft"), d.filePath("alt/form.mft")}));
    EXPECT_TRUE(AcilanDosyalar::dosyaArgumanlari({}, d.path()).isEmpty());
}

TEST_F(TekOrnekTest, ASecondStartHandsItsFileToTheRunningProgramAndExits)
{
    TekOrnek calisan;
    // Listening must begin before the second program starts, or that one would find nobody to hand
    // its file to.
    ASSERT_TRUE(calisan.dinle());
    // Only this user may reach the socket.
    const QFileInfo soket(TekOrnek::sunucuAdi());
    ASSERT_TRUE(soket.exists());
    EXPECT_FALSE(soket.permissions() & (QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ReadOther |
                                        QFileDevice::WriteOther));
    int istendi = 0;
    QObject::connect(&calisan, &TekOrnek::istendi, [&] { ++istendi; });

    // `morvena anahtar.mvca` in a folder of its own.
    yaz(ev.filePath("calisma/anahtar.mvca"), "key");
    QProcess ikinci;
    // Read after SetUp changed the environment, so the child inherits the temporary runtime folder
    // and looks for the same socket.
    QProcessEnvironment ortam = QProcessEnvironment::systemEnvironment();
    ortam.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    ikinci.setProcessEnvironment(ortam);
    // The bare file name on the command line is resolved against this folder, which gives the
    // absolute path expected at the end.
    ikinci.setWorkingDirectory(ev.filePath("calisma"));
    ikinci.start(QStringLiteral(MORVENA_PROGRAMI), {QStringLiteral("anahtar.mvca")});
    ASSERT_TRUE(ikinci.waitForStarted(5000));
    // QProcess::waitForFinished would block this thread's event loop, and with it the server that
    // has to answer the child.
    ASSERT_TRUE(bekle([&] { return ikinci.state() == QProcess::NotRunning; }));
    EXPECT_EQ(ikinci.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(ikinci.exitCode(), 0) << ikinci.readAllStandardError().toStdString();
    EXPECT_EQ(istendi, 1);
    EXPECT_EQ(AcilanDosyalar::inst().al(), QStringList{ev.filePath("calisma/anahtar.mvca")});
}

TEST_F(TekOrnekTest, WithNobodyListeningTheStartGoesOnAndALeftSocketIsTakenOver)
{
    const QString ad = TekOrnek::sunucuAdi();
    EXPECT_FALSE(TekOrnek::ilet({QStringLiteral("/x.mvca")}, ad, 500));
    // A socket file left by a program that died.
    yaz(ad);
    TekOrnek yeni;
    // What lies at the socket's path is an ordinary file that nobody listens on, and it must not
    // stop the new server.
    EXPECT_TRUE(yeni.dinle(ad));
}

TEST_F(TekOrnekTest, ARequestThatIsNotOneLineOfPathsAddsNothing)
{
    yaz(ev.filePath("var.mvca"));
    TekOrnek calisan;
    ASSERT_TRUE(calisan.dinle());
    struct Durum {
        const char* ad;
        QByteArray istek;
        // Whether the reply starts with "ok". A well-formed request gets it even when none of its
        // entries is kept, as with the relative name and the number 3.
        bool cevapli;
        QStringList beklenen;
    } const durumlar[] = {
        {"not JSON", "merhaba\n", false, {}},
        {"too long", QByteArray(TekOrnek::enFazlaIstek + 10, 'a'), false, {}},
        {"relative and not text", R"({"yollar":["var.mvca",3]})" "\n", true, {}},
        {"missing, told by the application", R"({"yollar":["/yok/yok.mvca"]})" "\n", true, {"/yok/yok.mvca"}},
        {"a file", QByteArray(R"({"yollar":[")") + ev.filePath("var.mvca").toUtf8() + "\"]}\n", true,
         {ev.filePath("var.mvca")}},
        {"a folder, told by the application", QByteArray(R"({"yollar":[")") + ev.filePath("calisma").toUtf8() + "\"]}\n",
         true, {ev.filePath("calisma")}},
    };
    for (const Durum& d : durumlar) {
        SCOPED_TRACE(d.ad);
        QLocalSocket s;
        s.connectToServer(TekOrnek::sunucuAdi());
        ASSERT_TRUE(s.waitForConnected(2000));
        QByteArray cevap;
        // Connected before the request is written, and appended to, because a reply may arrive in
        // pieces.
        QObject::connect(&s, &QLocalSocket::readyRead, [&] { cevap += s.readAll(); });
        s.write(d.istek);
        // A refused request ends with the connection closed, an accepted one with a full line;
        // either stops the wait.
        ASSERT_TRUE(bekle([&] { return s.state() == QLocalSocket::UnconnectedState || cevap.contains('\n'); }, 30000));
        EXPECT_EQ(cevap.startsWith("ok"), d.cevapli);
        // The paths must already be in the list when the reply arrives. Taking them empties it, so
        // each case sees only its own.
        EXPECT_EQ(AcilanDosyalar::inst().al(), d.beklenen);
    }
}
