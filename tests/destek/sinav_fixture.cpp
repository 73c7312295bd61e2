#include "destek/sinav_fixture.h"

#include "morvena/view/cevap/cevap_servis.h"
#include "morvenamodel/model/ders/ders_db_tablo.h"
#include "morvenamodel/model/kagit/kagit_db_tablo.h"
#include "morvenamodel/model/ogrenci/ogrenci_db_tablo.h"
#include "morvenamodel/model/okul/okul_db_tablo.h"
#include "morvenamodel/model/optik_form/optik_form_db_tablo.h"
#include "morvenamodel/model/sinav/sinav_db_tablo.h"
#include "morvenamodel/veritabani/veritabani.h"

#include <qcoro/qcorotask.h>

#include <QStringList>

#include <stdexcept>

namespace {

struct SinavFixtureKagit {
    const char* sinif;
    int64_t numara;
    const char* ad;
    int mat[3];
    int tr[3];
};

const SinavFixtureKagit sinavFixtureKagitlar[] = {
    {"9-A", 1204, "Avşerül Rovaka", {5, 4, 1}, {5, 0, 0}},
    {"9-A", 912, "Cavrelk Dimorvu", {6, 0, 4}, {4, 1, 0}},
    {"9-A", 305, "Dovizrav Ekvürop", {8, 0, 2}, {3, 2, 0}},
    {"10-A", 1010, "Elovrut Şuvirağpu", {3, 6, 1}, {2, 2, 1}},
    {"10-A", 202, "Zuvrep Çorivvot", {1, 8, 1}, {0, 5, 0}},
    {nullptr, 707, "Övarbun Yıvdıztop", {10, 0, 0}, {0, 0, 5}},
};

// Correct answers are A ("0"), wrong ones B ("1"), blanks "-1".
QString sinavFixtureCevaplar(const int (&s)[3])
{
    QStringList l;
    for (int i = 0; i < s[0]; ++i)
        l << QStringLiteral("0");
    for (int i = 0; i < s[1]; ++i)
        l << QStringLiteral("1");
    for (int i = 0; i < s[2]; ++i)
        l << QStringLiteral("-1");
    return l.join(',');
}

OptikFormAlanEntity sinavFixtureAlan(int64_t ders, int64_t soru, int64_t ilk)
{
    OptikFormAlanEntity a;
    a.m = 5;
    a.d = ders;
    a.e = 1;
    a.f = soru;
    a.n = ilk;
    a.h = QStringLiteral("ABCDE");
    return a;
}

void sinavFixtureGerekli(bool kosul, const char* ne)
{
    if (!kosul)
        throw std::runtime_error(ne);
}

}

SinavFixture SinavFixture::deneme1()
{
    Veritabani& db = Veritabani::inst();
    SinavFixture f;
    OkulEntity okul;
    okul.c = QStringLiteral("Rovak Lisesi");
    sinavFixtureGerekli(db.okul().ekle(okul), "school");
    f.okulId = okul.a;

    DersEntity mat;
    mat.c = QStringLiteral("Matematik");
    sinavFixtureGerekli(db.ders().ekle(mat), "course");
    DersEntity tr;
    tr.c = QStringLiteral("Türkçe");
    sinavFixtureGerekli(db.ders().ekle(tr), "course");
    f.matematikId = mat.a;
    f.turkceId = tr.a;

    OptikFormEntity form;
    form.c = QStringLiteral("Ders Formu");
    form.f = 2;
    form.alanlar = {sinavFixtureAlan(mat.a, 10, 1), sinavFixtureAlan(tr.a, 5, 1)};
    sinavFixtureGerekli(db.optikForm().ekle(form), "form");
    f.formId = form.a;

    f.sinav = std::make_shared<SinavEntity>();
    f.sinav->c = QStringLiteral("Deneme 1");
    f.sinav->d = okul.a;
    f.sinav->e = form.a;
    f.sinav->g = 4;
    sinavFixtureGerekli(db.sinav().ekle(*f.sinav), "exam");

    auto cevap = std::make_shared<CevapServis>();
    sinavFixtureGerekli(QCoro::waitFor(cevap->setSinav(f.sinav, true)), "answer key");
    for (const auto& a : cevap->getCevapAnahtari(mat.a, 0)) {
        a->h = 2;
        a->k = 10;
        sinavFixtureGerekli(QCoro::waitFor(cevap->cevapKaydet(a)), "key entry");
    }
    for (const auto& a : cevap->getCevapAnahtari(tr.a, 0)) {
        a->h = 2;
        a->k = 4;
        sinavFixtureGerekli(QCoro::waitFor(cevap->cevapKaydet(a)), "key entry");
    }

    for (const SinavFixtureKagit& k : sinavFixtureKagitlar) {
        OgrenciEntity o;
        o.c = okul.a;
        o.d = QString::fromUtf8(k.ad);
        o.e = k.numara;
        if (k.sinif)
            o.f = QString::fromUtf8(k.sinif);
        sinavFixtureGerekli(db.ogrenci().ekle(o), "student");

        KagitEntity p;
        p.c = f.sinav->a;
        p.d = o.d;
        p.e = o.f;
        p.f = QString::number(k.numara);
        p.k = form.a;
        SonucEntity sm;
        sm.c = f.sinav->a;
        sm.e = mat.a;
        sm.f = sinavFixtureCevaplar(k.mat);
        SonucEntity st;
        st.c = f.sinav->a;
        st.e = tr.a;
        st.f = sinavFixtureCevaplar(k.tr);
        p.sonuclar = {sm, st};
        sinavFixtureGerekli(db.kagit().ekle(p), "paper");
    }
    sinavFixtureGerekli(QCoro::waitFor(cevap->kagitlariDegerlendir()), "scoring");
    return f;
}

