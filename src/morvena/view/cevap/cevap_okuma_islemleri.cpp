// The answer-key screen's readings: a filled sheet turned into the key, a key text written in.
#include "morvena/view/cevap/cevap_okuma_islemleri.h"

#include "morvena/view/cevap/cevap_controller.h"

#include "arayuz/io/helper/cumle_extension.h"
#include "arayuz/ayar/dil/dil_genel.h"
#include "arayuz/io/helper/extension.h"
#include "arayuz/io/helper/ses_helper.h"
#include "arayuz/io/servis/servis_bildirim.h"
#include "arayuz/widget/dialog/dialoglar.h"
#include "morvena/core/dil.h"
#include "morvenamodel/esitleme/esitleme_olay_isleyici.h"
#include "morvenamodel/model/cevap_anahtari/cevap_anahtari_db_tablo.h"
#include "morvenamodel/veritabani/veritabani.h"

#include <QPointer>

#include <qcoro/qcorotimer.h>

#include <algorithm>
#include <chrono>
#include <exception>

namespace {

// Deletes, inserts and updates of one course in one transaction; inserted entries take their ids.
void cevapOkumaYaz(const std::vector<CevapAnahtariEntity>& sil, const std::vector<CevapServis::AnahtarPtr>& ekle,
                   std::vector<CevapAnahtariEntity> guncelle)
{
    CevapAnahtariDbTablo& tablo = Veritabani::inst().cevapAnahtari();
    SqliteBatch batch(tablo.baglanti());
    // Deletes come first, so a new entry never meets the stored rows it replaces. All three steps
    // share the batch, and an exception leaves before the commit, for the caller to handle.
    tablo.silTopluBase(sil, &batch);
    // Inserts work on the shared entries themselves, so the new ids reach the objects held by the
    // service; deletes and updates need no ids back and use copies.
    for (const CevapServis::AnahtarPtr& a : ekle)
        tablo.ekleBase(*a, &batch, true);
    tablo.guncelleTopluBase(guncelle, &batch);
    batch.commit();
}

// Packs option indexes into an answer word: index i sets bit i + 1, and bit 0 stays clear. Indexes
// 0 and 2 give 2 + 8 = 10. The limit of 61 keeps the shift at bit 62, below the sign bit; other
// indexes are ignored, and an empty list gives 0.
int64_t cevapOkumaKelime(const std::vector<int64_t>& indisler)
{
    int64_t h = 0;
    for (int64_t i : indisler)
        if (i >= 0 && i < 62)
            h |= int64_t(1) << (i + 1);
    return h;
}

}  // namespace

