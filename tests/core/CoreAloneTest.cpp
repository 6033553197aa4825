// The core with none of the backends: this program links the engine's whole library and no
// SDL library, and decodes pictures and draws text with parts of its own, as a backend that
// cannot use SDL_image or SDL_ttf would.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "assets/AssetTextureCache.h"
#include "core/NodeContext.h"
#include "engine/Director.h"
#include "engine/EventLog.h"
#include "engine/Files.h"
#include "engine/Label.h"
#include "engine/Sprite.h"
#include "engine/backend/Fonts.h"
#include "engine/backend/ImageDecoder.h"
#include "engine/backend/Workers.h"
#include "runtime/AssetReport.h"

namespace {

using namespace engine;

// "PIX", a width and a height byte, then the RGBA rows.
class PixDecoder final : public ImageDecoder {
public:
    // Every outcome comes back in the result, with error set on failure. The length test comes
    // first because bytes 3 and 4 are read below, so at least five bytes must be there.
    DecodedImage decode(const std::string& bytes) override {
        DecodedImage out;
        if (bytes.size() < 5 || bytes.compare(0, 3, "PIX") != 0) {
            out.error = "not a PIX picture";
            return out;
        }
        // The casts keep a side over 127 from turning negative where char is signed, so a side
        // runs from 0 to 255.
        out.width = uint8_t(bytes[3]);
        out.height = uint8_t(bytes[4]);
        out.rgba.assign(bytes.begin() + 5, bytes.end());
        // A 2 x 1 picture must bring exactly 2 * 1 * 4 = 8 bytes after its header. On a mismatch
        // the whole result is replaced, so neither the size nor the pixels stay beside the error.
        if (out.rgba.size() != size_t(out.width) * size_t(out.height) * 4) out = {0, 0, {}, "size differs"};
        return out;
    }
    bool pngLooksWhole(const std::string&, int&, int&) override { return false; }
    DecodedImage decodeWholePng(const std::string& bytes) override { return decode(bytes); }
};

// Every character a 4 x 8 block of the text's colour; lines 10 pixels apart.
class BlockFonts final : public TextFonts {
public:
    int lineSkip() const override { return 10; }
    // Counts bytes, so a character of several UTF-8 bytes would be several blocks wide; the tests
    // here keep to ASCII.
    int width(const std::string& line) const override { return int(line.size()) * 4; }
    std::unique_ptr<RenderedLine> render(const std::string& line, Color3B c) const override {
        struct Line final : RenderedLine {
            std::vector<uint8_t> rgba;
        };
        // The line owns its pixel bytes, and the pixels pointer handed out with it points into
        // them, so it holds only as long as the line lives.
        auto out = std::make_unique<Line>();
        out->width = width(line);
        out->height = 8;
        for (int i = 0; i < out->width * out->height; ++i) out->rgba.insert(out->rgba.end(), {c.r, c.g, c.b, 255});
        // Taken after the loop, because the inserts above can move the vector's storage.
        out->pixels = out->rgba.data();
        out->stride = size_t(out->width) * 4;
        return out;
    }
};

class BlockFontRenderer final : public FontRenderer {
public:
    // Ignores the file name and size and never reports a failure, so a label may name a font that
    // does not exist.
    std::unique_ptr<TextFonts> open(const std::string&, int, const std::string&, const CannotOpen&) override {
        return std::make_unique<BlockFonts>();
    }
};

class CoreAlone final : public NodeContext {
public:
    CoreAlone() {
        std::filesystem::create_directories(dir_);
        files_.addSearchPath(dir_);
        director_.setWorkers(workers_.get());
    }
    // The director is shut down while the members its scenes may need still exist. It must also
    // let go of the workers here: workers_ is declared after director_, so it is destroyed before
    // it.
    ~CoreAlone() override {
        director_.shutdown();
        director_.setWorkers(nullptr);
        std::filesystem::remove_all(dir_);
    }
    // The temporary stream closes at the end of the statement, so the file is complete before the
    // test asks for it. The name is appended as it is, which is why dir_ ends in a slash.
    void write(const std::string& name, const std::string& bytes) { std::ofstream(dir_ + name) << bytes; }

