/*
 * Passes a file's bytes to the PNG functions; decode first turns away what is too large or not
 * PNG, with the reason in an otherwise default image.
 */
#include "PageImageDecoder.h"

#include <cstdint>

#include "png/PngDecoder.h"

namespace engine::web {

namespace {

class PageImageDecoder final : public ImageDecoder {
public:
    DecodedImage decode(const std::string& bytes) override {
        DecodedImage out;
        // Size is tested first, so 2147483648 bytes are refused before isPngFile sees them.
        if (bytes.size() > size_t(INT32_MAX)) out.error = "file too large";
        else if (!isPngFile(bytes)) out.error = "not a PNG picture: the page decodes PNG pictures only";
        else return decodePngFile(bytes, false);
        return out;
    }
    bool pngLooksWhole(const std::string& bytes, int& width, int& height) override {
        return pngFileLooksWhole(bytes, width, height);
    }
    DecodedImage decodeWholePng(const std::string& bytes) override { return decodePngFile(bytes, true); }
};

}  // namespace

ImageDecoder& pageImageDecoder() {
    // Built on the first call; later calls return the same instance.
    static PageImageDecoder decoder;
    return decoder;
}

}  // namespace engine::web
