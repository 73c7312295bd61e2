/*
 * Reads, writes, copies and deletes the JSON pairs of the edited languages, and rebuilds the list
 * of those languages from file names alone. The locale text is the only link between an entry and
 * its files, so the path builders, the name parser and the candidate order have to agree on its
 * form. Reading goes through getDilMap, which chooses edited or shipped texts by the entry's flag;
 * writing goes through yaz. The member liste belongs to one instance: getListe fills it from disk,
 * and dilEkle and dilSil change it only once their files are done.
 */
#include "arayuz/ayar/dil/duzenlenen/dil_duzenleme_servis.h"

#include "arayuz/io/helper/cumle_extension.h"

#include "arayuz/ayar/dil/dil_genel.h"
#include "arayuz/ayar/dil/dil_sabitleri.h"
#include "arayuz/ayar/dil/dil_bildirim.h"
#include "arayuz/io/helper/log_helper.h"
#include "arayuz/io/helper/file_helper.h"
#include "arayuz/motor/navigasyon.h"
#include "arayuz/widget/dialog/dialoglar.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <nlohmann/json.hpp>

namespace {
DilDuzenlemeServis::Yukleyici& yukleyiciRef()
{
    // Created on first use and shared by all instances. It stays empty until setYukleyici is
    // called, and onKaydet then skips the upload.
    static DilDuzenlemeServis::Yukleyici y;
    return y;
}

QCoro::Task<std::shared_ptr<DilData>> secimEkraniAc()
{
    auto gorev = Navigasyon::instance().pushBekle(QStringLiteral("DilSecimEkran"));
    const std::any sonuc = co_await gorev;
    // The pointer form of any_cast gives null instead of throwing when the result is empty or of
    // another type. The type has to match exactly, so DilSecimController::onKapat must keep
    // wrapping a std::shared_ptr<DilData>.
    if (const auto* dil = std::any_cast<std::shared_ptr<DilData>>(&sonuc))
        co_return *dil;
    co_return std::shared_ptr<DilData>();
}
}

DilDuzenlemeServis& DilDuzenlemeServis::inst()
{
    static DilDuzenlemeServis _inst;
    return _inst;
}

void DilDuzenlemeServis::setYukleyici(Yukleyici yukleyici)
{
    yukleyiciRef() = std::move(yukleyici);
}

QString DilDuzenlemeServis::_getDuzenlenmisKlasorYol(bool isGenel)
{
    return FileHelper::getKlasor(isGenel ? QStringLiteral("ozel_dil/genel") : QStringLiteral("ozel_dil"));
}

// Callers in this class run this inside a try block, so an exception from the folder lookup ends
// as a log entry and an empty or false answer. New callers need the same.
QString DilDuzenlemeServis::_getDuzenlenmisDildosyaYol(const QString& localeMetin, bool isGenel)
{
    QString klasor = _getDuzenlenmisKlasorYol(isGenel);
    if (!klasor.endsWith(QLatin1Char('/')))
        klasor += QLatin1Char('/');
    return klasor + localeMetin + QStringLiteral(".json");
}

QStringList DilDuzenlemeServis::duzenlenmisAdaylari(const QString& etiket)
{
    const QString tag = QString(etiket).replace(QLatin1Char('-'), QLatin1Char('_'));
    const QStringList parcalar = tag.split(QLatin1Char('_'));
    QStringList adaylar;
    // "zh-hant-TW" gives zh_Hant, zh, zh_hant_TW: the shortened forms get the usual letter case,
    // while the whole tag keeps its spelling apart from the underscores. "fr-CA" gives fr, fr_CA,
    // and a lone "tr" only itself.
    if (parcalar.size() == 3) {
        const QString& s = parcalar[1];
        adaylar << parcalar[0].toLower() + QLatin1Char('_') + s.left(1).toUpper() + s.mid(1).toLower();
        adaylar << parcalar[0].toLower();
    } else if (parcalar.size() == 2) {
        adaylar << parcalar[0].toLower();
    }
    adaylar << tag;
    return adaylar;
}

