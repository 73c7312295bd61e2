/*
 * Turns a form, blank or filled in for groups of students, into PNG, PDF and ZIP files while the
 * screen stays responsive. dosyalariKaydet gives each run its own settings copy and Calisma, then
 * goes to _bosKaydet without groups or _ogrenciliKaydet with them. Both await jobs in the run's
 * worker one after another; inside a job, baseControllerSiraylaParalel spreads pages over threads
 * and takes them back in order. The cancel flag and the IlerlemeKutusu link these threads to the
 * controller, which polls the latter by timer. The controller may vanish during a wait, so a
 * QPointer is checked before its members are used again.
 */
#include "morvena/view/optik_form/disari_aktar/base_controller.h"

#include "arayuz/ayar/dil/dil_genel.h"
#include "arayuz/ayar/dil/yazilan_ad.h"
#include "arayuz/core/isolate.h"
#include "arayuz/io/dokuman/pdf/pdf_cizim.h"
#include "arayuz/io/dokuman/pdf/pdf_dokuman.h"
#include "arayuz/io/servis/servis_bildirim.h"
#include "arayuz/io/helper/file_helper.h"
#include "arayuz/io/helper/log_helper.h"
#include "arayuz/widget/dialog/dialoglar.h"
#include "morvena/core/dil.h"
#include "morvena/view/optik_form/hesaplama/koordinat_form.h"
#include "morvena/view/optik_form/hesaplama/resim_olusturucu.h"

#include <QBuffer>
#include <QPainter>
#include <QPointer>
#include <QSet>
#include <QThread>
#include <QTimer>

#include <qcoro/qcorotimer.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <exception>
#include <map>
#include <thread>

