/*
 * Loads an exam's question and outcome links through kazanimServis, shows them one course at a
 * time and writes changes to the database. Opening runs yuklendi, then listele, which fills the
 * service and the course choice, then onDersDegisti, which prepares the text fields and hands the
 * rows to the list. Edits touch shared row objects, so the fields, the service's link list and the
 * tables have to be kept in step. Coroutines that wait on a dialog, another screen or a file hold
 * a QPointer and test it afterwards, because the controller can be gone by then. Edits set
 * degisti, which makes onClose raise a closing event.
 */
#include "morvena/view/kazanim/sinav/sinav_kazanim_controller.h"

#include "arayuz/io/helper/cumle_extension.h"
#include "arayuz/ayar/dil/dil_base.h"
#include "arayuz/ayar/dil/dil_genel.h"
#include "arayuz/ayar/genel_ayar.h"
#include "arayuz/io/helper/file_helper.h"
#include "arayuz/io/helper/log_helper.h"
#include "arayuz/io/servis/servis_bildirim.h"
#include "arayuz/motor/navigasyon.h"
#include "arayuz/widget/dialog/dialoglar.h"
#include "arayuz/widget/dosya/dosya_controller.h"
#include "morvena/core/dil.h"
#include "morvena/view/kazanim/kazanim_excel.h"
#include "morvena/view/kazanim/sinav/kazanim_sec_controller.h"
#include "morvenamodel/esitleme/esitleme_olay_isleyici.h"
#include "morvenamodel/model/ders/ders_db_tablo.h"
#include "morvenamodel/model/sinav_kazanim/sinav_kazanim_db_tablo.h"
#include "morvenamodel/veritabani/veritabani.h"

#include <QHash>
#include <QPointer>
#include <QSet>

#include <exception>

namespace {
void sinavKazanimLog(const std::exception& e, const char* yer)
{
    LogHelper::ekleStatik(QString::fromUtf8(e.what()), QString::fromUtf8(yer));
}

// The task is not awaited: a QCoro coroutine runs on after its Task object is destroyed, so
// callers continue without waiting for the event to be handled.
void sinavKazanimVeriDegisti()
{
    auto t = EsitlemeOlayIsleyici::olay(EsitlemeOlayType::veriDegisti);
    Q_UNUSED(t);
}
}

SinavKazanimController::SinavKazanimController() : baslik(Dil::inst().kazanim()) {}

QCoro::Task<void> SinavKazanimController::yuklendi()
{
    // Everything after this needs an exam, so a missing argument or a null exam is logged and the
    // route is popped again.
    const auto* arg = argumentAs<SinavKazanimControllerArgument>();
    if (!arg || !arg->sinav) {
        ServisBildirim::log(QString::fromUtf8(argumanHatasi), QStringLiteral("SinavKazanimController->yuklendi"));
        Navigasyon::instance().pop();
        co_return;
    }
    baslik.set(arg->sinav->c);
    auto t = listele(arg->sinav);
    co_await t;
}

QCoro::Task<void> SinavKazanimController::listele(SinavPtr sinav)
{
    // The local shared_ptr keeps the service alive while setSinav is suspended, even if the
    // controller is destroyed; self tells afterwards whether members may still be used.
    QPointer<SinavKazanimController> self(this);
    auto servis = kazanimServis;
    bool hazir = false;
    try {
        auto t = servis->setSinav(std::move(sinav));
        hazir = co_await t;
    } catch (const std::exception& e) {
        if (self)
            ServisBildirim::hata(QString::fromUtf8(e.what()));
        sinavKazanimLog(e, "SinavKazanimController->listele");
    }
    // Both tests are needed: self turns null only on destruction, while _kapandi is already set
    // from onClose on.
    if (!self || _kapandi)
        co_return;
    // The cache loads quietly, so the reason is told here.
    if (!hazir)
        ServisBildirim::uyari(Dil::inst().sinavinGuncellenmesiGerekiyor());
    dersSurumu.set(dersSurumu() + 1);
    int64_t dersId = 0;
    if (!dersListe().empty()) {
        bool sayi = false;
        // The first course becomes the selected one. An id that does not read as a number falls
        // back to 0, the value also used when the choice is empty.
        const qint64 ilk = dersListe().front().deger.toLongLong(&sayi);
        dersId = sayi ? ilk : 0;
        servis->cevapServis->secilenDersIndis(0);
    }
    auto d = onDersDegisti(dersId);
    co_await d;
}

