/*
 * Turns the bytes of an xlsx package into one grid of texts per worksheet, and writes such grids
 * back as a new workbook. Reading rules out other formats by their first bytes, opens the ZIP
 * archive in memory and follows its relationship parts from the root to the workbook and on to
 * shared texts, styles and sheets. Shared texts and styles are loaded before the sheets because
 * cells refer to them by index. Helpers report trouble by throwing through hata, and oku turns
 * that into a result with an error kind. The byte total in Arsiv and the cell count in oku run
 * across the whole workbook.
 */
#include "arayuz/io/dokuman/excel/excel_okuyucu.h"

#include "arayuz/io/dokuman/excel/excel_helper.h"

#include <QDateTime>
#include <QDir>
#include <QHash>
#include <QMap>
#include <QTemporaryDir>
#include <QTimeZone>
#include <QFile>
#include <QXmlStreamReader>

#include <xlsxwriter.h>
#include <zip.h>

#include <cmath>
#include <memory>
#include <stdexcept>

namespace {

// The size of an xlsx sheet: 2^20 rows and 2^14 columns, the last column being XFD.
constexpr int kEnFazlaSatir = 1'048'576;
constexpr int kEnFazlaSutun = 16'384;

// Carries the error kind from deep inside the parsing up to oku. It is a std::exception as well,
// so its handler must stand before the general one or the kind would be lost.
struct OkumaHatasi : std::runtime_error {
    OkumaHatasi(ExcelOkuyucu::HataTuru t, const std::string& m) : std::runtime_error(m), tur(t) {}
    ExcelOkuyucu::HataTuru tur;
};

// The kind follows the text's head: "Not a workbook", "Workbook too large", else damaged.
[[noreturn]] void hata(const QString& mesaj)
{
    using T = ExcelOkuyucu::HataTuru;
    // The wording is therefore part of the logic: a new message with another head is reported as
    // damaged.
    const T tur = mesaj.startsWith(QLatin1String("Not a workbook"))       ? T::kitapDegil
                  : mesaj.startsWith(QLatin1String("Workbook too large")) ? T::cokBuyuk
                                                                          : T::bozuk;
    throw OkumaHatasi(tur, mesaj.toStdString());
}

// The archive opened from memory; every part read through it is capped in size.
class Arsiv {
public:
    // The 0 passed to libzip leaves the buffer with the caller: the bytes are neither copied nor
    // freed, so `bayt` must outlive this object.
    explicit Arsiv(const QByteArray& bayt)
    {
        zip_error_t hataZip;
        zip_error_init(&hataZip);
        zip_source_t* kaynak = zip_source_buffer_create(bayt.constData(), zip_uint64_t(bayt.size()), 0, &hataZip);
        if (kaynak)
            _zip = zip_open_from_source(kaynak, ZIP_RDONLY, &hataZip);
        // A failed open leaves the source with the caller, while a successful one hands it to the
        // archive. Everything is released before hata throws, because the destructor does not run
        // for an object whose constructor failed; the error text is copied out before its owner is
        // cleared.
        if (!_zip) {
            const QString metin = QString::fromUtf8(zip_error_strerror(&hataZip));
            if (kaynak)
                zip_source_free(kaynak);
            zip_error_fini(&hataZip);
            hata(QStringLiteral("Not a workbook: %1").arg(metin));
        }
        zip_error_fini(&hataZip);
    }
    ~Arsiv()
    {
        // Discarding closes the archive without trying to write anything back.
        if (_zip)
            zip_discard(_zip);
    }
    Arsiv(const Arsiv&) = delete;
    Arsiv& operator=(const Arsiv&) = delete;

    bool var(const QString& ad) const { return zip_name_locate(_zip, ad.toUtf8().constData(), 0) >= 0; }

