/*
 * Builds the first-generation keyboard projects and the stand-alone reader projects. The VANT
 * constructors add interface, key matrix and reader controllers through AddKeyboardModules, while
 * QEL adds only a key matrix picked by QelMatrixModel; the menus of all three come from
 * KeyboardMenu. TPyxProject keeps a reader pointer and an Interface triple that each reader
 * subclass fills in through its constructor, so its one RootMenuItems serves all four reader
 * classes. AddVantProjectClasses registers the seven classes under their class names.
 */
#include "vantProjects.h"

namespace zt {

TVANT_PS_Project::TVANT_PS_Project(TProjectEnvironment& environment, TProjectInfo& row,
                                   std::unique_ptr<TAbstractRootDataList> data,
                                   TVANTProjectData& typed)
    : TFamilyProjectOf(environment, row, std::move(data), typed) {
    // The first-generation PS/2 interface controller, with key matrix and reader from the VANT
    // data set.
    AddKeyboardModules<TMasterVantController>(typed.PS2(), typed.KeyMatrix(), typed.MSR());
}

std::vector<TRootMenuItem> TVANT_PS_Project::RootMenuItems() {
    return KeyboardMenu(Shared::Ps2InterfaceParameters, TModuleDialog::EditPS2InterfaceData,
                        Typed().PS2(), Typed().MSR(), Typed().KeyMatrix());
}

TVANT_RS_Project::TVANT_RS_Project(TProjectEnvironment& environment, TProjectInfo& row,
                                   std::unique_ptr<TAbstractRootDataList> data,
                                   TVANTProjectData& typed)
    : TFamilyProjectOf(environment, row, std::move(data), typed) {
    // The first-generation RS232 interface controller over the RS232 data part.
    AddKeyboardModules<TMasterVant_rs232_Controller>(typed.RS232(), typed.KeyMatrix(), typed.MSR());
}

std::vector<TRootMenuItem> TVANT_RS_Project::RootMenuItems() {
    // The first-generation RS232 dialog; VANT-II RS232 keyboards use the V2 one.
    return KeyboardMenu(Shared::Rs232InterfaceParameters, TModuleDialog::EditRS232InterfaceData,
                        Typed().RS232(), Typed().MSR(), Typed().KeyMatrix());
}

TQEL_PS_Project::TQEL_PS_Project(TProjectEnvironment& environment, TProjectInfo& row,
                                 std::unique_ptr<TAbstractRootDataList> data,
                                 TVANTProjectData& typed)
    : TFamilyProjectOf(environment, row, std::move(data), typed) {
    // Only the key matrix glyph is added, picked by key count: exactly 105 keys give the 105-key
    // matrix, anything else the 128-key one.
    AddKeyMatrix(QelMatrixModel(row), typed.KeyMatrix());
}

std::vector<TRootMenuItem> TQEL_PS_Project::RootMenuItems() {
    // Identical to the VANT PS/2 menu, so the PS/2 and reader parts stay editable although no
    // glyph shows them.
    return KeyboardMenu(Shared::Ps2InterfaceParameters, TModuleDialog::EditPS2InterfaceData,
                        Typed().PS2(), Typed().MSR(), Typed().KeyMatrix());
}

TPyxProject::TPyxProject(TProjectEnvironment& environment, TProjectInfo& row,
                         std::unique_ptr<TAbstractRootDataList> data, TMSRData* reader,
                         Interface interface)
    : TFamilyProject(environment, row, std::move(data)), reader_(reader), interface_(interface) {
    AddModuleController<TPYXController>(reader);
}

std::vector<TRootMenuItem> TPyxProject::RootMenuItems() {
    // Always two items, the interface dialog under kInterfaceImage followed by the reader's track
    // parameters.
    return {DialogItem(interface_.caption, kInterfaceImage, interface_.dialog, interface_.part),
            ReaderItem(reader_)};
}

// Reads the PS/2 part and reader from the first-generation data set.
TPYX_PS_Project::TPYX_PS_Project(TProjectEnvironment& environment, TProjectInfo& row,
                                 std::unique_ptr<TAbstractRootDataList> data,
                                 TVANTProjectData& typed)
    : TPyxProject(
          environment, row, std::move(data), typed.MSR(),
          {Shared::Ps2InterfaceParameters, TModuleDialog::EditPS2MSRInterfaceData, typed.PS2()}) {}

// Same dialog and parts as the PYX reader, read from the VANT-II data set instead.
TPYX2_PS_Project::TPYX2_PS_Project(TProjectEnvironment& environment, TProjectInfo& row,
                                   std::unique_ptr<TAbstractRootDataList> data,
                                   TVANT2ProjectData& typed)
    : TPyxProject(
          environment, row, std::move(data), typed.MSR(),
          {Shared::Ps2InterfaceParameters, TModuleDialog::EditPS2MSRInterfaceData, typed.PS2()}) {}

// The RS232 reader has its own PYX2 dialog rather than a keyboard RS232 dialog.
TPYX2_RS232_Project::TPYX2_RS232_Project(TProjectEnvironment& environment, TProjectInfo& row,
                                         std::unique_ptr<TAbstractRootDataList> data,
                                         TVANT2ProjectData& typed)
    : TPyxProject(environment, row, std::move(data), typed.MSR(),
                  {Shared::Rs232InterfaceParameters, TModuleDialog::EditRS232Pyx2InterfaceData,
                   typed.RS232()}) {}

// The USB reader's dialog edits its MSR mode.
TPYX2_USB_Project::TPYX2_USB_Project(TProjectEnvironment& environment, TProjectInfo& row,
                                     std::unique_ptr<TAbstractRootDataList> data,
                                     TVANT2ProjectData& typed)
    : TPyxProject(environment, row, std::move(data), typed.MSR(),
                  {Shared::UsbInterfaceParameters, TModuleDialog::EditUSBMSRMode, typed.USB()}) {}

void AddVantProjectClasses(TProjectClassList& classes, TProjectEnvironment& environment) {
    // Each string matches its class name, the name the class list looks it up by.
    AddFamilyProjectClass<TVANT_PS_Project>(classes, "TVANT_PS_Project", environment);
    AddFamilyProjectClass<TVANT_RS_Project>(classes, "TVANT_RS_Project", environment);
    AddFamilyProjectClass<TQEL_PS_Project>(classes, "TQEL_PS_Project", environment);
    AddFamilyProjectClass<TPYX_PS_Project>(classes, "TPYX_PS_Project", environment);
    AddFamilyProjectClass<TPYX2_PS_Project>(classes, "TPYX2_PS_Project", environment);
    AddFamilyProjectClass<TPYX2_RS232_Project>(classes, "TPYX2_RS232_Project", environment);
    AddFamilyProjectClass<TPYX2_USB_Project>(classes, "TPYX2_USB_Project", environment);
}

}  // namespace zt
