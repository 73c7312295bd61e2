/*
 * Writes error records to a bounded box and turns the box into one text file. A record passes
 * through ekle, which takes the stack, sends message and place through temizle, adds the record
 * and then trims the box. temizle first masks secrets with three patterns, then drops JSON bodies
 * with govdeleriCikar and cuts the length last. Exceptions thrown while a record is written stop
 * in ekle, since callers log from their own catch blocks.
 */
#include "arayuz/io/helper/log_helper.h"

#include "arayuz/core/zaman_helper.h"
#include "arayuz/io/kutu/genel_hive_servis.h"

#include <QDebug>
#include <QRegularExpression>

#include <execinfo.h>

#include <algorithm>
#include <exception>

namespace {
constexpr auto gizli = "***";

// Names whose values are secrets, as JSON keys, form or query fields, or headers.
const QString gizliAdlar = QStringLiteral(
    "token|sifre|şifre|parola|password|passwd|pwd|secret|gizli|cookie|set-cookie|authorization|"
    "oturum|session|sessionid|apikey|api_key|api-key|secret_key|private_key|otp|dogrulama_kodu");

// Must be called directly from ekle, because the two skipped frames count on that depth. Of the 32
// frames taken at most 30 are written, numbered from #0 for the caller of ekle.
QString stackMetni()
{
    void* cerceveler[32];
    const int n = backtrace(cerceveler, 32);
    char** adlar = backtrace_symbols(cerceveler, n);
    QString s;
    // Frame 0 is this function and 1 ekle itself.
    for (int i = 2; i < n; ++i) {
        s += QStringLiteral("#%1 ").arg(i - 2);
        s += adlar ? QString::fromLocal8Bit(adlar[i]) : QStringLiteral("?");
        s += '\n';
    }
    // backtrace_symbols allocates one block holding the array and its strings, so a single free
    // releases both; on failure it gives null, which the loop writes as "?".
    free(adlar);
    return s;
}

// Replaces every JSON object or array in the text that opens with a member or an element by "{…}",
// so that request and reply bodies stay out of the log.
QString govdeleriCikar(const QString& metin)
{
    QString sonuc;
    sonuc.reserve(metin.size());
    qsizetype i = 0;
    while (i < metin.size()) {
        const QChar c = metin[i];
        if (c == '{' || c == '[') {
            qsizetype j = i + 1;
            while (j < metin.size() && metin[j].isSpace())
                ++j;
            // A bracket counts as a body only by what follows it: "[1,2]" and "{}" stay as they
            // are, and [["a"]] becomes [[…]] because the outer bracket is not followed by a quote
            // or a brace.
            const bool govde = j < metin.size() && (metin[j] == '"' || (c == '[' && metin[j] == '{'));
            if (govde) {
                // Walk to the matching close, minding strings; an unclosed body runs to the end.
                int derinlik = 0;
                bool dizgi = false;
                qsizetype k = i;
                for (; k < metin.size(); ++k) {
                    const QChar x = metin[k];
                    if (dizgi) {
                        // Skips the escaped character, so that \" does not end the string and a
                        // brace after it is not counted.
                        if (x == '\\')
                            ++k;
                        else if (x == '"')
                            dizgi = false;
                        continue;
                    }
                    if (x == '"')
                        dizgi = true;
                    else if (x == '{' || x == '[')
                        ++derinlik;
                    else if ((x == '}' || x == ']') && --derinlik == 0)
                        break;
                }
                sonuc += c == '{' ? QStringLiteral("{…}") : QStringLiteral("[…]");
                // Continues after the closing bracket; for an unclosed body k is already at the
                // end or past it, which ends the outer loop.
                i = k + 1;
                continue;
            }
        }
        sonuc += c;
        ++i;
    }
    return sonuc;
}
}

LogHelper& LogHelper::inst()
{
    static LogHelper h;
    return h;
}

