// The operations of the paper list: adding, editing, deleting, scoring again, refreshing from the
// students, moving or copying to another exam, and the entries that open other screens.

#include "morvena/view/kagit/kagit_liste_controller.h"

#include "arayuz/io/helper/cumle_extension.h"
#include "arayuz/io/helper/extension.h"
#include "arayuz/ayar/dil/dil_genel.h"
#include "arayuz/io/helper/file_helper.h"
#include "arayuz/io/helper/log_helper.h"
#include "arayuz/io/helper/uniq_id_helper.h"
#include "arayuz/io/servis/servis_bildirim.h"
#include "arayuz/motor/navigasyon.h"
#include "arayuz/widget/dialog/bottom_dialog.h"
#include "arayuz/widget/dialog/dialoglar.h"
#include "arayuz/widget/dialog/liste_dialog.h"
#include "arayuz/widget/ikonlar.h"
#include "morvena/core/dil.h"
#include "morvena/servis/standart_data_servis.h"
#include "morvena/view/cevap/cevap_servis.h"
#include "morvena/view/kagit/disari_aktar/disari_aktar_controller.h"
#include "morvena/view/kagit/kagit_edit_controller_argument.h"
#include "morvena/view/kagit/ogrenci_secim_controller.h"
#include "morvena/view/kagit/ogrenci_secim_ekran.h"
#include "morvena/view/kagit/paylas/ogrenci_sonuclarini_paylas_controller_argument.h"
#include "morvena/view/sms_api/sms_api_editor_controller_argument.h"
#include "morvenamodel/esitleme/esitleme_olay_isleyici.h"
#include "morvenamodel/model/kagit/kagit_db_tablo.h"
#include "morvenamodel/tablo/sql_deger.h"
#include "morvenamodel/tablo/sqlite_baglanti.h"
#include "morvenamodel/veritabani/veritabani.h"

#include <QFile>
#include <QPointer>

#include <algorithm>
#include <exception>
#include <stdexcept>

namespace {

const DilGenel& kagitIslemDil() { return DilGenel::inst(); }

void kagitIslemLog(const std::exception& e, const char* yer)
{
    LogHelper::inst().ekle(QString::fromUtf8(e.what()), QString::fromUtf8(yer));
}

// The event is started and its handle dropped, so callers go on at once and learn nothing of its
// outcome. They call this only after their own write has succeeded.
void kagitIslemVeriDegisti()
{
    auto t = EsitlemeOlayIsleyici::olay(EsitlemeOlayType::veriDegisti);
    Q_UNUSED(t);
}

// A screen of a later feature that is not there yet: logged with the place and reported.
bool kagitIslemRotaVar(const QString& rota, const char* yer)
{
    // Callers ask this before they push, so an unregistered route ends in a log entry and a
    // warning instead of a navigation attempt.
    if (Navigasyon::instance().kayitli(rota))
        return true;
    LogHelper::inst().ekle(QStringLiteral("no screen ") + rota, QString::fromUtf8(yer));
    ServisBildirim::uyari(kagitIslemDil().islemGerceklestirilemedi());
    return false;
}

// Builds one row of a bottom sheet. The action is moved into the row's own closure, so it stays
// valid after the method that built the sheet has gone on.
BottomDialogItem kagitIslemSatir(const QString& sembol, const QString& baslik, std::function<void()> eylem)
{
    BottomDialogItem b;
    b.icon = Ikonlar::sembol(sembol);
    b.baslik = baslik;
    // The sheet closes first, then the operation starts.
    b.eylem = [eylem = std::move(eylem)] {
        Navigasyon::instance().overlaylariKapat();
        eylem();
    };
    return b;
}

// Used by aktar for cleaning up image files. A file that is already gone counts as deleted, and a
// failed removal is only logged, so it never changes the outcome of the transfer.
void kagitIslemDosyaSil(const QString& yol)
{
    if (QFile::exists(yol) && !QFile::remove(yol))
        LogHelper::inst().ekle(QStringLiteral("could not delete ") + yol, QStringLiteral("KagitListeController->aktar"));
}

// The shape of the second argument decides what the editor starts with: no list for a new paper, a
// list of one for editing a row, a longer list for going through several. The service is shared,
// not copied, so the editor and the list work on the same set of papers.
KagitEditControllerArgument kagitIslemEditArguman(std::shared_ptr<KagitServis> ks,
                                                  std::optional<std::vector<KagitPtr>> kagitlar)
{
    KagitEditControllerArgument a;
    a.kagitlar = std::move(kagitlar);
    a.kagitServis = std::move(ks);
    a.isYeniIleDevamEt = true;
    a.isUyariDialogGoster = false;
    a.isIcerikEkrani = true;
    return a;
}

// Each paper of the set whose number names a student of the school takes the student's name and
// class and is written, all in one transaction. The count written, or nothing after a failed write;
// then nothing is stored and the papers in memory are as they were (mend: a failure was silent).
std::optional<size_t> kagitIslemOgrencilerdenYaz(KagitServis& ks)
{
    // What a paper looked like before this run. The b values are kept as well, although the loop
    // below does not assign them, because the write receives the paper itself and not a copy.
    struct Onceki {
        KagitPtr kagit;
        QString d;
        std::optional<QString> e;
        int64_t b;
        std::vector<int64_t> sonucB;
    };
    std::vector<Onceki> yazilanlar;
    try {
        KagitDbTablo& tablo = Veritabani::inst().kagit();
        // An exception leaves this scope before the commit, so the papers already written in this
        // run are undone together with the one that failed.
        SqliteIslem islem(Veritabani::inst().baglanti());
        for (const KagitPtr& k : ks.kagitlar) {
            // A paper whose f matches no student is passed over: it is neither changed nor
            // written, and it is not part of the returned count.
            const OgrenciPtr o = ks.getOgrenciFromNumara(k->f);
            if (!o)
                continue;
            Onceki onceki{k, k->d, k->e, k->b, {}};
            for (const SonucEntity& r : k->sonuclar)
                onceki.sonucB.push_back(r.b);
            // Recorded before the first change, so the paper whose own write fails is also among
            // those put back.
            yazilanlar.push_back(std::move(onceki));
            k->d = o->d;
            k->e = o->f;
            // A refused write becomes an exception, so that a false result and a thrown database
            // error both end in the one restore path below.
            if (!tablo.guncelle(*k))
                throw VeritabaniHatasi("a paper could not be stored");
        }
        islem.commit();
    } catch (const std::exception& e) {
        kagitIslemLog(e, "KagitListeController->kagitlariOgrencilerdenGuncelle");
        for (Onceki& o : yazilanlar) {
            o.kagit->d = o.d;
            o.kagit->e = o.e;
            o.kagit->b = o.b;
            // Both lengths are checked, so the restore stays within range even if the number of
            // results is not what it was when they were saved.
            for (size_t i = 0; i < o.kagit->sonuclar.size() && i < o.sonucB.size(); ++i)
                o.kagit->sonuclar[i].b = o.sonucB[i];
        }
        // Nothing means failure and is different from zero, which means that no paper matched a
        // student. The caller warns on the first and stays silent on the second.
        return std::nullopt;
    }
    return yazilanlar.size();
}

}  // namespace

