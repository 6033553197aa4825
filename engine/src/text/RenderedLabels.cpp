#include "text/RenderedLabels.h"

namespace engine {

namespace {
size_t bytesOf(const RenderedLabel& l) {
    return l.texture ? size_t(l.texture->width()) * size_t(l.texture->height()) * 4 : 0;
}
}  // namespace

RenderedLabel RenderedLabels::get(const std::string& key, const std::function<Image()>& render) {
    if (auto it = entries_.find(key); it != entries_.end()) {
        ages_.splice(ages_.begin(), ages_, it->second.age);
        return it->second.label;
    }
    Image img = render();
    RenderedLabel label;
    label.size = {float(img.width), float(img.height)};
    if (img.width > 0 && img.height > 0)
        label.texture = std::make_shared<Texture>("<label>", img.width, img.height, std::move(img.rgba));
    const size_t bytes = bytesOf(label);
    // A picture that would take over half the budget is not kept: it would push out every
    // other label (a scene's long text would cost the menu its labels on the way back).
    if (bytes > budgetBytes_ / 2) return label;
    while (bytes_ + bytes > budgetBytes_ && !ages_.empty()) {
        auto oldest = entries_.find(ages_.back());
        bytes_ -= bytesOf(oldest->second.label);
        entries_.erase(oldest);
        ages_.pop_back();
    }
    ages_.push_front(key);
    entries_[key] = {label, ages_.begin()};
    bytes_ += bytes;
    return label;
}

RenderedLabels& renderedLabels() {
    static RenderedLabels labels(size_t(2) << 20);
    return labels;
}

}  // namespace engine
