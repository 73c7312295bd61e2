#include "arayuz/core/yon_helper.h"

#include <gtest/gtest.h>

namespace {
// "<" and ">" stand for the left-to-right isolate and its end, "{" for the right-to-left one.
QString isaretli(const char* s)
{
    QString m = QString::fromUtf8(s);
    m.replace(QLatin1Char('{'), QChar(0x2067));
    m.replace(QLatin1Char('<'), QChar(0x2066));
    m.replace(QLatin1Char('>'), QChar(0x2069));
    return m;
}
}

TEST(YonHelper, SayilarVeKodlarSoldanSagaBirimOlur)
{
    struct {
        const char* girdi;
        const char* beklenen;
    } const durumlar[] = {
        // No right-to-left letter: the whole text is one left-to-right unit.
        {"٤.۸", "<٤.۸>"},
        {"۱۱.٤", "<۱۱.٤>"},
        {"9-A", "<9-A>"},
        {"No.", "<No.>"},
        {"1. Deneme", "<1. Deneme>"},
        {"% 80", "<% 80>"},
        // Inside right-to-left text, each run of numbers and Latin letters.
        {"المجموع ٤.۸", "المجموع <٤.۸>"},
        {"الصف 9-A", "الصف <9-A>"},
        {"امتحان 1. Deneme", "امتحان <1. Deneme>"},
        {"صافي -2.5 درجة", "صافي <-2.5> درجة"},
        {"(5) طالب", "(<5>) طالب"},
        {"80% ناجح", "<80%> ناجح"},
        // Brackets stay with their partner: inside the run, or both outside it.
        {"Fen Bilimleri 9-B (۲۰۳) سارة خالد", "<Fen Bilimleri 9-B> (<۲۰۳>) سارة خالد"},
        {"9-B (203) سارة (Adet)", "<9-B> (<203>) سارة (<Adet>)"},
        // A number in brackets before right-to-left words stands beside them, not with the run before.
        {"9-A (١٠١) أحمد", "<9-A> (<١٠١>) أحمد"},
        {"Matematik 9-A (٤٥) أحمد (Adet)", "<Matematik 9-A> (<٤٥>) أحمد (<Adet>)"},
        {"(١٠١) أحمد", "(<١٠١>) أحمد"},
        {"9-A (1-2) أحمد", "<9-A (1-2)> أحمد"},
        {"9-A (101)", "<9-A (101)>"},
        {"الصف 9-A (2 [b])", "الصف <9-A (2 [b])>"},
        {"سارة (9-B) خالد", "سارة (<9-B>) خالد"},
        {"Fen (9-B سارة)", "<Fen> (<9-B> سارة)"},
        {"Fen (9-B] سارة", "<Fen> (<9-B>] سارة"},
        // A name of Latin and right-to-left words after its number is one right-to-left unit beside it.
        {"Fen Bilimleri 9-A (١٠٢) Leyla حسن", "<Fen Bilimleri 9-A> (<١٠٢>) {Leyla حسن>"},
        {"Matematik 9-A (102) Leyla Nur حسن (Adet)", "<Matematik 9-A> (<102>) {Leyla Nur حسن> (<Adet>)"},
        {"(١٠٢) Leyla حسن", "(<١٠٢>) {Leyla حسن>"},
        {"Fen Bilimleri 9-A (102) Leyla Demir", "<Fen Bilimleri 9-A (102) Leyla Demir>"},
        {"الصف 9-A (102) Leyla Demir", "الصف <9-A (102) Leyla Demir>"},
        // Nothing to order: left as it is.
        {"", ""},
        {"-", "-"},
        {"طالب", "طالب"},
    };
    for (const auto& d : durumlar)
        EXPECT_EQ(YonHelper::sagdanSolaCizim(QString::fromUtf8(d.girdi)), isaretli(d.beklenen)) << d.girdi;
}

TEST(YonHelper, SoldanSagaParagraftaVeYonDenetimindeDegismez)
{
    EXPECT_EQ(YonHelper::cizim(QString::fromUtf8("٤.۸"), false), QString::fromUtf8("٤.۸"));
    const QString denetimli = isaretli("الصف <9-A>");
    EXPECT_EQ(YonHelper::sagdanSolaCizim(denetimli), denetimli);
}

// Arabic-Indic numbers read in order whatever stands between them: "|" stands for the
// left-to-right mark after the first of two numbers that a sign or blank parts.
TEST(YonHelper, ArapHintRakamlariSirasiniKorur)
{
    struct {
        const char* girdi;
        const char* beklenen;
    } const durumlar[] = {
        {"٤-٥-٦", "٤|-٥|-٦"},
        {"۰-۱-۲-۳-٤-٥-٦-۷-۸-۹", "۰-۱-۲-۳-٤|-٥|-٦-۷-۸-۹"},
        {"٤٠ - ٦٠", "٤٠| - ٦٠"},
        {"٤, ٥", "٤|, ٥"},
        {"ب٤ ٥", "ب٤| ٥"},
        // One point, comma or slash belongs to its number; other digits need no mark.
        {"٤.٥", "٤.٥"},
        {"١٢/٠٣", "١٢/٠٣"},
        {"۱-۲", "۱-۲"},
        {"4-5", "4-5"},
        {"٤-A", "٤-A"},
        {"", ""},
    };
    for (const auto& d : durumlar) {
        QString beklenen = QString::fromUtf8(d.beklenen);
        beklenen.replace(QLatin1Char('|'), QChar(0x200E));
        EXPECT_EQ(YonHelper::rakamSirasi(QString::fromUtf8(d.girdi)), beklenen) << d.girdi;
        // Once is enough: the marks are kept as they are.
        EXPECT_EQ(YonHelper::rakamSirasi(beklenen), beklenen) << d.girdi;
    }
    // Drawn in either direction.
    EXPECT_EQ(YonHelper::cizim(QString::fromUtf8("٤-٥"), false), QString::fromUtf8("٤\u200E-٥"));
    EXPECT_EQ(YonHelper::cizim(QString::fromUtf8("٤-٥"), true), isaretli("<٤\u200E-٥>"));
}
