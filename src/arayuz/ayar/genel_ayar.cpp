/*
 * Holds the application's settings state and turns the stored settings into what the interface
 * shows: theme, language, text direction and digits. init() opens the boxes and creates the
 * settings store, and rules that read a setting throw until then. The interface language comes
 * from locale(), where a saved record wins over the system locale; digits, date locale and
 * direction all follow from it. Digit style is also cached in isLatinRakam, which has to be
 * recomputed when the language or the digit setting changes. Work of other subsystems is reached
 * through the optional callbacks in servisler().
 */
#include "arayuz/ayar/genel_ayar.h"

#include "arayuz/ayar/ayar_servis.h"
#include "arayuz/ayar/dil/dil_genel.h"
#include "arayuz/ayar/sistem_helper.h"
#include "arayuz/core/applikasyon.h"
#include "arayuz/io/kutu/genel_hive_servis.h"
#include "arayuz/io/servis/dagitim_ayar.h"

#include <QGuiApplication>
#include <QPalette>
#include <QTextBoundaryFinder>
#include <QUrl>
#include <QWindow>

#include <stdexcept>

namespace {

// Gives ten UTF-16 units indexed by digit value, or nullptr for a language that keeps ASCII
// digits. For '5' the entry is U+0665 in "ar" and U+06F5 in "fa". The arrays are static, so the
// pointer stays valid after the return.
const char16_t* rakamTablosu(const QString& dil)
{
    // The replacements of 0 to 9. Arabic keeps the extended forms but for 4 to 6.
    static const char16_t ar[] = u"\u06F0\u06F1\u06F2\u06F3\u0664\u0665\u0666\u06F7\u06F8\u06F9";
    static const char16_t fa[] = u"\u06F0\u06F1\u06F2\u06F3\u06F4\u06F5\u06F6\u06F7\u06F8\u06F9";
    static const char16_t ta[] = u"\u0BE6\u0BE7\u0BE8\u0BE9\u0BEA\u0BEB\u0BEC\u0BED\u0BEE\u0BEF";
    if (dil == QLatin1String("ar"))
        return ar;
    if (dil == QLatin1String("fa"))
        return fa;
    if (dil == QLatin1String("ta"))
        return ta;
    return nullptr;
}

// Maps a digit setting that forces a script to the language whose table it uses. 0 (follow the
// language) and 1 (Latin digits) name no table and give none, as does an unknown value.
std::optional<QString> sistemDili(int sayiSistemi)
{
    switch (sayiSistemi) {
    case 2: return QStringLiteral("ar");
    case 3: return QStringLiteral("fa");
    case 4: return QStringLiteral("ta");
    default: return std::nullopt;
    }
}

}

GenelAyar::GenelAyar()
{
    // Both lambdas look the instance up when they are called, not now: calling inst() here would
    // re-enter the initialisation of its static while this constructor is still running.
    DilAyar::setArayuzLocaleKaynagi([] { return GenelAyar::inst().locale(); });
    DilBase::setSayiYazici([](qint64 sayi) { return GenelAyar::inst().toStringDil(QString::number(sayi)); });
}

GenelAyar& GenelAyar::inst()
{
    // Never deleted, so no destructor runs at exit and code that runs late in the shutdown can
    // still reach the object.
    static GenelAyar* _inst = new GenelAyar;
    return *_inst;
}

GenelAyar::Servisler& GenelAyar::servisler()
{
    // Kept outside the instance, so the callbacks can be filled before init() and survive
    // sifirla().
    static Servisler s;
    return s;
}

AyarServis& GenelAyar::ayarServis() const
{
    if (!_ayarServis)
        throw std::logic_error("GenelAyar: ayar servisi henüz oluşturulmadı");
    return *_ayarServis;
}