// Works sheet by sheet and course by course, with one transaction per course, so a failure or
// refusal later on leaves the earlier courses stored. The controller may be destroyed during a
// wait, hence the check of self before its members are used again; the service and the exam are
// held by shared pointers meanwhile.
QCoro::Task<void> CevapController::_kagitUzerindenAnahtarAl(std::vector<KagitEntity> kagitlar)
{
    if (kagitlar.empty())
        co_return;
    QPointer<CevapController> self(this);
    const std::shared_ptr<CevapServis> cs = cevapServis;
    const SinavPtr sinav = cs->sinav;
    int64_t gosterilecek = 0;
    bool yazildi = false;
    // The common ending after success, refusal or failure. It is a coroutine that refers to this
    // frame's locals, so it must be awaited before the method returns.
    auto bitir = [&]() -> QCoro::Task<void> {
        // The rows come from the exam loaded again, never from entries the writes replaced.
        if (!yazildi)
            co_return;
        isCevapDegisti = true;
        isDataDegisti = true;
        auto t = init(sinav);
        co_await t;
    };
    for (KagitEntity& kagit : kagitlar) {
        cs->optikForm.setKagitYanitlari(kagit, *sinav);
        const int64_t kitapcik = kagit.g;
        // Both flags belong to one sheet: an answer covers its remaining courses, and the next
        // sheet asks again if needed.
        bool soruldu = false;
        bool onay = false;
        for (const SonucEntity& sonuc : kagit.sonuclar) {
            const int64_t ders = sonuc.e;
            const OptikFormAlanEntity* alan = cs->optikForm.getAlanFromDersUid(ders);
            // Shares 100 points equally among the course's answers, so 20 answers give 5.0 each.
            // With f equal to 2, or with no answers, it is 1.0, which also avoids a division by
            // zero.
            const double puan = cs->optikForm.f == 2 || sonuc.yanitlar.empty()
                                    ? 1.0
                                    : 100.0 / double(sonuc.yanitlar.size());
            if (!soruldu) {
                // Empty courses are written without a question; the first one with a non-zero h or
                // a non-empty n triggers it, possibly after other courses of the sheet were
                // stored.
                const auto mevcut = cs->getCevapAnahtari(ders, kitapcik);
                const bool dolu = std::any_of(mevcut.begin(), mevcut.end(), [](const CevapServis::AnahtarPtr& a) {
                    return a->h != 0 || (a->n && !a->n->isEmpty());
                });
                if (dolu) {
                    QString ad;
                    // A booklet missing from the list gives a null pointer, and the name in the
                    // message stays empty.
                    if (const AdDeger* b = AdDeger::getFromDeger(cs->kitapcikListe, kitapcik))
                        ad = b->ad;
                    Dialoglar::Secenek s;
                    s.baslik = DilGenel::inst().uyari();
                    s.mesaj = StringExtension::cumleEkle(StringExtension::cumleninIlkHarfiniBuyut(Dil::inst().kitapcikCevaplariDegisecek(ad)),
                                                       DilGenel::inst().devamEtmekIstediginizdenEminMisiniz());
                    s.olumluYazi = DilGenel::inst().evet();
                    s.yikici = true;
                    s.olumsuzYazi = DilGenel::inst().iptal();
                    auto d = Dialoglar::goster(std::move(s));
                    onay = co_await d;
                    if (!self)
                        co_return;
                    soruldu = true;
                }
            }
            // Remembers the last booklet found in the list; an unlisted one leaves the earlier
            // value, 0 at the start.
            if (AdDeger::getFromDeger(cs->kitapcikListe, kitapcik))
                gosterilecek = kitapcik;
            // A zero wait returns to the event loop between courses, so the window can repaint and
            // react. The screen may close in that moment, so self is checked again.
            co_await QCoro::sleepFor(std::chrono::milliseconds(0));
            if (!self)
                co_return;
            cs->secilenKitapcikIndis(int(gosterilecek));
            // A refusal ends the whole reading, including the sheets still to come; courses
            // already stored are kept and shown by the reload.
            if (soruldu && !onay) {
                ServisBildirim::uyari(DilGenel::inst().iptalEdildi());
                auto t = bitir();
                co_await t;
                co_return;
            }
            std::vector<CevapAnahtariEntity> sil;
            std::vector<CevapServis::AnahtarPtr> ekle;
            std::vector<CevapServis::AnahtarPtr> guncelle;
            const bool sayisal = alan && alan->s == 1;
            for (const YanitData& y : sonuc.yanitlar) {
                const auto mevcut = cs->getCevapAnahtariEntity(y.soruNo, ders, kitapcik);
                // Exactly one of the two is used: a numeric course gets the text and a zero word,
                // any other course gets the word and no text. A course without an answer area
                // counts as not numeric.
                const int64_t h = sayisal ? 0 : cevapOkumaKelime(y.yanitIndisleri);
                const std::optional<QString> n = sayisal ? std::optional<QString>(y.sayisalCevap) : std::nullopt;
                // A single entry with l other than 1 is changed in place, then updated if its a is
                // above 0 and inserted otherwise. In the remaining cases one new entry takes the
                // question's place: two stored entries for question 5 become two deletes and one
                // insert.
                if (mevcut.size() == 1 && mevcut.front()->l != 1) {
                    const CevapServis::AnahtarPtr& a = mevcut.front();
                    a->e = kitapcik;
                    a->k = puan;
                    a->c = sinav->a;
                    a->f = y.soruNo;
                    a->n = n;
                    a->h = h;
                    (a->a > 0 ? guncelle : ekle).push_back(a);
                    continue;
                }
                for (const CevapServis::AnahtarPtr& a : mevcut)
                    if (a->a > 0)
                        sil.push_back(*a);
                auto yeni = std::make_shared<CevapAnahtariEntity>();
                yeni->d = ders;
                yeni->e = kitapcik;
                yeni->k = puan;
                yeni->c = sinav->a;
                yeni->f = y.soruNo;
                yeni->n = n;
                yeni->h = h;
                ekle.push_back(yeni);
            }
            std::vector<CevapAnahtariEntity> guncelleKopya;
            for (const auto& a : guncelle)
                guncelleKopya.push_back(*a);
            // C++ allows no co_await inside a catch block, so the failure is carried out in a flag
            // and handled after it.
            bool hata = false;
            try {
                cevapOkumaYaz(sil, ekle, std::move(guncelleKopya));
            } catch (const std::exception& e) {
                ServisBildirim::log(QString::fromUtf8(e.what()), QStringLiteral("CevapController->_kagitUzerindenAnahtarAl"));
                hata = true;
            }
            // Even after a failed write the cache may hold ids of rows that were not written.
            yazildi = true;
            if (hata) {
                ServisBildirim::uyari(DilGenel::inst().islemGerceklestirilemedi());
                auto t = bitir();
                co_await t;
                co_return;
            }
        }
    }
    auto t = bitir();
    co_await t;
    if (!self)
        co_return;
    // The reload comes first, so the booklet is chosen again on the fresh data; the options and
    // rows are then rebuilt from it before the choosers are told.
    cs->secilenKitapcikIndis(int(gosterilecek));
    cs->setCevapDesenListe();
    setListe();
    emit seceneklerDegisti();
    ServisBildirim::olumlu(DilGenel::inst().itemGuncellendi(Dil::inst().cevaplar()));
}

