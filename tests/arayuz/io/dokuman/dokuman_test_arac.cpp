/*
 * Builds and reads ZIP archives in memory, measures whether the texts of a spreadsheet fit their
 * cells, and inspects PDFs through command-line tools. The spreadsheet readers get their XML from
 * the archive reader, and the fit check joins styles, shared strings and column widths to the
 * cells by index. The PDF functions share one runner that puts the bytes in a temporary file and
 * collects the program's output. An archive entry or fixture that cannot be read comes back as
 * empty bytes, so a wrong name shows up as missing content and not as an error.
 */
#include "dokuman_test_arac.h"

#include "arayuz/ayar/font/program_fontlari.h"

#include <QFile>
#include <QFileInfo>
#include <QFont>
#include <QFontDatabase>
#include <QProcess>
#include <QRawFont>
#include <QRegularExpression>
#include <QTemporaryFile>
#include <QTextLayout>
#include <QXmlStreamReader>

#include <zip.h>

#include <algorithm>
#include <stdexcept>

QByteArray zipYap(const QList<std::pair<QString, QByteArray>>& girdiler)
{
    zip_error_t hata;
    zip_error_init(&hata);
    zip_source_t* kaynak = zip_source_buffer_create(nullptr, 0, 0, &hata);
    // zip_close gives up the archive's reference to the source. This extra one keeps the finished
    // bytes readable afterwards, and the zip_source_free below drops it.
    zip_source_keep(kaynak);
    zip_t* z = zip_open_from_source(kaynak, ZIP_TRUNCATE, &hata);
    for (const auto& [ad, icerik] : girdiler) {
        // libzip reads the data only at zip_close, so each entry needs a copy that outlives its
        // loop turn. The final argument 1 makes libzip release it with free(), hence malloc. The
        // extra byte avoids a zero-sized allocation for an empty entry.
        char* kopya = static_cast<char*>(malloc(size_t(icerik.size()) + 1));
        memcpy(kopya, icerik.constData(), size_t(icerik.size()));
        zip_source_t* s = zip_source_buffer(z, kopya, zip_uint64_t(icerik.size()), 1);
        zip_file_add(z, ad.toUtf8().constData(), s, ZIP_FL_OVERWRITE);
    }
    // The entries are written into the memory source here; until then it holds no archive to read.
    zip_close(z);
    zip_source_open(kaynak);
    // Seeking to the end and asking for the position gives the size for the result, then the
    // source is rewound for reading.
    zip_source_seek(kaynak, 0, SEEK_END);
    const zip_int64_t boyut = zip_source_tell(kaynak);
    zip_source_seek(kaynak, 0, SEEK_SET);
    QByteArray sonuc(qsizetype(boyut), Qt::Uninitialized);
    zip_source_read(kaynak, sonuc.data(), zip_uint64_t(boyut));
    zip_source_close(kaynak);
    zip_source_free(kaynak);
    return sonuc;
}

QByteArray zipGirdi(const QByteArray& arsiv, const QString& ad)
{
    zip_error_t hata;
    zip_error_init(&hata);
    // The 0 leaves the bytes owned by the caller's array, which outlives the archive here.
    zip_source_t* kaynak = zip_source_buffer_create(arsiv.constData(), zip_uint64_t(arsiv.size()), 0, &hata);
    zip_t* z = zip_open_from_source(kaynak, ZIP_RDONLY, &hata);
    // Bytes that do not open as an archive give the same empty result as an entry that is not
    // there.
    if (!z)
        return {};
    QByteArray sonuc;
    if (zip_file_t* f = zip_fopen(z, ad.toUtf8().constData(), 0)) {
        char tampon[8192];
        zip_int64_t n;
        while ((n = zip_fread(f, tampon, sizeof tampon)) > 0)
            sonuc.append(tampon, qsizetype(n));
        zip_fclose(f);
    }
    // Nothing was changed, so the archive is discarded and not written back. This also releases
    // its source.
    zip_discard(z);
    return sonuc;
}

