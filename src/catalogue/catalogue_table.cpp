/*
 * Holds the catalogue's whole table as compile-time constants. Each family row base has one
 * binding naming its link, layers, content manager, test, project class and captions. Keyboard
 * lines pick a data set by key count, and row makers combine bindings and lines into TRowSpec
 * values. kRows lists every row and CatalogueRows exposes it as a span. Each row's binding pointer
 * and each row's spec point into these namespace constants, so they stay valid for the whole run.
 */
#include "catalogue/catalogue_table.h"

#include <array>

#include "comm/frames/pl_zept.h"
#include "comm/gen1/pl_vant.h"
#include "comm/gen1/pl_vant_rs232.h"
#include "comm/proj_info.h"
#include "model/projectDataSets.h"
#include "model/zeptProjectData.h"

namespace zt {
namespace {

using enum TLinkKind;
using enum TContentManagerKind;

// One creator per data set type: the address of the CreateRootDataList instantiation for DataSet,
// usable inside the constexpr table. CreateProjectData calls it to get a new empty data set.
template <typename DataSet>
constexpr RootDataListClass kData = &CreateRootDataList<DataSet>;

// Protocol layers, by name.
constexpr std::string_view kVantPs2Protocol = TVANT_PS2_ProtocolLayer::kName;
// Each name comes from the layer class's own kName, so the table cannot drift from the registered
// layers by spelling. A row finds its protocol layer only by this exact name.
constexpr std::string_view kVantRs232Protocol = TVANT_RS232_ProtocolLayer::kName;
constexpr std::string_view kZeptPs2Protocol = TZEPT_PS2_ProtocolLayer::kName;
constexpr std::string_view kZeptUsbProtocol = TZEPT_USB_ProtocolLayer::kName;
constexpr std::string_view kZeptRs232Protocol = TZEPT_RS232_ProtocolLayer::kName;
constexpr std::string_view kZeptRs232DisplayProtocol = TZEPT_RS232VFD_ProtocolLayer::kName;
constexpr std::string_view kZeptUsbDisplayProtocol = TZEPT_USB_VFD_ProtocolLayer::kName;
constexpr std::string_view kZeptRs485Protocol = TZEPT_RS485_ProtocolLayer::kName;

// Tests, by class name.
constexpr std::string_view kKeyTest = "TKeyTestDialog";
// Test names are plain strings matched against class names in the test registry, so a misspelling
// matches no registered test class.
constexpr std::string_view kAsciiTest = "TAsciiTestDialog";

// Captions that several families share.
constexpr TCaptionText kKeyboards = SharedCaption(Shared::Keyboards);
// Shared by all four reader bindings, the PYX and the three PYX2 ones, and registered in both
// languages like every translated caption.
constexpr TCaptionText kReaders =
    TranslatedCaption("Magnetic stripe readers", "Считыватели магнитных карт");
// A family caption that begins with a blank puts its group at the top of the new-project
// tree; the different blanks keep the groups apart.
constexpr TCaptionText kDetectFamily = LiteralCaption(" ");
// Two blanks give the modular keyboards' group, kept apart from the detect group's single blank.
constexpr TCaptionText kModularFamily = LiteralCaption("  ");
// Three blanks give the customer displays and the test device their group.
constexpr TCaptionText kDisplayFamily = LiteralCaption("   ");
constexpr TCaptionText kDetectGroup =
    TranslatedCaption("Detect connected device", "Определить по подключенному устройству");
constexpr TCaptionText kModularGroup = SharedCaption(Shared::ModularDevices);
constexpr TCaptionText kDisplayGroup = SharedCaption(Shared::CustomerDisplays);
// Used only by the test device's binding, kZaltex, which otherwise shares the displays' family
// caption.
constexpr TCaptionText kTestDevicesGroup = TranslatedCaption("Test Devices", "Тестовые устройства");

// ---- Bindings of the family row bases -------------------------------------------------------

constexpr TFamilyBinding Detect(TLinkKind link) {
    // The detect bindings differ only by their link. They name no protocol or communication layer,
    // content manager, test, project class or feature. The name doubles as the class name of the
    // detect rows, which DetectRow takes from binding.name.
    return {"TEmpty_ProjectInfo", family::kDetect, link, {}, {}, None, {}, {}, 0,
            kDetectFamily,        kDetectGroup};
}
// There is one detect binding per TLinkKind, and their rows in kRows follow this order: PS/2,
// RS232, USB, RS485.
constexpr TFamilyBinding kDetectPs2 = Detect(Ps2);
constexpr TFamilyBinding kDetectRs232 = Detect(Rs232);
constexpr TFamilyBinding kDetectUsb = Detect(Usb);
constexpr TFamilyBinding kDetectRs485 = Detect(Rs485);

// Bindings are initialized positionally in TFamilyBinding's field order: name, family, link,
// protocol layer, communication layer, content manager, test, project class, feature, family
// caption, group caption. Moving a field in the struct shifts its meaning in every binding below.
constexpr TFamilyBinding kVantPs{"TVANT_PS_ProjectInfo",
                                 family::kVant,
                                 Ps2,
                                 kVantPs2Protocol,
                                 "TVantPyxQel_CommunicationLayer",
                                 VantKeys,
                                 kKeyTest,
                                 "TVANT_PS_Project",
                                 0,
                                 kKeyboards,
                                 LiteralCaption("VANT PS/2")};
// Every RS232 binding in this table uses the ASCII content manager. The RS232 keyboards and reader
// also use the ASCII test, while the power keyboard, the RS232 display and the test device name
// another test or none.
constexpr TFamilyBinding kVantRs{"TVANT_RS_ProjectInfo",
                                 family::kVant,
                                 Rs232,
                                 kVantRs232Protocol,
                                 "TVant_RS232_CommunicationLayer",
                                 Ascii,
                                 kAsciiTest,
                                 "TVANT_RS_Project",
                                 0,
                                 kKeyboards,
                                 LiteralCaption("VANT RS232")};
// QEL has no family row base, so this name is a label rather than a class. It shares the VANT PS/2
// protocol layer, communication layer and key test, but builds its own project class.
constexpr TFamilyBinding kQel{"QEL rows",
                              family::kQel,
                              Ps2,
                              kVantPs2Protocol,
                              "TVantPyxQel_CommunicationLayer",
                              VantKeys,
                              kKeyTest,
                              "TQEL_PS_Project",
                              0,
                              kKeyboards,
                              LiteralCaption("QEL")};
// The first-generation PYX reader uses the VANT PS/2 protocol but edits with the ZEPT keys'
// content manager.
constexpr TFamilyBinding kPyxPs{"TPYX_PS_ProjectInfo",
                                family::kPyx,
                                Ps2,
                                kVantPs2Protocol,
                                "TVantPyxQel_CommunicationLayer",
                                ZeptKeys,
                                kKeyTest,
                                "TPYX_PS_Project",
                                0,
                                kReaders,
                                LiteralCaption("PYX")};
// The PYX2, VANT-II, display and test device bindings all share family::kSecondGeneration, so
// their rows are told apart only by model id.
constexpr TFamilyBinding kPyx2Ps{"TPYX2_PS_ProjectInfo",
                                 family::kSecondGeneration,
                                 Ps2,
                                 kZeptPs2Protocol,
                                 "TVant2_PS2_CommunicationLayer",
                                 ZeptKeys,
                                 kKeyTest,
                                 "TPYX2_PS_Project",
                                 0,
                                 kReaders,
                                 LiteralCaption("PYX2")};
// The RS232 reader shares the ZEPT RS232 protocol and the second-generation RS232 communication
// layer with the VANT-II RS232 keyboards and the test device.
constexpr TFamilyBinding kPyx2Rs232{"TPYX2_RS232_ProjectInfo",
                                    family::kSecondGeneration,
                                    Rs232,
                                    kZeptRs232Protocol,
                                    "TVant2_RS232_CommunicationLayer",
                                    Ascii,
                                    kAsciiTest,
                                    "TPYX2_RS232_Project",
                                    0,
                                    kReaders,
                                    LiteralCaption("PYX2")};
// The USB reader uses the USB keys' content manager and the key test, where its RS232 twin uses
// ASCII for both.
constexpr TFamilyBinding kPyx2Usb{"TCustom_PYX2_USB_ProjectInfo",
                                  family::kSecondGeneration,
                                  Usb,
                                  kZeptUsbProtocol,
                                  "TVant2_USB_CommunicationLayer",
                                  UsbKeys,
                                  kKeyTest,
                                  "TPYX2_USB_Project",
                                  0,
                                  kReaders,
                                  LiteralCaption("PYX2")};
// kVant2PsLine and its V2, V3 and V4 lines all bind to this, so their rows share one group caption
// in the new-project tree.
constexpr TFamilyBinding kVant2Ps{"TVANT2_PS_ProjectInfo",
                                  family::kSecondGeneration,
                                  Ps2,
                                  kZeptPs2Protocol,
                                  "TVant2_PS2_CommunicationLayer",
                                  ZeptKeys,
                                  kKeyTest,
                                  "TVANT2_PS_Project",
                                  0,
                                  kKeyboards,
                                  LiteralCaption("VANT-II PS/2")};
// This is the second-generation PS/2 keyboard binding with the fingerprint feature, so
// HasFeature(kFeatureFingerprint) is true for its rows.
constexpr TFamilyBinding kVant2KynPs{"TVANT2_KYN_PS_ProjectInfo",
                                     family::kSecondGeneration,
                                     Ps2,
                                     kZeptPs2Protocol,
                                     "TVant2_PS2_CommunicationLayer",
                                     ZeptKeys,
                                     kKeyTest,
                                     "TVANT2_KYN_PS_Project",
                                     kFeatureFingerprint,
                                     kKeyboards,
                                     LiteralCaption("VANT-II-FP PS/2")};
// The touch keyboards differ from kVant2Ps by the touch keys' content manager and the touch memory
// feature.
constexpr TFamilyBinding kVant2TouchPs{"TVANT2_TOUCH_PS_ProjectInfo",
                                       family::kSecondGeneration,
                                       Ps2,
                                       kZeptPs2Protocol,
                                       "TVant2_PS2_CommunicationLayer",
                                       ZeptTouchKeys,
                                       kKeyTest,
                                       "TVANT2_TOUCH_PS_Project",
                                       kFeatureTouchMemory,
                                       kKeyboards,
                                       LiteralCaption("VANT-II-TOUCH PS/2")};
// Every USB keyboard row, the 32-key protected ones included, edits its keys and tracks with
// the USB manager, which its data set is built with as well.
constexpr TFamilyBinding kVant2Usb{"TVANT2_USB_ProjectInfo",
                                   family::kSecondGeneration,
                                   Usb,
                                   kZeptUsbProtocol,
                                   "TVant2_USB_CommunicationLayer",
                                   UsbKeys,
                                   kKeyTest,
                                   "TVANT2_USB_Project",
                                   0,
                                   kKeyboards,
                                   LiteralCaption("VANT-II USB")};
// Unlike its PS/2 fingerprint twin, this binding has feature 0, so its rows answer false to every
// HasFeature kind.
constexpr TFamilyBinding kVant2UsbKyn{"TVANT2_USB_KYN_ProjectInfo",
                                      family::kSecondGeneration,
                                      Usb,
                                      kZeptUsbProtocol,
                                      "TVant2_USB_CommunicationLayer",
                                      UsbKeys,
                                      kKeyTest,
                                      "TVANT2_USB_KYN_Project",
                                      0,
                                      kKeyboards,
                                      LiteralCaption("VANT-II-FP USB")};
// The keyboards' RS232 binding: ZEPT RS232 protocol, second-generation RS232 communication layer,
// ASCII content manager and test.
constexpr TFamilyBinding kVant2Rs232{"TVANT2_RS232_ProjectInfo",
                                     family::kSecondGeneration,
                                     Rs232,
                                     kZeptRs232Protocol,
                                     "TVant2_RS232_CommunicationLayer",
                                     Ascii,
                                     kAsciiTest,
                                     "TVANT2_RS232_Project",
                                     0,
                                     kKeyboards,
                                     LiteralCaption("VANT-II-RS232")};
// The RS485 keyboards name a test of their own directly rather than through one of the shared test
// constants.
constexpr TFamilyBinding kVant2Rs485{"TVANT2_RS485_ProjectInfo",
                                     family::kSecondGeneration,
                                     Rs485,
                                     kZeptRs485Protocol,
                                     "TVant2_RS485_CommunicationLayer",
                                     Ascii,
                                     "TRS485LedsTestDialog",
                                     "TVANT2_RS485_Project",
                                     0,
                                     kKeyboards,
                                     LiteralCaption("VANT-II-RS485")};

// All five modular bindings build their window with this one project class. Their rows differ by
// data set and by module family and kind.
constexpr std::string_view kModularProject = "TZEPT_Custom_Project";
// The modular bindings share the ZEPT family code and the two-blank family caption, and each has a
// communication layer class of its own.
constexpr TFamilyBinding kModularPs2{"TZEPT_PS_ProjectInfo",
                                     family::kZept,
                                     Ps2,
                                     kZeptPs2Protocol,
                                     "TZEPT_PS2_CommunicationLayer",
                                     ZeptKeys,
                                     kKeyTest,
                                     kModularProject,
                                     0,
                                     kModularFamily,
                                     kModularGroup};
// The modular binding with the fingerprint feature.
constexpr TFamilyBinding kModularPs2Kyn{"TZEPT_PSKYN_ProjectInfo",
                                        family::kZept,
                                        Ps2,
                                        kZeptPs2Protocol,
                                        "TZEPT_PS2_KYN_CommunicationLayer",
                                        ZeptKeys,
                                        kKeyTest,
                                        kModularProject,
                                        kFeatureFingerprint,
                                        kModularFamily,
                                        kModularGroup};
constexpr TFamilyBinding kModularUsb{"TZEPT_USB_ProjectInfo",
                                     family::kZept,
                                     Usb,
                                     kZeptUsbProtocol,
                                     "TZEPT_USB_CommunicationLayer",
                                     ZeptKeys,
                                     kKeyTest,
                                     kModularProject,
                                     0,
                                     kModularFamily,
                                     kModularGroup};
constexpr TFamilyBinding kModularRs232{"TZEPT_RS232_ProjectInfo",
                                       family::kZept,
                                       Rs232,
                                       kZeptRs232Protocol,
                                       "TZEPT_RS232_CommunicationLayer",
                                       Ascii,
                                       kAsciiTest,
                                       kModularProject,
                                       0,
                                       kModularFamily,
                                       kModularGroup};
// The power keyboard keeps the modular RS232 protocol layer but has its own communication layer
// and test.
constexpr TFamilyBinding kModularRs232Pwr{"TZEPT_RS232_PWR_ProjectInfo",
                                          family::kZept,
                                          Rs232,
                                          kZeptRs232Protocol,
                                          "TZEPT_RS232_PWR_CommunicationLayer",
                                          Ascii,
                                          "TVario8TestDialog",
                                          kModularProject,
                                          0,
                                          kModularFamily,
                                          kModularGroup};

// The displays use protocol layers of their own rather than the keyboards', and all three display
// rows build the same data set type.
constexpr TFamilyBinding kDisplayUsb{"TCustomer_Display_VFD_USB_ProjectInfo",
                                     family::kSecondGeneration,
                                     Usb,
                                     kZeptUsbDisplayProtocol,
                                     "TVant2VFD_USB_CommunicationLayer",
                                     Ascii,
                                     "TUSBVFDTestDialog",
                                     "TCustomer_Display_VFD_USB_Project",
                                     0,
                                     kDisplayFamily,
                                     kDisplayGroup};
// Same protocol and communication layer as kDisplayUsb; only the name, test and project class
// differ.
constexpr TFamilyBinding kDisplayUsbVcom{"TCustomer_Display_VFD_USB_VCOM_ProjectInfo",
                                         family::kSecondGeneration,
                                         Usb,
                                         kZeptUsbDisplayProtocol,
                                         "TVant2VFD_USB_CommunicationLayer",
                                         Ascii,
                                         "TUSBVFDTestDialog2",
                                         "TCustomer_Display_VFD_USB_VCOM_Project",
                                         0,
                                         kDisplayFamily,
                                         kDisplayGroup};
// The RS232 display uses the display protocol layer, while the test device binding below keeps the
// keyboards' RS232 protocol.
constexpr TFamilyBinding kDisplayRs232{"TCustomer_Display_VFD_RS232_ProjectInfo",
                                       family::kSecondGeneration,
                                       Rs232,
                                       kZeptRs232DisplayProtocol,
                                       "TVant2VFD_RS232_CommunicationLayer",
                                       Ascii,
                                       "TRS232VFDTestDialog",
                                       "TCustomer_Display_VFD_RS232_Project",
                                       0,
                                       kDisplayFamily,
                                       kDisplayGroup};
// The maker's test device answers the keyboards' RS232 protocol and has no test of its own.
constexpr TFamilyBinding kZaltex{"TCustomer_Display_VFD_Zaltex_RS232_ProjectInfo",
                                 family::kSecondGeneration,
                                 Rs232,
                                 kZeptRs232Protocol,
                                 "TVant2_RS232_CommunicationLayer",
                                 Ascii,
                                 {},
                                 "TCustomer_Display_VFD_Zaltex_RS232_Project",
                                 0,
                                 kDisplayFamily,
                                 kTestDevicesGroup};

// ---- Keyboard lines --------------------------------------------------------------------------

// One hardware version of a keyboard family: the name in its model captions and its data sets
// by key count (protected keyboards share the data set of their plain twins).
struct TKeyboardLine {
    // Keyboard stores this binding's address in the row, so the binding must be a namespace
    // constant that lives for the whole run.
    const TFamilyBinding& binding;
    std::string_view name;
    // A null slot means the line has no data set for that key count. A row made for that count
    // would get no DataClass, and its CreateProjectData would return none.
    RootDataListClass keys32 = nullptr;
    RootDataListClass keys64 = nullptr;
    RootDataListClass keys84 = nullptr;
    RootDataListClass keys96 = nullptr;
    RootDataListClass keys128 = nullptr;

