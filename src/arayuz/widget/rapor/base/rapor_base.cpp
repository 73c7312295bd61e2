/*
 * Implements the part of a report that is the same for all reports: typed access to the stored
 * framework settings, the controls that edit them, and the document record the file writers work
 * from. Getters and setters go through the settings group of AyarBase, so a control's callback
 * stores its value at once and the next read sees it. Derived reports steer the result through
 * virtual capabilities and defaults, which are asked anew at each use. The controls call back into
 * the report, so it must live at least as long as they do.
 */
#include "arayuz/widget/rapor/base/rapor_base.h"

#include "arayuz/ayar/dil/dil_genel.h"
#include "arayuz/ayar/genel_ayar.h"
#include "arayuz/widget/ayar/rapor/rapor_ayar_widgetlari.h"
#include "arayuz/widget/rapor/font/font_ayar_widget.h"
#include "arayuz/widget/rapor/font/font_servis.h"

#include <QDebug>

namespace {
// Framework setting ids, stored in the report's own group.
enum : int64_t {
    // These numbers are the keys under which values are stored. Renumbering one would attach
    // values already saved to a different setting, so a new setting takes a number not used yet.
    idDokumanYon = -1,
    idFontSize = -2,
    idMargin = -3,
    idTema = -4,
    idGruplarIcinFarkliDosya = -5,
    idDosyaAdiniDetaylandir = -6,
    idPdf = -7,
    idExcel = -8,
    idText = -9,
    idGrafik = -10,
    idGrafikType = -11,
    idZip = -12,
    idGruplandirma = -13,
    idNegatifPuan = -14,
    idSiralamaYon = -15,
    idDataType = -16,
    idYuzdeGorunum = -17,
    idOndalik = -18,
    idSiralamaTuru = -19,
    idCsv = -20,
    idRaporGorunum = -21,
    idSutunSigdir = -22,
    idGizlemeType = -23,
    idGizlenecekListe = -24,
};
}

QString toString(GorunumType t)
{
    switch (t) {
    case GorunumType::secilmedi: return QStringLiteral("GorunumType.secilmedi");
    case GorunumType::tablo: return QStringLiteral("GorunumType.tablo");
    case GorunumType::tabloVeGrafik: return QStringLiteral("GorunumType.tabloVeGrafik");
    case GorunumType::ozel: return QStringLiteral("GorunumType.ozel");
    }
    // Reached only by a value outside the enumerators. Leaving out a default label lets the
    // compiler warn when a new enumerator has no case.
    return {};
}

QString toString(RaporDosyaType t)
{
    switch (t) {
    case RaporDosyaType::pdf: return QStringLiteral("RaporDosyaType.pdf");
    case RaporDosyaType::excel: return QStringLiteral("RaporDosyaType.excel");
    case RaporDosyaType::text: return QStringLiteral("RaporDosyaType.text");
    case RaporDosyaType::grafik: return QStringLiteral("RaporDosyaType.grafik");
    }
    return {};
}

// The empty answer means the report has no files of its own for this kind, and the file run goes
// on with the framework's writer.
QCoro::Task<QList<DosyaData>> RaporBase::getStandartDosya(RaporDosyaType)
{
    co_return QList<DosyaData>{};
}

// Makes a getter and setter pair for one id: the line with idMargin gives marginType(), which
// reads with 1 as its default, and setMarginType(v), which stores v. The default is evaluated
// inside the getter at each call, so a virtual one such as yuzdeGorunumTypeVarsayilan() is
// answered by the derived report. Values are not range-checked here.
#define INT_AYAR(getter, setter, id, varsayilan)                                                                      \
    int RaporBase::getter() const { return static_cast<int>(getAyarInt(id, varsayilan)); }                            \
    void RaporBase::setter(int v) { setAyarInt(id, v); }
#define BOOL_AYAR(getter, setter, id, varsayilan)                                                                     \
    bool RaporBase::getter() const { return getAyarBool(id, varsayilan); }                                            \
    void RaporBase::setter(bool v) { setAyarBool(id, v); }

