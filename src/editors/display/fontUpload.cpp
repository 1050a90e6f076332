/*
 * Loads a font text file into a display's Katakana and Slavonic tables. LoadFontTables reads the
 * file, which ReadFile caps one byte past kMaxFileBytes, and TablesOf turns it into table bytes
 * through ReadFontText before any device is searched. FindAndWrite then picks the link layer and
 * display models for the link and lets the user choose a display. WriteToDisplay holds the
 * interface busy and opens the protocol, and WriteTables asks the table address, writes the bytes
 * and reads them back to compare. Each failure code travels up unchanged to LoadFontTables, which
 * shows it.
 */
#include "editors/display/fontUpload.h"

#include <QFile>
#include <algorithm>
#include <array>
#include <optional>
#include <vector>

#include "base/errorbox.h"
#include "base/errorcodes.h"
#include "base/sharedstrings.h"
#include "base/ui_services.h"
#include "comm/comm_manager.h"
#include "comm/device_busy.h"
#include "comm/deviceinfo.h"
#include "comm/display/display_commands.h"
#include "comm/display/display_exchange.h"
#include "comm/display/display_search.h"
#include "comm/pl_template.h"
#include "core/project/project_dialogs.h"
#include "editors/display/fontText.h"

namespace zt {
namespace {

// A font text file holds at most 256 lines; one of this size is none, whatever its lines.
constexpr qint64 kMaxFileBytes = 1 << 20;

// The file's bytes; a result code when it cannot be read.
int ReadFile(const std::string& path, QByteArray& contents) {
    QFile file(QString::fromStdString(path));
    if (!file.open(QIODevice::ReadOnly)) {
        return rc::kFileOpen;
    }
    // Reading one byte past the limit lets TablesOf tell a file of exactly kMaxFileBytes from a
    // larger one without reading all of a large file: a bigger file yields kMaxFileBytes + 1 bytes
    // here.
    contents = file.read(kMaxFileBytes + 1);
    // A read error after a successful open is reported as rc::kFileRead, and whatever was read is
    // then not used.
    if (file.error() != QFileDevice::NoError) {
        return rc::kFileRead;
    }
    return rc::kOk;
}

std::optional<std::vector<std::uint8_t>> TablesOf(const QByteArray& contents) {
    // More bytes than the limit can only come from a longer file, which is refused before any
    // parsing.
    if (contents.size() > kMaxFileBytes) {
        return std::nullopt;
    }
    // The span borrows the QByteArray's storage, which outlives the ReadFontText call.
    const auto* bytes = reinterpret_cast<const std::uint8_t*>(contents.constData());
    return ReadFontText(std::span(bytes, static_cast<std::size_t>(contents.size())));
}

// The wait cursor while the display is busy with the tables, taken down on every path.
class WaitCursor {
  public:
    // Shown on construction and hidden on destruction; copying is deleted so one cursor is never
    // hidden twice.
    explicit WaitCursor(UiServices& ui) : ui_(ui) { ui_.ShowWaitCursor(); }
    ~WaitCursor() { ui_.HideWaitCursor(); }
    WaitCursor(const WaitCursor&) = delete;
    WaitCursor& operator=(const WaitCursor&) = delete;

