#pragma once

#include "arayuz/ayar/dil/dil_base.h"
#include "arayuz/ayar/dil/dil_data.h"
#include "arayuz/ayar/dil/duzenlenen/dil_edit_data.h"

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <qcoro/qcorotask.h>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

// The user's own translations of both catalogues: two JSON files per language, named by the
// language's locale text, in "ozel_dil" (application texts) and "ozel_dil/genel" (general texts)
// under the documents folder. The shared instance serves the catalogue loader; the language
// screen makes its own and hands it to the editor. Instances share nothing but the folders.
class DilDuzenlemeServis {
public:
    // Opens the language picker; answers the entry tapped, or nothing.
    using DilSecici = std::function<QCoro::Task<std::shared_ptr<DilData>>()>;
    // Sends one file to the maker's service; the answer is not looked at.
    using Yukleyici = std::function<QCoro::Task<bool>(QString dosyaAd, QByteArray icerik)>;

    static DilDuzenlemeServis& inst();

    // The way files reach the maker's service, installed at start (the device service's upload).
    static void setYukleyici(Yukleyici yukleyici);

    // The edited languages, as last listed and kept in step by dilEkle and dilSil.
    std::vector<std::shared_ptr<DilData>> liste;
    // Without one the named picker screen "DilSecimEkran" is opened.
    DilSecici dilSecici;

    // Refills the list from the application-texts folder.
    QCoro::Task<std::vector<std::shared_ptr<DilData>>> getListe();
    // The texts of a language for one catalogue: the edited files for an edited entry, else the
    // shipped file. Nothing for the system entry.
    QCoro::Task<std::optional<DilHaritasi>> getDilMap(std::shared_ptr<DilData> dil, bool isGenel);
    // The edited texts of a tag for one catalogue, or nothing. Never fails outward.
    QCoro::Task<std::optional<DilHaritasi>> getDilMapDuzenlenmisFromDilKod(QString etiket, bool isGenel);
    // Adds a language the user picks, writing its two files from the shipped ones.
    QCoro::Task<std::shared_ptr<DilData>> dilEkle();
    // The edited language with exactly the same codes, or nothing.
    std::shared_ptr<DilData> getMevcutDil(const DilData& dil) const;
    // Deletes an edited language after the confirmation with ten extra steps.
    QCoro::Task<bool> dilSil(std::shared_ptr<DilData> dil);
    // Writes both files from the items and sends them to the maker's service.
    QCoro::Task<bool> onKaydet(std::shared_ptr<DilData> dil, const std::vector<std::shared_ptr<DilEditData>>& items);

    // The edited file names tried for a tag, in order: the shorter forms first, the whole tag last
    // ("sr-Latn" → sr, sr_Latn).
    static QStringList duzenlenmisAdaylari(const QString& etiket);
    // The entry a file in the folder stands for; nothing when its name has no language part.
    static std::shared_ptr<DilData> _getFromDosyaAd(const QString& yol);
    // The list entry of a language and script, else the first of the language, else nothing.
    static std::shared_ptr<DilData> adBul(const QString& languageCode, const std::optional<QString>& scriptCode);

    static QString _getDuzenlenmisKlasorYol(bool isGenel);
    static QString _getDuzenlenmisDildosyaYol(const QString& localeMetin, bool isGenel);

private:
    static bool yaz(const QString& yol, const QByteArray& icerik);
};
