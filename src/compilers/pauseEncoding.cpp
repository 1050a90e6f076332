#include "compilers/pauseEncoding.h"

#include <algorithm>

#include "compilers/abstractcompiler.h"

namespace zt {

void AppendPause(std::vector<std::uint8_t>& out, std::int32_t tenths, const TPauseForm& form) {
    if (tenths < 0) {
        return;
    }
    // A command is two bytes: one more command than a part holds already overflows it.
    constexpr auto kMostCommands = static_cast<std::int32_t>(kMaxEncodedLength / 2 + 1);
    std::int32_t rest = std::min(tenths, kMostCommands * form.MaxTenths);
    while (rest > form.MaxTenths) {
        out.push_back(form.Prefix);
        out.push_back(static_cast<std::uint8_t>(form.Command + form.MaxTenths));
        rest -= form.MaxTenths;
    }
    out.push_back(form.Prefix);
    out.push_back(static_cast<std::uint8_t>(form.Command + rest));
}

}  // namespace zt
