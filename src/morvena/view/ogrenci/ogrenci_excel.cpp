/*
 * Moves student lists between xlsx workbooks and school records, and works out which imported
 * students are new, kept or gone. Reading goes from exceldenAl to oku, which finds each sheet's
 * header with the titles from sutunAdlari and turns the rows below it into import records. Writing
 * goes from exceleAktar or excelBosSablonOlustur to _exceleKaydet, which has tablo build one sheet
 * per class and a worker produce the bytes. Reading and writing share one column order, so a
 * change in tablo needs the same change in oku. OgrenciEsitleme stands apart: hesapla fills its
 * lists first, then degismeyecekleriYenilerdenGuncelle relies on them.
 */
#include "morvena/view/ogrenci/ogrenci_excel.h"

#include "arayuz/ayar/dil/dil_base.h"
#include "arayuz/ayar/dil/dil_genel.h"
#include "arayuz/ayar/genel_ayar.h"
#include "arayuz/io/dokuman/dokuman_data.h"
#include "arayuz/io/dokuman/excel/excel_helper.h"
#include "arayuz/io/dokuman/excel/excel_okuyucu.h"
#include "arayuz/io/dokuman/isolate/isolate_excel.h"
#include "arayuz/io/helper/file_helper.h"
#include "arayuz/io/helper/log_helper.h"
#include "arayuz/io/helper/ses_helper.h"
#include "arayuz/io/helper/siralama_helper.h"
#include "arayuz/io/servis/servis_bildirim.h"
#include "arayuz/motor/navigasyon.h"
#include "arayuz/motor/varlik_paketi.h"
#include "arayuz/widget/dialog/dialoglar.h"
#include "arayuz/widget/dosya/dosya_controller.h"
#include "morvena/core/dil.h"

#include <QDir>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <exception>
#include <map>
#include <stdexcept>

namespace {
// Columns A to H, and A to M with the five net columns. oku tests a row's length against these
// before it indexes up to h[7] and h[12], so they must grow along with the highest index used
// there.
constexpr int kOgrExcelTemelSutun = 8;
constexpr int kOgrExcelNetSutun = 13;

// Fifteen significant digits hide binary rounding: a stored 0.30000000000000004 is written as 0.3,
// while 37.25 stays 37.25.
QString ogrExcelNet(double v) { return QString::number(v, 'g', 15); }

// Turns an empty cell into no value. The text is not trimmed here, so a cell of blanks still
// counts as a value.
std::optional<QString> ogrExcelDolu(const QString& s)
{
    if (s.isEmpty())
        return std::nullopt;
    return s;
}

// Gives 0, which tablo writes as a blank cell, for text that is no number, for values below 1 and
// for values above 9e15. That limit lies under 2^53, so every whole number let through is held
// exactly by a double and fits int64_t. The fraction is cut off, not rounded: 12.7 becomes 12.
int64_t ogrExcelNumara(const QString& s)
{
    const std::optional<double> v = ExcelHelper::sayiDil(s);
    if (!v || !std::isfinite(*v) || *v < 1 || *v > 9e15)
        return 0;
    return int64_t(std::trunc(*v));
}

// A cell that is not a finite number counts as 0, so one unreadable net does not drop the row.
double ogrExcelDeger(const QString& s)
{
    const std::optional<double> v = ExcelHelper::sayiDil(s);
    return v && std::isfinite(*v) ? *v : 0.0;
}

// Under a right-to-left language a header read from the right that matches the layout marks a
// sheet written mirrored.
bool ogrExcelAynali(const QStringList& baslik)
{
    const int n = int(baslik.size());
    // Column 0 is the last cell here. With 8 titles sagdan(7) reads element 0, with 13 titles
    // element 5; a position past the width gives empty text instead of a bad index.
    auto sagdan = [&](int sutun) { return sutun < n ? baslik[n - 1 - sutun] : QString(); };
    // Either title in its mirrored place is enough, so one retyped title does not hide the
    // mirroring.
    return sagdan(7).compare(DilGenel::inst().email(), Qt::CaseInsensitive) == 0 ||
           sagdan(4).compare(Dil::inst().anneTelefon(), Qt::CaseInsensitive) == 0;
}

// Anything past the running number (column A) makes a row more than a blank template row.
bool ogrExcelVeriVar(const QStringList& h)
{
    // The template numbers its rows in column A, so counting that cell would report each unused
    // template row as left out.
    for (qsizetype j = 1; j < h.size(); ++j)
        if (!h[j].trimmed().isEmpty())
            return true;
    return false;
}

// Expects satir as the row number the user sees in the sheet, counted from 1.
QString ogrExcelSatirAdi(const QString& sayfa, qsizetype satir, const QString& neden)
{
    return sayfa + QStringLiteral(", ") + Dil::inst().satir() + QLatin1Char(' ') + DilBase::sayiYaz(qint64(satir)) +
           QStringLiteral(": ") + neden;
}

// The file name for messages; the dot is added only when there is an extension to follow it.
QString ogrExcelDosyaAdi(const DosyaData& d)
{
    QString ad = d.ad.value_or(QString());
    if (d.uzanti && !d.uzanti->isEmpty())
        ad += QLatin1Char('.') + *d.uzanti;
    return ad;
}
}

