/*
 * Carries out one file run for a report: opens the file settings screen, waits for confirmation,
 * refills the content, then lets the writers turn one document record into files. A report may
 * supply its own files for a kind, which then replace the framework's. The yukleniyor flag is
 * shared with the screen and serves both as busy sign and as stop signal between writers. The
 * save, share and print entries differ only in where they hand the finished list, and an empty
 * list ends them.
 */
#include "arayuz/widget/rapor/base/rapor_servis.h"

#include "arayuz/ayar/dil/dil_genel.h"
#include "arayuz/io/dokuman/text/text_olusturucu.h"
#include "arayuz/io/helper/bildirim.h"
#include "arayuz/io/helper/file_helper.h"
#include "arayuz/io/helper/log_helper.h"
#include "arayuz/io/helper/resim_helper.h"
#include "arayuz/io/helper/ses_helper.h"
#include "arayuz/io/servis/servis_bildirim.h"
#include "arayuz/motor/navigasyon.h"
#include "arayuz/widget/dosya/dosya_controller.h"
#include "arayuz/widget/rapor/base/rapor_ayar_controller_argument.h"
#include "arayuz/widget/rapor/grafik/grafik.h"

#include <QSet>

#include <exception>

// Makes its own workers and binds the references to them. Members are initialised in the order of
// their declaration, not of this list, so the two owning pointers have to be declared before
// pdfIsci and excelIsci.
RaporServis::RaporServis(Gozlenebilir<bool>& y, RaporBase& r)
    : rapor(r), yukleniyor(y), _kendiPdf(std::make_unique<IsolatePdf>()),
      _kendiExcel(std::make_unique<IsolateExcel>()), pdfIsci(*_kendiPdf), excelIsci(*_kendiExcel)
{
}

// Borrows the caller's workers. The owning pointers stay null, which is how the destructor knows
// to leave these running; the caller keeps them alive for the whole run.
RaporServis::RaporServis(Gozlenebilir<bool>& y, RaporBase& r, IsolatePdf& pdf, IsolateExcel& excel)
    : rapor(r), yukleniyor(y), pdfIsci(pdf), excelIsci(excel)
{
}

RaporServis::~RaporServis()
{
    if (_kendiPdf)
        _kendiPdf->kill();
    if (_kendiExcel)
        _kendiExcel->kill();
}

// Ends in a space when it is not empty, so callers can join it without a test: the subject "5A"
// gives "5A " with the switch on and nothing with it off.
QString RaporServis::dosyaAdiOnEki(const RaporBase& rapor)
{
    return rapor.isDosyaAdiniDetaylandir() ? rapor.getRaporlananAd() + QLatin1Char(' ') : QString();
}

RaporServis::DosyaGrafikleri RaporServis::dosyaGrafikleri(const RaporBase& rapor, bool isYazdir)
{
    const QString p = dosyaAdiOnEki(rapor);
    const QString a = rapor.raporAd();
    const QString g = DilGenel::inst().grafik();
    DosyaGrafikleri sonuc;
    const auto& gruplar = rapor.grafikler.liste();
    // Separate files need the switch and grouping together, and a print never splits. For report R
    // with groups A and B the names are built from "A R" and "B R" followed by the chart word;
    // otherwise a single file holds both groups.
    if (!isYazdir && rapor.isGruplarIcinFarkliDosya() && rapor.isGruplandir()) {
        // Lives across the loop so that ayriAd knows the names already given, as two groups may
        // share a title.
        QSet<QString> kullanilan;
        for (const GrupData& grup : gruplar)
            sonuc.append({FileHelper::ayriAd(kullanilan, p + grup.baslik + QLatin1Char(' ') + a + QLatin1Char(' ') + g),
                          QList<GrupData>{grup}});
    } else {
        sonuc.append({FileHelper::guvenliAd(p + a + QLatin1Char(' ') + g),
                      QList<GrupData>(gruplar.begin(), gruplar.end())});
    }
    return sonuc;
}

