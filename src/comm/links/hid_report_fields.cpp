/*
 * Builds, from a report descriptor, the list of input fields a device's reports carry, then finds
 * one usage's elements in a received report and copies their bits out. ReadHidInputLayout first
 * has ReadHidCollections check the descriptor, then LayoutReader walks its items once, keeping the
 * global state, a Push/Pop stack and the local usages that the next main item consumes. Each Input
 * item inside a collection becomes a field placed after the earlier fields of its report id.
 * FindHidInputUsage maps a usage to a field and element, and the two value readers strip the id
 * byte and copy bits least significant first. A location points into its layout, so the layout
 * must outlive it.
 */
#include "comm/links/hid_report_fields.h"

#include <map>

#include "comm/links/hid_report_descriptor.h"

namespace zt {
namespace {

using namespace hid_item;

// Input item data bits.
constexpr std::uint32_t kConstantBit = 0x01;
constexpr std::uint32_t kVariableBit = 0x02;
// The widest element HidUsageValue answers.
constexpr std::uint32_t kMaxValueBits = 32;

struct Globals {
    std::uint32_t usagePage = 0;
    std::uint32_t reportSize = 0;
    std::uint32_t reportCount = 0;
    std::uint32_t reportId = 0;
};

// A local usage item as it stood: a four-byte one carries its own usage page.
struct LocalUsage {
    std::uint32_t value = 0;
    std::size_t size = 0;
};

// A four-byte usage already holds its page in the upper 16 bits; otherwise the page is joined on
// top, e.g. page 0x01 and usage 0x30 give 0x00010030, the same form FindHidInputUsage builds.
std::uint32_t Extended(const LocalUsage& usage, std::uint32_t usagePage) {
    return usage.size == 4 ? usage.value : ((usagePage & 0xFFFF) << 16) | (usage.value & 0xFFFF);
}

// Walks a descriptor that ReadHidCollections has accepted, so its items, nesting, Push and Pop
// and report sizes are known to be sound.
class LayoutReader {
  public:
    // Meant for one call per reader, since it moves the layout out; ReadHidInputLayout uses a
    // fresh reader each time.
    std::optional<HidInputLayout> Run(std::span<const std::uint8_t> descriptor) {
        const bool read = ForEachHidItem(descriptor, [this](const HidItem& item) {
            Take(item);
            // Answering false makes ForEachHidItem stop and return false, so a report that grew
            // too long yields nullopt.
            return !tooLong_;
        });
        if (!read) {
            return std::nullopt;
        }
        return std::move(layout_);
    }

  private:
    struct Local {
        // Single usages and whole ranges, in the order the items came.
        std::vector<std::pair<LocalUsage, LocalUsage>> spans;
        // A minimum waits here until its maximum comes, and the other way round, so the pair
        // becomes one range in spans whichever comes first.
        std::optional<LocalUsage> minimum;
        std::optional<LocalUsage> maximum;
    };

    void Take(const HidItem& item) {
        switch (item.type) {
            case kMain:
                if (item.tag == kCollection) {
                    // Depth is counted only to tell whether an Input item lies inside some
                    // collection; an End Collection at depth 0 is ignored so the count never
                    // wraps.
                    ++depth_;
                } else if (item.tag == kEndCollection && depth_ > 0) {
                    --depth_;
                } else if (item.tag == kInput && depth_ > 0) {
                    // As ReadHidCollections, which bounds the report sizes, a field outside
                    // every collection belongs to no report.
                    AddInput(item.data);
                }
                // Collection, Output and Feature items also clear the usages, so a Usage naming a
                // collection never names the first field inside it.
                local_ = Local{};  // local items hold until the next main item
                return;
            case kGlobal:
                TakeGlobal(item);
                return;
            case kLocal:
                TakeLocal(item);
                return;
            default:
                return;
        }
    }

    void TakeGlobal(const HidItem& item) {
        switch (item.tag) {
            case kUsagePage:
                globals_.usagePage = item.data;
                return;
            case kReportSize:
                globals_.reportSize = item.data;
                return;
            case kReportCount:
                globals_.reportCount = item.data;
                return;
            case kReportId:
                globals_.reportId = item.data;
                // One Report ID item anywhere marks every report of the layout as numbered, so
                // DataFor then expects an id byte in front of each report.
                layout_.numberedReports = true;
                return;
            // The pushed copy includes the report id, so a Pop brings back the id that was in
            // effect at the Push.
            case kPush:
                stack_.push_back(globals_);
                return;
            case kPop:
                // An unmatched Pop is ignored.
                if (!stack_.empty()) {
                    globals_ = stack_.back();
                    stack_.pop_back();
                }
                return;
            default:
                return;
        }
    }