// A pair here needs its declarations in the header and an id of its own. Changing a default also
// changes what existing reports show wherever no value was stored.
INT_AYAR(dokumanYonType, setDokumanYonType, idDokumanYon, 0)
INT_AYAR(fontSizeType, setFontSizeType, idFontSize, 0)
INT_AYAR(marginType, setMarginType, idMargin, 1)
INT_AYAR(dokumanTemaType, setDokumanTemaType, idTema, 0)
BOOL_AYAR(isGruplarIcinFarkliDosya, setIsGruplarIcinFarkliDosya, idGruplarIcinFarkliDosya, false)
BOOL_AYAR(isDosyaAdiniDetaylandir, setIsDosyaAdiniDetaylandir, idDosyaAdiniDetaylandir, false)
BOOL_AYAR(isPdf, setIsPdf, idPdf, true)
BOOL_AYAR(isExcel, setIsExcel, idExcel, true)
BOOL_AYAR(isText, setIsText, idText, false)
BOOL_AYAR(isGrafik, setIsGrafik, idGrafik, false)
INT_AYAR(grafikType, setGrafikType, idGrafikType, 1)
BOOL_AYAR(isZip, setIsZip, idZip, false)
INT_AYAR(gruplandirmaType, setGruplandirmaType, idGruplandirma, 1)
INT_AYAR(negatifPuanType, setNegatifPuanType, idNegatifPuan, 1)
INT_AYAR(siralamaYonType, setSiralamaYonType, idSiralamaYon, 0)
INT_AYAR(dataType, setDataType, idDataType, 0)
INT_AYAR(yuzdeGorunumType, setYuzdeGorunumType, idYuzdeGorunum, yuzdeGorunumTypeVarsayilan())
INT_AYAR(ondalikliSayiBasamakAded, setOndalikliSayiBasamakAded, idOndalik, 1)
BOOL_AYAR(isCsv, setIsCsv, idCsv, false)
INT_AYAR(raporGorunumType, setRaporGorunumType, idRaporGorunum, 1)
BOOL_AYAR(isSutunlariTabloyaSigdir, setIsSutunlariTabloyaSigdir, idSutunSigdir, isSutunlariTabloyaSigdirVarsayilan())
INT_AYAR(gizlemeType, setGizlemeType, idGizlemeType, -1)

#undef INT_AYAR
#undef BOOL_AYAR

QString RaporBase::siralamaTuru() const { return getAyarString(idSiralamaTuru, siralamaTuruVarsayilan()); }
void RaporBase::setSiralamaTuru(const QString& v) { setAyarString(idSiralamaTuru, v); }
// The list is kept as one comma-separated text, "1,2" unless the report names another default;
// splitting it is left to the reader of the setting.
QString RaporBase::gizlenecekListe() const { return getAyarString(idGizlenecekListe, gizlencekListeVarsayilan()); }
void RaporBase::setGizlenecekListe(const QString& v) { setAyarString(idGizlenecekListe, v); }

// Only 0, the default, selects koyu; any other stored number selects acik.
DokumanTema RaporBase::dokumanTema() const
{
    return dokumanTemaType() != 0 ? DokumanTema::acik() : DokumanTema::koyu();
}

// These read numeric settings as yes or no, and the number meaning yes differs: 1 for grouping and
// negative points, 0 for ascending order and percentages. With nothing stored and no override, all
// four are true.
bool RaporBase::isGruplandir() const { return gruplandirmaType() == 1; }
bool RaporBase::isNegatifPuanSifirla() const { return negatifPuanType() == 1; }
bool RaporBase::isArtan() const { return siralamaYonType() == 0; }
bool RaporBase::isYuzdeGoster() const { return yuzdeGorunumType() == 0; }

// A stored switch counts only if the report also offers that kind, because a switch may be on by
// default for a kind the report lacks. PDF has no such test. With nothing stored and the base
// capabilities the answer is 2, PDF and Excel; a report without Excel support gets 1.
int RaporBase::getStandartDosyaTuruSecilenAded() const
{
    int aded = isPdf() ? 1 : 0;
    if (isExcelDestekli() && isExcel())
        ++aded;
    if (isTextDestekli() && isText())
        ++aded;
    if (isCsvDestekli() && isCsv())
        ++aded;
    if (isGrafikDestekli() && isGrafik())
        ++aded;
    return aded;
}

