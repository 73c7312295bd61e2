/*
 * Runs a private cupsd out of one temporary folder and asks it about its jobs. Starting writes the
 * printer descriptions and configuration, launches the process, polls its socket until a
 * connection succeeds, and only then points CUPS_SERVER at it. Job queries each open their own IPP
 * connection to that socket, while the spooled documents and the printed files are read straight
 * from the folder. The destructor stops the process and puts the environment back.
 */
#include "yerel_cups.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QStandardPaths>
#include <QThread>

#include <cups/cups.h>

#include <algorithm>
#include <csignal>
#include <sys/prctl.h>

namespace {

// A PostScript Printer Description of a printer that takes PDF as it is, prints on two sides and
// in colour or grey.
const char* const ciftYuzRenkliPpd = R"ppd(*PPD-Adobe: "4.3"
*FormatVersion: "4.3"
*FileVersion: "1.0"
*LanguageVersion: English
*LanguageEncoding: ISOLatin1
*PCFileName: "CIFTYUZ.PPD"
*Manufacturer: "Morvena"
*Product: "(Deneme)"
*ModelName: "Morvena Deneme"
*ShortNickName: "Morvena Deneme"
*NickName: "Morvena Deneme"
*PSVersion: "(3010.000) 0"
*LanguageLevel: "3"
*ColorDevice: True
*DefaultColorSpace: RGB
*FileSystem: False
*Throughput: "1"
*LandscapeOrientation: Plus90
*TTRasterizer: Type42
*cupsFilter2: "application/pdf application/vnd.cups-pdf 0 -"
*OpenUI *PageSize/Page Size: PickOne
*DefaultPageSize: A4
*PageSize A4/A4: "<</PageSize[595 842]>>setpagedevice"
*CloseUI: *PageSize
*OpenUI *PageRegion/Page Region: PickOne
*DefaultPageRegion: A4
*PageRegion A4/A4: "<</PageSize[595 842]>>setpagedevice"
*CloseUI: *PageRegion
*DefaultImageableArea: A4
*ImageableArea A4: "0 0 595 842"
*DefaultPaperDimension: A4
*PaperDimension A4: "595 842"
*OpenUI *Duplex/2-Sided Printing: PickOne
*DefaultDuplex: None
*Duplex None/Off: "<</Duplex false>>setpagedevice"
*Duplex DuplexNoTumble/Long Edge: "<</Duplex true/Tumble false>>setpagedevice"
*Duplex DuplexTumble/Short Edge: "<</Duplex true/Tumble true>>setpagedevice"
*CloseUI: *Duplex
*OpenUI *ColorModel/Color Mode: PickOne
*DefaultColorModel: RGB
*ColorModel Gray/Grayscale: "<</cupsColorSpace 0>>setpagedevice"
*ColorModel RGB/Color: "<</cupsColorSpace 1>>setpagedevice"
*CloseUI: *ColorModel
)ppd";

// A printer without copies of its own that takes PDF: the filter before it (pdftopdf) makes the
// copies, in the order asked for, and the pages of the range. Its default paper is Letter.
const char* const dosyaPpd = R"ppd(*PPD-Adobe: "4.3"
*FormatVersion: "4.3"
*FileVersion: "1.0"
*LanguageVersion: English
*LanguageEncoding: ISOLatin1
*PCFileName: "DOSYA.PPD"
*Manufacturer: "Morvena"
*Product: "(Dosya)"
*ModelName: "Morvena Dosya"
*ShortNickName: "Morvena Dosya"
*NickName: "Morvena Dosya"
*PSVersion: "(3010.000) 0"
*LanguageLevel: "3"
*ColorDevice: True
*DefaultColorSpace: RGB
*FileSystem: False
*Throughput: "1"
*LandscapeOrientation: Plus90
*TTRasterizer: Type42
*cupsManualCopies: True
*cupsFilter2: "application/vnd.cups-pdf application/pdf 0 -"
*OpenUI *PageSize/Page Size: PickOne
*DefaultPageSize: Letter
*PageSize Letter/Letter: "<</PageSize[612 792]>>setpagedevice"
*PageSize A4/A4: "<</PageSize[595 842]>>setpagedevice"
*PageSize A5/A5: "<</PageSize[420 595]>>setpagedevice"
*PageSize A6/A6: "<</PageSize[297 420]>>setpagedevice"
*CloseUI: *PageSize
*OpenUI *PageRegion/Page Region: PickOne
*DefaultPageRegion: Letter
*PageRegion Letter/Letter: "<</PageSize[612 792]>>setpagedevice"
*PageRegion A4/A4: "<</PageSize[595 842]>>setpagedevice"
*PageRegion A5/A5: "<</PageSize[420 595]>>setpagedevice"
*PageRegion A6/A6: "<</PageSize[297 420]>>setpagedevice"
*CloseUI: *PageRegion
*DefaultImageableArea: Letter
*ImageableArea Letter: "0 0 612 792"
*ImageableArea A4: "0 0 595 842"
*ImageableArea A5: "0 0 420 595"
*ImageableArea A6: "0 0 297 420"
*DefaultPaperDimension: Letter
*PaperDimension Letter: "612 792"
*PaperDimension A4: "595 842"
*PaperDimension A5: "420 595"
*PaperDimension A6: "297 420"
)ppd";