    // Reads at most the part limit; a part that turns out longer fails, whatever its header says.
    QByteArray oku(const QString& ad)
    {
        // Opening by name with no flags compares the exact letter case, as var does, so both agree
        // on whether a part exists.
        zip_file_t* f = zip_fopen(_zip, ad.toUtf8().constData(), 0);
        if (!f)
            hata(QStringLiteral("Damaged workbook: part %1 is missing or unreadable").arg(ad));
        QByteArray veri;
        char tampon[65536];
        for (;;) {
            const zip_int64_t n = zip_fread(f, tampon, sizeof tampon);
            if (n < 0) {
                zip_fclose(f);
                hata(QStringLiteral("Damaged workbook: part %1 cannot be read").arg(ad));
            }
            if (n == 0)
                break;
            // Checked before the block is appended, so an over-long part costs at most one buffer
            // beyond the limit. _toplam adds up over every call on this archive, and a part read
            // twice counts twice. hata throws, hence the close before it.
            if (veri.size() + n > ExcelOkuyucu::kEnFazlaParcaBayt || _toplam + n > ExcelOkuyucu::kEnFazlaToplamBayt) {
                zip_fclose(f);
                hata(QStringLiteral("Workbook too large: part %1 exceeds the size limit").arg(ad));
            }
            veri.append(tampon, qsizetype(n));
            _toplam += n;
        }
        zip_fclose(f);
        return veri;
    }

private:
    zip_t* _zip = nullptr;
    qint64 _toplam = 0;
};

// Resolves a relationship target against the folder of the part that names it.
QString hedefYol(const QString& klasor, const QString& hedef)
{
    // From folder "xl/", the target "worksheets/sheet1.xml" gives "xl/worksheets/sheet1.xml", and
    // "/xl/styles.xml" gives "xl/styles.xml" because a leading slash means the archive's root.
    // "../../a.xml" cleans to "../a.xml" and is refused.
    QString yol = hedef.startsWith(QLatin1Char('/')) ? hedef.mid(1) : klasor + hedef;
    yol = QDir::cleanPath(yol);
    if (yol.startsWith(QLatin1String("../")) || yol == QLatin1String(".."))
        hata(QStringLiteral("Damaged workbook: part path %1 leaves the archive").arg(hedef));
    return yol;
}

void xmlKontrol(const QXmlStreamReader& xml, const QString& parca)
{
    // The reader also counts as finished after an error, so a loop over broken XML simply stops.
    // Without this check after the loop, a cut part would pass for a short one.
    if (xml.hasError())
        hata(QStringLiteral("Damaged workbook: %1: %2").arg(parca, xml.errorString()));
}

// Relationship id -> (type, target path).
QHash<QString, std::pair<QString, QString>> iliskiler(Arsiv& arsiv, const QString& parca, const QString& klasor)
{
    QHash<QString, std::pair<QString, QString>> sonuc;
    // A part without relationships has no such file, so a missing one means an empty table and not
    // an error.
    if (!arsiv.var(parca))
        return sonuc;
    QXmlStreamReader xml(arsiv.oku(parca));
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement() || xml.name() != QLatin1String("Relationship"))
            continue;
        // External targets are addresses outside the package and must not be resolved as paths in
        // it.
        const auto a = xml.attributes();
        if (a.value(QLatin1String("TargetMode")) == QLatin1String("External"))
            continue;
        sonuc.insert(a.value(QLatin1String("Id")).toString(),
                     {a.value(QLatin1String("Type")).toString(), hedefYol(klasor, a.value(QLatin1String("Target")).toString())});
    }
    xmlKontrol(xml, parca);
    return sonuc;
}

QString klasorOf(const QString& yol)
{
    // "xl/workbook.xml" gives "xl/" with its slash, ready for a name to be appended; a part at the
    // root gives an empty text.
    const int i = int(yol.lastIndexOf(QLatin1Char('/')));
    return i < 0 ? QString() : yol.left(i + 1);
}

// Walks every start element of a part, handing each to `f`; `f` may read further itself.
template <class F>
void gez(QXmlStreamReader& xml, const QString& parca, F f)
{
    // `f` moves the same reader, so whatever it consumes is not visited again here.
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement())
            f();
    }
    xmlKontrol(xml, parca);
}

// The text of <si> or <is>: the plain <t> and the <t> of every run; phonetic runs are left out.
QString zenginMetin(QXmlStreamReader& xml, const QString& kapanis)
{
    // Starts with the reader on the opening element and stops on its closing tag, so the caller's
    // loop goes on right behind it. Runs "Ab" and "cd" join to "Abcd". Inside <rPh>, where fonetik
    // is above 0, a <t> is a reading aid and would otherwise repeat the text.
    QString metin;
    int fonetik = 0;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement()) {
            if (xml.name() == QLatin1String("rPh"))
                ++fonetik;
            else if (xml.name() == QLatin1String("t") && fonetik == 0)
                metin += xml.readElementText();
        } else if (xml.isEndElement()) {
            if (xml.name() == QLatin1String("rPh"))
                --fonetik;
            else if (xml.name() == kapanis)
                break;
        }
    }
    return metin;
}

// yok stands for a style that shows plain numbers, or whose format is not recognised as a date or
// time.
enum class TarihTuru { yok, tarih, saat };

bool tarihBicimKodu(int id)
{
    // Built-in formats are named in a style by number alone, with no format code to inspect. A
    // format with both date and time, such as 22, counts as a date so that its day is kept.
    return (id >= 14 && id <= 17) || id == 22 || (id >= 27 && id <= 36) || (id >= 50 && id <= 58);
}
bool saatBicimKodu(int id) { return (id >= 18 && id <= 21) || (id >= 45 && id <= 47); }

