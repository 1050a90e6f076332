// The key editors in the whole program: keys of a VANT-II keyboard made from the catalogue,
// opened by a double click in the project window and edited in the editor window that follows
// the selection, marked the project modified, and came back from the simulated keyboard after
// an upload and a download into a new project just as the editor made them.

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QRadioButton>
#include <QStyle>
#include <QTest>
#include <vector>

#include "core/project/ProjectForm.h"
#include "core/project/picture_viewport.h"
#include "core/program_fixture.h"
#include "editors/keys/PSUSB_KeyEditor.h"
#include "editors/keys/RS_KeyEditor.h"
#include "editors/keys/contentEditorsUnit.h"
#include "editors/capture/editAsciiCapture.h"
#include "editors/editorsUnit.h"
#include "editors/interfaces/interfaceDialogs.h"
#include "editors/interfaces/interface_dialog_driving.h"
#include "key_input.h"
#include "picture/contrAbstractMatrix.h"

namespace zt {
namespace {

using namespace zt::testing;
using namespace zt::editor_test;

constexpr std::uint32_t kLinuxTab = 15;
constexpr std::uint32_t kLinuxEnter = 28;
constexpr std::uint32_t kLinuxPageUp = 104;
// The key that shifts to the second layer while it is held; without one the compiler warns
// that the layer cannot be reached.
constexpr std::size_t kShiftKey = 12;
// A key position where no test makes a key.
constexpr std::size_t kEmptyPosition = 7;

TKeyMatrixData& MatrixOf(const TAbstractProject& project) {
    return *dynamic_cast<const TVANT2ProjectData&>(project.Data()).KeyMatrix();
}

// The cell of the project's picture that shows the key.
TAbstractKeyPrimitive* PrimitiveOf(const TAbstractProject& project, std::size_t key) {
    const TContainerAbstractKey* data = MatrixOf(project).GetKey(key);
    for (const auto& controller : project.Controllers()) {
        if (const auto* matrix =
                dynamic_cast<const TAbstractKeyMatrixController*>(controller.get())) {
            for (const auto& primitive : matrix->KeyList) {
                if (primitive->Key() == data) {
                    return primitive.get();
                }
            }
        }
    }
    return nullptr;
}

// The editor window of that kind that is shown; none when none is.
template <typename Form>
Form* ShownEditor() {
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        auto* form = qobject_cast<Form*>(widget);
        if (form != nullptr && form->isVisible()) {
            return form;
        }
    }
    return nullptr;
}

// The program as src/app/main.cpp starts it, the editors included: they start after the core
// and end before it.
class KeyEditorProgramTest : public ProgramFixture {
  protected:
    KeyEditorProgramTest() {
        RegisterInterfaceDialogs(program->Editor().Dialogs());
        window->show();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    }

    // The viewport pixel of the key's centre in its project window.
    static QPoint PointOf(const TAbstractProject& project, std::size_t key) {
        const TAbstractKeyPrimitive* primitive = PrimitiveOf(project, key);
        if (primitive == nullptr) {
            ADD_FAILURE() << "no cell shows key " << key;
            return {};
        }
        const TPoint centre = CentreOf(*primitive);
        const TPoint scroll = project.Form()->Picture().ScrollPosition();
        return {centre.X - scroll.X, centre.Y - scroll.Y};
    }
    static QWidget& PictureOf(const TAbstractProject& project) {
        return *project.Form()->Picture().viewport();
    }
    // A click selects the key; the editor that is open follows the selection.
    static void Select(const TAbstractProject& project, std::size_t key) {
        QTest::mouseClick(&PictureOf(project), Qt::LeftButton, {}, PointOf(project, key));
    }
    // As the window system reports a double click: a click, then the second press as a
    // double click and its release. An empty position becomes a key and the editor opens.
    static void DoubleClick(const TAbstractProject& project, std::size_t key) {
        QWidget& picture = PictureOf(project);
        const QPoint at = PointOf(project, key);
        QTest::mouseClick(&picture, Qt::LeftButton, {}, at);
        QTest::mouseDClick(&picture, Qt::LeftButton, {}, at);
        QTest::mouseRelease(&picture, Qt::LeftButton, {}, at);
    }