// Replaces an existing file; a short write counts as a failure, just as a failed open does.
bool yaz(const QString& yol, const QByteArray& metin)
{
    QFile f(yol);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(metin) == metin.size();
}

// The socket's path stands in the host's place, so the port is 0 and the family AF_LOCAL.
// Connecting blocks for at most 1000 ms and gives null on failure; the caller must httpClose what
// it gets.
http_t* baglan(const QString& soket)
{
    return httpConnect2(soket.toUtf8().constData(), 0, nullptr, AF_LOCAL, HTTP_ENCRYPTION_NEVER, 1, 1000, nullptr);
}

}

YerelCups::YerelCups(QList<Kuyruk> kuyruklar) : _kuyruklar(std::move(kuyruklar)) {}

// The process is stopped here, before the members go: _klasor is declared before _cupsd and so is
// destroyed after it, which keeps the folder in place until the scheduler has ended.
YerelCups::~YerelCups()
{
    if (_cupsd.state() != QProcess::NotRunning) {
        _cupsd.terminate();
        if (!_cupsd.waitForFinished(5000)) {
            _cupsd.kill();
            _cupsd.waitForFinished(2000);
        }
    }
    // A start that failed left CUPS_SERVER alone, so there is nothing to put back.
    if (!_sunucuKondu)
        return;
    if (_eskiSunucuVardi)
        qputenv("CUPS_SERVER", _eskiSunucu);
    else
        qunsetenv("CUPS_SERVER");
    // Makes libcups drop the private socket it holds for this thread and read the restored
    // environment at its next use.
    cupsSetServer(nullptr);
}

QString YerelCups::soket() const
{
    return _klasor.filePath(QStringLiteral("cups.sock"));
}

