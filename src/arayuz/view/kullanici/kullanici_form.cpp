/*
 * Runs a field's rules over its text and checks a whole form on submit. A rule answers with an
 * empty string for a pass, so having a message and having failed are the same thing.
 */
#include "arayuz/view/kullanici/kullanici_form.h"

#include "arayuz/ayar/dil/dil_genel.h"
#include "arayuz/io/helper/internet_helper.h"

QString FormAlani::kuralHatasi() const
{
    for (const auto& k : _kurallar) {
        QString h = k(metin());
        if (!h.isEmpty())
            return h;
    }
    return {};
}

void FormAlani::yaz(const QString& yeni)
{
    metin.set(yeni);
    dokunuldu.set(true);
}

namespace FormKurallari {

QString zorunlu(const QString& metin)
{
    return metin.isEmpty() ? DilGenel::inst().bosBirakmayiniz() : QString();
}

FormAlani::Kural enFazla(int n)
{
    return [n](const QString& metin) {
        // With n = 40, a size of 40 passes and 41 gives the message.
        return metin.size() > n ? DilGenel::inst().enFazlaAdetKarakterOlabilir(n) : QString();
    };
}

QString email(const QString& metin)
{
    return InternetHelper::isEmailGecerli(metin) ? QString() : DilGenel::inst().emailAdresiGecerliDegil();
}

} // namespace FormKurallari

bool formuDogrula(std::initializer_list<FormAlani*> alanlar)
{
    bool gecerli = true;
    for (FormAlani* a : alanlar) {
        a->dokunuldu.set(true);
        // No early return on a failure, or the later fields would not be marked.
        if (!a->kuralHatasi().isEmpty())
            gecerli = false;
    }
    return gecerli;
}
