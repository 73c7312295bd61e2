/*
 * Converts between the Quilora records and the JSON text exchanged with the server, in both
 * directions. Request builders assemble an object under one-letter keys and dump it; reply readers
 * parse the text and fill a record through the json_alan helpers. Two local readers handle the
 * elements shared by several replies. Errors are not caught here: they pass to the caller, and
 * QuiloraServis turns them into a message.
 */
#include "morvenamodel/servis/quilora/dto/quilora_dto.h"

#include "arayuz/io/servis/json_alan.h"

namespace {

// Shared by the account query and the account creation reply, so a change to these keys affects
// both.
HesapBilgiDto hesapBilgi(const json_alan::Json& j)
{
    using namespace json_alan;
    HesapBilgiDto h;
    h.a = tam(j, "a");
    h.b = metin(j, "b");
    h.c = tam(j, "c");
    return h;
}

EklenmisDto eklenmis(const json_alan::Json& j)
{
    using namespace json_alan;
    EklenmisDto e;
    e.a = tam(j, "a");
    e.b = metin(j, "b");
    e.c = metin(j, "c");
    e.d = tam(j, "d");
    return e;
}

// Starts from an explicit array, so an empty vector is sent as [] and not null; {7, 9} becomes
// [7,9].
json_alan::Json tamlar(const std::vector<int64_t>& v)
{
    using namespace json_alan;
    Json l = Json::array();
    for (int64_t x : v)
        l.push_back(x);
    return l;
}

} // namespace

HesapOlusturCevapDto HesapOlusturCevapDto::fromJson(const std::string& t)
{
    using namespace json_alan;
    const Json j = nesne(t);
    HesapOlusturCevapDto c;
    for (const Json& e : listeVeyaBos(j, "a"))
        c.a.push_back(eklenmis(e));
    for (const Json& e : listeVeyaBos(j, "b"))
        c.b.push_back(hesapBilgi(e));
    for (const Json& e : listeVeyaBos(j, "c")) {
        // Checked before the conversion so that a non-text element, such as 5, ends in HataliKayit
        // with a clear message and not in the JSON library's own type error. One bad element
        // rejects the whole reply.
        if (!e.is_string())
            throw HataliKayit("e-mail is not a text");
        c.c << QString::fromStdString(e.get<std::string>());
    }
    return c;
}

SifreGuncelleCevapDto SifreGuncelleCevapDto::fromJson(const std::string& t)
{
    using namespace json_alan;
    const Json j = nesne(t);
    SifreGuncelleCevapDto c;
    for (const Json& e : listeVeyaBos(j, "a"))
        c.a.push_back(eklenmis(e));
    // These three lists hold bare integers, unlike "a", whose elements are objects.
    c.b = tamListe(listeVeyaBos(j, "b"));
    c.c = tamListe(listeVeyaBos(j, "c"));
    c.d = tamListe(listeVeyaBos(j, "d"));
    return c;
}

BildirimGonderCevapDto BildirimGonderCevapDto::fromJson(const std::string& t)
{
    using namespace json_alan;
    const Json j = nesne(t);
    BildirimGonderCevapDto c;
    c.a = tamListe(listeVeyaBos(j, "a"));
    c.b = tamListe(listeVeyaBos(j, "b"));
    c.c = tamListe(listeVeyaBos(j, "c"));
    c.d = tamListe(listeVeyaBos(j, "d"));
    return c;
}

namespace quilora_dto {

std::string hesapBilgiTalep(const QStringList& emailler)
{
    using namespace json_alan;
    // With no addresses the request is still well formed: {"a":[]}.
    Json l = Json::array();
    for (const QString& e : emailler)
        l.push_back(u8(e));
    Json j = Json::object();
    j["a"] = l;
    return j.dump();
}

std::vector<HesapBilgiDto> hesapBilgiCevap(const std::string& t)
{
    using namespace json_alan;
    std::vector<HesapBilgiDto> s;
    for (const Json& e : listeVeyaBos(nesne(t), "a"))
        s.push_back(hesapBilgi(e));
    return s;
}

std::string hesapOlusturTalep(const QString& dil, const std::vector<EklenecekDto>& ogrenciler)
{
    using namespace json_alan;
    Json l = Json::array();
    for (const EklenecekDto& o : ogrenciler) {
        Json x = Json::object();
        x["a"] = u8(o.a);
        x["b"] = u8(o.b);
        x["c"] = u8(o.c);
        x["d"] = u8(o.d);
        // The last two fields are integers and go out as JSON numbers; the four before them are
        // texts.
        x["e"] = o.e;
        x["f"] = o.f;
        l.push_back(x);
    }
    Json j = Json::object();
    j["a"] = u8(dil);
    j["b"] = l;
    return j.dump();
}

std::string sifreGuncelleTalep(const std::vector<int64_t>& hesaplar)
{
    using namespace json_alan;
    Json j = Json::object();
    j["a"] = tamlar(hesaplar);
    return j.dump();
}

// The parameter metin hides the json_alan reader of the same name inside this function.
std::string bildirimGonderTalep(const QString& gonderen, const QString& metin, const std::vector<int64_t>& hesaplar)
{
    using namespace json_alan;
    Json j = Json::object();
    j["a"] = u8(gonderen);
    j["b"] = u8(metin);
    j["c"] = tamlar(hesaplar);
    return j.dump();
}

} // namespace quilora_dto