// Widths are keyed by zero-based column. One col element covers a one-based range, so min 2 and
// max 4 fill keys 1, 2 and 3. Columns the sheet does not mention get no key, and callers supply
// the default.
QMap<int, double> xlsxSutunGenislikleri(const QByteArray& xlsx, int sayfa)
{
    QMap<int, double> l;
    QXmlStreamReader x(zipGirdi(xlsx, QStringLiteral("xl/worksheets/sheet%1.xml").arg(sayfa)));
    while (!x.atEnd()) {
        if (x.readNext() != QXmlStreamReader::StartElement || x.name() != QLatin1String("col"))
            continue;
        const auto a = x.attributes();
        const int ilk = a.value(QLatin1String("min")).toInt(), son = a.value(QLatin1String("max")).toInt();
        const double g = a.value(QLatin1String("width")).toDouble();
        // The second condition stops after 16384 columns, the most a sheet can have, so an absurd
        // max cannot run on.
        for (int c = ilk; c <= son && c - ilk < 16384; ++c)
            l.insert(c - 1, g);
    }
    return l;
}

namespace {
// One cell as the sheet holds it.
struct XlsxHucre {
    QString yazi;
    bool sayi = false;
    double punto = 11;
    bool kalin = false;
    bool kaydir = false;
    // Empty when the style names no horizontal alignment; the fit check then puts numbers right
    // and texts left.
    QString hiza;
};

// One entry of the cellXfs table. The entries keep the file's order, because a cell names its
// format by position.
struct XlsxBicim {
    double punto = 11;
    bool kalin = false;
    bool kaydir = false;
    QString hiza;
};

// Reads fonts and formats in one pass. That works because styles.xml puts the fonts before
// cellXfs, so each format can look its font up at once.
QList<XlsxBicim> xlsxBicimler(const QByteArray& xlsx)
{
    QList<std::pair<double, bool>> fontlar;
    QList<XlsxBicim> bicimler;
    QXmlStreamReader x(zipGirdi(xlsx, QStringLiteral("xl/styles.xml")));
    // These flags limit the reading to the two tables: font also occurs in conditional formats and
    // xf in cellStyleXfs, and counting those would shift the indexes.
    bool fontlarda = false, xfte = false;
    while (!x.atEnd()) {
        const auto t = x.readNext();
        if (t == QXmlStreamReader::EndElement) {
            if (x.name() == QLatin1String("fonts"))
                fontlarda = false;
            else if (x.name() == QLatin1String("cellXfs"))
                xfte = false;
            continue;
        }
        if (t != QXmlStreamReader::StartElement)
            continue;
        const auto a = x.attributes();
        if (x.name() == QLatin1String("fonts"))
            fontlarda = true;
        else if (x.name() == QLatin1String("cellXfs"))
            xfte = true;
        else if (fontlarda && x.name() == QLatin1String("font"))
            fontlar.append({11, false});
        else if (fontlarda && x.name() == QLatin1String("sz") && !fontlar.isEmpty())
            fontlar.last().first = a.value(QLatin1String("val")).toDouble();
        else if (fontlarda && x.name() == QLatin1String("b") && !fontlar.isEmpty())
            fontlar.last().second = true;
        else if (xfte && x.name() == QLatin1String("xf")) {
            // A missing fontId reads as 0 and takes the first font; an index outside the table
            // falls back to 11 points, not bold.
            const auto f = fontlar.value(a.value(QLatin1String("fontId")).toInt(), {11, false});
            bicimler.append({f.first, f.second, false, {}});
        } else if (xfte && x.name() == QLatin1String("alignment") && !bicimler.isEmpty()) {
            // The alignment element sits inside its xf, so it belongs to the format appended last.
            bicimler.last().kaydir = a.value(QLatin1String("wrapText")) == QLatin1String("1");
            bicimler.last().hiza = a.value(QLatin1String("horizontal")).toString();
        }
    }
    return bicimler;
}

// Returns the shared strings in file order, since cells refer to them by position. A string split
// into several formatted runs has one t element for each, and these are joined: "ab" and "cd" give
// one entry "abcd".
QStringList xlsxMetinler(const QByteArray& xlsx)
{
    QStringList l;
    QXmlStreamReader x(zipGirdi(xlsx, QStringLiteral("xl/sharedStrings.xml")));
    while (!x.atEnd()) {
        const auto t = x.readNext();
        if (t == QXmlStreamReader::StartElement && x.name() == QLatin1String("si"))
            l.append(QString());
        else if (t == QXmlStreamReader::StartElement && x.name() == QLatin1String("t") && !l.isEmpty())
            l.last() += x.readElementText();
    }
    return l;
}

// Turns the letters of a reference into a zero-based column, counting in base 26 with A as 1.
// "AB12" gives 1, then 1 * 26 + 2 = 28, and returns 27. The first digit ends the loop.
int sutunNo(QStringView ref)
{
    int n = 0;
    for (QChar c : ref) {
        if (c < QLatin1Char('A') || c > QLatin1Char('Z'))
            break;
        n = n * 26 + (c.unicode() - 'A' + 1);
    }
    return n - 1;
}

// The workbook font as Qt draws it for one text: Carlito from the program's files, registered for
// the tests only, with those of the program's other faces behind it that hold characters of the
// text Carlito lacks, in the order the writer tries them.
QFont tabloFontu(const QString& metin, double punto, bool kalin)
{
    // The raw font is kept beside the family name because it answers for that one face, without
    // Qt's font fallback.
    struct Yuz {
        QString aile;
        QRawFont ham;
    };
    // Filled on the first call and kept, so the fonts are registered and loaded only once per
    // process.
    static const std::pair<QString, QList<Yuz>> yuzler = [] {
        QString carlito;
        for (bool b : {false, true})
            if (const auto bayt = ProgramFontlari::tabloFontu(b)) {
                const int id = QFontDatabase::addApplicationFontFromData(*bayt);
                if (id >= 0 && carlito.isEmpty())
                    carlito = QFontDatabase::applicationFontFamilies(id).value(0);
            }
        QList<Yuz> noto, digerleri;
        for (const QString& yol : ProgramFontlari::dosyalar()) {
            const QString ad = QFileInfo(yol).fileName();
            // Noto faces keep their listed order. The wqy faces are prepended to the rest, which
            // puts them ahead of DejaVuSans wherever the files are listed.
            const QRawFont f(yol, 12);
            if (ad.startsWith(QLatin1String("Noto")))
                noto.append({f.familyName(), f});
            else if (ad.startsWith(QLatin1String("wqy")))
                digerleri.prepend({f.familyName(), f});
            else if (ad == QLatin1String("DejaVuSans.ttf"))
                digerleri.append({f.familyName(), f});
        }
        return std::pair(carlito, noto + digerleri);
    }();
    static const QRawFont carlito(ProgramFontlari::tabloFontu(false).value_or(QByteArray()), 12);
    QStringList aileler{yuzler.first};
    // Going by whole code points checks a character outside the basic plane once, not as two
    // surrogates.
    for (const uint c : metin.toUcs4()) {
        if (c < 0x80 || carlito.supportsCharacter(char32_t(c)))
            continue;
        for (const Yuz& y : yuzler.second)
            if (y.ham.supportsCharacter(char32_t(c))) {
                // The first face that has the character settles it. A family is listed once,
                // however many characters need it.
                if (!aileler.contains(y.aile))
                    aileler << y.aile;
                break;
            }
    }
    QFont f;
    f.setFamilies(aileler);
    f.setPointSizeF(punto);
    f.setBold(kalin);
    // Spreadsheet cells are drawn without kerning, on unhinted widths here.
    f.setKerning(false);
    f.setHintingPreference(QFont::PreferNoHinting);
    return f;
}

// A device of 96 dots per inch: sizes in points become the sheet's pixels.
QImage* olcuCihazi()
{
    // 3780 dots per metre is 96.01 per inch. The image is static because callers keep only a
    // pointer to it.
    static QImage c = [] {
        QImage i(1, 1, QImage::Format_ARGB32);
        i.setDotsPerMeterX(3780);
        i.setDotsPerMeterY(3780);
        return i;
    }();
    return &c;
}

// The widest line of the text, and its height laid out within `genislik` (one line when 0).
std::pair<double, double> olc(const XlsxHucre& h, double genislik)
{
    QString metin = h.yazi;
    // QTextLayout breaks at a line separator but not at a newline. The pair "\r\n" goes first so
    // that no carriage return is left in the text.
    metin.replace(QLatin1String("\r\n"), QLatin1String("\n")).replace(QLatin1Char('\n'), QChar::LineSeparator);
    QTextLayout d(metin, tabloFontu(h.yazi, h.punto, h.kalin), olcuCihazi());
    QTextOption o;
    o.setWrapMode(genislik > 0 ? QTextOption::WrapAtWordBoundaryOrAnywhere : QTextOption::NoWrap);
    d.setTextOption(o);
    double en = 0, y = 0;
    d.beginLayout();
    for (QTextLine l = d.createLine(); l.isValid(); l = d.createLine()) {
        // Set before the height is read, so the leading counts in the total.
        l.setLeadingIncluded(true);
        // Without a width limit the line gets a million pixels, so only the text's own line breaks
        // divide it. The natural width below then measures the text and not this limit.
        l.setLineWidth(genislik > 0 ? genislik : 1e6);
        l.setPosition(QPointF(0, y));
        y += l.height();
        en = std::max(en, l.naturalTextWidth());
    }
    d.endLayout();
    return {en, y};
}
}

