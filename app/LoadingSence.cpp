/*
 * Shows a progress screen while textures load asynchronously, then moves on to the menu. init()
 * builds the labels, sets the counters and queues one load per name from texturesToLoad(); each
 * completion reaches loadingCallBack(), which raises the count and redraws the percentage. The
 * completion that brings the count to the total switches scene, so the total and the name list
 * must agree. The two writable-path functions at the end are separate static helpers and take no
 * part in loading.
 */
#include "app/LoadingSence.h"

#include <cstdio>

#include "app/Routes.h"
#include "app/SceneHelpers.h"
#include "engine/Audio.h"
#include "engine/Director.h"
#include "engine/Files.h"
#include "engine/Http.h"
#include "engine/Log.h"
#include "engine/Sprite.h"

using namespace engine;

// Sets both the number of gate tiles in texturesToLoad() and the total in init(), so the two move
// together.
int LoadingSence::objNum = 4;

namespace {
// Deep blue: the caption and the percentage stand on a pale sky, where white is hard to read.
constexpr Color3B kCaptionColor{20, 45, 105};
// A child looks at the menu for longer than this before a scene that sends anything.
constexpr double kHttpWarmUpAfterSeconds = 0.25;
}  // namespace

std::unique_ptr<Scene> LoadingSence::createScene() { return sceneWith(create()); }

std::unique_ptr<LoadingSence> LoadingSence::create() { return scene::createLayer<LoadingSence>(); }

std::vector<std::string> LoadingSence::texturesToLoad() {
    std::vector<std::string> names = {
        "btn_exit.png", "btn_fallback.png", "btn_main.png", "btn_next.png", "btn_prev.png",
        "btn_retry.png", "btn_sound_close.png", "btn_sound_open.png", "btn_start.png",
        "btn_start1.png", "ball.png", "ball_selected.png", "game_gate.png", "game_time.png",
        "game_top.png", "gatebg.png", "menubg.png", "progess.png", "progessbg.png",
        "resultbg.png", "resultbg_fail.png", "resultbg_finish.png", "resultbg_success.png",
        "sunshine.png", "yszc_bg.png", "yszc_btn_cancel.png", "yszc_btn_ok.png",
        "yszc_showbtn1.png", "yszc_showbtn2.png", "yszc_blackbg.png", "yszc_btn_back.png",
        "yszc_btn_second_exit.png", "yszc_btn_second_ok.png"};
    for (int i = 1; i <= 3; ++i) names.push_back(scene::numbered("bigboom_", i, ".png"));
    for (int i = 1; i <= 4; ++i) {
        names.push_back(scene::numbered("fog_", i, ".png"));
        names.push_back(scene::numbered("star_ani", i, ".png"));
    }
    for (int i = 1; i <= 4; ++i) names.push_back(scene::numbered("title_", i, ".png"));
    for (int i = 1; i <= objNum; ++i) names.push_back(scene::numbered("gate", i, ".png"));
    return names;
}

bool LoadingSence::init() {
    if (!Layer::init()) return false;
    winSize_ = director().windowSize();
    texts_ = &texts();
    // Width and height stretch separately: a 1600 x 480 window gives sx 2 and sy 1.
    const float sx = winSize_.width / 800, sy = winSize_.height / 480;

    auto* bg = add(Sprite::create("menubg.png"), -1);
    bg->setPosition(winSize_.width * 0.5f, winSize_.height * 0.5f);
    bg->setScale(sx, sy);

    caption_ = add(Label::createWithSystemFont(texts_->get("loading"), "Arial", 30));
    caption_->setPosition(winSize_.width * 0.5f, winSize_.height / 100 * 55);
    caption_->setScale(sx, sy);
    caption_->setTextColor(kCaptionColor);

    progress_ = add(Label::createWithSystemFont("0%", "Arial", 30));
    progress_->setPosition(winSize_.width * 0.5f, winSize_.height / 100 * 45);
    progress_->setScale(sx, sy);
    progress_->setTextColor(kCaptionColor);

    loadedCount_ = 0;
    // 48 is the count of fixed names: 33 listed, 3 bigboom_, 4 fog_, 4 star_ani and 4 title_. With
    // fewer names than this total the menu would never open; with more it would open before the
    // last load.
    totalCount_ = 48 + objNum;
    // The shared pointer owns a small box holding the layer's address, not the layer itself; it
    // must exist before the loads are queued, as each callback takes a weak copy.
    self_ = std::make_shared<LoadingSence*>(this);
    std::weak_ptr<LoadingSence*> weak = self_;
    for (const auto& name : texturesToLoad()) {
        textures().loadAsync(name, [weak](TexturePtr texture) {
            if (auto self = weak.lock()) (*self)->loadingCallBack(std::move(texture));
        });
    }

    // Effects are not counted in the total, so the percentage follows textures alone.
    for (const char* effect : {"ef_btn.mp3", "ef_clock.mp3", "ef_gamebtn.mp3", "ef_wrong.mp3"})
        audio().preloadEffect(effect);
    return true;
}

void LoadingSence::loadingCallBack(TexturePtr) {
    ++loadedCount_;
    // Single precision, truncated: 1% after the first of 52, 100% after the last.
    const int percent = static_cast<int>(static_cast<float>(loadedCount_) /
                                         static_cast<float>(totalCount_) * 100.0f);
    char text[32];
    std::snprintf(text, sizeof text, "%d%%", percent);
    progress_->setString(text);
    // The count rises by one each time, so equality holds for just one completion and the
    // hand-over runs once.
    if (loadedCount_ == totalCount_) {
        director().replaceScene(routes::menu());
        director().runDetached(&LoadingSence::preDBThread);
        // Launch work is over: the HTTP client loads off this thread soon, not in the frame
        // after the first request. Not at once: a run that quits at the menu would wait for it.
        http().warm(kHttpWarmUpAfterSeconds);
    }
}

void LoadingSence::preDBThread() {}

bool LoadingSence::isFileExistInWritablePath(const std::string& name) {
    return files().exists(files().writableDir() + name);
}

bool LoadingSence::copyFileToWritablePath(const std::string& name) {
    // The check comes before any path is built, because the name is later joined directly to the
    // writable directory.
    if (!isPlainFileName(name)) {
        logError("copyFileToWritablePath: \"" + name.substr(0, 200) +
                 "\" is not a plain file name (no folders, no \"..\"); nothing copied");
        return false;
    }
    const std::string source = files().fullPath(name);
    std::string bytes;
    if (source.empty() || !files().readAll(source, bytes)) {
        logWarning("copyFileToWritablePath: no asset named " + name);
        return false;
    }
    // The whole asset is in memory before the write starts, so a failed read leaves the target
    // untouched.
    return files().writeAtomically(files().writableDir() + name, bytes);
}
