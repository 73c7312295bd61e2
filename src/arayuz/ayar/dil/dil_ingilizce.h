#pragma once

#include <QString>

// English read as English in the catalogues' templates and in counted words: sentences keep the
// letters their file gives them and start with a capital, an inserted item word goes to lower case
// (acronyms, single letters kept), headings read in sentence case, and a count takes the plural.
// Other languages keep the template rules of their catalogue.
class DilIngilizce {
public:
    // The language of the file applied last ("en" also when another language fell back to the
    // English file); each load sets it.
    static QString uygulananDil();
    static void setUygulananDil(const QString& dilKodu);
    static bool isIngilizce();

    // The item word as it follows a count: in English lower-cased and in the plural unless the
    // count is 1 ("2 optical forms", "1 student"); other languages keep it as it is.
    static QString adetliItem(qint64 adet, const QString& item);
    // The item of a count template: in English the plural unless the count is 1.
    static QString adetIcinItem(qint64 adet, const QString& item);
    // The English plural of a phrase: its last word, by the regular rules.
    static QString cogul(const QString& ifade);

    // Each word lower-cased unless it is an acronym ("SMS"), a single letter (a booklet "A") or
    // holds a digit.
    static QString kucuk(const QString& metin);
    // Each "{singular|plural}" choice of a text by the count: the first form for 1, else the
    // second (English counts so; a language file without choices is left as it is).
    static QString sayiyaGore(const QString& metin, qint64 adet);
    // Each "{a}" of a text becomes the indefinite article of the word after it ("a class",
    // "an exam"), and goes with its blank before a word that takes none: a capital or a digit
    // (a name, an acronym, a number), a quotation mark or a name the user typed.
    static QString tanimlik(QString metin);

    // The first letter of every word in capitals; nothing else changes.
    static QString kelimeBaslari(QString metin);
    // The text's first letter in capitals (after blanks only); the sentences after the first, and
    // everything else, as written.
    static QString cumle(QString metin);
};
