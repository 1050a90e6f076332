// The key editors over the selected keys of a project: every control writes at once into all
// selected keys and marks their project modified; mixed selections show no value and write
// nothing until the user changes something; the simple and advanced modes of the key-stroke
// editor; typed and captured characters in the character editor.

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <functional>

#include "base/cp1251.h"
#include "base/errorcodes.h"
#include "base/languages.h"
#include "editor_windows_fixture.h"
#include "editors/keys/PSUSB_KeyEditor.h"
#include "editors/keys/RS_KeyEditor.h"
#include "editors/capture/editAsciiCapture.h"
#include "editors/capture/editKeyCapture.h"
#include "editors/keys/keyEditorLogic.h"
#include "editors/keys/ps_msr_editor.h"
#include "files/keyBounds.h"
#include "model/ContentManagement.h"
#include "model/KeyConsts.h"
#include "model/dataMSR.h"
#include "picture/contrKeyMatrixes.h"
#include "picture/contrModules.h"
#include "picture/keyMatrixModels.h"

namespace zt {
namespace {

using namespace zt::editor_test;

// Opens each editor through windows.EditKey with a content manager, which decides the controls the
// editor shows. The form belongs to windows, so a second call hands back the same editor
// reconfigured for the new manager.
class KeyEditorTest : public EditorWindowsTest {
  protected:
    TfrmPSUSB_KeyEditor& OpenKeyEditor(
        const TAbstractContentManager& manager = ZEPTTouchKeysContentManager()) {
        windows.EditKey(manager);
        TfrmPSUSB_KeyEditor& form = windows.PsUsbKeyEditor();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&form));
        return form;
    }
    TfrmRS_KeyEditor& OpenCharacterEditor() {
        windows.EditKey(AsciiContentManager());
        TfrmRS_KeyEditor& form = windows.RsKeyEditor();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&form));
        return form;
    }
};

// Layers.at throws for a layer the key does not have, so a wrong layer fails loudly instead of
// reading out of range.
ElementList LayerDown(const TContainerAbstractKey& key, int layer) {
    return Elements(key.Layers.at(static_cast<std::size_t>(layer)).Down);
}
ElementList LayerUp(const TContainerAbstractKey& key, int layer) {
    return Elements(key.Layers.at(static_cast<std::size_t>(layer)).Up);
}

