/*
 * Maps the local record types onto numbered fields: yaz hands the members to a KutuYazici, and oku
 * rebuilds the object from KutuAlanlari. Each pair must agree on index and kind, since the strict
 * getters throw on a missing field or one of another kind. Helpers for messages, language choice
 * and image keys sit beside them. The fallback locale source of DilAyar is process-wide state, set
 * through setArayuzLocaleKaynagi and read by getFromLocale.
 */
#include "arayuz/io/kutu/kutu_kayitlari.h"

#include "arayuz/core/zaman_helper.h"
#include "arayuz/io/kutu/genel_hive_servis.h"

#include <QFileInfo>

void Ayar::yaz(KutuYazici& y) const
{
    y.alan(0, grupId);
    y.alan(1, id);
    y.alan(2, degisimUtc);
    // Passes on the alternative actually held, so the stored tag records whether the setting is an
    // integer or text.
    std::visit([&](const auto& d) { y.alan(3, d); }, deger);
}

Ayar Ayar::oku(const KutuAlanlari& a)
{
    const KutuDeger* d = a.deger(3);
    Deger deger;
    if (d && std::holds_alternative<int64_t>(*d))
        deger = std::get<int64_t>(*d);
    else
        deger = a.metin(3);
    return Ayar(a.tamsayi(0), a.tamsayi(1), a.tamsayi(2), std::move(deger));
}

void Log::yaz(KutuYazici& y) const
{
    y.alan(0, zaman);
    y.alan(1, mesaj);
    y.alan(2, konum);
    y.alanYaDaYok(3, yiginIzi);
}

Log Log::oku(const KutuAlanlari& a) { return Log(a.tarih(0), a.metin(1), a.metin(2), a.metinYaDaYok(3)); }

Mesaj Mesaj::mesajOlustur(const QString& metin)
{
    // The id and read time start at 0, and the empty file name makes isDosya false.
    return Mesaj(0, metin, std::nullopt, QString(), ZamanHelper::getTimeStamp(), 0, 0);
}

// Copies member by member because assigning the whole object would overwrite the flags too. A new
// stored field must be added here as well.
void Mesaj::guncelle(const Mesaj& d)
{
    id = d.id;
    mesaj = d.mesaj;
    ikinciMetin = d.ikinciMetin;
    dosyaAd = d.dosyaAd;
    zamanUtc = d.zamanUtc;
    okunmaUtc = d.okunmaUtc;
    yon = d.yon;
}

bool Mesaj::isDosya() const { return dosyaAd && !dosyaAd->isEmpty(); }

// Looks only at the part after the last dot, ignoring case: "foto.v2.PNG" counts as an image. The
// file's content is not examined.
bool Mesaj::isResim() const
{
    if (!dosyaAd)
        return false;
    const QString uzanti = QFileInfo(*dosyaAd).suffix().toLower();
    return uzanti == QLatin1String("png") || uzanti == QLatin1String("jpg") || uzanti == QLatin1String("jpeg") ||
           uzanti == QLatin1String("bmp");
}

bool Mesaj::isDosyaMevcut() const { return GenelHiveServis::_mesajDosya().containsKey(id); }

void Mesaj::yaz(KutuYazici& y) const
{
    y.alan(0, id);
    y.alan(1, mesaj);
    y.alanYaDaYok(2, ikinciMetin);
    y.alanYaDaYok(3, dosyaAd);
    y.alan(4, zamanUtc);
    y.alan(5, okunmaUtc);
    // KutuDeger has no int alternative, so the value is widened here and narrowed again in oku.
    y.alan(6, int64_t(yon));
}

Mesaj Mesaj::oku(const KutuAlanlari& a)
{
    return Mesaj(a.tamsayi(0), a.metin(1), a.metinYaDaYok(2), a.metinYaDaYok(3), a.tamsayi(4), a.tamsayi(5),
                 int(a.tamsayi(6)));
}

void Silinen::yaz(KutuYazici& y) const
{
    y.alan(0, uid);
    y.alan(1, tablo);
    y.alan(2, zamanUtc);
}