// Looks a paper up by id and returns the set's own shared object, so changes made through it are
// seen by the others who hold it. The result is nullptr when the set has no such paper, and
// callers must test for that.
KagitListeController::Oge KagitListeController::kagitSetinde(int64_t id) const
{
    for (const Oge& k : kagitServis->kagitlar)
        if (k->a == id)
            return k;
    return nullptr;
}

QCoro::Task<void> KagitListeController::ekleDialog()
{
    {
        // The same guard opens the other coroutines here: when the wait yields false, the
        // operation ends before anything is shown or changed. The inner block lets the finished
        // task go before the real work starts.
        auto bekle = tamYuklemeyiBekle();
        if (!co_await bekle)
            co_return;
    }
    // The rows may be pressed much later than they are built. The guarded pointer turns null when
    // the controller is destroyed, and each action then does nothing.
    QPointer<KagitListeController> self(this);
    BottomDialogSecenek s;
    s.itemListe = {
        kagitIslemSatir(QStringLiteral("📷"), Dil::inst().kameradanOku(), [self] {
            if (self)
                self->kameradanOku();
        }),
        kagitIslemSatir(QStringLiteral("▣"), Dil::inst().resimlerdenOku(), [self] {
            if (self)
                self->dosyadanOku();
        }),
        kagitIslemSatir(QStringLiteral("☝"), Dil::inst().eldenOku(), [self] {
            if (self) {
                // The row's action is an ordinary function and cannot await, so the coroutine is
                // started here and left to run to its end on its own.
                auto t = self->onEkleEkrani();
                Q_UNUSED(t);
            }
        }),
    };
    auto t = BottomDialog::goster(kagitIslemDil().yeniItem(itemAd), std::move(s));
    co_await t;
}

// There is no sheet reader on the desktop.
void KagitListeController::kameradanOku() { ServisBildirim::uyari(kagitIslemDil().buIslemiMobildeYapabilirsiniz()); }

void KagitListeController::dosyadanOku() { ServisBildirim::uyari(kagitIslemDil().buIslemiMobildeYapabilirsiniz()); }