// Each step runs against the key and layer left by the steps before it, so their order matters.
// After each one the key must already hold the value, and the project's modified counter must have
// grown.
TEST_F(KeyEditorTest, EachControlWritesIntoTheKeyAtOnceAndMarksItsProject) {
    TContainerAbstractKey& key = MacroKey(0, 0, "Old", {Click(kKeyA)});
    Select({{0, 0}});
    TfrmPSUSB_KeyEditor& form = OpenKeyEditor();
    EXPECT_EQ(form.CaptionEdit().text(), QStringLiteral("Old"));
    EXPECT_EQ(form.KeyTypeBox().currentIndex(), kKeyTypeMacro);
    EXPECT_EQ(MacroOf(form.DownEdit()), (ElementList{Click(kKeyA)}));
    // The touch-keys manager, which OpenKeyEditor uses by default, shows the access box; the plain
    // ZEPT keys manager hides it, as a later test checks.
    EXPECT_TRUE(form.AccessBox().isVisibleTo(&form));

    struct Step {
        const char* name;
        std::function<void()> act;
        std::function<bool()> written;
    };
    const Step steps[] = {
        {"caption",
         [&] {
             // Ctrl+A selects the whole caption, so the typed text replaces "Old" instead of being
             // added to it.
             PressKey(form.CaptionEdit(), Qt::Key_A, Qt::ControlModifier);
             TypeText(form.CaptionEdit(), QStringLiteral("Итог"));
         },
         [&] { return key.Caption == Utf8ToCp1251("Итог"); }},
        {"layer 2, click",
         [&] {
             QTest::mouseClick(&form.LayerButton(2), Qt::LeftButton);
             PressKey(form.ClickBox(), Qt::Key_Down);
         },
         [&] {
             // Only layer 2, the one shown after the click, takes the change; layer 0 keeps its
             // disabled click.
             return key.Layers[2].Click == KeyClick::Short &&
                    key.Layers[0].Click == KeyClick::Disabled;
         }},
        {"autorepeat", [&] { QTest::mouseClick(&form.AutorepeatBox(), Qt::LeftButton); },
         [&] { return key.Layers[2].AutoRepeat && !key.Layers[0].AutoRepeat; }},
        {"caps lock", [&] { PressKey(form.CapsBox(), Qt::Key_Down); },
         [&] { return key.Layers[2].CapsAction == LockAction::ForceOn; }},
        {"num lock", [&] { PressKey(form.NumBox(), Qt::Key_End); },
         [&] { return key.Layers[2].NumAction == LockAction::ForceOff; }},
        {"access level", [&] { PressKey(form.AccessBox(), Qt::Key_End); },
         [&] { return key.Layers[2].AccessLevel == 3; }},
        {"macro", [&] { Stroke(form.DownEdit(), Qt::Key_B, kLinuxB); },
         [&] {
             // A single stroke into the empty layer 2 is stored as Down(B) and Up(B). Layer 0
             // keeps its original Click(A).
             return LayerDown(key, 2) == ElementList{Down(kKeyB)} &&
                    LayerUp(key, 2) == ElementList{Up(kKeyB)} &&
                    LayerDown(key, 0) == ElementList{Click(kKeyA)};
         }},
        {"key type", [&] { PressKey(form.KeyTypeBox(), Qt::Key_Down); },
         [&] { return key.KeyType == kKeyTypeShiftLayer0; }},
    };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.name);
        const int marks = project.modifiedCalls;
        step.act();
        EXPECT_TRUE(step.written());
        EXPECT_GT(project.modifiedCalls, marks);
    }

    // Another type than a macro key leaves the macro controls without meaning.
    EXPECT_FALSE(form.DownEdit().isEnabled());
    // By now the key type is a shift key, so the macro, autorepeat and lock controls are disabled,
    // while click and access stay editable.
    EXPECT_FALSE(form.AutorepeatBox().isEnabled());
    EXPECT_FALSE(form.CapsBox().isEnabled());
    EXPECT_TRUE(form.ClickBox().isEnabled());
    EXPECT_TRUE(form.AccessBox().isEnabled());
}

TEST_F(KeyEditorTest, ACaptionCharacterThatAKeyCannotStoreIsRefusedWithAMessage) {
    TContainerAbstractKey& key = MacroKey(0, 0, "F1");
    Select({{0, 0}});
    TfrmPSUSB_KeyEditor& form = OpenKeyEditor();
    // Puts the caret after "F1" so the typed text is appended.
    form.CaptionEdit().end(false);
    const int marks = project.modifiedCalls;

    // Captions are stored as Windows-1251 bytes, as the Utf8ToCp1251 comparison in the test above
    // shows, and this character has no byte there.
    TypeText(form.CaptionEdit(), QStringLiteral("日"));

    EXPECT_EQ(key.Caption, "F1");
    EXPECT_EQ(form.CaptionEdit().text(), QStringLiteral("F1"));
    EXPECT_FALSE(form.Message().isEmpty());
    // The refused character leaves the caption and the edit as they were, shows a message and does
    // not mark the project.
    EXPECT_EQ(project.modifiedCalls, marks);
    // The next character the key can store clears the message and is appended as usual.
    TypeText(form.CaptionEdit(), QStringLiteral("+"));
    EXPECT_EQ(key.Caption, "F1+");
    EXPECT_TRUE(form.Message().isEmpty());
}

