/*
 * Builds the built-in optical forms in memory, each as an entity holding a list of fields placed
 * by column and row. Small helpers append the booklet, number, class, name and answers fields;
 * general forms combine them by option count, and exam forms are read from constant tables. The
 * catalogue getters then stamp a fixed id on the result, and one ordered table of those getters
 * serves both the full list and the lookup by id. Nothing is cached: each call makes new objects,
 * with texts in the current language.
 */
#include "morvena/view/optik_form/optik_standart/optik_standart.h"

#include "arayuz/ayar/dil/dil_genel.h"
#include "arayuz/ayar/genel_ayar.h"
#include "morvena/core/dil.h"
#include "morvena/view/ders/ders_standart.h"
#include "morvena/view/desen/desen_standart.h"

#include <QStringList>

#include <algorithm>
#include <iterator>

namespace {

using Form = OptikStandart::Form;

// The kind tag each field carries. All answers fields share the last one, whatever their course,
// so a course is told apart by dersUid and not by this tag.
constexpr int64_t osAlanAd = 1;
constexpr int64_t osAlanNumara = 2;
constexpr int64_t osAlanSinif = 3;
constexpr int64_t osAlanKitapcik = 4;
constexpr int64_t osAlanCevap = 5;

// The id in a is left at the entity's default, to be set later by _getSistemFormu or the caller.
// For kagit the builders below pass 1 for A7, 2 for A6, 3 for A5 and 4 for A4; tur is 1 for
// general forms and 2 for those made by osUlusal.
Form osYeniForm(const QString& ad, int64_t kagit, int64_t yon, int64_t tur, int64_t denemeTur)
{
    auto f = std::make_shared<OptikFormEntity>();
    f->c = ad;
    f->d = kagit;
    f->e = yon;
    f->f = tur;
    f->g = denemeTur;
    f->h = 1;
    return f;
}

// Any count other than 3 or 4 falls back to the five-letter set, so an unexpected value still
// gives a usable form.
QString osSecenekler(int secenek)
{
    switch (secenek) {
    case 3: return DesenStandart::abc()->c;
    case 4: return DesenStandart::abcd()->c;
    default: return DesenStandart::abcde()->c;
    }
}

void osKitapcik(OptikFormEntity& f, int64_t o = 0, int64_t p = 0, int64_t r = 2, QString etiket = {})
{
    // Only a null string asks for the default label; an explicitly empty one is kept as given. The
    // narrow A7 form uses this parameter to pass just the first letter.
    if (etiket.isNull())
        etiket = Dil::inst().kitapcik();
    f.alanlar.push_back(
        OptikFormAlanEntity::olustur(1, 1, DesenStandart::abcd()->c, etiket, osAlanKitapcik, o, p, r));
}

// One block of four digits. In the fields below too, o is the column and p the row of the top-left
// cell, so the default puts the number at column 0, row 3, under the booklet field.
void osNumara(OptikFormEntity& f, int64_t o = 0, int64_t p = 3, int64_t r = 1)
{
    f.alanlar.push_back(OptikFormAlanEntity::olustur(1, 4, DesenStandart::numara()->c, DilGenel::inst().ogrenciNumara(),
                                                     osAlanNumara, o, p, r));
}

void osSinif(OptikFormEntity& f, int64_t o = 6, int64_t p = 0)
{
    f.alanlar.push_back(
        OptikFormAlanEntity::olustur(1, 4, DesenStandart::sinif()->c, Dil::inst().sinif(), osAlanSinif, o, p, 1));
}

// The length is also the width in columns: 13 characters from column 0 fill columns 0 to 12, which
// is why the answers of such forms start at 14.
void osAd(OptikFormEntity& f, int64_t uzunluk, int64_t o, int64_t p)
{
    f.alanlar.push_back(OptikFormAlanEntity::olustur(1, uzunluk, DesenStandart::metinKarakterleri(),
                                                     DilGenel::inst().adSoyad(), osAlanAd, o, p, 1));
}

// The name field that ends on the same row in every language: 19 characters from row 22 with the
// Turkish alphabet, from row 25 with the 26 letters.
void osAd19(OptikFormEntity& f) { osAd(f, 19, 0, GenelAyar::inst().isTurkce() ? 22 : 25); }

// Adds e blocks of sayi questions each, for forms whose answers are not split by course. The
// course and first question number therefore stay at the defaults of Secenekler.
void osCevap(OptikFormEntity& f, int64_t e, int64_t sayi, const QString& h, int64_t o, int64_t p,
             bool bosluk = false)
{
    OptikFormAlanEntity::Secenekler s;
    s.bloklarArasinaBoslukBirak = bosluk;
    f.alanlar.push_back(OptikFormAlanEntity::olustur(e, sayi, h, Dil::inst().cevaplar(), osAlanCevap, o, p, 2, s));
}

// Five options count as the normal case and are not mentioned in the title; 3 or 4 are appended to
// it.
QString osGenelAd(QString ad, int secenek)
{
    if (secenek != 5)
        ad += QLatin1Char(' ') + Dil::inst().adetSecenek(secenek);
    return ad;
}

// One answers field of a national-exam form: its course, blocks × questions, top-left cell, first
// question, hidden label, a fixed label instead of the course name, gap between blocks.
struct OsDersAlan {
    int64_t ders;
    int64_t e;
    int64_t f;
    int64_t o;
    int64_t p;
    // A field that continues another one's numbering sets this to its own first question, such as
    // 6 after a field of five.
    int64_t n = 1;
    bool gizli = false;
    const char* etiket = nullptr;
    bool bosluk = false;
};

// A national-exam form: the header fields, then the answers fields of the table.
struct OsUlusal {
    const char* ad;
    int64_t kagit;
    int64_t yon;
    int64_t tur;
    // Length and cell of the name field; 0 for a form with the booklet and number only, -1 for
    // the 19-character name that moves with the alphabet.
    int64_t adUzunluk;
    int64_t adO;
    int64_t adP;
};

// The title is ad, or the UTF-8 text in u.ad when ad is null. Form kind 2 is fixed here, while
// u.tur goes into the exam type. The header fields come first and the answers follow in table
// order, so reordering a table reorders the fields of the form.
Form osUlusal(const OsUlusal& u, const QString& ad, const QString& semboller, const OsDersAlan* alanlar,
              size_t adet)
{
    Form f = osYeniForm(ad.isNull() ? QString::fromUtf8(u.ad) : ad, u.kagit, u.yon, 2, u.tur);
    osKitapcik(*f);
    osNumara(*f);
    // A length of 0 drops the class field along with the name, leaving room on the small sheets. A
    // negative length takes the name position from the alphabet, so adO and adP are ignored then.
    if (u.adUzunluk != 0) {
        osSinif(*f);
        if (u.adUzunluk < 0)
            osAd19(*f);
        else
            osAd(*f, u.adUzunluk, u.adO, u.adP);
    }
    for (size_t i = 0; i < adet; ++i) {
        const OsDersAlan& a = alanlar[i];
        OptikFormAlanEntity::Secenekler s;
        s.dersUid = a.ders;
        s.ilkSoruNumarasi = a.n;
        s.isEtiketGizle = a.gizli;
        s.bloklarArasinaBoslukBirak = a.bosluk;
        // Without a fixed label the course name is used. Hidden labels still receive a text;
        // isEtiketGizle alone decides that it is not shown.
        const QString etiket = a.etiket ? QString::fromUtf8(a.etiket) : DersStandart::ad(a.ders);
        f->alanlar.push_back(OptikFormAlanEntity::olustur(a.e, a.f, semboller, etiket, osAlanCevap, a.o, a.p, 2, s));
    }
    return f;
}

// Takes the table by reference so that its length is deduced, which means a row can be added to a
// table without updating a count.
template <size_t N>
Form osUlusal(const OsUlusal& u, const QString& semboller, const OsDersAlan (&alanlar)[N], const QString& ad = {})
{
    return osUlusal(u, ad, semboller, alanlar, N);
}

// Paper 4, direction 2 and exam type 2, then a 13-character name at column 0, row 22.
constexpr OsUlusal osTytBilgi{"TYT", 4, 2, 2, 13, 0, 22};

// A visible label takes one row above its questions. Course 11 has five questions at row 0, so
// course 12 starts at row 0 + 1 + 5 = 6 and its numbering at 6. With five options a block is six
// columns wide, which gives the steps 14, 20, 26 and 32. The total is 120 questions.
constexpr OsDersAlan osTyt[] = {
    {2, 1, 40, 14, 0},     {11, 1, 5, 20, 0},    {12, 1, 5, 20, 6, 6},  {13, 1, 5, 20, 12, 11},
    {3, 1, 5, 20, 18, 16}, {1, 1, 40, 26, 0},    {8, 1, 7, 32, 0},      {9, 1, 7, 32, 8, 8},
    {10, 1, 6, 32, 16, 15}};

// Here courses are joined into tests: the first field of a test carries the test's label and the
// others hide theirs. A hidden label takes no row, so after course 12 at row 6 the next one starts
// at 11 instead of 12.
constexpr OsDersAlan osTytTest[] = {
    {2, 1, 40, 14, 0},
    {11, 1, 5, 20, 0, 1, false, "Sosyal Bilimler"},
    {12, 1, 5, 20, 6, 6, true},
    {13, 1, 5, 20, 11, 11, true},
    {3, 1, 5, 20, 16, 16, true},
    {1, 1, 40, 26, 0, 1, false, "Temel Matematik"},
    {8, 1, 7, 32, 0, 1, false, "Fen Bilimleri"},
    {9, 1, 7, 32, 8, 8, true},
    {10, 1, 6, 32, 15, 15, true}};

// Same layout as osTyt with course 17 added below course 3: row 18 + 1 + 5 = 24, numbered from 21
// because the column already holds 20 questions.
constexpr OsDersAlan osTytEk[] = {
    {2, 1, 40, 14, 0},     {11, 1, 5, 20, 0},     {12, 1, 5, 20, 6, 6}, {13, 1, 5, 20, 12, 11},
    {3, 1, 5, 20, 18, 16}, {17, 1, 5, 20, 24, 21}, {1, 1, 40, 26, 0},   {8, 1, 7, 32, 0},
    {9, 1, 7, 32, 8, 8},   {10, 1, 6, 32, 16, 15}};

constexpr OsUlusal osAytBilgi{"AYT", 4, 2, 3, 13, 0, 22};

// Four columns of 40 questions each, 160 in all. In the first, course 11 begins at row 25 after 24
// questions and a label, and course 12 at row 36 after ten more and another label.
constexpr OsDersAlan osAyt[] = {
    {14, 1, 24, 14, 0},    {11, 1, 10, 14, 25, 25}, {12, 1, 6, 14, 36, 35}, {15, 1, 11, 20, 0},
    {16, 1, 11, 20, 12, 12}, {13, 1, 12, 20, 24, 23}, {3, 1, 6, 20, 37, 35}, {1, 1, 40, 26, 0},
    {8, 1, 14, 32, 0},     {9, 1, 13, 32, 15, 15},  {10, 1, 13, 32, 29, 28}};

// The joined variant of osAyt. Course 12 moves up from row 36 to 35 because course 11 hides its
// label, and the rows of courses 13, 3 and 10 shift for the same reason.
constexpr OsDersAlan osAytTest[] = {
    {14, 1, 24, 14, 0, 1, false, "Edebiyat Sosyal"},
    {11, 1, 10, 14, 25, 25, true},
    {12, 1, 6, 14, 35, 35, true},
    {15, 1, 11, 20, 0, 1, false, "Sosyal Bilimler 2"},
    {16, 1, 11, 20, 12, 12, true},
    {13, 1, 12, 20, 23, 23, true},
    {3, 1, 6, 20, 35, 35, true},
    {1, 1, 40, 26, 0},
    {8, 1, 14, 32, 0, 1, false, "Fen Bilimleri"},
    {9, 1, 13, 32, 15, 15, true},
    {10, 1, 13, 32, 28, 28, true}};

// osAyt plus six questions of course 17 at row 37 + 1 + 6 = 44, numbered from 41 after the 40
// above it.
constexpr OsDersAlan osAytEk[] = {
    {14, 1, 24, 14, 0},      {11, 1, 10, 14, 25, 25}, {12, 1, 6, 14, 36, 35}, {15, 1, 11, 20, 0},
    {16, 1, 11, 20, 12, 12}, {13, 1, 12, 20, 24, 23}, {3, 1, 6, 20, 37, 35},  {17, 1, 6, 20, 44, 41},
    {1, 1, 40, 26, 0},       {8, 1, 14, 32, 0},       {9, 1, 13, 32, 15, 15}, {10, 1, 13, 32, 29, 28}};

// The answers start at row 32, below the header and the 25-character name. The mini table has the
// same courses and question counts but starts at row 0, as that form has no name field.
constexpr OsDersAlan osLgs[] = {{2, 1, 20, 0, 32},  {5, 1, 10, 6, 32},  {3, 1, 10, 12, 32},
                                {4, 1, 10, 18, 32}, {1, 1, 20, 27, 32}, {6, 1, 20, 33, 32}};
constexpr OsDersAlan osLgsMini[] = {{2, 1, 20, 6, 0},  {5, 1, 10, 11, 0}, {3, 1, 10, 16, 0},
                                    {4, 1, 10, 21, 0}, {1, 1, 20, 28, 0}, {6, 1, 20, 33, 0}};

constexpr OsDersAlan osYdt[] = {{4, 2, 40, 26, 0}};
// Four blocks of 20 hold the same 80 questions as the two blocks of 40 above, on a lower sheet.
constexpr OsDersAlan osYdtMini[] = {{4, 4, 20, 11, 0, 1, false, nullptr, true}};

// Course 12 sits under course 11 in the same column: row 31 + 1 + 10 = 42, with numbering
// continued at 11.
constexpr OsDersAlan osDeneme[] = {{1, 1, 20, 0, 31},  {8, 1, 20, 9, 31},   {9, 1, 20, 16, 31},
                                   {10, 1, 20, 23, 31}, {11, 1, 10, 32, 31}, {12, 1, 10, 32, 42, 11}};

constexpr OsDersAlan osAles[] = {{18, 1, 50, 25, 0}, {19, 1, 50, 32, 0}};
// Blocks times questions gives the size of a field: 3 × 20 = 60 for each course here, 120 for the
// form.
constexpr OsDersAlan osDgs120[] = {{18, 3, 20, 0, 32}, {19, 3, 20, 20, 32}};
constexpr OsDersAlan osKpssGenel[] = {{20, 3, 20, 0, 32}, {21, 3, 20, 20, 32}};
constexpr OsDersAlan osKpssEgitim[] = {{22, 4, 20, 0, 32, 1, false, nullptr, true}};
constexpr OsDersAlan osTus[] = {{24, 6, 20, 0, 32}};
constexpr OsDersAlan osKpssOabt[] = {{23, 3, 25, 20, 0}};

// The school level changes only the questions per course, 20 or 25, and the title. Positions are
// laid out for 25, so the shorter form leaves free rows instead of moving its fields.
Form osBursluluk(bool ilkogretim, bool mini)
{
    const int64_t q = ilkogretim ? 20 : 25;
    const OsDersAlan a4[] = {{2, 1, q, 26, 0}, {7, 1, q, 26, 27}, {1, 1, q, 33, 0}, {6, 1, q, 33, 27}};
    const OsDersAlan a5[] = {{2, 1, q, 5, 0}, {7, 1, q, 10, 0}, {1, 1, q, 16, 0}, {6, 1, q, 21, 0}};
    QString ad = ilkogretim ? QStringLiteral("Bursluluk İlköğretim") : QStringLiteral("Bursluluk Ortaöğretim");
    if (mini)
        ad += QStringLiteral(" Mini");
    const OsUlusal u{"", mini ? 3 : 4, 2, 11, mini ? 0 : 24, 0, 22};
    // Both tables must keep the same length. With different lengths the conditional would decay to
    // a pointer and the template could no longer deduce the row count.
    return osUlusal(u, DesenStandart::abcd()->c, mini ? a5 : a4, ad);
}

}