QCoro::Task<void> GenelAyar::init(TemaData acikTema, SilmeFonksiyonu tumVerileriSil, Gorev karsilamaEkrani, TemaData koyuTema,
                                  std::shared_ptr<MesajOzelDosyaIsleyici> ozelDosyaIsleyici, DilBase* uygulamaDili,
                                  KullanimListesiFonksiyonu kullanimListesi,
                                  TemelKullanimVideoFonksiyonu temelKullanimVideo)
{
    // Must come first: the saved language record is read from a box of this service.
    GenelHiveServis::init();

    dil = uygulamaDili;
    _aciktema = acikTema;
    _koyutema = koyuTema;

    uygulamaId = 1;
    uygulamaAdi = QStringLiteral("Morvena");
    // The store ids and the maker's addresses are the deployment's; empty ones are not offered.
    paketAdi = DagitimAyar::deger(dagitim::androidPaketi);
    yardimAdresi = DagitimAyar::deger(dagitim::yardimSitesi);
    videoListesiAdresi = DagitimAyar::deger(dagitim::videoListesi);
    webAdresi = DagitimAyar::deger(dagitim::webArayuzu);
    ikonYolu = QStringLiteral("assets/icon/icon.png");
    androidPaketAdi = paketAdi;
    iosMagazaYolu = DagitimAyar::deger(dagitim::iosMagazaId);

    karsilamaEkraniFonksiyonu = std::move(karsilamaEkrani);
    kullanimListesiFonksiyonu = std::move(kullanimListesi);
    temelKullanimVideoFonksiyonu = std::move(temelKullanimVideo);
    tumVerileriSilFonksiyonu = std::move(tumVerileriSil);

    mesajOzelDosyaIsleyici = std::move(ozelDosyaIsleyici);

    // Created before the floating buttons start, so that their callback can already use
    // ayarServis().
    _ayarServis = std::make_unique<AyarServis>();

    if (servisler().yuzenDugmeInit) {
        auto t = servisler().yuzenDugmeInit();
        co_await t;
    }
}

// The device service and the overlay reset are awaited one after the other; only the usage check
// is left running when this returns.
QCoro::Task<void> GenelAyar::servisleriBaslat()
{
    if (servisler().cihazServisInit) {
        auto t = servisler().cihazServisInit(uygulamaId);
        co_await t;
    }
    {
        auto t = SistemHelper::kaplamalariSifirla();
        co_await t;
    }
    if (servisler().kullanimKontrolEt) {
        // Not awaited: the check runs on while the welcome screen starts.
        auto baslat = [](std::function<QCoro::Task<bool>()> f) -> QCoro::Task<void> {
            // The coroutine has its own copy of the callback as a parameter. A capture would live
            // in the lambda object, which is gone once servisleriBaslat() ends, perhaps before the
            // check does. The check's bool result is dropped.
            auto t = f();
            co_await t;
        };
        baslat(servisler().kullanimKontrolEt);
    }
}

// Only the first locale is stored, and that call loads no catalogue. With "en" first and "tr"
// later, sistemLocale stays "en" and the second call just reloads the language settings.
QCoro::Task<void> GenelAyar::setSistemLocale(Locale l)
{
    if (!sistemLocale) {
        sistemLocale = std::move(l);
        co_return;
    }
    auto t = _dilAyarlariniUygula();
    co_await t;
}

QCoro::Task<void> GenelAyar::_dilAyarlariniUygula()
{
    isLatinRakamGuncelle();
    std::optional<DilAyar> kayitli;
    if (auto k = getKayitliDilAyar())
        kayitli = *k;
    auto t = dilCevirileriniYukle(kayitli, false);
    co_await t;
}

// Tries the saved record first and falls back to an entry made from locale(), marked as system.
// When a record exists but has no entry, locale() still gives that record's locale, so the
// fallback follows the saved language and not the system's.
std::shared_ptr<DilData> GenelAyar::getKullanimdakiDilData() const
{
    if (!servisler().getDilData)
        return nullptr;
    if (auto k = getKayitliDilAyar())
        if (auto d = servisler().getDilData(*k, false))
            return d;
    return servisler().getDilData(DilAyar::getFromLocale(locale()), true);
}

