/*
 * Shows the controller's items as an editable table and passes the user's actions on. The model
 * holds no texts of its own: it reads and writes the shared items by row, so an edit lands in the
 * object the controller will save. After a load or a search, the controller's yenilendi signal
 * resets the model. The buttons call the controller or, for the selected rows, the model, while
 * the title and the busy cover follow the controller's observable values.
 */
#include "arayuz/ayar/dil/dil_duzenle_ekran.h"

#include "arayuz/ayar/dil/dil_genel.h"
#include "arayuz/widget/geri_dugmesi.h"
#include "arayuz/widget/ikonlar.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
// Texts may span lines: edit them in a multi-line field.
class CokSatirDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    QWidget* createEditor(QWidget* ebeveyn, const QStyleOptionViewItem&, const QModelIndex&) const override
    {
        auto* e = new QPlainTextEdit(ebeveyn);
        e->setStyleSheet(QStringLiteral("color: #c62828"));
        return e;
    }
    void setEditorData(QWidget* editor, const QModelIndex& i) const override
    {
        // The unchecked cast holds because createEditor makes this widget type for each cell the
        // delegate serves.
        static_cast<QPlainTextEdit*>(editor)->setPlainText(i.data(Qt::EditRole).toString());
    }
    void setModelData(QWidget* editor, QAbstractItemModel* m, const QModelIndex& i) const override
    {
        m->setData(i, static_cast<QPlainTextEdit*>(editor)->toPlainText(), Qt::EditRole);
    }
};
}

DilDuzenleModel::DilDuzenleModel(DilDuzenleController* c, QObject* ebeveyn) : QAbstractTableModel(ebeveyn), _c(c)
{
}

int DilDuzenleModel::rowCount(const QModelIndex& ust) const
{
    // A valid parent is a cell, and cells have no children; only the root has rows.
    return ust.isValid() ? 0 : int(_c->gosterilenItemlar.size());
}

int DilDuzenleModel::columnCount(const QModelIndex& ust) const
{
    return ust.isValid() ? 0 : sutunSayisi;
}

QVariant DilDuzenleModel::data(const QModelIndex& i, int rol) const
{
    // The controller can empty its list before yenilendi resets the model, so an index the view
    // still holds may lie past the end.
    if (!i.isValid() || size_t(i.row()) >= _c->gosterilenItemlar.size())
        return {};
    const DilEditData& item = *_c->gosterilenItemlar[size_t(i.row())];
    if (rol == Qt::DisplayRole || rol == Qt::EditRole) {
        switch (i.column()) {
        // The position counts the shown rows, so a search renumbers them: the first match is 1.
        case sira: return i.row() + 1;
        case referans: return item.referansMetin;
        case metin: return item.metin;
        }
    }
    // The same red as the delegate's editor, #c62828, so a text keeps its colour when editing
    // starts.
    if (rol == Qt::ForegroundRole && i.column() == metin)
        return QColor(0xc6, 0x28, 0x28);
    if (rol == Qt::ForegroundRole && i.column() == referans)
        return QColor(0x75, 0x75, 0x75);
    // The hint appears only on an emptied text; saving would put the loaded text back there.
    if (rol == Qt::ToolTipRole && i.column() == metin && item.metin.isEmpty())
        return DilGenel::inst().bosBirakmayiniz();
    return {};
}

QVariant DilDuzenleModel::headerData(int bolum, Qt::Orientation yon, int rol) const
{
    if (yon != Qt::Horizontal || rol != Qt::DisplayRole)
        return {};
    const DilGenel& g = DilGenel::inst();
    switch (bolum) {
    case sira: return g.no();
    case referans: return g.dil();
    case metin: return g.duzenle();
    }
    return {};
}

Qt::ItemFlags DilDuzenleModel::flags(const QModelIndex& i) const
{
    auto f = QAbstractTableModel::flags(i);
    if (i.column() == metin)
        f |= Qt::ItemIsEditable;
    return f;
}

bool DilDuzenleModel::setData(const QModelIndex& i, const QVariant& deger, int rol)
{
    if (rol != Qt::EditRole || i.column() != metin || size_t(i.row()) >= _c->gosterilenItemlar.size())
        return false;
    _c->gosterilenItemlar[size_t(i.row())]->metin = deger.toString();
    emit dataChanged(i, i);
    return true;
}

void DilDuzenleModel::yenile()
{
    // Nothing changes between the two calls because the controller has already replaced the list;
    // the reset makes the view read it again and drop its old selection.
    beginResetModel();
    endResetModel();
}

void DilDuzenleModel::temizle(int satir)
{
    // A row outside the table gives an invalid index, whose column is -1, so setData refuses it.
    setData(index(satir, metin), QString());
}

void DilDuzenleModel::sifirla(int satir)
{
    // The range is tested here because the saved text is read from the list before setData can
    // check the index.
    if (satir >= 0 && size_t(satir) < _c->gosterilenItemlar.size())
        setData(index(satir, metin), _c->gosterilenItemlar[size_t(satir)]->kayitliMetin);
}

