/*
 * Parses a HID report descriptor into one capability record per top-level collection: its usage
 * page, its usage, and the byte lengths of its input, output and feature reports. ForEachHidItem
 * splits the bytes into short items and hands each one to the Reader. The Reader keeps the global
 * state with its Push/Pop stack, the first pending Usage and the collection depth. It adds each
 * main field's bits to the open top-level collection under the current report id. Any malformed
 * item, overrun limit, unmatched End Collection, or collection or Push left open makes the result
 * nullopt.
 */
#include "comm/links/hid_report_descriptor.h"

#include <algorithm>
#include <map>

namespace zt {
namespace {

using namespace hid_item;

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

// Takes the longest report id's bits, rounds them up to bytes and adds one byte for the report id,
// even when the id is 0. For example, 64 bits gives 8 + 1 = 9. An empty map gives 0.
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
        // The size limit is checked before any item is walked.
        if (bytes_.size() > kMaxHidDescriptorSize) {
            return std::nullopt;
        }
        const bool walked = ForEachHidItem(bytes_, [this](const HidItem& item) {
            return Item(item.type, item.tag, item.data, item.size);
        });
        if (!walked) {
            return std::nullopt;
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
                // Only the first Usage since the last main item is kept; later ones are ignored
                // until a main item resets it.
                if (tag == kUsage && !usage_) {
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
            case kCollection:
                ok = OpenCollection();
                break;
            case kEndCollection:
                if (depth_ == 0) {
                    return false;
                }
                --depth_;
                break;
            case kInput:
            case kOutput:
            case kFeature:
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
        // Nested collections only raise the depth. Their fields count toward the enclosing
        // top-level collection, because AddReportField uses collections_.back().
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
        ReportBits& reports = tag == kInput    ? collection.input
                              : tag == kOutput ? collection.output
                                                  : collection.feature;
        // The product is taken in 64 bits so that two 32-bit values cannot overflow. For example,
        // size 8 and count 8 give 64 bits.
        const std::uint64_t fieldBits =
            static_cast<std::uint64_t>(globals_.reportSize) * globals_.reportCount;
        if (fieldBits > kMaxHidReportBits) {
            return false;
        }
        // operator[] creates a new id at 0 bits. A field of zero bits therefore still makes the
        // report present, and LengthOf then gives it 1 byte.
        std::uint64_t& bits = reports[globals_.reportId];
        bits += fieldBits;
        // The limit holds for the sum of all fields under one report id, not just for each field.
        return bits <= kMaxHidReportBits;
    }

    bool GlobalItem(std::uint8_t tag, std::uint32_t data) {
        switch (tag) {
            case kUsagePage:
                globals_.usagePage = data;
                return true;
            case kReportSize:
                globals_.reportSize = data;
                return true;
            case kReportId:
                // Id 0 is refused, since 0 stands for a report without an id.
                if (data == 0 || data > kMaxReportId) {
                    return false;
                }
                globals_.reportId = data;
                return true;
            case kReportCount:
                globals_.reportCount = data;
                return true;
            case kPush:
                if (stack_.size() >= kMaxHidGlobalStack) {
                    return false;
                }
                // Push saves the whole global state, the report id included, and Pop restores all
                // of it.
                stack_.push_back(globals_);
                return true;
            case kPop:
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

bool ForEachHidItem(std::span<const std::uint8_t> descriptor,
                    const std::function<bool(const HidItem& item)>& visit) {
    constexpr std::uint8_t kLongItemPrefix = 0xFE;
    std::size_t at = 0;
    while (at < descriptor.size()) {
        const std::uint8_t prefix = descriptor[at];
        if (prefix == kLongItemPrefix) {
            // Long items carry nothing the readers need: size byte, tag byte, data.
            if (descriptor.size() - at < 3 || descriptor.size() - at - 3 < descriptor[at + 1]) {
                return false;
            }
            at += 3 + descriptor[at + 1];
            continue;
        }
        HidItem item;
        // Size code 3 means four bytes. For example, prefix 0x05 gives size 1, type (0x05 >> 2) &
        // 3 = 1 (global) and tag 0.
        item.size = (prefix & 3) == 3 ? 4 : (prefix & 3);
        // at is below the size here, so the subtraction cannot wrap. An item cut off by the end of
        // the descriptor fails the walk.
        if (descriptor.size() - at - 1 < item.size) {
            return false;
        }
        for (std::size_t i = 0; i < item.size; ++i) {
            // Data bytes are assembled little-endian, the first byte being the lowest.
            item.data |= static_cast<std::uint32_t>(descriptor[at + 1 + i]) << (8 * i);
        }
        item.type = static_cast<std::uint8_t>((prefix >> 2) & 3);
        item.tag = static_cast<std::uint8_t>(prefix >> 4);
        // A visitor that returns false stops the walk, and ForEachHidItem reports it as a failure.
        if (!visit(item)) {
            return false;
        }
        at += 1 + item.size;
    }
    return true;
}

std::optional<std::vector<HidCollectionCaps>> ReadHidCollections(
    std::span<const std::uint8_t> descriptor) {
    return Reader(descriptor).Run();
}

}  // namespace zt
