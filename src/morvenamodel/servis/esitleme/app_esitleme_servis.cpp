#include "morvenamodel/servis/esitleme/app_esitleme_servis.h"

#include "morvenamodel/esitleme/esitleme_servis.h"
#include "morvenamodel/esitleme/hesap_kapisi.h"
#include "morvenamodel/servis/api_servis.h"
#include "morvenamodel/servis/esitleme/esitleme_tablo_gezgini.h"
#include "morvenamodel/servis/esitleme/esitleme_tablolari.h"

#include "arayuz/ayar/dil/dil_genel.h"
#include "arayuz/ayar/genel_ayar.h"
#include "arayuz/core/zaman_helper.h"
#include "arayuz/io/helper/file_helper.h"
#include "arayuz/io/helper/log_helper.h"
#include "arayuz/io/servis/cihaz/cihaz_data.h"
#include "arayuz/io/servis/servis_bildirim.h"

#include <algorithm>
#include <optional>
#include <stdexcept>

namespace {

const QString yer = QStringLiteral("AppEsitlemeServis->_sqlliteLocalGuncelle");

// The warning of a run the service did not accept, with what went wrong when it is known: no
// service in this installation, no connection, an untrusted certificate, a refusal, a sign-in
// the service no longer takes.
QString esitlenemediMetni(const std::optional<CevapGenel>& yanit, const ServisHatasi& hata)
{
    const DilGenel& dil = DilGenel::inst();
    QString neden;
    if (yanit && yanit->m == 14)
        neden = dil.oturumAcmanizGerekiyor();
    else if (hata)
        neden = hata.metin();
    return neden.isEmpty() ? dil.verilerEsitlenemedi() : dil.verilerEsitlenemedi() + QLatin1Char(' ') + neden;
}

}  // namespace

void AppEsitlemeServis::kur()
{
    Veritabani::setEsitlemeFabrikasi(
        [](SqliteBaglanti& baglanti) { return std::make_unique<AppEsitlemeServis>(baglanti); });
}

void AppEsitlemeServis::_mevcutVerileriYukle()
{
    esitlemeTablolariniGez(Veritabani::inst(), _talep, _cevap, [](char, char, auto& durum, auto&, auto tablo) {
        durum.setTumLocalKayitlar(tablo().listele(false));
    });
}

void AppEsitlemeServis::_setSunucuyaGidecekVeriler()
{
    _talep.herParca([this](char, auto& durum) { durum.setSunucuyaGidecekKayitlar(_sinceUtc); });
}

void AppEsitlemeServis::_setSunucuyaGidecekSilinenVeriler()
{
    // Parts by their table's database letter.
    std::vector<std::vector<int64_t>*> hedefler(128, nullptr);
    esitlemeTablolariniGez(Veritabani::inst(), _talep, _cevap, [&hedefler](char harf, char, auto& durum, auto&, auto) {
        hedefler[size_t(harf)] = &durum.silinenIdler;
    });
    for (const auto& silinen : EsitlemeServis::inst().tumSilinenler()) {
        if (!silinen || silinen->zamanUtc < _sinceUtc)
            continue;
        // A marker of no synchronised table is dropped with the others after a successful run.
        _gonderilenSilinenler.push_back(silinen);
        const QString& tablo = silinen->tablo;
        if (tablo.size() == 1 && tablo.at(0).unicode() < 128) {
            if (auto* hedef = hedefler[tablo.at(0).unicode()])
                hedef->push_back(silinen->uid);
        }
    }
}

void AppEsitlemeServis::_sunucudanDonenVerileriRevizeEt()
{
    esitlemeTablolariniGez(Veritabani::inst(), _talep, _cevap, [](char, char, auto& durum, auto& sonuc, auto) {
        sonuc.verileriRevizeEt(durum);
    });
}

bool AppEsitlemeServis::_sqlliteLocalGuncelle(bool isYerelSil)
{
    _yerelYazmaNedeni = {};
    try {
        Veritabani& vt = Veritabani::inst();
        SqliteIslem islem(_baglanti);
        // The wipe's marker removal is queued until the transaction commits.
        if (isYerelSil)
            vt.tumVerileriSil(&islem);
        SqliteBatch batch(_baglanti);
        esitlemeTablolariniGez(vt, _talep, _cevap, [&batch](char, char, auto&, auto& sonuc, auto tablo) {
            if (sonuc.eklenecekler.empty() && sonuc.guncellenecekler.empty() && sonuc.silinecekIdler.empty())
                return;
            auto& t = tablo();
            t.ekleEsitleme(batch, sonuc.eklenecekler);
            t.guncelleTopluEsitleme(batch, sonuc.guncellenecekler);
            t.silEsitleme(batch, sonuc.silinecekIdler);
        });
        batch.commit();
        islem.commit();
        return true;
    } catch (const std::exception& e) {
        // The transaction is rolled back by now: the database is as before the run.
        LogHelper::inst().ekle(QString::fromUtf8(e.what()), yer);
        _yerelYazmaNedeni = depolamaNedeniBul(e);
        return false;
    }
}

