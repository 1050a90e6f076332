#include "comm/links/hid_report_descriptor.h"

#include <algorithm>
#include <map>

namespace zt {
namespace {

// Item types and tags of the short items the reader needs.
enum ItemType : std::uint8_t { kMain = 0, kGlobal = 1, kLocal = 2 };
constexpr std::uint8_t kTagInput = 0x8;
constexpr std::uint8_t kTagOutput = 0x9;
constexpr std::uint8_t kTagCollection = 0xA;
constexpr std::uint8_t kTagFeature = 0xB;
constexpr std::uint8_t kTagEndCollection = 0xC;
constexpr std::uint8_t kTagUsagePage = 0x0;
constexpr std::uint8_t kTagReportSize = 0x7;
constexpr std::uint8_t kTagReportId = 0x8;
constexpr std::uint8_t kTagReportCount = 0x9;
constexpr std::uint8_t kTagPush = 0xA;
constexpr std::uint8_t kTagPop = 0xB;
constexpr std::uint8_t kTagUsage = 0x0;
constexpr std::uint8_t kLongItemPrefix = 0xFE;

struct GlobalState {
    std::uint32_t usagePage = 0;
    std::uint32_t reportSize = 0;
    std::uint32_t reportCount = 0;
    std::uint32_t reportId = 0;
};

// A Usage item: a four-byte one carries its own usage page in the upper half.
struct UsageItem {
    std::uint32_t value = 0;
    std::size_t size = 0;
};

// Report ids are 1..255; 0 is reserved for "no report id".
constexpr std::uint32_t kMaxReportId = 255;

// Bits per report id of one kind of report in one collection.
using ReportBits = std::map<std::uint32_t, std::uint64_t>;

struct Collection {
    HidCollectionCaps caps;
    ReportBits input, output, feature;
};

std::size_t LengthOf(const ReportBits& reports) {
    std::uint64_t longest = 0;
    for (const auto& [id, bits] : reports) {
        longest = std::max(longest, (bits + 7) / 8);
    }
    return reports.empty() ? 0 : static_cast<std::size_t>(longest) + 1;
}

class Reader {
  public:
    explicit Reader(std::span<const std::uint8_t> descriptor) : bytes_(descriptor) {}

    std::optional<std::vector<HidCollectionCaps>> Run() {
        if (bytes_.size() > kMaxHidDescriptorSize) {
            return std::nullopt;
        }
        std::size_t at = 0;
        while (at < bytes_.size()) {
            const std::uint8_t prefix = bytes_[at];
            if (prefix == kLongItemPrefix) {
                // Long items carry nothing this reader needs: size byte, tag byte, data.
                if (bytes_.size() - at < 3 || bytes_.size() - at - 3 < bytes_[at + 1]) {
                    return std::nullopt;
                }
                at += 3 + bytes_[at + 1];
                continue;
            }
            const std::size_t size = (prefix & 3) == 3 ? 4 : (prefix & 3);
            if (bytes_.size() - at - 1 < size) {
                return std::nullopt;
            }
            std::uint32_t data = 0;
            for (std::size_t i = 0; i < size; ++i) {
                data |= static_cast<std::uint32_t>(bytes_[at + 1 + i]) << (8 * i);
            }
            if (!Item(static_cast<std::uint8_t>((prefix >> 2) & 3),
                      static_cast<std::uint8_t>(prefix >> 4), data, size)) {
                return std::nullopt;
            }
            at += 1 + size;
        }
        if (depth_ != 0 || !stack_.empty()) {
            return std::nullopt;  // a collection or a Push left open
        }
        std::vector<HidCollectionCaps> result;
        for (const Collection& collection : collections_) {
            HidCollectionCaps caps = collection.caps;
            caps.inputReportLength = LengthOf(collection.input);
            caps.outputReportLength = LengthOf(collection.output);
            caps.featureReportLength = LengthOf(collection.feature);
            result.push_back(caps);
        }
        return result;
    }

  private:
    bool Item(std::uint8_t type, std::uint8_t tag, std::uint32_t data, std::size_t size) {
        switch (type) {
            case kMain:
                return MainItem(tag);
            case kGlobal:
                return GlobalItem(tag, data);
            case kLocal:
                if (tag == kTagUsage && !usage_) {
                    usage_ = UsageItem{data, size};
                }
                return true;
            default:
                return true;  // reserved item type: skipped
        }
    }

    bool MainItem(std::uint8_t tag) {
        bool ok = true;
        switch (tag) {
            case kTagCollection:
                ok = OpenCollection();
                break;
            case kTagEndCollection:
                if (depth_ == 0) {
                    return false;
                }
                --depth_;
                break;
            case kTagInput:
            case kTagOutput:
            case kTagFeature:
                ok = AddReportField(tag);
                break;
            default:
                break;
        }
        // Local items hold until the next main item.
        usage_.reset();
        return ok;
    }

    bool OpenCollection() {
        if (depth_ >= kMaxHidCollectionDepth) {
            return false;
        }
        if (depth_ == 0) {
            // Without a Usage of its own the collection has usage 0 on the current page.
            const UsageItem usage = usage_.value_or(UsageItem{});
            Collection collection;
            collection.caps.usagePage = static_cast<std::uint16_t>(
                usage.size == 4 ? usage.value >> 16 : globals_.usagePage);
            collection.caps.usage = static_cast<std::uint16_t>(usage.value & 0xFFFF);
            collections_.push_back(collection);
        }
        ++depth_;
        return true;
    }

    bool AddReportField(std::uint8_t tag) {
        if (depth_ == 0 || collections_.empty()) {
            return true;  // outside every collection: belongs to no capability
        }
        Collection& collection = collections_.back();
        ReportBits& reports = tag == kTagInput    ? collection.input
                              : tag == kTagOutput ? collection.output
                                                  : collection.feature;
        const std::uint64_t fieldBits =
            static_cast<std::uint64_t>(globals_.reportSize) * globals_.reportCount;
        if (fieldBits > kMaxHidReportBits) {
            return false;
        }
        std::uint64_t& bits = reports[globals_.reportId];
        bits += fieldBits;
        return bits <= kMaxHidReportBits;
    }

    bool GlobalItem(std::uint8_t tag, std::uint32_t data) {
        switch (tag) {
            case kTagUsagePage:
                globals_.usagePage = data;
                return true;
            case kTagReportSize:
                globals_.reportSize = data;
                return true;
            case kTagReportId:
                if (data == 0 || data > kMaxReportId) {
                    return false;
                }
                globals_.reportId = data;
                return true;
            case kTagReportCount:
                globals_.reportCount = data;
                return true;
            case kTagPush:
                if (stack_.size() >= kMaxHidGlobalStack) {
                    return false;
                }
                stack_.push_back(globals_);
                return true;
            case kTagPop:
                if (stack_.empty()) {
                    return false;
                }
                globals_ = stack_.back();
                stack_.pop_back();
                return true;
            default:
                return true;
        }
    }

    std::span<const std::uint8_t> bytes_;
    GlobalState globals_;
    std::vector<GlobalState> stack_;
    // The first Usage since the last main item (local items hold until the next one).
    std::optional<UsageItem> usage_;
    std::size_t depth_ = 0;
    std::vector<Collection> collections_;
};

}  // namespace

std::optional<std::vector<HidCollectionCaps>> ReadHidCollections(
    std::span<const std::uint8_t> descriptor) {
    return Reader(descriptor).Run();
}

}  // namespace zt