QCoro::Task<void> KagitListeController::onEkleEkrani()
{
    {
        auto bekle = tamYuklemeyiBekle();
        if (!co_await bekle)
            co_return;
    }
    if (!kagitIslemRotaVar(kagitEditRota, "KagitListeController->onEkleEkrani"))
        co_return;
    QPointer<KagitListeController> self(this);
    auto t = Navigasyon::instance().pushBekle(kagitEditRota, kagitIslemEditArguman(kagitServis, std::nullopt));
    co_await t;
    if (!self)
        co_return;
    // The editor's result is not looked at: it works on the same set of papers, so the list is put
    // in order again however the editor was closed.
    auto s = kagitSetiniSirala();
    co_await s;
}

QCoro::Task<void> KagitListeController::topluBosKagitEkle()
{
    {
        auto bekle = tamYuklemeyiBekle();
        if (!co_await bekle)
            co_return;
    }
    const QString rota = QString::fromLatin1(kagit::OgrenciSecimEkran::rota);
    if (!kagitIslemRotaVar(rota, "KagitListeController->topluBosKagitEkle"))
        co_return;
    QPointer<KagitListeController> self(this);
    // A share of its own keeps the working set alive across the waits below, whatever happens to
    // the controller meanwhile.
    const std::shared_ptr<KagitServis> ks = kagitServis;
    auto t = Navigasyon::instance().pushBekle(rota, kagit::OgrenciSecimControllerArgument{ks});
    const std::any sonuc = co_await t;
    if (!self)
        co_return;
    // The pointer form of the cast gives nullptr instead of throwing when the selection screen
    // returns no student list, and then nothing is added.
    const auto* ogrenciler = std::any_cast<std::vector<OgrenciPtr>>(&sonuc);
    if (!ogrenciler)
        co_return;

    // Made and scored first, then written in one transaction (each paper on its own savepoint,
    // so one that fails leaves the others), then shown.
    std::vector<std::shared_ptr<KagitEntity>> hazir;
    for (const OgrenciPtr& o : *ogrenciler) {
        if (!o)
            continue;
        auto k = std::make_shared<KagitEntity>(ks->cevapServis->optikForm.getBosKagit(*ks->sinav));
        // The field letters of the two types do not line up: the student's e goes as text into the
        // paper's f, so 42 becomes "42", and the student's f goes into the paper's e. The text
        // form matters because kagitIslemOgrencilerdenYaz later finds the student through the
        // paper's f.
        k->c = ks->sinav->a;
        k->d = o->d;
        k->f = QString::number(o->e);
        k->e = o->f;
        // The try block covers a single paper: one that cannot be scored is logged and left out,
        // and the loop goes on with the next student.
        try {
            for (SonucEntity& r : k->sonuclar) {
                // The form may have no answer area for a result. The flag is then false, just as
                // for an area whose s is not 1.
                const OptikFormAlanEntity* alan = ks->cevapServis->optikForm.getCevapAlani(r.e);
                r.cevaplariStringeDonustur(alan && alan->s == 1);
            }
            auto p = ks->cevapServis->degerlendir(*k);
            co_await p;
            hazir.push_back(std::move(k));
        } catch (const std::exception& e) {
            kagitIslemLog(e, "KagitListeController->topluBosKagitEkle");
        }
        // Leaving here loses nothing that was stored, since writing begins only after the whole
        // loop has ended.
        if (!self)
            co_return;
    }
    std::vector<std::shared_ptr<KagitEntity>> eklenenler;
    try {
        KagitDbTablo& tablo = Veritabani::inst().kagit();
        SqliteIslem islem(Veritabani::inst().baglanti());
        for (const auto& k : hazir) {
            // A paper can drop out by a false result or by an exception. Either way it does not
            // reach eklenenler, and the commit still keeps the others.
            try {
                if (tablo.ekle(*k))
                    eklenenler.push_back(k);
            } catch (const std::exception& e) {
                kagitIslemLog(e, "KagitListeController->topluBosKagitEkle");
            }
        }
        islem.commit();
    } catch (const std::exception& e) {
        kagitIslemLog(e, "KagitListeController->topluBosKagitEkle");
        // When the transaction itself fails, papers that seemed added are not stored. Emptying the
        // list keeps them out of the working set and out of the rows, and leads to the warning
        // below.
        eklenenler.clear();
    }
    for (const auto& k : eklenenler) {
        // The paper joins the working set first and the visible rows second, so a lookup through
        // kagitSetinde already finds it when its row is being added.
        ks->kagitlar.push_back(k);
        auto e = ekle(k);
        co_await e;
        if (!self)
            co_return;
    }
    // Blank papers raise no synchronisation event.
    if (eklenenler.empty())
        ServisBildirim::uyari(kagitIslemDil().islemGerceklestirilemedi());
    else
        ServisBildirim::olumlu(kagitIslemDil().adetItemEklendi(qint64(eklenenler.size()), itemAd));
}