DilDuzenleEkran::DilDuzenleEkran(QWidget* ebeveyn) : EkranBase(ebeveyn)
{
    // The controller must exist before the model and the bindings below, which keep a plain
    // pointer to it.
    _c = controllerAta(std::make_unique<DilDuzenleController>());
    _model = new DilDuzenleModel(_c, this);
    const DilGenel& g = DilGenel::inst();

    auto* kok = new QVBoxLayout(this);
    auto* ust = new QHBoxLayout;
    auto* baslik = new QLabel;
    auto* dondur = new QToolButton;
    dondur->setIcon(Ikonlar::dondur());
    dondur->setToolTip(g.kaynakDiliSecin());
    dondur->setAccessibleName(g.kaynakDiliSecin());
    auto* kaydet = new QPushButton(g.kaydet());
    ust->addWidget(new GeriDugmesi(this));
    ust->addWidget(baslik, 1);
    ust->addWidget(dondur);
    ust->addWidget(kaydet);
    // Joining kok gives the row's parentless widgets this screen as their parent, which then
    // deletes them.
    kok->addLayout(ust);

    auto* aramaSatir = new QHBoxLayout;
    _arama = new QLineEdit;
    _arama->setPlaceholderText(g.ara());
    _arama->setAccessibleName(g.ara());
    auto* aramaTemizle = new QToolButton;
    aramaTemizle->setIcon(Ikonlar::kapat());
    aramaTemizle->setToolTip(g.temizle());
    aramaTemizle->setAccessibleName(g.temizle());
    aramaSatir->addWidget(_arama, 1);
    aramaSatir->addWidget(aramaTemizle);
    kok->addLayout(aramaSatir);

    _tablo = new QTableView;
    _tablo->setModel(_model);
    // Tab leaves the table for the next control; the arrows move from text to text.
    _tablo->setTabKeyNavigation(false);
    // A view does not own its delegate, so the table is passed as the parent to delete it.
    _tablo->setItemDelegateForColumn(DilDuzenleModel::metin, new CokSatirDelegate(_tablo));
    _tablo->setWordWrap(true);
    _tablo->horizontalHeader()->setSectionResizeMode(DilDuzenleModel::sira, QHeaderView::ResizeToContents);
    _tablo->horizontalHeader()->setSectionResizeMode(DilDuzenleModel::referans, QHeaderView::Stretch);
    _tablo->horizontalHeader()->setSectionResizeMode(DilDuzenleModel::metin, QHeaderView::Stretch);
    _tablo->verticalHeader()->setVisible(false);
    _tablo->setSelectionBehavior(QAbstractItemView::SelectRows);
    // A single click is left out, so it only selects; the clear and reset buttons work on that
    // selection.
    _tablo->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed | QAbstractItemView::AnyKeyPressed);
    kok->addWidget(_tablo, 1);

    auto* alt = new QHBoxLayout;
    alt->addStretch(1);
    auto* temizle = new QPushButton(g.temizle());
    auto* sifirla = new QPushButton(g.sifirla());
    alt->addWidget(temizle);
    alt->addWidget(sifirla);
    kok->addLayout(alt);

    // Has the screen as parent but is in no layout, so it can cover the other widgets.
    _mesgul = new QLabel(g.lutfenBekleyiniz(), this);
    _mesgul->setAlignment(Qt::AlignCenter);
    _mesgul->setStyleSheet(QStringLiteral("background: rgba(0,0,0,120); color: white"));

    _c->baslik.bagla(this, [this, baslik](const QString& t) {
        baslik->setText(t);
        _tablo->setAccessibleName(t);
    });
    _c->mesgul.bagla(this, [this](bool m) {
        // No layout sizes this label, so it takes the screen's current size at each change.
        _mesgul->setGeometry(rect());
        _mesgul->setVisible(m);
        _mesgul->raise();
    });
    connect(_c, &DilDuzenleController::yenilendi, _model, &DilDuzenleModel::yenile);
    connect(_arama, &QLineEdit::textChanged, this, [this](const QString& t) { _c->onAra(t); });
    connect(aramaTemizle, &QToolButton::clicked, this, [this] {
        _arama->clear();
        // clear() sends textChanged only if there was text; this call brings the full list back in
        // either case.
        _c->onAra(QString());
    });
    // The task is not awaited here: it starts at once and continues after the click handler
    // returns.
    connect(kaydet, &QPushButton::clicked, this, [this] { _c->onKaydet(); });
    connect(dondur, &QToolButton::clicked, this, [this] { _c->kaydetVeReferansSec(); });
    connect(temizle, &QPushButton::clicked, this, [this] {
        // Emptying a text sends dataChanged, not a reset, so the selection and the row numbers
        // hold through the loop.
        for (const QModelIndex& i : _tablo->selectionModel()->selectedRows())
            _model->temizle(i.row());
    });
    connect(sifirla, &QPushButton::clicked, this, [this] {
        for (const QModelIndex& i : _tablo->selectionModel()->selectedRows())
            _model->sifirla(i.row());
    });
}
