#pragma once

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QString>

#include <initializer_list>
#include <memory>
#include <optional>

struct GumboInternalNode;

namespace eokul {

class WebDokuman;

// A text map that keeps the order of first insertion; setting a present key changes its value in
// place. Page fields and select options keep the page's order this way.
class SiraliHarita {
public:
    using Cift = std::pair<QString, QString>;
    SiraliHarita() = default;
    SiraliHarita(std::initializer_list<Cift> ciftler);

    void set(const QString& anahtar, const QString& deger);
    std::optional<QString> value(const QString& anahtar) const;
    bool contains(const QString& anahtar) const { return value(anahtar).has_value(); }
    qsizetype size() const { return _ciftler.size(); }
    bool isEmpty() const { return _ciftler.isEmpty(); }
    const QList<Cift>& ciftler() const { return _ciftler; }
    QList<Cift>::const_iterator begin() const { return _ciftler.begin(); }
    QList<Cift>::const_iterator end() const { return _ciftler.end(); }
    bool operator==(const SiraliHarita&) const = default;

private:
    QList<Cift> _ciftler;
    QHash<QString, qsizetype> _sira;   // key → position, so a page of many fields stays linear
};

// One element of a parsed page; a null handle answers every question with nothing. Valid while
// its document lives.
class WebEleman {
public:
    WebEleman() = default;

    bool isNull() const { return _dugum == nullptr; }
    explicit operator bool() const { return !isNull(); }

    // Lower-case tag name ("input", "select").
    QString etiket() const;
    std::optional<QString> ozellik(const QString& ad) const;
    bool ozellikVar(const QString& ad) const { return ozellik(ad).has_value(); }
    // Attribute values in document order.
    QList<QString> ozellikDegerleri() const;
    // The text of every text node below, in order.
    QString metin() const;
    // The child elements, in order (text and comments left out).
    QList<WebEleman> cocuklar() const;
    // Elements below this one, in document order.
    QList<WebEleman> etiketler(const QString& etiket) const;

private:
    friend class WebDokuman;

    explicit WebEleman(GumboInternalNode* dugum) : _dugum(dugum) {}
    GumboInternalNode* _dugum = nullptr;
};

// A page parsed by gumbo. Any input parses: truncated, deeply nested or invalid UTF-8 text gives
// some tree and never an exception; every walk over it is iterative.
class WebDokuman {
public:
    explicit WebDokuman(const QString& html);
    ~WebDokuman();
    WebDokuman(const WebDokuman&) = delete;
    WebDokuman& operator=(const WebDokuman&) = delete;

    WebEleman kok() const;
    // The first element with this id (compared exactly), or a null handle.
    WebEleman getElementById(const QString& id) const;
    // "#id" or a tag name: the first match.
    WebEleman querySelector(const QString& secici) const;
    QList<WebEleman> etiketler(const QString& etiket) const { return kok().etiketler(etiket); }

private:
    struct Ic;
    std::unique_ptr<Ic> _ic;
};

// The HTML utilities of the e-Okul pages.
class WebParser {
public:
    // The body decoded by the charset of its content type (UTF-8 when none is named) and parsed.
    static std::unique_ptr<WebDokuman> getDocument(const QByteArray& govde, const QString& icerikTipi = {});
    static std::unique_ptr<WebDokuman> getDocument(const QString& metin);

    // Adds name → value of every input, in document order, that has an attribute valued "hidden"
    // and both a name and a value; a later one replaces an earlier one of the same name.
    static SiraliHarita& gizliVerileriEkle(SiraliHarita& harita, const WebDokuman& dokuman);
    // Option value → option text of a select, in order; valueless options and the "-1"
    // placeholder left out.
    static SiraliHarita getSelectValueTextListe(const WebEleman& select);
    // The value of the first child with a "selected" attribute, or none.
    static std::optional<QString> getSelectValue(const WebEleman& select);
};

} // namespace eokul
