#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "base/sharedstrings.h"
#include "model/datatemplate.h"

namespace zt {

// The shapes of the catalogue's table (catalogue_table.h): plain constant data, read once at
// start-up when the rows are created.

// The interface a model is reached over.
enum class TLinkKind : std::uint8_t { Ps2, Usb, Rs232, Rs485 };

// The content managers a row can name; the detect rows name none.
enum class TContentManagerKind : std::uint8_t {
    None,
    VantKeys,
    ZeptKeys,
    ZeptTouchKeys,
    UsbKeys,
    Ascii
};

// A caption as the table gives it: empty, a literal shown in both languages, a text that the
// catalogue registers in both languages, or one of the shared texts.
struct TCaptionText {
    enum class Kind : std::uint8_t { None, Literal, Translated, SharedText };

    Kind kind = Kind::None;
    std::string_view english;
    std::string_view russian;
    Shared shared = Shared::Count;
};

constexpr TCaptionText LiteralCaption(std::string_view text) {
    return {TCaptionText::Kind::Literal, text, text};
}
constexpr TCaptionText TranslatedCaption(std::string_view english, std::string_view russian) {
    return {TCaptionText::Kind::Translated, english, russian};
}
constexpr TCaptionText SharedCaption(Shared text) {
    return {TCaptionText::Kind::SharedText, {}, {}, text};
}

// What every model row of one family row base binds (or of one row class that has no base):
// the singletons that serve it, found by their names once the program has started, and the
// captions of the new-project tree that its rows share.
struct TFamilyBinding {
    std::string_view name;  // the family row base, or the row class without one
    std::int32_t family;
    TLinkKind link;
    std::string_view protocolLayer;       // the layer's name ("[PR]ZEPT PS/2"); empty: none
    std::string_view communicationLayer;  // the layer's class name; empty: none
    TContentManagerKind contentManager;
    std::string_view testDialog;    // the test's class name; empty: the model has no test
    std::string_view projectClass;  // the class that builds the project window; empty: none
    int feature;                    // the HasFeature kind the rows answer true for; 0: none
    TCaptionText familyCaption;
    TCaptionText groupCaption;
};

// The keys of a keyboard row: what the project picks its key matrix by, and, with the name
// of its line, what its model caption is composed of.
struct TKeyboardKeys {
    int count = 0;
    bool isProtected = false;
    // "[<name>] keyboard, <count> keys"; empty: the row's caption is given as it stands.
    std::string_view captionName;
};

// What a row of a modular keyboard adds: the family the module pick dialog offers and the
// kind of the keyboard (1 PS/2, 2 RS232, 3 USB, 4 PS/2 with fingerprint module, 5 RS232 with
// power module).
struct TModularKind {
    std::string_view moduleFamily;
    std::int32_t moduleKind = 0;
};

enum class TRowKind : std::uint8_t {
    Model,    // a device model
    Modular,  // a ZEPT modular keyboard model
    Alias,    // redirects lookups to (aliasFamily, aliasModel)
    Detect,   // "Detect connected device" over the binding's link
};

// One row of the catalogue.
struct TRowSpec {
    TRowKind kind;
    std::string_view className;
    const TFamilyBinding* binding;
    std::int32_t model;
    RootDataListClass dataClass = nullptr;
    TKeyboardKeys keys{};
    TCaptionText modelCaption{};  // rows whose caption is not composed from their keys
    std::int32_t memorySizeOverride = 0;
    bool withoutFamilyCaption = false;  // kept out of the new-project tree
    std::int32_t aliasFamily = 0;
    std::int32_t aliasModel = 0;
    TModularKind modular{};
    // A row whose content manager is not its family's.
    std::optional<TContentManagerKind> contentManager{};
};

}  // namespace zt
