#pragma once

#include "arayuz/motor/gozlenebilir.h"

#include <QString>

#include <functional>
#include <initializer_list>
#include <vector>

// One field of an account form: its text as typed, whether the user has touched it, and its
// rules in order. The message under the field is the first failing rule's, once touched.
class FormAlani {
public:
    using Kural = std::function<QString(const QString&)>;   // empty when the text passes

    explicit FormAlani(std::vector<Kural> kurallar = {}) : _kurallar(std::move(kurallar)) {}

    Gozlenebilir<QString> metin;
    Gozlenebilir<bool> dokunuldu{false};

    // The first failing rule's message, whether touched or not.
    QString kuralHatasi() const;
    // What the field shows under itself.
    QString gosterilenHata() const { return dokunuldu() ? kuralHatasi() : QString(); }
    // A user edit: the text, and the field counts as touched.
    void yaz(const QString& yeni);
    void birak() { metin.set({}); dokunuldu.set(false); }

private:
    std::vector<Kural> _kurallar;
};

namespace FormKurallari {
// `bosBirakmayiniz` for the empty text (blanks are not empty).
QString zorunlu(const QString& metin);
// `enFazlaAdetKarakterOlabilir` with n for a text longer than n characters.
FormAlani::Kural enFazla(int n);
// `emailAdresiGecerliDegil` unless the text starts with an e-mail address.
QString email(const QString& metin);
}

// Submitting a form: every field is marked touched, so each shows its message; true when all pass.
bool formuDogrula(std::initializer_list<FormAlani*> alanlar);