// Writes the answers read from a text into the course and booklet selected at the call; both are
// read before the first wait, so a later choice cannot redirect them. A question without an entry
// is skipped, and entries with l equal to 1 keep their answer.
QCoro::Task<void> cevap_okuma::metinCevaplariniYaz(CevapController& c, std::vector<MetinCevapData> cevaplar)
{
    if (cevaplar.empty())
        co_return;
    QPointer<CevapController> self(&c);
    const std::shared_ptr<CevapServis> cs = c.cevapServis;
    const int64_t ders = cs->secilenDersUid();
    const int64_t kitapcik = cs->secilenKitapcikType();
    std::vector<CevapServis::AnahtarPtr> ekle;
    std::vector<CevapAnahtariEntity> guncelle;
    for (const MetinCevapData& m : cevaplar)
        for (const CevapServis::AnahtarPtr& a : cs->getCevapAnahtariEntity(m.soruNo, ders, kitapcik)) {
            if (a->l == 1)
                continue;
            // Replaces the whole word with one option, in the same layout as cevapOkumaKelime:
            // index 0 gives 2 and index 2 gives 8.
            a->h = int64_t(1) << (m.secenekIndis + 1);
            // Entries not yet stored go in as shared pointers so that they receive their new id;
            // stored ones are copied after the change.
            if (a->a != 0)
                guncelle.push_back(*a);
            else
                ekle.push_back(a);
        }
    bool hata = false;
    try {
        cevapOkumaYaz({}, ekle, std::move(guncelle));
    } catch (const std::exception& e) {
        ServisBildirim::log(QString::fromUtf8(e.what()), QStringLiteral("CevapController->metindenOku"));
        hata = true;
    }
    if (hata) {
        ServisBildirim::uyari(DilGenel::inst().islemGerceklestirilemedi());
        // The entries in memory were changed before the write failed, so the exam is loaded again
        // to show what is really stored.
        auto t = c.init(cs->sinav);
        co_await t;
        co_return;
    }
    // The sound and the synchronisation event below are started and not waited for, so neither
    // delays the reload.
    auto ses = SesHelper::cal(SesHelper::tamamlandiSesi);
    Q_UNUSED(ses);
    c.isDataDegisti = true;
    auto olay = EsitlemeOlayIsleyici::olay(EsitlemeOlayType::veriDegisti);
    Q_UNUSED(olay);
    auto t = c.init(cs->sinav);
    co_await t;
    if (!self)
        co_return;
    Dialoglar::Secenek s;
    s.baslik = DilGenel::inst().bilgi();
    // Counts the answers passed in, not the entries written: 20 answers of which 2 met a skipped
    // entry are still reported as 20.
    s.mesaj = Dil::inst().adetCevapOkundu(qint64(cevaplar.size()));
    s.olumluYazi = DilGenel::inst().tamam();
    auto d = Dialoglar::goster(std::move(s));
    co_await d;
}
