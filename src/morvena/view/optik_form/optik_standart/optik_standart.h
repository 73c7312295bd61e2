#pragma once

#include "morvenamodel/model/optik_form/optik_form_entity.h"

#include <qcoro/qcorotask.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

// The built-in optical forms: the 71 catalogue forms (ids 1 to 71) and the open-ended exam forms
// (ids 100 to 104, built on request, never installed). Every call builds new forms in the
// language of that moment; the caller owns them.
class OptikStandart {
public:
    using Form = std::shared_ptr<OptikFormEntity>;

    // The 71 forms in catalogue order.
    static std::vector<Form> liste();
    // The catalogue form of an id (1 to 71), or nothing.
    static Form getir(int64_t id);

    // Installers: each asks which forms to install, then installs them with the courses and
    // patterns they need and files them in the standard folders. Only the national-exam installer
    // catches errors; the others let them reach the caller.
    static QCoro::Task<void> init();
    static QCoro::Task<void> standartOlustur(bool isEsitle = false);
    static QCoro::Task<void> osymformlariOlustur();
    static QCoro::Task<void> sayisalOlustur();
    // True when at least one row was chosen and handled.
    static QCoro::Task<bool> ozelSorulu(int soruSayisi);
    static QCoro::Task<bool> burslulukFormlariniOlustur();
    // The standard set, asked for, while no form is stored or installed.
    static QCoro::Task<void> ilkYuklemeFormlariniOlustur();
    // The form with the system flag and the id.
    static Form _getSistemFormu(Form form, int64_t id);

    // One getter per catalogue form, by id.
    static Form sA7s5();  // 1
    static Form sA6s5();  // 2
    static Form sA5s5();  // 3
    static Form sA4s5();  // 4
    static Form gA5s5();  // 5
    static Form gA4s5();  // 6
    static Form sA7s4();  // 7
    static Form sA6s4();  // 8
    static Form sA5s4();  // 9
    static Form sA4s4();  // 10
    static Form gA5s4();  // 11
    static Form gA4s4();  // 12
    static Form sA7s3();  // 13
    static Form sA6s3();  // 14
    static Form sA5s3();  // 15
    static Form sA4s3();  // 16
    static Form gA5s3();  // 17
    static Form gA4s3();  // 18
    static Form tyt();  // 19
    static Form tytTestBazli();  // 20
    static Form tytEkSosyal();  // 21
    static Form ayt();  // 22
    static Form aytTestBazli();  // 23
    static Form aytEkSosyal();  // 24
    static Form lgs();  // 25
    static Form lgsMini();  // 26
    static Form ydt();  // 27
    static Form deneme();  // 28
    static Form ales();  // 29
    static Form dgs();  // 30
    static Form dgs120();  // 31
    static Form kpssGenel();  // 32
    static Form kpssEgitim();  // 33
    static Form tus();  // 34
    static Form kpssOabt();  // 35
    static Form burslulukIlkogretim();  // 36
    static Form burslulukLise();  // 37
    static Form burslulukIlkogretimMini();  // 38
    static Form burslulukLiseMini();  // 39
    static Form s10s5();  // 40
    static Form s16s5();  // 41
    static Form s26s5();  // 42
    static Form s30s5();  // 43
    static Form s40s5();  // 44
    static Form s10s4();  // 45
    static Form s16s4();  // 46
    static Form s26s4();  // 47
    static Form s30s4();  // 48
    static Form s40s4();  // 49
    static Form s10s3();  // 50
    static Form s16s3();  // 51
    static Form s26s3();  // 52
    static Form s30s3();  // 53
    static Form s40s3();  // 54
    static Form sayA5H2Bos();  // 55
    static Form sayA5H3Bos();  // 56
    static Form sayA5H4Bos();  // 57
    static Form sayA5H5Bos();  // 58
    static Form sayA5H2Bitisik();  // 59
    static Form sayA5H3Bitisik();  // 60
    static Form sayA5H4Bitisik();  // 61
    static Form sayA5H5Bitisik();  // 62
    static Form sayA4H2Bos();  // 63
    static Form sayA4H3Bos();  // 64
    static Form sayA4H4Bos();  // 65
    static Form sayA4H5Bos();  // 66
    static Form sayA4H2Bitisik();  // 67
    static Form sayA4H3Bitisik();  // 68
    static Form sayA4H4Bitisik();  // 69
    static Form sayA4H5Bitisik();  // 70
    static Form ydtMini();  // 71

    // General forms for 3, 4 or 5 options, without id.
    static Form standartA7(int secenek);
    static Form standartA6(int secenek);
    static Form standartA5(int secenek);
    static Form standartA4(int secenek);
    static Form gelismisA5(int secenek);
    static Form gelismisA4(int secenek);

    // National-exam forms, without id.
    static Form trTYT();
    static Form trTYTTestBazli();
    static Form trTYTEkSosyal();
    static Form trAYT();
    static Form trAYTTestBazli();
    static Form trAYTEkSosyal();
    static Form trLGS();
    static Form trLGSMini();
    static Form trYDT(bool isMini = false);
    static Form yabanciDeneme();
    static Form trAles();
    static Form trDGS();
    static Form trDGS120();
    static Form trKpssGenel();
    static Form trKpssEgitim();
    static Form trTus();
    static Form trKpssOABT();
    static Form trBursluluk(bool ilkogretim);
    static Form trBurslulukMini(bool ilkogretim);

    // Two blocks of rows questions on A6, without id.
    static Form ozelA6SoruCift(int satir, int secenek);
    // Numeric answers of 2 to 5 digits, without id.
    static Form sayisalForm(int hane, bool ayrik, bool a5);
    // The open-ended exam form of id 100 to 104; nothing for any other id or none.
    static Form acikUcluSinavFormu(std::optional<int64_t> id);
    // The open-ended form for an exam whose largest question points are these.
    static int64_t getAcikUcluSinavOptikFormId(int64_t enBuyukPuan);
};