QCoro::Task<void> SinavKazanimController::onDersDegisti(int64_t dersId)
{
    gosterilenDersId.set(dersId);
    const std::vector<KazanimDataPtr> satirlar = kazanimServis->getDersKazanimlari(dersId);
    // The screen takes a row's text from its field, not from the row, so the fields are rewritten
    // before filtrele gets the rows.
    for (const KazanimDataPtr& s : satirlar)
        alaniYaz(*s);
    auto f = filtrele(satirlar);
    co_await f;
}

QCoro::Task<void> SinavKazanimController::onDersSecildi(int indeks)
{
    // The index comes from the view, so -1 or an index past the end of the present choice is
    // dropped before the key cache sees it.
    if (indeks < 0 || size_t(indeks) >= dersListe().size())
        co_return;
    kazanimServis->cevapServis->secilenDersIndis(indeks);
    auto d = onDersDegisti(kazanimServis->cevapServis->secilenDersUid());
    co_await d;
}

// Compares ids rather than names, so two courses of one name stay apart. The isValid test keeps an
// unset selection from matching an entry whose value is unset as well.
int SinavKazanimController::seciliDersIndeks() const
{
    const AdDeger& secilen = kazanimServis->cevapServis->secilenDers;
    const auto& l = dersListe();
    for (size_t i = 0; i < l.size(); ++i)
        if (secilen.deger.isValid() && l[i].deger == secilen.deger)
            return int(i);
    return -1;
}

// Right-to-left languages get the parts in reverse order: question 5 reads "5. " and the word, or
// the word and " .5".
QString SinavKazanimController::soruEtiketi(int64_t soruNo)
{
    const QString no = DilBase::sayiYaz(soruNo);
    const QString soru = Dil::inst().soru();
    return GenelAyar::inst().isRtl() ? soru + QStringLiteral(" .") + no : no + QStringLiteral(". ") + soru;
}

// operator[] puts a null pointer under a new key of course id and question number, and it is
// filled at once, so callers always get a field.
std::shared_ptr<KazanimMetinAlani> SinavKazanimController::getTextEditingController(const SinavKazanimEntity& s)
{
    auto& alan = metinAlanlari[{s.d, s.f}];
    if (!alan)
        alan = std::make_shared<KazanimMetinAlani>();
    return alan;
}

// A row without an outcome empties its field. The cursor returns to 0 because its old place could
// lie past the end of the new text.
void SinavKazanimController::alaniYaz(const KazanimData& satir)
{
    auto alan = getTextEditingController(*satir.sinavKazanim);
    alan->metin = satir.kazanim ? satir.kazanim->c : QString();
    alan->imlec = 0;
}

