// Typed lines sit on the comment box's ruled lines, however many the child's parent types: the
// picture's lines and the text's lines keep one step.
#include <gtest/gtest.h>

#include <vector>

#include "MenuWorld.h"
#include "engine/Label.h"
#include "engine/Texture.h"
#include "engine/widgets/EditBox.h"
#include "menu/CommentSence.h"

using namespace engine;

namespace {

/// Scene heights of the rows, in `sprite`'s picture, where a run of rows matching `wanted`
/// ends (its lowest row), top to bottom.
template <class Wanted>
std::vector<float> runBottoms(const Node& node, const TexturePtr& t, Wanted wanted) {
    std::vector<float> out;
    const auto& px = t->pixels();
    const Rect box = node.sceneBoundingBox();
    const float sy = box.size.height / float(t->height());
    bool before = false;
    for (int y = 0; y <= t->height(); ++y) {
        bool here = false;
        for (int x = 0; y < t->height() && x < t->width() && !here; ++x)
            here = wanted(&px[(size_t(y) * size_t(t->width()) + size_t(x)) * 4]);
        if (before && !here) out.push_back(box.maxY() - float(y) * sy);  // the run's last row ends here
        before = here;
    }
    return out;
}

}  // namespace

TEST(CommentSence, TypedLinesSitOnTheRuledLines) {
    MenuWorld world;
    world.start(CommentSence::createScene());
    EditBox* box = nullptr;
    for (const auto& c : world.layer()->children())
        if (auto* b = dynamic_cast<EditBox*>(c.get())) box = b;
    ASSERT_TRUE(box);
    world.tap(box);
    // Capitals only: each line's ink ends on its baseline.
    world.type("HELLO THERE WE LIKE THE GAMES VERY MUCH AND THE BALLOONS TOO HELLO AGAIN FROM US "
               "ALL HERE ONE MORE LINE OF WORDS FOR THE BOX THAT IS ALL");
    const Label* text = nullptr;
    const Sprite* picture = nullptr;
    for (const auto& c : box->children()) {
        if (auto* l = dynamic_cast<const Label*>(c.get()); l && l->isVisible() && !l->string().empty()) text = l;
        if (auto* s = dynamic_cast<const Sprite*>(c.get())) picture = s;
    }
    ASSERT_TRUE(text && picture);
    const auto baselines = runBottoms(*text, text->texture(), [](const uint8_t* p) { return p[3] > 128; });
    // The ruled lines: the picture's pale blue rows.
    const auto rules = runBottoms(*picture, picture->texture(), [](const uint8_t* p) {
        return p[3] > 200 && p[0] > 200 && p[0] < 235 && p[2] > 235 && p[2] - p[0] > 15;
    });
    ASSERT_GE(baselines.size(), 4u);
    ASSERT_GE(rules.size(), baselines.size());
    for (size_t i = 0; i < baselines.size(); ++i) {
        float below = 1e9f;  // the nearest ruled line under the baseline
        for (float r : rules)
            if (r <= baselines[i] + 0.5f) below = std::min(below, baselines[i] - r);
        EXPECT_LE(below, 8.f) << "line " << i + 1;
        EXPECT_GE(below, 1.f) << "line " << i + 1;
    }
}
