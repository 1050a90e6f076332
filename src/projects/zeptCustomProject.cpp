/*
 * Implements the modular keyboard project. Its row names a module family and an interface kind,
 * and its data set holds a module list the user edits. The constructor adds the interface
 * controller, a stub end piece, and for one kind a fingerprint reader. The root menu commands add,
 * remove and move modules in the data set and keep the controller list in step; each successful
 * change ends in ModulesChanged, which lays out, repaints, rebuilds the menu and marks the project
 * modified. OpenModularProject builds a project, fills it from loaded data if there is any, and
 * opens its window, and AddModularProjectClass registers that opener.
 */
#include "zeptCustomProject.h"

#include "base/languages.h"
#include "catalogue/catalogue_row.h"
#include "model/ErrorManager.h"
#include "model/dataKeyMatrix.h"
#include "model/zeptModules.h"
#include "picture/contrKeyMatrixes.h"
#include "picture/editorContext.h"
#include "picture/formView.h"
#include "picture/keyMatrixModels.h"

namespace zt {
namespace {

// The kinds of modular keyboard, as the rows give them.
constexpr std::int32_t kPs2Keyboard = 1;
constexpr std::int32_t kRs232Keyboard = 2;
constexpr std::int32_t kUsbKeyboard = 3;
constexpr std::int32_t kPs2FingerprintKeyboard = 4;
constexpr std::int32_t kRs232PowerKeyboard = 5;

// The menu images of the module commands.
constexpr int kAddImage = 0;
constexpr int kRemoveImage = 1;
constexpr int kMoveLeftImage = 2;
constexpr int kMoveRightImage = 3;

// Text indices from RegisterText; each stays -1 until RegisterTexts runs.
struct ModuleTexts {
    int add = -1;
    int remove = -1;
    int moveLeft = -1;
    int moveRight = -1;
};
// One set shared by every modular project; RootMenuItems reads it, so RegisterTexts must have run
// before any menu is built.
ModuleTexts texts;

}  // namespace

void TZEPT_Custom_Project::RegisterTexts() {
    // Each call registers the English and the Russian text of one command and keeps the returned
    // index.
    texts.add = RegisterText("Add module", "Добавить модуль");
    texts.remove = RegisterText("Remove module", "Удалить модуль");
    texts.moveLeft = RegisterText("Move left", "Сдвинуть влево");
    texts.moveRight = RegisterText("Move right", "Сдвинуть вправо");
}

TZEPT_Custom_Project::TZEPT_Custom_Project(TProjectEnvironment& environment,
                                           TZEPT_Custom_ProjectInfo& row,
                                           std::unique_ptr<TAbstractRootDataList> data,
                                           TZEPTAbstractProjectData& typed, TModuleChooser chooser)
    : TFamilyProject(environment, row, std::move(data)),
      ModuleFamily(row.ModuleFamily),
      modules_(typed),
      chooser_(std::move(chooser)) {
    // Kinds 1 and 4, and any value outside 1 to 5, get the PS/2 interface. Kind 5 uses the same
    // RS232 data as kind 2 but with the power controller.
    switch (row.ModuleKind) {
        case kUsbKeyboard:
            AddModuleController<TMasterVant2_usb_Controller>(typed.USB());
            break;
        case kRs232Keyboard:
            AddModuleController<TMasterVant2_rs232_Controller>(typed.RS232());
            break;
        case kRs232PowerKeyboard:
            AddModuleController<TMasterVant2_rs232_pwr_Controller>(typed.RS232());
            break;
        case kPs2Keyboard:
        case kPs2FingerprintKeyboard:
        default:
            AddModuleController<TMasterVant2_ps2_Controller>(typed.PS2());
            break;
    }
    // The stub is added right after the interface. CreateModuleControllers later moves each module
    // controller to position 1 onward, which shifts the stub past them.
    AddModuleController<TStubController>(nullptr);
    // Only kind 4 adds a reader, placed through AddPlacedReader with the KYN data.
    if (row.ModuleKind == kPs2FingerprintKeyboard) {
        AddPlacedReader<TKYNController>(typed.KYN());
    }
}

void TZEPT_Custom_Project::ShowLoadedModules(const TAbstractRootDataList& loaded) {
    // The loaded data are copied in before the controllers are built, since
    // CreateModuleControllers walks this project's modules. UpdateAll then refreshes every
    // controller.
    Data().AssignFrom(loaded);
    CreateModuleControllers();
    Controllers().UpdateAll();
}

// Each command pairs an action with an enable test, both capturing this, so the menu must not
// outlive the project. The label editor entry has no action of its own and carries its submenu
// from LabelEditorItems.
std::vector<TRootMenuItem> TZEPT_Custom_Project::RootMenuItems() {
    // Ctrl+PgDn moves left and Ctrl+PgUp right, as on the maker's keyboards' programs.
    return {
        {Text(texts.add), kAddImage, [this] { AddModule(); }, "Ctrl+Ins",
         [this] { return CanAddModule(); }},
        {Text(texts.remove), kRemoveImage, [this] { RemoveModule(); }, "Ctrl+Del",
         [this] { return CanRemoveModule(); }},
        {Text(texts.moveLeft), kMoveLeftImage, [this] { MoveModuleLeft(); }, "Ctrl+PgDown",
         [this] { return CanMoveModuleLeft(); }},
        {Text(texts.moveRight), kMoveRightImage, [this] { MoveModuleRight(); }, "Ctrl+PgUp",
         [this] { return CanMoveModuleRight(); }},
        {SharedText(Shared::KeyLabelEditor),
         kLabelEditorImage,
         {},
         {},
         {},
         true,
         LabelEditorItems()},
    };
}

std::vector<TRootMenuItem> TZEPT_Custom_Project::LabelEditorItems() {
    std::vector<TRootMenuItem> items;
    // Walks every item of the data set, not only the modules. It keeps key matrix data whose
    // ModuleType ZEPTModules knows and skips everything else, so an empty or matrix-free set gives
    // an empty submenu.
    for (std::size_t i = 0; i < modules_.Count(); ++i) {
        auto* keys = dynamic_cast<TKeyMatrixData*>(&modules_.GetItem(i));
        const TAbstractZEPTModule* kind =
            keys != nullptr ? ZEPTModules().FindByType(keys->ModuleType) : nullptr;
        if (kind != nullptr) {
            items.push_back(LabelEditorItem(keys));
            // The entry takes the module's display name instead of the label editor's caption, and
            // image index -1.
            items.back().caption = kind->DisplayName;
            items.back().imageIndex = -1;
        }
    }
    return items;
}

void TZEPT_Custom_Project::AddModule() {
    // The same test that enables the menu command, repeated because the shortcut or a stale menu
    // could still call this.
    if (!CanAddModule()) {
        return;
    }
    // A nullptr result from the chooser leaves the project unchanged.
    const TAbstractZEPTModule* kind = SelectModuleOfKind(ZEPTModules(), ModuleFamily, chooser_);
    if (kind != nullptr) {
        InsertModule(*kind);
    }
}

void TZEPT_Custom_Project::InsertModule(const TAbstractZEPTModule& kind) {
    // Checked again so that a direct call, one not made through AddModule, also keeps to the data
    // set's limit.
    if (!CanAddModule()) {
        return;
    }
    // A new power module, like every one before it, leads to the data set's one power module
    // settings (the data set links it as it takes it).
    if (modules_.AddNewModule(kind) == nullptr) {
        return;
    }
    // The new module has no controller yet; this creates one and puts every module controller back
    // in data order.
    CreateModuleControllers();
    HideMessages();
    ModulesChanged();
}

void TZEPT_Custom_Project::RemoveModule() {
    // -1 when no glyph of this project's modules has the focus.
    const int index = FocusedModuleIndex();
    if (index < 0) {
        return;
    }
    const auto moduleIndex = static_cast<std::size_t>(index);
    // The module's glyph goes first (which clears the focus), while its data still exist.
    if (TAbstractPrimitiveConroller* controller = ControllerOf(*modules_.GetModule(moduleIndex))) {
        Controllers().Remove(*controller);
    }
    // The data are removed only after the controller is gone, as the comment above requires.
    modules_.RemoveModule(moduleIndex);
    // The messages may name the module that is gone: they go with it.
    Messages().Clear();
    HideMessages();
    ModulesChanged();
}

void TZEPT_Custom_Project::MoveModuleLeft() {
    if (CanMoveModuleLeft()) {
        MoveFocusedModule(-1);
    }
}

void TZEPT_Custom_Project::MoveModuleRight() {
    if (CanMoveModuleRight()) {
        MoveFocusedModule(+1);
    }
}

void TZEPT_Custom_Project::MoveFocusedModule(int step) {
    // Callers check CanMoveModuleLeft or CanMoveModuleRight first, so the focused index is valid
    // and the neighbour exists. For example, from = 2 with step -1 gives to = 1.
    const auto from = static_cast<std::size_t>(FocusedModuleIndex());
    const std::size_t to = step < 0 ? from - 1 : from + 1;
    // Both controllers are found before the data move, because ControllerOf matches by data
    // pointer and GetModule(from) would afterwards return the other module.
    TAbstractPrimitiveConroller* moved = ControllerOf(*modules_.GetModule(from));
    TAbstractPrimitiveConroller* other = ControllerOf(*modules_.GetModule(to));
    const bool done = step < 0 ? modules_.MoveModuleLeft(from) : modules_.MoveModuleRight(from);
    if (!done || moved == nullptr || other == nullptr) {
        return;
    }
    // The controllers are swapped by their current positions in the controller list, so the glyph
    // order follows the data order.
    Controllers().Exchange(Controllers().IndexOf(*moved), Controllers().IndexOf(*other));
    ModulesChanged();
}

bool TZEPT_Custom_Project::CanAddModule() const {
    return modules_.CanAddModule();
}

bool TZEPT_Custom_Project::CanRemoveModule() const {
    // Any focused module can be removed, whatever its place.
    return FocusedModuleIndex() >= 0;
}

bool TZEPT_Custom_Project::CanMoveModuleLeft() const {
    const int index = FocusedModuleIndex();
    // Index 0 is already leftmost; otherwise the left neighbour must have a controller to swap
    // with.
    return index > 0 && ControllerOf(*modules_.GetModule(static_cast<std::size_t>(index) - 1));
}

bool TZEPT_Custom_Project::CanMoveModuleRight() const {
    const int index = FocusedModuleIndex();
    if (index < 0) {
        return false;
    }
    const TAbstractRootData* next = modules_.GetModule(static_cast<std::size_t>(index) + 1);
    // GetModule gives nullptr past the last module, so the last module cannot move right; a
    // neighbour without a controller also blocks the move.
    return next != nullptr && ControllerOf(*next) != nullptr;
}

int TZEPT_Custom_Project::FocusedModuleIndex() const {
    const TAbstractGraphicalPrimitive* focused = Context().Mouse().FocusedModule;
    const TAbstractPrimitiveConroller* controller =
        focused != nullptr ? focused->Controller : nullptr;
    // The focus counts only if its controller belongs to this project, is still in the controller
    // list (IndexOf returns Count when it is not), and has data.
    if (controller == nullptr || controller->Project() != this ||
        Controllers().IndexOf(*controller) == Controllers().Count() ||
        controller->Data() == nullptr) {
        return -1;
    }
    // The result is the data's index among the modules as IndexOfModule reports it.
    return modules_.IndexOfModule(*controller->Data());
}

TAbstractPrimitiveConroller* TZEPT_Custom_Project::ControllerOf(
    const TAbstractRootData& module) const {
    // A linear search by data pointer; nullptr when no controller shows that module.
    for (const auto& controller : Controllers()) {
        if (controller->Data() == &module) {
            return controller.get();
        }
    }
    return nullptr;
}

void TZEPT_Custom_Project::CreateModuleControllers() {
    // Right after the interface module come the modules, in their order.
    std::size_t position = 1;
    for (std::size_t i = 0; i < modules_.ModuleCount(); ++i) {
        TAbstractRootData& module = *modules_.GetModule(i);
        TAbstractPrimitiveConroller* controller = ControllerOf(module);
        if (controller == nullptr) {
            // Only modules without a controller get a new one, so calling this again after a load
            // or insert does not duplicate glyphs.
            controller = CreateModuleController(module);
        }
        if (controller != nullptr) {
            Controllers().Move(*controller, position);
            ++position;
        }
    }
}

TAbstractPrimitiveConroller* TZEPT_Custom_Project::CreateModuleController(
    TAbstractRootData& module) {
    const TZEPTModuleKindInfo* kind = FindModuleKindInfo(module.ModuleType);
    // An unknown type, or data that do not fit the kind, leave the module without a glyph.
    if (kind == nullptr || !IsDataOfKind(module, *kind)) {
        return nullptr;
    }
    switch (kind->Data) {
        case TModuleDataKind::KeyMatrix: {
            // The key matrix model is found by the kind's columns, rows and protection; without a
            // model the module gets no glyph.
            const TKeyMatrixModel* model =
                FindModuleKeyMatrixModel(kind->Cols, kind->Rows, kind->Protected);
            return model != nullptr ? &AddKeyMatrix(*model, static_cast<TKeyMatrixData*>(&module))
                                    : nullptr;
        }
        case TModuleDataKind::Reader:
            return &AddModuleController<TMSRController>(&module);
        case TModuleDataKind::PowerModule:
            return &AddModuleController<TPWRController>(&module);
    }
    // Reached only for a data kind outside the three handled cases.
    return nullptr;
}

void TZEPT_Custom_Project::HideMessages() {
    // The messages may have no owner, in which case there is nothing to hide.
    if (Messages().Owner != nullptr) {
        Messages().Owner->HideMessages();
    }
}

void TZEPT_Custom_Project::ModulesChanged() {
    // The layout is redone before the repaint and before the new content size is reported. View
    // and Form are checked because the project may have no window or form.
    Relayout();
    Primitives().PaintAll();
    if (View() != nullptr) {
        View()->ContentResized({ContentWidth(), ContentHeight()});
        View()->InvalidateAll();
    }
    if (Form() != nullptr) {
        Form()->BuildRootMenu();
    }
    SetModified();
}

TAbstractProject* OpenModularProject(TProjectEnvironment& environment, TProjectInfo& row,
                                     const TAbstractRootDataList* loaded,
                                     const TModuleChooser& chooser) {
    // Returns nullptr, opening nothing, when the row is not a modular row or its data set is not a
    // modular one.
    auto* modularRow = dynamic_cast<TZEPT_Custom_ProjectInfo*>(&row);
    if (modularRow == nullptr) {
        return nullptr;
    }
    std::unique_ptr<TAbstractRootDataList> data = row.CreateProjectData();
    // The typed pointer stays valid after data is moved into the project, because moving the
    // unique_ptr moves ownership, not the object.
    auto* typed = dynamic_cast<TZEPTAbstractProjectData*>(data.get());
    if (typed == nullptr) {
        return nullptr;
    }
    auto project = std::make_unique<TZEPT_Custom_Project>(environment, *modularRow, std::move(data),
                                                          *typed, chooser);
    // A null loaded list opens a new project with no modules beyond those the constructor adds.
    if (loaded != nullptr) {
        project->ShowLoadedModules(*loaded);
    }
    return OpenProjectWindow(std::move(project));
}

void AddModularProjectClass(TProjectClassList& classes, TProjectEnvironment& environment,
                            TModuleChooser chooser) {
    // The environment is captured by reference, since it outlives the projects, and the chooser by
    // value; every opened project gets its own copy of the chooser.
    classes.Add("TZEPT_Custom_Project",
                [&environment, chooser = std::move(chooser)](TProjectInfo& row,
                                                             const TAbstractRootDataList* loaded) {
                    return OpenModularProject(environment, row, loaded, chooser);
                });
}

}  // namespace zt
