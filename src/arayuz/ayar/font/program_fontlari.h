#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>

// The typefaces the program ships in its asset folder "font/" and draws every form, report and
// screen with: the default family in each weight the program uses (extra-light included), the
// built-in document font, and a fallback for each script of its languages. What a page looks like
// therefore never depends on the fonts installed on the machine.
class ProgramFontlari {
public:
    // The text engine's default family once the fonts are registered.
    static constexpr const char* varsayilanAile = "DejaVu Sans";

    // Registers every font file of the folder (once per process) and makes the default family the
    // application's font. False, with a warning, when the folder holds no usable font or lacks the
    // default family; the program then draws with what the machine has.
    static bool kaydet();
    // The shipped faces a document falls back to, by family, for a character its own font lacks:
    // each script's face first (so that Hebrew is drawn with Noto Sans Hebrew, never with another
    // face that happens to hold Hebrew), then the Chinese, Japanese and Korean face, the built-in
    // document font and the default family. Registers the folder's fonts (once per process)
    // without touching the application's font; any thread may ask.
    //
    // Documents draw with copies of the shipped faces registered under families of their own (the
    // family with `belgeOneki` before it), so that no face of the machine with the same family
    // (another version of the same file, a bold the program does not ship) is ever taken instead.
    static QStringList belgeYedekAileleri();
    // The family a shipped file ("Roboto-Regular.ttf") is drawn with in documents; empty when the
    // folder lacks it.
    static QString belgeAilesi(const QString& dosyaAdi);
    // The family prefix of the faces documents draw with.
    static constexpr const char* belgeOneki = "Morvena ";
    // Font bytes renamed for documents: `belgeOneki` before their faces' family, full, unique and
    // PostScript names; none when the bytes are no TrueType or OpenType file or collection.
    static std::optional<QByteArray> belgeAdiyla(const QByteArray& bayt);
    // The family prefix of downloaded faces (report fonts). No shipped family begins with
    // "Download ", so a download never takes a family of the shipped faces, whatever it calls itself
    // ("Roboto" becomes "Morvena Download Roboto", never "Morvena Roboto").
    static constexpr const char* indirilenOneki = "Morvena Download ";
    // Downloaded font bytes renamed the way `belgeAdiyla` renames, with `indirilenOneki`; from the
    // second on, with its number after it ("Morvena Download 2 "), for another file of a family
    // already registered.
    static std::optional<QByteArray> indirilenAdiyla(const QByteArray& bayt, int sira = 1);
    // The folder the fonts are read from: the one given to `setKlasor`, else "font/" of the assets.
    static QString klasor();
    // Tests, whose assets are the source tree's, point at the build's font folder.
    static void setKlasor(const QString& klasor);
    // The font files of the folder, sorted by name (full paths).
    static QStringList dosyalar();
    // Bytes of one shipped font file ("Roboto-Regular.ttf"), none when it is not there.
    static std::optional<QByteArray> bayt(const QString& ad);
    // Bytes of the face workbook cells are measured with (regular or bold): Carlito, which has the
    // metrics of Calibri, the font the workbooks name. It lies in the subfolder "tablo/", apart
    // from the faces that screens and documents draw with, and is never registered.
    static std::optional<QByteArray> tabloFontu(bool kalin);
};