// A custom number format is a date when, outside quotes, escapes and [..] sections, it uses a
// day or year token or only month tokens; a time when it uses hours or seconds (or [h]-style
// elapsed time) without a day or year. Only the first section (before ";") counts.
TarihTuru ozelBicim(const QString& kod)
{
    // yalin collects the lower-cased characters that are really format tokens. "yyyy-mm-dd;@"
    // leaves "yyyy-mm-dd", a date; a quoted "day" before 0.0 leaves only " 0.0", no date at all;
    // "[h]:mm" leaves ":mm" but sets gecenSure, a time.
    QString yalin;
    bool gecenSure = false;
    for (int i = 0; i < kod.size(); ++i) {
        const QChar c = kod[i];
        if (c == QLatin1Char('"')) {
            const int son = int(kod.indexOf(QLatin1Char('"'), i + 1));
            if (son < 0)
                break;
            i = son;
        } else if (c == QLatin1Char('\\') || c == QLatin1Char('_') || c == QLatin1Char('*')) {
            // These three take the next character as a literal, as a width or as a fill, so it is
            // skipped along with them.
            ++i;
        } else if (c == QLatin1Char('[')) {
            const int son = int(kod.indexOf(QLatin1Char(']'), i));
            if (son < 0)
                break;
            const QChar ilk = i + 1 < son ? kod[i + 1].toLower() : QChar();
            if (ilk == QLatin1Char('h') || ilk == QLatin1Char('m') || ilk == QLatin1Char('s'))
                gecenSure = true;
            i = son;
        } else if (c == QLatin1Char(';')) {
            break;
        } else {
            yalin += c.toLower();
        }
    }
    // The order settles mixed formats. Day or year wins, so "yyyy-mm-dd hh:mm" is a date; "hh:mm"
    // and "mm:ss" are then times; an m still left can only be a month, as in "mmm".
    if (yalin.contains(QLatin1Char('y')) || yalin.contains(QLatin1Char('d')))
        return TarihTuru::tarih;
    if (gecenSure || yalin.contains(QLatin1Char('h')) || yalin.contains(QLatin1Char('s')))
        return TarihTuru::saat;
    if (yalin.contains(QLatin1Char('m')))
        return TarihTuru::tarih;
    return TarihTuru::yok;
}

// The result is indexed by a cell's "s" attribute, the position of its <xf> within <cellXfs>. Each
// such <xf> must therefore append exactly one entry, plain numbers included, or the later styles
// would shift.
QList<TarihTuru> stiller(Arsiv& arsiv, const QString& parca)
{
    QList<TarihTuru> sonuc;
    if (parca.isEmpty() || !arsiv.var(parca))
        return sonuc;
    QXmlStreamReader xml(arsiv.oku(parca));
    QHash<int, TarihTuru> ozel;
    bool cellXfs = false;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isStartElement()) {
            const auto ad = xml.name();
            if (ad == QLatin1String("numFmt")) {
                const auto a = xml.attributes();
                ozel.insert(a.value(QLatin1String("numFmtId")).toInt(), ozelBicim(a.value(QLatin1String("formatCode")).toString()));
            } else if (ad == QLatin1String("cellXfs")) {
                // <xf> elements also occur in other lists of the styles part, and counting those
                // would shift the indexes.
                cellXfs = true;
            } else if (ad == QLatin1String("xf") && cellXfs) {
                // The file's own formats are asked first, so a definition that reuses a built-in
                // number takes precedence over the built-in meaning.
                const int id = xml.attributes().value(QLatin1String("numFmtId")).toInt();
                if (ozel.contains(id))
                    sonuc.append(ozel.value(id));
                else if (tarihBicimKodu(id))
                    sonuc.append(TarihTuru::tarih);
                else if (saatBicimKodu(id))
                    sonuc.append(TarihTuru::saat);
                else
                    sonuc.append(TarihTuru::yok);
                if (sonuc.size() > 65536)
                    hata(QStringLiteral("Damaged workbook: too many cell styles"));
            }
        } else if (xml.isEndElement() && xml.name() == QLatin1String("cellXfs")) {
            cellXfs = false;
        }
    }
    xmlKontrol(xml, parca);
    return sonuc;
}

QStringList paylasilanMetinler(Arsiv& arsiv, const QString& parca)
{
    QStringList sonuc;
    if (parca.isEmpty() || !arsiv.var(parca))
        return sonuc;
    QXmlStreamReader xml(arsiv.oku(parca));
    gez(xml, parca, [&] {
        // Cells refer to shared texts by position, so an empty <si> must add an empty text too.
        if (xml.name() == QLatin1String("si"))
            sonuc.append(zenginMetin(xml, QStringLiteral("si")));
    });
    return sonuc;
}

QString sayiYazi(double d)
{
    // Below 2^53 a double holds each whole number exactly, so the cast loses nothing and 5.0 reads
    // "5". Other values get the shortest digits that give the same double back, without an
    // exponent: 0.1 stays "0.1".
    if (std::isfinite(d) && d == std::floor(d) && std::fabs(d) < 9007199254740992.0)
        return QString::number(qint64(d));
    return QString::number(d, 'f', QLocale::FloatingPointShortest);
}