QCoro::Task<DokumanData> RaporBase::getDokumanData()
{
    // Everything read from this report is taken before the font is awaited, so a record asked
    // for while setIcerik runs holds the tables as they stood when it was asked for.
    DokumanData::Secenekler secenekler;
    // Copies the list into the record, so a later refill of tablolar does not replace the tables
    // held here.
    secenekler.tablolar = QList<TabloData>(tablolar.liste().begin(), tablolar.liste().end());
    secenekler.headerSag = headerSag();
    secenekler.headerSol = headerSol();
    const int fontSize = fontSizeType();
    const int yon = dokumanYonType();
    const int margin = marginType();
    const DokumanTema tema = dokumanTema();
    const bool isRtl = GenelAyar::inst().isRtl();

    auto fontGorev = FontServis::getByteData();
    // The font may be missing; the empty optional is passed on to the record and does not end the
    // call here.
    std::optional<QByteArray> font = co_await fontGorev;
    DokumanData data(DilGenel::inst(), fontSize, yon, std::move(font), isRtl, margin, tema, std::move(secenekler));
    co_return data;
}

// Each call makes new controls showing the values of that moment. They do not follow later changes
// to the settings, so a reopened sheet needs a fresh call.
AyarWidgetListe RaporBase::getGorunumAyarlari()
{
    AyarWidgetListe l;
    l.push_back(new DokumanYonTypeWidget(dokumanYonType(), [this](int v) { setDokumanYonType(v); }));
    l.push_back(new MarginTypeWidget(marginType(), [this](int v) { setMarginType(v); }));
    if (isTemaAyariDestekli())
        l.push_back(new DokumanTemaTypeWidget(dokumanTemaType(), [this](int v) { setDokumanTemaType(v); }));
    if (isFontSizeAyariDestekli())
        l.push_back(new DokumanFontSizeTypeWidget(fontSizeType(), [this](int v) { setFontSizeType(v); }));
    l.push_back(new FontAyarWidget);
    return l;
}

// The order of the pushes is the order on the screen, which is why the print test appears twice:
// the chart rows belong between the file kinds and the zip row. With the base capabilities a
// normal run gets seven rows, from PDF to the separate-files switch, and a print gets the PDF row
// alone.
AyarWidgetListe RaporBase::getDokumanAyarlari(bool isYazdir)
{
    AyarWidgetListe l;
    l.push_back(new PdfWidget(isPdf(), [this](bool v) { setIsPdf(v); }));
    if (!isYazdir) {
        if (isExcelDestekli())
            l.push_back(new ExcelWidget(isExcel(), [this](bool v) { setIsExcel(v); }));
        if (isTextDestekli())
            l.push_back(new TextWidget(isText(), [this](bool v) { setIsText(v); }));
        if (isCsvDestekli())
            l.push_back(new CsvWidget(isCsv(), [this](bool v) { setIsCsv(v); }));
    }
    if (isGrafikDestekli()) {
        l.push_back(new GrafikWidget(isGrafik(), [this](bool v) { setIsGrafik(v); }));
        l.push_back(new GrafikTypeWidget(grafikType(), [this](int v) { setGrafikType(v); }));
    }
    if (!isYazdir) {
        const DilGenel& dil = DilGenel::inst();
        l.push_back(new ZipWidget(isZip(), [this](bool v) { setIsZip(v); }));
        l.push_back(new SwitchAyarWidget(isDosyaAdiniDetaylandir(), dil.dosyaAdiniDetaylandir(),
                                         [this](bool v) { setIsDosyaAdiniDetaylandir(v); }));
        if (isGruplarIcinFarkliDosyaDestekli())
            l.push_back(new SwitchAyarWidget(isGruplarIcinFarkliDosya(), dil.gruplarIcinFarkliDosyaOlustur(),
                                             [this](bool v) { setIsGruplarIcinFarkliDosya(v); }));
    }
    return l;
}

AyarWidgetListe RaporBase::getArayuzAyarlari()
{
    AyarWidgetListe l;
    if (isSutunlariTabloyaSigdirDestekli())
        l.push_back(new SutunlariTabloyaSigdirWidget(isSutunlariTabloyaSigdir(), [this](bool v) {
            // The value is stored before the content is rebuilt, because setIcerik reads the
            // settings.
            setIsSutunlariTabloyaSigdir(v);
            // The task is started and not awaited, as a control's callback cannot wait; the lists
            // update their observers when the new content arrives.
            auto gorev = setIcerik();
            Q_UNUSED(gorev);
        }));
    return l;
}
