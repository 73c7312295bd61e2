/*
 * Parses e-Okul pages with gumbo and reads form fields and select options out of the tree. A
 * response body is decoded to text, then WebDokuman keeps it as UTF-8, cuts it where the nesting
 * grows too deep and has gumbo build the tree from blocks that Bellek tracks. WebEleman handles
 * are bare pointers into that tree, so the document must outlive them, while the strings and
 * SiraliHarita maps they yield are copies and may be kept. Tree walks use a stack of their own in
 * place of recursion.
 */
#include "eokul/web_parser.h"

#include "arayuz/io/helper/log_helper.h"
#include "arayuz/io/servis/http_istemci.h"

#include <gumbo.h>

#include <cstdlib>
#include <algorithm>
#include <cctype>
#include <exception>
#include <unordered_set>
#include <vector>

namespace eokul {

namespace {

// gumbo frees its tree recursively, which a deeply nested page would take past the stack. Every
// block it asks for is kept here instead, and the whole tree goes at once with the document.
struct Bellek {
    // The blocks handed out and not yet given back. Each is freed once, either by birak or by the
    // destructor.
    std::unordered_set<void*> bloklar;

    static void* ayir(void* kullanici, size_t boyut)
    {
        // malloc may answer a size of zero with null, the same answer as a failure, so at least
        // one byte is requested.
        void* p = std::malloc(boyut == 0 ? 1 : boyut);
        if (p)
            static_cast<Bellek*>(kullanici)->bloklar.insert(p);
        return p;
    }
    static void birak(void* kullanici, void* p)
    {
        if (!p)
            return;
        // Forgetting the block here keeps the destructor from freeing it a second time.
        static_cast<Bellek*>(kullanici)->bloklar.erase(p);
        std::free(p);
    }
    ~Bellek()
    {
        for (void* p : bloklar)
            std::free(p);
    }
};

QString metinOf(const char* s) { return s ? QString::fromUtf8(s) : QString(); }

// Walks the elements under `dugum` (itself excluded) in document order until `f` returns true.
template <class F>
void gez(GumboNode* dugum, F f)
{
    if (!dugum)
        return;
    // Each entry pairs an open node with the index of its next child, so the walk's depth costs
    // heap memory and no call stack.
    std::vector<std::pair<GumboNode*, unsigned>> yigin;
    yigin.emplace_back(dugum, 0);
    while (!yigin.empty()) {
        auto& [n, i] = yigin.back();
        const GumboVector* cocuklar = n->type == GUMBO_NODE_DOCUMENT ? &n->v.document.children
                                      : (n->type == GUMBO_NODE_ELEMENT || n->type == GUMBO_NODE_TEMPLATE)
                                          ? &n->v.element.children
                                          : nullptr;
        // Nodes that hold no children of their own and nodes whose children are all visited leave
        // the stack here, and the walk resumes in the parent at its saved index.
        if (!cocuklar || i >= cocuklar->length) {
            yigin.pop_back();
            continue;
        }
        // The index moves on before the child is pushed: emplace_back may reallocate the vector
        // and leave n and i dangling, so neither is used after it.
        auto* c = static_cast<GumboNode*>(cocuklar->data[i++]);
        if (c->type == GUMBO_NODE_ELEMENT || c->type == GUMBO_NODE_TEMPLATE) {
            // The element is reported before its children are pushed, which gives document order,
            // parent first.
            if (f(c))
                return;
            yigin.emplace_back(c, 0);
        }
    }
}

bool isEleman(const GumboNode* n) { return n && (n->type == GUMBO_NODE_ELEMENT || n->type == GUMBO_NODE_TEMPLATE); }

const char* const webParserKonum = "WebParser";

// gumbo's tree building looks through the stack of open elements for each new tag, so a page
// nested a hundred thousand deep takes hours. Pages are cut where their nesting would pass this
// depth; e-Okul's own pages stay far below it.
constexpr int enFazlaDerinlik = 128;

// Elements that have no content and no end tag. They are left out of the count on both sides, so a
// stray "</br>" does not lower the depth either.
bool isBosEleman(const QByteArray& ad)
{
    static const QList<QByteArray> adlar = {"area", "base", "br", "col", "embed", "hr", "img", "input", "link",
                                            "meta", "param", "source", "track", "wbr", "keygen", "basefont"};
    return adlar.contains(ad);
}

// Elements whose end tag may be left out: the parser closes them by itself, so they add no depth.
bool isKendiKapanan(const QByteArray& ad)
{
    static const QList<QByteArray> adlar = {"p", "li", "dt", "dd", "option", "optgroup", "tr", "td", "th", "thead",
                                            "tbody", "tfoot", "colgroup", "caption", "rb", "rt", "rtc", "rp",
                                            "html", "head", "body"};
    return adlar.contains(ad);
}

// Elements whose content is text to the parser, so a '<' inside a script must not count as a tag.
bool isHamMetin(const QByteArray& ad)
{
    static const QList<QByteArray> adlar = {"script", "style", "textarea", "title", "xmp", "iframe", "noembed", "noframes"};
    return adlar.contains(ad);
}

// The length of the prefix of the page whose nesting stays within enFazlaDerinlik, by a rough
// count of start and end tags that errs towards deeper.
qsizetype derinlikSiniri(const QByteArray& sayfa)
{
    // Lowering the case keeps the byte count, so an index found in this copy also fits the page
    // itself.
    const QByteArray kucuk = sayfa.toLower();
    const qsizetype n = kucuk.size();
    int derinlik = 0;
    qsizetype i = 0;
    // For "<div><p>a</p></div>" the depth goes to 1 at div, stays there through both p tags and
    // returns to 0 at "</div>".
    while ((i = kucuk.indexOf('<', i)) >= 0 && i + 1 < n) {
        const char c = kucuk[i + 1];
        if (c == '!') {
            const bool yorum = kucuk.mid(i, 4) == "<!--";
            const qsizetype son = yorum ? kucuk.indexOf("-->", i + 4) : kucuk.indexOf('>', i);
            // An unclosed comment or declaration leaves no further tags to count, so the whole
            // page is kept.
            if (son < 0)
                return n;
            i = son + (yorum ? 3 : 1);
            continue;
        }
        const bool kapanis = c == '/';
        const qsizetype bas = i + 1 + (kapanis ? 1 : 0);
        // A '<' with no letter after it, as in "a < b", is plain text; the search goes on from the
        // next byte.
        if (bas >= n || kucuk[bas] < 'a' || kucuk[bas] > 'z') {
            ++i;
            continue;
        }
        qsizetype son = bas;
        while (son < n && kucuk[son] != '>' && kucuk[son] != '/' && !std::isspace(static_cast<unsigned char>(kucuk[son])))
            ++son;
        const QByteArray ad = kucuk.mid(bas, son - bas);
        if (kapanis) {
            // The depth stops at 0, so surplus end tags cannot build up credit that would let
            // later nesting pass the limit.
            if (!isBosEleman(ad) && !isKendiKapanan(ad) && derinlik > 0)
                --derinlik;
        } else if (isHamMetin(ad)) {
            // Jumps from the start tag to just past the name in its end tag, skipping the raw text
            // between. Neither tag changes the depth.
            const qsizetype kapat = kucuk.indexOf("</" + ad, son);
            if (kapat < 0)
                return n;
            son = kapat + 2 + ad.size();
        } else if (!isBosEleman(ad) && !isKendiKapanan(ad) && ++derinlik > enFazlaDerinlik) {
            // With 129 nested divs the 129th raises the count above 128, and the page ends just
            // before its '<'. That byte is ASCII, so the cut does not split a UTF-8 character.
            return i;
        }
        i = son;
    }
    return n;
}

} // namespace

// Tags gumbo knows come from its name table. For others the name is taken from the source text, so
// "<X-Foo a='1'>" gives "x-foo"; gumbo_tag_from_original_text narrows the piece it is given, hence
// the local copy.
QString WebEleman::etiket() const
{
    if (!isEleman(_dugum))
        return {};
    const GumboTag t = _dugum->v.element.tag;
    if (t != GUMBO_TAG_UNKNOWN)
        return QString::fromLatin1(gumbo_normalized_tagname(t));
    GumboStringPiece ham = _dugum->v.element.original_tag;
    gumbo_tag_from_original_text(&ham);
    return QString::fromUtf8(ham.data, qsizetype(ham.length)).toLower();
}

// An attribute written without a value, such as "selected", gives an empty string, and a missing
// one gives nullopt. ozellikVar depends on that difference. Gumbo compares the names without
// regard to case.
std::optional<QString> WebEleman::ozellik(const QString& ad) const
{
    if (!isEleman(_dugum))
        return std::nullopt;
    const QByteArray a = ad.toUtf8();
    if (const GumboAttribute* o = gumbo_get_attribute(&_dugum->v.element.attributes, a.constData()))
        return metinOf(o->value);
    return std::nullopt;
}

QList<QString> WebEleman::ozellikDegerleri() const
{
    QList<QString> d;
    if (!isEleman(_dugum))
        return d;
    const GumboVector& v = _dugum->v.element.attributes;
    for (unsigned i = 0; i < v.length; ++i)
        d.append(metinOf(static_cast<GumboAttribute*>(v.data[i])->value));
    return d;
}

// Keeps its own stack because gez passes on elements and no text nodes. On the document node
// returned by kok() it gives an empty string, as cocuklar() gives an empty list there; etiketler()
// does work from it.
QString WebEleman::metin() const
{
    if (!isEleman(_dugum))
        return {};
    QString s;
    std::vector<std::pair<GumboNode*, unsigned>> yigin{{_dugum, 0}};
    while (!yigin.empty()) {
        auto& [n, i] = yigin.back();
        if (!isEleman(n) || i >= n->v.element.children.length) {
            yigin.pop_back();
            continue;
        }
        auto* c = static_cast<GumboNode*>(n->v.element.children.data[i++]);
        if (c->type == GUMBO_NODE_TEXT || c->type == GUMBO_NODE_WHITESPACE || c->type == GUMBO_NODE_CDATA)
            s += metinOf(c->v.text.text);
        else if (isEleman(c))
            yigin.emplace_back(c, 0);
    }
    return s;
}

QList<WebEleman> WebEleman::cocuklar() const
{
    QList<WebEleman> l;
    if (!isEleman(_dugum))
        return l;
    const GumboVector& v = _dugum->v.element.children;
    for (unsigned i = 0; i < v.length; ++i)
        if (auto* c = static_cast<GumboNode*>(v.data[i]); isEleman(c))
            l.append(WebEleman(c));
    return l;
}

QList<WebEleman> WebEleman::etiketler(const QString& etiket) const
{
    QList<WebEleman> l;
    // etiket() answers in lower case, so the wanted name is lowered to match.
    const QString aranan = etiket.toLower();
    gez(_dugum, [&](GumboNode* n) {
        WebEleman e(n);
        if (e.etiket() == aranan)
            l.append(e);
        // Returning false keeps gez going, so matches nested inside other matches are found too.
        return false;
    });
    return l;
}

// Goes through set, so a key repeated in the list keeps its first position and takes its last
// value.
SiraliHarita::SiraliHarita(std::initializer_list<Cift> ciftler)
{
    for (const auto& [a, d] : ciftler)
        set(a, d);
}

void SiraliHarita::set(const QString& anahtar, const QString& deger)
{
    if (auto it = _sira.constFind(anahtar); it != _sira.constEnd()) {
        _ciftler[*it].second = deger;
        return;
    }
    // The size before the append is the new pair's index, so this line must come first. Setting a,
    // b and then a again leaves a at 0 and b at 1; the indexes stay valid because no pair is
    // removed or moved.
    _sira.insert(anahtar, _ciftler.size());
    _ciftler.append({anahtar, deger});
}

std::optional<QString> SiraliHarita::value(const QString& anahtar) const
{
    if (auto it = _sira.constFind(anahtar); it != _sira.constEnd())
        return _ciftler[*it].second;
    return std::nullopt;
}

// bellek is declared first and so destroyed last. It sits on the heap with the rest, which keeps
// its address, passed to gumbo as userdata, the same for the document's life.
struct WebDokuman::Ic {
    Bellek bellek;
    QByteArray metin;   // gumbo's tree points into it
    GumboOutput* cikti = nullptr;
};

WebDokuman::WebDokuman(const QString& html) : _ic(std::make_unique<Ic>())
{
    _ic->metin = html.toUtf8();
    // The cut has to come before parsing, since the tree keeps pointers into this buffer; it must
    // not change afterwards.
    _ic->metin.truncate(derinlikSiniri(_ic->metin));
    GumboOptions secenek = kGumboDefaultOptions;
    secenek.allocator = &Bellek::ayir;
    secenek.deallocator = &Bellek::birak;
    secenek.userdata = &_ic->bellek;
    secenek.max_errors = 100;
    _ic->cikti = gumbo_parse_with_options(&secenek, _ic->metin.constData(), size_t(_ic->metin.size()));
}

// The tree is released with the blocks of Bellek, never by gumbo's recursive destroy.
WebDokuman::~WebDokuman() = default;

WebEleman WebDokuman::kok() const { return _ic->cikti ? WebEleman(_ic->cikti->document) : WebEleman(); }

WebEleman WebDokuman::getElementById(const QString& id) const
{
    // An empty id matches nothing, even an element whose id attribute is empty.
    if (id.isEmpty() || !_ic->cikti)
        return {};
    const QByteArray aranan = id.toUtf8();
    GumboNode* bulunan = nullptr;
    gez(_ic->cikti->document, [&](GumboNode* n) {
        const GumboAttribute* o = gumbo_get_attribute(&n->v.element.attributes, "id");
        if (o && o->value && aranan == o->value) {
            bulunan = n;
            return true;
        }
        return false;
    });
    return bulunan ? WebEleman(bulunan) : WebEleman();
}

// Text without a leading '#' is compared whole with the tag names; classes, attributes and
// combinators are not interpreted.
WebEleman WebDokuman::querySelector(const QString& secici) const
{
    if (secici.startsWith(u'#'))
        return getElementById(secici.mid(1));
    const QList<WebEleman> l = etiketler(secici);
    return l.isEmpty() ? WebEleman() : l.first();
}

// "text/html; Charset=iso-8859-9" goes through HttpYanit for decoding, while a type that names no
// charset is read as UTF-8.
std::unique_ptr<WebDokuman> WebParser::getDocument(const QByteArray& govde, const QString& icerikTipi)
{
    if (!icerikTipi.contains(QLatin1String("charset="), Qt::CaseInsensitive))
        return getDocument(QString::fromUtf8(govde));
    HttpYanit y;
    y.govde = govde;
    y.icerikTipi = icerikTipi;
    return getDocument(y.metin());
}

std::unique_ptr<WebDokuman> WebParser::getDocument(const QString& metin) { return std::make_unique<WebDokuman>(metin); }

// Entries already in the map stay unless an input has the same name. If an exception interrupts
// the walk it is logged, and the caller gets back the same map with what was gathered so far.
SiraliHarita& WebParser::gizliVerileriEkle(SiraliHarita& harita, const WebDokuman& dokuman)
{
    try {
        for (const WebEleman& girdi : dokuman.etiketler(QStringLiteral("input"))) {
            if (!girdi.ozellikDegerleri().contains(QStringLiteral("hidden")))
                continue;
            const auto ad = girdi.ozellik(QStringLiteral("name"));
            const auto deger = girdi.ozellik(QStringLiteral("value"));
            if (ad && deger)
                harita.set(*ad, *deger);
        }
    } catch (const std::exception& e) {
        LogHelper::inst().ekle(QString::fromUtf8(e.what()), QStringLiteral("%1->gizliVerileriEkle").arg(QLatin1String(webParserKonum)));
    }
    return harita;
}

// Looks at direct children. Options "-1", "5" and "7" give two entries, 5 and 7; a repeated value
// keeps its first place and takes the later text.
SiraliHarita WebParser::getSelectValueTextListe(const WebEleman& select)
{
    SiraliHarita harita;
    for (const WebEleman& secenek : select.cocuklar()) {
        const auto deger = secenek.ozellik(QStringLiteral("value"));
        if (!deger || *deger == QLatin1String("-1"))
            continue;
        harita.set(*deger, secenek.metin());
    }
    return harita;
}

// The first selected child decides: if it has no value the result is nullopt, the same as when no
// child is selected.
std::optional<QString> WebParser::getSelectValue(const WebEleman& select)
{
    for (const WebEleman& secenek : select.cocuklar())
        if (secenek.ozellikVar(QStringLiteral("selected")))
            return secenek.ozellik(QStringLiteral("value"));
    return std::nullopt;
}

} // namespace eokul
