#include "runner/eklenti/yazdirma/yazdirma_dialogu.h"

#include "arayuz/motor/pencere_odagi.h"

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QMessageBox>
#include <QPageRanges>
#include <QPointer>
#include <QPrintDialog>
#include <QPrintEngine>
#include <QPrinter>
#include <QRadioButton>
#include <QRegularExpression>
#include <QVBoxLayout>

#include <memory>

namespace {

// Qt 6.4's dialog judges the "Pages" field by the printer object before it has copied the field
// there, and so refuses every range typed ("does not follow the correct syntax"). The field is
// read here first and its ranges put on the printer; then the dialog's own check finds them.
class SayfaOkuyanDialog : public QPrintDialog {
public:
    SayfaOkuyanDialog(QPrinter* yazici, QWidget* ebeveyn, YazdirmaIstegi istek)
        : QPrintDialog(yazici, ebeveyn), _istek(std::move(istek))
    {
    }

    void accept() override
    {
        auto* secim = findChild<QRadioButton*>(QStringLiteral("pagesRadioButton"));
        auto* alan = findChild<QLineEdit*>(QStringLiteral("pagesLineEdit"));
        if (secim && alan && secim->isChecked()) {
            const auto araliklar = SistemYazdirmaDialogu::sayfalariOku(alan->text());
            if (!araliklar)
                return uyar(alan, _istek.aralikHatasi);
            QPageRanges sayfalar;
            for (const auto& [ilk, son] : *araliklar) {
                if (ilk < 1 || son > _istek.sayfaSayisi)
                    return uyar(alan, _istek.aralikDisi + QStringLiteral(" 1-") + QString::number(_istek.sayfaSayisi));
                sayfalar.addRange(ilk, son);
            }
            printer()->setPrintRange(QPrinter::PageRange);
            printer()->setPageRanges(sayfalar);
        }
        QPrintDialog::accept();
    }

private:
    void uyar(QLineEdit* alan, const QString& metin)
    {
        QMessageBox::warning(this, windowTitle(), metin.isEmpty() ? alan->text() : metin);
        alan->setFocus(Qt::OtherFocusReason);
        alan->selectAll();
    }

    YazdirmaIstegi _istek;
};

}

std::optional<QList<QPair<int, int>>> SistemYazdirmaDialogu::sayfalariOku(const QString& metin)
{
    static const QRegularExpression parca(QStringLiteral("^\\s*([0-9]{1,6})\\s*(?:-\\s*([0-9]{1,6})\\s*)?$"));
    // Digits of any script count as the digits they are (٣ is 3).
    QString latin = metin;
    for (QChar& c : latin)
        if (c.digitValue() >= 0)
            c = QChar(u'0' + c.digitValue());
    QList<QPair<int, int>> l;
    for (const QString& p : latin.split(QLatin1Char(','))) {
        const QRegularExpressionMatch m = parca.match(p);
        if (!m.hasMatch())
            return std::nullopt;
        const int ilk = m.captured(1).toInt();
        const int son = m.captured(2).isEmpty() ? ilk : m.captured(2).toInt();
        if (son < ilk)
            return std::nullopt;
        l.append({ilk, son});
    }
    return l;
}

YazdirmaData SistemYazdirmaDialogu::secimiOku(QPrinter& yazici, const YazdirmaIstegi& istek, bool sigdir)
{
    YazdirmaData d;
    d.belgeAdi = istek.belgeAdi;
    if (yazici.outputFormat() == QPrinter::PdfFormat)
        d.dosyaYolu = yazici.outputFileName();
    else
        d.yazici = yazici.printerName();
    d.kopya = std::max(1, yazici.copyCount());
    d.harmanla = yazici.collateCopies();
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
    const PencereOdagi odak;
    auto* dialog = new SayfaOkuyanDialog(yazici.get(), odak.ust(), istek);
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
    QObject::connect(dialog, &QDialog::finished, dialog,
                     [yazici, istek, sigdirKutusu, secildi, odak](int sonuc) {
        odak.geriVer();
        if (sonuc != QDialog::Accepted)
            return secildi(std::nullopt);
        secildi(secimiOku(*yazici, istek, sigdirKutusu && sigdirKutusu->isChecked()));
    });
    dialog->open();
}