QCoro::Task<void> KagitListeController::onGuncelleEkrani(Oge kagit)
{
    {
        auto bekle = tamYuklemeyiBekle();
        if (!co_await bekle)
            co_return;
    }
    if (!kagit || !kagitIslemRotaVar(kagitEditRota, "KagitListeController->onGuncelleEkrani"))
        co_return;
    QPointer<KagitListeController> self(this);
    // The working set's paper; one it does not hold is read from the table by id with its
    // answers, so the editor never saves a paper whose answers were not read.
    Oge k = kagitSetinde(kagit->a);
    if (!k) {
        std::optional<KagitEntity> kayitli;
        try {
            kayitli = Veritabani::inst().kagit().getirFromPrimaryKey(kagit->a, true);
        } catch (const std::exception& e) {
            kagitIslemLog(e, "KagitListeController->onGuncelleEkrani");
        }
        // A row can be older than the table. A paper that has been deleted, or that now belongs to
        // another exam, is reported as not found instead of being opened under this one.
        if (!kayitli || kayitli->c != kagitServis->sinav->a) {
            ServisBildirim::uyari(kagitIslemDil().itemBulunamadi(itemAd));
            co_return;
        }
        // The paper came straight from the table, so its answers are turned into list form here
        // before the editor receives it. It is handed over on its own and is not added to the
        // working set.
        kagitServis->sonucCevaplariListeyeDonustur(*kayitli);
        k = std::make_shared<KagitEntity>(std::move(*kayitli));
    }
    auto t = Navigasyon::instance().pushBekle(kagitEditRota,
                                              kagitIslemEditArguman(kagitServis, std::vector<KagitPtr>{k}));
    const std::any sonuc = co_await t;
    if (!self)
        co_return;
    // What counts is that the editor returned a bool at all, not which value it holds. With any
    // other result, or none, the list is not refreshed.
    if (std::any_cast<bool>(&sonuc)) {
        auto g = guncelle();
        co_await g;
    }
}

QCoro::Task<void> KagitListeController::kagitlariIncele(bool isSadeceSecilenler)
{
    {
        auto bekle = tamYuklemeyiBekle();
        if (!co_await bekle)
            co_return;
    }
    std::vector<Oge> kagitlar;
    if (isSadeceSecilenler) {
        // The selected papers go to the editor in the order secilenler gives them. An empty
        // selection is reported and does not fall back to the whole exam.
        kagitlar = secilenler();
        if (kagitlar.empty()) {
            ServisBildirim::uyari(kagitIslemDil().itemSecmediniz(itemAd));
            co_return;
        }
    } else {
        if (kayitSayisi() == 0) {
            ServisBildirim::uyari(kagitIslemDil().itemBulunmuyor(itemAd));
            co_return;
        }
        // Every paper of the exam, also those a search hides.
        kagitlar = kagitServis->kagitlar;
    }
    if (!kagitIslemRotaVar(kagitEditRota, "KagitListeController->kagitlariIncele"))
        co_return;
    QPointer<KagitListeController> self(this);
    auto t = Navigasyon::instance().pushBekle(kagitEditRota, kagitIslemEditArguman(kagitServis, std::move(kagitlar)));
    const std::any sonuc = co_await t;
    if (!self)
        co_return;
    if (std::any_cast<bool>(&sonuc)) {
        auto s = kagitSetiniSirala();
        co_await s;
        if (!self)
            co_return;
    }
    secimModunuDegistir();
}

QCoro::Task<void> KagitListeController::itemDialog(Oge kagit)
{
    {
        auto bekle = tamYuklemeyiBekle();
        if (!co_await bekle)
            co_return;
    }
    if (!kagit)
        co_return;
    QPointer<KagitListeController> self(this);
    BottomDialogItem ayrac;
    ayrac.isDivider = true;
    BottomDialogSecenek s;
    // Each action holds the paper by shared pointer, so the paper stays valid while the sheet is
    // open even if the list is loaded again underneath.
    s.itemListe = {
        kagitIslemSatir(QStringLiteral("✎"), kagitIslemDil().guncelle(), [self, kagit] {
            if (self) {
                auto t = self->onGuncelleEkrani(kagit);
                Q_UNUSED(t);
            }
        }),
        kagitIslemSatir(QStringLiteral("⌫"), kagitIslemDil().sil(), [self, kagit] {
            if (self) {
                auto t = self->onSil(kagit);
                Q_UNUSED(t);
            }
        }),
        ayrac,
        kagitIslemSatir(QStringLiteral("☺"), Dil::inst().sonucRaporunuPaylas(), [self, kagit] {
            if (self)
                self->sonucRaporunuPaylas(kagit);
        }),
        kagitIslemSatir(QStringLiteral("⇪"), Dil::inst().kagitResminiPaylas(), [self, kagit] {
            if (self) {
                auto t = self->kagitResminiPaylas(kagit);
                Q_UNUSED(t);
            }
        }),
    };
    // Titled as the row shows the paper: its number in the language's digits.
    const QString baslik = kagit->e.value_or(QString()) + QLatin1Char(' ') +
                           StringExtension::toStringDil(std::optional<QString>(kagit->f)) + QLatin1Char(' ') + kagit->d;
    auto t = BottomDialog::goster(baslik, std::move(s));
    co_await t;
}