// Waits for the picker, shows the choice in the row at once and then stores it, either over the
// link the service already has for the question and course or as a new record.
QCoro::Task<void> SinavKazanimController::onSec(KazanimDataPtr satir)
{
    if (!satir)
        co_return;
    QPointer<SinavKazanimController> self(this);
    auto servis = kazanimServis;
    auto t = Navigasyon::instance().pushBekle(KazanimSecController::rota, KazanimSecControllerArgument{servis});
    const std::any sonuc = co_await t;
    if (!self || _kapandi)
        co_return;
    // The pointer form of any_cast gives null instead of throwing, so a picker closed with no
    // result, or with another type, ends here without a change.
    const auto* secilen = std::any_cast<std::shared_ptr<KazanimEntity>>(&sonuc);
    if (!secilen || !*secilen)
        co_return;
    const std::shared_ptr<KazanimEntity> kazanim = *secilen;
    const std::shared_ptr<SinavKazanimEntity> bag = satir->sinavKazanim;
    satir->kazanim = kazanim;
    bag->e = kazanim->a;
    alaniYaz(*satir);
    auto g = guncelle();
    Q_UNUSED(g);

    bool tamam = false;
    try {
        Veritabani& vt = Veritabani::inst();
        // The service's link may be a different object from the row's bag, so the outcome id is
        // set on it too before it is written.
        if (auto mevcut = servis->getSinavKazanimEntity(bag->f, bag->d)) {
            mevcut->e = kazanim->a;
            tamam = vt.sinavKazanim().guncelle(*mevcut);
        } else {
            // A link removed before gets a fresh id rather than its deleted one.
            bag->a = 0;
            tamam = vt.sinavKazanim().ekle(*bag);
            // The link joins the service's list only after the insert succeeded; otherwise the
            // next lookup would find it and try to update a record that does not exist.
            if (tamam)
                servis->sinavKazanimListe.push_back(bag);
        }
    } catch (const std::exception& e) {
        sinavKazanimLog(e, "SinavKazanimController->onSec");
    }
    if (!tamam) {
        ServisBildirim::uyari(DilGenel::inst().itemGuncellenemedi(Dil::inst().kazanim()));
        co_return;
    }
    degisti = true;
    sinavKazanimVeriDegisti();
}

// Clears the row and refreshes the list first, then deletes the stored link. The link object stays
// with the row, so onSec can use it again.
QCoro::Task<void> SinavKazanimController::onKaldir(KazanimDataPtr satir)
{
    if (!satir || !satir->kazanim)
        co_return;
    const std::shared_ptr<SinavKazanimEntity> bag = satir->sinavKazanim;
    satir->kazanim = nullptr;
    bag->e = 0;
    alaniYaz(*satir);
    auto g = guncelle();
    co_await g;
    bool tamam = false;
    try {
        // An id of 0 means the link has no record; the short circuit then skips sil, and the
        // method ends without raising an event.
        tamam = bag->a != 0 && Veritabani::inst().sinavKazanim().sil(*bag);
    } catch (const std::exception& e) {
        sinavKazanimLog(e, "SinavKazanimController->onKaldir");
    }
    if (!tamam)
        co_return;
    // The comparison is between shared pointers, so only entries pointing to this very object
    // leave the list, not others with equal fields.
    std::erase(kazanimServis->sinavKazanimListe, bag);
    degisti = true;
    sinavKazanimVeriDegisti();
}

// Unlike onKaldir, this keeps the stored links and sets their outcome id to 0. The rows are then
// fetched again through onDersDegisti.
QCoro::Task<void> SinavKazanimController::hepsiniKaldir()
{
    QPointer<SinavKazanimController> self(this);
    const int64_t dersId = kazanimServis->cevapServis->secilenDersUid();
    // Course and rows are taken before the dialog opens, so the rows that are cleared are the ones
    // the question counted.
    const std::vector<KazanimDataPtr> satirlar = kazanimServis->getDersKazanimlari(dersId);
    const DilGenel& dil = DilGenel::inst();
    DialogSecenek ds;
    ds.baslik = dil.uyari();
    ds.mesaj = StringExtension::cumleEkle(dil.adetItemSilinecek(qint64(satirlar.size()), Dil::inst().kazanim()),
                                          dil.devamEtmekIstediginizdenEminMisiniz());
    ds.olumsuzYazi = dil.iptal();
    ds.olumluYazi = dil.evet();
    ds.yikici = true;
    auto onay = Dialoglar::goster(ds);
    if (!co_await onay || !self || _kapandi)
        co_return;
    mesgul.set(true);
    for (const KazanimDataPtr& s : satirlar) {
        // A link never stored has no row to update.
        if (s->sinavKazanim->a == 0)
            continue;
        s->sinavKazanim->e = 0;
        // Each row has its own try, so one failed update is logged and the remaining rows are
        // still processed.
        try {
            Veritabani::inst().sinavKazanim().guncelle(*s->sinavKazanim);
        } catch (const std::exception& e) {
            sinavKazanimLog(e, "SinavKazanimController->hepsiniKaldir");
        }
    }
    degisti = true;
    sinavKazanimVeriDegisti();
    mesgul.set(false);
    auto d = onDersDegisti(dersId);
    co_await d;
}