    // Lets queued notices and deferred deletions run, as the event loop does.
    static void Settle() {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
    }
    // The main window becomes the active window, as the window system makes it at a click on
    // it.
    void ActivateMainWindow() {
        window->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(window.get()));
    }
    static QMdiSubWindow& FrameOf(const TAbstractProject& project) {
        return *qobject_cast<QMdiSubWindow*>(project.Form()->parentWidget());
    }
    // A click on the title bar of the project's window.
    void ClickTitleBar(const TAbstractProject& project) {
        ActivateMainWindow();
        QMdiSubWindow& frame = FrameOf(project);
        const int titleHeight =
            frame.style()->pixelMetric(QStyle::PM_TitleBarHeight, nullptr, &frame);
        QTest::mouseClick(&frame, Qt::LeftButton, {}, QPoint(frame.width() / 2, titleHeight / 2));
        Settle();
        EXPECT_EQ(window->ActiveProject(), &project);
    }
    // Everything the user can change in the key editor, changed: the caption, the layer, the
    // autorepeat and the macro.
    static void ChangeEverything(TfrmPSUSB_KeyEditor& form) {
        TypeText(form.CaptionEdit(), QStringLiteral("Typed"));
        QTest::mouseClick(&form.LayerButton(1), Qt::LeftButton);
        QTest::mouseClick(&form.AutorepeatBox(), Qt::LeftButton);
        Stroke(form.DownEdit(), Qt::Key_B, kLinuxB);
        QTest::mouseClick(&form.LayerButton(0), Qt::LeftButton);
        Stroke(form.DownEdit(), Qt::Key_B, kLinuxB);
    }
    // The key editor shows no key and takes no change.
    static void ExpectNothingShown(const TCustomKeyEditor& form) {
        EXPECT_TRUE(form.CaptionEdit().text().isEmpty());
        const std::vector<const QWidget*> controls = {&form.CaptionEdit(), &form.KeyTypeBox(),
                                                      &form.LayerButton(1), &form.AutorepeatBox(),
                                                      &form.DownEdit()};
        for (const QWidget* control : controls) {
            EXPECT_FALSE(control->isEnabled()) << control->metaObject()->className();
        }
    }
    // A project with a key made by a double click, saved, so that only editing marks it
    // modified.
    TAbstractProject& ProjectWithAKey(const char* fileName) {
        TAbstractProject& project = NewProject(Row(kUsb64, "[PR]ZEPT USB"));
        DoubleClick(project, 0);
        EXPECT_TRUE(project.SaveToFile(dir.filePath(QString::fromLatin1(fileName)).toStdString()));
        return project;
    }
    // Every key's down macros, caption, type and autorepeat, to see that nothing of a project
    // changed.
    static std::string Snapshot(const TAbstractProject& project) {
        std::string text = KeysOf(project);
        const TKeyMatrixData& matrix = MatrixOf(project);
        for (std::size_t key = 0; key < matrix.Keys.Count(); ++key) {
            const TContainerAbstractKey& container = *matrix.GetKey(key);
            text += "|" + container.Caption + ":" + std::to_string(container.KeyType);
            for (const TKeyLayer& layer : container.Layers) {
                text += layer.AutoRepeat ? "r" : "-";
            }
        }
        return text;
    }

    // Chooses the keyboard's layer count in its interface dialog, the first item of the
    // project's root menu.
    static void ChooseLayerCount(const TAbstractProject& project, const QString& count) {
        QAction* interfaceItem = project.Form()->RootMenu()->actions().at(0);
        EXPECT_TRUE(WithDialog([interfaceItem] { interfaceItem->trigger(); },
                               [&count](QDialog& dialog) {
                                   Choose(dialog, QStringLiteral("Layer count"), count);
                                   Click(OkOf(dialog));
                               }));
    }

    // A project with two layers whose keys are made by double clicks, which open the editor,
    // and then saved, so that only the editing marks it modified; the editor makes the shift
    // key. Returns the editor; none when none opened.
    template <typename Form>
    Form* OpenEditorOnNewKeys(TAbstractProject& project, std::vector<std::size_t> keys) {
        ChooseLayerCount(project, QStringLiteral("2"));
        keys.push_back(kShiftKey);
        for (const std::size_t key : keys) {
            DoubleClick(project, key);
        }
        Form* form = ShownEditor<Form>();
        if (form == nullptr || !QTest::qWaitForWindowExposed(form)) {
            return nullptr;
        }
        Select(project, kShiftKey);
        ChooseEntry(form->KeyTypeBox(), kKeyTypeShiftLayer0 + 1);
        EXPECT_EQ(MatrixOf(project).GetKey(kShiftKey)->KeyType, kKeyTypeShiftLayer0 + 1);
        EXPECT_TRUE(project.SaveToFile(dir.filePath(QStringLiteral("keys.kdf")).toStdString()));
        EXPECT_FALSE(project.Modified());
        return form;
    }

