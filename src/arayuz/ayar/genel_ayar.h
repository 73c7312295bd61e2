#pragma once

#include "arayuz/ayar/tema_data.h"
#include "arayuz/core/locale.h"
#include "arayuz/io/kutu/kutu_kayitlari.h"

#include <QObject>
#include <QString>

#include <qcoro/qcorotask.h>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class AyarServis;
class DilBase;
class DilData;
class KullanimData;
class MesajOzelDosyaIsleyici;

// A broadcast of booleans: every listener connected to `yayin` hears each value.
class BoolYayini : public QObject {
    Q_OBJECT
public:
    void ekle(bool deger) { emit yayin(deger); }
signals:
    void yayin(bool deger);
};

enum class Brightness { light, dark };
enum class ThemeMode { system, light, dark };

// The app-wide settings object: identity, themes, the settings store, the application text
// catalogue, the callbacks of the application shell, and the display rules (locale, text
// direction, digit style) that it derives afresh from the settings on every call.
class GenelAyar {
public:
    using Gorev = std::function<QCoro::Task<void>()>;
    // The sign-out wipe of the main database: true once its rows are gone, false while the
    // database is not open yet; throws when the wipe failed.
    using SilmeFonksiyonu = std::function<QCoro::Task<bool>()>;
    // Synchronisation kind (1: the changes since the last run) and whether notices are shown.
    using EsitlemeFonksiyonu = std::function<QCoro::Task<bool>(int esitlemeType, bool isBildirimGoster)>;
    using KullanimListesiFonksiyonu = std::function<QCoro::Task<std::vector<std::shared_ptr<KullanimData>>>()>;
    using TemelKullanimVideoFonksiyonu = std::function<std::optional<QString>()>;

    // The services of other subsystems that this object starts or loads. Each is filled by the
    // application's entry point with the owner's call; an empty one is skipped.
    struct Servisler {
        // The language-list entry of a language record; isSistem marks one taken from the locale.
        std::function<std::shared_ptr<DilData>(const DilAyar&, bool isSistem)> getDilData;
        Gorev yuzenDugmeInit;
        std::function<QCoro::Task<void>(int uygulamaId)> cihazServisInit;
        std::function<QCoro::Task<bool>()> kullanimKontrolEt;
        // Rebuilds every screen; without one the top-level widgets are told to lay out anew.
        std::function<void()> arayuzuYenidenCiz;
        // Shows the warning notice with the text.
        std::function<void(const QString& mesaj)> uyariBildir;
        // Shows the error notice with the text and logs it with the place "Class->method".
        std::function<void(const QString& mesaj, const QString& konum)> hataBildir;
        // The platform's brightness; without one it is judged from the application palette.
        std::function<Brightness()> platformBrightness;
    };

    static GenelAyar& inst();
    static Servisler& servisler();

    // The special-file handler of support messages, set by init.
    static inline std::shared_ptr<MesajOzelDosyaIsleyici> mesajOzelDosyaIsleyici;

    BoolYayini mesajBildirimi;
    BoolYayini esitlemeBildirimi;

    // The settings store; throws std::logic_error before init created it.
    AyarServis& ayarServis() const;
    bool hasAyarServis() const { return _ayarServis != nullptr; }

    // The application text catalogue, loaded after the general one.
    DilBase* dil = nullptr;
    int uygulamaId = 0;
    QString uygulamaAdi;
    QString paketAdi;
    std::optional<QString> yardimAdresi;
    std::optional<QString> videoListesiAdresi;
    std::optional<QString> webAdresi;
    std::optional<QString> ikonYolu;
    std::optional<QString> androidPaketAdi;
    std::optional<QString> iosMagazaYolu;

    Gorev karsilamaEkraniFonksiyonu;
    EsitlemeFonksiyonu esitlemeFonksiyonu;
    KullanimListesiFonksiyonu kullanimListesiFonksiyonu;
    TemelKullanimVideoFonksiyonu temelKullanimVideoFonksiyonu;
    SilmeFonksiyonu tumVerileriSilFonksiyonu;

    // Runs once, before the first screen: opens the boxes, sets identity, themes and callbacks,
    // creates the settings store and starts the floating buttons.
    QCoro::Task<void> init(TemaData acikTema, SilmeFonksiyonu tumVerileriSil, Gorev karsilamaEkrani, TemaData koyuTema,
                           std::shared_ptr<MesajOzelDosyaIsleyici> ozelDosyaIsleyici, DilBase* uygulamaDili,
                           KullanimListesiFonksiyonu kullanimListesi = {},
                           TemelKullanimVideoFonksiyonu temelKullanimVideo = {});
    // The services the welcome screen needs before its first frame.
    QCoro::Task<void> servisleriBaslat();
    // Each locale the application root resolves: the first is kept as the system locale, the
    // later ones re-apply the language settings.
    QCoro::Task<void> setSistemLocale(Locale locale);

    std::shared_ptr<DilData> getKullanimdakiDilData() const;
    QCoro::Task<void> dilCevirileriniYukle(std::optional<DilAyar> dilAyar = std::nullopt,
                                           bool isArayuzuYenidenCiz = true);
    // Recomputes the digit flag, then reloads both catalogues for the saved language, without a redraw.
    QCoro::Task<void> _dilAyarlariniUygula();

    Brightness brightness() const;
    ThemeMode themeMode() const;
    // Throws std::logic_error before init stored the themes.
    const TemaData& tema() const;
    QCoro::Task<void> arayuzuYenidenCiz();

    std::optional<QString> getMagazaUrl() const;
    QString googlePlayUrl() const;
    QString iosAppStoreUrl() const;
    // The store pages of an application by its store ids: the Google Play package and the App
    // Store path ("name/id123"); "" for an empty id.
    static QString googlePlayAdresi(const QString& paket);
    static QString appStoreAdresi(const QString& yol);
    QCoro::Task<void> karsilamaEkraninaGit();

    // --- Interface locale, text direction and digit style ---
    std::optional<Locale> sistemLocale;
    bool isLatinRakam = true;

    // The saved language record's locale, else the system locale.
    std::optional<Locale> locale() const;
    std::shared_ptr<DilAyar> getKayitliDilAyar() const;
    bool isTurkce() const;
    void isLatinRakamGuncelle();
    QString toStringDil(const QString& metin) const;
    QString rakamlariDileGoreCevir(const std::optional<QString>& dilKodu, const QString& metin,
                                   int sayisSistemiType = 0) const;
    Qt::LayoutDirection textDirection() const;
    bool isRtl() const { return textDirection() == Qt::RightToLeft; }
    Qt::Alignment alignmentLeft() const;
    Qt::Alignment alignmentRight() const;
    bool isSesAcik() const;
    bool isEkranAlintisi() const;

    // The locale that the date texts format with, set when the catalogues are loaded: a
    // language tag, "en" when the language has no date data of its own.
    const QString& tarihLocale() const { return _tarihLocale; }
    void setTarihLocale(const QString& etiket);

    // Back to the state of a new process (tests).
    void sifirla();

private:
    GenelAyar();
    QString locDilKodu() const;

    std::unique_ptr<AyarServis> _ayarServis;
    std::optional<TemaData> _aciktema;
    std::optional<TemaData> _koyutema;
    QString _tarihLocale = QStringLiteral("en");
};
