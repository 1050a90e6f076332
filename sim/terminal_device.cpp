/*
 * Simulates a device that only talks: every everyMs of virtual time another copy of the line, with
 * its number filled in, is appended to a pending buffer that DeviceSent hands out. Lines are
 * queued by the time DeviceSent is given, so lines due while nobody read pile up until the cap
 * drops the oldest bytes. NextOutputAt tells when the next byte is due.
 */
#include "sim/terminal_device.h"

#include <algorithm>
#include <cstdio>

#include "base/cp1251.h"

namespace zt::sim {
namespace {

constexpr std::string_view kNumberMark = "%n";
// Lines the device keeps ready when nobody reads them; older ones are lost.
constexpr std::size_t kMaxPending = 4096;

// The value of one hex digit in either case; -1 otherwise, which DecodeLine takes as a malformed
// escape.
int HexDigit(char c) {
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

}  // namespace

// An interval below 1 is raised to 1; with 0 the loop in QueueDueLines would never end.
TerminalDevice::TerminalDevice(std::string line, int everyMs)
    : line_(std::move(line)), everyMs_(std::max(everyMs, 1)) {}

// Plain text is gathered as UTF-8 and converted in pieces, flushed before each \xHH so the raw
// byte lands unconverted between them: "A\x80B" gives 'A', 0x80, 'B'. On false, line may already
// hold the part before the bad escape.
bool TerminalDevice::DecodeLine(const std::string& text, std::string& line) {
    std::string utf8;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\\') {
            utf8 += text[i];
            continue;
        }
        if (++i == text.size()) {
            return false;
        }
        switch (text[i]) {
            case 'r':
                utf8 += '\r';
                break;
            case 'n':
                utf8 += '\n';
                break;
            case 't':
                utf8 += '\t';
                break;
            case '\\':
                utf8 += '\\';
                break;
            case 'x': {
                // Both digits must be present; "\x4" at the end of the text fails.
                const int high = i + 1 < text.size() ? HexDigit(text[i + 1]) : -1;
                const int low = i + 2 < text.size() ? HexDigit(text[i + 2]) : -1;
                if (high < 0 || low < 0) {
                    return false;
                }
                // A raw byte goes out as it is, whatever the code page makes of it.
                line += Utf8ToCp1251(utf8);
                utf8.clear();
                line += static_cast<char>(high * 16 + low);
                i += 2;
                break;
            }
            default:
                return false;
        }
    }
    line += Utf8ToCp1251(utf8);
    return true;
}

void TerminalDevice::HostWrote(std::span<const std::uint8_t> /*bytes*/, std::int64_t /*nowMs*/) {}

std::string TerminalDevice::LineNumber(int number) const {
    char digits[16];
    std::snprintf(digits, sizeof digits, "%04d", number % 10000);
    return digits;
}

void TerminalDevice::QueueDueLines(std::int64_t nowMs) {
    // Line k, counting from 0, is due at k * everyMs: with everyMs 100 at time 250, lines due at
    // 0, 100 and 200 are queued and sent_ becomes 3.
    while (static_cast<std::int64_t>(sent_) * everyMs_ <= nowMs) {
        ++sent_;
        std::string line = line_;
        // The search resumes after the inserted number, and every %n in one line gets the same
        // number.
        for (std::size_t at = line.find(kNumberMark); at != std::string::npos;
             at = line.find(kNumberMark, at)) {
            const std::string number = LineNumber(sent_);
            line.replace(at, kNumberMark.size(), number);
            at += number.size();
        }
        pending_.insert(pending_.end(), line.begin(), line.end());
    }
    // Only the newest kMaxPending unread bytes are kept; older ones are skipped by moving
    // pendingAt_ forward rather than erased.
    if (pending_.size() - pendingAt_ > kMaxPending) {
        pendingAt_ = pending_.size() - kMaxPending;
    }
}

std::size_t TerminalDevice::DeviceSent(std::span<std::uint8_t> buffer, std::int64_t nowMs) {
    QueueDueLines(nowMs);
    const std::size_t count = std::min(buffer.size(), pending_.size() - pendingAt_);
    std::copy_n(pending_.begin() + static_cast<std::ptrdiff_t>(pendingAt_), count, buffer.begin());
    pendingAt_ += count;
    // Emptying the buffer once all is read keeps it from growing with every line ever sent.
    if (pendingAt_ == pending_.size()) {
        pending_.clear();
        pendingAt_ = 0;
    }
    return count;
}

std::int64_t TerminalDevice::NextOutputAt() const {
    // Bytes still waiting belong to the last line queued; the next line is due after it.
    const int line = pendingAt_ < pending_.size() ? sent_ - 1 : sent_;
    // With everyMs 100 and three lines queued, this is 200 while bytes of the third line remain
    // and 300 once they are read.
    return static_cast<std::int64_t>(line) * everyMs_;
}

}  // namespace zt::sim
