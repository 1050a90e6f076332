#pragma once

#include <cstdint>
#include <memory>

#include "model/dataInterfaces.h"
#include "model/dataMSR.h"
#include "model/dataVFD.h"
#include "picture/contrTemplate.h"
#include "picture/formController.h"
#include "picture/moduleDialogs.h"
#include "picture/primModuleGlyphs.h"

namespace zt {

class TKYNData;
class TPWRData;
class TTouchData;

// Opens a dialog of the table on a module's data for the controller's project; nothing
// without data.
void OpenModuleDialog(const TAbstractPrimitiveConroller& controller, TModuleDialog dialog,
                      TAbstractRootData* data);

// A module drawn by a glyph of its own (a module of the picture's row, without cells). Its
// double click opens the dialog of the data part it shows.
class TModuleController : public TAbstractPrimitiveConroller {
  protected:
    TModuleController(TAbstractFormController& project, const TAbstractContentManager* editor,
                      TAbstractRootData* data, std::unique_ptr<TAbstractGraphicalPrimitive> glyph);
};

// A module whose data part must be of one class: data of another class count as none.
template <typename DataPart, TModuleDialog Dialog, typename Glyph>
class TDialogModuleController : public TModuleController {
  public:
    TDialogModuleController(TAbstractFormController& project,
                            const TAbstractContentManager* editor, TAbstractRootData* data)
        : TModuleController(project, editor, data, std::make_unique<Glyph>(project.Context())),
          moduleData_(dynamic_cast<DataPart*>(data)) {}

    DataPart* ModuleData() const { return moduleData_; }
    void Edit(TAbstractGraphicalPrimitive& /*primitive*/) override {
        OpenModuleDialog(*this, Dialog, moduleData_);
    }

  private:
    DataPart* moduleData_;
};

// The interface modules of the keyboards, one per interface and generation.
class TMasterVantController final
    : public TDialogModuleController<TPS2_Interface_Data, TModuleDialog::EditPS2InterfaceData,
                                     TMasterPrimitive> {
    using TDialogModuleController::TDialogModuleController;
};
class TMasterVant_rs232_Controller final
    : public TDialogModuleController<TRS232_Interface_Data, TModuleDialog::EditRS232InterfaceData,
                                     TMasterPrimitive> {
    using TDialogModuleController::TDialogModuleController;
};
class TMasterVant2_ps2_Controller final
    : public TDialogModuleController<TPS2_Interface_Data, TModuleDialog::EditPS2InterfaceDataV2,
                                     TMasterPrimitive> {
    using TDialogModuleController::TDialogModuleController;
};
class TMasterVant2_usb_Controller final
    : public TDialogModuleController<TUSB_Interface_Data, TModuleDialog::EditUSBInterfaceData,
                                     TMasterPrimitive> {
    using TDialogModuleController::TDialogModuleController;
};
class TMasterVant2_rs232_Controller final
    : public TDialogModuleController<TRS232_Interface_Data,
                                     TModuleDialog::EditRS232InterfaceDataV2, TMasterPrimitive> {
    using TDialogModuleController::TDialogModuleController;
};
class TMasterVant2_rs485_Controller final
    : public TDialogModuleController<TRS485_Interface_Data, TModuleDialog::EditRS485InterfaceData,
                                     TMasterPrimitive> {
    using TDialogModuleController::TDialogModuleController;
};
class TMasterVant2_rs232_pwr_Controller final
    : public TDialogModuleController<TRS232_Interface_Data,
                                     TModuleDialog::EditRS232Pyx2InterfaceData, TMasterPrimitive> {
    using TDialogModuleController::TDialogModuleController;
};

// The customer display.
class TCustomer_Display_Controller final
    : public TDialogModuleController<TVFDData, TModuleDialog::EditCustomerDisplayProperties,
                                     TCustomer_Display_Primitive> {
    using TDialogModuleController::TDialogModuleController;
};

// A magnetic stripe reader: its tracks are edited by the reader editor of the content
// manager.
template <typename Glyph>
class TReaderController : public TModuleController {
  public:
    TReaderController(TAbstractFormController& project, const TAbstractContentManager* editor,
                      TAbstractRootData* data)
        : TModuleController(project, editor, data, std::make_unique<Glyph>(project.Context())),
          reader_(dynamic_cast<TMSRData*>(data)) {}
    TMSRData* Reader() const { return reader_; }
    void Edit(TAbstractGraphicalPrimitive& primitive) override;

