/*
 * Turns the chosen papers of an exam into files and hands them to the file screen or to sharing.
 * Loading takes the working set from the screen's argument, fills the class list and reads the
 * layouts. An export filters the papers by class, sorts them by the paper settings, builds tables
 * from them and writes text and CSV bytes, with a PDF of sheet pictures added last. Saving and
 * sharing both go through _dosyalariKaydet and refuse to start while mesgul is set. Work that
 * awaits keeps a QPointer to the controller and checks it before touching members again, because
 * the screen can close in the meantime.
 */
#include "morvena/view/kagit/disari_aktar/disari_aktar_controller.h"

#include "arayuz/ayar/dil/dil_genel.h"
#include "arayuz/io/dokuman/isolate/isolate_pdf.h"
#include "arayuz/io/dokuman/text/text_olusturucu.h"
#include "arayuz/io/helper/extension.h"
#include "arayuz/io/helper/file_helper.h"
#include "arayuz/io/helper/log_helper.h"
#include "arayuz/io/helper/matematik_helper.h"
#include "arayuz/io/helper/ses_helper.h"
#include "arayuz/io/helper/siralama_helper.h"
#include "arayuz/io/servis/servis_bildirim.h"
#include "arayuz/motor/navigasyon.h"
#include "arayuz/widget/dosya/dosya_controller.h"
#include "arayuz/widget/rapor/font/font_servis.h"
#include "morvena/core/dil.h"
#include "morvena/view/kagit/disari_aktar/resim_olarak_disari_aktar_pdf_olusturucu.h"
#include "morvena/view/cevap/cevap_servis.h"
#include "morvena/view/kagit/disari_aktar/yerlesim/yerlesim_liste_controller.h"
#include "morvena/view/kagit/disari_aktar/yerlesim/yerlesim_servis.h"
#include "morvena/view/kagit/kagit_servis.h"

#include <QBuffer>
#include <QImageReader>
#include <QLocale>
#include <QPointer>

#include <algorithm>
#include <exception>
#include <functional>
#include <set>

namespace {
const DilGenel& dacDil() { return DilGenel::inst(); }

// Clears the busy flag however the build ends.
class DacMesgulBayragi {
public:
    // The flag is a member of the controller, held here by reference, so the QPointer is kept
    // beside it to tell whether that reference is still good when the guard ends.
    DacMesgulBayragi(Gozlenebilir<bool>& bayrak, QPointer<DisariAktarController> sahip) : _bayrak(bayrak), _sahip(std::move(sahip))
    {
        _bayrak.set(true);
    }
    ~DacMesgulBayragi()
    {
        if (_sahip)
            _bayrak.set(false);
    }
    // A copy would clear the flag at its own end while the build was still running.
    DacMesgulBayragi(const DacMesgulBayragi&) = delete;
    DacMesgulBayragi& operator=(const DacMesgulBayragi&) = delete;

private:
    Gozlenebilir<bool>& _bayrak;
    QPointer<DisariAktarController> _sahip;
};

// A missing class reads as the empty text. The class list, the filter and the class columns all
// use this helper, so such papers get one entry of their own in the list and are found again when
// it is chosen.
QString dacSinif(const KagitEntity& k) { return k.e.value_or(QString()); }

// A picture the PDF writer could not read would fail the whole document; such a page gets none.
bool dacResimOkunur(const QByteArray& bayt)
{
    // canRead looks at the format and the start of the data without decoding the whole picture,
    // which keeps the check cheap for a large set of papers.
    QBuffer b;
    b.setData(bayt);
    b.open(QIODevice::ReadOnly);
    return QImageReader(&b).canRead();
}

// Stops the export's own worker however the wait ends.
class DacIsciDurdur {
public:
    explicit DacIsciDurdur(IsolatePdf& isci) : _isci(isci) {}
    ~DacIsciDurdur() { _isci.kill(); }
    DacIsciDurdur(const DacIsciDurdur&) = delete;
    DacIsciDurdur& operator=(const DacIsciDurdur&) = delete;

private:
    IsolatePdf& _isci;
};
}

