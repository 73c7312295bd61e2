/*
 * Checks the names and values that assistive technology hears for combo boxes, spin boxes, date
 * fields and sliders. Each test first switches on naming by label, then builds a small layout,
 * shows it and asks Qt's accessibility interface for the result. A table of layouts feeds one
 * shared test, which picks its value checks by the kind of control. Separate tests cover a chooser
 * with nothing to name it, an editable one, and a change of language. Some names arrive only after
 * events have run, so those checks poll with a time limit.
 */
#include "arayuz/ayar/dil/dil_genel.h"
#include "arayuz/widget/erisim.h"

#include "destek/kosul_bekle.h"

#include <QAccessible>
#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSlider>
#include <QSpinBox>
#include <QToolButton>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

// Reads the name through the interface that assistive tools use, not from the widget's property. A
// widget without an interface gives an empty string.
QString adi(QWidget* w)
{
    QAccessibleInterface* i = QAccessible::queryAccessibleInterface(w);
    return i ? i->text(QAccessible::Name) : QString();
}

QString degeri(QWidget* w)
{
    QAccessibleInterface* i = QAccessible::queryAccessibleInterface(w);
    return i ? i->text(QAccessible::Value) : QString();
}

// The first item added to an empty combo box becomes current, so `deger` is the starting value.
// Index 1 is "A4", which the shared test relies on when it changes the selection.
QComboBox* secici(QWidget* ebeveyn, const QString& deger = QStringLiteral("A5"))
{
    auto* k = new QComboBox(ebeveyn);
    k->addItems({deger, QStringLiteral("A4")});
    return k;
}

// One way a screen puts a label by its control, and the name that comes of it.
struct EtiketliKontrol {
    // Becomes the last part of the test's name, so it must be unique and made of letters and
    // digits.
    const char* ad;
    // Builds the control (and its label) into `w`; returns the control.
    std::function<QWidget*(QWidget* w)> kur;
    QString beklenen;
};

// GoogleTest finds this by its name and argument type; without it a failing case would be printed
// as raw bytes.
void PrintTo(const EtiketliKontrol& e, std::ostream* os) { *os << e.ad; }

