/*
 * These tests cover the window of a TAbstractProject: opening builds a TProjectForm with caption,
 * layout, picture view and root menu; saving goes through the loader manager's format for the
 * file's extension; closing asks about unsaved changes and frees the project; and message items
 * select the key that shows them. MatrixProject is a minimal project of one 4 x 2 key matrix with
 * a test controller, and RecordingFormat is the ".KPJ" format registered in the fixture, recording
 * what it saves and returning a set code. The fixture holds the opened form in a unique_ptr,
 * released only when the window closes itself, and answers every save-as prompt with saveAsAnswer.
 */
#include "core/project/ProjectForm.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QMenu>
#include <memory>
#include <string>
#include <vector>

#include "base/clock.h"
#include "core/project/abstractProject.h"
#include "core/project/picture_viewport.h"
#include "files/loadmanager.h"
#include "model/dataKeyMatrix.h"
#include "picture/picture_fixture.h"
#include "support/data_set_row.h"
#include "support/fake_ui.h"

namespace zt::testing {
namespace {

// A format that records what it is asked to save and answers a set code.
class RecordingFormat final : public TAbstractLoader {
  public:
    RecordingFormat() : TAbstractLoader(kOpen | kSave, ".KPJ", "Test project (*.kpj)") {}
    int Save(const std::string& fileName, const TAbstractRootDataList& data) override {
        saved.push_back(fileName);
        savedFamily = data.Family;
        return result;
    }
    std::vector<std::string> saved;
    std::int32_t savedFamily = -1;
    int result = 0;
};

// A project of one key matrix module, as a family project builds one.
class MatrixProject final : public TAbstractProject {
  public:
    MatrixProject(TProjectEnvironment& environment, TProjectInfo& row)
        : TAbstractProject(environment, row) {
        auto data = std::make_unique<TAbstractRootDataList>();
        matrix = static_cast<TKeyMatrixData*>(data->Add(std::make_unique<TKeyMatrixData>()));
        matrix->SetSize(4, 2);
        SetData(std::move(data));
        // The controller is added after SetData, so the matrix it is given already belongs to the
        // project's data.
        controller = &AddController<TestMatrixController>(*matrix, log);
    }
    std::vector<TRootMenuItem> RootMenuItems() override {
        // "Interface" has icon index 5 and a handler counting clicks; "Labels" has -1 and no
        // handler, and the tests expect it to show no icon and to do nothing when triggered.
        return {{"Interface", 5, [this] { ++interfaceClicks; }}, {"Labels", -1, {}}};
    }

    TKeyMatrixData* matrix = nullptr;
    TestMatrixController* controller = nullptr;
    std::vector<std::string> log;
    int interfaceClicks = 0;
};

class ProjectFormTest : public ::testing::Test {
  protected:
    static void SetUpTestSuite() {
        TAbstractProject::RegisterTexts();
        TProjectForm::RegisterTexts();
    }
    ProjectFormTest() {
        row.Family = 6;
        row.Model = 0x123;
        row.ModelCaption = "VANT-II 64";
        format = &static_cast<RecordingFormat&>(loaders.Add(std::make_unique<RecordingFormat>()));
        // A test sets saveAsAnswer before anything asks for a file name.
        environment.askSaveFileName = [this](const std::string&) { return saveAsAnswer; };
    }

    MatrixProject& Open() {
        auto* project = static_cast<MatrixProject*>(
            OpenProjectWindow(std::make_unique<MatrixProject>(environment, row)));
        // The project creates its own form; the fixture takes it so that a window still open is
        // destroyed at the end of the test.
        form.reset(project->Form());
        return *project;
    }
    // Closes the window as the user does; true when it closed.
    bool CloseWindow() {
        const bool closed = form->close();
        if (closed) {
            form.release();  // it frees itself
            // Closing leaves a deferred delete pending; posting those events now runs it, so
            // checks after the close see the window and project gone.
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        }
        return closed;
    }