// Passes a null form through unchanged. Otherwise it sets the system flag again as well as the id,
// which matters for yabanciDeneme, whose builder clears that flag.
OptikStandart::Form OptikStandart::_getSistemFormu(Form form, int64_t id)
{
    if (form) {
        form->h = 1;
        form->a = id;
    }
    return form;
}

// --- General forms ---

OptikStandart::Form OptikStandart::standartA7(int secenek)
{
    // A block is one column wider than its options, and a gap adds one more. All three variants
    // end at the same column: 2 × 6 = 12 for five options, 1 + 2 × 5 + 1 = 12 for four and 3 × 4 =
    // 12 for three.
    const int64_t bloklar = secenek == 3 ? 3 : 2;
    Form f = osYeniForm(osGenelAd(Dil::inst().standartAdetSoru(bloklar * 10), secenek), 1, 2, 1, 0);
    osKitapcik(*f, 0, 0, 1, Dil::inst().kitapcik().left(1));
    osNumara(*f, 1, 0, 2);
    osCevap(*f, bloklar, 10, osSecenekler(secenek), secenek == 4 ? 1 : 0, 5, secenek == 4);
    return f;
}

namespace {

// Blocks and first column of the answers of a standard form, for 5, 4 and 3 options.
struct OsStandartSatir {
    int64_t e5, o5, e4, o4, e3, o3;
};

// Any count other than 5 or 4 uses the three-option layout here, while osSecenekler would give it
// five letters, so callers must pass 3, 4 or 5. The title shows the whole number of questions,
// blocks times sorular.
Form osStandart(int secenek, int64_t kagit, int64_t sorular, const OsStandartSatir& s)
{
    const int64_t e = secenek == 5 ? s.e5 : secenek == 4 ? s.e4 : s.e3;
    const int64_t o = secenek == 5 ? s.o5 : secenek == 4 ? s.o4 : s.o3;
    Form f = osYeniForm(osGenelAd(Dil::inst().standartAdetSoru(e * sorular), secenek), kagit, 2, 1, 0);
    osKitapcik(*f);
    osNumara(*f);
    osCevap(*f, e, sorular, osSecenekler(secenek), o, 0);
    return f;
}

}