namespace optik_form {

// Copies the values once per run, so a setting changed during an export cannot give its pages two
// different looks, and the worker has no need to reach into the live Ayar.
DisariAktarmaAyar DisariAktarmaAyar::oku(const Ayar& ayar)
{
    DisariAktarmaAyar a;
    a.boyut = ayar.boyutType();
    a.marginType = ayar.formDisBoslukType();
    a.katsayi = ayar.formBuyutmeKatsayi();
    a.koyuluk = static_cast<double>(ayar.koyulukType());
    a.ogrenciSiralama = ayar.ogrenciSiralamaType();
    a.renk = ayar.renk();
    a.isUyari = ayar.isUyariGoster();
    a.isPdf = ayar.isPdf();
    a.isResim = ayar.isResim();
    a.isZip = ayar.isZip();
    a.kopya = ayar.kopyaSayisi();
    a.isBirlestir = ayar.isBirlestir();
    a.konum = ayar.formKonum();
    a.isZebra = ayar.isZebraDeseniAktif();
    a.isNormalYerlesim = ayar.isKagitArkasiYerlesimNormal();
    a.isYuksekPerformans = ayar.isOkumaPerformansiYuksek();
    a.isGrupla = ayar.isOgrencileriFormaYazarkenGruplandir();
    return a;
}

// Starts a new count. The emptied text is not shown: ilerlemeyiYaz skips it, so the previous
// message stays on screen until the first item reports.
void IlerlemeKutusu::setIlerleme(int toplam)
{
    std::lock_guard l(_kilit);
    _yapilan = 0;
    _toplam = toplam;
    _metin.clear();
}

// Count and text change under one lock, so they belong together even when several threads report
// at once. With a total of 30, the third call gives "3 / 30", a line break and metin. The count
// follows the order in which items are begun, which need not be their order in the file.
void IlerlemeKutusu::ilerlemeGoster(const QString& metin)
{
    std::lock_guard l(_kilit);
    ++_yapilan;
    _metin = QString::number(_yapilan) + QStringLiteral(" / ") + QString::number(_toplam) + QLatin1Char('\n') + metin;
}

void IlerlemeKutusu::setMetin(const QString& metin)
{
    std::lock_guard l(_kilit);
    _metin = metin;
}

// Returns a copy made under the lock, because workers may replace the text while the controller's
// timer reads it.
QString IlerlemeKutusu::metin() const
{
    std::lock_guard l(_kilit);
    return _metin;
}

int IlerlemeKutusu::yapilan() const
{
    std::lock_guard l(_kilit);
    return _yapilan;
}

int IlerlemeKutusu::toplam() const
{
    std::lock_guard l(_kilit);
    return _toplam;
}

namespace {

// Even a sleep of zero resumes through the event loop, so pending events get their turn first. The
// controller may be destroyed in that time, which is why callers check their QPointer right after
// it.
QCoro::Task<void> baseControllerBekle()
{
    auto t = QCoro::sleepFor(std::chrono::milliseconds(0));
    co_await t;
}

// Names unique within one result, per extension, letter case ignored.
void baseControllerAyriAdlar(QList<DosyaData>& dosyalar)
{
    // One set of used names per extension, so a PNG and a PDF may share a name while "png" and
    // "PNG" count as the same kind. A missing name or extension is treated as empty text.
    std::map<QString, QSet<QString>> kullanilan;
    for (DosyaData& d : dosyalar)
        d.ad = FileHelper::ayriAd(kullanilan[d.uzanti.value_or(QString()).toCaseFolded()], d.ad.value_or(QString()));
}

// Makes items 0 … adet - 1 with `uret` on every core and hands them to `al` in order, holding at
// most two per core at a time; the first `al` that answers false ends the run, and what was made
// beyond it is dropped. Each item begun is finished. A failure in `uret` ends the run and is
// rethrown here.
template <class T>
void baseControllerSiraylaParalel(int adet, const std::function<T(int)>& uret, const std::function<bool(T&)>& al)
{
    // Also guards the clamp below, whose upper bound must not be less than 1.
    if (adet <= 0)
        return;
    // Never more threads than items: 3 items on 8 cores start 3 threads. With one worker the loop
    // runs right here, where an exception from uret simply passes through.
    const int isciSayisi = std::clamp(QThread::idealThreadCount(), 1, adet);
    if (isciSayisi == 1) {
        for (int i = 0; i < adet; ++i) {
            T t = uret(i);
            if (!al(t))
                return;
        }
        return;
    }
    struct Sonuc {
        T deger;
        std::exception_ptr hata;
    };
    // Bounds the memory used when al is slower than uret. With 4 workers the window is 8, so while
    // item 0 has not been taken, no worker begins item 8 or a later one.
    const int pencere = 2 * isciSayisi;
    std::mutex kilit;
    // Workers wait for room in the window, the taker for the next item: each is woken only for that.
    std::condition_variable yerAcildi;
    std::condition_variable siradakiHazir;
    // Finished items wait here under their number until their turn, since a later one may be done
    // before an earlier one.
    std::map<int, Sonuc> hazir;
    int siradaki = 0;
    int alinan = 0;
    bool dur = false;
    const auto calis = [&] {
        for (;;) {
            int i = 0;
            {
                std::unique_lock l(kilit);
                // Three reasons to wake: the run was stopped, nothing is left to begin, or the
                // window has room. The first two end the thread.
                yerAcildi.wait(l, [&] { return dur || siradaki >= adet || siradaki < alinan + pencere; });
                if (dur || siradaki >= adet)
                    return;
                // The number is claimed under the lock, so no two workers make the same item; the
                // making itself happens outside it.
                i = siradaki++;
            }
            Sonuc s;
            try {
                s.deger = uret(i);
            } catch (...) {
                // An exception that left the thread function would end the program, so it travels
                // to the taker inside the result.
                s.hata = std::current_exception();
            }
            bool bekleniyor = false;
            {
                std::lock_guard l(kilit);
                hazir.emplace(i, std::move(s));
                // Decided under the lock. If the item is not the next one, no wake is needed, as
                // the taker will find it in hazir when its turn comes.
                bekleniyor = i == alinan;
            }
            if (bekleniyor)
                siradakiHazir.notify_one();
        }
    };
    std::vector<std::thread> iplikler;
    iplikler.reserve(size_t(isciSayisi));
    for (int k = 0; k < isciSayisi; ++k)
        iplikler.emplace_back(calis);
    std::exception_ptr hata;
    while (alinan < adet) {
        Sonuc s;
        {
            std::unique_lock l(kilit);
            siradakiHazir.wait(l, [&] { return hazir.count(alinan) > 0; });
            auto it = hazir.find(alinan);
            s = std::move(it->second);
            hazir.erase(it);
            ++alinan;
        }
        // Taking one item moves the window by one place, so waking one worker is enough.
        yerAcildi.notify_one();
        // A failure surfaces only at its item's turn, so the items before it have already been
        // handed to al.
        if (s.hata) {
            hata = s.hata;
            break;
        }
        if (!al(s.deger))
            break;
    }
    {
        // Set under the lock, so that a worker which has just tested the condition and is about to
        // sleep cannot miss the wake-up that follows.
        std::lock_guard l(kilit);
        dur = true;
    }
    yerAcildi.notify_all();
    for (std::thread& t : iplikler)
        t.join();
    // Thrown only after the joins, because the workers use this function's locals by reference.
    if (hata)
        std::rethrow_exception(hata);
}

// The students of one group as they fill its pages, `kapasite` to a page; the students the test
// hook refuses are left out here, so that the next ones take their places.
std::vector<std::vector<OgrenciEntity>> baseControllerSayfaPlani(const SinifData& sinif, int kapasite)
{
    // A page is opened only when there is a student to put on it, so no page in the plan is empty
    // and an empty group gives an empty plan. With kapasite 4, ten students make pages of 4, 4 and
    // 2.
    std::vector<std::vector<OgrenciEntity>> sayfalar;
    for (const OgrenciEntity& o : sinif.ogrenciler) {
        if (BaseController::ogrenciCizilebilir && !BaseController::ogrenciCizilebilir(o))
            continue;
        if (sayfalar.empty() || static_cast<int>(sayfalar.back().size()) >= kapasite)
            sayfalar.emplace_back();
        sayfalar.back().push_back(o);
    }
    return sayfalar;
}

// One page of a group: its image and its PDF content, as asked for; `iptal` when the export was
// cancelled before all its forms were drawn.
struct BaseControllerSayfa {
    // Set by tekilResimler, whose taker needs it to find the student in the plan again.
    // sinifSayfalari leaves it at 0 and counts its images as they are taken.
    int no = 0;
    bool iptal = false;
    std::optional<QByteArray> png;
    std::optional<PdfIcerik> pdf;
};

}

// One export: the settings read at its start, its worker, the texts the worker writes and what
// the worker hands back. Jobs hold it by value of the pointer, so a screen closed meanwhile
// leaves nothing dangling.
struct BaseController::Calisma {
    // One PDF being written: its bytes, its writer and the number of the blank form its pages place.
    struct PdfAkisi {
        // The order matters on destruction, which runs backwards: the writer goes first, then the
        // buffer it writes to, then the bytes behind that buffer.
        QByteArray bayt;
        QBuffer tampon;
        std::unique_ptr<PdfAkisYazici> yazici;
        int bosNo = -1;
    };

    DisariAktarmaAyar ayar;
    // The form, its size and the page code are filled in by the controller before the first job
    // that reads them; afterwards the jobs share them without a lock, so they must not change
    // during a run.
    std::shared_ptr<KoordinatForm> form;
    QSize formBoyut;
    QImage bosForm;  // the raster blank, drawn when images are made
    int kod = 4;
    int kapasite = 1;
    std::shared_ptr<std::atomic<bool>> iptal;
    std::shared_ptr<IlerlemeKutusu> ilerleme;
    std::unique_ptr<Isolate> cizim = std::make_unique<Isolate>(QStringLiteral("FormCizim Isolate"));
    QString optikFormOlusturuluyor;

