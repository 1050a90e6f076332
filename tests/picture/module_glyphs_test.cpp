// The module glyphs and their controllers: what they draw and which dialog a double click
// opens.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "key_fixture.h"
#include "model/dataInterfaces.h"
#include "model/dataKYN.h"
#include "model/dataMSR.h"
#include "model/dataPWR.h"
#include "model/dataTouch.h"
#include "model/dataVFD.h"
#include "base/sharedstrings.h"
#include "picture/contrModules.h"

namespace zt::testing {
namespace {

// Makes the project active and clears the modified flag, so tests can check that a double click
// changed nothing.
class ModuleGlyphTest : public ::testing::Test {
  protected:
    ModuleGlyphTest() {
        services.active.active = &project;
        project.SetModifiedFlag(false);
    }

    // A double click in the middle of a module's glyph, through the window's input.
    void DoubleClick(const TAbstractGraphicalPrimitive& glyph) {
        // The layout is redone so the glyph's centre is current. The input lives only for this one
        // double click.
        project.Relayout();
        TPictureInput input(project);
        const TPoint point = CentreOf(glyph);
        input.Move({}, point);
        input.DoubleClick(TMouseButton::Left, TShiftState(TShiftFlag::Left), point);
    }
    // Adds a module of a controller class on the data.
    template <typename Controller>
    std::function<TAbstractPrimitiveConroller&()> Maker(TAbstractRootData& data) {
        // Captures the data by reference, so the data must still exist when the returned function
        // is called, as the cases below ensure.
        return [this, &data]() -> TAbstractPrimitiveConroller& {
            return project.AddController<Controller>(nullptr, &data);
        };
    }
    // Records which dialog opened on which data.
    void RecordDialogs() {
        // Registers a recorder for every dialog number from 0 to kModuleDialogCount - 1. Each one
        // logs the dialog, the data and the owning project.
        for (std::size_t i = 0; i < kModuleDialogCount; ++i) {
            services.context.Dialogs().Register(
                static_cast<TModuleDialog>(i),
                [this, i](TAbstractRootData& data, TAbstractFormController* owner) {
                    opened.push_back({static_cast<TModuleDialog>(i), &data, owner});
                });
        }
    }

    struct Opened {
        TModuleDialog dialog;
        const TAbstractRootData* data;
        const TAbstractFormController* project;
    };

