#pragma once

#include "arayuz/ayar/font/program_fontlari.h"

#include <QAbstractButton>
#include <QAbstractItemModel>
#include <QAbstractItemView>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QRawFont>
#include <QString>
#include <QTabBar>
#include <QTextDocumentFragment>
#include <QToolButton>

#include <algorithm>
#include <vector>

// Whether the fonts the program ships can draw a text, and which shown texts of a screen they
// cannot: read from the font files themselves, so the answer does not depend on the machine.
namespace font_kapsami {

inline const std::vector<QRawFont>& sevkEdilenler()
{
    static const std::vector<QRawFont> l = [] {
        std::vector<QRawFont> r;
        for (const QString& yol : ProgramFontlari::dosyalar()) {
            QRawFont f(yol, 16);
            if (f.isValid())
                r.push_back(f);
        }
        return r;
    }();
    return l;
}

// The characters of `metin` that no shipped font holds, each once, in the order they come; blanks
// and invisible format marks (direction marks, joiners) need no glyph.
inline QString eksikler(const QString& metin)
{
    QString eksik;
    for (const uint c : metin.toUcs4()) {
        const QChar::Category k = QChar::category(char32_t(c));
        if (QChar::isSpace(char32_t(c)) || k == QChar::Other_Format || k == QChar::Other_Control || c == 0xFE0F)
            continue;
        const QString s = QString::fromUcs4(reinterpret_cast<const char32_t*>(&c), 1);
        if (eksik.contains(s))
            continue;
        bool var = false;
        for (const QRawFont& f : sevkEdilenler())
            if (f.supportsCharacter(char32_t(c))) {
                var = true;
                break;
            }
        if (!var)
            eksik += s;
    }
    return eksik;
}

// Every text the screen under `kok` shows or opens (labels, buttons, fields, the rows of its
// lists and tables, tabs, the entries of its menus) that holds a character no shipped font has:
// "Class 'objectName': text [missing]".
inline QStringList eksikGosterenler(QWidget* kok)
{
    QStringList sonuc;
    if (!kok)
        return sonuc;
    const auto bak = [&](QObject* w, QString metin) {
        if (Qt::mightBeRichText(metin))
            metin = QTextDocumentFragment::fromHtml(metin).toPlainText();
        const QString eksik = eksikler(metin);
        if (!eksik.isEmpty())
            sonuc << QStringLiteral("%1 '%2': %3 [%4]")
                         .arg(QString::fromLatin1(w->metaObject()->className()), w->objectName(), metin, eksik);
    };
    QList<QWidget*> hepsi = kok->findChildren<QWidget*>();
    hepsi.prepend(kok);
    for (QWidget* w : hepsi) {
        if (auto* m = qobject_cast<QMenu*>(w)) {
            for (QAction* a : m->actions())
                bak(m, a->text());
            continue;
        }
        if (!w->isVisible())
            continue;
        bak(w, w->toolTip());
        if (auto* l = qobject_cast<QLabel*>(w)) {
            bak(l, l->text());
        } else if (auto* b = qobject_cast<QAbstractButton*>(w)) {
            auto* t = qobject_cast<QToolButton*>(b);
            if (!(t && t->toolButtonStyle() == Qt::ToolButtonIconOnly && !t->icon().isNull()))
                bak(b, b->text());
        } else if (auto* e = qobject_cast<QLineEdit*>(w)) {
            bak(e, e->text());
            bak(e, e->placeholderText());
        } else if (auto* c = qobject_cast<QComboBox*>(w)) {
            for (int i = 0; i < c->count(); ++i)
                bak(c, c->itemText(i));
        } else if (auto* g = qobject_cast<QGroupBox*>(w)) {
            bak(g, g->title());
        } else if (auto* tb = qobject_cast<QTabBar*>(w)) {
            for (int i = 0; i < tb->count(); ++i)
                bak(tb, tb->tabText(i));
        } else if (auto* v = qobject_cast<QAbstractItemView*>(w)) {
            const QAbstractItemModel* m = v->model();
            if (!m)
                continue;
            for (int r = 0; r < std::min(m->rowCount(), 200); ++r)
                for (int k = 0; k < std::min(m->columnCount(), 50); ++k)
                    bak(v, m->data(m->index(r, k), Qt::DisplayRole).toString());
            for (int k = 0; k < std::min(m->columnCount(), 50); ++k)
                bak(v, m->headerData(k, Qt::Horizontal, Qt::DisplayRole).toString());
        }
    }
    sonuc.removeDuplicates();
    return sonuc;
}

}