// The empty service keeps kagitServis non-null until yuklendi puts the real one in its place. The
// "all" text is the starting class, so every paper is exported until a class is chosen.
DisariAktarController::DisariAktarController() : kagitServis(std::make_shared<KagitServis>()), secilenSinif(DilGenel::inst().tumu()) {}

void DisariAktarController::onReady()
{
    // onReady cannot await, so the load is only started here. Letting go of the task does not
    // cancel it.
    auto t = yuklendi();
    Q_UNUSED(t);
}

QCoro::Task<void> DisariAktarController::yuklendi()
{
    const auto* arg = argumentAs<DisariAktarControllerArgument>();
    // Without a working set there is nothing to export, so the screen is left at once and the
    // empty service from the constructor stays in place.
    if (!arg || !arg->kagitServis) {
        Navigasyon::instance().pop();
        ServisBildirim::hata(QStringLiteral("DisariAktarControllerArgument null"));
        co_return;
    }
    kagitServis = arg->kagitServis;
    std::vector<QString> siniflar;
    std::set<QString> gorulen;
    // The set only detects repeats; the vector collects the names that get sorted.
    for (const KagitPtr& k : kagitServis->kagitlar)
        if (gorulen.insert(dacSinif(*k)).second)
            siniflar.push_back(dacSinif(*k));
    std::stable_sort(siniflar.begin(), siniflar.end(), SiralamaHelper::kucuktur);
    // Inserted after the sort, so the "all" entry stays on top whatever the language. Its text is
    // also the value that _getKagitlar and getDosyaAdi compare with.
    siniflar.insert(siniflar.begin(), dacDil().tumu());
    sinifListe.ata(std::move(siniflar));
    auto t = onYerlesimleriListele();
    co_await t;
}

QCoro::Task<void> DisariAktarController::onYerlesimleriListele()
{
    QPointer<DisariAktarController> self(this);
    auto t = YerlesimServis::inst().listele();
    co_await t;
    if (!self)
        co_return;
    yerlesimler = YerlesimServis::inst().liste();
    // The reload may bring other layout objects, so the old choice is dropped. The counter is
    // raised last, so whoever reacts to it finds the new list and the cleared choice already in
    // place.
    secilenYerlesim = nullptr;
    yerlesimDegisti.set(yerlesimDegisti() + 1);
}

QCoro::Task<void> DisariAktarController::onYerlesimEkle()
{
    QPointer<DisariAktarController> self(this);
    // Waits until the layout list screen is done, then reloads, since layouts may have been added,
    // changed or removed there. A layout chosen before is no longer chosen afterwards.
    auto t = Navigasyon::instance().pushBekle(YerlesimListeController::rota, YerlesimListeControllerArgument{kagitServis});
    co_await t;
    if (!self)
        co_return;
    auto l = onYerlesimleriListele();
    co_await l;
}

void DisariAktarController::onSinifSecildi(const QString& sinif) { secilenSinif.set(sinif); }

void DisariAktarController::onYerlesimSecildi(const YerlesimPtr& yerlesim) { secilenYerlesim = yerlesim; }

void DisariAktarController::onOzelUzantiDegisti(const QString& metin)
{
    // The text is stored unfiltered; ozelUzanti cleans it when the files are built. Setting ayar
    // afterwards publishes the change to the observers.
    kagit::Ayar a;
    a.disariAktarOzelUzanti(metin);
    ayar.set(a);
}

QString DisariAktarController::ozelUzanti(const QString& ayarMetni)
{
    // Filtering comes before the cut, so the limit counts only characters that are kept.
    // "../my.dat" gives "mydat", and a text of nothing but punctuation gives an empty result,
    // which means no custom copy.
    QString s;
    for (const QChar c : ayarMetni)
        if (c.isLetterOrNumber())
            s += c;
    return s.left(ozelUzantiEnFazla);
}

QString DisariAktarController::sayiYaz(double deger)
{
    // 72.25 stays "72.25", while 5 is first written "5" and then becomes "5.0". QString::number
    // ignores the user's locale, so the decimal sign is a point on every system.
    QString s = QString::number(deger, 'f', QLocale::FloatingPointShortest);
    if (!s.contains(QLatin1Char('.')))
        s += QStringLiteral(".0");
    return s;
}