TEST_F(KeyEditorTest, TheCaptionBoxHoldsWholeACaptionAsLongAsAKeyMayHave) {
    // Cyrillic: one byte a character in the key, two in UTF-8.
    const std::string full(kMaxKeyStringBytes, '\xC6');  // Ж
    TContainerAbstractKey& key = MacroKey(0, 0, full);
    Select({{0, 0}});
    TfrmPSUSB_KeyEditor& form = OpenKeyEditor();
    // The edit's limit counts characters, not UTF-8 bytes. A caption of kMaxKeyStringBytes
    // Cyrillic letters, twice as many bytes in UTF-8, still fits whole.
    EXPECT_EQ(form.CaptionEdit().text().size(), static_cast<qsizetype>(kMaxKeyStringBytes));

    form.CaptionEdit().end(false);
    PressKey(form.CaptionEdit(), Qt::Key_Backspace);
    EXPECT_EQ(key.Caption.size(), kMaxKeyStringBytes - 1);
    // One byte is free, so only the first of the two typed letters goes in: kMaxKeyStringBytes - 1
    // + 2 is cut back to kMaxKeyStringBytes.
    TypeText(form.CaptionEdit(), QStringLiteral("ЖЖ"));
    EXPECT_EQ(key.Caption.size(), kMaxKeyStringBytes);
    EXPECT_TRUE(key.Caption == full);
}

TEST_F(KeyEditorTest, NoCommandMakesAMacroLongerThanTheEditTakes) {
    constexpr int kLimit = TCaptureEdit::kCaptureLimit;
    struct Case {
        const char* name;
        bool characters;  // the character editor, else the key-stroke editor
        int before;       // items in the edit
        std::function<void(TCaptureEdit&)> act;
        // Items in the edit and in the layer after the act.
        int after;
        // Whether exactly one capture-full message must appear.
        bool told;
    };
    // Counts how often the list picker is asked, to show it is never opened when nothing can be
    // inserted.
    int picked = 0;
    // Puts the elements on the clipboard as key-capture clip data, which Paste in either edit
    // takes.
    const auto copy = [](const ElementList& elements) {
        auto copied = std::make_unique<TKeyCaptureClipData>();
        Fill(copied->Sequence, elements);
        ReplaceClipboardData(std::move(copied));
    };
    // Throws std::bad_cast on the character edit, so it is only used in the key-stroke cases.
    const auto keyEdit = [](TCaptureEdit& edit) -> TKeyCaptureEdit& {
        return dynamic_cast<TKeyCaptureEdit&>(edit);
    };
    // Pasting two items with one slot free takes one of them and still reports the limit: kLimit -
    // 1 + 2 ends at kLimit with a message, and the project is marked. Typing over a selection at
    // the limit replaces one item, so it stays at kLimit with no message.
    const Case cases[] = {
        {"a key typed at the limit", false, kLimit,
         [](TCaptureEdit& edit) { Stroke(edit, Qt::Key_B, kLinuxB); }, kLimit, true},
        {"two keys pasted one short of the limit", false, kLimit - 1,
         [&](TCaptureEdit& edit) {
             copy({Click(kKeyB), Click(kKeyC)});
             edit.Paste();
         },
         kLimit, true},
        {"a key inserted from the list at the limit", false, kLimit,
         [&](TCaptureEdit& edit) { keyEdit(edit).InsertKeyFromList(ElementKind::Click); }, kLimit,
         true},
        {"a set-1 code inserted from the list at the limit", false, kLimit,
         [&](TCaptureEdit& edit) { keyEdit(edit).InsertSet1CodeFromList(); }, kLimit, true},
        {"a pause inserted at the limit", false, kLimit,
         [](TCaptureEdit& edit) { edit.InsertPause(5); }, kLimit, true},
        {"a key inserted from the list one short of the limit", false, kLimit - 1,
         [&](TCaptureEdit& edit) { keyEdit(edit).InsertKeyFromList(ElementKind::Click); }, kLimit,
         false},
        {"a character typed at the limit", true, kLimit,
         [](TCaptureEdit& edit) { TypeText(edit, QStringLiteral("z")); }, kLimit, true},
        {"a raw byte typed at the limit", true, kLimit,
         [](TCaptureEdit& edit) { PressKey(edit, Qt::Key_4, Qt::ControlModifier); }, kLimit, true},
        {"two characters pasted one short of the limit", true, kLimit - 1,
         [&](TCaptureEdit& edit) {
             copy({Char('p'), Char('q')});
             edit.Paste();
         },
         kLimit, true},
        {"a pause inserted at the limit into characters", true, kLimit,
         [](TCaptureEdit& edit) { edit.InsertPause(5); }, kLimit, true},
        {"a character typed over a selection at the limit", true, kLimit,
         [](TCaptureEdit& edit) {
             Focus(edit);
             edit.SetCaretPos(0);
             edit.SetSelLength(1);
             TypeText(edit, QStringLiteral("z"));
         },
         kLimit, false},
    };
    // One key is reused for every case; each case refills its layer 0 down macro with c.before
    // items.
    TContainerAbstractKey& key = MacroKey(0, 0, "M");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const TKeySeqElement element = c.characters ? Char('x') : Click(kKeyA);
        Fill(key.Layers[0].Down, ElementList(static_cast<std::size_t>(c.before), element));
        Select({{0, 0}});
        // The editor is opened again for each case so it shows the refilled macro.
        TCaptureEdit& edit =
            c.characters ? OpenCharacterEditor().DownEdit() : OpenKeyEditor().DownEdit();
        if (!c.characters) {
            // The picker stands in for the list dialog. It always answers kKeyB and counts its
            // calls.
            keyEdit(edit).SetPicker([&picked](const std::vector<PickLine>&) {
                ++picked;
                return kKeyB;
            });
        }
        picked = 0;
        services.ui.messages.clear();
        world.ui.messages.clear();
        const int marks = project.modifiedCalls;

        c.act(edit);

        // The edit reports one element more than the items it holds, so one is taken off before
        // comparing with the layer's size.
        EXPECT_EQ(edit.GetElementCount() - 1, c.after);
        EXPECT_EQ(LayerDown(key, 0).size(), static_cast<std::size_t>(c.after));
        // What is refused whole changes nothing, and the project stays as it was.
        const bool refusedWhole = c.told && c.after == c.before;
        // The project is marked exactly when something was written. Only a refusal that changed
        // nothing leaves the counter as it was.
        EXPECT_EQ(project.modifiedCalls == marks, refusedWhole);
        // The key editor reports through services.ui and the character editor through world.ui, so
        // both lists are joined before comparing.
        std::vector<FakeUi::Message> told = services.ui.messages;
        told.insert(told.end(), world.ui.messages.begin(), world.ui.messages.end());
        std::vector<std::string> texts;
        for (const FakeUi::Message& message : told) {
            texts.push_back(message.text);
        }
        EXPECT_EQ(texts, c.told ? std::vector{CaptureTextOf(CaptureText::CaptureFull).toStdString()}
                                : std::vector<std::string>{});
        if (c.told) {
            // Nothing to pick from when nothing can go in.
            EXPECT_EQ(picked, 0);
        }
    }
}