// Returns one message for each problem, so an empty list means that everything fits. The whole
// sheet is read before anything is measured, because a text's room depends on whether its
// neighbours are empty. Each row is then checked for fit and overlap, and the columns last for
// needless width.
QStringList xlsxKesilenMetinler(const QByteArray& xlsx, int sayfa)
{
    const QList<XlsxBicim> bicimler = xlsxBicimler(xlsx);
    const QStringList metinler = xlsxMetinler(xlsx);
    const QMap<int, double> genislikler = xlsxSutunGenislikleri(xlsx, sayfa);
    QMap<int, double> yukseklikler;
    QMap<int, QMap<int, XlsxHucre>> hucreler;
    {
        QXmlStreamReader x(zipGirdi(xlsx, QStringLiteral("xl/worksheets/sheet%1.xml").arg(sayfa)));
        int satir = -1;
        XlsxHucre* hucre = nullptr;
        QString tur;
        while (!x.atEnd()) {
            const auto t = x.readNext();
            if (t != QXmlStreamReader::StartElement)
                continue;
            const auto a = x.attributes();
            if (x.name() == QLatin1String("row")) {
                satir = a.value(QLatin1String("r")).toInt() - 1;
                // Only fixed heights are kept; other rows are later taken as 15 points high.
                if (a.value(QLatin1String("customHeight")) == QLatin1String("1"))
                    yukseklikler.insert(satir, a.value(QLatin1String("ht")).toDouble());
            } else if (x.name() == QLatin1String("c")) {
                const int sutun = sutunNo(a.value(QLatin1String("r")));
                hucre = &hucreler[satir][sutun];
                tur = a.value(QLatin1String("t")).toString();
                // A cell without a style attribute reads as 0 and takes the first format.
                const XlsxBicim b = bicimler.value(a.value(QLatin1String("s")).toInt());
                hucre->punto = b.punto;
                hucre->kalin = b.kalin;
                hucre->kaydir = b.kaydir;
                hucre->hiza = b.hiza;
            } else if (x.name() == QLatin1String("v") && hucre) {
                const QString v = x.readElementText();
                // No type, or "n", means a number. Other types, such as formula strings, are
                // measured as texts and may run over empty neighbours.
                hucre->sayi = tur.isEmpty() || tur == QLatin1String("n");
                // For a shared string the v element holds an index into the strings; otherwise it
                // holds the value itself.
                hucre->yazi = tur == QLatin1String("s") ? metinler.value(v.toInt()) : v;
            } else if (x.name() == QLatin1String("t") && hucre && tur == QLatin1String("inlineStr")) {
                hucre->yazi += x.readElementText();
            }
        }
    }
    // Excel's column of width w is 7 w pixels with the margins; its default is 8.43 wide. A text
    // stands 2.5 pixels inside its cell's edges.
    auto sutunPiksel = [&](int c) { return 7 * genislikler.value(c, 8.43 + 5.0 / 7); };
    // Left edge of a column in pixels, summed over the columns before it. At the default width of
    // about 64, x(2) is about 128. The right edge of column c is x(c + 1).
    auto x = [&](int c) {
        double v = 0;
        for (int k = 0; k < c; ++k)
            v += sutunPiksel(k);
        return v;
    };
    // value() lets absent rows and cells count as empty without adding them to the map being
    // iterated.
    auto bos = [&](int r, int c) { return hucreler.value(r).value(c).yazi.isEmpty(); };

    QStringList hatalar;
    QMap<int, double> gereken;
    for (auto r = hucreler.cbegin(); r != hucreler.cend(); ++r) {
        // Where each text of the row is drawn, to find two that run into each other.
        QList<std::pair<std::pair<double, double>, QString>> cizilen;
        for (auto c = r->cbegin(); c != r->cend(); ++c) {
            XlsxHucre h = c.value();
            if (h.yazi.isEmpty())
                continue;
            // A number shows as General does: its shortest form.
            if (h.sayi)
                h.yazi = QString::number(h.yazi.toDouble(), 'g', 15);
            const QString yer = QStringLiteral("row %1 column %2 \"%3\"").arg(r.key()).arg(c.key()).arg(h.yazi);
            const double w = olc(h, 0).first;
            // Recorded before the wrap check, so a wrapping text counts with its full unwrapped
            // width.
            gereken[c.key()] = std::max(gereken.value(c.key()), w);
            const double sol = x(c.key()) + 2.5, sag = x(c.key() + 1) - 2.5;
            if (h.kaydir) {
                const double yukseklik = olc(h, sag - sol).second;
                // Row heights are in points: 15 * 96 / 72 gives 20 pixels.
                const double satirPiksel = yukseklikler.value(r.key(), 15) * 96 / 72;
                if (yukseklik > satirPiksel + 0.01)
                    hatalar << QStringLiteral("%1 needs %2 px of height, its row has %3").arg(yer).arg(yukseklik).arg(satirPiksel);
                // A wrapped text is taken to fill its cell's inner width when overlaps are looked
                // for.
                cizilen.append({{sol, sag}, yer});
                continue;
            }
            if (h.yazi.contains(QLatin1Char('\n')))
                hatalar << QStringLiteral("%1 has lines but does not wrap").arg(yer);
            // A text runs on over empty neighbours on the side its alignment leaves open; a number never.
            const QString hiza = h.hiza.isEmpty() ? (h.sayi ? QStringLiteral("right") : QStringLiteral("left")) : h.hiza;
            double enSol = sol, enSag = sag;
            if (!h.sayi) {
                if (hiza != QLatin1String("left")) {
                    int k = c.key();
                    // Right-aligned and centred texts can grow leftwards, up to the nearest filled
                    // cell or the edge of the sheet.
                    while (k > 0 && bos(r.key(), k - 1))
                        --k;
                    enSol = x(k) + 2.5;
                }
                if (hiza != QLatin1String("right")) {
                    int k = c.key() + 1;
                    // Beyond the row's last cell every column is empty, so the 64-column limit is
                    // what ends this loop.
                    while (bos(r.key(), k) && k < c.key() + 64)
                        ++k;
                    enSag = x(k) - 2.5;
                }
            }
            // Placement uses the cell's own edges, not the extended ones. With edges 2.5 and 61.5
            // and a width of 80, a centred text runs from -8 to 72, so it needs room on both
            // sides.
            std::pair<double, double> yerlesim{sol, sol + w};
            if (hiza == QLatin1String("right"))
                yerlesim = {sag - w, sag};
            else if (hiza == QLatin1String("center"))
                yerlesim = {(sol + sag - w) / 2, (sol + sag + w) / 2};
            // The 0.01 allows for rounding in the summed widths.
            if (yerlesim.first < enSol - 0.01 || yerlesim.second > enSag + 0.01)
                hatalar << QStringLiteral("%1 needs %2 px, has %3").arg(yer).arg(w).arg(enSag - enSol);
            cizilen.append({yerlesim, yer});
        }
        // Once sorted by left edge, a text that begins before the previous one ends is an overlap.
        std::sort(cizilen.begin(), cizilen.end());
        for (qsizetype i = 1; i < cizilen.size(); ++i)
            if (cizilen[i].first.first < cizilen[i - 1].first.second - 0.01)
                hatalar << QStringLiteral("%1 runs into %2").arg(cizilen[i - 1].second, cizilen[i].second);
    }
    for (auto it = gereken.cbegin(); it != gereken.cend(); ++it) {
        // Pixels become width units at 7 each. A text of 10 units allows 1.5 * 10 + 4 = 19, and a
        // column over 20 is reported. The limit stays between 7 and 61, and columns without text
        // are not checked.
        const double birim = it.value() / 7, g = genislikler.value(it.key(), 8.43);
        if (g > std::max(6.0, std::min(60.0, 1.5 * birim + 4)) + 1)
            hatalar << QStringLiteral("column %1 is %2 wide for texts of %3").arg(it.key()).arg(g).arg(birim);
    }
    return hatalar;
}