// Each builder parents its control to `w` or to a child of it, so the returned pointer is valid
// only while `w` lives.
std::vector<EtiketliKontrol> etiketliKontroller()
{
    return {
        {"FormRowByText", [](QWidget* w) {
             auto* f = new QFormLayout(w);
             auto* k = secici(w);
             // Given text, addRow makes the label itself and sets the field as its buddy.
             f->addRow(QStringLiteral("Paper Size"), k);
             return k;
         }, QStringLiteral("Paper Size")},
        {"FormRowOfAFieldWithItsButton", [](QWidget* w) {
             auto* f = new QFormLayout(w);
             auto* satir = new QHBoxLayout;
             auto* k = secici(w);
             satir->addWidget(k);
             satir->addWidget(new QToolButton(w));
             // The field here is a layout, so Qt sets no buddy and the name must come from the
             // form row. The trailing colon is not part of the name.
             f->addRow(new QLabel(QStringLiteral("School:"), w), satir);
             return k;
         }, QStringLiteral("School")},
        {"BuddyLabelElsewhere", [](QWidget* w) {
             auto* s = new QVBoxLayout(w);
             auto* ust = new QWidget(w);
             auto* l = new QLabel(QStringLiteral("&Class"), ust);
             s->addWidget(ust);
             auto* k = secici(w);
             // The label sits in another container, so the buddy link is what ties it to the
             // chooser. The "&" only marks the shortcut letter and is not heard.
             l->setBuddy(k);
             s->addWidget(k);
             return k;
         }, QStringLiteral("Class")},
        {"LabelBeforeInARow", [](QWidget* w) {
             auto* s = new QHBoxLayout(w);
             s->addWidget(new QLabel(QStringLiteral("Course"), w));
             // Puts a spacer item between label and chooser, which must not hide the label from
             // the search.
             s->addSpacing(8);
             auto* k = secici(w);
             s->addWidget(k);
             return k;
         }, QStringLiteral("Course")},
        {"LabelAboveARowWithItsButtonAndAHiddenMessage", [](QWidget* w) {
             auto* s = new QVBoxLayout(w);
             s->addWidget(new QLabel(QStringLiteral("<b>Outcome Group</b>"), w));
             auto* mesaj = new QLabel(QStringLiteral("Required"), w);
             // This hidden label is nearer to the chooser's row than the title is. If hidden
             // labels counted, the name would be "Required".
             mesaj->hide();
             s->addWidget(mesaj);
             auto* satir = new QWidget(w);
             auto* ss = new QHBoxLayout(satir);
             // The chooser is one level down, so its label is beside its parent and not beside
             // itself. The bold tags must be gone from the name.
             auto* k = secici(satir);
             ss->addWidget(k);
             ss->addWidget(new QToolButton(satir));
             s->addWidget(satir);
             return k;
         }, QStringLiteral("Outcome Group")},
        {"LabelLeftInAGrid", [](QWidget* w) {
             auto* g = new QGridLayout(w);
             g->addWidget(new QLabel(QStringLiteral("Layout"), w), 0, 0);
             auto* k = secici(w);
             g->addWidget(k, 0, 1);
             return k;
         }, QStringLiteral("Layout")},
        {"OwnNameBeforeTheLabel", [](QWidget* w) {
             auto* s = new QHBoxLayout(w);
             s->addWidget(new QLabel(QStringLiteral("Course"), w));
             auto* k = secici(w);
             // A name set by the screen wins over the label "Course" beside it.
             k->setAccessibleName(QStringLiteral("Booklet Type"));
             s->addWidget(k);
             return k;
         }, QStringLiteral("Booklet Type")},
        {"AnotherControlsLabelIsNotItsOwn", [](QWidget* w) {
             auto* s = new QHBoxLayout(w);
             auto* l = new QLabel(QStringLiteral("Name"), w);
             auto* alan = new QSpinBox(w);
             // The buddy link gives "Name" to the spin box, so the chooser must not borrow it and
             // falls back to its tooltip.
             l->setBuddy(alan);
             s->addWidget(l);
             s->addWidget(alan);
             auto* k = secici(w);
             k->setToolTip(QStringLiteral("Status"));
             s->addWidget(k);
             return k;
         }, QStringLiteral("Status")},
        {"PlaceholderOnly", [](QWidget* w) {
             auto* s = new QHBoxLayout(w);
             auto* k = secici(w);
             k->setPlaceholderText(QStringLiteral("Select School"));
             // With no current item the placeholder is shown. The shared test then selects "A4",
             // and the name must still be the placeholder.
             k->setCurrentIndex(-1);
             s->addWidget(k);
             return k;
         }, QStringLiteral("Select School")},
        {"SpinBoxAfterALabel", [](QWidget* w) {
             auto* s = new QHBoxLayout(w);
             s->addWidget(new QLabel(QStringLiteral("Copies"), w));
             auto* k = new QSpinBox(w);
             k->setValue(3);
             s->addWidget(k);
             return k;
         }, QStringLiteral("Copies")},
        {"SliderUnderALabel", [](QWidget* w) {
             auto* s = new QVBoxLayout(w);
             s->addWidget(new QLabel(QStringLiteral("Count"), w));
             auto* k = new QSlider(Qt::Horizontal, w);
             // The shared test's slider branch expects this same 7.
             k->setValue(7);
             s->addWidget(k);
             return k;
         }, QStringLiteral("Count")},
        {"DateEditInAFormRowOfALabel", [](QWidget* w) {
             auto* f = new QFormLayout(w);
             auto* k = new QDateEdit(QDate(2026, 3, 1), w);
             // A label passed as a widget gets no buddy from Qt, unlike one passed as text, so the
             // row itself has to link the two.
             f->addRow(new QLabel(QStringLiteral("Date"), w), k);
             return k;
         }, QStringLiteral("Date")},
    };
}

class EtiketliKontrolTest : public ::testing::TestWithParam<EtiketliKontrol> {
protected:
    void SetUp() override { Erisim::secicilerEtiketiyleAdlanir(); }
};

// The control is heard by its label and keeps what it shows as its value.
TEST_P(EtiketliKontrolTest, IsNamedByItsLabelAndKeepsItsValue)
{
    QWidget w;
    QWidget* k = GetParam().kur(&w);
    w.show();
    // Polls for up to 2 seconds, since a name may be set only once events have run after the
    // window is shown.
    ASSERT_TRUE(kosulGerceklesene([&] { return adi(k) == GetParam().beklenen; }, 2000))
        << adi(k).toStdString() << " for " << GetParam().beklenen.toStdString();
    if (auto* kutu = qobject_cast<QComboBox*>(k)) {
        EXPECT_EQ(degeri(k), kutu->currentText());
        // Choosing another item must change the value alone: "A5" becomes "A4" while the name
        // stays.
        kutu->setCurrentIndex(1);
        EXPECT_EQ(adi(k), GetParam().beklenen);
        EXPECT_EQ(degeri(k), QStringLiteral("A4"));
        EXPECT_EQ(QAccessible::queryAccessibleInterface(k)->role(), QAccessible::ComboBox);
        // A chooser that can't be edited has one child; an editable one has its text field as a
        // second.
        EXPECT_EQ(QAccessible::queryAccessibleInterface(k)->childCount(), 1);
    } else if (auto* sayi = qobject_cast<QAbstractSpinBox*>(k)) {
        // Date fields come here too, as QDateEdit derives from QAbstractSpinBox. The value is the
        // text as displayed.
        EXPECT_EQ(degeri(k), sayi->text());
    } else {
        // A slider has no text to compare, so its number is read through the value interface.
        QAccessibleValueInterface* d = QAccessible::queryAccessibleInterface(k)->valueInterface();
        ASSERT_TRUE(d);
        EXPECT_EQ(d->currentValue().toInt(), 7);
    }
}