TEST_F(KeyEditorTest, SeveralKeysShowWhatTheyShareAndTakeWhatIsTypedAllAlike) {
    struct Case {
        const char* name;
        ElementList secondDown;
        bool secondAutorepeat;
        ElementList shown;
        Qt::CheckState autorepeat;
    };
    // A second key with the same macro and autorepeat shows them. One with a different macro and
    // autorepeat shows an empty edit and a partially checked box.
    const Case cases[] = {
        {"same macro", {Click(kKeyA)}, true, {Click(kKeyA)}, Qt::Checked},
        {"different macros", {Click(kKeyB)}, false, {}, Qt::PartiallyChecked},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TContainerAbstractKey& first = MacroKey(0, 0, "One", {Click(kKeyA)});
        TContainerAbstractKey& second = MacroKey(1, 0, "Two", c.secondDown);
        first.Layers[0].AutoRepeat = true;
        second.Layers[0].AutoRepeat = c.secondAutorepeat;
        Select({{0, 0}, {1, 0}});
        TfrmPSUSB_KeyEditor& form = OpenKeyEditor();
        // Clicked explicitly so layer 0 is shown, whatever layer the editor showed before.
        QTest::mouseClick(&form.LayerButton(0), Qt::LeftButton);
        EXPECT_EQ(MacroOf(form.DownEdit()), c.shown);
        EXPECT_EQ(form.AutorepeatBox().checkState(), c.autorepeat);
        // The captions differ, so none is shown, while the shared macro type is shown.
        EXPECT_TRUE(form.CaptionEdit().text().isEmpty());
        EXPECT_EQ(form.KeyTypeBox().currentIndex(), kKeyTypeMacro);

        const int marks = project.modifiedCalls;
        // Clearing the shown macro and then striking B writes the same Down(B)/Up(B) into every
        // selected key, replacing what each held.
        form.DownEdit().SelectAll();
        form.DownEdit().DeleteSelected();
        Stroke(form.DownEdit(), Qt::Key_B, kLinuxB);
        TypeText(form.CaptionEdit(), QStringLiteral("Both"));
        for (const TContainerAbstractKey* key : {&first, &second}) {
            EXPECT_EQ(LayerDown(*key, 0), ElementList{Down(kKeyB)});
            EXPECT_EQ(LayerUp(*key, 0), ElementList{Up(kKeyB)});
            EXPECT_EQ(key->Caption, "Both");
        }
        EXPECT_GT(project.modifiedCalls, marks);
    }
}

