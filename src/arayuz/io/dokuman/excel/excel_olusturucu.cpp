#include "arayuz/io/dokuman/excel/excel_olusturucu.h"

#include "arayuz/io/dokuman/excel/excel_helper.h"
#include "arayuz/io/helper/file_helper.h"

#include <QDir>
#include <QFile>
#include <QHash>
#include <QTemporaryDir>

#include <xlsxwriter.h>

#include <algorithm>
#include <cerrno>
#include <memory>
#include <optional>
#include <stdexcept>
#include <utility>

namespace {

constexpr int kEnFazlaHucreYazi = 32767;

enum class Stil { baslik, tek, cift };

// Cell formats of one workbook, made once per style and alignment.
class Bicimler {
public:
    Bicimler(lxw_workbook* kitap, const DokumanTema& tema) : _kitap(kitap), _tema(tema) {}

    static double punto(Stil stil) { return stil == Stil::baslik ? 14 : 12; }

    lxw_format* hucre(Stil stil, HizalamaType h, bool kaydir)
    {
        const int anahtar = (int(stil) * 3 + int(h)) * 2 + (kaydir ? 1 : 0);
        if (auto it = _hucre.constFind(anahtar); it != _hucre.cend())
            return *it;
        lxw_format* f = workbook_add_format(_kitap);
        if (kaydir)
            format_set_text_wrap(f);
        uint32_t arka = _tema.baslikSatiriArkaPlan, yazi = _tema.baslikSatiriYazi;
        if (stil != Stil::baslik) {
            arka = stil == Stil::tek ? _tema.satirArkaPlan : _tema.tekSatirArkaPlan;
            yazi = 0xFF000000;
        }
        format_set_font_size(f, punto(stil));
        format_set_bg_color(f, arka & 0xFFFFFF);
        format_set_font_color(f, yazi & 0xFFFFFF);
        format_set_align(f, h == HizalamaType::sol ? LXW_ALIGN_LEFT : h == HizalamaType::sag ? LXW_ALIGN_RIGHT : LXW_ALIGN_CENTER);
        _hucre.insert(anahtar, f);
        return f;
    }

    // A cell written without a style of its own whose text wraps.
    lxw_format* kaydirma()
    {
        if (!_kaydirma) {
            _kaydirma = workbook_add_format(_kitap);
            format_set_text_wrap(_kaydirma);
        }
        return _kaydirma;
    }

    lxw_format* ustBilgi(bool sag)
    {
        lxw_format*& f = sag ? _sag : _sol;
        if (!f) {
            f = workbook_add_format(_kitap);
            format_set_font_size(f, 14);
            format_set_bold(f);
            if (sag) {
                format_set_align(f, LXW_ALIGN_VERTICAL_CENTER);
                format_set_align(f, LXW_ALIGN_RIGHT);
            }
        }
        return f;
    }

private:
    lxw_workbook* _kitap;
    DokumanTema _tema;
    QHash<int, lxw_format*> _hucre;
    lxw_format* _sol = nullptr;
    lxw_format* _sag = nullptr;
    lxw_format* _kaydirma = nullptr;
};

// A cell of the table or its summary, kept until the sheet's layout is known; without a style
// when its column has no alignment.
struct YazilacakHucre {
    int satir;
    int sutun;
    QString yazi;
    std::optional<std::pair<Stil, HizalamaType>> stil;
};

void yaz(lxw_worksheet* sayfa, int satir, int sutun, const QString& yazi, lxw_format* bicim)
{
    lxw_error h;
    if (const auto d = ExcelHelper::sayi(yazi))
        h = worksheet_write_number(sayfa, lxw_row_t(satir), lxw_col_t(sutun), *d, bicim);
    else
        h = worksheet_write_string(sayfa, lxw_row_t(satir), lxw_col_t(sutun), yazi.left(kEnFazlaHucreYazi).toUtf8().constData(), bicim);
    // A table larger than a sheet fails whole rather than losing its far rows or columns.
    if (h != LXW_NO_ERROR)
        throw std::runtime_error(lxw_strerror(h));
}

// The columns fit the table and its summary; the page-header texts of row 0 run over the empty
// cells between them, the left one from column 0 to the right, the right one from the last column
// to the left. Where the table is too narrow for them, its first and last columns widen.
void ustBilgiSigdir(ExcelHelper::SayfaDuzeni& duzen, int sutunAdet, const QString& sol, const QString& sag)
{
    const double punto = 14;
    const double nSol = ExcelHelper::metinGenislik(sol, punto, true), nSag = ExcelHelper::metinGenislik(sag, punto, true);
    const int son = sutunAdet - 1;
    // Without the right text the left one runs on over the whole row.
    if (son < 0 || sag.isEmpty())
        return;
    // One column: the right text stands over the left one, in a cell of its own.
    if (son == 0) {
        duzen.enAz(0, nSag);
        return;
    }
    auto aralik = [&](int ilk, int sonuncu) {
        double g = 0;
        for (int c = ilk; c <= sonuncu; ++c)
            g += duzen.genislik(c);
        return g;
    };
    if (const double eksik = nSol - aralik(0, son - 1); eksik > 0)
        duzen.enAz(0, duzen.genislik(0) + eksik);
    if (const double eksik = nSag - aralik(sol.isEmpty() ? 0 : 1, son); eksik > 0)
        duzen.enAz(son, duzen.genislik(son) + eksik);
    if (const double eksik = nSol + nSag - aralik(0, son); eksik > 0)
        duzen.enAz(son, duzen.genislik(son) + eksik);
}

struct KitapSil {
    void operator()(lxw_workbook* k) const
    {
        // Closing also frees; a workbook never closed is written to its temporary file and dropped.
        if (k)
            workbook_close(k);
    }
};

}

