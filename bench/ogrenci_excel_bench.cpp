// The student spreadsheet import: 3,000 rows into a school of 3,000 students (half of them matched,
// the other half new) read and saved by the student list, against reading the same workbook alone
// plus bare prepared-statement updates and inserts of the same rows. Each run is rolled back.
#include "arayuz/io/dokuman/excel/excel_okuyucu.h"
#include "arayuz/io/helper/dosya_data.h"
#include "arayuz/io/helper/uniq_id_helper.h"
#include "arayuz/motor/dialog_sunucu.h"
#include "morvena/view/ogrenci/ogrenci_ayar.h"
#include "morvena/view/ogrenci/ogrenci_excel.h"
#include "morvena/view/ogrenci/ogrenci_liste_controller.h"
#include "morvenamodel/model/ogrenci/ogrenci_db_tablo.h"
#include "morvenamodel/model/okul/okul_db_tablo.h"
#include "morvenamodel/veritabani/veritabani.h"

#include "destek/ekran_test_ortami.h"
#include "destek/test_ayar_ortami.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <qcoro/qcorotask.h>
#include <sqlite3.h>

namespace {

// This is both the number of stored students and the number of rows in the file, which is why
// adding it to an index below gives a student that is not stored yet.
constexpr int kOgrExcelBenchAdet = 3000;

struct OgrenciExcelOrtam {
    OgrenciExcelOrtam()
    {
        Veritabani::setVeritabaniKlasoru(klasor.path());
        UniqIdHelper::setCihazNoKaynagi([] { return int64_t(7); });
        Veritabani::inst().init();
        ogrenci::Ayar().setSinifAdiUzunlukKontrolEt(1);
        Veritabani& vt = Veritabani::inst();
        okul.c = QStringLiteral("Okul");
        vt.okul().ekle(okul, false);
        std::vector<OgrenciEntity> kayitli;
        for (int i = 0; i < kOgrExcelBenchAdet; ++i) {
            OgrenciEntity s;
            s.c = okul.a;
            s.e = i + 1;
            s.d = QStringLiteral("Öğrenci %1").arg(i);
            s.f = QStringLiteral("%1-A").arg(9 + i % 4);
            kayitli.push_back(std::move(s));
        }
        vt.ogrenci().ekleToplu(kayitli);
        // The file: every second stored student again, then new ones.
        OgrenciExcel e;
        // The file's students are added to a copy, so okul keeps only the stored school and its id
        // for the benchmarks.
        OkulEntity dosyadaki = okul.getKopya();
        for (int i = 0; i < kOgrExcelBenchAdet; ++i) {
            OgrenciEntity s;
            // Even rows repeat a stored student and odd rows are new: i = 0 gives number 1, i = 1
            // gives 3002, i = 2 gives 3. The name follows the same rule, so number and name agree
            // for the matched rows.
            s.e = i % 2 == 0 ? i + 1 : kOgrExcelBenchAdet + i + 1;
            s.d = QStringLiteral("Öğrenci %1").arg(i % 2 == 0 ? i : kOgrExcelBenchAdet + i);
            // The stored students are in an A class and have no phone. The B class and the phone
            // make every matched row a real change.
            s.f = QStringLiteral("%1-B").arg(9 + i % 4);
            s.g = QStringLiteral("5551234567");
            dosyadaki.ogrenciler.push_back(std::move(s));
        }
        e.okullar.push_back(std::move(dosyadaki));
        auto t = e.workbooklar();
        // value(0) takes the first workbook; a Qt list returns a default-constructed value if it
        // is empty.
        dosya = QCoro::waitFor(t).value(0);
        ekran.bosEkranAc();
        // The dialog is taken only after bosEkranAc() has opened the screen.
        dialog = ekran.dialog;
    }
    ~OgrenciExcelOrtam() { Veritabani::inst().kapat(); }
    TestAyarOrtami ayar;
    QTemporaryDir klasor;
    OkulEntity okul;
    DosyaData dosya;
    EkranTestOrtami ekran;
    std::shared_ptr<SenaryoDialogSunucu> dialog;
};

void BM_OgrenciExcelIceAktar(benchmark::State& state)
{
    OgrenciExcelOrtam ortam;
    OgrenciListeController c;
    auto okul = std::make_shared<OkulEntity>(ortam.okul.getKopya());
    for (auto _ : state) {
        // The transaction is opened anew in each iteration and rolled back at its end. Otherwise
        // the second run would find the 1,500 new students already stored and would measure
        // different work.
        SqliteIslem geriAlinacak(Veritabani::inst().baglanti());
        const OgrenciExcel::Okuma okuma = OgrenciExcel::oku({ortam.dosya}, false);
        // The answer has to be given before the save starts, because waitFor() returns only when
        // the save has ended. It is given again in every iteration.
        ortam.dialog->olumsuzBas();  // keep the students missing from the file
        auto t = c._ogrencileriKaydet(okuma.satirlar, okul);
        benchmark::DoNotOptimize(QCoro::waitFor(t));
        // The rollback belongs to the benchmark and not to the import, so the clock is stopped for
        // it.
        state.PauseTiming();
        geriAlinacak.geriAl();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_OgrenciExcelIceAktar)->Unit(benchmark::kMillisecond)->Iterations(5);

// The floor: the reader alone and the same updates and inserts through bare prepared statements.
void BM_OkuyucuVeHazirIfadeler(benchmark::State& state)
{
    OgrenciExcelOrtam ortam;
    const std::vector<OgrenciEntity> kayitli = Veritabani::inst().ogrenci().listeleFromOkul(ortam.okul.a);
    sqlite3* db = Veritabani::inst().baglanti().ham();
    for (auto _ : state) {
        SqliteIslem geriAlinacak(Veritabani::inst().baglanti());
        const auto s = ExcelOkuyucu::oku(*ortam.dosya.bytes, 1);
        sqlite3_stmt* guncelle = nullptr;
        sqlite3_stmt* ekle = nullptr;
        sqlite3_prepare_v2(db, "UPDATE f SET d=?, e=?, f=?, g=? WHERE a=?", -1, &guncelle, nullptr);
        sqlite3_prepare_v2(db, "INSERT INTO f (a, b, c, d, e, f, g, m, n, o) VALUES (?, 0, ?, ?, ?, ?, ?, '', 0, 0)", -1,
                           &ekle, nullptr);
        // The counter is raised before use, so the first new id is 900000001. It can start again
        // in every iteration because the rollback has removed the earlier rows.
        int64_t yeniId = 900000000;
        const auto& satirlar = s.sayfalar->front().satirlar;
        // Row 0 of the sheet is skipped, so sheet row i holds student i - 1 of the file.
        for (qsizetype i = 1; i < satirlar.size(); ++i) {
            const QStringList& r = satirlar[i];
            const QByteArray ad = r[3].toUtf8(), sinif = r[1].toUtf8(), tel = r[4].toUtf8();
            const int64_t no = r[2].toLongLong();
            // This follows the way the file was built: rows 1, 3, 5 hold stored students and are
            // updated, rows 2, 4, 6 hold new ones and are inserted.
            sqlite3_stmt* st = (i - 1) % 2 == 0 ? guncelle : ekle;
            if (st == guncelle) {
                // SQLITE_TRANSIENT makes SQLite copy the text, so the byte arrays may go away at
                // the end of the round.
                sqlite3_bind_text(st, 1, ad.constData(), int(ad.size()), SQLITE_TRANSIENT);
                sqlite3_bind_int64(st, 2, no);
                sqlite3_bind_text(st, 3, sinif.constData(), int(sinif.size()), SQLITE_TRANSIENT);
                sqlite3_bind_text(st, 4, tel.constData(), int(tel.size()), SQLITE_TRANSIENT);
                // The stored student is found by position and not by number: sheet row 3 updates
                // the entry at index 2.
                sqlite3_bind_int64(st, 5, kayitli[size_t(i - 1)].a);
            } else {
                sqlite3_bind_int64(st, 1, ++yeniId);
                sqlite3_bind_int64(st, 2, ortam.okul.a);
                sqlite3_bind_text(st, 3, ad.constData(), int(ad.size()), SQLITE_TRANSIENT);
                sqlite3_bind_int64(st, 4, no);
                sqlite3_bind_text(st, 5, sinif.constData(), int(sinif.size()), SQLITE_TRANSIENT);
                sqlite3_bind_text(st, 6, tel.constData(), int(tel.size()), SQLITE_TRANSIENT);
            }
            sqlite3_step(st);
            // A statement has to be reset before it can be bound again. The old bindings survive
            // the reset, but each round overwrites all of them.
            sqlite3_reset(st);
        }
        sqlite3_finalize(guncelle);
        sqlite3_finalize(ekle);
        state.PauseTiming();
        geriAlinacak.geriAl();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_OkuyucuVeHazirIfadeler)->Unit(benchmark::kMillisecond)->Iterations(5);

}
