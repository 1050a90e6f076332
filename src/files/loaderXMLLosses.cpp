// What a project loses in an XML file: the parts the document has no element for, and the
// values of the common parts it has no attribute for, each named only when the project holds
// something there that differs from what a new part holds.

#include <algorithm>
#include <array>

#include "base/languages.h"
#include "files/loaderXMLParts.h"
#include "files/xmlText.h"
#include "files/xmlValues.h"
#include "model/KeyConsts.h"
#include "model/dataInterfaces.h"
#include "model/dataKYN.h"
#include "model/dataKeyMatrix.h"
#include "model/dataMSR.h"
#include "model/dataPWR.h"
#include "model/dataTouch.h"
#include "model/dataVFD.h"

namespace zt {
namespace {

// In the order the question lists them.
enum class Loss {
    RS485,
    Fingerprint,
    Touch,
    PowerModule,
    AccessLevels,
    LabelSettings,
    USBSettings,
    RS232Settings,
    PS2Values,
    CommandElements,
    AmbiguousKeys,
    Pauses,
    ControlCharacters,
    // Count is not a loss. It sizes kLossCount, found_ and lossTexts, so a new loss goes above it
    // and gets an add call in RegisterXMLLossTexts. The order here is the order in which Find
    // reports losses.
    Count
};

constexpr auto kLossCount = static_cast<std::size_t>(Loss::Count);
// The ids of the losses' texts, registered once at start-up.
std::array<int, kLossCount> lossTexts = [] {
    // Every id starts at -1. RegisterXMLLossTexts replaces each one, and Find hands
    // lossTexts[loss] to Text, so the texts have to be registered before XMLLosses reports
    // anything.
    std::array<int, kLossCount> ids{};
    ids.fill(-1);
    return ids;
}();

// Pauses the document carries, in tenths of a second.
constexpr std::int32_t kShortestPause = 1;
// A pause runs from 1 to 16 tenths, that is 0.1 s to 1.6 s. This is the range ReadSequence keeps
// (kMaxPause) and the range the Pauses text states, so the three change together.
constexpr std::int32_t kLongestPause = 16;

template <typename Part>
const Part* As(const TAbstractRootData& part) {
    // Gives null unless the part is of class Part or derives from it, so a derived part passes the
    // check written for its base.
    return dynamic_cast<const Part*>(&part);
}

// One finder serves one call. found_ starts all false, and each Check marks the losses it sees.
// Find then reports each marked loss once, however many parts share it.
class TLossFinder {
  public:
    std::vector<std::string> Find(const TAbstractRootDataList& data);

  private:
    // Noting a loss twice changes nothing, so callers need not test whether it is already noted.
    void Note(Loss loss) { found_[static_cast<std::size_t>(loss)] = true; }
    void Check(const TAbstractRootData& part);
    void CheckSequence(const TKeySequence& sequence);
    void CheckMatrix(const TKeyMatrixData& matrix);
    void CheckReader(const TMSRData& reader);
    template <typename User>
    void CheckUserModule(const TUserModuleData<User>& part, std::uint8_t newMode, Loss loss);

