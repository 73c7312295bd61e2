#pragma once

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QPair>
#include <QPointer>
#include <QString>
#include <QUrl>

#include <qcoro/qcorotask.h>

#include "arayuz/io/servis/http_istemci.h"

#include <memory>
#include <optional>
#include <stdexcept>

namespace eokul {

using Basliklar = QList<QPair<QByteArray, QByteArray>>;

// One answered e-Okul request (status 200-299).
struct EokulYanit {
    int durum = 0;
    QByteArray govde;
    QString icerikTipi;
    Basliklar basliklar;   // every reply header; each Set-Cookie value apart
    QUrl adres;            // where the reply came from, after redirects

    // The body decoded by the charset of the content type; UTF-8 when it names none.
    QString metin() const;
    // The values of one header, the name compared without case.
    QList<QByteArray> baslik(const QByteArray& ad) const;
};

// A request that did not come back with a 2xx status: no connection, time-out, a refused address
// or redirect, a body over the cap, or a status outside 200-299 (then durum holds it). The text
// never holds the address, headers or body.
class EokulHatasi : public std::runtime_error {
public:
    explicit EokulHatasi(const QString& neden, int durum = 0, HttpHata tur = HttpHata::yok)
        : std::runtime_error(neden.toStdString()), _durum(durum), _tur(tur) {}
    int durum() const { return _durum; }
    // What kept the request from its answer; yok for a refused status and for a request never sent.
    HttpHata tur() const { return _tur; }

private:
    int _durum;
    HttpHata _tur;
};

// A reply whose body went past EokulAyar::enBuyukGovde.
class EokulBuyukGovdeHatasi : public EokulHatasi {
public:
    using EokulHatasi::EokulHatasi;
};

// A light HTTP client over the application's one network manager, for the e-Okul and MEBBIS
// sites. Every request is HTTPS to one of the configured sites; a client that carries the
// session sends it as the Cookie header and talks to the two e-Okul addresses only; anything
// else fails before a byte is sent. The shared cookie jar never sees these requests. GET follows
// redirects, but only to the e-Okul addresses. Each request fails after EokulAyar::zamanAsimiMs
// and past EokulAyar::enBuyukGovde. Closing the client, or destroying it, aborts what runs.
class EokulIstemci : public QObject {
    Q_OBJECT
public:
    explicit EokulIstemci(std::optional<QString> oturum, Basliklar varsayilanBasliklar = {}, QObject* ebeveyn = nullptr);
    ~EokulIstemci() override;

    QCoro::Task<EokulYanit> get(QUrl adres, Basliklar ekBasliklar = {});
    QCoro::Task<EokulYanit> post(QUrl adres, QByteArray govde, Basliklar ekBasliklar = {});
    // Form-encoded fields in order, with the form content type.
    QCoro::Task<EokulYanit> postForm(QUrl adres, QList<QPair<QString, QString>> alanlar, Basliklar ekBasliklar = {});
    // A JSON text with the JSON content type.
    QCoro::Task<EokulYanit> postJson(QUrl adres, QByteArray json, Basliklar ekBasliklar = {});

    // Whether this client would send to the address.
    bool isIzinli(const QUrl& adres) const;
    bool isOturumlu() const { return _oturum.has_value(); }

    // Plain replies (the MEBBIS posts): no redirect is followed, and every status below 500 comes
    // back as a reply with its headers; 500 and above still fail.
    void setDuzYanit(bool duz) { _duzYanit = duz; }

    void kapat();
    bool isKapali() const { return _kapali; }

private:
    QCoro::Task<EokulYanit> gonder(QByteArray metot, QUrl adres, QByteArray govde, Basliklar ekBasliklar);

    std::optional<QString> _oturum;
    Basliklar _varsayilan;
    std::unique_ptr<QObject> _iptalAnahtari;   // handed to each request; deleting it aborts them
    bool _kapali = false;
    bool _duzYanit = false;
};

} // namespace eokul