QCoro::Task<bool> AppEsitlemeServis::calis(int esitlemeYontemType, bool isBildirimGoster)
{
    const int tur = esitlemeYontemType == 2 || esitlemeYontemType == 3 ? esitlemeYontemType : 1;
    try {
        EsitlemeServis& defter = EsitlemeServis::inst();
        // Rows and markers to send are picked by this computer's stamps; the service picks what it
        // sends back by its own clock, so the since-time it gets is less a margin for the difference.
        const std::optional<int64_t> farkOnce = defter.getSaatFarkiMs();
        const int64_t baslangicMs = ZamanHelper::simdi().toMSecsSinceEpoch();
        _sinceUtc = tur == 1 ? defter.getSonEsitlemeUtc() : 0;
        _talep.sinceUtc = tur == 1 ? defter.gonderilecekSinceUtc() : 0;
        _talep.cihazNo = CihazData::inst().id;
        if (tur != 3) {
            _mevcutVerileriYukle();
            _setSunucuyaGidecekVeriler();
            _setSunucuyaGidecekSilinenVeriler();
        }

        auto anahtarOku = HesapKapisi::aktif().oturumAnahtari();
        const QString anahtar = co_await anahtarOku;
        std::string govde = _talep.toJsonMetni();
        // The rows to send are in the text now; only the id lists are needed further on.
        _talep.herParca([](char, auto& durum) { decltype(durum.gidecekKayitlar)().swap(durum.gidecekKayitlar); });
        ServisHatasi hata;
        auto gonder = ApiServis::inst().postGenerik(std::move(govde), anahtar.toStdString(), &hata);
        std::optional<CevapGenel> yanit = co_await gonder;
        if (!yanit || yanit->m != 1) {
            if (isBildirimGoster)
                ServisBildirim::uyari(esitlenemediMetni(yanit, hata));
            co_return false;
        }
        // Signed out (or into another account) while the reply was on its way: its rows belong to
        // the account that asked, not to the installation as it is now.
        auto anahtarSimdi = HesapKapisi::aktif().oturumAnahtari();
        if (co_await anahtarSimdi != anahtar) {
            LogHelper::inst().ekle(QStringLiteral("the account changed during the run; its reply is dropped"), yer);
            co_return false;
        }
        _cevap = EsitlemeCevapDto::fromJsonMetni(yanit->dJson);
        const std::optional<int64_t> farkSonra = yanit->saatFarkiMs;
        const int64_t cevapBoyutu = int64_t(yanit->dJson.size());
        yanit.reset();
        _sunucudanDonenVerileriRevizeEt();

        if (!_sqlliteLocalGuncelle(tur == 3)) {
            // The rows take about their reply's size again in the journal.
            if (_yerelYazmaNedeni.tur == DepolamaNedeni::Tur::diskDolu)
                _yerelYazmaNedeni.gereken = std::max(_yerelYazmaNedeni.gereken, 2 * cevapBoyutu);
            // A disk or a lock that refused the rows is said even on a run without notices: the
            // teacher must free the room or close the other program before any run can succeed.
            const QString neden = FileHelper::nedenMetni(_yerelYazmaNedeni);
            if (isBildirimGoster || !neden.isEmpty())
                ServisBildirim::uyari(neden.isEmpty() ? DilGenel::inst().verilerEsitlenemedi()
                                                      : DilGenel::inst().verilerEsitlenemedi() + QLatin1Char(' ') + neden);
            co_return false;
        }
        GenelAyar::inst().esitlemeBildirimi.ekle(true);
        if (isBildirimGoster)
            ServisBildirim::olumlu(DilGenel::inst().verilerEsitlendi());
        defter.silinenleriKaldir(_gonderilenSilinenler);
        // Stamps from the run's start on were made with the old difference until now, with the new
        // one from now on: the next run picks from the earlier of the two starts, so none is missed.
        defter.setSaatFarkiMs(farkSonra);
        _baslangicUtc = std::min(EsitlemeServis::servisUtc(baslangicMs, farkOnce),
                                 EsitlemeServis::servisUtc(baslangicMs, farkSonra));
        defter.setSonEsitlemeUtc(_baslangicUtc);
        co_return true;
    } catch (const std::exception& e) {
        LogHelper::inst().ekle(QString::fromUtf8(e.what()), yer);
    }
    if (isBildirimGoster)
        ServisBildirim::hata(DilGenel::inst().verilerEsitlenemedi());
    co_return false;
}
