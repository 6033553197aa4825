#pragma once
// Piano and xylophone: eight keys in equal columns, and a sheet-music picture above them paged
// with a previous and a next button (wrapping round).
#include "games/instruments/SlidePlayLayer.h"

class KeyboardLayer : public SlidePlayLayer {
public:
    /// page − 1, the last page before page 1.
    int getPrevPuId(int page) const;
    /// page + 1, page 1 after the last.
    int getNextPuId(int page) const;

protected:
    struct Layout {
        const char* sheetPrefix;  ///< sheet of page n: prefix + n + ".png"
        engine::Vec2 sheetAt;     ///< percent
        engine::Vec2 prevAt, nextAt;
        const char* frame;  ///< drawn behind the keys, or null
        engine::Vec2 frameAt;
        float frameScale;
        const char* keyPrefix;  ///< key i: prefix + i + ".png"
        float keyY;             ///< percent of the window height
        float keyAnchorY;
        float keyScale;
    };
    KeyboardLayer(Look look, Layout layout) : SlidePlayLayer(look), layout_(layout) {}

    /// Key `index` (1 to 8) in its column, tagged `tag`, appended to the key list.
    void addObjSprite(const char* file, int index, int tag);

private:
    void addObjects() override;
    void touchDown(engine::Vec2 p) override;
    /// Sound, bounce, then the sheet shows `page`.
    void turnTo(engine::Sprite* button, int page);

    Layout layout_;
    engine::Sprite* sheet_ = nullptr;
    engine::Sprite* prevButton_ = nullptr;
    engine::Sprite* nextButton_ = nullptr;
    int currentPage_ = 1;
    int pageCount_ = 11;
};
