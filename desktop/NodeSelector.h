#pragma once
// `tap-node` selectors: texture=NAME, text=TEXT, tag=N, combinable ("text=Play again tag=3").
#include <optional>
#include <string>

#include "engine/Node.h"

struct NodeSelector {
    std::optional<std::string> texture, text;
    std::optional<int> tag;
    bool matches(const engine::Node& n) const;
};

/// Parses a selector; an error message when it is malformed.
std::optional<NodeSelector> parseSelector(const std::string& text, std::string& error);

/// The top-most visible node under `root` that matches (visible: it and all its ancestors).
engine::Node* findTopMost(engine::Node* root, const NodeSelector& selector);