// --- reading ---

QCoro::Task<std::optional<QList<OgrenciAktarimData>>> OgrenciExcel::exceldenAl() const
{
    const DilGenel& d = DilGenel::inst();
    DialogSecenek ds;
    ds.baslik = d.uyari();
    ds.mesaj = d.uygulamaExcelSablonunuSecin();
    ds.olumluYazi = d.tamam();
    ds.olumsuzYazi = d.iptal();
    // Declining here ends the import before the file picker opens, and the caller gets the same
    // empty result as for picking no file.
    auto soru = Dialoglar::goster(ds);
    if (!co_await soru)
        co_return std::nullopt;
    auto sec = FileHelper::dosyaDataSecDialog(DosyaType::any, true);
    const QList<DosyaData> dosyalar = co_await sec;
    if (dosyalar.isEmpty())
        co_return std::nullopt;
    Okuma okuma = oku(dosyalar, GenelAyar::inst().isRtl());
    // A non-empty hata alone marks failure. hata goes to the log, while mesaj is what the user
    // sees.
    if (!okuma.hata.isEmpty()) {
        LogHelper::ekleStatik(okuma.hata, QStringLiteral("OgrenciExcel->exceldenAl"));
        // The refusal says how to mend the list: it stays until the user has read it.
        DialogSecenek red;
        red.baslik = d.hata();
        red.mesaj = okuma.mesaj;
        red.olumluYazi = d.tamam();
        auto t = Dialoglar::goster(red);
        co_await t;
        co_return std::nullopt;
    }
    if (!okuma.atlananlar.isEmpty()) {
        // With 25 rows left out, the dialog shows the first 20 and then the "…" line; with exactly
        // 20 there is no such line.
        QStringList satirlar = okuma.atlananlar.mid(0, enFazlaAtlananSatir);
        if (okuma.atlananlar.size() > enFazlaAtlananSatir)
            satirlar << QStringLiteral("…");
        DialogSecenek bilgi;
        bilgi.baslik = d.uyari();
        bilgi.mesaj = Dil::inst().aktarilmayanSatirlar() + QLatin1Char('\n') + satirlar.join(QLatin1Char('\n'));
        bilgi.olumluYazi = d.tamam();
        auto t = Dialoglar::goster(bilgi);
        co_await t;
    }
    co_return std::move(okuma.satirlar);
}