// A serial is days since the epoch with the time of day as its fraction: 45000.5 in the 1900
// system is 2023-03-15 12:00:00. The two 1900 bases make serial 1 come out as 1900-01-01 and
// serial 61 as 1900-03-01. Values outside 0 to 2958466 are written as plain numbers.
QString tarihYazi(double seri, bool tarih1904, TarihTuru tur)
{
    if (!std::isfinite(seri) || seri < 0 || seri > 2958466)
        return sayiYazi(seri);
    // The 1900 system counts a 29 February 1900 that never was: serials from 61 on are one day late.
    QDateTime taban(tarih1904 ? QDate(1904, 1, 1) : (seri < 61 ? QDate(1899, 12, 31) : QDate(1899, 12, 30)), QTime(0, 0), QTimeZone::utc());
    // A day has 86,400,000 milliseconds. Fractions are rarely exact, so the nearest second is
    // taken: 0.33333 gives 28,799,712 ms, and adding 500 before the division brings it to 08:00:00
    // instead of 07:59:59.
    const qint64 ms = qint64(std::llround(seri * 86400000.0));
    // Whole seconds, as the cell shows them.
    const QDateTime an = taban.addMSecs((ms + 500) / 1000 * 1000);
    if (tur == TarihTuru::saat)
        return an.toString(QStringLiteral("HH:mm:ss"));
    return an.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

// "BC12" -> column 54 (from 0) and row 11 (from 0); false when it is no cell reference.
bool hucreAdresi(QStringView ref, int& sutun, int& satir)
{
    // Letters are base 26 digits from A = 1, with no zero: BC is 2 × 26 + 3 = 55, less 1 for
    // counting from 0. Testing the limit inside the loop keeps a long run of letters from
    // overflowing. The outputs are written only on success, so a caller's defaults survive a
    // failure.
    int i = 0;
    qint64 s = 0;
    while (i < ref.size() && ref[i].isLetter() && ref[i].unicode() < 128) {
        s = s * 26 + (ref[i].toUpper().unicode() - 'A' + 1);
        if (s > kEnFazlaSutun)
            return false;
        ++i;
    }
    if (i == 0 || i == ref.size())
        return false;
    bool ok = false;
    const qint64 r = ref.mid(i).toLongLong(&ok);
    if (!ok || r < 1 || r > kEnFazlaSatir)
        return false;
    sutun = int(s - 1);
    satir = int(r - 1);
    return true;
}

// A cell with a text; its row is the key of the map that holds it.
struct Hucre {
    int sutun;
    QString yazi;
};

// The merged ranges a sheet may hold; a sheet with more is taken for a hostile one.
constexpr int kEnFazlaBirlesim = 100'000;

// "B3:C10" (or the single cell "B3"), ends put in order.
std::optional<ExcelBirlesim> birlesimAdresi(QStringView ref)
{
    // "C10:B3" comes out as columns 1 to 2 and rows 2 to 9, counted from 0. A single cell has
    // equal ends, so later loops need no special case.
    const qsizetype iki = ref.indexOf(QLatin1Char(':'));
    ExcelBirlesim b;
    if (!hucreAdresi(iki < 0 ? ref : ref.left(iki), b.ilkSutun, b.ilkSatir))
        return std::nullopt;
    b.sonSutun = b.ilkSutun;
    b.sonSatir = b.ilkSatir;
    if (iki >= 0 && !hucreAdresi(ref.mid(iki + 1), b.sonSutun, b.sonSatir))
        return std::nullopt;
    if (b.sonSutun < b.ilkSutun)
        std::swap(b.sonSutun, b.ilkSutun);
    if (b.sonSatir < b.ilkSatir)
        std::swap(b.sonSatir, b.ilkSatir);
    return b;
}

// Works in two stages: the XML is streamed into a sparse map of rows, then merged values and the
// dense grid are built from it. The grid starts at row `baslangic`, while toplamHucre belongs to
// the caller and keeps counting from sheet to sheet.
ExcelSayfa sayfaOku(Arsiv& arsiv, const QString& parca, const QStringList& metinler,
                    const QList<TarihTuru>& stil, bool tarih1904, int baslangic, qint64& toplamHucre)
{
    QXmlStreamReader xml(arsiv.oku(parca));
    QMap<int, QList<Hucre>> satirlar;
    QList<ExcelBirlesim> birlesimler;
    // sonSatir stays -1 while no cell has a text, and the sheet then yields no rows.
    int sonSatir = -1, genislik = 0;
    int satirNo = -1;
    int sutunNo = -1;
    while (!xml.atEnd()) {
        xml.readNext();
        if (!xml.isStartElement())
            continue;
        // Merged ranges follow the cell data in a sheet part and may reach rows with no cells of
        // their own, so they are only collected here and applied after the loop.
        if (xml.name() == QLatin1String("mergeCell")) {
            const auto ref = xml.attributes().value(QLatin1String("ref"));
            const std::optional<ExcelBirlesim> b = birlesimAdresi(ref);
            if (!b)
                hata(QStringLiteral("Damaged workbook: merged range %1 in %2").arg(ref.toString(), parca));
            if (birlesimler.size() >= kEnFazlaBirlesim)
                hata(QStringLiteral("Workbook too large: more than %1 merged ranges in %2").arg(kEnFazlaBirlesim).arg(parca));
            birlesimler.append(*b);
            continue;
        }
        if (xml.name() == QLatin1String("row")) {
            const auto r = xml.attributes().value(QLatin1String("r"));
            // The row number is optional: a row without one follows the row before it. After row
            // 5, stored as 4, it becomes 5.
            if (r.isEmpty()) {
                ++satirNo;
            } else {
                bool ok = false;
                const int n = r.toInt(&ok);
                if (!ok || n < 1 || n > kEnFazlaSatir)
                    hata(QStringLiteral("Damaged workbook: row number %1 in %2").arg(r.toString(), parca));
                satirNo = n - 1;
            }
            if (satirNo >= kEnFazlaSatir)
                hata(QStringLiteral("Damaged workbook: too many rows in %1").arg(parca));
            // Columns start over, so a first cell without a reference lands in column 0.
            sutunNo = -1;
            continue;
        }
        if (xml.name() != QLatin1String("c"))
            continue;
        const auto a = xml.attributes();
        const auto ref = a.value(QLatin1String("r"));
        // These are the defaults for a cell without a reference: the column after the previous
        // cell, in the current row. A reference replaces both values, the row included.
        int sutun = sutunNo + 1, satir = std::max(satirNo, 0);
        if (!ref.isEmpty() && !hucreAdresi(ref, sutun, satir))
            hata(QStringLiteral("Damaged workbook: cell reference %1 in %2").arg(ref.toString(), parca));
        if (sutun >= kEnFazlaSutun)
            hata(QStringLiteral("Damaged workbook: too many columns in %1").arg(parca));
        sutunNo = sutun;
        const QString tur = a.value(QLatin1String("t")).toString();
        const int stilNo = a.value(QLatin1String("s")).toInt();
        QString v;
        bool degerVar = false;
        QString satirIci;
        // Reads up to the closing </c>. The formula is skipped and the stored result in <v> is
        // used, so nothing is calculated here.
        while (!xml.atEnd()) {
            xml.readNext();
            if (xml.isEndElement() && xml.name() == QLatin1String("c"))
                break;
            if (!xml.isStartElement())
                continue;
            if (xml.name() == QLatin1String("v")) {
                v = xml.readElementText();
                degerVar = true;
            } else if (xml.name() == QLatin1String("is")) {
                satirIci = zenginMetin(xml, QStringLiteral("is"));
                degerVar = true;
            } else if (xml.name() == QLatin1String("f")) {
                xml.skipCurrentElement();
            }
        }
        // A cell with only a style has no text, yet sutunNo has already moved past it, so
        // following cells without references keep their places.
        if (!degerVar)
            continue;
        QString yazi;
        // The value is an index into the shared texts and comes from the file, so it is checked
        // before use.
        if (tur == QLatin1String("s")) {
            bool ok = false;
            const int i = v.trimmed().toInt(&ok);
            if (!ok || i < 0 || i >= metinler.size())
                hata(QStringLiteral("Damaged workbook: shared text %1 does not exist").arg(v));
            yazi = metinler[i];
        } else if (tur == QLatin1String("inlineStr")) {
            yazi = satirIci;
        } else if (tur == QLatin1String("str") || tur == QLatin1String("e")) {
            // The text result of a formula, or an error such as "#DIV/0!", which is kept as it is
            // written.
            yazi = v;
        } else if (tur == QLatin1String("b")) {
            yazi = v.trimmed() == QLatin1String("1") || v.trimmed() == QLatin1String("true") ? QStringLiteral("true") : QStringLiteral("false");
        } else if (tur == QLatin1String("d")) {
            const QDateTime an = QDateTime::fromString(v.trimmed(), Qt::ISODateWithMs);
            // A value that is no ISO date is kept as its own text, not dropped.
            yazi = an.isValid() ? an.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")) : v;
        } else {
            // Numbers, the type of a cell that names none. A missing "s" reads as 0, the first
            // style. Dates are ordinary numbers in the file, so only the style tells 45000 the
            // number from 2023-03-15.
            bool ok = false;
            const double d = v.trimmed().toDouble(&ok);
            if (!ok)
                yazi = v;
            else if (stilNo >= 0 && stilNo < stil.size() && stil[stilNo] != TarihTuru::yok)
                yazi = tarihYazi(d, tarih1904, stil[stilNo]);
            else
                yazi = sayiYazi(d);
        }
        // Empty texts are neither counted nor stored, so they cannot widen or lengthen the sheet.
        if (yazi.isEmpty())
            continue;
        if (yazi.size() > ExcelOkuyucu::kEnFazlaHucreMetni)
            hata(QStringLiteral("Workbook too large: a cell of more than %1 characters")
                     .arg(ExcelOkuyucu::kEnFazlaHucreMetni));
        if (++toplamHucre > ExcelOkuyucu::kEnFazlaHucre)
            hata(QStringLiteral("Workbook too large: more than %1 cells").arg(ExcelOkuyucu::kEnFazlaHucre));
        satirlar[satir].append({sutun, yazi});
        sonSatir = std::max(sonSatir, satir);
        genislik = std::max(genislik, sutun + 1);
    }
    xmlKontrol(xml, parca);

    // A merged value reaches across the columns of its range, not below the last row with a value.
    auto degeri = [&](int satir, int sutun) {
        // value() returns an empty list for a row without cells, where operator[] would add that
        // row to the map.
        for (const auto& h : satirlar.value(satir))
            if (h.sutun == sutun)
                return h.yazi;
        return QString();
    };
    // The pointers refer to elements of birlesimler, so that list must stay unchanged until the
    // filling below is done.
    QList<std::pair<const ExcelBirlesim*, QString>> dolacaklar;
    for (const ExcelBirlesim& b : birlesimler) {
        // A range that starts below the last value has nothing to spread and would only lengthen
        // the sheet.
        if (b.ilkSatir > sonSatir)
            continue;
        QString yazi = degeri(b.ilkSatir, b.ilkSutun);
        if (yazi.isEmpty())
            continue;
        // A value in B2 merged over B2:D2 makes the sheet four columns wide even if no cell was
        // stored beyond B. The filling loop relies on this to stay within each row.
        genislik = std::max(genislik, b.sonSutun + 1);
        dolacaklar.append({&b, std::move(yazi)});
    }

    // Every row is as wide as the sheet; the padded grid is capped like the cells themselves.
    const qint64 satirAdet = qint64(sonSatir + 1) - baslangic;
    if (satirAdet > 0 && satirAdet * genislik > ExcelOkuyucu::kEnFazlaHucre)
        hata(QStringLiteral("Workbook too large: sheet %1 spans %2 rows and %3 columns").arg(parca).arg(sonSatir + 1).arg(genislik));
    ExcelSayfa sonuc;
    // A negative start counts as 0. Sheet row r stands at index r - ilk of the result.
    const int ilk = std::max(baslangic, 0);
    for (int r = ilk; r <= sonSatir; ++r) {
        // Rows without cells still appear, filled with empty texts, so positions in the result
        // keep matching the sheet.
        QStringList satir(genislik);
        for (const auto& h : satirlar.value(r))
            satir[h.sutun] = h.yazi;
        sonuc.satirlar.append(satir);
    }
    // Overlapping ranges (no spreadsheet writes them) must not multiply the work.
    qint64 dolan = 0;
    for (const auto& [b, yazi] : dolacaklar) {
        // Rows are clipped to the grid. With ilk = 2, a range over rows 1 to 4 fills indexes 0 to
        // 2, and its value still arrives although its first row lies above the start.
        for (int r = std::max(b->ilkSatir, ilk); r <= std::min(b->sonSatir, sonSatir); ++r) {
            QStringList& satir = sonuc.satirlar[r - ilk];
            for (int c = b->ilkSutun; c <= b->sonSutun; ++c) {
                if (++dolan > ExcelOkuyucu::kEnFazlaHucre)
                    hata(QStringLiteral("Workbook too large: merged ranges in %1 cover more than %2 cells")
                             .arg(parca)
                             .arg(ExcelOkuyucu::kEnFazlaHucre));
                satir[c] = yazi;
            }
        }
    }
    // The ranges keep the sheet's own coordinates and are not shifted by the starting row.
    sonuc.birlesimler = std::move(birlesimler);
    return sonuc;
}

const char kOdsTuru[] = "application/vnd.oasis.opendocument.spreadsheet";

QString sutunHarfi(int sutun)
{
    QString harf;
    // There is no zero digit, hence the n - 1 in both places. Column 54 starts with n = 55: 54 %
    // 26 = 2 gives C, then n = 2 gives B, so "BC", the reverse of hucreAdresi.
    for (int n = sutun + 1; n > 0; n = (n - 1) / 26)
        harf.prepend(QChar(char16_t('A' + (n - 1) % 26)));
    return harf;
}

}