// Follows the same rule as dosyaGrafikleri, with table titles in place of group titles. An empty
// table list still gives one entry with no tables in the joined case, so _adim checks for tables
// before it calls this.
RaporServis::DosyaTablolari RaporServis::dosyaTablolari(const RaporBase& rapor, bool isYazdir)
{
    const QString p = dosyaAdiOnEki(rapor);
    const QString a = rapor.raporAd();
    DosyaTablolari sonuc;
    const auto& tablolar = rapor.tablolar.liste();
    if (!isYazdir && rapor.isGruplarIcinFarkliDosya() && rapor.isGruplandir()) {
        QSet<QString> kullanilan;
        for (const TabloData& t : tablolar)
            sonuc.append({FileHelper::ayriAd(kullanilan, p + t.getBaslik() + QLatin1Char(' ') + a), QList<TabloData>{t}});
    } else {
        sonuc.append({FileHelper::guvenliAd(p + a), QList<TabloData>(tablolar.begin(), tablolar.end())});
    }
    return sonuc;
}

QCoro::Task<QList<DosyaData>> RaporServis::_adim(Tur tur, DokumanData data)
{
    // RaporDosyaType has no value for CSV, so that step asks as text.
    const RaporDosyaType sorulan = tur == Tur::pdf     ? RaporDosyaType::pdf
                                   : tur == Tur::excel ? RaporDosyaType::excel
                                                       : RaporDosyaType::text;
    // The report is asked before its switches and the print mode are looked at. An override that
    // returns files therefore decides about these by itself.
    auto kendiGorev = rapor.getStandartDosya(sorulan);
    QList<DosyaData> kendi = co_await kendiGorev;
    if (!kendi.isEmpty())
        co_return kendi;

    // The framework's files need at least one table and the kind's own switch. All kinds but PDF
    // also need the report's support and are left out of a print.
    bool yapilir = !rapor.tablolar.isEmpty();
    switch (tur) {
    case Tur::pdf: yapilir = yapilir && rapor.isPdf(); break;
    case Tur::text: yapilir = yapilir && !isYazdir && rapor.isText() && rapor.isTextDestekli(); break;
    case Tur::csv: yapilir = yapilir && !isYazdir && rapor.isCsv() && rapor.isCsvDestekli(); break;
    case Tur::excel: yapilir = yapilir && !isYazdir && rapor.isExcel() && rapor.isExcelDestekli(); break;
    }
    QList<DosyaData> sonuc;
    if (!yapilir)
        co_return sonuc;

    const QString uzanti = tur == Tur::pdf ? QStringLiteral("pdf")
                           : tur == Tur::text ? QStringLiteral("txt")
                           : tur == Tur::csv  ? QStringLiteral("csv")
                                              : QStringLiteral("xlsx");
    for (const auto& [ad, tablolar] : dosyaTablolari(rapor, isYazdir)) {
        std::optional<QByteArray> bytes;
        // Tables and record are copied for each file, so what is set for one file does not carry
        // over to the next.
        const QList<TabloData> kopyalar = TabloData::getKopya(tablolar);
        if (tur == Tur::text || tur == Tur::csv) {
            // Text is made right here without a worker; the argument is true for CSV and false for
            // plain text.
            bytes = TextOlusturucu(kopyalar).kaydet(tur == Tur::csv);
        } else {
            DokumanData kopya = data.getKopya();
            kopya.tablolar = kopyalar;
            if (tur == Tur::pdf) {
                auto g = pdfIsci.getFileFromDokumanData(kopya);
                bytes = co_await g;
            } else {
                // The workbook is built from the tables alone, without chart images.
                kopya.grafikResimleri.reset();
                auto g = excelIsci.getFile(kopya);
                bytes = co_await g;
            }
        }
        // A writer that returns nothing costs only its own file; the loop goes on with the next
        // name.
        if (bytes)
            sonuc.append(DosyaData::fromByteArray(ad, *bytes, uzanti));
    }
    co_return sonuc;
}

// These wrappers give the kinds one signature, which lets _dosyalariYaz keep them in a table next
// to _grafik.
QCoro::Task<QList<DosyaData>> RaporServis::_pdf(DokumanData data) { return _adim(Tur::pdf, std::move(data)); }
QCoro::Task<QList<DosyaData>> RaporServis::_txt(DokumanData data) { return _adim(Tur::text, std::move(data)); }
QCoro::Task<QList<DosyaData>> RaporServis::_csv(DokumanData data) { return _adim(Tur::csv, std::move(data)); }
QCoro::Task<QList<DosyaData>> RaporServis::_excel(DokumanData data) { return _adim(Tur::excel, std::move(data)); }

