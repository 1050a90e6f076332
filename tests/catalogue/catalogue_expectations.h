/*
 * Spells out the expected device catalogue as plain data for the catalogue tests. Families() maps
 * each family key to the layers, content manager, test dialog, family number, feature and captions
 * that its rows bind. ExpectedCatalogue() lists every row in registration order; helpers build the
 * rows by expanding keyboard id grids and by making ordinary, alias, detection and modular rows. A
 * row's family field is a key into Families(). ContentManagerNamed and DataClasses turn the names
 * held as strings into the objects and types the program uses, so they can be compared with a
 * registered row. All tables are function-local statics built on first use.
 */
#pragma once

#include <array>
#include <cstdio>
#include <map>
#include <string>
#include <typeindex>
#include <vector>

#include "model/ContentManagement.h"
#include "model/projectDataSets.h"
#include "model/zeptProjectData.h"

// The device catalogue as its documentation gives it, written out here in the documentation's
// own shapes (the bindings of each family, the grid of keyboard ids, the other rows, the
// aliases and the order of registration), so that the tests check the program's table
// against it rather than against itself.

namespace zt::testing {

// What every model row of a family row base binds.
struct FamilyExpectation {
    std::string link;           // the link layer's name
    std::string protocol;       // the protocol layer's name; empty: none
    std::string communication;  // the communication layer's class name; empty: none
    std::string contentManager;
    std::string test;  // empty: none
    // The family number; the detection families use -1.
    int family;
    // Most families keep 0; two keyboard families and one modular family set 1 or 2.
    int feature = 0;
    // These four captions are left out by the positional initialisers in Families() and filled by
    // its helper lambdas.
    std::string familyEn{};
    std::string familyRu{};
    std::string groupEn{};
    std::string groupRu{};
};

// Keyed by family row class name. The detection families add the link to the key, because their
// four rows share one class name.
inline const std::map<std::string, FamilyExpectation>& Families() {
    static const std::map<std::string, FamilyExpectation> families = [] {
        const std::string keyboardsEn = "Keyboards", keyboardsRu = "Клавиатуры";
        const std::string readersEn = "Magnetic stripe readers",
                          readersRu = "Считыватели магнитных карт";
        // For keyboard and reader families, the group caption is the one string passed, used for
        // both languages. The family caption comes from the pair defined above.
        auto keyboard = [&](FamilyExpectation expectation, const std::string& group) {
            expectation.familyEn = keyboardsEn;
            expectation.familyRu = keyboardsRu;
            expectation.groupEn = expectation.groupRu = group;
            return expectation;
        };
        auto reader = [&](FamilyExpectation expectation, const std::string& group) {
            expectation.familyEn = readersEn;
            expectation.familyRu = readersRu;
            expectation.groupEn = expectation.groupRu = group;
            return expectation;
        };
        // Modular and display families get fixed group captions and family captions of two and
        // three spaces; the detection families get one space. The three blank captions are
        // therefore different strings.
        auto modular = [](FamilyExpectation expectation) {
            expectation.familyEn = expectation.familyRu = "  ";
            expectation.groupEn = "Modular Devices";
            expectation.groupRu = "Модульные устройства";
            return expectation;
        };
        auto display = [](FamilyExpectation expectation) {
            expectation.familyEn = expectation.familyRu = "   ";
            expectation.groupEn = "Customer Displays";
            expectation.groupRu = "Дисплеи покупателя";
            return expectation;
        };
        // A detection family binds only a link layer. It has no protocol, communication layer,
        // content manager or test, and its family number is -1.
        auto detect = [](const std::string& link) {
            FamilyExpectation expectation{link, "", "", "", "", -1};
            expectation.familyEn = expectation.familyRu = " ";
            expectation.groupEn = "Detect connected device";
            expectation.groupRu = "Определить по подключенному устройству";
            return expectation;
        };
        const std::string vantPs = "[PR]VANT PS/2", vantRs = "[PR]VANT RS232";
        const std::string zeptPs = "[PR]ZEPT PS/2", zeptUsb = "[PR]ZEPT USB",
                          zeptRs = "[PR]ZEPT RS232", zeptRs485 = "[PR]ZEPT RS485";
        std::map<std::string, FamilyExpectation> all;
        all["TEmpty_ProjectInfo PS/2"] = detect("PS/2");
        all["TEmpty_ProjectInfo RS232"] = detect("RS232");
        all["TEmpty_ProjectInfo USB"] = detect("USB");
        all["TEmpty_ProjectInfo RS485"] = detect("RS485");
        // Positional fields, in order: link, protocol, communication layer, content manager, test
        // dialog, family number and, where present, feature.
        all["TVANT_PS_ProjectInfo"] = keyboard({"PS/2", vantPs, "TVantPyxQel_CommunicationLayer",
                                                "TVANTKeysContentManager", "TKeyTestDialog", 0},
                                               "VANT PS/2");
        all["TVANT_RS_ProjectInfo"] = keyboard({"RS232", vantRs, "TVant_RS232_CommunicationLayer",
                                                "TAsciiContentManager", "TAsciiTestDialog", 0},
                                               "VANT RS232");
        all["QEL"] = keyboard({"PS/2", vantPs, "TVantPyxQel_CommunicationLayer",
                               "TVANTKeysContentManager", "TKeyTestDialog", 1},
                              "QEL");
        all["TPYX_PS_ProjectInfo"] = reader({"PS/2", vantPs, "TVantPyxQel_CommunicationLayer",
                                             "TZEPTKeysContentManager", "TKeyTestDialog", 2},
                                            "PYX");
        all["TPYX2_PS_ProjectInfo"] = reader({"PS/2", zeptPs, "TVant2_PS2_CommunicationLayer",
                                              "TZEPTKeysContentManager", "TKeyTestDialog", 6},
                                             "PYX2");
        all["TPYX2_RS232_ProjectInfo"] = reader({"RS232", zeptRs, "TVant2_RS232_CommunicationLayer",
                                                 "TAsciiContentManager", "TAsciiTestDialog", 6},
                                                "PYX2");
        all["TCustom_PYX2_USB_ProjectInfo"] =
            reader({"USB", zeptUsb, "TVant2_USB_CommunicationLayer", "TUSBKeysContentManager",
                    "TKeyTestDialog", 6},
                   "PYX2");
        all["TVANT2_PS_ProjectInfo"] = keyboard({"PS/2", zeptPs, "TVant2_PS2_CommunicationLayer",
                                                 "TZEPTKeysContentManager", "TKeyTestDialog", 6},
                                                "VANT-II PS/2");
        // The seventh value sets the feature to 1; the touch family below gives 2.
        all["TVANT2_KYN_PS_ProjectInfo"] =
            keyboard({"PS/2", zeptPs, "TVant2_PS2_CommunicationLayer", "TZEPTKeysContentManager",
                      "TKeyTestDialog", 6, 1},
                     "VANT-II-FP PS/2");
        all["TVANT2_TOUCH_PS_ProjectInfo"] =
            keyboard({"PS/2", zeptPs, "TVant2_PS2_CommunicationLayer",
                      "TZEPTTouchKeysContentManager", "TKeyTestDialog", 6, 2},
                     "VANT-II-TOUCH PS/2");
        all["TVANT2_USB_ProjectInfo"] = keyboard({"USB", zeptUsb, "TVant2_USB_CommunicationLayer",
                                                  "TUSBKeysContentManager", "TKeyTestDialog", 6},
                                                 "VANT-II USB");
        // Unlike its PS/2 counterpart with feature 1, this family gives no feature and so keeps 0.
        all["TVANT2_USB_KYN_ProjectInfo"] =
            keyboard({"USB", zeptUsb, "TVant2_USB_CommunicationLayer", "TUSBKeysContentManager",
                      "TKeyTestDialog", 6},
                     "VANT-II-FP USB");
        all["TVANT2_RS232_ProjectInfo"] =
            keyboard({"RS232", zeptRs, "TVant2_RS232_CommunicationLayer", "TAsciiContentManager",
                      "TAsciiTestDialog", 6},
                     "VANT-II-RS232");
        all["TVANT2_RS485_ProjectInfo"] =
            keyboard({"RS485", zeptRs485, "TVant2_RS485_CommunicationLayer", "TAsciiContentManager",
                      "TRS485LedsTestDialog", 6},
                     "VANT-II-RS485");
        all["TZEPT_PS_ProjectInfo"] = modular({"PS/2", zeptPs, "TZEPT_PS2_CommunicationLayer",
                                               "TZEPTKeysContentManager", "TKeyTestDialog", 3});
        all["TZEPT_PSKYN_ProjectInfo"] =
            modular({"PS/2", zeptPs, "TZEPT_PS2_KYN_CommunicationLayer", "TZEPTKeysContentManager",
                     "TKeyTestDialog", 3, 1});
        all["TZEPT_USB_ProjectInfo"] = modular({"USB", zeptUsb, "TZEPT_USB_CommunicationLayer",
                                                "TZEPTKeysContentManager", "TKeyTestDialog", 3});
        all["TZEPT_RS232_ProjectInfo"] = modular({"RS232", zeptRs, "TZEPT_RS232_CommunicationLayer",
                                                  "TAsciiContentManager", "TAsciiTestDialog", 3});
        // The only modular family whose test dialog differs from the other RS232 and PS/2 ones.
        all["TZEPT_RS232_PWR_ProjectInfo"] =
            modular({"RS232", zeptRs, "TZEPT_RS232_PWR_CommunicationLayer", "TAsciiContentManager",
                     "TVario8TestDialog", 3});
        all["TCustomer_Display_VFD_USB_ProjectInfo"] =
            display({"USB", "[PR]ZEPT USBVFD", "TVant2VFD_USB_CommunicationLayer",
                     "TAsciiContentManager", "TUSBVFDTestDialog", 6});
        all["TCustomer_Display_VFD_USB_VCOM_ProjectInfo"] =
            display({"USB", "[PR]ZEPT USBVFD", "TVant2VFD_USB_CommunicationLayer",
                     "TAsciiContentManager", "TUSBVFDTestDialog2", 6});
        all["TCustomer_Display_VFD_RS232_ProjectInfo"] =
            display({"RS232", "[PR]ZEPT RS232VFD", "TVant2VFD_RS232_CommunicationLayer",
                     "TAsciiContentManager", "TRS232VFDTestDialog", 6});
        // Takes the display family's captions but not the display bindings. It uses the RS232
        // keyboard protocol and communication layer, has no test, and gets its group captions
        // replaced below.
        FamilyExpectation zaltex = display(
            {"RS232", zeptRs, "TVant2_RS232_CommunicationLayer", "TAsciiContentManager", "", 6});
        zaltex.groupEn = "Test Devices";
        zaltex.groupRu = "Тестовые устройства";
        all["TCustomer_Display_VFD_Zaltex_RS232_ProjectInfo"] = zaltex;
        return all;
    }();
    return families;
}

// Maps a content manager class name to the object its accessor returns; the addresses are taken
// once into a static map. An unknown or empty name gives nullptr.
inline const TAbstractContentManager* ContentManagerNamed(const std::string& name) {
    static const std::map<std::string, const TAbstractContentManager*> managers{
        {"TVANTKeysContentManager", &VANTKeysContentManager()},
        {"TZEPTKeysContentManager", &ZEPTKeysContentManager()},
        {"TZEPTTouchKeysContentManager", &ZEPTTouchKeysContentManager()},
        {"TUSBKeysContentManager", &USBKeysContentManager()},
        {"TAsciiContentManager", &AsciiContentManager()}};
    const auto found = managers.find(name);
    return found != managers.end() ? found->second : nullptr;
}

// The data set classes by name.
inline const std::map<std::string, std::type_index>& DataClasses() {
// The # operator turns each class name into its key string, so a name from the rows can be matched
// against a type_index.
#define ZT_DATA_CLASS(name) \
    { #name, std::type_index(typeid(name)) }
    static const std::map<std::string, std::type_index> classes{
        ZT_DATA_CLASS(TVANTKBD32ProjectData),
        ZT_DATA_CLASS(TVANTKBD64ProjectData),
        ZT_DATA_CLASS(TVANTKBD96ProjectData),
        ZT_DATA_CLASS(TVANTKBD105ProjectData),
        ZT_DATA_CLASS(TVANTKBD128ProjectData),
        ZT_DATA_CLASS(TVANTPYXProjectData),
        ZT_DATA_CLASS(TVANT_RS232_KBD32ProjectData),
        ZT_DATA_CLASS(TVANT_RS232_KBD64ProjectData),
        ZT_DATA_CLASS(TVANT_RS232_KBD96ProjectData),
        ZT_DATA_CLASS(TVANT2_PS2_KBD32ProjectData),
        ZT_DATA_CLASS(TVANT2_PS2_KBD64ProjectData),
        ZT_DATA_CLASS(TVANT2_PS2_KBD84ProjectData),
        ZT_DATA_CLASS(TVANT2_PS2_KBD96ProjectData),
        ZT_DATA_CLASS(TVANT2_PS2_KBD128ProjectData),
        ZT_DATA_CLASS(TVANT2_PS2_KYNKBD32ProjectData),
        ZT_DATA_CLASS(TVANT2_PS2_KYNKBD64ProjectData),
        ZT_DATA_CLASS(TVANT2_PS2_KYNKBD96ProjectData),
        ZT_DATA_CLASS(TVANT2_PS2_KYNKBD128ProjectData),
        ZT_DATA_CLASS(TVANT2_PS2_TouchKBD32ProjectData),
        ZT_DATA_CLASS(TVANT2_PS2_TouchKBD64ProjectData),
        ZT_DATA_CLASS(TVANT2_PS2_TouchKBD96ProjectData),
        ZT_DATA_CLASS(TVANT2_PS2_TouchKBD128ProjectData),
        ZT_DATA_CLASS(TVANT2_PS2_PYXProjectData),
        ZT_DATA_CLASS(TVANT2_USB_PYXProjectData),
        ZT_DATA_CLASS(TVANT2_RS232_PYXProjectData),
        ZT_DATA_CLASS(TVANT2_USB_KBD32ProjectData),
        ZT_DATA_CLASS(TVANT2_USB_KBD64ProjectData),
        ZT_DATA_CLASS(TVANT2_USB_KBD84ProjectData),
        ZT_DATA_CLASS(TVANT2_USB_KBD96ProjectData),
        ZT_DATA_CLASS(TVANT2_USB_KBD128ProjectData),
        ZT_DATA_CLASS(TVANT2_RS232_KBD32ProjectData),
        ZT_DATA_CLASS(TVANT2_RS232_KBD64ProjectData),
        ZT_DATA_CLASS(TVANT2_RS232_KBD96ProjectData),
        ZT_DATA_CLASS(TVANT2_RS232_KBD128ProjectData),
        ZT_DATA_CLASS(TVANT2_RS485_KBD129ProjectData),
        ZT_DATA_CLASS(TVANT2_RS485_KBD065ProjectData),
        ZT_DATA_CLASS(TVANT2_RS232_Customer_Display_ProjectData),
        ZT_DATA_CLASS(TZEPT_PS2_ProjectData),
        ZT_DATA_CLASS(TZEPT_PS2KYN_ProjectData),
        ZT_DATA_CLASS(TZEPT_USB_ProjectData),
        ZT_DATA_CLASS(TZEPT_RS232_ProjectData),
        ZT_DATA_CLASS(TZEPT_RS232_PWR_ProjectData),
    };
#undef ZT_DATA_CLASS
    return classes;
}

// One row as documented.
struct ExpectedRow {
    // The detection rows all share one class name and differ only by their family key.
    std::string className;
    std::string family;  // the key of its family in Families()
    // The model id the row answers to; -1 for the detection rows.
    int model = 0;
    std::string dataClass;  // empty: none
    std::string captionEn, captionRu;
    // The key count; it stays 0 for readers, displays, modular rows and aliases.
    int keys = 0;
    bool isProtected = false;
    // Nonzero only for the reader rows, which use 496 or 488.
    int memorySizeOverride = 0;
    // Set for a single row below, the 128-key protected keyboard of the family keyed "QEL".
    bool withoutFamilyCaption = false;
    // An alias row has no data class or captions. aliasFamily and aliasModel give the family
    // number and model id of the row it maps to.
    bool alias = false;
    int aliasFamily = 0, aliasModel = 0;
    // Set only on modular rows, together with moduleKind.
    std::string moduleFamily;
    int moduleKind = 0;
    // True only for the rows made by DetectRow.
    bool detect = false;
    std::string contentManager;  // empty: the family's
};

// For example, KeyboardEn("X", 64, true) gives "[X] protected keyboard, 64 keys".
inline std::string KeyboardEn(const std::string& name, int keys, bool isProtected) {
    return "[" + name + "] " + (isProtected ? "protected keyboard, " : "keyboard, ") +
           std::to_string(keys) + " keys";
}

// "клавиши" after 32, 64 and 84, "клавиш" after 65, 96, 128 and 129.
inline std::string KeyboardRu(const std::string& name, int keys, bool isProtected) {
    // For example, 96 protected keys gives "Клавиатура N, 96 защищенных клавиш", and 64 keys gives
    // "... 64 клавиши".
    const bool few = keys == 32 || keys == 64 || keys == 84;
    return "Клавиатура " + name + ", " + std::to_string(keys) + (isProtected ? " защищенных" : "") +
           (few ? " клавиши" : " клавиш");
}

// A family's line of the keyboard id grid: the ids of the plain keyboards with 32, 64, 84, 96
// and 128 keys, then of the protected ones with 32, 64, 96 and 128 keys (0: no such row), in
// the order in which the rows register.
struct KeyboardGridLine {
    std::string base;     // the family row base without "_ProjectInfo"
    std::string version;  // "", "V2", ...
    std::string name;     // the name in the captions
    // Indexed like kKeys in AddKeyboards; a 0 in a column produces no row for that column.
    std::array<int, 9> ids;
    // Must contain "KBD32", because the data class for every other column is made by replacing
    // that part.
    std::string data32;  // the data set of the 32-key keyboard
};

// Expands one grid line into rows in column order. The class name pads the key count to three
// digits, then adds P for a protected column and an underscore plus the version when one is given.
// For example, base X, version V2 and column 5 give "X_032P_V2_ProjectInfo".
inline void AddKeyboards(std::vector<ExpectedRow>& rows, const KeyboardGridLine& line) {
    static constexpr std::array<int, 9> kKeys{32, 64, 84, 96, 128, 32, 64, 96, 128};
    for (std::size_t column = 0; column < kKeys.size(); ++column) {
        if (line.ids[column] == 0) {
            continue;
        }
        const int keys = kKeys[column];
        // Columns 5 to 8 are the protected keyboards.
        const bool isProtected = column >= 5;
        char digits[8];
        std::snprintf(digits, sizeof digits, "%03d", keys);
        ExpectedRow row;
        row.className = line.base + "_" + digits + (isProtected ? "P" : "") +
                        (line.version.empty() ? "" : "_" + line.version) + "_ProjectInfo";
        row.family = line.base + "_ProjectInfo";
        row.model = line.ids[column];
        row.dataClass = line.data32;
        // For example, "T_KBD32Data" becomes "T_KBD128Data" for 128 keys. If data32 lacked
        // "KBD32", find would return npos and replace would throw std::out_of_range.
        row.dataClass.replace(row.dataClass.find("KBD32"), 5, "KBD" + std::to_string(keys));
        row.captionEn = KeyboardEn(line.name, keys, isProtected);
        row.captionRu = KeyboardRu(line.name, keys, isProtected);
        row.keys = keys;
        row.isProtected = isProtected;
        rows.push_back(row);
    }
}

// Sets only the class name, family key, model, data class and captions. Callers set the key count,
// protection and other flags afterwards where a row needs them.
inline ExpectedRow Other(std::string className, std::string family, int model,
                         std::string dataClass, std::string en, std::string ru) {
    ExpectedRow row;
    row.className = std::move(className);
    row.family = std::move(family);
    row.model = model;
    row.dataClass = std::move(dataClass);
    row.captionEn = std::move(en);
    row.captionRu = std::move(ru);
    return row;
}

// For example, the alias with model 0x023 maps to family 0, model 0x029, which is the 64-key
// keyboard of its grid.
inline ExpectedRow AliasRow(std::string className, std::string family, int model, int targetFamily,
                            int targetModel) {
    ExpectedRow row;
    row.className = std::move(className);
    row.family = std::move(family);
    row.model = model;
    row.alias = true;
    row.aliasFamily = targetFamily;
    row.aliasModel = targetModel;
    return row;
}

// The same class name for every link. The family key adds the link so each row finds its own entry
// in Families(). Callers pass the link for both captions, so the English and Russian captions use
// the same link text.
inline ExpectedRow DetectRow(const std::string& link, const std::string& linkRu) {
    ExpectedRow row;
    row.className = "TEmpty_ProjectInfo";
    row.family = "TEmpty_ProjectInfo " + link;
    row.model = -1;
    row.captionEn = "Device with " + link + " interface";
    row.captionRu = "Устройство с " + linkRu + " интерфейсом";
    row.detect = true;
    return row;
}

// A modular row is its own family: its class name is also its family key.
inline ExpectedRow ModularRow(std::string className, int model, std::string dataClass,
                              std::string en, std::string ru, std::string moduleFamily, int kind) {
    ExpectedRow row =
        Other(className, className, model, std::move(dataClass), std::move(en), std::move(ru));
    row.moduleFamily = std::move(moduleFamily);
    row.moduleKind = kind;
    return row;
}

// Every row in the order of registration.
inline const std::vector<ExpectedRow>& ExpectedCatalogue() {
    // Built once on first call. The order of the pushes is the expected order of registration, so
    // new rows must go where the program registers them.
    static const std::vector<ExpectedRow> catalogue = [] {
        std::vector<ExpectedRow> rows;
        // proj_Empty
        for (const char* link : {"PS/2", "RS232", "USB", "RS485"}) {
            // One detection row for each of the four links, in the order PS/2, RS232, USB, RS485.
            rows.push_back(DetectRow(link, link));
        }
        // proj_VANT_PS, proj_VANT_RS
        AddKeyboards(rows, {"TVANT_PS",
                            "",
                            "VANT PS/2",
                            {0x02E, 0x029, 0, 0x030, 0, 0x02B, 0x02A, 0x031, 0},
                            "TVANTKBD32ProjectData"});
        // Each alias follows its family's grid rows. This one maps model 0x023 to 0x029, the
        // 64-key keyboard just added.
        rows.push_back(
            AliasRow("TVANT_PS_064_M023_ProjectInfo", "TVANT_PS_ProjectInfo", 0x023, 0, 0x029));
        AddKeyboards(rows, {"TVANT_RS",
                            "",
                            "VANT RS232",
                            {0x005, 0x007, 0, 0x00B, 0, 0x006, 0x008, 0x00C, 0},
                            "TVANT_RS232_KBD32ProjectData"});
        // Maps 0x002 to 0x008, the 64-key protected keyboard of the grid above.
        rows.push_back(
            AliasRow("TVANT_RS_064P_M02_ProjectInfo", "TVANT_RS_ProjectInfo", 0x002, 0, 0x008));
        // proj_QEL_PS
        ExpectedRow qel105 = Other("TQEL105_PS_ProjectInfo", "QEL", 0x020, "TVANTKBD105ProjectData",
                                   "QEL keyboard with 105 key", "Клавиатура QEL, 105 клавиш");
        // Other takes no key count, so it is set here.
        qel105.keys = 105;
        rows.push_back(qel105);
        ExpectedRow qel128 =
            Other("TQEL128_PS_ProjectInfo", "QEL", 0x022, "TVANTKBD128ProjectData",
                  "QEL keyboard with 128 protected key", "Клавиатура QEL, 128 защищенных клавиш");
        qel128.keys = 128;
        qel128.isProtected = true;
        // The only row marked this way. It is also protected, although Other knows nothing of
        // protection.
        qel128.withoutFamilyCaption = true;
        rows.push_back(qel128);
        // proj_PYX_PS, proj_PYX2_PS, proj_PYX2_RS232, proj_PYX2_USB
        auto reader = [&rows](ExpectedRow row, int memory) {
            row.memorySizeOverride = memory;
            rows.push_back(row);
        };
        reader(Other("TPYX_PS_ProjectInfo", "TPYX_PS_ProjectInfo", 0x010, "TVANTPYXProjectData",
                     "[PYX PS/2] Magnetic stripe reader", "Считыватель магнитных карт PYX PS/2"),
               496);
        reader(Other("TPYX2_PS_ProjectInfo", "TPYX2_PS_ProjectInfo", 0x631,
                     "TVANT2_PS2_PYXProjectData", "[PYX-II PS/2] Magnetic stripe reader",
                     "Считыватель магнитных карт PYX-II PS/2"),
               488);
        reader(Other("TPYX2_RS232_ProjectInfo", "TPYX2_RS232_ProjectInfo", 0x632,
                     "TVANT2_RS232_PYXProjectData", "[PYX-II RS232] Magnetic stripe reader",
                     "Считыватель магнитных карт PYX-II RS232"),
               488);
        // This row and the next share a family key that differs from both their class names, and
        // both have the same data class.
        reader(Other("TPYX2_USB_ProjectInfo", "TCustom_PYX2_USB_ProjectInfo", 0x630,
                     "TVANT2_USB_PYXProjectData", "[PYX-II-SMART USB] Magnetic stripe reader",
                     "Считыватель магнитных карт PYX-II USB"),
               488);
        reader(Other("TPYX2_SMART_USB_ProjectInfo", "TCustom_PYX2_USB_ProjectInfo", 0x633,
                     "TVANT2_USB_PYXProjectData", "[PYX-II-SMART USB] Magnetic & smart card reader",
                     "Считыватель магнитных и SMART карт PYX-II USB"),
               488);
        // proj_VANT2_PS
        const std::string ps2Data = "TVANT2_PS2_KBD32ProjectData";
        // Four version lines of one family register in turn with the same data class. Only the
        // first line has an 84-key keyboard, and the V4 line has just the 64-key one, 0x972.
        AddKeyboards(rows, {"TVANT2_PS",
                            "",
                            "VANT-II PS/2",
                            {0x610, 0x612, 0x690, 0x614, 0x616, 0x611, 0x613, 0x615, 0x617},
                            ps2Data});
        AddKeyboards(rows, {"TVANT2_PS",
                            "V2",
                            "VANT-II PS/2 V2",
                            {0x710, 0x712, 0, 0x714, 0x716, 0x711, 0x713, 0x715, 0x717},
                            ps2Data});
        AddKeyboards(rows, {"TVANT2_PS",
                            "V3",
                            "VANT-II PS/2 V3",
                            {0x740, 0x742, 0, 0x744, 0x746, 0x741, 0x743, 0x745, 0x747},
                            ps2Data});
        AddKeyboards(
            rows, {"TVANT2_PS", "V4", "VANT-II PS/2 V4", {0, 0x972, 0, 0, 0, 0, 0, 0, 0}, ps2Data});
        // proj_VANT2_KYN_ps2
        AddKeyboards(rows, {"TVANT2_KYN_PS",
                            "",
                            "VANT-II-FP PS/2",
                            {0x600, 0x602, 0, 0x604, 0x606, 0x601, 0x603, 0x605, 0x607},
                            "TVANT2_PS2_KYNKBD32ProjectData"});
        // proj_VANT2_usb
        const std::string usbData = "TVANT2_USB_KBD32ProjectData";
        AddKeyboards(rows, {"TVANT2_USB",
                            "",
                            "VANT-II USB",
                            {0x670, 0x672, 0, 0x674, 0x676, 0x671, 0x673, 0x675, 0x677},
                            usbData});
        AddKeyboards(rows, {"TVANT2_USB",
                            "V2",
                            "VANT-II USB V2",
                            {0x770, 0x772, 0x780, 0x774, 0x776, 0x771, 0x773, 0x775, 0x777},
                            usbData});
        // proj_VANT2_kyn_usb: the ids of the 64- and 128-key protected keyboards are the two
        // left free in the family's range.
        AddKeyboards(rows, {"TVANT2_USB_KYN",
                            "",
                            "VANT-II-FP USB",
                            {0x620, 0x622, 0, 0x624, 0x626, 0x621, 0x625, 0x623, 0x627},
                            usbData});
        // proj_VANT2_RS232
        AddKeyboards(rows, {"TVANT2_RS232",
                            "",
                            "VANT-II RS232",
                            {0x640, 0x642, 0, 0x644, 0x646, 0x641, 0x643, 0x645, 0x647},
                            "TVANT2_RS232_KBD32ProjectData"});
        // proj_VANT2_RS485
        for (const auto& [keys, model, data] :
             {std::tuple{129, 0x650, "TVANT2_RS485_KBD129ProjectData"},
              std::tuple{65, 0x651, "TVANT2_RS485_KBD065ProjectData"}}) {
            char digits[8];
            std::snprintf(digits, sizeof digits, "%03d", keys);
            ExpectedRow row = Other(std::string("TVANT2_RS485_") + digits + "_ProjectInfo",
                                    "TVANT2_RS485_ProjectInfo", model, data,
                                    KeyboardEn("VANT-II RS485", keys, false),
                                    KeyboardRu("VANT-II RS485", keys, false));
            row.keys = keys;
            rows.push_back(row);
        }
        // proj_ZEPT
        rows.push_back(ModularRow("TZEPT_PS_ProjectInfo", 0x101, "TZEPT_PS2_ProjectData",
                                  "PS/2 Modular keyboard", "Модульная PS/2 клавиатура", "ZEPT", 1));
        rows.push_back(ModularRow("TZEPT_PSKYN_ProjectInfo", 0x401, "TZEPT_PS2KYN_ProjectData",
                                  "PS/2 FP Modular keyboard", "Модульная PS/2 FP клавиатура",
                                  "ZEPT", 4));
        rows.push_back(ModularRow("TZEPT_USB_ProjectInfo", 0x301, "TZEPT_USB_ProjectData",
                                  "USB Modular keyboard", "Модульная USB клавиатура", "ZEPT", 3));
        rows.push_back(ModularRow("TZEPT_RS232_ProjectInfo", 0x201, "TZEPT_RS232_ProjectData",
                                  "RS232 Modular keyboard", "Модульная RS232 клавиатура", "ZEPT",
                                  2));
        rows.push_back(ModularRow("TZEPT_RS232_PWR_ProjectInfo", 0x221,
                                  "TZEPT_RS232_PWR_ProjectData", "RS232 VARIO8",
                                  "Устройство управления нагрузками RS232 VARIO8", "ZEPT PWR", 5));
        // Every modular alias names family number 3 and the base model of its own family. For
        // example, 0x000 and 0x111 both map to 0x101.
        rows.push_back(
            AliasRow("TZEPT_PS_M000_ProjectInfo", "TZEPT_PS_ProjectInfo", 0x000, 3, 0x101));
        rows.push_back(
            AliasRow("TZEPT_PS_M111_ProjectInfo", "TZEPT_PS_ProjectInfo", 0x111, 3, 0x101));
        rows.push_back(
            AliasRow("TZEPT_RS232_M000_ProjectInfo", "TZEPT_RS232_ProjectInfo", 0x000, 3, 0x201));
        rows.push_back(
            AliasRow("TZEPT_RS232_M211_ProjectInfo", "TZEPT_RS232_ProjectInfo", 0x211, 3, 0x201));
        rows.push_back(AliasRow("TZEPT_RS232_PWR_M231_ProjectInfo", "TZEPT_RS232_PWR_ProjectInfo",
                                0x231, 3, 0x221));
        rows.push_back(
            AliasRow("TZEPT_USB_M000_ProjectInfo", "TZEPT_USB_ProjectInfo", 0x000, 3, 0x301));
        rows.push_back(
            AliasRow("TZEPT_USB_M311_ProjectInfo", "TZEPT_USB_ProjectInfo", 0x311, 3, 0x301));
        rows.push_back(
            AliasRow("TZEPT_USB_M321_ProjectInfo", "TZEPT_USB_ProjectInfo", 0x321, 3, 0x301));
        rows.push_back(
            AliasRow("TZEPT_PSKYN_M411_ProjectInfo", "TZEPT_PSKYN_ProjectInfo", 0x411, 3, 0x401));
        // proj_customer_display_VFD_USB, proj_customer_display_VFD_RS232
        const std::string displayData = "TVANT2_RS232_Customer_Display_ProjectData";
        // The four display rows share one data class and differ in model, family and captions.
        rows.push_back(Other("TCustomer_Display_VFD_USB_ProjectInfo",
                             "TCustomer_Display_VFD_USB_ProjectInfo", 0x681, displayData,
                             "[VANT-VFD 4417K USB] customer display",
                             "Дисплей покупателя VANT-VFD 4417K USB"));
        rows.push_back(Other("TCustomer_Display_VFD_USB_VCOM_ProjectInfo",
                             "TCustomer_Display_VFD_USB_VCOM_ProjectInfo", 0x682, displayData,
                             "[VANT-VFD 4417K USB vCOM] customer display",
                             "Дисплей покупателя VANT-VFD 4417K USB vCOM"));
        rows.push_back(Other("TCustomer_Display_VFD_RS232_ProjectInfo",
                             "TCustomer_Display_VFD_RS232_ProjectInfo", 0x680, displayData,
                             "[VANT-VFD 4417K RS232] customer display",
                             "Дисплей покупателя VANT-VFD 4417K RS232"));
        rows.push_back(Other("TCustomer_Display_VFD_Zaltex_RS232_ProjectInfo",
                             "TCustomer_Display_VFD_Zaltex_RS232_ProjectInfo", 0x690, displayData,
                             "[RS232] Zaltex Test Device", "Устройство Zaltex RS232"));
        // proj_VANT2_TOUCH_ps2
        AddKeyboards(rows, {"TVANT2_TOUCH_PS",
                            "",
                            "VANT-II-TOUCH PS/2",
                            {0x800, 0x802, 0, 0x804, 0x806, 0x801, 0x803, 0x805, 0x807},
                            "TVANT2_PS2_TouchKBD32ProjectData"});
        // The one exception to the family bindings: the 32-key protected keyboards of the
        // three VANT-II USB families name the ZEPT keys' content manager.
        for (ExpectedRow& row : rows) {
            // Only these three rows set contentManager; all others leave it empty, which means
            // their family's manager.
            if (row.className == "TVANT2_USB_032P_ProjectInfo" ||
                row.className == "TVANT2_USB_032P_V2_ProjectInfo" ||
                row.className == "TVANT2_USB_KYN_032P_ProjectInfo") {
                row.contentManager = "TZEPTKeysContentManager";
            }
        }
        return rows;
    }();
    return catalogue;
}

}  // namespace zt::testing
