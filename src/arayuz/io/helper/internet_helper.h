#pragma once

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

#include <qcoro/qcorotask.h>

#include <optional>

// Links out of the application: web pages, the support e-mail, WhatsApp, SMS and call links,
// and the network state. Every text put into a link is percent-encoded whole, so "&", "#", "+"
// and "%" in a message arrive as they were typed.
class InternetHelper {
public:
    // Opens an http or https address in the browser; any other address, or one the system cannot
    // open, gives the warning `islemGerceklestirilemedi` once and false. An empty address, or one
    // without its host, gives `buKurulumdaKullanilamiyor` instead and opens nothing.
    static QCoro::Task<bool> webSayfasiniAc(QString adres);
    // False for an empty address and for a web address without its host (a deployment value not
    // given); any other address is for webSayfasiniAc to judge.
    static bool isKurulumdaVar(const QString& adres);
    // A new message to the support address in the mail program, with the device summary as its
    // body; without a support address in this installation, `buKurulumdaKullanilamiyor`.
    static QCoro::Task<bool> yardimEmailGonder();
    static QString yardimEmailGovdesi();
    // The deployment's support address, empty when it gives none.
    static QString destekEpostasi();

    // Whether the platform reports a network connection; no server is asked.
    static QCoro::Task<bool> internetVar(bool isUyariGoster = false);
    static QCoro::Task<bool> isWifiInternetVar();

    // Exactly as long as global setting 24 (default 10).
    static bool isNumaraGecerli(const std::optional<QString>& numara);
    // Each checks the number as isNumaraGecerli (warning `itemAdetKarakterdenOlusmalidir`), hands the
    // link to the opener and answers what the opener answered.
    static QCoro::Task<bool> whatsappGondermeEkrani(QString mesaj, std::optional<QString> numara);
    // With global setting 30 at 0 the number gets the dial code.
    static QCoro::Task<bool> smsGondermeEkrani(QString mesaj, std::optional<QString> numara);
    static QCoro::Task<bool> telefonAramasi(std::optional<QString> numara);
    // The text to the share service; false with `islemGerceklestirilemedi` when it refuses.
    static QCoro::Task<bool> mesajPaylas(QString metin);
    // The numbers, joined by ";", to the bulk SMS composer, which the desktop does not have.
    static QCoro::Task<bool> smsTopluGondermeEkrani(QStringList numaralar);

    // The WhatsApp click-to-chat address: dial code and number as the path, the message as "text".
    static QString whatsappLinki(const QString& kod, const QString& numara, const QString& mesaj);
    // "sms:/" + number + "?body=" + the message.
    static QString smsLinki(const QString& numara, const QString& mesaj);
    static QString telefonLinki(const QString& numara);
    // key=value pairs joined by "&", both sides percent-encoded, in the given order.
    static QString _encodeQueryParameters(const QList<QPair<QString, QString>>& parametreler);

    // True when the text starts with an address: the match may be followed by anything.
    static bool isEmailGecerli(const QString& metin);
    // True when the number is present and exactly uzunluk characters long; no character check.
    static bool isNumaraGecerli(const std::optional<QString>& numara, int uzunluk);
    // Only web addresses are opened from texts that come from outside.
    static bool isWebAdresi(const QString& adres);
};
