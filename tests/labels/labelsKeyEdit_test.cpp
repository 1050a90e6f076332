// The key-label editor driven as a user drives it: typing, selecting with the keyboard, the
// toolbar's buttons, boxes and palettes, undo, Ok and Cancel, and no change past what a key's
// label may hold.

#include "labels/LabelsKeyEdit.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFontDatabase>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <functional>
#include <optional>
#include <string>

#include "base/sharedstrings.h"
#include "files/keyBounds.h"
#include "label_bytes.h"
#include "label_font_foundry.h"
#include "label_screen.h"
#include "labels/editLabels.h"
#include "labels/labelColourButton.h"
#include "labels/labelTexts.h"

namespace zt::testing {
namespace {

constexpr double kLabelSide = 49;  // 1.3 cm at 96 dots per inch

class KeyLabelEditorTest : public ::testing::Test {
  public:
    static void SetUpTestSuite() {
        RegisterSharedStrings();
        RegisterLabelTexts();
    }

  protected:
    // Opens the editor on a label without a modal loop, the label edit holding the focus.
    TfrmLabelsKeyEdit& Open(const std::string& label) {
        editor = std::make_unique<TfrmLabelsKeyEdit>(
            label, kLabelSide, kLabelSide, kScreenDpi,
            [this](const QColor&, QWidget*) { return chooserAnswer; });
        editor->show();
        QApplication::setActiveWindow(editor.get());
        EXPECT_TRUE(QTest::qWaitForWindowActive(editor.get()));
        Edit().setFocus();
        return *editor;
    }

    TLabelEdit& Edit() const { return editor->Edit(); }
    template <typename Widget = QToolButton>
    Widget* Tool(const char* name) const {
        auto* found = editor->findChild<Widget*>(QLatin1StringView(name));
        EXPECT_NE(found, nullptr) << name;
        return found;
    }
    std::string Result() const { return HexOf(editor->Result()); }
    void Click(const char* button) const { QTest::mouseClick(Tool(button), Qt::LeftButton); }
    void Type(const QString& text) const { QTest::keyClicks(&Edit(), text); }
    void Key(Qt::Key key, Qt::KeyboardModifiers modifiers = {}) const {
        QTest::keyClick(&Edit(), key, modifiers);
    }
    // Picks an entry of a drop-down box with the arrow keys.
    static void Choose(QComboBox* box, const QString& entry) {
        ASSERT_GE(box->findText(entry), 0) << entry.toStdString();
        box->setFocus();
        const Qt::Key towards =
            box->findText(entry) > box->currentIndex() ? Qt::Key_Down : Qt::Key_Up;
        while (box->currentText() != entry) {
            QTest::keyClick(box, towards);
        }
    }
    // Clicks into the size box, types a size over its text and presses Enter, every key going
    // where the keyboard sends it: to the widget that holds the focus.
    void TypeSize(const QString& text) const {
        QTest::mouseClick(Tool<QComboBox>("cbFontSize")->lineEdit(), Qt::LeftButton);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
        QTest::keyClicks(QApplication::focusWidget(), text);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    }
    // Opens a colour button's palette and clicks one of its entries.
    void ChooseFromPalette(const char* button, int entry) const {
        auto* colours = Tool<TLabelColourButton>(button);
        QTimer::singleShot(0, [colours, entry] {
            auto* swatch =
                colours->findChild<QToolButton*>(QStringLiteral("paletteEntry%1").arg(entry));
            ASSERT_NE(swatch, nullptr);
            QTest::mouseClick(swatch, Qt::LeftButton);
        });
        colours->showMenu();
    }