namespace {
// Runs the program on a temporary copy of the PDF and returns its standard output. A program that
// cannot be started leaves the output empty, and the callers pass that on as a null image, -1 or
// no text.
QByteArray calistirBayt(const QString& program, QStringList argumanlar, const QByteArray& pdf)
{
    QTemporaryFile dosya;
    if (!dosya.open())
        throw std::runtime_error("temporary file");
    dosya.write(pdf);
    // The child process opens the file by name, so buffered bytes must reach it first.
    dosya.flush();
    argumanlar.append(dosya.fileName());
    // pdftotext would write a text file beside its input; the dash after the file name sends the
    // text to standard output.
    if (program == QLatin1String("pdftotext"))
        argumanlar.append(QStringLiteral("-"));
    QProcess p;
    p.start(program, argumanlar);
    // The temporary file is deleted when this function returns, so the program has to finish
    // first; it gets up to 60 seconds.
    p.waitForFinished(60000);
    return p.readAllStandardOutput();
}

QString calistir(const QString& program, QStringList argumanlar, const QByteArray& pdf)
{
    return QString::fromUtf8(calistirBayt(program, std::move(argumanlar), pdf));
}
}

QImage pdfSayfaResmi(const QByteArray& pdf, int sayfa, int dpi)
{
    const QString s = QString::number(sayfa);
    // The same number as first and last page limits the output to one image, which pdftoppm writes
    // to standard output when no output name is given.
    return QImage::fromData(calistirBayt(QStringLiteral("pdftoppm"),
                                         {QStringLiteral("-f"), s, QStringLiteral("-l"), s, QStringLiteral("-r"),
                                          QString::number(dpi), QStringLiteral("-png")},
                                         pdf),
                            "PNG");
}

