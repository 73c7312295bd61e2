#pragma once

#include "http_sunucu.h"

#include "eokul/eokul_ayar.h"

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>

#include <array>
#include <memory>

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

    // The fields of a form-encoded body, in order, decoded.
    static QList<QPair<QString, QString>> formAlanlari(const QByteArray& govde);

private:
    std::array<std::unique_ptr<SenaryoSunucu>, 4> _siteler;
};
