#pragma once

#include "arayuz/io/dokuman/isolate/isolate_excel.h"
#include "arayuz/io/dokuman/isolate/isolate_pdf.h"
#include "arayuz/motor/gozlenebilir.h"
#include "arayuz/widget/rapor/base/rapor_base.h"

#include <QList>

#include <memory>
#include <utility>

// Writes a report's chosen outputs without showing the report. `yukleniyor` is the caller's busy
// flag: clearing it stops the run at its next checkpoint with no files.
class RaporServis {
public:
    // With workers of its own, stopped when the service goes.
    RaporServis(Gozlenebilir<bool>& yukleniyor, RaporBase& rapor);
    // With the workers of an owner that outlives the service (the report screen's controller).
    RaporServis(Gozlenebilir<bool>& yukleniyor, RaporBase& rapor, IsolatePdf& pdfIsci, IsolateExcel& excelIsci);
    ~RaporServis();
    RaporServis(const RaporServis&) = delete;
    RaporServis& operator=(const RaporServis&) = delete;

    RaporBase& rapor;
    Gozlenebilir<bool>& yukleniyor;

private:
    std::unique_ptr<IsolatePdf> _kendiPdf;
    std::unique_ptr<IsolateExcel> _kendiExcel;

public:
    IsolatePdf& pdfIsci;
    IsolateExcel& excelIsci;

    // Print mode of the current run: PDF and chart documents only, all in one file, no zip.
    bool isYazdir = false;

    // The whole run: the file settings screen, then, once confirmed, the files (possibly none).
    // Print mode is asked only by the report screen.
    QCoro::Task<QList<DosyaData>> _getDosyalar(bool isYazdir = false);
    // The run without print mode; its files, when there are any, go to the file list screen.
    QCoro::Task<void> kaydet();
    // The run without print mode; its files are written to a folder the user picks.
    QCoro::Task<void> paylas();
    // The run in print mode; its first file goes to the print dialog.
    QCoro::Task<void> yazdir();

    // The run once the file settings are confirmed: recompute, make every chosen kind in turn,
    // pack them when asked; the files, possibly none. Printing (isYazdir) makes only the PDF and
    // chart documents, one file each, and never packs them.
    // A failure on the way clears the busy flag, is logged and told, and gives no files.
    QCoro::Task<QList<DosyaData>> _dosyalariOlustur();

    QCoro::Task<QList<DosyaData>> _pdf(DokumanData data);
    QCoro::Task<QList<DosyaData>> _txt(DokumanData data);
    QCoro::Task<QList<DosyaData>> _csv(DokumanData data);
    QCoro::Task<QList<DosyaData>> _excel(DokumanData data);
    // The chart document: every chart group drawn and captured as an image at the charts'
    // aspect ratio, the images written into a PDF.
    QCoro::Task<QList<DosyaData>> _grafik(DokumanData data);

    // Name prefix: the report's subject and a blank when file names are detailed, else empty.
    static QString dosyaAdiOnEki(const RaporBase& rapor);
    // File name -> tables of that file, in order. Names are made safe for a file system; a name
    // met again gets " (2)", " (3)" … so that no table is lost to an earlier one.
    using DosyaTablolari = QList<std::pair<QString, QList<TabloData>>>;
    static DosyaTablolari dosyaTablolari(const RaporBase& rapor, bool isYazdir);
    // File name -> chart groups of that file, named and kept apart as the tables are.
    using DosyaGrafikleri = QList<std::pair<QString, QList<GrupData>>>;
    static DosyaGrafikleri dosyaGrafikleri(const RaporBase& rapor, bool isYazdir);

private:
    enum class Tur { pdf, text, csv, excel };
    QCoro::Task<QList<DosyaData>> _dosyalariYaz();
    QCoro::Task<QList<DosyaData>> _adim(Tur tur, DokumanData data);
};