    PictureServices services;
    FakeUi ui;
    NullPump pump;
    DataSetRow row{ui, pump};
    TLoaderManager loaders;
    RecordingFormat* format = nullptr;
    std::string saveAsAnswer;
    TProjectEnvironment environment{services.context, ui, loaders};
    std::unique_ptr<TProjectForm> form;
};

TEST_F(ProjectFormTest, ANewProjectIsLaidOutCaptionedAndCarriesItsRootMenu) {
    MatrixProject& project = Open();
    EXPECT_EQ(form->windowTitle().toStdString(), "VANT-II 64 \"untitled\" *");
    EXPECT_GT(project.ContentWidth(), 0);
    // The project's only module gives a single primitive.
    EXPECT_EQ(project.Primitives().Count(), 1u);
    EXPECT_EQ(project.View(), &form->Picture());

    QMenu* menu = form->RootMenu();
    EXPECT_EQ(menu->title().toStdString(), "VANT-II 64");
    EXPECT_TRUE(menu->menuAction()->isVisible());
    ASSERT_EQ(menu->actions().size(), 2);
    EXPECT_FALSE(menu->actions()[0]->icon().isNull());
    EXPECT_TRUE(menu->actions()[1]->icon().isNull());
    menu->actions()[0]->trigger();
    menu->actions()[1]->trigger();  // an item without a handler does nothing
    EXPECT_EQ(project.interfaceClicks, 1);
}

TEST_F(ProjectFormTest, SavingNamesTheProjectAndAFailedSaveChangesNothing) {
    MatrixProject& project = Open();

    EXPECT_FALSE(project.SaveToFile("/tmp/keys.txt"));
    ASSERT_EQ(ui.messages.size(), 1u);
    EXPECT_EQ(ui.messages[0].text, "Unsupported file type!");

    // Any nonzero result is a failed save: a message is shown and the project keeps no name and
    // stays modified.
    format->result = 105;
    EXPECT_FALSE(project.SaveToFile("/tmp/keys.kpj"));
    EXPECT_EQ(ui.messages.size(), 2u);
    EXPECT_TRUE(project.FileName().empty());
    EXPECT_TRUE(project.Modified());

    format->result = 0;
    // The upper-case extension still picks the ".KPJ" format, and the data saved carries the row's
    // family 6.
    EXPECT_TRUE(project.SaveToFile("/tmp/keys.KPJ"));
    EXPECT_EQ(format->savedFamily, 6);
    EXPECT_EQ(project.FileName(), "/tmp/keys.KPJ");
    EXPECT_EQ(form->windowTitle().toStdString(), "VANT-II 64 \"/tmp/keys.KPJ\"");
    project.SetModified();
    EXPECT_EQ(form->windowTitle().toStdString(), "VANT-II 64 \"/tmp/keys.KPJ\" *");
    EXPECT_TRUE(project.Save());
    EXPECT_EQ(format->saved.back(), "/tmp/keys.KPJ");
}

TEST_F(ProjectFormTest, AnUntitledSaveAsksForANameAndCancelSavesNothing) {
    MatrixProject& project = Open();
    EXPECT_FALSE(project.Save());
    EXPECT_TRUE(format->saved.empty());
    saveAsAnswer = "/tmp/chosen.kpj";
    EXPECT_TRUE(project.Save());
    EXPECT_EQ(project.FileName(), "/tmp/chosen.kpj");
}

TEST_F(ProjectFormTest, TheCloseQueryOfAModifiedProject) {
    struct Case {
        const char* name;
        bool modified;
        std::vector<MessageAnswer> answers;
        std::string saveAsAnswer;
        bool closes;
        std::size_t saves;
    };
    const std::vector<Case> cases = {
        {"not modified closes without asking", false, {}, "", true, 0},
        {"No closes without saving", true, {MessageAnswer::No}, "", true, 0},
        {"Cancel keeps the window", true, {MessageAnswer::Cancel}, "", false, 0},
        {"Yes with the save dialog cancelled keeps it", true, {MessageAnswer::Yes}, "", false, 0},
        {"Yes with a saved file closes", true, {MessageAnswer::Yes}, "/tmp/a.kpj", true, 1},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        ui.messages.clear();
        format->saved.clear();
        ui.answers.assign(test.answers.begin(), test.answers.end());
        saveAsAnswer = test.saveAsAnswer;
        MatrixProject& project = Open();
        // The flag is set directly, so each case decides whether closing has to ask.
        project.SetModifiedFlag(test.modified);

        EXPECT_EQ(CloseWindow(), test.closes);
        EXPECT_EQ(ui.messages.size(), test.modified ? 1u : 0u);
        if (test.modified) {
            EXPECT_EQ(ui.messages[0].text, "Project changed. Save changes?");
            EXPECT_EQ(ui.messages[0].buttons, MessageButtons::YesNoCancel);
        }
        EXPECT_EQ(format->saved.size(), test.saves);
        // Destroys a window that stayed open before the next case; one that closed was already
        // released, and resetting does nothing then.
        form.reset();
    }
}

TEST_F(ProjectFormTest, ClosingTheWindowFreesTheProjectAndTellsTheMainWindow) {
    int changes = 0;
    environment.projectWindowsChanged = [&changes] { ++changes; };
    MatrixProject& project = Open();
    project.controller->PlaceKey(1, 0, "a");
    // A key of this project is selected so that closing can be seen to drop it from the shared
    // selection.
    services.context.Selection().SelectOnly(*project.controller->KeyAt(1, 0));
    project.SetModifiedFlag(false);

    ASSERT_TRUE(CloseWindow());
    EXPECT_GE(changes, 1);
    EXPECT_EQ(services.context.Selection().Count(), 0u);
}

TEST_F(ProjectFormTest, AMessageSelectsTheKeyThatShowsItsItem) {
    MatrixProject& project = Open();
    TestKey& key = project.controller->PlaceKey(2, 1, "k");
    form->SelectMessageItem(key.Data->Id());
    ASSERT_EQ(services.context.Selection().Count(), 1u);
    EXPECT_EQ(services.context.Selection().GetItem(0), &key);

    services.context.Selection().Clear();
    // A new id is shown by no key, so the selection stays empty.
    form->SelectMessageItem(DataId::New());  // an item nothing shows any more
    EXPECT_EQ(services.context.Selection().Count(), 0u);
}

}  // namespace
}  // namespace zt::testing
