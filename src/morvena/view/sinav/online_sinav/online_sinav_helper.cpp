/*
 * Moves an exam into its online states, keeps the links between the exam and student accounts, and
 * sends notices to those accounts. Going online and announcing results run one chain: check
 * sign-in and update the links, set the state on the exam, store and score it, synchronise with
 * the server, then let the user pick recipients and add a message. The chain ends early when the
 * check or the storing fails. The links gathered by the check stay in ogrenciler and become the
 * recipients offered in the last step.
 */
#include "morvena/view/sinav/online_sinav/online_sinav_helper.h"

#include "arayuz/ayar/dil/dil_genel.h"
#include "arayuz/core/zaman_helper.h"
#include "arayuz/io/helper/log_helper.h"
#include "arayuz/io/servis/servis_bildirim.h"
#include "arayuz/motor/dialog_sunucu.h"
#include "arayuz/motor/navigasyon.h"
#include "morvena/core/dil.h"
#include "morvena/view/cevap/cevap_servis.h"
#include "morvena/view/kagit/kagit_servis.h"
#include "morvena/view/sinav/online_sinav/online_ogrenci_secim_controller.h"
#include "morvenamodel/model/sinav/sinav_db_tablo.h"
#include "morvenamodel/model/sinav_ogrenci/sinav_ogrenci_db_tablo.h"
#include "morvenamodel/servis/quilora/quilora_servis.h"
#include "morvenamodel/tablo/gonderilmemis_kayit.h"
#include "morvenamodel/tablo/tablo_defteri.h"
#include "morvenamodel/veritabani/veritabani.h"

#include <algorithm>
#include <exception>
#include <unordered_set>

namespace {

void onlineSinavLog(const std::exception& e, const char* yer)
{
    LogHelper::inst().ekle(QString::fromUtf8(e.what()), QStringLiteral("OnlineSinavHelper->") + QString::fromUtf8(yer));
}

QString onlineSinavTirnak(const QString& metin) { return QLatin1Char('"') + metin + QLatin1Char('"'); }

bool onlineSinavHesapVar(const std::vector<SinavOgrenciEntity>& liste, int64_t hesap)
{
    return std::any_of(liste.begin(), liste.end(), [hesap](const SinavOgrenciEntity& o) { return o.c == hesap; });
}

}  // namespace

OnlineSinavHelper::OnlineSinavHelper(SinavPtr s) : sinav(std::move(s)), kagitServis(std::make_shared<KagitServis>()) {}

OnlineSinavHelper::~OnlineSinavHelper() = default;

QString OnlineSinavHelper::sinavSatiri(const SinavEntity& s)
{
    return Dil::inst().sinav() + QStringLiteral(" : ") + onlineSinavTirnak(s.c);
}

// A date of 0 means none is set, and its line is left out. With n set and o = 0 the text is the
// headline, a blank line from the empty string, the exam line and the start line.
QString OnlineSinavHelper::gorevMetni(const SinavEntity& s)
{
    const DilGenel& dil = DilGenel::inst();
    QStringList satirlar{Dil::inst().sinavGoreviVerildi(), QString(), sinavSatiri(s)};
    if (s.n > 0)
        satirlar << dil.baslangic() + QStringLiteral(" : ") + onlineSinavTirnak(ZamanHelper::getTarihUzunFromTimeSpan(s.n));
    if (s.o > 0)
        satirlar << dil.bitis() + QStringLiteral(" : ") + onlineSinavTirnak(ZamanHelper::getTarihUzunFromTimeSpan(s.o));
    return satirlar.join(QLatin1Char('\n'));
}

QString OnlineSinavHelper::sonucMetni(const SinavEntity& s)
{
    return QStringList{Dil::inst().sinavSonuclariAciklandi(), QString(), sinavSatiri(s)}.join(QLatin1Char('\n'));
}

