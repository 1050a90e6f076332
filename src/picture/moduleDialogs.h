#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>

namespace zt {

class TAbstractFormController;
class TAbstractRootData;
class UiServices;

// The dialogs that a double click on a module or a project's root menu opens, each editing
// one data part.
enum class TModuleDialog : std::uint8_t {
    EditPS2InterfaceData,
    EditPS2InterfaceDataV2,
    EditRS232InterfaceData,
    EditRS232InterfaceDataV2,
    EditRS232Pyx2InterfaceData,
    EditUSBInterfaceData,
    EditRS485InterfaceData,
    EditPowerModuleParams,
    EditCustomerDisplayProperties,
    EditKYNParams,
    EditTouchParams,
    // Reached from the root menus only.
    EditPS2MSRInterfaceData,
    EditUSBMSRMode,
    EditRS232CustomerDisplayInterfaceData,
    ShowLabelsKeyView,
    EditFontMatrix,
    EditGridMatrix,
    ShowFontLoadUSB,
    ShowFontLoad,
    EditCustomerDisplayInterface,
};
inline constexpr std::size_t kModuleDialogCount = 20;

// Opens a dialog on a data part of a project: it edits a copy modally, copies it back on OK
// and marks that project modified.
using TModuleDialogEntry = std::function<void(TAbstractRootData& data, TAbstractFormController* project)>;

// The one table of the dialogs' entry points. The units that build the dialogs register their
// entries at start-up; a dialog not registered tells the user it is not available yet.
class TModuleDialogs {
  public:
    // Registers the texts of this table; start-up calls it once.
    static void RegisterTexts();

    void Register(TModuleDialog dialog, TModuleDialogEntry entry);
    bool IsRegistered(TModuleDialog dialog) const;
    void Open(TModuleDialog dialog, TAbstractRootData& data, TAbstractFormController* project,
              UiServices& ui) const;

  private:
    std::array<TModuleDialogEntry, kModuleDialogCount> entries_;
};

}  // namespace zt
