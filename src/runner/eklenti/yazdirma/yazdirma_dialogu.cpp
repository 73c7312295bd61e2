#include "runner/eklenti/yazdirma/yazdirma_dialogu.h"

#include <QApplication>
#include <QCheckBox>
#include <QPageRanges>
#include <QPointer>
#include <QPrintDialog>
#include <QPrintEngine>
#include <QPrinter>
#include <QVBoxLayout>

#include <memory>

YazdirmaData SistemYazdirmaDialogu::secimiOku(QPrinter& yazici, const YazdirmaIstegi& istek, bool sigdir)
{
    YazdirmaData d;
    d.belgeAdi = istek.belgeAdi;
    if (yazici.outputFormat() == QPrinter::PdfFormat)
        d.dosyaYolu = yazici.outputFileName();
    else
        d.yazici = yazici.printerName();
    d.kopya = std::max(1, yazici.copyCount());
    if (yazici.printRange() == QPrinter::PageRange) {
        for (const QPageRanges::Range& r : yazici.pageRanges().toRangeList())
            d.sayfaAraliklari.append({std::max(1, r.from), std::min(istek.sayfaSayisi, r.to)});
    }
    switch (yazici.duplex()) {
    case QPrinter::DuplexLongSide:
    case QPrinter::DuplexAuto: d.yuz = YazdirmaData::Yuz::uzunKenar; break;
    case QPrinter::DuplexShortSide: d.yuz = YazdirmaData::Yuz::kisaKenar; break;
    case QPrinter::DuplexNone: break;
    }
    d.renkli = yazici.colorMode() == QPrinter::Color;
    d.sayfayaSigdir = sigdir;
    // The further choices of Qt's CUPS dialog (pages per sheet, banners, the driver's own options)
    // are kept on the print engine under this key, as name and value one after the other.
    const QStringList ek = yazici.printEngine()->property(QPrintEngine::PrintEnginePropertyKey(0xfe00)).toStringList();
    for (qsizetype i = 0; i + 1 < ek.size(); i += 2) {
        if (ek[i].isEmpty() || ek[i + 1].isEmpty())
            continue;
        d.sistemSecenekleri.append({ek[i].toUtf8(), ek[i + 1].toUtf8()});
        // A driver with a colour model takes the colour choice there, not in the dialog's own box.
        if (ek[i] == QLatin1String("ColorModel"))
            d.renkli = !ek[i + 1].contains(QLatin1String("gray"), Qt::CaseInsensitive) &&
                       !ek[i + 1].contains(QLatin1String("mono"), Qt::CaseInsensitive);
    }
    return d;
}

void SistemYazdirmaDialogu::ac(const YazdirmaIstegi& istek, std::function<void(std::optional<YazdirmaData>)> secildi)
{
    // The printer object is only the dialog's notebook: nothing is ever painted on it.
    auto yazici = std::make_shared<QPrinter>(QPrinter::ScreenResolution);
    yazici->setDocName(istek.belgeAdi);
    auto* dialog = new QPrintDialog(yazici.get(), QApplication::activeWindow());
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setMinMax(1, std::max(1, istek.sayfaSayisi));
    dialog->setOption(QAbstractPrintDialog::PrintToFile);
    dialog->setOption(QAbstractPrintDialog::PrintPageRange);
    dialog->setOption(QAbstractPrintDialog::PrintCurrentPage, false);
    dialog->setOption(QAbstractPrintDialog::PrintSelection, false);

    auto* sekme = new QWidget;
    sekme->setWindowTitle(istek.sigdirMetni);
    auto* sigdir = new QCheckBox(istek.sigdirMetni, sekme);
    sigdir->setObjectName(QStringLiteral("sayfayaSigdir"));
    sigdir->setAccessibleName(istek.sigdirMetni);
    auto* duzen = new QVBoxLayout(sekme);
    duzen->addWidget(sigdir);
    duzen->addStretch();
    dialog->setOptionTabs({sekme});

    QPointer<QCheckBox> sigdirKutusu(sigdir);
    QObject::connect(dialog, &QDialog::finished, dialog, [yazici, istek, sigdirKutusu, secildi](int sonuc) {
        if (sonuc != QDialog::Accepted)
            return secildi(std::nullopt);
        secildi(secimiOku(*yazici, istek, sigdirKutusu && sigdirKutusu->isChecked()));
    });
    dialog->open();
}
