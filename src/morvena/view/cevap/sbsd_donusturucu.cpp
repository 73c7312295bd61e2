/*
 * Turns a picked answer key file into lists of key entries grouped by booklet. The base class
 * picks the file, checks its extension and decodes the bytes, then passes the text to the
 * subclass's parser. That parser works in two passes: it first flattens the XML into a vector of
 * elements in document order, then walks the vector for groups and their questions. A malformed
 * document yields nothing, while a bad group or question is only skipped and noted, with one
 * notice at the end.
 */
#include "morvena/view/cevap/sbsd_donusturucu.h"

#include "arayuz/ayar/dil/dil_genel.h"
#include "arayuz/ayar/dil/yazilan_ad.h"
#include "arayuz/io/helper/file_helper.h"
#include "arayuz/io/servis/servis_bildirim.h"

#include <QXmlStreamReader>

#include <algorithm>

namespace {

// One element of the document; its subtree is the index range (itself, son].
struct SbsdDugum {
    QString ad;
    // Only the text directly inside this element; text of nested elements goes to their own
    // entries.
    QString metin;
    std::vector<int> cocuklar;
    // Index of the last element in the subtree, equal to the element's own index when it has no
    // children.
    int son = 0;
};

// The first direct child of the name, or -1.
int sbsdCocuk(const std::vector<SbsdDugum>& d, int i, QLatin1String ad)
{
    for (int c : d[size_t(i)].cocuklar)
        if (d[size_t(c)].ad == ad)
            return c;
    return -1;
}

// Takes the result of sbsdCocuk as it comes: -1 for a missing child gives none, as does text that
// is empty or not a whole number.
std::optional<int64_t> sbsdSayi(const std::vector<SbsdDugum>& d, int i)
{
    if (i < 0)
        return std::nullopt;
    bool ok = false;
    const int64_t n = d[size_t(i)].metin.trimmed().toLongLong(&ok);
    return ok ? std::optional<int64_t>(n) : std::nullopt;
}

// Maps one capital letter from A to E to a single bit, starting at bit 1: B has index 1 and gives
// 1 << 2 = 4, E gives 32. Anything else, including a lower-case letter or several letters, gives
// 0.
int64_t sbsdYanit(const QString& y)
{
    static const QString harfler = QStringLiteral("ABCDE");
    if (y.size() != 1)
        return 0;
    const qsizetype i = harfler.indexOf(y.at(0));
    return i < 0 ? 0 : int64_t(1) << (i + 1);
}

}  // namespace

QCoro::Task<std::optional<DosyaData>> BaseDonusturucu::dosyaSec()
{
    auto secim = FileHelper::dosyaDataSecDialog(DosyaType::any, false);
    const QList<DosyaData> dosyalar = co_await secim;
    if (dosyalar.isEmpty())
        co_return std::nullopt;
    // The comparison is exact and case-sensitive, and a file without an extension counts as having
    // an empty one.
    if (dosyalar.first().uzanti.value_or(QString()) != uzanti()) {
        ServisBildirim::uyari(DilGenel::inst().itemSecmediniz(uzanti()));
        co_return std::nullopt;
    }
    co_return dosyalar.first();
}

QCoro::Task<std::optional<DonusturucuHarita>> BaseDonusturucu::anahtarlariOku()
{
    auto s = dosyaSec();
    const std::optional<DosyaData> dosya = co_await s;
    // No warning here: either nothing was picked or dosyaSec has already warned about the
    // extension.
    if (!dosya)
        co_return std::nullopt;
    const QByteArray bayt = dosya->bytes.value_or(QByteArray());
    // Latin-1 gives one character per byte, so the parser's character limit is also a limit on the
    // file's bytes.
    std::optional<DonusturucuHarita> harita = parseIcerik(QString::fromLatin1(bayt));
    if (!harita)
        ServisBildirim::uyari(DilGenel::inst().itemHatali(yazilanAd(dosya->tamAd())));
    co_return harita;
}

