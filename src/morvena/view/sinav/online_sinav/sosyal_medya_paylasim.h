#pragma once

#include "arayuz/io/servis/kullanici/kullanici_data.h"
#include "morvenamodel/model/sinav/sinav_entity.h"

#include <QImage>
#include <QString>

#include <qcoro/qcorotask.h>

#include <optional>

struct QuiloraSinavData;

// Announces an open online exam outside the app: the join link of the sibling app's web endpoint,
// a share text around it and a QR image of the link, copied or shared. The link names the teacher
// and the exam only; the sibling service decides who may take it.
class SosyalMedyaPaylasim {
public:
    KullaniciData kullanici;
    SinavEntity sinav;
    QString paylasimMetni;
    QString paylasimKonusu;
    QString katilimLinki;
    std::optional<QString> qrResimYolu;

    // Prepares link, text, subject and image; not signed in: the sign-in question and false.
    QCoro::Task<bool> isInit(SinavEntity sinav);
    QCoro::Task<bool> mesajHafizayaKopyala();
    QCoro::Task<bool> qrPaylas();
    QCoro::Task<bool> qrVeMesajPaylas();

    // The link: the join host, "/quilora?s=" and the enciphered payload as a URI component.
    static QString getSifreliMetin(const QuiloraSinavData& data);
    static QString getPaylasimMetni(const KullaniciData& kullanici, const SinavEntity& sinav, const QString& link);
    static QString getPaylasimKonusu(const SinavEntity& sinav);
    // The link's QR code on a white 400 × 400 square with a 2-pixel margin, at the pixel ratio given.
    static QImage qrResmi(const QString& link, qreal pikselOrani);

private:
    bool _setQrKodUrl();
};