TEST_F(KeyEditorTest, ALayerWhereTheKeysDifferShowsNoValueAndWritesNothing) {
    TContainerAbstractKey& first = MacroKey(0, 0, "One", {Click(kKeyA)}, {}, 1);
    TContainerAbstractKey& second = MacroKey(1, 0, "Two", {Pause(3)}, {}, 1);
    first.Layers[1].AutoRepeat = true;
    // The click setting differs only here, so the click box shows no entry for layer 1.
    first.Layers[1].Click = KeyClick::Long;
    // Read from a file: no item stands for it, and it stays as it is.
    first.Layers[1].AccessLevel = 7;
    second.Layers[1].AccessLevel = 7;
    // Copies taken before the editor opens, to prove below that showing a mixed layer writes
    // nothing into either key.
    TContainerAbstractKey firstBefore;
    firstBefore.Assign(first);
    TContainerAbstractKey secondBefore;
    secondBefore.Assign(second);
    Select({{0, 0}, {1, 0}});
    TfrmPSUSB_KeyEditor& form = OpenKeyEditor();
    const int marks = project.modifiedCalls;

    QTest::mouseClick(&form.LayerButton(1), Qt::LeftButton);

    EXPECT_EQ(form.Layer(), 1);
    EXPECT_TRUE(MacroOf(form.DownEdit()).empty());
    EXPECT_EQ(form.AutorepeatBox().checkState(), Qt::PartiallyChecked);
    EXPECT_EQ(form.ClickBox().currentIndex(), -1);
    // No item matches access level 7, so the box shows no entry, yet the keys keep the level.
    EXPECT_EQ(form.AccessBox().currentIndex(), -1);
    EXPECT_TRUE(first.HasSameContent(firstBefore));
    EXPECT_TRUE(second.HasSameContent(secondBefore));
    EXPECT_EQ(project.modifiedCalls, marks);

    // Clicking the grayed box decides for all keys; the grayed state does not come back.
    QTest::mouseClick(&form.AutorepeatBox(), Qt::LeftButton);
    EXPECT_TRUE(first.Layers[1].AutoRepeat && second.Layers[1].AutoRepeat);
    // Once the user has decided, the box is no longer tristate, so the mixed state cannot be
    // chosen again.
    EXPECT_FALSE(form.AutorepeatBox().isTristate());
}

TEST_F(KeyEditorTest, NoKeySelectedEmptiesAndDisablesEveryControl) {
    MacroKey(0, 0, "One", {Click(kKeyA)});
    Select({{0, 0}});
    TfrmPSUSB_KeyEditor& form = OpenKeyEditor();
    // An empty list clears the selection and notifies the editor as a click on nothing would.
    Select({});
    EXPECT_TRUE(form.CaptionEdit().text().isEmpty());
    EXPECT_TRUE(MacroOf(form.DownEdit()).empty());
    for (QWidget* control : std::initializer_list<QWidget*>{
             &form.CaptionEdit(), &form.KeyTypeBox(), &form.DownEdit(), &form.ClickBox(),
             &form.AutorepeatBox(), &form.LayerButton(0), &form.CapsBox(), &form.AccessBox()}) {
        EXPECT_FALSE(control->isEnabled()) << control->metaObject()->className();
    }
}