// Save a newly chosen language before calling this: the argument only selects the catalogues,
// while digits and date locale are taken from the saved record through locale(). Both are set
// before the first await, so they are already right while the catalogues load.
QCoro::Task<void> GenelAyar::dilCevirileriniYukle(std::optional<DilAyar> dilAyar, bool isArayuzuYenidenCiz)
{
    // The digits follow the language at once: at start and whenever a language is chosen.
    isLatinRakamGuncelle();
    // These languages have no date data of their own.
    const QString kod = locDilKodu();
    const auto l = locale();
    // A missing locale also ends at "en", so the date texts have a locale even before the system's
    // is known.
    if (kod == QLatin1String("kmr") || kod == QLatin1String("hy") || !l)
        setTarihLocale(QStringLiteral("en"));
    else
        setTarihLocale(l->toLanguageTag());

    if (!dilAyar)
        if (auto k = getKayitliDilAyar())
            dilAyar = *k;
    // Without a record the loader takes the interface locale's language itself.
    {
        auto t = DilGenel::inst().diliYukle(dilAyar);
        co_await t;
    }
    if (dil) {
        auto t = dil->diliYukle(dilAyar);
        co_await t;
    }
    // Needs no await: arayuzuYenidenCiz() has no suspension point, so it has finished when the
    // call returns.
    if (isArayuzuYenidenCiz)
        arayuzuYenidenCiz();
}

void GenelAyar::setTarihLocale(const QString& etiket) { _tarihLocale = etiket.isEmpty() ? QStringLiteral("en") : etiket; }

// Setting 2 is dark, 0 follows the platform and other values are light. For 0 the platform
// callback decides; without it the palette does.
Brightness GenelAyar::brightness() const
{
    const int t = ayarServis().tema();
    if (t == 2)
        return Brightness::dark;
    if (t != 0)
        return Brightness::light;
    if (servisler().platformBrightness)
        return servisler().platformBrightness();
    // The palette belongs to a GUI application; under a plain core application, or none, light is
    // the answer.
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        return Brightness::light;
    // Lightness runs from 0 to 255, so a window colour of 30 counts as dark and one of 240 as
    // light.
    return QGuiApplication::palette().color(QPalette::Window).lightness() < 128 ? Brightness::dark : Brightness::light;
}

// Leaves "system" unresolved for the caller, where brightness() settles it to light or dark.
ThemeMode GenelAyar::themeMode() const
{
    switch (ayarServis().tema()) {
    case 2: return ThemeMode::dark;
    case 1: return ThemeMode::light;
    default: return ThemeMode::system;
    }
}

// Chosen anew on each call, so a changed setting shows at the next one. The reference points into
// this object and dangles after sifirla().
const TemaData& GenelAyar::tema() const
{
    if (!_aciktema || !_koyutema)
        throw std::logic_error("GenelAyar: temalar henüz verilmedi");
    return brightness() == Brightness::dark ? *_koyutema : *_aciktema;
}

// A registered callback replaces the steps below entirely. Otherwise the direction is set before
// the windows are asked to repaint, so that they are drawn with the new one.
QCoro::Task<void> GenelAyar::arayuzuYenidenCiz()
{
    if (servisler().arayuzuYenidenCiz) {
        servisler().arayuzuYenidenCiz();
        co_return;
    }
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        co_return;
    QGuiApplication::setLayoutDirection(textDirection());
    for (QWindow* w : QGuiApplication::topLevelWindows())
        w->requestUpdate();
}

std::optional<QString> GenelAyar::getMagazaUrl() const
{
    if (Applikasyon::isAndroid())
        return googlePlayUrl();
    if (Applikasyon::isIos() || Applikasyon::isMacos())
        return iosAppStoreUrl();
    return std::nullopt;
}

namespace {
QString genelAyarPlaySayfasi(const QString& paket)
{
    // The encoded id is pure ASCII, so fromLatin1 loses nothing.
    return QStringLiteral("https://play.google.com/store/apps/details?id=") + QString::fromLatin1(QUrl::toPercentEncoding(paket));
}
QString genelAyarAppStoreSayfasi(const QString& yol)
{
    // Not percent-encoded, because the slash between name and id in "name/id123" has to stay a
    // slash.
    return QStringLiteral("https://apps.apple.com/us/app/") + yol;
}
}

