// Printing students onto forms: students on the advanced A4 form exported PDF-only by the export
// engine (the blank form written once as a vector drawing and placed on every page under each
// student's texts and marks, the pages made on every core and streamed into the PDF). The floor,
// timed in the same benchmark at 1,000 students with the two run in turn, makes the same document
// the same way minus what the export adds around it: the program's PDF writer fed directly, the
// pages drawn on as many threads. (A floor that drew every shape of every page into a QPdfWriter
// did 100 to 200 times the engine's work, so its ratio, 0.005 to 0.009, said nothing.) Aims,
// printed beside their figures: at 1,000 students the engine takes at most 1.5 times the floor;
// at most 300 KB a page; peak memory of the export at most 300 MB at 1,000 and at 4,000 students
// (the floor is not counted).
//
// Printing, through the print plugin's real path (the PDF as the app hands it over, the check
// for a printer, the dialog's choices, the submitter): the same 1,000 students' forms and a
// 90-page report, to a file and to a CUPS queue that prints to a file (a scheduler of the
// bench's own). Aims: export and printing together at most 1.5 times the export alone; the bytes
// the printer gets at most twice the export's a page; peak memory under 300 MB. When each page
// was rasterised at the printer's resolution, printing took 2.0 s and 16.5 MB of print data a
// page, with 734 MB of peak memory.
//
// Memory that comes back: the resident memory of the process before the 1,000 students' forms
// are exported as "Save" makes them (PDF and PNG pages) and after the export's screen has closed
// and its files are gone. Aim: back within 50 MB. Before the heaps the pages' threads kept were
// handed back, this bench measured 37 MB before and 547 MB after (510 MB kept), and the program
// held 451 MB after a class's export and kept it (130 MB before).
#include "arayuz/io/dokuman/isolate/isolate_pdf.h"
#include "arayuz/io/dokuman/pdf/pdf_cizim.h"
#include "arayuz/motor/kanal_adlari.h"
#include "morvena/view/optik_form/disari_aktar/base_controller.h"
#include "morvena/view/optik_form/hesaplama/koordinat_form.h"
#include "morvena/view/optik_form/hesaplama/resim_olusturucu.h"
#include "morvenamodel/model/ogrenci/ogrenci_entity.h"
#include "runner/eklenti/yazdirma/pdf_sayfa_helper.h"
#include "runner/eklenti/yazdirma/pdf_yazdirma_servis.h"

#include "bench_destek.h"
#include "destek/test_ayar_ortami.h"
#include "destek/yerel_cups.h"
#include "runner/betik_yazdirma_dialogu.h"
#include "runner/kayitci_cift.h"

#include "arayuz/ayar/font/program_fontlari.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QFileInfo>
#include <QTemporaryDir>
#include <QThread>
#include <QPainter>

#include <qcoro/qcorotask.h>

#include <benchmark/benchmark.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <fstream>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <unistd.h>

