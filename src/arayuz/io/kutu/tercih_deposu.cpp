/*
 * Keeps preferences as UTF-8 text rows in one box of the record store. getString, setString and
 * sil reach the store through acikDepo. The number and list forms are built on the two text
 * methods, so they share one storage format and one failure path. An exception thrown while
 * reading, writing or deleting a row is logged and becomes nullopt or false, so callers test the
 * result instead of catching.
 */
#include "arayuz/io/kutu/tercih_deposu.h"

#include "arayuz/io/kutu/genel_hive_servis.h"
#include "arayuz/io/kutu/kutu_deposu.h"

#include <QDebug>

#include <nlohmann/json.hpp>

namespace {
const QString kutuAdi = QStringLiteral("tercih");

// Returns the shared store with the "tercih" box open, opening it on the first use. The result is
// null while there is no store, so a caller has to test it before use.
KutuDeposu* acikDepo()
{
    KutuDeposu* d = GenelHiveServis::depo();
    if (d && !d->acilanKutular().contains(kutuAdi))
        d->kutuAc(kutuAdi);
    return d;
}
}

std::optional<QString> TercihDeposu::getString(const QString& anahtar)
{
    try {
        KutuDeposu* d = acikDepo();
        if (!d)
            return std::nullopt;
        const auto bayt = d->oku(kutuAdi, KutuAnahtar(anahtar));
        if (!bayt)
            return std::nullopt;
        return QString::fromUtf8(*bayt);
    } catch (const std::exception& e) {
        qWarning().noquote() << "TercihDeposu->getString:" << e.what();
        return std::nullopt;
    }
}

bool TercihDeposu::setString(const QString& anahtar, const QString& deger)
{
    try {
        KutuDeposu* d = acikDepo();
        if (!d)
            return false;
        d->yaz(kutuAdi, KutuAnahtar(anahtar), deger.toUtf8());
        return true;
    } catch (const std::exception& e) {
        qWarning().noquote() << "TercihDeposu->setString:" << e.what();
        return false;
    }
}

std::optional<double> TercihDeposu::getDouble(const QString& anahtar)
{
    const auto metin = getString(anahtar);
    if (!metin)
        return std::nullopt;
    bool tamam = false;
    const double v = metin->toDouble(&tamam);
    // A value of another kind reads as missing.
    return tamam ? std::optional<double>(v) : std::nullopt;
}

bool TercihDeposu::setDouble(const QString& anahtar, double deger)
{
    // 17 significant digits are enough for a double to come back bit for bit: 0.1 is stored as
    // "0.10000000000000001" and reads as 0.1 again. Both directions use the C locale, so the
    // decimal sign does not change with the system language.
    return setString(anahtar, QString::number(deger, 'g', 17));
}

bool TercihDeposu::sil(const QString& anahtar)
{
    try {
        KutuDeposu* d = acikDepo();
        if (!d)
            return false;
        d->sil(kutuAdi, {KutuAnahtar(anahtar)});
        return true;
    } catch (const std::exception& e) {
        qWarning().noquote() << "TercihDeposu->sil:" << e.what();
        return false;
    }
}

std::optional<QStringList> TercihDeposu::getStringList(const QString& anahtar)
{
    const auto metin = getString(anahtar);
    if (!metin)
        return std::nullopt;
    nlohmann::ordered_json j;
    try {
        j = nlohmann::ordered_json::parse(metin->toStdString());
    } catch (const std::exception&) {
        qWarning().noquote() << "TercihDeposu->getStringList: not JSON:" << anahtar;
        return std::nullopt;
    }
    if (!j.is_array()) {
        qWarning().noquote() << "TercihDeposu->getStringList: not a list:" << anahtar;
        return std::nullopt;
    }
    QStringList sonuc;
    for (const auto& e : j) {
        // A skipped element shortens the result, so positions may differ from the stored array:
        // ["a", 5, "b"] gives "a", "b".
        if (e.is_string())
            sonuc << QString::fromStdString(e.get<std::string>());
        else
            qWarning().noquote() << "TercihDeposu->getStringList: an element is not a text:" << anahtar;
    }
    return sonuc;
}

bool TercihDeposu::setStringList(const QString& anahtar, const QStringList& deger)
{
    nlohmann::ordered_json j = nlohmann::ordered_json::array();
    for (const QString& s : deger)
        j.push_back(s.toStdString());
    // By default dump throws on invalid UTF-8, and no try surrounds this call; the replace handler
    // writes U+FFFD instead. An empty list is stored as "[]" and so reads back as an empty list,
    // not as missing.
    return setString(anahtar, QString::fromStdString(j.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace)));
}
