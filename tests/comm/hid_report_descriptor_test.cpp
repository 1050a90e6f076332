#include "comm/links/hid_report_descriptor.h"

#include <gtest/gtest.h>

#include "comm/links/hidapi_backend.h"
#include "hid_descriptors.h"
#include "hid_reference_reader.h"

namespace zt {
namespace {

using Bytes = std::vector<std::uint8_t>;
using testing::kComposite;
using testing::kKeyboard;
using testing::kVendorDevice;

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

TEST(HidReportDescriptorTest, ACollectionWithoutAUsageHasUsageZeroOnTheCurrentPage) {
    const auto collections = ReadHidCollections(kComposite);
    ASSERT_TRUE(collections.has_value());
    ASSERT_EQ(collections->size(), 2u);
    EXPECT_EQ((*collections)[0].usagePage, 0xFF00);
    EXPECT_EQ((*collections)[0].usage, 1);
    EXPECT_EQ((*collections)[1].usagePage, 0x0C);
    EXPECT_EQ((*collections)[1].usage, 0);
    EXPECT_EQ((*collections)[1].inputReportLength, 3u);
    // The enumeration's entry for the consumer collection finds it, not the vendor one.
    const auto picked = PickCollection(*collections, 0x0C, 0);
    ASSERT_TRUE(picked.has_value());
    EXPECT_EQ(picked->usagePage, 0x0C);
    EXPECT_EQ(picked->inputReportLength, 3u);
}

TEST(HidReportDescriptorTest, TruncatedAndMalformedDescriptorsAreRefused) {
    const std::vector<Bytes> refused{
        Bytes(kVendorDevice.begin(), kVendorDevice.end() - 1),     // collection never closed
        Bytes(kVendorDevice.begin(), kVendorDevice.begin() + 10),  // item data cut off
        {0xC0},                    // end of a collection never opened
        {0xB4},                    // pop without push
        {0xA4},                    // push without pop
        {0x85, 0x00},              // report id 0
        {0x84},                    // report id item without a value: 0
        {0x86, 0x00, 0x01},        // report id 256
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

// The program's reader and the reference reader agree on every descriptor above, on every
// prefix of each and on each with any one byte changed to a few telling values.
TEST(HidReportDescriptorTest, TheReaderAgreesWithTheReferenceReader) {
    const std::vector<Bytes> descriptors{kVendorDevice, kKeyboard, kComposite};
    const auto compare = [](const Bytes& descriptor) {
        EXPECT_TRUE(testing::SameCollections(ReadHidCollections(descriptor),
                                             testing::ReferenceHidCollections(descriptor)))
            << ::testing::PrintToString(descriptor);
    };
    for (const Bytes& descriptor : descriptors) {
        for (std::size_t length = 0; length <= descriptor.size(); ++length) {
            compare(Bytes(descriptor.begin(),
                          descriptor.begin() + static_cast<std::ptrdiff_t>(length)));
        }
        for (std::size_t at = 0; at < descriptor.size(); ++at) {
            for (const std::uint8_t value :
                 {0x00, 0x01, 0x03, 0x85, 0xA1, 0xA4, 0xC0, 0xFE, 0xFF}) {
                Bytes changed = descriptor;
                changed[at] = value;
                compare(changed);
            }
        }
    }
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
