#pragma once

#include "arayuz/ayar/ayar_base.h"
#include "arayuz/io/dokuman/dokuman_data.h"
#include "arayuz/io/dokuman/dokuman_tema.h"
#include "arayuz/io/helper/dosya_data.h"
#include "arayuz/motor/gozlenebilir.h"
#include "arayuz/widget/rapor/grafik/grup_data.h"
#include "arayuz/widget/rapor/tablo/tablo_data.h"

#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <qcoro/qcorotask.h>

#include <vector>

// The view kind of a report screen: one page per kind; `secilmedi` until a report is loaded.
enum class GorunumType { secilmedi, tablo, tabloVeGrafik, ozel };
QString toString(GorunumType t);

// The output kind a file run asks a report to make by itself. CSV files are asked as `text`.
enum class RaporDosyaType { pdf, excel, text, grafik };
QString toString(RaporDosyaType t);

// Setting controls as the sheets show them, in order. The caller takes ownership.
using AyarWidgetListe = std::vector<QWidget*>;

// Base of every report: a settings group holding the framework settings (ids -1 to -24, the same
// meaning in every report) and three observed lists that setIcerik refills. Screens, views and
// the file run work on a report only through these members.
class RaporBase : public AyarBase {
public:
    RaporBase() = default;
    RaporBase(const RaporBase&) = delete;
    RaporBase& operator=(const RaporBase&) = delete;
    ~RaporBase() override = default;

    GozlenebilirListe<TabloData> tablolar;
    GozlenebilirListe<GrupData> grafikler;
    // Parts of the custom view kind; the report builds them, the view parents them.
    GozlenebilirListe<QPointer<QWidget>> ozelWidgetlar;

    // ---- what a report supplies
    virtual QString raporAd() const = 0;
    virtual GorunumType gorunumType() const = 0;
    virtual QString getRaporlananAd() const = 0;
    // The left and right headers of the framework's documents: the subject and the title unless
    // a report says otherwise.
    virtual QString headerSol() const { return getRaporlananAd(); }
    virtual QString headerSag() const { return raporAd(); }
    // The key of the report-viewed usage record; empty writes none.
    virtual QString logDetayliAd() const { return {}; }
    // Controls for the report's data settings; with `isDegisinceYenile` each reruns setIcerik
    // after storing its value.
    virtual AyarWidgetListe getDataAyarlari(bool isDegisinceYenile = false) = 0;
    // Shown only on the file settings screen.
    virtual AyarWidgetListe getOzelAyarlar() { return {}; }
    // Reads the settings, fetches the data and refills the three lists.
    virtual QCoro::Task<void> setIcerik() = 0;
    // The report's own files of one kind; a non-empty answer replaces the framework's files.
    virtual QCoro::Task<QList<DosyaData>> getStandartDosya(RaporDosyaType tur);

    // ---- capabilities
    virtual bool isExcelDestekli() const { return true; }
    virtual bool isTextDestekli() const { return true; }
    virtual bool isCsvDestekli() const { return true; }
    virtual bool isGrafikDestekli() const { return false; }
    virtual bool isGruplarIcinFarkliDosyaDestekli() const { return true; }
    virtual bool isTemaAyariDestekli() const { return true; }
    virtual bool isFontSizeAyariDestekli() const { return true; }
    virtual bool isSutunlariTabloyaSigdirDestekli() const { return false; }

    // ---- defaults a report may change
    virtual QString siralamaTuruVarsayilan() const { return QStringLiteral("2"); }
    virtual QString gizlencekListeVarsayilan() const { return QStringLiteral("1,2"); }
    virtual int yuzdeGorunumTypeVarsayilan() const { return 0; }
    virtual bool isSutunlariTabloyaSigdirVarsayilan() const { return false; }

    // ---- framework settings (setters store at once)
    int dokumanYonType() const;
    void setDokumanYonType(int v);
    int fontSizeType() const;
    void setFontSizeType(int v);
    int marginType() const;
    void setMarginType(int v);
    int dokumanTemaType() const;
    void setDokumanTemaType(int v);
    DokumanTema dokumanTema() const;
    bool isGruplarIcinFarkliDosya() const;
    void setIsGruplarIcinFarkliDosya(bool v);
    bool isDosyaAdiniDetaylandir() const;
    void setIsDosyaAdiniDetaylandir(bool v);
    bool isPdf() const;
    void setIsPdf(bool v);
    virtual bool isExcel() const;
    void setIsExcel(bool v);
    bool isText() const;
    void setIsText(bool v);
    bool isGrafik() const;
    void setIsGrafik(bool v);
    int grafikType() const;
    void setGrafikType(int v);
    bool isZip() const;
    void setIsZip(bool v);
    int gruplandirmaType() const;
    void setGruplandirmaType(int v);
    virtual bool isGruplandir() const;
    int negatifPuanType() const;
    void setNegatifPuanType(int v);
    bool isNegatifPuanSifirla() const;
    int siralamaYonType() const;
    void setSiralamaYonType(int v);
    bool isArtan() const;
    int dataType() const;
    void setDataType(int v);
    int yuzdeGorunumType() const;
    void setYuzdeGorunumType(int v);
    bool isYuzdeGoster() const;
    int ondalikliSayiBasamakAded() const;
    void setOndalikliSayiBasamakAded(int v);
    QString siralamaTuru() const;
    void setSiralamaTuru(const QString& v);
    bool isCsv() const;
    void setIsCsv(bool v);
    int raporGorunumType() const;
    void setRaporGorunumType(int v);
    bool isSutunlariTabloyaSigdir() const;
    void setIsSutunlariTabloyaSigdir(bool v);
    int gizlemeType() const;
    void setGizlemeType(int v);
    QString gizlenecekListe() const;
    void setGizlenecekListe(const QString& v);

    // ---- framework members
    // Look settings: orientation, margins, theme and font size where offered.
    AyarWidgetListe getGorunumAyarlari();
    // Output kinds; printing shows only the PDF switch and, where offered, the chart switches.
    AyarWidgetListe getDokumanAyarlari(bool isYazdir);
    // On-screen settings: the fit-columns switch where offered; a change recomputes the report.
    AyarWidgetListe getArayuzAyarlari();
    // The document record of the current state: tables as they stand now, the report font,
    // the general texts, text direction, theme, page settings and both headers.
    QCoro::Task<DokumanData> getDokumanData();
    // Number of chosen output kinds the report offers; zip and the file-name switches not counted.
    int getStandartDosyaTuruSecilenAded() const;
    virtual int secilenDosyaTuruSayisi() const { return getStandartDosyaTuruSecilenAded(); }
};