std::vector<KagitPtr> DisariAktarController::_getKagitlar() const
{
    if (secilenSinif() == dacDil().tumu())
        return kagitServis->kagitlar;
    std::vector<KagitPtr> sonuc;
    for (const KagitPtr& k : kagitServis->kagitlar)
        if (dacSinif(*k) == secilenSinif())
            sonuc.push_back(k);
    return sonuc;
}

std::vector<KagitPtr> DisariAktarController::_getSiraliKagitlar() const
{
    std::vector<KagitPtr> l = _getKagitlar();
    // Settings are read anew on each call, so a changed sort applies to the next export. An
    // unknown sort type leaves the papers in the order of the working set.
    const kagit::Ayar a;
    std::function<bool(const KagitEntity&, const KagitEntity&)> kucuk;
    switch (a.siralamaType()) {
    case 0: kucuk = [](const KagitEntity& x, const KagitEntity& y) { return x.d < y.d; }; break;
    case 1: kucuk = [](const KagitEntity& x, const KagitEntity& y) { return x.a < y.a; }; break;
    // The number as text, so 10 comes before 9.
    case 2: kucuk = [](const KagitEntity& x, const KagitEntity& y) { return x.f < y.f; }; break;
    case 3: kucuk = [](const KagitEntity& x, const KagitEntity& y) { return x.getToplamPuan() < y.getToplamPuan(); }; break;
    default: return l;
    }
    // Descending swaps the arguments instead of reversing the list, so papers with equal keys keep
    // their order in both directions. With points A 50, B 70, C 50, ascending gives A, C, B and
    // descending gives B, A, C.
    const bool artan = a.siralamaYonType() == 0;
    std::stable_sort(l.begin(), l.end(), [&](const KagitPtr& x, const KagitPtr& y) { return artan ? kucuk(*x, *y) : kucuk(*y, *x); });
    return l;
}

QString DisariAktarController::_getKitapcikHarf(const KagitEntity& kagit) const
{
    // g is an index into the letters of form field 4: with "ABCD", 2 gives "C". A form without
    // that field, or an index outside the letters, gives an empty text.
    const OptikFormAlanEntity* alan = kagitServis->cevapServis->optikForm.getAlan(4);
    if (!alan || kagit.g < 0 || kagit.g >= alan->h.size())
        return {};
    return alan->h.mid(kagit.g, 1);
}

QString DisariAktarController::_getSonucCevaplar(const SonucEntity& sonuc, const QString& harfler) const
{
    if (sonuc.f.isEmpty())
        return {};
    const OptikFormAlanEntity* alan = kagitServis->cevapServis->optikForm.getCevapAlani(sonuc.e);
    if (alan && alan->s.value_or(0) == 1) {
        // Typed answers: "," was stored as "#"; an unanswered question is empty.
        QString metin;
        // The split must come before "#" is turned back, or a restored comma would count as a
        // separator. "12,,3#5" gives "12", a space and "3,5", joined to "12 3,5".
        for (const QStringView madde : QStringView(sonuc.f).split(QLatin1Char(',')))
            metin += madde.isEmpty() ? QStringLiteral(" ") : madde.toString().replace(QLatin1Char('#'), QLatin1Char(','));
        return metin;
    }
    // Questions run together; the marks of one question are joined by ":". -1 is a blank; an item
    // that is no index of the letters reads "?".
    const QStringView f(sonuc.f);
    QString metin;
    metin.reserve(f.size());
    qsizetype bas = 0;
    // Runs one step past the end so that the last item, which no separator follows, is written
    // too; f[i] is not read on that step. With the letters "ABCDE", "0,2:3,-1,9" becomes "AC:D ?".
    // An empty item is no number and also reads "?".
    for (qsizetype i = 0; i <= f.size(); ++i) {
        const bool son = i == f.size();
        if (!son && f[i] != QLatin1Char(',') && f[i] != QLatin1Char(':'))
            continue;
        bool tamam = false;
        const int indis = f.mid(bas, i - bas).toInt(&tamam);
        if (tamam && indis == -1)
            metin += QLatin1Char(' ');
        else if (tamam && indis >= 0 && indis < harfler.size())
            metin += harfler[indis];
        else
            metin += QLatin1Char('?');
        if (!son && f[i] == QLatin1Char(':'))
            metin += QLatin1Char(':');
        bas = i + 1;
    }
    return metin;
}

