/*
 * Turns an optical form into the enciphered text of a design file and brings such files back into
 * the database. On export, kaydet packs the form, its fields and its notices as JSON into a
 * TasarimData and enciphers the result. On import, the bytes pass through
 * optikFormFromSifreliIcerik, then dogrula, then the transaction in ekleFromForm; picked files and
 * files opened with the application both end there. The dersler list links course names to course
 * records, so init has to finish before an export or import that relies on them.
 */
#include "morvena/view/optik_form/tasarim/optik_form_tasarim.h"

#include "arayuz/ayar/dil/dil_genel.h"
#include "arayuz/ayar/dil/yazilan_ad.h"
#include "arayuz/io/helper/file_helper.h"
#include "arayuz/io/servis/servis_bildirim.h"
#include "arayuz/io/sifreleme/sifreleme.h"
#include "arayuz/motor/ekran_base.h"
#include "arayuz/motor/navigasyon.h"
#include "arayuz/widget/dialog/dialoglar.h"
#include "morvena/core/dil.h"
#include "morvena/servis/standart_data_servis.h"
#include "morvena/view/optik_form/hesaplama/koordinat_form.h"
#include "morvenamodel/model/ders/ders_db_tablo.h"
#include "morvenamodel/model/optik_form/optik_form_db_tablo.h"
#include "morvenamodel/tablo/sqlite_baglanti.h"
#include "morvenamodel/veritabani/veritabani.h"

#include <QFile>
#include <QFileInfo>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <stdexcept>

namespace {

using Json = nlohmann::ordered_json;

const QString tasarimUzanti = QStringLiteral("mft");
const QString eskiTasarimUzanti = QStringLiteral("mvft");

QString jsonMetni(const Json& j) { return QString::fromStdString(j.dump()); }

// Throws on malformed JSON; the callers run inside a try block that turns this into a refused
// file.
Json metindenJson(const QString& metin) { return Json::parse(metin.toStdString()); }

QString metinAlani(const Json& j, const char* anahtar)
{
    // Looked up with find because operator[] on a const Json must not be given an absent key.
    const auto it = j.find(anahtar);
    if (it == j.end() || !it->is_string())
        throw std::invalid_argument(std::string("not a text: ") + anahtar);
    return QString::fromStdString(it->get<std::string>());
}

void tasarimLog(const QString& mesaj, const char* yer)
{
    ServisBildirim::log(mesaj, QStringLiteral("OptikFormTasarim->") + QLatin1String(yer));
}

// Both ends are included, and the length counts UTF-16 units, so a character outside the basic
// plane counts as two.
bool uzunlukArasinda(const QString& s, qsizetype en, qsizetype enCok) { return s.size() >= en && s.size() <= enCok; }

}

QString TasarimData::getMapMetni() const
{
    Json j;
    j["formJson"] = formJson.toStdString();
    j["formAlanlarJson"] = formAlanlarJson.toStdString();
    j["formUyarilarJson"] = formUyarilarJson.toStdString();
    return jsonMetni(j);
}

TasarimData TasarimData::fromMapMetni(const QString& metin)
{
    const Json j = metindenJson(metin);
    // Valid JSON such as [1] parses without an error, so the shape is tested separately.
    if (!j.is_object())
        throw std::invalid_argument("not an object");
    return {metinAlani(j, "formJson"), metinAlani(j, "formAlanlarJson"), metinAlani(j, "formUyarilarJson")};
}

QCoro::Task<void> OptikFormTasarim::init()
{
    auto t = StandartDataServis::tumDersler();
    const auto l = co_await t;
    // Appends without clearing, so a second call on the same object would list the courses twice.
    dersler.insert(dersler.end(), l.begin(), l.end());
}

// The match is exact, including case and spaces, and the first hit wins. Courses made during an
// import are appended at the end, so one loaded by init is preferred.
std::shared_ptr<DersEntity> OptikFormTasarim::dersBul(const QString& ad) const
{
    for (const auto& d : dersler)
        if (d && d->c == ad)
            return d;
    return nullptr;
}