QString ExcelBirlesim::ad() const
{
    // Both ends are written even for a single cell, as in "B3:B3".
    return sutunHarfi(ilkSutun) + QString::number(ilkSatir + 1) + QLatin1Char(':') + sutunHarfi(sonSutun) +
           QString::number(sonSatir + 1);
}

// yok does not mean that the bytes are a workbook, only that no other known format was recognised;
// opening the archive decides the rest.
ExcelOkuyucu::HataTuru ExcelOkuyucu::baskaBicim(const QByteArray& bayt)
{
    // The compound-file signature of Excel 97-2003 workbooks.
    if (bayt.startsWith(QByteArrayLiteral("\xD0\xCF\x11\xE0\xA1\xB1\x1A\xE1")))
        return HataTuru::xls;
    // An OpenDocument package names its kind in its first, stored part "mimetype".
    if (bayt.startsWith("PK\x03\x04")) {
        // A ZIP entry has a 30-byte header, then its name, here 8 bytes, then its data at 38 when
        // there is no extra field. The array's size includes the closing zero, hence the - 1.
        // Packages laid out differently are caught in oku by the part's name.
        if (bayt.size() > 30 && bayt.mid(30, 8) == "mimetype" && bayt.mid(38, int(sizeof kOdsTuru) - 1) == kOdsTuru)
            return HataTuru::ods;
        return HataTuru::yok;
    }
    // Text: UTF-16 with its byte-order mark, or bytes without control characters other than
    // tabs, line ends and form feeds (UTF-8, with or without its mark, and 8-bit code pages).
    if (bayt.startsWith("\xFF\xFE") || bayt.startsWith("\xFE\xFF"))
        return HataTuru::metin;
    // Only the first 64 KiB are looked at. Bytes from 0x80 up are accepted; UTF-16 had to be
    // tested earlier because its Latin text contains zero bytes.
    const qsizetype bak = std::min<qsizetype>(bayt.size(), 65536);
    if (bak == 0)
        return HataTuru::yok;
    for (qsizetype i = 0; i < bak; ++i) {
        const uchar c = uchar(bayt[i]);
        if (c < 0x20 && c != '\t' && c != '\n' && c != '\r' && c != '\f')
            return HataTuru::yok;
        if (c == 0x7F)
            return HataTuru::yok;
    }
    return HataTuru::metin;
}

