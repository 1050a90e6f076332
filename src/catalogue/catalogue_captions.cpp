/*
 * Turns the table's captions into text in the language of the run. It composes keyboard captions
 * in English and Russian and puts the link's name into the detect rows' sentence. A cache
 * registers each translated pair once and reads it back by its id. Of with two texts is the only
 * path by which a translated caption reaches the string table, and the other methods build their
 * pair and go through it, so a pair that many rows ask for is registered once.
 */
#include "catalogue/catalogue_captions.h"

#include "base/languages.h"

namespace zt {
namespace {

// Russian counts keys in the genitive plural except after 2, 3 and 4 (but not 12 to 14).
std::string_view RussianKeysWord(int keys) {
    // Both remainders decide the form. For 22, last is 2 and lastTwo is 22, giving "клавиши". For
    // 12, last is 2 but lastTwo is 12, so the first test fails and the count falls through to
    // "клавиш".
    const int lastTwo = keys % 100;
    const int last = keys % 10;
    if (last >= 2 && last <= 4 && (lastTwo < 12 || lastTwo > 14)) {
        return "клавиши";
    }
    // A count ending in 1 also takes the singular, except 11: 21 gives "клавиша" and 11 gives
    // "клавиш". A negative count leaves negative remainders and always reaches the plural.
    if (last == 1 && lastTwo != 11) {
        return "клавиша";
    }
    return "клавиш";
}

constexpr std::string_view kLinkNamePlaceholder = "%s";

}  // namespace

std::string KeyboardCaptionEnglish(std::string_view name, int keys, bool isProtected) {
    return "[" + std::string(name) + (isProtected ? "] protected keyboard, " : "] keyboard, ") +
           std::to_string(keys) + " keys";
}

std::string KeyboardCaptionRussian(std::string_view name, int keys, bool isProtected) {
    return "Клавиатура " + std::string(name) + ", " + std::to_string(keys) +
           (isProtected ? " защищенных " : " ") + std::string(RussianKeysWord(keys));
}

std::string TCaptionTexts::Of(std::string_view english, std::string_view russian) {
    // The pair of texts is the key, so repeated requests reuse the id that RegisterText returned
    // the first time. A new entry holds 0 only until the next line fills it in.
    auto [entry, added] = ids_.try_emplace({std::string(english), std::string(russian)}, 0);
    if (added) {
        entry->second = RegisterText(entry->first.first, entry->first.second);
    }
    return Text(entry->second);
}

std::string TCaptionTexts::Of(const TCaptionText& caption) {
    switch (caption.kind) {
        case TCaptionText::Kind::None:
            return {};
        case TCaptionText::Kind::Literal:
            return std::string(caption.english);
        case TCaptionText::Kind::Translated:
            return Of(caption.english, caption.russian);
        case TCaptionText::Kind::SharedText:
            return SharedText(caption.shared);
    }
    return {};
}

std::string TCaptionTexts::ModelCaptionOf(const TRowSpec& row) {
    if (row.keys.captionName.empty()) {
        return Of(row.modelCaption);
    }
    return Of(KeyboardCaptionEnglish(row.keys.captionName, row.keys.count, row.keys.isProtected),
              KeyboardCaptionRussian(row.keys.captionName, row.keys.count, row.keys.isProtected));
}

std::string TCaptionTexts::DetectCaptionOf(std::string_view linkName) {
    std::string caption = Of("Device with %s interface", "Устройство с %s интерфейсом");
    // Only the first placeholder is replaced. If the sentence read back has none, it is returned
    // without the link's name.
    const std::size_t at = caption.find(kLinkNamePlaceholder);
    if (at != std::string::npos) {
        caption.replace(at, kLinkNamePlaceholder.size(), linkName);
    }
    return caption;
}

}  // namespace zt
