#include "arayuz/widget/ayar/rapor/rapor_ayar_widgetlari.h"

#include "arayuz/ayar/dil/dil_genel.h"
#include "arayuz/motor/varlik_paketi.h"
#include "arayuz/widget/ikonlar.h"

namespace {
const DilGenel& dil() { return DilGenel::inst(); }

MenuElemanListe secenekler(std::initializer_list<std::pair<int, QString>> liste)
{
    MenuElemanListe l;
    for (const auto& [deger, baslik] : liste)
        l.push_back(MenuEleman::yeni(deger, baslik));
    return l;
}

// Asset path under the asset folder, "assets/" dropped.
QIcon varlikIcon(const QString& ad)
{
    return QIcon(VarlikPaketi::kok() + QLatin1Char('/') + ad);
}

SwitchAyarSecenek resimli(const QString& ad)
{
    SwitchAyarSecenek s;
    s.icon = varlikIcon(ad);
    return s;
}
}

DokumanYonTypeWidget::DokumanYonTypeWidget(int deger, std::function<void(int)> f)
    : RadioListAyarWidget(deger, dil().dokumanYonu(), secenekler({{0, dil().dikey()}, {1, dil().yatay()}}), std::move(f),
                          {.icon = Ikonlar::yonIsareti()})
{
}

MarginTypeWidget::MarginTypeWidget(int deger, std::function<void(int)> f)
    : RadioListAyarWidget(deger, dil().kenarBosluk(),
                          secenekler({{0, dil().dar()}, {1, dil().normal()}, {2, dil().genis()}}), std::move(f),
                          {.icon = Ikonlar::tamEkran()})
{
}

DokumanTemaTypeWidget::DokumanTemaTypeWidget(int deger, std::function<void(int)> f)
    : RadioListAyarWidget(deger, dil().sitil(), secenekler({{1, dil().acikRenk()}, {0, dil().koyuRenk()}}),
                          std::move(f), {.icon = Ikonlar::renkDamlasi()})
{
}

DokumanFontSizeTypeWidget::DokumanFontSizeTypeWidget(int deger, std::function<void(int)> f)
    : RadioListAyarWidget(deger, dil().fontBoyutu(),
                          secenekler({{3, dil().cokKucuk()},
                                      {1, dil().kucuk()},
                                      {0, dil().normal()},
                                      {2, dil().buyuk()},
                                      {4, dil().cokBuyuk()}}),
                          std::move(f), {.icon = Ikonlar::buyukYazi()})
{
}

GrafikTypeWidget::GrafikTypeWidget(int deger, std::function<void(int)> f)
    : RadioListAyarWidget(deger, dil().grafikTuru(),
                          secenekler({{0, dil().cizgiGrafik()},
                                      {1, dil().alanGrafik()},
                                      {2, dil().sutunGrafik()},
                                      {3, dil().yigmaliSutumGrafik()},
                                      {4, dil().pastaGrafik()}}),
                          std::move(f))
{
}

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
SutunlariTabloyaSigdirWidget::SutunlariTabloyaSigdirWidget(bool d, std::function<void(bool)> f)
    : SwitchAyarWidget(d, dil().sutunlariSigdir(), std::move(f), {.icon = Ikonlar::dikeyKaydirma()})
{
}