QCoro::Task<QList<DosyaData>> RaporServis::_grafik(DokumanData data)
{
    auto kendiGorev = rapor.getStandartDosya(RaporDosyaType::grafik);
    QList<DosyaData> kendi = co_await kendiGorev;
    if (!kendi.isEmpty())
        co_return kendi;
    QList<DosyaData> sonuc;
    if (!rapor.isGrafik() || !rapor.isGrafikDestekli() || rapor.grafikler.isEmpty())
        co_return sonuc;

    // Each chart as large as the window allows at the charts' aspect ratio.
    QWidget* baglam = nullptr;
    // Looking up the navigator's widget may throw. The pointer then stays null and the size below
    // falls back to 900 by 600.
    try {
        baglam = Navigasyon::instance().baglam();
    } catch (const std::exception&) {
    }
    const QSize pencere = baglam && baglam->window() ? baglam->window()->size() : QSize(900, 600);
    // Takes the window's width or the width its height allows, whichever is smaller, but at least
    // 300. At a ratio of 2, a 900 by 600 window gives min(900, 1200) = 900 wide and 450 high,
    // while one 200 wide is raised to 300 by 150.
    const double genislik = std::max(300.0, std::min<double>(pencere.width(), pencere.height() * GrafikWidgets::enBoyOrani));
    const QSize boy(int(genislik), int(genislik / GrafikWidgets::enBoyOrani));

    const DosyaGrafikleri dosyalar = dosyaGrafikleri(rapor, isYazdir);
    for (const auto& [ad, gruplar] : dosyalar) {
        QList<QWidget*> bilesenler;
        for (const GrupData& g : gruplar) {
            auto* grafik = new Grafik(g);
            grafik->setFixedSize(boy);
            bilesenler << grafik;
        }
        ImageOlusturucuDialog dialog(bilesenler);
        auto resimGorev = dialog.resimAl(baglam);
        const std::vector<QByteArray> resimler = co_await resimGorev;
        // No images means no file for this name; the other names are still tried.
        if (resimler.empty())
            continue;
        DokumanData kopya = data.getKopya();
        // Without the tables the PDF holds just the chart images set below.
        kopya.tablolar.reset();
        kopya.grafikResimleri = QList<QByteArray>(resimler.begin(), resimler.end());
        auto g = pdfIsci.getFileFromDokumanData(kopya);
        const std::optional<QByteArray> bytes = co_await g;
        if (bytes)
            sonuc.append(DosyaData::fromByteArray(ad, *bytes, QStringLiteral("pdf")));
    }
    co_return sonuc;
}

// Wraps the run so that an exception ends as a log entry, a message with the report's name and an
// empty list, which callers already treat as nothing to hand over.
QCoro::Task<QList<DosyaData>> RaporServis::_dosyalariOlustur()
{
    QString hata;
    try {
        auto t = _dosyalariYaz();
        QList<DosyaData> dosyalar = co_await t;
        co_return dosyalar;
    } catch (const std::exception& e) {
        hata = QString::fromUtf8(e.what());
    } catch (...) {
        hata = QStringLiteral("unknown error");
    }
    // A failed run never leaves the busy overlay up: it is cleared and the failure told.
    yukleniyor.set(false);
    ServisBildirim::log(hata, QStringLiteral("RaporServis->_dosyalariOlustur"));
    ServisBildirim::hata(rapor.raporAd() + QStringLiteral(": ") + hata);
    co_return QList<DosyaData>{};
}

