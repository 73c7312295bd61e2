#pragma once

// The support chat screen: its bar, the archive banner, the message list with date separators
// and bubbles, and the input row, over one MesajController.

#include "arayuz/io/helper/dosya_data.h"
#include "arayuz/io/kutu/kutu_kayitlari.h"
#include "arayuz/motor/ekran_base.h"

#include <QAbstractListModel>
#include <QHash>
#include <QImage>
#include <QListView>
#include <QPointer>
#include <QStyledItemDelegate>
#include <QTextDocument>

#include <qcoro/qcorotask.h>

#include <functional>
#include <memory>
#include <optional>

class MesajController;
class QLabel;
class QMenu;
class QPlainTextEdit;
class QToolButton;
class QPushButton;
class Loader;

// What a bubble shows and does, apart from its drawing.
class MesajWidget {
public:
    // The second text where the application id asks for it, else the text.
    static QString getMesajGosterilecek(const Mesaj& m);
    // The text as HTML: every character shown as typed, web and e-mail addresses as links shown
    // without their scheme; a full stop ending an address stays outside the link.
    static QString linkliMetin(const QString& metin);
    // The stored file of a file message under a safe name; nothing without a file.
    static std::optional<DosyaData> getDosyaData(const Mesaj& m);
    static bool isCiftTik(const Mesaj& m);
    // A tap on a file bubble: a tutorial opens, a special file is imported, else the sheet.
    static QCoro::Task<void> itemDialog(QPointer<MesajController> c, std::shared_ptr<Mesaj> m);
    // The sheet of a text bubble: copy the shown text.
    static QCoro::Task<void> itemDialogMetin(std::shared_ptr<Mesaj> m);
    // Opens http, https and mailto links; anything else, or what nothing opens, gets the warning.
    static QCoro::Task<void> _onOpen(QString adres);
};

// The unsent mark of a bubble.
class MesajGonderilemediWidget {
public:
    static bool gorunur(const Mesaj& m);
    static QString metin();
};

class MesajListeModel : public QAbstractListModel {
    Q_OBJECT
public:
    enum Rol { mesajRol = Qt::UserRole + 1 };
    explicit MesajListeModel(MesajController* c, QObject* ebeveyn = nullptr);
    int rowCount(const QModelIndex& ebeveyn = {}) const override;
    QVariant data(const QModelIndex& i, int rol) const override;
    std::shared_ptr<Mesaj> mesaj(int satir) const;
    // The decoded image of a message's file; a null image while it is not there.
    QImage resim(const Mesaj& m) const;

private:
    MesajController* _c;
    mutable QHash<int64_t, QImage> _resimler;
};

// Where the parts of one entry lie in its row.
struct MesajYerlesim {
    QRectF balon;
    QRectF icerik;
    QRectF saat;
    QRectF gonderilemedi;
    QRectF kopya;
    std::shared_ptr<QTextDocument> metin;
    QImage resim;
    bool giden = false;
    double yukseklik = 0;
};

class MesajListeWidget;

class MesajBalonCizici : public QStyledItemDelegate {
    Q_OBJECT
public:
    explicit MesajBalonCizici(MesajListeWidget* liste);
    void paint(QPainter* p, const QStyleOptionViewItem& o, const QModelIndex& i) const override;
    QSize sizeHint(const QStyleOptionViewItem& o, const QModelIndex& i) const override;
    // The layout of the entry in a row starting at `ust` of the list's width.
    MesajYerlesim yerlesim(const Mesaj& m, double ust) const;

private:
    MesajListeWidget* _liste;
};

// The message list: a tap on a link opens it, on a bubble acts, on the unsent mark resends; a
// text bubble dragged sideways reveals copy. Enter acts on the current entry, Ctrl+C copies it.
class MesajListeWidget : public QListView {
    Q_OBJECT
public:
    MesajListeWidget(MesajController* c, QWidget* ebeveyn);
    MesajController* controller() const { return _c; }
    MesajListeModel* model_() const { return _model; }
    MesajBalonCizici* cizici() const { return _cizici; }
    // The row whose copy action is revealed, -1 for none; the side it was dragged to.
    int kopyaSatiri() const { return _kopyaSatiri; }
    bool kopyaSagda() const { return _kopyaSagda; }
    // Acts on a tap at a viewport position, as the mouse does.
    void dokun(QPointF konum);
    void satiriEtkinlestir(int satir);
    MesajYerlesim satirYerlesimi(int satir) const;

protected:
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    MesajController* _c;
    MesajListeModel* _model;
    MesajBalonCizici* _cizici;
    QPointF _basilan;
    bool _basili = false;
    bool _kaydi = false;
    int _kopyaSatiri = -1;
    bool _kopyaSagda = false;
};

class MesajEkran : public EkranBase {
    Q_OBJECT
public:
    static constexpr const char* rota = "MesajEkran";
    explicit MesajEkran(QWidget* ebeveyn = nullptr);
    ~MesajEkran() override;
    MesajController* c() const { return _c; }
    MesajListeWidget* liste() const { return _liste; }
    QMenu* menu() const { return _menu; }

    // Registers the chat and the annotation screens and hands the screenshot flow its sender.
    static void kaydet();

protected:
    bool eventFilter(QObject* nesne, QEvent* olay) override;

private:
    void ustBariKur();
    void kapat(bool dugmeGoster);
    MesajController* _c;
    MesajListeWidget* _liste = nullptr;
    QMenu* _menu = nullptr;
    QToolButton* _onde = nullptr;
    QToolButton* _beyazKapat = nullptr;
    QLabel* _baslik = nullptr;
    QPushButton* _arsivBandi = nullptr;
    QPlainTextEdit* _girdi = nullptr;
    QToolButton* _atac = nullptr;
    QMetaObject::Connection _durum;
};
