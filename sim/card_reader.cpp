/*
 * Builds, from one CardReaderLayout, both the stripe reader's HID report descriptor and the input
 * report of one swipe, so the two always agree. The report holds the optional report id, the three
 * one-byte statuses, then each track's characters. A change to reportId or trackBytes moves the
 * descriptor's counts and the report's byte offsets together.
 */
#include "sim/card_reader.h"

#include <algorithm>

namespace zt::sim {
namespace {

using namespace card_reader;

void Add(std::vector<std::uint8_t>& out, std::initializer_list<std::uint8_t> bytes) {
    out.insert(out.end(), bytes);
}

// A two-byte item (prefix with size 2) carrying a 16-bit value.
void AddWord(std::vector<std::uint8_t>& out, std::uint8_t prefix, std::size_t value) {
    // The value goes low byte first, and only its low 16 bits are kept; for example 107 becomes
    // 0x96 0x6B 0x00.
    Add(out, {prefix, static_cast<std::uint8_t>(value), static_cast<std::uint8_t>(value >> 8)});
}

}  // namespace

std::vector<std::uint8_t> CardReaderDescriptor(const CardReaderLayout& layout) {
    std::vector<std::uint8_t> descriptor;
    Add(descriptor, {0x06, 0x00, 0xFF});  // Usage Page (vendor 0xFF00)
    Add(descriptor, {0x09, 0x01});        // Usage (1)
    Add(descriptor, {0xA1, 0x01});        // Collection (Application)
    // SwipeReport makes the same test, so a nonzero id is both declared here and sent as the
    // report's first byte.
    if (layout.reportId != 0) {
        Add(descriptor, {0x85, layout.reportId});  // Report ID
    }
    Add(descriptor, {0x15, 0x00, 0x26, 0xFF, 0x00});  // Logical Minimum 0, Maximum 255
    Add(descriptor, {0x75, 0x08});                    // Report Size (8)
    if (layout.statusRange) {
        // Usage Minimum 0x20 and Usage Maximum 0x22 declare the same three status usages as the
        // list in the other branch.
        Add(descriptor, {0x19, kFirstStatusUsage, 0x29, kFirstStatusUsage + 2});
    } else {
        Add(descriptor, {0x09, kFirstStatusUsage, 0x09, kFirstStatusUsage + 1, 0x09,
                         kFirstStatusUsage + 2});
    }
    Add(descriptor, {0x95, 0x03, 0x81, 0x02});  // Report Count (3), Input (Data, Var, Abs)
    for (std::size_t track = 0; track < 3; ++track) {
        Add(descriptor, {0x09, static_cast<std::uint8_t>(kFirstTrackUsage + track)});
        // Report Size stays 8 from above, so each track is one byte per character; the two-byte
        // count lets capacities above 255 fit.
        AddWord(descriptor, 0x96, layout.trackBytes[track]);  // Report Count
        Add(descriptor, {0x81, 0x02});                        // Input (Data, Var, Abs)
    }
    Add(descriptor, {0xC0});  // End Collection
    return descriptor;
}

std::vector<std::uint8_t> SwipeReport(const std::array<SwipedTrack, 3>& tracks,
                                      const CardReaderLayout& layout) {
    std::vector<std::uint8_t> report;
    if (layout.reportId != 0) {
        report.push_back(layout.reportId);
    }
    for (const SwipedTrack& track : tracks) {
        report.push_back(track.status);
    }
    for (std::size_t i = 0; i < 3; ++i) {
        // Each track always takes exactly its capacity: longer text is cut, shorter text is padded
        // with zeros, e.g. "123" on a 40-byte track gives 3 characters and 37 zeros.
        std::vector<std::uint8_t> characters(layout.trackBytes[i], 0);
        const std::string& text = tracks[i].characters;
        std::copy_n(text.begin(), std::min(text.size(), characters.size()), characters.begin());
        report.insert(report.end(), characters.begin(), characters.end());
    }
    return report;
}

}  // namespace zt::sim
