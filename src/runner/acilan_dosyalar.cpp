#include "runner/acilan_dosyalar.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QLocalServer>
#include <QLocalSocket>
#include <QPointer>
#include <QStandardPaths>
#include <QTimer>

#include <nlohmann/json.hpp>

using nlohmann::json;

AcilanDosyalar& AcilanDosyalar::inst()
{
    static AcilanDosyalar a;
    return a;
}

QStringList AcilanDosyalar::dosyaArgumanlari(const std::vector<std::string>& argumanlar, const QString& calismaKlasoru)
{
    QStringList yollar;
    const QDir klasor(calismaKlasoru);
    for (const std::string& a : argumanlar) {
        const QString arg = QString::fromStdString(a);
        if (arg.isEmpty() || arg.startsWith(QLatin1Char('-')))
            continue;
        // What is not there (or is gone by the time it is read) is told by the application too.
        yollar << QFileInfo(klasor.absoluteFilePath(arg)).absoluteFilePath();
    }
    return yollar;
}

void AcilanDosyalar::ekle(const QStringList& yollar)
{
    if (yollar.isEmpty())
        return;
    _yollar << yollar;
    emit geldi();
}

QStringList AcilanDosyalar::al()
{
    QStringList s;
    s.swap(_yollar);
    return s;
}

QString TekOrnek::sunucuAdi()
{
    QString klasor = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (klasor.isEmpty())
        klasor = QDir::tempPath();
    // A socket path is short on Unix: the data folder goes in as a hash.
    const QByteArray veri = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation).toUtf8();
    const QString iz = QString::fromLatin1(QCryptographicHash::hash(veri, QCryptographicHash::Sha256).toHex().left(16));
    return QDir(klasor).filePath(QStringLiteral("morvena-") + iz);
}

bool TekOrnek::ilet(const QStringList& yollar, const QString& ad, int zamanAsimiMs)
{
    QLocalSocket soket;
    soket.connectToServer(ad);
    if (!soket.waitForConnected(zamanAsimiMs))
        return false;
    json istek;
    istek["yollar"] = json::array();
    for (const QString& y : yollar)
        istek["yollar"].push_back(y.toStdString());
    const QByteArray satir = QByteArray::fromStdString(istek.dump()) + '\n';
    if (satir.size() > enFazlaIstek)
        return false;
    soket.write(satir);
    if (!soket.waitForBytesWritten(zamanAsimiMs))
        return false;
    // The running program says it took them; without that the files would be lost, so this start goes on.
    QByteArray cevap;
    // The answer is one short line: read no more than it needs.
    while (!cevap.contains('\n') && cevap.size() < 16 && soket.waitForReadyRead(zamanAsimiMs))
        cevap += soket.read(16 - cevap.size());
    return cevap.startsWith("ok");
}

TekOrnek::TekOrnek(QObject* ebeveyn) : QObject(ebeveyn) {}

TekOrnek::~TekOrnek() = default;

bool TekOrnek::dinle(const QString& ad)
{
    _sunucu = std::make_unique<QLocalServer>();
    _sunucu->setSocketOptions(QLocalServer::UserAccessOption);
    connect(_sunucu.get(), &QLocalServer::newConnection, this, &TekOrnek::baglantiGeldi);
    if (_sunucu->listen(ad))
        return true;
    // Nobody answered on it (the caller asked first): a socket left by a program that died.
    QLocalServer::removeServer(ad);
    return _sunucu->listen(ad);
}

void TekOrnek::baglantiGeldi()
{
    while (QLocalSocket* s = _sunucu->nextPendingConnection()) {
        QPointer<QLocalSocket> soket(s);
        auto tampon = std::make_shared<QByteArray>();
        auto* sure = new QTimer(s);
        sure->setSingleShot(true);
        connect(sure, &QTimer::timeout, s, [soket] {
            if (soket)
                soket->abort();
        });
        connect(s, &QLocalSocket::disconnected, s, &QObject::deleteLater);
        connect(s, &QLocalSocket::readyRead, this, [this, soket, tampon, sure] {
            if (!soket)
                return;
            *tampon += soket->read(enFazlaIstek + 1 - tampon->size());
            if (tampon->size() > enFazlaIstek) {
                soket->abort();
                return;
            }
            const qsizetype son = tampon->indexOf('\n');
            if (son < 0)
                return;
            sure->stop();
            const json istek = json::parse(tampon->left(son).toStdString(), nullptr, false);
            if (!istek.is_object()) {
                soket->abort();
                return;
            }
            QStringList yollar;
            if (istek.contains("yollar") && istek["yollar"].is_array())
                for (const json& y : istek["yollar"])
                    if (y.is_string()) {
                        const QString yol = QString::fromStdString(y.get<std::string>());
                        // Only absolute paths: the sender resolved them in its own folder; what
                        // is not there, or not a file, is told by the application.
                        if (QFileInfo(yol).isAbsolute())
                            yollar << yol;
                    }
            soket->write("ok\n");
            soket->flush();
            soket->disconnectFromServer();
            AcilanDosyalar::inst().ekle(yollar);
            emit istendi();
        });
        sure->start(5000);
    }
}
