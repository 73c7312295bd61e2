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
#include <cstdlib>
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

void AppEsitlemeServis::_mevcutVerileriYukle(int esitlemeYontemType)
{
    esitlemeTablolariniGez(Veritabani::inst(), _talep, _cevap, [&](char harf, char, auto& durum, auto&, auto tablo) {
        _okunanSayaclar[harf] = GonderilmemisKayit::oku(_baglanti, harf);
        if (esitlemeYontemType == 2)
            durum.gidecekKayitlar = tablo().listele(false);
        else if (!_okunanSayaclar[harf].empty())
            durum.gidecekKayitlar = tablo().listeleBase(false, "a IN (SELECT a FROM esitlenmemis WHERE t = ?)",
                                                        {SqlDeger(QString(QChar::fromLatin1(harf)))});
    });
}

void AppEsitlemeServis::_setSunucuyaGidecekSilinenVeriler()
{
    // Parts by their table's database letter.
    std::vector<std::vector<int64_t>*> hedefler(128, nullptr);
    esitlemeTablolariniGez(Veritabani::inst(), _talep, _cevap, [&hedefler](char harf, char, auto& durum, auto&, auto) {
        hedefler[size_t(harf)] = &durum.silinenIdler;
    });
    // Every marker in the box is one not yet carried by an acknowledged run, whatever its time.
    for (const auto& silinen : EsitlemeServis::inst().tumSilinenler()) {
        if (!silinen)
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

std::string AppEsitlemeServis::_yoklamaMetni() const
{
    EsitlemeTalepDto yoklama;
    yoklama.cihazNo = _talep.cihazNo;
    yoklama.sinceUtc = yoklamaSinceUtc;
    return yoklama.toJsonMetni();
}

bool AppEsitlemeServis::gonderilecekVar() const
{
    bool var = false;
    _talep.herParca([&var](char, const auto& durum) {
        var = var || !durum.gidecekKayitlar.empty() || !durum.silinenIdler.empty();
    });
    return var;
}

void AppEsitlemeServis::_damgalariSinirla(int64_t servisSimdiUtc)
{
    esitlemeTablolariniGez(Veritabani::inst(), _talep, _cevap, [&](char harf, char, auto& durum, auto&, auto) {
        for (auto& kayit : durum.gidecekKayitlar) {
            if (kayit.b <= servisSimdiUtc + damgaPayi)
                continue;
            _sinirlamalar.push_back({harf, kayit.a, kayit.b, servisSimdiUtc + damgaPayi});
            kayit.b = servisSimdiUtc + damgaPayi;
        }
    });
}

void AppEsitlemeServis::_sunucudanDonenVerileriRevizeEt()
{
    esitlemeTablolariniGez(Veritabani::inst(), _talep, _cevap, [this](char harf, char, auto& durum, auto& sonuc, auto) {
        // Only the ids the reply names are looked up here, a few hundred at a time.
        std::vector<int64_t> idler;
        idler.reserve(sonuc.eklenecekler.size() + sonuc.guncellenecekler.size());
        for (const auto& k : sonuc.eklenecekler)
            idler.push_back(k.a);
        for (const auto& k : sonuc.guncellenecekler)
            idler.push_back(k.a);
        constexpr size_t parca = 500;
        for (size_t i = 0; i < idler.size(); i += parca) {
            const size_t n = std::min(parca, idler.size() - i);
            std::string sql = std::string("SELECT a FROM ") + harf + " WHERE a IN (";
            std::vector<SqlDeger> argumanlar;
            argumanlar.reserve(n);
            for (size_t j = 0; j < n; ++j) {
                sql += j ? ",?" : "?";
                argumanlar.emplace_back(idler[i + j]);
            }
            sql += ')';
            _baglanti.gez(sql, argumanlar, [&durum](const SqliteSatir& r) { durum.yerelIdler.insert(r.tamsayi(0)); });
        }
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
        esitlemeTablolariniGez(vt, _talep, _cevap, [&](char harf, char, auto&, auto& sonuc, auto tablo) {
            // A row written here while the run waited keeps that write: what the reply says of it is
            // left for the next run, which sends the row.
            const GonderilmemisKayit::Sayaclar simdiki =
                isYerelSil ? GonderilmemisKayit::Sayaclar{} : GonderilmemisKayit::oku(_baglanti, harf);
            const GonderilmemisKayit::Sayaclar& okunan = _okunanSayaclar[harf];
            const auto arada = [&](int64_t id) {
                const auto s = simdiki.find(id);
                if (s == simdiki.end())
                    return false;
                const auto o = okunan.find(id);
                return o == okunan.end() || o->second != s->second;
            };
            if (!simdiki.empty()) {
                std::erase_if(sonuc.eklenecekler, [&](const auto& k) { return arada(k.a); });
                std::erase_if(sonuc.guncellenecekler, [&](const auto& k) { return arada(k.a); });
                std::erase_if(sonuc.silinecekIdler, [&](int64_t id) { return arada(id); });
            }
            if (!sonuc.eklenecekler.empty() || !sonuc.guncellenecekler.empty() || !sonuc.silinecekIdler.empty()) {
                auto& t = tablo();
                t.ekleEsitleme(batch, sonuc.eklenecekler);
                t.guncelleTopluEsitleme(batch, sonuc.guncellenecekler);
                t.silEsitleme(batch, sonuc.silinecekIdler);
            }
            if (isYerelSil)
                return;
            // The stamps as they went up, unless the row was written again since.
            for (const Sinirlama& s : _sinirlamalar)
                if (s.harf == harf)
                    batch.ekle(std::string("UPDATE ") + harf + " SET b = ? WHERE a = ? AND b = ?",
                               {SqlDeger(s.yeni), SqlDeger(s.id), SqlDeger(s.eski)});
            GonderilmemisKayit::temizle(batch, harf, okunan);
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
        const int64_t baslangicMs = ZamanHelper::simdi().toMSecsSinceEpoch();
        // What is sent is what is recorded as unsent; the since-time only tells the service from when
        // on, by its own clock, to answer with what changed there.
        _talep.sinceUtc = tur == 1 ? defter.gonderilecekSinceUtc() : 0;
        _talep.cihazNo = CihazData::inst().id;
        if (tur != 3) {
            _mevcutVerileriYukle(tur);
            _setSunucuyaGidecekSilinenVeriler();
        }

        auto anahtarOku = HesapKapisi::aktif().oturumAnahtari();
        const QString anahtar = co_await anahtarOku;
        SaatOlcumu olcum(defter.getSaatFarkiMs(), EsitlemeServis::derlemeUtc());
        const auto basarisiz = [isBildirimGoster](const std::optional<CevapGenel>& yanit, const ServisHatasi& hata) {
            if (isBildirimGoster)
                ServisBildirim::uyari(esitlenemediMetni(yanit, hata));
        };
        const bool gonderilecek = gonderilecekVar();
        if (gonderilecek) {
            // The service's time first, from requests that carry nothing and ask for nothing.
            const std::string yoklamaMetni = _yoklamaMetni();
            for (bool devam = true; devam;) {
                ServisHatasi hata;
                auto gonder = ApiServis::inst().postGenerik(yoklamaMetni, anahtar.toStdString(), &hata);
                const std::optional<CevapGenel> yanit = co_await gonder;
                if (!yanit || yanit->m != 1) {
                    basarisiz(yanit, hata);
                    co_return false;
                }
                // A reply the run could not read fails it, as the main reply would.
                EsitlemeCevapDto::fromJsonMetni(yanit->dJson);
                devam = olcum.oku(yanit->saatFarkiMs, ZamanHelper::simdi().toMSecsSinceEpoch());
            }
            if (const std::optional<int64_t> fark = olcum.kabul())
                _damgalariSinirla(EsitlemeServis::servisUtc(ZamanHelper::simdi().toMSecsSinceEpoch(), fark));
        }

        std::string govde = _talep.toJsonMetni();
        // The rows to send are in the text now; only the id lists are needed further on.
        _talep.herParca([](char, auto& durum) { decltype(durum.gidecekKayitlar)().swap(durum.gidecekKayitlar); });
        ServisHatasi hata;
        auto gonder = ApiServis::inst().postGenerik(std::move(govde), anahtar.toStdString(), &hata);
        std::optional<CevapGenel> yanit = co_await gonder;
        if (!yanit || yanit->m != 1) {
            basarisiz(yanit, hata);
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
        const int64_t cevapBoyutu = int64_t(yanit->dJson.size());
        // A run that sent nothing reads the time from its reply; one that cannot settle it asks once
        // more, so that a difference once lost is found again.
        if (!gonderilecek && olcum.oku(yanit->saatFarkiMs, ZamanHelper::simdi().toMSecsSinceEpoch())) {
            ServisHatasi yoklamaHatasi;
            auto sor = ApiServis::inst().postGenerik(_yoklamaMetni(), anahtar.toStdString(), &yoklamaHatasi);
            const std::optional<CevapGenel> ikinci = co_await sor;
            if (ikinci && ikinci->m == 1)
                olcum.oku(ikinci->saatFarkiMs, ZamanHelper::simdi().toMSecsSinceEpoch());
        }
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
        const std::optional<int64_t> fark = olcum.kabul();
        if (fark && olcum.kayitli() && std::llabs(*fark - *olcum.kayitli()) > 60000)
            LogHelper::inst().ekle(QStringLiteral("the service's clock difference moved from %1 ms to %2 ms")
                                       .arg(*olcum.kayitli())
                                       .arg(*fark),
                                   QStringLiteral("AppEsitlemeServis->calis"));
        defter.setSaatFarkiMs(fark);
        _baslangicUtc = EsitlemeServis::servisUtc(baslangicMs, fark);
        defter.setSonEsitlemeUtc(_baslangicUtc);
        co_return true;
    } catch (const std::exception& e) {
        LogHelper::inst().ekle(QString::fromUtf8(e.what()), yer);
    }
    if (isBildirimGoster)
        ServisBildirim::hata(DilGenel::inst().verilerEsitlenemedi());
    co_return false;
}