namespace {

// The program draws its forms with the fonts it ships; so does the bench.
void programFontlari()
{
    ProgramFontlari::setKlasor(QStringLiteral(MORVENA_FONT_KLASORU));
    ProgramFontlari::kaydet();
}

// The resident memory of this process now, in MB.
double yerlesikBellekMb()
{
    std::ifstream f("/proc/self/statm");
    long toplam = 0, yerlesik = 0;
    f >> toplam >> yerlesik;
    return double(yerlesik) * double(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0);
}

// Rows of the report's table that make 90 pages.
constexpr int raporSatiri = 3400;

const QString yazdirAlfabe = QStringLiteral("ABCÇDEFGĞHIİJKLMNOÖPRSŞTUÜVYZ");

OptikFormEntity yazdirForm()
{
    const auto alan = [](int64_t m, const QString& h, int64_t e, int64_t f, int64_t o, int64_t p, int64_t r) {
        return OptikFormAlanEntity::olustur(e, f, h, QStringLiteral("Alan"), m, o, p, r);
    };
    OptikFormEntity f;
    f.c = QStringLiteral("Gelişmiş A4");
    f.d = 4;
    f.e = 2;
    f.alanlar = {alan(1, yazdirAlfabe, 1, 19, 0, 0, 1), alan(2, QStringLiteral("0123456789"), 1, 4, 0, 32, 1),
                 alan(3, QStringLiteral("ABCDEFGH"), 1, 2, 10, 32, 1), alan(5, QStringLiteral("ABCDE"), 3, 52, 19, 0, 2)};
    return f;
}

OgrenciEntity yazdirOgrenci(int i)
{
    OgrenciEntity o;
    o.d = QStringLiteral("Öğrenci Adı Soyadı %1").arg(i);
    o.e = 1000 + i;
    o.f = QStringLiteral("%1B").arg(i % 8 + 1);
    return o;
}

// The floor: the same document made the engine's way with nothing of the export around it (no
// screen, worker, progress lines or page plan): the blank form written once into the program's
// own PDF writer, each page drawn on one of as many threads as the engine uses, placing the
// blank and drawing its student, and the pages written in order as they come.
QByteArray yazdirTaban(const std::vector<OgrenciEntity>& ogrenciler)
{
    const optik_form::DisariAktarmaAyar a = optik_form::DisariAktarmaAyar::oku(optik_form::Ayar());
    const OptikFormEntity f = yazdirForm();
    const std::unique_ptr<KoordinatForm> form = KoordinatForm::getInstance(f, a.katsayi, int(a.marginType));
    const QSize formBoyut = ResimOlusturucu::formBoyutu(*form);
    const int kod = optik_form::BaseController::_getBuyutmeKagitBoyut(f.d, a.boyut);
    const int kapasite = optik_form::BaseController::sayfadakiFormSayisi(kod);
    const FormSayfaYerlesimi y = ResimOlusturucu::cokluYerlesim(formBoyut, kod);
    QByteArray bayt;
    QBuffer tampon(&bayt);
    tampon.open(QIODevice::WriteOnly);
    PdfAkisYazici yazici(tampon, !(y.sayfa.width() < y.sayfa.height()), f.c);
    auto bos = PdfCizim::cizim(yazici.kaynaklar(), QSizeF(formBoyut));
    {
        QPainter r(bos.get());
        ResimOlusturucu::formCiz(r, *form, a.koyuluk, a.isZebra, a.renk, a.isUyari, a.isYuksekPerformans, true);
    }
    const int bosNo = yazici.cizimYaz(bos->bitir());
    const int n = int(ogrenciler.size());
    const int sayfaSayisi = (n + kapasite - 1) / kapasite;
    std::vector<std::optional<PdfIcerik>> hazir(static_cast<size_t>(sayfaSayisi));
    std::mutex kilit;
    std::condition_variable geldi;
    std::atomic<int> siradaki{0};
    const auto ciz = [&] {
        for (int i = siradaki++; i < sayfaSayisi; i = siradaki++) {
            auto sayfa = PdfCizim::sayfa(yazici.kaynaklar(), QSizeF(y.sayfa), yazici.isYatay());
            for (int j = 0; j < kapasite && i * kapasite + j < n && size_t(j) < y.yerler.size(); ++j) {
                sayfa->cizimKoy(bosNo, y.yerler[size_t(j)]);
                QPainter p(sayfa.get());
                p.setTransform(y.yerler[size_t(j)]);
                ResimOlusturucu::ogrenciCiz(p, *form, ogrenciler[size_t(i * kapasite + j)], a.isYuksekPerformans);
            }
            PdfIcerik icerik = sayfa->bitir();
            {
                std::lock_guard l(kilit);
                hazir[size_t(i)] = std::move(icerik);
            }
            geldi.notify_one();
        }
    };
    std::vector<std::thread> iplikler;
    for (int k = std::clamp(QThread::idealThreadCount(), 1, std::max(1, sayfaSayisi)); k > 0; --k)
        iplikler.emplace_back(ciz);
    for (int i = 0; i < sayfaSayisi; ++i) {
        std::unique_lock l(kilit);
        geldi.wait(l, [&] { return hazir[size_t(i)].has_value(); });
        PdfIcerik icerik = std::move(*hazir[size_t(i)]);
        hazir[size_t(i)].reset();
        l.unlock();
        yazici.sayfaYaz(std::move(icerik));
    }
    for (std::thread& t : iplikler)
        t.join();
    yazici.bitir();
    return bayt;
}

void BM_FormYazdir(benchmark::State& state)
{
    programFontlari();
    TestAyarOrtami ayar;
    optik_form::Ayar().setGoruntuKaliteType(1);  // 20 pixels per cell
    const int adet = int(state.range(0));
    optik_form::SinifData sinif;
    sinif.isSecildi = true;
    sinif.sinifAd = QStringLiteral("9-A");
    for (int i = 0; i < adet; ++i)
        sinif.ogrenciler.push_back(yazdirOgrenci(i));
    optik_form::Ayar().setIsBirlestir(true);
    // The floor is run at 1,000 students only: the ratio's aim is set there.
    const bool taban = adet <= 1000;
    CiftSure cift;
    double motorSn = 0, tepe = 0;
    qint64 pdfBayt = 0, tabanBayt = 0;
    const auto motor = [&] {
        QList<DosyaData> l;
        tepeBellekSifirla();
        const auto t0 = std::chrono::steady_clock::now();
        {
            optik_form::BaseController c;
            c.optikForm = yazdirForm();
            l = QCoro::waitFor(c.dosyalariKaydet(true, false, std::vector{sinif}));
        }
        motorSn += std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count();
        tepe = std::max(tepe, tepeBellekSifirla());
        pdfBayt = l.isEmpty() ? 0 : l.first().bytes->size();
    };
    for (auto _ : state) {
        if (taban)
            cift.olc(motor, [&] { tabanBayt = yazdirTaban(sinif.ogrenciler).size(); });
        else
            motor();
    }
    state.counters["motor_ms"] = motorSn * 1000 / double(state.iterations());
    if (taban) {
        cift.yaz(state, "oran", 1.5);
        // The same content in both files: the sizes differ by what the engine writes besides.
        state.counters["taban_kb_sayfa"] = double(tabanBayt) / 1024.0 / adet;
    }
    state.counters["kb_sayfa"] = double(pdfBayt) / 1024.0 / adet;
    state.counters["kb_sayfa_hedef"] = 300;
    state.counters["tepe_mb"] = tepe;
    state.counters["tepe_mb_hedef"] = 300;
    state.SetLabel(taban ? "aims: oran <= 1.5, kb_sayfa <= 300, tepe_mb <= 300"
                         : "aims: kb_sayfa <= 300, tepe_mb <= 300");
}

}