// A single paper takes the same path as a group, so the question, the partial failure handling and
// the removal of rows exist only once.
QCoro::Task<void> KagitListeController::onSil(Oge kagit)
{
    auto t = onSilToplu({std::move(kagit)});
    co_await t;
}

QCoro::Task<void> KagitListeController::onSilToplu(std::vector<Oge> kagitlar)
{
    {
        auto bekle = tamYuklemeyiBekle();
        if (!co_await bekle)
            co_return;
    }
    QPointer<KagitListeController> self(this);
    const std::shared_ptr<KagitServis> ks = kagitServis;
    // The working set's own objects, found by id.
    std::vector<Oge> silinecekler;
    for (const Oge& k : kagitlar) {
        if (!k)
            continue;
        // The objects matter here, not just the ids. The check after the deletion compares
        // pointers, and a different object with the same id would look as if it had been deleted.
        const Oge s = kagitSetinde(k->a);
        silinecekler.push_back(s ? s : k);
    }
    if (silinecekler.empty())
        co_return;
    // The working set asks, reports and raises the synchronisation event itself.
    auto t = ks->silToplu(silinecekler);
    // False covers more than one case, so it does not by itself tell which papers remain. That is
    // read from the working set below.
    const bool tamam = co_await t;
    if (!self)
        co_return;
    // Mend: after a partial failure the rows of the papers that did go are removed too.
    std::vector<Oge> gidenler;
    // A paper counts as gone when the working set no longer holds it. If three were asked for and
    // one failed, two rows are removed; if the set still holds all three, no row is touched.
    for (const Oge& k : silinecekler)
        if (std::find(ks->kagitlar.begin(), ks->kagitlar.end(), k) == ks->kagitlar.end())
            gidenler.push_back(k);
    // Done only after full success, so a failed or partial deletion does not change the selection
    // mode.
    if (tamam)
        secimModunuDegistir();
    if (!gidenler.empty()) {
        // This is the controller's own silToplu, which takes a list of rows, not the working set's
        // method of the same name called above.
        auto s = silToplu(std::move(gidenler));
        co_await s;
    }
}

QCoro::Task<void> KagitListeController::kagitlariTekrarDegerlendir()
{
    {
        auto bekle = tamYuklemeyiBekle();
        if (!co_await bekle)
            co_return;
    }
    QPointer<KagitListeController> self(this);
    const std::shared_ptr<KagitServis> ks = kagitServis;
    const std::shared_ptr<CevapServis> cevap = ks->cevapServis;
    mesgul.set(true);
    // Two flags keep three outcomes apart: scored, ended by an exception, and ended with false but
    // no exception. In the last case the answer-key service has already told the user, so nothing
    // more is reported here.
    bool tamam = false;
    bool hata = false;
    try {
        // Against the stored key, which may have changed since the list was loaded; the
        // answer-key service reports the outcome itself.
        auto y = cevap->anahtariYenile();
        // A key that cannot be loaded stops the run before any paper is scored, so no paper is
        // measured against an old key.
        if (!co_await y)
            throw std::runtime_error("the exam's key could not be loaded");
        auto t = cevap->kagitlariDegerlendir(true, ks->kagitlar);
        tamam = co_await t;
    } catch (const std::exception& e) {
        kagitIslemLog(e, "KagitListeController->kagitlariTekrarDegerlendir");
        hata = true;
    }
    if (!self)
        co_return;
    if (tamam) {
        // Raised only after success, and before the list is refreshed.
        kagitIslemVeriDegisti();
        auto g = guncelle();
        co_await g;
    } else if (hata) {
        // Nothing was stored: the rows go back to the stored scores.
        ServisBildirim::uyari(kagitIslemDil().itemGuncellenemedi(Dil::inst().kagitlar()));
        auto s = sirala();
        co_await s;
    }
    // The controller may have been destroyed during the refresh or the sorting, so it is tested
    // once more. The busy state is cleared here for all three outcomes.
    if (self)
        mesgul.set(false);
}

