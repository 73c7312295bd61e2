/*
 * Ties each report setting to a generic radio, switch or checkbox row by supplying its title, icon
 * and choices. The current value and the handler pass straight through the constructors to the
 * base row, so these classes keep no state. Choices are identified by their numbers and not by
 * their place in the list, which is why some lists are not in numeric order. Small helpers build
 * the lists that need sample texts or depend on what the caller offers, and a separate heading
 * widget titles a group of rows.
 */
#include "arayuz/widget/ayar/rapor/rapor_ayar_widgetlari.h"

#include "arayuz/ayar/dil/dil_genel.h"
#include "arayuz/motor/varlik_paketi.h"
#include "arayuz/io/helper/extension.h"
#include "arayuz/widget/ikonlar.h"
#include "arayuz/widget/tema.h"

#include <QHBoxLayout>
#include <QLabel>

namespace {
const DilGenel& dil() { return DilGenel::inst(); }

// Asset path under the asset folder, "assets/" dropped.
QIcon varlikIcon(const QString& ad)
{
    return QIcon(VarlikPaketi::kok() + QLatin1Char('/') + ad);
}

// Leading characters by code point, so that a pair of surrogates is never cut.
QString ilkKarakterler(const QString& metin, int n)
{
    int i = 0;
    // Counts characters in n while i moves through UTF-16 units. For a letter, an emoji and
    // another letter with n = 2, i goes 0, 1, 3, and the first three units are returned. A
    // surrogate without its partner counts as one character, and a text shorter than n comes back
    // whole.
    for (int sayac = 0; i < metin.size() && sayac < n; ++sayac)
        i += (metin.at(i).isHighSurrogate() && i + 1 < metin.size() && metin.at(i + 1).isLowSurrogate()) ? 2 : 1;
    return metin.left(i);
}

// Options for a switch row whose icon is a picture from the asset folder; everything but the icon
// keeps its default.
SwitchAyarSecenek resimli(const QString& ad)
{
    SwitchAyarSecenek s;
    s.icon = varlikIcon(ad);
    return s;
}
}

DokumanYonTypeWidget::DokumanYonTypeWidget(int deger, std::function<void(int)> f)
    : RadioListAyarWidget(deger, dil().dokumanYonu(), menuSecenekleri({{0, dil().dikey()}, {1, dil().yatay()}}), std::move(f),
                          {.icon = Ikonlar::yonIsareti()})
{
}

MarginTypeWidget::MarginTypeWidget(int deger, std::function<void(int)> f)
    : RadioListAyarWidget(deger, dil().kenarBosluk(),
                          menuSecenekleri({{0, dil().dar()}, {1, dil().normal()}, {2, dil().genis()}}), std::move(f),
                          {.icon = Ikonlar::tamEkran()})
{
}

DokumanTemaTypeWidget::DokumanTemaTypeWidget(int deger, std::function<void(int)> f)
    : RadioListAyarWidget(deger, dil().sitil(), menuSecenekleri({{1, dil().acikRenk()}, {0, dil().koyuRenk()}}),
                          std::move(f), {.icon = Ikonlar::renkDamlasi()})
{
}

// The numbers do not grow with the size: 0 is normal and stands third. Reordering the entries
// changes only the display, while renumbering them would change the meaning of values already
// stored.
DokumanFontSizeTypeWidget::DokumanFontSizeTypeWidget(int deger, std::function<void(int)> f)
    : RadioListAyarWidget(deger, dil().fontBoyutu(),
                          menuSecenekleri({{3, dil().cokKucuk()},
                                      {1, dil().kucuk()},
                                      {0, dil().normal()},
                                      {2, dil().buyuk()},
                                      {4, dil().cokBuyuk()}}),
                          std::move(f), {.icon = Ikonlar::buyukYazi()})
{
}

// The one radio row here that passes no row options, so it sets no icon of its own.
GrafikTypeWidget::GrafikTypeWidget(int deger, std::function<void(int)> f)
    : RadioListAyarWidget(deger, dil().grafikTuru(),
                          menuSecenekleri({{0, dil().cizgiGrafik()},
                                      {1, dil().alanGrafik()},
                                      {2, dil().sutunGrafik()},
                                      {3, dil().yigmaliSutumGrafik()},
                                      {4, dil().pastaGrafik()}}),
                          std::move(f))
{
}