// One heading row, then one row per paper. No papers gives a table without even the heading, and
// that early return is also what makes front() valid below.
TabloData DisariAktarController::_getStandartTablo(const std::vector<KagitPtr>& kagitlar) const
{
    TabloData t;
    if (kagitlar.empty())
        return t;
    const CevapServis& cevap = *kagitServis->cevapServis;
    const OptikFormEntity& form = cevap.optikForm;
    const bool kitapcik = form.getAlan(4) != nullptr;
    const Dil& d = Dil::inst();
    QStringList baslik = {dacDil().sira(), d.sinif(), dacDil().ogrenciKimligi(), dacDil().adSoyad(), dacDil().puan()};
    if (kitapcik)
        baslik << d.kitapcikTuru();
    // The answer columns are headed by the first paper's results, using the course name, or the
    // general word for answers when the course is not found.
    for (const SonucEntity& s : kagitlar.front()->sonuclar) {
        const DersPtr ders = cevap.getDersEntity(s.e);
        baslik << (ders ? ders->c : d.cevaplar());
    }
    t.satirlar << baslik;
    // Points are rounded to this many decimals before sayiYaz writes them, so trailing zeros are
    // not padded: 70 at two decimals is "70.0".
    const int basamak = int(kagit::Ayar().ondalikliSayiBasamakAdedDisariAktar());
    int sira = 0;
    for (const KagitPtr& k : kagitlar) {
        QStringList satir = {QString::number(++sira), dacSinif(*k), k->f, k->d,
                             sayiYaz(MatematikHelper::yuvarla(k->getToplamPuan(), basamak))};
        if (kitapcik)
            satir << _getKitapcikHarf(*k);
        for (const SonucEntity& s : k->sonuclar) {
            const OptikFormAlanEntity* alan = form.getCevapAlani(s.e);
            // Letters come from the course's own answer field; "ABCDE" stands in when the form has
            // none.
            satir << _getSonucCevaplar(s, alan ? alan->h : QStringLiteral("ABCDE"));
        }
        t.satirlar << satir;
    }
    return t;
}

// Needs a chosen layout, which _getTabloListe checks first. The table has no heading row, so each
// line of it is a paper.
TabloData DisariAktarController::_getYerlesimTablo(const std::vector<KagitPtr>& kagitlar) const
{
    TabloData t;
    // Sorted as a copy, so the stored layout keeps its own field sequence. Fields with the same
    // order number stay in that sequence.
    std::vector<YerlesimAlanData> alanlar = secilenYerlesim->c;
    std::stable_sort(alanlar.begin(), alanlar.end(), [](const YerlesimAlanData& x, const YerlesimAlanData& y) { return x.c < y.c; });
    const OptikFormEntity& form = kagitServis->cevapServis->optikForm;
    const auto cevaplar = [&](const SonucEntity& s) {
        const OptikFormAlanEntity* alan = form.getCevapAlani(s.e);
        return _getSonucCevaplar(s, alan ? alan->h : QStringLiteral("ABCDE"));
    };
    for (const KagitPtr& k : kagitlar) {
        QStringList satir;
        for (const YerlesimAlanData& alan : alanlar) {
            // An unset cell means the kind is unknown and the field is skipped altogether. An
            // empty text is still a cell and takes up its column.
            std::optional<QString> hucre;
            // A course id wins over the kind: with b at 1 or more, a is not looked at.
            if (alan.b >= 1) {
                // A paper without this course's result keeps the column, blank, so later fields
                // stay at their positions.
                const SonucEntity* s = k->getSonucFromDersId(alan.b);
                hucre = s ? cevaplar(*s) : QString();
            } else {
                switch (alan.a) {
                case 1: hucre = k->d; break;
                case 2: hucre = k->f; break;
                case 3: hucre = dacSinif(*k); break;
                case 4: hucre = _getKitapcikHarf(*k); break;
                // Answers without a course are those of the paper's first result.
                case 5: hucre = k->sonuclar.empty() ? QString() : cevaplar(k->sonuclar.front()); break;
                default: break;
                }
            }
            // getGenislik stays within 0 to 10000, so the cast to int loses nothing.
            if (hucre)
                satir << StringExtension::harfSayisinaEsitle(*hucre, int(alan.getGenislik()));
        }
        t.satirlar << satir;
    }
    return t;
}

