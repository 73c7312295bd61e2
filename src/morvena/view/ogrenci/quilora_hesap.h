#pragma once

#include "arayuz/io/dokuman/dokuman_data.h"
#include "arayuz/io/dokuman/isolate/isolate_pdf.h"
#include "arayuz/io/helper/dosya_data.h"
#include "morvenamodel/model/ogrenci/ogrenci_entity.h"

#include <QList>
#include <QString>

#include <qcoro/qcorotask.h>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

// The sibling online-exam app's accounts of some students: check, create, reset the password,
// share the invitation, explain. One object serves one operation. New passwords live only in the
// students' memory and on the account sheet: nothing here writes one to a table, a log or a file.
class QuiloraHesap {
public:
    using Ogrenci = std::shared_ptr<OgrenciEntity>;
    using Liste = std::vector<Ogrenci>;

    explicit QuiloraHesap(Liste ogrenciler);

    QCoro::Task<void> kontrolEt();
    QCoro::Task<void> olustur(bool isEmailKontrolEt = true);
    QCoro::Task<void> sifreGuncelle();
    QCoro::Task<void> davetiyeGonder(std::optional<QString> email = std::nullopt,
                                     std::optional<QString> sifre = std::nullopt);
    QCoro::Task<void> aciklama();

    // The invitation text, with the e-mail and the password when given.
    static QString davetiyeMetni(const std::optional<QString>& email, const std::optional<QString>& sifre);

    // The account sheet goes to the file list screen; tests take the files instead.
    static inline std::function<void(QList<DosyaData>)> dosyaGosterici;

    // The result lists, filled by the operations.
    Liste emailYok, emailGecersiz, emailGecerli, sifreGuncellenen, hesapMevcut, olusturulan, basarisiz, hesapYok,
        yetkisiz;

    // Steps, public for the tests.
    QCoro::Task<bool> _isUygun(bool isEmailKontrolEt = true);
    QCoro::Task<bool> _isEmaillerAyni();
    void _emaiKontrol();
    QCoro::Task<void> _dosyalariGoster();
    QCoro::Task<std::optional<DosyaData>> _getPdfDosya(QString baslik, QString dosyaAdi, Liste ogrenciler,
                                                       bool isSifreGoster = false);
    DokumanData _getDokumanData(const QString& baslik, const TabloData& tablo, std::optional<QByteArray> font) const;
    static TabloData _getTablo(const Liste& ogrenciler, bool isSifreGoster);

private:
    Ogrenci emailIle(const QString& email) const;
    Ogrenci idIle(int64_t id) const;
    // Writes the account ids (and, with the flag, the e-mails) of stored students to their rows.
    static void hesaplariKaydet(const Liste& ogrenciler, bool isEmailYaz);
    QCoro::Task<void> hesapDialog(Ogrenci ogrenci);

    Liste _ogrenciler;
    IsolatePdf _pdf;
};
