/*
 * Packs the four account texts into one enciphered JSON text and back, and checks them for
 * characters a request cannot carry. Reading goes in a fixed order: decipher, parse, extract,
 * assign. Loading does not run the character check, so a caller must ask isGecersiz before putting
 * the texts into a request.
 */
#include "smsgonderici/saglayici_base.h"

#include "arayuz/io/servis/json_alan.h"
#include "arayuz/io/sifreleme/sifreleme.h"

namespace smsgonderici {

QString SaglayiciBase::getSifreliJson() const
{
    json_alan::Json j;
    j["a"] = json_alan::u8(a);
    j["b"] = json_alan::u8(b);
    j["c"] = json_alan::u8(c);
    j["d"] = json_alan::u8(d);
    return Sifreleme::sifreleAES(QString::fromStdString(j.dump()));
}

void SaglayiciBase::setSifreliJson(const QString& sifreli)
{
    if (sifreli.isEmpty())
        throw SaglayiciHatasi("account data is empty");
    QString acik;
    try {
        acik = Sifreleme::sifreCozAES(sifreli);
    } catch (const SifrelemeHatasi& e) {
        throw SaglayiciHatasi(std::string("account data does not decipher: ") + e.what());
    }
    try {
        const json_alan::Json j = json_alan::nesne(acik.toStdString());
        // All four are read before one is assigned: an error at "d" would otherwise leave new a, b
        // and c beside the old d.
        QString yeniA = json_alan::metin(j, "a");
        QString yeniB = json_alan::metin(j, "b");
        QString yeniC = json_alan::metin(j, "c");
        QString yeniD = json_alan::metin(j, "d");
        a = std::move(yeniA);
        b = std::move(yeniB);
        c = std::move(yeniC);
        d = std::move(yeniD);
    } catch (const json_alan::HataliKayit& e) {
        throw SaglayiciHatasi(std::string("account data is not readable: ") + e.what());
    }
}

bool SaglayiciBase::isGecersizMetin(const QString& metin)
{
    for (const QChar ch : metin) {
        if (ch == u'&' || ch == u'+' || ch == u'%' || ch == u'<' || ch == u'>')
            return true;
        if (ch.category() == QChar::Other_Control)
            return true;
    }
    return false;
}

bool SaglayiciBase::isGecersiz() const
{
    // Empty texts pass, so false does not mean that the account is filled in.
    return isGecersizMetin(a) || isGecersizMetin(b) || isGecersizMetin(c) || isGecersizMetin(d);
}

}
