/*
 * Formats texts and numbers for display. A number is first written as plain text, then dil passes
 * it through GenelAyar for the program's language, and last a percent sign or ordinal dot is put
 * on the side that the text direction asks for. The other functions join, shorten, mask, pad or
 * compare texts. Nothing is cached here, so a result follows the language and direction set at the
 * time of the call.
 */
#include "arayuz/io/helper/extension.h"

#include "arayuz/io/helper/cumle_extension.h"

#include "arayuz/ayar/genel_ayar.h"
#include "arayuz/io/helper/matematik_helper.h"
#include "arayuz/io/helper/siralama_helper.h"

#include <QRegularExpression>

namespace {
// Turns a null text into an empty one, so callers never get a null string from here.
QString dil(const QString& latin)
{
    const QString s = GenelAyar::inst().toStringDil(latin);
    return s.isNull() ? QStringLiteral("") : s;
}
}

bool ListeExtension::isSagdanSola()
{
    return GenelAyar::inst().textDirection() == Qt::RightToLeft;
}

QString StringExtension::cumleninIlkHarfiniBuyut(const QString& metin)
{
    if (metin.isEmpty())
        return QStringLiteral("");
    // The rest is lowered, not kept: "rAPOR" gives "Rapor". QString's case mapping ignores the
    // locale, so "i" becomes a plain "I" even in Turkish.
    return metin.left(1).toUpper() + metin.mid(1).toLower();
}

QString StringExtension::cumleEkle(const QString& ilk, const QString& ikinci)
{
    QString bas = ilk;
    while (!bas.isEmpty() && bas.back().isSpace())
        bas.chop(1);
    // With nothing before it, the second sentence is returned untouched, without a stop added.
    if (bas.isEmpty())
        return ikinci;
    static const QString duraklar = QStringLiteral(".!?:…。؟");
    // Decides the joint: "Bitti" and "Devam" give "Bitti. Devam", while "Bitti!" and "Devam" give
    // "Bitti! Devam".
    const bool durakli = duraklar.contains(bas.back());
    if (ikinci.isEmpty())
        return durakli ? bas : bas + QLatin1Char('.');
    return bas + (durakli ? QStringLiteral(" ") : QStringLiteral(". ")) + ikinci;
}

QString StringExtension::kelimelerinIlkHarfiniBuyut(const QString& metin)
{
    static const QRegularExpression bosluklar(QStringLiteral(" {2,}"));
    QString tek = metin;
    // Runs of blanks shrink to one before the split, else they would yield empty words and come
    // back in the join: "aylik   RAPOR" gives "Aylik Rapor".
    tek.replace(bosluklar, QStringLiteral(" "));
    QStringList kelimeler = tek.split(' ');
    for (QString& k : kelimeler)
        k = cumleninIlkHarfiniBuyut(k);
    return kelimeler.join(' ');
}

QString StringExtension::ilkHarf(const QString& metin)
{
    return metin.left(1);
}

QString StringExtension::toStringDil(const std::optional<QString>& metin)
{
    if (!metin)
        return QStringLiteral("");
    return dil(*metin);
}

QString StringExtension::toYuzdeDil(const QString& metin, std::optional<bool> isYuzde)
{
    if (!isYuzde.value_or(false))
        return metin;
    // The text must already be in the program's language; only the sign is added, "%25" from left
    // to right and "25%" from right to left.
    return ListeExtension::isSagdanSola() ? metin + '%' : '%' + metin;
}

std::optional<QString> StringExtension::getTireSonrasi(const QString& metin)
{
    if (!metin.contains('-'))
        return std::nullopt;
    // Only the part between the first and second hyphen: "A-12-3" gives "12". A text ending in its
    // only hyphen gives an empty part, not nullopt.
    return metin.section('-', 1, 1);
}

QString StringExtension::kisalt(const QString& metin, int n)
{
    // A negative n means no limit.
    if (n < 0 || metin.size() <= n)
        return metin;
    QString s = metin.left(n);
    // The part after the hyphen survives the cut, so the result can be longer than n:
    // "Matematik-2" cut to 3 gives "Mat-2".
    if (auto t = getTireSonrasi(metin))
        s += '-' + *t;
    return s;
}

bool StringExtension::isListedeVar(const QString& liste, const QString& item)
{
    return SiralamaHelper::isListedeVar(liste, item);
}