// Start columns are chosen so that each option count ends at column 17: 5 + 2 × 6, 7 + 2 × 5 and 5
// + 3 × 4. A changed block count needs a new start column.
OptikStandart::Form OptikStandart::standartA6(int secenek) { return osStandart(secenek, 2, 23, {2, 5, 2, 7, 3, 5}); }
// The common right edge here is 26: 8 + 3 × 6, 6 + 4 × 5 and 6 + 5 × 4.
OptikStandart::Form OptikStandart::standartA5(int secenek) { return osStandart(secenek, 3, 35, {3, 8, 4, 6, 5, 6}); }
// The common right edge here is 38, with 5 × 52 = 260, 6 × 52 = 312 or 8 × 52 = 416 questions.
OptikStandart::Form OptikStandart::standartA4(int secenek) { return osStandart(secenek, 4, 52, {5, 8, 6, 8, 8, 6}); }

OptikStandart::Form OptikStandart::gelismisA4(int secenek)
{
    // The name takes columns 0 to 18, so fewer blocks fit than on the standard A4 form. Three
    // options leave room for a fourth block, which makes 208 questions instead of 156.
    const int64_t e = secenek == 3 ? 4 : 3;
    Form f = osYeniForm(osGenelAd(Dil::inst().gelismisAdetSoru(e * 52), secenek), 4, 2, 1, 0);
    osKitapcik(*f);
    osNumara(*f);
    osSinif(*f);
    osAd19(*f);
    // These columns keep the right edge at 38: 20 + 3 × 6, 23 + 3 × 5 and 22 + 4 × 4.
    osCevap(*f, e, 52, osSecenekler(secenek), secenek == 5 ? 20 : secenek == 4 ? 23 : 22, 0);
    return f;
}

