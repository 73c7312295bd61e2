#pragma once

#include "arayuz/io/helper/dosya_data.h"
#include "morvena/view/ana/ozel_dosya/acilan_dosya_isleyici.h"
#include "morvena/view/cevap/cevap_servis.h"
#include "morvenamodel/model/deger_sinirlari.h"

#include <qcoro/qcorotask.h>

#include <QImage>
#include <QString>

#include <memory>
#include <optional>
#include <vector>

// One key entry as it travels in the key file; each field is also its JSON key.
struct CevapData {
    std::optional<QString> dersAd;
    int64_t kitapcikType = 0;
    int64_t soruNo = 0;
    int64_t referansSoruNo = 0;
    int64_t yanitType = 0;
    double puan = 0.0;

    // Throws std::invalid_argument on a wrong type: an int key that is not a whole number, a
    // "dersAd" that is neither text nor null, a "puan" written without fraction or exponent.
    static CevapData fromMap(const std::string& jsonMetni);
    // The record's compact JSON text, keys in the fixed order; "puan" the shortest decimal that
    // reads back as the same double, ".0" added to a whole one. Throws for a non-finite "puan".
    std::string getMetin() const;
};

// The key file's document: {"cevaplar": entries text}.
struct CevaplarData {
    QString cevaplar;

    static CevaplarData fromMap(const std::string& jsonMetni);
    std::string getMap() const;
};

// The answer-key file ("mvca"): an exam's stored key, course ids travelling as course names,
// enciphered with the text cipher's default key. Also the QR text and image of a key. A short-lived
// object: the course list is loaded once per object.
class CevapAnahtariPaylasim {
public:
    static constexpr const char* uzanti = "mvca";
    // Ceilings for outside files.
    static constexpr qint64 kEnFazlaBayt = 8ll * 1024 * 1024;
    static constexpr qsizetype kEnFazlaKayit = 100'000;
    // Points of one entry, either sign: far above any exam's, so that sums over a whole key stay
    // exact to the decimals shown.
    static constexpr double kEnFazlaPuan = DegerSinirlari::enFazlaSoruPuani;

    QCoro::Task<std::optional<DosyaData>> kaydet(SinavPtr sinav);
    // The entries of a key file's text, or none for anything that is not a readable key file.
    QCoro::Task<std::optional<std::vector<CevapAnahtariEntity>>> cevapAnahtariFromSifreliIcerik(QString metin);
    // Whether every entry fits the exam's form: its question, and its reference to the first
    // booklet, inside its course's answer area (any answer area for a course the form lacks), 1 to
    // the question count on a general form; its booklet one of the form's; its answer word 0, 1,
    // -1, -2 or a set of that area's options; its points finite and within kEnFazlaPuan. False
    // when the exam's form is missing.
    static QCoro::Task<bool> isSinavaUygun(SinavPtr sinav, const std::vector<CevapAnahtariEntity>& anahtarlar);
    // Replaces the exam's whole key in one transaction; on a failure, or an entry outside the
    // exam's questions, the old key stays.
    QCoro::Task<bool> ekleCevaplardan(SinavPtr sinav, std::vector<CevapAnahtariEntity> anahtarlar);
    // Picked key files, each replacing the key the one before wrote; stops at a wrong extension
    // with false, the files before it staying imported (counted in eklenenDosyaSayisi).
    QCoro::Task<bool> ekleDialog(SinavPtr sinav);
    int eklenenDosyaSayisi = 0;
    // A file the application was opened with, read: a key file or an SBSD file is taken, to be
    // offered for an exam when it opens; any other is told by name. Later, a key that does not
    // fit the chosen exam is told by name too.
    static QCoro::Task<AcilanDosyaIsleyici::Taninan> ekleAcilistaGelenDosyadan(QString yol, QByteArray bayt);
    QCoro::Task<std::optional<std::vector<CevapAnahtariEntity>>> cevapAnahtariFromSBSD(QString metin);
    // Draws the key as a QR code and hands the PNG out; returns before the image is made.
    QCoro::Task<void> qrKodPaylas(std::shared_ptr<CevapServis> servis);

    // The QR text of the cache's key.
    static QString qrMetni(const CevapServis& servis);
    // The QR code of the text on a white 400 x 400 square with a 2-module margin; a null image
    // when the text does not fit a QR code.
    static QImage qrResmi(const QString& metin);

    // Everything the file layers need, open for tests.
    QCoro::Task<void> _init();
    std::optional<QString> _getDersAd(int64_t dersUid) const;
    int64_t _getDersUid(const std::optional<QString>& ad) const;
    QString _tasarimJson(const std::vector<CevapAnahtariEntity>& anahtarlar) const;
    static QString _alanlarJson(const std::vector<CevapData>& liste);

private:
    bool _isYuklendi = false;
    std::vector<std::shared_ptr<DersEntity>> _dersler;
};
