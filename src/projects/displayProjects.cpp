/*
 * Defines the customer display projects. Each variant's constructor adds a single display
 * controller on the VFD part. Root menus are built from DisplayItems: settings through the content
 * manager, then character matrix, screen-saver grid and font upload through the dialog table. The
 * VCOM and RS232 variants put an interface item first, and the font upload differs by interface.
 * AddDisplayProjectClasses registers the four classes under their class names.
 */
#include "displayProjects.h"

#include "model/ContentManagement.h"

namespace zt {
namespace {

// The menu images of the display commands.
constexpr int kDisplaySettingsImage = 6;
constexpr int kCharsImage = 7;
constexpr int kSaverImage = 8;
constexpr int kFontUploadImage = 9;

}  // namespace

TCustomerDisplayProject::TCustomerDisplayProject(TProjectEnvironment& environment,
                                                 TProjectInfo& row,
                                                 std::unique_ptr<TAbstractRootDataList> data,
                                                 TVANT2VFDProjectData& typed)
    : TFamilyProjectOf(environment, row, std::move(data), typed) {
    // Typed() is the data set that OpenFamilyProject cast to TVANT2VFDProjectData. A null VFD part
    // gives a module without data.
    AddModuleController<TCustomer_Display_Controller>(typed.VFD());
}

std::vector<TRootMenuItem> TCustomerDisplayProject::DisplayItems(TModuleDialog fontUpload) {
    // The pointer is captured when the menu is built, and the lambda does nothing when it is null.
    TVFDData* settings = Typed().VFD();
    return {ContentEditorItem(Shared::CustomerDisplayParameters, kDisplaySettingsImage,
                              [settings](const TAbstractContentManager& manager,
                                         const std::function<void()>& markModified) {
                                  if (settings != nullptr) {
                                      // The markModified passed in comes from RunContentEditor,
                                      // which marks the project modified and refreshes all
                                      // controllers.
                                      manager.EditVFDProperties(*settings, markModified);
                                  }
                              }),
            DialogItem(Shared::EditCharsMatrix, kCharsImage, TModuleDialog::EditFontMatrix,
                       Typed().Font()),
            DialogItem(Shared::EditScreensaverGrid, kSaverImage, TModuleDialog::EditGridMatrix,
                       Typed().Grid()),
            // The upload sends the display's own tables; it reads the display's settings.
            DialogItem(Shared::LoadKatakanaSlavonic, kFontUploadImage, fontUpload, settings)};
}

std::vector<TRootMenuItem> TCustomer_Display_VFD_USB_Project::RootMenuItems() {
    // The USB variant has no interface item, only the four display items with the USB upload.
    return DisplayItems(TModuleDialog::ShowFontLoadUSB);
}

std::vector<TRootMenuItem> TCustomer_Display_VFD_USB_VCOM_Project::RootMenuItems() {
    TVFDData* settings = Typed().VFD();
    // The VCOM interface is edited through the content manager, unlike the RS232 interface, which
    // goes through the dialog table.
    std::vector<TRootMenuItem> items{
        ContentEditorItem(Shared::InterfaceParameters, kInterfaceImage,
                          [settings](const TAbstractContentManager& manager,
                                     const std::function<void()>& markModified) {
                              if (settings != nullptr) {
                                  manager.EditVFDInterface(*settings, markModified);
                              }
                          })};
    std::vector<TRootMenuItem> display = DisplayItems(TModuleDialog::ShowFontLoadUSB);
    // The result is the interface item followed by the four display items, five entries in all.
    items.insert(items.end(), display.begin(), display.end());
    return items;
}

std::vector<TRootMenuItem> TCustomer_Display_VFD_RS232_Project::RootMenuItems() {
    std::vector<TRootMenuItem> items{
        DialogItem(Shared::Rs232InterfaceParameters, kInterfaceImage,
                   TModuleDialog::EditRS232CustomerDisplayInterfaceData, Typed().RS232())};
    // RS232 uses ShowFontLoad rather than the USB upload.
    std::vector<TRootMenuItem> display = DisplayItems(TModuleDialog::ShowFontLoad);
    items.insert(items.end(), display.begin(), display.end());
    return items;
}

void AddDisplayProjectClasses(TProjectClassList& classes, TProjectEnvironment& environment) {
    // Each string is the key the catalogue registers the class under and matches the C++ class
    // name.
    AddFamilyProjectClass<TCustomer_Display_VFD_USB_Project>(
        classes, "TCustomer_Display_VFD_USB_Project", environment);
    AddFamilyProjectClass<TCustomer_Display_VFD_USB_VCOM_Project>(
        classes, "TCustomer_Display_VFD_USB_VCOM_Project", environment);
    AddFamilyProjectClass<TCustomer_Display_VFD_RS232_Project>(
        classes, "TCustomer_Display_VFD_RS232_Project", environment);
    AddFamilyProjectClass<TCustomer_Display_VFD_Zaltex_RS232_Project>(
        classes, "TCustomer_Display_VFD_Zaltex_RS232_Project", environment);
}

}  // namespace zt