// Gathers titles as keys from three sources: the current interface language, the fixed net titles
// and the shipped language files. Each key put in adSoyad is also put in tumu, which baslikMi
// needs because it skips cells missing from tumu before it tests for the name title. The language
// files are read anew on every call, so oku calls this once for all files.
OgrenciExcel::SutunAdlari OgrenciExcel::sutunAdlari()
{
    SutunAdlari s;
    const DilGenel& g = DilGenel::inst();
    const Dil& u = Dil::inst();
    s.gosterilen = {g.sira(), u.sinif(), g.ogrenciKimligi(), g.adSoyad(), u.anneTelefon(), u.babaTelefon(),
                    u.ogrenciTelefon(), g.email()};
    // These texts are not translated and repeat the ones tablo writes; keep both lists the same so
    // that exported net titles are still recognised.
    const QStringList netler{QStringLiteral("Diploma Puanı"), QStringLiteral("TYT Türkçe Net"), QStringLiteral("TYT Sosyal Net"),
                             QStringLiteral("TYT Matematik Net"), QStringLiteral("TYT Fen Net")};
    for (const QString& t : s.gosterilen)
        s.tumu.insert(sutunAdiAnahtari(t));
    for (const QString& t : netler)
        s.tumu.insert(sutunAdiAnahtari(t));
    s.adSoyad.insert(sutunAdiAnahtari(g.adSoyad()));
    // The shipped texts of every language, so a list made under another language is read too.
    struct Kaynak {
        DilType tur;
        QList<const char*> anahtarlar;
    };
    // The keys of the eight titles in gosterilen, split by the folder that holds their texts. A
    // title added there needs its key here, or lists made under another language lose it.
    const Kaynak kaynaklar[] = {{DilType::genel, {"sira", "ogrenciKimligi", "adSoyad", "email"}},
                                {DilType::uygulama, {"sinif", "anneTelefon", "babaTelefon", "ogrenciTelefon"}}};
    for (const Kaynak& k : kaynaklar) {
        const QString klasor = dilTypeKlasor(k.tur);
        const QString kok = QDir(VarlikPaketi::kok()).filePath(klasor);
        for (const QString& dosya : QDir(kok).entryList({QStringLiteral("*.json")}, QDir::Files, QDir::Name)) {
            const std::optional<QByteArray> bayt = VarlikPaketi::bayt(klasor + dosya);
            if (!bayt)
                continue;
            // With exceptions switched off, malformed JSON gives a discarded value that is no
            // object, so the check below skips that file and the other languages still load.
            const DilHaritasi harita = DilHaritasi::parse(bayt->constData(), bayt->constData() + bayt->size(), nullptr, false);
            if (!harita.is_object())
                continue;
            for (const char* a : k.anahtarlar) {
                const auto it = harita.find(a);
                if (it == harita.end() || !it->is_string())
                    continue;
                const QString anahtar = sutunAdiAnahtari(QString::fromStdString(it->get<std::string>()));
                s.tumu.insert(anahtar);
                if (qstrcmp(a, "adSoyad") == 0)
                    s.adSoyad.insert(anahtar);
            }
        }
    }
    // A blank title would yield an empty key, and then every blank cell of a row would count as a
    // title in baslikMi.
    s.tumu.remove(QString());
    s.adSoyad.remove(QString());
    return s;
}

QString OgrenciExcel::sutunAdiAnahtari(const QString& metin)
{
    // Typed in capitals, Turkish dotted and dotless i meet the same letter.
    QString k = metin.simplified().toLower();
    // Lower-casing İ yields an i followed by a combining dot, which the second replacement strips.
    // With both steps SINIF, Sınıf and sınıf all give the key sinif.
    k.replace(QChar(0x0131), QLatin1Char('i'));
    k.replace(QStringLiteral("i\u0307"), QStringLiteral("i"));
    return k;
}

// Asks for the name title and a second match, so a heading above the table that merely repeats the
// name title in one cell is not taken for the header.
bool OgrenciExcel::SutunAdlari::baslikMi(const QStringList& satir) const
{
    bool ad = false;
    int adet = 0;
    for (const QString& h : satir) {
        const QString k = sutunAdiAnahtari(h);
        if (!tumu.contains(k))
            continue;
        ++adet;
        ad = ad || adSoyad.contains(k);
    }
    return ad && adet >= 2;
}