QCoro::Task<void> KagitListeController::kagitlariOgrencilerdenGuncelle()
{
    {
        auto bekle = tamYuklemeyiBekle();
        if (!co_await bekle)
            co_return;
    }
    const DilGenel& d = kagitIslemDil();
    if (kayitSayisi() == 0) {
        ServisBildirim::uyari(d.itemBulunmuyor(itemAd));
        co_return;
    }
    QPointer<KagitListeController> self(this);
    const std::shared_ptr<KagitServis> ks = kagitServis;
    DialogSecenek ds;
    ds.baslik = d.uyari();
    ds.mesaj = StringExtension::cumleEkle(Dil::inst().otomatikEslestirAciklama(), d.devamEtmekIstediginizdenEminMisiniz());
    ds.olumsuzYazi = d.iptal();
    ds.olumluYazi = d.devamEt();
    auto sor = Dialoglar::goster(ds);
    // The order of the two tests matters: the answer is awaited first, and only then is it checked
    // whether the controller survived the wait.
    if (!co_await sor || !self)
        co_return;

    // The write runs without a wait in between, so no other work of the event loop sees the papers
    // half changed.
    const std::optional<size_t> yazilan = kagitIslemOgrencilerdenYaz(*ks);
    if (!yazilan) {
        ServisBildirim::uyari(d.itemGuncellenemedi(Dil::inst().kagitlar()));
        co_return;
    }
    // No paper matched a student, so nothing was written: no synchronisation event, no message and
    // no redraw.
    if (*yazilan == 0)
        co_return;
    kagitIslemVeriDegisti();
    ServisBildirim::olumlu(d.adetItemGuncellendi(qint64(*yazilan), itemAd));
    auto r = rebuild();
    co_await r;
}

QCoro::Task<void> KagitListeController::kagitlariBaskaSinavaAktar()
{
    {
        auto bekle = tamYuklemeyiBekle();
        if (!co_await bekle)
            co_return;
    }
    const DilGenel& d = kagitIslemDil();
    // Taken before the dialogs open, so the transfer concerns the papers that were selected when
    // it was asked for.
    std::vector<Oge> secilen = secilenler();
    if (secilen.empty()) {
        ServisBildirim::uyari(d.itemSecmediniz(itemAd));
        co_return;
    }
    QPointer<KagitListeController> self(this);
    // The numbers given here are what aktar later receives as its method: 1 moves, 2 copies.
    auto yontemSor = ListeDialog::radioDialog(Dil::inst().aktarimYontemi(), menuSecenekleri({{1, d.tasi()}, {2, d.kopyala()}}));
    const MenuElemanPtr yontem = co_await yontemSor;
    if (!self || !yontem)
        co_return;
    SinavPtr hedef;
    // The exam picker is supplied from outside. If none is set, the target stays null and ends in
    // the same warning as a picker closed without a choice.
    if (baglantilar().sinavSec) {
        auto sec = baglantilar().sinavSec();
        hedef = co_await sec;
        if (!self)
            co_return;
    }
    if (!hedef) {
        ServisBildirim::uyari(d.itemSecmediniz(Dil::inst().sinav()));
        co_return;
    }
    auto formGorev = StandartDataServis::getFormFromUid(hedef->e);
    const std::shared_ptr<OptikFormEntity> hedefForm = co_await formGorev;
    if (!self)
        co_return;
    // Prepared once because both refusals below use it; they differ only in their message.
    DialogSecenek uyari;
    uyari.baslik = d.uyari();
    uyari.olumluYazi = d.tamam();
    if (!hedefForm) {
        uyari.mesaj = d.itemBulunamadi(Dil::inst().optikForm());
        auto g = Dialoglar::goster(uyari);
        co_await g;
        co_return;
    }
    // A course-bound target takes papers of the same national-exam kind; any other target
    // only papers with the same number of questions.
    const OptikFormEntity& mevcutForm = kagitServis->cevapServis->optikForm;
    // When the target form's f is 2, only g is compared and h plays no part. Otherwise h decides:
    // 40 against 40 passes, 40 against 50 is refused.
    const bool uyumlu = hedefForm->f == 2 ? hedefForm->g == mevcutForm.g : hedef->h == kagitServis->sinav->h;
    if (!uyumlu) {
        uyari.mesaj = Dil::inst().kagitAktarmaFarkliTurSinavUyari();
        auto g = Dialoglar::goster(uyari);
        co_await g;
        co_return;
    }
    // The selection is taken as the working set's objects.
    for (Oge& k : secilen)
        if (const Oge s = kagitSetinde(k->a))
            k = s;
    auto a = aktar(yontem->deger.toInt(), std::move(hedef), std::move(secilen));
    co_await a;
}