// Returns -1 when pdfinfo prints no page count, which keeps a failed run apart from a real number.
int pdfSayfaAdet(const QByteArray& pdf)
{
    for (const auto& satir : calistir(QStringLiteral("pdfinfo"), {}, pdf).split('\n'))
        if (satir.startsWith(QLatin1String("Pages:")))
            return satir.mid(6).trimmed().toInt();
    return -1;
}

QString pdfSayfaBoyut(const QByteArray& pdf)
{
    for (const auto& satir : calistir(QStringLiteral("pdfinfo"), {}, pdf).split('\n'))
        if (satir.startsWith(QLatin1String("Page size:"))) {
            // A line ending in "595 x 842 pts (A4)" gives "595 x 842", without the unit and the
            // paper name.
            const QString deger = satir.mid(10).trimmed();
            return deger.left(deger.indexOf(QLatin1String(" pts")));
        }
    return {};
}

QString pdfMetin(const QByteArray& pdf, int sayfa)
{
    QStringList a{QStringLiteral("-layout"), QStringLiteral("-enc"), QStringLiteral("UTF-8")};
    // A page of 0 or less sets no range, so the whole document is read.
    if (sayfa > 0)
        a << QStringLiteral("-f") << QString::number(sayfa) << QStringLiteral("-l") << QString::number(sayfa);
    return calistir(QStringLiteral("pdftotext"), a, pdf);
}

