/*
 * Builds the option lists of the application's own report setting rows and hands each to a
 * framework radio row through the base constructor. The helpers in the unnamed namespace turn
 * offered keys, booklet letters or letter counts into menu entries; the constructors add title,
 * icon, current value and handler. Texts are read from the language objects while a row is being
 * built. The value given to an entry is what a stored setting means, so renumbering entries
 * changes the meaning of settings already saved.
 */
#include "morvena/view/rapor/_helper/morvena_rapor_ayar_widgetlari.h"

#include "arayuz/ayar/dil/dil_genel.h"
#include "arayuz/io/helper/extension.h"
#include "arayuz/widget/ikonlar.h"
#include "morvena/core/dil.h"

namespace {
const DilGenel& genel() { return DilGenel::inst(); }
const Dil& uyg() { return Dil::inst(); }

// Text split into characters, a pair of surrogates counting as one.
QStringList karakterler(const QString& metin)
{
    QStringList l;
    for (int i = 0; i < metin.size();) {
        // The size test comes before the look at the next unit, so a high surrogate at the very
        // end counts as one character instead of reading past the text. A plain letter followed by
        // one surrogate pair has size 3 and gives two entries.
        const int boy = (metin.at(i).isHighSurrogate() && i + 1 < metin.size() && metin.at(i + 1).isLowSurrogate()) ? 2 : 1;
        l << metin.mid(i, boy);
        i += boy;
    }
    return l;
}

// Cutting by characters keeps a surrogate pair whole. A text shorter than `n` comes back complete,
// as `mid` stops at the end of the list.
QString ilkKarakterler(const QString& metin, int n)
{
    return karakterler(metin).mid(0, n).join(QString());
}

bool sunuluyor(const auto& harita, const auto& anahtar)
{
    // A key missing from the map counts as not offered, the same as one marked false.
    const auto it = harita.find(anahtar);
    return it != harita.end() && it->second;
}

MenuElemanListe siralamaSecenekleri(const std::map<QString, bool>& sunulan, const QStringList& ekstra)
{
    // The order here is the order on screen, whatever the map's own order: net, key "6", stands
    // before average, key "4".
    const std::pair<QString, QString> standart[] = {
        {SiralamaTuru::ad, genel().ad()},         {SiralamaTuru::numara, genel().numara()},
        {SiralamaTuru::puan, genel().puan()},     {SiralamaTuru::net, genel().net()},
        {SiralamaTuru::ortalama, genel().ortalama()}, {SiralamaTuru::tarih, genel().tarih()},
    };
    MenuElemanListe l;
    for (const auto& [anahtar, baslik] : standart)
        if (sunuluyor(sunulan, anahtar))
            l.push_back(MenuEleman::yeni(anahtar, baslik));
    for (const QString& e : ekstra)
        l.push_back(MenuEleman::yeni(e, e));
    return l;
}

MenuElemanListe gruplandirmaSecenekleri(const std::map<int, bool>& sunulan)
{
    const std::pair<int, QString> hepsi[] = {
        {0, genel().gruplandirmaYok()},
        {1, genel().itemBazli(uyg().sinif())},
        {2, genel().itemBazli(genel().ogrenci())},
    };
    MenuElemanListe l;
    for (const auto& [deger, baslik] : hepsi)
        if (sunuluyor(sunulan, deger))
            l.push_back(MenuEleman::yeni(deger, baslik));
    return l;
}

MenuElemanListe kitapcikSecenekleri(const QString& harfler)
{
    MenuElemanListe l{MenuEleman::yeni(-1, genel().tumu())};
    // For the letters ABC the values are -1 for all, then 0 for A, 1 for B and 2 for C. Empty
    // `harfler` leaves just the entry for all.
    int i = 0;
    for (const QString& harf : karakterler(harfler))
        l.push_back(MenuEleman::yeni(i++, harf));
    return l;
}

MenuElemanListe harfSayisiSecenekleri()
{
    const QString ders = uyg().matematikDers();
    MenuElemanListe l;
    for (int n = 1; n <= 6; ++n)
        l.push_back(MenuEleman::yeni(n, SayiExtension::toStringDil(n), ilkKarakterler(ders, n)));
    // The last argument is a sample: the mathematics course name cut to `n` characters above,
    // whole here.
    l.push_back(MenuEleman::yeni(-1, genel().sinirlamaYok(), ders));
    return l;
}
}

SiralamaWidget::SiralamaWidget(QString deger, std::function<void(QString)> f, std::map<QString, bool> sunulan,
                               QStringList ekstra)
    : RadioStringListAyarWidget(std::move(deger), genel().siralama(), siralamaSecenekleri(sunulan, ekstra),
                                std::move(f), Ikonlar::harfSiralama())
{
}

OzelGruplandirmaWidget::OzelGruplandirmaWidget(int deger, std::function<void(int)> f, std::map<int, bool> sunulan)
    : RadioListAyarWidget(deger, genel().gruplandirma(), gruplandirmaSecenekleri(sunulan), std::move(f),
                          {.icon = Ikonlar::sembol(QStringLiteral("⊞"))})
{
}

KitapcikTuruWidget::KitapcikTuruWidget(int deger, const QString& harfler, std::function<void(int)> f)
    : RadioListAyarWidget(deger, uyg().kitapcikTuru(), kitapcikSecenekleri(harfler), std::move(f),
                          {.icon = Ikonlar::sembol(QStringLiteral("A"))})
{
}

HarfSayisiWidget::HarfSayisiWidget(int deger, const QString& etiket, std::function<void(int)> f)
    : RadioListAyarWidget(deger, genel().itemHarfSayisi(etiket), harfSayisiSecenekleri(), std::move(f),
                          {.icon = Ikonlar::buyukYazi()})
{
}

SinavAdiGorunumWidget::SinavAdiGorunumWidget(int deger, std::function<void(int)> f)
    : RadioListAyarWidget(deger, uyg().sinavAdlari(),
                          MenuElemanListe{MenuEleman::yeni(0, genel().gosterme()),
                                          MenuEleman::yeni(1, uyg().grupSonundaGoster()),
                                          MenuEleman::yeni(2, uyg().sayfaSonundaGoster())},
                          std::move(f), {.icon = Ikonlar::mesaj()})
{
}