// Works file by file and sheet by sheet, and returns at the first problem with hata and mesaj set.
// Rows from all files and sheets are gathered into one list in reading order; the sheet name is
// kept only in messages and does not set a student's class.
OgrenciExcel::Okuma OgrenciExcel::oku(const QList<DosyaData>& dosyalar, bool isRtl)
{
    Okuma s;
    const SutunAdlari adlar = sutunAdlari();
    for (const DosyaData& dosya : dosyalar) {
        const QString ad = ogrExcelDosyaAdi(dosya);
        if (!dosya.bytes || dosya.bytes->isEmpty()) {
            s.hata = ad + QStringLiteral(": empty file");
            s.mesaj = ad + QStringLiteral(": ") + ExcelOkuyucu::kullaniciMetni(ExcelOkuyucu::HataTuru::kitapDegil);
            return s;
        }
        const ExcelOkuyucu::Sonuc okunan = ExcelOkuyucu::oku(*dosya.bytes, 0);
        if (!okunan.sayfalar) {
            s.hata = ad + QStringLiteral(": ") + okunan.hata;
            s.mesaj = ad + QStringLiteral(": ") + okunan.kullaniciMetni();
            return s;
        }
        for (const ExcelSayfa& sayfa : *okunan.sayfalar) {
            const QString yer = ad + QStringLiteral(" (") + sayfa.ad + QStringLiteral("): ");
            // Rows are read from the sheet's first: element i is row i + 1.
            qsizetype baslikYeri = -1;
            bool dolu = false;
            // The search stops at the first header. dolu matters only when none is found, and by
            // then every row has been looked at.
            for (qsizetype i = 0; i < sayfa.satirlar.size() && baslikYeri < 0; ++i) {
                if (adlar.baslikMi(sayfa.satirlar[i]))
                    baslikYeri = i;
                for (const QString& h : sayfa.satirlar[i])
                    dolu = dolu || !h.trimmed().isEmpty();
            }
            if (baslikYeri < 0) {
                // An empty sheet beside the list is no list without a header.
                if (!dolu)
                    continue;
                s.hata = yer + QStringLiteral("no row holds the column titles");
                s.mesaj = yer + Dil::inst().baslikSatiriBulunamadi() + QLatin1Char('\n') +
                          adlar.gosterilen.join(QStringLiteral(", "));
                // Rows taken from earlier sheets or files are dropped, so a refused sheet does not
                // leave half an import behind.
                s.satirlar.clear();
                s.atlananlar.clear();
                return s;
            }
            const QStringList& baslik = sayfa.satirlar[baslikYeri];
            // The width is checked on the header before any row is read; otherwise a narrow sheet
            // would have all its rows skipped by the length test below without a word to the user.
            if (baslik.size() < kOgrExcelTemelSutun) {
                s.hata = yer + QStringLiteral("the sheet has %1 columns, at least %2 are needed")
                                   .arg(baslik.size())
                                   .arg(kOgrExcelTemelSutun);
                s.mesaj = yer + DilGenel::inst().excelSutunlariEksik();
                return s;
            }
            // A range merged across columns below the header gives one text to several fields.
            QStringList yatay;
            // A merge inside a single column passes, such as one class cell spanning several
            // students; all the offending ranges are collected so that the user can mend them in
            // one go.
            for (const ExcelBirlesim& b : sayfa.birlesimler)
                if (b.sonSutun > b.ilkSutun && b.sonSatir > baslikYeri)
                    yatay << b.ad();
            if (!yatay.isEmpty()) {
                s.hata = yer + QStringLiteral("cells merged across columns in the student rows: ") + yatay.join(QStringLiteral(", "));
                s.mesaj = yer + Dil::inst().hucrelerSutunlardaBirlesik() + QLatin1Char('\n') + yatay.join(QStringLiteral(", "));
                s.satirlar.clear();
                s.atlananlar.clear();
                return s;
            }
            // Decided once from the header and applied to every row below it, so that the fixed
            // indexes further down hold for both directions.
            const bool aynali = isRtl && ogrExcelAynali(baslik);
            for (qsizetype i = baslikYeri + 1; i < sayfa.satirlar.size(); ++i) {
                // A copy, since a mirrored row is reversed in place.
                QStringList h = sayfa.satirlar[i];
                if (aynali)
                    std::reverse(h.begin(), h.end());
                // Guards h[3] to h[7] below; such a row is passed over without an entry in
                // atlananlar.
                if (h.size() < kOgrExcelTemelSutun)
                    continue;
                // Without a name the row is not imported, and it is reported only when something
                // besides the running number is filled in. Element i is sheet row i + 1, hence the
                // number passed on.
                if (h[3].trimmed().isEmpty()) {
                    if (ogrExcelVeriVar(h))
                        s.atlananlar << ogrExcelSatirAdi(sayfa.ad, i + 1, Dil::inst().satirdaAdSoyadYok());
                    continue;
                }
                OgrenciAktarimData a;
                OgrenciEntity& o = a.ogrenci;
                o.f = ogrExcelDolu(h[1]);
                o.e = ogrExcelNumara(h[2]);
                // Kept as typed; OgrenciEsitleme trims when it compares and when it updates.
                o.d = h[3];
                o.g = ogrExcelDolu(h[4]);
                o.h = ogrExcelDolu(h[5]);
                o.k = ogrExcelDolu(h[6]);
                o.l = ogrExcelDolu(h[7]);
                // All five columns or none: a narrower row leaves tytNet unset, while a wide row
                // with blank net cells still gets a record, filled with zeros.
                if (h.size() >= kOgrExcelNetSutun) {
                    TytNetEntity n;
                    n.d = ogrExcelDeger(h[8]);
                    n.e = ogrExcelDeger(h[9]);
                    // Column K goes to g and column L to f, out of letter order. tablo writes them
                    // in the same order, and swapping one side alone would exchange two values on
                    // a round trip.
                    n.g = ogrExcelDeger(h[10]);
                    n.f = ogrExcelDeger(h[11]);
                    n.h = ogrExcelDeger(h[12]);
                    a.tytNet = n;
                }
                s.satirlar.append(std::move(a));
            }
        }
    }
    return s;
}