QList<TabloData> DisariAktarController::_getTabloListe(bool isText) const
{
    const std::vector<KagitPtr> kagitlar = _getSiraliKagitlar();
    // The layout applies to text only. The CSV asks with false and gets the standard table even
    // while a layout is chosen.
    if (isText && secilenYerlesim)
        return {_getYerlesimTablo(kagitlar)};
    return {_getStandartTablo(kagitlar)};
}

QString DisariAktarController::getDosyaAdi() const
{
    // The class is added only when one is chosen: exam "Math" with class "9A" gives "Math 9A",
    // with all classes just "Math".
    const QString ad = kagitServis->sinav->c;
    return secilenSinif() == dacDil().tumu() ? ad : ad + QLatin1Char(' ') + secilenSinif();
}

QCoro::Task<std::optional<DosyaData>> DisariAktarController::_getResimDosya()
{
    QPointer<DisariAktarController> self(this);
    // A share of its own keeps the service alive through the awaits, even if the controller goes
    // away.
    const std::shared_ptr<KagitServis> ks = kagitServis;
    const kagit::Ayar a;
    const bool fotograf = !a.isFormOnizlemeModu();
    std::vector<KagitDisariAktarData> sayfalar;
    // The sorted list is made once, before the first await, and lives until the loop ends. The
    // body then uses only locals, so the controller needs no check until after the loop.
    for (const KagitPtr& k : _getSiraliKagitlar()) {
        auto r = ks->getKagitResim(fotograf, *k);
        std::optional<QByteArray> resim = co_await r;
        if (resim && !dacResimOkunur(*resim)) {
            LogHelper::inst().ekle(QStringLiteral("an unreadable sheet picture"), QStringLiteral("DisariAktarController->_getResimDosya"));
            resim.reset();
        }
        // The page holds its own copy of the paper, so later edits do not reach the PDF. A paper
        // without a usable picture still gets its page.
        sayfalar.push_back({k->getKopya(), std::move(resim)});
    }
    if (!self)
        co_return std::nullopt;
    auto f = FontServis::getByteData();
    std::optional<QByteArray> font = co_await f;
    if (!self)
        co_return std::nullopt;
    const QString ad = getDosyaAdi() + QLatin1Char(' ') + Dil::inst().kagitlar();
    ResimOlarakDisariAktarPdfOlusturucu olusturucu(std::move(font), std::move(sayfalar),
                                                   int(a.ondalikliSayiBasamakAdedDisariAktar()), ks->sinav->c);
    PdfDokuman dokuman = olusturucu.getDokuman();
    // A worker of its own for this one document, stopped when its answer is back.
    IsolatePdf isci;
    // Declared after the worker, so it is destroyed first and kill runs while the worker still
    // exists. This holds for a normal return and for an exception alike.
    DacIsciDurdur durdur(isci);
    isci.start();
    auto t = isci.getFile(std::move(dokuman));
    const std::optional<QByteArray> bayt = co_await t;
    if (!bayt)
        co_return std::nullopt;
    co_return DosyaData::fromByteArray(ad, *bayt, QStringLiteral("pdf"));
}

