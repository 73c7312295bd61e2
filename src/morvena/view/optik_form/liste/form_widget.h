#pragma once

#include "morvena/view/optik_form/liste/form_item.h"

#include <QPointer>
#include <QWidget>

#include <memory>

class AnimasyonluListeState;
class Item;
class KayitBulunmuyor;
class ListeAnahtari;
class OptikFormListeController;
class QLabel;
class QTimer;
class QToolButton;
class QVBoxLayout;

// One row of the form list: a form row, or a folder row with its forms under it while open.
// Enter or Space taps it, Ctrl+Space presses it long; a mouse press held half a second is a
// long press.
class FormWidget : public QWidget {
    Q_OBJECT
public:
    FormWidget(OptikFormListeController* c, std::shared_ptr<FormItem> item, bool isUstSeviye, QWidget* ebeveyn = nullptr);

    const std::shared_ptr<FormItem>& item() const { return _item; }
    bool isUstSeviye() const { return _ustSeviye; }
    QLabel* baslik() const { return _baslik; }
    QLabel* altBaslik() const { return _altBaslik; }
    Item* kart() const { return _kart; }
    // Folder rows: the open/close control and the rows of its forms.
    QToolButton* acmaDugmesi() const { return _acma; }
    QWidget* icerik() const { return _icerik; }
    QList<FormWidget*> formSatirlari() const;

    // The texts under a form's name: its question count and, when it has a name, its paper.
    static QString formAltBaslik(const OptikFormEntity& form);
    static QString klasorAltBaslik(const FormItem& klasor);

protected:
    void keyPressEvent(QKeyEvent* olay) override;
    void mousePressEvent(QMouseEvent* olay) override;
    void mouseReleaseEvent(QMouseEvent* olay) override;
    void focusInEvent(QFocusEvent* olay) override;
    void focusOutEvent(QFocusEvent* olay) override;
    void paintEvent(QPaintEvent*) override;

private:
    QWidget* getForm();
    QWidget* getKlasor();
    void tikla(bool uzun);

    QPointer<OptikFormListeController> _c;
    std::shared_ptr<FormItem> _item;
    bool _ustSeviye;
    Item* _kart = nullptr;
    QLabel* _baslik = nullptr;
    QLabel* _altBaslik = nullptr;
    QToolButton* _acma = nullptr;
    QWidget* _icerik = nullptr;
    QTimer* _uzunBasma;
    bool _uzunBasildi = false;
};

// The rows of the form list's shown nodes, built again after each change of the shown list;
// the empty notice while there is none. Holds the list state the controller's key reaches.
class FormAgacGorunum : public QWidget {
    Q_OBJECT
public:
    FormAgacGorunum(OptikFormListeController* c, QWidget* ebeveyn = nullptr);

    AnimasyonluListeState* state() const { return _state; }
    QList<FormWidget*> satirlar() const { return _satirlar; }
    KayitBulunmuyor* bosGorunum() const { return _bos; }
    // Builds the rows now instead of on the next turn of the event loop.
    void ciz();

private:
    void cizimIste();

    QPointer<OptikFormListeController> _c;
    AnimasyonluListeState* _state;
    QWidget* _satirKutusu;
    QVBoxLayout* _duzen;
    KayitBulunmuyor* _bos;
    QList<FormWidget*> _satirlar;
    bool _cizimBekliyor = false;
};