// --- writing ---

QList<OgrenciExcel::SinifData> OgrenciExcel::_getOkulSiniflari(const OkulEntity& okul)
{
    QList<SinifData> siniflar;
    // Maps a class name to its index in siniflar. An index stays valid while the list grows, where
    // a reference might not; after the sort below the indexes no longer apply.
    std::map<QString, qsizetype> yer;
    for (const OgrenciEntity& o : okul.ogrenciler) {
        const QString ad = o.f.value_or(QString());
        auto it = yer.find(ad);
        if (it == yer.end()) {
            it = yer.emplace(ad, siniflar.size()).first;
            siniflar.append(SinifData{ad, {}});
        }
        siniflar[it->second].ogrenciler.push_back(o.getKopya());
    }
    std::stable_sort(siniflar.begin(), siniflar.end(),
                     [](const SinifData& a, const SinifData& b) { return SiralamaHelper::kucuktur(a.ad, b.ad); });
    // The stable sort keeps students with equal numbers in the school's own order.
    for (SinifData& s : siniflar)
        std::stable_sort(s.ogrenciler.begin(), s.ogrenciler.end(),
                         [](const OgrenciEntity& a, const OgrenciEntity& b) { return a.e < b.e; });
    return siniflar;
}

// Builds the header row and one row per student. Every row gets 8 cells, or 13 in trial-defaults
// mode, matching what oku expects.
TabloData OgrenciExcel::tablo(const SinifData& sinif) const
{
    const DilGenel& d = DilGenel::inst();
    const Dil& uyg = Dil::inst();
    std::map<int64_t, const TytNetEntity*> netler;
    // Holds pointers into tytNetler, which therefore must not change while the table is built.
    // emplace keeps the first record when several share the same c.
    if (isDenemeVarsayilanlari)
        for (const TytNetEntity& n : tytNetler)
            netler.emplace(n.c, &n);

    TabloData t;
    t.isDileGoreDuzenle = false;
    QStringList baslik{d.sira(), uyg.sinif(), d.ogrenciKimligi(), d.adSoyad(), uyg.anneTelefon(),
                       uyg.babaTelefon(), uyg.ogrenciTelefon(), d.email()};
    if (isDenemeVarsayilanlari)
        baslik << QStringLiteral("Diploma Puanı") << QStringLiteral("TYT Türkçe Net") << QStringLiteral("TYT Sosyal Net")
               << QStringLiteral("TYT Matematik Net") << QStringLiteral("TYT Fen Net");
    // Column 3, the name, is aligned left and the others are centred.
    for (int i = 0; i < baslik.size(); ++i)
        t.hizalamalar << (i == 3 ? HizalamaType::sol : HizalamaType::orta);
    t.satirlar.reserve(qsizetype(sinif.ogrenciler.size()) + 1);
    t.satirlar << baslik;
    int sira = 0;
    for (const OgrenciEntity& o : sinif.ogrenciler) {
        // The running number starts at 1 in each class. A number of 0 is written as a blank cell,
        // so it does not show up as a real number.
        QStringList satir{DilBase::sayiYaz(++sira), o.f.value_or(QString()),
                          o.e == 0 ? QString() : DilBase::sayiYaz(o.e), o.d, o.g.value_or(QString()),
                          o.h.value_or(QString()), o.k.value_or(QString()), o.l.value_or(QString())};
        if (isDenemeVarsayilanlari) {
            // A student whose a is 0 is not looked up, so a net record whose c is also 0 cannot be
            // attached to it by accident.
            auto it = o.a == 0 ? netler.end() : netler.find(o.a);
            if (it == netler.end())
                satir << QString() << QString() << QString() << QString() << QString();
            else
                satir << ogrExcelNet(it->second->d) << ogrExcelNet(it->second->e) << ogrExcelNet(it->second->g)
                      << ogrExcelNet(it->second->f) << ogrExcelNet(it->second->h);
        }
        t.satirlar << satir;
    }
    t.baslikEkle(uyg.sinif(), sinif.ad);
    return t;
}