// The 14-character name takes the left side, so booklet, number and class are stacked from column
// 15 at rows 0, 3 and 17. That leaves a single answers block, ending at column 26 for each option
// count.
OptikStandart::Form OptikStandart::gelismisA5(int secenek)
{
    Form f = osYeniForm(osGenelAd(Dil::inst().gelismisAdetSoru(35), secenek), 3, 2, 1, 0);
    osKitapcik(*f, 15, 0);
    osNumara(*f, 15, 3);
    osSinif(*f, 15, 17);
    osAd(*f, 14, 0, 0);
    osCevap(*f, 1, 35, osSecenekler(secenek), secenek == 5 ? 20 : secenek == 4 ? 21 : 22, 0);
    return f;
}

// --- National-exam forms ---

OptikStandart::Form OptikStandart::trTYT() { return osUlusal(osTytBilgi, DesenStandart::abcde()->c, osTyt); }
OptikStandart::Form OptikStandart::trTYTTestBazli()
{
    return osUlusal(osTytBilgi, DesenStandart::abcde()->c, osTytTest, QStringLiteral("TYT Test Bazlı"));
}
OptikStandart::Form OptikStandart::trTYTEkSosyal()
{
    return osUlusal(osTytBilgi, DesenStandart::abcde()->c, osTytEk, QStringLiteral("TYT Ek Sosyal Sorulu"));
}
OptikStandart::Form OptikStandart::trAYT() { return osUlusal(osAytBilgi, DesenStandart::abcde()->c, osAyt); }
OptikStandart::Form OptikStandart::trAYTTestBazli()
{
    return osUlusal(osAytBilgi, DesenStandart::abcde()->c, osAytTest, QStringLiteral("AYT Test Bazlı"));
}
OptikStandart::Form OptikStandart::trAYTEkSosyal()
{
    return osUlusal(osAytBilgi, DesenStandart::abcde()->c, osAytEk, QStringLiteral("AYT Ek Sosyal Sorulu"));
}
OptikStandart::Form OptikStandart::trLGS()
{
    return osUlusal({"LGS", 4, 2, 1, 25, 13, 0}, DesenStandart::abcd()->c, osLgs);
}
OptikStandart::Form OptikStandart::trLGSMini()
{
    return osUlusal({"LGS Mini", 3, 1, 1, 0, 0, 0}, DesenStandart::abcd()->c, osLgsMini);
}
// The mini form has no name or class field; both sizes use the same course and exam type 4.
OptikStandart::Form OptikStandart::trYDT(bool isMini)
{
    if (isMini)
        return osUlusal({"YDT Mini", 3, 1, 4, 0, 0, 0}, DesenStandart::abcde()->c, osYdtMini);
    return osUlusal({"YDT", 4, 2, 4, 24, 0, 22}, DesenStandart::abcde()->c, osYdt);
}
OptikStandart::Form OptikStandart::yabanciDeneme()
{
    // The only exam form whose title is translated, and the only one with exam type 0.
    Form f = osUlusal({"", 4, 2, 0, 25, 13, 0}, DesenStandart::abcde()->c, osDeneme, Dil::inst().denemeSinavi());
    // The system flag comes with the id.
    f->h = 0;
    return f;
}
OptikStandart::Form OptikStandart::trAles()
{
    return osUlusal({"ALES", 4, 2, 5, 24, 0, 20}, DesenStandart::abcde()->c, osAles);
}
// Shares the answers table of trAles, so an edit to osAles changes both forms; only the title and
// exam type differ.
OptikStandart::Form OptikStandart::trDGS()
{
    return osUlusal({"DGS", 4, 2, 6, 24, 0, 20}, DesenStandart::abcde()->c, osAles);
}
OptikStandart::Form OptikStandart::trDGS120()
{
    return osUlusal({"DGS Eski", 4, 2, 6, 25, 13, 0}, DesenStandart::abcde()->c, osDgs120);
}
OptikStandart::Form OptikStandart::trKpssGenel()
{
    return osUlusal({"KPSS GENEL", 4, 2, 8, 25, 13, 0}, DesenStandart::abcde()->c, osKpssGenel);
}
OptikStandart::Form OptikStandart::trKpssEgitim()
{
    return osUlusal({"KPSS EĞİTİM", 4, 2, 7, 25, 13, 0}, DesenStandart::abcde()->c, osKpssEgitim);
}
OptikStandart::Form OptikStandart::trTus()
{
    return osUlusal({"TUS", 4, 2, 9, 25, 13, 0}, DesenStandart::abcde()->c, osTus);
}
OptikStandart::Form OptikStandart::trKpssOABT()
{
    // The length -1 selects the 19-character name. Its row depends on the alphabet, and its
    // columns 0 to 18 stay clear of the answers at column 20.
    return osUlusal({"KPSS ÖABT", 4, 2, 10, -1, 0, 0}, DesenStandart::abcde()->c, osKpssOabt);
}
OptikStandart::Form OptikStandart::trBursluluk(bool ilkogretim) { return osBursluluk(ilkogretim, false); }
OptikStandart::Form OptikStandart::trBurslulukMini(bool ilkogretim) { return osBursluluk(ilkogretim, true); }

