#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "comm/dc_template.h"

namespace zt {

// The program's communication layers, each created once at start-up by its family's unit and
// registered under its class name ("TVant2_USB_CommunicationLayer"). The catalogue rows find
// the layer that serves them by that name, so a family whose layers are not built has rows
// that find none. Owns the layers; keeps registration order; a lookup takes the first match.
class TCommunicationLayerList {
  public:
    TCommunicationLayerList() = default;
    TCommunicationLayerList(const TCommunicationLayerList&) = delete;
    TCommunicationLayerList& operator=(const TCommunicationLayerList&) = delete;

    // Takes ownership and returns the layer.
    template <typename Layer>
    Layer& Add(std::string className, std::unique_ptr<Layer> layer) {
        Layer& added = *layer;
        layers_.emplace_back(std::move(className), std::move(layer));
        return added;
    }
    // The first layer registered under that class name, or none.
    TAbstractCommunicationLayer* Find(std::string_view className) const;
    std::size_t Count() const { return layers_.size(); }

  private:
    std::vector<std::pair<std::string, std::unique_ptr<TAbstractCommunicationLayer>>> layers_;
};

}  // namespace zt
