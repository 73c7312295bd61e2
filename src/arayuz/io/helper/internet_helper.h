#pragma once

#include <QList>
#include <QPair>
#include <QString>

#include <optional>

// Links out of the application: web pages, the support e-mail, WhatsApp, SMS and call links,
// and the network state. Every text put into a link is percent-encoded whole, so "&", "#", "+"
// and "%" in a message arrive as they were typed.
class InternetHelper {
public:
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