    // Selects the key and shows its layer in the editor, which keeps the layer it shows.
    static void SelectLayer(const TAbstractProject& project, TCustomKeyEditor& form,
                            std::size_t key, int layer) {
        Select(project, key);
        if (form.Layer() != layer) {
            QTest::mouseClick(&form.LayerButton(layer), Qt::LeftButton);
        }
    }
    static void ExpectLayer(const TAbstractProject& project, std::size_t key, int layer,
                            const ElementList& down, const ElementList& up) {
        const TKeyLayer& made =
            MatrixOf(project).GetKey(key)->Layers.at(static_cast<std::size_t>(layer));
        EXPECT_EQ(ElementsOf(made.Down), down) << "key " << key;
        EXPECT_EQ(ElementsOf(made.Up), up) << "key " << key;
    }

    // Uploads the project, downloads it over the link into a new project and compares every
    // key's type and macros.
    void ExpectSameKeysFromTheDevice(const TAbstractProject& project, const char* link) {
        Upload();
        ASSERT_TRUE(ui.messages.empty()) << ui.messages[0].text;
        const TAbstractProject* downloaded = Download(link);
        ASSERT_NE(downloaded, nullptr);
        ASSERT_NE(downloaded, &project);
        EXPECT_TRUE(ui.messages.empty());
        const TKeyMatrixData& made = MatrixOf(project);
        const TKeyMatrixData& read = MatrixOf(*downloaded);
        ASSERT_EQ(read.Keys.Count(), made.Keys.Count());
        for (std::size_t key = 0; key < made.Keys.Count(); ++key) {
            EXPECT_EQ(read.GetKey(key)->KeyType, made.GetKey(key)->KeyType) << "key " << key;
            for (std::size_t layer = 0; layer < kLayerCount; ++layer) {
                const TKeyLayer& a = made.GetKey(key)->Layers[layer];
                const TKeyLayer& b = read.GetKey(key)->Layers[layer];
                EXPECT_EQ(ElementsOf(b.Down), ElementsOf(a.Down)) << "key " << key << "/" << layer;
                EXPECT_EQ(ElementsOf(b.Up), ElementsOf(a.Up)) << "key " << key << "/" << layer;
            }
        }
    }

    TEditorsUnit editors{program->Ui(), program->CommManager()};
    TContentEditorsUnit contentEditors{*program};
};

TEST_F(KeyEditorProgramTest, TheEditorADoubleClickOpensOrRaisesTakesTheKeyboardAtOnce) {
    TAbstractProject& project = NewProject(Row(kUsb64, "[PR]ZEPT USB"));
    // The first double click opens the editor, the second raises it over the project window
    // that the user went back to.
    for (const std::size_t key : {std::size_t{0}, std::size_t{5}}) {
        SCOPED_TRACE(key);
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
        DoubleClick(project, key);
        auto* form = ShownEditor<TfrmPSUSB_KeyEditor>();
        ASSERT_NE(form, nullptr);
        ASSERT_TRUE(QTest::qWaitForWindowActive(form));
        QWidget* focus = QApplication::focusWidget();
        ASSERT_NE(focus, nullptr);
        EXPECT_TRUE(focus == &form->DownEdit() || form->DownEdit().isAncestorOf(focus));
        // A key typed now goes where the keyboard focus is: into the key's macro, a single
        // stroke as the key held for as long.
        capture_test::SendKey(*focus, QEvent::KeyPress, Qt::Key_A, kLinuxA + kXkb);
        capture_test::SendKey(*focus, QEvent::KeyRelease, Qt::Key_A, kLinuxA + kXkb);
        ExpectLayer(project, key, 0, {Down(kKeyA)}, {Up(kKeyA)});
    }
}