QString LogHelper::temizle(const QString& metin)
{
    static const QRegularExpression basliklar(
        QStringLiteral("\\b(cookie|set-cookie|authorization)\\s*:\\s*[^\\r\\n]*"),
        QRegularExpression::CaseInsensitiveOption);
    // The field pattern below needs Unicode properties, or "ş" would be no word character and
    // "şifre" would not be found after a blank.
    static const QRegularExpression tasiyici(QStringLiteral("\\b(bearer|basic)\\s+[A-Za-z0-9._~+/=-]+"),
                                             QRegularExpression::CaseInsensitiveOption);
    // "token": "..." / 'token': 123 / token=... / sifre: ...
    static const QRegularExpression jsonAlan(
        QStringLiteral("([\"']?)\\b([\\w-]*(?:%1)[\\w-]*)\\1(\\s*[:=]\\s*)(\"(?:[^\"\\\\]|\\\\.)*\"?|'[^']*'?|[^\\s&;,}\\]]+)")
            .arg(gizliAdlar),
        QRegularExpression::CaseInsensitiveOption | QRegularExpression::UseUnicodePropertiesOption);
    QString s = metin;
    // The order matters. A header loses the rest of its line, as the field pattern ends an
    // unquoted value at a blank or ";". The bearer pattern must precede the field pattern: "token:
    // Bearer abc" would otherwise become "token: *** abc". A plain field such as "token=abc&x=1"
    // becomes "token=***&x=1".
    s.replace(basliklar, QStringLiteral("\\1: ***"));
    s.replace(tasiyici, QStringLiteral("\\1 ***"));
    s.replace(jsonAlan, QStringLiteral("\\1\\2\\1\\3***"));
    s = govdeleriCikar(s);
    // Cut after the bodies are gone, so a long reply does not use up the room of the text behind
    // it.
    if (s.size() > enBuyukMetinUzunlugu)
        s = s.left(enBuyukMetinUzunlugu) + QStringLiteral("…");
    return s;
}

void LogHelper::ekle(const QString& mesaj, const QString& konum)
{
    try {
        const QString yigin = stackMetni();
        const QString temizMesaj = temizle(mesaj);
        const QString temizKonum = temizle(konum);
        Kutu<Log>& kutu = GenelHiveServis::_log();
        kutu.add(Log(ZamanHelper::simdi().toLocalTime(), temizMesaj, temizKonum, yigin));
        // With 1003 records fazla is 3 and the first three keys are deleted; these are the oldest
        // only while keys() lists them in the order they were added.
        const int64_t fazla = kutu.length() - enBuyukKayitSayisi;
        if (fazla > 0) {
            std::vector<KutuAnahtar> anahtarlar = kutu.keys();
            anahtarlar.resize(size_t(fazla));
            kutu.deleteAll(anahtarlar);
        }
        // No crash-report service runs on the desktop: the non-fatal report ends here.
        qDebug().noquote() << "LogHelper: no crash-report service:" << temizKonum << temizMesaj;
    } catch (const std::exception& e) {
        qDebug().noquote() << "LogHelper->ekle:" << e.what() << konum << temizle(mesaj);
    } catch (...) {
        qDebug().noquote() << "LogHelper->ekle: unknown failure" << konum;
    }
}

DosyaData LogHelper::getLoglar() const
{
    QString metin;
    // The stored stack is not written to the file.
    for (const auto& kayit : GenelHiveServis::_log().values()) {
        metin += kayit->zaman.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz"));
        metin += ' ';
        metin += kayit->konum;
        metin += ' ';
        metin += kayit->mesaj;
        metin += QStringLiteral("\n\n");
    }
    return DosyaData::fromByteArray(QStringLiteral("Günlükler"), metin.toUtf8(), QStringLiteral("log"));
}

QString LogHelper::dosyaAdi()
{
    // Must agree with the name and extension that getLoglar passes to fromByteArray.
    return QStringLiteral("Günlükler.log");
}
