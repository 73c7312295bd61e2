#pragma once

#include "eokul/onbellek/onbellek_data.h"

#include <QDateTime>
#include <QList>
#include <QNetworkCookie>
#include <QString>
#include <QUrl>

#include <qcoro/qcorotask.h>

#include <memory>
#include <optional>
#include <vector>

namespace eokul {

// The cookie store of an embedded web view, read by site address. The desktop shows no such web
// view, so its store is empty.
class WebCerezDeposu {
public:
    virtual ~WebCerezDeposu() = default;
    virtual QCoro::Task<QList<QNetworkCookie>> getCerezler(QUrl adres);

    static WebCerezDeposu& aktif();
    // Tests install their own; none goes back to the empty one.
    static void setAktif(std::shared_ptr<WebCerezDeposu> depo);
};

// The MEBBIS verification cache: one record, JSON in the encrypted key-value storage under
// "mebbis_onbellek", fresh for 600 seconds after saving.
class OnBellekHelper {
public:
    static constexpr const char* anahtar = "mebbis_onbellek";
    static constexpr int64_t tazelikSaniye = 600;

    // Builds the record from the page address, the web view's cookies of the verification site
    // and the given fields, and stores it. A failure of the cookie store reaches the caller.
    static QCoro::Task<void> onBellekKaydet(int eokulIslemType, std::vector<StateData> stateler, QString sayfaAdres);
    static QCoro::Task<bool> _kaydet(OnBellekData kayit);
    // The stored record while fresh; none otherwise or when it does not read.
    static QCoro::Task<std::optional<OnBellekData>> onBellekGetir();
    static QCoro::Task<void> onBellekTemizle();

    // Year first, with milliseconds and a trailing Z for a UTC time; empty for none.
    static QString zamanMetni(const QDateTime& zaman);
};

} // namespace eokul