SinavFixture SinavFixture::ucDersliKalabalik()
{
    Veritabani& db = Veritabani::inst();
    SinavFixture f;
    OkulEntity okul;
    okul.c = QStringLiteral("Kalabalık Lise");
    sinavFixtureGerekli(db.okul().ekle(okul), "school");
    f.okulId = okul.a;

    const char* adlar[] = {"Matematik", "Türkçe", "Fen Bilimleri"};
    const int64_t sorular[] = {40, 40, 20};
    int64_t dersler[3] = {0, 0, 0};
    for (int i = 0; i < 3; ++i) {
        DersEntity d;
        d.c = QString::fromUtf8(adlar[i]);
        sinavFixtureGerekli(db.ders().ekle(d), "course");
        dersler[i] = d.a;
    }
    f.matematikId = dersler[0];
    f.turkceId = dersler[1];

    OptikFormEntity form;
    form.c = QStringLiteral("Üç Ders Formu");
    form.f = 2;
    for (int i = 0; i < 3; ++i)
        form.alanlar.push_back(sinavFixtureAlan(dersler[i], sorular[i], 1));
    sinavFixtureGerekli(db.optikForm().ekle(form), "form");
    f.formId = form.a;

    f.sinav = std::make_shared<SinavEntity>();
    f.sinav->c = QStringLiteral("Deneme 3");
    f.sinav->d = okul.a;
    f.sinav->e = form.a;
    f.sinav->g = 4;
    sinavFixtureGerekli(db.sinav().ekle(*f.sinav), "exam");

    auto cevap = std::make_shared<CevapServis>();
    sinavFixtureGerekli(QCoro::waitFor(cevap->setSinav(f.sinav, true)), "answer key");
    for (int64_t ders : dersler)
        for (const auto& a : cevap->getCevapAnahtari(ders, 0)) {
            a->h = 2;
            a->k = 1;
            sinavFixtureGerekli(QCoro::waitFor(cevap->cevapKaydet(a)), "key entry");
        }

    for (int i = 1; i <= 30; ++i) {
        OgrenciEntity o;
        o.c = okul.a;
        o.d = QStringLiteral("Ad%1 Soyadoğlu").arg(i);
        o.e = 2000 + i;
        o.f = QStringLiteral("11-A");
        sinavFixtureGerekli(db.ogrenci().ekle(o), "student");

        const int mat = 10 + i;
        const int fen = i % 21;
        const int sayilar[3][3] = {{mat, (40 - mat) / 2, 40 - mat - (40 - mat) / 2},
                                   {40 - i, i / 2, i - i / 2},
                                   {fen, 20 - fen, 0}};
        KagitEntity p;
        p.c = f.sinav->a;
        p.d = o.d;
        p.e = o.f;
        p.f = QString::number(o.e);
        p.k = form.a;
        for (int d = 0; d < 3; ++d) {
            SonucEntity s;
            s.c = f.sinav->a;
            s.e = dersler[d];
            s.f = sinavFixtureCevaplar(sayilar[d]);
            p.sonuclar.push_back(s);
        }
        sinavFixtureGerekli(db.kagit().ekle(p), "paper");
    }
    sinavFixtureGerekli(QCoro::waitFor(cevap->kagitlariDegerlendir()), "scoring");
    return f;
}
