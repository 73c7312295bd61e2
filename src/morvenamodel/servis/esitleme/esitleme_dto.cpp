/*
 * Turns the synchronisation request into JSON text and a JSON reply back into typed parts, and
 * instantiates the per-table templates both rely on. On the way out, each part writes its own text
 * and the pieces are joined in the wire order, which differs from the table order of a run. On the
 * way in, the text is parsed, its shape is checked and one part is built per table. A reply is
 * returned only when every table has been read; any failure leaves as a HataliCevap that names the
 * table where one is known.
 */
#include "morvenamodel/servis/esitleme/esitleme_cevap_dto.h"
#include "morvenamodel/servis/esitleme/esitleme_tablolari.h"
#include "morvenamodel/servis/esitleme/esitleme_talep_dto.h"

#include "arayuz/io/servis/esitleme/dto/esitleme_dto_impl.h"

#include <map>

// These explicit instantiations make this source file emit the template members for each entity.
// An entity added to the synchronisation needs a line in this group and one in the
// EsitlemeSonucDto group below.
template class EsitlemeDurumDto<CevapAnahtariEntity>;
template class EsitlemeDurumDto<DersEntity>;
template class EsitlemeDurumDto<DesenEntity>;
template class EsitlemeDurumDto<FormKlasorEntity>;
template class EsitlemeDurumDto<FormKlasorItemEntity>;
template class EsitlemeDurumDto<KagitEntity>;
template class EsitlemeDurumDto<KazanimEntity>;
template class EsitlemeDurumDto<KazanimGrupEntity>;
template class EsitlemeDurumDto<MesajSablonEntity>;
template class EsitlemeDurumDto<OgrenciEntity>;
template class EsitlemeDurumDto<OkulEntity>;
template class EsitlemeDurumDto<OptikFormEntity>;
template class EsitlemeDurumDto<OptikFormAlanEntity>;
template class EsitlemeDurumDto<OptikFormUyariEntity>;
template class EsitlemeDurumDto<SinavEntity>;
template class EsitlemeDurumDto<SinavGrupEntity>;
template class EsitlemeDurumDto<SinavKazanimEntity>;
template class EsitlemeDurumDto<SinavOgrenciEntity>;
template class EsitlemeDurumDto<SmsApiEntity>;
template class EsitlemeDurumDto<SmsGonderimEntity>;
template class EsitlemeDurumDto<SonucEntity>;
template class EsitlemeDurumDto<StandartDataEntity>;
template class EsitlemeDurumDto<TytNetEntity>;

template class EsitlemeSonucDto<CevapAnahtariEntity>;
template class EsitlemeSonucDto<DersEntity>;
template class EsitlemeSonucDto<DesenEntity>;
template class EsitlemeSonucDto<FormKlasorEntity>;
template class EsitlemeSonucDto<FormKlasorItemEntity>;
template class EsitlemeSonucDto<KagitEntity>;
template class EsitlemeSonucDto<KazanimEntity>;
template class EsitlemeSonucDto<KazanimGrupEntity>;
template class EsitlemeSonucDto<MesajSablonEntity>;
template class EsitlemeSonucDto<OgrenciEntity>;
template class EsitlemeSonucDto<OkulEntity>;
template class EsitlemeSonucDto<OptikFormEntity>;
template class EsitlemeSonucDto<OptikFormAlanEntity>;
template class EsitlemeSonucDto<OptikFormUyariEntity>;
template class EsitlemeSonucDto<SinavEntity>;
template class EsitlemeSonucDto<SinavGrupEntity>;
template class EsitlemeSonucDto<SinavKazanimEntity>;
template class EsitlemeSonucDto<SinavOgrenciEntity>;
template class EsitlemeSonucDto<SmsApiEntity>;
template class EsitlemeSonucDto<SmsGonderimEntity>;
template class EsitlemeSonucDto<SonucEntity>;
template class EsitlemeSonucDto<StandartDataEntity>;
template class EsitlemeSonucDto<TytNetEntity>;

using Json = nlohmann::ordered_json;

std::string EsitlemeTalepDto::toJsonMetni() const
{
    // Each part's text by its key, then written out in the wire order.
    std::map<char, std::string> parcalar;
    // Indexing the map creates an empty string for the key, which the part then fills. Wire keys
    // are unique, so no two tables share an entry.
    herParca([&parcalar](char anahtar, const auto& parca) { parca.toJsonYaz(parcalar[anahtar]); });
    std::string cikti = "{\"1\":" + std::to_string(cihazNo) + ",\"2\":" + std::to_string(sinceUtc);
    // The run visits w and q straight after c, while the wire puts them last, after x; that is why
    // the parts are collected first and joined here.
    for (char anahtar : esitlemeJsonSirasi) {
        std::string& parca = parcalar[anahtar];
        cikti += ",\"";
        cikti += anahtar;
        cikti += "\":";
        cikti += parca;
        // Swapping with a temporary releases the buffer as soon as it is copied, so a large
        // request is not held twice in full; clear() may keep the capacity.
        std::string().swap(parca);
    }
    cikti += '}';
    return cikti;
}

// Parsing the finished text keeps the two forms identical, and ordered_json preserves the key
// order.
Json EsitlemeTalepDto::toJson() const { return Json::parse(toJsonMetni()); }

EsitlemeCevapDto EsitlemeCevapDto::fromJson(const Json& j)
{
    using esitleme_dto::HataliCevap;
    if (!j.is_object())
        throw HataliCevap("reply data is not an object");
    // Filled locally, so an exception part-way through leaves the caller without a half-read
    // reply.
    EsitlemeCevapDto cevap;
    cevap.herParca([&j](char anahtar, auto& parca) {
        const char k[2] = {anahtar, '\0'};
        auto it = j.find(k);
        if (it == j.end())
            throw HataliCevap(std::string("reply without table ") + k);
        if (!it->is_object())
            throw HataliCevap(std::string("reply table is not an object: ") + k);
        try {
            // decay_t strips the reference to give the part's own class, whose explicit JSON
            // constructor does the reading. The old part is replaced only once the new one is
            // complete.
            parca = std::decay_t<decltype(parca)>(*it);
        } catch (const HataliCevap& e) {
            // Caught ahead of the general handler so the part's own message stays in front, as in
            // "message (table q)".
            throw HataliCevap(std::string(e.what()) + " (table " + k + ")");
        } catch (const std::exception& e) {
            // An entity refused its map.
            throw HataliCevap(std::string("bad record in table ") + k + ": " + e.what());
        }
    });
    return cevap;
}

EsitlemeCevapDto EsitlemeCevapDto::fromJsonMetni(const std::string& metin)
{
    // With exceptions switched off, bad text yields a discarded value, which is turned into the
    // same error type as the other failures.
    Json j = Json::parse(metin, nullptr, false);
    if (j.is_discarded())
        throw esitleme_dto::HataliCevap("reply data is not JSON");
    return fromJson(j);
}