TEST_F(KeyEditorProgramTest, KeyStrokesMadeInTheEditorOfAUsbKeyboardComeBackFromTheDevice) {
    struct KeyStroke {
        int qtKey;
        std::uint32_t linuxCode;
    };
    const struct {
        std::size_t key;
        int layer;
        std::vector<KeyStroke> strokes;
        ElementList down;
        ElementList up;
    } edits[] = {
        {0, 0, {{Qt::Key_A, kLinuxA}, {Qt::Key_B, kLinuxB}}, {Click(kKeyA), Click(kKeyB)}, {}},
        // Keys that would move the focus are taken as key strokes too.
        {3,
         0,
         {{Qt::Key_Tab, kLinuxTab}, {Qt::Key_Return, kLinuxEnter}},
         {Click(kKeyTab), Click(kKeyEnter)},
         {}},
        // A single stroke is that key held for as long as this one.
        {9, 1, {{Qt::Key_PageUp, kLinuxPageUp}}, {Down(kKeyPageUp)}, {Up(kKeyPageUp)}},
    };
    TAbstractProject& project = NewProject(Row(kUsb64, "[PR]ZEPT USB"));
    auto* form = OpenEditorOnNewKeys<TfrmPSUSB_KeyEditor>(project, {0, 3, 9});
    ASSERT_NE(form, nullptr);

    for (const auto& edit : edits) {
        SelectLayer(project, *form, edit.key, edit.layer);
        for (const KeyStroke& stroke : edit.strokes) {
            Stroke(form->DownEdit(), stroke.qtKey, stroke.linuxCode);
        }
        ExpectLayer(project, edit.key, edit.layer, edit.down, edit.up);
    }
    EXPECT_TRUE(project.Modified());
    ExpectSameKeysFromTheDevice(project, "USB");
}

TEST_F(KeyEditorProgramTest, CharactersTypedInTheEditorOfAnRs232KeyboardComeBackFromTheDevice) {
    const struct {
        std::size_t key;
        int layer;
        QString typedDown;
        QString typedUp;
        ElementList down;
        ElementList up;
    } edits[] = {
        {0, 0, QStringLiteral("a1"), {}, {Char('a'), Char('1')}, {}},
        {3, 0, QStringLiteral("OK"), QStringLiteral("!"), {Char('O'), Char('K')}, {Char('!')}},
        {9, 1, QStringLiteral("z"), {}, {Char('z')}, {}},
    };
    TAbstractProject& project = NewProject(Row(kRs232_32, "[PR]ZEPT RS232"));
    auto* form = OpenEditorOnNewKeys<TfrmRS_KeyEditor>(project, {0, 3, 9});
    ASSERT_NE(form, nullptr);

    for (const auto& edit : edits) {
        SelectLayer(project, *form, edit.key, edit.layer);
        TypeText(form->CharDownEdit(), edit.typedDown);
        TypeText(form->CharUpEdit(), edit.typedUp);
        ExpectLayer(project, edit.key, edit.layer, edit.down, edit.up);
    }
    EXPECT_TRUE(project.Modified());
    ExpectSameKeysFromTheDevice(project, "RS232");
}

TEST_F(KeyEditorProgramTest, AnUploadClosesTheKeyEditorBeforeItSendsAnything) {
    TAbstractProject& project = NewProject(Row(kUsb64, "[PR]ZEPT USB"));
    auto* form = OpenEditorOnNewKeys<TfrmPSUSB_KeyEditor>(project, {0});
    ASSERT_NE(form, nullptr);
    ASSERT_TRUE(form->isVisible());
    std::vector<bool> editorShownAtRequest;
    usbKeyboard.onRequest = [&](const sim::FrameRequest&) {
        editorShownAtRequest.push_back(form->isVisible());
    };
    Upload();
    ASSERT_TRUE(ui.messages.empty()) << ui.messages[0].text;
    ASSERT_FALSE(editorShownAtRequest.empty());
    EXPECT_FALSE(editorShownAtRequest.front());
    EXPECT_EQ(ShownEditor<TfrmPSUSB_KeyEditor>(), nullptr);

    // Reopened by a double click, it is closed again by the next operation.
    DoubleClick(project, 3);
    ASSERT_EQ(ShownEditor<TfrmPSUSB_KeyEditor>(), form);
    editorShownAtRequest.clear();
    ASSERT_NE(Download("USB"), nullptr);
    ASSERT_FALSE(editorShownAtRequest.empty());
    EXPECT_FALSE(editorShownAtRequest.front());
}