QString StringExtension::toGizle(const QString& metin, int n, bool isGizlenecek)
{
    if (n == -1 || !isGizlenecek)
        return metin;
    QStringList kelimeler = metin.split(' ');
    // Three stars whatever the word's length, so the length stays hidden: with n = 2, "rapor adi"
    // gives "ra*** ad***", and with n = 0 only stars remain. A word of n letters or fewer still
    // shows whole.
    for (QString& k : kelimeler)
        k = (n < 1 ? QString() : k.left(n)) + QStringLiteral("***");
    return kelimeler.join(' ');
}

bool StringExtension::isTurkceIngilizceAyni(const QString& metin, const std::optional<QString>& diger)
{
    auto katla = [](const QString& s) {
        QString k = s.toLower();
        k.remove(QChar(0x0307));  // "İ" lower-cases to "i" and a combining dot
        // The two strings are matched by position, so they must keep the same length and order.
        // "IŞIK" and "ışık" both fold to "isik" and compare equal.
        static const QString tr = QStringLiteral("ıüöçşğ");
        static const QString en = QStringLiteral("iuocsg");
        for (QChar& c : k) {
            const qsizetype i = tr.indexOf(c);
            if (i >= 0)
                c = en[i];
        }
        return k;
    };
    return katla(metin) == katla(diger.value_or(QString()));
}

QString StringExtension::harfSayisinaEsitle(const QString& metin, int n)
{
    if (metin.size() == n)
        return metin;
    if (n < 1)
        return QStringLiteral("");
    if (metin.size() > n)
        return metin.left(n);
    // Pads on the right with blanks: "ab" with n = 4 becomes "ab" and two blanks, so columns line
    // up in a fixed-width font.
    return metin.leftJustified(n, ' ');
}

QString SayiExtension::toStringDil(int sayi)
{
    return dil(QString::number(sayi));
}

QString SayiExtension::toStringDil(int64_t sayi)
{
    return dil(QString::number(sayi));
}

QString SayiExtension::toStringDil(double sayi)
{
    return dil(SayiMetin::kisa(sayi));
}

QString SayiExtension::toStringDil(std::optional<double> sayi)
{
    // An absent number shows as empty text, which keeps it apart from a real 0.
    return sayi ? toStringDil(*sayi) : QStringLiteral("");
}

QString SayiExtension::toStringDil(std::optional<int64_t> sayi)
{
    return sayi ? toStringDil(*sayi) : QStringLiteral("");
}

QString SayiExtension::toStringDilFix(double sayi, int basamak)
{
    return dil(SayiMetin::sabit(sayi, basamak));
}

QString SayiExtension::toStringYuzdeDil(int64_t sayi, std::optional<bool> isYuzde)
{
    return StringExtension::toYuzdeDil(toStringDil(sayi), isYuzde);
}

QString SayiExtension::toStringYuzdeDil(double sayi, std::optional<bool> isYuzde)
{
    return StringExtension::toYuzdeDil(toStringDil(sayi), isYuzde);
}

QString SayiExtension::toStringYuzdeDilFix(double sayi, int basamak, std::optional<bool> isYuzdeGoster)
{
    return StringExtension::toYuzdeDil(toStringDilFix(sayi, basamak), isYuzdeGoster);
}

QString SayiExtension::toInciDil(int64_t sayi, const QString& metin)
{
    const QString s = toStringDil(sayi);
    // The dot stays between number and text in both directions: 3 with "soru" gives "3. soru", or
    // the text, " ." and the number when reading from right to left.
    return ListeExtension::isSagdanSola() ? metin + QStringLiteral(" .") + s : s + QStringLiteral(". ") + metin;
}

double SayiExtension::toYuvarla(double sayi, int basamakAded)
{
    return MatematikHelper::yuvarla(sayi, basamakAded);
}

QString HexColor::toHex(const QColor& renk)
{
    // Two hex digits per channel, padded with a zero, since 10 must give "0a" to keep the length
    // fixed. Alpha comes first, the order QColor reads back: alpha 156 with 229, 53, 53 gives
    // "#9ce53535".
    auto iki = [](int x) { return QStringLiteral("%1").arg(x, 2, 16, QLatin1Char('0')); };
    return '#' + iki(renk.alpha()) + iki(renk.red()) + iki(renk.green()) + iki(renk.blue());
}