Silinen Silinen::oku(const KutuAlanlari& a)
{
    // The defaults cover missing or absent fields; a field of another kind still throws.
    return Silinen(a.tamsayi(0, 0), a.metin(1, QString()), a.tamsayi(2, 0));
}

void Cihaz::yaz(KutuYazici& y) const
{
    y.alan(0, sifreliCihazNo);
    y.alanYaDaYok(1, cihazUid);
}

Cihaz Cihaz::oku(const KutuAlanlari& a) { return Cihaz(a.metin(0), a.metinYaDaYok(1)); }

void CihazWeb::yaz(KutuYazici& y) const { y.alan(0, deger); }

CihazWeb CihazWeb::oku(const KutuAlanlari& a) { return CihazWeb(a.metin(0)); }

void Kullanici::yaz(KutuYazici& y) const { y.alan(0, sifreliJson); }

Kullanici Kullanici::oku(const KutuAlanlari& a) { return Kullanici(a.metin(0)); }

namespace {
// Created on first use, so it is ready even for callers that run during static initialisation. It
// starts as an empty function, which getFromLocale tests before calling.
DilAyar::LocaleKaynagi& arayuzLocaleKaynagi()
{
    static DilAyar::LocaleKaynagi kaynak;
    return kaynak;
}
}

Locale DilAyar::getLocale() const
{
    return Locale(languageCode.isEmpty() ? QStringLiteral("en") : languageCode, scriptCode.value_or(QString()),
                  countryCode.value_or(QString()));
}

DilAyar DilAyar::getFromLocale(const std::optional<Locale>& locale)
{
    // The given locale wins, then the one from the source, then plain "en".
    std::optional<Locale> l = locale;
    if (!l && arayuzLocaleKaynagi())
        l = arayuzLocaleKaynagi()();
    if (!l)
        return DilAyar(QStringLiteral("en"));
    // Empty parts become absent ones, the reverse of value_or in getLocale: "zh", "Hant" and an
    // empty country give "zh", "Hant" and nothing. isDuzenlenmis stays unset.
    const auto varsa = [](const QString& s) { return s.isEmpty() ? std::nullopt : std::optional<QString>(s); };
    const QString dil = l->languageCode();
    return DilAyar(dil.isEmpty() ? QStringLiteral("en") : dil, varsa(l->scriptCode()), varsa(l->countryCode()));
}

// Replaces any earlier source; an empty function switches the fallback off. There is no locking
// here.
void DilAyar::setArayuzLocaleKaynagi(LocaleKaynagi kaynak) { arayuzLocaleKaynagi() = std::move(kaynak); }

void DilAyar::yaz(KutuYazici& y) const
{
    y.alan(0, languageCode);
    y.alanYaDaYok(1, scriptCode);
    y.alanYaDaYok(2, countryCode);
    y.alanYaDaYok(3, isDuzenlenmis);
}

DilAyar DilAyar::oku(const KutuAlanlari& a)
{
    return DilAyar(a.metin(0), a.metinYaDaYok(1), a.metinYaDaYok(2), a.mantiksalYaDaYok(3));
}

void Gosterim::yaz(KutuYazici& y) const
{
    y.alan(0, anahtar);
    y.alan(1, zamanUtc);
}

Gosterim Gosterim::oku(const KutuAlanlari& a) { return Gosterim(a.metin(0), a.tamsayi(1)); }

void RaporFont::yaz(KutuYazici& y) const
{
    y.alan(0, ad);
    y.alan(1, dosya);
}

RaporFont RaporFont::oku(const KutuAlanlari& a) { return RaporFont(a.metin(0), a.baytlar(1)); }

void MesajDosya::yaz(KutuYazici& y) const { y.alan(0, dosya); }

MesajDosya MesajDosya::oku(const KutuAlanlari& a) { return MesajDosya(a.baytlar(0)); }

// The result serves as a storage key, so changing its form would leave images already stored out
// of reach.
QString OgreticiResim::getHivId(const QString& dil, int64_t resimId) { return QString::number(resimId) + dil; }

void OgreticiResim::yaz(KutuYazici& y) const { y.alan(0, resim); }

OgreticiResim OgreticiResim::oku(const KutuAlanlari& a) { return OgreticiResim(a.baytlar(0)); }