TEST_F(KeyEditorProgramTest, TheKeyEditorFollowsTheActiveProjectAndWritesIntoNoOther) {
    TAbstractProject& first = ProjectWithAKey("first.kdf");
    TAbstractProject& second = NewProject(Row(kUsb64, "[PR]ZEPT USB"));
    auto* form = OpenEditorOnNewKeys<TfrmPSUSB_KeyEditor>(second, {0});
    ASSERT_NE(form, nullptr);
    Select(second, 0);
    TypeText(form->CaptionEdit(), QStringLiteral("Second"));
    ASSERT_EQ(MatrixOf(second).GetKey(0)->Caption, "Second");
    ASSERT_TRUE(second.SaveToFile(second.FileName()));
    const std::string firstBefore = Snapshot(first);
    const std::string secondBefore = Snapshot(second);

    // The first project becomes the active one: its selection is empty, so is the editor.
    ClickTitleBar(first);
    ExpectNothingShown(*form);
    ChangeEverything(*form);
    EXPECT_EQ(Snapshot(second), secondBefore);
    EXPECT_EQ(Snapshot(first), firstBefore);
    EXPECT_FALSE(second.Modified());
    EXPECT_FALSE(first.Modified());

    // The second project's key is still selected there, and comes back with its window.
    ClickTitleBar(second);
    EXPECT_EQ(form->CaptionEdit().text(), QStringLiteral("Second"));
    EXPECT_TRUE(form->CaptionEdit().isEnabled());

    // A key selected in the first project is edited there, and only that project is marked.
    ClickTitleBar(first);
    Select(first, 0);
    EXPECT_TRUE(form->CaptionEdit().isEnabled());
    TypeText(form->CaptionEdit(), QStringLiteral("First"));
    EXPECT_EQ(MatrixOf(first).GetKey(0)->Caption, "First");
    EXPECT_TRUE(first.Modified());
    EXPECT_EQ(Snapshot(second), secondBefore);
    EXPECT_FALSE(second.Modified());
    ClickTitleBar(second);
    ExpectNothingShown(*form);
}

TEST_F(KeyEditorProgramTest, AProjectThatClosesTakesItsKeysOutOfTheKeyEditor) {
    const struct {
        const char* name;
        bool anotherProjectStays;
    } cases[] = {{"another project stays open", true}, {"no project is left", false}};
    for (const auto& test : cases) {
        SCOPED_TRACE(test.name);
        TAbstractProject* other = test.anotherProjectStays ? &ProjectWithAKey("other.kdf") : nullptr;
        TAbstractProject& closing = NewProject(Row(kUsb64, "[PR]ZEPT USB"));
        auto* form = OpenEditorOnNewKeys<TfrmPSUSB_KeyEditor>(closing, {0});
        ASSERT_NE(form, nullptr);
        Select(closing, 0);
        TypeText(form->CaptionEdit(), QStringLiteral("Gone"));
        ASSERT_TRUE(closing.Modified());
        const std::string otherBefore = other != nullptr ? Snapshot(*other) : std::string();

        // Closed as Ctrl+F4 closes it, without saving.
        ActivateMainWindow();
        ui.answers = {MessageAnswer::No};
        FrameOf(closing).close();
        Settle();
        ASSERT_EQ(ui.messages.size(), 1U);
        ui.messages.clear();

        EXPECT_TRUE(form->isVisible());
        ExpectNothingShown(*form);
        ChangeEverything(*form);
        if (other != nullptr) {
            EXPECT_EQ(window->ActiveProject(), other);
            EXPECT_EQ(Snapshot(*other), otherBefore);
            EXPECT_FALSE(other->Modified());
            FrameOf(*other).close();
            Settle();
        }
        EXPECT_EQ(window->ActiveProject(), nullptr);
    }
}

TEST_F(KeyEditorProgramTest, WithNothingSelectedTheKeyEditorLeavesTheKeyboardToTheMainWindow) {
    TAbstractProject& project = NewProject(Row(kUsb64, "[PR]ZEPT USB"));
    auto* form = OpenEditorOnNewKeys<TfrmPSUSB_KeyEditor>(project, {0});
    ASSERT_NE(form, nullptr);
    Select(project, 0);
    ASSERT_TRUE(QTest::qWaitForWindowActive(form));

    // A click on an empty key position selects nothing.
    ActivateMainWindow();
    ASSERT_FALSE(MatrixOf(project).GetKey(kEmptyPosition)->Used);
    QTest::mouseClick(&PictureOf(project), Qt::LeftButton, {}, PointOf(project, kEmptyPosition));
    Settle();
    ExpectNothingShown(*form);
    EXPECT_EQ(QApplication::activeWindow(), window.get());

    // The main window's hot keys work at once.
    project.SetModified();
    QWidget* focus = QApplication::focusWidget();
    QTest::keyClick(focus != nullptr ? focus : QApplication::activeWindow(), Qt::Key_S,
                    Qt::ControlModifier);
    EXPECT_FALSE(project.Modified());
}

}  // namespace
}  // namespace zt
