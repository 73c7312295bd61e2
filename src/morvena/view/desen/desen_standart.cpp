/*
 * Builds the built-in patterns as fresh entities with fixed ids and hands them to
 * StandartDataServis, which adds those not yet there. liste() puts the builders' results in id
 * order, and standartOlustur() awaits one insert before starting the next.
 */
#include "morvena/view/desen/desen_standart.h"

#include "arayuz/ayar/genel_ayar.h"
#include "morvenamodel/esitleme/esitleme_olay_isleyici.h"

// Setting d to 1 is what DesenTuru::sistemKaydi() tests, so without it the pattern would not count
// as built in.
std::shared_ptr<DesenEntity> DesenStandart::_getSistem(const QString& karakterler, int64_t id)
{
    auto d = std::make_shared<DesenEntity>();
    d->a = id;
    d->c = karakterler;
    d->d = 1;
    return d;
}

std::shared_ptr<DesenEntity> DesenStandart::ab() { return _getSistem(QStringLiteral("AB"), 1); }
std::shared_ptr<DesenEntity> DesenStandart::abc() { return _getSistem(QStringLiteral("ABC"), 2); }
std::shared_ptr<DesenEntity> DesenStandart::abcd() { return _getSistem(QStringLiteral("ABCD"), 3); }
std::shared_ptr<DesenEntity> DesenStandart::abcde() { return _getSistem(QStringLiteral("ABCDE"), 4); }
std::shared_ptr<DesenEntity> DesenStandart::abcdef() { return _getSistem(QStringLiteral("ABCDEF"), 5); }
std::shared_ptr<DesenEntity> DesenStandart::abcdefg() { return _getSistem(QStringLiteral("ABCDEFG"), 6); }
std::shared_ptr<DesenEntity> DesenStandart::numara() { return _getSistem(QStringLiteral("0123456789"), 7); }
std::shared_ptr<DesenEntity> DesenStandart::sinif() { return _getSistem(QStringLiteral("0123456789ABCDEFG"), 8); }
std::shared_ptr<DesenEntity> DesenStandart::metin() { return _getSistem(metinKarakterleri(), 9); }

QString DesenStandart::metinKarakterleri()
{
    // The Turkish set has 29 letters, without Q, W and X; the other has 26.
    if (GenelAyar::inst().isTurkce())
        return QStringLiteral("ABCÇDEFGĞHIİJKLMNOÖPRSŞTUÜVYZ");
    return QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZ");
}

StandartDataServis::Liste<DesenEntity> DesenStandart::liste()
{
    return {ab(), abc(), abcd(), abcde(), abcdef(), abcdefg(), numara(), sinif(), metin()};
}

QCoro::Task<void> DesenStandart::standartOlustur(bool isEsitle)
{
    for (auto& d : liste()) {
        // A present pattern or a refused marker is skipped; the next run tries again.
        auto t = StandartDataServis::desenYoksaEkle(d);
        co_await t;
    }
    if (isEsitle) {
        // Raised once after the loop, whatever the inserts returned, so a run that added nothing
        // still announces a change.
        auto o = EsitlemeOlayIsleyici::olay(EsitlemeOlayType::veriDegisti);
        co_await o;
    }
}