    // The empty braces start every flag at false.
    std::array<bool, kLossCount> found_{};
};

// Checks every part in list order, then turns the flags into texts in Loss order. For example, one
// matrix with a nonzero access level and a pause of 20 tenths gives two texts, access levels
// before pauses, because AccessLevels comes before Pauses. An empty list gives an empty vector.
std::vector<std::string> TLossFinder::Find(const TAbstractRootDataList& data) {
    for (std::size_t i = 0; i < data.Count(); ++i) {
        Check(data.GetItem(i));
    }
    std::vector<std::string> losses;
    for (std::size_t loss = 0; loss < kLossCount; ++loss) {
        if (found_[loss]) {
            losses.push_back(Text(lossTexts[loss]));
        }
    }
    return losses;
}

// Each part is compared with a newly built part of its own class, field by field, over the fields
// the writer has no attribute for. A project still at its defaults therefore loses nothing. The
// chain takes the first class the part casts to. Fonts and saver pictures are not checked here.
void TLossFinder::Check(const TAbstractRootData& part) {
    if (const auto* rs485 = As<TRS485_Interface_Data>(part)) {
        const TRS485_Interface_Data fresh;
        if (rs485->Address != fresh.Address || rs485->DefaultAddress != fresh.DefaultAddress ||
            rs485->LedBlinkPeriod != fresh.LedBlinkPeriod ||
            rs485->RepeatRate != fresh.RepeatRate || rs485->RepeatDelay != fresh.RepeatDelay ||
            rs485->LayerCount != fresh.LayerCount) {
            Note(Loss::RS485);
        }
    } else if (const auto* fingerprint = As<TKYNData>(part)) {
        // The fingerprint module's mode is measured against the mode a new TKYNData has, the same
        // way every user module is. Its SecurityLevel is compared on its own below.
        CheckUserModule(*fingerprint, TKYNData().Mode, Loss::Fingerprint);
        if (fingerprint->SecurityLevel != TKYNData().SecurityLevel) {
            Note(Loss::Fingerprint);
        }
    } else if (const auto* touch = As<TTouchData>(part)) {
        CheckUserModule(*touch, TTouchData().Mode, Loss::Touch);
    } else if (const auto* power = As<TPWRData>(part)) {
        // WriteXMLDocument has no element for the power module, so any of these fields away from
        // its default is a loss.
        const TPWRData fresh;
        if (power->LocalControl != fresh.LocalControl || power->KeyClick != fresh.KeyClick ||
            power->RestoreOnPowerFail != fresh.RestoreOnPowerFail ||
            power->SoftSwitching != fresh.SoftSwitching ||
            power->SoftSwitchDelay != fresh.SoftSwitchDelay ||
            power->AccessCode != fresh.AccessCode) {
            Note(Loss::PowerModule);
        }
    } else if (As<TPWREmptyData>(part) != nullptr) {
        // The power module of a modular keyboard: the document has no module for it.
        Note(Loss::PowerModule);
    } else if (const auto* usb = As<TUSB_Interface_Data>(part)) {
        // WriteUSB writes only LAYER_COUNT, so the USB autorepeat and Mode are compared here.
        const TUSB_Interface_Data fresh;
        if (usb->RepeatRate != fresh.RepeatRate || usb->RepeatDelay != fresh.RepeatDelay ||
            usb->Mode != fresh.Mode) {
            Note(Loss::USBSettings);
        }
    } else if (const auto* rs232 = As<TRS232_Interface_Data>(part)) {
        // WriteRS232 writes the layer count, baud rate and parity, which leaves only the
        // autorepeat to compare.
        const TRS232_Interface_Data fresh;
        if (rs232->RepeatRate != fresh.RepeatRate || rs232->RepeatDelay != fresh.RepeatDelay) {
            Note(Loss::RS232Settings);
        }
    } else if (const auto* ps2 = As<TPS2_Interface_Data>(part)) {
        // WritePS2 writes none of the three reserved values, so any of them that differs from a
        // new part's is lost.
        const TPS2_Interface_Data fresh;
        if (ps2->Reserved1 != fresh.Reserved1 || ps2->Reserved2 != fresh.Reserved2 ||
            ps2->Reserved3 != fresh.Reserved3) {
            Note(Loss::PS2Values);
        }
    } else if (const auto* matrix = As<TKeyMatrixData>(part)) {
        CheckMatrix(*matrix);
    } else if (const auto* reader = As<TMSRData>(part)) {
        CheckReader(*reader);
    } else if (const auto* display = As<TVFDData>(part)) {
        // Both display lines go through xml::CarriesAll. A line it rejects is reported under the
        // control characters text.
        if (!xml::CarriesAll(display->Line1) || !xml::CarriesAll(display->Line2)) {
            Note(Loss::ControlCharacters);
        }
    }
}

// newMode comes from the caller, because each module class builds its own default Mode.
template <typename User>
void TLossFinder::CheckUserModule(const TUserModuleData<User>& part, std::uint8_t newMode,
                                  Loss loss) {
    // Any user at all, a mode other than a new module's, or a nonempty unrecognised macro marks
    // the module as lost.
    if (part.Users.Count() > 0 || part.Mode != newMode || !part.UnrecognisedUserMacro.IsEmpty()) {
        Note(loss);
    }
}

// Elements the document has no element for, or that its reader would drop.
void TLossFinder::CheckSequence(const TKeySequence& sequence) {
    // Every element is checked, and several of them may note the same loss.
    for (const TKeySeqElement& element : sequence) {
        switch (element.Kind) {
            // WriteSequence writes no element for these two kinds.
            case ElementKind::DeviceCommand:
            case ElementKind::Set1Code:
                Note(Loss::CommandElements);
                break;
            case ElementKind::Pause:
                // Only values from 1 to 16 survive reading. A pause of 0 or 20 tenths is noted,
                // and one of 16 is not.
                if (element.Value < kShortestPause || element.Value > kLongestPause) {
                    Note(Loss::Pauses);
                }
                break;
            case ElementKind::KeyDown:
            case ElementKind::KeyUp:
            case ElementKind::Click:
                // The document names keys; a key whose name the key meant by it has too
                // comes back as that key.
                if (IsKeyNumber(element.Value) &&
                    xml::KeyOfName(xml::KeyNameText(element.Value)) != element.Value) {
                    Note(Loss::AmbiguousKeys);
                }
                break;
            default:
                break;
        }
    }
}

// Label settings have no attribute in the document. Keys that are not Used are skipped, because
// WriteKeyMatrix writes only used keys.
void TLossFinder::CheckMatrix(const TKeyMatrixData& matrix) {
    const TKeyMatrixData fresh;
    if (matrix.LabelRadius != fresh.LabelRadius || matrix.LabelScale != fresh.LabelScale ||
        matrix.LabelThickness != fresh.LabelThickness ||
        matrix.LabelReserved != fresh.LabelReserved) {
        Note(Loss::LabelSettings);
    }
    for (std::size_t index = 0; index < matrix.KeyCount(); ++index) {
        const TContainerAbstractKey& key = *matrix.GetKey(index);
        if (!key.Used) {
            continue;
        }
        if (!xml::CarriesAll(key.Caption)) {
            Note(Loss::ControlCharacters);
        }
        for (const TKeyLayer& layer : key.Layers) {
            // WriteLayer writes no access level, so any nonzero level in any layer of any used key
            // is a loss.
            if (layer.AccessLevel != 0) {
                Note(Loss::AccessLevels);
            }
            // Both sequences are checked, matching the ONDOWN and ONUP elements WriteLayer writes.
            CheckSequence(layer.Down);
            CheckSequence(layer.Up);
        }
    }
}

void TLossFinder::CheckReader(const TMSRData& reader) {
    // The same record count WriteReader uses, so only sequences that reach the document are
    // checked: all kTrackCount records for an advanced reader, kOnFailRecord records otherwise.
    const std::size_t records =
        As<TAdvancedMSRData>(reader) != nullptr ? TMSRData::kTrackCount : TMSRData::kOnFailRecord;
    for (std::size_t record = 0; record < records; ++record) {
        CheckSequence(reader.Tracks[record].Header);
        CheckSequence(reader.Tracks[record].Terminator);
    }
}

}  // namespace

// Registers an English and a Russian text for each loss and keeps each id at that loss's index.
// Every Loss before Count has a call here.
void RegisterXMLLossTexts() {
    const auto add = [](Loss loss, const char* english, const char* russian) {
        lossTexts[static_cast<std::size_t>(loss)] = RegisterText(english, russian);
    };
    add(Loss::RS485, "RS485 interface settings (bus address, LED blinking, autorepeat)",
        "настройки интерфейса RS485 (адрес на шине, мигание светодиодов, автоповтор)");
    add(Loss::Fingerprint, "the fingerprint module's settings and users",
        "настройки и пользователи модуля отпечатков пальцев");
    add(Loss::Touch, "the Touch memory reader's settings and users",
        "настройки и пользователи считывателя Touch Memory");
    add(Loss::PowerModule, "the power module and its settings", "модуль питания и его настройки");
    add(Loss::AccessLevels, "access levels of key layers", "уровни доступа слоев клавиш");
    add(Loss::LabelSettings, "label settings of protected keys",
        "параметры надписей защищенных клавиш");
    add(Loss::USBSettings, "USB autorepeat settings and the reader's mode",
        "настройки автоповтора USB и режим считывателя");
    add(Loss::RS232Settings, "RS232 autorepeat settings", "настройки автоповтора RS232");
    add(Loss::PS2Values, "further PS/2 interface values kept for the device",
        "прочие значения интерфейса PS/2, хранимые для устройства");
    add(Loss::CommandElements, "device commands and set 1 scan codes in macros",
        "команды устройства и скан-коды набора 1 в макросах");
    add(Loss::AmbiguousKeys, "keys in macros that share their name with another key",
        "клавиши в макросах, имя которых совпадает с именем другой клавиши");
    add(Loss::Pauses, "pauses shorter than 0.1 s or longer than 1.6 s",
        "паузы короче 0,1 с или длиннее 1,6 с");
    add(Loss::ControlCharacters, "control characters in key captions and display lines",
        "управляющие символы в подписях клавиш и строках дисплея");
}

// A new finder for each call, so flags from an earlier call never carry over.
std::vector<std::string> XMLLosses(const TAbstractRootDataList& data) {
    return TLossFinder().Find(data);
}

}  // namespace zt