// Without a value the stored links are kept; with one they are made to match it, so an empty
// vector removes them all while nullopt removes none. Returns true when at least one link remains
// or the exam is open to everyone, and leaves the links in ogrenciler for the caller.
QCoro::Task<bool> OnlineSinavHelper::_isMumkun(std::optional<std::vector<SinavOgrenciEntity>> secilenOgrenciler)
{
    auto oturum = QuiloraServis::inst().isOturumAcilmis();
    if (!co_await oturum)
        co_return false;
    Veritabani& vt = Veritabani::inst();
    try {
        ogrenciler = vt.sinavOgrenci().listeleFromSinav(sinav->a);
        if (secilenOgrenciler) {
            // Only the difference is written, so links that stay keep their rows. If accounts 1
            // and 2 are linked and the selection names 2, 3 and 3 for this exam, 1 is removed, 3
            // is added once and 2 is not touched. Selected entries without an account (c of 0) add
            // nothing.
            std::vector<SinavOgrenciEntity> silinecekler, eklenecekler;
            for (const SinavOgrenciEntity& o : ogrenciler) {
                const bool kalir = std::any_of(secilenOgrenciler->begin(), secilenOgrenciler->end(),
                                               [&o](const SinavOgrenciEntity& s) { return s.c == o.c && s.d == o.d; });
                if (!kalir)
                    silinecekler.push_back(o);
            }
            for (const SinavOgrenciEntity& s : *secilenOgrenciler) {
                // One link per account, also when the selection names it twice.
                if (s.c > 0 && !onlineSinavHesapVar(ogrenciler, s.c) && !onlineSinavHesapVar(eklenecekler, s.c)) {
                    SinavOgrenciEntity yeni;
                    yeni.c = s.c;
                    yeni.d = sinav->a;
                    eklenecekler.push_back(yeni);
                }
            }
            if (!silinecekler.empty() && !vt.sinavOgrenci().silToplu(silinecekler))
                throw std::runtime_error("links could not be removed");
            if (!eklenecekler.empty() && !vt.sinavOgrenci().ekleToplu(eklenecekler))
                throw std::runtime_error("links could not be added");
            // Removed links leave the list too: they are neither offered nor counted below.
            std::erase_if(ogrenciler, [&silinecekler](const SinavOgrenciEntity& o) {
                return std::any_of(silinecekler.begin(), silinecekler.end(),
                                   [&o](const SinavOgrenciEntity& s) { return s.a == o.a; });
            });
            ogrenciler.insert(ogrenciler.end(), eklenecekler.begin(), eklenecekler.end());
        }
    } catch (const std::exception& e) {
        onlineSinavLog(e, "_isMumkun");
        ServisBildirim::uyari(DilGenel::inst().islemGerceklestirilemedi());
        co_return false;
    }

    // Students who already have a paper in the exam and an account.
    bool hazir = false;
    // A failure to load the papers is logged but does not end the check: the gathering below is
    // skipped and the links already known decide the result.
    try {
        auto t = kagitServis->setSinav(sinav);
        hazir = co_await t;
    } catch (const std::exception& e) {
        onlineSinavLog(e, "_isMumkun");
        hazir = false;
    }
    if (hazir) {
        std::vector<SinavOgrenciEntity> toplanan;
        for (const KagitPtr& k : kagitServis->kagitlar) {
            if (!k)
                continue;
            const OgrenciPtr o = kagitServis->getOgrenciFromNumara(k->f);
            if (!o || o->m == 0)
                continue;
            // Two lists are searched because toplanan is not yet part of ogrenciler; without the
            // second test a student with two papers would be linked twice. This step also follows
            // a selection, so an account with a paper ends up linked whether or not the selection
            // names it.
            if (onlineSinavHesapVar(ogrenciler, o->m) || onlineSinavHesapVar(toplanan, o->m))
                continue;
            SinavOgrenciEntity yeni;
            yeni.c = o->m;
            yeni.d = sinav->a;
            toplanan.push_back(yeni);
        }
        if (!toplanan.empty()) {
            try {
                if (!vt.sinavOgrenci().ekleToplu(toplanan))
                    throw std::runtime_error("links could not be added");
            } catch (const std::exception& e) {
                onlineSinavLog(e, "_isMumkun");
                ServisBildirim::uyari(DilGenel::inst().islemGerceklestirilemedi());
                co_return false;
            }
            ogrenciler.insert(ogrenciler.end(), toplanan.begin(), toplanan.end());
        }
    }

    // An exam with s.s = 1 can be joined by anyone with the link, so it may go on with no linked
    // account. Otherwise the user is told why, and the chain stops once the dialog is closed.
    if (!ogrenciler.empty() || sinav->s.value_or(0) == 1)
        co_return true;
    DialogIstek istek;
    istek.tur = DialogIstek::Tur::bilgi;
    istek.baslik = DilGenel::inst().uyari();
    istek.mesaj = Dil::inst().onlineSinavTanimlaQuiloraHesapYokUyari();
    istek.onayMetni = DilGenel::inst().tamam();
    auto d = DialogSunucu::aktif().goster(istek);
    co_await d;
    co_return false;
}