// Each failing return sets _neden first, and CUPS_SERVER changes only after cupsd has answered, so
// a failed start leaves the environment as it was.
bool YerelCups::baslat()
{
    // With folders given, findExecutable looks only in them and not in PATH, which often lacks the
    // sbin folders for ordinary users.
    const QString cupsd = QStandardPaths::findExecutable(QStringLiteral("cupsd"), {QStringLiteral("/usr/sbin"), QStringLiteral("/sbin")});
    if (cupsd.isEmpty()) {
        _neden = QStringLiteral("no cupsd (scripts/install-deps installs cups)");
        return false;
    }
    if (!_klasor.isValid()) {
        _neden = QStringLiteral("no temporary folder");
        return false;
    }
    const QString k = _klasor.path();
    // Run as root, the scheduler runs its filters as another user, who must read the printer
    // descriptions and the spooled documents here.
    QFile::setPermissions(k, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup | QFile::ExeGroup |
                                 QFile::ReadOther | QFile::ExeOther);
    for (const char* alt : {"etc", "etc/ppd", "spool", "cache", "state", "tmp", "log", "cikti"})
        QDir(k).mkpath(QString::fromLatin1(alt));
    const QByteArray kok = k.toUtf8();
    // These directives belong in cups-files.conf, which cupsd reads apart from cupsd.conf.
    // FileDevice lets queues print to ordinary files, as the isDosyaya queues do.
    const QByteArray dosyalar = "ServerRoot " + kok + "/etc\n"
                                "RequestRoot " + kok + "/spool\n"
                                "CacheDir " + kok + "/cache\n"
                                "StateDir " + kok + "/state\n"
                                "TempDir " + kok + "/tmp\n"
                                "AccessLog " + kok + "/log/access_log\n"
                                "ErrorLog " + kok + "/log/error_log\n"
                                "PageLog " + kok + "/log/page_log\n"
                                "Printcap " + kok + "/printcap\n"
                                "FileDevice Yes\n"
                                "Sandboxing Relaxed\n";
    // The socket is the only listener, and the policy asks for no login. The two Preserve settings
    // keep a finished job's document and attributes, which belge, bitir and nitelikler need after
    // printing.
    const QByteArray ayar = "Listen " + soket().toUtf8() + "\n"
                            "PreserveJobFiles Yes\n"
                            "PreserveJobHistory Yes\n"
                            "LogLevel warn\n"
                            "WebInterface No\n"
                            "Browsing No\n"
                            "BrowseLocalProtocols none\n"
                            "DefaultAuthType None\n"
                            "<Location />\n  Order allow,deny\n  Allow all\n</Location>\n"
                            "<Policy default>\n  <Limit All>\n    Order deny,allow\n    Allow all\n  </Limit>\n</Policy>\n";
    QByteArray yazicilar;
    for (const Kuyruk& q : _kuyruklar) {
        // isDosyaya wins when both flags are set. With neither, no description is written and the
        // queue is a raw one. cupsd finds a description by the queue's name, so the file must be
        // called <ad>.ppd.
        const char* ppd = q.isDosyaya ? dosyaPpd : q.isCiftYuzRenkli ? ciftYuzRenkliPpd : nullptr;
        if (ppd && !yaz(k + "/etc/ppd/" + q.ad + ".ppd", ppd)) {
            _neden = QStringLiteral("cannot write the printer description");
            return false;
        }
        const QByteArray aygit = q.isDosyaya ? "file://" + k.toUtf8() + "/cikti/" + q.ad.toUtf8() + ".pdf" : "file:/dev/null";
        yazicilar += "<Printer " + q.ad.toUtf8() + ">\nDeviceURI " + aygit + "\nState Idle\nAccepting " +
                     (q.isKabulEder ? "Yes" : "No") + "\nShared No\n</Printer>\n";
    }
    // The dosyaPpd driver accepts only application/vnd.cups-pdf, which pdftopdf makes from a PDF.
    // Checking here gives a clear reason at the start instead of a job that fails later; other
    // queues do not need the filter.
    if (std::any_of(_kuyruklar.begin(), _kuyruklar.end(), [](const Kuyruk& q) { return q.isDosyaya; }) &&
        !QFile::exists(QStringLiteral("/usr/lib/cups/filter/pdftopdf"))) {
        _neden = QStringLiteral("no pdftopdf (scripts/install-deps installs cups-filters)");
        return false;
    }
    if (!yaz(k + "/etc/cups-files.conf", dosyalar) || !yaz(k + "/etc/cupsd.conf", ayar) ||
        !yaz(k + "/etc/printers.conf", yazicilar)) {
        _neden = QStringLiteral("cannot write the configuration");
        return false;
    }

    // The scheduler goes with the test process, however that ends.
    _cupsd.setChildProcessModifier([] { ::prctl(PR_SET_PDEATHSIG, SIGKILL); });
    _cupsd.setProcessChannelMode(QProcess::MergedChannels);
    // -f keeps cupsd in the foreground, so the process QProcess watches, terminates and ties to
    // the test is the scheduler itself and not a parent that exits after forking.
    _cupsd.start(cupsd, {QStringLiteral("-f"), QStringLiteral("-c"), k + "/etc/cupsd.conf", QStringLiteral("-s"),
                         k + "/etc/cups-files.conf"});
    if (!_cupsd.waitForStarted(5000)) {
        _neden = QStringLiteral("cupsd did not start: ") + _cupsd.errorString();
        return false;
    }
    QElapsedTimer t;
    t.start();
    bool hazir = false;
    // A started process may not have opened its socket yet, so connections are tried with 20 ms
    // pauses for about 15 seconds. The loop ends early if cupsd exits, as it may over a bad
    // configuration. The connection made is only a probe and is closed at once.
    while (!hazir && t.elapsed() < 15000 && _cupsd.state() == QProcess::Running) {
        if (http_t* h = baglan(soket())) {
            hazir = true;
            httpClose(h);
        } else {
            QThread::msleep(20);
        }
    }
    if (!hazir) {
        QFile gunluk(k + "/log/error_log");
        gunluk.open(QIODevice::ReadOnly);
        // The reason takes cupsd's merged output and the last 2000 bytes of its error log now,
        // because the log goes with the temporary folder.
        _neden = QStringLiteral("cupsd did not answer: ") + QString::fromUtf8(_cupsd.readAll()) +
                 QString::fromUtf8(gunluk.readAll().right(2000));
        return false;
    }
    // qgetenv gives an empty array for both an unset and an empty variable, so whether it was set
    // is kept separately for the destructor.
    _eskiSunucuVardi = qEnvironmentVariableIsSet("CUPS_SERVER");
    _eskiSunucu = qgetenv("CUPS_SERVER");
    qputenv("CUPS_SERVER", soket().toUtf8());
    _sunucuKondu = true;
    // libcups keeps each thread's first server: this thread asks again.
    cupsSetServer(nullptr);
    return true;
}

