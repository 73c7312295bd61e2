/*
 * Starts a reading, sorts the result by its state and passes usable papers to kaydet. A camera
 * reading may ask the user and returns nothing when the camera should simply read on, while an
 * image reading asks nothing about marks and reports the outcome in the state. Both return
 * answer-key sheets before any saving. Changed reader settings take effect through a refresh of
 * the reader, which the settings dialog also starts.
 */
#include "morvena/view/kagit/kagit_servis.h"

#include "arayuz/ayar/dil/dil_genel.h"
#include "arayuz/core/applikasyon.h"
#include "arayuz/io/helper/konusma_helper.h"
#include "arayuz/io/helper/log_helper.h"
#include "arayuz/io/helper/ses_helper.h"
#include "arayuz/io/servis/cihaz/cihaz_data.h"
#include "arayuz/widget/dialog/dialoglar.h"
#include "morvena/core/dil.h"
#include "morvena/eklenti/optikokuyucu/isolate_okuyucu.h"
#include "morvena/view/ana/ana_ayar.h"
#include "morvena/view/cevap/cevap_servis.h"

namespace {

// States in which the sheet was read but its marks need a decision.
bool kagitOkuIsaretliMi(OkunmaDurumType d)
{
    return d == OkunmaDurumType::kirisik || d == OkunmaDurumType::ciftISaretli;
}

// States with no usable reading; the result goes back untouched, without matching or saving.
bool kagitOkuBeklemede(OkunmaDurumType d)
{
    return d == OkunmaDurumType::bekleniyor || d == OkunmaDurumType::okunamadi;
}

}  // namespace

QCoro::Task<std::optional<OptikOkumaSonuc>> KagitServis::okuKameradan(std::function<void()> dialogGoruntulendi,
                                                                      bool isCevapAnahtari)
{
    auto tut = weak_from_this().lock();
    auto oku = okuyucu->okuCameraImage();
    std::optional<OptikOkumaSonuc> sonuc = co_await oku;
    if (!sonuc || !sonuc->kagit)
        co_return std::nullopt;
    if (kagitOkuBeklemede(sonuc->durum))
        co_return sonuc;
    // Done before the answer-key return, so key sheets carry the exam's value too.
    if (sonuc->durum == OkunmaDurumType::okundu || kagitOkuIsaretliMi(sonuc->durum))
        sonuc->kagit->k = sinav->e;
    if (isCevapAnahtari)
        co_return sonuc;

    const DilGenel& g = DilGenel::inst();
    const Dil& d = Dil::inst();
    if (kagitOkuIsaretliMi(sonuc->durum)) {
        // Captures the result by reference; it lives in the coroutine frame and so stays valid
        // across the dialogs.
        auto eslestir = [this, &sonuc] {
            if (!ayar.isKagidiOgrencilerIleEslestir())
                return;
            if (const OgrenciPtr o = getOgrenciFromNumara(sonuc->kagit->f))
                _kagidiOgrenciBilgileriIleGuncelle(*sonuc->kagit, *o);
        };
        eslestir();
        if (ayar.doluKabulEdilmeSiniri() < 70) {
            // Counts every such reading, but only the first two ask. On acceptance a limit of,
            // say, 55 becomes 70, the reader is refreshed and this result is dropped, because it
            // was judged with the old limit.
            ++dolulukUyariSayisi;
            if (dolulukUyariSayisi <= 2) {
                SesHelper::uyari();
                Dialoglar::Secenek s;
                s.baslik = g.uyari();
                s.mesaj = d.dusukDolulukOraniCiftIsaretliUyari();
                s.olumsuzYazi = g.iptal();
                s.olumluYazi = g.evet();
                auto sor = Dialoglar::goster(s);
                if (co_await sor) {
                    ayar.doluKabulEdilmeSiniri(70);
                    auto yenile = optikOkuyucuAyarlariniGuncelle();
                    co_await yenile;
                    co_return std::nullopt;
                }
            }
        }
        // With any other setting value the paper goes on to the normal save below with its
        // doubtful marks.
        if (ayar.ciftIsaretliType() == 1) {
            const bool kirisik = sonuc->durum == OkunmaDurumType::kirisik;
            auto ses = SesHelper::cal(SesHelper::uyariSesi);
            Q_UNUSED(ses);
            if (ayar.isUyariSeslendir()) {
                auto konus = KonusmaHelper::seslendir(kirisik ? d.optikFormKirisik() : d.birdenFazlaSecenekIsaretleme());
                Q_UNUSED(konus);
            }
            Dialoglar::Secenek s;
            s.baslik = g.uyari();
            s.mesaj = kirisik ? d.optikFormKirisikAciklama() : d.cokluIsaretlemeAciklama();
            s.olumsuzYazi = g.tekrarDene();
            s.olumluYazi = g.duzenle();
            auto sor = Dialoglar::goster(s);
            if (co_await sor) {
                eslestir();
                auto edit = _editEkraniIleEkle(sonuc->kagit, d.ciftIsaretlilerEkleUyari(), false, true);
                sonuc->kagit = co_await edit;
            }
            // The camera reads on; a paper completed in the editor was saved there.
            co_return std::nullopt;
        }
    }

    // Must come before kaydet, which builds the answer text from this list.
    sonucCevaplariListeyeDonustur(*sonuc->kagit);
    auto kayit = kaydet(sonuc->kagit, KagitIslemType::kameradan, std::move(dialogGoruntulendi));
    // Null when the save stopped; the state still tells how the reading went, so callers must test
    // the paper separately.
    sonuc->kagit = co_await kayit;
    co_return sonuc;
}

