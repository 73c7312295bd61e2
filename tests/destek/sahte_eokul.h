#pragma once

#include "http_sunucu.h"

#include "eokul/eokul_ayar.h"

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>

#include <array>
#include <functional>
#include <memory>
#include <utility>

// Stand-ins of the e-Okul site (both addresses), the MEBBIS site and the MEBBIS verification
// site: one scripted HTTPS server each on 127.0.0.1, with the locally made certificate. While the
// object lives the e-Okul settings point at them and the certificate is trusted.
class SahteEokul {
public:
    using Site = eokul::EokulAyar::Site;

    SahteEokul();
    ~SahteEokul();
    SahteEokul(const SahteEokul&) = delete;
    SahteEokul& operator=(const SahteEokul&) = delete;

    SenaryoSunucu& site(Site s) { return *_siteler[size_t(s)]; }
    SenaryoSunucu& eokul() { return site(Site::eokul); }
    QString host(Site s) const;

    // A page of the e-Okul site: GET of the path answers with the HTML.
    void sayfa(const QByteArray& yol, const QByteArray& html, int durum = 200);

    // A signed-in high school "FEN LİSESİ(99)" with the kinds "Anadolu Lisesi" (3) and "Fen Lisesi" (5):
    // pages, photos and phones; the list query of a kind answers `liste(kind)`, asked at each request.
    void liseKur(std::function<QByteArray(int tur)> liste);
    // The list query's reply: one record per entry, its fields in order.
    static QByteArray xmlListe(const QList<QList<std::pair<const char*, QByteArray>>>& kayitlar);
    // A PNG picture of the given width.
    static QByteArray png(int genislik);
    static SenaryoYanit html(QByteArray govde, int durum = 200);
    static SenaryoYanit json(QByteArray govde);

    // The fields of a form-encoded body, in order, decoded.
    static QList<QPair<QString, QString>> formAlanlari(const QByteArray& govde);

private:
    std::array<std::unique_ptr<SenaryoSunucu>, 4> _siteler;
};
