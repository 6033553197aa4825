#pragma once
#include <memory>

#include "engine/Node.h"

namespace engine {

/// A plain container with a content size (list items, dialogs).
class Layout : public Node {
public:
    static std::unique_ptr<Layout> create() { return std::make_unique<Layout>(); }
    const char* typeName() const override { return "Layout"; }
};

}  // namespace engine