TEST_F(KeyEditorTest, SimpleModeIsChosenWhereItCanShowTheMacros) {
    struct Case {
        const char* name;
        ElementList down;
        ElementList up;
        bool simple;
    };
    // Simple mode can show a layer when its down and up macros can be written as one sequence:
    // clicks, pauses, nothing, or a key pressed and released by the same key. A key left held, a
    // release of another key, or a macro on release needs advanced mode.
    const Case cases[] = {
        {"modifier held around a click", {Down(kKeyLeftShift), Click(kKeyA)}, {}, true},
        {"a key down, its key up on release", {Down(kKeyA)}, {Up(kKeyA)}, true},
        {"a click stored as down and up", {Down(kKeyA), Up(kKeyA)}, {}, true},
        {"nothing", {}, {}, true},
        {"a pause", {Pause(4)}, {}, true},
        {"a key held", {Down(kKeyA)}, {}, false},
        {"another key up on release", {Down(kKeyA)}, {Up(kKeyB)}, false},
        {"a macro on release", {Click(kKeyA)}, {Click(kKeyB)}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        TContainerAbstractKey& key = MacroKey(0, 0, "K", c.down, c.up);
        // The check takes a span of selected keys and a layer; here it is one key, layer 0.
        const TSelectedKey selected{matrix.KeyAt(0, 0), &key};
        EXPECT_EQ(LayerNeedsAdvancedMode({&selected, 1}, 0), !c.simple);
    }
}

TEST_F(KeyEditorTest, AdvancedModeShowsDownAndUpAndIsLeftOnlyWhenSimpleModeCanShowThem) {
    MacroKey(0, 0, "A", {Down(kKeyA)}, {Up(kKeyA)});
    MacroKey(1, 0, "B", {Click(kKeyA)}, {Click(kKeyB)});
    Select({{0, 0}});
    TfrmPSUSB_KeyEditor& form = OpenKeyEditor();
    EXPECT_FALSE(form.AdvancedMode());
    EXPECT_FALSE(form.UpEdit().isVisible());
    // In simple mode Down(A) with Up(A) on release is shown as one Click(A).
    EXPECT_EQ(MacroOf(form.DownEdit()), ElementList{Click(kKeyA)});

    form.ToggleAdvancedMode();
    EXPECT_TRUE(form.AdvancedMode());
    EXPECT_TRUE(form.UpEdit().isVisible());
    EXPECT_EQ(MacroOf(form.DownEdit()), ElementList{Down(kKeyA)});
    EXPECT_EQ(MacroOf(form.UpEdit()), ElementList{Up(kKeyA)});
    form.ToggleAdvancedMode();
    EXPECT_FALSE(form.AdvancedMode());
    // Leaving advanced mode hides the up edit and lets the down edit reach the bottom of the up
    // edit's place: kUpEditTop + kEditHeight - kDownEditTop.
    EXPECT_EQ(form.DownEdit().height(), TCustomKeyEditor::kUpEditTop +
                                            TCustomKeyEditor::kEditHeight -
                                            TCustomKeyEditor::kDownEditTop);

    // A key whose release has its own macro can only be shown in advanced mode, so selecting it
    // switches the mode on and the toggle cannot switch it off. The down edit keeps the height of
    // one edit.
    Select({{1, 0}});
    EXPECT_TRUE(form.AdvancedMode());
    EXPECT_EQ(MacroOf(form.UpEdit()), ElementList{Click(kKeyB)});
    form.ToggleAdvancedMode();
    EXPECT_TRUE(form.AdvancedMode());
    EXPECT_EQ(form.DownEdit().height(), TCustomKeyEditor::kEditHeight);
}

TEST_F(KeyEditorTest, UsbKeyboardsHideSet1CodesAndTheSettingsTheyLack) {
    MacroKey(0, 0, "K");
    Select({{0, 0}});
    TfrmPSUSB_KeyEditor& form = OpenKeyEditor(USBKeysContentManager());
    EXPECT_TRUE(form.KeyDownEdit().HideSet1Code());
    EXPECT_FALSE(form.CapsBox().isVisibleTo(&form));
    EXPECT_FALSE(form.AccessBox().isVisibleTo(&form));
    // Called again on the same form: the plain ZEPT keys manager shows set-1 codes and the caps
    // box but still hides the access box.
    OpenKeyEditor(ZEPTKeysContentManager());
    EXPECT_FALSE(form.KeyDownEdit().HideSet1Code());
    EXPECT_TRUE(form.CapsBox().isVisibleTo(&form));
    EXPECT_FALSE(form.AccessBox().isVisibleTo(&form));
}

TEST_F(KeyEditorTest, TheCharacterEditorTakesTypedAndReceivedCharactersIntoTheFocusedEdit) {
    TContainerAbstractKey& first = MacroKey(0, 0, "One", {Char('x')});
    TContainerAbstractKey& second = MacroKey(1, 0, "Two", {Char('y')});
    // A device command, which the edit keeps without showing it as a character.
    second.Layers[0].Up.Add(ElementKind::DeviceCommand, 0x1B);
    Select({{1, 0}});
    TfrmRS_KeyEditor& form = OpenCharacterEditor();
    // The type box's items are indexed by key type, so a count of kKeyTypeFreeAccess leaves that
    // type and any after it out of the character editor.
    EXPECT_EQ(form.KeyTypeBox().count(), kKeyTypeFreeAccess);
    form.CharDownEdit().setFocus();
    QTest::keyClicks(&form.CharDownEdit(), QStringLiteral("z"));
    // The typed 'z' joins 'y' in the down macro, while the device command in the up macro is kept
    // untouched.
    EXPECT_EQ(LayerDown(second, 0).size(), 2u);
    EXPECT_EQ(LayerUp(second, 0), ElementList{Command(0x1B)});

    Select({{0, 0}, {1, 0}});
    // The two keys' down macros differ ('x' against 'y' and 'z'), so the edit shows nothing.
    EXPECT_TRUE(MacroOf(form.DownEdit()).empty());

    form.CharDownEdit().setFocus();
    QTest::keyClicks(&form.CharDownEdit(), QStringLiteral("ab"));
    for (const TContainerAbstractKey* key : {&first, &second}) {
        EXPECT_EQ(LayerDown(*key, 0), (ElementList{Char('a'), Char('b')}));
        EXPECT_TRUE(LayerUp(*key, 0).empty());
    }

    // Cancelling the port dialog starts nothing and says nothing.
    world.ui.commPortAnswers.push_back(std::nullopt);
    QTest::mouseClick(&form.CaptureFromPortBox(), Qt::LeftButton);
    EXPECT_FALSE(form.CaptureFromPortBox().isChecked());
    EXPECT_FALSE(characterCapture.Running());
    EXPECT_TRUE(world.ui.messages.empty());

    // A port chosen: what the terminal sends goes into the edit that has the focus.
    QTest::mouseClick(&form.CaptureFromPortBox(), Qt::LeftButton);
    ASSERT_TRUE(characterCapture.Running());
    EXPECT_TRUE(form.CaptureFromPortBox().isChecked());
    // The up edit takes the focus so received characters go there. processEvents delivers the
    // activation and focus events before data arrives.
    form.CharUpEdit().activateWindow();
    form.CharUpEdit().setFocus();
    QApplication::processEvents();
    terminalDevice.SendAt(world.clock.NowMs(), {'O', 'K'});
    // Poll reads what the terminal sent at the clock's current time into the focused edit, which
    // writes it into the selected keys.
    characterCapture.Poll();
    EXPECT_EQ(LayerUp(first, 0), (ElementList{Char('O'), Char('K')}));

    // A hidden editor takes nothing more: the capture stops and the box says so.
    form.close();
    EXPECT_FALSE(characterCapture.Running());
    EXPECT_FALSE(form.CaptureFromPortBox().isChecked());
}

TEST_F(KeyEditorTest, EveryTextOfBothEditorsIsShownWholeInBothLanguages) {
    for (const int language : {StringTable::kEnglish, StringTable::kRussian}) {
        Strings().SetLanguage(language);
        // The forms are built after the language is set, so their texts and layout are in that
        // language.
        TfrmPSUSB_KeyEditor keys(services.context, &keyCapture);
        TfrmRS_KeyEditor characters(services.context, world.ui, &characterCapture, &serialLink);
        for (QWidget* form : std::initializer_list<QWidget*>{&keys, &characters}) {
            for (QWidget* control : form->findChildren<QWidget*>()) {
                // Only visible labels, combo boxes, check boxes and radio buttons are checked;
                // other controls are skipped.
                if (!control->isVisibleTo(form) ||
                    !(qobject_cast<QLabel*>(control) || qobject_cast<QComboBox*>(control) ||
                      qobject_cast<QCheckBox*>(control) || qobject_cast<QRadioButton*>(control))) {
                    continue;
                }
                SCOPED_TRACE(::testing::Message()
                             << language << " " << control->metaObject()->className() << " "
                             << control->geometry().x() << "," << control->geometry().y());
                // A control narrower than its size hint would cut its text, and one outside the
                // form's rectangle would be clipped.
                EXPECT_GE(control->width(), control->sizeHint().width());
                EXPECT_TRUE(form->rect().contains(control->geometry()));
            }
        }
    }
    // Switches back to English so the tests that follow see the English texts.
    Strings().SetLanguage(StringTable::kEnglish);
}

TEST_F(KeyEditorTest, TheDevicePictureOpensTheEditorsThroughItsContentManager) {
    // A key matrix and a reader as the family projects build them, with the content manager
    // of a ZEPT keyboard; the editors installed as the program installs them.
    const TAbstractContentManager& manager = ZEPTKeysContentManager();
    TKeyMatrixData keys(&manager);
    TAdvancedMSRData reader(&manager);
    // The model is looked up by name and dereferenced at once, so the test needs it to be
    // registered.
    const TKeyMatrixModel& model = *FindKeyMatrixModel("TVZEPT32_KeyMatrix");
    keys.SetSize(model.Columns, model.Rows);
    TAbstractPrimitiveConroller& matrixController =
        AddKeyMatrixController(project, &manager, &keys, model);
    TAbstractPrimitiveConroller& readerController =
        project.AddController<TMSRController>(&manager, &reader);
    project.Controllers().UpdateAll();
    project.Relayout();
    // The editors are installed into this fixture's windows and removed with nullptr at the end of
    // the test.
    InstallContentEditors(&windows);

    // Selected as a click selects it: the news of the selection names the project whose keys
    // the editors edit.
    TAbstractGraphicalPrimitive& cell = *matrixController.FindPrimitiveAtCell(1, 2);
    services.context.Selection().SelectOnly(cell);
    services.context.Selection().NotifySelectionChanged();
    const int marks = project.modifiedCalls;
    // The editor is opened through the matrix controller, as the picture opens it, not through
    // windows.EditKey.
    matrixController.Edit(cell);
    TfrmPSUSB_KeyEditor& form = windows.PsUsbKeyEditor();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&form));
    EXPECT_EQ(windows.EditorToolWindow(), &form);
    EXPECT_FALSE(form.AccessBox().isVisibleTo(&form));
    TypeText(form.CaptionEdit(), QStringLiteral("PLU"));
    // Cell (1, 2) of the picture is key (1, 2) of the matrix data, so the caption lands there.
    EXPECT_EQ(keys.KeyAt(1, 2)->Caption, "PLU");
    EXPECT_GT(project.modifiedCalls, marks);

    // The track editor takes the key editor's place; Ok marks the reader's project.
    QTimer::singleShot(0, &windows.PsTrackEditor(), [this] {
        QTest::mouseClick(&windows.PsTrackEditor().TrackBox(), Qt::LeftButton);
        QTest::mouseClick(&windows.PsTrackEditor().OkButton(), Qt::LeftButton);
    });
    const int marksBefore = project.modifiedCalls;
    readerController.Edit(*readerController.Primitive());
    // Opening the track editor hides the key editor.
    EXPECT_FALSE(form.isVisible());
    EXPECT_FALSE(reader.Tracks[0].Enabled);
    // Ok on the track editor marks the project exactly once.
    EXPECT_EQ(project.modifiedCalls, marksBefore + 1);
    InstallContentEditors(nullptr);
}

}  // namespace
}  // namespace zt