bool OnlineSinavHelper::_kayitlariYenile()
{
    Veritabani& vt = Veritabani::inst();
    try {
        // One transaction: a failure leaves the exam and its rows as they were.
        SqliteIslem islem(vt.baglanti());
        if (!vt.sinav().guncelle(*sinav, false))
            return false;
        // Every key (table a), paper (d) and result (s) of the exam gets a new modification time
        // with its values untouched, so the next synchronisation sends the exam with all of them.
        const std::vector<SqlDeger> argumanlar{SqlDeger(TabloDefteri::damga()), SqlDeger(sinav->a)};
        // The table name cannot be a bound parameter in SQL, so it is joined into the text; it
        // comes only from these three fixed letters.
        for (char harf : {'a', 'd', 's'}) {
            // The new time is always above the old one, even when the clock is behind: with a
            // stamp of 1000, a row at 1200 becomes 1201, a row at 1000 becomes 1001, and an empty
            // one becomes 1000.
            vt.baglanti().calistir(std::string("UPDATE ") + harf + " SET b=MAX(?, IFNULL(b, 0) + 1) WHERE c=?", argumanlar);
            // Uses the same condition on c as the update, with the exam's id as the last argument,
            // and runs inside the same transaction, so the marks and the new times are kept or
            // dropped together.
            GonderilmemisKayit::kosulaGoreIsaretle(vt.baglanti(), harf, "c = ?", {argumanlar.back()});
        }
        islem.commit();
    } catch (const std::exception& e) {
        onlineSinavLog(e, "_sinavGuncelle");
        return false;
    }
    return true;
}

// The result tells only whether the records were stored. Scoring comes afterwards and logs its own
// errors, so an exam that could not be scored still counts as updated.
QCoro::Task<bool> OnlineSinavHelper::_sinavGuncelle()
{
    if (!_kayitlariYenile())
        co_return false;
    auto puanla = sinavPuanlariniHesapla({sinav});
    co_await puanla;
    co_return true;
}

QCoro::Task<void> OnlineSinavHelper::online(std::vector<SinavOgrenciEntity> secilenOgrenciler)
{
    auto m = _isMumkun(std::move(secilenOgrenciler));
    if (!co_await m)
        co_return;
    // Set after the check, so a refused exam keeps its state, and before _sinavGuncelle, which
    // stores it and whose scoring passes over exams in state 0.
    sinav->m = 1;
    auto g = _sinavGuncelle();
    if (!co_await g) {
        ServisBildirim::uyari(DilGenel::inst().islemGerceklestirilemedi());
        co_return;
    }
    // Awaited before the notice, so the synchronisation has run by the time students are told
    // about the exam.
    auto e = Veritabani::inst().sunucuIleEsitle(1, true);
    co_await e;
    auto b = _bildirimGonder(sinav, ogrenciler, true, gorevMetni(*sinav));
    co_await b;
}

// Same chain as online(), but with state 2, the results text, and no selection, so existing links
// are kept.
QCoro::Task<void> OnlineSinavHelper::paylas()
{
    auto m = _isMumkun();
    if (!co_await m)
        co_return;
    sinav->m = 2;
    // Missing dates are filled from l: with n = 0, o = 500 and l = 300, n becomes 300 and o stays
    // 500.
    if (sinav->n == 0)
        sinav->n = sinav->l;
    if (sinav->o == 0)
        sinav->o = sinav->l;
    auto g = _sinavGuncelle();
    if (!co_await g) {
        ServisBildirim::uyari(DilGenel::inst().islemGerceklestirilemedi());
        co_return;
    }
    auto e = Veritabani::inst().sunucuIleEsitle(1, true);
    co_await e;
    auto b = _bildirimGonder(sinav, ogrenciler, true, sonucMetni(*sinav));
    co_await b;
}

// Leaves the exam's state and record alone, though the check can still add links for students who
// have papers. The notice is not optional here, so the user has to write a message.
QCoro::Task<void> OnlineSinavHelper::mesajGonder()
{
    auto m = _isMumkun();
    if (!co_await m)
        co_return;
    // Not waited for: the task runs on by itself once dropped.
    auto b = _bildirimGonder(sinav, ogrenciler, false, sinavSatiri(*sinav));
    Q_UNUSED(b);
}