    PictureServices services;
    TestProject project{services.context};
    std::vector<Opened> opened;
};

// Logical sizes stay fixed, and pixel sizes are rounded half to even. For example, the customer
// display's 509 at 0.5 gives 254.5, which rounds to 254. The master's 85 at 0.75 gives 63.75,
// which rounds to 64.
TEST_F(ModuleGlyphTest, EveryGlyphIsDrawnAtItsSizeAtEveryZoom) {
    TPS2_Interface_Data ps2;
    TMSRData reader;
    TVFDData display;
    TKYNData users;
    auto& master = project.AddController<TMasterVantController>(nullptr, &ps2);
    auto& msr = project.AddController<TMSRController>(nullptr, &reader);
    auto& stub = project.AddController<TStubController>(nullptr, nullptr);
    auto& pyx = project.AddController<TPYXController>(nullptr, &reader);
    auto& power = project.AddController<TPWRController>(nullptr, nullptr);
    auto& screen = project.AddController<TCustomer_Display_Controller>(nullptr, &display);
    auto& fingerprint = project.AddController<TKYNController>(nullptr, &users);
    // The fingerprint reader gets a parent here, so the module and bitmap-size checks below skip
    // it.
    fingerprint.PlaceGlyph(*master.Primitive(), TPlacedGlyphController::kReaderLeft,
                           TPlacedGlyphController::kReaderTop);
    struct Case {
        const char* name;
        TAbstractPrimitiveConroller& controller;
        int width;
        int height;
    };
    const Case cases[] = {
        {"master", master, 85, 590},         {"reader module", msr, 150, 590},
        {"end piece", stub, 85, 590},        {"stand-alone reader", pyx, 150, 400},
        {"power module", power, 300, 590},   {"customer display", screen, 509, 650},
        {"fingerprint reader", fingerprint, 50, 70},
    };
    for (double scale : {0.5, 0.75, 1.0, 1.5}) {
        project.SetScale(scale);
        for (const Case& c : cases) {
            SCOPED_TRACE(::testing::Message() << c.name << " at " << scale);
            TAbstractGraphicalPrimitive& glyph = *c.controller.Primitive();
            EXPECT_EQ(glyph.Width(), c.width);
            EXPECT_EQ(glyph.Height(), c.height);
            EXPECT_EQ(glyph.GetPixelWidth(), RoundHalfEven(c.width * scale));
            // None of these glyph controllers has a key grid.
            EXPECT_EQ(c.controller.Columns, 0);
            if (glyph.Parent() == nullptr) {
                EXPECT_TRUE(glyph.IsModule);
                EXPECT_EQ(glyph.Bitmap()->Width(), RoundHalfEven(c.width * scale));
                EXPECT_EQ(glyph.Bitmap()->Height(), RoundHalfEven(c.height * scale));
            }
            glyph.Repaint();
        }
        // The reader sits on the master, drawn into the master's picture.
        TAbstractGraphicalPrimitive& placed = *fingerprint.Primitive();
        EXPECT_EQ(placed.Parent(), master.Primitive());
        EXPECT_FALSE(placed.IsModule);
        EXPECT_EQ(placed.Bitmap(), master.Primitive()->Bitmap());
        // At 0.75 the reader's x of 17 becomes 12.75, which rounds to 13.
        EXPECT_EQ(placed.PixelX(), RoundHalfEven(17 * scale));
        // The display's grey fills stay inside their outlines: the panel beside the stand
        // stays white.
        SCOPED_TRACE(::testing::Message() << "display at " << scale);
        const QImage& picture = screen.Primitive()->Bitmap()->Image();
        // The sampled points are scaled in the same way as the glyph, so the same spot in the
        // drawing is checked at every zoom.
        EXPECT_EQ(picture.pixelColor(RoundHalfEven(100 * scale), RoundHalfEven(400 * scale)),
                  QColor(Qt::white));
        EXPECT_EQ(picture.pixelColor(RoundHalfEven(15 * scale), RoundHalfEven(100 * scale)),
                  QColor(192, 192, 192));
        // The power module's channel boxes are grey like its panel (inside the box of channel
        // 1, left of its number).
        EXPECT_EQ(power.Primitive()->Bitmap()->Image().pixelColor(RoundHalfEven(55 * scale),
                                                                  RoundHalfEven(388 * scale)),
                  services.context.Colours().Mid);
    }
}

TEST_F(ModuleGlyphTest, TheFocusedModuleDrawsItsFrameInTheSelectionColour) {
    TRS232_Interface_Data rs232;
    auto& master = project.AddController<TMasterVant2_rs232_Controller>(nullptr, &rs232);
    TAbstractGraphicalPrimitive& glyph = *master.Primitive();
    glyph.Repaint();
    // At scale 1 this frame pixel is black. Marking the glyph selected is enough to redraw it in
    // the selection colour, with no separate Repaint call.
    EXPECT_EQ(glyph.Bitmap()->Image().pixelColor(82, 300), QColor(Qt::black));
    services.context.Selection().MarkSelected(glyph);
    EXPECT_EQ(glyph.Bitmap()->Image().pixelColor(82, 300), services.context.Colours().Selected);
}

// The same ps2 and rs232 data open different dialogs depending on the controller class, so the
// dialog follows the controller, not the data.
TEST_F(ModuleGlyphTest, DoubleClicksOpenTheDialogOfTheModulesData) {
    RecordDialogs();
    TPS2_Interface_Data ps2;
    TUSB_Interface_Data usb;
    TRS485_Interface_Data rs485;
    TRS232_Interface_Data rs232;
    TVFDData display;
    TTouchData touch;
    struct Case {
        const char* name;
        std::function<TAbstractPrimitiveConroller&()> make;
        TModuleDialog dialog;
        const TAbstractRootData* data;
    };
    const Case cases[] = {
        {"first PS/2 master", Maker<TMasterVantController>(ps2),
         TModuleDialog::EditPS2InterfaceData, &ps2},
        {"first RS232 master", Maker<TMasterVant_rs232_Controller>(rs232),
         TModuleDialog::EditRS232InterfaceData, &rs232},
        {"second PS/2 master", Maker<TMasterVant2_ps2_Controller>(ps2),
         TModuleDialog::EditPS2InterfaceDataV2, &ps2},
        {"USB master", Maker<TMasterVant2_usb_Controller>(usb), TModuleDialog::EditUSBInterfaceData,
         &usb},
        {"second RS232 master", Maker<TMasterVant2_rs232_Controller>(rs232),
         TModuleDialog::EditRS232InterfaceDataV2, &rs232},
        {"RS485 master", Maker<TMasterVant2_rs485_Controller>(rs485),
         TModuleDialog::EditRS485InterfaceData, &rs485},
        {"powered RS232 master", Maker<TMasterVant2_rs232_pwr_Controller>(rs232),
         TModuleDialog::EditRS232Pyx2InterfaceData, &rs232},
        {"customer display", Maker<TCustomer_Display_Controller>(display),
         TModuleDialog::EditCustomerDisplayProperties, &display},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        opened.clear();
        TAbstractPrimitiveConroller& controller = c.make();
        DoubleClick(*controller.Primitive());
        ASSERT_EQ(opened.size(), 1u);
        EXPECT_EQ(opened[0].dialog, c.dialog);
        EXPECT_EQ(opened[0].data, c.data);
        EXPECT_EQ(opened[0].project, &project);
        // Removing each module before the next case means only one module is present when each
        // double click happens.
        project.Controllers().Remove(controller);
    }

    // Placed readers open theirs too.
    TestMasterController& master = project.AddMaster();
    // A reader placed on a master receives the double click itself, so its own dialog opens rather
    // than the master's.
    auto& reader = project.AddController<TTouchController>(nullptr, &touch);
    reader.PlaceGlyph(*master.Primitive(), 17, 45);
    opened.clear();
    DoubleClick(*reader.Primitive());
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0].dialog, TModuleDialog::EditTouchParams);
    EXPECT_EQ(opened[0].data, &touch);
}

