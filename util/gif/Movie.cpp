#include "util/gif/Movie.h"

const Movie::Info& Movie::info() {
    if (m_info.duration == -1 && !onGetInfo(&m_info)) m_info = Info{0, 0, 0, false};
    return m_info;
}

int64_t Movie::duration() { return info().duration; }
int Movie::width() { return info().width; }
int Movie::height() { return info().height; }
bool Movie::isOpaque() { return info().isOpaque; }

bool Movie::setTime(uint64_t ms) {
    uint64_t total = uint64_t(duration() > 0 ? duration() : 0);
    // An empty movie has no length to wrap around; it stays at 0.
    uint64_t t = ms <= total ? ms : total > 0 ? ms % total : 0;
    if (m_currTime >= 0 && t == uint64_t(m_currTime)) return false;
    m_currTime = int64_t(t);
    bool changed = onSetTime(t);
    if (changed) m_needsRedraw = true;
    return changed;
}

bool Movie::appendTime(uint64_t ms) {
    uint64_t now = m_currTime < 0 ? 0 : uint64_t(m_currTime);
    return setTime(now + ms);
}

const Bitmap* Movie::bitmap() {
    if (m_currTime < 0) setTime(0);
    if (m_needsRedraw) {
        if (!onGetBitmap(&m_bitmap)) return nullptr;
        m_needsRedraw = false;
    }
    return &m_bitmap;
}
