/*
 * Gives the script tests a scene with known positions, sizes and timing, and records what reaches
 * it. Launching builds the scene, hangs the listeners on its layer and hands it to the director;
 * from then on touches, keys and lifecycle calls end up in the two public lists or change the
 * nodes. The tests' expected numbers are derived from the values set here, so changing one means
 * working them out again.
 */
#pragma once
// A small application for driving the runner: one layer with a button sprite, a label, a
// hidden duplicate, a key listener (back ends the app) and a texture loaded asynchronously.
#include <string>
#include <vector>

#include "engine/Actions.h"
#include "engine/Application.h"
#include "engine/Audio.h"
#include "engine/Director.h"
#include "engine/Label.h"
#include "engine/Runtime.h"
#include "engine/Sprite.h"

namespace runnertest {

class TestLayer : public engine::Layer {
public:
    // Reported as "layer" in a dump, where the tests compare it letter for letter.
    const char* className() const override { return "TestSence"; }
};

class TestApp : public engine::Application {
public:
    std::vector<std::string> lifecycle;
    // One entry per touch event in order of arrival: b, m or e for began, moved and ended, then
    // the touch id, as in "b0".
    std::vector<std::string> touches;

    bool applicationDidFinishLaunching() override {
        using namespace engine;
        // Waits in scripts turn into frames through this step: 0.5 / 0.025 = 20.
        director().setAnimationInterval(0.025);
        auto scene = Scene::create();
        auto* layer = scene->add(std::make_unique<TestLayer>());
        auto* button = layer->add(Sprite::create("btn.png"), 1, 7);
        button->setPosition(200, 120);
        // Same texture and tag as the button but in front of it in z order, so a search that
        // ignored visibility would choose this one.
        auto* hidden = layer->add(Sprite::create("btn.png"), 2, 7);
        hidden->setPosition(600, 120);
        hidden->setVisible(false);
        auto* label = layer->add(Label::createWithSystemFont("Play again", "Arial", 20), 3);
        label->setPosition(400, 400);
        auto l = std::make_unique<TouchListener>();
        // The handlers keep plain pointers to nodes owned by the scene, so they may run only while
        // that scene is alive.
        l->began = [this, button, label](const Touch& t) {
            touches.push_back("b" + std::to_string(t.id));
            if (button->sceneBoundingBox().contains(t.location)) {
                audio().playEffect("ef_btn.mp3");
                // The steps run in turn, so the button grows for two frames and only then
                // disappears.
                button->run(act::sequence({act::scaleBy(0.05f, 1.2f, 1.2f), act::hide()}));
            }
            if (label->sceneBoundingBox().contains(t.location)) label->setString("pressed " + std::to_string(std::rand() % 100));
            return true;
        };
        l->moved = [this](const Touch& t) { touches.push_back("m" + std::to_string(t.id)); };
        l->ended = [this](const Touch& t) { touches.push_back("e" + std::to_string(t.id)); };
        layer->setTouchListener(std::move(l));
        auto k = std::make_unique<KeyListener>();
        k->released = [](int code) {
            if (code == keys::back) director().end();
        };
        layer->setKeyListener(std::move(k));
        director().runWithScene(std::move(scene));
        // rand's state belongs to the whole process. Without this a second run in the same test
        // would carry on where the first stopped, and the label's number would differ for equal
        // seeds.
        std::srand(director().randomSeedNow());
        // The sound played tells in the event log how the load ended: a null texture gives
        // failed.mp3.
        textures().loadAsync("later.png", [](TexturePtr t) { audio().playEffect(t ? "loaded.mp3" : "failed.mp3"); });
        return true;
    }
    void applicationDidEnterBackground() override {
        lifecycle.push_back("background");
        // No frames are counted from here until startAnimation, which the frame total in the
        // gesture test depends on.
        engine::director().stopAnimation();
    }
    void applicationWillEnterForeground() override {
        lifecycle.push_back("foreground");
        engine::director().startAnimation();
    }
};

}  // namespace runnertest