    // Only these five counts have slots. Any other count, such as the 105-, 129- and 65-key rows,
    // gives none, which is why those rows are built with their data set given directly.
    constexpr RootDataListClass DataFor(int keys) const {
        switch (keys) {
            case 32:
                return keys32;
            case 64:
                return keys64;
            case 84:
                return keys84;
            case 96:
                return keys96;
            case 128:
                return keys128;
            default:
                return nullptr;
        }
    }
};

// Aggregate order puts nullptr in keys84 and leaves keys128 null too, so this line has data sets
// only for 32, 64 and 96 keys.
constexpr TKeyboardLine VantPs(std::string_view name) {
    return {kVantPs,
            name,
            kData<TVANTKBD32ProjectData>,
            kData<TVANTKBD64ProjectData>,
            nullptr,
            kData<TVANTKBD96ProjectData>};
}
// Same shape as VantPs, with the RS232 data sets.
constexpr TKeyboardLine VantRs(std::string_view name) {
    return {kVantRs,
            name,
            kData<TVANT_RS232_KBD32ProjectData>,
            kData<TVANT_RS232_KBD64ProjectData>,
            nullptr,
            kData<TVANT_RS232_KBD96ProjectData>};
}
// The only PS/2 line with data sets for all five key counts.
constexpr TKeyboardLine Vant2Ps(std::string_view name) {
    return {kVant2Ps,
            name,
            kData<TVANT2_PS2_KBD32ProjectData>,
            kData<TVANT2_PS2_KBD64ProjectData>,
            kData<TVANT2_PS2_KBD84ProjectData>,
            kData<TVANT2_PS2_KBD96ProjectData>,
            kData<TVANT2_PS2_KBD128ProjectData>};
}
// No 84-key data set. The fingerprint keyboards have their own data sets for the other four
// counts.
constexpr TKeyboardLine Vant2KynPs(std::string_view name) {
    return {kVant2KynPs,
            name,
            kData<TVANT2_PS2_KYNKBD32ProjectData>,
            kData<TVANT2_PS2_KYNKBD64ProjectData>,
            nullptr,
            kData<TVANT2_PS2_KYNKBD96ProjectData>,
            kData<TVANT2_PS2_KYNKBD128ProjectData>};
}
// Same shape as Vant2KynPs, with the touch keyboards' data sets.
constexpr TKeyboardLine Vant2TouchPs(std::string_view name) {
    return {kVant2TouchPs,
            name,
            kData<TVANT2_PS2_TouchKBD32ProjectData>,
            kData<TVANT2_PS2_TouchKBD64ProjectData>,
            nullptr,
            kData<TVANT2_PS2_TouchKBD96ProjectData>,
            kData<TVANT2_PS2_TouchKBD128ProjectData>};
}
// The keyboards with a fingerprint module on USB keep no fingerprint settings of their own.
constexpr TKeyboardLine Vant2Usb(const TFamilyBinding& binding, std::string_view name) {
    // The binding is a parameter because the plain and fingerprint USB bindings build these same
    // data sets.
    return {binding,
            name,
            kData<TVANT2_USB_KBD32ProjectData>,
            kData<TVANT2_USB_KBD64ProjectData>,
            kData<TVANT2_USB_KBD84ProjectData>,
            kData<TVANT2_USB_KBD96ProjectData>,
            kData<TVANT2_USB_KBD128ProjectData>};
}
// No 84-key data set on RS232.
constexpr TKeyboardLine Vant2Rs232(std::string_view name) {
    return {kVant2Rs232,
            name,
            kData<TVANT2_RS232_KBD32ProjectData>,
            kData<TVANT2_RS232_KBD64ProjectData>,
            nullptr,
            kData<TVANT2_RS232_KBD96ProjectData>,
            kData<TVANT2_RS232_KBD128ProjectData>};
}

// A line is a binding plus the name its captions show. The V2, V3 and V4 PS/2 lines differ from
// kVant2PsLine only by that name, and the two plain USB lines differ from each other only by it.
constexpr TKeyboardLine kVantPsLine = VantPs("VANT PS/2");
constexpr TKeyboardLine kVantRsLine = VantRs("VANT RS232");
constexpr TKeyboardLine kVant2PsLine = Vant2Ps("VANT-II PS/2");
constexpr TKeyboardLine kVant2PsV2Line = Vant2Ps("VANT-II PS/2 V2");
constexpr TKeyboardLine kVant2PsV3Line = Vant2Ps("VANT-II PS/2 V3");
constexpr TKeyboardLine kVant2PsV4Line = Vant2Ps("VANT-II PS/2 V4");
constexpr TKeyboardLine kVant2KynPsLine = Vant2KynPs("VANT-II-FP PS/2");
constexpr TKeyboardLine kVant2UsbLine = Vant2Usb(kVant2Usb, "VANT-II USB");
constexpr TKeyboardLine kVant2UsbV2Line = Vant2Usb(kVant2Usb, "VANT-II USB V2");
// The fingerprint USB line reuses the plain USB data sets under its own binding.
constexpr TKeyboardLine kVant2UsbKynLine = Vant2Usb(kVant2UsbKyn, "VANT-II-FP USB");
constexpr TKeyboardLine kVant2Rs232Line = Vant2Rs232("VANT-II RS232");
constexpr TKeyboardLine kVant2TouchPsLine = Vant2TouchPs("VANT-II-TOUCH PS/2");

// ---- Row makers ------------------------------------------------------------------------------

constexpr TRowSpec Keyboard(const TKeyboardLine& line, std::string_view className,
                            std::int32_t model, int keys, bool isProtected) {
    // Positional init fills kind, className, binding, model and dataClass in that order, with the
    // data set chosen from the line by key count.
    TRowSpec row{TRowKind::Model, className, &line.binding, model, line.DataFor(keys)};
    // A nonempty captionName makes ModelCaptionOf compose the caption from line name, count and
    // protection, so these rows leave modelCaption empty.
    row.keys = {keys, isProtected, line.name};
    return row;
}
constexpr TRowSpec Plain(const TKeyboardLine& line, std::string_view className, std::int32_t model,
                         int keys) {
    return Keyboard(line, className, model, keys, false);
}
constexpr TRowSpec Protected(const TKeyboardLine& line, std::string_view className,
                             std::int32_t model, int keys) {
    return Keyboard(line, className, model, keys, true);
}

// The 32-key protected keyboards of the three VANT-II USB lines name the ZEPT keys' content
// manager, not their family's: their editors work in key mode, as these keyboards always
// had them.
constexpr TRowSpec WithZeptKeysEditors(TRowSpec row) {
    // Setting the optional overrides the binding's content manager; rows that leave it empty use
    // their family's.
    row.contentManager = TContentManagerKind::ZeptKeys;
    return row;
}

constexpr TRowSpec Model(const TFamilyBinding& binding, std::string_view className,
                         std::int32_t model, RootDataListClass data, TCaptionText caption) {
    // Rows made here keep keys at their defaults, count 0 and no caption name. KeyCount is then 0,
    // and ModelCaptionOf reads the caption given here.
    TRowSpec row{TRowKind::Model, className, &binding, model, data};
    row.modelCaption = caption;
    return row;
}

// The memory sizes put in MemorySizeOverride: the first for the first-generation PYX reader, the
// second for all four PYX2 readers.
constexpr std::int32_t kPyxMemory = 496;
constexpr std::int32_t kPyx2Memory = 488;

// The readers report a memory size that the catalogue corrects.
constexpr TRowSpec Reader(const TFamilyBinding& binding, std::string_view className,
                          std::int32_t model, RootDataListClass data, TCaptionText caption,
                          std::int32_t memorySize) {
    // The override is the only thing a reader row adds to a model row.
    TRowSpec row = Model(binding, className, model, data, caption);
    row.memorySizeOverride = memorySize;
    return row;
}

constexpr TRowSpec Modular(const TFamilyBinding& binding, std::string_view className,
                           std::int32_t model, RootDataListClass data, TCaptionText caption,
                           TModularKind kind) {
    TRowSpec row = Model(binding, className, model, data, caption);
    // The kind and the modular fields set this row apart from a model row, and
    // TZEPT_Custom_ProjectInfo's constructor copies the modular fields.
    row.kind = TRowKind::Modular;
    row.modular = kind;
    return row;
}

// An alias row has the protocol layer and the family of its binding and nothing else of it.
constexpr TRowSpec Alias(const TFamilyBinding& binding, std::string_view className,
                         std::int32_t model, std::int32_t targetFamily, std::int32_t targetModel) {
    // Aliases get no data set, keys or caption. The row constructor takes the family from the
    // binding, then the model and the target, and stops.
    TRowSpec row{TRowKind::Alias, className, &binding, model};
    row.aliasFamily = targetFamily;
    row.aliasModel = targetModel;
    return row;
}

constexpr TRowSpec DetectRow(const TFamilyBinding& binding) {
    // A detect row has only its kind, the binding's name as class name, the binding and a model
    // value.
    return {TRowKind::Detect, binding.name, &binding, family::kDetect};
}

// The module family the pick dialog offers for the four modular keyboards; the power keyboard gets
// the power module family instead.
constexpr std::string_view kModuleFamily = "ZEPT";
constexpr std::string_view kPowerModuleFamily = "ZEPT PWR";

// ---- The rows, in registration order ---------------------------------------------------------

constexpr auto kRows = std::to_array<TRowSpec>({
    // proj_Empty
    DetectRow(kDetectPs2),
    DetectRow(kDetectRs232),
    DetectRow(kDetectUsb),
    DetectRow(kDetectRs485),

    // proj_VANT_PS
    Plain(kVantPsLine, "TVANT_PS_032_ProjectInfo", 0x02E, 32),
    Plain(kVantPsLine, "TVANT_PS_064_ProjectInfo", 0x029, 64),
    Plain(kVantPsLine, "TVANT_PS_096_ProjectInfo", 0x030, 96),
    Protected(kVantPsLine, "TVANT_PS_032P_ProjectInfo", 0x02B, 32),
    Protected(kVantPsLine, "TVANT_PS_064P_ProjectInfo", 0x02A, 64),
    Protected(kVantPsLine, "TVANT_PS_096P_ProjectInfo", 0x031, 96),
    Alias(kVantPs, "TVANT_PS_064_M023_ProjectInfo", 0x023, family::kVant, 0x029),

    // proj_VANT_RS
    Plain(kVantRsLine, "TVANT_RS_032_ProjectInfo", 0x005, 32),
    Plain(kVantRsLine, "TVANT_RS_064_ProjectInfo", 0x007, 64),
    Plain(kVantRsLine, "TVANT_RS_096_ProjectInfo", 0x00B, 96),
    Protected(kVantRsLine, "TVANT_RS_032P_ProjectInfo", 0x006, 32),
    Protected(kVantRsLine, "TVANT_RS_064P_ProjectInfo", 0x008, 64),
    Protected(kVantRsLine, "TVANT_RS_096P_ProjectInfo", 0x00C, 96),
    Alias(kVantRs, "TVANT_RS_064P_M02_ProjectInfo", 0x002, family::kVant, 0x008),

    // proj_QEL_PS; the 128-key keyboard is opened from files and devices, never offered new.
    [] {
        // QEL keyboards belong to no keyboard line, so Model sets the caption and data set
        // directly.
        TRowSpec row =
            Model(kQel, "TQEL105_PS_ProjectInfo", 0x020, kData<TVANTKBD105ProjectData>,
                  TranslatedCaption("QEL keyboard with 105 key", "Клавиатура QEL, 105 клавиш"));
        // The empty caption name keeps the given caption in use while KeyCount reports 105.
        row.keys = {105, false, {}};
        return row;
    }(),
    [] {
        TRowSpec row = Model(kQel, "TQEL128_PS_ProjectInfo", 0x022, kData<TVANTKBD128ProjectData>,
                             TranslatedCaption("QEL keyboard with 128 protected key",
                                               "Клавиатура QEL, 128 защищенных клавиш"));
        // Protected, so IsProtected is true for this row as well.
        row.keys = {128, true, {}};
        // The only row in the table that sets withoutFamilyCaption.
        row.withoutFamilyCaption = true;
        return row;
    }(),

    // proj_PYX_PS
    Reader(kPyxPs, "TPYX_PS_ProjectInfo", 0x010, kData<TVANTPYXProjectData>,
           TranslatedCaption("[PYX PS/2] Magnetic stripe reader",
                             "Считыватель магнитных карт PYX PS/2"),
           kPyxMemory),

    // proj_PYX2_PS
    Reader(kPyx2Ps, "TPYX2_PS_ProjectInfo", 0x631, kData<TVANT2_PS2_PYXProjectData>,
           TranslatedCaption("[PYX-II PS/2] Magnetic stripe reader",
                             "Считыватель магнитных карт PYX-II PS/2"),
           kPyx2Memory),

    // proj_PYX2_RS232
    Reader(kPyx2Rs232, "TPYX2_RS232_ProjectInfo", 0x632, kData<TVANT2_RS232_PYXProjectData>,
           TranslatedCaption("[PYX-II RS232] Magnetic stripe reader",
                             "Считыватель магнитных карт PYX-II RS232"),
           kPyx2Memory),

    // proj_PYX2_USB
    Reader(kPyx2Usb, "TPYX2_USB_ProjectInfo", 0x630, kData<TVANT2_USB_PYXProjectData>,
           TranslatedCaption("[PYX-II-SMART USB] Magnetic stripe reader",
                             "Считыватель магнитных карт PYX-II USB"),
           kPyx2Memory),
    Reader(kPyx2Usb, "TPYX2_SMART_USB_ProjectInfo", 0x633, kData<TVANT2_USB_PYXProjectData>,
           TranslatedCaption("[PYX-II-SMART USB] Magnetic & smart card reader",
                             "Считыватель магнитных и SMART карт PYX-II USB"),
           kPyx2Memory),

    // proj_VANT2_PS: the 84-key keyboard shares its id with the test device, whose protocol
    // differs; a file with that id opens the keyboard, registered first.
    Plain(kVant2PsLine, "TVANT2_PS_032_ProjectInfo", 0x610, 32),
    Plain(kVant2PsLine, "TVANT2_PS_064_ProjectInfo", 0x612, 64),
    Plain(kVant2PsLine, "TVANT2_PS_084_ProjectInfo", 0x690, 84),
    Plain(kVant2PsLine, "TVANT2_PS_096_ProjectInfo", 0x614, 96),
    Plain(kVant2PsLine, "TVANT2_PS_128_ProjectInfo", 0x616, 128),
    Protected(kVant2PsLine, "TVANT2_PS_032P_ProjectInfo", 0x611, 32),
    Protected(kVant2PsLine, "TVANT2_PS_064P_ProjectInfo", 0x613, 64),
    Protected(kVant2PsLine, "TVANT2_PS_096P_ProjectInfo", 0x615, 96),
    Protected(kVant2PsLine, "TVANT2_PS_128P_ProjectInfo", 0x617, 128),
    Plain(kVant2PsV2Line, "TVANT2_PS_032_V2_ProjectInfo", 0x710, 32),
    Plain(kVant2PsV2Line, "TVANT2_PS_064_V2_ProjectInfo", 0x712, 64),
    Plain(kVant2PsV2Line, "TVANT2_PS_096_V2_ProjectInfo", 0x714, 96),
    Plain(kVant2PsV2Line, "TVANT2_PS_128_V2_ProjectInfo", 0x716, 128),
    Protected(kVant2PsV2Line, "TVANT2_PS_032P_V2_ProjectInfo", 0x711, 32),
    Protected(kVant2PsV2Line, "TVANT2_PS_064P_V2_ProjectInfo", 0x713, 64),
    Protected(kVant2PsV2Line, "TVANT2_PS_096P_V2_ProjectInfo", 0x715, 96),
    Protected(kVant2PsV2Line, "TVANT2_PS_128P_V2_ProjectInfo", 0x717, 128),
    Plain(kVant2PsV3Line, "TVANT2_PS_032_V3_ProjectInfo", 0x740, 32),
    Plain(kVant2PsV3Line, "TVANT2_PS_064_V3_ProjectInfo", 0x742, 64),
    Plain(kVant2PsV3Line, "TVANT2_PS_096_V3_ProjectInfo", 0x744, 96),
    Plain(kVant2PsV3Line, "TVANT2_PS_128_V3_ProjectInfo", 0x746, 128),
    Protected(kVant2PsV3Line, "TVANT2_PS_032P_V3_ProjectInfo", 0x741, 32),
    Protected(kVant2PsV3Line, "TVANT2_PS_064P_V3_ProjectInfo", 0x743, 64),
    Protected(kVant2PsV3Line, "TVANT2_PS_096P_V3_ProjectInfo", 0x745, 96),
    Protected(kVant2PsV3Line, "TVANT2_PS_128P_V3_ProjectInfo", 0x747, 128),
    Plain(kVant2PsV4Line, "TVANT2_PS_064_V4_ProjectInfo", 0x972, 64),

    // proj_VANT2_KYN_ps2
    Plain(kVant2KynPsLine, "TVANT2_KYN_PS_032_ProjectInfo", 0x600, 32),
    Plain(kVant2KynPsLine, "TVANT2_KYN_PS_064_ProjectInfo", 0x602, 64),
    Plain(kVant2KynPsLine, "TVANT2_KYN_PS_096_ProjectInfo", 0x604, 96),
    Plain(kVant2KynPsLine, "TVANT2_KYN_PS_128_ProjectInfo", 0x606, 128),
    Protected(kVant2KynPsLine, "TVANT2_KYN_PS_032P_ProjectInfo", 0x601, 32),
    Protected(kVant2KynPsLine, "TVANT2_KYN_PS_064P_ProjectInfo", 0x603, 64),
    Protected(kVant2KynPsLine, "TVANT2_KYN_PS_096P_ProjectInfo", 0x605, 96),
    Protected(kVant2KynPsLine, "TVANT2_KYN_PS_128P_ProjectInfo", 0x607, 128),

    // proj_VANT2_usb
    Plain(kVant2UsbLine, "TVANT2_USB_032_ProjectInfo", 0x670, 32),
    Plain(kVant2UsbLine, "TVANT2_USB_064_ProjectInfo", 0x672, 64),
    Plain(kVant2UsbLine, "TVANT2_USB_096_ProjectInfo", 0x674, 96),
    Plain(kVant2UsbLine, "TVANT2_USB_128_ProjectInfo", 0x676, 128),
    WithZeptKeysEditors(Protected(kVant2UsbLine, "TVANT2_USB_032P_ProjectInfo", 0x671, 32)),
    Protected(kVant2UsbLine, "TVANT2_USB_064P_ProjectInfo", 0x673, 64),
    Protected(kVant2UsbLine, "TVANT2_USB_096P_ProjectInfo", 0x675, 96),
    Protected(kVant2UsbLine, "TVANT2_USB_128P_ProjectInfo", 0x677, 128),
    Plain(kVant2UsbV2Line, "TVANT2_USB_032_V2_ProjectInfo", 0x770, 32),
    Plain(kVant2UsbV2Line, "TVANT2_USB_064_V2_ProjectInfo", 0x772, 64),
    Plain(kVant2UsbV2Line, "TVANT2_USB_084_V2_ProjectInfo", 0x780, 84),
    Plain(kVant2UsbV2Line, "TVANT2_USB_096_V2_ProjectInfo", 0x774, 96),
    Plain(kVant2UsbV2Line, "TVANT2_USB_128_V2_ProjectInfo", 0x776, 128),
    WithZeptKeysEditors(Protected(kVant2UsbV2Line, "TVANT2_USB_032P_V2_ProjectInfo", 0x771, 32)),
    Protected(kVant2UsbV2Line, "TVANT2_USB_064P_V2_ProjectInfo", 0x773, 64),
    Protected(kVant2UsbV2Line, "TVANT2_USB_096P_V2_ProjectInfo", 0x775, 96),
    Protected(kVant2UsbV2Line, "TVANT2_USB_128P_V2_ProjectInfo", 0x777, 128),

    // proj_VANT2_kyn_usb. The 96-key protected keyboard reports 0x623. The 64- and 128-key
    // protected ones take the two ids left free in the family's range, so that each row is
    // found and each project reopens as its own model; nothing else reports these ids.
    Plain(kVant2UsbKynLine, "TVANT2_USB_KYN_032_ProjectInfo", 0x620, 32),
    Plain(kVant2UsbKynLine, "TVANT2_USB_KYN_064_ProjectInfo", 0x622, 64),
    Plain(kVant2UsbKynLine, "TVANT2_USB_KYN_096_ProjectInfo", 0x624, 96),
    Plain(kVant2UsbKynLine, "TVANT2_USB_KYN_128_ProjectInfo", 0x626, 128),
    WithZeptKeysEditors(Protected(kVant2UsbKynLine, "TVANT2_USB_KYN_032P_ProjectInfo", 0x621, 32)),
    Protected(kVant2UsbKynLine, "TVANT2_USB_KYN_064P_ProjectInfo", 0x625, 64),
    Protected(kVant2UsbKynLine, "TVANT2_USB_KYN_096P_ProjectInfo", 0x623, 96),
    Protected(kVant2UsbKynLine, "TVANT2_USB_KYN_128P_ProjectInfo", 0x627, 128),

    // proj_VANT2_RS232
    Plain(kVant2Rs232Line, "TVANT2_RS232_032_ProjectInfo", 0x640, 32),
    Plain(kVant2Rs232Line, "TVANT2_RS232_064_ProjectInfo", 0x642, 64),
    Plain(kVant2Rs232Line, "TVANT2_RS232_096_ProjectInfo", 0x644, 96),
    Plain(kVant2Rs232Line, "TVANT2_RS232_128_ProjectInfo", 0x646, 128),
    Protected(kVant2Rs232Line, "TVANT2_RS232_032P_ProjectInfo", 0x641, 32),
    Protected(kVant2Rs232Line, "TVANT2_RS232_064P_ProjectInfo", 0x643, 64),
    Protected(kVant2Rs232Line, "TVANT2_RS232_096P_ProjectInfo", 0x645, 96),
    Protected(kVant2Rs232Line, "TVANT2_RS232_128P_ProjectInfo", 0x647, 128),

    // proj_VANT2_RS485: keyboards with a light under every key.
    [] {
        // Built directly because no keyboard line has a 129- or 65-key slot.
        TRowSpec row{TRowKind::Model, "TVANT2_RS485_129_ProjectInfo", &kVant2Rs485, 0x650,
                     kData<TVANT2_RS485_KBD129ProjectData>};
        // The caption name makes the caption composed: "[VANT-II RS485] keyboard, 129 keys". In
        // Russian, 129 ends in 9, so RussianKeysWord gives "клавиш".
        row.keys = {129, false, "VANT-II RS485"};
        return row;
    }(),
    [] {
        TRowSpec row{TRowKind::Model, "TVANT2_RS485_065_ProjectInfo", &kVant2Rs485, 0x651,
                     kData<TVANT2_RS485_KBD065ProjectData>};
        // 65 ends in 5, which also takes the genitive plural: "Клавиатура VANT-II RS485, 65
        // клавиш".
        row.keys = {65, false, "VANT-II RS485"};
        return row;
    }(),

    // proj_ZEPT: the modular keyboards, then the ids that older firmware reports for them.
    Modular(kModularPs2, "TZEPT_PS_ProjectInfo", 0x101, kData<TZEPT_PS2_ProjectData>,
            TranslatedCaption("PS/2 Modular keyboard", "Модульная PS/2 клавиатура"),
            {kModuleFamily, 1}),
    Modular(kModularPs2Kyn, "TZEPT_PSKYN_ProjectInfo", 0x401, kData<TZEPT_PS2KYN_ProjectData>,
            TranslatedCaption("PS/2 FP Modular keyboard", "Модульная PS/2 FP клавиатура"),
            {kModuleFamily, 4}),
    Modular(kModularUsb, "TZEPT_USB_ProjectInfo", 0x301, kData<TZEPT_USB_ProjectData>,
            TranslatedCaption("USB Modular keyboard", "Модульная USB клавиатура"),
            {kModuleFamily, 3}),
    Modular(kModularRs232, "TZEPT_RS232_ProjectInfo", 0x201, kData<TZEPT_RS232_ProjectData>,
            TranslatedCaption("RS232 Modular keyboard", "Модульная RS232 клавиатура"),
            {kModuleFamily, 2}),
    Modular(kModularRs232Pwr, "TZEPT_RS232_PWR_ProjectInfo", 0x221,
            kData<TZEPT_RS232_PWR_ProjectData>,
            TranslatedCaption("RS232 VARIO8", "Устройство управления нагрузками RS232 VARIO8"),
            {kPowerModuleFamily, 5}),
    Alias(kModularPs2, "TZEPT_PS_M000_ProjectInfo", 0x000, family::kZept, 0x101),
    Alias(kModularPs2, "TZEPT_PS_M111_ProjectInfo", 0x111, family::kZept, 0x101),
    Alias(kModularRs232, "TZEPT_RS232_M000_ProjectInfo", 0x000, family::kZept, 0x201),
    Alias(kModularRs232, "TZEPT_RS232_M211_ProjectInfo", 0x211, family::kZept, 0x201),
    Alias(kModularRs232Pwr, "TZEPT_RS232_PWR_M231_ProjectInfo", 0x231, family::kZept, 0x221),
    Alias(kModularUsb, "TZEPT_USB_M000_ProjectInfo", 0x000, family::kZept, 0x301),
    Alias(kModularUsb, "TZEPT_USB_M311_ProjectInfo", 0x311, family::kZept, 0x301),
    Alias(kModularUsb, "TZEPT_USB_M321_ProjectInfo", 0x321, family::kZept, 0x301),
    Alias(kModularPs2Kyn, "TZEPT_PSKYN_M411_ProjectInfo", 0x411, family::kZept, 0x401),

    // proj_customer_display_VFD_USB
    Model(kDisplayUsb, "TCustomer_Display_VFD_USB_ProjectInfo", 0x681,
          kData<TVANT2_RS232_Customer_Display_ProjectData>,
          TranslatedCaption("[VANT-VFD 4417K USB] customer display",
                            "Дисплей покупателя VANT-VFD 4417K USB")),
    Model(kDisplayUsbVcom, "TCustomer_Display_VFD_USB_VCOM_ProjectInfo", 0x682,
          kData<TVANT2_RS232_Customer_Display_ProjectData>,
          TranslatedCaption("[VANT-VFD 4417K USB vCOM] customer display",
                            "Дисплей покупателя VANT-VFD 4417K USB vCOM")),

    // proj_customer_display_VFD_RS232
    Model(kDisplayRs232, "TCustomer_Display_VFD_RS232_ProjectInfo", 0x680,
          kData<TVANT2_RS232_Customer_Display_ProjectData>,
          TranslatedCaption("[VANT-VFD 4417K RS232] customer display",
                            "Дисплей покупателя VANT-VFD 4417K RS232")),
    Model(kZaltex, "TCustomer_Display_VFD_Zaltex_RS232_ProjectInfo", 0x690,
          kData<TVANT2_RS232_Customer_Display_ProjectData>,
          SharedCaption(Shared::ZaltexTestDevice)),

    // proj_VANT2_TOUCH_ps2
    Plain(kVant2TouchPsLine, "TVANT2_TOUCH_PS_032_ProjectInfo", 0x800, 32),
    Plain(kVant2TouchPsLine, "TVANT2_TOUCH_PS_064_ProjectInfo", 0x802, 64),
    Plain(kVant2TouchPsLine, "TVANT2_TOUCH_PS_096_ProjectInfo", 0x804, 96),
    Plain(kVant2TouchPsLine, "TVANT2_TOUCH_PS_128_ProjectInfo", 0x806, 128),
    Protected(kVant2TouchPsLine, "TVANT2_TOUCH_PS_032P_ProjectInfo", 0x801, 32),
    Protected(kVant2TouchPsLine, "TVANT2_TOUCH_PS_064P_ProjectInfo", 0x803, 64),
    Protected(kVant2TouchPsLine, "TVANT2_TOUCH_PS_096P_ProjectInfo", 0x805, 96),
    Protected(kVant2TouchPsLine, "TVANT2_TOUCH_PS_128P_ProjectInfo", 0x807, 128),
});

// The maker's HID devices present vendor id 0 and one of these product ids; the ids do not
// tell the models apart (the device's identify answer does).
constexpr auto kUsbIdentities = std::to_array<TUsbIdentity>({
    {0x0000, 0x0121},
    {0x0000, 0x0122},
    {0x0000, 0x0130},
    {0x0000, 0x0131},
    {0x0000, 0x0132},
    {0x0000, 0x0135},
});

}  // namespace

// The span views the namespace-scope constexpr array, so each TRowSpec lives for the whole run.
// TCatalogueRow keeps a reference to its spec and depends on that.
std::span<const TRowSpec> CatalogueRows() {
    return kRows;
}

// Returned in table order; all six entries have vendor id 0 and differ only by product id.
std::span<const TUsbIdentity> CatalogueUsbIdentities() {
    return kUsbIdentities;
}

}  // namespace zt