// Returns the words of one page with their boxes in points, measured from the top left corner. The
// tool gives two corners, so width and height come from subtraction.
QList<PdfKelime> pdfKelimeler(const QByteArray& pdf, int sayfa)
{
    const QString s = QString::number(sayfa);
    const QString html = calistir(QStringLiteral("pdftotext"),
                                  {QStringLiteral("-bbox"), QStringLiteral("-enc"), QStringLiteral("UTF-8"),
                                   QStringLiteral("-f"), s, QStringLiteral("-l"), s},
                                  pdf);
    static const QRegularExpression kelime(QStringLiteral(
        R"re(<word xMin="([-0-9.]+)" yMin="([-0-9.]+)" xMax="([-0-9.]+)" yMax="([-0-9.]+)">([^<]*)</word>)re"));
    QList<PdfKelime> l;
    for (auto it = kelime.globalMatch(html); it.hasNext();) {
        const auto m = it.next();
        QString yazi = m.captured(5);
        // The ampersand is decoded last; done first, "&amp;lt;" would turn into "<" instead of the
        // literal "&lt;".
        yazi.replace(QLatin1String("&lt;"), QLatin1String("<"))
            .replace(QLatin1String("&gt;"), QLatin1String(">"))
            .replace(QLatin1String("&quot;"), QLatin1String("\""))
            .replace(QLatin1String("&apos;"), QLatin1String("'"))
            .replace(QLatin1String("&amp;"), QLatin1String("&"));
        const double x0 = m.captured(1).toDouble(), y0 = m.captured(2).toDouble();
        l.append({yazi, QRectF(x0, y0, m.captured(3).toDouble() - x0, m.captured(4).toDouble() - y0)});
    }
    return l;
}