// --- Question-count, numeric and open-ended forms ---

OptikStandart::Form OptikStandart::ozelA6SoruCift(int satir, int secenek)
{
    // satir is the number of questions in one block, half of what the title shows: 13 gives a
    // 26-question form.
    Form f = osYeniForm(osGenelAd(Dil::inst().standartAdetSoru(2 * satir), secenek), 2, 2, 1, 0);
    osKitapcik(*f);
    osNumara(*f);
    // Three and four options have a gap between the blocks, which counts as a column, so the right
    // edge stays at 17: 5 + 2 × 6, 6 + 2 × 5 + 1 and 8 + 2 × 4 + 1.
    osCevap(*f, 2, satir, osSecenekler(secenek), secenek == 5 ? 5 : secenek == 4 ? 6 : 8, 0, secenek != 5);
    return f;
}

// Builds a form whose answers are written as numbers, one column per digit. Sheet size and spacing
// together select a column of the tables, and the digit count selects the row.
OptikStandart::Form OptikStandart::sayisalForm(int hane, bool ayrik, bool a5)
{
    // Answers per block by digits 2 to 5, for A5 separated, A5 joined, A4 separated, A4 joined.
    static constexpr int64_t cevaplar[4][4] = {{9, 13, 13, 19}, {6, 8, 9, 12}, {5, 6, 7, 9}, {4, 5, 6, 7}};
    // First row of the answers, indexed by the same sheet and spacing column as the table above.
    static constexpr int64_t ilkSatir[4] = {5, 6, 6, 8};
    // Clamping keeps the table index within 0 to 3; a request for 7 digits gives the 5-digit form,
    // and the title shows 5.
    const int h = std::clamp(hane, 2, 5);
    const int sutun = (a5 ? 0 : 2) + (ayrik ? 0 : 1);
    const int64_t bloklar = a5 ? 2 : 3;
    // Each entry is the largest count that fits 26 columns on A5 or 38 on A4. Three separated
    // digits on A5 take 6 × 4 - 1 = 23 columns, while a seventh answer would need 27. Two blocks
    // of 6 make a 12-question form.
    const int64_t adet = cevaplar[h - 2][sutun];

    QStringList kelimeler{Dil::inst().sayisal(), QString::number(bloklar * adet), Dil::inst().soru(),
                          QString::number(h), Dil::inst().hane(),
                          ayrik ? DilGenel::inst().ayrik() : DilGenel::inst().bitisik()};
    // The title is joined from separate words, so a right-to-left language needs their order
    // turned round before the join.
    if (GenelAyar::inst().isRtl())
        std::reverse(kelimeler.begin(), kelimeler.end());
    Form f = osYeniForm(kelimeler.join(QLatin1Char(' ')), a5 ? 3 : 4, 2, 1, 0);
    osKitapcik(*f);
    osNumara(*f, 5, 0, 2);
    OptikFormAlanEntity::Secenekler s;
    s.isEtiketGizle = true;
    s.isSayisalCevap = true;
    // Tells the field how many digits one answer spans; it has to match the h used to pick adet,
    // or the answers would no longer fit the width.
    s.ozelVeriGenisligi = h;
    s.bloklarArasinaBoslukBirak = ayrik;
    f->alanlar.push_back(OptikFormAlanEntity::olustur(bloklar, adet, QStringLiteral("-/,0123456789"),
                                                      Dil::inst().cevaplar(), osAlanCevap, 0, ilkSatir[sutun], 1, s));
    return f;
}

