// libFuzzer target: arbitrary bytes as a BMFont .fnt file, parsed against the asset pack's page
// images, then a label text laid out and drawn with it in every alignment.
#include <cstdint>
#include <string>

#include "engine/Runtime.h"
#include "engine/RuntimeConfig.h"
#include "engine/Texture.h"
#include "engine/backend/Headless.h"
#include "text/BMFont.h"

namespace {

// Made once and never destroyed: the engine's own statics may be gone by the time a static
// runtime would be torn down at exit.
engine::Runtime& runtime() {
    static engine::Runtime* rt = [] {
        engine::RuntimeConfig c;
        c.assetsDir = PLAYROOM_ASSETS;
        c.dataDir = "/tmp/playroom-fuzz-bmfont";
        return new engine::Runtime(c, engine::makeHeadlessBackend());
    }();
    return *rt;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    runtime();
    const std::string text(reinterpret_cast<const char*>(data), size);
    auto font = engine::parseBMFont("fuzz.fnt", text, runtime().textures());
    if (!font) {
        runtime().textures().clear();
        return 0;
    }
    using engine::HAlign, engine::VAlign;
    engine::renderBMFont(*font, "0123456789", engine::colors::white, {}, HAlign::Left, VAlign::Top);
    engine::renderBMFont(*font, "12 : 30\n45", engine::Color3B{255, 0, 0}, {120, 40}, HAlign::Center,
                         VAlign::Center);
    engine::renderBMFont(*font, "x\xe4\xbd\xa0\xff", engine::colors::black, {8, 8}, HAlign::Right,
                         VAlign::Bottom);
    // A game parses each font once; here every input names its own pages, so the cache is
    // emptied rather than left to hold every spelling of every picture the inputs named.
    font.reset();
    runtime().textures().clear();
    return 0;
}