// The first candidate that opens and parses to a JSON object wins, so the order from
// duzenlenmisAdaylari decides between several existing files. A file that is absent, broken or not
// an object only moves the search on.
QCoro::Task<std::optional<DilHaritasi>> DilDuzenlemeServis::getDilMapDuzenlenmisFromDilKod(QString etiket, bool isGenel)
{
    try {
        for (const QString& aday : duzenlenmisAdaylari(etiket)) {
            // A candidate that is not a plain file name (a separator, "..") is no file of ours.
            if (aday.isEmpty() || aday.contains(QLatin1Char('/')) || aday.contains(QLatin1Char('\\')) || aday.contains(QLatin1String("..")))
                continue;
            const QString yol = _getDuzenlenmisDildosyaYol(aday, isGenel);
            QFile dosya(yol);
            if (!dosya.open(QIODevice::ReadOnly)) {
                qDebug().noquote() << "DilDuzenlemeServis->_getDilMap " << dosya.errorString() << yol;
                continue;
            }
            const QByteArray bayt = dosya.readAll();
            // The inner try keeps a parse error inside the loop, so one malformed file does not
            // stop the remaining candidates; the outer one catches what fails around it, such as
            // building the path.
            try {
                auto harita = DilHaritasi::parse(bayt.constData(), bayt.constData() + bayt.size());
                if (harita.is_object())
                    co_return harita;
                qDebug().noquote() << "DilDuzenlemeServis->_getDilMap " << yol << "is not a JSON object";
            } catch (const std::exception& e) {
                qDebug().noquote() << "DilDuzenlemeServis->_getDilMap " << e.what();
            }
        }
    } catch (const std::exception& e) {
        LogHelper::inst().ekle(QString::fromUtf8(e.what()), QStringLiteral("DilDuzenlemeServis->_getDilMap"));
    }
    co_return std::nullopt;
}

QCoro::Task<std::optional<DilHaritasi>> DilDuzenlemeServis::getDilMap(std::shared_ptr<DilData> dil, bool isGenel)
{
    if (!dil || !dil->getLocale())
        co_return std::nullopt;
    if (dil->duzenlenmis()) {
        auto gorev = getDilMapDuzenlenmisFromDilKod(dil->localeMetin(), isGenel);
        co_return co_await gorev;
    }
    auto gorev = DilBase::getDosyaIcerik(dil->localeMetin(), isGenel ? DilType::genel : DilType::uygulama);
    co_return co_await gorev;
}

std::shared_ptr<DilData> DilDuzenlemeServis::adBul(const QString& languageCode, const std::optional<QString>& scriptCode)
{
    std::shared_ptr<DilData> ilk;
    // The loop goes on after the first entry of the language, because an exact script match may
    // stand later in the list and takes precedence.
    for (const auto& e : dilDataListe()) {
        if (e->languageCode != languageCode)
            continue;
        if (e->scriptCode == scriptCode)
            return e;
        if (!ilk)
            ilk = e;
    }
    return ilk;
}

std::shared_ptr<DilData> DilDuzenlemeServis::_getFromDosyaAd(const QString& yol)
{
    const QString ad = QFileInfo(yol).completeBaseName().replace(QLatin1Char('-'), QLatin1Char('_'));
    const QStringList parcalar = ad.split(QLatin1Char('_'));
    const QString dilKodu = parcalar.value(0);
    // Hidden files are listed too, so a file called just ".json" arrives here with an empty base
    // name; "_CA.json" also has no language part.
    if (dilKodu.isEmpty())
        return nullptr;
    // The codes keep the file's spelling, so the entry's locale text names this same file again.
    // A lone second part of four letters is a script ("zh_Hant"), any other a country ("fr_CA").
    QString yazi, ulke;
    if (parcalar.size() == 2) {
        (parcalar[1].size() == 4 ? yazi : ulke) = parcalar[1];
    } else if (parcalar.size() == 3) {
        yazi = parcalar[1];
        ulke = parcalar[2];
    }
    // A missing script has to be passed as nullopt: an optional holding an empty string does not
    // equal an empty optional, so adBul would miss the exact match.
    const auto bulunan = adBul(dilKodu, yazi.isEmpty() ? std::nullopt : std::optional<QString>(yazi));
    // The list supplies only the display names. A file in a language the list does not know still
    // becomes an entry, with both names empty.
    auto dil = std::make_shared<DilData>(dilKodu, yazi, ulke, bulunan ? bulunan->ad : QString(),
                                         bulunan ? bulunan->ingilizceAd : QString());
    dil->isDuzenlenmis = true;
    return dil;
}

