#pragma once

#include "arayuz/ayar/genel_ayar.h"
#include "arayuz/io/dokuman/excel/excel_helper.h"
#include "arayuz/io/kutu/genel_hive_servis.h"
#include "morvena/core/dil.h"
#include "arayuz/io/dokuman/excel/excel_okuyucu.h"
#include "arayuz/io/helper/dosya_data.h"
#include "arayuz/widget/ayar/ayar_widgetlari.h"
#include "arayuz/widget/ayar/rapor/rapor_ayar_widgetlari.h"
#include "arayuz/widget/dosya/dosya_controller.h"
#include "arayuz/widget/kok/uygulama_koku.h"
#include "arayuz/widget/rapor/ayar/rapor_ayar_controller.h"
#include "arayuz/widget/rapor/ayar/rapor_ayar_ekran.h"
#include "arayuz/widget/rapor/base/rapor_controller.h"
#include "arayuz/widget/rapor/tablo/tablo_data.h"
#include "arayuz/widget/rapor/view/rapor_ekran.h"
#include "morvena/view/rapor/sinav/sinav_rapor_controller_argument.h"
#include "morvena/view/rapor/sinav/sinav_rapor_ekran.h"

#include "destek/ekran_test_ortami.h"
#include "dokuman_test_arac.h"
#include "destek/gercek_pencere.h"

#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include <functional>
#include <memory>

#include <gtest/gtest.h>