    ~Calisma()
    {
        // Reached when the last holder of the run lets go, so the worker lasts as long as a
        // coroutine or a job still needs it.
        if (cizim)
            cizim->kill();
    }

    // Runs `is` in this export's worker and waits for it.
    QCoro::Task<bool> calistir(std::function<void()> is)
    {
        // The empty but present QByteArray says only that the job ran. What the job made comes
        // back through shared pointers captured in is, which stay valid even if the waiting side
        // is gone.
        auto t = cizim->calistir([is = std::move(is)]() -> std::optional<QByteArray> {
            is();
            return QByteArray();
        });
        const auto sonuc = co_await t;
        co_return sonuc.has_value();
    }
    // Packs the files, under names unique within them, into one zip named ad, in the worker;
    // without a zip nothing is left.
    QCoro::Task<void> ziple(QList<DosyaData>& dosyalar, QString ad);

    // The places of one page's forms.
    FormSayfaYerlesimi sayfaYerlesimi() const
    {
        // Merged pages take their places from the page code alone; single ones also depend on the
        // placement and the chosen position. Page images follow the same split, so a PDF and a PNG
        // of one run agree.
        return ayar.isBirlestir ? ResimOlusturucu::cokluYerlesim(formBoyut, kod)
                                : ResimOlusturucu::tekYerlesim(formBoyut, ayar.isNormalYerlesim, kod,
                                                               static_cast<int>(ayar.konum));
    }
    // A PDF whose pages are `sayfa` pixels, with the blank form written into it. In the worker.
    std::shared_ptr<PdfAkisi> pdfBaslat(QSize sayfa) const
    {
        auto p = std::make_shared<PdfAkisi>();
        // The buffer keeps the address of bayt, so a PdfAkisi has to stay where it was created; it
        // is passed around by shared pointer for that reason.
        p->tampon.setBuffer(&p->bayt);
        p->tampon.open(QIODevice::WriteOnly);
        // Every page lies as the first does: upright when taller than wide.
        p->yazici =
            std::make_unique<PdfAkisYazici>(p->tampon, !(sayfa.width() < sayfa.height()), form->optikFormEntity.c);
        // The blank form is drawn and written once, and pages refer to it by bosNo. A PDF for 30
        // students thus holds one blank and 30 placements instead of 30 full drawings.
        auto bos = PdfCizim::cizim(p->yazici->kaynaklar(), QSizeF(formBoyut));
        {
            QPainter r(bos.get());
            ResimOlusturucu::formCiz(r, *form, ayar.koyuluk, ayar.isZebra, ayar.renk, ayar.isUyari,
                                     ayar.isYuksekPerformans, true);
        }
        p->bosNo = p->yazici->cizimYaz(bos->bitir());
        return p;
    }
    // The finished file, or none without pages or after a write failure.
    static std::optional<QByteArray> pdfBitir(PdfAkisi& p)
    {
        // The page count is tested first, so a writer without pages is never asked to finish. The
        // bytes are read only after the writer is done and the buffer is closed.
        if (p.yazici->sayfaSayisi() == 0 || !p.yazici->bitir())
            return std::nullopt;
        p.tampon.close();
        return p.bayt;
    }
    void sinifSayfalari(const SinifData& sinif, bool isPng, PdfAkisi* pdf, QList<DosyaData>& pngler) const;
    QList<DosyaData> tekilResimler(const SinifData& sinif) const;
};

// The page images and the PDF pages of one group, made on every core and handed over in order.
// A cancel keeps the pages finished before it. In the worker.
void BaseController::Calisma::sinifSayfalari(const SinifData& sinif, bool isPng, PdfAkisi* pdf,
                                             QList<DosyaData>& pngler) const
{
    const Calisma& c = *this;
    const DisariAktarmaAyar& a = c.ayar;
    // Without merging each page holds one student whatever the page code says, so kapasite counts
    // only for merged pages.
    const auto plan = baseControllerSayfaPlani(sinif, a.isBirlestir ? c.kapasite : 1);
    const FormSayfaYerlesimi yerlesim = c.sayfaYerlesimi();
    const QString ogrenciMetni = QLatin1Char('\n') + sinif.sinifAd + QLatin1Char(' ') + c.optikFormOlusturuluyor;
    std::atomic<bool>& iptal = *c.iptal;
    // The total is the group's full size, so students left out by the test hook are still in it
    // and the count then ends below the total.
    c.ilerleme->setIlerleme(static_cast<int>(sinif.ogrenciler.size()));

    // Runs on several threads at once, so it keeps its result in its own s and leaves
    // pdf->yazici->sayfaYaz and the list of images to al.
    const std::function<BaseControllerSayfa(int)> uret = [&](int i) {
        BaseControllerSayfa s;
        const std::vector<OgrenciEntity>& ogrenciler = plan[size_t(i)];
        std::vector<QImage> resimler;
        std::unique_ptr<PdfCizim> cizim;
        if (pdf)
            cizim = PdfCizim::sayfa(pdf->yazici->kaynaklar(), QSizeF(yerlesim.sayfa), pdf->yazici->isYatay());
        for (size_t j = 0; j < ogrenciler.size(); ++j) {
            // Asked before each form, so a cancel has to wait only for the forms already being
            // drawn. The partly filled page is marked and al drops it.
            if (iptal.load()) {
                s.iptal = true;
                return s;
            }
            const OgrenciEntity& o = ogrenciler[j];
            c.ilerleme->ilerlemeGoster(o.d + ogrenciMetni);
            if (isPng)
                resimler.push_back(ResimOlusturucu::formResmiOgrenci(*c.form, c.bosForm, o, a.isYuksekPerformans));
            if (cizim && j < yerlesim.yerler.size()) {
                // The shared blank goes down first and the student's own marks are drawn over it
                // with the same transform; with a different one the marks would miss their fields.
                cizim->cizimKoy(pdf->bosNo, yerlesim.yerler[j]);
                QPainter p(cizim.get());
                p.setTransform(yerlesim.yerler[j]);
                ResimOlusturucu::ogrenciCiz(p, *c.form, o, a.isYuksekPerformans);
            }
        }
        // A form that could not be drawn leaves its page out.
        const bool eksik = std::any_of(resimler.begin(), resimler.end(), [](const QImage& r) { return r.isNull(); });
        // Without merging the plan gives each page exactly one student, so front is that student's
        // form.
        if (isPng && !eksik)
            s.png = a.isBirlestir ? ResimOlusturucu::formImageCoklu(resimler, c.kod)
                                  : ResimOlusturucu::formImageBirlestirilmeden(resimler.front(), a.isNormalYerlesim,
                                                                               c.kod, static_cast<int>(a.konum));
        if (cizim)
            s.pdf = cizim->bitir();
        return s;
    };
    int n = 0;
    int verilen = 0;
    // Called on the job's own thread, one page at a time and in page order, so the writer and the
    // list need no lock.
    const std::function<bool(BaseControllerSayfa&)> al = [&](BaseControllerSayfa& s) {
        if (s.iptal)
            return false;
        if (s.png) {
            // Counts images, not pages, so a page left out causes no gap in the numbering of the
            // file names.
            ++n;
            pngler.append(DosyaData::fromByteArray(sinif.sinifAd + QLatin1Char(' ') + QString::number(n), *s.png,
                                                   QStringLiteral("png")));
        }
        if (s.pdf)
            pdf->yazici->sayfaYaz(std::move(*s.pdf));
        if (BaseController::sayfaVerildi)
            BaseController::sayfaVerildi(++verilen);
        // Checked after the page has been stored, so a page that was already complete is kept when
        // the run stops.
        return !iptal.load();
    };
    baseControllerSiraylaParalel<BaseControllerSayfa>(static_cast<int>(plan.size()), uret, al);
    if (!iptal.load())
        c.ilerleme->setMetin(DilGenel::inst().itemOlusturuluyor(yazilanAd(sinif.sinifAd)));
}

// One image per student entry, made on every core, in order; a cancel keeps those made before it.
QList<DosyaData> BaseController::Calisma::tekilResimler(const SinifData& sinif) const
{
    const Calisma& c = *this;
    QList<DosyaData> resimler;
    // A capacity of 1 turns the page plan into a list of single students, with the test hook
    // already applied.
    const auto plan = baseControllerSayfaPlani(sinif, 1);
    const QString ogrenciMetni = QLatin1Char('\n') + sinif.sinifAd + QLatin1Char(' ') + c.optikFormOlusturuluyor;
    std::atomic<bool>& iptal = *c.iptal;
    c.ilerleme->setIlerleme(static_cast<int>(sinif.ogrenciler.size()));
    const std::function<BaseControllerSayfa(int)> uret = [&](int i) {
        BaseControllerSayfa s;
        s.no = i;
        if (iptal.load()) {
            s.iptal = true;
            return s;
        }
        // The plan is only read here, so all threads can use it at the same time.
        const OgrenciEntity& o = plan[size_t(i)].front();
        c.ilerleme->ilerlemeGoster(o.d + ogrenciMetni);
        s.png = ResimOlusturucu::formImageOgrenci(*c.form, c.bosForm, o, c.ayar.isYuksekPerformans);
        return s;
    };
    const std::function<bool(BaseControllerSayfa&)> al = [&](BaseControllerSayfa& s) {
        if (s.iptal)
            return false;
        if (s.png) {
            // Copies of one student get the same name at this point; baseControllerAyriAdlar tells
            // them apart before the files are zipped or returned.
            const OgrenciEntity& o = plan[size_t(s.no)].front();
            resimler.append(DosyaData::fromByteArray(sinif.sinifAd + QLatin1Char(' ') + QString::number(o.e) +
                                                         QLatin1Char(' ') + o.d,
                                                     *s.png, QStringLiteral("png")));
        }
        return !iptal.load();
    };
    baseControllerSiraylaParalel<BaseControllerSayfa>(static_cast<int>(plan.size()), uret, al);
    return resimler;
}

// The connection looks up _iptal when it fires, so it reaches the flag of the current run even
// though dosyalariKaydet replaces the pointer each time.
BaseController::BaseController()
    : _iptal(std::make_shared<std::atomic<bool>>(false)), _ilerleme(std::make_shared<IlerlemeKutusu>())
{
    // The busy flag is the cancel request; the worker reads it as this atomic.
    connect(&yukleniyor, &GozlenebilirTemel::degisti, this, [this] {
        // A normal end also clears yukleniyor and so sets the flag; this does not affect the next
        // run, which starts with a new one.
        if (!yukleniyor())
            _iptal->store(true);
    });
    // Only set up here; dosyalariKaydet starts and stops it around a run. Polling lets many quick
    // reports from the threads end in at most one screen update per tick.
    _ilerlemeZamanlayici = new QTimer(this);
    _ilerlemeZamanlayici->setInterval(100);
    connect(_ilerlemeZamanlayici, &QTimer::timeout, this, [this] { ilerlemeyiYaz(); });
}

BaseController::~BaseController()
{
    // The running Calisma shares this flag, so its threads still see the request after the
    // controller is gone.
    _iptal->store(true);
}

// A running export stops at its next check; its worker ends with it. What the exports kept of
// the heap goes back with the screen.
void BaseController::onClose()
{
    _iptal->store(true);
    PdfDokuman::bellegiGeriVer();
}

void BaseController::ilerlemeyiYaz()
{
    // Empty text means that nothing has been reported since the last setIlerleme, so the message
    // on screen is left alone, including the one set by islemBaslatiliyor.
    const QString m = _ilerleme->metin();
    if (!m.isEmpty())
        ilerleme.set(m);
}

// Turns the form's own page code and the size setting into the code used for the page. For code 2,
// which has 4 forms on a page, size 1 gives code 3 with 2 forms, and size 2 gives code 1 with 8.
// Other size values keep the form's code.
int BaseController::_getBuyutmeKagitBoyut(int64_t kagit, int64_t boyut)
{
    if (boyut == 1) {
        switch (kagit) {
        case 1: return 2;
        case 2: return 3;
        default: return 4;
        }
    }
    if (boyut == 2) {
        switch (kagit) {
        case 1: return 5;
        case 2: return 1;
        case 3: return 2;
        case 4: return 3;
        default: return 5;
        }
    }
    return static_cast<int>(kagit);
}

// Must agree with the places that ResimOlusturucu lays out for the same code: sinifSayfalari skips
// the PDF drawing of a student who has no place.
int BaseController::sayfadakiFormSayisi(int kod)
{
    switch (kod) {
    case 1: return 8;
    case 2: return 4;
    case 3: return 2;
    case 5: return 16;
    default: return 1;
    }
}

// dosyalar refers to the caller's list, so the caller has to await this task before its list goes
// out of scope; ad is taken by value and lives in the task itself.
QCoro::Task<void> BaseController::Calisma::ziple(QList<DosyaData>& dosyalar, QString ad)
{
    baseControllerAyriAdlar(dosyalar);
    auto zip = std::make_shared<std::optional<QByteArray>>();
    // The job works on its own copy of the list, and the result travels through zip, which both
    // sides hold.
    auto t = calistir([zip, dosyalar] { *zip = FileHelper::zipOlustur(dosyalar); });
    co_await t;
    dosyalar.clear();
    if (*zip)
        dosyalar.append(DosyaData::fromByteArray(ad, **zip, QStringLiteral("zip")));
}

QCoro::Task<void> BaseController::dikkatEdileceklerDialog()
{
    const DilGenel& g = DilGenel::inst();
    const Dil& d = Dil::inst();
    Dialoglar::Secenek s;
    s.baslik = g.uyari();
    s.mesaj = d.optikFormunDisCizgiKareUyari() + QStringLiteral("\n\n") + g.yazdirirkenSayfayaSigdirin() +
              QStringLiteral("\n\n") + d.optikFormunEnBoyOraniUyari();
    s.olumluYazi = g.tamam();
    // The dialog is only a notice, so a failure to show it is logged and the caller carries on.
    try {
        auto t = Dialoglar::goster(s);
        co_await t;
    } catch (const std::exception& e) {
        LogHelper::ekleStatik(QString::fromUtf8(e.what()), QStringLiteral("BaseController->dikkatEdileceklerDialog"));
    }
}

QCoro::Task<void> BaseController::webdeIslemUzunSurebilirUyari() { co_return; }

// Written straight to the observable to fill the time before a worker has reported anything.
void BaseController::islemBaslatiliyor()
{
    const DilGenel& g = DilGenel::inst();
    ilerleme.set(g.islemBirkacDakikaSurebilir() + QLatin1Char(' ') + g.lutfenBekleyiniz());
}

namespace {

// Runs a share or a print; a failure shows as an error and is logged at yer.
QCoro::Task<bool> baseControllerDosyaIsi(std::function<QCoro::Task<bool>()> is, QString yer)
{
    // Stays false when is throws, so a caller sees a failed share or print as one that was not
    // done.
    bool sonuc = false;
    try {
        auto t = is();
        sonuc = co_await t;
    } catch (const std::exception& e) {
        LogHelper::ekleStatik(QString::fromUtf8(e.what()), yer);
        // A full disk or a folder that cannot be written in the teacher's words.
        ServisBildirim::hata(FileHelper::hataMetni(e, QString::fromUtf8(e.what())));
    }
    co_return sonuc;
}

}

QCoro::Task<bool> BaseController::paylasVeyaIndir(QList<DosyaData> dosyalar)
{
    // Capturing dosyalar by reference works because it lives in this coroutine's frame, and the
    // frame waits for t before it ends. paylasici, when set, takes the place of the real share.
    auto t = baseControllerDosyaIsi(
        [&dosyalar] { return paylasici ? paylasici(dosyalar) : FileHelper::paylasVeyaIndir(dosyalar); },
        QStringLiteral("BaseController->paylasVeyaIndir"));
    co_return co_await t;
}

QCoro::Task<bool> BaseController::yazdirDosya(DosyaData dosya)
{
    // Built like paylasVeyaIndir: yazdirici, when set, is called instead of the real print, and
    // dosya stays alive in the frame until the wait is over.
    auto t = baseControllerDosyaIsi([&dosya] { return yazdirici ? yazdirici(dosya) : FileHelper::yazdir(dosya); },
                                    QStringLiteral("BaseController->yazdirDosya"));
    co_return co_await t;
}

// Runs one export from start to finish and returns its files. Without siniflar it makes the blank
// form, with them the filled ones. The list is empty after a failure or when the controller has
// gone; after a cancel it may hold the files finished before it.
QCoro::Task<QList<DosyaData>> BaseController::dosyalariKaydet(bool isSadecePdf, bool isTekilResimKaydet,
                                                              std::optional<std::vector<SinifData>> siniflar)
{
    QPointer<BaseController> bu(this);
    auto bekle = baseControllerBekle();
    co_await bekle;
    if (!bu)
        co_return QList<DosyaData>{};
    QList<DosyaData> sonuc;
    // New objects for each run: threads of an earlier one that are still winding down keep their
    // old flag and box, so they can neither be revived nor write into this run's progress.
    _iptal = std::make_shared<std::atomic<bool>>(false);
    _ilerleme = std::make_shared<IlerlemeKutusu>();
    yukleniyor.set(true);
    _ilerlemeZamanlayici->start();
    QString hata;
    try {
        auto c = std::make_shared<Calisma>();
        // Read after the wait above, so the run uses the settings as they are at this moment.
        c->ayar = DisariAktarmaAyar::oku(ayar);
        c->iptal = _iptal;
        c->ilerleme = _ilerleme;
        c->optikFormOlusturuluyor = DilGenel::inst().itemOlusturuluyor(Dil::inst().optikForm());
        if (!siniflar) {
            auto t = _bosKaydet(c, isSadecePdf);
            sonuc = co_await t;
        } else {
            std::vector<SinifData> gruplar;
            const int64_t kopya = c->ayar.kopya;
            // Repeats each student in place, so with kopya 2 the students A and B become A, A, B,
            // B and the copies lie next to each other on the pages.
            const auto kopyala = [kopya](const std::vector<OgrenciEntity>& kaynak, std::vector<OgrenciEntity>& hedef) {
                for (const OgrenciEntity& o : kaynak)
                    for (int64_t i = 0; i < kopya; ++i)
                        hedef.push_back(o);
            };
            if (c->ayar.isGrupla) {
                for (const SinifData& s : *siniflar) {
                    SinifData g;
                    // _ogrenciliKaydet skips groups that are not selected, so the groups built
                    // here have to carry the mark.
                    g.isSecildi = true;
                    g.sinifAd = s.sinifAd;
                    g.okulAd = s.okulAd;
                    kopyala(s.ogrenciler, g.ogrenciler);
                    gruplar.push_back(std::move(g));
                }
            } else {
                // Without grouping all classes flow into one group under a general name, so a page
                // can hold students of two classes and sorting runs across all of them.
                SinifData g;
                g.isSecildi = true;
                g.sinifAd = Dil::inst().siniflar();
                g.okulAd = DilGenel::inst().okul();
                for (const SinifData& s : *siniflar)
                    kopyala(s.ogrenciler, g.ogrenciler);
                gruplar.push_back(std::move(g));
            }
            auto t = _ogrenciliKaydet(c, std::move(gruplar), isSadecePdf, isTekilResimKaydet);
            sonuc = co_await t;
        }
    } catch (const std::exception& e) {
        // Only the text is kept here. The report waits until it is known that the controller still
        // exists.
        hata = QString::fromUtf8(e.what());
    }
    // The pages' threads are gone: what their heaps kept goes back.
    PdfDokuman::bellegiGeriVer();
    // From here on members are used, so this test has to come first.
    if (!bu)
        co_return QList<DosyaData>{};
    _ilerlemeZamanlayici->stop();
    if (!hata.isEmpty()) {
        ServisBildirim::hata(hata);
        LogHelper::ekleStatik(hata, QStringLiteral("BaseController->dosyalariKaydet"));
        yukleniyor.set(false);
        co_return QList<DosyaData>{};
    }
    // Still true means that nobody cancelled. If it was cleared during the run, that was the
    // cancel request, and the user is told so while the files already made are still returned.
    if (yukleniyor())
        yukleniyor.set(false);
    else
        ServisBildirim::uyari(DilGenel::inst().iptalEdildi());
    // Files from different groups can carry equal names, which would clash when they are saved
    // side by side.
    baseControllerAyriAdlar(sonuc);
    co_return sonuc;
}

// Makes the blank form as images, PDF or both. The drawing is one job in the worker; the files are
// put together here once it is done. Without an optikForm the result is empty.
QCoro::Task<QList<DosyaData>> BaseController::_bosKaydet(std::shared_ptr<Calisma> c, bool isSadecePdf)
{
    QPointer<BaseController> bu(this);
    auto bekle = baseControllerBekle();
    co_await bekle;
    QList<DosyaData> sonuc;
    if (!bu)
        co_return sonuc;
    const DisariAktarmaAyar& a = c->ayar;
    const DilGenel& g = DilGenel::inst();
    const bool isPng = a.isResim && !isSadecePdf;
    const bool isPdf = a.isPdf || isSadecePdf;
    // One step for each kind of output: images, PDF and ZIP together give 3, while isSadecePdf
    // leaves just 1.
    _ilerleme->setIlerleme((isPng ? 1 : 0) + (isPdf ? 1 : 0) + (a.isZip && !isSadecePdf ? 1 : 0));
    if (!optikForm)
        co_return sonuc;
    const QString ad = optikForm->c;
    c->form = std::shared_ptr<KoordinatForm>(KoordinatForm::getInstance(*optikForm, a.katsayi, static_cast<int>(a.marginType)));
    c->formBoyut = ResimOlusturucu::formBoyutu(*c->form);
    c->kod = _getBuyutmeKagitBoyut(optikForm->d, a.boyut);
    struct Bos {
        std::optional<QByteArray> form, sayfa, pdf;
    };
    // Shared with the job so that its results have a place to go even if this coroutine no longer
    // waits for them.
    auto bos = std::make_shared<Bos>();
    auto cizim = c->calistir([c, bos, isPng, isPdf] {
        const DisariAktarmaAyar& a = c->ayar;
        if (isPng) {
            bos->form = ResimOlusturucu::formImageTekil(*c->form, a.koyuluk, a.isZebra, a.renk, a.isUyari,
                                                        a.isYuksekPerformans);
            // At code 4 the page is the form itself, so the image is reused instead of being laid
            // out again.
            if (c->kod == 4)
                bos->sayfa = bos->form;
            else if (a.isBirlestir)
                bos->sayfa = ResimOlusturucu::formImageBirlestir(bos->form, c->kod);
            else
                bos->sayfa = ResimOlusturucu::formImageBirlestirilmeden(bos->form, a.isNormalYerlesim, c->kod,
                                                                        static_cast<int>(a.konum));
        }
        if (isPdf) {
            // The page image's places: the form itself at code 4, else its copies or its corner.
            FormSayfaYerlesimi y;
            if (c->kod == 4) {
                y.sayfa = c->formBoyut;
                y.yerler = {QTransform()};
            } else {
                y = c->sayfaYerlesimi();
                // The min lets resize only shorten the list, never add places with an identity
                // transform that would stack forms in the corner.
                if (a.isBirlestir)
                    y.yerler.resize(std::min(y.yerler.size(), size_t(ResimOlusturucu::kopyaSayisi(c->kod))));
            }
            // A form without an area gives no page to draw on, so bos->pdf stays unset and no PDF
            // is added.
            if (c->formBoyut.isEmpty())
                return;
            auto pdf = c->pdfBaslat(y.sayfa);
            auto sayfa = PdfCizim::sayfa(pdf->yazici->kaynaklar(), QSizeF(y.sayfa), pdf->yazici->isYatay());
            for (const QTransform& t : y.yerler)
                sayfa->cizimKoy(pdf->bosNo, t);
            pdf->yazici->sayfaYaz(sayfa->bitir());
            bos->pdf = Calisma::pdfBitir(*pdf);
        }
    });
    co_await cizim;
    // Images are all or nothing: if either one is missing, the whole result is empty, even when a
    // PDF was made.
    if (!bu || (isPng && (!bos->form || !bos->sayfa)))
        co_return QList<DosyaData>{};
    if (isPng) {
        _ilerleme->ilerlemeGoster(g.itemOlusturuluyor(g.resim()));
        sonuc.append(DosyaData::fromByteArray(ad, *bos->form, QStringLiteral("png")));
        sonuc.append(DosyaData::fromByteArray(ad + QLatin1Char(' ') + g.birlestirilmis(), *bos->sayfa,
                                              QStringLiteral("png")));
    }
    if (isPdf) {
        _ilerleme->ilerlemeGoster(g.itemOlusturuluyor(QStringLiteral("Pdf")));
        if (bos->pdf)
            sonuc.append(DosyaData::fromByteArray(ad, *bos->pdf, QStringLiteral("pdf")));
    }
    if (sonuc.isEmpty())
        co_return sonuc;
    // The zip replaces the single files in sonuc, so the caller receives one file. The check for
    // an empty list above keeps an empty zip from being made.
    if (a.isZip && !isSadecePdf) {
        _ilerleme->ilerlemeGoster(g.itemOlusturuluyor(QStringLiteral("Zip")));
        auto z = c->ziple(sonuc, ad);
        co_await z;
    }
    co_return sonuc;
}

// Makes the files of the filled forms in three stages: preparing the form, drawing group by group,
// and zipping. siniflar is taken by value because it is sorted here and has to last through every
// wait.
QCoro::Task<QList<DosyaData>> BaseController::_ogrenciliKaydet(std::shared_ptr<Calisma> c,
                                                               std::vector<SinifData> siniflar, bool isSadecePdf,
                                                               bool isTekilResimKaydet)
{
    QPointer<BaseController> bu(this);
    auto bekle = baseControllerBekle();
    co_await bekle;
    QList<DosyaData> sonuc;
    if (!bu)
        co_return sonuc;
    const DisariAktarmaAyar& a = c->ayar;
    const DilGenel& g = DilGenel::inst();
    for (SinifData& s : siniflar) {
        // Sorting is stable, so students with equal keys stay in their given order and the copies
        // of one student stay together. Values other than 0 and 1 keep the order of the input.
        if (a.ogrenciSiralama == 0)
            std::stable_sort(s.ogrenciler.begin(), s.ogrenciler.end(),
                             [](const OgrenciEntity& x, const OgrenciEntity& y) { return x.d < y.d; });
        else if (a.ogrenciSiralama == 1)
            std::stable_sort(s.ogrenciler.begin(), s.ogrenciler.end(),
                             [](const OgrenciEntity& x, const OgrenciEntity& y) { return x.e < y.e; });
    }
    c->form = std::shared_ptr<KoordinatForm>(
        KoordinatForm::getInstance(optikForm ? &*optikForm : nullptr, a.katsayi, static_cast<int>(a.marginType)));
    c->formBoyut = ResimOlusturucu::formBoyutu(*c->form);
    // Code and capacity are set before the first job starts, since sayfaYerlesimi and the page
    // plan both depend on them. Without a form, code 4 is the starting point.
    c->kod = _getBuyutmeKagitBoyut(optikForm ? optikForm->d : 4, a.boyut);
    c->kapasite = sayfadakiFormSayisi(c->kod);
    // Drawing and decoding the raster blank is skipped when no images are wanted, as the PDF draws
    // its own blank.
    const bool isPng = !isSadecePdf && (a.isResim || isTekilResimKaydet);
    if (isPng) {
        // The raster blank, decoded once; every image is drawn onto it.
        auto bosCizim = c->calistir([c] {
            const DisariAktarmaAyar& a = c->ayar;
            const auto bos = ResimOlusturucu::formImageTekil(*c->form, a.koyuluk, a.isZebra, a.renk, a.isUyari,
                                                             a.isYuksekPerformans);
            if (bos)
                c->bosForm = QImage::fromData(*bos, "PNG");
        });
        co_await bosCizim;
        // Every image is built on this blank, so without it the run ends with no files.
        if (!bu || c->bosForm.isNull())
            co_return QList<DosyaData>{};
    } else if (c->formBoyut.isEmpty()) {
        co_return sonuc;
    }
    const QString ad = optikForm && !optikForm->c.isEmpty() ? optikForm->c : Dil::inst().optikForm();
    // All pages have the same size, so one layout settles the size and orientation of every PDF in
    // this run.
    const QSize sayfaBoyut = c->sayfaYerlesimi().sayfa;

    // The pages of one group, drawn in the worker: its images when asked, its PDF pages into `pdf`.
    const auto sayfalar = [c, this](const SinifData& s, bool isPng,
                                    std::shared_ptr<Calisma::PdfAkisi> pdf) -> QCoro::Task<QList<DosyaData>> {
        if (grupBasliyor)
            grupBasliyor(*this, s);
        auto liste = std::make_shared<QList<DosyaData>>();
        // The group is copied into the job, while the images come back in a shared list. This
        // lambda is itself a coroutine and its captures live in the lambda object, so it must not
        // be destroyed before its tasks are awaited.
        auto t = c->calistir([c, s, isPng, pdf, liste] { c->sinifSayfalari(s, isPng, pdf.get(), *liste); });
        co_await t;
        co_return *liste;
    };
    // A PDF begun in the worker.
    const auto pdfBaslat = [c, sayfaBoyut]() -> QCoro::Task<std::shared_ptr<Calisma::PdfAkisi>> {
        auto pdf = std::make_shared<std::shared_ptr<Calisma::PdfAkisi>>();
        auto t = c->calistir([c, pdf, sayfaBoyut] { *pdf = c->pdfBaslat(sayfaBoyut); });
        co_await t;
        co_return *pdf;
    };
    const auto pdfBitir = [c](std::shared_ptr<Calisma::PdfAkisi> pdf) -> QCoro::Task<std::optional<QByteArray>> {
        auto bayt = std::make_shared<std::optional<QByteArray>>();
        // A group without a PDF stream gives no bytes, the same answer as a PDF without pages.
        if (pdf) {
            auto t = c->calistir([pdf, bayt] { *bayt = Calisma::pdfBitir(*pdf); });
            co_await t;
        }
        co_return *bayt;
    };

    if (isSadecePdf) {
        // Every group's pages into one PDF, which a cancel with groups still to come drops.
        auto bas = pdfBaslat();
        std::shared_ptr<Calisma::PdfAkisi> pdf = co_await bas;
        if (!bu || !pdf)
            co_return QList<DosyaData>{};
        for (const SinifData& s : siniflar) {
            if (!s.isSecildi)
                continue;
            // Asked between groups only. A cancel during the last group passes this test no more,
            // so the pages finished by then still become a PDF.
            if (iptalEdildi())
                co_return QList<DosyaData>{};
            auto t = sayfalar(s, false, pdf);
            co_await t;
            if (!bu)
                co_return QList<DosyaData>{};
        }
        _ilerleme->setMetin(g.itemOlusturuluyor(QStringLiteral("Pdf")));
        auto b = pdfBitir(pdf);
        const std::optional<QByteArray> bayt = co_await b;
        if (!bu)
            co_return QList<DosyaData>{};
        if (bayt)
            sonuc.append(DosyaData::fromByteArray(ad, *bayt, QStringLiteral("pdf")));
        co_return sonuc;
    }

    if (a.isResim || a.isPdf) {
        for (const SinifData& s : siniflar) {
            if (!s.isSecildi)
                continue;
            // Unlike the single PDF above, each group here has files of its own, so a cancel
            // returns those of the finished groups, unzipped.
            if (iptalEdildi())
                co_return sonuc;
            // A new stream for each group; it stays null when only images are wanted, and
            // sinifSayfalari then draws no PDF pages.
            std::shared_ptr<Calisma::PdfAkisi> pdf;
            if (a.isPdf) {
                auto bas = pdfBaslat();
                pdf = co_await bas;
                if (!bu)
                    co_return QList<DosyaData>{};
            }
            // Names the group while its job is getting ready; sinifSayfalari then starts its own
            // count.
            _ilerleme->setMetin(s.sinifAd + QLatin1Char('\n') + g.itemOlusturuluyor(g.resim()));
            auto t = sayfalar(s, a.isResim, pdf);
            const QList<DosyaData> l = co_await t;
            if (!bu)
                co_return QList<DosyaData>{};
            sonuc.append(l);
            // Closed after the group's pages are in, and placed behind the group's images in the
            // list.
            if (a.isPdf) {
                _ilerleme->setMetin(s.sinifAd + QLatin1Char('\n') + g.itemOlusturuluyor(QStringLiteral("Pdf")));
                auto b = pdfBitir(pdf);
                const std::optional<QByteArray> bayt = co_await b;
                if (!bu)
                    co_return QList<DosyaData>{};
                if (bayt)
                    sonuc.append(DosyaData::fromByteArray(s.sinifAd + QLatin1Char(' ') + g.birlestirilmis(), *bayt,
                                                          QStringLiteral("pdf")));
            }
        }
    }
    // A separate pass after the pages, so the single images stand behind all page files in the
    // result.
    if (isTekilResimKaydet) {
        for (const SinifData& s : siniflar) {
            if (!s.isSecildi)
                continue;
            if (iptalEdildi())
                co_return sonuc;
            if (grupBasliyor)
                grupBasliyor(*this, s);
            auto liste = std::make_shared<QList<DosyaData>>();
            auto t = c->calistir([c, s, liste] { *liste = c->tekilResimler(s); });
            co_await t;
            if (!bu)
                co_return QList<DosyaData>{};
            sonuc.append(*liste);
        }
    }
    if (sonuc.isEmpty())
        co_return sonuc;
    if (a.isZip) {
        // Starts the count again for one step, so the display reads "1 / 1" above the zip message.
        _ilerleme->setIlerleme(1);
        _ilerleme->ilerlemeGoster(g.itemOlusturuluyor(QStringLiteral("Zip")));
        auto z = c->ziple(sonuc, ad);
        co_await z;
    }
    co_return sonuc;
}

}
