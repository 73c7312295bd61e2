#pragma once

#include "arayuz/io/servis/talep.h"

#include <QByteArray>
#include <QPointer>
#include <QString>

#include <qcoro/qcorotask.h>

#include <functional>
#include <optional>
#include <string>
#include <utility>

struct HttpYanit;
enum class HttpHata;

// Why a call of the maker's service gave no usable answer.
struct ServisHatasi {
    enum class Tur {
        yok,
        adresYok,      // the deployment gives no service host: nothing was sent
        ulasilamadi,   // no connection to the server
        sertifika,     // its certificate is not trusted
        duzHttp,       // it speaks plain HTTP where HTTPS is expected
        kapandi,       // it closed the connection without an answer
        zamanAsimi,    // no answer within the time-out
        cokBuyuk,      // the answer was larger than the call takes
        reddetti,      // an HTTP status other than 200, or result code 2 with the server's text
        okunamadi,     // an answer that is not JSON, or one cut off
        bicimDisi,     // JSON, but not of the shape the call expects
        iptal,
    };
    Tur tur = Tur::yok;
    int durum = 0;       // the HTTP status of a refusal, 0 for result code 2
    QString mesaj;       // the server's own text of a refusal, when it sent one

    explicit operator bool() const { return tur != Tur::yok; }
    // What the user reads, in the interface language; a refusal ends with the server's text.
    QString metin() const;
    // The text, then the cause when there is one ("The operation could not be completed. The
    // server cannot be reached.").
    QString nedenIle(const QString& metin) const;
    static ServisHatasi yanittan(const HttpYanit& yanit);
    // What kept a call from its answer: `aktarim`, the failure of the exchange, when no reply came;
    // else what the reply says: no result code, or a success without its record, is not the
    // service's answer, any other code a refusal with the reply's text. Nothing for a success.
    static ServisHatasi cevaptan(const std::optional<Cevap>& cevap, const ServisHatasi& aktarim);
    // The failure of an exchange that brought no reply (or the refusal of a status).
    static ServisHatasi aktarimdan(HttpHata tur, int durum = 0);
};

// The optional arguments of RestApiBase::postJson.
struct PostSecenek {
    std::optional<std::string> data;        // the request record as JSON text
    QString foksiyon = QStringLiteral("islem");
    bool isHataGoster = true;
    std::optional<std::string> oturum;      // the sign-in token
    // Nobody asked for the call (a start-up check): what the layer shows of its failure goes as
    // a background notice, once for each text while the program runs and behind the user's own,
    // and the unavailable dialog becomes such a notice.
    bool isArkaPlan = false;
    QPointer<QObject> sahip;                // when destroyed, the request is cancelled
    ServisHatasi* hata = nullptr;           // filled when the call gives nothing or the server refuses
};

// Base of the two endpoints of the maker's service. Every request has a time-out (the long wait a
// long one) and a limit on its answer by kind (yanit_siniri), and ends in nothing on any failure:
// nothing is thrown to the caller. Only HTTPS, and only to the deployment's host: without one no
// request is made.
class RestApiBase {
public:
    virtual ~RestApiBase() = default;

    // Host and path without a scheme.
    virtual QString servisUrl() const = 0;

    // "https://" + servisUrl, fixed on first use.
    const QString& baseUrl();
    void setBaglantiNoktasi();

    QCoro::Task<std::optional<Cevap>> postJson(int islem, int sayfa, PostSecenek secenek = {});
    // The synchronisation call: {"o": token, "d": request object}; always reports its failures.
    QCoro::Task<std::optional<CevapGenel>> postGenerik(std::string istekJson, std::optional<std::string> oturum,
                                                       ServisHatasi* hata = nullptr);
    QCoro::Task<std::optional<Cevap>> postDosya(QString dosyaAdi, int islem, int sayfa, std::optional<std::string> data,
                                                QByteArray bayt, std::optional<std::string> oturum = std::nullopt);
    QCoro::Task<std::optional<QByteArray>> dosyaIndir(std::optional<std::string> data, int islem, int sayfa,
                                                      std::optional<std::string> oturum = std::nullopt);

    // The rate-limited "service unavailable" dialog: at most one per 10 seconds, none while one is open.
    static QCoro::Task<void> _servisKullanilamiyor(std::optional<int> durum);
    // What the dialog's "write to us" button opens (the contact dialog of the help module).
    static void setIletisimAcici(std::function<void()> acici);

    // Tests: forget the fixed address and the dialog state.
    void _baglantiNoktasiniSifirla() { _baseUrl.clear(); }
    static void _dialogDurumunuSifirla();

protected:
    // Only the general service shows the unavailable dialog.
    virtual bool isDialogGoster() const { return false; }

private:
    // The multipart file calls: the request record plus an optional file part (name, bytes);
    // the reply body on status 200, nothing otherwise.
    QCoro::Task<std::optional<QByteArray>> _cokParcaliGonder(QString uc, QString yer, QByteArray talep,
                                                             std::optional<std::pair<QString, QByteArray>> dosya,
                                                             qint64 enBuyukGovde);
    // False, with the reason logged and in hata, when the deployment gives no service host.
    bool isAdresVar(const QString& yer, ServisHatasi* hata) const;

    QString _baseUrl;
};

// The general service: devices, accounts, support messages, tutorials, usage guide.
class LumarkaServis : public RestApiBase {
public:
    static LumarkaServis& inst();
    QString servisUrl() const override;

protected:
    bool isDialogGoster() const override { return true; }
};
