/*
 * Implements the commands of the answer-key screen: importing and exporting workbooks, reading
 * SBSD files, importing and exporting the key file, and making the QR code. kaydet installs them
 * in CevapController and has to run before the screen can use them. The workbook and SBSD imports
 * first gather their changes in a Degisiklikler without touching the database; islemYaz then
 * stores them in one transaction and islemBitir reloads the screen. Since the screen may close
 * during an await, the imports hold the controller in a QPointer and test it before going on.
 */
#include "morvena/view/cevap/cevap_anahtari_islemleri.h"

#include "arayuz/io/helper/cumle_extension.h"
#include "arayuz/ayar/dil/dil_genel.h"
#include "arayuz/core/zaman_helper.h"
#include "arayuz/io/dokuman/excel/excel_helper.h"
#include "arayuz/io/dokuman/excel/excel_okuyucu.h"
#include "arayuz/io/helper/dosya_data.h"
#include "arayuz/io/helper/file_helper.h"
#include "arayuz/io/helper/ses_helper.h"
#include "arayuz/io/servis/servis_bildirim.h"
#include "arayuz/motor/navigasyon.h"
#include "arayuz/widget/dialog/dialoglar.h"
#include "arayuz/widget/dosya/dosya_controller.h"
#include "morvena/core/dil.h"
#include "morvena/view/cevap/cevap_anahtari_paylasim.h"
#include "morvena/view/cevap/sbsd_donusturucu.h"
#include "morvenamodel/esitleme/esitleme_olay_isleyici.h"
#include "morvenamodel/model/cevap_anahtari/cevap_anahtari_db_tablo.h"
#include "morvenamodel/tablo/sqlite_baglanti.h"
#include "morvenamodel/veritabani/veritabani.h"

#include <QLabel>
#include <QPointer>

#include <algorithm>
#include <exception>
#include <map>
#include <set>
#include <tuple>