ExcelOlusturucu::ExcelOlusturucu(DokumanData data) : _data(std::move(data)) {}

std::optional<QByteArray> ExcelOlusturucu::kaydet()
{
    _sayfaSayac = 1;
    QTemporaryDir klasor;
    if (!klasor.isValid()) {
        const int sistemHatasi = errno;
        throw DosyaHatasi("No temporary folder for the workbook: " + klasor.errorString().toStdString(),
                          DepolamaNedeni::sistem(sistemHatasi, QDir::tempPath(), int64_t(1) << 20));
    }
    const QString yol = QDir(klasor.path()).filePath(QStringLiteral("dokuman.xlsx"));
    std::unique_ptr<lxw_workbook, KitapSil> kitap(workbook_new(QFile::encodeName(yol).constData()));
    if (!kitap)
        throw std::runtime_error("The workbook cannot be created");
    Bicimler bicim(kitap.get(), _data.dokumanTema);
    QStringList adlar;

    for (TabloData t : _data.tablolar.value_or(QList<TabloData>())) {
        TabloData::dileGoreDuzenle(_data.isRtl, t);
        QString istenen = t.getBaslik();
        if (istenen.isEmpty())
            istenen = _data.sayfaYazi + QString::number(_sayfaSayac);
        ++_sayfaSayac;
        const QString ad = ExcelHelper::sayfaAdi(istenen, adlar);
        adlar.append(ad);
        lxw_worksheet* sayfa = workbook_add_worksheet(kitap.get(), ad.toUtf8().constData());
        if (!sayfa)
            throw std::runtime_error("The sheet cannot be added: " + ad.toStdString());

        const int sutunAdet = int(t.hizalamalar.size());
        const QString sol = _data.headerSol.value_or(QString()), sag = _data.headerSag.value_or(QString());
        yaz(sayfa, 0, 0, sol, bicim.ustBilgi(false));
        // A table without alignments has no last column for the right header.
        if (sutunAdet > 0)
            yaz(sayfa, 0, sutunAdet - 1, sag, bicim.ustBilgi(true));

        QList<YazilacakHucre> hucreler;
        ExcelHelper::SayfaDuzeni duzen;
        auto koy = [&](int satir, int sutun, const QString& yazi, std::optional<std::pair<Stil, HizalamaType>> stil) {
            duzen.ekle(satir, sutun, yazi, stil ? Bicimler::punto(stil->first) : 11);
            hucreler.append(YazilacakHucre{satir, sutun, yazi, stil});
        };
        for (int i = 0; i < t.satirlar.size(); ++i) {
            const int satirNo = i + 1;
            const Stil stil = satirNo == 1 ? Stil::baslik : satirNo % 2 == 1 ? Stil::tek : Stil::cift;
            const auto& satir = t.satirlar[i];
            for (int j = 0; j < satir.size(); ++j)
                koy(satirNo, j, satir[j], j < sutunAdet ? std::optional(std::pair(stil, t.hizalamalar[j])) : std::nullopt);
        }

        const int ozetBas = int(t.satirlar.size()) + 3;
        const int ozetAdet = int(t.ozetHizalamalar.size());
        const int ozetSutun = _data.isRtl ? 0 : std::max(0, sutunAdet - ozetAdet);
        for (int i = 0; i < t.ozetSatirlar.size(); ++i) {
            const int satirNo = ozetBas + i;
            const Stil stil = i == 0 ? Stil::baslik : satirNo % 2 == 1 ? Stil::tek : Stil::cift;
            const auto& satir = t.ozetSatirlar[i];
            for (int j = 0; j < satir.size(); ++j)
                koy(satirNo, ozetSutun + j, satir[j],
                    j < ozetAdet ? std::optional(std::pair(stil, t.ozetHizalamalar[j])) : std::nullopt);
        }
        ustBilgiSigdir(duzen, sutunAdet, sol, sag);
        for (const YazilacakHucre& h : hucreler) {
            const bool kaydir = duzen.kaydir(h.satir, h.sutun);
            lxw_format* f = h.stil ? bicim.hucre(h.stil->first, h.stil->second, kaydir) : kaydir ? bicim.kaydirma() : nullptr;
            yaz(sayfa, h.satir, h.sutun, h.yazi, f);
        }
        // The table's header row is sheet row 1, below the page-header texts.
        duzen.uygula(sayfa, t.satirlar.isEmpty() ? std::nullopt : std::optional<int>(1));
    }

    errno = 0;
    const lxw_error h = workbook_close(kitap.release());
    if (h != LXW_NO_ERROR) {
        // The library names its zip step only; a full temporary disk is told as such.
        const int sistemHatasi = errno;
        const int64_t bos = FileHelper::bosAlan(klasor.path());
        int64_t metinBayti = 0;
        for (const TabloData& t : _data.tablolar.value_or(QList<TabloData>()))
            for (const auto& satir : t.satirlar)
                for (const QString& hucre : satir)
                    metinBayti += hucre.size();
        const int64_t gereken = std::max<int64_t>(int64_t(1) << 20, 2 * metinBayti);
        DepolamaNedeni neden = DepolamaNedeni::sistem(sistemHatasi, klasor.path(), gereken);
        if (!neden.isBilinen() && bos >= 0 && bos < gereken)
            neden = {DepolamaNedeni::Tur::diskDolu, QString(), gereken};
        throw DosyaHatasi(std::string("the workbook cannot be written: ") + lxw_strerror(h), std::move(neden));
    }
    QFile f(yol);
    if (!f.open(QIODevice::ReadOnly))
        throw std::runtime_error("The workbook file cannot be read back");
    QByteArray bayt = f.readAll();
    if (bayt.isEmpty())
        return std::nullopt;
    return bayt;
}