    void TakeLocal(const HidItem& item) {
        const LocalUsage usage{item.data, item.size};
        switch (item.tag) {
            case kUsage:
                local_.spans.emplace_back(usage, usage);
                return;
            // A second minimum before any maximum replaces the first; a minimum or maximum still
            // unpaired at the next main item is dropped with the rest.
            case kUsageMinimum:
                local_.minimum = usage;
                break;
            case kUsageMaximum:
                local_.maximum = usage;
                break;
            default:
                return;
        }
        if (local_.minimum && local_.maximum) {
            local_.spans.emplace_back(*local_.minimum, *local_.maximum);
            local_.minimum.reset();
            local_.maximum.reset();
        }
    }

    void AddInput(std::uint32_t flags) {
        HidInputField field;
        // The cast keeps the id whole because ReadHidCollections has already refused ids above
        // 255.
        field.reportId = static_cast<std::uint8_t>(globals_.reportId);
        field.bitSize = globals_.reportSize;
        field.count = globals_.reportCount;
        field.variable = (flags & kVariableBit) != 0;
        field.constant = (flags & kConstantBit) != 0;
        // Offsets run per report id across all collections. Example: an 8-bit field of count 3 at
        // offset 0 takes bits 0 to 23, and the next field of that id starts at 24.
        std::uint64_t& offset = inputBits_[globals_.reportId];
        field.bitOffset = static_cast<std::uint32_t>(offset);
        offset += static_cast<std::uint64_t>(field.bitSize) * field.count;
        // The collection reader bounds each collection's reports; one report id's fields
        // spread over several collections still make one report, bounded the same.
        if (offset > kMaxHidReportBits) {
            // The field is not added and the walk stops; the layout as a whole is then refused.
            tooLong_ = true;
            return;
        }
        // Usages are made extended with the usage page in effect at the Input item, not the one in
        // effect when each Usage item came.
        for (const auto& [first, last] : local_.spans) {
            const HidUsageSpan span{Extended(first, globals_.usagePage),
                                    Extended(last, globals_.usagePage)};
            // A range that runs backwards names nothing.
            if (span.first <= span.last) {
                field.usages.push_back(span);
            }
        }
        layout_.fields.push_back(std::move(field));
    }

