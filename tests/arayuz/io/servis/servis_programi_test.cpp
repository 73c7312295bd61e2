#include "arayuz/io/servis/http_istemci.h"
#include "arayuz/io/servis/servis_ayar.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>
#include <qcoro/qcorotask.h>

// The stand-in as `make run` starts it: its own process on 127.0.0.1, steered over /_kontrol.
TEST(ServisProgrami, StartsOnLoopbackAndAnswersOverTls)
{
    QTemporaryDir klasor;
    const QString portDosyasi = klasor.filePath(QStringLiteral("port"));
    QProcess p;
    p.start(QStringLiteral(MORVENA_SERVIS_PROGRAMI),
            {QStringLiteral("--ornek"), QStringLiteral("--veritabani"), klasor.filePath(QStringLiteral("s.db")),
             QStringLiteral("--sertifika"), QStringLiteral(MORVENA_SERVIS_SERTIFIKA), QStringLiteral("--anahtar"),
             QStringLiteral(MORVENA_SERVIS_ANAHTAR), QStringLiteral("--port-dosyasi"), portDosyasi});
    ASSERT_TRUE(p.waitForStarted(5000));
    QByteArray port;
    // Waits up to 100 times 50 ms, about 5 s. A missing file and one still empty are treated
    // alike: try again.
    for (int i = 0; i < 100 && port.isEmpty(); ++i) {
        QFile f(portDosyasi);
        if (f.open(QIODevice::ReadOnly))
            port = f.readAll().trimmed();
        if (port.isEmpty())
            QThread::msleep(50);
    }
    ASSERT_FALSE(port.isEmpty());
    ServisAyar::setEkSertifikaYolu(QStringLiteral(MORVENA_SERVIS_SERTIFIKA));
    const QString kok = QStringLiteral("https://127.0.0.1:") + QString::fromLatin1(port);

    auto rehber = HttpIstemci::inst().postJson(QUrl(kok + QStringLiteral("/servis/islem")),
                                               R"({"s":15,"i":1,"d":"{\"a\":0,\"b\":1,\"c\":\"tr\"}","o":null})", 5000);
    const HttpYanit y = QCoro::waitFor(rehber);
    EXPECT_EQ(y.durum, 200) << qPrintable(y.hata);
    EXPECT_TRUE(y.metin().contains(QStringLiteral("Optik form")));

    // Setting the rule is itself answered with 200; the 503 meets the next service request.
    auto kural = HttpIstemci::inst().postJson(QUrl(kok + QStringLiteral("/_kontrol/kural")), R"({"http":503})", 5000);
    EXPECT_EQ(QCoro::waitFor(kural).durum, 200);
    auto sonraki = HttpIstemci::inst().postJson(QUrl(kok + QStringLiteral("/servis/islem")), R"({"s":1,"i":2,"d":null,"o":null})", 5000);
    EXPECT_EQ(QCoro::waitFor(sonraki).durum, 503);

    p.kill();
    p.waitForFinished(5000);
}