QString pdfAlanMetni(const QByteArray& pdf, int sayfa, const QRectF& alan)
{
    const QString s = QString::number(sayfa);
    // The crop options take whole pixels. pdftotext counts 72 to the inch by default, so these
    // equal points and match the boxes from pdfKelimeler.
    auto tam = [](double v) { return QString::number(qRound(v)); };
    return calistir(QStringLiteral("pdftotext"),
                    {QStringLiteral("-enc"), QStringLiteral("UTF-8"), QStringLiteral("-f"), s, QStringLiteral("-l"), s,
                     QStringLiteral("-x"), tam(alan.x()), QStringLiteral("-y"), tam(alan.y()), QStringLiteral("-W"),
                     tam(alan.width()), QStringLiteral("-H"), tam(alan.height())},
                    pdf);
}

// Rebuilds each page's text from where the words stand, so words that share a line read from left
// to right as drawn, even in right-to-left text.
QString pdfCizimSirasi(const QByteArray& pdf)
{
    QStringList cikti;
    for (int sayfa = 1, adet = pdfSayfaAdet(pdf); sayfa <= adet; ++sayfa) {
        // Words whose middles lie within one another's height share a line; a line reads by x.
        QList<QList<PdfKelime>> satirlar;
        for (const PdfKelime& k : pdfKelimeler(pdf, sayfa)) {
            QList<PdfKelime>* hedef = nullptr;
            // Each word is compared with the first word of a line, whose box stands for the whole
            // line. Sorting by x waits until all words are placed, because it would change which
            // word is first.
            for (auto& s : satirlar)
                if (k.kutu.center().y() > s[0].kutu.top() && k.kutu.center().y() < s[0].kutu.bottom()) {
                    hedef = &s;
                    break;
                }
            if (hedef)
                hedef->append(k);
            else
                satirlar.append({k});
        }
        for (auto& s : satirlar) {
            std::sort(s.begin(), s.end(), [](const PdfKelime& a, const PdfKelime& b) { return a.kutu.left() < b.kutu.left(); });
            QString satir = s[0].yazi;
            for (qsizetype i = 1; i < s.size(); ++i) {
                // Pieces of one word may arrive separately. A gap of 0.3 points joins them, while
                // one above 0.5 becomes a space.
                if (s[i].kutu.left() - s[i - 1].kutu.right() > 0.5)
                    satir += QLatin1Char(' ');
                satir += s[i].yazi;
            }
            // Lines keep the order in which their first words were met; they are not sorted by
            // height.
            cikti.append(satir);
        }
    }
    return cikti.join(QLatin1Char('\n'));
}

QStringList pdfFontlar(const QByteArray& pdf)
{
    QStringList satirlar = calistir(QStringLiteral("pdffonts"), {}, pdf).split('\n', Qt::SkipEmptyParts);
    // The first two lines of pdffonts are the column titles and a rule of dashes, so what remains
    // is one line per font.
    return satirlar.mid(2);
}

QByteArray fixture(const QString& ad)
{
    // The directory is a string literal from the build, joined to the slash by the compiler.
    QFile f(QStringLiteral(MORVENA_FIXTURE_DIR "/") + ad);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll();
}