    HidInputLayout layout_;
    Globals globals_;
    std::vector<Globals> stack_;
    Local local_;
    std::map<std::uint32_t, std::uint64_t> inputBits_;
    std::size_t depth_ = 0;
    bool tooLong_ = false;
};

// The report's data after its id byte, when it is the report the field lies in.
std::optional<std::span<const std::uint8_t>> DataFor(const HidInputLayout& layout,
                                                     const HidInputField& field,
                                                     std::span<const std::uint8_t> report) {
    // A device without numbered reports sends no id byte, so the whole report is data.
    if (!layout.numberedReports) {
        return report;
    }
    // An empty report, or one whose id is another report's, does not carry the field.
    if (report.empty() || report[0] != field.reportId) {
        return std::nullopt;
    }
    return report.subspan(1);
}

// Counted in 64 bits so a large start cannot wrap. Example: 2 bytes hold 16 bits, so start 12 with
// 8 bits (ending at 20) does not fit.
bool HoldsBits(std::span<const std::uint8_t> data, std::uint64_t start, std::uint64_t bits) {
    return start + bits <= static_cast<std::uint64_t>(data.size()) * 8;
}

// Bits are numbered from the least significant bit of each byte: bit 10 is bit 2 of byte 1.
bool BitAt(std::span<const std::uint8_t> data, std::uint64_t bit) {
    return ((data[static_cast<std::size_t>(bit / 8)] >> (bit % 8)) & 1) != 0;
}

std::uint64_t StartBit(const HidUsageLocation& location) {
    return location.field->bitOffset +
           static_cast<std::uint64_t>(location.firstElement) * location.field->bitSize;
}

}  // namespace

std::optional<HidInputLayout> ReadHidInputLayout(std::span<const std::uint8_t> descriptor) {
    if (!ReadHidCollections(descriptor)) {
        return std::nullopt;
    }
    // Run can still refuse a descriptor the collection check accepted, when one report id's fields
    // spread over several collections exceed kMaxHidReportBits.
    return LayoutReader().Run(descriptor);
}

std::optional<HidUsageLocation> FindHidInputUsage(const HidInputLayout& layout,
                                                  std::uint16_t usagePage, std::uint16_t usage) {
    const std::uint32_t wanted = (static_cast<std::uint32_t>(usagePage) << 16) | usage;
    for (const HidInputField& field : layout.fields) {
        // Array fields, padding and fields with no usages are never a usage's location.
        if (!field.variable || field.constant || field.usages.empty()) {
            continue;
        }
        // Counts the elements named by the spans before the current one, a range naming one
        // element per usage.
        std::uint64_t element = 0;
        for (std::size_t i = 0; i < field.usages.size(); ++i) {
            const HidUsageSpan& span = field.usages[i];
            if (wanted >= span.first && wanted <= span.last) {
                // Example: usages X (0x10030) then the range 0x10031 to 0x10032 with count 5;
                // usage 0x10031 sits at element 1 + 0 = 1.
                const std::uint64_t at = element + (wanted - span.first);
                // Leaves this field's spans and goes on to the next field.
                if (at >= field.count) {
                    break;  // named, but past the field's elements
                }
                // In the example above usage 0x10032 is at element 2 and, being the last usage,
                // takes elements 2 to 4, so elements is 5 - 2 = 3.
                const bool lastUsage = i + 1 == field.usages.size() && wanted == span.last;
                const std::uint64_t elements = lastUsage ? field.count - at : 1;
                return HidUsageLocation{&field, static_cast<std::uint32_t>(at),
                                        static_cast<std::uint32_t>(elements)};
            }
            element += static_cast<std::uint64_t>(span.last - span.first) + 1;
        }
    }
    return std::nullopt;
}

std::optional<std::uint32_t> HidUsageValue(const HidInputLayout& layout, std::uint16_t usagePage,
                                           std::uint16_t usage,
                                           std::span<const std::uint8_t> report) {
    const std::optional<HidUsageLocation> location = FindHidInputUsage(layout, usagePage, usage);
    // Widths of 1 to 32 bits fit the uint32_t result and keep the shift below within range.
    if (!location || location->field->bitSize == 0 || location->field->bitSize > kMaxValueBits) {
        return std::nullopt;
    }
    const auto data = DataFor(layout, *location->field, report);
    const std::uint64_t start = StartBit(*location);
    if (!data || !HoldsBits(*data, start, location->field->bitSize)) {
        return std::nullopt;
    }
    std::uint32_t value = 0;
    // Bit i of the element becomes bit i of the value. Example: 12 bits from start bit 4 of bytes
    // 0xAB 0xCD give 0xA from the first byte's upper half and 0xCD above it, 0xCDA.
    for (std::uint32_t bit = 0; bit < location->field->bitSize; ++bit) {
        if (BitAt(*data, start + bit)) {
            value |= 1u << bit;
        }
    }
    return value;
}

std::optional<std::vector<std::uint8_t>> HidUsageValueArray(const HidInputLayout& layout,
                                                            std::uint16_t usagePage,
                                                            std::uint16_t usage,
                                                            std::span<const std::uint8_t> report) {
    const std::optional<HidUsageLocation> location = FindHidInputUsage(layout, usagePage, usage);
    if (!location) {
        return std::nullopt;
    }
    const auto data = DataFor(layout, *location->field, report);
    const std::uint64_t start = StartBit(*location);
    const std::uint64_t bits =
        static_cast<std::uint64_t>(location->elements) * location->field->bitSize;
    // Unlike HidUsageValue there is no width check: a field of width 0 gives an empty array.
    if (!data || !HoldsBits(*data, start, bits)) {
        return std::nullopt;
    }
    // Rounded up to whole bytes: three 4-bit elements make 12 bits and 2 bytes, the last four bits
    // left 0.
    std::vector<std::uint8_t> values(static_cast<std::size_t>((bits + 7) / 8), 0);
    for (std::uint64_t bit = 0; bit < bits; ++bit) {
        if (BitAt(*data, start + bit)) {
            values[static_cast<std::size_t>(bit / 8)] |= static_cast<std::uint8_t>(1u << (bit % 8));
        }
    }
    return values;
}

}  // namespace zt