// Writes one spreadsheet per course, with a heading row and then question number and outcome text,
// and opens the file list on those that succeeded.
QCoro::Task<void> SinavKazanimController::exceleAktar()
{
    QPointer<SinavKazanimController> self(this);
    auto servis = kazanimServis;
    mesgul.set(true);
    co_await tur();
    QString hata;
    try {
        struct Ders {
            int64_t id;
            std::optional<QString> ad;
        };
        std::vector<Ders> dersler;
        // When the form's f is 2, each course in the choice gets its own file with the course name
        // in it; otherwise only the selected course is written, and its empty ad leaves the name
        // out.
        if (servis->cevapServis->optikForm.f == 2) {
            for (const AdDeger& d : dersListe())
                dersler.push_back({d.deger.toLongLong(), d.ad});
        } else {
            dersler.push_back({servis->cevapServis->secilenDersUid(), std::nullopt});
        }
        const QString sinavAd = servis->cevapServis->sinav->c;
        QList<DosyaData> dosyalar;
        QSet<QString> kullanilan;
        for (const Ders& d : dersler) {
            TabloData t;
            t.hizalamalar = {HizalamaType::sol, HizalamaType::sol};
            t.satirlar << QStringList{Dil::inst().soru(), Dil::inst().kazanim()};
            for (const KazanimDataPtr& s : servis->getDersKazanimlari(d.id))
                t.satirlar << QStringList{DilBase::sayiYaz(s->sinavKazanim->f), s->kazanim ? s->kazanim->c : QString()};
            QString ad = sinavAd + (d.ad ? QLatin1Char(' ') + *d.ad : QString()) + QLatin1Char(' ') + Dil::inst().kazanimlar();
            // Two courses of one name must not give two files of one name.
            const QString temel = ad;
            // Names are compared in their file-safe, case-folded form, so names differing only in
            // case also count as equal. With "X" taken the next file becomes "X (2)", and with
            // both taken "X (3)".
            for (int n = 2; kullanilan.contains(FileHelper::guvenliAd(ad).toCaseFolded()); ++n)
                ad = temel + QStringLiteral(" (%1)").arg(n);
            auto y = KazanimExcel::dosyaYaz(std::move(t), ad);
            std::optional<DosyaData> dosya = co_await y;
            if (!self)
                co_return;
            if (!dosya) {
                ServisBildirim::uyari(DilGenel::inst().islemGerceklestirilemedi());
                continue;
            }
            // The name is reserved only once the file exists, so a course whose file failed does
            // not push a later one to a numbered name.
            kullanilan.insert(FileHelper::guvenliAd(ad).toCaseFolded());
            dosyalar << *dosya;
        }
        if (dosyalar.isEmpty()) {
            ServisBildirim::uyari(DilGenel::inst().islemGerceklestirilemedi());
        } else {
            auto g = Navigasyon::instance().pushBekle(DosyaController::rota,
                                                      DosyaControllerArguments{dosyalar, Dil::inst().kazanimlar()});
            co_await g;
        }
    } catch (const std::exception& e) {
        hata = QString::fromUtf8(e.what());
    }
    if (!hata.isEmpty()) {
        ServisBildirim::hata(hata);
        LogHelper::ekleStatik(hata, QStringLiteral("SinavKazanimController->exceleAktar"));
    }
    // The message and the log above do not use the controller, so they also work after it is gone;
    // only mesgul needs self.
    if (self)
        mesgul.set(false);
}