// Returns null without an id or outside 100 to 104, so callers must check the result. The id also
// determines the scale, and it is written directly because these forms are not part of the
// catalogue.
OptikStandart::Form OptikStandart::acikUcluSinavFormu(std::optional<int64_t> id)
{
    if (!id || *id < 100 || *id > 104)
        return nullptr;
    Form f = osYeniForm(Dil::inst().acikUcluSinav(), 4, 2, 1, 0);
    f->a = *id;
    osNumara(*f, 0, 0, 1);
    // The ten digits are repeated once for id 100 and five times for 104, which gives scales of 10
    // to 50 symbols.
    const QString puanlar = QStringLiteral("1234567890").repeated(static_cast<int>(*id - 99));
    osCevap(*f, 3, 52, puanlar, 5, 0);
    return f;
}

// Picks the id whose scale covers the highest mark: 15 gives 101 with 20 symbols, 25 gives 103
// with 40. Marks up to 10 and above 50 both fall through to 100.
int64_t OptikStandart::getAcikUcluSinavOptikFormId(int64_t enBuyukPuan)
{
    if (enBuyukPuan >= 11 && enBuyukPuan <= 20)
        return 101;
    if (enBuyukPuan >= 21 && enBuyukPuan <= 40)
        return 103;
    if (enBuyukPuan >= 41 && enBuyukPuan <= 50)
        return 104;
    return 100;
}

// --- The catalogue ---