  private:
    UiServices& ui_;
};

// Over the open protocol: where the tables are, then the bytes written there and read back.
int WriteTables(const TFontUploadServices& services, TAbstractProtocolLayer& protocol,
                const std::vector<std::uint8_t>& tables) {
    TDisplayExchange exchange(protocol.TransportLayer, services.clock, services.pump);
    std::array<std::uint8_t, display::kAddressSize> answer{};
    // The request is empty; the display's answer fills the address buffer.
    const int asked = exchange.Ask(display::kFontTablesAddress, {}, answer);
    if (asked != rc::kOk) {
        return asked;
    }
    exchange.Pause(display::kStoreWaitMs);
    // Only the first two answer bytes are used, low byte first: an answer beginning 0x34, 0x12
    // gives the address 0x1234.
    const auto address = static_cast<std::uint32_t>(answer[0] | (answer[1] << 8));
    const int written = protocol.WriteMemory(address, tables);
    if (written != rc::kOk) {
        return written;
    }
    // A display that refused a block answers the write all the same: only reading the
    // tables back tells that they hold the file.
    std::vector<std::uint8_t> stored(tables.size());
    // The read-back buffer has the length of the tables, so it covers exactly what was written.
    const int read = protocol.ReadMemory(address, stored);
    if (read != rc::kOk) {
        return read;
    }
    // A read-back that differs in any byte is rc::kVerifyFailed.
    return stored == tables ? rc::kOk : rc::kVerifyFailed;
}

int WriteToDisplay(const TFontUploadServices& services, const TDeviceInfo& display,
                   const std::vector<std::uint8_t>& tables) {
    // A busy interface ends the upload with rc::kInterfaceInUse before the display is touched.
    const BusyGuard guard(services.comm.Busy());
    if (!guard.Acquired()) {
        return rc::kInterfaceInUse;
    }
    TAbstractProtocolLayer* protocol = display.ProtocolLayer;
    // Both the protocol layer and its placement are needed to open the display; lacking either is
    // rc::kNoTransport.
    if (protocol == nullptr || !display.Placement) {
        return rc::kNoTransport;
    }
    // From here to every return, including a failed open, the wait cursor is shown.
    const WaitCursor waiting(services.ui);
    const int opened = protocol->Open(*display.Placement);
    if (opened != rc::kOk) {
        return opened;
    }
    const int result = WriteTables(services, *protocol, tables);
    // Close runs after a successful open even when writing failed; its code is returned only when
    // the write succeeded, so the first failure is the one reported.
    const int closed = protocol->Close();
    return result != rc::kOk ? result : closed;
}

int FindAndWrite(const TFontUploadServices& services, TFontUploadLink link,
                 const std::vector<std::uint8_t>& tables) {
    // The link chooses both the protocol searched and the display models accepted.
    const bool usb = link == TFontUploadLink::Usb;
    TAbstractLinkLayer* searched =
        DisplayLinkOf(services.comm, usb ? kUsbDisplayProtocol : kRs232DisplayProtocol);
    if (searched == nullptr) {
        return rc::kDeviceNotFound;
    }
    // Both USB displays carry the tables, the virtual COM port one as well.
    static constexpr std::array<std::int32_t, 1> kRs232Models{display_models::kRs232};
    static constexpr std::array<std::int32_t, 2> kUsbModels{display_models::kUsb,
                                                            display_models::kUsbVirtualCom};
    TDeviceInfoList displays;
    // FindDisplays fills displays with the accepted models found on the searched link, told apart
    // by the catalogue rows.
    const int found = FindDisplays(services.comm, services.rows, *searched,
                                   usb ? std::span<const std::int32_t>(kUsbModels)
                                       : std::span<const std::int32_t>(kRs232Models),
                                   displays);
    if (found != rc::kOk) {
        return found;
    }
    // A null choice is reported as rc::kDeviceNotFound, like a link that could not be found.
    const TDeviceInfo* chosen = SelectDevice(services.dialogs, displays);
    if (chosen == nullptr) {
        return rc::kDeviceNotFound;
    }
    return WriteToDisplay(services, *chosen, tables);
}

}  // namespace

// The whole file is read and checked before any search, so a file that is not a font text file
// sends nothing. Its refusal shows the shared load-file error, not a result-code message, and
// returns rc::kFileFormat; every other failure shows its code.
int LoadFontTables(const TFontUploadServices& services, TFontUploadLink link,
                   const std::string& path) {
    QByteArray contents;
    const int read = ReadFile(path, contents);
    if (read != rc::kOk) {
        ShowErrorMessage(services.ui, read);
        return read;
    }
    const std::optional<std::vector<std::uint8_t>> tables = TablesOf(contents);
    if (!tables) {
        services.ui.ShowMessage(SharedText(Shared::ErrorTitle), SharedText(Shared::LoadFileError),
                                MessageIcon::Error, MessageButtons::Ok);
        return rc::kFileFormat;
    }
    const int result = FindAndWrite(services, link, *tables);
    if (result != rc::kOk) {
        ShowErrorMessage(services.ui, result);
        return result;
    }
    services.ui.ShowMessage(SharedText(Shared::LoadKatakanaSlavonic), SharedText(Shared::AllDone),
                            MessageIcon::Information, MessageButtons::Ok);
    return rc::kOk;
}

}  // namespace zt