TEST_F(ModuleGlyphTest, DataOfAnotherClassOrNoneOpensNothing) {
    RecordDialogs();
    TPS2_Interface_Data ps2;
    TPWREmptyData placeholder;
    // Data of the wrong class, placeholder data or no data opens nothing. It also shows no message
    // and leaves the project unmodified.
    auto& wrongMaster = project.AddController<TMasterVant2_usb_Controller>(nullptr, &ps2);
    auto& powerWithoutSettings = project.AddController<TPWRController>(nullptr, &placeholder);
    auto& powerOfOtherData = project.AddController<TPWRController>(nullptr, &ps2);
    auto& stub = project.AddController<TStubController>(nullptr, nullptr);
    for (TAbstractPrimitiveConroller* controller :
         {static_cast<TAbstractPrimitiveConroller*>(&wrongMaster),
          static_cast<TAbstractPrimitiveConroller*>(&powerWithoutSettings),
          static_cast<TAbstractPrimitiveConroller*>(&powerOfOtherData),
          static_cast<TAbstractPrimitiveConroller*>(&stub)}) {
        DoubleClick(*controller->Primitive());
    }
    EXPECT_TRUE(opened.empty());
    EXPECT_TRUE(services.ui.messages.empty());
    EXPECT_FALSE(project.Modified());
}

TEST_F(ModuleGlyphTest, ADialogNotBuiltYetTellsTheUser) {
    // The texts are registered first so the messages carry their text. No dialog is registered in
    // this test, so the RS485 master's double click produces the message.
    RegisterSharedStrings();
    TModuleDialogs::RegisterTexts();
    TKYN_Empty_Controller::RegisterTexts();
    TRS485_Interface_Data rs485;
    auto& master = project.AddController<TMasterVant2_rs485_Controller>(nullptr, &rs485);
    DoubleClick(*master.Primitive());
    ASSERT_EQ(services.ui.messages.size(), 1u);
    EXPECT_EQ(services.ui.messages[0].text, "This dialog is not available yet.");

    // This controller has no data. A double click on it shows a warning instead of opening a
    // dialog.
    auto& transparent = project.AddController<TKYN_Empty_Controller>(nullptr, nullptr);
    transparent.PlaceGlyph(*master.Primitive(), 17, 45);
    DoubleClick(*transparent.Primitive());
    ASSERT_EQ(services.ui.messages.size(), 2u);
    EXPECT_EQ(services.ui.messages[1].title, "Warning!");
    EXPECT_NE(services.ui.messages[1].text.find("transparent mode only"), std::string::npos);
    EXPECT_FALSE(project.Modified());
}

TEST_F(ModuleGlyphTest, TheFingerprintShowsWhileThePointerIsOverIt) {
    TKYNData users;
    TestMasterController& master = project.AddMaster();
    auto& reader = project.AddController<TKYNController>(nullptr, &users);
    reader.PlaceGlyph(*master.Primitive(), 17, 45);
    project.Relayout();
    master.Primitive()->Repaint();
    const QImage& picture = master.Primitive()->Bitmap()->Image();
    // A point on the first line of the print, (25, 15) in the glyph.
    const QColor olive(128, 128, 0);
    // The point (25, 15) in the glyph sits at (42, 60) in the master's picture. It is olive while
    // the pointer is away and black while the reader is hot.
    EXPECT_EQ(picture.pixelColor(17 + 25, 45 + 15), olive);

    TPictureInput input(project);
    input.Move({}, CentreOf(*reader.Primitive()));
    EXPECT_TRUE(reader.Primitive()->Hot());
    EXPECT_EQ(picture.pixelColor(17 + 25, 45 + 15), QColor(Qt::black));

    input.Move({}, TPoint{2000, 2000});
    EXPECT_EQ(picture.pixelColor(17 + 25, 45 + 15), olive);

    // Clicking it selects it.
    input.Press(TMouseButton::Left, TShiftState(TShiftFlag::Left), CentreOf(*reader.Primitive()));
    EXPECT_TRUE(reader.Primitive()->Selected());
}

}  // namespace
}  // namespace zt::testing