OptikStandart::Form OptikStandart::sA7s5() { return _getSistemFormu(standartA7(5), 1); }
// Folder items refer to a form by the number given here, so an existing number must stay with its
// form. The getters run in groups of six by option count: standard A7, A6, A5 and A4, then the
// advanced A5 and A4.
OptikStandart::Form OptikStandart::sA6s5() { return _getSistemFormu(standartA6(5), 2); }
OptikStandart::Form OptikStandart::sA5s5() { return _getSistemFormu(standartA5(5), 3); }
OptikStandart::Form OptikStandart::sA4s5() { return _getSistemFormu(standartA4(5), 4); }
OptikStandart::Form OptikStandart::gA5s5() { return _getSistemFormu(gelismisA5(5), 5); }
OptikStandart::Form OptikStandart::gA4s5() { return _getSistemFormu(gelismisA4(5), 6); }
OptikStandart::Form OptikStandart::sA7s4() { return _getSistemFormu(standartA7(4), 7); }
OptikStandart::Form OptikStandart::sA6s4() { return _getSistemFormu(standartA6(4), 8); }
OptikStandart::Form OptikStandart::sA5s4() { return _getSistemFormu(standartA5(4), 9); }
OptikStandart::Form OptikStandart::sA4s4() { return _getSistemFormu(standartA4(4), 10); }
OptikStandart::Form OptikStandart::gA5s4() { return _getSistemFormu(gelismisA5(4), 11); }
OptikStandart::Form OptikStandart::gA4s4() { return _getSistemFormu(gelismisA4(4), 12); }
OptikStandart::Form OptikStandart::sA7s3() { return _getSistemFormu(standartA7(3), 13); }
OptikStandart::Form OptikStandart::sA6s3() { return _getSistemFormu(standartA6(3), 14); }
OptikStandart::Form OptikStandart::sA5s3() { return _getSistemFormu(standartA5(3), 15); }
OptikStandart::Form OptikStandart::sA4s3() { return _getSistemFormu(standartA4(3), 16); }
OptikStandart::Form OptikStandart::gA5s3() { return _getSistemFormu(gelismisA5(3), 17); }
OptikStandart::Form OptikStandart::gA4s3() { return _getSistemFormu(gelismisA4(3), 18); }
OptikStandart::Form OptikStandart::tyt() { return _getSistemFormu(trTYT(), 19); }
OptikStandart::Form OptikStandart::tytTestBazli() { return _getSistemFormu(trTYTTestBazli(), 20); }
OptikStandart::Form OptikStandart::tytEkSosyal() { return _getSistemFormu(trTYTEkSosyal(), 21); }
OptikStandart::Form OptikStandart::ayt() { return _getSistemFormu(trAYT(), 22); }
OptikStandart::Form OptikStandart::aytTestBazli() { return _getSistemFormu(trAYTTestBazli(), 23); }
OptikStandart::Form OptikStandart::aytEkSosyal() { return _getSistemFormu(trAYTEkSosyal(), 24); }
OptikStandart::Form OptikStandart::lgs() { return _getSistemFormu(trLGS(), 25); }
OptikStandart::Form OptikStandart::lgsMini() { return _getSistemFormu(trLGSMini(), 26); }
OptikStandart::Form OptikStandart::ydt() { return _getSistemFormu(trYDT(), 27); }
// Stamping the id also turns the system flag back on, which the builder had cleared.
OptikStandart::Form OptikStandart::deneme() { return _getSistemFormu(yabanciDeneme(), 28); }
OptikStandart::Form OptikStandart::ales() { return _getSistemFormu(trAles(), 29); }
OptikStandart::Form OptikStandart::dgs() { return _getSistemFormu(trDGS(), 30); }
OptikStandart::Form OptikStandart::dgs120() { return _getSistemFormu(trDGS120(), 31); }
OptikStandart::Form OptikStandart::kpssGenel() { return _getSistemFormu(trKpssGenel(), 32); }
OptikStandart::Form OptikStandart::kpssEgitim() { return _getSistemFormu(trKpssEgitim(), 33); }
OptikStandart::Form OptikStandart::tus() { return _getSistemFormu(trTus(), 34); }
OptikStandart::Form OptikStandart::kpssOabt() { return _getSistemFormu(trKpssOABT(), 35); }
OptikStandart::Form OptikStandart::burslulukIlkogretim() { return _getSistemFormu(trBursluluk(true), 36); }
OptikStandart::Form OptikStandart::burslulukLise() { return _getSistemFormu(trBursluluk(false), 37); }
OptikStandart::Form OptikStandart::burslulukIlkogretimMini() { return _getSistemFormu(trBurslulukMini(true), 38); }
OptikStandart::Form OptikStandart::burslulukLiseMini() { return _getSistemFormu(trBurslulukMini(false), 39); }
// The first argument is half the question count in the getter's name: 5 rows in two blocks make 10
// questions.
OptikStandart::Form OptikStandart::s10s5() { return _getSistemFormu(ozelA6SoruCift(5, 5), 40); }
OptikStandart::Form OptikStandart::s16s5() { return _getSistemFormu(ozelA6SoruCift(8, 5), 41); }
OptikStandart::Form OptikStandart::s26s5() { return _getSistemFormu(ozelA6SoruCift(13, 5), 42); }
OptikStandart::Form OptikStandart::s30s5() { return _getSistemFormu(ozelA6SoruCift(15, 5), 43); }
OptikStandart::Form OptikStandart::s40s5() { return _getSistemFormu(ozelA6SoruCift(20, 5), 44); }
OptikStandart::Form OptikStandart::s10s4() { return _getSistemFormu(ozelA6SoruCift(5, 4), 45); }
OptikStandart::Form OptikStandart::s16s4() { return _getSistemFormu(ozelA6SoruCift(8, 4), 46); }
OptikStandart::Form OptikStandart::s26s4() { return _getSistemFormu(ozelA6SoruCift(13, 4), 47); }
OptikStandart::Form OptikStandart::s30s4() { return _getSistemFormu(ozelA6SoruCift(15, 4), 48); }
OptikStandart::Form OptikStandart::s40s4() { return _getSistemFormu(ozelA6SoruCift(20, 4), 49); }
OptikStandart::Form OptikStandart::s10s3() { return _getSistemFormu(ozelA6SoruCift(5, 3), 50); }
OptikStandart::Form OptikStandart::s16s3() { return _getSistemFormu(ozelA6SoruCift(8, 3), 51); }
OptikStandart::Form OptikStandart::s26s3() { return _getSistemFormu(ozelA6SoruCift(13, 3), 52); }
OptikStandart::Form OptikStandart::s30s3() { return _getSistemFormu(ozelA6SoruCift(15, 3), 53); }
OptikStandart::Form OptikStandart::s40s3() { return _getSistemFormu(ozelA6SoruCift(20, 3), 54); }
// The arguments are digits, separated and A5, so this is the two-digit separated form on A5 with 2
// × 9 = 18 answers.
OptikStandart::Form OptikStandart::sayA5H2Bos() { return _getSistemFormu(sayisalForm(2, true, true), 55); }
OptikStandart::Form OptikStandart::sayA5H3Bos() { return _getSistemFormu(sayisalForm(3, true, true), 56); }
OptikStandart::Form OptikStandart::sayA5H4Bos() { return _getSistemFormu(sayisalForm(4, true, true), 57); }
OptikStandart::Form OptikStandart::sayA5H5Bos() { return _getSistemFormu(sayisalForm(5, true, true), 58); }
OptikStandart::Form OptikStandart::sayA5H2Bitisik() { return _getSistemFormu(sayisalForm(2, false, true), 59); }
OptikStandart::Form OptikStandart::sayA5H3Bitisik() { return _getSistemFormu(sayisalForm(3, false, true), 60); }
OptikStandart::Form OptikStandart::sayA5H4Bitisik() { return _getSistemFormu(sayisalForm(4, false, true), 61); }
OptikStandart::Form OptikStandart::sayA5H5Bitisik() { return _getSistemFormu(sayisalForm(5, false, true), 62); }
OptikStandart::Form OptikStandart::sayA4H2Bos() { return _getSistemFormu(sayisalForm(2, true, false), 63); }
OptikStandart::Form OptikStandart::sayA4H3Bos() { return _getSistemFormu(sayisalForm(3, true, false), 64); }
OptikStandart::Form OptikStandart::sayA4H4Bos() { return _getSistemFormu(sayisalForm(4, true, false), 65); }
OptikStandart::Form OptikStandart::sayA4H5Bos() { return _getSistemFormu(sayisalForm(5, true, false), 66); }
OptikStandart::Form OptikStandart::sayA4H2Bitisik() { return _getSistemFormu(sayisalForm(2, false, false), 67); }
OptikStandart::Form OptikStandart::sayA4H3Bitisik() { return _getSistemFormu(sayisalForm(3, false, false), 68); }
OptikStandart::Form OptikStandart::sayA4H4Bitisik() { return _getSistemFormu(sayisalForm(4, false, false), 69); }
OptikStandart::Form OptikStandart::sayA4H5Bitisik() { return _getSistemFormu(sayisalForm(5, false, false), 70); }
// Has the last number but stands right after ydt in the catalogue order, an exception that getir
// has to allow for.
OptikStandart::Form OptikStandart::ydtMini() { return _getSistemFormu(trYDT(true), 71); }