QCoro::Task<QList<DosyaData>> RaporServis::_dosyalariYaz()
{
    QList<DosyaData> bos;
    // The content is rebuilt first, since the settings screen may just have changed what it
    // depends on. The record has to be taken after this, or the files would show the old tables.
    auto icerik = rapor.setIcerik();
    co_await icerik;
    yukleniyor.set(true);
    auto veriGorev = rapor.getDokumanData();
    std::optional<DokumanData> veri;
    veri.emplace(co_await veriGorev);

    QList<DosyaData> dosyalar;
    // The writers in this order, a print without the workbook; a run stopped meanwhile hands back
    // nothing.
    struct Yazici {
        QCoro::Task<QList<DosyaData>> (RaporServis::*yaz)(DokumanData);
        bool yazdirmadaYok;
    };
    static constexpr Yazici yazicilar[] = {{&RaporServis::_pdf, false},
                                           {&RaporServis::_txt, false},
                                           {&RaporServis::_csv, false},
                                           {&RaporServis::_excel, true},
                                           {&RaporServis::_grafik, false}};
    for (const Yazici& y : yazicilar) {
        // _adim would refuse the workbook in a print as well, but skipping it here also keeps the
        // report from being asked for its own Excel files.
        if (y.yazdirmadaYok && isYazdir)
            continue;
        auto t = (this->*y.yaz)(veri->getKopya());
        dosyalar += co_await t;
        // The flag was set to true above, so false here means someone else cleared it during the
        // await. The run then drops the files made so far and shows no message.
        if (!yukleniyor())
            co_return bos;
    }

    // A zip of nothing is no file: the run warns instead.
    if (rapor.isZip() && !isYazdir && !dosyalar.isEmpty()) {
        std::optional<QByteArray> zip = FileHelper::zipOlustur(dosyalar);
        // The single files are dropped whether or not the zip succeeds: three files become one
        // zip, and a failed zip leaves none, which leads to the warning below.
        dosyalar.clear();
        if (zip)
            dosyalar.append(DosyaData::fromByteArray(
                FileHelper::guvenliAd(dosyaAdiOnEki(rapor) + rapor.raporAd()), *zip, QStringLiteral("zip")));
    }
    if (!yukleniyor())
        co_return bos;
    if (dosyalar.isEmpty())
        Bildirim::uyari(DilGenel::inst().itemBulunmuyor(DilGenel::inst().dosya()));
    else
        SesHelper::olumlu();
    yukleniyor.set(false);
    QList<DosyaData> sonuc = dosyalar;
    co_return sonuc;
}

QCoro::Task<QList<DosyaData>> RaporServis::_getDosyalar(bool yazdir)
{
    // Stored first because the writers read the print mode from this member and do not receive it
    // as an argument.
    isYazdir = yazdir;
    const QString rota = QString::fromLatin1(RaporAyarRota::ad);
    // The screen is known here only by its route name, so a program that never registered it gets
    // a log entry and no files.
    if (!Navigasyon::instance().kayitli(rota)) {
        LogHelper::ekleStatik(QStringLiteral("no file settings screen"), QStringLiteral("RaporServis->_getDosyalar"));
        co_return QList<DosyaData>{};
    }
    auto ekran = Navigasyon::instance().pushBekle(rota, RaporAyarControllerArgument{yazdir, &rapor});
    const std::any sonuc = co_await ekran;
    // The pointer form of any_cast gives null for an empty result or another type and does not
    // throw, so closing the screen without an answer counts as a no.
    const bool* onay = std::any_cast<bool>(&sonuc);
    if (!onay || !*onay)
        co_return QList<DosyaData>{};
    auto run = _dosyalariOlustur();
    QList<DosyaData> dosyalar = co_await run;
    co_return dosyalar;
}

QCoro::Task<void> RaporServis::kaydet()
{
    auto run = _getDosyalar(false);
    QList<DosyaData> dosyalar = co_await run;
    if (dosyalar.isEmpty())
        co_return;
    // The list is not needed here any more and is moved into the route's argument.
    Navigasyon::instance().push(DosyaController::rota, DosyaControllerArguments{std::move(dosyalar), std::nullopt});
}

QCoro::Task<void> RaporServis::paylas()
{
    auto run = _getDosyalar(false);
    QList<DosyaData> dosyalar = co_await run;
    if (dosyalar.isEmpty())
        co_return;
    QString hata;
    QString neden;
    try {
        auto yaz = FileHelper::paylasVeyaIndir(std::move(dosyalar));
        co_await yaz;
    } catch (const std::exception& e) {
        hata = QString::fromUtf8(e.what());
        // The reason is worked out while the exception is still at hand; telling it and logging it
        // wait until after the handler.
        neden = FileHelper::hataMetni(e, hata);
    }
    if (!hata.isEmpty()) {
        Bildirim::hata(neden);
        LogHelper::ekleStatik(hata, QStringLiteral("RaporServis->paylas"));
    }
}

QCoro::Task<void> RaporServis::yazdir()
{
    auto run = _getDosyalar(true);
    QList<DosyaData> dosyalar = co_await run;
    if (dosyalar.isEmpty())
        co_return;
    // The check above is needed because first() requires a non-empty list. An exception from
    // printing passes through this task to whoever awaits it.
    auto yaz = FileHelper::yazdir(dosyalar.first());
    co_await yaz;
}