// No exception derived from std::exception leaves the try block below: a failure comes back as no
// sheets, a message and a kind. The grids start at baslangicSatir, counted from 0.
ExcelOkuyucu::Sonuc ExcelOkuyucu::oku(const QByteArray& bayt, int baslangicSatir)
{
    switch (baskaBicim(bayt)) {
    case HataTuru::xls: return {std::nullopt, QStringLiteral("Not a workbook: an Excel 97-2003 (.xls) file"), HataTuru::xls};
    case HataTuru::ods: return {std::nullopt, QStringLiteral("Not a workbook: an OpenDocument spreadsheet (.ods)"), HataTuru::ods};
    case HataTuru::metin: return {std::nullopt, QStringLiteral("Not a workbook: a text or CSV file"), HataTuru::metin};
    default: break;
    }
    try {
        Arsiv arsiv(bayt);
        // A package whose "mimetype" part (wherever it is stored) names an OpenDocument spreadsheet.
        if (arsiv.var(QStringLiteral("mimetype")) && arsiv.oku(QStringLiteral("mimetype")).trimmed() == kOdsTuru)
            throw OkumaHatasi(HataTuru::ods, "Not a workbook: an OpenDocument spreadsheet (.ods)");
        // The usual place, used when the root relationships are absent or name no workbook.
        QString kitapYolu = QStringLiteral("xl/workbook.xml");
        for (const auto& [tur, hedef] : iliskiler(arsiv, QStringLiteral("_rels/.rels"), QString())) {
            // Only the end of the type is compared, since the schema address before it differs
            // between the strict and transitional forms of the format.
            if (tur.endsWith(QLatin1String("/officeDocument")))
                kitapYolu = hedef;
        }
        if (!arsiv.var(kitapYolu))
            hata(QStringLiteral("Not a workbook: the archive holds no %1").arg(kitapYolu));
        const QString klasor = klasorOf(kitapYolu);
        // The relationships of "xl/workbook.xml" are kept in "xl/_rels/workbook.xml.rels".
        const auto kitapIliski = iliskiler(arsiv, klasor + QStringLiteral("_rels/") + kitapYolu.mid(klasor.size()) + QStringLiteral(".rels"), klasor);
        // Either path stays empty when the workbook has no such part, and the readers then return
        // empty lists.
        QString metinYolu, stilYolu;
        for (const auto& [tur, hedef] : kitapIliski) {
            if (tur.endsWith(QLatin1String("/sharedStrings")))
                metinYolu = hedef;
            else if (tur.endsWith(QLatin1String("/styles")))
                stilYolu = hedef;
        }

        struct SayfaBilgi { QString ad; QString yol; };
        QList<SayfaBilgi> bilgiler;
        bool tarih1904 = false;
        {
            QXmlStreamReader xml(arsiv.oku(kitapYolu));
            gez(xml, kitapYolu, [&] {
                const auto a = xml.attributes();
                if (xml.name() == QLatin1String("workbookPr")) {
                    const auto d = a.value(QLatin1String("date1904"));
                    tarih1904 = d == QLatin1String("1") || d == QLatin1String("true");
                } else if (xml.name() == QLatin1String("sheet")) {
                    QString id;
                    // The attribute is r:id, but its prefix is up to the file, so it is found by
                    // its local name; "sheetId" does not match.
                    for (const auto& at : a)
                        if (at.name() == QLatin1String("id"))
                            id = at.value().toString();
                    const auto it = kitapIliski.constFind(id);
                    // Chart sheets and dialog sheets hold no cells.
                    if (it != kitapIliski.cend() && it->first.endsWith(QLatin1String("/worksheet")))
                        bilgiler.append({a.value(QLatin1String("name")).toString(), it->second});
                }
            });
        }
        const QStringList metinler = paylasilanMetinler(arsiv, metinYolu);
        const QList<TarihTuru> stil = stiller(arsiv, stilYolu);
        ExcelSayfalar sayfalar;
        qint64 toplamHucre = 0;
        for (const auto& b : bilgiler) {
            // Of several sheets with exactly the same name, the first is kept.
            bool var = false;
            for (const auto& s : sayfalar)
                var = var || s.ad == b.ad;
            if (var)
                continue;
            ExcelSayfa sayfa = sayfaOku(arsiv, b.yol, metinler, stil, tarih1904, baslangicSatir, toplamHucre);
            sayfa.ad = b.ad;
            sayfalar.append(std::move(sayfa));
        }
        // A workbook without worksheets is a success with an empty list.
        return {std::move(sayfalar), {}};
    } catch (const OkumaHatasi& e) {
        return {std::nullopt, QString::fromStdString(e.what()), e.tur};
    } catch (const std::exception& e) {
        return {std::nullopt, QString::fromStdString(e.what()), HataTuru::bozuk};
    }
}