QString GenelAyar::googlePlayUrl() const
{
    return genelAyarPlaySayfasi(androidPaketAdi.value_or(QString()));
}

QString GenelAyar::iosAppStoreUrl() const
{
    return genelAyarAppStoreSayfasi(iosMagazaYolu.value_or(QString()));
}

QString GenelAyar::googlePlayAdresi(const QString& paket)
{
    // An id of blanks counts as empty; blanks around a real one are cut off before the address is
    // built.
    return paket.trimmed().isEmpty() ? QString() : genelAyarPlaySayfasi(paket.trimmed());
}

QString GenelAyar::appStoreAdresi(const QString& yol)
{
    return yol.trimmed().isEmpty() ? QString() : genelAyarAppStoreSayfasi(yol.trimmed());
}

QCoro::Task<void> GenelAyar::karsilamaEkraninaGit()
{
    if (!karsilamaEkraniFonksiyonu)
        co_return;
    auto t = karsilamaEkraniFonksiyonu();
    co_await t;
}

// --- Interface locale, text direction and digit style ---

std::shared_ptr<DilAyar> GenelAyar::getKayitliDilAyar() const { return GenelHiveServis::_dilAyar().getAt(0); }

// Empty only while there is neither a saved record nor a system locale; callers then settle on
// Latin digits, left-to-right text and "en" dates.
std::optional<Locale> GenelAyar::locale() const
{
    if (auto k = getKayitliDilAyar())
        return k->getLocale();
    return sistemLocale;
}

QString GenelAyar::locDilKodu() const
{
    const auto l = locale();
    return l ? l->languageCode() : QString();
}

bool GenelAyar::isTurkce() const { return locDilKodu() == QLatin1String("tr"); }

// A digit setting other than 0 decides alone: 1 gives true, 3 gives false. With 0 the language
// decides, "fa" giving false and "tr" or no locale true. Run it after either changes, since
// toStringDil() trusts the flag before it looks at anything else.
void GenelAyar::isLatinRakamGuncelle()
{
    const int s = ayarServis().sayiSistemi();
    if (s != 0) {
        isLatinRakam = s == 1;
        return;
    }
    const QString kod = locDilKodu();
    isLatinRakam = !(kod == QLatin1String("ar") || kod == QLatin1String("fa") || kod == QLatin1String("ta"));
}

// While the flag is true the settings store is not touched, so this also works before init().
// Otherwise the setting becomes a language code: with setting 3, "15" is converted with "fa" to
// U+06F1 U+06F5. A setting without a table leaves the text unchanged.
QString GenelAyar::toStringDil(const QString& metin) const
{
    if (metin.isEmpty() || isLatinRakam)
        return metin;
    const int s = ayarServis().sayiSistemi();
    std::optional<QString> dilKodu;
    if (s == 0) {
        const auto l = locale();
        if (l)
            dilKodu = l->languageCode();
    } else {
        dilKodu = sistemDili(s);
    }
    if (!dilKodu)
        return metin;
    return rakamlariDileGoreCevir(dilKodu, metin, 0);
}

