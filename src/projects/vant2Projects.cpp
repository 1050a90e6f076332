/*
 * Builds the VANT-II keyboard projects. Each constructor adds glyph controllers for its modules
 * from its typed data set, and each RootMenuItems builds the root menu from shared helpers on
 * every call. The KYN and touch variants extend the PS/2 project: their constructors add a placed
 * reader after the base constructor has added the keyboard modules, and their menus insert one
 * dialog item into the base menu. The RS485 project adds its modules one by one, because it uses
 * the LED matrix and has no reader. AddVant2ProjectClasses registers every class under a string
 * equal to its class name.
 */
#include "vant2Projects.h"

namespace zt {
namespace {

// Inserts an item before the label editor, the last item of a keyboard menu.
std::vector<TRootMenuItem> BeforeLabelEditor(std::vector<TRootMenuItem> menu, TRootMenuItem item) {
    // The menu must hold at least one item; for a menu of n items the new item lands at index n-1
    // and the label editor moves to index n.
    menu.insert(menu.end() - 1, std::move(item));
    return menu;
}

}  // namespace

TVANT2_PS_Project::TVANT2_PS_Project(TProjectEnvironment& environment, TProjectInfo& row,
                                     std::unique_ptr<TAbstractRootDataList> data,
                                     TVANT2ProjectData& typed)
    : TFamilyProjectOf(environment, row, std::move(data), typed) {
    // The template argument picks the second-generation PS/2 interface controller; the key matrix
    // and reader data come from the same typed data set.
    AddKeyboardModules<TMasterVant2_ps2_Controller>(typed.PS2(), typed.KeyMatrix(), typed.MSR());
}

std::vector<TRootMenuItem> TVANT2_PS_Project::RootMenuItems() {
    // Built fresh from Typed() on each call, so the items point at the data parts the project
    // holds at that moment.
    return KeyboardMenu(Shared::Ps2InterfaceParameters, TModuleDialog::EditPS2InterfaceData,
                        Typed().PS2(), Typed().MSR(), Typed().KeyMatrix());
}

TVANT2_KYN_PS_Project::TVANT2_KYN_PS_Project(TProjectEnvironment& environment, TProjectInfo& row,
                                             std::unique_ptr<TAbstractRootDataList> data,
                                             TVANT2ProjectData& typed)
    : TVANT2_PS_Project(environment, row, std::move(data), typed) {
    // The base constructor has already added the PS/2 keyboard modules, so the fingerprint reader
    // is placed among modules that already exist.
    AddPlacedReader<TKYNController>(typed.KYN());
}

std::vector<TRootMenuItem> TVANT2_KYN_PS_Project::RootMenuItems() {
    // The base menu is built in full first, so the KYN item always lands between the base items
    // and the label editor; its image index is -1 rather than kInterfaceImage.
    return BeforeLabelEditor(
        TVANT2_PS_Project::RootMenuItems(),
        DialogItem(Shared::FingerprintParameters, -1, TModuleDialog::EditKYNParams, Typed().KYN()));
}

TVANT2_TOUCH_PS_Project::TVANT2_TOUCH_PS_Project(TProjectEnvironment& environment,
                                                 TProjectInfo& row,
                                                 std::unique_ptr<TAbstractRootDataList> data,
                                                 TVANT2ProjectData& typed)
    : TVANT2_PS_Project(environment, row, std::move(data), typed) {
    // As with the fingerprint variant, the touch reader is placed after the base constructor has
    // added the keyboard modules.
    AddPlacedReader<TTouchController>(typed.Touch());
}

std::vector<TRootMenuItem> TVANT2_TOUCH_PS_Project::RootMenuItems() {
    return BeforeLabelEditor(
        TVANT2_PS_Project::RootMenuItems(),
        DialogItem(Shared::TouchParameters, -1, TModuleDialog::EditTouchParams, Typed().Touch()));
}

TVANT2_USB_Project::TVANT2_USB_Project(TProjectEnvironment& environment, TProjectInfo& row,
                                       std::unique_ptr<TAbstractRootDataList> data,
                                       TVANT2ProjectData& typed)
    : TFamilyProjectOf(environment, row, std::move(data), typed) {
    // Same layout as the PS/2 keyboard, with the USB interface controller and the USB data part.
    AddKeyboardModules<TMasterVant2_usb_Controller>(typed.USB(), typed.KeyMatrix(), typed.MSR());
}

std::vector<TRootMenuItem> TVANT2_USB_Project::RootMenuItems() {
    return KeyboardMenu(Shared::UsbInterfaceParameters, TModuleDialog::EditUSBInterfaceData,
                        Typed().USB(), Typed().MSR(), Typed().KeyMatrix());
}

TVANT2_USB_KYN_Project::TVANT2_USB_KYN_Project(TProjectEnvironment& environment, TProjectInfo& row,
                                               std::unique_ptr<TAbstractRootDataList> data,
                                               TVANT2ProjectData& typed)
    : TVANT2_USB_Project(environment, row, std::move(data), typed) {
    // The reader glyph gets no data, and this class keeps the USB menu unchanged.
    AddPlacedReader<TKYN_Empty_Controller>(nullptr);
}

TVANT2_RS232_Project::TVANT2_RS232_Project(TProjectEnvironment& environment, TProjectInfo& row,
                                           std::unique_ptr<TAbstractRootDataList> data,
                                           TVANT2ProjectData& typed)
    : TFamilyProjectOf(environment, row, std::move(data), typed) {
    // Same layout again, with the RS232 interface controller and data part.
    AddKeyboardModules<TMasterVant2_rs232_Controller>(typed.RS232(), typed.KeyMatrix(),
                                                      typed.MSR());
}

std::vector<TRootMenuItem> TVANT2_RS232_Project::RootMenuItems() {
    // Uses the V2 RS232 dialog, while the first-generation RS232 keyboard uses
    // EditRS232InterfaceData.
    return KeyboardMenu(Shared::Rs232InterfaceParameters, TModuleDialog::EditRS232InterfaceDataV2,
                        Typed().RS232(), Typed().MSR(), Typed().KeyMatrix());
}

TVANT2_RS485_Project::TVANT2_RS485_Project(TProjectEnvironment& environment, TProjectInfo& row,
                                           std::unique_ptr<TAbstractRootDataList> data,
                                           TVANT2ProjectData& typed)
    : TFamilyProjectOf(environment, row, std::move(data), typed) {
    // The modules are added in display order: interface, then the LED key matrix chosen from the
    // row's key count (129 keys give the 128-key matrix), then a stub end piece with no data where
    // the other keyboards have a reader.
    AddModuleController<TMasterVant2_rs485_Controller>(typed.RS485());
    AddKeyMatrix(LedMatrixModel(row), typed.KeyMatrix());
    AddModuleController<TStubController>(nullptr);
}

std::vector<TRootMenuItem> TVANT2_RS485_Project::RootMenuItems() {
    // Only two items: the interface dialog and the label editor, with no reader item.
    return {DialogItem(Shared::Rs485InterfaceParameters, kInterfaceImage,
                       TModuleDialog::EditRS485InterfaceData, Typed().RS485()),
            LabelEditorItem(Typed().KeyMatrix())};
}

void AddVant2ProjectClasses(TProjectClassList& classes, TProjectEnvironment& environment) {
    // Each string matches its class name; these are the names the project class list looks classes
    // up by.
    AddFamilyProjectClass<TVANT2_PS_Project>(classes, "TVANT2_PS_Project", environment);
    AddFamilyProjectClass<TVANT2_KYN_PS_Project>(classes, "TVANT2_KYN_PS_Project", environment);
    AddFamilyProjectClass<TVANT2_TOUCH_PS_Project>(classes, "TVANT2_TOUCH_PS_Project", environment);
    AddFamilyProjectClass<TVANT2_USB_Project>(classes, "TVANT2_USB_Project", environment);
    AddFamilyProjectClass<TVANT2_USB_KYN_Project>(classes, "TVANT2_USB_KYN_Project", environment);
    AddFamilyProjectClass<TVANT2_RS232_Project>(classes, "TVANT2_RS232_Project", environment);
    AddFamilyProjectClass<TVANT2_RS485_Project>(classes, "TVANT2_RS485_Project", environment);
}

}  // namespace zt