// Reads question numbers from the first column and outcome texts from the second, on every sheet.
// The target course is fixed before the file is chosen, so the rows go to the course that was
// selected at the start.
QCoro::Task<void> SinavKazanimController::exceldenAl()
{
    QPointer<SinavKazanimController> self(this);
    auto servis = kazanimServis;
    mesgul.set(true);
    const int64_t hedef = servis->cevapServis->secilenDersUid();
    auto o = ExcelOkuyucu::okuDosyadan(1);
    const std::optional<ExcelSayfalar> sayfalar = co_await o;
    if (!self || _kapandi)
        co_return;
    if (!sayfalar) {
        mesgul.set(false);
        co_return;
    }
    bool alindi = false;
    bool yeniden = false;
    try {
        Veritabani& vt = Veritabani::inst();
        SqliteIslem islem(vt.baglanti());
        QHash<QString, std::shared_ptr<KazanimEntity>> kazanimlar;
        // QHash::insert would replace an earlier entry, so the contains test lets the first of
        // several outcomes with the same text win.
        for (const auto& k : servis->kazanimListe)
            if (!kazanimlar.contains(k->c))
                kazanimlar.insert(k->c, k);
        for (const ExcelSayfa& sayfa : *sayfalar) {
            for (const QStringList& satir : sayfa.satirlar) {
                if (satir.size() < 2)
                    continue;
                const std::optional<int64_t> no = KazanimExcel::soruNo(satir[0]);
                const QString metin = satir[1].trimmed();
                if (!no)
                    continue;
                // A failure in one row is logged here and the loop goes on; only errors outside
                // this block give up the whole import.
                try {
                    std::shared_ptr<SinavKazanimEntity> bag = servis->getSinavKazanimEntity(*no, hedef);
                    const bool yeni = !bag;
                    // Changes are made on a copy and reach the shared link only after the table
                    // accepted them, so a failed update leaves the link in memory as it was.
                    SinavKazanimEntity kopya;
                    if (bag) {
                        kopya = *bag;
                    } else {
                        kopya.c = servis->sinavId();
                        kopya.d = hedef;
                        kopya.f = *no;
                    }
                    // An empty second cell clears the question's outcome instead of skipping the
                    // row.
                    if (metin.isEmpty()) {
                        kopya.e = 0;
                    } else if (auto i = kazanimlar.constFind(metin); i != kazanimlar.constEnd()) {
                        kopya.e = (*i)->a;
                    } else {
                        // An unknown text becomes a new outcome and joins the hash at once: if
                        // questions 3 and 7 carry the same new text, 3 creates it and 7 finds it.
                        auto k = std::make_shared<KazanimEntity>();
                        k->c = metin;
                        if (!vt.kazanim().ekle(*k))
                            continue;
                        servis->kazanimListe.push_back(k);
                        kazanimlar.insert(k->c, k);
                        kopya.e = k->a;
                    }
                    if (yeni) {
                        if (!vt.sinavKazanim().ekle(kopya))
                            continue;
                        servis->sinavKazanimListe.push_back(std::make_shared<SinavKazanimEntity>(kopya));
                    } else {
                        if (!vt.sinavKazanim().guncelle(kopya))
                            continue;
                        *bag = kopya;
                    }
                    alindi = true;
                } catch (const std::exception& e) {
                    sinavKazanimLog(e, "SinavKazanimController->exceldenAl");
                }
            }
        }
        islem.commit();
    } catch (const std::exception& e) {
        // Nothing of the file was kept: the lists are read again to match.
        sinavKazanimLog(e, "SinavKazanimController->exceldenAl");
        ServisBildirim::uyari(DilGenel::inst().islemGerceklestirilemedi());
        // Earlier rows may already have set alindi, so it is reset here; otherwise the import
        // would be announced as a change.
        alindi = false;
        yeniden = true;
    }
    if (alindi || yeniden) {
        auto l = listele(servis->cevapServis->sinav);
        co_await l;
        if (!self)
            co_return;
    }
    if (alindi) {
        degisti = true;
        sinavKazanimVeriDegisti();
    }
    mesgul.set(false);
}

// The flag is set first, so coroutines still waiting stop when they resume. The closing event is
// raised only if something was changed.
void SinavKazanimController::onClose()
{
    _kapandi = true;
    metinAlanlari.clear();
    if (degisti) {
        auto t = EsitlemeOlayIsleyici::olay(EsitlemeOlayType::ekranKapatildi);
        Q_UNUSED(t);
    }
}