namespace {

using KatalogGetir = OptikStandart::Form (*)();

// The catalogue getters in catalogue order: ids 1 to 27, then 71, then 28 to 70.
constexpr KatalogGetir katalogSirasi[] = {
    &OptikStandart::sA7s5, &OptikStandart::sA6s5, &OptikStandart::sA5s5, &OptikStandart::sA4s5, &OptikStandart::gA5s5, &OptikStandart::gA4s5,
    &OptikStandart::sA7s4, &OptikStandart::sA6s4, &OptikStandart::sA5s4, &OptikStandart::sA4s4, &OptikStandart::gA5s4, &OptikStandart::gA4s4,
    &OptikStandart::sA7s3, &OptikStandart::sA6s3, &OptikStandart::sA5s3, &OptikStandart::sA4s3, &OptikStandart::gA5s3, &OptikStandart::gA4s3,
    &OptikStandart::tyt, &OptikStandart::tytTestBazli, &OptikStandart::tytEkSosyal, &OptikStandart::ayt, &OptikStandart::aytTestBazli, &OptikStandart::aytEkSosyal,
    &OptikStandart::lgs, &OptikStandart::lgsMini, &OptikStandart::ydt, &OptikStandart::ydtMini, &OptikStandart::deneme, &OptikStandart::ales,
    &OptikStandart::dgs, &OptikStandart::dgs120, &OptikStandart::kpssGenel, &OptikStandart::kpssEgitim, &OptikStandart::tus, &OptikStandart::kpssOabt,
    &OptikStandart::burslulukIlkogretim, &OptikStandart::burslulukLise, &OptikStandart::burslulukIlkogretimMini, &OptikStandart::burslulukLiseMini, &OptikStandart::s10s5, &OptikStandart::s16s5,
    &OptikStandart::s26s5, &OptikStandart::s30s5, &OptikStandart::s40s5, &OptikStandart::s10s4, &OptikStandart::s16s4, &OptikStandart::s26s4,
    &OptikStandart::s30s4, &OptikStandart::s40s4, &OptikStandart::s10s3, &OptikStandart::s16s3, &OptikStandart::s26s3, &OptikStandart::s30s3,
    &OptikStandart::s40s3, &OptikStandart::sayA5H2Bos, &OptikStandart::sayA5H3Bos, &OptikStandart::sayA5H4Bos, &OptikStandart::sayA5H5Bos, &OptikStandart::sayA5H2Bitisik,
    &OptikStandart::sayA5H3Bitisik, &OptikStandart::sayA5H4Bitisik, &OptikStandart::sayA5H5Bitisik, &OptikStandart::sayA4H2Bos, &OptikStandart::sayA4H3Bos, &OptikStandart::sayA4H4Bos,
    &OptikStandart::sayA4H5Bos, &OptikStandart::sayA4H2Bitisik, &OptikStandart::sayA4H3Bitisik, &OptikStandart::sayA4H4Bitisik, &OptikStandart::sayA4H5Bitisik};

}

// Builds all the forms again on each call, so changes to the returned objects do not reach later
// callers.
std::vector<OptikStandart::Form> OptikStandart::liste()
{
    std::vector<Form> l;
    l.reserve(std::size(katalogSirasi));
    for (KatalogGetir g : katalogSirasi)
        l.push_back(g());
    return l;
}

OptikStandart::Form OptikStandart::getir(int64_t id)
{
    // Ids outside the catalogue give null, including 100 to 104 of the open-ended forms, which
    // come from acikUcluSinavFormu.
    if (id < 1 || id > 71)
        return nullptr;
    // Turns the id into a table position: 27 gives 26, 71 gives 27, and 28 to 70 equal their own
    // position because the entry for 71 pushes them back by one. A change to the table order must
    // be matched here. Only the requested form is built.
    const size_t sira = id <= 27 ? size_t(id - 1) : id == 71 ? 27 : size_t(id);
    return katalogSirasi[sira]();
}