// The parameters are taken by value because the coroutine waits for a screen and a dialog; a
// reference to a caller's local or temporary might be gone when it resumes.
QCoro::Task<void> OnlineSinavHelper::_bildirimGonder(SinavPtr sinav, std::vector<SinavOgrenciEntity> ogrenciler,
                                                     bool isOpsiyonel, QString metin)
{
    auto p = Navigasyon::instance().pushBekle(OnlineOgrenciSecimController::rota,
                                              OnlineOgrenciSecimControllerArgument{sinav, std::move(ogrenciler)});
    const std::any sonuc = co_await p;
    // The pointer form of any_cast gives null instead of throwing when the screen returned no
    // list, which ends the step silently. An empty list is a different case: the user confirmed
    // without choosing, and gets a warning.
    const auto* secilen = std::any_cast<std::vector<int64_t>>(&sonuc);
    if (!secilen)
        co_return;
    if (secilen->empty()) {
        ServisBildirim::uyari(DilGenel::inst().itemSecmediniz(DilGenel::inst().ogrenci()));
        co_return;
    }
    const std::vector<int64_t> hesaplar = *secilen;
    auto m = _getBildirimMesaji(isOpsiyonel);
    const std::optional<QString> mesaj = co_await m;
    if (!mesaj)
        co_return;
    // The exam text always leads. An empty message sends it alone; "Good luck" would follow it
    // after a blank line.
    const QString tamMetin = mesaj->isEmpty() ? metin : metin + QStringLiteral("\n\n") + *mesaj;
    auto g = QuiloraServis::inst().bildirimGonder(tamMetin, hesaplar);
    co_await g;
}

// Three results are possible: nullopt means send nothing, an empty string means send the standard
// text alone, and any other text is added to it. isOpsiyonel decides which of the first two a
// declined or blank entry gives.
QCoro::Task<std::optional<QString>> OnlineSinavHelper::_getBildirimMesaji(bool isOpsiyonel)
{
    const DilGenel& dil = DilGenel::inst();
    DialogIstek istek;
    istek.tur = DialogIstek::Tur::metinGiris;
    istek.baslik = dil.mesajYazin();
    istek.ipucu = dil.mesaj();
    istek.cokSatirli = true;
    istek.onayMetni = dil.tamam();
    istek.iptalMetni = isOpsiyonel ? dil.atla() : dil.iptal();
    istek.sadeceVerilenDugmeler = true;
    auto d = DialogSunucu::aktif().goster(istek);
    const DialogCevap cevap = co_await d;
    if (!cevap.kabul) {
        // The negative button (or Escape): skipping sends the notice alone, cancelling sends nothing.
        if (isOpsiyonel)
            co_return QString();
        co_return std::nullopt;
    }
    const QString mesaj = cevap.metin.trimmed();
    if (mesaj.isEmpty() && !isOpsiyonel) {
        ServisBildirim::uyari(dil.mesajYazmadiniz());
        co_return std::nullopt;
    }
    co_return mesaj;
}

// The try block sits inside the loop, so an exam that fails is logged and the next ones are still
// scored. Null entries and exams in state 0 are passed over.
QCoro::Task<void> OnlineSinavHelper::sinavPuanlariniHesapla(std::vector<SinavPtr> sinavlar)
{
    auto servis = std::make_shared<KagitServis>();
    for (const SinavPtr& s : sinavlar) {
        if (!s || s->m == 0)
            continue;
        try {
            // The working set is loaded only for an exam that holds a paper without counted
            // answers (no results at all included).
            const SqlDeger id(s->a);
            // Finds a paper whose results do not add up to at least one counted answer. Counts of
            // 12, 5 and 3 sum to 20 and pass; a paper with no rows in s, or with sums of 0, is
            // found. One hit is enough, hence LIMIT 1, and id is given twice because the query has
            // two placeholders.
            const bool eksikVar = !Veritabani::inst()
                                       .baglanti()
                                       .sorgula("SELECT 1 FROM d WHERE c=? AND a NOT IN (SELECT d FROM s WHERE c=? "
                                                "GROUP BY d HAVING SUM(g + h + k) >= 1) LIMIT 1",
                                                {id, id})
                                       .empty();
            if (!eksikVar)
                continue;
            auto t = servis->setSinav(s);
            if (!co_await t)
                continue;
            // Tests again on the loaded papers, whose totals come from the objects and not from
            // the query. One paper with a total of 0 is enough to start the grading, which is
            // called once for the exam and not per paper.
            const bool sayisiz = std::any_of(servis->kagitlar.begin(), servis->kagitlar.end(), [](const KagitPtr& k) {
                return k && k->getToplamDogru() + k->getToplamYanlis() + k->getToplamBos() < 1;
            });
            if (!sayisiz || !servis->cevapServis)
                continue;
            auto p = servis->cevapServis->kagitlariDegerlendir(false);
            co_await p;
        } catch (const std::exception& e) {
            onlineSinavLog(e, "sinavPuanlariniHesapla");
        }
    }
}