// Builds all tables before the first suspension and hands them to the worker. The parameters are
// taken by value, so the coroutine keeps its own copies while it waits and callers may pass
// temporaries.
QCoro::Task<std::optional<DosyaData>> OgrenciExcel::_exceleKaydet(QString dosyaAdi, QList<SinifData> siniflar) const
{
    QList<TabloData> tablolar;
    for (const SinifData& s : siniflar)
        tablolar << tablo(s);
    DokumanData::Secenekler sec;
    sec.tablolar = std::move(tablolar);
    sec.headerSol = QString();
    sec.headerSag = QString();
    DokumanData dd(DilGenel::inst(), 0, 0, std::nullopt, GenelAyar::inst().isRtl(), 1, DokumanTema::koyu(), sec);
    // A worker of its own for this one workbook, ended once it has answered.
    IsolateExcel isci;
    auto t = isci.getFile(std::move(dd));
    const std::optional<QByteArray> bayt = co_await t;
    // Comes before the result is tested, so the worker is also ended when it returned nothing.
    isci.kill();
    if (!bayt || bayt->isEmpty())
        co_return std::nullopt;
    co_return DosyaData::fromByteArray(FileHelper::guvenliAd(dosyaAdi), *bayt, QStringLiteral("xlsx"));
}

// Writes one school after another, each awaited before the next starts. Between waits it reads
// okullar and tytNetler through this object, which must therefore stay alive and unchanged until
// the task ends.
QCoro::Task<QList<DosyaData>> OgrenciExcel::workbooklar() const
{
    QList<DosyaData> dosyalar;
    for (const OkulEntity& okul : okullar) {
        QList<SinifData> siniflar = _getOkulSiniflari(okul);
        // A school without students still gives its header rows.
        if (siniflar.isEmpty())
            siniflar.append(SinifData{});
        auto t = _exceleKaydet(okul.c, std::move(siniflar));
        if (std::optional<DosyaData> d = co_await t)
            dosyalar.append(std::move(*d));
    }
    co_return dosyalar;
}

// Succeeds as soon as one workbook was made. An exception ends the whole export with a log entry
// and a notice, while a school that merely gave no workbook is missing from the opened list.
QCoro::Task<bool> OgrenciExcel::exceleAktar() const
{
    const DilGenel& d = DilGenel::inst();
    if (okullar.empty()) {
        ServisBildirim::uyari(d.itemBulunmuyor(d.okul()));
        co_return false;
    }
    QList<DosyaData> dosyalar;
    try {
        auto t = workbooklar();
        dosyalar = co_await t;
    } catch (const std::exception& e) {
        LogHelper::ekleStatik(QString::fromUtf8(e.what()), QStringLiteral("OgrenciExcel->exceleAktar"));
        ServisBildirim::hata(QString::fromUtf8(e.what()));
        co_return false;
    }
    if (dosyalar.isEmpty()) {
        ServisBildirim::uyari(d.islemGerceklestirilemedi());
        co_return false;
    }
    SesHelper::olumlu();
    Navigasyon::instance().push(DosyaController::rota, DosyaControllerArguments{dosyalar, d.ogrenciler()});
    co_return true;
}

QCoro::Task<bool> OgrenciExcel::excelBosSablonOlustur() const
{
    const DilGenel& d = DilGenel::inst();
    DialogSecenek ds;
    ds.baslik = d.bilgi();
    ds.mesaj = d.ogrencilereNumaraAtamakIcinBosBirakin();
    ds.olumluYazi = d.tamam();
    auto bilgi = Dialoglar::goster(ds);
    // The answer is not looked at: the dialog only informs, and the template is made however it is
    // closed.
    co_await bilgi;
    SinifData bos;
    // Gives 1000 default students, so the sheet holds the title row and rows numbered 1 to 1000.
    // Rows left unused are skipped quietly on import because ogrExcelVeriVar ignores that number.
    bos.ogrenciler.resize(sablonSatirSayisi);
    std::optional<DosyaData> dosya;
    try {
        auto t = _exceleKaydet(d.bosExcelSablonu(), {bos});
        dosya = co_await t;
    } catch (const std::exception& e) {
        // The exception is only logged here; dosya stays empty, so the check below shows the same
        // warning as for a workbook that came back empty.
        LogHelper::ekleStatik(QString::fromUtf8(e.what()), QStringLiteral("OgrenciExcel->excelBosSablonOlustur"));
    }
    if (!dosya) {
        ServisBildirim::uyari(d.islemGerceklestirilemedi());
        co_return false;
    }
    SesHelper::olumlu();
    Navigasyon::instance().push(DosyaController::rota, DosyaControllerArguments{{*dosya}, d.bosExcelSablonu()});
    co_return true;
}

