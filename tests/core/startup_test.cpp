/*
 * Tests that a Program built from a settings file in a temporary directory picks its string
 * language and fills its registries in a fixed order: link, transport and protocol layers,
 * loaders, the project catalogue and the communication layers. They also test that the main window
 * built on that Program takes its menus and file-dialog filters from those registries. The later
 * tests pass the Program simulated link backends over a VirtualClock, so protocol layers open,
 * detect devices and report a busy interface without hardware. Each test builds its own Program,
 * and the fixture sets the process-wide language back to English after every test.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QFile>
#include <QPushButton>
#include <QMenu>
#include <QMenuBar>
#include <QTemporaryDir>
#include <tuple>
#include <utility>

#include "base/errorcodes.h"
#include "base/languages.h"
#include "base/options.h"
#include "base/virtual_clock.h"
#include "comm/comm_manager.h"
#include "comm/dc_list.h"
#include "comm/deviceinfo.h"
#include "comm/display/dc_vant2_vfd.h"
#include "comm/placement.h"
#include "comm/proj_registry.h"
#include "comm/testsManager.h"
#include "core/program.h"
#include "core/window/img_manager.h"
#include "core/window/mainwindow.h"
#include "files/loadmanager.h"
#include "sim/frame_endpoints.h"
#include "sim/sim_link_backends.h"
#include "sim/vant2_device.h"
#include "sim/vant_device.h"
#include "sim/vant_endpoints.h"

namespace zt {
namespace {

// Each test gets a fresh temporary directory for its settings file. TearDown resets the language
// because Strings() is shared by the whole process, so a Russian case would otherwise carry into
// the tests that follow.
class StartupTest : public ::testing::Test {
  protected:
    // Opens with WriteOnly, so each call replaces the file's whole content; the second language
    // case overwrites the first. A failed open ends only this helper, not the calling test.
    void WriteSettings(const QByteArray& content) {
        QFile file(SettingsPath());
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(content);
    }
    // The file does not exist until WriteSettings runs, and EnglishByDefault relies on that to
    // start without any settings.
    QString SettingsPath() const { return dir_.filePath(QStringLiteral("zeptool.ini")); }
    void TearDown() override { Strings().SetLanguage(StringTable::kEnglish); }
    QTemporaryDir dir_;
};

// Collects the top-level menu titles in menu-bar order, so the comparisons below also check the
// order.
QStringList MenuTitles(const QMainWindow& window) {
    QStringList titles;
    for (const QAction* action : window.menuBar()->actions()) {
        titles << action->text();
    }
    return titles;
}

// Each case writes the settings and builds the Program and window in an inner scope. Inside it,
// the case checks the language, the menu titles and Qt's own button texts; after the scope ends,
// it checks that Qt's text is English again.
TEST_F(StartupTest, TheMainWindowAndQtsOwnTextsSpeakTheLanguageOfTheSettings) {
    struct Case {
        QByteArray settings;
        int language;
        QStringList menus;
        QString yes;  // Qt's own text of a question's Yes button
        QString cancel;
    };
    // Language=0 selects English and Language=1 Russian. The "?" menu keeps the same title in both
    // languages.
    const Case cases[] = {
        {"Language=0\n", StringTable::kEnglish,
         {QStringLiteral("File"), QStringLiteral("Device"), QStringLiteral("Windows"),
          QStringLiteral("?")},
         QStringLiteral("&Yes"), QStringLiteral("Cancel")},
        {"Language=1\n", StringTable::kRussian,
         {QStringLiteral("Файл"), QStringLiteral("Устройство"), QStringLiteral("Окно"),
          QStringLiteral("?")},
         QStringLiteral("&Да"), QStringLiteral("Отмена")},
    };
    for (const Case& test : cases) {
        // Labels any failure with the settings text of the case being run.
        SCOPED_TRACE(test.settings.constData());
        WriteSettings(test.settings);
        {
            // The language is read here, when the Program is constructed, so the window built next
            // already gets its menu texts in that language.
            Program program(Program::Config{SettingsPath()});
            EXPECT_EQ(Strings().GetLanguage(), test.language);
            TfrmMainWindow window(program);
            EXPECT_EQ(MenuTitles(window), test.menus);
            // The standard buttons take their texts from Qt's own translations, so this checks
            // that the Program also installed Qt's translation for the chosen language.
            QDialogButtonBox buttons(QDialogButtonBox::Yes | QDialogButtonBox::Cancel);
            EXPECT_EQ(buttons.button(QDialogButtonBox::Yes)->text(), test.yes);
            EXPECT_EQ(buttons.button(QDialogButtonBox::Cancel)->text(), test.cancel);
        }
        // The program's end takes Qt's translations with it.
        EXPECT_EQ(QCoreApplication::translate("QPlatformTheme", "Cancel"),
                  QStringLiteral("Cancel"));
    }
}

// WriteSettings is never called here, so the Program starts with no settings file and must fall
// back to English.
TEST_F(StartupTest, EnglishByDefault) {
    Program program(Program::Config{SettingsPath()});
    EXPECT_EQ(Strings().GetLanguage(), StringTable::kEnglish);
    TfrmMainWindow window(program);
    EXPECT_EQ(MenuTitles(window), (QStringList{QStringLiteral("File"), QStringLiteral("Device"),
                                               QStringLiteral("Windows"), QStringLiteral("?")}));
}

// With no recent files, the recent menu holds a single "..." item. Once files are added and
// UpdateRecentMenu runs, that item is gone and only the files are listed.
TEST_F(StartupTest, RecentMenuListsNewestFirstOrOffersOpen) {
    Program program(Program::Config{SettingsPath()});
    TfrmMainWindow window(program);
    ASSERT_EQ(window.RecentMenu()->actions().size(), 1);
    EXPECT_EQ(window.RecentMenu()->actions()[0]->text(), QStringLiteral("..."));

    // PutRecentFirst puts each path at the front, so after /old.kdf and then /new.kdf, the order
    // is /new.kdf, /old.kdf.
    program.Options().PutRecentFirst("/old.kdf");
    program.Options().PutRecentFirst("/new.kdf");
    window.UpdateRecentMenu();
    const QList<QAction*> items = window.RecentMenu()->actions();
    ASSERT_EQ(items.size(), 2);
    EXPECT_EQ(items[0]->text(), QStringLiteral("/new.kdf"));
    EXPECT_EQ(items[1]->text(), QStringLiteral("/old.kdf"));
}

// A test dialog with only a caption and an Execute that does nothing; it serves only to check that
// the diagnostic menu lists the captions.
class DeviceTest final : public TAbstractTestDialog {
  public:
    explicit DeviceTest(std::string caption) : TAbstractTestDialog(std::move(caption)) {}
    void Execute(const TDeviceInfo*) override {}
};

// Same as MenuTitles, but for the items of one menu.
QStringList ItemTexts(const QMenu* menu) {
    QStringList texts;
    for (const QAction* action : menu->actions()) {
        texts << action->text();
    }
    return texts;
}

// Checks every registry the Program fills at startup, including order and cross-links. It then
// builds a window and checks that the menus and filters follow that order.
TEST_F(StartupTest, LinksAreRegisteredAndMenusFollowRegistrationOrder) {
    Program program(Program::Config{SettingsPath()});
    TCommManager& comm = program.CommManager();
    // Exactly four link layers are expected, in the order PS/2, USB, RS232, RS485; the indices 0
    // to 3 below depend on this order.
    ASSERT_EQ(comm.LinkLayers.Count(), 4u);
    // The expected flags for each link; RS232 and RS485 share the rs485_bmp icon.
    const struct {
        const char* name;
        const char* icon;
        bool stopOnFirst;
        bool showProgress;
    } expected[] = {{"PS/2", "ps2_bmp", true, false},
                    {"USB", "usb_bmp", false, false},
                    {"RS232", "rs485_bmp", true, true},
                    {"RS485", "rs485_bmp", false, true}};
    for (std::size_t i = 0; i < 4; ++i) {
        const TAbstractLinkLayer& link = comm.LinkLayers.GetItem(i);
        EXPECT_EQ(link.Name, expected[i].name);
        EXPECT_EQ(link.IconName, expected[i].icon);
        EXPECT_EQ(link.StopOnFirst, expected[i].stopOnFirst) << link.Name;
        EXPECT_EQ(link.ShowProgress, expected[i].showProgress) << link.Name;
        // Every link's icon name must resolve to an image the program carries.
        EXPECT_NE(program.Images().GetImage(QString::fromStdString(link.IconName)), nullptr);
    }
    // This system has no keyboard-port driver: PS/2 exists but is not ready.
    EXPECT_FALSE(comm.LinkLayers.GetItem(0).IsReady());
    // On a link that is not ready, Open fails with kDriverNotOpen.
    EXPECT_EQ(comm.LinkLayers.GetItem(0).Open(TPS2DevicePlacement()), rc::kDriverNotOpen);
    // The transports and protocols of both generations, each bound to its link, in
    // registration order: the first generation's PS/2 transport before the frame transports,
    // its RS232 transport and both its protocols after the frame layers.
    const TAbstractLinkLayer* ps2 = &comm.LinkLayers.GetItem(0);
    const TAbstractLinkLayer* usb = &comm.LinkLayers.GetItem(1);
    const TAbstractLinkLayer* rs232 = &comm.LinkLayers.GetItem(2);
    const TAbstractLinkLayer* rs485 = &comm.LinkLayers.GetItem(3);
    // Eight transports, where the frame transports have empty names. Index 3 (the second USB
    // transport) and index 5 (the second RS232 transport) are checked against the display
    // protocols further down.
    const std::vector<std::pair<std::string, const TAbstractLinkLayer*>> transports{
        {"[TR]VANT PS/2", ps2},
        {"[TR]ZEPT PS/2", ps2},
        {"", usb},
        {"", usb},
        {"", rs232},
        {"", rs232},
        {"", rs485},
        {"[TR]VANT RS232", rs232}};
    // Asserting the count first keeps the indexed loop from reading past the list's end.
    ASSERT_EQ(comm.TransportLayers.Count(), transports.size());
    for (std::size_t i = 0; i < transports.size(); ++i) {
        EXPECT_EQ(comm.TransportLayers.GetItem(i).Name, transports[i].first) << i;
        EXPECT_EQ(comm.TransportLayers.GetItem(i).LinkLayer, transports[i].second) << i;
    }
    // For each protocol, both its own LinkLayer and its transport's LinkLayer must be the expected
    // link, so a protocol bound to a transport of another link fails.
    const std::vector<std::pair<std::string, const TAbstractLinkLayer*>> protocols{
        {"[PR]ZEPT PS/2", ps2},       {"[PR]ZEPT USB", usb},    {"[PR]ZEPT RS232", rs232},
        {"[PR]ZEPT RS232VFD", rs232}, {"[PR]ZEPT USBVFD", usb}, {"[PR]ZEPT RS485", rs485},
        {"[PR]VANT PS/2", ps2},       {"[PR]VANT RS232", rs232}};
    ASSERT_EQ(comm.ProtocolLayers.Count(), protocols.size());
    for (std::size_t i = 0; i < protocols.size(); ++i) {
        const TAbstractProtocolLayer& protocol = comm.ProtocolLayers.GetItem(i);
        EXPECT_EQ(protocol.Name, protocols[i].first);
        EXPECT_EQ(protocol.LinkLayer, protocols[i].second) << protocol.Name;
        EXPECT_EQ(protocol.TransportLayer->LinkLayer, protocols[i].second) << protocol.Name;
    }
    // The USB display protocol speaks through the USB display transport, not the keyboards'.
    EXPECT_EQ(comm.ProtocolLayers.GetItem(4).TransportLayer, &comm.TransportLayers.GetItem(3));
    // The RS232 display protocol, at index 3, goes through the second RS232 transport, at index 5.
    EXPECT_EQ(comm.ProtocolLayers.GetItem(3).TransportLayer, &comm.TransportLayers.GetItem(5));
    // Startup registers no test dialogs; the two added below are the only ones in the diagnostic
    // menu.
    EXPECT_EQ(program.TestDialogs().Count(), 0u);
    // The project-file formats in the order of the file dialogs: the program's own files, the
    // earlier loader's imports, XML files.
    const std::vector<std::tuple<std::string, std::string, std::int32_t>> formats = {
        {".KDF", "Keyboard data file (*.kdf)", TAbstractLoader::kOpen | TAbstractLoader::kSave},
        {".ZKJ", "Tivorex RS232 project (*.zkj)", TAbstractLoader::kImport},
        {".ZPJ", "Tivorex PS/2 project (*.zpj)", TAbstractLoader::kImport},
        {".XML", "Embedded data file (*.xml)", TAbstractLoader::kOpen | TAbstractLoader::kSave}};
    // std::tie compares extension, description and flags together against each tuple.
    ASSERT_EQ(program.Loaders().Count(), formats.size());
    for (std::size_t i = 0; i < formats.size(); ++i) {
        const TAbstractLoader& loader = program.Loaders().GetItem(i);
        EXPECT_EQ(std::tie(loader.Extension, loader.Description, loader.Flags), formats[i]);
    }
    EXPECT_EQ(program.Projects().Count(), 120u);  // the catalogue
    // Each communication layer is looked up by its class-name string and must be registered.
    for (const char* layer : {"TVant2_PS2_CommunicationLayer", "TVant2_USB_CommunicationLayer",
                              "TVant2_RS232_CommunicationLayer", "TVant2_RS485_CommunicationLayer",
                              "TZEPT_PS2_CommunicationLayer", "TZEPT_PS2_KYN_CommunicationLayer",
                              "TZEPT_USB_CommunicationLayer", "TZEPT_RS232_CommunicationLayer",
                              "TZEPT_RS232_PWR_CommunicationLayer",
                              "TVantPyxQel_CommunicationLayer", "TVant_RS232_CommunicationLayer"}) {
        EXPECT_NE(program.CommunicationLayers().Find(layer), nullptr) << layer;
    }
    // The catalogue's first-generation rows find their layers; the PYX reader's row keeps its
    // memory size, which the protocol puts in place of what the reader reports.
    const TProjectInfo* pyx =
        program.Projects().FindByProtocol(comm.ProtocolLayers.FindByName("[PR]VANT PS/2"), 0x010);
    // FindByProtocol takes the protocol's pointer and a device type id. The assertion stops the
    // test before the dereference if no catalogue row matches.
    ASSERT_NE(pyx, nullptr);
    EXPECT_EQ(pyx->CommunicationLayer,
              program.CommunicationLayers().Find("TVantPyxQel_CommunicationLayer"));
    // The same 496 is the memory size the reader test at the end expects after detection.
    EXPECT_EQ(pyx->MemorySizeOverride, 496);
    // The RS232 first-generation keyboard's row is found through its own protocol, with type id
    // 0x005.
    const TProjectInfo* rs232Keyboard =
        program.Projects().FindByProtocol(comm.ProtocolLayers.FindByName("[PR]VANT RS232"), 0x005);
    ASSERT_NE(rs232Keyboard, nullptr);
    EXPECT_EQ(rs232Keyboard->CommunicationLayer,
              program.CommunicationLayers().Find("TVant_RS232_CommunicationLayer"));
    // The customer displays' layers, each over its display protocol.
    for (const auto& [layer, protocol] :
         {std::pair{"TVant2VFD_RS232_CommunicationLayer", "[PR]ZEPT RS232VFD"},
          std::pair{"TVant2VFD_USB_CommunicationLayer", "[PR]ZEPT USBVFD"}}) {
        // dynamic_cast gives null both when nothing is found and when the found layer has another
        // class, and the assertion catches either case.
        const auto* display = dynamic_cast<const TVant2VFDAbstract_CommunicationLayer*>(
            program.CommunicationLayers().Find(layer));
        ASSERT_NE(display, nullptr) << layer;
        EXPECT_EQ(display->ProtocolLayer->Name, protocol);
    }
    // The picture named by the comm manager's SearchPicture must also be one the program carries.
    EXPECT_NE(program.Images().GetImage(QString::fromStdString(comm.SearchPicture())), nullptr);

    // Added before the window is built; the diagnostic menu then shows their captions in the order
    // they were added.
    program.TestDialogs().Add(std::make_unique<DeviceTest>("first test"));
    program.TestDialogs().Add(std::make_unique<DeviceTest>("second test"));
    TfrmMainWindow window(program);
    const QStringList links{QStringLiteral("PS/2"), QStringLiteral("USB"), QStringLiteral("RS232"),
                            QStringLiteral("RS485")};
    // The information, download and firmware menus each list the link names in registration order.
    EXPECT_EQ(ItemTexts(window.InformationMenu()), links);
    EXPECT_EQ(ItemTexts(window.DownloadMenu()), links);
    EXPECT_EQ(ItemTexts(window.FirmwareMenu()), links);
    EXPECT_EQ(ItemTexts(window.DiagnosticMenu()),
              (QStringList{QStringLiteral("first test"), QStringLiteral("second test")}));
    // Each filter is the loader's description followed by its extension's pattern in lower and
    // upper case.
    const QStringList openAndSave{QStringLiteral("Keyboard data file (*.kdf) (*.kdf *.KDF)"),
                                  QStringLiteral("Embedded data file (*.xml) (*.xml *.XML)")};
    EXPECT_EQ(window.Filters().open, openAndSave);
    EXPECT_EQ(window.Filters().save, openAndSave);
    // mid(1) skips the combined entry that import lists first, as file_filters_test shows, and
    // compares only the per-format entries.
    EXPECT_EQ(window.Filters().import.mid(1),
              (QStringList{QStringLiteral("Tivorex RS232 project (*.zkj) (*.zkj *.ZKJ)"),
                           QStringLiteral("Tivorex PS/2 project (*.zpj) (*.zpj *.ZPJ)")}));
    // The default suffix is "kdf", lower case and without the dot, from the .KDF loader.
    EXPECT_EQ(window.Filters().defaultSuffix, QStringLiteral("kdf"));
}

// With backends in the Config, link readiness and Open results come from the simulated machine
// instead of this system.
TEST_F(StartupTest, TheLinksTalkToTheBackendsTheStartUpIsGiven) {
    VirtualClock clock;
    // A keyboard port with no endpoint behind it still makes the PS/2 link ready.
    sim::SimulatedKeyboardPort keyboardPort(clock, nullptr);
    sim::SimulatedHidDevices hid(clock);
    sim::SimulatedSerialPorts serial(clock);
    // AddPort returns the port, and marking it inUse makes an RS232 open of it fail with
    // kInterfaceInUse.
    serial.AddPort("ttyUSB0", nullptr).inUse = true;
    sim::SimulatedLinkBackends backends(keyboardPort, hid, serial);
    Program program(Program::Config{SettingsPath(), &backends});
    TLinkLayerList& links = program.CommManager().LinkLayers;
    EXPECT_TRUE(links.GetItem(0).IsReady());  // the simulated machine has the driver
    TRS232DevicePlacement placement;
    // The path /dev/ttyUSB0 reaches the simulated port named ttyUSB0.
    placement.DevicePath = "/dev/ttyUSB0";
    EXPECT_EQ(links.GetItem(2).Open(placement), rc::kInterfaceInUse);
}

TEST_F(StartupTest, FrameLayersSpeakToTheBusAddressOpenedAndFollowTheNotebookOption) {
    // The program's transports wait on its own clock, so the simulated devices answer at
    // once instead of at a moment of the simulated machine's clock.
    VirtualClock clock;
    // Two devices share one RS485 bus. Opening with Address 12 must make Detect return the one
    // given device code 0x020C, not keyboard5.
    sim::FrameIdentity atAddress12;
    atAddress12.deviceCode = 0x020C;
    sim::Vant2Device keyboard5;  // the default device code puts it at address 5
    sim::Vant2Device keyboard12(atAddress12);
    sim::Rs485FrameBus bus;
    bus.Attach(keyboard5);
    bus.Attach(keyboard12);
    // A zero delay makes the bus and the endpoint answer at once.
    bus.timing.delayMs = 0;
    sim::Ps2FrameEndpoint ps2Keyboard(keyboard5);
    ps2Keyboard.timing.delayMs = 0;
    sim::SimulatedKeyboardPort keyboardPort(clock, &ps2Keyboard);
    sim::SimulatedHidDevices hid(clock);
    sim::SimulatedSerialPorts serial(clock);
    serial.AddPort("ttyUSB0", &bus);
    sim::SimulatedLinkBackends backends(keyboardPort, hid, serial);
    Program program(Program::Config{SettingsPath(), &backends});
    TProtocolLayerList& protocols = program.CommManager().ProtocolLayers;

    TAbstractProtocolLayer* rs485 = protocols.FindByName("[PR]ZEPT RS485");
    ASSERT_NE(rs485, nullptr);
    TRS485DevicePlacement placement;
    placement.DevicePath = "/dev/ttyUSB0";
    placement.Address = 12;
    ASSERT_EQ(rs485->Open(placement), rc::kOk);
    // The same list is reused, and the PS/2 result is read at index 1, after the RS485 device at
    // index 0.
    TDeviceInfoList devices;
    ASSERT_EQ(rs485->Detect(devices, placement), rc::kOk);
    EXPECT_EQ(devices.GetItem(0).DeviceCode, 0x020C);

    // Set after the Program is built and before the PS/2 open; the bytes written to the keyboard
    // port show that the request took the notebook form.
    program.Options().NoteBookMode = true;
    TAbstractProtocolLayer* ps2 = protocols.FindByName("[PR]ZEPT PS/2");
    ASSERT_NE(ps2, nullptr);
    ASSERT_EQ(ps2->Open(TPS2DevicePlacement()), rc::kOk);
    ASSERT_EQ(ps2->Detect(devices, TPS2DevicePlacement()), rc::kOk);
    // 0x0105 comes from keyboard5, the device behind the PS/2 endpoint.
    EXPECT_EQ(devices.GetItem(1).DeviceCode, 0x0105);
    // The identify request in the notebook form: its own prefix, then nibbles.
    ASSERT_GE(keyboardPort.written.size(), 7u);
    EXPECT_EQ(
        std::vector<std::uint8_t>(keyboardPort.written.begin(), keyboardPort.written.begin() + 7),
        (std::vector<std::uint8_t>{0xE3, 0x03, 0x00, 0x01, 0x00, 0x0A, 0x08}));
}

TEST_F(StartupTest, AFirstGenerationReaderIsIdentifiedWithItsCataloguedMemory) {
    // A PYX reader reports 8 KiB and has 496 bytes; it answers at once (see above).
    VirtualClock clock;
    sim::VantIdentity pyx;
    // typeLow 0x10 comes back as DeviceTypeId 0x010 at detection.
    pyx.typeLow = 0x10;
    // The second argument gives the reader its real memory of 496 bytes.
    sim::VantDevice reader(pyx, 496);
    sim::VantPs2Endpoint wire(reader);
    wire.timing.delayMs = 0;
    sim::SimulatedKeyboardPort keyboardPort(clock, &wire);
    sim::SimulatedHidDevices hid(clock);
    sim::SimulatedSerialPorts serial(clock);
    sim::SimulatedLinkBackends backends(keyboardPort, hid, serial);
    Program program(Program::Config{SettingsPath(), &backends});

    TAbstractProtocolLayer* ps2 = program.CommManager().ProtocolLayers.FindByName("[PR]VANT PS/2");
    ASSERT_NE(ps2, nullptr);
    ASSERT_EQ(ps2->Open(TPS2DevicePlacement()), rc::kOk);
    TDeviceInfoList devices;
    ASSERT_EQ(ps2->Detect(devices, TPS2DevicePlacement()), rc::kOk);
    const TDeviceInfo& device = devices.GetItem(0);
    EXPECT_EQ(device.DeviceTypeId, 0x010);
    // 496 and not the reported 8 KiB: the protocol puts the catalogue row's memory size in place
    // of what the reader reports.
    EXPECT_EQ(device.MemorySize, 496);
    // The detected type id leads back to the same PYX row as in the registration test.
    const TProjectInfo* row = program.Projects().FindByProtocol(ps2, device.DeviceTypeId);
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(row->Family, family::kPyx);
    EXPECT_EQ(row->CommunicationLayer,
              program.CommunicationLayers().Find("TVantPyxQel_CommunicationLayer"));
}

}  // namespace
}  // namespace zt
