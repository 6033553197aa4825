#pragma once
// A running headless scene to put widgets in, and touches that take one frame each.
#include <memory>
#include <vector>

#include "engine/EngineTestSupport.h"
#include "engine/RuntimeTestSupport.h"
#include "engine/Runtime.h"
#include "engine/Scene.h"

namespace widgettest {

using engine::InputEvent;

struct WidgetScene : enginetest::RuntimeFixture {
    engine::Scene* scene = nullptr;

    WidgetScene() {
        auto s = engine::Scene::create();
        scene = s.get();
        director().runWithScene(std::move(s));
        director().stepFrame();
    }
    engine::Director& director() { return rt->director(); }

    /// A plain image of the given size, cached under `name`, for buttons and backgrounds.
    void addImage(const std::string& name, int w, int h) {
        rt->textures().add(name, w, h, std::vector<uint8_t>(size_t(w * h * 4), 200));
    }

    void down(float x, float y, int id = 1) { send(InputEvent::Kind::TouchDown, x, y, id); }
    void move(float x, float y, int id = 1) { send(InputEvent::Kind::TouchMove, x, y, id); }
    void up(float x, float y, int id = 1) { send(InputEvent::Kind::TouchUp, x, y, id); }
    void cancel(int id = 1) { send(InputEvent::Kind::TouchCancel, 0, 0, id); }
    void tap(float x, float y) {
        down(x, y);
        up(x, y);
    }
    /// Down at the start, `steps` moves to the end, up there.
    void drag(float x1, float y1, float x2, float y2, int steps) {
        down(x1, y1);
        for (int i = 1; i <= steps; ++i) move(x1 + (x2 - x1) * i / steps, y1 + (y2 - y1) * i / steps);
        up(x2, y2);
    }
    void type(const std::string& text) {
        InputEvent e{InputEvent::Kind::Text};
        e.text = text;
        director().queueInput(e);
        director().stepFrame();
    }
    void backspace() {
        director().queueInput(InputEvent{InputEvent::Kind::Backspace});
        director().stepFrame();
    }
    void frames(int n) { enginetest::frames(director(), n); }

private:
    void send(InputEvent::Kind kind, float x, float y, int id) {
        enginetest::touch(director(), kind, id, x, y);
        director().stepFrame();
    }
};

}  // namespace widgettest