    TextureCache& textures() override { return textures_; }
    const Files& files() override { return files_; }
    FontRenderer& fonts() override { return fonts_; }
    AssetReport& assetReport() override { return report_; }
    Size windowSize() const override { return {800, 480}; }
    double frameInterval() const override { return director_.animationInterval(); }
    uint64_t frameCount() const override { return director_.frameCount(); }
    void setTextInput(std::function<void(const InputEvent&)>) override {}

private:
    // The process id keeps test programs running at the same time apart. Tests within one process
    // share the path, so each must remove the folder before the next one starts.
    const std::string dir_ = std::filesystem::temp_directory_path().string() + "/playroom-core-alone-" +
                             std::to_string(::getpid()) + "/";
    Director director_;
    Files files_;
    EventLog events_;
    AssetReport report_{events_};
    PixDecoder decoder_;
    BlockFontRenderer fonts_;
    std::unique_ptr<Workers> workers_ = makeMainThreadWorkers();
    // Declared after everything it is given, since members are built in this order and *workers_
    // needs the pointer already set. It is also destroyed before them.
    AssetTextureCache textures_{files_, director_, events_, report_, *workers_, decoder_};
    // Last, so the context is installed once its other members are built and is taken down before
    // any of them goes.
    InstalledNodeContext installed_{*this};
};

TEST(CoreAlone, SpritesTakeTheirPicturesFromTheBackendsDecoder) {
    CoreAlone core;
    // Width 2, height 1 and two RGBA pixels. The pieces are C literals, so a zero byte among them
    // would cut the picture short.
    core.write("two.pix", std::string("PIX\x02\x01") + "\x01\x02\x03\xff\x04\x05\x06\xff");
    auto sprite = Sprite::create("two.pix");
    EXPECT_EQ(sprite->contentSize(), Size(2, 1));
    ASSERT_TRUE(sprite->texture());
    EXPECT_EQ(sprite->texture()->pixels(), (std::vector<uint8_t>{1, 2, 3, 255, 4, 5, 6, 255}));
    // Six bytes, so it passes the length test and is refused for its first three letters. The
    // sprite is still made, with no size.
    core.write("bad.pix", "GIF89a");
    EXPECT_EQ(Sprite::create("bad.pix")->contentSize(), Size(0, 0));
}

TEST(CoreAlone, LabelsAreLaidOutByTheCoreInTheBackendsLines) {
    CoreAlone core;
    auto label = Label::createWithTTF("abc\nde", "any.ttf", 12);
    // The second line starts at row 10 and is 8 rows high, which gives the height of 18.
    label->setTextColor({10, 20, 30});
    // Two lines 10 pixels apart, as wide as the wider: 3 blocks.
    EXPECT_EQ(label->contentSize(), Size(12, 18));
    const TexturePtr& t = label->texture();
    ASSERT_TRUE(t);
    const std::vector<uint8_t>& px = t->pixels();
    // The 12 is the texture's width from the size checked above; each pixel takes four bytes,
    // alpha last.
    auto at = [&](int x, int y) { return std::vector<uint8_t>(px.begin() + (y * 12 + x) * 4, px.begin() + (y * 12 + x) * 4 + 4); };
    EXPECT_EQ(at(11, 0), (std::vector<uint8_t>{10, 20, 30, 255}));
    EXPECT_EQ(at(0, 9)[3], 0);    // between the lines
    // "de" is 2 * 4 = 8 pixels wide and starts at the left edge, so on the last row column 7 is
    // inked and column 8 is clear.
    EXPECT_EQ(at(7, 17)[3], 255);  // "de"
    EXPECT_EQ(at(8, 17)[3], 0);
}

}  // namespace