// The format names Pdf, Excel, Csv and Zip are fixed texts, while the text, chart and picture rows
// take their titles from the language object.
PdfWidget::PdfWidget(bool d, std::function<void(bool)> f)
    : SwitchAyarWidget(d, QStringLiteral("Pdf"), std::move(f), resimli(QStringLiteral("_standart/svg/pdf.svg")))
{
}
ExcelWidget::ExcelWidget(bool d, std::function<void(bool)> f)
    : SwitchAyarWidget(d, QStringLiteral("Excel"), std::move(f), resimli(QStringLiteral("_standart/svg/excel.svg")))
{
}
TextWidget::TextWidget(bool d, std::function<void(bool)> f)
    : SwitchAyarWidget(d, dil().text(), std::move(f), resimli(QStringLiteral("_standart/images/txt.png")))
{
}
CsvWidget::CsvWidget(bool d, std::function<void(bool)> f)
    : SwitchAyarWidget(d, QStringLiteral("Csv"), std::move(f), resimli(QStringLiteral("_standart/images/csv.png")))
{
}
GrafikWidget::GrafikWidget(bool d, std::function<void(bool)> f)
    : SwitchAyarWidget(d, dil().grafik(), std::move(f), resimli(QStringLiteral("_standart/svg/grafik.svg")))
{
}
ZipWidget::ZipWidget(bool d, std::function<void(bool)> f)
    : SwitchAyarWidget(d, QStringLiteral("Zip"), std::move(f), resimli(QStringLiteral("_standart/svg/zip.svg")))
{
}
// Takes its icon from the shared icon set, unlike the other switch rows, which load a picture from
// the assets.
SutunlariTabloyaSigdirWidget::SutunlariTabloyaSigdirWidget(bool d, std::function<void(bool)> f)
    : SwitchAyarWidget(d, dil().sutunlariSigdir(), std::move(f), {.icon = Ikonlar::dikeyKaydirma()})
{
}

namespace DataType {
// These numbers are also the keys that dataTypeSecenekleri looks up, so a new kind has to be added
// in both places.
std::optional<QString> getAd(int deger)
{
    switch (deger) {
    case 0: return dil().adet();
    case 1: return dil().yuzde();
    case 2: return dil().ortalama();
    default: return std::nullopt;
    }
}
}

BaslikWidget::BaslikWidget(const QString& baslik, QWidget* ebeveyn) : QWidget(ebeveyn)
{
    auto* duzen = new QHBoxLayout(this);
    // The rows' margins plus their leading slot (24 px icon and 16 px gap).
    duzen->setContentsMargins(16 + 24 + 16, 12, 16, 4);
    _baslik = new QLabel(baslik, this);
    _baslik->setObjectName(QStringLiteral("ayarBolumBaslik"));
    // Font and palette are changed on copies and set back, because the label hands them out
    // read-only. A base size of 10 pt becomes 11.5 pt.
    QFont f = _baslik->font();
    f.setPointSizeF(f.pointSizeF() * 1.15);
    f.setWeight(QFont::Medium);
    _baslik->setFont(f);
    QPalette p = _baslik->palette();
    // The colour is read once, while the heading is built, and then stays in the label's own
    // palette.
    p.setColor(QPalette::WindowText, WidgetTema::ikincil());
    _baslik->setPalette(p);
    duzen->addWidget(_baslik, 1);
}

QString BaslikWidget::baslik() const
{
    // The label holds the only copy of the title, so what is returned is what is displayed.
    return _baslik->text();
}

GruplandirmaTypeWidget::GruplandirmaTypeWidget(int deger, std::function<void(int)> f)
    : RadioListAyarWidget(deger, dil().gruplandirma(),
                          menuSecenekleri({{0, dil().gruplandirmaYok()}, {1, dil().gruplandir()}}), std::move(f),
                          {.icon = Ikonlar::sembol(QStringLiteral("⊞"))})
{
}

// The choice is only reported to the handler; no score is changed here. 0 leaves negative scores
// as they are and 1 sets them to zero.
NegatifPuanWidget::NegatifPuanWidget(int deger, std::function<void(int)> f)
    : RadioListAyarWidget(deger, dil().negatifPuanlar(),
                          menuSecenekleri({{0, dil().olduguGibiBirak()}, {1, dil().sifiraEsitle()}}), std::move(f),
                          {.icon = Ikonlar::sembol(QStringLiteral("±"))})
{
}

namespace {
MenuElemanListe dataTypeSecenekleri(const std::map<int, bool>& sunulan)
{
    MenuElemanListe l;
    // The fixed sequence sets the display order, whatever the map holds. A missing key counts as
    // not offered, just like false, and keys other than 0 to 2 are ignored: {0: true, 1: false, 7:
    // true} lists the count alone, and an empty map gives an empty list.
    for (int deger : {0, 1, 2}) {
        const auto it = sunulan.find(deger);
        // The name can be dereferenced unchecked because getAd has one for each of the three
        // numbers in this loop.
        if (it != sunulan.end() && it->second)
            l.push_back(MenuEleman::yeni(deger, *DataType::getAd(deger)));
    }
    return l;
}

MenuElemanListe ondalikSecenekleri()
{
    // The index equals the number of decimals in the sample, so entry 2 is 86.12. Allowing more
    // digits needs both a further sample and a higher loop limit.
    static const char* const ornekler[] = {"86", "86.1", "86.12", "86.123", "86.1234"};
    MenuElemanListe l;
    for (int n = 0; n <= 4; ++n)
        l.push_back(MenuEleman::yeni(n, SayiExtension::toStringDil(n),
                                     StringExtension::toStringDil(QString::fromLatin1(ornekler[n]))));
    return l;
}

MenuElemanListe gizlemeSecenekleri()
{
    // One translated word serves as the sample for every level, so the subtitles differ only in
    // how much of it is masked.
    const QString aciklama = dil().aciklama();
    MenuElemanListe l;
    for (int n = 0; n <= 4; ++n)
        l.push_back(MenuEleman::yeni(n, SayiExtension::toStringDil(n), GizlemeTypeWidget::ornek(aciklama, n)));
    // No masking has the number -1 because 0 already means that everything is masked. Its subtitle
    // is the plain word, the same text ornek gives for a negative level.
    l.push_back(MenuEleman::yeni(-1, dil().gizlemeYok(), aciklama));
    return l;
}
}

