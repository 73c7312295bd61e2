/*
 * Turns a pattern text into the on/off flags of the symbols and the flags back into a text, with
 * secili, indexed by Sembol, as the state between the two.
 */
#include "morvena/view/optik_form/alan/sayisal_desen_data.h"

// A fresh object starts with eksi and bolu on, so reading "0123456789" into it leaves both on.
void SayisalDesenData::secilenleriBelirle(const QString& desen)
{
    const auto ac = [this, &desen](Sembol s, std::initializer_list<const char16_t*> karakterler) {
        for (const char16_t* k : karakterler)
            if (desen.contains(QString::fromUtf16(k)))
                secili[s] = true;
    };
    ac(eksi, {u"-"});
    ac(bolu, {u"/"});
    // Either bracket is enough: a lone "(" turns the pair on, and getDesen then writes "()".
    ac(parantez, {u"(", u")"});
    ac(koseliParantez, {u"[", u"]"});
    ac(virgul, {u","});
    ac(sonsuz, {u"∞"});
    ac(karekok, {u"√"});
    ac(kupkok, {u"∛"});
}

QString SayisalDesenData::getDesen() const
{
    // Indexed by Sembol, so the entries must keep the enum's order.
    static const char16_t* const parcalar[sembolSayisi] = {u"-", u"/", u"()", u"[]", u",", u"∞", u"√", u"∛"};
    QString s;
    for (int i = 0; i < sembolSayisi; ++i)
        if (secili[i])
            s += QString::fromUtf16(parcalar[i]);
    return s + QStringLiteral("0123456789");
}

QString SayisalDesenData::sembolMetni(Sembol s, bool isRtl)
{
    const auto cift = [isRtl](QChar a, QChar b) {
        return isRtl ? QString(b) + QLatin1Char(' ') + a : QString(a) + QLatin1Char(' ') + b;
    };
    switch (s) {
    case eksi: return QStringLiteral("-");
    case bolu: return QStringLiteral("/");
    case parantez: return cift(QLatin1Char('('), QLatin1Char(')'));
    case koseliParantez: return cift(QLatin1Char('['), QLatin1Char(']'));
    case virgul: return QStringLiteral(",");
    case sonsuz: return QString::fromUtf16(u"∞");
    case karekok: return QString::fromUtf16(u"√");
    case kupkok: return QString::fromUtf16(u"∛");
    case sembolSayisi: break;
    }
    return {};
}