// Does nothing when the scheduler is not running, so it may be called again. _sunucuKondu stays
// true, and the destructor still restores CUPS_SERVER.
void YerelCups::durdur()
{
    if (_cupsd.state() == QProcess::NotRunning)
        return;
    _cupsd.terminate();
    // SIGTERM lets cupsd shut down by itself; after 5 seconds it is killed, with 2 more to be
    // reaped.
    if (!_cupsd.waitForFinished(5000)) {
        _cupsd.kill();
        _cupsd.waitForFinished(2000);
    }
}

int YerelCups::sonIs() const
{
    // Stays 0 when the scheduler cannot be reached, the same answer as for no jobs.
    int son = 0;
    http_t* h = baglan(soket());
    if (!h)
        return son;
    ipp_t* istek = ippNewRequest(IPP_OP_GET_JOBS);
    ippAddString(istek, IPP_TAG_OPERATION, IPP_TAG_URI, "printer-uri", nullptr, "ipp://localhost/");
    // Without "all", Get-Jobs lists only jobs that are not finished, and a job already printed
    // would be missed.
    ippAddString(istek, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "which-jobs", nullptr, "all");
    ippAddString(istek, IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr, cupsUser());
    ippAddString(istek, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", nullptr, "job-id");
    // cupsDoRequest frees the request even when it fails, so only the answer is deleted here.
    if (ipp_t* cevap = cupsDoRequest(h, istek, "/")) {
        for (ipp_attribute_t* a = ippFindAttribute(cevap, "job-id", IPP_TAG_INTEGER); a;
             a = ippFindNextAttribute(cevap, "job-id", IPP_TAG_INTEGER))
            son = std::max(son, ippGetInteger(a, 0));
        ippDelete(cevap);
    }
    httpClose(h);
    return son;
}

// Asks at least once, even with ms at 0, then about every 50 ms. On timeout it returns the last
// state seen, such as "processing", so callers must compare the result.
std::string YerelCups::bitir(int isNo, int ms) const
{
    QElapsedTimer t;
    t.start();
    std::string durum;
    do {
        const auto n = nitelikler(isNo);
        const auto it = n.find("job-state");
        // An empty state means no answer or no such attribute; the loop keeps asking until time
        // runs out.
        durum = it == n.end() ? std::string() : it->second;
        // A stopped job is not finished in IPP's terms, but it ends the wait here too.
        if (durum == "completed" || durum == "canceled" || durum == "aborted" || durum == "processing-stopped")
            return durum;
        QThread::msleep(50);
    } while (t.elapsed() < ms);
    return durum;
}

// Empty when the file cannot be opened. Wait with bitir first, since a job still printing may have
// written only part of it.
QByteArray YerelCups::cikti(const QString& kuyruk) const
{
    QFile f(_klasor.filePath(QStringLiteral("cikti/") + kuyruk + QStringLiteral(".pdf")));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

QByteArray YerelCups::belge(int isNo) const
{
    // cupsd pads the job number to at least five digits and numbers the documents: job 12 is
    // spool/d00012-001. Only a job's first document is read.
    QFile f(_klasor.filePath(QStringLiteral("spool/d%1-001").arg(isNo, 5, 10, QLatin1Char('0'))));
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// An empty map means the scheduler could not be reached or returned no job attributes.
std::map<std::string, std::string> YerelCups::nitelikler(int isNo) const
{
    std::map<std::string, std::string> sonuc;
    http_t* h = baglan(soket());
    if (!h)
        return sonuc;
    ipp_t* istek = ippNewRequest(IPP_OP_GET_JOB_ATTRIBUTES);
    char adres[HTTP_MAX_URI];
    httpAssembleURIf(HTTP_URI_CODING_ALL, adres, sizeof adres, "ipp", nullptr, "localhost", 0, "/jobs/%d", isNo);
    ippAddString(istek, IPP_TAG_OPERATION, IPP_TAG_URI, "job-uri", nullptr, adres);
    ippAddString(istek, IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr, cupsUser());
    const char* const istenen[] = {"all"};
    ippAddStrings(istek, IPP_TAG_OPERATION, IPP_TAG_KEYWORD, "requested-attributes", 1, nullptr, istenen);
    if (ipp_t* cevap = cupsDoRequest(h, istek, "/")) {
        for (ipp_attribute_t* a = ippFirstAttribute(cevap); a; a = ippNextAttribute(cevap)) {
            // Separators between groups have no name, and a null name must not become a map key.
            // The group test drops the answer's own attributes, such as its charset.
            if (!ippGetName(a) || ippGetGroupTag(a) != IPP_TAG_JOB)
                continue;
            char deger[1024];
            // Enums are written as keywords, so job-state 9 becomes the "completed" that bitir
            // compares. Several values are joined with commas, and text beyond 1023 bytes is cut.
            ippAttributeString(a, deger, sizeof deger);
            sonuc[ippGetName(a)] = deger;
        }
        ippDelete(cevap);
    }
    httpClose(h);
    return sonuc;
}