std::optional<DosyaData> OptikFormTasarim::kaydet(const OptikFormEntity& form) const
{
    try {
        TasarimData veri;
        // An empty list leaves its text empty instead of "[]"; the reader takes an empty text as
        // no entries.
        if (!form.alanlar.empty()) {
            Json liste = Json::array();
            for (const auto& alan : form.alanlar) {
                // Stays empty when no loaded course matches alan.d. The name goes into the file
                // because the course's number means nothing in another installation.
                QString dersAd;
                for (const auto& d : dersler)
                    if (d && d->a == alan.d) {
                        dersAd = d->c;
                        break;
                    }
                Json j = alan.toJson();
                j["dersAd"] = dersAd.toStdString();
                // Each field is stored as a JSON text inside the array, not as a nested object:
                // one field gives ["{…}"]. The reader therefore parses twice, and both sides must
                // keep this form.
                liste.push_back(j.dump());
            }
            veri.formAlanlarJson = jsonMetni(liste);
        }
        if (!form.uyarilar.empty()) {
            Json liste = Json::array();
            for (const auto& uyari : form.uyarilar)
                liste.push_back(uyari.toJson().dump());
            veri.formUyarilarJson = jsonMetni(liste);
        }
        veri.formJson = jsonMetni(form.toJson());
        const QString sifreli = Sifreleme::sifreleAES(veri.getMapMetni(), Sifreleme::varsayilanAnahtar());
        // The reader restores the cipher text with fromLatin1, so both sides must keep the same
        // one-byte encoding.
        return DosyaData::fromByteArray(FileHelper::guvenliAd(form.c), sifreli.toLatin1(), tasarimUzanti);
    } catch (const std::exception& e) {
        tasarimLog(QString::fromUtf8(e.what()), "kaydet");
        ServisBildirim::hata(DilGenel::inst().islemGerceklestirilemedi());
        return std::nullopt;
    }
}

