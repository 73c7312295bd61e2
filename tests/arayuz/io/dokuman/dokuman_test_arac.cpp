#include "dokuman_test_arac.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryFile>
#include <QXmlStreamReader>

#include <zip.h>

#include <algorithm>
#include <stdexcept>

QByteArray zipYap(const QList<std::pair<QString, QByteArray>>& girdiler)
{
    zip_error_t hata;
    zip_error_init(&hata);
    zip_source_t* kaynak = zip_source_buffer_create(nullptr, 0, 0, &hata);
    zip_source_keep(kaynak);
    zip_t* z = zip_open_from_source(kaynak, ZIP_TRUNCATE, &hata);
    for (const auto& [ad, icerik] : girdiler) {
        char* kopya = static_cast<char*>(malloc(size_t(icerik.size()) + 1));
        memcpy(kopya, icerik.constData(), size_t(icerik.size()));
        zip_source_t* s = zip_source_buffer(z, kopya, zip_uint64_t(icerik.size()), 1);
        zip_file_add(z, ad.toUtf8().constData(), s, ZIP_FL_OVERWRITE);
    }
    zip_close(z);
    zip_source_open(kaynak);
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
    zip_source_t* kaynak = zip_source_buffer_create(arsiv.constData(), zip_uint64_t(arsiv.size()), 0, &hata);
    zip_t* z = zip_open_from_source(kaynak, ZIP_RDONLY, &hata);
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
    zip_discard(z);
    return sonuc;
}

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
        for (int c = ilk; c <= son && c - ilk < 16384; ++c)
            l.insert(c - 1, g);
    }
    return l;
}

QStringList sutunlarMetneUymayanlar(const QMap<int, double>& genislikler, const QList<QStringList>& satirlar,
                                     int ilkSatir)
{
    QMap<int, QString> enUzun;
    for (int r = ilkSatir; r < satirlar.size(); ++r)
        for (int c = 0; c < satirlar[r].size(); ++c)
            if (satirlar[r][c].toUcs4().size() > enUzun.value(c).toUcs4().size())
                enUzun[c] = satirlar[r][c];
    QStringList hatalar;
    for (auto it = enUzun.cbegin(); it != enUzun.cend(); ++it) {
        const double n = double(it.value().toUcs4().size());
        const double g = genislikler.value(it.key(), -1);
        const double enAz = std::min(n, 60.0), enCok = std::min(std::max(6.0, 1.5 * n + 4), 60.0) + 1;
        if (g < enAz || g > enCok)
            hatalar << QStringLiteral("column %1 is %2 wide for \"%3\"").arg(it.key()).arg(g).arg(it.value());
    }
    return hatalar;
}

namespace {
QByteArray calistirBayt(const QString& program, QStringList argumanlar, const QByteArray& pdf)
{
    QTemporaryFile dosya;
    if (!dosya.open())
        throw std::runtime_error("temporary file");
    dosya.write(pdf);
    dosya.flush();
    argumanlar.append(dosya.fileName());
    if (program == QLatin1String("pdftotext"))
        argumanlar.append(QStringLiteral("-"));
    QProcess p;
    p.start(program, argumanlar);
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
    return QImage::fromData(calistirBayt(QStringLiteral("pdftoppm"),
                                         {QStringLiteral("-f"), s, QStringLiteral("-l"), s, QStringLiteral("-r"),
                                          QString::number(dpi), QStringLiteral("-png")},
                                         pdf),
                            "PNG");
}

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
            const QString deger = satir.mid(10).trimmed();
            return deger.left(deger.indexOf(QLatin1String(" pts")));
        }
    return {};
}

QString pdfMetin(const QByteArray& pdf, int sayfa)
{
    QStringList a{QStringLiteral("-layout"), QStringLiteral("-enc"), QStringLiteral("UTF-8")};
    if (sayfa > 0)
        a << QStringLiteral("-f") << QString::number(sayfa) << QStringLiteral("-l") << QString::number(sayfa);
    return calistir(QStringLiteral("pdftotext"), a, pdf);
}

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
    auto tam = [](double v) { return QString::number(qRound(v)); };
    return calistir(QStringLiteral("pdftotext"),
                    {QStringLiteral("-enc"), QStringLiteral("UTF-8"), QStringLiteral("-f"), s, QStringLiteral("-l"), s,
                     QStringLiteral("-x"), tam(alan.x()), QStringLiteral("-y"), tam(alan.y()), QStringLiteral("-W"),
                     tam(alan.width()), QStringLiteral("-H"), tam(alan.height())},
                    pdf);
}

QString pdfCizimSirasi(const QByteArray& pdf)
{
    QStringList cikti;
    for (int sayfa = 1, adet = pdfSayfaAdet(pdf); sayfa <= adet; ++sayfa) {
        // Words whose middles lie within one another's height share a line; a line reads by x.
        QList<QList<PdfKelime>> satirlar;
        for (const PdfKelime& k : pdfKelimeler(pdf, sayfa)) {
            QList<PdfKelime>* hedef = nullptr;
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
                if (s[i].kutu.left() - s[i - 1].kutu.right() > 0.5)
                    satir += QLatin1Char(' ');
                satir += s[i].yazi;
            }
            cikti.append(satir);
        }
    }
    return cikti.join(QLatin1Char('\n'));
}

QStringList pdfFontlar(const QByteArray& pdf)
{
    QStringList satirlar = calistir(QStringLiteral("pdffonts"), {}, pdf).split('\n', Qt::SkipEmptyParts);
    return satirlar.mid(2);
}

QByteArray fixture(const QString& ad)
{
    QFile f(QStringLiteral(MORVENA_FIXTURE_DIR "/") + ad);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return f.readAll();
}
