#pragma once

// Keyboard and assistive-technology reach for controls drawn by hand: tiles, menu and settings
// rows, tap areas. A person without a mouse, and a screen reader, must be able to find, name and
// press each of them.

#include <QString>

#include <functional>

class QAbstractButton;
class QAbstractItemView;
class QLineEdit;
class QWidget;

namespace Erisim {
// `w` becomes a button for the keyboard and the accessibility layer: it takes focus by Tab and
// click, runs `eylem` on Enter, Return and Space, and is offered to assistive technology as a
// button with a press action, named by `ad` (when empty: its accessible name, its tooltip, or the
// texts of its labels). The action runs later in the loop when assistive technology presses it.
void dugme(QWidget* w, std::function<void()> eylem, const QString& ad = {});
// The same, named by `adKaynagi` each time the name is read: for controls that outlive a change
// of language, or that are made before the texts are loaded.
void dugme(QWidget* w, std::function<void()> eylem, std::function<QString()> adKaynagi);
// Enter, Return and Space on a list run `eylem` with the current row, as a click on it does.
void satirlariEtkinlestir(QAbstractItemView* liste, std::function<void(int satir)> eylem);
// The suggestion list shown under `alan` is walked with the arrows: Down enters it and moves in
// it, Up from its first row goes back to the field, Return takes the current row (as a click on
// it), Escape closes the list only and Tab leaves the field. The list is no Tab stop itself.
void oneriListesi(QLineEdit* alan, QAbstractItemView* liste);
// Ctrl+S (the platform's Save keys) presses `kaydet` while the focus is inside `ekran` and the
// button is shown and enabled, as a click on it does.
void kaydetKisayolu(QWidget* ekran, QAbstractButton* kaydet);
// While `panel` is shown over its window (a side menu, a panel, a sheet), Tab and Shift+Tab walk
// its controls only, round and round: what lies under it takes no key. From a control outside it
// they go to its first (or last) control.
void sekmeyiTut(QWidget* panel);
// The Tab stop of `panel` after `simdi` (before it when `ileri` is false), going round; the first
// (or last) when `simdi` is null or outside it. Null when it has none.
QWidget* panelDuragi(const QWidget* panel, QWidget* simdi, bool ileri = true);
// The name assistive technology reads for a control made by `dugme`.
QString ad(const QWidget* w);
// Shows the field's clear button (Qt names it nothing), named `ad` for assistive technology.
void temizlemeDugmesi(QLineEdit* alan, const QString& ad);
// From now on Enter and Return press the push or tool button that has the focus, as Space does
// (Qt presses them only on Space, and push buttons on Return only in dialogs). Once per process.
void donusTusuDugmeleriBasar();
// From now on a list or table that the keys come to (by Tab, or as a screen opens) with no
// current row makes its first row current, without choosing it. Once per process.
void listelerOdaktaSatirGosterir();
// The words of the label that stands for `w`: a label whose buddy it is, the label of its row in a
// form, a label just before it in its row or column; else its placeholder or its tooltip. Read
// anew each time, so it follows the label's text.
QString etiketi(const QWidget* w);
// From now on a chooser, spin box or slider with no accessible name of its own is named by its
// label (`etiketi`) and keeps what it shows as its value (Qt on Linux names a chooser by its current
// text, even one given a name). Once per process.
void secicilerEtiketiyleAdlanir();
}