// --- matching ---

OgrenciEsitleme::OgrenciEsitleme(std::vector<OgrenciEntity> kayitli, std::vector<OgrenciEntity> gelen)
    : _kayitli(std::move(kayitli)), _gelen(std::move(gelen))
{
}

// Letter case and inner blanks count, only outer blanks do not. hesapla builds its map keys by the
// same rule, so the two must change together.
bool OgrenciEsitleme::isAyni(const OgrenciEntity& a, const OgrenciEntity& b)
{
    return a.e == b.e && a.d.trimmed() == b.d.trimmed();
}

// Sorts the stored students into update and delete lists, then gives each incoming one a target.
// Stored (5, A) and (7, B) with incoming (7, B), (9, C) and (11, D) put A in silinecekler, B in
// guncellenecekler, C and D in eklenecekler, and give hedefler 0, -1, -2. The lists are cleared
// first, so it can be run again.
void OgrenciEsitleme::hesapla()
{
    eklenecekler.clear();
    silinecekler.clear();
    guncellenecekler.clear();
    hedefler.assign(_gelen.size(), 0);
    // Names and numbers as keys: one pass over each side.
    std::map<std::pair<int64_t, QString>, int> guncelYeri;
    std::map<std::pair<int64_t, QString>, bool> gelenVar;
    for (const OgrenciEntity& g : _gelen)
        gelenVar[{g.e, g.d.trimmed()}] = true;
    for (const OgrenciEntity& k : _kayitli) {
        const std::pair<int64_t, QString> anahtar{k.e, k.d.trimmed()};
        if (gelenVar.count(anahtar)) {
            // The place is the list size before the push below, so the order of these two lines
            // matters. When stored students share a key, emplace keeps the first one's place and
            // incoming matches point there.
            guncelYeri.emplace(anahtar, int(guncellenecekler.size()));
            guncellenecekler.push_back(k);
        } else {
            silinecekler.push_back(k);
        }
    }
    for (size_t i = 0; i < _gelen.size(); ++i) {
        const auto it = guncelYeri.find({_gelen[i].e, _gelen[i].d.trimmed()});
        if (it != guncelYeri.end()) {
            hedefler[i] = it->second;
        } else {
            // The offset of 1 keeps add place 0 apart from update place 0: place 0 becomes -1 and
            // place 2 becomes -3. Decode with -1 - h. Incoming duplicates without a stored match
            // each get a place of their own.
            hedefler[i] = -1 - int(eklenecekler.size());
            eklenecekler.push_back(_gelen[i]);
        }
    }
}

// Call hesapla first: hedefler must have one entry for each incoming student, as it is indexed by
// their position.
void OgrenciEsitleme::degismeyecekleriYenilerdenGuncelle()
{
    // Marks update places already filled, so when the same student comes in twice the first row
    // wins and later ones change nothing.
    std::vector<bool> yapildi(guncellenecekler.size(), false);
    for (size_t i = 0; i < _gelen.size(); ++i) {
        const int h = hedefler[i];
        if (h < 0 || yapildi[size_t(h)])
            continue;
        yapildi[size_t(h)] = true;
        const OgrenciEntity& g = _gelen[i];
        OgrenciEntity& k = guncellenecekler[size_t(h)];
        k.d = g.d.trimmed();
        // An empty class cell (a merged range read short, a column left blank) keeps the stored class.
        if (g.f && !g.f->trimmed().isEmpty())
            k.f = g.f;
        k.e = g.e;
        // Copied without a test for emptiness, unlike the class and the phones: a blank e-mail
        // cell clears the stored value.
        k.l = g.l;
        if (g.g && !g.g->isEmpty())
            k.g = g.g;
        if (g.h && !g.h->isEmpty())
            k.h = g.h;
        if (g.k && !g.k->isEmpty())
            k.k = g.k;
    }
}