// The writer works on a file, so the workbook is built in a temporary folder and read back. The
// folder is deleted when `klasor` goes out of scope, so the bytes must be loaded before the
// return.
std::optional<QByteArray> ExcelOkuyucu::kaydetCokluSayfali(const ExcelSayfalar& sayfalar)
{
    QTemporaryDir klasor;
    if (!klasor.isValid())
        return std::nullopt;
    const QByteArray yol = QDir(klasor.path()).filePath(QStringLiteral("kitap.xlsx")).toLocal8Bit();
    lxw_workbook* kitap = workbook_new(yol.constData());
    if (!kitap)
        return std::nullopt;
    QStringList adlar;
    // One format for every wrapped text of the workbook.
    lxw_format* kaydirma = nullptr;
    for (const auto& s : sayfalar) {
        // The name is adjusted against those already taken in this workbook, since two sheets may
        // become equal once characters are replaced or cut.
        const QString ad = ExcelHelper::sayfaAdi(s.ad, adlar);
        adlar.append(ad);
        lxw_worksheet* sayfa = workbook_add_worksheet(kitap, ad.toUtf8().constData());
        if (!sayfa)
            continue;
        // The sheet is walked twice: whether a cell wraps depends on its column's final width,
        // which is known only once each text has been added.
        ExcelHelper::SayfaDuzeni duzen;
        const int satirAdet = int(std::min<qsizetype>(s.satirlar.size(), kEnFazlaSatir));
        for (int i = 0; i < satirAdet; ++i) {
            const auto& satir = s.satirlar[i];
            for (int j = 0; j < satir.size() && j < kEnFazlaSutun; ++j)
                duzen.ekle(i, j, satir[j]);
        }
        for (int i = 0; i < satirAdet; ++i) {
            const auto& satir = s.satirlar[i];
            for (int j = 0; j < satir.size() && j < kEnFazlaSutun; ++j) {
                // Only texts that survive as numbers become number cells: "12.5" does, while
                // "0042" is written as text and keeps its zeros.
                if (const auto d = ExcelHelper::sayi(satir[j])) {
                    worksheet_write_number(sayfa, lxw_row_t(i), lxw_col_t(j), *d, nullptr);
                } else if (!satir[j].isEmpty()) {
                    if (duzen.kaydir(i, j) && !kaydirma) {
                        kaydirma = workbook_add_format(kitap);
                        format_set_text_wrap(kaydirma);
                    }
                    worksheet_write_string(sayfa, lxw_row_t(i), lxw_col_t(j), satir[j].toUtf8().constData(),
                                           duzen.kaydir(i, j) ? kaydirma : nullptr);
                }
            }
        }
        try {
            duzen.uygula(sayfa);
        } catch (const std::exception&) {
            // Closing is also what frees the workbook, so it is needed on this path even though
            // the file is then thrown away.
            workbook_close(kitap);
            return std::nullopt;
        }
    }
    // The file is written only now, and `kitap` is freed even when that fails, so it must not be
    // used afterwards.
    if (workbook_close(kitap) != LXW_NO_ERROR)
        return std::nullopt;
    QFile f(QString::fromLocal8Bit(yol));
    if (!f.open(QIODevice::ReadOnly))
        return std::nullopt;
    QByteArray bayt = f.readAll();
    if (bayt.isEmpty())
        return std::nullopt;
    return bayt;
}