    std::optional<QColor> chooserAnswer;
    std::unique_ptr<TfrmLabelsKeyEdit> editor;
};

TEST_F(KeyLabelEditorTest, TypingStylingAndAligningMakeTheLabel) {
    Open("");
    Type("Key");
    EXPECT_EQ(Result(), HexOf("Key"));

    // Bold on the selected "ey"; the selection stays for the next command.
    Key(Qt::Key_Left, Qt::ShiftModifier);
    Key(Qt::Key_Left, Qt::ShiftModifier);
    Click("tbBold");
    EXPECT_EQ(Result(), HexOf(LabelBytes("4B 00 06 01 'ey'")));
    EXPECT_TRUE(Tool("tbBold")->isChecked());
    EXPECT_EQ(Edit().CaretPos(), 1);
    EXPECT_EQ(Edit().GetSelLength(), 2);

    Choose(Tool<QComboBox>("cbFontName"), QStringLiteral("DejaVu Sans"));
    TypeSize(QStringLiteral("14"));
    EXPECT_EQ(Result(), HexOf(LabelBytes("4B 00 0A 0E 00 04 0B 'DejaVu' 20 'Sans' 00 06 01 'ey'")));

    // Alignment goes to the paragraph; Ctrl+U, without a selection, to what is typed next.
    Click("tbRight");
    Key(Qt::Key_End, Qt::ControlModifier);
    Key(Qt::Key_U, Qt::ControlModifier);
    Type("!");
    Key(Qt::Key_Return);
    Type("bIU");
    EXPECT_EQ(Result(),
              HexOf(LabelBytes("00 02 01 4B 00 0A 0E 00 04 0B 'DejaVu' 20 'Sans' 00 06 01 "
                               "'ey' 00 08 01 '!' 0D 'bIU'")));
    EXPECT_TRUE(Tool("tbRight")->isChecked());
    EXPECT_TRUE(Tool("tbUnderline")->isChecked());
}

TEST_F(KeyLabelEditorTest, UndoStepsBackToTheLabelAsItCame) {
    Open(LabelBytes("00 06 01 41"));
    EXPECT_TRUE(Tool("tbUndo")->isEnabled());
    Key(Qt::Key_End, Qt::ControlModifier);
    Type("B");
    Key(Qt::Key_Left, Qt::ShiftModifier);
    Key(Qt::Key_I, Qt::ControlModifier);
    EXPECT_EQ(Result(), HexOf(LabelBytes("00 06 01 41 00 07 01 42")));

    Key(Qt::Key_Z, Qt::ControlModifier);
    EXPECT_EQ(Result(), HexOf(LabelBytes("00 06 01 41 42")));
    Key(Qt::Key_Backspace, Qt::AltModifier);
    EXPECT_EQ(Result(), HexOf(LabelBytes("00 06 01 41")));
    Click("tbUndo");
    EXPECT_EQ(Result(), HexOf(LabelBytes("00 06 01 41")));
    EXPECT_FALSE(Tool("tbUndo")->isEnabled());
    Click("tbUndo");
    EXPECT_EQ(Result(), HexOf(LabelBytes("00 06 01 41")));
}

TEST_F(KeyLabelEditorTest, DeletingAcrossLinesJoinsTheEndsAndUndoBringsTheLabelBack) {
    // Five lines: "ab" right, "c" left, "d" bold, "ef" centred and bold, "gh" centred.
    const std::string label = LabelBytes(
        "00 02 01 'ab' 0D 00 02 00 'c' 0D 00 06 01 'd' 0D 00 02 02 'ef' 0D 00 06 00 'gh'");
    struct Case {
        const char* name;
        int from;  // characters and line ends from the start
        int selected;
        const char* left;
    };
    // The line where the selection starts keeps its alignment and its end; what follows the
    // selection on its last line joins it.
    for (const Case& c :
         {Case{"from b to g", 1, 10, "00 02 01 'ah'"},
          Case{"from b to d", 1, 5, "00 02 01 'a' 0D 00 02 02 00 06 01 'ef' 0D 00 06 00 'gh'"},
          Case{"from c to f", 3, 6, "00 02 01 'ab' 0D 00 02 00 0D 00 02 02 'gh'"},
          Case{"everything", 0, 12, ""}}) {
        Open(label);
        ASSERT_EQ(Result(), HexOf(label)) << c.name;
        Key(Qt::Key_Home, Qt::ControlModifier);
        for (int step = 0; step < c.from; ++step) {
            Key(Qt::Key_Right);
        }
        for (int step = 0; step < c.selected; ++step) {
            Key(Qt::Key_Right, Qt::ShiftModifier);
        }
        Key(Qt::Key_Backspace);
        EXPECT_EQ(Result(), HexOf(LabelBytes(c.left))) << c.name;

        Key(Qt::Key_Z, Qt::ControlModifier);
        EXPECT_EQ(Result(), HexOf(label)) << c.name;
    }
}

TEST_F(KeyLabelEditorTest, TheSizeBoxTakesSizesFromOneToAHundred) {
    struct Case {
        const char* typed;
        const char* label;
    };
    // 14 is one of the box's sizes, 13 is not; Enter takes both, leaves the editor open and
    // gives the label the focus again.
    for (const Case& c :
         {Case{"14", "00 0A 0E 'AB'"}, Case{"13", "00 0A 0D 'AB'"}, Case{"0", "00 0A 01 'AB'"},
          Case{"150", "00 0A 64 'AB'"}, Case{"abc", "'AB'"}, Case{"", "'AB'"}}) {
        Open("AB");
        Key(Qt::Key_A, Qt::ControlModifier);
        TypeSize(QString::fromLatin1(c.typed));
        EXPECT_EQ(Result(), HexOf(LabelBytes(c.label))) << c.typed;
        EXPECT_TRUE(editor->isVisible()) << c.typed;
        EXPECT_EQ(QApplication::focusWidget(), &Edit()) << c.typed;
    }
}

TEST_F(KeyLabelEditorTest, EnterInTheZoomOrFontBoxLeavesTheEditorOpen) {
    for (const char* box : {"cbScale", "cbFontName"}) {
        Open("AB");
        Tool<QComboBox>(box)->setFocus();
        ASSERT_EQ(QApplication::focusWidget(), Tool<QComboBox>(box)) << box;
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        EXPECT_TRUE(editor->isVisible()) << box;
        EXPECT_EQ(editor->result(), QDialog::Rejected) << box;
    }
}

TEST_F(KeyLabelEditorTest, AfterUndoTypingTakesTheFormatOfTheCharacterBeforeTheCaret) {
    Open("");
    Type("a");
    Key(Qt::Key_B, Qt::ControlModifier);
    Type("B");
    Key(Qt::Key_Left);
    Type("xy");
    Key(Qt::Key_Left);
    // Back to "axB" with the caret after the plain x; the label ends in a bold B.
    Key(Qt::Key_Z, Qt::ControlModifier);
    Type("z");
    EXPECT_EQ(Result(), HexOf(LabelBytes("61 78 7A 00 06 01 42")));
}

TEST_F(KeyLabelEditorTest, TheFontBoxOffersAndStoresFamiliesWithoutTheirFoundry) {
    const FontFromAnotherFoundry twin(QStringLiteral("DejaVu Sans"), "ZTST");
    ASSERT_TRUE(QFontDatabase::families().filter(QStringLiteral("DejaVu Sans [")).size() > 1)
        << "the font database lists DejaVu Sans once per foundry";
    Open("A");
    auto* box = Tool<QComboBox>("cbFontName");
    int dejaVuSans = 0;
    for (int i = 0; i < box->count(); ++i) {
        EXPECT_FALSE(box->itemText(i).endsWith(QLatin1Char(']'))) << box->itemText(i).toStdString();
        dejaVuSans += box->itemText(i) == QStringLiteral("DejaVu Sans") ? 1 : 0;
    }
    EXPECT_EQ(dejaVuSans, 1);

    Key(Qt::Key_A, Qt::ControlModifier);
    Choose(box, QStringLiteral("DejaVu Sans"));
    EXPECT_EQ(Result(), HexOf(LabelBytes("00 04 0B 'DejaVu' 20 'Sans' 'A'")));
}

TEST_F(KeyLabelEditorTest, PalettesColourTheSelectionAndTheBackground) {
    Open("AB");
    Key(Qt::Key_Home, Qt::ControlModifier);
    Key(Qt::Key_Right, Qt::ShiftModifier);
    // Entry 26 is RGB 0000FF, blue: Windows colour value 0x00FF0000.
    ChooseFromPalette("tbTextColor", 26);
    EXPECT_EQ(Result(), HexOf(LabelBytes("00 03 00 00 FF 00 41 00 03 00 00 00 00 42")));
    // Choosing the colour already shown does nothing, not even an undo step.
    Key(Qt::Key_Z, Qt::ControlModifier);
    Key(Qt::Key_Home, Qt::ControlModifier);
    Key(Qt::Key_Right, Qt::ShiftModifier);
    ChooseFromPalette("tbTextColor", 26);
    const std::string blue = Result();
    ChooseFromPalette("tbTextColor", 26);
    EXPECT_EQ(Result(), blue);

    // The free choice: a cancelled colour dialog changes nothing; a colour chosen there applies.
    chooserAnswer.reset();
    ChooseFromPalette("tbTextColor", 0);
    EXPECT_EQ(Result(), blue);
    chooserAnswer = QColor(0x12, 0x34, 0x56);
    ChooseFromPalette("tbTextColor", 0);
    EXPECT_EQ(Result(), HexOf(LabelBytes("00 03 12 34 56 00 41 00 03 00 00 00 00 42")));

    // Entry 2 is red, 0x000000FF; the background is written first and Undo takes it back.
    ChooseFromPalette("tbCanvasColor", 2);
    EXPECT_EQ(Result(),
              HexOf(LabelBytes("00 05 FF 00 00 00 00 03 12 34 56 00 41 00 03 00 00 00 00 42")));
    Click("tbUndo");
    EXPECT_EQ(Result(), HexOf(LabelBytes("00 03 12 34 56 00 41 00 03 00 00 00 00 42")));
}

TEST_F(KeyLabelEditorTest, AZoomKeepsTheLabelAndTheCaretAndIsOneStepBack) {
    Open(LabelBytes("'AB' 0D 'C'"));
    Key(Qt::Key_Right);
    const std::string before = Result();
    Choose(Tool<QComboBox>("cbScale"), QStringLiteral("250%"));
    EXPECT_EQ(Result(), before);
    EXPECT_EQ(Edit().CaretPos(), 1);
    EXPECT_EQ(Edit().PageWidth(), 122);  // 49 pixels at 250 %, to the even neighbour
    EXPECT_EQ(Edit().Scale(), 2.5);
    const int wide = Edit().GetElementRect(0).Width();
    Choose(Tool<QComboBox>("cbScale"), QStringLiteral("100%"));
    EXPECT_LT(Edit().GetElementRect(0).Width() * 2, wide);
}

TEST_F(KeyLabelEditorTest, NoChangeMakesTheLabelLongerThanAKeyMayHold) {
    struct Case {
        const char* name;
        std::size_t length;  // of the plain label the editor opens on
        std::function<void()> place;
        std::function<void()> change;
        bool made;
    };
    const auto toEnd = [this] { Key(Qt::Key_End, Qt::ControlModifier); };
    const auto lastSelected = [this] {
        Key(Qt::Key_End, Qt::ControlModifier);
        Key(Qt::Key_Left, Qt::ShiftModifier);
    };
    const auto typeB = [this] { Type(QStringLiteral("B")); };
    const Case cases[] = {
        {"a character typed one byte short of the bound", kMaxKeyStringBytes - 1, toEnd, typeB,
         true},
        {"a character typed at the bound", kMaxKeyStringBytes, toEnd, typeB, false},
        {"a character typed over a selection at the bound", kMaxKeyStringBytes, lastSelected, typeB,
         true},
        {"a new paragraph at the bound", kMaxKeyStringBytes, toEnd, [this] { Key(Qt::Key_Return); },
         false},
        {"bold on a selection at the bound", kMaxKeyStringBytes, lastSelected,
         [this] { Key(Qt::Key_B, Qt::ControlModifier); }, false},
        {"a background at the bound", kMaxKeyStringBytes, toEnd,
         [this] { ChooseFromPalette("tbCanvasColor", 2); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string label(c.length, 'A');
        Open(label);
        c.place();
        const int caret = Edit().CaretPos();
        const int selected = Edit().GetSelLength();

        c.change();

        const std::string result = editor->Result();
        EXPECT_LE(result.size(), kMaxKeyStringBytes);
        if (c.made) {
            EXPECT_EQ(result.back(), 'B');
            EXPECT_TRUE(editor->Message().isEmpty());
        } else {
            // The label, the caret and the selection stay as they were, and a line says why.
            EXPECT_TRUE(result == label);
            EXPECT_EQ(Edit().CaretPos(), caret);
            EXPECT_EQ(Edit().GetSelLength(), selected);
            EXPECT_EQ(Tool("tbBold")->isChecked(), false);
            EXPECT_FALSE(editor->Message().isEmpty());
        }
    }
}

// Runs EditKeyLabel on a label and drives the editor from inside its modal loop.
bool EditModally(std::string& label, const std::function<void(TfrmLabelsKeyEdit&)>& drive) {
    QTimer::singleShot(0, [&drive] {
        for (QWidget* window : QApplication::topLevelWidgets()) {
            if (auto* editor = dynamic_cast<TfrmLabelsKeyEdit*>(window);
                editor != nullptr && editor->isVisible()) {
                drive(*editor);
                if (editor->isVisible()) {
                    editor->reject();
                }
                return;
            }
        }
    });
    return EditKeyLabel(label, kLabelSide, kLabelSide, kScreenDpi);
}

void Press(TfrmLabelsKeyEdit& editor, QDialogButtonBox::StandardButton which) {
    QTest::mouseClick(editor.findChild<QDialogButtonBox*>()->button(which), Qt::LeftButton);
}

TEST_F(KeyLabelEditorTest, OkHandsTheEditedLabelBackAndCancelLeavesIt) {
    struct Case {
        const char* name;
        std::function<void(TfrmLabelsKeyEdit&)> drive;
        bool changed;
        const char* label;
    };
    const std::string original = LabelBytes("00 01 23 'Esc'");  // an older file's size command
    const auto typeX = [](TfrmLabelsKeyEdit& shown) {
        QTest::keyClick(&shown.Edit(), Qt::Key_End, Qt::ControlModifier);
        QTest::keyClicks(&shown.Edit(), "X");
    };
    const Case cases[] = {
        {"typed, Ok",
         [&](TfrmLabelsKeyEdit& shown) {
             typeX(shown);
             Press(shown, QDialogButtonBox::Ok);
         },
         true, "'EscX'"},
        {"typed, Cancel",
         [&](TfrmLabelsKeyEdit& shown) {
             typeX(shown);
             Press(shown, QDialogButtonBox::Cancel);
         },
         false, "00 01 23 'Esc'"},
        {"typed, Escape",
         [&](TfrmLabelsKeyEdit& shown) {
             typeX(shown);
             QTest::keyClick(&shown.Edit(), Qt::Key_Escape);
         },
         false, "00 01 23 'Esc'"},
        {"typed and taken back, Ok",
         [&](TfrmLabelsKeyEdit& shown) {
             typeX(shown);
             QTest::keyClick(&shown.Edit(), Qt::Key_Backspace);
             Press(shown, QDialogButtonBox::Ok);
         },
         false, "00 01 23 'Esc'"},
    };
    for (const Case& c : cases) {
        std::string label = original;
        EXPECT_EQ(EditModally(label, c.drive), c.changed) << c.name;
        EXPECT_EQ(HexOf(label), HexOf(LabelBytes(c.label))) << c.name;
    }
}

}  // namespace
}  // namespace zt::testing
