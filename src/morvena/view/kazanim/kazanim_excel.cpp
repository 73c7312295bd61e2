/*
 * Turns outcomes into a table, a table into a workbook, and sheets back into stored outcomes.
 * Export and import share one column order: number, text, group name. The number column decides on
 * import whether a row is data at all, but its value is not stored. The import keeps lookups by
 * text and by group name in step with its writes, so later rows see what earlier ones added.
 */
#include "morvena/view/kazanim/kazanim_excel.h"

#include "arayuz/ayar/dil/dil_base.h"
#include "arayuz/ayar/dil/dil_genel.h"
#include "arayuz/ayar/genel_ayar.h"
#include "arayuz/io/dokuman/dokuman_data.h"
#include "arayuz/io/dokuman/excel/excel_helper.h"
#include "arayuz/io/dokuman/isolate/isolate_excel.h"
#include "arayuz/io/helper/file_helper.h"
#include "arayuz/io/helper/log_helper.h"
#include "arayuz/widget/rapor/font/font_servis.h"
#include "morvena/core/dil.h"
#include "morvenamodel/model/ders/ders_db_tablo.h"
#include "morvenamodel/veritabani/veritabani.h"

#include <QHash>

#include <cmath>
#include <exception>

namespace KazanimExcel {

std::optional<int64_t> soruNo(const QString& hucre)
{
    const std::optional<double> d = ExcelHelper::sayiDil(hucre);
    // The upper bound keeps the value where a double still holds whole numbers exactly and the
    // cast cannot overflow. So 12 passes, while 0, 2.5 and a NaN, which is unequal to its own
    // floor, give none.
    if (!d || *d < 1 || *d > 1e15 || std::floor(*d) != *d)
        return std::nullopt;
    return int64_t(*d);
}

QCoro::Task<std::optional<DosyaData>> dosyaYaz(TabloData tablo, QString ad)
{
    tablo.isDileGoreDuzenle = false;
    auto f = FontServis::getByteData();
    std::optional<QByteArray> font = co_await f;
    DokumanData::Secenekler s;
    s.tablolar = QList<TabloData>{tablo};
    DokumanData data(DilGenel::inst(), 0, 0, std::move(font), GenelAyar::inst().isRtl(), 1, DokumanTema::koyu(), s);
    // One worker per file, stopped once it has answered.
    auto isci = std::make_shared<IsolateExcel>();
    auto t = isci->getFile(std::move(data));
    const std::optional<QByteArray> bayt = co_await t;
    // Comes after the answer has been awaited and before the result is checked, so the worker is
    // stopped also when it gave no bytes.
    isci->kill();
    if (!bayt)
        co_return std::nullopt;
    co_return DosyaData::fromByteArray(FileHelper::guvenliAd(ad), *bayt, QStringLiteral("xlsx"));
}

TabloData kazanimTablosu(const std::vector<KazanimEntity>& kazanimlar, const std::vector<KazanimGrupEntity>& gruplar,
                         bool bosSablon)
{
    TabloData t;
    t.hizalamalar = {HizalamaType::orta, HizalamaType::sol, HizalamaType::sol};
    t.satirlar << QStringList{DilGenel::inst().no(), Dil::inst().kazanim(), Dil::inst().kazanimGrup()};
    // The template ignores both lists: a header row and kSablonSatir numbered rows.
    if (bosSablon) {
        for (int i = 1; i <= kSablonSatir; ++i)
            t.satirlar << QStringList{DilBase::sayiYaz(i), QString(), QString()};
        return t;
    }
    QHash<int64_t, QString> adlar;
    // Inserting into a QHash replaces an existing value, so the check is what lets the first group
    // with an id win.
    for (const KazanimGrupEntity& g : gruplar)
        if (!adlar.contains(g.a))
            adlar.insert(g.a, g.c);
    int64_t no = 0;
    for (const KazanimEntity& k : kazanimlar)
        // An outcome without group (or whose group is gone) leaves the cell empty, which the
        // import reads as no group again.
        t.satirlar << QStringList{DilBase::sayiYaz(++no), k.c, k.d == 0 ? QString() : adlar.value(k.d)};
    return t;
}

bool iceAktar(const ExcelSayfalar& sayfalar, std::vector<KazanimGrupEntity>& gruplar)
{
    Veritabani& vt = Veritabani::inst();
    const QString grupYok = DilGenel::inst().grupYok();
    bool degisti = false;
    SqliteIslem islem(vt.baglanti());
    // Outcomes by text, the first in table order winning, as the lookup by text finds them.
    QHash<QString, KazanimEntity> kazanimlar;
    for (KazanimEntity& k : vt.kazanim().listele())
        if (!kazanimlar.contains(k.c))
            kazanimlar.insert(k.c, std::move(k));
    QHash<QString, int64_t> grupIdleri;
    for (const KazanimGrupEntity& g : gruplar)
        if (!grupIdleri.contains(g.c))
            grupIdleri.insert(g.c, g.a);

    for (const ExcelSayfa& sayfa : sayfalar) {
        for (const QStringList& satir : sayfa.satirlar) {
            // This also drops the header row, whose first cell is a title and not a number. A row
            // needs two cells; a missing third one means no group.
            if (satir.size() < 2 || !soruNo(satir[0]))
                continue;
            const QString metin = satir[1].trimmed();
            QString grupAd = satir.size() >= 3 ? satir[2].trimmed() : QString();
            // The display text for no group counts as an empty cell, so it does not become a group
            // of that name.
            if (grupAd == grupYok)
                grupAd.clear();
            try {
                int64_t grupId = 0;
                if (!grupAd.isEmpty()) {
                    if (auto i = grupIdleri.constFind(grupAd); i != grupIdleri.constEnd()) {
                        grupId = *i;
                    } else {
                        KazanimGrupEntity g;
                        g.c = grupAd;
                        // A group that could not be added drops the whole row, so its outcome is
                        // not stored without the group the row asked for.
                        if (!vt.kazanimGrup().ekle(g))
                            continue;
                        // The caller's list and the lookup are both extended, so a second row
                        // naming this group finds it instead of adding it twice.
                        gruplar.push_back(g);
                        grupIdleri.insert(g.c, g.a);
                        grupId = g.a;
                        degisti = true;
                    }
                }
                // Checked after the group step on purpose of order: a row with 4, an empty text
                // and a new group name still adds that group.
                if (metin.isEmpty())
                    continue;
                if (auto i = kazanimlar.find(metin); i != kazanimlar.end()) {
                    // An empty group cell leaves the stored group alone; the import can move an
                    // outcome to another group but not take it out of one.
                    if (grupId != 0 && i->d != grupId) {
                        KazanimEntity k = *i;
                        k.d = grupId;
                        // The change is made on a copy and reaches the lookup only once stored, so
                        // later rows compare against what the table holds.
                        if (vt.kazanim().guncelle(k)) {
                            *i = k;
                            degisti = true;
                        }
                    }
                    continue;
                }
                KazanimEntity k;
                k.c = metin;
                k.d = grupId;
                if (vt.kazanim().ekle(k)) {
                    // Makes a repeated text update instead of add: if rows 1 and 2 carry the same
                    // text with groups A and B, the first adds it under A and the second moves it
                    // to B.
                    kazanimlar.insert(k.c, k);
                    degisti = true;
                }
            } catch (const std::exception& e) {
                // This row's write is undone; the rows before and after it stay.
                LogHelper::ekleStatik(QString::fromUtf8(e.what()), QStringLiteral("KazanimListeController->exceldenAl"));
            }
        }
    }
    // One commit after the last sheet covers the rows of every sheet.
    islem.commit();
    return degisti;
}

}