QString GenelAyar::rakamlariDileGoreCevir(const std::optional<QString>& dilKodu, const QString& metin,
                                          int sayisSistemiType) const
{
    if (metin.isEmpty())
        return metin;
    // Without any language the text stays as it is, even when the type names a table.
    QString cozulen = dilKodu ? *dilKodu : locDilKodu();
    if (cozulen.isEmpty())
        return metin;
    // Types 2 to 4 force their own table whatever the language. 0 and 1 use only the code passed
    // in, with no fallback to the interface language; other types use the resolved language.
    QString tabloDili;
    if (auto d = sistemDili(sayisSistemiType))
        tabloDili = *d;
    else if (sayisSistemiType == 0 || sayisSistemiType == 1)
        tabloDili = dilKodu.value_or(QString());
    else
        tabloDili = cozulen;
    const char16_t* tablo = rakamTablosu(tabloDili);
    if (!tablo)
        return metin;

    // Only a cluster that is a lone ASCII digit changes: a digit carrying combining marks
    // (a keycap "1\uFE0F\u20E3") stays as it is.
    QString sonuc;
    // Each replacement is one UTF-16 unit for one, so the result has exactly the length of the
    // input.
    sonuc.reserve(metin.size());
    QTextBoundaryFinder bf(QTextBoundaryFinder::Grapheme, metin);
    qsizetype bas = 0;
    // The finder starts at 0, so each step yields the cluster from bas to the new boundary; "a15"
    // is cut at 1, 2 and 3. The end of the text is itself a boundary, so the last cluster is
    // handled before -1 ends the loop.
    while (bf.toNextBoundary() != -1) {
        const qsizetype son = bf.position();
        const QStringView kume = QStringView(metin).mid(bas, son - bas);
        if (kume.size() == 1 && kume[0] >= u'0' && kume[0] <= u'9')
            sonuc += QChar(tablo[kume[0].unicode() - u'0']);
        else
            sonuc += kume;
        bas = son;
    }
    return sonuc;
}

// Setting 1 or 2 fixes the direction; other values follow the language.
Qt::LayoutDirection GenelAyar::textDirection() const
{
    const int y = ayarServis().metinYonu();
    if (y == 1)
        return Qt::LeftToRight;
    if (y == 2)
        return Qt::RightToLeft;
    const auto l = locale();
    if (!l)
        return Qt::LeftToRight;
    // Only the language code is compared, so a region makes no difference. Hebrew is listed under
    // both its old code "iw" and its present one "he".
    static const QStringList sagdanSola = {QStringLiteral("ar"), QStringLiteral("fa"), QStringLiteral("iw"),
                                           QStringLiteral("he"), QStringLiteral("ps"), QStringLiteral("ur")};
    return sagdanSola.contains(l->languageCode()) ? Qt::RightToLeft : Qt::LeftToRight;
}

// Means the side where a line starts: under Arabic this gives AlignRight, and alignmentRight()
// gives AlignLeft.
Qt::Alignment GenelAyar::alignmentLeft() const
{
    return Qt::AlignVCenter | (isRtl() ? Qt::AlignRight : Qt::AlignLeft);
}

Qt::Alignment GenelAyar::alignmentRight() const
{
    return Qt::AlignVCenter | (isRtl() ? Qt::AlignLeft : Qt::AlignRight);
}

// The stored value is inverted: 0 means on, here and in isEkranAlintisi().
bool GenelAyar::isSesAcik() const { return ayarServis().sesliBildirim() == 0; }

bool GenelAyar::isEkranAlintisi() const { return ayarServis().ekranAlintisi() == 0; }

// The callbacks in servisler(), the two broadcasts and the opened boxes are left alone, so
// locale() still finds a saved language. ayarServis() and tema() throw again until the next
// init().
void GenelAyar::sifirla()
{
    _ayarServis.reset();
    _aciktema.reset();
    _koyutema.reset();
    _tarihLocale = QStringLiteral("en");
    sistemLocale.reset();
    // Has to be true here, or toStringDil() would ask for the settings store just dropped.
    isLatinRakam = true;
    // Only the pointer is forgotten; the catalogue is not deleted here.
    dil = nullptr;
    uygulamaId = 0;
    uygulamaAdi.clear();
    paketAdi.clear();
    yardimAdresi.reset();
    videoListesiAdresi.reset();
    webAdresi.reset();
    ikonYolu.reset();
    androidPaketAdi.reset();
    iosMagazaYolu.reset();
    karsilamaEkraniFonksiyonu = {};
    esitlemeFonksiyonu = {};
    kullanimListesiFonksiyonu = {};
    temelKullanimVideoFonksiyonu = {};
    tumVerileriSilFonksiyonu = {};
    mesajOzelDosyaIsleyici.reset();
}