QCoro::Task<std::vector<std::shared_ptr<DilData>>> DilDuzenlemeServis::getListe()
{
    // Emptied first, so that a repeated call does not list a language twice.
    liste.clear();
    try {
        const QDir klasor(_getDuzenlenmisKlasorYol(false));
        // The general-texts folder lies inside this one; the Files filter keeps it from being
        // taken for a language.
        for (const QFileInfo& bilgi : klasor.entryInfoList(QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDir::Unsorted)) {
            if (auto dil = _getFromDosyaAd(bilgi.fileName()))
                liste.push_back(std::move(dil));
        }
    } catch (const std::exception& e) {
        LogHelper::inst().ekle(QString::fromUtf8(e.what()), QStringLiteral("DilDuzenlemeServis->getListe"));
    }
    co_return std::vector<std::shared_ptr<DilData>>(liste);   // a copy: the list stays filled
}

std::shared_ptr<DilData> DilDuzenlemeServis::getMevcutDil(const DilData& dil) const
{
    for (const auto& e : liste) {
        if (e->languageCode == dil.languageCode && e->countryCode == dil.countryCode && e->scriptCode == dil.scriptCode)
            return e;
    }
    return nullptr;
}

bool DilDuzenlemeServis::yaz(const QString& yol, const QByteArray& icerik)
{
    // The whole file is replaced, or left as it was when the write fails.
    QSaveFile dosya(yol);
    if (!dosya.open(QIODevice::WriteOnly))
        return false;
    // After a short write the temporary file is dropped, so the earlier file remains; only commit
    // puts the new content in its place.
    if (dosya.write(icerik) != icerik.size()) {
        dosya.cancelWriting();
        return false;
    }
    return dosya.commit();
}

QCoro::Task<std::shared_ptr<DilData>> DilDuzenlemeServis::dilEkle()
{
    auto secim = dilSecici ? dilSecici() : secimEkraniAc();
    std::shared_ptr<DilData> dil = co_await secim;
    if (!dil || !dil->getLocale())
        co_return std::shared_ptr<DilData>();
    const QString locale = dil->localeMetin();
    QString genelYol, uygulamaYol;
    try {
        genelYol = _getDuzenlenmisDildosyaYol(locale, true);
        uygulamaYol = _getDuzenlenmisDildosyaYol(locale, false);
    } catch (const std::exception& e) {
        LogHelper::inst().ekle(QString::fromUtf8(e.what()), QStringLiteral("DilDuzenlemeServis->dilEkle"));
        co_return std::shared_ptr<DilData>();
    }
    // Both checks are needed: the list knows only what getListe has loaded into this instance,
    // while the file test also finds a language when the list was never filled.
    if (getMevcutDil(*dil) || QFileInfo::exists(uygulamaYol)) {
        DilBildirim::uyari(DilGenel::inst().itemZatenMevcut(DilGenel::inst().dil()));
        co_return std::shared_ptr<DilData>();
    }
    auto genelGorev = getDilMap(dil, true);
    const auto genel = co_await genelGorev;
    if (!genel || !yaz(genelYol, QByteArray::fromStdString(genel->dump())))
        co_return std::shared_ptr<DilData>();
    // The application file comes last because it is the one getListe and the check above look for.
    // If this step fails, the language counts as absent and can be added again, which overwrites
    // the general file already written.
    auto uygulamaGorev = getDilMap(dil, false);
    const auto uygulama = co_await uygulamaGorev;
    if (!uygulama || !yaz(uygulamaYol, QByteArray::fromStdString(uygulama->dump())))
        co_return std::shared_ptr<DilData>();
    liste.push_back(dil);
    co_return dil;
}

