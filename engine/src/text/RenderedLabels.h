#pragma once
// Rendered label pictures by everything that shapes them (font file, size, text, colour, box,
// alignment), so labels that show the same text alike, or a label that shows a text again,
// share one texture instead of laying it out and rasterising it anew. The least recently used
// go once the pictures kept pass a small budget. Main thread only.
#include <cstddef>
#include <functional>
#include <list>
#include <string>
#include <unordered_map>

#include "engine/Texture.h"
#include "text/TextLayout.h"

namespace engine {

struct RenderedLabel {
    TexturePtr texture;  ///< null when nothing is drawn (empty text)
    Size size;           ///< the label's content size
};

class RenderedLabels {
public:
    explicit RenderedLabels(size_t budgetBytes) : budgetBytes_(budgetBytes) {}
    /// The picture under `key`, made by `render` when it is not kept.
    RenderedLabel get(const std::string& key, const std::function<Image()>& render);

private:
    struct Entry {
        RenderedLabel label;
        std::list<std::string>::iterator age;
    };
    size_t budgetBytes_, bytes_ = 0;
    std::unordered_map<std::string, Entry> entries_;
    std::list<std::string> ages_;  // most recently used first
};

/// The one cache the labels of this process share.
RenderedLabels& renderedLabels();

}  // namespace engine
