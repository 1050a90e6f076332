#include "comm/links/hid_report_descriptor.h"

#include <gtest/gtest.h>

#include "comm/links/hidapi_backend.h"

namespace zt {
namespace {

using Bytes = std::vector<std::uint8_t>;

// A vendor-defined device with 8-byte input and output reports and no report ids: the
// kind the USB link accepts.
const Bytes kVendorDevice{
    0x06, 0x00, 0xFF,  // Usage Page (vendor 0xFF00)
    0x09, 0x01,        // Usage (1)
    0xA1, 0x01,        // Collection (Application)
    0x15, 0x00,        //   Logical Minimum (0)
    0x26, 0xFF, 0x00,  //   Logical Maximum (255)
    0x75, 0x08,        //   Report Size (8)
    0x95, 0x08,        //   Report Count (8)
    0x09, 0x01,        //   Usage (1)
    0x81, 0x02,        //   Input (Data, Variable, Absolute)
    0x09, 0x01,        //   Usage (1)
    0x91, 0x02,        //   Output (Data, Variable, Absolute)
    0xC0,              // End Collection
};

// A boot keyboard: modifiers, a reserved byte and six keys in; five LEDs and padding out.
const Bytes kKeyboard{
    0x05, 0x01, 0x09, 0x06, 0xA1, 0x01,  // Generic Desktop, Keyboard
    0x05, 0x07, 0x19, 0xE0, 0x29, 0xE7, 0x15, 0x00, 0x25, 0x01, 0x75, 0x01,
    0x95, 0x08, 0x81, 0x02,                                                  // 8 modifier bits
    0x95, 0x01, 0x75, 0x08, 0x81, 0x01,                                      // reserved byte
    0x95, 0x05, 0x75, 0x01, 0x05, 0x08, 0x19, 0x01, 0x29, 0x05, 0x91, 0x02,  // 5 LEDs
    0x95, 0x01, 0x75, 0x03, 0x91, 0x01,                                      // padding
    0x95, 0x06, 0x75, 0x08, 0x15, 0x00, 0x25, 0x65, 0x05, 0x07, 0x19, 0x00,
    0x29, 0x65, 0x81, 0x00,  // six keys
    0xC0,
};

TEST(HidReportDescriptorTest, LengthsCountTheReportIdByteAsTheSystemCapabilitiesDo) {
    const auto vendor = ReadHidCollections(kVendorDevice);
    ASSERT_TRUE(vendor.has_value());
    ASSERT_EQ(vendor->size(), 1u);
    EXPECT_EQ((*vendor)[0].usagePage, 0xFF00);
    EXPECT_EQ((*vendor)[0].usage, 1);
    EXPECT_EQ((*vendor)[0].inputReportLength, 9u);
    EXPECT_EQ((*vendor)[0].outputReportLength, 9u);
    EXPECT_EQ((*vendor)[0].featureReportLength, 0u);

    const auto keyboard = ReadHidCollections(kKeyboard);
    ASSERT_TRUE(keyboard.has_value());
    ASSERT_EQ(keyboard->size(), 1u);
    EXPECT_EQ((*keyboard)[0].usagePage, 1);
    EXPECT_EQ((*keyboard)[0].usage, 6);
    EXPECT_EQ((*keyboard)[0].inputReportLength, 9u);
    EXPECT_EQ((*keyboard)[0].outputReportLength, 2u);
}

TEST(HidReportDescriptorTest, ReportIdsAndSeveralCollectionsAreToldApart) {
    const Bytes descriptor{
        0x0B, 0x01, 0x00, 0x00, 0xFF,  // Usage (vendor page 0xFF00, usage 1), four bytes
        0xA1, 0x01, 0x85, 0x01, 0x75, 0x08, 0x95, 0x08, 0x81, 0x02,  // report 1: 8 bytes in
        0x85, 0x02, 0x95, 0x10, 0x81, 0x02,                          // report 2: 16 bytes in
        0xA1, 0x00, 0x95, 0x04, 0xB1, 0x02, 0xC0,  // nested: report 2 feature, 4 bytes
        0xC0, 0x05, 0x0C, 0x09, 0x01, 0xA1, 0x01,  // second collection: consumer
        0xA4, 0x85, 0x03, 0x75, 0x10, 0x95, 0x01, 0x81, 0x00, 0xB4,  // push/pop
        0x95, 0x02, 0x91, 0x02,  // report 2 (popped), 2 x 8 bits out
        0xC0,
    };
    const auto collections = ReadHidCollections(descriptor);
    ASSERT_TRUE(collections.has_value());
    ASSERT_EQ(collections->size(), 2u);
    EXPECT_EQ((*collections)[0].usagePage, 0xFF00);
    EXPECT_EQ((*collections)[0].usage, 1);
    EXPECT_EQ((*collections)[0].inputReportLength, 17u);
    EXPECT_EQ((*collections)[0].featureReportLength, 5u);
    EXPECT_EQ((*collections)[0].outputReportLength, 0u);
    EXPECT_EQ((*collections)[1].usagePage, 0x0C);
    EXPECT_EQ((*collections)[1].inputReportLength, 3u);
    EXPECT_EQ((*collections)[1].outputReportLength, 3u);

    // The enumeration picks the collection it names, else the first.
    EXPECT_EQ(PickCollection(*collections, 0x0C, 1)->usagePage, 0x0C);
    EXPECT_EQ(PickCollection(*collections, 0, 0)->usagePage, 0xFF00);
    EXPECT_FALSE(PickCollection({}, 0, 0).has_value());
}

TEST(HidReportDescriptorTest, TruncatedAndMalformedDescriptorsAreRefused) {
    const std::vector<Bytes> refused{
        Bytes(kVendorDevice.begin(), kVendorDevice.end() - 1),     // collection never closed
        Bytes(kVendorDevice.begin(), kVendorDevice.begin() + 10),  // item data cut off
        {0xC0},                    // end of a collection never opened
        {0xB4},                    // pop without push
        {0xFE, 0x05, 0x01, 0x00},  // long item shorter than it says
        {0x27, 0xFF, 0xFF},        // four-byte item cut off after two
        {0xA1, 0x01, 0x75, 0xFF, 0x97, 0xFF, 0xFF, 0xFF, 0x00, 0x81, 0x02, 0xC0},  // huge
    };
    for (const Bytes& descriptor : refused) {
        EXPECT_FALSE(ReadHidCollections(descriptor).has_value())
            << "descriptor of " << descriptor.size() << " bytes";
    }
    Bytes deep;
    for (std::size_t i = 0; i <= kMaxHidCollectionDepth; ++i) {
        deep.insert(deep.end(), {0xA1, 0x00});
    }
    EXPECT_FALSE(ReadHidCollections(deep).has_value());
    EXPECT_FALSE(ReadHidCollections(Bytes(kMaxHidDescriptorSize + 1, 0x00)).has_value());
    // Nothing at all describes no collection.
    ASSERT_TRUE(ReadHidCollections({}).has_value());
    EXPECT_TRUE(ReadHidCollections({})->empty());
}

TEST(HidapiBackendTest, ManufacturerStringsBecomeUtf8AndOnlyHidrawNodesHaveDescriptors) {
    EXPECT_EQ(WideToUtf8(L"www.kovra.example"), "www.kovra.example");
    EXPECT_EQ(WideToUtf8(L"\u041A\u043E\u0432\u0440\u0430"), "Ковра");
    EXPECT_EQ(WideToUtf8(nullptr), "");
    EXPECT_FALSE(ReadHidrawDescriptor("/dev/../etc/passwd").has_value());
    EXPECT_FALSE(ReadHidrawDescriptor("/tmp/hidraw0").has_value());
}

}  // namespace
}  // namespace zt