  private:
    TMSRData* reader_;
};
// The reader module of a keyboard.
class TMSRController final : public TReaderController<TMSRPrimitive> {
    using TReaderController::TReaderController;
};
// The stand-alone reader.
class TPYXController final : public TReaderController<TPYXPrimitive> {
    using TReaderController::TReaderController;
};

// The end piece: nothing to edit.
class TStubController final : public TModuleController {
  public:
    TStubController(TAbstractFormController& project, const TAbstractContentManager* editor,
                    TAbstractRootData* data);
};

// The power module: its part in a modular data set leads to the data set's power module
// settings, which the dialog edits. A part that leads nowhere leaves it without data.
class TPWRController final : public TModuleController {
  public:
    TPWRController(TAbstractFormController& project, const TAbstractContentManager* editor,
                   TAbstractRootData* data);
    TPWRData* Settings() const { return settings_; }
    void Edit(TAbstractGraphicalPrimitive& primitive) override;

  private:
    TPWRData* settings_;
};

// A reader placed on the interface module: its glyph is a child of the module's glyph, made
// by PlaceGlyph, and is owned by this controller.
class TPlacedGlyphController : public TAbstractPrimitiveConroller {
  public:
    // Where the projects place the readers on the interface module.
    static constexpr std::int32_t kReaderLeft = 17;
    static constexpr std::int32_t kReaderTop = 45;

    void PlaceGlyph(TAbstractGraphicalPrimitive& parent, std::int32_t x, std::int32_t y);

  protected:
    using TAbstractPrimitiveConroller::TAbstractPrimitiveConroller;
    virtual std::unique_ptr<TAbstractGraphicalPrimitive> MakeGlyph(
        TAbstractGraphicalPrimitive& parent) = 0;
};

// The fingerprint reader with its users.
class TKYNController final : public TPlacedGlyphController {
  public:
    TKYNController(TAbstractFormController& project, const TAbstractContentManager* editor,
                   TAbstractRootData* data);
    TKYNData* Users() const { return users_; }
    void Edit(TAbstractGraphicalPrimitive& primitive) override;

  private:
    std::unique_ptr<TAbstractGraphicalPrimitive> MakeGlyph(
        TAbstractGraphicalPrimitive& parent) override;
    TKYNData* users_;
};

// A fingerprint reader without settings: it works in transparent mode, which a double click
// explains.
class TKYN_Empty_Controller final : public TPlacedGlyphController {
  public:
    TKYN_Empty_Controller(TAbstractFormController& project,
                          const TAbstractContentManager* editor, TAbstractRootData* data);
    // Registers the explanation's text; start-up calls it once.
    static void RegisterTexts();
    void Edit(TAbstractGraphicalPrimitive& primitive) override;

  private:
    std::unique_ptr<TAbstractGraphicalPrimitive> MakeGlyph(
        TAbstractGraphicalPrimitive& parent) override;
};

// The touch-memory reader with its users.
class TTouchController final : public TPlacedGlyphController {
  public:
    TTouchController(TAbstractFormController& project, const TAbstractContentManager* editor,
                     TAbstractRootData* data);
    TTouchData* Users() const { return users_; }
    void Edit(TAbstractGraphicalPrimitive& primitive) override;

  private:
    std::unique_ptr<TAbstractGraphicalPrimitive> MakeGlyph(
        TAbstractGraphicalPrimitive& parent) override;
    TTouchData* users_;
};

}  // namespace zt