// Carries out the transfer chosen in kagitlariBaskaSinavaAktar. Moving updates the existing
// records, copying inserts new ones. The caller has already checked that the target fits and that
// the selection is not empty.
QCoro::Task<void> KagitListeController::aktar(int yontem, SinavPtr hedef, std::vector<Oge> secilenler)
{
    QPointer<KagitListeController> self(this);
    const std::shared_ptr<KagitServis> ks = kagitServis;
    const DilGenel& d = kagitIslemDil();
    const int64_t hedefId = hedef->a;
    const bool ayniSinav = hedefId == ks->sinav->a;
    mesgul.set(true);
    // Images are copied first and the records written in one batch; only then do the moved
    // originals go. A failed batch takes the copies back and leaves the papers as they were.
    std::vector<QString> kopyalananResimler;
    std::vector<QString> silinecekResimler;
    std::vector<KagitEntity> yazilacaklar;
    yazilacaklar.reserve(secilenler.size());
    bool tamam = false;
    try {
        for (const Oge& k : secilenler) {
            // The changes are made on a copy, so the papers in memory still show the old exam if a
            // step below fails.
            KagitEntity yeni = k->getKopya();
            // A copy lives beside its original, so the paper and each of its results need new ids.
            // A moved paper keeps its ids, because the update finds the stored records by them.
            if (yontem == 2) {
                yeni.a = UniqIdHelper::getUniqueInt();
                for (SonucEntity& r : yeni.sonuclar)
                    r.a = UniqIdHelper::getUniqueInt();
            }
            // The results carry the exam's id too and must change with their paper. This comes
            // before the image path is worked out, since that path is asked for with the new
            // paper.
            yeni.c = hedefId;
            for (SonucEntity& r : yeni.sonuclar)
                r.c = hedefId;
            // A paper moved to its own exam keeps its file where it is.
            if (yontem == 2 || !ayniSinav) {
                const std::optional<QString> eski = KagitServis::getKagitKaliciOrijinalResimYol(*k);
                // A paper without an image file is still transferred, just without a file.
                if (eski && QFile::exists(*eski)) {
                    const std::optional<QString> hedefYol = KagitServis::getKagitKaliciOrijinalResimYol(yeni);
                    if (!hedefYol)
                        throw std::runtime_error("no image folder for the target exam");
                    FileHelper::dosyayiKopyala(*eski, *hedefYol);
                    // Noted only after the copying call has returned, so the cleanup covers the
                    // copies made so far when a later paper fails.
                    kopyalananResimler.push_back(*hedefYol);
                    // The original is only noted here. Deleting it now would lose the image if the
                    // batch could not be written.
                    if (yontem == 1)
                        silinecekResimler.push_back(*eski);
                }
            }
            yazilacaklar.push_back(std::move(yeni));
        }
        KagitDbTablo& tablo = Veritabani::inst().kagit();
        tamam = yontem == 2 ? tablo.ekleToplu(yazilacaklar) : tablo.guncelleToplu(yazilacaklar);
    } catch (const std::exception& e) {
        kagitIslemLog(e, "KagitListeController->aktar");
        tamam = false;
    }
    if (!tamam) {
        // The originals are still in place at this point, so removing the copies brings the image
        // files back to how they were.
        for (const QString& yol : kopyalananResimler)
            kagitIslemDosyaSil(yol);
        if (self)
            mesgul.set(false);
        ServisBildirim::uyari(yontem == 2 ? d.itemEklenemedi(Dil::inst().kagitlar())
                                          : d.itemGuncellenemedi(Dil::inst().kagitlar()));
        co_return;
    }
    // Reached only after the records are stored. An original that cannot be removed stays behind
    // as an extra file, and the transfer still counts as done.
    for (const QString& yol : silinecekResimler)
        kagitIslemDosyaSil(yol);
    if (yontem == 1) {
        // The papers in memory take what was stored.
        for (size_t i = 0; i < secilenler.size(); ++i) {
            KagitEntity& k = *secilenler[i];
            const KagitEntity& y = yazilacaklar[i];
            k.c = y.c;
            // The b values are taken over as well, from the records that were passed to the write,
            // so that memory and table agree.
            k.b = y.b;
            for (size_t s = 0; s < k.sonuclar.size() && s < y.sonuclar.size(); ++s) {
                k.sonuclar[s].c = y.sonuclar[s].c;
                k.sonuclar[s].b = y.sonuclar[s].b;
            }
        }
    }
    if (!self)
        co_return;
    mesgul.set(false);
    kagitIslemVeriDegisti();
    ServisBildirim::olumlu(d.itemGuncellendi(Dil::inst().kagitlar()));
    // Loads the list again for the exam it was already showing, not for the target.
    auto i = init(ks->sinav);
    co_await i;
    // The selection is dropped last, once the reload has finished and only if the controller is
    // still there.
    if (self)
        secimDegistir(false);
}

