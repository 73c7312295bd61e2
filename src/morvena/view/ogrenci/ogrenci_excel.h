#pragma once

#include "arayuz/io/helper/dosya_data.h"
#include "arayuz/widget/rapor/tablo/tablo_data.h"
#include "morvenamodel/model/ogrenci/ogrenci_entity.h"
#include "morvenamodel/model/okul/okul_entity.h"
#include "morvenamodel/model/tyt_net/tyt_net_entity.h"

#include <qcoro/qcorotask.h>

#include <QList>
#include <QSet>
#include <QString>

#include <optional>
#include <vector>

// One imported row: the student (not stored yet) and, when the row had the net columns, the nets.
struct OgrenciAktarimData {
    OgrenciEntity ogrenci;
    std::optional<TytNetEntity> tytNet;
};

// Students to and from xlsx workbooks: one workbook per school, one sheet per class, columns A to H
// (A running number, B class, C number, D name, E-G phones, H e-mail) and in trial-defaults mode I to
// M (diploma score and the four TYT nets).
class OgrenciExcel {
public:
    // One class of a school with its students.
    struct SinifData {
        QString ad;
        std::vector<OgrenciEntity> ogrenciler;
    };
    // The outcome of reading picked files: the rows, or what stopped the reading, and the rows
    // left out, each as "sheet, row n: why".
    struct Okuma {
        QList<OgrenciAktarimData> satirlar;
        // Why reading failed: for the log, and for the user in the interface language.
        QString hata;
        QStringList atlananlar;
        QString mesaj;
    };

    bool isDenemeVarsayilanlari = false;
    // Schools with their students loaded, in list order.
    std::vector<OkulEntity> okullar;
    // Stored net records of the listed students.
    std::vector<TytNetEntity> tytNetler;

    // Asks, lets the user pick files and reads them. Nothing when the user cancelled, picked no file,
    // or a file could not be read or mapped (a dialog names the file and what to do). Rows left out are
    // listed to the user, with the reason, before the rows go on.
    QCoro::Task<std::optional<QList<OgrenciAktarimData>>> exceldenAl() const;
    // The column titles a header row is known by: the interface language's (as the template
    // writes them, shown when none is found) and every shipped language's, compared as keys.
    struct SutunAdlari {
        QStringList gosterilen;
        QSet<QString> tumu;
        QSet<QString> adSoyad;
        // A header holds the name title and at least one more of the list's titles.
        bool baslikMi(const QStringList& satir) const;
    };
    static SutunAdlari sutunAdlari();
    // Blanks and letter case left out; Turkish dotless and dotted i meet as one letter.
    static QString sutunAdiAnahtari(const QString& metin);

    // Reads the files in order; the first unreadable file or unmappable sheet ends it with an error
    // and no rows. A sheet's header is its first row that holds the list's column titles (title rows
    // above it are passed over); a sheet with text but no such row, or with cells merged across
    // columns below its header, is refused. A row with data but no name is left out.
    static Okuma oku(const QList<DosyaData>& dosyalar, bool isRtl);
    // The most left-out rows the message lists; the rest are summed up as "…".
    static constexpr int enFazlaAtlananSatir = 20;

    // Writes one workbook per school and opens the file list; false when nothing was written.
    QCoro::Task<bool> exceleAktar() const;
    // Writes the 1,000-row blank template and opens the file list; false on failure.
    QCoro::Task<bool> excelBosSablonOlustur() const;
    // The workbooks of every school; a school whose workbook fails is left out.
    QCoro::Task<QList<DosyaData>> workbooklar() const;

    // One workbook of the classes, or nothing on failure.
    QCoro::Task<std::optional<DosyaData>> _exceleKaydet(QString dosyaAdi, QList<SinifData> siniflar) const;
    // The school's classes (exact text) in natural name order, each by ascending number.
    static QList<SinifData> _getOkulSiniflari(const OkulEntity& okul);
    // The sheet table of one class.
    TabloData tablo(const SinifData& sinif) const;

    static constexpr int sablonSatirSayisi = 1000;
};

// Matches incoming students with the stored ones of a school: the same number and the same name
// (both trimmed, as the table stores names).
class OgrenciEsitleme {
public:
    OgrenciEsitleme(std::vector<OgrenciEntity> kayitli, std::vector<OgrenciEntity> gelen);

    void hesapla();
    // Copies name, number and e-mail, and the class and every phone when not empty, of the first
    // matching incoming student into each stored student of the update list.
    void degismeyecekleriYenilerdenGuncelle();

    static bool isAyni(const OgrenciEntity& a, const OgrenciEntity& b);

    std::vector<OgrenciEntity> eklenecekler;
    std::vector<OgrenciEntity> silinecekler;
    std::vector<OgrenciEntity> guncellenecekler;
    // For each incoming student in order: its place in the update list (>= 0) or in the add list
    // (encoded as -1 - index).
    std::vector<int> hedefler;

private:
    std::vector<OgrenciEntity> _kayitli;
    std::vector<OgrenciEntity> _gelen;
};
