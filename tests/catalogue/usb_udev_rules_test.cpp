/*
 * Checks the udev rule text built from the USB identities. Comment and blank lines are dropped, so
 * only the rule lines are compared, one hidraw rule per identity that tags the device for the
 * logged-in user's access. The program's list adds one reader identity to the catalogue's. Another
 * test scans every product id under two vendor ids through the USB link's acceptance check, to
 * show that the catalogue lists exactly the ids the link accepts. The last test compares the rules
 * file the build wrote with freshly generated text.
 */
#include "catalogue/usb_udev_rules.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "catalogue/catalogue_table.h"
#include "comm/links/ll_usb.h"
#include "comm/proj_info.h"

namespace zt {
namespace {

// The hidraw rules of the six product ids under vendor id 0, as udev must read them.
const std::vector<std::string> kCatalogueRules{
    R"(SUBSYSTEM=="hidraw", ATTRS{idVendor}=="0000", ATTRS{idProduct}=="0121", TAG+="uaccess")",
    R"(SUBSYSTEM=="hidraw", ATTRS{idVendor}=="0000", ATTRS{idProduct}=="0122", TAG+="uaccess")",
    R"(SUBSYSTEM=="hidraw", ATTRS{idVendor}=="0000", ATTRS{idProduct}=="0130", TAG+="uaccess")",
    R"(SUBSYSTEM=="hidraw", ATTRS{idVendor}=="0000", ATTRS{idProduct}=="0131", TAG+="uaccess")",
    R"(SUBSYSTEM=="hidraw", ATTRS{idVendor}=="0000", ATTRS{idProduct}=="0132", TAG+="uaccess")",
    R"(SUBSYSTEM=="hidraw", ATTRS{idVendor}=="0000", ATTRS{idProduct}=="0135", TAG+="uaccess")",
};

// The lines that are not comments.
std::vector<std::string> RuleLines(const std::string& text) {
    std::vector<std::string> rules;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        // Empty lines and lines whose first character is '#' are dropped. A line with spaces
        // before '#' is kept as a rule.
        if (!line.empty() && line.front() != '#') {
            rules.push_back(line);
        }
    }
    return rules;
}

HidDeviceInfo MakersDevice(std::uint16_t vendorId, std::uint16_t productId) {
    // Sets the usage, equal input and output report lengths of the HID report size, and the
    // manufacturer that the acceptance check is given.
    HidDeviceInfo device;
    device.vendorId = vendorId;
    device.productId = productId;
    device.usage = 1;
    device.inputReportLength = kHidReportSize;
    device.outputReportLength = kHidReportSize;
    device.manufacturer = "maker";
    return device;
}

TEST(UsbUdevRulesTest, GiveTheLoggedInUserEachIdentityOfTheCatalogue) {
    // Vectors compare element by element, so the rules must also come out in the order of the
    // identities.
    EXPECT_EQ(RuleLines(UdevRules(CatalogueUsbIdentities())), kCatalogueRules);
}

TEST(UsbUdevRulesTest, TheCardReaderInHidModeIsReachableToo) {
    // The maker's own reader identity is also one of the USB link's: one rule is enough.
    std::vector<std::string> expected = kCatalogueRules;
    const std::string reader =
        R"(SUBSYSTEM=="hidraw", ATTRS{idVendor}=="0801", ATTRS{idProduct}=="0002", )";
    // The reader's rule is expected after all the catalogue rules, so the program's list appends
    // its identity at the end.
    expected.push_back(reader + R"(TAG+="uaccess")");
    EXPECT_EQ(RuleLines(UdevRules(ProgramUsbIdentities())), expected);
}

TEST(UsbUdevRulesTest, TheCatalogueListsExactlyTheIdentitiesThatTheUsbLinkAccepts) {
    std::vector<std::uint16_t> accepted;
    for (std::uint32_t vendor : {0x0000u, 0x0001u}) {
        // The loop variable is 32-bit so that product can reach 0xFFFF and then stop. A 16-bit
        // counter would wrap from 0xFFFF back to 0 and never end.
        for (std::uint32_t product = 0; product <= 0xFFFF; ++product) {
            if (TUSB_LinkLayer::Accepts(MakersDevice(static_cast<std::uint16_t>(vendor),
                                                     static_cast<std::uint16_t>(product)),
                                        "maker")) {
                // Any device accepted under vendor 1 fails here.
                EXPECT_EQ(vendor, 0u);
                accepted.push_back(static_cast<std::uint16_t>(product));
            }
        }
    }
    std::vector<std::uint16_t> listed;
    for (const TUsbIdentity& identity : CatalogueUsbIdentities()) {
        EXPECT_EQ(identity.vendorId, 0u);
        listed.push_back(identity.productId);
    }
    // The comparison is ordered, so the catalogue must list its product ids in the ascending order
    // in which the scan finds them.
    EXPECT_EQ(listed, accepted);
}

TEST(UsbUdevRulesTest, TheBuildWritesTheRulesOfTheCatalogue) {
    // Binary mode keeps the line endings exactly as written, so the file is compared byte for byte
    // with the generated text.
    std::ifstream file(ZEPTOOL_UDEV_RULES_FILE, std::ios::binary);
    ASSERT_TRUE(file) << ZEPTOOL_UDEV_RULES_FILE;
    std::ostringstream written;
    written << file.rdbuf();
    EXPECT_EQ(written.str(), UdevRules(ProgramUsbIdentities()));
    // The configured path must contain the rules file name that the program defines.
    EXPECT_NE(std::string(ZEPTOOL_UDEV_RULES_FILE).find(kUdevRulesFileName), std::string::npos);
}

}  // namespace
}  // namespace zt
