// The deployment file: its values, what overrides them, and files that are not one.
#include "arayuz/io/servis/dagitim_ayar.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// Fixture for DagitimAyar, whose values are reached through static calls and so last beyond one
// test. GoogleTest builds a new fixture for every test, which gives each its own empty folder.
class DagitimAyarTest : public ::testing::Test {
protected:
    void TearDown() override
    {
        DagitimAyar::sifirla();
        // Tests put this variable into the process environment, where it would override the file's
        // address in the next test.
        qunsetenv("MORVENA_GUVEN_SMS_ADRES");
    }
    // Replaces dagitim.json in the test's folder and returns its path. The file is closed when f
    // goes out of scope, so the caller reads the whole content.
    QString yaz(const QByteArray& icerik)
    {
        const QString yol = klasor.filePath(QStringLiteral("dagitim.json"));
        QFile f(yol);
        EXPECT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(icerik);
        return yol;
    }
    QTemporaryDir klasor;
};

TEST_F(DagitimAyarTest, ValuesComeFromTheFileTheEnvironmentAndTheSetterInThatOrderOfStrength)
{
    // Nothing given: every address is empty.
    EXPECT_TRUE(DagitimAyar::oku(klasor.filePath(QStringLiteral("yok.json"))));
    // A file that does not exist counts as a successful load, not as a failure.
    for (const QString& a : {dagitim::urunSitesi, dagitim::guvenSmsAdres, dagitim::destekEposta, dagitim::androidPaketi,
                             dagitim::temelVideoTr, dagitim::kullanimVideosu(QStringLiteral("tr"), QStringLiteral("sinavOlustur"))})
        EXPECT_EQ(DagitimAyar::deger(a), QString()) << qPrintable(a);

    // The blanks around the address are trimmed, and a key that is not known does not make the
    // load fail.
    ASSERT_TRUE(DagitimAyar::oku(yaz(R"({"sms.guven.adres": " https://sms.ornek.test ", "uygulama.destekEposta": "destek@ornek.test",
                                        "bilinmeyen.anahtar": "x"})")));
    EXPECT_EQ(DagitimAyar::deger(dagitim::guvenSmsAdres), "https://sms.ornek.test");
    EXPECT_EQ(DagitimAyar::deger(dagitim::destekEposta), "destek@ornek.test");
    EXPECT_TRUE(DagitimAyar::isVar(dagitim::destekEposta));
    EXPECT_FALSE(DagitimAyar::isVar(dagitim::vatanSmsAdres));

    // The variable of `make run` wins over the file, even when it is empty; the setter over both.
    EXPECT_EQ(DagitimAyar::ortamDegiskeni(dagitim::guvenSmsAdres), "MORVENA_GUVEN_SMS_ADRES");
    // No oku follows, so the environment is looked up when the value is asked for.
    qputenv("MORVENA_GUVEN_SMS_ADRES", "https://127.0.0.1:9");
    EXPECT_EQ(DagitimAyar::deger(dagitim::guvenSmsAdres), "https://127.0.0.1:9");
    qputenv("MORVENA_GUVEN_SMS_ADRES", "");
    EXPECT_EQ(DagitimAyar::deger(dagitim::guvenSmsAdres), QString());
    // The variable is still set, to an empty text, so this value can only come from the setter.
    DagitimAyar::setDeger(dagitim::guvenSmsAdres, QStringLiteral("https://test"));
    EXPECT_EQ(DagitimAyar::deger(dagitim::guvenSmsAdres), "https://test");
    // A key without a variable is the file's alone.
    EXPECT_EQ(DagitimAyar::ortamDegiskeni(dagitim::destekEposta), QString());
}

TEST_F(DagitimAyarTest, AFileThatIsNotADeploymentGivesNoValueAndSaysWhy)
{
    // Broken JSON, a list at the top, a number and an object as values, and 2 MiB of blanks.
    const QByteArray durumlar[] = {
        "{ not json",
        R"(["uygulama.destekEposta"])",
        R"({"uygulama.destekEposta": 5})",
        R"({"uygulama.destekEposta": {"a": "b"}})",
        QByteArray(2 * 1024 * 1024, ' '),
    };
    for (const QByteArray& d : durumlar) {
        // Loads a good value first, so that the empty one below shows a failed load dropping what
        // was there before.
        ASSERT_TRUE(DagitimAyar::oku(yaz(R"({"uygulama.destekEposta": "eski@ornek.test"})")));
        QString neden;
        EXPECT_FALSE(DagitimAyar::oku(yaz(d), &neden)) << d.left(40).toStdString();
        EXPECT_FALSE(neden.isEmpty());
        EXPECT_EQ(DagitimAyar::deger(dagitim::destekEposta), QString()) << d.left(40).toStdString();
    }
}

} // namespace