QCoro::Task<std::optional<OptikOkumaSonuc>> KagitServis::okuResim(QString dosya, bool isCevapAnahtari)
{
    auto tut = weak_from_this().lock();
    // One file is passed, so only the first result is used.
    auto oku = okuyucu->okuResimlerden(QStringList{dosya});
    std::vector<OptikOkumaSonuc> sonuclar = co_await oku;
    if (sonuclar.empty())
        co_return std::nullopt;
    OptikOkumaSonuc sonuc = std::move(sonuclar.front());
    if (!sonuc.kagit)
        co_return std::nullopt;
    if (kagitOkuBeklemede(sonuc.durum))
        co_return sonuc;
    if (sonuc.durum == OkunmaDurumType::okundu || kagitOkuIsaretliMi(sonuc.durum))
        sonuc.kagit->k = sinav->e;
    // Crumpled or doubly marked images are not saved here; they return with their paper and state
    // for the caller to handle.
    if (!isCevapAnahtari && !kagitOkuIsaretliMi(sonuc.durum)) {
        sonucCevaplariListeyeDonustur(*sonuc.kagit);
        auto kayit = kaydet(sonuc.kagit, KagitIslemType::resimlerden);
        if (KagitPtr k = co_await kayit) {
            sonuc.durum = OkunmaDurumType::okundu;
            sonuc.kagit = std::move(k);
        } else {
            // The paper stays in the result, so the caller can still show what was read.
            sonuc.durum = OkunmaDurumType::eklenemedi;
        }
    }
    co_return sonuc;
}

QCoro::Task<void> KagitServis::kagitTaramaAyarDialog(std::function<void(kagit::TaramaAyariDegisim)> ayarDegisti)
{
    auto tut = weak_from_this().lock();
    auto ac = kagit::taramaAyarlariEkraniAc(ayar);
    const kagit::TaramaAyariDegisim degisim = co_await ac;
    if (degisim.isOkuyucuDegisti) {
        // Not awaited, so the callback below does not wait for the reader to finish refreshing.
        auto yenile = optikOkuyucuAyarlariniGuncelle();
        Q_UNUSED(yenile);
    }
    if ((degisim.isKameraDegisti || degisim.isGorunumDegisti) && ayarDegisti)
        ayarDegisti(degisim);
}

QCoro::Task<void> KagitServis::android12KameraKapanmaUyarisiniGoster()
{
    try {
        if (!Applikasyon::isAndroid() || !CihazData::inst().isAndroid12)
            co_return;
        ana::Ayar anaAyar;
        if (anaAyar.isKameraKapanmaUyarisiGosterildi())
            co_return;
        const DilGenel& g = DilGenel::inst();
        Dialoglar::Secenek s;
        s.baslik = Dil::inst().kameraUygulamaKapanabilir();
        s.mesaj = Dil::inst().kameraUygulamaKapanabilirAciklama();
        s.olumsuzYazi = g.iptal();
        s.olumluYazi = g.birdahaGosterme();
        s.ekOnaySayisi = 4;
        auto sor = Dialoglar::goster(s);
        // Only the positive answer is remembered; after a cancel the notice appears again next
        // time.
        if (co_await sor)
            anaAyar.setKameraKapanmaUyarisiGosterildi();
    } catch (const std::exception& e) {
        LogHelper::inst().ekle(QString::fromUtf8(e.what()),
                               QStringLiteral("KagitServis->android12KameraKapanmaUyarisiniGoster"));
    }
}
