#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "picture/formController.h"

namespace zt {

struct QtPictureServices;
class TAbstractContentManager;
class TAbstractRootDataList;
class TLoaderManager;
class TProjectForm;
class TProjectInfo;
class UiServices;

// What every project reaches outside itself. The program makes one at start-up; tests make
// their own. It outlives every project.
struct TProjectEnvironment {
    TEditorContext& editor;
    UiServices& ui;
    TLoaderManager& loaders;
    // The Qt side of the pictures; none in tests that need no pointer shapes.
    QtPictureServices* pictureServices = nullptr;
    // The main window's save dialog, given the project's file name: the chosen name, or an
    // empty one when the user cancelled. None: saving under a new name is cancelled.
    std::function<std::string(const std::string& fileName)> askSaveFileName{};
    // Shows a new project window where the user works (the main window's MDI area). None:
    // the window stays hidden until its owner shows it.
    std::function<void(TProjectForm& form)> showWindow{};
    // A project window was activated, closed or destroyed: the main window re-reads the
    // active project.
    std::function<void()> projectWindowsChanged{};
};

// One command of a project's root menu. An image index refers to the program's menu
// pictures; -1 shows none.
struct TRootMenuItem {
    std::string caption;
    int imageIndex = -1;
    std::function<void()> onClick;
    // The hot key, in the platform's shortcut text ("Ctrl+Ins"); empty: none. It acts while
    // the project's window has the focus.
    std::string shortcut{};
    // Whether the command may run now; none: always. The item shows it while the menu is open,
    // and a click or hot key runs the command only while it holds.
    std::function<bool()> enabled{};
    // A submenu of these items instead of a command; hidden while it has none.
    bool submenu = false;
    std::vector<TRootMenuItem> items{};
};

// The base of every project: one device configuration of one catalogue row, shown and
// edited in one project window, which owns the project. A project starts untitled and
// modified; a save or an open through a format that is not an import gives it its file name
// and clears the modified mark.
class TAbstractProject : public TAbstractFormController {
  public:
    // Registers the texts of projects and their windows; start-up calls it once.
    static void RegisterTexts();

    TAbstractProject(TProjectEnvironment& environment, TProjectInfo& row);
    // Frees the picture first, while the data it shows still exist, then the data.
    ~TAbstractProject() override;

    TProjectEnvironment& Environment() const { return environment_; }
    // The row that created the project.
    TProjectInfo& ProjectInfo() const { return row_; }
    // The project's data set; every family project has one from its construction on.
    TAbstractRootDataList& Data() const { return *data_; }
    const TAbstractContentManager* ContentManager() const override;

    const std::string& FileName() const { return fileName_; }
    void SetFileName(std::string fileName) { fileName_ = std::move(fileName); }

    // The window that shows the project; none once it has closed.
    TProjectForm* Form() const { return form_; }
    void SetForm(TProjectForm* form) { form_ = form; }

    // The window's caption: the model, then the file name in double quotes or the untitled
    // mark, then " *" while modified.
    std::string Caption() const;
    void UpdateCaption();
    void SetModified() override;

    // Writes the project to a file of a registered format; an empty name asks for one. A
    // project with a key that holds more than a project file may (KeysFitVersion2File) is
    // written in no format: the write error is shown. A format that cannot keep everything of
    // the project asks first, naming what it would lose; No saves nothing. On failure or No the
    // project keeps its name and modified mark, and the file is not touched.
    virtual bool SaveToFile(const std::string& fileName);
    virtual bool Save();
    virtual bool SaveAs();

    // The commands of the project's root menu, in their order; none: no root menu. A project
    // whose commands change rebuilds its window's menu (TProjectForm::BuildRootMenu).
    virtual std::vector<TRootMenuItem> RootMenuItems() { return {}; }

  protected:
    // The family project holds its data set from its construction on.
    void SetData(std::unique_ptr<TAbstractRootDataList> data);

  private:
    TProjectEnvironment& environment_;
    TProjectInfo& row_;
    std::unique_ptr<TAbstractRootDataList> data_;
    std::string fileName_;
    TProjectForm* form_ = nullptr;
};

// The extension of a file name with its dot (".kdf"), empty when it has none.
std::string FileExtension(const std::string& fileName);
// "Unsupported file type!" in the current language: no registered format has the extension.
std::string UnsupportedFileTypeText();

}  // namespace zt
