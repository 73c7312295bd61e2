#pragma once

#include "arayuz/io/helper/dosya_data.h"
#include "morvena/view/ana/ozel_dosya/acilan_dosya_isleyici.h"
#include "morvenamodel/model/ders/ders_entity.h"
#include "morvenamodel/model/optik_form/optik_form_entity.h"

#include <QString>
#include <QStringList>

#include <qcoro/qcorotask.h>

#include <memory>
#include <optional>
#include <vector>

// The three JSON texts of a design file.
struct TasarimData {
    QString formJson;
    QString formAlanlarJson;
    QString formUyarilarJson;

    // The plain text of the file: {"formJson":…,"formAlanlarJson":…,"formUyarilarJson":…}.
    QString getMapMetni() const;
    // Throws when the text is no such object or a key does not hold a text.
    static TasarimData fromMapMetni(const QString& metin);
};

// The form design file ("mft"): one optical form with its fields and notices, enciphered with the
// text cipher under its default key, carried between installations. An imported form is checked
// before anything is stored and is stored under new ids, so a file can never replace a form that
// exists; its new courses are stored in the same transaction.
class OptikFormTasarim {
public:
    static constexpr qsizetype enBuyukDosya = 4 * 1024 * 1024;

    // All courses, stored and built-in; names are written and resolved through them.
    std::vector<std::shared_ptr<DersEntity>> dersler;

    QCoro::Task<void> init();

    // The design file of the form, named after it; nothing when it cannot be made.
    std::optional<DosyaData> kaydet(const OptikFormEntity& form) const;
    // The form of a file's text; nothing for anything that is not a readable design.
    static std::optional<OptikFormEntity> optikFormFromSifreliIcerik(const QString& icerik);
    // Why a read form cannot be imported; nothing when it can.
    static std::optional<QString> dogrula(const OptikFormEntity& form);

    // Stores an imported form; false (after saying why) when it is refused or the store fails.
    QCoro::Task<bool> ekleFromForm(OptikFormEntity form);
    QCoro::Task<bool> ekleDosyadan(DosyaData dosya);
    // Picks files and imports them; true when at least one was imported.
    QCoro::Task<bool> ekle();
    // A file opened with the application, read, whatever its extension: a design is taken, to be
    // stored when it opens; a file that is not one is told by name, or, with
    // `isTasarimOlmayanBirak`, left without a word for another import (nothing).
    static QCoro::Task<std::optional<AcilanDosyaIsleyici::Taninan>> ekleAcilistaGelenDosyadan(
        QString yol, QByteArray bayt, bool isTasarimOlmayanBirak = false);

    // The route of the optical form list opened after files came in that way.
    static inline const QString formListesiRotasi = QStringLiteral("OptikFormListeEkran");

private:
    std::shared_ptr<DersEntity> dersBul(const QString& ad) const;
};