QCoro::Task<QList<DosyaData>> DisariAktarController::_dosyalariKaydet()
{
    QPointer<DisariAktarController> self(this);
    // Set before the first await, so a second save or share sees it and returns. It is cleared
    // when this coroutine finishes, before the caller goes on with the files; opening the file
    // screen or sharing is not covered by it.
    DacMesgulBayragi bayrak(mesgul, self);
    QList<DosyaData> dosyalar;
    const kagit::Ayar a;
    const QString ad = getDosyaAdi();
    try {
        const QString uzanti = ozelUzanti(a.disariAktarOzelUzanti());
        // A custom extension is enough to build the text. With the text output off and "dat"
        // typed, only the .dat copy is made.
        const bool isText = a.isTextDisaAktar() || !uzanti.isEmpty();
        // Without a layout the text outputs and the CSV share one table.
        std::optional<QList<TabloData>> standart;
        // Filled in exactly the cases that read it below: text without a layout, and CSV. Nothing
        // awaits in between, so the chosen layout cannot change before those reads. A new output
        // that uses the table must be added to this condition.
        if ((isText && !secilenYerlesim) || a.isCsvDisaAktar())
            standart = _getTabloListe(false);
        if (isText) {
            const QByteArray text = TextOlusturucu(secilenYerlesim ? _getTabloListe(true) : *standart).kaydet(false);
            if (a.isTextDisaAktar())
                dosyalar << DosyaData::fromByteArray(ad, text, QStringLiteral("txt"));
            if (!uzanti.isEmpty())
                dosyalar << DosyaData::fromByteArray(ad, text, uzanti);
        }
        if (a.isCsvDisaAktar())
            dosyalar << DosyaData::fromByteArray(ad, TextOlusturucu(*standart).kaydet(true), QStringLiteral("csv"));
    } catch (const std::exception& e) {
        LogHelper::inst().ekle(QString::fromUtf8(e.what()), QStringLiteral("DisariAktarController->_dosyalariKaydet"));
        ServisBildirim::uyari(dacDil().islemGerceklestirilemedi());
        // A failure here drops the whole export, including files already built, and the empty list
        // tells the callers to stop.
        co_return {};
    }
    if (a.isResimDisaAktar()) {
        std::optional<DosyaData> pdf;
        try {
            auto r = _getResimDosya();
            pdf = co_await r;
        } catch (const std::exception& e) {
            // The other files still go out.
            LogHelper::inst().ekle(QString::fromUtf8(e.what()), QStringLiteral("DisariAktarController->_getResimDosya"));
        }
        // The controller may have gone during the PDF build, so nothing is reported or returned
        // then.
        if (!self)
            co_return {};
        if (pdf)
            dosyalar << *pdf;
    }
    // Reached with no files when no output is switched on, or when the PDF was the only one and
    // failed.
    if (dosyalar.isEmpty())
        ServisBildirim::hata(dacDil().itemBulunmuyor(Dil::inst().kagit()));
    else
        SesHelper::olumlu();
    co_return dosyalar;
}

QCoro::Task<void> DisariAktarController::onKaydet()
{
    if (mesgul())
        co_return;
    QPointer<DisariAktarController> self(this);
    auto t = _dosyalariKaydet();
    QList<DosyaData> dosyalar = co_await t;
    // An empty list has already been reported by _dosyalariKaydet, so no second message is shown.
    if (!self || dosyalar.isEmpty())
        co_return;
    Navigasyon::instance().push(DosyaController::rota, DosyaControllerArguments{std::move(dosyalar), std::nullopt});
}

QCoro::Task<void> DisariAktarController::onPaylas()
{
    if (mesgul())
        co_return;
    QPointer<DisariAktarController> self(this);
    auto t = _dosyalariKaydet();
    QList<DosyaData> dosyalar = co_await t;
    if (!self || dosyalar.isEmpty())
        co_return;
    // Sharing can fail after the files were built. Nothing after this await touches the
    // controller, so it needs no further check of self.
    try {
        auto p = FileHelper::paylasVeyaIndir(std::move(dosyalar));
        co_await p;
    } catch (const std::exception& e) {
        LogHelper::inst().ekle(QString::fromUtf8(e.what()), QStringLiteral("DisariAktarController->onPaylas"));
        ServisBildirim::uyari(FileHelper::hataMetni(e, dacDil().islemGerceklestirilemedi()));
    }
}