DataTypeWidget::DataTypeWidget(int deger, std::function<void(int)> f, std::map<int, bool> sunulan)
    : RadioListAyarWidget(deger, dil().dataTuru(), dataTypeSecenekleri(sunulan), std::move(f),
                          {.icon = Ikonlar::sembol(QStringLiteral("#"))})
{
}

// The numbering runs against intuition: 0 shows the percent sign and 1 hides it, so the value must
// not be read as a yes/no flag.
YuzdeGorunumTypeWidget::YuzdeGorunumTypeWidget(int deger, std::function<void(int)> f)
    : RadioListAyarWidget(deger, dil().yuzdeSembolu(), menuSecenekleri({{0, dil().goster()}, {1, dil().gosterme()}}),
                          std::move(f), {.icon = Ikonlar::sembol(QStringLiteral("%"))})
{
}

OndalikliSayiBasamakAdedWidget::OndalikliSayiBasamakAdedWidget(int deger, std::function<void(int)> f)
    : RadioListAyarWidget(deger, dil().ondalikliSayiBasamakAdedi(), ondalikSecenekleri(), std::move(f),
                          {.icon = Ikonlar::sembol(QStringLiteral(".0"))})
{
}

RaporGorunumTypeWidget::RaporGorunumTypeWidget(int deger, std::function<void(int)> f)
    : RadioListAyarWidget(deger, dil().gorunum(), menuSecenekleri({{0, dil().basit()}, {1, dil().detayli()}}),
                          std::move(f), {.icon = Ikonlar::sembol(QStringLiteral("☰"))})
{
}

QString GizlemeTypeWidget::ornek(const QString& metin, int seviye)
{
    // A negative level means no masking, so the text is returned whole. This has to be settled
    // before the star count, which is meant for levels from 1 up.
    if (seviye < 0)
        return metin;
    // A fixed mask that does not depend on the text, so even an empty text gives four stars.
    if (seviye == 0)
        return QStringLiteral("****");
    // Level 1 keeps four stars like level 0; from there each kept character takes one star.
    const int yildiz = seviye == 1 ? 4 : 5 - seviye;
    // For "Deneme", levels 1 to 4 give "D****", "De***", "Den**" and "Dene*", five characters
    // each. The star count ignores the length of the text: "Al" at level 4 gives "Al*".
    return ilkKarakterler(metin, seviye) + QString(yildiz, QLatin1Char('*'));
}

GizlemeTypeWidget::GizlemeTypeWidget(int deger, std::function<void(int)> f)
    : RadioListAyarWidget(deger, dil().gizlemeTuru(), gizlemeSecenekleri(), std::move(f),
                          {.icon = Ikonlar::gozKapali()})
{
}

// 0 stands for the successful, 1 for the unsuccessful and 2 for all, so a value of 0 narrows the
// selection instead of leaving it open.
BasariliGorunumTypeWidget::BasariliGorunumTypeWidget(int deger, std::function<void(int)> f)
    : RadioListAyarWidget(deger, dil().durum(),
                          menuSecenekleri({{0, dil().basarili()}, {1, dil().basarisiz()}, {2, dil().tumu()}}),
                          std::move(f), {.icon = Ikonlar::onayDairesi()})
{
}

// The options come from the caller, unlike the radio rows with their built-in choices. The handler
// receives the whole joined text, not the single option that was toggled.
GizlenecekAlanlarWidget::GizlenecekAlanlarWidget(QString deger, std::vector<AdDeger> secenekler,
                                                 std::function<void(QString)> f)
    : CheckboxListAyarWidget(std::move(deger), std::move(secenekler), dil().gizlenecek(), std::move(f))
{
}

ResimWidget::ResimWidget(bool d, std::function<void(bool)> f)
    : SwitchAyarWidget(d, dil().resim(), std::move(f), resimli(QStringLiteral("_standart/svg/resim.svg")))
{
}
