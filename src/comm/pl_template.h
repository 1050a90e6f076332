#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "comm/owning_list.h"
#include "comm/tl_template.h"

namespace zt {

class TAbstractDevicePlacement;
class TAbstractLinkLayer;
class TDeviceInfo;
class TDeviceInfoList;
class TProjectRegistry;

// One device command set over one transport: identify a device, enter and leave
// programming mode, read and write device memory, control commands and a raw pass-through.
// Every operation answers a result code.
class TAbstractProtocolLayer {
  public:
    // name begins with "[PR]"; transport and link are bound for good (not owned).
    TAbstractProtocolLayer(std::string name, TAbstractTransportLayer* transport,
                           TAbstractLinkLayer* link);
    virtual ~TAbstractProtocolLayer();
    TAbstractProtocolLayer(const TAbstractProtocolLayer&) = delete;
    TAbstractProtocolLayer& operator=(const TAbstractProtocolLayer&) = delete;

    const std::string Name;
    TAbstractTransportLayer* const TransportLayer;
    TAbstractLinkLayer* const LinkLayer;

    // Identifies the device at the open placement and appends a new record for it to the
    // list; 0 when a device was added.
    virtual int Detect(TDeviceInfoList& devices, const TAbstractDevicePlacement& placement) = 0;
    virtual int Open(const TAbstractDevicePlacement& placement) = 0;
    virtual int Close() = 0;
    virtual int WriteMemory(std::uint32_t address, std::span<const std::uint8_t> data) = 0;
    virtual int ReadMemory(std::uint32_t address, std::span<std::uint8_t> data) = 0;
    virtual int EnterProgramming() = 0;
    virtual int LeaveProgramming() = 0;
    // argument: one byte or a buffer, as the kind says.
    virtual int Control(int kind, std::span<std::uint8_t> argument) = 0;
    // One command through the transport, as TAbstractTransportLayer::Transact.
    virtual int RawTransact(std::uint8_t& command, TransportBuffer& buffer,
                            std::size_t& length) = 0;
    // One command through the bound transport in a single attempt (3002 without one): a
    // device test that polls learns of a silent device after one time-out instead of three.
    int RawTransactOnce(std::uint8_t& command, TransportBuffer& buffer, std::size_t& length);

    // The catalogue whose rows may replace the memory size a detected device reports (not
    // owned; none until start-up hands it over, and then no size is replaced).
    void UseCatalogue(const TProjectRegistry* catalogue) { catalogue_ = catalogue; }

  protected:
    // When the catalogue row of the device (found by this layer and the device's type id)
    // carries a memory-size override, the override replaces the size the device reported.
    void ApplyMemorySizeOverride(TDeviceInfo& device) const;

  private:
    const TProjectRegistry* catalogue_ = nullptr;
};

// The protocol layers in registration order: the order in which a search asks them.
class TProtocolLayerList final : public OwningList<TAbstractProtocolLayer> {
  public:
    // The first layer whose name equals the text exactly; nullptr when none has it.
    TAbstractProtocolLayer* FindByName(std::string_view name) const;
};

}  // namespace zt
