/*
 * Turns selector text into optional criteria and finds the visible node, last in draw order, that
 * meets all of them. parseSelector fills the criteria, and findTopMost walks the tree, asking
 * matches about each visible node it reaches.
 */
#include "desktop/NodeSelector.h"

#include <charconv>
#include <regex>
#include <vector>

// An unset criterion accepts every node; parseSelector refuses text without a key, so it never
// returns a selector that matches everything.
bool NodeSelector::matches(const engine::Node& n) const {
    return (!texture || n.dumpTexture() == *texture) && (!text || n.dumpText() == *text) &&
           (!tag || n.tag() == *tag);
}

std::optional<NodeSelector> parseSelector(const std::string& text, std::string& error) {
    // A key counts only at the start or after whitespace: "text=Play again tag=3" splits into
    // "Play again" and 3, while "text=a-tag=3" stays one value.
    static const std::regex keyRe(R"((^|\s)(texture|text|tag)=)");
    std::vector<std::smatch> keys;
    for (auto it = std::sregex_iterator(text.begin(), text.end(), keyRe); it != std::sregex_iterator(); ++it)
        keys.push_back(*it);
    if (keys.empty()) {
        error = "a selector is texture=NAME, text=TEXT or tag=N";
        return std::nullopt;
    }
    if (keys.front().position(0) > 0 && text.find_first_not_of(" \t") < size_t(keys.front().position(0))) {
        error = "unexpected '" + text.substr(0, size_t(keys.front().position(0))) + "' in the selector";
        return std::nullopt;
    }
    NodeSelector s;
    for (size_t i = 0; i < keys.size(); ++i) {
        const size_t from = size_t(keys[i].position(0) + keys[i].length(0));
        const size_t to = i + 1 < keys.size() ? size_t(keys[i + 1].position(0)) : text.size();
        std::string value = text.substr(from, to - from);
        while (!value.empty() && (value.back() == ' ' || value.back() == '\t')) value.pop_back();
        // Quotes come off after the trailing blanks are trimmed, so blanks inside the quotes
        // survive.
        if (value.size() >= 2 && value.front() == '"' && value.back() == '"') value = value.substr(1, value.size() - 2);
        const std::string key = keys[i][2];
        if (key == "tag") {
            int v = 0;
            auto r = std::from_chars(value.data(), value.data() + value.size(), v);
            if (r.ec != std::errc() || r.ptr != value.data() + value.size()) {
                error = "tag wants a whole number, not '" + value + "'";
                return std::nullopt;
            }
            // A repeated key overwrites the earlier value, for texture and text too.
            s.tag = v;
        } else {
            (key == "texture" ? s.texture : s.text) = value;
        }
    }
    return s;
}

namespace {
// Walks in draw order, so the last match is the top-most one.
void walk(engine::Node* n, const NodeSelector& s, engine::Node*& found) {
    if (!n->isVisible()) return;
    const auto& kids = n->children();
    size_t i = 0;
    // Children with negative z are drawn behind their parent, so they are visited before it. The
    // loop stops at the first z of 0 or more, which relies on the children being sorted by z.
    for (; i < kids.size() && kids[i]->zOrder() < 0; ++i) walk(kids[i].get(), s, found);
    if (s.matches(*n)) found = n;
    for (; i < kids.size(); ++i) walk(kids[i].get(), s, found);
}
}  // namespace

engine::Node* findTopMost(engine::Node* root, const NodeSelector& selector) {
    engine::Node* found = nullptr;
    if (root) walk(root, selector, found);
    return found;
}