// The table holds only functions and text, so no widget is created while the tests are being
// registered.
INSTANTIATE_TEST_SUITE_P(Duzenler, EtiketliKontrolTest, ::testing::ValuesIn(etiketliKontroller()),
                         [](const ::testing::TestParamInfo<EtiketliKontrol>& i) { return std::string(i.param.ad); });

// With no label, no placeholder and no tooltip a chooser is left as Qt names it, by its value.
TEST(SeciciAdi, WithNothingToNameItIsHeardByItsValue)
{
    Erisim::secicilerEtiketiyleAdlanir();
    QWidget w;
    auto* s = new QHBoxLayout(&w);
    auto* k = secici(&w, QStringLiteral("Örnek Ortaokulu"));
    s->addWidget(k);
    w.show();
    EXPECT_EQ(adi(k), QStringLiteral("Örnek Ortaokulu"));
    // The empty label shows that the name above came from Qt's own fallback to the value.
    EXPECT_TRUE(Erisim::etiketi(k).isEmpty());
}

// An editable chooser: its field is its part and its text its value.
TEST(SeciciAdi, AnEditableChooserKeepsItsFieldAsItsPart)
{
    Erisim::secicilerEtiketiyleAdlanir();
    QWidget w;
    auto* f = new QFormLayout(&w);
    auto* k = secici(&w);
    k->setEditable(true);
    f->addRow(QStringLiteral("Size"), k);
    w.show();
    // "B5" is not among the items, so the value has to come from the field's text and not from the
    // current item.
    k->lineEdit()->setText(QStringLiteral("B5"));
    QAccessibleInterface* i = QAccessible::queryAccessibleInterface(k);
    EXPECT_EQ(i->text(QAccessible::Name), QStringLiteral("Size"));
    EXPECT_EQ(i->text(QAccessible::Value), QStringLiteral("B5"));
    ASSERT_EQ(i->childCount(), 2);
    EXPECT_EQ(i->child(1)->object(), static_cast<QObject*>(k->lineEdit()));
    EXPECT_TRUE(i->state().editable);
}

// When the language changes and the screen writes its labels anew, the names follow them: a
// chooser's at once, a spin box's once the change has come.
TEST(SeciciAdi, NamesFollowTheLabelsWhenTheLanguageChanges)
{
    Erisim::secicilerEtiketiyleAdlanir();
    struct Dil {
        const char* okul;
        const char* adet;
    };
    const Dil diller[] = {{"Okul", "Adet"}, {"School", "Count"}};
    // Loaded before the labels are built, because they take their text once, at construction.
    DilGenel::inst().setDilFromJson(DilHaritasi{{"okul", diller[0].okul}, {"adet", diller[0].adet}});
    QWidget w;
    auto* f = new QFormLayout(&w);
    auto* okulEtiketi = new QLabel(DilGenel::inst().okul(), &w);
    auto* adetEtiketi = new QLabel(DilGenel::inst().adet(), &w);
    auto* okul = secici(&w, QStringLiteral("Örnek Ortaokulu"));
    auto* adet = new QSpinBox(&w);
    f->addRow(okulEtiketi, okul);
    f->addRow(adetEtiketi, adet);
    w.show();
    for (const Dil& d : diller) {
        SCOPED_TRACE(d.okul);
        DilGenel::inst().setDilFromJson(DilHaritasi{{"okul", d.okul}, {"adet", d.adet}});
        // Labels don't follow the language by themselves. They are rewritten before the event is
        // sent, so the names are taken from the new text.
        okulEtiketi->setText(DilGenel::inst().okul());
        adetEtiketi->setText(DilGenel::inst().adet());
        QEvent degisti(QEvent::LanguageChange);
        // sendEvent delivers before it returns, so the chooser's name is checked at once, while
        // the spin box's is polled for.
        QCoreApplication::sendEvent(&w, &degisti);
        EXPECT_EQ(adi(okul), QString::fromUtf8(d.okul));
        EXPECT_TRUE(kosulGerceklesene([&] { return adi(adet) == QString::fromUtf8(d.adet); }, 2000)) << adi(adet).toStdString();
        // Only the name is translated; the chosen school stays as the value.
        EXPECT_EQ(degeri(okul), QStringLiteral("Örnek Ortaokulu"));
    }
    // A name the screen gives later is its own and stays.
    adet->setAccessibleName(QStringLiteral("Copies"));
    QEvent degisti(QEvent::LanguageChange);
    QCoreApplication::sendEvent(&w, &degisti);
    // Lets any queued renaming run first; otherwise the check could pass before a late change
    // overwrote "Copies".
    kuyrukBosalana();
    EXPECT_EQ(adi(adet), QStringLiteral("Copies"));
    // The language object is shared by the process, so the test's words are cleared for later
    // tests.
    DilGenel::inst().setDilFromJson(DilHaritasi::object());
}

}
