/*
 * Checks how the main window builds its link submenus and its diagnostic menu from the program's
 * registries of link layers and test dialogs. Each test fills the registries first and only then
 * constructs TfrmMainWindow, because the menus are checked right after construction. Link is a
 * link layer that finds no placements. DeviceTest records each run together with whether it was
 * given a device. The fixture keeps the program's options file in a temporary directory, so no
 * test touches a real one.
 */
#include <gtest/gtest.h>

#include <QMenu>
#include <QTemporaryDir>

#include "base/errorcodes.h"
#include "comm/comm_manager.h"
#include "comm/testsManager.h"
#include "core/window/img_manager.h"
#include "core/window/mainwindow.h"
#include "core/program.h"
#include "files/loadmanager.h"

namespace zt {
namespace {

class Link final : public TAbstractLinkLayer {
  public:
    Link(std::string name, std::string icon)
        : TAbstractLinkLayer(std::move(name), std::move(icon), false, false) {}
    // Reports success without adding any placement, so the layer appears in menus but finds no
    // devices.
    int EnumeratePlacements(TDevicePlacementList&) override { return rc::kOk; }
};

class DeviceTest final : public TAbstractTestDialog {
  public:
    DeviceTest(std::string caption, std::vector<std::string>& runs)
        : TAbstractTestDialog(std::move(caption)), runs_(runs) {}
    // Each run appends the caption plus whether a device was passed, e.g. "RS232 terminal without
    // device" for a null device.
    void Execute(const TDeviceInfo* device) override {
        runs_.push_back(Caption + (device == nullptr ? " without device" : " with device"));
    }

  private:
    // Held by reference: the vector must outlive the dialog, so each test declares it before
    // registering the dialog.
    std::vector<std::string>& runs_;
};

class MainWindowRegistriesTest : public ::testing::Test {
  protected:
    // dir_ is declared before program_, and members are built in declaration order, so the
    // temporary directory exists before Program is given the path of its options file.
    MainWindowRegistriesTest()
        : program_(Program::Config{dir_.filePath(QStringLiteral("zeptool.ini"))}) {}

    static QStringList Texts(const QMenu* menu) {
        QStringList texts;
        for (const QAction* action : menu->actions()) {
            texts << action->text();
        }
        return texts;
    }

    QTemporaryDir dir_;
    Program program_;
};

TEST_F(MainWindowRegistriesTest, WithoutLinksTheLinkSubmenusAreEmptyAndDisabled) {
    // The registry is cleared before the window is built, because the submenus are filled from it
    // at construction.
    program_.CommManager().LinkLayers.Clear();
    TfrmMainWindow window(program_);
    for (const QMenu* menu :
         {window.InformationMenu(), window.DownloadMenu(), window.FirmwareMenu()}) {
        EXPECT_TRUE(menu->actions().isEmpty());
        EXPECT_FALSE(menu->isEnabled());
    }
    EXPECT_TRUE(window.DiagnosticMenu()->actions().isEmpty());
}

TEST_F(MainWindowRegistriesTest, LinkIconsAreTransparentWhereTheyAreFuchsia) {
    program_.CommManager().LinkLayers.Clear();
    program_.CommManager().LinkLayers.Add(std::make_unique<Link>("PS/2", "ps2_bmp"));
    // "missing_bmp" has no image, so its menu item is expected to have no icon while still
    // carrying its registry index, 1, as data.
    program_.CommManager().LinkLayers.Add(std::make_unique<Link>("Nowhere", "missing_bmp"));
    TfrmMainWindow window(program_);
    const QList<QAction*> items = window.FirmwareMenu()->actions();
    ASSERT_EQ(items.size(), 2);
    EXPECT_TRUE(window.FirmwareMenu()->isEnabled());
    EXPECT_EQ(items[1]->data().toInt(), 1);
    EXPECT_TRUE(items[1]->icon().isNull());

    // Every pixel is checked: the icon must be fully transparent exactly where the source image is
    // fuchsia (255, 0, 255). The count of such pixels must be above zero, or the check would prove
    // nothing.
    const QImage icon = items[0]->icon().pixmap(16, 16).toImage();
    const QImage* picture = program_.Images().GetImage(QStringLiteral("ps2_bmp"));
    ASSERT_NE(picture, nullptr);
    int transparent = 0;
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 16; ++x) {
            const bool key = picture->pixelColor(x, y) == QColor(255, 0, 255);
            EXPECT_EQ(icon.pixelColor(x, y).alpha() == 0, key) << x << "," << y;
            transparent += key ? 1 : 0;
        }
    }
    EXPECT_GT(transparent, 0);
}

TEST_F(MainWindowRegistriesTest, ATestChosenFromTheMenuRunsWithoutADevice) {
    std::vector<std::string> runs;
    program_.TestDialogs().Add(std::make_unique<DeviceTest>("Keyboard test", runs));
    program_.TestDialogs().Add(std::make_unique<DeviceTest>("RS232 terminal", runs));
    TfrmMainWindow window(program_);
    ASSERT_EQ(Texts(window.DiagnosticMenu()),
              (QStringList{QStringLiteral("Keyboard test"), QStringLiteral("RS232 terminal")}));
    // Triggering the second entry must run only "RS232 terminal", and with a null device.
    window.DiagnosticMenu()->actions()[1]->trigger();
    EXPECT_EQ(runs, (std::vector<std::string>{"RS232 terminal without device"}));
}

}  // namespace
}  // namespace zt