// What the exam report tests share: opening a menu entry in the window and writing the files
// the way a teacher does, through the report screen's save button and the file settings screen.
namespace sinav_rapor_test {

// A language saved as the user's choice and its catalogues loaded, its digits and direction
// applied, so that the files hold the texts a teacher of that language reads.
inline void dilYukle(const QString& kod)
{
    GenelHiveServis::_dilAyar().clear();
    GenelHiveServis::_dilAyar().add(DilAyar(kod));
    GenelAyar::inst().dil = &Dil::inst();
    QCoro::waitFor(GenelAyar::inst().dilCevirileriniYukle(DilAyar(kod), false));
    GenelAyar::inst().isLatinRakamGuncelle();
}

// The Turkish catalogues, as above.
inline void turkceYukle() { dilYukle(QStringLiteral("tr")); }

// The entry's report screen over the menu on top, once its tables are filled.
inline RaporEkran* girisAc(EkranTestOrtami& ortam, int no)
{
    auto* menu = qobject_cast<SinavRaporEkran*>(ortam.nav.mevcut());
    if (!menu)
        return nullptr;
    auto* d = menu->findChild<QPushButton*>(QStringLiteral("giris_%1").arg(no));
    if (!d)
        return nullptr;
    QTest::mouseClick(d, Qt::LeftButton);
    auto* e = qobject_cast<RaporEkran*>(ortam.nav.mevcut());
    if (!e || !QTest::qWaitFor([&] {
            const auto& r = e->c()->rapor;
            return r && !e->c()->yukleniyor() && (!r->tablolar.liste().empty() || !r->ozelWidgetlar.liste().empty());
        }))
        return nullptr;
    return e;
}

// The per-exam report menu of the exam in a root window of the program, shown and active, once
// its working set is loaded; `penceredenCik` closes it.
inline SinavRaporEkran* menuPencereAc(EkranTestOrtami& ortam, UygulamaKoku& kok, const std::shared_ptr<SinavEntity>& sinav)
{
    if (!pencereyeAl(ortam, kok, QSize(1000, 800)))
        ADD_FAILURE() << "the window never became active";
    SinavRaporEkran::kaydet();
    ortam.bosEkranAc();
    ortam.nav.push(SinavRaporEkran::rota, SinavRaporControllerArgument{sinav});
    auto* menu = qobject_cast<SinavRaporEkran*>(ortam.nav.mevcut());
    if (!menu || !QTest::qWaitFor([&] { return !menu->c()->kagitServis->kagitlar.empty() && !menu->c()->yukleniyor(); }))
        return nullptr;
    return menu;
}

// Save on the report screen, the four table kinds switched on and the chart document and the
// archive off by their rows on the settings screen, confirmed: the files the file list screen opens with. The file list screen is left on top.
// With `sadecePdf` only the PDF is switched on, for reports that write no other kind.
inline QList<DosyaData> ayarEkranindanKaydet(EkranTestOrtami& ortam, RaporEkran* e, bool sadecePdf = false)
{
    auto* kaydet = e->findChild<QToolButton*>(QStringLiteral("kaydet"));
    if (!kaydet) {
        ADD_FAILURE() << "no save button";
        return {};
    }
    QTest::mouseClick(kaydet, Qt::LeftButton);
    RaporAyarEkran* a = nullptr;
    if (!QTest::qWaitFor([&] {
            a = qobject_cast<RaporAyarEkran*>(ortam.nav.mevcut());
            return a && a->c()->isYuklendi();
        })) {
        ADD_FAILURE() << "no settings screen";
        return {};
    }
    auto ayarla = [&](SwitchAyarWidget* w, bool deger) {
        // A kind the report does not offer has no row: that is the same as off.
        if (!w && !deger)
            return;
        if (!w) {
            ADD_FAILURE() << "a file kind row is missing";
            return;
        }
        if (w->deger() != deger) {
            QTest::mouseClick(w->findChild<AnahtarDugme*>(), Qt::LeftButton);
            QTest::qWaitFor([&] { return w->deger() == deger; });
        }
        EXPECT_EQ(w->deger(), deger);
    };
    // The row classes carry no meta-object of their own: told apart by their C++ type.
    auto satir = [&]<class T>(T*) -> SwitchAyarWidget* {
        for (SwitchAyarWidget* w : a->findChildren<SwitchAyarWidget*>())
            if (dynamic_cast<T*>(w))
                return w;
        return nullptr;
    };
    ayarla(satir((PdfWidget*)nullptr), true);
    ayarla(satir((TextWidget*)nullptr), !sadecePdf);
    ayarla(satir((CsvWidget*)nullptr), !sadecePdf);
    ayarla(satir((ExcelWidget*)nullptr), !sadecePdf);
    // One file per kind, not packed.
    ayarla(satir((GrafikWidget*)nullptr), false);
    ayarla(satir((ZipWidget*)nullptr), false);
    QTest::mouseClick(a->findChild<QPushButton*>(QStringLiteral("tamam")), Qt::LeftButton);
    DosyaEkran* d = nullptr;
    if (!QTest::qWaitFor([&] {
            d = qobject_cast<DosyaEkran*>(ortam.nav.mevcut());
            return d && !d->c()->dosyalar.empty();
        }, 30000)) {
        ADD_FAILURE() << "no file list";
        return {};
    }
    QList<DosyaData> l;
    for (const auto& o : d->c()->dosyalar)
        l << *o;
    return l;
}

// The file of that extension among the written ones.
inline QByteArray dosya(const QList<DosyaData>& l, const QString& uzanti);

// Entry `no` of the exam's report menu opened in a root window of the program and saved the way a
// teacher does (only the PDF with `sadecePdf`); `hazirla` may look at the report screen or change
// its report first. The PDF written, empty when there was none.
inline QByteArray menudenPdfKaydet(const std::shared_ptr<SinavEntity>& sinav, int no, bool sadecePdf = false,
                                   const std::function<void(RaporEkran*)>& hazirla = {})
{
    // The window outlives the screens, which close with `ortam`.
    UygulamaKoku kok;
    EkranTestOrtami ortam;
    QByteArray pdf;
    if (!menuPencereAc(ortam, kok, sinav)) {
        ADD_FAILURE() << "no report menu";
        return pdf;
    }
    if (RaporEkran* e = girisAc(ortam, no)) {
        EXPECT_TRUE(e->isVisible());
        if (hazirla)
            hazirla(e);
        pdf = dosya(ayarEkranindanKaydet(ortam, e, sadecePdf), QStringLiteral("pdf"));
    } else {
        ADD_FAILURE() << "entry " << no << " did not open";
    }
    penceredenCik(ortam);
    return pdf;
}

// The file of that extension among the written ones.
inline QByteArray dosya(const QList<DosyaData>& l, const QString& uzanti)
{
    for (const DosyaData& d : l)
        if (d.uzanti == uzanti && d.bytes)
            return *d.bytes;
    ADD_FAILURE() << "no ." << uzanti.toStdString() << " file";
    return {};
}

// Each table on its own sheet: the rows from the second row on, the summary two rows below them
// at the right edge; numbers compare as numbers (the workbook stores them as such). Every text
// shows whole.
inline void kitapTablolaraEsit(const QByteArray& xlsx, const std::vector<TabloData>& tablolar)
{
    const auto okunan = ExcelOkuyucu::oku(xlsx, 0);
    ASSERT_TRUE(okunan.sayfalar) << okunan.hata.toStdString();
    ASSERT_EQ(size_t(okunan.sayfalar->size()), tablolar.size());
    auto ayni = [](const QString& beklenen, const QString& hucre) {
        if (const auto s = ExcelHelper::sayi(beklenen))
            return ExcelHelper::sayi(hucre) == s;
        return hucre == beklenen;
    };
    for (size_t i = 0; i < tablolar.size(); ++i) {
        const TabloData& t = tablolar[i];
        const QList<QStringList>& s = (*okunan.sayfalar)[qsizetype(i)].satirlar;
        const int sutun = int(t.hizalamalar.size());
        const int ozetSutun = std::max(0, sutun - int(t.ozetHizalamalar.size()));
        auto hucre = [&](int r, int c) { return r < s.size() && c < s[r].size() ? s[r][c] : QString(); };
        for (int r = 0; r < t.satirlar.size(); ++r)
            for (int c = 0; c < t.satirlar[r].size(); ++c)
                EXPECT_TRUE(ayni(t.satirlar[r][c], hucre(r + 1, c)))
                    << "sheet " << i << " row " << r << " column " << c << ": " << hucre(r + 1, c).toStdString()
                    << " for " << t.satirlar[r][c].toStdString();
        const int ozetBas = int(t.satirlar.size()) + 3;
        for (int r = 0; r < t.ozetSatirlar.size(); ++r)
            for (int c = 0; c < t.ozetSatirlar[r].size(); ++c)
                EXPECT_TRUE(ayni(t.ozetSatirlar[r][c], hucre(ozetBas + r, ozetSutun + c)))
                    << "sheet " << i << " summary " << r << " column " << c << ": "
                    << hucre(ozetBas + r, ozetSutun + c).toStdString() << " for " << t.ozetSatirlar[r][c].toStdString();
        EXPECT_EQ(xlsxKesilenMetinler(xlsx, int(i) + 1).join(QLatin1Char('\n')).toStdString(), "") << "sheet " << i;
    }
}

// The texts stand in this order in the document's text, each after the one before.
inline void sirayla(const QString& metin, const QStringList& parcalar)
{
    qsizetype konum = 0;
    for (const QString& p : parcalar) {
        const qsizetype bulunan = metin.indexOf(p, konum);
        ASSERT_GE(bulunan, 0) << p.toStdString() << " missing or out of order in\n" << metin.toStdString();
        konum = bulunan + p.size();
    }
}

}