QCoro::Task<bool> DilDuzenlemeServis::dilSil(std::shared_ptr<DilData> dil)
{
    const DilGenel& g = DilGenel::inst();
    Dialoglar::Secenek s;
    s.baslik = g.uyari();
    s.mesaj = StringExtension::cumleEkle(g.itemSilinecek(g.dil()), g.devamEtmekIstediginizdenEminMisiniz());
    s.olumsuzYazi = g.iptal();
    s.olumluYazi = g.sil();
    s.yikici = true;
    s.ekOnaySayisi = 10;
    auto onay = Dialoglar::goster(s);
    if (!co_await onay)
        co_return false;
    if (!dil || !dil->getLocale())
        co_return false;
    const QString locale = dil->localeMetin();
    try {
        // The general file goes first. Since getListe reads the application folder, a language
        // whose general file could not be removed is still listed afterwards.
        for (const bool isGenel : {true, false}) {
            QFile dosya(_getDuzenlenmisDildosyaYol(locale, isGenel));
            if (!dosya.remove())
                co_return false;
        }
    } catch (const std::exception& e) {
        LogHelper::inst().ekle(QString::fromUtf8(e.what()), QStringLiteral("DilDuzenlemeServis->dilSil"));
        co_return false;
    }
    // Compares pointers, not codes: the caller must pass the object held in this instance's list,
    // as an equal entry built elsewhere would leave the list unchanged.
    std::erase_if(liste, [&](const std::shared_ptr<DilData>& e) { return e == dil; });
    co_return true;
}

// Both files are rebuilt from the items alone, so the caller has to pass the complete set of
// texts: a key left out disappears from its file. When a key occurs twice within one catalogue,
// the later item wins.
QCoro::Task<bool> DilDuzenlemeServis::onKaydet(std::shared_ptr<DilData> dil, const std::vector<std::shared_ptr<DilEditData>>& items)
{
    if (!dil || !dil->getLocale())
        co_return false;
    // Started as objects on purpose: a default value is JSON null, which the reader rejects. With
    // no items of one kind its file becomes "{}", which reads back as an empty catalogue.
    DilHaritasi genel = DilHaritasi::object();
    DilHaritasi uygulama = DilHaritasi::object();
    for (const auto& item : items)
        (item->isGenel ? genel : uygulama)[item->anahtar.toStdString()] = item->metin.toStdString();
    const QString locale = dil->localeMetin();
    const QByteArray genelMetin = QByteArray::fromStdString(genel.dump());
    const QByteArray uygulamaMetin = QByteArray::fromStdString(uygulama.dump());
    try {
        if (!yaz(_getDuzenlenmisDildosyaYol(locale, true), genelMetin))
            co_return false;
        if (!yaz(_getDuzenlenmisDildosyaYol(locale, false), uygulamaMetin))
            co_return false;
    } catch (const std::exception& e) {
        LogHelper::inst().ekle(QString::fromUtf8(e.what()), QStringLiteral("DilDuzenlemeServis->onKaydet"));
        co_return false;
    }
    // Reached only when both files are on disk; a failed write returns before anything is sent.
    if (const Yukleyici& yukle = yukleyiciRef()) {
        // The first upload runs on its own; the second is waited for. Neither outcome counts.
        [](Yukleyici y, QString ad, QByteArray icerik) -> QCoro::Task<void> {
            // The lambda captures nothing and takes its arguments by value, so they live in the
            // coroutine's own frame. Captures would go with the temporary lambda at the end of the
            // statement, while the upload may still be suspended.
            auto g = y(ad, icerik);
            co_await g;
        }(yukle, QStringLiteral("genel_") + locale, FileHelper::getUint8ListFromString(QString::fromUtf8(genelMetin)));
        // The prefix keeps the two uploads apart, since both files have the same name on disk: for
        // fr_CA they are "genel_fr_CA" and "uygulama_fr_CA".
        auto ikinci = yukle(QStringLiteral("uygulama_") + locale, FileHelper::getUint8ListFromString(QString::fromUtf8(uygulamaMetin)));
        co_await ikinci;
    }
    co_return true;
}