// Resident memory before an export of 1,000 students' forms as "Save" makes them (the default
// settings: PDF and PNG pages) and after its screen closed and the files were let go.
void BM_FormDisaAktarmaBellegi(benchmark::State& state)
{
    programFontlari();
    TestAyarOrtami ayar;
    optik_form::SinifData sinif;
    sinif.isSecildi = true;
    sinif.sinifAd = QStringLiteral("9-A");
    for (int i = 0; i < 1000; ++i)
        sinif.ogrenciler.push_back(yazdirOgrenci(i));
    double once = 0, sonra = 0, dosyaMb = 0;
    for (auto _ : state) {
        once = yerlesikBellekMb();
        {
            auto c = std::make_unique<optik_form::BaseController>();
            c->baslat();
            c->optikForm = yazdirForm();
            QList<DosyaData> l = QCoro::waitFor(c->dosyalariKaydet(false, false, std::vector{sinif}));
            dosyaMb = 0;
            for (const DosyaData& d : l)
                dosyaMb += d.bytes ? double(d.bytes->size()) / (1024.0 * 1024.0) : 0;
            // The file list had them; the screen closes.
            l.clear();
            c->kapat();
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        sonra = yerlesikBellekMb();
    }
    state.counters["once_mb"] = once;
    state.counters["sonra_mb"] = sonra;
    state.counters["dosya_mb"] = dosyaMb;
    state.counters["fark_mb"] = sonra - once;
    hedefYaz(state, "fark_mb", 50);
    state.SetLabel("before the heaps were handed back: 37 MB before, 547 MB after (510 kept)");
}

// Where a print goes: 0 the file the dialog names, 1 a CUPS queue that prints to a file.
enum YazdirmaHedefi { dosyaya = 0, kuyruga = 1 };

// The plugin as the engine meets it, with the dialog's choice scripted.
struct YazdirmaYolu {
    KayitciCift kayitci;
    BetikYazdirmaDialogu dialog;
    QTemporaryDir klasor;
    std::unique_ptr<YerelCups> cups;
    QString neden;

    explicit YazdirmaYolu(int hedef)
    {
        eklentileriKaydet(kayitci);
        PdfYazdirmaServis::ortam() = {.dialog = &dialog, .yaziciDurumu = {}};
        // A file needs no printer; the queue is asked as the program asks it.
        if (hedef == dosyaya)
            PdfYazdirmaServis::ortam().yaziciDurumu = [] { return YaziciDurumu{}; };
        YazdirmaData d;
        if (hedef == kuyruga) {
            cups = std::make_unique<YerelCups>(QList<YerelCups::Kuyruk>{{.ad = QStringLiteral("Dosya")}});
            if (!cups->baslat())
                neden = cups->neden();
            d.yazici = QStringLiteral("Dosya");
        } else {
            d.dosyaYolu = klasor.filePath(QStringLiteral("cikti.pdf"));
        }
        dialog.secim = d;
    }
    ~YazdirmaYolu() { PdfYazdirmaServis::ortam() = {}; }

    // The bytes the printer (or the file) got; 0 when the print failed.
    qint64 yazdir(const QByteArray& pdf)
    {
        // As FileHelper::yazdir hands the document to the channel.
        const KayitciCift::Json arg{{"pdf", pdf.toBase64().toStdString()}, {"ad", "Belge.pdf"}, {"sigdir", "Sığdır"}};
        const auto c = kayitci.bekle(KanalAdlari::yazdirma, "yazdir", arg);
        if (c.sayi != 1 || !c.veri.is_object() || !c.veri.value("yazdirildi", false))
            return 0;
        if (cups)
            return cups->belge(c.veri.value("isNo", 0)).size();
        return QFileInfo(dialog.secim->dosyaYolu).size();
    }
};

void yazdirmaSonucu(benchmark::State& state, double disaSn, double yazSn, qint64 pdfBayt, qint64 ciktiBayt, int sayfa,
                    double tepe)
{
    const double n = double(state.iterations());
    state.counters["disa_aktar_ms"] = disaSn * 1000 / n;
    state.counters["yazdir_ms"] = yazSn * 1000 / n;
    oranYaz(state, "sure_orani", disaSn + yazSn, disaSn, 1.5);
    state.counters["sayfa"] = sayfa;
    state.counters["kb_sayfa"] = sayfa > 0 ? double(ciktiBayt) / 1024.0 / sayfa : 0;
    state.counters["disa_aktar_kb_sayfa"] = sayfa > 0 ? double(pdfBayt) / 1024.0 / sayfa : 0;
    oranYaz(state, "bayt_orani", double(ciktiBayt), double(pdfBayt), 2);
    state.counters["tepe_mb"] = tepe;
    hedefYaz(state, "tepe_mb", 300);
    state.SetLabel("rasterised before: 2.0 s and 16.5 MB a page, 734 MB peak");
}

// Exports the document and prints it through the plugin's path on each run, then reports the
// two times, the bytes a page of both and the peak memory.
void yazdirmaOlc(benchmark::State& state, const std::function<QByteArray()>& disaAktar)
{
    YazdirmaYolu yol(int(state.range(0)));
    if (!yol.neden.isEmpty()) {
        state.SkipWithError(("no scheduler of our own here: " + yol.neden).toStdString().c_str());
        return;
    }
    using Saat = std::chrono::steady_clock;
    double disaSn = 0, yazSn = 0, tepe = 0;
    qint64 pdfBayt = 0, ciktiBayt = 0;
    int sayfa = 0;
    for (auto _ : state) {
        tepeBellekSifirla();
        const auto t0 = Saat::now();
        const QByteArray pdf = disaAktar();
        const auto t1 = Saat::now();
        ciktiBayt = yol.yazdir(pdf);
        const auto t2 = Saat::now();
        tepe = std::max(tepe, tepeBellekSifirla());
        disaSn += std::chrono::duration<double>(t1 - t0).count();
        yazSn += std::chrono::duration<double>(t2 - t1).count();
        pdfBayt = pdf.size();
        sayfa = PdfSayfaHelper::sayfaSayisi(pdf).value_or(0);
    }
    if (ciktiBayt == 0)
        state.SkipWithError("the print failed");
    yazdirmaSonucu(state, disaSn, yazSn, pdfBayt, ciktiBayt, sayfa, tepe);
}

void BM_FormYazdirma(benchmark::State& state)
{
    programFontlari();
    TestAyarOrtami ayar;
    optik_form::Ayar().setGoruntuKaliteType(1);
    optik_form::Ayar().setIsBirlestir(true);
    optik_form::SinifData sinif;
    sinif.isSecildi = true;
    sinif.sinifAd = QStringLiteral("9-A");
    for (int i = 0; i < 1000; ++i)
        sinif.ogrenciler.push_back(yazdirOgrenci(i));
    yazdirmaOlc(state, [&] {
        optik_form::BaseController c;
        c.optikForm = yazdirForm();
        const QList<DosyaData> l = QCoro::waitFor(c.dosyalariKaydet(true, false, std::vector{sinif}));
        return !l.isEmpty() && l.first().bytes ? *l.first().bytes : QByteArray();
    });
}

// A report of 90 pages: one table of students' results, as the report screen exports it.
DokumanData yazdirmaRaporu()
{
    TabloData t;
    t.basliklar = {{"ders", QStringLiteral("Matematik")}, {"sinif", QStringLiteral("9/A")}};
    QStringList ust;
    for (int c = 0; c < 12; ++c)
        ust << QStringLiteral("Soru %1").arg(c + 1);
    t.satirlar.append(ust);
    for (int r = 1; r <= raporSatiri; ++r) {
        QStringList s{QStringLiteral("Öğrenci Adı Soyadı %1").arg(r)};
        for (int c = 1; c < 12; ++c)
            s << QString::number((r * 31 + c * 7) % 100) + QStringLiteral(".5");
        t.satirlar.append(s);
    }
    t.hizalamalar = QList<HizalamaType>(12, HizalamaType::orta);
    t.hizalamalar[0] = HizalamaType::sol;
    return DokumanData(QStringLiteral("Sayfa"), 3, 1, std::nullopt, false, 0, DokumanTema::acik(),
                       {QList<TabloData>{t}, QStringLiteral("Deneme"), QStringLiteral("Net Raporu")});
}

void BM_RaporYazdirma(benchmark::State& state)
{
    TestAyarOrtami ayar;
    const DokumanData rapor = yazdirmaRaporu();
    IsolatePdf isci;
    isci.start();
    yazdirmaOlc(state, [&] { return QCoro::waitFor(isci.getFileFromDokumanData(rapor)).value_or(QByteArray()); });
    isci.kill();
}

BENCHMARK(BM_FormYazdir)->Arg(1000)->Iterations(4)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FormYazdir)->Arg(4000)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FormDisaAktarmaBellegi)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FormYazdirma)->ArgName("hedef")->Arg(dosyaya)->Arg(kuyruga)->Iterations(3)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RaporYazdirma)->ArgName("hedef")->Arg(dosyaya)->Arg(kuyruga)->Iterations(3)->Unit(benchmark::kMillisecond);