namespace CevapAnahtariIslemleri {

namespace {

using AnahtarPtr = CevapServis::AnahtarPtr;

void islemLog(const std::exception& e, const char* yer)
{
    ServisBildirim::log(QString::fromUtf8(e.what()), QStringLiteral("CevapController->") + QLatin1String(yer));
}

// Writes an import's changes in one transaction; false (with the error shown) when nothing was kept.
bool islemYaz(Degisiklikler& d, bool isSilOnce, const char* yer)
{
    try {
        Veritabani& vt = Veritabani::inst();
        CevapAnahtariDbTablo& t = vt.cevapAnahtari();
        // Nothing is kept unless commit() is reached: an exception from a step leaves the
        // transaction uncommitted when islem is destroyed.
        SqliteIslem islem(vt.baglanti());
        // dosyadanOku asks for deletion first, as it may insert a replacement for the same
        // question and booklet. exceldenAl deletes last; its deletions come from blank cells and
        // its writes from filled ones, so they concern different cells.
        if (isSilOnce && !d.sil.empty())
            t.silToplu(d.sil);
        if (!d.ekle.empty())
            t.ekleToplu(d.ekle);
        if (!d.guncelle.empty())
            t.guncelleToplu(d.guncelle);
        if (!isSilOnce && !d.sil.empty())
            t.silToplu(d.sil);
        islem.commit();
        return true;
    } catch (const std::exception& e) {
        islemLog(e, yer);
        ServisBildirim::hata(QString::fromUtf8(e.what()));
        return false;
    }
}

// The screen reloads after an import; a stored change marks the key changed, so the papers are
// scored again when it closes.
QCoro::Task<void> islemBitir(QPointer<CevapController> c, bool isYazildi)
{
    if (!c)
        co_return;
    // Left alone when nothing was written, so a mark set by an earlier change survives.
    if (isYazildi)
        c->isCevapDegisti = true;
    c->isDataDegisti = true;
    auto o = EsitlemeOlayIsleyici::olay(EsitlemeOlayType::veriDegisti);
    Q_UNUSED(o);
    auto i = c->init(c->cevapServis->sinav);
    co_await i;
}

// The workbook layout shown in the import's explanation: question rows, booklet columns.
QWidget* islemExcelOrnek(QWidget* ebeveyn)
{
    auto* l = new QLabel(ebeveyn);
    l->setTextFormat(Qt::RichText);
    l->setText(QStringLiteral("<table border='1' cellspacing='0' cellpadding='4'>"
                              "<tr><td>A</td><td>C</td></tr><tr><td>BD</td><td>A</td></tr>"
                              "<tr><td>E</td><td>B</td></tr><tr><td>…</td><td>…</td></tr></table>"));
    l->setAccessibleName(Dil::inst().cevapAnahtari());
    return l;
}

// A form without booklets still has one column of answers, as in sayfalar, where booklet 0 stands
// in.
int64_t islemKitapcikSayisi(const CevapServis& s) { return std::max<int64_t>(1, int64_t(s.kitapcikListe.size())); }

}  // namespace

void kaydet()
{
    CevapController::Islemler& i = CevapController::islemler();
    i.exceldenAl = &exceldenAl;
    i.exceleAktar = &exceleAktar;
    i.dosyadanOku = &dosyadanOku;
    i.anahtariICeriAktar = &anahtariICeriAktar;
    i.anahtariDisariAktar = &anahtariDisariAktar;
    i.qrKodOlustur = &qrKodOlustur;
    Navigasyon& nav = Navigasyon::instance();
    if (!nav.kayitli(DosyaController::rota))
        nav.kaydet(DosyaController::rota, [] { return new DosyaEkran; });
}

// --- workbooks ---

std::vector<std::pair<int64_t, QString>> sayfaAdlari(const CevapServis& servis)
{
    std::vector<int64_t> dersler;
    for (const AdDeger& d : servis.dersSecenekleri)
        dersler.push_back(d.deger.toLongLong());
    // Without course options a single sheet for id 0 is made; where getDersEntity finds no course,
    // the sheet takes its name from Dil::cevap().
    if (dersler.empty())
        dersler.push_back(0);
    std::vector<std::pair<int64_t, QString>> l;
    QStringList kullanilan;
    for (int64_t id : dersler) {
        const DersPtr ders = servis.getDersEntity(id);
        // The names already used go in with each call, so the result can depend on the order of
        // the courses. exceldenAl builds this list again to match sheets to courses, so the
        // options must be in the same order as at export for names that clash.
        const QString ad = ExcelHelper::sayfaAdi(ders ? ders->c : Dil::inst().cevap(), kullanilan);
        kullanilan << ad;
        l.emplace_back(id, ad);
    }
    return l;
}

QList<std::pair<QString, QList<QStringList>>> sayfalar(const CevapServis& servis)
{
    std::vector<int64_t> kitapciklar;
    for (const AdDeger& k : servis.kitapcikListe)
        kitapciklar.push_back(k.deger.toLongLong());
    if (kitapciklar.empty())
        kitapciklar.push_back(0);
    const qsizetype genislik = qsizetype(kitapciklar.size());
    QList<std::pair<QString, QList<QStringList>>> sonuc;
    for (const auto& [ders, ad] : sayfaAdlari(servis)) {
        const OptikFormAlanEntity* alan = servis.optikForm.getAlanFromDersUid(ders);
        const bool sayisal = alan && alan->s == 1;
        QList<QStringList> satirlar;
        for (qsizetype b = 0; b < genislik; ++b) {
            const std::vector<AnahtarPtr> liste = servis.getCevapAnahtari(ders, kitapciklar[size_t(b)]);
            for (size_t k = 0; k < liste.size(); ++k) {
                const QString metin = servis.getCevapAd(*liste[k], false, sayisal);
                // A later booklet with more entries than the first gets rows of its own.
                if (b == 0 || qsizetype(k) >= satirlar.size()) {
                    // Example: with 3 entries in the first booklet and 4 in the second, the fourth
                    // entry (k = 3) finds 3 rows, so a row is added with column 0 blank and the
                    // text goes into column 1. A shorter later booklet just leaves blanks.
                    QStringList satir(genislik);
                    satirlar << satir;
                    if (b == 0) {
                        satirlar.back()[0] = metin;
                        continue;
                    }
                }
                satirlar[qsizetype(k)][b] = metin;
            }
        }
        sonuc.push_back({ad, satirlar});
    }
    return sonuc;
}

void dersCevaplariniAl(const CevapServis& servis, const QList<QStringList>& satirlar, int64_t ders,
                       Degisiklikler& degisiklikler)
{
    const OptikFormAlanEntity* alan = servis.optikForm.getAlanFromDersUid(ders);
    const bool sayisal = alan && alan->s == 1;
    // Without a field for the course the letters fall back to A to E and the first question number
    // to 1. Splitting by code point keeps a letter outside the 16-bit range in one piece.
    QStringList harfler;
    for (const char32_t ch : (alan ? alan->h : QStringLiteral("ABCDE")).toUcs4())
        harfler << QString::fromUcs4(&ch, 1);
    const int64_t ilk = alan ? alan->n : 1;
    // The number of questions of the selected booklet: custom answers neither lower the points
    // nor let rows past the last question in.
    const int64_t adet =
        int64_t(CevapServis::getAnahtarKumeListe(servis.getCevapAnahtari(ders, servis.secilenKitapcikType())).liste.size());
    // Each question gets an equal share of 100: 20 questions give 5.0 each, and the test on adet
    // avoids a division by zero.
    const double puan = adet > 0 ? 100.0 / double(adet) : 0.0;
    const int64_t kitapcikSayisi = islemKitapcikSayisi(servis);
    const int64_t sinavId = servis.sinav->a;

    // The course's entries by question and booklet.
    std::map<std::pair<int64_t, int64_t>, std::vector<AnahtarPtr>> dizin;
    for (const AnahtarPtr& x : servis.cevapAnahtarlari)
        if (x->d == ders)
            dizin[{x->f, x->e}].push_back(x);

    for (qsizetype j = 1; j <= satirlar.size(); ++j) {
        const QStringList& satir = satirlar[j - 1];
        // Rows are counted from the course's first question: with ilk = 41, row 1 is question 41
        // and row 3 is question 43.
        const int64_t soruNo = ilk + j - 1;
        // Columns beyond the form's booklets have no key to fill.
        const qsizetype sutunlar = std::min<qsizetype>(satir.size(), qsizetype(kitapcikSayisi));
        for (qsizetype k = 0; k < sutunlar; ++k) {
            const QString metin = satir[k].trimmed();
            // The column index serves as the booklet value, so column 0 looks up entries with e =
            // 0; the import relies on booklets being numbered from 0 in column order.
            const auto it = dizin.find({soruNo, int64_t(k)});
            const std::vector<AnahtarPtr> mevcut = it == dizin.end() ? std::vector<AnahtarPtr>() : it->second;
            if (metin.isEmpty()) {
                // A blank cell clears the question for that booklet, additional answers included.
                // Entries with a of 0 were never stored, so there is nothing to delete for them.
                for (const AnahtarPtr& x : mevcut)
                    if (x->a > 0)
                        degisiklikler.sil.push_back(*x);
                continue;
            }
            // Row j lies past the last question, so the first filled cell ends the row; blank
            // cells before it have still been handled above.
            if (adet < j)
                break;
            CevapAnahtariEntity yeni;
            bool isYeni = true;
            const CevapAnahtariKumeListe kume = CevapServis::getAnahtarKumeListe(mevcut);
            if (!kume.liste.empty() && kume.liste.front().birincilAnahtar) {
                // Copying the primary entry keeps its id and the fields not assigned below, so a
                // stored row is updated in place.
                yeni = *kume.liste.front().birincilAnahtar;
                // A primary entry never stored is inserted, even beside stored additional ones.
                isYeni = yeni.a == 0;
            } else {
                yeni.b = ZamanHelper::getTimeStamp();
            }
            if (isYeni)
                yeni.a = 0;
            yeni.c = sinavId;
            yeni.d = ders;
            yeni.e = k;
            yeni.k = puan;
            yeni.f = soruNo;
            yeni.g = 0;
            // Numeric courses keep the answer as text in n with h at 0; the others turn the text
            // into a value through the course's letters and clear n, so no answer of the other
            // kind remains.
            if (sayisal) {
                yeni.h = 0;
                yeni.n = metin;
            } else {
                yeni.h = CevapServis::getCevapFromText(harfler, metin);
                yeni.n = QString();
            }
            (isYeni ? degisiklikler.ekle : degisiklikler.guncelle).push_back(std::move(yeni));
        }
    }
}

QCoro::Task<void> exceldenAl(CevapController& cr, bool isYardimGoster)
{
    // From the first await on, c is used in place of cr, because the controller may be destroyed
    // meanwhile and the reference would dangle.
    QPointer<CevapController> c(&cr);
    c->isExcelPanelGoster.set(true);
    if (isYardimGoster) {
        Dialoglar::Secenek s;
        s.baslik = DilGenel::inst().exceldenAl();
        s.mesaj = Dil::inst().cevapAnahtariExceldenAlUyari();
        s.olumluYazi = DilGenel::inst().tamam();
        s.mesajDetay = &islemExcelOrnek;
        auto d = Dialoglar::goster(std::move(s));
        co_await d;
        if (!c)
            co_return;
    }
    auto o = ExcelOkuyucu::okuDosyadan(0);
    const std::optional<ExcelSayfalar> kitap = co_await o;
    if (!c)
        co_return;
    if (!kitap) {
        ServisBildirim::uyari(DilGenel::inst().itemBulunamadi(Dil::inst().cevapAnahtari()));
        co_return;
    }
    if (kitap->isEmpty())
        co_return;
    // Shared ownership keeps the service alive through the dialogs even if the screen closes.
    const std::shared_ptr<CevapServis> servis = c->cevapServis;
    Degisiklikler d;
    bool uyumsuz = false;
    // A single sheet goes to the selected course whatever its name is; only with several sheets do
    // the names matter.
    if (kitap->size() == 1) {
        dersCevaplariniAl(*servis, kitap->first().satirlar, servis->secilenDersUid(), d);
    } else {
        const auto adlar = sayfaAdlari(*servis);
        std::set<int64_t> alinan;
        for (const ExcelSayfa& sayfa : *kitap) {
            std::optional<int64_t> ders;
            // The names the export gave first, then a course of exactly the sheet's name.
            for (const auto& [id, ad] : adlar)
                if (ad == sayfa.ad) {
                    ders = id;
                    break;
                }
            if (!ders)
                for (const DersPtr& x : servis->dersler)
                    if (x && x->c == sayfa.ad) {
                        // The first course with the name decides: if the form has no field for it,
                        // the sheet stays unmatched and no further course is tried.
                        if (servis->optikForm.getAlanFromDersUid(x->a))
                            ders = x->a;
                        break;
                    }
            // A second sheet for a course already taken is skipped, as it would queue conflicting
            // changes for the same questions.
            if (!ders || alinan.count(*ders)) {
                uyumsuz = true;
                continue;
            }
            alinan.insert(*ders);
            dersCevaplariniAl(*servis, sayfa.satirlar, *ders, d);
        }
        // Sheets that did match are still written after this dialog; closing the screen while it
        // is open discards the whole import, as nothing has been stored yet.
        if (uyumsuz) {
            Dialoglar::Secenek s;
            s.baslik = DilGenel::inst().uyari();
            s.mesaj = Dil::inst().cevapExcelSayfaDersAdiIsimlendir();
            s.olumluYazi = DilGenel::inst().tamam();
            auto u = Dialoglar::goster(std::move(s));
            co_await u;
            if (!c)
                co_return;
        }
    }
    // With nothing to change, no transaction is opened and yazildi stays false, but the sound and
    // the reload still follow.
    const bool yazildi = !d.isBos() && islemYaz(d, false, "exceldenAl");
    auto ses = SesHelper::cal(SesHelper::tamamlandiSesi);
    Q_UNUSED(ses);
    auto b = islemBitir(c, yazildi);
    co_await b;
}

QCoro::Task<void> exceleAktar(CevapController& cr)
{
    QPointer<CevapController> c(&cr);
    const std::shared_ptr<CevapServis> servis = c->cevapServis;
    ExcelSayfalar kitap;
    for (auto& [ad, satirlar] : sayfalar(*servis))
        kitap.push_back({ad, satirlar});
    const std::optional<QByteArray> bayt = ExcelOkuyucu::kaydetCokluSayfali(kitap);
    if (!bayt) {
        ServisBildirim::uyari(DilGenel::inst().islemGerceklestirilemedi());
        co_return;
    }
    const DosyaData dosya = DosyaData::fromByteArray(FileHelper::guvenliAd(servis->sinav->c), *bayt, QStringLiteral("xlsx"));
    auto g = Navigasyon::instance().pushBekle(DosyaController::rota, DosyaControllerArguments{{dosya}, std::nullopt});
    co_await g;
}

// --- SBSD ---

QCoro::Task<void> dosyadanOku(CevapController& cr)
{
    QPointer<CevapController> c(&cr);
    SbsdDonusturucu okuyucu;
    auto o = okuyucu.anahtarlariOku();
    std::optional<DonusturucuHarita> harita = co_await o;
    if (!c || !harita)
        co_return;
    const std::shared_ptr<CevapServis> servis = c->cevapServis;
    const int64_t sinavId = servis->sinav->a;
    // Asks only when answers exist; declining leaves everything as it was, since no change has
    // been gathered yet.
    if (servis->isCevapGirildi()) {
        Dialoglar::Secenek s;
        s.baslik = DilGenel::inst().uyari();
        s.mesaj = StringExtension::cumleEkle(DilGenel::inst().itemDegisecek(Dil::inst().cevaplar()),
                                           DilGenel::inst().devamEtmekIstediginizdenEminMisiniz());
        s.olumluYazi = DilGenel::inst().evet();
        s.yikici = true;
        s.olumsuzYazi = DilGenel::inst().iptal();
        auto d = Dialoglar::goster(std::move(s));
        const bool evet = co_await d;
        if (!c || !evet)
            co_return;
    }
    const int64_t ilk = servis->ilkSoruNo();
    const int64_t ders = servis->secilenDersUid();
    const int64_t soruSayisi = servis->getAlanSoruSayisi(ders);
    Degisiklikler d;
    std::set<std::pair<int64_t, int64_t>> gorulen;
    for (auto& [kitapcik, liste] : *harita) {
        for (const CevapAnahtariEntity& x : liste) {
            // Numbers beyond the course's questions are passed over before they are moved.
            if (x.f < 1 || x.f > soruSayisi)
                continue;
            // Moves the file's numbering to the course's: with ilk = 21 and 20 questions, 1
            // becomes 21 and 20 becomes 40, while 21 was skipped above.
            const int64_t soruNo = x.f + ilk - 1;
            const std::vector<AnahtarPtr> mevcut = servis->getCevapAnahtariEntity(soruNo, ders, kitapcik);
            // Questions and booklets the course does not have, and repeats, are passed over.
            if (mevcut.empty() || !gorulen.insert({soruNo, kitapcik}).second)
                continue;
            // A lone entry whose l is not 1 is changed on a copy, keeping its id and remaining
            // fields; it is inserted instead when it was never stored.
            if (mevcut.size() == 1 && mevcut.front()->l != 1) {
                CevapAnahtariEntity a = *mevcut.front();
                a.e = kitapcik;
                a.k = x.k;
                a.c = sinavId;
                a.f = soruNo;
                a.g = x.g;
                a.h = x.h;
                (a.a != 0 ? d.guncelle : d.ekle).push_back(std::move(a));
                continue;
            }
            // Several entries, or one with l equal to 1, are replaced by a single fresh entry;
            // only stored ones need deleting.
            for (const AnahtarPtr& m : mevcut)
                if (m->a > 0)
                    d.sil.push_back(*m);
            CevapAnahtariEntity a;
            a.d = ders;
            a.e = kitapcik;
            a.k = x.k;
            a.c = sinavId;
            a.f = soruNo;
            a.g = x.g;
            a.h = x.h;
            d.ekle.push_back(std::move(a));
        }
    }
    const bool yazildi = !d.isBos() && islemYaz(d, true, "dosyadanOku");
    auto ses = SesHelper::cal(SesHelper::tamamlandiSesi);
    Q_UNUSED(ses);
    servis->secilenKitapcikIndis(0);
    auto b = islemBitir(c, yazildi);
    co_await b;
}

// --- the key file and the QR code ---

QCoro::Task<void> anahtariICeriAktar(CevapController& cr)
{
    QPointer<CevapController> c(&cr);
    const SinavPtr sinav = c->cevapServis->sinav;
    CevapAnahtariPaylasim p;
    auto e = p.ekleDialog(sinav);
    const bool sonuc = co_await e;
    if (!c || (!sonuc && p.eklenenDosyaSayisi == 0))
        co_return;
    // Files read before a refused one stay imported: the screen shows them.
    ServisBildirim::olumlu(DilGenel::inst().itemGuncellendi(Dil::inst().cevaplar()));
    // The importing is done inside ekleDialog, so the key is marked as changed without a result
    // from islemYaz.
    auto b = islemBitir(c, true);
    co_await b;
}

QCoro::Task<void> anahtariDisariAktar(CevapController& cr)
{
    QPointer<CevapController> c(&cr);
    const SinavPtr sinav = c->cevapServis->sinav;
    CevapAnahtariPaylasim p;
    auto k = p.kaydet(sinav);
    const std::optional<DosyaData> dosya = co_await k;
    if (!dosya) {
        ServisBildirim::uyari(DilGenel::inst().islemGerceklestirilemedi());
        co_return;
    }
    try {
        auto t = FileHelper::paylasVeyaIndir({*dosya});
        co_await t;
    } catch (const std::exception& e) {
        islemLog(e, "anahtariDisariAktar");
        ServisBildirim::hata(QString::fromUtf8(e.what()));
    }
}

namespace {
// Holds p and a shared reference to the service in its own coroutine frame, so both outlive
// qrKodOlustur, which returns without waiting.
QCoro::Task<void> islemQr(std::shared_ptr<CevapServis> servis)
{
    CevapAnahtariPaylasim p;
    auto t = p.qrKodPaylas(std::move(servis));
    co_await t;
}
}  // namespace

QCoro::Task<void> qrKodOlustur(CevapController& c)
{
    // Not waited for: the image is made after the command has returned.
    auto t = islemQr(c.cevapServis);
    Q_UNUSED(t);
    co_return;
}

}  // namespace CevapAnahtariIslemleri