QCoro::Task<void> KagitListeController::kagitlariDisariAktar()
{
    {
        auto bekle = tamYuklemeyiBekle();
        if (!co_await bekle)
            co_return;
    }
    if (!kagitIslemRotaVar(DisariAktarController::rota, "KagitListeController->kagitlariDisariAktar"))
        co_return;
    // Nothing of the controller is used after this wait, so no guarded pointer is needed here. The
    // screen's result is not used.
    auto t = Navigasyon::instance().pushBekle(DisariAktarController::rota, DisariAktarControllerArgument{kagitServis});
    co_await t;
}

QCoro::Task<void> KagitListeController::kagitResminiPaylas(Oge kagit)
{
    {
        auto bekle = tamYuklemeyiBekle();
        if (!co_await bekle)
            co_return;
    }
    if (!kagit)
        co_return;
    if (!KagitServis::isKagitResmiVar(*kagit)) {
        ServisBildirim::uyari(kagitIslemDil().itemBulunmuyor(kagitIslemDil().resim()));
        co_return;
    }
    // The path is used below without a further test; the image check above is what this relies on.
    const std::optional<QString> yol = KagitServis::getKagitResimYol(*kagit);
    auto t = FileHelper::paylas(QStringList{*yol});
    co_await t;
}

void KagitListeController::sonucRaporunuPaylas(Oge kagit)
{
    if (!_tamYuklendi) {
        // This is no coroutine, so instead of waiting it registers itself to be called again once
        // loading has finished. The paper is held by the callback until then.
        tamYuklenince([this, kagit] { sonucRaporunuPaylas(kagit); });
        return;
    }
    // The row's object may be older than the working set, so the set's object with the same id is
    // preferred. A paper the set does not hold is used as it was passed.
    if (kagit)
        if (const Oge s = kagitSetinde(kagit->a))
            kagit = s;
    if (!kagit || !kagitIslemRotaVar(sonucPaylasRota, "KagitListeController->sonucRaporunuPaylas"))
        return;
    // The exam and the paper are handed over as copies, so the report screen keeps its own state
    // when the list changes later.
    Navigasyon::instance().push(sonucPaylasRota,
                                OgrenciSonuclariniPaylasControllerArgument{std::make_shared<SinavEntity>(*kagitServis->sinav), std::vector<KagitEntity>{*kagit}});
}

void KagitListeController::sonuclariSmsApiIleGonder()
{
    if (!_tamYuklendi) {
        // The selection is read only in the repeated call, so it is the one that holds when
        // loading has finished, not the one at the time of the press.
        tamYuklenince([this] { sonuclariSmsApiIleGonder(); });
        return;
    }
    const std::vector<Oge> secilen = secilenler();
    if (secilen.empty()) {
        ServisBildirim::uyari(kagitIslemDil().itemSecmediniz(itemAd));
        return;
    }
    if (!kagitIslemRotaVar(smsApiEditorRota, "KagitListeController->sonuclariSmsApiIleGonder"))
        return;
    // Copies again: the editor's list does not follow later changes to the papers in the list.
    std::vector<KagitEntity> kagitlar;
    for (const Oge& k : secilen)
        kagitlar.push_back(*k);
    Navigasyon::instance().push(smsApiEditorRota,
                                SmsApiEditorControllerArgument{*kagitServis->sinav, std::nullopt, std::move(kagitlar)});
}

QCoro::Task<void> KagitListeController::acikUcluSinavRapor()
{
    {
        auto bekle = tamYuklemeyiBekle();
        if (!co_await bekle)
            co_return;
    }
    // The analysis is supplied from outside and may not be set. That is settled before the busy
    // state is switched on, so the early return leaves no overlay behind.
    const auto& analiz = baglantilar().acikUcluSinavAnaliz;
    if (!analiz) {
        LogHelper::inst().ekle(QStringLiteral("no open-ended analysis"), QStringLiteral("KagitListeController->acikUcluSinavRapor"));
        ServisBildirim::uyari(kagitIslemDil().islemGerceklestirilemedi());
        co_return;
    }
    QPointer<KagitListeController> self(this);
    mesgul.set(true);
    auto t = analiz(kagitServis);
    co_await t;
    // The controller can be gone when the analysis ends, and its busy state with it, so it is
    // cleared only if the controller still exists.
    if (self)
        mesgul.set(false);
}