std::optional<DonusturucuHarita> SbsdDonusturucu::parseIcerik(const QString& metin)
{
    if (metin.size() > kEnFazlaKarakter)
        return std::nullopt;
    std::vector<SbsdDugum> d;
    std::vector<int> yigin;
    QXmlStreamReader xml(metin);
    while (!xml.atEnd()) {
        switch (xml.readNext()) {
        case QXmlStreamReader::DTD:
            // No declarations, so no entities of the file's own.
            return std::nullopt;
        case QXmlStreamReader::StartElement: {
            // Checked before the element is added, so exactly kEnFazlaEleman elements still pass
            // and the next one rejects the document.
            if (int(d.size()) >= kEnFazlaEleman)
                return std::nullopt;
            const int i = int(d.size());
            d.push_back({xml.name().toString(), {}, {}, i});
            if (!yigin.empty())
                d[size_t(yigin.back())].cocuklar.push_back(i);
            yigin.push_back(i);
            break;
        }
        case QXmlStreamReader::EndElement:
            if (!yigin.empty()) {
                // The last element added so far closes the subtree. If Sorular is element 3 and
                // holds two Soru with three children each, elements 4 to 11 follow and its son
                // becomes 11.
                d[size_t(yigin.back())].son = int(d.size()) - 1;
                yigin.pop_back();
            }
            break;
        case QXmlStreamReader::Characters:
            if (!yigin.empty())
                d[size_t(yigin.back())].metin += xml.text();
            break;
        default: break;
        }
    }
    // The loop also ends on a parse error, so a truncated document is caught here, before any
    // entry is made.
    if (xml.hasError() || d.empty())
        return std::nullopt;

    DonusturucuHarita harita;
    // Gathered over the whole walk; three notes are shown as the first one followed by (+2).
    QStringList hatalar;
    int grupNo = 0;
    for (int g = 0; g < int(d.size()); ++g) {
        if (d[size_t(g)].ad != QLatin1String("Grup"))
            continue;
        // Counts skipped groups too, so the number in a message is the group's position in the
        // document.
        ++grupNo;
        const std::optional<int64_t> ad = sbsdSayi(d, sbsdCocuk(d, g, QLatin1String("Ad")));
        const std::optional<int64_t> referans = sbsdSayi(d, sbsdCocuk(d, g, QLatin1String("Referans")));
        if (!ad || !referans || *ad < 1) {
            hatalar << QStringLiteral("SBSD: group %1 has no valid Ad or Referans").arg(grupNo);
            continue;
        }
        // Ad starts at 1 and the booklet index at 0, which is why an Ad below 1 is refused above.
        const int64_t kitapcik = *ad - 1;
        const bool takip = *ad != *referans;
        // Groups with the same Ad add to one booklet entry instead of making a second.
        auto it = std::find_if(harita.begin(), harita.end(), [kitapcik](const auto& p) { return p.first == kitapcik; });
        if (it == harita.end()) {
            harita.push_back({kitapcik, {}});
            // push_back may move the storage, so the iterator is taken again.
            it = harita.end() - 1;
        }
        const int sorular = sbsdCocuk(d, g, QLatin1String("Sorular"));
        if (sorular < 0)
            continue;
        std::vector<int> sorularListe;
        for (int s = sorular + 1; s <= d[size_t(sorular)].son; ++s)
            if (d[size_t(s)].ad == QLatin1String("Soru"))
                sorularListe.push_back(s);
        if (sorularListe.empty())
            continue;
        // The 100 points are split evenly over the questions found: 40 questions give 2.5 each.
        // The empty check above keeps the divisor above zero.
        const double puan = 100.0 / double(sorularListe.size());
        for (int s : sorularListe) {
            const std::optional<int64_t> no = sbsdSayi(d, sbsdCocuk(d, s, QLatin1String("SoruNo")));
            const std::optional<int64_t> refNo = sbsdSayi(d, sbsdCocuk(d, s, QLatin1String("ReferansNo")));
            if (!no || !refNo) {
                hatalar << QStringLiteral("SBSD: a question of group %1 has no valid SoruNo or ReferansNo").arg(grupNo);
                continue;
            }
            const int y = sbsdCocuk(d, s, QLatin1String("Yanit"));
            CevapAnahtariEntity a;
            a.e = kitapcik;
            a.f = *no;
            // The reference number is kept only when the group's Ad differs from its Referans, yet
            // a question without a valid one is skipped in either case.
            a.g = takip ? *refNo : 0;
            a.k = puan;
            a.h = y < 0 ? 0 : sbsdYanit(d[size_t(y)].metin.trimmed());
            it->second.push_back(std::move(a));
        }
    }
    // One notice for the whole file, however many parts were left out.
    if (!hatalar.isEmpty())
        ServisBildirim::hata(hatalar.size() == 1 ? hatalar.first()
                                                 : hatalar.first() + QStringLiteral(" (+%1)").arg(hatalar.size() - 1));
    // A well-formed document without a Grup returns an empty list rather than none, so the caller
    // does not report it as faulty.
    return harita;
}