// Undoes kaydet layer by layer: decipher, split into three texts, parse each, then parse each list
// entry again. A bad layer yields nothing without telling the user, which leaves the wording to
// the caller.
std::optional<OptikFormEntity> OptikFormTasarim::optikFormFromSifreliIcerik(const QString& icerik)
{
    try {
        const QString duz = Sifreleme::sifreCozAES(icerik, Sifreleme::varsayilanAnahtar());
        const TasarimData veri = TasarimData::fromMapMetni(duz);
        const Json formJ = metindenJson(veri.formJson);
        if (!formJ.is_object())
            return std::nullopt;
        OptikFormEntity form = OptikFormEntity::fromJson(formJ);
        // The entries come from the two separate list texts, so anything fromJson may have put
        // here is dropped first to avoid duplicates.
        form.alanlar.clear();
        form.uyarilar.clear();
        if (!veri.formAlanlarJson.isEmpty()) {
            const Json liste = metindenJson(veri.formAlanlarJson);
            if (!liste.is_array())
                return std::nullopt;
            for (const auto& oge : liste) {
                if (!oge.is_string())
                    return std::nullopt;
                // An empty entry is skipped because parsing it would throw and lose the whole
                // form.
                if (oge.get<std::string>().empty())
                    continue;
                const Json j = Json::parse(oge.get<std::string>());
                if (!j.is_object())
                    return std::nullopt;
                OptikFormAlanEntity alan = OptikFormAlanEntity::fromJson(j);
                const auto ad = j.find("dersAd");
                // An absent or null name leaves alan.dersAd as fromJson set it; another non-text
                // value rejects the file. Whether a name is required is decided later by dogrula.
                if (ad != j.end() && !ad->is_null()) {
                    if (!ad->is_string())
                        return std::nullopt;
                    alan.dersAd = QString::fromStdString(ad->get<std::string>());
                }
                form.alanlar.push_back(std::move(alan));
            }
        }
        if (!veri.formUyarilarJson.isEmpty()) {
            const Json liste = metindenJson(veri.formUyarilarJson);
            // A notice text that parses to something other than an array is passed over and the
            // form is read without notices, whereas a field text of that kind rejects the file.
            if (liste.is_array())
                for (const auto& oge : liste) {
                    if (!oge.is_string())
                        return std::nullopt;
                    const Json j = Json::parse(oge.get<std::string>());
                    if (!j.is_object())
                        return std::nullopt;
                    form.uyarilar.push_back(OptikFormUyariEntity::fromJson(j));
                }
        }
        return form;
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

// Cheap range checks come first, since the layout built at the end works from these numbers. The
// returned text is meant for the log; ekleFromForm shows the user a general message instead.
std::optional<QString> OptikFormTasarim::dogrula(const OptikFormEntity& form)
{
    // Far beyond any sheet, so they never refuse a form that fits; they keep a crafted file from
    // making the layout below enormous.
    constexpr int64_t enCokAlan = 1000;
    constexpr int64_t enCokBlok = 1000;
    constexpr int64_t enCokKabarcik = 100000;

    // The length test alone would accept a name made of spaces, so the trimmed name is tested too.
    if (!uzunlukArasinda(form.c, 1, 100) || form.c.trimmed().isEmpty())
        return QStringLiteral("name");
    if (form.d < 0 || form.d > 6)
        return QStringLiteral("paper");
    if (form.f != 1 && form.f != 2)
        return QStringLiteral("exam type");
    if (form.g < 0 || form.g > 11)
        return QStringLiteral("exam kind");
    if (int64_t(form.alanlar.size()) > enCokAlan || int64_t(form.uyarilar.size()) > enCokAlan)
        return QStringLiteral("too many fields or notices");
    for (const auto& a : form.alanlar) {
        if (a.m < 1 || a.m > 5)
            return QStringLiteral("field kind");
        if (a.h.size() > 60 || a.k.size() > 100)
            return QStringLiteral("field texts");
        // The single limits are tested before the product, which keeps it at most 1000 * 1000 *
        // 60, far inside int64. An empty a.h counts as one. For example, 100 by 100 with 10
        // characters gives 100000 and passes, while 101 by 100 gives 101000 and is refused.
        if (a.e < 0 || a.f < 0 || a.e > enCokBlok || a.f > enCokBlok
            || a.e * a.f * std::max<int64_t>(1, a.h.size()) > enCokKabarcik)
            return QStringLiteral("field size");
        if (a.o < 0 || a.p < 0)
            return QStringLiteral("field position");
        if (a.r != 1 && a.r != 2)
            return QStringLiteral("field direction");
        if (a.t && (*a.t < 0 || *a.t > 100))
            return QStringLiteral("field digits");
        // The same condition selects the fields whose course ekleFromForm looks up or creates, so
        // a change here must be made there too.
        if (form.f == 2 && a.m == 5 && (!uzunlukArasinda(a.dersAd, 1, 100) || a.dersAd.trimmed().isEmpty()))
            return QStringLiteral("field course");
    }
    for (const auto& u : form.uyarilar) {
        if (u.k < 1 || u.k > 3)
            return QStringLiteral("notice kind");
        if (u.e < 0 || u.f < 0 || u.g < 0 || u.h < 0)
            return QStringLiteral("notice position");
    }

    const auto koordinat = KoordinatForm::getInstance(form);
    // A count that differs from the form's means that some entry got no place in the layout.
    if (!koordinat || koordinat->alanlar.size() != form.alanlar.size()
        || koordinat->uyarilar.size() != form.uyarilar.size())
        return QStringLiteral("layout");
    if (koordinat->getSigmayanAlan())
        return QStringLiteral("a field does not fit");
    if (koordinat->getUstUsteGelenAlanlar())
        return QStringLiteral("fields overlap");
    const double genislik = koordinat->isaretleme.w;
    const double yukseklik = koordinat->isaretleme.h;
    // Touching the edge is allowed: with a width of 200, a notice at 150 that is 50 wide passes
    // and one 51 wide is refused.
    for (const auto& u : form.uyarilar)
        if (double(u.e + u.g) > genislik || double(u.f + u.h) > yukseklik)
            return QStringLiteral("a notice does not fit");
    return std::nullopt;
}

QCoro::Task<bool> OptikFormTasarim::ekleFromForm(OptikFormEntity form)
{
    const DilGenel& genel = DilGenel::inst();
    // Courses made for this form; dropped from memory again when the store fails.
    std::vector<std::shared_ptr<DersEntity>> yeniDersler;
    const auto yeniDersleriUnut = [&] {
        // Compares pointers, not names, so just the objects created by this call are removed.
        std::erase_if(dersler, [&](const auto& d) {
            return std::find(yeniDersler.begin(), yeniDersler.end(), d) != yeniDersler.end();
        });
    };
    try {
        if (const auto neden = dogrula(form)) {
            tasarimLog(*neden, "ekleFromForm");
            ServisBildirim::hata(genel.itemGecersiz(genel.tasarim()));
            co_return false;
        }
        auto ara = StandartDataServis::getForm(form.c);
        // An existing form of the same name stops the import; nothing is renamed or overwritten.
        if (co_await ara) {
            Dialoglar::Secenek secenek;
            secenek.baslik = genel.uyari();
            secenek.mesaj = genel.itemZatenMevcut(QLatin1Char('"') + yazilanAd(form.c) + QLatin1Char('"'));
            secenek.olumluYazi = genel.tamam();
            auto d = Dialoglar::goster(secenek);
            co_await d;
            co_return false;
        }

        // New ids throughout: a file never stands for a record that exists here.
        form.a = 0;
        form.h = 0;
        for (auto& a : form.alanlar)
            a.a = 0;
        for (auto& u : form.uyarilar)
            u.a = 0;

        bool eklendi = false;
        {
            // No co_await occurs while the transaction is open, so other coroutines cannot run in
            // the middle of it on this thread. The inner block ends the transaction before the
            // outcome is handled.
            Veritabani& vt = Veritabani::inst();
            SqliteIslem islem(vt.baglanti());
            if (form.f == 2)
                for (auto& alan : form.alanlar) {
                    if (alan.m != 5)
                        continue;
                    auto ders = dersBul(alan.dersAd);
                    if (!ders) {
                        ders = std::make_shared<DersEntity>();
                        ders->c = alan.dersAd;
                        if (!vt.ders().ekle(*ders))
                            throw std::runtime_error("course not stored");
                        yeniDersler.push_back(ders);
                        // Added at once so that a later field with the same name finds it: two
                        // fields naming a new course "Fizik" create one course, not two.
                        dersler.push_back(ders);
                    }
                    // Read after the insert, so the courses have to be stored before the form that
                    // refers to them.
                    alan.d = ders->a;
                }
            eklendi = vt.optikForm().ekle(form);
            if (eklendi)
                islem.commit();
        }
        // Without the commit the new courses were not kept, so leaving them in dersler would let a
        // later import refer to missing records.
        if (!eklendi)
            yeniDersleriUnut();
        co_return eklendi;
    } catch (const std::exception& e) {
        yeniDersleriUnut();
        ServisBildirim::hata(QString::fromUtf8(e.what()));
        co_return false;
    }
}

QCoro::Task<bool> OptikFormTasarim::ekleDosyadan(DosyaData dosya)
{
    try {
        if (!dosya.bytes || dosya.bytes->isEmpty())
            co_return false;
        if (dosya.uzanti.value_or(QString()) != tasarimUzanti) {
            ServisBildirim::uyari(DilGenel::inst().itemSecmediniz(DilGenel::inst().tasarim()));
            co_return false;
        }
        // Tested before the text is converted and deciphered. The limit is 4194304 bytes, and a
        // file of exactly that size is accepted.
        if (dosya.bytes->size() > enBuyukDosya) {
            tasarimLog(QStringLiteral("file too large"), "ekleDosyadan");
            ServisBildirim::hata(DilGenel::inst().itemGecersiz(DilGenel::inst().tasarim()));
            co_return false;
        }
        auto form = optikFormFromSifreliIcerik(QString::fromLatin1(*dosya.bytes));
        if (!form)
            co_return false;
        auto t = ekleFromForm(std::move(*form));
        co_return co_await t;
    } catch (const std::exception& e) {
        ServisBildirim::hata(QString::fromUtf8(e.what()));
        co_return false;
    }
}

QCoro::Task<bool> OptikFormTasarim::ekle()
{
    try {
        auto sec = FileHelper::dosyaDataSecDialog(DosyaType::any, true);
        const QList<DosyaData> dosyalar = co_await sec;
        bool biri = false;
        for (const auto& dosya : dosyalar) {
            const QString uzanti = dosya.uzanti.value_or(QString());
            if (uzanti != tasarimUzanti && uzanti != eskiTasarimUzanti) {
                ServisBildirim::uyari(DilGenel::inst().itemSecmediniz(QStringLiteral("\".mft\"")));
                co_return false;
            }
            auto t = ekleDosyadan(dosya);
            // One success is enough for a true result; a file that fails to import does not stop
            // the ones after it.
            if (co_await t) {
                biri = true;
                ServisBildirim::olumlu(DilGenel::inst().islemTamamlandi());
            }
        }
        co_return biri;
    } catch (const std::exception& e) {
        ServisBildirim::hata(QString::fromUtf8(e.what()));
        co_return false;
    }
}

namespace {
// A design taken at the start, stored in its turn; the form list shows it.
QCoro::Task<void> acilistaGelenFormuEkle(OptikFormEntity form)
{
    // Lives in the coroutine frame, so it outlasts the awaits below. Its course list starts empty,
    // hence init before the import, or known courses would be created again.
    OptikFormTasarim tasarim;
    auto i = tasarim.init();
    co_await i;
    // A refused design is told by ekleFromForm.
    auto t = tasarim.ekleFromForm(std::move(form));
    if (!co_await t)
        co_return;
    ServisBildirim::olumlu(DilGenel::inst().itemEklendi(Dil::inst().optikForm()));
    Navigasyon& nav = Navigasyon::instance();
    const EkranBase* mevcut = nav.mevcut();
    // Opens the list when its route is registered and it is not already the current screen, which
    // avoids stacking a second copy.
    if (nav.kayitli(OptikFormTasarim::formListesiRotasi) &&
        !(mevcut && mevcut->objectName() == OptikFormTasarim::formListesiRotasi))
        nav.push(OptikFormTasarim::formListesiRotasi);
}
}

QCoro::Task<std::optional<AcilanDosyaIsleyici::Taninan>> OptikFormTasarim::ekleAcilistaGelenDosyadan(
    QString yol, QByteArray bayt, bool isTasarimOlmayanBirak)
{
    const QString ad = FileHelper::gorunenAd(QFileInfo(yol).fileName());
    std::optional<OptikFormEntity> form;
    // An oversized file is never deciphered. With isTasarimOlmayanBirak set, form stays empty and
    // the next check hands the file on silently.
    if (bayt.size() <= enBuyukDosya)
        form = optikFormFromSifreliIcerik(QString::fromLatin1(bayt));
    else if (!isTasarimOlmayanBirak)
        co_return AcilanDosyaIsleyici::Taninan{DilGenel::inst().itemDosyasiCokBuyuk(yazilanAd(ad)), {}};
    if (!form) {
        if (isTasarimOlmayanBirak)
            co_return std::nullopt;
        co_return AcilanDosyaIsleyici::Taninan{Dil::inst().itemFormTasarimiDegil(yazilanAd(ad)), {}};
    }
    AcilanDosyaIsleyici::Taninan sonuc;
    sonuc.satir = ad + QStringLiteral(": ") + Dil::inst().optikForm();
    // Nothing is stored until ac is called. The lambda owns the form and passes a copy by value,
    // so the running task does not depend on sonuc staying alive.
    sonuc.ac = [f = std::move(*form)] { return acilistaGelenFormuEkle(f); };
    co_return sonuc;
}
